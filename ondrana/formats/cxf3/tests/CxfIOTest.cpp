/*
 * Runs CxfIO against the bundled engine, mostly as round trips: a document is filled through
 * integer handles, written or turned into text, and read back by a second CxfIO, so nothing can
 * survive in memory alone. Tests that create a document call useBundledEngine first and give it
 * the stream of a RecordedLog, whose messages are then checked along with the return values.
 * Handles made by a test or handed out by a reader are released by that test. Failure cases seed
 * their outputs or compare text before and after, to show what a refused call leaves untouched.
 */
#include "formats/cxf3/CxfIO.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace cxftest;

namespace {

// Shared by most tests through addLabTargets. One test expects a literal count of 3, so adding or
// removing a row means changing that number too.
const std::vector<std::vector<double>> kLabTargets = {{50.0, 10.0, -20.0}, {95.5, -0.25, 1.5}, {12.0, 40.0, 33.0}};

// Adds the Lab targets as "Target" to a document; fails the test on error.
void addLabTargets(CxfIO& document) {
  std::vector<int64_t> colors;
  for (const auto& lab : kLabTargets)
    colors.push_back(makeColor(lab, 1));
  // EXPECT rather than ASSERT, because ASSERT would return at once and skip the release below.
  // Callers go on using the document after these handles are gone.
  EXPECT_TRUE(document.addColors(QStringLiteral("Target"), colors.data(), int32_t(colors.size()), 0));
  releaseColors(colors.data(), int32_t(colors.size()));
}

QString tempFile(const QString& name) { return vdt::test::makeTempFolder(QStringLiteral("cxfio")) + "/" + name; }

}  // namespace

TEST(CxfIO, WrittenFileReadsBackValidatesAndCarriesTheEngineText) {
  useBundledEngine();
  RecordedLog log;
  // The bytes c3 bc are one UTF-8 character, so the path is not plain ASCII and a narrow-character
  // conversion on the way to the file system would show up here.
  const QString file = tempFile(QString::fromUtf8("M\xc3\xbc" "ster.cxf"));
  QString written;
  {
    // The inner scope destroys the writing document before the file is examined; only the file and
    // the copied text outlive it.
    CxfIO document(&log.stream);
    ASSERT_NE(document.stream(), 0);
    addLabTargets(document);
    const int64_t map = makeMap({{"Printer", QString::fromUtf8("Gr\xc3\xbcn 7")}, {"Paper", "Matt"}});
    EXPECT_TRUE(document.addCustomAttributes(map));
    releaseMap(map);
    document.setPath(file);
    ASSERT_TRUE(document.write());
    written = document.toText();
  }
  const QByteArray bytes = vdt::test::readFile(file);
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf")) << "no byte-order mark";
  // Byte equality also rules out newline translation and any re-encoding between toText and the
  // file.
  EXPECT_EQ(bytes, written.toUtf8());
  EXPECT_EQ(schemaErrors(file), "");

  CxfIO reader(&log.stream);
  reader.setPath(file);
  ASSERT_TRUE(reader.parse());
  EXPECT_EQ(reader.cxfText(), written);

  const int64_t* colors = nullptr;
  int32_t count = 0;
  ASSERT_TRUE(reader.getColorObjects(QStringLiteral("Target"), 1, colors, count, false));
  ASSERT_EQ(count, int32_t(kLabTargets.size()));
  for (int32_t i = 0; i < count; ++i) {
    const std::vector<double> lab = coordinates(colors[i], 3);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(lab[size_t(c)], kLabTargets[size_t(i)][size_t(c)], 1e-6) << i << "/" << c;
  }
  releaseColors(colors, count);

  // The caller supplies an empty map for the reader to fill. The pairs are copied into a QMap
  // first, so the handle can be released before the checks.
  const int64_t attributes = makeMap({});
  ASSERT_TRUE(reader.getCustomAttributes(attributes));
  const QMap<QString, QString> pairs = mapPairs(attributes);
  releaseMap(attributes);
  EXPECT_EQ(pairs.value("Printer"), QString::fromUtf8("Gr\xc3\xbcn 7"));
  EXPECT_EQ(pairs.value("Paper"), "Matt");

  QStringList groups;
  ASSERT_TRUE(reader.getObjectTypes(groups));
  EXPECT_TRUE(groups.contains("Target")) << groups.join(",").toStdString();
  QStringList labGroups;
  // Target's colours are read above as space 1, so a group is listed when it matches one of the
  // requested spaces; it need not match them all.
  EXPECT_TRUE(reader.getObjectTypesForColorSpaces({0, 1}, labGroups));
  EXPECT_EQ(labGroups, QStringList{"Target"});

  QString creator, application, version;
  ASSERT_TRUE(CxfIO::getFileVersion(file, creator, application, version));
  EXPECT_EQ(creator, "Korvel - Vantor");
  EXPECT_EQ(log.count(), 0u);
}

