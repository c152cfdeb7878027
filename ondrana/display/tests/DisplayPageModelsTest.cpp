/*
 * Drives the models behind the white point, brightness, contrast, clip test, ambient and flare
 * pages with made-up readings, without a window or an instrument. The fixture holds the options
 * and measurement records and a factory over them; a test sets options, starts a model with
 * onPageShown() or reset() and feeds it one reading at a time. The white point and brightness
 * loops take red, green and blue once and then white for as long as readings come, while contrast
 * and clip test alternate white with a light grey. Results are seen in signals, in fields written
 * back to the records and in log lines.
 */
#include "display/DisplayAmbientPageModel.h"
#include "display/DisplayContrastClipTestModel.h"
#include "display/DisplayFlarePageModel.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayWhitePointModel.h"

#include "displayprofile/tests/DisplayLogLines.h"
#include "display/tests/PreCalTestSupport.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>
#include <vector>

namespace {

using namespace precal;

// The models are reached through the factory and read the same options object that the tests write
// to, so a changed option needs no further call to take effect.
class DisplayPageModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The starting point is adjustment by hand towards the white at x 0.3127, y 0.3290, with
    // brightness, contrast and RGB gains all to be adjusted. A test then closes or opens a page by
    // changing single fields.
    options.whitePointKind = DisplayProfileOptionsInfo::CustomXy;
    options.setWhiteYxy(1.0, 0.3127, 0.3290);
    options.pageFlagB = true;
    options.adjustBrightness = options.adjustContrast = options.adjustRGBGains = true;
    options.displayIndex = 1;
  }
  // Red, green and blue through the loop; true when each answered true.
  template <class Model>
  bool readPrimaries(Model& model, const Triple& red = kRed, const Triple& green = kGreen, const Triple& blue = kBlue) {
    // The && stops at the first reading that is refused, so the primaries after it are not sent
    // and the model stays where it was.
    return model.processMeasurement(xyzReading(red)) && model.processMeasurement(xyzReading(green)) &&
           model.processMeasurement(xyzReading(blue));
  }

  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo measurement;
  // Declared after the records whose addresses it is given, so it is built after them and
  // destroyed before them.
  DisplayModelFactory factory{&options, &measurement, nullptr, nullptr};
};

TEST_F(DisplayPageModelsTest, WhitePointPageActiveOnlyForHandAdjustmentOfRGBControlsTowardsAWhite) {
  // Three things are needed at once: pageFlagB or ddcFailed, RGB gains to adjust, and a white that
  // is not the native one. The first two rows open the page in either way, and the other three
  // each take one of the needs away.
  const struct {
    bool preCal, ddcFailed, rgb;
    int whiteKind;
    bool active;
  } cases[] = {
      {true, false, true, DisplayProfileOptionsInfo::CustomXy, true},
      {false, true, true, DisplayProfileOptionsInfo::Illuminant, true},
      {false, false, true, DisplayProfileOptionsInfo::CustomXy, false},
      {true, false, false, DisplayProfileOptionsInfo::CustomXy, false},
      {true, false, true, DisplayProfileOptionsInfo::Native, false},
  };
  for (const auto& c : cases) {
    // Only the options change between rows, so isPageActive() has to judge them as they stand at
    // the call and not as they were when the model was made.
    options.pageFlagB = c.preCal;
    options.ddcFailed = c.ddcFailed;
    options.adjustRGBGains = c.rgb;
    options.whitePointKind = c.whiteKind;
    EXPECT_EQ(factory.whitePointModel()->isPageActive(), c.active) << c.preCal << c.ddcFailed << c.rgb << c.whiteKind;
  }
}

