/*
 * Exercises the pre-calibration models for brightness, white point and contrast without a display,
 * by feeding them synthetic colour readings. Helpers attach XYZ or Lab values to the patches a
 * model hands out, and the filled list goes back to the model, which then answers questions about
 * channel amounts, luminance, deviations or contrast. The later tests reach the same models
 * through the factory and the page models, where a reset swaps the models underneath. Expected
 * values are worked out from the sRGB-like primaries of the support header, and several failure
 * paths are told apart by their log lines.
 */
#include "display/PreCalModels.h"

#include "displayprofile/tests/DisplayLogLines.h"
#include "display/tests/PreCalTestSupport.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayContrastClipTestModel.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayWhitePointModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>
#include <vector>

namespace {

using namespace precal;

std::string logText() { return displayLogLines().join('\n').toStdString(); }


// Stores the reading under the emissive illumination, the same one the readings built in the
// support header use. The colour value is handed over and not deleted here.
void measureXYZ(KvCT::Patch& patch, const Triple& xyz) {
  patch.setMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(xyz[0], xyz[1], xyz[2]));
}

// Gives the patch a Lab reading and no XYZ, so a judgement on it has to come from lightness. With
// a and b at 0 the patches differ in L alone.
void measureLab(KvCT::Patch& patch, double L) {
  patch.setMeasuredColor(eIlluminationEmissive,
                         new KvCT::LabColorValue(L, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
}

KvCT::MeasuredColorValue reading(const Triple& xyz) { return xyzReading(xyz); }

Triple sum(const Triple& a, const Triple& b, const Triple& c, const Triple& scale = {1, 1, 1}) {
  Triple out;
  for (int i = 0; i < 3; ++i)
    out[i] = a[i] * scale[0] + b[i] * scale[1] + c[i] * scale[2];
  return out;
}


// Fills the model's patches by position, red, green, blue, and gives the list back through
// setPatches. A failing ASSERT_TRUE leaves this helper but not the test that called it, so the
// checks after the call still run.
template <class Model>
void measurePrimaries(Model& model, const Triple& red = kRed, const Triple& green = kGreen,
                      const Triple& blue = kBlue) {
  KvCT::PatchList_t primaries = model.primariesPatches();
  measureXYZ(primaries[0], red);
  measureXYZ(primaries[1], green);
  measureXYZ(primaries[2], blue);
  ASSERT_TRUE(model.setPatches(primaries));
}

// The models take the address of options, so options has to outlive them; as a fixture member it
// does. GoogleTest builds a new fixture for each test, so a test may change the options without
// affecting the next.
class PreCalModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.whitePointKind = DisplayProfileOptionsInfo::CustomXy;
    // The target white nearly equals the three primaries at full drive: at Y 100 this chromaticity
    // gives X 95.05 and Z 108.9, and the primaries add up to 95.05, 100, 108.90. That is why full
    // drive counts as on target in the tests below.
    options.setWhiteYxy(1.0, 0.3127, 0.3290);
  }
  DisplayProfileOptionsInfo options;
};

TEST_F(PreCalModelsTest, PrimariesPatchesAreRedGreenBlueUnmeasured) {
  PreCalBrightnessModel model(&options);
  const KvCT::PatchList_t patches = model.primariesPatches();
  ASSERT_EQ(patches.size(), 3);
  const std::vector<Triple> expected = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    KvCT::ColorValue* target = nullptr;
    // The assertion also guards the dereference below, as target starts out null.
    ASSERT_TRUE(patches[i].targetColor(target));
    EXPECT_EQ(target->coordinates(), std::vector<double>(expected[i].begin(), expected[i].end()));
    EXPECT_EQ(patches[i].measuredColorCount(), 0);
  }
}

