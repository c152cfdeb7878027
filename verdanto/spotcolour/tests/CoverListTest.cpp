// The colour-book cover list: built-in books first and shared by every list,
// then the user's own books; new books joining every open list; the covers
// as they are painted; and a collection sent to the conversion showing up.
#include "FandeckCoverSelector.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "ColourCollection.h"
#include "CustomFandeck.h"
#include "GraphicsLibrary.h"
#include "MarluneLibrary.h"
#include "SpotColourWidget.h"
#include "TestSupport.h"

#include <QDir>
#include <QPainter>

using namespace spottest;

namespace {

// Two books of the library, each with a known cover, and one hidden one; the user's own books are
// left to the tests, which write them to decks before opening a list.
class CoverList : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    // The picture's colour is kept, so the painting test can look for it pixel by pixel. Alpha's
    // cover bears the book's name; Beta has none of its own.
    genericCover = skin->picture("fandeck covers", "FandeckGeneric", QSize(120, 60));
    alphaCover = skin->picture("fandeck covers", "Alpha", QSize(100, 90));
    useMarluneColor();
    library = skin->root() + "/library";
    QDir().mkpath(library);
    // Written before Alpha, so the order of the list cannot be that of writing.
    writeDeck(library + "/Beta.deck", "Beta", {{"B 1", "Marlune", 50, 0, 0}});
    writeDeck(library + "/Alpha.deck", "Alpha", {{"A 1", "Marlune", 60, 10, 10}});
    // The leading underscore keeps a library book out of the list. In the user's folder it does
    // not: "_Under.deck" is shown.
    writeDeck(library + "/_Hidden.deck", "Hidden", {{"H 1", "", 60, 10, 10}});
    decks = MarluneLibrary::getCustomFandeckFolder();
  }
  void TearDown() override {
    skin.reset();
    SpotTest::TearDown();
  }
  // The titles come from the books in the cell tags, as the cells themselves have no text.
  static QStringList titles(const FandeckCoverSelector& list) {
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r)
      out << list.CellTag(r, 0).value<FandeckPtr>()->GetTitle();
    return out;
  }
  std::unique_ptr<skintest::TestSkin> skin;
  QColor genericCover, alphaCover;
  QString library, decks;
};

}  // namespace

TEST_F(CoverList, BuiltInBooksFirstThenTheUsersOwn) {
  // Capitals in the extension, which must be recognised all the same.
  writeDeck(decks + "/Mine.DECK", "Mine", {{"M 1", "", 40, 0, 0}});
  writeDeck(decks + "/_Under.deck", "Under", {{"U 1", "", 40, 0, 0}});
  vdt::test::writeFile(decks + "/notes.txt", "not a book");
  FandeckCoverSelector list;
  // A list joins the shared register when it is opened, not when it is constructed.
  EXPECT_TRUE(FandeckCoverSelector::FandeckCoverLists.isEmpty());
  list.Event_Open();
  EXPECT_EQ(FandeckCoverSelector::FandeckCoverLists, QVector<FandeckCoverSelector*>{&list});
  EXPECT_EQ(titles(list), (QStringList{"Alpha", "Beta", "Mine", "Under"}));
  EXPECT_EQ(list.DefaultRowHeight(), 82);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.getSelectedFandeck(), nullptr);
  // Alpha and Beta come from the library, Mine and Under from the user's folder.
  const bool user[] = {false, false, true, true};
  for (int r = 0; r < 4; ++r) {
    const auto book = list.CellTag(r, 0).value<FandeckPtr>();
    EXPECT_EQ(book->getIsUserFandeck(), user[r]) << r;
    EXPECT_EQ(list.CellText(r, 0), "");
    EXPECT_FALSE(list.RowTag(r).value<QImage>().isNull()) << r;
  }
  EXPECT_EQ(list.CellTag(2, 0).value<FandeckPtr>()->getLocation(), decks + "/Mine.DECK");
  list.setListIndex(1);
  EXPECT_EQ(list.getSelectedFandeck()->GetTitle(), "Beta");
}

