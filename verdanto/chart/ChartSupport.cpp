/*
 * Brings colours and spectra into the forms the chart model uses, and writes them to XML and back.
 * The engine resamples spectra onto one fixed grid. appendColour and readColour are counterparts:
 * the first writes a colour's space code and coordinates, the second checks the count of numbers
 * with coordinateCount before it hands the colour out. documentBytes walks a finished DOM tree
 * through writeNode, which sorts each element's attributes by a list the caller may replace.
 */
#include "ChartSupport.h"

#include "Extensions.h"
#include "SpectralGrid.h"

#if __has_include("Lab2SRGBTransformer.h")
#include "Lab2SRGBTransformer.h"
#define VDT_CHART_HAS_LAB2SRGB 1
#endif

#include <QDomNamedNodeMap>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ChartSupport {

QColor displayColour(const KvColorRefPtr& lab) {
#ifdef VDT_CHART_HAS_LAB2SRGB
  return Vantor::getLab2SRGBTransform()->doTransform(lab);
#else
  // Without the shared transformer every colour shows as white, the
  // transformer's own answer when it holds no valid transform.
  (void)lab;
  return QColor(255, 255, 255);
#endif
}

// Start and step are checked first, so even a single reading needs valid ones, though they do not
// change its result. For readings from 400 nm every 20 nm, the band at 380 takes the value at 400,
// the band at 400 copies it, and the band at 410 is interpolated.
QVector<double> onChartGrid(const QVector<double>& values, double start, double step) {
  if (values.isEmpty() || !std::isfinite(start) || !std::isfinite(step) || start <= 0 || step <= 0)
    return {};
  // A single reading stands for the whole grid.
  if (values.size() == 1)
    return QVector<double>(kChartSpectralValues, values.first());
  const std::vector<double> out =
      vdt::engine::spectrumOnGrid(std::vector<double>(values.begin(), values.end()), start, step,
                                  kChartFirstWavelength, kChartWavelengthStep, kChartSpectralValues);
  return QVector<double>(out.begin(), out.end());
}

// Passes the wavelengths on as they come, so the caller has to order them first; the CxF3 reader
// sorts its points and drops repeated wavelengths before it calls this.
QVector<double> pointsOnChartGrid(const QVector<double>& wavelengths, const QVector<double>& values) {
  const std::vector<double> out = vdt::engine::spectrumOnGrid(
      std::vector<double>(wavelengths.begin(), wavelengths.end()), std::vector<double>(values.begin(), values.end()),
      kChartFirstWavelength, kChartWavelengthStep, kChartSpectralValues);
  return QVector<double>(out.begin(), out.end());
}

KvColorRefPtr spectrumOnChartGrid(const KvColorRefPtr& spectrum) {
  if (!spectrum || spectrum->getColorSpace() != Vantor::kvColorSpaceSpectral)
    return spectrum;
  double start = 0, end = 0, step = 0;
  spectrum->getWavelengths(start, end, step);
  // LastError is read for the getWavelengths call just above, so no other engine call may come
  // between. The caller can get its own object back here, not a copy.
  if (Vantor::LastError != 0 || (start == kChartFirstWavelength && step == kChartWavelengthStep))
    return spectrum;
  const QVector<double> values = onChartGrid(spectrum->getCoordinates(), start, step);
  if (values.isEmpty())
    return spectrum;
  return std::make_shared<KvColorRef>(values, Vantor::kvColorSpaceSpectral);
}

QString realText(double value) {
  // 'g' with 7 digits drops trailing zeros and switches to the exponent form
  // where it is shorter; QString::number never uses the locale.
  QString text = QString::number(value, 'g', 7);
  if (text == QLatin1String("-0"))
    text = QStringLiteral("0");
  return text;
}

QDomElement appendColour(QDomElement parent, const KvColorRefPtr& colour) {
  if (parent.isNull() || !colour)
    Vantor::missing("kvColorRef: no parent element or no colour");
  QDomDocument doc = parent.ownerDocument();
  QDomElement element = doc.createElement(QStringLiteral("kvColorRef"));
  element.setAttribute(QStringLiteral("kvColorSpace"), QString::number(colour->getColorSpace()));
  QStringList fields;
  // Each coordinate is rounded to seven digits, so 33.333333333 is written as 33.33333. Without
  // coordinates the text is empty, which readColour accepts for a spectrum only.
  for (double v : colour->getCoordinates())
    fields << realText(v);
  parent.appendChild(element);
  Extensions::addTextNode(element, QStringLiteral("kvColorData"), fields.join(QLatin1Char(' ')));
  return element;
}

// Codes 13 to 16 hold 5 to 8 numbers, the code less 8. The -1 can never equal a count, so
// readColour refuses such a space by the same comparison.
int coordinateCount(Vantor::KvColorSpace space) {
  switch (space) {
    case 6: return 1;
    case 9: return 4;
    case 12: return kChartSpectralValues;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 16: return 8;
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 10: case 17: return 3;
    default: return -1;
  }
}

