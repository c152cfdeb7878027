#pragma once
// Shared by the tests of the measurement corrections and the separation
// preview: CIE tables of the data folder, spectra, patches and small TIFF
// pictures written with libtiff.

#include "engine/tests/EngineTestSupport.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/ProfilesDirectory.h"
#include "core/SpectralColorValue.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corrtest {

// The columns of a CSV table of the data folder by header name.
inline std::map<std::string, std::vector<double>> dataColumns(const QString& relative) {
  QFile f(vdt::test::sharedDataPath(relative));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
  std::map<std::string, std::vector<double>> columns;
  std::vector<std::string> names;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith('#') || line.trimmed().isEmpty())
      continue;
    const QList<QByteArray> fields = line.trimmed().split(',');
    if (names.empty()) {
      for (const QByteArray& n : fields)
        names.push_back(n.trimmed().toStdString());
      continue;
    }
    for (int i = 0; i < fields.size() && i < int(names.size()); ++i)
      columns[names[size_t(i)]].push_back(fields[i].toDouble());
  }
  return columns;
}

// 36 values, 380..730 nm every 10 nm, of a 5 nm column starting at 380 nm.
inline QList<double> every10nm(const std::vector<double>& fiveNm) {
  QList<double> out;
  for (int i = 0; i < 36; ++i)
    out << fiveNm.at(size_t(2 * i));
  return out;
}

inline QList<double> cieIlluminant(const std::string& name) {
  return every10nm(dataColumns(QStringLiteral("colorimetry/illuminants_5nm.csv")).at(name));
}

// Planck's radiator at the temperature, 380..730 nm every 10 nm, scaled so
// that its largest value is `peak`.
inline QList<double> planckian(double kelvin, double peak) {
  constexpr double c2 = 1.4388e-2;  // m K
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) {
    const double lambda = (380 + 10 * i) * 1e-9;
    values.push_back(1.0 / (std::pow(lambda, 5) * (std::exp(c2 / (lambda * kelvin)) - 1)));
  }
  const double top = *std::max_element(values.begin(), values.end());
  QList<double> out;
  for (double v : values)
    out << v / top * peak;
  return out;
}

inline KvCT::ColorValue* spectrumValue(const std::vector<double>& values) {
  auto* value = new KvCT::SpectralColorValue();
  EXPECT_TRUE(value->setCoordinates(values));
  return value;
}

// A patch with an L*a*b* target and, per condition, a spectral reading.
inline KvCT::Patch spectralPatch(double L, const std::vector<std::pair<eIlluminationMode, std::vector<double>>>& readings) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::LabColorValue(L, 0, 0, 1, 0));
  for (const auto& reading : readings)
    EXPECT_TRUE(patch.addMeasuredColor(reading.first, spectrumValue(reading.second)));
  return patch;
}

inline std::vector<double> spectralCoordinates(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value))
    return {};
  return value->coordinates();
}

inline QByteArray savedProfileBytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  EXPECT_TRUE(cmsSaveProfileToMem(profile, nullptr, &size));
  QByteArray bytes(int(size), '\0');
  EXPECT_TRUE(cmsSaveProfileToMem(profile, bytes.data(), &size));
  cmsCloseProfile(profile);
  return bytes;
}

inline QByteArray srgbProfileBytes() { return savedProfileBytes(cmsCreate_sRGBProfile()); }

// A TIFF of 8-bit samples (3 RGB or 4 CMYK) whose pixels `pixel` gives,
// with the profile when one is given.
inline QString writePicture(const QString& name, int width, int height, int samples, const QByteArray& icc,
                            const std::function<std::vector<uint8_t>(int, int)>& pixel) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("pictures")) + QLatin1Char('/') + name;
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  EXPECT_NE(tif, nullptr);
  if (!tif)
    return path;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, samples == 4 ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
  if (samples == 4)
    TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
  if (!icc.isEmpty())
    TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
  std::vector<uint8_t> row(size_t(width * samples));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::vector<uint8_t> p = pixel(x, y);
      for (int s = 0; s < samples; ++s)
        row[size_t(x * samples + s)] = p.at(size_t(s));
    }
    EXPECT_EQ(TIFFWriteScanline(tif, row.data(), uint32_t(y), 0), 1);
  }
  TIFFClose(tif);
  return path;
}

// The lines of a log that contain the text.
inline int linesContaining(const QStringList& lines, const QString& text) {
  int count = 0;
  for (const QString& line : lines)
    if (line.contains(text))
      ++count;
  return count;
}

}  // namespace corrtest
