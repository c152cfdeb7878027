/*
 * Checks the slider widget, where a held float, a line edit, an integer QSlider and two buttons
 * must agree, and the three-label tile. Setters go through a refresh that limits the value and
 * updates the parts without emitting, apart from a step left pending; user actions such as a
 * button, an arrow key, a finished entry or a released slider change the value and report it with
 * dataChanged. data() can differ from storedValue(): with the zero position in use, the lower
 * limit reads as 0. The tile tests cover its selected look and its press signal.
 */
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/TriLabelsStyleWidget.h"

#include "widgets/tests/SliderTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QApplication>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using slidertest::typeEntry;

TEST(TobrenStyleSliderWidget, ANewSliderHoldsFiftyOfZeroToHundred) {
  TobrenStyleSliderWidget slider;
  EXPECT_EQ(slider.data(), 50.0f);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("50"));
  EXPECT_TRUE(slider.upButton()->isEnabled());
  EXPECT_TRUE(slider.downButton()->isEnabled());
  EXPECT_EQ(slider.slider()->pageStep(), 1);
  EXPECT_EQ(slider.slider()->minimum(), 0);
  EXPECT_EQ(slider.slider()->maximum(), 100);
  EXPECT_EQ(slider.slider()->value(), 50);
  EXPECT_EQ(slider.objectName(), QStringLiteral("TobrenStyleSliderWidget"));
  EXPECT_EQ(slider.styleSheet(), QStringLiteral("setuppage"));
  EXPECT_EQ(slider.minimumSize(), QSize(100, 19));
  EXPECT_EQ(slider.focusPolicy(), Qt::TabFocus);
  EXPECT_EQ(slider.focusProxy(), slider.lineEdit());
  EXPECT_EQ(slider.lineEdit()->size(), QSize(50, 19));
  EXPECT_EQ(slider.upButton()->size(), QSize(11, 19));
  EXPECT_FALSE(slider.upButton()->icon().isNull());
}

TEST(TobrenStyleSliderWidget, TheRefreshKeepsTheValueWithinTheLimits) {
  // In 5..20 with the zero position, 5 is held for 0: giving 0 or 5 stores 5 and reads 0, while 2
  // is lifted to 6, since 5 is already taken. Without the zero position 2 becomes 5. The slider
  // holds whole numbers, so with two decimals it stands at 235 for 2.345, while the stored value
  // keeps its digits and only the text is rounded to 2.35.
  const struct {
    float lower, upper;
    bool zeroFirst;
    int decimals;
    float given;
    float stored;  // as held
    float data;    // as the pages read it
    const char* shown;
    int sliderValue;
    bool upEnabled, downEnabled;
  } cases[] = {
      {0, 100, false, 0, 150, 100, 100, "100", 100, false, true},
      {0, 100, false, 0, -3, 0, 0, "0", 0, true, false},
      {0, 100, false, 0, 100, 100, 100, "100", 100, false, true},
      {5, 20, true, 0, 0, 5, 0, "0", 5, true, false},
      {5, 20, true, 0, 2, 6, 6, "6", 6, true, true},
      {5, 20, true, 0, 5, 5, 0, "0", 5, true, false},
      {5, 20, false, 0, 2, 5, 5, "5", 5, true, false},
      {0, 10, false, 2, 2.345f, 2.345f, 2.345f, "2.35", 235, true, true},
      {0, 10, false, 1, -0.5f, 0, 0, "0.0", 0, true, false},
  };
  for (const auto& c : cases) {
    TobrenStyleSliderWidget slider;
    QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
    slider.setNumDecimal(c.decimals);
    slider.setLowerLimit(c.lower);
    slider.setUpperLimit(c.upper);
    slider.setUseZeroValueAsFirstValue(c.zeroFirst);
    // The value goes in last, so it is limited under the row's own settings and not under the
    // starting 0..100.
    slider.setData(c.given);
    const QString label = QStringLiteral("%1 in %2..%3").arg(double(c.given)).arg(double(c.lower)).arg(double(c.upper));
    EXPECT_FLOAT_EQ(slider.storedValue(), c.stored) << label.toStdString();
    EXPECT_FLOAT_EQ(slider.data(), c.data) << label.toStdString();
    EXPECT_FLOAT_EQ(slider.property("data").toFloat(), c.data) << label.toStdString();
    EXPECT_EQ(slider.lineEdit()->text(), QLatin1String(c.shown)) << label.toStdString();
    EXPECT_EQ(slider.slider()->value(), c.sliderValue) << label.toStdString();
    EXPECT_EQ(slider.upButton()->isEnabled(), c.upEnabled) << label.toStdString();
    EXPECT_EQ(slider.downButton()->isEnabled(), c.downEnabled) << label.toStdString();
    EXPECT_EQ(changed.count(), 0) << "setters emit nothing";
  }
}

