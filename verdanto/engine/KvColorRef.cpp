/*
 * Holds one engine colour by its handle and moves it between numbers, XML and reference text. The
 * constructors that read values parse them first and pass them to create, which makes the engine
 * colour. Queries and writers ask the engine again each time, since nothing but the handle and
 * Name is kept here. Engine calls other than the release leave their error code in
 * Vantor::LastError, which the next such call overwrites, so a caller must read it at once.
 */
#include "KvColorRef.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "Extensions.h"
#include "FileNumbers.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {
// The default text form of a double: at most seven significant digits, no
// trailing zeros, "." always. Chart files keep Lab values to this precision.
QString numberText(double v) { return QString::number(v, 'g', 7); }

// A number from the leading numeric part of the text, truncated toward zero
// into a 32-bit code.
int32_t leadingCode(const QString& text) {
  // Truncation drops the fraction on either side of zero: 1.9 gives 1 and -1.9 gives -1.
  const double v = std::trunc(Extensions::LeadingNumber(text));
  // NaN must be caught before the range tests: it compares false with both limits and would reach
  // the cast, whose result is then undefined. Infinities give 0 here too, not a limit.
  if (!std::isfinite(v))
    return 0;
  // Values beyond 32 bits stick at the nearest limit, so 3000000000 becomes 2147483647 instead of
  // wrapping.
  if (v > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
} // namespace

KvColorRef::KvColorRef(const QVector<double>* coordinates, Vantor::KvColorSpace space) {
  if (!coordinates)
    Vantor::missing("KvColorRef: no coordinates");
  create(*coordinates, space);
}

KvColorRef::KvColorRef(const QVector<double>& coordinates, Vantor::KvColorSpace space) {
  create(coordinates, space);
}

KvColorRef::KvColorRef(int64_t h) { handle = h; }

KvColorRef::KvColorRef(const QString& reference) {
  // Empty fields are kept, so each single space counts: "1 50 -2.5 10" gives space 1 and three
  // coordinates, while a doubled space adds a coordinate of 0.
  const QStringList fields = reference.trimmed().split(QLatin1Char(' '));
  // Returns before any engine call, so LastError keeps its earlier value.
  if (fields.size() < 2)
    return;
  const int32_t space = leadingCode(fields.at(0));
  QVector<double> values;
  for (int i = 1; i < fields.size(); ++i) {
    bool ok = false;
    const double v = fields.at(i).toDouble(&ok);  // QString::toDouble ignores the locale
    // An unreadable field becomes 0 instead of being dropped, which keeps the later coordinates in
    // place: "1 50 x 10" gives 50, 0, 10.
    values << (ok ? v : 0.0);
  }
  create(values, space);
}

KvColorRef::KvColorRef(const QDomElement& element, bool decimalComma) {
  if (element.isNull() || element.tagName().compare(QLatin1String("kvColorRef"), Qt::CaseInsensitive) != 0)
    return;
  // The space is read before the values, and both before create. An exception from either
  // therefore leaves no engine colour behind, which matters because the destructor does not run
  // for a half-built object.
  const int32_t space = elementSpace(element);
  QString text = Extensions::getChildTextNodeValue(element, QStringLiteral("kvColorData"));
  // One pass only halves a run of spaces (four become two), hence the loop. A run left in place
  // would split into empty fields, and those are refused as numbers.
  while (text.contains(QLatin1String("  ")))
    text.replace(QLatin1String("  "), QLatin1String(" "));
  text = text.trimmed();
  QVector<double> values;
  // Splitting an empty text would still give one empty field and refuse the colour. Skipped, it
  // goes to create with no coordinates.
  if (!text.isEmpty()) {
    // Chart and collection files carry their colours here: a value that is
    // no finite number refuses the colour, and with it the file's reading.
    for (const QString& field : text.split(QLatin1Char(' '))) {
      QString error;
      // The position counts from one, so a bad b* in a Lab colour is reported as value 3.
      const QString name = QStringLiteral("kvColorData value %1").arg(values.size() + 1);
      const std::optional<double> value = decimalComma ? vdt::desktop::finiteNumberOrDecimalComma(field, name, &error)
                                                       : vdt::desktop::finiteNumber(field, name, &error);
      if (!value) {
        qWarning("Colour refused: %s", qPrintable(error));
        throw std::runtime_error(error.toStdString());
      }
      values << *value;
    }
  }
  create(values, space);
}

int32_t KvColorRef::elementSpace(const QDomElement& element) {
  QString attribute = QStringLiteral("kvColorSpace");
  if (!element.hasAttribute(attribute)) {
    // Names are read without regard to letter case, the element's as its
    // attribute's.
    const QDomNamedNodeMap attributes = element.attributes();
    // The scan does not stop at a match: if several names differ only in case, the last one in the
    // map is used. An exact match never gets here.
    for (int i = 0; i < attributes.count(); ++i)
      if (attributes.item(i).nodeName().compare(attribute, Qt::CaseInsensitive) == 0)
        attribute = attributes.item(i).nodeName();
  }
  if (!element.hasAttribute(attribute)) {
    // Every colour the program writes names its space: one without it (or
    // with the name misspelt) has been damaged, and read as 0 it would be
    // taken, and saved back, as XYZ.
    const QString error = QStringLiteral("a colour has no \"kvColorSpace\"");
    qWarning("Colour refused: %s", qPrintable(error));
    throw std::runtime_error(error.toStdString());
  }
  const QString text = element.attribute(attribute);
  QString error;
  // The whole text must pass as a number first, because leadingCode alone would turn unreadable
  // text into 0.
  if (!vdt::desktop::finiteNumber(text, attribute, &error)) {
    qWarning("Colour refused: %s", qPrintable(error));
    throw std::runtime_error(error.toStdString());
  }
  return leadingCode(text);
}

KvColorRef::KvColorRef(const std::shared_ptr<KvColorRef>& other) {
  if (!other)
    Vantor::missing("KvColorRef: no colour to copy");
  // Reads the values out and builds a fresh colour from them, where Copy has the engine duplicate
  // its own. LastError ends up as that of the creation.
  create(other->getCoordinates(), other->getColorSpace());
}

// Called here and not left to the base destructor, where a virtual call would no longer reach this
// class's cleanup.
KvColorRef::~KvColorRef() { destroy(); }

void KvColorRef::create(const QVector<double>& coordinates, Vantor::KvColorSpace space) {
  // The engine gets a raw pointer into this buffer, so it has to live until the call returns.
  const QByteArray buffer = Vantor::doubleArrayToMemoryBlock(coordinates);
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvColorCreate), reinterpret_cast<const double*>(buffer.constData()), int32_t(coordinates.size()), space,
      int64_t(0), &error);
  handle = h;
  Vantor::LastError = error;
}

