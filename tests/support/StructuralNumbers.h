#pragma once
// The numbers of a CxF3 document's structure, and plausible other values for
// them, for the damage tests of the readers of both programs.
//
// A structural number says where a value belongs: the counts of the chart
// (NumberCorePatches, numberCorePatches, NumberPatchPages, the rows and
// columns), the indices and place lists of its patches, the identifiers of
// objects and specifications and the references to them, the place tags
// (page, row, column, sample), the wavelength grid (StartWL, Increment) and
// the versions of the format. Another such number put in one
// place puts readings on other patches, under other conditions or on another
// grid: the reader must refuse it, or read the same model.
//
// The data values are not structural: a reading's spectrum or L*a*b*, a
// target's device values (and the scale they are given in, MaxRange), the
// geometry a condition was measured with, a setting of the run or of the
// profile (its curves, its ink limit, the profile version to embed), an ink's
// definition. Another value there is another valid measurement or setting,
// which reads to another model legitimately, so they are never changed here.
// The element texts of these documents are all such values, dates or names.

#include <QString>
#include <QStringList>

namespace structuralnumbers {

// A count (NumberCorePatches, numberCorePatches, numLinearSteps) or a place
// list (MeasuredPatches, M2_MeasuredPatches: "1-4,6-10"). The grey chart's
// N5Index and its like are settings: the user's choice among its patches.
inline bool namesCountOrPlace(const QString& name) {
  return name.startsWith(QLatin1String("Num")) || name.startsWith(QLatin1String("num")) ||
         name.endsWith(QLatin1String("MeasuredPatches"));
}

// Whether the attribute `attribute` of element `element` (local names) holds
// a structural number; `tagName` is the element's Name where it is a tag. An
// empty attribute stands for the element's own text.
inline bool isStructural(const QString& element, const QString& attribute, const QString& tagName) {
  static const QStringList identifiers{QStringLiteral("Id"), QStringLiteral("ObjectType"),
                                       QStringLiteral("ColorSpecification")};
  static const QStringList grid{QStringLiteral("StartWL"), QStringLiteral("Increment")};
  // The place tags, and the stamps that decide how a file is read.
  static const QStringList placeTags{QStringLiteral("Page"), QStringLiteral("Row"), QStringLiteral("Column"),
                                     QStringLiteral("SampleID"), QStringLiteral("VantorAppVersion"),
                                     QStringLiteral("Version")};
  if (attribute.isEmpty())
    return false;  // the texts of these documents are data and names
  if (identifiers.contains(attribute) || grid.contains(attribute) || namesCountOrPlace(attribute))
    return true;
  if (attribute == QLatin1String("Name"))
    return element == QLatin1String("Object");
  if (attribute == QLatin1String("Value"))
    return element == QLatin1String("Tag") && (placeTags.contains(tagName) || namesCountOrPlace(tagName));
  // The version of a document's format; a setting's version (the profile
  // version to embed, say) is a setting.
  return attribute == QLatin1String("REZVersion");
}

// Plausible other values of a value that holds a number: its last number one
// more, one less and, standing alone, 0 ("Target6" gives "Target7", the next
// object's, and "Target5"; "76" gives "77", "75" and "0"). A value without a number gives
// none. The texts stay numbers as the writers write them.
inline QStringList otherNumbers(const QString& value) {
  int end = int(value.size());
  while (end > 0 && !value.at(end - 1).isDigit())
    --end;
  int start = end;
  while (start > 0 && value.at(start - 1).isDigit())
    --start;
  if (start == end)
    return {};
  bool ok = false;
  const qlonglong n = value.mid(start, end - start).toLongLong(&ok);
  if (!ok)
    return {};
  QList<qlonglong> others{n + 1};
  if (n > 0)
    others << n - 1;
  // 0 where a number stands alone (a count, a place); an identifier's
  // number counts from 1.
  if (n > 1 && start == 0 && end == value.size())
    others << 0;
  QStringList out;
  for (qlonglong other : others)
    out << value.left(start) + QString::number(other) + value.mid(end);
  return out;
}

}  // namespace structuralnumbers
