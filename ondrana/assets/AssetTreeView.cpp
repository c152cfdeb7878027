/*
 * Turns the file selected in the asset tree into a request to a workflow step. The constructor
 * builds numbered actions from one table, and those numbers are the common key: the context menu
 * and the Alt letters both yield numbers, which loadAction turns back into actions. Triggering an
 * action runs its slot, which reads selectedFiles_ afresh, checks the extension, resolves the
 * path, animates steps and emits a signal. Because the slots check the selection themselves, a
 * shortcut may fire on a file the menu would not have offered it for. The
 * PrinterTarvoTransmissiveProfile workflow is the exception, as folder lookup, menu entries and
 * patch set loading go to the current ScanningTableAssetTree instead.
 */
#include "assets/AssetTreeView.h"

#include "core/AssetFileNames.h"
#include "assets/AssetsModel.h"
#include "assets/ScanningTableAssetTree.h"
#include "common/ConnectionHelpers.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// One load-in action. A row's position fixes its action number, so index 12 is number 13;
// inserting or moving a row shifts the numbers that menuEntries and shortcutActionNumber hold as
// plain literals.
struct ActionRow {
  // Source text only: QT_TRANSLATE_NOOP marks it for extraction, and the lookup happens through
  // tr() in createActions.
  const char* text;
  // Letters repeat between rows, for example Alt+M on numbers 6, 8 and 27, so the sequence alone
  // does not identify an action; shortcutActionNumber picks one by workflow kind.
  const char* shortcut;
  // A SLOT() string that Qt resolves by name at run time. Renaming a slot in the class without
  // changing its row still compiles, but the connection can no longer be made.
  const char* slot;
};

// In creation order; the scanning-table tree makes its own actions after
// number 12.
const ActionRow kActions[AssetTreeView::kLoadActionCount] = {
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Control Wedge"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+C"), SLOT(onLoadInPatchSetPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Wedge Layout"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+L"), SLOT(onLoadInTestChartPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Patch Set"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P"), SLOT(onLoadInPatchSetPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R"), SLOT(onLoadInPatchSetPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Test Chart"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+T"), SLOT(onLoadInTestChartPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Test Chart 1"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+T"), SLOT(onLoadInTransTestChartPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement 1"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInFirstMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Test Chart 2"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+Y"), SLOT(onLoadInSecondTransTestChartPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement 2"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+S"), SLOT(onLoadInSecondMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Light Box"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+B"), SLOT(onLoadInLightBoxPageAct())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Viewing Light Box"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+V"), SLOT(onLoadInViewingLightBoxPageAct())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R"), SLOT(onLoadInReferencePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Average and Load Measurements"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+A"), SLOT(onLoadInMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Linearization"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R"), SLOT(onLoadInLinearizationResultsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as REZ data"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+O"), SLOT(onLoadInREZPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Lighting"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+L"), SLOT(onLoadInLightingParametersPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+S"), SLOT(onLoadInProfileSettingsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I"), SLOT(onLoadInPrinterProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Printer Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInPrinterWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+C"), SLOT(onLoadInHoleyCheckerProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Data Set A"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+A"), SLOT(onLoadInDataSetAPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Data Set B"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+B"), SLOT(onLoadInDataSetBPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Display Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D"), SLOT(onLoadInDisplaySettingsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P"), SLOT(onLoadInDisplayProfileSettingsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInDisplayPatchSetPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInDisplayMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I"), SLOT(onLoadInDisplayProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Display Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInDisplayWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Projector Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D"), SLOT(onLoadInProjectorSettingsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P"), SLOT(onLoadInProjectorProfileSettingsPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInProjectorMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I"), SLOT(onLoadInProjectorProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Projector Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInProjectorWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Define Chart"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D"), SLOT(onLoadInDefineChartPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInDefineChartMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measure Chart Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInDefineChartWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Define Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R"), SLOT(onLoadInDefineReferencePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M"), SLOT(onLoadInDefineReferenceMeasurementPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measure Reference Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInDefineReferenceWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Source Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+S"), SLOT(onLoadInSourceProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Destination Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D"), SLOT(onLoadInDestinationProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Device Link Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P"), SLOT(onLoadInDeviceLinkSettingPage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Device Link Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R"), SLOT(onLoadInDeviceLinkProfilePage())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Load Device Link Profile Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W"), SLOT(onLoadInDeviceLinkWorkflow())},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Open in Patch Set Editor"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P"), SLOT(onLoadInPatchSetEditorPage())},
};

