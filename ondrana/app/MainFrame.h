#pragma once
// The profiling program's one main window: the left pane (asset browser,
// workflow selectors, help panel, patch viewer), the centre pane with the
// page of the current workflow step, its action bar and the workflow pane,
// and the navigation bar. It makes every page and page model once, wires
// them together, switches pages by workflow step and routes files.
//
// The frame makes its pages with their makers (MainFramePageMakers.h) and
// keeps each in its member of the page table (FramePages.h).

#include "app/FramePages.h"
#include "app/MainFrameForm.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>
#include <vector>

class CxfWrapper;
class DisplayQAReferenceInfo;
class DisplayModelFactory;
class LogMessageObserver;
class ModelFactory;
class QLabel;
class QModelIndex;
class QTimer;
class QWidget;
class iPhotoButton;

class MainFrame : public QMainWindow, protected Ui::MainFrameForm {
  Q_OBJECT
 public:
  // The three arguments belong to the caller and outlive the frame.
  MainFrame(ModelFactory* factory, DisplayModelFactory* displayFactory, CxfWrapper* cxf);
  // The factories the frame was made with, which the page makers read while
  // the frame is under construction.
  ModelFactory* modelFactory() const { return _modelFactory; }
  DisplayModelFactory* displayModelFactory() const { return _displayModelFactory; }
  ~MainFrame() override;

  // The frame's pages and models, each in its member; a member is null
  // while its object was not made or after it was deleted.
  const FramePages& pages() const { return _pages; }
  // An object the frame made, with the name of its member (for logs and
  // tests).
  struct MadePage {
    QString name;
    QPointer<QObject> object;
  };
  // What the frame made, in the order it was made.
  const std::vector<MadePage>& madePages() const { return _madePages; }
  // The names of madePages, in their order.
  QStringList pageNames() const;
  // The members whose page or model was not made (a maker or a model
  // factory answered nothing, e.g. for want of the model under it), in the
  // order asked, each once.
  const QStringList& missingPages() const { return _missingPages; }

  // The engine's version as "major.minor.revision.build".
  static QString productVersionText();

 signals:
  void sgImportButtonPressed(Step step);
  void sgSaveButtonPressed(Step step);
  void sgSaveWorkFlow(QString path);
  void sgLoadWorkFlow(QString path);
  void sgColorSpaceChanged(int colorSpace);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgMoveApplication();

  // ---- structure and construction (MainFrame.cpp, MainFrameViews.cpp) ----
 public:
  // The form's size, kept when no usable window geometry was stored.
  static constexpr int kFormWidth = 1085;
  static constexpr int kFormHeight = 838;
  // The window's size at a first start on a screen of that free area: the
  // size it has now, grown so that the widest and the tallest step page fit
  // the page area beside the left pane at its preferred width, but no larger
  // than the area allows; never smaller than now.
  QSize openingSize(const QRect& available) const;
  // The window, frame and all, within its screen's available area: made
  // smaller where it is larger, and moved to the area's top left where it
  // reaches past it.
  void fitIntoTheScreen();
  // The pages the workflow steps show in the page area, each once.
  static std::vector<FramePageRef> stepPages();

 private:
  // Keeps an object in its member (name and member: FRAME_PAGE); a null
  // object is logged as missing (one ERROR line naming the member). An owned
  // object is deleted by the frame's destructor; single instances of the
  // factories are not owned. Answers the object as given.
  template <class Member, class Object>
  Object* keepPage(const char* name, QPointer<Member> FramePages::*member, Object* object, bool owned = true) {
    if constexpr (std::is_base_of_v<Member, Object>)
      _pages.*member = object;
    else
      _pages.*member = qobject_cast<Member*>(object);
    recordPage(name, (_pages.*member).data(), owned);
    return object;
  }
  void recordPage(const char* name, QObject* object, bool owned);
  // Keeps a page and puts it into a form container's layout.
  template <class Member>
  void placeFormPage(const char* name, QPointer<Member> FramePages::*member, Member* page, QWidget* container) {
    keepPage(name, member, page);
    placeInForm(page, container);
  }
  static void placeInForm(QWidget* page, QWidget* container);
  // Deletes the owned object of a member, if it is still alive, and resets
  // the member.
  template <class Member>
  void deletePage(QPointer<Member> FramePages::*member) {
    deleteOwned(_pages.*member);
    _pages.*member = nullptr;
  }
  template <class... Members>
  void deletePages(Members... members) {
    (deletePage(members), ...);
  }
  void deleteOwned(QObject* object);
  // Deletes what the frame made and owns, in the order the pages and models
  // need, and clears the process-wide pointers to them.
  void deleteMadePages();
  void createPrinterViews(ModelFactory* factory, DisplayQAReferenceInfo* displayQAReference);
  void createDisplayViews(DisplayModelFactory* displayFactory);
  void createLinkProfileViews(ModelFactory* factory);
  void createScannerViews();
  void openLogStreams();
  void createNavigationBar();
  void fillDeviceCombo();
  void applyCustomization();
  // The workflow selector the landing page is shown with.
  QWidget* workflowSelectorPage() const;
  void restoreDeviceSelection();
  void setWorkflowButtonTexts();
 private slots:
  void on_cbColorSpace_activated(int index);

