/*
 * Fills a tree with saved workflow files and turns a press on one into a request to open it.
 * rebuild() lists the files through AssetsModel, and appendWorkflows() stamps each row with its
 * workflow kind and colour-space index. A press reaches onWorkFlowSelected(), which updates the
 * selection and then calls onLoadWorkflow() on the tree. That slot reads both stamps back from the
 * current item, has loadTarget() turn them into a folder and a step, and emits the signals.
 * Listing and loading therefore meet only in the two item roles, so a new kind needs a group in
 * rebuild() and a case in loadTarget().
 */
#include "assets/WorkflowAssetView.h"
#include "common/Pictures.h"

#include "assets/AssetsModel.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "assets/KorvelStandardItem.h"
#include "settings/MessagePresenter.h"
#include "workflow/StringsFactory.h"
#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initPickerIcons() { Q_INIT_RESOURCE(WorkflowPickerIcons); }

namespace workflowpicker {

using W = WorkspaceUtilities;

const char* const kPickerFolderIcon = ":/Qeg2style/LandingPage/Workflow-Folder-icon-16x16.png";
const char* const kPickerDisplayIcon = ":/Qeg2style/LandingPage/Display-icon-16x16.png";
const char* const kPickerProjectorIcon = ":/Qeg2style/LandingPage/Projector-icon-16x16.png";
const char* const kPickerPrinterIcon = ":/Qeg2style/LandingPage/Printer-icon-16x16.png";

// The handle's 9px top and bottom borders match the "9 0 9 0" slices of its border image, so the
// image's ends keep their height while the middle stretches. Change the two together.
const char* const kScrollBarStyle =
    "QScrollBar:vertical {background-image: url(:/scroll-background-vertical.png); width: 18px; padding-top: 20px; "
    "padding-bottom: 20px;} QScrollBar::handle:vertical {border-image: url(:/scroll-selector-vertical.png) 9 0 9 0; "
    "min-height: 20px; min-width: 18px; border-top: 9px transparent; border-bottom: 9px transparent; } "
    "QScrollBar::add-line:vertical {background-image: url(:/scroll-button-bottom.png); height: 28px;subcontrol-position: "
    "bottom; subcontrol-origin: border;} QScrollBar::sub-line:vertical {background-image: "
    "url(:/scroll-button-top.png); height: 28px; subcontrol-position: top; subcontrol-origin: border;} "
    "QScrollBar::add-page:vertical {background: none;} QScrollBar::sub-page:vertical {background: none;}";

// The colour-space indexes of the printer groups: RGB, then CMYK with none
// to four extra inks.
constexpr int kRgbColorSpace = 0;
constexpr int kFirstCmykColorSpace = 1;
constexpr int kLastCmykColorSpace = 5;
// The printer-quality workflows are kept in the CMYK folder.
constexpr int kPrinterQAColorSpace = 1;

// The extension is given with its dot. Case is ignored, so "Proof.PWXF" matches ".pwxf".
bool hasExtension(const QString& name, const char* extension) {
  return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// A row without the role, or an invalid index, yields an empty variant and so 0. That is also the
// RGB index, so the number alone does not tell an unset colour space from RGB.
int intRole(const QModelIndex& index, int role) { return index.data(role).toInt(); }

} // namespace workflowpicker

using namespace workflowpicker;

// ---- The tree

WorkflowAssetTreeView::WorkflowAssetTreeView(QWidget* parent)
    : BaseAssetTreeView(QStringLiteral("workflowAssetTreeView"), parent) {
  // While the base constructor runs, a virtual call cannot reach this override, so the action is
  // created here.
  WorkflowAssetTreeView::createActions();
  verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
}

WorkflowAssetTreeView::~WorkflowAssetTreeView() = default;

void WorkflowAssetTreeView::createActions() {
  loadWorkflowAction_ = new QAction(tr("Select as workflow"), this);
  loadWorkflowAction_->setShortcut(QKeySequence(tr("Alt+W")));
  assertConnect(loadWorkflowAction_, SIGNAL(triggered()), this, SLOT(onLoadWorkflow()));
}

void WorkflowAssetTreeView::triggerLoadAction() { loadWorkflowAction_->trigger(); }

// Only the printer kinds use the colour-space index; the display, projector and device-link rows
// carry -1, which is ignored here. For example, PrinterQA with index 1 gives
// printerQAWorkflowsPath(1) and the step PrinterQAReference. A kind without a case gives
// Step::Unknown, on which onLoadWorkflow() stops without a message.
WorkflowAssetTreeView::LoadTarget WorkflowAssetTreeView::loadTarget(WorkflowKind type, int cs) {
  switch (type) {
    case WorkflowKind::DisplayProfile: return {W::displayWorkflowsPath(), Step::IccDisplayProfile};
    case WorkflowKind::ProjectorProfile: return {W::projectorWorkflowsPath(), Step::IccProjectorProfile};
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterProfileLinearization: return {W::workflowsPath(type, cs), Step::IccProfile};
    case WorkflowKind::PrinterTransmissiveProfile: return {W::workflowsPath(type, cs), Step::TransmissiveIccProfile};
    case WorkflowKind::PrinterQA: return {W::printerQAWorkflowsPath(cs), Step::PrinterQAReference};
    case WorkflowKind::MeasureChart: return {W::measureChartWorkflowsPath(cs), Step::DefineChart};
    case WorkflowKind::MeasureReferenceChart: return {W::measureReferenceWorkflowsPath(cs), Step::DefineChart};
    case WorkflowKind::DeviceLinkProfile: return {W::deviceLinkProfilingWorkflowsPath(), Step::SelectSourceProfile};
    default: return {};
  }
}

// The name comes from selectedFiles_ but the folder from the current item, so both must describe
// the same row when this runs. The context menu and onWorkFlowSelected() each see to the selection
// before the load can start.
void WorkflowAssetTreeView::onLoadWorkflow() {
  if (selectedFiles_.isEmpty()) return;
  const QModelIndex current = currentIndex();
  const WorkflowKind type = toWorkflowKind(intRole(current, KorvelStandardItem::WorkflowTypeRole));
  const int cs = intRole(current, KorvelStandardItem::ColorSpaceRole);
  const LoadTarget target = loadTarget(type, cs);
  if (target.step == Step::Unknown) return;
  // A printer-quality workflow opens on the measurement first.
  if (type == WorkflowKind::PrinterQA) emit sgAnimateUpdate(Step::Measurement);
  const QString name = selectedFiles_.first();
  // A known kind whose folder comes back empty is reported to the user, and no path is emitted.
  if (target.folder.isEmpty()) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           Product::applicationName(),
                           tr("Cannot load the selected workflow file: %1").arg(name));
    return;
  }
  // The step is announced before the path is handed on. A printer-quality file thus sends
  // Measurement, then PrinterQAReference, then its path. Folder and name are joined without a
  // separator, so the folder must end in one.
  emit sgAnimateUpdate(target.step);
  emit sgLoadWorkFlow(target.folder + name);
}

