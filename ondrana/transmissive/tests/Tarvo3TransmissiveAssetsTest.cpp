/*
 * Checks where the asset side of the scanning-table film workflow sends a file that is dropped,
 * double-clicked, dragged or offered in a context menu. The fixture sets the workflow type, puts
 * its own pane behind the global pointer and turns the signals of the assets object into one
 * ordered list of strings. Tests call the assets object directly and compare that list, or the
 * update wheels of the step buttons, with tables of expected values. The assets object is a shared
 * instance that outlives each test, so connections and global state must be undone in the
 * teardown.
 */
#include "transmissive/Tarvo3TransmissiveAssets.h"

#include "assets/AssetTreeView.h"
#include "assets/AssetType.h"
#include "settings/OndranaSettings.h"
#include "workflow/StringsFactory.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
#include "settings/WorkspaceUtilities.h"

#include <QAction>
#include <QMenu>
#include <QStandardItemModel>

#include <QSignalSpy>
#include <gtest/gtest.h>

using W = WorkspaceUtilities;

namespace {

// The pane's buttons of steps 68 to 76.
const char* const kTableButtons[] = {"_tarvoTransPatchSet",      "_tarvoTransTestChart",       "_tarvoTransMeasureMedia",
                                     "_tarvoTransLightBox",      "_tarvoTransMeasurement",     "_tarvoTransViewingLightBox",
                                     "_tarvoTransLighting",      "_tarvoTransProfileSettings", "_tarvoTransICCProfile"};

// The scanning-table workflow on the pane, CMYK, with every signal of the
// asset side recorded in order ("name(path)", folders shortened to their
// kind).
class ScanningTableAssets : public ::testing::Test {
 protected:
  // The kind and the number 1 go to both the model and the pane. The same 1 is passed to the
  // workspace path functions below, so the two must change together or the shortened paths no
  // longer match.
  void SetUp() override {
    StringsFactory::instance()->loadStrings();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
    pane.onWorkFlowTypeChanged(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
    gWorkflowView = &pane;
    // Builds one slot per signal. The inner lambda copies the name pointer and "this", so it stays
    // valid after SetUp has returned.
    const auto record = [this](const char* name) {
      return [this, name](const QString& path) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), shortPath(path)); };
    };
    using A = Tarvo3TransmissiveAssets;
    // The handles are kept because the lambdas write into this fixture while the sender lives on.
    // Without the disconnect in TearDown, a signal raised by a later test would reach a destroyed
    // list.
    connections = {
        QObject::connect(assets, &A::sgLoadInPatchSetPage, record("patchSet")),
        QObject::connect(assets, &A::sgLoadInTestChartPage, record("testChart")),
        QObject::connect(assets, &A::sgLoadInSpotMeasurementViewPage, record("spot")),
        QObject::connect(assets, &A::sgLoadInLightBoxMeasurementViewPage, record("lightBox")),
        QObject::connect(assets, &A::sgLoadInTestChartMeasurementViewPage, record("chartMeasurement")),
        QObject::connect(assets, &A::sgLoadInViewingLightBoxMeasurementViewPage, record("viewing")),
        QObject::connect(assets, &A::sgLoadInLightingParametersPage, record("lighting")),
        QObject::connect(assets, &A::sgLoadInProfileSettingsPage, record("profileSettings")),
        QObject::connect(assets, &A::sgIccProfileDropped, record("icc")),
        QObject::connect(assets, &A::sgTestChartUpdate, [this] { calls << "chartUpdate"; }),
        QObject::connect(assets, &A::sgAnimateUpdate, [this](Step step) { calls << QStringLiteral("animate %1").arg(toNumber(step)); }),
    };
  }
  // The pane is a member and dies right after this, so the global pointer is cleared first. The
  // workflow type goes back to Unknown for whatever test runs next.
  void TearDown() override {
    for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
    gWorkflowView = nullptr;
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  // Replaces a known workspace folder by its mark and leaves other paths whole, so a list entry
  // shows whether a file was taken from the workspace or from outside. The patch set folder
  // followed by "set.pxf" becomes "P/set.pxf", while "/data/in/set.pxf" stays as it is.
  static QString shortPath(QString path) {
    const std::pair<QString, const char*> folders[] = {
        {W::tableTransmissivePatchSetsPath(1), "P/"},        {W::tableTransmissiveTestChartsPath(1), "T/"},
        {W::tableTransmissiveMeasurementsPath(1), "M/"},     {W::tableTransmissiveLightingParametersPath(), "L/"},
        {W::tableTransmissiveProfileSettingsPath(1), "S/"}};
    for (const auto& [folder, mark] : folders)
      if (path.startsWith(folder)) return QLatin1String(mark) + path.mid(folder.size());
    return path;
  }
  // The step is turned into an index by subtracting 68, so 72 gives entry 4,
  // "_tarvoTransMeasurement". Only 68 to 76 may be passed. The cases with 67 and 77 hand those
  // steps to the assets object, not to this helper.
  WorkflowButton* button(int step) { return pane.button(QString::fromLatin1(kTableButtons[step - 68])); }
  // The steps whose buttons turn the update wheel, with its duration.
  QStringList turning() {
    QStringList list;
    // Goes upwards through the steps, so the entries come out in step order whichever wheel was
    // started first.
    for (int step = 68; step <= 76; ++step)
      if (button(step)->isUpdateWheelRunning())
        list << QStringLiteral("%1:%2").arg(step).arg(button(step)->updateDuration());
    return list;
  }
  void stopWheels() {
    // Ends each wheel by calling its timer handler by hand until it reports that it has stopped,
    // which spares the tests from waiting for real time to pass.
    for (int step = 68; step <= 76; ++step)
      while (button(step)->isUpdateWheelRunning()) button(step)->timesupForUpdateTimer();
  }

  // The shared instance, not owned here; what it remembers is carried from one test to the next.
  Tarvo3TransmissiveAssets* assets = Tarvo3TransmissiveAssets::instance();
  WorkflowView pane;
  // Holds the signals in the order they were raised, so comparing the whole list also catches a
  // wrong order or a signal raised twice.
  QStringList calls;
  QList<QMetaObject::Connection> connections;
};

