/*
 * Creates each quality standard as a StandardCriteria full of tolerances and records beside it
 * which panel slot shows which criterion kind. A builder gets an empty standard from newStandard,
 * takes its slot map through rowsOf, and then lets each row call write to both. Slot and kind are
 * separate numbers: slot 8 holds kind 10 in the 54 standard but kind 14 in the proof standards.
 * The static functions choose by wedge type, colour space or settings, and applyJapanColorLimits
 * rewrites limits in place on a finished standard.
 */
#include "analysis/QualityStandards.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "printqa/JapanColorTables.h"
#include "settings/OndranaSettings.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/StandardCriteria.h"

#include <QCoreApplication>

using namespace CriteriaRows;

namespace {

// One row of a standard that the generic builders do not make.
template <typename ToleranceClass>
void addOwnRow(int slot, int kind, RowKindMap& rows, StandardCriteria& standard, const char* label,
               const char* description, double first, double second, QSortFilterProxyModel* filter = nullptr,
               QSortFilterProxyModel* further = nullptr) {
  // The standard will own this tolerance and the tolerance its filters, so the caller passes
  // freshly made proxies and must not delete them.
  auto* tolerance = new ToleranceClass(QCoreApplication::translate("QWidget", label), first, second);
  tolerance->setDescription(rowText(description));
  // Append order is chain order: the second filter reads what the first lets through, so a patch
  // has to pass both. A null argument is dropped by appendFilter, and a row left without filters
  // works on the whole source model.
  tolerance->appendFilter(filter);
  tolerance->appendFilter(further);
  // A standard holds one tolerance per kind, and inserting a kind again deletes the earlier one.
  // Two rows of one standard therefore need different kinds, even when they share a label.
  standard.insertTolerance(kind, tolerance);
  rows.insert(slot, kind);
}

}  // namespace

QualityStandards::QualityStandards() {
  buildIdeAllianceCriteria();
  buildIdeAlliance8Criteria();
  buildIso126477Criteria();
  buildIso126478Criteria();
  buildJapanColor54Criteria();
  buildJapanColorCriteria(14);
  buildJapanColorCriteria(15);
  buildDisplayQualityCriteria();
}

// Deleting a standard also deletes its tolerances and their filters, so pointers handed out by the
// getters end here. The keys of _rowKinds are only compared as addresses and need no cleanup.
QualityStandards::~QualityStandards() {
  delete _ideAllianceCriteria;
  delete _ideAlliance8Criteria;
  delete _iso126477Criteria;
  delete _iso126478Criteria;
  delete _displayQualityCriteria;
  delete _japanColor54Criteria;
  qDeleteAll(_japanColorCriteria);
}

// The slot map is filed under the address, not the name, because both proof standards are called
// "Japan Color". The caller must store the result in a member that the destructor deletes. The
// name is translated once, at this moment.
StandardCriteria* QualityStandards::newStandard(const char* name) {
  auto* standard = new StandardCriteria;
  standard->setName(QCoreApplication::translate("QWidget", name));
  _rowKinds.insert(standard, RowKindMap());
  return standard;
}

RowKindMap QualityStandards::rowKinds(const StandardCriteria* standard) const { return _rowKinds.value(standard); }

// Slot numbers may leave gaps, here from 4 to 6. The lowest 90 % and highest 10 % rows are given
// no limits, unlike the averages and maxima around them.
void QualityStandards::buildIdeAllianceCriteria() {
  StandardCriteria* s = _ideAllianceCriteria = newStandard("IDE Alliance");
  RowKindMap& rows = rowsOf(s);
  addPaperRow(1, rows, *s, 3, 3.5);
  addAllPatchesAverageRow(2, rows, *s, 3, 3.5);
  addOuterGamutAverageRow(3, rows, *s, 3, 3);
  addLowest95AverageRow(4, rows, *s, 5, 5);
  addLowest90AverageRow(6, rows, *s);
  addHighest10AverageRow(7, rows, *s);
  addAllPatchesMaximumRow(8, rows, *s, 5, 5.5);
  addPrimariesMaximumRow(9, rows, *s, 5, 5.5);
  addPrimariesHueRow(11, rows, *s, 2.5, 2.5);
  addCompositeGraysAverageRow(13, rows, *s, createIdeAllianceGraySet(), 1.5, 1.5);
  addCompositeGraysMaximumRow(14, rows, *s, createIdeAllianceGraySet(), 3, 3);
  addStandardDeviationRows(rows, *s);
}

