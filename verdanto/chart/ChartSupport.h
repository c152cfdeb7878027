#pragma once
// What every class of the chart model shares: the display colour of a Lab
// colour, the number texts of chart files and the colour element written
// into them.

#include "KvColorRef.h"

#include <QColor>
#include <QDomElement>
#include <QString>

namespace ChartSupport {

// The on-screen colour of a Lab colour through the program's shared
// Lab-to-sRGB transformer: white for no colour, a colour that is not Lab, or
// a conversion that gives nothing.
QColor displayColour(const KvColorRefPtr& lab);

// A real number as chart files hold it: the shortest text of at most seven
// significant digits, "." as separator whatever the locale.
QString realText(double value);
// "True" or "False".
inline QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// A flag read back: "True" in any letter case.
inline bool readBool(const QString& text) { return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// Appends a "kvColorRef" element (attribute "kvColorSpace", child
// "kvColorData" with the coordinates in realText form, one blank apart).
QDomElement appendColour(QDomElement parent, const KvColorRefPtr& colour);

// A colour read from a "kvColorRef" element; none when the element is not one.
KvColorRefPtr readColour(const QDomElement& element);

// The document as chart files hold it: an XML declaration, UTF-8, no white
// space between elements, and the attributes of the chart's elements in
// their fixed order ("kvChart", "kvPatch", "kvColorRef"; any other
// attributes follow by name). The DOM keeps no attribute order, so the
// order is restored here.
QByteArray documentBytes(const QDomDocument& document);

} // namespace ChartSupport
