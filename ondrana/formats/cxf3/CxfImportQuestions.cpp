#include "formats/cxf3/CxfImportQuestions.h"

#include "widgets/ComboPickerDialog.h"
#include "core/Product.h"
#include "widgets/ImportDeclareAndConvertDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace {

CxfImportQuestions* replacement = nullptr;

}  // namespace

int CxfImportQuestions::runDeclareAndConvert(ImportDeclareAndConvertDialog& dialog) { return dialog.exec(); }

int CxfImportQuestions::runComboPicker(ComboPickerDialog& dialog) { return dialog.exec(); }

int CxfImportQuestions::ask(const QString& text, int buttons, int defaultButton) {
  return QMessageBox::question(QApplication::activeWindow(), Product::applicationName(), text,
                               QMessageBox::StandardButtons(buttons), QMessageBox::StandardButton(defaultButton));
}

CxfImportQuestions& CxfImportQuestions::current() {
  static CxfImportQuestions programDialogs;
  return replacement ? *replacement : programDialogs;
}

void CxfImportQuestions::setCurrent(CxfImportQuestions* questions) { replacement = questions; }