// Slots 2 and 4 use the boundary-free builders here, and the rows for outer gamut, maxima over all
// patches, primaries and standard deviation are left out.
void QualityStandards::buildIdeAlliance8Criteria() {
  StandardCriteria* s = _ideAlliance8Criteria = newStandard("IDE Alliance 16247-8");
  RowKindMap& rows = rowsOf(s);
  addPaperRow(1, rows, *s, 3, 3.5);
  addIdeAllianceBoundaryFreeAverageRow(2, rows, *s, 2.5, 2.5);
  addIdeAllianceBoundaryFreeLowest95Row(4, rows, *s, 5, 5);
  addLowest90AverageRow(6, rows, *s);
  addHighest10AverageRow(7, rows, *s);
  addCompositeGraysAverageRow(13, rows, *s, createIdeAllianceGraySet(), 2.5, 2.5);
  addCompositeGraysMaximumRow(14, rows, *s, createIdeAllianceGraySet(), 4, 4);
}

// Has the same rows as buildIdeAllianceCriteria with another grey set and other limits, not all of
// them tighter: the average over all patches drops from 3 to 2.5, while the outer gamut rises from
// 3 to 4.
void QualityStandards::buildIso126477Criteria() {
  StandardCriteria* s = _iso126477Criteria = newStandard("ISO 12647-7");
  RowKindMap& rows = rowsOf(s);
  addPaperRow(1, rows, *s, 3, 3.5);
  addAllPatchesAverageRow(2, rows, *s, 2.5, 2.5);
  addOuterGamutAverageRow(3, rows, *s, 4, 4);
  addLowest95AverageRow(4, rows, *s, 5, 5);
  addLowest90AverageRow(6, rows, *s);
  addHighest10AverageRow(7, rows, *s);
  addAllPatchesMaximumRow(8, rows, *s, 5, 5);
  addPrimariesMaximumRow(9, rows, *s, 3, 3);
  addPrimariesHueRow(11, rows, *s, 2.5, 2.5);
  addCompositeGraysAverageRow(13, rows, *s, createIsoGraySet(), 2, 2);
  addCompositeGraysMaximumRow(14, rows, *s, createIsoGraySet(), 3.5, 3.5);
  addStandardDeviationRows(rows, *s);
}

// Slots and limits equal those of buildIdeAlliance8Criteria; only the boundary-free builders and
// the grey set differ. The numbers are written out in both, so a change to one does not reach the
// other.
void QualityStandards::buildIso126478Criteria() {
  StandardCriteria* s = _iso126478Criteria = newStandard("ISO 12647-8");
  RowKindMap& rows = rowsOf(s);
  addPaperRow(1, rows, *s, 3, 3.5);
  addIsoBoundaryFreeAverageRow(2, rows, *s, 2.5, 2.5);
  addIsoBoundaryFreeLowest95Row(4, rows, *s, 5, 5);
  addLowest90AverageRow(6, rows, *s);
  addHighest10AverageRow(7, rows, *s);
  addCompositeGraysAverageRow(13, rows, *s, createIsoGraySet(), 2.5, 2.5);
  addCompositeGraysMaximumRow(14, rows, *s, createIsoGraySet(), 4, 4);
}

// Neither row has a filter, so both cover every patch of the comparison. JapanDeltaETolerance
// tests the second limit, which makes 3.5 and 6.5 the deciding bounds.
void QualityStandards::buildJapanColor54Criteria() {
  StandardCriteria* s = _japanColor54Criteria = newStandard("Japan Color - 54");
  RowKindMap& rows = rowsOf(s);
  addOwnRow<JapanDeltaETolerance>(1, 1, rows, *s, "All patches - Avg:", "Average %1E, All patches", 3, 3.5);
  addOwnRow<JapanDeltaETolerance>(8, 10, rows, *s, "All patches - Max:", "Maximum %1E, All patches", 6, 6.5);
}

