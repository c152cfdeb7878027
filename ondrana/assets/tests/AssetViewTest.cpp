// The asset browser's trees for every workflow kind in a private workspace:
// the spacer, the nodes in order, the files each lists with their icons and
// tool tips; the kinds that keep or empty the tree; the open nodes kept per
// kind and chart colour space and restored after rebuilds and restarts.
#include "assets/tests/AssetTestSupport.h"

#include "settings/OndranaSettings.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <functional>
#include <tuple>
#include <vector>

using namespace assettest;

namespace {

using W = WorkspaceUtilities;

// The chart colour space of the tree tests: RGB, so that the nodes kept in
// the CMYK folders show whether they ignore it.
constexpr int kRgb = 0;

// The tool tip expected on a file's row: Data and Workflow fill the file name into a text of the
// StringsFactory, Name is the bare file name, and None goes with the nodes that get no file.
enum class Tip { Data, Workflow, Name, None };

// One expected row below the spacer. A node's place in its list is part of the expectation: index
// i is checked against tree row i + 1.
struct Node {
  const char* label;
  // A function rather than a string, so that the path is worked out when the test asks for it,
  // after it has entered the workflow kind. The file name is appended directly, so the path has to
  // end in its separator.
  std::function<QString()> folder;  // null: a node the test puts no file in
  // Also ends the name of the decoy sub-folder. An empty one makes the test expect the stray file
  // in the node as well.
  const char* extension;            // "" with a folder: any file
  // Resource path of the icon each listed file must show; the node's own icon is not compared.
  const char* icon;
  Tip tip;
};

// A node that must be in the tree under its label but stay without children, as the test writes no
// file for it.
Node none(const char* label) { return {label, nullptr, "", "", Tip::None}; }

const char* const kPatchSet = ":/Patchset-icon-16x16.png";
const char* const kTestChart = ":/Testchart-icon-16x16.png";
const char* const kMeasurements = ":/Measurements-icon-16x16.png";
const char* const kLighting = ":/Lighting-Param-icon-16x16.png";
const char* const kSettings = ":/Profile-settings-icon-16x16.png";
const char* const kPrinter = ":/Printer-RGB-icon-16x16.png";

// The rows the printer profile kinds begin with; the caller appends the saved workflows. The REZ
// node goes in the middle, so it moves what follows down by one: Lighting Settings is row 5
// without it and row 6 with it.
std::vector<Node> printerNodes(bool rez) {
  std::vector<Node> nodes = {
      {"Patch Sets", [] { return W::patchSetsPath(kRgb); }, ".pxf", kPatchSet, Tip::Data},
      {"Test Charts", [] { return W::testChartsPath(kRgb); }, ".txf", kTestChart, Tip::Data},
      {"Measurement Data", [] { return W::measurementsPath(kRgb); }, ".mxf", kMeasurements, Tip::Data},
      {"Measure Reference", [] { return W::measureReferenceMeasurementsPath(kRgb); }, ".rmxf", kTestChart, Tip::Data},
  };
  // Has to be pushed before the lighting node, since the order of the list is the order of the
  // rows.
  if (rez) nodes.push_back({"REZ Data", [] { return W::rezParametersPath(kRgb); }, ".oxf", ":/UV-settings-icon-16x16.png", Tip::Data});
  nodes.push_back({"Lighting Settings", [] { return W::lightingParametersPath(); }, ".lxf", kLighting, Tip::Data});
  nodes.push_back({"Profile Settings", [] { return W::profileSettingsPath(kRgb); }, ".sxf", kSettings, Tip::Data});
  nodes.push_back(none("ICC Profiles"));
  return nodes;
}

// The lambda takes kind by value because it is called long after this function has returned. The
// number picks the workflow folder, while label, extension and icon are the same for the printer
// kinds that use it.
Node savedPrinterWorkflows(int kind) {
  return {"Saved Workflows", [kind] { return W::workflowsPath(toWorkflowKind(kind), kRgb); }, ".pwxf", kPrinter,
          Tip::Workflow};
}

// The nodes of each kind's tree, from row 1.
std::vector<Node> treeOf(int kind) {
  // The cases with the same labels still differ in folder, extension or icon, so a node changed in
  // one kind has to be changed here for that kind alone, unless it comes from the shared helpers.
  switch (toWorkflowKind(kind)) {
    case WorkflowKind::DisplayUniformity:
      // The grids a run saved, from the folder of their grid size.
      return {{"Uniformity Measurements", [] { return W::displayUniformityMeasurementFileName(5); }, ".duxf", kMeasurements,
               Tip::Data}};
    case WorkflowKind::DisplayProfile:
      return {{"Display Settings", [] { return W::displayProfileOptionsPath(); }, ".dpxf", ":/DragIcons/DPXF-Icon-16x16.png", Tip::Data},
              {"Profile Settings", [] { return W::displayProfileSettingsPath(); }, ".dpsf", ":/DragIcons/DPSF-Icon-16x16.png", Tip::Data},
              {"Patch Sets", [] { return W::displayPatchSetsPath(); }, ".dptf", kMeasurements, Tip::Data},
              {"Measurements", [] { return W::displayMeasurementsPath(); }, ".dmxf", ":/DragIcons/DMXF-Icon-16x16.png", Tip::Data},
              none("ICC Profiles"),
              {"Saved Workflows", [] { return W::displayWorkflowsPath(); }, ".dwxf", ":/Display-icon-16x16.png", Tip::Workflow}};
    case WorkflowKind::ProjectorProfile:
      return {{"Projector Settings", [] { return W::projectorProfileOptionsPath(); }, ".ppxf", ":/DragIcons/PPXF-Icon-16x16.png", Tip::Data},
              {"Profile Settings", [] { return W::projectorProfileSettingsPath(); }, ".ppsf", ":/DragIcons/PPSF-Icon-16x16.png", Tip::Data},
              {"Patch Sets", [] { return W::displayPatchSetsPath(); }, ".dptf", kMeasurements, Tip::Data},
              {"Measurements", [] { return W::projectorMeasurementsPath(); }, ".pmxf", ":/DragIcons/PMXF-Icon-16x16.png", Tip::Data},
              none("ICC Profiles"),
              {"Saved Workflows", [] { return W::projectorWorkflowsPath(); }, ".pjxf", ":/Projector-icon-16x16.png", Tip::Workflow}};
    // An unknown kind is expected to show the whole tree of PrinterProfilePro, including the saved
    // workflows of kind 6.
    case WorkflowKind::Unknown:
    case WorkflowKind::PrinterProfilePro: {
      std::vector<Node> nodes = printerNodes(false);
      nodes.push_back(savedPrinterWorkflows(6));
      return nodes;
    }
    case WorkflowKind::PrinterProfileREZ: {
      std::vector<Node> nodes = printerNodes(true);
      nodes.push_back(savedPrinterWorkflows(8));
      return nodes;
    }
    // No reference, lighting or settings nodes here, so ICC Profiles is row 4 and Saved Workflows
    // row 5.
    case WorkflowKind::PrinterProfileOptimization:
      return {{"Patch Sets", [] { return W::optimizationPatchSetsPath(kRgb); }, ".pxf", kPatchSet, Tip::Data},
              {"Test Charts", [] { return W::optimizationTestChartsPath(kRgb); }, ".txf", kTestChart, Tip::Data},
              {"Measurement Data", [] { return W::optimizationMeasurementsPath(kRgb); }, ".mxf", kMeasurements, Tip::Data},
              none("ICC Profiles"), savedPrinterWorkflows(7)};
    case WorkflowKind::PrinterProfileLinearization:
      // The measurements and results are asked for with 1 although the tree is built for kRgb,
      // which is 0: these two nodes must show the same folder whatever the chart colour space. A
      // view that followed the colour space would miss the test's files.
      return {{"Linearization Patch Sets", [] { return W::linearizationPatchSetsPath(kRgb); }, ".pxf", kPatchSet, Tip::Data},
              {"Linearization Test Charts", [] { return W::linearizationTestChartsPath(kRgb); }, ".txf", kTestChart, Tip::Data},
              {"Linearization Measurements", [] { return W::linearizationMeasurementsPath(1); }, ".mxf", kMeasurements, Tip::Data},
              {"Linearization Results", [] { return W::linearizationResultsPath(1); }, ".rxf", ":/DragIcons/RXF-Icon-16x16.png", Tip::Data},
              savedPrinterWorkflows(9)};
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
      return {{"Reference Patch Sets", [] { return W::displayQAReferenceMeasurementsPath(); }, ".mxf", kPatchSet, Tip::Data}};
    case WorkflowKind::PrinterQA:
      // The two measurement nodes are fixed to folder 1, while the layouts and reports follow
      // kRgb. The reports have no extension to filter by and show the plain file name as their
      // tip.
      return {{"Wedge Layout", [] { return W::wedgeLayoutsPath(kRgb); }, ".txf", kTestChart, Tip::Data},
              {"QA Measurement Data", [] { return W::qaMeasurementsPath(1); }, ".mxf", kMeasurements, Tip::Data},
              {"Reference measurements", [] { return W::referenceMeasurementsPath(1); }, ".mxf", kMeasurements, Tip::Data},
              {"QA Reports", [] { return W::qaReportsPath(kRgb); }, "", ":/Profile-icon-16x16.png", Tip::Name},
              savedPrinterWorkflows(13)};
    case WorkflowKind::TabulaProof: return {none("ICC Profiles")};
    case WorkflowKind::DataAnalysis:
      return {{"Measurement Data", [] { return W::measurementsPath(kRgb); }, ".mxf", kMeasurements, Tip::Data},
              {"Measure Chart", [] { return W::measureChartMeasurementsPath(kRgb); }, ".cmxf", kTestChart, Tip::Data},
              {"Measure Reference", [] { return W::measureReferenceMeasurementsPath(kRgb); }, ".rmxf", kTestChart, Tip::Data},
              none("ICC Profiles")};
    case WorkflowKind::MeasureChart:
      return {{"Measure Chart", [] { return W::measureChartMeasurementsPath(kRgb); }, ".cmxf", kTestChart, Tip::Data},
              {"Saved Workflows", [] { return W::measureChartWorkflowsPath(kRgb); }, ".cwxf", kPrinter, Tip::Data}};
    case WorkflowKind::MeasureReferenceChart:
      return {{"Measure Reference", [] { return W::measureReferenceMeasurementsPath(kRgb); }, ".rmxf", kTestChart, Tip::Data},
              {"Saved Workflows", [] { return W::measureReferenceWorkflowsPath(kRgb); }, ".rwxf", kPrinter, Tip::Data}};
    case WorkflowKind::DeviceLinkProfile:
      return {none("RGB Printer Profiles"), none("CMYK Printer Profiles"), none("5 Color Printer Profiles"),
              none("6 Color Printer Profiles"), none("7 Color Printer Profiles"), none("8 Color Printer Profiles"),
              {"Profile Settings", [] { return W::deviceLinkProfileSettingsPath(); }, ".lsxf", kSettings, Tip::Data},
              none("Device Link Profiles"),
              {"Saved Workflows", [] { return W::deviceLinkProfilingWorkflowsPath(); }, ".lwxf", kPrinter, Tip::Data}};
    case WorkflowKind::PatchSetEditor:
      return {{"Patch Sets", [] { return W::patchSetsPath(kRgb); }, ".pxf", kPatchSet, Tip::Data},
              {"Test Charts", [] { return W::testChartsPath(kRgb); }, ".txf", kTestChart, Tip::Data},
              {"Measurement Data", [] { return W::measurementsPath(kRgb); }, ".mxf", kMeasurements, Tip::Data},
              none("ICC Profiles")};
    case WorkflowKind::PrinterTransmissiveProfile:
      // Four nodes read the measurements folder and two the test charts folder, so the extension
      // alone decides where a file shows. Taking .lb1xf for .lb2xf would put a light box file
      // under the wrong node.
      return {{"Test Charts 1", [] { return W::testChartsPath(kRgb); }, ".t1xf", kTestChart, Tip::Data},
              {"Light Box Measurements", [] { return W::measurementsPath(kRgb); }, ".lb1xf", kTestChart, Tip::Data},
              {"Measurements 1", [] { return W::measurementsPath(kRgb); }, ".tm1xf", kMeasurements, Tip::Data},
              {"Profile Settings", [] { return W::profileSettingsPath(kRgb); }, ".sxf", ":/DragIcons/DPSF-Icon-16x16.png", Tip::Data},
              {"Test Charts 2", [] { return W::testChartsPath(kRgb); }, ".t2xf", kTestChart, Tip::Data},
              {"Measurements 2", [] { return W::measurementsPath(kRgb); }, ".tm2xf", kMeasurements, Tip::Data},
              {"Viewing Light Box", [] { return W::measurementsPath(kRgb); }, ".lb2xf", kTestChart, Tip::Data},
              {"Lighting Settings", [] { return W::lightingParametersPath(); }, ".lxf", kLighting, Tip::Data},
              none("ICC Profiles")};
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      // Spot, light box, chart and viewing light box measurements share one folder here too and
      // are told apart by .smxf, .lbxf, .tmxf and .lb2xf.
      return {{"Patch Sets", [] { return W::tableTransmissivePatchSetsPath(kRgb); }, ".pxf", kMeasurements, Tip::Data},
              {"Test Charts", [] { return W::tableTransmissiveTestChartsPath(kRgb); }, ".txf", kMeasurements, Tip::Data},
              {"Spot Measurements", [] { return W::tableTransmissiveMeasurementsPath(kRgb); }, ".smxf", kMeasurements, Tip::Data},
              {"Light Box Measurements", [] { return W::tableTransmissiveMeasurementsPath(kRgb); }, ".lbxf", kMeasurements, Tip::Data},
              {"Test Chart Measurements", [] { return W::tableTransmissiveMeasurementsPath(kRgb); }, ".tmxf", kMeasurements, Tip::Data},
              {"Profile Settings", [] { return W::tableTransmissiveProfileSettingsPath(kRgb); }, ".sxf", ":/DragIcons/DPSF-Icon-16x16.png", Tip::Data},
              {"Viewing Light Box", [] { return W::tableTransmissiveMeasurementsPath(kRgb); }, ".lb2xf", kMeasurements, Tip::Data},
              {"Lighting Settings", [] { return W::tableTransmissiveLightingParametersPath(); }, ".lxf", kLighting, Tip::Data},
              none("ICC Profiles")};
    // Serves the kinds that keep or empty the tree. A kind that lands here and is in neither of
    // those two lists is expected to have the spacer and no nodes.
    default: return {};
  }
}

// Kinds for which a rebuild leaves the rows of the tree shown before. A kind listed here is not
// compared with treeOf().
bool keepsTheTree(int kind) {
  return kind == 3 || kind == 4 || kind == 5 || kind == 16 || kind == 17 || (kind >= 21 && kind <= 25);
}
// Kinds for which a rebuild removes every row, the spacer too.
bool emptiesTheTree(int kind) { return kind == 27 || kind == 28; }

// The row number keeps the names apart when several nodes share a folder: row 3 with .mxf gives
// "Row3 file.mxf". Without an extension the file becomes .html, as in "Row4 file.html" for the QA
// reports.
QString fileNameOf(int row, const Node& node) {
  return QStringLiteral("Row%1 file").arg(row) + (*node.extension ? QString::fromLatin1(node.extension) : QStringLiteral(".html"));
}

// The replacement works on a copy, so the text held by the factory keeps its %1 for the next file.
QString expectedTip(const Node& node, const QString& name) {
  const StringsFactory& s = *StringsFactory::instance();
  switch (node.tip) {
    case Tip::Data: return QString(s.dragDataFileTip).replace("%1", name);
    case Tip::Workflow: return QString(s.dragWorkflowFileTip).replace("%1", name);
    case Tip::Name: return name;
    case Tip::None: return QString();
  }
  // Every enumerator returns inside the switch; this line covers a value outside them.
  return QString();
}

class AssetViewTrees : public AssetBrowserTest {};

} // namespace

