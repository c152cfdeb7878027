/*
 * Takes a chart from loading to a stored measurement: it gives patches their page, row and column,
 * readies the chart for new readings, checks and stores them, and turns reader geometry into text
 * attributes and back. Most methods work on the patch list inside chart_, which patches() hands
 * out by reference, and report changes to the views by signals. A loaded chart is regenerated and
 * then arranged, startMeasurement() clears it, and finalizeMeasurement() converts and stores the
 * readings. The cell grid is derived from the patch locations, so it has to be rebuilt after
 * arranging. The kind and colour space of the running workflow decide many branches and are asked
 * for on each call.
 */
#include "measurement/MeasurementModel.h"

#include "build/PrinterProfileBuild.h"

#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchStrips.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementOrder.h"
#include "core/DeviceColorValues.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/ColorEngine.h"
#include "formats/cxf3/CxfWrapper.h"
#include "analysis/DataAnalysisModel.h"
#include "core/LabColorValue.h"
#include "core/PatchVec.h"
#include "core/PrinterTypes.h"
#include "core/ProfilesDirectory.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkFlow.h"
#include "core/UniStringHolder.h"
#include "VantorChartPlacement.h"

#include <QSet>
#include <QDir>
#include <QFile>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

// Null both when there is no global model and when that model holds no chart, so one test by the
// caller covers both cases.
TestChartInfo* printerMeasurementChart() { return gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr; }

// The callback runs inside withCurrent(), after the patches were arranged by the chart's own page,
// row and column counts. Without a workflow, model or chart it is not called and the result is
// false. True says that a chart was there, not that patches moved: arrangePatches() returns early
// for device codes outside its range.
bool layOutWorkflowMeasurements(const std::function<void(const QList<KvCT::Patch>& patches)>& use) {
  bool laidOut = false;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
    TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
    if (!chart) return;
    laidOut = true;
    model->arrangePatches(chart->getNumberOfPages(), chart->getNumberPatchRows(), chart->getNumberPatchColumns());
    use(model->patches());
  });
  return laidOut;
}

// The chart is taken from the global model here, whereas layOutWorkflowMeasurements() takes it
// from the current workflow's model.
PrinterBuildRunning runningPrinterBuild() {
  PrinterBuildRunning running;
  running.session = RunningWorkflow::session();
  running.measuredChart = printerMeasurementChart();
  running.chartColorSpace = RunningWorkflow::testChartColorSpace();
  return running;
}

namespace {

// Both ends belong to the range: 11 and 14 are readers, 10 and 15 are not. Geometry is derived and
// written as attributes for these codes only.
bool isChartReader(int device) { return device >= 11 && device <= 14; }

// Fixed point with one decimal, right-aligned in four places: 6 gives " 6.0".
QString geometryText(float value) { return QStringLiteral("%1").arg(double(value), 4, 'f', 1); }

} // namespace

MeasurementModel::MeasurementModel(QObject* parent) : QObject(parent) {}

// Sets back only the standard the readings are in; the target calibration stays, unlike in
// resetCalibration(). The signal goes out even when there is no chart.
void MeasurementModel::resetMeasurementCalibration(bool reset) {
  if (!reset) return;
  if (chart_) chart_->setCalibrationStandard(-1, RunningWorkflow::kind());
  emit sgSetMeasurementCalibration(-1);
}

MeasurementModel::MeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart)
    : chartWrapper_(chartWrapper), chart_(chart) {
  // The chart's signal is passed on through the model, so listeners can stay connected to the
  // model while setTestChartInfo() exchanges the chart.
  if (chart_) connect(chart_, &TestChartInfo::sgTestChartUpdated, this, &MeasurementModel::onTestChartUpdated);
}

// Moves the signal connection from the old chart to the new one. Null is accepted and leaves the
// model without a chart. Nothing is emitted or arranged here, so views learn of the change only
// from a later call such as onTestChartInfoUpdated().
void MeasurementModel::setTestChartInfo(TestChartInfo* chart) {
  if (chart_ == chart) return;
  // Has to happen while chart_ still points to the old chart; otherwise updates of that chart
  // would go on being reported as if they concerned the new one.
  if (chart_) disconnect(chart_, &TestChartInfo::sgTestChartUpdated, this, &MeasurementModel::onTestChartUpdated);
  chart_ = chart;
  if (chart_) connect(chart_, &TestChartInfo::sgTestChartUpdated, this, &MeasurementModel::onTestChartUpdated);
}

void MeasurementModel::onTestChartInfoUpdated() {
  // Before the signal, so that a directly connected listener finds the patches already arranged.
  // For PrinterQA this call leaves the arrangement alone.
  updateView(false);
  emit sgTestChartInfoUpdated();
}

void MeasurementModel::onUpdateViewAndControls() { updateView(false); }

void MeasurementModel::onTestChartUpdated(const QString& groupID) { emit sgTestChartUpdated(groupID); }

MeasurementModel::~MeasurementModel() = default;

// The chart's own list, not a copy: a write through the reference changes the chart. chart_ is
// dereferenced untested, so callers must have checked it.
QList<KvCT::Patch>& MeasurementModel::patches() { return chart_->getCorePatches(); }

