/*
 * Handles what the user does with files in an asset tree: selecting, deleting, renaming, saving
 * under another name, revealing and dragging. onFileSelected fills selectedFiles_, and the file
 * actions turn those names into paths through filePath and folderOfFile. After a change on disk
 * they report the move to WidgetHooks and ask for a rebuild through the catalogue's signal.
 * Renaming spans two calls: onRenameFile opens the editor and onUpdateFileName ends it, with
 * editing_ holding back other keys in between. Dragging starts in mouseMoveEvent, which lets
 * assetDrag choose folder, picture and asset type by extension.
 */
#include "assets/BaseAssetTreeView.h"

#include "core/AssetFileNames.h"
#include "assets/AssetsModel.h"
#include "assets/BaseAssetView.h"
#include "common/ConnectionHelpers.h"
#include "core/FolderUtils.h"
#include "settings/MessagePresenter.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QAction>
#include <QDebug>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

// The dot is part of the test: "a.mxf" and "A.MXF" count as measurements, "a.cmxf" does not.
// Multiple selection is open to these files alone.
bool isMeasurementName(const QString& name) { return name.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive); }

void warn(const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         BaseAssetTreeView::tr("Warning"), text);
}

// A typed name must stay a name: no folder part, no way up.
bool isPlainFileName(const QString& name) {
  // Refuses "sub/a.mxf" and "..", but lets "a..b" through, as dots inside a name do no harm to the
  // path. An empty name also passes, so the caller has to test for that first.
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

} // namespace

BaseAssetTreeView::BaseAssetTreeView(const QString& objectName, QWidget* parent) : QTreeView(parent) {
  setObjectName(objectName);
  setHeaderHidden(true);
  setAnimated(true);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  // The tree needs the keyboard focus for keyPressEvent, which runs the delete, rename and reveal
  // keys.
  setFocusPolicy(Qt::WheelFocus);
  setDragDropMode(QAbstractItemView::DragOnly);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Single selection is the resting state. keyPressEvent widens it while measurements are picked
  // with Shift, and the mouse handlers bring it back.
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // Named with its class because a virtual call during construction would not reach a subclass's
  // version anyway.
  BaseAssetTreeView::createActions();
}

BaseAssetTreeView::~BaseAssetTreeView() = default;

void BaseAssetTreeView::createActions() {
  // A subclass calls this again after its own actions: the new ones replace
  // the first three, which stay children of the tree.
  deleteAction_ = new QAction(tr("Delete File"), this);
  // The actions are not added to the tree here; keyPressEvent triggers them after comparing fixed
  // keys. A shortcut changed here therefore needs the same change there.
  deleteAction_->setShortcut(QKeySequence::Delete);
  assertConnect(deleteAction_, SIGNAL(triggered()), this, SLOT(onDeleteFile()));
  renameAction_ = new QAction(tr("Rename File"), this);
  renameAction_->setShortcut(QKeySequence(tr("Alt+N")));
  assertConnect(renameAction_, SIGNAL(triggered()), this, SLOT(onRenameFile()));
  showInFinderAction_ = new QAction(tr("Show in Finder"), this);
  showInFinderAction_->setShortcut(QKeySequence(tr("Alt+F")));
  assertConnect(showInFinderAction_, SIGNAL(triggered()), this, SLOT(onShowInFinder()));
}

// The model supplies file lists and carries the rebuild signal, while the owner gives access to
// the item model when an edited name has to be put back.
void BaseAssetTreeView::setAssetsModel(AssetsModel* model, BaseAssetView* owner) {
  if (assetsModel_ && assetsModel_ != model) delete assetsModel_;
  assetsModel_ = model;
  assetView_ = owner;
}

void BaseAssetTreeView::triggerLoadAction() {}
void BaseAssetTreeView::handleAltShortcut(WorkflowKind, QKeyEvent*) {}
// With this default filePath is empty too: delete and reveal then do nothing, and a rename is
// refused with a warning.
QString BaseAssetTreeView::folderOfFile(const QString&) const { return QString(); }
void BaseAssetTreeView::contextMenuEvent(QContextMenuEvent*) {}