// Each kind goes through the same order: empty workspace, the tree of kind 6, entering the kind,
// writing its files, rebuilding. The files must be there before the last rebuild, since the tree
// is compared right after it.
TEST_F(AssetViewTrees, EveryKindBuildsItsNodesWithTheFilesOfTheirFolders) {
  for (int kind = 0; kind <= 30; ++kind) {
    SCOPED_TRACE(kind);
    // Kinds share folders, so files left by the kind before would turn up in the exact lists
    // compared below.
    clearWorkspace();
    // A known tree first, to see what the kinds without a tree leave.
    rebuild(WorkflowKind::PrinterProfilePro, kRgb);
    // Taken before the files are written; for a kind that keeps the tree these labels must still
    // stand after its own rebuild.
    const QStringList kindSix = nodeLabels();
    // Some kinds have folders of their own (kind 29 a level of its own).
    enter(toWorkflowKind(kind), kRgb);
    const std::vector<Node> nodes = treeOf(kind);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // The index still counts a skipped node, so the row numbers in the later file names stay
      // right.
      if (!nodes[i].folder) continue;
      const QString folder = nodes[i].folder();
      touch(folder + fileNameOf(int(i) + 1, nodes[i]));
      // Neither another kind's file nor a sub-folder shows.
      touch(folder + QStringLiteral("stray.zzz1"));
      // The folder carries the node's extension, such as "sub.pxf", so a listing that filtered by
      // name without leaving out directories would show it.
      QDir(folder).mkpath(QStringLiteral("sub") + QString::fromLatin1(nodes[i].extension));
    }
    rebuild(toWorkflowKind(kind), kRgb);
    // Besides the labels, the root must be without decoration here, whereas the other kinds, the
    // emptied ones included, must have it.
    if (keepsTheTree(kind)) {
      EXPECT_EQ(nodeLabels(), kindSix);
      EXPECT_FALSE(tree()->rootIsDecorated());
      continue;
    }
    EXPECT_TRUE(tree()->rootIsDecorated());
    if (emptiesTheTree(kind)) {
      EXPECT_EQ(items().rowCount(), 0);
      continue;
    }
    // An assertion rather than an expectation, as item(0) is null in an empty model. It ends the
    // whole test, so the kinds after a failing one are not checked.
    ASSERT_GE(items().rowCount(), 1);
    EXPECT_TRUE(items().item(0)->text().isEmpty());
    EXPECT_FALSE(items().item(0)->isEnabled());
    QStringList labels;
    for (const Node& node : nodes) labels << QString::fromLatin1(node.label);
    // Compared as a full list, so a missing, extra or misplaced node fails. The rows read below
    // are then known to exist.
    ASSERT_EQ(nodeLabels(), labels);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const int row = int(i) + 1;
      SCOPED_TRACE(nodes[i].label);
      QStandardItem* node = items().item(row);
      // The nodes themselves are disabled and their files enabled.
      EXPECT_FALSE(node->isEnabled());
      EXPECT_FALSE(node->isEditable());
      if (!nodes[i].folder) {
        EXPECT_EQ(node->rowCount(), 0);
        continue;
      }
      QStringList expected{fileNameOf(row, nodes[i])};
      // The QA reports take every file of their folder.
      if (!*nodes[i].extension) expected = QStringList{fileNameOf(row, nodes[i]), QStringLiteral("stray.zzz1")};
      // The exact list shows that the stray file, the sub-folder and the files of other nodes in
      // the same folder stay out. It also makes sure that child(0) exists.
      ASSERT_EQ(childNames(row), expected);
      QStandardItem* file = node->child(0);
      EXPECT_TRUE(file->isEnabled());
      EXPECT_FALSE(file->isEditable());
      EXPECT_EQ(file->toolTip(), expectedTip(nodes[i], file->text()));
      EXPECT_TRUE(sameIcon(file->icon(), QString::fromLatin1(nodes[i].icon))) << nodes[i].icon;
      // Asks for an icon in its own right, apart from the comparison with the expected one.
      EXPECT_FALSE(file->icon().isNull());
    }
  }
}

