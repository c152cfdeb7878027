#pragma once
// One instance of a process-wide object for every module that asks for it:
// the first object registered under a name is the one everybody gets. Also
// holds the ΔE formula and density status tables.

#include <QMap>
#include <QString>

#include <map>
#include <string>

class CrossLibraryLinker {
 public:
  using Registry = std::map<std::string, void*>;

  CrossLibraryLinker();
  virtual ~CrossLibraryLinker();
  virtual void setRegistry(Registry* registry);
  virtual Registry* registry();

  static void useOwnRegistry();
  // The object registered under name; when none is, registers candidate
  // (null included) and returns it.
  static void* mappedValue(const std::string& name, void* candidate);

  // eDeltaEType -> formula name; 2 has no entry.
  static const QMap<int, QString> deltaEFormulaNames;
  // Analysis illuminant (eCIEIlluminant) -> the colour toolkit's illuminant
  // code; a missing key gives 0.
  static const QMap<int, int>& illuminantCodeMap();
};
