#pragma once
// The real colour engine, a private skin (the floor, "cmyk" and "deck"
// pictures, the skin defaults) and LittleCMS-made printer profiles for the
// gamut viewer's tests.

#include "GLRecorder.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "KvProfileRef.h"

#include <memory>

namespace gamuttest {

class GamutTest : public spottest::SpotTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A CMYK printer profile of a simple press, written once per test.
  KvProfileRefPtr cmykProfile(const QString& description = QStringLiteral("Test Press"));
  QString profileFile(const QString& description, spottest::TestProfile kind);
  std::unique_ptr<skintest::TestSkin> skin;
  QString profiles;
};

}  // namespace gamuttest
