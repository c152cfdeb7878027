#pragma once
// A message box that offers not to be shown again. The answer given with
// "Do not show again." ticked (by a button that does not reject) is kept in
// the user's settings under the message's text; from then on exec answers
// with it at once, without showing the box.
//
// The box runs through one replaceable runner, so tests never block.

#include <QMessageBox>
#include <QString>

#include <functional>

class QCheckBox;

class ConfirmationMessage : public QMessageBox {
  Q_OBJECT
 public:
  // text is also the key of the remembered answer.
  ConfirmationMessage(const QString& text, const QString& informative, QWidget* parent,
                      QMessageBox::StandardButtons buttons);

  // The remembered answer, or the clicked button's standard-button value (0
  // when the box is closed without one).
  int exec() override;
  bool willAsk() const { return rememberedAnswer() == -1; }
  // -1 when none is remembered.
  int rememberedAnswer() const;
  void rememberAnswer(int answer);
  QCheckBox* dontAskCheckBox() const { return dontAsk_; }

  // Shows the box and gives the chosen standard button; an empty runner
  // restores the modal box.
  using Runner = std::function<int(ConfirmationMessage& box)>;
  static void setRunner(Runner runner);

 private:
  QString key_;
  QCheckBox* dontAsk_;
};
