/*
 * Sets up a private skin and profile folder for each gamut test, and works out through LittleCMS
 * where a CMYK gamut ends at one lightness. The slice's constructor opens the profile, builds a
 * transform to Lab and runs trace(), which fills lines_ with the help of convert(). chromaAt()
 * then only reads those lines through farthestAlong(). Without a profile or a transform nothing is
 * traced and ok() stays false.
 */
#include "GamutFixture.h"

#include "GraphicsLibrary.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cmath>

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
  // The skin goes before the base class is torn down, the reverse of the order in SetUp().
  skin.reset();
  SpotTest::TearDown();
}

QString GamutTest::profileFile(const QString& description, spottest::TestProfile kind) {
  return spottest::writeTestProfile(profiles, description, kind);
}

KvProfileRefPtr GamutTest::cmykProfile(const QString& description) {
  return std::make_shared<KvProfileRef>(profileFile(description, spottest::TestProfile::Cmyk));
}

QString GamutTest::pressProfileFile() {
  const QString file = profiles + "/Press.icc";
  // QFile::copy does not overwrite, so a copy from an earlier call in the same test has to go
  // first. A failed copy fails the test, but the path is still returned.
  QFile::remove(file);
  EXPECT_TRUE(QFile::copy(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/VDT Generic CMYK Profile.icc"), file));
  return file;
}

LittleCmsSlice::LittleCmsSlice(const QString& profileFile, int intent, double L) : L_(L) {
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profileFile).constData(), "r");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  transform_ = profile ? cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, cmsUInt32Number(intent), 0)
                       : nullptr;
  // The finished transform no longer needs its profiles, so both are closed before trace() uses
  // it.
  if (profile)
    cmsCloseProfile(profile);
  cmsCloseProfile(lab);
  if (transform_)
    trace();
}

LittleCmsSlice::~LittleCmsSlice() {
  if (transform_)
    cmsDeleteTransform(transform_);
}

double LittleCmsSlice::chromaAt(double hue) const { return farthestAlong(lines_, hue); }

void LittleCmsSlice::trace() {
  constexpr int kSteps = 200;  // along the running ink
  constexpr int kScan = 16;    // along the solved one, before bisection
  // Twelve ordered pairs of inks with four corners each: every one of the 24 faces is walked
  // twice, with the running and the solved ink exchanged.
  for (int run = 0; run < 4; ++run)
    for (int solved = 0; solved < 4; ++solved) {
      if (solved == run)
        continue;
      int others[2];
      int n = 0;
      for (int ch = 0; ch < 4; ++ch)
        if (ch != run && ch != solved)
          others[n++] = ch;
      for (int corner = 0; corner < 4; ++corner) {
        auto inks = [&](double u, double v) {
          std::array<double, 4> d{};
          d[run] = 100 * u;
          d[solved] = 100 * v;
          // Bit 0 of the corner fills the first fixed ink and bit 1 the second: corner 2 gives 0
          // and 100.
          d[others[0]] = corner & 1 ? 100 : 0;
          d[others[1]] = corner & 2 ? 100 : 0;
          return d;
        };
        std::vector<std::array<double, 4>> scan;
        for (int i = 0; i <= kSteps; ++i)
          for (int j = 0; j <= kScan; ++j)
            scan.push_back(inks(double(i) / kSteps, double(j) / kScan));
        const std::vector<cmsCIELab> scanned = convert(scan);
        struct Bracket {
          int step, cell;
          double lo, hi;
          bool lowBelow;
        };
        std::vector<Bracket> brackets;
        for (int i = 0; i <= kSteps; ++i)
          for (int j = 0; j < kScan; ++j) {
            // Each step holds kScan + 1 = 17 points, so step 2, point 3 lies at 2 * 17 + 3 = 37. A
            // lightness equal to L_ counts as below, here and in the bisection alike.
            const bool below1 = scanned[i * (kScan + 1) + j].L <= L_;
            const bool below2 = scanned[i * (kScan + 1) + j + 1].L <= L_;
            if (below1 != below2)
              brackets.push_back({i, j, double(j) / kScan, double(j + 1) / kScan, below1});
          }
        std::vector<cmsCIELab> found(brackets.size());
        // Halves all the brackets together, with one conversion a round. The low end keeps its
        // side of L_: from 0.5 to 0.5625 the middle is 0.53125, which replaces lo if it lies on
        // lo's side and hi otherwise. After the last round found holds the colours of the last
        // middles, in the order of the brackets.
        for (int it = 0; it < 30 && !brackets.empty(); ++it) {
          std::vector<std::array<double, 4>> middles;
          for (const Bracket& b : brackets)
            middles.push_back(inks(double(b.step) / kSteps, (b.lo + b.hi) / 2));
          found = convert(middles);
          for (size_t k = 0; k < brackets.size(); ++k) {
            const double m = (brackets[k].lo + brackets[k].hi) / 2;
            ((found[k].L <= L_) == brackets[k].lowBelow ? brackets[k].lo : brackets[k].hi) = m;
          }
        }
        // The curve runs on from one step of the running ink to the next.
        for (size_t k = 0; k < brackets.size(); ++k)
          for (size_t m = k + 1; m < brackets.size() && brackets[m].step <= brackets[k].step + 1; ++m)
            if (brackets[m].step == brackets[k].step + 1 && std::abs(brackets[m].cell - brackets[k].cell) <= 1)
              lines_.push_back({found[k].a, found[k].b, found[m].a, found[m].b});
      }
    }
}

std::vector<cmsCIELab> LittleCmsSlice::convert(const std::vector<std::array<double, 4>>& inks) const {
  std::vector<cmsCIELab> out(inks.size());
  if (!inks.empty())
    cmsDoTransform(transform_, inks.data(), out.data(), cmsUInt32Number(inks.size()));
  return out;
}

double farthestAlong(const std::vector<std::array<double, 4>>& lines, double hue) {
  const double c = std::cos(hue * M_PI / 180), s = std::sin(hue * M_PI / 180);
  double best = 0;
  for (const auto& l : lines) {
    // Each end's side of the ray's line: a line that meets it has ends on
    // both sides (or one on it).
    const double s1 = l[0] * s - l[1] * c, s2 = l[2] * s - l[3] * c;
    // For hue 0 the side is -b: a line from (10, -5) to (30, 5) has s1 = 5 and s2 = -5, so f = 0.5
    // and it meets the ray at a = 20.
    if ((s1 > 0) == (s2 > 0) && s1 != 0)
      continue;
    // Past the test above the two are equal only when both are 0, which would divide 0 by 0.
    const double f = s1 == s2 ? 0 : s1 / (s1 - s2);
    // The point is projected on the ray's direction, so a meeting behind the grey axis comes out
    // negative and loses to the starting 0.
    best = std::max(best, (l[0] + f * (l[2] - l[0])) * c + (l[1] + f * (l[3] - l[1])) * s);
  }
  return best;
}

}  // namespace gamuttest