QString BaseAssetTreeView::filePath(const QString& fileName) const {
  const QString folder = folderOfFile(fileName);
  // The two parts are joined as they are, so folderOfFile must return a folder that ends in a
  // separator. An empty folder gives an empty path instead of a bare name, which would point into
  // the working folder.
  return folder.isEmpty() ? QString() : folder + fileName;
}

void BaseAssetTreeView::onFileSelected(const QModelIndex& index) {
  selectedFiles_.clear();
  const QString name = index.data(Qt::DisplayRole).toString();
  // Any other kind of file replaces the whole selection, even if more rows are marked in the tree.
  if (!isMeasurementName(name)) {
    selectedFiles_ << name;
    return;
  }
  // For a measurement the list is gathered from all marked rows, leaving out labels and other
  // kinds. With "a.mxf", "b.mxf" and "c.txf" marked, it holds the first two.
  for (const QModelIndex& selected : selectedIndexes()) {
    const QString text = selected.data(Qt::DisplayRole).toString();
    if (isMeasurementName(text)) selectedFiles_ << text;
  }
}

// The folder depends on the running workflow and not just on the extension, since several kinds of
// workflow keep ".pxf" files in different places. In the optimization workflow the file name takes
// part in the lookup as well.
QString BaseAssetTreeView::patchSetFolder(const QString& fileName) const {
  const int cs = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileOptimization:
      return WorkspaceUtilities::findAssetFile(fileName, WorkflowKind::PrinterProfileOptimization, Step::PatchSet);
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::PrinterQA: return WorkspaceUtilities::linearizationPatchSetsPath(cs);
    default: return WorkspaceUtilities::patchSetsPath(cs);
  }
}

QString BaseAssetTreeView::testChartFolder() const {
  const int cs = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationTestChartsPath(cs);
    case WorkflowKind::PrinterProfileLinearization: return WorkspaceUtilities::linearizationTestChartsPath(cs);
    // In this workflow ".txf" files are the wedge layouts.
    case WorkflowKind::PrinterQA: return WorkspaceUtilities::wedgeLayoutsPath(cs);
    default: return WorkspaceUtilities::testChartsPath(cs);
  }
}

QString BaseAssetTreeView::measurementFolder(const QString& fileName) const {
  const int cs = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterQA:
      // Two lists are shown in this workflow, so the name decides: one found among the reference
      // measurements belongs to their folder, any other to the QA folder. Without a catalogue the
      // QA folder is taken.
      return assetsModel_ && assetsModel_->referenceMeasurementFiles().contains(fileName)
                 ? WorkspaceUtilities::referenceMeasurementsPath(cs)
                 : WorkspaceUtilities::qaMeasurementsPath(cs);
    case WorkflowKind::PrinterProfileLinearization: return WorkspaceUtilities::linearizationMeasurementsPath(cs);
    case WorkflowKind::DataAnalysis:
      return WorkspaceUtilities::findAssetFile(fileName, WorkflowKind::DataAnalysis, Step::Measurement);
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationMeasurementsPath(cs);
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA: return WorkspaceUtilities::displayQAReferenceMeasurementsPath();
    // In the display profile workflow ".mxf" files are looked up beside the display patch sets,
    // not among the display measurements, which end in ".dmxf".
    case WorkflowKind::DisplayProfile: return WorkspaceUtilities::displayPatchSetsPath();
    default: return WorkspaceUtilities::measurementsPath(cs);
  }
}

void BaseAssetTreeView::requestRebuild() {
  // The tree does not change its rows itself. It emits the catalogue's signal for the running
  // kind, so that the panels list the folders again; without a catalogue nothing happens.
  if (assetsModel_) emit assetsModel_->sgRebuildAssetView(RunningWorkflow::kind());
}

void BaseAssetTreeView::onShowInFinder() {
  if (selectedFiles_.isEmpty()) return;
  const QString path = filePath(selectedFiles_.first());
  if (!path.isEmpty()) FolderUtils::instance()->revealInFinder(path);
}

