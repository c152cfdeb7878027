// The options page's model over the process's options record and a
// measurement store, with the bundled engine.

#include "displayprofile/DisplayProfileOptionsModel.h"

#include "displayprofile/tests/BundledEngine.h"
#include "app/Customization.h"
#include "app/ProgramRegistration.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/MessagePresenter.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cstdlib>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QSettings optionsStore() {
  const Customization* c = Customization::instance();
  return QSettings(c->organizationName(), c->applicationName());
}

// Builds an emissive reading from luminance and chromaticity. A negative lux, the default, leaves
// the illuminance unset, which lets a test tell "not measured" from a measured 0.
KvCT::MeasuredColorValue yxyMeasurement(double Y, double x, double y, double lux = -1.0) {
  KvCT::MeasuredColorValue m(eIlluminationEmissive, nullptr);
  m.addColorValue(new KvCT::YxyColorValue(Y, x, y));
  if (lux >= 0.0)
    m.setLux(lux);
  return m;
}

class OptionsModel : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    // The workflow type is shared by the whole process, and one test below changes it, so each
    // test starts by setting it again.
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    // Messages are collected as "title: text" instead of being shown, so a test can count and
    // compare them without a window opening.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + ": " + text;
    });
  }
  // The presenter holds a pointer to this fixture, so it has to be taken out before the fixture is
  // destroyed; a later message would otherwise write to a dead list.
  void TearDown() override { MessagePresenter::setPresenter({}); }

  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  // The model works on the two objects above through pointers. Members are built in the order of
  // declaration and destroyed in reverse, so it must stay below them.
  DisplayProfileOptionsModel model{&options, &store};
  QStringList boxes;
};

}  // namespace

TEST_F(OptionsModel, WorkflowStartResetsAndAnnouncesInOrder) {
  options.luminance = 333;
  options.name = "Old";
  // The slots are called directly while each signal is emitted, so this list records the true
  // order of the announcements.
  QStringList order;
  QObject::connect(&model, &DisplayProfileOptionsModel::sgSetDisplaySettingsTitleString,
                   [&](const QString& t) { order << "display:" + t; });
  QObject::connect(&model, &DisplayProfileOptionsModel::sgSetDisplayProfileSettingsTitleString,
                   [&](const QString& t) { order << "profile:" + t; });
  QObject::connect(&model, &DisplayProfileOptionsModel::sgWorkflowChanged, [&](WorkflowKind type) {
    order << "workflow:" + QString::number(toNumber(type));
    EXPECT_EQ(options.luminance, 120.0);  // reset before the announcement
  });
  // Set to false first, so that the true found below can only come from the model's call.
  WorkflowSettings::instance()->setNeedToClearCalibration(false);
  // Without a fresh start nothing is reset or announced; only the request to clear the calibration
  // is raised.
  model.initiateWorkflow(false);
  EXPECT_TRUE(order.isEmpty());
  EXPECT_EQ(options.name, "Old");
  EXPECT_TRUE(WorkflowSettings::instance()->needToClearCalibration());

  model.initiateWorkflow(true);
  EXPECT_EQ(order, (QStringList{"display:Default Display Settings", "profile:Default Profile Settings", "workflow:1"}));
  // The model puts its own name in place of the "Default Settings" a new record carries.
  EXPECT_EQ(options.name, "Default Measurement");
}