QStringList texts(const QList<QAction*>& actions) {
  QStringList list;
  for (QAction* action : actions) list << action->text();
  return list;
}

} // namespace

// A file dropped from the file manager is read where it lies, by its full
// path: never the workspace's file of its name, which may be another file.
TEST_F(ScanningTableAssets, ADroppedFileReachesThePageOfItsStep) {
  // The step alone picks the page, so a ".txf" dropped on step 70 still goes to the spot page. The
  // expected wheel is written as "step:duration": lighting on step 74 gives "74:80", the other
  // accepted drops 100.
  const struct {
    int step;
    const char* file;
    QStringList calls;
    QStringList turning;
  } cases[] = {
      {68, "/data/in/set.pxf", {"patchSet(/data/in/set.pxf)"}, {"68:100"}},
      {69, "/data/in/chart.txf", {"animate 69", "testChart(/data/in/chart.txf)", "chartUpdate"}, {"69:100"}},
      // The measuring steps turn the chart's button, not their own.
      {70, "/data/in/spot.smxf", {"spot(/data/in/spot.smxf)"}, {"69:100"}},
      {71, "/data/in/box.lbxf", {"lightBox(/data/in/box.lbxf)"}, {"69:100"}},
      {72, "/data/in/chart.tmxf", {"chartMeasurement(/data/in/chart.tmxf)"}, {"69:100"}},
      {73, "/data/in/view.lb2xf", {"viewing(/data/in/view.lb2xf)"}, {"73:100"}},
      {74, "/data/in/light.lxf", {"lighting(/data/in/light.lxf)"}, {"74:80"}},
      {75, "/data/in/settings.sxf", {"profileSettings(/data/in/settings.sxf)"}, {"75:100"}},
      // A profile from outside the assets is read too.
      {76, "/data/in/sub dir/film.icc", {"icc(/data/in/sub dir/film.icc)"}, {"76:100"}},
      // A file inside the workspace is read from there, once.
      {70, "M/spot.smxf", {"spot(M/spot.smxf)"}, {"69:100"}},
      // The page decides whether it can read a file of another kind.
      {70, "/data/in/chart.txf", {"spot(/data/in/chart.txf)"}, {"69:100"}},
      // The profile step takes profiles only; unknown kinds go nowhere.
      {76, "/data/in/chart.txf", {}, {}},
      {72, "/data/in/notes.abc", {}, {}},
      {72, "", {}, {}},
      {67, "/data/in/chart.txf", {}, {}},
      {77, "/data/in/chart.txf", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.step).arg(c.file).toStdString());
    calls.clear();
    // A wheel started by the row before would still be turning and would show up in this row's
    // result.
    stopWheels();
    QString path = QString::fromLatin1(c.file);
    // "M/" in the table stands for the real measurements folder, which is only known at run time.
    // "M/spot.smxf" becomes that folder plus "spot.smxf", and the recorder shortens it back for
    // the comparison.
    if (path.startsWith(QLatin1String("M/"))) path = W::tableTransmissiveMeasurementsPath(1) + path.mid(2);
    assets->onTarvo3TransmissiveDragnDropped(path, toStep(c.step));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(turning(), c.turning);
  }
}