// Rows and columns are counted per page. A table layout with 3 pages of 20 rows is arranged as one
// grid of 60 rows. A handheld with 100 patches in 8 columns gets ceil(100 / 8) = 13 rows in all,
// whatever the rows argument says; the test for columns above 0 keeps that division from dividing
// by zero.
void MeasurementModel::arrangePatches(int pages, int rows, int columns) {
  if (!chart_) return;
  const int device = chart_->measurementDeviceCode();
  // Codes that name no instrument arrange nothing. A chart made for the
  // earlier display colorimeter prints by the generic layout all the same,
  // and is read in it, as any handheld's.
  if (device < 0 || device > eLanternaMeter) return;
  // Read in the order of the layout the chart is printed with, so that every
  // patch is read from the cell it was printed in.
  const int layout = TestChartWrapper::instrumentLayoutFor(*chart_);
  // Asked before the layout tests because this device is arranged column by column whichever
  // layout the chart is printed with.
  if (device == eLanternaMeter) {
    arrangeColumnWisePages(*chart_, pages, rows, columns);
  } else if (KvChartIsReaderLayout(layout)) {
    arrangeChartReaderPatches(pages, rows, columns);
  } else if (KvChartIsTableLayout(layout)) {
    // A table reads every page whole: one tall grid of all pages' rows.
    arrangePatchesInStrips(*chart_, pages, rows * pages, columns);
  } else if (columns > 0) {
    // A handheld's last page holds only the strips its patches need.
    arrangePatchesInStrips(*chart_, pages, int(std::ceil(double(chart_->getCorePatches().size()) / columns)),
                           columns);
  }
}

// Fills a page column by column, each from top to bottom, before going on to the next page. Cells
// beyond the last patch stay empty, and patches beyond the last cell keep the location they had.
void MeasurementModel::arrangeColumnWisePages(TestChartInfo& chart, int pages, int rows, int columns) {
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  for (int p = 1; p <= pages; ++p)
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        // Position in the list of the patch for this cell. With 10 rows and 4 columns, page 2,
        // column 1, row 3 gives (1 * 4 + 1) * 10 + 3 = 53. The sum is done in 64 bits so that
        // large counts cannot overflow before the comparison with n.
        const qint64 k = (qint64(p - 1) * columns + c) * rows + r;
        if (k < n) PatchStrips::place(core[int(k)], p, r, c);
      }
  chart.updateAllPatches();
}

void MeasurementModel::arrangeChartReaderPatches(int pages, int rows, int columns) {
  if (!chart_) return;
  placeChartReaderPatches(*chart_, pages, rows, columns);
  chart_->updateAllPatches();
}

// Only places the patches; updateAllPatches() is left to the caller, as
// arrangeChartReaderPatches() shows.
void MeasurementModel::placeChartReaderPatches(TestChartInfo& chart, int pages, int rows, int columns) {
  PatchStrips::placeInReaderColumns(chart, pages, rows, columns);
}

// The first patch speaks for the whole chart, and an empty chart counts as having no device
// values.
bool MeasurementModel::hasDeviceValues() {
  if (!chart_) return false;
  const QList<KvCT::Patch>& core = chart_->getCorePatches();
  return !core.isEmpty() && core.first().deviceDependentCount() > 0;
}

