/*
 * Builds the main window and connects navigation, workflows and closing. The constructor creates
 * and places the controls, and the first show opens them. While opening, the navigation bar asks
 * for the workflows, which become pages of the wizard panel. A chosen button changes the page, the
 * panel announces its workflow to the strip, and pages report their step through the notifier,
 * which sets the strip's highlight and the Back, Next and Home buttons. Closing first asks the
 * measuring steps, then stores the window's place and closes the bar.
 */
#include "VDTWindow.h"

#include "AboutWin.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "App.h"
#include "Documentation.h"
#include "LoadingConfiguration.h"
#include "MeasurementWidget.h"
#include "MenuBar1.h"
#include "AppLogo.h"
#include "AverageWorkflow.h"
#include "CompareWorkflow.h"
#include "FileActions.h"
#include "GlobalAccess.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "InfoButton.h"
#include "LibraryWorkflow.h"
#include "Localize.h"
#include "Nocto.h"
#include "LeftRightButton.h"
#include "homebutton.h"
#include "NavigationNotifier.h"
#include "OptimizeWorkflow.h"
#include "Preferences.h"
#include "ProfileWorkflow.h"
#include "SimulateWorkflow.h"
#include "TopControlGroup.h"
#include "VerificationBuilder.h"
#include "VerifyWorkflow.h"
#include "WizardStep.h"
#include "WizardTracker.h"
#include "WorkFlowTracker.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

QString VDTWindow::updateURL;
bool VDTWindow::InternalBuild = false;
// When empty, logo_MouseDown asks Qt for the keys instead.
std::function<Qt::KeyboardModifiers()> VDTWindow::keyboardModifiers;

namespace {
// The QPointer turns null by itself when the window is destroyed, so instance() can then build a
// new one and confirmQuit sees that there is none.
QPointer<VDTWindow>& theWindow() {
  static QPointer<VDTWindow> window;
  return window;
}

// The program's version from the application object ("major.minor.revision").
Extensions::VersionInfo versionFromApplication() {
  // Parts that are absent keep the defaults of VersionInfo, and a part that is no number becomes
  // 0. "3.2" sets major 3 and minor 2 and leaves the revision alone; the build is not set here at
  // all.
  Extensions::VersionInfo v;
  const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
  if (parts.size() > 0)
    v.major = parts[0].toInt();
  if (parts.size() > 1)
    v.minor = parts[1].toInt();
  if (parts.size() > 2)
    v.revision = parts[2].toInt();
  return v;
}

// Window coordinates of the controls at the default height; the Workspace's
// children are placed relative to it (less 20 across and 42 down).
constexpr QRect kLogo(20, 0, 119, 38), kWorkspace(20, 42, 685, 718), kGoHome(599, 716, 48, 31),
    kPrevious(553, 716, 46, 31), kNext(647, 716, 45, 31), kWizardStep(30, 117, 665, 597), kShowHelp(38, 716, 32, 32),
    kNavPanels(145, 0, 560, 38);
const QPoint kInWorkspace(20, 42);
}  // namespace

// The order matters: Layout makes client_, which CreateControls uses as parent for the logo, the
// workspace and the navigation bar.
VDTWindow::VDTWindow() : QMainWindow(nullptr) {
  Layout();
  CreateControls();
}

// Covers a window destroyed without passing through closeEvent, which closes the bar itself. The
// child widgets are deleted later, by the base class, so navPanels_ is still valid here.
VDTWindow::~VDTWindow() {
  // The bar goes with the window; the menus in it are the shell's and stay.
  if (navPanels_ && !navPanels_->isClosed() && navPanels_->isOpened() && Preferences::userPrefs)
    navPanels_->Event_Close();
}

VDTWindow* VDTWindow::instance() {
  if (!theWindow()) {
    auto* window = new VDTWindow;
    // Closing deletes the window, so callers should fetch it through instance() again rather than
    // keep the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Stored before show(), which runs Event_Open straight away: a call to instance() from inside
    // the opening must find this window and not build a second one.
    theWindow() = window;
    window->show();
  }
  return theWindow();
}

void VDTWindow::registerServices() {
  Hooks::mainWindow = [] {
    // The start-up opens the preferences first; a window asked for earlier
    // opens them itself, since every control reads the skin defaults.
    if (!Preferences::GUI)
      Preferences::Initialize(QStringLiteral("VIZi3"));
    // The version file has been read by now.
    if (App* app = App::instance())
      updateURL = app->updateURL;
    return static_cast<QWidget*>(VDTWindow::instance());
  };
  Hooks::showAbout = [] { AboutWin::present(); };
  Hooks::confirmQuit = [](bool mayAsk) {
    // Reads theWindow() and not instance(), so that asking whether the program may quit never
    // creates a window. Without a window nothing stands in the way.
    VDTWindow* window = theWindow();
    return !window || window->mayQuit(mayAsk);
  };
  KvDeviceHelper::updateDeviceButtonImages = [] { DeviceButton::updateImages(); };
}