// The extension picks the folder, and only ".pwxf" also needs the current item's kind and colour
// space, because printer folders differ by both. An extension not named here gives an empty
// string.
QString WorkflowAssetTreeView::folderOfFile(const QString& name) const {
  const QModelIndex current = currentIndex();
  const int type = intRole(current, KorvelStandardItem::WorkflowTypeRole);
  const int cs = intRole(current, KorvelStandardItem::ColorSpaceRole);
  if (hasExtension(name, ".pwxf")) return W::workflowsPath(toWorkflowKind(type), cs);
  if (hasExtension(name, ".dwxf")) return W::displayWorkflowsPath();
  if (hasExtension(name, ".pjxf")) return W::projectorWorkflowsPath();
  if (hasExtension(name, ".lsxf")) return W::deviceLinkProfileSettingsPath();
  if (hasExtension(name, ".lwxf")) return W::deviceLinkProfilingWorkflowsPath();
  return QString();
}

// Building the list has a side effect: the current item's name replaces the whole selection, so
// that the load action finds the right file when it is triggered. With no valid current item the
// name is empty, no extension matches and the selection stays as it was.
QList<QAction*> WorkflowAssetTreeView::contextMenuActions() {
  const QString name = currentIndex().data(Qt::DisplayRole).toString();
  if (!hasExtension(name, ".pwxf") && !hasExtension(name, ".dwxf") && !hasExtension(name, ".pjxf")) return {};
  selectedFiles_ = QStringList{name};
  return {loadWorkflowAction_, deleteAction(), renameAction(), showInFinderAction()};
}

