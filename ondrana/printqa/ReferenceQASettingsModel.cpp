/*
 * Lays out control wedges for measuring, recognises measured ones and matches them with a
 * reference measurement. loadControlWedge() takes a type through a rule table to device, geometry
 * and patch places, as a rule first in the model's own wedge chart and then in the shared chart.
 * recognizeControlWedge() goes the other way, from patch count, target colours and device to a
 * type. setReferenceMeasurement() pairs the wedge chart with a reference chart that must be filled
 * beforehand. The printer QA record holds the type and patches next to these charts, and signals
 * announce the changes.
 */
#include "printqa/ReferenceQASettingsModel.h"

#include "core/ChartReaderGeometry.h"
#include "core/ColorValue.h"
#include "core/CoreHooks.h"
#include "core/BaseSettings.h"
#include "printqa/ControlWedgeTargets.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "printqa/JapanColorTables.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "widgets/MatchControlWedge.h"
#include "core/PatchStrips.h"
#include "core/PatchVec.h"
#include "core/PrinterQAInfo.h"
#include "core/PrintQAMeasuringOrder.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <initializer_list>
#include <numeric>

namespace {
// A borrowed pointer, set through setInstance() and cleared by the destructor of the model it
// points to. It is null until a model is set.
ReferenceQASettingsModel* processQAModel = nullptr;

namespace wedgelayout {

// Pages of each type 0 to 15.
constexpr int kPages[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};

// Rows fills the grid in list order, Strips leaves the places to PatchStrips::arrange(), TwoRows
// interleaves the two halves of the list, PageSetUp also sets page size, margins and patch sizes,
// and None places nothing.
enum class Layout { Rows, Strips, TwoRows, PageSetUp, None };

struct TypeRule {
  std::initializer_list<int> allowedDevices;  // empty: the device is always set
  int device;                                 // -1: the device is left as it is
  int geometry;                               // -1 none, else the type whose geometry is handed over
  Layout layout;
  // The grid of one page: type 14 has 27 rows of 31 columns, 837 patches, and its two pages hold
  // 1674.
  int rows, columns;
};

// The type is used as a subscript without a check, so callers must keep it within 0 to 15.
const TypeRule& ruleOf(int type) {
  static const TypeRule rules[16] = {
      {{0, 1, 3, 4, 6, 7, 8}, 0, -1, Layout::Rows, 3, 28},
      {{11, 12, 13, 14}, 13, 1, Layout::Rows, 3, 28},
      {{11, 12, 13, 14}, 13, 2, Layout::Strips, 50, 33},
      {{1, 8}, 1, -1, Layout::Rows, 6, 14},
      {{11, 12, 13, 14}, 13, 4, Layout::Strips, 49, 33},
      {{11, 12, 13, 14}, 13, 5, Layout::Strips, 25, 12},
      {{}, -1, -1, Layout::None, 0, 0},
      {{0, 3, 4}, 0, -1, Layout::TwoRows, 2, 23},
      {{0, 1, 3, 4, 5, 6, 7, 8}, 0, -1, Layout::Strips, 3, 24},
      {{0, 1, 3, 4, 5, 6, 7, 8}, 0, -1, Layout::Strips, 3, 24},
      {{0, 1, 3, 4, 5, 6, 7, 8}, 0, -1, Layout::Strips, 6, 12},
      {{0, 1, 3, 4, 7, 8}, 0, -1, Layout::Strips, 2, 27},
      {{5, 6, 7, 8}, 7, -1, Layout::Strips, 2, 27},
      {{}, 11, 13, Layout::PageSetUp, 5, 11},
      {{5, 6, 7}, 7, -1, Layout::PageSetUp, 27, 31},
      {{}, 11, 15, Layout::PageSetUp, 35, 24},
  };
  return rules[type];
}

// The chart reader's geometry handed to the measurement model.
ChartReaderGeometry geometryOf(int type) {
  auto make = [](int rows, int columns, std::initializer_list<float> values) {
    ChartReaderGeometry g;
    g.NumberOfRows = rows;
    g.NumberOfColumns = columns;
    // The values in the calls below are matched to these nine fields by order alone. A list may be
    // shorter but not longer, as nothing stops the loop at the end of the array.
    float* fields[] = {&g.ChartSizeX,        &g.BarSizeX,        &g.BarSizeY,   &g.DistancePaperEdgeToBar,
                       &g.DistBarToFirstLine, &g.MarkersDistance, &g.PatchSizeX, &g.PatchSizeY,
                       &g.MarkerPatchDistance};
    int i = 0;
    for (float v : values) *fields[i++] = v;
    return g;
  };
  switch (type) {
    case 1: return make(3, 28, {191, 168, 6, 35, 12, 179, 6, 6, 8.5f});
    case 2: return ControlWedgeTargets::sharedGeometry(50);
    case 4: return ControlWedgeTargets::sharedGeometry(49);
    case 5: return ControlWedgeTargets::p2p25Geometry();
    case 13: return make(5, 11, {95, 66, 6, 35, 12, 81, 6, 6, 10.5f});
    case 15: return make(35, 24, {168, 144, 8, 34, 13, 155, 6, 6, 8.5f});
    default: return {};
  }
}

// The page set-up of the Japan Color wedges for the scanning instruments.
struct PageSetUp {
  // Passed unchanged to setMeasurementMode().
  int mode;
  double width, height;                      // mm
  double left, right, top, bottom;           // mm
  // Width and height are in mm; setPatchSizes() divides them by 10 for the centimetre setters and
  // passes the percentages on as they are.
  double patchWidth, widthPercent, patchHeight, heightPercent;
};

// Any type other than 13 and 14 gets the values of type 15, so call this only for types with
// Layout::PageSetUp.
PageSetUp pageSetUpOf(int type) {
  if (type == 13) return {2, 196, 172, 50, 50, 0, 0, 6, 0, 6, 0};
  if (type == 14) return {1, 290, 215, 5, 5, 5, 5, 7.8, 12.875, 7, 0.2};
  return {2, 188, 326, 5, 5, 4.9, 5, 6, 0, 6, 0};
}

// The record's margin setters take the chart's dimension unit.
double inChartUnit(const TestChartInfo& chart, double mm) { return chart.getDimensionUnit() == 2 ? mm : mm / 25.4; }

// The arguments are in mm and are converted by the unit of the chart passed in, so the two charts
// may use different units. With unit 2 a margin of 5 stays 5, otherwise it becomes 5 / 25.4, about
// 0.197.
void setMargins(TestChartInfo& chart, double left, double right, double top, double bottom) {
  chart.setPrintMarginLeft(inChartUnit(chart, left));
  chart.setPrintMarginRight(inChartUnit(chart, right));
  chart.setPrintMarginTop(inChartUnit(chart, top));
  chart.setPrintMarginBottom(inChartUnit(chart, bottom));
}

void setPatchSizes(TestChartInfo& chart, const PageSetUp& s) {
  chart.setPatchSizeWidthValueCm(s.patchWidth / 10);
  chart.setPatchSizeWidthPercent(s.widthPercent);
  chart.setPatchSizeHeightValueCm(s.patchHeight / 10);
  chart.setPatchSizeHeightPercent(s.heightPercent);
  chart.setUsePatchSettingDefaults(false);
}

bool hasTargets(const std::vector<JapanColorTables::ToneValue>& tones, const QList<KvCT::Patch>& measured) {
  // A type without tone values must not match, not even an empty measurement, hence the test for
  // an empty table before the sizes are compared.
  if (tones.empty() || int(tones.size()) != measured.size()) return false;
  QList<KvCT::Patch> targets;
  for (const auto& t : tones) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{t.c, t.m, t.y, t.k}));
    targets.append(patch);
  }
  // The comparison works on a copy, so the caller's list stays as it is.
  QList<KvCT::Patch> copy = measured;
  return KvCT::PatchVec(copy).hasEqualTargets(targets, KvCT::KvCS_CMYK, 0.1);
}

}  // namespace wedgelayout
} // namespace

