/*
 * Fills the asset panel's tree with the files, profiles and saved workflows that belong to a
 * workflow kind, and remembers which group nodes are open. A rebuild request from the catalogue
 * clears the item model, lets buildTree append the kind's group nodes below a spacer row, then
 * reopens the nodes whose flags are set. A group node is known in three ways that must agree: its
 * row, its visible label and a number. codeOfLabel turns a label into the number under which the
 * open state is stored, and rowOfCode turns that number back into a row. Group order and label
 * text are therefore part of the logic: a change in buildTree needs the same change in both
 * tables.
 */
#include "assets/AssetView.h"
#include "common/Pictures.h"

#include "assets/AssetTreeView.h"
#include "assets/AssetsModel.h"

#include "core/AssetFileNames.h"
#include "common/ConnectionHelpers.h"
#include "assets/KorvelStandardItem.h"
#include "assets/ScanningTableAssetTree.h"
#include "settings/OndranaSettings.h"
#include "workflow/StringsFactory.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers.
// The saved-workflow and lighting icons are the workflow pane's.
static void initAssetIcons() {
  // When resources are linked from a static library, Qt does not register them unless this call is
  // made, and icon paths starting with ":/" would then load nothing.
  Q_INIT_RESOURCE(AssetIcons);
  Q_INIT_RESOURCE(WorkflowViewImages);
}

namespace {

using W = WorkspaceUtilities;

// Compared for equality with a whole category mask, not tested as a bit: a mask of 1 counts as
// display only, while a mask of 3 would not.
constexpr int kDisplayMask = 1;

const char* const kPatchSetIcon = ":/Patchset-icon-16x16.png";
const char* const kTestChartIcon = ":/Testchart-icon-16x16.png";
const char* const kMeasurementsIcon = ":/Measurements-icon-16x16.png";
const char* const kLightingIcon = ":/Lighting-Param-icon-16x16.png";
const char* const kProfileSettingsIcon = ":/Profile-settings-icon-16x16.png";
const char* const kProfileIcon = ":/Profile-icon-16x16.png";
const char* const kPrinterIcon = ":/Printer-RGB-icon-16x16.png";

const StringsFactory& strings() { return *StringsFactory::instance(); }

// The labels the panel translates itself.
QString own(const char* text) { return QCoreApplication::translate("AssetView", text); }

// Read anew at each use, so file lists follow the chart colour space that is current when the tree
// is built.
int chartSpace() { return RunningWorkflow::testChartColorSpace(); }

KorvelStandardItem* newNode(const QString& label) { return new KorvelStandardItem(label, false); }

// Appends at the end, so the order of the calls is the order of the rows. With the spacer row
// already in place the first node lands in row 1, which is where rowOfCode starts counting.
void appendNode(QStandardItem* root, KorvelStandardItem* node) { insertAssetRow(root, root->rowCount(), node); }

// A node listing files with the data tool tip.
KorvelStandardItem* fileNode(const QString& label, const QStringList& files, const char* icon) {
  // The label is also the key by which codeOfLabel finds the node again, so it must be the same
  // text as in that table.
  KorvelStandardItem* node = newNode(label);
  appendAssetItems(node, files, pictures::icon(QString::fromLatin1(icon)), strings().dragDataFileTip);
  return node;
}

// The profiles of one category mask: the user's and the local profile
// folders with their sub-folders (with ownOnly, this program's profiles
// only), then each hot folder flat, any creator. Of profiles with the same
// lower-case base name the one found last stays.
void searchProfiles(int mask, bool ownOnly, ProfileMap& profiles) {
  // A mask of 0 names no category, so the map stays as it was passed in.
  if (mask == 0) return;
  const QString user = W::userColorSyncProfilesPath();
  const QString local = W::localColorSyncProfilesPath();
  W::profilesForWorkflow(user, mask, profiles, ownOnly, true);
  W::profilesForWorkflow(local, mask, profiles, ownOnly, true);
  // The hot folder list can hold the translated word for "none" in place of a path. The English
  // word stands in when no translation is loaded, so that the comparison below still recognises
  // the entry.
  const QString none = strings().noneText.isEmpty() ? QStringLiteral("None") : strings().noneText;
  for (const QString& folder : WorkflowSettings::instance()->hotFolder()) {
    // Native separators are needed for the containment tests below: both sides must be written
    // alike, or a folder spelled with other slashes would not be found inside the profile folder.
    const QString native = QDir::toNativeSeparators(folder);
    if (native.isEmpty() || native == none) continue;
    // A hot folder inside a profile folder has been searched already.
    if (native.contains(QDir::toNativeSeparators(user)) || native.contains(QDir::toNativeSeparators(local)))
      continue;
    // Being searched after the profile folders, a hot folder wins a clash: a profile here replaces
    // one of the same lower-case base name that is already in the map.
    W::profilesForWorkflow(folder, mask, profiles, false, false);
  }
}

// Rows receive bare file names, without folders. The full path stays only in the map, which is why
// the callers hand the same map to the assets model before they fill the node.
void appendProfileItems(KorvelStandardItem* node, const ProfileMap& profiles) {
  QStringList names;
  for (const QFileInfo& info : profiles) names << info.fileName();
  appendAssetItems(node, names, pictures::icon(QString::fromLatin1(kProfileIcon)), strings().dragDataFileTip);
}

// One row of the tables in codeOfLabel: a node's visible text and the number its open state is
// stored under.
struct LabelCode {
  QString label;
  int code;
};

} // namespace

