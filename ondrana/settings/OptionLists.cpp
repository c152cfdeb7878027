/*
 * Builds the numbered choices for luminance, white point, black point, ICC version and print
 * standard, and translates some of those numbers to and from the engine's. A choice is known by
 * its number, not its position: entries may be left out by edition, workflow or architecture, but
 * the remaining ones keep their numbers. The value -1 marks both a separator and a number without
 * a counterpart.
 */
#include "settings/OptionLists.h"

#include "core/Product.h"
#include "core/OptionTable.h"
#include "settings/Utilities.h"

namespace {
// Shares its -1 with the failure result of the mappings below, so a separator's number passed to
// them stays -1.
const QPair<int, QString> separator{-1, QStringLiteral("-")};

QMap<int, QString> buildCieIlluminantNames() {
  QMap<int, QString> m;
  m.insert(0, OptionTable::tr("CIE Illuminant D50"));
  m.insert(1, OptionTable::tr("CIE Illuminant D55"));
  m.insert(2, OptionTable::tr("CIE Illuminant D65"));
  m.insert(3, OptionTable::tr("CIE Illuminant D75"));
  return m;
}

// Both numberings agree on 0 to 3, so checking the range is the whole conversion: 2 stays 2, while
// 4 becomes -1.
int sameCieChoice(int value) { return OptionTable::inRange(value, 0, 3) ? value : -1; }
} // namespace

namespace OptionLists {

const QMap<int, QString> cieIlluminantNames = buildCieIlluminantNames();

ChoiceList luminancePresets() { return luminancePresets(Product::edition()); }

// With restricted targets the numbers run 0, 1, 2, -1, 5, -1, 6: Native stays 5 although 3 and 4
// are missing. The spaces before 80 pad it to the width of the three-digit values.
ChoiceList luminancePresets(const Product::Edition& edition) {
  const QString unit = QStringLiteral(" cd/m\u00B2");
  ChoiceList list;
  list << qMakePair(0, QStringLiteral("  80") + unit) << qMakePair(1, QStringLiteral("100") + unit)
       << qMakePair(2, QStringLiteral("120") + unit);
  if (!edition.restrictsLuminanceTargets)
    list << qMakePair(3, QStringLiteral("160") + unit + QStringLiteral(" (ISO 3664 condition P2)"))
         << qMakePair(4, QStringLiteral("250") + unit);
  list << separator << qMakePair(5, OptionTable::tr("Native")) << separator
       << qMakePair(6, OptionTable::tr("Custom..."));
  return list;
}

// The edition is looked at only while the table is empty, so the first call settles the entries
// for the rest of the run.
QMap<int, QString> blackPointChoices() {
  static QMap<int, QString> table;
  if (table.isEmpty())
    table = blackPointChoices(Product::edition());
  return table;
}

// A QMap is ordered by number, so the printer profile entry, when offered, sits between 2 and 4
// whatever the order of insertion.
QMap<int, QString> blackPointChoices(const Product::Edition& edition) {
  QMap<int, QString> m;
  m.insert(0, OptionTable::tr("Native"));
  m.insert(1, OptionTable::tr("Custom..."));
  m.insert(2, OptionTable::tr("ICC PCS Black point (287:1)"));
  if (edition.offersPrinterProfileSource)
    m.insert(3, OptionTable::tr("From Printer Profile"));
  m.insert(4, OptionTable::tr("Custom Black Point"));
  m.insert(5, OptionTable::tr("Measured Black Point"));
  return m;
}

// Numbers 0 to 3 match the CIE illuminant numbers, and cieIlluminantFromWhitePointChoice relies on
// that.
ChoiceList whitePointChoices() {
  ChoiceList list;
  list << qMakePair(0, OptionTable::tr("CIE Illuminant D50")) << qMakePair(1, OptionTable::tr("CIE Illuminant D55"))
       << qMakePair(2, OptionTable::tr("CIE Illuminant D65")) << qMakePair(3, OptionTable::tr("CIE Illuminant D75"))
       << separator << qMakePair(4, OptionTable::tr("Native")) << separator
       << qMakePair(5, OptionTable::tr("Daylight Temperature...")) << qMakePair(6, OptionTable::tr("xy..."))
       << qMakePair(7, OptionTable::tr("u'v'..."));
  return list;
}

// Without saved measurements but with the measurement entry, the list ends in 9, -1, 10; number 8
// is skipped and not reused.
ChoiceList whitePointChoicesWithMeasurement(bool savedMeasurementsExist, bool measurementEntry) {
  ChoiceList list = whitePointChoices();
  if (savedMeasurementsExist)
    list << qMakePair(8, OptionTable::tr("Saved..."));
  list << qMakePair(9, OptionTable::tr("Measure..."));
  if (measurementEntry)
    list << separator << qMakePair(10, OptionTable::tr("From Measurement"));
  return list;
}

ChoiceList whitePointChoicesForWorkflow(WorkflowKind workflow, bool savedMeasurementsExist, bool measurementEntry) {
  switch (workflow) {
    case WorkflowKind::DisplayProfile:
      return whitePointChoicesWithMeasurement(savedMeasurementsExist, measurementEntry);
    // The basic workflow gets no "Saved..." entry, even when saved measurements exist.
    case WorkflowKind::BasicDisplayProfile: return whitePointChoicesWithMeasurement(false, measurementEntry);
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicProjectorProfile: return whitePointChoices();
    default: return ChoiceList();
  }
}

int cieIlluminantToEngine(int choice) { return sameCieChoice(choice); }
int cieIlluminantFromEngine(int engineIlluminant) { return sameCieChoice(engineIlluminant); }
int validatedCieIlluminantChoice(int choice) { return sameCieChoice(choice); }
int cieIlluminantFromWhitePointChoice(int whitePointChoice) { return sameCieChoice(whitePointChoice); }

// Position is the kind, content the engine's type: kind 0 gives 5 and kind 3 gives 0. Kinds
// outside 0 to 6 give -1.
int engineWhitePointType(int kind) {
  static const int types[] = {5, 3, 4, 0, 1, 6, 7};
  return OptionTable::inRange(kind, 0, 6) ? types[kind] : -1;
}

// The inverse of the table above, so both must change together: kind 1 becomes type 3, and type 3
// leads back to 1. No kind maps to type 2, hence its -1.
int displayWhitePointKind(int type) {
  static const int kinds[] = {3, 4, -1, 1, 2, 0, 5, 6};
  return OptionTable::inRange(type, 0, 7) ? kinds[type] : -1;
}

const QMap<int, int>& cieIlluminantTypes() {
  static QMap<int, int> table;
  if (table.isEmpty()) {
    QMap<int, int> built;
    // Types start at 1, so choice 0 becomes 1 and choice 3 becomes 4.
    for (int choice = 0; choice < 4; ++choice)
      built.insert(choice, choice + 1);
    table = built;
  }
  return table;
}

} // namespace OptionLists

