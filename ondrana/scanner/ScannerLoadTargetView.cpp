/*
 * Runs the page where the user picks a target type, loads its scan and has the four corner marks
 * set. The file dialog and the drop both end in loadImage, which starts a new workflow, gives it
 * the picture, shows it in the shared scene and tries the automatic crop. Marks set by hand come
 * in through onCropPointAdded, and both ways finish in showCropMessage, which reports the load
 * step as green or not. The image and its crop points belong to the workflow and are fetched again
 * by each method that needs them, while the scene holds what is drawn.
 */
#include "scanner/ScannerLoadTargetView.h"
#include "common/Pictures.h"

#include "widgets/ConfirmationMessage.h"
#include "core/Product.h"
#include "core/FolderUtils.h"
#include "widgets/HeadsUpHelpWidget.h"
#include "scanner/ImageViewerScene.h"
#include "core/Logger.h"
#include "settings/OndranaSettings.h"
#include "core/OverrideCursor.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/ScannerUtilities.h"
#include "scanner/TargetImage.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/Step.h"

#include <QComboBox>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// The constructor leaves this pointer alone, but the destructor clears it when it names the page
// being destroyed.
ScannerLoadTargetView* gScannerLoadTargetView = nullptr;

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initScannerPageImages() { Q_INIT_RESOURCE(ScannerPageImages); }

namespace scannerloadtarget {
constexpr Step kLoadStep = Step::ScannerLoadTargetForm;
// The wait before a new picture is fitted a second time, so that the layout has taken its final
// size by then.
constexpr int kResizeDelayMs = 500;

// The button belongs to the parent given here. The tip is both the English text and the key of its
// translation, looked up in the same context as the rest of the form.
QPushButton* toolButton(QWidget* parent, const char* name, const char* tip, const char* icon) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(QCoreApplication::translate("ScannerLoadTargetForm", tip));
  button->setIcon(pictures::icon(QLatin1String(icon)));
  button->setFlat(true);
  button->setCheckable(false);
  return button;
}
}  // namespace scannerloadtarget