// Marker for "an ICC profile" in the lists of kinds. It has no leading dot, unlike the extensions,
// and hasKind compares against it to choose the profile test instead of a suffix match.
const QString kProfile = QStringLiteral("icc");

// Extensions match without regard to case, so "A.MXF" has the kind ".mxf". The leading dot keeps
// longer extensions apart: "a.dmxf" ends in "dmxf", not in ".mxf".
bool hasKind(const QString& name, const QString& kind) {
  if (kind == kProfile) return isIccProfileFileName(name);
  return name.endsWith(kind, Qt::CaseInsensitive);
}

// The first of the kinds the name has; empty when none.
QString kindOf(const QString& name, const QStringList& kinds) {
  // The order of the list decides if a name should fit more than one kind.
  for (const QString& kind : kinds)
    if (hasKind(name, kind)) return kind;
  // Callers use the empty result as "not accepted", so an empty string must not be passed as a
  // kind.
  return QString();
}

} // namespace

// Builds the actions here because a virtual call made while the base constructor runs cannot reach
// this class's override.
AssetTreeView::AssetTreeView(QWidget* parent) : BaseAssetTreeView(QStringLiteral("assetTreeView"), parent) {
  AssetTreeView::createActions();
}

AssetTreeView::~AssetTreeView() = default;

// Fills loadActions_ in table order, which loadAction depends on. It appends without clearing, so
// a second call would add a second set behind the first.
void AssetTreeView::createActions() {
  // Index i creates action number i + 1.
  for (int i = 0; i < kLoadActionCount; ++i) {
    // The scanning-table tree's own actions come between numbers 12 and 13.
    if (i == 12)
      if (ScanningTableAssetTree* table = ScanningTableAssetTree::current()) table->createActions();
    const ActionRow& row = kActions[i];
    // Parented to the tree, which therefore owns the action; menus only borrow it.
    auto* action = new QAction(tr(row.text), this);
    action->setShortcut(QKeySequence(tr(row.shortcut)));
    // String-based connection, needed because the slot is known only as text from the table.
    assertConnect(action, SIGNAL(triggered()), this, row.slot);
    loadActions_ << action;
  }
  BaseAssetTreeView::createActions();
}

// Numbers start at 1 and list indexes at 0, so number 13 reads index 12. QList::value returns a
// null pointer when out of range, which makes 0 a usable "no action" number; callers that put the
// result in a menu must pass a number from 1 to kLoadActionCount.
QAction* AssetTreeView::loadAction(int number) const { return loadActions_.value(number - 1); }

