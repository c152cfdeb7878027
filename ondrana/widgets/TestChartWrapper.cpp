/*
 * Turns a chart record into a live engine generator, then measures it, draws its pages and saves
 * them. The shared state is one generator handle and one bitmap handle: making a chart releases
 * the old generator, and drawing a page releases the old bitmap. Queries, drawing and saving work
 * on whichever generator was made last, so a chart has to be made before them. A new generator is
 * switched to centimetres before it receives the record's settings. An engine status of 0 means
 * success. Drawing a page through createTestChartImage also copies the resulting layout back into
 * the record.
 */
#include "widgets/TestChartWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "widgets/ChartEngineCalls.h"
#include "core/Product.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/PaperSizes.h"
#include "core/PatchVec.h"
#include "core/PlusNColorInfo.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "core/RunningWorkflow.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdlib>
#include <vector>

namespace {
using namespace chartengine;
// The engine's centimetres.
constexpr int kUnitCentimetres = 1;



// The running step as a plain number; createTestChart turns it back into a Step before comparing
// it.
int currentStep() { return toNumber(RunningWorkflow::step()); }

// The settings calls all take the generator, one value and the status.
template <typename Value>
int64_t setOnGenerator(vdt::binder::Exported<void(Handle, Value, int64_t*)> call, Handle generator,
                       std::type_identity_t<Value> value) {
  // Value is deduced from the exported call alone, because type_identity_t keeps the last
  // parameter out of deduction. A plain literal such as 1 or 0 therefore converts to whatever type
  // the engine call takes.
  int64_t status = 0;
  engine().call(call, generator, value, &status);
  return status;
}
}  // namespace

// The page footer text is translated once, here, with the translators installed at that moment,
// and one holder keeps it for the wrapper's whole life. The engine fills in its printf-style
// places, so a translation must keep their number, order and types.
TestChartWrapper::TestChartWrapper()
    : infoFormat_(std::make_unique<UniStringHolder>(
          QCoreApplication::translate("QObject", "Ondrana Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s"))) {}

// The handles are released in the body, before the members are destroyed, so the generator is gone
// before the footer text whose handle it was given.
TestChartWrapper::~TestChartWrapper() {
  releaseChartBitmap();
  releaseGenerator();
}

// Clearing the handle makes a second release harmless, which matters because makeChart releases
// the generator and makeGenerator then does so again.
void TestChartWrapper::releaseGenerator() {
  if (generator_)
    engine().call(VDT_FN(KvTestChartGeneratorRelease), generator_);
  generator_ = 0;
}

// The bitmap handle outlives renderPage and is given back at the next render or in the destructor;
// zeroing it keeps it from being released twice.
void TestChartWrapper::releaseChartBitmap() {
  if (bitmap_)
    engine().call(VDT_FN(KvTestChartHBITMAPRelease), bitmap_);
  bitmap_ = 0;
}

// The old generator goes before the new one is asked for, so a failure here never leaves the
// previous chart in place to be drawn or measured by mistake. The colours are engine handles in
// patch order.
bool TestChartWrapper::makeGenerator(const int64_t* colors, int count) {
  releaseGenerator();
  int64_t status = 0;
  generator_ = engine().call(VDT_FN(KvTestChartGeneratorCreate), colors,
                             int32_t(count), &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error occurred instantiating the test chart generator: %1").arg(status));
    return false;
  }
  // The engine starts in inches; every length this wrapper passes and reads
  // is in centimetres.
  if (generator_)
    setOnGenerator(VDT_FN(KvTestChartGeneratorSetDimensionsUnit), generator_, kUnitCentimetres);
  // A status of 0 with no handle still counts as failure, but without a log line.
  return generator_ != 0;
}

