#pragma once
// What every class of the chart model shares: the display colour of a Lab
// colour, the number texts of chart files and the colour element written
// into them.

#include "KvColorRef.h"

#include <QColor>
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <functional>

namespace ChartSupport {

// The on-screen colour of a Lab colour through the program's shared
// Lab-to-sRGB transformer: white for no colour, a colour that is not Lab, or
// a conversion that gives nothing.
QColor displayColour(const KvColorRefPtr& lab);

// The chart's spectral grid, the engine's own for a spectrum made from its
// values alone: 36 values from 380 nm to 730 nm every 10 nm. Every spectrum
// the chart holds lies on it, so that averaging, copies, the chart's XML
// form and the profile build need no wavelengths of their own.
constexpr double kChartFirstWavelength = 380.0;
constexpr double kChartWavelengthStep = 10.0;
constexpr int kChartSpectralValues = 36;

// The values of a spectrum measured from start every step nm, on the chart's
// grid: a wavelength the reading has is copied exactly, one between two
// readings is interpolated by Sprague's interpolation (linearly between
// fewer than six readings), and one outside the measured range takes the
// nearest end's value (the bands that carry least weight); the suite's one
// resampling of spectra (vdt::engine::spectrumOnGrid). No values, or a start
// or step that is not a positive finite number, give no values.
QVector<double> onChartGrid(const QVector<double>& values, double start, double step);
// The same for readings at their own ascending wavelengths: Sprague's
// interpolation where they are evenly spaced, else linear. No values for
// fewer than two readings or wavelengths that do not ascend.
QVector<double> pointsOnChartGrid(const QVector<double>& wavelengths, const QVector<double>& values);

// A spectral colour on the chart's grid: the same colour when the engine
// already places it there (or cannot tell), else a new one made by
// onChartGrid from the wavelengths the colour carries.
KvColorRefPtr spectrumOnChartGrid(const KvColorRefPtr& spectrum);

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
// A colour whose count of numbers does not fit its colour space (three for
// Lab, four for CMYK, the chart's grid or none for a spectrum), or whose
// space the engine has no colours in, raises std::runtime_error naming it:
// read, it would be saved back as a colour without values, or with its
// bands moved.
KvColorRefPtr readColour(const QDomElement& element);

// How many numbers a colour of the space holds in the chart's documents: the
// chart's grid for a spectrum, -1 for a code that is no colour space.
int coordinateCount(Vantor::KvColorSpace space);

// Whether the space is one a patch's device colour is in (RGB, grey, CMY,
// CMYK, five to eight inks).
bool isDeviceSpace(Vantor::KvColorSpace space);

// The document as chart files hold it: an XML declaration, UTF-8, no white
// space between elements, and the attributes of the chart's elements in
// their fixed order ("kvChart", "kvPatch", "kvColorRef"; any other
// attributes follow by name). The DOM keeps no attribute order, so the
// order is restored here.
QByteArray documentBytes(const QDomDocument& document);
// The same with another file's attribute orders: the names in order for an
// element's tag, empty for a tag without one.
QByteArray documentBytes(const QDomDocument& document, const std::function<QStringList(const QString& tag)>& order);

} // namespace ChartSupport
