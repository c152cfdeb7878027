// The grey-chart items painted into an image: the patch's fill and white
// outline, the label's colour and place by column, the separator under
// every label but S.
#include "widgets/PatchGraphicsItems.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace patchitemstest {

QImage paintItem(QGraphicsItem& item, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(0, 0, 255));
  QPainter painter(&image);
  item.paint(&painter, nullptr, nullptr);
  return image;
}

// The box around every pixel near the colour (text is antialiased); empty when there is none.
QRect pixelsOf(const QImage& image, QColor colour, const QRect& within) {
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (std::abs(image.pixelColor(x, y).red() - colour.red()) < 60 &&
          std::abs(image.pixelColor(x, y).green() - colour.green()) < 60 &&
          std::abs(image.pixelColor(x, y).blue() - colour.blue()) < 60)
        box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace patchitemstest

using namespace patchitemstest;

TEST(PatchGraphicsItems, APatchDrawsItsLabelByColumn) {
  struct Case {
    int height, column;
    QColor text;
    int x, baseline;
  };
  const Case cases[] = {{20, 0, Qt::black, 10, 15}, {20, 3, Qt::white, 25, 15}, {21, 1, Qt::black, 10, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const QColor grey(128, 128, 128);
    PatchWithLabel patch(40, c.height, grey, QStringLiteral("H"), c.column);
    EXPECT_EQ(patch.boundingRect(), QRectF(0, 0, 40, c.height));
    EXPECT_EQ(patch.getLabel(), QStringLiteral("H"));
    EXPECT_EQ(patch.getColumnIndex(), c.column);
    const QImage image = paintItem(patch, 41, c.height + 1);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 3), grey);
    // The letter: inside, starting at x and standing on the baseline.
    const QRect inside(1, 1, 38, c.height - 1);
    const QRect letter = c.column < 2 ? pixelsOf(image, c.text, inside)
                                      : pixelsOf(image, c.text, inside.adjusted(1, 1, -1, -1));
    ASSERT_FALSE(letter.isEmpty());
    EXPECT_NEAR(letter.left(), c.x, 2);
    EXPECT_NEAR(letter.bottom(), c.baseline - 1, 1);
  }
  PatchWithLabel bare(40, 20, QColor(128, 128, 128), QStringLiteral("H"), 0);
  bare.showLabel = false;
  const QImage image = paintItem(bare, 41, 21);
  EXPECT_TRUE(pixelsOf(image, Qt::black, QRect(0, 0, 41, 21)).isEmpty());
}

TEST(PatchGraphicsItems, EveryLabelButSHasASeparator) {
  struct Case {
    const char* label;
    bool line;
  };
  for (const Case& c : {Case{"S", false}, Case{"R", true}, Case{"s", true}}) {
    SCOPED_TRACE(c.label);
    LabelWithoutPatch label(40, 20, QString::fromLatin1(c.label), 0);
    EXPECT_EQ(label.boundingRect(), QRectF(0, 0, 40, 20));
    const QImage image = paintItem(label, 41, 21);
    EXPECT_EQ(image.pixelColor(20, 20) == QColor(Qt::darkGray), c.line);
    EXPECT_FALSE(pixelsOf(image, Qt::black, QRect(0, 0, 41, 20)).isEmpty());
  }
  // Placed anywhere, the bounds stay the item's own.
  QGraphicsScene scene;
  auto* placed = new LabelWithoutPatch(40, 20, QStringLiteral("A"), 3);
  scene.addItem(placed);
  placed->setPos(100, 50);
  EXPECT_EQ(placed->boundingRect(), QRectF(0, 0, 40, 20));
}
