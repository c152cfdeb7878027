/*
 * Writes small ICC profiles to disk, opens them through the profile classes and checks the
 * metadata, colour space code, ambient light and CIECAM02 flag they answer with, and what they log
 * when they can't answer. Each test first calls useBuiltEngine. Where CxF3 data matters,
 * displayCxf has the engine write the text and withCxfTag puts it into the profile, from which
 * createDisplayParams makes the parameters that ambientLux and usesCIECAM02 read. Failures are
 * judged twice: by the return value and by the lines ToolkitErrors records.
 */
#include "formats/cxf3/DisplayProfile.h"
#include "ExportedFunctions.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/MultiLogger.h"
#include "formats/cxf3/PrinterProfile.h"
#include "core/tests/ToolkitTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

vdt::binder::Library& objectsEngine() { return vdt::binder::vantor(); }

// The error stream of the colour toolkit, recorded for one test.
struct ToolkitErrors {
  // Attached for the object's lifetime only, so a test declares it before the profile: it then
  // hears every call on the profile, and outlives it, as locals are destroyed in reverse order.
  ToolkitErrors() { KvCT::ColorToolsLogger::getStream(0)->attach(&observer); }
  ~ToolkitErrors() { KvCT::ColorToolsLogger::getStream(0)->detach(&observer); }
  // Counts lines, not occurrences: a line holding the text anywhere in it adds one, so a test can
  // give just the fixed start of a message.
  int count(const QString& text) const {
    int n = 0;
    for (const std::string& line : observer.texts())
      if (QString::fromStdString(line).contains(text))
        ++n;
    return n;
  }
  // All recorded lines whatever their text; zero shows that nothing at all was logged.
  size_t size() const { return observer.texts().size(); }
  RecordingObserver observer;
};

// Copies the engine's text into a QString and leaves the handle to the caller, who still has to
// release it. A null pointer becomes an empty string.
QString textOf(int64_t string) {
  const char* text = objectsEngine().call(VDT_FN(KvUniStringToUtf8), string);
  return QString::fromUtf8(text ? text : "");
}

// CxF3 text the engine writes for one ambient reading with default display
// parameters, then given the ambient light and CIECAM02 flag a measured
// display profile carries.
QByteArray displayCxf(const QString& ambient, const QString& ciecam02) {
  int64_t err = 0;
  const int64_t params = objectsEngine().call(VDT_FN(KvProfileDisplayParamsCreate), &err);
  const double xyz[3] = {95.0, 100.0, 108.0};
  const int64_t color = objectsEngine().call(VDT_FN(KvColorCreate), xyz, 3, 0, 0, &err);
  int64_t message = 0;
  const int64_t text = objectsEngine().call(VDT_FN(KvAmbientDataMarshalToCxf3), 1, &color, params, &message, &err);
  // Has to come before the release loop, since the characters are read through the handle.
  QString cxf = textOf(text);
  for (int64_t handle : {text, message})
    if (handle)
      objectsEngine().call(VDT_FN(KvUniStringRelease), handle);
  objectsEngine().call(VDT_FN(KvColorRelease), color);
  objectsEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  // Matches whatever value the engine wrote, an empty one too, so the result doesn't hang on its
  // defaults. With "312.5" the attribute becomes Ambient="312.5"; text without the attribute would
  // pass through unchanged.
  cxf.replace(QRegularExpression(QStringLiteral("Ambient=\"[^\"]*\"")), QStringLiteral("Ambient=\"%1\"").arg(ambient));
  cxf.replace(QRegularExpression(QStringLiteral("UseCIECAM02=\"[^\"]*\"")),
              QStringLiteral("UseCIECAM02=\"%1\"").arg(ciecam02));
  return cxf.toUtf8();
}

// The ü makes the metadata checks cover text outside ASCII as well.
const QMap<QString, QString> kOurs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")},
                                      {QStringLiteral("Printer"), QStringLiteral("Grün 7")}};

}  // namespace

