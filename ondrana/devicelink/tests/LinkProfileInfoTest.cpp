/*
 * Checks how a link's settings record turns into maps of texts and back. The record writes two
 * separate maps, one of settings and one of workflow attributes, and has a setter for each. The
 * tests change fields, write a map and read it into another record, or hand a setter texts of
 * their own. A key that is absent leaves its field alone, and a bad number in the settings refuses
 * that map whole. The embedded profile version is in neither map, so it is checked by itself
 * wherever it matters. Each test makes its own records and needs nothing from the others.
 */
#include "devicelink/LinkProfileInfo.h"

#include <QVariant>

#include <gtest/gtest.h>

TEST(LinkProfileInfo, NewRecordWritesTheDefaultSettings) {
  const LinkProfileInfo record;
  QMap<QString, QString> p;
  record.getSettingsAttributes(p);
  // Four settings are kept for each of the seven colour kinds, and thirteen stand alone: 41 keys
  // in all.
  EXPECT_EQ(p.size(), 3 + 4 * 7 + 10);
  // The texts show the forms used: whole numbers plain, switches as 0 or 1, and the two smoothing
  // values with six decimals. Black is the one whose solid ink mapping is 1 here, against 0 for
  // cyan.
  const std::pair<const char*, const char*> expected[] = {
      {"ProfileVersion", "1"},     {"ColorMapping", "0"},        {"LinkBlackGenerationType", "1"},
      {"SolidInkMappingBlack", "1"}, {"SolidInkMappingCyan", "0"}, {"PreserveBlue", "0"},
      {"ToneRangeRed", "0"},       {"ColorRangeGreen", "0"},     {"BlackStart", "30"},
      {"BlackWidth", "100"},       {"MaxBlack", "100"},          {"BlackCurve", "0"},
      {"TotalInkCoverage", "400"}, {"LinkTableSize", "2"},       {"SourceSmoothing", "100.000000"},
      {"DestinationSmoothing", "100.000000"}, {"MaximumBlack", "0"}, {"IntelligentBlack", "1"}};
  // A missing key reads as an empty text, which equals none of the expected values, so it fails
  // here as well.
  for (const auto& [key, value] : expected) EXPECT_EQ(p.value(QLatin1String(key)), QLatin1String(value)) << key;
}

TEST(LinkProfileInfo, SettingsRoundTripAndAbsentKeysStay) {
  LinkProfileInfo written;
  // The values are moved off their defaults, such as a black start of 12 instead of 30, so that a
  // setting lost on the way would show itself by reading back as the default.
  written.profileVersion = 0;
  written.colorMapping = 3;
  written.preserve[6] = true;
  written.toneRange[1] = 40;
  written.colorRange[2] = 55;
  written.solidInkMapping[4] = 2;
  written.blackStart = 12;
  written.totalInkCoverage = 330;
  written.linkTableSize = 4;
  written.sourceSmoothing = 12.345678;
  written.maximumBlack = true;
  written.intelligentBlack = false;
  QMap<QString, QString> p;
  written.getSettingsAttributes(p);

  LinkProfileInfo read;
  read.setSettingsAttributes(p);
  EXPECT_EQ(read.profileVersion, 0);
  EXPECT_EQ(read.colorMapping, 3);
  EXPECT_TRUE(read.preserve[6]);
  // The neighbour of blue, index 6, must stay off: a colour kind written under the wrong key would
  // turn up here.
  EXPECT_FALSE(read.preserve[5]);
  EXPECT_EQ(read.toneRange[1], 40);
  EXPECT_EQ(read.colorRange[2], 55);
  EXPECT_EQ(read.solidInkMapping[4], 2);
  EXPECT_EQ(read.blackStart, 12);
  EXPECT_EQ(read.totalInkCoverage, 330);
  EXPECT_EQ(read.linkTableSize, 4);
  // The value has exactly six decimals, as many as are written, so it comes back unchanged. A
  // seventh would be lost in the text.
  EXPECT_DOUBLE_EQ(read.sourceSmoothing, 12.345678);
  EXPECT_TRUE(read.maximumBlack);
  EXPECT_FALSE(read.intelligentBlack);

  // A map may hold a single setting. The others keep what the record had, here the defaults of a
  // new one.
  LinkProfileInfo partial;
  partial.setSettingsAttributes({{QStringLiteral("BlackWidth"), QStringLiteral("70")}});
  EXPECT_EQ(partial.blackWidth, 70);
  EXPECT_EQ(partial.blackStart, 30);
  EXPECT_EQ(partial.embeddedProfileVersion, -1);
}

