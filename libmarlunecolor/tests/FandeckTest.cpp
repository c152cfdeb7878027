// Colour books through the exported functions: made in memory, saved,
// opened again, searched, cloned; and files that are not what they should be.

#include "TestDecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace mctest;

namespace {

struct Deck {
  MCFandeckRef ref;
  explicit Deck(MCFandeckRef r) : ref(r) {}
  ~Deck() { MCFandeckDestroy(ref); }
  Deck(const Deck&) = delete;
};

std::string blobOf(const void* data, uint64_t size) {
  return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::vector<int64_t> searchIDs(MCFandeckRef deck, const char* text) {
  std::vector<int64_t> ids;
  MCSearchResultsRef r = MCFandeckPerformSearch(deck, text);
  for (int64_t i = 0; i < MCSearchResultsGetCount(r); ++i) {
    MCSwatchRef s = MCSearchResultsGetSwatch(r, static_cast<uint64_t>(i));
    ids.push_back(s ? MCSwatchGetUniqueID(s) : -100);
  }
  MCSearchResultsRelease(r);
  return ids;
}

// A rich deck: every kind of value the format holds.
MCFandeckRef makeRichDeck() {
  MCFandeckRef deck = MCFandeckCreateEmpty();
  MCFandeckSetTitle(deck, "Book \"One\"; 'quoted' -- DROP TABLE Color;");
  MCFandeckSetCreationDate(deck, 1234567890123LL);
  MCFandeckSetSpectralDataInfo(deck, 400, 700, 150);
  MCFandeckSetMaxPatchPerPage(deck, 5);
  const char* bases[3] = {"A", "B", "C"};
  MCFandeckSetInkBases(deck, 3, bases);
  const std::string cover("\x89PNG\0\x01\x02vertical", 14);
  MCFandeckSetVerticalCoverData(deck, cover.size(), cover.data());
  MCFandeckSetHorizontalCoverData(deck, 3, "hor");
  const std::string profile(300000, '\0');
  MCFandeckSetBridgeProfileData(deck, profile.size(), profile.data());
  MCFandeckSetSourceImageData(deck, 5, "image");

  MCSwatchRef s = MCSwatchCreate();
  MCSwatchSetNumber(s, "MC 1'2\"3");
  MCSwatchSetName(s, "Ocean; Blue");
  MCSwatchSetCompanyName(s, "Marlune");
  MCSwatchSetPageDisplayNumber(s, "1A");
  const double lab[3] = {50.5, -10.25, 20.125};
  MCSwatchSetColor(s, kMCColorSpaceLab, 3, lab);
  const double lch[3] = {50.5, 22.5, 117.0};
  MCSwatchSetColor(s, kMCColorSpaceLCh, 3, lch);
  const double rgb[3] = {12, 200, 255};
  MCSwatchSetColor(s, kMCColorSpaceRGB, 3, rgb);
  MCSwatchSetHTML(s, "#0CC8FF");
  const double refl[3] = {0.5, 0.25, 0.125};
  MCSwatchSetSpectralData(s, 3, refl);
  const double cmyk[4] = {10, 20, 30, 40};
  MCSwatchSetColor(s, kMCColorSpaceCMYK, 4, cmyk);
  const double blab[3] = {49, -9, 19};
  MCSwatchSetBridgeColor(s, kMCColorSpaceLab, 3, blab);
  const double brgb[3] = {11, 199, 254};
  MCSwatchSetBridgeColor(s, kMCColorSpaceRGB, 3, brgb);
  const double bdev[4] = {11, 21, 31, 41};
  MCSwatchSetBridgeColor(s, kMCColorSpaceCMYK, 4, bdev);
  const char* formula[3] = {"C", "A", "Z"};
  const double share[3] = {40, 60, 5};
  MCSwatchSetInkFormulation(s, 3, formula, share);
  MCSwatchSetSourceDataOrigin(s, 7);
  MCSwatchSetSourceDataName(s, "Spectro");
  MCSwatchSetSourceDataSpectralRange(s, 380, 780, 200);
  MCSwatchSetSourceDataSpectralData(s, 3, refl);
  MCFandeckAppendSwatch(deck, s);

  MCSwatchRef t = MCSwatchCreate();
  MCSwatchSetNumber(t, "MC 2");
  const char* formula2[2] = {"B", "A"};
  const double share2[2] = {0.0, 100.0};
  MCSwatchSetInkFormulation(t, 2, formula2, share2);
  MCFandeckAppendSwatch(deck, t);
  return deck;
}

} // namespace

TEST(MarluneColorFandeck, NewEmptyDeck) {
  Deck d(MCFandeckCreateEmpty());
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
  EXPECT_EQ(MCFandeckGetMaxPatchPerPage(d.ref), 7u);
  EXPECT_EQ(MCFandeckGetMaxPageValue(d.ref), 0u);
  EXPECT_EQ(MCFandeckGetVersionNumber(d.ref), 0);
  EXPECT_EQ(MCFandeckGetDeckPath(d.ref), nullptr);
  EXPECT_EQ(MCFandeckGetTitle(d.ref), nullptr);
  EXPECT_FALSE(MCFandeckIsDigitalBridge(d.ref));
  EXPECT_FALSE(MCFandeckIsAnalogBridge(d.ref));
  const std::string name = MCFandeckGetUniqueName(d.ref);
  EXPECT_TRUE(isUpperCaseUuid(name)) << name;
  Deck other(MCFandeckCreateEmpty());
  EXPECT_STRNE(MCFandeckGetUniqueName(other.ref), name.c_str());
  uint64_t size = 99;
  EXPECT_EQ(MCFandeckGetVerticalCoverData(d.ref, &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(MCFandeckGetSourceImageData(d.ref, nullptr), nullptr);
  EXPECT_EQ(MCFandeckGetSwatch(d.ref, 0), nullptr);
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, 1, 1), MCSwatchGetBlankSwatch());
  MCFandeckDestroy(nullptr);
}

TEST(MarluneColorFandeck, SavedDeckReadsBackEveryField) {
  const std::string path = tempFolder() + "/rich.deck";
  {
    Deck d(makeRichDeck());
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
    EXPECT_STREQ(MCFandeckGetDeckPath(d.ref), path.c_str());
    EXPECT_FALSE(MCFandeckSaveToDatabase(d.ref, (path + "2").c_str())); // only once
    EXPECT_FALSE(fileExists(path + "2"));
  }
  Deck d(MCFandeckCreate(path.c_str(), true));
  ASSERT_NE(d.ref, nullptr);
  EXPECT_STREQ(MCFandeckGetTitle(d.ref), "Book \"One\"; 'quoted' -- DROP TABLE Color;");
  EXPECT_EQ(MCFandeckGetCreationDate(d.ref), 1234567890123LL);
  EXPECT_EQ(MCFandeckGetVersionNumber(d.ref), 1);
  EXPECT_EQ(MCFandeckGetSpectralDataStart(d.ref), 400);
  EXPECT_EQ(MCFandeckGetSpectralDataEnd(d.ref), 700);
  EXPECT_EQ(MCFandeckGetSpectralDataStep(d.ref), 150);
  EXPECT_EQ(MCFandeckGetMaxPatchPerPage(d.ref), 5u);
  EXPECT_EQ(MCFandeckGetMaxPageValue(d.ref), 1u);
  EXPECT_TRUE(isUpperCaseUuid(MCFandeckGetUniqueName(d.ref)));
  uint64_t size = 0;
  const void* data = MCFandeckGetVerticalCoverData(d.ref, &size);
  EXPECT_EQ(blobOf(data, size), std::string("\x89PNG\0\x01\x02vertical", 14));
  data = MCFandeckGetHorizontalCoverData(d.ref, &size);
  EXPECT_EQ(blobOf(data, size), "hor");
  data = MCFandeckGetBridgeProfileData(d.ref, &size);
  EXPECT_EQ(blobOf(data, size), std::string(300000, '\0'));
  data = MCFandeckGetSourceImageData(d.ref, &size);
  EXPECT_EQ(blobOf(data, size), "image");
  EXPECT_TRUE(MCFandeckIsDigitalBridge(d.ref));
  EXPECT_TRUE(MCFandeckIsAnalogBridge(d.ref));

  ASSERT_EQ(MCFandeckGetSwatchCount(d.ref), 2u);
  MCSwatchRef s = MCFandeckGetSwatch(d.ref, 0);
  EXPECT_EQ(MCSwatchGetUniqueID(s), 1);
  EXPECT_STREQ(MCSwatchGetNumber(s), "MC 1'2\"3");
  EXPECT_STREQ(MCSwatchGetName(s), "Ocean; Blue");
  EXPECT_STREQ(MCSwatchGetCompanyName(s), "Marlune");
  EXPECT_STREQ(MCSwatchGetPageDisplayNumber(s), "1A");
  EXPECT_STREQ(MCSwatchGetHTML(s), "#0CC8FF");
  EXPECT_EQ(MCSwatchGetBookOrderNumber(s), 1);
  EXPECT_EQ(MCSwatchGetPageNumber(s), 1);
  EXPECT_EQ(MCSwatchGetPageOffsetNumber(s), 1);
  double v[4] = {};
  ASSERT_TRUE(MCSwatchGetColor(s, kMCColorSpaceLab, 3, v));
  EXPECT_EQ(v[0], 50.5);
  EXPECT_EQ(v[1], -10.25);
  EXPECT_EQ(v[2], 20.125);
  ASSERT_TRUE(MCSwatchGetColor(s, kMCColorSpaceLCh, 3, v));
  EXPECT_EQ(v[1], 22.5);
  EXPECT_EQ(v[2], 117.0);
  ASSERT_TRUE(MCSwatchGetColor(s, kMCColorSpaceRGB, 3, v));
  EXPECT_EQ(v[1], 200.0);
  ASSERT_TRUE(MCSwatchGetColor(s, kMCColorSpaceCMYK, 4, v));
  EXPECT_EQ(v[3], 40.0);
  ASSERT_EQ(MCSwatchGetSpectralDataCount(s), 3u);
  EXPECT_EQ(MCSwatchGetSpectralData(s, 2), 0.125);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s, kMCColorSpaceLab, 3, v));
  EXPECT_EQ(v[0], 49.0);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s, kMCColorSpaceRGB, 3, v));
  EXPECT_EQ(v[2], 254.0);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s, kMCColorSpaceCMYK, 4, v));
  EXPECT_EQ(v[3], 41.0);
  // The formulation comes back in the deck's ink-base order; the ink base
  // not in the deck is not stored.
  ASSERT_EQ(MCSwatchGetInkFormulationCount(s), 2u);
  const char* name = nullptr;
  double percentage = 0;
  MCSwatchGetInkFormulation(s, 0, &name, &percentage);
  EXPECT_STREQ(name, "A");
  EXPECT_EQ(percentage, 60.0);
  MCSwatchGetInkFormulation(s, 1, &name, &percentage);
  EXPECT_STREQ(name, "C");
  EXPECT_EQ(percentage, 40.0);
  ASSERT_TRUE(MCSwatchHasSourceData(s));
  EXPECT_EQ(MCSwatchGetSourceDataOrigin(s), 7);
  EXPECT_STREQ(MCSwatchGetSourceDataName(s), "Spectro");
  int32_t start = 0, end = 0, step = 0;
  MCSwatchGetSourceDataSpectralRange(s, &start, &end, &step);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(end, 780);
  EXPECT_EQ(step, 200);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralDataCount(s), 3u);

  MCSwatchRef t = MCFandeckGetSwatch(d.ref, 1);
  EXPECT_EQ(MCSwatchGetUniqueID(t), 2);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(t), 2);
  EXPECT_EQ(MCSwatchGetName(t), nullptr);
  EXPECT_EQ(MCSwatchGetCompanyName(t), nullptr);
  EXPECT_FALSE(MCSwatchHasSourceData(t));
  // In a bridge deck every colour has bridge rows, here holding empty texts.
  EXPECT_TRUE(MCSwatchIsDigitalBridge(t));
  EXPECT_EQ(MCSwatchGetSpectralDataCount(t), 0u);
  ASSERT_EQ(MCSwatchGetInkFormulationCount(t), 1u);
  MCSwatchGetInkFormulation(t, 0, &name, &percentage);
  EXPECT_STREQ(name, "A");
  EXPECT_EQ(percentage, 100.0);
}

