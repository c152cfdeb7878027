#include "CxF3Fixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <cstdlib>

namespace cxf3test {

Utilities::CxF3ImportDialogs::Button ScriptedDialogs::showDialog(const MessageDialog& dialog) {
  dialogs.append(dialog);
  if (answers.isEmpty())
    ADD_FAILURE() << "unexpected dialog: " << dialog.message.toStdString();
  return answers.isEmpty() ? Button::Action : answers.takeFirst();
}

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
    sources << std::make_shared<KvColorRef>(QVector<double>{i * 1.5, 100 - i, 0.1 * i, 1.0 / 3}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{50.0 + i, 1.25, -2.5}, Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, pages, columns, rows, 0, false);
  chart->setTestChartFormat("Chart A");
  chart->setTestChartName("Chart A");
  chart->setPaperFormat(2);
  chart->setPaperOrientation(1);
  for (int p = 0; p < chart->getPageCount(); ++p) {
    kvPageGridPtr page = chart->getPageAtIndex(p);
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
cmsInt32Number sampleCmyk(const cmsFloat32Number in[], cmsFloat32Number out[], void*) {
  const double ink = (in[0] + in[1] + in[2]) / 3.0;
  out[0] = cmsFloat32Number((1 - in[3]) * (1 - 0.8 * ink));
  out[1] = cmsFloat32Number((128 + 40 * (in[1] - in[0])) / 255.0);
  out[2] = cmsFloat32Number((128 + 40 * (in[2] - in[1])) / 255.0);
  return 1;
}

void writeCmykProfile(const QString& file) {
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(p, 4.3);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, cmsSigCmykData);
  cmsSetPCS(p, cmsSigLabData);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* clut = cmsStageAllocCLutFloat(nullptr, 5, 4, 3, nullptr);
  cmsStageSampleCLutFloat(clut, sampleCmyk, nullptr, 0);
  cmsPipelineInsertStage(lut, cmsAT_END, clut);
  cmsWriteTag(p, cmsSigAToB0Tag, lut);
  cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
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

} // namespace cxf3test
