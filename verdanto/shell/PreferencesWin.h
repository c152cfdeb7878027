#pragma once
// The window in which the user sets the tray reminder's preferences: start at
// login, remind to re-profile, and how often. It reads the tray reminder's
// own preference file "VerdantoTray" when it opens and leaves the program's
// preferences (Preferences::userPrefs) alone, so no key of the program can
// reach the tray reminder's file. It is built from the skinned controls, so
// it lives in a library of its own above them; the shell opens it through
// Hooks::showPreferences.

#include <QColor>
#include <QDialog>

#include <memory>

class PreferenceFile;
class QFrame;
class kvCheckButton;
class kvLabel;
class kvPopupMenu;
class kvPushButton;

// A filled rectangle with a border, drawn under the window's controls.
class FilledRectangle : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QColor FillColor = QColor(255, 255, 255);
  QColor BorderColor = QColor(0, 0, 0);
  int BorderWidth = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class PreferencesWin : public QDialog {
  Q_OBJECT
 public:
  explicit PreferencesWin(QWidget* parent = nullptr);
  ~PreferencesWin() override;

  // The menu item's action: brings an open window forward, or makes one,
  // shows it modally and closes it when OK or Cancel ends it.
  static void present();
  // Sets Hooks::showPreferences.
  static void registerWithShell();

  FilledRectangle* Rectangle1 = nullptr;
  kvLabel* S_RemindToProfile = nullptr;
  kvLabel* S_StartTrayOnStartup = nullptr;
  kvPopupMenu* PM_WeekSelector = nullptr;
  kvPushButton* B_OK = nullptr;
  kvPushButton* B_Cancel = nullptr;
  kvLabel* S_ProfileReminder = nullptr;
  kvLabel* S_Tray = nullptr;
  kvCheckButton* CB_RemindMe = nullptr;
  kvCheckButton* CB_StartTray = nullptr;
  QFrame* Separator1 = nullptr;
  QFrame* Separator2 = nullptr;

  void B_OK_Action();
  void B_Cancel_Action();
  // The tray reminder's file as read when the window opened.
  const PreferenceFile& trayPreferences() const { return *tray_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Event_Open();
  void Rectangle1_Open();
  void PM_WeekSelector_Open();
  void B_OK_Initialization();
  void B_Cancel_Initialization();
  bool S_RemindToProfile_MouseDown();
  void S_RemindToProfile_MouseUp();
  bool S_StartTrayOnStartup_MouseDown();
  void S_StartTrayOnStartup_MouseUp();

  std::unique_ptr<PreferenceFile> tray_;
};
