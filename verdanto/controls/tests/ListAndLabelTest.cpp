// The skinned list box's cell painting, the label's skin font and tag slot,
// and the wallpaper.
#include "Errors.h"
#include "Preferences.h"
#include "SkinFixture.h"
#include "Wallpaper.h"
#include "kvLabel.h"
#include "kvListBox.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
// The background, outline and text colours that the list is expected to read from the test skin.
const QColor kBack(36, 40, 47), kLine(255, 0, 0), kText(0, 0, 255);

// Paints one cell as the list box does and returns it.
QImage cell(kvListBox& list, int row, int column, QSize size) {
  QImage img(size, QImage::Format_ARGB32);
  // A pixel that the list fails to paint stays transparent and cannot pass for the background
  // colour.
  img.fill(Qt::transparent);
  QPainter g(&img);
  list.CellBackgroundPaint(g, row, column);
  return img;
}
}  // namespace

TEST(ListBox, SetupOnceAtTheFirstOpen) {
  TestSkin skin;
  kvListBox a;
  // Unlike the push button, a list box does no setup in its constructor; the first Event_Open does
  // it.
  EXPECT_FALSE(kvListBox::hasSetup);
  int opened = 0;
  QObject::connect(&a, &kvListBox::Open, [&] { ++opened; });
  a.Event_Open();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(kvListBox::hasSetup);
  EXPECT_TRUE(same(kvListBox::backColor, kBack));
  EXPECT_TRUE(same(kvListBox::outlineColor, kLine));
  EXPECT_TRUE(same(kvListBox::textCol, kText));
  EXPECT_EQ(a.QWidget::font().family(), "DejaVu Sans");
  // Later lists use the values read: the skin is not read again.
  kvListBox::outlineColor = Qt::green;
  kvListBox b;
  b.Event_Open();
  EXPECT_TRUE(same(kvListBox::outlineColor, Qt::green));
}

TEST(ListBox, OpenWithoutSkinDefaultsRaisesAndRetries) {
  TestSkin skin(false);
  kvListBox a;
  EXPECT_THROW(a.Event_Open(), vdt::shell::MissingObjectException);
  // The failed open must leave the flag false, or the second list would skip setup and open
  // without the skin's values.
  EXPECT_FALSE(kvListBox::hasSetup);
  Preferences::Initialize("VIZi3");
  kvListBox b;
  b.Event_Open();
  EXPECT_TRUE(kvListBox::hasSetup);
}

TEST(ListBox, OutlinesOfExistingRowsOnly) {
  TestSkin skin;
  kvListBox list;
  list.Event_Open();
  list.setDefaultRowHeight(20);
  list.AddRow({"a"});
  list.AddRow({"b"});
  list.AddRow({"c"});
  // Read back instead of taken as 20, so the bottom line is looked for at the row height really in
  // use.
  const int h = list.DefaultRowHeight();
  // One column: a closed box.
  QImage c = cell(list, 0, 0, {50, h});
  EXPECT_TRUE(same(c.pixelColor(0, 10), kLine));
  EXPECT_TRUE(same(c.pixelColor(49, 10), kLine));
  EXPECT_TRUE(same(c.pixelColor(25, 0), kLine));
  EXPECT_TRUE(same(c.pixelColor(25, h - 1), kLine));
  EXPECT_TRUE(same(c.pixelColor(25, 10), kBack));
  // Rows below the last one are only filled.
  c = cell(list, 3, 0, {50, h});
  EXPECT_TRUE(same(c.pixelColor(0, 0), kBack));
  EXPECT_TRUE(same(c.pixelColor(49, h - 1), kBack));
  // Three columns: no right edge inside the cell.
  list.setColumnCount(3);
  // Column 2 is the last of three, and even there x = 49 shows background: the closed box belongs
  // to a single column only.
  c = cell(list, 1, 2, {50, h});
  EXPECT_TRUE(same(c.pixelColor(0, 10), kLine));
  EXPECT_TRUE(same(c.pixelColor(49, 10), kBack));
  EXPECT_TRUE(same(c.pixelColor(49, 0), kLine));
}