// The tree is created here and handed to the base class, so tree_ is ready when the signals are
// connected. Expanding and collapsing share one slot, which asks the tree for the resulting state.
AssetView::AssetView(QWidget* parent) : BaseAssetView(parent, new AssetTreeView) {
  static std::once_flag iconsOnce;
  // Runs once per process however many panels are created, and before any node asks for an icon.
  std::call_once(iconsOnce, initAssetIcons);
  assertConnect(tree_, SIGNAL(pressed(QModelIndex)), this, SLOT(onAssetSelected(QModelIndex)));
  assertConnect(tree_, SIGNAL(expanded(QModelIndex)), this, SLOT(onNodeExpanded(QModelIndex)));
  assertConnect(tree_, SIGNAL(collapsed(QModelIndex)), this, SLOT(onNodeExpanded(QModelIndex)));
}

AssetView::~AssetView() = default;

// The cast relies on the constructor having passed an AssetTreeView to the base class; tree_ must
// go on pointing to an object of that type.
AssetTreeView* AssetView::assetTreeView() const { return static_cast<AssetTreeView*>(tree_); }

// Makes the given catalogue the source of the panel's file lists and listens to its rebuild and
// refresh signals. Null is accepted: the pointer is stored, nothing is connected, and
// onRebuildAssetView then returns at once.
void AssetView::setAssetsModel(AssetsModel* model) {
  // The tree deletes a different catalogue it held; the panel shares its pointer.
  tree_->setAssetsModel(model, this);
  assetsModel_ = model;
  if (!model) return;
  assertConnect(model, SIGNAL(sgRefreshAssetView(WorkflowKind,Step)), this, SLOT(onRefreshAssetView(WorkflowKind,Step)));
  assertConnect(model, SIGNAL(sgRebuildAssetView(WorkflowKind)), this, SLOT(onRebuildAssetView(WorkflowKind)));
  // The item model goes in before the next connection because Qt gives a view a new selection
  // model when its model changes. Connected earlier, the slot would hang on a selection model that
  // is no longer used.
  tree_->setModel(&model_);
  assertConnect(tree_->selectionModel(), SIGNAL(selectionChanged(QItemSelection,QItemSelection)), tree_,
                SLOT(onUpdateFileName()));
}

void AssetView::onAssetSelected(const QModelIndex& index) { tree_->onFileSelected(index); }

// ---- Rebuild

void AssetView::onRebuildAssetView(WorkflowKind kind) {
  // Each branch of buildTree reads file lists through this pointer, so without a catalogue the
  // panel is left untouched.
  if (!assetsModel_) return;
  tree_->setRootIsDecorated(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  switch (kind) {
    case WorkflowKind::LoadCalibration:
    case WorkflowKind::AdvancedCalibrationEditor:
      // These two kinds show an empty panel. They have no codes in expandedNodeCodes either, so
      // the refresh at the end opens nothing.
      model_.clear();
      tree_->setModel(&model_);
      break;
    case WorkflowKind::Unknown:
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
    case WorkflowKind::DisplayUniformity:
    case WorkflowKind::PrinterQA:
    case WorkflowKind::TabulaProof:
    case WorkflowKind::DataAnalysis:
    case WorkflowKind::MeasureChart:
    case WorkflowKind::MeasureReferenceChart:
    case WorkflowKind::DeviceLinkProfile:
    case WorkflowKind::PatchSetEditor:
    case WorkflowKind::PrinterTransmissiveProfile:
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
        // This kind's tree belongs to the scanning table object, which rebuilds it through the
        // panel; hence model_ is not cleared here. With no current table the old rows stay.
        if (ScanningTableAssetTree* table = ScanningTableAssetTree::current()) table->rebuildAssetView(this);
      } else {
        // Clearing must come first: QStandardItemModel::clear replaces the root item, so a root
        // fetched earlier would point to a deleted item. The spacer then takes row 0 and the group
        // nodes follow from row 1.
        model_.clear();
        buildTree(kind, appendSpacerRow());
      }
      tree_->setModel(&model_);
      break;
    default:
      // Kinds without a tree of their own keep what the panel shows.
      tree_->setRootIsDecorated(false);
      return;
  }
  switch (kind) {
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
    case WorkflowKind::DisplayUniformity:
    case WorkflowKind::TabulaProof:
    case WorkflowKind::MeasureChart:
    case WorkflowKind::MeasureReferenceChart:
    case WorkflowKind::DeviceLinkProfile:
    case WorkflowKind::PatchSetEditor: tree_->expandAll(); break;
    default: break;
  }
  // The codes are collected before the refresh begins to collapse and expand. Those steps can
  // signal onNodeExpanded, which writes the very flags that expandedNodeCodes reads.
  onRefreshAssetView(kind, expandedNodeCodes(kind));
}

