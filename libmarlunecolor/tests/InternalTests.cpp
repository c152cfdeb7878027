// The inside of the library: the data provider's answers, the two ways of
// loading a swatch, the lazy deck, and the number helpers.

#include "TestDecks.h"

#include "Internal/Database.h"
#include "Internal/InternalFandeck.h"
#include "Internal/InternalFandeckLazy.h"
#include "Internal/InternalSwatch.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mctest;
using D = IDataProvider;

namespace {

// The in-memory deck is destroyed before the path is returned, so a test that opens the path sees
// what the file holds. EXPECT is used because ASSERT macros need a function returning void; after
// a failed save the path still comes back.
std::string savedDeck(int count, bool spectra, const std::string& name = "deck.deck") {
  const std::string path = tempFolder() + "/" + name;
  MCFandeckRef deck = makeDeck(count, spectra);
  EXPECT_TRUE(MCFandeckSaveToDatabase(deck, path.c_str()));
  MCFandeckDestroy(deck);
  return path;
}

// Building a std::string from null is undefined, and mapping null to "" would hide the difference
// between an absent text and an empty one, so null gets its own marker.
std::string str(const char* text) {
  return text ? std::string(text) : std::string("<null>");
}

// Every value a provider gives of a swatch, as the writer would read it.
std::vector<std::string> everything(IDataProvider& p, uint64_t position) {
  std::vector<std::string> out;
  // The loop relies on kSourceName having the highest value; a name placed after it would go
  // uncompared. Each answer is copied at once because a formatted one stays readable for a limited
  // number of calls.
  for (int n = 0; n <= D::kSourceName; ++n)
    out.push_back(str(p.GetDataForSwatch(position, static_cast<D::DataName>(n))));
  std::vector<double> list;
  p.GetSpectralValues(position, list);
  // JoinList writes six decimals, so numbers count as equal here when they agree to that
  // precision.
  out.push_back(MCLInternal::JoinList(list));
  list.clear();
  p.GetBridgeCMYKValues(position, list);
  out.push_back(MCLInternal::JoinList(list));
  list.clear();
  p.GetInkFormulation(position, list);
  out.push_back(MCLInternal::JoinList(list));
  list.clear();
  p.GetSourceSpectralValues(position, list);
  out.push_back(MCLInternal::JoinList(list));
  return out;
}

} // namespace

TEST(MarluneColorNumbers, ReadAndWrittenInTheCLocale) {
  // Reading skips leading spaces and stops at the first character that does not fit. Text without
  // a number and a null pointer both give 0, which cannot be told from a real zero.
  EXPECT_EQ(MCLInternal::ReadReal("  12.5abc"), 12.5);
  EXPECT_EQ(MCLInternal::ReadReal("abc"), 0.0);
  EXPECT_EQ(MCLInternal::ReadReal(nullptr), 0.0);
  EXPECT_EQ(MCLInternal::ReadReal("-0.25"), -0.25);
  EXPECT_EQ(MCLInternal::ReadInteger32(" 42x"), 42);
  EXPECT_EQ(MCLInternal::ReadInteger32("99999999999"), INT32_MAX);
  EXPECT_EQ(MCLInternal::ReadInteger32("-99999999999"), INT32_MIN);
  EXPECT_EQ(MCLInternal::ReadInteger("1234567890123"), 1234567890123LL);
  EXPECT_EQ(MCLInternal::FormatReal(50.0), "50.000000");
  EXPECT_EQ(MCLInternal::FormatReal(-0.0000004), "-0.000000");
  EXPECT_EQ(MCLInternal::FormatReal(1e20), "100000000000000000000.000000");
  EXPECT_EQ(MCLInternal::JoinList({0.5, 0.25}), "0.500000,0.250000");
  EXPECT_EQ(MCLInternal::JoinList({}), "");
  std::vector<double> list;
  // Empty fields are passed over, not read as 0: the text splits into 0.1, nothing, 0.2 and
  // nothing, and two values remain.
  MCLInternal::AppendList("0.1,,0.2,", list);
  EXPECT_EQ(list, (std::vector<double>{0.1, 0.2}));
  list.clear();
  MCLInternal::AppendList("", list);
  EXPECT_TRUE(list.empty());
  const std::string id = MCLInternal::NewUniqueIdentifier();
  EXPECT_TRUE(isUpperCaseUuid(id)) << id;
  // In the 8-4-4-4-12 layout index 14 is the first digit of the third group (8 + 1 + 4 + 1), where
  // a random UUID carries its version, 4.
  EXPECT_EQ(id[14], '4');
}

