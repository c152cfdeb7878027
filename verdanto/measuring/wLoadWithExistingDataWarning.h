#pragma once
// The warning before measurements are loaded from a file into a chart page
// that already holds readings: OK goes on, Cancel gives the load up, and
// "Don't Remind Me" turns the warning off through the user preference
// "DontShowImportOverwriteWarning", written at every change of the box.
// One window serves the whole run: an answer hides it, and its box and last
// answer stay for the next showing. The caller decides whether to ask.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class wLoadWithExistingDataWarning : public QDialog {
  Q_OBJECT
 public:
  // The one window of the run, made on first use.
  static wLoadWithExistingDataWarning& shared();
  // Runs the window modally until an answer hides it; tests answer it
  // instead.
  static std::function<void(wLoadWithExistingDataWarning& window)> runModal;

  // Shows the window modally and returns the answer: true for OK.
  bool ShowAlert();

  bool okPressed = false;

  QLabel* stMessage = nullptr;
  QWidget* cautionIcon = nullptr;
  QPushButton* pbOk = nullptr;
  QPushButton* pbCancel = nullptr;
  QCheckBox* cbDontRemindMe = nullptr;

  void pbOk_Action();
  void pbCancel_Action();
  void cbDontRemindMe_Action();
  // Escape answers as Cancel does.
  void reject() override { pbCancel_Action(); }

 private:
  wLoadWithExistingDataWarning();
  ~wLoadWithExistingDataWarning() override;
};