TEST_F(OptionsModel, SelectingADisplayTakesItsFactsEvenWhenUnchanged) {
  DisplayInfo display;
  display.name = "DDC Panel";
  display.displayIndex = 1;
  display.serialNumber = "SN1";
  display.manufacturerId = "MFG";
  display.technologyType = "Generic Type 22";
  QSignalSpy named(&model, &DisplayProfileOptionsModel::sgDisplayNameChanged);
  // The result says whether the selection changed, not whether it worked.
  EXPECT_TRUE(model.selectDisplay(display));
  EXPECT_EQ(options.displayName, "DDC Panel");
  EXPECT_EQ(options.displaySerialNumber(), "SN1");
  EXPECT_EQ(options.displayMfgId(), "MFG");
  EXPECT_EQ(options.calibrationMatrix, "Generic Type 22");
  display.technologyType.clear();
  display.serialNumber = "SN2";
  // The same name and index count as the same display although the serial number differs, so the
  // answer is false. The new serial number is taken all the same, and the name signal is sent a
  // second time.
  EXPECT_FALSE(model.selectDisplay(display));
  EXPECT_EQ(options.displaySerialNumber(), "SN2");
  EXPECT_EQ(options.calibrationMatrix, "Generic Type 22");  // an empty one keeps the old
  EXPECT_EQ(named.count(), 2);
  EXPECT_TRUE(displayLogHas("Index of the display: 1"));
}

TEST_F(OptionsModel, WhitePointMeasurementNeedsPositiveChromaticity) {
  QSignalSpy updated(&model, &DisplayProfileOptionsModel::sgUpdateView);
  QSignalSpy whites(&model, &DisplayProfileOptionsModel::sgUpdateWhitePoints);
  // An x of 0 is no usable chromaticity: the call returns false, the kind stays as it was and the
  // views are not told to update.
  EXPECT_FALSE(model.keepWhitePointMeasurement(yxyMeasurement(100, 0.0, 0.33)));
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  EXPECT_EQ(updated.count(), 0);
  // Held all the same: choosing "measured" takes it.
  model.setWhitePointKind(DisplayProfileOptionsInfo::Measured);
  EXPECT_EQ(options.whiteYxy, (QList<double>{100, 0.0, 0.33}));

  // A valid reading switches the kind to measured by itself, copies luminance and chromaticity
  // unchanged, and sends each of the two signals once.
  EXPECT_TRUE(model.keepWhitePointMeasurement(yxyMeasurement(110, 0.3127, 0.329)));
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::Measured);
  EXPECT_EQ(options.whiteYxy, (QList<double>{110, 0.3127, 0.329}));
  EXPECT_EQ(whites.count(), 1);
  EXPECT_EQ(updated.count(), 1);
}

TEST_F(OptionsModel, MeasuredWhiteWithoutMeasurementKeepsValues) {
  options.whiteYxy = {1.0, 0.3, 0.31};
  model.setWhitePointKind(DisplayProfileOptionsInfo::Measured);
  EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::Measured);
  // With no reading held, the kind still changes but the old white stays, so the record is not
  // left without one.
  EXPECT_EQ(options.whiteYxy, (QList<double>{1.0, 0.3, 0.31}));
  EXPECT_TRUE(displayLogHas("Selected From Measurement but no measurement available."));
}

TEST_F(OptionsModel, WhiteLuminanceMeasurementIsTruncated) {
  struct Case {
    double Y;
    double lux;
    int kind;
    double luminance;
    double ambient;
    int boxCount;
  };
  // The fraction is cut off, not rounded: 199.7 becomes 199. For the same reason 0.9 becomes 0,
  // which is no valid luminance, so a message appears and the record keeps its preset of 120. The
  // second case also carries the illuminance over.
  const Case cases[] = {
      {199.7, -1.0, DisplayProfileOptionsInfo::LuminanceMeasured, 199, -1.0, 0},
      {137.5, 1000.0, DisplayProfileOptionsInfo::LuminanceMeasured, 137, 1000.0, 0},
      {0.9, -1.0, DisplayProfileOptionsInfo::LuminancePreset, 120, -1.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Y);
    // A new record and model for each case keep the luminance and kind of one reading from showing
    // up in the next.
    DisplayProfileOptionsInfo fresh;
    DisplayProfileOptionsModel m(&fresh, &store);
    // Emptied for each case, so the comparison after the loop sees just the message from the last
    // one.
    boxes.clear();
    QSignalSpy combo(&m, &DisplayProfileOptionsModel::sgUpdateLuminanceComboBox);
    QSignalSpy updated(&m, &DisplayProfileOptionsModel::sgUpdateView);
    // The call returns true even for the refused 0.9, and the reading is still held. The return
    // value therefore does not say that the luminance was taken.
    EXPECT_TRUE(m.keepWhiteLuminanceMeasurement(yxyMeasurement(c.Y, 0.31, 0.33, c.lux)));
    EXPECT_EQ(fresh.luminanceKind, c.kind);
    EXPECT_EQ(fresh.luminance, c.luminance);
    EXPECT_EQ(fresh.ambientLux, c.ambient);
    EXPECT_EQ(boxes.size(), c.boxCount);
    EXPECT_TRUE(m.hasWhiteLuminanceMeasurement());
    ASSERT_EQ(combo.count(), 1);
    EXPECT_TRUE(combo.at(0).at(0).toBool());
    EXPECT_EQ(updated.count(), 1);
  }
  EXPECT_EQ(boxes, QStringList{Customization::instance()->applicationName() + ": Invalid luminance measurement."});
  // A measured value without any colour in it is the case that returns false.
  EXPECT_FALSE(model.keepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue()));
}