void ScannerLoadTargetForm::setupUi(QWidget* page) {
  using scannerloadtarget::toolButton;
  // A translation is found by context and exact source text, so any change to an English string
  // below, even to a double space, loses its translation until the catalogue follows.
  auto text = [](const char* t) { return QCoreApplication::translate("ScannerLoadTargetForm", t); };
  page->setObjectName(QStringLiteral("ScannerLoadTargetForm"));
  auto* layout = new QVBoxLayout(page);
  scannerReferenceTitleLabel = new QLabel(text("Select target type and  image "), page);
  scannerReferenceTitleLabel->setObjectName(QStringLiteral("scannerReferenceTitleLabel"));
  layout->addWidget(scannerReferenceTitleLabel);

  auto* kind = new QHBoxLayout();
  label_2 = new QLabel(text("Target Type"), page);
  label_2->setObjectName(QStringLiteral("label_2"));
  cbTargetType = new QComboBox(page);
  cbTargetType->setObjectName(QStringLiteral("cbTargetType"));
  cbTargetType->setMaxVisibleItems(12);
  kind->addWidget(label_2);
  kind->addWidget(cbTargetType, 1);
  layout->addLayout(kind);

  // The warning and the sample picture share this one widget, so showCropMessage shows or hides
  // both at once. The preview of the chosen target type is therefore seen only while the message
  // is up.
  messageWidget = new QWidget(page);
  messageWidget->setObjectName(QStringLiteral("messageWidget"));
  auto* message = new QVBoxLayout(messageWidget);
  auto* warningRow = new QHBoxLayout();
  imgWarning = new QLabel(messageWidget);
  imgWarning->setObjectName(QStringLiteral("imgWarning"));
  imgWarning->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  lblAutoCropMessage = new QLabel(messageWidget);
  lblAutoCropMessage->setObjectName(QStringLiteral("lblAutoCropMessage"));
  lblAutoCropMessage->setWordWrap(true);
  warningRow->addWidget(imgWarning, 0, Qt::AlignTop);
  warningRow->addWidget(lblAutoCropMessage, 1);
  message->addLayout(warningRow);
  lblImg = new QLabel(messageWidget);
  lblImg->setObjectName(QStringLiteral("lblImg"));
  lblImg->setPixmap(pictures::pixmap(QStringLiteral(":/Scanner/KvR.gif")));
  message->addWidget(lblImg, 0, Qt::AlignCenter);
  layout->addWidget(messageWidget);

  stackedWidget = new QStackedWidget(page);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  // Made without a parent, as is imagePage below; both get their owner when they are added to the
  // stacked widget at the end.
  loadImagePage = new QWidget();
  loadImagePage->setObjectName(QStringLiteral("loadImagePage"));
  auto* hint = new QVBoxLayout(loadImagePage);
  label_8 = new QLabel(loadImagePage);
  label_8->setObjectName(QStringLiteral("label_8"));
  label_8->setPixmap(pictures::pixmap(QStringLiteral(":/DropImageHint_144x39.png")));
  imgDropHintLbl = new QLabel(text("Drop an image file with the scanned target here\n\nor\n\n load an image file by "
                                   "clicking the button below."),
                              loadImagePage);
  imgDropHintLbl->setObjectName(QStringLiteral("imgDropHintLbl"));
  imgDropHintLbl->setAlignment(Qt::AlignCenter);
  btnLoadImage1 = new QPushButton(text("Load Image..."), loadImagePage);
  btnLoadImage1->setObjectName(QStringLiteral("btnLoadImage1"));
  hint->addStretch();
  hint->addWidget(label_8, 0, Qt::AlignCenter);
  hint->addWidget(imgDropHintLbl, 0, Qt::AlignCenter);
  hint->addWidget(btnLoadImage1, 0, Qt::AlignCenter);
  hint->addStretch();

  imagePage = new QWidget();
  imagePage->setObjectName(QStringLiteral("imagePage"));
  auto* image = new QVBoxLayout(imagePage);
  ScannerTargetWidget = new QWidget(imagePage);
  ScannerTargetWidget->setObjectName(QStringLiteral("ScannerTargetWidget"));
  auto* tools = new QHBoxLayout(ScannerTargetWidget);
  btnAutoCrop = toolButton(ScannerTargetWidget, "btnAutoCrop", "Auto Crop", ":/Scanner/Autocrop-Button-24x18.png");
  btnManualCrop =
      toolButton(ScannerTargetWidget, "btnManualCrop", "Manual Crop", ":/Scanner/Manualcrop-Button-24x18.png");
  btnEraseCrop =
      toolButton(ScannerTargetWidget, "btnEraseCrop", "Erase Crop Mark", ":/Scanner/Erase-Button-24x18.png");
  label = new QLabel(ScannerTargetWidget);
  label->setObjectName(QStringLiteral("label"));
  label->setToolTip(text("Zoom"));
  label->setPixmap(pictures::pixmap(QStringLiteral(":/Scanner/Zoom-Button-24x18.png")));
  zoomSlider = new QSlider(Qt::Horizontal, ScannerTargetWidget);
  zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
  zoomSlider->setToolTip(text("Zoom"));
  btnRotateClockwise = toolButton(ScannerTargetWidget, "btnRotateClockwise", "Rotate Clockwise",
                                  ":/Scanner/CW-Turn-Button-24x18.png");
  btnRotateAntiClockwise = toolButton(ScannerTargetWidget, "btnRotateAntiClockwise", "Rotate Counter Clockwise",
                                      ":/Scanner/CCW-Turn-Button-24x18.png");
  // A braced list in a range loop needs one common element type, hence the cast of each pointer to
  // QWidget. The order of the list is the order on screen.
  for (QWidget* w : {static_cast<QWidget*>(btnAutoCrop), static_cast<QWidget*>(btnManualCrop),
                     static_cast<QWidget*>(btnEraseCrop), static_cast<QWidget*>(label),
                     static_cast<QWidget*>(zoomSlider), static_cast<QWidget*>(btnRotateClockwise),
                     static_cast<QWidget*>(btnRotateAntiClockwise)})
    tools->addWidget(w);
  tools->addStretch();
  image->addWidget(ScannerTargetWidget);
  imgGraphicsView = new ScanTargetGraphicsView(imagePage);
  imgGraphicsView->setObjectName(QStringLiteral("imgGraphicsView"));
  image->addWidget(imgGraphicsView, 1);
  auto* file = new QHBoxLayout();
  lblFilename = new QLabel(text("Filename"), imagePage);
  lblFilename->setObjectName(QStringLiteral("lblFilename"));
  btnLoadImage2 = new QPushButton(text("Load Image..."), imagePage);
  btnLoadImage2->setObjectName(QStringLiteral("btnLoadImage2"));
  file->addWidget(lblFilename, 1);
  file->addWidget(btnLoadImage2);
  image->addLayout(file);
  stackedWidget->addWidget(loadImagePage);
  stackedWidget->addWidget(imagePage);
  layout->addWidget(stackedWidget, 1);
}

