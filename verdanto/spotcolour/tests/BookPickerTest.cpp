// The colour-book picker over books written by libMarluneColor in the
// resources folder "library": book list, filter, selection and result.
#include "MarluneColorPickerWindow.h"
#include "SpotFixture.h"

#include "Lab2SRGBTransformer.h"
#include "Vantor.h"
#include "kvListBox.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace spottest;

namespace {

class BookPicker : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    useMarluneColor();
  }
  // Not part of SetUp, because one test needs a picker without books. Call it before building the
  // window. The entries mix "PMS" and "pms", at the start and at the end of the number, to give
  // the filter something to tell apart.
  void books() {
    QDir().mkpath(resources + "/library");
    writeDeck(resources + "/library/A.deck", "Alpha",
              {{"PMS 100 C", "Marlune", 90, -5, 60},
               {"Warm Red", "Marlune", 52, 68, 55},
               {"pms 2000 u", "Marlune", 40, 10, -50},
               {"Cool Grey 1", "Marlune", 85, 0, 2}});
    writeDeck(resources + "/library/B.deck", "Bravo",
              {{"Blue 072", "Marlune", 25, 20, -70}, {"Red 032 PMS", "Marlune", 50, 70, 40}});
  }
  // Column 1 holds the colour number; column 0 is the painted swatch and carries no text to
  // compare.
  static QStringList numbers(const MarluneColorPickerWindow& w) {
    QStringList out;
    for (int row = 0; row < w.colorList->RowCount(); ++row)
      out << w.colorList->CellText(row, 1);
    return out;
  }
  // Adds rows to the selection without clearing it, so a list of rows ends up selected together,
  // whatever order they are given in.
  static void select(MarluneColorPickerWindow& w, std::initializer_list<int> rows) {
    for (int row : rows)
      w.colorList->selectionModel()->select(w.colorList->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
};

}  // namespace

TEST_F(BookPicker, OpensOnTheFirstBookWithEveryColourInOrderAndNoneSelected) {
  books();
  MarluneColorPickerWindow w;
  EXPECT_EQ(w.windowTitle(), "Choose a Color");
  EXPECT_EQ(w.windowModality(), Qt::WindowModal);
  ASSERT_EQ(w.fandeckList->RowCount(), 2);
  EXPECT_EQ(w.fandeckList->CellText(0, 0), "Alpha");
  EXPECT_EQ(w.fandeckList->CellText(1, 0), "Bravo");
  EXPECT_TRUE(w.fandeckList->Selected(0));
  EXPECT_EQ(numbers(w), (QStringList{"PMS 100 C", "Warm Red", "pms 2000 u", "Cool Grey 1"}));
  EXPECT_TRUE(w.colorList->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(w.okButton->isEnabled());
}

TEST_F(BookPicker, WithoutBooksBothListsStayEmptyAndOnlyCancelCloses) {
  // No library folder is written here, so the lists are empty from the start and OK has nothing to
  // return.
  MarluneColorPickerWindow w;
  EXPECT_EQ(w.fandeckList->RowCount(), 0);
  EXPECT_EQ(w.colorList->RowCount(), 0);
  EXPECT_FALSE(w.okButton->isEnabled());
  w.cancelButton->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(w.resultColors.isEmpty());
}

TEST_F(BookPicker, TheFilterTrimsAndMatchesTheNumberAnywhereIgnoringCase) {
  books();
  struct Case {
    const char* typed;
    QStringList listed;
  };
  // Blanks alone count as no filter and list the whole book. "00" finds both 100 and 2000, which
  // shows that the match may lie in the middle.
  const Case cases[] = {
      {"   ", {"PMS 100 C", "Warm Red", "pms 2000 u", "Cool Grey 1"}},
      {" pms ", {"PMS 100 C", "pms 2000 u"}},
      {"PMS", {"PMS 100 C", "pms 2000 u"}},
      {"00", {"PMS 100 C", "pms 2000 u"}},
      {"rey", {"Cool Grey 1"}},
      {"Marlune", {}},  // the company is not searched
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MarluneColorPickerWindow w;
    // Keys arrive one at a time, so the list is filtered for every partial text on the way to the
    // final one.
    QTest::keyClicks(w.searchField, c.typed);
    EXPECT_EQ(numbers(w), c.listed);
  }
}

TEST_F(BookPicker, TypingDropsTheSelectionAndTheResult) {
  books();
  MarluneColorPickerWindow w;
  select(w, {1});
  EXPECT_TRUE(w.okButton->isEnabled());
  // Row 1, "Warm Red", still matches "r" and stays listed, yet it loses its selection: each change
  // of the filter starts the selection anew.
  QTest::keyClick(w.searchField, 'r');
  EXPECT_EQ(numbers(w), (QStringList{"Warm Red", "Cool Grey 1"}));
  EXPECT_TRUE(w.colorList->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(w.okButton->isEnabled());
  EXPECT_TRUE(w.resultColors.isEmpty());
}

TEST_F(BookPicker, SelectingEnablesOkAndClearingDisablesIt) {
  books();
  MarluneColorPickerWindow w;
  select(w, {2});
  EXPECT_TRUE(w.okButton->isEnabled());
  w.colorList->clearSelection();
  EXPECT_FALSE(w.okButton->isEnabled());
}

TEST_F(BookPicker, AnotherBookKeepsTheFilter) {
  books();
  MarluneColorPickerWindow w;
  QTest::keyClicks(w.searchField, "pms");
  select(w, {0});
  // The second book is filtered by the text already typed: "Red 032 PMS" contains it, "Blue 072"
  // does not.
  w.fandeckList->setListIndex(1);
  EXPECT_EQ(w.searchField->text(), "pms");
  EXPECT_EQ(numbers(w), (QStringList{"Red 032 PMS"}));
  EXPECT_FALSE(w.okButton->isEnabled());
  // With no book selected the colour list empties, even though the filter text is still there.
  w.fandeckList->clearSelection();
  EXPECT_EQ(w.colorList->RowCount(), 0);
  EXPECT_FALSE(w.okButton->isEnabled());
}

TEST_F(BookPicker, OkReturnsEverySelectedColourInListOrder) {
  books();
  MarluneColorPickerWindow w;
  // Selected as 3, 0, 2 but returned as 0, 2, 3: the result follows the list and not the order of
  // selecting.
  select(w, {3, 0, 2});
  w.okButton->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  ASSERT_EQ(w.resultColors.size(), 3);
  const struct {
    QString name;
    double L, a, b;
  } expected[] = {{"PMS 100 C", 90, -5, 60}, {"pms 2000 u", 40, 10, -50}, {"Cool Grey 1", 85, 0, 2}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.resultColors[i]->getName(), expected[i].name);
    // A name from a book must not count as automatic, or a later change of the colour value would
    // replace it.
    EXPECT_FALSE(w.resultColors[i]->isAutoNamed());
    const QVector<double> c = w.resultColors[i]->getLab()->getCoordinates();
    ASSERT_EQ(c.size(), 3);
    EXPECT_NEAR(c[0], expected[i].L, 1e-6);
    EXPECT_NEAR(c[1], expected[i].a, 1e-6);
    EXPECT_NEAR(c[2], expected[i].b, 1e-6);
  }
}

TEST_F(BookPicker, ADoubleClickReturnsItsColourWithTheOthersSelected) {
  books();
  MarluneColorPickerWindow w;
  // The double click needs real cell positions, so the window gets a size and is waited for before
  // visualRect is asked.
  w.resize(544, 296);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  select(w, {0, 3});
  const QRect cell = w.colorList->visualRect(w.colorList->model()->index(1, 1));
  // Ctrl adds row 1 to the selection; a plain click would drop rows 0 and 3 first. The result
  // holds all three in list order.
  QTest::mouseDClick(w.colorList->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  QStringList names;
  for (const kvNamedColourPtr& c : w.resultColors)
    names << c->getName();
  EXPECT_EQ(names, (QStringList{"PMS 100 C", "Warm Red", "Cool Grey 1"}));
}

TEST_F(BookPicker, CancelAndEscapeReturnNothing) {
  books();
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    MarluneColorPickerWindow w;
    // Colours are selected first, so the empty result shows that closing this way discards a
    // selection.
    select(w, {0, 1});
    if (escape)
      QTest::keyClick(&w, Qt::Key_Escape);
    else
      w.cancelButton->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.resultColors.isEmpty());
  }
}