// Appends the group nodes of one kind in the order that rowOfCode lists for it. The kind comes as
// an argument, but buildIccProfileAssets and createSavedWorkflowItem ask RunningWorkflow for it,
// so both must name the same workflow during a rebuild.
void AssetView::buildTree(WorkflowKind kind, QStandardItem* root) {
  const StringsFactory& s = strings();
  switch (kind) {
    case WorkflowKind::DisplayUniformity:
      // The grids the runs saved, of every grid size.
      appendNode(root, fileNode(s.uniformityMeasurementsGroup, assetsModel_->savedUniformityMeasurementFiles(),
                                kMeasurementsIcon));
      return;
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile: {
      // Display and projector profiling: the same four file nodes over
      // their own folders, the profiles and the saved workflows.
      const bool display = kind == WorkflowKind::DisplayProfile;
      appendNode(root, display ? fileNode(s.displaySettingsGroup, assetsModel_->displayProfileOptionsFiles(),
                                          ":/DragIcons/DPXF-Icon-16x16.png")
                               : fileNode(s.projectorSettingsGroup, assetsModel_->projectorProfileOptionsFiles(),
                                          ":/DragIcons/PPXF-Icon-16x16.png"));
      appendNode(root, display ? fileNode(s.displayProfileSettingsGroup, assetsModel_->displayProfileSettingsFiles(),
                                          ":/DragIcons/DPSF-Icon-16x16.png")
                               : fileNode(s.projectorProfileSettingsGroup, assetsModel_->projectorProfileSettingsFiles(),
                                          ":/DragIcons/PPSF-Icon-16x16.png"));
      // Display and projector profiling list the same patch sets, yet the node has code 18 in one
      // and 23 in the other, so its open state is kept separately for each.
      appendNode(root, fileNode(s.displayPatchSetsGroup, assetsModel_->displayPatchSetFiles(), kMeasurementsIcon));
      appendNode(root, display ? fileNode(s.displayMeasurementsGroup, assetsModel_->displayMeasurementFiles(),
                                          ":/DragIcons/DMXF-Icon-16x16.png")
                               : fileNode(s.projectorMeasurementsGroup, assetsModel_->projectorMeasurementFiles(),
                                          ":/DragIcons/PMXF-Icon-16x16.png"));
      KorvelStandardItem* profiles = newNode(s.iccProfilesGroup);
      buildIccProfileAssets(profiles);
      appendNode(root, profiles);
      // Unlike the other nodes of these two trees, this one has code 39 in both, so opening it in
      // display profiling also opens it in projector profiling at the next rebuild.
      KorvelStandardItem* workflows = newNode(s.savedWorkflowsGroup);
      if (display)
        createSavedDisplayWorkflowItem(workflows);
      else
        createSavedProjectorWorkflowItem(workflows);
      appendNode(root, workflows);
      return;
    }
    // The unknown kind gets the same nodes as PrinterProfilePro, but expandedNodeCodes returns
    // nothing for it, so its tree starts closed.
    case WorkflowKind::Unknown:
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::DataAnalysis:
    case WorkflowKind::PatchSetEditor: buildPrinterTree(kind, root); return;
    case WorkflowKind::PrinterProfileLinearization: {
      // The first three nodes have labels of their own but share codes 6, 7 and 8 with the printer
      // profiling trees, so their open state carries over between these workflows.
      appendNode(root, fileNode(own("Linearization Patch Sets"), assetsModel_->linearizationPatchSetFiles(), kPatchSetIcon));
      appendNode(root, fileNode(own("Linearization Test Charts"), assetsModel_->linearizationTestChartFiles(), kTestChartIcon));
      appendNode(root, fileNode(own("Linearization Measurements"), assetsModel_->linearizationMeasurementFiles(),
                                kMeasurementsIcon));
      appendNode(root, fileNode(own("Linearization Results"), assetsModel_->linearizationResultFiles(),
                                ":/DragIcons/RXF-Icon-16x16.png"));
      KorvelStandardItem* workflows = newNode(s.savedWorkflowsGroup);
      createSavedWorkflowItem(workflows);
      appendNode(root, workflows);
      return;
    }
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
      appendNode(root, fileNode(s.referencePatchSetsGroup, assetsModel_->displayQAReferenceMeasurementFiles(),
                                kPatchSetIcon));
      return;
    case WorkflowKind::PrinterQA: {
      appendNode(root, fileNode(s.wedgeLayoutName, assetsModel_->wedgeLayoutFiles(), kTestChartIcon));
      // The label is put together in the same way in codeOfLabel. If only one of the two changes,
      // the lookup yields 0 and the node's state is no longer stored.
      appendNode(root, fileNode(QStringLiteral("QA ") + s.measurementDataGroup, assetsModel_->qaMeasurementFiles(kCmykAssetColorSpace),
                                kMeasurementsIcon));
      appendNode(root, fileNode(own("Reference measurements"), assetsModel_->referenceMeasurementFiles(),
                                kMeasurementsIcon));
      // This node has no code: its state is not remembered, and rowOfCode holds its place with an
      // empty entry so that the saved workflows below it are still found in row 5.
      KorvelStandardItem* reports = newNode(own("QA Reports"));
      appendAssetItems(reports, assetsModel_->qaReportFiles(), pictures::icon(QString::fromLatin1(kProfileIcon)),
                       QStringLiteral("%1"));
      appendNode(root, reports);
      KorvelStandardItem* workflows = newNode(s.savedWorkflowsGroup);
      createSavedWorkflowItem(workflows);
      appendNode(root, workflows);
      return;
    }
    case WorkflowKind::TabulaProof: {
      KorvelStandardItem* profiles = newNode(s.iccProfilesGroup);
      buildIccProfileAssets(profiles);
      appendNode(root, profiles);
      return;
    }
    case WorkflowKind::MeasureChart:
      appendNode(root, fileNode(s.measureChartGroup, assetsModel_->measureChartMeasurementFiles(chartSpace()),
                                kTestChartIcon));
      addSavedMeasureChartWorkflowItem(root);
      return;
    case WorkflowKind::MeasureReferenceChart:
      appendNode(root, fileNode(s.measureReferenceGroup,
                                assetsModel_->measureReferenceMeasurementFiles(chartSpace()), kTestChartIcon));
      addSavedMeasureReferenceWorkflowItem(root);
      return;
    case WorkflowKind::DeviceLinkProfile:
      buildDeviceLinkTree(root);
      return;
    case WorkflowKind::PrinterTransmissiveProfile:
      buildTransmissiveTree(root);
      return;
    default: return;
  }
}

