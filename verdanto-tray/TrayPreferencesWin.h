#pragma once
// The tray reminder's preferences window: remind or not, how often, and
// start at login. It reads the preferences file afresh when it opens; OK
// stores the three settings through the application object.

#include <QDialog>
#include <QColor>

class QFrame;
class kvCheckButton;
class kvLabel;
class kvPopupMenu;
class kvPushButton;

namespace tray {

// The filled background of the window.
class PreferencesBackground : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  QColor FillColor = QColor(255, 255, 255);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class PreferencesWin : public QDialog {
  Q_OBJECT
 public:
  explicit PreferencesWin(QWidget* parent = nullptr);

  PreferencesBackground* Rectangle1 = nullptr;
  kvLabel* S_RemindReProfile = nullptr;
  kvLabel* S_StartTray = nullptr;
  kvPopupMenu* weekSelector = nullptr;
  kvPushButton* okButton = nullptr;
  kvPushButton* cancelButton = nullptr;
  kvLabel* S_ProfileReminder = nullptr;
  kvLabel* S_Tray = nullptr;
  kvCheckButton* remindMe = nullptr;
  QFrame* Separator1 = nullptr;
  kvCheckButton* startTray = nullptr;
  QFrame* Separator2 = nullptr;

  void okButton_Action();
  void cancelButton_Action();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Event_Open();
  void Rectangle1_Open();
  void weekSelector_Open();
  void okButton_Initialization();
  void cancelButton_Initialization();
  bool S_RemindReProfile_MouseDown() { return true; }
  void S_RemindReProfile_MouseUp();
  bool S_StartTray_MouseDown() { return true; }
  void S_StartTray_MouseUp();
};

} // namespace tray
