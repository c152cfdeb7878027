// The export options panel: its defaults, the page of each file type and the
// event that Export raises with the chosen tags.
#include "ExportSpotColours.h"
#include "SkinFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

struct Raised {
  int ncp = 0, ase = 0;
  qint64 dataType = -1;
  Vantor::KvICCProfileVersion version = -1;
};

class ExportOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = std::make_unique<skintest::TestSkin>();
    panel = std::make_unique<ExportSpotColours>();
    panel->show();
    ASSERT_TRUE(panel->isOpened());
  }
  void connectBoth() {
    QObject::connect(panel.get(), &ExportSpotColours::doExportNCP, [this](qint64 type, Vantor::KvICCProfileVersion v) {
      ++raised.ncp;
      raised.dataType = type;
      raised.version = v;
    });
    QObject::connect(panel.get(), &ExportSpotColours::doExportAdobeSwatchExchange, [this](qint64 type) {
      ++raised.ase;
      raised.dataType = type;
    });
  }
  void pressExport() { QTest::mouseClick(panel->exportSelection(), Qt::LeftButton, {}, QPoint(5, 5)); }

  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<ExportSpotColours> panel;
  Raised raised;
};

} // namespace

TEST_F(ExportOptions, NewPanelShowsTheProfileDefaults) {
  EXPECT_EQ(panel->StaticText4()->text(), "File Type");
  EXPECT_EQ(panel->spotColourExportFileType()->Text(), "Named Color Profile");
  EXPECT_EQ(panel->options()->currentIndex(), 0);
  EXPECT_EQ(panel->StaticText2()->text(), "Lab Values");
  EXPECT_EQ(panel->spotColourExportLabValues()->Text(), "Device Achievable Lab");
  EXPECT_EQ(panel->StaticText1()->text(), "ICC Version");
  EXPECT_EQ(panel->profileVersion()->Text(), "4");
  EXPECT_FALSE(panel->spotColourExportLabValuesAdobe()->isVisible());
  EXPECT_EQ(panel->spotColourExportLabValuesAdobe()->ListCount(), 3);
  EXPECT_EQ(panel->exportSelection()->Caption(), "Export");
  EXPECT_EQ(panel->exportSelection()->geometry(), QRect(234, 123, 150, 31));
  EXPECT_EQ(panel->profileVersion()->mapTo(panel.get(), QPoint(0, 0)), QPoint(132, 68));
}

TEST_F(ExportOptions, ExportRaisesTheChosenTags) {
  connectBoth();
  const struct {
    qint64 fileType, labValues, version, adobe;
    int ncp, ase;
    qint64 dataType;
    Vantor::KvICCProfileVersion expectedVersion;
  } cases[] = {
      {0, 0, 1, 0, 1, 0, 0, 4},  // the defaults
      {0, 1, 0, 0, 1, 0, 1, 2},  // original Lab, version 2 (the tag, not the row)
      {1, 0, 1, 0, 0, 1, 0, -1},
      {1, 1, 0, 2, 0, 1, 2, -1},  // CMYK; the hidden page's choices are not read
  };
  for (const auto& c : cases) {
    raised = Raised();
    panel->spotColourExportFileType()->setListIndex(c.fileType);
    panel->spotColourExportLabValues()->setListIndex(c.labValues);
    panel->profileVersion()->setListIndex(c.version);
    panel->spotColourExportLabValuesAdobe()->setListIndex(c.adobe);
    EXPECT_EQ(panel->options()->currentIndex(), c.fileType);
    pressExport();
    EXPECT_EQ(raised.ncp, c.ncp);
    EXPECT_EQ(raised.ase, c.ase);
    EXPECT_EQ(raised.dataType, c.dataType);
    EXPECT_EQ(raised.version, c.expectedVersion);
  }
}

TEST_F(ExportOptions, SwitchingTypesKeepsBothPagesChoices) {
  panel->spotColourExportLabValues()->setListIndex(1);
  panel->spotColourExportFileType()->setListIndex(1);
  EXPECT_TRUE(panel->spotColourExportLabValuesAdobe()->isVisible());
  EXPECT_FALSE(panel->spotColourExportLabValues()->isVisible());
  panel->spotColourExportLabValuesAdobe()->setListIndex(2);
  panel->spotColourExportFileType()->setListIndex(1);  // the same again
  EXPECT_EQ(panel->options()->currentIndex(), 1);
  panel->spotColourExportFileType()->setListIndex(0);
  EXPECT_EQ(panel->spotColourExportLabValues()->ListIndex(), 1);
  EXPECT_EQ(panel->spotColourExportLabValuesAdobe()->ListIndex(), 2);
}

TEST_F(ExportOptions, UnhandledEventsDoNothing) {
  int other = 0;
  QObject::connect(panel.get(), &ExportSpotColours::doExportAdobeSwatchExchange, [&other](qint64) { ++other; });
  pressExport();  // the profile's event has no handler
  EXPECT_EQ(other, 0);
}