TEST(CxfIO, ParseTextAndFileVersionSeeTheApplicationStamp) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  const int64_t application = makeString("Ondrana");
  const int64_t version = makeString("1.1.0");
  int64_t err = 0;
  // The stamp has to be set on the stream before toText, since the version is later read from that
  // text. Both strings are released before the ASSERT so that a failure does not leak them.
  engine().call(VDT_FN(KvCxf3SetAppVersion), document.stream(), application,
                version, &err);
  releaseString(application);
  releaseString(version);
  ASSERT_EQ(err, 0);
  addLabTargets(document);
  const QString text = document.toText();

  // Seeded with a value that no expected result equals, so a call that returned true without
  // filling an output would be caught.
  QString creator = "x", app = "x", ver = "x";
  ASSERT_TRUE(CxfIO::getFileVersionFromText(text, creator, app, ver));
  EXPECT_EQ(creator, "Korvel - Vantor");
  EXPECT_EQ(app, "Ondrana");
  EXPECT_EQ(ver, "1.1.0");

  CxfIO reader(&log.stream);
  // With text set and no path, parse takes its input from the text.
  reader.setCxfText(text);
  ASSERT_TRUE(reader.parse());
  const int64_t* colors = nullptr;
  int32_t count = 0;
  ASSERT_TRUE(reader.getColorObjects("Target", 1, colors, count, false));
  EXPECT_EQ(count, 3);
  releaseColors(colors, count);
}

// Having nothing to parse yields false but, unlike a damaged file, no message.
TEST(CxfIO, ParseWithNeitherPathNorTextFailsSilently) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  EXPECT_FALSE(document.parse());
  EXPECT_EQ(log.count(), 0u);
}

TEST(CxfIO, UnreadableAndDamagedFilesReportAndKeepTheStream) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  addLabTargets(document);
  const QString before = document.toText();

  const QString missing = tempFile("missing.cxf");
  QByteArray bytes = "kept";
  EXPECT_FALSE(document.readFile(missing, bytes));
  EXPECT_EQ(bytes, "kept");
  EXPECT_TRUE(log.has("CxF3 file open failed.\nfile: " + missing));

  const QString damaged = tempFile("damaged.cxf");
  // Both elements are opened and never closed, so the text is not well-formed XML. The expected
  // message below stops at "error: ", leaving the engine's own wording free to change.
  vdt::test::writeFile(damaged, "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>");
  EXPECT_FALSE(document.parseFile(damaged));
  EXPECT_TRUE(log.has("CxF3 parse failed.\nfile: " + damaged + "\nerror: "));
  // The text of the file is kept even though the engine refused it.
  EXPECT_TRUE(document.cxfText().startsWith("<cc:CxF"));
  EXPECT_EQ(document.toText(), before);

  // Two states are told apart here: cxfText holds the text last loaded, toText reflects the
  // engine's stream. A failed parseFile replaces the first but not the second; a failed parseText
  // replaces neither, so the damaged file's text is still there.
  EXPECT_FALSE(document.parseText("not a CxF3 document"));
  EXPECT_TRUE(log.has("CxF3 parse failed. Error: "));
  EXPECT_TRUE(document.cxfText().startsWith("<cc:CxF"));
  EXPECT_EQ(document.toText(), before);
}

