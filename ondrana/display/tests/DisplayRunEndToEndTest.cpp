// Display runs through the main frame's own display objects (the page
// maker, the full-screen host and the test-patch model the program
// registers) on the virtual "DDC Panel", read by the noiseless simulated
// colorimeter on the screen's centre: a profiling run from the instruction
// page to the diffuser page, a run that starts with the room light and
// goes on through the flare series, a projector run whose angle finder
// sends the instrument back to the centre and then goes on to its profile,
// a pre-calibration run whose clipping contrast leads to the contrast page,
// one whose white point page leads the user to the target white,
// a QA run, a QA run started from the QA measurement page and judged on the
// analysis page, and the workflow file of a run reopened in a fresh process.

#include "display/tests/DisplayRunSupport.h"
#include "display/DisplayWorkflowModel.h"
#include "display/tests/PreCalTestSupport.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorSample.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "display/DisplayWhitePointModel.h"
#include "display/QualityIndicator.h"
#include "display/DisplayProjectorAngleFinderPageView.h"

#include <QProgressBar>

#include <lcms2.h>

using namespace displayrun;

TEST_F(DisplayRun, AProfilingRunGoesFromTheInstructionPageThroughBothPassesToTheDiffuserPage) {
  record.setPatches(2, {testpatchloop::labPatch(52, 40, 20), testpatchloop::labPatch(70, -20, 45)});
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  QSignalSpy complete(host, &FullScreenStackedWidget::sgProcessComplete);
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  EXPECT_EQ(complete.size(), 1);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_FALSE(host->isVisible());
  EXPECT_EQ(factory->currentPage(), nullptr);

  // Both passes read what the page painted, then the profile was built and
  // its curves went into the panel.
  EXPECT_EQ(record.patches(0).size(), 11);
  EXPECT_GE(record.patches(1).size(), 64);
  EXPECT_EQ(record.patches(2).size(), 2);
  EXPECT_TRUE(record.hasMeasurements(1));
  EXPECT_TRUE(record.hasMeasurements(2));
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  std::vector<uint16_t> curves, held(768);
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(loop->temporaryProfilePath(), curves));
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  EXPECT_EQ(held, curves);
  // The measured white is the target's: D65 at 120 cd/m2.
  const double X = options.measuredWhite.X(), Y = options.measuredWhite.Y(), Z = options.measuredWhite.Z();
  const double d = X + 15 * Y + 3 * Z;
  const double e = -2 * 0.3127 + 12 * 0.3290 + 3;
  EXPECT_LE(std::hypot(4 * X / d - 4 * 0.3127 / e, 9 * Y / d - 9 * 0.3290 / e), 0.002);
  EXPECT_NEAR(Y, 120.0, 1.2);
}

TEST_F(DisplayRun, WithFlareAndRoomLightAndNoLuxKnownTheRunStartsWithTheRoomLight) {
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  ASSERT_TRUE(startInALitRoom());
  QTest::qWait(20);
  ASSERT_NE(indicator(), nullptr);
  EXPECT_FALSE(indicator()->nextButton()->isEnabled());
  setDiffuser("ambient");
  ASSERT_TRUE(pressNext());
  // The room's light read, the flare page follows.
  ASSERT_TRUE(waitForPage("QeD3DisplayFlarePageView"));
  EXPECT_NEAR(options.ambientLux, 250.0, 2.5);
  // Going back there ends the run; nothing was measured that could fail.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return indicator() && indicator()->previousButton()->isEnabled(); },
                                        5000));
  indicator()->previousButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000));
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_FALSE(host->isVisible());
}

TEST_F(DisplayRun, AfterTheRoomLightTheFlarePageKeepsFiveReadingsOfThePanelsFlare) {
  ASSERT_TRUE(startInALitRoom());
  setDiffuser("ambient");
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("QeD3DisplayFlarePageView"));
  // The flare series reads the screen: the diffuser off the lens again.
  setDiffuser("display");
  auto* flarePage = host->currentPage();
  auto* bar = flarePage->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<std::pair<int, int>> progress;
  QObject::connect(bar, &QProgressBar::valueChanged,
                   [&](int value) { progress.emplace_back(value, bar->maximum()); });
  ASSERT_TRUE(pressNext());
  // Six black readings, five kept; then the instructions of the run.
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView")) << boxes.join('\n').toStdString();
  const std::vector<std::pair<int, int>> expected = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  EXPECT_EQ(progress, expected);
  ASSERT_EQ(record.flareMeasurements().size(), 5u);
  paneltest::expectPanelFlare(record.flareMeasurements(), screen.center(), 250.0);
}