ScannerLoadTargetView::ScannerLoadTargetView(QWidget* parent) : TargetView(parent) {
  // Must come before setupUi, which already reads icons and pictures from these resources; paths
  // not yet registered would give empty pictures.
  initScannerPageImages();
  ui.setupUi(this);
  ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
  // The scene is a shared instance that this page does not own, which is why the destructor leaves
  // it alone and showEvent sets its mode again.
  scene_ = ImageViewerScene::instance();
  setupGraphicsView(scene_, ui.imgGraphicsView);
  emit sgWorkflowStepSetGreen(scannerloadtarget::kLoadStep, false);
  fillTargetTypes();

  helpPanel_ = new HeadsUpHelpWidget(ui.stackedWidget);
  helpPanel_->setObjectName(QStringLiteral("helpPanel"));
  helpPanel_->settingsKey = QStringLiteral("ShowScannerGuiHint");
  helpPanel_->hideHelp();
  helpPanel_->hide();
  // Only remembers that help is wanted; the panel stays hidden here, and showEvent opens it later
  // and then clears the flag.
  helpPending_ = helpPanel_->isHelpEnabled();
  helpPanel_->titleLabel()->setText(tr("Load target for scanner profiling"));
  // The legend and the text lines are looked up by object name in the panel, and one that is not
  // found is simply skipped. Renaming them in the panel would leave its own texts standing.
  if (auto* legend = helpPanel_->findChild<QWidget*>(QStringLiteral("legendWidget")))
    legend->hide();
  if (auto* line = helpPanel_->findChild<QLabel*>(QStringLiteral("lblLine1")))
    line->setText(tr("For best results with Auto Crop, scan the selected target at the following resolution (dots "
                     "per inch):\n\n"));
  if (auto* line = helpPanel_->findChild<QLabel*>(QStringLiteral("lblLine2")))
    line->setText(tr("\tReflective = 200 ppi\n\n") + tr("\tTransparency 4x5 = 300 ppi\n\n") +
                  tr("\tTransparency 35mm = 800 ppi\n\n") +
                  tr("\tKorvel Tabula 24 and Tabula SG do not have\n\n\tresolution requirements, but we recommend "
                     "150 ppi or higher.\n\n"));
  if (auto* line = helpPanel_->findChild<QLabel*>(QStringLiteral("lblLine3")))
    line->setText(tr("Image must be in the uncompressed TIFF format."));

  // Drops are refused by the picture view so that they reach the page itself, whose dropEvent
  // handles them wherever on the page the file lands.
  ui.imgGraphicsView->setAcceptDrops(false);
  setAcceptDrops(true);
  // Zero, the middle of the range, is the fitted picture that zoomReset returns to.
  ui.zoomSlider->setRange(-24, 24);
  ui.lblAutoCropMessage->clear();
  ui.messageWidget->hide();

  connect(scene_, &ImageViewerScene::sgCropPointAdded, this, &ScannerLoadTargetView::onCropPointAdded);
  connect(ui.imgGraphicsView, &ScanTargetGraphicsView::sgResizeImage, this, &ScannerLoadTargetView::onResizeImage);
  connect(ui.btnLoadImage1, &QPushButton::clicked, this, &ScannerLoadTargetView::promptAndLoadImage);
  connect(ui.btnLoadImage2, &QPushButton::clicked, this, &ScannerLoadTargetView::promptAndLoadImage);
  connect(ui.zoomSlider, &QSlider::valueChanged, ui.imgGraphicsView, &ScanTargetGraphicsView::onSliderValueChanged);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // filling the box or putting back an old choice does not run the slot.
  connect(ui.cbTargetType, qOverload<int>(&QComboBox::activated), this,
          &ScannerLoadTargetView::on_cbTargetType_activated);
  connect(ui.btnAutoCrop, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnAutoCrop_clicked);
  connect(ui.btnManualCrop, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnManualCrop_clicked);
  connect(ui.btnEraseCrop, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnEraseCrop_clicked);
  connect(ui.btnRotateClockwise, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnRotateClockwise_clicked);
  connect(ui.btnRotateAntiClockwise, &QPushButton::clicked, this,
          &ScannerLoadTargetView::on_btnRotateAntiClockwise_clicked);
}