void QualityStandards::buildJapanColorCriteria(int w) {
  // The constructor has already built 14 and 15, so a later call for them ends here. Inserting
  // again would replace the stored pointer and leave the first standard without an owner.
  if (_japanColorCriteria.contains(w))
    return;
  StandardCriteria* s = newStandard("Japan Color");
  _japanColorCriteria.insert(w, s);
  RowKindMap& rows = rowsOf(s);
  auto* paperWhite = new TargetSetProxyModel(KvCT::KvCS_CMYK);
  paperWhite->addColorValue(0, 0, 0, 0);
  using namespace JapanColorTables;
  // Every row gets a proxy of its own, even where two rows use the same patch set, because each
  // tolerance deletes its filters and a proxy can read only one source model.
  auto mask = [](const QSet<int>& set) { return new IndexMaskProxyModel(set); };
  addOwnRow<JapanDeltaETolerance>(2, 2, rows, *s, "Paper:", "Average %1E, Paper", 3, 3.5, mask(paperPatches(w)),
                                  paperWhite);
  addOwnRow<JapanDeltaETolerance>(3, 4, rows, *s, "ISO12642-2 - Avg:", "Average %1E, ISO12642-2", 3, 3.5,
                                  mask(iso12642Patches(w)));
  addOwnRow<JapanDeltaETolerance>(4, 5, rows, *s, "Outer Colors - Avg:", "Average %1E, Outer Gamut", 4, 4.5,
                                  mask(outerColorPatches(w)));
  addOwnRow<JapanDeltaETolerance>(5, 8, rows, *s, "Control Strip - Avg:", "Average %1E, Control Strip (CMY)", 3, 3.5,
                                  mask(controlStripPatches(w)));
  // Only the patch mask is set here. The cut to the lowest 95 % is added as a temporary filter
  // while the statistic of kind 14 is computed.
  addOwnRow<JapanDeltaETolerance>(8, 14, rows, *s, "Of the 95% lowest - Max:", "Maximum %1E of the lowest 95%", 6,
                                  6.5, mask(iso12642Patches(w)));
  addOwnRow<JapanDeltaETolerance>(9, 12, rows, *s, "Primaries (CMY) - Max:", "Maximum %1E, Primaries (CMY)", 6, 6.5,
                                  mask(primaryPatches(w)));
  addOwnRow<JapanDeltaETolerance>(10, 16, rows, *s, "Control Strip - Max:", "Maximum %1E, Control Strip (CMY)", 6,
                                  6.5, mask(controlStripPatches(w)));
  // The second limit decides and is cut to one decimal, so 1.55 acts as 1.5: a mean of 1.54 rounds
  // to 1.5 and passes, 1.56 rounds to 1.6 and fails.
  addOwnRow<JapanDeltaETolerance>(11, 19, rows, *s, "Gray Balance - Avg:", "Average %1H, Gray Balance", 1.5, 1.55,
                                  mask(grayBalancePatches(w)));
  addOwnRow<JapanDeltaETolerance>(12, 21, rows, *s, "Primaries (CMY) - Max:", "Maximum %1H, Primaries (CMY)", 4, 4.5,
                                  mask(primaryPatches(w)));
}

// The lowest 90 % and highest 10 % rows sit in slots 5 and 6 here, not 6 and 7 as in the print
// standards, so a slot number alone does not tell the kind.
void QualityStandards::buildDisplayQualityCriteria() {
  StandardCriteria* s = _displayQualityCriteria = newStandard("Display Quality");
  RowKindMap& rows = rowsOf(s);
  addAllPatchesAverageRow(1, rows, *s, 15, 15.5);
  addLowest90AverageRow(5, rows, *s);
  addHighest10AverageRow(6, rows, *s);
  addStandardDeviationRows(rows, *s);
  addOwnRow<DeltaETolerance>(8, 10, rows, *s, "All patches - Max:", "Maximum %1E, all patches", 50, 50.5);
  addLowest90MaximumRow(9, rows, *s);
}