TEST(MarluneColorFandeck, FileLayoutIsTheColourBookFormat) {
  const std::string path = tempFolder() + "/layout.deck";
  {
    Deck d(makeRichDeck());
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  std::vector<std::string> tables, indexes;
  for (const auto& row : query(path, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                                     "ORDER BY type, name"))
    (*row[0] == "table" ? tables : indexes).push_back(*row[1]);
  EXPECT_EQ(tables, (std::vector<std::string>{"AdobeRGBData", "BridgeCMYK", "BridgeLab", "BridgeRGB", "Color",
                                              "Fandeck", "FandeckLayout", "Formulation", "HTML", "InkBases",
                                              "LabData", "MeasurementConditions", "ReferenceCMYK", "SourceData",
                                              "SpectralData", "ViewingConditions", "sRGBData"}));
  EXPECT_EQ(indexes, (std::vector<std::string>{"bridgeCMYKIndex", "bridgeLabIndex", "bridgeRGBIndex", "htmlIndex",
                                               "labIndex", "referenceCMYKIndex", "rgbIndex", "sourceDataIndex",
                                               "spectralIndex"}));
  EXPECT_EQ(scalar(path, "SELECT id || '/' || version || '/' || typeof(version) || '/' || nmStart FROM Fandeck"),
            "1/1/integer/400");
  EXPECT_NE(scalar(path, "SELECT dataURL FROM Fandeck"), "<null>");
  // Ids and numbers are stored as text, reals as "%f", lists joined by ",".
  EXPECT_EQ(scalar(path, "SELECT typeof(colorID) || ' ' || typeof(fandeckID) || ' ' || bookOrder "
                         "FROM FandeckLayout ORDER BY rowid"),
            "text text 1");
  EXPECT_EQ(scalar(path, "SELECT L || ' ' || a || ' ' || typeof(L) FROM LabData WHERE colorID = '1'"),
            "50.500000 -10.250000 text");
  EXPECT_EQ(scalar(path, "SELECT reflectance FROM SpectralData WHERE colorID = '1'"), "0.500000,0.250000,0.125000");
  EXPECT_EQ(scalar(path, "SELECT reflectance FROM SpectralData WHERE colorID = '2'"), "");
  EXPECT_EQ(scalar(path, "SELECT numberOfChannels || ':' || bridgeCMYKValues FROM BridgeCMYK WHERE colorID = '1'"),
            "4:11.000000,21.000000,31.000000,41.000000");
  EXPECT_EQ(scalar(path, "SELECT group_concat(colorID || '=' || base || '@' || percentage, ' ') FROM Formulation"),
            "1=1@60.000000 1=3@40.000000 2=1@100.000000");
  EXPECT_EQ(scalar(path, "SELECT group_concat(id || name, ',') FROM InkBases"), "1A,2B,3C");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM SourceData"), "1");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM ReferenceCMYK"), "2");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM BridgeRGB"), "2");
  // A colour without bridge values of its own gets empty texts.
  EXPECT_EQ(scalar(path, "SELECT bridgeL || '|' || bridgeRed || '|' || bridgeCMYKValues FROM BridgeLab, BridgeRGB, "
                         "BridgeCMYK WHERE BridgeLab.colorID = '2' AND BridgeRGB.colorID = '2' AND "
                         "BridgeCMYK.colorID = '2'"),
            "||");
}

TEST(MarluneColorFandeck, DeckWithoutColoursOrSpectralRange) {
  const std::string path = tempFolder() + "/empty.deck";
  {
    Deck d(MCFandeckCreateEmpty());
    MCFandeckSetTitle(d.ref, "Nothing yet");
    const char* bases[1] = {"Base"};
    MCFandeckSetInkBases(d.ref, 1, bases);
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  EXPECT_EQ(scalar(path, "SELECT coalesce(nmStart, 'NULL') || coalesce(nmEnd, 'NULL') FROM Fandeck"), "NULLNULL");
  EXPECT_EQ(scalar(path, "SELECT name FROM InkBases"), "Base");
  EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr); // no colours
  Deck d(MCFandeckCreate(path.c_str(), false));
  ASSERT_NE(d.ref, nullptr);
  EXPECT_STREQ(MCFandeckGetTitle(d.ref), "Nothing yet");
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
}

