// Colour books read through libMarluneColor: swatches and pages of a book
// written by the library, books built from collections, covers, and books
// that are not colour books at all.
#include "Fandeck.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "Errors.h"
#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

using namespace spottest;

namespace {

class Decks : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    useMarluneColor();
    folder = vdt::test::makeTempFolder("decks");
  }
  QString folder;
};

// Nine colours at book places 1-5 and 8-11 of a 7-colour page: page 1 has
// positions 1-5, page 2 positions 1-4, positions 6 and 7 of page 1 are blank.
QVector<DeckColour> gappedColours() {
  QVector<DeckColour> colours;
  const int orders[9] = {1, 2, 3, 4, 5, 8, 9, 10, 11};
  for (int i = 0; i < 9; ++i)
    colours << DeckColour{QString("T %1 C").arg(100 + i), "Marlune", 30.0 + 5 * i, -20.0 + 4 * i, 40.0 - 7 * i,
                          orders[i]};
  return colours;
}

}  // namespace

TEST_F(Decks, LoadsPagesAndColoursInPlaceOrderOnce) {
  const QString file = writeDeck(folder + "/Gapped.deck", "Gapped Book", gappedColours());
  Fandeck book(file, true);
  EXPECT_EQ(book.GetTitle(), "Gapped Book");
  EXPECT_TRUE(book.getIsUserFandeck());
  EXPECT_EQ(book.getLocation(), file);
  EXPECT_EQ(book.GetMaxPatchPerPage(), 7);
  EXPECT_EQ(book.GetMaxPageCount(), 2);
  // Opened without its colours.
  EXPECT_TRUE(book.getSwatches().isEmpty());
  EXPECT_TRUE(book.getPages().isEmpty());

  book.load();
  book.load();
  const QVector<SwatchPtr> swatches = book.getSwatches();
  ASSERT_EQ(swatches.size(), 9);
  EXPECT_EQ(book.GetSwatchCount(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(swatches[i]->GetName(), QString("T %1 C").arg(100 + i));
    EXPECT_EQ(swatches[i]->GetCompanyName(), "Marlune");
    const QVector<double> lab = swatches[i]->GetLab()->getCoordinates();
    ASSERT_EQ(lab.size(), 3);
    EXPECT_DOUBLE_EQ(lab[0], 30.0 + 5 * i);
    EXPECT_DOUBLE_EQ(lab[1], -20.0 + 4 * i);
    EXPECT_DOUBLE_EQ(lab[2], 40.0 - 7 * i);
    EXPECT_EQ(swatches[i]->GetPageNumber(), i < 5 ? 1 : 2);
    EXPECT_EQ(swatches[i]->GetPageOffsetNumber(), i < 5 ? i + 1 : i - 4);
    EXPECT_FALSE(swatches[i]->isOwned());
    EXPECT_FALSE(swatches[i]->hasDigitalBridge());
  }
  const QVector<FandeckPagePtr> pages = book.getPages();
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0]->getSwatchCount(), 5);
  EXPECT_EQ(pages[1]->getSwatchCount(), 4);
  EXPECT_EQ(pages[0]->getMax(), 7);
  EXPECT_EQ(pages[0]->getSwatchAtPosition(3), swatches[2]);
  EXPECT_EQ(pages[1]->getSwatchAtPosition(1), swatches[5]);
  EXPECT_EQ(pages[0]->getSwatchAtPosition(6), nullptr);
  EXPECT_EQ(book.LocateSwatch(1, 6), nullptr);
  EXPECT_EQ(book.LocateSwatch(3, 1), nullptr);
  EXPECT_EQ(book.LocateSwatch(2, 2)->GetName(), "T 106 C");
}