TEST_F(DisplayRun, AProjectorRunPassesTheAngleFinderBeforeTheTestPatches) {
  WorkflowModel::setWorkflowType(WorkflowKind::ProjectorProfile, 0);
  // The instrument at a tenth of the width.
  placeInstrument(QPoint(screen.left() + screen.width() / 10, screen.center().y()));
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, false);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayProjectorAngleFinderPageView"));
  auto* finder = qobject_cast<DisplayProjectorAngleFinderPageView*>(host->currentPage());
  ASSERT_NE(finder, nullptr);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finder->isMessageShown(); }, 20000));
  // On the middle row of the finder's pattern, where the instrument sees as
  // much of the top half as of the bottom half, only the horizontal
  // direction shows.
  const QPoint middleRow = finder->mapToGlobal(QPoint(0, finder->patternSize().height() / 2));
  placeInstrument(QPoint(screen.left() + screen.width() / 10, middleRow.y()));
  // Try Again hides the message at once; the new series may end within the
  // next pump of events, so the test waits for the new message itself.
  finder->tryAgainButton()->click();
  EXPECT_FALSE(finder->isMessageShown());
  const auto messageStarting = [&](const char* text) {
    return vdt::test::runEventsUntil(
        [&] { return finder->isMessageShown() && finder->messageText().startsWith(QLatin1String(text)); }, 20000);
  };
  EXPECT_TRUE(messageStarting("The measurement device is pointing too far left.  <br>Align"))
      << qPrintable(finder->messageText()) << " pattern " << finder->patternSize().height() << " at "
      << middleRow.y();
  EXPECT_EQ(DisplayProjectorAngleFinderPageView::arrowPicture(finder->lastRelocation()),
            QStringLiteral(":/Projector/right.png"));
  // Centred: after two wrong aims the finder first asks for the instrument
  // to come closer; tried again, it goes on by itself to the test patches,
  // which start on the first pass.
  placeInstrument(screen.center());
  finder->tryAgainButton()->click();
  EXPECT_FALSE(finder->isMessageShown());
  EXPECT_TRUE(messageStarting("The measurement device is too far away from the screen."))
      << qPrintable(finder->messageText());
  finder->tryAgainButton()->click();
  ASSERT_TRUE(waitForPage("DisplayMeasureTestPatchesView"))
      << finder->isMessageShown() << " " << qPrintable(finder->messageText());
  EXPECT_TRUE(done.isEmpty());
  EXPECT_EQ(record.patches(0).size(), 11);
  // Both passes read through the projector correction, then the profile
  // is built.
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_TRUE(record.hasMeasurements(0));
  EXPECT_GE(record.patches(1).size(), 64);
  EXPECT_TRUE(record.hasMeasurements(1));
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  EXPECT_FALSE(host->isVisible());
}

TEST_F(DisplayRun, WithPreCalibrationAClippingContrastLeadsToTheContrastPage) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  options.pageFlagB = true;
  options.adjustContrast = true;
  options.contrastClipResult = true;
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 100), VM_OK);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, true);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayContrastClipTestView"));
  // Near white the panel shows one level: the test fails, and after the
  // maximum-contrast page the contrast is measured for the user to lower.
  ASSERT_TRUE(waitForPage("DisplayMaxContrastPageView")) << boxes.join('\n').toStdString();
  EXPECT_FALSE(options.contrastClipResult);
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayMeasurePreCalContrastView"));
  EXPECT_TRUE(done.isEmpty());
}

