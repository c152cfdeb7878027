// The layout pop-ups, their stored rows, the legacy label and the model labels.
#include "ChartsFixture.h"

#include "ConfigurationUtilities.h"
#include "KvDeviceHelper.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "kvCheckButton.h"
#include "kvPopupMenu.h"

#include <QLabel>

using namespace chartstest;

namespace {
// The preferences and the region are static, so a test sets them first and then builds a page,
// which takes its rows from them and writes corrected ones back.
class LayoutOptions : public ChartsTest {
 protected:
  void SetUp() override {
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
  }
  // Gives each row as text=tag, for example A4=2, so one comparison covers order, wording and tag.
  // The tag must hold an int, as its pointer is used without a check.
  static QStringList rows(const kvPopupMenu* popup) {
    QStringList out;
    for (qint64 i = 0; i < popup->ListCount(); ++i)
      out << QString("%1=%2").arg(popup->List(i)).arg(*popup->RowTag(i).as<int>());
    return out;
  }
  static qint64 stored(const char* key) { return Preferences::userPrefs->IntegerValue(key); }
};
} // namespace

TEST_F(LayoutOptions, RowsAndTagsByRegion) {
  ConfigurationUtilities::currentRegion = "NA";
  auto& p = makePage(0);
  EXPECT_EQ(rows(p.PageSize[0]), (QStringList{"US Letter=24", "US Legal=23", "Tabloid=17"}));
  EXPECT_EQ(p.PageSize[0]->ListIndex(), 0);
  EXPECT_EQ(rows(p.orientation[1]), (QStringList{"Portrait=0", "Landscape=1"}));
  EXPECT_EQ(rows(p.PatchSize[1]),
            (QStringList{"Minimum Patch Size=0", "Medium Patch Size=25", "Large Patch Size=50"}));
  ConfigurationUtilities::currentRegion = "EU";
  // Rows count from 0, so 2 is the third format, SRA3. A3 and SRA3 share the tag 3, which is why
  // the selection is checked by its text.
  Preferences::userPrefs->IntegerValue("LastPageFormatSelected", 2);
  auto& eu = makePage(0);
  EXPECT_EQ(rows(eu.PageSize[0]), (QStringList{"A3=3", "A4=2", "SRA3=3"}));
  EXPECT_EQ(eu.PageSize[0]->Text(), "SRA3");
}