void BaseAssetTreeView::onDeleteFile() {
  if (selectedFiles_.isEmpty()) return;
  // Works on a copy, because the question box runs an event loop and the rebuild signal runs other
  // slots, and either may change selectedFiles_.
  const QStringList names = selectedFiles_;
  for (const QString& name : names) {
    const QString path = filePath(name);
    // Skips node labels, which have no file behind them, and files that have gone since the tree
    // was built.
    if (path.isEmpty() || !QFileInfo(path).isFile()) continue;
    // Each file is asked about on its own. Answering No keeps that file and goes on with the next
    // one.
    if (QMessageBox::question(MessagePresenter::ownerWindow(), tr("Delete File"),
                              tr("Do you really want to delete %1?").arg(name), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
      continue;
    if (!QFile::remove(path))
      warn(tr("Unable to delete %1").arg(name));
    else
      WidgetHooks::assetFileMoved(path, QString());  // what only it kept is in no file now
    requestRebuild();
  }
  requestRebuild();
}

void BaseAssetTreeView::onRenameFile() {
  if (selectedFiles_.size() != 1) return;
  // The old path is kept before the editor opens, because afterwards the row's text may already be
  // the new name.
  renamePath_ = filePath(selectedFiles_.first());
  const QModelIndexList indexes = selectedIndexes();
  if (indexes.isEmpty()) return;
  // A persistent editor stays open until it is closed by a call, so onUpdateFileName must close
  // it. An ordinary editor would end the edit by itself.
  openPersistentEditor(indexes.first());
  editIndex_ = indexes.first();
  if (QWidget* editor = indexWidget(editIndex_)) editor->setFocus(Qt::ActiveWindowFocusReason);
  // From here on keyPressEvent passes Return and Enter to onUpdateFileName and swallows the other
  // keys that reach the tree, so Delete cannot remove the file being renamed.
  editing_ = true;
}

void BaseAssetTreeView::onUpdateFileName() {
  if (!editing_) return;
  // Cleared before the commit and the close, so that a call arriving during either of them returns
  // at once.
  editing_ = false;
  // Return reaches the tree before the editor's own commit, which comes
  // later from the event loop: the typed name is taken from the editor now,
  // or the editor would close on the old one.
  if (QWidget* editor = indexWidget(editIndex_)) commitData(editor);
  closePersistentEditor(editIndex_);
  const QString newName = editIndex_.data(Qt::DisplayRole).toString();
  if (newName.isEmpty()) return;
  const QFileInfo old(renamePath_);
  if (renamePath_.isEmpty() || !isPlainFileName(newName)) {
    // The typed text names no file of the same folder, or the file's folder
    // is unknown: nothing moves.
    warn(tr("Unable to rename %1").arg(old.fileName().isEmpty() ? newName : old.fileName()));
    restoreEditedName(old.fileName());
    return;
  }
  const QString folder = folderOfFile(old.fileName());
  QString newPath = folder + newName;
  // An unchanged name ends here without a warning, a move or a rebuild.
  if (newPath == renamePath_) return;
  // The file may have been removed or moved by another program while the editor was open.
  if (!QFileInfo::exists(renamePath_)) {
    warn(tr("Unable to save %1").arg(selectedFiles_.value(0)));
    return;
  }
  const QString suffix = old.suffix();
  // Keeps the file in its kind when the extension was left out or changed. Renaming "a.mxf" to "b"
  // gives "b.mxf", and to "b.txt" gives "b.txt.mxf". Without this the file would drop out of its
  // list, which is filtered by extension.
  if (QFileInfo(newPath).suffix() != suffix && !newPath.endsWith(suffix)) newPath += QLatin1Char('.') + suffix;
  // QFile::rename does not overwrite, so a name already taken fails here, and the row gets its old
  // name back because no rebuild follows.
  if (!QFile::rename(renamePath_, newPath)) {
    warn(tr("Unable to rename %1").arg(old.fileName()));
    restoreEditedName(old.fileName());
    return;
  }
  // Reported only after the move has worked, with both full paths.
  WidgetHooks::assetFileMoved(renamePath_, newPath);
  if (suffix == QLatin1String("mxf")) {
    // The measurement's companion text file moves with it.
    QString oldText = renamePath_, newText = newPath;
    // Cuts off the extension but leaves the dot: "a.mxf" becomes "a.", and adding "txt" gives
    // "a.txt". A measurement without such a text file makes the second rename fail, which is no
    // error and brings no warning.
    oldText.chop(suffix.size());
    newText.chop(suffix.size());
    if (QFile::rename(oldText + QLatin1String("txt"), newText + QLatin1String("txt")))
      WidgetHooks::assetFileMoved(oldText + QLatin1String("txt"), newText + QLatin1String("txt"));
  }
  // The rebuild puts the renamed file at its sorted place.
  requestRebuild();
}

void BaseAssetTreeView::restoreEditedName(const QString& name) {
  if (!assetView_) return;
  // Changes just the shown text, not the file. An index that no longer belongs to the model gives
  // no item, and nothing is written.
  if (QStandardItem* item = assetView_->itemModel()->itemFromIndex(editIndex_)) item->setData(name, Qt::DisplayRole);
}

void BaseAssetTreeView::onSaveAsFile() {
  if (selectedFiles_.size() != 1) return;
  const QString name = selectedFiles_.first();
  const QString source = filePath(name);
  if (source.isEmpty()) return;
  // The dialog starts at the current path and offers the file's own extension, such as "*.mxf".
  const QString target = WorkflowFileDialog::getSaveFileName(this, tr("Save As"), source,
                                                             QStringLiteral("*.%1").arg(QFileInfo(source).suffix()));
  if (target.isEmpty() || target == source) return;
  // This is a move and not a copy: afterwards the source path no longer exists, so the tree has to
  // be rebuilt.
  if (!QFileInfo::exists(source) || !QFile::rename(source, target)) {
    warn(tr("Unable to save %1").arg(name));
    return;
  }
  WidgetHooks::assetFileMoved(source, target);
  requestRebuild();
}

void BaseAssetTreeView::keyPressEvent(QKeyEvent* event) {
  // This test has to come first, or Backspace typed during an edit would reach the delete branch
  // below.
  if (editing_) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) onUpdateFileName();
    return;
  }
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    deleteAction_->trigger();
    return;
  }
  // The row is taken from the last left press, not from the current index, so moving with the
  // arrow keys does not change it.
  const QString name = indexAt(pressPos_).data(Qt::DisplayRole).toString();
  // An exact comparison: Alt together with Shift or Control does not count and goes on to the
  // tree's own handling.
  if (event->modifiers() == Qt::AltModifier) {
    switch (event->key()) {
      case Qt::Key_F: showInFinderAction_->trigger(); break;
      case Qt::Key_N: renameAction_->trigger(); break;
      case Qt::Key_W: triggerLoadAction(); break;
      default: break;
    }
    return;
  }
  // Pressing Shift on a measurement prepares the next click to extend the selection.
  // shiftExtended_ must be set along with the mode, or mousePressEvent would switch back to single
  // selection.
  if (event->key() == Qt::Key_Shift && isMeasurementName(name)) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    shiftExtended_ = true;
    return;
  }
  QTreeView::keyPressEvent(event);
}

