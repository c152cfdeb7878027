#pragma once
// Colours written out as an ASE palette file that reads back: the library
// writes a file of its own beside the chosen one, the palette reader the
// import uses reads it there, and it takes the chosen file's place only when
// every colour reads back as given.

#include "SwatchformModule.h"

#include <QString>
#include <QVector>

namespace PaletteExport {

// One colour as the program gives it: its space, its name and its
// coordinates as the palette library keeps them (each channel 0..1).
struct Colour {
  Swatchform::ACColorSpace space;
  QString name;
  QVector<double> coordinates;
};

// Writes the colours, in order. Raises ReadBackFailedException naming the
// first colour that reads back otherwise (its place, space, name, or a
// coordinate beyond the file's single precision), SaveFailedException when
// the library cannot write it; the file that was there stays either way.
void writeASE(const QVector<Colour>& colours, const QString& file);

}  // namespace PaletteExport
