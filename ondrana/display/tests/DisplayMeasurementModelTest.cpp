// The display measurement page's model: the dispilot and pre-calibration
// choices, and a run framed on the "DDC Panel" (curves linear while it runs,
// the profile of before and its curves back afterwards, the measurements
// published only on success), the ambient warning and the measurement files.

#include "displayprofile/tests/BundledEngine.h"
#include "ExportedFunctions.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "core/FolderUtils.h"
#include "core/ProfilesDirectory.h"
#include "display/RestoreLuts.h"
#include "display/QuitDisplayHandler.h"
#include "display/CalibrationLoginItem.h"
#include "app/MainFramePageMakers.h"
#include "LoginItem.h"
#include "Screens.h"
#include "core/MeasuredColorValue.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

using Inputs = DisplayMeasurementModel::ChoiceInputs;
using Choices = DisplayMeasurementModel::Choices;

struct ChoiceCase {
  const char* name;
  Inputs in;
  Choices out;
};

TEST(DisplayMeasurementChoices, DispilotAndPreCalibrationFollowTheTargetsTheDisplayAndTheEdition) {
  // maker, native-targets switch, stored DDC, stored pre-cal, native
  // primaries+luminance, native calibration, Apple at native luminance,
  // blocked -> perform DDC, DDC locked, perform pre-cal, pre-cal locked.
  const ChoiceCase cases[] = {
      {"stored choices kept", {false, false, true, true, false, false, false, false}, {true, false, true, false}},
      {"nothing chosen", {false, false, false, false, false, false, false, false}, {false, false, false, false}},
      {"native white and luminance", {false, false, true, true, false, true, false, false}, {true, true, false, true}},
      {"native, DDC off stays off", {false, false, false, true, false, true, false, false}, {false, true, false, true}},
      {"blocked display", {false, false, true, true, false, false, false, true}, {false, true, true, false}},
      {"native and blocked", {false, false, true, false, false, true, false, true}, {false, true, false, true}},
      {"Apple at native luminance", {false, false, true, true, false, false, true, false}, {true, true, false, true}},
      {"maker edition forces DDC", {true, false, false, true, false, false, false, false}, {true, true, false, true}},
      {"maker edition, native gamut keeps stored", {true, false, false, true, true, false, false, false},
       {false, true, false, true}},
      {"maker edition calibrating at native targets", {true, true, false, false, true, false, false, false},
       {true, true, false, true}},
      {"maker edition, blocked", {true, false, false, false, false, false, false, true}, {false, true, false, true}},
  };
  for (const ChoiceCase& c : cases) {
    const Choices got = DisplayMeasurementModel::deriveChoices(c.in);
    EXPECT_EQ(got.performDDC, c.out.performDDC) << c.name;
    EXPECT_EQ(got.ddcLocked, c.out.ddcLocked) << c.name;
    EXPECT_EQ(got.performPreCal, c.out.performPreCal) << c.name;
    EXPECT_EQ(got.preCalLocked, c.out.preCalLocked) << c.name;
  }
}

// Records what the model asks of the full-screen host.
class RecordingHost : public DisplayMeasurementHost {
 public:
  void showOnScreen(int screenIndex, bool useDispilot, bool runPreCalibration) override {
    shown.push_back({screenIndex, useDispilot, runPreCalibration});
  }
  struct Show {
    int screen;
    bool dispilot;
    bool preCal;
  };
  std::vector<Show> shown;
};

KvCT::Patch measuredPatch(double r, double g, double b) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{r, g, b}));
  auto* reading = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  reading->addColorValue(new KvCT::XYZColorValue(screenReading(r, g, b)));
  patch.addMeasuredColor(reading);
  return patch;
}

QList<KvCT::Patch> measuredPatches() {
  return {measuredPatch(255, 255, 255), measuredPatch(0, 0, 0), measuredPatch(255, 0, 0), measuredPatch(0, 0, 255)};
}

