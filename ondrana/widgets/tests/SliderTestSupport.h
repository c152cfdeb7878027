#pragma once
// Typing into and stepping a settings slider as a user would.

#include "widgets/TobrenStyleSliderWidget.h"

#include <QLineEdit>
#include <QTest>

namespace slidertest {

// Replaces the field's text by typing and finishes the entry with Return.
inline void typeEntry(TobrenStyleSliderWidget& slider, const QString& text) {
  QLineEdit* field = slider.lineEdit();
  field->clear();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

} // namespace slidertest