TEST_F(OptionsModel, LuminanceChoices) {
  model.setLuminancePreset(3);
  EXPECT_EQ(options.luminance, 160.0);
  model.setLuminancePreset(7);
  // Preset 7 has no fixed luminance and gives -1, the same number the options use for a native
  // luminance.
  EXPECT_EQ(options.luminance, -1.0);
  model.setCustomLuminance(140);
  EXPECT_EQ(options.luminanceKind, DisplayProfileOptionsInfo::LuminanceCustom);
  EXPECT_EQ(model.luminance(), 140);
  // A luminance of 0 is turned down with a message, and the custom kind chosen before stays in
  // force.
  model.setMeasuredLuminance(0, 10.0);
  EXPECT_EQ(options.luminanceKind, DisplayProfileOptionsInfo::LuminanceCustom);
  EXPECT_EQ(boxes.size(), 1);

  // Same as white from a measured white: its Y and its illuminance.
  model.keepWhitePointMeasurement(yxyMeasurement(150.5, 0.3127, 0.329, 42.0));
  model.setLuminanceSameAsWhite();
  EXPECT_EQ(options.luminanceKind, DisplayProfileOptionsInfo::LuminanceSameAsWhite);
  // The white's luminance is taken with its fraction here, unlike a luminance reading, which is
  // cut to a whole number.
  EXPECT_EQ(options.luminance, 150.5);
  EXPECT_EQ(options.ambientLux, 42.0);
  // Measured: the white's Y untruncated, the luminance reading's lux.
  model.keepWhiteLuminanceMeasurement(yxyMeasurement(90.2, 0.31, 0.33, 7.0));
  model.setLuminanceKind(DisplayProfileOptionsInfo::LuminanceMeasured);
  EXPECT_EQ(options.luminance, 150.5);
  EXPECT_EQ(options.ambientLux, 7.0);
}

TEST_F(OptionsModel, BlackLuminanceGivesTheRatio) {
  struct Case {
    bool measured;
    double black;
    int kind;
    int ratio;
  };
  // The ratio is the white luminance over the black one, as a whole number: 120 / 0.7 is about
  // 171.4 and gives 171, 120 / 0.2 gives 600. A black of 0 or below has no ratio, so the contrast
  // goes back to native with -1, which also avoids dividing by zero.
  const Case cases[] = {
      {false, 0.7, DisplayProfileOptionsInfo::ContrastCustomBlackPoint, 171},
      {false, 0.5, DisplayProfileOptionsInfo::ContrastCustomBlackPoint, 240},
      {true, 0.2, DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint, 600},
      {true, 0.0, DisplayProfileOptionsInfo::ContrastNative, -1},
      {false, -3.0, DisplayProfileOptionsInfo::ContrastNative, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.black);
    DisplayProfileOptionsInfo fresh;
    // The ratio depends on this white luminance, so it has to be set before the black one.
    fresh.luminance = 120;
    DisplayProfileOptionsModel m(&fresh, &store);
    if (c.measured)
      m.setMeasuredBlackLuminance(c.black);
    else
      m.setCustomBlackLuminance(c.black);
    EXPECT_EQ(fresh.contrastKind, c.kind);
    EXPECT_EQ(fresh.contrastRatio, c.ratio);
    // A fixed black point is reported exactly where the ratio is positive; the -1 of the native
    // contrast counts as none.
    EXPECT_EQ(m.hasFixedBlackPoint(), c.ratio > 0);
  }
  EXPECT_TRUE(displayLogHas("Black luminance must be > 0."));
  model.setIso287Contrast();
  EXPECT_EQ(options.contrastRatio, 287);
  model.setNativeContrast();
  EXPECT_EQ(options.contrastRatio, -1);
}