// Works in a fixed order: convert the calibration, renumber the patches and fill in missing Lab
// values, compare a control wedge with its targets, and only then write to the chart. It returns
// false without a chart, after a failed conversion or after a refusal. Only a refusal sets
// refusal_, so false with an empty text means one of the first two.
bool MeasurementModel::finalizeMeasurement() {
  refusal_.clear();
  // Good for this finish only: a later measurement is questioned afresh.
  const bool coloursConfirmed = std::exchange(coloursConfirmed_, false);
  if (!chart_) return false;
  const WorkflowKind type = RunningWorkflow::kind();
  const bool printQA = type == WorkflowKind::PrinterQA;
  const int measured = chart_->getCalibrationStandard();
  const int target = chart_->getTargetCalibration();
  // PrinterQA converts whenever a target is set, even one equal to the measured standard; other
  // kinds convert only when the two differ. Measured 1 and target 1 therefore converts for
  // PrinterQA and is skipped elsewhere.
  const bool convert = printQA ? target != -1 : measured != target;
  // Finished on a copy: a conversion that fails half-way, or readings
  // refused, leave the chart, its standard and the views as they were.
  QList<KvCT::Patch> finished = patches();
  if (convert) {
    KvCT::PatchVec list(finished);
    // The standard the readings are in is declared first, because convertCalibration() is told
    // only the one to reach.
    list.declareCalibration(eDeviceCalibrationStandard(measured));
    if (!list.convertCalibration(eDeviceCalibrationStandard(target))) {
      logError(LOG_LOCATION, QStringLiteral("MeasurementModel::finalizeMeasurement(): convertCalibration from %1 to %2 failed.")
                                 .arg(measured)
                                 .arg(target));
      return false;
    }
  }
  // Comes after the conversion, so Lab values added here are calculated from spectra in the target
  // standard. The patch index is made equal to the position in the list.
  for (int i = 0; i < finished.size(); ++i) {
    finished[i].setPatchIndex(i);
    for (int c = 0; c < finished[i].measuredColorCount(); ++c) {
      KvCT::MeasuredColorValue* reading = nullptr;
      if (!finished[i].measuredColorByIndex(c, reading) || !reading) continue;
      KvCT::ColorValue* value = nullptr;
      // A reading that already has Lab keeps it; only the others are calculated from their
      // spectrum.
      if (reading->colorValue(KvCT::KvCS_Lab, value)) continue;
      KvCT::SpectralColorValue* spectrum = nullptr;
      // A reading without a usable spectrum is passed over and simply stays without Lab; that does
      // not fail the finish.
      if (!reading->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectrum) || !spectrum) continue;
      // Held by the unique_ptr until the conversion succeeds and released to the reading only
      // then, so a failed conversion frees the value.
      auto lab = std::make_unique<KvCT::LabColorValue>();
      if (spectrum->convertTo(*lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) reading->addColorValue(lab.release());
    }
  }

  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  // True only if qa is not null, which is why the code under wedge further down uses qa without
  // testing it again.
  const bool wedge = printQA && qa && qa->controlWedgeType() != -1;
  // A sheet of another print read where the wedge was expected is no
  // measurement of the wedge: the QA would judge the press by it. Unless
  // the user already said, when the page asked, that it is the wedge.
  if (wedge && !coloursConfirmed) {
    // One failed comparison is enough to refuse the sheet. With 0 failed, 0 compared and 12
    // beyondEstimate it passes: the sum is not 0, and the mean difference is looked at only when
    // something was compared.
    const MeasurementCompletion::TargetComparison comparison = MeasurementCompletion::compareToTargets(finished);
    // Targets of more inks than the estimate knows have nothing to be
    // compared with: the wedge is judged by its other patches, and one of
    // such targets only is taken as it always was.
    if (comparison.failed > 0 || comparison.compared + comparison.beyondEstimate == 0) {
      // Readings that cannot be told from another print's are not taken
      // as the wedge's on trust.
      logError(LOG_LOCATION, QStringLiteral("MeasurementModel::finalizeMeasurement(): %1 of %2 readings could not be "
                                            "compared with the control wedge's colours; refused.")
                                 .arg(comparison.failed)
                                 .arg(comparison.compared + comparison.failed + comparison.beyondEstimate));
      refusal_ = tr("The measured colors could not be compared with those of the control wedge, so it cannot be "
                    "told whether the sheet measured is the printed control wedge. The measurement was not stored; "
                    "please measure the printed control wedge again.");
    } else if (comparison.compared > 0 && comparison.meanDeltaE > MeasurementCompletion::wrongChartLimit(finished)) {
      logError(LOG_LOCATION, QStringLiteral("MeasurementModel::finalizeMeasurement(): the readings lie %1 ΔE*ab "
                                            "from the control wedge's colours; refused.")
                                 .arg(comparison.meanDeltaE, 0, 'f', 1));
      refusal_ = tr("The measured colors differ significantly from those of the control wedge: the sheet "
                    "measured is not the printed control wedge. The measurement was not stored; please "
                    "measure the printed control wedge.");
    }
    // The text doubles as the flag for a refusal. It was cleared on entry, so anything in it now
    // comes from the two checks above.
    if (!refusal_.isEmpty()) {
      // The refused readings are removed from the chart and the finished copy is dropped, so the
      // sheet has to be measured again.
      chart_->clearChartMeasurements();
      emit sgUpdateView();
      return false;
    }
  }

  QList<KvCT::Patch>& core = patches();
  // core refers to the chart's own list, so this assignment is the moment the result is stored. No
  // step after it can make the finish fail.
  core = finished;
  if (convert) {
    // Set only once the converted readings are in the chart; set any earlier, a failure would
    // leave old readings marked with a standard they are not in.
    chart_->setMeasurementState(target, type);
    emit sgSetMeasurementCalibration(target);
  }
  if (qa && qa->usesSpecialWedge(true))
    chart_->setSelectedMeasurementCondition(0);
  else
    chart_->updateSelectedMeasurementCondition(RunningWorkflow::session());
  chart_->updateAllPatches();

  // Follows the choice of the measurement condition above, because the analysis model is given the
  // condition the chart has now selected.
  if (printQA) {
    WorkFlow::withCurrent([](WorkFlow* workflow) {
      if (workflow) workflow->clearMeasurementCondition(1);
    });
    if (DataAnalysisModel* analysis = DataAnalysisModel::instance()) {
      analysis->setSelectedMeasurementCondition(1, chart_->getSelectedMeasurementCondition());
      KvCT::IlluminationModeList conditions;
      // If the patches yield no list of conditions, the choices already in the analysis model are
      // left alone.
      if (KvCT::PatchVec(core).getMeasurementConditions(conditions)) analysis->setMeasurementConditionChoices(1, conditions);
    }
    if (wedge) {
      chart_->setControlWedgeType(qa->controlWedgeType());
      emit sgControlWedgeMeasurementDropped(qa->controlWedgeType(), core);
    }
  }
  emit sgUpdateView();
  return true;
}

// Counts for one finish: the next finalizeMeasurement() takes the confirmation and skips the wedge
// comparison, even if that finish then fails for another reason.
void MeasurementModel::confirmChartColours() { coloursConfirmed_ = true; }

