#pragma once
// The window in which the user sets the tray reminder's preferences: start at
// login, remind to re-profile, and how often. It works on the tray reminder's
// own preference file "VerdantoTray" and leaves the program's preferences
// (Preferences::userPrefs) alone, so no key of the program can reach the
// tray reminder's file.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

#include <memory>

class PreferenceFile;
class QFrame;
class QPushButton;

// A label that toggles its check box: the press is taken, the release acts
// wherever it happens.
class ToggleLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void MouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The interval pop-up: ListIndex is clamped to -1 (no row) .. the last row.
class WeekSelector : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void addRow(const QString& text) { addItem(text); }
  int ListIndex() const { return currentIndex(); }
  void setListIndex(qint64 index);
};

class PreferencesWin : public QDialog {
  Q_OBJECT
 public:
  PreferencesWin(QWidget* parent = nullptr);
  ~PreferencesWin() override;

  QFrame* Rectangle1 = nullptr;
  ToggleLabel* S_RemindToProfile = nullptr;
  ToggleLabel* S_StartTrayOnStartup = nullptr;
  WeekSelector* PM_WeekSelector = nullptr;
  QPushButton* B_OK = nullptr;
  QPushButton* B_Cancel = nullptr;
  QLabel* S_ProfileReminder = nullptr;
  QLabel* S_Tray = nullptr;
  QCheckBox* CB_RemindMe = nullptr;
  QCheckBox* CB_StartTray = nullptr;
  QFrame* Separator1 = nullptr;
  QFrame* Separator2 = nullptr;

  void B_OK_Action();
  void B_Cancel_Action();
  // The tray reminder's file as read when the window opened.
  PreferenceFile& trayPreferences() { return *tray_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Event_Open();
  void Rectangle1_Open();
  void PM_WeekSelector_Open();
  void B_OK_Initialization();
  void B_Cancel_Initialization();

  std::unique_ptr<PreferenceFile> tray_;
};
