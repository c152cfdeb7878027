/*
 * Supplies the inputs and checks the CxF3 tests share: charts computed from patch numbers,
 * generated colour profiles, scripted dialog answers and checks on XML text. googletest runs the
 * set-up before each test body, so the folders and profiles exist before a test writes or imports.
 * The resource folder override and the last error live outside the fixture object, so they are set
 * afresh around the tests.
 */
#include "CxF3Fixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <lcms2.h>

#include <cstdlib>

namespace cxf3test {

// Answers are taken from the front. ADD_FAILURE does not leave the function, so an empty script
// marks the test failed and still returns Action.
Utilities::CxF3ImportDialogs::Button ScriptedDialogs::showDialog(const MessageDialog& dialog) {
  dialogs.append(dialog);
  if (answers.isEmpty())
    ADD_FAILURE() << "unexpected dialog: " << dialog.message.toStdString();
  return answers.isEmpty() ? Button::Action : answers.takeFirst();
}

// A null colour gives an empty vector, so patches without a reading can be compared like the
// others.
QVector<double> coords(const KvColorRefPtr& colour) { return colour ? colour->getCoordinates() : QVector<double>(); }

Utilities::CxF3WriteContext fixedContext() {
  Utilities::CxF3WriteContext c;
  c.now = QDateTime(QDate(2015, 3, 4), QTime(9, 5, 3));
  c.version.major = 10;
  c.version.minor = 2;
  c.version.revision = 0;
  c.version.build = 7;
  return c;
}

kvChartMeasurementGridPtr measuredChart(int pages, int rows, int columns, const QStringList& conditions) {
  const int count = pages * rows * columns;
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < count; ++i) {
    names << QString();
    // Patch index 2 gets 3, 98, 0.2 and 1/3. A third has no finite decimal form, so exact
    // comparison after a round trip needs enough digits written. The first value passes 100 from
    // index 67 on.
    sources << std::make_shared<KvColorRef>(QVector<double>{i * 1.5, 100.0 - i, 0.1 * i, 1.0 / 3}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{50.0 + i, 1.25, -2.5}, Vantor::kvColorSpaceLab);
  }
  // The constructor takes columns before rows, the reverse of this function's parameters.
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, pages, columns, rows, 0, false);
  chart->setTestChartFormat("Chart A");
  chart->setTestChartName("Chart A");
  chart->setPaperFormat(2);
  chart->setPaperOrientation(1);
  for (int p = 0; p < chart->getPageCount(); ++p) {
    kvPageGridPtr page = chart->getPageAtIndex(p);
    // Pages beyond the list repeat its last condition: M0, M2 over three pages gives M0, M2, M2.
    // The list must hold at least one entry.
    const QString condition = conditions.at(std::min<int>(p, conditions.size() - 1));
    page->setProperty("Illumination", condition);
    page->setProperty("MMode", condition.mid(1));
    page->setProperty("Geometry", "45:0");
    page->setProperty("Range", "380,730");
    page->setProperty("Device", "ZaDav 2");
    page->setProperty("UVMode", "0");
  }
  for (int i = 0; i < count; ++i) {
    kvMeasuredPatchPtr patch = chart->getOriginalPatch(i);
    QVector<double> spectrum;
    // 36 bands fit the range set above: 380 + 35 * 10 = 730 nm. The 1e-17 term touches only the
    // last digits of a double.
    for (int w = 0; w < 36; ++w)
      spectrum << 0.1 + 0.01 * w + i / 1000.0 + 1e-17 * w;
    patch->setMeasuredValue(
        std::make_shared<KvColorRef>(QVector<double>{50.1 + i, 0.1 * i, -1.0 / 3}, Vantor::kvColorSpaceLab),
        QColor(10, 20, 30), std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  }
  return chart;
}

namespace {
// CMYK to Lab: a plain subtractive model, enough for a chart's references.
cmsInt32Number sampleCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  double v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = in[i] / 65535.0;
  // No ink gives L 100, a and b 0, stored as 65535, 32896, 32896; full black alone gives L 0.
  const double ink = (v[0] + v[1] + v[2]) / 3.0;
  const double L = 100 * (1 - v[3]) * (1 - 0.8 * ink);
  const double a = 40 * (v[1] - v[0]), b = 40 * (v[2] - v[1]);
  out[0] = cmsUInt16Number(L / 100 * 65535);
  out[1] = cmsUInt16Number((a + 128) * 257);
  out[2] = cmsUInt16Number((b + 128) * 257);
  // Zero would stop the sampling.
  return 1;
}

void writeCmykProfile(const QString& file) {
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(p, 2.1);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, cmsSigCmykData);
  cmsSetPCS(p, cmsSigLabData);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 5, 4, 3, nullptr);
  cmsStageSampleCLut16bit(clut, sampleCmyk, nullptr, 0);
  // The pipeline now owns the stage, so freeing the pipeline frees both.
  cmsPipelineInsertStage(lut, cmsAT_END, clut);
  cmsWriteTag(p, cmsSigAToB0Tag, lut);
  cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(description, "en", "US", "Test CMYK");
  cmsWriteTag(p, cmsSigProfileDescriptionTag, description);
  // cmsWriteTag keeps its own copy, so the description can go before the profile is saved.
  cmsMLUfree(description);
  cmsSaveProfileToFile(p, QFile::encodeName(file).constData());
  cmsPipelineFree(lut);
  cmsCloseProfile(p);
}
} // namespace

void CxF3Test::SetUp() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  Vantor::LastError = 0;
  folder = vdt::test::makeTempFolder("cxf");
  resources = vdt::test::makeTempFolder("Resources");
  // Saving a profile does not create directories.
  QDir().mkpath(resources + "/profiles");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(resources + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(resources + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
  writeCmykProfile(resources + "/profiles/VDT Generic CMYK Profile.icc");
  Extensions::setResourceFolderOverride(resources);
}

void CxF3Test::TearDown() { Extensions::setResourceFolderOverride(QString()); }

std::string schemaErrors(const QByteArray& text) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty())
    return "xmllint is not installed (libxml2-utils)";
  QProcess process;
  process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(CXF3_CORE_SCHEMA),
                          QStringLiteral("-")});
  process.write(text);
  // xmllint reads standard input to its end; left open, the channel would keep it waiting until
  // the timeout.
  process.closeWriteChannel();
  if (!process.waitForFinished(60000))
    return "xmllint did not finish";
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
    return {};
  return process.readAllStandardError().toStdString();
}

// The true turns on namespace processing, so elements can be found by namespace and local name
// whatever their prefix.
QDomDocument parse(const QByteArray& text) {
  QDomDocument d;
  EXPECT_TRUE(d.setContent(text, true));
  return d;
}

} // namespace cxf3test