// Maps a name to the folder its kind is stored in. The answer depends on the running workflow as
// well as on the name, so the same name can resolve differently after a workflow or colour space
// change.
QString AssetTreeView::folderOfFile(const QString& name) const {
  const WorkflowKind kind = RunningWorkflow::kind();
  // This workflow has its own folder rules, so none of the extensions below are consulted, and
  // without a current scanning-table tree the folder is empty.
  if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    return ScanningTableAssetTree::current() ? ScanningTableAssetTree::current()->folderOfFile(name) : QString();
  // Used only for the folders that are split by colour space; the display, projector and device
  // link folders below take no colour space.
  const int cs = RunningWorkflow::testChartColorSpace();
  using W = WorkspaceUtilities;
  // Each extension is tested with its dot, so ".sxf" and ".lsxf" or ".mxf" and ".pmxf" cannot both
  // match one name, and the order of those tests does not affect the result.
  auto is = [&name](const char* extension) { return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive); };
  if (is(".pxf")) return patchSetFolder(name);
  if (is(".txf")) return testChartFolder();
  if (is(".mxf")) return measurementFolder(name);
  if (is(".lxf")) return W::lightingParametersPath();
  if (is(".sxf")) return W::profileSettingsPath(cs);
  if (is(".lsxf")) return W::deviceLinkProfileSettingsPath();
  if (is(".oxf")) return W::rezParametersPath(cs);
  // Profiles have no fixed folder here: the model is asked where this one is listed, and without a
  // model the result is empty.
  if (isIccProfileFileName(name)) return assetsModel() ? assetsModel()->assetFolderOf(name) : QString();
  // Takes the workflow kind too, so a printer workflow file is looked up under the workflow that
  // is running now.
  if (is(".pwxf")) return W::workflowsPath(kind, cs);
  // Linearisation results are listed from the CMYK folder only.
  if (is(".rxf")) return W::linearizationResultsPath(kCmykAssetColorSpace);
  if (is(".dpxf")) return W::displayProfileOptionsPath();
  if (is(".dpsf")) return W::displayProfileSettingsPath();
  if (is(".dptf")) return W::displayPatchSetsPath();
  if (is(".dmxf")) return W::displayMeasurementsPath();
  if (is(".dwxf")) return W::displayWorkflowsPath();
  if (is(".ppxf")) return W::projectorProfileOptionsPath();
  if (is(".ppsf")) return W::projectorProfileSettingsPath();
  if (is(".pmxf")) return W::projectorMeasurementsPath();
  if (is(".pjxf")) return W::projectorWorkflowsPath();
  if (is(".cmxf")) return W::measureChartMeasurementsPath(cs);
  if (is(".cwxf")) return W::measureChartWorkflowsPath(cs);
  if (is(".rmxf")) return W::measureReferenceMeasurementsPath(cs);
  if (is(".rwxf")) return W::measureReferenceWorkflowsPath(cs);
  if (is(".lwxf")) return W::deviceLinkProfilingWorkflowsPath();
  // The numbered charts and measurements share the folders of the plain ones; only their extension
  // tells them apart.
  if (is(".t1xf") || is(".t2xf")) return testChartFolder();
  if (is(".lb1xf") || is(".lb2xf") || is(".tm1xf") || is(".tm2xf")) return measurementFolder(name);
  return QString();
}

// The common gate of the load-in slots. Only the first selected file counts, and one empty result
// covers no selection, a wrong kind and an unknown folder, so the slots need a single check.
QString AssetTreeView::acceptedPath(const QStringList& kinds) const {
  if (selectedFiles_.isEmpty()) return QString();
  const QString name = selectedFiles_.first();
  return kindOf(name, kinds).isEmpty() ? QString() : filePath(name);
}

// Accepts a broad set of kinds without looking at which page is asking. A ".mxf" can therefore go
// to the test chart page, while a ".pxf" is refused. It is virtual, so an override changes each
// slot made with SMALL_SLOT and the single-file case of onLoadInMeasurementPage.
QString AssetTreeView::selectedAssetPath() const {
  return acceptedPath({".txf", ".mxf", ".rmxf", ".oxf", kProfile, ".t1xf", ".t2xf", ".lb1xf", ".lb2xf", ".tm1xf",
                       ".tm2xf"});
}

// Sends one update per step, in the order given, so {16, 18, 19} emits three signals.
void AssetTreeView::animate(std::initializer_list<int> steps) {
  for (int step : steps) emit sgAnimateUpdate(toStep(step));
}

// ---- Load-in slots

#define LOAD_SLOT(slot, kinds, steps, signal)  \
  void AssetTreeView::slot() {                 \
    const QString path = acceptedPath(kinds);  \
    if (path.isEmpty()) return;                \
    animate(steps);                            \
    emit signal(path);                         \
  }

// Differs from LOAD_SLOT in two ways: the load signal goes out before the animation, and the steps
// animate for any non-empty selection, even when the path is empty and nothing is loaded.
#define LOAD_SLOT_STEPS_AFTER(slot, kinds, steps, signal) \
  void AssetTreeView::slot() {                            \
    if (selectedFiles_.isEmpty()) return;                 \
    const QString path = acceptedPath(kinds);             \
    if (!path.isEmpty()) emit signal(path);               \
    animate(steps);                                       \
  }

