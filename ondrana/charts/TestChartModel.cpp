/*
 * Carries the test chart settings between the page's controls, the shared record and the chart
 * generator. Setters write to the record and then emit signals that tell the views to refresh.
 * Three kinds of length meet here: the generator answers in centimetres, the fixed instrument
 * sizes are millimetres, and the controls work in the record's chosen unit. Patch and header sizes
 * are stored as percentages between the generator's limits, so they are worked out again when the
 * instrument or chart style changes. Loading fills the record from CxF text and lays the chart
 * out; saving writes CxF or CGATS.
 */
#include "charts/TestChartModel.h"

#include "formats/cgats/CGATSWrapper.h"
#include "widgets/CGATSOptionsDialog.h"
#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/PaperSizes.h"
#include "patchsets/PatchSetModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "core/UniStringHolder.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

QMap<int, double> createMinimumPageSizeMap() {
  // Defined in inches; the product, not the decimal millimetre figure, is
  // what the page controls compare against.
  return {{0, 2.0 * 25.4},  {1, 4.7 * 25.4},  {2, 5.6 * 25.4},  {4, 2.0 * 25.4},
          {6, 3.0 * 25.4},  {7, 3.0 * 25.4},  {8, 4.4 * 25.4},  {9, 5.2 * 25.4},
          {11, 5.0 * 25.4}, {12, 5.0 * 25.4}, {13, 5.0 * 25.4}, {14, 5.0 * 25.4}};
}

// Halves go up, toward plus infinity. With one decimal, 2.25 scales to 22.5, the subtraction
// leaves just over 22, ceil gives 23 and the result is 2.3, while 2.24 ends at 2.2. A negative
// half goes up as well: -2.25 gives -2.2.
double roundToDecimals(const double& value, const double& decimals) {
  const double scale = std::pow(10.0, decimals);
  // Just under a half, so values a hair below the half still go up.
  return std::ceil(value * scale - 0.4999999999999) / scale;
}

namespace {
// Instruments without a table entry take this smallest paper.
constexpr double kDefaultMinimumPaperMm = 127.0;

WorkflowKind workflow() { return RunningWorkflow::kind(); }
}  // namespace

// The record must not be null, as it is used throughout without a test. Either wrapper may be
// null: without the generator, lengths are unknown and no chart is made, and without the CxF
// wrapper, loading returns NotLoaded and saving as CxF fails. There is no QObject parent, so the
// creator has to delete the model.
TestChartModel::TestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper, TestChartInfo* record)
    : QObject(nullptr),
      wrapper_(wrapper),
      cxfWrapper_(cxfWrapper),
      record_(record),
      minimumPaperSizes_(createMinimumPageSizeMap()) {}

TestChartModel::~TestChartModel() = default;

// The member pointer picks which length to ask for, so the null test on the wrapper sits in one
// place. The negative result is a marker, not a length, and must not be shown or stored as one.
double TestChartModel::generatorCm(double (TestChartWrapper::*query)()) const {
  // Without a generator wrapper every length is unknown, as without a chart.
  return wrapper_ ? (wrapper_->*query)() : -1.0;
}

// Unit 2 is millimetres and every other unit is treated as inches: 25.4 comes back as 25.4 or as
// 1.
double TestChartModel::fromMm(double mm) const {
  return record_->getDimensionUnit() == 2 ? mm : Utilities::mmToInch(mm);
}

// Unit 0 needs the finer step, since a thousandth of an inch is about 0.025 mm: 0.27559 becomes
// 0.276, while 7.04 in millimetres becomes 7.
double TestChartModel::roundForUnit(double value) const {
  return roundToDecimals(value, record_->getDimensionUnit() == 0 ? 3 : 1);
}

// The hold silences the patch view alone; emitBoth still sends sgUpdateView while it is set.
void TestChartModel::emitPatchesView() {
  if (!holdPatchViewUpdates_) emit sgUpdateColorPatchesView();
}

void TestChartModel::emitBoth() {
  emitPatchesView();
  emit sgUpdateView();
}

// ---- Workflow