TEST_F(CoverList, EveryListSharesTheBuiltInBooks) {
  writeDeck(decks + "/Mine.deck", "Mine", {{"M 1", "", 40, 0, 0}});
  FandeckCoverSelector first, second;
  first.Event_Open();
  second.Event_Open();
  ASSERT_EQ(first.RowCount(), 3);
  ASSERT_EQ(second.RowCount(), 3);
  // The pointers are compared, so it has to be the same object in both lists and not merely an
  // equal book.
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(first.CellTag(r, 0).value<FandeckPtr>(), second.CellTag(r, 0).value<FandeckPtr>());
  // Custom books are each list's own.
  EXPECT_NE(first.CellTag(2, 0).value<FandeckPtr>(), second.CellTag(2, 0).value<FandeckPtr>());
}

TEST_F(CoverList, ANewBookJoinsEveryOpenListAtTheEnd) {
  // No list is open yet, so the call adds no row anywhere; the lists opened below find the book by
  // its file.
  FandeckCoverSelector::NewFandeckAdded(
      std::make_shared<Fandeck>(writeDeck(decks + "/Early.deck", "Early", {{"E", "", 1, 2, 3}}), true));
  EXPECT_TRUE(FandeckCoverSelector::FandeckCoverLists.isEmpty());
  auto first = std::make_unique<FandeckCoverSelector>();
  auto second = std::make_unique<FandeckCoverSelector>();
  first->Event_Open();
  second->Event_Open();
  // A selection in one list and none in the other: both have to stay as they are when the book is
  // added at the end.
  first->setListIndex(1);
  const int before = second->RowCount();
  const auto book = std::make_shared<Fandeck>(writeDeck(decks + "/New.deck", "New", {{"N", "", 1, 2, 3}}), true);
  FandeckCoverSelector::NewFandeckAdded(book);
  for (auto* list : {first.get(), second.get()}) {
    ASSERT_EQ(list->RowCount(), before + 1);
    EXPECT_EQ(list->CellTag(before, 0).value<FandeckPtr>(), book);
  }
  EXPECT_EQ(first->ListIndex(), 1);
  EXPECT_EQ(second->ListIndex(), -1);
  // A list that has gone hears of nothing more.
  second.reset();
  EXPECT_EQ(FandeckCoverSelector::FandeckCoverLists, QVector<FandeckCoverSelector*>{first.get()});
  // Adding the same book again gives it a second row, as books already listed are not looked for;
  // hence two more than before.
  FandeckCoverSelector::NewFandeckAdded(book);
  EXPECT_EQ(first->RowCount(), before + 2);
}