// Kinds 0, 6, 7, 8 and the printer nodes of kinds 15 and 26.
void AssetView::buildPrinterTree(WorkflowKind kind, QStandardItem* root) {
  const StringsFactory& s = strings();
  // Fetched once, so the reference and chart measurement lists of one tree are for the same colour
  // space.
  const int cs = chartSpace();
  // The optimization workflow keeps the tree's labels and codes but takes patch sets, charts and
  // measurements from lists of its own. The three lambdas below make that choice, so the switch
  // further down only decides which nodes appear and in what order.
  const bool optimization = kind == WorkflowKind::PrinterProfileOptimization;
  auto patchSets = [&] {
    return fileNode(s.patchSetsGroup,
                    optimization ? assetsModel_->optimizationPatchSetFiles() : assetsModel_->patchSetFiles(),
                    kPatchSetIcon);
  };
  auto testCharts = [&] {
    return fileNode(s.testChartsGroup,
                    optimization ? assetsModel_->optimizationTestChartFiles() : assetsModel_->testChartFiles(),
                    kTestChartIcon);
  };
  auto measurements = [&] {
    return fileNode(s.measurementDataGroup,
                    optimization ? assetsModel_->optimizationMeasurementFiles() : assetsModel_->chartMeasurementFiles(),
                    kMeasurementsIcon);
  };
  auto measureReference = [&] {
    return fileNode(s.measureReferenceGroup, assetsModel_->measureReferenceMeasurementFiles(cs), kTestChartIcon);
  };
  auto measureChart = [&] {
    return fileNode(s.measureChartGroup, assetsModel_->measureChartMeasurementFiles(cs), kTestChartIcon);
  };
  // Building this node also replaces the model's profile map, so the lambda is more than a
  // listing; it is called once in each branch.
  auto profiles = [&] {
    KorvelStandardItem* node = newNode(s.iccProfilesGroup);
    buildIccProfileAssets(node);
    return node;
  };
  auto workflows = [&] {
    KorvelStandardItem* node = newNode(s.savedWorkflowsGroup);
    createSavedWorkflowItem(node);
    return node;
  };
  switch (kind) {
    case WorkflowKind::PrinterProfileOptimization:
      appendNode(root, patchSets());
      appendNode(root, testCharts());
      appendNode(root, measurements());
      appendNode(root, profiles());
      appendNode(root, workflows());
      return;
    case WorkflowKind::DataAnalysis:
      appendNode(root, measurements());
      appendNode(root, measureChart());
      appendNode(root, measureReference());
      appendNode(root, profiles());
      return;
    case WorkflowKind::PatchSetEditor:
      appendNode(root, patchSets());
      appendNode(root, testCharts());
      appendNode(root, measurements());
      appendNode(root, profiles());
      return;
    // Serves PrinterProfilePro, PrinterProfileREZ and the unknown kind. The REZ node is slipped in
    // as row 5 and pushes the rest down by one: lighting settings are in row 5 for
    // PrinterProfilePro and in row 6 for PrinterProfileREZ, which is why rowOfCode has a separate
    // list for each.
    default:
      appendNode(root, patchSets());
      appendNode(root, testCharts());
      appendNode(root, measurements());
      appendNode(root, measureReference());
      if (kind == WorkflowKind::PrinterProfileREZ)
        appendNode(root, fileNode(own("REZ Data"), assetsModel_->rezParameterFiles(), ":/UV-settings-icon-16x16.png"));
      appendNode(root, fileNode(s.lightingSettingsGroup, assetsModel_->lightingParameterFiles(), kLightingIcon));
      appendNode(root, fileNode(s.printerProfileSettingsGroup, assetsModel_->profileSettingsFiles(), kProfileSettingsIcon));
      appendNode(root, profiles());
      appendNode(root, workflows());
      return;
  }
}

void AssetView::buildDeviceLinkTree(QStandardItem* root) {
  const StringsFactory& s = strings();
  // Each category is a single bit, so the six nodes split the printer profiles by type: 4 for RGB,
  // doubling up to 128 for eight colours.
  const struct {
    QString label;
    int category;
  } printers[] = {
      {s.rgbPrinterProfilesGroup, 4},     {s.cmykPrinterProfilesGroup, 8},     {s.fiveColorPrinterProfilesGroup, 16},
      {s.sixColorPrinterProfilesGroup, 32}, {s.sevenColorPrinterProfilesGroup, 64}, {s.eightColorPrinterProfilesGroup, 128},
  };
  for (const auto& printer : printers) {
    KorvelStandardItem* node = newNode(printer.label);
    addProfilesOfCategories(node, {printer.category});
    appendNode(root, node);
  }
  appendNode(root, fileNode(s.linkProfileSettingsGroup, assetsModel_->deviceLinkProfileSettingsFiles(), kProfileSettingsIcon));
  KorvelStandardItem* links = newNode(s.deviceLinkProfilesGroup);
  addProfilesOfCategories(links, {256});
  appendNode(root, links);
  appendNode(root, fileNode(s.savedWorkflowsGroup, assetsModel_->deviceLinkWorkflowFiles(), kPrinterIcon));
  // Each addProfilesOfCategories call above gave the model a map of one category only. This last
  // call hands over all seven together, so that profiles of every node can be found; placed
  // earlier, it would be overwritten by a single category. Among equal base names the category
  // searched last wins, so 256 goes before 4.
  updateProfileMap({4, 8, 16, 32, 64, 128, 256});
}