TEST_F(Decks, SwatchesByIndexAndIdAreOwnedWrappersAndNoneOutsideTheBook) {
  const QString file = writeDeck(folder + "/Two.deck", "Two", {{"A 1", "Co", 50, 0, 0}, {"A 2", "Co", 60, 10, 10}});
  Fandeck book(file, false);
  book.load();
  const SwatchPtr second = book.GetSwatch(1);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isOwned());
  EXPECT_EQ(second->GetName(), "A 2");
  EXPECT_EQ(book.GetSwatch(2), nullptr);
  EXPECT_EQ(book.GetSwatch(-1), nullptr);
  const SwatchPtr byId = book.GetSwatchByID(second->GetUniqueID());
  ASSERT_TRUE(byId);
  EXPECT_EQ(byId->getPTR(), second->getPTR());
  EXPECT_EQ(book.GetSwatchByID(987654), nullptr);
  // Dropping one wrapper leaves the book's swatch usable through another.
  const void* handle = second->getPTR();
  { const SwatchPtr gone = book.GetSwatch(1); }
  EXPECT_EQ(book.getSwatches()[1]->getPTR(), handle);
  EXPECT_EQ(book.getSwatches()[1]->GetName(), "A 2");
}

TEST_F(Decks, ASwatchOutlivesItsBook) {
  const QString file = writeDeck(folder + "/Short.deck", "Short", {{"S 1", "Co", 41, 2, 3}});
  SwatchPtr kept;
  FandeckPagePtr page;
  {
    auto book = std::make_shared<Fandeck>(file, false);
    book->load();
    kept = book->getSwatches().first();
    page = book->getPages().first();
  }
  // The deck stays while a wrapper of its swatches lives.
  EXPECT_EQ(kept->GetName(), "S 1");
  EXPECT_DOUBLE_EQ(kept->GetLab()->getCoordinateAtIndex(0), 41.0);
  EXPECT_EQ(page->getSwatchAtPosition(1), kept);
}

TEST_F(Decks, SwatchValuesWithAndWithoutLabAndReflectance) {
  const QVector<double> spectrum{0.1, 0.2, 0.35, 0.5};
  DeckColour plain{"P", "", 0, 0, 0};
  plain.hasLab = false;
  DeckColour measured{"M", "", 55, 5, -5};
  measured.spectrum = spectrum;
  const QString file = writeDeck(folder + "/Values.deck", "Values", {plain, measured});
  Fandeck book(file, false);
  book.load();
  const auto swatches = book.getSwatches();
  ASSERT_EQ(swatches.size(), 2);
  EXPECT_EQ(swatches[0]->GetLab()->getCoordinates(), (QVector<double>{0, 0, 0}));
  EXPECT_EQ(swatches[0]->GetLab()->getColorSpace(), Vantor::kvColorSpaceLab);
  EXPECT_TRUE(swatches[0]->GetSpectralData().isEmpty());
  const QVector<double> read = swatches[1]->GetSpectralData();
  ASSERT_EQ(read.size(), spectrum.size());
  for (int i = 0; i < read.size(); ++i)
    EXPECT_NEAR(read[i], spectrum[i], 1e-9);
}

TEST_F(Decks, NamedColourSwatchIsFreedUnlessABookTakesIt) {
  // Runs under the leak checker: a swatch no book took must be freed.
  {
    Swatch loose(named("Fern", 45, -30, 25));
    EXPECT_TRUE(loose.isManualCreation());
    EXPECT_FALSE(loose.isOwned());
    EXPECT_EQ(loose.GetName(), "Fern");
    EXPECT_EQ(loose.GetCompanyName(), "");
    EXPECT_EQ(loose.GetLab()->getCoordinates(), (QVector<double>{45, -30, 25}));
    loose.SetHTML("#3A7A30");
    EXPECT_EQ(loose.GetHTML(), "#3A7A30");
  }
  EXPECT_THROW(Swatch{kvNamedColourPtr()}, vdt::shell::MissingObjectException);

  ColourCollection empty(QFileInfo(folder + "/Empty.xml"));
  Fandeck book(empty, "In Memory");
  auto taken = std::make_shared<Swatch>(named("Moss", 40, -10, 20));
  book.appendSwatch(taken);
  EXPECT_FALSE(taken->isManualCreation());
  taken.reset();
  EXPECT_EQ(book.GetSwatchCount(), 1);
  EXPECT_EQ(book.GetSwatch(0)->GetName(), "Moss");
}