// For slots that take any kind selectedAssetPath accepts and have exactly one step to animate.
#define SMALL_SLOT(slot, step, signal)         \
  void AssetTreeView::slot() {                 \
    const QString path = selectedAssetPath();  \
    if (path.isEmpty()) return;                \
    animate({step});                           \
    emit signal(path);                         \
  }

// KINDS and STEPS wrap lists in parentheses because the preprocessor splits macro arguments at
// commas and braces do not protect them: a bare {".sxf", kProfile} would count as two arguments.
#define KINDS(...) QStringList{__VA_ARGS__}
#define STEPS(...) {__VA_ARGS__}

// Serves actions 1, 3 and 4, which differ only in menu text and letter; the receiver gets the same
// signal for each.
void AssetTreeView::onLoadInPatchSetPage() {
  if (RunningWorkflow::kind() == WorkflowKind::PrinterTarvoTransmissiveProfile) {
    ScanningTableAssetTree* table = ScanningTableAssetTree::current();
    // Hands over the bare file name, not a path, and leaves this tree's own animation and signal
    // out.
    if (table && !selectedFiles_.isEmpty()) table->loadInPatchSetPage(selectedFiles_.first());
    // Returns even when there is no table or no selection, so this workflow never falls through to
    // the ordinary patch set step.
    return;
  }
  const QString path = acceptedPath({".pxf", ".txf", ".mxf", ".oxf", kProfile, ".rmxf"});
  if (path.isEmpty()) return;
  animate({6});
  emit sgLoadInPatchSetPage(path);
}

// These slots differ only in step number and signal. Each accepts whatever selectedAssetPath
// accepts, so the choice of file kind per page rests with menuEntries.
SMALL_SLOT(onLoadInTestChartPage, 7, sgLoadInTestChartPage)
SMALL_SLOT(onLoadInTransTestChartPage, 59, sgLoadInTransTestChartPage)
SMALL_SLOT(onLoadInSecondTransTestChartPage, 63, sgLoadInSecondTransTestChartPage)
SMALL_SLOT(onLoadInFirstMeasurementPage, 61, sgLoadInFirstMeasurementPage)
SMALL_SLOT(onLoadInSecondMeasurementPage, 64, sgLoadInSecondMeasurementPage)
SMALL_SLOT(onLoadInLightBoxPageAct, 60, sgLoadInTransLightBoxPage)
SMALL_SLOT(onLoadInViewingLightBoxPageAct, 65, sgLoadInViewingLightBoxPage)

void AssetTreeView::onLoadInMeasurementPage() {
  if (selectedFiles_.isEmpty()) return;
  // One file goes out as a QString and may be any kind selectedAssetPath accepts, a profile
  // included; several go out through the QStringList overload and are limited to ".mxf".
  if (selectedFiles_.size() == 1) {
    const QString path = selectedAssetPath();
    if (path.isEmpty()) return;
    animate({8});
    emit sgLoadInMeasurementPage(path);
    return;
  }
  // The folder is taken from the first file and used for the whole selection, so it relies on the
  // selected measurements lying in one folder.
  const QString folder = measurementFolder(selectedFiles_.first());
  QStringList paths;
  // Other kinds are dropped silently: selecting a.mxf, b.txf and c.mxf gives two paths. The folder
  // must end in a separator, since the name is appended directly.
  for (const QString& name : selectedFiles_)
    if (!folder.isEmpty() && hasKind(name, QStringLiteral(".mxf"))) paths << folder + name;
  animate({8});
  emit sgLoadInMeasurementPage(paths);
}