// The two charts created here belong to the model and are deleted with it. The chart wrapper,
// shared chart and record are only borrowed; each may be null, and the methods that use them check
// for that.
ReferenceQASettingsModel::ReferenceQASettingsModel(TestChartWrapper* chartWrapper, TestChartInfo* sharedChart,
                                                   PrinterQAInfo* printerQAInfo, QObject* parent)
    : QObject(parent),
      chartWrapper_(chartWrapper),
      sharedChart_(sharedChart),
      printerQAInfo_(printerQAInfo),
      wedgeChart_(new TestChartInfo),
      referenceChart_(new TestChartInfo) {
  wedgeChart_->colorSpace = 1;
  // The reference targets are read once, when the first model is made.
  ControlWedgeTargets::tc2011();
}

ReferenceQASettingsModel::~ReferenceQASettingsModel() {
  // Another model may have been set as the instance since, and its pointer must survive the end of
  // this one.
  if (processQAModel == this) processQAModel = nullptr;
  delete wedgeChart_;
  delete referenceChart_;
}

ReferenceQASettingsModel* ReferenceQASettingsModel::instance() { return processQAModel; }

void ReferenceQASettingsModel::setInstance(ReferenceQASettingsModel* model) { processQAModel = model; }

// These positions carry no chart index. They are not the result of
// JapanColorTables::paperPatches(), which looks up chart indexes 648 and 857.
const QList<int>& ReferenceQASettingsModel::paperPatchPositions() { return PrintQAMeasuringOrder::sortaExtraPositions(); }