TEST(ProfileObjects, MetadataOfAnOpenedProfile) {
  enginetest::useBuiltEngine();
  const QString path = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, kOurs);
  PrinterProfile profile;
  ASSERT_TRUE(profile.open(path));
  EXPECT_NE(profile.handle(), 0);
  EXPECT_EQ(profile.name(), path);
  EXPECT_TRUE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")));
  // Key and value both compare case-sensitively: a lower-case letter in either one is enough for a
  // miss.
  EXPECT_FALSE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("ondrana")));
  EXPECT_FALSE(profile.hasMetaDataValue(QStringLiteral("creatorapp"), QStringLiteral("Ondrana")));
  EXPECT_TRUE(profile.hasMetaDataValue(QStringLiteral("Printer"), QStringLiteral("Grün 7")));
  EXPECT_EQ(profile.metaData(), kOurs);

  // Adding overwrites a key that is already there ("Grün 7" becomes "other") and keeps a key whose
  // value is empty, which is why Extra is looked up with contains and not by its value.
  profile.addMetaData({{QStringLiteral("Printer"), QStringLiteral("other")}, {QStringLiteral("Extra"), QString()}});
  EXPECT_EQ(profile.metaData().value(QStringLiteral("Printer")), QStringLiteral("other"));
  EXPECT_TRUE(profile.metaData().contains(QStringLiteral("Extra")));

  int space = -1;
  ASSERT_TRUE(profile.colorSpace(space));
  EXPECT_EQ(space, 9);
  EXPECT_FALSE(profile.usesCIECAM02());
  double lux = 5;
  EXPECT_FALSE(profile.ambientLux(lux));
}

TEST(ProfileObjects, ColourSpaceCodesOfOpenedProfiles) {
  enginetest::useBuiltEngine();
  // The codes are the toolkit's own numbers, not the ICC signatures: CMYK gives 9, as in the test
  // above, and six-channel data 14.
  const struct {
    cmsColorSpaceSignature signature;
    int code;
  } cases[] = {{cmsSigRgbData, 5}, {cmsSigCmykData, 9}, {cmsSigMCH6Data, 14}, {cmsSigLabData, 1}};
  for (const auto& c : cases) {
    Profile profile;
    ASSERT_TRUE(profile.open(enginetest::writeProfile(cmsSigOutputClass, c.signature)));
    int space = -1;
    EXPECT_TRUE(profile.colorSpace(space));
    EXPECT_EQ(space, c.code);
  }
}

TEST(ProfileObjects, AProfileThatCannotBeOpenedAnswersFalseAndTriesAgain) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  Profile profile;
  const QString missing = vdt::test::homeFolder() + QStringLiteral("/absent.icc");
  EXPECT_FALSE(profile.open(missing));
  EXPECT_EQ(profile.handle(), 0);
  // The name is kept although opening failed; the messages below rely on it to say which file is
  // meant.
  EXPECT_EQ(profile.name(), missing);
  EXPECT_FALSE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")));
  // Asked a second time on purpose: the failure isn't remembered, so each call logs its own line
  // and the count below is 2.
  EXPECT_FALSE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")));
  EXPECT_EQ(errors.count(QStringLiteral("Profile reference is NULL. Profile needs to be open'd first. Profilename: ") +
                         missing),
            2);
  // A value no case here expects as a code, to show that a failed call leaves the caller's
  // variable alone.
  int space = 42;
  EXPECT_FALSE(profile.colorSpace(space));
  EXPECT_EQ(space, 42);
  EXPECT_EQ(errors.count(QStringLiteral("Profile needs to be open before reading colorspace %1.").arg(missing)), 1);
  EXPECT_FALSE(profile.readCxfData());
  EXPECT_EQ(errors.count(QStringLiteral("Failed to read Cxf from profile : ") + missing), 1);
}

TEST(ProfileObjects, NothingReadFromOneProfileSticksToTheNext) {
  enginetest::useBuiltEngine();
  const QString ours = enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData, kOurs, 0, "ours.icc");
  const QString foreign = enginetest::writeProfile(
      cmsSigDisplayClass, cmsSigRgbData, {{QStringLiteral("CreatorApp"), QStringLiteral("Other")}}, 0, "other.icc");
  DisplayProfile profile;
  ASSERT_TRUE(profile.open(enginetest::withCxfTag(ours, displayCxf("312.5", "0"))));
  EXPECT_TRUE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")));
  ASSERT_TRUE(profile.createDisplayParams());
  double lux = 0;
  ASSERT_TRUE(profile.ambientLux(lux));
  EXPECT_DOUBLE_EQ(lux, 312.5);

  // Opened again without close() in between. Open itself must drop the old parameters and
  // metadata, and 87 with flag 1 differs from 312.5 with flag 0, so anything left over would show.
  ASSERT_TRUE(profile.open(enginetest::withCxfTag(foreign, displayCxf("87", "1"))));
  EXPECT_EQ(profile.displayParams(), 0);
  EXPECT_FALSE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")));
  EXPECT_TRUE(profile.hasMetaDataValue(QStringLiteral("CreatorApp"), QStringLiteral("Other")));
  // The reopened profile parses its own CxF3 data into a document of its own.
  ASSERT_TRUE(profile.createDisplayParams());
  ASSERT_TRUE(profile.ambientLux(lux));
  EXPECT_DOUBLE_EQ(lux, 87.0);
  EXPECT_TRUE(profile.usesCIECAM02());

  profile.close();
  EXPECT_EQ(profile.handle(), 0);
  EXPECT_EQ(profile.displayParams(), 0);
  EXPECT_TRUE(profile.metaData().isEmpty());
}

