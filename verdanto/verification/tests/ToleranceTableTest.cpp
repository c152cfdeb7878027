// The tolerance table editor in both of its containers, driven through the
// list's own clicks and editor as the user drives it.
#include "SkinFixture.h"
#include "ToleranceTableEditor.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The editor's controls on a plain window, opened as a container opens them.
struct TableHost {
  // The window is the parent of all seven controls, so it deletes them. The editor is created from
  // ready controls, the method menu is filled before the window shows, and the list's open event
  // comes last, after the window is exposed, because the clicks below need real cell rectangles.
  explicit TableHost(ToleranceRows::Table table) {
    window.resize(650, 300);
    list = new kvListBox(&window);
    list->setGeometry(10, 10, 400, 154);
    method = new kvPopupMenu(&window);
    method->setGeometry(10, 170, 160, 20);
    round = new kvCheckButton(&window);
    round->setGeometry(180, 170, 17, 17);
    label = new kvLabel(QStringLiteral("Round Delta E Values"), &window);
    label->setGeometry(200, 170, 150, 20);
    save = new kvPushButton(&window);
    save->setGeometry(10, 200, 300, 29);
    name = new QLineEdit(&window);
    name->setGeometry(420, 10, 200, 22);
    setName = new QLineEdit(&window);
    setName->setGeometry(420, 40, 200, 22);
    editor = std::make_unique<ToleranceTableEditor>(
        table, ToleranceTableEditor::Controls{list, method, round, label, save, name, setName});
    // The lambda captures this, so a host must stay where it was built. Collected texts let a test
    // count the messages as well as read them.
    editor->showMessage = [this](const QString& text) { messages << text; };
    editor->theDeltaEMethod_Open();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    list->Event_Open();
  }
  // visualRect answers in viewport coordinates, which is why the clicks below go to the viewport
  // and not to the list itself.
  QPoint centre(int row, int column) { return list->visualRect(list->model()->index(row, column)).center(); }
  // Scrolling comes first because the rectangle of a row outside the visible part lies outside the
  // viewport, where a click would miss it.
  void click(int row, int column) {
    list->scrollToItem(list->item(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(row, column));
  }
  // Ticks the row with a click and types into the editor that opens.
  void tickAndType(int row, const QString& text) {
    click(row, 0);
    type(text);
  }
  // Needs an open cell editor. The ASSERT leaves only this helper, so the calling test still runs
  // on to its own checks. selectAll makes the typed text replace the old one; with an empty text
  // no key is sent and Return commits what the editor already held.
  void type(const QString& text) {
    QLineEdit* e = list->ActiveEditor();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    // Lets work queued by Return run before the caller reads the cells; the second round picks up
    // what the first one queued.
    QApplication::processEvents();
    QApplication::processEvents();
  }
  // Rows are not addressed by test number, so the quantile tests 9 and 12 are looked up here
  // before they are clicked.
  int row(int64_t test) const { return editor->rowOfTest(test); }

  // Members are destroyed in reverse order: the editor goes before the window that owns its
  // controls, and the skin goes last.
  skintest::TestSkin skin;
  QWidget window;
  kvListBox* list;
  kvPopupMenu* method;
  kvCheckButton* round;
  kvLabel* label;
  kvPushButton* save;
  QLineEdit* name;
  QLineEdit* setName;
  std::unique_ptr<ToleranceTableEditor> editor;
  QStringList messages;
};

}  // namespace

// The two tables differ in their row count, 15 against 13, and in the width of the tick column, 25
// against 40. At the start each row shows its test's label, the value "0" and an empty tick box.
TEST(ToleranceTable, OpensWithItsRows) {
  struct Case {
    ToleranceRows::Table table;
    int rows;
    int tickWidth;
  };
  for (const Case& c : {Case{ToleranceRows::Table::Page, 15, 25}, Case{ToleranceRows::Table::Specification, 13, 40}}) {
    TableHost host(c.table);
    ASSERT_EQ(host.list->RowCount(), c.rows);
    EXPECT_EQ(host.list->columnWidth(0), c.tickWidth);
    for (int r = 0; r < c.rows; ++r) {
      const int64_t test = ToleranceRows::tests(c.table)[r];
      EXPECT_EQ(host.editor->testOfRow(r), test);
      EXPECT_EQ(host.list->CellText(r, 1), ToleranceRows::label(test));
      EXPECT_EQ(host.list->CellText(r, 2), "0");
      EXPECT_EQ(host.list->CellType(r, 0), kvListBox::TypeCheckBox);
      EXPECT_FALSE(host.editor->isTicked(r));
    }
    EXPECT_EQ(host.method->ListCount(), 4);
    EXPECT_EQ(host.method->Text(), "Delta E 76");
    EXPECT_FALSE(host.round->Value());
    // Opening again adds nothing.
    host.editor->standardSpecification_Open();
    EXPECT_EQ(host.list->RowCount(), c.rows);
  }
}