// exec() blocks until the menu closes, so the menu can live on the stack. It does not take
// ownership of the actions, which therefore survive it for the next time.
void WorkflowAssetTreeView::contextMenuEvent(QContextMenuEvent* event) {
  const QList<QAction*> actions = contextMenuActions();
  if (actions.isEmpty()) return;
  QMenu menu(this);
  menu.addActions(actions);
  menu.exec(event->globalPos());
}

// ---- The panel

WorkflowAssetView::WorkflowAssetView(QWidget* parent) : BaseAssetView(parent, new WorkflowAssetTreeView) {
  // Registered once per process, however many panels are created, and before the first rebuild()
  // asks for a group icon.
  static std::once_flag iconsOnce;
  std::call_once(iconsOnce, initPickerIcons);
  // Connected to the press and not to a click, because the slot checks which buttons are held
  // down; after the release the left button would no longer count.
  assertConnect(tree_, SIGNAL(pressed(QModelIndex)), this, SLOT(onWorkFlowSelected(QModelIndex)));
}

WorkflowAssetView::~WorkflowAssetView() = default;

// The cast holds because the constructor gives the base a WorkflowAssetTreeView; tree_ must not be
// replaced by a tree of another type.
WorkflowAssetTreeView* WorkflowAssetView::workflowTreeView() const {
  return static_cast<WorkflowAssetTreeView*>(tree_);
}

void WorkflowAssetView::setAssetsModel(AssetsModel* model) {
  assetsModel_ = model;
  tree_->setAssetsModel(model, this);
  // The rebuild also puts model_ on the tree. A view has no selection model before it has a model,
  // so this must come ahead of the connection below.
  onRebuildWorkflowSelector(false);
  // The selection model outlives every rebuild, so this stays connected.
  assertConnect(tree_->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), tree_,
                SLOT(onUpdateFileName()));
  tree_->setModel(&model_);
}

// The base's selection handling runs first, since onLoadWorkflow() returns at once while
// selectedFiles_ is empty. The comparison is with the whole set of held buttons, so left together
// with another button selects without loading.
void WorkflowAssetView::onWorkFlowSelected(const QModelIndex& index) {
  tree_->onFileSelected(index);
  // A right-button press only selects.
  if (QGuiApplication::mouseButtons() == Qt::LeftButton) workflowTreeView()->onLoadWorkflow();
}

void WorkflowAssetView::onRebuildWorkflowSelector(bool) { rebuild(Product::edition()); }

QStandardItem* WorkflowAssetView::appendGroup(QStandardItem* parent, const QString& title) {
  auto* group = new KorvelStandardItem(pictures::icon(QString::fromLatin1(kPickerFolderIcon)), title, QString());
  insertAssetRow(parent, parent->rowCount(), group);
  return group;
}

void WorkflowAssetView::appendWorkflows(QStandardItem* group, const QStringList& files, const char* icon, WorkflowKind type,
                                        int cs) {
  // One group can receive several colour spaces in turn, so only the rows added by this call are
  // stamped. If index 1 brought three files and index 2 brings two, first is 3 and rows 3 and 4
  // get index 2. An empty list stamps nothing.
  const int first = group->rowCount();
  appendAssetItems(group, files, pictures::icon(QString::fromLatin1(icon)), StringsFactory::instance()->clickWorkflowFileTip);
  for (int row = first; row < group->rowCount(); ++row) {
    group->child(row)->setData(toNumber(type), KorvelStandardItem::WorkflowTypeRole);
    group->child(row)->setData(cs, KorvelStandardItem::ColorSpaceRole);
  }
}

