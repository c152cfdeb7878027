// The CxF3 files of lightings: an ambient reading saved as a file, and a
// lighting's spectrum exported under a document's name.
#include "formats/cxf3/CxfLightingExport.h"

#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LightingInfo.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString lastLogLine() {
  const QStringList lines = cxfserialtest::logLines();
  return lines.isEmpty() ? QString() : lines.last();
}

// The spectrum of the ambient measurement a CxF3 file holds, read back
// through the CxF3 code; empty when the file does not read.
std::vector<double> ambientSpectrumOfFile(const QString& path) {
  KvCT::MeasuredColorValue read;
  double luminance = -1;
  if (!CxfWrapper::instance()->deSerializeAttributesFromCxf(QString::fromUtf8(vdt::test::readFile(path)), read,
                                                             luminance))
    return {};
  KvCT::ColorValue* spectral = nullptr;
  if (!read.colorValue(KvCT::KvCS_Spectral, spectral) || !spectral)
    return {};
  return spectral->coordinates();
}

void expectSameSpectrum(const std::vector<double>& read, const std::vector<double>& written) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i)
    EXPECT_NEAR(read[i], written[i], 1e-6) << 380 + 10 * i << " nm";
}
}  // namespace

TEST(LightingExport, ExportViewingIlluminantWritesAFileThatReadsBack) {
  cxftest::useBundledEngine();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("viewing")) + QLatin1Char('/');
  LightingInfo light(int32_t(3));
  ASSERT_EQ(light.spectrum.coordinates().size(), 36u);
  EXPECT_TRUE(exportViewingIlluminant(light, {{QStringLiteral("viewingilluminant"), QStringLiteral("X")}}, folder));
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(light.name(), QStringLiteral("D65"));

  EXPECT_TRUE(exportViewingIlluminant(light, {{QStringLiteral("ViewingIlluminant"), QStringLiteral("Booth 1")}}, folder));
  EXPECT_EQ(light.name(), QStringLiteral("Booth 1"));
  expectSameSpectrum(ambientSpectrumOfFile(folder + QStringLiteral("Booth 1.cxf")), light.spectrum.coordinates());

  // An existing file stays as it is; the name is taken all the same.
  vdt::test::writeFile(folder + QStringLiteral("Kept.cxf"), "old");
  EXPECT_TRUE(exportViewingIlluminant(light, {{QStringLiteral("ViewingIlluminant"), QStringLiteral("Kept")}}, folder));
  EXPECT_EQ(vdt::test::readFile(folder + QStringLiteral("Kept.cxf")), QByteArray("old"));
  EXPECT_EQ(light.name(), QStringLiteral("Kept"));
}

TEST(LightingExport, ExportNeverWritesOutsideItsFolder) {
  cxftest::useBundledEngine();
  const QString base = vdt::test::makeTempFolder(QStringLiteral("viewing"));
  const QString folder = base + QStringLiteral("/inner/");
  ASSERT_TRUE(QDir().mkpath(folder));
  LightingInfo light(int32_t(1));
  const QString value = QStringLiteral("../../escaped");
  EXPECT_TRUE(exportViewingIlluminant(light, {{QStringLiteral("ViewingIlluminant"), value}}, folder));
  EXPECT_EQ(light.name(), value);
  EXPECT_FALSE(QFile::exists(base + QStringLiteral("/escaped.cxf")));
  const QStringList written = QDir(folder).entryList(QDir::Files);
  ASSERT_EQ(written.size(), 1);
  EXPECT_FALSE(written[0].contains(QLatin1Char('/')));
  EXPECT_FALSE(written[0].contains(QStringLiteral("..")));
  EXPECT_TRUE(written[0].endsWith(QStringLiteral("escaped.cxf")));
  expectSameSpectrum(ambientSpectrumOfFile(folder + written[0]), light.spectrum.coordinates());
}

TEST(LightingExport, SaveMeasuredColorReportsFailures) {
  cxftest::useBundledEngine();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("cxf")) + QLatin1Char('/');
  // A reading of no kind an ambient document holds is refused by the CxF3
  // code, which logs why; the file at the path stays as it was.
  KvCT::MeasuredColorValue empty(eIlluminationAmbient, nullptr);
  vdt::test::writeFile(folder + QStringLiteral("b.cxf"), "before");
  EXPECT_FALSE(saveMeasuredColorToCxf(empty, folder + QStringLiteral("b.cxf")));
  EXPECT_EQ(vdt::test::readFile(folder + QStringLiteral("b.cxf")), QByteArray("before"));
  EXPECT_TRUE(lastLogLine().contains(QStringLiteral("Unknown ambient measurement type"))) << lastLogLine().toStdString();

  const LightingInfo d50(int32_t(1));
  KvCT::MeasuredColorValue ambient(eIlluminationAmbient, nullptr);
  ambient.addColorValue(new KvCT::SpectralColorValue(d50.spectrum));
  EXPECT_FALSE(saveMeasuredColorToCxf(ambient, folder + QStringLiteral("missing/c.cxf")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("missing/c.cxf")));
  EXPECT_TRUE(saveMeasuredColorToCxf(ambient, folder + QStringLiteral("b.cxf")));
  expectSameSpectrum(ambientSpectrumOfFile(folder + QStringLiteral("b.cxf")), d50.spectrum.coordinates());
}