TEST(MarluneColorFandeck, BookOrderPagesAndPositions) {
  Deck d(MCFandeckCreateEmpty());
  MCFandeckSetTitle(d.ref, "Pages");
  MCSwatchRef a = MCSwatchCreate();
  MCSwatchRef b = MCSwatchCreate();
  MCSwatchSetNumber(a, "A");
  MCSwatchSetNumber(b, "B");
  MCFandeckAppendSwatch(d.ref, a);
  MCFandeckAppendSwatch(d.ref, MCSwatchGetBlankSwatch());
  MCFandeckAppendSwatch(d.ref, b);
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 2u);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(a), 1);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(b), 3);
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, 1, 1), a);
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, 1, 2), MCSwatchGetBlankSwatch());
  EXPECT_EQ(MCFandeckGetSwatchByBookOrder(d.ref, 3), b);
  EXPECT_EQ(MCFandeckGetSwatchByBookOrder(d.ref, 2), MCSwatchGetBlankSwatch());
  EXPECT_EQ(MCFandeckGetSwatchByID(d.ref, static_cast<uint64_t>(-1)), b); // ids of new swatches are -1
  EXPECT_EQ(MCFandeckGetSwatchByID(d.ref, 5), nullptr);
  // An id past 32 bits is no other swatch's id.
  EXPECT_EQ(MCFandeckGetSwatchByID(d.ref, 0x1FFFFFFFFull), nullptr);
  EXPECT_EQ(MCFandeckGetSwatch(d.ref, 2), nullptr);
  // Arithmetic on absurd pages wraps without failing.
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, INT32_MAX, INT32_MAX), MCSwatchGetBlankSwatch());
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, INT32_MIN, 1), MCSwatchGetBlankSwatch());

  // A swatch that has a book order keeps it; 15 with 7 per page makes 3 pages.
  MCSwatchRef c = MCSwatchCreate();
  MCSwatchSetNumber(c, "C");
  MCSwatchSetBookOrderNumber(c, 15);
  MCFandeckAppendSwatch(d.ref, c);
  MCSwatchRef e = MCSwatchCreate();
  MCSwatchSetNumber(e, "E");
  MCFandeckAppendSwatch(d.ref, e);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(e), 4);
  EXPECT_EQ(MCFandeckGetSwatchByPosition(d.ref, 3, 1), c);

  const std::string path = tempFolder() + "/pages.deck";
  ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  Deck r(MCFandeckCreate(path.c_str(), true));
  ASSERT_NE(r.ref, nullptr);
  EXPECT_EQ(MCFandeckGetMaxPageValue(r.ref), 3u);
  MCSwatchRef rc = MCFandeckGetSwatchByPosition(r.ref, 3, 1);
  ASSERT_NE(rc, MCSwatchGetBlankSwatch());
  EXPECT_STREQ(MCSwatchGetNumber(rc), "C");
  EXPECT_EQ(MCSwatchGetPageNumber(rc), 3);
  EXPECT_EQ(MCSwatchGetPageOffsetNumber(rc), 1);
  EXPECT_EQ(MCFandeckGetSwatchByPosition(r.ref, 1, 2), MCSwatchGetBlankSwatch());
  EXPECT_EQ(MCFandeckGetSwatchByPosition(r.ref, 4, 1), MCSwatchGetBlankSwatch());
  EXPECT_EQ(MCSwatchGetUniqueID(MCFandeckGetSwatchByID(r.ref, 3)), 3);
  // The next colour appended to the opened deck follows the highest.
  MCSwatchRef f = MCSwatchCreate();
  MCFandeckAppendSwatch(r.ref, f);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(f), 16);
}

TEST(MarluneColorFandeck, SearchInMemoryAndInTheFileGiveTheSameHits) {
  Deck d(MCFandeckCreateEmpty());
  MCFandeckSetTitle(d.ref, "Search");
  struct {
    const char* number;
    const char* name;
  } colours[] = {{"MC 100", "DEEP BLUE"},      {"mc blue 7", "Sea"},       {"Blue 1", "blue both"},
                 {"MC 200", nullptr},          {"MC 300", "50% grey"},    {"MC 400", "5_0 grey"},
                 {"MC 500", "it's \"red\""},   {"MC 600", "a'; DROP TABLE Color; --"},
                 {"MC 700", "Caf\xC3\xA9"}};
  for (const auto& c : colours) {
    MCSwatchRef s = MCSwatchCreate();
    MCSwatchSetNumber(s, c.number);
    MCSwatchSetName(s, c.name);
    MCFandeckAppendSwatch(d.ref, s);
  }
  const char* texts[] = {"blu",  "BLUE", "MC", "", "50%",   "5_0", "_", "%", "'", "\"red\"",
                         "DROP TABLE Color;", "a'; DROP", "zzz", "\xC3\xA9", "caf"};
  std::vector<std::vector<int64_t>> inMemory;
  for (const char* t : texts)
    inMemory.push_back(searchIDs(d.ref, t));
  EXPECT_EQ(inMemory[0].size(), 3u); // display name upper case, number lower case, both at once
  EXPECT_EQ(inMemory[3].size(), 9u); // the empty text matches everything
  EXPECT_EQ(inMemory[4].size(), 1u);
  EXPECT_EQ(inMemory[6].size(), 1u);
  EXPECT_EQ(inMemory[10].size(), 1u);
  EXPECT_EQ(inMemory[12].size(), 0u);

  // In memory the hits are the swatches' ids (all -1 here); compare by the
  // swatch that the saved deck finds.
  const std::string path = tempFolder() + "/search.deck";
  ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  const std::string before = readBytes(path);
  Deck r(MCFandeckCreate(path.c_str(), true));
  ASSERT_NE(r.ref, nullptr);
  Deck memory(MCFandeckClone(r.ref)); // a clone has no path: it searches in memory
  for (size_t i = 0; i < std::size(texts); ++i) {
    const auto inFile = searchIDs(r.ref, texts[i]);
    EXPECT_EQ(inFile, searchIDs(memory.ref, texts[i])) << "text " << texts[i];
    EXPECT_EQ(inFile.size(), inMemory[i].size()) << "text " << texts[i];
  }
  EXPECT_EQ(searchIDs(r.ref, "a'; DROP"), (std::vector<int64_t>{8}));
  EXPECT_EQ(searchIDs(r.ref, "50%"), (std::vector<int64_t>{5}));
  EXPECT_EQ(readBytes(path), before);

  MCSearchResultsRef none = MCFandeckPerformSearch(r.ref, "nothing like it");
  EXPECT_EQ(MCSearchResultsGetCount(none), 0);
  EXPECT_EQ(MCSearchResultsGetSwatch(none, 0), nullptr);
  MCSearchResultsRelease(none);
}

TEST(MarluneColorFandeck, OpenedDeckWithoutContentsSearchesTheFileAndLoadsLater) {
  const std::string path = tempFolder() + "/later.deck";
  {
    Deck d(makeDeck(20, false));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  Deck d(MCFandeckCreate(path.c_str(), false));
  ASSERT_NE(d.ref, nullptr);
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
  EXPECT_EQ(MCFandeckGetMaxPageValue(d.ref), 3u);
  EXPECT_STREQ(MCFandeckGetTitle(d.ref), "Test Book");
  MCSearchResultsRef r = MCFandeckPerformSearch(d.ref, "Colour 1");
  ASSERT_EQ(MCSearchResultsGetCount(r), 11); // 1, 10..19
  EXPECT_EQ(MCSearchResultsGetSwatch(r, 0), nullptr);
  EXPECT_EQ(MCFandeckLoadDeckContentsFromDatabase(d.ref, nullptr), 0);
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 20u);
  MCSwatchRef first = MCSearchResultsGetSwatch(r, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(MCSwatchGetName(first), "Colour 1");
  SearchResultsReleaser(r);
  SearchResultsReleaser(nullptr);
  // Loading again reads nothing more.
  EXPECT_EQ(MCFandeckLoadDeckContentsFromDatabase(d.ref, nullptr), 0);
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 20u);
  // A missing file gives SQLite's error; a deck in memory has no file to load.
  Deck other(MCFandeckCreate(path.c_str(), false));
  EXPECT_NE(MCFandeckLoadDeckContentsFromDatabase(other.ref, (path + ".missing").c_str()), 0);
  EXPECT_FALSE(fileExists(path + ".missing"));
  Deck memory(MCFandeckCreateEmpty());
  EXPECT_NE(MCFandeckLoadDeckContentsFromDatabase(memory.ref, nullptr), 0);
  EXPECT_EQ(MCFandeckGetSwatchCount(memory.ref), 0u);
}