// The hook may be unset, so callers have to expect null.
DataAnalysisDocumentModel* ReferenceQASettingsModel::dataAnalysis() const {
  return CoreHooks::dataAnalysis ? CoreHooks::dataAnalysis() : nullptr;
}

// Without a record the type is -1, for which qaStandardName() gives "Not defined".
int ReferenceQASettingsModel::controlWedgeType() const {
  return printerQAInfo_ ? printerQAInfo_->controlWedgeType : -1;
}

bool ReferenceQASettingsModel::usesSpecialWedge(bool allStrips) const {
  if (RunningWorkflow::kind() != WorkflowKind::PrinterQA) return false;
  const int type = controlWedgeType();
  // Type 12, for example, counts only with allStrips, while 14 and 15 count either way.
  return allStrips ? type >= 11 && type <= 15 : type == 14 || type == 15;
}

// The leading :: is needed, since the member of the same name hides the free function.
QString ReferenceQASettingsModel::controlWedgeName() const { return ::controlWedgeName(controlWedgeType()); }

QString ReferenceQASettingsModel::qaStandardName() const { return qaStandardName(controlWedgeType()); }

QString ReferenceQASettingsModel::qaStandardName(int wedgeType) {
  if (wedgeType >= 0 && wedgeType <= 3) return tr("IDEAlliance ISO12647-7");
  if (wedgeType == 4 || wedgeType == 5) return tr("ISO 12647-7");
  // These types are known but have no standard to name, so the text is empty here instead of "Not
  // defined".
  if (wedgeType >= 6 && wedgeType <= 10) return QString();
  if (wedgeType >= 11 && wedgeType <= 13) return tr("Japan Color Control Strip");
  if (wedgeType == 14 || wedgeType == 15) return tr("Japan Color Proof Equip/Operation Coated");
  return tr("Not defined");
}

int ReferenceQASettingsModel::getChartPatchIndex(int position) { return PrintQAMeasuringOrder::chartPatchIndex(position); }

int ReferenceQASettingsModel::getWedgePatchIndex(int position) { return PrintQAMeasuringOrder::wedgePatchIndex(position); }

bool ReferenceQASettingsModel::findPatchByTargetColor(const QList<KvCT::Patch>& patches, const KvCT::Patch& patch,
                                                      KvCT::Patch& found) {
  return PrinterQAInfo::findPatchByTargetColor(patches, patch, found);
}

