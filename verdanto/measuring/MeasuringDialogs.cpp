#include "MeasuringDialogs.h"

#include "Localize.h"
#include "Utilities.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace MeasuringDialogs {

std::function<bool(const QString&)> confirm;
std::function<bool()> loadWarning;
std::function<QString(const FileRequest&)> openFile;
std::function<QString(const FileRequest&)> saveFile;
std::function<bool()> shiftHeld;
std::function<Utilities::CxF3ImportDialogs&()> readerDialogs;

namespace {

// The warning dialog comes with the step's set-up wizard pages; until they
// are linked the plain question stands in, with the same text and answer.
bool plainLoadWarning() {
  QMessageBox box(QMessageBox::Warning, QString(), Localize::klLoadingWillReplaceData(),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

struct Defaults {
  Defaults() { restoreDefaults(); }
};
const Defaults installed;

} // namespace

void restoreDefaults() {
  confirm = [](const QString& message) { return Utilities::Confirm(message, nullptr); };
  loadWarning = [] { return plainLoadWarning(); };
  openFile = [](const FileRequest& r) {
    QFileDialog dialog(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dialog.setLabelText(QFileDialog::LookIn, r.prompt);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return dialog.selectedFiles().constFirst();
  };
  saveFile = [](const FileRequest& r) {
    QFileDialog dialog(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dialog.setLabelText(QFileDialog::LookIn, r.prompt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(r.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return QString();
    return dialog.selectedFiles().constFirst();
  };
  shiftHeld = [] { return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
  readerDialogs = []() -> Utilities::CxF3ImportDialogs& {
    static Utilities::CxF3QtDialogs dialogs;
    return dialogs;
  };
}

} // namespace MeasuringDialogs
