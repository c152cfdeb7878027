#pragma once
// The quality standards a data-analysis page judges a comparison by, built
// once with the page: which row slot of the statistics panel each standard
// fills with which criterion kind and limits, and the rules that pick the
// standard and the colour-difference formula from the control wedge.

#include "analysis/CriteriaRows.h"

#include <QMap>
#include <QString>

class StandardCriteria;

class QualityStandards {
 public:
  // Builds every standard, the Japan Color proof one for wedges 14 and 15.
  QualityStandards();
  ~QualityStandards();
  QualityStandards(const QualityStandards&) = delete;
  QualityStandards& operator=(const QualityStandards&) = delete;

  StandardCriteria* ideAlliance() const { return _ideAllianceCriteria; }
  StandardCriteria* ideAlliance8() const { return _ideAlliance8Criteria; }
  StandardCriteria* iso126477() const { return _iso126477Criteria; }
  StandardCriteria* iso126478() const { return _iso126478Criteria; }
  StandardCriteria* displayQuality() const { return _displayQualityCriteria; }
  StandardCriteria* japanColor54() const { return _japanColor54Criteria; }
  // The proof standard of wedge 14 or 15; none for another wedge.
  StandardCriteria* japanColor(int wedgeType) const { return _japanColorCriteria.value(wedgeType, nullptr); }

  // Slot -> kind of a standard built here; empty for any other.
  RowKindMap rowKinds(const StandardCriteria* standard) const;

  // The standard of an ISO standard code (0 the -7 edition, 1 the -8) under a
  // control-wedge type: IDEAlliance wedges (0, 1, 3) and media wedges
  // (8, 9, 10) have one each; none for any other code or wedge.
  StandardCriteria* forIsoStandard(int isoCode, int wedgeType) const;

  void buildIdeAllianceCriteria();
  void buildIdeAlliance8Criteria();
  void buildIso126477Criteria();
  void buildIso126478Criteria();
  void buildJapanColor54Criteria();
  // Only once per wedge type.
  void buildJapanColorCriteria(int wedgeType);
  void buildDisplayQualityCriteria();

  static bool isIdeAllianceWedge(int wedgeType);
  static bool isFograMediaWedge(int wedgeType);
  // Japan Color control strips and proof wedges (11 to 15).
  static bool isJapanColorWedge(int wedgeType);
  static bool isJapanColorProofWedge(int wedgeType);
  // 2 RGB, 1 CMYK and CMYK with extra inks, 0 any other colour space.
  static int deviceColorFamily(int colorSpace);
  // 5, or under Japan Color certification the type the "DeltaE Type"
  // setting names.
  static int initialDeltaEType();
  // "∆E 2000" and the like; empty for types without a short name.
  static QString deltaETypeText(int deltaEType);
  // The Japan Color limits of a colour-difference formula, on the kinds the
  // standard holds.
  static void applyJapanColorLimits(StandardCriteria* standard, int deltaEType, int wedgeType);

 private:
  StandardCriteria* newStandard(const char* name);
  RowKindMap& rowsOf(StandardCriteria* standard) { return _rowKinds[standard]; }

  StandardCriteria* _ideAllianceCriteria = nullptr;
  StandardCriteria* _ideAlliance8Criteria = nullptr;
  StandardCriteria* _iso126477Criteria = nullptr;
  StandardCriteria* _iso126478Criteria = nullptr;
  StandardCriteria* _displayQualityCriteria = nullptr;
  StandardCriteria* _japanColor54Criteria = nullptr;
  QMap<int, StandardCriteria*> _japanColorCriteria;
  QMap<const StandardCriteria*, RowKindMap> _rowKinds;
};
