#pragma once
// The PostScript calibration file of a device link: a job that stores the
// link's colour table on a printer's disk under the file's base name,
// registers it as a colour mode and runs it. Made from a template resource
// filled with the link's input curves and rendered table. Errors go to
// "LanternaLog.txt".

#include <QList>
#include <QObject>
#include <QString>

class LinkProfileReader;

class VCDUtil : public QObject {
 public:
  static VCDUtil* instance();

  // The templates: CMYK input, RGB input, a tail for jobs through a Windows
  // driver (not read), the job that removes a colour mode (not filled).
  static const QString kCmykTemplate;
  static const QString kRgbTemplate;
  static const QString kWindowsTail;
  static const QString kRemoveTable;

  // Writes the calibration file of the link at `profilePath` to
  // `outputPath` (replaced whole, or left as it was on failure).
  bool createPSFile(const QString& profilePath, const QString& outputPath);
  // Replaces the placeholders of the template from the open link; false,
  // with the text unchanged, when the link cannot be read whole or is not
  // one of RGB or CMYK to CMYK.
  bool fillTemplate(QString& text, const QString& outputPath, LinkProfileReader& reader);

  // The grid in hexadecimal: a blank and 8 digits per grid point, 24 points
  // to a line, the lines separated by ">", a line feed and "<".
  static QString renderTableText(const QList<double>& values, int channels);
  // The curves, one bracketed list per channel of values in %g form, 24 to
  // a line.
  static QString encodeTableText(const QList<double>& values, int channels);
  // The base name as the text of a PostScript string: "(", ")" and "\"
  // escaped, other bytes outside printable ASCII as octal escapes.
  static QString postScriptStringText(const QString& text);

 private:
  VCDUtil() = default;
};