TEST(MarluneColorProvider, AnswersOfAnInMemoryDeck) {
  std::unique_ptr<InternalFandeck> deck(InternalFandeck::Create());
  const char* bases[3] = {"A", "B", "C"};
  deck->SetInkBases(3, bases);
  auto* s = new InternalSwatch();
  const char* formula[2] = {"C", "A"};
  const double shares[2] = {40, 60};
  s->SetInkFormulation(2, formula, shares);
  const double lab[3] = {50, 1.5, -2.25};
  s->SetColor(0, 3, lab);
  deck->AppendSwatch(s);

  std::vector<double> percentages;
  // The answer has a place for each ink base in the deck's order, whatever order the formula used.
  // C 40 and A 60 against the bases A, B, C give 60, 0, 40, with 0 for the unused B.
  deck->GetInkFormulation(0, percentages);
  EXPECT_EQ(percentages, (std::vector<double>{60, 0, 40}));
  int32_t start = 5, end = 6, step = 7;
  EXPECT_FALSE(deck->GetSpectralDataInfo(start, end, step));
  EXPECT_EQ(start, 5);
  EXPECT_EQ(step, 7);
  std::vector<std::string> names;
  EXPECT_TRUE(deck->GetInkBaseList(names));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

  // A bridge value of a swatch without bridge data is the empty text, not 0.
  EXPECT_STREQ(deck->GetDataForSwatch(0, D::kBridgeL), "");
  EXPECT_STREQ(deck->GetDataForSwatch(0, D::kRefC), "0.000000"); // no reference CMYK: formatted from 0
  EXPECT_STREQ(deck->GetDataForSwatch(0, D::kBookOrder), "1");
  EXPECT_EQ(deck->GetDataForSwatch(0, D::kNumber), nullptr);
  EXPECT_EQ(deck->GetDataForSwatch(1, D::kLabL), nullptr); // past the last swatch
  EXPECT_EQ(deck->GetDataForSwatch(0, static_cast<D::DataName>(26)), nullptr);
  // A formatted value stays readable during the next 31 calls.
  const char* lightness = deck->GetDataForSwatch(0, D::kLabA);
  // These calls format -2.25. If one of them reused the storage behind the kept pointer, the text
  // would change from 1.500000 to -2.250000.
  for (int i = 0; i < 31; ++i)
    deck->GetDataForSwatch(0, D::kLabB);
  EXPECT_STREQ(lightness, "1.500000");
}

