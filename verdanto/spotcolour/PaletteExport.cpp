/*
 * Builds a palette in memory from the given colours, has it written, and compares what the palette
 * reader makes of the file with the input. The comparison answers with a text: empty means that
 * everything matches, anything else describes the first difference.
 */
#include "PaletteExport.h"

#include "ACPalette.h"
#include "SaveReadBack.h"

#include <cfloat>
#include <cmath>

namespace PaletteExport {

namespace {

// The file keeps single-precision values, and Lab a and b pass through
// 255 × c − 128 in it both ways: a few of its steps at the scale of 1.
bool sameInTheFile(double given, double read) {
  // Up to a magnitude of 1 the allowance is fixed at about 0.00000048; above that it grows with
  // the value. A NaN on either side fails the comparison and so counts as different.
  return std::fabs(given - read) <= 4 * FLT_EPSILON * std::max(1.0, std::fabs(given));
}

QString readBackDifference(const QVector<Colour>& colours, const QString& file) {
  const ACPalette read(file);
  if (!read.isValid())
    return QStringLiteral("the palette reader does not read it.");
  // Equal counts are settled first, so the loop can use one index for both lists.
  if (read.GetColorCount() != colours.size())
    return QStringLiteral("it reads %1 colours, not %2.").arg(read.GetColorCount()).arg(colours.size());
  for (int i = 0; i < colours.size(); ++i) {
    const Colour& given = colours[i];
    const QString which = QStringLiteral("colour %1 (\"%2\")").arg(i + 1).arg(given.name.left(80));
    const ACColorPtr colour = read.GetColorAtIndex(i);
    if (!colour)
      return QStringLiteral("%1 does not read.").arg(which);
    const ACStringPtr name = colour->CopyName();
    // A missing name reads as an empty one and so matches a colour given without a name. Names are
    // compared whole; only the message cuts them to 80 characters.
    const QString readName = name ? name->CopyCString() : QString();
    if (readName != given.name)
      return QStringLiteral("%1 reads with the name \"%2\".").arg(which, readName.left(80));
    if (colour->GetColorSpace() != given.space)
      return QStringLiteral("%1 reads in another colour space.").arg(which);
    // CopyCoordinates gives the library's values times 100.
    const QVector<double> values = colour->CopyCoordinates();
    // The sizes must agree before any value is looked at, which keeps the index inside both lists.
    // A channel given as 0.25 comes back as 25 and is divided to 0.25 again.
    bool same = values.size() == given.coordinates.size();
    for (int c = 0; same && c < values.size(); ++c)
      same = sameInTheFile(given.coordinates[c], values[c] / 100);
    if (!same)
      return QStringLiteral("%1 reads with other values.").arg(which);
  }
  return QString();
}

}  // namespace

void writeASE(const QVector<Colour>& colours, const QString& file) {
  ACPalette palette;
  for (const Colour& given : colours) {
    auto colour = std::make_shared<ACColor>(given.space);
    colour->SetName(given.name);
    colour->SetCoordinates(given.coordinates);
    palette.AddColor(colour);
  }
  vdt::shell::saveReadingBack(
      file, [&palette](const QString& trial) { return palette.WriteToFile(Swatchform::ACFileType::ASE, trial); },
      QStringLiteral("the colours exported"),
      [&colours](const QString& written) { return readBackDifference(colours, written); });
}

}  // namespace PaletteExport