// Lists the assets for a transmissive profile, which needs two sets of charts, measurements and
// light box readings, numbered 1 and 2.
void AssetView::buildTransmissiveTree(QStandardItem* root) {
  const StringsFactory& s = strings();
  // The paired nodes of the first and the second chart.
  auto testCharts = [&](int n) {
    return fileNode(n == 1 ? s.testCharts1Group : s.testCharts2Group, assetsModel_->transmissiveTestChartFiles(n),
                    kTestChartIcon);
  };
  auto lightBox = [&](int n) {
    return fileNode(n == 1 ? s.lightBoxMeasurementsGroup : s.viewingLightBoxGroup,
                    assetsModel_->lightBoxMeasurementFiles(n), kTestChartIcon);
  };
  auto measurements = [&](int n) {
    return fileNode(n == 1 ? s.measurements1Group : s.measurements2Group, assetsModel_->transmissiveMeasurementFiles(n),
                    kMeasurementsIcon);
  };
  appendNode(root, testCharts(1));
  appendNode(root, lightBox(1));
  appendNode(root, measurements(1));
  appendNode(root, fileNode(s.printerProfileSettingsGroup, assetsModel_->profileSettingsFiles(),
                            ":/DragIcons/DPSF-Icon-16x16.png"));
  // The second set is not in the order of the first: here the light box node follows the
  // measurements. Codes 63, 64 and 60 in rowOfCode mirror this as rows 5, 6 and 7.
  appendNode(root, testCharts(2));
  appendNode(root, measurements(2));
  appendNode(root, lightBox(2));
  appendNode(root, fileNode(s.lightingSettingsGroup, assetsModel_->lightingParameterFiles(), kLightingIcon));
  KorvelStandardItem* profiles = newNode(s.iccProfilesGroup);
  buildIccProfileAssets(profiles);
  appendNode(root, profiles);
}

// ---- Profiles and saved workflows

void AssetView::buildIccProfileAssets(KorvelStandardItem* node) {
  // Fills the node with the profiles that suit the running workflow and chart colour space. The
  // search takes this program's own profiles from the profile folders and any creator's from the
  // hot folders; the loop then sorts by transparency, and what is left goes to both the model and
  // the tree.
  node->setEditable(false);
  const WorkflowKind kind = RunningWorkflow::kind();
  const int mask = W::assetCategoryMask(kind, chartSpace());
  ProfileMap profiles;
  searchProfiles(mask, true, profiles);
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  // The loop runs over a copy of the keys, so entries can be removed from the map on the way.
  for (const QString& key : profiles.keys()) {
    // Display profiles are not sorted by transparency. The mask is the same for all keys, so the
    // loop ends at the first one and the engine is not asked about any file.
    if (mask == kDisplayMask) break;
    const QString path = profiles.value(key).filePath();
    const bool transparency = engine->isTransparencyProfile(path);
    if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
      // The transmissive kinds keep transparency profiles only, and all other kinds drop them in
      // the branch below. A profile is thus offered on one side or the other, not on both.
      if (!transparency) {
        profiles.remove(key);
        continue;
      }
      // Profiles made with the other transmissive instrument are not offered.
      const QString instrument = Utilities::anchorMeasurementDevice(path);
      // Only an exact match with the other instrument's name removes a profile. One whose device
      // is neither of the two names stays in the list for both kinds.
      if ((kind == WorkflowKind::PrinterTransmissiveProfile && instrument == QLatin1String("QeTarvo 3 PLUS")) ||
          (kind == WorkflowKind::PrinterTarvoTransmissiveProfile && instrument == QLatin1String("ZaDav 3 PLUS")))
        profiles.remove(key);
    } else if (transparency) {
      profiles.remove(key);
    }
  }
  // The map is handed over after the sorting, so the model knows exactly the profiles shown in the
  // node.
  assetsModel_->setProfileMap(profiles);
  appendProfileItems(node, profiles);
}

// Lists profiles by category alone: any creator is accepted and no transparency test is made,
// unlike in buildIccProfileAssets. The model's profile map is replaced on each call, so a caller
// that fills several nodes has to set the joint map afterwards.
void AssetView::addProfilesOfCategories(KorvelStandardItem* node, const QList<int>& categories) {
  node->setEditable(false);
  ProfileMap profiles;
  for (int category : categories) searchProfiles(category, false, profiles);
  assetsModel_->setProfileMap(profiles);
  appendProfileItems(node, profiles);
}

// Repeats the search for several categories without touching the tree; only the model's map
// changes.
void AssetView::updateProfileMap(const QList<int>& categories) {
  ProfileMap profiles;
  for (int category : categories) searchProfiles(category, false, profiles);
  assetsModel_->setProfileMap(profiles);
}

// Fills a node the caller has made and will append. It does not go through fileNode because
// workflow files carry a different tool tip from data files.
void AssetView::createSavedDisplayWorkflowItem(KorvelStandardItem* node) {
  appendAssetItems(node, assetsModel_->displayWorkflowFiles(), pictures::icon(QStringLiteral(":/Display-icon-16x16.png")),
                   strings().dragWorkflowFileTip);
}

void AssetView::createSavedProjectorWorkflowItem(KorvelStandardItem* node) {
  appendAssetItems(node, assetsModel_->projectorWorkflowFiles(), pictures::icon(QStringLiteral(":/Projector-icon-16x16.png")),
                   strings().dragWorkflowFileTip);
}

void AssetView::createSavedWorkflowItem(KorvelStandardItem* node) {
  // No kind has no folder of its own: it lists the printer profiling workflows.
  const WorkflowKind kind = RunningWorkflow::kind();
  // The folder lookup needs a real kind. This matches buildTree, which also gives the unknown kind
  // the PrinterProfilePro nodes.
  const WorkflowKind listed = kind == WorkflowKind::Unknown ? WorkflowKind::PrinterProfilePro : kind;
  const QStringList files = assetsModel_->printerWorkflowFiles(listed, chartSpace());
  appendAssetItems(node, files, pictures::icon(QString::fromLatin1(kPrinterIcon)), strings().dragWorkflowFileTip);
}

