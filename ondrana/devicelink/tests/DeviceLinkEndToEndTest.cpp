// The device link end to end with the stand-in engine: two CMYK printer
// profiles are built from charts read on the simulated press (the second
// press prints with more dot gain), taken as the link's two sides through
// their embedded measurements, and the link is built on the
// profile-building thread while the interface polls it. Also the workflow
// file of such a link, reopened in a fresh process.
#include "app/ProgramRegistration.h"
#include "devicelink/tests/CalibrationJobSupport.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "build/CreateProfileThread.h"
#include "devicelink/tests/DeviceLinkTestSupport.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/Exception.h"
#include "core/LightingInfo.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "engine/tests/PressChartSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "devicelink/PrintSender.h"
#include "printerprofile/REZParametersModel.h"
#include "devicelink/VCDUtil.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

namespace {

using linktest::LinkLab;

bool hasCurrentWorkflow() {
  try {
    return WorkFlow::getInstance() != nullptr;
  } catch (const Exception&) {
    return false;
  }
}

// The grid points of the first colour table in the link's A2B0.
int linkGridPoints(const QString& path) {
  cmsHPROFILE link = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  if (!link)
    return -1;
  int points = 0;
  if (auto* pipeline = static_cast<cmsPipeline*>(cmsReadTag(link, cmsSigAToB0Tag))) {
    for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(pipeline); stage && !points;
         stage = cmsStageNext(stage)) {
      if (cmsStageType(stage) == cmsSigCLutElemType)
        points = int(static_cast<_cmsStageCLutData*>(cmsStageData(stage))->Params->nSamples[0]);
    }
  }
  cmsCloseProfile(link);
  return points;
}

}  // namespace

class DeviceLinkEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    presschart::loadPress();
    enginetest::installTechnologyTable();
    VantorSDKWrapper::instance();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    gMeasurementModel = nullptr;
    gREZParametersModel = nullptr;
    if (hasCurrentWorkflow())
      delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  static const QStringList& profiles() { return linktest::profiles(); }

  // The current link workflow over both profiles, relative colorimetric.
  LinkProfileWorkflow* beginLink() {
    registerProgramServices();  // the link workflow stands with its pages
    WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
    LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
    if (!link)
      return nullptr;
    link->setRecord(LinkProfileInfo());
    link->setMismatchCheckEnabled(false);
    if (!link->loadProfile(0, profiles().value(0)) || !link->loadProfile(1, profiles().value(1)))
      return nullptr;
    link->record().colorMapping = 3;
    link->record().blackGenerationType = 3;
    return link;
  }

  // Runs the build on the profile-building thread; `poll` runs on this
  // thread every `intervalMs` meanwhile.
  std::pair<bool, int> runBuild(const QString& path, int intervalMs, const std::function<void()>& poll) {
    CreateProfileThread thread(WorkflowKind::DeviceLinkProfile);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, poll);
    timer.start(intervalMs);
    thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
    if (spy.isEmpty()) {
      EXPECT_TRUE(spy.wait(600000));
    }
    timer.stop();
    EXPECT_TRUE(thread.wait(10000));
    if (spy.count() != 1)
      return {false, -1};
    return {spy.at(0).at(0).toBool(), spy.at(0).at(1).toInt()};
  }

  // How often the link log says a build was cancelled.
  static int logFileCount() {
    return enginetest::logLines(QStringLiteral("Verdanto DisplayLinkLogger.txt"))
        .filter(QStringLiteral("Device link profile build canceled."))
        .size();
  }

  QStringList boxes;
};