ChoiceList LuminanceSourceTypes::sourceChoices(bool savedMeasurementsExist, bool measurementEntry,
                                               bool basicDisplayWorkflow) const {
  // The presets take the numbers up to 6, so the entries added here go on from 7.
  ChoiceList list = OptionLists::luminancePresets();
  if (savedMeasurementsExist && !basicDisplayWorkflow)
    list << qMakePair(7, OptionTable::tr("Saved..."));
  list << qMakePair(8, OptionTable::tr("Measure..."));
  if (measurementEntry)
    list << separator << qMakePair(9, OptionTable::tr("From Measurement"));
  return list;
}

// ICC versions, print standards and the lighting vocabulary.
namespace {
QMap<int, QString> buildPrintStandardNames() {
  QMap<int, QString> m;
  m.insert(0, QStringLiteral("ISO 12647-7:2016"));
  m.insert(1, QStringLiteral("ISO 12647-8:2021"));
  return m;
}
} // namespace

namespace OptionLists {

const QMap<int, QString> printStandardNames = buildPrintStandardNames();

// The architecture is asked for once; later calls return the stored table.
QMap<int, QString> iccVersionNames() {
  static QMap<int, QString> table;
  if (table.isEmpty())
    table = iccVersionNames(Utilities::processorArchitecture());
  return table;
}

QMap<int, QString> iccVersionNames(const QString& architecture) {
  QMap<int, QString> m;
  m.insert(0, OptionTable::tr("Version 2"));
  m.insert(1, OptionTable::tr("Version 4 (default)"));
  // The comparison is exact and case-sensitive; other architecture names get only the first two
  // versions.
  if (architecture == QLatin1String("x86_64"))
    m.insert(2, OptionTable::tr("Version 4 (IccMAX Compatible)"));
  return m;
}

} // namespace OptionLists
