#include "GamutFixture.h"

#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QDir>

namespace gamuttest {

void GamutTest::SetUp() {
  SpotTest::SetUp();
  skin = std::make_unique<skintest::TestSkin>();
  spottest::writeDisplayProfiles(skin->root());
  skin->picture("background", "Lab_Slice_blend_alpha_b_sw", QSize(8, 8), QColor(200, 200, 200));
  skin->picture("gamut", "cmyk", QSize(14, 12), QColor(0, 174, 239));
  skin->picture("", "deck", QSize(16, 16), QColor(120, 60, 30));
  profiles = vdt::test::makeTempFolder("profiles");
}

void GamutTest::TearDown() {
  skin.reset();
  SpotTest::TearDown();
}

QString GamutTest::profileFile(const QString& description, spottest::TestProfile kind) {
  return spottest::writeTestProfile(profiles, description, kind);
}

KvProfileRefPtr GamutTest::cmykProfile(const QString& description) {
  return std::make_shared<KvProfileRef>(profileFile(description, spottest::TestProfile::Cmyk));
}

}  // namespace gamuttest