TEST(CxfIO, EveryTruncationOfAWrittenFileEndsInAMessage) {
  useBundledEngine();
  RecordedLog log;
  QString text;
  {
    CxfIO document(&log.stream);
    addLabTargets(document);
    text = document.toText();
  }
  const QByteArray utf8 = text.toUtf8();
  // Guarantees the loop real work: with at least 101 bytes, lengths 0, 7, 14 up to 98 give 15 cuts
  // or more.
  ASSERT_GT(utf8.size(), 100);
  const QString file = tempFile("cut.cxf");
  // Cuts are sampled every 7 bytes, starting with an empty file, and the full length is never
  // reached.
  for (int length = 0; length < utf8.size(); length += 7) {
    vdt::test::writeFile(file, utf8.left(length));
    CxfIO reader(&log.stream);
    // Taken before parsing, so a message from either step satisfies the second check. A cut that
    // parses without complaint must therefore still log something if its colours cannot be read.
    const size_t before = log.count();
    if (!reader.parseFile(file)) {
      EXPECT_GT(log.count(), before) << length;
    }
    const int64_t* colors = nullptr;
    int32_t count = 0;
    if (!reader.getColorObjects("Target", 1, colors, count, false)) {
      EXPECT_GT(log.count(), before) << length;
    } else {
      releaseColors(colors, count);
    }
  }
}

TEST(CxfIO, TextBeforeANulByteIsAllThatIsRead) {
  useBundledEngine();
  RecordedLog log;
  QString text;
  {
    CxfIO document(&log.stream);
    addLabTargets(document);
    text = document.toText();
  }
  QByteArray bytes = text.toUtf8();
  // QByteArray keeps its own length, so the zero byte and what follows it really reach the file.
  // Both parseFile and readTextFile must stop at that byte.
  bytes.append('\0');
  bytes.append("trailing rubbish");
  const QString file = tempFile("nul.cxf");
  vdt::test::writeFile(file, bytes);

  CxfIO reader(&log.stream);
  ASSERT_TRUE(reader.parseFile(file));
  EXPECT_EQ(reader.cxfText(), text);
  QString read;
  ASSERT_TRUE(CxfIO::readTextFile(file, read));
  EXPECT_EQ(read, text);
}

TEST(CxfIO, ColourGroupsAreCheckedForPresenceAndSpace) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  addLabTargets(document);
  const int64_t* colors = nullptr;
  int32_t count = 0;

  // The last argument decides what an absent group means: true accepts it silently, false makes it
  // a logged failure.
  EXPECT_TRUE(document.getColorObjects("Absent", 1, colors, count, true));
  EXPECT_EQ(log.count(), 0u);

  EXPECT_FALSE(document.getColorObjects("Absent", 1, colors, count, false));
  EXPECT_TRUE(log.has("Error reading colors.\n    ObjectType: Absent\n         Error: "));

  // Reset so that the release after the failed call sees only null and zero, or whatever that call
  // itself handed out.
  colors = nullptr;
  count = 0;
  EXPECT_FALSE(document.getColorObjects("Target", 5, colors, count, false));
  EXPECT_TRUE(log.has("Error getting color space '5'.\n    ObjectType: Target\n         Error: 94"));
  releaseColors(colors, count);

  QStringList rgbGroups;
  // No group has colours in this space, so the result is false with an empty list and a message,
  // not a successful empty answer.
  EXPECT_FALSE(document.getObjectTypesForColorSpaces({5}, rgbGroups));
  EXPECT_TRUE(rgbGroups.isEmpty());
  EXPECT_TRUE(log.has("CxF3: No colors found.\n"));
}