// Each line below defines a whole slot: accepted kinds, steps to animate, signal to emit. Where
// kProfile is listed, an ICC profile can stand in for the settings file of that page.
LOAD_SLOT(onLoadInREZPage, KINDS(".oxf"), STEPS(11), sgLoadInREZPage)
LOAD_SLOT(onLoadInLinearizationResultsPage, KINDS(".rxf"), STEPS(10), sgLoadInLinearizationResultsPage)
LOAD_SLOT(onLoadInReferencePage, KINDS(".mxf"), STEPS(9), sgLoadInReferencePage)
LOAD_SLOT(onLoadInLightingParametersPage, KINDS(".lxf", kProfile), STEPS(12), sgLoadInLightingParametersPage)
LOAD_SLOT(onLoadInProfileSettingsPage, KINDS(".sxf", kProfile), STEPS(13), sgLoadInProfileSettingsPage)
LOAD_SLOT(onLoadInPrinterProfilePage, KINDS(kProfile), STEPS(14), sgLoadInPrinterProfilePage)
LOAD_SLOT(onLoadInPrinterWorkflow, KINDS(".pwxf"), STEPS(14), sgLoadWorkFlow)
LOAD_SLOT(onLoadInHoleyCheckerProfilePage, KINDS(kProfile), STEPS(4), sgLoadInHoleyCheckerProfilePage)
LOAD_SLOT(onLoadInPatchSetEditorPage, KINDS(".pxf", ".txf", ".mxf", kProfile), STEPS(58), sgLoadInPatchSetEditorPage)

void AssetTreeView::onLoadInDataSetAPage() {
  // Refuses a multiple selection outright, unlike most slots, which would quietly take the first
  // file. Data set B follows the same rule.
  if (selectedFiles_.size() != 1) return;
  const QString path = acceptedPath({".mxf", kProfile, ".cmxf", ".rmxf"});
  if (path.isEmpty()) return;
  animate({36});
  emit sgLoadInDataSetAPage(path);
}

void AssetTreeView::onLoadInDataSetBPage() {
  if (selectedFiles_.size() != 1) return;
  const QString path = acceptedPath({".mxf", kProfile, ".cmxf", ".rmxf"});
  if (path.isEmpty()) return;
  animate({37});
  emit sgLoadInDataSetBPage(path);
}

// An ICC profile is accepted here beside the page's own file type. The measurement slot animates
// 16, 18 and 19 whichever of the two kinds was chosen.
LOAD_SLOT_STEPS_AFTER(onLoadInDisplaySettingsPage, KINDS(".dpxf", kProfile), STEPS(16),
                      sgLoadInDisplayProfileOptionsPage)
LOAD_SLOT_STEPS_AFTER(onLoadInDisplayProfileSettingsPage, KINDS(".dpsf", kProfile), STEPS(17),
                      sgLoadInDisplayProfileSettingsPage)
LOAD_SLOT(onLoadInDisplayPatchSetPage, KINDS(".dptf"), STEPS(18), sgLoadInDisplayPatchSetPage)
LOAD_SLOT_STEPS_AFTER(onLoadInDisplayMeasurementPage, KINDS(".dmxf", kProfile), STEPS(16, 18, 19),
                      sgLoadInDisplayMeasurementPage)
LOAD_SLOT(onLoadInDisplayProfilePage, KINDS(kProfile), STEPS(20), sgLoadInDisplayProfilePage)
LOAD_SLOT(onLoadInDisplayWorkflow, KINDS(".dwxf"), STEPS(20), sgLoadWorkFlow)
LOAD_SLOT(onLoadInProjectorSettingsPage, KINDS(".ppxf", kProfile), STEPS(21), sgLoadInDisplayProfileOptionsPage)
LOAD_SLOT(onLoadInProjectorProfileSettingsPage, KINDS(".ppsf", kProfile), STEPS(22),
          sgLoadInDisplayProfileSettingsPage)

void AssetTreeView::onLoadInProjectorMeasurementPage() {
  // Written out because the steps depend on the kind of file, which the macros cannot express.
  const QString path = acceptedPath({".pmxf", kProfile});
  if (path.isEmpty()) return;
  // A profile animates steps 21 and 24, a ".pmxf" only 24. The selection is known to be non-empty
  // here, since acceptedPath returned a path.
  if (isIccProfileFileName(selectedFiles_.first()))
    animate({21, 24});
  else
    animate({24});
  // Projector pages share the display signals, so a receiver cannot tell the two apart by the
  // signal alone.
  emit sgLoadInDisplayMeasurementPage(path);
}

void AssetTreeView::onLoadInProjectorProfilePage() { onLoadInDisplayProfilePage(); }

