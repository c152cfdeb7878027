#include "display/InstructionPageParts.h"

#include "widgets/ConfirmationMessage.h"
#include "display/MonitorCalibrationIndicatorWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace InstructionPageParts {

namespace {
constexpr int kTextWidth = 260;
}

void paintPageBlack(QWidget* page) {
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
  fitText(label);
  layout->addWidget(label);
  window->addIndicatorWidget(panel);
  if (layoutOut)
    *layoutOut = layout;
  return label;
}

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
  message->exec();
  message->deleteLater();
}

}  // namespace InstructionPageParts
