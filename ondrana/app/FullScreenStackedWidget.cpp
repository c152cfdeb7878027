/*
 * Runs a measurement as a chain of pages: showOnScreen arms startPending_ and shows the window,
 * showEvent picks the first page, and a page's end signal reaches a slot that picks the next,
 * until finishRun hides the host and reports. The show functions fetch a page through takePage,
 * connect its signal and only then start it. While set, override_ outranks the program's running
 * workflow, which lets a profiling run turn into a uniformity run in the same window. Beside the
 * chain, show, hide and modal events feed updateReadingHold, which pauses the instruments while
 * something stands over the run.
 */
#include "app/FullScreenStackedWidget.h"

#include "core/Product.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayAmbientPageView.h"
#include "display/DisplayContrastClipTestView.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "app/DisplayDeviceFactory.h"
#include "display/DisplayFlarePageView.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayMaxContrastPageView.h"
#include "display/DisplayMeasurePreCalBrightnessView.h"
#include "display/DisplayMeasurePreCalContrastView.h"
#include "display/DisplayMeasureQAPatchesView.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProjectorAngleFinderPageView.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityPageView.h"
#include "display/DisplayWhitePointView.h"
#include "displayprofile/InstructionPageVariants.h"
#include "uniformity/UniformityPageVariants.h"
#include "core/Logger.h"
#include "displayprofile/QeD3DisplayInstructionAmbientView.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "app/Customization.h"
#include "settings/MessagePresenter.h"
#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace fullscreenhost {

// The chain's end signals of the pages, told apart by their arguments.
const auto changePage = &BaseDeviceView::sgChangePage;
// The cast picks the overload with two arguments; the plain member address would be ambiguous.
// Connect and disconnect must name the same overload, or the disconnect finds nothing to remove.
const auto instructionChangePage =
    static_cast<void (DisplayInstructionPageView::*)(ePageAction, WorkflowKind)>(&DisplayInstructionPageView::sgChangePage);
const auto uniformityChangePage =
    static_cast<void (DisplayUniformityPageView::*)(ePageAction, WorkflowKind)>(&DisplayUniformityPageView::sgChangePage);

// The full and the basic kind take the same path through the chain. DisplayQA is not among them:
// isQARun covers it.
bool isDisplayRun(WorkflowKind type) {
  return type == WorkflowKind::DisplayProfile || type == WorkflowKind::BasicDisplayProfile;
}
bool isProjectorRun(WorkflowKind type) {
  return type == WorkflowKind::ProjectorProfile || type == WorkflowKind::BasicProjectorProfile;
}
bool isQARun(WorkflowKind type) { return type == WorkflowKind::DisplayQA || type == WorkflowKind::ProjectorQA; }

// The screen of the main window; else the one at the index; else the
// primary screen (an index outside the list is the caller's slip, never a
// reason to measure nowhere).
QScreen* runScreen(int screenIndex) {
  // The main window's screen wins even over a valid index, so the restarts that pass 0 stay on
  // that screen. A window handle exists only once the native window has been created, hence the
  // check at each step.
  if (QWidget* main = Utilities::mainWindow())
    if (QWindow* window = main->windowHandle())
      if (QScreen* screen = window->screen())
        return screen;
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screenIndex >= 0 && screenIndex < screens.size())
    return screens.at(screenIndex);
  return QGuiApplication::primaryScreen();
}

} // namespace fullscreenhost

using namespace fullscreenhost;

FullScreenStackedWidget::FullScreenStackedWidget(DisplayProfileOptionsInfo* options, DisplayDeviceFactory* factory,
                                                 QWidget* parent)
    : FullScreenHost(parent), options_(options), factory_(factory) {
  // Serves only until the first run: showOnScreen sets the full set of flags again before it shows
  // the host.
  setWindowFlags(Qt::FramelessWindowHint);
}

FullScreenStackedWidget::~FullScreenStackedWidget() {
  // The hold is set through a static call and is not tied to this object, so a host destroyed
  // while covered has to let it go itself. The second false drops the waiting reading instead of
  // taking it again.
  if (holdingReadings_)
    KorvelDevice::DeviceController::holdReadings(false, false);
  // The pages are the factory's: they leave without being deleted.
  releaseAll();
}

WorkflowKind FullScreenStackedWidget::effectiveWorkflowType() const {
  // Unknown means that no override is set. With the running kind DisplayProfile and the override
  // DisplayUniformity, the chain behaves as a uniformity run.
  return override_ != WorkflowKind::Unknown ? override_ : RunningWorkflow::kind();
}

BaseDeviceView* FullScreenStackedWidget::currentPage() const {
  return qobject_cast<BaseDeviceView*>(currentWidget());
}