ScannerLoadTargetView::~ScannerLoadTargetView() {
  // The check keeps a page that has meanwhile taken over the global pointer from being
  // unregistered when an older one goes.
  if (gScannerLoadTargetView == this)
    gScannerLoadTargetView = nullptr;
}

// The target type is the index into the table, so the order of the pictures must follow the type
// numbers. Several types share a picture: 4 and 5 both give K45.png, and 13 to 15 give HCT.png.
// Any number outside 0 to 15 gives an empty string, which showTargetPreview turns into an empty
// picture.
QString ScannerLoadTargetView::previewPicture(int kind) {
  static const char* const kPictures[16] = {
      ":/Scanner/Tabula24.png",  ":/Scanner/TabulaSG.png",   ":/Scanner/KvR.png",        ":/Scanner/KvT.png",
      ":/Scanner/K45.png",       ":/Scanner/K45.png",        ":/Scanner/K35.png",        ":/Scanner/VarnholtR.png",
      ":/Scanner/VarnholtT.png", ":/Scanner/VarnholtT.png",  ":/Scanner/LaserSoftR.png", ":/Scanner/LaserSoftT.png",
      ":/Scanner/LaserSoftT.png", ":/Scanner/HCT.png",       ":/Scanner/HCT.png",        ":/Scanner/HCT.png"};
  return kind >= 0 && kind <= 15 ? QLatin1String(kPictures[kind]) : QString();
}

// Each entry carries its type number as user data, and the other methods go by that number, never
// by the position in the list, so the list may be reordered freely.
void ScannerLoadTargetView::fillTargetTypes() {
  ui.cbTargetType->clear();
  for (const TargetImage* kind : TargetImage::allTargetImages())
    ui.cbTargetType->addItem(kind->targetName(), kind->targetType());
  const int stored = OndranaSettings::instance()->scannerTargetType();
  // A stored value of -1 means that no type has been chosen yet. Then targetKind_ keeps the value
  // it has, and the preview stays the picture that setupUi put there.
  if (stored != -1) {
    targetKind_ = stored;
    showTargetPreview(stored);
    ui.cbTargetType->setCurrentIndex(ui.cbTargetType->findData(stored, Qt::UserRole, Qt::MatchExactly));
  } else {
    ui.cbTargetType->setCurrentIndex(ui.cbTargetType->findData(targetKind_, Qt::UserRole, Qt::MatchExactly));
  }
}

void ScannerLoadTargetView::showTargetPreview(int kind) {
  const QString picture = previewPicture(kind);
  ui.lblImg->setPixmap(picture.isEmpty() ? QPixmap() : QPixmap(picture));
}

