#include "settings/Utilities.h"

#include "settings/MessagePresenter.h"
#include "widgets/ConfirmationMessage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPixmap>

// The don't-ask messages of the utilities show a confirmation box, so they
// live with it in the widgets library rather than in the settings below it.

namespace {

// A confirmation box with the information icon, the application's name as
// title and the given check-box text; an empty text shows no check box.
void prepareDontAskBox(ConfirmationMessage& box, QMessageBox::Icon icon, const QString& iconPath,
                       const QString& checkBoxText) {
  box.setIcon(icon);
  box.setWindowTitle(QCoreApplication::applicationName());
  box.dontAskCheckBox()->setText(checkBoxText);
  box.dontAskCheckBox()->setVisible(!checkBoxText.isEmpty());
  const QPixmap picture(iconPath);
  if (!picture.isNull())
    box.setIconPixmap(picture);
}

} // namespace

void Utilities::showMeasurementCompletedMessage(QWidget* parent, bool success, bool nextOnly,
                                                const QString& checkBoxText) {
  QString text;
  QString iconPath;
  measurementCompletedText(success, nextOnly, text, iconPath);
  // The box stays a child of the parent, which frees it; without one, of
  // the program's window it stands over.
  auto* box = new ConfirmationMessage(text, QString(), parent ? parent : MessagePresenter::ownerWindow(),
                                      QMessageBox::Ok);
  prepareDontAskBox(*box, QMessageBox::Information, iconPath, checkBoxText);
  box->exec();
}

void Utilities::showMessageWithDontAsk(const QString& text, const QString& iconPath, const QString& checkBoxText) {
  ConfirmationMessage box(text, QString(), MessagePresenter::ownerWindow(), QMessageBox::Ok);
  prepareDontAskBox(box, QMessageBox::Information, iconPath, checkBoxText);
  box.exec();
}

void Utilities::showMeasurementCompletedWithDontAsk(bool success, bool nextOnly) {
  QString text;
  QString iconPath;
  measurementCompletedText(success, nextOnly, text, iconPath);
  showMessageWithDontAsk(text, iconPath, tr("Don't show me this message again."));
}

int Utilities::askYesNoWithDontAsk(const QString& text, const QString& iconPath, const QString& checkBoxText) {
  ConfirmationMessage box(text, QString(), MessagePresenter::ownerWindow(),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Help);
  prepareDontAskBox(box, QMessageBox::Information, iconPath, checkBoxText);
  box.setTextFormat(Qt::RichText);
  return box.exec();
}

void Utilities::showCriticalMessage(const QString& text) {
  ConfirmationMessage box(QObject::tr("%1\n").arg(text), QString(), MessagePresenter::ownerWindow(), QMessageBox::Ok);
  prepareDontAskBox(box, QMessageBox::Critical, QString(), QString());
  box.exec();
}