TEST_F(PreCalModelsTest, CalcRGBGivesAmountsOfTheMeasuredPrimaries) {
  PreCalWhitePointModel model(&options);
  measurePrimaries(model);
  const struct {
    Triple xyz;
    Triple rgb;
  } cases[] = {
      {sum(kRed, kGreen, kBlue), {1, 1, 1}},
      {kRed, {1, 0, 0}},
      {kBlue, {0, 0, 1}},
      {sum(kRed, kGreen, kBlue, {0.5, 0.25, 2}), {0.5, 0.25, 2}},
  };
  // Solving for the amounts means inverting the matrix of primaries. The last case expects 2 for
  // blue, so amounts above full drive must come back unclamped.
  for (const auto& c : cases) {
    QList<double> rgb;
    ASSERT_TRUE(model.calcRGB({c.xyz[0], c.xyz[1], c.xyz[2]}, rgb));
    ASSERT_EQ(rgb.size(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(rgb[i], c.rgb[i], 1e-9);
  }
}

TEST_F(PreCalModelsTest, SingularPrimariesAreRefused) {
  const struct {
    Triple red, green, blue;
  } cases[] = {
      {kRed, kRed, kBlue},                                // det exactly 0
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1e-7}},               // |det| below 1.2e-6 of the mean element
  };
  for (const auto& c : cases) {
    PreCalBrightnessModel model(&options);
    // setPatches is expected to accept even these primaries; the refusal comes from calcRGB, when
    // the matrix has to be inverted.
    measurePrimaries(model, c.red, c.green, c.blue);
    QList<double> rgb;
    EXPECT_FALSE(model.calcRGB({1, 1, 1}, rgb));
  }
  EXPECT_TRUE(displayLogHas("Matrix of primaries not invertable"));

  // Just above the tolerance the inverse is given.
  const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1e-3};
  double inv[9];
  ASSERT_TRUE(PreCalBaseModel::invertMatrix(m, inv));
  // The determinant here is 1e-3. The mean element is 2.001 / 9 = 0.222, which puts the limit near
  // 2.7e-7, so the matrix passes and the last element becomes 1 / 1e-3.
  EXPECT_DOUBLE_EQ(inv[8], 1000.0);
}

TEST_F(PreCalModelsTest, TargetLuminanceIsLimitedByTheWeakestChannel) {
  PreCalBrightnessModel model(&options);
  measurePrimaries(model);

  // A white at the target chromaticity reaches its own luminance.
  KvCT::MeasuredColorValue atTarget = reading(whiteAt(80, 0.3127, 0.3290));
  double luminance = 0;
  ASSERT_TRUE(model.getTargetLuminance(&atTarget, luminance));
  EXPECT_NEAR(luminance, 80.0, 1e-6);

  // A bluer white: red and green limit it below the measured Y.
  const Triple bluer = sum(kRed, kGreen, kBlue, {0.8, 0.8, 1.0});
  KvCT::MeasuredColorValue blue = reading(bluer);
  ASSERT_TRUE(model.getTargetLuminance(&blue, luminance));
  // The measured Y is 0.8 x 21.26 + 0.8 x 71.52 + 7.22 = 81.44. Red and green reach about 0.8 of
  // what the target white needs at Y 100, so the luminance left at the target chromaticity is
  // about 80.
  EXPECT_LT(luminance, bluer[1]);
  QList<double> rgb;
  ASSERT_TRUE(model.calcRGB({bluer[0], bluer[1], bluer[2]}, rgb));
  QList<double> rgbTarget;
  const Triple target = whiteAt(100, 0.3127, 0.3290);
  ASSERT_TRUE(model.calcRGB({target[0], target[1], target[2]}, rgbTarget));
  // The target amounts were taken at Y 100, so the smallest ratio of measured to target amount,
  // times 100, is the luminance at which the first channel runs out.
  EXPECT_NEAR(luminance, 100.0 * std::min({rgb[0] / rgbTarget[0], rgb[1] / rgbTarget[1], rgb[2] / rgbTarget[2]}),
              1e-6);

  // Round trip RGB -> XYZ -> RGB.
  QList<double> xyz, back;
  ASSERT_TRUE(model.calcXYZfromRGB({0.3, 0.6, 0.9}, xyz));
  ASSERT_TRUE(model.calcRGB(xyz, back));
  EXPECT_NEAR(back[0], 0.3, 1e-9);
  EXPECT_NEAR(back[2], 0.9, 1e-9);
}

