// The grey chart's whole road without hardware: a main chart printed on the
// virtual press and read under M0 and M2 gives the engine's 76 greys; their
// chart, laid out for the handheld's grey-chart layout, is printed through
// the chart printer onto the virtual press and read row by row by the
// simulated third-generation handheld through its controller; the N8
// column's closest reading matches N8 under M2.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/tests/ConversationSupport.h"
#include "TestSupport.h"
#include "VantorChartPlacement.h"
#include "instruments/ZaDavDeviceController.h"

#include <QFile>

#include <array>
#include <iostream>
#include <cmath>
#include <map>

using namespace convtest;

namespace {

using H = int64_t;

// The engine and the chart printer, reached by path and name as the
// programs reach them.
vdt::binder::Library& engine() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libVantor.so");
  return lib;
}
vdt::binder::Library& chartPrinter() {
  static vdt::binder::Library lib("", VDT_FRAMEWORKS_DIR "/libPressel.so");
  return lib;
}

H colour(const std::vector<double>& v, int32_t space) {
  int64_t e = 0;
  return engine().call(VDT_FN(KvColorCreate), v.data(),
                       int32_t(v.size()), space, 0, &e);
}
void release(H c) { engine().call(VDT_FN(KvColorRelease), c); }
std::vector<double> coordinatesOf(H c) {
  int64_t e = 0;
  std::vector<double> v(size_t(engine().call(VDT_FN(KvColorGetNumberOfCoordinates), c, &e)));
  engine().call(VDT_FN(KvColorGetCoordinates), c, v.data(), &e);
  return v;
}
double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  int64_t e = 0;
  const H x = colour({a[0], a[1], a[2]}, 1), y = colour({b[0], b[1], b[2]}, 1);
  const double d = engine().call(VDT_FN(KvCalculateDeltaE2000), x, y, 1.0,
                                 1.0, 1.0, &e);
  release(x);
  release(y);
  return d;
}

// The virtual press's reading of CMYK percent (0 M0, 2 M2).
std::vector<double> pressSpectrum(const std::vector<double>& cmyk, int64_t condition) {
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::vector<double> r(36);
  instrtest::kvCall(VDT_FN(KvSimulatorPrintSpectrum), dots, condition, r.data());
  return r;
}

class HandheldRows : public Recorder<KorvelDevice::ZaDavDeviceControllerListener> {
 public:
  void deviceControllerDidBeginMeasurement(DeviceController*, bool) override {}
};

class GreyChartOnThePress : public SimulatedInstruments {
 protected:
  void SetUp() override {
    SimulatedInstruments::SetUp();
    folder = vdt::test::makeTempFolder(QStringLiteral("greys")).toStdString();
    ::setenv("VDT_PRESSEL_OUTPUT", (folder + "/printed.pdf").c_str(), 1);
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
  }
  void TearDown() override {
    ::unsetenv("VDT_PRESSEL_OUTPUT");
    SimulatedInstruments::TearDown();
  }
  std::string folder;
};

} // namespace

