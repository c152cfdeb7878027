/*
 * Turns a device link profile into a PostScript job by filling a text template. createPSFile opens
 * the link, picks a template by its input channel count and passes the text with the open reader
 * to fillTemplate, which reads the curves and the table and has the three text helpers format what
 * goes into the placeholders. The filled text reaches the output path only after every step before
 * it has succeeded. The helpers keep no state, so each can be called on its own.
 */
#include "devicelink/VCDUtil.h"

#include "devicelink/LinkProfileReader.h"
#include "core/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

const QString VCDUtil::kCmykTemplate = QStringLiteral(":/text/Profile2VCD.ps");
const QString VCDUtil::kRgbTemplate = QStringLiteral(":/text/Profile2RGBVCD.ps");
const QString VCDUtil::kWindowsTail = QStringLiteral(":/text/Profile2VCDTailWin.ps");
const QString VCDUtil::kRemoveTable = QStringLiteral(":/text/RemoveTable.ps");

namespace vcdutil {

Logger* log() { return Logger::instance(QStringLiteral("LanternaLog.txt")); }

// Shared by the table and the curve lists: both break their lines after this many entries.
constexpr int kPerLine = 24;

} // namespace vcdutil

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initDeviceLinkTexts() { Q_INIT_RESOURCE(DeviceLinkText); }

VCDUtil* VCDUtil::instance() {
  // The initialiser runs once, on the first call, and registers the templates before a caller can
  // get the object and look for them. The object is never deleted.
  static VCDUtil* util = [] {
    initDeviceLinkTexts();
    return new VCDUtil;
  }();
  return util;
}

bool VCDUtil::createPSFile(const QString& profilePath, const QString& outputPath) {
  Logger* log = vcdutil::log();
  LinkProfileReader reader;
  if (!reader.open(profilePath))
    return false;
  // Three input channels choose the RGB template and every other count the CMYK one; the output
  // side is checked later, in fillTemplate.
  const QString templatePath = reader.inputChannelCount() == 3 ? kRgbTemplate : kCmykTemplate;
  if (!QFile::exists(templatePath)) {
    log->error(LOG_LOCATION, QStringLiteral("template file not found: %1").arg(templatePath));
    return false;
  }
  QFile templateFile(templatePath);
  if (!templateFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
    log->error(LOG_LOCATION, QObject::tr("PS file open failed: %1").arg(templatePath));
    return false;
  }
  QByteArray bytes = templateFile.readAll();
  templateFile.close();
  // The text ends at the first zero byte, if there is one, so neither that byte nor what follows
  // it reaches the job.
  const int zero = bytes.indexOf('\0');
  if (zero >= 0)
    bytes.truncate(zero);
  QString text = QString::fromLatin1(bytes);
  if (!fillTemplate(text, outputPath, reader))
    return false;
  // The whole file or none: an existing file stays as it was until the new
  // one is complete.
  QSaveFile output(outputPath);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
    log->error(LOG_LOCATION, QObject::tr("PS file open failed: %1").arg(outputPath));
    return false;
  }
  const QByteArray filled = text.toLatin1();
  if (output.write(filled) != filled.size() || !output.commit()) {
    output.cancelWriting();
    log->error(LOG_LOCATION, QStringLiteral("PS file write failed: %1").arg(outputPath));
    return false;
  }
  return true;
}

