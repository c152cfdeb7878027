// Profiles built end to end through the profile-building thread with the
// stand-in engine: charts measured on the simulated press go in, ICC files
// carrying their CxF3 data come out, and the progress control is read and
// stopped from this (the user-interface) thread meanwhile.
#include "build/ProfileBuilds.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "build/BuildRegistration.h"
#include "core/CoreHooks.h"
#include "core/FolderUtils.h"
#include "build/PrinterProfileBuild.h"
#include "build/CreateProfileThread.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "instruments/DeviceSDKWrapper.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "engine/tests/PressChartSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "charts/ChartsRegistration.h"
#include "measurement/MeasurementRegistration.h"
#include "settings/SettingsRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Five levels of each ink: 625 patches, enough for the engine's fit.
const std::vector<double> kPressLevels = {0, 25, 50, 75, 100};

class ThreadBuilds : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    presschart::loadPress();
    enginetest::installTechnologyTable();
    wrapper = VantorSDKWrapper::instance();
    folder = vdt::test::makeTempFolder(QStringLiteral("builds"));
    settings.setDefaults(true);
    settings.setDeviceColorSpace(1);
    // The documents read the chart and brightener data of the program-wide
    // models.
    measurementModel = std::make_unique<MeasurementModel>(nullptr, &chart);
    rezModel = std::make_unique<REZParametersModel>(nullptr, nullptr, &chart, &rez);
    gMeasurementModel = measurementModel.get();
    gREZParametersModel = rezModel.get();
    // The REZ documents reach the program's REZ data through the hook the
    // program's start registration fills.
    registerPrinterProfileServices();
    // The wrapper's and the documents' builds of the given records read
    // the running workflow and the measurement model's chart through the
    // program's hooks.
    registerChartServices();
    registerMeasurementPages();
    // The documents' own printer builds are the builds'.
    registerBuildServices();
    // The wrapper's profile check warns through the settings' box.
    registerSettingsServices();
  }
  void TearDown() override {
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    CoreHooks::measurementDocument = nullptr;
    gMeasurementModel = nullptr;
    gREZParametersModel = nullptr;
    REZHooks::programREZParameters = nullptr;
    if (hasWorkflow())
      delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The workflow of the kind as the current one, with its measured chart.
  void begin(WorkflowKind kind) {
    if (WorkFlow::currentKind() != kind || !hasWorkflow())
      WorkFlow::createInstance(kind);
    WorkflowModel::setWorkflowType(kind, 1);
    presschart::fillPressChart(chart, kPressLevels, kind);
  }
  static bool hasWorkflow() {
    try {
      return WorkFlow::getInstance() != nullptr;
    } catch (const Exception&) {
      return false;
    }
  }

  QString outPath(const QString& name) const { return folder + QDir::separator() + name; }

  // Runs the thread to its signal, reading the build's progress every 50 ms
  // on this thread meanwhile; `onReading` may act on a reading.
  std::pair<bool, int> runPolling(CreateProfileThread& thread, const std::function<void()>& start,
                                  const std::function<void(int)>& onReading = {}, bool optimisation = false) {
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      const int value = optimisation ? wrapper->optimizationProgress() : wrapper->profileBuildProgress();
      readings << value;
      if (onReading)
        onReading(value);
    });
    poll.start(50);
    const int logged = enginetest::mainLog().size();
    start();
    EXPECT_TRUE(spy.wait(600000));
    poll.stop();
    EXPECT_TRUE(thread.wait(10000));
    buildLog = enginetest::mainLog().mid(logged).join(QLatin1Char('\n'));
    if (spy.count() != 1)
      return {false, -1};
    return {spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
  }

  QMap<QString, QString> metaData(const QString& path) const {
    QMap<QString, QString> pairs;
    wrapper->profileMetaData(path, pairs);
    return pairs;
  }

  // The patch count of the CxF3 data the profile carries, -1 without any.
  int embeddedPatchCount(const QString& path) const {
    int version = -1;
    std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
    if (!document || version != 3)
      return -1;
    TestChartInfo read;
    if (!document->loadTestChart(read, WorkflowModel::session().kind)) return -1;
    return read.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size();
  }

  VantorSDKWrapper* wrapper = nullptr;
  QString folder;
  TestChartInfo chart;
  REZInfo rez;
  ProfileSettingsInfo settings;
  LightingInfo lighting{int32_t(1)};
  std::unique_ptr<MeasurementModel> measurementModel;
  std::unique_ptr<REZParametersModel> rezModel;
  WorkflowModel workflowModel{nullptr, nullptr, nullptr};
  QList<int> readings;
  QString buildLog;  // what the last build logged
};