 private:
  ModelFactory* _modelFactory = nullptr;
  DisplayModelFactory* _displayModelFactory = nullptr;
  CxfWrapper* _cxfWrapper = nullptr;
  FramePages _pages;
  std::vector<MadePage> _madePages;
  QStringList _missingPages;
  // The objects the frame made and deletes, in the order they were made.
  std::vector<QPointer<QObject>> _ownedPages;
  QTimer* _helpTimer = nullptr;
  QPointer<QWidget> _hoveredWidget;
  // The start button of each workflow kind that has one, in kind order.
  std::vector<std::pair<WorkflowKind, QWidget*>> _workflowButtons;
  std::vector<LogMessageObserver*> _logObservers;
  QLabel* _statusLabel = nullptr;
  iPhotoButton* _fullScreenButton = nullptr;
  iPhotoButton* _loadWorkflowButton = nullptr;
  iPhotoButton* _saveWorkflowButton = nullptr;
  iPhotoButton* _helpButton = nullptr;
  iPhotoButton* _homeButton = nullptr;
  iPhotoButton* _assetsButton = nullptr;
  Step _currentStep = Step::Unknown;
  bool _fullScreen = false;
  bool _infoPanelShown = false;
  bool _initializePatches = true;
  bool _scannerProWorkflow = false;

  // ---- signal wiring (MainFrameWiring.cpp) ----
  // Makes the frame's typed connections between its pages, models, the
  // workflow pane and itself, and its window shortcuts; once, while
  // constructing.
  void connectSignals();
  // The step buttons and other ends the connections join besides the page
  // table, each fetched once.
  struct WiringEnds;
  WiringEnds wiringEnds();
  // One group of senders each (the frame and its pane, the asset browser,
  // printer, printer profile, print QA, display, display QA, film, scanner,
  // link, analysis).
  void connectFrameSignals(const WiringEnds& ends);
  void connectAssetBrowserSignals(const WiringEnds& ends);
  void connectPrinterSignals(const WiringEnds& ends);
  void connectPrinterProfileSignals(const WiringEnds& ends);
  void connectPrintQASignals(const WiringEnds& ends);
  void connectDisplaySignals(const WiringEnds& ends);
  void connectDisplayQASignals(const WiringEnds& ends);
  void connectFilmSignals(const WiringEnds& ends);
  void connectScannerSignals(const WiringEnds& ends);
  void connectLinkSignals(const WiringEnds& ends);
  void connectAnalysisSignals(const WiringEnds& ends);
  // Wires the printer patch-set page; does nothing while it does not exist or
  // once it is wired (the step switching makes the page again when it was
  // deleted).
  void connectPatchSetView();
  QPointer<QObject> _wiredPatchSetView;

 private:

