#include "Database.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <map>
#include <random>
#include <string>

namespace MCLInternal {
namespace {

// Colour-book files come from outside: views and triggers in them must not
// run functions with side effects, and the schema must stay read-only.
void restrictUntrustedSchema(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// The connection of an opening that gave `result`: restricted as a
// colour-book file needs, or closed and none on failure; the result goes to
// *rc when rc is given.
sqlite3* opened(sqlite3* db, int result, int* rc) {
  if (result != SQLITE_OK) {
    if (db)
      sqlite3_close(db);
    db = nullptr;
  } else {
    restrictUntrustedSchema(db);
  }
  if (rc)
    *rc = result;
  return db;
}

sqlite3* open(const char* path, int flags, int* rc) {
  sqlite3* db = nullptr;
  const int result = path ? sqlite3_open_v2(path, &db, flags, nullptr) : SQLITE_MISUSE;
  return opened(db, result, rc);
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A book whose header names write-ahead logging (file format bytes 18 and
// 19 both 2).
bool walBook(const char* path) {
  unsigned char header[20] = {};
  FILE* in = std::fopen(path, "rb");
  if (!in)
    return false;
  const size_t got = std::fread(header, 1, sizeof header, in);
  std::fclose(in);
  if (got != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
    return false;
  return header[18] == 2 && header[19] == 2;
}

bool readWhole(const std::string& path, std::string& out) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in)
    return false;
  out.clear();
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (got == 0) {
      ok = !std::ferror(in);
      break;
    }
    out.append(buffer, got);
  }
  std::fclose(in);
  return ok;
}

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t littleEndian32(const unsigned char* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

// The running checksum of a write-ahead log over n bytes (a multiple of
// 8), its words in the byte order the log's magic names.
void addLogChecksum(bool bigEndian, const unsigned char* data, size_t n, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    const uint32_t a = bigEndian ? bigEndian32(data + i) : littleEndian32(data + i);
    const uint32_t b = bigEndian ? bigEndian32(data + i + 4) : littleEndian32(data + i + 4);
    s0 += a + s1;
    s1 += b + s0;
  }
}

// Brings the image of a book's main file up to what its log holds: the
// pages of every transaction the log commits whole, as SQLite's own
// recovery finds them (a header and frames whose salts and running
// checksums hold; the rest of the log is no part of the book). A log
// without a valid header holds nothing. SQLITE_CORRUPT when the log's pages
// do not fit the book; SQLITE_CANTOPEN for a valid header of a log format
// version SQLite does not read, which SQLite refuses to open the book with.
int applyLog(std::string& image, const std::string& log) {
  if (log.size() < 32)
    return SQLITE_OK;
  const auto* header = reinterpret_cast<const unsigned char*>(log.data());
  const uint32_t magic = bigEndian32(header);
  if ((magic & 0xFFFFFFFEu) != 0x377F0682u)
    return SQLITE_OK;
  const bool bigEndian = (magic & 1u) != 0;
  const uint32_t pageSize = bigEndian32(header + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return SQLITE_OK;
  uint32_t s0 = 0, s1 = 0;
  addLogChecksum(bigEndian, header, 24, s0, s1);
  if (s0 != bigEndian32(header + 24) || s1 != bigEndian32(header + 28))
    return SQLITE_OK;
  // Checked after the header's checksum, in SQLite's order.
  if (bigEndian32(header + 4) != 3007000u)
    return SQLITE_CANTOPEN;
  const uint32_t salt1 = bigEndian32(header + 16), salt2 = bigEndian32(header + 20);
  // Page -> offset of its newest frame, of the open transaction and of the
  // committed ones.
  std::map<uint32_t, size_t> open, committed;
  uint32_t pages = 0;
  for (size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + size_t(pageSize)) {
    const unsigned char* frame = header + at;
    const uint32_t page = bigEndian32(frame);
    if (page == 0 || bigEndian32(frame + 8) != salt1 || bigEndian32(frame + 12) != salt2)
      break;
    addLogChecksum(bigEndian, frame, 8, s0, s1);
    addLogChecksum(bigEndian, frame + 24, pageSize, s0, s1);
    if (s0 != bigEndian32(frame + 16) || s1 != bigEndian32(frame + 20))
      break;
    open[page] = at + 24;
    if (const uint32_t size = bigEndian32(frame + 4); size != 0) {
      for (const auto& [p, offset] : open)
        committed[p] = offset;
      open.clear();
      pages = size;
    }
  }
  if (pages == 0)
    return SQLITE_OK;
  if (image.size() >= 18) {
    // The book's own page size (1 stands for 65536) must be the log's.
    const uint32_t own = (uint32_t(uint8_t(image[16])) << 8) | uint8_t(image[17]);
    if ((own == 1 ? 65536u : own) != pageSize)
      return SQLITE_CORRUPT;
  }
  image.resize(size_t(pages) * pageSize, '\0');
  for (const auto& [page, offset] : committed)
    if (page <= pages)
      std::memcpy(&image[size_t(page - 1) * pageSize], log.data() + offset, pageSize);
  return SQLITE_OK;
}

// A write-ahead-logged book whose log is beside it, with or without the
// log's index ("-shm"): a book copied with its log, or one whose writer has
// gone. Its
// newest rows may be in the log, and reading it through SQLite in place
// makes the index beside it, which a read-only connection cannot remove.
// The book and its log are read into memory instead and the log's committed
// pages applied there: nothing is written, beside the book or anywhere else.
sqlite3* openSnapshot(const char* path, int* rc) {
  std::string image, log;
  if (!readWhole(path, image) || !readWhole(std::string(path) + "-wal", log))
    return opened(nullptr, SQLITE_CANTOPEN, rc);
  if (const int applied = applyLog(image, log); applied != SQLITE_OK)
    return opened(nullptr, applied, rc);
  // Less than a database header: nothing to read.
  if (image.size() < 100)
    return opened(nullptr, SQLITE_CORRUPT, rc);
  // The image is one file: its header must not send SQLite to a log.
  image[18] = image[19] = 1;
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  if (!bytes)
    return opened(nullptr, SQLITE_NOMEM, rc);
  std::memcpy(bytes, image.data(), image.size());
  sqlite3* memory = nullptr;
  int result = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK)
    result = sqlite3_deserialize(memory, "main", bytes, sqlite3_int64(image.size()), sqlite3_int64(image.size()),
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  else
    sqlite3_free(bytes);
  return opened(memory, result, rc);
}

// The book as an SQLite file URI opened immutable: SQLite reads it without
// locks and without making the "-wal" and "-shm" files a reader of a
// write-ahead-logged book otherwise leaves beside it (a read-only
// connection cannot remove them when it closes).
std::string immutableUri(const char* path) {
  std::string uri = path[0] == '/' ? "file://" : "file:";
  for (const char* p = path; *p; ++p) {
    if (*p == '%' || *p == '?' || *p == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(*p));
      uri += escaped;
    } else {
      uri += *p;
    }
  }
  return uri + "?immutable=1";
}

locale_t cLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

} // namespace

sqlite3* OpenReadOnly(const char* path, int* rc) {
  const bool logged = path && exists(std::string(path) + "-wal");
  if (path && walBook(path)) {
    // Without a log all of the book is in the main file, and no one is
    // writing it through a log.
    if (!logged)
      return open(immutableUri(path).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    // With its log, and with or without the log's index: read in place,
    // SQLite would make the index or rewrite the one beside it (a stale one
    // of a copy grows to its full size). The book and its log are read from
    // memory instead, and nothing beside the book changes.
    return openSnapshot(path, rc);
  }
  if (logged) {
    // A book whose header names a rollback journal but that has a log
    // beside it (one switched to a log whose header was not yet written
    // back, or a copy of one): SQLite reads it through the log, and in
    // place would make or rewrite the log's index beside it. It is read
    // as SQLite reads it, from memory, and nothing is written.
    return openSnapshot(path, rc);
  }
  // A book in the middle of a write (a hot rollback journal beside it, say
  // of a copy taken then) cannot be read read-only: its statements fail,
  // and the book is not read rather than read in part.
  return open(path, SQLITE_OPEN_READONLY, rc);
}

sqlite3* OpenReadWrite(const char* path, int* rc) {
  return open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
}

int Close(sqlite3* db) {
  return db ? sqlite3_close(db) : SQLITE_OK;
}

Statement::Statement(sqlite3* db, const char* sql) {
  if (!db) {
    mPrepareResult = SQLITE_MISUSE;
    return;
  }
  mPrepareResult = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr);
  if (mPrepareResult != SQLITE_OK) {
    sqlite3_finalize(mStmt);
    mStmt = nullptr;
    mFailed = FileFailed(mPrepareResult);
  } else if (!mStmt) {
    mPrepareResult = SQLITE_MISUSE; // empty statement text
  }
}

Statement::~Statement() {
  sqlite3_finalize(mStmt);
}

void Statement::bindText(int index, const char* text) {
  if (!mStmt)
    return;
  if (text)
    sqlite3_bind_text(mStmt, index, text, -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(mStmt, index);
}

void Statement::bindText(int index, const std::string& text) {
  if (mStmt)
    sqlite3_bind_text64(mStmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::bindInt64(int index, int64_t value) {
  if (mStmt)
    sqlite3_bind_int64(mStmt, index, value);
}

void Statement::bindZeroBlob(int index, uint64_t size) {
  if (mStmt)
    sqlite3_bind_zeroblob64(mStmt, index, size);
}

int Statement::step() {
  if (!mStmt)
    return mPrepareResult;
  const int rc = sqlite3_step(mStmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    mFailed = true;
  return rc;
}

bool FileFailed(int rc) {
  switch (rc & 0xFF) {
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
  case SQLITE_IOERR:
  case SQLITE_CANTOPEN:
  case SQLITE_NOMEM:
  case SQLITE_FULL:
  case SQLITE_PROTOCOL:
    return true;
  default:
    return false;
  }
}

bool Statement::run() {
  int rc;
  while ((rc = step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

void Statement::reset() {
  if (mStmt) {
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
  }
}

int Statement::columnCount() const {
  return mStmt ? sqlite3_column_count(mStmt) : 0;
}

const char* Statement::columnName(int column) const {
  return sqlite3_column_name(mStmt, column);
}

int Statement::columnType(int column) const {
  return sqlite3_column_type(mStmt, column);
}

const char* Statement::columnText(int column) const {
  return reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
}

int64_t Statement::columnInt64(int column) const {
  return sqlite3_column_int64(mStmt, column);
}

int Statement::findColumn(const char* name) const {
  const int n = columnCount();
  for (int i = 0; i < n; ++i) {
    const char* c = columnName(i);
    if (c && std::strcmp(c, name) == 0)
      return i;
  }
  return -1;
}

int Execute(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (!s.ok())
    return s.prepareResult();
  int rc;
  while ((rc = s.step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int64_t ReadInteger(const char* text) {
  if (!text)
    return 0;
  // strtoll saturates instead of overflowing, and digits do not depend on
  // the locale.
  return std::strtoll(text, nullptr, 10);
}

int32_t ReadInteger32(const char* text) {
  const int64_t v = ReadInteger(text);
  if (v > INT32_MAX)
    return INT32_MAX;
  if (v < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(v);
}

double ReadReal(const char* text) {
  if (!text)
    return 0.0;
  return strtod_l(text, nullptr, cLocale());
}

bool ReadFiniteReal(const char* text, double* value) {
  if (!text)
    return false;
  // A hexadecimal number is no decimal text of a book.
  if (std::strpbrk(text, "xX"))
    return false;
  char* end = nullptr;
  const double v = strtod_l(text, &end, cLocale());
  if (end == text)
    return false;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
    ++end;
  if (*end != '\0' || !std::isfinite(v))
    return false;
  if (value)
    *value = v;
  return true;
}

void AppendList(const char* text, std::vector<double>& values) {
  if (!text)
    return;
  const char* p = text;
  while (true) {
    const char* comma = std::strchr(p, ',');
    const size_t len = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
    if (len > 0) {
      // A number never holds a comma in the C locale, so strtod stops at
      // the end of its piece.
      values.push_back(strtod_l(p, nullptr, cLocale()));
    }
    if (!comma)
      break;
    p = comma + 1;
  }
}

char* FormatReal(double value, char* buffer, size_t size) {
  // to_chars with a precision formats exactly as printf("%.6f") in the C
  // locale.
  auto r = std::to_chars(buffer, buffer + size - 1, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc())
    r.ptr = buffer;
  *r.ptr = '\0';
  return buffer;
}

std::string FormatReal(double value) {
  char buffer[400];
  return FormatReal(value, buffer, sizeof buffer);
}

std::string JoinList(const std::vector<double>& values) {
  std::string out;
  out.reserve(values.size() * 10);
  char buffer[400];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i)
      out += ',';
    out += FormatReal(values[i], buffer, sizeof buffer);
  }
  return out;
}

std::string NewUniqueIdentifier() {
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) {
      if (n < 0 && errno == EINTR)
        continue;
      break;
    }
    got += static_cast<size_t>(n);
  }
  if (got < sizeof bytes) {
    std::random_device rd;
    for (auto& b : bytes)
      b = static_cast<unsigned char>(rd());
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10)
      out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0F];
  }
  return out;
}

} // namespace MCLInternal
