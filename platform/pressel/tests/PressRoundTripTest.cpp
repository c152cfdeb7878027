// The whole road without hardware: the engine lays out a chart and writes its
// pages, the chart printer prints them (a PDF here) and lays them on the
// virtual press, and the simulated chart reader measures exactly those
// patches.

#include "KvTestSupport.h"
#include "ExportedFunctions.h"
#include "PresselFixture.h"
#include "TestSupport.h"
#include "VantorChartPlacement.h"

#include <QFile>

#include <array>
#include <map>

using namespace presseltest;

// The engine reached by path and name, as the programs reach it.
class Engine {
 public:
  using H = int64_t;
  H colour(const std::array<double, 4>& cmyk) {
    int64_t e = 0;
    const H h = lib.call(VDT_FN(KvColorCreate), cmyk.data(), 4,
                         int32_t{9} /* CMYK */, 0, &e);
    EXPECT_EQ(e, 0);
    return h;
  }
  void releaseColour(H h) { lib.call(VDT_FN(KvColorRelease), h); }
  vdt::binder::Library lib{"", VDT_FRAMEWORKS_DIR "/libVantor.so"};
};

// A chart of CMYK patches on A5 pages, written as TIFF pages by the engine.
struct EngineChart {
  EngineChart(Engine& engine, const std::vector<std::array<double, 4>>& inks, int32_t layout) : e(engine) {
    std::vector<int64_t> colours;
    for (const auto& ink : inks) colours.push_back(e.colour(ink));
    int64_t err = 0;
    h = e.lib.call(VDT_FN(KvTestChartGeneratorCreate), colours.data(),
                   static_cast<int32_t>(colours.size()), &err);
    for (int64_t c : colours) e.releaseColour(c);
    auto set = [&](vdt::binder::Exported<void(int64_t, int32_t, int64_t*)> f, int32_t v) { e.lib.call(f, h, v, &err); };
    auto setPercent = [&](vdt::binder::Exported<void(int64_t, double, int64_t*)> f, double v) { e.lib.call(f, h, v, &err); };
    set(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), layout);
    set(VDT_FN(KvTestChartGeneratorSetPaperFormat), 1);  // A5
    set(VDT_FN(KvTestChartGeneratorSetPaperOrientation), 0);
    setPercent(VDT_FN(KvTestChartGeneratorSetPatchWidthPercent), 100);
    setPercent(VDT_FN(KvTestChartGeneratorSetPatchHeightPercent), 100);
    EXPECT_EQ(err, 0);
    auto get = [&](auto f) { return int64_t(e.lib.call(f, h, &err)); };
    rows = get(VDT_FN(KvTestChartGeneratorGetNumberPatchRows));
    columns = get(VDT_FN(KvTestChartGeneratorGetNumberPatchColumns));
    pages = get(VDT_FN(KvTestChartGeneratorGetNumberOfPages));
  }
  ~EngineChart() { e.lib.call(VDT_FN(KvTestChartGeneratorRelease), h); }
  // The page files, in page order.
  std::vector<std::string> save(const std::string& path) {
    const int64_t name = e.lib.call(VDT_FN(KvUniStringCreate), path.c_str());
    int64_t err = 0;
    const int64_t n = e.lib.call(VDT_FN(KvTestChartSaveBitmapFiles), h, name, &err);
    e.lib.call(VDT_FN(KvUniStringRelease), name);
    EXPECT_EQ(err, 0);
    std::vector<std::string> files;
    const std::string stem = path.substr(0, path.size() - 4);
    for (int64_t k = 1; k <= n; ++k)
      files.push_back(n == 1 ? path : stem + "_" + std::to_string(k) + "_" + std::to_string(n) + ".tif");
    return files;
  }
  Engine& e;
  int64_t h = 0, rows = 0, columns = 0, pages = 0;
};

class PressRoundTrip : public kvtest::KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    folder = vdt::test::makeTempFolder("roundtrip").toStdString();
    pdf = QString::fromStdString(folder + "/printed.pdf");
    ::setenv("VDT_PRESSEL_OUTPUT", QFile::encodeName(pdf).constData(), 1);
    KvSimulatorSetNoise(0);
  }
  void TearDown() override {
    rec.stop("Qe Sorta");
    ::unsetenv("VDT_PRESSEL_OUTPUT");
    KvTest::TearDown();
  }
  // Prints the files as the chart page does: one object, colour space 1.
  void print(const std::vector<std::string>& files, int64_t orientation) {
    const int64_t object = printer.create();
    ASSERT_GT(object, 0);
    EXPECT_EQ(printer.print(object, files, 1, orientation, ""), PRESSEL_OK);
    EXPECT_EQ(printer.release(object), PRESSEL_OK);
    for (const std::string& f : files) QFile::remove(QString::fromStdString(f));  // as the caller does
  }
  // The reader's measurement of page `page`: Lab (M2) by row and column.
  std::map<std::pair<int, int>, std::vector<double>> measure(int64_t page) {
    rec.answers.clear();
    KvSimulatorInsertChart(page);
    command("Qe Sorta", "Measure");
    run();
    std::map<std::pair<int, int>, std::vector<double>> out;
    const auto answers = rec.to("Measure");
    EXPECT_EQ(answers.size(), 1u);
    if (answers.empty()) return out;
    EXPECT_EQ(answers.front().code, 0);
    // The spectra name the patch's row and column.
    for (const kvtest::Patch& p : answers.front().patches)
      for (const kvtest::Colour& c : p.colours)
        if (c.space == "Spectral" && c.illumination == "M2" && !c.row.empty() && !c.column.empty())
          out[{std::stoi(c.row), std::stoi(c.column)}] = p.lab("M2");
    return out;
  }
  Engine engine;
  PresselLibrary printer;
  kvtest::Recorder rec;
  std::string folder;
  QString pdf;
};