// Blocks until the user answers. Only OK counts as consent, so closing the box is the same as
// Cancel.
bool ScannerLoadTargetView::confirmWorkflowReset() {
  ConfirmationMessage box(tr("Selecting this target will reset to a blank workflow."),
                          tr("Press continue to proceed."), Utilities::mainWindow(),
                          QMessageBox::Ok | QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

void ScannerLoadTargetView::on_cbTargetType_activated(int index) {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow)
    return;
  const int code = ui.cbTargetType->itemData(index).toInt();
  // The signal also comes when the current entry is picked again; leaving here keeps that from
  // throwing away the loaded work.
  if (code == targetKind_)
    return;
  // The user is asked only if there is something to lose, an image or a loaded reference. With
  // neither, the workflow is replaced without a question.
  if (workflow->targetImage() || workflow->referenceModel().isLoaded()) {
    if (!confirmWorkflowReset()) {
      // The box already shows the new entry at this point, so a refusal has to put the old one
      // back to keep it in step with targetKind_.
      ui.cbTargetType->setCurrentIndex(ui.cbTargetType->findData(targetKind_, Qt::UserRole, Qt::MatchExactly));
      return;
    }
  }
  // The pointer fetched above belongs to the workflow being replaced and must not be used after
  // this call, so the variable takes the new one.
  workflow = qobject_cast<ScannerProfileWorkflow*>(WorkFlow::createInstance(WorkflowKind::BasicScannerProfile));
  OndranaSettings::instance()->setScannerTargetType(code);
  targetKind_ = code;
  if (workflow)
    workflow->referenceModel().setTargetType(code);
  showTargetPreview(code);
}

void ScannerLoadTargetView::promptAndLoadImage() {
  if (!ScannerProfileWorkflow::getInstance())
    return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Select %1 Image").arg(ui.cbTargetType->currentText()),
                                                    ScannerUtilities::instance()->lastTargetFolder(),
                                                    tr("Images (*.tif *.tiff)"));
  // The path is empty when the user cancels the dialog; the page then stays as it was.
  if (!path.isEmpty())
    loadImage(path);
}

// Every drag is let in, whatever it carries; dropEvent looks at the content and decides.
void ScannerLoadTargetView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void ScannerLoadTargetView::dropEvent(QDropEvent* event) {
  if (!ScannerProfileWorkflow::getInstance())
    return;
  // The first file only; the path decoded from its URL, never cut from the
  // URL's text.
  const QString path = FolderUtils::filePathFromDrop(event);
  // The drop held no file path that could be used, so the event is left unaccepted and nothing is
  // reported.
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  const QString name = QFileInfo(path).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
  if (!suffix.contains(QLatin1String("tif"))) {
    WorkFlow::showError(
        QStringLiteral("Format of \"%1\" is not supported. Please save your scan as uncompressed TIFF and try again.")
            .arg(name));
    return;
  }
  loadImage(path);
}

// Loads one scan from start to finish. The order matters: new workflow, decoded image, check for
// compression, cleared page, picture in the scene, fitted view, and only then the crop marks. Each
// failure up to the compression check tells the user and returns before the page is touched.
void ScannerLoadTargetView::loadImage(const QString& path) {
  if (!ScannerProfileWorkflow::getInstance())
    return;
  scannerLog()->info(QStringLiteral("loading scanner target: %1").arg(path));
  helpPanel_->hideHelp();
  // Each load begins with a new workflow, so nothing derived from an earlier scan is carried over.
  // The new one has to be told the target type again, which happens below.
  auto* workflow = qobject_cast<ScannerProfileWorkflow*>(WorkFlow::createInstance(WorkflowKind::BasicScannerProfile));
  if (!workflow)
    return;
  OverrideCursor wait(Qt::WaitCursor);
  TargetImage* image = TargetImage::create(path, targetKind_);
  workflow->referenceModel().setTargetType(targetKind_);
  // A file that cannot be decoded gives no picture: no image to work on.
  QString refusal;
  if (image && !image->pixmap()) {
    // The reason has to be read before the image is deleted. Deleting it here is right because the
    // workflow has not been given it yet; from setTargetImage on, this method no longer deletes
    // it.
    refusal = image->imageRefusal();
    delete image;
    image = nullptr;
  }
  if (!image) {
    QString text = QStringLiteral("Failed to create target image\n\n%1.").arg(path);
    // An image refused for its size says so: the user can scan again smaller.
    if (!refusal.isEmpty())
      text += QStringLiteral("\n\n") + refusal;
    WorkFlow::showError(text);
    return;
  }
  workflow->setTargetImage(image);
  if (!checkUncompressed()) {
    // The workflow already holds the refused image, so a blank workflow takes its place. The local
    // workflow and image pointers must not be used after this.
    WorkFlow::createInstance(WorkflowKind::BasicScannerProfile);
    return;
  }
  OndranaSettings::instance()->setScannerTargetPath(QFileInfo(path).absolutePath());
  // Clears the scene and turns back to the loading page, so it has to run before the new picture
  // is set and before the switch to imagePage below.
  resetPage();
  // The view goes back to its plain transform first, so that the workflow does not record the zoom
  // left over from the previous picture.
  ui.imgGraphicsView->resetTransform();
  workflow->setViewTransform(ui.imgGraphicsView->transform());
  showImageInScene();
  ui.stackedWidget->setCurrentWidget(ui.imagePage);
  ui.lblFilename->setText(QFileInfo(path).fileName());
  // Fitted before the marks are made: they take their size on screen from
  // the view's scale.
  zoomReset();
  // The corners found are left in the image's cropPoints; placeCropMarks then judges by their
  // number and by applying them.
  image->autoCrop();
  placeCropMarks();
  zoomReset();
}

