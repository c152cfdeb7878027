#pragma once
// Makes nodes in a DOM document it shares with its caller. The CxF3 files
// themselves are written by the engine; this serves code that adds plain XML.

#include <QDomCDATASection>
#include <QDomDocument>
#include <QDomElement>
#include <QDomText>
#include <QString>

class XmlElementCreator {
 public:
  // Keeps a shared copy: nodes made here belong to the caller's document.
  explicit XmlElementCreator(const QDomDocument& document);
  virtual ~XmlElementCreator();

  virtual QDomElement createElement(const QString& tagName);
  virtual QDomText createTextNode(const QString& text);
  virtual QDomCDATASection createCDATASection(const QString& text);
  // A new element holding one new text node.
  virtual QDomElement createTextElement(const QString& tagName, const QString& text);
  // A new element holding one new CDATA section.
  QDomElement createCDataElement(const QString& tagName, const QString& data);

 private:
  QDomDocument document_;
};