// The patches come in the order of the tone table and get no location here; loadControlWedge()
// places them afterwards.
QList<KvCT::Patch> ReferenceQASettingsModel::controlWedgeTargets(int type) {
  QList<KvCT::Patch> patches;
  for (const JapanColorTables::ToneValue& t : ControlWedgeTargets::tones(type)) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{t.c, t.m, t.y, t.k}));
    patches.append(patch);
  }
  return patches;
}

// Names go to patches by place in the list, so the patches must be in the measuring order of the
// type.
void ReferenceQASettingsModel::assignSampleNames(int type, QList<KvCT::Patch>& patches) {
  std::vector<int> names;
  if (type >= 11 && type <= 13)
    names = JapanColorTables::stripPatchNames(type);
  else if (type == 14)
    names = JapanColorTables::tarvoPatchNames();
  else if (type == 15)
    names = JapanColorTables::sortaPatchNames();
  // The loop ends with the shorter list. For types outside 11 to 15 there are no names and no
  // patch is touched.
  for (int i = 0; i < patches.size() && i < int(names.size()); ++i)
    patches[i].location().setSampleName(QString::number(names[size_t(i)]));
}

void ReferenceQASettingsModel::resetReferenceChart() {
  referenceChart_->reset();
  if (printerQAInfo_) printerQAInfo_->setReferencePatches({});
  emit sgResetReferenceChart();
}