TEST_F(OptionsModel, ToneCurveKeysByWorkflowType) {
  struct Case {
    int workflowType;
    const char* typeKey;
    const char* valueKey;
  };
  // A null key means that nothing is stored: type 3 remembers the curve's kind but not its value,
  // and type 4 remembers neither.
  const Case cases[] = {
      {1, "DisplayGammaType", "DisplayGammaValue"},
      {2, "ProjectorGammaType", "ProjectorGammaValue"},
      {3, "DisplayGammaType", nullptr},
      {4, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workflowType);
    // The whole set of keys is compared below, so anything left from the previous pass would count
    // as written by this one.
    optionsStore().clear();
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflowType), 0);
    // The record takes the same curve, white and primaries for each workflow type; what differs is
    // which settings are written.
    model.applyColorSpace(9);
    EXPECT_EQ(options.gammaKind, DisplayProfileOptionsInfo::GammaStandard);
    // The value is 2.2 in float precision widened to double, and it is stored in that form too, so
    // comparing with the double 2.2 would fail.
    EXPECT_EQ(options.gammaValue, 2.200000047683716);
    EXPECT_EQ(options.whitePointKind, DisplayProfileOptionsInfo::CustomXy);
    EXPECT_EQ(options.whiteYxy, (QList<double>{1.0, 0.31, 0.316}));
    EXPECT_EQ(options.redPrimary(), qMakePair(0.67, 0.33));
    QStringList keys = optionsStore().allKeys();
    // Both lists are sorted so that the comparison does not depend on the order in which the store
    // returns its keys.
    keys.sort();
    QStringList expected;
    if (c.typeKey)
      expected << c.typeKey;
    if (c.valueKey)
      expected << c.valueKey;
    expected.sort();
    EXPECT_EQ(keys, expected);
    if (c.valueKey)
      EXPECT_EQ(optionsStore().value(c.valueKey).toDouble(), 2.200000047683716);
  }
  // Later tests read the same store, so the keys of the last pass must not stay behind.
  optionsStore().clear();
}