// On the film print steps the template and the chart are both made, one after the other. The part
// not asked for comes first, only to count its pages; the wanted part comes second, because the
// generator left at the end is the one that drawing, queries and saving will use.
int TestChartWrapper::createTestChart(TestChartInfo& info, int chartIndex) {
  const WorkflowKind workflow = RunningWorkflow::kind();
  const Step step = toStep(currentStep());
  const bool transmissive =
      workflow == WorkflowKind::PrinterTransmissiveProfile || workflow == WorkflowKind::PrinterTarvoTransmissiveProfile;
  const bool filmPrint = transmissive && (step == Step::TransmissiveTestChart1 || step == Step::TarvoTransTestChart);
  const bool templatePage = filmPrint && chartIndex <= 1;
  // Outside the film print steps templatePage is false here, so the record's core patches are
  // used.
  if (!filmPrint)
    return makeChart(info, templatePage);
  // The film chart prints as one set of sheets, the template first: its
  // footers count them all, as the page's preview does.
  const int otherCount = makeChart(info, !templatePage);
  // The pages have to be counted now, since the next makeChart releases this generator.
  const int otherPages = otherCount > 0 ? getNumberOfPages() : 0;
  const int count = makeChart(info, templatePage);
  const int pages = count > 0 ? getNumberOfPages() : 0;
  // With either part empty or failed there is no common count, and the engine's own numbering
  // stays.
  if (generator_ && pages > 0 && otherPages > 0) {
    // With a template of 1 page and a chart of 3, the template starts at sheet 1 of 4 and the
    // chart at sheet 2 of 4.
    const int first = templatePage ? 1 : otherPages + 1;
    int64_t status = 0;
    engine().call(VDT_FN(KvTestChartGeneratorSetPageNumbering), generator_, int32_t(first),
                  int32_t(pages + otherPages), &status);
    if (status != 0)
      logError(LOG_LOCATION, QStringLiteral("Error numbering the film chart's sheets: %1").arg(status));
  }
  return count;
}

// The old generator is released first, so a record without patches ends with none. The count comes
// back even when the colours or the generator fail, so a positive count alone does not prove that
// there is a chart; callers check generator_ as well.
int TestChartWrapper::makeChart(TestChartInfo& info, bool templatePage) {
  releaseGenerator();
  const QList<KvCT::Patch>& chart =
      templatePage ? info.getLightTablePatches() : info.getPatches(KvCT::kPatchKindCore, RunningWorkflow::session());
  // The engine's colours are made of copies of the targets and places alone:
  // the preview makes its chart at every change of the page, and a copy of
  // every reading with them was most of its time.
  QList<KvCT::Patch> patches;
  patches.reserve(chart.size());
  for (const KvCT::Patch& patch : chart) {
    // An empty patch is appended and then filled in place, so that only the targets are copied and
    // the readings of the source patch are never touched.
    patches.append(KvCT::Patch());
    patches.last().copyTargets(patch);
  }
  const int count = patches.size();
  if (count == 0)
    return 0;
  // The record and the engine number colour spaces differently; the translated number decides
  // which target colour is taken from each patch.
  const int colorSpace = colorSpaceForDeviceColorSpace(info.colorSpace);
  std::vector<_KvColor*> colors;
  if (!KvCT::PatchVec(patches).kvTargets(static_cast<KvCT::KvColorSpace>(colorSpace), colors)) {
    logError(LOG_LOCATION,
             QStringLiteral("Error getting target colors from patch list with colorspace [%1]").arg(colorSpace));
    return count;
  }
  // The engine wants one contiguous array of 64-bit handles, so the colour pointers are converted
  // one by one, keeping the patch order that decides each patch's place on the page.
  std::vector<Handle> handles;
  handles.reserve(colors.size());
  for (_KvColor* color : colors)
    handles.push_back(handleOf(color));
  if (!makeGenerator(handles.data(), int(handles.size())))
    return count;
  applyChartSettings(info, templatePage);
  return count;
}

// Starts from the layout the device library names for the instrument and adjusts it for the
// workflow, the scan mode and the legacy choice. The result must match how the instrument will
// read the sheet, or readings land on the wrong patches.
int TestChartWrapper::instrumentLayoutFor(const TestChartInfo& info) {
  const int layout = DeviceSDKWrapper::instrumentLayoutType(info.getMeasurementDevice());
  const bool singleScan = info.getMeasurementMode() == 1;
  switch (layout) {
    // Layout 11 has three outcomes: the QA workflow gives 8 whatever else is set, a chart that is
    // not legacy keeps 11, and a legacy chart gives 8 for a single scan and 9 otherwise.
    case 11:
      if (RunningWorkflow::kind() == WorkflowKind::PrinterQA)
        return 8;
      if (!info.getUseLegacyTestChart())
        return 11;
      return singleScan ? 8 : 9;
    // Here only the scan mode counts: mode 1 gives 8, any other mode keeps 9, and the legacy
    // choice is not looked at.
    case 9:
      return singleScan ? 8 : 9;
    case 4:
      return info.getUseLegacyTestChart() ? 3 : 4;
    case -1:
      // The first table (and the third in its compatibility mode, which the
      // first table's page measures) has no engine layout of its own, and
      // the engine lays an unknown layout's last page out short, as for a
      // handheld. The table reads every page whole (full rows, patches
      // filling the tall grid of all pages column by column), which is the
      // first table's layout: print it so, or the patches of a short last
      // page would be read from the wrong cells.
      return int(info.getMeasurementDevice()) == eQeTarvo || int(info.getMeasurementDevice()) == eQeTarvoCompatibility
                 ? 8
                 : layout;
    default:
      return layout;
  }
}