TEST(CxfIO, WriteIntoAMissingFolderReportsAndLeavesNothing) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  addLabTargets(document);
  const QString file = vdt::test::makeTempFolder("cxfio") + "/no/such/folder/out.cxf";
  EXPECT_FALSE(document.writeFile(file));
  EXPECT_TRUE(log.has("CxF3 file open failed.\nfile: " + file));
  // The save's box names the file and the system's reason.
  EXPECT_TRUE(document.saveRefusal().startsWith("\"" + file + "\" cannot be written: ")) << document.saveRefusal().toStdString();
  // The quotes and fixed wording take 22 characters besides the path, so exceeding the path by
  // more than 24 means the system's reason has at least 3 characters.
  EXPECT_GT(document.saveRefusal().size(), file.size() + 24) << document.saveRefusal().toStdString();
  EXPECT_FALSE(QFile::exists(file));
}

TEST(CxfIO, RewritingAFileReplacesItWhole) {
  useBundledEngine();
  RecordedLog log;
  const QString file = tempFile("again.cxf");
  // Old content of a different kind fills the file first; any x left behind by the rewrite would
  // break the byte comparison.
  vdt::test::writeFile(file, QByteArray(100000, 'x'));
  CxfIO document(&log.stream);
  addLabTargets(document);
  ASSERT_TRUE(document.writeFile(file));
  EXPECT_EQ(vdt::test::readFile(file), document.toText().toUtf8());
}

// Outputs are written only on success: each seeded value must survive a failed call, for malformed
// text as well as for a missing file.
TEST(CxfIO, UnreadableVersionTextLeavesTheOutputsAlone) {
  useBundledEngine();
  QString creator = "c", application = "a", version = "v";
  EXPECT_FALSE(CxfIO::getFileVersionFromText("<<<", creator, application, version));
  EXPECT_EQ(creator, "c");
  EXPECT_EQ(application, "a");
  EXPECT_EQ(version, "v");
  EXPECT_FALSE(CxfIO::getFileVersion(tempFile("absent.cxf"), creator, application, version));
  QString text = "t";
  EXPECT_FALSE(CxfIO::readTextFile(tempFile("absent.cxf"), text));
  EXPECT_EQ(text, "t");
}

// Needs no engine. The result -1 means the space has no channel count here. Spaces 13 to 16 give
// the space minus 8, such as 14 to 6, but that does not extend downwards: 12 gives -1, while 9
// gives 4.
TEST(CxfIO, ChannelCountsOfDeviceSpaces) {
  const struct {
    int space;
    int channels;
  } cases[] = {{5, 3}, {9, 4}, {13, 5}, {14, 6}, {15, 7}, {16, 8}, {0, -1}, {1, -1}, {12, -1}, {29, -1}, {-1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CxfIO::channelCount(c.space), c.channels) << c.space;
}

TEST(CxfIO, DisplayParametersComeWithTheDocumentsAttributes) {
  useBundledEngine();
  RecordedLog log;
  CxfIO document(&log.stream);
  int64_t err = 0;
  const int64_t params = engine().call(VDT_FN(KvProfileDisplayParamsCreate), &err);
  ASSERT_NE(params, 0);
  EXPECT_TRUE(document.addProfileParams(params));
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  // DisplayName is added to the document, not to the parameters. Finding it below in the
  // attributes of the parameters read back shows that the reader joins the two.
  const int64_t map = makeMap({{"DisplayName", "Studio"}});
  EXPECT_TRUE(document.addCustomAttributes(map));
  releaseMap(map);

  CxfIO reader(&log.stream);
  ASSERT_TRUE(reader.parseText(document.toText()));
  int64_t read = 0;
  ASSERT_TRUE(reader.readDisplayProfileParams(read));
  ASSERT_NE(read, 0);
  const int64_t attributes =
      engine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), read, &err);
  EXPECT_EQ(mapPairs(attributes).value("DisplayName"), "Studio");
  releaseMap(attributes);
  engine().call(VDT_FN(KvProfileDisplayParamsRelease), read);

  // A document without parameters must return false and log the reason.
  CxfIO empty(&log.stream);
  int64_t none = 0;
  EXPECT_FALSE(empty.readDisplayProfileParams(none));
  EXPECT_TRUE(log.has("Error reading parameters.\n    Error: "));
}