// Lays the wedge out anew and drops the reference that went with the previous one. With keepDevice
// the measuring device stays, even if the rule of the type does not allow it.
void ReferenceQASettingsModel::loadControlWedge(int type, bool keepDevice) {
  using namespace wedgelayout;
  if (!sharedChart_ || !printerQAInfo_) return;
  // Choosing the type already laid out must not wipe its chart. With keepDevice the layout is
  // repeated regardless.
  if (!keepDevice && type == printerQAInfo_->controlWedgeType && sharedChart_->getNumberOfPatches() > 0) return;
  WorkFlow* workflow = nullptr;
  try {
    // getInstance() can throw. It is called before anything is changed, so the return in the
    // handler leaves charts and record untouched.
    workflow = WorkFlow::getInstance();
  } catch (const std::exception&) {
    // A wedge is laid out only for a workflow; the chart stays as it was.
    logError(LOG_LOCATION, QStringLiteral("No workflow to lay the control wedge %1 out for.").arg(type));
    return;
  }
  // Slot 1 is the condition of the reference and slot 0 that of the measured chart;
  // setReferenceMeasurementCondition() uses the same numbers.
  workflow->clearMeasurementCondition(1);
  workflow->clearMeasurementCondition(0);
  workflow->clearMismatchMessage();

  referenceChart_->reset();
  wedgeChart_->reset();
  // Set after reset(), so the value holds whatever the reset does to the field.
  wedgeChart_->colorSpace = 1;
  printerQAInfo_->controlWedgeType = type;

  TestChartInfo& shared = *sharedChart_;
  TestChartInfo& wedge = *wedgeChart_;
  shared.setPaperOrientation(1);
  setMargins(shared, 0, 0, 0, 0);
  shared.setSecondMeasurementState(-1);
  shared.setMeasurementState(1, RunningWorkflow::kind());
  // The tables end at type 15. For a type outside them the record already carries the number and
  // both own charts are empty, but no patches are laid out.
  if (type < 0 || type > 15) return;

  shared.setNumberPatchPages(kPages[type]);
  wedge.setNumberPatchPages(kPages[type]);
  QList<KvCT::Patch> patches = controlWedgeTargets(type);
  // Sample names are given in the printer QA workflow only, and before the layout, because the
  // layouts store copies of these patches.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterQA) assignSampleNames(type, patches);

  const TypeRule& rule = ruleOf(type);
  // A device that the rule allows is kept, any other is replaced. For type 12, device 5 stays and
  // device 0 becomes 7; type 13 allows none, so it is always set to 11.
  if (rule.device >= 0 && !keepDevice) {
    const int present = int(shared.getMeasurementDevice());
    bool allowed = false;
    for (int code : rule.allowedDevices) allowed = allowed || code == present;
    if (!allowed) {
      for (TestChartInfo* chart : {&shared, &wedge}) {
        chart->setMeasurementDevice(rule.device);
        if (rule.device == 0) chart->setUseLegacyTestChart(false);
      }
    }
  }
  // Types with -1 leave the geometry of the measurement model as it is, and without a measurement
  // document there is nothing to hand it to.
  if (rule.geometry >= 0) {
    if (MeasurementDocumentModel* measurement = workflow->measurementDocument())
      measurement->setChartReaderGeometry(geometryOf(rule.geometry));
  }

  // Page 1. The chart generator fills the grid column by column in the
  // order of the printed chart's list, and a reader files each reading by
  // its place: a patch is located where its position in the printed list
  // puts it. `printed` is that list as indices into the wedge's patches.
  auto locateAsPrinted = [&](const QVector<int>& printed) {
    wedge.setNumberPatchRows(rule.rows);
    wedge.setNumberPatchColumns(rule.columns);
    for (int k = 0; k < printed.size(); ++k) {
      KvCT::PatchLocation& at = patches[printed[k]].location();
      // Pages count from 1, rows and columns from 0. With three rows, k = 4 lands in row 4 % 3 = 1
      // and column 4 / 3 = 1.
      at.setPage(1);
      at.setRow(k % rule.rows);
      at.setColumn(k / rule.rows);
    }
    // The patches are stored only after the loop has written their locations.
    wedge.setCorePatches(patches);
  };
  // Reads the result back from the wedge chart, so it has to run after the patches there have
  // their final places.
  auto copyCoreToShared = [&] {
    shared.setCorePatches(wedge.getCorePatches());
    shared.setNumberPatchRows(wedge.getNumberPatchRows());
    shared.setNumberPatchColumns(wedge.getNumberPatchColumns());
  };
  switch (rule.layout) {
    case Layout::Rows: {
      QVector<int> inOrder(patches.size());
      std::iota(inOrder.begin(), inOrder.end(), 0);
      locateAsPrinted(inOrder);
      copyCoreToShared();
      break;
    }
    case Layout::Strips:
      // Rows and columns must be set before arrange(), which is given the values read back from
      // the chart.
      wedge.setNumberPatchRows(rule.rows);
      wedge.setNumberPatchColumns(rule.columns);
      wedge.setCorePatches(patches);
      PatchStrips::arrange(wedge, 1, wedge.getNumberPatchRows(), wedge.getNumberPatchColumns());
      copyCoreToShared();
      break;
    case Layout::TwoRows: {
      // The two rows are measured alternately: the first half in the top
      // row, the second below it.
      QVector<int> alternated;
      const int half = patches.size() / 2;
      // With 46 patches the order is 0, 23, 1, 24 and so on, so patch 1 gets row 0 and patch 24
      // row 1, both in column 1. An odd number has no equal halves and leaves the list empty.
      if (patches.size() % 2 == 0)
        for (int i = 0; i < half; ++i) alternated << i << half + i;
      locateAsPrinted(alternated);
      // The shared chart gets the patches in printed order, while the wedge chart keeps table
      // order with the same locations. This must follow locateAsPrinted(), which writes those
      // locations.
      QList<KvCT::Patch> printed;
      for (int i : alternated) printed << patches[i];
      shared.setCorePatches(printed);
      shared.setNumberPatchRows(rule.rows);
      shared.setNumberPatchColumns(rule.columns);
      break;
    }
    case Layout::PageSetUp: {
      const PageSetUp setUp = pageSetUpOf(type);
      wedge.setPaperFormat(0);
      wedge.setUsePaperFormat(false);
      // Type 14 is left out, so the shared chart keeps the orientation 1 set above; the other
      // types with a page set-up go back to 0.
      if (type != 14) wedge.setPaperOrientation(0);
      wedge.setMeasurementMode(setUp.mode);
      wedge.setPageWidthCm(setUp.width / 10);
      wedge.setPageHeightCm(setUp.height / 10);
      wedge.setNumberPatchRows(rule.rows);
      wedge.setNumberPatchColumns(rule.columns);
      setMargins(wedge, setUp.left, setUp.right, setUp.top, setUp.bottom);
      setPatchSizes(wedge, setUp);
      wedge.setCorePatches(patches);
      if (chartWrapper_) chartWrapper_->createTestChart(wedge, 0);
      setPatchSizes(shared, setUp);
      // The row count covers all pages: 1674 patches in 31 columns make 54 rows. The division is
      // done in double so that a part row counts: 54 patches in 11 columns need 5 rows, not 4.
      PatchStrips::arrange(
          wedge, 2, int(std::ceil(double(wedge.getCorePatches().size()) / rule.columns)), wedge.getNumberPatchColumns());
      shared.setPaperFormat(0);
      shared.setUsePaperFormat(false);
      if (type != 14) {
        shared.setPaperOrientation(0);
        shared.setMeasurementMode(setUp.mode);
      }
      shared.setPageWidthCm(setUp.width / 10);
      shared.setPageHeightCm(setUp.height / 10);
      setMargins(shared, setUp.left, setUp.right, setUp.top, setUp.bottom);
      // Copied after arrange() and before the shared chart is generated, so that the generator
      // works on the arranged patches.
      copyCoreToShared();
      if (chartWrapper_) chartWrapper_->createTestChart(shared, 0);
      break;
    }
    case Layout::None:
      break;
  }
  // The reference chart is already empty; this also clears the reference patches in the record and
  // sends the signal once the new layout is in place.
  resetReferenceChart();
}

