/*
 * Runs the crop page, where four crop points are detected or marked by hand and then applied to
 * the target image. Points live in two places, as marks in the shared scene and as the image's
 * cropPoints list. Detection fills the list and showCropMarks copies it to the scene, while
 * marking by hand goes the other way through onCropPointAdded. Both ways end in applyCropPoints,
 * whose result becomes the green state of the crop step.
 */
#include "scanner/ScannerTargetView.h"
#include "common/Pictures.h"

#include "scanner/ImageViewerScene.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/TargetImage.h"
#include "workflow/WorkFlow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ScannerTargetView* gScannerTargetView = nullptr;

namespace scannertargetview {
constexpr Step kCropStep = Step::ScannerTarget;

QPushButton* flatButton(QWidget* parent, const char* name, const char* tip) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(QCoreApplication::translate("ScannerTargetForm", tip));
  button->setFlat(true);
  return button;
}

// Null without a workflow and also while no target image is loaded, so callers test the result
// before using it.
TargetImage* currentImage() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  return workflow ? workflow->targetImage() : nullptr;
}
}  // namespace scannertargetview

using scannertargetview::currentImage;

void ScannerTargetForm::setupUi(QWidget* page) {
  using scannertargetview::flatButton;
  // Uses the same translation context as flatButton, so the page's title, hint and tool tips are
  // looked up together.
  auto text = [](const char* t) { return QCoreApplication::translate("ScannerTargetForm", t); };
  page->setObjectName(QStringLiteral("ScannerTargetForm"));
  auto* layout = new QVBoxLayout(page);
  titleLabel = new QLabel(text("Crop scanned target"), page);
  titleLabel->setObjectName(QStringLiteral("titleLabel"));
  layout->addWidget(titleLabel);
  stackedWidget = new QStackedWidget(page);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  // Parentless until addWidget below passes it to the stack; the same goes for imagePage.
  loadImagePage = new QWidget();
  loadImagePage->setObjectName(QStringLiteral("loadImagePage"));
  auto* hint = new QVBoxLayout(loadImagePage);
  imgDropHintLbl = new QLabel(text("Target not loaded"), loadImagePage);
  imgDropHintLbl->setObjectName(QStringLiteral("imgDropHintLbl"));
  hint->addWidget(imgDropHintLbl, 0, Qt::AlignCenter);
  imagePage = new QWidget();
  imagePage->setObjectName(QStringLiteral("imagePage"));
  auto* image = new QVBoxLayout(imagePage);
  auto* tools = new QHBoxLayout();
  autoCropButton = flatButton(imagePage, "autoCropButton", "Auto Crop");
  autoCropButton->setIcon(pictures::icon(QStringLiteral(":/Scanner/Autocrop-Button-24x18.png")));
  manualCropButton = flatButton(imagePage, "manualCropButton", "Manual Crop");
  manualCropButton->setIcon(pictures::icon(QStringLiteral(":/Scanner/Manualcrop-Button-24x18.png")));
  eraseButton = flatButton(imagePage, "eraseButton", "Erase Crop Mark");
  eraseButton->setIcon(pictures::icon(QStringLiteral(":/Scanner/Erase-Button-24x18.png")));
  zoomButton = flatButton(imagePage, "zoomButton", "Zoom");
  zoomButton->setIcon(pictures::icon(QStringLiteral(":/Scanner/Zoom-Button-24x18.png")));
  moveButton = flatButton(imagePage, "moveButton", "Move Crop Mark");
  for (QPushButton* b : {autoCropButton, manualCropButton, eraseButton, zoomButton, moveButton})
    tools->addWidget(b);
  tools->addStretch();
  image->addLayout(tools);
  imgGraphicsView = new ScanTargetGraphicsView(imagePage);
  imgGraphicsView->setObjectName(QStringLiteral("imgGraphicsView"));
  image->addWidget(imgGraphicsView, 1);
  imgFilename = new QLabel(QString(), imagePage);
  imgFilename->setObjectName(QStringLiteral("imgFilename"));
  image->addWidget(imgFilename);
  stackedWidget->addWidget(loadImagePage);
  stackedWidget->addWidget(imagePage);
  layout->addWidget(stackedWidget, 1);
}

ScannerTargetView::ScannerTargetView(QWidget* parent) : TargetView(parent) {
  ui.setupUi(this);
  ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
  scene_ = ImageViewerScene::instance();
  setupGraphicsView(scene_, ui.imgGraphicsView);
  connect(ui.autoCropButton, &QPushButton::clicked, this, &ScannerTargetView::on_autoCropButton_clicked);
  connect(ui.manualCropButton, &QPushButton::clicked, this, &ScannerTargetView::on_manualCropButton_clicked);
  connect(ui.eraseButton, &QPushButton::clicked, this, &ScannerTargetView::on_eraseButton_clicked);
  // The scene is shared with the load page: only the shown page answers
  // its marks.
  connect(scene_, &ImageViewerScene::sgCropPointAdded, this, [this] {
    if (isVisible())
      onCropPointAdded();
  });
}

