#pragma once
// The measuring canvas with a skin whose every picture is a solid colour of
// its own (so a pixel tells which piece lies there), a tolerance folder for
// verification charts, and paints into a picture of the canvas's size.

#include "CanvasFixture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace drawtest {

// The skin's colours, as the fixture made them.
struct SkinColours {
  QColor topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
  QColor status, pass, fail;
  QColor highlight = QColor(0, 200, 0);  // the skin default "highlightcolor"
};

// Sizes of the pictures.
constexpr int kCornerW = 6, kCornerH = 5, kStatusW = 300, kStatusH = 100, kIconSize = 20;

class DrawTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh canvas of the size, opened and switched on.
  void openSized(int width, int height);
  // What a paint of the canvas draws, at the canvas's size.
  QImage paintCanvas();
  // A tolerance file of the name in the user's tolerance folder.
  static void writeTolerances(const QString& name, const QByteArray& xml);
  // Scans every row of every page with the third-generation handheld, once
  // per averaging pass; false when a row was refused.
  bool measureAll(const canvastest::PrintedChart& printed, int64_t passes = 1);
  // The centre of the cell of row k and column j (both from 0).
  QPoint cellCentre(int64_t k, int64_t j) const;

  SkinColours colours;
};

// Whether the pixel at (x, y) is the colour, within a step of rounding.
bool near(const QImage& picture, int x, int y, QColor colour);

} // namespace drawtest