TEST_F(DisplayPageModelsTest, WhitePointLoopReadsPrimariesOnceThenWhiteOnAndOn) {
  DisplayWhitePointModel& model = *factory.whitePointModel();
  // The spies are connected before onPageShown(), since the target texts are sent by that call and
  // would be missed afterwards.
  QSignalSpy next(&model, &DisplayWhitePointModel::sgEnableNextButton);
  QSignalSpy targetCCT(&model, &DisplayWhitePointModel::sgUpdateTargetCCT);
  QSignalSpy targetX(&model, &DisplayWhitePointModel::sgUpdateTargetX);
  QSignalSpy indicators(&model, &DisplayWhitePointModel::sgUpdateRGBIndicators);
  QSignalSpy currentCCT(&model, &DisplayWhitePointModel::sgUpdateCurrentCCT);
  QSignalSpy currentX(&model, &DisplayWhitePointModel::sgUpdateCurrentX);
  model.onPageShown();
  EXPECT_EQ(targetX.at(0).at(0).toString(), "x: 0.313");
  EXPECT_TRUE(targetCCT.at(0).at(0).toString().endsWith(" K"));
  // The text ends in a space and a K, so chopped(2) leaves the bare number. The white set in SetUp
  // has a correlated colour temperature of about 6504 K, and 30 K leaves room for the method of
  // computing it.
  EXPECT_NEAR(targetCCT.at(0).at(0).toString().chopped(2).toDouble(), 6504, 30);
  EXPECT_EQ(model.displayIndex(), 1);

  // Entry i is the patch on the screen before reading i is taken, so readings[i] is what an
  // instrument would see on it.
  const std::vector<QColor> shown = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::white};
  const std::vector<Triple> readings = {kRed, kGreen, kBlue, whiteAt(119.8, 0.3127, 0.3290),
                                        whiteAt(119.8, 0.3127, 0.3290)};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(model.currentPatchColour(), shown[i]) << i;
    // Next is enabled by the blue reading: no signal while i is 0 to 2, one at i = 3, and still
    // one at i = 4, so the first white does not send it again.
    EXPECT_EQ(next.count(), i >= 3 ? 1 : 0) << i;
    ASSERT_TRUE(model.processMeasurement(xyzReading(readings[i]))) << i;
  }
  EXPECT_EQ(model.currentPatchColour(), QColor(Qt::white));
  // Two white readings give two updates, and the three primaries give none, as no white can be
  // judged before the primaries are known.
  ASSERT_EQ(indicators.count(), 2);
  // The white read has the target's chromaticity, so none of the three channels may show a
  // deviation.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(indicators.last().at(c).toDouble(), 0.0, 0.01);
  EXPECT_NEAR(currentCCT.last().at(0).toString().chopped(2).toDouble(), 6504, 30);
  EXPECT_EQ(currentX.last().at(0).toString(), "x: 0.313");
  // 119.8 is stored as 119: the fraction is cut off and not rounded. The brightness page model
  // later compares this field with the native luminance.
  EXPECT_EQ(options.whitePointPageLuminance, 119);
  EXPECT_TRUE(displayLogHas("*************White Point RGB primary Patches***************"));
  // Patches are counted from 0, so red, green and blue are 0 to 2 and the first white is 3.
  EXPECT_TRUE(displayLogHas("Measure White @ 3"));

  // Shown again: starts at red.
  model.onPageShown();
  EXPECT_EQ(model.currentPatchColour(), QColor(Qt::red));
}

TEST_F(DisplayPageModelsTest, WhitePointOffTheDaylightLocusShowsNoTemperature) {
  DisplayWhitePointModel& model = *factory.whitePointModel();
  QSignalSpy currentCCT(&model, &DisplayWhitePointModel::sgUpdateCurrentCCT);
  QSignalSpy currentY(&model, &DisplayWhitePointModel::sgUpdateCurrentY);
  QSignalSpy indicators(&model, &DisplayWhitePointModel::sgUpdateRGBIndicators);
  model.onPageShown();
  ASSERT_TRUE(readPrimaries(model));
  // Greenish: about 0.03 above the locus at its own temperature.
  ASSERT_TRUE(model.processMeasurement(xyzReading(whiteAt(100, 0.31, 0.36))));
  // A white this far off the locus is not given a temperature, while its coordinates are still
  // told.
  EXPECT_EQ(currentCCT.last().at(0).toString(), "N/A");
  EXPECT_EQ(currentY.last().at(0).toString(), "y: 0.360");
  // The blue channel is too weak, green too strong.
  EXPECT_GT(indicators.last().at(1).toDouble(), 0.02);
}

