#pragma once
// The notice after a custom print standard is saved: it confirms the save,
// says what custom standards are for and warns about tolerances set too
// tight. OK is its only way out (no close button; Return and Escape do
// nothing). "Don't Remind Me" writes "DontShowCustomValidationWarning" into
// the in-memory user preferences at every toggle; while that is set the save
// shows a plain message instead (announceSaved).

#include <QDialog>

#include <functional>

class QLabel;
class kvCheckButton;
class kvPushButton;

class customStandardNotice : public QDialog {
  Q_OBJECT
 public:
  // The open notice, or a new one (box unticked) when none is open.
  static customStandardNotice& instance();
  // Whether a notice exists now (tests).
  static bool isOpen();

  // Shows the notice modally; returns once OK has closed (and destroyed) it.
  void ShowModal();
  // How ShowModal runs the window; tests answer it instead.
  static std::function<void(customStandardNotice& notice)> runModal;

  // What a save shows once its files are written: the plain message while
  // the user turned the notice off, else the notice. Returns after either
  // has closed, so the caller raises its event afterwards.
  static void announceSaved(QWidget* parent = nullptr);
  // The plain message box; tests replace it.
  static std::function<void(const QString& message, QWidget* parent)> plainMessage;

  QLabel* StaticText3 = nullptr;
  QLabel* StaticText5 = nullptr;
  QWidget* Canvas1 = nullptr;
  QLabel* StaticText4 = nullptr;
  QLabel* StaticText1 = nullptr;
  kvPushButton* kvPushButton1 = nullptr;
  kvCheckButton* kvCheckButton1 = nullptr;
  QLabel* StaticText2 = nullptr;

  void kvCheckButton1_Action();
  void kvPushButton1_Initialization();
  void kvPushButton1_Action();

  // Escape and the window manager's close request end nothing.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  customStandardNotice();
  ~customStandardNotice() override;
  void Open();

  bool opened_ = false;
  bool closedByOk_ = false;
  bool boxStarted_ = false;
};
