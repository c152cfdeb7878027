// Stored calibrations: one XML file per calibration, written through a
// temporary file so that a failed write leaves the old one.

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

#include "Calibration.h"

namespace temperon {

namespace {

// save writes this as the root element and load refuses a document whose root has another name.
const char* const kRoot = "TemperonCalibration";

// Seventeen significant digits are enough for a double to read back as the same value, so saving
// and loading does not shift a matrix or a target.
QString numbers(const double* v, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QString::number(v[i], 'g', 17);
  return out.join(' ');
}

// For T = uint8_t the argument is promoted to int, so a gain of 50 is written as the text 50 and
// not as a character.
template <typename T>
QString integers(const T* v, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QString::number(v[i]);
  return out.join(' ');
}

bool parseNumbers(const QString& text, double* out, int n) {
  const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
  if (parts.size() != n) return false;
  for (int i = 0; i < n; ++i) {
    bool ok = false;
    out[i] = parts[i].toDouble(&ok);
    if (!ok || !std::isfinite(out[i])) return false;
  }
  return true;
}

// The bound is tested before the cast: 300 with a maximum of 255 fails here, where the cast to
// uint8_t alone would turn it into 44. toUInt itself refuses negative numbers. As in parseNumbers,
// out may be partly written on failure.
template <typename T>
bool parseIntegers(const QString& text, T* out, int n, unsigned maximum) {
  const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
  if (parts.size() != n) return false;
  for (int i = 0; i < n; ++i) {
    bool ok = false;
    const unsigned v = parts[i].toUInt(&ok);
    if (!ok || v > maximum) return false;
    out[i] = static_cast<T>(v);
  }
  return true;
}

// Both coordinates above 0 and their sum below 1 leave a positive share for z: 0.64 and 0.33 pass,
// 0.7 and 0.5 do not. A NaN fails since its comparisons are false.
bool chromaticity(const std::array<double, 2>& xy) { return xy[0] > 0 && xy[1] > 0 && xy[0] + xy[1] < 1; }

} // namespace

// The code is the index into the names and is what save stores, so reordering them would change
// the meaning of existing files. A code outside the table gives an empty string, which load uses
// as its range check: 2 gives sRGB, 42 is refused.
QString colorSpaceName(int code) {
  static const char* const names[] = {"Custom",   "Adobe RGB", "sRGB", "Rec. 601", "Rec. 709",
                                      "DCI-P3 Emulation", "SMPTE-C", "Native", "NTSC", "PAL/SECAM"};
  if (code < 0 || code >= static_cast<int>(std::size(names))) return {};
  return QString::fromLatin1(names[code]);
}

// The folder of path must exist, or opening fails. What is written here and what load demands have
// to change together, since load refuses elements it does not know and misses those left out.
bool save(const Calibration& c, const QString& path) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QXmlStreamWriter w(&f);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement(kRoot);
  w.writeAttribute("version", "1");
  w.writeStartElement("Header");
  w.writeAttribute("profileName", c.profileName);
  w.writeAttribute("date", c.date);
  w.writeAttribute("serialNumber", c.serialNumber);
  w.writeEndElement();
  w.writeStartElement("Targets");
  w.writeAttribute("colorSpace", QString::number(c.colorSpace));
  w.writeAttribute("whitePointName", c.whitePointName);
  w.writeAttribute("whiteNative", c.whiteNative ? "1" : "0");
  w.writeAttribute("white", numbers(c.white.data(), 2));
  // The three chromaticities are written as six numbers in a row, x before y for each primary, and
  // load reads them back in that order.
  w.writeAttribute("primaries", numbers(&c.primaries[0][0], 6));
  w.writeAttribute("luminance", QString::number(c.luminance, 'g', 17));
  w.writeAttribute("luminanceNative", c.luminanceNative ? "1" : "0");
  w.writeAttribute("gamma", QString::number(c.gamma, 'g', 17));
  w.writeAttribute("gammaSrgb", c.gammaSrgb ? "1" : "0");
  w.writeEndElement();
  w.writeStartElement("Monitor");
  w.writeAttribute("luminanceSetting", QString::number(c.luminanceSetting));
  w.writeAttribute("contrastSetting", QString::number(c.contrastSetting));
  w.writeEndElement();
  w.writeTextElement("Matrix", numbers(c.matrix.data(), 9));
  for (int ch = 0; ch < 3; ++ch) {
    w.writeStartElement("InputCurve");
    w.writeAttribute("channel", QString::number(ch));
    w.writeCharacters(integers(c.preset.inputCurves[ch], VM_CURVE_SIZE));
    w.writeEndElement();
  }
  w.writeTextElement("PresetMatrix", numbers(c.preset.matrix, 9));
  for (int ch = 0; ch < 3; ++ch) {
    w.writeStartElement("OutputCurve");
    w.writeAttribute("channel", QString::number(ch));
    w.writeCharacters(integers(c.preset.outputCurves[ch], VM_CURVE_SIZE));
    w.writeEndElement();
  }
  w.writeTextElement("HueSaturation", integers(c.preset.hueSaturation, 12));
  // The element is left out when there are no zones, as load would refuse an empty one for its
  // count.
  if (!c.zones.empty()) w.writeTextElement("ZoneScaling", integers(c.zones.data(), static_cast<int>(c.zones.size())));
  w.writeEndElement();
  w.writeEndDocument();
  if (w.hasError()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

// Parses into a local Calibration and assigns it to out at the very end, so a refused file leaves
// the caller's calibration untouched.
bool load(const QString& path, Calibration& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader r(&f);
  if (!r.readNextStartElement() || r.name() != QLatin1String(kRoot)) return false;
  Calibration c;
  // Every part must be there once.
  int header = 0, targets = 0, monitor = 0, matrix = 0, presetMatrix = 0, hueSaturation = 0, zones = 0;
  std::array<int, 3> inputs{}, outputs{};
  bool ok = true;
  // Each accepted branch must consume its element, by skipping it or reading its text. Otherwise
  // the next call would stop at that element's end tag and the loop would end early.
  while (ok && r.readNextStartElement()) {
    const auto a = r.attributes();
    const QStringRef name = r.name();
    if (name == QLatin1String("Header")) {
      c.profileName = a.value("profileName").toString();
      c.date = a.value("date").toString();
      c.serialNumber = a.value("serialNumber").toString();
      ++header;
      r.skipCurrentElement();
    } else if (name == QLatin1String("Targets")) {
      bool k = false;
      c.colorSpace = a.value("colorSpace").toInt(&k);
      ok = k && !colorSpaceName(c.colorSpace).isEmpty();
      c.whitePointName = a.value("whitePointName").toString();
      c.whiteNative = a.value("whiteNative") == QLatin1String("1");
      c.luminanceNative = a.value("luminanceNative") == QLatin1String("1");
      c.gammaSrgb = a.value("gammaSrgb") == QLatin1String("1");
      ok = ok && parseNumbers(a.value("white").toString(), c.white.data(), 2) && chromaticity(c.white);
      ok = ok && parseNumbers(a.value("primaries").toString(), &c.primaries[0][0], 6);
      for (const auto& p : c.primaries) ok = ok && chromaticity(p);
      c.luminance = a.value("luminance").toDouble(&k);
      ok = ok && k && c.luminance > 0 && std::isfinite(c.luminance);
      c.gamma = a.value("gamma").toDouble(&k);
      ok = ok && k && c.gamma > 0 && c.gamma < 10;
      ++targets;
      r.skipCurrentElement();
    } else if (name == QLatin1String("Monitor")) {
      bool k1 = false, k2 = false;
      c.luminanceSetting = a.value("luminanceSetting").toInt(&k1);
      c.contrastSetting = a.value("contrastSetting").toInt(&k2);
      // Plain assignment is enough here because the loop runs on only while ok is true.
      ok = k1 && k2 && c.luminanceSetting >= 0 && c.luminanceSetting <= 100 && c.contrastSetting >= 0 &&
           c.contrastSetting <= 100;
      ++monitor;
      r.skipCurrentElement();
    } else if (name == QLatin1String("Matrix")) {
      ok = parseNumbers(r.readElementText(), c.matrix.data(), 9);
      ++matrix;
    } else if (name == QLatin1String("PresetMatrix")) {
      ok = parseNumbers(r.readElementText(), c.preset.matrix, 9);
      ++presetMatrix;
    } else if (name == QLatin1String("HueSaturation")) {
      ok = parseIntegers(r.readElementText(), c.preset.hueSaturation, 12, 255);
      ++hueSaturation;
    } else if (name == QLatin1String("ZoneScaling")) {
      c.zones.assign(3 * VM_ZONE_COUNT, 0);
      // The count of zones is raised only after a good parse, and a second ZoneScaling element
      // fails the comparison with 1.
      ok = parseIntegers(r.readElementText(), c.zones.data(), 3 * VM_ZONE_COUNT, VM_ZONE_FULL) && ++zones == 1;
    } else if (name == QLatin1String("InputCurve") || name == QLatin1String("OutputCurve")) {
      const bool input = name == QLatin1String("InputCurve");
      bool k = false;
      const int ch = a.value("channel").toInt(&k);
      // The channel picks the array to write into, so it is checked before any text is read into a
      // curve.
      ok = k && ch >= 0 && ch < 3;
      if (ok) {
        uint16_t* curve = input ? c.preset.inputCurves[ch] : c.preset.outputCurves[ch];
        ok = parseIntegers(r.readElementText(), curve, VM_CURVE_SIZE, 65535);
        ++(input ? inputs : outputs)[static_cast<size_t>(ch)];
      }
    } else {
      ok = false;
    }
  }
  // The loop also ends on malformed or truncated XML, which looks like a normal end until hasError
  // is asked.
  if (!ok || r.hasError()) return false;
  // Zones are not in this list because they are optional. A part that is absent counts 0 and a
  // repeated one 2, and both are refused.
  for (int n : {header, targets, monitor, matrix, presetMatrix, hueSaturation}) {
    if (n != 1) return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (inputs[i] != 1 || outputs[i] != 1) return false;
  }
  out = c;
  return true;
}

} // namespace temperon