void TestChartModel::prepareForWorkflow() {
  record_->colorSpace = RunningWorkflow::testChartColorSpace();
  // A new workflow's chart is shown from its first page, whichever page of
  // the one before was in view.
  currentPage_ = 1;
  createTestChart(0);
  applyPatchSettings(record_->getUsePatchSettingDefaults(), false);
  const WorkflowKind type = workflow();
  if (type == WorkflowKind::PrinterProfileEasy) {
    record_->setUsePatchSettingDefaults(true);
    record_->setUsePaperFormat(true);
    setPrintMargins(0, 0, 0, 0);
    applyPatchSettings(true, true);
    // Changing the unit after applyPatchSettings does not upset the stored sizes, because they are
    // percentages and the value and its limits were converted alike. selectPaperFormat serves here
    // as it sends no signal and leaves the paper format flag set above untouched.
    record_->setDimensionUnit(defaultDimensionUnit());
    selectPaperFormat(defaultPaperFormat());
  } else if (type == WorkflowKind::PrinterProfileREZ) {
    record_->setMeasurementDevice(0);
    record_->setUseLegacyTestChart(false);
  }
  chartSaved_ = false;
}

void TestChartModel::resetForWorkflow() {
  prepareForWorkflow();
  deviceAdopted_ = false;
}

void TestChartModel::onUpdateViewAndControls() { emitBoth(); }

void TestChartModel::onTestChartInfoUpdated() {
  emitBoth();
  emit sgTestChartInfoUpdated();
}

void TestChartModel::onCheckForSaved() {
  if (isChartReader(record_->getMeasurementDevice()) && record_->getBarCodeEnabled()) chartSaved_ = true;
}

// ---- Pages

void TestChartModel::setCurrentPage(int page) {
  // Just the lower end is held. Page 9 of a chart with 3 pages is accepted here, and getPageImage
  // puts it back to 1.
  currentPage_ = qMax(1, page);
  emitPatchesView();
}

int TestChartModel::getNumberOfPages() const { return record_->getNumberPatchPages(); }

void TestChartModel::nextPage() {
  // Testing with >= also stops the step when the chart has shrunk below the current page or has no
  // pages at all.
  if (currentPage_ >= getNumberOfPages()) return;
  ++currentPage_;
  emitPatchesView();
}

void TestChartModel::previousPage() {
  if (currentPage_ < 2) return;
  --currentPage_;
  emitPatchesView();
}

QPixmap TestChartModel::getPageImage(int page, int width, int height) {
  const QPixmap image = wrapper_ ? wrapper_->createTestChartImage(*record_, page, width, height) : QPixmap();
  // A new layout can have fewer pages than the one in view. The check follows the drawing, so the
  // returned image is still of the page asked for; the reset sends no signal and shows when the
  // caller next reads the current page.
  if (record_->getNumberPatchPages() < currentPage_) currentPage_ = 1;
  return image;
}

QSize TestChartModel::fitPageToArea(int areaWidth, int areaHeight) {
  const int width = int(getPaperWidth());
  const int height = int(getPaperHeight());
  return Utilities::fitSize(areaWidth, areaHeight, width, height);
}

// ---- Paper

int TestChartModel::getPaperFormat() const { return record_->getPaperFormat(); }
int TestChartModel::getPaperOrientation() const { return record_->getPaperOrientation(); }

void TestChartModel::setPaperOrientation(int orientation) {
  record_->setPaperOrientation(orientation);
  emitPatchesView();
}

void TestChartModel::setPaperFormat(int id) {
  selectPaperFormat(id);
  // Format 0 means no fixed format, the same state that setCustomPageSize leaves behind.
  record_->setUsePaperFormat(id != 0);
  emitBoth();
}

// The orientation follows from the instrument, and for instruments 3 and 4 from the paper size
// too, so the instrument has to be in the record before this runs. An orientation chosen earlier
// is overwritten. The paper format flag is left to the caller.
void TestChartModel::selectPaperFormat(int id) {
  int orientation = 0;
  switch (record_->getMeasurementDevice()) {
    case 3:
    case 4: orientation = PaperSizes::isCompactSize(id) ? 1 : 0; break;
    case 0: case 1: case 2: case 6: case 7: case 8: case 9: orientation = 1; break;
    default: orientation = 0; break;
  }
  record_->setPaperOrientation(orientation);
  record_->setPaperFormat(id);
}

int TestChartModel::defaultPaperFormat() { return Utilities::isMetricLocale() ? 2 : 16; }
int TestChartModel::defaultDimensionUnit() { return Utilities::isMetricLocale() ? 2 : 0; }