void VDTWindow::Layout() {
  // The shell's one menu bar goes into the window's own bar.
  auto* bar = new QMenuBar();
  MenuBar1::instance().attach(bar);
  // setMenuBar hands the bar to the window; this guarded pointer only observes it, and menuItem
  // finds null once the bar is gone.
  sharedMenuBar_ = bar;
  setMenuBar(bar);
  setWindowTitle(QStringLiteral("Verdanto"));
  // With CustomizeWindowHint only the listed decorations are asked for, and a maximize button is
  // not among them: the client area has a fixed size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("VDTWindowClient"));
  setCentralWidget(client_);
  client_->setFixedSize(kWidth, kHeight);
}

// Controls below the top row are children of workspace_, so their geometry is relative to it.
// Nothing is opened here; handlers and callbacks are set first, since opening may already call
// them.
void VDTWindow::CreateControls() {
  logo_ = new AppLogo(client_);
  logo_->setObjectName(QStringLiteral("logo"));
  logo_->setTransparent(true);
  logo_->MouseDownHandler = [this](int x, int y) { return logo_MouseDown(x, y); };

  workspace_ = new TopControlGroup(client_);
  workspace_->setObjectName(QStringLiteral("Workspace"));
  workspace_->setTransparent(false);
  connect(workspace_, &TopControlGroup::Drew, this, &VDTWindow::Workspace_Drew);

  goHome_ = new homebutton(workspace_);
  goHome_->setObjectName(QStringLiteral("GoHome"));
  goHome_->getBackgrounColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  connect(goHome_, &homebutton::Action, this, &VDTWindow::GoHome_Action);

  previous_ = new LeftRightButton(workspace_);
  previous_->setObjectName(QStringLiteral("Previousbutton"));
  previous_->getBackgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  // The two arrow buttons share one class, and this answer tells them apart: 0 for Back, 1 for
  // Next.
  previous_->getDirection = [] { return 0; };
  connect(previous_, &LeftRightButton::Action, this, &VDTWindow::Previousbutton_Action);

  next_ = new LeftRightButton(workspace_);
  next_->setObjectName(QStringLiteral("NextButton"));
  next_->getDirection = [] { return 1; };
  next_->getBackgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  connect(next_, &LeftRightButton::Action, this, &VDTWindow::NextButton_Action);

  wizardStep_ = new WizardTracker(workspace_);
  wizardStep_->setObjectName(QStringLiteral("WizardStep"));
  connect(wizardStep_, &WizardTracker::WorkflowChanged, this, &VDTWindow::WizardStep_WorkflowChanged);

  showHelp_ = new InfoButton(workspace_);
  showHelp_->setObjectName(QStringLiteral("showHelp"));
  showHelp_->setTransparent(true);
  showHelp_->GetBackgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  connect(showHelp_, &InfoButton::Action, this, &VDTWindow::showHelp_Action);

  navPanels_ = new NavigationBar(client_);
  navPanels_->setObjectName(QStringLiteral("NavPanels"));
  // A window opened from this one (the gamut viewer) leaves the navigation
  // reachable.
  for (QWidget* navigation : std::initializer_list<QWidget*>{goHome_, previous_, next_, navPanels_})
    navigation->setProperty(Extensions::kKeepClearProperty, true);
  navPanels_->setTransparent(true);
  // Has to be assigned before Event_Open, because the bar asks for its workflows while it opens.
  navPanels_->Setup = [this](NavigationBar* bar, NavigationBar::WorkflowList& list) { NavPanels_Setup(bar, list); };
  connect(navPanels_, &NavigationBar::Action, this, &VDTWindow::NavPanels_Action);

  navNotification_ = new NavigationNotifier(this);
  navNotification_->setObjectName(QStringLiteral("NavNotification"));
  connect(navNotification_, &NavigationNotifier::WorkflowOptionsUpdated, this,
          &VDTWindow::NavNotification_WorkflowOptionsUpdated);

  updateChecker_ = new QTimer(this);
  updateChecker_->setObjectName(QStringLiteral("UpdateChecker"));
  updateChecker_->setInterval(4000);
  // Left stopped here; Open and Timer1_Action start it if the menu item for the launch check is
  // ticked.
  updateChecker_->setSingleShot(true);
  connect(updateChecker_, &QTimer::timeout, this, &VDTWindow::UpdateChecker_Action);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(4000);
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, &VDTWindow::Timer1_Action);
  timer1_->start();

  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(100);
  timer2_->setSingleShot(true);
  connect(timer2_, &QTimer::timeout, this, &VDTWindow::Timer2_Action);
  timer2_->start();

  // Needs every control to exist, as placeControls uses the pointers without testing them.
  placeControls();
  // The step row lies over the strip's frame and must show above it.
  goHome_->raise();
  previous_->raise();
  next_->raise();
  showHelp_->raise();
}

