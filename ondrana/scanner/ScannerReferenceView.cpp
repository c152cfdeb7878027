/*
 * Builds the reference page and keeps it in step with the scanner workflow: the labels, the step's
 * green state and the close-up are read afresh from the workflow's reference model and target
 * image, so the page keeps no copy of them. A path from the file dialog or from a drop goes
 * through selectReference, which has the model load it, stores it on success and then refreshes
 * the page. The picture comes from the one ImageViewerScene that the crop page also shows, so each
 * refit of a filled scene sets the view mode again.
 */
#include "scanner/ScannerReferenceView.h"

#include "core/FolderUtils.h"
#include "scanner/ImageViewerScene.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/TargetImage.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "settings/WorkspaceUtilities.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

ScannerReferenceView* gScannerReferenceView = nullptr;

namespace scannerreferenceview {
constexpr Step kReferenceStep = Step::ScannerReferenceForm;
}  // namespace scannerreferenceview

void ScannerReferenceForm::setupUi(QWidget* page) {
  page->setObjectName(QStringLiteral("ScannerReferenceForm"));
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QObject::tr("Please select the reference file "), page);
  layout->addWidget(title);

  auto* details = new QFormLayout();
  lblReferenceFileName = new QLabel(QObject::tr("No reference file selected"), page);
  lblReferenceFileName->setObjectName(QStringLiteral("lblReferenceFileName"));
  lblReferenceTargetType = new QLabel(QStringLiteral("<target type>"), page);
  lblReferenceTargetType->setObjectName(QStringLiteral("lblReferenceTargetType"));
  // Plain text shows the angle brackets of the placeholder, and whatever onUpdateView puts here
  // later, character for character instead of reading them as markup.
  lblReferenceTargetType->setTextFormat(Qt::PlainText);
  lblReferenceTargetName = new QLabel(QStringLiteral("<target name>"), page);
  lblReferenceTargetName->setObjectName(QStringLiteral("lblReferenceTargetName"));
  lblReferenceTargetName->setTextFormat(Qt::PlainText);
  lblCalibrationStandard = new QLabel(QObject::tr("unknown"), page);
  lblCalibrationStandard->setObjectName(QStringLiteral("lblCalibrationStandard"));
  lblReferenceFileDate = new QLabel(QStringLiteral("<reference target date>"), page);
  lblReferenceFileDate->setObjectName(QStringLiteral("lblReferenceFileDate"));
  lblReferenceFileDate->setTextFormat(Qt::PlainText);
  details->addRow(QObject::tr("File name:"), lblReferenceFileName);
  details->addRow(QObject::tr("Target type:"), lblReferenceTargetType);
  details->addRow(QString(), lblReferenceTargetName);
  details->addRow(QObject::tr("Calibration Standard:"), lblCalibrationStandard);
  details->addRow(QObject::tr("Date:"), lblReferenceFileDate);
  layout->addLayout(details);

  btnSelectReference = new QPushButton(QObject::tr("Load Reference File..."), page);
  btnSelectReference->setObjectName(QStringLiteral("btnSelectReference"));
  layout->addWidget(btnSelectReference, 0, Qt::AlignLeft);

  stackedWidget = new QStackedWidget(page);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  // Both pages are made without a parent; the addWidget calls further down hand them to the stack,
  // which owns them from then on.
  loadImagePage = new QWidget();
  loadImagePage->setObjectName(QStringLiteral("loadImagePage"));
  auto* hint = new QVBoxLayout(loadImagePage);
  imgDropHintLbl = new QLabel(loadImagePage);
  imgDropHintLbl->setObjectName(QStringLiteral("imgDropHintLbl"));
  hint->addWidget(imgDropHintLbl, 0, Qt::AlignCenter);
  hint->addWidget(new QLabel(QObject::tr("Target not loaded"), loadImagePage), 0, Qt::AlignCenter);
  imagePage = new QWidget();
  imagePage->setObjectName(QStringLiteral("imagePage"));
  auto* image = new QVBoxLayout(imagePage);
  imgGraphicsView = new ScanTargetGraphicsView(imagePage);
  imgGraphicsView->setObjectName(QStringLiteral("imgGraphicsView"));
  image->addWidget(imgGraphicsView);
  auto* zoom = new QHBoxLayout();
  auto* zoomIcon = new QLabel(imagePage);
  zoomIcon->setToolTip(QObject::tr("Zoom"));
  zoomSlider = new QSlider(Qt::Horizontal, imagePage);
  zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
  zoomSlider->setToolTip(QObject::tr("Zoom"));
  zoom->addStretch();
  zoom->addWidget(zoomIcon);
  zoom->addWidget(zoomSlider);
  image->addLayout(zoom);
  stackedWidget->addWidget(loadImagePage);
  stackedWidget->addWidget(imagePage);
  layout->addWidget(stackedWidget, 1);
}

