#pragma once
// What the full-screen instruction, uniformity and maximum-contrast pages
// share: the black page, the indicator window's wrapped instruction text,
// both navigation buttons at once and the reminder run through its
// replaceable runner.

class ConfirmationMessage;
class MonitorCalibrationIndicatorWindow;
class QLabel;
class QVBoxLayout;
class QWidget;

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

}  // namespace InstructionPageParts
