// The review swatch: blank before a colour, then filled with the screen
// colour inside a one-pixel black frame.
#include "ProfilingFixture.h"
#include "ReviewSwatch.h"

using namespace proftest;

using Swatch = ProfilingTest;

TEST_F(Swatch, BlankUntilSetColourThenFilledInsideABlackFrame) {
  QWidget host;
  host.resize(100, 60);
  QPalette p = host.palette();
  p.setColor(QPalette::Window, QColor(12, 34, 56));
  host.setPalette(p);
  host.setAutoFillBackground(true);
  // The host owns the swatch and deletes it. Its geometry equals the rectangle grabbed below, so
  // picture coordinates are swatch coordinates: x 0 to 40, y 0 to 17, centre (20, 9).
  auto* swatch = new ReviewSwatch(&host);
  swatch->setGeometry(10, 10, 41, 18);
  host.show();
  QImage before = host.grab(QRect(10, 10, 41, 18)).toImage();
  EXPECT_EQ(before.pixelColor(0, 0), QColor(12, 34, 56));
  EXPECT_EQ(before.pixelColor(20, 9), QColor(12, 34, 56));

  swatch->SetColour(labColour(50, 60, 30));
  ASSERT_TRUE(swatch->ref);
  const QColor fill = swatch->ref->getDisplayColour();
  QImage after = host.grab(QRect(10, 10, 41, 18)).toImage();
  // Four corners and two edge midpoints must be black while (1, 1) is already fill, which pins the
  // frame to one pixel.
  for (const QPoint edge : {QPoint(0, 0), QPoint(40, 0), QPoint(0, 17), QPoint(40, 17), QPoint(20, 0), QPoint(0, 9)})
    EXPECT_EQ(after.pixelColor(edge), QColor(0, 0, 0)) << edge.x() << "," << edge.y();
  EXPECT_EQ(after.pixelColor(20, 9), fill);
  EXPECT_EQ(after.pixelColor(1, 1), fill);
  // With b* at +30 the colour is warm, so a neutral or black fill fails here.
  EXPECT_GT(fill.red(), fill.blue());
}