// A failed computation must not end the loop, or the user would be stuck on the page. The reading
// still answers true, the deviations are sent as zero, the failure is logged and the texts follow
// the white that was read.
TEST_F(DisplayPageModelsTest, WhitePointFailedEvaluationShowsZeroDeviations) {
  DisplayWhitePointModel& model = *factory.whitePointModel();
  QSignalSpy indicators(&model, &DisplayWhitePointModel::sgUpdateRGBIndicators);
  QSignalSpy currentCCT(&model, &DisplayWhitePointModel::sgUpdateCurrentCCT);
  model.onPageShown();
  // With red given in place of green, two of the three primaries are the same. They no longer span
  // a colour space, so the shares of red, green and blue in a white cannot be solved for.
  ASSERT_TRUE(readPrimaries(model, kRed, kRed, kBlue));  // singular primaries
  ASSERT_TRUE(model.processMeasurement(xyzReading(whiteAt(100, 0.3127, 0.3290))));
  ASSERT_EQ(indicators.count(), 1);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(indicators.last().at(c).toDouble(), 0.0);
  EXPECT_TRUE(displayLogHas("Failed to get target colorTemperature. Fail-safing to the actual."));
  EXPECT_EQ(currentCCT.count(), 1);  // the texts are still updated
}

TEST_F(DisplayPageModelsTest, ReadingWithoutDisplayValuesStopsTheLoop) {
  DisplayWhitePointModel& model = *factory.whitePointModel();
  model.onPageShown();
  KvCT::MeasuredColorValue lab(eIlluminationEmissive, nullptr);
  lab.addColorValue(new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  EXPECT_FALSE(model.processMeasurement(lab));
  // The refused reading does not move the loop on: the index stays at 0, so red is still the patch
  // to be read.
  EXPECT_EQ(model.index(), 0);
  EXPECT_TRUE(displayLogHas("XYZ data not available."));
}

TEST_F(DisplayPageModelsTest, BrightnessPageActiveTable) {
  // A preset luminance needs pageFlagA or pageFlagB together with adjustBrightness. A native one
  // also needs a luminance that has moved since the white point page: 118 against 120 is too
  // close, 116 is far enough. A stored 0 does not count as a change, although it is 120 away.
  const struct {
    bool ddc, preCal, brightness;
    int luminanceKind, native, whitePointLuminance;
    bool active;
  } cases[] = {
      {false, false, true, DisplayProfileOptionsInfo::LuminancePreset, -1, -1, false},
      {true, false, true, DisplayProfileOptionsInfo::LuminancePreset, -1, -1, true},
      {false, true, false, DisplayProfileOptionsInfo::LuminancePreset, -1, -1, false},
      {false, true, true, DisplayProfileOptionsInfo::LuminanceNative, 120, 118, false},
      {false, true, true, DisplayProfileOptionsInfo::LuminanceNative, 120, 116, true},
      {false, true, true, DisplayProfileOptionsInfo::LuminanceNative, 120, 0, false},
  };
  DisplayMeasurePreCalBrightnessModel& model = *factory.preCalBrightnessPageModel();
  for (const auto& c : cases) {
    options.pageFlagA = c.ddc;
    options.pageFlagB = c.preCal;
    options.adjustBrightness = c.brightness;
    options.luminanceKind = c.luminanceKind;
    options.nativeLuminance = c.native;
    options.whitePointPageLuminance = c.whitePointLuminance;
    EXPECT_EQ(model.isPageActive(), c.active) << c.ddc << c.preCal << c.brightness << c.whitePointLuminance;
  }
  // The last row left 0 here, so 116 is set again; the native luminance of 120 and its kind still
  // stand from that row.
  options.whitePointPageLuminance = 116;
  EXPECT_TRUE(model.hasLuminanceChanged());
  // The same 120 and 116 are no change once the target is a preset, because only a native target
  // is tied to what the display gave before.
  options.luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  EXPECT_FALSE(model.hasLuminanceChanged());
}

TEST_F(DisplayPageModelsTest, BrightnessIndicatorIsFiveHundredthsPerCandela) {
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  options.nativeLuminance = 120;
  DisplayMeasurePreCalBrightnessModel& model = *factory.preCalBrightnessPageModel();
  QSignalSpy next(&model, &DisplayMeasurePreCalBrightnessModel::sgEnableNextButton);
  QSignalSpy target(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateTargetLuminance);
  QSignalSpy current(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance);
  QSignalSpy level(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator);
  model.onPageShown();
  // With a native target the wanted luminance comes from nativeLuminance and not from
  // options.luminance.
  EXPECT_EQ(target.last().at(0).toInt(), 120);
  ASSERT_TRUE(model.processMeasurement(xyzReading(kRed)));
  ASSERT_TRUE(model.processMeasurement(xyzReading(kGreen)));
  EXPECT_EQ(next.count(), 0);
  ASSERT_TRUE(model.processMeasurement(xyzReading(kBlue)));
  EXPECT_EQ(next.count(), 1);
  // The level is (Y - 120) * 0.05: 150 gives 1.5 and 100 gives -1.0. For 121.9 the figure shown is
  // cut to 121, but the level is 1.9 * 0.05 = 0.095, so it is worked out before the cut. The model
  // does not hold the level to 1; that is left to whoever draws it.
  const struct {
    double Y;
    int shown;
    double level;
  } whites[] = {{150, 150, 1.5}, {121.9, 121, 0.095}, {100, 100, -1.0}};
  for (const auto& w : whites) {
    ASSERT_TRUE(model.processMeasurement(xyzReading(whiteAt(w.Y, 0.3127, 0.3290))));
    EXPECT_EQ(current.last().at(0).toInt(), w.shown);
    EXPECT_NEAR(level.last().at(0).toDouble(), w.level, 1e-9);
  }
  EXPECT_TRUE(displayLogHas("*************Brightness Primaries Patches***************"));
}

TEST_F(DisplayPageModelsTest, BrightnessTowardsAWhiteUsesTheReachableLuminanceOrFallsBack) {
  options.luminance = 80;
  DisplayMeasurePreCalBrightnessModel& model = *factory.preCalBrightnessPageModel();
  QSignalSpy current(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance);
  QSignalSpy read(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateMeasuredLuminance);
  model.onPageShown();
  // With a custom white as target, the luminance compared is the one the display could give at
  // that white. The measured one is sent apart, through sgUpdateMeasuredLuminance.
  EXPECT_TRUE(model.comparesAtTargetWhite());
  ASSERT_TRUE(readPrimaries(model));
  // A bluer white: the luminance reachable at the target white is lower
  // than the one read, and both are told.
  ASSERT_TRUE(model.processMeasurement(xyzReading(primariesSum(0.8, 0.8, 1.0))));
  // Element 1 of a Triple is Y, the luminance. The int() cuts the fraction just as the model does
  // for its signals, so whole numbers are compared with whole numbers.
  EXPECT_LT(current.last().at(0).toInt(), int(primariesSum(0.8, 0.8, 1.0)[1]));
  EXPECT_GT(current.last().at(0).toInt(), 60);
  ASSERT_FALSE(read.isEmpty());
  EXPECT_EQ(read.last().at(0).toInt(), int(primariesSum(0.8, 0.8, 1.0)[1]));

  // Showing the page again restarts the loop at red, which is the way to give the model other
  // primaries.
  model.onPageShown();
  ASSERT_TRUE(readPrimaries(model, kRed, kRed, kBlue));  // the model cannot compute
  ASSERT_TRUE(model.processMeasurement(xyzReading(whiteAt(90, 0.3127, 0.3290))));
  // When the reachable luminance cannot be computed, the Y of 90 that was read is shown in its
  // place and the loop goes on.
  EXPECT_EQ(current.last().at(0).toInt(), 90);
  EXPECT_TRUE(displayLogHas("Failed to get target luminance. Fail-safing to the actual."));
}

// The luminance at the target white is the target scaled until one channel
// needs all the display's white gives: never more than the white measured.
// A target outside the measured primaries, or primaries read while the
// screen still showed the patch before, give no such luminance: the page
// then shows the measured one.
TEST_F(DisplayPageModelsTest, BrightnessAtTheTargetWhiteNeverExceedsTheMeasuredWhite) {
  options.luminance = 100;
  options.whitePointKind = DisplayProfileOptionsInfo::CustomXy;
  // A panel's readings: each patch as painted, or mostly the patch before
  // it (black, then red, then green) when read before it was painted.
  const Triple black{0.19, 0.2, 0.22};
  // Mixes X, Y and Z one by one, nine parts of the patch before to one part of the new one, as an
  // instrument would see a patch that has hardly begun to appear.
  auto mostlyBefore = [](const Triple& before, const Triple& patch) {
    Triple out;
    for (int i = 0; i < 3; ++i)
      out[i] = 0.9 * before[i] + 0.1 * patch[i];
    return out;
  };
  const struct Case {
    const char* what;
    double x, y;
    std::array<Triple, 3> primaries;
    // False where the model has to give up on the target white, show the measured luminance and
    // log that it did so.
    bool reachable;
  } cases[] = {
      {"D65", 0.3127, 0.3290, {kRed, kGreen, kBlue}, true},
      {"D50", 0.3457, 0.3585, {kRed, kGreen, kBlue}, true},
      {"9300 K", 0.2831, 0.2971, {kRed, kGreen, kBlue}, true},
      {"a target the panel cannot show", 0.50, 0.45, {kRed, kGreen, kBlue}, false},
      {"primaries read before they were painted", 0.3457, 0.3585,
       {mostlyBefore(black, kRed), mostlyBefore(kRed, kGreen), mostlyBefore(kGreen, kBlue)}, false},
  };
  DisplayMeasurePreCalBrightnessModel& model = *factory.preCalBrightnessPageModel();
  QSignalSpy current(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance);
  QSignalSpy level(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator);
  for (const Case& c : cases) {
    options.setWhiteYxy(1.0, c.x, c.y);
    const auto failSafes = [] {
      return displayLogLines().filter("Failed to get target luminance. Fail-safing to the actual.").size();
    };
    // The log keeps the lines of the cases before, so only the growth since this point belongs to
    // the current case.
    const int failSafesBefore = failSafes();
    model.onPageShown();
    ASSERT_TRUE(readPrimaries(model, c.primaries[0], c.primaries[1], c.primaries[2])) << c.what;
    // Two whites are read in each case, one at full drive and one at 0.66, so a target that cannot
    // be reached logs its fail-safe twice and one that can logs none.
    for (const double drive : {1.0, 0.66}) {
      const Triple white = primariesSum(drive, drive, drive);
      ASSERT_TRUE(model.processMeasurement(xyzReading(white))) << c.what;
      const int shown = current.last().at(0).toInt();
      EXPECT_LE(shown, int(white[1])) << c.what << " at " << drive;
      EXPECT_GT(shown, 0) << c.what << " at " << drive;
      // The figure shown has lost its fraction while the level has not. Less than 1 cd/m2 is lost,
      // which is less than 0.05 in level, hence the tolerance.
      EXPECT_NEAR(level.last().at(0).toDouble(), (shown - 100) * 0.05, 0.05) << c.what;
      if (!c.reachable)
        EXPECT_EQ(shown, int(white[1])) << c.what << ": the measured luminance";
    }
    EXPECT_EQ(failSafes() - failSafesBefore, c.reachable ? 0 : 2) << c.what;
  }
}

TEST_F(DisplayPageModelsTest, BrightnessStopEndsTheLoopAtTheNextReading) {
  DisplayMeasurePreCalBrightnessModel& model = *factory.preCalBrightnessPageModel();
  model.onPageShown();
  ASSERT_TRUE(model.processMeasurement(xyzReading(kRed)));
  model.requestStop();
  EXPECT_FALSE(model.processMeasurement(xyzReading(kRed)));
  // One red had been read, so the loop stood at green. The stopped reading puts it back to red,
  // and the next one counts as a first reading again.
  EXPECT_EQ(model.currentPatchColour(), QColor(Qt::red));
  EXPECT_TRUE(model.processMeasurement(xyzReading(kRed)));  // the flag was used up
}

TEST_F(DisplayPageModelsTest, ContrastPageAlternatesAndGivesTheFirstLevelAfterTheFourthReading) {
  DisplayMeasurePreCalContrastModel& model = *factory.preCalContrastPageModel();
  // The page needs contrast to adjust, a clip test that did not pass, and pageFlagB or ddcFailed.
  // The steps below take away the first two in turn and then put ddcFailed in the place of
  // pageFlagB.
  EXPECT_TRUE(model.isPageActive());
  options.contrastClipResult = true;
  EXPECT_FALSE(model.isPageActive());
  options.contrastClipResult = false;
  options.adjustContrast = false;
  EXPECT_FALSE(model.isPageActive());
  options.adjustContrast = true;
  options.pageFlagB = false;
  options.ddcFailed = true;
  EXPECT_TRUE(model.isPageActive());

  QSignalSpy level(&model, &DisplayMeasurePreCalContrastModel::sgUpdateContrastIndicator);
  model.onPageShown();
  const double luminances[] = {120, 110, 120, 119, 120, 100};
  // 242 of 255 is just below white, so it is among the first greys to merge with white when the
  // contrast is set too high.
  const QColor expected[] = {Qt::white, QColor(242, 242, 242)};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(model.currentPatchColour(), expected[i % 2]) << i;
    // Counted before reading i is fed in: nothing up to i = 3, then one level from the fourth
    // reading. The fifth, a white, adds none, and the sixth brings the second.
    EXPECT_EQ(level.count(), i < 4 ? 0 : 1) << i;
    ASSERT_TRUE(model.processMeasurement(xyzReading({luminances[i], luminances[i], luminances[i]})));
  }
  ASSERT_EQ(level.count(), 2);
  // A grey of 119 beside a white of 120 has all but merged with it and gives a positive level,
  // which asks for less contrast. A grey of 100 stands well apart and gives a negative one.
  EXPECT_NEAR(level.at(0).at(0).toDouble(), 0.5, 1e-9);
  EXPECT_NEAR(level.at(1).at(0).toDouble(), -0.95, 1e-9);

  KvCT::MeasuredColorValue none(eIlluminationEmissive, nullptr);
  EXPECT_FALSE(model.processMeasurement(none));
  EXPECT_TRUE(displayLogHas("Neither XYZ nor Lab data is available."));

  // Shown again: the references start over, so the next pair gives no level.
  model.onPageShown();
  ASSERT_TRUE(model.processMeasurement(xyzReading({120, 120, 120})));
  ASSERT_TRUE(model.processMeasurement(xyzReading({119, 119, 119})));
  EXPECT_EQ(level.count(), 2);
}