// ---- Pages in and out

template <class Page>
void FullScreenStackedWidget::release(QPointer<Page>& page) {
  // A page the factory has already destroyed reads as null here and needs no removal. For a living
  // one both calls are needed, because removeWidget takes it out of the layout but leaves the
  // stack as its parent.
  if (Page* held = page.data()) {
    removeWidget(held);
    held->setParent(nullptr);
  }
  page = nullptr;
}

template <class Page>
bool FullScreenStackedWidget::takePage(QPointer<Page>& held, Page* fresh) {
  // Only the earlier page of the same kind leaves; pages of other kinds stay in the stack behind
  // the new one, as the uniformity page does behind the test patches. The release comes before the
  // null check, so after a false return the held pointer is empty.
  release(held);
  if (!fresh)
    return false;
  held = fresh;
  addWidget(fresh);
  // The factory learns of the page before it comes into view. finishRun takes this back with
  // clearCurrentPage.
  factory_->setCurrentPage(fresh);
  setCurrentWidget(fresh);
  return true;
}

void FullScreenStackedWidget::releaseAll() {
  release(instruction_);
  release(diffuserInstructions_);
  release(dispilot_);
  release(contrastClipTest_);
  release(maxContrast_);
  release(preCalContrast_);
  release(preCalBrightness_);
  release(whitePoint_);
  release(projectorAngle_);
  release(testPatches_);
  release(flare_);
  release(ambient_);
  release(qaPatches_);
  release(uniformity_);
}

void FullScreenStackedWidget::showInstructionPageView() {
  logDisplayInfo("FullScreenStackedWidget::showInstructionPageView()");
  if (!factory_ || !takePage(instruction_, factory_->createInstructionPageView()))
    return;
  // In a uniformity run this page only leads to the white and black reading, so its signal goes to
  // measureWhiteAndBlackPoint. onInstructionPageChangePage is then left to the uniformity page,
  // which ends such a run.
  const bool uniformityRun = effectiveWorkflowType() == WorkflowKind::DisplayUniformity;
  instruction_->setStoreNativeLuminance(!uniformityRun);
  if (uniformityRun)
    connect(instruction_.data(), instructionChangePage, this, &FullScreenStackedWidget::measureWhiteAndBlackPoint);
  else
    connect(instruction_.data(), instructionChangePage, this, &FullScreenStackedWidget::onInstructionPageChangePage);
  if (flare_)
    flare_->hide();
  instruction_->showPage(PageActionNext);
}

void FullScreenStackedWidget::showUniformityPage() {
  if (!factory_ || !takePage(uniformity_, factory_->createUniformityPageView()))
    return;
  DisplayUniformityPageView* page = uniformity_.data();
  // The three signals mark the stages of the pass: start brings up the test patches, complete
  // leads to the instruction page, and the page change ends the run after a delay.
  connect(page, &DisplayUniformityPageView::sgUniformityCorrectionStart, this,
          &FullScreenStackedWidget::onUniformityCorrectionStart);
  connect(page, &DisplayUniformityPageView::sgUniformityCorrectionComplete, this,
          &FullScreenStackedWidget::onUniformityCorrectionComplete);
  connect(page, uniformityChangePage, this, &FullScreenStackedWidget::onInstructionPageChangePage);
  page->showPage(PageActionNext);
}

void FullScreenStackedWidget::showAmbientPage() {
  if (!factory_ || !takePage(ambient_, factory_->createAmbientPageView()))
    return;
  // Connected before the start, so that a page which finishes at once is still heard. The other
  // show functions keep the same order.
  connect(ambient_.data(), changePage, this, &FullScreenStackedWidget::onAmbientMeasurementDone);
  ambient_->startMeasuring();
}

void FullScreenStackedWidget::showFlarePage() {
  if (!factory_ || !takePage(flare_, factory_->createFlarePageView()))
    return;
  connect(flare_.data(), changePage, this, &FullScreenStackedWidget::onFlarePageChange);
  flare_->startMeasuring();
}

void FullScreenStackedWidget::showQAPatchesPage() {
  if (!factory_ || !takePage(qaPatches_, factory_->createMeasureQAPatchesView()))
    return;
  connect(qaPatches_.data(), &DisplayMeasureQAPatchesView::sgMeasurementsDone, this,
          &FullScreenStackedWidget::onMeasureQAPatchesDone);
  qaPatches_->startMeasuring();
}

void FullScreenStackedWidget::showProjectorAnglePage() {
  if (!factory_ || !takePage(projectorAngle_, factory_->createProjectorAngleFinderView()))
    return;
  connect(projectorAngle_.data(), changePage, this, &FullScreenStackedWidget::onProjectorAngleChangePage);
  projectorAngle_->startMeasuring();
}