TEST_F(DisplayRun, WithPreCalibrationTheWhitePointPageLeadsTheUserToTheTargetWhite) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  // Adjusted by hand: the panel's native 7100 K aimed at D65.
  options.pageFlagB = true;
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, true);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  // The user chooses the RGB controls alone on the instruction page.
  auto* instruction = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
  ASSERT_NE(instruction, nullptr);
  instruction->brightnessBox()->setChecked(false);
  instruction->contrastBox()->setChecked(false);
  instruction->rgbBox()->setChecked(true);
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayWhitePointView"))
      << (host->currentPage() ? host->currentPage()->metaObject()->className() : "no page") << " "
      << boxes.join('\n').toStdString();
  QualityIndicatorRGB* rgb = indicator()->rgbIndicator();
  ASSERT_NE(rgb, nullptr);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return rgb->blueBar()->isShown(); }, 20000));
  EXPECT_TRUE(qualityMarks(rgb->redBar()->level(), 0.02).up);
  EXPECT_TRUE(qualityMarks(rgb->blueBar()->level(), 0.02).down);
  // As on the monitor's menu: blue gain down a step at a time until every
  // indicator shows its check mark.
  auto centred = [&] { return precal::rgbIndicatorsCentred(rgb); };
  QSignalSpy whites(models->whitePointModel(), &DisplayWhitePointModel::sgUpdateRGBIndicators);
  int gain = 100;
  while (!centred() && gain > 80) {
    ASSERT_EQ(VmSetVcp(0, VM_VCP_BLUE_GAIN, --gain), VM_OK);
    // Past the white being read when the gain changed: one read wholly at
    // the new gain.
    whites.clear();
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return whites.size() >= 2; }, 5000)) << gain;
  }
  EXPECT_TRUE(centred()) << gain;
  EXPECT_LT(gain, 100);
  // Next goes on to the test patches of the run.
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayMeasureTestPatchesView")) << boxes.join('\n').toStdString();
  EXPECT_TRUE(done.isEmpty());
}

TEST_F(DisplayRun, AQARunOfTheProfiledPanelStoresItsTwentyFourPatchesInLab) {
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  qa.referencePatches = testpatchloop::qaReferencePatches(24);
  qa.displayNumber = 0;
  qa.activeProfilePath = loop->temporaryProfilePath();
  setDiffuser("display");
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayQA, 0);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayMeasureQAPatchesView"));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 30000)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(done.first().at(0).toBool());
  ASSERT_EQ(qa.displayPatches.size(), 24);
  for (const KvCT::Patch& patch : qa.displayPatches) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationEmissive, emissive));
    EXPECT_TRUE(emissive->colorValue(KvCT::KvCS_Lab, lab));
  }
}


namespace displayrun {

// References of a display check: RGB patches with the D50 L*a*b* sRGB gives
// them; with the channels swapped the RGB shown is blue-red exchanged.
QList<KvCT::Patch> srgbReferences(bool swapRedAndBlue) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  QList<KvCT::Patch> list;
  for (int i = 0; i < 24; ++i) {
    const cmsUInt8Number rgb[3] = {cmsUInt8Number((i * 37 + 40) % 256), cmsUInt8Number((i * 91 + 20) % 256),
                                   cmsUInt8Number((i * 53 + 60) % 256)};
    cmsCIELab value;
    cmsDoTransform(toLab, rgb, &value, 1);
    KvCT::Patch patch;
    const int shown[3] = {swapRedAndBlue ? rgb[2] : rgb[0], rgb[1], swapRedAndBlue ? rgb[0] : rgb[2]};
    patch.addTargetColor(new KvCT::RgbColorValue(shown[0], shown[1], shown[2]));
    patch.addTargetColor(
        new KvCT::LabColorValue(value.L, value.a, value.b, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    // A reference set holds its colours as emissive readings, as a measured
    // display's file does.
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::LabColorValue(value.L, value.a, value.b,
                                                                           KvCT::KvIlluminantType(1),
                                                                           KvCT::KvObserverType(0)));
    list.append(patch);
  }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  return list;
}

}  // namespace displayrun

