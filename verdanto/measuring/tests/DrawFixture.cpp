/*
 * Sets up paint tests for the measuring canvas and offers the steps they share. SetUp has the skin
 * make its pictures and keeps their colours, openSized then gives a canvas, measureAll feeds it
 * scans, and paintCanvas renders it to an image whose pixels near compares with those colours. The
 * region and the shift key hook are static state, so TearDown resets both.
 */
#include "DrawFixture.h"

#include "ConfigurationUtilities.h"
#include "KvDeviceRef.h"
#include "QC.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>

#include <cstdlib>

namespace drawtest {

// Alpha is not compared, so an unpainted, transparent pixel reads as black here.
bool near(const QImage& picture, int x, int y, QColor colour) {
  const QColor seen = picture.pixelColor(x, y);
  return std::abs(seen.red() - colour.red()) <= 1 && std::abs(seen.green() - colour.green()) <= 1 &&
         std::abs(seen.blue() - colour.blue()) <= 1;
}

void DrawTest::SetUp() {
  CanvasTest::SetUp();
  const QString display = QStringLiteral("measurement display");
  colours.topLeft = skin->picture(display, "TopLeftGlow", {kCornerW, kCornerH});
  colours.topRight = skin->picture(display, "TopRightGlow", {kCornerW, kCornerH});
  colours.top = skin->picture(display, "TopGlow", {4, kCornerH});
  colours.bottomLeft = skin->picture(display, "BottomLeftGlow", {kCornerW, kCornerH});
  colours.bottomRight = skin->picture(display, "BottomRightGlow", {kCornerW, kCornerH});
  colours.bottom = skin->picture(display, "BottomGlow", {4, kCornerH});
  colours.left = skin->picture(display, "LeftGlow", {kCornerW, 4});
  colours.right = skin->picture(display, "RightGlow", {kCornerW, 4});
  colours.status = QColor(235, 235, 235);
  colours.pass = QColor(0, 160, 0);
  colours.fail = QColor(200, 0, 0);
  skin->picture(display, "validationstatus", {kStatusW, kStatusH}, colours.status);
  skin->picture(display, "pass", {kIconSize, kIconSize}, colours.pass);
  skin->picture(display, "fail", {kIconSize, kIconSize}, colours.fail);
  // Both tolerance folders must be there: a name not in the user's is
  // sought in the configuration's.
  ConfigurationUtilities::currentRegion = "EU";
  QDir().mkpath(skin->root() + "/versions/1 EU/tolerances");
  openPreferences();
  MeasuringAlerts::shiftKeyDown = [] { return false; };
}

void DrawTest::TearDown() {
  CanvasTest::TearDown();
  ConfigurationUtilities::currentRegion.clear();
  MeasuringAlerts::shiftKeyDown = [] { return false; };
}

void DrawTest::openSized(int width, int height) {
  openCanvas();
  canvas->resize(width, height);
}

QImage DrawTest::paintCanvas() {
  QImage picture(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; without the fill, unpainted places would show random
  // colours.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  canvas->Event_Paint(p);
  p.end();
  return picture;
}

void DrawTest::writeTolerances(const QString& name, const QByteArray& xml) {
  vdt::test::writeFile(QC::GetQCFolder(false) + "/" + name + ".qet", xml);
}

bool DrawTest::measureAll(const canvastest::PrintedChart& printed, int64_t passes) {
  // An instrument that is already connected is kept; a handheld is attached just when there is
  // none.
  if (!KvDeviceHelper::getZaDav()) {
    if (!handheld("Za Dav 3", "ScanningReflectance"))
      return false;
  }
  canvas->ZaDav2Updated();
  settle();
  for (int64_t pass = 0; pass < passes; ++pass)
    for (int64_t page = 0; page < printed.chart->getPageCount(); ++page)
      for (int64_t row = 0; row < printed.chart->getPageAtIndex(page)->getRowCount(); ++row) {
        // A row counts as refused when its scan adds a message, and the first refusal ends the
        // run.
        const size_t before = messages.size();
        scan(QStringLiteral("Za Dav 3"), page, row);
        if (messages.size() != before)
          return false;
      }
  return true;
}

// Cell sizes are cut to whole pixels before they are multiplied: with a width of 30.7, column 2
// gives 10 + 2 * 30 + 15 = 85.
QPoint DrawTest::cellCentre(int64_t k, int64_t j) const {
  const int w = int(canvas->patchScreenWidth()), h = int(canvas->patchScreenHeight());
  return QPoint(10 + int(j) * w + w / 2, 10 + int(k) * h + h / 2);
}

} // namespace drawtest
