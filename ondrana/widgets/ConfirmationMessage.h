#pragma once
// A message box that offers not to be shown again. When the user ticks the
// check box and accepts (a button of the accept or yes role, or Escape on a
// box with one button), the value 1 is kept in the user's settings under the
// message's text; from then on exec answers 1 at once, without showing the
// box, in this run and in later ones.
//
// The box runs through one replaceable runner, so tests never block.

#include "widgets/OndranaDialog.h"

#include <QString>

#include <functional>

class QCheckBox;

class ConfirmationMessage : public OndranaDialog {
  Q_OBJECT
 public:
  // A standard icon and title; an empty check-box text hides the box, so
  // nothing is ever stored.
  ConfirmationMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                      const QString& checkBoxText, QMessageBox::StandardButtons buttons, QWidget* parent = nullptr);
  // The warning picture, the application's name and "Do not show again.".
  // text is also the key of the remembered answer.
  ConfirmationMessage(const QString& text, const QString& informative, QWidget* parent,
                      QMessageBox::StandardButtons buttons);

  // The remembered answer, or the clicked button's standard-button value (0
  // when the box is closed without one).
  int exec() override;
  bool willAsk() const { return rememberedAnswer() == -1; }
  // Whether a message with this text would still be shown.
  static bool willAsk(const QString& text);
  // -1 when none is remembered.
  int rememberedAnswer() const;
  void rememberAnswer(int answer);
  QCheckBox* dontAskCheckBox() const { return dontAsk_; }

  // Shows the box and gives the chosen standard button; an empty runner
  // restores the modal box.
  using Runner = std::function<int(ConfirmationMessage& box)>;
  static void setRunner(Runner runner);

  // Closes the notices that are up (a box with an OK button alone, such as
  // "Profile saved successfully."), over the main window or none: a
  // full-screen run about to show must not have one above it, where the
  // instrument reads.
  static void closeOpenNotices();

 public slots:
  // 0 rejects the box; any other result only stores the answer (when the
  // box is ticked and the clicked button does not reject) and leaves the
  // closing to the message box.
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void addCheckBox(const QString& text);

  QString key_;
  QCheckBox* dontAsk_ = nullptr;
};
