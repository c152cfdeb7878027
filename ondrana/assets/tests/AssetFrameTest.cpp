// The asset browser inside the real main frame, made by the program's own
// registration: no missing operation is logged for its pages, and a data
// set chosen in the tree is loaded by the data-compare page the frame wires,
// and the saved-workflow picker hands a chosen file to the workflow model.
#include "app/tests/MainFrameTestPages.h"
#include "workflow/WorkflowModel.h"
#include "assets/AssetsModel.h"
#include "assets/AssetView.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "core/CalibrationStandardNames.h"
#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/TestChartInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "engine/tests/EngineTestSupport.h"
#include "assets/tests/AssetTestSupport.h"
#include "assets/InfoView.h"
#include "settings/MessagePresenter.h"
#include "charts/PrinterListUtil.h"
#include "assets/WorkflowAssetView.h"
#include "workflow/WorkFlow.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// The checks here are EXPECT and not ASSERT, because an ASSERT returns without a value and so
// cannot stand in a function that returns a pointer. For a space the factory does not make, the
// failure is recorded and null goes back to the caller.
KvCT::ColorValue* assetFrameColor(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  EXPECT_NE(value, nullptr);
  if (value) {
    EXPECT_TRUE(value->setCoordinates(coordinates));
  }
  return value;
}

// A measurement file of a few CMYK patches, each read under M0, M1 and M2
// (a smooth spectrum and its L*a*b*), in the handheld's standard so that
// loading it asks nothing.
void writeMeasurements(const QString& path, int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // The four inks differ from patch to patch and stay between 0 and 100 for the small counts
    // used here: patch 2 gets 20, 7, 48 and 5. The third falls by one with each patch, so a count
    // above 51 would make it negative.
    patch.addTargetColor(assetFrameColor(KvCT::KvCS_CMYK, {10.0 * i, 5.0 + i, 50.0 - i, 2.5 * i}));
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      const int code = int(condition);
      std::vector<double> spectrum;
      // The sine swings between -1 and 1, so a band lies between 0.05 + 0.8 * 0.05 = 0.09 and 0.05
      // + 0.8 * 0.95 = 0.81, a plausible reflectance. The patch index and the condition shift the
      // phase, which keeps the spectra apart.
      for (int band = 0; band < 36; ++band)
        spectrum.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * band + i * 0.9 + code * 0.3)));
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      measured->addColorValue(assetFrameColor(KvCT::KvCS_Spectral, spectrum));
      measured->addColorValue(assetFrameColor(KvCT::KvCS_Lab, {40.0 + i, 5.0 * code, -3.0 * i}));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  // The folder is made first, since creating a file does not create the directories above it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setPatches(patches, QStringLiteral("Core"));
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::DataAnalysis);
  std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(path, true, 3));
  // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE, or they would go on without a file.
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->saveChart(chart));
}

// Builds a whole main frame for each test. The profile folder, the printer list and the strings
// are set before the frame is made, so that its pages start from them. At the end the frame goes
// before the world that made it, and then the static settings are put back for the next test.
class AssetsInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(systemIcc.isValid());
    qputenv("VDT_SYSTEM_ICC_FOLDER", systemIcc.path().toUtf8());
    PrinterListUtil::setPrinters({});
    StringsFactory::instance()->loadStrings();
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
  }
  void TearDown() override {
    frame.reset();
    world.reset();
    // Presenter and asker are static and would otherwise carry a finished test's lambda, with its
    // reference to a local list, into the next test.
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }
  QTemporaryDir systemIcc;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
};

} // namespace

TEST_F(AssetsInFrame, TheProgramMakesTheBrowserTheCatalogueAndThePanel) {
  // qobject_cast gives null both for a page that was not made and for one of another type, so the
  // null checks below cover the two cases together.
  auto* view = qobject_cast<AssetView*>(frame->pages().assetView.data());
  auto* assets = qobject_cast<AssetsModel*>(frame->pages().assetsModel.data());
  auto* info = qobject_cast<InfoView*>(frame->pages().infoDetails.data());
  auto* picker = qobject_cast<WorkflowAssetView*>(frame->pages().savedWorkflowView.data());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(info, nullptr);
  // These compare pointers: browser, tree, panel and picker must share one catalogue object, not
  // merely equal ones, or a change announced by one would not reach the others.
  EXPECT_EQ(view->assetsModel(), assets);
  EXPECT_EQ(view->assetTreeView()->assetsModel(), assets);
  EXPECT_EQ(info->assetsModel, assets);
  EXPECT_EQ(picker->assetsModel(), assets);
  EXPECT_EQ(picker->workflowTreeView()->assetsModel(), assets);
  EXPECT_EQ(picker->workflowTreeView()->model(), picker->itemModel());
}

