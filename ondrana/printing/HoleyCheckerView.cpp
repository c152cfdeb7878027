/*
 * Takes a printer profile from a drop or a caller, hands it to the model and shows the target's
 * preview as that profile renders it. setActiveProfile is the way in: once the model accepts a
 * path, it refreshes preview_, the picture updatePreview draws from. Printing and saving both
 * write the chart through the model's saveImage, and only success moves processStep_ to
 * kProofMade, which lays the shadow overlay over the preview. A new profile sets the step back.
 * The model is a plain pointer that is not deleted here and is tested for null before use.
 */
#include "printing/HoleyCheckerView.h"

#include "widgets/ChartFileDialog.h"
#include "core/Product.h"
#include "core/FolderUtils.h"
#include "printing/HoleyCheckerForm.h"
#include "printing/HoleyCheckerModel.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initProofImages() { Q_INIT_RESOURCE(ProofImages); }

HoleyCheckerView::HoleyCheckerView(HoleyCheckerModel* model, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::HoleyCheckerForm>()), model_(model) {
  ui_->setupUi(this);
  previewLabel_ = new QLabel(this);
  previewLabel_->setObjectName(QStringLiteral("_previewLabel"));
  previewLabel_->setAlignment(Qt::AlignCenter);
  ui_->_reflectionContainerWidget->setContentWidget(previewLabel_);
  // Must run before the overlay is loaded, since the image's resource path resolves only once the
  // resources are registered. A null overlay is tolerated: updatePreview then shows the bare
  // preview.
  initProofImages();
  overlay_ = std::make_unique<QPixmap>(QStringLiteral(":/Tabula_Shadow_holes.png"));
  setAcceptDrops(true);
  setButtonsEnabled(false);
  // Binds slots to child widgets by object name, on__btnPrint_clicked to _btnPrint. Renaming a
  // widget or its slot drops the connection with no compile error.
  QMetaObject::connectSlotsByName(this);
}

HoleyCheckerView::~HoleyCheckerView() = default;

void HoleyCheckerView::setButtonsEnabled(bool enabled) {
  ui_->_btnPrint->setEnabled(enabled);
  ui_->_btnSaveAs->setEnabled(enabled);
}

void HoleyCheckerView::showNoProfile() {
  ui_->lblProfileColorSpace->setText(tr("N/A"));
  ui_->_titleLabel->setText(tr("Select a profile..."));
}

// On refusal the buttons go off and the labels return to the no-profile text, while preview_ and
// processStep_ keep their values.
bool HoleyCheckerView::setActiveProfile(const QString& pathName) {
  ScopedWaitCursor wait;
  if (!model_ || !model_->setActiveProfile(pathName)) {
    setButtonsEnabled(false);
    showNoProfile();
    return false;
  }
  // An earlier proof does not count for the new profile. The field is set directly because
  // updatePreview follows below, once preview_ is new.
  processStep_ = kChoosing;
  setButtonsEnabled(true);
  // The current out-of-gamut choice is applied to the new profile before the preview is fetched,
  // the same order as in the checkbox handler.
  model_->updateGamutWarnings(showOutOfGamut_);
  preview_ = model_->refreshPreview();
  updatePreview();
  ui_->lblProfileColorSpace->setText(model_->colorSpaceName());
  ui_->_titleLabel->setText(QFileInfo(pathName).fileName());
  return true;
}

// The copy runs only after the model took the profile, and the signal goes out only after the copy
// succeeded. A failed copy still leaves the profile active.
void HoleyCheckerView::onIccProfileDropped(const QString& pathName) {
  // Offered for the assets only once read: a broken profile must not
  // replace one of the same name there.
  if (setActiveProfile(pathName) &&
      WorkspaceUtilities::copyFileToAssets(WorkspaceUtilities::localColorSyncProfilesPath(), pathName))
    emit sgRebuildAssetView(RunningWorkflow::kind());
}

// Accepts every drag; the file type is tested only in dropEvent.
void HoleyCheckerView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void HoleyCheckerView::dropEvent(QDropEvent* event) {
  // The first file only; its path as the folder utilities read drops.
  const QString path = FolderUtils::filePathFromDrop(event);
  if (path.isEmpty()) return;
  // Case does not matter, so "A.ICC" passes; other files are ignored without a message. The
  // profile becomes active but is not copied to the assets, which is left to onIccProfileDropped.
  if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
      path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    setActiveProfile(path);
}

void HoleyCheckerView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  onShowView();
}

// Takes the labels from the model, not from what the page last showed. With a profile path present
// the buttons stay as they were; setActiveProfile is what enables them.
void HoleyCheckerView::onShowView() {
  if (model_ && !model_->activeProfilePath().isEmpty()) {
    ui_->lblProfileColorSpace->setText(model_->colorSpaceName());
    ui_->_titleLabel->setText(QFileInfo(model_->activeProfilePath()).fileName());
  } else {
    showNoProfile();
    setButtonsEnabled(false);
  }
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, false);
}

void HoleyCheckerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!model_) return;
  const int width = ui_->_colorChartWidget->width(), height = ui_->_colorChartWidget->height();
  // A 630 by 600 chart area asks for a 600 by 400 preview. A width of 30 or a height of 1 would
  // give zero, so such sizes keep the old picture.
  if (width - 30 < 1 || 2 * height / 3 < 1) return;
  preview_ = model_->previewPixmap(width - 30, 2 * height / 3);
  previewLabel_->setMinimumSize(preview_.size());
  updatePreview();
}

void HoleyCheckerView::updatePreview() {
  if (processStep_ == kProofMade && !preview_.isNull() && overlay_ && !overlay_->isNull()) {
    // Painting on the copy detaches it from preview_, which stays without the overlay and can be
    // shown bare again when the step goes back.
    QPixmap shown = preview_;
    // A preview 600 wide gets an overlay 480 wide, drawn 60 from the left edge.
    const int width = preview_.width() * kOverlayPercent / 100;
    const QPixmap scaled = overlay_->scaledToWidth(width, Qt::FastTransformation);
    QPainter painter(&shown);
    painter.drawPixmap((shown.width() - scaled.width()) / 2, (shown.height() - scaled.height()) / 2, scaled);
    painter.end();
    previewLabel_->setPixmap(shown);
  } else {
    previewLabel_->setPixmap(preview_);
  }
  ui_->_reflectionContainerWidget->repaintReflection();
}

void HoleyCheckerView::setProcessStep(int step) {
  processStep_ = step;
  updatePreview();
}

void HoleyCheckerView::on__outputIntentBtn_clicked(bool checked) { ui_->_outputIntentWidget->setVisible(checked); }

void HoleyCheckerView::on__outOfGamutCkb_clicked(bool checked) {
  // Stored before the model test, so that the next profile loaded gets the same choice.
  showOutOfGamut_ = checked;
  if (!model_) return;
  model_->updateGamutWarnings(checked);
  preview_ = model_->refreshPreview();
  updatePreview();
}

void HoleyCheckerView::on__btnPrint_clicked() {
  // The slot is public and can be called without a click, so the button's state is tested here
  // too.
  if (ui_->_btnPrint->isEnabled()) onPrintHoleyCheckerButtonPressed();
}

void HoleyCheckerView::on__btnSaveAs_clicked() {
  if (ui_->_btnSaveAs->isEnabled()) onSaveAsHoleyCheckerButtonPressed();
}

void HoleyCheckerView::warn(const QString& text) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(),
                            Product::applicationName(), text);
}

// A print or a save that did not make the proof leaves the page as it was
// (no overlay) and tells the user why.
void HoleyCheckerView::onPrintHoleyCheckerButtonPressed() {
  if (!model_) return;
  const int space = model_->colorSpaceIndex();
  if (space != 0 && space != 1) {
    warn(tr("Only CMYK and RGB are supported for direct printing.\nFor other colorspaces, save a TIFF image and print "
            "externally."));
    return;
  }
  // The page image lives in a folder of its own that only this user can
  // enter, removed with everything in it when the print is done.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Qechart_XXXXXX"));
  if (!folder.isValid()) {
    logInfo(QStringLiteral("Tabula temp file failed to open: '%1'").arg(folder.path()));
    warn(tr("The proof chart could not be printed: no temporary file could be made in %1.\n%2")
             .arg(QDir::toNativeSeparators(QDir::tempPath()), folder.errorString()));
    return;
  }
  const QString image = QDir::toNativeSeparators(folder.filePath(QStringLiteral("Qechart.tif")));
  logInfo(QStringLiteral("Tabula temp file: '%1'").arg(image));
  QString problem;
  TestChartPrint::Result printed = TestChartPrint::Result::Failed;
  {
    // The scope ends the wait cursor and removes the image before any warning opens. If saveImage
    // fails nothing is printed, and printed stays Failed.
    ScopedWaitCursor wait;
    if (model_->saveImage(image, 0, &problem)) printed = model_->printTestChart(image, &problem);
    QFile::remove(image);
  }
  // An empty problem of a failed print: the chart printer has told it.
  if (!problem.isEmpty()) warn(problem);
  if (printed == TestChartPrint::Result::Printed) setProcessStep(kProofMade);
}

void HoleyCheckerView::onSaveAsHoleyCheckerButtonPressed() {
  if (!model_) return;
  // The image is written under exactly the name given.
  const QString path = ChartFileDialog::getSaveFileNameAsTyped(
      this, tr("Save Tabula Chart Image as"), QStringLiteral("NewTabulaChart"), QStringLiteral("*.tif"));
  // An empty path means that no name was chosen: nothing is written and the step stays.
  if (path.isEmpty()) return;
  QString problem;
  bool saved = false;
  {
    ScopedWaitCursor wait;
    saved = model_->saveImage(path, 0, &problem);
  }
  if (!saved) {
    warn(problem);
    return;
  }
  setProcessStep(kProofMade);
}
