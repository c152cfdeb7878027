#include "ConfirmationMessage.h"

#include "Customization.h"

#include <QCheckBox>
#include <QSettings>

namespace {

ConfirmationMessage::Runner& confirmationRunner() {
  static ConfirmationMessage::Runner runner;
  return runner;
}

// The user's settings store of the program, as the other remembered
// answers and hints use it.
QSettings confirmationStore() {
  const Customization* c = Customization::instance();
  return QSettings(c->organizationName(), c->applicationName());
}

} // namespace

ConfirmationMessage::ConfirmationMessage(const QString& text, const QString& informative, QWidget* parent,
                                         QMessageBox::StandardButtons buttons)
    : QMessageBox(QMessageBox::NoIcon, Customization::instance()->applicationName(), text, buttons, parent),
      key_(text),
      dontAsk_(new QCheckBox(tr("Do not show again."))) {
  setInformativeText(informative);
  setCheckBox(dontAsk_);
}

int ConfirmationMessage::rememberedAnswer() const {
  bool ok = false;
  const int answer = confirmationStore().value(key_, -1).toInt(&ok);
  return ok ? answer : -1;
}

void ConfirmationMessage::rememberAnswer(int answer) {
  QSettings store = confirmationStore();
  store.setValue(key_, answer);
  store.sync();
}

int ConfirmationMessage::exec() {
  const int remembered = rememberedAnswer();
  if (remembered != -1)
    return remembered;
  const Runner& runner = confirmationRunner();
  const int answer = runner ? runner(*this) : QMessageBox::exec();
  QAbstractButton* chosen = button(QMessageBox::StandardButton(answer));
  if (dontAsk_->isChecked() && chosen && buttonRole(chosen) != QMessageBox::RejectRole)
    rememberAnswer(answer);
  return answer;
}

void ConfirmationMessage::setRunner(Runner runner) { confirmationRunner() = std::move(runner); }
