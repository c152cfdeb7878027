#pragma once
// The real colour engine, a private skin (the floor, "cmyk" and "deck"
// pictures, the skin defaults) and LittleCMS-made printer profiles for the
// gamut viewer's tests.

#include "GLRecorder.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "KvProfileRef.h"

#include <lcms2.h>

#include <array>
#include <memory>
#include <vector>

namespace gamuttest {

class GamutTest : public spottest::SpotTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A CMYK printer profile of a simple press, written once per test.
  KvProfileRefPtr cmykProfile(const QString& description = QStringLiteral("Test Press"));
  QString profileFile(const QString& description, spottest::TestProfile kind);
  // A copy of the engine's own printer profile of the simulated press (a
  // real press's gamut) in the test's profile folder.
  QString pressProfileFile();
  std::unique_ptr<skintest::TestSkin> skin;
  QString profiles;
};

// Where a CMYK profile's gamut ends at one lightness, by LittleCMS alone: on
// every two-dimensional face of the ink cube (two inks run, the other two
// are none or full) the curve of that lightness, found by bisection along
// one ink at each step of the other, as lines in a*b* (a1, b1, a2, b2).
class LittleCmsSlice {
 public:
  LittleCmsSlice(const QString& profileFile, int intent, double L);
  ~LittleCmsSlice();
  LittleCmsSlice(const LittleCmsSlice&) = delete;
  LittleCmsSlice& operator=(const LittleCmsSlice&) = delete;
  bool ok() const { return transform_ && !lines_.empty(); }
  // The chroma at which the hue (degrees) leaves the gamut.
  double chromaAt(double hue) const;

 private:
  void trace();
  std::vector<cmsCIELab> convert(const std::vector<std::array<double, 4>>& inks) const;

  double L_;
  cmsHTRANSFORM transform_ = nullptr;
  std::vector<std::array<double, 4>> lines_;
};

// The farthest point from the grey axis at which the hue's ray (degrees)
// meets one of the lines (a1, b1, a2, b2); 0 when it meets none.
double farthestAlong(const std::vector<std::array<double, 4>>& lines, double hue);

}  // namespace gamuttest
