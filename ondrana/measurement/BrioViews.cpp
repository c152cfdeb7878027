#include "measurement/BrioViews.h"

#include "widgets/PatchGridScene.h"
#include "widgets/ReflectionContainerWidget.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initCompactPictures() { Q_INIT_RESOURCE(CompactPictures); }

namespace briopages {

// The pictures sit in a static library's resources.
void registerPictures() {
  static std::once_flag once;
  std::call_once(once, initCompactPictures);
  // The instructions picture is the handheld instructions' scanner picture.
  handheldpages::registerHandheldImages();
}

// The handheld pages' picture form under the page's own names, with its
// text.
handheldpages::PictureForm buildPictureForm(QWidget* page, const char* formName, QSize size,
                                            const handheldpages::PictureFormNames& names, const QString& text) {
  if (page->objectName().isEmpty())
    page->setObjectName(QString::fromLatin1(formName));
  page->resize(size);
  page->setWindowTitle(QStringLiteral("Form"));
  handheldpages::PictureForm form = handheldpages::buildPictureForm(page, names);
  form.secondDisplayInstructionsLabel->setText(text);
  return form;
}

QLabel* makePictureLabel(QWidget* page, ReflectionContainerWidget* container) {
  auto* label = new QLabel(page);
  label->setAlignment(Qt::AlignCenter);
  container->setContentWidget(label);
  return label;
}

}  // namespace briopages

// ---- Calibration page

void BrioCalibrationWidget::setupUi(QWidget* page) {
  handheldpages::PictureFormNames names{"widget", "verticalLayout_3", "brioCalReflWidget", QSizePolicy::Expanding};
  names.label = "lblInstructions";
  const handheldpages::PictureForm p = briopages::buildPictureForm(
      page, "BrioCalibrationWidget", QSize(422, 508), names,
      QObject::tr("Please position your device on the white calibration plate and push the measurement button on the "
                  "device or the Calibrate button below. This process may take a few seconds."));
  verticalLayout_2 = p.verticalLayout_2;
  mainWidget = p.mainWidget;
  verticalLayout = p.verticalLayout;
  verticalLayout_6 = p.verticalLayout_6;
  widget = p.holder;
  verticalLayout_3 = p.holderLayout;
  brioCalReflWidget = p.reflection;
  lblInstructions = p.secondDisplayInstructionsLabel;
}

BrioCalibration::BrioCalibration(QWidget* parent)
    : QWidget(parent),
      registered_((briopages::registerPictures(), true)),
      arrowCalibrateFromAbove_(QStringLiteral(":/Brio/ArrowCalibrateFromAbove.png")),
      arrowCalibrateFromBelow_(QStringLiteral(":/Brio/ArrowCalibrateFromBelow.png")),
      arrowEmissiveFromAbove_(QStringLiteral(":/Brio/ArrowEmissiveFromAbove.png")),
      calibratePicture_(QStringLiteral(":/Brio/DorraCalibrate.png")),
      emissivePicture_(QStringLiteral(":/Brio/DorraEmissive.png")),
      ambientPicture_(QStringLiteral(":/Brio/DorraAmbient.png")),
      projectorPicture_(QStringLiteral(":/Brio/DorraProjector.png")),
      // Written without the slash after the colon; read from the resource root.
      ambientTarget_(QStringLiteral(":Brio/TargetAmbient.png")),
      calibrateTarget_(QStringLiteral(":Brio/TargetCalibrate.png")),
      emissiveTarget_(QStringLiteral(":Brio/TargetEmissive.png")),
      projectorTarget_(QStringLiteral(":Brio/TargetProjector.png")) {
  ui_.setupUi(this);
  devicePicture_ = &calibratePicture_;
  targetPicture_ = &calibrateTarget_;
  pictureLabel_ = briopages::makePictureLabel(this, ui_.brioCalReflWidget);
  QMetaObject::connectSlotsByName(this);
}

void BrioCalibration::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scaledPicture_ = handheldpages::showScaled(*devicePicture_, ui_.brioCalReflWidget, pictureLabel_);
}

