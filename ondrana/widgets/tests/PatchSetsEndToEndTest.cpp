// The patch-set pages and the patch grid end to end: a chart scanned row by
// row with the simulated third-generation handheld while the grid follows
// the readings, written as a measurement document and dropped on the custom
// page; a picture dropped on the image page; serialised colours dropped on
// the spot-colour page.

#include "core/CalibrationStandardNames.h"
#include "ExportedFunctions.h"
#include "widgets/ColorSample.h"
#include "core/ColorValue.h"
#include "instruments/tests/ConversationSupport.h"
#include "widgets/CustomPatchSetModel.h"
#include "widgets/CustomPatchSetView.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "widgets/DropAreaWidget.h"
#include "widgets/ImagePatchSetModel.h"
#include "widgets/ImagePatchSetView.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementDevice.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "core/SpectralColorValue.h"
#include "widgets/SpotColorPatchSetModel.h"
#include "widgets/SpotColorPatchSetView.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/MeasurementColorValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

using namespace KvCT;

namespace {

// The models under test and the LittleCMS reference both use this one profile, so expected and
// actual colours differ only by the way they are computed.
const QString kEndToEndDisplayProfile = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/sRGB-Profile.icc");

// The display RGB (0..255) of a L*a*b* (D50) value through the display
// profile, absolute colorimetric, as LittleCMS computes it.
std::vector<double> endToEndLcmsRgb(const std::vector<double>& lab) {
  // Needs at least three coordinates in lab. The Lab side is given the D50 white explicitly, to
  // match the values passed in.
  cmsHPROFILE labProfile = cmsCreateLab4Profile(cmsD50_xyY());
  cmsHPROFILE display = cmsOpenProfileFromFile(QFile::encodeName(kEndToEndDisplayProfile).constData(), "r");
  EXPECT_NE(display, nullptr);
  // The absolute intent keeps the tint of the paper instead of mapping it to display white. The
  // double formats take L*a*b* in its natural units and give RGB as 0..1, hence the factor 255
  // below.
  cmsHTRANSFORM transform =
      cmsCreateTransform(labProfile, TYPE_Lab_DBL, display, TYPE_RGB_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  const cmsCIELab in{lab[0], lab[1], lab[2]};
  double out[3] = {0, 0, 0};
  cmsDoTransform(transform, &in, out, 1);
  cmsDeleteTransform(transform);
  cmsCloseProfile(display);
  cmsCloseProfile(labProfile);
  // Saturated prints lie outside the display's gamut: the display takes its
  // nearest values, clipped to 0..255.
  return {std::clamp(out[0] * 255.0, 0.0, 255.0), std::clamp(out[1] * 255.0, 0.0, 255.0),
          std::clamp(out[2] * 255.0, 0.0, 255.0)};
}

// sRGB (8 bits) to L*a*b* D50 as LittleCMS computes it.
LabColorValue endToEndLabOfSrgb(const QColor& color) {
  // Unlike the function above, this one uses the relative intent, so sRGB white comes out as L*
  // 100 with a* and b* near 0.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  // The 8-bit format reads three packed bytes in the order red, green, blue.
  const uint8_t rgb[3] = {uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())};
  cmsCIELab out;
  cmsDoTransform(toLab, rgb, &out, 1);
  cmsDeleteTransform(toLab);
  cmsCloseProfile(srgb);
  cmsCloseProfile(lab);
  return LabColorValue(out.L, out.a, out.b, kDefaultIlluminant, kDefaultObserver);
}

std::vector<double> endToEndDeviceTarget(const Patch& patch) {
  // A patch without an RGB target gives an empty vector, which the size check in
  // endToEndExpectNearRgb reports as a failure instead of reading past the end.
  ColorValue* value = nullptr;
  return patch.targetColor(KvCS_RGB, value) && value ? value->coordinates() : std::vector<double>{};
}

void endToEndExpectNearRgb(const std::vector<double>& actual, const std::vector<double>& expected) {
  // Leaves this helper only, not the calling test. The size of expected is not tested, so callers
  // must pass three values.
  ASSERT_EQ(actual.size(), 3u);
  // The tolerance is one step of the 0..255 scale in each channel.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1.0) << "channel " << i;
}

// Sends a drag over the widget and drops it; true when the drop was taken.
bool endToEndDrop(QWidget* target, const QMimeData& mime) {
  const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
  // Both events are delivered synchronously and merely borrow the mime data, so it has to live
  // until this function returns. A widget that refuses the enter event gets no drop, as in a real
  // drag.
  QDragEnterEvent enter(QPoint(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted())
    return false;
  QDropEvent drop(QPointF(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// The caller owns the returned object.
QMimeData* endToEndFileDrag(const QString& path) {
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(path)});
  return mime;
}

QList<ColorSample*> endToEndSamples(QGraphicsScene* scene) {
  QList<ColorSample*> samples;
  // This is stacking order, not grid order; a caller that pairs samples with patches by place has
  // to sort them by position first.
  for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
    if (auto* sample = dynamic_cast<ColorSample*>(item))
      samples.append(sample);
  return samples;
}

// ---- the custom page, with a chart scanned by the handheld -----------------

constexpr int kScanRows = 3;
// Also the line length given to the handheld, and the factor that turns a row and column into a
// patch index: row 2, column 5 is patch 29.
constexpr int kScanColumns = 12;
constexpr int kScanPatches = kScanRows * kScanColumns;

// Inks (coverage 0..1) of the scanned page: paper, solids, overprints and
// tints, all different.
std::vector<std::array<double, 4>> endToEndInks() {
  std::vector<std::array<double, 4>> inks;
  for (int i = 0; i < kScanPatches; ++i) {
    // The remainder walks through 0..10 in mixed order, so step lies between 0.15 and 1. For i = 1
    // it is 7, giving 0.15 + 0.85 * 0.7 = 0.745; for i = 3 it is 10, giving full coverage.
    const double step = 0.15 + 0.85 * ((i * 7) % 11) / 10.0;
    switch (i % 6) {
      case 0: inks.push_back({step, 0, 0, 0}); break;
      case 1: inks.push_back({0, step, 0, 0}); break;
      case 2: inks.push_back({0, 0, step, 0}); break;
      case 3: inks.push_back({0, 0, 0, step * 0.8}); break;
      case 4: inks.push_back({step, step * 0.5, 0, 0}); break;
      default: inks.push_back({0, step * 0.6, step, 0.05 * (i % 3)}); break;
    }
  }
  // The first tint is replaced by bare paper, which has no ink at all.
  inks[0] = {0, 0, 0, 0};
  return inks;
}

// The page's patches with their CMYK targets (percent) and their places on
// chart page 1 (rows and columns from 0).
std::unique_ptr<TestChartInfo> endToEndChart(const std::vector<std::array<double, 4>>& inks) {
  auto chart = std::make_unique<TestChartInfo>();
  chart->colorSpace = 1;
  chart->setMeasurementDevice(eZaDav3Plus);
  chart->setNumberPatchPages(1);
  chart->setNumberPatchRows(kScanRows);
  chart->setNumberPatchColumns(kScanColumns);
  QList<Patch> patches;
  for (int i = 0; i < kScanPatches; ++i) {
    Patch patch;
    // The list index, the place on the page and the sample id all derive from i. The reading
    // handler and the comparison after loading rely on that to find a patch again.
    patch.setPatchIndex(i);
    auto* target = ColorValue::colorValueFactory(KvCS_CMYK);
    const auto& ink = inks[size_t(i)];
    // Coverage becomes percent, so 0.745 is stored as 74.5.
    target->setCoordinates({ink[0] * 100, ink[1] * 100, ink[2] * 100, ink[3] * 100});
    patch.addTargetColor(target);
    patch.location().setPage(1);
    patch.location().setRow(i / kScanColumns);
    patch.location().setColumn(i % kScanColumns);
    patch.location().setSampleId(i);
    // Rows become letters and columns count from 1: patch 13 is in row 1, column 1 and is named
    // B2.
    patch.location().setSampleName(QStringLiteral("%1%2").arg(QChar('A' + i / kScanColumns)).arg(i % kScanColumns + 1));
    patches.append(patch);
  }
  chart->setCorePatches(patches);
  chart->setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileOptimization);
  chart->setSelectedMeasurementCondition(int(eIlluminationM2));
  return chart;
}

// L*a*b* D50/2 of a patch's spectrum under the condition.
std::vector<double> endToEndSpectrumLab(const Patch& patch, eIlluminationMode condition) {
  MeasuredColorValue* measured = nullptr;
  ColorValue* value = nullptr;
  SpectralColorValue* spectral = nullptr;
  LabColorValue lab;
  // The steps run in order and stop at the first failure, because each one needs the pointer set
  // by the one before it.
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCS_Spectral, value) ||
      !value->toSpectral(spectral) || !spectral->convertTo(lab, kDefaultIlluminant, kDefaultObserver)) {
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // and three zeros are returned, so the caller can still index the result.
    ADD_FAILURE() << "no spectrum under condition " << int(condition);
    return {0, 0, 0};
  }
  return lab.coordinates();
}

