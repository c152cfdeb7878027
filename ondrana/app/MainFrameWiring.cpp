/*
 * Joins the application's main window to its pages, models, workflow pane, step buttons and
 * process-wide objects through Qt signals and slots. connectSignals takes one snapshot of the
 * shared ends in WiringEnds and hands it to the group functions, which fetch the remaining ends
 * from _pages and connect them through wireEnds. At run time, files picked in the asset tree or
 * dropped on step buttons travel to page slots, models tell one another and the pages about
 * changes, and pages report finished steps to the pane. Statement order matters, since the
 * receivers of one signal run in connection order. The patch-set page has its own entry,
 * connectPatchSetView, which may be called repeatedly.
 */
#include "app/MainFrame.h"
#include "core/RunningWorkflow.h"
#include "app/DisplayModelFactory.h"

#include "analysis/DataAnalysisView.h"
#include "app/Customization.h"
#include "app/DisplayDeviceFactory.h"
#include "app/LandingsView.h"
#include "assets/AssetTreeView.h"
#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "assets/InfoView.h"
#include "assets/WorkflowAssetView.h"
#include "charts/ControlWedgeView.h"
#include "charts/EasyModePrinterSelectView.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayMeasurementView.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayPatchSetView.h"
#include "display/DisplayWorkflowModel.h"
#include "display/QuitDisplayHandler.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "measurement/DataSetView.h"
#include "measurement/DefinePatchChartView.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/CreateProfileWorkflowModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/REZParametersView.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "printing/PatchWedgeView.h"
#include "printing/ReferenceQASettingsView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"
#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "widgets/M3MismatchDialog.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// Connects a signal to a slot when both ends exist: a page or model that was
// not made is reported where the frame failed to make it, and only its own
// connections are left out. A pair connected twice would run its slot twice
// on one signal, so the second is refused and reported.
template <class Sender, class Signal, class Receiver, class Slot>
void wireEnds(Sender* sender, Signal signal, Receiver* receiver, Slot slot,
              Qt::ConnectionType type = Qt::AutoConnection) {
  // An absent end is passed over without a word here, so a missing connection has to be traced
  // back to the place that should have made the object. The test must come before the connect
  // below, because the warning there reads the class name and object name through both pointers.
  if (!sender || !receiver)
    return;
  // UniqueConnection is a flag that is or-ed onto the connection type: AutoConnection (0) becomes
  // 0x80 and QueuedConnection (2) becomes 0x82, so the delivery mode survives. A repeated pair
  // makes connect return an invalid connection, which tests false and leads to the warning. Qt can
  // compare member functions but not lambdas for this, so a slot passed to wireEnds has to be a
  // member function pointer; the one lambda slot in connectPrinterSignals uses plain connect for
  // that reason.
  if (!QObject::connect(sender, signal, receiver, slot, Qt::ConnectionType(type | Qt::UniqueConnection)))
    qWarning("MainFrame: %s %s is connected twice to one slot of %s %s", sender->metaObject()->className(),
             QMetaMethod::fromSignal(signal).methodSignature().constData(), receiver->metaObject()->className(),
             qPrintable(receiver->objectName()));
}

// The frame's window shortcuts and the frame slot each one calls.
struct WindowShortcut {
  // Shortcut text in the form QKeySequence parses, such as "Ctrl+Shift+Alt+I". It is read through
  // QString::fromLatin1, so the text has to stay within Latin-1.
  const char* keys;
  // A member of MainFrame taking no arguments, which is what QShortcut::activated can call
  // directly. A slot that needs an argument cannot go into the table without changing this type.
  void (MainFrame::*slot)();
};

} // namespace

// The ends of the connections that are not the frame's pages and models (the
// page table has those): its workflow pane, its step buttons, the browsers'
// trees and the process-wide objects, fetched once each, as their classes;
// null where one does not exist, which leaves out only its own connections.
struct MainFrame::WiringEnds {
  // The pointers in this struct own nothing. The struct lives for the length of one connectSignals
  // call, and Qt removes a connection by itself when its sender or receiver is destroyed, so
  // nothing here has to be cleared later. Every field starts as null so that one left unfilled is
  // skipped by wireEnds.
  WorkflowView* pane = nullptr;
  M3MismatchDialog* mismatchDialog = nullptr;
  Customization* customization = nullptr;
  Tarvo3TransmissiveAssets* tableAssets = nullptr;
  QCoreApplication* application = nullptr;
  // From here to btnDefineChart the fields are buttons belonging to the workflow pane. A new step
  // button needs three things to take effect: a field here, its lookup in wiringEnds, and
  // connections in the group function that handles its step.
  WorkflowButton* iccProfileButton = nullptr;
  WorkflowButton* iccDisplayProfileButton = nullptr;
  WorkflowButton* transmissiveIccProfileButton = nullptr;
  WorkflowButton* transmissiveTestChartButton1 = nullptr;
  WorkflowButton* transmissiveTestChartButton2 = nullptr;
  WorkflowButton* transmissiveLightSourceButton = nullptr;
  WorkflowButton* transmissiveBacklightButton = nullptr;
  WorkflowButton* transmissiveMeasurementButton1 = nullptr;
  WorkflowButton* transmissiveMeasurementButton2 = nullptr;
  WorkflowButton* transmissiveLightingButton = nullptr;
  WorkflowButton* transmissiveProfileSettingsButton = nullptr;
  // Unlike its neighbours this one is not looked up by name: the pane itself says which button
  // shows page-count texts. The same accessor is asked again in connectPatchSetView, so the film
  // chart page and the patch-set page send their counts to whatever button the pane names at the
  // time of wiring.
  WorkflowButton* pageNumInfoReceiver = nullptr;
  WorkflowButton* displayPatchSetButton = nullptr;
  WorkflowButton* displayQAReferenceButton = nullptr;
  WorkflowButton* printerQAReferenceButton = nullptr;
  WorkflowButton* patchSetButton = nullptr;
  WorkflowButton* testChartButton = nullptr;
  WorkflowButton* btnSourceProfile = nullptr;
  WorkflowButton* btnDestinationProfile = nullptr;
  WorkflowButton* btnICCLinkProfile = nullptr;
  WorkflowButton* dataSetAButton = nullptr;
  WorkflowButton* dataSetBButton = nullptr;
  WorkflowButton* btnPatchSetEditor = nullptr;
  WorkflowButton* rezButton = nullptr;
  WorkflowButton* qaReportButton = nullptr;
  WorkflowButton* measurementButton = nullptr;
  WorkflowButton* linearizationButton = nullptr;
  WorkflowButton* lightingButton = nullptr;
  WorkflowButton* profileSettingsButton = nullptr;
  WorkflowButton* displayProfileOptionsButton = nullptr;
  WorkflowButton* displayProfileSettingsButton = nullptr;
  WorkflowButton* displayPatchesMeasurementButton = nullptr;
  WorkflowButton* btnLinkProfileSettings = nullptr;
  WorkflowButton* holeyCheckerButton = nullptr;
  WorkflowButton* btnDefineMeasurement = nullptr;
  WorkflowButton* btnDefineChart = nullptr;
  // The two trees belong to pages and are reached through them, so each is null exactly when its
  // page is missing or has no tree to give. The file-loading signals come from the trees rather
  // than from the pages around them, which is why they are ends in their own right.
  AssetTreeView* assetTree = nullptr;
  WorkflowAssetTreeView* savedWorkflowTree = nullptr;
};

// Reads _workflowFrame and _pages as they stand at the moment of the call, so the pane and the
// pages have to be made first. An end that is still missing stays null in the returned snapshot,
// and making the object afterwards does not add its connections; the patch-set page has
// connectPatchSetView for that case.
MainFrame::WiringEnds MainFrame::wiringEnds() {
  WiringEnds ends;
  WorkflowView* pane = _workflowFrame;
  ends.pane = pane;
  // The workflow pane's step buttons, by object name; a name the pane lacks
  // would leave its connections out unseen, so it is reported.
  auto step = [pane](const char* name) -> WorkflowButton* {
    // Without a pane every lookup gives null and prints nothing, which avoids a long row of
    // warnings that would all have one cause. With a pane, a wrong name gives null as well but is
    // reported by name.
    if (!pane)
      return nullptr;
    // The lookup goes by Qt object name, so renaming a button in the pane without changing the
    // text here still compiles and shows up only as a warning at run time.
    WorkflowButton* button = pane->button(QString::fromLatin1(name));
    if (!button)
      qWarning("MainFrame: the workflow pane has no step button %s", name);
    return button;
  };
  // Each end is fetched once, as its class. The process-wide objects:
  ends.mismatchDialog = M3MismatchDialog::instance();
  // Singletons are fetched through their own instance functions and may outlive the window. The
  // connections made with them end when either side is destroyed, so a destroyed frame is not
  // called by them.
  ends.customization = Customization::instance();
  ends.tableAssets = Tarvo3TransmissiveAssets::instance();
  ends.application = QCoreApplication::instance();
  // The pane's step buttons and the receivers of its texts.
  ends.iccProfileButton = step("_iccProfileButton");
  ends.iccDisplayProfileButton = step("_iccDisplayProfileButton");
  ends.transmissiveIccProfileButton = step("_transmissiveIccProfileButton");
  ends.transmissiveTestChartButton1 = step("_transmissiveTestChartButton1");
  ends.transmissiveTestChartButton2 = step("_transmissiveTestChartButton2");
  ends.transmissiveLightSourceButton = step("_transmissiveLightSourceButton");
  ends.transmissiveBacklightButton = step("_transmissiveBacklightButton");
  ends.transmissiveMeasurementButton1 = step("_transmissiveMeasurementButton1");
  ends.transmissiveMeasurementButton2 = step("_transmissiveMeasurementButton2");
  ends.transmissiveLightingButton = step("_transmissiveLightingButton");
  ends.transmissiveProfileSettingsButton = step("_transmissiveProfileSettingsButton");
  // No warning is printed when the pane has no such receiver, in contrast to the named lookups.
  // The film chart page's count connection is then simply left out.
  ends.pageNumInfoReceiver = pane ? pane->pageNumInfoReceiver() : nullptr;
  ends.displayPatchSetButton = step("_displayPatchSetButton");
  ends.displayQAReferenceButton = step("_displayQAReferenceButton");
  ends.printerQAReferenceButton = step("_printerQAReferenceButton");
  ends.patchSetButton = step("_patchSetButton");
  ends.testChartButton = step("_testChartButton");
  // The text is the button's object name, which here is the field name with an underscore in
  // front: the field btnSourceProfile is filled from "_btnSourceProfile". Keeping that pattern
  // makes a mismatch easy to spot.
  ends.btnSourceProfile = step("_btnSourceProfile");
  ends.btnDestinationProfile = step("_btnDestinationProfile");
  ends.btnICCLinkProfile = step("_btnICCLinkProfile");
  ends.dataSetAButton = step("_dataSetAButton");
  ends.dataSetBButton = step("_dataSetBButton");
  ends.btnPatchSetEditor = step("_btnPatchSetEditor");
  ends.rezButton = step("_rezButton");
  ends.qaReportButton = step("_qaReportButton");
  ends.measurementButton = step("_measurementButton");
  ends.linearizationButton = step("_linearizationButton");
  ends.lightingButton = step("_lightingButton");
  ends.profileSettingsButton = step("_profileSettingsButton");
  ends.displayProfileOptionsButton = step("_displayProfileOptionsButton");
  ends.displayProfileSettingsButton = step("_displayProfileSettingsButton");
  ends.displayPatchesMeasurementButton = step("_displayPatchesMeasurementButton");
  ends.btnLinkProfileSettings = step("_btnLinkProfileSettings");
  ends.holeyCheckerButton = step("_holeyCheckerButton");
  ends.btnDefineMeasurement = step("_btnDefineMeasurement");
  ends.btnDefineChart = step("_btnDefineChart");
  // The browsers' trees.
  ends.assetTree = _pages.assetView ? _pages.assetView->assetTreeView() : nullptr;
  // Goes through the page because the tree is its child. The test on the page is needed since
  // calling workflowTreeView on a null page would be a crash, while a null tree is just skipped
  // later.
  ends.savedWorkflowTree = _pages.savedWorkflowView ? _pages.savedWorkflowView->workflowTreeView() : nullptr;

  return ends;
}

// The connections, one function per group of senders: within a group they
// are made in the order written, and where one signal has several
// receivers their slots run in that order. A sender's connections all stand
// in its group, so the order of the groups changes no signal's order.
void MainFrame::connectSignals() {
  // One snapshot serves all groups, so they agree on the ends even though each runs separately.
  // This function is meant for a single run per frame: wireEnds would refuse repeats, but the
  // window shortcuts, the white-point lambda and the scanning-table drops are connected plainly
  // and would be doubled by a second run.
  const WiringEnds ends = wiringEnds();
  // The frame group goes first. This matters for sgImportButtonPressed, which gets one further
  // receiver, the uniformity measurement page, in connectDisplayQASignals; that page therefore
  // hears a Load press after the pages connected here.
  connectFrameSignals(ends);
  connectAssetBrowserSignals(ends);
  connectPrinterSignals(ends);
  connectPrinterProfileSignals(ends);
  connectPrintQASignals(ends);
  connectDisplaySignals(ends);
  connectDisplayQASignals(ends);
  connectFilmSignals(ends);
  connectScannerSignals(ends);
  connectLinkSignals(ends);
  connectAnalysisSignals(ends);
}