TEST(ListBox, PageHandlersRunAfterTheSkin) {
  TestSkin skin;
  kvListBox list;
  list.Event_Open();
  list.AddRow({"a"});
  QImage img(30, 20, QImage::Format_ARGB32);
  QPainter g(&img);
  // Without page handlers both calls answer false, although the background has been filled and the
  // pen set to the skin's text colour.
  EXPECT_FALSE(list.CellBackgroundPaint(g, 0, 0));
  EXPECT_FALSE(list.CellTextPaint(g, 0, 0, 4, 12));
  EXPECT_TRUE(same(g.pen().color(), kText));
  list.CellBackgrounPaint = [](QPainter& p, int, int) {
    p.fillRect(5, 5, 2, 2, Qt::white);
    return true;
  };
  // Answers true only if row, column and both positions arrive unchanged, so the result below also
  // checks how they are passed on.
  list.TextPaint = [](QPainter&, int row, int column, int x, int y) { return row == 0 && column == 0 && x == 4 && y == 12; };
  EXPECT_TRUE(list.CellBackgroundPaint(g, 0, 0));
  EXPECT_TRUE(list.CellTextPaint(g, 0, 0, 4, 12));
  g.end();
  // White over the fill shows that the handler painted after the skin; in the other order the
  // background would have covered it.
  EXPECT_TRUE(same(img.pixelColor(5, 5), Qt::white));
  EXPECT_TRUE(same(img.pixelColor(10, 10), kBack));
}

TEST(ListBox, EmptyListShowsBackgroundWithoutOutlines) {
  TestSkin skin;
  kvListBox list;
  list.resize(80, 60);
  list.Event_Open();
  list.setDefaultRowHeight(20);
  // Renders the whole widget, since there is no cell to paint. (0, 0) would be an outline corner
  // if a first row existed, and y = 30 falls where a second 20-pixel row would lie.
  const QImage shot = skintest::render(list);
  EXPECT_TRUE(same(shot.pixelColor(0, 0), kBack));
  EXPECT_TRUE(same(shot.pixelColor(10, 30), kBack));
}

TEST(Label, SkinFontAndTag) {
  TestSkin skin;
  kvLabel a("Lab"), b("CMYK");
  EXPECT_FALSE(a.hasTag());
  EXPECT_TRUE(a.Tag().isNone());
  a.Event_Open();
  kvLabel::Font = "Changed";  // the second label uses the values read, not the file
  b.Event_Open();
  EXPECT_EQ(a.font().family(), "DejaVu Sans");
  // A point a pixel, as the skinned controls draw their text.
  EXPECT_EQ(a.font().pixelSize(), 12);
  EXPECT_EQ(b.font().pixelSize(), 12);
  EXPECT_EQ(a.text(), "Lab");
  const kvTag tag = kvTag::text("L*");
  a.setTag(tag);
  EXPECT_TRUE(a.hasTag());
  // Compares the object held, not its text: a second kvTag::text("L*") would make a new string and
  // be a different tag.
  EXPECT_TRUE(a.Tag().sameObject(tag));
  // An empty tag clears the slot.
  a.setTag(kvTag());
  EXPECT_FALSE(a.hasTag());
}

TEST(Wallpaper, PictureAtTheCornerLoadedOnce) {
  TestSkin skin;
  const QColor wall = skin.picture("application", "wallpaper", {20, 10});
  Wallpaper big, small;
  // One wallpaper is larger than the 20 by 10 picture and one smaller.
  big.resize(40, 30);
  small.resize(5, 5);
  big.backgroundColour = [] { return QColor(9, 8, 7); };
  big.Event_Open();
  small.Event_Open();
  EXPECT_TRUE(same(big.fillColour(), QColor(9, 8, 7)));
  // Without a backgroundColour handler the fill colour is black.
  EXPECT_TRUE(same(small.fillColour(), Qt::black));
  // The picture covers x 0 to 19 and y 0 to 9 only. (25, 5) and (5, 20) stay transparent, so it is
  // neither stretched nor repeated.
  QImage shot = paint(big);
  EXPECT_TRUE(same(shot.pixelColor(19, 9), wall));
  EXPECT_EQ(shot.pixelColor(25, 5).alpha(), 0);
  EXPECT_EQ(shot.pixelColor(5, 20).alpha(), 0);
  EXPECT_TRUE(same(paint(small).pixelColor(4, 4), wall));
}

TEST(Wallpaper, MissingFolderIsLookedUpOnce) {
  TestSkin skin;
  Wallpaper a;
  a.resize(10, 10);
  a.Event_Open();
  // The flag is set even though nothing was found. It is shared by the class, so the picture added
  // next is not looked up by the second wallpaper, which paints nothing.
  EXPECT_TRUE(Wallpaper::hasLoaded);
  skin.picture("application", "wallpaper");
  Wallpaper b;
  b.resize(10, 10);
  b.Event_Open();
  EXPECT_EQ(paint(b).pixelColor(2, 2).alpha(), 0);
}
