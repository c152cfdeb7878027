// The asset browser's tree: the context menu of every workflow kind by file
// kind, the Alt letters, the load-in slots with their paths and steps, the
// folders of the file actions and the file actions themselves (rename with
// its companion file, refused names, delete with its questions).
#include "assets/tests/AssetTestSupport.h"

#include "engine/tests/EngineTestSupport.h"
#include "settings/MessagePresenter.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// Adds an ordered log to the browser fixture. Signals of the tree and of the scanning table's
// helper are written into one list of texts, so a test can compare in one step which signals came,
// with which path, and in which order.
class AssetTreeViewTest : public AssetBrowserTest {
 protected:
  // The base runs first, since it makes the browser whose tree is connected here and installs the
  // table's helper.
  void SetUp() override {
    AssetBrowserTest::SetUp();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      messages << text;
    });
    connectRecorder(tree());
    connectRecorder(Tarvo3TransmissiveAssets::instance());
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    AssetBrowserTest::TearDown();
  }

  // Records every load-in signal and animated step of a source in order.
  void connectRecorder(QObject* source) {
    // The cast picks the set of connections for the source; an object of neither type is passed
    // over without a failure. The tree's lambdas need no context object, because the tree goes
    // with the browser in TearDown, while the log still exists.
    if (auto* t = qobject_cast<AssetTreeView*>(source)) {
      QObject::connect(t, &AssetTreeView::sgAnimateUpdate,
                       [this](Step step) { calls << QStringLiteral("step %1").arg(toNumber(step)); });
// The macro turns the signal's name into the logged text, so sgLoadInPatchSetPage with /x/a.pxf is
// logged as "sgLoadInPatchSetPage(/x/a.pxf)". qOverload is needed because sgLoadInMeasurementPage
// also exists with a list of paths; that form is connected separately and logged in square
// brackets.
#define RECORD(signal)                                                                              \
  QObject::connect(t, qOverload<const QString&>(&AssetTreeView::signal),                            \
                   [this](const QString& path) { calls << QStringLiteral(#signal "(%1)").arg(path); });
      RECORD(sgLoadInPatchSetPage) RECORD(sgLoadInTestChartPage) RECORD(sgLoadInMeasurementPage)
      RECORD(sgLoadInREZPage) RECORD(sgLoadInLinearizationResultsPage) RECORD(sgLoadInReferencePage)
      RECORD(sgLoadInLightingParametersPage) RECORD(sgLoadInProfileSettingsPage) RECORD(sgLoadInPrinterProfilePage)
      RECORD(sgLoadInTransTestChartPage) RECORD(sgLoadInTransLightBoxPage) RECORD(sgLoadInFirstMeasurementPage)
      RECORD(sgLoadInSecondTransTestChartPage) RECORD(sgLoadInSecondMeasurementPage) RECORD(sgLoadInViewingLightBoxPage)
      RECORD(sgLoadInHoleyCheckerProfilePage) RECORD(sgLoadInPatchSetEditorPage) RECORD(sgLoadInDataSetAPage)
      RECORD(sgLoadInDataSetBPage) RECORD(sgLoadInDefineChartPage) RECORD(sgLoadInDefineChartMeasurementPage)
      RECORD(sgLoadInDisplayProfileOptionsPage) RECORD(sgLoadInDisplayProfileSettingsPage)
      RECORD(sgLoadInDisplayPatchSetPage) RECORD(sgLoadInDisplayMeasurementPage) RECORD(sgLoadInDisplayProfilePage)
      RECORD(sgLoadInSourceProfilePage) RECORD(sgLoadInDestinationProfilePage)
      RECORD(sgLoadInDeviceLinkProfileSettingsPage) RECORD(sgLoadInDeviceLinkProfilePage) RECORD(sgLoadWorkFlow)
#undef RECORD
      QObject::connect(t, qOverload<const QStringList&>(&AssetTreeView::sgLoadInMeasurementPage),
                       [this](const QStringList& paths) { calls << "sgLoadInMeasurementPage[" + paths.join(",") + "]"; });
    } else if (auto* scanning = qobject_cast<Tarvo3TransmissiveAssets*>(source)) {
      // The table's helper outlives the test: the browser bounds these.
      QObject::connect(scanning, &Tarvo3TransmissiveAssets::sgLoadInPatchSetPage, view.get(),
                       [this](const QString& path) { calls << "table.sgLoadInPatchSetPage(" + path + ")"; });
      // The "table." prefix tells these entries from the tree's, which has a signal of the same
      // name for patch sets.
      QObject::connect(scanning, &Tarvo3TransmissiveAssets::sgLoadInLightBoxMeasurementViewPage, view.get(),
                       [this](const QString& path) { calls << "table.sgLoadInLightBoxMeasurementViewPage(" + path + ")"; });
      QObject::connect(scanning, &Tarvo3TransmissiveAssets::sgAnimateUpdate, view.get(),
                       [this](Step step) { calls << QStringLiteral("table.step %1").arg(toNumber(step)); });
    }
  }


  // The menu as action numbers ("F" for the three file actions at its end).
  QStringList menu(int kind) {
    // Asks for the actions directly, without opening a menu, which would wait for the user.
    const QList<QAction*> actions = tree()->contextMenuActions(toWorkflowKind(kind));
    QStringList entries;
    for (QAction* action : actions) {
      // 0 means that the action is not one of the numbered load actions. Such an action is entered
      // by its text, as the file actions and the table's own "Select as" entries are.
      int number = 0;
      for (int n = 1; n <= AssetTreeView::kLoadActionCount; ++n)
        if (tree()->loadAction(n) == action) number = n;
      entries << (number ? QString::number(number) : action->text());
    }
    return entries;
  }

  // Lists a profile in the catalogue as the browser does.
  void listProfile(const QString& path) {
    // The map is fetched, extended and set again as a whole. The key is the base name in lower
    // case, "paper" for Paper.ICC, and a second profile with that key replaces the first. The file
    // need not exist for this.
    ProfileMap profiles = assets.profileMap();
    profiles.insert(QFileInfo(path).completeBaseName().toLower(), QFileInfo(path));
    assets.setProfileMap(profiles);
  }

  QStringList calls;
  QStringList messages;
};

// The list is taken by value so that the three entries can be appended to a temporary. Their order
// is part of what is checked.
QStringList withFileActions(QStringList entries) {
  return entries << "Delete File" << "Rename File" << "Show in Finder";
}

} // namespace

TEST_F(AssetTreeViewTest, TheMenuOffersTheActionsOfTheKindAndTheFile) {
  struct Case {
    int kind;
    const char* name;
    // An empty list and no list differ: the first stands for a menu with just the three file
    // actions, the second for no menu.
    std::optional<QStringList> entries;  // nullopt: no menu at all
  };
  const std::optional<QStringList> noMenu;
  const QStringList fileOnly;
  // A row is read as kind, file name and load actions. For {6, "a.txf"} the menu must be 3, 5,
  // Delete File, Rename File, Show in Finder. The order counts too, as in the rows for kind 29
  // where 11 stands before 8. "a.ICM" shows that the ending is matched in any case.
  const std::vector<Case> cases = {
      {0, "a.pxf", noMenu},
      {1, "a.dpxf", QStringList{"24"}}, {1, "a.dpsf", QStringList{"25"}}, {1, "a.dmxf", QStringList{"27"}},
      {1, "a.dwxf", QStringList{"29"}}, {1, "a.dptf", QStringList{"3"}}, {1, "a.icc", QStringList{"24", "25", "27", "28"}},
      {1, "a.txt", noMenu},
      {2, "a.ppxf", QStringList{"30"}}, {2, "a.ppsf", QStringList{"31"}}, {2, "a.pmxf", QStringList{"32"}},
      {2, "a.pjxf", QStringList{"34"}}, {2, "a.ICM", QStringList{"30", "31", "32", "33"}}, {2, "a.dmxf", noMenu},
      {6, "a.pxf", QStringList{"3"}}, {13, "a.pxf", QStringList{"1"}}, {6, "a.txf", QStringList{"3", "5"}},
      {13, "a.txf", QStringList{"2"}}, {10, "a.mxf", QStringList{"4"}}, {12, "a.mxf", QStringList{"4"}},
      {6, "a.mxf", QStringList{"3", "5", "6"}}, {9, "a.mxf", QStringList{"3", "5", "6"}},
      {13, "a.mxf", QStringList{"3", "5", "6"}}, {8, "a.rmxf", QStringList{"3", "5", "6"}},
      {6, "a.lxf", QStringList{"17"}}, {7, "a.rxf", QStringList{"15"}}, {8, "a.oxf", QStringList{"16"}},
      {9, "a.sxf", QStringList{"18"}}, {10, "a.pwxf", QStringList{"20"}}, {6, "a.icc", QStringList{"3", "5", "6", "17", "18", "19"}},
      {7, "a.icc", QStringList{"3"}}, {12, "a.txt", noMenu},
      {14, "a.icc", QStringList{"21"}}, {14, "a.mxf", noMenu},
      {15, "a.icc", QStringList{"22", "23"}}, {15, "a.mxf", QStringList{"22", "23"}}, {15, "a.cmxf", QStringList{"22", "23"}},
      {15, "a.rmxf", QStringList{"22", "23"}}, {15, "a.pxf", noMenu},
      {18, "a.cmxf", QStringList{"35", "36"}}, {18, "a.cwxf", QStringList{"37"}}, {18, "a.rmxf", noMenu},
      {19, "a.rmxf", QStringList{"38", "39"}}, {19, "a.rwxf", QStringList{"40"}}, {19, "a.cmxf", noMenu},
      {20, "a.lsxf", QStringList{"43"}}, {20, "a.lwxf", QStringList{"45"}}, {20, "a.icc", QStringList{"41", "42"}},
      {20, "a.txt", fileOnly},
      {26, "a.icc", QStringList{"46"}}, {26, "a.mxf", QStringList{"46"}}, {26, "a.txf", QStringList{"46"}},
      {26, "a.pxf", QStringList{"46"}}, {26, "a.lxf", noMenu},
      {29, "a.t1xf", QStringList{"7"}}, {29, "a.lb1xf", QStringList{"7", "11"}}, {29, "a.tm1xf", QStringList{"7", "11", "8"}},
      {29, "a.t2xf", QStringList{"7", "11", "8", "9"}}, {29, "a.tm2xf", QStringList{"7", "11", "8", "9", "10"}},
      {29, "a.lb2xf", QStringList{"7", "11", "8", "9", "10", "12"}}, {29, "a.sxf", QStringList{"18"}},
      {29, "a.lxf", QStringList{"17"}}, {29, "a.icc", QStringList{"7", "11", "8", "18", "9", "10", "12", "17", "19"}},
      {29, "a.txt", fileOnly},
      {30, "a.pxf", QStringList{"3"}},
      {30, "a.lb2xf", QStringList{"3", "Select as Test Chart", "Select as Spot Measurements", "Select as Light Box Measurements",
                                  "Select as Test Chart Measurements", "Select as Viewing Light Box Measurements"}},
      {30, "a.lxf", QStringList{"Select as Lighting"}}, {30, "a.sxf", QStringList{"Select as Profile Settings"}},
      {30, "a.icc", QStringList{"3", "Select as Test Chart", "Select as Spot Measurements", "Select as Light Box Measurements",
                                "Select as Test Chart Measurements", "Select as Viewing Light Box Measurements",
                                "Select as Lighting", "Select as Profile Settings", "19"}},
      {30, "a.mxf", fileOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
    // The kind is set before the selection, because selecting runs the browser's own handler,
    // which should already see the right workflow. The names are mere rows of the model; no files
    // are written for them.
    enter(toWorkflowKind(c.kind), 1);
    select({QString::fromLatin1(c.name)});
    const QStringList shown = menu(c.kind);
    if (!c.entries)
      EXPECT_TRUE(shown.isEmpty()) << shown.join(",").toStdString();
    else
      EXPECT_EQ(shown, withFileActions(*c.entries));
  }
  // Every other kind: the file actions only.
  for (int kind : {3, 4, 5, 11, 16, 17, 21, 22, 23, 24, 25, 27, 28}) {
    enter(toWorkflowKind(kind), 1);
    select({QStringLiteral("a.pxf")});
    EXPECT_EQ(menu(kind), withFileActions({})) << kind;
  }
  // Nothing selected: no menu.
  AssetTreeView fresh;
  // This tree was never given a model or a selection, so the call has to cope with having neither.
  EXPECT_TRUE(fresh.contextMenuActions(WorkflowKind::PrinterProfilePro).isEmpty());
}

TEST_F(AssetTreeViewTest, PrinterQAMeasurementsOfferTheReferenceOrSwitchToSeveral) {
  enter(WorkflowKind::PrinterQA, 1);
  // The file has to exist: for this kind a measurement found in the reference folder is offered as
  // the reference, action 13, while another name gets the usual 3, 5 and 6.
  touch(W::referenceMeasurementsPath(1) + "ref.mxf");
  select({"ref.mxf"});
  EXPECT_EQ(menu(13), withFileActions({"13"}));
  select({"qa.mxf"});
  // select leaves the tree in extended selection, so single selection is set by hand here. Asking
  // for the menu of a measurement has to switch it back, which is what lets the user mark several
  // files.
  tree()->setSelectionMode(QAbstractItemView::SingleSelection);
  EXPECT_EQ(menu(13), withFileActions({"3", "5", "6"}));
  EXPECT_EQ(tree()->selectionMode(), QAbstractItemView::ExtendedSelection);
  touch(W::qaMeasurementsPath(1) + "one.mxf");
  touch(W::qaMeasurementsPath(1) + "two.mxf");
  select({"one.mxf", "two.mxf"});
  // With two measurements marked, the three single-file actions give way to action 14, which loads
  // them together.
  EXPECT_EQ(menu(13), withFileActions({"14"}));
  calls.clear();
  tree()->loadAction(14)->trigger();
  // One step and one signal carry both files. A signal for each file would show as two entries in
  // round brackets instead.
  EXPECT_EQ(calls, (QStringList{"step 8", "sgLoadInMeasurementPage[" + W::qaMeasurementsPath(1) + "one.mxf," +
                                              W::qaMeasurementsPath(1) + "two.mxf]"}));
}

TEST_F(AssetTreeViewTest, ADeviceLinkOffersItsOwnEntryAndLoadsThroughEveryLinkStep) {
  enginetest::useBuiltEngine();
  const QString link = enginetest::writeProfile(cmsSigLinkClass, cmsSigCmykData, {}, 0, "Link.icc");
  const QString printer = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {}, 0, "Press.icc");
  // Both profiles must be in the catalogue, as a profile's folder is found through it. Their names
  // share the ending .icc, so the different menus below can come only from the device class inside
  // the files.
  listProfile(link);
  listProfile(printer);
  enter(WorkflowKind::DeviceLinkProfile, 1);
  select({"Link.icc"});
  EXPECT_EQ(menu(20), withFileActions({"44"}));
  calls.clear();
  tree()->loadAction(44)->trigger();
  // A link passes through four steps, from 45 down to 42, before its path is sent once at the end.
  EXPECT_EQ(calls, (QStringList{"step 45", "step 44", "step 43", "step 42",
                                "sgLoadInDeviceLinkProfilePage(" + QFileInfo(link).absoluteFilePath() + ")"}));
  select({"Press.icc"});
  EXPECT_EQ(menu(20), withFileActions({"41", "42"}));
}

TEST_F(AssetTreeViewTest, LoadInSlotsSendTheFullPathAndAnimateTheirSteps) {
  struct Case {
    int kind;
    QStringList names;
    int action;
    // The expected calls are a function, so the folders are worked out inside the loop, after the
    // row's workflow has been entered.
    std::function<QStringList()> expected;
  };
  // A constant int with a constant initialiser can be read in the lambdas below without a capture.
  // As a plain variable it would no longer compile there.
  const int cs = 1;
  // Most rows expect the step first and then the path; action 27 for kind 1 sends the path first
  // and three steps after it. {1, "d.txt", 24} animates its step although nothing can be loaded,
  // while {29, "t.txt", 7} does neither. The last row stays silent because a data set takes one
  // file, not two.
  const std::vector<Case> cases = {
      {6, {"a.pxf"}, 3, [] { return QStringList{"step 6", "sgLoadInPatchSetPage(" + W::patchSetsPath(cs) + "a.pxf)"}; }},
      {7, {"a.txf"}, 5, [] { return QStringList{"step 7", "sgLoadInTestChartPage(" + W::optimizationTestChartsPath(cs) + "a.txf)"}; }},
      {13, {"w.txf"}, 2, [] { return QStringList{"step 7", "sgLoadInTestChartPage(" + W::wedgeLayoutsPath(cs) + "w.txf)"}; }},
      {9, {"m.mxf"}, 6, [] { return QStringList{"step 8", "sgLoadInMeasurementPage(" + W::linearizationMeasurementsPath(cs) + "m.mxf)"}; }},
      {8, {"r.oxf"}, 16, [] { return QStringList{"step 11", "sgLoadInREZPage(" + W::rezParametersPath(cs) + "r.oxf)"}; }},
      {9, {"r.rxf"}, 15, [] { return QStringList{"step 10", "sgLoadInLinearizationResultsPage(" + W::linearizationResultsPath(1) + "r.rxf)"}; }},
      {6, {"l.lxf"}, 17, [] { return QStringList{"step 12", "sgLoadInLightingParametersPage(" + W::lightingParametersPath() + "l.lxf)"}; }},
      {6, {"s.sxf"}, 18, [] { return QStringList{"step 13", "sgLoadInProfileSettingsPage(" + W::profileSettingsPath(cs) + "s.sxf)"}; }},
      {8, {"w.pwxf"}, 20, [] { return QStringList{"step 14", "sgLoadWorkFlow(" + W::workflowsPath(WorkflowKind::PrinterProfileREZ, cs) + "w.pwxf)"}; }},
      {1, {"d.dmxf"}, 27, [] { return QStringList{"sgLoadInDisplayMeasurementPage(" + W::displayMeasurementsPath() + "d.dmxf)", "step 16", "step 18", "step 19"}; }},
      {1, {"d.txt"}, 24, [] { return QStringList{"step 16"}; }},
      {1, {"d.dptf"}, 26, [] { return QStringList{"step 18", "sgLoadInDisplayPatchSetPage(" + W::displayPatchSetsPath() + "d.dptf)"}; }},
      {1, {"w.dwxf"}, 29, [] { return QStringList{"step 20", "sgLoadWorkFlow(" + W::displayWorkflowsPath() + "w.dwxf)"}; }},
      {2, {"p.pmxf"}, 32, [] { return QStringList{"step 24", "sgLoadInDisplayMeasurementPage(" + W::projectorMeasurementsPath() + "p.pmxf)"}; }},
      {2, {"w.pjxf"}, 34, [] { return QStringList{"step 25", "sgLoadWorkFlow(" + W::projectorWorkflowsPath() + "w.pjxf)"}; }},
      {18, {"c.cmxf"}, 35, [] { return QStringList{"step 57", "sgLoadInDefineChartPage(" + W::measureChartMeasurementsPath(cs) + "c.cmxf)"}; }},
      {19, {"r.rmxf"}, 39, [] { return QStringList{"step 8", "sgLoadInDefineChartMeasurementPage(" + W::measureReferenceMeasurementsPath(cs) + "r.rmxf)"}; }},
      {19, {"w.rwxf"}, 40, [] { return QStringList{"step 8", "sgLoadWorkFlow(" + W::measureReferenceWorkflowsPath(cs) + "w.rwxf)"}; }},
      {20, {"s.lsxf"}, 43, [] { return QStringList{"step 43", "sgLoadInDeviceLinkProfileSettingsPage(" + W::deviceLinkProfileSettingsPath() + "s.lsxf)"}; }},
      {20, {"w.lwxf"}, 45, [] { return QStringList{"step 42", "sgLoadWorkFlow(" + W::deviceLinkProfilingWorkflowsPath() + "w.lwxf)"}; }},
      {26, {"m.mxf"}, 46, [] { return QStringList{"step 58", "sgLoadInPatchSetEditorPage(" + W::measurementsPath(cs) + "m.mxf)"}; }},
      {29, {"v.lb2xf"}, 12, [] { return QStringList{"step 65", "sgLoadInViewingLightBoxPage(" + W::measurementsPath(cs) + "v.lb2xf)"}; }},
      {29, {"t.t2xf"}, 9, [] { return QStringList{"step 63", "sgLoadInSecondTransTestChartPage(" + W::testChartsPath(cs) + "t.t2xf)"}; }},
      {29, {"t.txt"}, 7, [] { return QStringList{}; }},
      {30, {"p.pxf"}, 3, [] { return QStringList{"table.sgLoadInPatchSetPage(" + W::tableTransmissivePatchSetsPath(cs) + "p.pxf)"}; }},
      {6, {"a.dmxf"}, 3, [] { return QStringList{}; }},
      // A profile the catalogue does not list has no folder: nothing loads.
      {6, {"unlisted.icc"}, 19, [] { return QStringList{}; }},
      {15, {"one.mxf", "two.mxf"}, 22, [] { return QStringList{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.names.join(",").toStdString() + " " + std::to_string(c.action));
    enter(toWorkflowKind(c.kind), cs);
    select(c.names);
    // Whatever the selection may have logged is dropped, so the comparison sees the trigger alone.
    calls.clear();
    // The action is triggered directly, even where the menu would not offer it, such as action 3
    // for a .dmxf under kind 6. Its handler must therefore check the file itself.
    tree()->loadAction(c.action)->trigger();
    EXPECT_EQ(calls, c.expected());
  }
}

TEST_F(AssetTreeViewTest, DataSetsTakeAMeasurementFromTheBranchThatHoldsIt) {
  // The measurement lies in branch 3 while the workflow below is entered with colour space 0. The
  // folder can then be found only by looking where the file exists, so it has to be written first.
  touch(W::measurementsPath(3) + "Lab.mxf");
  enter(WorkflowKind::DataAnalysis, 0);
  select({"Lab.mxf"});
  calls.clear();
  tree()->loadAction(22)->trigger();
  tree()->loadAction(23)->trigger();
  const QString path = W::measurementsPath(3) + "Lab.mxf";
  EXPECT_EQ(calls, (QStringList{"step 36", "sgLoadInDataSetAPage(" + path + ")", "step 37",
                                "sgLoadInDataSetBPage(" + path + ")"}));
}

TEST_F(AssetTreeViewTest, ListedProfilesLoadFromTheirFolder) {
  // The path is made up. Loading passes on what the catalogue says and does not look at the disk.
  listProfile("/profiles/Paper.ICC");
  enter(WorkflowKind::ProjectorProfile, 1);
  select({"Paper.ICC"});
  calls.clear();
  tree()->loadAction(32)->trigger();
  // A profile goes through step 21 as well as 24 here, whereas a .pmxf file with the same action
  // animates 24 alone.
  EXPECT_EQ(calls, (QStringList{"step 21", "step 24", "sgLoadInDisplayMeasurementPage(/profiles/Paper.ICC)"}));
  EXPECT_EQ(tree()->assetFolder("Paper.ICC"), "/profiles/");
  // "paper.icc" leads to the same key as Paper.ICC, yet it gets no folder: the full name has to
  // agree in case with the listed one.
  EXPECT_TRUE(tree()->assetFolder("paper.icc").isEmpty());
}

TEST_F(AssetTreeViewTest, AltLettersTriggerTheActionOfTheKind) {
  struct Case {
    int kind;
    int key;
    int action;
  };
  // The same letter means different actions by kind: R gives 4 for kind 10, 13 for kind 13 and 15
  // for kind 9. An action of 0 means that the letter does nothing for that kind.
  const Case cases[] = {
      {1, Qt::Key_D, 24}, {1, Qt::Key_I, 28}, {1, Qt::Key_M, 27}, {1, Qt::Key_P, 25}, {1, Qt::Key_W, 29}, {1, Qt::Key_T, 0},
      {2, Qt::Key_D, 30}, {2, Qt::Key_I, 33}, {2, Qt::Key_M, 32}, {2, Qt::Key_P, 31}, {2, Qt::Key_W, 34},
      {10, Qt::Key_R, 4}, {12, Qt::Key_R, 4}, {12, Qt::Key_M, 0}, {13, Qt::Key_M, 6}, {13, Qt::Key_P, 3},
      {13, Qt::Key_R, 13}, {13, Qt::Key_T, 5}, {14, Qt::Key_C, 21}, {15, Qt::Key_A, 22}, {15, Qt::Key_B, 23},
      {20, Qt::Key_D, 42}, {20, Qt::Key_S, 41}, {26, Qt::Key_P, 46}, {26, Qt::Key_A, 0}, {0, Qt::Key_P, 0},
      {6, Qt::Key_A, 14}, {6, Qt::Key_I, 19}, {29, Qt::Key_L, 17}, {7, Qt::Key_M, 6}, {8, Qt::Key_O, 16},
      {9, Qt::Key_P, 3}, {9, Qt::Key_R, 15}, {29, Qt::Key_S, 18}, {29, Qt::Key_T, 5}, {30, Qt::Key_T, 5},
      {5, Qt::Key_B, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AssetTreeView::shortcutActionNumber(toWorkflowKind(c.kind), c.key), c.action) << c.kind << " " << c.key;
}

TEST_F(AssetTreeViewTest, AnAltKeyReleaseActsEvenWithoutAMenu) {
  enter(WorkflowKind::DisplayProfile, 1);
  // A .txt file has no menu under this kind, yet the shortcut still reaches action 24. Only its
  // step is logged, since the file has no path to load.
  select({"notes.txt"});
  calls.clear();
  // The shortcut acts when the key is released, so a key press alone would not test it.
  QTest::keyRelease(tree(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(calls, QStringList{"step 16"});
  // The selection stays as it was and only the kind changes, so the silence below comes from the
  // kind having no shortcuts.
  enter(WorkflowKind::Unknown, 1);
  calls.clear();
  QTest::keyRelease(tree(), Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(AssetTreeViewTest, FoldersFollowTheExtension) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  // The ending is matched in any case, and the 1 is the colour space entered above. The display,
  // projector and link folders that follow are found under a printer kind too, because their
  // endings decide alone.
  EXPECT_EQ(tree()->assetFolder("a.PXF"), W::patchSetsPath(1));
  EXPECT_EQ(tree()->assetFolder("a.dptf"), W::displayPatchSetsPath());
  EXPECT_EQ(tree()->assetFolder("a.pjxf"), W::projectorWorkflowsPath());
  EXPECT_EQ(tree()->assetFolder("a.lwxf"), W::deviceLinkProfilingWorkflowsPath());
  EXPECT_TRUE(tree()->assetFolder("a.zzz").isEmpty());
  // A profile's folder comes from the catalogue and not from its ending; this one is not listed,
  // so the result is empty.
  EXPECT_TRUE(tree()->assetFolder("a.ICC").isEmpty());
  enter(WorkflowKind::DisplayProfile, 1);
  // Printer workflows are kept by kind, so a .pwxf file has a folder under a printer kind and none
  // under a display kind.
  EXPECT_TRUE(tree()->assetFolder("a.pwxf").isEmpty());
  enter(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  EXPECT_EQ(tree()->assetFolder("a.smxf"), W::tableTransmissiveMeasurementsPath(1));
  // Under the table's kind an ordinary measurement ending has no folder, although it has one under
  // the other printer kinds.
  EXPECT_TRUE(tree()->assetFolder("a.mxf").isEmpty());
}

// ---- File actions

namespace {

// Runs the rename and delete actions on real files in the private workspace. The rows come from
// select, not from the disk, so each test writes its files itself and selects again after a
// rename.
class AssetFileActions : public AssetTreeViewTest {
 protected:
  // Types a new name into the rename editor of the selected file.
  void renameTo(const QString& name) {
    // The rename goes in three parts: the action opens the editor, the typed text is put into the
    // model, and onUpdateFileName carries it out on the disk. Without the last call the file would
    // keep its name.
    tree()->renameAction()->trigger();
    // value(0) gives an invalid index when nothing is selected, and the ASSERT then ends the
    // helper before the model is written.
    const QModelIndex index = tree()->selectionModel()->selectedIndexes().value(0);
    ASSERT_TRUE(index.isValid());
    items().setData(index, name, Qt::DisplayRole);
    tree()->onUpdateFileName();
  }
  QString folder() const { return W::measurementsPath(1); }
};

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton answer) {
  // The question box runs its own event loop and blocks the caller, so the click has to be queued
  // beforehand. A timer of zero fires as soon as that loop runs, when the box is the active modal
  // window.
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(answer)->click();
  });
}

} // namespace

TEST_F(AssetFileActions, RenamingAMeasurementMovesItsTextFileAndKeepsTheExtension) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  touch(folder() + "a.mxf");
  touch(folder() + "a.txt");
  // A rename asks for the rebuild through the catalogue's signal, with the current kind. The
  // companion text file must not cause a second one.
  QSignalSpy rebuilt(&assets, &AssetsModel::sgRebuildAssetView);
  select({"a.mxf"});
  renameTo("b");
  EXPECT_TRUE(QFile::exists(folder() + "b.mxf"));
  EXPECT_TRUE(QFile::exists(folder() + "b.txt"));
  EXPECT_FALSE(QFile::exists(folder() + "a.txt"));
  ASSERT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt.at(0).at(0).value<WorkflowKind>(), WorkflowKind::PrinterProfilePro);
  select({"b.mxf"});
  // The typed ending is not the file's own, so it counts as part of the name and .mxf is added:
  // the result is c.txt.mxf.
  renameTo("c.txt");
  EXPECT_TRUE(QFile::exists(folder() + "c.txt.mxf"));
  select({"c.txt.mxf"});
  renameTo("dmxf");
  EXPECT_TRUE(QFile::exists(folder() + "dmxf"));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AssetFileActions, ANameThatIsAPathOrTakenIsRefused) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  touch(folder() + "a.mxf");
  touch(folder() + "taken.mxf");
  // The first four names would lead out of the folder or into another one; a backslash counts as a
  // separator on every platform. "taken" is a plain name, but with .mxf added it meets an existing
  // file.
  for (const QString& name : {QStringLiteral("../x"), QStringLiteral("sub/x"), QStringLiteral(".."),
                              QStringLiteral("..\\x"), QStringLiteral("taken")}) {
    SCOPED_TRACE(name.toStdString());
    messages.clear();
    // The file is selected afresh for each name, since the attempt before has written its text
    // into the row.
    select({"a.mxf"});
    renameTo(name);
    EXPECT_TRUE(QFile::exists(folder() + "a.mxf"));
    EXPECT_EQ(messages, QStringList{"Unable to rename a.mxf"});
    // The row has to show the old name again, or the tree would name a file that does not exist.
    EXPECT_EQ(items().item(1)->child(0)->text(), "a.mxf");
  }
  EXPECT_FALSE(QFile::exists(W::measurementsPath(1) + "../x.mxf"));
  messages.clear();
  select({"a.mxf"});
  // An empty name and the unchanged one are no errors: nothing is renamed and no message appears.
  renameTo("");
  renameTo("a.mxf");
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(QFile::exists(folder() + "a.mxf"));
}

TEST_F(AssetFileActions, AFileWithoutAKnownFolderIsNeverTouched) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  QTemporaryDir working;
  const QString previous = QDir::currentPath();
  // A file without a known folder has an empty path in front of its name, which would then be
  // looked up in the current directory. Making that directory the one with stray.icc lets a
  // missing check show itself as a moved or deleted file.
  QDir::setCurrent(working.path());
  touch(working.path() + "/stray.icc");
  select({"stray.icc"});
  renameTo("moved");
  // No answer is queued here, because no question may come: a box would wait for a click and hold
  // up the test.
  tree()->deleteAction()->trigger();
  EXPECT_TRUE(QFile::exists(working.path() + "/stray.icc"));
  EXPECT_FALSE(QFile::exists(working.path() + "/moved.icc"));
  // The old directory is restored before the temporary one is removed at the end of the test;
  // later tests would otherwise run in a directory that is gone.
  QDir::setCurrent(previous);
}

TEST_F(AssetFileActions, DeletingAsksForEachFile) {
  enter(WorkflowKind::PrinterProfilePro, 1);
  for (const char* name : {"one.mxf", "two.mxf", "three.mxf"}) touch(folder() + name);
  QSignalSpy rebuilt(&assets, &AssetsModel::sgRebuildAssetView);
  select({"one.mxf", "two.mxf", "three.mxf"});
  ASSERT_EQ(tree()->selectedFiles().size(), 3);
  // The three answers are yes, no, yes, each queued one timer deeper than the one before. Each is
  // thus meant for the loop of its own box; queued side by side, they could all fire while the
  // first box is still open.
  answerNextQuestion(QMessageBox::Yes);
  QTimer::singleShot(0, [] {
    answerNextQuestion(QMessageBox::No);
    QTimer::singleShot(0, [] { answerNextQuestion(QMessageBox::Yes); });
  });
  // Backspace starts the deletion, and the call returns only after the third box is closed, so the
  // answers have to be queued before it.
  QTest::keyClick(tree(), Qt::Key_Backspace);
  EXPECT_FALSE(QFile::exists(folder() + "one.mxf"));
  EXPECT_TRUE(QFile::exists(folder() + "two.mxf"));
  EXPECT_FALSE(QFile::exists(folder() + "three.mxf"));
  // The rebuild is asked for once for each file, the refused one included: three signals for two
  // deleted files.
  EXPECT_EQ(rebuilt.count(), 3);
}
