#pragma once
// A named spot colour: a Lab colour value, its name, whether the program
// chose that name, and the colour as shown on screen. The display colour is
// made once per colour value so that lists paint without engine calls.

#include "KvColorRef.h"

#include <QColor>
#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QXmlStreamWriter>

#include <memory>

class kvNamedColour {
 public:
  // From a stored "kvNamedColour" element; another element leaves it empty.
  // A value that is no colour (a damaged space, numbers missing) raises.
  explicit kvNamedColour(const QDomElement& element);
  // From a Lab colour value; a colour of another space keeps only the name,
  // a missing colour raises MissingObjectException after the name is set.
  kvNamedColour(const KvColorRefPtr& colour, const QString& name, bool autoNamed);

  KvColorRefPtr getLab() const { return Colour; }
  QString getName() const { return ColourName; }
  QColor getSimulation() const { return simulation; }
  bool isAutoNamed() const { return autoNamed; }
  // Appends the "kvNamedColour" element to the parent; needs a colour value.
  QDomElement getXML(QDomNode parent) const;
  // The same element written to a stream (a whole collection file at once).
  // A colour without value writes its name alone, so a save keeps it.
  void writeXML(QXmlStreamWriter& writer) const;
  // A name given by the user stays: automatic naming ends here.
  void setName(const QString& name);
  // A new colour value: new display colour and, while auto-named, new name.
  void updatelab(const KvColorRefPtr& colour);

 private:
  bool autoNamed = false;
  KvColorRefPtr Colour;
  QString ColourName;
  QColor simulation = QColor(0, 0, 0);
};

using kvNamedColourPtr = std::shared_ptr<kvNamedColour>;
