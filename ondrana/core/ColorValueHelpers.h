#pragma once
// Helpers for lists of colour-space codes and of ints, shared across the
// profiling program.

#include "core/ColorEngine.h"

#include <QVector>

// A list of colour-space codes. Callers append a code only when it is not
// yet present, so the order is that of first mention.
using ColorSpaceList = QVector<KvCT::KvColorSpace>;

// A list holding the one code.
ColorSpaceList colorSpaceList(KvCT::KvColorSpace colorSpace);

// Spectral and L*a*b*, the spaces in which printed charts are measured, each
// once, in the toolkit's order.
ColorSpaceList printMeasurementSpaces();
// Spectral and XYZ, the spaces of display readings, each once likewise.
ColorSpaceList displayMeasurementSpaces();

// The distinct values, each once, in the order of their first appearance.
QVector<int> uniqueIntValues(const QVector<int>& values);

namespace KvCT {
class MeasuredColorValue;
class Patch;
}  // namespace KvCT

// The patch's first measured colour value, in its own order, that holds a
// colour value of one of the colour spaces; false, value untouched, when none.
bool findMeasuredColorValueOfTypes(KvCT::Patch* patch, ColorSpaceList colorSpaces,
                                   KvCT::MeasuredColorValue*& value);

namespace KvCT {
class ColorValue;
}  // namespace KvCT

// Whether the value's colour space is in the list; false for no value.
bool containsColorSpace(const ColorSpaceList& colorSpaces, const KvCT::ColorValue* value);

// The measured colour value's first colour value, in its own order, whose
// colour space is in the list; false, value untouched, when none is.
bool findColorValueOfTypes(const KvCT::MeasuredColorValue* measured, ColorSpaceList colorSpaces,
                           KvCT::ColorValue*& value);