// Only dh depends on the height: the workspace and the wizard panel grow by it, the bottom row
// moves by it, and the logo and the bar stay put. At a height of 900, dh is 120, so Home goes from
// y 716 - 42 = 674 to 794 within the workspace. The panel ends two pixels above that row, at 117 +
// 597 = 714, and keeps this gap at any height.
void VDTWindow::placeControls() {
  const int dh = clientHeight_ - kHeight;
  const auto inWorkspace = [](QRect r) { return r.translated(-kInWorkspace); };
  logo_->setGeometry(kLogo);
  navPanels_->setGeometry(kNavPanels);
  workspace_->setGeometry(kWorkspace.adjusted(0, 0, 0, dh));
  wizardStep_->setGeometry(inWorkspace(kWizardStep).adjusted(0, 0, 0, dh));
  goHome_->setGeometry(inWorkspace(kGoHome).translated(0, dh));
  previous_->setGeometry(inWorkspace(kPrevious).translated(0, dh));
  next_->setGeometry(inWorkspace(kNext).translated(0, dh));
  showHelp_->setGeometry(inWorkspace(kShowHelp).translated(0, dh));
}

void VDTWindow::setClientHeight(int height) {
  // Out-of-range requests are clamped, not refused: 2000 becomes 1200 and 100 becomes 600.
  clientHeight_ = qBound(kMinHeight, height, kMaxHeight);
  client_->setFixedSize(kWidth, clientHeight_);
  placeControls();
  adjustSize();
  // Fixes the outer window at the size its contents ask for, menu bar included, so that the user
  // cannot drag it to another one.
  setFixedSize(sizeHint());
}

QAction* VDTWindow::menuItem(const QString& name) const {
  QMenuBar* bar = sharedMenuBar_;
  if (!bar)
    return nullptr;
  // A std::function because the lambda calls itself for submenus, which a plain auto lambda could
  // not do by name. The search goes depth first, and the first match wins.
  std::function<QAction*(const QList<QAction*>&)> search = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      // A submenu is found by the name of its action or of the menu itself; either way the caller
      // gets the action.
      if (a->objectName() == name || (a->menu() && a->menu()->objectName() == name))
        return a;
      if (a->menu())
        if (QAction* found = search(a->menu()->actions()))
          return found;
    }
    return nullptr;
  };
  return search(bar->actions());
}

// ---- Step navigation ----------------------------------------------------------

bool VDTWindow::logo_MouseDown(int, int) {
  // queryKeyboardModifiers asks for the keys held at this moment, while keyboardModifiers would
  // give the state as of the last event received. All four keys must be down; one missing ends the
  // check with false.
  const Qt::KeyboardModifiers held =
      keyboardModifiers ? keyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
  // Command, Shift, Option and Control: Ctrl, Shift, Alt and Meta here.
  for (const Qt::KeyboardModifier key : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier})
    if (!(held & key))
      return false;
  VerificationBuilder::showBuilder();
  return true;
}

void VDTWindow::Workspace_Drew() {
  next_->ping();
  previous_->ping();
  showHelp_->ping();
  goHome_->ping();
}

// The three navigation handlers only move the workflow's index. The strip and the buttons are not
// updated here; that happens when a step is reported through navNotification_.
void VDTWindow::GoHome_Action() {
  if (const auto workflow = wizardStep_->getCurrentWorkflow())
    workflow->setSubStepIndex(0);
}

// No lower bound is tested: from step 0 this would ask for -1. It relies on the button being
// disabled when the reported step's canStepBack() is false.
void VDTWindow::Previousbutton_Action() {
  if (const auto workflow = wizardStep_->getCurrentWorkflow())
    workflow->setSubStepIndex(workflow->getSubStepIndex() - 1);
}