TEST_F(CoverList, RowsPaintTheirCoverOnTheBackgroundOrTheHighlight) {
  const QColor background(52, 57, 66), highlight(0, 200, 0);
  FandeckCoverSelector list;
  list.Event_Open();
  ASSERT_EQ(list.RowCount(), 2);
  // Alpha has a cover of its own, taller than the row; Beta the generic one.
  const QImage own = list.RowTag(0).value<QImage>();
  ASSERT_EQ(own.size(), QSize(100, 90));
  EXPECT_EQ(list.RowTag(1).value<QImage>().size(), QSize(120, 60));
  // Paints one row into a transparent image of its own and returns it with the method's answer, so
  // a pixel left unpainted would not match either colour.
  auto paintRow = [&list](int row) {
    QImage cell(520, 82, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter g(&cell);
    const bool done = list.CellBackgroundPaint_(g, row, 0);
    g.end();
    return std::make_pair(done, cell);
  };
  auto [done, cell] = paintRow(0);
  EXPECT_TRUE(done);
  EXPECT_TRUE(skintest::same(cell.pixelColor(519, 40), background));
  EXPECT_TRUE(skintest::same(cell.pixelColor(0, 40), background));
  // The cover is 100 pixels wide and begins after a margin of one, so it fills x from 1 to 100; 0
  // and 101 are background.
  EXPECT_TRUE(skintest::same(cell.pixelColor(1, 40), alphaCover));
  EXPECT_TRUE(skintest::same(cell.pixelColor(100, 40), alphaCover));
  EXPECT_TRUE(skintest::same(cell.pixelColor(101, 40), background));
  // The generic cover, centred in the row, with the title drawn on it.
  std::tie(done, cell) = paintRow(1);
  // The row is 82 high and the cover 60, so (82 - 60) / 2 = 11 pixels stay free above: the cover
  // fills y from 11 to 70, and 10 and 71 are background.
  EXPECT_TRUE(skintest::same(cell.pixelColor(110, 12), genericCover));
  EXPECT_TRUE(skintest::same(cell.pixelColor(110, 10), background));
  EXPECT_TRUE(skintest::same(cell.pixelColor(110, 70), genericCover));
  EXPECT_TRUE(skintest::same(cell.pixelColor(110, 71), background));
  list.setListIndex(0);
  std::tie(done, cell) = paintRow(0);
  // The selection colours the row around the cover and leaves the cover itself as it is.
  EXPECT_TRUE(skintest::same(cell.pixelColor(519, 40), highlight));
  EXPECT_TRUE(skintest::same(cell.pixelColor(50, 40), alphaCover));
  // Below the last row: the background only.
  std::tie(done, cell) = paintRow(5);
  // The list has two rows, so row 5 has no cover, and the method says so by returning false.
  EXPECT_FALSE(done);
  EXPECT_TRUE(skintest::same(cell.pixelColor(10, 40), background));
}

TEST_F(CoverList, SentToConvertTwiceBothBooksShowInTheCoverList) {
  FandeckCoverSelector list;
  list.Event_Open();
  const int before = list.RowCount();
  {
    // In a block of its own, so the object is gone and the page has to take the collection from
    // its file.
    ColourCollection spring(QStringLiteral("Spring"));
    spring.addNamedColour(named("Leaf", 60.5, -40.25, 45.75), false);
    spring.addNamedColour(named("Blossom", 80, 20.5, -5.25), false);
    spring.Save(true);
  }
  SpotColourWidget page;
  QStringList shown;
  // Catches the messages, which are printed if the books do not turn up.
  page.showMessage = [&shown](const QString& m) { shown << m; };
  page.Collections()->Load();
  int row = -1;
  for (int r = 0; r < page.Collections()->RowCount(); ++r)
    if (page.Collections()->CellText(r, 0) == "Spring")
      row = r;
  ASSERT_GE(row, 0);
  page.Collections()->setListIndex(row);
  page.exportToLibrary_Action();
  // The second export must not overwrite the first: with Spring.deck there already, it is written
  // as Spring_1.deck.
  page.exportToLibrary_Action();
  ASSERT_EQ(list.RowCount(), before + 2) << shown.join('\n').toStdString();
  const QStringList files{decks + "/Spring.deck", decks + "/Spring_1.deck"};
  for (int i = 0; i < 2; ++i) {
    const auto book = list.CellTag(before + i, 0).value<FandeckPtr>();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getLocation(), files[i]);
    EXPECT_TRUE(book->getIsUserFandeck());
    // The title follows the file's name, so the two books can be told apart in the list.
    EXPECT_EQ(book->GetTitle(), QFileInfo(files[i]).completeBaseName());
    book->load();
    EXPECT_EQ(book->getSwatches().size(), 2);
  }
  // Opened again, as after a restart, the list has them among the user's.
  FandeckCoverSelector again;
  again.Event_Open();
  // The first entries are the library's books, counted in before; what follows must be the two
  // exported ones.
  EXPECT_EQ(titles(again).mid(before), (QStringList{"Spring", "Spring_1"}));
}