TEST_F(DeviceLinkEndToEnd, TheLinkReproducesTheSourcePressOnTheGainedPress) {
  ASSERT_EQ(profiles().size(), 2);
  LinkProfileWorkflow* link = beginLink();
  ASSERT_NE(link, nullptr) << boxes.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(boxes.isEmpty());
  // Both sides came from their embedded data: CMYK, M2 chosen as the
  // charts say, printer parameters present.
  EXPECT_EQ(link->record().sourceColorSpace, 9);
  EXPECT_EQ(link->record().destinationColorSpace, 9);
  EXPECT_EQ(link->measurementCondition(0), 2);
  EXPECT_EQ(link->measurementCondition(1), 2);
  EXPECT_EQ(link->testChartInfo(0)->getNumberCorePatches(), 625);
  EXPECT_TRUE(link->bothHavePrinterParameters());
  ASSERT_EQ(link->linkTableGridPoints(), 17);

  const QString path = vdt::test::makeTempFolder(QStringLiteral("link-out")) + QStringLiteral("/press to gained.icc");
  link->linkProfileModel().setProfilePath(path);
  QList<int> readings;
  QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, [&](int value) { readings << value; });
  const auto [result, status] = runBuild(path, 1000, [link] { link->onProfileTimeout(); });
  ASSERT_TRUE(result);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(QFileInfo::exists(path));
  for (int value : readings) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 100);
  }
  EXPECT_EQ(link->progressControl(), 0);

  cmsHPROFILE made = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(made), cmsSigLinkClass);
  EXPECT_EQ(cmsGetHeaderCreator(made), cmsUInt32Number(0x6b76636d));  // 'kvcm'
  cmsCloseProfile(made);
  EXPECT_EQ(linkGridPoints(path), 17);

  LinkLab direct(profiles().at(0));
  LinkLab linked(profiles().at(1), path);
  ASSERT_TRUE(direct.ok());
  ASSERT_TRUE(linked.ok());
  double total = 0;
  int n = 0;
  for (const auto& cmyk : linktest::seededInks(20261218)) {
    cmsCIELab a = direct(cmyk);
    cmsCIELab b = linked(cmyk);
    total += cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
    ++n;
  }
  const double mean = total / n;
  RecordProperty("MeanDeltaE00", std::to_string(mean));
  EXPECT_LT(mean, 1.0);
}

// A destination profiled within 240 % of ink: the link takes that as its
// ink coverage, and none of its outputs asks the press for more, whatever
// the input.
TEST_F(DeviceLinkEndToEnd, TheLinkKeepsWithinTheDestinationsInkLimit) {
  ASSERT_EQ(profiles().size(), 2);
  const QString limited = linktest::inkLimitedProfile(240);
  ASSERT_FALSE(limited.isEmpty());
  registerProgramServices();  // the link workflow stands with its pages
  WorkFlow::createInstance(WorkflowKind::DeviceLinkProfile);
  WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  link->setRecord(LinkProfileInfo());
  link->setMismatchCheckEnabled(false);
  ASSERT_TRUE(link->loadProfile(0, profiles().value(0)));
  ASSERT_TRUE(link->loadProfile(1, limited)) << boxes.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(link->inkLimit(1), 240);
  EXPECT_EQ(link->record().totalInkCoverage, 240);
  link->record().colorMapping = 3;
  link->record().blackGenerationType = 3;

  const QString path = vdt::test::makeTempFolder(QStringLiteral("link-limit")) + QStringLiteral("/to 240.icc");
  link->linkProfileModel().setProfilePath(path);
  const auto [result, status] = runBuild(path, 1000, [link] { link->onProfileTimeout(); });
  ASSERT_TRUE(result);
  EXPECT_EQ(status, 0);

  cmsHPROFILE made = cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r");
  ASSERT_NE(made, nullptr);
  cmsHTRANSFORM through =
      cmsCreateTransform(made, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  ASSERT_NE(through, nullptr);
  int over = 0;
  double largest = 0;
  for (const auto& cmyk : linktest::seededInks(20261229, 300, 400)) {
    std::array<double, 4> out{};
    cmsDoTransform(through, cmyk.data(), out.data(), 1);
    const double total = out[0] + out[1] + out[2] + out[3];
    largest = std::max(largest, total);
    over += total > 240.5 ? 1 : 0;
  }
  cmsDeleteTransform(through);
  cmsCloseProfile(made);
  RecordProperty("LargestTotalInk", std::to_string(largest));
  EXPECT_EQ(over, 0) << "largest " << largest;
}

TEST_F(DeviceLinkEndToEnd, ACancelledBuildGivesFiftyThreeAndLeavesNoFile) {
  ASSERT_EQ(profiles().size(), 2);
  LinkProfileWorkflow* link = beginLink();
  ASSERT_NE(link, nullptr);
  link->record().linkTableSize = 4;  // 33 points: long enough to stop
  const QString path = vdt::test::makeTempFolder(QStringLiteral("link-cancel")) + QStringLiteral("/cancelled.icc");
  link->linkProfileModel().setProfilePath(path);
  const int before = logFileCount();
  bool cancelled = false;
  QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, [&](int) {
    if (!cancelled)
      cancelled = link->cancelProfileBuild();
  });
  const auto [result, status] = runBuild(path, 10, [link] { link->onProfileTimeout(); });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(result);
  EXPECT_EQ(status, 53);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(link->progressControl(), 0);
  EXPECT_EQ(logFileCount(), before + 1);
}

