/*
 * Drives the frame from static tables: one pairs a workflow kind with the preparation of its pages
 * and a step, another gives each step its page, texts, flags and the files it takes. kindRow and
 * stepRow find a row; assetDrop and profileDrop pick the entry for a file, whose stored Deliver
 * then looks up the receiving page and calls it. Rows hold functions and member pointers, not
 * objects, so they are built once and work with whatever pages exist at the time of a call.
 * helpTopic names the help page of a kind and step.
 */
#include "app/FrameSteps.h"

#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "app/LandingsView.h"
#include "app/MainFrame.h"
#include "charts/ControlWedgeView.h"
#include "charts/EasyModePrinterSelectView.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "core/Logger.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"
#include "display/DisplayMeasurementView.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayPatchSetView.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "measurement/DataSetView.h"
#include "measurement/DefinePatchChartView.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersModel.h"
#include "printerprofile/REZParametersView.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "printing/PatchWedgeView.h"
#include "printing/ReferenceQASettingsView.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"
#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "transmissive/TransmissiveTestChart2View.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "workflow/StringsFactory.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace framesteps {

namespace {

// Searches the kinds of a KindRow as well as the steps of a StepRow. An empty list contains
// nothing, which is why kindRow has to treat its row without kinds apart.
template <class Value>
bool contains(const std::vector<Value>& values, Value value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// ---- Preparations of a workflow kind

// Calls op on a page or model of the frame; one that was not made is passed
// over.
template <class Object, class Op>
void switchOn(const QPointer<Object>& object, Op op) {
  // Each call tests anew, since a page can be deleted between two preparations. Passing over is
  // silent here, unlike in receiverPage, where a file would be lost without a word. The operation
  // gets a non-const object even from a const MainFrame, as a const QPointer does not make the
  // object it points at const.
  if (object) op(*object);
}

// Prepares the Pro, Optimization, REZ and Linearization kinds, and those caught by the row of
// kindRows without kinds. The patch set and measurement models are told entry.initialize; the
// other calls do not depend on it and have the same effect on every entry.
void preparePrinterReset(const MainFrame& frame, const KindEntry& entry) {
  switchOn(frame.pages().patchSetModel, [&](auto& m) { m.updateWorkflowType(entry.initialize); });
  switchOn(frame.pages().testChartModel, [](auto& m) {
    m.prepareForWorkflow();
    // Only this preparation clears the adopted device. prepareBasicPrinter and preparePrinterQA
    // call prepareForWorkflow on the same model and leave that flag as it is.
    m.setDeviceAdopted(false);
  });
  switchOn(frame.pages().measurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  // Done for all the kinds served here, not just PrinterProfileREZ, because they share the one
  // model.
  switchOn(frame.pages().rezParametersModel, [](auto& m) { m.resetGreyChartState(); });
  // The settings model and the ICC profile model below take kind and colour space from the same
  // entry, so the two agree after a preparation. A change to one call belongs in the other as
  // well, here and in the other preparations that make this pair of calls.
  switchOn(frame.pages().printerProfileSettingsModel,
           [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().printerIccProfileModel,
           [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

// Shared by the display and projector profile kinds, the basic ones included; which of them runs
// is not passed on, only entry.initialize is.
void prepareDisplay(const MainFrame& frame, const KindEntry& entry) {
  switchOn(frame.pages().displayProfileOptionsModel,
           [&](auto& m) { m.initiateWorkflow(entry.initialize); });
  switchOn(frame.pages().displayPatchSetModel,
           [&](auto& m) { m.notifyWorkflowChanged(entry.initialize); });
  // Unlike the two calls above, this one and the reset below take no flag, so they run in full on
  // each entry, also when entry.initialize is false.
  switchOn(frame.pages().displayIccProfileModel, [](auto& m) { m.resetForWorkflowType(); });
  // The main frame's resetUniformityInfo is the model's reset.
  switchOn(frame.pages().displayUniformityMeasurementModel,
           [](auto& m) { m.reset(); });
}

// The PrinterProfileEasy kind passes a fixed true where preparePrinterReset passes
// entry.initialize, so the caller's flag has no influence here. The measurement calibration and
// the grey chart state are not reset either; add such a call on purpose, not by merging the two
// functions.
void prepareBasicPrinter(const MainFrame& frame, const KindEntry& entry) {
  switchOn(frame.pages().patchSetModel, [](auto& m) { m.updateWorkflowType(true); });
  switchOn(frame.pages().testChartModel, [](auto& m) { m.prepareForWorkflow(); });
  switchOn(frame.pages().measurementModel, [](auto& m) { m.markWorkflowEntered(); });
  switchOn(frame.pages().printerProfileSettingsModel, [&](auto& m) {
    // Defaults first, kind and colour space second: whatever setDefaults writes, the values of
    // this entry are set after it and win.
    m.setDefaults(true);
    m.setWorkflowType(entry.kind, entry.colorSpace);
  });
  switchOn(frame.pages().printerIccProfileModel,
           [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

// The title has to be a text marked with QT_TRANSLATE_NOOP in the context "MainFrame".
// MainFrame::tr looks it up by that context and the exact text, and shows the text untranslated
// when it finds no match. As the lookup is made at each preparation, the title follows the
// language in use at that time.
void prepareDisplayQA(const MainFrame& frame, const KindEntry& entry, const char* toolTitle) {
  // Set on the shared WorkFlow instance rather than on a page: it happens even when none of the
  // pages was made, and it holds after this function returns until other code sets it again.
  WorkFlow::getInstance()->setMismatchCheckEnabled(false);
  switchOn(frame.pages().displayQAReferenceModel, [](auto& m) { m.startWorkflow(); });
  // The report view is the same one that printer QA uses, so criteria, title and kind are all
  // replaced here. Leaving one out would let the previous QA run's value show through.
  switchOn(frame.pages().qAReportView, [&](auto& report) {
    report.useDisplayQualityCriteria();
    report.setPageTitle(MainFrame::tr(toolTitle));
    report.setWorkflowType(entry.kind);
  });
}

} // namespace

// The QA report judges print QA: the wedge's standard, its grid and title.
void preparePrinterQAReport(const MainFrame& frame) {
  // Counterpart of the report part in prepareDisplayQA: it overwrites the same three things
  // (criteria, title, kind) and sets the grid as well, which the display side does not touch. It
  // stands outside the unnamed namespace so that it can be called without the rest of
  // preparePrinterQA.
  switchOn(frame.pages().qAReportView, [](auto& report) {
    report.selectCriteriaForControlWedge();
    report.setGridMode(1);
    report.setGridCount(0);
    report.setPageTitle(MainFrame::tr("Printer QA Tool"));
    report.setWorkflowType(WorkflowKind::PrinterQA);
  });
}

namespace {

// Like the easy printer kind it passes a fixed true to the patch set model, but the measurement
// calibration follows entry.initialize as in preparePrinterReset. The profile settings and ICC
// profile models are left alone, since the kind and colour space of a profile play no part in this
// preparation.
void preparePrinterQA(const MainFrame& frame, const KindEntry& entry) {
  switchOn(frame.pages().patchSetModel, [](auto& m) { m.updateWorkflowType(true); });
  // The selection is reset before the combo box is filled. The other way round, the reset would
  // act on the freshly filled list.
  switchOn(frame.pages().patchWedgeView, [](auto& wedges) {
    wedges.resetWedgeSelection();
    wedges.fillWedgeComboBox();
  });
  switchOn(frame.pages().testChartModel, [](auto& m) { m.prepareForWorkflow(); });
  switchOn(frame.pages().measurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  preparePrinterQAReport(frame);
  // The report's view was set up in the call above; its model is a separate object and is cleared
  // separately, so one is still prepared when the other was not made.
  switchOn(frame.pages().qAReportModel, [](auto& m) { m.clearPrinterQAInfo(); });
}

// Clears both data sets, in the views as well as in the model that compares them. The entry is not
// needed: a comparison starts empty each time, whatever entry.initialize says.
void prepareComparison(const MainFrame& frame, const KindEntry&) {
  switchOn(frame.pages().dataCompareView, [](auto& view) { view.resetDataSetLabel(); });
  switchOn(frame.pages().dataSetViewA, [](auto& view) { view.reset(); });
  switchOn(frame.pages().dataSetViewB, [](auto& view) { view.reset(); });
  switchOn(frame.pages().dataCompareModel, [](auto& m) {
    m.clearDataSetA();
    m.clearDataSetB();
  });
}

// Device links go through the printer's own settings and ICC profile models, so entering this kind
// replaces the kind and colour space a printer workflow left in them. A later printer profile run
// sets them again in its own preparation.
void prepareDeviceLink(const MainFrame& frame, const KindEntry& entry) {
  switchOn(frame.pages().printerProfileSettingsModel,
           [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().printerIccProfileModel,
           [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
}

// Two kinds share this function. The flag decides only who is told to start over on the patch set
// side; the measurement, settings, ICC profile and white reference calls that follow are common to
// both.
void prepareTransmissive(const MainFrame& frame, const KindEntry& entry, bool scanningTable) {
  // With the scanning table, the patch set model is not reset from here: the workflow object gets
  // entry.initialize instead. Without it, the workflow object is not touched.
  if (scanningTable)
    switchOn(frame.pages().tarvo3TransmissiveWorkflow,
           [&](auto& workflow) { workflow.startWorkflow(entry.initialize); });
  else
    switchOn(frame.pages().transmissivePatchSetModel,
           [&](auto& m) { m.resetForWorkflow(entry.initialize); });
  switchOn(frame.pages().transmissiveMeasurementModel, [&](auto& m) {
    m.markWorkflowEntered();
    m.resetMeasurementCalibration(entry.initialize);
  });
  // Goes to the transmissive members, not to printerProfileSettingsModel, although the class is
  // the same. Using the printer's member here would change the settings of the printer workflows.
  switchOn(frame.pages().transmissiveProfileSettingsModel,
           [&](auto& m) { m.setWorkflowType(entry.kind, entry.colorSpace); });
  switchOn(frame.pages().transmissiveIccProfileModel,
           [&](auto& m) { m.resetForWorkflow(entry.kind, entry.colorSpace); });
  // Runs whatever entry.initialize says, so a white reference from an earlier run is not carried
  // over even when the rest is continued.
  switchOn(frame.pages().transmissiveMeasurementView,
           [](auto& view) { view.clearWhiteReference(); });
}


// A row pairs kinds with a preparation, null where nothing has to be prepared, and a step. kindRow
// takes the first row that matches, so order counts: the row without kinds matches by number, and
// a kind numbered above PrinterTarvoTransmissiveProfile that needs a row of its own has to stand
// before it.
const std::vector<KindRow>& kindRows() {
  using K = WorkflowKind;
  using S = Step;
  // Built on the first call and never changed afterwards, so the row pointers kindRow hands out
  // stay valid for the run of the program.
  static const std::vector<KindRow> rows = {
      {{K::DisplayProfile, K::ProjectorProfile, K::BasicDisplayProfile, K::BasicProjectorProfile}, &prepareDisplay,
       S::DisplayProfileOptions},
      {{K::PrinterProfileEasy}, &prepareBasicPrinter, S::EasyModePrinterSelect},
      {{K::PrinterProfileVariant1, K::PrinterProfileVariant2, K::PrinterProfileVariant3}, nullptr,
       S::EasyModePrinterSelect},
      {{K::PrinterProfilePro, K::PrinterProfileOptimization, K::PrinterProfileREZ, K::PrinterProfileLinearization},
       &preparePrinterReset, S::PatchSet},
      {{}, &preparePrinterReset, S::PatchSet},
      {{K::DisplayQA},
       [](const MainFrame& frame, const KindEntry& entry) {
         // The lambda exists to add the title: a row's preparation takes only the frame and the
         // entry. The text is marked for translation here and translated in prepareDisplayQA.
         prepareDisplayQA(frame, entry, QT_TRANSLATE_NOOP("MainFrame", "Display QA Tool"));
       },
       S::DisplayQAReference},
      {{K::DisplayUniformity}, nullptr, S::DisplayUniformity},
      {{K::ProjectorQA},
       [](const MainFrame& frame, const KindEntry& entry) {
         prepareDisplayQA(frame, entry, QT_TRANSLATE_NOOP("MainFrame", "Projector QA Tool"));
       },
       S::ProjectorQAReference},
      {{K::PrinterQA}, &preparePrinterQA, S::PatchSet},
      {{K::TabulaProof}, nullptr, S::Tabula},
      {{K::DataAnalysis}, &prepareComparison, S::DataSetA},
      {{K::BasicScannerProfile, K::ScannerProfile}, nullptr, S::ScannerLoadTargetForm},
      {{K::MeasureChart, K::MeasureReferenceChart},
       [](const MainFrame& frame, const KindEntry&) {
         // The view alone is reset; this preparation touches no measurement model.
         switchOn(frame.pages().definePatchChartView, [](auto& view) { view.resetLegacyCharts(); });
       },
       S::DefineChart},
      {{K::DeviceLinkProfile}, &prepareDeviceLink, S::SelectSourceProfile},
      {{K::LanternaLinkProfiles}, nullptr, S::ManageLinkProfiles},
      {{K::Lighting}, nullptr, S::LightingParameters},
      {{K::PatchSetEditor}, nullptr, S::PatchSetEditor},
      {{K::LoadCalibration}, nullptr, S::LoadCalibration},
      {{K::AdvancedCalibrationEditor}, nullptr, S::AdvancedCalibrationEditor},
      {{K::PrinterTransmissiveProfile},
       [](const MainFrame& frame, const KindEntry& entry) { prepareTransmissive(frame, entry, false); },
       S::TransmissiveTestChart1},
      {{K::PrinterTarvoTransmissiveProfile},
       [](const MainFrame& frame, const KindEntry& entry) { prepareTransmissive(frame, entry, true); },
       S::TarvoTransPatchSet},
  };
  return rows;
}

// ---- Receivers of the files a step takes

// A receiving page of the frame (its member's name and member); null, with
// an error line naming the file that is not passed on, while it was not
// made.
template <class Page>
Page* receiverPage(const MainFrame& frame, const char* name, QPointer<Page> FramePages::*member,
                   const QString& file) {
  // Reads the member at the moment of delivery, so a page made after the tables were built is
  // found and a deleted one comes out null.
  Page* page = frame.pages().*member;
  if (!page)
    logError(LOG_LOCATION, QStringLiteral("%1 is not available; %2 was not passed on.")
                               .arg(QLatin1String(name), file));
  // Null tells the caller to do nothing more. The error line has been written by then, so callers
  // need no message of their own.
  return page;
}

// The page's operation takes the full path.
template <class Page, class Owner, class Member>
Deliver path(const char* name, QPointer<Page> FramePages::*member, Member Owner::*operation) {
  // Captures a string literal, a member pointer and an operation, all by value, and no page or
  // frame: the stored function cannot dangle. Page and Owner are separate template parameters
  // because the address of an inherited operation has the base class in its type, which would
  // clash with the page's class if one parameter had to stand for both.
  return [name, member, operation](MainFrame& frame, const RouteFile& file) {
    if (Page* page = receiverPage(frame, name, member, file.path)) (page->*operation)(file.path);
  };
}

// The page's operation takes the full path and an empty text.
template <class Page, class Owner, class Member>
Deliver pathAndEmptyText(const char* name, QPointer<Page> FramePages::*member, Member Owner::*operation) {
  // For operations that want a second text beside the path. It is always empty here, so such an
  // operation has to cope with an empty text.
  return [name, member, operation](MainFrame& frame, const RouteFile& file) {
    if (Page* page = receiverPage(frame, name, member, file.path)) (page->*operation)(file.path, QString());
  };
}

// The page's operation takes the name as the browser shows it.
template <class Page, class Owner, class Member>
Deliver bareName(const char* name, QPointer<Page> FramePages::*member, Member Owner::*operation) {
  // The log line still gets the full path, while the operation gets file.name. This suits a
  // receiver that finds an entry by its shown name, as a combo box slot does; giving it the path
  // would not match any entry shown by name.
  return [name, member, operation](MainFrame& frame, const RouteFile& file) {
    if (Page* page = receiverPage(frame, name, member, file.path)) (page->*operation)(file.name);
  };
}

// The frame's own receivers: a workflow file it loads, a profile it takes
// for the whole workflow.
Deliver loadWorkflow() {
  // No receiverPage lookup here, as the frame itself is the receiver. It emits the signal and
  // leaves the loading to whatever is connected; with nothing connected, the file has no effect.
  return [](MainFrame& frame, const RouteFile& file) { emit frame.sgLoadWorkFlow(file.path); };
}

// Used by the steps whose page shows a finished ICC profile: the profile goes to the frame and not
// to the page on display, so it is handed on even when that page was not made.
Deliver ownProfileDrop() {
  return [](MainFrame& frame, const RouteFile& file) { frame.onIccProfileDropped(file.path); };
}

// An ICC profile chosen in the browser (a drop without an extension).
constexpr const char* kProfile = nullptr;

// The files every step takes, whichever page it shows.
const std::vector<StepDrop>& everyStepDrops() {
  // Searched only after the step's own row, so an entry here is a fallback and a step can take one
  // of these extensions over by listing it itself. The receiver is fixed: a ".t2xf" file goes to
  // transmissiveTestChart2View even while another page shows. There is no profile entry, so a
  // profile is taken only by the steps that list one.
  static const std::vector<StepDrop> drops = {
      {".t2xf", path(FRAME_PAGE(transmissiveTestChart2View), &TransmissiveTestChart2View::onTestChartDropped)},
      {".cmxf", path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onMeasurementDropped)},
      {".rmxf", path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onMeasurementDropped)},
      {".dwxf", loadWorkflow()},
      {".pjxf", loadWorkflow()},
      {".pwxf", loadWorkflow()},
      {".cwxf", loadWorkflow()},
      {".rwxf", loadWorkflow()},
  };
  return drops;
}

// Three conditions must hold together: the extension, the kind and, where the entry names one, the
// step. An entry whose only is Step::Unknown counts for every step of its row.
bool dropMatches(const StepDrop& drop, const char* extension, WorkflowKind kind, Step step) {
  // Text is compared only when both sides have an extension. Otherwise the pointers are compared:
  // null against null is a profile and matches, null against ".mxf" does not. qstrcmp must not be
  // relied on for the null case alone, and it minds case, so the caller has to pass the extension
  // with its dot and in lower case.
  const bool sameFile = drop.extension && extension ? qstrcmp(drop.extension, extension) == 0
                                                    : drop.extension == extension;
  // The step filter serves rows that cover two steps. In the row of DisplayMeasurement and
  // ProjectorMeasurement, ".dmxf" is limited to the first and ".pmxf" to the second, although both
  // go to the same operation.
  return sameFile && drop.kinds.matches(kind) && (drop.only == Step::Unknown || drop.only == step);
}

// The first match wins, so a narrower entry has to stand before a wider one for the same
// extension. The result points into the list passed in; it stays valid here because both callers
// pass lists held in static tables.
const StepDrop* findDrop(const std::vector<StepDrop>& drops, const char* extension, WorkflowKind kind, Step step) {
  const auto found = std::find_if(drops.begin(), drops.end(), [&](const StepDrop& drop) {
    return dropMatches(drop, extension, kind, step);
  });
  return found == drops.end() ? nullptr : &*found;
}

} // namespace

// ---- Pages of the steps

namespace {

// The landing page and the printer steps.
std::vector<StepRow> printerStepRows() {
  using K = WorkflowKind;
  using S = Step;
  // The fields are named in the order StepRow declares them, which C++ demands; a field put
  // elsewhere does not compile. Titles are only marked for translation, so the rows can be built
  // once whatever the language. Where a row has otherKinds, it carries a second page for them but
  // still a single drop list. An entry that should not count for one of the kinds needs its own
  // filter, as ".mxf" has in the PatchSet row: without allBut(K::PrinterQA) it would reach
  // patchSetView in printer QA too.
  return {
      {.steps = {S::LandingsPage}, .page = FRAME_PAGE_REF(landingsView), .flags = kLanding},
      {.steps = {S::Tabula}, .title = QT_TRANSLATE_NOOP("MainFrame", "Tabula Proof"),
       .page = FRAME_PAGE_REF(holeyCheckerView), .flags = kHidePageData | kNoBack,
       .drops = {{kProfile, path(FRAME_PAGE(holeyCheckerView), &HoleyCheckerView::onIccProfileDropped)}}},
      {.steps = {S::EasyModePrinterSelect}, .title = QT_TRANSLATE_NOOP("MainFrame", "Printer"),
       .page = FRAME_PAGE_REF(easyModePrinterSelectView), .flags = kHidePageData},
      {.steps = {S::PatchSet}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set"),
       .page = FRAME_PAGE_REF(patchSetView), .extra = StepExtra::UpdateDeviceViewFirst,
       .otherKinds = {K::PrinterQA}, .otherTitleText = &StringsFactory::controlWedgeName,
       .otherPage = FRAME_PAGE_REF(patchWedgeView), .otherFlags = kHidePageData,
       .drops = {{kProfile, path(FRAME_PAGE(patchSetView), &PatchSetView::onProfileDropped)},
                 {".pxf", path(FRAME_PAGE(patchSetView), &PatchSetView::onPatchSetDropped)},
                 {".txf", path(FRAME_PAGE(patchSetView), &PatchSetView::onPatchSetDropped)},
                 {".mxf", path(FRAME_PAGE(patchSetView), &PatchSetView::onPatchSetDropped), allBut(K::PrinterQA)},
                 {".oxf", path(FRAME_PAGE(patchSetView), &PatchSetView::onPatchSetDropped)}}},
      {.steps = {S::TestChart}, .title = QT_TRANSLATE_NOOP("MainFrame", "Test Chart"),
       .page = FRAME_PAGE_REF(testChartView), .otherKinds = {K::PrinterQA},
       .otherTitleText = &StringsFactory::wedgeLayoutName, .otherPage = FRAME_PAGE_REF(controlWedgeView),
       .otherFlags = kHidePageData,
       .drops = {{kProfile, path(FRAME_PAGE(testChartView), &TestChartView::onProfileDropped)},
                 {".txf", path(FRAME_PAGE(testChartView), &TestChartView::onTestChartDropped)},
                 {".mxf", path(FRAME_PAGE(testChartView), &TestChartView::onTestChartDropped), allBut(K::PrinterQA)},
                 {".oxf", path(FRAME_PAGE(testChartView), &TestChartView::onTestChartDropped)}}},
      {.steps = {S::Measurement}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement"),
       .page = FRAME_PAGE_REF(measurementWidgetForm), .extra = StepExtra::UpdateDeviceViewFirst,
       .drops = {{kProfile, path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onProfileDropped)},
                 {".mxf", path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onMeasurementDropped),
                  onlyIn(K::PrinterQA)},
                 {".mxf", path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onMeasurementDropped),
                  allBut(K::PrinterQA)},
                 {".oxf", path(FRAME_PAGE(measurementWidgetForm), &MeasurementWidgetForm::onMeasurementDropped)}}},
      {.steps = {S::PrinterQAReference}, .title = QT_TRANSLATE_NOOP("MainFrame", "Reference"),
       .page = FRAME_PAGE_REF(referenceQASettingsView),
       .flags = kHideSettingsLabel | kImportReference | kImportSingle | kShowImport | kHideSave,
       .drops = {{".mxf",
                  bareName(FRAME_PAGE(referenceQASettingsView),
                           &ReferenceQASettingsView::on__referenceMeasurementComboBox_currentIndexChanged),
                  onlyIn(K::PrinterQA)}}},
      {.steps = {S::Linearization}, .title = QT_TRANSLATE_NOOP("MainFrame", "Linearization"),
       .page = FRAME_PAGE_REF(linearizationView), .flags = kHidePageData},
      {.steps = {S::REZ}, .title = QT_TRANSLATE_NOOP("MainFrame", "REZ"), .page = FRAME_PAGE_REF(rezParametersView),
       .drops = {{kProfile, path(FRAME_PAGE(rezParametersView), &REZParametersView::onProfileDropped)},
                 {".oxf", path(FRAME_PAGE(rezParametersView), &REZParametersView::onMeasurementDropped)}}},
      {.steps = {S::LightingParameters}, .title = QT_TRANSLATE_NOOP("MainFrame", "Lighting"),
       .page = FRAME_PAGE_REF(lightingParametersView), .extra = StepExtra::LightingInstrument,
       .drops = {{kProfile, path(FRAME_PAGE(lightingParametersView), &LightingParametersView::onIccProfileDropped)},
                 {".lxf",
                  path(FRAME_PAGE(lightingParametersView), &LightingParametersView::onLightingParametersDropped)}}},
      {.steps = {S::ProfileSettings}, .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"),
       .page = FRAME_PAGE_REF(printerProfileSettingsView),
       .drops = {{kProfile,
                  path(FRAME_PAGE(printerProfileSettingsView), &PrinterProfileSettingsView::onIccProfileDropped)},
                 {".sxf", path(FRAME_PAGE(printerProfileSettingsView),
                               &PrinterProfileSettingsView::onProfileSettingsDropped)}}},
      {.steps = {S::IccProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"),
       .page = FRAME_PAGE_REF(printerIccProfileView), .flags = kHidePageData,
       .drops = {{kProfile, ownProfileDrop()}}},
      {.steps = {S::QAReport}, .title = QT_TRANSLATE_NOOP("MainFrame", "Report"), .page = FRAME_PAGE_REF(qAReportView),
       .flags = kHidePageData | kShowResults, .extra = StepExtra::QAReportTitle},
  };
}

// The display and projector steps.
std::vector<StepRow> displayStepRows() {
  using K = WorkflowKind;
  using S = Step;
  // Display and projector steps mostly share a row and a page. Drops are then narrowed by step: a
  // profile dropped in DisplayProfileOptions reaches the page, while in ProjectorProfileOptions
  // the same entry does not match and profileDrop answers null. The rows of LoadCalibration and
  // AdvancedCalibrationEditor name no page but an error text, so their page reference is empty and
  // of() returns null; code that shows a step has to expect that.
  return {
      {.steps = {S::DisplayProfileOptions, S::ProjectorProfileOptions},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Display Settings"), .page = FRAME_PAGE_REF(displayProfileOptionsView),
       .otherKinds = {K::ProjectorQA, K::ProjectorProfile, K::BasicProjectorProfile},
       .otherTitle = QT_TRANSLATE_NOOP("MainFrame", "Projector Settings"),
       .otherPage = FRAME_PAGE_REF(displayProfileOptionsView),
       .drops = {{kProfile, path(FRAME_PAGE(displayProfileOptionsView), &DisplayProfileOptionsView::onIccProfileDropped),
                  kEveryKind, S::DisplayProfileOptions},
                 {".dpxf",
                  path(FRAME_PAGE(displayProfileOptionsView), &DisplayProfileOptionsView::onDisplayProfileOptionsDropped),
                  kEveryKind, S::DisplayProfileOptions},
                 {".ppxf",
                  path(FRAME_PAGE(displayProfileOptionsView), &DisplayProfileOptionsView::onDisplayProfileOptionsDropped),
                  kEveryKind, S::DisplayProfileOptions}}},
      {.steps = {S::DisplayProfileSettings, S::ProjectorProfileSettings},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"), .page = FRAME_PAGE_REF(displayProfileSettingsView),
       .drops = {{kProfile,
                  path(FRAME_PAGE(displayProfileSettingsView), &DisplayProfileSettingsView::onIccProfileDropped),
                  kEveryKind, S::DisplayProfileSettings},
                 {".dpsf",
                  path(FRAME_PAGE(displayProfileSettingsView),
                       &DisplayProfileSettingsView::onDisplayProfileSettingsDropped),
                  kEveryKind, S::DisplayProfileSettings},
                 {".ppsf",
                  path(FRAME_PAGE(displayProfileSettingsView),
                       &DisplayProfileSettingsView::onDisplayProfileSettingsDropped),
                  kEveryKind, S::DisplayProfileSettings}}},
      {.steps = {S::MonitorPatchSet, S::ProjectorPatchSet}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set"),
       .page = FRAME_PAGE_REF(displayPatchSetView),
       .drops = {{".mxf", path(FRAME_PAGE(displayPatchSetView), &DisplayPatchSetView::onDisplayPatchSetDropped),
                  allBut(K::PrinterQA), S::MonitorPatchSet},
                 {".dptf", path(FRAME_PAGE(displayPatchSetView), &DisplayPatchSetView::onDisplayPatchSetDropped),
                  kEveryKind, S::MonitorPatchSet}}},
      {.steps = {S::DisplayMeasurement, S::ProjectorMeasurement},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement"), .page = FRAME_PAGE_REF(displayMeasurementView),
       .drops = {{kProfile, path(FRAME_PAGE(displayMeasurementView), &DisplayMeasurementView::onIccProfileDropped),
                  kEveryKind, S::DisplayMeasurement},
                 {".dmxf",
                  path(FRAME_PAGE(displayMeasurementView), &DisplayMeasurementView::onDisplayMeasurementsDropped),
                  kEveryKind, S::DisplayMeasurement},
                 {".pmxf",
                  path(FRAME_PAGE(displayMeasurementView), &DisplayMeasurementView::onDisplayMeasurementsDropped),
                  kEveryKind, S::ProjectorMeasurement}}},
      {.steps = {S::IccDisplayProfile, S::IccProjectorProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"),
       .page = FRAME_PAGE_REF(displayIccProfileView), .flags = kHidePageData,
       .drops = {{kProfile, ownProfileDrop()}}},
      {.steps = {S::DisplayQAReference}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Reference"),
       .page = FRAME_PAGE_REF(displayQAReferenceView), .flags = kShowPageData,
       .drops = {{".mxf", path(FRAME_PAGE(displayQAReferenceView), &DisplayQAReferenceView::onMeasurementDropped),
                  allBut(K::PrinterQA)}}},
      {.steps = {S::DisplayQAMeasurement, S::ProjectorQAMeasurement},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Measurement"),
       .page = FRAME_PAGE_REF(displayQAMeasurementView), .flags = kHidePageData, .otherKinds = {K::ProjectorQA},
       .otherTitle = QT_TRANSLATE_NOOP("MainFrame", "Projector QA Measurement"),
       .otherPage = FRAME_PAGE_REF(displayQAMeasurementView), .otherFlags = kHidePageData},
      {.steps = {S::Trending}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display QA Trending"),
       .page = FRAME_PAGE_REF(displayQATrendsView), .flags = kHidePageData},
      {.steps = {S::DisplayUniformity}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Display"),
       .page = FRAME_PAGE_REF(displayUniformitySelectView), .flags = kHidePageData},
      {.steps = {S::DisplayUniformityMeasurement},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Measurement"),
       .page = FRAME_PAGE_REF(displayUniformityMeasurementView),
       .flags = kShowSettingsLabel | kShowImport | kImportSingle | kHideSave},
      {.steps = {S::DisplayUniformityResults}, .title = QT_TRANSLATE_NOOP("MainFrame", "Display Uniformity Results"),
       .page = FRAME_PAGE_REF(displayUniformityResultsView), .flags = kHidePageData},
      {.steps = {S::LoadCalibration}, .error = "LoadCalibrationView is not defined for this configuration."},
      {.steps = {S::AdvancedCalibrationEditor}, .error = "AdvancedEditorView is not defined for this configuration."},
      {.steps = {S::ProjectorQAReference}, .title = QT_TRANSLATE_NOOP("MainFrame", "Projector QA Reference"),
       .page = FRAME_PAGE_REF(displayQAReferenceView), .flags = kShowPageData,
       .drops = {{".mxf", path(FRAME_PAGE(displayQAReferenceView), &DisplayQAReferenceView::onMeasurementDropped),
                  allBut(K::PrinterQA)}}},
  };
}

// The analysis, device-link, scanner, chart and patch-set editor steps.
std::vector<StepRow> toolStepRows() {
  using K = WorkflowKind;
  using S = Step;
  // The editor's patch-set drop that takes a selection text beside the path.
  constexpr auto editorPatchSet = QOverload<const QString&, const QString&>::of(&PatchSetEditorView::onPatchSetDropped);
  // The two data set steps show their own views but pass files to dataCompareView, which keeps A
  // and B apart by operation. The two profile selection steps do the opposite: one operation, two
  // members. QOverload is needed where an operation has several overloads, since its bare address
  // would be ambiguous as a template argument; the editor's overload with two texts goes with
  // pathAndEmptyText and the one with a single text with path.
  return {
      {.steps = {S::DataSetA}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"),
       .page = FRAME_PAGE_REF(dataSetViewA), .flags = kShowSettingsLabel | kShowImport | kImportSingle | kHideSave,
       .drops = {{kProfile, path(FRAME_PAGE(dataCompareView), &DataAnalysisView::onDataSetADropped)},
                 {".mxf", path(FRAME_PAGE(dataCompareView), &DataAnalysisView::onDataSetADropped),
                  onlyIn(K::DataAnalysis)}}},
      {.steps = {S::DataSetB}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"),
       .page = FRAME_PAGE_REF(dataSetViewB), .flags = kShowSettingsLabel | kShowImport | kImportSingle | kHideSave,
       .drops = {{kProfile, path(FRAME_PAGE(dataCompareView), &DataAnalysisView::onDataSetBDropped)},
                 {".mxf", path(FRAME_PAGE(dataCompareView), &DataAnalysisView::onDataSetBDropped),
                  onlyIn(K::DataAnalysis)}}},
      {.steps = {S::Comparison}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measurement Data Analysis"),
       .page = FRAME_PAGE_REF(dataCompareView), .flags = kHidePageData | kShowResults,
       .extra = StepExtra::ComparisonTitle},
      {.steps = {S::DeviceLinkProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "Create and Save Device Link Profile"),
       .page = FRAME_PAGE_REF(linkProfileView), .flags = kHidePageData},
      {.steps = {S::DeviceLinkProfileSettings},
       .title = QT_TRANSLATE_NOOP("MainFrame", "Select DeviceLink Profile Settings"),
       .page = FRAME_PAGE_REF(linkProfileSettingsView),
       .drops = {{".lsxf", path(FRAME_PAGE(linkProfileSettingsView),
                                QOverload<const QString&>::of(&LinkProfileSettingsView::onProfileSettingsDropped))}}},
      {.steps = {S::SelectDestinationProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Destination Profile"),
       .page = FRAME_PAGE_REF(destinationProfilesView), .flags = kHideSave | kImportSingle,
       .drops = {{kProfile, path(FRAME_PAGE(destinationProfilesView), &SelectProfilesView::onProfileDropped)}}},
      {.steps = {S::SelectSourceProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Source Profile"),
       .page = FRAME_PAGE_REF(sourceProfilesView), .flags = kHideSave | kImportSingle,
       .drops = {{kProfile, path(FRAME_PAGE(sourceProfilesView), &SelectProfilesView::onProfileDropped)}}},
      {.steps = {S::ScannerLoadTargetForm}, .title = QT_TRANSLATE_NOOP("MainFrame", "Load Target"),
       .page = FRAME_PAGE_REF(scannerLoadTargetView)},
      {.steps = {S::ScannerReferenceForm}, .title = QT_TRANSLATE_NOOP("MainFrame", "Select Reference"),
       .page = FRAME_PAGE_REF(scannerReferenceView)},
      {.steps = {S::ScannerTarget}, .title = QT_TRANSLATE_NOOP("MainFrame", "Crop Target"),
       .page = FRAME_PAGE_REF(scannerTargetView)},
      {.steps = {S::IccScannerProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "Scanner Profile"),
       .page = FRAME_PAGE_REF(scannerIccProfileView), .flags = kHideImport | kHideSave},
      {.steps = {S::DefineChart}, .title = QT_TRANSLATE_NOOP("MainFrame", "Define Chart"),
       .page = FRAME_PAGE_REF(definePatchChartView),
       .flags = kHideSettingsLabel | kImportSingle | kImportIfCanImport | kHideSave,
       .extra = StepExtra::UpdateDeviceViewAfter},
      {.steps = {S::PatchSetEditor}, .title = QT_TRANSLATE_NOOP("MainFrame", "Patch Set Editor"),
       .page = FRAME_PAGE_REF(patchSetEditorView), .flags = kShowImport | kShowSave | kNoBack,
       .drops = {{kProfile, path(FRAME_PAGE(patchSetEditorView), &PatchSetEditorView::onProfileDropped)},
                 {".pxf", pathAndEmptyText(FRAME_PAGE(patchSetEditorView), editorPatchSet)},
                 {".txf", pathAndEmptyText(FRAME_PAGE(patchSetEditorView), editorPatchSet)},
                 {".mxf", pathAndEmptyText(FRAME_PAGE(patchSetEditorView), editorPatchSet), allBut(K::PrinterQA)}}},
  };
}

// The transmissive steps.
std::vector<StepRow> filmStepRows() {
  using S = Step;
  // These rows add a second heading line, a help topic and, in most cases, a filmLoad operation of
  // the page. Where two steps share transmissiveMeasurementView, filmLoad is what tells them
  // apart, so swapping the two would load a file into the wrong measurement. The last row covers
  // the scanning-table steps with one page and has no title or help topic of its own; helpTopic
  // asks Tarvo3TransmissiveAssets for those steps instead.
  return {
      {.steps = {S::TransmissiveTestChart1}, .title = QT_TRANSLATE_NOOP("MainFrame", "Print Template and Test Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Print test chart on printer to be used for final production"),
       .page = FRAME_PAGE_REF(transmissiveTestChartView), .filmHelpTopic = "transmissivetestchart1",
       .filmLoad = path(FRAME_PAGE(transmissiveTestChartView), &TransmissiveTestChartView::onLoadInTestChartPage)},
      {.steps = {S::TransmissiveLightSource}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure Light Box"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure the light box that will be used while measuring the test chart"),
       .page = FRAME_PAGE_REF(backlightMeasurementView), .filmHelpTopic = "transmissivelightbox1",
       .filmLoad = path(FRAME_PAGE(backlightMeasurementView),
                        &BacklightMeasurementView::onLoadInBackLightMeasurementPage)},
      {.steps = {S::TransmissiveMeasurement1}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure Substrate and Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure printed chart using the light box you previously measured"),
       .page = FRAME_PAGE_REF(transmissiveMeasurementView), .filmHelpTopic = "transmissivemeasurement1",
       .filmLoad = path(FRAME_PAGE(transmissiveMeasurementView),
                        &TransmissiveMeasurementView::onLoadInFirstMeasurementPage)},
      {.steps = {S::TransmissiveProfileSettings}, .title = QT_TRANSLATE_NOOP("MainFrame", "Profile Settings"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Configure your profile"),
       .page = FRAME_PAGE_REF(transmissiveProfileSettingsView), .filmHelpTopic = "profilesettings",
       .filmLoad = path(FRAME_PAGE(transmissiveProfileSettingsView),
                        &PrinterProfileSettingsView::onLoadInProfileSettingsPage)},
      {.steps = {S::TransmissiveTestChart2}, .title = QT_TRANSLATE_NOOP("MainFrame", "Print 2nd Test Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Customize and print the 2nd patch set you will measure"),
       .page = FRAME_PAGE_REF(transmissiveTestChart2View), .filmHelpTopic = "transmissivetestchart2",
       .filmLoad = path(FRAME_PAGE(transmissiveTestChart2View), &TransmissiveTestChart2View::onLoadInTestChartPage)},
      {.steps = {S::TransmissiveMeasurement2}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure 2nd Chart"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure 2nd printed chart on the light box you previously measured"),
       .page = FRAME_PAGE_REF(transmissiveMeasurementView), .filmHelpTopic = "transmissivemeasurement2",
       .filmLoad = path(FRAME_PAGE(transmissiveMeasurementView),
                        &TransmissiveMeasurementView::onLoadInSecondMeasurementPage)},
      {.steps = {S::TransmissiveBacklight}, .title = QT_TRANSLATE_NOOP("MainFrame", "Measure the Viewing Light Box"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Measure the light box on which the final print will be displayed"),
       .page = FRAME_PAGE_REF(viewingBacklightMeasurementView), .extra = StepExtra::Repaint,
       .filmHelpTopic = "transmissivelightbox2",
       .filmLoad = path(FRAME_PAGE(viewingBacklightMeasurementView),
                        &TransmissiveViewingBacklightMeasurementView::onLoadInViewingLightboxPage)},
      {.steps = {S::TransmissiveLighting}, .title = QT_TRANSLATE_NOOP("MainFrame", "Adjust for Ambient Lighting"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Adjust for your current ambient lighting"),
       .page = FRAME_PAGE_REF(lightingParametersView), .extra = StepExtra::ViewingLightInstrument,
       .filmHelpTopic = "lightingparameters",
       .filmLoad = path(FRAME_PAGE(lightingParametersView), &LightingParametersView::onLoadInLightingParametersPage)},
      {.steps = {S::TransmissiveIccProfile}, .title = QT_TRANSLATE_NOOP("MainFrame", "ICC Profile"),
       .line2 = QT_TRANSLATE_NOOP("MainFrame", "Name and save your profile for use"),
       .page = FRAME_PAGE_REF(transmissiveIccProfileView), .flags = kHidePageData, .filmHelpTopic = "iccprofile",
       .drops = {{kProfile, ownProfileDrop()}}},
      {.steps = {S::TarvoTransPatchSet, S::TarvoTransTestChart, S::TarvoTransMeasureMedia, S::TarvoTransLightBox,
                 S::TarvoTransMeasurement, S::TarvoTransViewingLightBox, S::TarvoTransLighting,
                 S::TarvoTransProfileSettings, S::TarvoTransIccProfile},
       .page = FRAME_PAGE_REF(tarvo3TransmissiveWorkflow), .extra = StepExtra::ScanningTableStep},
  };
}

} // namespace

// The one table for all steps. References and pointers into it may be kept, as it is filled on the
// first call and not changed later.
const std::vector<StepRow>& stepRows() {
  // Run once, by the static's initialisation, which C++ also guards when two threads make the
  // first call together.
  static const std::vector<StepRow> rows = [] {
    std::vector<StepRow> all;
    // Each group is returned by value and lives until its inner loop ends, so its rows can be
    // moved out instead of copied with their drop lists. The group order is also the search order
    // of stepRow.
    for (std::vector<StepRow> (*group)() : {&printerStepRows, &displayStepRows, &toolStepRows, &filmStepRows})
      for (StepRow& row : group()) all.push_back(std::move(row));
    return all;
  }();
  return rows;
}

// Null for a step that no row lists; callers have to test it, as assetDrop, profileDrop and
// helpTopic do.
const StepRow* stepRow(Step step) {
  // A linear search over rows and their steps. A step listed in two rows would get the first one
  // only, so add a new step to one row.
  for (const StepRow& row : stepRows())
    if (contains(row.steps, step)) return &row;
  return nullptr;
}

// Example: ".pmxf" in ProjectorMeasurement. The row's profile entry fails (null against text),
// ".dmxf" fails on the text, and ".pmxf" matches kind and step and is returned. In
// DisplayMeasurement the same file fails on the step, the shared list has no ".pmxf", and the
// answer is null: the step does not take the file.
const StepDrop* assetDrop(const char* extension, WorkflowKind kind, Step step) {
  // A step without a row is not an error here. It simply has no files of its own and still takes
  // the shared ones below.
  if (const StepRow* row = stepRow(step))
    if (const StepDrop* drop = findDrop(row->drops, extension, kind, step)) return drop;
  return findDrop(everyStepDrops(), extension, kind, step);
}

// Looks in the step's own row and has no fallback, so null means that the step takes no profile. A
// profile entry added to everyStepDrops would be found by assetDrop but not by this function.
const StepDrop* profileDrop(WorkflowKind kind, Step step) {
  const StepRow* row = stepRow(step);
  return row ? findDrop(row->drops, kProfile, kind, step) : nullptr;
}

// ---- Help topics

QString helpTopic(WorkflowKind kind, Step step) {
  using K = WorkflowKind;
  // The landing page has the help of the start page, whichever kind ran last.
  if (step == Step::LandingsPage) return LandingsView::helpTopic();
  // The order of the tests from here on matters: the first that fits returns, so pairs of kind and
  // step stand before the tests on a step or a kind alone. A new special case has to go above the
  // general test that would otherwise catch it.
  if (kind == K::PrinterQA && step == Step::PatchSet) return QStringLiteral("PrinterQA");
  if (kind == K::PrinterProfileLinearization && step == Step::PatchSet) return QStringLiteral("linearization");
  if (kind == K::PrinterQA && step == Step::TestChart) return QStringLiteral("controlwedgeWorkflowPage");
  if (kind == K::PrinterQA && step == Step::QAReport) return QStringLiteral("qaresultforprinter");
  // Decided by the step alone, so the topic is the workflow's name for each kind that reaches this
  // step.
  if (step == Step::DefineChart) {
    // workflowName may throw; help should open all the same, so an exception derived from
    // std::exception is turned into a fixed topic. Others pass through to the caller.
    try {
      return WorkFlow::getInstance()->workflowName();
    } catch (const std::exception&) {
      return QStringLiteral("Workflow");
    }
  }
  // Stands before the projector test on purpose: with kind ProjectorProfile this step keeps its
  // plain name. Moved below, it would get the "proj" prefix.
  if (step == Step::MonitorPatchSet) return WorkflowModel::stepName(Step::MonitorPatchSet);
  // All other steps of the two projector profile kinds get the prefix: ProjectorMeasurement gives
  // "proj" followed by its step name. ProjectorQA is not among them and uses the plain name from
  // the end of the function.
  if (kind == K::ProjectorProfile || kind == K::BasicProjectorProfile)
    return QStringLiteral("proj") + WorkflowModel::stepName(step);
  // For this kind and the next two, the topic depends on the kind alone; the step plays no part
  // once the tests above have been passed.
  if (kind == K::PatchSetEditor) return QStringLiteral("patchseteditor");
  if (kind == K::LoadCalibration) return QStringLiteral("loadcalibrationpage");
  if (kind == K::AdvancedCalibrationEditor) return QStringLiteral("advancededitorpage");
  if (kind == K::PrinterTransmissiveProfile) {
    // The topic is kept in the step's row, so a new transmissive step gets its help there and not
    // here.
    const StepRow* row = stepRow(step);
    // A step without a row, or with a row that has no film topic, falls through to the plain step
    // name at the end. The topics are Latin-1 literals, hence fromLatin1.
    if (row && row->filmHelpTopic) return QString::fromLatin1(row->filmHelpTopic);
  }
  if (kind == K::PrinterTarvoTransmissiveProfile) {
    // The scanning-table workflow names its own topics.
    return Tarvo3TransmissiveAssets::instance()->helpKey();
  }
  // The general case: a kind and step without a rule above use the step's own name as topic, so
  // renaming a step changes its help topic too.
  return WorkflowModel::stepName(step);
}

// ---- Workflow kinds

const KindRow* kindRow(WorkflowKind kind) {
  // Goes through the rows in table order and returns the first that matches, as a pointer into the
  // static table that the caller must not delete.
  for (const KindRow& row : kindRows()) {
    // A row without kinds matches by number instead of by list. For a kind numbered one above
    // PrinterTarvoTransmissiveProfile, the four rows before it fail in contains, then this test
    // holds and the kind gets preparePrinterReset and the PatchSet step. PrinterQA, named in a
    // later row, passes it by as long as its number is not above that limit.
    if (row.kinds.empty() ? toNumber(kind) > toNumber(WorkflowKind::PrinterTarvoTransmissiveProfile)
                          : contains(row.kinds, kind))
      return &row;
  }
  // Reached by a kind that no row lists and whose number is not above the limit. Callers have to
  // handle null, since no default preparation is chosen for it.
  return nullptr;
}

} // namespace framesteps