// The upper end is likewise left to canStepForward(), which decides whether the button is enabled.
void VDTWindow::NextButton_Action() {
  if (const auto workflow = wizardStep_->getCurrentWorkflow())
    workflow->setSubStepIndex(workflow->getSubStepIndex() + 1);
}

// A null workflow leaves the strip showing the previous one. Otherwise the workflow is made active
// first, and the strip then copies its names and current step.
void VDTWindow::WizardStep_WorkflowChanged(const std::shared_ptr<WorkFlowTracker>& workflow) {
  if (!workflow)
    return;
  wizardStep_->setWorkflowActiveState();
  workspace_->setSteps(workflow);
}

void VDTWindow::showHelp_Action() { Documentation::show(); }

// ---- Workflow list and navigation binding ---------------------------------------

void VDTWindow::NavPanels_Setup(NavigationBar*, NavigationBar::WorkflowList& workflows) {
  // Published before the first workflow is built, so that the notifier is in place for whatever
  // reports a step from then on.
  GlobalAccess::notifier = navNotification_;
  // A workflow's position is its button, its page and the stored
  // "LastUsedWorkflow" alike; profiling is always first.
  workflows.append(std::make_shared<ProfileWorkflow>());
  workflows.append(std::make_shared<AverageWorkflow>());
  workflows.append(std::make_shared<OptimizeWorkflow>());
  workflows.append(std::make_shared<VerifyWorkflow>());
  if (App::hasLibraryFolder())
    workflows.append(std::make_shared<SimulateWorkflow>());
  // The optional entry shifts those after it: with a library folder this workflow has index 5 and
  // the comparison 6, without one they have 4 and 5. The list and the wizard panel are filled in
  // the same order, which keeps button and page numbers equal.
  workflows.append(std::make_shared<LibraryWorkflow>());
  workflows.append(std::make_shared<CompareWorkflow>());
  for (int i = 0; i < workflows.size(); ++i)
    wizardStep_->addWorkflowWidget(workflows[i]);
  update();
}

void VDTWindow::NavPanels_Action(NavigationBar*, qint64 index) {
  // Clicking the button of the workflow already on screen comes this way too, and announces it
  // again.
  if (wizardStep_->currentIndex() == index) {
    // The panel starts on page 0: choosing it changes no page, yet its
    // workflow must be announced once so the strip shows its steps.
    wizardStep_->Event_Change();
  } else {
    wizardStep_->setValue(int(index));
  }
  // repaint() draws at once, while update() would wait for the event loop.
  repaint();
}

// A step sets all three buttons and the strip's highlight, whatever the lock says. A null step
// only matters while the navigation is locked, when it disables the three buttons; on unlocking
// they stay as they are until a step is reported. Help is never affected.
void VDTWindow::NavNotification_WorkflowOptionsUpdated(::WizardStep* step) {
  if (step) {
    previous_->toggleEnabled(step->canStepBack());
    next_->toggleEnabled(step->canStepForward());
    workspace_->setCurrentStepNumber(step->getSubStepIndex());
    goHome_->toggleEnabled(step->canStepBeginning());
    return;
  }
  if (NavigationBar::getLocked()) {
    previous_->toggleEnabled(false);
    next_->toggleEnabled(false);
    goHome_->toggleEnabled(false);
  }
}

// ---- Opening, closing, timers and title -------------------------------------------

void VDTWindow::Event_Open() {
  // Qt sends a show event each time the window is shown, so the flag keeps later ones from opening
  // the controls again.
  if (opened_)
    return;
  opened_ = true;
  logo_->Event_Open();
  workspace_->Event_Open();
  goHome_->Event_Open();
  previous_->Event_Open();
  next_->Event_Open();
  showHelp_->Event_Open();
  // Opened after the other controls: this runs NavPanels_Setup, which adds the pages to the wizard
  // panel. Open() comes last because it reloads the last used workflow, which needs that list.
  navPanels_->Event_Open();
  Open();
}

void VDTWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Event_Open();
}

void VDTWindow::Open() {
  // The backdrop: black, with the workflow colour inset by 50 on every side.
  backdrop_ = QImage(client_->size(), QImage::Format_RGB32);
  backdrop_.fill(Qt::black);
  {
    // The inner block ends the painter before the image is copied into the brush.
    QPainter p(&backdrop_);
    // At the default client size of 725 by 780 the coloured area is 625 by 680.
    p.fillRect(QRect(50, 50, backdrop_.width() - 100, backdrop_.height() - 100),
               GlobalAccess::workflowBackgroundColour());
  }
  QPalette palette = client_->palette();
  palette.setBrush(QPalette::Window, QBrush(backdrop_));
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);

  // The name must match the one CancelClose saves under, or the stored place is not found.
  Extensions::RestoreWindowLocation(this, QStringLiteral("VDTMainWindow"), false, false);
  UpdateTitle();
  if (QAction* autoCheck = menuItem(QStringLiteral("HelpAutoUpdateCheckatLaunch")))
    if (autoCheck->isChecked())
      updateChecker_->start();
  // Selects a workflow only now, with the bar opened and its list filled.
  navPanels_->ReloadLastUsedWorkflow();
  update();
  LoadingConfiguration::closeFirstOpen();
}