// Expects a generator already switched to centimetres by makeGenerator, as page size and margins
// are passed in that unit. The answer is false without a generator or when a checked setting is
// refused; makeChart does not look at it, so the generator remains with the settings made up to
// that point.
bool TestChartWrapper::applyChartSettings(TestChartInfo& info, bool templatePage) {
  if (!generator_)
    return false;
  // Answers true for a failure, after logging it, so each setting can be written as a condition
  // that leaves the method. It fills a single place in the message, the status.
  auto failed = [](int64_t status, const QString& message) {
    if (status == 0)
      return false;
    logError(LOG_LOCATION, message.arg(status));
    return true;
  };
  // The holder is a local of the whole method, so the title's handle stays valid through all the
  // later settings and not just this call.
  UniStringHolder name(info.getTitle());
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetTestChartName), generator_, name.handle()),
             QStringLiteral("Error occurred setting Chart name: %1")))
    return false;
  // The handle is fetched at the first chart and reused for every later one, as the footer text
  // does not change after construction.
  if (!infoFormatHandle_)
    infoFormatHandle_ = infoFormat_->handle();
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetInfoFormat), generator_, infoFormatHandle_),
             QStringLiteral("Error occurred setting Chart Info string: %1")))
    return false;
  UniStringHolder notice(Product::rightsNoticeText());
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetCopyrightString), generator_, notice.handle()),
             QStringLiteral("Error occurred setting the legal notice: %1")))
    return false;
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), generator_,
                            instrumentLayoutFor(info)),
             QStringLiteral("Error setting the device: %1")))
    return false;
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetPaperOrientation), generator_,
                            PaperOrientation::toEngine(info.getPaperOrientation())),
             QStringLiteral("Error setting the paper orientation: %1")))
    return false;
  setOnGenerator(VDT_FN(KvTestChartSetIsTemplatePage), generator_, templatePage ? 1 : 0);
  // The paper is given either as a named format or as width and height, never both; the record's
  // flag decides which.
  if (info.getUsePaperFormat()) {
    if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetPaperFormat), generator_,
                              PaperSizes::toEngineFormat(info.getPaperFormat())),
               QStringLiteral("Error setting the paper type: %1")))
      return false;
  } else {
    int64_t status = 0;
    engine().call(VDT_FN(KvTestChartGeneratorSetPageDimensions), generator_,
                  info.getPageWidthCm(), info.getPageHeightCm(), &status);
    if (failed(status, QStringLiteral("Error setting the paper dimensions: %1")))
      return false;
  }
  int64_t status = 0;
  // The engine takes the margins in the order top, bottom, left, right. The call that reads them
  // back, in marginQuery, uses top, left, bottom, right.
  engine().call(VDT_FN(KvTestChartGeneratorSetPrintMargins), generator_, info.getPrintMarginTopCm(), info.getPrintMarginBottomCm(),
      info.getPrintMarginLeftCm(), info.getPrintMarginRightCm(), &status);
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetDSCATightMargins), generator_,
                            info.getTightMarginsEnabled() ? 1 : 0),
             QStringLiteral("Error enabling/disabling the DSCA bar code: %1")))
    return false;
  if (failed(setOnGenerator(VDT_FN(KvTestChartGeneratorSetDSCABarcode), generator_,
                            info.getBarCodeEnabled() ? 1 : 0),
             QStringLiteral("Error enabling/disabling the DSCA bar code: %1")))
    return false;
  // The two patch sizes are checked by hand because their messages carry the requested percentage
  // as well as the status, which the helper above cannot fill in.
  status = setOnGenerator(VDT_FN(KvTestChartGeneratorSetPatchWidthPercent), generator_,
                          info.getPatchSizeWidthPercent());
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting patch width percent to %1 with error code: %2")
                               .arg(info.getPatchSizeWidthPercent(), 0, 'g')
                               .arg(status));
    return false;
  }
  status = setOnGenerator(VDT_FN(KvTestChartGeneratorSetPatchHeightPercent), generator_,
                          info.getPatchSizeHeightPercent());
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting patch height percent to %1 with error code: %2")
                               .arg(info.getPatchSizeHeightPercent(), 0, 'g')
                               .arg(status));
    return false;
  }
  if (failed(setOnGenerator(VDT_FN(KvChartGeneratorSetHeaderEdgePercent), generator_,
                            info.getHeaderEdgeSizePercent()),
             QStringLiteral("Error setting header Edge percent: %1")))
    return false;
  const int chartType = info.getTestChartType();
  // Types 15 to 18 are the charts with extra inks, and the type gives their number: 15 has 1, 16
  // has 2 and 18 has 4. The record counts its extra inks from 1.
  if (chartType >= 15 && chartType <= 18) {
    const int channels = chartType - 14;
    std::vector<std::unique_ptr<UniStringHolder>> names;
    std::vector<PlusNColor> inks;
    std::vector<Handle> nameHandles, colorHandles;
    for (int channel = 1; channel <= channels; ++channel) {
      inks.push_back(info.getPlusNColor(channel));
      names.push_back(std::make_unique<UniStringHolder>(inks.back().getName()));
      nameHandles.push_back(names.back()->handle());
    }
    // The colour handles are taken in a second loop, once the ink list has stopped growing,
    // because growth can move the elements and leave earlier pointers dangling. The name holders
    // sit behind unique_ptr, so their handles can be taken while the list still grows.
    for (PlusNColor& ink : inks)
      colorHandles.push_back(handleOf(static_cast<_KvColor*>(ink.lab)));
    status = 0;
    engine().call(VDT_FN(KvChartGenerationSetNChannelsColorValues), generator_, nameHandles.data(), colorHandles.data(),
        int32_t(channels), &status);
    if (status != 0)
      logError(LOG_LOCATION, QStringLiteral("Error setting target N Channels names and values: %1").arg(status));
  }
  return true;
}

