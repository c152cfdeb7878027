#pragma once
// What the forms written in code share: a widget made under the object name
// its page's slots are bound by.

#include <QString>
#include <QWidget>

namespace formparts {

template <typename W>
W* part(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

} // namespace formparts