void TestChartModel::setCustomPageSize(double width, double height, bool notify) {
  record_->setPageWidth(width);
  record_->setPageHeight(height);
  record_->setUsePaperFormat(false);
  if (notify) emitPatchesView();
}

// Cut to a tenth, not rounded: 21.59 becomes 215 after the cast and comes back as 21.5.
double TestChartModel::getPageWidth() const { return int(record_->getPageWidth() * 10) * 0.1; }
double TestChartModel::getPageHeight() const { return int(record_->getPageHeight() * 10) * 0.1; }

// 50 inches in either unit, as 50 * 25.4 is 1270.
double TestChartModel::getMaximumPageSize() const { return record_->getDimensionUnit() == 2 ? 1270 : 50; }

// The result is in millimetres whatever unit is chosen, unlike getMaximumPageSize, so compare it
// with millimetre values. Instruments 3 and 5, for example, have no table entry and get 127.
double TestChartModel::getMinimumPageSize() const {
  return minimumPaperSizes_.value(record_->getMeasurementDevice(), kDefaultMinimumPaperMm);
}

// width is in the chosen unit, so the limit is scaled to it: 4 inches is 101.6 in unit 2. For
// instrument 0 a width of 100 mm is too small, while exactly 101.6 passes because the comparison
// is strict. Instruments not listed have no limit.
bool TestChartModel::isPaperTooSmallForScanning(double width) const {
  const double inch = record_->getDimensionUnit() == 2 ? 25.4 : 1.0;
  switch (record_->getMeasurementDevice()) {
    case 0: case 4: case 6: case 7: return width < 4 * inch;
    case 1: case 2: case 8: case 9: return width < 6 * inch;
    default: return false;
  }
}

double TestChartModel::getPaperWidth() { return fromCm(generatorCm(&TestChartWrapper::getAbsolutePaperWidth)); }
double TestChartModel::getPaperHeight() { return fromCm(generatorCm(&TestChartWrapper::getAbsolutePaperHeight)); }
double TestChartModel::getPrintablePaperWidth() { return fromCm(generatorCm(&TestChartWrapper::getPrintablePaperWidth)); }
double TestChartModel::getPrintablePaperHeight() { return fromCm(generatorCm(&TestChartWrapper::getPrintablePaperHeight)); }

// ---- Margins and unit

double TestChartModel::getPrintMarginTop() const { return record_->getPrintMarginTop(); }
double TestChartModel::getPrintMarginBottom() const { return record_->getPrintMarginBottom(); }
double TestChartModel::getPrintMarginLeft() const { return record_->getPrintMarginLeft(); }
double TestChartModel::getPrintMarginRight() const { return record_->getPrintMarginRight(); }

// The values are stored as given; getMaximumPrintMargin reports the limit, but nothing here
// enforces it. The four are stored before the one signal, so the view is not redrawn with half of
// them changed.
void TestChartModel::setPrintMargins(double top, double bottom, double left, double right) {
  record_->setPrintMarginTop(top);
  record_->setPrintMarginBottom(bottom);
  record_->setPrintMarginLeft(left);
  record_->setPrintMarginRight(right);
  emitPatchesView();
}

double TestChartModel::getMaximumPrintMargin() const { return fromMm(100.0); }

int TestChartModel::getDimensionUnit() const { return record_->getDimensionUnit(); }

// The patch view is not told, since the unit changes the figures the getters return and not the
// stored patch percentages.
void TestChartModel::setDimensionUnit(int unit) {
  record_->setDimensionUnit(unit);
  emit sgUpdateView();
}

// ---- Patch layout

bool TestChartModel::getUsePatchSettingDefaults() const { return record_->getUsePatchSettingDefaults(); }

// The flag is stored first because getPatchWidth and getPatchHeight branch on it: with defaults
// off they must report the generator's present sizes. All three lengths are read before any
// percentage is written, so no reading can be affected by a new one. A default width of 8 mm
// between limits of 6 and 16 is stored as 20 percent; the default header is the minimum itself and
// becomes 0.
void TestChartModel::applyPatchSettings(bool useDefaults, bool notify) {
  record_->setUsePatchSettingDefaults(useDefaults);
  double width = 0;
  double height = 0;
  double header = 0;
  if (useDefaults) {
    width = workflow() == WorkflowKind::PrinterQA ? fromCm(generatorCm(&TestChartWrapper::getMinimalPatchWidth))
                                                  : fromMm(getDefaultPatchWidth());
    height = fromMm(getDefaultPatchHeight());
    header = fromCm(generatorCm(&TestChartWrapper::getMinimumHeaderEdgeSize));
  } else {
    width = getPatchWidth();
    height = getPatchHeight();
    header = fromCm(generatorCm(&TestChartWrapper::getHeaderEdgeAbsolute));
  }
  updatePatchHeightPercent(height);
  updatePatchWidthPercent(width);
  updateHeaderLengthPercent(header);
  if (notify) emitBoth();
}

