#include "SpotFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <cstdlib>

namespace spottest {

KvColorRefPtr lab(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}

kvNamedColourPtr named(const QString& name, double L, double a, double b, bool autoNamed) {
  return std::make_shared<kvNamedColour>(lab(L, a, b), name, autoNamed);
}

QString fileText(const QString& path) { return QString::fromUtf8(vdt::test::readFile(path)); }

void writeDisplayProfiles(const QString& resources) {
  QDir().mkpath(resources + "/profiles");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(resources + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(resources + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
}

void SpotTest::SetUp() {
  static bool loaded = false;
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    loaded = true;
  }
  resources = vdt::test::makeTempFolder("Resources");
  writeDisplayProfiles(resources);
  Extensions::setResourceFolderOverride(resources);
}

void SpotTest::TearDown() { Extensions::setResourceFolderOverride(QString()); }

} // namespace spottest