// Here the tree gives a bare file name. The kind of the file picks the folder and the current step
// picks the page: "set.pxf" on step 72 gives "chartMeasurement(P/set.pxf)". Unlike a drop, a
// double click turns no wheel.
TEST_F(ScanningTableAssets, ADoubleClickLoadsIntoTheCurrentStepsPage) {
  // This model is never handed to the assets object, yet setting its current step changes where
  // the file goes.
  WorkflowModel steps(nullptr, nullptr, nullptr);
  QStandardItemModel tree;
  const struct {
    int step;
    const char* file;
    QStringList calls;
  } cases[] = {
      {68, "set.pxf", {"patchSet(P/set.pxf)"}},
      {69, "chart.txf", {"animate 69", "testChart(T/chart.txf)", "chartUpdate"}},
      {70, "spot.smxf", {"spot(M/spot.smxf)"}},
      // A patch set double-clicked on the chart step goes to that page.
      {72, "set.pxf", {"chartMeasurement(P/set.pxf)"}},
      {73, "view.lb2xf", {"viewing(M/view.lb2xf)"}},
      {74, "light.lxf", {"lighting(L/light.lxf)"}},
      {75, "settings.sxf", {"profileSettings(S/settings.sxf)"}},
      // Profile settings on their own step only; no kind test for 76.
      {74, "settings.sxf", {}},
      {76, "chart.tmxf", {"icc(M/chart.tmxf)"}},
      {67, "chart.txf", {}},
      {70, "notes.abc", {}},
      {70, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.step).arg(c.file).toStdString());
    calls.clear();
    stopWheels();
    steps.setCurrentStep(toStep(c.step));
    // Emptying the tree keeps the new item at row 0, where the index is taken. The tree model owns
    // the item once it is appended.
    tree.clear();
    tree.appendRow(new QStandardItem(QString::fromLatin1(c.file)));
    assets->onFileSelectedForLoading(tree.index(0, 0));
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(turning().isEmpty());
  }
  calls.clear();
  // An invalid index, as from a click beside the rows, must raise no signal.
  assets->onFileSelectedForLoading(QModelIndex());
  EXPECT_TRUE(calls.isEmpty());
}

// The measuring kinds build on each other: a light box file lights 68 to 71, a chart measurement
// 68 to 72. Lighting and profile settings light their own step only, and kinds of other workflows
// light none.
TEST_F(ScanningTableAssets, ADragLightsTheStepsItsFileCanGoTo) {
  const struct {
    int asset;
    QList<int> steps;
  } cases[] = {
      {AssetTarvo3PatchSet, {68}},
      {AssetTarvo3TestChart, {68, 69}},
      {AssetTarvo3SpotMeasurement, {68, 69, 70}},
      {AssetTarvo3LightBoxMeasurement, {68, 69, 70, 71}},
      // A chart measurement also carries the patch set and the chart.
      {AssetTarvo3ChartMeasurement, {68, 69, 70, 71, 72}},
      {AssetTarvo3ViewingLightBoxMeasurement, {68, 69, 70, 71, 72, 73}},
      {AssetTarvo3Lighting, {74}},
      {AssetTarvo3ProfileSettings, {75}},
      {AssetProfileOrWorkflow, {68, 69, 70, 71, 72, 73, 74, 75, 76}},
      {AssetMeasurement, {}},
      {AssetTransTestChart1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset);
    stopWheels();
    assets->onAssetDragged(c.asset);
    QList<int> lit;
    // The list holds pointers to the base class. The cast down relies on the highlighted buttons
    // being workflow buttons, since only those have a step.
    for (KvGlossyButton* b : assets->highlightedButtons()) lit << toNumber(static_cast<WorkflowButton*>(b)->step);
    EXPECT_EQ(lit, c.steps);
    EXPECT_EQ(Tarvo3TransmissiveAssets::dragTargetSteps(c.asset), c.steps);
    // The wheels follow the highlighted list with a duration of 100 for each step, also for step
    // 74, which turns for 80 after a drop.
    assets->showLoadingWheel();
    QStringList expected;
    for (int step : c.steps) expected << QStringLiteral("%1:100").arg(step);
    EXPECT_EQ(turning(), expected);
  }
  // Another workflow's drag leaves the last list.
  assets->onAssetDragged(AssetTarvo3PatchSet);
  // The patch set drag left one button in the list. Under the other workflow a profile drag, which
  // would light nine here, must leave that one in place.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  assets->onAssetDragged(AssetProfileOrWorkflow);
  EXPECT_EQ(assets->highlightedButtons().size(), 1);
}

