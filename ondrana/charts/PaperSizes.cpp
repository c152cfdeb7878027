/*
 * Holds one table of paper names in both units and builds translated maps from it on request,
 * along with a fixed map of the two orientations. Callers go both ways through these maps, from
 * identifier to name and from a displayed name back to its identifier, so names must stay distinct
 * within a unit.
 */
#include "PaperSizes.h"

#include <QCoreApplication>

namespace {
// Both texts are untranslated source strings; getNames() picks one and translates it.
struct PaperName {
  int identifier;
  const char* metric;
  const char* inch;
};

// The named sizes; 11, 12, 14 and 19 (envelopes, postcard) have no name.
const PaperName kPaperNames[] = {
    {0, QT_TRANSLATE_NOOP("PaperSizes", "Custom Paper Size"), QT_TRANSLATE_NOOP("PaperSizes", "Custom Paper Size")},
    {1, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A5  148 x 210 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A5  5.8 x 8.3 in")},
    {2, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A4  210 x 297 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A4  8.3 x 11.7 in")},
    {3, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A3  297 x 420 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A3  11.7 x 16.5 in")},
    {4, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A2  420 x 594 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size A2  16.5 x 23.4 in")},
    {5, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Tabloid  279 x 432 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Tabloid  11 x 17 in")},
    {6, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Super-B  330 x 483 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Super-B  13 x 19 in")},
    {7, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size B4  250 x 353 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size B4  9.8 x 13.9 in")},
    {8, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size B5_JIS  182 x 257 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size  B5_JIS 7.2 x 10.1 in")},
    {9, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size B5_ISO  176 x 250 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size  B5_ISO 6.9 x 9.8 in")},
    {10, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size C5  162 x 229 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size C5  6.4 x 9.0 in")},
    {13, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Executive  184 x 267 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Executive  7.2 x 10.9 in")},
    {15, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Legal  216 x 356 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Legal  8.5 x 14 in")},
    {16, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Letter  216 x 279 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Letter  8.5 x 11 in")},
    {17, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Photo 203 x 254 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Photo 8 x 10 in")},
    {18, QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Photo 203 x 305 mm"),
     QT_TRANSLATE_NOOP("PaperSizes", "Paper Size Photo 8 x 12 in")},
};
} // namespace

namespace PaperSizes {

QMap<int, QString> getNames(bool metric) {
  QMap<int, QString> names;
  // QT_TRANSLATE_NOOP only marks the table's texts for the translation tools, so the lookup
  // happens here, under the same "PaperSizes" context. Translating on each call lets the names
  // follow a translator installed later. The map sorts by identifier, which sets the order in
  // lists filled from it.
  for (const PaperName& paper : kPaperNames)
    names.insert(paper.identifier, QCoreApplication::translate("PaperSizes", metric ? paper.metric : paper.inch));
  return names;
}

// Builds the whole map for one lookup, so a loop over many identifiers should call getNames() once
// instead. Untranslated, identifier 16 in inches gives the Letter 8.5 x 11 in text.
QString getName(bool metric, int identifier) { return getNames(metric).value(identifier); }

} // namespace PaperSizes

namespace PaperOrientation {

const QMap<int, QString>& names() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QMap<int, QString> table{{0, QStringLiteral("Portrait")}, {1, QStringLiteral("Landscape")}};
  return table;
}

} // namespace PaperOrientation