// A run on the "DDC Panel" behind screen 0, which wears a profile of this
// program's own with curves other than linear.
class DisplayMeasurementRun : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmAttach), 0, "DDC Panel"), 0);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    setTestPatchRunCancelled(false);
    ownProfile = folder.filePath(QStringLiteral("before.icc"));
    ASSERT_TRUE(saveScreenProfile(ownProfile));
    ASSERT_TRUE(DisplayProfileUtil::extractLutData(ownProfile, ownCurves));
    ASSERT_NE(ownCurves, linearRamps());
    QString error;
    ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(ownProfile, 0, error)) << error.toStdString();
    ASSERT_EQ(virtualMonitorRamps(0), ownCurves);
    options.displayIndex = 0;
    model = std::make_unique<DisplayMeasurementModel>(&options, &record);
    model->setHost(&host);
  }
  void TearDown() override {
    model.reset();
    setTestPatchRunCancelled(false);
  }

  // What the measuring pages leave: both passes measured.
  void measureBothPasses() {
    record.setPatches(0, measuredPatches());
    record.setPatches(1, measuredPatches());
    setTestPatchRunCancelled(false);
  }

  QTemporaryDir folder;
  QString ownProfile;
  std::vector<uint16_t> ownCurves;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  RecordingHost host;
  std::unique_ptr<DisplayMeasurementModel> model;
};

}  // namespace

