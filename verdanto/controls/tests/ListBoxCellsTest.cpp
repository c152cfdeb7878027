// The list box's rows, tags, check-box and editable cells, selection and
// column widths, driven as a user would through mouse and keyboard.
#include "SkinFixture.h"
#include "kvListBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown list of three rows and three columns in the test skin.
class ListCells : public ::testing::Test {
 protected:
  void SetUp() override {
    list.resize(300, 200);
    list.setColumnCount(3);
    list.AddRow({"a", "1", "x"});
    list.AddRow({"b", "2", "y"});
    list.AddRow({"c", "3", "z"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  QPoint centre(int row, int column) { return list.visualRect(list.model()->index(row, column)).center(); }
  void click(int row, int column) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre(row, column)); }

  skintest::TestSkin skin;
  kvListBox list;
};

}  // namespace

TEST_F(ListCells, RowsTagsAndTexts) {
  EXPECT_EQ(list.LastIndex(), 2);
  EXPECT_EQ(list.RowCount(), 3);
  list.setRowTag(1, QStringLiteral("grid B"));
  list.setCellTag(2, 1, 42);
  list.setCellText(0, 2, QStringLiteral("changed"));
  EXPECT_EQ(list.RowTag(1).toString(), "grid B");
  EXPECT_EQ(list.CellTag(2, 1).toInt(), 42);
  EXPECT_EQ(list.CellText(0, 2), "changed");
  // Cells and rows that do not exist read empty and take no writes.
  EXPECT_EQ(list.CellText(7, 0), QString());
  EXPECT_FALSE(list.RowTag(-1).isValid());
  list.setRowTag(9, 1);
  EXPECT_EQ(list.RowCount(), 3);
  // Removing rows keeps the last-added index on its row.
  list.RemoveRow(0);
  EXPECT_EQ(list.LastIndex(), 1);
  EXPECT_EQ(list.RowTag(0).toString(), "grid B");
  list.RemoveRow(1);
  EXPECT_EQ(list.LastIndex(), -1);
  list.DeleteAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListCells, CheckBoxesToggleOnlyByTheUserRaiseCellAction) {
  list.setCellType(1, 0, kvListBox::TypeCheckBox);
  QSignalSpy action(&list, &kvListBox::CellAction);
  list.setCellCheck(1, 0, true);
  EXPECT_TRUE(list.CellCheck(1, 0));
  EXPECT_EQ(action.count(), 0);
  click(1, 0);
  EXPECT_FALSE(list.CellCheck(1, 0));
  ASSERT_EQ(action.count(), 1);
  EXPECT_EQ(action[0][0].toInt(), 1);
  EXPECT_EQ(action[0][1].toInt(), 0);
  EXPECT_EQ(list.ListIndex(), 1);
  // A plain cell takes no tick.
  click(2, 0);
  EXPECT_FALSE(list.CellCheck(2, 0));
  EXPECT_EQ(action.count(), 1);
}

TEST_F(ListCells, AHandledCellClickStopsTheList) {
  list.setCellType(0, 0, kvListBox::TypeCheckBox);
  int row = -1, column = -1, x = -1, y = -1;
  list.CellClick = [&](int r, int c, int cx, int cy) {
    row = r, column = c, x = cx, y = cy;
    return true;
  };
  QSignalSpy action(&list, &kvListBox::CellAction);
  const QRect cell = list.visualRect(list.model()->index(0, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 5));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 5);
  EXPECT_FALSE(list.CellCheck(0, 0));
  EXPECT_EQ(action.count(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  // Not handled: the list goes on as usual.
  list.CellClick = [](int, int, int, int) { return false; };
  click(0, 0);
  EXPECT_TRUE(list.CellCheck(0, 0));
  EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(ListCells, EditableCellsCommitOnReturn) {
  list.setCellType(1, 1, kvListBox::TypeEditable);
  QSignalSpy action(&list, &kvListBox::CellAction);
  QSignalSpy lost(&list, &kvListBox::CellLostFocus);
  click(1, 1);
  QLineEdit* editor = list.ActiveEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "2");
  EXPECT_EQ(editor->selectedText(), "2");
  QTest::keyClicks(editor, "3.5");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(list.CellText(1, 1), "3.5");
  EXPECT_EQ(list.ActiveEditor(), nullptr);
  ASSERT_EQ(action.count(), 1);
  EXPECT_EQ(action[0][0].toInt(), 1);
  ASSERT_EQ(lost.count(), 1);
  EXPECT_EQ(lost[0][1].toInt(), 1);
}

TEST_F(ListCells, EditorOpensWithTheCaretAtTheEndAndReopensFromLostFocus) {
  list.setCellText(0, 2, QStringLiteral("1, 2"));
  list.EditCell(0, 2, true);
  QLineEdit* editor = list.ActiveEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->hasSelectedText());
  EXPECT_EQ(editor->cursorPosition(), 4);
  // A page that refuses the text opens the cell again from its handler.
  bool reopened = false;
  QObject::connect(&list, &kvListBox::CellLostFocus, &list, [&](int r, int c) {
    if (!reopened) {
      reopened = true;
      list.EditCell(r, c, true);
    }
  });
  QTest::keyClicks(editor, "x");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(reopened);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->text(), "1, 2x");
  EXPECT_EQ(list.ActiveEditor()->cursorPosition(), 5);
  // Opening another cell commits the open one first.
  list.EditCell(2, 0);
  EXPECT_EQ(list.ActiveEditor()->text(), "c");
  EXPECT_EQ(list.CellText(0, 2), "1, 2x");
}