// Changes the layout of the current generator directly, without reading the record or changing it;
// the next createTestChart therefore chooses the layout from the record again. Without a generator
// it logs kNoChartStatus and answers false.
bool TestChartWrapper::setUseLegacyTestChart(bool legacy) {
  const int64_t status = generator_ ? setOnGenerator(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType),
                                                     generator_, legacy ? 3 : 4)
                                    : TestChartWrapper::kNoChartStatus;
  if (status != 0) {
    logError(LOG_LOCATION,
             QStringLiteral("Error calling setting KvTestChartGeneratorSetInstrumentLayoutType(): %1").arg(status));
    return false;
  }
  return true;
}

// Draws in two steps: the engine makes a bitmap of the page, then its pixels are copied into a Qt
// image. The old bitmap is released first, so even a call that fails leaves no earlier page
// behind.
QPixmap TestChartWrapper::renderPage(int page, int width, int height, TestChartInfo* layoutOf) {
  releaseChartBitmap();
  if (!generator_)
    return QPixmap();
  int64_t status = 0;
  bitmap_ = engine().call(VDT_FN(KvTestChartHBITMAPCreate), generator_, int32_t(page), int32_t(width), int32_t(height), &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error creating image from test chart: %1").arg(status));
    bitmap_ = 0;
    return QPixmap();
  }
  // A status of 0 without a bitmap gives a null picture and no log line.
  if (!bitmap_)
    return QPixmap();
  // The layout is copied before the pixels are fetched, so the record is updated even when that
  // later step fails.
  if (layoutOf)
    updateTestChartInfoLayout(*layoutOf);
  // This format has four bytes a pixel and rows without padding, so the engine can fill the buffer
  // in one go: 100 by 50 pixels makes 20000 bytes.
  QImage image(width, height, QImage::Format_RGBA8888);
  status = 0;
  engine().call(VDT_FN(KvTestChartHBITMAPGetPixels), bitmap_, image.bits(),
                int64_t(image.sizeInBytes()), &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error creating image from test chart: %1").arg(status));
    return QPixmap();
  }
  return QPixmap::fromImage(image);
}

// The page number also serves as the chart index, so on the film print steps page 1 is drawn from
// the template and higher pages from the chart. The patch count is not needed, as renderPage
// returns a null picture when no generator was made.
QPixmap TestChartWrapper::createTestChartImage(TestChartInfo& info, int page, int width, int height) {
  createTestChart(info, page);
  return renderPage(page, width, height, &info);
}