// The workflow slots all emit sgLoadWorkFlow, and the chart and reference slots share their
// signals in the same way; the extension in the path is what still distinguishes them.
LOAD_SLOT(onLoadInProjectorWorkflow, KINDS(".pjxf"), STEPS(25), sgLoadWorkFlow)
LOAD_SLOT(onLoadInDefineChartPage, KINDS(".cmxf"), STEPS(57), sgLoadInDefineChartPage)
LOAD_SLOT(onLoadInDefineChartMeasurementPage, KINDS(".cmxf"), STEPS(8), sgLoadInDefineChartMeasurementPage)
LOAD_SLOT(onLoadInDefineChartWorkflow, KINDS(".cwxf"), STEPS(8), sgLoadWorkFlow)
LOAD_SLOT(onLoadInDefineReferencePage, KINDS(".rmxf"), STEPS(57), sgLoadInDefineChartPage)
LOAD_SLOT(onLoadInDefineReferenceMeasurementPage, KINDS(".rmxf"), STEPS(8), sgLoadInDefineChartMeasurementPage)
LOAD_SLOT(onLoadInDefineReferenceWorkflow, KINDS(".rwxf"), STEPS(8), sgLoadWorkFlow)
LOAD_SLOT(onLoadInSourceProfilePage, KINDS(kProfile), STEPS(45), sgLoadInSourceProfilePage)
LOAD_SLOT(onLoadInDestinationProfilePage, KINDS(kProfile), STEPS(44), sgLoadInDestinationProfilePage)
LOAD_SLOT(onLoadInDeviceLinkSettingPage, KINDS(".lsxf"), STEPS(43), sgLoadInDeviceLinkProfileSettingsPage)
LOAD_SLOT(onLoadInDeviceLinkProfilePage, KINDS(kProfile), STEPS(45, 44, 43, 42), sgLoadInDeviceLinkProfilePage)
LOAD_SLOT(onLoadInDeviceLinkWorkflow, KINDS(".lwxf"), STEPS(42), sgLoadWorkFlow)

// ---- Menu and shortcuts

