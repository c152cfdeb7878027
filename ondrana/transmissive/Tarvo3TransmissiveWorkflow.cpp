/*
 * Builds the nine pages of the scanning-table film workflow, puts them into the main window one at
 * a time and colours their workflow buttons. Other code registers makers for pages and models;
 * createPages runs them once, on first need, and then wires the pages to the buttons, the
 * patch-set model and this object. showStep swaps the visible page, and startWorkflow prepares a
 * run. Green marks come by two routes: onUpdateGreenChecks reads the chart record, while
 * markPassedSettings follows which steps the user has visited.
 */
#include "transmissive/Tarvo3TransmissiveWorkflow.h"

#include "common/ConnectionHelpers.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "core/Logger.h"
#include "core/WorkflowKind.h"
#include "patchsets/PatchSetModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "workflow/WorkflowButton.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowView.h"
#include "instruments/ZaDavDeviceStatusControls.h"
#include "core/Step.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaMethod>
#include <QScrollArea>
#include <QTimer>

#include <map>

namespace {

// The texts are only marked for translation here; stepTitle and stepSubtitle translate them at
// each call, under the same context name. The button field is the name the workflow view is asked
// for. Rows must keep the order of the Step values, since tableRow uses the distance from the
// first step as the index.
struct TableStep {
  const char* title;
  const char* subtitle;
  const char* button;
};

// Steps 68 to 76, left to right on the workflow pane.
const TableStep kTableSteps[] = {
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Patch Set"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Select patch set range for Test Chart"), "_tarvoTransPatchSet"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Print Template and Test Chart"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Print test chart on printer to be used for final production"),
     "_tarvoTransTestChart"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Spot Measurements for Substrate and Light Box"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow",
                       "Measure the back of the substrate and the light box surface with the light off"),
     "_tarvoTransMeasureMedia"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Measure Light Box"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow",
                       "Measure the light box that will be used while measuring the test chart"),
     "_tarvoTransLightBox"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Measure Test Chart"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Measure printed chart using the light box you previously measured"),
     "_tarvoTransMeasurement"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Measure the Viewing Light Box"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Measure the light box on which the final print will be displayed"),
     "_tarvoTransViewingLightBox"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Adjust for Ambient Lighting"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Adjust for your current ambient lighting"), "_tarvoTransLighting"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Profile Settings"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Configure your profile"), "_tarvoTransProfileSettings"},
    {QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "ICC Profile"),
     QT_TRANSLATE_NOOP("Tarvo3TransmissiveWorkflow", "Name and save your profile for use"), "_tarvoTransICCProfile"},
};

// tableRow checks no range itself, so a step handed in by a caller must pass this test before it
// is used as an index. Step 72, for example, is row 72 - 68 = 4, the test chart measurement.
bool isTableStep(Step step) { return step >= Step::TarvoTransPatchSet && step <= Step::TarvoTransIccProfile; }

// The row of a table step in the step table and among the pages.
int tableRow(Step step) { return toNumber(step) - toNumber(Step::TarvoTransPatchSet); }

// Gives null for a foreign step and also while there is no workflow view, so callers test the
// result.
WorkflowButton* tableWorkflowButton(Step step) {
  return gWorkflowView && isTableStep(step) ? gWorkflowView->button(QString::fromLatin1(kTableSteps[tableRow(step)].button))
                                            : nullptr;
}

// The makers the page folders register.
struct TableNeighbours {
  std::map<Step, Tarvo3TransmissiveWorkflow::PageMaker> pages;
  Tarvo3TransmissiveWorkflow::PatchSetModelMaker patchSetModel;
  Tarvo3TransmissiveWorkflow::FirstEntryNote firstEntryNote;
};

// A static inside the function is built at the first call, so makers can register during program
// start-up whatever order the source files are initialised in. All workflow objects share it.
TableNeighbours& tableNeighbours() {
  static TableNeighbours neighbours;
  return neighbours;
}

// Connects a row when both ends exist and the sender has the signal: the
// pages of later folders bring theirs when they land.
void linkTableRow(QObject* sender, const char* signal, QObject* receiver, const char* slot) {
  if (!sender || !receiver) return;
  // SIGNAL() puts a digit in front of the signature, which the meta-object does not know:
  // "2sgUpdateView()" must be looked up as "sgUpdateView()".
  const QByteArray name = QMetaObject::normalizedSignature(signal + 1);
  if (sender->metaObject()->indexOfSignal(name.constData()) < 0) return;
  assertConnect(sender, signal, receiver, slot, Qt::AutoConnection);
}

} // namespace