int ReferenceQASettingsModel::identifyControlWedge(TestChartInfo* chart, int current) {
  const int type = recognizeControlWedge(chart, current);
  // An unrecognised chart keeps the type it had.
  if (chart && type != -1) chart->setControlWedgeType(type);
  return type;
}

// The patch count picks the candidates, the target colours decide, and device or current type
// separates wedges with equal colours. The chart is not changed; identifyControlWedge() is the
// variant that stores the result.
int ReferenceQASettingsModel::recognizeControlWedge(const TestChartInfo* chart, int current) {
  using namespace wedgelayout;
  if (!chart) return -1;
  const QList<KvCT::Patch> measured = chart->getAllPatches();
  const int device = int(chart->getMeasurementDevice());
  auto equalTo = [&](int type) { return hasTargets(ControlWedgeTargets::tones(type), measured); };
  auto matches = [&](int type) {
    // matchControlWedge() takes its list by reference and may change it, so each attempt starts
    // from a fresh copy.
    QList<KvCT::Patch> copy = measured;
    return matchControlWedge(copy, controlWedgeTargets(type), {});
  };
  switch (measured.size()) {
    case 46: return equalTo(6) ? 6 : -1;
    case 54:
      // Tested before 11 and 13, which have 54 patches too. 17 lies outside the types that
      // loadControlWedge() lays out.
      if (matches(17)) return 17;
      // Types 11 and 12 are told apart by device alone: codes 5 to 8 mean 12, any other 11.
      if (equalTo(11)) return device >= 5 && device <= 8 ? 12 : 11;
      return equalTo(13) && device > 10 ? 13 : -1;
    case 72:
      if (sameCmykTargets(measured, controlWedgeTargets(10))) return 10;
      // Nothing in the measurement separates 8 from 9, so 9 is returned only if the caller passes
      // it as the current type.
      if (equalTo(8)) return current == 9 ? 9 : 8;
      return -1;
    case 84:
      if (equalTo(0)) return device > 10 ? 1 : 0;
      return equalTo(3) ? 3 : -1;
    case 300: return equalTo(5) ? 5 : -1;
    case 1617: return matches(4) ? 4 : -1;
    case 1650: return matches(2) ? 2 : -1;
    case 1674:
      // The device is checked first, which spares the matching of 1674 patches for devices that
      // fit neither type.
      if ((device == 10 || (device >= 5 && device <= 7)) && matches(14)) return 14;
      return device > 10 && matches(15) ? 15 : -1;
    default: return -1;
  }
}