// Expects a workflow that already has its image and does not check for either; loadImage and
// rotateImage make sure of both before they call it.
void ScannerLoadTargetView::showImageInScene() {
  TargetImage* image = ScannerProfileWorkflow::getInstance()->targetImage();
  const QPixmap pixmap = image->pixmap() ? *image->pixmap() : QPixmap();
  scene_->setImage(pixmap);
  // Set for each picture, so that the scene takes the size of this one and a larger predecessor
  // does not leave a margin when the scene is fitted.
  scene_->setSceneRect(QRectF(pixmap.rect()));
  // Tying the timer to this object means that the call is dropped if the page is destroyed during
  // the wait.
  QTimer::singleShot(scannerloadtarget::kResizeDelayMs, this, &ScannerLoadTargetView::onResizeImage);
}

// Shows the error itself, so the caller only has to stop on false. A missing image also gives
// false.
bool ScannerLoadTargetView::checkUncompressed() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image) {
    WorkFlow::showError(QStringLiteral("Internal error: Target image not defined."));
    return false;
  }
  if (image->isCompressedTiff()) {
    WorkFlow::showError(tr("%1 is a compressed TIFF image.\n\n").arg(image->originalPath()) +
                        tr("%1 does not support compressed TIFF images as they do not have sufficient data to be able "
                           "to make good scanner profiles. Please re-scan your target, save as uncompressed TIFF and "
                           "try again. ")
                            .arg(Product::applicationName()));
    return false;
  }
  return true;
}

// Returns the page to its state before any scan and takes the green from every step from loading
// to the profile, since their results rest on the old image.
void ScannerLoadTargetView::resetPage() {
  showCropMessage(false);
  scene_->clearImage();
  ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
  zoomReset();
  // Must follow showCropMessage(false) above, which reports the load step as green; the loop
  // starts with that same step and takes it back.
  for (int step = toNumber(Step::ScannerLoadTargetForm); step <= toNumber(Step::IccScannerProfile); ++step)
    emit sgWorkflowStepSetGreen(toStep(step), false);
}

// Draws the corners found by the automatic crop and has the image accept them. Exactly four are
// needed: with three or none, nothing is applied, all marks are removed and the message asks for a
// manual crop.
void ScannerLoadTargetView::placeCropMarks() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return;
  bool accepted = false;
  if (image->cropPoints.size() == 4) {
    // Old marks go first, or a second run would leave eight in the scene.
    scene_->removeCropMarks();
    // The loop runs over a copy, so it stays valid even if the image's own list changes while
    // marks are added.
    const QList<QPoint> points = image->cropPoints;
    for (const QPoint& p : points)
      scene_->addCropMark(QPointF(p), false);
    accepted = image->applyCropPoints(scene_);
  }
  if (!accepted)
    scene_->removeCropMarks();
  showCropMessage(!accepted);
}

