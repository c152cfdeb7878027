#pragma once
// The recurring controls of the display options forms, made the same way in
// every section: the flat checkable section button, the sunken separator
// line, the right-aligned row label and the numeric slider. Each is named,
// given its help key (the what's-this string) and, where it has one, its
// single-word style tag.

#include "widgets/TobrenStyleSliderWidget.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace OptionsFormParts {

inline void setHelp(QWidget* widget, const char* helpKey) { widget->setWhatsThis(QString::fromLatin1(helpKey)); }

inline QFont boldFont(int points) {
  QFont font;
  font.setPointSize(points);
  font.setBold(true);
  return font;
}

// Flat, checkable, checked, 180 x 24, 11-point bold, "expandablebutton".
inline QPushButton* sectionButton(QWidget* parent, const char* name, const char* helpKey) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(180, 24);
  button->setFont(boldFont(11));
  button->setFlat(true);
  button->setCheckable(true);
  button->setChecked(true);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  setHelp(button, helpKey);
  return button;
}

// A sunken horizontal line at least 10 high, "imageline".
inline QFrame* separator(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setMinimumHeight(10);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setStyleSheet(QStringLiteral("imageline"));
  return line;
}

// 180 wide, right-aligned and vertically centred.
inline QLabel* rowLabel(QWidget* parent, const char* name, const char* helpKey = nullptr) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(180);
  label->setMaximumWidth(180);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (helpKey) setHelp(label, helpKey);
  return label;
}

// Left-aligned and vertically centred.
inline QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// A slider named with its parts, strong keyboard focus unless told.
inline TobrenStyleSliderWidget* slider(QWidget* parent, const char* name, const char* helpKey,
                                       bool strongFocus = true) {
  auto* widget = new TobrenStyleSliderWidget(parent);
  widget->setObjectNames(QString::fromLatin1(name));
  if (strongFocus) widget->setFocusPolicy(Qt::StrongFocus);
  setHelp(widget, helpKey);
  return widget;
}

// A layout without spacing or margins, named.
template <class Layout>
Layout* tightLayout(Layout* layout, const char* name) {
  layout->setObjectName(QString::fromLatin1(name));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

}  // namespace OptionsFormParts
