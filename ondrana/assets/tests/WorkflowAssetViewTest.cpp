// The saved-workflow picker: its groups by customisation, the files of every
// group with their kind, colour space, icon and tool tip, what reopening each
// file animates and hands on, the context menu by file kind, the folders of
// the file actions, and which mouse button reopens.
#include "assets/tests/AssetTestSupport.h"

#include "app/Customization.h"
#include "settings/MessagePresenter.h"
#include "assets/WorkflowAssetView.h"
#include "TestPictures.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace assettest;

namespace workflowpickertest {

using W = WorkspaceUtilities;

// The picker runs against an emptied workspace. Its animation steps, load requests and messages
// are collected in lists, which the tests compare as a whole to see both what happened and in
// which order.
class WorkflowAssetViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(systemIcc.isValid());
    qputenv("VDT_SYSTEM_ICC_FOLDER", systemIcc.path().toUtf8());
    // The tests compare complete groups, so files left by an earlier test would make them fail.
    QDir(FolderUtils::instance()->productDataFolder()).removeRecursively();
    StringsFactory::instance()->loadStrings();
    // Collects messages instead of showing them, as a dialog would block the run. The function
    // refers to this fixture and must be taken out again before the fixture is gone.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { messages << text; });
    // Built here and not as a plain member, so that the strings and the message presenter are in
    // place before its constructor runs.
    picker = std::make_unique<WorkflowAssetView>();
    picker->setAssetsModel(&assets);
    // Steps and loads go into the same list, so a test can see that the animation comes before the
    // file is handed on.
    QObject::connect(tree(), &BaseAssetTreeView::sgAnimateUpdate,
                     [this](Step step) { calls << QStringLiteral("step %1").arg(toNumber(step)); });
    QObject::connect(tree(), &WorkflowAssetTreeView::sgLoadWorkFlow,
                     [this](const QString& path) { calls << QStringLiteral("load ") + path; });
  }
  void TearDown() override {
    // The picker goes first, while the lists its signals write to and the presenter are still
    // there.
    picker.reset();
    MessagePresenter::setPresenter({});
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }

  WorkflowAssetTreeView* tree() { return picker->workflowTreeView(); }
  QStandardItemModel& items() { return *picker->itemModel(); }

  // The texts of the rows under a parent ("" for the spacers).
  QStringList texts(const QModelIndex& parent = {}) {
    QStringList out;
    for (int row = 0; row < items().rowCount(parent); ++row) out << items().index(row, 0, parent).data().toString();
    return out;
  }
  // The row under the parent with that text.
  QModelIndex child(const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < items().rowCount(parent); ++row)
      if (items().index(row, 0, parent).data().toString() == text) return items().index(row, 0, parent);
    // An invalid index means not found, but a Qt model also reads it as the top level, so callers
    // have to check it before using it as a parent.
    return {};
  }
  // Follows group titles from the top to a row.
  QModelIndex at(const QStringList& path) {
    QModelIndex index;
    for (const QString& text : path) {
      index = child(index, text);
      // Stops at the first title that is missing. Going on with an invalid index would search for
      // the next title at the top level and could find the wrong row.
      if (!index.isValid()) return {};
    }
    return index;
  }
  // Makes the row current and selected as a press does.
  void choose(const QModelIndex& index) {
    tree()->setCurrentIndex(index);
    // Setting the current index does not stand in for the press, so the slot is called as well. A
    // reopening still needs onLoadWorkflow after this.
    tree()->onFileSelected(index);
  }

  QTemporaryDir systemIcc;
  AssetsModel assets;
  std::unique_ptr<WorkflowAssetView> picker;
  QStringList calls;
  QStringList messages;
};

const QStringList kPrinterGroups = {"Profiling",     "REZ",           "Optimization", "Transmissive Profiling",
                                    "Measure Chart", "Measure Reference"};
// The same groups as for RGB with CMYK Linearization added in second place.
const QStringList kCmykGroups = {"Profiling",     "CMYK Linearization", "REZ", "Optimization", "Transmissive Profiling",
                                 "Measure Chart", "Measure Reference"};

