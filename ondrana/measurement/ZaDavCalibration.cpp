/*
 * Builds the calibration page of the handheld instrument, a picture above a line of instructions,
 * and keeps the picture fitted to the page. The constructor registers the image resources and lays
 * out the form; an update then picks the picture and scales it into the reflection container. Each
 * resize runs that update again. The helpers in the namespace work on the widgets passed to them,
 * so they keep no page state of their own.
 */
#include "measurement/ZaDavCalibration.h"
#include "common/Pictures.h"

#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "widgets/ReflectionContainerWidget.h"
#include "instruments/ZaDavDeviceController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initHandheldImages() { Q_INIT_RESOURCE(HandheldImages); }

namespace handheldpages {

// Can be called repeatedly: the flag lets the resource initialiser run a single time, even with
// calls from several threads. The display panels' registration is outside that guard and is called
// every time.
void registerHandheldImages() {
  static std::once_flag once;
  std::call_once(once, initHandheldImages);
  // The calibration pictures are the display panels' own.
  DeviceDisplayMeasurementBase::registerDisplayPanelImages();
}

// Fits the picture into the container without distortion: an 800 x 400 picture in a 400 x 400 area
// becomes 400 x 200. A null picture clears the label.
QPixmap showScaled(const QPixmap& picture, ReflectionContainerWidget* container, QLabel* label) {
  QSize area = container->contentSize();
  // One side below the minimum is enough to replace both, so a wide but very low container also
  // gets the minimum size. This keeps the picture from shrinking to nothing while the container
  // has no useful size.
  if (area.width() < ZaDavCalibration::minimumPictureSize().width() ||
      area.height() < ZaDavCalibration::minimumPictureSize().height())
    area = ZaDavCalibration::minimumPictureSize();
  const QPixmap scaled =
      picture.isNull() ? QPixmap() : picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  label->setPixmap(scaled);
  // Comes after the label has its new picture, so that the refresh does not work from the previous
  // one.
  container->refreshReflection();
  return scaled;
}

// The returned struct only points at the widgets and layouts; Qt's parent tree under the page owns
// them, so the caller must not delete them. The names are read during the call only.
PictureForm buildPictureForm(QWidget* page, const PictureFormNames& names) {
  PictureForm ui;
  ui.verticalLayout_2 = new QVBoxLayout(page);
  ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  ui.verticalLayout_2->setSpacing(0);
  ui.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
  ui.mainWidget = new QWidget(page);
  ui.mainWidget->setObjectName(QStringLiteral("mainWidget"));
  ui.verticalLayout = new QVBoxLayout(ui.mainWidget);
  ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  ui.verticalLayout->setSpacing(0);
  ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
  // Created without a parent; it gets its owner when it is added to verticalLayout below.
  ui.verticalLayout_6 = new QVBoxLayout();
  ui.verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
  ui.verticalLayout_6->setSpacing(0);
  ui.holder = new QWidget(ui.mainWidget);
  ui.holder->setObjectName(QLatin1String(names.holder));
  ui.holderLayout = new QVBoxLayout(ui.holder);
  ui.holderLayout->setObjectName(QLatin1String(names.holderLayout));
  ui.reflection = new ReflectionContainerWidget(ui.holder);
  ui.reflection->setObjectName(QLatin1String(names.reflection));
  ui.reflection->setMinimumSize(ZaDavCalibration::minimumPictureSize());
  ui.holderLayout->addWidget(ui.reflection);
  ui.verticalLayout_6->addWidget(ui.holder);
  ui.secondDisplayInstructionsLabel = new QLabel(ui.mainWidget);
  ui.secondDisplayInstructionsLabel->setObjectName(QLatin1String(names.label));
  ui.secondDisplayInstructionsLabel->setStyleSheet(QStringLiteral("gray_text"));
  ui.secondDisplayInstructionsLabel->setScaledContents(false);
  ui.secondDisplayInstructionsLabel->setAlignment(Qt::AlignCenter);
  ui.secondDisplayInstructionsLabel->setWordWrap(true);
  ui.verticalLayout_6->addWidget(ui.secondDisplayInstructionsLabel);
  // With a Fixed policy the gap stays 40 pixels high; a policy that can grow lets it take up spare
  // height.
  ui.verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, names.spacerPolicy));
  ui.verticalLayout->addLayout(ui.verticalLayout_6);
  ui.verticalLayout_2->addWidget(ui.mainWidget);
  return ui;
}

// False also when there is no controller or it is of another type, since the cast then yields
// null.
bool secondGenerationHandheldConnected() {
  auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  return controller && controller->isSecondGenerationHardware(controller->device());
}

}  // namespace handheldpages

ZaDavCalibration::ZaDavCalibration(QWidget* parent) : DeviceBaseCalibration(parent) {
  // Must come before a picture is loaded by its resource path, or the path may not be found and
  // the pixmap stays null.
  handheldpages::registerHandheldImages();
  if (objectName().isEmpty()) setObjectName(QStringLiteral("ZaDavCalibrationWidget"));
  resize(422, 508);
  setWindowTitle(QCoreApplication::translate("ZaDavCalibrationWidget", "Form"));
  ui_ = handheldpages::buildPictureForm(
      this, {"widget", "verticalLayout_3", "ZaDavCalReflWidget", QSizePolicy::Fixed});
  ui_.secondDisplayInstructionsLabel->setText(QCoreApplication::translate(
      "ZaDavCalibrationWidget",
      "Please position your device on the white calibration plate and push the measurement button on the device "
      "or the Calibrate button below. This process may take a few seconds."));
  ui_.reflection->setContentWidget(pictureLabel_);
  // Matches slots to child widgets by object name, so it runs after the form is built and named.
  QMetaObject::connectSlotsByName(this);
}

// Scales from the full-size picture each time; scaling the last result again would lose detail
// with every resize.
void ZaDavCalibration::updateCalibrationView() {
  updateCalibrationPicture();
  scaledPicture_ = handheldpages::showScaled(fullPicture_, ui_.reflection, pictureLabel_);
}

// Asks for the connected hardware at each update, so the picture can change while the page exists.
void ZaDavCalibration::updateCalibrationPicture() {
  fullPicture_ = QPixmap(handheldpages::secondGenerationHandheldConnected()
                             ? QStringLiteral(":/deviceimages/ZaDavGen2/QeP_Calibrating_sm.png")
                             : QStringLiteral(":/deviceimages/DevicePage_sm.png"));
}

// The constructor loads no picture itself; Qt's resize event before the first showing brings it
// in.
void ZaDavCalibration::resizeEvent(QResizeEvent* event) {
  DeviceBaseCalibration::resizeEvent(event);
  updateCalibrationView();
}

// Uses one picture whatever hardware generation is connected.
void ZaDav3Calibration::updateCalibrationPicture() {
  fullPicture_ = pictures::pixmap(QStringLiteral(":/Transmissive/Calibrate_Instruction.png"));
}