TEST(LinkProfileInfo, WorkflowAttributesRoundTripButTheTypeIsNotRead) {
  LinkProfileInfo written;
  written.workflowStep = Step::SelectDestinationProfile;
  written.linkProfileName = QStringLiteral("Press to proof");
  written.sourceProfileName = QStringLiteral("/profiles/press.icc");
  written.destinationProfileName = QStringLiteral("/profiles/proof.icc");
  written.sourceColorSpace = 9;
  written.destinationColorSpace = 14;
  QMap<QString, QString> a;
  written.getAttributes(a);
  // The workflow type is the one entry of the seven that is written but not read back: it is a
  // fixed text for this kind of record.
  EXPECT_EQ(a.size(), 7);
  EXPECT_EQ(a.value(QStringLiteral("WorkflowType")), QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(a.value(QStringLiteral("WorkflowStep")), QStringLiteral("SelectDestinationProfile"));
  EXPECT_EQ(a.value(QStringLiteral("DestinationColorSpace")), QStringLiteral("14"));

  LinkProfileInfo read;
  // A new record already has a link name and a step, both different from those written above, so
  // the checks after setAttributes show that the map replaced them.
  EXPECT_EQ(read.linkProfileName, QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(read.workflowStep, Step::SelectSourceProfile);
  read.setAttributes(a);
  EXPECT_EQ(read.workflowStep, Step::SelectDestinationProfile);
  EXPECT_EQ(read.linkProfileName, written.linkProfileName);
  EXPECT_EQ(read.sourceProfileName, written.sourceProfileName);
  EXPECT_EQ(read.destinationProfileName, written.destinationProfileName);
  EXPECT_EQ(read.sourceColorSpace, 9);
  EXPECT_EQ(read.destinationColorSpace, 14);
}

// The kinds run from 0 to 6. One past either end gives an empty name.
TEST(LinkProfileInfo, ColourKindNames) {
  EXPECT_EQ(LinkProfileInfo::colorKindName(0), QStringLiteral("Cyan"));
  EXPECT_EQ(LinkProfileInfo::colorKindName(6), QStringLiteral("Blue"));
  EXPECT_TRUE(LinkProfileInfo::colorKindName(7).isEmpty());
  EXPECT_TRUE(LinkProfileInfo::colorKindName(-1).isEmpty());
}

TEST(LinkProfileInfo, ResetGivesBackANewRecordAndItsMaps) {
  LinkProfileInfo record;
  // The changed fields come from both maps, from the arrays over the colour kinds and from outside
  // the maps, so that a reset which forgets one of these groups is caught.
  record.workflowStep = Step::DeviceLinkProfile;
  record.linkProfileName = QStringLiteral("Press to proof");
  record.sourceColorSpace = 9;
  record.embeddedProfileVersion = 2;
  record.preserve[3] = true;
  record.toneRange[0] = 40;
  record.sourceSmoothing = 12.5;
  record.intelligentBlack = false;
  record.reset();
  QMap<QString, QString> settings, workflow;
  record.getSettingsAttributes(settings);
  record.getAttributes(workflow);
  QMap<QString, QString> fresh, freshWorkflow;
  LinkProfileInfo().getSettingsAttributes(fresh);
  LinkProfileInfo().getAttributes(freshWorkflow);
  // Whole maps are compared with those of a new record, so a setting added to them later is
  // covered without a change here.
  EXPECT_EQ(settings, fresh);
  EXPECT_EQ(workflow, freshWorkflow);
  // The maps cannot show this field, so it is looked at directly.
  EXPECT_EQ(record.embeddedProfileVersion, -1);
  EXPECT_EQ(settings.value(QStringLiteral("SourceSmoothing")), QStringLiteral("100.000000"));
  EXPECT_EQ(workflow.value(QStringLiteral("WorkflowStep")), QStringLiteral("SelectSourceProfile"));
  EXPECT_EQ(workflow.value(QStringLiteral("WorkflowType")), QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(workflow.value(QStringLiteral("LinkProfileName")), QStringLiteral("DeviceLinkProfile"));
}

// Texts as the maps may hold them: what each reads as, and what it is
// written back as.
TEST(LinkProfileInfo, SettingsTextsReadLocaleFree) {
  // The text written back can differ from the text read: a switch given as 2 counts as on and is
  // written as 1, 37.5 gains its six decimals, and the spaces round 7 go. The -5 is kept as it
  // stands.
  struct Case {
    const char* key;
    const char* text;
    const char* writtenBack;
  };
  const Case cases[] = {
      {"TotalInkCoverage", "320", "320"},      {"IntelligentBlack", "2", "1"},
      {"IntelligentBlack", "0", "0"},          {"PreserveRed", "1", "1"},
      {"SourceSmoothing", "37.5", "37.500000"}, {"BlackStart", "-5", "-5"},
      {"BlackStart", " 7 ", "7"},
  };
  for (const Case& c : cases) {
    LinkProfileInfo record;
    EXPECT_TRUE(record.setSettingsAttributes({{QLatin1String(c.key), QLatin1String(c.text)}})) << c.key;
    QMap<QString, QString> written;
    record.getSettingsAttributes(written);
    EXPECT_EQ(written.value(QLatin1String(c.key)), QLatin1String(c.writtenBack)) << c.key << " " << c.text;
  }
}

// A value that is no finite number, or not a whole one where a whole number
// is kept, refuses the whole map, naming its key; the record keeps every
// setting it had, those read before the bad one included.
TEST(LinkProfileInfo, SettingsThatAreNoFiniteNumbersAreRefused) {
  // The text is a QString and not a char pointer because one case holds a zero character: as a C
  // string it would end at "37" and pass for a good number.
  struct Case {
    const char* key;
    QString text;
  };
  // The literal "37\0" "5" is split because \05 would be read as one octal character. 1e999 is too
  // large for a double, a decimal comma is refused whatever the locale, and 12.7 is refused and
  // not cut down to 12.
  const Case cases[] = {
      {"SourceSmoothing", "nan"},          {"DestinationSmoothing", "inf"},
      {"SourceSmoothing", "-Infinity"},    {"DestinationSmoothing", "1e999"},
      {"DestinationSmoothing", "3,5"},     {"SourceSmoothing", QString::fromLatin1("37\0" "5", 4)},
      {"TotalInkCoverage", "abc"},         {"TotalInkCoverage", "320x"},
      {"MaximumBlack", "yes"},             {"ColorRangeYellow", "12.7"},
      {"LinkTableSize", "1e10"},           {"BlackStart", ""},
  };
  for (const Case& c : cases) {
    // The record starts with values that are neither the defaults nor those in the map, so that
    // falling back to the defaults would fail just as keeping part of the map would.
    LinkProfileInfo record;
    record.blackWidth = 61;
    record.sourceSmoothing = 12.25;
    QMap<QString, QString> before;
    record.getSettingsAttributes(before);
    QString error;
    // "BlackWidth" is read before every other number but the first three.
    EXPECT_FALSE(record.setSettingsAttributes(
        {{QLatin1String(c.key), c.text}, {QStringLiteral("BlackWidth"), QStringLiteral("70")}}, &error))
        << c.key;
    // The message begins with the refused key in quotes, never with BlackWidth, whose value is
    // good.
    EXPECT_TRUE(error.startsWith(QStringLiteral("\"%1\" holds").arg(QLatin1String(c.key)))) << error.toStdString();
    QMap<QString, QString> after;
    record.getSettingsAttributes(after);
    // The good BlackWidth of 70 must not have reached the record: 61 is still there. A setter that
    // stored each value as it read it would fail for the smoothing cases.
    EXPECT_EQ(after, before) << c.key;
  }
}

TEST(LinkProfileInfo, EmptyAndUnknownMapsChangeNothingAndOtherEntriesStay) {
  LinkProfileInfo record;
  record.blackStart = 12;
  record.workflowStep = Step::DeviceLinkProfileSettings;
  record.linkProfileName = QStringLiteral("Kept");
  record.setSettingsAttributes({});
  record.setAttributes({});
  // Keys are matched with their case, so "blackstart" is an unknown one. The link name belongs to
  // the other map and is passed over here, as BlackStart is by setAttributes.
  record.setSettingsAttributes({{QStringLiteral("blackstart"), QStringLiteral("50")},
                                {QStringLiteral("LinkProfileName"), QStringLiteral("Not a setting")}});
  record.setAttributes({{QStringLiteral("BlackStart"), QStringLiteral("50")}});
  EXPECT_EQ(record.blackStart, 12);
  EXPECT_EQ(record.workflowStep, Step::DeviceLinkProfileSettings);
  EXPECT_EQ(record.linkProfileName, QStringLiteral("Kept"));

  // The writer adds to the caller's map and does not clear it: "Other" stays, the old 99 gives way
  // to 12, and 41 settings and one foreign entry make 42.
  QMap<QString, QString> map{{QStringLiteral("Other"), QStringLiteral("x")},
                             {QStringLiteral("BlackStart"), QStringLiteral("99")}};
  record.getSettingsAttributes(map);
  EXPECT_EQ(map.value(QStringLiteral("Other")), QStringLiteral("x"));
  EXPECT_EQ(map.value(QStringLiteral("BlackStart")), QStringLiteral("12"));
  EXPECT_EQ(map.size(), 42);
  EXPECT_FALSE(map.contains(QStringLiteral("WorkflowStep")));
  EXPECT_FALSE(map.contains(QStringLiteral("LinkProfileName")));
}

TEST(LinkProfileInfo, AStepNamedByNoStepReadsAsZeroAndWritesUnknown) {
  LinkProfileInfo record;
  record.setAttributes({{QStringLiteral("WorkflowStep"), QStringLiteral("NoSuchStep")},
                        {QStringLiteral("SourceColorSpace"), QStringLiteral("cmyk")}});
  EXPECT_EQ(record.workflowStep, Step::Unknown);
  // A text that is no number is read as 0 among the workflow attributes, where the settings map
  // would have been refused.
  EXPECT_EQ(record.sourceColorSpace, 0);
  QMap<QString, QString> map;
  record.getAttributes(map);
  EXPECT_EQ(map.value(QStringLiteral("WorkflowStep")), QStringLiteral("Unknown"));
  // The unknown step does not stick: a map with a proper name sets the step again.
  record.setAttributes({{QStringLiteral("WorkflowStep"), QStringLiteral("DeviceLinkProfileSettings")}});
  EXPECT_EQ(record.workflowStep, Step::DeviceLinkProfileSettings);
}

TEST(LinkProfileInfo, TheEmbeddedVersionTravelsInNeitherMapButInASignal) {
  LinkProfileInfo written;
  written.embeddedProfileVersion = 2;
  QMap<QString, QString> map;
  written.getAttributes(map);
  written.getSettingsAttributes(map);
  // Both maps are written into one. The sizes add up to 48 only because no key occurs in both.
  EXPECT_EQ(map.size(), 7 + 41);
  LinkProfileInfo read;
  read.embeddedProfileVersion = -1;
  read.setAttributes(map);
  read.setSettingsAttributes(map);
  EXPECT_EQ(read.embeddedProfileVersion, -1);
  // A record passes whole through a queued signal argument.
  qRegisterMetaType<LinkProfileInfo>("LinkProfileInfo");
  // The variant carries the record itself and not its texts, so the version survives here although
  // the maps lose it.
  const QVariant carried = QVariant::fromValue(written);
  EXPECT_EQ(carried.value<LinkProfileInfo>().embeddedProfileVersion, 2);
}
