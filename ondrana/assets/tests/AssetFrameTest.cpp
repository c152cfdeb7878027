// The asset browser inside the real main frame, made by the program's own
// registration: no missing operation is logged for its pages, and a data
// set chosen in the tree reaches the data-compare page the frame wires, and
// the saved-workflow picker hands a chosen file to the workflow model.
#include "app/tests/MainFrameTestPages.h"
#include "engine/tests/EngineTestSupport.h"
#include "assets/tests/AssetTestSupport.h"
#include "assets/InfoView.h"
#include "settings/MessagePresenter.h"
#include "charts/PrinterListUtil.h"
#include "assets/WorkflowAssetView.h"

#include <QAction>
#include <QSignalSpy>

using namespace assettest;

// Stands for the data-compare page, whose folder is built apart.
class DataCompareRecorder : public QWidget {
  Q_OBJECT
 public:
  DataCompareRecorder() { setObjectName(QStringLiteral("gDataCompareView")); }
  QStringList calls;
 public slots:
  void onDataSetADropped(const QString& path) { calls << "A " + path; }
  void onDataSetBDropped(const QString& path) { calls << "B " + path; }
};

namespace {

using W = WorkspaceUtilities;

class AssetsInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(systemIcc.isValid());
    qputenv("VDT_SYSTEM_ICC_FOLDER", systemIcc.path().toUtf8());
    PrinterListUtil::setPrinters({});
    StringsFactory::instance()->loadStrings();
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    world->registerDouble(QStringLiteral("gDataCompareView"), [this](MainFrame*) -> QObject* {
      compare = new DataCompareRecorder;
      return compare;
    });
    frame = world->makeFrame();
  }
  void TearDown() override {
    frame.reset();
    world.reset();
    WorkflowModel::setWorkflowType(0, -1);
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }
  QTemporaryDir systemIcc;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
  DataCompareRecorder* compare = nullptr;
};

} // namespace

TEST_F(AssetsInFrame, TheProgramMakesTheBrowserTheCatalogueAndThePanel) {
  auto* view = qobject_cast<AssetView*>(frame->page(QStringLiteral("_assetView")));
  auto* assets = qobject_cast<AssetsModel*>(frame->page(QStringLiteral("_assetsModel")));
  auto* info = qobject_cast<InfoView*>(frame->page(QStringLiteral("_infoDetails")));
  auto* picker = qobject_cast<WorkflowAssetView*>(frame->page(QStringLiteral("_savedWorkflowView")));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(view->assetsModel(), assets);
  EXPECT_EQ(view->assetTreeView()->assetsModel(), assets);
  EXPECT_EQ(info->assetsModel, assets);
  EXPECT_EQ(picker->assetsModel(), assets);
  EXPECT_EQ(picker->workflowTreeView()->assetsModel(), assets);
  EXPECT_EQ(picker->workflowTreeView()->model(), picker->itemModel());
  for (const QString& line : enginetest::mainLog()) {
    EXPECT_FALSE(line.contains("has no operation") &&
                 (line.contains("_assetView") || line.contains("_assetsModel") || line.contains("_infoDetails") ||
                  line.contains("_savedWorkflowView")))
        << line.toStdString();
  }
}

TEST_F(AssetsInFrame, DataSetAChosenInTheTreeReachesTheDataComparePage) {
  ASSERT_NE(compare, nullptr);
  auto* view = qobject_cast<AssetView*>(frame->page(QStringLiteral("_assetView")));
  ASSERT_NE(view, nullptr);
  const QString path = W::measurementsPath(0) + "Press run.mxf";
  touch(path);
  WorkflowModel::setWorkflowType(15, 0);
  emit frame->sgRebuildAssetView(15);
  QStandardItemModel* items = view->itemModel();
  ASSERT_EQ(items->item(1)->text(), "Measurement Data");
  ASSERT_EQ(items->item(1)->rowCount(), 1);
  const QModelIndex file = items->index(0, 0, items->index(1, 0));
  AssetTreeView* tree = view->assetTreeView();
  tree->selectionModel()->select(file, QItemSelectionModel::ClearAndSelect);
  view->onAssetSelected(file);
  QSignalSpy animated(tree, &AssetTreeView::sgAnimateUpdate);
  tree->loadAction(22)->trigger();
  EXPECT_EQ(compare->calls, QStringList{"A " + path});
  ASSERT_EQ(animated.count(), 1);
  EXPECT_EQ(animated.at(0).at(0).toInt(), 36);
}

TEST_F(AssetsInFrame, ThePickerHandsASavedDisplayWorkflowToTheWorkflowModel) {
  auto* picker = qobject_cast<WorkflowAssetView*>(frame->page(QStringLiteral("_savedWorkflowView")));
  auto* assets = qobject_cast<AssetsModel*>(frame->page(QStringLiteral("_assetsModel")));
  QObject* workflows = frame->page(QStringLiteral("gWorkflowModel"));
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(workflows, nullptr);
  const QString path = W::displayWorkflowsPath() + "Studio #1.dwxf";
  touch(path);
  // A file action's rebuild request reaches the picker through the frame.
  emit assets->sgRebuildWorkflowSelector(true);
  QStandardItemModel* items = picker->itemModel();
  ASSERT_EQ(items->rowCount(), 2);
  ASSERT_EQ(items->item(1)->text(), "Display profiling");
  ASSERT_EQ(items->item(1)->rowCount(), 1);
  const QModelIndex file = items->index(0, 0, items->index(1, 0));
  WorkflowAssetTreeView* tree = picker->workflowTreeView();
  tree->setCurrentIndex(file);
  tree->onFileSelected(file);
  QSignalSpy animated(tree, &BaseAssetTreeView::sgAnimateUpdate);
  QSignalSpy loaded(workflows, SIGNAL(sgWorkflowLoaded(bool)));
  const int linesBefore = enginetest::mainLog().size();
  QStringList boxes;
  MessagePresenter::setPresenter(
      [&boxes](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  tree->loadWorkflowAction()->trigger();
  MessagePresenter::setPresenter({});
  ASSERT_EQ(animated.count(), 1);
  EXPECT_EQ(animated.at(0).at(0).toInt(), 20);
  ASSERT_EQ(loaded.count(), 1);
  const QStringList lines = enginetest::mainLog().mid(linesBefore);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.endsWith(path); }))
      << lines.join('\n').toStdString();
  // An empty file is no display workflow: the log names it and the workflow
  // pane says so.
  EXPECT_EQ(boxes, QStringList{"Error loading workflow"});
}

#include "AssetFrameTest.moc"
