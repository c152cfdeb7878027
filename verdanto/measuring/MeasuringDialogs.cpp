/*
 * Holds the replaceable questions of the measuring step as global function objects and fills them
 * with the desktop's dialogs. Callers go through these variables, so an assignment to one changes
 * the answer for every later call. restoreDefaults() assigns them all, once during static
 * initialization and again whenever it is called.
 */
#include "MeasuringDialogs.h"

#include "Localize.h"
#include "Utilities.h"
#include "wLoadWithExistingDataWarning.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace MeasuringDialogs {

std::function<bool(const QString&)> confirm;
std::function<bool()> loadWarning;
std::function<QString(const FileRequest&)> openFile;
std::function<QString(const FileRequest&)> saveFile;
std::function<UnkeptAnswer(const QString&, bool)> askAboutUnkept;
std::function<bool()> shiftHeld;
std::function<Utilities::CxF3ImportDialogs&()> readerDialogs;

namespace {

struct Defaults {
  Defaults() { restoreDefaults(); }
};
// Must stay below the function objects: within one source file globals are constructed in order of
// definition, so here they already exist when restoreDefaults() assigns to them.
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
    // Cancelling gives an empty string, which the caller has to check before using the path.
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
  askAboutUnkept = [](const QString& chart, bool canSave) {
    // Without an owner widget the box is centred on the window it is opened
    // from once its size and frame are known, as the program's other boxes.
    QMessageBox box;
    box.setWindowTitle(QString());
    box.setIcon(QMessageBox::Warning);
    box.setText(QStringLiteral("The measurements of \"%1\" are kept in no file: they are lost when you leave them.")
                    .arg(chart));
    box.setInformativeText(canSave ? QStringLiteral("Save them first, leave them, or stay with them?")
                                   : QStringLiteral("Leave them, or stay with them?"));
    // Null when saving is not offered, so the default button and the answer below both test it
    // first.
    QPushButton* save = canSave ? box.addButton(Localize::klSave() + QStringLiteral("..."), QMessageBox::AcceptRole)
                                : nullptr;
    QPushButton* leave = box.addButton(QStringLiteral("Leave"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    box.setDefaultButton(save ? save : stay);
    // Escape counts as Stay, so dismissing the box never drops measurements.
    box.setEscapeButton(stay);
    box.exec();
    if (save && box.clickedButton() == save)
      return UnkeptAnswer::Save;
    // Anything but a click on Leave ends as Stay.
    return box.clickedButton() == leave ? UnkeptAnswer::Leave : UnkeptAnswer::Stay;
  };
  // Asks the window system for the keys down now, not those of the last event Qt handled.
  shiftHeld = [] { return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); };
  readerDialogs = []() -> Utilities::CxF3ImportDialogs& {
    // Built at the first call and shared by later ones, so the returned reference stays valid.
    static Utilities::CxF3QtDialogs dialogs;
    return dialogs;
  };
}

} // namespace MeasuringDialogs