// On the page a cell holds a comma list, one value per level, and each part is cleaned by itself:
// "-2.5, 3 ,x" loses the sign and the blanks and turns the non-number into 0, giving "2.5,3,0". A
// lone "0" takes the tick away, while "0,0" keeps it.
TEST(ToleranceTable, PageEdits) {
  struct Case {
    const char* typed;
    const char* stored;
    bool ticked;
  };
  const Case cases[] = {
      {"5", "5", true},
      {"-2.5, 3 ,x", "2.5,3,0", true},
      {"0,0", "0,0", true},
      {"0", "0", false},
      {"2.50,3.0", "2.5,3", true},
  };
  for (const Case& c : cases) {
    TableHost host(ToleranceRows::Table::Page);
    host.click(0, 0);
    QLineEdit* e = host.list->ActiveEditor();
    ASSERT_NE(e, nullptr) << c.typed;
    // The click that ticks the row also opens the value's editor with the old "0" selected, so
    // typing replaces it.
    EXPECT_EQ(e->selectedText(), "0");
    host.type(c.typed);
    EXPECT_EQ(host.list->CellText(0, 2), c.stored) << c.typed;
    EXPECT_EQ(host.editor->isTicked(0), c.ticked) << c.typed;
  }
}

// In the specification table a cell holds one number, so "2,5" is cut to "2" where the page would
// keep both parts. Text that is no number becomes "0", and that unticks the row.
TEST(ToleranceTable, SpecificationEdits) {
  struct Case {
    const char* typed;
    const char* stored;
    bool ticked;
  };
  const Case cases[] = {{"-4", "4", true}, {"abc", "0", false}, {"2,5", "2", true}, {"3.50", "3.5", true}};
  for (const Case& c : cases) {
    TableHost host(ToleranceRows::Table::Specification);
    host.tickAndType(2, c.typed);
    EXPECT_EQ(host.list->CellText(2, 2), c.stored) << c.typed;
    EXPECT_EQ(host.editor->isTicked(2), c.ticked) << c.typed;
  }
}

// Unticking puts the page's value back to "0", but the specification table keeps the "5". In both,
// the value cell falls back to the default type.
TEST(ToleranceTable, UntickingInEachTable) {
  for (const auto table : {ToleranceRows::Table::Page, ToleranceRows::Table::Specification}) {
    TableHost host(table);
    host.tickAndType(1, "5");
    ASSERT_TRUE(host.editor->isTicked(1));
    EXPECT_EQ(host.list->CellType(1, 2), kvListBox::TypeEditable);
    host.click(1, 0);
    EXPECT_FALSE(host.editor->isTicked(1));
    EXPECT_EQ(host.list->CellText(1, 2), table == ToleranceRows::Table::Page ? "0" : "5");
    EXPECT_EQ(host.list->CellType(1, 2), kvListBox::TypeDefault);
    // A single click no longer edits the cell.
    host.click(1, 2);
    EXPECT_EQ(host.list->ActiveEditor(), nullptr);
  }
}