// Each value is a separate question to the current generator, and one that fails puts its -1 into
// the record. The percentages and page size stored here are among the values applyChartSettings
// reads when the chart is next made.
void TestChartWrapper::updateTestChartInfoLayout(TestChartInfo& info) {
  info.setPatchSizeHeightPercent(getPatchHeightPercent());
  info.setPatchSizeHeightValueCm(getPatchHeightAbsolute());
  info.setPatchSizeWidthPercent(getPatchWidthPercent());
  info.setPatchSizeWidthValueCm(getPatchWidthAbsolute());
  info.setPageHeightCm(getAbsolutePaperHeight());
  info.setPageWidthCm(getAbsolutePaperWidth());
  info.setNumberPatchPages(getNumberOfPages());
  info.setNumberPatchColumns(getNumberPatchColumns());
  info.setNumberPatchRows(getNumberPatchRows());
}

// Replaces the current generator with one for the template, so a caller that still needs its own
// chart has to make it again. A width of 0.8 cm comes back as 8 mm; the -1 of a failed question
// comes back as 0.
double TestChartWrapper::templateCellMm(TestChartInfo& info) {
  if (makeChart(info, true) <= 0 || !generator_)
    return 0;
  const double cm = getPatchWidthAbsolute();
  return cm > 0 ? cm * 10 : 0;
}

// A failed render returns null but leaves the last good picture in place for lastPageImage.
QPixmap TestChartWrapper::createPageImage(int width, int height) {
  const QPixmap page = renderPage(1, width, height, nullptr);
  if (!page.isNull())
    pageImage_ = page;
  return page;
}

namespace {
// One layout question about the generator. message empty: the line carries
// the engine's status alone. checked false: no line without a generator.
template <typename Result>
Result askGenerator(Handle generator, vdt::binder::Exported<Result(Handle, int64_t*)> call,
                    std::type_identity_t<Result> failure, const QString& message, bool checked = true) {
  // Stops before the engine is called with a zero handle. Questions asked with checked false stay
  // quiet here, but an engine error is logged for them too.
  if (!generator) {
    if (checked)
      logError(LOG_LOCATION, QStringLiteral("Test chart not initialized: %1").arg(TestChartWrapper::kNoChartStatus));
    return failure;
  }
  int64_t status = 0;
  const Result value = engine().call(call, generator, &status);
  if (status != 0) {
    logError(LOG_LOCATION, message.isEmpty() ? QString::number(status) : message.arg(status));
    return failure;
  }
  return value;
}
}  // namespace

double TestChartWrapper::getPatchHeightPercent() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPatchHeightPercent), -1.0,
                      QStringLiteral("Error getting percent patch height: %1"));
}

double TestChartWrapper::getPatchHeightAbsolute() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPatchHeightAbsolute), -1.0,
                      QStringLiteral("Error getting Absolute patch height: %1"));
}

double TestChartWrapper::getPatchWidthPercent() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPatchWidthPercent), -1.0,
                      QStringLiteral("Error getting percent patch width: %1"));
}

double TestChartWrapper::getPatchWidthAbsolute() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPatchWidthAbsolute), -1.0,
                      QStringLiteral("Error getting Absolute patch width: %1"));
}

double TestChartWrapper::getAbsolutePaperHeight() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetAbsolutePaperHeight), -1.0,
                      QStringLiteral("Error getting absolute paper height: %1"));
}

double TestChartWrapper::getAbsolutePaperWidth() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetAbsolutePaperWidth), -1.0, QString());
}

double TestChartWrapper::getPrintablePaperHeight() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPrintablePaperHeight), -1.0,
                      QStringLiteral("Error getting printable paper height: %1"));
}

double TestChartWrapper::getPrintablePaperWidth() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPrintablePaperWidth), -1.0,
                      QStringLiteral("Error getting printable paper width: %1"));
}

// Stays quiet without a generator because createTestChart asks whenever the patch count is
// positive, even if making the generator failed. The -1 then fails its test for more than 0 pages
// and the numbering is skipped.
int TestChartWrapper::getNumberOfPages() {
  return int(askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetNumberOfPages), -1,
                          QStringLiteral("Error getting number of pages. Error: %1"), false));
}