TEST(MarluneColorFandeck, FailingColourRollsTheWholeWriteBack) {
  const std::string folder = tempFolder();
  const std::string path = folder + "/fails.deck";
  Deck d(makeDeck(20, true));
  MCSwatchSetNumber(MCFandeckGetSwatch(d.ref, 9), nullptr); // a colour needs a number
  EXPECT_FALSE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  EXPECT_FALSE(fileExists(path));
  EXPECT_EQ(MCFandeckGetDeckPath(d.ref), nullptr);

  // Over an existing deck, the failed write leaves the old one whole.
  const std::string existing = folder + "/existing.deck";
  {
    Deck good(makeDeck(3, false, "Old"));
    ASSERT_TRUE(MCFandeckSaveToDatabase(good.ref, existing.c_str()));
  }
  const std::string before = readBytes(existing);
  EXPECT_FALSE(MCFandeckSaveToDatabase(d.ref, existing.c_str()));
  EXPECT_EQ(readBytes(existing), before);
  Deck old(MCFandeckCreate(existing.c_str(), true));
  ASSERT_NE(old.ref, nullptr);
  EXPECT_EQ(MCFandeckGetSwatchCount(old.ref), 3u);

  // A deck without a title can't be stored either; nothing is left behind.
  Deck untitled(makeDeck(2, false, nullptr));
  EXPECT_FALSE(MCFandeckSaveToDatabase(untitled.ref, path.c_str()));
  EXPECT_FALSE(fileExists(path));
  // Nor into a folder that does not exist, nor over a file that is no database.
  EXPECT_FALSE(MCFandeckSaveToDatabase(untitled.ref, (folder + "/no/such/x.deck").c_str()));
  const std::string text = folder + "/text.deck";
  writeBytes(text, std::string(5000, 'x'));
  Deck good(makeDeck(2, false));
  EXPECT_FALSE(MCFandeckSaveToDatabase(good.ref, text.c_str()));
  EXPECT_EQ(readBytes(text), std::string(5000, 'x'));
}

TEST(MarluneColorFandeck, WritingOverADeckReplacesItsTablesAndKeepsOthers) {
  const std::string path = tempFolder() + "/over.deck";
  {
    Deck d(makeDeck(30, true, "First"));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  execute(path, "CREATE TABLE Notes (text); INSERT INTO Notes VALUES ('keep me');");
  {
    Deck d(makeDeck(2, false, "Second"));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  EXPECT_EQ(scalar(path, "SELECT text FROM Notes"), "keep me");
  EXPECT_EQ(scalar(path, "SELECT group_concat(id || name) FROM Fandeck"), "1Second");
  EXPECT_EQ(scalar(path, "SELECT group_concat(id) FROM Color"), "1,2");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM SpectralData"), "0");
  EXPECT_EQ(scalar(path, "PRAGMA freelist_count"), "0");
}

TEST(MarluneColorFandeck, OpeningNeverCreatesOrChangesAFile) {
  const std::string folder = tempFolder();
  const std::string missing = folder + "/missing.deck";
  EXPECT_EQ(MCFandeckCreate(missing.c_str(), true), nullptr);
  EXPECT_FALSE(fileExists(missing));
  {
    Deck d(MCFandeckCreate(missing.c_str(), false));
    ASSERT_NE(d.ref, nullptr);
    EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
    EXPECT_EQ(MCFandeckGetUniqueName(d.ref), nullptr);
    EXPECT_EQ(MCFandeckGetTitle(d.ref), nullptr);
    EXPECT_EQ(searchIDs(d.ref, "x").size(), 0u);
    EXPECT_FALSE(MCFandeckSaveToDatabase(d.ref, (folder + "/other.deck").c_str()));
  }
  EXPECT_FALSE(fileExists(missing));

  const std::string text = folder + "/notes.deck";
  const std::string content = "This is a text file, not a colour book.\n";
  writeBytes(text, content);
  EXPECT_EQ(MCFandeckCreate(text.c_str(), true), nullptr);
  {
    Deck d(MCFandeckCreate(text.c_str(), false));
    EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
    EXPECT_EQ(searchIDs(d.ref, "").size(), 0u);
    EXPECT_NE(MCFandeckLoadDeckContentsFromDatabase(d.ref, nullptr), 1234);
  }
  EXPECT_EQ(readBytes(text), content);
  EXPECT_FALSE(fileExists(text + "-journal"));

  // A database with only some of the tables: the colour tables and their
  // columns are there, the others are not.
  const std::string partial = folder + "/partial.deck";
  const std::string colourTables = "CREATE TABLE Color (id INTEGER PRIMARY KEY, company, number, displayName);"
                                   "CREATE TABLE LabData (id INTEGER PRIMARY KEY, colorID, L, a, b, C, H);";
  execute(partial, "CREATE TABLE Fandeck (id INTEGER PRIMARY KEY, name, maxPatchPerPage);"
                   "INSERT INTO Fandeck VALUES (1, 'Partial', 0);"
                   "CREATE TABLE FandeckLayout (fandeckID, colorID, bookOrder);"
                   "INSERT INTO FandeckLayout VALUES ('1', '4', 15);" + colourTables +
                       "INSERT INTO LabData VALUES (1, '4', 50, 0, 0, 0, 0);");
  const std::string partialBytes = readBytes(partial);
  {
    Deck d(MCFandeckCreate(partial.c_str(), true));
    ASSERT_NE(d.ref, nullptr); // the colour is listed, with its L*a*b* alone
    EXPECT_STREQ(MCFandeckGetTitle(d.ref), "Partial");
    EXPECT_EQ(MCFandeckGetMaxPatchPerPage(d.ref), 7u);
    EXPECT_EQ(MCFandeckGetMaxPageValue(d.ref), 3u);
    MCSwatchRef s = MCFandeckGetSwatch(d.ref, 0);
    EXPECT_EQ(MCSwatchGetUniqueID(s), 4);
    EXPECT_EQ(MCSwatchGetNumber(s), nullptr);
    EXPECT_FALSE(MCFandeckIsAnalogBridge(d.ref));
  }
  EXPECT_EQ(readBytes(partial), partialBytes);
}

// A book SQLite finds whole but without a table its colours are read from
// (Color, LabData), or without one of their columns, would give black or
// nameless colours: it is a book that cannot be read, as a damaged one is
// (no deck with its contents, one without them that has no unique name),
// and the file stays as it was.
TEST(MarluneColorFandeck, ABookWithoutItsColourTablesCannotBeRead) {
  const std::string folder = tempFolder();
  const std::string whole = folder + "/whole.deck";
  {
    Deck d(makeDeck(3, true));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, whole.c_str()));
  }
  {
    Deck d(MCFandeckCreate(whole.c_str(), true));
    ASSERT_NE(d.ref, nullptr);
    ASSERT_EQ(MCFandeckGetSwatchCount(d.ref), 3u);
  }
  const struct {
    const char* what;
    const char* change;
  } cases[] = {
      {"no LabData table", "DROP TABLE LabData;"},
      {"no Color table", "DROP TABLE Color;"},
      {"LabData without L", "ALTER TABLE LabData DROP COLUMN L;"},
      {"LabData without b", "ALTER TABLE LabData DROP COLUMN b;"},
      {"LabData without colorID", "DROP INDEX labIndex; ALTER TABLE LabData DROP COLUMN colorID;"},
      {"Color without number", "ALTER TABLE Color DROP COLUMN number;"},
      {"Color without displayName", "ALTER TABLE Color DROP COLUMN displayName;"},
      {"Color without company", "ALTER TABLE Color DROP COLUMN company;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "/damaged.deck";
    writeBytes(path, readBytes(whole));
    execute(path, c.change);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr);
    {
      Deck d(MCFandeckCreate(path.c_str(), false));
      ASSERT_NE(d.ref, nullptr);
      EXPECT_EQ(MCFandeckGetUniqueName(d.ref), nullptr);
      EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
    }
    EXPECT_EQ(readBytes(path), bytes);
  }
}

