/*
 * Connects the asset browser with the pages of the transmissive scanning table, the steps 68 to
 * 76. A file's extension decides its folder, its menu actions and the steps it can be dragged to;
 * the current step, the chosen action or the drop target decides which page gets it. Loads leave
 * as signals carrying a full path, which connectPages ties to the pages of one workflow.
 * rebuildAssetView must have run before selections or profile folders can be looked up, since both
 * go through the view it stores.
 */
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "common/Pictures.h"

#include "core/AssetFileNames.h"
#include "assets/AssetTreeView.h"
#include "assets/AssetType.h"
#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "common/ConnectionHelpers.h"
#include "assets/KorvelStandardItem.h"
#include "settings/OndranaSettings.h"
#include "workflow/StringsFactory.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "workflow/WorkflowButton.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowView.h"
#include "widgets/WidgetHooks.h"
#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QModelIndex>

namespace {

using W = WorkspaceUtilities;

// The actions, in creation order.
enum Action { TestChart, Spot, LightBox, TestChartMeasurements, Lighting, ViewingLightBox, ProfileSettings };

// The dot belongs to the extension, which keeps the similar kinds apart: "a.tmxf" does not end in
// ".txf", nor "a.lbxf" in ".lxf". Case is ignored, so "A.TXF" counts as ".txf".
bool ends(const QString& name, const char* extension) {
  return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// The remembered nodes: label and step.
struct NodeStep {
  QString label;
  int step;
};

// Step 75, the profile settings, has no entry, so setNodeExpanded stores nothing for it. The steps
// here must agree with the list in expandedNodeSteps, or a node would be stored and never read
// back.
QList<NodeStep> rememberedNodes() {
  const StringsFactory& s = *StringsFactory::instance();
  return {{s.patchSetsGroup, 68},          {s.testChartsGroup, 69},      {s.spotMeasurementsGroup, 70},
          {s.lightBoxMeasurementsGroup, 71}, {s.testChartMeasurementsGroup, 72}, {s.viewingLightBoxGroup, 73},
          {s.lightingSettingsGroup, 74},    {s.iccProfilesGroup, 76}};
}

// The pane's buttons of the steps 68 to 76, left to right.
const char* const kStepButtons[] = {"_tarvoTransPatchSet",      "_tarvoTransTestChart",       "_tarvoTransMeasureMedia",
                                    "_tarvoTransLightBox",      "_tarvoTransMeasurement",     "_tarvoTransViewingLightBox",
                                    "_tarvoTransLighting",      "_tarvoTransProfileSettings", "_tarvoTransICCProfile"};

// The distance from the first step is the index into kStepButtons, so that table must keep the
// order of the steps: step 70 gives 70 - 68 = 2, "_tarvoTransMeasureMedia". The range check comes
// first because any other step would index outside the table. Null also comes back while there is
// no workflow pane.
WorkflowButton* tableStepButton(Step step) {
  if (!gWorkflowView || step < Step::TarvoTransPatchSet || step > Step::TarvoTransIccProfile) return nullptr;
  return gWorkflowView->button(QString::fromLatin1(kStepButtons[toNumber(step) - toNumber(Step::TarvoTransPatchSet)]));
}

} // namespace

Tarvo3TransmissiveAssets* Tarvo3TransmissiveAssets::instance() {
  // Goes with the application; a later application gets a new one.
  static QPointer<Tarvo3TransmissiveAssets> single;
  if (!single) {
    single = new Tarvo3TransmissiveAssets;
    // The parent is set only on creation: an instance made before the application object exists
    // keeps no parent on later calls.
    if (QCoreApplication::instance())
      single->setParent(QCoreApplication::instance());
  }
  return single;
}

// Called by both contextMenuActions and connectPages; whichever comes first makes the actions, and
// later calls return at once. The rows must keep the order of the Action enum, because the menus
// pick from actions_ by that index.
void Tarvo3TransmissiveAssets::createActions() {
  if (!actions_.isEmpty())
    return;
  const struct {
    const char* text;
    const char* shortcut;
    const char* slot;
  } rows[] = {
      {QT_TR_NOOP("Select as Test Chart"), QT_TR_NOOP("Alt+T"), SLOT(onLoadInTestChartPage())},
      {QT_TR_NOOP("Select as Spot Measurements"), QT_TR_NOOP("Alt+O"), SLOT(onloadInSpotMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Light Box Measurements"), QT_TR_NOOP("Alt+B"), SLOT(onloadInLightBoxMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Test Chart Measurements"), QT_TR_NOOP("Alt+T"), SLOT(onloadInTestChartMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Lighting"), QT_TR_NOOP("Alt+L"), SLOT(onLoadInLightingParametersPageAct())},
      {QT_TR_NOOP("Select as Viewing Light Box Measurements"), QT_TR_NOOP("Alt+V"),
       SLOT(onloadInViewingLightBoxMeasurementsPageAct())},
      {QT_TR_NOOP("Select as Profile Settings"), QT_TR_NOOP("Alt+S"), SLOT(onloadInProfileSettingsPageAct())},
  };
  for (const auto& row : rows) {
    // The table holds the untranslated texts; tr() looks up label and shortcut here, once, so a
    // language installed later does not change them.
    auto* action = new QAction(tr(row.text), this);
    action->setShortcut(QKeySequence(tr(row.shortcut)));
    assertConnect(action, SIGNAL(triggered()), this, row.slot);
    actions_ << action;
  }
}

// Builds the menu from a chain in which each file kind also gets the actions of the kinds before
// it. A ".lbxf" file takes the first four: patch set, test chart, spot and light box measurements.
// Reordering the chain would change what each mid(0, n) offers.
QList<QAction*> Tarvo3TransmissiveAssets::contextMenuActions(AssetTreeView* tree, const QString& name) {
  createActions();
  // The browser's own "Select as Patch Set" and "Select as ICC Profile".
  QAction* patchSet = tree->loadAction(3);
  QAction* profile = tree->loadAction(19);
  const QList<QAction*> chain = {patchSet, actions_[TestChart], actions_[Spot], actions_[LightBox],
                                 actions_[TestChartMeasurements], actions_[ViewingLightBox]};
  if (ends(name, ".pxf")) return chain.mid(0, 1);
  if (ends(name, ".txf")) return chain.mid(0, 2);
  if (ends(name, ".smxf")) return chain.mid(0, 3);
  if (ends(name, ".lbxf")) return chain.mid(0, 4);
  if (ends(name, ".tmxf")) return chain.mid(0, 5);
  if (ends(name, ".lb2xf")) return chain;
  // Lighting and profile settings stand outside the chain and get just their own action.
  if (ends(name, ".lxf")) return {actions_[Lighting]};
  if (ends(name, ".sxf")) return {actions_[ProfileSettings]};
  // A profile can serve each of the nine steps: the six of the chain plus lighting, profile
  // settings and the profile itself.
  if (isIccProfileFileName(name)) return chain + QList<QAction*>{actions_[Lighting], actions_[ProfileSettings], profile};
  return {};
}

void Tarvo3TransmissiveAssets::addContextMenuActions(AssetTreeView* tree, const QString& name, QMenu* menu) {
  menu->addActions(contextMenuActions(tree, name));
}

// Chooses the workspace folder by extension alone, without checking that the file exists. The four
// measurement kinds share one folder, and only the lighting folder does not depend on the chart's
// colour space. An empty result means an unknown kind, or a profile while no view is stored, and
// callers must test for it. They append the name directly, so the folder has to end with its
// separator.
QString Tarvo3TransmissiveAssets::folderOfFile(const QString& name) const {
  const int cs = RunningWorkflow::testChartColorSpace();
  if (ends(name, ".pxf")) return W::tableTransmissivePatchSetsPath(cs);
  if (ends(name, ".txf")) return W::tableTransmissiveTestChartsPath(cs);
  if (ends(name, ".smxf") || ends(name, ".lbxf") || ends(name, ".tmxf") || ends(name, ".lb2xf"))
    return W::tableTransmissiveMeasurementsPath(cs);
  if (ends(name, ".lxf")) return W::tableTransmissiveLightingParametersPath();
  if (ends(name, ".sxf")) return W::tableTransmissiveProfileSettingsPath(cs);
  if (isIccProfileFileName(name) && view_ && view_->assetsModel()) return view_->assetsModel()->assetFolderOf(name);
  return QString();
}

// The folder follows the file's kind and not the page: "a.txf" sent to the patch set page is read
// from the test charts folder.
void Tarvo3TransmissiveAssets::loadInPatchSetPage(const QString& name) {
  if (name.isEmpty()) return;
  const QString folder = folderOfFile(name);
  if (!folder.isEmpty()) emitStepLoad(Step::TarvoTransPatchSet, folder + name);
}

void Tarvo3TransmissiveAssets::loadInTestChartPage(const QString& name) {
  if (name.isEmpty()) return;
  const QString folder = folderOfFile(name);
  if (!folder.isEmpty()) emitStepLoad(Step::TarvoTransTestChart, folder + name);
}

// Reads the workspace folders again and replaces the whole tree. The view must not be null; it is
// kept for folderOfFile and selectedFilePath.
void Tarvo3TransmissiveAssets::rebuildAssetView(AssetView* view) {
  view_ = view;
  AssetsModel* assets = view->assetsModel();
  const StringsFactory& s = *StringsFactory::instance();
  const int cs = RunningWorkflow::testChartColorSpace();
  const QString measurements = W::tableTransmissiveMeasurementsPath(cs);
  // Makes a group node filled with its files; the node belongs to no model until insertAssetRow
  // puts it into the tree.
  auto node = [assets](const QString& label, const QStringList& files, const char* icon) {
    auto* item = new KorvelStandardItem(label, false);
    assets->addAssetItems(item, files, pictures::icon(QString::fromLatin1(icon)));
    return item;
  };
  const char* measurementIcon = ":/Measurements-icon-16x16.png";
  // In the tree's row order (profile settings before the viewing box).
  QList<KorvelStandardItem*> nodes = {
      node(s.patchSetsGroup, assets->patchSetFiles(W::tableTransmissivePatchSetsPath(cs)), measurementIcon),
      node(s.testChartsGroup, assets->testChartFiles(W::tableTransmissiveTestChartsPath(cs)), measurementIcon),
      node(s.spotMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".smxf")), measurementIcon),
      node(s.lightBoxMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".lbxf")), measurementIcon),
      node(s.testChartMeasurementsGroup, assets->filesOfFolder(measurements, QStringLiteral(".tmxf")), measurementIcon),
      node(s.printerProfileSettingsGroup,
           assets->profileSettingsFilesIn(W::tableTransmissiveProfileSettingsPath(cs), QStringLiteral(".sxf")),
           ":/DragIcons/DPSF-Icon-16x16.png"),
      node(s.viewingLightBoxGroup, assets->filesOfFolder(measurements, QStringLiteral(".lb2xf")), measurementIcon),
      node(s.lightingSettingsGroup,
           assets->lightingParametersFilesIn(W::tableTransmissiveLightingParametersPath(), QStringLiteral(".lxf")),
           ":/Lighting-Param-icon-16x16.png"),
  };
  auto* profiles = new KorvelStandardItem(s.iccProfilesGroup, false);
  view->buildIccProfileAssets(profiles);
  nodes << profiles;
  // The old rows go only now, when the new nodes are complete; they are not yet in the model, so
  // clearing it leaves them alone.
  view->itemModel()->clear();
  QStandardItem* root = view->appendSpacerRow();
  // Appending at the current row count keeps the order of the list, which rowOfStep repeats; a
  // change to one needs the same change in the other.
  for (KorvelStandardItem* item : nodes) insertAssetRow(root, root->rowCount(), item);
}

