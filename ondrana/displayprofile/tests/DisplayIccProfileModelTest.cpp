// The profile page's model over an options record and a measurement store,
// with the bundled engine: result texts, primaries, names, data checks and
// the per-display records.

#include "displayprofile/DisplayIccProfileModel.h"

#include "displayprofile/tests/BundledEngine.h"
#include "widgets/ConfirmationMessage.h"
#include "settings/DeviceProfileRecordManager.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/EizoUtil.h"
#include "display/LutsErrorView.h"
#include "settings/MessagePresenter.h"
#include "core/DeviceColorValues.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QSettings>

#include <memory>

namespace {

// Runs one profile model over an options record and a measurement store that the tests fill in
// directly, then reads back its texts, its return values and the device records it writes. Message
// boxes and confirmations go to handlers that collect them instead of opening windows, and a fake
// monitor stands in for the hardware. Results follow the record only after computeResults, so
// tests that change the measured values call it before reading the result texts.
KvCT::Patch screenPatch(double r, double g, double b, const KvCT::XYZColorValue* reading) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(r, g, b));
  // A null reading leaves the patch with its target only, which is how a patch not yet measured is
  // made.
  if (reading)
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(*reading));
  return patch;
}

// XYZ of chromaticity x, y at luminance Y.
KvCT::XYZColorValue fromYxy(double Y, double x, double y) {
  // The chromaticity y must not be zero. For Y 120.4 at 0.3127, 0.3290 the factor Y / y is about
  // 365.96, giving X of about 114.4 and Z of about 131.1.
  return KvCT::XYZColorValue(x * Y / y, Y, (1.0 - x - y) * Y / y);
}

// A monitor calibrated in hardware that records the steps asked of it and
// fails the ones it is told to.
class HardwareMonitor : public EizoUtil {
 public:
  bool findMonitor(int) override { return true; }
  bool restoreSettings(int, bool before) override {
    // The step is noted before the outcome is returned, so a step that fails still shows up in the
    // list.
    steps << (before ? "restore before" : "restore after");
    return restores;
  }
  bool setDisplayLutsFromProfile(int, const QString&, QString& error) override {
    steps << "curves";
    // The text is set only on refusal; the model is expected to show it unchanged in a message
    // box.
    if (!curves)
      error = QStringLiteral("The monitor took no curves.");
    return curves;
  }
  bool saveSettings(int, bool before) override {
    steps << (before ? "save before" : "save after");
    return saves;
  }
  bool restores = true, curves = true, saves = true;
  QStringList steps;
};

class IccProfileModelTest : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    // The workflow type is set through a static call and one test below switches it to the
    // projector, so it is put back for every test.
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    // Answers at once with a fixed result and counts the calls, so a test can tell whether the
    // model asked.
    ConfirmationMessage::setRunner([this](ConfirmationMessage&) {
      ++confirmations;
      return 1024;
    });
    options.displayName = QStringLiteral("Studio");
  }
  void TearDown() override {
    // Both handlers capture this fixture, so they are dropped before it is destroyed.
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner({});
  }

  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  // The model is handed the addresses of the two members above. Keep it declared after them, so
  // that it is built last and destroyed first.
  DisplayIccProfileModel model{&options, &store};
  QStringList boxes;
  int confirmations = 0;
};

}  // namespace