// Code 1 with wedge 9 gives _iso126478Criteria, code 0 with wedge 3 gives _ideAllianceCriteria.
// Wedge 2 and the Japan Color wedges 11 to 15 give nullptr under either code, so callers have to
// check the result.
StandardCriteria* QualityStandards::forIsoStandard(int isoCode, int wedgeType) const {
  if (isoCode == 0) {
    if (isIdeAllianceWedge(wedgeType))
      return _ideAllianceCriteria;
    if (isFograMediaWedge(wedgeType))
      return _iso126477Criteria;
  } else if (isoCode == 1) {
    if (isIdeAllianceWedge(wedgeType))
      return _ideAlliance8Criteria;
    if (isFograMediaWedge(wedgeType))
      return _iso126478Criteria;
  }
  return nullptr;
}

bool QualityStandards::isIdeAllianceWedge(int wedgeType) { return wedgeType == 0 || wedgeType == 1 || wedgeType == 3; }

bool QualityStandards::isFograMediaWedge(int wedgeType) { return wedgeType >= 8 && wedgeType <= 10; }

bool QualityStandards::isJapanColorWedge(int wedgeType) { return wedgeType >= 11 && wedgeType <= 15; }

bool QualityStandards::isJapanColorProofWedge(int wedgeType) { return wedgeType == 14 || wedgeType == 15; }

int QualityStandards::deviceColorFamily(int colorSpace) {
  switch (colorSpace) {
    case KvCT::KvCS_RGB:
      return 2;
    case KvCT::KvCS_CMYK:
    case 13:
    case 14:
    case 15:
    case 16:
      return 1;
    default:
      return 0;
  }
}

// Without certification the "DeltaE Type" setting is not read at all. With it, the setting is
// searched for a part of the name, so "1976" matches "76"; a text that matches nothing falls back
// to the 2000 formula.
int QualityStandards::initialDeltaEType() {
  OndranaSettings* settings = OndranaSettings::instance();
  if (!settings->value(QStringLiteral("Japan Color Certification"), false).toBool())
    return eDeltaE2000;
  const QString type = settings->value(QStringLiteral("DeltaE Type"), QStringLiteral("2000")).toString();
  if (type.contains(QLatin1String("2000")))
    return eDeltaE2000;
  if (type.contains(QLatin1String("76")))
    return eDeltaE76;
  if (type.contains(QLatin1String("94")))
    return eDeltaE94;
  if (type.contains(QLatin1String("CMC")))
    return eDeltaECMC;
  return eDeltaE2000;
}

QString QualityStandards::deltaETypeText(int deltaEType) {
  const QString sign(QChar(0x2206));
  switch (deltaEType) {
    case eDeltaE76:
      return sign + QStringLiteral("E 1976");
    case eDeltaECMC:
      return sign + QStringLiteral("E CMC");
    case eDeltaE94:
      return sign + QStringLiteral("E 1994");
    case eDeltaE2000:
      return sign + QStringLiteral("E 2000");
    default:
      return QString();
  }
}

// Changes only the limits that depend on the formula; for example, the paper row of kind 2 keeps
// what its builder set. The non-proof branches touch kind 1 alone, which setLimits ignores if the
// standard lacks it.
void QualityStandards::applyJapanColorLimits(StandardCriteria* standard, int deltaEType, int wedgeType) {
  if (!standard)
    return;
  const bool proof = isJapanColorProofWedge(wedgeType);
  if (deltaEType == eDeltaEJapanColor2000) {
    if (proof) {
      standard->setLimits(4, 2.0, 2.5);
      standard->setLimits(5, 3.0, 3.5);
      standard->setLimits(8, 2.0, 2.5);
      standard->setLimits(14, 4.0, 4.5);
      // Grey balance moves the other way from the rest: its limits rise from 1.5 and 1.55 to 2.0
      // and 2.05 under this formula, while the others fall.
      standard->setLimits(19, 2.0, 2.05);
    } else {
      standard->setLimits(1, 2.0, 2.5);
    }
  } else if (proof) {
    standard->setLimits(4, 3.0, 3.5);
    standard->setLimits(5, 4.0, 4.5);
    standard->setLimits(8, 3.0, 3.5);
    standard->setLimits(14, 6.0, 6.5);
    standard->setLimits(19, 1.5, 1.55);
  } else {
    standard->setLimits(1, 3.0, 3.5);
  }
}
