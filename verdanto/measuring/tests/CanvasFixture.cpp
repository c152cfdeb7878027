#include "CanvasFixture.h"

#include "Binder.h"
#include "KvColorRef.h"
#include "KvDeltaE.h"
#include "KvDeviceRef.h"
#include "NavigationBar.h"
#include "TheDeviceSelection.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace canvastest {

std::vector<double> pressLab(const Cmyk& cmyk, int64_t condition) {
  double lab[3] = {0, 0, 0};
  KvSimulatorPrintLab(cmyk.data(), condition, lab);
  return {lab[0], lab[1], lab[2]};
}

namespace {

// Coverages that make each patch differ from its neighbours in every row
// and column by far more than the wrong-row threshold.
Cmyk colourOf(int64_t i) {
  static const double steps[] = {0.0, 0.35, 0.7, 1.0};
  return {steps[i % 4], steps[(i / 4 + i) % 4], steps[(i * 3 / 2) % 4], (i % 5 == 4) ? 0.6 : 0.0};
}

} // namespace

PrintedChart makeChart(int32_t layout, int64_t pages, int64_t rows, int64_t columns, int64_t condition) {
  PrintedChart printed;
  printed.rows = rows;
  printed.columns = columns;
  const int64_t count = pages * rows * columns;
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int64_t i = 0; i < count; ++i) {
    const Cmyk c = colourOf(i);
    printed.cmyk.push_back(c);
    names << QStringLiteral("P%1").arg(i + 1);
    sources << std::make_shared<KvColorRef>(QVector<double>{c[0] * 100, c[1] * 100, c[2] * 100, c[3] * 100},
                                            Vantor::kvColorSpaceCMYK);
    const auto l = pressLab(c, condition);
    references << std::make_shared<KvColorRef>(QVector<double>{l[0], l[1], l[2]}, Vantor::kvColorSpaceLab);
  }
  printed.chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, pages, columns, rows,
                                                           Vantor::KvInstrumentLayoutTypes(layout), false);
  return printed;
}

void printPages(const PrintedChart& printed) {
  KvSimulatorClearPages();
  for (int64_t p = 0; p < printed.chart->getPageCount(); ++p) {
    const auto page = printed.chart->getPageAtIndex(p);
    std::vector<double> cells;
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const auto patch = page->getPatchAtGridPosition(r, c);
        const Cmyk cmyk = patch ? printed.cmyk.at(size_t(patch->getIndex() - 1)) : Cmyk{0, 0, 0, 0};
        cells.insert(cells.end(), cmyk.begin(), cmyk.end());
      }
    KvSimulatorAddPage(page->getRowCount(), page->getColumnCount(), cells.data());
  }
}

void CanvasTest::SetUp() {
  InstrumentsTest::SetUp();
  static bool loaded = false;
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    loaded = true;
  }
  skin = std::make_unique<skintest::TestSkin>(false);
  QDir().mkpath(skin->root() + QStringLiteral("/profiles"));
  // The profiles of the bundle that reading and writing a chart use.
  for (const char* name : {"sRGB-Profile.icc", "Korvel Generic Lab Profile.icm", "VDT Generic CMYK Profile.icc"})
    QFile::copy(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/") + QLatin1String(name),
                skin->root() + QStringLiteral("/profiles/") + QLatin1String(name));
  TheDeviceSelection::CurrentMMode = 0;
  TheDeviceSelection::IsSpotMode = false;
  NavigationBar::locked = false;
  MeasuringAlerts::beep = [this] { ++beeps; };
  MeasuringAlerts::showMessage = [this](const QString& text) { shownMessages << text; };
}

void CanvasTest::TearDown() {
  if (canvas)
    canvas->Event_Close();
  canvas.reset();
  skin.reset();
  MeasuringAlerts::beep = [] {};
  MeasuringAlerts::showMessage = [](const QString&) {};
  InstrumentsTest::TearDown();
}

void CanvasTest::openCanvas() {
  canvas = std::make_unique<MeasurementChart>();
  canvas->DeviceMessage = [this](int64_t m) {
    if (m != 0)
      messages.push_back(m);
  };
  canvas->RowSelected = [this](int64_t r) { rowsSelected.push_back(r); };
  canvas->pageNumberChanged = [this](int64_t n, int64_t c) { pagesShown.emplace_back(n, c); };
  canvas->averagingIndexChanged = [this](int64_t i) { averaging.push_back(i); };
  canvas->SortaActivity = [this](bool b) { readerActivity.push_back(b); };
  canvas->pageMeasureComplete = [this] { ++pagesCompleted; };
  canvas->isActive = [this] { return active; };
  canvas->Event_Open();
  canvas->setMeasurementActive(true);
}

void CanvasTest::show(const PrintedChart& printed, int64_t passes) {
  canvas->setNumberOfAveragingPasses(passes);
  canvas->setMeasurementGrid(printed.chart, -1);
}

double CanvasTest::worstOnPage(const PrintedChart& printed, int64_t pageIndex, int64_t condition) const {
  const auto page = printed.chart->getPageAtIndex(pageIndex);
  double worst = 0;
  for (const auto& patch : page->placedPatches()) {
    const auto measured = patch->getMeasuredValue();
    if (!measured)
      return -1;
    const auto l = pressLab(printed.cmyk.at(size_t(patch->getIndex() - 1)), condition);
    const auto expected = std::make_shared<KvColorRef>(QVector<double>{l[0], l[1], l[2]}, Vantor::kvColorSpaceLab);
    worst = std::max(worst, KvDeltaE::DeltaE2000(measured, expected, 1, 1, 1));
  }
  return worst;
}

int64_t CanvasTest::measuredOnPage(int64_t pageIndex) const {
  int64_t n = 0;
  for (const auto& patch : canvas->getTarget()->getPageAtIndex(pageIndex)->placedPatches())
    if (patch->getMeasuredValue())
      ++n;
  return n;
}

std::shared_ptr<KvDeviceRef> CanvasTest::handheld(const char* model, const char* mode) {
  EXPECT_NE(KvSimulatorAttach(model), 0);
  auto dav = KvDeviceHelper::getZaDav();
  EXPECT_NE(dav, nullptr);
  if (!dav)
    return dav;
  KvSimulatorSetCalibrated(dav->name()->toText().toLatin1().constData(), true);
  dav->doSetMode(KvStringRef::fromText(QString::fromLatin1(mode)));
  settle();
  return dav;
}

void CanvasTest::scan(const QString& device, int64_t page, int64_t row) {
  KvSimulatorSetHandheldPosition(page, row, 0);
  KvSimulatorTriggerReading(device.toLatin1().constData());
  settle();
}

QString CanvasTest::attribute(const std::shared_ptr<KvDeviceRef>& device, const char* key) {
  return device->GetAttribute(QString::fromLatin1(key))->toText();
}

} // namespace canvastest