void BaseAssetTreeView::keyReleaseEvent(QKeyEvent* event) {
  // With two or more files selected the flag outlives the key, so that a later press does not
  // throw the selection away before the files can be used.
  if (selectedFiles_.size() <= 1 && event->key() == Qt::Key_Shift) shiftExtended_ = false;
  if (event->modifiers() == Qt::AltModifier) {
    const WorkflowKind type = RunningWorkflow::kind();
    if (type == WorkflowKind::Unknown) return;
    handleAltShortcut(type, event);
  }
  QWidget::keyReleaseEvent(event);
}

void BaseAssetTreeView::mousePressEvent(QMouseEvent* event) {
  // Kept for the drag, which must take the file where the button went down, and for keyPressEvent.
  if (event->button() == Qt::LeftButton) pressPos_ = event->pos();
  // Done before the base class handles the press, so that this very click already selects a single
  // row.
  if (selectionMode() == QAbstractItemView::ExtendedSelection && !shiftExtended_)
    setSelectionMode(QAbstractItemView::SingleSelection);
  QTreeView::mousePressEvent(event);
}

void BaseAssetTreeView::mouseReleaseEvent(QMouseEvent* event) {
  // Ends a drag whose button release still reaches the tree, and clears the flag so that the next
  // plain click emits nothing.
  if (event->button() == Qt::LeftButton && dragDone_) {
    emit sgAssetReleased();
    dragDone_ = false;
    shiftExtended_ = false;
  }
  QTreeView::mouseReleaseEvent(event);
}

