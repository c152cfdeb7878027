#include "Vantor.h"

#include "Extensions.h"
#include "KvColorRef.h"
#include "Localize.h"

#include <cmath>
#include <cstring>

namespace Vantor {

int64_t LastError = 0;

void missing(const char* what) { throw vdt::shell::MissingObjectException(what); }
void outOfRange(const char* what) { throw vdt::shell::OutOfRangeException(what); }

// ---- Colour texts and buffers ------------------------------------------------------

QString ColorSpaceToString(KvColorSpace code) {
  switch (code) {
    case 0: return QStringLiteral("XYZ");
    case 1: return QStringLiteral("Lab");
    case 2: return QStringLiteral("LUV");
    case 3: return QStringLiteral("Ycb");
    case 4: return QStringLiteral("Yxy");
    case 5: return Localize::klRGB(QString());
    case 6: return Localize::klGrey(QString());
    case 7: return QStringLiteral("HSV");
    case 8: return QStringLiteral("HLS");
    case 9: return Localize::klCMYK(QString());
    case 10: return Localize::klCMY(QString());
    case 12: return Localize::klSpectral(QString());
    case 13: return Localize::kl5Color(QString());
    case 14: return Localize::kl6Color(QString());
    case 15: return Localize::kl7Color(QString());
    case 16: return Localize::kl8Color(QString());
    case 17: return QStringLiteral("LCH");
    default: return Localize::KLUnknown(QString());
  }
}

QByteArray doubleArrayToMemoryBlock(const QVector<double>* values) {
  if (!values)
    missing("doubleArrayToMemoryBlock: no array");
  return doubleArrayToMemoryBlock(*values);
}

QByteArray doubleArrayToMemoryBlock(const QVector<double>& values) {
  QByteArray block(int(values.size() * sizeof(double)), '\0');
  if (!values.isEmpty())
    std::memcpy(block.data(), values.constData(), size_t(block.size()));
  return block;
}

QVector<double> memoryBlockToDoubleArray(const QByteArray& block) {
  QVector<double> values(static_cast<int>(block.size() / int(sizeof(double))));
  if (!values.isEmpty())
    std::memcpy(values.data(), block.constData(), size_t(values.size()) * sizeof(double));
  return values;
}

QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>* colours) {
  if (!colours)
    missing("ColorArrayToMemoryBlock: no array");
  return ColorArrayToMemoryBlock(*colours);
}

QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>& colours) {
  QByteArray block(int(colours.size() * sizeof(int64_t)), '\0');
  for (int i = 0; i < colours.size(); ++i) {
    if (!colours.at(i))
      missing("ColorArrayToMemoryBlock: no colour");
    if (colours.at(i)->isValid()) {
      const int64_t h = colours.at(i)->getHandle();
      std::memcpy(block.data() + 8 * i, &h, 8);
    }
  }
  return block;
}

QString DoubleArrayToLabString(const QVector<double>& values) {
  if (values.size() != 3)
    return QString();
  return Extensions::FormatNumber(values[0], QStringLiteral("##0.0")) + QLatin1Char(' ') +
         Extensions::FormatNumber(values[1], QStringLiteral("-##0.0")) + QLatin1Char(' ') +
         Extensions::FormatNumber(values[2], QStringLiteral("-##0.0"));
}

QString lab2String(const KvColorRefPtr& colour) {
  if (!colour || colour->getColorSpace() != kvColorSpaceLab)
    return QString();
  const QVector<double> v = colour->getCoordinates();
  if (v.size() < 3)
    return QString();
  QStringList parts;
  for (int i = 0; i < 3; ++i)
    parts << Extensions::FormatNumber(std::round(v[i]), i == 0 ? QStringLiteral("#.0") : QStringLiteral("-#.0"));
  return parts.join(QLatin1Char(' '));
}

// ---- Name tables ---------------------------------------------------------------------