// Steps just outside the range, 67 and 77, give an empty key.
TEST_F(ScanningTableAssets, EveryStepHasItsHelpKey) {
  WorkflowModel steps(nullptr, nullptr, nullptr);
  const std::pair<int, const char*> cases[] = {
      {67, ""},
      {68, "tarvo3transmissivepatchset"},
      {69, "tarvo3transmissivetestchart"},
      {70, "tarvo3transmissivespotmeasurement"},
      {71, "tarvo3transmissivelightbox"},
      {72, "tarvo3transmissivetestchartmeasurement"},
      {73, "tarvo3transmissiveviewinglightbox"},
      {74, "lightingparameters"},
      {75, "profilesettings"},
      {76, "iccprofile"},
      {77, ""},
  };
  for (const auto& [step, key] : cases) {
    steps.setCurrentStep(toStep(step));
    EXPECT_EQ(assets->helpKey(), QString::fromLatin1(key)) << step;
  }
}

TEST_F(ScanningTableAssets, TheSevenActionsAreMadeOnce) {
  assets->createActions();
  QAction* first = assets->action(0);
  // The second call must keep the first objects. Comparing the pointers shows this, where equal
  // texts would not.
  assets->createActions();
  EXPECT_EQ(assets->action(0), first);
  QStringList made, shortcuts;
  for (int i = 0; i < 7; ++i) {
    made << assets->action(i)->text();
    shortcuts << assets->action(i)->shortcut().toString();
  }
  EXPECT_EQ(made, (QStringList{"Select as Test Chart", "Select as Spot Measurements", "Select as Light Box Measurements",
                               "Select as Test Chart Measurements", "Select as Lighting",
                               "Select as Viewing Light Box Measurements", "Select as Profile Settings"}));
  // "Alt+T" serves two of them.
  EXPECT_EQ(shortcuts, (QStringList{"Alt+T", "Alt+O", "Alt+B", "Alt+T", "Alt+L", "Alt+V", "Alt+S"}));
  // The actions have the indexes 0 to 6; the first index past them gives null.
  EXPECT_EQ(assets->action(7), nullptr);
}

TEST_F(ScanningTableAssets, FilesHaveTheFoldersOfTheWorkflow) {
  // The upper-case extension shows that the kind is recognised without regard to case.
  EXPECT_EQ(assets->folderOfFile("a.PXF"), W::tableTransmissivePatchSetsPath(1));
  EXPECT_EQ(assets->folderOfFile("a.txf"), W::tableTransmissiveTestChartsPath(1));
  for (const char* name : {"a.smxf", "a.lbxf", "a.tmxf", "a.lb2xf"})
    EXPECT_EQ(assets->folderOfFile(name), W::tableTransmissiveMeasurementsPath(1)) << name;
  EXPECT_EQ(assets->folderOfFile("a.lxf"), W::tableTransmissiveLightingParametersPath());
  EXPECT_EQ(assets->folderOfFile("a.sxf"), W::tableTransmissiveProfileSettingsPath(1));
  // An empty folder is the answer for a kind that has none in this workflow, and profiles are
  // among these.
  EXPECT_TRUE(assets->folderOfFile("a.mxf").isEmpty());
  EXPECT_TRUE(assets->folderOfFile("a.icc").isEmpty());

  // Of these five calls only two carry a file the page takes. The empty name and the ".mxf" files
  // raise nothing, and loading the chart this way raises no "chartUpdate", which a drop or a
  // double click does.
  assets->loadInPatchSetPage("set.pxf");
  assets->loadInPatchSetPage(QString());
  assets->loadInPatchSetPage("other.mxf");
  assets->loadInTestChartPage("chart.txf");
  assets->loadInTestChartPage("other.mxf");
  EXPECT_EQ(calls, (QStringList{"patchSet(P/set.pxf)", "animate 69", "testChart(T/chart.txf)"}));
}