TEST_F(ListCells, SelectionChangeAndDoubleClick) {
  QSignalSpy change(&list, &kvListBox::Change);
  QSignalSpy twice(&list, &kvListBox::DoubleClick);
  list.setListIndex(2);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_TRUE(list.Selected(2));
  EXPECT_FALSE(list.Selected(0));
  EXPECT_GE(change.count(), 1);
  list.setListIndex(-1);
  EXPECT_EQ(list.ListIndex(), -1);
  list.setMultipleSelection(true);
  click(0, 0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 0));
  EXPECT_TRUE(list.Selected(0));
  EXPECT_TRUE(list.Selected(2));
  EXPECT_EQ(list.ListIndex(), 0);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre(1, 1));
  EXPECT_EQ(twice.count(), 1);
}

TEST(ListBoxColumns, WidthsFromSharesAndPixels) {
  skintest::TestSkin skin;
  struct Case {
    const char* widths;
    int columns;
    QVector<int> expected;
  };
  const Case cases[] = {
      {"7%, 50%, 30%, 13%", 4, {28, 200, 120, 52}},
      {"0%, 50%, 37%, 13%", 4, {0, 200, 148, 52}},
      {"25,200", 3, {25, 200, 175}},
      {"50%", 3, {200, 100, 100}},
  };
  for (const Case& c : cases) {
    kvListBox list;
    list.setFrameShape(QFrame::NoFrame);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(400, 100);
    list.setColumnCount(c.columns);
    list.setColumnWidths(QString::fromLatin1(c.widths));
    for (int i = 0; i < c.columns; ++i)
      EXPECT_EQ(list.columnWidth(i), c.expected[i]) << c.widths << " column " << i;
  }
}

TEST(ListBoxColumns, HeadingsFromTabbedText) {
  skintest::TestSkin skin;
  kvListBox list;
  list.setHeading(QStringLiteral("Ref.\tMeasurement File Name\tTest Chart\tM Cond."));
  list.setHasHeading(true);
  ASSERT_EQ(list.columnCount(), 4);
  EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Measurement File Name");
  EXPECT_EQ(list.horizontalHeaderItem(3)->text(), "M Cond.");
  EXPECT_FALSE(list.horizontalHeader()->isHidden());
  list.setHasHeading(false);
  EXPECT_TRUE(list.horizontalHeader()->isHidden());
}

TEST_F(ListCells, KeysInAnOpenEditorReachThePageFirst) {
  QVector<int> keys;
  list.CellKeyDown = [&](int row, int column, QKeyEvent* key) {
    keys << key->key();
    if (key->key() != Qt::Key_Tab)
      return false;
    list.EditCell(row, column == 2 ? 0 : column + 1);
    return true;
  };
  list.EditCell(1, 1);
  ASSERT_NE(list.ActiveEditor(), nullptr);
  QTest::keyClicks(list.ActiveEditor(), "7");
  QTest::keyClick(list.ActiveEditor(), Qt::Key_Tab);
  QApplication::processEvents();
  // The page moved editing on; the first cell kept what was typed.
  EXPECT_EQ(list.CellText(1, 1), "7");
  ASSERT_NE(list.ActiveEditor(), nullptr);
  EXPECT_EQ(list.ActiveEditor()->text(), "y");
  EXPECT_EQ(keys, (QVector<int>{Qt::Key_7, Qt::Key_Tab}));
}

// A long text in a list that condenses it is drawn whole at every width it
// can fit at, never cut by the ellipsis for a fraction of a pixel that its
// rounded width hides; below the smallest face it is cut as before. The cell
// answers the face it draws its text in, inside its check box's room.
TEST_F(ListCells, ALongTextIsDrawnWholeWhereverItCanFit) {
  list.condenseLongText = true;
  list.setColumnWidths(QStringLiteral("25,200"));
  const QString text = QStringLiteral("Max Delta E for % of select patches");
  list.setCellText(0, 1, text);
  const QFont base = static_cast<QWidget&>(list).font();
  int whole = 0;
  for (int width = 120; width <= 330; ++width) {
    const QFont face = kvListBox::fittingFont(base, text, width);
    const bool smallest = face.pointSizeF() - 0.5 < base.pointSizeF() * 2 / 3;
    if (smallest && QFontMetrics(face).elidedText(text, Qt::ElideRight, width) != text)
      continue;
    ++whole;
    EXPECT_EQ(QFontMetrics(face).elidedText(text, Qt::ElideRight, width), text) << width;
  }
  EXPECT_GT(whole, 100);
  // In a cell with a check box, in the face the cell answers.
  list.setCellType(0, 1, kvListBox::TypeCheckBox);
  const int room = list.cellTextWidth(0, 1);
  EXPECT_LT(room, list.columnWidth(1) - 13);
  EXPECT_EQ(QFontMetrics(list.cellTextFont(0, 1)).elidedText(text, Qt::ElideRight, room), text);
  list.condenseLongText = false;
  EXPECT_EQ(list.cellTextFont(0, 1), base);
}
