// The RGB primaries row: restored from and written back to the workflow
// settings at each show and hide, the use-defaults boxes, the custom pages and
// the x, y / u', v' read-outs.

#include "core/RGBPrimaries.h"
#include "displayprofile/RGBPrimariesWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Every space listed, as a customisation offering them would list them.
void listAllSpaces(RGBPrimariesWidget& w) {
  // The key is stored as item data, so the tests can go from key to entry with findData and back
  // with currentData. QMap iterates in ascending key order, so the entry with the lowest key is at
  // index 0.
  const QMap<int, QString>& names = RGBPrimaries::primariesNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) w.form().cbColorSpaces->addItem(it.value(), it.key());
}

// The user moves a slider: the value, then the signal the slot listens to.
void moveSlider(TobrenStyleSliderWidget* slider, float value) {
  // The signal carries what the slider now holds, read back with data(), not the argument as
  // passed in.
  slider->setData(value);
  emit slider->dataChanged(slider->data());
}

// The order is red x, red y, green x, green y, blue x, blue y. Index 3, for example, is green y,
// 0.71 by default.
std::vector<double> xyValues(const RGBPrimariesWidget& w) {
  std::vector<double> v;
  for (TobrenStyleSliderWidget* s : w.form().xySliders) v.push_back(s->data());
  return v;
}

}  // namespace

