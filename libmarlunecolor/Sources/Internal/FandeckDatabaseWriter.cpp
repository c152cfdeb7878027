/*
 * Turns a book presented through IDataProvider into the rows of an SQLite file, replacing the deck
 * tables the file already had. WriteDatabase opens the file and the transaction, then writeDeck
 * rebuilds the schema, inserts the deck row, fills its blobs, adds the ink bases and calls
 * ProcessLine for each position. The order matters: the deck id, the ink-base ids and the prepared
 * statements must exist before the first colour is written. Answers that hold for the whole deck
 * travel in DeckFacts. A false from a step climbs back to WriteDatabase, which rolls the
 * transaction back.
 */
#include "FandeckDatabaseWriter.h"

#include "Database.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

using MCLInternal::Execute;
using MCLInternal::Statement;

namespace MCLInternal {

namespace {

// The tables dropped before kSchema runs. The two lists must name the same tables: kSchema creates
// without IF NOT EXISTS, so a table missing here would make the second write into a file fail.
// SQLite drops a table's indexes with it, so they need no entry.
const char* const kTables[] = {"Fandeck",     "FandeckLayout",  "Color",         "LabData",
                               "sRGBData",    "HTML",           "ViewingConditions", "MeasurementConditions",
                               "AdobeRGBData", "SpectralData",  "InkBases",      "Formulation",
                               "ReferenceCMYK", "BridgeLab",    "BridgeCMYK",    "BridgeRGB",
                               "SourceData"};

// Run from top to bottom, so an index comes after its table. Columns without a type keep a value
// as it was bound, while INTEGER columns turn a numeric text into an integer. That is why an id
// bound as text still works as a primary key.
const char* const kSchema[] = {
    "CREATE TABLE Fandeck (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, name NOT NULL, "
    "dataURL DEFAULT 'https://www.marlune.com', nmStart, nmEnd, nmStepSize, verticalCover BLOB, "
    "horizontalCover BLOB, profileData BLOB, creationDate INTEGER, uniqueName NOT NULL, "
    "sourceImageData BLOB, maxPatchPerPage INTEGER, version INTEGER);",
    "CREATE TABLE FandeckLayout (fandeckID NOT NULL, colorID NOT NULL, pageNumDisplay, bookOrder INTEGER);",
    "CREATE TABLE Color (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, company DEFAULT 'Marlune', "
    "number NOT NULL, displayName);",
    "CREATE TABLE ViewingConditions (id INTEGER PRIMARY KEY NOT NULL, illuminant, observer, uv_index DEFAULT -1);",
    "CREATE TABLE MeasurementConditions (id INTEGER PRIMARY KEY NOT NULL, name, geometry, uv_included, "
    "polarized);",
    "CREATE TABLE LabData (id INTEGER PRIMARY KEY NOT NULL, colorID, viewingConditionsId, "
    "measurementConditionsId, L, a, b, C, H);",
    "CREATE TABLE sRGBData (id INTEGER PRIMARY KEY NOT NULL, colorID, red, green, blue);",
    "CREATE TABLE HTML (id, colorID, HTMLData);",
    "CREATE TABLE AdobeRGBData (id INTEGER PRIMARY KEY NOT NULL, colorID, AdobeRed, AdobeGreen, AdobeBlue);",
    "CREATE TABLE SpectralData (id INTEGER PRIMARY KEY NOT NULL, colorID, viewingConditionsID, "
    "measurementConditionsID, reflectance);",
    "CREATE TABLE InkBases (id INTEGER PRIMARY KEY NOT NULL, name);",
    "CREATE TABLE Formulation (id INTEGER PRIMARY KEY NOT NULL, priority, colorID, base, percentage);",
    "CREATE TABLE ReferenceCMYK (colorID, refC, refM, refY, refK);",
    "CREATE TABLE BridgeLab (colorID, bridgeL, bridgea, bridgeb);",
    "CREATE TABLE BridgeCMYK (colorID, numberOfChannels, bridgeCMYKValues);",
    "CREATE TABLE BridgeRGB (colorID, bridgeRed, bridgeGreen, bridgeBlue);",
    "CREATE TABLE SourceData (colorID, origin, sourceName, sourceSpectralStart, sourceSpectralEnd, "
    "sourceSpectralStep, sourceSpectralData);",
    "CREATE INDEX labIndex ON LabData (colorID);",
    "CREATE INDEX rgbIndex ON sRGBData (colorID);",
    "CREATE INDEX htmlIndex ON HTML (colorID);",
    "CREATE INDEX spectralIndex ON SpectralData (colorID);",
    "CREATE INDEX referenceCMYKIndex ON ReferenceCMYK (colorID);",
    "CREATE INDEX bridgeLabIndex ON BridgeLab (colorID);",
    "CREATE INDEX bridgeCMYKIndex ON BridgeCMYK (colorID);",
    "CREATE INDEX bridgeRGBIndex ON BridgeRGB (colorID);",
    "CREATE INDEX sourceDataIndex ON SourceData (colorID);"};

// The statements of one colour, prepared once per write.
struct ColorStatements {
  // Preparing needs the tables to exist, so this is built after CreateDatabaseStructure. In
  // LabData, sRGBData and HTML the parameter ?1 stands twice, so one bind gives the row both its
  // own id and its colorID; colour 5 gets row 5 in each of them.
  explicit ColorStatements(sqlite3* db)
      : color(db, "INSERT INTO Color (number, company, displayName) VALUES (?1, ?2, ?3);"),
        layout(db, "INSERT INTO FandeckLayout (fandeckID, colorID, pageNumDisplay, bookOrder) "
                   "VALUES (?1, ?2, ?3, ?4);"),
        lab(db, "INSERT INTO LabData (id, colorID, L, a, b, C, H) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6);"),
        rgb(db, "INSERT INTO sRGBData (id, colorID, red, green, blue) VALUES (?1, ?1, ?2, ?3, ?4);"),
        html(db, "INSERT INTO HTML (id, colorID, HTMLData) VALUES (?1, ?1, ?2);"),
        referenceCMYK(db, "INSERT INTO ReferenceCMYK (colorID, refC, refM, refY, refK) "
                          "VALUES (?1, ?2, ?3, ?4, ?5);"),
        spectral(db, "INSERT INTO SpectralData (colorID, reflectance) VALUES (?1, ?2);"),
        bridgeLab(db, "INSERT INTO BridgeLab (colorID, bridgeL, bridgea, bridgeb) VALUES (?1, ?2, ?3, ?4);"),
        bridgeCMYK(db, "INSERT INTO BridgeCMYK (colorID, numberOfChannels, bridgeCMYKValues) "
                       "VALUES (?1, ?2, ?3);"),
        bridgeRGB(db, "INSERT INTO BridgeRGB (colorID, bridgeRed, bridgeGreen, bridgeBlue) "
                      "VALUES (?1, ?2, ?3, ?4);"),
        formulation(db, "INSERT INTO Formulation (colorID, base, percentage) VALUES (?1, ?2, ?3);"),
        source(db, "INSERT INTO SourceData (colorID, origin, sourceName, sourceSpectralStart, "
                   "sourceSpectralEnd, sourceSpectralStep, sourceSpectralData) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7);") {}