TEST_F(DisplayPageModelsTest, ClipTestStoresItsResultAfterTheSixthReading) {
  DisplayContrastClipTestModel& model = *factory.contrastClipTestModel();
  // The test runs when pageFlagA or pageFlagB is set and contrast is to be adjusted; either flag
  // alone will do.
  const struct {
    bool ddc, preCal, contrast, runs;
  } gates[] = {{true, false, true, true}, {false, true, true, true}, {false, false, true, false},
               {true, true, false, false}};
  for (const auto& g : gates) {
    options.pageFlagA = g.ddc;
    options.pageFlagB = g.preCal;
    options.adjustContrast = g.contrast;
    EXPECT_EQ(model.shouldRun(), g.runs);
  }

  // The grey has to stay below 95 percent of white, and exactly 95 already fails. Only the last
  // grey decides: the two earlier ones are 50, and a mean of (50 + 50 + 95) / 3 = 65 would have
  // passed.
  const struct {
    double lastGrey;
    bool passed;
  } cases[] = {{94.9, true}, {95.0, false}, {99.5, false}};
  for (const auto& c : cases) {
    // Starts from the opposite of what is expected, so a result that was never written cannot look
    // right.
    options.contrastClipResult = !c.passed;
    QSignalSpy complete(&model, &DisplayContrastClipTestModel::sgClipTestComplete);
    model.onPageShown();
    const double Y[] = {100, 50, 100, 50, 100, c.lastGrey};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(model.currentPatchColor(), i % 2 ? QColor(242, 242, 242) : QColor(Qt::white));
      // True asks for another reading. The sixth answers false because the test is complete, not
      // because the reading was refused.
      EXPECT_EQ(model.addMeasurement(xyzReading({Y[i] * 0.95, Y[i], Y[i] * 1.09})), i < 5) << i;
    }
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(options.contrastClipResult, c.passed) << c.lastGrey;
  }
  EXPECT_TRUE(displayLogHas("Measurement received for clip test patch # 5"));
  EXPECT_TRUE(displayLogHas("Contrast Clip Test Patch 0: "));

  model.onPageShown();
  KvCT::MeasuredColorValue none(eIlluminationEmissive, nullptr);
  EXPECT_FALSE(model.addMeasurement(none));
  // Here false does mean refused: the empty reading is not counted and the index stays at 0.
  EXPECT_EQ(model.index(), 0);
}