bool ReferenceQASettingsModel::matchControlWedge(QList<KvCT::Patch>& wedge, const QList<KvCT::Patch>& reference,
                                                 const QSet<int>& excluded) {
  // The free function takes the reference as a modifiable list, so it gets a copy.
  KvCT::PatchList_t referenceCopy = reference;
  return ::matchControlWedge(wedge, referenceCopy, excluded);
}

bool ReferenceQASettingsModel::sameCmykTargets(const QList<KvCT::Patch>& first, const QList<KvCT::Patch>& second) {
  // Only the 72-patch wedges are compared here; lists of any other length count as different, even
  // when equal.
  if (first.size() != 72 || second.size() != 72) return false;
  for (int i = 0; i < 72; ++i) {
    KvCT::ColorValue* a = nullptr;
    KvCT::ColorValue* b = nullptr;
    if (!first[i].targetColor(KvCT::KvCS_CMYK, a) || !second[i].targetColor(KvCT::KvCS_CMYK, b) || !a || !b)
      return false;
    // Patches are compared pairwise in list order and without tolerance, unlike hasTargets(),
    // which passes a limit of 0.1.
    if (a->coordinates() != b->coordinates()) return false;
  }
  return true;
}

int ReferenceQASettingsModel::referenceMeasurementCondition() const {
  return referenceChart_->getSelectedMeasurementCondition();
}

// Stores the condition in the reference chart and the workflow, then passes the outcome to the
// data analysis. The final value can differ from the argument.
void ReferenceQASettingsModel::setReferenceMeasurementCondition(int condition) {
  referenceChart_->setSelectedMeasurementCondition(condition);
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    if (!workflow) return;
    workflow->clearMeasurementCondition(1);
    workflow->setMeasurementCondition(1, condition);
    TestChartInfo* measured = workflow->measurementChart();
    // If the conditions were changed in the dialog, the workflow's values win over the argument
    // and both charts take them over.
    if (workflow->conditionsChangedInDialog()) {
      if (measured) measured->setSelectedMeasurementCondition(workflow->measurementCondition(0));
      referenceChart_->setSelectedMeasurementCondition(workflow->measurementCondition(1));
    }
    if (RunningWorkflow::kind() == WorkflowKind::PrinterQA) {
      if (DataAnalysisDocumentModel* analysis = dataAnalysis()) {
        // The data analysis counts 1 for measured and 2 for reference, where the workflow counts 0
        // and 1. Both values are read from the charts, so a change made in the dialog is included.
        if (measured) analysis->setSelectedMeasurementCondition(1, measured->getSelectedMeasurementCondition());
        analysis->setSelectedMeasurementCondition(2, referenceChart_->getSelectedMeasurementCondition());
      }
    }
  });
  emit sgUpdateView();
  emit sgQAReferenceFileSelected(wedgeChart_);
}

