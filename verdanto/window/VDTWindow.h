#pragma once
// The main window: logo and navigation bar along the top, below them the
// framed workspace with the current workflow's steps, the workflow panel and
// the help, Back, Home and Next buttons. One per run. It builds every workflow
// of its navigation bar itself, so its library lies above the workflows'.

#include "Extensions.h"
#include "NavigationBar.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class AppLogo;
class homebutton;
class InfoButton;
class LeftRightButton;
class NavigationNotifier;
class QMenuBar;
class QTimer;
class TopControlGroup;
class WizardStep;
class WizardTracker;
class WorkFlowTracker;

class VDTWindow : public QMainWindow {
  Q_OBJECT
 public:
  VDTWindow();
  ~VDTWindow() override;

  // The one main window, created (and shown) on the first request.
  static VDTWindow* instance();
  // Lets the shell's start-up reach the main window and the About box, and
  // the instrument bindings refresh the instrument buttons' pictures.
  static void registerServices();

  // App.updateURL: the update feed of the build ("updateurlmac" of the version file).
  static QString updateURL;
  static bool InternalBuild;
  // The keys held now; tests answer for the keyboard.
  static std::function<Qt::KeyboardModifiers()> keyboardModifiers;

  // Default size and limits of the client area (the menu bar lies above it).
  static constexpr int kWidth = 725, kHeight = 780, kMinHeight = 600, kMaxHeight = 1200;

  // Controls and members.
  AppLogo* logo() const { return logo_; }
  TopControlGroup* Workspace() const { return workspace_; }
  homebutton* GoHome() const { return goHome_; }
  LeftRightButton* Previousbutton() const { return previous_; }
  LeftRightButton* NextButton() const { return next_; }
  WizardTracker* WizardStep() const { return wizardStep_; }
  InfoButton* showHelp() const { return showHelp_; }
  NavigationBar* NavPanels() const { return navPanels_; }
  NavigationNotifier* NavNotification() const { return navNotification_; }
  QTimer* UpdateChecker() const { return updateChecker_; }
  QTimer* Timer1() const { return timer1_; }
  QTimer* Timer2() const { return timer2_; }
  // An item of the window's menu bar by its name; none when the bar lacks it.
  QAction* menuItem(const QString& name) const;
  QWidget* clientArea() const { return client_; }

  // The client height within the limits; the controls follow their anchors.
  void setClientHeight(int height);

  // Handlers.
  bool logo_MouseDown(int x, int y);
  void Workspace_Drew();
  void GoHome_Action();
  void Previousbutton_Action();
  void NextButton_Action();
  void WizardStep_WorkflowChanged(const std::shared_ptr<WorkFlowTracker>& workflow);
  void showHelp_Action();
  void NavPanels_Setup(NavigationBar* bar, NavigationBar::WorkflowList& workflows);
  void NavPanels_Action(NavigationBar* bar, qint64 index);
  void NavNotification_WorkflowOptionsUpdated(::WizardStep* step);
  void UpdateChecker_Action();
  void Timer1_Action();
  void Timer2_Action();
  bool CancelClose(bool appQuitting);
  // Whether the program may quit or the window close: every workflow's
  // measuring steps ask about measurements no file keeps.
  bool mayQuit(bool mayAsk);
  void Restore();
  void UpdateTitle();

  // Opens the controls in creation order, then runs the window's Open; once.
  void Event_Open();
  const QImage& backdrop() const { return backdrop_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Layout();
  void CreateControls();
  void Open();
  void placeControls();
  // App.CheckForUpdates; without an application object the window hands
  // updateURL to the update framework itself.
  static void checkForUpdates(bool interactive);
  // The application object's version, else the one Qt was given.
  static Extensions::VersionInfo programVersion();

  QWidget* client_ = nullptr;
  AppLogo* logo_ = nullptr;
  TopControlGroup* workspace_ = nullptr;
  homebutton* goHome_ = nullptr;
  LeftRightButton* previous_ = nullptr;
  LeftRightButton* next_ = nullptr;
  WizardTracker* wizardStep_ = nullptr;
  InfoButton* showHelp_ = nullptr;
  NavigationBar* navPanels_ = nullptr;
  NavigationNotifier* navNotification_ = nullptr;
  QTimer* updateChecker_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QPointer<QMenuBar> sharedMenuBar_;
  QImage backdrop_;
  bool opened_ = false;
  int clientHeight_ = kHeight;
};