ScannerReferenceView::ScannerReferenceView(QWidget* parent) : TargetView(parent) {
  ui.setupUi(this);
  ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
  scene_ = ImageViewerScene::instance();
  setupGraphicsView(scene_, ui.imgGraphicsView);
  // Zero is the middle of the range and the position onResetZoom returns to, which leaves 24 steps
  // in either direction.
  ui.zoomSlider->setRange(-24, 24);
  connect(ui.imgGraphicsView, &ScanTargetGraphicsView::sgResizeImage, this, &ScannerReferenceView::onResizeImage);
  connect(ui.zoomSlider, &QSlider::valueChanged, ui.imgGraphicsView, &ScanTargetGraphicsView::onSliderValueChanged);
  // setupUi does not call connectSlotsByName, so this connection is the one that opens the dialog.
  // Adding that call would match the slot by its name as well and run it twice per click.
  connect(ui.btnSelectReference, &QPushButton::clicked, this, &ScannerReferenceView::on_btnSelectReference_clicked);
  setAcceptDrops(true);
}

ScannerReferenceView::~ScannerReferenceView() {
  // Only the instance the global points at clears it, so destroying another one leaves the current
  // page reachable.
  if (gScannerReferenceView == this)
    gScannerReferenceView = nullptr;
}

// The workflow's transform has to be set before onUpdateView, which ends up in onResizeImage. In
// the close-up, centerOn only scrolls, so the transform's scale survives; with the whole image,
// fitInView replaces the scale.
void ScannerReferenceView::showEvent(QShowEvent* event) {
  TargetView::showEvent(event);
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    ui.imgGraphicsView->setTransform(workflow->viewTransform());
  onUpdateView();
}

void ScannerReferenceView::resizeEvent(QResizeEvent* event) {
  TargetView::resizeEvent(event);
  onResizeImage();
}

void ScannerReferenceView::onUpdateView() {
  onResizeImage();
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  const ScannerReferenceModel* model = workflow ? &workflow->referenceModel() : nullptr;
  const int type = model ? model->targetType() : -1;
  // As an unsigned number -1 is above every kind.
  const unsigned t = unsigned(type);
  // Types 0 and 1 count as in force without a load, the other types only once the model has loaded
  // a file. Type 1 gives true at once; type -1 becomes 4294967295 as a 32-bit unsigned number,
  // fails the first test and leaves the answer to isLoaded.
  const bool inForce = model && (t <= 1 || model->isLoaded());
  if (inForce) {
    ui.lblReferenceFileName->setText(QFileInfo(model->chosenFilePath()).fileName());
    ui.lblReferenceTargetType->setText(TargetImage::nameForType(type));
    ui.lblReferenceTargetName->setText(TargetImage::descriptionForType(type));
    ui.lblReferenceFileDate->setText(model->productionDate());
  } else {
    ui.lblReferenceFileName->setText(QStringLiteral("?"));
    ui.lblReferenceTargetType->setText(QStringLiteral("?"));
    ui.lblReferenceTargetName->setText(QString());
    ui.lblReferenceFileDate->setText(QStringLiteral("?"));
  }
  emit sgWorkflowStepSetGreen(scannerreferenceview::kReferenceStep, inForce);
  // Types 0 and 1 have built-in references, so there is nothing to choose. With type -1 the button
  // stays visible, and a click without a target image brings up the message that one must be
  // loaded first.
  ui.btnSelectReference->setVisible(t > 1);
}

// Common end of the dialog and the drop. Both have already told the user about a missing image, so
// that case returns false here without a box.
bool ScannerReferenceView::selectReference(const QString& path) {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return false;
  QString error;
  // The path is stored only after a successful load, so a rejected file never replaces the
  // remembered one. What gets stored is the path the user chose, not that of an unpacked temporary
  // copy.
  const bool loaded = workflow->referenceModel().load(path, error);
  if (loaded)
    storeReferenceFileSetting(image->targetType(), path);
  else if (!error.isEmpty())
    // An empty text: the colour copy has shown its own box.
    WorkFlow::showWarning(error);
  // Has to follow the storing, which sets the model's type that the labels are built from.
  // onUpdateView emits the step signal too; the emit below comes after it and carries the result
  // of this attempt.
  onUpdateView();
  emit sgWorkflowStepSetGreen(scannerreferenceview::kReferenceStep, loaded);
  return loaded;
}