TEST_F(Decks, ACollectionBookSavesOnceAndOpensAgainWithItsColours) {
  ColourCollection spring(QFileInfo(folder + "/Spring.xml"));
  spring.addNamedColour(named("Leaf", 60.5, -40.25, 45.75), false);
  spring.addNamedColour(named("Blossom ", 80, 20.5, -5.25), false);
  Fandeck book(spring, "");
  EXPECT_EQ(book.GetTitle(), "Spring");
  EXPECT_EQ(book.GetSwatchCount(), 2);
  // In memory: no pages, no file, nothing to load.
  EXPECT_TRUE(book.getSwatches().isEmpty());
  EXPECT_TRUE(book.getLocation().isEmpty());
  EXPECT_THROW(book.load(), vdt::shell::MissingObjectException);

  const QString first = folder + "/Spring.deck";
  ASSERT_TRUE(book.Save(first));
  EXPECT_EQ(book.getLocation(), first);
  // Written once: a second save is refused and the book keeps its file.
  EXPECT_FALSE(book.Save(folder + "/Again.deck"));
  EXPECT_FALSE(QFile::exists(folder + "/Again.deck"));
  EXPECT_EQ(book.getLocation(), first);

  Fandeck reopened(first, true);
  reopened.load();
  const auto swatches = reopened.getSwatches();
  ASSERT_EQ(swatches.size(), 2);
  EXPECT_EQ(swatches[0]->GetName(), "Leaf");
  EXPECT_EQ(swatches[1]->GetName(), "Blossom ");
  EXPECT_EQ(swatches[0]->GetCompanyName(), "");
  EXPECT_EQ(swatches[1]->GetLab()->getCoordinates(), (QVector<double>{80, 20.5, -5.25}));
  EXPECT_EQ(swatches[1]->GetPageOffsetNumber(), 2);
  EXPECT_EQ(Fandeck(spring, "Titled").GetTitle(), "Titled");
}

TEST_F(Decks, AFileThatIsNotAColourBookGivesAnEmptyBookAndStays) {
  const QString file = folder + "/Broken.deck";
  vdt::test::writeFile(file, "not a colour book");
  Fandeck book(file, true);
  book.load();
  EXPECT_TRUE(book.getSwatches().isEmpty());
  EXPECT_FALSE(book.getHasDigitalBridge());
  EXPECT_TRUE(book.getPrintSafeSwatches(false).isEmpty());
  EXPECT_EQ(vdt::test::readFile(file), QByteArray("not a colour book"));
}

TEST_F(Decks, CoverIsTheBooksOwnPictureOrTheGenericOneWithTheTitle) {
  skintest::TestSkin skin;
  GraphicsLibrary::Reset();
  const QString own = writeDeck(folder + "/Own Cover.deck", "Own", {{"1", "", 50, 0, 0}});
  const QString generic = writeDeck(folder + "/Plain.deck", "A Plain Book", {{"1", "", 50, 0, 0}});
  skin.picture("fandeck covers", "Own Cover", QSize(40, 82), QColor(10, 200, 30));
  skin.picture("fandeck covers", "FandeckGeneric", QSize(450, 82), QColor(255, 255, 255));
  Fandeck ownBook(own, false);
  EXPECT_EQ(ownBook.getCover().size(), QSize(40, 82));
  EXPECT_EQ(ownBook.getCover().pixelColor(5, 5), QColor(10, 200, 30));

  Fandeck plainBook(generic, false);
  const QImage cover = plainBook.getCover();
  ASSERT_EQ(cover.size(), QSize(450, 82));
  EXPECT_EQ(plainBook.getCover().cacheKey(), cover.cacheKey());
  // The title is drawn in grey from x 15, within 425 pixels.
  bool grey = false;
  for (int x = 0; x < cover.width(); ++x)
    for (int y = 0; y < cover.height(); ++y) {
      const QColor c = cover.pixelColor(x, y);
      if (c != QColor(255, 255, 255)) {
        EXPECT_GE(x, Fandeck::kTitleX);
        EXPECT_LT(x, Fandeck::kTitleX + Fandeck::kTitleWidth);
        grey = grey || (c.red() == c.green() && c.green() == c.blue() && c.red() < 200);
      }
    }
  EXPECT_TRUE(grey);
}

TEST_F(Decks, NoCoverWithoutAnyPicture) {
  skintest::TestSkin skin;
  GraphicsLibrary::Reset();
  Fandeck book(writeDeck(folder + "/Bare.deck", "Bare", {{"1", "", 50, 0, 0}}), false);
  EXPECT_TRUE(book.getCover().isNull());
}