TEST_F(GreyChartOnThePress, TheN8ColumnReadsAsN8UnderM2) {
  // The main chart, printed and read under M0 and M2.
  int64_t err = 0;
  int32_t count = 0;
  const H* set = engine().call(VDT_FN(KvChartCreate), 7, H{0}, &count, &err);
  ASSERT_EQ(err, 0);
  std::vector<H> targets(set, set + count), m0, m2;
  for (H t : targets) {
    const std::vector<double> v = coordinatesOf(t);
    m0.push_back(colour(pressSpectrum(v, 0), 12));
    m2.push_back(colour(pressSpectrum(v, 2), 12));
  }
  // The grey standards, N8 first, as flat reflectances.
  std::vector<H> references;
  for (double level : {0.5672, 0.3439, 0.1842, 0.0844})
    references.push_back(colour(std::vector<double>(36, level), 12));
  const H* measured = nullptr;
  int32_t greyCount = 0;
  const H* greys = engine().call(VDT_FN(KvOpticalBrightenerValuesCreate), m0.data(), m2.data(), count, targets.data(), 4, references.data(),
      &greyCount, &measured, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(greyCount, 76);
  std::vector<H> greyChart(greys, greys + greyCount);
  for (int32_t i = 0; i < greyCount; ++i)
    release(measured[i]);

  // Their chart on Letter for the handheld's grey-chart layout, as TIFF
  // pages.
  const H gen =
      engine().call(VDT_FN(KvTestChartGeneratorCreate), greyChart.data(), greyCount, &err);
  auto set32 = [&](vdt::binder::Exported<void(H, int32_t, int64_t*)> f, int32_t v) { engine().call(f, gen, v, &err); };
  set32(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), 16);
  set32(VDT_FN(KvTestChartGeneratorSetPaperOrientation), 0);
  set32(VDT_FN(KvTestChartGeneratorSetPaperFormat), 24);
  set32(VDT_FN(KvTestChartGeneratorSetDimensionsUnit), 1);
  engine().call(VDT_FN(KvTestChartGeneratorSetPrintMargins), gen, 0.5,
                0.5, 0.5, 0.5, &err);
  ASSERT_EQ(err, 0);
  auto get = [&](auto f) { return int64_t(engine().call(f, gen, &err)); };
  const int64_t pages = get(VDT_FN(KvTestChartGeneratorGetNumberOfPages)), rows = get(VDT_FN(KvTestChartGeneratorGetNumberPatchRows)),
                columns = get(VDT_FN(KvTestChartGeneratorGetNumberPatchColumns));
  ASSERT_EQ(pages, 1);
  const std::string page = folder + "/greys.tif";
  const H path = engine().call(VDT_FN(KvUniStringCreate), page.c_str());
  ASSERT_EQ(engine().call(VDT_FN(KvTestChartSaveBitmapFilesAs), gen, path, 0, &err), 1);
  engine().call(VDT_FN(KvUniStringRelease), path);
  engine().call(VDT_FN(KvTestChartGeneratorRelease), gen);

  // Printed as the chart page prints: one object, the file's colours.
  const int64_t object = chartPrinter().call(VDT_FN(PIPresselCreate));
  const char* files[] = {page.c_str()};
  ASSERT_EQ((chartPrinter().call(VDT_FN(PIPresselPrint), object, files, 1, 1, 0, "Grey chart")),
            0);
  chartPrinter().call(VDT_FN(PIPresselDelete), object);
  QFile::remove(QString::fromStdString(page));

  // Read row by row under M2 by the simulated handheld.
  instrtest::attach("Za Dav 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "Za Dav 3", true);
  auto controller = make<KorvelDevice::ZaDav3DeviceController>();
  HandheldRows listener;
  std::map<std::pair<int, int>, std::array<double, 3>> read;
  listener.onReading = [&](const std::vector<Measurement>& patches) {
    for (const Measurement& m : patches)
      for (const auto& rep : m.representationsForColorspace("Lab"))
        if (rep.attributeForKey("Illumination") == "M2") {
          const std::vector<double> v = rep.values();
          if (v.size() == 3)
            read[{rep.intAttributeForKey("Row"), rep.intAttributeForKey("Column")}] = {v[0], v[1], v[2]};
        }
  };
  controller->addListener(&listener);
  controller->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  ASSERT_EQ(listener.lastStep(), 4u);
  controller->setPatchesPerLine(int(columns));
  pump();
  for (int64_t r = 0; r < rows; ++r) {
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    pump();
  }
  controller->removeListener(&listener);
  controller.reset();
  ASSERT_TRUE(listener.errors.empty());

  // The N8 column (patches 0 to 18, A to S) where the chart put them; the
  // reading closest to N8.
  const std::array<double, 3> n8 = [&] {
    int64_t e = 0;
    const H lab = engine().call(VDT_FN(KvConvertSpectralToLabWithIlluminant), std::vector<double>(36, 0.5672).data(), "D50", 2, 380, 730, 10, &e);
    const std::vector<double> v = coordinatesOf(lab);
    release(lab);
    return std::array<double, 3>{v[0], v[1], v[2]};
  }();
  double closest = 1e9;
  int found = 0;
  for (int64_t k = 0; k < 19; ++k) {
    KvChartCell cell;
    ASSERT_TRUE(KvChartPatchCell(16, rows, columns, pages, greyCount, k, &cell));
    const auto at = read.find({int(cell.row), int(cell.column)});
    ASSERT_NE(at, read.end()) << "patch " << k;
    closest = std::min(closest, deltaE2000(at->second, n8));
    ++found;
  }
  EXPECT_EQ(found, 19);
  EXPECT_LT(closest, 2.0);
  std::cout << "N8 column: closest reading " << closest << " CIEDE2000 from N8 under M2; " << read.size()
            << " cells read\n";

  for (const auto* list : {&targets, &m0, &m2, &references, &greyChart})
    for (H h : *list)
      release(h);
}
