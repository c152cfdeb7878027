// Run with a German number locale (see CMakeLists.txt).
#include "widgets/TobrenStyleSliderWidget.h"

#include "widgets/tests/SliderTestSupport.h"

#include <QLocale>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

TEST(TobrenStyleSliderWidgetDecimalComma, ValuesAreShownAndReadWithTheComma) {
  // Under another locale the remaining checks would fail for the wrong reason, so the test stops
  // here.
  ASSERT_EQ(QLocale::system().decimalPoint(), QLatin1Char(','));
  TobrenStyleSliderWidget slider;
  slider.setNumDecimal(1);
  slider.setData(12.5f);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("12,5"));

  slidertest::typeEntry(slider, QStringLiteral("13,7"));
  EXPECT_FLOAT_EQ(slider.data(), 13.7f);

  slider.setData(12.5f);
  // Releasing the slider without moving it must leave the value as it was.
  emit slider.slider()->sliderReleased();
  EXPECT_FLOAT_EQ(slider.data(), 12.5f);

  QSignalSpy changed(&slider, &TobrenStyleSliderWidget::dataChanged);
  // With one decimal a single step is 0.1, so 12.5 becomes 12.6 and is announced exactly once.
  slider.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider.lineEdit()->text(), QStringLiteral("12,6"));
  EXPECT_FLOAT_EQ(slider.data(), 12.6f);
  ASSERT_EQ(changed.count(), 1);
}