TEST_F(DisplayPageModelsTest, AmbientStoresLuxOnlyWhenTheReadingHasIt) {
  DisplayAmbientPageModel& model = *factory.ambientPageModel();
  // A lux reading is not negative, so -1 shows whether the field was left alone.
  options.ambientLux = -1;
  KvCT::MeasuredColorValue without = xyzReading({1, 1, 1});
  EXPECT_FALSE(model.setLux(without));
  EXPECT_EQ(options.ambientLux, -1);
  EXPECT_TRUE(displayLogHas("Data measurement data not contain any LUX data"));
  // The XYZ values are the same as before. Only the added lux makes the difference, so the model
  // does not derive lux from the colour.
  KvCT::MeasuredColorValue with = xyzReading({1, 1, 1});
  with.setLux(250);
  EXPECT_TRUE(model.setLux(with));
  EXPECT_EQ(options.ambientLux, 250);
  EXPECT_EQ(model.displayIndex(), 1);
}

TEST_F(DisplayPageModelsTest, FlareSeriesKeepsFiveOfSixReadings) {
  options.ambientLux = 250;
  DisplayFlarePageModel& model = *factory.flarePageModel();
  QSignalSpy progress(&model, &DisplayFlarePageModel::sgMeasureInProgress);
  QSignalSpy completed(&model, &DisplayFlarePageModel::sgFlareMeasurementCompleted);
  model.reset();
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(model.addFlareMeasurement(xyzReading({0.2 + i * 0.01, 0.21, 0.23})));
  ASSERT_EQ(progress.count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(progress.at(i).at(0).toInt(), i);
    EXPECT_EQ(progress.at(i).at(1).toInt(), 5);
  }
  // The five readings wait in the model until the sixth arrives. The record is written only then,
  // so a series cut short leaves no partial result in it.
  EXPECT_TRUE(measurement.flareMeasurements().empty());
  EXPECT_FALSE(model.addFlareMeasurement(xyzReading({9, 9, 9})));  // the sixth completes, not kept
  ASSERT_EQ(completed.count(), 1);
  EXPECT_TRUE(completed.at(0).at(0).toBool());
  ASSERT_EQ(measurement.flareMeasurements().size(), 5u);
  KvCT::ColorValue* value = nullptr;
  ASSERT_TRUE(measurement.flareMeasurements()[4]->colorValue(KvCT::KvCS_XYZ, value));
  // The fifth reading had X = 0.2 + 4 * 0.01 = 0.24. Finding it in the last place shows that the
  // first five are kept in order and that the 9, 9, 9 of the sixth is not among them.
  EXPECT_NEAR(value->coordinates()[0], 0.24, 1e-12);
  EXPECT_EQ(model.count(), 0);

  // A new start keeps what the record holds.
  model.reset();
  EXPECT_EQ(measurement.flareMeasurements().size(), 5u);
  EXPECT_TRUE(measurement.flareMeasurements()[0]->colorValue(KvCT::KvCS_XYZ, value));
}

TEST_F(DisplayPageModelsTest, FlareReadingWithoutDisplayValuesEndsTheSeriesUnstored) {
  DisplayFlarePageModel& model = *factory.flarePageModel();
  QSignalSpy completed(&model, &DisplayFlarePageModel::sgFlareMeasurementCompleted);
  model.reset();
  EXPECT_TRUE(model.addFlareMeasurement(xyzReading({0.2, 0.21, 0.23})));
  KvCT::MeasuredColorValue lab(eIlluminationEmissive, nullptr);
  lab.addColorValue(new KvCT::LabColorValue(1, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  // This model answers false in two cases: after the sixth reading, along with
  // sgFlareMeasurementCompleted, and for an unusable reading, without that signal. A caller has to
  // look at the signal to tell them apart.
  EXPECT_FALSE(model.addFlareMeasurement(lab));
  EXPECT_EQ(completed.count(), 0);
  EXPECT_TRUE(measurement.flareMeasurements().empty());
  EXPECT_TRUE(displayLogHas("Data measurement data not contain any XYZ or spectral data"));
}

}  // namespace