TEST(TobrenStyleSliderWidget, TwoDecimalsScaleTheSliderAndStepByAHundredth) {
  TobrenStyleSliderWidget slider;
  // Two decimals mean a factor of 100: limits 1 and 3 become 100 and 300 on the slider, and one
  // step is 0.01.
  slider.setNumDecimal(2);
  slider.setLowerLimit(1);
  slider.setUpperLimit(3);
  slider.setData(2);
  EXPECT_EQ(slider.slider()->minimum(), 100);
  EXPECT_EQ(slider.slider()->maximum(), 300);
  EXPECT_EQ(slider.slider()->tickInterval(), 0);
  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  slider.upButton()->click();
  EXPECT_FLOAT_EQ(slider.data(), 2.01f);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("2.01"));
  slider.downButton()->click();
  slider.downButton()->click();
  EXPECT_FLOAT_EQ(slider.data(), 1.99f);
  ASSERT_EQ(changed.count(), 3);
  EXPECT_FLOAT_EQ(changed.at(2).at(0).toFloat(), 1.99f);
}

TEST(TobrenStyleSliderWidget, StepsAndKeysFollowTheZeroPositionRules) {
  enum Action { UpButton, DownButton, KeyUp, KeyDown };
  // The fractional rows are not mirror images: a key down at 0.5 changes and emits nothing, while
  // a key up at 99.5 ends at the limit of 100 and is reported. At 100 a key up is not reported,
  // since nothing changes.
  const struct {
    float lower, upper;
    bool zeroFirst;
    float start;
    Action action;
    float after;  // as the pages read it
    int emitted;
  } cases[] = {
      {5, 20, true, 0, UpButton, 6, 1},   // "0" steps to the lower limit plus one
      {5, 20, true, 0, KeyUp, 6, 1},
      {5, 20, true, 0, KeyDown, 0, 0},    // 5 is not below 0
      // At the zero position of -5..20: 0 > -5 allows a step down to -6,
      // which the refresh lifts to the lower limit plus one.
      {-5, 20, true, -5, KeyDown, -4, 1},
      {0, 100, false, 0.5f, KeyDown, 0.5f, 0},
      {0, 100, false, 99.5f, KeyUp, 100, 1},
      {0, 100, false, 100, KeyUp, 100, 0},
      {0, 100, false, 1, DownButton, 0, 1},
  };
  for (const auto& c : cases) {
    TobrenStyleSliderWidget slider;
    slider.setLowerLimit(c.lower);
    slider.setUpperLimit(c.upper);
    slider.setUseZeroValueAsFirstValue(c.zeroFirst);
    slider.setData(c.start);
    // Made after the setup, so it counts the action alone.
    QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
    switch (c.action) {
      case UpButton: slider.upButton()->click(); break;
      case DownButton: slider.downButton()->click(); break;
      case KeyUp: QTest::keyClick(&slider, Qt::Key_Up); break;
      case KeyDown: QTest::keyClick(&slider, Qt::Key_Down); break;
    }
    EXPECT_FLOAT_EQ(slider.data(), c.after) << int(c.action) << " from " << c.start;
    EXPECT_EQ(changed.count(), c.emitted) << int(c.action) << " from " << c.start;
  }
}

TEST(TobrenStyleSliderWidget, TheFieldPassesTheArrowKeysUpAndOtherKeysStopAtTheWidget) {
  TobrenStyleSliderWidget slider;
  // The field ignores the arrow key, so Qt offers it to the parent, which steps from 50 to 51.
  QTest::keyClick(slider.lineEdit(), Qt::Key_Up);
  EXPECT_EQ(slider.data(), 51.0f);
  // A separate event object is needed to read its accepted flag afterwards. QWidget's default
  // handler would ignore the key and let it travel on to the page.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(&slider, &other);
  EXPECT_TRUE(other.isAccepted());
  EXPECT_EQ(slider.data(), 51.0f);
}