namespace {

std::vector<std::array<double, 4>> chartInks(int count) {
  std::vector<std::array<double, 4>> inks;
  for (int i = 0; i < count; ++i)
    inks.push_back({double(i % 5 * 25), double(i / 5 % 4 * 30), double(i % 3 * 45), double(i % 7 == 0 ? 60 : 0)});
  return inks;
}

} // namespace

TEST_F(PressRoundTrip, AChartPrintedIsMeasuredPatchForPatchByTheSimulatedReader) {
  // A handheld layout (a tall grid cut into pages) and a chart reader's
  // (page after page), each a little over one A5 page.
  const std::pair<int32_t, int> charts[] = {{3, 30}, {13, 130}};
  for (const auto& [layout, patches] : charts) {
    SCOPED_TRACE(layout);
    const std::vector<std::array<double, 4>> inks = chartInks(patches);
    EngineChart chart(engine, inks, layout);
    ASSERT_EQ(chart.pages, 2) << "the chart is meant to fill more than one A5 page";
    const std::vector<std::string> files = chart.save(folder + "/chart.tif");
    ASSERT_EQ(files.size(), 2u);
    print(files, 0);

    // One A5 sheet per page.
    const std::vector<QSizeF> sheets = pdfSheets(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    for (const QSizeF& s : sheets) {
      EXPECT_NEAR(s.width(), 5.83 * 72, 1.0);
      EXPECT_NEAR(s.height(), 8.27 * 72, 1.0);
    }

    // The newest print lies on the instruments: every patch where the shared
    // placement rule puts it, read as the press prints its inks.
    KvSimulatorAttach("Qe Sorta 2");
    rec.listen("Qe Sorta");
    ASSERT_EQ(KvSimulatorPageCount(), 2);
    std::map<std::pair<int, int>, std::vector<double>> read[2] = {measure(0), measure(1)};
    int checked = 0;
    for (size_t i = 0; i < inks.size(); ++i) {
      KvChartCell cell;
      ASSERT_TRUE(KvChartPatchCell(layout, chart.rows, chart.columns, chart.pages, static_cast<int64_t>(inks.size()),
                                   static_cast<int64_t>(i), &cell));
      const auto& page = read[cell.page];
      const auto at = page.find({static_cast<int>(cell.row), static_cast<int>(cell.column)});
      ASSERT_NE(at, page.end()) << "patch " << i;
      const double dots[4] = {inks[i][0] / 100, inks[i][1] / 100, inks[i][2] / 100, inks[i][3] / 100};
      double lab[3];
      KvSimulatorPrintLab(dots, 2, lab);
      EXPECT_LT(kvtest::distance(at->second, {lab[0], lab[1], lab[2]}), 0.6) << "patch " << i;
      ++checked;
    }
    EXPECT_EQ(checked, patches);
    rec.stop("Qe Sorta");
    KvSimulatorDetachAll();
    run();
  }
}

TEST_F(PressRoundTrip, ANewPrintReplacesTheOldOneOnTheInstruments) {
  KvSimulatorAttach("Qe Sorta 2");
  rec.listen("Qe Sorta");
  // Nothing printed: the built-in form.
  EXPECT_EQ(KvSimulatorPageCount(), 0);

  std::vector<std::array<double, 4>> cyan(10, {80, 0, 0, 0}), magenta(10, {0, 80, 0, 0});
  EngineChart first(engine, cyan, 3), second(engine, magenta, 3);
  print(first.save(folder + "/first.tif"), 0);
  EXPECT_EQ(KvSimulatorPageCount(), 1);
  double cyanLab[3], magentaLab[3];
  const double c[4] = {0.8, 0, 0, 0}, m[4] = {0, 0.8, 0, 0};
  KvSimulatorPrintLab(c, 2, cyanLab);
  KvSimulatorPrintLab(m, 2, magentaLab);
  auto read = measure(0);
  ASSERT_TRUE(read.count({0, 0}));
  EXPECT_LT(kvtest::distance(read[{0, 0}], {cyanLab[0], cyanLab[1], cyanLab[2]}), 0.6);

  // Printed while the instrument is attached: its next page is the new print.
  print(second.save(folder + "/second.tif"), 0);
  read = measure(0);
  ASSERT_TRUE(read.count({0, 0}));
  EXPECT_LT(kvtest::distance(read[{0, 0}], {magentaLab[0], magentaLab[1], magentaLab[2]}), 0.6);
}