// Never cancels: it stores the window's place and returns false, whatever the argument. closeEvent
// still honours a true result.
bool VDTWindow::CancelClose(bool) {
  Extensions::SaveWindowLocation(this, QStringLiteral("VDTMainWindow"), true, true);
  return false;
}

// Asks one step after another and stops at the first refusal, so the remaining steps are not
// asked. Before the controls exist there is nothing to lose, and the answer is true.
bool VDTWindow::mayQuit(bool mayAsk) {
  if (!wizardStep_)
    return true;
  // Every workflow's measuring steps, the one on screen first: a workflow
  // left for another keeps its chart, and the quit ends it too.
  QList<MeasurementWidget*> steps;
  const auto workflow = wizardStep_->getCurrentWorkflow();
  if (QWidget* page = workflow ? workflow->getPageWidget() : nullptr)
    steps = page->findChildren<MeasurementWidget*>();
  // The panel's search also meets the steps of the current page, so those already listed are
  // skipped. With A on screen and A, B and C in the panel, the order is A, B, C and A is asked
  // once.
  for (MeasurementWidget* step : wizardStep_->findChildren<MeasurementWidget*>())
    if (!steps.contains(step))
      steps.append(step);
  for (MeasurementWidget* step : steps)
    if (!step->mayQuit(mayAsk))
      return false;
  return true;
}

void VDTWindow::closeEvent(QCloseEvent* event) {
  // A close request ends the window's workflows: their unkept measurements
  // are asked about as a quit asks, unless the quit has asked already.
  const App* app = App::instance();
  if (!(app && app->quitting()) && !mayQuit(true)) {
    event->ignore();
    return;
  }
  // Reached only after the measuring steps have agreed, so a refused close does not store the
  // window's place.
  if (CancelClose(false)) {
    event->ignore();
    return;
  }
  // Closed before the base class handles the event, while the window and its controls are still
  // whole.
  navPanels_->Event_Close();
  QMainWindow::closeEvent(event);
}

void VDTWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Any state change that does not end minimized counts as a restore, not just the return from the
  // task bar.
  if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
    Restore();
}

void VDTWindow::Restore() { update(); }

void VDTWindow::UpdateChecker_Action() {
  checkForUpdates(false);
}

// With an application object updateURL is not used here, as the whole check is left to that
// object.
void VDTWindow::checkForUpdates(bool interactive) {
  if (App* app = App::instance()) {
    app->CheckForUpdates(interactive);
    return;
  }
  // A check that cannot be started is reported, the silent one too.
  if (!Nocto::CheckForUpdates(updateURL, interactive))
    QMessageBox::information(nullptr, QString(), Localize::klErrorCheckingForUpdates());
}

// Runs four seconds after construction and reads the menu item afresh. start() on a timer that is
// already running begins its interval again, so a check still pending is put off by another four
// seconds.
void VDTWindow::Timer1_Action() {
  if (QAction* autoCheck = menuItem(QStringLiteral("HelpAutoUpdateCheckatLaunch")))
    if (autoCheck->isChecked())
      updateChecker_->start();
}

// One immediate redraw, a tenth of a second after construction once the event loop runs.
void VDTWindow::Timer2_Action() { repaint(); }

Extensions::VersionInfo VDTWindow::programVersion() {
  return App::instance() ? App::instance()->version : versionFromApplication();
}

void VDTWindow::UpdateTitle() {
  const Extensions::VersionInfo v = programVersion();
  QString title = QStringLiteral("Verdanto");
  // Stage 3 shows the bare name. For any other stage, version 2.1.0 with build 57 appends "  |
  // version 2.1.0 build 57".
  if (v.stage != 3)
    title += QStringLiteral("  | version %1.%2.%3 build %4").arg(v.major).arg(v.minor).arg(v.revision).arg(v.build);
  // Added last and at the front, so the notice comes before the name whether or not a version
  // follows.
  if (InternalBuild)
    title.prepend(QStringLiteral("Korvel Confidential Build.  "));
  setWindowTitle(title);
}
