// Which charts the page offers for an instrument family and workflow.
#include "ChartsFixture.h"

#include "DeviceButton.h"
#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "KvDeviceHelper.h"
#include "TestSupport.h"
#include "kvCheckButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using namespace chartstest;

namespace {
// Tests that list charts on the real engine. Each sets the last used model and writes its files
// first, then lets makePage press a family button, because that press fills the list.
class Catalogue : public ChartsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the resources folder that the profiles are
    // then copied into.
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
  }
  // The second place verification charts come from. The folder here is named after the family,
  // while the configuration folder used by these tests is named after the model, such as "ZaDav
  // 3".
  QString supportReferences(const QString& family) {
    return Extensions::GetSupportFolder("VIZi3") + "/References/" + family;
  }
};
} // namespace

// "CMYK 50" depends on the release stage: it leads the list at stages 0 and 1 and is gone at 2 and
// 3. The 2989-patch row appears for families 1 and 2 but not for family 0.
TEST_F(Catalogue, ProfileRowsByFamilyAndReleaseStage) {
  const struct {
    int family;
    qint64 zaDav;
    int stage;
    QStringList rows;
    const char* deviceType;
  } cases[] = {
      {0, 1, 3, {"Profile ECI", "Profile 917 Patches", "Profile 1379 Patches"}, "ZaDav"},
      {0, 3, 1, {"CMYK 50", "Profile ECI", "Profile 917 Patches", "Profile 1379 Patches"}, "ZaDav 3"},
      {0, 3, 2, {"Profile ECI", "Profile 917 Patches", "Profile 1379 Patches"}, "ZaDav 3"},
      {1, 0, 3, {"Profile ECI", "Profile 917 Patches", "Profile 1379 Patches", "Profile 2989 Patches"}, "QeTarvo"},
      {2, 0, 0,
       {"CMYK 50", "Profile ECI", "Profile 917 Patches", "Profile 1379 Patches", "Profile 2989 Patches"},
       "QeSorta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " stage " << c.stage);
    KvDeviceHelper::LastUsedZaDav = c.zaDav;
    // The hook is static and outlives this loop, so the lambda holds its own copy of the number
    // and not a reference to the table row.
    const int stage = c.stage;
    TargetSelectionByDeviceWidget::releaseStage = [stage] { return stage; };
    // The list only: no chart is generated before a page format is chosen.
    ConfigurationUtilities::currentRegion = "";
    // makePage destroys the page of the previous pass, so this reference holds only until the next
    // call.
    auto& p = makePage(0, c.family);
    EXPECT_EQ(rowNames(p.TargetList[0]), c.rows);
    EXPECT_EQ(p.deviceType, c.deviceType);
    // A listing leaves its first row selected, even when no chart is built for it.
    EXPECT_EQ(TargetSelectionByDeviceWidget::selectedRow(p.TargetList[0]), 0);
  }
}

// Listing without a pressed family changes nothing: the four rows, the device type and the M1 flag
// of family 1 all stay.
TEST_F(Catalogue, NoFamilyKeepsWhatThePreviousListingLeft) {
  ConfigurationUtilities::currentRegion = "";
  auto& p = makePage(0, 1);
  ASSERT_EQ(p.TargetList[0]->rowCount(), 4);
  for (auto* b : p.deviceImage)
    b->setIsSelected(false, false);
  p.listTargets();
  EXPECT_EQ(p.TargetList[0]->rowCount(), 4);
  EXPECT_EQ(p.deviceType, "QeTarvo");
  EXPECT_TRUE(p.noM1Support);
}

// Switching legacy mode on changes the device type from "ZaDav 3" to "ZaDav 2" at once, with no
// listTargets call from the test.
TEST_F(Catalogue, LegacyControlsOnlyForTheThirdGenerationHandheld) {
  ConfigurationUtilities::currentRegion = "";
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(0, 0);
  EXPECT_FALSE(p.CB_LegacyMode[0]->isHidden());
  EXPECT_EQ(p.deviceType, "ZaDav 3");
  p.CB_LegacyMode[0]->setValue(true);
  EXPECT_EQ(p.deviceType, "ZaDav 2");
  EXPECT_FALSE(p.noM1Support);
  // Without legacy mode, modelOf names the device "ZaDav 3" for 0 as well as for 3, so that name
  // alone does not decide whether the control shows.
  KvDeviceHelper::LastUsedZaDav = 0;
  p.listTargets();
  EXPECT_TRUE(p.CB_LegacyMode[0]->isHidden());
}

// Three of the five configuration files must drop out: the ".bak" ending, the broken XML, and the
// chart with no tolerance name and type 0. The ending is matched without regard to case, so
// "A.REFERENCE" counts. Support rows follow the configuration rows even where the alphabet says
// otherwise, which puts Mike after Zulu.
TEST_F(Catalogue, VerificationRowsConfigurationSortedThenSupport) {
  const QString model = configuration + "/References/ZaDav 3";
  writeReference(model + "/Z.reference", "Zulu", 2, "SetZ");
  writeReference(model + "/A.REFERENCE", "Alpha", 2, "SetA");
  writeReference(model + "/B.reference.bak", "Backup", 2, "SetB");
  vdt::test::writeFile(model + "/broken.reference", "<Document><kvChart");
  writeReference(model + "/NoSet.reference", "Without set", 0, "");
  writeReference(supportReferences("ZaDav") + "/M.reference", "Mike", 1, "SetM");
  // SetB gets a tolerance file too, so that only the file ending can keep "Backup" out of the
  // list.
  for (const char* set : {"SetZ", "SetA", "SetB", "SetM"})
    writeToleranceSet(configuration + "/tolerances", set);
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(2, 0);
  EXPECT_EQ(rowNames(p.TargetList[2]), (QStringList{"Alpha", "Zulu", "Mike"}));
  ASSERT_TRUE(p.getSelectedTarget());
  EXPECT_EQ(p.getSelectedTarget()->getTestChartName(), "Alpha");
  EXPECT_FALSE(p.RemoveCustomVerificationTarget->isEnabled());
  // Row 2 is Mike, the one row from the support folder. Removal is enabled for it and disabled for
  // row 0, which comes from the configuration folder.
  p.TargetList[2]->selectRow(2);
  EXPECT_EQ(p.getSelectedTarget()->getTestChartName(), "Mike");
  EXPECT_TRUE(p.RemoveCustomVerificationTarget->isEnabled());
  // The row and the selection share one chart.
  EXPECT_EQ(TargetSelectionByDeviceWidget::chartTag(p.TargetList[2], 2).as<kvChartMeasurementGrid>(),
            p.getSelectedTarget());
}

TEST_F(Catalogue, VerificationRowsNeedTheirToleranceFile) {
  const QString model = configuration + "/References/ZaDav 3";
  writeReference(model + "/A.reference", "Alpha", 2, "SetA");
  writeReference(model + "/B.reference", "Bravo", 2, "Missing");
  writeReference(model + "/C.reference", "Charlie", 2, "Empty");
  // Joined to the tolerance folder, this name would lead back to the existing SetA.qet, so the row
  // can only be missing because the name itself is refused.
  writeReference(model + "/D.reference", "Delta", 2, "../tolerances/SetA");
  // writeReference stores "ISO Coated" in each reference, so a different format here shows which
  // of the two files was used.
  writeToleranceSet(configuration + "/tolerances", "SetA", "Verification 3x24");
  vdt::test::writeFile(configuration + "/tolerances/Empty.qet", "<Tolerances Name=\"Empty\" ChartFormat=\"x\"/>");
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(2, 0);
  // No file, a file without sets, and a name reaching out of the folder offer nothing.
  EXPECT_EQ(rowNames(p.TargetList[2]), QStringList{"Alpha"});
  ASSERT_TRUE(p.getSelectedTarget());
  // The set's file, not the reference, gives the chart format.
  EXPECT_EQ(p.getSelectedTarget()->getTestChartFormat(), "Verification 3x24");
}

// The reference and its tolerance file are both complete, so the empty list follows from the
// family. The device type is still set.
TEST_F(Catalogue, ChartReaderHasNoVerificationCharts) {
  writeReference(configuration + "/References/QeSorta/A.reference", "Alpha", 1, "SetA");
  writeToleranceSet(configuration + "/tolerances", "SetA");
  auto& p = makePage(2, 2);
  EXPECT_EQ(p.TargetList[2]->rowCount(), 0);
  EXPECT_FALSE(p.getHasTargetSelection());
  EXPECT_EQ(p.deviceType, "QeSorta");
}

TEST_F(Catalogue, OptimisationRowsBooksThenCollectionsWithColours) {
  using vdt::measuring::OptimizationSource;
  auto book = std::make_shared<OptimizationSource>();
  book->title = "Book (M1)";
  book->cover = QImage(60, 76, QImage::Format_ARGB32);
  book->cover.fill(QColor(1, 2, 3));
  auto full = std::make_shared<OptimizationSource>();
  full->kind = OptimizationSource::Kind::Collection;
  full->title = "Mine";
  full->colourCount = 2;
  // Copied from the full collection, so only the title and the colour count differ, and the count
  // of 0 is what drops the row.
  auto empty = std::make_shared<OptimizationSource>(*full);
  empty->title = "Empty";
  empty->colourCount = 0;
  // The order full, empty, book makes the test prove that books are moved to the front. The lambda
  // shares ownership of the sources until TearDown clears the hook.
  vdt::measuring::optimizationSources = [=] { return QVector<vdt::measuring::OptimizationSourcePtr>{full, empty, book}; };
  auto& p = makePage(1, 1);
  EXPECT_EQ(rowNames(p.TargetList[1]), (QStringList{"Book (M1)", "Mine"}));
  // A book's row picture is its cover alone.
  EXPECT_EQ(TargetSelectionByDeviceWidget::rowPicture(p.TargetList[1], 0).convertToFormat(QImage::Format_ARGB32),
            book->cover);
  // No profile to optimise: no chart.
  EXPECT_FALSE(p.getHasTargetSelection());
}

// The same page is listed twice. Model 1 lacks M1 and draws the title at grey level 128, model 2
// has it and draws at 255. Each model reads its own folder, hence two references, while one
// tolerance file serves both.
TEST_F(Catalogue, M1RowsAreGreyForModelsWithoutM1) {
  writeReference(configuration + "/References/ZaDav/X.reference", "Press (M1)", 2, "SetX");
  writeReference(configuration + "/References/ZaDav 2/X.reference", "Press (M1)", 2, "SetX");
  writeToleranceSet(configuration + "/tolerances", "SetX");
  auto textColour = [](const QImage& picture) {
    // The title starts at x 42; find its first drawn pixel.
    for (int y = 3; y < picture.height() / 2; ++y)
      for (int x = 42; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        // Only the two full text levels count. Coloured pixels and blended edges of letters are
        // passed over, and -1 means that no title pixel was found.
        if (c.red() == c.green() && c.green() == c.blue() && (c.red() == 128 || c.red() == 255))
          return c.red();
      }
    return -1;
  };
  KvDeviceHelper::LastUsedZaDav = 1;
  auto& p = makePage(2, 0);
  ASSERT_EQ(p.TargetList[2]->rowCount(), 1);
  EXPECT_EQ(textColour(TargetSelectionByDeviceWidget::rowPicture(p.TargetList[2], 0)), 128);
  KvDeviceHelper::LastUsedZaDav = 2;
  // The page takes up a changed model number only when it lists again.
  p.listTargets();
  ASSERT_EQ(p.TargetList[2]->rowCount(), 1);
  EXPECT_EQ(textColour(TargetSelectionByDeviceWidget::rowPicture(p.TargetList[2], 0)), 255);
}