TEST_F(PreCalModelsTest, TargetLuminanceFailsWithoutMeasuredPrimariesOrWhite) {
  PreCalBrightnessModel model(&options);
  model.primariesPatches();  // unmeasured, as while the page measures them
  KvCT::MeasuredColorValue white = reading(whiteAt(80, 0.3127, 0.3290));
  // An impossible luminance, checked again at the end: a failing call must leave the output
  // untouched.
  double luminance = -1;
  EXPECT_FALSE(model.getTargetLuminance(&white, luminance));
  EXPECT_TRUE(displayLogHas("PreCalBaseModel::getXYZColorValue() - Could not get XYZ measurement for patch"));

  // A reading object that holds no colour, as opposed to a null pointer. The primaries are still
  // unmeasured too, yet the message about the white must appear.
  KvCT::MeasuredColorValue empty(eIlluminationEmissive, nullptr);
  EXPECT_FALSE(model.getTargetLuminance(&empty, luminance));
  EXPECT_TRUE(displayLogHas("Could not get XYZ measurement for white patch."));
  QList<double> rgb;
  EXPECT_FALSE(model.calcRGBfromXYZ(&empty, rgb));
  EXPECT_TRUE(displayLogHas(
      "PreCalBrightnessModel::calcRGBfromXYZ() - Could not get XYZ measurement for white patch"));
  EXPECT_EQ(luminance, -1);
}

TEST_F(PreCalModelsTest, RGBIndicatorsShowTheChannelsToTurnDownOrUp) {
  // Deviations compare the balance of the channels, not their level, so a white at Y 57 has to
  // read the same as one at Y 100.
  PreCalWhitePointModel model(&options);
  measurePrimaries(model);
  const struct {
    Triple white;
    int sign[3];  // -1 too weak, 0 at target, 1 too strong
  } cases[] = {
      {whiteAt(100, 0.3127, 0.3290), {0, 0, 0}},
      {whiteAt(57, 0.3127, 0.3290), {0, 0, 0}},  // only the scale differs
      {sum(kRed, kGreen, kBlue, {0.9, 1.0, 1.1}), {-1, 0, 1}},
      {sum(kRed, kGreen, kBlue, {1.1, 1.0, 0.9}), {1, 0, -1}},
  };
  for (const auto& c : cases) {
    KvCT::MeasuredColorValue white = reading(c.white);
    QList<double> deviations;
    double temperature = 0;
    ASSERT_TRUE(model.getRGBIndicators(&white, deviations, temperature)) << logText();
    ASSERT_EQ(deviations.size(), 3);
    for (int i = 0; i < 3; ++i) {
      if (c.sign[i] == 0)
        EXPECT_NEAR(deviations[i], 0.0, 0.05) << i;
      else
        EXPECT_GT(deviations[i] * c.sign[i], 0.05) << i;
    }
    EXPECT_GT(temperature, 4000);
  }
  KvCT::MeasuredColorValue d65 = reading(whiteAt(100, 0.3127, 0.3290));
  QList<double> deviations;
  double temperature = 0;
  ASSERT_TRUE(model.getRGBIndicators(&d65, deviations, temperature));
  EXPECT_NEAR(temperature, 6504, 30);

  KvCT::MeasuredColorValue empty(eIlluminationEmissive, nullptr);
  EXPECT_FALSE(model.getRGBIndicators(&empty, deviations, temperature));
}