// Returns millimetres whatever the unit, so callers convert with fromMm. Instruments without a
// fixed size take the generator's minimum, which arrives in centimetres. Legacy charts,
// measurement mode 2 and the transmissive workflow each change the figure for certain instruments,
// so the result has to be asked for again after such a change.
double TestChartModel::getDefaultPatchWidth() {
  const bool legacy = record_->getUseLegacyTestChart();
  switch (record_->getMeasurementDevice()) {
    case 0: return 8;
    case 1: return workflow() == WorkflowKind::PrinterTransmissiveProfile ? 40 : 16;
    case 2:
    case 9: return 20;
    case 3: return 10;
    case 4: return legacy ? 10 : 8;
    case 5: return 7.5;
    case 6: return record_->getMeasurementMode() == 2 ? 8 : 7;
    case 7: return legacy ? 6 : 8;
    case 8: return 16;
    default: return Utilities::cmToMm(generatorCm(&TestChartWrapper::getMinimalPatchWidth));
  }
}

double TestChartModel::getDefaultPatchHeight() {
  switch (record_->getMeasurementDevice()) {
    case 0:
    case 5: return 7;
    case 6: return record_->getMeasurementMode() == 2 ? 7.5 : 7;
    case 7: return record_->getUseLegacyTestChart() ? 7 : 7.5;
    default: return Utilities::cmToMm(generatorCm(&TestChartWrapper::getMinimalPatchHeight));
  }
}

// Makes the same choice as applyPatchSettings, and the two must be changed together, or the width
// shown would differ from the one stored. The special case for PrinterQA concerns the width alone;
// getPatchHeight has none.
double TestChartModel::getPatchWidth() {
  if (!record_->getUsePatchSettingDefaults()) return fromCm(generatorCm(&TestChartWrapper::getPatchWidthAbsolute));
  if (workflow() == WorkflowKind::PrinterQA) return fromCm(generatorCm(&TestChartWrapper::getMinimalPatchWidth));
  return fromMm(getDefaultPatchWidth());
}

double TestChartModel::getPatchHeight() {
  if (!record_->getUsePatchSettingDefaults()) return fromCm(generatorCm(&TestChartWrapper::getPatchHeightAbsolute));
  return fromMm(getDefaultPatchHeight());
}

// With defaults off this gives the size stored in the record, where getPatchWidth gives the width
// the generator reports.
double TestChartModel::getPatchWidthSetting() {
  if (!record_->getUsePatchSettingDefaults()) return fromMm(record_->getPatchSizeWidthValue());
  return getPatchWidth();
}

double TestChartModel::getPatchHeightSetting() {
  if (!record_->getUsePatchSettingDefaults()) return fromMm(record_->getPatchSizeHeightValue());
  return getPatchHeight();
}

double TestChartModel::getMinimumPatchWidth() { return fromCm(generatorCm(&TestChartWrapper::getMinimalPatchWidth)); }
double TestChartModel::getMaximumPatchWidth() { return fromCm(generatorCm(&TestChartWrapper::getMaximumPatchWidth)); }
double TestChartModel::getMinimumPatchHeight() { return fromCm(generatorCm(&TestChartWrapper::getMinimalPatchHeight)); }
double TestChartModel::getMaximumPatchHeight() { return fromCm(generatorCm(&TestChartWrapper::getMaximumPatchHeight)); }

namespace {
// Dual scans need room for the second pass on these two instruments.
bool hasDualScanAllowance(const TestChartInfo& record) {
  if (record.getMeasurementMode() != 2) return false;
  const int device = record.getMeasurementDevice();
  if (device == 6) return RunningWorkflow::kind() != WorkflowKind::PrinterQA;
  if (device == 7) return record.getUseLegacyTestChart();
  return false;
}
}  // namespace