TEST(MarluneColorProvider, DeckLoadingMatchesTheSwatchQueries) {
  // A file with every kind of value, read once by the whole-deck loader and
  // once colour by colour with the queries of a single swatch.
  const std::string path = tempFolder() + "/rich.deck";
  {
    MCFandeckRef deck = makeDeck(40, true);
    const char* bases[2] = {"Cyan", "Yellow"};
    MCFandeckSetInkBases(deck, 2, bases);
    MCFandeckSetBridgeProfileData(deck, 4, "icc!");
    // Positions 0, 3, 6 up to 39 get the extra data, 14 swatches in all, so both present and
    // absent values are compared. The formula names its inks in the opposite order to the bases,
    // and at position 0 Yellow has a share of 0.
    for (uint64_t i = 0; i < 40; i += 3) {
      MCSwatchRef s = MCFandeckGetSwatch(deck, i);
      const char* names[2] = {"Yellow", "Cyan"};
      const double shares[2] = {double(i), 100.0 - double(i)};
      MCSwatchSetInkFormulation(s, 2, names, shares);
      const double cmyk[4] = {1, 2, 3, 4};
      MCSwatchSetColor(s, kMCColorSpaceCMYK, 4, cmyk);
      MCSwatchSetBridgeColor(s, kMCColorSpaceCMYK, 4, cmyk);
      MCSwatchSetSourceDataName(s, "src");
      MCSwatchSetSourceDataSpectralData(s, 4, cmyk);
    }
    ASSERT_TRUE(MCFandeckSaveToDatabase(deck, path.c_str()));
    MCFandeckDestroy(deck);
  }
  // Extra rows that the first-row rule must pass over.
  execute(path, "INSERT INTO HTML (id, colorID, HTMLData) VALUES (999, '5', 'second row');"
                "INSERT INTO FandeckLayout VALUES ('7', '6', 'other deck', 99);");

  std::unique_ptr<InternalFandeck> deck(InternalFandeck::Open(path.c_str(), true));
  ASSERT_TRUE(deck);
  ASSERT_EQ(deck->GetNumberOfColors(), 40u);
  std::unique_ptr<InternalFandeck> single(InternalFandeck::Create());
  sqlite3* db = MCLInternal::OpenReadOnly(path.c_str());
  ASSERT_NE(db, nullptr);
  for (int id = 1; id <= 40; ++id)
    single->AppendSwatch(new InternalSwatch(db, id, 7));
  // The connection is closed before the first comparison, so the swatches must have taken over
  // what they need while being constructed.
  MCLInternal::Close(db);
  const char* bases[2] = {"Cyan", "Yellow"};
  // Formula answers are laid out by the deck's ink bases, and this deck started without them. Both
  // decks need the same list in the same order for their answers to match.
  single->SetInkBases(2, bases);
  for (uint64_t i = 0; i < 40; ++i)
    EXPECT_EQ(everything(*deck, i), everything(*single, i)) << "colour " << i;
  // Position 4 is colour id 5, which now has a second HTML row under id 999; the first row has to
  // win. Position 3 is among the multiples of 3 that were given a source name.
  EXPECT_STREQ(deck->GetDataForSwatch(4, D::kHTMLData), "#336699");
  EXPECT_STREQ(deck->GetDataForSwatch(3, D::kSourceName), "src");
}

TEST(MarluneColorSwatchLoading, OddRowsOfAFile) {
  const std::string path = tempFolder() + "/odd.deck";
  // There is no layout, HTML or reference CMYK table here, and loading has to go on without them.
  // The colour ids outside the Color table are text: with no declared column type SQLite keeps '2'
  // as it was written.
  execute(path,
          "CREATE TABLE Color (id INTEGER PRIMARY KEY, number, company, displayName);"
          "INSERT INTO Color VALUES (1, 'N1', NULL, NULL), (2, 'N2', NULL, NULL);"
          "CREATE TABLE SpectralData (id INTEGER PRIMARY KEY, colorID, reflectance);"
          "INSERT INTO SpectralData (colorID, reflectance) VALUES ('1', ''), ('2', '0.5,,0.25');"
          "CREATE TABLE SourceData (colorID, origin, sourceName, sourceSpectralStart, sourceSpectralEnd,"
          " sourceSpectralStep, sourceSpectralData);"
          "INSERT INTO SourceData (colorID, sourceName) VALUES ('2', 'only a name');"
          "CREATE TABLE InkBases (id INTEGER PRIMARY KEY, name);"
          "INSERT INTO InkBases VALUES (1, 'A'), (2, 'B');"
          "CREATE TABLE Formulation (id INTEGER PRIMARY KEY, priority, colorID, base, percentage);"
          "INSERT INTO Formulation (colorID, base, percentage) VALUES ('2', '1', '0.000000'), ('2', '2', '12.5');");
  sqlite3* db = MCLInternal::OpenReadOnly(path.c_str());
  ASSERT_NE(db, nullptr);
  InternalSwatch one(db, 1, 7);
  InternalSwatch two(db, 2, 7);
  MCLInternal::Close(db);
  // No layout row: book order 0, page 1, position 0.
  EXPECT_EQ(one.GetBookOrder(), 0);
  // A swatch from MCSwatchCreate has -1 for both page and offset, whereas one read from a file
  // without layout data gets 1 and 0.
  EXPECT_EQ(one.GetPageNumber(), 1);
  EXPECT_EQ(one.GetPageOffset(), 0);
  EXPECT_STREQ(one.GetNumber(), "N1");
  EXPECT_TRUE(one.GetSpectralData().empty());
  EXPECT_FALSE(one.HasSourceData());
  EXPECT_EQ(two.GetSpectralData(), (std::vector<double>{0.5, 0.25}));
  ASSERT_TRUE(two.HasSourceData());
  EXPECT_EQ(two.GetSourceDataOrigin(), 0);
  int32_t start = 9, end = 9, step = 9;
  two.GetSourceDataSpectralRange(&start, &end, &step);
  EXPECT_EQ(start + end + step, 0);
  EXPECT_STREQ(two.GetSourceDataName(), "only a name");
  ASSERT_EQ(two.GetInkFormulaCount(), 1u); // the 0 % row adds nothing
  InternalSwatch::InkFormula entry;
  two.GetInkFormula(0, entry);
  // The row's base '2' was resolved to its InkBases name during construction, as the connection is
  // closed by now. With the 0 % row for A dropped, B sits at index 0.
  EXPECT_STREQ(entry.name, "B");
  EXPECT_EQ(entry.percentage, 12.5);

  // A clone keeps every value and goes its own way.
  std::unique_ptr<InternalSwatch> copy(two.Clone());
  EXPECT_EQ(copy->GetUniqueID(), 2);
  EXPECT_STREQ(copy->GetSourceDataName(), "only a name");
  copy->SetSourceDataName("changed");
  EXPECT_STREQ(two.GetSourceDataName(), "only a name");
}