TEST_F(DisplayRun, AQARunFromTheQAPageIsJudgedUnderDisplayQualityAndGoesIntoTheTrend) {
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  setDiffuser("display");
  // Starting the workflow resets the reference page, which clears the
  // reference; the record is then filled as the reference page leaves it.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged",
                                        Q_ARG(WorkflowKind, WorkflowKind::DisplayQA), Q_ARG(int, 0)));
  ASSERT_TRUE(vdt::test::runEventsUntil([] { return QGuiApplication::overrideCursor() == nullptr; }, 10000));
  qa.referencePatches = srgbReferences(false);
  qa.displayNumber = 0;
  qa.activeProfilePath = loop->temporaryProfilePath();
  qa.criteriaMet = true;
  qa.hardwareId = QStringLiteral("DDC-Panel-QA");
  auto showStep = [&](int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
  };
  showStep(27);
  auto* page = frame->pages().displayQAMeasurementView.data();
  auto* analysis = frame->pages().qAReportView.data();
  ASSERT_TRUE(page && analysis);
  ASSERT_TRUE(page->isVisible());
  EXPECT_EQ(page->chart()->items().size(), 24);
  // The report page's model learns both conditions from the QA model
  // itself: a condition left from another check must not stay.
  analysis->model()->setSelectedMeasurementCondition(1, eIlluminationM0);
  analysis->model()->setSelectedMeasurementCondition(2, eIlluminationM1);

  // One check from the page's Start button to the analysis page's verdict.
  auto check = [&](bool& passed) {
    showStep(27);
    ASSERT_TRUE(page->isVisible());
    QSignalSpy step(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    auto* model = frame->pages().displayQAMeasurementModel.data();
    ASSERT_NE(model, nullptr);
    int handed = 0;
    QMetaObject::Connection counting = QObject::connect(model, &DisplayQAMeasurementModel::sgDisplayQAMeasurements,
                                                        [&handed](const DisplayQAReferenceInfo&) { ++handed; });
    ASSERT_TRUE(page->form().btnStartMeasurement->isEnabled());
    page->form().btnStartMeasurement->click();
    ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
    ASSERT_TRUE(pressNext());
    ASSERT_TRUE(waitForPage("DisplayMeasureQAPatchesView"));
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !step.isEmpty(); }, 30000)) << boxes.join('\n').toStdString();
    EXPECT_EQ(step.first().at(0).value<Step>(), Step::DisplayQAMeasurement);
    EXPECT_TRUE(step.first().at(1).toBool());
    ASSERT_EQ(qa.displayPatches.size(), 24);
    const bool delivered = vdt::test::runEventsUntil([&] { return handed > 0; }, 5000);
    QObject::disconnect(counting);
    ASSERT_TRUE(delivered);
    ASSERT_TRUE(analysis->dataSetALoaded() && analysis->dataSetBLoaded()) << boxes.join('\n').toStdString();
    EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(1), eIlluminationEmissive);
    EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(2), eIlluminationEmissive);
    // The report step shows the judged results.
    showStep(15);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return analysis->resultsShown(); }, 5000));
    EXPECT_EQ(analysis->currentCriteria(), analysis->standards().displayQuality());
    passed = analysis->allPassed();
  };
  bool passed = false;
  check(passed);
  EXPECT_TRUE(passed) << analysis->meanDeltaE();
  // The readings now stand beside the references.
  KvCT::MeasuredColorValue* reading = nullptr;
  const auto* sample = dynamic_cast<ColorSample*>(page->chart()->items(Qt::AscendingOrder).front());
  ASSERT_NE(sample, nullptr);
  EXPECT_TRUE(sample->patch().measuredColor(eIlluminationEmissive, reading));

  QFile::remove(DisplayQATrendingFile::trendFilePath(qa.hardwareId));
  analysis->on_btnAddToTrending_clicked();
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(qa.hardwareId);
  ASSERT_EQ(trend.size(), 1);
  EXPECT_NEAR(trend.first(), analysis->meanDeltaE(), 0.005);

  // Red and blue swapped on the screen against the same L*a*b*: the check
  // fails.
  qa.referencePatches = srgbReferences(true);
  qa.displayPatches.clear();
  check(passed);
  EXPECT_FALSE(passed) << analysis->meanDeltaE();
}

namespace displayrun {

// What a run leaves for its workflow file: the patch counts of the four
// roles and the first reading's Y of each measured role.
QString runSummary(DisplayMeasurementInfo& record) {
  QStringList parts;
  for (int role = 0; role < 4; ++role) {
    const QList<KvCT::Patch> patches = record.patches(role);
    parts << QString::number(patches.size()) +
                 (patches.isEmpty() ? QString() : "/" + QString::number(readingY(patches.front()), 'f', 4));
  }
  return parts.join(',');
}

// The frame of a program started afresh: every folder's registration, the
// records empty, no instrument.
class DisplayWorkflowFresh : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << title + ": " + text; });
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), models.get(), nullptr);
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    frame.reset();
    models.reset();
    options.releaseDisplayProfileObject();
  }
  mainframetest::MainFrameTestWorld world;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<MainFrame> frame;
  QStringList boxes;
};

} // namespace displayrun

