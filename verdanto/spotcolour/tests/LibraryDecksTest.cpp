// The built-in colour books of the resources folder "library": which files
// are offered, that they are opened once per run, and what a failed walk
// leaves behind.
#include "MarluneLibrary.h"
#include "SpotFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QSet>

#include <cstdlib>

using namespace spottest;

namespace {

class BuiltInBooks : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    useMarluneColor();
  }
  QString library() const { return resources + "/library"; }
  void book(const QString& file, const QString& title) {
    QDir().mkpath(library());
    writeDeck(library() + "/" + file, title, {{"1", "Marlune", 50, 10, 10}});
  }
  static QStringList titles(const QVector<FandeckPtr>& books) {
    QStringList out;
    for (const FandeckPtr& b : books)
      out << b->GetTitle();
    return out;
  }
};

}  // namespace

TEST_F(BuiltInBooks, OffersDeckFilesOfAnyCaseButNotHiddenOnesOrOthers) {
  book("Bravo.deck", "Bravo");
  book("alpha.DECK", "Alpha");
  book("_draft.deck", "Draft");
  book("notes.deckx", "Notes");
  vdt::test::writeFile(library() + "/readme.txt", "x");
  const QVector<FandeckPtr>& books = MarluneLibrary::loadFandecks();
  EXPECT_EQ(titles(books), (QStringList{"Alpha", "Bravo"}));
  for (const FandeckPtr& b : books) {
    EXPECT_FALSE(b->getIsUserFandeck());
    EXPECT_TRUE(b->getSwatches().isEmpty());
  }
}

TEST_F(BuiltInBooks, OpensBooksOncePerRunAndSharesThem) {
  book("One.deck", "One");
  const QVector<FandeckPtr>& first = MarluneLibrary::loadFandecks();
  ASSERT_EQ(first.size(), 1);
  const FandeckPtr shared = first.first();
  shared->load();
  // A book added later in the run is not picked up: the walk is done.
  book("Two.deck", "Two");
  const QVector<FandeckPtr>& second = MarluneLibrary::loadFandecks();
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(second.size(), 1);
  EXPECT_EQ(second.first(), shared);
  EXPECT_EQ(second.first()->getSwatches().size(), 1);
}

TEST_F(BuiltInBooks, WithoutTheFolderTheListIsEmptyUntilItAppears) {
  EXPECT_TRUE(MarluneLibrary::loadFandecks().isEmpty());
  EXPECT_TRUE(MarluneLibrary::loadFandecks().isEmpty());
  book("Late.deck", "Late");
  EXPECT_EQ(titles(MarluneLibrary::loadFandecks()), QStringList{"Late"});
}

TEST_F(BuiltInBooks, AFailedWalkKeepsNoBookAndTheNextListsEachOnce) {
  book("A.deck", "A");
  book("B.deck", "B");
  ::setenv("VDT_MARLUNECOLOR_LIBRARY", "/nonexistent/libMarluneColor.so", 1);
  vdt::binder::marluneColor().reset();
  EXPECT_THROW(MarluneLibrary::loadFandecks(), vdt::binder::FunctionNotFoundException);
  useMarluneColor();
  EXPECT_EQ(titles(MarluneLibrary::loadFandecks()), (QStringList{"A", "B"}));
}

TEST_F(BuiltInBooks, UserFoldersAreMadeOnDemandWithOneSpotFolder) {
  const QString decks = MarluneLibrary::getCustomFandeckFolder();
  EXPECT_TRUE(QDir(decks).exists());
  EXPECT_TRUE(decks.endsWith("/Libraries/Decks"));
  EXPECT_TRUE(MarluneLibrary::getMarluneUserFolder("").isEmpty());
  // Collections are written and read in the one lower-case folder.
  EXPECT_EQ(ColourCollection::spotFolder(), MarluneLibrary::getMarluneUserFolder("spot"));
  ColourCollection made(QStringLiteral("Autumn"));
  EXPECT_EQ(MarluneLibrary::getColourCollections().size(), 1);
}

TEST_F(BuiltInBooks, TheBundledSampleBooksOpenWithTheirCoversAndColours) {
  // The bundle's own resources, as the program finds them.
  Extensions::setResourceFolderOverride(VDT_FRAMEWORKS_DIR "/../Resources");
  GraphicsLibrary::Reset();
  const QVector<FandeckPtr>& books = MarluneLibrary::loadFandecks();
  ASSERT_EQ(titles(books),
            (QStringList{"Verdanto Neutrals", "Verdanto Pastel Range", "Verdanto Solid Spectrum"}));
  for (const FandeckPtr& book : books) {
    EXPECT_EQ(book->getCover().size(), QSize(450, 82)) << book->GetTitle().toStdString();
    book->load();
    const QVector<SwatchPtr> colours = book->getSwatches();
    EXPECT_GE(colours.size(), 21);
    EXPECT_EQ(book->getPages().size(), (colours.size() + 6) / 7);
    QSet<QString> numbers;
    for (const SwatchPtr& s : colours) {
      numbers << s->GetName();
      EXPECT_EQ(s->GetCompanyName(), "Verdanto");
      const QVector<double> lab = s->GetLab()->getCoordinates();
      EXPECT_GT(lab[0], 0.0);
      EXPECT_LE(lab[0], 100.0);
    }
    EXPECT_EQ(numbers.size(), colours.size());
  }
}