TEST_F(PreCalModelsTest, RGBIndicatorsFailWithoutATargetWhite) {
  // SetUp has already stored a custom chromaticity, which must not be used once the kind is
  // Native. Primaries and white are both valid, so the target is the one thing that can fail.
  options.whitePointKind = DisplayProfileOptionsInfo::Native;  // no chromaticity to aim at
  PreCalWhitePointModel model(&options);
  measurePrimaries(model);
  KvCT::MeasuredColorValue white = reading(whiteAt(100, 0.3127, 0.3290));
  QList<double> deviations;
  double temperature = 0;
  EXPECT_FALSE(model.getRGBIndicators(&white, deviations, temperature));
  EXPECT_TRUE(displayLogHas("Could not convert Yxy white patch to XYZ."));
}

TEST_F(PreCalModelsTest, DaylightWhitePointFromTheEngine) {
  // 6504 and 5003 are the temperatures of D65 and D50 on the present temperature scale: 6500 x
  // 1.4388 / 1.4380 is about 6503.6, and 5000 becomes about 5002.8.
  const auto d65 = PreCalWhitePointModel::daylightWhitePoint(6504);
  ASSERT_TRUE(d65) << logText();
  EXPECT_NEAR(d65->x(), 0.3127, 0.0005);
  EXPECT_NEAR(d65->y(), 0.3290, 0.0005);
  const auto d50 = PreCalWhitePointModel::daylightWhitePoint(5003);
  ASSERT_TRUE(d50);
  EXPECT_NEAR(d50->x(), 0.3457, 0.0005);
}

TEST_F(PreCalModelsTest, DaylightOutsideTheEnginesRangeGivesNothing) {
  // The CIE daylight formula covers roughly 4000 to 25000 K, and these values lie on both sides of
  // that span. Such a temperature must yield an empty result, not the nearest valid white.
  for (double kelvin : {1000.0, 3000.0, 40000.0, -5.0})
    EXPECT_FALSE(PreCalWhitePointModel::daylightWhitePoint(kelvin)) << kelvin;
  EXPECT_TRUE(displayLogHas("No daylight illuminant for"));
}

// Builds a measured pair with white first and grey second. X and Z keep a fixed proportion to Y,
// so the two differ in luminance and not in colour.
KvCT::PatchList_t contrastPair(double white, double grey) {
  KvCT::PatchList_t patches = PreCalContrastModel::contrastPatches();
  measureXYZ(patches[0], {white * 0.95, white, white * 1.09});
  measureXYZ(patches[1], {grey * 0.95, grey, grey * 1.09});
  return patches;
}

TEST_F(PreCalModelsTest, ContrastLevelSequence) {
  // One model runs through all the steps, and they depend on their order. The expected numbers fit
  // half the luminance gap: (120 - 119) / 2 = 0.5 and (120 - 100) / 2 = 10, while 9.5 is half the
  // drop from the preceding grey of 119 to 100.
  PreCalContrastModel model;
  const struct {
    double white, grey;
    bool gives;
    double level;
  } steps[] = {
      {120, 110, false, 0},     // references 120 / 110
      {120, 119, true, 0.5},    // max(1 - 0.5, 0), grey above the reference grey
      {120, 100, true, -0.95},  // max(1 - 10, 0) - 0.1 x 9.5
      {120, 120, true, 1.0},    // grey as bright as white
      {120, 50, true, -1.0},    // clamped
      {120.2, 100, false, 0},   // the white has risen: new references
      {120.2, 119.2, true, 0.5},
  };
  for (const auto& s : steps) {
    double level = 99;
    EXPECT_EQ(model.calcContrastLevel(level, contrastPair(s.white, s.grey)), s.gives) << s.white << " " << s.grey;
    if (s.gives)
      EXPECT_NEAR(level, s.level, 1e-9) << s.white << " " << s.grey;
  }
  EXPECT_DOUBLE_EQ(model.referenceWhite(), 120.2);
  model.reset();
  EXPECT_EQ(model.referenceWhite(), 0.0);
  EXPECT_EQ(model.referenceGrey(), 0.0);
}

