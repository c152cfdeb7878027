// The synthetic targets' reference files of the test data (made by the
// build, see platform/vantor/tools/MakeScanTargets.cpp) read by the
// program's own readers: the dialect each is detected as, the target kind
// it reports and its patches.
#include "formats/cgats/CGATSFile.h"
#include "core/MeasuredColorValue.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString reference(const char* name) { return QStringLiteral(VANTOR_SCAN_DATA "/references/") + QLatin1String(name); }

} // namespace

TEST(SyntheticReferences, EachIsReadAsTheKindOfItsTarget) {
  struct Case {
    const char* file;
    int kind;  // the reader's target kind: the scanner target type plus 2
    int patches;
  } cases[] = {
      {"R2301_DRVR_Korvel.txt", 4, 288},   {"T2301_DRVT_Korvel.txt", 5, 288},   {"R1_2301.Q60", 6, 264},
      {"E1_2301.Q60", 7, 264},             {"E3_2301.Q60", 8, 264},             {"Varnholt_R2301.IT8", 9, 288},
      {"Varnholt_T2301_4x5.IT8", 11, 288}, {"Varnholt_T2301_35mm.IT8", 11, 288}, {"LaserSoft_R2301.txt", 12, 288},
      {"LaserSoft_T2301_4x5.txt", 14, 288}, {"LaserSoft_T2301_35mm.txt", 14, 288}, {"HCT_R2301.txt", 15, 540},
      {"HCT_T4x5_2301.txt", 16, 540},       {"HCT_T35mm_2301.txt", 17, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> file(CGATSFile::openFile(reference(c.file), options));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(options.selectedCGATSVersion, c.kind >= 15 ? 6 : 5);
    QList<KvCT::Patch> patches;
    ASSERT_EQ(file->loadReference(reference(c.file), patches), 0);
    EXPECT_EQ(file->targetKind(), c.kind);
    ASSERT_EQ(patches.size(), c.patches);
    // Every patch holds its reference L*a*b*; the HCT patches their place.
    for (const KvCT::Patch& p : patches) {
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(p.measuredColor(eIlluminationNone, measured));
      KvCT::ColorValue* lab = nullptr;
      EXPECT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
    }
    if (c.kind >= 15) {
      EXPECT_EQ(patches.first().location().row(), 1);
      EXPECT_EQ(patches.first().location().column(), 1);
      EXPECT_EQ(patches.last().location().row(), 22);
    }
  }
}

// The two built-in Tabula references are of the earlier product's dialect.
TEST(SyntheticReferences, TheTabulaReferencesAreOfTheEarlierProductsDialect) {
  for (const char* name : {"Tabula24.txt", "TabulaSG.txt"}) {
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> file(CGATSFile::openFile(reference(name), options));
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(options.selectedCGATSVersion, 3) << name;
  }
}