  Statement color, layout, lab, rgb, html, referenceCMYK, spectral, bridgeLab, bridgeCMYK, bridgeRGB,
      formulation, source;
};

// Runs a statement whose parameters are bound and makes it ready for the next
// colour.
bool runOnce(Statement& s) {
  // The result is taken before the reset, which runs after a failure too. SQLite refuses new
  // bindings on a statement that has been stepped and not reset.
  const bool ok = s.run();
  s.reset();
  return ok;
}

// What the writer asks of the provider once per write.
struct DeckFacts {
  // True when the provider gives a spectral range; then the deck row gets its nm columns and each
  // colour a SpectralData row.
  bool hasRange = false;
  // Adds a ReferenceCMYK row for each colour.
  bool analog = false;
  // Adds a BridgeLab, a BridgeCMYK and a BridgeRGB row for each colour.
  bool digital = false;
  // The size of the ink-base map; 0 means that no Formulation rows are written.
  size_t inkBaseCount = 0;
};

// Writes every row of the colour at index; false at the first statement
// that fails.
bool ProcessLine(sqlite3* db, int64_t deckId, IDataProvider* provider, uint64_t index,
                 const std::vector<int64_t>& map, const DeckFacts& facts, ColorStatements& st) {
  using D = IDataProvider;
  // The provider keeps a text unchanged for at least 31 further calls. A statement here takes at
  // most five texts before it runs (LabData), so none is overwritten while it is still needed.
  auto value = [&](D::DataName name) { return provider->GetDataForSwatch(index, name); };

  // Color goes first because its generated id is the key of the other rows. The id has to be
  // fetched before another insert on this connection replaces it.
  st.color.bindText(1, value(D::kNumber));
  st.color.bindText(2, value(D::kCompany));
  st.color.bindText(3, value(D::kDisplayName));
  if (!runOnce(st.color))
    return false;
  // The row just inserted; the same as the last Color row with this number.
  const std::string colorID = std::to_string(sqlite3_last_insert_rowid(db));

  // fandeckID and colorID have no column type, so they are stored as text. LoadColors also
  // compares fandeckID with a text; an integer on one side would match nothing.
  st.layout.bindText(1, std::to_string(deckId));
  st.layout.bindText(2, colorID);
  st.layout.bindText(3, value(D::kPageNumDisplay));
  st.layout.bindText(4, value(D::kBookOrder));
  if (!runOnce(st.layout))
    return false;

  st.lab.bindText(1, colorID);
  st.lab.bindText(2, value(D::kLabL));
  st.lab.bindText(3, value(D::kLabA));
  st.lab.bindText(4, value(D::kLabB));
  st.lab.bindText(5, value(D::kLChC));
  st.lab.bindText(6, value(D::kLChH));
  if (!runOnce(st.lab))
    return false;

  st.rgb.bindText(1, colorID);
  st.rgb.bindText(2, value(D::kRed));
  st.rgb.bindText(3, value(D::kGreen));
  st.rgb.bindText(4, value(D::kBlue));
  if (!runOnce(st.rgb))
    return false;

  st.html.bindText(1, colorID);
  st.html.bindText(2, value(D::kHTMLData));
  if (!runOnce(st.html))
    return false;

  // The deck decides, not the colour: once the flag is set, a colour gets its row whatever values
  // it has.
  if (facts.analog) {
    st.referenceCMYK.bindText(1, colorID);
    st.referenceCMYK.bindText(2, value(D::kRefC));
    st.referenceCMYK.bindText(3, value(D::kRefM));
    st.referenceCMYK.bindText(4, value(D::kRefY));
    st.referenceCMYK.bindText(5, value(D::kRefK));
    if (!runOnce(st.referenceCMYK))
      return false;
  }

  std::vector<double> list;
  if (facts.hasRange) {
    provider->GetSpectralValues(index, list);
    st.spectral.bindText(1, colorID);
    st.spectral.bindText(2, JoinList(list));
    if (!runOnce(st.spectral))
      return false;
  }

  if (facts.digital) {
    st.bridgeLab.bindText(1, colorID);
    st.bridgeLab.bindText(2, value(D::kBridgeL));
    st.bridgeLab.bindText(3, value(D::kBridgeA));
    st.bridgeLab.bindText(4, value(D::kBridgeB));
    if (!runOnce(st.bridgeLab))
      return false;
    // The list is shared by the sections below, and a provider may leave it untouched when it has
    // no values. Without the clear, the spectral values would be written as channels.
    list.clear();
    provider->GetBridgeCMYKValues(index, list);
    st.bridgeCMYK.bindText(1, colorID);
    // The channel count is the length of the list, so it agrees with the values stored beside it.
    st.bridgeCMYK.bindText(2, std::to_string(list.size()));
    st.bridgeCMYK.bindText(3, JoinList(list));
    if (!runOnce(st.bridgeCMYK))
      return false;
    st.bridgeRGB.bindText(1, colorID);
    st.bridgeRGB.bindText(2, value(D::kBridgeRed));
    st.bridgeRGB.bindText(3, value(D::kBridgeGreen));
    st.bridgeRGB.bindText(4, value(D::kBridgeBlue));
    if (!runOnce(st.bridgeRGB))
      return false;
  }

  if (facts.inkBaseCount > 0) {
    list.clear();
    provider->GetInkFormulation(index, list);
    // Share k belongs to ink base k, whose row id is map[k]. The smallest size bounds the loop, so
    // surplus shares without an ink base are dropped. With shares 50, 0, 25 and ids 1, 2, 3, two
    // rows result: base 1 with 50 and base 3 with 25. Skipping the 0 does not shift the pairing.
    const size_t n = std::min({list.size(), map.size(), facts.inkBaseCount});
    for (size_t k = 0; k < n; ++k) {
      if (!(list[k] > 0.0))
        continue; // 0, negative and not-a-number shares are not written
      st.formulation.bindText(1, colorID);
      st.formulation.bindText(2, std::to_string(map[k]));
      st.formulation.bindText(3, FormatReal(list[k]));
      if (!runOnce(st.formulation))
        return false;
    }
  }

  int32_t start = 0, end = 0, step = 0;
  // Source data is optional per colour, and a colour without it is complete at this point, so this
  // is a success.
  if (!provider->GetSourceSpectralDataInfo(index, start, end, step))
    return true;
  list.clear();
  provider->GetSourceSpectralValues(index, list);
  st.source.bindText(1, colorID);
  st.source.bindText(2, value(D::kSourceOrigin));
  st.source.bindText(3, value(D::kSourceName));
  st.source.bindText(4, std::to_string(start));
  st.source.bindText(5, std::to_string(end));
  st.source.bindText(6, std::to_string(step));
  st.source.bindText(7, JoinList(list));
  return runOnce(st.source);
}

// Writes blob bytes into the zero-filled blob reserved for them.
bool writeBlob(sqlite3* db, const char* column, int64_t row, const uint8_t* data, uint64_t size) {
  // Nothing to copy: the row already holds the zero-length blob bound by the insert.
  if (!data || size == 0)
    return true;
  if (size > static_cast<uint64_t>(INT_MAX))
    return false; // beyond what one blob write can take
  sqlite3_blob* blob = nullptr;
  // The 1 opens the blob for writing. This interface cannot change a blob's length, so the insert
  // must have reserved exactly size bytes in this row.
  int rc = sqlite3_blob_open(db, "main", "Fandeck", column, row, 1, &blob);
  if (rc == SQLITE_OK)
    rc = sqlite3_blob_write(blob, data, static_cast<int>(size), 0);
  // Runs on the failure paths too; closing a null handle does nothing. An error reported by the
  // close also fails the write.
  const int closed = sqlite3_blob_close(blob);
  return rc == SQLITE_OK && closed == SQLITE_OK;
}

// Everything of one write, inside the transaction.
bool writeDeck(sqlite3* db, IDataProvider* provider) {
  // SQLite can roll back dropped and created tables, so the old deck returns if a later step
  // fails.
  if (CreateDatabaseStructure(db) != SQLITE_OK)
    return false;

  // One blob column of the deck row. The bytes stay the provider's and must last until writeBlob
  // has copied them.
  struct BlobSource {
    const char* column;
    const uint8_t* data;
    uint64_t size;
  } blobs[4] = {{"verticalCover", nullptr, 0},
                {"horizontalCover", nullptr, 0},
                {"profileData", nullptr, 0},
                {"sourceImageData", nullptr, 0}};
  // Fetched before the insert because the row has to reserve each blob at its final size.
  blobs[0].data = provider->GetVerticalCoverData(&blobs[0].size);
  blobs[1].data = provider->GetHorizontalCoverData(&blobs[1].size);
  blobs[2].data = provider->GetProfileData(&blobs[2].size);
  blobs[3].data = provider->GetSourceImageData(&blobs[3].size);
  // A size without bytes would reserve a zero-filled blob that writeBlob then leaves unfilled, so
  // it counts as no blob.
  for (auto& b : blobs) {
    if (!b.data)
      b.size = 0;
  }

  int64_t deckId = -1;
  {
    Statement s(db, "INSERT INTO Fandeck (name, creationDate, verticalCover, horizontalCover, profileData, "
                    "uniqueName, sourceImageData, maxPatchPerPage, version) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9);");
    // The name and uniqueName columns are NOT NULL, so a NULL in either one fails the insert and
    // with it the whole write.
    s.bindText(1, provider->GetFandeckName());
    s.bindText(2, std::to_string(provider->GetFandeckCreationDate()));
    s.bindZeroBlob(3, blobs[0].size);
    s.bindZeroBlob(4, blobs[1].size);
    s.bindZeroBlob(5, blobs[2].size);
    s.bindText(6, provider->GetUniqueName());
    s.bindZeroBlob(7, blobs[3].size);
    s.bindText(8, std::to_string(provider->GetMaxPatchPerPageCount()));
    // The same for each deck written here, since the provider offers no version.
    s.bindText(9, "1");
    if (!s.run())
      return false;
    // The first row of a fresh table: id 1.
    deckId = sqlite3_last_insert_rowid(db);
  }

  // Each handle is closed before the UPDATE below touches the row; SQLite expires an open blob
  // handle when its row changes.
  for (const auto& b : blobs) {
    if (!writeBlob(db, b.column, deckId, b.data, b.size))
      return false;
  }

  DeckFacts facts;
  int32_t start = 0, end = 0, step = 0;
  // Without a range the three nm columns stay NULL and the per-colour spectral rows are left out.
  facts.hasRange = provider->GetSpectralDataInfo(start, end, step);
  if (facts.hasRange) {
    Statement s(db, "UPDATE Fandeck SET nmStart = ?1, nmEnd = ?2, nmStepSize = ?3 WHERE id = ?4;");
    s.bindText(1, std::to_string(start));
    s.bindText(2, std::to_string(end));
    s.bindText(3, std::to_string(step));
    s.bindText(4, std::to_string(deckId));
    if (!s.run())
      return false;
  }

  bool failed = false;
  std::vector<int64_t> map;
  // The return value tells whether there are ink bases, not whether they were stored; that is what
  // failed is for, checked once the map is built. Without ink bases the map stays empty.
  if (AddInkBases(db, provider, failed)) {
    if (!GetInkBaseMap(db, provider, map))
      return false;
  }
  if (failed)
    return false;
  facts.inkBaseCount = map.size();
  facts.analog = provider->IsAnalogBridge();
  facts.digital = provider->IsDigitalBridge();

  ColorStatements statements(db);
  // The provider's own swatch ids are not carried over. Dropping an AUTOINCREMENT table also
  // clears its counter, so position 0 becomes Color id 1, position 1 becomes id 2, and so on.
  for (uint64_t index = 0; index < provider->GetNumberOfColors(); ++index) {
    if (!ProcessLine(db, deckId, provider, index, map, facts, statements))
      return false;
  }
  return true;
}

} // namespace

// Stops at the first error and returns its SQLite code. Called outside a transaction, it could
// leave the old tables gone and the new ones incomplete, so the caller has to hold one.
int CreateDatabaseStructure(sqlite3* db) {
  for (const char* table : kTables) {
    // IF EXISTS lets a new, empty file pass through the same path as one that is being
    // overwritten.
    const std::string sql = std::string("DROP TABLE IF EXISTS \"") + table + "\";";
    if (const int rc = Execute(db, sql.c_str()); rc != SQLITE_OK)
      return rc;
  }
  for (const char* sql : kSchema) {
    if (const int rc = Execute(db, sql); rc != SQLITE_OK)
      return rc;
  }
  return SQLITE_OK;
}

// Goes on after a failed insert and sets failed without ever clearing it, so the caller passes it
// in as false.
bool AddInkBases(sqlite3* db, IDataProvider* provider, bool& failed) {
  std::vector<std::string> names;
  provider->GetInkBaseList(names);
  Statement s(db, "INSERT INTO InkBases (name) VALUES (?1);");
  for (const auto& name : names) {
    s.bindText(1, name);
    if (!runOnce(s))
      failed = true;
  }
  return !names.empty();
}

// Appends one id per name in list order, so the map must come in empty for its positions to match
// the ink shares. Equal names share the last id: A, B, A stored as rows 1, 2, 3 give 3, 2, 3. A
// name without a row gives 0.
bool GetInkBaseMap(sqlite3* db, IDataProvider* provider, std::vector<int64_t>& map) {
  std::vector<std::string> names;
  provider->GetInkBaseList(names);
  Statement s(db, "SELECT id FROM InkBases WHERE name = ?1;");
  if (!s.ok())
    return false;
  for (const auto& name : names) {
    int64_t id = 0;
    s.bindText(1, name);
    while (s.step() == SQLITE_ROW)
      id = s.columnInt64(0); // the last row wins
    if (s.failed())
      return false; // an id from a damaged page would name the wrong ink
    // The next name cannot be bound until the statement is reset.
    s.reset();
    map.push_back(id);
  }
  return true;
}

} // namespace MCLInternal