TEST_F(PreCalModelsTest, ClipTestUsesTheLastPairAgainstRatio095) {
  const KvCT::PatchList_t unmeasured = PreCalContrastModel::clipTestPatches();
  ASSERT_EQ(unmeasured.size(), 6);
  for (int i = 0; i < 6; ++i) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(unmeasured[i].targetColor(target));
    EXPECT_EQ(target->coordinates()[0], i % 2 ? 242.0 : 255.0);
  }
  const struct {
    double grey;
    bool passes;
  } cases[] = {{95.0, false}, {94.9, true}, {99.0, false}, {50.0, true}};
  // The grey must stay strictly below 0.95 of the white: 95 / 100 fails and 94.9 / 100 passes.
  for (const auto& c : cases) {
    KvCT::PatchList_t patches = PreCalContrastModel::clipTestPatches();
    // Earlier pairs are ignored.
    measureXYZ(patches[0], {95, 100, 109});
    // This pair has a ratio of 0.01 and would pass by itself, so the failing cases show that it
    // does not count.
    measureXYZ(patches[1], {0, 1, 0});
    measureXYZ(patches[4], {95, 100, 109});
    measureXYZ(patches[5], {c.grey * 0.95, c.grey, c.grey * 1.09});
    EXPECT_EQ(PreCalContrastModel::checkContrastClip(patches), c.passes) << c.grey;
  }
  EXPECT_TRUE(displayLogHas("Contrast Clip Test: White: 100, Gray: 94.9, Ratio: 0.949"));
}

TEST_F(PreCalModelsTest, ContrastJudgesLabOnLightnessAndFailsWithNeither) {
  KvCT::PatchList_t lab = PreCalContrastModel::clipTestPatches();
  measureLab(lab[4], 100);
  measureLab(lab[5], 90);
  EXPECT_TRUE(PreCalContrastModel::checkContrastClip(lab));
  // Measuring the patch again must replace the 90: the lightness ratio goes from 0.9 to 0.99, and
  // the result turns to false.
  measureLab(lab[5], 99);
  EXPECT_FALSE(PreCalContrastModel::checkContrastClip(lab));

  KvCT::PatchList_t none = PreCalContrastModel::clipTestPatches();
  // Missing readings give the same false as a failed clip test; the log line checked below tells
  // the two apart.
  EXPECT_FALSE(PreCalContrastModel::checkContrastClip(none));
  PreCalContrastModel model;
  double level = 0;
  EXPECT_FALSE(model.calcContrastLevel(level, PreCalContrastModel::contrastPatches()));
  EXPECT_TRUE(displayLogHas("Unable to find White or Gray measurement from patches"));
}

TEST_F(PreCalModelsTest, FactoryMakesOneOfEachOverItsOptions) {
  DisplayMeasurementInfo measurement;
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  ASSERT_TRUE(factory.preCalBrightnessModel());
  ASSERT_TRUE(factory.preCalWhitePointModel());
  ASSERT_TRUE(factory.preCalContrastModel());
  // Repeated calls must return the same object. The steps below rely on it, as the primaries are
  // stored through one call and used through another.
  EXPECT_EQ(factory.preCalBrightnessModel(), factory.preCalBrightnessModel());
  // The white point model aims at the factory's options.
  measurePrimaries(*factory.preCalWhitePointModel());
  KvCT::MeasuredColorValue white = reading(whiteAt(90, 0.3127, 0.3290));
  QList<double> deviations;
  double temperature = 0;
  ASSERT_TRUE(factory.preCalWhitePointModel()->getRGBIndicators(&white, deviations, temperature));
  EXPECT_NEAR(deviations[2], 0.0, 0.05);
}