  // ---- workflow switching (MainFrameSwitching.cpp) ----
 protected slots:
  // Shows the help topic of the current kind and step in the help panel.
  void updateHelpForStep();
 private slots:
  void onLandingsButtonClicked();
  // Home, and Back or Next where they read "Home", and the head-mismatch
  // dialog's Home: the workflow is left unless the user keeps readings that
  // no file keeps.
  void onHomeButtonClicked();
  // The Home button: the same.
  void onHomeButtonPressed();
  // A workflow file read (or not): the finished runs it replaced are no
  // longer unsaved.
  void onWorkflowFileRead(bool read);
  // Shows the page of a step.
  void onWorkflowButtonPressed(Step step);
  // Enters a workflow kind in a test-chart colour space.
  void onWorkFlowTypeChanged(WorkflowKind kind, int colorSpace);
  void on__importButton_clicked();
  void on__saveButton_clicked();
  void on__backButton_clicked();
  void on__nextButton_clicked();
  // button: 1 Load Workflow, 2 Save Workflow.
  void onEnableWorkflowButton(int button, bool enable);
  void onEnableGoNextButton(bool showButton);
  void onInitializePatches(bool initialize);
  // A print-QA workflow file was read: its pages are made ready as entering
  // print QA makes them, without laying a wedge out (the file brought it).
  void onPrinterQAWorkflowRead();
  // A printer or film profile built and saved, or opened: the readings it
  // gives back are kept.
  void onPrinterProfileLoaded();
  void onfocusChanged(QWidget* old, QWidget* newWidget);
 private:
  // Next and Back look by whether the workflow pane has a next or previous step.
  void updateNavigationButtons();
  // The one way to the landing page out of a workflow, and the one place
  // what was measured is let go (the chart record, the display run or check,
  // the uniformity grid): asks first, as Home asks; false when the user
  // keeps the readings and stays. A door that asked the question itself
  // says so (asked), and it is not asked again.
  bool leaveForTheLandingPage(bool asked = false);
  // A start button the workflow pane shows beside a workflow leaves it as
  // Home does: true on the landing page, or once Home's way out was taken.
  bool leaveForAStartButton();
  // The display run, check and uniformity grid as they stand are kept by a
  // file (a workflow file read into them).
  void forgetUnsavedRuns();
  // Before a workflow file replaces the current workflow (Load Workflow, a
  // drop, the asset tree, the saved workflows): the same question.
  static bool mayReplaceReadings();
  // Whether Next or a later step's button may go past the step: a step that
  // needs something first (print QA's wedge read whole, its reference)
  // asks for it and stays.
  bool mayPassStep(Step step);
  // Brings the asset browser back when a step leaves the saved workflows or
  // the patch viewer on the left.
  void adjustLeftPaneForStep(Step step);
  // Runs the preparations of a kind before its first step; answers that step.
  Step prepareWorkflowKind(WorkflowKind kind, int colorSpace);
  // Shows the page of a step (what onWorkflowButtonPressed does).
  void showStep(Step step);
  // The per-step work of showStep; answers whether Back shows.
  bool showStepPage(Step step, WorkflowKind kind, bool backShown);
  // The page-area state of a step without a page.
  void showNoPage();
  // Makes the printer patch-set page again when a step needs it and it is gone.
  QObject* remakePatchSetView();

  // ---- file routing, side pages and service windows (MainFrameRouting.cpp) ----
 public:
  // The profile-selection page of the device-link workflow: 0 the source
  // page, 1 the destination page; null for anything else.
  Q_INVOKABLE QObject* selectProfilesView(int which) const;
  // Asks the asset browser to rebuild for the current workflow kind.
  static void emitRebuildAssetView();
  // The support text: operating system, versions, window edges of the frame,
  // displays and whether the maker's data folder can be written; seven
  // parts, each ending in a line break.
  static QString productInformationText(QWidget* frame);
  // Writes productInformationText of this frame as one INFO entry to the
  // product-information log; asked before the frame is first shown (the
  // landing page is made with the frame), it writes at that show, so that
  // the window coordinates are the shown window's.
  Q_INVOKABLE void logProductInformation();
 public slots:
  void onFileSelectedForLoading(const QModelIndex& index);
  void onIccProfileDropped(const QString& profileName);
  void onLoadWorkFlowButtonClicked();
  void onSaveWorkFlowButtonClicked();
  void onWorkflowLoaded(Step step);
  void onShowPatchViewerDialog(int index);
  void onShowAdvancedEditor(bool& show);
  void onSetAssetViewWidth(int maxwidth);
  void onTransmissiveDragnDropped(const QString& fileName, Step workflowStep);
  void onUpdateTransmissiveCorePatches();
  void displayProductInfo();
  void openLogsDirectoryProductInfo();
  void displayConnectedDevices();
  void showHiddenMsg();

 private:
  // The last stage of a profile drop: lighting parameters, profile settings
  // and the profile itself of the printer or transmissive workflow.
  void loadProfileSettingsFromProfile(const QString& profileName);
  // A file chosen in the asset browser, by extension, kind and step: the
  // light-box transmissive kind and every other kind but the scanning-table
  // one.
  void routeTransmissiveAsset(const QString& name, Step step);
  void routeAssetFile(const QString& name, WorkflowKind kind, Step step);
  // Offers a dropped profile to the workspace; a copy rebuilds the browser.
  void offerProfileToWorkspace(const QString& profileName, WorkflowKind kind);


