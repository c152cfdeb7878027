// The verification-target builder: one window, the pasted table, Build's
// chart in the preview and the editor, and the refusals of counts below 1
// and of IDs the tolerance file cannot keep.
#include "CustomStandardFixture.h"

#include "KvColorRef.h"
#include "MeasurementChart.h"
#include "PatchList.h"
#include "QCSpecs.h"
#include "VerificationBuilder.h"
#include "kvListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

using namespace customtest;

namespace {

// Shared setup for the builder's tests. Messages the builder would show are collected in a list,
// so a test can check that a refusal spoke or that a build stayed silent. The window is closed
// after each test, so the next one starts from a fresh window with the initial contents.
class BuilderTest : public CustomStandardTest {
 protected:
  void SetUp() override {
    CustomStandardTest::SetUp();
    // The handler holds a pointer to this fixture, so TearDown has to clear it before the fixture
    // is destroyed; otherwise a later message would write into a dead object.
    VerificationBuilder::showMessage = [this](const QString& m, QWidget*) { messages << m; };
  }
  void TearDown() override {
    // The window goes first, while the handler and the base fixture's setup are still in place.
    closeBuilder();
    VerificationBuilder::showMessage = nullptr;
    CustomStandardTest::TearDown();
  }
  static void closeBuilder() {
    // instance() creates the window when there is none, so without this check a test that never
    // opened the builder would create one just to close it.
    if (VerificationBuilder::isOpen()) {
      VerificationBuilder::instance().close();
      // Qt holds back a deferred delete until control returns to the event loop, which a test
      // doesn't do by itself. Sending those events here destroys the window at once, so isOpen()
      // is false when this returns.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Reads all eight columns, ID through b, whatever was pasted; cells that got no field compare as
  // empty strings.
  static QStringList row(kvListBox* list, int r) {
    QStringList cells;
    for (int c = 0; c < 8; ++c)
      cells << list->CellText(r, c);
    return cells;
  }
  // Row and column count from 0. A grid cell without a patch gives "-", so tests can compare empty
  // cells and names in the same list.
  static QString nameAt(const kvChartMeasurementGridPtr& chart, int r, int c) {
    const auto patch = chart->getPageAtIndex(0)->getPatchAtGridPosition(r, c);
    return patch ? patch->getPatchName() : QStringLiteral("-");
  }
  QStringList messages;
};

TEST_F(BuilderTest, OneWindowWithItsInitialContents) {
  auto& b = VerificationBuilder::instance();
  EXPECT_EQ(&b, &VerificationBuilder::instance());
  EXPECT_EQ(b.windowTitle(), QStringLiteral("Verification Target Builder"));
  EXPECT_EQ(b.size(), QSize(692, 504));
  EXPECT_EQ(b.minimumSize(), QSize(64, 64));
  EXPECT_TRUE(b.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(b.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(b.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(b.palette().color(QPalette::Window), QColor(255, 255, 255));

  // Each frame is relative to the control's own parent widget, as geometry() reports it.
  const struct {
    QWidget* control;
    QRect frame;
  } frames[] = {
      {b.TabPanel1, {20, 14, 652, 470}},    {b.Label1, {45, 56, 62, 20}},       {b.TheRowCount, {119, 56, 80, 22}},
      {b.Label2, {49, 82, 70, 20}},         {b.theColumnCount, {119, 80, 80, 22}}, {b.TheValues, {37, 114, 618, 320}},
      {b.BevelButton2, {37, 446, 82, 22}},  {b.BevelButton1, {595, 446, 60, 22}}, {b.ShowChart, {40, 62, 612, 380}},
      {b.CustTarget, {34, 58, 624, 411}},
  };
  for (const auto& f : frames)
    EXPECT_EQ(f.control->geometry(), f.frame) << f.control->objectName().toStdString();
  ASSERT_EQ(b.TabPanel1->count(), 3);
  EXPECT_EQ(b.TabPanel1->tabText(0), QStringLiteral("Patches"));
  EXPECT_EQ(b.TabPanel1->tabText(1), QStringLiteral("Review Target"));
  EXPECT_EQ(b.TabPanel1->tabText(2), QStringLiteral("Set Tolerances"));
  EXPECT_EQ(b.TabPanel1->currentIndex(), 0);
  EXPECT_EQ(b.Label1->text(), QStringLiteral("Rows"));
  EXPECT_EQ(b.Label2->text(), QStringLiteral("Columns"));
  EXPECT_EQ(b.BevelButton1->text(), QStringLiteral("Build"));
  EXPECT_EQ(b.BevelButton2->text(), QStringLiteral("Clear All"));
  EXPECT_EQ(b.TheRowCount->text(), QStringLiteral("2"));
  EXPECT_EQ(b.theColumnCount->text(), QStringLiteral("27"));
  EXPECT_EQ(b.TheValues->horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
  EXPECT_EQ(b.TheValues->horizontalHeaderItem(7)->text(), QStringLiteral("b"));
  // 54 rows fill the initial grid of 2 x 27 exactly. The list runs down each column before moving
  // right: A1, B1, A2, B2 and so on. B20 is therefore at 2 * 19 + 1 = 39 and B27 at 2 * 26 + 1 =
  // 53.
  ASSERT_EQ(b.TheValues->RowCount(), 54);
  EXPECT_EQ(row(b.TheValues, 0), QString("A1\t100\t0\t0\t60\t30.05\t-22.65\t-28.82").split('\t'));
  EXPECT_EQ(row(b.TheValues, 39), QString("B20\t0\t0\t0\t0\t95\t-0.02\t-1.96").split('\t'));
  EXPECT_EQ(row(b.TheValues, 53), QString("B27\t80\t70\t70\t100\t8.46\t0.34\t0.44").split('\t'));
  // Neither the preview nor the editor has a chart until Build runs.
  EXPECT_EQ(b.ShowChart->getTarget(), nullptr);
  EXPECT_EQ(b.CustTarget->theTarget, nullptr);

  // Growing the window keeps the table's distance to all four sides and the
  // Build button's to the right and bottom.
  b.show();
  b.resize(792, 604);
  // Lets the pending resize and layout events run before the frames are read.
  QApplication::processEvents();
  // Both sides grew by 100: the table goes from 618 x 320 to 718 x 420 and Build moves from (595,
  // 446) to (695, 546). Clear All follows the bottom edge only, and the Rows label stays where it
  // was.
  EXPECT_EQ(b.TheValues->geometry(), QRect(37, 114, 718, 420));
  EXPECT_EQ(b.BevelButton1->geometry(), QRect(695, 546, 60, 22));
  EXPECT_EQ(b.BevelButton2->geometry(), QRect(37, 546, 82, 22));
  EXPECT_EQ(b.Label1->geometry(), QRect(45, 56, 62, 20));
}

TEST_F(BuilderTest, ShowingOpensTheOneWindowAndClosingDiscardsIt) {
  VerificationBuilder::showBuilder();
  ASSERT_TRUE(VerificationBuilder::isOpen());
  auto* first = &VerificationBuilder::instance();
  EXPECT_TRUE(first->isVisible());
  // Empties the table and edits a count, so a second showBuilder() that refilled the window, or
  // replaced it, would be noticed.
  first->BevelButton2_Action();
  first->TheRowCount->setText("5");
  VerificationBuilder::showBuilder();
  EXPECT_EQ(&VerificationBuilder::instance(), first);
  EXPECT_EQ(first->TheValues->RowCount(), 0);

  closeBuilder();
  EXPECT_FALSE(VerificationBuilder::isOpen());
  VerificationBuilder::showBuilder();
  // The cleared table and the typed 5 went with the closed window; a new one starts from the
  // defaults again.
  EXPECT_EQ(VerificationBuilder::instance().TheValues->RowCount(), 54);
  EXPECT_EQ(VerificationBuilder::instance().TheRowCount->text(), QStringLiteral("2"));
}

TEST_F(BuilderTest, PastedLinesBecomeRowsOfAtMostEightCells) {
  auto& b = VerificationBuilder::instance();
  // The bar stands for a line break and is replaced by a different one in each case.
  const QString table = "P1\t100\t0\t0\t0\t55\t-37\t-50|P2\t0\t100\t0\t0\t48\t74\t-3";
  const struct {
    const char* what;
    QString text;
    QList<QStringList> rows;
  } cases[] = {
      {"CR LF", QString(table).replace("|", "\r\n"), {table.split('|')[0].split('\t'), table.split('|')[1].split('\t')}},
      {"LF", QString(table).replace("|", "\n"), {table.split('|')[0].split('\t'), table.split('|')[1].split('\t')}},
      {"CR", QString(table).replace("|", "\r"), {table.split('|')[0].split('\t'), table.split('|')[1].split('\t')}},
      {"blank lines and lines of blanks",
       "\n\n" + QString(table).replace("|", "\r\n \t \r\n\r\n") + "\n  \n",
       {table.split('|')[0].split('\t'), table.split('|')[1].split('\t')}},
      {"ten fields", "X\t1\t2\t3\t4\t5\t6\t7\t8\t9", {QString("X\t1\t2\t3\t4\t5\t6\t7").split('\t')}},
      {"three fields", "Y\t1\t2", {QString("Y\t1\t2\t\t\t\t\t").split('\t')}},
      {"a heading line is a row", "ID\tC\tM\tY\tK\tL\ta\tb", {QString("ID\tC\tM\tY\tK\tL\ta\tb").split('\t')}},
      {"only white space", " \r\n\t\n ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case pastes over the rows of the one before, so the count below also proves that a
    // paste replaces the table instead of adding to it. The last case leaves it empty.
    b.pasteText(c.text);
    ASSERT_EQ(b.TheValues->RowCount(), c.rows.size());
    for (int r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(row(b.TheValues, r), c.rows[r]);
  }
}

TEST_F(BuilderTest, CommandVPastesTheClipboard) {
  auto& b = VerificationBuilder::instance();
  b.show();
  // An empty clipboard is not the same as white space: the key press then changes nothing, while
  // pasting blank text through pasteText() clears the table.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(b.TheValues, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(b.TheValues->RowCount(), 54);  // no text: the list stays

  // Qt reports the Mac's Command key as ControlModifier. That modifier decides whether V pastes;
  // an added Shift makes no difference.
  const struct {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool pastes;
  } cases[] = {
      {"V alone", Qt::NoModifier, false},
      {"Shift V", Qt::ShiftModifier, false},
      {"Command V", Qt::ControlModifier, true},
      {"Command Shift V", Qt::ControlModifier | Qt::ShiftModifier, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back two rows starting with Z1, so a paste shows as one row named Q and an ignored key
    // as the two old rows.
    b.pasteText("Z1\t1\t2\t3\t4\t5\t6\t7\nZ2\t1");
    QGuiApplication::clipboard()->setText("Q\t10\t20\t30\t40\t50\t60\t70");
    QTest::keyClick(b.TheValues, Qt::Key_V, c.modifiers);
    EXPECT_EQ(b.TheValues->RowCount(), c.pastes ? 1 : 2);
    EXPECT_EQ(b.TheValues->CellText(0, 0), c.pastes ? QStringLiteral("Q") : QStringLiteral("Z1"));
  }
}

TEST_F(BuilderTest, BuildMakesOnePageOfAimsShownAndHandedOn) {
  auto& b = VerificationBuilder::instance();
  // Clicks the real button, which also covers its connection to the action; the tests below call
  // the action directly.
  b.BevelButton1->click();
  const kvChartMeasurementGridPtr chart = b.ShowChart->getTarget();
  ASSERT_NE(chart, nullptr);
  // Preview and editor hold the same chart object, not two equal ones.
  EXPECT_EQ(b.CustTarget->theTarget, chart);
  EXPECT_EQ(b.TabPanel1->currentIndex(), 1);
  EXPECT_FALSE(b.ShowChart->getMeasurementActive());
  EXPECT_FALSE(b.ShowChart->isActive());
  EXPECT_EQ(b.ShowChart->getBackgroundColor(), QColor(255, 255, 255));
  EXPECT_EQ(chart->getInstrumentLayoutType(), 3);
  EXPECT_EQ(chart->getPageCount(), 1);
  EXPECT_EQ(chart->getNumberPatchRows(), 2);
  EXPECT_EQ(chart->getNumberPatchColumns(), 27);
  EXPECT_EQ(chart->getPatchCount(), 54);
  // The four corners pin the fill order, down the columns first: list row 1 lands at row 1, column
  // 0, and list row 52 at row 0, column 26.
  EXPECT_EQ(nameAt(chart, 0, 0), QStringLiteral("A1"));
  EXPECT_EQ(nameAt(chart, 1, 0), QStringLiteral("B1"));
  EXPECT_EQ(nameAt(chart, 0, 26), QStringLiteral("A27"));
  EXPECT_EQ(nameAt(chart, 1, 26), QStringLiteral("B27"));
  // getOriginalPatch() counts from 0 in list order, while getIndex() counts from 1, hence 53 here
  // and 54 below.
  const auto b27 = chart->getOriginalPatch(53);
  EXPECT_TRUE(b27->getHasAim());
  EXPECT_EQ(b27->getIndex(), 54);
  EXPECT_EQ(b27->getSourceValue()->getColorSpace(), Vantor::kvColorSpaceCMYK);
  EXPECT_EQ(b27->getSourceValue()->getCoordinates(), (QVector<double>{80, 70, 70, 100}));
  EXPECT_EQ(b27->getReferenceValue()->getColorSpace(), Vantor::kvColorSpaceLab);
  EXPECT_EQ(b27->getReferenceValue()->getCoordinates(), (QVector<double>{8.46, 0.34, 0.44}));
  // The editor's five lists show the chart.
  for (PatchList* list : {b.CustTarget->paperList, b.CustTarget->InGamutList})
    EXPECT_EQ(list->RowCount(), 54);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BuilderTest, CountsAndCellsAreReadAsLeadingNumbers) {
  auto& b = VerificationBuilder::instance();
  QStringList ten;
  for (int i = 1; i <= 10; ++i)
    ten << QString("N%1\t%2\t0\t0\t0\t50\t0\t0").arg(i).arg(i * 5);
  const struct {
    const char* what;
    QStringList rows;
    QString rowCount, columnCount;
    int rowsBuilt, columnsBuilt;
    // Filling goes down the columns, so with 3 rows the third column starts at list row 6, N7;
    // with 2 rows it starts at list row 4, N5.
    QStringList columnTwo;  // names top to bottom in the third column
  } cases[] = {
      {"ten rows in 3 x 3: the tenth gets no cell", ten, "3", "3", 3, 3, {"N7", "N8", "N9"}},
      {"seven rows leave two cells empty", ten.mid(0, 7), "3", "3", 3, 3, {"N7", "-", "-"}},
      {"2.9 rows build 2, blanks around a count", ten, "2.9", " 3 ", 2, 3, {"N5", "N6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    b.pasteText(c.rows.join('\n'));
    b.TheRowCount->setText(c.rowCount);
    b.theColumnCount->setText(c.columnCount);
    b.BevelButton1_Action();
    const auto chart = b.ShowChart->getTarget();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getNumberPatchRows(), c.rowsBuilt);
    EXPECT_EQ(chart->getNumberPatchColumns(), c.columnsBuilt);
    // The patch count follows the table, not the grid: ten rows in 3 x 3 still give ten patches,
    // though one has no cell.
    EXPECT_EQ(chart->getPatchCount(), c.rows.size());
    QStringList names;
    for (int r = 0; r < c.rowsBuilt; ++r)
      names << nameAt(chart, r, 2);
    EXPECT_EQ(names, c.columnTwo);
  }

  // Junk and missing cells read 0; a heading line is a patch of zeros.
  b.pasteText("ID\tC\tM\tY\tK\tL\ta\tb\nJ\t12abc\tx\n");
  // One row of two columns has room for both pasted lines.
  b.TheRowCount->setText("1");
  b.theColumnCount->setText("2");
  b.BevelButton1_Action();
  const auto chart = b.ShowChart->getTarget();
  EXPECT_EQ(chart->getOriginalPatch(0)->getPatchName(), QStringLiteral("ID"));
  EXPECT_EQ(chart->getOriginalPatch(0)->getSourceValue()->getCoordinates(), (QVector<double>{0, 0, 0, 0}));
  EXPECT_EQ(chart->getOriginalPatch(0)->getReferenceValue()->getCoordinates(), (QVector<double>{0, 0, 0}));
  // "12abc" reads as its leading 12, "x" has no leading number and reads 0, and the two cells
  // after it are missing.
  EXPECT_EQ(chart->getOriginalPatch(1)->getSourceValue()->getCoordinates(), (QVector<double>{12, 0, 0, 0}));

  // Clear All, then Build: a page of empty cells.
  b.BevelButton2_Action();
  EXPECT_EQ(b.TheValues->RowCount(), 0);
  // An empty table is not refused: Build still makes a chart, with no patches in it.
  b.BevelButton1_Action();
  EXPECT_EQ(b.ShowChart->getTarget()->getPatchCount(), 0);
  EXPECT_EQ(nameAt(b.ShowChart->getTarget(), 0, 0), QStringLiteral("-"));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BuilderTest, CountsBelowOneAndIdsWithCommasAreRefused) {
  auto& b = VerificationBuilder::instance();
  // Builds a valid chart first, so each refusal can be shown to leave it in place in both the
  // preview and the editor.
  b.BevelButton1_Action();
  const auto before = b.ShowChart->getTarget();
  // Build has switched to the review tab. Going back to the first one makes the check at the end
  // of the loop show that a refused build doesn't switch tabs.
  b.TabPanel1->setCurrentIndex(0);
  // Counts lose their fraction before the check, so 0.5 becomes 0 and is refused, as are "two" and
  // an empty field, which read 0. The last case has valid counts, leaving the comma as the only
  // reason to refuse.
  const struct {
    const char* what;
    QString rows, columns, firstId;
    const char* says;
  } cases[] = {
      {"no rows", "0", "27", "A1", "at least 1 row"},
      {"negative columns", "2", "-3", "A1", "at least 1 row"},
      {"a count that is no number", "two", "27", "A1", "at least 1 row"},
      {"an empty count", "2", "", "A1", "at least 1 row"},
      {"0.5 rows", "0.5", "27", "A1", "at least 1 row"},
      {"an ID with a comma", "2", "27", "A,1", "contains a comma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must produce exactly one message of its own.
    messages.clear();
    b.TheRowCount->setText(c.rows);
    b.theColumnCount->setText(c.columns);
    b.TheValues->setCellText(0, 0, c.firstId);
    b.BevelButton1_Action();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QLatin1String(c.says))) << messages[0].toStdString();
    EXPECT_EQ(b.ShowChart->getTarget(), before);
    EXPECT_EQ(b.CustTarget->theTarget, before);
    EXPECT_EQ(b.TabPanel1->currentIndex(), 0);
  }
}

}  // namespace