// Gives a step's row in the tree, or 0 for a step without one, which is free as an answer because
// the rows count from 1. Tree order and step order differ: the profile settings, step 75, give 6,
// while the viewing light box, step 73, gives 7.
int Tarvo3TransmissiveAssets::rowOfStep(Step step) {
  // Rows 1 to 9 after the spacer; the profile settings' row is the sixth.
  static const Step steps[] = {Step::TarvoTransPatchSet,     Step::TarvoTransTestChart,     Step::TarvoTransMeasureMedia,
                               Step::TarvoTransLightBox,     Step::TarvoTransMeasurement,   Step::TarvoTransProfileSettings,
                               Step::TarvoTransViewingLightBox, Step::TarvoTransLighting, Step::TarvoTransIccProfile};
  for (int row = 0; row < 9; ++row)
    if (steps[row] == step) return row + 1;
  return 0;
}

// Finds the step by the label's exact text, as shown in the tree; a label that is not among the
// remembered nodes changes nothing.
void Tarvo3TransmissiveAssets::setNodeExpanded(const QString& label, bool expanded) {
  if (label.isEmpty()) return;
  for (const NodeStep& node : rememberedNodes()) {
    if (node.label == label) {
      OndranaSettings::instance()->setAssetNodeExpanded(toStep(node.step), expanded);
      return;
    }
  }
}

