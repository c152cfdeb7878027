/*
 * Shared ground for the chart tests: builders for colours and a measured patch, a probe for one
 * engine function, and the set-up around each test. SetUp points the process at the built engine
 * library once, then gives the test a new resources folder and puts the global error code, row
 * threshold and message handler back to known values. TearDown removes the folder override and the
 * handler again, so code that needs these resources has to run between the two.
 */
#include "ChartFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "KvDeviceHelper.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <cstdlib>

namespace charttest {

KvColorRefPtr lab(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}
KvColorRefPtr cmyk(double c, double m, double y, double k) {
  return std::make_shared<KvColorRef>(QVector<double>{c, m, y, k}, Vantor::kvColorSpaceCMYK);
}
KvColorRefPtr spectrum(const QVector<double>& values) {
  return std::make_shared<KvColorRef>(values, Vantor::kvColorSpaceSpectral);
}
// A null colour gives an empty list, so a comparison with {} also covers "no colour" without a
// null check.
QVector<double> coords(const KvColorRefPtr& colour) { return colour ? colour->getCoordinates() : QVector<double>(); }

bool engineHasGenerator() {
  // The binder reports an absent symbol by exception. Only that exception becomes false; another
  // one passes through to the test.
  try {
    vdt::binder::vantor().symbol("KvTestChartGeneratorCreate");
    return true;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return false;
  }
}

::testing::AssertionResult ChartTest::useShippedGenericCmykProfile() {
  const QString name = QStringLiteral("VDT Generic CMYK Profile.icc");
  const QString shipped = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/") + name;
  // QFile::copy never overwrites, so a copy from an earlier call has to go first.
  QFile::remove(resources + "/profiles/" + name);
  if (!QFile::copy(shipped, resources + "/profiles/" + name))
    return ::testing::AssertionFailure() << "cannot copy " << shipped.toStdString();
  return ::testing::AssertionSuccess();
}

kvMeasuredPatchPtr patch(int64_t index, double L, double a, double b) {
  return std::make_shared<kvMeasuredPatch>(index, cmyk(10, 20, 30, 0), lab(L, a, b), QColor(1, 2, 3), false);
}

void ChartTest::SetUp() {
  // The engine is loaded once per process: colours and the shared
  // transformer made by an earlier test keep their engine handles.
  static bool loaded = false;
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    loaded = true;
  }
  Vantor::LastError = 0;
  KvDeviceHelper::WrongRowDeThreshold = 20;
  kvMeasuredPatch::messageHandler = nullptr;

  resources = vdt::test::makeTempFolder("Resources");
  // The folder must exist before the profiles are saved, as lcms does not create it.
  QDir().mkpath(resources + "/profiles");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(resources + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(resources + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
  QFile::copy(QStringLiteral(VDT_TEST_DATA_DIR "/resources/SpectralSimulate.txt"),
              resources + "/SpectralSimulate.txt");
  Extensions::setResourceFolderOverride(resources);
}

void ChartTest::TearDown() {
  Extensions::setResourceFolderOverride(QString());
  kvMeasuredPatch::messageHandler = nullptr;
}

} // namespace charttest