// A chart already at standard 1 is left alone, so a repeated call does not throw away readings
// taken so far. At any other standard the old readings are cleared before the chart is marked with
// 1, so that readings of two standards do not mix.
void MeasurementModel::startMeasurement() {
  if (!chart_ || chart_->getCalibrationStandard() == 1) return;
  chart_->clearChartMeasurements();
  chart_->setMeasurementState(1, RunningWorkflow::kind());
  emit sgSetMeasurementCalibration(1);
}

// Goes further than resetMeasurementCalibration(): the target calibration is dropped too, and
// without a chart no signal is sent.
void MeasurementModel::resetCalibration(bool reset) {
  if (!reset || !chart_) return;
  chart_->setTargetCalibration(-1);
  chart_->setMeasurementState(-1, RunningWorkflow::kind());
  emit sgSetMeasurementCalibration(-1);
}

// Finds the paper patch by its target colour and compares its readings in M0 and M2. M2 leaves out
// the ultraviolet part of the light that makes brighteners glow, so a paper with brightener
// differs between the two; a difference above 1.0 counts as present. False can also mean that it
// could not be determined.
bool MeasurementModel::isOpticalBrightenerPresent() {
  if (!chart_) return false;
  const int space = RunningWorkflow::testChartColorSpace();
  if (space < 0 || space > 5) return false;
  const bool rgb = space == 0;
  // Paper is the patch with the highest sum of coordinates in RGB and the lowest ink sum
  // otherwise. RGB 255, 255, 255 sums to 765 and beats the starting 0; CMYK 0, 0, 0, 0 sums to 0
  // and beats the starting 1020. The comparison is strict, so the first of several equal patches
  // is kept.
  double best = rgb ? 0 : 1020;
  const KvCT::Patch* paper = nullptr;
  for (const KvCT::Patch& patch : patches()) {
    KvCT::ColorValue* target = nullptr;
    // A single patch without a target colour ends the search, instead of choosing the paper from
    // the remaining ones.
    if (!patch.targetColor(target) || !target) return false;
    double sum = 0;
    for (double v : target->coordinates()) sum += v;
    if (rgb ? sum > best : sum < best) {
      best = sum;
      paper = &patch;
    }
  }
  if (!paper) return false;
  KvCT::MeasuredColorValue* m0 = nullptr;
  KvCT::MeasuredColorValue* m2 = nullptr;
  KvCT::LabColorValue lab0, lab2;
  if (!paper->measuredColor(eIlluminationM0, m0) || !paper->measuredColor(eIlluminationM2, m2) || !m0 || !m2 ||
      !m0->convertToDefaultLab(lab0) || !m2->convertToDefaultLab(lab2)) {
    logError(LOG_LOCATION, QStringLiteral("MeasurementModel::isOpticalBrightenerPresent(): Couldn't get Lab values."));
    return false;
  }
  return lab0.deltaE(eDeltaEType(1), lab2) > 1.0;
}

// Without a chart the caller's list keeps what it held. For PrinterProfileREZ a list with entries
// is replaced by the one code 4, while an empty one stays empty.
void MeasurementModel::measurementConditions(QList<int>& conditions) {
  if (!chart_) return;
  conditions = chart_->getMeasurementConditions(RunningWorkflow::session());
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && !conditions.isEmpty()) conditions = {4};
}

bool MeasurementModel::hasMeasuredColor() const { return chart_ && chart_->hasMeasuredColor(); }

bool MeasurementModel::hasIncompleteMeasurements() {
  if (!chart_) return false;
  if (chart_->hasIncompleteMeasurements()) return true;
  // Every patch read, but not every one in each condition some were read in.
  QSet<int> held;
  // Collects every condition found on at least one patch; the next loop then demands all of them
  // from each patch. If one patch holds M0 and M2 and another only M0, the second lacks M2 and the
  // measurement is incomplete.
  for (const KvCT::Patch& patch : patches())
    for (eIlluminationMode condition : patch.mConditionList()) held.insert(int(condition));
  for (const KvCT::Patch& patch : patches()) {
    for (int condition : held) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColor(static_cast<eIlluminationMode>(condition), measured) || !measured) return true;
    }
  }
  return false;
}

int MeasurementModel::numberOfPages() { return chart_ ? chart_->getNumberOfPages() : 0; }

bool MeasurementModel::isBasicWorkflow() {
  const WorkflowKind type = RunningWorkflow::kind();
  return type == WorkflowKind::PrinterProfileEasy || type == WorkflowKind::PrinterProfileVariant2 ||
         type == WorkflowKind::PrinterProfileVariant3;
}

namespace {

// Looks a code up by its exact name. QMap runs through its keys in ascending order, so of several
// codes with the same name the lowest is returned.
int codeOfName(const QMap<int, QString>& table, const QString& name, int missing) {
  for (auto it = table.constBegin(); it != table.constEnd(); ++it)
    if (it.value() == name) return it.key();
  return missing;
}

}  // namespace

QStringList MeasurementModel::printerNames() const { return WorkflowSettings::instance()->printerNames(); }
QString MeasurementModel::printerName() const { return chart_ ? chart_->getPrinterName() : QString(); }
// A null string is ignored, but an empty one that is not null is stored. The same holds for paper
// names.
void MeasurementModel::setPrinterName(const QString& name) {
  if (chart_ && !name.isNull()) chart_->setPrinterName(name);
}