// The view stands alone here, without the fixture's setup, and must return before it touches its
// model or its tree.
TEST_F(AssetViewTrees, ARebuildBeforeTheCatalogueIsSetChangesNothing) {
  AssetView lone;
  // Set to false first because a rebuild that went ahead would turn the decoration on, as the test
  // above expects for this kind.
  lone.assetTreeView()->setRootIsDecorated(false);
  enter(WorkflowKind::PrinterProfilePro, kRgb);
  lone.onRebuildAssetView(WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(lone.itemModel()->rowCount(), 0);
  EXPECT_FALSE(lone.assetTreeView()->rootIsDecorated());
}

// Nothing calls the view here: the tree can change only through the connection between the
// catalogue's signal and the view.
TEST_F(AssetViewTrees, TheCataloguesRebuildSignalRebuildsTheTree) {
  enter(WorkflowKind::PrinterProfileOptimization, kRgb);
  emit assets.sgRebuildAssetView(WorkflowKind::PrinterProfileOptimization);
  EXPECT_EQ(nodeLabels(), (QStringList{"Patch Sets", "Test Charts", "Measurement Data", "ICC Profiles", "Saved Workflows"}));
}

// ---- Open nodes

namespace {

// Works on the fixture's tree by row number. Row 0 is the spacer, so the nodes count from 1.
class AssetViewNodes : public AssetBrowserTest {
 protected:
  bool isOpen(int row) { return tree()->isExpanded(items().index(row, 0)); }
  // Goes through the tree's own expand and collapse, which is how the view learns that a node was
  // opened or closed and keeps its flag.
  void open(int row, bool on = true) {
    const QModelIndex index = items().index(row, 0);
    if (on)
      tree()->expand(index);
    else
      tree()->collapse(index);
  }
  QList<int> openRows() {
    QList<int> rows;
    for (int row = 0; row < items().rowCount(); ++row)
      if (isOpen(row)) rows << row;
    return rows;
  }
};

} // namespace

TEST_F(AssetViewNodes, AnOpenedNodeIsOpenAgainAfterARebuild) {
  rebuild(WorkflowKind::PrinterProfileREZ, 1);
  // The text is checked before the row is used, so that a changed order of nodes fails here and
  // not as a puzzling result further down.
  ASSERT_EQ(items().item(6)->text(), "Lighting Settings");
  open(6);
  rebuild(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_EQ(openRows(), QList<int>{6});
  ASSERT_EQ(items().item(5)->text(), "REZ Data");
  open(5);
  // The flag is there as soon as the node opens, without waiting for a rebuild.
  EXPECT_TRUE(OndranaSettings::instance()->isAssetNodeExpanded(Step::REZ));
  rebuild(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_EQ(openRows(), (QList<int>{5, 6}));
  // Closing has to clear the flag of row 6 and leave that of row 5.
  open(6, false);
  rebuild(WorkflowKind::PrinterProfileREZ, 1);
  EXPECT_EQ(openRows(), QList<int>{5});
}

// A node whose label has code 0, such as Measure Reference in kind 6, has nowhere to keep its
// state, so opening it is forgotten at the next rebuild.
TEST_F(AssetViewNodes, NodesWithoutAFlagComeBackClosed) {
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  ASSERT_EQ(items().item(4)->text(), "Measure Reference");
  open(4);
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(openRows().isEmpty());
  rebuild(WorkflowKind::PrinterQA, 1);
  ASSERT_EQ(items().item(2)->text(), "QA Measurement Data");
  open(2);
  // Row 4 is QA Reports, whose label has code 0 as well; of the two opened nodes just row 2 comes
  // back.
  open(4);
  EXPECT_TRUE(OndranaSettings::instance()->isAssetNodeExpanded(Step::Measurement));
  rebuild(WorkflowKind::PrinterQA, 1);
  EXPECT_EQ(openRows(), QList<int>{2});
}

// No node is opened by the test, so the open rows come from the rebuild itself.
TEST_F(AssetViewNodes, SomeKindsOpenFixedNodes) {
  for (int kind : {18, 19}) {
    rebuild(toWorkflowKind(kind), 1);
    EXPECT_EQ(openRows(), (QList<int>{1, 2})) << kind;
  }
  rebuild(WorkflowKind::PatchSetEditor, 1);
  EXPECT_EQ(openRows(), QList<int>{1});
}

// Both kinds keep their single node under code 26, so opening it in one opens it in the other.
TEST_F(AssetViewNodes, TheReferenceNodeOfDisplayQAServesProjectorQA) {
  rebuild(WorkflowKind::DisplayQA, 1);
  open(1);
  rebuild(WorkflowKind::ProjectorQA, 1);
  EXPECT_EQ(openRows(), QList<int>{1});
}

// The last rebuild shows that building the tree for colour space 1 neither used nor cleared the
// flag kept for 0.
TEST_F(AssetViewNodes, EachChartColourSpaceKeepsItsOwnFlag) {
  rebuild(WorkflowKind::PrinterProfilePro, 0);
  open(1);
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(openRows().isEmpty());
  rebuild(WorkflowKind::PrinterProfilePro, 0);
  EXPECT_EQ(openRows(), QList<int>{1});
}

// Row 1 was opened and has a flag, yet after the step refresh it is closed: the step decides
// alone, not the kept flags.
TEST_F(AssetViewNodes, AStepRefreshOpensTheNodeOfTheStepOnly) {
  rebuild(WorkflowKind::PrinterProfilePro, 1);
  open(1);
  view->onRefreshAssetView(WorkflowKind::PrinterProfilePro, Step::LightingParameters);
  EXPECT_EQ(openRows(), QList<int>{5});
  rebuild(WorkflowKind::PrinterProfileOptimization, 1);
  // The same refresh, this time through the catalogue's signal. This tree has no lighting node,
  // and the step is expected to open row 4, ICC Profiles.
  emit assets.sgRefreshAssetView(WorkflowKind::PrinterProfileOptimization, Step::LightingParameters);
  EXPECT_EQ(openRows(), QList<int>{4});
}

TEST_F(AssetViewNodes, ScanningTableNodesAreKeptByTheirOwnCodes) {
  rebuild(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  ASSERT_EQ(items().item(6)->text(), "Profile Settings");
  ASSERT_EQ(items().item(7)->text(), "Viewing Light Box");
  ASSERT_EQ(items().item(8)->text(), "Lighting Settings");
  open(8);
  open(6);  // Profile Settings keeps no flag
  EXPECT_TRUE(OndranaSettings::instance()->isAssetNodeExpanded(Step::TarvoTransLighting));
  rebuild(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  // Each remembered node has a flag of its own.
  EXPECT_EQ(openRows(), QList<int>{8});
  // Closing clears the flag, and row 6 does not return either, as it never had one.
  open(8, false);
  rebuild(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  EXPECT_TRUE(openRows().isEmpty());
}

// The same code can stand on different rows: 12 is row 5 in kind 6 but row 6 in kind 8, where the
// REZ node comes before it.
TEST(AssetViewRows, CodesFindTheirRows) {
  // The scanning table's rows are its own tree's, installed as at the start.
  registerProgramServices();
  struct Case {
    int kind, code, row;
  };
  // Each entry is kind, code and expected row. Code 99, which no other entry uses, gives row 1.
  // Inserting a node in a tree moves the rows of the codes after it, so these numbers change with
  // treeOf().
  const Case cases[] = {
      {20, 48, 2}, {20, 43, 7}, {20, 42, 8}, {29, 65, 2}, {29, 60, 7}, {29, 67, 9}, {6, 12, 5}, {8, 12, 6},
      {7, 12, 4},  {10, 34, 1}, {12, 26, 1}, {13, 9, 3},  {1, 39, 6},  {2, 22, 2},  {15, 14, 4}, {26, 58, 1},
      {30, 68, 1}, {30, 76, 9}, {30, 74, 8}, {30, 73, 7}, {30, 75, 6}, {6, 99, 1},  {7, 40, 5},  {9, 10, 4},  {0, 14, 7},  {14, 14, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AssetView::rowOfCode(toWorkflowKind(c.kind), c.code), c.row) << c.kind << " " << c.code;
}

// The test has no fixture, so it loads the strings itself before it looks up a label. Code 0
// stands for a label that keeps no flag.
TEST(AssetViewRows, LabelsKeepTheirFlagUnderTheCodeOfTheirFamily) {
  StringsFactory::instance()->loadStrings();
  struct Case {
    int kind;
    const char* label;
    int code;
  };
  // The code depends on the kind as well as the label: Patch Sets is 23 in kind 2, 58 in kind 26
  // and 0 in kind 3. REZ Data has code 11 even in kind 6, whose own tree lacks that node.
  const Case cases[] = {
      {1, "Display Settings", 16}, {1, "Saved Workflows", 39},  {2, "Patch Sets", 23},      {6, "REZ Data", 11},
      {8, "ICC Profiles", 14},     {7, "Saved Workflows", 40},  {9, "Linearization Results", 10},
      {10, "Reference Patch Sets", 26}, {12, "Reference Patch Sets", 26}, {13, "QA Measurement Data", 8},
      {13, "QA Reports", 0},       {13, "Reference measurements", 9}, {14, "ICC Profiles", 14},
      {15, "Measurement Data", 8}, {15, "Measure Chart", 0},    {20, "Device Link Profiles", 42},
      {20, "Profile Settings", 43}, {26, "Patch Sets", 58},     {29, "Light Box Measurements", 65},
      {29, "Viewing Light Box", 60}, {6, "Measure Reference", 0}, {3, "Patch Sets", 0}, {11, "Uniformity Measurements", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AssetView::codeOfNodeLabel(toWorkflowKind(c.kind), QString::fromLatin1(c.label)), c.code) << c.kind << " " << c.label;
}

// A rebuild opens its nodes at once, as an opening the user played would
// end: the last node opened again shows its files, and the nodes below it
// stand where the tree has them.
TEST_F(AssetViewNodes, ARebuiltTreeDrawsTheFilesOfTheNodesItOpensAtOnce) {
  // One node at the top of its tree, row 1, and one further down, row 3, each with a single file
  // to show.
  for (const auto& [kind, code, file] :
       std::vector<std::tuple<WorkflowKind, int, QString>>{
           {WorkflowKind::PrinterProfilePro, 6, W::patchSetsPath(1) + "Press.pxf"},
           {WorkflowKind::PrinterProfileOptimization, 8, W::optimizationMeasurementsPath(1) + "Press.mxf"}}) {
    SCOPED_TRACE(int(kind));
    touch(file);
    enter(kind, 1);
    // Written straight to the settings, so that the rebuild is the first to open the node. The
    // call names no colour space, though flags are kept for each, so the kind and space must be
    // entered before it.
    OndranaSettings::instance()->setAssetNodeExpanded(toStep(code), true);
    // The view has to be shown, with height for its rows, before it can be asked what it drew.
    view->resize(300, 500);
    view->show();
    rebuild(kind, 1);
    const QModelIndex node = items().index(AssetView::rowOfCode(kind, code), 0);
    // indexBelow() gives the next visible row: the file if the node is open, the following node if
    // it is closed.
    EXPECT_EQ(tree()->indexBelow(node).data().toString(), QFileInfo(file).fileName());
    EXPECT_TRUE(rowsNotDrawn(tree()).isEmpty()) << rowsNotDrawn(tree()).join('|').toStdString();
    // And again over the tree drawn so.
    rebuild(kind, 1);
    // The second rebuild starts from a tree whose node is already open and drawn, and must leave
    // no row undrawn either.
    EXPECT_TRUE(rowsNotDrawn(tree()).isEmpty()) << rowsNotDrawn(tree()).join('|').toStdString();
  }
}