// The frame's own signals, its workflow pane's, the workflow model's, the
// landing page's and the process-wide objects', and its window shortcuts.
void MainFrame::connectFrameSignals(const WiringEnds& ends) {
  // The locals are plain pointers because wireEnds deduces its types from plain pointers and
  // cannot do so from the holders in _pages; data() unwraps them and gives null for a page that
  // does not exist. They are needed during wiring only, as the connections keep track of the
  // objects themselves.
  auto* pane = ends.pane;
  auto* mismatchDialog = ends.mismatchDialog;
  auto* customization = ends.customization;
  auto* application = ends.application;
  // A page that is made after this point is read as null and stays unconnected, so anything new in
  // this list has to be put into _pages before connectSignals is called.
  auto* assetView = _pages.assetView.data();
  auto* landingsView = _pages.landingsView.data();
  auto* patchSetModel = _pages.patchSetModel.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* printerIccProfileView = _pages.printerIccProfileView.data();
  auto* measurementWidgetForm = _pages.measurementWidgetForm.data();
  auto* lightingParametersView = _pages.lightingParametersView.data();
  auto* displayProfileOptionsView = _pages.displayProfileOptionsView.data();
  auto* testChartView = _pages.testChartView.data();
  auto* displayProfileSettingsView = _pages.displayProfileSettingsView.data();
  auto* linearizationView = _pages.linearizationView.data();
  auto* referenceQASettingsView = _pages.referenceQASettingsView.data();
  auto* rezParametersView = _pages.rezParametersView.data();
  auto* printerProfileSettingsView = _pages.printerProfileSettingsView.data();
  auto* displayPatchSetView = _pages.displayPatchSetView.data();
  auto* displayMeasurementView = _pages.displayMeasurementView.data();
  auto* displayQAReferenceView = _pages.displayQAReferenceView.data();
  auto* dataSetViewA = _pages.dataSetViewA.data();
  auto* sourceProfilesView = _pages.sourceProfilesView.data();
  auto* destinationProfilesView = _pages.destinationProfilesView.data();
  auto* dataSetViewB = _pages.dataSetViewB.data();
  auto* linkProfileSettingsView = _pages.linkProfileSettingsView.data();
  auto* patchSetEditorView = _pages.patchSetEditorView.data();
  auto* referenceQASettingsModel = _pages.referenceQASettingsModel.data();
  auto* testChartModel = _pages.testChartModel.data();
  auto* printerIccProfileModel = _pages.printerIccProfileModel.data();
  auto* qAReportView = _pages.qAReportView.data();
  auto* savedWorkflowView = _pages.savedWorkflowView.data();
  auto* quitDisplayHandler = _pages.quitDisplayHandler.data();
  auto* testChartButton = ends.testChartButton;
  // ---- into the frame
  wireEnds(mismatchDialog, &M3MismatchDialog::sgDeviceControllerState, this, &MainFrame::onDeviceControllerState);
  wireEnds(mismatchDialog, &M3MismatchDialog::sgGoHomeAndUpdateLabels, this, &MainFrame::onGoHomeAndUpdateLabels);
  wireEnds(mismatchDialog, &M3MismatchDialog::sgHeadChanged, this, &MainFrame::onHeadChanged);
  // The frame listens to its own signal, so code that emits sgColorSpaceChanged gets
  // onColorSpaceChanged run as well as whatever else may be connected. With the automatic
  // connection type and a single object on both ends, an emission from the frame's own thread runs
  // the slot before emit returns.
  wireEnds(this, &MainFrame::sgColorSpaceChanged, this, &MainFrame::onColorSpaceChanged);
  wireEnds(landingsView, &LandingsView::sgEasyModeButtonToggled, this, &MainFrame::onEasyModeButtonToggled);
  wireEnds(landingsView, &LandingsView::sgProModeButtonToggled, this, &MainFrame::onProModeButtonToggled);
  // The four profiling buttons of easy mode have one slot each, so the choice of workflow is fixed
  // by the connection. QPushButton::clicked carries a bool; Qt drops trailing arguments that a
  // slot does not take.
  wireEnds(_displayProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModeDisplayProfilingButtonClicked);
  wireEnds(_projectorProfilingButton, &QPushButton::clicked, this,
           &MainFrame::onEasyModeProjectorProfilingButtonClicked);
  wireEnds(_printerProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModePrinterProfilingButtonClicked);
  wireEnds(_scannerProfilingButton, &QPushButton::clicked, this, &MainFrame::onEasyModeScannerProfilingButtonClicked);
  // Both selector buttons share the same two slots. A press emits pressed first, so switchBtnImg
  // runs before onSwitchWorkflowSelectorClicked, which waits for released. Connecting the selector
  // slot to pressed instead would put it ahead of the image change, as it is connected first.
  wireEnds(btnSwitchToPresetWorkflow, &QPushButton::released, this, &MainFrame::onSwitchWorkflowSelectorClicked);
  wireEnds(btnSwitchToPresetWorkflow, &QPushButton::pressed, this, &MainFrame::switchBtnImg);
  wireEnds(btnSwitchToSavedWorkflow, &QPushButton::released, this, &MainFrame::onSwitchWorkflowSelectorClicked);
  wireEnds(btnSwitchToSavedWorkflow, &QPushButton::pressed, this, &MainFrame::switchBtnImg);
  wireEnds(pane, &WorkflowView::sgHomeButtonClicked, this, &MainFrame::onHomeButtonClicked);
  wireEnds(workflowModel, &WorkflowModel::sgWorkFlowTypeChanged, this, &MainFrame::onWorkFlowTypeChanged);
  // This slot is the common way to move to a step. Besides the pane it is reached from the printer
  // and film profile settings models and from the holey checker model, which can ask for a step
  // change as if its button had been pressed. A change to its arguments therefore affects four
  // senders in different groups.
  wireEnds(pane, &WorkflowView::sgWorkflowButtonPressed, this, &MainFrame::onWorkflowButtonPressed);
  // The signal and slot names do not pair up here: the request to jump to a step goes to
  // onWorkflowLoaded, while the model's sgWorkflowLoaded goes to onWorkflowFileRead further down.
  // Check both connections before renaming either slot.
  wireEnds(workflowModel, &WorkflowModel::sgJumpToWorkflowStep, this, &MainFrame::onWorkflowLoaded);
  wireEnds(pane, &WorkflowView::sgIterativeDisplayQA, this, &MainFrame::onIterativeDisplayQA);
  wireEnds(pane, &WorkflowView::sgIterativeDisplay, this, &MainFrame::onIterativeDisplay);
  wireEnds(pane, &WorkflowView::sgIterativeProjector, this, &MainFrame::onIterativeProjector);
  // The slot names have the form that Qt's connectSlotsByName looks for, on_<object>_<signal>, as
  // if for buttons named _nextButton and _backButton. Here they are reached through the pane's own
  // step signals, so the slots serve as the frame's next and back actions and not just as click
  // handlers.
  wireEnds(pane, &WorkflowView::sgNextWorkflowStep, this, &MainFrame::on__nextButton_clicked);
  wireEnds(pane, &WorkflowView::sgPeviousWorkflowStep, this, &MainFrame::on__backButton_clicked);
  // A callback and not a signal, because the pane needs an answer: the bool of mayPassStep decides
  // whether the step may be passed. The lambda captures the frame by pointer, and unlike a
  // connection it is not removed when the frame is destroyed, so the pane may call it only while
  // the frame lives.
  pane->setPassCheck([this](Step step) { return mayPassStep(step); });
  // The customization object and the pages below are separate senders with separate slots. The
  // connections from here to btnManageProfiles start whole workflows from the landing area and are
  // independent of one another, so their order has no effect.
  wireEnds(customization, &Customization::sgShowAdvancedEditorWorkflow, this, &MainFrame::onShowAdvancedEditor);
  wireEnds(btnLanternaCalibration, &QPushButton::clicked, this, &MainFrame::onLanternaCalButtonClicked);
  wireEnds(btnLinkProfile, &QPushButton::clicked, this, &MainFrame::onLinkProfileButtonClicked);
  wireEnds(btnBrioPrinterProfiling, &QPushButton::clicked, this, &MainFrame::onBrioPrinterProfilingButtonClicked);
  wireEnds(btnManageProfiles, &QPushButton::clicked, this, &MainFrame::onBtnManageProfilesClicked);

  // ---- from the frame to the pages: the page-data Load and Save buttons
  // act on whichever page owns the current step.
  wireEnds(this, &MainFrame::sgImportButtonPressed, referenceQASettingsView,
           &ReferenceQASettingsView::onImportButtonPressed);
  // A press reaches every page connected to the signal, whatever step is showing, because nothing
  // in the wiring selects one. The decision has to be made in the page slots, so a new page added
  // to this list must check in its slot whether the current step is its own, or it will react to
  // presses meant for others.
  wireEnds(this, &MainFrame::sgImportButtonPressed, testChartView, &TestChartView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, measurementWidgetForm,
           &MeasurementWidgetForm::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, linearizationView, &LinearizationView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, rezParametersView, &REZParametersView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, lightingParametersView,
           &LightingParametersView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, printerProfileSettingsView,
           &PrinterProfileSettingsView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayProfileOptionsView,
           &DisplayProfileOptionsView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayProfileSettingsView,
           &DisplayProfileSettingsView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayPatchSetView, &DisplayPatchSetView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayMeasurementView,
           &DisplayMeasurementView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayQAReferenceView,
           &DisplayQAReferenceView::onImportButtonPressed);
  // The two data sets use two objects of one class with the same slot. They are different
  // receivers, so the pair is not a repeat in the eyes of the unique connection and both are
  // accepted.
  wireEnds(this, &MainFrame::sgImportButtonPressed, dataSetViewA, &DataSetView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, sourceProfilesView, &SelectProfilesView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, destinationProfilesView,
           &SelectProfilesView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, dataSetViewB, &DataSetView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgImportButtonPressed, linkProfileSettingsView,
           &LinkProfileSettingsView::onImportButtonPressed);
  // The printer patch-set page is absent from this list and from the Save list below;
  // connectPatchSetView adds it to both signals, because that page is wired on its own.
  wireEnds(this, &MainFrame::sgImportButtonPressed, patchSetEditorView, &PatchSetEditorView::onImportButtonPressed);
  // The Save list is shorter than the Load list. The print-QA reference page, the source and
  // destination profile pages and the uniformity measurement page are connected to Load and not to
  // Save, so in this wiring a Save press does not reach them.
  wireEnds(this, &MainFrame::sgSaveButtonPressed, testChartView, &TestChartView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, measurementWidgetForm, &MeasurementWidgetForm::onSaveButtonPressed);
  // The measurement form has to know when readings are held in a file. It is told about a workflow
  // written here and about one read just below, and the connections further down tell it the same
  // about other kinds of files, so a new way of writing or reading readings needs a connection of
  // this sort too.
  wireEnds(workflowModel, &WorkflowModel::sgWorkflowSaved, measurementWidgetForm,
           &MeasurementWidgetForm::onWorkflowSaved);
  // sgWorkflowLoaded has a second receiver, the frame's onWorkflowFileRead, connected further
  // down. The form is connected first, so it has marked the loaded file as kept by the time the
  // frame's slot runs.
  wireEnds(workflowModel, &WorkflowModel::sgWorkflowLoaded, measurementWidgetForm,
           &MeasurementWidgetForm::onWorkflowFileKept);
  // Leaving asks about the finished runs and checks of this frame's display
  // models.
  if (_displayModelFactory)
    MeasurementWidgetForm::followDisplayRuns(_displayModelFactory->measurementInfo(),
                                             _displayModelFactory->qaReferenceInfo(),
                                             _displayModelFactory->uniformityInfo());
  // A printer or film profile saved (or opened) keeps the readings it gives
  // back.
  wireEnds(printerIccProfileModel, &PrinterIccProfileModel::sgProfileLoaded, this,
           &MainFrame::onPrinterProfileLoaded);
  // The film profile model is another object of the class used for printer profiles, so one frame
  // slot serves both. Passing the page holder's data() directly saves a local that would be used
  // once.
  wireEnds(_pages.transmissiveIccProfileModel.data(), &PrinterIccProfileModel::sgProfileLoaded, this,
           &MainFrame::onPrinterProfileLoaded);
  // So does a light-box file written or read: it holds the whole record.
  wireEnds(_pages.backlightMeasurementView.data(), &BacklightMeasurementView::sgReadingsKept, measurementWidgetForm,
           &MeasurementWidgetForm::onReadingsKept);
  // And a film chart measurement file written or read.
  wireEnds(_pages.transmissiveMeasurementView.data(), &TransmissiveMeasurementView::sgReadingsKept,
           measurementWidgetForm, &MeasurementWidgetForm::onReadingsKept);
  // And the viewing light box's file written or read, or its profile read.
  wireEnds(_pages.viewingBacklightMeasurementView.data(), &TransmissiveViewingBacklightMeasurementView::sgReadingsKept,
           measurementWidgetForm, &MeasurementWidgetForm::onReadingsKept);
  // The scanning table's spot, light-box, viewing light-box and chart files
  // and profiles alike.
  wireEnds(_pages.tarvo3TransmissiveWorkflow.data(), &Tarvo3TransmissiveWorkflow::sgReadingsKept,
           measurementWidgetForm, &MeasurementWidgetForm::onReadingsKept);
  // The Save list resumes here after the connections about kept readings. As these are different
  // signals, the interruption does not alter the order in which pages hear a Save press: chart
  // page, measurement form, then the pages from here on.
  wireEnds(this, &MainFrame::sgSaveButtonPressed, linearizationView, &LinearizationView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, rezParametersView, &REZParametersView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, lightingParametersView, &LightingParametersView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, printerProfileSettingsView,
           &PrinterProfileSettingsView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, displayProfileOptionsView,
           &DisplayProfileOptionsView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, displayProfileSettingsView,
           &DisplayProfileSettingsView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, displayPatchSetView, &DisplayPatchSetView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, displayMeasurementView, &DisplayMeasurementView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, displayQAReferenceView, &DisplayQAReferenceView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, dataSetViewA, &DataSetView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, dataSetViewB, &DataSetView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, linkProfileSettingsView,
           &LinkProfileSettingsView::onSaveButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, patchSetEditorView, &PatchSetEditorView::onSaveButtonPressed);
  // Saving goes to the workflow model and not to a page, because a workflow file covers more than
  // one step. The page-level signal sgSaveButtonPressed is separate and does not write a workflow
  // through this connection.
  wireEnds(this, &MainFrame::sgSaveWorkFlow, workflowModel, &WorkflowModel::onSaveWorkFlow);
  // The model has two entry slots for workflow files. onWorkflowDropped takes files from the
  // frame's own load signal, the pane, the asset tree, the saved-workflow page and the two
  // define-chart buttons; onLoadWorkFlow takes those from the saved-workflow tree and from the
  // other step buttons. A change to how files are opened has to consider both.
  wireEnds(this, &MainFrame::sgLoadWorkFlow, workflowModel, &WorkflowModel::onWorkflowDropped);
  // Whichever way a workflow file comes, it replaces what was measured only
  // after the question Home asks.
  workflowModel->setReplaceQuestion(&MainFrame::mayReplaceReadings);
  wireEnds(workflowModel, &WorkflowModel::sgWorkflowLoaded, this, &MainFrame::onWorkflowFileRead);
  // (the frame's sgRebuildAssetView is connected with the asset browser's, below)

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(workflowModel, &WorkflowModel::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  // The same pane slot is the target of sgAnimateUpdate from many models, pages and trees across
  // the groups. Whoever reports busy work there must use arguments the slot accepts, since connect
  // checks them at compile time.
  wireEnds(workflowModel, &WorkflowModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(workflowModel, &WorkflowModel::sgUpdatePageNumInfo, testChartButton, &WorkflowButton::onUpdateMetaInfo);

  // ---- workflow-pane buttons that start work on a page
  wireEnds(pane, &WorkflowView::sgIterativeProcessButtonClicked, printerIccProfileView,
           &PrinterIccProfileView::onIterativeProfileClicked);
  // Pane buttons for iterative work and for the holey checker both go to the printer profile page,
  // which starts the work itself. The page later reports back through
  // sgStartIterativeProfileWithProfileName and its progress signals, connected in
  // connectPrinterProfileSignals.
  wireEnds(pane, &WorkflowView::sgHoleyCheckerProcessButtonClicked, printerIccProfileView,
           &PrinterIccProfileView::onHoleyCheckerClicked);
  // show is the ordinary widget slot, so this connection brings the page up and starts no work of
  // its own unless the page adds some to being shown. The display profile settings page below is
  // handled the same way.
  wireEnds(pane, &WorkflowView::sgDisplayQAButtonClicked, displayQAReferenceView, &DisplayQAReferenceView::show);
  wireEnds(pane, &WorkflowView::sgDisplayButtonClicked, displayProfileSettingsView, &DisplayProfileSettingsView::show);
  wireEnds(pane, &WorkflowView::sgIterativeLinearizationProcessButtonClicked, linearizationView,
           &LinearizationView::onIterativeLinearizationClicked);
  // onRefreshAssetView is overloaded, and a bare member pointer would leave the compiler unable to
  // choose. QOverload picks the version taking the workflow kind and the step, which match what
  // the pane's signal passes.
  wireEnds(pane, &WorkflowView::sgRefreshAssetView, assetView,
           QOverload<WorkflowKind, Step>::of(&AssetView::onRefreshAssetView));

  // ---- rebuilding the asset browser
  wireEnds(workflowModel, &WorkflowModel::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  // onRebuildAssetView is the meeting point for files that pages have written and for step buttons
  // that ask for a new list: page, button, model and frame signals all end there. The frame's
  // signal lets code in the frame ask for a rebuild without reaching into the asset page.
  wireEnds(this, &MainFrame::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  // The saved-workflow page is rebuilt on request of two senders, the workflow model here and the
  // assets model in connectAssetBrowserSignals. They are separate senders, so one event that made
  // both emit would rebuild the list twice.
  wireEnds(workflowModel, &WorkflowModel::sgRebuildWorkflowSelector, savedWorkflowView,
           &WorkflowAssetView::onRebuildWorkflowSelector);

  // ---- files dropped on the step buttons
  wireEnds(pane, &WorkflowView::sgDisplayWorkflowDropped, workflowModel, &WorkflowModel::onWorkflowDropped);

  // ---- workflow files
  wireEnds(workflowModel, &WorkflowModel::sgInitializePatches, patchSetModel, &PatchSetModel::onInitializePatches);
  // The frame's slot is also connected to the measurement model's signal of the same name, in
  // connectPrinterSignals. A workflow read from a file thus resets the patch-set model, the frame
  // and the printer profile model, while a reset from the measurement model reaches the frame
  // alone.
  wireEnds(workflowModel, &WorkflowModel::sgInitializePatches, this, &MainFrame::onInitializePatches);
  // Last of the three receivers, so the profile model starts over when the patch-set model and the
  // frame have finished. Moving this line up would let it start from patches that have not been
  // reset yet.
  wireEnds(workflowModel, &WorkflowModel::sgInitializePatches, printerIccProfileModel,
           &PrinterIccProfileModel::onInitializeData);
  // The model asks the chart model whether something is unsaved, or reacts to it, through this one
  // connection. The chart model is the single receiver of the signal here, so no other page is
  // consulted by it.
  wireEnds(workflowModel, &WorkflowModel::sgCheckForSaved, testChartModel, &TestChartModel::onCheckForSaved);
  // The pages first, then the model that hands them the record.
  wireEnds(workflowModel, &WorkflowModel::sgPrinterQAInfoChanged, this, &MainFrame::onPrinterQAWorkflowRead);
  wireEnds(workflowModel, &WorkflowModel::sgPrinterQAInfoChanged, referenceQASettingsModel,
           &ReferenceQASettingsModel::onPrinterQAInfoChanged);

  // ---- printer models and pages
  wireEnds(workflowModel, &WorkflowModel::sgQAReferenceFileSelected, qAReportView,
           &DataAnalysisView::onQAReferenceFileSelected);
  // The report page learns its reference from several places: the workflow model here, the
  // print-QA settings page and model, and the display-QA reference page. All are direct calls into
  // the same page, so the file reported last is the one its slot saw last.
  wireEnds(workflowModel, &WorkflowModel::sgReferenceFileSelected, qAReportView,
           &DataAnalysisView::onReferenceFileSelected);

  // ---- display models and pages
  wireEnds(application, &QCoreApplication::aboutToQuit, quitDisplayHandler, &QuitDisplayHandler::aboutToQuit);

  // ---- device-link and data-compare pages
  static constexpr WindowShortcut kShortcuts[] = {
      {"Ctrl+Shift+Alt+I", &MainFrame::displayProductInfo},
      {"Ctrl+Shift+Alt+L", &MainFrame::openLogsDirectoryProductInfo},
      {"Ctrl+Shift+Alt+C", &MainFrame::displayConnectedDevices},
      {"Ctrl+Shift+Alt+M", &MainFrame::showHiddenMsg},
  };
  for (const WindowShortcut& key : kShortcuts) {
    // The frame is the parent and deletes the shortcut with itself, so the pointer need not be
    // kept. The object is new on each run, which puts it beyond the duplicate check; two shortcuts
    // with the same keys in one window make Qt emit activatedAmbiguously in place of activated,
    // and nothing here listens to that.
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.keys)), this);
    // With this context the keys work while the frame's window is the active one, whichever child
    // has the focus. In a separate top-level dialog that is active they do not reach the frame.
    shortcut->setContext(Qt::WindowShortcut);
    // Plain connect is enough because neither end can be null and the sender has just been made.
    // The slot comes from the table as a member pointer, so its signature has to match the type
    // declared in WindowShortcut.
    connect(shortcut, &QShortcut::activated, this, key.slot);
  }
}

// The asset browser's signals: files chosen there and its width.
void MainFrame::connectAssetBrowserSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  // The assets of the scanning table are wanted here for drags alone. They are a process-wide
  // object and not a page, so they come from the snapshot and not from _pages.
  auto* tableAssets = ends.tableAssets;
  auto* assetView = _pages.assetView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* linkProfileView = _pages.linkProfileView.data();
  auto* transmissiveTestChart2View = _pages.transmissiveTestChart2View.data();
  auto* measurementWidgetForm = _pages.measurementWidgetForm.data();
  auto* lightingParametersView = _pages.lightingParametersView.data();
  auto* displayProfileOptionsView = _pages.displayProfileOptionsView.data();
  auto* holeyCheckerView = _pages.holeyCheckerView.data();
  auto* testChartView = _pages.testChartView.data();
  auto* displayProfileSettingsView = _pages.displayProfileSettingsView.data();
  auto* linearizationView = _pages.linearizationView.data();
  auto* transmissiveTestChartView = _pages.transmissiveTestChartView.data();
  auto* referenceQASettingsView = _pages.referenceQASettingsView.data();
  auto* rezParametersView = _pages.rezParametersView.data();
  auto* printerProfileSettingsView = _pages.printerProfileSettingsView.data();
  auto* displayPatchSetView = _pages.displayPatchSetView.data();
  auto* displayMeasurementView = _pages.displayMeasurementView.data();
  auto* displayQAReferenceView = _pages.displayQAReferenceView.data();
  auto* sourceProfilesView = _pages.sourceProfilesView.data();
  auto* destinationProfilesView = _pages.destinationProfilesView.data();
  auto* linkProfileSettingsView = _pages.linkProfileSettingsView.data();
  auto* patchSetEditorView = _pages.patchSetEditorView.data();
  auto* definePatchChartView = _pages.definePatchChartView.data();
  auto* dataCompareView = _pages.dataCompareView.data();
  auto* backlightMeasurementView = _pages.backlightMeasurementView.data();
  auto* transmissiveMeasurementView = _pages.transmissiveMeasurementView.data();
  auto* viewingBacklightMeasurementView = _pages.viewingBacklightMeasurementView.data();
  auto* transmissiveProfileSettingsView = _pages.transmissiveProfileSettingsView.data();
  auto* infoDetails = _pages.infoDetails.data();
  auto* assetsModel = _pages.assetsModel.data();
  auto* savedWorkflowView = _pages.savedWorkflowView.data();
  // Most loading below starts from this tree and not from the page around it. If the asset page
  // does not exist the tree is null as well, and the whole set of loading connections is left out
  // without further messages.
  auto* assetTree = ends.assetTree;
  auto* savedWorkflowTree = ends.savedWorkflowTree;
  // ---- into the frame
  wireEnds(assetView, &AssetView::sgSetWidth, this, &MainFrame::onSetAssetViewWidth);
  // A double click is a request to load and goes to the frame, while a plain click, connected
  // further down, just shows the file's details on the info page. The frame's slot has to work out
  // where the file belongs, since the tree's signal comes from Qt's item view and names no page.
  wireEnds(assetTree, &AssetTreeView::doubleClicked, this, &MainFrame::onFileSelectedForLoading);
  // A profile picked for the printer profile page takes the same road as one dropped on a profile
  // step button: onIccProfileDropped in the frame is also the target of the printer, display and
  // film profile buttons. The frame stands in the middle there, and no profile page is called
  // directly by these signals.
  wireEnds(assetTree, &AssetTreeView::sgLoadInPrinterProfilePage, this, &MainFrame::onIccProfileDropped);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(assetTree, &AssetTreeView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(savedWorkflowTree, &WorkflowAssetTreeView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(assetView, &AssetView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(assetTree, &AssetTreeView::sgAssetDragged, pane, &WorkflowView::onAssetDragged);
  // One drag has two listeners: the pane first, then the scanning table's assets. Releasing the
  // file is passed to the pane alone, so the assets cannot count on a matching signal that ends
  // the drag.
  wireEnds(assetTree, &AssetTreeView::sgAssetDragged, tableAssets, &Tarvo3TransmissiveAssets::onAssetDragged);
  wireEnds(assetTree, &AssetTreeView::sgAssetReleased, pane, &WorkflowView::onAssetReleased);

  // ---- rebuilding the asset browser
  wireEnds(assetTree, &AssetTreeView::clicked, infoDetails, &InfoView::onFileSelected);
  wireEnds(assetsModel, &AssetsModel::sgRebuildWorkflowSelector, savedWorkflowView,
           &WorkflowAssetView::onRebuildWorkflowSelector);

  // ---- files chosen in the asset browser (the printer profile page's connection
  // is the frame's, into the frame above; the printer patch-set page is wired
  // with that page)
  wireEnds(assetTree, &AssetTreeView::sgLoadInPatchSetPage, displayQAReferenceView,
           &DisplayQAReferenceView::onMeasurementDropped);
  // sgLoadInPatchSetPage fans out to the display-QA reference page, the display patch-set page
  // and, by way of connectPatchSetView, the printer patch-set page. They all get the file, so the
  // slots have to tell whether it concerns the workflow that is running. The page-specific signal
  // sgLoadInDisplayPatchSetPage leads to the same display slot further down.
  wireEnds(assetTree, &AssetTreeView::sgLoadInPatchSetPage, displayPatchSetView,
           &DisplayPatchSetView::onLoadInDisplayPatchSetPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInTestChartPage, testChartView, &TestChartView::onLoadInTestChartPage);
  wireEnds(assetTree, QOverload<const QString&>::of(&AssetTreeView::sgLoadInMeasurementPage), measurementWidgetForm,
           &MeasurementWidgetForm::onLoadInMeasurementPage);
  // The signal has two overloads with different targets: one path goes to onLoadInMeasurementPage
  // above, a list of paths to onMeasurementsDropped here. The same list slot serves several files
  // dropped at once on the measurement step button.
  wireEnds(assetTree, QOverload<const QStringList&>::of(&AssetTreeView::sgLoadInMeasurementPage), measurementWidgetForm,
           &MeasurementWidgetForm::onMeasurementsDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInREZPage, rezParametersView, &REZParametersView::onMeasurementDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInLinearizationResultsPage, linearizationView,
           &LinearizationView::onLinearizationMeasurementDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInHoleyCheckerProfilePage, holeyCheckerView,
           &HoleyCheckerView::onIccProfileDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInReferencePage, referenceQASettingsView,
           &ReferenceQASettingsView::onMeasurementDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInLightingParametersPage, lightingParametersView,
           &LightingParametersView::onLoadInLightingParametersPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInProfileSettingsPage, printerProfileSettingsView,
           &PrinterProfileSettingsView::onLoadInProfileSettingsPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInTransTestChartPage, transmissiveTestChartView,
           &TransmissiveTestChartView::onLoadInTestChartPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInTransLightBoxPage, backlightMeasurementView,
           &BacklightMeasurementView::onLoadInBackLightMeasurementPage);
  // The first and the second film measurement share one page with two slots, so the step is told
  // by the slot that is called. The two film charts are built differently: each has its own page
  // class with a slot of the same name.
  wireEnds(assetTree, &AssetTreeView::sgLoadInFirstMeasurementPage, transmissiveMeasurementView,
           &TransmissiveMeasurementView::onLoadInFirstMeasurementPage);
  // The film settings page is a second object of the printer settings page's class. The tree uses
  // a separate signal for each, so a file meant for film does not touch the print settings.
  wireEnds(assetTree, &AssetTreeView::sgLoadInTransProfileSettingsPage, transmissiveProfileSettingsView,
           &PrinterProfileSettingsView::onLoadInProfileSettingsPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInSecondTransTestChartPage, transmissiveTestChart2View,
           &TransmissiveTestChart2View::onLoadInTestChartPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInSecondMeasurementPage, transmissiveMeasurementView,
           &TransmissiveMeasurementView::onLoadInSecondMeasurementPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInViewingLightBoxPage, viewingBacklightMeasurementView,
           &TransmissiveViewingBacklightMeasurementView::onLoadInViewingLightboxPage);
  // Both data sets go to the comparison page and not to the pages of the two sets. The comparison
  // page then passes captions back to the two step buttons, as wired in connectAnalysisSignals.
  wireEnds(assetTree, &AssetTreeView::sgLoadInDataSetAPage, dataCompareView, &DataAnalysisView::onDataSetADropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDataSetBPage, dataCompareView, &DataAnalysisView::onDataSetBDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDefineChartPage, definePatchChartView,
           &DefinePatchChartView::onDefineChartDropped);
  // The define-chart workflow has no measurement page of its own here: its files go to the general
  // measurement form, through the slot that also takes a single file dropped on the measurement
  // button.
  wireEnds(assetTree, &AssetTreeView::sgLoadInDefineChartMeasurementPage, measurementWidgetForm,
           &MeasurementWidgetForm::onMeasurementDropped);
  // Source and destination are two objects of one class with the same slot, told apart by the
  // tree's signals. Swapping the two receivers would compile and would load each profile on the
  // wrong side.
  wireEnds(assetTree, &AssetTreeView::sgLoadInSourceProfilePage, sourceProfilesView,
           &SelectProfilesView::onProfileDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDestinationProfilePage, destinationProfilesView,
           &SelectProfilesView::onProfileDropped);
  // onProfileSettingsDropped exists for a path and for a ready LinkProfileInfo. The tree hands
  // over a path, so the string version is chosen; the other one is used in connectLinkSignals when
  // the link page has already read the settings.
  wireEnds(assetTree, &AssetTreeView::sgLoadInDeviceLinkProfileSettingsPage, linkProfileSettingsView,
           QOverload<const QString&>::of(&LinkProfileSettingsView::onProfileSettingsDropped));
  wireEnds(assetTree, &AssetTreeView::sgLoadInDeviceLinkProfilePage, linkProfileView,
           &LinkProfileView::onProfileDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayProfileOptionsPage, displayProfileOptionsView,
           &DisplayProfileOptionsView::onLoadInDisplayProfileOptionsPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayProfileSettingsPage, displayProfileSettingsView,
           &DisplayProfileSettingsView::onLoadInDisplayProfileSettingsPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayPatchSetPage, displayPatchSetView,
           &DisplayPatchSetView::onLoadInDisplayPatchSetPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayMeasurementPage, displayMeasurementView,
           &DisplayMeasurementView::onLoadInDisplayMeasurementPage);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayProfilePage, displayProfileOptionsView,
           &DisplayProfileOptionsView::onIccProfileDropped);
  // A display profile goes to three pages, here in the order options, settings, measurement. A
  // profile dropped on the display profile button visits the frame first and then options,
  // measurement, settings, so a slot should not rely on the settings page having been served
  // before the measurement page.
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayProfilePage, displayProfileSettingsView,
           &DisplayProfileSettingsView::onIccProfileDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInDisplayProfilePage, displayMeasurementView,
           &DisplayMeasurementView::onIccProfileDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadWorkFlow, workflowModel, &WorkflowModel::onWorkflowDropped);
  wireEnds(assetTree, &AssetTreeView::sgLoadInPatchSetEditorPage, patchSetEditorView,
           &PatchSetEditorView::onLoadInPatchSetEditorPage);

  // ---- workflow files
  wireEnds(savedWorkflowView, &WorkflowAssetView::sgLoadWorkFlow, workflowModel, &WorkflowModel::onWorkflowDropped);
  // The saved-workflow tree uses onLoadWorkFlow whereas the page around it uses onWorkflowDropped.
  // Both end in the workflow model, which also holds the question about replacing readings that
  // the frame installs.
  wireEnds(savedWorkflowTree, &WorkflowAssetTreeView::sgLoadWorkFlow, workflowModel, &WorkflowModel::onLoadWorkFlow);
}

// The printer chart, measurement and patch-set pages' and models' signals,
// and their step buttons'.
void MainFrame::connectPrinterSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* landingsView = _pages.landingsView.data();
  auto* patchSetModel = _pages.patchSetModel.data();
  auto* measurementModel = _pages.measurementModel.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* easyModePrinterSelectView = _pages.easyModePrinterSelectView.data();
  auto* rezParametersModel = _pages.rezParametersModel.data();
  auto* printerIccProfileView = _pages.printerIccProfileView.data();
  auto* measurementWidgetForm = _pages.measurementWidgetForm.data();
  auto* lightingParametersView = _pages.lightingParametersView.data();
  auto* printerProfileSettingsModel = _pages.printerProfileSettingsModel.data();
  auto* transmissiveProfileSettingsModel = _pages.transmissiveProfileSettingsModel.data();
  auto* testChartView = _pages.testChartView.data();
  auto* rezParametersView = _pages.rezParametersView.data();
  auto* printerProfileSettingsView = _pages.printerProfileSettingsView.data();
  auto* patchSetEditorView = _pages.patchSetEditorView.data();
  auto* referenceQASettingsModel = _pages.referenceQASettingsModel.data();
  auto* definePatchChartView = _pages.definePatchChartView.data();
  auto* patchWedgeView = _pages.patchWedgeView.data();
  auto* testChartModel = _pages.testChartModel.data();
  auto* printerIccProfileModel = _pages.printerIccProfileModel.data();
  auto* qAReportView = _pages.qAReportView.data();
  auto* transmissiveProfileSettingsView = _pages.transmissiveProfileSettingsView.data();
  auto* createProfileWorkflowModel = _pages.createProfileWorkflowModel.data();
  auto* patchSetView = _pages.patchSetView.data();
  // These buttons come from the snapshot and are shared with other groups: the patch-set and
  // test-chart buttons also get captions from the print-QA pages. This group makes the connections
  // in which the buttons are senders for printer work.
  auto* patchSetButton = ends.patchSetButton;
  auto* testChartButton = ends.testChartButton;
  auto* btnPatchSetEditor = ends.btnPatchSetEditor;
  auto* measurementButton = ends.measurementButton;
  auto* btnDefineMeasurement = ends.btnDefineMeasurement;
  auto* btnDefineChart = ends.btnDefineChart;
  // ---- into the frame
  wireEnds(patchSetModel, &PatchSetModel::sgUpdateWriteProtection, this, &MainFrame::onUpdateWriteProtection);
  // The workflow model's sgInitializePatches reaches the frame between the
  // patch-set model and the printer profile model (workflow files, in
  // connectFrameSignals).
  wireEnds(measurementModel, &MeasurementModel::sgInitializePatches, this, &MainFrame::onInitializePatches);
  wireEnds(easyModePrinterSelectView, &EasyModePrinterSelectView::sgEnableGoNextButton, this,
           &MainFrame::onEnableGoNextButton);
  // onLockUI is shared by long-running work of many kinds: measuring here, and building profiles,
  // charts or links in the other groups. Any of these signals can lock or release the window, so a
  // sender that reports a start also has to report the end, or the window stays locked.
  wireEnds(measurementWidgetForm, &MeasurementWidgetForm::sgMeasurementInProgress, this, &MainFrame::onLockUI);
  // The enabling of step buttons runs through the frame and not straight to the pane. The chart,
  // measurement, patch-set, holey checker, display and film chart pages share this slot, so a page
  // cannot bypass what the frame decides there.
  wireEnds(testChartView, &TestChartView::sgEnableWorkflowButton, this, &MainFrame::onEnableWorkflowButton);
  wireEnds(measurementWidgetForm, &MeasurementWidgetForm::sgEnableWorkflowButton, this,
           &MainFrame::onEnableWorkflowButton);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(easyModePrinterSelectView, &EasyModePrinterSelectView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(definePatchChartView, &DefinePatchChartView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(testChartView, &TestChartView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(measurementModel, &MeasurementModel::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(measurementWidgetForm, &MeasurementWidgetForm::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(patchSetModel, &PatchSetModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(testChartModel, &TestChartModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(measurementModel, &MeasurementModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(testChartView, &TestChartView::sgUpdatePageNumInfo, testChartButton, &WorkflowButton::onUpdateMetaInfo);
  // The chart model's text goes to the patch-set button and not to the test-chart button, which is
  // captioned by the chart page's page count one line above. The patch wedge page also writes to
  // the patch-set button, in connectPrintQASignals.
  wireEnds(testChartModel, &TestChartModel::sgUpdateMetaInfo, patchSetButton, &WorkflowButton::onUpdateMetaInfo);
  wireEnds(patchSetEditorView, &PatchSetEditorView::sgUpdateMetaInfo, btnPatchSetEditor,
           &WorkflowButton::onUpdateMetaInfo);

  // ---- rebuilding the asset browser
  wireEnds(testChartView, &TestChartView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(measurementWidgetForm, &MeasurementWidgetForm::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(patchSetEditorView, &PatchSetEditorView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(definePatchChartView, &DefinePatchChartView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  // A step button asks for a rebuild of the browser by itself, apart from the page of its step.
  // The pages' requests above follow their own files, so both sets of connections are needed.
  wireEnds(patchSetButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(testChartButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(measurementButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(btnPatchSetEditor, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(patchSetButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  // A workflow file may be dropped on whichever step button is handy; each of these buttons hands
  // it to the workflow model and not to its own page, since the file concerns the whole workflow.
  wireEnds(testChartButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(measurementButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(btnPatchSetEditor, &WorkflowButton::sgPatchSetDropped, patchSetEditorView,
           QOverload<const QString&>::of(&PatchSetEditorView::onPatchSetDropped));
  // What a dropped profile means depends on the button: the editor, the chart page and the
  // measurement form each have a slot of their own for it. The button decides by signal whether
  // the file is a profile, a patch set, a chart or a workflow.
  wireEnds(btnPatchSetEditor, &WorkflowButton::sgIccProfileDropped, patchSetEditorView,
           &PatchSetEditorView::onProfileDropped);
  wireEnds(testChartButton, &WorkflowButton::sgTestChartDropped, testChartView, &TestChartView::onTestChartDropped);
  wireEnds(testChartButton, &WorkflowButton::sgIccProfileDropped, testChartView, &TestChartView::onProfileDropped);
  wireEnds(measurementButton, &WorkflowButton::sgMeasurementDropped, measurementWidgetForm,
           &MeasurementWidgetForm::onMeasurementDropped);
  wireEnds(measurementButton, &WorkflowButton::sgMeasurementsDropped, measurementWidgetForm,
           &MeasurementWidgetForm::onMeasurementsDropped);
  wireEnds(measurementButton, &WorkflowButton::sgIccProfileDropped, measurementWidgetForm,
           &MeasurementWidgetForm::onProfileDropped);
  wireEnds(btnDefineMeasurement, &WorkflowButton::sgMeasurementDropped, measurementWidgetForm,
           &MeasurementWidgetForm::onMeasurementDropped);
  // The two define-chart buttons use onWorkflowDropped, unlike the buttons above, which use
  // onLoadWorkFlow. Keep the difference in mind when copying a line from one set to the other.
  wireEnds(btnDefineMeasurement, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onWorkflowDropped);
  wireEnds(btnDefineChart, &WorkflowButton::sgDefineChartDropped, definePatchChartView,
           &DefinePatchChartView::onDefineChartDropped);
  wireEnds(btnDefineChart, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onWorkflowDropped);

  // ---- printer models and pages
  wireEnds(patchSetModel, &PatchSetModel::sgGenerateTestChartPixmap, testChartModel,
           &TestChartModel::onUpdateViewAndControls);
  // New patches reach the chart model first and the measurement model second, so the measurement
  // model refreshes when the chart has already been brought up to date.
  wireEnds(patchSetModel, &PatchSetModel::sgGenerateTestChartPixmap, measurementModel,
           &MeasurementModel::onUpdateViewAndControls);
  wireEnds(testChartModel, &TestChartModel::sgTestChartInfoUpdated, measurementModel,
           &MeasurementModel::onUpdateViewAndControls);
  wireEnds(measurementModel, &MeasurementModel::sgWorkflowLoaded, patchSetModel, &PatchSetModel::onWorkflowLoaded);
  // The chart model's update has three receivers in this order: the measurement model, the
  // patch-set model, the printer profile model. The measurement model's own update, below, goes
  // back to the chart and patch-set models, so these slots form a ring. Connections of this kind
  // call straight through, and a slot that answered by emitting its own update without a condition
  // could run in circles.
  wireEnds(testChartModel, &TestChartModel::sgTestChartInfoUpdated, patchSetModel,
           &PatchSetModel::onTestChartInfoUpdated);
  wireEnds(testChartModel, &TestChartModel::sgTestChartInfoUpdated, printerIccProfileModel,
           &PrinterIccProfileModel::onTestChartInfoUpdated);
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, patchSetModel,
           &PatchSetModel::onTestChartInfoUpdated);
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, testChartModel,
           &TestChartModel::onTestChartInfoUpdated);
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, rezParametersModel,
           &REZParametersModel::onTestChartInfoUpdated);
  // Print and film settings models are objects of one class and both follow the measurement model,
  // whichever workflow runs. The choice between film and print is made only for the white point,
  // in the lambda below.
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, printerProfileSettingsModel,
           &PrinterProfileSettingsModel::onTestChartInfoUpdated);
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, transmissiveProfileSettingsModel,
           &PrinterProfileSettingsModel::onTestChartInfoUpdated);
  // One load takes the white point once: on the settings page of the running
  // workflow's family (film or print), not on both, each telling the user
  // the same failure.
  if (measurementModel)
    QObject::connect(measurementModel, &MeasurementModel::sgMeasurementFileLoaded, this,
                     [printer = QPointer<PrinterProfileSettingsView>(printerProfileSettingsView),
                      film = QPointer<PrinterProfileSettingsView>(transmissiveProfileSettingsView)] {
                       // The kind is read when a file has been loaded and not when the connection
                       // is made, so switching workflows later needs no new wiring. Plain connect
                       // is used because the unique flag does not work with a lambda; the frame as
                       // context object ends the connection when the frame is destroyed.
                       const WorkflowKind kind = RunningWorkflow::kind();
                       // Two kinds count as film. PrinterTransmissiveProfile and
                       // PrinterTarvoTransmissiveProfile give true and pick the film page; any
                       // other kind gives false and picks the print page. A further film workflow
                       // has to be added here, or its white point lands on the print settings.
                       const bool filmWorkflow = kind == WorkflowKind::PrinterTransmissiveProfile ||
                                                 kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
                       // The pages were captured as QPointer, which turns null when the page is
                       // deleted, so a late signal finds null and does nothing. With plain
                       // pointers the lambda could call a page that is gone, because its
                       // connection is tied to the frame and not to the page.
                       if (PrinterProfileSettingsView* page = filmWorkflow ? film.data() : printer.data())
                         page->onMeasurementFileLoaded();
                     });
  // One title text goes to three pages: lighting, print settings and film settings. The printer
  // profile model sends its titles to the same three slots in connectPrinterProfileSignals, so a
  // new page that shows this title needs both senders.
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateIndependentTitleString,
           lightingParametersView, &LightingParametersView::onSetLightingParametersTitleString);
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateIndependentTitleString,
           printerProfileSettingsView, &PrinterProfileSettingsView::onSetProfileSettingsTitleString);
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateIndependentTitleString,
           transmissiveProfileSettingsView, &PrinterProfileSettingsView::onSetProfileSettingsTitleString);
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateView, testChartView,
           &TestChartView::onUpdateView);
  // sgUpdateView of this model has a further receiver, the patch-set page, connected in
  // connectPatchSetView. Whether that page is refreshed before or after these two depends on which
  // function ran first.
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateView, rezParametersView,
           &REZParametersView::onUpdateView);
  // The sixth receiver of the measurement model's update, after the patch-set, chart, REZ, print
  // settings and film settings models. The profile model therefore hears of new readings when the
  // models it may look at have been told.
  wireEnds(measurementModel, &MeasurementModel::sgTestChartInfoUpdated, printerIccProfileModel,
           &PrinterIccProfileModel::onTestChartInfoUpdated);
  wireEnds(testChartView, &TestChartView::sgUpdatePatchWedgeView, patchWedgeView, &PatchWedgeView::onUpdateView);
  // The wedge page is refreshed from four places with this slot: the chart page, this form, the
  // print-QA settings model and the control wedge page. The repeated slot name is not a duplicate,
  // because the senders differ.
  wireEnds(measurementWidgetForm, &MeasurementWidgetForm::sgUpdatePatchWedgeView, patchWedgeView,
           &PatchWedgeView::onUpdateView);
  wireEnds(testChartModel, &TestChartModel::sgControlWedgeLayoutDropped, qAReportView,
           &DataAnalysisView::onClearResults);
  // A dropped layout and a dropped wedge measurement take nearly the same path: the report is
  // cleared first, then the QA settings model is told, then the wedge page. The settings model has
  // one slot for both events, while the wedge page has two and can tell them apart.
  wireEnds(testChartModel, &TestChartModel::sgControlWedgeLayoutDropped, referenceQASettingsModel,
           &ReferenceQASettingsModel::onControlWedgeMeasurementDropped);
  wireEnds(testChartModel, &TestChartModel::sgControlWedgeLayoutDropped, patchWedgeView,
           &PatchWedgeView::onControlWedgeDropped);
  wireEnds(measurementModel, &MeasurementModel::sgControlWedgeMeasurementDropped, qAReportView,
           &DataAnalysisView::onClearResults);
  wireEnds(measurementModel, &MeasurementModel::sgControlWedgeMeasurementDropped, referenceQASettingsModel,
           &ReferenceQASettingsModel::onControlWedgeMeasurementDropped);
  wireEnds(measurementModel, &MeasurementModel::sgControlWedgeMeasurementDropped, patchWedgeView,
           &PatchWedgeView::onControlWedgeMeasurementDropped);
  wireEnds(measurementModel, &MeasurementModel::sgSetMeasurementCalibration, printerIccProfileView,
           &PrinterIccProfileView::onSetMeasurementCalibration);
  // There is one Save button for the whole window, and several pages switch it: this editor, the
  // display options, display measurement, display patch-set and uniformity pages. Whichever page
  // emitted last decides its state, so a page should emit when it is shown as well as when its
  // content changes.
  wireEnds(patchSetEditorView, &PatchSetEditorView::sgEnableSaveButton, _saveButton, &QPushButton::setEnabled);
  // The two colour-group connections are made here and not in connectPatchSetView, so they need
  // the patch-set page to exist already when connectSignals runs. They are the page's incoming
  // updates from the chart model and from the measurement model.
  wireEnds(testChartModel, &TestChartModel::sgUpdateColorGroupsView, patchSetView,
           &PatchSetView::onUpdateColorGroupsView);
  wireEnds(measurementModel, &MeasurementModel::sgUpdateColorGroupsView, patchSetView,
           &PatchSetView::onUpdateColorGroupsView);
  // Four models can raise this warning: measurement, patch set, profile workflow and chart. They
  // leave the telling to the landing page, so the message is worded and shown in one place.
  wireEnds(measurementModel, &MeasurementModel::sgDisplayDiscontinuedWarning, landingsView,
           &LandingsView::onDisplayDiscontinuedWarning);
  wireEnds(patchSetModel, &PatchSetModel::sgDisplayDiscontinuedWarning, landingsView,
           &LandingsView::onDisplayDiscontinuedWarning);
  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgDisplayDiscontinuedWarning, landingsView,
           &LandingsView::onDisplayDiscontinuedWarning);
  wireEnds(testChartModel, &TestChartModel::sgDisplayDiscontinuedWarning, landingsView,
           &LandingsView::onDisplayDiscontinuedWarning);
}

// The printer profile pages' and models' signals (settings, lighting, REZ,
// the ICC profile), and their step buttons'.
void MainFrame::connectPrinterProfileSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* measurementModel = _pages.measurementModel.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* rezParametersModel = _pages.rezParametersModel.data();
  auto* printerIccProfileView = _pages.printerIccProfileView.data();
  auto* lightingParametersView = _pages.lightingParametersView.data();
  auto* printerProfileSettingsModel = _pages.printerProfileSettingsModel.data();
  auto* rezParametersView = _pages.rezParametersView.data();
  auto* printerProfileSettingsView = _pages.printerProfileSettingsView.data();
  auto* lightingParametersModel = _pages.lightingParametersModel.data();
  auto* printerIccProfileModel = _pages.printerIccProfileModel.data();
  auto* transmissiveProfileSettingsView = _pages.transmissiveProfileSettingsView.data();
  auto* iccProfileButton = ends.iccProfileButton;
  auto* rezButton = ends.rezButton;
  auto* lightingButton = ends.lightingButton;
  auto* profileSettingsButton = ends.profileSettingsButton;
  // ---- into the frame
  wireEnds(rezParametersModel, &REZParametersModel::sgRunProgressTimer, this, &MainFrame::onLockUI);
  // sgRunProgressTimer of this page has two receivers: the frame locks the window first, and the
  // profile button starts its progress display second, further down. The REZ model is wired in the
  // same pair.
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
  wireEnds(lightingParametersView, &LightingParametersView::sgMeasurementInProgress, this, &MainFrame::onLockUI);
  wireEnds(printerProfileSettingsModel, &PrinterProfileSettingsModel::sgWorkflowButtonPressed, this,
           &MainFrame::onWorkflowButtonPressed);
  // A finished round of iterative profiling asks the frame to begin the next with the profile's
  // name. The linearisation page uses the same signal name and the same slot, in
  // connectPrintQASignals.
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgStartIterativeProfileWithProfileName, this,
           &MainFrame::onStartIterativeProfileWithProfileName);
  wireEnds(iccProfileButton, &WorkflowButton::sgIccProfileDropped, this, &MainFrame::onIccProfileDropped);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(printerProfileSettingsModel, &PrinterProfileSettingsModel::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(rezParametersView, &REZParametersView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(rezParametersModel, &REZParametersModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(lightingParametersModel, &LightingParametersModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(printerProfileSettingsModel, &PrinterProfileSettingsModel::sgAnimateUpdate, pane,
           &WorkflowView::onAnimateUpdate);
  wireEnds(printerIccProfileModel, &PrinterIccProfileModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  // The page tells the pane when a further iteration is possible. The display profile page has a
  // signal of the same name that is connected to a different pane slot, onEnableDisplayQAButton.
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgEnableIterativeWorkflow, pane,
           &WorkflowView::onEnableIterativeWorkflow);

  // ---- step-button captions and progress
  wireEnds(printerProfileSettingsModel, &PrinterProfileSettingsModel::sgUpdateMetaInfo, iccProfileButton,
           &WorkflowButton::onUpdateMetaInfo);
  // The printer profile button gets its caption from two senders, the settings model above and
  // this page. Both use the same slot, so the later text is the one the button was last given.
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgUpdateMetaInfo, iccProfileButton,
           &WorkflowButton::onUpdateMetaInfo);
  wireEnds(rezParametersModel, &REZParametersModel::sgRunProgressTimer, rezButton, &WorkflowButton::onRunProgressTimer);
  wireEnds(rezParametersModel, &REZParametersModel::sgUpdateProgressValue, rezButton,
           &WorkflowButton::onUpdateProgressValue);
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgRunProgressTimer, iccProfileButton,
           &WorkflowButton::onRunProgressTimer);
  // Start, stop and progress values are separate signals, so the button needs both connections:
  // without the timer one its progress display is not started, and without this one it gets no
  // values.
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgUpdateProgressValue, iccProfileButton,
           &WorkflowButton::onUpdateProgressValue);

  // ---- rebuilding the asset browser
  wireEnds(lightingParametersView, &LightingParametersView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(printerProfileSettingsView, &PrinterProfileSettingsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(printerIccProfileView, &PrinterIccProfileView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(rezParametersView, &REZParametersView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(rezButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(lightingButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(profileSettingsButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(iccProfileButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(rezButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(lightingButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(profileSettingsButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(iccProfileButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(rezButton, &WorkflowButton::sgMeasurementDropped, rezParametersView,
           &REZParametersView::onMeasurementDropped);
  wireEnds(rezButton, &WorkflowButton::sgIccProfileDropped, rezParametersView, &REZParametersView::onProfileDropped);
  // The lighting button reuses the slot that loads a file from the asset tree, so a dropped file
  // and a chosen file are treated alike. A dropped profile is a different matter and has its own
  // slot just below.
  wireEnds(lightingButton, &WorkflowButton::sgLightingParametersDropped, lightingParametersView,
           &LightingParametersView::onLoadInLightingParametersPage);
  wireEnds(lightingButton, &WorkflowButton::sgIccProfileDropped, lightingParametersView,
           &LightingParametersView::onIccProfileDropped);
  wireEnds(profileSettingsButton, &WorkflowButton::sgProfileSettingsDropped, printerProfileSettingsView,
           &PrinterProfileSettingsView::onProfileSettingsDropped);
  // One button feeds two pages: settings dropped on the print settings button go to the print page
  // and to the film page, and so do profiles. The film step's own settings button takes another
  // way, through the frame's onTransmissiveDragnDropped.
  wireEnds(profileSettingsButton, &WorkflowButton::sgProfileSettingsDropped, transmissiveProfileSettingsView,
           &PrinterProfileSettingsView::onProfileSettingsDropped);
  wireEnds(profileSettingsButton, &WorkflowButton::sgIccProfileDropped, printerProfileSettingsView,
           &PrinterProfileSettingsView::onIccProfileDropped);
  wireEnds(profileSettingsButton, &WorkflowButton::sgIccProfileDropped, transmissiveProfileSettingsView,
           &PrinterProfileSettingsView::onIccProfileDropped);

  // ---- printer models and pages
  wireEnds(lightingParametersView, &LightingParametersView::sgUpdateWhitePointValues, printerProfileSettingsView,
           QOverload<>::of(&PrinterProfileSettingsView::onUpdateWhitePointValues));
  // QOverload with no types picks the version of onUpdateWhitePointValues that takes no argument.
  // The page then has to fetch the values itself, as this connection passes none along.
  wireEnds(lightingParametersView, &LightingParametersView::sgUpdateWhitePointValues, transmissiveProfileSettingsView,
           QOverload<>::of(&PrinterProfileSettingsView::onUpdateWhitePointValues));
  // The REZ model and the measurement model inform each other: the measurement model's update goes
  // to the REZ model in connectPrinterSignals, and the REZ model's goes back here. As in the ring
  // of the chart models, an unconditional answer in both slots would not come to an end.
  wireEnds(rezParametersModel, &REZParametersModel::sgTestChartInfoUpdated, measurementModel,
           &MeasurementModel::onTestChartInfoUpdated);
  wireEnds(printerIccProfileModel, &PrinterIccProfileModel::sgUpdateIndependentTitleString, lightingParametersView,
           &LightingParametersView::onSetLightingParametersTitleString);
  wireEnds(printerIccProfileModel, &PrinterIccProfileModel::sgUpdateIndependentTitleString, printerProfileSettingsView,
           &PrinterProfileSettingsView::onSetProfileSettingsTitleString);
  wireEnds(printerIccProfileModel, &PrinterIccProfileModel::sgUpdateIndependentTitleString,
           transmissiveProfileSettingsView, &PrinterProfileSettingsView::onSetProfileSettingsTitleString);
  // The profile model is told after the measurement model, connected above, so the measurement
  // side has taken over the new REZ data by the time the profile model's slot runs.
  wireEnds(rezParametersModel, &REZParametersModel::sgTestChartInfoUpdated, printerIccProfileModel,
           &PrinterIccProfileModel::onTestChartInfoUpdated);
}

// The print-QA, control-wedge and linearisation pages' and models' signals,
// and their step buttons'.
void MainFrame::connectPrintQASignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* holeyCheckerModel = _pages.holeyCheckerModel.data();
  auto* holeyCheckerView = _pages.holeyCheckerView.data();
  auto* linearizationView = _pages.linearizationView.data();
  auto* referenceQASettingsView = _pages.referenceQASettingsView.data();
  auto* referenceQASettingsModel = _pages.referenceQASettingsModel.data();
  auto* patchWedgeView = _pages.patchWedgeView.data();
  auto* controlWedgeView = _pages.controlWedgeView.data();
  auto* qAReportView = _pages.qAReportView.data();
  auto* printerQAReferenceButton = ends.printerQAReferenceButton;
  auto* patchSetButton = ends.patchSetButton;
  auto* testChartButton = ends.testChartButton;
  auto* linearizationButton = ends.linearizationButton;
  auto* holeyCheckerButton = ends.holeyCheckerButton;
  // ---- into the frame
  wireEnds(holeyCheckerModel, &HoleyCheckerModel::sgWorkflowButtonPressed, this, &MainFrame::onWorkflowButtonPressed);
  // The holey checker is wired into the frame through its model and its page separately: the model
  // asks for a step change, the page enables or disables step buttons.
  wireEnds(holeyCheckerView, &HoleyCheckerView::sgEnableWorkflowButton, this, &MainFrame::onEnableWorkflowButton);
  wireEnds(linearizationView, &LinearizationView::sgStartIterativeProfileWithProfileName, this,
           &MainFrame::onStartIterativeProfileWithProfileName);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(referenceQASettingsModel, &ReferenceQASettingsModel::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(referenceQASettingsView, &ReferenceQASettingsView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(patchWedgeView, &PatchWedgeView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(controlWedgeView, &ControlWedgeView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(linearizationView, &LinearizationView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(referenceQASettingsView, &ReferenceQASettingsView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(holeyCheckerModel, &HoleyCheckerModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(linearizationView, &LinearizationView::sgEnableIterativeWorkflow, pane,
           &WorkflowView::onEnableIterativeWorkflow);

  // ---- step-button captions and progress
  wireEnds(referenceQASettingsView, &ReferenceQASettingsView::sgUpdateMetaInfo, printerQAReferenceButton,
           &WorkflowButton::onUpdateMetaInfo);
  // In print QA the wedge page captions the patch-set button, and the control wedge page below
  // captions the test-chart button. These buttons are shared with printer profiling, where other
  // pages write to them, so a stale text can come from another workflow's page.
  wireEnds(patchWedgeView, &PatchWedgeView::sgUpdateMetaInfo, patchSetButton, &WorkflowButton::onUpdateMetaInfo);
  wireEnds(controlWedgeView, &ControlWedgeView::sgUpdatePageNumInfo, testChartButton,
           &WorkflowButton::onUpdateMetaInfo);

  // ---- rebuilding the asset browser
  wireEnds(controlWedgeView, &ControlWedgeView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(linearizationView, &LinearizationView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(referenceQASettingsView, &ReferenceQASettingsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(holeyCheckerView, &HoleyCheckerView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(printerQAReferenceButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  // The holey checker button is not among the buttons that ask for a rebuild here, nor among those
  // that take workflow files below. In this group it accepts a dropped profile and nothing else.
  wireEnds(linearizationButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(printerQAReferenceButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(linearizationButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(printerQAReferenceButton, &WorkflowButton::sgMeasurementDropped, referenceQASettingsView,
           &ReferenceQASettingsView::onMeasurementDropped);
  wireEnds(linearizationButton, &WorkflowButton::sgLinearizationResultsDropped, linearizationView,
           &LinearizationView::onLinearizationMeasurementDropped);
  wireEnds(holeyCheckerButton, &WorkflowButton::sgIccProfileDropped, holeyCheckerView,
           &HoleyCheckerView::onIccProfileDropped);

  // ---- printer models and pages
  wireEnds(referenceQASettingsModel, &ReferenceQASettingsModel::sgQAReferenceFileSelected, qAReportView,
           &DataAnalysisView::onQAReferenceFileSelected);
  // The model and its own page are joined through a signal like strangers, so the model can change
  // the chart name, for example after a workflow was read, without knowing the page.
  wireEnds(referenceQASettingsModel, &ReferenceQASettingsModel::sgReferenceChartNameChanged, referenceQASettingsView,
           &ReferenceQASettingsView::onReferenceChartNameChanged);
  wireEnds(referenceQASettingsModel, &ReferenceQASettingsModel::sgUpdateView, patchWedgeView,
           &PatchWedgeView::onUpdateView);
  wireEnds(controlWedgeView, &ControlWedgeView::sgUpdatePatchWedgeView, patchWedgeView, &PatchWedgeView::onUpdateView);
  // A reset of the reference clears the report, as a dropped wedge does. The settings page's own
  // choice of a file, below, then gives the report its new reference.
  wireEnds(referenceQASettingsModel, &ReferenceQASettingsModel::sgResetReferenceChart, qAReportView,
           &DataAnalysisView::onClearResults);
  wireEnds(referenceQASettingsView, &ReferenceQASettingsView::sgReferenceFileSelected, qAReportView,
           &DataAnalysisView::onReferenceFileSelected);
}

// The display profiling pages' and models' signals, and their step buttons'.
void MainFrame::connectDisplaySignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* landingsView = _pages.landingsView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* displayIccProfileView = _pages.displayIccProfileView.data();
  auto* displayProfileOptionsView = _pages.displayProfileOptionsView.data();
  auto* displayProfileSettingsView = _pages.displayProfileSettingsView.data();
  auto* displayPatchSetView = _pages.displayPatchSetView.data();
  auto* displayMeasurementView = _pages.displayMeasurementView.data();
  auto* displayProfileOptionsModel = _pages.displayProfileOptionsModel.data();
  auto* displayProfileSettingsModel = _pages.displayProfileSettingsModel.data();
  auto* displayPatchSetModel = _pages.displayPatchSetModel.data();
  auto* displayMeasurementModel = _pages.displayMeasurementModel.data();
  auto* displayIccProfileModel = _pages.displayIccProfileModel.data();
  auto* displayDeviceFactory = _pages.displayDeviceFactory.data();
  auto* displayWorkflowModel = _pages.displayWorkflowModel.data();
  auto* iccDisplayProfileButton = ends.iccDisplayProfileButton;
  auto* displayPatchSetButton = ends.displayPatchSetButton;
  auto* displayProfileOptionsButton = ends.displayProfileOptionsButton;
  auto* displayProfileSettingsButton = ends.displayProfileSettingsButton;
  auto* displayPatchesMeasurementButton = ends.displayPatchesMeasurementButton;
  // ---- into the frame
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
  wireEnds(displayProfileOptionsView, &DisplayProfileOptionsView::sgMeasurementInProgress, this, &MainFrame::onLockUI);
  wireEnds(displayProfileOptionsView, &DisplayProfileOptionsView::sgEnableWorkflowButton, this,
           &MainFrame::onEnableWorkflowButton);
  wireEnds(displayProfileSettingsView, &DisplayProfileSettingsView::sgEnableWorkflowButton, this,
           &MainFrame::onEnableWorkflowButton);
  // The frame is the first receiver of a profile dropped on this button, and three display pages
  // follow further down in this function. Moving this line below them would let the pages react
  // before the frame.
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgIccProfileDropped, this, &MainFrame::onIccProfileDropped);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(displayProfileOptionsView, &DisplayProfileOptionsView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayProfileSettingsView, &DisplayProfileSettingsView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayPatchSetView, &DisplayPatchSetView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayMeasurementView, &DisplayMeasurementView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgAnimateUpdate, pane,
           &WorkflowView::onAnimateUpdate);
  wireEnds(displayProfileSettingsModel, &DisplayProfileSettingsModel::sgAnimateUpdate, pane,
           &WorkflowView::onAnimateUpdate);
  wireEnds(displayPatchSetModel, &DisplayPatchSetModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  wireEnds(displayIccProfileModel, &DisplayIccProfileModel::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  // The signal shares its name with the printer profile page's, but for displays it enables the
  // display-QA button of the pane. Connecting it to onEnableIterativeWorkflow by analogy would
  // switch the wrong thing.
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgEnableIterativeWorkflow, pane,
           &WorkflowView::onEnableDisplayQAButton);

  // ---- step-button captions and progress
  wireEnds(displayPatchSetView, &DisplayPatchSetView::sgUpdateMetaInfo, displayPatchSetButton,
           &WorkflowButton::onUpdateMetaInfo);
  // The second receiver of this signal; the frame's onLockUI was connected at the head of the
  // function, so the window is locked before the button starts its progress display.
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgRunProgressTimer, iccDisplayProfileButton,
           &WorkflowButton::onRunProgressTimer);
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgUpdateProgressValue, iccDisplayProfileButton,
           &WorkflowButton::onUpdateProgressValue);

  // ---- rebuilding the asset browser
  wireEnds(displayProfileOptionsButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayProfileSettingsButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayPatchSetButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayPatchesMeasurementButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayProfileOptionsView, &DisplayProfileOptionsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayProfileSettingsView, &DisplayProfileSettingsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayPatchSetView, &DisplayPatchSetView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(displayMeasurementView, &DisplayMeasurementView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayIccProfileView, &DisplayIccProfileView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(displayProfileOptionsButton, &WorkflowButton::sgWorkflowDropped, workflowModel,
           &WorkflowModel::onLoadWorkFlow);
  wireEnds(displayProfileSettingsButton, &WorkflowButton::sgWorkflowDropped, workflowModel,
           &WorkflowModel::onLoadWorkFlow);
  wireEnds(displayPatchSetButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(displayPatchesMeasurementButton, &WorkflowButton::sgWorkflowDropped, workflowModel,
           &WorkflowModel::onLoadWorkFlow);
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(displayPatchSetButton, &WorkflowButton::sgPatchSetDropped, displayPatchSetView,
           &DisplayPatchSetView::onDisplayPatchSetDropped);
  // A new patch set makes existing readings unfit, so the measurement page is told along with the
  // patch-set page, and after it. A profile dropped on the same button is passed on in the same
  // way below, with the measurement page's patch-set slot.
  wireEnds(displayPatchSetButton, &WorkflowButton::sgPatchSetDropped, displayMeasurementView,
           &DisplayMeasurementView::onDisplayPatchSetDropped);
  wireEnds(displayPatchSetButton, &WorkflowButton::sgIccProfileDropped, displayPatchSetView,
           &DisplayPatchSetView::onIccProfileDropped);
  // The measurement page starts over whenever the patch-set step gets a file.
  wireEnds(displayPatchSetButton, &WorkflowButton::sgIccProfileDropped, displayMeasurementView,
           &DisplayMeasurementView::onDisplayPatchSetDropped);
  wireEnds(displayProfileOptionsButton, &WorkflowButton::sgDisplayProfileOptionsDropped, displayProfileOptionsView,
           &DisplayProfileOptionsView::onDisplayProfileOptionsDropped);
  wireEnds(displayProfileOptionsButton, &WorkflowButton::sgIccProfileDropped, displayProfileOptionsView,
           &DisplayProfileOptionsView::onIccProfileDropped);
  wireEnds(displayProfileSettingsButton, &WorkflowButton::sgDisplayProfileSettingsDropped, displayProfileSettingsView,
           &DisplayProfileSettingsView::onDisplayProfileSettingsDropped);
  wireEnds(displayProfileSettingsButton, &WorkflowButton::sgIccProfileDropped, displayProfileSettingsView,
           &DisplayProfileSettingsView::onIccProfileDropped);
  // Readings go to onDisplayMeasurementsDropped and profiles to onIccProfileDropped, the slot that
  // a profile dropped on the display profile button also reaches. The measurement page thus has
  // one place for profiles, whichever step they were dropped on.
  wireEnds(displayPatchesMeasurementButton, &WorkflowButton::sgDisplayMeasurementsDropped, displayMeasurementView,
           &DisplayMeasurementView::onDisplayMeasurementsDropped);
  wireEnds(displayPatchesMeasurementButton, &WorkflowButton::sgIccProfileDropped, displayMeasurementView,
           &DisplayMeasurementView::onIccProfileDropped);
  // After the frame's own profile slot (into the frame, above).
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgIccProfileDropped, displayProfileOptionsView,
           &DisplayProfileOptionsView::onIccProfileDropped);
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgIccProfileDropped, displayMeasurementView,
           &DisplayMeasurementView::onIccProfileDropped);
  wireEnds(iccDisplayProfileButton, &WorkflowButton::sgIccProfileDropped, displayProfileSettingsView,
           &DisplayProfileSettingsView::onIccProfileDropped);

  // ---- printer models and pages
  wireEnds(displayProfileOptionsView, &DisplayProfileOptionsView::sgEnableSaveButton, _saveButton,
           &QPushButton::setEnabled);
  // This page, the options page above and the patch-set page below all drive the window's single
  // Save button. The connection passes the signal's bool straight to setEnabled, so true enables
  // and false disables.
  wireEnds(displayMeasurementView, &DisplayMeasurementView::sgEnableSaveButton, _saveButton, &QPushButton::setEnabled);
  wireEnds(displayPatchSetView, &DisplayPatchSetView::sgEnableSaveButton, _saveButton, &QPushButton::setEnabled);
  // An attached display instrument becomes the default while none is chosen.
  wireEnds(displayDeviceFactory, &DisplayDeviceFactory::sgDisplayInstrumentConnected, landingsView,
           &LandingsView::onDisplayDeviceConnected);

  // ---- display models and pages
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgSetDisplaySettingsTitleString,
           displayProfileOptionsView, &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgSetDisplayProfileSettingsTitleString,
           displayProfileSettingsView, &DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString);
  // Titles spread from three senders to the same three pages: the profile, measurement and
  // workflow models each write to the options, settings and patch-set pages. A display page that
  // shows the title needs three connections, one per sender, or its title goes stale after one
  // kind of file.
  wireEnds(displayIccProfileModel, &DisplayIccProfileModel::sgUpdateIndependentTitleString, displayProfileOptionsView,
           &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
  wireEnds(displayIccProfileModel, &DisplayIccProfileModel::sgUpdateIndependentTitleString, displayProfileSettingsView,
           &DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString);
  wireEnds(displayIccProfileModel, &DisplayIccProfileModel::sgUpdateIndependentTitleString, displayPatchSetView,
           &DisplayPatchSetView::onSetPageTitle);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgUpdateIndependentTitleString, displayProfileOptionsView,
           &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgUpdateIndependentTitleString,
           displayProfileSettingsView, &DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgUpdateIndependentTitleString, displayPatchSetView,
           &DisplayPatchSetView::onSetPageTitle);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgUpdateIndependentTitleString, displayProfileOptionsView,
           &DisplayProfileOptionsView::onSetDisplaySettingsTitleString);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgUpdateIndependentTitleString, displayProfileSettingsView,
           &DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgUpdateIndependentTitleString, displayPatchSetView,
           &DisplayPatchSetView::onSetPageTitle);
  // New readings go to the patch-set page first and then to the profile model. The page can show
  // the measured patches before the model works with them.
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, displayPatchSetView,
           &DisplayPatchSetView::onDisplayMeasurementsUpdated);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated, displayIccProfileModel,
           &DisplayIccProfileModel::onDisplayMeasurementsUpdated);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgWorkflowDropped, displayMeasurementView,
           &DisplayMeasurementView::onUpdateView);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgWorkflowDropped, displayProfileOptionsView,
           &DisplayProfileOptionsView::onUpdateView);
  // After a dropped workflow the patch-set page runs a slot of its own, onWorkflowDropped, while
  // the other four pages just refresh with onUpdateView. The order is measurement, options, patch
  // set, settings, profile.
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgWorkflowDropped, displayPatchSetView,
           &DisplayPatchSetView::onWorkflowDropped);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgWorkflowDropped, displayProfileSettingsView,
           &DisplayProfileSettingsView::onUpdateView);
  wireEnds(displayWorkflowModel, &DisplayWorkflowModel::sgWorkflowDropped, displayIccProfileView,
           &DisplayIccProfileView::onUpdateView);
  // The three display models refresh one another's pages, not their own: options refreshes
  // measurement and profile; settings refreshes options, measurement and profile; measurement
  // refreshes options and profile. The settings page is refreshed by none of these, only by a
  // dropped workflow.
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgUpdateView, displayMeasurementView,
           &DisplayMeasurementView::onUpdateView);
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgUpdateView, displayIccProfileView,
           &DisplayIccProfileView::onUpdateView);
  // A reset is kept apart from a refresh: sgResetProfile makes the profile page start over with
  // onResetView, whereas sgUpdateView just has it show the present state.
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgResetProfile, displayIccProfileView,
           &DisplayIccProfileView::onResetView);
  wireEnds(displayProfileSettingsModel, &DisplayProfileSettingsModel::sgUpdateView, displayProfileOptionsView,
           &DisplayProfileOptionsView::onUpdateView);
  wireEnds(displayProfileSettingsModel, &DisplayProfileSettingsModel::sgUpdateView, displayMeasurementView,
           &DisplayMeasurementView::onUpdateView);
  wireEnds(displayProfileSettingsModel, &DisplayProfileSettingsModel::sgUpdateView, displayIccProfileView,
           &DisplayIccProfileView::onUpdateView);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgUpdateView, displayProfileOptionsView,
           &DisplayProfileOptionsView::onUpdateView);
  wireEnds(displayMeasurementModel, &DisplayMeasurementModel::sgUpdateView, displayIccProfileView,
           &DisplayIccProfileView::onUpdateView);
  // The display's name goes from model to model without passing a page, so the profile model can
  // follow a change of display even while its page is not showing.
  wireEnds(displayProfileOptionsModel, &DisplayProfileOptionsModel::sgDisplayNameChanged, displayIccProfileModel,
           &DisplayIccProfileModel::onDisplayNameChanged);
}

// The display-QA and uniformity pages' and models' signals, and their step
// buttons'.
void MainFrame::connectDisplayQASignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* displayQAReferenceView = _pages.displayQAReferenceView.data();
  auto* displayUniformitySelectView = _pages.displayUniformitySelectView.data();
  auto* displayUniformityMeasurementView = _pages.displayUniformityMeasurementView.data();
  auto* displayUniformityResultsView = _pages.displayUniformityResultsView.data();
  auto* displayQAMeasurementView = _pages.displayQAMeasurementView.data();
  auto* qAReportView = _pages.qAReportView.data();
  auto* displayQAMeasurementModel = _pages.displayQAMeasurementModel.data();
  auto* displayQAPatchesModel = _pages.displayQAPatchesModel.data();
  auto* displayQAReferenceButton = ends.displayQAReferenceButton;
  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(displayUniformitySelectView, &DisplayUniformitySelectView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  // The uniformity check has three pages, one per step, and each reports its own step as done. The
  // measurement page is also wired to the browser, the Save button and the Load signal; the other
  // two have no further connections here.
  wireEnds(displayUniformityMeasurementView, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayUniformityResultsView, &DisplayUniformityResultsView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayQAMeasurementView, &DisplayQAMeasurementView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgUpdateMetaInfo, displayQAReferenceButton,
           &WorkflowButton::onUpdateMetaInfo);

  // ---- rebuilding the asset browser
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayQAReferenceButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(displayUniformityMeasurementView, &DisplayUniformityMeasurementView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(displayQAReferenceButton, &WorkflowButton::sgMeasurementDropped, displayQAReferenceView,
           &DisplayQAReferenceView::onMeasurementDropped);

  // ---- printer models and pages
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgReferenceFileSelected, qAReportView,
           &DataAnalysisView::onReferenceFileSelected);
  // A chosen reference has three receivers, in the order report, measurement page, measurement
  // model. The model comes last, so what it emits in answer finds the report already set to the
  // new reference.
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgReferenceFileSelected, displayQAMeasurementView,
           &DisplayQAMeasurementView::onReferenceFileSelected);
  wireEnds(displayQAReferenceView, &DisplayQAReferenceView::sgReferenceFileSelected, displayQAMeasurementModel,
           &DisplayQAMeasurementModel::onReferenceFileSelected);
  wireEnds(displayUniformityMeasurementView, &DisplayUniformityMeasurementView::sgEnableSaveButton, _saveButton,
           &QPushButton::setEnabled);
  // The window's Load on the uniformity Measurement step opens a grid file.
  wireEnds(this, &MainFrame::sgImportButtonPressed, displayUniformityMeasurementView,
           &DisplayUniformityMeasurementView::onImportButtonPressed);

  // ---- display models and pages
  wireEnds(displayQAPatchesModel, &DisplayMeasureQAPatchesModel::sgMeasurementsDone, displayQAMeasurementModel,
           &DisplayQAMeasurementModel::onMeasurementsDone);
  // The measurement model stands between the instrument side and the report: the patches model
  // tells it that readings are done, and it either clears the report's readings here or delivers
  // new ones through the next connection.
  wireEnds(displayQAMeasurementModel, &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements, qAReportView,
           &DataAnalysisView::onClearDisplayQAMeasurements);
  wireEnds(displayQAMeasurementModel, &DisplayQAMeasurementModel::sgDisplayQAMeasurements, qAReportView,
           &DataAnalysisView::onDisplayQAMeasurements);
  // The way back: the report tells the model that results were kept, so the model can stop
  // treating them as unsaved. Without it a saved report would still count as open on the model's
  // side.
  wireEnds(qAReportView, &DataAnalysisView::sgResultsKept, displayQAMeasurementModel,
           &DisplayQAMeasurementModel::onResultsKept);
}

// The film (transmissive) pages' and models' signals, and their step
// buttons'.
void MainFrame::connectFilmSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  // Used in the loop at the end of this function, which connects every WorkflowButton found below
  // the pane, at any depth, and not just the named ones. Buttons added to the pane later are not
  // covered. The loop uses plain connect, so the duplicate check does not apply to it.
  auto* tableAssets = ends.tableAssets;
  auto* assetView = _pages.assetView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* transmissiveIccProfileView = _pages.transmissiveIccProfileView.data();
  auto* transmissiveTestChart2View = _pages.transmissiveTestChart2View.data();
  auto* transmissiveProfileSettingsModel = _pages.transmissiveProfileSettingsModel.data();
  auto* transmissiveTestChartView = _pages.transmissiveTestChartView.data();
  auto* backlightMeasurementView = _pages.backlightMeasurementView.data();
  auto* transmissiveMeasurementView = _pages.transmissiveMeasurementView.data();
  auto* viewingBacklightMeasurementView = _pages.viewingBacklightMeasurementView.data();
  auto* transmissiveProfileSettingsView = _pages.transmissiveProfileSettingsView.data();
  auto* transmissiveMeasurementModel = _pages.transmissiveMeasurementModel.data();
  auto* transmissiveTestChartModel = _pages.transmissiveTestChartModel.data();
  auto* transmissiveTestChartModel2 = _pages.transmissiveTestChartModel2.data();
  auto* transmissiveIccProfileButton = ends.transmissiveIccProfileButton;
  auto* transmissiveTestChartButton1 = ends.transmissiveTestChartButton1;
  auto* transmissiveTestChartButton2 = ends.transmissiveTestChartButton2;
  auto* transmissiveLightSourceButton = ends.transmissiveLightSourceButton;
  auto* transmissiveBacklightButton = ends.transmissiveBacklightButton;
  auto* transmissiveMeasurementButton1 = ends.transmissiveMeasurementButton1;
  auto* transmissiveMeasurementButton2 = ends.transmissiveMeasurementButton2;
  auto* transmissiveLightingButton = ends.transmissiveLightingButton;
  auto* transmissiveProfileSettingsButton = ends.transmissiveProfileSettingsButton;
  auto* pageNumInfoReceiver = ends.pageNumInfoReceiver;
  // ---- into the frame
  wireEnds(transmissiveIccProfileView, &TransmissivePrinterIccProfileView::sgRunProgressTimer, this,
           &MainFrame::onLockUI);
  // Building the second chart takes time, so its page locks the window like the profile page does,
  // and further down it drives the progress display of its own step button.
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgRunProgressTimer, this, &MainFrame::onLockUI);
  wireEnds(transmissiveProfileSettingsModel, &PrinterProfileSettingsModel::sgWorkflowButtonPressed, this,
           &MainFrame::onWorkflowButtonPressed);
  wireEnds(transmissiveIccProfileButton, &WorkflowButton::sgIccProfileDropped, this, &MainFrame::onIccProfileDropped);
  // Nine film buttons share this one signal and slot, so the frame receives film files of every
  // kind in a single place and passes them on from there. A new film step button needs its own
  // line here, or drops on it go nowhere through this path.
  wireEnds(transmissiveTestChartButton1, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveTestChartButton2, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveLightSourceButton, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveBacklightButton, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveMeasurementButton1, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveMeasurementButton2, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveLightingButton, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  // The film profile button is connected twice to the frame, by two different signals: a plain
  // profile goes to onIccProfileDropped, a film drop to onTransmissiveDragnDropped.
  wireEnds(transmissiveIccProfileButton, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveProfileSettingsButton, &WorkflowButton::sgTransmissiveDragNdropped, this,
           &MainFrame::onTransmissiveDragnDropped);
  wireEnds(transmissiveTestChartView, &TransmissiveTestChartView::sgUpdateTransmissiveCorePatches, this,
           &MainFrame::onUpdateTransmissiveCorePatches);
  wireEnds(transmissiveTestChartView, &TransmissiveTestChartView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(transmissiveTestChartView, &TransmissiveTestChartView::sgEnableWorkflowButton, this,
           &MainFrame::onEnableWorkflowButton);
  // The page count of the first film chart goes to the button that the pane names for such texts,
  // not to transmissiveTestChartButton1. The patch-set page sends its count to the same receiver.
  wireEnds(transmissiveTestChartView, &TransmissiveTestChartView::sgUpdatePageNumInfo, pageNumInfoReceiver,
           &WorkflowButton::onUpdateMetaInfo);
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(transmissiveProfileSettingsModel, &PrinterProfileSettingsModel::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(transmissiveProfileSettingsModel, &PrinterProfileSettingsModel::sgAnimateUpdate, pane,
           &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(transmissiveProfileSettingsModel, &PrinterProfileSettingsModel::sgUpdateMetaInfo,
           transmissiveIccProfileButton, &WorkflowButton::onUpdateMetaInfo);
  // As with printer profiles, the button's caption has two sources, the settings model above and
  // the profile page here.
  wireEnds(transmissiveIccProfileView, &TransmissivePrinterIccProfileView::sgUpdateMetaInfo,
           transmissiveIccProfileButton, &WorkflowButton::onUpdateMetaInfo);
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgUpdateMetaInfo, transmissiveTestChartButton2,
           &WorkflowButton::onUpdateMetaInfo);
  wireEnds(transmissiveIccProfileView, &TransmissivePrinterIccProfileView::sgRunProgressTimer,
           transmissiveIccProfileButton, &WorkflowButton::onRunProgressTimer);
  wireEnds(transmissiveIccProfileView, &TransmissivePrinterIccProfileView::sgUpdateProgressValue,
           transmissiveIccProfileButton, &WorkflowButton::onUpdateProgressValue);
  // Runs after the frame has locked the window for the same signal. The second chart button shows
  // progress because this chart is computed, whereas the first chart page has no progress signals
  // connected.
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgRunProgressTimer, transmissiveTestChartButton2,
           &WorkflowButton::onRunProgressTimer);
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgUpdateProgressValue, transmissiveTestChartButton2,
           &WorkflowButton::onUpdateProgressValue);

  // ---- rebuilding the asset browser
  wireEnds(backlightMeasurementView, &BacklightMeasurementView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(transmissiveMeasurementView, &TransmissiveMeasurementView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(transmissiveTestChart2View, &TransmissiveTestChart2View::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(viewingBacklightMeasurementView, &TransmissiveViewingBacklightMeasurementView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(transmissiveProfileSettingsView, &PrinterProfileSettingsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(transmissiveIccProfileButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(transmissiveIccProfileButton, &WorkflowButton::sgWorkflowDropped, workflowModel,
           &WorkflowModel::onLoadWorkFlow);

  // ---- printer models and pages
  wireEnds(transmissiveMeasurementModel, &TransmissiveMeasurementModel::sgUpdateView, transmissiveTestChartView,
           &TransmissiveTestChartView::onUpdateView);
  wireEnds(transmissiveMeasurementModel, &TransmissiveMeasurementModel::sgTestChartInfoUpdated,
           transmissiveTestChartModel, &TransmissiveTestChartModel::onTestChartInfoUpdated);
  // Both charts' models are objects of one class and hear of new readings in the order first
  // chart, second chart. Each has to check for itself whether the readings concern it, as the
  // signal goes to both.
  wireEnds(transmissiveMeasurementModel, &TransmissiveMeasurementModel::sgTestChartInfoUpdated,
           transmissiveTestChartModel2, &TransmissiveTestChartModel::onTestChartInfoUpdated);

  // ---- device-link and data-compare pages
  // A file dropped on a scanning-table film step goes to that workflow's
  // assets, which load it into the step's page.
  if (pane)
    for (WorkflowButton* button : pane->findChildren<WorkflowButton*>())
      connect(button, &WorkflowButton::sgTarvo3TransmissiveDropped, tableAssets,
              &Tarvo3TransmissiveAssets::onTarvo3TransmissiveDragnDropped);
}

// The scanner pages' signals.
void MainFrame::connectScannerSignals(const WiringEnds& ends) {
  // The scanner pages are wired to the pane alone. They have no connections here to the Save
  // button, the asset browser or the window lock, so a scanner page that needs one of those has to
  // be given it first.
  auto* pane = ends.pane;
  auto* scannerLoadTargetView = _pages.scannerLoadTargetView.data();
  auto* scannerReferenceView = _pages.scannerReferenceView.data();
  auto* scannerTargetView = _pages.scannerTargetView.data();
  auto* scannerIccProfileView = _pages.scannerIccProfileView.data();
  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(scannerLoadTargetView, &ScannerLoadTargetView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(scannerReferenceView, &ScannerReferenceView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  // Reference, target and profile pages report to the same slot as the loading page. The slot
  // therefore has to learn from the signal which step is done, as it cannot tell from the
  // connection.
  wireEnds(scannerTargetView, &ScannerTargetView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(scannerIccProfileView, &ScannerIccProfileView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
}

// The device-link pages' signals, and their step buttons'.
void MainFrame::connectLinkSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* linkProfileView = _pages.linkProfileView.data();
  auto* sourceProfilesView = _pages.sourceProfilesView.data();
  auto* destinationProfilesView = _pages.destinationProfilesView.data();
  auto* linkProfileSettingsView = _pages.linkProfileSettingsView.data();
  auto* btnSourceProfile = ends.btnSourceProfile;
  auto* btnDestinationProfile = ends.btnDestinationProfile;
  auto* btnICCLinkProfile = ends.btnICCLinkProfile;
  auto* btnLinkProfileSettings = ends.btnLinkProfileSettings;
  // ---- into the frame
  wireEnds(linkProfileView, &LinkProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);

  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(sourceProfilesView, &SelectProfilesView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(destinationProfilesView, &SelectProfilesView::sgWorkflowStepSetGreen, pane,
           &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(linkProfileView, &LinkProfileView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(sourceProfilesView, &SelectProfilesView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);
  // The source and destination pages are two objects of one class, so each connection has to be
  // written for both. Leaving one out would show as a page that works on one side and stays silent
  // on the other.
  wireEnds(destinationProfilesView, &SelectProfilesView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(sourceProfilesView, &SelectProfilesView::sgUpdateMetaInfoSource, btnSourceProfile,
           &WorkflowButton::onUpdateMetaInfo);
  // The class has one caption signal for each side, and each object is connected by the one for
  // its own side. Connecting the source page by the destination signal would compile but leave its
  // button without text if the page emits the other one.
  wireEnds(destinationProfilesView, &SelectProfilesView::sgUpdateMetaInfoDestination, btnDestinationProfile,
           &WorkflowButton::onUpdateMetaInfo);
  wireEnds(linkProfileView, &LinkProfileView::sgUpdateMetaInfo, btnICCLinkProfile, &WorkflowButton::onUpdateMetaInfo);
  // The link page follows the same pattern as the other profile builders: the window is locked by
  // the first connection of this function, then the button starts its display here and receives
  // values through the next line.
  wireEnds(linkProfileView, &LinkProfileView::sgRunProgressTimer, btnICCLinkProfile,
           &WorkflowButton::onRunProgressTimer);
  wireEnds(linkProfileView, &LinkProfileView::sgUpdateProgressValue, btnICCLinkProfile,
           &WorkflowButton::onUpdateProgressValue);

  // ---- rebuilding the asset browser
  wireEnds(linkProfileSettingsView, &LinkProfileSettingsView::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(linkProfileView, &LinkProfileView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(btnSourceProfile, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(btnDestinationProfile, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(btnICCLinkProfile, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);
  wireEnds(btnLinkProfileSettings, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(btnSourceProfile, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(btnDestinationProfile, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(btnICCLinkProfile, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(btnLinkProfileSettings, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  wireEnds(btnSourceProfile, &WorkflowButton::sgSourceProfileDropped, sourceProfilesView,
           &SelectProfilesView::onProfileDropped);
  // The two buttons name their files by different signals, yet both pages take them with the same
  // slot. The side is thus settled by the button the file was dropped on.
  wireEnds(btnDestinationProfile, &WorkflowButton::sgDestinationProfileDropped, destinationProfilesView,
           &SelectProfilesView::onProfileDropped);
  wireEnds(btnLinkProfileSettings, &WorkflowButton::sgDeviceLinkProfileSettingsDropped, linkProfileSettingsView,
           QOverload<const QString&>::of(&LinkProfileSettingsView::onProfileSettingsDropped));
  wireEnds(btnICCLinkProfile, &WorkflowButton::sgIccProfileDropped, linkProfileView,
           &LinkProfileView::onProfileDropped);

  // ---- device-link and data-compare pages
  wireEnds(linkProfileView, &LinkProfileView::sgSourceProfileDropped, sourceProfilesView,
           &SelectProfilesView::onProfileDropped);
  // A link profile dropped on the link page is taken apart there: its source, its destination and
  // its settings go out as three signals to the pages of the three earlier steps, so those steps
  // show what the link was made from.
  wireEnds(linkProfileView, &LinkProfileView::sgDestinationProfileDropped, destinationProfilesView,
           &SelectProfilesView::onProfileDropped);
  // Here the settings arrive as a LinkProfileInfo that the link page already holds, so this
  // overload takes the record itself, while the button and the asset tree pass a path.
  wireEnds(linkProfileView, &LinkProfileView::sgDeviceLinkProfileSettingsDropped, linkProfileSettingsView,
           QOverload<const LinkProfileInfo&>::of(&LinkProfileSettingsView::onProfileSettingsDropped));
}

// The data-analysis and QA-report pages' signals, and their step buttons'.
void MainFrame::connectAnalysisSignals(const WiringEnds& ends) {
  auto* pane = ends.pane;
  auto* assetView = _pages.assetView.data();
  auto* workflowModel = _pages.workflowModel.data();
  auto* dataSetViewA = _pages.dataSetViewA.data();
  auto* dataSetViewB = _pages.dataSetViewB.data();
  auto* dataCompareView = _pages.dataCompareView.data();
  auto* qAReportView = _pages.qAReportView.data();
  auto* dataSetAButton = ends.dataSetAButton;
  auto* dataSetBButton = ends.dataSetBButton;
  auto* qaReportButton = ends.qaReportButton;
  // ---- feedback to the workflow pane: steps done, busy steps
  wireEnds(dataSetViewA, &DataSetView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(dataSetViewB, &DataSetView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(dataCompareView, &DataAnalysisView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  wireEnds(dataCompareView, &DataAnalysisView::sgAnimateUpdate, pane, &WorkflowView::onAnimateUpdate);

  // ---- step-button captions and progress
  wireEnds(dataCompareView, &DataAnalysisView::sgUpdateDataSetAMetaInfo, dataSetAButton,
           &WorkflowButton::onUpdateMetaInfo);
  // Each data-set button is captioned by the comparison page and by the page of its own set,
  // connected below. Both are needed because a set can be loaded on either page.
  wireEnds(dataCompareView, &DataAnalysisView::sgUpdateDataSetBMetaInfo, dataSetBButton,
           &WorkflowButton::onUpdateMetaInfo);
  wireEnds(dataSetViewA, &DataSetView::sgUpdateMetaInfo, dataSetAButton, &WorkflowButton::onUpdateMetaInfo);
  wireEnds(dataSetViewB, &DataSetView::sgUpdateMetaInfo, dataSetBButton, &WorkflowButton::onUpdateMetaInfo);

  // ---- rebuilding the asset browser
  wireEnds(qAReportView, &DataAnalysisView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  wireEnds(dataCompareView, &DataAnalysisView::sgRebuildAssetView, assetView, &AssetView::onRebuildAssetView);
  // The report button is the one button in this group that asks for a rebuild and accepts workflow
  // files; the two data-set buttons take data sets only.
  wireEnds(qaReportButton, &WorkflowButton::sgRebuildAssetView, assetView,
           &AssetView::onRebuildAssetView);

  // ---- files dropped on the step buttons
  wireEnds(qaReportButton, &WorkflowButton::sgWorkflowDropped, workflowModel, &WorkflowModel::onLoadWorkFlow);
  // A data set reaches the comparison page in three ways: from the asset tree, from a drop on its
  // step button, and from the page of its set at the end of this function. All end in the same
  // slot for that set.
  wireEnds(dataSetAButton, &WorkflowButton::sgDataSetADropped, dataCompareView, &DataAnalysisView::onDataSetADropped);
  wireEnds(dataSetBButton, &WorkflowButton::sgDataSetBDropped, dataCompareView, &DataAnalysisView::onDataSetBDropped);

  // ---- device-link and data-compare pages
  wireEnds(dataSetViewA, &DataSetView::sgLoadInDataSetAPage, dataCompareView, &DataAnalysisView::onDataSetADropped);
  wireEnds(dataSetViewB, &DataSetView::sgLoadInDataSetBPage, dataCompareView, &DataAnalysisView::onDataSetBDropped);
}

// Can be called by whoever makes the patch-set page, before or after connectSignals, which does
// not call it. The other ends are looked up afresh here, since the WiringEnds snapshot is gone by
// then; those still missing at the call are skipped, and because the page is then marked as wired,
// a later call does not add them.
void MainFrame::connectPatchSetView() {
  auto* patchSetView = _pages.patchSetView.data();
  // Nothing to wire before the page exists, and a page is wired only once
  // however often its makers ask.
  if (!patchSetView || _wiredPatchSetView == patchSetView)
    return;
  // Remembers the page by its address. A second call with the same page returns above, so no
  // duplicate warnings appear, while a newly made page differs and is wired in full.
  _wiredPatchSetView = patchSetView;
  WorkflowView* pane = _workflowFrame;
  auto* createProfileWorkflowModel = _pages.createProfileWorkflowModel.data();
  auto* linearizationView = _pages.linearizationView.data();
  auto* assetView = _pages.assetView.data();
  // The pane names the button that stands for the patch-set step. It is asked once, so a later
  // change of receiver in the pane does not move the connections made here.
  WorkflowButton* metaInfoReceiver = pane ? pane->metaInfoReceiver() : nullptr;
  WorkflowButton* pageNumInfoReceiver = pane ? pane->pageNumInfoReceiver() : nullptr;
  AssetTreeView* assetTree = assetView ? assetView->assetTreeView() : nullptr;

  wireEnds(createProfileWorkflowModel, &CreateProfileWorkflowModel::sgUpdateView, patchSetView,
           &PatchSetView::onUpdateView);
  // Patch texts go to one receiver and page counts to another. The two are fetched separately, and
  // they may be missing separately, in which case just the connections of that receiver are left
  // out.
  wireEnds(patchSetView, &PatchSetView::sgUpdateMetaInfo, metaInfoReceiver, &WorkflowButton::onUpdateMetaInfo);
  // The count is sent to the button directly, while the next connection sends the same signal to
  // the chart page by queue. A queued slot runs when control is back in the event loop, so the
  // button first shows the generator's count and the chart page's own count replaces it
  // afterwards.
  wireEnds(patchSetView, &PatchSetView::sgUpdatePageNumInfo, pageNumInfoReceiver, &WorkflowButton::onUpdateMetaInfo);
  // The generator's count above comes before any layout; the Test Chart page
  // lays the chart out as it will show it and tells the count it then has,
  // once the patch set page's refresh is over (they share the generator).
  wireEnds(patchSetView, &PatchSetView::sgUpdatePageNumInfo, _pages.testChartView.data(),
           &TestChartView::onPatchSetChanged, Qt::QueuedConnection);
  // The button that receives texts is a sender as well: files dropped on it come back to the page.
  // This is why the receiver and not a named button is used for both directions.
  wireEnds(metaInfoReceiver, &WorkflowButton::sgPatchSetDropped, patchSetView, &PatchSetView::onPatchSetDropped);
  wireEnds(metaInfoReceiver, &WorkflowButton::sgIccProfileDropped, patchSetView, &PatchSetView::onProfileDropped);
  wireEnds(patchSetView, &PatchSetView::sgEnableWorkflowButton, this, &MainFrame::onEnableWorkflowButton);
  wireEnds(patchSetView, &PatchSetView::sgWorkflowStepSetGreen, pane, &WorkflowView::onWorkflowStepSetGreen);
  // Runs after the pane has been told, so the step is already marked when the linearisation page
  // drops its message about the former patches.
  wireEnds(patchSetView, &PatchSetView::sgWorkflowStepSetGreen, linearizationView,
           &LinearizationView::onClearLinearizationMessage);
  // These two add the page to the window's Load and Save signals. Called after connectSignals,
  // this places the page last in both lists; called before, it comes first. The page slots should
  // not depend on either.
  wireEnds(this, &MainFrame::sgImportButtonPressed, patchSetView, &PatchSetView::onImportButtonPressed);
  wireEnds(this, &MainFrame::sgSaveButtonPressed, patchSetView, &PatchSetView::onSaveButtonPressed);
  // Shares sgLoadInPatchSetPage with the display-QA reference and display patch-set pages, so a
  // file chosen for a patch set reaches this page even when a display workflow made the request.
  wireEnds(assetTree, &AssetTreeView::sgLoadInPatchSetPage, patchSetView, &PatchSetView::onLoadInPatchSetPage);
}
