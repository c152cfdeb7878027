/*
 * Answers questions about paper sizes from two constant tables: one with names by identifier, one
 * with dimensions, engine code and identifier for each format. The PageFormats lookups build an
 * index for their key on first use, holding positions in the format table, and return null for an
 * unknown key. The PaperSizes functions sit on top and turn that null into -1 or false.
 * Identifiers and engine codes are separate numberings that overlap, so a number must go through
 * the matching conversion.
 */
#include "core/PaperSizes.h"

#include <QCoreApplication>

namespace {
// The texts are only marked for translation here; getNames() translates them at every call and so
// follows a change of language.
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
// Each number needs a row in kPaperNames, or getReducedNames() would list it with an empty text.
const int kReducedSizes[] = {2, 3, 4, 5, 6, 7, 15, 16};

// Compact sizes by identifier - 1: 1, 2, 8, 9, 10, 13, 16, 17, 18.
constexpr unsigned kCompactMask = 0x39383;

// The result points into the static format table: callers must not delete it and may keep it.
template <typename Key>
const PageFormat* findFormat(const QMap<Key, int>& index, const Key& key) {
  const auto it = index.constFind(key);
  return it == index.constEnd() ? nullptr : &PageFormats::all().at(*it);
}

// Position of each format in the table by a key of it; the first wins.
template <typename Key, typename KeyOf>
QMap<Key, int> indexFormats(KeyOf keyOf) {
  // The contains() test matters because QMap::insert() replaces an existing value, which would let
  // the last format win.
  QMap<Key, int> index;
  const QList<PageFormat>& formats = PageFormats::all();
  for (int i = 0; i < formats.size(); ++i)
    if (!index.contains(keyOf(formats.at(i))))
      index.insert(keyOf(formats.at(i)), i);
  return index;
}
} // namespace

namespace PageFormats {

// Each row gives name, width, height, engine code and identifier, with the sides in millimetres
// and the shorter one first. Many are converted from inches: A4 is 8.27 x 25.4 = 210.058 wide.
// Identifier 0, the custom size, has a name but no row here.
const QList<PageFormat>& all() {
  static const QList<PageFormat> formats{
      {QStringLiteral("8x10"), 203, 254, 14, 17},
      {QStringLiteral("8x12"), 203, 305, 15, 18},
      {QStringLiteral("11x17"), 279.4, 431.8, 17, 5},
      {QStringLiteral("13x19"), 330.2, 482.6, 19, 6},
      {QStringLiteral("A2"), 420.116, 593.852, 5, 4},
      {QStringLiteral("A3"), 296.926, 420.116, 3, 3},
      {QStringLiteral("A4"), 210.058, 296.926, 2, 2},
      {QStringLiteral("A5"), 148.082, 210.058, 1, 1},
      {QStringLiteral("B4"), 257.048, 363.982, 6, 7},
      {QStringLiteral("B5 (JIS)"), 182.118, 257.048, 7, 8},
      {QStringLiteral("B5-ISO"), 176.022, 249.936, 8, 9},
      {QStringLiteral("C5"), 162.052, 228.854, 9, 10},
      {QStringLiteral("Com-10"), 104.648, 241.3, 10, 11},
      {QStringLiteral("DL"), 109.982, 219.964, 11, 12},
      {QStringLiteral("Executive"), 184.15, 266.7, 21, 13},
      {QStringLiteral("JPostD"), 148.082, 199.898, 22, 14},
      {QStringLiteral("Legal"), 215.9, 355.6, 23, 15},
      {QStringLiteral("Letter"), 215.9, 279.4, 24, 16},
      {QStringLiteral("Monarch"), 98.298, 190.5, 25, 19},
  };
  return formats;
}

// The name must match exactly: "A4" is found, "a4" gives null.
const PageFormat* byName(const QString& name) {
  static const QMap<QString, int> index = indexFormats<QString>([](const PageFormat& f) { return f.name; });
  return findFormat(index, name);
}

const PageFormat* byEngineCode(int engineCode) {
  static const QMap<int, int> index = indexFormats<int>([](const PageFormat& f) { return f.engineCode; });
  return findFormat(index, engineCode);
}

const PageFormat* byIdentifier(int identifier) {
  static const QMap<int, int> index = indexFormats<int>([](const PageFormat& f) { return f.identifier; });
  return findFormat(index, identifier);
}

} // namespace PageFormats

namespace PaperSizes {

// Custom size 0 is included. The map is built anew at each call, so the caller may change it
// freely.
QMap<int, QString> getNames(bool metric) {
  QMap<int, QString> names;
  for (const PaperName& paper : kPaperNames)
    names.insert(paper.identifier, QCoreApplication::translate("PaperSizes", metric ? paper.metric : paper.inch));
  return names;
}

QMap<int, QString> getReducedNames(bool metric) {
  const QMap<int, QString> names = getNames(metric);
  QMap<int, QString> reduced;
  for (const int identifier : kReducedSizes)
    reduced.insert(identifier, names.value(identifier));
  return reduced;
}

// Gives an empty string for an identifier without a name, such as 11, although that size does have
// dimensions and an engine code.
QString getName(bool metric, int identifier) { return getNames(metric).value(identifier); }

// Letter, identifier 16, gives 24. The custom size 0 has no format and gives -1.
int toEngineFormat(int identifier) {
  const PageFormat* format = PageFormats::byIdentifier(identifier);
  return format ? format->engineCode : -1;
}

// The reverse way: 24 gives 16. Code 17 gives 5, the tabloid size, whereas identifier 17 is the 8
// x 10 photo size.
int fromEngineFormat(int engineCode) {
  const PageFormat* format = PageFormats::byEngineCode(engineCode);
  return format ? format->identifier : -1;
}

bool isCompactSize(int identifier) {
  // Bit identifier - 1 of the mask decides. For 13 the mask shifted by 12 is 0x39, whose lowest
  // bit is set, so the answer is true; for 3 it is 0xE4E0, which gives false. The range is tested
  // first because 0 would mean a shift by -1, which is undefined.
  return identifier >= 1 && identifier <= 18 && (kCompactMask >> (identifier - 1)) & 1u;
}

bool getDimensions(int identifier, bool landscape, double& width, double& height) {
  const PageFormat* format = PageFormats::byIdentifier(identifier);
  if (!format)
    return false;
  width = landscape ? format->height : format->width;
  height = landscape ? format->width : format->height;
  return true;
}

} // namespace PaperSizes

namespace PaperOrientation {

// These texts are not translated here, unlike the paper names.
const QMap<int, QString>& names() {
  static const QMap<int, QString> table{{0, QStringLiteral("Portrait")}, {1, QStringLiteral("Landscape")}};
  return table;
}

// Both sides number the orientations alike, so 0 and 1 pass through and other numbers become -1.
int toEngine(int orientation) { return orientation == 0 || orientation == 1 ? orientation : -1; }

int fromEngine(int engineOrientation) {
  return engineOrientation == 0 || engineOrientation == 1 ? engineOrientation : -1;
}

} // namespace PaperOrientation
