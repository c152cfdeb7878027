#pragma once
// What the printer pages' generated forms build with: a named widget with
// its help key, layouts on a widget or free, the forms' spacers, separator
// lines and fonts; the chart forms' builders for the rest.

#include "widgets/ChartFormParts.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QMargins>
#include <QPalette>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace Ui {
namespace formparts {

template <class T>
T* make(QWidget* parent, const char* name, const char* helpKey = nullptr) {
  auto* made = new T(parent);
  made->setObjectName(QString::fromLatin1(name));
  if (helpKey) made->setWhatsThis(QString::fromLatin1(helpKey));
  return made;
}

template <class L>
L* layoutOn(QWidget* parent, const char* name, int spacing = 0, QMargins margins = {}) {
  auto* layout = new L(parent);
  layout->setObjectName(QString::fromLatin1(name));
  if (spacing >= 0) layout->setSpacing(spacing);
  layout->setContentsMargins(margins);
  return layout;
}

template <class L>
L* nested(const char* name, int spacing = 0) {
  auto* layout = new L();
  layout->setObjectName(QString::fromLatin1(name));
  if (spacing >= 0) layout->setSpacing(spacing);
  return layout;
}

inline QSpacerItem* hspace(int w, int h, bool expanding = true) {
  return new QSpacerItem(w, h, expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
}
inline QSpacerItem* vspace(int w, int h, bool expanding = true) {
  return new QSpacerItem(w, h, QSizePolicy::Minimum, expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

inline QFrame* imageLine(QWidget* parent, const char* name) {
  auto* line = make<QFrame>(parent, name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHorizontalStretch(40);
  line->setSizePolicy(policy);
  line->setMinimumHeight(10);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// Points below 1 keep the inherited size; a weight below 0 keeps the
// inherited weight.
inline QFont pointFont(int points, int weight = -1) {
  QFont font;
  if (points > 0) font.setPointSize(points);
  if (weight >= 0) {
    font.setBold(weight >= 75);
    font.setWeight(weight);
  }
  return font;
}

using chartform::transparentLight;

}  // namespace formparts
}  // namespace Ui