TEST_F(DisplayRun, TheWorkflowFileOfARunOpensInAFreshProgramWithTheSameOptionsAndMeasurements) {
  record.setPatches(2, {testpatchloop::labPatch(52, 40, 20), testpatchloop::labPatch(70, -20, 45)});
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  ASSERT_NE(gWorkflowModel, nullptr);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("Office.Left.dwxf"));
  QSignalSpy saved(gWorkflowModel, &WorkflowModel::sgWorkflowSaved);
  gWorkflowModel->onSaveWorkFlow(file);
  ASSERT_EQ(saved.size(), 1);
  ASSERT_TRUE(saved.first().at(0).toBool());

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_FILE"), file);
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_RUN"), runSummary(record));
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_WHITE"), QString::number(options.measuredWhite.Y(), 'f', 3));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=DisplayWorkflowFresh.DISABLED_OpensTheSavedRun")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(DisplayWorkflowFresh, DISABLED_OpensTheSavedRun) {
  const QString file = QString::fromLocal8Bit(qgetenv("DISPLAY_WORKFLOW_FILE"));
  ASSERT_FALSE(file.isEmpty());
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  auto* displayModel = frame->pages().displayWorkflowModel.data();
  ASSERT_NE(displayModel, nullptr);
  QSignalSpy title(displayModel, &DisplayWorkflowModel::sgUpdateIndependentTitleString);
  QSignalSpy dropped(displayModel, &DisplayWorkflowModel::sgWorkflowDropped);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  gWorkflowModel->onWorkflowDropped(file);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_TRUE(loaded.first().at(0).toBool());
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::DisplayProfile);
  EXPECT_EQ(runSummary(record).toStdString(), qgetenv("DISPLAY_WORKFLOW_RUN").toStdString());
  EXPECT_EQ(QString::number(options.measuredWhite.Y(), 'f', 3).toStdString(),
            qgetenv("DISPLAY_WORKFLOW_WHITE").toStdString());
  EXPECT_DOUBLE_EQ(options.luminance, 120.0);
  EXPECT_EQ(options.contrastRatio, 300);
  EXPECT_EQ(options.standardChartType, 0);
  // Everything before the last dot names the settings.
  EXPECT_EQ(options.name, "Office.Left");
  ASSERT_EQ(title.size(), 1);
  EXPECT_EQ(title.first().at(0).toString(), "Office.Left");
  EXPECT_EQ(dropped.size(), 1);
  EXPECT_NE(options.displayProfileObject.get(), 0);
}

TEST_F(DisplayWorkflowFresh, ADamagedWorkflowFileChangesNothingAndSaysNothing) {
  QTemporaryDir folder;
  // A run of two patches saved, then cut short.
  record.setPatches(0, {testpatchloop::labPatch(50, 0, 0), testpatchloop::labPatch(60, 5, 5)});
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  const QString good = folder.filePath(QStringLiteral("run.dwxf"));
  ASSERT_TRUE(frame->pages().displayWorkflowModel.data()
                  ->saveWorkflow(good, gWorkflowModel->workflowAttributes()));
  QFile whole(good);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray text = whole.readAll();
  const QString damaged = folder.filePath(QStringLiteral("damaged.dwxf"));
  QFile cut(damaged);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(text.left(text.size() / 2));
  cut.close();

  record.setPatches(0, {testpatchloop::labPatch(30, 1, 1)});
  options.name = QStringLiteral("Mine");
  options.luminance = 90.0;
  WorkflowModel::setWorkflowType(WorkflowKind::BasicDisplayProfile, 0);
  auto* displayModel = frame->pages().displayWorkflowModel.data();
  QSignalSpy dropped(displayModel, &DisplayWorkflowModel::sgWorkflowDropped);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  for (const QString& path : {damaged, folder.filePath(QStringLiteral("missing.pjxf"))}) {
    SCOPED_TRACE(path.toStdString());
    loaded.clear();
    gWorkflowModel->onWorkflowDropped(path);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_FALSE(loaded.first().at(0).toBool());
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(record.patches(0).size(), 1);
    EXPECT_EQ(options.name, "Mine");
    EXPECT_DOUBLE_EQ(options.luminance, 90.0);
    EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::BasicDisplayProfile);
  }
}
