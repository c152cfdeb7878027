// The chart reader: the user inserts a chart, the reader prescans it for its
// geometry and reads the whole page in one pass, then ejects it.

#include <algorithm>

#include "SimulatorParts.h"

namespace kv::sim {

std::vector<int> readerConditions(Device* d) {
  if (d->generation >= 2) return {0, 1, 2};
  return {attribute(d, "IlluminationMode") == "1" ? 2 : 0};
}

void ejectChart(Handle device) {
  Device* d = asDevice(device);
  if (!d || d->chartPage < 0) return;
  d->chartPage = -1;
  setAttribute(d, "ChartInDevice", "NO");
  changed(device, kChangeAttributes);
}

// The user feeds the reader the pages of the print, one after the other.
void autoInsertPage(Handle device, int64_t page, int64_t delay) {
  if (!autoScanning() || !pagesToFeed() || page >= pageCount()) return;
  retain(device);
  queue(delay, [device, page] {
    KV_LOCK;
    Device* dd = asDevice(device);
    if (dd && dd->connected && dd->chartPage < 0) {
      dd->chartPage = page;
      setAttribute(dd, "ChartInDevice", "YES");
      changed(device, kChangeAttributes);
    }
    release(device);
  });
}

namespace {

// The virtual charts' layout, mm: quarter-inch patches, a large bar before
// the first row and a margin on either side.
constexpr double kSortaPatch = 6.35, kSortaMargin = 10.0, kSortaBarWidth = 3.0, kSortaBarDistance = 4.0,
                 kSortaFirstLine = 12.0, kSortaMarker = 1.5;

bool barcodeChart(Device* d) {
  std::string type = attribute(d, "ChartType");
  return type == "BarcodeChartInfo" || type == "BarcodeWorkflow";
}

// A barcode chart tells the reader its own geometry.
void reportBarcodeGeometry(Device* d, const Page& p) {
  setAttribute(d, "NumberOfRows", std::to_string(p.rows));
  setAttribute(d, "NumberOfColumns", std::to_string(p.columns));
  const std::pair<const char*, double> lengths[] = {
      {"ChartWidth", 2 * kSortaMargin + kSortaPatch * static_cast<double>(p.columns)},
      {"LargeBarWidth", kSortaBarWidth},
      {"LargeBarHeight", kSortaPatch},
      {"DistanceToLargeBar", kSortaBarDistance},
      {"DistanceToFirstLineY", kSortaFirstLine},
      {"MarkerDistance", kSortaMarker},
      {"PatchWidth", kSortaPatch},
      {"PatchHeight", kSortaPatch},
      {"DistanceToFirstField", kSortaMargin}};
  for (const auto& [key, value] : lengths) setAttribute(d, key, formatNumber(value));
}

} // namespace

bool readerCommand(Handle device, Device* d, Handle command, const std::string& lname) {
  auto answer = [&](int64_t code, Handle set = 0, const std::string& rename = {}, int64_t delay = 0) {
    respond(delay, makeResponse(d, command, rename, code, set));
  };
  if (lname == "prescan") {
    if (d->chartPage < 0) {
      answer(KV_RESULT_NO_CHART, 0, {}, 300);
      return true;
    }
    // A native chart keeps the geometry the program sent.
    if (barcodeChart(d)) reportBarcodeGeometry(d, pageAt(d->chartPage));
    // The bar code printed on the page; a page without one reads as its
    // number and the print's page count.
    const Page& inside = pageAt(d->chartPage);
    setAttribute(d, "BarcodeText",
                 !inside.barcode.empty() ? inside.barcode
                                         : std::to_string(d->chartPage + 1) + " " + std::to_string(pageCount()));
    answer(KV_RESULT_OK, 0, {}, 700);
    return true;
  }
  if (lname == "cancelmeasure") {
    d->measureToken++;  // a page under way answers as cancelled
    ejectChart(device);
    answer(KV_RESULT_OK, 0, {}, 100);
    return true;
  }
  if (lname == "measure") {
    // The whole page inside, read after the page has passed through.
    if (d->chartPage < 0) {
      answer(KV_RESULT_NO_CHART, 0, {}, 200);
      return true;
    }
    answer(KV_RESULT_OK, 0, "BeginMeasure");
    uint64_t token = ++d->measureToken;
    retain(device);
    retain(command);
    queue(2500, [device, command, token] {
      KV_LOCK;
      Device* dev = asDevice(device);
      if (dev) {
        if (!dev->connected) {
          respond(0, makeResponse(dev, command, {}, KV_RESULT_NOT_CONNECTED, 0));
        } else if (dev->measureToken != token || dev->chartPage < 0) {
          respond(0, makeResponse(dev, command, {}, KV_RESULT_CANCELLED, 0));
        } else {
          Script script = nextScript(dev);
          if (script.behaviour == KV_SIM_READ_FAIL) {
            respond(0, makeResponse(dev, command, {}, script.code ? script.code : int64_t{KV_RESULT_FAILED}, 0));
          } else {
            const Page& p = pageAt(dev->chartPage);
            std::vector<Reading> readings;
            for (int64_t r = 0; r < p.rows; ++r) {
              for (int64_t c = 0; c < p.columns; ++c) {
                Reading rd;
                rd.row = r;
                rd.column = c;
                rd.cmyk = patchAt(p, r, c);
                readings.push_back(rd);
              }
            }
            // A dual scan pulls the page through once per condition, and
            // delivers the page after each pass.
            std::vector<std::vector<int>> passes;
            if (dev->modeText == "ScanningReflectanceDual")
              for (int condition : dev->generation >= 2 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2})
                passes.push_back({condition});
            else
              passes.push_back(readerConditions(dev));
            for (const std::vector<int>& conditions : passes) {
              Handle set = makeSet(readings, conditions);
              respond(0, makeResponse(dev, command, {}, KV_RESULT_OK, set));
              release(set);
            }
            autoInsertPage(device, dev->chartPage + 1, 4000);
          }
          ejectChart(device);
        }
      }
      release(command);
      release(device);
    });
    return true;
  }
  return false;
}

} // namespace kv::sim

namespace kv {

using namespace sim;

void simulatorInsertChart(int64_t page) {
  refreshPress();
  Handle h = deviceNamed("Qe Sorta");
  Device* d = asDevice(h);
  if (!d || !d->connected) return;
  d->chartPage = std::clamp<int64_t>(page, 0, pageCount() - 1);
  setAttribute(d, "ChartInDevice", "YES");
  changed(h, kChangeAttributes);
}

void simulatorRemoveChart() {
  Handle h = deviceNamed("Qe Sorta");
  if (asDevice(h)) ejectChart(h);
}

} // namespace kv