std::optional<QList<int>> AssetTreeView::menuEntries(WorkflowKind kind) {
  // No value means no menu at all, whereas an empty list still leads to a menu with the file
  // actions. contextMenuActions relies on that difference.
  if (selectedFiles_.isEmpty() || kind == WorkflowKind::Unknown) return std::nullopt;
  // The first file alone decides the entries; the size of the selection matters only for ".mxf"
  // below.
  const QString name = selectedFiles_.first();
  const bool profile = isIccProfileFileName(name);
  auto is = [&name](const char* extension) { return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive); };
  using Entries = std::optional<QList<int>>;
  switch (kind) {
    case WorkflowKind::DisplayProfile:
      if (is(".dpxf")) return Entries({24});
      if (is(".dpsf")) return Entries({25});
      if (is(".dmxf")) return Entries({27});
      if (is(".dwxf")) return Entries({29});
      if (is(".dptf")) return Entries({3});
      // A profile can fill several pages of this workflow, so it gets several entries where the
      // workflow's own files get one.
      if (profile) return Entries({24, 25, 27, 28});
      return std::nullopt;
    case WorkflowKind::ProjectorProfile:
      if (is(".ppxf")) return Entries({30});
      if (is(".ppsf")) return Entries({31});
      if (is(".pmxf")) return Entries({32});
      if (is(".pjxf")) return Entries({34});
      if (profile) return Entries({30, 31, 32, 33});
      return std::nullopt;
    // These kinds share one set of rules, with exceptions tested inside each extension. For
    // example, a ".txf" gives {2} in PrinterQA and {3, 5} in the others.
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA:
    case WorkflowKind::PrinterQA:
      if (is(".pxf")) return Entries({kind == WorkflowKind::PrinterQA ? 1 : 3});
      if (is(".txf")) return kind == WorkflowKind::PrinterQA ? Entries({2}) : Entries({3, 5});
      // The result depends on workflow, selection size and reference status. DisplayQA and
      // ProjectorQA give {4}. PrinterQA with one file gives {13} if the model lists it as a
      // reference, else {3, 5, 6}. With two files PrinterQA falls through to the last line and
      // gives {14}, the averaging action, as do the remaining kinds.
      if (is(".mxf")) {
        if (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) return Entries({4});
        if (kind == WorkflowKind::PrinterQA && selectedFiles_.size() == 1) {
          if (assetsModel() && assetsModel()->referenceMeasurementFiles().contains(name)) return Entries({13});
          // A side effect of asking for the menu: from now on more files can be added to the
          // selection, which is how the averaging entry becomes reachable.
          setSelectionMode(QAbstractItemView::ExtendedSelection);
          return Entries({3, 5, 6});
        }
        return selectedFiles_.size() == 1 ? Entries({3, 5, 6}) : Entries({14});
      }
      if (is(".rmxf")) return Entries({3, 5, 6});
      if (is(".lxf")) return Entries({17});
      if (is(".rxf")) return Entries({15});
      if (is(".oxf")) return Entries({16});
      if (is(".sxf")) return Entries({18});
      if (is(".pwxf")) return Entries({20});
      // Optimization takes a profile only as a patch set; the other kinds in this group offer it
      // for six pages.
      if (profile)
        return kind == WorkflowKind::PrinterProfileOptimization ? Entries({3}) : Entries({3, 5, 6, 17, 18, 19});
      return std::nullopt;
    case WorkflowKind::TabulaProof:
      if (profile) return Entries({21});
      return std::nullopt;
    case WorkflowKind::DataAnalysis:
      if (profile || is(".mxf") || is(".cmxf") || is(".rmxf")) return Entries({22, 23});
      return std::nullopt;
    case WorkflowKind::MeasureChart:
      if (is(".cmxf")) return Entries({35, 36});
      if (is(".cwxf")) return Entries({37});
      return std::nullopt;
    case WorkflowKind::MeasureReferenceChart:
      if (is(".rmxf")) return Entries({38, 39});
      if (is(".rwxf")) return Entries({40});
      return std::nullopt;
    // Never returns "no menu": files with no load-in entry still get the file actions.
    case WorkflowKind::DeviceLinkProfile: {
      if (is(".lsxf")) return Entries({43});
      if (is(".lwxf")) return Entries({45});
      // Spelled as QList<int>{} so that the optional holds an empty list instead of being empty
      // itself.
      if (!profile) return Entries(QList<int>{});
      // The name cannot tell a device link from an ordinary profile, so the profile's class is
      // queried through its path. With an unknown path the query is skipped and the file counts as
      // an ordinary profile, giving {41, 42}.
      const QString path = filePath(name);
      const bool link = !path.isEmpty() &&
                        (VantorSDKWrapper::instance()->profileDeviceClass(path) & kProfileKindDeviceLink) != 0;
      return link ? Entries({44}) : Entries({41, 42});
    }
    case WorkflowKind::PatchSetEditor:
      if (profile || is(".mxf") || is(".txf") || is(".pxf")) return Entries({46});
      return std::nullopt;
    // The lists grow along the sequence 7, 11, 8, 9, 10, 12: each numbered file type offers its
    // own entry and those before it, so ".tm1xf" gives {7, 11, 8}. The order is the menu order and
    // is deliberately not numeric.
    case WorkflowKind::PrinterTransmissiveProfile:
      if (is(".t1xf")) return Entries({7});
      if (is(".lb1xf")) return Entries({7, 11});
      if (is(".tm1xf")) return Entries({7, 11, 8});
      if (is(".t2xf")) return Entries({7, 11, 8, 9});
      if (is(".tm2xf")) return Entries({7, 11, 8, 9, 10});
      if (is(".lb2xf")) return Entries({7, 11, 8, 9, 10, 12});
      if (is(".sxf")) return Entries({18});
      if (is(".lxf")) return Entries({17});
      if (profile) return Entries({7, 11, 8, 18, 9, 10, 12, 17, 19});
      return Entries(QList<int>{});
    default: return Entries(QList<int>{});
  }
}

