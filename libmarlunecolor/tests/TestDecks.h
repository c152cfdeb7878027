/*
 * Gives tests two views of the same deck: one through the exported functions, one straight into
 * the SQLite file, so that what the library reports can be checked against what is stored.
 * makeDeck derives its colours from the index alone, so a test can recompute an expected value
 * without keeping a table. query and scalar open the file read-only and leave it as it is, while
 * execute may change or create it. Failures in these helpers don't throw: they come back as empty
 * results, the text "<null>" or a line on stderr.
 */
#pragma once
// Shared fixtures of the colour-book tests: temporary files, decks built
// through the exported interface, and direct looks into a deck file.

#include "MarluneColor.h"
#include "TestSupport.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace mctest {

inline std::string tempFolder() {
  return vdt::test::makeTempFolder(QStringLiteral("deck")).toStdString();
}

// True for a folder as well as for a file, since stat succeeds on either.
inline bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened reads as an empty string, just like an empty file; fileExists tells
// the two apart. Binary mode keeps zero bytes and line ends as they are.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the old content entirely. The stream is flushed and closed by its destructor, so the
// bytes can be read back once this returns.
inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

using Row = std::vector<std::optional<std::string>>;

// Rows of a statement run on the file, every value as text (NULL as none).
inline std::vector<Row> query(const std::string& path, const std::string& sql) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  // Without the create flag a missing file fails to open instead of appearing as a new empty
  // database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
    // closing null does nothing.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  // The tail pointer is null, so only the first statement of the text is run. A statement that
  // does not compile leaves the result empty, like one that finds no rows.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        // SQLite converts numbers to text here and owns the buffer only until the next step, hence
        // the copy into the row. The copy ends at the first zero byte, so a blob is better
        // compared through hex().
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        row.push_back(t ? std::optional<std::string>(t) : std::nullopt);
      }
      rows.push_back(row);
    }
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one open.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// No row, a NULL value and a failed query all give "<null>"; an empty text stays empty.
inline std::string scalar(const std::string& path, const std::string& sql) {
  const auto rows = query(path, sql);
  return rows.empty() || rows[0].empty() || !rows[0][0] ? std::string("<null>") : *rows[0][0];
}

// Runs statements on a file (creating it when missing).
inline void execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* error = nullptr;
  // Runs all statements of the text in turn and stops at the first error; what ran before it stays
  // unless the text opened a transaction itself.
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  if (error) {
    std::fprintf(stderr, "test SQL failed: %s\n", error);
    sqlite3_free(error);
  }
  sqlite3_close(db);
}

// A UUID in its 36-character upper-case text form.
inline bool isUpperCaseUuid(const std::string& text) {
  if (text.size() != 36)
    return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at 8, 13, 18 and 23.
    // Version and variant digits are not checked.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
      return false;
  }
  return true;
}

// A deck in memory of `count` colours, each with a number, a display name,
// Lab, LCh, RGB, an HTML text and, with spectra, 31 reflectance values from
// 400 nm to 700 nm.
inline MCFandeckRef makeDeck(int count, bool spectra, const char* title = "Test Book") {
  MCFandeckRef deck = MCFandeckCreateEmpty();
  MCFandeckSetTitle(deck, title);
  MCFandeckSetCreationDate(deck, 1700000000);
  if (spectra)
    MCFandeckSetSpectralDataInfo(deck, 400, 700, 10);
  // Both ends count: (700 - 400) / 10 + 1 = 31. A change to the range above must change this size
  // and the loop below.
  std::vector<double> reflectance(31);
  for (int i = 0; i < count; ++i) {
    MCSwatchRef s = MCSwatchCreate();
    // Numbers start at "MC 100" and keep three digits up to i = 899; beyond that, text order and
    // numeric order part.
    const std::string number = "MC " + std::to_string(100 + i);
    const std::string name = "Colour " + std::to_string(i);
    MCSwatchSetNumber(s, number.c_str());
    MCSwatchSetName(s, name.c_str());
    MCSwatchSetCompanyName(s, "Marlune");
    // Seven colours share a page and pages start at 1: i = 6 is on page 1, i = 7 on page 2.
    MCSwatchSetPageDisplayNumber(s, std::to_string(i / 7 + 1).c_str());
    // The three periods differ, so a Lab triple first repeats after 1680 colours. For i = 75 it is
    // 25, 35, 15.
    const double lab[3] = {20.0 + (i % 70), -40.0 + (i % 80), 30.0 - (i % 60)};
    MCSwatchSetColor(s, kMCColorSpaceLab, 3, lab);
    // Only the lightness is shared with Lab; chroma and hue are not converted from it. A test can
    // thus tell a stored LCh value from a computed one.
    const double lch[3] = {lab[0], 40.0 + (i % 10), double((i * 7) % 360)};
    MCSwatchSetColor(s, kMCColorSpaceLCh, 3, lch);
    // Whole numbers from 0 to 255, again unrelated to Lab: i = 100 gives 44, 244, 76.
    const double rgb[3] = {double((i * 3) % 256), double((i * 5) % 256), double((i * 11) % 256)};
    MCSwatchSetColor(s, kMCColorSpaceRGB, 3, rgb);
    MCSwatchSetHTML(s, "#336699");
    if (spectra) {
      // Refills the whole shared buffer with values from 0 to 0.99. Each colour has its
      // neighbour's curve shifted by one step, wrapping to 0 where i + k reaches a multiple of
      // 100.
      for (int k = 0; k < 31; ++k)
        reflectance[k] = 0.01 * ((i + k) % 100);
      MCSwatchSetSpectralData(s, reflectance.size(), reflectance.data());
    }
    MCFandeckAppendSwatch(deck, s);
  }
  return deck;
}