// Makes and appends the whole node, where createSavedWorkflowItem only fills one. It has to be
// called after the chart node is in place, since rowOfCode expects the saved workflows in row 2.
void AssetView::addSavedMeasureChartWorkflowItem(QStandardItem* parent) {
  appendNode(parent, fileNode(strings().savedWorkflowsGroup, assetsModel_->measureChartWorkflowFiles(chartSpace()),
                              kPrinterIcon));
}

void AssetView::addSavedMeasureReferenceWorkflowItem(QStandardItem* parent) {
  appendNode(parent, fileNode(strings().savedWorkflowsGroup,
                              assetsModel_->measureReferenceWorkflowFiles(chartSpace()), kPrinterIcon));
}

// ---- Node state

int AssetView::codeOfLabel(Family family, const QString& label) {
  // Looks a label up within one family, because the same text has different codes elsewhere: the
  // ICC profiles node is 20 for displays, 25 for projectors, 14 for printers and 67 for
  // transmissive profiles. The result 0 means that the node has no code, which also holds for an
  // empty label. The table is built on every call, so it compares with the texts in use at that
  // moment.
  const StringsFactory& s = strings();
  QList<LabelCode> table;
  switch (family) {
    case Family::Display:
      table = {{s.displaySettingsGroup, 16}, {s.displayProfileSettingsGroup, 17}, {s.displayPatchSetsGroup, 18},
               {s.displayMeasurementsGroup, 19}, {s.iccProfilesGroup, 20}, {s.savedWorkflowsGroup, 39}};
      break;
    case Family::Projector:
      table = {{s.projectorSettingsGroup, 21}, {s.projectorProfileSettingsGroup, 22}, {s.displayPatchSetsGroup, 23},
               {s.projectorMeasurementsGroup, 24}, {s.iccProfilesGroup, 25}, {s.savedWorkflowsGroup, 39}};
      break;
    case Family::Printer:
      table = {{s.patchSetsGroup, 6},           {s.testChartsGroup, 7},
               {s.measurementDataGroup, 8},     {own("REZ Data"), 11},
               {s.lightingSettingsGroup, 12},   {s.printerProfileSettingsGroup, 13},
               {s.iccProfilesGroup, 14},        {s.savedWorkflowsGroup, 40}};
      break;
    case Family::PrinterLinearization:
      // Codes 6, 7, 8 and 40 are those of the printer family, so both families read and write the
      // same stored flags; only 10, the results node, is not in the printer table.
      table = {{own("Linearization Patch Sets"), 6}, {own("Linearization Test Charts"), 7},
               {own("Linearization Measurements"), 8}, {own("Linearization Results"), 10},
               {s.savedWorkflowsGroup, 40}};
      break;
    case Family::DisplayQA: table = {{s.referencePatchSetsGroup, 26}}; break;
    case Family::PrinterQA:
      table = {{s.wedgeLayoutName, 7}, {QStringLiteral("QA ") + s.measurementDataGroup, 8},
               {own("Reference measurements"), 9}, {s.savedWorkflowsGroup, 40}};
      break;
    case Family::Tabula: table = {{s.iccProfilesGroup, 14}}; break;
    case Family::PatchSetEditor: table = {{s.patchSetsGroup, 58}}; break;
    case Family::DataAnalysis: table = {{s.iccProfilesGroup, 14}, {s.measurementDataGroup, 8}}; break;
    case Family::DeviceLink:
      table = {{s.rgbPrinterProfilesGroup, 47},   {s.cmykPrinterProfilesGroup, 48},
               {s.fiveColorPrinterProfilesGroup, 49}, {s.sixColorPrinterProfilesGroup, 50},
               {s.sevenColorPrinterProfilesGroup, 51}, {s.eightColorPrinterProfilesGroup, 52},
               {s.linkProfileSettingsGroup, 43},  {s.deviceLinkProfilesGroup, 42}};
      break;
    case Family::Transmissive:
      table = {{s.testCharts1Group, 59},     {s.lightBoxMeasurementsGroup, 65}, {s.measurements1Group, 61},
               {s.printerProfileSettingsGroup, 62}, {s.testCharts2Group, 63}, {s.measurements2Group, 64},
               {s.viewingLightBoxGroup, 60}, {s.lightingSettingsGroup, 66},     {s.iccProfilesGroup, 67}};
      break;
    case Family::DisplayUniformity: table = {{s.uniformityMeasurementsGroup, 30}}; break;
  }
  for (const LabelCode& entry : table)
    if (!label.isEmpty() && entry.label == label) return entry.code;
  return 0;
}

void AssetView::storeNodeFlag(Family family, const QString& label, bool expanded) {
  // A label without a code is ignored, not stored under 0. The measure reference node of the
  // printer tree is such a case: it can be opened, but is closed again after the next rebuild.
  if (const int code = codeOfLabel(family, label))
    OndranaSettings::instance()->setAssetNodeExpanded(toStep(code), expanded);
}

int AssetView::codeOfNodeLabel(WorkflowKind kind, const QString& label) {
  // The kinds map to families just as in onNodeExpanded, and the two must be changed together. For
  // the scanning table kind the result is 0, since its table object looks after its own nodes.
  switch (kind) {
    case WorkflowKind::DisplayProfile: return codeOfLabel(Family::Display, label);
    case WorkflowKind::ProjectorProfile: return codeOfLabel(Family::Projector, label);
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ: return codeOfLabel(Family::Printer, label);
    case WorkflowKind::PrinterProfileLinearization: return codeOfLabel(Family::PrinterLinearization, label);
    case WorkflowKind::DisplayQA: case WorkflowKind::ProjectorQA: return codeOfLabel(Family::DisplayQA, label);
    case WorkflowKind::PrinterQA: return codeOfLabel(Family::PrinterQA, label);
    case WorkflowKind::TabulaProof: return codeOfLabel(Family::Tabula, label);
    case WorkflowKind::DataAnalysis: return codeOfLabel(Family::DataAnalysis, label);
    case WorkflowKind::DeviceLinkProfile: return codeOfLabel(Family::DeviceLink, label);
    case WorkflowKind::PatchSetEditor: return codeOfLabel(Family::PatchSetEditor, label);
    case WorkflowKind::PrinterTransmissiveProfile: return codeOfLabel(Family::Transmissive, label);
    default: return 0;
  }
}