// ---- Dragging

BaseAssetTreeView::AssetDrag BaseAssetTreeView::assetDrag(const QString& name) {
  using W = WorkspaceUtilities;
  // Builds a drag plan from the name's extension and the running workflow. The first matching
  // entry wins, and an entry has to supply a folder for the drag to start. Entries that test model
  // need the catalogue; the rest work without it.
  const WorkflowKind kind = RunningWorkflow::kind();
  const int cs = RunningWorkflow::testChartColorSpace();
  auto is = [&name](const char* extension) { return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive); };
  auto picture = [](const char* kindName) { return QStringLiteral(":/DragIcons/%1-Icon-32x32.png").arg(QLatin1String(kindName)); };
  const bool model = assetsModel_ != nullptr;
  QString folder;
  QString image;
  int type = AssetNone;
  // When this stays true, selectedFiles_ is cut down to the dragged name further down. Entries
  // that set it to false leave the selection as it is.
  bool reset = true;
  bool known = true;
  // This workflow has folders and asset types of its own, so it is handled apart and never falls
  // through to the general entries. An extension missing from this block, such as ".mxf", cannot
  // be dragged here.
  if (kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
    if (model && is(".pxf")) { image = picture("PXF"); folder = W::tableTransmissivePatchSetsPath(cs); type = AssetTarvo3PatchSet; }
    else if (model && is(".txf")) { image = picture("TXF"); folder = W::tableTransmissiveTestChartsPath(cs); type = AssetTarvo3TestChart; }
    else if (model && is(".lbxf")) { image = picture("MXF"); folder = W::tableTransmissiveMeasurementsPath(cs); type = AssetTarvo3LightBoxMeasurement; }
    else if (model && is(".tmxf")) { image = picture("MXF"); folder = W::tableTransmissiveMeasurementsPath(cs); type = AssetTarvo3ChartMeasurement; }
    else if (model && is(".smxf")) { image = picture("MXF"); folder = W::tableTransmissiveMeasurementsPath(cs); type = AssetTarvo3SpotMeasurement; }
    else if (is(".lxf")) { image = picture("LXF"); folder = W::tableTransmissiveLightingParametersPath(); type = AssetTarvo3Lighting; }
    else if (model && is(".lb2xf")) { image = picture("MXF"); folder = W::tableTransmissiveMeasurementsPath(cs); type = AssetTarvo3ViewingLightBoxMeasurement; }
    else if (model && is(".sxf")) { image = picture("MXF"); folder = W::profileSettingsPath(cs); type = AssetTarvo3ProfileSettings; }
    else if (model && isIccProfileFileName(name)) { image = picture("ICC_Profile"); folder = assetsModel_->assetFolderOf(name); type = AssetProfileOrWorkflow; }
    else known = false;
  } else if (model && isIccProfileFileName(name)) {
    image = picture("ICC_Profile");
    // Profiles may come from different folders, so the path is taken from the catalogue's profile
    // map. A profile that is not listed there gives an empty folder and no drag.
    folder = assetsModel_->assetFolderOf(name);
    type = AssetProfileOrWorkflow;
    if (kind == WorkflowKind::DeviceLinkProfile) {
      // The class code picks the type, and the order of the tests matters. Code 2 has one of the
      // two lowest bits set and gives a monitor profile, 64 falls in the range 4 to 128 and gives
      // a printer profile, and 256 gives a device link. Any other code, such as 0, gives
      // AssetNone, for which mouseMoveEvent sends no drag signal.
      const int code = folder.isEmpty() ? 0 : VantorSDKWrapper::instance()->profileDeviceClass(folder + name);
      type = (code & 3) ? AssetMonitorProfile : (code >= 4 && code <= 128) ? AssetPrinterProfile
                                                : code == 256 ? AssetDeviceLinkProfile : AssetNone;
    }
  } else if (model && is(".pxf")) { image = picture("PXF"); folder = patchSetFolder(name); type = AssetPatchSet; }
  else if (model && is(".txf")) { image = picture("TXF"); folder = testChartFolder(); type = AssetTestChart; }
  else if (model && is(".cmxf")) { image = picture("MXF"); folder = W::measureChartMeasurementsPath(cs); type = AssetMeasurement; }
  else if (model && is(".cwxf")) { image = picture("MXF"); folder = W::measureChartWorkflowsPath(cs); type = AssetProfileOrWorkflow; }
  else if (model && is(".rmxf")) { image = picture("MXF"); folder = W::measureReferenceMeasurementsPath(cs); type = AssetMeasurement; }
  else if (model && is(".rwxf")) { image = picture("MXF"); folder = W::measureReferenceWorkflowsPath(cs); type = AssetProfileOrWorkflow; }
  else if (model && is(".mxf")) {
    image = picture("MXF");
    // A multiple selection stays only where it can be averaged.
    reset = selectedFiles_.size() < 2 || kind == WorkflowKind::PrinterQA;
    // The folder comes from the same reference test as the type below, so both agree on whether
    // the name is a reference measurement.
    folder = measurementFolder(name);
    type = kind == WorkflowKind::PrinterQA && assetsModel_->referenceMeasurementFiles().contains(name)
               ? AssetReferenceMeasurement
               : AssetMeasurement;
  }
  else if (model && is(".t1xf")) { image = picture("MXF"); folder = W::testChartsPath(cs); reset = false; type = AssetTransTestChart1; }
  else if (model && is(".t2xf")) { image = picture("MXF"); folder = W::testChartsPath(cs); reset = false; type = AssetTransTestChart2; }
  else if (model && is(".lb1xf")) { image = picture("MXF"); folder = W::measurementsPath(cs); reset = false; type = AssetLightBoxMeasurement1; }
  else if (model && is(".lb2xf")) { image = picture("MXF"); folder = W::measurementsPath(cs); reset = false; type = AssetLightBoxMeasurement2; }
  else if (model && is(".tm1xf")) { image = picture("MXF"); folder = W::measurementsPath(cs); reset = false; type = AssetTransMeasurement1; }
  else if (model && is(".tm2xf")) { image = picture("MXF"); folder = W::measurementsPath(cs); reset = false; type = AssetTransMeasurement2; }
  else if (model && is(".lxf")) { image = picture("MXF"); folder = W::lightingParametersPath(); reset = false; type = AssetLightingParameters; }
  else if (model && is(".rxf")) {
    image = picture("RXF");
    reset = false;
    // In other workflows the folder stays empty, so the result file is recognised but not dragged.
    if (kind == WorkflowKind::PrinterProfileLinearization) { folder = W::linearizationResultsPath(cs); type = AssetLinearizationResults; }
  }
  else if (model && is(".oxf")) { image = picture("OXF"); folder = W::rezParametersPath(cs); type = AssetRezParameters; }
  else if (model && is(".sxf")) { image = picture("SXF"); folder = W::profileSettingsPath(cs); type = AssetProfileSettings; }
  else if (is(".lxf")) { image = picture("LXF"); folder = W::lightingParametersPath(); type = AssetLightingParameters; }
  else if (is(".pwxf")) { image = picture("PWXF"); folder = W::workflowsPath(kind, cs); type = AssetProfileOrWorkflow; }
  else if (model && is(".lsxf")) { image = picture("SXF"); folder = W::deviceLinkProfileSettingsPath(); type = AssetDeviceLinkSettings; }
  else if (is(".dpxf")) { image = picture("DPXF"); folder = W::displayProfileOptionsPath(); type = AssetDisplayProfileOptions; }
  else if (is(".dpsf")) { image = picture("DPSF"); folder = W::displayProfileSettingsPath(); type = AssetDisplayProfileSettings; }
  else if (is(".dptf")) { image = picture("PXF"); folder = W::displayPatchSetsPath(); type = AssetDisplayPatchSet; }
  else if (is(".dmxf")) { image = picture("DMXF"); folder = W::displayMeasurementsPath(); type = AssetDisplayMeasurement; }
  else if (is(".dwxf")) { image = picture("DWXF"); folder = W::displayWorkflowsPath(); type = AssetProfileOrWorkflow; }
  else if (is(".ppxf")) { image = picture("PPSF"); folder = W::projectorProfileOptionsPath(); type = AssetDisplayProfileOptions; }
  else if (is(".pmxf")) { image = picture("PMXF"); folder = W::projectorMeasurementsPath(); type = AssetDisplayMeasurement; }
  else if (is(".ppsf")) { image = picture("PPSF"); folder = W::projectorProfileSettingsPath(); type = AssetDisplayProfileSettings; }
  else if (is(".pjxf")) { image = picture("PJXF"); folder = W::projectorWorkflowsPath(); type = AssetProfileOrWorkflow; }
  else known = false;

  AssetDrag drag;
  // A file whose folder is unknown would be dropped as a bare name, which
  // the pages would look for in the working folder: it is not dragged.
  if (!known || folder.isEmpty()) return drag;
  // Drops names left from an earlier selection, which mouseMoveEvent would otherwise count as a
  // drag of several files.
  if (reset) selectedFiles_ = QStringList{name};
  drag.start = true;
  drag.path = folder + name;
  drag.picture = image;
  drag.assetType = type;
  return drag;
}