void BrioCalibration::showDialPosition(int deviceMode, int dialTarget) {
  switch (deviceMode) {
    case kCalibrate: devicePicture_ = &calibratePicture_; break;
    case kEmissive: devicePicture_ = &emissivePicture_; break;
    case kProjector: devicePicture_ = &projectorPicture_; break;
    case kAmbient: devicePicture_ = &ambientPicture_; break;
    default: break;
  }
  const QPixmap* arrow = nullptr;
  switch (dialTarget) {
    case kCalibrate:
      targetPicture_ = &calibrateTarget_;
      if (deviceMode == kCalibrate) {
        ui_.lblInstructions->setText(tr("Press Calibrate button to calibrate. The process may take a few seconds."));
      } else {
        ui_.lblInstructions->setText(tr("Please turn the device dial into the indicated calibrate position."));
        arrow = (deviceMode == kProjector || deviceMode == kAmbient) ? &arrowCalibrateFromAbove_
                                                                     : &arrowCalibrateFromBelow_;
      }
      break;
    case kEmissive:
      targetPicture_ = &emissiveTarget_;
      if (deviceMode != kEmissive) {
        ui_.lblInstructions->setText(tr("Device is calibrated, but not ready to measure. Turn the device dial to the "
                                        "indicated measure position to proceed."));
        arrow = &arrowEmissiveFromAbove_;
      }
      break;
    case kProjector: targetPicture_ = &projectorTarget_; break;
    case kAmbient: targetPicture_ = &ambientTarget_; break;
    default: break;
  }
  QImage composed = devicePicture_->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&composed);
    painter.drawPixmap(0, 0, *targetPicture_);
    if (arrow)
      painter.drawPixmap(0, 0, *arrow);
  }
  pictureLabel_->setPixmap(QPixmap::fromImage(composed));
  ui_.brioCalReflWidget->refreshReflection();
}

// ---- Instructions page

void BrioInstructionWidget::setupUi(QWidget* page) {
  const handheldpages::PictureForm p = briopages::buildPictureForm(
      page, "BrioInstructionWidget", QSize(460, 497),
      {"widget_5", "verticalLayout_23", "brioMeasureReflWidget", QSizePolicy::Expanding},
      QObject::tr("Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the "
                  "clipboard.\n\nCenter the top row of test chart under the ruler. \n\nPosition the ZaDav over the "
                  "white patch on either side of the first row. Click and hold the measure button on the device "
                  "until you hear a beep. Slide the device across the row and release the measure button once you "
                  "are on the opposite white patch. If you hear multiple beeps, repeat the operation otherwise move "
                  "to the next row."));
  verticalLayout_2 = p.verticalLayout_2;
  mainWidget = p.mainWidget;
  verticalLayout = p.verticalLayout;
  verticalLayout_6 = p.verticalLayout_6;
  widget_5 = p.holder;
  verticalLayout_23 = p.holderLayout;
  brioMeasureReflWidget = p.reflection;
  secondDisplayInstructionsLabel = p.secondDisplayInstructionsLabel;
}

BrioInstructions::BrioInstructions(QWidget* parent)
    : QWidget(parent),
      registered_((briopages::registerPictures(), true)),
      picture_(QStringLiteral(":/deviceimages/ScannerRefMeasure_sm.png")) {
  ui_.setupUi(this);
  pictureLabel_ = briopages::makePictureLabel(this, ui_.brioMeasureReflWidget);
}

void BrioInstructions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scaledPicture_ = handheldpages::showScaled(picture_, ui_.brioMeasureReflWidget, pictureLabel_);
}

// ---- Measurement page

BrioMeasurementView::BrioMeasurementView(MeasurementModel* model)
    : MeasurementViewBase(model, new ZaDavDeviceStatusControl, new PatchGridScene, new BrioInstructions, nullptr) {}

// Nothing here registers the page with a controller, so there is nothing to
// remove; a concrete page that listens removes itself.
BrioMeasurementView::~BrioMeasurementView() = default;
