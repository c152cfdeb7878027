#include "ZaDavCalibration.h"

#include "DeviceDisplayMeasurementBase.h"
#include "DeviceIdentifiers.h"
#include "ReflectionContainerWidget.h"
#include "ZaDavDeviceController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initHandheldImages() { Q_INIT_RESOURCE(HandheldImages); }

namespace handheldpages {

void registerHandheldImages() {
  static std::once_flag once;
  std::call_once(once, initHandheldImages);
  // The calibration pictures are the display panels' own.
  DeviceDisplayMeasurementBase::registerDisplayPanelImages();
}

QPixmap showScaled(const QPixmap& picture, ReflectionContainerWidget* container, QLabel* label) {
  QSize area = container->contentSize();
  if (area.width() < ZaDavCalibration::minimumPictureSize().width() ||
      area.height() < ZaDavCalibration::minimumPictureSize().height())
    area = ZaDavCalibration::minimumPictureSize();
  const QPixmap scaled =
      picture.isNull() ? QPixmap() : picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  label->setPixmap(scaled);
  container->refreshReflection();
  return scaled;
}

bool secondGenerationHandheldConnected() {
  auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  return controller && controller->isSecondGenerationHardware(controller->device());
}

}  // namespace handheldpages

ZaDavCalibration::ZaDavCalibration(QWidget* parent) : DeviceBaseCalibration(parent) {
  handheldpages::registerHandheldImages();
  if (objectName().isEmpty()) setObjectName(QStringLiteral("ZaDavCalibrationWidget"));
  resize(422, 508);
  setWindowTitle(QCoreApplication::translate("ZaDavCalibrationWidget", "Form"));
  ui_.verticalLayout_2 = new QVBoxLayout(this);
  ui_.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  ui_.verticalLayout_2->setSpacing(0);
  ui_.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
  ui_.mainWidget = new QWidget(this);
  ui_.mainWidget->setObjectName(QStringLiteral("mainWidget"));
  ui_.verticalLayout = new QVBoxLayout(ui_.mainWidget);
  ui_.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  ui_.verticalLayout->setSpacing(0);
  ui_.verticalLayout->setContentsMargins(0, 0, 0, 0);
  ui_.verticalLayout_6 = new QVBoxLayout();
  ui_.verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
  ui_.verticalLayout_6->setSpacing(0);
  ui_.widget = new QWidget(ui_.mainWidget);
  ui_.widget->setObjectName(QStringLiteral("widget"));
  ui_.verticalLayout_3 = new QVBoxLayout(ui_.widget);
  ui_.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
  ui_.ZaDavCalReflWidget = new ReflectionContainerWidget(ui_.widget);
  ui_.ZaDavCalReflWidget->setObjectName(QStringLiteral("ZaDavCalReflWidget"));
  ui_.ZaDavCalReflWidget->setMinimumSize(350, 200);
  ui_.verticalLayout_3->addWidget(ui_.ZaDavCalReflWidget);
  ui_.verticalLayout_6->addWidget(ui_.widget);
  ui_.secondDisplayInstructionsLabel = new QLabel(ui_.mainWidget);
  ui_.secondDisplayInstructionsLabel->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
  ui_.secondDisplayInstructionsLabel->setStyleSheet(QStringLiteral("gray_text"));
  ui_.secondDisplayInstructionsLabel->setScaledContents(false);
  ui_.secondDisplayInstructionsLabel->setAlignment(Qt::AlignCenter);
  ui_.secondDisplayInstructionsLabel->setWordWrap(true);
  ui_.secondDisplayInstructionsLabel->setText(QCoreApplication::translate(
      "ZaDavCalibrationWidget",
      "Please position your device on the white calibration plate and push the measurement button on the device "
      "or the Calibrate button below. This process may take a few seconds."));
  ui_.verticalLayout_6->addWidget(ui_.secondDisplayInstructionsLabel);
  ui_.verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
  ui_.verticalLayout->addLayout(ui_.verticalLayout_6);
  ui_.verticalLayout_2->addWidget(ui_.mainWidget);
  ui_.ZaDavCalReflWidget->setContentWidget(pictureLabel_);
  QMetaObject::connectSlotsByName(this);
}

void ZaDavCalibration::updateCalibrationView() {
  updateCalibrationPicture();
  scaledPicture_ = handheldpages::showScaled(fullPicture_, ui_.ZaDavCalReflWidget, pictureLabel_);
}

void ZaDavCalibration::updateCalibrationPicture() {
  fullPicture_ = QPixmap(handheldpages::secondGenerationHandheldConnected()
                             ? QStringLiteral(":/deviceimages/ZaDavGen2/QeP_Calibrating_sm.png")
                             : QStringLiteral(":/deviceimages/DevicePage_sm.png"));
}

void ZaDavCalibration::resizeEvent(QResizeEvent* event) {
  DeviceBaseCalibration::resizeEvent(event);
  updateCalibrationView();
}

void ZaDav3Calibration::updateCalibrationPicture() {
  fullPicture_ = QPixmap(QStringLiteral(":/Transmissive/Calibrate_Instruction.png"));
}
