#pragma once
// What the CxF3 import asks its user, behind one replaceable object so that
// the import runs without a display in tests: the prepared declare-and-convert
// and picker dialogs are handed over to be shown, and yes/no questions are
// answered with a standard button. Critical messages go through
// MessagePresenter.

#include <QString>

class ImportDeclareAndConvertDialog;
class ComboPickerDialog;

class CxfImportQuestions {
 public:
  virtual ~CxfImportQuestions() = default;

  // Shows the prepared dialog modally; its exec result (1 when accepted).
  virtual int runDeclareAndConvert(ImportDeclareAndConvertDialog& dialog);
  virtual int runComboPicker(ComboPickerDialog& dialog);
  // A question box titled with the product name, parented to the active
  // window; `buttons` and `defaultButton` are QMessageBox standard buttons.
  // The button chosen.
  virtual int ask(const QString& text, int buttons, int defaultButton);

  // The object in use; never null.
  static CxfImportQuestions& current();
  // Replaces it (not owned); null restores the program's dialogs.
  static void setCurrent(CxfImportQuestions* questions);
};
