/*
 * Common steps of the full-screen measuring pages as free functions that work on the page, window
 * or label passed in and keep nothing between calls but one fixed text. Most only arrange widgets;
 * colorimeterFirstReading() drives the instrument and either measures at once or changes the
 * calibration first.
 */
#include "display/InstructionPageParts.h"

#include "core/Logger.h"
#include "core/Product.h"
#include "display/BaseDeviceView.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"
#include "settings/DisplaySelector.h"
#include "widgets/ConfirmationMessage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace InstructionPageParts {

namespace {
constexpr int kTextWidth = 260;
}

void paintPageBlack(QWidget* page) {
  // A child widget paints its palette's window colour only with auto fill on, so the black below
  // depends on this.
  page->setAutoFillBackground(true);
  QPalette dark = page->palette();
  dark.setColor(QPalette::Window, Qt::black);
  page->setPalette(dark);
}

QLabel* addInstructionText(MonitorCalibrationIndicatorWindow* window, QVBoxLayout** layoutOut) {
  auto* panel = new QWidget(window);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 6, 10, 6);
  auto* label = new QLabel(panel);
  label->setObjectName("instructionLabel");
  label->setWordWrap(true);
  // The label is still empty here, so only the width is settled.
  fitText(label);
  layout->addWidget(label);
  window->addIndicatorWidget(panel);
  if (layoutOut)
    *layoutOut = layout;
  return label;
}

// The height is worked out for the text the label holds at this moment; after a new text this has
// to be called again.
void fitText(QLabel* label) {
  label->setMinimumWidth(kTextWidth);
  label->setMinimumHeight(label->heightForWidth(kTextWidth));
}

void setNavigationEnabled(MonitorCalibrationIndicatorWindow* window, bool enabled) {
  window->setNextEnabled(enabled);
  window->setPreviousEnabled(enabled);
}

void showReminder(ConfirmationMessage* message) {
  if (!message)
    return;
  // Blocks until the user closes the message, which is then deleted, so the caller must not use
  // the pointer afterwards.
  message->exec();
  message->deleteLater();
}

QString colorimeterFolder() { return Product::colorimeterImagePrefix(); }

KorvelDevice::DeviceController* colorimeterController() {
  return KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
}

const QString& diffuserRearText() {
  // Translated once, on the first call; a language change after that does not reach it.
  static const QString text =
      QObject::tr("Ambient diffuser is covering the lens. Please rotate to the rear position.");
  return text;
}

ConfirmationMessage* restingFlatReminder(QWidget* parent) {
  auto* message = new ConfirmationMessage(
      QMessageBox::Information, Product::applicationName(),
      QObject::tr("For best results, please be sure the measurement device is resting flat on the display. Then "
                  "click \"OK\" to continue."),
      QObject::tr("Don't show me this message again."), QMessageBox::Ok, parent);
  message->setIconPixmap(QPixmap(colorimeterFolder() + "QeD3-MeasureResting01_sm.png"));
  return message;
}

void colorimeterFirstReading(BaseDeviceView& page) {
  // The cast gives null for a missing controller and for one of another kind alike.
  auto* qed3 = dynamic_cast<KorvelDevice::QeD3DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(page.deviceIdentifier()));
  if (!qed3) {
    logDisplayInfo("BaseDeviceView:: Could not find Device Controller");
    return;
  }
  const std::string wanted = DisplaySelector::instance()->selectedTechnologyKey().toStdString();
  page.setReady(false);
  // Without a technology for the display the instrument keeps the
  // calibration it holds: an empty key is no calibration to select.
  if (!wanted.empty() && qed3->calibrationInternalKey() != wanted) {
    qed3->selectCalibration(wanted, true);
    return;
  }
  qed3->measure();
}

}  // namespace InstructionPageParts