// Puts one simulated printed page in front of a simulated handheld and sets up the workflow that
// the chart and the readings depend on. The inks printed on that page are the ones the chart is
// built from.
class HandheldChartOnTheCustomPage : public convtest::SimulatedInstruments {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kEndToEndDisplayProfile)) << kEndToEndDisplayProfile.toStdString();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    // Both binders are reset after the library paths are in the environment and before the
    // simulated instruments are set up.
    vdt::binder::vantor().reset();
    vdt::binder::korvelStandard().reset();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ASSERT_TRUE(vdt::binder::korvelStandard().available());
    convtest::SimulatedInstruments::SetUp();
    // The instance made here is deleted in TearDown, so no workflow is carried over to the next
    // test.
    WorkFlow::createInstance(WorkflowKind::PrinterProfileOptimization);
    WorkFlow::getInstance()->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 0);
    inks_ = endToEndInks();
    // Four doubles per patch, row after row: 36 patches make 144 values, and patch 14 starts at
    // value 56.
    std::vector<double> page;
    for (const auto& ink : inks_)
      page.insert(page.end(), ink.begin(), ink.end());
    // Pages left by an earlier test are removed first, so the page added next is the only one.
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    ASSERT_EQ((instrtest::kvCall(VDT_FN(KvSimulatorAddPage), int64_t(kScanRows), int64_t(kScanColumns), page.data())),
              0);
    // Without noise a reading can be compared with the colour computed from the ink.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
  }
  void TearDown() override {
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    convtest::SimulatedInstruments::TearDown();
  }

  // The handheld in scanning mode, ready for the first row.
  std::unique_ptr<KorvelDevice::ZaDav3DeviceController> readyHandheld(convtest::PlainRecorder& page) {
    instrtest::attach("Za Dav 3");
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", true);
    // The instrument is attached and marked as calibrated before its controller exists.
    auto controller = make<KorvelDevice::ZaDav3DeviceController>();
    // The recorder listens before the mode is chosen, so it sees the steps that follow. It has to
    // outlive the controller or be removed from it.
    controller->addListener(&page);
    controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
    // The events caused by choosing the mode are handled before the line length is set, and those
    // of the line length before the step is checked.
    pump();
    controller->setPatchesPerLine(kScanColumns);
    pump();
    EXPECT_EQ(page.lastStep(), 4u);
    return controller;
  }

  static void scanRow(int row) {
    // The position must be set before the trigger, since the reading is taken where the handheld
    // stands. Rows count from 0. After pump the reading has reached the listeners, so onReading
    // has run when this returns.
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 0, int64_t(row), 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    pump();
  }

  std::vector<std::array<double, 4>> inks_;
};

