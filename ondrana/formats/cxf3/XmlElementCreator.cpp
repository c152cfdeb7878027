/*
 * Makes elements, text and CDATA nodes through a held QDomDocument; the combined methods create an
 * element, append one new child and return it. Nothing made here is placed in the document's tree:
 * the caller has to append the result where it belongs.
 */
#include "formats/cxf3/XmlElementCreator.h"

XmlElementCreator::XmlElementCreator(const QDomDocument& document) : document_(document) {}

XmlElementCreator::~XmlElementCreator() = default;

QDomElement XmlElementCreator::createElement(const QString& tagName) { return document_.createElement(tagName); }

QDomText XmlElementCreator::createTextNode(const QString& text) { return document_.createTextNode(text); }

QDomCDATASection XmlElementCreator::createCDATASection(const QString& text) {
  return document_.createCDATASection(text);
}

QDomElement XmlElementCreator::createTextElement(const QString& tagName, const QString& text) {
  QDomElement element = createElement(tagName);
  // QDom nodes are handles to shared data, so the element returned by value still holds this
  // child.
  element.appendChild(createTextNode(text));
  return element;
}

QDomElement XmlElementCreator::createCDataElement(const QString& tagName, const QString& data) {
  QDomElement element = createElement(tagName);
  element.appendChild(createCDATASection(data));
  return element;
}