// Makes the new name the chart's printer as well as adding it to the stored list. The list is
// read, extended and written back whole, and the signal comes last so that a combo box refilled by
// it sees the new entry.
void MeasurementModel::addPrinter(const QString& name) {
  if (name.isNull()) return;
  setPrinterName(name);
  QStringList names = printerNames();
  names.append(name);
  WorkflowSettings::instance()->setPrinterNames(names);
  emit sgUpdatePrinterComboBox();
}

// Takes out one entry at most. The chart then gets the first name left, or keeps its own when the
// list has become empty.
void MeasurementModel::removePrinter(const QString& name) {
  QStringList names = printerNames();
  names.removeOne(name);
  WorkflowSettings::instance()->setPrinterNames(names);
  if (!names.isEmpty() && !names.first().isNull()) setPrinterName(names.first());
  emit sgUpdatePrinterComboBox();
}

// A name missing from the table is stored as -1.
void MeasurementModel::setPrinterType(const QString& typeName) {
  if (chart_) chart_->setPrinterType(codeOfName(PrinterTypes::instance()->getPrintingProcesses(), typeName, -1));
}

// A code missing from the table gives an empty string, as QMap::value() does by default.
QString MeasurementModel::printerTypeName() const {
  return chart_ ? PrinterTypes::instance()->getPrintingProcesses().value(chart_->getPrinterType()) : QString();
}

QStringList MeasurementModel::paperNames() const { return WorkflowSettings::instance()->paperNames(); }
QString MeasurementModel::paperName() const { return chart_ ? chart_->getPaper() : QString(); }
void MeasurementModel::setPaperName(const QString& name) {
  if (chart_ && !name.isNull()) chart_->setPaper(name);
}

void MeasurementModel::addPaper(const QString& name) {
  if (name.isNull()) return;
  setPaperName(name);
  QStringList names = paperNames();
  names.append(name);
  WorkflowSettings::instance()->setPaperNames(names);
  emit sgUpdatePaperComboBox();
}

// Works as removePrinter() does, on the paper list.
void MeasurementModel::removePaper(const QString& name) {
  QStringList names = paperNames();
  names.removeOne(name);
  WorkflowSettings::instance()->setPaperNames(names);
  if (!names.isEmpty() && !names.first().isNull()) setPaperName(names.first());
  emit sgUpdatePaperComboBox();
}

// An unknown name becomes code 0 here, where setPrinterType() uses -1.
void MeasurementModel::setPaperType(const QString& typeName) {
  if (chart_) chart_->setPaperType(codeOfName(PrinterTypes::instance()->getPaperTypes(), typeName, 0));
}

QString MeasurementModel::paperTypeName() const {
  return chart_ ? PrinterTypes::instance()->getPaperTypes().value(chart_->getPaperType()) : QString();
}

// Charts in colour space 0 are judged by the RGB tolerance from the settings, all others by the
// general one.
int MeasurementModel::checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured) {
  WorkflowSettings* settings = WorkflowSettings::instance();
  const double tolerance = RunningWorkflow::testChartColorSpace() == 0 ? settings->measurementRGBTolerance()
                                                                      : settings->measurementTolerance();
  return MeasurementOrder::check(targets, measured, tolerance);
}

namespace measurementorder {

// The CMYK targets' sRGB colours through one transform per input profile
// for the whole chart: one made for every patch took a chart reader's
// page of 1,617 patches seconds. Other targets convert as they do alone.
class TargetsToSrgb {
 public:
  // The map holds plain handles that nothing else frees; they live as long as the object, which is
  // one run of verifyMeasurementOrder().
  ~TargetsToSrgb() {
    for (auto& entry : transforms_) KvCT::Engine::transformRelease(entry.second);
  }
  bool convert(KvCT::ColorValue* target, KvCT::RgbColorValue& out) {
    auto* cmyk = dynamic_cast<KvCT::CmykColorValue*>(target);
    if (!cmyk) return target->convertToSrgb(out);
    const QString profile = cmyk->inputProfile();
    auto found = transforms_.find(profile);
    if (found == transforms_.end()) {
      int64_t status = 0;
      _KvTransform* transform = KvCT::Engine::transformCreateFromTwoProfiles(
          profile, ProfilesDirectory::instance()->srgbProfile(), KvCT::Engine::kToolkitIntent, status);
      // A transform delivered together with an error status is not used: it is released and
      // treated like one that was never made.
      if (transform && status != 0) {
        KvCT::Engine::transformRelease(transform);
        transform = nullptr;
      }
      // A failure is stored too, as null, so the next patch with the same profile does not try to
      // create the transform again.
      found = transforms_.emplace(profile, transform).first;
    }
    // Without a transform the value's own conversion reports the failure.
    return found->second ? cmyk->setDisplayRGB(found->second, out) : target->convertToSrgb(out);
  }

 private:
  // One entry for each input profile met so far; null marks a profile without a usable transform.
  std::map<QString, _KvTransform*> transforms_;
};

} // namespace measurementorder

