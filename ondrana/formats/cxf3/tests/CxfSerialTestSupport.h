#pragma once
// Shared by the tests of the CxF3 text of records: the main log's lines,
// patches made from plain numbers, and a written text checked against the
// CxF3 core schema.

#include "formats/cxf3/tests/CxfTestSupport.h"

#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

namespace cxfserialtest {

inline QStringList logLines() {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayLogger.txt";
  if (!QFile::exists(path))
    return {};
  return QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
}

inline bool logHas(const QString& text) {
  for (const QString& line : logLines())
    if (line.contains(text))
      return true;
  return false;
}

inline int logCount(const QString& text) {
  int n = 0;
  for (const QString& line : logLines())
    if (line.contains(text))
      ++n;
  return n;
}

// A reflectance spectrum 380..730 nm by 10 nm whose level follows `seed`.
inline KvCT::SpectralColorValue* spectrum(int seed) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i)
    values.push_back(0.05 + 0.9 * double((seed * 7 + i * 3) % 100) / 100.0);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

// n CMYK patches with distinct targets; M0 and/or M2 spectra when asked.
inline QList<KvCT::Patch> cmykPatches(int n, bool m0, bool m2, int seed = 0) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    const double v = (seed * 13 + i * 11) % 100;
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{v, 100 - v, v / 2, double(i % 7)}));
    if (m0)
      patch.addMeasuredColor(eIlluminationM0, spectrum(seed + i));
    if (m2)
      patch.addMeasuredColor(eIlluminationM2, spectrum(seed + i + 50));
    patches.append(patch);
  }
  return patches;
}

inline std::vector<double> targetOf(KvCT::Patch& patch) {
  KvCT::ColorValue* value = nullptr;
  if (!patch.targetColor(value) || !value)
    return {};
  return value->coordinates();
}

inline std::vector<double> measuredOf(KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValueByIndex(0, value) || !value)
    return {};
  return value->coordinates();
}

inline bool near(const std::vector<double>& a, const std::vector<double>& b, double tolerance = 1e-4) {
  if (a.size() != b.size() || a.empty())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > tolerance)
      return false;
  return true;
}

// Empty when the text validates against the CxF3 core schema.
inline std::string validate(const QString& cxf, const QString& name) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("cxfserial")) + "/" + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return "cannot write " + path.toStdString();
  file.write(cxf.toUtf8());
  file.close();
  return cxftest::schemaErrors(path);
}

}  // namespace cxfserialtest