// No page is built here; that waits for the first call of patchSetView, showStep or startWorkflow.
Tarvo3TransmissiveWorkflow::Tarvo3TransmissiveWorkflow(Models models, QWidget* mainFrame,
                                                       SharedLightingLookup sharedLighting)
    : models_(std::move(models)), mainFrame_(mainFrame), sharedLightingLookup_(std::move(sharedLighting)) {}

Tarvo3TransmissiveWorkflow::~Tarvo3TransmissiveWorkflow() {
  // Pages go before the models they work on. The guarded pointers matter because a page can
  // already have been deleted by its Qt parent, such as the main frame; its entry is then null,
  // and deleting null does nothing.
  for (QPointer<QWidget>& page : pages_) delete page.data();
  delete patchSetModel_;
  delete measurementModel_;
  delete viewingLighting_;
  delete profileSettings_;
}

void Tarvo3TransmissiveWorkflow::registerPageMaker(Step step, PageMaker maker) {
  // A second maker for the same step replaces the first. createPages reads the makers once, so one
  // registered after that has no effect on a workflow whose pages are built.
  if (isTableStep(step)) tableNeighbours().pages[step] = std::move(maker);
}

void Tarvo3TransmissiveWorkflow::registerPatchSetModelMaker(PatchSetModelMaker maker) {
  tableNeighbours().patchSetModel = std::move(maker);
}

void Tarvo3TransmissiveWorkflow::registerFirstEntryNote(FirstEntryNote note) {
  tableNeighbours().firstEntryNote = std::move(note);
}

QString Tarvo3TransmissiveWorkflow::stepTitle(Step step) {
  return isTableStep(step) ? QCoreApplication::translate("Tarvo3TransmissiveWorkflow", kTableSteps[tableRow(step)].title)
                           : QString();
}

QString Tarvo3TransmissiveWorkflow::stepSubtitle(Step step) {
  return isTableStep(step) ? QCoreApplication::translate("Tarvo3TransmissiveWorkflow", kTableSteps[tableRow(step)].subtitle)
                           : QString();
}

// Needs a chart in models_. createPages returns early without one, and it wires
// onUpdateGreenChecks only past that check.
TestChartInfo& Tarvo3TransmissiveWorkflow::chart() const { return *models_.chart; }

QWidget* Tarvo3TransmissiveWorkflow::page(Step step) const {
  return isTableStep(step) ? pages_[tableRow(step)].data() : nullptr;
}

QWidget* Tarvo3TransmissiveWorkflow::patchSetView() {
  // The first call builds all the pages, not just the one returned.
  createPages();
  return page(Step::TarvoTransPatchSet);
}

void Tarvo3TransmissiveWorkflow::createPages() {
  // Without a chart the flag stays false, so a later call tries again.
  if (pagesMade_ || !models_.chart) return;
  // Set before any maker runs: makers receive this object, and one that calls back into
  // patchSetView would otherwise start the building over again.
  pagesMade_ = true;
  TableNeighbours& neighbours = tableNeighbours();
  // A step without a maker, or with an empty one, keeps a null page, which connectPages skips and
  // showStep logs.
  auto made = [&](Step step) {
    const auto maker = neighbours.pages.find(step);
    if (maker != neighbours.pages.end() && maker->second) pages_[tableRow(step)] = maker->second(*this);
  };
  // Patch set and chart, then the three measuring pages over their one
  // measurement model.
  if (neighbours.patchSetModel) patchSetModel_ = neighbours.patchSetModel(*this);
  made(Step::TarvoTransPatchSet);
  made(Step::TarvoTransTestChart);
  // Must exist before the three measuring pages are made, since their makers get nothing but this
  // workflow to work from.
  measurementModel_ = new Tarvo3TransmissiveMeasurementModel(models_.chartWrapper, &chart());
  for (Step step : {Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement}) made(step);

  // The viewing light box, with the main frame as its parent. The models
  // are taken as what their makers made: anything else is not used.
  QObject* lighting = models_.lighting ? models_.lighting() : nullptr;
  // The cast gives null for an object of another class. That object is deleted at once, because
  // nothing here would hold it any longer; one of the right class is kept until the destructor.
  viewingLighting_ = qobject_cast<LightingParametersModel*>(lighting);
  if (!viewingLighting_) delete lighting;
  // The view needs the panel in its constructor, so the panel is made first without a parent and
  // then given to the view, which deletes it along with itself.
  auto* panel = new ZaDav3DeviceStatusControl(nullptr);
  auto* viewing = new TransmissiveViewingBacklightMeasurementView(panel, viewingLighting_, mainFrame_);
  panel->setParent(viewing);
  panel->hide();
  viewing->hide();
  pages_[tableRow(Step::TarvoTransViewingLightBox)] = viewing;

  // Profile settings over the shared chart record.
  QObject* settings = models_.profileSettings ? models_.profileSettings() : nullptr;
  profileSettings_ = qobject_cast<PrinterProfileSettingsModel*>(settings);
  if (!profileSettings_) delete settings;
  // Without its model this page is not made at all, unlike the viewing light box page, which is
  // built even when its model is null.
  if (profileSettings_) pages_[tableRow(Step::TarvoTransProfileSettings)] = new PrinterProfileSettingsView(profileSettings_);

  // Lighting over the main frame's own model, then the profile page.
  if (sharedLightingLookup_) sharedLighting_ = sharedLightingLookup_();
  made(Step::TarvoTransLighting);
  made(Step::TarvoTransIccProfile);
  // Comes after all pages are made: links to a page that is still missing are skipped, and
  // pagesMade_ prevents a second pass that could add them.
  connectPages();
  Tarvo3TransmissiveAssets::instance()->connectPages(this);
}

