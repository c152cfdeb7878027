#pragma once
// What the full-screen instruction, uniformity and maximum-contrast pages
// share: the black page, the indicator window's wrapped instruction text,
// both navigation buttons at once and the reminder run through its
// replaceable runner.

#include <QString>

#include <string>

class BaseDeviceView;
class ConfirmationMessage;
class MonitorCalibrationIndicatorWindow;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace KorvelDevice {
class DeviceController;
}

namespace InstructionPageParts {

void paintPageBlack(QWidget* page);
// A text panel in the window with its instruction label; the panel's
// layout is handed back for more rows when asked for.
QLabel* addInstructionText(MonitorCalibrationIndicatorWindow* window, QVBoxLayout** layout = nullptr);
// A wrapped text as high as its lines need at the window's text width.
void fitText(QLabel* label);
void setNavigationEnabled(MonitorCalibrationIndicatorWindow* window, bool enabled);
// Shows the reminder and lets it go; null shows nothing.
void showReminder(ConfirmationMessage* message);

// What the colorimeter's and the handheld's variants of the instruction and
// uniformity pages share: the colorimeter's picture folder and controller,
// the text that asks to turn its diffuser away, the resting-flat reminder.
QString colorimeterFolder();
KorvelDevice::DeviceController* colorimeterController();
const QString& diffuserRearText();
ConfirmationMessage* restingFlatReminder(QWidget* parent);
// The colorimeter's first reading on the selected display's calibration:
// when the instrument holds another, it changes to that one, sets the
// display's screen mode and then measures by itself.
void colorimeterFirstReading(BaseDeviceView& page);

}  // namespace InstructionPageParts
