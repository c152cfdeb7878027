#pragma once
// Whether the tray program starts at system start-up: one check box, read
// from the settings when the dialog is shown, stored only on OK.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;

class AppPreferencesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AppPreferencesDialog(QWidget* parent);

  static constexpr const char* kLaunchTrayAtStartupKey = "LaunchTrayAtStartup";

  QCheckBox* launchTrayAtStartupCheckBox() const { return checkBox_; }
  QDialogButtonBox* buttonBox() const { return buttonBox_; }

 public slots:
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* checkBox_;
  QDialogButtonBox* buttonBox_;
};