// Uses the customisation the program runs with, whereas the tests that call rebuild pass an
// edition of their own. Each group is preceded by a blank, disabled spacer row, so one group gives
// two rows.
TEST_F(WorkflowAssetViewTest, TheCustomisationInUseShowsTheDisplayGroupOnly) {
  picker->onRebuildWorkflowSelector(false);
  EXPECT_EQ(texts(), (QStringList{"", "Display profiling"}));
  EXPECT_FALSE(items().item(0)->isEnabled());
  EXPECT_EQ(tree()->model(), &items());
}

TEST_F(WorkflowAssetViewTest, AnEmptyWorkspaceListsEveryEnabledGroupEmptyAndExpanded) {
  // A default Customization enables all six groups, which gives twelve top rows with the spacers.
  Customization all;
  picker->rebuild(all.productEdition());
  EXPECT_EQ(texts(), (QStringList{"", "Display profiling", "", "Projector profiling", "", "RGB printer", "",
                                  "CMYK+(n) printer", "", "Printer Quality", "", "Device Link"}));
  EXPECT_EQ(texts(at({"RGB printer"})), kPrinterGroups);
  EXPECT_EQ(texts(at({"CMYK+(n) printer"})), kCmykGroups);
  for (const QString& group : {"Display profiling", "Projector profiling", "Printer Quality", "Device Link"})
    EXPECT_EQ(items().rowCount(at({group})), 0) << group.toStdString();
  // A std::function, because the lambda calls itself to go down into the groups below a group.
  std::function<void(const QModelIndex&)> checkGroups = [&](const QModelIndex& parent) {
    for (int row = 0; row < items().rowCount(parent); ++row) {
      const QModelIndex index = items().index(row, 0, parent);
      // Spacers have no text and carry neither icon nor expansion, so they are passed over.
      if (index.data().toString().isEmpty()) continue;
      EXPECT_TRUE(tree()->isExpanded(index)) << index.data().toString().toStdString();
      EXPECT_TRUE(index.data(Qt::ToolTipRole).toString().isEmpty());
      EXPECT_TRUE(sameIcon(index.data(Qt::DecorationRole).value<QIcon>(),
                           ":/Qeg2style/LandingPage/Workflow-Folder-icon-16x16.png"));
      checkGroups(index);
    }
  };
  checkGroups({});
}

// Where a saved file lies, where the picker shows it, and what reopening it
// animates and hands on.
struct SavedFile {
  const char* name;
  std::function<QString()> folder;
  QStringList group;
  int type;
  int colorSpace;
  const char* icon;
  QStringList steps;
};

const char* const kPickerDisplay = ":/Qeg2style/LandingPage/Display-icon-16x16.png";
const char* const kPickerProjector = ":/Qeg2style/LandingPage/Projector-icon-16x16.png";
const char* const kPickerPrinter = ":/Qeg2style/LandingPage/Printer-icon-16x16.png";

