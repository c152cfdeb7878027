#include "Database.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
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

bool copyFile(const std::string& from, const std::string& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in)
    return false;
  FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buffer[65536];
  while (ok) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (got == 0) {
      ok = !std::ferror(in);
      break;
    }
    ok = std::fwrite(buffer, 1, got, out) == got;
  }
  std::fclose(in);
  if (out && std::fclose(out) != 0)
    ok = false;
  return ok;
}

// A private folder of this user's for the copies of one read; removed with
// what SQLite made in it.
class PrivateFolder {
public:
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/marlunecolor-XXXXXX";
    if (::mkdtemp(pattern.data()))
      mPath = pattern;
  }
  ~PrivateFolder() {
    if (mPath.empty())
      return;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::remove(file(suffix).c_str());
    ::rmdir(mPath.c_str());
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  bool ok() const { return !mPath.empty(); }
  std::string file(const char* suffix) const { return mPath + "/book" + suffix; }

private:
  std::string mPath;
};

// A write-ahead-logged book whose log is beside it without the log's index
// ("-shm"): a book copied with its log, or one whose writer has gone. Its
// newest rows may be in the log, and reading it in place makes the index
// beside it, which a read-only connection cannot remove. The book and its
// log are copied into a private folder instead and read there into memory,
// and the copies go at once: nothing is left beside the book.
sqlite3* openSnapshot(const char* path, int* rc) {
  int result = SQLITE_CANTOPEN;
  sqlite3* memory = nullptr;
  {
    PrivateFolder folder;
    sqlite3* copy = nullptr;
    if (folder.ok() && copyFile(path, folder.file("")) &&
        copyFile(std::string(path) + "-wal", folder.file("-wal")))
      copy = open(folder.file("").c_str(), SQLITE_OPEN_READONLY, &result);
    sqlite3_int64 size = 0;
    unsigned char* image = copy ? sqlite3_serialize(copy, "main", &size, 0) : nullptr;
    // No image, or less than a database header: nothing to read.
    if (copy && (!image || size < 100)) {
      const int code = sqlite3_errcode(copy);
      result = code != SQLITE_OK ? code : SQLITE_CORRUPT;
    }
    if (copy)
      sqlite3_close(copy);
    if (result == SQLITE_OK) {
      // The image is one file: its header must not send SQLite to a log.
      image[18] = image[19] = 1;
      result = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
      if (result == SQLITE_OK)
        result = sqlite3_deserialize(memory, "main", image, size, size,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
      else
        sqlite3_free(image);
      image = nullptr;
    }
    sqlite3_free(image);
  }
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
  if (path && walBook(path)) {
    const std::string log = std::string(path) + "-wal";
    // Without a log all of the book is in the main file, and no one is
    // writing it through a log.
    if (!exists(log))
      return open(immutableUri(path).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    if (!exists(std::string(path) + "-shm"))
      return openSnapshot(path, rc);
    // A log with its index: the book is read through them, as its writer
    // keeps them.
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
  return mStmt ? sqlite3_step(mStmt) : mPrepareResult;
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
