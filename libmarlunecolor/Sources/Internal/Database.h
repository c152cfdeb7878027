#pragma once
// Small SQLite and number helpers shared by the deck, the swatch loader and
// the writer. Numbers cross the file as text in the C locale, whatever the
// user's locale is.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace MCLInternal {

// Opens an existing colour-book file for reading only: never creates,
// changes or deletes a file. Null on failure, with the SQLite result code in
// *rc when rc is given.
sqlite3* OpenReadOnly(const char* path, int* rc = nullptr);

// Opens (creating when missing) a file for writing.
sqlite3* OpenReadWrite(const char* path, int* rc = nullptr);

// Closes a connection and gives the result of closing.
int Close(sqlite3* db);

// A prepared statement; every value goes in as a bound parameter.
class Statement {
public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return mStmt != nullptr; }
  int prepareResult() const { return mPrepareResult; }

  // Parameters count from 1. A null text is bound as NULL.
  void bindText(int index, const char* text);
  void bindText(int index, const std::string& text);
  void bindInt64(int index, int64_t value);
  void bindZeroBlob(int index, uint64_t size);

  // SQLITE_ROW, SQLITE_DONE or an error code; an unprepared statement gives
  // its prepare error.
  int step();
  // True once the book itself failed this statement: a step that gave
  // neither a row nor the end (a damaged page, say), or a prepare that the
  // file refused. A table or column the book does not have is no failure.
  // Rows read before a failure are no whole answer.
  bool failed() const { return mFailed; }
  // Runs to the end; true when it ended with SQLITE_DONE.
  bool run();
  void reset();

  int columnCount() const;
  const char* columnName(int column) const;
  int columnType(int column) const;
  // The column's value as text (null for NULL).
  const char* columnText(int column) const;
  int64_t columnInt64(int column) const;
  // The index of the column with that name (exact, case-sensitive), or -1.
  int findColumn(const char* name) const;

private:
  sqlite3_stmt* mStmt = nullptr;
  int mPrepareResult = SQLITE_OK;
  bool mFailed = false;
};

// True for a result that says the file could not be read (damaged, not a
// database, an input or output error, a log that cannot be used), as
// opposed to a query of a table the book does not have.
bool FileFailed(int rc);

// Runs a statement without parameters or rows; gives its result code.
int Execute(sqlite3* db, const char* sql);

// Reads the leading decimal number of a text as strtoll/strtod in the C
// locale would: leading blanks skipped, reading stops at the first character
// that does not fit, 0 when there is no number. Null reads as 0.
int64_t ReadInteger(const char* text);
int32_t ReadInteger32(const char* text);
double ReadReal(const char* text);
// Whether the whole text, blanks around it aside, is one finite number in
// the C locale; the number in *value. Empty text, "abc", "91,5" (a decimal
// comma), NaN and infinity are none: a colour value read by ReadReal from
// them would stand for a colour the book never held.
bool ReadFiniteReal(const char* text, double* value);

// Splits a list at "," and appends each non-empty piece read as a real.
void AppendList(const char* text, std::vector<double>& values);

// "%f": fixed notation, six decimals, a point as decimal separator.
// Writes into buffer (at least 400 bytes) and gives buffer.
char* FormatReal(double value, char* buffer, size_t size);
std::string FormatReal(double value);

// Values in the form "%f" joined by "," (empty list: empty text).
std::string JoinList(const std::vector<double>& values);

// A new random UUID in its 36-character upper-case text form.
std::string NewUniqueIdentifier();

} // namespace MCLInternal