void FullScreenStackedWidget::showDispilotPage() {
  if (!factory_ || !takePage(dispilot_, factory_->createDispilotPageView()))
    return;
  // The factory hands this page out as a BaseDeviceView; the calibration signal and activate()
  // belong to the derived class, so the type is checked first.
  auto* page = qobject_cast<DisplayDDCPageView*>(dispilot_.data());
  if (!page)
    return;
  // The lambda turns the enum into the int the slot takes. With this host as its context the
  // connection ends with the host, and a disconnect that names the host as receiver removes it
  // too.
  connect(page, &DisplayDDCPageView::sgCalibrationDone, this,
          [this](eCalibrationResult result, int statusCode) { onCalibrationDone(int(result), statusCode); });
  page->activate();
}

void FullScreenStackedWidget::showContrastClipTestPage(ePageAction action) {
  if (!factory_ || !takePage(contrastClipTest_, factory_->createContrastClipTestView()))
    return;
  connect(contrastClipTest_.data(), changePage, this, &FullScreenStackedWidget::onContrastClipTestChangePage);
  contrastClipTest_->showPage(action);
}

void FullScreenStackedWidget::showMaxContrastPage(ePageAction action) {
  if (!factory_ || !takePage(maxContrast_, factory_->createMaxContrastView()))
    return;
  connect(maxContrast_.data(), changePage, this, &FullScreenStackedWidget::onMaxContrastChangePage);
  maxContrast_->showPage(action);
}

void FullScreenStackedWidget::showPreCalContrastPage(ePageAction action) {
  if (!factory_ || !takePage(preCalContrast_, factory_->createPreCalContrastView()))
    return;
  connect(preCalContrast_.data(), changePage, this, &FullScreenStackedWidget::onPreCalContrastChangePage);
  preCalContrast_->showPage(action);
}

void FullScreenStackedWidget::showWhitePointPage(ePageAction action) {
  if (!factory_ || !takePage(whitePoint_, factory_->createWhitePointView()))
    return;
  connect(whitePoint_.data(), changePage, this, &FullScreenStackedWidget::onWhitePointChangePage);
  whitePoint_->showPage(action);
}

void FullScreenStackedWidget::showPreCalBrightnessPage(ePageAction action) {
  if (!factory_ || !takePage(preCalBrightness_, factory_->createPreCalBrightnessView()))
    return;
  connect(preCalBrightness_.data(), changePage, this, &FullScreenStackedWidget::onPreCalBrightnessChangePage);
  preCalBrightness_->showPage(action);
}

void FullScreenStackedWidget::showTestPatchesPage() {
  if (!factory_ || !takePage(testPatches_, factory_->createMeasureTestPatchesView()))
    return;
  connect(testPatches_.data(), &DisplayMeasureTestPatchesView::sgMeasurementsDone, this,
          &FullScreenStackedWidget::onMeasureTestPatchesDone);
  testPatches_->startMeasuring();
}

void FullScreenStackedWidget::showDiffuserInstructionsPage() {
  if (!factory_ || !takePage(diffuserInstructions_, factory_->createDiffuserInstructionsView()))
    return;
  connect(diffuserInstructions_.data(), instructionChangePage, this,
          &FullScreenStackedWidget::onDiffuserInstructionsNext);
  diffuserInstructions_->showPage(PageActionNext);
}

// ---- A run

void FullScreenStackedWidget::showOnScreen(int screenIndex) { showOnScreen(screenIndex, false, false); }

void FullScreenStackedWidget::showOnScreen(int screenIndex, bool useDispilot, bool runPreCalibration) {
  // Both choices are read much later, when the instruction page is done. A restart with false,
  // false therefore also clears what the first start asked for.
  useDispilot_ = useDispilot;
  runPreCalibration_ = runPreCalibration;
  if (QScreen* screen = runScreen(screenIndex))
    setGeometry(screen->geometry());
  // A host that is shown is hidden first (its pages go), so the show below
  // starts the chain again from its beginning.
  // A notice left up above the main window would stay above the run, over
  // the instrument's spot.
  ConfirmationMessage::closeOpenNotices();
  // Full screen, without a frame: a window manager shows it over its panels
  // and title bars (_NET_WM_STATE_FULLSCREEN), not as a maximised window.
  if (isVisible())
    hide();
  // Changing the flags of a widget hides it in Qt, so flags and state are set before show() and
  // not after it.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowState(Qt::WindowFullScreen);
  // Set before show(), which delivers showEvent before it returns. A show event without this flag
  // starts no chain.
  startPending_ = true;
  show();
}