TEST_F(AssetsInFrame, DataSetAChosenInTheTreeReachesTheDataComparePage) {
  auto* compare = qobject_cast<DataAnalysisView*>(frame->pages().dataCompareView.data());
  auto* compareModel = qobject_cast<DataAnalysisModel*>(frame->pages().dataCompareModel.data());
  ASSERT_NE(compare, nullptr);
  ASSERT_NE(compareModel, nullptr);
  auto* view = qobject_cast<AssetView*>(frame->pages().assetView.data());
  ASSERT_NE(view, nullptr);
  // The 1 picks the CMYK branch of the measurement folders and has to match the colour space
  // passed to startWorkflow, or the tree would look elsewhere for the file.
  const QString path = W::measurementsPath(1) + "Press run.mxf";
  ASSERT_NO_FATAL_FAILURE(writeMeasurements(path, 6));
  // Boxes and questions are noted, never shown.
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  // Any question is answered with no, so a load that needs a confirmation would not go through
  // unnoticed.
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
  frame->startWorkflow(WorkflowKind::DataAnalysis, 1);
  ASSERT_EQ(WorkFlow::currentType(), 15);
  emit frame->sgRebuildAssetView(WorkflowKind::DataAnalysis);
  QStandardItemModel* items = view->itemModel();
  // Row 0 of the item model is a spacer, so the first labelled node is row 1 and its files are
  // that row's children.
  ASSERT_EQ(items->item(1)->text(), "Measurement Data");
  ASSERT_EQ(items->item(1)->rowCount(), 1);
  const QModelIndex file = items->index(0, 0, items->index(1, 0));
  AssetTreeView* tree = view->assetTreeView();
  // Selecting the index and then calling onAssetSelected stands in for a mouse press on the row.
  tree->selectionModel()->select(file, QItemSelectionModel::ClearAndSelect);
  view->onAssetSelected(file);
  // The spy is made after the selection and so counts only what the load action itself sends.
  QSignalSpy animated(tree, &AssetTreeView::sgAnimateUpdate);
  tree->loadAction(22)->trigger();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  // The page loaded the file as data set A, and only as A.
  EXPECT_TRUE(compare->dataSetALoaded());
  EXPECT_EQ(compareModel->getDataSetAFileName(), path);
  EXPECT_EQ(compareModel->getDataSetA().size(), 6);
  EXPECT_EQ(compare->_dataSetALabel->text(), QStringLiteral("Press run.mxf"));
  EXPECT_TRUE(compareModel->getDataSetBFileName().isEmpty());
  EXPECT_TRUE(compareModel->getDataSetB().isEmpty());
  // The count is an ASSERT because at(0) on an empty spy would read out of range.
  ASSERT_EQ(animated.count(), 1);
  EXPECT_EQ(animated.at(0).at(0).value<Step>(), Step::DataSetA);
}

TEST_F(AssetsInFrame, ThePickerHandsASavedDisplayWorkflowToTheWorkflowModel) {
  auto* picker = qobject_cast<WorkflowAssetView*>(frame->pages().savedWorkflowView.data());
  auto* assets = qobject_cast<AssetsModel*>(frame->pages().assetsModel.data());
  QObject* workflows = frame->pages().workflowModel.data();
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(workflows, nullptr);
  const QString path = W::displayWorkflowsPath() + "Studio #1.dwxf";
  // touch writes a single letter, so the file is listed by its ending while its content cannot be
  // read as a workflow.
  touch(path);
  // A file action's rebuild request reaches the picker through the frame.
  emit assets->sgRebuildWorkflowSelector(true);
  QStandardItemModel* items = picker->itemModel();
  // Two rows are the spacer and one node: the saved file's kind is the only one shown.
  ASSERT_EQ(items->rowCount(), 2);
  ASSERT_EQ(items->item(1)->text(), "Display profiling");
  ASSERT_EQ(items->item(1)->rowCount(), 1);
  const QModelIndex file = items->index(0, 0, items->index(1, 0));
  WorkflowAssetTreeView* tree = picker->workflowTreeView();
  tree->setCurrentIndex(file);
  tree->onFileSelected(file);
  QSignalSpy animated(tree, &BaseAssetTreeView::sgAnimateUpdate);
  // The page is held here as a plain QObject, so the signal is named by its text. A signature that
  // does not match would show up only at run time, as a count of 0.
  QSignalSpy loaded(workflows, SIGNAL(sgWorkflowLoaded(bool)));
  // The log already holds lines from making the frame; the position kept here lets the check below
  // look at the new ones alone.
  const int linesBefore = enginetest::mainLog().size();
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  tree->loadWorkflowAction()->trigger();
  MessagePresenter::setPresenter({});
  ASSERT_EQ(animated.count(), 1);
  // The step is animated although the load fails, and the loaded signal below comes once as well;
  // its bool is not checked here.
  EXPECT_EQ(animated.at(0).at(0).value<Step>(), Step::IccDisplayProfile);
  ASSERT_EQ(loaded.count(), 1);
  const QStringList lines = enginetest::mainLog().mid(linesBefore);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.endsWith(path); }))
      << lines.join('\n').toStdString();
  // An empty file is no display workflow: the log names it, and one box,
  // the file's own, says why; the workflow pane adds none of its own.
  ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
  EXPECT_TRUE(boxes[0].startsWith("The file \"Studio #1.dwxf\" is damaged and was not read:\nIt does not read as a CxF3 "
                                  "document: "))
      << boxes[0].toStdString();
}