bool isDeviceSpace(Vantor::KvColorSpace space) {
  return space == Vantor::kvColorSpaceRGB || space == Vantor::kvColorSpaceGrey || space == Vantor::kvColorSpaceCMYK ||
         space == Vantor::kvColorSpaceCMY || (space >= 13 && space <= 16);
}

KvColorRefPtr readColour(const QDomElement& element) {
  if (element.isNull() || element.tagName().compare(QLatin1String("kvColorRef"), Qt::CaseInsensitive) != 0)
    return nullptr;
  auto colour = std::make_shared<KvColorRef>(element);
  const Vantor::KvColorSpace space = KvColorRef::elementSpace(element);
  // Only blanks separate numbers, and a run of them counts once: "50  10 -5" gives 3, but two
  // numbers parted by a line break would count as one.
  const int numbers =
      Extensions::getChildTextNodeValue(element, QStringLiteral("kvColorData")).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
  const int fits = coordinateCount(space);
  // An unmeasured spectrum is written without values.
  if (numbers == fits || (space == Vantor::kvColorSpaceSpectral && numbers == 0))
    return colour;
  // A CMYK colour with three numbers arrives with numbers 3 and fits 4 and gets the second text; a
  // space without a count has fits -1 and gets the first.
  const QString error =
      fits < 0 ? QStringLiteral("\"kvColorSpace\" holds \"%1\", which is no colour space")
                     .arg(element.attribute(QStringLiteral("kvColorSpace")).left(40))
               : QStringLiteral("a colour of colour space %1 holds %2 numbers, which is no complete colour of that space "
                                "(%3)")
                     .arg(Vantor::ColorSpaceToString(space))
                     .arg(numbers)
                     .arg(fits);
  qWarning("Colour refused: %s", qPrintable(error));
  throw std::runtime_error(error.toStdString());
}

namespace {
QStringList attributeOrder(const QString& tag) {
  if (tag.compare(QLatin1String("kvChart"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Rows"),          QStringLiteral("Cols"),
            QStringLiteral("PatchWidth"),    QStringLiteral("PatchHeight"),
            QStringLiteral("TestChartName"), QStringLiteral("kvInstrumentLayoutType"),
            QStringLiteral("PageCount"),     QStringLiteral("VerificationType"),
            QStringLiteral("VerificationReferenceName")};
  if (tag.compare(QLatin1String("kvPatch"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Index"), QStringLiteral("IsBlank"), QStringLiteral("Aim"), QStringLiteral("PatchName")};
  if (tag.compare(QLatin1String("kvColorRef"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("kvColorSpace")};
  return {};
}

using AttributeOrder = std::function<QStringList(const QString& tag)>;

// The parameter hides the function attributeOrder above, so nested elements keep to the caller's
// lists. Node kinds without a branch are dropped, among them processing instructions; Qt's DOM
// holds a parsed XML declaration as one, and documentBytes writes its own.
void writeNode(QXmlStreamWriter& out, const QDomNode& node, const AttributeOrder& attributeOrder) {
  if (node.isElement()) {
    const QDomElement element = node.toElement();
    out.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i)
      names << attributes.item(i).nodeName();
    const QStringList order = attributeOrder(element.tagName());
    // A listed name sorts by its place in the list; any other gets the list's size and so follows,
    // by name. For "kvPatch", the names Zeta, PatchName, Alpha and Index come out as Index,
    // PatchName, Alpha, Zeta.
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
      const int ia = order.indexOf(a) < 0 ? order.size() : order.indexOf(a);
      const int ib = order.indexOf(b) < 0 ? order.size() : order.indexOf(b);
      return ia != ib ? ia < ib : a < b;
    });
    for (const QString& name : names)
      out.writeAttribute(name, element.attribute(name));
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
      writeNode(out, child, attributeOrder);
    out.writeEndElement();
  } else if (node.isCDATASection()) {
    // CDATA is tested before text because isText is true for a CDATA section too; in the other
    // order it would be written as escaped text.
    out.writeCDATA(node.nodeValue());
  } else if (node.isText()) {
    out.writeCharacters(node.nodeValue());
  } else if (node.isComment()) {
    out.writeComment(node.nodeValue());
  }
}
} // namespace

QByteArray documentBytes(const QDomDocument& document) { return documentBytes(document, attributeOrder); }

QByteArray documentBytes(const QDomDocument& document, const std::function<QStringList(const QString& tag)>& order) {
  QByteArray bytes;
  QXmlStreamWriter out(&bytes);
  out.setAutoFormatting(false);
  out.writeStartDocument();
  for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
    writeNode(out, node, order);
  out.writeEndDocument();
  return bytes;
}

} // namespace ChartSupport
