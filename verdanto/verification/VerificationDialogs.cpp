/*
 * Puts the export's questions on screen, with a save dialog and a message box that each live for
 * one call.
 */
#include "VerificationDialogs.h"

#include "Localize.h"
#include "Utilities.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// Cancel and an empty selection both come back as an empty string, on which the export stops
// before it writes.
QString VerificationQtDialogs::chooseSaveFile(const SaveRequest& request) {
  QFileDialog dialog(nullptr, request.title, request.folder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setLabelText(QFileDialog::FileName, request.prompt);
  dialog.selectFile(QDir(request.folder).filePath(request.suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

bool VerificationQtDialogs::confirmReplace(const QString& file) {
  // The question shows the bare file name, so "/jobs/run1.csv" is asked about as "run1.csv".
  const QString message =
      Localize::lookup(QStringLiteral("VerificationPrinter.klReplaceFile"),
                       QStringLiteral("\"%1\" already exists. Do you want to replace it?"))
          .arg(QFileInfo(file).fileName());
  return Utilities::Confirm(message, nullptr);
}

void VerificationQtDialogs::showMessage(const QString& message) {
  QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok);
  box.exec();
}