// A book stored with write-ahead logging is read without leaving "-wal" and
// "-shm" files beside it, by every way of opening it; one whose log holds
// rows not yet in the main file is still read with them.
TEST(MarluneColorFandeck, WriteAheadLoggedBookLeavesNoFilesBeside) {
  // Characters a file URI gives a meaning of its own.
  const std::string path = tempFolder() + "/logged #1?%20.deck";
  {
    Deck d(makeDeck(12, true));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  execute(path, "PRAGMA journal_mode=WAL;");
  // The header's read and write versions: 2 is write-ahead logging.
  ASSERT_EQ(readBytes(path).substr(18, 2), std::string("\x02\x02"));
  ASSERT_FALSE(fileExists(path + "-wal"));
  ASSERT_FALSE(fileExists(path + "-shm"));
  const std::string before = readBytes(path);
  {
    Deck whole(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(whole.ref, nullptr);
    EXPECT_EQ(MCFandeckGetSwatchCount(whole.ref), 12u);
    Deck later(MCFandeckCreate(path.c_str(), false));
    ASSERT_NE(later.ref, nullptr);
    EXPECT_EQ(searchIDs(later.ref, "Colour 1").size(), 3u); // 1, 10, 11
    EXPECT_EQ(MCFandeckLoadDeckContentsFromDatabase(later.ref, nullptr), 0);
    EXPECT_EQ(MCFandeckGetSwatchCount(later.ref), 12u);
    EXPECT_FALSE(fileExists(path + "-wal"));
    EXPECT_FALSE(fileExists(path + "-shm"));
  }
  EXPECT_FALSE(fileExists(path + "-wal"));
  EXPECT_FALSE(fileExists(path + "-shm"));
  EXPECT_EQ(readBytes(path), before);

  // Another program holds the book open with a change still in its log.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; UPDATE Fandeck SET name = 'Renamed';", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  ASSERT_TRUE(fileExists(path + "-wal"));
  {
    Deck d(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(d.ref, nullptr);
    EXPECT_STREQ(MCFandeckGetTitle(d.ref), "Renamed");
  }
  sqlite3_close(writer);
  EXPECT_FALSE(fileExists(path + "-wal"));
}

// The fixtures of a book beside its side files, copied into a folder of
// their own: "Logged.deck" with its "-wal" log holding the newest row (a
// fourth colour and the title "Sunset Inks 2024") and no "-shm" index, as a
// copy of a book in use has it; "Torn.deck", copied while it was being
// written, with its hot rollback journal.
namespace {

std::string copyFixture(const std::string& folder, const std::string& book, const std::string& sideFile) {
  for (const std::string& name : {book, book + sideFile})
    writeBytes(folder + "/" + name, readBytes(VDT_TEST_DATA_DIR "/tests/fixtures/" + name));
  return folder + "/" + book;
}

std::vector<std::string> filesIn(const std::string& folder) {
  QStringList names = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
  names.sort();
  std::vector<std::string> out;
  for (const QString& name : names)
    out.push_back(name.toStdString());
  return out;
}

} // namespace

TEST(MarluneColorFandeck, ABookWhoseLogHoldsItsNewestRowIsReadWithItAndLeavesNothingBeside) {
  const std::string folder = tempFolder();
  const std::string path = copyFixture(folder, "Logged.deck", "-wal");
  const std::string book = readBytes(path), log = readBytes(path + "-wal");
  ASSERT_FALSE(log.empty());
  {
    Deck whole(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(whole.ref, nullptr);
    EXPECT_STREQ(MCFandeckGetTitle(whole.ref), "Sunset Inks 2024");
    ASSERT_EQ(MCFandeckGetSwatchCount(whole.ref), 4u);
    EXPECT_STREQ(MCSwatchGetName(MCFandeckGetSwatch(whole.ref, 3)), "Sunset 4");
    // The search, too, runs in the book as its log has it.
    EXPECT_EQ(searchIDs(whole.ref, "Sunset 4"), std::vector<int64_t>{4});
    Deck later(MCFandeckCreate(path.c_str(), false));
    ASSERT_NE(later.ref, nullptr);
    EXPECT_NE(MCFandeckGetUniqueName(later.ref), nullptr);
    EXPECT_EQ(MCFandeckLoadDeckContentsFromDatabase(later.ref, nullptr), 0);
    EXPECT_EQ(MCFandeckGetSwatchCount(later.ref), 4u);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Logged.deck", "Logged.deck-wal"}));
  }
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Logged.deck", "Logged.deck-wal"}));
  EXPECT_EQ(readBytes(path), book);
  EXPECT_EQ(readBytes(path + "-wal"), log);
}

// The book and its log are read where they are, into memory: a temporary
// folder that cannot be used changes nothing. A log cut short, or with a
// damaged frame, gives the book as its last whole transaction left it.
TEST(MarluneColorFandeck, ABookWithItsLogIsReadInPlaceWithoutATemporaryFolder) {
  const std::string folder = tempFolder();
  const std::string path = copyFixture(folder, "Logged.deck", "-wal");
  const std::string book = readBytes(path), log = readBytes(path + "-wal");
  const QByteArray temporary = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(folder + "/no such folder"));
  {
    Deck whole(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(whole.ref, nullptr);
    EXPECT_STREQ(MCFandeckGetTitle(whole.ref), "Sunset Inks 2024");
    EXPECT_EQ(MCFandeckGetSwatchCount(whole.ref), 4u);
  }
  std::string damaged = log;
  damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x55);
  for (const std::string& broken : {log.substr(0, log.size() - 1), damaged}) {
    writeBytes(path + "-wal", broken);
    Deck earlier(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(earlier.ref, nullptr);
    EXPECT_EQ(MCFandeckGetSwatchCount(earlier.ref), 3u);
    EXPECT_STRNE(MCFandeckGetTitle(earlier.ref), "Sunset Inks 2024");
    EXPECT_EQ(readBytes(path + "-wal"), broken);
  }
  qputenv("TMPDIR", temporary);
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Logged.deck", "Logged.deck-wal"}));
  EXPECT_EQ(readBytes(path), book);
}

// A book that cannot be read consistently is not read in part: no deck with
// its contents, and without them one with no unique name, which every deck
// that did read has (a new one where its row has none). The files stay as
// they were, and nothing is added beside them.
TEST(MarluneColorFandeck, OnlyABookThatCannotBeReadHasNoUniqueName) {
  const std::string folder = tempFolder();
  const std::string torn = copyFixture(folder, "Torn.deck", "-journal");
  const std::string book = readBytes(torn), journal = readBytes(torn + "-journal");
  EXPECT_EQ(MCFandeckCreate(torn.c_str(), true), nullptr);
  {
    Deck d(MCFandeckCreate(torn.c_str(), false));
    ASSERT_NE(d.ref, nullptr);
    EXPECT_EQ(MCFandeckGetUniqueName(d.ref), nullptr);
    EXPECT_EQ(MCFandeckGetTitle(d.ref), nullptr);
    EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
    EXPECT_EQ(searchIDs(d.ref, "Sunset").size(), 0u);
  }
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Torn.deck", "Torn.deck-journal"}));
  EXPECT_EQ(readBytes(torn), book);
  EXPECT_EQ(readBytes(torn + "-journal"), journal);

  const std::string nameless = folder + "/nameless.deck";
  execute(nameless, "CREATE TABLE Fandeck (id INTEGER PRIMARY KEY, name, maxPatchPerPage);"
                    "INSERT INTO Fandeck VALUES (1, 'No Name', 7);"
                    "CREATE TABLE Color (id INTEGER PRIMARY KEY, company, number, displayName);"
                    "CREATE TABLE LabData (id INTEGER PRIMARY KEY, colorID, L, a, b, C, H);"
                    "CREATE TABLE FandeckLayout (fandeckID, colorID, bookOrder);");
  Deck read(MCFandeckCreate(nameless.c_str(), false));
  ASSERT_NE(MCFandeckGetUniqueName(read.ref), nullptr);
  EXPECT_TRUE(isUpperCaseUuid(MCFandeckGetUniqueName(read.ref)));
  EXPECT_STREQ(MCFandeckGetTitle(read.ref), "No Name");
}

namespace {

// The result of the first step of a query that SQLite itself runs on the
// file: SQLITE_ROW for a table it reads, the error where it fails.
int sqliteStep(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* s = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rc;
}

// Damages the last leaf page of a table: its page-type byte no longer names
// a page type, which SQLite finds when a query reaches that page.
void damageLastPageOf(const std::string& path, const std::string& table) {
  const std::string page =
      scalar(path, "SELECT max(pageno) FROM dbstat WHERE name = '" + table + "' AND pagetype = 'leaf';");
  ASSERT_NE(page, "<null>") << table;
  const size_t pageSize = std::stoul(scalar(path, "PRAGMA page_size;"));
  std::string bytes = readBytes(path);
  const size_t at = (std::stoul(page) - 1) * pageSize;
  ASSERT_LT(at, bytes.size());
  bytes[at] = '\x07';
  writeBytes(path, bytes);
}

} // namespace

// A book that the file fails part way (one damaged page of a table the
// colours are read from) is not read in part, with its colours black or
// without names: the failing query fails the read. It is then a book that
// cannot be read, at once or when its colours are asked for, and the file
// stays as it is.
TEST(MarluneColorFandeck, ABookWithADamagedPageIsNotReadInPart) {
  for (const char* table : {"Color", "LabData", "SpectralData", "FandeckLayout"}) {
    SCOPED_TRACE(table);
    const std::string path = tempFolder() + "/damaged.deck";
    {
      Deck d(makeDeck(300, true));
      ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
    }
    // Spread over several pages: the rows before the damaged one do read.
    ASSERT_GT(std::stoi(scalar(path, std::string("SELECT count(*) FROM dbstat WHERE name = '") + table +
                                         "' AND pagetype = 'leaf';")),
              1);
    damageLastPageOf(path, table);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(sqliteStep(path, std::string("SELECT * FROM ") + table + ";") & 0xFF, SQLITE_CORRUPT);

    EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr);
    Deck later(MCFandeckCreate(path.c_str(), false));
    ASSERT_NE(later.ref, nullptr);
    if (MCFandeckGetUniqueName(later.ref)) {
      // The deck row did read: the colours, asked for, do not.
      EXPECT_NE(MCFandeckLoadDeckContentsFromDatabase(later.ref, nullptr), 0);
      EXPECT_EQ(MCFandeckGetUniqueName(later.ref), nullptr);
      EXPECT_EQ(MCFandeckGetTitle(later.ref), nullptr);
    }
    EXPECT_EQ(MCFandeckGetSwatchCount(later.ref), 0u);
    EXPECT_EQ(readBytes(path), bytes);
  }
}

namespace {

// Gives a log a new format version, with the header's checksum made again
// so that only the version is wrong.
std::string withLogVersion(std::string log, uint32_t version) {
  auto put = [&log](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      log[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
  };
  auto big = [&log](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = (v << 8) | uint8_t(log[at + i]);
    return v;
  };
  put(4, version);
  const bool bigEndian = (big(0) & 1u) != 0;
  auto word = [&](size_t at) {
    const uint32_t b = big(at);
    return bigEndian ? b : ((b >> 24) | ((b >> 8) & 0xFF00u) | ((b << 8) & 0xFF0000u) | (b << 24));
  };
  uint32_t s0 = 0, s1 = 0;
  for (size_t at = 0; at < 24; at += 8) {
    s0 += word(at) + s1;
    s1 += word(at + 4) + s0;
  }
  put(24, s0);
  put(28, s1);
  return log;
}

} // namespace

// A log whose header is whole but of a format version SQLite does not read
// makes SQLite refuse the book; so does the library, rather than read the
// book without its log.
TEST(MarluneColorFandeck, ABookWithALogOfAnotherFormatVersionCannotBeRead) {
  const std::string folder = tempFolder();
  const std::string path = copyFixture(folder, "Logged.deck", "-wal");
  const std::string book = readBytes(path);
  const std::string log = withLogVersion(readBytes(path + "-wal"), 3007001u);
  writeBytes(path + "-wal", log);
  {
    const std::string copies = tempFolder();
    writeBytes(copies + "/copy.deck", book);
    writeBytes(copies + "/copy.deck-wal", log);
    EXPECT_EQ(sqliteStep(copies + "/copy.deck", "SELECT * FROM Fandeck;") & 0xFF, SQLITE_CANTOPEN);
  }
  EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr);
  Deck d(MCFandeckCreate(path.c_str(), false));
  ASSERT_NE(d.ref, nullptr);
  EXPECT_EQ(MCFandeckGetUniqueName(d.ref), nullptr);
  EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Logged.deck", "Logged.deck-wal"}));
  EXPECT_EQ(readBytes(path), book);
  EXPECT_EQ(readBytes(path + "-wal"), log);
}

// A book whose header names a rollback journal, with a log beside it (a
// book switched to a log whose header was not written back yet, or a copy
// of one), is read as SQLite reads a copy of it: through its log. Nothing
// is written beside it: no log index made, one already there not rewritten.
TEST(MarluneColorFandeck, ARollbackHeaderBookWithALogIsReadThroughItWithoutWritingBeside) {
  const std::string folder = tempFolder();
  const std::string path = copyFixture(folder, "Logged.deck", "-wal");
  std::string book = readBytes(path);
  book[18] = book[19] = '\x01';
  writeBytes(path, book);
  const std::string log = readBytes(path + "-wal");
  {
    const std::string copies = tempFolder();
    writeBytes(copies + "/copy.deck", book);
    writeBytes(copies + "/copy.deck-wal", log);
    // SQLite reads the copy as it would the book in use: writing beside it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((copies + "/copy.deck").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM Fandeck;", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "Sunset Inks 2024");
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  for (const bool withIndex : {false, true}) {
    SCOPED_TRACE(withIndex ? "with an index beside it" : "without an index");
    const std::string index(32768, '\x5a');
    if (withIndex)
      writeBytes(path + "-shm", index);
    {
      Deck whole(MCFandeckCreate(path.c_str(), true));
      ASSERT_NE(whole.ref, nullptr);
      EXPECT_STREQ(MCFandeckGetTitle(whole.ref), "Sunset Inks 2024");
      EXPECT_EQ(MCFandeckGetSwatchCount(whole.ref), 4u);
    }
    std::vector<std::string> expected{"Logged.deck", "Logged.deck-wal"};
    if (withIndex)
      expected.push_back("Logged.deck-shm");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(folder), expected);
    EXPECT_EQ(readBytes(path), book);
    EXPECT_EQ(readBytes(path + "-wal"), log);
    if (withIndex)
      EXPECT_EQ(readBytes(path + "-shm"), index);
  }
}

// A book without its layout, one whose colours have no L*a*b* row at all,
// and one holding a colour value that is no number ("NaN" or infinity, in
// L*a*b*, a spectrum, sRGB or reference CMYK) cannot be read: no deck with
// its contents, one without them that has no unique name, the file as it
// was. A single colour without its L*a*b* row keeps the default.
TEST(MarluneColorFandeck, ABookWithoutItsLayoutOrWithValuesThatAreNoNumbersCannotBeRead) {
  const std::string folder = tempFolder();
  const std::string whole = folder + "/whole.deck";
  {
    Deck d(makeDeck(3, true));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, whole.c_str()));
  }
  execute(whole, "INSERT INTO ReferenceCMYK VALUES (CAST((SELECT MIN(id) FROM Color) AS TEXT), '10', '20', '30', "
                 "'40');");
  execute(whole, "INSERT INTO InkBases (id, name) VALUES (90, 'Orange');"
                 "INSERT INTO Formulation (colorID, base, percentage) "
                 "VALUES (CAST((SELECT MIN(id) FROM Color) AS TEXT), 90, '40.5');");
  {
    Deck d(MCFandeckCreate(whole.c_str(), true));
    ASSERT_NE(d.ref, nullptr);
    ASSERT_EQ(MCFandeckGetSwatchCount(d.ref), 3u);
    double cmyk[4] = {};
    int withReference = 0;
    uint64_t inks = 0;
    for (uint64_t i = 0; i < 3; ++i) {
      withReference += MCSwatchGetColor(MCFandeckGetSwatch(d.ref, i), kMCColorSpaceCMYK, 4, cmyk) ? 1 : 0;
      inks += MCSwatchGetInkFormulationCount(MCFandeckGetSwatch(d.ref, i));
    }
    ASSERT_EQ(withReference, 1);
    ASSERT_EQ(inks, 1u);
  }
  const struct {
    const char* what;
    const char* change;
  } cases[] = {
      {"no FandeckLayout table", "DROP TABLE FandeckLayout;"},
      {"no LabData row for any colour", "DELETE FROM LabData;"},
      {"L* the text NaN", "UPDATE LabData SET L = 'NaN' WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"a* infinite", "UPDATE LabData SET a = 1e999 WHERE id = (SELECT MAX(id) FROM LabData);"},
      {"C* -inf", "UPDATE LabData SET C = '-inf' WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"a spectral value NaN",
       "UPDATE SpectralData SET reflectance = 'NaN,' || reflectance WHERE id = (SELECT MIN(id) FROM SpectralData);"},
      {"sRGB red inf", "UPDATE sRGBData SET red = 'inf' WHERE id = (SELECT MIN(id) FROM sRGBData);"},
      {"reference cyan NaN", "UPDATE ReferenceCMYK SET refC = 'NaN';"},
      {"L* the text abc", "UPDATE LabData SET L = 'abc' WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"L* NULL", "UPDATE LabData SET L = NULL WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"b* NULL", "UPDATE LabData SET b = NULL WHERE id = (SELECT MAX(id) FROM LabData);"},
      {"L* with a decimal comma", "UPDATE LabData SET L = '91,5' WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"L* beyond 100", "UPDATE LabData SET L = 100.5 WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"a* 1e308", "UPDATE LabData SET a = 1e308 WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"a* -1e308", "UPDATE LabData SET a = -1e308 WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"a* 500", "UPDATE LabData SET a = 500 WHERE id = (SELECT MIN(id) FROM LabData);"},
      {"an ink share inf", "UPDATE Formulation SET percentage = 'inf';"},
      {"an ink share abc", "UPDATE Formulation SET percentage = 'abc';"},
      {"an ink share 250", "UPDATE Formulation SET percentage = 250;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "/damaged.deck";
    writeBytes(path, readBytes(whole));
    execute(path, c.change);
    const std::string bytes = readBytes(path);
    ASSERT_NE(bytes, readBytes(whole));
    EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr);
    {
      // Opened to be read later, as the program lists its books: either it
      // has no unique name (a book that cannot be read), or reading its
      // colours fails.
      Deck d(MCFandeckCreate(path.c_str(), false));
      ASSERT_NE(d.ref, nullptr);
      EXPECT_TRUE(MCFandeckGetUniqueName(d.ref) == nullptr ||
                  MCFandeckLoadDeckContentsFromDatabase(d.ref, nullptr) != 0);
      EXPECT_EQ(MCFandeckGetSwatchCount(d.ref), 0u);
    }
    EXPECT_EQ(readBytes(path), bytes);
  }

  // One colour without its L*a*b* row: the book reads, that colour at the
  // default.
  const std::string path = folder + "/one missing.deck";
  writeBytes(path, readBytes(whole));
  execute(path, "DELETE FROM LabData WHERE id = (SELECT MIN(id) FROM LabData);");
  Deck d(MCFandeckCreate(path.c_str(), true));
  ASSERT_NE(d.ref, nullptr);
  ASSERT_EQ(MCFandeckGetSwatchCount(d.ref), 3u);
  int defaults = 0;
  for (uint64_t i = 0; i < 3; ++i) {
    double lab[3] = {-1, -1, -1};
    ASSERT_TRUE(MCSwatchGetColor(MCFandeckGetSwatch(d.ref, i), kMCColorSpaceLab, 3, lab));
    defaults += lab[0] == 0.0 && lab[1] == 0.0 && lab[2] == 0.0 ? 1 : 0;
  }
  EXPECT_EQ(defaults, 1);
}

// A book whose header names its log, read with its log and a stale log
// index beside it (a copy's, of 100 bytes): read with the log's newest row,
// and every file beside it stays as it was, byte for byte.
TEST(MarluneColorFandeck, ALoggedBookWithAStaleIndexIsReadWithoutWritingBeside) {
  const std::string folder = tempFolder();
  const std::string path = copyFixture(folder, "Logged.deck", "-wal");
  const std::string book = readBytes(path), log = readBytes(path + "-wal");
  ASSERT_EQ(book.substr(18, 2), std::string("\x02\x02", 2));
  const std::string index(100, '\x5a');
  writeBytes(path + "-shm", index);
  for (const bool loadAll : {true, false}) {
    SCOPED_TRACE(loadAll ? "read whole" : "read later");
    {
      Deck deck(MCFandeckCreate(path.c_str(), loadAll));
      ASSERT_NE(deck.ref, nullptr);
      if (!loadAll)
        EXPECT_EQ(MCFandeckLoadDeckContentsFromDatabase(deck.ref, nullptr), 0);
      EXPECT_STREQ(MCFandeckGetTitle(deck.ref), "Sunset Inks 2024");
      EXPECT_EQ(MCFandeckGetSwatchCount(deck.ref), 4u);
    }
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Logged.deck", "Logged.deck-shm", "Logged.deck-wal"}));
    EXPECT_EQ(readBytes(path), book);
    EXPECT_EQ(readBytes(path + "-wal"), log);
    EXPECT_EQ(readBytes(path + "-shm"), index);
  }
}

TEST(MarluneColorFandeck, TruncatedOrDamagedFilesGiveNoDeckAndNoCrash) {
  const std::string folder = tempFolder();
  const std::string good = folder + "/good.deck";
  {
    Deck d(makeDeck(200, true));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, good.c_str()));
  }
  const std::string bytes = readBytes(good);
  ASSERT_GT(bytes.size(), 8192u);
  std::vector<std::string> damaged;
  for (size_t cut : {size_t(0), size_t(50), size_t(100), size_t(4096), bytes.size() / 2, bytes.size() - 1})
    damaged.push_back(bytes.substr(0, cut));
  for (size_t at : {size_t(24), size_t(100), size_t(4096), bytes.size() / 3, bytes.size() / 2}) {
    std::string b = bytes;
    for (size_t k = at; k < std::min(b.size(), at + 600); ++k)
      b[k] = static_cast<char>((k * 131) & 0xFF);
    damaged.push_back(b);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string path = folder + "/damaged" + std::to_string(i) + ".deck";
    writeBytes(path, damaged[i]);
    if (MCFandeckRef d = MCFandeckCreate(path.c_str(), true)) {
      // Whatever could be read is usable.
      for (uint64_t k = 0; k < MCFandeckGetSwatchCount(d); ++k)
        MCSwatchGetNumber(MCFandeckGetSwatch(d, k));
      MCSearchResultsRelease(MCFandeckPerformSearch(d, "Colour"));
      MCFandeckDestroy(d);
    }
    Deck d(MCFandeckCreate(path.c_str(), false));
    ASSERT_NE(d.ref, nullptr);
    MCFandeckLoadDeckContentsFromDatabase(d.ref, nullptr);
    EXPECT_EQ(readBytes(path), damaged[i]) << "file " << i << " was changed";
  }
}