// Does not read the file: the path is checked and gives the name, while the patches come from the
// reference chart.
bool ReferenceQASettingsModel::setReferenceMeasurement(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  QList<KvCT::Patch> wedge = wedgeChart_->getCorePatches();
  const QList<KvCT::Patch> reference = referenceChart_->getCorePatches();
  // Matching runs on a copy of the wedge patches, so a failure leaves chart and record as they
  // were and sends no signal.
  if (!matchControlWedge(wedge, reference, {})) return false;
  wedgeChart_->setCorePatches(wedge);
  if (printerQAInfo_) {
    // Only the bare name is kept; onControlWedgeMeasurementDropped() joins it to the reference
    // folder again.
    printerQAInfo_->referenceFileName = QFileInfo(path).fileName();
    printerQAInfo_->setReferencePatches(reference);
  }
  if (!reference.isEmpty()) {
    WorkFlow::withCurrent([&](WorkFlow* workflow) {
      if (!workflow) return;
      // The condition list of the first patch stands for the whole reference, hence the check for
      // an empty list above.
      workflow->setIlluminationModes(1, reference.first().mConditionList());
      workflow->setMeasurementCondition(1, referenceChart_->getSelectedMeasurementCondition());
      if (!workflow->conditionsChangedInDialog()) return;
      referenceChart_->setSelectedMeasurementCondition(workflow->measurementCondition(1));
      if (TestChartInfo* measured = workflow->measurementChart())
        measured->setSelectedMeasurementCondition(workflow->measurementCondition(0));
    });
    emit sgUpdateView();
  }
  emit sgQAReferenceFileSelected(wedgeChart_);
  return true;
}

// Unlike loadControlWedge(), this does not catch the exception getInstance() can throw, so it
// reaches the caller. The same holds for offerWorkflowConditions().
TestChartInfo* ReferenceQASettingsModel::workflowMeasuredChart() const {
  return WorkFlow::getInstance()->measurementChart();
}

int ReferenceQASettingsModel::offerWorkflowConditions(const KvCT::IlluminationModeList& conditions, int selected) {
  WorkFlow* workflow = WorkFlow::getInstance();
  workflow->clearMeasurementCondition(1);
  workflow->setIlluminationModes(1, conditions);
  workflow->setMeasurementCondition(1, selected);
  // Read back from the workflow instead of returning the argument, so callers should go on with
  // the result.
  return workflow->measurementCondition(1);
}

bool ReferenceQASettingsModel::loadReferenceMeasurement(Cxf3MeasurementFile* document) {
  if (!document) return false;
  // The session is set before load(). The model passes itself to the document, which can call back
  // into it while loading, and the view is refreshed only on success.
  document->setSession(RunningWorkflow::session());
  if (!document->load(*this)) return false;
  emit sgUpdateView();
  return true;
}

// Copies from the record into the model's own charts only. It writes nothing back, and the shared
// chart is not touched.
void ReferenceQASettingsModel::onPrinterQAInfoChanged() {
  if (!printerQAInfo_) return;
  wedgeChart_->setCorePatches(printerQAInfo_->controlWedgePatches);
  referenceChart_->setCorePatches(printerQAInfo_->referencePatches);
  emit sgUpdateView();
  emit sgReferenceChartNameChanged(printerQAInfo_->referenceFileName);
}

void ReferenceQASettingsModel::onControlWedgeMeasurementDropped(int type, KvCT::PatchList_t& measurements) {
  if (!printerQAInfo_) return;
  // A copy: the sender's list may be the record's own.
  const KvCT::PatchList_t measured = measurements;
  if (type != printerQAInfo_->controlWedgeType) {
    // Resetting the record may empty the very list that was passed in, which is why the patches
    // were copied first. The type is written after the reset so that it lasts.
    printerQAInfo_->reset();
    referenceChart_->reset();
    printerQAInfo_->controlWedgeType = type;
    printerQAInfo_->setControlWedgePatches(measured);
    wedgeChart_->setCorePatches(measured);
    // A reference belongs to one wedge type, so with a new type its name is cleared and the
    // reference step loses its green mark.
    emit sgReferenceChartNameChanged(QString());
    emit sgWorkflowStepSetGreen(Step::PrinterQAReference, false);
    return;
  }
  printerQAInfo_->controlWedgeType = type;
  printerQAInfo_->setControlWedgePatches(measured);
  // Must come before the call below, which matches the patches of the wedge chart with the
  // reference. If that fails, the new measurement still stays in place.
  wedgeChart_->setCorePatches(measured);
  if (!printerQAInfo_->referenceFileName.isEmpty())
    setReferenceMeasurement(QDir(WorkspaceUtilities::referenceMeasurementsPath(1)).filePath(printerQAInfo_->referenceFileName));
}