double TestChartModel::getPatchWidthScanExtra() const { return hasDualScanAllowance(*record_) ? fromMm(2.0) : 0.0; }
double TestChartModel::getPatchHeightScanExtra() const { return hasDualScanAllowance(*record_) ? fromMm(0.5) : 0.0; }

// Clearing the flag takes the height and the header off their defaults too; they go on with the
// percentages last stored for them.
void TestChartModel::setPatchWidth(double value) {
  updatePatchWidthPercent(value);
  record_->setUsePatchSettingDefaults(false);
  emitPatchesView();
}

void TestChartModel::setPatchHeight(double value) {
  updatePatchHeightPercent(value);
  record_->setUsePatchSettingDefaults(false);
  emitPatchesView();
}

// Where value lies between the limits, in percent and not clamped; a
// negative value gives 0, and limits that coincide leave the stored value.
void TestChartModel::storePercent(double value, double (TestChartModel::*minimum)(),
                                  double (TestChartModel::*maximum)(), const std::function<void(double)>& store) {
  // Caught before the limits are read, so an unknown length is not turned into a percentage far
  // below zero.
  if (value < 0) {
    store(0);
    return;
  }
  const double low = (this->*minimum)();
  const double high = (this->*maximum)();
  // With limits of 6 and 16, a value of 11 stores 50, 20 stores 140 and 4 stores -20. Without a
  // generator both limits come from the same -1 and are equal, so this test also prevents a
  // division by zero there.
  if (high != low) store((value - low) / (high - low) * 100.0);
}

void TestChartModel::updatePatchWidthPercent(double value) {
  storePercent(value, &TestChartModel::getMinimumPatchWidth, &TestChartModel::getMaximumPatchWidth,
               [this](double percent) { record_->setPatchSizeWidthPercent(percent); });
}

void TestChartModel::updatePatchHeightPercent(double value) {
  storePercent(value, &TestChartModel::getMinimumPatchHeight, &TestChartModel::getMaximumPatchHeight,
               [this](double percent) { record_->setPatchSizeHeightPercent(percent); });
}

// A header of 20 between limits of 10 and 40 is 33.33 percent and is stored as 33, so the length
// read back can be slightly shorter than the one set.
void TestChartModel::updateHeaderLengthPercent(double value) {
  // The record keeps the header percentage whole, cut toward zero.
  storePercent(value, &TestChartModel::getMinimumHeaderLength, &TestChartModel::getMaximumHeaderLength,
               [this](double percent) { record_->setHeaderEdgeSizePercent(int(percent)); });
}

double TestChartModel::getHeaderLength() {
  return fromCm(record_->getUsePatchSettingDefaults() ? generatorCm(&TestChartWrapper::getMinimumHeaderEdgeSize)
                                                       : generatorCm(&TestChartWrapper::getHeaderEdgeAbsolute));
}

double TestChartModel::getMinimumHeaderLength() { return fromCm(generatorCm(&TestChartWrapper::getMinimumHeaderEdgeSize)); }
double TestChartModel::getMaximumHeaderLength() { return fromCm(generatorCm(&TestChartWrapper::getMaximumHeaderEdgeSize)); }

void TestChartModel::setHeaderLength(double value) {
  updateHeaderLengthPercent(value);
  record_->setUsePatchSettingDefaults(false);
  emitPatchesView();
}

namespace {
// Smallest scannable patch in millimetres; 0 when the instrument has none.
double scanningMinimumWidth(const TestChartInfo& record) {
  const bool qa = RunningWorkflow::kind() == WorkflowKind::PrinterQA;
  switch (record.getMeasurementDevice()) {
    case 0: return qa ? 6 : 7;
    case 1:
    case 8: return 16;
    case 2:
    case 9: return 20;
    case 3: return 10;
    case 4: return record.getUseLegacyTestChart() ? 10 : 7;
    case 5: return 6;
    case 6: return record.getMeasurementMode() == 2 ? 8 : 6;
    case 7: return qa ? 6 : 7.5;
    default: return 0;
  }
}

// Instrument 3 has a smallest width above but no entry here, so its height is not checked.
double scanningMinimumHeight(const TestChartInfo& record) {
  switch (record.getMeasurementDevice()) {
    case 0:
    case 5:
    case 7: return 7;
    case 1:
    case 2:
    case 8:
    case 9: return 16;
    case 4: return 8;
    case 6: return record.getMeasurementMode() == 2 ? 7.5 : 7;
    default: return 0;
  }
}
}  // namespace