// The common end of automatic and manual cropping: the step is green exactly when the marks were
// accepted. On failure the resolution box may open first, and the signal is sent only after the
// user has closed it.
void ScannerLoadTargetView::showCropMessage(bool failed) {
  ui.lblAutoCropMessage->setText(
      tr("Could not set the crop marks automatically.\n\nPlease make sure that the loaded image looks like the one "
         "below, and then use the manual crop mark tools to identify the four corner crop marks."));
  ui.messageWidget->setVisible(failed);
  if (failed)
    checkScanResolution();
  emit sgWorkflowStepSetGreen(scannerloadtarget::kLoadStep, !failed);
}

// Called when cropping has failed, to offer the scan's resolution as a likely cause. It only
// informs; the answer to the box is not used.
void ScannerLoadTargetView::checkScanResolution() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image) {
    WorkFlow::showError(QStringLiteral("Internal error: Target image not defined."));
    return;
  }
  double x = 0.0, y = 0.0;
  const bool known = image->resolution(x, y);
  const int kind = image->targetType();
  // These two types have the Tabula pictures in previewPicture, and the help panel says that
  // Tabula targets have no resolution requirement.
  if (kind == 0 || kind == 1)
    return;
  const int r = image->recommendedResolution();
  // Both directions must be equal and within ten percent of the recommendation. For 200 ppi that
  // lets 180 to 220 pass, while 150 by 150 or 200 by 210 brings up the box.
  if (x == y && x >= 0.9 * r && x <= 1.1 * r)
    return;
  QGuiApplication::restoreOverrideCursor();
  // A resolution no scan has is named as the file gives it, not as 0 ppi.
  const QString refused = known ? QString() : image->resolutionRefusal();
  ConfirmationMessage box(refused.isEmpty()
                              ? tr("The loaded scan has a resolution of %1 ppi.\n\n").arg(QString::number(x, 'g', -1))
                              : refused + QStringLiteral("\n\n"),
                          tr("For best results with Auto Crop, a resolution of %1 ppi is recommended. If Auto Crop "
                             "does not find the crop marks, you can set them manually")
                              .arg(r),
                          Utilities::mainWindow(), QMessageBox::Ok | QMessageBox::Cancel);
  box.exec();
}

void ScannerLoadTargetView::zoomReset() {
  // The level is set before the slider, because a changed slider value calls the view's slot at
  // once. The fit comes last, so it decides the final scale whatever the slot did.
  ui.imgGraphicsView->zoomLevel = 0;
  ui.zoomSlider->setValue(0);
  fitSceneInView(scene_, ui.imgGraphicsView);
}

void ScannerLoadTargetView::on_btnAutoCrop_clicked() {
  zoomReset();
  qDebug() << "ScannerLoadTargetView::on_btnAutoCrop_clicked()";
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return;
  // Without this, four corners from an earlier run could still be counted by placeCropMarks if the
  // new search found none.
  image->clearCropPoints();
  image->autoCrop();
  placeCropMarks();
}

// Positive degrees turn clockwise. The old corners do not fit the turned picture, so the automatic
// crop runs again at the end, and marks set by hand are lost.
void ScannerLoadTargetView::rotateImage(double degrees) {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return;
  image->rotate(degrees);
  scene_->clearImage();
  showImageInScene();
  zoomReset();
  on_btnAutoCrop_clicked();
}

void ScannerLoadTargetView::on_btnRotateClockwise_clicked() { rotateImage(90.0); }

void ScannerLoadTargetView::on_btnRotateAntiClockwise_clicked() { rotateImage(-90.0); }

void ScannerLoadTargetView::on_btnManualCrop_clicked() {
  // Sent before any check and for both directions of the switch, so the step stays without green
  // until marks are accepted again.
  emit sgWorkflowStepSetGreen(scannerloadtarget::kLoadStep, false);
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow || !workflow->targetImage())
    return;
  // The button works as a switch, and manualCrop_ records whether the cross cursor is on. Override
  // cursors are stacked, so each one set here needs exactly one restore, here or in
  // onCropPointAdded.
  if (manualCrop_) {
    QGuiApplication::restoreOverrideCursor();
    manualCrop_ = false;
  } else {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    manualCrop_ = true;
  }
}