bool VCDUtil::fillTemplate(QString& text, const QString& outputPath, LinkProfileReader& reader) {
  QList<double> curves;
  if (!reader.inputCurves(curves))
    return false;
  QList<double> table;
  int gridPoints = 0;
  if (!reader.renderedData(table, gridPoints))
    return false;
  const int outputs = reader.outputChannelCount();
  const int inputs = reader.inputChannelCount();
  // The printer's colour table maps CMY or CMYK to CMYK only; any other
  // link would be stored as an empty table.
  if (outputs != 4 || inputs < 0) {
    vcdutil::log()->error(LOG_LOCATION, QStringLiteral("The link profile does not convert RGB or CMYK to CMYK "
                                                       "(colour spaces %1 to %2).")
                                            .arg(reader.inputColorSpaceCode())
                                            .arg(reader.outputColorSpaceCode()));
    return false;
  }
  const QString grid = renderTableText(table, outputs);
  // The curves belong to the input channels.
  const QString encode = encodeTableText(curves, inputs);
  // The name goes in last, so that a file named like a placeholder stays a name.
  text.replace(QLatin1String("**NUMGRIDPOINTS**"), QString::number(gridPoints));
  text.replace(QLatin1String("**ENCODETABLE**"), encode);
  // The blank before the closing asterisks belongs to the placeholder. A text that doesn't match
  // exactly is left in place without an error.
  text.replace(QLatin1String("**RENDERTABLE **"), grid);
  text.replace(QLatin1String("**FILENAME**"), postScriptStringText(QFileInfo(outputPath).completeBaseName()));
  return true;
}

QString VCDUtil::renderTableText(const QList<double>& values, int channels) {
  if (channels <= 0)
    return QString();
  // Only whole grid points count: ten values in four channels give two points, and the last two
  // values are left out.
  const int points = values.size() / channels;
  if (points <= 0)
    return QString();
  static const char kHex[] = "0123456789abcdef";
  const int digits = std::max(8, 2 * channels);
  // One buffer: a blank and the digits per point, and 3 characters after
  // every full line.
  QByteArray out;
  out.reserve(points * (digits + 1) + (points / vcdutil::kPerLine) * 3);
  QByteArray group(digits + 1, '0');
  group[0] = ' ';
  for (int i = 0; i < points; ++i) {
    uint64_t number = 0;
    for (int c = 0; c < channels; ++c) {
      const double v = values.at(i * channels + c);
      // Rounds to 16 bits, then the next line keeps the upper byte: 0.5 becomes 32768, hex 8000,
      // and gives 80.
      const int64_t s = static_cast<int64_t>(v * 65535.0 + 0.5);
      number = (number << 8) | static_cast<uint64_t>((s >> 8) & 0xff);
    }
    // Fills the digits from the right, lowest first, so the first channel comes out leftmost: 1,
    // 0, 0.5, 0 gives " ff008000". Fewer than four channels leave zeros on the left.
    for (int d = digits; d >= 1; --d) {
      group[d] = kHex[number & 0xf];
      number >>= 4;
    }
    out.append(group);
    // No separator follows the last point: 48 points get one, 49 get two.
    if ((i + 1) % vcdutil::kPerLine == 0 && i + 1 < points)
      out.append(">\n<", 3);
  }
  return QString::fromLatin1(out);
}

QString VCDUtil::encodeTableText(const QList<double>& values, int channels) {
  if (channels <= 0)
    return QString();
  QByteArray out;
  for (int c = 0; c < channels; ++c) {
    out.append('[');
    int inLine = 0;
    // The values are interleaved by channel: with three channels, the second list takes entries 1,
    // 4, 7 and so on.
    for (int k = c; k < values.size(); k += channels) {
      // Six significant digits, shortest form, whatever the user's locale.
      out.append(QByteArray::number(values.at(k), 'g', 6));
      out.append(' ');
      if (++inLine == vcdutil::kPerLine) {
        out.append('\n');
        inLine = 0;
      }
    }
    out.append("]\n");
  }
  return QString::fromLatin1(out);
}

QString VCDUtil::postScriptStringText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the range test and the
    // octal form below.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '(' || byte == ')' || byte == '\\') {
      out.append('\\');
      out.append(ch);
    } else if (byte < 0x20 || byte > 0x7e) {
      char escaped[5];
      // Always three digits, so that a digit following in the name isn't read as part of the
      // escape; "é" becomes \303\251. The fifth byte of the buffer holds the terminator, which
      // isn't appended.
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out.append(escaped, 4);
    } else {
      out.append(ch);
    }
  }
  return QString::fromLatin1(out);
}