namespace {
struct Row {
  int32_t code;
  QStringList texts;  // the first is the name that writers use
};

const QVector<Row>& layoutTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown"}},
      {0, {"Generic"}},
      {1, {"Chromalyn"}},
      {2, {"Scanvola"}},
      {3, {"ZaDav", "3"}},
      {4, {"ZaDav 2", "4"}},
      {5, {"ZaDav 3 Plus", "ZaDav3(LA)"}},
      {6, {"ZaDav 3", "ZaDav3(SA)"}},
      // 7 is left free.
      {8, {"QeTarvo", "6"}},
      {9, {"QeTarvo 2"}},
      {10, {"QeTarvo 3 Plus", "QeTarvo3(LA)"}},
      {11, {"QeTarvo 3", "QeTarvo3(SA)"}},
      {12, {"Strider70"}},
      {13, {"QeSorta", "9", "QeSorta 2"}},
      {14, {"QeSorta XL", "10", "QeSorta 2 XL"}},
      {15, {"REZSorta"}},
      {16, {"REZZaDav 2"}},
      {17, {"Color Brio"}},
      {18, {"Tabula"}},
  };
  return rows;
}

const QVector<Row>& paperTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown"}}, {0, {"Custom"}},     {1, {"A5"}},        {2, {"A4"}},
      {3, {"A3"}},       {4, {"A3+"}},        {5, {"A2"}},        {6, {"B4"}},
      {7, {"B5_JIS"}},   {8, {"B5_ISO"}},     {9, {"C5"}},        {10, {"Com_10"}},
      {11, {"DL"}},      {12, {"4x6"}},       {13, {"5x7"}},      {14, {"8x10"}},
      {15, {"8x12"}},    {16, {"11x14"}},     {17, {"11x17", "Ledger", "Tabloid"}},
      {18, {"13x17"}},   {19, {"13x19"}},     {20, {"17x22"}},    {21, {"Executive"}},
      {22, {"JPostD"}},  {23, {"Legal"}},     {24, {"Letter"}},   {25, {"Monarch"}},
  };
  return rows;
}

const QVector<Row>& orientationTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown", "-1"}},
      {0, {"Portrait", "0"}},
      {1, {"Landscape", "1"}},
  };
  return rows;
}

// Whole texts only, letter case aside; nothing trimmed.
int32_t lookup(const QVector<Row>& rows, const QString& text) {
  for (const Row& row : rows)
    for (const QString& t : row.texts)
      if (t.compare(text, Qt::CaseInsensitive) == 0)
        return row.code;
  return -1;
}

QString nameOf(const QVector<Row>& rows, int32_t code) {
  for (const Row& row : rows)
    if (row.code == code)
      return row.texts.first();
  return QStringLiteral("Unknown");
}
} // namespace

QString StringValue(KvInstrumentLayoutTypes layout) { return nameOf(layoutTable(), layout); }
KvInstrumentLayoutTypes LookupInstrumentLayoutType(const QString& name) { return lookup(layoutTable(), name); }
KvPaperFormats LookupPaperFormat(const QString& name) { return lookup(paperTable(), name); }
KvPaperOrientations LookupPaperOrientation(const QString& name) { return lookup(orientationTable(), name); }
QString PaperFormatName(KvPaperFormats format) { return nameOf(paperTable(), format); }
QString PaperOrientationName(KvPaperOrientations orientation) { return nameOf(orientationTable(), orientation); }

int64_t LookupCentroidIndexLab(const KvColorRefPtr& colour) {
  auto fn = bind<int64_t(int64_t, int64_t*)>("KvLookupCentroidIndexLab");
  if (!colour)
    missing("LookupCentroidIndexLab: no colour");
  int64_t error = 0;
  const int64_t index = fn(colour->getHandle(), &error);
  LastError = error;
  return error != 0 ? 0 : index;
}

QString LookupCentroidName(int32_t index) {
  int64_t error = 0;
  const char* name = call<const char*(int32_t, int64_t*)>("KvLookupCentroidName", index, &error);
  LastError = error;
  if (error != 0 || !name)
    return QString();
  return QString::fromUtf8(name);
}

QString LookupCentroidNameFromLab(const KvColorRefPtr& colour) {
  const int64_t index = LookupCentroidIndexLab(colour);
  if (index < 1)
    return QString();
  return LookupCentroidName(static_cast<int32_t>(index));
}

} // namespace Vantor
