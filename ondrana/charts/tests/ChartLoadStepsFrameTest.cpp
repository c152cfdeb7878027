// A chart loaded into the program's frame in the workflows whose chart step
// does more than read the file: in print QA the wedge of the chart is
// recognised (or the user told it is none), in optimisation the patch set
// takes the profile the chart names. The frame is built over the program's
// own registration, the real chart generator and CxF wrapper.
#include "app/tests/MainFrameTestPages.h"

#include "widgets/ChartFileDialog.h"
#include "charts/tests/ChartTestSupport.h"
#include "widgets/ConfirmationMessage.h"
#include "charts/ControlWedgeView.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LabColorValue.h"
#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "patchsets/PatchSetModel.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace chartloadframe {

// An ICC profile carrying the text in its CxF3 tag.
QString profileWithCxf(const QString& path, const QByteArray& cxf) {
  cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += cxf;
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

class ChartLoadFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Cancel); });
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                       const QString&, QString* selectedFilter) {
      if (selectedFilter) *selectedFilter = QStringLiteral("Test chart files (*.txf)");
      if (answers.empty()) return QString();
      const QString answer = answers.front();
      answers.pop_front();
      return answer;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("chartload"));
    // The program's factory over the real generator and CxF wrapper.
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), world.displayFactory.get(), nullptr);
    chartModel = frame->pages().testChartModel.data();
    qa = frame->pages().referenceQASettingsModel.data();
    wedgePage = frame->pages().controlWedgeView.data();
    chartPage = frame->pages().testChartView.data();
    patchSet = frame->pages().patchSetModel.data();
    ASSERT_TRUE(chartModel && qa && wedgePage && chartPage && patchSet);
  }
  void TearDown() override {
    frame.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ConfirmationMessage::setRunner(nullptr);
    ChartFileDialog::setChooser(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  TestChartInfo& chart() { return world.modelFactory->testChartInfo(); }

  // A plain 100-patch CMYK chart saved as a chart file.
  QString plainChartFile(const QString& name) {
    TestChartInfo plain;
    makeChart(plain, 100);
    const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(plain, 2);
    EXPECT_FALSE(text.isEmpty());
    const QString path = folder + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  mainframetest::MainFrameTestWorld world;
  TestChartWrapper wrapper;
  std::unique_ptr<MainFrame> frame;
  TestChartModel* chartModel = nullptr;
  ReferenceQASettingsModel* qa = nullptr;
  ControlWedgeView* wedgePage = nullptr;
  TestChartView* chartPage = nullptr;
  PatchSetModel* patchSet = nullptr;
  QStringList boxes;
  std::deque<QString> answers;
  QString folder;
};

}  // namespace chartloadframe

using namespace chartloadframe;

TEST_F(ChartLoadFrame, PrintQAWedgeIsLaidOutSavedAndRecognisedWhenLoaded) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  ASSERT_EQ(WorkFlow::currentType(), 13);
  // The Japan Color strip for the handheld, as the reference settings chose
  // it: in place of the patch set the printer reset made.
  chart().clearPatches();
  qa->printerQAInfo()->controlWedgeType = 11;
  chart().setMeasurementDevice(13);
  wedgePage->show();
  ASSERT_EQ(chart().getNumberOfPatches(), 54);
  EXPECT_EQ(int(chart().getMeasurementDevice()), 0);
  EXPECT_EQ(chart().getAllPatches()[0].location().sampleName(), QStringLiteral("73"));
  EXPECT_EQ(qa->wedgeChart()->getNumberPatchPages(), 1);
  // A second show keeps the layout.
  chart().setMeasurementDevice(4);
  wedgePage->hide();
  wedgePage->show();
  EXPECT_EQ(int(chart().getMeasurementDevice()), 4);

  // Saved as a wedge layout, then dropped back on the page.
  const QString path = folder + "/Strip A.txf";
  answers.push_back(path);
  QMetaObject::invokeMethod(wedgePage, "onSaveButtonPressed", Q_ARG(Step, Step::TestChart));
  ASSERT_TRUE(QFile::exists(path));
  chart().reset();
  QSignalSpy dropped(chartModel, &TestChartModel::sgControlWedgeLayoutDropped);
  wedgePage->onTestChartDropped(path);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.at(0).at(0).toInt(), 11);
  EXPECT_EQ(chart().getControlWedgeType(), 11);
  EXPECT_EQ(chart().getNumberOfPatches(), 54);
  wedgePage->hide();
}