void FullScreenStackedWidget::showEvent(QShowEvent* event) {
  QStackedWidget::showEvent(event);
  qApp->removeEventFilter(this);
  // A filter on the application sees the events of its other windows too, which is how eventFilter
  // learns of a box opened over the run. hideEvent takes it off again.
  qApp->installEventFilter(this);
  if (!startPending_)
    return;
  // Cleared before the calls below, which may bring further show events; a second one then returns
  // above instead of starting another chain.
  startPending_ = false;
  setVisible(true);
  showFullScreen();
  // The room reading is asked for before the flare page because onAmbientMeasurementDone goes on
  // to flare by itself. With veilguard set and ambientLux at -1 the order is ambient, flare,
  // instructions; with ambientLux at 80 and a Measured white point it is flare, instructions.
  const WorkflowKind type = effectiveWorkflowType();
  if (type == WorkflowKind::DisplayUniformity) {
    showUniformityPage();
  } else if (isQARun(type)) {
    showInstructionPageView();
  } else if (!options_ || (!options_->veilguard && !options_->lumisense)) {
    showInstructionPageView();
  } else if (needsAmbientPage()) {
    showAmbientPage();
  } else if (options_->veilguard) {
    showFlarePage();
  } else {
    showInstructionPageView();
  }
}

void FullScreenStackedWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    FullScreenHost::keyPressEvent(event);
    return;
  }
  // Accepted even when no page is up, so that Esc does not travel on to a parent widget.
  event->accept();
  BaseDeviceView* page = currentPage();
  if (!page)
    return;
  // The click runs the button's own handling, so Esc and the mouse end or step back in the same
  // way.
  if (QAbstractButton* back = page->wayBack()) {
    back->click();
    return;
  }
  // Dispilot's calibration offers no button of its own: Esc stops it as the
  // patches' Cancel stops them, also where no window manager offers a close.
  if (page == dispilot_.data())
    stopRun(page);
}

void FullScreenStackedWidget::stopRun(BaseDeviceView* page) {
  // A page without a Cancel of its own (an adjustment page, one reading
  // now): the run ends here, without what the page would still send. The
  // user stopped it: as after the patches' Cancel, it claims nothing and
  // is no failed measurement.
  disconnect(page, nullptr, this, nullptr);
  // Comes after the disconnect, so a signal sent while cancelling cannot move the chain on. The
  // cancelled mark has to be set before finishRun, whose signals can reach their receivers before
  // it returns.
  page->cancelProcess();
  setTestPatchRunCancelled(true);
  finishRun(false);
}

void FullScreenStackedWidget::closeEvent(QCloseEvent* event) {
  // The window manager's close (Alt+F4) never hides a run that goes on
  // measuring: the instrument would read whatever the screen shows then.
  // The run ends as its Cancel ends it, once the user agrees, or goes on in
  // view.
  event->ignore();
  // With asking_ set, a second close request during the open question is dropped instead of
  // stacking another question on the first.
  if (!isVisible() || !currentPage() || asking_)
    return;
  // Nothing is read while the question stands over the run; Cancel reads
  // the interrupted patch again.
  asking_ = true;
  // asking_ alone makes isCovered true, so the hold is in place before the box appears.
  updateReadingHold();
  const bool stop = MessagePresenter::askOkCancel(
      this, Customization::instance()->applicationName(),
      tr("A display measurement is running. Closing its window stops it and puts the "
         "display back as it was before the measurement.\nDo you want to stop the "
         "measurement?"));
  asking_ = false;
  // The question runs its own event loop, in which the page can change or the run can end. The
  // page is therefore looked up again and not carried over from before.
  BaseDeviceView* page = currentPage();
  if (!stop || !page || !isVisible()) {
    updateReadingHold();
    return;
  }
  // The run ends: the reading it waits for is never taken.
  if (holdingReadings_) {
    // Cleared by hand along with the direct call, so the hide that follows finds no hold left and
    // does not release it a second time.
    holdingReadings_ = false;
    KorvelDevice::DeviceController::holdReadings(false, false);
  }
  // Only a button named cancelButton ends the run. A way back that is a Previous would merely go
  // one page back, so such a page is stopped through stopRun.
  if (QAbstractButton* back = page->wayBack(); back && back->objectName() == QLatin1String("cancelButton")) {
    back->click();
    return;
  }
  stopRun(page);
}