TEST_F(OptionsModel, ColorSpaceSetsWhitePointAndToneCurve) {
  struct Case {
    int code;
    int whiteKind;
    int gammaKind;
  };
  // A gamma kind of -2 means that the case makes no statement about the tone curve; the loop then
  // skips that check.
  const Case cases[] = {
      {6, DisplayProfileOptionsInfo::Native, -2},
      {1, DisplayProfileOptionsInfo::Illuminant, DisplayProfileOptionsInfo::GammaSrgb},
      {10, DisplayProfileOptionsInfo::Illuminant, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DisplayProfileOptionsInfo fresh;
    // None of the cases expects this kind, so a call that left the white point alone would be
    // noticed.
    fresh.whitePointKind = DisplayProfileOptionsInfo::CustomUpVp;
    DisplayProfileOptionsModel m(&fresh, &store);
    m.applyColorSpace(c.code);
    ASSERT_NE(fresh.colorSpace, nullptr);
    EXPECT_EQ(fresh.colorSpace->kind, c.code);
    EXPECT_EQ(fresh.whitePointKind, c.whiteKind);
    if (c.gammaKind != -2)
      EXPECT_EQ(fresh.gammaKind, c.gammaKind);
  }
  EXPECT_FALSE(displayLogHas("Could not determine whitepoint"));
}

TEST_F(OptionsModel, ResetDropsMeasurementsButKeepsTargets) {
  options.luminance = 140;
  QSignalSpy reset(&model, &DisplayProfileOptionsModel::sgResetProfile);
  EXPECT_FALSE(model.hasDisplayMeasurements());
  model.resetDisplayMeasurementInfo();
  // The reset is announced although there were no measurements to drop, and the luminance target
  // of 140 survives it.
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(options.luminance, 140.0);
  EXPECT_EQ(options.displayProfileObject.get(), 0);
}

TEST_F(OptionsModel, ContrastProfilesComeFromTheHotFoldersUntilTheNextWorkflow) {
  QTemporaryDir hot;
  const QString profiles = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/");
  ASSERT_TRUE(QFile::copy(profiles + "CMYK_1-Profile.icc", hot.filePath("Press A.icc")));
  // The list mixes the entry "None", which names no folder, with a real one; the profiles must
  // still be found in the second.
  WorkflowSettings::instance()->setHotFolder({"None", hot.path()});
  // Profiles are keyed by their file name in lower case without the extension, so "Press A.icc" is
  // found under "press a".
  EXPECT_EQ(model.contrastProfiles().keys(), QStringList{"press a"});

  // Kept until a workflow starts afresh.
  ASSERT_TRUE(QFile::copy(profiles + "CMYK_2-Profile.icc", hot.filePath("Press B.icc")));
  // The second file is already in the folder, yet the count stays at 1 because the first result is
  // reused. A fresh workflow start drops it, and the next request reads the folder again.
  EXPECT_EQ(model.contrastProfiles().size(), 1);
  model.initiateWorkflow(true);
  EXPECT_EQ(model.contrastProfiles().keys(), (QStringList{"press a", "press b"}));

  QSignalSpy updated(&model, &DisplayProfileOptionsModel::sgUpdateView);
  // A profile that cannot be read gives false and leaves the contrast native, but the views are
  // still told to update once.
  EXPECT_FALSE(model.setContrastFromProfile(hot.filePath("missing.icc")));
  EXPECT_EQ(options.contrastKind, DisplayProfileOptionsInfo::ContrastNative);
  EXPECT_EQ(updated.count(), 1);
}

// The customisation's displays come from the engine once the program's
// services are registered; without an engine, from the desktop.
TEST(DisplayListAtStart, TheEngineListsTheDisplaysAndWithoutItTheDesktopDoes) {
  // The display list provider is among the services registered here, so this must come before the
  // check for it and before the first request.
  registerProgramServices();
  ASSERT_TRUE(Customization::hasDisplayListProvider());
  useBundledEngine();
  QList<DisplayInfo> displays;
  const bool any = Customization::instance()->availableDisplays(displays);
  // The return value says whether the list holds a display, so this also holds on a machine
  // without one.
  EXPECT_EQ(any, !displays.isEmpty());
  EXPECT_EQ(displays.size(), VantorSDKWrapper::instance()->displayList().size());

  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  // The binder is reset after the path has changed, so that the engine is looked up again under
  // the new path instead of the one already loaded being used.
  vdt::binder::vantor().reset();
  // Three empty entries are put in beforehand: the call must replace the list, and if it appended,
  // the count would be three too high.
  displays = {DisplayInfo{}, DisplayInfo{}, DisplayInfo{}};
  const bool anyScreen = Customization::instance()->availableDisplays(displays);
  EXPECT_EQ(displays.size(), Customization::desktopDisplays().size());
  EXPECT_EQ(anyScreen, !displays.isEmpty());
  // The library path and the binding belong to the whole process, so the bundled engine is put
  // back for the tests that run after this one.
  useBundledEngine();
}