  // ---- starting workflows, modes, window behaviour and start buttons (MainFrameStart.cpp) ----
 public:
  // Starts a workflow kind in a test-chart colour space (-1: none).
  void startWorkflow(WorkflowKind kind, int colorSpace);
  // Shows the patch viewer in the left pane, or leaves it for the help
  // panel or the assets.
  Q_INVOKABLE void showDetailPage(bool show);
  // Enables the start buttons for the announced colour space and the head of
  // the handheld, and marks them " (M3)" while the M3 head is on.
  void updateWorkflowButtons();
  // The label without any " (M3)" from its last one on, with one " (M3)"
  // appended when suffix is true.
  static QString m3LabelText(const QString& label, bool suffix);
  // Whether a kind may start for a test-chart colour space (0 to 5).
  static bool workflowAllowedForColorSpace(WorkflowKind kind, int colorSpace);
  // Whether a kind measures under an illumination condition (3: M3).
  static bool workflowSupportsCondition(WorkflowKind kind, int condition);
  // How many locks of the user interface are held.
  int uiLockCount() const { return _uiLockCount + static_cast<int>(_uiLockHolders.size()); }
 public slots:
  void onLockUI(bool lock);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
 protected slots:
  void updateHelp();

 private slots:
  void on_assetsRefresh_clicked();
  void on_btnScannerProfiling_clicked();
  void onMaxButtonClicked();
  void onInfoButtonClicked();
  void onHelpButtonClicked();
  void onAssetsButtonClicked();
  void onLockButtonToggled(bool on);
  void onEasyModeButtonToggled(bool checked);
  void onProModeButtonToggled(bool checked);
  void onUpdateWriteProtection(bool lockWriteProtection, bool isWriteProtected);
  void onStartIterativeProfileWithProfileName(const QString& profileName, WorkflowKind kind);
  void onIterativeDisplayQA();
  void onIterativeDisplay();
  void onIterativeProjectorQA();
  void onIterativeProjector();
  void onEasyModeDisplayProfilingButtonClicked();
  void onEasyModeProjectorProfilingButtonClicked();
  void onEasyModePrinterProfilingButtonClicked();
  void onEasyModeScannerProfilingButtonClicked();

  void onHeadChanged();
  void onDeviceControllerState();
  void onGoHomeAndUpdateLabels();
  void on_btnDisplayProfiling_clicked();
  void on_btnDisplayQA_clicked();
  void on_btnDisplayUniformity_clicked();
  void on_btnLoadCalibration_clicked();
  void on_btnAdvancedEditor_clicked();
  void on_btnProjectorProfiling_clicked();
  void on_btnProjectorQA_clicked();
  void on_btnPrinterLinearization_clicked();
  void on_btnPrinterProfiling_clicked();
  void on_btnPrinterREZProfiling_clicked();
  void on_btnPrinterProfileOptimization_clicked();
  void on_btnPrinterQA_clicked();
  void on_btnTransmissiveProfiling_clicked();
  void on_btnTarvoTransmissiveProfiling_clicked();
  void on_btnTabulaProof_clicked();
  void on_btnDataAnalysis_clicked();
  void on_btnPrinterMeasureChart_clicked();
  void on_btnPrinterMeasureReference_clicked();
  void on_btnLinkProfiling_clicked();
  void on_btnLighting_clicked();
  void on_btnPatchSetEditor_clicked();
  void onSwitchWorkflowSelectorClicked();
  void on_displayWidgetButton_clicked(bool checked);
  void on_projectorWidgetButton_clicked(bool checked);
  void on_printerWidgetButton_clicked(bool checked);
  void on_toolsWidgetButton_clicked(bool checked);
  void on_scannerWidgetButton_clicked(bool checked);
  void switchBtnImg();
  void onLanternaCalButtonClicked();
  void onLinkProfileButtonClicked();
  void onBrioPrinterProfilingButtonClicked();
  void onBtnManageProfilesClicked();
  void onColorSpaceChanged(int colorSpace);

 private:
  // The usage event of a start button, then the start of its kind in the
  // current test-chart colour space.
  void startFromButton(const QString& eventText, WorkflowKind kind);
  // Slides the left pane to one of its pages.
  void slideLeftPane(QWidget* page);
  // The left pane a page is shown with when the help is not asked for: the
  // workflow selector of the edition on the landing page; in a workflow the
  // assets, or the help itself in Basic mode.
  QWidget* restingLeftPane() const;
  void setSwitchButtonIcons(const QString& path);
  void applyUiLock();

  int _availabilityColorSpace = -1;
  // Locks of the user interface taken by direct calls, and the pages that
  // hold one through their signals.
  int _uiLockCount = 0;
  // The workflow selector got its preferred width at the first show.
  bool _leftPaneSized = false;
  // No stored window geometry was restored: the window takes its opening
  // size at the first show.
  bool _firstStart = false;
  // That size is fitted into the screen again once the window manager has
  // framed the window.
  bool _fitOnceFramed = false;
  // The product information waits for the first show.
  bool _productInformationPending = false;
  QHash<QObject*, QMetaObject::Connection> _uiLockHolders;
};
