#pragma once
// The full-screen host of one measuring run on a display or projector: a
// profiling run, a QA run or a uniformity run. It covers one screen, shows
// one full-screen page at a time and decides, page by page, what comes
// next; it measures nothing itself. Every page comes from the display device
// factory for the default display instrument and ends through a signal the
// host has connected to one of its slots. When the run ends the host hides
// and reports sgMeasurementsDone and sgProcessComplete.
//
// The pages belong to the factory, which may destroy them at any time (a
// new run, another default instrument): the host only adds them to its
// stack, removes them and clears their parent, and keeps guarded pointers.

#include "core/WorkflowKind.h"
#include "display/BaseDeviceView.h"
#include "display/FullScreenHost.h"

#include <QPointer>

class DisplayAmbientPageView;
class DisplayContrastClipTestView;
class DisplayDeviceFactory;
class DisplayFlarePageView;
class DisplayInstructionPageView;
class DisplayMaxContrastPageView;
class DisplayMeasurePreCalBrightnessView;
class DisplayMeasurePreCalContrastView;
class DisplayMeasureQAPatchesView;
class DisplayMeasureTestPatchesView;
class DisplayProfileOptionsInfo;
class DisplayProjectorAngleFinderPageView;
class DisplayUniformityPageView;
class DisplayWhitePointView;
class QeD3DisplayInstructionAmbientView;

class FullScreenStackedWidget : public FullScreenHost {
  Q_OBJECT

 public:
  // Neither the options nor the factory is owned; both outlive the host.
  FullScreenStackedWidget(DisplayProfileOptionsInfo* options, DisplayDeviceFactory* factory,
                          QWidget* parent = nullptr);
  ~FullScreenStackedWidget() override;

  // Starts a run on the screen of the main window (else the screen at the
  // index, else the primary screen). A host already shown starts over.
  void showOnScreen(int screenIndex) override;
  void showOnScreen(int screenIndex, bool useDispilot, bool runPreCalibration) override;

  // The workflow type the chain follows: the override when set, else the
  // program's current one.
  WorkflowKind effectiveWorkflowType() const;
  WorkflowKind workflowTypeOverride() const { return override_; }
  bool useDispilot() const { return useDispilot_; }
  bool runPreCalibration() const { return runPreCalibration_; }
  // The page shown now; null while idle.
  BaseDeviceView* currentPage() const;
  // Whether a window other than the run's own (a question, a box of the
  // main window, a modal dialog) stands over the run: the run's readings
  // wait until it has gone, and the reading it interrupted is taken again.
  bool isCovered() const;

 public slots:
  void onCalibrationDone(int calibrationResult, int statusCode = 0) override;

 private slots:
  void onInstructionPageChangePage(ePageAction pageAction, WorkflowKind workflowType);
  void onContrastClipTestChangePage(ePageAction pageAction);
  void onMaxContrastChangePage(ePageAction pageAction);
  void onPreCalContrastChangePage(ePageAction pageAction);
  void onPreCalBrightnessChangePage(ePageAction pageAction);
  void onWhitePointChangePage(ePageAction pageAction);
  void onProjectorAngleChangePage(ePageAction pageAction);
  void onMeasureTestPatchesDone(bool ok);
  void onMeasureQAPatchesDone(bool ok);
  void onAmbientMeasurementDone(ePageAction pageAction);
  void onFlarePageChange(ePageAction pageAction);
  void onDelayedMeasurementTrue();
  void onDelayedMeasurementFalse();
  void onDiffuserInstructionsNext(ePageAction pageAction, WorkflowKind workflowType);
  void onGetUniformityMeasurements();
  void onUniformityCorrectionStart();
  void onUniformityCorrectionComplete(bool status);
  void measureWhiteAndBlackPoint(ePageAction notUsed1, WorkflowKind notUsed2);
  void showInstructionPageView();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // A close request asks, then ends the run as its Cancel does; the window
  // is never hidden with the run going on.
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Follows the windows shown and hidden over the run.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Esc presses the way back the page in view offers (its Previous or its
  // Cancel); Dispilot's calibration, which offers none, it stops as the run
  // window's close does; on any other page that offers none, Esc does
  // nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Takes the page out of the stack and clears its parent; the pointer
  // becomes empty.
  template <class Page>
  void release(QPointer<Page>& page);
  // Replaces the held page of a kind with the factory's and makes it current;
  // false when the factory gives none.
  template <class Page>
  bool takePage(QPointer<Page>& held, Page* fresh);
  void releaseAll();
  void finishRun(bool ok);
  // Ends the run on a page without a Cancel of its own.
  void stopRun(BaseDeviceView* page);
  bool needsAmbientPage() const;
  // The instruments' readings held while the run is covered, let go when
  // it is not; `resend` false forgets the reading waiting (the run ends).
  void updateReadingHold(bool resend = true);
  bool uniformityCorrectionEnabled() const;

  void showUniformityPage();
  void showAmbientPage();
  void showFlarePage();
  void showQAPatchesPage();
  void showProjectorAnglePage();
  void showDispilotPage();
  // The action is the direction of travel, which a page not needed passes on.
  void showContrastClipTestPage(ePageAction action);
  void showMaxContrastPage(ePageAction action);
  void showPreCalContrastPage(ePageAction action);
  void showWhitePointPage(ePageAction action);
  void showPreCalBrightnessPage(ePageAction action);
  void showTestPatchesPage();
  void showDiffuserInstructionsPage();

  DisplayProfileOptionsInfo* options_;
  DisplayDeviceFactory* factory_;
  QPointer<DisplayInstructionPageView> instruction_;
  QPointer<QeD3DisplayInstructionAmbientView> diffuserInstructions_;
  QPointer<BaseDeviceView> dispilot_;
  QPointer<DisplayContrastClipTestView> contrastClipTest_;
  QPointer<DisplayMaxContrastPageView> maxContrast_;
  QPointer<DisplayMeasurePreCalContrastView> preCalContrast_;
  QPointer<DisplayMeasurePreCalBrightnessView> preCalBrightness_;
  QPointer<DisplayWhitePointView> whitePoint_;
  QPointer<DisplayProjectorAngleFinderPageView> projectorAngle_;
  QPointer<DisplayMeasureTestPatchesView> testPatches_;
  QPointer<DisplayFlarePageView> flare_;
  QPointer<DisplayAmbientPageView> ambient_;
  QPointer<DisplayMeasureQAPatchesView> qaPatches_;
  QPointer<DisplayUniformityPageView> uniformity_;
  bool useDispilot_ = false;
  bool runPreCalibration_ = false;
  WorkflowKind override_ = WorkflowKind::Unknown;
  bool startPending_ = false;
  // A modal window blocks the run's input.
  bool blocked_ = false;
  // The run's own close question is up or being acted on.
  bool asking_ = false;
  bool holdingReadings_ = false;
  // The windows shown while the run was up: they stand above it.
  QList<QPointer<QWidget>> shownOver_;
};