// Built once and shared by the two tests that walk through it. Each group gets exactly one file,
// so a file that lands in the wrong group shows up there as an extra row. The CMYK files are
// spread over colour spaces 1 to 5, which all belong to the same top group, while 0 is RGB.
const std::vector<SavedFile>& savedFiles() {
  static const std::vector<SavedFile> rows = {
      {"Studio.dwxf", [] { return W::displayWorkflowsPath(); }, {"Display profiling"}, 1, -1, kPickerDisplay, {"step 20"}},
      {"Hall.pjxf", [] { return W::projectorWorkflowsPath(); }, {"Projector profiling"}, 2, -1, kPickerProjector, {"step 25"}},
      {"Matte.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfilePro, 0); }, {"RGB printer", "Profiling"}, 6, 0, kPickerPrinter, {"step 14"}},
      {"Rez.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, 0); }, {"RGB printer", "REZ"}, 8, 0, kPickerPrinter, {"step 14"}},
      {"Opt.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileOptimization, 0); }, {"RGB printer", "Optimization"}, 7, 0, kPickerPrinter, {"step 14"}},
      {"Film.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterTransmissiveProfile, 0); },
       {"RGB printer", "Transmissive Profiling"}, 29, 0, kPickerPrinter, {"step 67"}},
      {"Chart.cwxf", [] { return W::measureChartWorkflowsPath(0); }, {"RGB printer", "Measure Chart"}, 18, 0, kPickerPrinter,
       {"step 57"}},
      {"Ref.rwxf", [] { return W::measureReferenceWorkflowsPath(0); }, {"RGB printer", "Measure Reference"}, 19, 0,
       kPickerPrinter, {"step 57"}},
      {"Gloss.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfilePro, 1); }, {"CMYK+(n) printer", "Profiling"}, 6, 1, kPickerPrinter,
       {"step 14"}},
      {"Lin.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileLinearization, 3); }, {"CMYK+(n) printer", "CMYK Linearization"}, 9, 3, kPickerPrinter,
       {"step 14"}},
      {"Rez4.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, 5); }, {"CMYK+(n) printer", "REZ"}, 8, 5, kPickerPrinter, {"step 14"}},
      {"Opt2.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterProfileOptimization, 2); }, {"CMYK+(n) printer", "Optimization"}, 7, 2, kPickerPrinter,
       {"step 14"}},
      {"Film1.pwxf", [] { return W::workflowsPath(WorkflowKind::PrinterTransmissiveProfile, 1); },
       {"CMYK+(n) printer", "Transmissive Profiling"}, 29, 1, kPickerPrinter, {"step 67"}},
      {"Chart3.cwxf", [] { return W::measureChartWorkflowsPath(4); }, {"CMYK+(n) printer", "Measure Chart"}, 18, 4,
       kPickerPrinter, {"step 57"}},
      {"Ref1.rwxf", [] { return W::measureReferenceWorkflowsPath(1); }, {"CMYK+(n) printer", "Measure Reference"}, 19,
       1, kPickerPrinter, {"step 57"}},
      {"Press QA.pwxf", [] { return W::printerQAWorkflowsPath(1); }, {"Printer Quality"}, 13, 1, kPickerPrinter,
       {"step 8", "step 9"}},
      {"Link.lwxf", [] { return W::deviceLinkProfilingWorkflowsPath(); }, {"Device Link"}, 20, -1, kPickerPrinter,
       {"step 45"}},
  };
  return rows;
}

TEST_F(WorkflowAssetViewTest, EverySavedFileIsListedInItsGroupAndReopensAtItsStep) {
  // The files must exist before the rebuild, since that is when the picker reads the folders.
  for (const SavedFile& file : savedFiles()) touch(file.folder() + file.name);
  Customization all;
  picker->rebuild(all.productEdition());
  for (const SavedFile& file : savedFiles()) {
    SCOPED_TRACE(file.name);
    const QModelIndex group = at(file.group);
    // Needed before the next lines, as an invalid index would be read as the top level of the
    // tree.
    ASSERT_TRUE(group.isValid());
    EXPECT_EQ(texts(group), QStringList{file.name});
    const QModelIndex item = child(group, file.name);
    EXPECT_EQ(item.data(KorvelStandardItem::WorkflowTypeRole).toInt(), file.type);
    EXPECT_EQ(item.data(KorvelStandardItem::ColorSpaceRole).toInt(), file.colorSpace);
    EXPECT_EQ(item.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Click on the file %1 to load the workflow data").arg(file.name));
    EXPECT_TRUE(sameIcon(item.data(Qt::DecorationRole).value<QIcon>(), file.icon));
    // Cleared for each file, so the comparison below sees the calls of this file alone.
    calls.clear();
    choose(item);
    tree()->onLoadWorkflow();
    // The steps come first and the full path last. Press QA.pwxf is the one file with two steps:
    // step 8, step 9, then the load.
    EXPECT_EQ(calls, QStringList(file.steps) << QStringLiteral("load ") + file.folder() + file.name);
  }
  EXPECT_TRUE(messages.isEmpty());
}

// The colour space decides the order first and the name second. alpha.pwxf of space 4 therefore
// comes after Gamma.pwxf of space 2, and Alpha.pwxf of space 1 is a separate row. notes.txt is
// left out for its ending.
TEST_F(WorkflowAssetViewTest, ACmykSubGroupListsItsColourSpacesInOrderAndEachByNameIgnoringCase) {
  touch(W::workflowsPath(WorkflowKind::PrinterProfilePro, 4) + "alpha.pwxf");
  touch(W::workflowsPath(WorkflowKind::PrinterProfilePro, 1) + "beta.pwxf");
  touch(W::workflowsPath(WorkflowKind::PrinterProfilePro, 1) + "Alpha.pwxf");
  touch(W::workflowsPath(WorkflowKind::PrinterProfilePro, 1) + "notes.txt");
  touch(W::workflowsPath(WorkflowKind::PrinterProfilePro, 2) + "Gamma.pwxf");
  Customization all;
  picker->rebuild(all.productEdition());
  const QModelIndex profiling = at({"CMYK+(n) printer", "Profiling"});
  EXPECT_EQ(texts(profiling), (QStringList{"Alpha.pwxf", "beta.pwxf", "Gamma.pwxf", "alpha.pwxf"}));
  QList<int> spaces;
  for (int row = 0; row < items().rowCount(profiling); ++row)
    spaces << items().index(row, 0, profiling).data(KorvelStandardItem::ColorSpaceRole).toInt();
  // The numbers prove which folder each row came from, which the two names that differ only in
  // case do not show clearly.
  EXPECT_EQ(spaces, (QList<int>{1, 1, 2, 4}));
}

TEST_F(WorkflowAssetViewTest, GroupTitlesAndSpacersReopenNothing) {
  Customization all;
  picker->rebuild(all.productEdition());
  // A spacer, a top title and a title one level down. Each is tried through the slot and through
  // the menu action, and neither may animate, load or show a message.
  for (const QModelIndex& index : {items().index(0, 0), at({"RGB printer"}), at({"RGB printer", "REZ"})}) {
    choose(index);
    tree()->onLoadWorkflow();
    tree()->loadWorkflowAction()->trigger();
  }
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WorkflowAssetViewTest, TheContextMenuIsOfferedForProfileDisplayAndProjectorWorkflowsOnly) {
  for (const SavedFile& file : savedFiles()) touch(file.folder() + file.name);
  Customization all;
  picker->rebuild(all.productEdition());
  const QStringList menu = {"Select as workflow", "Delete File", "Rename File", "Show in Finder"};
  for (const SavedFile& file : savedFiles()) {
    SCOPED_TRACE(file.name);
    tree()->setCurrentIndex(at(QStringList(file.group) << file.name));
    QStringList shown;
    for (QAction* action : tree()->contextMenuActions()) shown << action->text();
    const QString name = QString::fromLatin1(file.name);
    // The ending decides, not the group: Chart.cwxf, Ref.rwxf and Link.lwxf can be reopened by a
    // click but get an empty menu.
    const bool offered = name.endsWith(".pwxf") || name.endsWith(".dwxf") || name.endsWith(".pjxf");
    EXPECT_EQ(shown, offered ? menu : QStringList());
    if (offered) EXPECT_EQ(tree()->selectedFiles(), QStringList{name});
  }
  // A group title has no file behind it, so its menu is empty too.
  tree()->setCurrentIndex(at({"Display profiling"}));
  EXPECT_TRUE(tree()->contextMenuActions().isEmpty());
  EXPECT_EQ(tree()->loadWorkflowAction()->shortcut(), QKeySequence("Alt+W"));
}

// The file actions act on the folder that the item's kind and colour space
// give by the file's extension, and on nothing where there is none.
TEST_F(WorkflowAssetViewTest, TheFileActionsFindTheFolderByExtensionKindAndColourSpace) {
  struct Row {
    const char* name;
    int type;
    int colorSpace;
    std::function<QString()> folder;
  };
  // For .pwxf the kind and colour space pick the folder: kind 7 with space 2 and kind 13 with
  // space 1 give different ones. For .dwxf, .pjxf, .lsxf and .lwxf the ending is enough, as the
  // .dwxf row shows with a printer kind and space 3. The last three rows have no folder.
  const std::vector<Row> rows = {
      {"a.pwxf", 7, 2, [] { return W::workflowsPath(WorkflowKind::PrinterProfileOptimization, 2); }},
      {"a.pwxf", 13, 1, [] { return W::printerQAWorkflowsPath(1); }},
      {"a.dwxf", 6, 3, [] { return W::displayWorkflowsPath(); }},
      {"a.pjxf", 0, 0, [] { return W::projectorWorkflowsPath(); }},
      {"a.lsxf", 20, -1, [] { return W::deviceLinkProfileSettingsPath(); }},
      {"a.lwxf", 20, -1, [] { return W::deviceLinkProfilingWorkflowsPath(); }},
      {"a.cwxf", 18, 0, [] { return QString(); }},
      {"a.rwxf", 19, 0, [] { return QString(); }},
      {"a.txt", 6, 0, [] { return QString(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    items().clear();
    // The returned item is the parent for further rows, not the spacer itself: the spacer becomes
    // top row 0 and the file added next is top row 1, which is made current below.
    QStandardItem* root = picker->appendSpacerRow();
    root->appendRow(new KorvelStandardItem(QIcon(), toWorkflowKind(row.type), row.colorSpace, row.name, QString()));
    tree()->setCurrentIndex(items().index(1, 0));
    const QString folder = row.folder();
    // Without a folder the path must be empty. Returning the bare file name would point the file
    // actions at the current folder.
    EXPECT_EQ(tree()->filePath(row.name), folder.isEmpty() ? QString() : folder + row.name);
  }
}

// A left-button press reopens at once; a right-button press only selects.
TEST_F(WorkflowAssetViewTest, OnlyALeftButtonPressReopens) {
  touch(W::displayWorkflowsPath() + "Studio.dwxf");
  picker->onRebuildWorkflowSelector(false);
  picker->resize(300, 400);
  picker->show();
  // The row needs its final place on the screen before its centre can be worked out and clicked.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
  const QModelIndex file = at({"Display profiling", "Studio.dwxf"});
  // The rectangle is in coordinates of the viewport, so the mouse events are sent to the viewport
  // and not to the tree.
  const QPoint where = tree()->visualRect(file).center();
  QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, where);
  QTest::mouseRelease(tree()->viewport(), Qt::RightButton, {}, where);
  // The right button goes first, while the list of calls is still empty; the row is selected all
  // the same, which the context menu depends on.
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(tree()->selectedFiles(), QStringList{"Studio.dwxf"});
  QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, where);
  QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, where);
  // One press and release gives one step and one load. A handler that reacted to both would add
  // the entries twice.
  EXPECT_EQ(calls, (QStringList{"step 20", "load " + W::displayWorkflowsPath() + "Studio.dwxf"}));
  const QImage shot = picker->grab().toImage();
  // Keeps a picture of the panel for people to look at. Whether it could be saved is not checked,
  // only that the panel could be drawn.
  shot.save(vdt::test::picturePath(QStringLiteral("workflow-picker.png")));
  EXPECT_FALSE(shot.isNull());
}

TEST_F(WorkflowAssetViewTest, ThePanelAndItsTreeCarryTheirNames) {
  EXPECT_EQ(tree()->objectName(), "workflowAssetTreeView");
  // The general accessor and the typed one must give the same tree, as code that knows only the
  // base panel uses the first.
  EXPECT_EQ(picker->treeView(), tree());
  // Setting the model on the panel has to reach the tree as well.
  EXPECT_EQ(tree()->assetsModel(), &assets);
  EXPECT_EQ(picker->assetsModel(), &assets);
  EXPECT_TRUE(tree()->verticalScrollBar()->styleSheet().startsWith("QScrollBar:vertical {"));
}

} // namespace workflowpickertest