TEST(ProfileObjects, DisplayParametersFromTheEmbeddedData) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  const QString path = enginetest::withCxfTag(enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData, kOurs),
                                  displayCxf("40", "0"));
  DisplayProfile profile;
  ASSERT_TRUE(profile.open(path));
  ASSERT_TRUE(profile.readCxfData());
  ASSERT_TRUE(profile.readCxfData());  // read once
  ASSERT_TRUE(profile.createDisplayParams());
  EXPECT_NE(profile.displayParams(), 0);
  double lux = 0;
  EXPECT_TRUE(profile.ambientLux(lux));
  EXPECT_DOUBLE_EQ(lux, 40.0);
  EXPECT_FALSE(profile.usesCIECAM02());
  // Made again, the parameters replace the first ones.
  ASSERT_TRUE(profile.createDisplayParams());
  EXPECT_TRUE(profile.ambientLux(lux));
  // Covers the repeated read and the repeated creation too: neither may log anything.
  EXPECT_EQ(errors.size(), 0u);
}

TEST(ProfileObjects, AProfileWithoutCxfDataKeepsDefaultDisplayParameters) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  const QString path = enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData, kOurs);
  DisplayProfile profile;
  ASSERT_TRUE(profile.open(path));
  // The profile opens without trouble; only the read of its CxF3 data fails, and creating the
  // parameters still succeeds afterwards.
  EXPECT_FALSE(profile.readCxfData());
  EXPECT_EQ(errors.count(QStringLiteral("Failed to read Cxf from profile : ") + path), 1);
  EXPECT_TRUE(profile.createDisplayParams());
  EXPECT_NE(profile.displayParams(), 0);
  // The engine's default has no ambient reading.
  double lux = 0;
  EXPECT_FALSE(profile.ambientLux(lux));
  // Unlike colorSpace, a failed ambientLux does write to its argument: the 0 set above turns into
  // -1.
  EXPECT_EQ(lux, -1);
  EXPECT_EQ(errors.count(QStringLiteral("Could not get ambient Lux from current profile")), 1);
  EXPECT_FALSE(profile.usesCIECAM02());
}

TEST(ProfileObjects, DisplayAnswersNeedTheirParameters) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  DisplayProfile profile;
  ASSERT_TRUE(profile.open(enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData)));
  double lux = 3;
  EXPECT_FALSE(profile.ambientLux(lux));
  EXPECT_EQ(lux, -1);
  EXPECT_FALSE(profile.usesCIECAM02());
  // One line from ambientLux and one from usesCIECAM02, which share this message when
  // createDisplayParams hasn't been called.
  EXPECT_EQ(errors.count(QStringLiteral("updateProfileWithAmbient Displayobject or profile params is NULL!!!!")), 2);
}

TEST(ProfileObjects, DamagedCxfDataIsReported) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  // The tag is present but its XML breaks off inside the second element, so reading gets as far as
  // the parser and logs a different message from that of a profile without the tag.
  const QString path =
      enginetest::withCxfTag(enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData), QByteArray("<cc:CxF><broken"));
  DisplayProfile profile;
  ASSERT_TRUE(profile.open(path));
  EXPECT_FALSE(profile.readCxfData());
  EXPECT_EQ(errors.count(QStringLiteral("Could not parse cxf stream from profile : ") + path), 1);
  EXPECT_TRUE(profile.createDisplayParams());
}

TEST(ProfileObjects, CxfDataOfAnUnopenedObjectNeedsAName) {
  enginetest::useBuiltEngine();
  ToolkitErrors errors;
  Profile profile;
  EXPECT_FALSE(profile.readCxfData());
  // Open was never called, so there is no name to report. After a failed open the name is set, and
  // the same call logs "Failed to read Cxf from profile" instead.
  EXPECT_EQ(errors.count(QStringLiteral("Profile reference is NULL: ")), 1);
}