void ScannerReferenceView::on_btnSelectReference_clicked() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image) {
    WorkFlow::showError(tr("You must first load a scanned target image on the Load Target page."));
    return;
  }
  // The type is taken from the image and not from the model, whose type is set to match only after
  // a reference has been loaded. It picks both the start folder and the file filter.
  const int type = image->targetType();
  const QString path =
      WorkflowFileDialog::getOpenFileName(this, tr("Select reference file"),
                                          WorkspaceUtilities::scannerReferenceFilesPath(type),
                                          WorkspaceUtilities::scannerReferenceFileFilter(type));
  if (path.isEmpty())
    return;
  selectReference(path);
}

// The path is stored even without a workflow; only the model's type needs one.
void ScannerReferenceView::storeReferenceFileSetting(int targetType, const QString& path) {
  ScannerReferenceModel::storeReferencePath(targetType, path);
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    workflow->referenceModel().setTargetType(targetType);
}

// Qt delivers a drop only if the drag was accepted on entry. Any URL is let in here; whether it
// gives a usable path is decided in dropEvent, and whether it is a fitting reference by the
// model's load.
void ScannerReferenceView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void ScannerReferenceView::dropEvent(QDropEvent* event) {
  // A dropped file is taken as the chosen reference, as from the dialog.
  const QString path = FolderUtils::filePathFromDrop(event);
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow || !workflow->targetImage()) {
    WorkFlow::showError(tr("You must first load a scanned target image on the Load Target page."));
    return;
  }
  selectReference(path);
}

// Picks between the hint page, the close-up and the whole image, and runs on every show, resize,
// update and zoom reset. An empty scene ends it early, before anything asks for an image
// rectangle.
void ScannerReferenceView::onResizeImage() {
  if (scene_->items().isEmpty()) {
    ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
    return;
  }
  ui.stackedWidget->setCurrentWidget(ui.imagePage);
  scene_->setViewMode(1);
  const QPoint origin = getFocusRectangleOrigin();
  // The point (0, 0) means that there is no region to show, and the whole image is fitted instead.
  // Any other point is centred, but the rectangle is drawn only with four crop points: the
  // bottom-left fallback of an uncropped image is centred without one.
  if (origin != QPoint(0, 0)) {
    ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (image && image->cropPoints.size() == 4)
      scene_->setFocusRectangle(origin);
    ui.imgGraphicsView->centerOn(origin);
  } else {
    ui.imgGraphicsView->fitInView(QRectF(scene_->imageRect()), Qt::KeepAspectRatio);
  }
}

// Gives the point the close-up is centred on, derived from the lower crop points, or (0, 0) for no
// close-up.
QPoint ScannerReferenceView::getFocusRectangleOrigin() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return QPoint(0, 0);
  QPoint third, fourth;
  const ScannerReferenceModel& model = workflow->referenceModel();
  // Without exactly four crop points the bottom-left corner of the image is used. A missing pixmap
  // makes the height 0, so the result is (0, 0) and the whole image is fitted.
  if (!model.thirdCropPoint(third) || !model.fourthCropPoint(fourth))
    return QPoint(0, image->pixmap() ? image->pixmap()->height() : 0);
  // The offsets are fixed pixel distances from a crop point, and y grows downwards, so each region
  // starts below the mark. For type 2 and a third crop point at (400, 2600) the result is (350,
  // 2730). Types without a case, such as 0 and 1, get no close-up.
  switch (image->targetType()) {
    case 2:
    case 4: return third + QPoint(-50, 130);
    case 3: return third + QPoint(-35, 150);
    case 5: return third + QPoint(-25, 150);
    case 6: return third + QPoint(-20, 105);
    case 7: return fourth + QPoint(-250, 140);
    case 10: return fourth + QPoint(-450, 140);
    case 11:
    case 12: return fourth + QPoint(-400, 90);
    case 13:
    case 14:
    case 15: return third + QPoint(-250, 140);
    default: return QPoint(0, 0);
  }
}

// The slider emits valueChanged only if its value really changes, so zoomLevel is set directly as
// well. The refit comes last, so that the view ends on the close-up or the whole image whatever
// the slider did.
void ScannerReferenceView::onResetZoom() {
  ui.imgGraphicsView->zoomLevel = 0;
  ui.zoomSlider->setValue(0);
  onResizeImage();
}

void ScannerReferenceView::resetZoom() { onResetZoom(); }
