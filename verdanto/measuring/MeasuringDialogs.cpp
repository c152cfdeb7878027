#include "MeasuringDialogs.h"

#include "Utilities.h"
#include "wLoadWithExistingDataWarning.h"

#include <QApplication>
#include <QFileDialog>

namespace MeasuringDialogs {

std::function<bool(const QString&)> confirm;
std::function<bool()> loadWarning;
std::function<QString(const FileRequest&)> openFile;
std::function<QString(const FileRequest&)> saveFile;
std::function<bool()> shiftHeld;
std::function<Utilities::CxF3ImportDialogs&()> readerDialogs;

namespace {

struct Defaults {
  Defaults() { restoreDefaults(); }
};
const Defaults installed;

} // namespace

void restoreDefaults() {
  confirm = [](const QString& message) { return Utilities::Confirm(message, nullptr); };
  loadWarning = [] { return wLoadWithExistingDataWarning::shared().ShowAlert(); };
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