TEST_F(BookPicker, ReturnActsAsOk) {
  books();
  MarluneColorPickerWindow w;
  w.show();
  select(w, {1});
  // The key goes to the search field, where the user is typing, and still has to accept the
  // dialog.
  QTest::keyClick(w.searchField, Qt::Key_Return);
  ASSERT_EQ(w.resultColors.size(), 1);
  EXPECT_EQ(w.resultColors[0]->getName(), "Warm Red");
}

TEST_F(BookPicker, TheFirstCellIsASwatchInTheDisplayColourFramedInBlack) {
  books();
  MarluneColorPickerWindow w;
  QImage cell(20, 20, QImage::Format_ARGB32);
  // Starts transparent, so pixels that the painting leaves alone can be recognised by alpha 0.
  cell.fill(Qt::transparent);
  QPainter g(&cell);
  // True means the cell was painted here. Column 1 is refused, and so are rows 4 and -1, which lie
  // outside the book's rows 0 to 3.
  EXPECT_TRUE(w.colorList_CellBackgroundPaint(g, 1, 0));
  EXPECT_FALSE(w.colorList_CellBackgroundPaint(g, 1, 1));
  EXPECT_FALSE(w.colorList_CellBackgroundPaint(g, 4, 0));
  EXPECT_FALSE(w.colorList_CellBackgroundPaint(g, -1, 0));
  // The painter must be finished before the picture's pixels are read.
  g.end();
  const QColor expected = Vantor::getLab2SRGBTransform()->doTransform(lab(52, 68, 55));
  // On a white swatch the next check could not tell the colour from a plain white cell.
  ASSERT_NE(expected, QColor(255, 255, 255));
  EXPECT_EQ(cell.pixelColor(10, 10), expected);
  // The frame runs through pixels 1 and 18 of the 20-pixel cell; the outermost ring, 0 and 19,
  // stays free.
  EXPECT_EQ(cell.pixelColor(1, 1), QColor(Qt::black));
  EXPECT_EQ(cell.pixelColor(18, 18), QColor(Qt::black));
  EXPECT_EQ(cell.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(cell.pixelColor(19, 19).alpha(), 0);
}

TEST_F(BookPicker, ASecondPickerStartsAfreshOnTheSameBooks) {
  books();
  {
    // Changed and destroyed before the second window opens, so a filter or book kept outside the
    // window would show up there. The four rows expected are those of "Alpha".
    MarluneColorPickerWindow first;
    QTest::keyClicks(first.searchField, "red");
    first.fandeckList->setListIndex(1);
  }
  MarluneColorPickerWindow second;
  EXPECT_TRUE(second.fandeckList->Selected(0));
  EXPECT_TRUE(second.searchField->text().isEmpty());
  EXPECT_EQ(second.colorList->RowCount(), 4);
}
