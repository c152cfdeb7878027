/*
 * Drives the viewer's colour list through its own handlers and checks that three things agree: the
 * rows shown, the collection in memory and the colour file on disk. Most tests add, replace or
 * remove colours, then compare rows() with stored(), which reads the file afresh, while bytes()
 * shows whether the file changed at all. The last test also follows a book colour into the 3D
 * scene and the slice.
 */
#include "GLWindow.h"
#include "GamutFixture.h"

#include "ColourCollection.h"
#include "ColourCollectionContents.h"
#include "Fandeck.h"
#include "GLRecorder.h"
#include "Swatch.h"
#include "kvListBox.h"
#include "kvNamedColour.h"

#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

// Holds an open viewer and the path of its colour file. The path is kept apart from the window, so
// the file can still be read once the window is closed or deleted.
class Colours : public GamutTest {
 protected:
  void SetUp() override {
    GamutTest::SetUp();
    window = new GLWindow();
    file = window->colors->getLocation().absoluteFilePath();
  }
  void TearDown() override {
    // The QPointer turns null when the window is destroyed elsewhere, so this never deletes it
    // twice.
    delete window.data();
    GamutTest::TearDown();
  }
  // What the file holds: each colour's name or its Lab values.
  QStringList stored() const {
    // A new collection is read on each call, so colours that are only in the window's memory do
    // not show up here.
    ColourCollection read{QFileInfo(file)};
    QStringList out;
    for (int64_t i = 0; i < read.Count(); ++i)
      out << GLWindow::rowText(read.GetItemAtIndex(i));
    return out;
  }
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < window->colorList()->RowCount(); ++r)
      out << window->colorList()->CellText(r, 2);
    return out;
  }
  void expectAligned() const {
    // The counts must match before the loop indexes the collection by row. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_EQ(window->colorList()->RowCount(), window->colors->Count());
    // Each row's tag must be the very object at the same index in the collection, not merely an
    // equal colour.
    for (int r = 0; r < window->colorList()->RowCount(); ++r)
      EXPECT_EQ(window->colorList()->RowTag(r).value<kvNamedColourPtr>(), window->colors->GetItemAtIndex(r)) << r;
  }
  QByteArray bytes() const {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QPointer<GLWindow> window;
  QString file;
};

class ColourRowText : public GamutTest {};

TEST_F(ColourRowText, NameOrTheCleanedLabValues) {
  // Values are rounded to two decimals and trailing zeros are dropped: 3.456 becomes 3.46, 0.004
  // becomes 0 and -99.999 becomes -100.
  const struct {
    QVector<double> lab;
    const char* text;
  } cases[] = {{{100, 0, 0}, "100, 0, 0"},
               {{50, -12.5, 7.25}, "50, -12.5, 7.25"},
               {{3.456, 0.004, -99.999}, "3.46, 0, -100"}};
  for (const auto& c : cases) {
    auto colour = std::make_shared<kvNamedColour>(
        std::make_shared<KvColorRef>(c.lab, Vantor::kvColorSpaceLab), QString(), false);
    EXPECT_EQ(GLWindow::rowText(colour), QString::fromLatin1(c.text));
  }
}

TEST_F(Colours, PlusAddsAWhiteTickedRowAndWritesAtOnce) {
  EXPECT_TRUE(stored().isEmpty());
  window->addColorButton_Action();
  EXPECT_EQ(rows(), QStringList{"100, 0, 0"});
  EXPECT_TRUE(window->colorList()->CellCheck(0, 0));
  EXPECT_FALSE(window->colorList()->Selected(0));
  EXPECT_FALSE(window->removeColorButton()->isEnabled());
  EXPECT_EQ(stored(), QStringList{"100, 0, 0"});
  // Its swatch is the colour's display colour in a black frame.
  QImage cell(20, 18, QImage::Format_ARGB32);
  // Blue is neither the frame nor the swatch, so an unpainted cell cannot pass the pixel checks.
  cell.fill(Qt::blue);
  {
    QPainter g(&cell);
    // Only the swatch column of an existing row is painted: column 2 holds the text, and row 1
    // lies past the single row.
    EXPECT_TRUE(window->colorList_CellBackgroundPaint(g, 0, 1));
    EXPECT_FALSE(window->colorList_CellBackgroundPaint(g, 0, 2));
    EXPECT_FALSE(window->colorList_CellBackgroundPaint(g, 1, 1));
  }
  EXPECT_EQ(cell.pixelColor(8, 8), window->colors->GetItemAtIndex(0)->getSimulation());
  EXPECT_GE(cell.pixelColor(8, 8).lightness(), 250);
  EXPECT_EQ(cell.pixelColor(1, 1), QColor(0, 0, 0));
  expectAligned();
}