// Builds two lists in which entry i of both belongs to patch i. The first patch without a reading
// in this condition, or with a colour that does not convert, ends the check with kInvalid, so a
// partial list is never judged. Without a chart the check is given two empty lists.
int MeasurementModel::verifyMeasurementOrder(eIlluminationMode condition) {
  QList<QColor> targets, measured;
  measurementorder::TargetsToSrgb targetsToSrgb;
  if (chart_) {
    for (KvCT::Patch& patch : patches()) {
      KvCT::MeasuredColorValue* reading = nullptr;
      if (!patch.measuredColor(condition, reading) || !reading) {
        logError(LOG_LOCATION, QStringLiteral("Could not find the illumination mode for measure color"));
        return MeasurementOrder::kInvalid;
      }
      KvCT::RgbColorValue measuredRgb;
      if (!reading->convertToSrgb(measuredRgb)) {
        logError(LOG_LOCATION, QStringLiteral("Could not convert measure color to sRGB"));
        return MeasurementOrder::kInvalid;
      }
      KvCT::ColorValue* target = nullptr;
      KvCT::RgbColorValue targetRgb;
      if (!patch.targetColor(target) || !target || !targetsToSrgb.convert(target, targetRgb)) {
        logError(LOG_LOCATION, QStringLiteral("Could not convert target color to sRGB"));
        return MeasurementOrder::kInvalid;
      }
      // Both colours are added only after both conversions succeeded, which keeps the lists
      // equally long.
      targets.append(QColor(targetRgb));
      measured.append(QColor(measuredRgb));
    }
  }
  return checkMeasurementOrder(targets, measured);
}

// Derives the geometry from patch size and counts. Patches 7 wide and 8 high in 20 columns give
// BarSizeX 140, ChartSizeX 168, MarkersDistance 154 and DistBarToFirstLine 8 * 0.5 + 9 = 13. For
// other devices, or a patch side below 6.0, it returns false before writing to geometry.
bool MeasurementModel::computeChartReaderGeometry(ChartReaderGeometry& geometry) {
  if (!chart_ || !isChartReader(chart_->measurementDeviceCode())) return false;
  const double width = chart_->getPatchSizeWidthValue();
  const double height = chart_->getPatchSizeHeightValue();
  if (width < 6.0 || height < 6.0) return false;
  geometry.PatchSizeX = float(width);
  geometry.PatchSizeY = float(height);
  geometry.NumberOfRows = chart_->getNumberPatchRows();
  geometry.NumberOfColumns = chart_->getNumberPatchColumns();
  geometry.BarSizeX = float(geometry.NumberOfColumns) * geometry.PatchSizeX;
  geometry.ChartSizeX = geometry.BarSizeX + 28;
  geometry.BarSizeY = 6.0f;
  geometry.DistancePaperEdgeToBar = 35.0f;
  geometry.DistBarToFirstLine = geometry.PatchSizeY * 0.5f + 9;
  geometry.MarkersDistance = geometry.BarSizeX + 14;
  geometry.MarkerPatchDistance = 10.5f;
  return true;
}

bool MeasurementModel::generatedChartGeometry(ChartReaderGeometry& geometry) {
  return chartWrapper_ && chartWrapper_->getSortaTestChartInfo(geometry);
}

// Charts from files take what geometry_ already holds. For the other kinds the generator is asked
// first, and only if it has nothing are the values calculated from the chart; whichever succeeds
// is also kept in geometry_.
bool MeasurementModel::chartGeometry(ChartReaderGeometry& geometry) {
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::PrinterQA || type == WorkflowKind::MeasureReferenceChart) {
    // These charts come from files; their geometry came with them.
    geometry = geometry_;
  } else if (chartWrapper_ && generatedChartGeometry(geometry)) {
    // The generator's own geometry of the chart it laid out.
    geometry_ = geometry;
  } else {
    ChartReaderGeometry derived = geometry;
    if (computeChartReaderGeometry(derived)) {
      geometry = derived;
      geometry_ = derived;
    }
  }
  // A zero in either count marks geometry_ as not filled in.
  return geometry_.NumberOfRows != 0 && geometry_.NumberOfColumns != 0;
}

QList<int> MeasurementModel::printQAPaperPatchPositions() const {
  // The proof chart that holds its five paper patches beyond the measured ones.
  constexpr int kWedgeWithPaperPatches = 15;
  // Any other wedge type, and missing settings, give an empty list.
  const ReferenceQASettingsModel* reference = ReferenceQASettingsModel::instance();
  if (!reference || reference->controlWedgeType() != kWedgeWithPaperPatches)
    return {};
  return ReferenceQASettingsModel::paperPatchPositions();
}

// Other devices need no geometry, so for them the result is true with nothing added. False is
// returned before the first insert, leaving the map unchanged. The keys must stay the same as
// those in setChartGeometry(), which reads them back.
bool MeasurementModel::addChartGeometryAttributes(QMap<QString, QString>& attributes) {
  if (!chart_ || !isChartReader(chart_->measurementDeviceCode())) return true;
  ChartReaderGeometry g;
  if (!chartGeometry(g)) return false;
  attributes.insert(QStringLiteral("NumberOfRows"), QString::number(g.NumberOfRows));
  attributes.insert(QStringLiteral("NumberOfColumns"), QString::number(g.NumberOfColumns));
  // Lengths keep one decimal, so 12.34 is read back as 12.3. A short value such as 7 is written as
  // " 7.0", and setChartGeometry() trims the leading space.
  attributes.insert(QStringLiteral("ChartSizeX"), geometryText(g.ChartSizeX));
  attributes.insert(QStringLiteral("BarSizeX"), geometryText(g.BarSizeX));
  attributes.insert(QStringLiteral("BarSizeY"), geometryText(g.BarSizeY));
  attributes.insert(QStringLiteral("DistancePaperEdgeToBar"), geometryText(g.DistancePaperEdgeToBar));
  attributes.insert(QStringLiteral("DistBarToFirstLine"), geometryText(g.DistBarToFirstLine));
  attributes.insert(QStringLiteral("MarkersDistance"), geometryText(g.MarkersDistance));
  attributes.insert(QStringLiteral("PatchSizeX"), geometryText(g.PatchSizeX));
  attributes.insert(QStringLiteral("PatchSizeY"), geometryText(g.PatchSizeY));
  attributes.insert(QStringLiteral("MarkerPatchDistance"), geometryText(g.MarkerPatchDistance));
  return true;
}