// Appends to the caller's list without clearing it, so steps already there stay.
void Tarvo3TransmissiveAssets::expandedNodeSteps(QList<int>& steps) const {
  OndranaSettings* settings = OndranaSettings::instance();
  for (int step : {68, 69, 70, 71, 72, 73, 74, 76})
    if (settings->isAssetNodeExpanded(toStep(step))) steps << step;
}

// Gives the full path of the first selected file; further selected files are ignored. Empty stands
// for no view, no selection, a patch set or a name without a folder, and the action slots take it
// as nothing to do.
QString Tarvo3TransmissiveAssets::selectedFilePath() const {
  if (!view_) return QString();
  const QStringList& files = view_->assetTreeView()->selectedFiles();
  if (files.isEmpty()) return QString();
  const QString name = files.first();
  // Patch sets load through the browser's own action.
  if (ends(name, ".pxf")) return QString();
  const QString folder = folderOfFile(name);
  return folder.isEmpty() ? QString() : folder + name;
}

// ---- Drags, drops and double clicks

QList<int> Tarvo3TransmissiveAssets::dragTargetSteps(int assetType) {
  // Mirrors the context menu in step numbers: a measurement can go to its own step and to those
  // from 68 up to it, as ".smxf" with its three actions goes to 68, 69 and 70. Lighting and
  // profile settings have one target, a profile all nine. A new kind needs an entry both here and
  // in contextMenuActions.
  switch (assetType) {
    case AssetTarvo3PatchSet: return {68};
    case AssetTarvo3TestChart: return {68, 69};
    case AssetTarvo3SpotMeasurement: return {68, 69, 70};
    case AssetTarvo3LightBoxMeasurement: return {68, 69, 70, 71};
    case AssetTarvo3ChartMeasurement: return {68, 69, 70, 71, 72};
    case AssetTarvo3ViewingLightBoxMeasurement: return {68, 69, 70, 71, 72, 73};
    case AssetTarvo3Lighting: return {74};
    case AssetTarvo3ProfileSettings: return {75};
    case AssetProfileOrWorkflow: return {68, 69, 70, 71, 72, 73, 74, 75, 76};
    default: return {};
  }
}

