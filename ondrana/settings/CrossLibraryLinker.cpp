/*
 * Keeps a map from names to object pointers and the pointer to the map in use, which setRegistry
 * can switch to another module's. Lookups go through that pointer, so modules sharing one map get
 * the same objects. The map stores bare pointers: it neither deletes the objects nor knows their
 * types.
 */
#include "settings/CrossLibraryLinker.h"


namespace {
CrossLibraryLinker::Registry& ownRegistry() {
  static CrossLibraryLinker::Registry registry;
  return registry;
}
// Starts at this module's registry, so a lookup before start-up has set it
// up finds a registry rather than nothing.
CrossLibraryLinker::Registry* registryInUse = &ownRegistry();

QMap<int, QString> buildDeltaEFormulaNames() {
  QMap<int, QString> m;
  m.insert(0, QStringLiteral("\u2206E All"));
  m.insert(1, QStringLiteral("\u2206E 1976"));
  m.insert(3, QStringLiteral("\u2206E CMC(1:1)"));
  m.insert(4, QStringLiteral("\u2206E 1994(1:1:1)"));
  m.insert(5, QStringLiteral("\u2206E 2000(1:1:1)"));
  m.insert(6, QStringLiteral("Japan Color (\u2206E76)"));
  m.insert(7, QStringLiteral("Japan Color (\u2206E 2000)"));
  return m;
}
} // namespace

const QMap<int, QString> CrossLibraryLinker::deltaEFormulaNames = buildDeltaEFormulaNames();

const QMap<int, int>& CrossLibraryLinker::illuminantCodeMap() {
  static const QMap<int, int> map = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
  return map;
}

// Constructing a linker puts the module back on its own registry, so setRegistry has to come
// afterwards.
CrossLibraryLinker::CrossLibraryLinker() { registryInUse = &ownRegistry(); }

CrossLibraryLinker::~CrossLibraryLinker() = default;

void CrossLibraryLinker::setRegistry(Registry* registry) { registryInUse = registry ? registry : &ownRegistry(); }

CrossLibraryLinker::Registry* CrossLibraryLinker::registry() { return registryInUse; }

void CrossLibraryLinker::useOwnRegistry() { registryInUse = &ownRegistry(); }

void* CrossLibraryLinker::mappedValue(const std::string& name, void* candidate) {
  // Indexing creates a missing entry as null. An entry registered with null therefore still takes
  // the first candidate that is not null.
  void*& entry = (*registryInUse)[name];
  if (!entry)
    entry = candidate;
  return entry;
}