bool WriteDatabase(const char* path, IDataProvider* provider) {
  if (!path || !provider)
    return false;
  // Asked before opening, because opening creates the file and the answer decides whether a failed
  // write deletes it.
  const bool existed = ::access(path, F_OK) == 0;
  sqlite3* db = MCLInternal::OpenReadWrite(path);
  if (!db)
    return false;
  // One transaction for the whole deck: a write that fails anywhere leaves
  // the file as it was, never an old deck dropped and a new one half written.
  bool ok = Execute(db, "BEGIN IMMEDIATE TRANSACTION;") == SQLITE_OK;
  if (ok) {
    ok = MCLInternal::writeDeck(db, provider);
    if (ok)
      ok = Execute(db, "COMMIT TRANSACTION;") == SQLITE_OK;
    // Also covers a COMMIT that failed, for instance on a busy file, which can leave the
    // transaction open.
    if (!ok)
      Execute(db, "ROLLBACK TRANSACTION;");
  }
  if (ok) {
    // Compacts what the dropped tables of an earlier deck left free; a fresh
    // file has nothing to compact.
    int64_t freePages = 0;
    {
      Statement freelist(db, "PRAGMA freelist_count;");
      if (freelist.step() == SQLITE_ROW)
        freePages = freelist.columnInt64(0);
    }
    if (freePages > 0)
      Execute(db, "VACUUM;");
  }
  MCLInternal::Close(db);
  // The connection is closed first, so the file is no longer in use when it is removed.
  if (!ok && !existed)
    ::unlink(path);
  return ok;
}
