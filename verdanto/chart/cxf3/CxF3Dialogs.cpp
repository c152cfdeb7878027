/*
 * Shows the CxF3 import's questions as Qt message boxes over the active window and turns the
 * clicked button into an answer. The import waits in showDialog until the box closes. The release
 * stage comes from the application object, and a change of condition goes to a function that has
 * to be set beforehand.
 */
#include "CxF3Dialogs.h"

#include "App.h"
#include "Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Utilities {

std::function<void(int)> CxF3QtDialogs::conditionChanger;

CxF3ImportDialogs::Button CxF3QtDialogs::showDialog(const MessageDialog& d) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(d.caution ? QMessageBox::Warning : QMessageBox::NoIcon);
  box.setText(d.message);
  QPushButton* action = box.addButton(d.actionCaption.isEmpty() ? QStringLiteral("OK") : d.actionCaption,
                                      QMessageBox::AcceptRole);
  QPushButton* alternate = nullptr;
  QPushButton* cancel = nullptr;
  if (d.alternateVisible)
    alternate = box.addButton(d.alternateCaption, QMessageBox::ActionRole);
  if (d.cancelVisible)
    cancel = box.addButton(d.cancelCaption.isEmpty() ? QStringLiteral("Cancel") : d.cancelCaption,
                           QMessageBox::RejectRole);
  // A default button that is not shown falls back to the action button: Cancel asked for with
  // cancelVisible false gives the action.
  if (d.defaultButton == Button::Alternate && alternate)
    box.setDefaultButton(alternate);
  else if (d.defaultButton == Button::Cancel && cancel)
    box.setDefaultButton(cancel);
  else
    box.setDefaultButton(action);
  // Escape answers as the box's closing does: its cancel where it has one,
  // else its action (the condition box's Abort), never nothing.
  box.setEscapeButton(cancel ? cancel : action);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // The test for a null click matters because alternate is null while that button is hidden; two
  // nulls would otherwise compare equal and answer Alternate.
  if (clicked && clicked == alternate)
    return Button::Alternate;
  if (clicked && clicked == action)
    return Button::Action;
  // Closing the box counts as the cancel button where there is one.
  return cancel ? Button::Cancel : Button::Action;
}

void CxF3QtDialogs::showMessage(const QString& message) {
  QMessageBox::information(QApplication::activeWindow(), QString(), message);
}

int CxF3QtDialogs::releaseStage() const {
  App* app = App::instance();
  if (!app)
    throw vdt::shell::MissingObjectException("CxF3 import: no application object");
  return app->version.stage;
}

void CxF3QtDialogs::changeMeasurementCondition(int code) {
  if (conditionChanger)
    conditionChanger(code);
}

} // namespace Utilities