// A profile's bytes with the times of its making blanked: the header's
// date and identifier and the CxF3 data's creation dates.
QByteArray profileBytesWithoutDates(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  QByteArray bytes = file.readAll();
  if (bytes.size() >= 100) {
    bytes.replace(24, 12, QByteArray(12, '\0'));
    bytes.replace(84, 16, QByteArray(16, '\0'));
  }
  const QByteArray open("<cc:CreationDate>");
  for (int at = bytes.indexOf(open); at >= 0; at = bytes.indexOf(open, at + 1)) {
    const int from = at + open.size();
    const int to = bytes.indexOf('<', from);
    if (to < 0)
      break;
    bytes.replace(from, to - from, QByteArray(to - from, 'x'));
  }
  return bytes;
}

// Readings during a build lie in 0..100 and never fall; after it there is
// no control.
void expectRisingReadings(const QList<int>& readings) {
  int last = 0;
  int seen = 0;
  for (int value : readings) {
    if (value < 0)
      continue;
    ++seen;
    EXPECT_LE(value, 100);
    EXPECT_GE(value, last);
    last = value;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace

TEST_F(ThreadBuilds, PrinterProfileCarriesItsDataAndTheWhitePoint) {
  begin(WorkflowKind::PrinterProfilePro);
  settings.whitePointType = 1;
  settings.whitePoint.setCoordinates({94.0, 1.5, -4.0});
  const QString path = outPath(QStringLiteral("press.icc"));
  CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
  const auto [result, status] =
      runPolling(thread, [&] { thread.startPrinterCreation(chart, settings, lighting, path, WorkFlow::currentMeasurementCondition(), runningPrinterBuild()); });
  EXPECT_TRUE(result);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(QFileInfo::exists(path));
  expectRisingReadings(readings);
  EXPECT_EQ(wrapper->profileBuildProgress(), -1);
  EXPECT_EQ(metaData(path).value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
  EXPECT_TRUE(wrapper->isOptimizableProfile(path));
  EXPECT_EQ(embeddedPatchCount(path), int(kPressLevels.size() * kPressLevels.size() * kPressLevels.size() *
                                          kPressLevels.size()));
  KvCT::LabColorValue white;
  ASSERT_TRUE(wrapper->getProfileWhitePoint(path, white));
  EXPECT_NEAR(white.L(), 94.0, 0.05);
  EXPECT_NEAR(white.a(), 1.5, 0.05);
  EXPECT_NEAR(white.b(), -4.0, 0.05);

  // The workflows take the built profile for a CMYK chart and turn it away,
  // with its warning, for an RGB one.
  QStringList warnings;
  MessagePresenter::setPresenter([&warnings](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
    warnings << text;
  });
  wrapper->onEnableProfileErrorDialogs();
  EXPECT_TRUE(wrapper->checkProfileForWorkflow(path, 1, WorkflowKind::PrinterProfilePro));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
  wrapper->onEnableProfileErrorDialogs();
  EXPECT_FALSE(wrapper->checkProfileForWorkflow(path, 0, WorkflowKind::PrinterProfilePro));
  EXPECT_EQ(warnings, QStringList{QStringLiteral("Profile's color space is CMYK, but RGB was expected.")});
  MessagePresenter::setPresenter({});
}

// A printer build takes its records as they are at the start: the chart,
// its measurements, the settings and the light changed as soon as the start
// returns give the same profile, byte for byte, as a build left alone.
TEST_F(ThreadBuilds, APrinterBuildIsTheSameWhenItsRecordsChangeAfterTheStart) {
  begin(WorkflowKind::PrinterProfilePro);
  settings.whitePointType = 1;
  settings.whitePoint.setCoordinates({94.0, 1.5, -4.0});
  // One name in two folders: the profile carries its name.
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("alone")) && QDir(folder).mkpath(QStringLiteral("changed")));
  const QString alone = outPath(QStringLiteral("alone/press.icc"));
  const QString changed = outPath(QStringLiteral("changed/press.icc"));
  {
    CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
    const auto [result, status] =
        runPolling(thread, [&] { thread.startPrinterCreation(chart, settings, lighting, alone, WorkFlow::currentMeasurementCondition(), runningPrinterBuild()); });
    ASSERT_TRUE(result);
    ASSERT_EQ(status, 0);
  }
  const int patchCount = embeddedPatchCount(alone);
  ASSERT_GT(patchCount, 0);
  {
    CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
    const auto [result, status] = runPolling(thread, [&] {
      thread.startPrinterCreation(chart, settings, lighting, changed, WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
      // The chart is also the measurement model's.
      chart.clearPatches();
      settings.whitePoint.setCoordinates({50.0, 20.0, 20.0});
      settings.setSaturation(0);
      settings.setTotalInkLimit(200);
      lighting = LightingInfo(int32_t(2));
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(embeddedPatchCount(changed), patchCount);
  KvCT::LabColorValue white;
  ASSERT_TRUE(wrapper->getProfileWhitePoint(changed, white));
  EXPECT_NEAR(white.L(), 94.0, 0.05);
  EXPECT_EQ(profileBytesWithoutDates(alone), profileBytesWithoutDates(changed));
}

// The utilities name the instrument a profile's measurements were taken
// with from the CxF3 data the build embedded, and the workflow stays.
TEST_F(ThreadBuilds, TheUtilitiesReadTheInstrumentOfABuiltProfile) {
  begin(WorkflowKind::PrinterProfilePro);
  presschart::fillPressChart(chart, {0, 50, 100}, WorkflowKind::PrinterProfilePro);
  const MeasurementDevice device = eZaDav3Plus;
  chart.setMeasurementDevice(device);
  const QString instrument = DeviceSDKWrapper::chartInstrumentNames().value(device);
  ASSERT_FALSE(instrument.isEmpty());
  const QString path = outPath(QStringLiteral("measured-with.icc"));
  int err = -1;
  ASSERT_TRUE(ProfileBuilds::createPrinterProfile(path, settings, lighting, chart, chart.getCorePatches(), WorkflowModel::session(), err));
  ASSERT_EQ(err, 0);

  WorkFlow* current = WorkFlow::getInstance();
  QStringList boxes;
  MessagePresenter::setPresenter([&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
    boxes << text;
  });
  EXPECT_EQ(Utilities::anchorMeasurementDevice(path), instrument);
  MessagePresenter::setPresenter({});
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(WorkFlow::getInstance(), current);
}

TEST_F(ThreadBuilds, TheBasicWorkflowAndWhitePointTypeZeroKeepTheMeasuredWhite) {
  struct {
    WorkflowKind kind;
    int whitePointType;
  } const cases[] = {{WorkflowKind::PrinterProfileEasy, 1}, {WorkflowKind::PrinterProfilePro, 0}};
  for (const auto& c : cases) {
    begin(c.kind);
    settings.whitePointType = c.whitePointType;
    settings.whitePoint.setCoordinates({60.0, 20.0, 20.0});  // far from any paper
    const QString path = outPath(QStringLiteral("basic%1.icc").arg(toNumber(c.kind)));
    CreateProfileThread thread(c.kind);
    EXPECT_EQ(runPolling(thread, [&] { thread.startPrinterCreation(chart, settings, lighting, path, WorkFlow::currentMeasurementCondition(), runningPrinterBuild()); }),
              std::make_pair(true, 0))
        << toNumber(c.kind);
    KvCT::LabColorValue white;
    ASSERT_TRUE(wrapper->getProfileWhitePoint(path, white)) << toNumber(c.kind);
    EXPECT_GT(white.L(), 85) << toNumber(c.kind);
  }
}

TEST_F(ThreadBuilds, AStopEndsTheBuildWith53AndLeavesAnEarlierFileAlone) {
  begin(WorkflowKind::PrinterProfilePro);
  settings.whitePointType = 1;  // a stop must not write it into the file at the path
  settings.whitePoint.setCoordinates({94.0, 1.5, -4.0});
  const QString path = outPath(QStringLiteral("stopped.icc"));
  const QByteArray earlier = vdt::test::readFile(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData));
  vdt::test::writeFile(path, earlier);
  bool stopped = false;
  bool accepted = false;
  CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
  const auto [result, status] = runPolling(
      thread, [&] { thread.startPrinterCreation(chart, settings, lighting, path, WorkFlow::currentMeasurementCondition(), runningPrinterBuild()); },
      [&](int value) {
        if (!stopped && value >= 0) {
          stopped = true;
          accepted = wrapper->cancelProfileBuild();
        }
      });
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(result);
  EXPECT_EQ(status, 53);
  EXPECT_EQ(vdt::test::readFile(path), earlier);
  EXPECT_TRUE(enginetest::mainLog().filter(QStringLiteral("Sending <Cancel profile build> command successful")).size() >= 1);
  EXPECT_EQ(wrapper->profileBuildProgress(), -1);
}

TEST_F(ThreadBuilds, REZProfileIsMarkedAsSuch) {
  begin(WorkflowKind::PrinterProfileREZ);
  presschart::fillPressGreys(rez);
  const QString path = outPath(QStringLiteral("rez.icc"));
  CreateProfileThread thread(WorkflowKind::PrinterProfileREZ);
  EXPECT_EQ(runPolling(thread, [&] { thread.startREZCreation(chart, settings, lighting, rez, path, runningREZBuild()); }),
            std::make_pair(true, 0))
      << buildLog.toStdString();
  ASSERT_TRUE(QFileInfo::exists(path));
  expectRisingReadings(readings);
  EXPECT_TRUE(wrapper->isREZProfile(path));
  EXPECT_EQ(metaData(path).value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
}

TEST_F(ThreadBuilds, AnEmptyPatchListIsRefusedBeforeAnyDocument) {
  begin(WorkflowKind::PrinterProfilePro);
  const QString path = outPath(QStringLiteral("empty.icc"));
  const int logged = enginetest::mainLog().size();
  int err = -1;
  EXPECT_FALSE(ProfileBuilds::createPrinterProfile(path, settings, lighting, chart, {}, WorkflowModel::session(), err));
  EXPECT_EQ(err, 27);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(enginetest::mainLog().mid(logged),
            QStringList{QStringLiteral("INFO  START profile creation in createPrinterProfile()")});
  EXPECT_EQ(wrapper->profileBuildProgress(), -1);
}

TEST_F(ThreadBuilds, FilmProfilesOfBothTransmissiveWorkflows) {
  for (WorkflowKind kind : {WorkflowKind::PrinterTransmissiveProfile, WorkflowKind::PrinterTarvoTransmissiveProfile}) {
    begin(kind);
    chart.reset();
    presschart::fillFilmChart(chart, kind);
    readings.clear();
    const QString path = outPath(QStringLiteral("film%1.icc").arg(toNumber(kind)));
    const QString logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    ASSERT_TRUE(QDir().mkpath(logs));
    QFile::remove(logs + QStringLiteral("FirstChartMeasurements-profile.csv"));
    CreateProfileThread thread(kind);
    // The printer chosen on the main frame changes to an RGB one right
    // after the start: the build keeps the CMYK one it started with.
    EXPECT_EQ(runPolling(thread,
                         [&] {
                           thread.startPrinterCreation(chart, settings, lighting, path,
                                                       WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
                           WorkflowModel::setWorkflowType(kind, 0);
                         }),
              std::make_pair(true, 0))
        << toNumber(kind) << buildLog.toStdString();
    WorkflowModel::setWorkflowType(kind, 1);
    ASSERT_TRUE(QFileInfo::exists(path)) << toNumber(kind);
    expectRisingReadings(readings);
    // The measurement logs are written in the colour space of the start.
    QFile log(logs + QStringLiteral("FirstChartMeasurements-profile.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << toNumber(kind);
    EXPECT_EQ(log.readLine(), QByteArray("C,M,Y,K,Spectrals\n")) << toNumber(kind);
    EXPECT_EQ(metaData(path).value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
    int version = -1;
    std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
    ASSERT_TRUE(profile) << toNumber(kind);
    profile->setSession(WorkflowModel::session());
    EXPECT_EQ(version, 3);
    TestChartInfo back;
    ASSERT_TRUE(profile->load(back, Step::TransmissiveBacklight));
    EXPECT_EQ(back.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size());
    EXPECT_EQ(wrapper->profileBuildProgress(), -1);
  }
}

TEST_F(ThreadBuilds, OptimisationRefinesABuiltProfileFromTheCopiedPatches) {
  begin(WorkflowKind::PrinterProfilePro);
  const QString source = outPath(QStringLiteral("source.icc"));
  int err = -1;
  ASSERT_TRUE(ProfileBuilds::createPrinterProfile(source, settings, lighting, chart, chart.getCorePatches(), WorkflowModel::session(), err));
  ASSERT_EQ(err, 0);

  // The optimisation chart, read in M2 as the workflow recorded.
  WorkFlow::createInstance(WorkflowKind::PrinterProfileOptimization)->setMeasurementCondition(0, 2);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  presschart::fillPressChart(chart, {0, 50, 100}, WorkflowKind::PrinterProfileOptimization);
  chart.setOptimizeProfile(source);
  const QString path = outPath(QStringLiteral("optimised.icc"));
  {
    CreateProfileThread thread(WorkflowKind::PrinterProfileOptimization);
    const auto [result, status] = runPolling(
        thread,
        [&] {
          thread.startPrinterCreation(chart, settings, lighting, path, WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
          // The build works on the patches copied at the start.
          chart.getCorePatches().clear();
        },
        {}, true);
    EXPECT_TRUE(result) << buildLog.toStdString() << thread.errorText().toStdString();
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(QFileInfo::exists(path));
    expectRisingReadings(readings);
    EXPECT_EQ(metaData(path).value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
    EXPECT_EQ(wrapper->optimizationProgress(), -1);
  }

  // Without a current workflow no condition is recorded: the readings
  // cannot be matched to the profile's and the page is told why.
  delete WorkFlow::getInstance();
  presschart::fillPressChart(chart, {0, 50, 100}, WorkflowKind::PrinterProfileOptimization);
  const QString refused = outPath(QStringLiteral("refused.icc"));
  CreateProfileThread thread(WorkflowKind::PrinterProfileOptimization);
  const auto [result, status] =
      runPolling(thread, [&] { thread.startPrinterCreation(chart, settings, lighting, refused, WorkFlow::currentMeasurementCondition(), runningPrinterBuild()); }, {}, true);
  EXPECT_FALSE(result);
  EXPECT_TRUE(thread.errorText().startsWith(QLatin1String("The profile's measurement condition does not match")))
      << thread.errorText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(refused));
}