void Tarvo3TransmissiveAssets::onAssetDragged(int assetType) {
  // The browser's drags reach every kind's receivers; this one serves the
  // scanning table's.
  if (RunningWorkflow::kind() != WorkflowKind::PrinterTarvoTransmissiveProfile) return;
  // Emptied before the new targets are gathered, so that showLoadingWheel does not turn buttons of
  // the drag before.
  highlighted_.clear();
  QList<WorkflowButton*> targets;
  for (int step : dragTargetSteps(assetType)) {
    if (WorkflowButton* button = tableStepButton(toStep(step))) {
      highlighted_ << button;
      targets << button;
    }
  }
  // A target can only come from an existing pane, so a list that is not empty also means
  // gWorkflowView is not null.
  if (!targets.isEmpty()) gWorkflowView->showDropMask(targets);
}

// Turns the buttons marked by the last drag; the list is kept, not consumed, until the next drag
// on this workflow.
void Tarvo3TransmissiveAssets::showLoadingWheel() {
  for (KvGlossyButton* button : highlighted_)
    if (button) button->startUpdateTimer(100);
}

void Tarvo3TransmissiveAssets::animateStep(Step step, int durationMs) {
  if (WorkflowButton* button = tableStepButton(step)) button->startUpdateTimer(durationMs);
}

