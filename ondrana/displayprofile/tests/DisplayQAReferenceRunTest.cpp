// A display QA run as the user makes it through the main frame: the
// profiled "DDC Panel" chosen on the QA reference page, a printing
// condition's reference picked there, the patches measured by the simulated
// colorimeter from the QA measurement page, judged on the report page under
// the conditions the QA model hands it, and added to the display's trend.

#include "DisplayRunSupport.h"

#include "ColorChart.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceView.h"
#include "DisplayQATrendingFile.h"
#include "DisplayStandardPatchSetModel.h"
#include "MultipleDisplaySelectorWidget.h"
#include "VantorSDKWrapper.h"

#include <QComboBox>
#include <QLabel>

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
  auto* reference = frame->pageAs<DisplayQAReferenceView>(QStringLiteral("_displayQAReferenceView"));
  auto* page = frame->pageAs<DisplayQAMeasurementView>(QStringLiteral("_displayQAMeasurementView"));
  auto* analysis = frame->pageAs<DataAnalysisView>(QStringLiteral("gQAReportView"));
  ASSERT_TRUE(reference && page && analysis);
  auto settled = [] {
    return vdt::test::runEventsUntil([] { return QGuiApplication::overrideCursor() == nullptr; }, 20000);
  };
  auto showStep = [&](int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, step)));
  };
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged", Q_ARG(int, 10), Q_ARG(int, 0)));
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

  // The media wedge under a printing condition.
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

  // The report page's model learns both conditions from the QA model: a
  // condition left from an earlier check must not stay.
  analysis->model()->setSelectedMeasurementCondition(1, eIlluminationM1);
  analysis->model()->setSelectedMeasurementCondition(2, eIlluminationM2);
  showStep(27);
  ASSERT_TRUE(page->isVisible());
  EXPECT_EQ(page->chart()->items().size(), 72);
  QSignalSpy step(page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(page->form().btnStartMeasurement->isEnabled());
  page->form().btnStartMeasurement->click();
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayMeasureQAPatchesView"));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !step.isEmpty(); }, 60000)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(step.first().at(1).toBool());
  ASSERT_EQ(qa.displayPatches.size(), 72);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return analysis->dataSetALoaded() && analysis->dataSetBLoaded(); },
                                        5000));
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(1), eIlluminationEmissive);
  EXPECT_EQ(analysis->model()->getSelectedMeasurementCondition(2), eIlluminationM0);

  // The report judges the display under the display criteria: the panel
  // shows the press's colours through its own profile.
  showStep(15);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return analysis->resultsShown(); }, 5000));
  EXPECT_EQ(analysis->currentCriteria(), analysis->standards().displayQuality());
  EXPECT_LT(analysis->meanDeltaE(), 2.0);
  EXPECT_TRUE(analysis->allPassed()) << analysis->meanDeltaE();

  QFile::remove(DisplayQATrendingFile::trendFilePath(qa.hardwareId));
  analysis->on_btnAddToTrending_clicked();
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(qa.hardwareId);
  ASSERT_EQ(trend.size(), 1);
  EXPECT_NEAR(trend.first(), analysis->meanDeltaE(), 0.005);
}