// The entries grow with the kind of file just as the drag targets do: ".smxf" offers three,
// ".tmxf" five. A profile offers all eight and its own entry last, nine in total.
TEST_F(ScanningTableAssets, TheMenuChainsTheEntriesOfTheFileKind) {
  AssetTreeView tree;
  const QString patchSet = "Select as Patch Set", chart = "Select as Test Chart", spot = "Select as Spot Measurements",
                box = "Select as Light Box Measurements", measured = "Select as Test Chart Measurements",
                viewing = "Select as Viewing Light Box Measurements", lighting = "Select as Lighting",
                settings = "Select as Profile Settings";
  const std::pair<const char*, QStringList> cases[] = {
      {"a.pxf", {patchSet}},
      {"a.txf", {patchSet, chart}},
      {"a.smxf", {patchSet, chart, spot}},
      {"a.lbxf", {patchSet, chart, spot, box}},
      {"a.tmxf", {patchSet, chart, spot, box, measured}},
      {"a.lb2xf", {patchSet, chart, spot, box, measured, viewing}},
      {"a.lxf", {lighting}},
      {"a.sxf", {settings}},
      {"a.icc", {patchSet, chart, spot, box, measured, viewing, lighting, settings, "Select as ICC Profile"}},
      {"a.mxf", {}},
  };
  for (const auto& [file, entries] : cases) EXPECT_EQ(texts(assets->contextMenuActions(&tree, file)), entries) << file;
  // The entries are the tree's own actions, not copies, so the pointers must be equal. value(0)
  // gives null for an empty list instead of reading past its end.
  EXPECT_EQ(assets->contextMenuActions(&tree, "a.pxf").value(0), tree.loadAction(3));
  QMenu menu;
  assets->addContextMenuActions(&tree, "a.icm", &menu);
  ASSERT_EQ(menu.actions().size(), 9);
  EXPECT_EQ(menu.actions().last(), tree.loadAction(19));
}

TEST_F(ScanningTableAssets, OpenNodesAreRememberedEachByItsStep) {
  // The flags live in the shared settings and may be left over from elsewhere, so they are
  // switched off first. Step 75 is not in the list because "Profile Settings" keeps no flag.
  QList<int> steps;
  for (int step : {68, 69, 70, 71, 72, 73, 74, 76})
    OndranaSettings::instance()->setAssetNodeExpanded(toStep(step), false);
  // Neither the spacer, "Profile Settings" nor an unknown label keeps a flag.
  assets->setNodeExpanded("", true);
  assets->setNodeExpanded("Profile Settings", true);
  assets->setNodeExpanded("Settings", true);
  assets->expandedNodeSteps(steps);
  EXPECT_TRUE(steps.isEmpty());
  assets->setNodeExpanded("Lighting Settings", true);
  assets->setNodeExpanded("Test Charts", true);
  assets->expandedNodeSteps(steps);
  // The result is in step order, although the lighting node was opened first.
  EXPECT_EQ(steps, (QList<int>{69, 74}));
  assets->setNodeExpanded("Lighting Settings", false);
  // Emptied so that the comparison sees only what the next call puts in.
  steps.clear();
  assets->expandedNodeSteps(steps);
  EXPECT_EQ(steps, QList<int>{69});
  // Leaves no open node behind in the settings for later tests.
  assets->setNodeExpanded("Test Charts", false);

  // The rows of the tree: profile settings stand before the viewing box.
  const std::pair<int, int> rows[] = {{68, 1}, {72, 5}, {75, 6}, {73, 7}, {74, 8}, {76, 9}, {67, 0}};
  // Row and step do not run in parallel: 75 is in row 6, before 73 in row 7. A step outside the
  // workflow gives 0.
  for (const auto& [step, row] : rows) EXPECT_EQ(Tarvo3TransmissiveAssets::rowOfStep(toStep(step)), row) << step;
}