// The names of the exported plain functions.
inline const std::vector<std::string>& exportedNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The entries starting with _Z follow the Itanium C++ naming, where changing a parameter
  // type changes the name.
  static const std::vector<std::string> names = {
      "MCFandeckCreate", "MCFandeckCreateEmpty", "MCFandeckClone", "MCFandeckLoadDeckContentsFromDatabase",
      "MCFandeckSaveToDatabase", "MCFandeckDestroy", "MCFandeckGetTitle", "MCFandeckSetTitle",
      "MCFandeckGetUniqueName", "MCFandeckGetVersionNumber", "MCFandeckGetCreationDate",
      "MCFandeckSetCreationDate", "MCFandeckGetDeckPath", "MCFandeckGetSpectralDataStart",
      "MCFandeckGetSpectralDataEnd", "MCFandeckGetSpectralDataStep", "MCFandeckSetSpectralDataInfo",
      "MCFandeckGetMaxPatchPerPage", "MCFandeckSetMaxPatchPerPage", "MCFandeckGetMaxPageValue",
      "MCFandeckSetInkBases", "MCFandeckIsDigitalBridge", "MCFandeckIsAnalogBridge", "MCFandeckClearBridgeData",
      "MCFandeckGetVerticalCoverData", "MCFandeckGetHorizontalCoverData", "MCFandeckGetBridgeProfileData",
      "MCFandeckGetSourceImageData", "MCFandeckSetVerticalCoverData", "MCFandeckSetHorizontalCoverData",
      "MCFandeckSetBridgeProfileData", "MCFandeckSetSourceImageData", "MCFandeckGetSwatchCount",
      "MCFandeckGetSwatch", "MCFandeckGetSwatchByID", "MCFandeckGetSwatchByBookOrder",
      "MCFandeckGetSwatchByPosition", "MCFandeckAppendSwatch", "MCFandeckPerformSearch",
      "MCSearchResultsGetCount", "MCSearchResultsGetSwatch", "MCSearchResultsRelease",
      "SuperSneakyUniqueNameSetter",
      // Decorated with their argument types.
      "_Z21SearchResultsReleaserP15MCSearchResults", "_Z25ActualSuperSneakyFunctionPvPKc",
      "_Z29ActualLazySuperSneakyFunctionPvPKc",
      // Swatches.
      "MCSwatchCreate", "MCSwatchDestroy", "MCSwatchGetBlankSwatch", "MCSwatchGetUniqueID", "MCSwatchGetNumber",
      "MCSwatchSetNumber", "MCSwatchGetCompanyName", "MCSwatchSetCompanyName", "MCSwatchGetName",
      "MCSwatchSetName", "MCSwatchGetPageDisplayNumber", "MCSwatchSetPageDisplayNumber", "MCSwatchGetColor",
      "MCSwatchSetColor", "MCSwatchGetHTML", "MCSwatchSetHTML", "MCSwatchGetSpectralDataCount",
      "MCSwatchGetSpectralData", "MCSwatchSetSpectralData", "MCSwatchGetPageNumber",
      "MCSwatchGetPageOffsetNumber", "MCSwatchGetBookOrderNumber", "MCSwatchSetBookOrderNumber",
      "MCSwatchIsAnalogBridge", "MCSwatchIsDigitalBridge", "MCSwatchHasSourceData", "MCSwatchGetBridgeColor",
      "MCSwatchSetBridgeColor", "MCSwatchGetInkFormulationCount", "MCSwatchGetInkFormulation",
      "MCSwatchSetInkFormulation", "MCSwatchGetSourceDataOrigin", "MCSwatchSetSourceDataOrigin",
      "MCSwatchGetSourceDataName", "MCSwatchSetSourceDataName", "MCSwatchGetSourceDataSpectralRange",
      "MCSwatchSetSourceDataSpectralRange", "MCSwatchGetSourceDataSpectralDataCount",
      "MCSwatchGetSourceDataSpectralData", "MCSwatchSetSourceDataSpectralData",
      // Text helpers.
      "ToUTF16", "ToUTF8"};
  return names;
}

} // namespace mctest