// For x = 0.64, y = 0.33 the denominator is -2x + 12y + 3 = 5.68, so u' = 4x / 5.68 = 0.4507 and
// v' = 9y / 5.68 = 0.5229. A refused conversion returns false and leaves both outputs as they
// were.
TEST(RGBPrimariesWidget, ConversionsFollowTheCie1976FormulasAndRefuseAZeroDenominator) {
  const struct {
    double x, y, u, v;
  } cases[] = {{0.64, 0.33, 0.4507, 0.5229}, {0.21, 0.71, 0.0757, 0.5757}, {0.15, 0.06, 0.1754, 0.1579},
               {0.3127, 0.329, 0.1978, 0.4683}};
  for (const auto& k : cases) {
    double u = -1, v = -1, x = -1, y = -1;
    ASSERT_TRUE(RGBPrimariesWidget::xyToUv(u, v, k.x, k.y));
    // The table is rounded to four places, hence 5e-5. The way back starts from the unrounded u
    // and v, so it can be held to 1e-12.
    EXPECT_NEAR(u, k.u, 5e-5) << k.x;
    EXPECT_NEAR(v, k.v, 5e-5) << k.x;
    ASSERT_TRUE(RGBPrimariesWidget::uvToXy(x, y, u, v));
    EXPECT_NEAR(x, k.x, 1e-12);
    EXPECT_NEAR(y, k.y, 1e-12);
  }
  double u = 7, v = 8;
  EXPECT_FALSE(RGBPrimariesWidget::xyToUv(u, v, 1.5, 0.0));  // -2x + 12y + 3 = 0
  EXPECT_EQ(u, 7);
  EXPECT_EQ(v, 8);
  double x = 7, y = 8;
  EXPECT_FALSE(RGBPrimariesWidget::uvToXy(x, y, 0.0, 0.75));  // 6u - 16v + 12 = 0
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

// The product offers no colour space: the list stays empty, the key becomes
// 0, the custom pages stay hidden and "LastRGBPrimary" is written as 0.
TEST(RGBPrimariesWidget, WithNothingOfferedAShowTicksTheDefaultsAndAHideStoresKeyZero) {
  // A new widget has key -1 until it is shown. The show is what reads the settings and settles on
  // a key, so the spy has to be connected before it.
  RGBPrimariesWidget w;
  EXPECT_EQ(w.colorSpaceKey(), -1);
  EXPECT_EQ(w.form().cbColorSpaces->count(), 0);
  QSignalSpy custom(&w, &RGBPrimariesWidget::sgUseCustomColorSpace);
  w.show();
  EXPECT_EQ(w.colorSpaceKey(), 0);
  EXPECT_TRUE(w.form().customPrimariesStackedWidget->isHidden());
  // last() needs at least one recorded signal, so the emptiness check has to be fatal. The value
  // is true although the key is 0; with the spaces listed, choosing key 0 reports false.
  ASSERT_FALSE(custom.isEmpty());
  EXPECT_TRUE(custom.last().at(0).toBool());
  EXPECT_TRUE(w.form().chkUseDefaultsXY->isChecked());
  EXPECT_TRUE(w.form().chkUseDefaultsUV->isChecked());
  const std::vector<double> defaults = {0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
  const std::vector<double> shown = xyValues(w);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(shown[k], defaults[k], 1e-6) << k;
  const double uvDefaults[6] = {0.4507, 0.5229, 0.0757, 0.5757, 0.1754, 0.1579};
  // The tolerance leaves room for a slider value rounded to three decimals: up to 5e-4 for that
  // rounding and 5e-5 for the table's own four places.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(w.form().uvSliders[k]->data(), uvDefaults[k], 6e-4) << k;

  // The hide does the writing, so the settings can only be checked after it. The six xy values are
  // stored even though key 0 is not a custom space.
  w.hide();
  WorkflowSettings* settings = WorkflowSettings::instance();
  EXPECT_EQ(settings->lastRGBPrimary(), 0);
  double r[6];
  ASSERT_TRUE(settings->lastRGBPrimaryXy(r[0], r[1], r[2], r[3], r[4], r[5]));
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r[k], defaults[k], 1e-6) << k;
}

TEST(RGBPrimariesWidget, AShowRestoresTheStoredKeyAndValuesAndABadValueFallsBackToTheDefaults) {
  WorkflowSettings* settings = WorkflowSettings::instance();
  // All settings have to be in place before the show, which reads them. The broken u', v' text
  // goes in through the raw store because the typed setter for xy, for instance, takes six numbers
  // and cannot produce a malformed string.
  settings->setLastRGBPrimary(7);
  settings->setLastRGBPrimaryXy(0.68, 0.32, 0.265, 0.69, 0.15, 0.06);
  settings->store()->setValue("LastRGBPrimary_uv", QStringLiteral("0.1 0.2 0.3"));  // five parts short
  RGBPrimariesWidget w;
  // Listing comes before the show, because the stored key is looked up among the entries. With an
  // empty list the key would end up as 0, as in the test above.
  listAllSpaces(w);
  QSignalSpy custom(&w, &RGBPrimariesWidget::sgUseCustomColorSpace);
  w.show();
  EXPECT_EQ(w.colorSpaceKey(), 7);
  EXPECT_EQ(w.form().cbColorSpaces->currentData().toInt(), 7);
  EXPECT_FALSE(w.form().customPrimariesStackedWidget->isHidden());
  EXPECT_EQ(w.form().customPrimariesStackedWidget->currentWidget(), w.form().xyPage);
  // The two boxes are settled separately. The stored xy values differ from the defaults (red x
  // 0.68 against 0.64), so that box is unticked, while the unreadable u', v' text is replaced by
  // the defaults and ticks the other.
  EXPECT_FALSE(w.form().chkUseDefaultsXY->isChecked());
  EXPECT_TRUE(w.form().chkUseDefaultsUV->isChecked());
  EXPECT_NEAR(w.form().uvSliders[0]->data(), 0.4507, 6e-4);
  double x = 0, y = 0;
  ASSERT_TRUE(w.greenPrimary(x, y));
  EXPECT_NEAR(x, 0.265, 1e-6);
  EXPECT_NEAR(y, 0.69, 1e-6);
  EXPECT_TRUE(custom.last().at(0).toBool());

  // A stored key that is not listed selects the first entry.
  w.hide();
  // This has to follow the hide: hiding writes the current key 7 and would overwrite the 42.
  settings->setLastRGBPrimary(42);
  w.show();
  EXPECT_EQ(w.form().cbColorSpaces->currentIndex(), 0);
  EXPECT_EQ(w.colorSpaceKey(), 0);
}

TEST(RGBPrimariesWidget, MovingAnXySliderOffTheDefaultsUnticksTheBoxAndBackTicksIt) {
  RGBPrimariesWidget w;
  w.show();
  ASSERT_TRUE(w.form().chkUseDefaultsXY->isChecked());
  QSignalSpy custom(&w, &RGBPrimariesWidget::sgUseCustomColorSpace);
  // A single slider 0.002 off its default is enough to untick the box. Moving it back to 0.64
  // ticks the box again, so the box follows the slider values and not just the user's clicks.
  moveSlider(w.form().xySliders[0], 0.642f);
  EXPECT_FALSE(w.form().chkUseDefaultsXY->isChecked());
  ASSERT_FALSE(custom.isEmpty());
  EXPECT_TRUE(custom.last().at(0).toBool());
  moveSlider(w.form().xySliders[0], 0.64f);
  EXPECT_TRUE(w.form().chkUseDefaultsXY->isChecked());

  // Unticking changes no slider.
  moveSlider(w.form().xySliders[3], 0.5f);
  const std::vector<double> before = xyValues(w);
  w.form().chkUseDefaultsXY->setChecked(false);
  EXPECT_EQ(xyValues(w), before);
  // Ticking puts the defaults back.
  w.form().chkUseDefaultsXY->setChecked(true);
  EXPECT_NEAR(w.form().xySliders[3]->data(), 0.71, 1e-6);
}

// Key by key: which page shows, what the page is told, and whether the
// primaries can be read.
TEST(RGBPrimariesWidget, ChoosingAColourSpaceShowsItsPageAndReportsWhetherItIsCustom) {
  RGBPrimariesWidget w;
  listAllSpaces(w);
  w.show();
  // Only keys 7 and 8 have a page and readable primaries. A null page skips the page check, since
  // a hidden stack still has a current page.
  const struct {
    int key;
    bool stackShown;
    QWidget* page;
    bool custom;
    bool readable;
  } cases[] = {{0, false, nullptr, false, false}, {1, false, nullptr, false, false},
               {6, false, nullptr, false, false}, {7, true, w.form().xyPage, true, true},
               {8, true, w.form().uvPrimePage, true, true}, {10, false, nullptr, false, false}};
  for (const auto& k : cases) {
    // A new spy for each case, made after the show, counts only the signals of that one choice.
    QSignalSpy custom(&w, &RGBPrimariesWidget::sgUseCustomColorSpace);
    const int index = w.form().cbColorSpaces->findData(k.key);
    w.form().cbColorSpaces->setCurrentIndex(index);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
    // emits it. Exactly one report is expected for the pair of calls.
    emit w.form().cbColorSpaces->activated(index);
    EXPECT_EQ(w.colorSpaceKey(), k.key);
    EXPECT_EQ(!w.form().customPrimariesStackedWidget->isHidden(), k.stackShown) << k.key;
    if (k.page) EXPECT_EQ(w.form().customPrimariesStackedWidget->currentWidget(), k.page) << k.key;
    ASSERT_EQ(custom.size(), 1) << k.key;
    EXPECT_EQ(custom.at(0).at(0).toBool(), k.custom) << k.key;
    // -5 is outside any slider range, so an output still at -5 shows that a refused read wrote
    // nothing.
    double a = -5, b = -5;
    EXPECT_EQ(w.redPrimary(a, b), k.readable) << k.key;
    EXPECT_EQ(w.bluePrimaryUv(a, b), k.readable) << k.key;
    if (!k.readable) EXPECT_EQ(a, -5) << k.key;
  }
}

TEST(RGBPrimariesWidget, CustomValuesReadInBothCoordinateSystems) {
  RGBPrimariesWidget w;
  listAllSpaces(w);
  RGBPrimaries uv(8);
  uv.setCustomPrimaries(0.45, 0.52, 0.08, 0.57, 0.17, 0.16);
  // No show is involved here: setPrimaries alone selects the entry and fills the sliders of the
  // u', v' page.
  w.setPrimaries(uv);
  EXPECT_EQ(w.colorSpaceKey(), 8);
  EXPECT_EQ(w.form().cbColorSpaces->currentData().toInt(), 8);
  double u = 0, v = 0, x = 0, y = 0;
  ASSERT_TRUE(w.greenPrimaryUv(u, v));
  EXPECT_NEAR(u, 0.08, 1e-6);
  EXPECT_NEAR(v, 0.57, 1e-6);
  ASSERT_TRUE(w.greenPrimary(x, y));
  double ex = 0, ey = 0;
  // The sliders hold single precision, so the expected x, y must start from 0.08f and 0.57f.
  // Starting from the double 0.08 would shift the input by about 2e-9, more than EXPECT_DOUBLE_EQ
  // accepts.
  ASSERT_TRUE(RGBPrimariesWidget::uvToXy(ex, ey, double(0.08f), double(0.57f)));
  EXPECT_DOUBLE_EQ(x, ex);
  EXPECT_DOUBLE_EQ(y, ey);

  // The diagram switching to xy makes the xy page current; to native hides
  // it and reports no custom space.
  QSignalSpy custom(&w, &RGBPrimariesWidget::sgUseCustomColorSpace);
  // selectCustomKind also moves the combo box to the matching entry and sends one report per call,
  // which is why two are expected below: true for 7, then false for 6.
  w.selectCustomKind(7);
  EXPECT_EQ(w.colorSpaceKey(), 7);
  EXPECT_EQ(w.form().cbColorSpaces->currentData().toInt(), 7);
  EXPECT_EQ(w.form().customPrimariesStackedWidget->currentWidget(), w.form().xyPage);
  w.selectCustomKind(6);
  EXPECT_TRUE(w.form().customPrimariesStackedWidget->isHidden());
  ASSERT_EQ(custom.size(), 2);
  EXPECT_TRUE(custom.at(0).at(0).toBool());
  EXPECT_FALSE(custom.at(1).at(0).toBool());
}

TEST(RGBPrimariesWidget, TheFormCarriesItsNamesHelpKeysAndRanges) {
  RGBPrimariesWidget w;
  EXPECT_EQ(w.objectName(), "RGBPrimariesWidget");
  for (const char* name : {"rgbPrimariesButton", "cbColorSpaces", "xyPrimariesWidget", "uvPrimariesWidget"})
    EXPECT_EQ(w.findChild<QWidget*>(name)->whatsThis(), "displayrgbprimaries") << name;
  EXPECT_EQ(w.findChild<QWidget*>("rgbPrimariesButton")->styleSheet(), "expandablebutton");
  EXPECT_EQ(w.findChild<QWidget*>("line_5")->styleSheet(), "imageline");
  for (const char* name : {"redxTss", "blueyTss"}) {
    auto* s = w.findChild<TobrenStyleSliderWidget*>(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->numDecimal(), 3);
    EXPECT_FLOAT_EQ(s->upperLimit(), 0.9f);
  }
  // The u', v' sliders end at 0.6, lower than the 0.9 of x and y. The largest u', v' default,
  // 0.5757, still fits.
  for (const char* name : {"reduTss", "bluevTss"})
    EXPECT_FLOAT_EQ(w.findChild<TobrenStyleSliderWidget*>(name)->upperLimit(), 0.6f) << name;
  // The form is not on screen yet, so isVisible would be false for any child. isHidden tells that
  // the stack itself was hidden explicitly.
  EXPECT_TRUE(w.form().customPrimariesStackedWidget->isHidden());
}