TEST(TobrenStyleSliderWidget, AnEntryThatIsNoNumberGivesZeroThenTheLimits) {
  // "abc" and the empty text count as 0. That is lifted to 5, or with the zero position it reads
  // as 0. "999" is cut to 20. The signal carries the value after limiting, so a listener does not
  // see 999.
  const struct {
    const char* typed;
    bool zeroFirst;
    float data;
    const char* shown;
  } cases[] = {
      {"12", false, 12, "12"},   {"abc", false, 5, "5"}, {"", false, 5, "5"},
      {"999", false, 20, "20"}, {"abc", true, 0, "0"},
      {"7.6", false, 7.6f, "8"},  // kept as typed, shown with no decimals
  };
  for (const auto& c : cases) {
    TobrenStyleSliderWidget slider;
    slider.setLowerLimit(5);
    slider.setUpperLimit(20);
    slider.setUseZeroValueAsFirstValue(c.zeroFirst);
    slider.setData(10);
    QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
    typeEntry(slider, QLatin1String(c.typed));
    EXPECT_FLOAT_EQ(slider.data(), c.data) << c.typed;
    EXPECT_EQ(slider.lineEdit()->text(), QLatin1String(c.shown)) << c.typed;
    ASSERT_EQ(changed.count(), 1) << c.typed;
    EXPECT_FLOAT_EQ(changed.at(0).at(0).toFloat(), c.data) << c.typed;
  }
}

TEST(TobrenStyleSliderWidget, AnUnmodifiedFieldChangesNothingOnFinishing) {
  TobrenStyleSliderWidget slider;
  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  // Return makes QLineEdit report the end of editing even when nothing was typed. Taking the text
  // then would lose digits: a held 7.6 shown as "8" would become 8.
  QTest::keyClick(slider.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(changed.count(), 0);
}

TEST(TobrenStyleSliderWidget, TextsReplaceTheNumbersAndAnUnknownTextFallsToTheLowerLimit) {
  TobrenStyleSliderWidget slider;
  slider.setUseText(true);
  slider.setTextValues({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  slider.setUpperLimit(2);
  slider.setData(1);
  EXPECT_TRUE(slider.lineEdit()->isReadOnly());
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("B"));
  slider.setUpperLimit(10);
  // The value is an index into the texts. 5 lies within the limits 0..10 but past the last text,
  // so the field shows "invalid".
  slider.setData(5);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("invalid"));
  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  // A release looks the field's text up in the list. "invalid" is not there, so the lower limit 0
  // is taken and "A" shown; next, "C" gives 2 although the test moves only the text, not the
  // slider.
  emit slider.slider()->sliderReleased();
  EXPECT_EQ(slider.data(), 0.0f);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("A"));
  slider.lineEdit()->setText(QStringLiteral("C"));
  emit slider.slider()->sliderReleased();
  EXPECT_EQ(slider.data(), 2.0f);
  EXPECT_EQ(changed.count(), 2);
}

TEST(TobrenStyleSliderWidget, ASliderStepIsTakenOverADragOnlyOnRelease) {
  TobrenStyleSliderWidget slider;
  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  // triggerAction announces the action before it moves the value, which lets a step be told from a
  // drag: setValue alone announces nothing.
  slider.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider.data(), 51.0f);
  ASSERT_EQ(changed.count(), 1);
  // A drag: the field follows, the value waits for the release.
  slider.slider()->setValue(70);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("70"));
  EXPECT_EQ(slider.data(), 51.0f);
  emit slider.slider()->sliderReleased();
  EXPECT_EQ(slider.data(), 70.0f);
  EXPECT_EQ(changed.count(), 2);
}

TEST(TobrenStyleSliderWidget, AStepAtTheEndStaysPendingForTheNextValueChange) {
  TobrenStyleSliderWidget slider;
  slider.setData(100);
  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  // At 100 the action is announced but the value cannot rise, so no value change follows and the
  // step stays open. The next move of the slider, here from 100 to 30, uses it up, so that one
  // setter call does emit.
  slider.slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(changed.count(), 0);
  // Even the change a setter's refresh makes is taken over, once.
  slider.setData(30);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toFloat(), 30.0f);
  slider.setData(40);
  EXPECT_EQ(changed.count(), 1);
}