int64_t KvColorRef::CoordinateCount() const {
  int64_t error = 0;
  const int64_t n = Vantor::call(VDT_FN(KvColorGetNumberOfCoordinates), handle, &error);
  Vantor::LastError = error;
  return n;
}

std::shared_ptr<KvColorRef> KvColorRef::Copy() const {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvColorCopy), handle, &error);
  Vantor::LastError = error;
  // The handle is wrapped even after an error, so the result is never null; callers check its
  // validity or LastError.
  auto copy = std::make_shared<KvColorRef>(h);
  copy->Name = Name;
  return copy;
}

Vantor::KvColorSpace KvColorRef::getColorSpace() const {
  int64_t error = 0;
  const int32_t space = Vantor::call(VDT_FN(KvColorGetColorSpace), handle, &error);
  Vantor::LastError = error;
  // After an error the engine's number is not used; callers see the "none" space, and the writers
  // below store that code.
  return error != 0 ? Vantor::kvColorSpaceNone : space;
}

QVector<double> KvColorRef::getCoordinates() const {
  int64_t error = 0;
  const std::vector<double> values = vdt::engine::coordinates(handle, &error);
  Vantor::LastError = error;
  return QVector<double>(values.cbegin(), values.cend());
}

double KvColorRef::getCoordinateAtIndex(int64_t index) const {
  // An index out of range gives 0, which looks the same as a real zero. Each valid look-up costs
  // two engine queries, so loops do better with getCoordinates.
  if (index < 0 || index >= CoordinateCount())
    return 0;
  const QVector<double> values = getCoordinates();
  // The engine may have failed between the two queries.
  return index < values.size() ? values.at(int(index)) : 0;
}

