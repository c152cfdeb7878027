#pragma once
// Objects that append themselves to an XML element (getXML) and are made
// again from such an element by a constructor of their own.

#include <QDomElement>
#include <QDomNode>

class XMLProvider {
 public:
  virtual ~XMLProvider() = default;
  // Appends the object's element to the parent and returns it.
  virtual QDomElement getXML(QDomNode parent) const = 0;
};