// A page scrolled with the wheel over a slider scrolls on; only a slider
// the user is working with (its field has the focus) takes the wheel.
TEST(TobrenStyleSliderWidget, TheWheelMovesOnlyASliderThatHasTheFocus) {
  QScrollArea area;
  // Page, field and slider need no delete: the scroll area takes the page, and the layout's
  // widgets become the page's children. The spacing makes the page taller than the 200-pixel area,
  // so there is something to scroll.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* other = new QLineEdit;
  column->addWidget(other);
  auto* slider = new TobrenStyleSliderWidget;
  column->addWidget(slider);
  column->addSpacing(2000);
  area.setWidget(page);
  area.resize(300, 200);
  area.show();
  area.activateWindow();
  // A widget has the keyboard focus only in an active window, so without this the focus checks
  // could not hold.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  // The user works in another field.
  other->setFocus();
  ASSERT_TRUE(other->hasFocus());
  QSignalSpy changed(slider, &TobrenStyleSliderWidget::dataChanged);
  // The wheel turned over the slider; whether the slider took it.
  auto wheelDown = [&] {
    const QPoint at = slider->slider()->rect().center();
    // Minus 120 is one notch towards the user. The event goes straight to the inner QSlider, which
    // by default would move on it with or without focus.
    QWheelEvent wheel(at, slider->slider()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider->slider(), &wheel);
    return wheel.isAccepted();
  };
  // Not taken, the application hands the turn on to the scrolled page.
  EXPECT_FALSE(wheelDown());
  EXPECT_EQ(slider->slider()->value(), 50);
  EXPECT_EQ(slider->data(), 50.0f);
  EXPECT_TRUE(changed.isEmpty());

  // Goes to the field through the focus proxy.
  slider->setFocus();
  ASSERT_TRUE(slider->lineEdit()->hasFocus());
  EXPECT_TRUE(wheelDown());
  EXPECT_NE(slider->slider()->value(), 50);
}

TEST(TobrenStyleSliderWidget, ObjectNamesNameTheParts) {
  TobrenStyleSliderWidget slider;
  // One call renames the widget and its four parts by adding a suffix, so "_gloss" gives
  // "_gloss_slider".
  slider.setObjectNames(QStringLiteral("_gloss"));
  EXPECT_EQ(slider.objectName(), QStringLiteral("_gloss"));
  EXPECT_EQ(slider.slider()->objectName(), QStringLiteral("_gloss_slider"));
  EXPECT_EQ(slider.lineEdit()->objectName(), QStringLiteral("_gloss_lineEdit"));
  EXPECT_EQ(slider.downButton()->objectName(), QStringLiteral("_gloss_buttonDown"));
  EXPECT_EQ(slider.upButton()->objectName(), QStringLiteral("_gloss_buttonUp"));
  // The buttons still step after the renaming.
  slider.upButton()->click();
  EXPECT_EQ(slider.data(), 51.0f);
}

TEST(TriLabelsStyleWidget, SelectionSwapsTheLookAndTheTick) {
  TriLabelsStyleWidget tile;
  EXPECT_FALSE(tile.selected());
  EXPECT_EQ(tile.styleSheet(), QStringLiteral("background-color:rgb(121, 121, 121); border-radius: 14px"));
  EXPECT_TRUE(tile.rightLabel()->text().isEmpty());
  // Content goes in before the selection, because setting content clears the tick in the right
  // label.
  tile.setContent(QStringLiteral(":/Qeg2style/Tiny_Arrow_Left.png"), QStringLiteral("Reflective"));
  tile.setSelected(true);
  EXPECT_EQ(tile.styleSheet(), QStringLiteral("background-color:rgb(72, 128, 230); border-radius: 14px"));
  EXPECT_FALSE(tile.rightLabel()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_FALSE(tile.leftLabel()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_EQ(tile.centralLabel()->text(), QStringLiteral("Reflective"));
  // New content clears the tick but keeps the selection's look.
  tile.setPictureAndText(QString(), QStringLiteral("Film"));
  EXPECT_TRUE(tile.rightLabel()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_TRUE(tile.selected());
  tile.setSelected(false);
  EXPECT_TRUE(tile.rightLabel()->pixmap(Qt::ReturnByValue).isNull());
}

TEST(TriLabelsStyleWidget, APressReportsTheTileWithoutSelectingIt) {
  TriLabelsStyleWidget tile;
  QSignalSpy pressed(&tile, &TriLabelsStyleWidget::sgSelected);
  QTest::mousePress(&tile, Qt::LeftButton);
  ASSERT_EQ(pressed.count(), 1);
  // The signal carries the tile itself, so one slot can serve several tiles. The tile stays
  // unselected: selecting it takes a separate call to setSelected.
  EXPECT_EQ(pressed.at(0).at(0).value<TriLabelsStyleWidget*>(), &tile);
  EXPECT_FALSE(tile.selected());
}