TEST_F(HandheldChartOnTheCustomPage, ScannedRowsStepTheGridAndTheWrittenChartBecomesDisplayTargets) {
  const std::unique_ptr<TestChartInfo> chart = endToEndChart(inks_);
  PatchGridScene grid;
  grid.drawPage(chart.get(), 1, QStringLiteral("Core"), false);
  ASSERT_EQ(grid.rowCount(), kScanRows);
  // Puts the grid on its first row, which it reports as row 1.
  grid.selectFirst();

  // Each row reading fills the row's patches of the chart and moves the grid
  // on, as the measurement page does; the rows the grid stood on when each
  // reading came in are kept.
  convtest::PlainRecorder page;
  auto controller = readyHandheld(page);
  std::vector<int> gridRows;
  std::vector<int> readRows;
  int filled = 0;
  // The assertions in here leave only this handler, not the test. A reading that is cut short
  // shows up later as a wrong count in filled.
  page.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    ASSERT_FALSE(set.empty());
    // One set is one scanned row, so the row is taken from its first measurement and the others
    // have to agree with it.
    const int row = set.front().representationAtIndex(0).intAttributeForKey("Row");
    // The device counts rows from 0 and the grid from 1.
    readRows.push_back(row + 1);
    gridRows.push_back(grid.selectedRow());
    for (const KorvelDevice::Measurement& measurement : set) {
      const KorvelDevice::MeasurementRep& first = measurement.representationAtIndex(0);
      const int column = first.intAttributeForKey("Column");
      ASSERT_EQ(first.intAttributeForKey("Row"), row);
      // The column is checked before it is used as an index; one past the end would land in the
      // next row's patches.
      ASSERT_TRUE(column >= 0 && column < kScanColumns);
      MeasuredColor measured;
      ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(measured, measurement));
      // Writes into the chart's own patches, which is what saveChart later puts into the document.
      // A repeated row replaces its earlier values.
      ASSERT_TRUE(chart->getPatches(QStringLiteral("Core"), WorkflowModel::session())[row * kScanColumns + column].setMeasuredColor(measured));
      ++filled;
    }
    // Moves on only after the selected row was recorded, so gridRows holds the row the reading
    // belonged to.
    grid.selectNext();
  };
  for (int row = 0; row < kScanRows; ++row)
    scanRow(row);
  EXPECT_EQ(grid.selectedRow(), 1);  // wrapped after the last row
  scanRow(0);                        // the first row again, where the grid waits
  page.onReading = nullptr;
  EXPECT_TRUE(page.errors.empty());
  // The recorder is taken off before the controller is destroyed.
  controller->removeListener(&page);
  controller.reset();
  EXPECT_EQ(readRows, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(gridRows, readRows);
  EXPECT_EQ(grid.selectedRow(), 2);
  // Three rows of 12 plus the repeated first row: 36 + 12 = 48 patches filled.
  EXPECT_EQ(filled, kScanPatches + kScanColumns);

  // The chart as a measurement document named chart.mxf.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("endtoendcustom"));
  const QString file = folder + QStringLiteral("/chart.mxf");
  {
    // The enclosing block destroys the writer before the file is dropped and read back.
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(file, true, 3));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->saveChart(*chart));
  }

  // Dropped on the custom page: the page that hosts it hands the dropped
  // file's path to loadDroppedMeasurement.
  CustomPatchSetModel model;
  // The profile has to be set before the drop, because the device targets are computed through it
  // while the file is loaded.
  model.setTargetColorProfilePath(kEndToEndDisplayProfile);
  CustomPatchSetView view(&model);
  view.resize(600, 600);
  DropAreaWidget dropArea;
  QObject::connect(&dropArea, &DropAreaWidget::filesDropped,
                   [&view](QStringList& files) { view.loadDroppedMeasurement(files.first()); });
  std::unique_ptr<QMimeData> drag(endToEndFileDrag(file));
  ASSERT_TRUE(endToEndDrop(&dropArea, *drag));
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toStdString());
  // The set takes its name from the file name without the extension.
  EXPECT_EQ(model.patchSetName(), QStringLiteral("chart"));
  ASSERT_EQ(model.patches().size(), kScanPatches);

  // Every patch's device target is its measured colour (the first
  // condition the file holds, from its spectrum) through the display profile
  // as LittleCMS has it.
  std::set<int> loaded;
  for (const Patch& patch : model.patches()) {
    // The index comes from the patch's place on the page, so the check does not depend on the
    // order of patches in the file.
    const int index = patch.location().row() * kScanColumns + patch.location().column();
    ASSERT_TRUE(index >= 0 && index < kScanPatches) << patch.location().row() << " " << patch.location().column();
    SCOPED_TRACE(index);
    loaded.insert(index);
    eIlluminationMode condition = eIlluminationM0;
    MeasuredColorValue* measured = nullptr;
    // Takes the first condition the file holds, in the order M0, M1, M2. The same condition is
    // then used for the spectrum and for the simulator's colour.
    for (eIlluminationMode c : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      if (patch.measuredColor(c, measured)) {
        condition = c;
        break;
      }
    }
    ASSERT_NE(measured, nullptr);
    // The scanned patch from before the file was written, so the comparison covers both saving and
    // loading.
    const Patch& scanned = chart->getPatches(QStringLiteral("Core"), WorkflowModel::session())[index];
    const std::vector<double> lab = endToEndSpectrumLab(scanned, condition);
    // The reading is the print itself (no instrument noise here).
    std::array<double, 3> print{};
    instrtest::kvCall(VDT_FN(KvSimulatorPrintLab), inks_[size_t(index)].data(),
                      int64_t(condition), print.data());
    // Ties the expected value to the ink itself. Without this, a wrong reading would agree with
    // its own copy in the file and pass.
    EXPECT_LT(LabColorValue(lab[0], lab[1], lab[2], kDefaultIlluminant, kDefaultObserver)
                  .deltaE(eDeltaE2000, LabColorValue(print[0], print[1], print[2], kDefaultIlluminant,
                                                     kDefaultObserver)),
              0.5);
    endToEndExpectNearRgb(endToEndDeviceTarget(patch), endToEndLcmsRgb(lab));
  }
  // The set ignores repeats, so 36 entries from 36 patches mean that each place on the page was
  // loaded exactly once.
  EXPECT_EQ(int(loaded.size()), kScanPatches);

  // One sample per patch, in list order across the square grid, each
  // showing its patch's first target.
  QList<ColorSample*> samples = endToEndSamples(view.scene());
  ASSERT_EQ(samples.size(), kScanPatches);
  std::sort(samples.begin(), samples.end(), [](ColorSample* a, ColorSample* b) {
    return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
  });
  for (int i = 0; i < kScanPatches; ++i) {
    ColorValue* shown = nullptr;
    ColorValue* first = nullptr;
    ASSERT_TRUE(samples[i]->patch().targetColor(shown)) << i;
    ASSERT_TRUE(model.patches()[i].targetColor(first)) << i;
    EXPECT_EQ(shown->colorSpace(), first->colorSpace()) << i;
    // Exact equality is right here, because the sample shows a copy and nothing is computed again.
    EXPECT_EQ(shown->coordinates(), first->coordinates()) << i;
  }
}