TEST_F(LayoutOptions, StoredRowsAreClampedAndWrittenBack) {
  const struct {
    const char* key;
    // A row past the end becomes the last one, 7 to 2 with three formats and 9 to 1 with two
    // orientations. One below zero becomes -1, no selection, and a valid row such as 1 stays.
    qint64 value, expected;
  } cases[] = {{"LastPageFormatSelected", 7, 2},   {"LastPageFormatSelected", -5, -1},
               {"ProfileTargetPaperOrientation", 9, 1}, {"DefaultPatchSize", -2, -1},
               {"DefaultPatchSize", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
    Preferences::userPrefs->IntegerValue(c.key, c.value);
    auto& p = makePage(0);
    kvPopupMenu* popup = QString(c.key) == "LastPageFormatSelected"          ? p.PageSize[0]
                         : QString(c.key) == "ProfileTargetPaperOrientation" ? p.orientation[0]
                                                                             : p.PatchSize[0];
    EXPECT_EQ(popup->ListIndex(), c.expected);
    EXPECT_EQ(stored(c.key), c.expected);
    Preferences::userPrefs->IntegerValue(c.key, 0);
  }
}

TEST_F(LayoutOptions, UnknownRegionStoresNoFormat) {
  ConfigurationUtilities::currentRegion = "";
  Preferences::userPrefs->IntegerValue("LastPageFormatSelected", 1);
  auto& p = makePage(0);
  EXPECT_EQ(p.PageSize[0]->ListCount(), 0);
  // With no rows the last index is -1, so the stored 1 ends there just as a too large row ends on
  // the last one.
  EXPECT_EQ(stored("LastPageFormatSelected"), -1);
}

TEST_F(LayoutOptions, AChangeIsStoredAndRegenerates) {
  auto& p = makePage(0, 1);
  const auto before = p.getSelectedTarget();
  ASSERT_TRUE(before);
  p.orientation[0]->setListIndex(1);
  EXPECT_EQ(stored("ProfileTargetPaperOrientation"), 1);
  ASSERT_TRUE(p.getSelectedTarget());
  EXPECT_NE(p.getSelectedTarget(), before);
  EXPECT_EQ(p.getSelectedTarget()->chartBuilder->GetPaperOrientation(), 1);
  // A page opened later starts on Landscape.
  auto& later = makePage(1);
  // The change was made on the pop-up at index 0 and shows on the one at index 1: both use the
  // same stored row.
  EXPECT_EQ(later.orientation[1]->ListIndex(), 1);
}

TEST_F(LayoutOptions, LegacyLabelTogglesOnReleaseInsideIncludingItsEdges) {
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(0, 0);
  QLabel* label = p.S_LegacyMode[0];
  kvCheckButton* box = p.CB_LegacyMode[0];
  ASSERT_FALSE(box->Value());
  // Width and height lie on the far edge and still count as inside, as does 0, 0 below; -1 is the
  // first position outside and changes nothing.
  p.S_LegacyMode_MouseUp(0, label->width(), label->height());
  EXPECT_TRUE(box->Value());
  EXPECT_EQ(p.deviceType, "ZaDav 2");
  p.S_LegacyMode_MouseUp(0, -1, 0);
  EXPECT_TRUE(box->Value());
  p.S_LegacyMode_MouseUp(0, 0, 0);
  EXPECT_FALSE(box->Value());
  EXPECT_EQ(p.deviceType, "ZaDav 3");
}

TEST_F(LayoutOptions, ModelLabelsAndIdentities) {
  auto& p = makePage(0);
  // The order of the cases matters, as they share one page and a label keeps its text until its
  // own device is set. Index 0 changes only the handheld label, 2 only the reader's and 1 neither.
  // So the case with index 1 still expects ZaDav 3 although model 1 is set, and the last case
  // expects the QeSorta left by index 2, not the Qe Sorta the page began with.
  const struct {
    int index;
    qint64 zaDav, sorta;
    bool la;
    const char* handheld;
    const char* reader;
  } cases[] = {{0, 1, 0, false, "ZaDav", "Qe Sorta"},     {0, 2, 0, false, "ZaDav 2", "Qe Sorta"},
               {0, 0, 0, true, "ZaDav 3 Plus", "Qe Sorta"}, {0, 3, 0, false, "ZaDav 3", "Qe Sorta"},
               {2, 3, 2, false, "ZaDav 3", "QeSorta XL"},   {2, 3, 4, false, "ZaDav 3", "QeSorta 2 XL"},
               {2, 3, 3, false, "ZaDav 3", "QeSorta 2"},    {2, 3, 1, false, "ZaDav 3", "QeSorta"},
               {1, 1, 1, false, "ZaDav 3", "QeSorta"},
               // No handheld known: the family's name.
               {0, 0, 0, false, "ZaDav", "QeSorta"}};
  for (const auto& c : cases) {
    KvDeviceHelper::LastUsedZaDav = c.zaDav;
    KvDeviceHelper::LastUsedQeSorta = c.sorta;
    const bool la = c.la;
    // The hook is static and outlives this pass of the loop, so it captures the value and not a
    // reference.
    TargetSelectionByDeviceWidget::isZaDav3LA = [la] { return la; };
    p.setDeviceText(c.index);
    EXPECT_EQ(p.QeiProlabel->text(), c.handheld);
    EXPECT_EQ(p.QeSortalabel->text(), c.reader);
    EXPECT_EQ(p.QeTarvolabel->text(), "QeTarvo");
  }
  EXPECT_EQ(p.deviceImage_getDeviceIdentity(0), "Za Dav");
  EXPECT_EQ(p.deviceImage_getDeviceIdentity(1), "Qe Tarvo");
  EXPECT_EQ(p.deviceImage_getDeviceIdentity(2), "Qe Sorta");
  EXPECT_EQ(p.deviceImage_getDeviceIdentity(3), "");
}
