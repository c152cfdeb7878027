#pragma once
// The program's dialogs for what a file import asks its user: the
// declare-and-convert dialog, the one-choice picker, a question box titled
// with the product name, the measurement-condition dialog and a critical
// message box, each over the application's active window.

#include "formats/cxf3/CxfImportQuestions.h"

class ComboPickerDialog;
class ImportDeclareAndConvertDialog;
class QDialog;

class WidgetImportQuestions : public CxfImportQuestions {
 public:
  // The one the program installs at start.
  static WidgetImportQuestions& instance();

  std::optional<Declared> declareAndConvert(const DeclareAndConvert& question) override;
  std::optional<int> pickOne(const PickOne& question) override;
  Button ask(const YesNo& question) override;
  int measurementCondition() override;
  void critical(const QString& title, const QString& text) override;

  // The dialogs set up as the import shows them.
  static void prepare(ImportDeclareAndConvertDialog& dialog, const DeclareAndConvert& question);
  static void prepare(ComboPickerDialog& dialog, const PickOne& question);

 protected:
  // Shows a prepared declare-and-convert or picker dialog modally through
  // the program's dialog runner (MessagePresenter::runDialog); its exec
  // result (1 accepted). Tests answer there or here instead.
  virtual int run(QDialog& dialog);
};