// A quantile cell takes its tolerances first and the share last. A share above 1 is read as a
// percentage: 95 becomes 0.95 and 5 becomes 0.05, while 1 stays 1. A refused entry is still stored
// and the row stays ticked.
TEST(ToleranceTable, AllPatchesQuantileOnThePage) {
  struct Case {
    const char* other;  // a second ticked row, or none
    const char* typed;
    const char* stored;
    bool warned;
  };
  const Case cases[] = {
      {"2,4", "3.5", "3.5", true},
      {"2,4", "3.5,4,95", "3.5,4,0.95", false},
      {"2,4", "3.5,4,0.95", "3.5,4,0.95", false},
      {"2,4", "3.5,4,1", "3.5,4,1", false},
      {nullptr, "2.5,5", "2.5,0.05", false},
      // Alone, the share without its tolerance is refused.
      {nullptr, "3.5", "3.5", true},
  };
  for (const Case& c : cases) {
    TableHost host(ToleranceRows::Table::Page);
    // The other row's "2,4" holds two levels, so beside it the quantile needs two tolerances and a
    // share, three values in all.
    if (c.other)
      host.tickAndType(0, c.other);
    const int quantile = host.row(9);
    host.tickAndType(quantile, c.typed);
    EXPECT_EQ(host.list->CellText(quantile, 2), c.stored) << c.typed;
    EXPECT_TRUE(host.editor->isTicked(quantile)) << c.typed;
    if (c.warned) {
      // Comparing the whole list also proves that the warning came just once.
      ASSERT_EQ(host.messages, QStringList{"Quantile value requires tolerance and percent. Enter percent last (3.5, 0.95)"})
          << c.typed;
      QLineEdit* e = host.list->ActiveEditor();
      ASSERT_NE(e, nullptr) << c.typed;
      // The editor is open again with the cursor at the end and nothing selected, so the missing
      // share can be added without wiping the tolerance.
      EXPECT_FALSE(e->hasSelectedText());
      EXPECT_EQ(e->cursorPosition(), e->text().size());
    } else {
      EXPECT_TRUE(host.messages.isEmpty()) << c.typed;
    }
  }
  // The select-patches row is checked only when the set is held.
  TableHost host(ToleranceRows::Table::Page);
  host.tickAndType(host.row(12), "3.5");
  EXPECT_EQ(host.list->CellText(host.row(12), 2), "3.5");
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST(ToleranceTable, LostFocusAndDoubleClick) {
  TableHost host(ToleranceRows::Table::Page);
  // Nothing is typed over the selected "0", so Return commits that "0" and the tick goes away
  // again.
  host.tickAndType(3, "");
  EXPECT_EQ(host.list->CellText(3, 2), "0");
  EXPECT_FALSE(host.editor->isTicked(3));

  // No row selected: nothing.
  host.list->setListIndex(-1);
  host.editor->standardSpecification_DoubleClick();
  EXPECT_EQ(host.list->ActiveEditor(), nullptr);
  // This sends the double click without scrolling first, so row 4 has to be in view already.
  QTest::mouseDClick(host.list->viewport(), Qt::LeftButton, {}, host.centre(4, 1));
  QApplication::processEvents();
  EXPECT_TRUE(host.editor->isTicked(4));
  ASSERT_NE(host.list->ActiveEditor(), nullptr);
  EXPECT_EQ(host.list->ActiveEditor()->selectedText(), "0");
  // The double click leaves the cell's kind.
  EXPECT_EQ(host.list->CellType(4, 2), kvListBox::TypeDefault);
}

// Saving needs three things at once: a name, a set name and at least one ticked row. Names of
// blanks or a tab count as empty, but blanks around a real name do no harm.
TEST(ToleranceTable, SaveRule) {
  for (const auto table : {ToleranceRows::Table::Page, ToleranceRows::Table::Specification}) {
    TableHost host(table);
    host.name->setText("Std");
    host.setName->setText("Tol");
    EXPECT_FALSE(host.save->isEnabled());
    host.tickAndType(0, "4");
    EXPECT_TRUE(host.save->isEnabled());
    host.name->setText("   ");
    EXPECT_FALSE(host.save->isEnabled());
    host.name->setText(" Std ");
    EXPECT_TRUE(host.save->isEnabled());
    host.setName->setText("\t");
    EXPECT_FALSE(host.save->isEnabled());
    host.setName->setText("Tol");
    // Row 0 is the only ticked row, so this click unticks it and leaves nothing to save.
    host.click(0, 0);
    EXPECT_FALSE(host.save->isEnabled());
  }
}

TEST(ToleranceTable, RoundingLabelAndLevels) {
  TableHost host(ToleranceRows::Table::Page);
  // A click on the caption toggles the check button beside it, once on and once off.
  QTest::mouseClick(host.label, Qt::LeftButton);
  EXPECT_TRUE(host.round->Value());
  QTest::mouseClick(host.label, Qt::LeftButton);
  EXPECT_FALSE(host.round->Value());

  // The count follows the longest list among the ticked rows: "2,3" beside "4" gives 2. Four
  // values still count as 3.
  EXPECT_EQ(host.editor->maxToleranceSets(), 0);
  host.tickAndType(0, "2,3");
  host.tickAndType(1, "4");
  EXPECT_EQ(host.editor->maxToleranceSets(), 2);
  host.tickAndType(2, "1,2,3,4");
  EXPECT_EQ(host.editor->maxToleranceSets(), 3);
}