// Called with the range 0 to 0 for RGB and 1 to 5 for CMYK and extra inks. Each kind gets one
// sub-group in which the files of the whole range follow one another by index; it appears even
// when there are no files. Linearization is left out for RGB.
void WorkflowAssetView::appendPrinterGroup(QStandardItem* group, int firstCs, int lastCs) {
  const bool cmyk = firstCs != kRgbColorSpace;
  auto profileKind = [&](const QString& title, WorkflowKind type) {
    QStandardItem* sub = appendGroup(group, title);
    for (int cs = firstCs; cs <= lastCs; ++cs)
      appendWorkflows(sub, assetsModel_->printerWorkflowFiles(type, cs), kPickerPrinterIcon, type, cs);
  };
  profileKind(tr("Profiling"), WorkflowKind::PrinterProfilePro);
  if (cmyk) profileKind(tr("CMYK Linearization"), WorkflowKind::PrinterProfileLinearization);
  profileKind(tr("REZ"), WorkflowKind::PrinterProfileREZ);
  profileKind(tr("Optimization"), WorkflowKind::PrinterProfileOptimization);
  // Film is profiled in RGB and CMYK alone, and saved beside the printer
  // workflows of its colour space.
  QStandardItem* film = appendGroup(group, tr("Transmissive Profiling"));
  // For RGB the loop covers index 0 alone; for the range 1 to 5 the upper end becomes min(5, 1),
  // so only index 1 is listed.
  for (int cs = firstCs; cs <= std::min(lastCs, kFirstCmykColorSpace); ++cs)
    appendWorkflows(film, assetsModel_->printerWorkflowFiles(WorkflowKind::PrinterTransmissiveProfile, cs),
                    kPickerPrinterIcon, WorkflowKind::PrinterTransmissiveProfile, cs);
  QStandardItem* chart = appendGroup(group, tr("Measure Chart"));
  for (int cs = firstCs; cs <= lastCs; ++cs)
    appendWorkflows(chart, assetsModel_->measureChartWorkflowFiles(cs), kPickerPrinterIcon, WorkflowKind::MeasureChart, cs);
  QStandardItem* reference = appendGroup(group, tr("Measure Reference"));
  for (int cs = firstCs; cs <= lastCs; ++cs)
    appendWorkflows(reference, assetsModel_->measureReferenceWorkflowFiles(cs), kPickerPrinterIcon, WorkflowKind::MeasureReferenceChart, cs);
}

void WorkflowAssetView::rebuild(const Product::Edition& c) {
  // Clearing deletes the items, so no item pointer or index from an earlier build may be kept
  // across a rebuild.
  model_.clear();
  QStandardItem* root = appendSpacerRow();
  // Without the shared catalogue there is nothing to list.
  if (assetsModel_) {
    // The spacer appended above already stands before the first group, so a spacer is added only
    // from the second one on. With just display and RGB enabled the order is spacer, display,
    // spacer, RGB; groups the edition lacks leave no gap.
    bool first = true;
    auto group = [&](const QString& title) {
      if (!first) appendSpacerRow();
      first = false;
      return appendGroup(root, title);
    };
    if (c.hasDisplayProfiling)
      appendWorkflows(group(tr("Display profiling")), assetsModel_->displayWorkflowFiles(), kPickerDisplayIcon, WorkflowKind::DisplayProfile, -1);
    if (c.hasProjectorProfiling)
      appendWorkflows(group(tr("Projector profiling")), assetsModel_->projectorWorkflowFiles(), kPickerProjectorIcon, WorkflowKind::ProjectorProfile, -1);
    if (c.hasRgbPrinterWorkflows) appendPrinterGroup(group(tr("RGB printer")), kRgbColorSpace, kRgbColorSpace);
    if (c.hasCmykPrinterWorkflows)
      appendPrinterGroup(group(tr("CMYK+(n) printer")), kFirstCmykColorSpace, kLastCmykColorSpace);
    if (c.hasPrinterQAWorkflows)
      appendWorkflows(group(tr("Printer Quality")), assetsModel_->printerQAWorkflowFiles(), kPickerPrinterIcon, WorkflowKind::PrinterQA,
                      kPrinterQAColorSpace);
    if (c.hasDeviceLinkWorkflows)
      appendWorkflows(group(tr("Device Link")), assetsModel_->deviceLinkWorkflowFiles(), kPickerPrinterIcon, WorkflowKind::DeviceLinkProfile, -1);
  }
  // Setting a model gives the view a new selection model, which would drop the connection made in
  // setAssetsModel(), so the model is set only when it is not yet shown.
  if (tree_->model() != &model_) tree_->setModel(&model_);
  // Clearing also loses which groups were open, so every rebuild ends with all of them expanded.
  tree_->expandAll();
}