TEST(MarluneColorLazy, BuildsEachSwatchOnFirstUse) {
  const std::string path = savedDeck(1000, false);
  std::unique_ptr<InternalFandeckLazy> deck(InternalFandeckLazy::Open(path.c_str(), false));
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->GetNumberOfColors(), 1000u);
  EXPECT_EQ(deck->BuiltSwatchCount(), 0u);
  // Asking for one text builds that swatch alone. Fetching the same position as an object
  // afterwards finds the built one, so the count stays at 1.
  EXPECT_STREQ(deck->GetDataForSwatch(10, D::kNumber), "MC 110");
  EXPECT_EQ(deck->BuiltSwatchCount(), 1u);
  InternalSwatch* s = deck->GetSwatchAtIndexFromSwatchesVector(10);
  EXPECT_EQ(deck->BuiltSwatchCount(), 1u);
  EXPECT_EQ(s->GetUniqueID(), 11);
  EXPECT_EQ(deck->GetSwatchAtIndexFromSwatchesVector(-1), nullptr);
  EXPECT_EQ(deck->GetSwatchAtIndexFromSwatchesVector(1000), nullptr);
  // Page 2, offset 1 and book order 8 name the same swatch, and equal pointers show it was not
  // built twice. Book order counts from 1 and positions from 0, so order 8 is position 7.
  EXPECT_EQ(deck->LocateSwatch(2, 1), deck->GetSwatchByBookOrder(8));
  EXPECT_EQ(deck->GetSwatchByBookOrder(8)->GetUniqueID(), 8);
  EXPECT_EQ(deck->GetSwatchByBookOrder(5000), nullptr);

  // Both outputs start with values other than the expected ones, so the checks prove they are
  // overwritten. The lazy deck reports no hits, even though the swatch at position 10 is numbered
  // "MC 110".
  int64_t count = 5;
  uint64_t* ids = reinterpret_cast<uint64_t*>(1);
  deck->PerformSearch("MC", count, ids);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ids, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_NE(deck->LoadDeckContentsFromDatabase(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "InternalFandeckLazy::LoadDeckContentsFromDatabase - not supported\n");
  EXPECT_FALSE(deck->SaveToDatabase((path + ".copy").c_str()));
}

TEST(MarluneColorLazy, TwoThreadsAskingForOneSwatchGetTheSameOne) {
  const std::string path = savedDeck(50, true);
  std::unique_ptr<InternalFandeckLazy> deck(InternalFandeckLazy::Open(path.c_str(), true));
  for (int position : {0, 17, 49}) {
    InternalSwatch* got[2] = {};
    std::thread a([&] { got[0] = deck->GetSwatchAtIndexFromSwatchesVector(position); });
    std::thread b([&] { got[1] = deck->GetSwatchAtIndexFromSwatchesVector(position); });
    a.join();
    b.join();
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
  }
  // Six requests went to three positions, so three swatches may exist: when two threads meet, the
  // later one must get the swatch already built.
  EXPECT_EQ(deck->BuiltSwatchCount(), 3u);
}

