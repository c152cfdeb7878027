/*
 * Puts the questions of an import to the user as dialogs and hands the answers back as plain
 * values. For the two dialogs with choices, a prepare overload fills the dialog from the question,
 * the dialog is run, and the answer is read from it while it still lives on the stack. A dismissed
 * one gives an empty optional.
 */
#include "widgets/WidgetImportQuestions.h"

#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "widgets/ComboPickerDialog.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include <QApplication>
#include <QMessageBox>

// The one object is built at the first call and shared by later callers.
WidgetImportQuestions& WidgetImportQuestions::instance() {
  static WidgetImportQuestions questions;
  return questions;
}

// A target of -1 and an unset declared value leave the dialog's own selection in place. The
// declared value is selected last, once the choices are in.
void WidgetImportQuestions::prepare(ImportDeclareAndConvertDialog& dialog, const DeclareAndConvert& question) {
  dialog.setMessage(question.message);
  dialog.setMode(question.mode, question.kindLabel);
  // The target before the choices: the conversions offered follow it.
  if (question.target != -1)
    dialog.setTarget(question.target);
  dialog.setChoices(question.choices);
  if (question.declared)
    dialog.selectDeclared(*question.declared);
}

void WidgetImportQuestions::prepare(ComboPickerDialog& dialog, const PickOne& question) {
  dialog.setModal(true);
  dialog.setWindowTitle(question.title);
  dialog.setText(question.text);
  dialog.addItems(question.items);
}

std::optional<CxfImportQuestions::Declared> WidgetImportQuestions::declareAndConvert(
    const DeclareAndConvert& question) {
  ImportDeclareAndConvertDialog dialog;
  prepare(dialog, question);
  // A question may bring its own way of showing the dialog, which then replaces run. Either must
  // return 1, the value of QDialog::Accepted, for the choices to count.
  const int result = question.show ? question.show(dialog) : run(dialog);
  if (result != 1)
    return std::nullopt;
  return Declared{dialog.selectedCondition(), dialog.convertTarget()};
}

// The empty optional keeps a dismissed dialog apart from index 0, which is a valid pick.
std::optional<int> WidgetImportQuestions::pickOne(const PickOne& question) {
  ComboPickerDialog dialog(MessagePresenter::ownerWindow());
  prepare(dialog, question);
  if (run(dialog) != 1)
    return std::nullopt;
  return dialog.currentIndex();
}

// Translates between the interface's buttons and Qt's in both directions. Closing the box with
// Escape gives Cancel when that button is offered, else No.
CxfImportQuestions::Button WidgetImportQuestions::ask(const YesNo& question) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (question.withCancel)
    buttons |= QMessageBox::Cancel;
  const auto standard = [](Button button) {
    switch (button) {
      case Button::Yes:
        return QMessageBox::Yes;
      case Button::Cancel:
        return QMessageBox::Cancel;
      case Button::No:
        break;
    }
    // Stands after the switch so that the lambda returns a button on every path; No arrives here
    // through its break.
    return QMessageBox::No;
  };
  const int answer = QMessageBox::question(MessagePresenter::ownerWindow(), Product::applicationName(), question.text,
                                           buttons, standard(question.defaultButton));
  if (answer == QMessageBox::Yes)
    return Button::Yes;
  return answer == QMessageBox::Cancel ? Button::Cancel : Button::No;
}

int WidgetImportQuestions::measurementCondition() {
  SelectMeasurementConditionDialog dialog;
  MessagePresenter::runDialog(dialog);
  // A dismissed question keeps the choice shown, as the dialog promises.
  return dialog.selectedCondition;
}

void WidgetImportQuestions::critical(const QString& title, const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), title, text);
}

// The program's dialog runner, as for its other dialogs: walks and tests
// answer it there, and without a runner it is the modal run it always was.
int WidgetImportQuestions::run(QDialog& dialog) { return MessagePresenter::runDialog(dialog); }