// The single place where a step is matched to its load signal, shared by drops, double clicks and
// the two loadIn...Page methods; the menu slots emit the signals directly. The path is passed on
// unchecked, and a step outside the table emits nothing.
void Tarvo3TransmissiveAssets::emitStepLoad(Step step, const QString& path) {
  switch (step) {
    case Step::TarvoTransPatchSet: emit sgLoadInPatchSetPage(path); break;
    case Step::TarvoTransTestChart:
      // Sent ahead of the load, since a directly connected page does its reading inside the next
      // emit.
      emit sgAnimateUpdate(Step::TarvoTransTestChart);
      emit sgLoadInTestChartPage(path);
      break;
    case Step::TarvoTransMeasureMedia: emit sgLoadInSpotMeasurementViewPage(path); break;
    case Step::TarvoTransLightBox: emit sgLoadInLightBoxMeasurementViewPage(path); break;
    case Step::TarvoTransMeasurement: emit sgLoadInTestChartMeasurementViewPage(path); break;
    case Step::TarvoTransViewingLightBox: emit sgLoadInViewingLightBoxMeasurementViewPage(path); break;
    case Step::TarvoTransLighting: emit sgLoadInLightingParametersPage(path); break;
    case Step::TarvoTransProfileSettings: emit sgLoadInProfileSettingsPage(path); break;
    case Step::TarvoTransIccProfile: {
      // The profile reaches the patch set's page and the profile's: its
      // patch set and its light boxes replace those held, after one question.
      if (!WidgetHooks::readingsMayGo()) break;
      // Has to be a named object: it lives until the end of the block and so spans the emit, while
      // a temporary would be gone before the pages' slots run.
      const WidgetHooks::ReadingsLetGo asked;
      emit sgIccProfileDropped(path);
      break;
    }
    default: break;
  }
}

void Tarvo3TransmissiveAssets::onTarvo3TransmissiveDragnDropped(const QString& path, Step workflowStep) {
  // The file dropped is read where it lies, as the handheld route's drops
  // are: never a file of its name in the workspace. A name of no known kind
  // goes nowhere.
  const QString name = QFileInfo(path).fileName();
  // folderOfFile serves only to recognise the kind here; its folder is not used. Profiles are
  // tested separately because their folder is looked up through the view, which a file from
  // outside the workspace need not be found in.
  const bool known = !name.isEmpty() && (isIccProfileFileName(name) || !folderOfFile(name).isEmpty());
  // The step dropped on decides the page; the name only decides whether the drop counts.
  // Step::Unknown falls through to the default case, so nothing is loaded.
  const Step step = known ? workflowStep : Step::Unknown;
  switch (step) {
    case Step::TarvoTransPatchSet:
      emitStepLoad(step, path);
      animateStep(Step::TarvoTransPatchSet, 100);
      break;
    case Step::TarvoTransTestChart:
      emitStepLoad(step, path);
      emit sgTestChartUpdate();
      animateStep(Step::TarvoTransTestChart, 100);
      break;
    // The chart's button turns for the three measuring steps: the file
    // carries the patch set and the chart too.
    case Step::TarvoTransMeasureMedia: case Step::TarvoTransLightBox: case Step::TarvoTransMeasurement:
      emitStepLoad(step, path);
      animateStep(Step::TarvoTransTestChart, 100);
      break;
    case Step::TarvoTransViewingLightBox: case Step::TarvoTransProfileSettings:
      emitStepLoad(step, path);
      animateStep(step, 100);
      break;
    case Step::TarvoTransLighting:
      emitStepLoad(step, path);
      animateStep(Step::TarvoTransLighting, 80);
      break;
    case Step::TarvoTransIccProfile:
      // Stricter than the other steps: another known kind, such as a ".txf" file, loads nothing
      // here.
      if (isIccProfileFileName(name)) {
        emitStepLoad(step, path);
        animateStep(Step::TarvoTransIccProfile, 100);
      }
      break;
    default: break;
  }
  showLoadingWheel();
}