// Starts from a fresh geometry, so nothing of an earlier chart survives: a missing attribute
// leaves the default of its field. Unknown keys are ignored, and text that is not a number becomes
// 0.
void MeasurementModel::setChartGeometry(const QMap<QString, QString>& attributes) {
  ChartReaderGeometry g;
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    const QString& key = it.key();
    const QString value = it.value().trimmed();
    if (key == QLatin1String("NumberOfRows")) g.NumberOfRows = value.toInt();
    else if (key == QLatin1String("NumberOfColumns")) g.NumberOfColumns = value.toInt();
    else if (key == QLatin1String("ChartSizeX")) g.ChartSizeX = value.toFloat();
    else if (key == QLatin1String("BarSizeX")) g.BarSizeX = value.toFloat();
    else if (key == QLatin1String("BarSizeY")) g.BarSizeY = value.toFloat();
    else if (key == QLatin1String("DistancePaperEdgeToBar")) g.DistancePaperEdgeToBar = value.toFloat();
    else if (key == QLatin1String("DistBarToFirstLine")) g.DistBarToFirstLine = value.toFloat();
    else if (key == QLatin1String("MarkersDistance")) g.MarkersDistance = value.toFloat();
    else if (key == QLatin1String("PatchSizeX")) g.PatchSizeX = value.toFloat();
    else if (key == QLatin1String("PatchSizeY")) g.PatchSizeY = value.toFloat();
    else if (key == QLatin1String("MarkerPatchDistance")) g.MarkerPatchDistance = value.toFloat();
  }
  setChartReaderGeometry(g);
}

void MeasurementModel::notifyWorkflowLoaded() {
  emit sgTestChartInfoUpdated();
  emit sgWorkflowLoaded();
}

// Unless forced, PrinterQA keeps its patch locations and grid as they are. The signal is sent
// either way.
bool MeasurementModel::updateView(bool force) {
  if (force || RunningWorkflow::kind() != WorkflowKind::PrinterQA) {
    // Has to come before the grid is rebuilt, since the grid is filled from the locations set
    // here.
    updatePatchLayout();
    rebuildMeasurementGrid();
  }
  emit sgUpdateView();
  return true;
}

// Can change the chart's measurement mode as well as the patch locations.
void MeasurementModel::updatePatchLayout() {
  if (!chart_) return;
  adjustMeasurementMode();
  arrangePatches(chart_->getNumberOfPages(), chart_->getNumberPatchRows(), chart_->getNumberPatchColumns());
}

// Does nothing for PrinterQA and MeasureReferenceChart, whose charts come with their layout. For
// the others the generator's counts are copied back into the chart, because arrangePatches() is
// later called with the chart's own numbers.
void MeasurementModel::regenerateTestChart() {
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::PrinterQA || type == WorkflowKind::MeasureReferenceChart || !chartWrapper_ || !chart_)
    return;
  chartWrapper_->createTestChart(*chart_, 0);
  // The transmissive kind keeps the page count it already has.
  if (type != WorkflowKind::PrinterTransmissiveProfile) chart_->setNumberPatchPages(chartWrapper_->getNumberOfPages());
  chart_->setNumberPatchColumns(chartWrapper_->getNumberPatchColumns());
  chart_->setNumberPatchRows(chartWrapper_->getNumberPatchRows());
}

// Replaces a mode that does not suit the device. Codes 0 to 4 and the chart readers keep any mode;
// 6 turns only 0 into 2; 7 keeps a mode other than 0 only with the legacy chart and otherwise gets
// 1; 8 turns 0, 2 and 4 into 1, and 9 turns them into 6. All remaining codes, such as 5, 10 or a
// negative one, get 1. A second run changes nothing more, so it can be called at every layout.
void MeasurementModel::adjustMeasurementMode() {
  if (!chart_) return;
  const int mode = chart_->getMeasurementMode();
  const int device = chart_->measurementDeviceCode();
  const bool dualOrUnset = mode == 0 || mode == 2 || mode == 4;
  int corrected = mode;
  if ((device >= 0 && device <= 4) || isChartReader(device))
    corrected = mode;
  else if (device == 6)
    corrected = mode == 0 ? 2 : mode;
  else if (device == 7)
    corrected = mode != 0 && chart_->getUseLegacyTestChart() ? mode : 1;
  else if (device == 8)
    corrected = dualOrUnset ? 1 : mode;
  else if (device == 9)
    corrected = dualOrUnset ? 6 : mode;
  else
    corrected = 1;
  if (corrected != mode) chart_->setMeasurementMode(corrected);
}