int TestChartWrapper::getNumberPatchColumns() {
  return int(askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetNumberPatchColumns), -1,
                          QStringLiteral("Error getting number of columns: %1")));
}

int TestChartWrapper::getNumberPatchRows() {
  return int(askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetNumberPatchRows), -1,
                          QStringLiteral("Error getting number of rows: %1")));
}

int TestChartWrapper::getMaximumNumberPatchRows() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMaximumNumberPatchRows), -1,
                      QStringLiteral("Error getting maximum number of rows: %1"));
}

// The engine's number is translated back to the record's numbering, the reverse of the toEngine
// call in applyChartSettings; a failed question passes its -1 through the same translation.
int TestChartWrapper::getPaperOrientation() {
  const int engineOrientation = askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetPaperOrientation), -1,
                                             QStringLiteral("Error getting paper orientation: %1"));
  return PaperOrientation::fromEngine(engineOrientation);
}

// Only 0 and 1 are accepted as units; any other number, such as 2, is answered as -1, the same as
// a failure. A generator from makeGenerator is set to 1.
int TestChartWrapper::getDimensionsUnit() {
  const int unit = askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetDimensionsUnit), -1,
                                QStringLiteral("Error getting dimension units: %1"));
  return unit == 0 || unit == 1 ? unit : -1;
}

int TestChartWrapper::getHeaderEdgePercent() {
  return askGenerator(generator_, VDT_FN(KvChartGeneratorGetHeaderEdgePercent), -1, QString());
}

double TestChartWrapper::getHeaderEdgeAbsolute() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetHeaderEdgeAbsolute), -1.0, QString());
}

double TestChartWrapper::getMinimumHeaderEdgeSize() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMinimumHeaderEdgeSize), -1.0, QString(), false);
}

double TestChartWrapper::getMaximumHeaderEdgeSize() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMaximumHeaderEdgeSize), -1.0, QString(), false);
}

int TestChartWrapper::getStripCount() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetStripCount), -1, QString(), false);
}

// The engine gives all four margins in one call, so each getter asks for the whole set and picks
// one by index: 0 top, 1 left, 2 bottom, 3 right. No other index is valid, as it goes straight
// into the array.
double TestChartWrapper::marginQuery(int which) {
  if (!generator_) {
    logError(LOG_LOCATION, QStringLiteral("Test chart not initialized: %1").arg(TestChartWrapper::kNoChartStatus));
    return -1.0;
  }
  double margins[4] = {-1.0, -1.0, -1.0, -1.0};  // top, left, bottom, right
  int64_t status = 0;
  engine().call(VDT_FN(KvTestChartGeneratorGetPrintMargins), generator_, &margins[0], &margins[1], &margins[2], &margins[3],
      &status);
  if (status != 0) {
    logError(LOG_LOCATION, which == 0 ? QStringLiteral("Error getting top margin: %1").arg(status)
                                      : QString::number(status));
    return -1.0;
  }
  return margins[which];
}

double TestChartWrapper::getPrintMarginTop() { return marginQuery(0); }
double TestChartWrapper::getPrintMarginLeft() { return marginQuery(1); }
double TestChartWrapper::getPrintMarginBottom() { return marginQuery(2); }
double TestChartWrapper::getPrintMarginRight() { return marginQuery(3); }

// This query and the three limits after it give -1 without a log line when there is no chart.
double TestChartWrapper::getMinimalPatchWidth() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMinimalPatchWidth), -1.0,
                      QStringLiteral("Unable to retrieve minimum patch width. kvStatus: %1"), false);
}

double TestChartWrapper::getMaximumPatchWidth() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMaximumPatchWidth), -1.0,
                      QStringLiteral("Unable to retrieve Maximum patch width. kvStatus: %1"), false);
}

double TestChartWrapper::getMinimalPatchHeight() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMinimalPatchHeight), -1.0,
                      QStringLiteral("Unable to retrieve minimum patch height. kvStatus: %1"), false);
}

double TestChartWrapper::getMaximumPatchHeight() {
  return askGenerator(generator_, VDT_FN(KvTestChartGeneratorGetMaximumPatchHeight), -1.0,
                      QStringLiteral("Unable to retrieve Maximum patch height. kvStatus: %1"), false);
}