// This and the following setters each fix the family and pass on the node's visible text. Choosing
// the wrong one would either find no code or store the state under another workflow's number.
void AssetView::setDisplayNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::Display, node, on); }
void AssetView::setProjectorNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::Projector, node, on); }
void AssetView::setTransmissiveNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::Transmissive, node, on); }
void AssetView::setPrinterNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::Printer, node, on); }
void AssetView::setPrinterLinearizationNodeSettings(const QString& node, bool on) {
  storeNodeFlag(Family::PrinterLinearization, node, on);
}
void AssetView::setDisplayQANodeSettings(const QString& node, bool on) { storeNodeFlag(Family::DisplayQA, node, on); }
void AssetView::setDisplayUniformityNodeSettings(const QString& node, bool on) {
  storeNodeFlag(Family::DisplayUniformity, node, on);
}
void AssetView::setPrinterQANodeSettings(const QString& node, bool on) { storeNodeFlag(Family::PrinterQA, node, on); }
void AssetView::setTabulaNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::Tabula, node, on); }
void AssetView::setPatchSetEditorNodeSettings(const QString& node, bool on) {
  storeNodeFlag(Family::PatchSetEditor, node, on);
}
void AssetView::setDataAnalysisNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::DataAnalysis, node, on); }
void AssetView::setDeviceLinkNodeSettings(const QString& node, bool on) { storeNodeFlag(Family::DeviceLink, node, on); }

void AssetView::onNodeExpanded(const QModelIndex& index) {
  // The node is identified by the text shown in the tree, not by its row, so the stored state does
  // not depend on the position at the time of the click.
  const QString node = index.data(Qt::DisplayRole).toString();
  // The slot serves both the expanded and the collapsed signal. The tree has already changed its
  // state when it emits them, so asking it gives the new value for either.
  const bool expanded = tree_->isExpanded(index);
  // The kind is that of the running workflow, not the one the tree was last built for. If they
  // differ, the label is looked up in the wrong family.
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::DisplayProfile: setDisplayNodeSettings(node, expanded); break;
    case WorkflowKind::ProjectorProfile: setProjectorNodeSettings(node, expanded); break;
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
      setPrinterNodeSettings(node, expanded);
      break;
    case WorkflowKind::PrinterProfileLinearization: setPrinterLinearizationNodeSettings(node, expanded); break;
    case WorkflowKind::DisplayQA: case WorkflowKind::ProjectorQA: setDisplayQANodeSettings(node, expanded); break;
    case WorkflowKind::PrinterQA: setPrinterQANodeSettings(node, expanded); break;
    case WorkflowKind::TabulaProof: setTabulaNodeSettings(node, expanded); break;
    case WorkflowKind::DataAnalysis: setDataAnalysisNodeSettings(node, expanded); break;
    case WorkflowKind::DeviceLinkProfile: setDeviceLinkNodeSettings(node, expanded); break;
    case WorkflowKind::PatchSetEditor: setPatchSetEditorNodeSettings(node, expanded); break;
    case WorkflowKind::PrinterTransmissiveProfile: setTransmissiveNodeSettings(node, expanded); break;
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      if (ScanningTableAssetTree* table = ScanningTableAssetTree::current()) table->setNodeExpanded(node, expanded);
      break;
    default: break;
  }
}

// Gives the codes of the nodes to open after a rebuild: the candidates of the kind, reduced to
// those whose stored flag is set. The order of the candidates does not matter, because rowOfCode
// turns each into a row on its own.
QList<int> AssetView::expandedNodeCodes(WorkflowKind kind) const {
  QList<int> codes;
  switch (kind) {
    case WorkflowKind::DisplayProfile: codes = {39, 20, 16, 17, 18, 19}; break;
    case WorkflowKind::ProjectorProfile: codes = {39, 25, 21, 23, 22, 24}; break;
    case WorkflowKind::PrinterProfilePro: codes = {12, 13, 6, 7, 8, 14, 40}; break;
    case WorkflowKind::PrinterProfileOptimization: codes = {6, 7, 8, 14, 40}; break;
    case WorkflowKind::PrinterProfileREZ: codes = {11, 12, 13, 6, 7, 8, 14, 40}; break;
    case WorkflowKind::PrinterProfileLinearization: codes = {6, 7, 8, 10, 40}; break;
    case WorkflowKind::DisplayQA: codes = {26, 34}; break;
    case WorkflowKind::ProjectorQA: codes = {34}; break;
    case WorkflowKind::PrinterQA: codes = {7, 8, 9, 40}; break;
    case WorkflowKind::TabulaProof: codes = {14}; break;
    case WorkflowKind::DataAnalysis: codes = {8, 14}; break;
    // Returned without looking at the settings: both nodes, rows 1 and 2, open on every rebuild.
    // onNodeExpanded stores nothing for these kinds.
    case WorkflowKind::MeasureChart: case WorkflowKind::MeasureReferenceChart: return {8, 40};
    case WorkflowKind::DeviceLinkProfile: codes = {47, 48, 49, 50, 51, 52, 43, 42}; break;
    // The patch sets node is opened on each rebuild, even if the user had closed it and the flag
    // says so.
    case WorkflowKind::PatchSetEditor: return {58};
    case WorkflowKind::PrinterTransmissiveProfile: codes = {59, 65, 61, 62, 63, 64, 60, 66, 67}; break;
    case WorkflowKind::PrinterTarvoTransmissiveProfile: {
      QList<int> scanning;
      // With no current table the list stays empty and the tree comes up closed.
      if (const ScanningTableAssetTree* table = ScanningTableAssetTree::current()) table->expandedNodeSteps(scanning);
      return scanning;
    }
    default: return {};
  }
  QList<int> open;
  OndranaSettings* settings = OndranaSettings::instance();
  for (int code : codes)
    if (settings->isAssetNodeExpanded(toStep(code))) open << code;
  return open;
}