TEST_F(DeviceLinkEndToEnd, ReplacingTheWorkflowStopsItsRunningBuildAndWaitsForIt) {
  ASSERT_EQ(profiles().size(), 2);
  LinkProfileWorkflow* link = beginLink();
  ASSERT_NE(link, nullptr);
  link->record().linkTableSize = 4;
  const QString path = vdt::test::makeTempFolder(QStringLiteral("link-replaced")) + QStringLiteral("/replaced.icc");
  link->linkProfileModel().setProfilePath(path);
  CreateProfileThread thread(WorkflowKind::DeviceLinkProfile);
  QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startLinkCreation(nullptr, path, &LinkProfileWorkflow::buildCurrent);
  while (link->progressControl() == 0 && !thread.isFinished())
    QThread::msleep(2);
  // The page switch replaces the workflow while the engine works.
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  // The build has ended by now: the old workflow waited for it.
  if (spy.isEmpty()) {
    ASSERT_TRUE(spy.wait(60000));
  }
  ASSERT_EQ(spy.count(), 1);
  EXPECT_TRUE(thread.wait(10000));
  EXPECT_EQ(spy.at(0).at(1).toInt(), 53);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(WorkFlow::currentType(), 18);
}

// ---- The workflow file in a fresh process

TEST_F(DeviceLinkEndToEnd, AWorkflowFileReopensInAFreshProcessWithSettingsAndProfiles) {
  ASSERT_EQ(profiles().size(), 2);
  LinkProfileWorkflow* link = beginLink();
  ASSERT_NE(link, nullptr);
  link->record().linkProfileName = QStringLiteral("Press to gained press");
  link->record().linkTableSize = 3;
  link->record().totalInkCoverage = 320;
  link->setPreserveColor(3, true);
  link->setPreserveColorLevel(3, 60);
  link->setSmoothing(1, 37.5);
  link->setCurrentStep(Step::DeviceLinkProfileSettings);
  const QString path = vdt::test::makeTempFolder(QStringLiteral("lwxf-child")) + QStringLiteral("/press link.lwxf");
  WorkflowModel model(nullptr, nullptr, nullptr);
  QSignalSpy saved(&model, &WorkflowModel::sgWorkflowSaved);
  model.onSaveWorkFlow(path);
  ASSERT_EQ(saved.count(), 1);
  ASSERT_TRUE(saved.at(0).at(0).toBool());

  EXPECT_TRUE(vdt::test::passesInFreshProcess(QStringLiteral("DeviceLinkEndToEnd.DISABLED_ChildOpensTheWorkflowFile"),
                                              {{QStringLiteral("LINK_WORKFLOW_FILE"), path},
                                               {QStringLiteral("LINK_SOURCE_PROFILE"), profiles().at(0)},
                                               {QStringLiteral("LINK_DESTINATION_PROFILE"), profiles().at(1)}}));
}

