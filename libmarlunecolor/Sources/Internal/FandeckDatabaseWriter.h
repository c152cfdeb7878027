#pragma once
// Writes a whole colour book, presented through IDataProvider, into a
// colour-book database file.

#include "IDataProvider.h"

#include <sqlite3.h>

#include <cstdint>
#include <vector>

// Writes the deck into the file at path (created when missing). Everything
// goes into one transaction: true when the deck row and every colour were
// committed; on false the file is as it was before (a file that did not
// exist is not left behind).
bool WriteDatabase(const char* path, IDataProvider* provider);

namespace MCLInternal {

// Drops the seventeen tables and creates the schema with its nine indexes.
int CreateDatabaseStructure(sqlite3* db);
// Inserts the provider's ink bases; false when it has none (out: whether a
// statement failed).
bool AddInkBases(sqlite3* db, IDataProvider* provider, bool& failed);
// The InkBases id of each entry of the provider's ink-base list.
bool GetInkBaseMap(sqlite3* db, IDataProvider* provider, std::vector<int64_t>& map);

} // namespace MCLInternal