TEST_F(DisplayMeasurementRun, CurvesAreLinearDuringTheRunAndTheProfileOfBeforeIsBackAfterASuccess) {
  record.setPatches(0, measuredPatches());
  options.veilguard = options.lumisense = true;
  options.pageFlagA = true;
  options.pageFlagB = true;
  ASSERT_TRUE(model->startRun(true));
  EXPECT_TRUE(model->isRunning());
  EXPECT_TRUE(Utilities::instance()->isSystemActivityTimerRunning());
  // The profile of before is kept apart from the display's own profile
  // file, which the linear profile now fills.
  std::vector<uint16_t> kept;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(options.currentProfilePath, kept));
  EXPECT_EQ(kept, ownCurves);
  EXPECT_NE(options.currentProfilePath, ProfilesDirectory::instance()->defaultDisplayProfile(0));
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  EXPECT_FALSE(record.hasMeasurements(0));
  EXPECT_TRUE(options.veilguard && options.lumisense);
  EXPECT_TRUE(displayLogHas(QStringLiteral("DisplayMeasurementModel::onStartMeasure ===========")));
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].screen, 0);
  EXPECT_TRUE(host.shown[0].dispilot);
  EXPECT_TRUE(host.shown[0].preCal);
  // A second start while the run is on is refused.
  EXPECT_FALSE(model->startRun(true));
  EXPECT_EQ(host.shown.size(), 1u);

  measureBothPasses();
  QSignalSpy published(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
  model->onRunFinished(true);
  EXPECT_FALSE(model->isRunning());
  EXPECT_FALSE(Utilities::instance()->isSystemActivityTimerRunning());
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
  ASSERT_EQ(published.size(), 1);
  EXPECT_EQ(published.first().at(0).toString(), QStringLiteral("Default Measurement"));
  EXPECT_TRUE(model->measurementsDone());
  EXPECT_EQ(model->allPatches().size(), 8);
  EXPECT_TRUE(displayLogHas(
      QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(1): sgDisplayMeasurementsUpdated =================")));
  EXPECT_TRUE(displayLogHas(QStringLiteral("Save Settings for a non-eizo pass through for monitor index: 0")));
  // A second end is no run's end.
  model->onRunFinished(true);
  EXPECT_EQ(published.size(), 1);
}

// Dispilot, or the user, changes the display's white after the instruction
// page read it: the readings are drawn against the white measured with them,
// so that the white patch is drawn white.
TEST_F(DisplayMeasurementRun, TheReadingsAreDrawnAgainstTheWhiteTheyWereTakenWith) {
  const int screen = KvCT::ColorValue::currentDisplay();
  const KvCT::XYZColorValue measuredWhite(screenReading(255, 255, 255));
  KvCT::XYZColorValue::setWhitePoint(
      KvCT::XYZColorValue(measuredWhite.X() * 1.5, measuredWhite.Y() * 1.5, measuredWhite.Z() * 1.5), screen);
  ASSERT_TRUE(model->startRun(true));
  measureBothPasses();
  model->onRunFinished(true);
  const KvCT::XYZColorValue white = KvCT::XYZColorValue::whitePoint(screen);
  EXPECT_DOUBLE_EQ(white.Y(), measuredWhite.Y());
  KvCT::XYZColorValue drawn(measuredWhite);
  const QColor shown = drawn.displayRGB(screen);
  EXPECT_GE(std::min({shown.red(), shown.green(), shown.blue()}), 253) << shown.name().toStdString();
}

TEST_F(DisplayMeasurementRun, EveryFailedEndPutsTheDisplayBackAndDiscardsTheMeasurements) {
  struct EndCase {
    const char* name;
    bool measured;  // the test-patch page measured both passes
    std::function<void(DisplayMeasurementModel&)> end;
  };
  const EndCase cases[] = {
      {"test patches failed", true, [](DisplayMeasurementModel& m) { m.onRunFinished(false); }},
      {"ended before the test patches", false, [](DisplayMeasurementModel& m) { m.onRunFinished(true); }},
      {"dispilot failed", true, [](DisplayMeasurementModel& m) { m.onRunFinished(4, 7); }},
      {"no dispilot controller", true, [](DisplayMeasurementModel& m) { m.onRunFinished(3, 0); }},
  };
  for (const EndCase& c : cases) {
    ASSERT_TRUE(model->startRun(false)) << c.name;
    ASSERT_EQ(virtualMonitorRamps(0), linearRamps()) << c.name;
    if (c.measured)
      measureBothPasses();
    else {
      record.setPatches(0, measuredPatches());
      record.setPatches(1, measuredPatches());
    }
    QSignalSpy published(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
    c.end(*model);
    EXPECT_FALSE(model->isRunning()) << c.name;
    EXPECT_EQ(virtualMonitorRamps(0), ownCurves) << c.name;
    EXPECT_TRUE(published.isEmpty()) << c.name;
    EXPECT_FALSE(model->measurementsDone()) << c.name;
    for (int type = 0; type <= 3; ++type)
      EXPECT_FALSE(record.hasMeasurements(type)) << c.name << " type " << type;
  }
  EXPECT_TRUE(displayLogHas(
      QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(0): clearMeasurements =================")));
  // The dispilot's success ends a run as the test patches' does.
  ASSERT_TRUE(model->startRun(false));
  measureBothPasses();
  QSignalSpy published(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
  model->onRunFinished(1, 0);
  EXPECT_EQ(published.size(), 1);
  EXPECT_TRUE(model->measurementsDone());
}

// A new run over a finished one: stopped before its patches, it brings back
// the run a file keeps, readings and all, still kept; a run the user let go
// before the start stays gone.
TEST_F(DisplayMeasurementRun, AStoppedRunBringsBackTheRunAFileKeepsButNotOneLetGo) {
  ASSERT_TRUE(model->startRun(false));
  measureBothPasses();
  model->onRunFinished(true);
  ASSERT_TRUE(model->measurementsDone());
  record.keepReadingsAsTheyStand();
  const QList<KvCT::Patch> kept = model->allPatches();
  ASSERT_FALSE(record.holdsUnkeptRun());

  ASSERT_TRUE(model->startRun(false));
  EXPECT_FALSE(model->measurementsDone());
  setTestPatchRunCancelled(true);
  model->onRunFinished(true);
  ASSERT_TRUE(model->measurementsDone());
  const QList<KvCT::Patch> back = model->allPatches();
  const auto xyzOf = [](const KvCT::Patch& patch) {
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    return patch.measuredColor(eIlluminationEmissive, reading) && reading->colorValue(KvCT::KvCS_XYZ, xyz)
               ? xyz->coordinates()
               : std::vector<double>();
  };
  ASSERT_EQ(back.size(), kept.size());
  for (int i = 0; i < back.size(); ++i) {
    EXPECT_FALSE(xyzOf(back[i]).empty()) << i;
    EXPECT_EQ(xyzOf(back[i]), xyzOf(kept[i])) << i;
  }
  EXPECT_FALSE(record.holdsUnkeptRun());

  // The same run, no longer kept (a reading of it replaced), let go first.
  record.patches(0)[0].addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(1, 2, 3));
  ASSERT_TRUE(record.holdsUnkeptRun());
  model->letTheRunGo();
  ASSERT_TRUE(model->startRun(false));
  model->onRunFinished(false);
  EXPECT_FALSE(model->measurementsDone());
  EXPECT_FALSE(record.holdsUnkeptRun());
}

TEST_F(DisplayMeasurementRun, AMissingProfileOfBeforeIsLoggedAndTheCurvesStayLinear) {
  ASSERT_TRUE(model->startRun(true));
  options.currentProfilePath = folder.filePath(QStringLiteral("gone.icc"));
  // Nor is the record of it beside the screens' profiles left.
  CalibrationLoginItem::forgetProfileBeforeRun(ProfilesDirectory::instance()->defaultDisplayProfile(0));
  measureBothPasses();
  QSignalSpy published(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
  model->onRunFinished(true);
  EXPECT_TRUE(displayLogHas(QStringLiteral("Before profile: %1 does not exist").arg(options.currentProfilePath)));
  EXPECT_TRUE(displayLogHas(QStringLiteral("Setting linear luts...")));
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  // Not by the linear profile the run measured through: it is no profile
  // to leave on the screen.
  EXPECT_FALSE(DisplayProfileUtil::wearsLinearProfile(0));
  EXPECT_TRUE(vdt::desktop::installedScreenProfiles().isEmpty());
  // The measurements of a good run are published all the same.
  EXPECT_EQ(published.size(), 1);
  EXPECT_TRUE(model->measurementsDone());
}

// The run's copy of the profile of before goes while the run measures (a
// cleaner of the temporary folder): the run's end, and a quit during the
// run, put the profile back from its record beside the screens' profiles,
// file and curves, and the record goes.
TEST_F(DisplayMeasurementRun, TheProfileOfBeforeComesBackFromItsRecordWhenTheRunsCopyIsGone) {
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  const auto contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray worn = contents(screenProfile);
  ASSERT_FALSE(worn.isEmpty());
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "a quit during the run" : "the run's end");
    QString error;
    ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(ownProfile, 0, error)) << error.toStdString();
    ASSERT_TRUE(model->startRun(true));
    ASSERT_TRUE(DisplayProfileUtil::wearsLinearProfile(0));
    ASSERT_TRUE(QFile::remove(options.currentProfilePath));
    if (quit) {
      DisplayProfileOptionsInfo* shared = DisplayProfileOptionsInfo::instance();
      shared->displayIndex = 0;
      shared->savedProfilePath.clear();
      shared->currentProfilePath = options.currentProfilePath;
      std::unique_ptr<QuitDisplayHandler> handler(framepages::makeQuitDisplayHandler(nullptr));
      handler->aboutToQuit();
    } else {
      measureBothPasses();
      model->onRunFinished(true);
    }
    EXPECT_FALSE(DisplayProfileUtil::wearsLinearProfile(0));
    EXPECT_EQ(contents(screenProfile), worn);
    EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
    EXPECT_EQ(vdt::desktop::installedScreenProfiles(), QStringList{screenProfile});
    EXPECT_FALSE(QFileInfo::exists(CalibrationLoginItem::profileBeforeRunPath(screenProfile)));
  }
}

// A first run: no profile was ever assigned to the display. The run ends on
// the linear curves the display had, with no error in the log.
TEST_F(DisplayMeasurementRun, AFirstRunOnADisplayWithoutAProfileEndsLinearWithoutAnError) {
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_FALSE(screenProfile.isEmpty());
  ASSERT_TRUE(QFile::remove(screenProfile));
  ASSERT_TRUE(ProfilesDirectory::instance()->defaultDisplayProfile(0).isEmpty());
  const int before = displayLogLines().size();
  ASSERT_TRUE(model->startRun(true));
  EXPECT_TRUE(options.currentProfilePath.isEmpty());
  measureBothPasses();
  QSignalSpy published(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
  model->onRunFinished(true);
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  // (The test's program has no calibration loader beside it, whose line
  // the login entry writes; the run's own lines are these.)
  const QStringList errors = displayLogLines().mid(before).filter(QStringLiteral("  ERROR  "));
  EXPECT_TRUE(errors.filter(QStringLiteral("Before profile")).isEmpty()) << errors.join('\n').toStdString();
  EXPECT_TRUE(errors.filter(QStringLiteral("Empty profile name")).isEmpty()) << errors.join('\n').toStdString();
  EXPECT_TRUE(displayLogHas(QStringLiteral("The display had no profile before the run: its curves go back to linear.")));
  EXPECT_EQ(published.size(), 1);
  EXPECT_TRUE(model->measurementsDone());
  // It has no profile again: the linear one the run measured through is
  // neither its profile nor among the profiles the login loads.
  EXPECT_TRUE(ProfilesDirectory::instance()->defaultDisplayProfile(0).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(screenProfile));
  EXPECT_FALSE(DisplayProfileUtil::wearsLinearProfile(0));
}

TEST_F(DisplayMeasurementRun, ProjectorsAndRunsWithoutCalibrationShowTheHostWithoutChoices) {
  options.pageFlagA = options.pageFlagB = true;
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  ASSERT_TRUE(model->startRun(true));
  model->onRunFinished(false);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_FALSE(host.shown[0].dispilot);
  EXPECT_FALSE(host.shown[0].preCal);
  // Without a host nothing starts: the display keeps its curves.
  model->setHost(nullptr);
  EXPECT_FALSE(model->startRun(true));
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
}

TEST_F(DisplayMeasurementRun, AnInstrumentWithoutAmbientReadingsSwitchesBothAmbientOptionsOff) {
  struct WarningCase {
    bool veilguard, lumisense;
    const char* names;
  };
  const WarningCase cases[] = {
      {true, true, "Veilguard\nLumisense\n"}, {true, false, "Veilguard\n"}, {false, true, "Lumisense\n"}};
  for (const WarningCase& c : cases) {
    options.veilguard = c.veilguard;
    options.lumisense = c.lumisense;
    QString text;
    ASSERT_TRUE(model->ambientWarning(text));
    EXPECT_EQ(text, QStringLiteral("The device in use does not support ambient measurements. As a result, the "
                                   "following option(s) will be disabled: \n") +
                        QString::fromLatin1(c.names));
  }
  model->onStartMeasure(false);
  EXPECT_FALSE(options.veilguard || options.lumisense);
  QString untouched = QStringLiteral("as it was");
  EXPECT_FALSE(model->ambientWarning(untouched));
  EXPECT_EQ(untouched, QStringLiteral("as it was"));
  EXPECT_TRUE(model->allPatches().isEmpty());
  model->onMeasurementsDone(false);
}

TEST_F(DisplayMeasurementRun, TheShownPageStoresTheChoicesAndABlockedDisplayLocksDispilotOff) {
  const QString blockList = FolderUtils::instance()->productDataFolder() + QDir::separator() +
                            QStringLiteral("DDC-BlockedDisplays.txt");
  ASSERT_TRUE(FolderUtils::instance()->ensureFolder(FolderUtils::instance()->productDataFolder()));
  QFile file(blockList);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  file.write("Office Panel\nDDC Panel\n");
  file.close();

  QSignalSpy ddc(model.get(), &DisplayMeasurementModel::sgDDC);
  QSignalSpy preCal(model.get(), &DisplayMeasurementModel::sgPreCal);
  options.pageFlagA = options.pageFlagB = true;
  options.displayName = QStringLiteral("ddc panel");  // the list is case-sensitive
  model->onPageShown();
  ASSERT_EQ(ddc.size(), 1);
  EXPECT_EQ(ddc.last(), (QList<QVariant>{true, false}));
  EXPECT_EQ(preCal.last(), (QList<QVariant>{true, false}));

  options.displayName = QStringLiteral("DDC Panel");
  EXPECT_TRUE(model->isDisplayDDCBlocked());
  model->onPageShown();
  EXPECT_EQ(ddc.last(), (QList<QVariant>{false, true}));
  EXPECT_FALSE(options.pageFlagA);

  // Native white and luminance lock both; pre-calibration goes off.
  options.displayName = QStringLiteral("Other");
  model->setPerformDDC(true);
  options.whitePointKind = DisplayProfileOptionsInfo::Native;
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  model->onPageShown();
  EXPECT_EQ(ddc.last(), (QList<QVariant>{true, true}));
  EXPECT_EQ(preCal.last(), (QList<QVariant>{false, true}));
  EXPECT_FALSE(model->updatePerformPreCal());
  EXPECT_TRUE(model->updatePerformDDC());
  QFile::remove(blockList);
}

TEST_F(DisplayMeasurementRun, LoadsNameTheMeasurementsAfterTheFileAndFailuresChangeNothing) {
  QSignalSpy animated(model.get(), &DisplayMeasurementModel::sgAnimateUpdate);
  QSignalSpy title(model.get(), &DisplayMeasurementModel::sgUpdateIndependentTitleString);
  QSignalSpy updated(model.get(), &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
  options.name = QStringLiteral("Earlier");

  // A run's measurements written as a display measurement file.
  measureBothPasses();
  const QString saved = folder.filePath(QStringLiteral("Office.Panel.dmxf"));
  ASSERT_TRUE(model->saveMeasurements(saved));

  // A missing, a damaged and a foreign file are refused and change nothing.
  QFile broken(folder.filePath(QStringLiteral("Broken.dmxf")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
  broken.close();
  animated.clear();
  for (const QString& name : {QStringLiteral("missing.dmxf"), QStringLiteral("Broken.dmxf")}) {
    EXPECT_FALSE(model->loadMeasurements(folder.filePath(name))) << name.toStdString();
    EXPECT_EQ(options.name, QStringLiteral("Earlier"));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(updated.isEmpty());
  }
  ASSERT_EQ(animated.size(), 8);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(toNumber(animated.at(i).at(0).value<Step>()), (QList<int>{16, 17, 18, 19}).at(i));
  // A profile that is not there is not even opened; one without display
  // data is refused.
  EXPECT_FALSE(model->loadFromProfile(folder.filePath("missing.icc")));
  EXPECT_FALSE(model->loadFromProfile(ownProfile));
  EXPECT_EQ(options.name, QStringLiteral("Earlier"));

  // The saved file reopens into an emptied record, named after the file.
  record.setPatches(0, {});
  record.setPatches(1, {});
  QSignalSpy view(model.get(), &DisplayMeasurementModel::sgUpdateView);
  EXPECT_TRUE(model->loadMeasurements(saved));
  EXPECT_EQ(options.name, QStringLiteral("Office.Panel"));
  EXPECT_EQ(title.last().at(0).toString(), QStringLiteral("Office.Panel"));
  EXPECT_EQ(updated.last().at(0).toString(), QStringLiteral("Office.Panel"));
  EXPECT_EQ(view.size(), 1);
  EXPECT_EQ(record.patches(0).size(), measuredPatches().size());
  // The options' profile object is rebuilt from the loaded measurements.
  EXPECT_NE(options.displayProfileObject.get(), 0);
  options.releaseDisplayProfileObject();
}

TEST_F(DisplayMeasurementRun, PrimaryMeasurementsAreTheCurrentListsTargetsAndXYZReadings) {
  std::vector<_KvColor*> targets, measurements;
  record.setPatchList(measuredPatches());
  ASSERT_TRUE(model->primaryMeasurements(targets, measurements));
  EXPECT_EQ(targets.size(), 4u);
  EXPECT_EQ(measurements.size(), 4u);
  // Patches without readings give no measurements.
  KvCT::Patch bare;
  bare.addTargetColor(new KvCT::RgbColorValue(std::vector<double>{10, 20, 30}));
  record.setPatchList({bare});
  std::vector<_KvColor*> t2, m2;
  EXPECT_FALSE(model->primaryMeasurements(t2, m2));
  EXPECT_EQ(t2.size(), 1u);
  EXPECT_TRUE(m2.empty());
}

TEST(DisplayMeasurementRegistration, TheProgramsFactoryMakesTheModelOverItsRecords) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayModelFactory factory(&options, &record, nullptr, nullptr);
  std::unique_ptr<QObject> made(factory.createMeasurementModel());
  auto* model = qobject_cast<DisplayMeasurementModel*>(made.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->options(), &options);
  EXPECT_EQ(model->measurementInfo(), &record);
  EXPECT_EQ(model->parent(), nullptr);
  // A fresh one each time: the frame keeps the one it asked for.
  std::unique_ptr<QObject> second(factory.createMeasurementModel());
  EXPECT_NE(second.get(), made.get());
}

TEST_F(DisplayMeasurementRun, RestoringWithoutAProfileIsAnErrorAndAnOwnProfileBringsItsCurves) {
  QString error;
  EXPECT_FALSE(restoreLutsAndActivateProfile(QString(), 0, true, error));
  EXPECT_FALSE(error.isEmpty());
  ASSERT_TRUE(DisplayProfileUtil::installLinearProfile(0));
  ASSERT_EQ(virtualMonitorRamps(0), linearRamps());
  EXPECT_TRUE(restoreLutsAndActivateProfile(ownProfile, 0, true, error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
}

// Quitting in the middle of a first run, with the quit handler the program
// makes: the display has no profile again, rather than the linear one the
// run measures through, and the login loads none. A display with a profile
// of the user's own and no run to undo keeps it.
TEST_F(DisplayMeasurementRun, QuittingAFirstRunLeavesTheDisplayWithoutAProfile) {
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_TRUE(QFile::remove(screenProfile));
  DisplayProfileOptionsInfo* shared = DisplayProfileOptionsInfo::instance();
  shared->displayIndex = 0;
  shared->savedProfilePath.clear();
  shared->currentProfilePath.clear();
  std::unique_ptr<QuitDisplayHandler> handler(framepages::makeQuitDisplayHandler(nullptr));
  ASSERT_TRUE(model->startRun(true));
  ASSERT_TRUE(DisplayProfileUtil::wearsLinearProfile(0));
  handler->aboutToQuit();
  EXPECT_FALSE(QFileInfo::exists(screenProfile));
  EXPECT_TRUE(vdt::desktop::installedScreenProfiles().isEmpty());
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName)));

  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(ownProfile, 0, error)) << error.toStdString();
  handler->aboutToQuit();
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
  EXPECT_TRUE(QFileInfo::exists(screenProfile));
}

// The temporary folder cannot take the copy of the profile in use (TMPDIR
// missing): the run does not start and says why, since the stand-in would
// overwrite the only copy there is. The screen keeps the user's profile
// through the quit and the next start, which find no run to undo.
TEST_F(DisplayMeasurementRun, WithoutATemporaryFolderForTheProfileOfBeforeTheRunIsRefused) {
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_FALSE(screenProfile.isEmpty());
  const QByteArray worn = [&] {
    QFile file(screenProfile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_FALSE(worn.isEmpty());
  const QByteArray tmpdir = qgetenv("TMPDIR");
  const bool hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
  // A folder that does not exist, and a "folder" that is a file, where not
  // even the superuser makes a folder.
  for (const QString& unusable : {folder.filePath(QStringLiteral("missing")), ownProfile}) {
    qputenv("TMPDIR", unusable.toLocal8Bit());
    const bool started = model->startRun(true);
    if (hadTmpdir)
      qputenv("TMPDIR", tmpdir);
    else
      qunsetenv("TMPDIR");
    EXPECT_FALSE(started) << unusable.toStdString();
    EXPECT_FALSE(model->isRunning());
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(model->runRefusal().contains(QStringLiteral("could not be copied into the temporary folder")))
        << model->runRefusal().toStdString();
    // It names the folder it tried.
    EXPECT_TRUE(model->runRefusal().contains(QStringLiteral("temporary folder %1, and").arg(QDir::toNativeSeparators(unusable))))
        << model->runRefusal().toStdString();
    EXPECT_FALSE(DisplayProfileUtil::wearsLinearProfile(0));
    EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
    EXPECT_FALSE(QFileInfo::exists(CalibrationLoginItem::profileBeforeRunPath(screenProfile)));
    if (started)
      model->onRunFinished(false);
  }

  // The program quits, and starts again.
  DisplayProfileOptionsInfo* shared = DisplayProfileOptionsInfo::instance();
  shared->displayIndex = 0;
  shared->savedProfilePath.clear();
  shared->currentProfilePath = options.currentProfilePath;
  std::unique_ptr<QuitDisplayHandler> handler(framepages::makeQuitDisplayHandler(nullptr));
  handler->aboutToQuit();
  model.reset();
  // (The test's program has no calibration loader beside it, for the login
  // entry: that is the one failure the start may report.)
  EXPECT_TRUE(DisplayProfileUtil::putBackAfterRunsThatDied().filter(QStringLiteral("was not put back")).isEmpty());
  QFile file(screenProfile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), worn);
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);

  // With the folder back, the run starts and keeps its copy apart.
  model = std::make_unique<DisplayMeasurementModel>(&options, &record);
  model->setHost(&host);
  ASSERT_TRUE(model->startRun(true));
  EXPECT_TRUE(model->runRefusal().isEmpty());
  EXPECT_NE(options.currentProfilePath, screenProfile);
  model->onRunFinished(false);
  EXPECT_EQ(virtualMonitorRamps(0), ownCurves);
}

// A first run keeps the login entry while it runs, over no profile of the
// user's: killed outright, with the gamma-1.0 stand-in on the screen, the
// next login's loader takes the stand-in off, and the entry goes with it.
TEST_F(DisplayMeasurementRun, AFirstRunThatDiesIsPutRightByTheNextLoginsLoader) {
  const QString previousProgram = Utilities::executablePath();
  const QString bundleProgram = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/Verdanto Display");
  Utilities::setExecutablePath(bundleProgram);
  const QString screenProfile = ProfilesDirectory::instance()->defaultDisplayProfile(0);
  ASSERT_TRUE(QFile::remove(screenProfile));
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::removeProfile(0, error)) << error.toStdString();
  ASSERT_FALSE(vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName)));
  ASSERT_TRUE(model->startRun(true));
  ASSERT_TRUE(DisplayProfileUtil::wearsLinearProfile(0));
  EXPECT_TRUE(vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName)));

  // The process dies here; the next login starts the loader, which does
  // this.
  EXPECT_TRUE(CalibrationLoginItem::putBackProfilesBeforeRuns().isEmpty());
  EXPECT_EQ(CalibrationLoginItem::update(bundleProgram), QString());
  EXPECT_FALSE(QFileInfo::exists(screenProfile));
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName)));
  Utilities::setExecutablePath(previousProgram);
}
