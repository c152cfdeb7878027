#include "kvNamedColour.h"

#include "Extensions.h"
#include "Lab2SRGBTransformer.h"
#include "Vantor.h"

#include <stdexcept>

kvNamedColour::kvNamedColour(const QDomElement& element) {
  if (element.isNull() || element.tagName().compare(QLatin1String("kvNamedColour"), Qt::CaseInsensitive) != 0)
    return;
  ColourName = element.attribute(QStringLiteral("CollectionName"));
  const QDomElement child = Extensions::getChildWithName(element, QStringLiteral("kvColorRef")).toElement();
  if (child.isNull())
    return;
  // Collections come from other programs too, some of which write a decimal
  // comma ("-6,5").
  auto colour = std::make_shared<KvColorRef>(child, true);
  if (!colour->isValid()) {
    // Numbers the engine refuses (two of Lab's three) would be saved as a
    // colour without value and lost: the colour is unreadable. An empty
    // value holds nothing to lose and reads as a name alone.
    const QString data = Extensions::getChildTextNodeValue(child, QStringLiteral("kvColorData")).trimmed();
    if (!data.isEmpty())
      throw std::runtime_error(QStringLiteral("\"kvColorData\" holds \"%1\", which is no complete colour of colour "
                                              "space %2")
                                   .arg(data.left(40), Vantor::ColorSpaceToString(KvColorRef::elementSpace(child)))
                                   .toStdString());
    return;
  }
  // A collection holds L*a*b* colours only: a colour of another space (a
  // code damaged to 12 reads three numbers as a spectrum) is none of it.
  if (colour->getColorSpace() != Vantor::kvColorSpaceLab)
    throw std::runtime_error(QStringLiteral("\"kvColorSpace\" %1 is a colour of colour space %2, not %3")
                                 .arg(QString::number(colour->getColorSpace()),
                                      Vantor::ColorSpaceToString(colour->getColorSpace()),
                                      Vantor::ColorSpaceToString(Vantor::kvColorSpaceLab))
                                 .toStdString());
  // Still not auto-named here, so the stored name survives the reading.
  updatelab(colour);
  autoNamed = element.attribute(QStringLiteral("AutoNamed")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

kvNamedColour::kvNamedColour(const KvColorRefPtr& colour, const QString& name, bool autoNamedFlag) {
  ColourName = name;
  if (!colour)
    Vantor::missing("kvNamedColour: no colour value");
  if (colour->getColorSpace() != Vantor::kvColorSpaceLab)
    return;
  const auto transform = Vantor::getLab2SRGBTransform();
  Colour = colour;
  autoNamed = autoNamedFlag;
  simulation = transform->doTransform(Colour);
}

QDomElement kvNamedColour::getXML(QDomNode parent) const {
  if (parent.isNull())
    Vantor::missing("kvNamedColour.getXML: no parent element");
  if (!Colour)
    Vantor::missing("kvNamedColour.getXML: no colour value");
  QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
  QDomElement element = doc.createElement(QStringLiteral("kvNamedColour"));
  parent.appendChild(element);
  element.setAttribute(QStringLiteral("CollectionName"), ColourName);
  element.setAttribute(QStringLiteral("AutoNamed"), autoNamed ? QStringLiteral("true") : QStringLiteral("false"));
  Colour->getXML(element);
  return element;
}

void kvNamedColour::writeXML(QXmlStreamWriter& writer) const {
  writer.writeStartElement(QStringLiteral("kvNamedColour"));
  writer.writeAttribute(QStringLiteral("CollectionName"), ColourName);
  writer.writeAttribute(QStringLiteral("AutoNamed"), autoNamed ? QStringLiteral("true") : QStringLiteral("false"));
  if (Colour)
    Colour->writeXML(writer);
  writer.writeEndElement();
}

void kvNamedColour::setName(const QString& name) {
  autoNamed = false;
  ColourName = name;
}

void kvNamedColour::updatelab(const KvColorRefPtr& colour) {
  Colour = colour;
  simulation = Vantor::getLab2SRGBTransform()->doTransform(colour);
  if (autoNamed)
    ColourName = Vantor::LookupCentroidNameFromLab(colour);
}