TEST(DisplayIccProfileTexts, FormatTheResultsAsThePageShowsThem) {
  struct Case {
    QString got, expected;
  };
  // Kelvin and luminance round halves up: 120.5 becomes 121, not the even 120. Contrast is white
  // over black with up to two decimals, so 120.4 / 0.1 prints as 1204 and 123.457 / 0.1 as
  // 1234.57; a zero black gives "n/a" instead of a division.
  const Case cases[] = {
      {DisplayIccProfileModel::kelvinText(6503.5), "CCT: 6504K"},
      {DisplayIccProfileModel::kelvinText(6503.49), "CCT: 6503K"},
      {DisplayIccProfileModel::xyText(0.31271, 0.32902), "x: 0.313, y: 0.329"},
      {DisplayIccProfileModel::contrastText(120.4, 0.1), "1204:1"},
      {DisplayIccProfileModel::contrastText(123.457, 0.1), "1234.57:1"},
      {DisplayIccProfileModel::contrastText(120.4, 0.0), "n/a"},
      {DisplayIccProfileModel::luminanceText(120.4), QStringLiteral("120 cd/m") + QChar(0x00B2)},
      {DisplayIccProfileModel::luminanceText(120.5), QStringLiteral("121 cd/m") + QChar(0x00B2)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got.toStdString(), c.expected.toStdString());
}

TEST_F(IccProfileModelTest, StartsWithoutResults) {
  QString cct, xy, upvp;
  // The call succeeds even before anything is computed and fills in placeholders, whereas
  // measuredWhiteXy below reports the absence by returning false.
  ASSERT_TRUE(model.whitePointResultTexts(cct, xy, upvp));
  EXPECT_EQ(cct, "n/a");
  EXPECT_EQ(xy, "x: n/a, y: n/a");
  EXPECT_EQ(upvp, "u': n/a, v': n/a");
  EXPECT_EQ(model.achievedLuminanceText(), "n/a");
  QList<double> white;
  EXPECT_FALSE(model.measuredWhiteXy(white));
}

TEST_F(IccProfileModelTest, MeasuredWhiteAndBlackGiveTheResults) {
  options.measuredWhite = fromYxy(120.4, 0.3127, 0.3290);
  options.measuredBlack = KvCT::XYZColorValue(0.095, 0.1, 0.11);
  ASSERT_TRUE(model.computeResults());
  QString cct, xy, upvp;
  model.whitePointResultTexts(cct, xy, upvp);
  EXPECT_EQ(xy, "x: 0.313, y: 0.329");
  // With x 0.3127 and y 0.3290 the divisor -2x + 12y + 3 is 6.3226, so u' = 4x / 6.3226 = 0.198
  // and v' = 9y / 6.3226 = 0.468.
  EXPECT_EQ(upvp, "u': 0.198, v': 0.468");
  // Skips the five characters of "CCT: " and takes the four digits, so that the temperature can be
  // compared with a tolerance.
  const int kelvin = cct.mid(5, 4).toInt();
  EXPECT_NEAR(kelvin, 6504, 10) << cct.toStdString();
  EXPECT_EQ(model.achievedLuminanceText(), QStringLiteral("120 cd/m") + QChar(0x00B2));
  EXPECT_EQ(model.achievedContrastText(), "1204:1");
  QList<double> white;
  ASSERT_TRUE(model.measuredWhiteXy(white));
  EXPECT_NEAR(white[0], 0.3127, 1e-9);

  options.measuredBlack = KvCT::XYZColorValue(0, 0, 0);
  // A zero black is no failure: the results are still computed and only the contrast has no value.
  ASSERT_TRUE(model.computeResults());
  EXPECT_EQ(model.achievedContrastText(), "n/a");

  // No white at all: the results go back to "n/a".
  options.measuredWhite = KvCT::XYZColorValue(0, 0, 0);
  EXPECT_FALSE(model.computeResults());
  EXPECT_EQ(model.achievedLuminanceText(), "n/a");
}

TEST_F(IccProfileModelTest, PrimariesComeFromThePureRedGreenAndBluePatches) {
  const KvCT::XYZColorValue red = fromYxy(30, 0.64, 0.33), green = fromYxy(60, 0.30, 0.60),
                            blue = fromYxy(10, 0.15, 0.06), other = fromYxy(50, 0.40, 0.40);
  // The 254, 0, 0 patch comes after the pure red with a different reading; if near reds counted,
  // the red text would become 0.400,0.400.
  store.setPatches(0, {screenPatch(255, 0, 0, &red), screenPatch(0, 255, 0, &green), screenPatch(254, 0, 0, &other)});
  // Blue is found in the second list, so both lists are searched. The green here has no reading
  // and must not displace the measured one from the first list.
  store.setPatches(1, {screenPatch(0, 0, 255, &blue), screenPatch(0, 255, 0, nullptr)});
  // A white is needed even though only the primaries are checked, because computeResults returns
  // false without one.
  options.measuredWhite = fromYxy(120, 0.3127, 0.3290);
  ASSERT_TRUE(model.computeResults());
  EXPECT_EQ(model.redPrimaryText(), "0.640,0.330");
  EXPECT_EQ(model.greenPrimaryText(), "0.300,0.600");
  EXPECT_EQ(model.bluePrimaryText(), "0.150,0.060");

  // Without a red patch the red text stays as it was.
  store.setPatches(0, {screenPatch(0, 255, 0, &other)});
  ASSERT_TRUE(model.computeResults());
  EXPECT_EQ(model.redPrimaryText(), "0.640,0.330");
  EXPECT_EQ(model.greenPrimaryText(), "0.400,0.400");
}

TEST_F(IccProfileModelTest, DisplayNameGivesTheDatedProfileName) {
  const QDate today = vdt::test::dayOfStep([&] { model.onDisplayNameChanged(QStringLiteral("Studio")); });
  const QString expected = QStringLiteral("Studio_%1.icc").arg(today.toString("dd-MM-yyyy"));
  EXPECT_EQ(model.profileName(), expected);
  // An empty display name is ignored, and so is the measurement name "Default Measurement" below;
  // the dated name survives both.
  model.onDisplayNameChanged(QString());
  EXPECT_EQ(model.profileName(), expected);
  model.onDisplayMeasurementsUpdated(QStringLiteral("Default Measurement"));
  EXPECT_EQ(model.profileName(), expected);
  // Any other measurement name becomes the profile name as it is, with neither date nor extension
  // added.
  model.onDisplayMeasurementsUpdated(QStringLiteral("Office"));
  EXPECT_EQ(model.profileName(), "Office");
}

TEST_F(IccProfileModelTest, DataIsCompleteOnlyWithBothListsAndTheAmbientReadings) {
  const KvCT::XYZColorValue reading(1, 10, 2);
  store.setPatches(0, {screenPatch(255, 255, 255, &reading)});
  EXPECT_FALSE(model.isDataComplete());
  store.setPatches(1, {screenPatch(0, 0, 0, &reading)});
  EXPECT_TRUE(model.isDataComplete());
  // Turning on an option raises what counts as complete: the same two lists are no longer enough
  // until the lux value is there.
  options.lumisense = true;
  EXPECT_FALSE(model.isDataComplete());
  options.ambientLux = 250.0;
  EXPECT_TRUE(model.isDataComplete());
  options.veilguard = true;
  EXPECT_FALSE(model.isDataComplete());  // no flare readings
}

TEST_F(IccProfileModelTest, TargetTextsFollowTheWhitePointKind) {
  QString cct, xy, upvp;
  // Kind 3 takes its name from the illuminant index, kind 4 is the display's native white, and an
  // unknown kind such as 9 makes the call return false.
  options.whitePointKind = 3;
  options.illuminantIndex = 2;
  ASSERT_TRUE(model.targetWhitePointTexts(cct, xy, upvp));
  EXPECT_EQ(cct, "CCT: CIE Illuminant D65");
  options.whitePointKind = 4;
  ASSERT_TRUE(model.targetWhitePointTexts(cct, xy, upvp));
  EXPECT_EQ(xy, "x: Native, y: Native");
  options.whitePointKind = 9;
  EXPECT_FALSE(model.targetWhitePointTexts(cct, xy, upvp));
  options.contrastKind = 0;
  EXPECT_EQ(model.targetContrastText(), "Native");
  // Unlike the white point, an unknown contrast kind has no failure result and simply reads "n/a".
  options.contrastKind = 7;
  EXPECT_EQ(model.targetContrastText(), "n/a");
}

TEST_F(IccProfileModelTest, TrayOptionsComeFromTheDeviceRecord) {
  options.displayName = QStringLiteral("Tray Test Display");
  auto* records = DeviceProfileRecordManager::instance();
  records->setDisplayValue("Reminder", 10, options.displayName);
  records->setDisplayValue("PerformAmbientLightPeriod", 7, options.displayName);
  records->setDisplayValue("AmbientMonitoringMode", -1, options.displayName);
  records->sync();
  // This product has no tray features: the record answers zeros.
  EXPECT_EQ(model.reminderWeeks(), 0);
  // The interval reads 4 although 7 was stored above, the same 4 that the next test finds written
  // to a record.
  EXPECT_EQ(model.monitorInterval(), 4);
  EXPECT_EQ(model.ambientMonitorModeText(), "Off");
  model.setAmbientMonitorMode(2);
  EXPECT_EQ(model.ambientMonitorModeText(), "On (user notify)");
}

TEST_F(IccProfileModelTest, ARecordedProfileKeepsItsDateNameAndTrayChoice) {
  options.displayName = QStringLiteral("Projector Record");
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  options.measuredWhite = fromYxy(120, 0.3127, 0.3290);
  // Starts as true so that the check after the install proves the model switched it off for a
  // reminder of zero weeks.
  QSettings().setValue("LaunchTrayAtStartup", true);
  model.setReminderWeeks(0);
  // The record keeps ISO text in whole seconds. A profile created at 10:00:00.900 reads back as
  // 10:00:00, which would be earlier than an exact start time, hence the second of slack.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  model.installCreatedProfile(true, 0);
  EXPECT_FALSE(QSettings().value("LaunchTrayAtStartup").toBool());
  EXPECT_EQ(confirmations, 0);
  {
    // This local writer hides the fixture's measurement store of the same name. The block ends its
    // life before the second install writes the same group.
    DeviceProfileRecordWriter store;
    store.beginGroup("Devices");
    store.beginGroup("Displays");
    ASSERT_TRUE(store.beginGroup("Projector Record"));
    const QDateTime created = QDateTime::fromString(store.string("ProfileCreatedDate"), Qt::ISODate);
    EXPECT_TRUE(created.isValid());
    EXPECT_GE(created, before);
    EXPECT_TRUE(store.contains("ProfileFilename"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.intValue("Reminder", -1), 0);
    EXPECT_EQ(store.intValue("PerformAmbientLightPeriod", -1), 4);
  }

  // A reminder asks once and starts the tray at startup.
  model.setReminderWeeks(2);
  model.installCreatedProfile(true, 0);
  EXPECT_EQ(confirmations, 1);
  EXPECT_TRUE(QSettings().value("LaunchTrayAtStartup").toBool());
  DeviceProfileRecordWriter store;
  store.beginGroup("Devices");
  store.beginGroup("Displays");
  store.beginGroup("Projector Record");
  // The model counts weeks but the record counts days: 2 weeks are stored as 14.
  EXPECT_EQ(store.intValue("Reminder", -1), 14);
}

TEST_F(IccProfileModelTest, AProfileThatCannotBeInstalledShowsTheReasonAndRecordsNothing) {
  // No other test here uses this display name, so the missing group checked at the end says
  // something about this install alone.
  options.displayName = QStringLiteral("Uninstalled Display");
  options.measuredWhite = fromYxy(120, 0.3127, 0.3290);
  QStringList shown;
  // The handler writes to a local list, so it is removed right after the install and before that
  // list goes out of scope.
  LutsErrorView::setRunner([&](LutsErrorView& box) { shown << box.form().lblMsg->text(); });
  model.setProfilePath(QStringLiteral("/nonexistent/folder/missing.icc"));
  model.installCreatedProfile(true, 0);
  LutsErrorView::setRunner({});
  ASSERT_EQ(shown.size(), 1);
  EXPECT_FALSE(shown[0].isEmpty());
  EXPECT_FALSE(options.profileInstalled);
  EXPECT_TRUE(options.savedProfilePath.isEmpty());
  // The measured white was set, yet the results stay empty: a failed install stops before they are
  // computed.
  EXPECT_EQ(model.achievedLuminanceText(), "n/a");
  DeviceProfileRecordWriter store;
  store.beginGroup("Devices");
  store.beginGroup("Displays");
  EXPECT_FALSE(store.beginGroup("Uninstalled Display"));
}

TEST_F(IccProfileModelTest, AHardwareCalibratedMonitorGetsItsSettingsBackBeforeTheCurvesAndKeepsThem) {
  options.hardwareCalibrated = true;
  options.measuredWhite = fromYxy(120, 0.3127, 0.3290);
  struct Case {
    const char* name;
    bool restores, curves, saves;
    QStringList steps, boxes;
    bool recorded;
  };
  // Only refused curves keep the profile from being recorded. A failed restore shows its message
  // and skips both the curves and the save, but the record is still written; a failed save comes
  // after the curves and also leaves the record in place.
  const Case cases[] = {
      {"every step succeeds", true, true, true, {"restore after", "curves", "save after"}, {}, true},
      {"the settings cannot be restored", false, true, true, {"restore after"},
       {"Failed to restore the calibration settings."}, true},
      {"the curves are refused", true, false, true, {"restore after", "curves"}, {"The monitor took no curves."},
       false},
      {"the settings cannot be saved", true, true, false, {"restore after", "curves", "save after"},
       {"Failed to restore the saved settings."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<HardwareMonitor>();
    // Ownership moves to setInstance below, so this plain pointer is kept for reading the steps.
    // It is used only until the next case installs another monitor.
    HardwareMonitor* monitor = owned.get();
    monitor->restores = c.restores;
    monitor->curves = c.curves;
    monitor->saves = c.saves;
    EizoUtil::setInstance(std::move(owned));
    // Each case gets its own display name; with a shared one, the record from the first case would
    // make the refused one look recorded.
    options.displayName = QStringLiteral("Hardware %1").arg(c.name);
    // The fixture's list collects over the whole test, so the message of the previous case has to
    // be cleared.
    boxes.clear();
    model.installCreatedProfile(true, 0);
    EXPECT_EQ(monitor->steps, c.steps);
    EXPECT_EQ(boxes, c.boxes);
    DeviceProfileRecordWriter store;
    store.beginGroup("Devices");
    store.beginGroup("Displays");
    EXPECT_EQ(store.beginGroup(options.displayName), c.recorded);
  }
  // Removes the fake monitor, which would otherwise stay the shared instance for later tests.
  EizoUtil::setInstance(nullptr);
}

TEST(DisplayIccProfileRegistration, TheFactoryMakesTheModel) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo store;
  DisplayModelFactory factory(&options, &store, nullptr, nullptr);
  // The caller owns what the factory returns. The cast checks the concrete type, and it also fails
  // if the factory returned null.
  std::unique_ptr<QObject> made(factory.createIccProfileModel());
  EXPECT_NE(qobject_cast<DisplayIccProfileModel*>(made.get()), nullptr);
}