bool FullScreenStackedWidget::isCovered() const {
  // Asked first, so a hidden host never counts as covered, even with asking_ or blocked_ still
  // set.
  if (!isVisible())
    return false;
  if (blocked_ || asking_)
    return true;
  // A partial overlap is enough. For a run at 0,0 with 1920 by 1080, a box 300 wide at x 1900
  // shares 20 columns and covers it if the heights meet too; a box at x 1920 stands on the
  // neighbouring screen and does not. Tool tips are left out.
  const QRect run = frameGeometry();
  for (const QPointer<QWidget>& window : shownOver_)
    if (window && window->isVisible() && window->windowType() != Qt::ToolTip &&
        window->frameGeometry().intersects(run))
      return true;
  return false;
}

void FullScreenStackedWidget::updateReadingHold(bool resend) {
  // The controller is called only when the state changes. Two boxes opened one after the other
  // give one hold, and it is let go when the second of them has gone.
  const bool covered = isCovered();
  if (covered == holdingReadings_)
    return;
  holdingReadings_ = covered;
  if (covered)
    logDisplayInfo(QStringLiteral("A window covers the run: its readings wait."));
  KorvelDevice::DeviceController::holdReadings(covered, resend);
}

bool FullScreenStackedWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
    // Qt sends these two events to a window when a modal dialog begins and stops blocking it. They
    // are passed on to the base class afterwards, as are all others.
    blocked_ = event->type() == QEvent::WindowBlocked;
    updateReadingHold();
  }
  return FullScreenHost::event(event);
}

bool FullScreenStackedWidget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // isWidgetType makes the static_cast below valid, since the application filter also sees objects
  // that are not widgets. Child widgets showing or hiding are sorted out by isWindow.
  if ((type == QEvent::Show || type == QEvent::Hide) && watched != this && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window->isWindow()) {
      // Entries of destroyed windows have become null and are dropped here. A window that merely
      // hides stays listed, as isCovered checks its visibility; the contains test keeps it from
      // being listed twice when it shows again.
      shownOver_.removeAll(nullptr);
      // The main window is never listed, so showing it does not hold the readings.
      if (type == QEvent::Show && !shownOver_.contains(window) && window != Utilities::mainWindow())
        shownOver_.append(window);
      updateReadingHold();
    }
  }
  return FullScreenHost::eventFilter(watched, event);
}

void FullScreenStackedWidget::hideEvent(QHideEvent* event) {
  // Nothing is read for a run that is gone.
  qApp->removeEventFilter(this);
  // The list and the flag describe this showing only; kept, they could make the next run count as
  // covered from its start. The false below forgets a waiting reading, because its page is about
  // to leave.
  shownOver_.clear();
  blocked_ = false;
  updateReadingHold(false);
  releaseAll();
  QStackedWidget::hideEvent(event);
}

bool FullScreenStackedWidget::needsAmbientPage() const {
  // Without either option the room light plays no part, whatever ambientLux holds.
  if (!options_ || (!options_->veilguard && !options_->lumisense))
    return false;
  // A negative value counts as no reading yet and decides before the white point is looked at, so
  // even a Measured white point gets the ambient page then.
  if (options_->ambientLux < 0)
    return true;
  // A white point or a luminance taken from a measurement needs no room
  // reading.
  const int white = options_->whitePointKind;
  if (white == DisplayProfileOptionsInfo::MeasuredFile || white == DisplayProfileOptionsInfo::Measured)
    return false;
  const int luminance = options_->luminanceKind;
  // One of the three measured sources is enough to skip the page. Another luminance kind, with a
  // white point that is not measured either, asks for a room reading even if ambientLux already
  // holds one.
  return luminance != DisplayProfileOptionsInfo::LuminanceFromFile &&
         luminance != DisplayProfileOptionsInfo::LuminanceSameAsWhite &&
         luminance != DisplayProfileOptionsInfo::LuminanceMeasured;
}

bool FullScreenStackedWidget::uniformityCorrectionEnabled() const {
  // A missing factory, model set or info counts as switched off.
  DisplayUniformityInfo* info = factory_ && factory_->models() ? factory_->models()->uniformityInfo() : nullptr;
  return info && info->uniformityCorrection;
}

void FullScreenStackedWidget::finishRun(bool ok) {
  // The order matters to receivers: the factory has no current page and the host is hidden, its
  // pages released, before the first signal goes out. The override still holds during
  // sgMeasurementsDone and, with uniformity correction on, is gone by sgProcessComplete.
  if (factory_)
    factory_->clearCurrentPage();
  hide();
  emit sgMeasurementsDone(ok);
  Utilities::fullScreenRunEnded(true);
  if (uniformityCorrectionEnabled())
    override_ = WorkflowKind::Unknown;
  emit sgProcessComplete();
}

// ---- The transitions

