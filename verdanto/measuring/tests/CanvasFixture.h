#pragma once
// The measuring canvas on the simulated instruments: a chart whose patches
// are printed on the instruments' virtual press (references are the press's
// own Lab values), a canvas opened and switched on with a host that records
// its events, and everything driven on one thread by pumping the simulator.

#include "InstrumentsFixture.h"
#include "MeasurementChart.h"
#include "SkinFixture.h"

#include <array>
#include <memory>
#include <vector>

namespace canvastest {

using Cmyk = std::array<double, 4>;  // coverage 0..1

// The press's Lab value of a CMYK patch under a condition (0 M0, 1 M1, 2 M2).
std::vector<double> pressLab(const Cmyk& cmyk, int64_t condition);

struct PrintedChart {
  std::shared_ptr<kvChartMeasurementGrid> chart;
  std::vector<Cmyk> cmyk;  // by patch, in chart order
  int64_t rows = 0, columns = 0;
};

// A chart of the layout with the given pages, rows and columns, one
// distinct colour per patch (neighbouring rows far apart), references under
// the condition.
PrintedChart makeChart(int32_t layout, int64_t pages, int64_t rows, int64_t columns, int64_t condition);
// The chart's pages on the press, in page order, cell for cell as the model
// places the patches (paper where a page has no patch).
void printPages(const PrintedChart& printed);

class CanvasTest : public instest::InstrumentsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh canvas, opened, measuring on, its host answering isActive.
  void openCanvas();
  // Shows the chart with the given averaging passes (first page).
  void show(const PrintedChart& printed, int64_t passes = 1);
  // The largest CIEDE2000 between a page's stored readings and the press
  // under the condition; -1 when a patch of the page has no reading.
  double worstOnPage(const PrintedChart& printed, int64_t pageIndex, int64_t condition) const;
  int64_t measuredOnPage(int64_t pageIndex) const;
  // A calibrated handheld of the model in the mode, known to the helper.
  std::shared_ptr<KvDeviceRef> handheld(const char* model, const char* mode);
  // The simulated user scans the row (from 0) of the page.
  void scan(const QString& device, int64_t page, int64_t row);
  static QString attribute(const std::shared_ptr<KvDeviceRef>& device, const char* key);

  // The skin's resources, with the display profiles the engine needs.
  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<MeasurementChart> canvas;
  std::vector<int64_t> messages;          // DeviceMessage, 0 of ping left out
  std::vector<int64_t> rowsSelected;      // RowSelected
  std::vector<std::pair<int64_t, int64_t>> pagesShown;  // pageNumberChanged
  std::vector<int64_t> averaging;         // averagingIndexChanged
  std::vector<bool> readerActivity;       // SortaActivity
  int pagesCompleted = 0;                 // pageMeasureComplete
  int beeps = 0;
  QStringList shownMessages;
  bool active = true;
};

} // namespace canvastest