TEST_F(PreCalModelsTest, AResetMovesTheKeptPageModelsToTheNewPreCalibrationModels) {
  DisplayMeasurementInfo measurement;
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  // The page models a run's pages were made over, before the reset.
  DisplayContrastClipTestModel* clip = factory.contrastClipTestModel();
  DisplayMeasurePreCalContrastModel* contrast = factory.preCalContrastPageModel();
  DisplayMeasurePreCalBrightnessModel* brightness = factory.preCalBrightnessPageModel();
  DisplayWhitePointModel* whitePoint = factory.whitePointModel();
  factory.resetPreCalibration();

  EXPECT_EQ(factory.contrastClipTestModel(), clip);
  EXPECT_EQ(factory.preCalContrastPageModel(), contrast);
  EXPECT_EQ(factory.preCalBrightnessPageModel(), brightness);
  EXPECT_EQ(factory.whitePointModel(), whitePoint);
  // Each page model is compared with what the factory returns now. Comparing with the address from
  // before the reset would prove little, since a new object may be given a freed address.
  EXPECT_EQ(clip->preCalModel(), factory.preCalContrastModel());
  EXPECT_EQ(contrast->preCalModel(), factory.preCalContrastModel());
  EXPECT_EQ(brightness->preCalModel(), factory.preCalBrightnessModel());
  EXPECT_EQ(whitePoint->preCalModel(), factory.preCalWhitePointModel());

  // Driven after the reset, each works over the live model (a freed one
  // would stop the sanitized run here).
  QSignalSpy level(contrast, &DisplayMeasurePreCalContrastModel::sgUpdateContrastIndicator);
  contrast->onPageShown();
  // The first level comes after the second pair of white and grey.
  for (int pair = 0; pair < 2; ++pair) {
    ASSERT_TRUE(contrast->processMeasurement(reading(whiteAt(100, 0.3127, 0.3290))));
    ASSERT_TRUE(contrast->processMeasurement(reading(whiteAt(80, 0.3127, 0.3290))));
  }
  // The first pair just sets the references, so two pairs give one signal.
  EXPECT_EQ(level.size(), 1);

  QSignalSpy indicators(whitePoint, &DisplayWhitePointModel::sgUpdateRGBIndicators);
  whitePoint->onPageShown();
  // The order matters: the three primaries come first, then the white that is judged against them.
  for (const Triple& xyz : {kRed, kGreen, kBlue, whiteAt(90, 0.3127, 0.3290)})
    ASSERT_TRUE(whitePoint->processMeasurement(reading(xyz)));
  EXPECT_EQ(factory.preCalWhitePointModel()->patches().size(), 3);
  // Asserted before first() is called, which needs a non-empty list.
  ASSERT_EQ(indicators.size(), 1);
  EXPECT_NEAR(indicators.first().at(2).toDouble(), 0.0, 0.05);

  brightness->onPageShown();
  for (const Triple& xyz : {kRed, kGreen, kBlue, whiteAt(90, 0.3127, 0.3290)})
    ASSERT_TRUE(brightness->processMeasurement(reading(xyz)));
  // The three patches are looked up in the factory's current model, which shows that the page
  // model wrote there and not to the one it held before the reset.
  EXPECT_EQ(factory.preCalBrightnessModel()->patches().size(), 3);
}

TEST_F(PreCalModelsTest, TheInstructionPageModelReadsTheOptionsAndTheQAReference) {
  DisplayMeasurementInfo measurement;
  DisplayQAReferenceInfo qa;
  // The two display numbers differ on purpose of the check, so the result reveals which source was
  // read: types 1 and 2 give the options' 1, types 10 and 12 the reference's 2.
  qa.displayNumber = 2;
  options.displayIndex = 1;
  DisplayModelFactory factory(&options, &measurement, &qa, nullptr);
  DisplayInstructionPageModel* instruction = factory.instructionPageModel();
  ASSERT_NE(instruction, nullptr);
  EXPECT_EQ(instruction->options(), &options);
  // A QA run measures the display its reference was made on.
  const struct {
    int workflowType;
    int display;
  } cases[] = {{1, 1}, {2, 1}, {10, 2}, {12, 2}};
  for (const auto& c : cases) {
    // The workflow type is state shared outside the factory, and the same page model must follow
    // it at each call.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    EXPECT_EQ(instruction->displayIndex(), c.display) << c.workflowType;
  }
  // Puts the shared type back to Unknown so that tests run later in this process do not inherit
  // type 12.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

}  // namespace