void KvColorRef::getWavelengths(double& start, double& end, double& interval) const {
  double s = 0, e = 0, i = 0;
  int64_t error = 0;
  Vantor::call(VDT_FN(KvColorGetSpectralParams), handle, &s, &e,
               &i, &error);
  Vantor::LastError = error;
  // The outputs are overwritten even after an error, with zeros where the engine wrote nothing.
  start = s;
  end = e;
  interval = i;
}

void KvColorRef::setStartingWavelength(double start, double second) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvColorSetSpectralParams), handle, start, second,
               &error);
  Vantor::LastError = error;
}

bool KvColorRef::isEqual(const std::shared_ptr<KvColorRef>& other) const {
  auto fn = Vantor::bind(VDT_FN(KvColorCompare));
  if (!other)
    Vantor::missing("KvColorRef.isEqual: no colour");
  int64_t error = 0;
  const uint8_t same = fn(handle, other->getHandle(), &error);
  Vantor::LastError = error;
  // A false result can also follow an engine error; LastError tells the two apart.
  return same != 0;
}

QDomElement KvColorRef::getXML(QDomNode parent) const {
  QStringList texts;
  // Seven digits are kept, so 50.12345678 is stored as 50.12346 and a colour read back may differ
  // slightly.
  for (double v : getCoordinates())
    texts << numberText(v);
  if (parent.isNull())
    Vantor::missing("KvColorRef.getXML: no parent element");
  // A document node has no owner document in Qt, so it has to serve as its own.
  QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
  QDomElement element = doc.createElement(QStringLiteral("kvColorRef"));
  parent.appendChild(element);
  element.setAttribute(QStringLiteral("kvColorSpace"), QString::number(getColorSpace()));
  Extensions::addTextNode(element, QStringLiteral("kvColorData"), texts.join(QLatin1Char(' ')));
  return element;
}

void KvColorRef::writeXML(QXmlStreamWriter& writer) const {
  QStringList texts;
  for (double v : getCoordinates())
    texts << numberText(v);
  writer.writeStartElement(QStringLiteral("kvColorRef"));
  // The stream writer takes attributes only straight after the start tag, so this must precede the
  // child. Names and number format must match getXML, as the same constructor reads both.
  writer.writeAttribute(QStringLiteral("kvColorSpace"), QString::number(getColorSpace()));
  writer.writeTextElement(QStringLiteral("kvColorData"), texts.join(QLatin1Char(' ')));
  writer.writeEndElement();
}

QString KvColorRef::toReferenceString() const {
  QStringList parts;
  parts << QString::number(getColorSpace());
  // With no coordinates the result is the space code alone, a single field, which the string
  // constructor takes as no colour.
  const int64_t n = CoordinateCount();
  const QVector<double> values = n > 0 ? getCoordinates() : QVector<double>();
  // As getCoordinateAtIndex would answer for each index, in one engine query.
  for (int64_t i = 0; i < n; ++i)
    parts << numberText(i < values.size() ? values.at(int(i)) : 0.0);
  return parts.join(QLatin1Char(' '));
}

void KvColorRef::cleanup() {
  // Zero, as left by Disown, and negative handles are not released.
  if (handle > 0)
    Vantor::call(VDT_FN(KvColorRelease), handle);
}