// Sends the chosen file to the page of the current step. An invalid index, an empty name and a
// name without a folder, such as a group's label, are left out.
void Tarvo3TransmissiveAssets::onFileSelectedForLoading(const QModelIndex& index) {
  const QString name = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
  if (name.isEmpty()) return;
  const QString folder = folderOfFile(name);
  if (folder.isEmpty()) return;
  const Step step = RunningWorkflow::step();
  // A settings file opens only on its own step: "a.sxf" chosen on the test chart step does
  // nothing. Other known kinds go on to the page of the current step.
  if (ends(name, ".sxf") && step != Step::TarvoTransProfileSettings) return;
  switch (step) {
    case Step::TarvoTransPatchSet: loadInPatchSetPage(name); break;
    case Step::TarvoTransTestChart:
      loadInTestChartPage(name);
      // Follows the load, so the update asked of the chart's view comes after the new file was
      // sent.
      emit sgTestChartUpdate();
      break;
    case Step::TarvoTransMeasureMedia:
    case Step::TarvoTransLightBox:
    case Step::TarvoTransMeasurement:
    case Step::TarvoTransViewingLightBox:
    case Step::TarvoTransLighting:
    case Step::TarvoTransProfileSettings:
    case Step::TarvoTransIccProfile: emitStepLoad(step, folder + name); break;
    default: break;
  }
}

QString Tarvo3TransmissiveAssets::helpKey() const {
  static const char* const keys[] = {"tarvo3transmissivepatchset",   "tarvo3transmissivetestchart",
                                     "tarvo3transmissivespotmeasurement", "tarvo3transmissivelightbox",
                                     "tarvo3transmissivetestchartmeasurement", "tarvo3transmissiveviewinglightbox",
                                     "lightingparameters",           "profilesettings",
                                     "iccprofile"};
  // The keys stand in step order, not in the tree's row order: step 74 gives index 74 - 68 = 6,
  // "lightingparameters". Outside the nine steps the key is empty, and the range test keeps the
  // index inside the table.
  const int step = toNumber(RunningWorkflow::step());
  const int first = toNumber(Step::TarvoTransPatchSet);
  return step >= first && step <= toNumber(Step::TarvoTransIccProfile) ? QString::fromLatin1(keys[step - first])
                                                                       : QString();
}

// ---- The pages