QMimeData* BaseAssetTreeView::dragMimeData(const QString& path) {
  auto* data = new QMimeData;
  // A local file URL lets the drop target read the path from the standard URL list. The caller
  // owns the data until it hands it to a drag.
  data->setUrls({QUrl::fromLocalFile(path)});
  return data;
}

void BaseAssetTreeView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // Small movements during a click are no drag. The distance is the sum of both directions: 6
  // pixels across and 5 down count as 11.
  if ((event->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
  const QString name = indexAt(pressPos_).data(Qt::DisplayRole).toString();
  if (name.isEmpty()) return;
  const AssetDrag plan = assetDrag(name);
  if (!plan.start) return;
  // Sent before the drag begins, so receivers know which asset type is coming. Each way out below
  // must therefore emit sgAssetReleased.
  if (plan.assetType != AssetNone) emit sgAssetDragged(plan.assetType);
  // Reached with several names just where assetDrag left the selection alone, for example with two
  // ".mxf" files in printer QA.
  if (selectedFiles_.size() >= 2) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Warning"),
                              tr("Dragging of multiple assets is no longer supported. Please select the files you "
                                 "would like to average, right-click and select \"Average and Load Measurements...\""));
    emit sgAssetReleased();
    return;
  }
  auto* drag = new QDrag(this);
  // The drag takes ownership of the data, and Qt deletes the drag object itself once it is over,
  // so neither is freed here.
  drag->setMimeData(dragMimeData(plan.path));
  drag->setPixmap(QPixmap(plan.picture));
  // Returns only when the file has been dropped or the drag cancelled. Other events are handled
  // meanwhile, so the state is reset after this call.
  const Qt::DropAction result = drag->exec(Qt::CopyAction);
  qDebug() << (result != Qt::IgnoreAction ? "NOT IgnoreAction" : "IgnoreAction");
  dragDone_ = true;
  emit sgAssetReleased();
  // Delete, rename and reveal now have no file to work on until one is selected again.
  selectedFiles_.clear();
  shiftExtended_ = false;
  setSelectionMode(QAbstractItemView::SingleSelection);
}