TEST(MarluneColorFandeck, IdsStoredAsIntegersAreNotRead) {
  const std::string path = tempFolder() + "/integers.deck";
  {
    Deck d(makeDeck(2, false));
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  // The first colour's row under an integer id: not its row, so that colour
  // keeps the default.
  execute(path, "UPDATE LabData SET colorID = CAST(colorID AS INTEGER) WHERE id = (SELECT MIN(id) FROM LabData);");
  {
    Deck d(MCFandeckCreate(path.c_str(), true));
    ASSERT_NE(d.ref, nullptr);
    double lab[3] = {1, 1, 1};
    ASSERT_TRUE(MCSwatchGetColor(MCFandeckGetSwatch(d.ref, 0), kMCColorSpaceLab, 3, lab));
    EXPECT_EQ(lab[0], 0.0);
    EXPECT_STREQ(MCSwatchGetNumber(MCFandeckGetSwatch(d.ref, 0)), "MC 100");
    ASSERT_TRUE(MCSwatchGetColor(MCFandeckGetSwatch(d.ref, 1), kMCColorSpaceLab, 3, lab));
    EXPECT_NE(lab[0], 0.0);
  }
  // Every row under integer ids: no colour has its L*a*b*, and the book,
  // all black, cannot be read.
  execute(path, "UPDATE LabData SET colorID = CAST(colorID AS INTEGER);");
  EXPECT_EQ(MCFandeckCreate(path.c_str(), true), nullptr);
}

TEST(MarluneColorFandeck, ClearBridgeDataOnlyInMemory) {
  const std::string path = tempFolder() + "/bridge.deck";
  Deck d(makeRichDeck());
  ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  MCFandeckClearBridgeData(d.ref); // has a path now: unchanged
  EXPECT_TRUE(MCFandeckIsDigitalBridge(d.ref));
  EXPECT_TRUE(MCSwatchIsDigitalBridge(MCFandeckGetSwatch(d.ref, 0)));

  Deck opened(MCFandeckCreate(path.c_str(), false));
  EXPECT_TRUE(MCFandeckIsAnalogBridge(opened.ref)); // from the file's reference cyan values
  Deck copy(MCFandeckClone(d.ref));
  MCFandeckClearBridgeData(copy.ref);
  EXPECT_FALSE(MCFandeckIsDigitalBridge(copy.ref));
  EXPECT_FALSE(MCSwatchIsDigitalBridge(MCFandeckGetSwatch(copy.ref, 0)));
  EXPECT_TRUE(MCSwatchIsAnalogBridge(MCFandeckGetSwatch(copy.ref, 0)));
}

TEST(MarluneColorFandeck, CloneIsAnIndependentDeckInMemory) {
  const std::string folder = tempFolder();
  const std::string path = folder + "/source.deck";
  {
    Deck d(makeRichDeck());
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  Deck source(MCFandeckCreate(path.c_str(), true));
  ASSERT_NE(source.ref, nullptr);
  Deck copy(MCFandeckClone(source.ref));
  EXPECT_STRNE(MCFandeckGetUniqueName(copy.ref), MCFandeckGetUniqueName(source.ref));
  EXPECT_EQ(MCFandeckGetDeckPath(copy.ref), nullptr);
  EXPECT_STREQ(MCFandeckGetTitle(copy.ref), MCFandeckGetTitle(source.ref));
  EXPECT_EQ(MCFandeckGetMaxPageValue(copy.ref), MCFandeckGetMaxPageValue(source.ref));
  ASSERT_EQ(MCFandeckGetSwatchCount(copy.ref), 2u);
  for (uint64_t i = 0; i < 2; ++i) {
    MCSwatchRef a = MCFandeckGetSwatch(source.ref, i);
    MCSwatchRef b = MCFandeckGetSwatch(copy.ref, i);
    EXPECT_NE(a, b);
    EXPECT_EQ(MCSwatchGetUniqueID(a), MCSwatchGetUniqueID(b));
    EXPECT_EQ(MCSwatchGetBookOrderNumber(a), MCSwatchGetBookOrderNumber(b));
    EXPECT_STREQ(MCSwatchGetNumber(a), MCSwatchGetNumber(b));
  }
  EXPECT_EQ(MCFandeckGetSwatchByID(copy.ref, 2), MCFandeckGetSwatch(copy.ref, 1));
  MCSwatchSetNumber(MCFandeckGetSwatch(copy.ref, 0), "changed");
  EXPECT_STREQ(MCSwatchGetNumber(MCFandeckGetSwatch(source.ref, 0)), "MC 1'2\"3");
  uint64_t a = 0, b = 0;
  const void* pa = MCFandeckGetBridgeProfileData(source.ref, &a);
  const void* pb = MCFandeckGetBridgeProfileData(copy.ref, &b);
  EXPECT_EQ(blobOf(pa, a), blobOf(pb, b));
  EXPECT_NE(pa, pb);

  EXPECT_FALSE(MCFandeckSaveToDatabase(source.ref, (folder + "/again.deck").c_str()));
  ASSERT_TRUE(MCFandeckSaveToDatabase(copy.ref, (folder + "/copy.deck").c_str()));
  // Ink bases went with the copy.
  EXPECT_EQ(scalar(folder + "/copy.deck", "SELECT group_concat(name) FROM InkBases"), "A,B,C");

  SuperSneakyUniqueNameSetter(copy.ref, "MY-NAME");
  EXPECT_STREQ(MCFandeckGetUniqueName(copy.ref), "MY-NAME");
  ActualSuperSneakyFunction(copy.ref, "OTHER");
  EXPECT_STREQ(MCFandeckGetUniqueName(copy.ref), "OTHER");
}

TEST(MarluneColorFandeck, NumbersInTheFileDoNotFollowTheUserLocale) {
  // A comma-decimal locale; made in a private folder when the system lacks it.
  const char* wanted = "de_DE.UTF-8";
  if (!std::setlocale(LC_ALL, wanted)) {
    const std::string locales = tempFolder();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      ::setenv("LOCPATH", locales.c_str(), 1);
      std::setlocale(LC_ALL, wanted);
    }
  }
  if (!std::setlocale(LC_ALL, nullptr) || std::string(std::setlocale(LC_ALL, nullptr)) != wanted)
    GTEST_SKIP() << "no comma-decimal locale available";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5");

  const std::string path = tempFolder() + "/locale.deck";
  {
    Deck d(makeRichDeck());
    ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  }
  Deck r(MCFandeckCreate(path.c_str(), true));
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(scalar(path, "SELECT L || ' ' || a FROM LabData WHERE colorID = '1'"), "50.500000 -10.250000");
  EXPECT_EQ(scalar(path, "SELECT reflectance FROM SpectralData WHERE colorID = '1'"), "0.500000,0.250000,0.125000");
  ASSERT_NE(r.ref, nullptr);
  MCSwatchRef s = MCFandeckGetSwatch(r.ref, 0);
  double lab[3] = {};
  ASSERT_TRUE(MCSwatchGetColor(s, kMCColorSpaceLab, 3, lab));
  EXPECT_EQ(lab[0], 50.5);
  EXPECT_EQ(lab[1], -10.25);
  ASSERT_EQ(MCSwatchGetSpectralDataCount(s), 3u);
  EXPECT_EQ(MCSwatchGetSpectralData(s, 1), 0.25);
}

TEST(MarluneColorFandeck, WriterEdgeCases) {
  Deck d(MCFandeckCreateEmpty());
  MCFandeckSetTitle(d.ref, "Edges");
  const char* bases[3] = {"A", "B", "C"};
  MCFandeckSetInkBases(d.ref, 3, bases);
  for (int i = 0; i < 2; ++i) {
    MCSwatchRef s = MCSwatchCreate();
    MCSwatchSetNumber(s, "Same"); // two colours with one number
    const char* names[3] = {"A", "B", "C"};
    const double shares[3] = {-5.0, std::nan(""), 10.0};
    MCSwatchSetInkFormulation(s, 3, names, shares);
    if (i == 1)
      MCSwatchSetSourceDataSpectralRange(s, 400, 700, 10); // a range without values
    MCFandeckAppendSwatch(d.ref, s);
  }
  const std::string path = tempFolder() + "/edges.deck";
  ASSERT_TRUE(MCFandeckSaveToDatabase(d.ref, path.c_str()));
  EXPECT_EQ(scalar(path, "SELECT group_concat(id || number) FROM Color"), "1Same,2Same");
  EXPECT_EQ(scalar(path, "SELECT group_concat(colorID || ':' || bookOrder) FROM FandeckLayout"), "1:1,2:2");
  EXPECT_EQ(scalar(path, "SELECT group_concat(id) FROM LabData"), "1,2");
  // Negative and not-a-number shares are not written.
  EXPECT_EQ(scalar(path, "SELECT group_concat(colorID || '=' || base) FROM Formulation"), "1=3,2=3");
  EXPECT_EQ(scalar(path, "SELECT colorID || '|' || sourceSpectralStart || '|' || sourceSpectralData || '|' || "
                         "origin || '|' || coalesce(sourceName, 'NULL') FROM SourceData"),
            "2|400||0|NULL");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM ReferenceCMYK"), "0");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM BridgeLab"), "0");
  EXPECT_EQ(scalar(path, "SELECT count(*) FROM SpectralData"), "0");
}