TEST_F(Colours, BookColoursAreAddedInOrderWithOneWriteAndCancelWritesNothing) {
  window->addColorButton_Action();
  const QByteArray before = bytes();
  // An empty list stands for a cancelled pick.
  window->addPickedColours({});
  EXPECT_EQ(bytes(), before);
  const int64_t running = window->GL()->runCount();
  window->addPickedColours({spottest::named("Deep Red", 40, 60, 40), spottest::named("Sky", 70, -10, -30)});
  // The canvas's run count has to come back to its earlier value, so whatever a pick stops it must
  // start again, and the other way round.
  EXPECT_EQ(window->GL()->runCount(), running);
  EXPECT_EQ(rows(), QStringList({"100, 0, 0", "Deep Red", "Sky"}));
  EXPECT_EQ(stored(), rows());
  expectAligned();
}

// A colour added without saving stays unwritten through a cancelled pick:
// cancelling writes nothing at all. The next pick that adds writes both.
TEST_F(Colours, ACancelledBookPickLeavesTheFileAlone) {
  window->addColorButton_Action();
  // With false the colour joins the list but not the file, which is why stored() still gives one
  // colour below.
  window->AddColor(spottest::lab(20, 5, -5), false);
  const QByteArray before = bytes();
  ASSERT_EQ(stored(), QStringList({"100, 0, 0"}));
  window->addPickedColours({});
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(rows(), QStringList({"100, 0, 0", "20, 5, -5"}));
  expectAligned();
  window->addPickedColours({spottest::named("Sky", 70, -10, -30)});
  EXPECT_EQ(stored(), QStringList({"100, 0, 0", "20, 5, -5", "Sky"}));
  EXPECT_EQ(stored(), rows());
}