TEST_F(HandheldChartOnTheCustomPage, ADroppedTextFileIsRefusedAndTheModelStaysAsItWas) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("endtoendrefused"));
  const QString text = folder + QStringLiteral("/notes.txt");
  vdt::test::writeFile(text, "a measurement, honestly\n");
  CustomPatchSetModel model;
  Patch kept;
  kept.setPatchIndex(4);
  kept.addTargetColor(new LabColorValue(50, 10, 10, kDefaultIlluminant, kDefaultObserver));
  // The model is filled before the view exists, so the number of samples is read below instead of
  // being assumed.
  model.setPatches({kept}, QStringLiteral("before"));
  model.setTargetColorProfilePath(kEndToEndDisplayProfile);
  CustomPatchSetView view(&model);
  const int samplesBefore = endToEndSamples(view.scene()).size();
  DropAreaWidget dropArea;
  // Starts as true, so the test also fails if the drop never reaches loadDroppedMeasurement.
  bool accepted = true;
  QObject::connect(&dropArea, &DropAreaWidget::filesDropped,
                   [&](QStringList& files) { accepted = view.loadDroppedMeasurement(files.first()); });
  int changes = 0;
  // Connected after the model was filled, so it counts only changes that come from the drop.
  QObject::connect(&model, &BasePatchSetModel::sgPatchesChanged, [&changes] { ++changes; });

  std::unique_ptr<QMimeData> drag(endToEndFileDrag(text));
  // The drop area takes the file whatever it contains; the refusal comes from
  // loadDroppedMeasurement.
  ASSERT_TRUE(endToEndDrop(&dropArea, *drag));
  EXPECT_FALSE(accepted);
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().endsWith(QStringLiteral("|Invalid measurement file"))) << boxes.back().toStdString();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(model.patchSetName(), QStringLiteral("before"));
  ASSERT_EQ(model.patches().size(), 1);
  // Index, target count and name are checked as well as the size, since a patch swapped for
  // another would leave the size at 1.
  EXPECT_EQ(model.patches()[0].patchIndex(), 4);
  EXPECT_EQ(model.patches()[0].targetCount(), 1);
  EXPECT_EQ(endToEndSamples(view.scene()).size(), samplesBefore);
}