bool TestChartModel::belowScanningMinimum(double value, double minimumMm, double& minimum) const {
  // Without a limit the caller's minimum is left unwritten, so it must not be read unless the
  // caller gave it a value.
  if (minimumMm <= 0) return false;
  minimum = record_->getDimensionUnit() == 0 ? roundToDecimals(Utilities::mmToInch(minimumMm), 3) : minimumMm;
  // Value and limit are rounded alike, so a patch that displays as the limit is not refused. A
  // limit of 7 mm is 0.276 in unit 0: 0.2756 rounds to 0.276 and passes, 0.275 does not. In
  // millimetres 7.46 passes a limit of 7.5, and 7.44 fails.
  return roundForUnit(value) < minimum;
}

// True means the patch is too small, not that it passed; minimum then holds the limit in the
// chosen unit, ready to show.
bool TestChartModel::checkPatchWidthForScanning(double value, double& minimum) const {
  return belowScanningMinimum(value, scanningMinimumWidth(*record_), minimum);
}

bool TestChartModel::checkPatchHeightForScanning(double value, double& minimum) const {
  return belowScanningMinimum(value, scanningMinimumHeight(*record_), minimum);
}

// ---- Instrument and chart options

int TestChartModel::getMeasurementDevice() const { return record_->getMeasurementDevice(); }

// Instrument and mode are in the record before createTestChart, so the generator knows them when
// its limits are read. The percentages must then be redone, because the same length is a different
// share of other limits: 8 mm is 20 percent between 6 and 16 but 0 between 8 and 18. Setting the
// same code again also puts the measurement mode back to its default.
void TestChartModel::setMeasurementDevice(int code) {
  record_->setMeasurementDevice(code);
  record_->setMeasurementMode(defaultMeasurementMode(code));
  createTestChart(0);
  updatePatchWidthPercent(getPatchWidthSetting());
  updatePatchHeightPercent(getPatchHeight());
  emitBoth();
}

void TestChartModel::refreshMeasurementDevice() { setMeasurementDevice(record_->getMeasurementDevice()); }

int TestChartModel::defaultMeasurementMode(int code) {
  if (code == 6 && workflow() == WorkflowKind::PrinterQA) return 1;
  return DeviceSDKWrapper::defaultScanMode(MeasurementDevice(code));
}

bool TestChartModel::getUseLegacyTestChart() const { return record_->getUseLegacyTestChart(); }

// Both the record and the generator must know the style before applyPatchSettings runs: the
// default sizes are chosen from the record, and the limits come from the generator.
void TestChartModel::setUseLegacyTestChart(bool legacy, bool notify) {
  record_->setUseLegacyTestChart(legacy);
  if (wrapper_) wrapper_->setUseLegacyTestChart(legacy);
  applyPatchSettings(record_->getUsePatchSettingDefaults(), false);
  if (notify) emitBoth();
}

bool TestChartModel::getBarCodeEnabled() const { return record_->getBarCodeEnabled(); }

void TestChartModel::setBarCodeEnabled(bool enabled) {
  record_->setBarCodeEnabled(enabled);
  emitBoth();
}

bool TestChartModel::getTightMarginsEnabled() const { return record_->getTightMarginsEnabled(); }

// Switching either way turns the bar code off, so a caller that wants both has to enable the bar
// code afterwards.
void TestChartModel::setTightMarginsEnabled(bool enabled) {
  record_->setTightMarginsEnabled(enabled);
  record_->setBarCodeEnabled(false);
  emitBoth();
}

void TestChartModel::setPrinterName(const QString& name) {
  // Only a null string means no change; an empty one that is not null is stored and clears the
  // name.
  if (!name.isNull()) record_->setPrinterName(name);
}

QString TestChartModel::getTitle() const { return record_->getTitle(); }
int TestChartModel::getNumberOfPatches() const { return record_->getNumberOfPatches(); }

int TestChartModel::createTestChart(int index) { return wrapper_ ? wrapper_->createTestChart(*record_, index) : 0; }
bool TestChartModel::regenerateTestChart() { return createTestChart(0) != 0; }

// ---- Logging

void TestChartModel::logInfo(const QString& text) { ::logInfo(text); }
// The leading :: selects the free function. Without it the name would find this member first and
// the call would recurse without end.
void TestChartModel::logError(const QString& location, const QString& text) { ::logError(location, text); }

// ---- Files