namespace {

// A file name as a chart reader's barcode spells it.
QString barcodeForm(const QString& fileName) {
  // Works byte by byte on UTF-8, so a character outside ASCII gives one star for each of its
  // bytes: "ä_1.txf" becomes "***1.TXF", two stars for the umlaut and one for the underscore.
  QByteArray bytes = fileName.toUtf8();
  for (char& c : bytes) {
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
    else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '*' || c == '-' || c == '.'))
      c = '*';
  }
  return QString::fromLatin1(bytes);
}

}  // namespace

// Optimization, linearization and wedge charts have folders of their own. The barcode search looks
// only in the folder of the running workflow's kind.
QString MeasurementModel::testChartFolder() {
  const int space = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationTestChartsPath(space);
    case WorkflowKind::PrinterProfileLinearization: return WorkspaceUtilities::linearizationTestChartsPath(space);
    case WorkflowKind::PrinterQA: return WorkspaceUtilities::wedgeLayoutsPath(space);
    default: return WorkspaceUtilities::testChartsPath(space);
  }
}

// The barcode form cannot be turned back into a file name, so each name on disk is converted
// instead: "My_Chart.txf" becomes "MY*CHART.TXF" and matches the barcode "MY*CHART". Different
// names can share one form; the first in the directory listing is then taken. Without a match the
// QFileInfo is empty.
QFileInfo MeasurementModel::findTestChartByBarcode(const QString& barcode) {
  const QString folder = testChartFolder();
  const QString sought =
      barcode.contains(QLatin1String(".txf"), Qt::CaseInsensitive) ? barcode : barcode + QStringLiteral(".txf");
  logMeasurementInfo(QStringLiteral("Looking for test chart with name : %1").arg(sought));
  const QDir dir(folder);
  // Lists hidden files too, but neither symbolic links nor the contents of subfolders.
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QString& name : names) {
    logMeasurementInfo(QStringLiteral("File name on disl : %1").arg(name));
    if (barcodeForm(name).compare(sought, Qt::CaseInsensitive) == 0) {
      logMeasurementInfo(QStringLiteral("FOUND test chart from barcode on disk: %1").arg(name));
      return QFileInfo(dir.filePath(name));
    }
  }
  return QFileInfo();
}

bool MeasurementModel::isTestChartTitle(const QString& text) const {
  return chart_ && text.compare(chart_->getTitle(), Qt::CaseInsensitive) == 0;
}

bool MeasurementModel::loadTestChartFile(const QFileInfo& file) {
  QFile in(file.filePath());
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(file.filePath()));
    return false;
  }
  const QString text = QString::fromUtf8(in.readAll());
  in.close();
  return loadTestChartText(text, file.fileName());
}

// If the text cannot be read into the chart, it returns before the base name is set, the chart
// laid out or a signal sent.
bool MeasurementModel::loadTestChartText(const QString& text, const QString& fileName) {
  if (!chart_) return false;
  UniStringHolder cxf(text);
  if (!CxfWrapper::instance()->deSerializeFromCxf(cxf, *chart_, RunningWorkflow::kind(), Step::TestChart)) return false;
  // Everything from the first ".txf" on is cut off: "Chart1.txf" gives "Chart1". A name without it
  // is used whole.
  const int suffix = fileName.indexOf(QLatin1String(".txf"));
  chart_->setFileBaseName(suffix < 0 ? fileName : fileName.left(suffix));
  // Goes before the arranging, which relies on the row, column and page counts set here.
  regenerateTestChart();
  updatePatchLayout();
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return true;
}

// Each cell holds the position of its patch in the chart's list, or -1 when empty. The old grid is
// cleared first, so a missing chart or refused size leaves an empty grid and not one of another
// chart. The positions go stale when the list is reordered.
void MeasurementModel::rebuildMeasurementGrid() {
  grid_.clear();
  if (!chart_)
    return;
  const int rows = chart_->getNumberPatchRows();
  const int columns = chart_->getNumberPatchColumns();
  const int pages = chart_->getNumberOfPages();
  // Checked before the grid is allocated, because these counts decide how much memory it takes. 0
  // pages is allowed and gives an empty grid.
  if (!TestChartInfo::geometryWithinLimits(rows, columns) || pages < 0 || pages > TestChartInfo::kMaxPatchPages) {
    logError(LOG_LOCATION, QStringLiteral("Measurement grid of %1 x %2 x %3 refused.").arg(rows).arg(columns).arg(pages));
    return;
  }
  for (int page = 0; page < pages; ++page)
    grid_.append(QVector<QVector<int>>(rows, QVector<int>(columns, -1)));
  const QList<KvCT::Patch>& core = chart_->getCorePatches();
  for (int i = 0; i < core.size(); ++i) {
    const auto& location = core.at(i).location();
    // Locations count pages from 1 but rows and columns from 0: page 2, row 0, column 3 is
    // grid_[1][0][3].
    const int page = location.page() - 1;
    const int row = location.row();
    const int column = location.column();
    // Patches located outside the grid are left out of it. If two patches name the same cell, the
    // later one in the list stays.
    if (page >= 0 && page < pages && row >= 0 && row < rows && column >= 0 && column < columns)
      grid_[page][row][column] = i;
  }
}