void FullScreenStackedWidget::onAmbientMeasurementDone(ePageAction pageAction) {
  // A finished page can stay in the stack for a while. Without the disconnect a late signal would
  // advance the chain again, and a page handed out a second time would call the slot twice.
  if (ambient_)
    disconnect(ambient_.data(), changePage, this, &FullScreenStackedWidget::onAmbientMeasurementDone);
  if (pageAction != PageActionNext) {
    finishRun(true);
    return;
  }
  if (options_ && options_->veilguard)
    showFlarePage();
  else
    showInstructionPageView();
}

void FullScreenStackedWidget::onFlarePageChange(ePageAction pageAction) {
  if (flare_)
    disconnect(flare_.data(), changePage, this, &FullScreenStackedWidget::onFlarePageChange);
  if (pageAction != PageActionNext) {
    finishRun(true);
    return;
  }
  showInstructionPageView();
}

void FullScreenStackedWidget::onInstructionPageChangePage(ePageAction pageAction, WorkflowKind) {
  // The slot serves two pages, the uniformity page in a uniformity run and the instruction page
  // otherwise, so the kind decides whose connection is removed. The kind sent along with the
  // signal is not used.
  const WorkflowKind type = effectiveWorkflowType();
  if (type == WorkflowKind::DisplayUniformity) {
    if (uniformity_)
      disconnect(uniformity_.data(), uniformityChangePage, this, &FullScreenStackedWidget::onInstructionPageChangePage);
  } else if (instruction_) {
    disconnect(instruction_.data(), instructionChangePage, this, &FullScreenStackedWidget::onInstructionPageChangePage);
  }
  if (pageAction != PageActionNext) {
    // The host disappears at once, while the end is reported only after runEndMs. The timer is
    // bound to this object and does not fire if the host is destroyed meanwhile.
    QTimer::singleShot(DisplayTimings::current().runEndMs, this, &FullScreenStackedWidget::onDelayedMeasurementFalse);
    hide();
    return;
  }
  if (isQARun(type)) {
    showQAPatchesPage();
  } else if (type == WorkflowKind::DisplayUniformity) {
    // The uniformity page has finished its work by now, so there is no further page and only the
    // delayed report is left.
    QTimer::singleShot(DisplayTimings::current().runEndMs, this, &FullScreenStackedWidget::onDelayedMeasurementTrue);
  } else if (isProjectorRun(type)) {
    showProjectorAnglePage();
  } else if (isDisplayRun(type)) {
    // Dispilot wins when both choices are set; the manual pages then appear only if its
    // calibration fails.
    if (useDispilot_)
      showDispilotPage();
    else if (runPreCalibration_)
      showContrastClipTestPage(PageActionNext);
    else
      showTestPatchesPage();
  }
}

void FullScreenStackedWidget::onProjectorAngleChangePage(ePageAction pageAction) {
  if (projectorAngle_)
    disconnect(projectorAngle_.data(), changePage, this, &FullScreenStackedWidget::onProjectorAngleChangePage);
  if (pageAction != PageActionNext) {
    finishRun(false);
    return;
  }
  // A projector run goes straight to the patches and looks at neither useDispilot_ nor
  // runPreCalibration_.
  showTestPatchesPage();
}

// The manual adjustment's pages go back one page at a time, a page not
// needed passing the step on; Previous on the instruction page, where the run
// began, ends it.
void FullScreenStackedWidget::onContrastClipTestChangePage(ePageAction pageAction) {
  if (contrastClipTest_)
    disconnect(contrastClipTest_.data(), changePage, this, &FullScreenStackedWidget::onContrastClipTestChangePage);
  // First of the adjustment pages, so going back leads to the instruction page. Forward the order
  // is clip test, maximum contrast, contrast, white point, brightness, test patches.
  if (pageAction != PageActionNext)
    showInstructionPageView();
  else
    showMaxContrastPage(PageActionNext);
}

void FullScreenStackedWidget::onMaxContrastChangePage(ePageAction pageAction) {
  if (maxContrast_)
    disconnect(maxContrast_.data(), changePage, this, &FullScreenStackedWidget::onMaxContrastChangePage);
  if (pageAction != PageActionNext)
    showContrastClipTestPage(pageAction);
  else
    showPreCalContrastPage(PageActionNext);
}

void FullScreenStackedWidget::onPreCalContrastChangePage(ePageAction pageAction) {
  if (preCalContrast_)
    disconnect(preCalContrast_.data(), changePage, this, &FullScreenStackedWidget::onPreCalContrastChangePage);
  // The received action is handed on instead of a fixed one, so the direction survives a skipped
  // page. Going back from the white point with the contrast page not needed, that page passes the
  // same action here and the maximum contrast page follows.
  if (pageAction != PageActionNext)
    showMaxContrastPage(pageAction);
  else
    showWhitePointPage(PageActionNext);
}