int TestChartModel::loadTestChartFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(path));
    return NotLoaded;
  }
  UniStringHolder text(QString::fromUtf8(file.readAll()));
  file.close();
  return loadTestChartFromCxf(text, QFileInfo(path).completeBaseName());
}

int TestChartModel::loadTestChartFromProfile(const QString& path) {
  const QString nativePath = QDir::toNativeSeparators(path);
  const QString fileName = QFileInfo(nativePath).fileName();
  // Sent before the profile is read, so they go out even when it holds no chart;
  // loadTestChartFromCxf sends them again for one that does.
  emit sgAnimateUpdate(Step::PatchSet);
  emit sgAnimateUpdate(Step::TestChart);
  const QString cxf = cxfWrapper_ ? cxfWrapper_->profileCxfData(nativePath) : QString();
  if (cxf.isEmpty()) return NotLoaded;
  UniStringHolder text(cxf);
  return loadTestChartFromCxf(text, fileName);
}

int TestChartModel::loadTestChartFromCxf(UniStringHolder& text, const QString& fileName) {
  if (!cxfWrapper_) return NotLoaded;
  const WorkflowKind type = workflow();
  if (type == WorkflowKind::PrinterProfileREZ) {
    // The instrument is checked on the raw text, before anything is read into the record, so a
    // refused chart leaves the current one in place. The match is by exact name, and a chart that
    // names no instrument is refused too.
    const QString device = cxfWrapper_->patchSetCustomAttribute(text.text(), QStringLiteral("MeasurementDevice"));
    const MeasurementDeviceMap_t offered =
        DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterProfileREZ);
    if (device.isEmpty() || !offered.values().contains(device)) return RefusedForREZ;
  }
  emit sgAnimateUpdate(Step::PatchSet);
  emit sgAnimateUpdate(Step::TestChart);
  // The wrapper leaves the record as it was when the text does not read;
  // such a chart is not loaded.
  if (!cxfWrapper_->deSerializeFromCxf(text, *record_, type, Step::TestChart)) return NotLoaded;

  if (type == WorkflowKind::PrinterProfileOptimization) {
    emit sgUpdateColorGroupsView(record_->getNumberSpotPatches() > 0, record_->getNumberImagePatches() > 0);
    // The chart optimises a profile: the patch set takes that profile's
    // anchor measurements (and tells the user itself when it cannot).
    if (PatchSetModel* patchSet = PatchSetModel::instance()) patchSet->loadFromProfile(record_->getOptimizeProfile(), false);
  } else if (type == WorkflowKind::PrinterQA) {
    ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    const int wedge = qa ? qa->identifyControlWedge(record_, qa->controlWedgeType()) : -1;
    if (wedge == -1) {
      // There is no return here: the emptied record passes through the remaining steps, the views
      // are refreshed and the caller still gets Loaded.
      record_->reset();
      MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                             tr("Cannot load control wedge"), tr("No valid control wedge patches detected"));
      logInfo(QStringLiteral("Cannot load control wedge. No valid control wedge patches detected in %1").arg(fileName));
    } else {
      emit sgControlWedgeLayoutDropped(wedge, record_->getCorePatches());
    }
  }
  if (isChartReader(record_->getMeasurementDevice()) && record_->getBarCodeEnabled()) chartSaved_ = true;
  record_->setDefaultName(fileName);
  const QString discontinued = Utilities::spotInstrumentName(record_->getMeasurementDevice());
  if (!discontinued.isEmpty()) {
    emit sgDisplayDiscontinuedWarning(
        tr("The file \"%1\" was created by the %2 device, which is no longer supported in Ondrana. The measurement "
           "data will be reformatted for the ZaDav 3 device.")
            .arg(fileName, discontinued));
    // Has to come before createTestChart, so that the layout is made for instrument 0. chartSaved_
    // was decided above from the instrument named in the file, and the measurement mode is left
    // alone because setMeasurementDevice is bypassed.
    record_->setMeasurementDevice(0);
  }
  createTestChart(0);
  emitBoth();
  emit sgTestChartInfoUpdated();
  logInfo(QStringLiteral("Done Calling _cxfWrapper->deSerializeFromCxf on %1").arg(fileName));
  return Loaded;
}

