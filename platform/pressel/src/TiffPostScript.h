#pragma once
// A chart page (TIFF) as a PostScript document for a printer that takes
// PostScript: Level 3, the samples ASCII85-encoded and never interpolated,
// each image of the file one page at its physical size (72 pixels per inch
// when it records no resolution), centred on the paper without margins and
// cut off where it is larger. Every page asks for the paper size with page
// size policy 3 (the nearest paper the device has). The device colours go
// through unchanged: CMYK as DeviceCMYK, RGB as DeviceRGB, grey as
// DeviceGray.

#include <QString>

namespace pressel {

enum TiffPostScriptResult {
  kTiffPostScriptWritten = 0,
  kTiffPostScriptUnreadable = -1,   // no TIFF, or none of its images can be printed
  kTiffPostScriptCannotWrite = -2,  // the output file cannot be opened or written
};

// paperWidth and paperHeight in points, as the page lies (swapped for
// landscape by the caller). The output is written whole or removed.
int tiffToPostScript(const QString& tiffPath, const QString& outputPath, double paperWidth, double paperHeight);

} // namespace pressel