ScannerTargetView::~ScannerTargetView() {
  // Another instance may have taken over the global, which must then stay as it is.
  if (gScannerTargetView == this)
    gScannerTargetView = nullptr;
}

void ScannerTargetView::showEvent(QShowEvent* event) {
  TargetView::showEvent(event);
  if (scene_->items().isEmpty()) {
    ui.stackedWidget->setCurrentWidget(ui.loadImagePage);
    return;
  }
  ui.stackedWidget->setCurrentWidget(ui.imagePage);
  scene_->setViewMode(2);
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (workflow)
    ui.imgGraphicsView->setTransform(workflow->viewTransform());
  // Replaces the scale of the transform just set but keeps a rotation it may hold, so the whole
  // image is visible in the workflow's orientation.
  ui.imgGraphicsView->fitInView(QRectF(scene_->imageRect()), Qt::KeepAspectRatio);
  TargetImage* image = currentImage();
  if (!image)
    return;
  // Detection runs only if the image does not already have its four points, so coming back to the
  // page keeps earlier marks, including those set by hand. An incomplete list is emptied first, so
  // that detection does not start from leftovers.
  if (image->cropPoints.size() != 4) {
    image->clearCropPoints();
    image->autoCrop();
  }
  showCropMarks();
}

// Draws the image's points as marks and applies them. With any count other than four it only
// warns, leaving the scene's marks and the step's state untouched.
void ScannerTargetView::showCropMarks() {
  TargetImage* image = currentImage();
  if (!image)
    return;
  if (image->cropPoints.size() != 4) {
    WorkFlow::showWarning(tr("Failed to automatically detect and mark the crop marks, Please mark each crop mark "
                             "manually by moving the mouse cross-hair over it and clicking the mouse button."));
    return;
  }
  // Old marks go first, or each further call would add four more on top of them.
  scene_->removeCropMarks();
  // Looping over a copy keeps the iteration valid even if the image's list changes while marks are
  // added.
  const QList<QPoint> points = image->cropPoints;
  for (const QPoint& p : points)
    scene_->addCropMark(QPointF(p), false);
  emit sgWorkflowStepSetGreen(scannertargetview::kCropStep, image->applyCropPoints(scene_));
}

// Unlike showEvent, this drops even a complete set of points and detects again, so marks set by
// hand are lost.
void ScannerTargetView::on_autoCropButton_clicked() {
  TargetImage* image = currentImage();
  if (!image)
    return;
  image->clearCropPoints();
  image->autoCrop();
  showCropMarks();
}

// Only changes the cursor. The marks themselves arrive through the scene's sgCropPointAdded, and
// onCropPointAdded restores the arrow.
void ScannerTargetView::on_manualCropButton_clicked() { setCursor(Qt::CrossCursor); }

// Clears the marks and the image's list together, since the two would otherwise disagree. With the
// list empty, the next showing of the page detects the points again.
void ScannerTargetView::on_eraseButton_clicked() {
  scene_->removeCropMarks();
  scene_->update(scene_->sceneRect());
  if (TargetImage* image = currentImage())
    image->clearCropPoints();
  setCursor(Qt::CrossCursor);
}

// Runs after each mark added while the page is visible. Until the scene hands over its points,
// sampled stays false and the step is reported as not green.
void ScannerTargetView::onCropPointAdded() {
  setCursor(Qt::ArrowCursor);
  TargetImage* image = currentImage();
  QList<QPoint> points;
  bool sampled = false;
  if (image && scene_->cropMarkPoints(points)) {
    image->clearCropPoints();
    // Marks can be clicked in any order, but the reference page later relies on the list's order
    // to find the lower two points. The old list is therefore emptied and refilled in sorted order
    // before the points are applied.
    image->sortCropPoints(points, image->cropPoints);
    sampled = image->applyCropPoints(scene_);
  }
  emit sgWorkflowStepSetGreen(scannertargetview::kCropStep, sampled);
}

// Shows the points the image already has, without starting another detection.
void ScannerTargetView::onAutoCropComplete() { showCropMarks(); }

void ScannerTargetView::resizeEvent(QResizeEvent* event) {
  TargetView::resizeEvent(event);
  fitSceneInView(scene_, ui.imgGraphicsView);
}