QList<QAction*> AssetTreeView::contextMenuActions(WorkflowKind kind) {
  QList<QAction*> actions;
  if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
    // The scanning-table tree supplies the entries here, and menuEntries is not consulted.
    ScanningTableAssetTree* table = ScanningTableAssetTree::current();
    if (!table || selectedFiles_.isEmpty()) return actions;
    actions = table->contextMenuActions(this, selectedFiles_.first());
  } else {
    const std::optional<QList<int>> entries = menuEntries(kind);
    // Leaves before the file actions are added, so the list stays empty and contextMenuEvent shows
    // nothing.
    if (!entries) return actions;
    // Keeps the order of the list, so menuEntries alone controls how the entries are arranged.
    for (int number : *entries) actions << loadAction(number);
  }
  // Reached also when there are no load-in entries, which makes a menu of just these three.
  actions << deleteAction_ << renameAction_ << showInFinderAction_;
  return actions;
}

void AssetTreeView::contextMenuEvent(QContextMenuEvent* event) {
  const QList<QAction*> actions = contextMenuActions(RunningWorkflow::kind());
  // Avoids opening an empty popup.
  if (actions.isEmpty()) return;
  // Lives on the stack because exec blocks until the menu closes. Adding actions to a QMenu does
  // not transfer ownership, so they survive it and can be reused next time.
  QMenu menu(this);
  menu.addActions(actions);
  menu.exec(event->globalPos());
}

// Looks at the workflow and the key only, not at the selected file; an unsuitable file is turned
// away later by the slot. Alt+M, for instance, gives 27 in DisplayProfile, 32 in ProjectorProfile
// and 6 in PrinterQA.
int AssetTreeView::shortcutActionNumber(WorkflowKind kind, int key) {
  struct Binding {
    int key;
    int action;
  };
  auto find = [key](std::initializer_list<Binding> bindings) {
    for (const Binding& b : bindings)
      if (b.key == key) return b.action;
    // No action has number 0, so it can mean "not bound".
    return 0;
  };
  switch (kind) {
    case WorkflowKind::Unknown: return 0;
    case WorkflowKind::DisplayProfile: return find({{Qt::Key_D, 24}, {Qt::Key_I, 28}, {Qt::Key_M, 27}, {Qt::Key_P, 25}, {Qt::Key_W, 29}});
    case WorkflowKind::ProjectorProfile: return find({{Qt::Key_D, 30}, {Qt::Key_I, 33}, {Qt::Key_M, 32}, {Qt::Key_P, 31}, {Qt::Key_W, 34}});
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA: return find({{Qt::Key_R, 4}});
    case WorkflowKind::PrinterQA: return find({{Qt::Key_M, 6}, {Qt::Key_P, 3}, {Qt::Key_R, 13}, {Qt::Key_T, 5}});
    case WorkflowKind::TabulaProof: return find({{Qt::Key_C, 21}});
    case WorkflowKind::DataAnalysis: return find({{Qt::Key_A, 22}, {Qt::Key_B, 23}});
    // Only the source and destination profiles have letters here; the other device link entries
    // are reached through the menu.
    case WorkflowKind::DeviceLinkProfile: return find({{Qt::Key_D, 42}, {Qt::Key_S, 41}});
    case WorkflowKind::PatchSetEditor: return find({{Qt::Key_P, 46}});
    // Covers the kinds not named above. A letter missing from a named kind does not fall back to
    // this list: Alt+A gives 14 here but 0 in PrinterQA.
    default:
      return find({{Qt::Key_A, 14}, {Qt::Key_I, 19}, {Qt::Key_L, 17}, {Qt::Key_M, 6}, {Qt::Key_O, 16},
                   {Qt::Key_P, 3}, {Qt::Key_R, 15}, {Qt::Key_S, 18}, {Qt::Key_T, 5}});
  }
}

void AssetTreeView::handleAltShortcut(WorkflowKind kind, QKeyEvent* event) {
  // An unbound letter gives 0, loadAction(0) gives a null pointer, and nothing happens. Otherwise
  // trigger() runs the same slot as a click in the menu.
  if (QAction* action = loadAction(shortcutActionNumber(kind, event->key()))) action->trigger();
}