TEST(MarluneColorLazy, CopyHasEverySwatchAndCanBeSaved) {
  const std::string path = savedDeck(30, true);
  execute(path, "INSERT INTO ReferenceCMYK (colorID, refC) VALUES ('30', '5');");
  std::unique_ptr<InternalFandeckLazy> deck(InternalFandeckLazy::Open(path.c_str(), true));
  // The file's flag, though the first swatch has no reference CMYK.
  EXPECT_TRUE(deck->IsAnalogBridge());
  EXPECT_FALSE(deck->GetSwatchAtIndexFromSwatchesVector(0)->IsAnalogBridge());
  // Cloning builds all 30 swatches in the source deck as well. The copy has no path, gets a unique
  // name of its own and can be saved, which a deck opened from a file refuses.
  std::unique_ptr<InternalFandeckLazy> copy(deck->Clone());
  EXPECT_EQ(deck->BuiltSwatchCount(), 30u);
  EXPECT_EQ(copy->BuiltSwatchCount(), 30u);
  EXPECT_EQ(copy->GetDeckPath(), nullptr);
  EXPECT_STRNE(copy->GetUniqueName(), deck->GetUniqueName());
  ActualLazySuperSneakyFunction(copy.get(), "LAZY-NAME");
  EXPECT_STREQ(copy->GetUniqueName(), "LAZY-NAME");
  const std::string out = path + ".copy.deck";
  ASSERT_TRUE(copy->SaveToDatabase(out.c_str()));
  std::unique_ptr<InternalFandeck> back(InternalFandeck::Open(out.c_str(), true));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetNumberOfColors(), 30u);
  for (uint64_t i = 0; i < 30; ++i) {
    EXPECT_STREQ(back->GetDataForSwatch(i, D::kNumber), deck->GetDataForSwatch(i, D::kNumber));
    std::vector<double> a, b;
    back->GetSpectralValues(i, a);
    deck->GetSpectralValues(i, b);
    // The doubles are compared exactly, so writing the copy must not change values that the first
    // save had stored.
    EXPECT_EQ(a, b);
  }
  EXPECT_STREQ(back->GetUniqueName(), "LAZY-NAME");
}

// The lazy deck keeps its connection while it lives: a book whose log holds
// its newest row and has no index beside it is read from memory all
// that time, and nothing appears beside the book.
TEST(MarluneColorLazy, ABookWhoseLogHasNoIndexIsReadWithoutFilesBesideIt) {
  const std::string folder = tempFolder();
  const std::string path = folder + "/Logged.deck";
  // The main file and its log are copied without a "-shm" index, which SQLite would normally
  // create beside a book to read such a log.
  for (const char* side : {"", "-wal"})
    writeBytes(path + side, readBytes(std::string(VDT_TEST_DATA_DIR "/tests/fixtures/Logged.deck") + side));
  {
    std::unique_ptr<InternalFandeckLazy> deck(InternalFandeckLazy::Open(path.c_str(), true));
    ASSERT_TRUE(deck);
    ASSERT_EQ(deck->GetNumberOfColors(), 4u);
    EXPECT_STREQ(deck->GetDataForSwatch(3, D::kDisplayName), "Sunset 4");
    EXPECT_FALSE(fileExists(path + "-shm"));
  }
  // By now the deck is destroyed, so this also catches a file left behind when the connection
  // closes.
  EXPECT_FALSE(fileExists(path + "-shm"));
  EXPECT_FALSE(fileExists(path + "-journal"));
}

TEST(MarluneColorLazy, UnreadableFileGivesAnEmptyDeck) {
  const std::string folder = tempFolder();
  const std::string missing = folder + "/missing.deck";
  // Opening gives a deck object even when the file cannot be read, so callers have to look at the
  // number of colours, not at the pointer. It must neither create a missing file nor alter one
  // that is no database.
  std::unique_ptr<InternalFandeckLazy> deck(InternalFandeckLazy::Open(missing.c_str(), true));
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->GetNumberOfColors(), 0u);
  EXPECT_EQ(deck->GetUniqueName(), nullptr);
  EXPECT_EQ(deck->LocateSwatch(1, 1), nullptr);
  EXPECT_FALSE(fileExists(missing));
  const std::string text = folder + "/text.deck";
  writeBytes(text, "plain text");
  std::unique_ptr<InternalFandeckLazy> other(InternalFandeckLazy::Open(text.c_str(), true));
  EXPECT_EQ(other->GetNumberOfColors(), 0u);
  EXPECT_EQ(readBytes(text), "plain text");
}