// The engine answers with a map of named text values, which is released on every way out once it
// exists. The answer is true once the map was obtained, even if single names are absent from it.
bool TestChartWrapper::getSortaTestChartInfo(SortaTestChartInfo& out) {
  if (!generator_) {
    logError(LOG_LOCATION, QStringLiteral("Test chart not initialized: %1").arg(0));
    return false;
  }
  int64_t status = 0;
  const Handle map = engine().call(VDT_FN(KvChartGenerationGetSortaTestChartInfo), generator_,
                                   &status);
  // A map can come with an error status, so it is still released before giving up.
  if (!map || status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Unable to get sorta test chart info : %1").arg(status));
    if (map)
      engine().call(VDT_FN(KvNameValueMapRelease), map);
    return false;
  }
  // The value's leading number; a text that does not begin with one is 0.
  auto read = [map](const char* key, auto& field) {
    UniStringHolder name(QString::fromLatin1(key));
    int64_t lookup = 0;
    const Handle value = engine().call(VDT_FN(KvNameValueMapGetValue), map,
                                       name.handle(), &lookup);
    // A name that is missing or cannot be read leaves its field untouched, so the caller should
    // fill in defaults beforehand.
    if (!value || lookup != 0) {
      if (value)
        engine().call(VDT_FN(KvUniStringRelease), value);
      return;
    }
    // The text is copied into a byte array before the engine's string is released.
    const QByteArray text = UniStringHolder(value).text().toLatin1();
    engine().call(VDT_FN(KvUniStringRelease), value);
    using Field = std::remove_reference_t<decltype(field)>;
    // A text of "12.5 mm" gives 12.5; the cast then fits it to the field's own type, so a
    // whole-number field keeps 12.
    field = Field(std::strtod(text.constData(), nullptr));
  };
  read("NumberOfRows", out.NumberOfRows);
  read("NumberOfColumns", out.NumberOfColumns);
  read("ChartSizeX", out.ChartSizeX);
  read("BarSizeX", out.BarSizeX);
  read("BarSizeY", out.BarSizeY);
  read("DistancePaperEdgeToBar", out.DistancePaperEdgeToBar);
  // The names in the map are the engine's and differ from some field names, here and in the next
  // line, so they must not be aligned with the fields.
  read("DistanceBarToFirstLine", out.DistBarToFirstLine);
  read("MarkerDistance", out.MarkersDistance);
  read("PatchSizeX", out.PatchSizeX);
  read("PatchSizeY", out.PatchSizeY);
  read("MarkerPatchDistance", out.MarkerPatchDistance);
  engine().call(VDT_FN(KvNameValueMapRelease), map);
  return true;
}

// Saves the pages of the current generator only. On the film print steps that is either the
// template or the chart, so saving both takes a createTestChart for each.
int TestChartWrapper::saveChartBitmaps(const QString& path, int format) {
  if (!generator_)
    return 0;
  const int32_t type = format >= 0 && format <= 2 ? format : -1;
  UniStringHolder target(path);
  int64_t status = 0;
  const int64_t written = engine().call(VDT_FN(KvTestChartSaveBitmapFilesAs), generator_, target.handle(), type, &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error Saving Test Chart: %1").arg(status));
    return 0;
  }
  return int(written);
}

// The limit is made only to see whether the engine accepts it, and is released at once; the status
// is the answer, not the handle. No chart is needed.
bool TestChartWrapper::isInkLimitValid(int deviceColorSpace, int inkLimit) {
  int64_t status = 0;
  const Handle limit = engine().call(VDT_FN(KvInkLimitCreate), int32_t(colorSpaceForDeviceColorSpace(deviceColorSpace)), int32_t(inkLimit), &status);
  if (limit)
    engine().call(VDT_FN(KvInkLimitRelease), limit);
  return status == 0;
}

// Types 1 to 4 map to space 5, while 0 and 5 to 12 map to 9. Types 13 to 16 share their number
// with their space, so 14 gives 14. Anything else, negative numbers included, gives 29.
int TestChartWrapper::colorSpaceForChartType(const int& engineChartType) {
  if (engineChartType == 0)
    return 9;
  if (engineChartType >= 1 && engineChartType <= 4)
    return 5;
  if (engineChartType >= 5 && engineChartType <= 12)
    return 9;
  if (engineChartType >= 13 && engineChartType <= 16)
    return engineChartType;
  return 29;
}

// Tests only for the two special values, a count of 0 and an index of -1; it does not check that
// the index lies below the count.
bool TestChartWrapper::checkCountAndIndex(int count, int index) { return count != 0 && index != -1; }