// ---- the image page ---------------------------------------------------------

const std::vector<QColor>& endToEndBlockColors() {
  // Built once and shared. The order is that of the blocks in the picture, left to right and then
  // down, and the colours have to stay far enough apart for the nearest match to be clear.
  static const std::vector<QColor> colors{
      {230, 30, 30},  {30, 160, 40},   {40, 60, 220},   {240, 220, 40}, {250, 140, 20},
      {140, 40, 170}, {30, 200, 210},  {240, 120, 190}, {120, 70, 20},  {20, 20, 20},
      {250, 250, 250}, {128, 128, 128}, {190, 230, 120}, {20, 90, 100},  {160, 0, 60},
      {90, 140, 250}, {200, 170, 120}, {70, 20, 60},    {0, 110, 0},    {255, 200, 200}};
  return colors;
}

// Gives the image page a temporary folder of its own, so that files left behind can be found, and
// collects message texts instead of showing boxes.
class PictureOnTheImagePage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir().mkpath(root_.path() + QStringLiteral("/tmp")));
    // The old value is kept for TearDown, since the environment is shared by all tests of the
    // process.
    oldTemp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(root_.path() + QStringLiteral("/tmp")));
    // The presenter captures this fixture, so TearDown has to remove it before the fixture is
    // gone.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes_.append(text);
    });
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    qputenv("TMPDIR", oldTemp_);
  }

  QTemporaryDir root_;
  QByteArray oldTemp_;
  QStringList boxes_;
};

