// A display QA run as the user makes it through the main frame: the
// profiled "DDC Panel" chosen on the QA reference page, a printing
// condition's reference picked there, the patches measured by the simulated
// colorimeter from the QA measurement page, judged on the report page under
// the conditions the QA model hands it, and added to the display's trend.

#include "display/tests/DisplayRunSupport.h"

#include "widgets/ColorChart.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "measurement/MeasurementWidgetForm.h"

#include <QCloseEvent>

#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <optional>

using namespace displayrun;

TEST_F(DisplayRun, AQARunAgainstAPrintingConditionChosenOnTheReferencePageIsJudgedAndTrended) {
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  // The built profile is the panel's active one, as its profile page leaves
  // it; the program installs its shipped references at start.
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(loop->temporaryProfilePath(), 0, error))
      << error.toStdString();
  DisplayStandardPatchSetModel::installShippedStandards(QStringLiteral(VDT_BUNDLE_ROOT) +
                                                        "/Verdanto Display.app/Contents/Resources");
  setDiffuser("display");
  auto* reference = frame->pages().displayQAReferenceView.data();
  auto* page = frame->pages().displayQAMeasurementView.data();
  auto* analysis = frame->pages().qAReportView.data();
  ASSERT_TRUE(reference && page && analysis);
  auto settled = [] {
    return vdt::test::runEventsUntil([] { return QGuiApplication::overrideCursor() == nullptr; }, 20000);
  };
  auto showStep = [&](int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
  };
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged",
                                        Q_ARG(WorkflowKind, WorkflowKind::DisplayQA), Q_ARG(int, 0)));
  showStep(26);
  ASSERT_TRUE(settled());
  ASSERT_TRUE(reference->isVisible());

  // The panel as the display list names it.
  const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
  ASSERT_FALSE(displays.isEmpty());
  emit reference->form().multipleDisplayWidget->displaySelected(displays.first());
  ASSERT_TRUE(settled());
  EXPECT_TRUE(qa.criteriaMet) << boxes.join('\n').toStdString();
  EXPECT_EQ(reference->form().displayProfileLabel->text(), QFileInfo(qa.activeProfilePath).fileName());
  EXPECT_EQ(qa.referencePatches.size(), 24);

  // One check from the QA page's Start button to the report page's verdict.
  auto check = [&](int patches) {
    showStep(27);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->chart()->items().size(), patches);
    QSignalSpy step(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    ASSERT_TRUE(page->form().btnStartMeasurement->isEnabled());
    page->form().btnStartMeasurement->click();
    ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
    ASSERT_TRUE(pressNext());
    ASSERT_TRUE(waitForPage("DisplayMeasureQAPatchesView"));
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !step.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
    EXPECT_TRUE(step.first().at(1).toBool());
    ASSERT_EQ(qa.displayPatches.size(), patches);
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [&] { return analysis->dataSetALoaded() && analysis->dataSetBLoaded(); }, 5000));
    showStep(15);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return analysis->resultsShown(); }, 5000));
    EXPECT_EQ(analysis->currentCriteria(), analysis->standards().displayQuality());
  };
  // The report page's model learns both conditions from the QA model: a
  // condition left from an earlier check must not stay.
  analysis->model()->setSelectedMeasurementCondition(1, eIlluminationM1);
  analysis->model()->setSelectedMeasurementCondition(2, eIlluminationM2);

  // The Tabula chart, in the panel's gamut: the display passes.
  check(24);
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(1), eIlluminationEmissive);
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(2), eIlluminationEmissive);
  EXPECT_TRUE(analysis->allPassed()) << analysis->meanDeltaE();
  // Profiled moments before and read by an accurate instrument, the panel
  // shows the references' colours closely.
  EXPECT_LT(analysis->meanDeltaE(), 2.0) << analysis->meanDeltaE();
  // The finished check is in no report and no trend yet: the window's
  // close request asks, and Yes keeps the window and the report.
  QStringList asked;
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  QCloseEvent close;
  QCoreApplication::sendEvent(frame.get(), &close);
  EXPECT_FALSE(close.isAccepted());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), QStringLiteral("The display is checked, but no saved report or trend keeps its result yet: "
                                          "it is lost when you leave this workflow.\nDo you want to keep the "
                                          "measurement and stay in this workflow?"));
  EXPECT_TRUE(analysis->isVisible());
  QFile::remove(DisplayQATrendingFile::trendFilePath(qa.hardwareId));
  // The trend keys its entries by the second; the two checks here end within
  // one, so each is added at a time of its own, minutes apart as a user's are.
  struct TrendClock {
    explicit TrendClock(const QDateTime& at) {
      DisplayQATrendingFile::setClock([at] { return at; });
    }
    ~TrendClock() { DisplayQATrendingFile::setClock({}); }
  };
  const QDateTime firstCheck(QDate(2027, 1, 2), QTime(10, 0, 0));
  const QDateTime secondCheck = firstCheck.addSecs(5 * 60);
  std::optional<TrendClock> trendClock;
  trendClock.emplace(firstCheck);
  analysis->on_btnAddToTrending_clicked();
  QMap<QString, double> trend = DisplayQATrendingFile::readTrend(qa.hardwareId);
  ASSERT_EQ(trend.size(), 1);
  EXPECT_EQ(trend.firstKey(), DisplayQATrendingFile::timeText(firstCheck));
  EXPECT_NEAR(trend.first(), analysis->meanDeltaE(), 0.005);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().endsWith("This measurement was successfully added to the trend file.")) << boxes.first().toStdString();
  boxes.clear();
  // Added to the trend, the check is kept: leaving asks nothing.
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 1);

  // The media wedge under a printing condition.
  showStep(26);
  QComboBox* standards = reference->form().standardComboBox;
  standards->setCurrentIndex(1);
  emit standards->activated(1);
  ASSERT_TRUE(settled());
  ASSERT_EQ(reference->form().referencesComboBox->count(), 26);
  ASSERT_TRUE(QMetaObject::invokeMethod(reference->form().referencesComboBox, "activated",
                                        Q_ARG(QString, QStringLiteral("FOGRA39L"))));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  ASSERT_EQ(qa.referencePatches.size(), 72);
  EXPECT_EQ(qa.referenceName, "FOGRA39L");

  // Judged against the press's M0 readings; the print's saturated colours
  // lie partly outside the panel's gamut, so only the judging is asked for.
  check(72);
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(1), eIlluminationEmissive);
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(2), eIlluminationM0);
  const double printMean = analysis->meanDeltaE();
  EXPECT_TRUE(std::isfinite(printMean));
  EXPECT_GT(printMean, 0.0);
  trendClock.emplace(secondCheck);
  // A new check is asked about again until it is kept; No lets it go.
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return false;
  });
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 2);
  analysis->on_btnAddToTrending_clicked();
  trend = DisplayQATrendingFile::readTrend(qa.hardwareId);
  ASSERT_EQ(trend.size(), 2);
  EXPECT_NEAR(trend.last(), printMean, 0.005);
  EXPECT_EQ(trend.lastKey(), DisplayQATrendingFile::timeText(secondCheck));
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 2);
  MessagePresenter::setAsker({});
}
