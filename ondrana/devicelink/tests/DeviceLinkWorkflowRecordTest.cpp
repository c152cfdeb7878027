/*
 * Checks how a link workflow record turns into two string maps, one of link parameters and one of
 * workflow attributes, and back again. The tests fill a map from one record, read it into a
 * freshly made second record and compare the fields, so a key spelled differently on the two sides
 * shows up as a lost value. Defaults are pinned as exact text, and the colour kind names are
 * checked at both ends of their range.
 */
#include "DeviceLinkWorkflowRecord.h"

#include <gtest/gtest.h>

TEST(DeviceLinkWorkflowRecord, NewRecordWritesTheDefaultLinkParameters) {
  const DeviceLinkWorkflowRecord record;
  QMap<QString, QString> p;
  record.getLinkParameters(p);
  // Three general keys, four groups with one key for each of the seven colour kinds, and ten
  // black, ink, table and smoothing keys: 41 in all. A key added or dropped changes this sum.
  EXPECT_EQ(p.size(), 3 + 4 * 7 + 10);
  // MaxBlack and MaximumBlack are separate keys: the first holds a number, the second a 0 or 1
  // flag.
  const std::pair<const char*, const char*> expected[] = {
      {"ProfileVersion", "1"},     {"ColorMapping", "0"},        {"LinkBlackGenerationType", "1"},
      {"SolidInkMappingBlack", "1"}, {"SolidInkMappingCyan", "0"}, {"PreserveBlue", "0"},
      {"ToneRangeRed", "0"},       {"ColorRangeGreen", "0"},     {"BlackStart", "30"},
      {"BlackWidth", "100"},       {"MaxBlack", "100"},          {"BlackCurve", "0"},
      {"TotalInkCoverage", "400"}, {"LinkTableSize", "2"},       {"SourceSmoothing", "100.000000"},
      {"DestinationSmoothing", "100.000000"}, {"MaximumBlack", "0"}, {"IntelligentBlack", "1"}};
  // A missing key yields an empty string, which equals none of the expected texts, so absence
  // fails here too.
  for (const auto& [key, value] : expected) EXPECT_EQ(p.value(QLatin1String(key)), QLatin1String(value)) << key;
}

TEST(DeviceLinkWorkflowRecord, LinkParametersRoundTripAndAbsentKeysStay) {
  DeviceLinkWorkflowRecord written;
  written.profileVersion = 0;
  written.colorMapping = 3;
  written.preserve[6] = true;
  written.toneRange[1] = 40;
  written.colorRange[2] = 55;
  written.solidInkMapping[4] = 2;
  written.blackStart = 12;
  written.totalInkCoverage = 330;
  written.linkTableSize = 4;
  // Smoothing is written with six decimals, as in "100.000000", so this value uses all six and
  // still comes back whole.
  written.sourceSmoothing = 12.345678;
  written.maximumBlack = true;
  written.intelligentBlack = false;
  QMap<QString, QString> p;
  written.getLinkParameters(p);

  DeviceLinkWorkflowRecord read;
  read.setLinkParameters(p);
  EXPECT_EQ(read.profileVersion, 0);
  EXPECT_EQ(read.colorMapping, 3);
  EXPECT_TRUE(read.preserve[6]);
  // The neighbouring index must stay false, which catches a flag stored under the wrong colour.
  EXPECT_FALSE(read.preserve[5]);
  EXPECT_EQ(read.toneRange[1], 40);
  EXPECT_EQ(read.colorRange[2], 55);
  EXPECT_EQ(read.solidInkMapping[4], 2);
  EXPECT_EQ(read.blackStart, 12);
  EXPECT_EQ(read.totalInkCoverage, 330);
  EXPECT_EQ(read.linkTableSize, 4);
  EXPECT_DOUBLE_EQ(read.sourceSmoothing, 12.345678);
  EXPECT_TRUE(read.maximumBlack);
  EXPECT_FALSE(read.intelligentBlack);

  // A map with a single key changes that one field; blackStart keeps its initial 30.
  DeviceLinkWorkflowRecord partial;
  partial.setLinkParameters({{QStringLiteral("BlackWidth"), QStringLiteral("70")}});
  EXPECT_EQ(partial.blackWidth, 70);
  EXPECT_EQ(partial.blackStart, 30);
  EXPECT_EQ(partial.embeddedProfileVersion, -1);
}

TEST(DeviceLinkWorkflowRecord, WorkflowAttributesRoundTripButTheTypeIsNotRead) {
  DeviceLinkWorkflowRecord written;
  written.workflowStep = 44;
  written.linkProfileName = QStringLiteral("Press to proof");
  written.sourceProfileName = QStringLiteral("/profiles/press.icc");
  written.destinationProfileName = QStringLiteral("/profiles/proof.icc");
  written.sourceColorSpace = 9;
  written.destinationColorSpace = 14;
  QMap<QString, QString> a;
  written.getAttributes(a);
  EXPECT_EQ(a.size(), 7);
  EXPECT_EQ(a.value(QStringLiteral("WorkflowType")), QStringLiteral("DeviceLinkProfile"));
  // The step travels as a name, not a number: 44 is written as this text and must be read back as
  // 44.
  EXPECT_EQ(a.value(QStringLiteral("WorkflowStep")), QStringLiteral("SelectDestinationProfile"));
  EXPECT_EQ(a.value(QStringLiteral("DestinationColorSpace")), QStringLiteral("14"));

  DeviceLinkWorkflowRecord read;
  // A new record starts with another name and step 45, so the matches after reading can't come
  // from defaults.
  EXPECT_EQ(read.linkProfileName, QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(read.workflowStep, 45);
  read.setAttributes(a);
  EXPECT_EQ(read.workflowStep, 44);
  EXPECT_EQ(read.linkProfileName, written.linkProfileName);
  EXPECT_EQ(read.sourceProfileName, written.sourceProfileName);
  EXPECT_EQ(read.destinationProfileName, written.destinationProfileName);
  EXPECT_EQ(read.sourceColorSpace, 9);
  EXPECT_EQ(read.destinationColorSpace, 14);
}

TEST(DeviceLinkWorkflowRecord, ColourKindNames) {
  EXPECT_EQ(DeviceLinkWorkflowRecord::colorKindName(0), QStringLiteral("Cyan"));
  EXPECT_EQ(DeviceLinkWorkflowRecord::colorKindName(6), QStringLiteral("Blue"));
  // Valid kinds run from 0 to 6; a number just outside either end gives an empty name.
  EXPECT_TRUE(DeviceLinkWorkflowRecord::colorKindName(7).isEmpty());
  EXPECT_TRUE(DeviceLinkWorkflowRecord::colorKindName(-1).isEmpty());
}
