#pragma once
// The small builders the chart page forms are written with: named children
// with their help key and style word, plain layouts and spacers, fonts, the
// section rule and section button, and the clear Light role of prompts.

#include <QBoxLayout>
#include "common/Pictures.h"
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace Ui::chartform {

// A named child; key (help) and word (style) are set when given ("" sets
// them empty).
template <typename W>
W* named(QWidget* parent, const char* name, const char* key = nullptr, const char* word = nullptr,
         bool tracking = false) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  if (key) w->setWhatsThis(QString::fromLatin1(key));
  if (word) w->setStyleSheet(QString::fromLatin1(word));
  if (tracking) w->setMouseTracking(true);
  return w;
}

template <typename L>
L* box(QWidget* on, int spacing, int left = 0, int top = 0, int right = 0, int bottom = 0) {
  auto* l = new L(on);
  l->setSpacing(spacing);
  l->setContentsMargins(left, top, right, bottom);
  return l;
}

inline void hspace(QBoxLayout* l, int width = 40, QSizePolicy::Policy policy = QSizePolicy::Expanding) {
  l->addItem(new QSpacerItem(width, 20, policy, QSizePolicy::Minimum));
}

inline QFont points(int size, int weight = QFont::Normal, const char* family = nullptr) {
  QFont font;
  if (family) font.setFamily(QString::fromLatin1(family));
  font.setPointSize(size);
  font.setWeight(weight);
  return font;
}

// The Light role fully transparent white, so the label draws no etched text.
inline void transparentLight(QWidget* w) {
  QPalette palette = w->palette();
  const QColor clear(255, 255, 255, 0);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Light, clear);
  w->setPalette(palette);
}

// The rule between sections, 10 high unless sized is off.
inline QFrame* separator(QWidget* parent, const char* name, bool sized = true) {
  auto* f = named<QFrame>(parent, name, sized ? "" : nullptr, "imageline");
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  if (sized) f->setFixedHeight(10);
  return f;
}

// The section buttons share one font and the open/closed icon.
inline QPushButton* sectionButton(QWidget* parent, const char* name, const char* key, bool flat = true,
                                  bool tracking = true) {
  auto* b = named<QPushButton>(parent, name, key, "expandablebutton", tracking);
  b->setFont(points(11, QFont::Bold));
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  b->setIcon(icon);
  b->setCheckable(true);
  b->setChecked(true);
  b->setFlat(flat);
  return b;
}

}  // namespace Ui::chartform