TEST_F(DeviceLinkEndToEnd, DISABLED_ChildOpensTheWorkflowFile) {
  const QString path = qEnvironmentVariable("LINK_WORKFLOW_FILE");
  ASSERT_FALSE(path.isEmpty());
  // The program's start registers its services, and its frame has a chart
  // colour space before any file is opened.
  registerProgramServices();
  WorkflowModel::setWorkflowType(WorkflowKind::DeviceLinkProfile, 1);
  WorkflowModel model(nullptr, nullptr, nullptr);
  QSignalSpy loaded(&model, &WorkflowModel::sgWorkflowLoaded);
  QSignalSpy jumped(&model, &WorkflowModel::sgJumpToWorkflowStep);
  model.onWorkflowDropped(path);
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_TRUE(loaded.at(0).at(0).toBool());
  ASSERT_EQ(jumped.count(), 1);
  EXPECT_EQ(jumped.at(0).at(0).value<Step>(), Step::DeviceLinkProfileSettings);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->record().linkProfileName, QStringLiteral("Press to gained press"));
  EXPECT_EQ(link->record().linkTableSize, 3);
  EXPECT_EQ(link->record().totalInkCoverage, 320);
  EXPECT_TRUE(link->preserveColor(3));
  EXPECT_EQ(link->preserveColorLevel(3), 60);
  EXPECT_DOUBLE_EQ(link->smoothing(1), 37.5);
  EXPECT_EQ(link->currentStep(), Step::DeviceLinkProfileSettings);
  EXPECT_EQ(link->profilePath(0), qEnvironmentVariable("LINK_SOURCE_PROFILE"));
  EXPECT_EQ(link->profilePath(1), qEnvironmentVariable("LINK_DESTINATION_PROFILE"));
  EXPECT_EQ(link->record().sourceColorSpace, 9);
  EXPECT_EQ(link->record().destinationColorSpace, 9);
  EXPECT_EQ(link->testChartInfo(1)->getNumberCorePatches(), 625);
  EXPECT_EQ(link->measurementCondition(1), 2);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// A link the workflow built, made a PostScript calibration file whose table
// is the link's as LittleCMS reads it, and sent to a printer on this
// computer byte for byte.
TEST_F(DeviceLinkEndToEnd, TheLinksCalibrationFileCarriesItsTableToThePrinter) {
  ASSERT_EQ(profiles().size(), 2);
  LinkProfileWorkflow* link = beginLink();
  ASSERT_NE(link, nullptr);
  link->record().linkTableSize = 1;
  ASSERT_EQ(link->linkTableGridPoints(), 7);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("link-postscript"));
  const QString path = folder + QStringLiteral("/press to gained.icc");
  link->linkProfileModel().setProfilePath(path);
  const auto [result, status] = runBuild(path, 1000, [link] { link->onProfileTimeout(); });
  ASSERT_TRUE(result);
  ASSERT_EQ(status, 0);

  const QString job = folder + QStringLiteral("/Press to gained.ps");
  ASSERT_TRUE(VCDUtil::instance()->createPSFile(path, job));
  const QByteArray text = vdt::test::readFile(job);
  EXPECT_TRUE(text.contains("[ 7 7 7 7 ]"));
  EXPECT_TRUE(text.contains("(init/late/Press to gained.ps) run"));
  // The table's nodes as LittleCMS reads them, through the link's straight
  // output curves: the upper byte of each 16-bit value.
  const QByteArray table = calibrationjob::linkTableBytes(path);
  ASSERT_EQ(table.size(), 2401 * 4);
  calibrationjob::expectSameBytes(calibrationjob::hexTable(text), table);
  // The first curves the file carries are the link's: straight.
  EXPECT_TRUE(text.contains("\t[0 0.00392157 0.00784314 "));

  calibrationjob::expectPrinterReceives(text);
}
