/*
 * Exercises a chart record as it is created, edited, reset, written out as text attributes and
 * read back. The attribute map is the common route: values go in through setters and are checked
 * as text, or the other way round. The gloss level reaches furthest, because it picks both the
 * exported gloss name and the list of reference patches.
 */
#include "core/REZInfo.h"

#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"

#include <gtest/gtest.h>

TEST(REZInfo, NewRecordAttributes) {
  REZInfo rez;
  const QMap<QString, QString> attributes = rez.getAttributes();
  // QMap returns its keys sorted, so this list is in string order: "N35Index" comes before
  // "N5Index" because '3' sorts before '5'.
  EXPECT_EQ(attributes.keys(), (QStringList{"GlossLevel", "GrayChartType", "N35Index", "N5Index", "N65Index",
                                            "N8Index", "TitleString"}));
  EXPECT_TRUE(attributes.value("TitleString").isEmpty());
  EXPECT_EQ(attributes.value("GlossLevel"), "High Gloss");
  EXPECT_EQ(attributes.value("GrayChartType"), "0");
  for (const char* key : {"N8Index", "N65Index", "N5Index", "N35Index"})
    EXPECT_EQ(attributes.value(key), "-1") << key;
}

TEST(REZInfo, GrayIndicesComeInReferenceOrder) {
  REZInfo rez;
  rez.setN8Index(2);
  rez.setN65Index(5);
  // An index that is not set keeps its place as -1, so the position alone tells which gray a
  // number belongs to.
  EXPECT_EQ(rez.getGrayIndices(), (std::vector<int64_t>{2, 5, -1, -1}));
  rez.setN5Index(7);
  rez.setN35Index(9);
  EXPECT_EQ(rez.getGrayIndices(), (std::vector<int64_t>{2, 5, 7, 9}));
}

TEST(REZInfo, ResetKeepsTheGrayChartType) {
  REZInfo rez;
  rez.setTitle("grey");
  rez.setGlossLevel(1);
  rez.setN8Index(3);
  rez.setPatches(QList<KvCT::Patch>{KvCT::Patch(), KvCT::Patch()});
  rez.onGrayChartUpdated(1);
  rez.onTestChartUpdated("Core");
  // The chart type set to 1 must outlive the chart update that follows it, while the other fields
  // return to the values of a new record.
  EXPECT_EQ(rez.getGrayChartType(), 1);
  EXPECT_TRUE(rez.getTitle().isEmpty());
  EXPECT_FALSE(rez.hasPatches());
  EXPECT_EQ(rez.getGlossLevel(), 0);
  EXPECT_EQ(rez.getGrayIndices(), (std::vector<int64_t>{-1, -1, -1, -1}));
}

struct GlossCase {
  QString name;
  int level;
};

class REZGlossNames : public ::testing::TestWithParam<GlossCase> {};

TEST_P(REZGlossNames, ReadsTheLevelByExactName) {
  REZInfo rez;
  // No case expects 7, so a result of 0 shows that the name was read and not that an old level
  // stayed.
  rez.setGlossLevel(7);
  rez.setAttributes({{"GlossLevel", GetParam().name}});
  EXPECT_EQ(rez.getGlossLevel(), GetParam().level);
}

// Matching is case-sensitive, and an unrecognised name falls back to 0, not to -1: "matte" and
// "Satin" both read as High Gloss.
INSTANTIATE_TEST_SUITE_P(Names, REZGlossNames,
                         ::testing::Values(GlossCase{"Unknown", -1}, GlossCase{"High Gloss", 0}, GlossCase{"Matte", 1},
                                           GlossCase{"matte", 0}, GlossCase{"Satin", 0}));

TEST(REZInfo, AttributesRoundTripAndMalformedNumbersReadAsZero) {
  REZInfo rez;
  rez.setTitle("REZ chart");
  rez.setGlossLevel(1);
  rez.onGrayChartUpdated(1);
  rez.setN8Index(1);
  rez.setN65Index(4);
  rez.setN5Index(6);
  rez.setN35Index(8);
  REZInfo back;
  back.setAttributes(rez.getAttributes());
  EXPECT_EQ(back.getAttributes(), rez.getAttributes());

  back.setAttributes({{"N8Index", "abc"}});
  EXPECT_EQ(back.getN8Index(), 0);
  back.setAttributes({{"N5Index", "3"}});
  // Attributes missing from the map leave their fields alone: 0 comes from "abc" before, 3 from
  // this call, and 4 and 8 from the round trip.
  EXPECT_EQ(back.getGrayIndices(), (std::vector<int64_t>{0, 4, 3, 8}));
  EXPECT_EQ(back.getTitle(), "REZ chart");
}

TEST(REZInfo, ReferencePatchesFollowTheGlossLevel) {
  REZInfo rez;
  const QList<KvCT::Patch>* gloss = &rez.getReferencePatches();
  ASSERT_EQ(gloss->size(), 4);
  // The same address comes back, so a repeated call does not build a new list.
  EXPECT_EQ(&rez.getReferencePatches(), gloss);
  rez.setGlossLevel(1);
  const QList<KvCT::Patch>& matte = rez.getReferencePatches();
  ASSERT_EQ(matte.size(), 4);
  KvCT::MeasuredColorValue* glossN8 = nullptr;
  KvCT::MeasuredColorValue* matteN8 = nullptr;
  // The gloss list is still read after the switch to matte, so the two levels need separate lists.
  ASSERT_TRUE(gloss->first().measuredColor(eIlluminationM2, glossN8));
  ASSERT_TRUE(matte.first().measuredColor(eIlluminationM2, matteN8));
  KvCT::ColorValue* a = nullptr;
  KvCT::ColorValue* b = nullptr;
  ASSERT_TRUE(glossN8->colorValue(KvCT::KvCS_Spectral, a));
  ASSERT_TRUE(matteN8->colorValue(KvCT::KvCS_Spectral, b));
  std::vector<double> glossValues;
  std::vector<double> matteValues;
  auto* glossSpectrum = static_cast<KvCT::SpectralColorValue*>(a);
  auto* matteSpectrum = static_cast<KvCT::SpectralColorValue*>(b);
  ASSERT_TRUE(glossSpectrum->coordinates(glossSpectrum->range(), glossValues));
  ASSERT_TRUE(matteSpectrum->coordinates(matteSpectrum->range(), matteValues));
  EXPECT_EQ(glossValues.size(), 36u);
  EXPECT_NE(glossValues, matteValues);
  // Unlike an unknown name, an unknown number has no fallback: both the patches and the exported
  // name are empty.
  rez.setGlossLevel(5);
  EXPECT_TRUE(rez.getReferencePatches().isEmpty());
  EXPECT_TRUE(rez.getAttributes().value("GlossLevel").isEmpty());
}

TEST(REZInfo, SetPatchesCopiesTheList) {
  REZInfo rez;
  QList<KvCT::Patch> patches{KvCT::Patch(), KvCT::Patch(), KvCT::Patch()};
  patches[1].setPatchIndex(11);
  rez.setPatches(patches);
  patches[1].setPatchIndex(99);
  ASSERT_EQ(rez.getPatches().size(), 3);
  EXPECT_EQ(rez.getPatches()[1].patchIndex(), 11);
}