TEST_F(PictureOnTheImagePage, TwentyFlatBlocksGiveTwentySamplesOfTheirColoursAndLeaveNoFile) {
  // Five columns of 50 and four rows of 40 fill the picture exactly, so no unpainted pixels add a
  // colour of their own.
  QImage image(250, 160, QImage::Format_RGB32);
  QPainter painter(&image);
  for (int i = 0; i < 20; ++i)
    painter.fillRect((i % 5) * 50, (i / 5) * 40, 50, 40, endToEndBlockColors()[size_t(i)]);
  // Painting is ended before the image is saved.
  painter.end();
  // Saved beside the tmp folder, not in it, so it is not counted as a leftover.
  const QString picture = root_.path() + QStringLiteral("/blocks.png");
  ASSERT_TRUE(image.save(picture, "PNG"));

  ImagePatchSetModel model;
  model.setTargetColorProfilePath(kEndToEndDisplayProfile);
  ImagePatchSetView view(&model);
  // The widgets are found by object name; a renamed one gives null and stops the test at the
  // assertion below.
  auto* dropArea = view.findChild<DropAreaWidget*>(QStringLiteral("_imgDropAreaWidget"));
  auto* patchView = view.findChild<QGraphicsView*>(QStringLiteral("_imgPatchView"));
  ASSERT_TRUE(dropArea && patchView);
  std::unique_ptr<QMimeData> drag(endToEndFileDrag(picture));
  ASSERT_TRUE(endToEndDrop(dropArea, *drag));
  EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(QLatin1Char('\n')).toStdString();

  const QList<ColorSample*> samples = endToEndSamples(patchView->scene());
  ASSERT_EQ(samples.size(), 20);
  std::vector<int> matched(20, 0);
  for (ColorSample* sample : samples) {
    ColorValue* first = nullptr;
    ASSERT_TRUE(sample->patch().targetColor(first));
    // Guards the static_cast below, which would be invalid for a colour of another type.
    ASSERT_EQ(first->colorSpace(), KvCS_Lab);
    const auto* lab = static_cast<const LabColorValue*>(first);
    double best = 1e9;
    size_t bestBlock = 0;
    // Samples may come in a different order from the blocks, so each one is matched to the block
    // with the smallest colour difference.
    for (size_t b = 0; b < endToEndBlockColors().size(); ++b) {
      const double dE = lab->deltaE(eDeltaE2000, endToEndLabOfSrgb(endToEndBlockColors()[b]));
      if (dE < best) {
        best = dE;
        bestBlock = b;
      }
    }
    EXPECT_LT(best, 1.0) << "block " << bestBlock;
    ++matched[bestBlock];
  }
  // Twenty samples with one match per block: none is missing and none is found twice.
  EXPECT_EQ(matched, std::vector<int>(20, 1));
  // Hidden entries are listed too, so a leftover whose name starts with a dot is also noticed.
  const QStringList left =
      QDir(root_.path() + QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// ---- the spot-colour page ---------------------------------------------------

auto& endToEndEngine() { return vdt::binder::vantor(); }

// One colour serialised by the engine, as a colour drag carries it.
QByteArray endToEndSerialisedLab(double l, double a, double b) {
  const double lab[3] = {l, a, b};
  int64_t error = 0;
  const int64_t color = endToEndEngine().call(VDT_FN(KvColorCreate), lab, 3, 1, int64_t(0), &error);
  // The first call passes no buffer and asks for the size; the second fills a buffer of that size.
  const int64_t size =
      endToEndEngine().call(VDT_FN(KvColorCopyData), color, nullptr, 0, &error);
  QByteArray bytes(int(size), '\0');
  endToEndEngine().call(VDT_FN(KvColorCopyData), color, bytes.data(), size,
                        &error);
  // The handle is released once its bytes are copied, so the returned array stands on its own.
  endToEndEngine().call(VDT_FN(KvColorRelease), color);
  return bytes;
}

class ColoursOnTheSpotPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    ASSERT_TRUE(endToEndEngine().available());
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes_.append(text);
    });
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
    // Set before colours are dropped, since their RGB targets are checked against this profile.
    model_.setTargetColorProfilePath(kEndToEndDisplayProfile);
    view_ = std::make_unique<SpotColorPatchSetView>(&model_);
    dropArea_ = view_->findChild<DropAreaWidget*>(QStringLiteral("_spotDropAreaWidget"));
    ASSERT_NE(dropArea_, nullptr);
  }
  void TearDown() override {
    // The view goes first, while the presenter and the workflow type it was used with are still in
    // place. dropArea_ points into the view and must not be used after this.
    view_.reset();
    MessagePresenter::setPresenter({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  bool dropColours(const QList<QByteArray>& colours) {
    QMimeData mime;
    // Packs the serialised colours into one property list under the drop area's own mime type. The
    // mime data lives on the stack, which is enough because endToEndDrop is synchronous.
    mime.setData(QLatin1String(kDropAreaColorArrayMimeType), dropAreaColorArrayPlist(colours));
    return endToEndDrop(dropArea_, mime);
  }

  // Declared before view_, which holds a pointer to it, so it is destroyed after the view.
  SpotColorPatchSetModel model_{nullptr};
  std::unique_ptr<SpotColorPatchSetView> view_;
  DropAreaWidget* dropArea_ = nullptr;
  QStringList boxes_;
};

TEST_F(ColoursOnTheSpotPage, ThreeSerialisedColoursBecomeThreeSpotPatches) {
  // The same three colours in the same order as in the drop below, so patch i is compared with
  // entry i.
  const std::vector<std::vector<double>> labs{{50, 10, -20}, {70, -5, 30}, {30, 0, 0}};
  ASSERT_TRUE(dropColours({endToEndSerialisedLab(50, 10, -20), endToEndSerialisedLab(70, -5, 30),
                           endToEndSerialisedLab(30, 0, 0)}));
  EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(model_.patchSetName(), QStringLiteral("Spot Colors"));
  ASSERT_EQ(model_.patches().size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ColorValue* lab = nullptr;
    ASSERT_TRUE(model_.patches()[i].targetColor(KvCS_Lab, lab));
    for (size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(lab->coordinates()[c], labs[size_t(i)][c], 1e-6);
    // Besides the dropped L*a*b* value, the patch must carry an RGB target computed through the
    // display profile.
    endToEndExpectNearRgb(endToEndDeviceTarget(model_.patches()[i]), endToEndLcmsRgb(labs[size_t(i)]));
  }
  EXPECT_EQ(endToEndSamples(view_->scene()).size(), 3);
}

TEST_F(ColoursOnTheSpotPage, OneBadElementAddsNone) {
  // The bad element stands between two good ones, so code that added colours while still reading
  // the array would leave the first one behind.
  dropColours({endToEndSerialisedLab(40, 1, 1), QByteArray("not a colour"), endToEndSerialisedLab(60, 2, 2)});
  EXPECT_TRUE(model_.patches().isEmpty());
  // The chart's own list of spot colours is checked as well, because it could be filled even
  // though the patches stay empty.
  EXPECT_TRUE(model_.testChartInfo()->getSpotColors().isEmpty());
  EXPECT_NE(model_.patchSetName(), QStringLiteral("Spot Colors"));
  EXPECT_TRUE(endToEndSamples(view_->scene()).isEmpty());

  // After three good ones, a bad array leaves those three.
  ASSERT_TRUE(dropColours({endToEndSerialisedLab(50, 0, 0), endToEndSerialisedLab(60, 0, 0),
                           endToEndSerialisedLab(70, 0, 0)}));
  ASSERT_EQ(model_.patches().size(), 3);
  // Here the bad element comes first and a good one follows; the good one must not be added to the
  // three already there.
  dropColours({QByteArray("\x01\x02"), endToEndSerialisedLab(80, 0, 0)});
  EXPECT_EQ(model_.patches().size(), 3);
  EXPECT_EQ(endToEndSamples(view_->scene()).size(), 3);
}

}  // namespace