TEST_F(ChartLoadFrame, TheProofChartIsGeneratedForTheScanningTable) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  chart().clearPatches();  // the printer reset's patch set, which the chosen wedge replaces
  qa->printerQAInfo()->controlWedgeType = 14;
  wedgePage->resize(1200, 800);
  wedgePage->show();
  EXPECT_EQ(chart().getNumberOfPatches(), 1674);
  EXPECT_EQ(int(chart().getMeasurementDevice()), 7);
  EXPECT_EQ(qa->wedgeChart()->getNumberPatchPages(), 2);
  // The page speaks of the instrument the wedge took, not the one before.
  const auto* warning = wedgePage->findChild<QLabel*>(QStringLiteral("_patchWidthWarningLabel"));
  ASSERT_NE(warning, nullptr);
  EXPECT_FALSE(warning->isVisibleTo(wedgePage) && warning->text().contains(QStringLiteral("ZaDav")))
      << warning->text().toStdString();
  wedgePage->hide();
}

TEST_F(ChartLoadFrame, PrintQAChartOfNoWedgeIsToldOnceAndCleared) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  const QString path = plainChartFile(QStringLiteral("Plain.txf"));
  QSignalSpy dropped(chartModel, &TestChartModel::sgControlWedgeLayoutDropped);
  QSignalSpy green(wedgePage, &TestChartView::sgWorkflowStepSetGreen);
  wedgePage->onTestChartDropped(path);
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot load control wedge|No valid control wedge patches detected")});
  EXPECT_EQ(dropped.count(), 0);
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(chart().getNumberOfPatches(), 0);
  EXPECT_EQ(chart().getControlWedgeType(), -1);
  EXPECT_TRUE(mainLogHas(
      QStringLiteral("Cannot load control wedge. No valid control wedge patches detected in Plain")));
}

TEST_F(ChartLoadFrame, OptimisationChartHandsItsProfileToThePatchSet) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  ASSERT_EQ(WorkFlow::currentType(), 7);
  ASSERT_EQ(PatchSetModel::instance(), patchSet);
  // The profile to optimise carries a chart of 60 patches.
  TestChartInfo anchor;
  makeChart(anchor, 60);
  for (int i = 0; i < 60; ++i)
    anchor.getCorePatches()[i].addMeasuredColor(
        eIlluminationM2, new KvCT::LabColorValue({90.0 - i, 1.0, -2.0}, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  anchor.updateAllPatches();
  anchor.setCalibrationStandard(1, WorkflowKind::PrinterProfilePro);  // KvGA: nothing to ask on reading
  const QString profile = profileWithCxf(folder + "/Press.icc",
                                         CxfWrapper::instance()->serializeTestChartInfoToCxf(anchor, 3).toUtf8());
  TestChartInfo optimised;
  makeChart(optimised, 100);
  optimised.setOptimizeProfile(profile);
  const QString path = folder + "/Optimise.txf";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CxfWrapper::instance()->serializeTestChartInfoToCxf(optimised, 2).toUtf8());
  }
  chartPage->onTestChartDropped(path);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
  // The profile's anchor data make it the profile to optimise; the chart
  // keeps its own 100 patches.
  EXPECT_EQ(patchSet->getOptimizeProfile(), profile);
  EXPECT_EQ(patchSet->getNumberOfPatches(), 100);

  // A profile that is not there: the patch set says so, once.
  optimised.setOptimizeProfile(folder + "/Gone.icc");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CxfWrapper::instance()->serializeTestChartInfoToCxf(optimised, 2).toUtf8());
  }
  chartPage->onTestChartDropped(path);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("Error opening profile file: \n'%1'.").arg(folder + "/Gone.icc")))
      << boxes[0].toStdString();
}