void FullScreenStackedWidget::onWhitePointChangePage(ePageAction pageAction) {
  if (whitePoint_)
    disconnect(whitePoint_.data(), changePage, this, &FullScreenStackedWidget::onWhitePointChangePage);
  if (pageAction != PageActionNext)
    showPreCalContrastPage(pageAction);
  else
    showPreCalBrightnessPage(PageActionNext);
}

void FullScreenStackedWidget::onPreCalBrightnessChangePage(ePageAction pageAction) {
  if (preCalBrightness_)
    disconnect(preCalBrightness_.data(), changePage, this, &FullScreenStackedWidget::onPreCalBrightnessChangePage);
  if (pageAction != PageActionNext)
    showWhitePointPage(pageAction);
  else
    showTestPatchesPage();
}

void FullScreenStackedWidget::onMeasureTestPatchesDone(bool ok) {
  if (testPatches_)
    disconnect(testPatches_.data(), &DisplayMeasureTestPatchesView::sgMeasurementsDone, this,
               &FullScreenStackedWidget::onMeasureTestPatchesDone);
  logDisplayInfo(QStringLiteral("FullScreenStackedWidget::onMeasureTestPatchesDone(%1) ==============").arg(ok ? 1 : 0));
  // A failed or cancelled measurement ends here, before the uniformity pass or the diffuser page
  // is considered.
  if (!ok) {
    finishRun(false);
    return;
  }
  DisplayMeasureTestPatchesModel* model = testPatches_ ? testPatches_->model() : nullptr;
  if (model && model->measurementKind() != 2 && uniformityCorrectionEnabled()) {
    // The uniformity pass follows at once in the same host.
    override_ = WorkflowKind::DisplayUniformity;
    // The override is in place by now because showEvent reads it during this call. Nothing is
    // reported yet: finishRun runs only at the end of the uniformity pass.
    showOnScreen(0, false, false);
    return;
  }
  int kind = -1;
  std::string identifier;
  // kind and identifier are filled in by the call, and kind is looked at only if it returned true.
  // The running workflow is asked directly, without the override.
  if (factory_ && factory_->isDefaultDeviceConnected(kind, identifier) &&
      isDisplayRun(RunningWorkflow::kind()) && DeviceSettings::isColorimeterKind(kind)) {
    showDiffuserInstructionsPage();
    return;
  }
  finishRun(true);
}

void FullScreenStackedWidget::onMeasureQAPatchesDone(bool ok) {
  if (qaPatches_)
    disconnect(qaPatches_.data(), &DisplayMeasureQAPatchesView::sgMeasurementsDone, this,
               &FullScreenStackedWidget::onMeasureQAPatchesDone);
  finishRun(ok);
}

void FullScreenStackedWidget::onDelayedMeasurementTrue() { finishRun(true); }

void FullScreenStackedWidget::onDelayedMeasurementFalse() {
  // Reached only when the user left the instruction or uniformity page without going on, after the
  // delay set there.
  logDisplayError(LOG_LOCATION, QStringLiteral("FullScreenStackedWidget::onDelayedMeasurementFalse() ========="));
  finishRun(false);
}

void FullScreenStackedWidget::onDiffuserInstructionsNext(ePageAction pageAction, WorkflowKind) {
  if (diffuserInstructions_) {
    disconnect(diffuserInstructions_.data(), instructionChangePage, this,
               &FullScreenStackedWidget::onDiffuserInstructionsNext);
    if (pageAction == PageActionNext)
      diffuserInstructions_->hidePage();
  }
  // The profile is measured and built either way: going back from this last
  // page ends the run as done, never leaving the host up.
  finishRun(true);
}

