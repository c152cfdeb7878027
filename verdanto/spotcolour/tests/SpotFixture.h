#pragma once
// The real colour engine with a private resource folder holding the Lab
// reference and sRGB profiles, so named colours get real display colours.

#include "ColourCollection.h"
#include "KvColorRef.h"

#include <gtest/gtest.h>

#include <QString>

namespace spottest {

KvColorRefPtr lab(double L, double a, double b);
kvNamedColourPtr named(const QString& name, double L, double a, double b, bool autoNamed = false);
QString fileText(const QString& path);
// The Lab reference and sRGB profiles named colours are shown through, in
// the resources folder's "profiles".
void writeDisplayProfiles(const QString& resources);

class SpotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString resources;
};

} // namespace spottest
