/*
 * Asks a question unless an answer to it is already stored. exec looks in the settings first, then
 * runs either the replaceable runner or the modal message box. An accepted box reaches done with
 * 1, and done decides from the check box and the clicked button whether that value is stored. The
 * message text is the key, so two messages with the same text share one answer.
 */
#include "widgets/ConfirmationMessage.h"

#include "settings/HiddenMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QSettings>

namespace {

ConfirmationMessage::Runner& confirmationRunner() {
  // One runner shared by all boxes, created at first use; setRunner assigns through the returned
  // reference.
  static ConfirmationMessage::Runner runner;
  return runner;
}

int storedAnswer(const QString& key) {
  bool ok = false;
  const int answer = HiddenMessages::openStore().value(key, -1).toInt(&ok);
  // A stored value that does not convert to an integer counts as no answer, just like a missing
  // key.
  return ok ? answer : -1;
}

} // namespace

ConfirmationMessage::ConfirmationMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                                         const QString& checkBoxText, QMessageBox::StandardButtons buttons,
                                         QWidget* parent)
    : OndranaDialog(icon, title, text, parent, buttons, QString(), QString(), Qt::Drawer), key_(text) {
  addCheckBox(checkBoxText);
}

ConfirmationMessage::ConfirmationMessage(const QString& text, const QString& informative, QWidget* parent,
                                         QMessageBox::StandardButtons buttons)
    : OndranaDialog(text, informative, parent, buttons, QString(), Qt::Drawer), key_(text) {
  addCheckBox(tr("Do not show again."));
}

void ConfirmationMessage::addCheckBox(const QString& text) {
  // The box's own text colour: the program's message boxes are light, and
  // white text on them could hardly be read.
  dontAsk_ = new QCheckBox(text, this);
  setCheckBox(dontAsk_);
  if (text.isEmpty())
    dontAsk_->hide();
  // The message box finishes an accepting click itself; this hook is where
  // the answer is kept.
  connect(this, &QDialog::accepted, this, [this] { done(1); });
}

bool ConfirmationMessage::willAsk(const QString& text) { return storedAnswer(text) == -1; }

int ConfirmationMessage::rememberedAnswer() const { return storedAnswer(key_); }

void ConfirmationMessage::rememberAnswer(int answer) {
  QSettings store = HiddenMessages::openStore();
  store.setValue(key_, answer);
  store.sync();
}

int ConfirmationMessage::exec() {
  const int remembered = rememberedAnswer();
  if (remembered != -1)
    return remembered;
  const Runner& runner = confirmationRunner();
  if (!runner)
    return QMessageBox::exec();
  // A scripted answer ends the way a click on that button would.
  const int answer = runner(*this);
  // button() gives null when the box has no such button; then nothing is stored and the answer is
  // still returned. An answer of No is returned as well, but its role never leads to done(1).
  QAbstractButton* chosen = button(QMessageBox::StandardButton(answer));
  if (chosen) {
    const QMessageBox::ButtonRole role = buttonRole(chosen);
    if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
      done(1);
  }
  return answer;
}

void ConfirmationMessage::done(int result) {
  if (result == 0) {
    QDialog::done(0);
    return;
  }
  auto* buttonBox = findChild<QDialogButtonBox*>();
  // Null when no button was clicked, as with a scripted answer; rejecting is then false and the
  // check box alone decides.
  QAbstractButton* clicked = clickedButton();
  const bool rejecting = buttonBox && clicked && buttonBox->buttonRole(clicked) == QDialogButtonBox::RejectRole;
  // isHidden() reflects the explicit hide() in addCheckBox. isVisible() would also be false while
  // the dialog itself is not on screen, and a scripted answer would never be stored.
  if (!rejecting && dontAsk_ && dontAsk_->isChecked() && !dontAsk_->isHidden())
    rememberAnswer(result);
}

void ConfirmationMessage::resizeEvent(QResizeEvent*) {}

void ConfirmationMessage::setRunner(Runner runner) { confirmationRunner() = std::move(runner); }

void ConfirmationMessage::closeOpenNotices() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Other windows give null here and are passed over.
    auto* box = qobject_cast<ConfirmationMessage*>(window);
    // A question is left for the user to answer.
    if (box && box->isVisible() && box->standardButtons() == QMessageBox::Ok)
      box->reject();
  }
}