void Tarvo3TransmissiveAssets::connectPages(Tarvo3TransmissiveWorkflow* workflow) {
  // Once per workflow (the program makes one; a later frame another).
  if (!workflow || connectedWorkflow_ == workflow) return;
  // Remembered so that a second call cannot connect the same pages again, which would deliver each
  // load twice. As that call returns early, the pages to be linked must exist at the first one.
  connectedWorkflow_ = workflow;
  createActions();
  // Each row once both ends exist; a page not made yet keeps its rows out.
  auto link = [](QObject* sender, const char* signal, QObject* receiver, const char* slot) {
    if (sender && receiver) assertConnect(sender, signal, receiver, slot, Qt::AutoConnection);
  };
  if (WorkflowView* pane = gWorkflowView)
    connect(this, &Tarvo3TransmissiveAssets::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  QObject* patchSet = workflow->patchSetView();
  // The dropped profile has two receivers. Qt calls slots in the order they were connected, so the
  // patch set's page gets the profile before the profile's own page, linked last.
  link(this, SIGNAL(sgIccProfileDropped(QString)), patchSet, SLOT(onProfileDropped(QString)));
  link(this, SIGNAL(sgLoadInPatchSetPage(QString)), patchSet, SLOT(onLoadInPatchSetPage(QString)));
  link(this, SIGNAL(sgLoadInTestChartPage(QString)), workflow->testChartView(), SLOT(onLoadInTestChartPage(QString)));
  link(this, SIGNAL(sgTestChartUpdate()), workflow->testChartView(), SLOT(update()));
  link(this, SIGNAL(sgLoadInSpotMeasurementViewPage(QString)), workflow->spotMeasurementView(),
       SLOT(onLoadInSpotMeasurementViewPage(QString)));
  link(this, SIGNAL(sgLoadInLightBoxMeasurementViewPage(QString)), workflow->lightBoxMeasurementView(),
       SLOT(onLoadMeasurementViewPage(QString)));
  link(this, SIGNAL(sgLoadInTestChartMeasurementViewPage(QString)), workflow->testChartMeasurementView(),
       SLOT(onLoadMeasurementViewPage(QString)));
  link(this, SIGNAL(sgLoadInLightingParametersPage(QString)), workflow->lightingParametersView(),
       SLOT(onLoadInLightingParametersPage(QString)));
  link(this, SIGNAL(sgLoadInViewingLightBoxMeasurementViewPage(QString)), workflow->viewingLightBoxView(),
       SLOT(onLoadInViewingLightboxPage(QString)));
  link(this, SIGNAL(sgLoadInProfileSettingsPage(QString)), workflow->profileSettingsView(),
       SLOT(onLoadInProfileSettingsPage(QString)));
  link(this, SIGNAL(sgIccProfileDropped(QString)), workflow->iccProfileView(), SLOT(onIccProfileDropped(QString)));
}

// ---- The seven actions

void Tarvo3TransmissiveAssets::onLoadInTestChartPage() {
  // The seven slots share one pattern: take the selected file's path, leave quietly if it is
  // empty, then signal the page. The file may be of a later kind than the page, as the menu offers
  // a ".tmxf" file for the test chart too.
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(Step::TarvoTransTestChart);
  emit sgLoadInTestChartPage(path);
}

void Tarvo3TransmissiveAssets::onloadInSpotMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(Step::TarvoTransMeasureMedia);
  emit sgLoadInSpotMeasurementViewPage(path);
}

// Offered for ".lbxf", ".tmxf" and ".lb2xf" files and for profiles, the kinds whose menu reaches
// the chain's fourth action.
void Tarvo3TransmissiveAssets::onloadInLightBoxMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgLoadInLightBoxMeasurementViewPage(path);
  emit sgAnimateUpdate(Step::TarvoTransLightBox);
}

void Tarvo3TransmissiveAssets::onloadInTestChartMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(Step::TarvoTransMeasurement);
  emit sgLoadInTestChartMeasurementViewPage(path);
}

void Tarvo3TransmissiveAssets::onLoadInLightingParametersPageAct() {
  const QString path = selectedFilePath();
  // The one slot of the seven that sends no sgAnimateUpdate; it only loads.
  if (!path.isEmpty()) emit sgLoadInLightingParametersPage(path);
}

void Tarvo3TransmissiveAssets::onloadInViewingLightBoxMeasurementsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(Step::TarvoTransViewingLightBox);
  emit sgLoadInViewingLightBoxMeasurementViewPage(path);
}

// The menu offers this for ".sxf" files and profiles, so the page's slot has to expect a path of
// either kind.
void Tarvo3TransmissiveAssets::onloadInProfileSettingsPageAct() {
  const QString path = selectedFilePath();
  if (path.isEmpty()) return;
  emit sgAnimateUpdate(Step::TarvoTransProfileSettings);
  emit sgLoadInProfileSettingsPage(path);
}