void ScannerLoadTargetView::on_btnEraseCrop_clicked() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  if (!image)
    return;
  scene_->removeCropMarks();
  scene_->update(scene_->sceneRect());
  image->clearCropPoints();
  // Set to true so that the call below takes its switch-off branch: the cross cursor is removed,
  // manualCrop_ ends up false and the step loses its green. If no cursor was set, the restore has
  // no effect.
  manualCrop_ = true;
  on_btnManualCrop_clicked();
}

void ScannerLoadTargetView::onEraseCropPoints() { on_btnEraseCrop_clicked(); }

void ScannerLoadTargetView::onCropPointAdded() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  // Only the shown page judges the marks: the crop page shares the scene.
  if (!image || !isVisible())
    return;
  // Ends the manual mode and takes down its cross cursor before the wait cursor goes up.
  QGuiApplication::restoreOverrideCursor();
  manualCrop_ = false;
  OverrideCursor wait(Qt::WaitCursor);
  // Starts from a value that has no message of its own below. Only if applying the points changes
  // it to 3, 1 or 0 does the user get a specific reason; otherwise the general crop message is all
  // there is.
  image->grayRampState = 2;
  QList<QPoint> points;
  // Starts as failed, so a scene that cannot supply its points is treated the same as points the
  // image rejects.
  bool failed = true;
  if (scene_->cropMarkPoints(points)) {
    image->clearCropPoints();
    // Writes the points in sorted order into the image's own list, emptied just before, so they no
    // longer depend on the order in which the user clicked.
    image->sortCropPoints(points, image->cropPoints);
    failed = !image->applyCropPoints(scene_);
  }
  if (failed) {
    scene_->removeCropMarks();
    switch (image->grayRampState) {
      case 3:
        WorkFlow::showError(tr("The gamma of the loaded scan may be too high or the scan may have been incorrectly "
                               "cropped. Please check your scanner settings, rescan the image and make sure the crop "
                               "marks are placed properly."));
        break;
      case 1:
        WorkFlow::showError(tr("The loaded scan may be reversed or incorrectly cropped. If the image appears "
                               "reversed, flip the target in the scanner, rescan the image and make sure the crop "
                               "marks are placed properly."));
        break;
      case 0:
        WorkFlow::showError(tr("The loaded scan may be upside down or incorrectly cropped. Use the image rotation "
                               "control to flip the image to the proper orientation and make sure the crop marks are "
                               "placed properly."));
        break;
      default: break;
    }
  }
  // On failure this adds the general message and perhaps the resolution box, after any specific
  // error above has been closed.
  showCropMessage(failed);
}

void ScannerLoadTargetView::showEvent(QShowEvent* event) {
  TargetView::showEvent(event);
  // Set at every show, because the crop page uses the same scene and may have left it in another
  // mode.
  scene_->setViewMode(2);
  // The help waits for the second show: counted from zero, the first finds 0 and only raises the
  // count, the second finds 1 and opens the panel. Clearing the flag keeps later shows from
  // opening it again.
  if (showCount_++ >= 1 && helpPending_) {
    showHelpPanel();
    helpPending_ = false;
  }
  zoomReset();
}

// The panel lies over the stacked widget as its child and is in no layout, so its size has to be
// set by hand at each opening and each resize.
void ScannerLoadTargetView::placeHelpPanel() {
  QRect area = ui.stackedWidget->rect();
  area.moveTo(0, 0);
  helpPanel_->setGeometry(area);
}

void ScannerLoadTargetView::resizeEvent(QResizeEvent* event) {
  TargetView::resizeEvent(event);
  // A resize also gives up the zoom the user had chosen and returns to the fitted picture.
  zoomReset();
  placeHelpPanel();
}

void ScannerLoadTargetView::showHelpPanel() {
  placeHelpPanel();
  helpPanel_->showHelp();
}

// Fits the picture but, unlike zoomReset, leaves the slider and the zoom level as they are. Both
// the view's resize signal and the delayed call after a new picture arrive here.
void ScannerLoadTargetView::onResizeImage() { fitSceneInView(scene_, ui.imgGraphicsView); }