void FullScreenStackedWidget::onCalibrationDone(int calibrationResult, int statusCode) {
  logDisplayInfo(QStringLiteral("FullScreenStackedWidget::onCalibrationDone(%1, %2) ==============")
                     .arg(calibrationResult)
                     .arg(statusCode));
  // Result 1 is the success value. In this edition another result ends the run with the overload
  // of sgMeasurementsDone that carries result and status; sgProcessComplete is not sent on this
  // path.
  if (calibrationResult != 1 && Product::isMonitorMakerEdition()) {
    if (factory_)
      factory_->clearCurrentPage();
    hide();
    emit sgMeasurementsDone(calibrationResult, statusCode);
    Utilities::fullScreenRunEnded(true);
    return;
  }
  // A lambda cannot be named in a disconnect, so the empty slot removes every connection of this
  // signal to the host.
  if (auto* page = qobject_cast<DisplayDDCPageView*>(dispilot_.data()))
    disconnect(page, &DisplayDDCPageView::sgCalibrationDone, this, nullptr);
  if (calibrationResult == 1) {
    // Not done through showTestPatchesPage, because after a calibration the page may also ask for
    // uniformity measurements, and that request must be connected before it starts.
    if (!factory_ || !takePage(testPatches_, factory_->createMeasureTestPatchesView()))
      return;
    DisplayMeasureTestPatchesView* page = testPatches_.data();
    connect(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone, this,
            &FullScreenStackedWidget::onMeasureTestPatchesDone);
    connect(page, &DisplayMeasureTestPatchesView::sgGetUniformityMeasurements, this,
            &FullScreenStackedWidget::onGetUniformityMeasurements);
    // These connections run from page to page and not to the host, so the uniformity page's
    // messages appear on the patches. onUniformityCorrectionComplete undoes them.
    if (uniformity_) {
      connect(uniformity_.data(), &DisplayUniformityPageView::sgShowMessage, page,
              &DisplayMeasureTestPatchesView::onShowMessage);
      connect(uniformity_.data(), &DisplayUniformityPageView::sgHideMessage, page,
              &DisplayMeasureTestPatchesView::onHideMessage);
    }
    page->startMeasuring();
    return;
  }
  // The calibration failed: the run goes on with the manual pre-calibration.
  DisplayContrastClipTestView* clip = contrastClipTest_.data();
  // A clip test page still held is used again without asking the factory. A new one has to be
  // added first, since setCurrentWidget accepts only widgets already in the stack.
  if (!clip) {
    clip = factory_ ? factory_->createContrastClipTestView() : nullptr;
    if (!clip)
      return;
    contrastClipTest_ = clip;
    addWidget(clip);
  }
  factory_->setCurrentPage(clip);
  setCurrentWidget(clip);
  connect(clip, changePage, this, &FullScreenStackedWidget::onContrastClipTestChangePage);
  clip->showPage(PageActionNext);
}

// ---- The uniformity run

void FullScreenStackedWidget::onUniformityCorrectionStart() {
  if (uniformity_)
    disconnect(uniformity_.data(), &DisplayUniformityPageView::sgUniformityCorrectionStart, this,
               &FullScreenStackedWidget::onUniformityCorrectionStart);
  // The patches page is only shown here and its end signal is not connected, so
  // onMeasureTestPatchesDone cannot start another uniformity pass from within this one.
  if (!factory_ || !takePage(testPatches_, factory_->createMeasureTestPatchesView()))
    return;
  testPatches_->showPageOnly();
}

void FullScreenStackedWidget::onUniformityCorrectionComplete(bool) {
  if (uniformity_) {
    disconnect(uniformity_.data(), &DisplayUniformityPageView::sgUniformityCorrectionComplete, this,
               &FullScreenStackedWidget::onUniformityCorrectionComplete);
    uniformity_->showUniformityMessage(false);
    if (testPatches_) {
      disconnect(uniformity_.data(), &DisplayUniformityPageView::sgShowMessage, testPatches_.data(),
                 &DisplayMeasureTestPatchesView::onShowMessage);
      disconnect(uniformity_.data(), &DisplayUniformityPageView::sgHideMessage, testPatches_.data(),
                 &DisplayMeasureTestPatchesView::onHideMessage);
    }
  }
  if (testPatches_)
    testPatches_->hidePageOnly();
  // The instruction page follows after readingStepMs. As the run is a uniformity run, its signal
  // leads to measureWhiteAndBlackPoint.
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this, &FullScreenStackedWidget::showInstructionPageView);
}

void FullScreenStackedWidget::measureWhiteAndBlackPoint(ePageAction, WorkflowKind) {
  if (instruction_)
    disconnect(instruction_.data(), instructionChangePage, this, &FullScreenStackedWidget::measureWhiteAndBlackPoint);
  // This is the page onUniformityCorrectionStart put into the stack; it was hidden meanwhile but
  // is still held, so the adjustment continues on it.
  if (testPatches_)
    testPatches_->startLuminanceAdjustment();
}

void FullScreenStackedWidget::onGetUniformityMeasurements() {
  logDisplayInfo("FullScreenStackedWidget::onGetUniformityMeasurements");
  if (testPatches_)
    disconnect(testPatches_.data(), &DisplayMeasureTestPatchesView::sgGetUniformityMeasurements, this,
               &FullScreenStackedWidget::onGetUniformityMeasurements);
  if (factory_)
    takePage(uniformity_, factory_->createUniformityPageView());
  // Set before the restart, because showEvent chooses the first page by it. The restart also drops
  // the Dispilot choice, so the calibration is not run again.
  override_ = WorkflowKind::DisplayUniformity;
  showOnScreen(0, false, false);
}