void Tarvo3TransmissiveWorkflow::connectPages() {
  QObject* patchSet = page(Step::TarvoTransPatchSet);
  QObject* chartPage = page(Step::TarvoTransTestChart);
  QObject* spot = page(Step::TarvoTransMeasureMedia);
  QObject* profile = page(Step::TarvoTransIccProfile);
  WorkflowButton* first = tableWorkflowButton(Step::TarvoTransPatchSet);
  WorkflowButton* second = tableWorkflowButton(Step::TarvoTransTestChart);
  WorkflowButton* last = tableWorkflowButton(Step::TarvoTransIccProfile);
  // The patch set, chart and spot pages feed the same two buttons: sgUpdateMetaInfo goes to the
  // first and sgUpdatePageNumInfo to the second, whichever of the three sends it.
  linkTableRow(patchSet, SIGNAL(sgUpdateMetaInfo(QString)), first, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(patchSet, SIGNAL(sgUpdatePageNumInfo(QString)), second, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(chartPage, SIGNAL(sgUpdatePageNumInfo(QString)), second, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(chartPage, SIGNAL(sgUpdateMetaInfo(QString)), first, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(spot, SIGNAL(sgUpdateMetaInfo(QString)), first, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(spot, SIGNAL(sgUpdatePageNumInfo(QString)), second, SLOT(onUpdateMetaInfo(QString)));
  linkTableRow(profile, SIGNAL(sgRunProgressTimer(bool)), last, SLOT(onRunProgressTimer(bool)));
  linkTableRow(profile, SIGNAL(sgUpdateProgressValue(int)), last, SLOT(onUpdateProgressValue(int)));
  linkTableRow(profile, SIGNAL(sgUpdateMetaInfo(QString)), last, SLOT(onUpdateMetaInfo(QString)));
  // The flag that runs the button's progress also reaches the main frame's lock slot.
  linkTableRow(profile, SIGNAL(sgRunProgressTimer(bool)), mainFrame_, SLOT(onLockUI(bool)));
  // Lighting and Profile Settings are left out, as markPassedSettings takes care of their marks.
  for (Step step : {Step::TarvoTransPatchSet, Step::TarvoTransTestChart, Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement, Step::TarvoTransViewingLightBox, Step::TarvoTransIccProfile})
    linkTableRow(page(step), SIGNAL(sgUpdateGreenCheckMarks()), this, SLOT(onUpdateGreenChecks()));
  for (Step step : {Step::TarvoTransTestChart, Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement, Step::TarvoTransViewingLightBox, Step::TarvoTransIccProfile})
    linkTableRow(page(step), SIGNAL(sgUpdateView()), patchSetModel_, SLOT(onTestChartInfoUpdated()));
  // Passed on signal to signal, so a listener can watch this workflow instead of each measuring
  // page.
  for (Step step : {Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement,
                    Step::TarvoTransViewingLightBox})
    linkTableRow(page(step), SIGNAL(sgReadingsKept()), this, SIGNAL(sgReadingsKept()));
}

void Tarvo3TransmissiveWorkflow::showStep(Step step, QLabel* title, QLabel* line2, QScrollArea* area) {
  if (!isTableStep(step)) {
    logError(LOG_LOCATION, QStringLiteral("Tarvo3 Transmissive workflow step not found"));
    return;
  }
  createPages();
  if (title) title->setText(stepTitle(step));
  if (line2) line2->setText(stepSubtitle(step));
  // The titles are set even when there is no area to put a page into.
  if (!area) return;
  // The area deletes a widget it replaces: pages live on, so take it out.
  if (QWidget* shown = area->widget()) {
    // takeWidget hands ownership back, so from here the page is held through pages_ until it is
    // put into an area again.
    area->takeWidget();
    shown->hide();
  }
  // Only notes the visit; the button changes at the next onUpdateGreenChecks.
  if (step == Step::TarvoTransViewingLightBox) viewingLightBoxShown_ = true;
  markPassedSettings(step);
  // The old page is already out, so when this one is missing the area stays empty and only the log
  // tells why.
  QWidget* shown = page(step);
  if (!shown) {
    logError(LOG_LOCATION, QStringLiteral("Tarvo3 Transmissive workflow: the page of step %1 is not built").arg(toNumber(step)));
    return;
  }
  area->setWidget(shown);
  shown->show();
}

void Tarvo3TransmissiveWorkflow::startWorkflow(bool reset) {
  createPages();
  // Without a reset the visits noted so far still count in the new run.
  if (reset) {
    viewingLightBoxShown_ = false;
    lightingShown_ = settingsShown_ = false;
  }
  // A new run measures against its own white patch only.
  TransmissiveUtilities::instance()->clearWhiteReference();
  // The note is shown once for each workflow object, at its first start, whether or not that start
  // is a reset.
  if (firstStart_) {
    firstStart_ = false;
    // Once the frame has entered the workflow: from here the note would
    // stand over a patch page not yet filled and the landing page's Home
    // on both sides.
    if (const FirstEntryNote& note = tableNeighbours().firstEntryNote)
      QTimer::singleShot(0, this, [this, note] { note(mainFrame_); });
  }
  if (patchSetModel_) patchSetModel_->updateWorkflowType(reset);
  if (profileSettings_)
    profileSettings_->setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile,
                                      RunningWorkflow::testChartColorSpace());
  if (auto* lighting = qobject_cast<LightingParametersView*>(page(Step::TarvoTransLighting))) lighting->setupAmbientMeasurement(QString());
}

// Lighting and Profile Settings need nothing measured: each is done once the
// user has been on it and gone on to a later step.
void Tarvo3TransmissiveWorkflow::markPassedSettings(Step shown) {
  // The pairs hold pointers to the two members, so setting *seen below changes the members
  // themselves.
  for (const auto& [settings, seen] : {std::pair<Step, bool*>{Step::TarvoTransLighting, &lightingShown_},
                                       std::pair<Step, bool*>{Step::TarvoTransProfileSettings, &settingsShown_}}) {
    // Tested before the visit is noted, and only for later steps. Showing step 74 notes Lighting,
    // going on to 75 turns it green and notes Profile Settings, and 76 turns that green too. A
    // jump from 73 straight to 76 marks neither.
    if (*seen && shown > settings)
      if (WorkflowButton* button = tableWorkflowButton(settings)) button->setIsGreen(true);
    if (shown == settings) *seen = true;
  }
}

void Tarvo3TransmissiveWorkflow::onUpdateGreenChecks() {
  TestChartInfo& record = chart();
  // The "Core" patches by name: the patch-set model's count follows the
  // step and on step 71 would count the template instead.
  const int patches = record.getCorePatches().size();
  // A step whose button cannot be found is passed over.
  auto mark = [](Step step, bool green) {
    if (WorkflowButton* button = tableWorkflowButton(step)) button->setIsGreen(green);
  };
  if (patches <= 0) {
    // An empty chart clears steps 68 to 73 and stops there. The later steps keep their marks,
    // since they do not depend on the readings tested below.
    for (int step = toNumber(Step::TarvoTransPatchSet); step <= toNumber(Step::TarvoTransViewingLightBox); ++step)
      mark(toStep(step), false);
    return;
  }
  // The lists by name: the record's step-dependent answer would hand the
  // light-box steps another list.
  const bool lightBox = record.hasMeasuredColors(record.getLightTablePatches());
  // Having core patches at all is enough for the first two steps; the others need readings.
  mark(Step::TarvoTransPatchSet, true);
  mark(Step::TarvoTransTestChart, true);
  mark(Step::TarvoTransMeasureMedia, record.hasMeasuredColors(record.getReflectiveSpotPatches()));
  mark(Step::TarvoTransLightBox, lightBox);
  mark(Step::TarvoTransMeasurement, record.hasMeasuredColors(record.getCorePatches()));
  // The measurement light box stands for the viewing one only once the user
  // has been on that step and left it so; before, the step is still to do.
  mark(Step::TarvoTransViewingLightBox, record.hasAnyMeasuredColor(record.getViewingReflectiveSpotPatches()) ||
               record.hasAnyMeasuredColor(record.getViewingEmissiveSpotPatches()) ||
               (lightBox && viewingLightBoxShown_));
}