// False covers both a cancel and a failure. saveCancelled_ and saveFailure_ tell them apart, and
// both are cleared at the start so that nothing remains from an earlier save.
bool TestChartModel::saveTestChart(const QString& path, const QString& selectedFilter) {
  saveCancelled_ = false;
  saveFailure_.clear();
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Empty test chart path"));
    saveFailure_ = tr("No file name was given.");
    return false;
  }
  const QString oldTitle = record_->customTitle();
  const QString oldDefaultTitle = record_->defaultTitle();
  // Every failure puts the titles back and says why.
  auto fail = [&](const QString& log, const QString& why) {
    record_->setTitle(oldTitle);
    record_->setDefaultName(oldDefaultTitle);
    logError(LOG_LOCATION, log);
    saveFailure_ = why;
    return false;
  };
  const QString baseName = QFileInfo(path).completeBaseName();
  record_->setTitle(baseName);
  record_->setDefaultName(baseName);
  record_->setNumberPatchRows(wrapper_ ? wrapper_->getNumberPatchRows() : -1);
  record_->setNumberPatchColumns(wrapper_ ? wrapper_->getNumberPatchColumns() : -1);

  // The chosen filter decides the format; the extension in path is not looked at.
  if (selectedFilter.contains(QLatin1String("*.txf"), Qt::CaseInsensitive) ||
      selectedFilter.contains(QLatin1String("*.cxf"), Qt::CaseInsensitive)) {
    QString why;
    const QString text = cxfWrapper_ ? cxfWrapper_->serializeTestChartInfoToCxf(*record_, 2, &why) : QString();
    if (text.isEmpty())
      return fail(QStringLiteral("Could not save file, error serializing to cxf (%1). filename: %2").arg(why, path),
                  tr("The chart could not be written as CxF: %1").arg(why));
    // Written beside the target and renamed over it once complete: a full
    // disk leaves the earlier file as it was, never a cut one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
      return fail(QStringLiteral("Could not save file, error opening file. filename: %1").arg(path),
                  tr("%1 could not be opened for writing: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = text.toUtf8();
    // A short write skips commit, and the QSaveFile then drops its temporary file when it goes out
    // of scope. commit can fail as well, since the target is replaced there, so success is known
    // only after it.
    if (file.write(bytes) != bytes.size() || !file.commit())
      return fail(
          QStringLiteral("Could not save file, error writing file (%1). filename: %2").arg(file.errorString(), path),
          tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  } else if (selectedFilter.contains(QLatin1String("CGATS"), Qt::CaseInsensitive)) {
    CGATSWrapper cgats;
    if (!cgats.exportWithOptions(path, *record_, RunningWorkflow::session(), selectedFilter, &CGATSOptionsDialog::chooseCustomOptions)) {
      // A cancel changes nothing, the titles included, and says nothing.
      // A dialect that cannot be written keeps the new titles.
      saveCancelled_ = cgats.cancelled();
      if (saveCancelled_) {
        record_->setTitle(oldTitle);
        record_->setDefaultName(oldDefaultTitle);
      } else {
        saveFailure_ = tr("%1 could not be written as CGATS.").arg(QDir::toNativeSeparators(path));
      }
      return false;
    }
  }
  logInfo(QStringLiteral("Saved Test Chart: ") + path);
  // Unlike on loading, the bar code alone decides here, whatever the instrument.
  if (record_->getBarCodeEnabled()) chartSaved_ = true;
  emitBoth();
  return true;
}

int TestChartModel::saveTestChartImages(const QString& path, int format) {
  // Zero stands for no patches, no generator or a failed write alike, as negative results are
  // raised to 0.
  if (record_->getNumberCorePatches() == 0) return 0;
  return wrapper_ ? qMax(0, wrapper_->saveChartBitmaps(path, format)) : 0;
}

// path is changed for the caller: it comes back without the extension. The result tells whether
// the text file was removed; a failure to remove the first file is not reported.
bool TestChartModel::removeTestChartFiles(QString& path) {
  if (path.isEmpty()) return true;
  QFile::remove(path);
  // Only the file name is cut: a dot in a folder name must not lead to
  // another chart's text file.
  const QFileInfo info(path);
  const QString name = info.fileName();
  // The name is cut at its first dot, not its last: /a.b/chart.v2.tif becomes /a.b/chart, and
  // /a.b/chart.txt is removed.
  path = path.left(path.size() - name.size()) + name.section(QLatin1Char('.'), 0, 0);
  return QFile::remove(path + QStringLiteral(".txt"));
}