// Finds the top-level row of a node from its code, the reverse of the order used in buildTree. The
// same code can sit in different rows: 14, the printer ICC profiles, is row 7 for
// PrinterProfilePro, row 8 for PrinterProfileREZ, row 4 for optimization and row 1 for
// TabulaProof.
int AssetView::rowOfCode(WorkflowKind kind, int code) {
  // The codes of each kind's nodes, row by row from row 1.
  QList<QList<int>> rows;
  switch (kind) {
    case WorkflowKind::DisplayProfile: rows = {{16}, {17}, {18}, {19}, {20}, {39}}; break;
    case WorkflowKind::ProjectorProfile: rows = {{21}, {22}, {23}, {24}, {25}, {39}}; break;
    case WorkflowKind::Unknown:
    // An empty entry stands for a node without a code, here the measure reference node in row 4.
    // Leaving it out would move everything after it up, so code 12 would open row 4 instead of row
    // 5.
    case WorkflowKind::PrinterProfilePro: rows = {{6}, {7}, {8}, {}, {12}, {13}, {14}, {40}}; break;
    case WorkflowKind::PrinterProfileREZ: rows = {{6}, {7}, {8}, {}, {11}, {12}, {13}, {14}, {40}}; break;
    case WorkflowKind::PrinterProfileOptimization: rows = {{6}, {7}, {8}, {14}, {40}}; break;
    case WorkflowKind::PrinterProfileLinearization: rows = {{6}, {7}, {8}, {10}, {40}}; break;
    case WorkflowKind::DisplayQA: case WorkflowKind::ProjectorQA: rows = {{26, 34}}; break;
    case WorkflowKind::PrinterQA: rows = {{7}, {8}, {9}, {}, {40}}; break;
    case WorkflowKind::TabulaProof: rows = {{14}}; break;
    case WorkflowKind::DataAnalysis: rows = {{8}, {}, {}, {14}}; break;
    case WorkflowKind::MeasureChart: case WorkflowKind::MeasureReferenceChart: rows = {{8}, {40}}; break;
    case WorkflowKind::DeviceLinkProfile: rows = {{47}, {48}, {49}, {50}, {51}, {52}, {43}, {42}, {}}; break;
    case WorkflowKind::PatchSetEditor: rows = {{58}, {}, {}, {}}; break;
    case WorkflowKind::PrinterTransmissiveProfile: rows = {{59}, {65}, {61}, {62}, {63}, {64}, {60}, {66}, {67}}; break;
    default: break;
  }
  // The table object is asked first because its rows are its own matter. A result of 0 means it
  // does not know the code, and the general table below then decides: 68 gives row 1 and 76 gives
  // row 9.
  if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    if (const ScanningTableAssetTree* table = ScanningTableAssetTree::current())
      if (const int row = table->rowOfTableStep(toStep(code))) return row;
  // The list index starts at 0 and the rows at 1, because of the spacer. For PrinterProfileREZ
  // code 40 is found at index 8 and gives row 9.
  for (int row = 0; row < rows.size(); ++row)
    if (rows[row].contains(code)) return row + 1;
  // The general table: kind 30's nodes and codes the kind's tree does not carry.
  if (code >= 68 && code <= 76) return code - 67;
  // Ends in row 1 for codes not listed, so a row is returned for any code, whether or not the
  // present tree has that many; the caller checks the index. Code 30, the single uniformity node,
  // gets its row 1 this way.
  switch (code) {
    case 7: case 17: case 22: case 47: case 60: return 2;
    case 8: case 9: case 18: case 23: case 48: case 61: return 3;
    case 10: case 11: case 12: case 15: case 19: case 24: case 43: case 62: return 4;
    case 13: case 20: case 25: case 42: case 63: return 5;
    case 14: case 39: case 64: return 6;
    case 40: case 65: return 7;
    case 66: return 8;
    case 67: return 9;
    default: return 1;
  }
}

// Used when the model asks for one step to be shown. The list has a single entry, so every other
// node ends up closed.
void AssetView::onRefreshAssetView(WorkflowKind kind, Step step) { onRefreshAssetView(kind, QList<int>{toNumber(step)}); }

void AssetView::onRefreshAssetView(WorkflowKind kind, const QList<int>& steps) {
  // The nodes come back open at once. Opened with the tree's animation, the
  // last of them would be drawn empty, and the nodes below it out of place,
  // until the animation had played.
  const bool animated = tree_->isAnimated();
  // The previous setting is kept and put back at the end, so a tree that had animation switched
  // off does not get it switched on here.
  tree_->setAnimated(false);
  // Everything is closed first, so afterwards only the nodes of the given steps are open; an empty
  // list leaves the whole tree closed.
  tree_->collapseAll();
  for (int code : steps) {
    const QModelIndex index = model_.index(rowOfCode(kind, code), 0);
    // A row beyond the end of the tree gives an invalid index and is skipped, for example row 9 in
    // a tree of one node. Expanding also signals onNodeExpanded, so a node opened here is stored
    // as open where it has a code.
    if (index.isValid()) tree_->expand(index);
  }
  tree_->setAnimated(animated);
}