TEST_F(Colours, DoubleClickEditsTheFirstSelectedUnnamedColour) {
  window->addPickedColours({spottest::named("Deep Red", 40, 60, 40)});
  window->addColorButton_Action();
  window->addColorButton_Action();
  // A named colour alone: nothing to edit, and a double click opens nothing.
  window->colorList()->setListIndex(0);
  EXPECT_EQ(window->unnamedRowToEdit(), -1);
  window->colorList_DoubleClick();
  window->colorList()->selectRow(0);
  // Rows 0 and 2 are now selected. Row 0 is named and row 1 is unnamed but not selected, so the
  // row to edit must be 2.
  window->colorList()->selectionModel()->select(window->colorList()->model()->index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Unticked first, so that the tick found after the replacement can only come from
  // ReplaceColorAtIndex().
  window->colorList()->setCellCheck(2, 0, false);
  ASSERT_EQ(window->unnamedRowToEdit(), 2);
  window->ReplaceColorAtIndex(2, spottest::lab(50, -12.5, 7.25));
  EXPECT_EQ(rows(), QStringList({"Deep Red", "100, 0, 0", "50, -12.5, 7.25"}));
  EXPECT_TRUE(window->colorList()->CellCheck(2, 0));
  EXPECT_EQ(stored(), rows());
  expectAligned();
}

TEST_F(Colours, RemovingSelectedRowsKeepsTheOthersInOrder) {
  for (int i = 0; i < 5; ++i)
    window->AddColor(spottest::lab(10 + i, 0, 0), true);
  auto* list = window->colorList();
  list->clearSelection();
  // Two rows that do not touch show up shifting indexes: once row 1 is gone, the colour of row 3
  // sits at row 2, and removing row 3 next would take lightness 14 instead of 13.
  for (int r : {1, 3})
    list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window->colorList_Change();
  EXPECT_TRUE(window->removeColorButton()->isEnabled());
  window->removeColorButton_Action();
  EXPECT_EQ(rows(), QStringList({"10, 0, 0", "12, 0, 0", "14, 0, 0"}));
  EXPECT_EQ(stored(), rows());
  EXPECT_FALSE(window->removeColorButton()->isEnabled());
  expectAligned();
}

TEST_F(Colours, ColoursComeBackTickedAfterAReopenAndTicksAreNotStored) {
  window->AddColor(spottest::lab(50, 20, -30), true);
  window->AddColor(spottest::lab(60, 0, 0), true);
  window->colorList()->setCellCheck(0, 0, false);
  window->colorList_CellAction(0, 0);
  // Taken after the tick is cleared, so the later comparisons cover closing and reopening alone.
  // The tick that is back on row 0 after the reopen shows that its state was not stored.
  const QByteArray before = bytes();
  window->close();
  QApplication::processEvents();
  EXPECT_EQ(bytes(), before);
  window = new GLWindow();
  EXPECT_EQ(rows(), QStringList({"50, 20, -30", "60, 0, 0"}));
  EXPECT_TRUE(window->colorList()->CellCheck(0, 0));
  EXPECT_EQ(bytes(), before);
  expectAligned();
}

// A colour of a small book written by libMarluneColor's own writer, picked
// into the viewer: a sphere in the scene, a dot on its cut, and back after a
// reopen.
TEST_F(Colours, ColourBookColourReachesTheSceneTheSliceAndTheFile) {
  spottest::useMarluneColor();
  // This local hides the fixture's member of the same name. stored() still reads the member, the
  // viewer's own colour file.
  const QString file = spottest::writeDeck(profiles + "/Small.deck", QStringLiteral("Small"),
                                           {{QStringLiteral("Signal Red"), QString(), 45, 70, 50},
                                            {QStringLiteral("Deep Sea"), QString(), 30, -10, -40}});
  Fandeck book(file, false);
  book.load();
  ASSERT_EQ(book.GetSwatchCount(), 2);
  const SwatchPtr swatch = book.GetSwatch(0);
  window->addPickedColours({std::make_shared<kvNamedColour>(swatch->GetLab(), swatch->GetName(), false)});
  EXPECT_EQ(rows(), QStringList{"Signal Red"});
  EXPECT_EQ(stored(), rows());
  {
    // The recorder has to exist before the render call whose GL calls it collects.
    GLRecorder gl;
    window->GL_Render(window->GL());
    ASSERT_EQ(gl.matching("Translatef").size(), 1);
    const QStringList at = gl.matching("Translatef").first().split(' ');
    // Word 0 is the call's name, then come x, y and z. The scene puts a on x, L on y and the
    // negated b on z, so Lab 45, 70, 50 is drawn at 70, 45, -50.
    EXPECT_NEAR(at[1].toDouble(), 70, 0.5);
    EXPECT_NEAR(at[2].toDouble(), 45, 0.5);
    EXPECT_NEAR(at[3].toDouble(), -50, 0.5);
  }
  // The cut is set to the colour's own lightness of 45, where its dot is expected in pure red.
  window->Slider1()->setValue(45);
  QImage img(window->sliceView()->size(), QImage::Format_ARGB32);
  {
    QPainter p(&img);
    window->sliceView()->paintCut(p);
  }
  EXPECT_EQ(img.pixelColor(window->sliceView()->PixelLocationForColor(swatch->GetLab())), QColor(255, 0, 0));
  delete window.data();
  window = new GLWindow();
  EXPECT_EQ(rows(), QStringList{"Signal Red"});
}

}  // namespace
