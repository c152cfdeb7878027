/*
 * Checks how WorkflowSettings keeps its values in an INI file: which keys a new file gets, what
 * missing or odd values read as, and what happens to a file that cannot be read whole. The first
 * instance() call opens the file and adds missing start keys, so a test that prepares a file
 * writes it before that call or calls openSettingsFile() afterwards. Values are checked both
 * through the getters and, by way of onDisk(), in the file itself. A damaged file is kept under
 * another name, and noticesAndLogLines() collects what the user and the log are told about it.
 */
#include "core/BaseSettings.h"
#include "core/FolderUtils.h"
#include "settings/tests/SettingsTestSupport.h"
#include "core/WorkflowSettings.h"

#include <QDir>
#include <QStringList>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstring>

namespace {
QString workflowFile() { return FolderUtils::instance()->productDataFolder() + QStringLiteral("RuDaR2WorkflowSettings.ini"); }

// What another reader of the file sees once the store has written back.
QSettings* onDisk() {
  // Without this, changes still waiting in the store would be missing from the file that the new
  // reader opens.
  WorkflowSettings::instance()->store()->sync();
  static QSettings* reader = nullptr;
  // Each call deletes the reader of the call before, so a returned pointer must not be used after
  // onDisk() is called again.
  delete reader;
  reader = new QSettings(workflowFile(), QSettings::IniFormat);
  return reader;
}
} // namespace

TEST(WorkflowSettings, FreshFileGetsTheFifteenStartKeys) {
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_EQ(s, WorkflowSettings::instance());
  EXPECT_EQ(s->store()->fileName(), workflowFile());
  QSettings* file = onDisk();
  QStringList keys = file->allKeys();
  keys.sort();
  QStringList expected = {"LastProfileCreationTestChart",        "LastProfileCreationMeasurements",
                          "LastUsedProfileConfiguration",        "LastProfileOptmizationTestChart",
                          "LastProfileOptimizationMeasurements", "LastREZTestChart",
                          "LastREZMeasurements",                 "LastLinearizationTestChart",
                          "LastLinearizationMeasurements",       "ProjectorWhitePointLightness",
                          "ProjectorAlignmentMaxDeltaE",         "UseEasyMode",
                          "NeedToClearCalibration",              "MeasurementTolerance",
                          "MeasurementRGBTolerance"};
  // Both lists are sorted so that only the names count, not the order in which the keys come back.
  // Names are compared letter for letter, so a renamed, added or dropped start key fails here.
  expected.sort();
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(file->value("LastREZTestChart").toString(), QStringLiteral("Default"));
  EXPECT_EQ(file->value("ProjectorWhitePointLightness").toInt(), 60);
  EXPECT_EQ(file->value("ProjectorAlignmentMaxDeltaE").toInt(), 3);
  EXPECT_TRUE(s->useEasyMode());
  EXPECT_TRUE(s->needToClearCalibration());
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 0.15);
  EXPECT_DOUBLE_EQ(s->measurementRGBTolerance(), 0.6);
  EXPECT_EQ(s->projectorWhitePointLightness(), 60);
}

TEST(WorkflowSettings, PresentKeysAreNeverOverwritten) {
  vdt::desktop::ensureFolder(FolderUtils::instance()->productDataFolder());
  // Both values differ from what a new file gets, so the checks below can tell a kept value from a
  // rewritten one.
  vdt::test::writeFile(workflowFile(), "[General]\nUseEasyMode=false\nLastREZMeasurements=/m/rez.mxf\n");
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_FALSE(s->useEasyMode());
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfileREZ), QStringLiteral("/m/rez.mxf"));
  EXPECT_EQ(onDisk()->value("UseEasyMode").toString(), QStringLiteral("false"));
  // The two keys present belong to the start keys, so opening adds the other 13 and the total is
  // 15 again.
  EXPECT_EQ(onDisk()->allKeys().size(), 15);
}

TEST(WorkflowSettings, GarbledFileGivesDefaults) {
  vdt::desktop::ensureFolder(FolderUtils::instance()->productDataFolder());
  static const char garbled[] = "\x00\xff[[General\nLastLuminanceValue=abc\n=\n\x01\nLastRGBPrimary=\nFastModeOn=TRUE\n";
  // The text begins with a null byte, so it is passed with its length; as a plain C string it
  // would end before its first character. The 1 taken off is the closing null that the compiler
  // adds.
  vdt::test::writeFile(workflowFile(), QByteArray(garbled, sizeof garbled - 1));
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_EQ(s->lastLuminanceValue(), 0);  // present but no number: the type's empty value
  EXPECT_EQ(s->lastRGBPrimary(), 0);
  // No line of the file names this key, so its default for a missing entry comes back, unlike the
  // 0 for an entry that is present but no number.
  EXPECT_EQ(s->lastLuminanceTypeSelected(), -1);
  // The file says TRUE, but only the lower-case "true" switches the mode on.
  EXPECT_FALSE(s->fastModeOn());
  EXPECT_DOUBLE_EQ(s->measurementRGBTolerance(), 0.6);
  EXPECT_EQ(s->lastPresetSelected(), QStringLiteral("Custom"));
  EXPECT_EQ(s->calibrationPreset(), 1);
}

namespace {
// The user's workflow settings as fixtures: the file as the program wrote it
// (tolerance 2.5, projector white lightness 55, easy mode off and 24 more),
// and the same re-encoded as a text editor's "Unicode" (UTF-16).
QByteArray fixture(const QString& name) {
  // The macro has to be a string literal, since it is joined with the path when the code is
  // compiled.
  return vdt::test::readFile(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/") + name);
}

// Lists the copies kept of files that could not be read whole. The part after "unreadable-"
// varies, hence the wildcard. The result holds bare names, so callers put the product data folder
// in front.
QStringList setAside() {
  return QDir(FolderUtils::instance()->productDataFolder())
      .entryList({QStringLiteral("RuDaR2WorkflowSettings.ini.unreadable-*")}, QDir::Files);
}

void placeWorkflowFile(const QByteArray& bytes) {
  // The file is written before the settings object first opens, so its folder may not exist yet.
  vdt::desktop::ensureFolder(FolderUtils::instance()->productDataFolder());
  vdt::test::writeFile(workflowFile(), bytes);
}

// The notices of this test, and the program log's lines that hold the first.
QStringList noticesAndLogLines() {
  // Taking the notices also removes them, so a second call reports only what has come up since.
  // With one notice, entry 0 is its text and entry 1 the log line that repeats it; without a
  // notice the log is not searched and the list is empty.
  QStringList out = BaseSettings::takeSetAsideNotices();
  if (!out.isEmpty())
    out += settingstest::logLines(QStringLiteral("Verdanto DisplayLogger.txt")).filter(out.first());
  return out;
}
} // namespace

// A whole file is read as it stands, also when its last line has no line
// feed after it (a text editor may leave it off).
TEST(WorkflowSettings, AFileThatReadsWholeIsReadAsItStands) {
  for (const bool lastLineFeed : {true, false}) {
    SCOPED_TRACE(lastLineFeed ? "with its last line feed" : "without its last line feed");
    QByteArray whole = fixture(QStringLiteral("RuDaR2WorkflowSettings.ini"));
    ASSERT_TRUE(whole.endsWith('\n'));
    // A Windows line end is two bytes, and both must go, or a stray carriage return would stay
    // behind the last value. The fixture's last line needs a value that counts as whole without
    // its line feed, or this round would set the file aside.
    if (!lastLineFeed)
      whole.chop(whole.endsWith("\r\n") ? 2 : 1);
    placeWorkflowFile(whole);
    WorkflowSettings* s = WorkflowSettings::instance();
    // In the second round the settings object already exists and instance() opens nothing, so the
    // newly placed file is read only through this call.
    s->openSettingsFile();
    EXPECT_DOUBLE_EQ(s->measurementTolerance(), 2.5);
    EXPECT_EQ(s->projectorWhitePointLightness(), 55);
    EXPECT_FALSE(s->useEasyMode());
    EXPECT_EQ(s->printerNames(), (QStringList{"Epson SC-P9500", "Canon PRO-4100"}));
    EXPECT_TRUE(setAside().isEmpty());
    EXPECT_TRUE(noticesAndLogLines().isEmpty());
  }
}

// A file in another encoding is never read as junk keys and written over:
// it is kept as it was, the program starts on its defaults, and the log and
// the notice for the user name both files.
TEST(WorkflowSettings, AFileInAnotherEncodingIsSetAsideUnchangedAndTheDefaultsStart) {
  const QByteArray unicode = fixture(QStringLiteral("RuDaR2WorkflowSettings-utf16.ini"));
  placeWorkflowFile(unicode);
  WorkflowSettings* s = WorkflowSettings::instance();
  const QStringList aside = setAside();
  ASSERT_EQ(aside.size(), 1);
  const QString kept = FolderUtils::instance()->productDataFolder() + aside.first();
  // The kept copy must match byte for byte, so that the user can still recover the settings from
  // it.
  EXPECT_EQ(vdt::test::readFile(kept), unicode);
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 0.15);
  EXPECT_EQ(s->projectorWhitePointLightness(), 60);
  EXPECT_TRUE(s->useEasyMode());
  // The new file holds the defaults alone: none of the old lines as keys.
  EXPECT_EQ(onDisk()->allKeys().size(), 15);
  const QStringList told = noticesAndLogLines();
  // One notice and one log line: the event is told once to the user and once in the log.
  ASSERT_EQ(told.size(), 2) << told.join('\n').toStdString();
  EXPECT_EQ(told[0], QStringLiteral("The settings file %1 could not be read whole: it is in another encoding, damaged "
                                    "or cut short. It was kept unchanged as %2. The program starts with its default "
                                    "settings.")
                         .arg(QDir::toNativeSeparators(workflowFile()), QDir::toNativeSeparators(kept)));
  EXPECT_TRUE(told[1].contains(QStringLiteral("  ERROR  BaseSettings.cpp:"))) << told[1].toStdString();
  // Said once: the next opening reads the new file whole.
  s->openSettingsFile();
  EXPECT_TRUE(BaseSettings::takeSetAsideNotices().isEmpty());
  EXPECT_EQ(setAside().size(), 1);
}

// A last line without its line feed is whole only when its value cannot
// be the start of a longer one: a number or a text there may have been cut
// ("ProjectorWhitePointLightness=55" cut after its first 5), so the file is
// set aside and that setting starts at its default; a word of true or false
// is whole.
TEST(WorkflowSettings, ALastLineWithoutItsLineFeedIsWholeOnlyWithAWholeValue) {
  const QByteArray whole = fixture(QStringLiteral("RuDaR2WorkflowSettings.ini"));
  const QByteArray line = "ProjectorWhitePointLightness=55\n";
  // The replacement below would silently do nothing if the fixture lacked this exact line, and the
  // file would then hold the key twice.
  ASSERT_TRUE(whole.contains(line));
  QByteArray rest = whole;
  rest.replace(line, "");
  // The full line is gone and its cut form stands last: "=5" is a valid number, but may be the
  // start of 55.
  const QByteArray cut = rest + "ProjectorWhitePointLightness=5";
  placeWorkflowFile(cut);
  WorkflowSettings* s = WorkflowSettings::instance();
  s->openSettingsFile();
  const QStringList aside = setAside();
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(vdt::test::readFile(FolderUtils::instance()->productDataFolder() + aside.first()), cut);
  // The default of 60 shows that the doubtful 5 was not taken, while the lines before it keep
  // their values.
  EXPECT_EQ(s->projectorWhitePointLightness(), 60);
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 2.5);
  EXPECT_FALSE(s->useEasyMode());
  const QStringList told = noticesAndLogLines();
  ASSERT_FALSE(told.isEmpty());
  EXPECT_TRUE(told[0].endsWith(QStringLiteral("and the default settings for the rest."))) << told[0].toStdString();

  // The copy from the first half is removed, so that an empty list in the loop shows that no new
  // one was made.
  QDir(FolderUtils::instance()->productDataFolder()).remove(aside.first());
  for (const QByteArray& last : {QByteArray("UseEasyMode=false"), QByteArray("UseEasyMode=\"false\"")}) {
    SCOPED_TRACE(last.toStdString());
    QByteArray ends = whole;
    // The switch moves from its place to the very end, without a line feed. Both spellings, bare
    // and in quotes, must count as whole.
    ends.replace("UseEasyMode=false\n", "");
    placeWorkflowFile(ends + last);
    s->openSettingsFile();
    EXPECT_TRUE(setAside().isEmpty());
    EXPECT_TRUE(noticesAndLogLines().isEmpty());
    EXPECT_EQ(s->projectorWhitePointLightness(), 55);
  }
}

// A file cut short in the middle of a line keeps the settings of its whole
// lines; the cut line, a key without its value, reads as its default.
TEST(WorkflowSettings, AFileCutShortKeepsTheSettingsOfItsWholeLines) {
  const QByteArray whole = fixture(QStringLiteral("RuDaR2WorkflowSettings.ini"));
  // Adding the 14 characters of "MeasurementTol" to the place where the line starts cuts the file
  // within the key, before the equals sign. Whatever followed in the fixture is lost as well.
  const QByteArray cut = whole.left(whole.indexOf("MeasurementTolerance=2.5") + int(strlen("MeasurementTol")));
  placeWorkflowFile(cut);
  WorkflowSettings* s = WorkflowSettings::instance();
  const QStringList aside = setAside();
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(vdt::test::readFile(FolderUtils::instance()->productDataFolder() + aside.first()), cut);
  EXPECT_EQ(s->projectorWhitePointLightness(), 55);
  EXPECT_FALSE(s->useEasyMode());
  // The default here is true, so false can only come from a line that was read before the cut.
  EXPECT_FALSE(s->checkUpdatesAtStartup());
  EXPECT_EQ(s->printerNames(), (QStringList{"Epson SC-P9500", "Canon PRO-4100"}));
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 0.15);
  const QStringList told = noticesAndLogLines();
  ASSERT_FALSE(told.isEmpty());
  // The number counts the settings that were read from above the cut, so adding or moving lines in
  // the fixture changes it.
  EXPECT_TRUE(told[0].endsWith(QStringLiteral("The program starts with the 23 settings of it that did read and the "
                                              "default settings for the rest.")))
      << told[0].toStdString();
}

TEST(WorkflowSettings, LastUsedFileByWorkflowKind) {
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfilePro), QStringLiteral("Default"));
  // The measurement file normally wins. While it is "Default", the test chart of the same workflow
  // is returned instead, as the next two lines show; a real measurement file then takes over
  // again.
  s->setLastUsedFile(WorkflowKind::PrinterProfileOptimization, QStringLiteral("Default"));
  s->store()->setValue("LastProfileOptmizationTestChart", "/charts/opt.tif");
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfileOptimization), QStringLiteral("/charts/opt.tif"));
  s->setLastUsedFile(WorkflowKind::PrinterProfileOptimization, QStringLiteral("/m/opt.mxf"));
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfileOptimization), QStringLiteral("/m/opt.mxf"));
  s->setLastUsedFile(WorkflowKind::ProjectorQA, QStringLiteral("/m/twelve.mxf"));
  // A file stored for ProjectorQA turns up under PrinterProfilePro, while asking for ProjectorQA
  // itself gives an empty text.
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfilePro), QStringLiteral("/m/twelve.mxf"));
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::ProjectorQA), QString());
  s->setLastUsedFile(WorkflowKind::PrinterProfilePro, QStringLiteral("/m/six.mxf"));
  EXPECT_EQ(onDisk()->value("LastProfileCreationMeasurements").toString(), QStringLiteral("/m/six.mxf"));
  s->setLastUsedFile(WorkflowKind::PrinterProfileLinearization, QStringLiteral("/m/lin.mxf"));
  EXPECT_EQ(s->lastUsedFile(WorkflowKind::PrinterProfileLinearization), QStringLiteral("/m/lin.mxf"));
  s->setLastUsedProfileConfiguration(QStringLiteral("/p/settings.xml"));
  EXPECT_EQ(onDisk()->value("LastUsedProfileConfiguration").toString(), QStringLiteral("/p/settings.xml"));
}

TEST(WorkflowSettings, MeasurementFiltersByKindAndStep) {
  struct Case {
    int kind;
    int step;
    const char* expected;
  };
  // The filter depends on kind and step together: kind 6 has one at step 8 but none at step 7. An
  // empty text means that the pair has no filter.
  const Case cases[] = {{6, 8, "Measurement Files (*.mxf)"},  {6, 7, ""},
                        {7, 3, "Measurement Files (*.mxf)"},  {9, 8, "Measurement Files (*.mxf)"},
                        {13, 1, "Measurement Files (*.mxf)"}, {18, 8, "Measurement-only Files (*.cmxf)"},
                        {19, 42, "Measurement Files (*.rmxf)"}, {1, 8, ""}};
  WorkflowSettings* s = WorkflowSettings::instance();
  for (const Case& c : cases)
    EXPECT_EQ(s->lastMeasurementFilter(toWorkflowKind(c.kind), toStep(c.step)), QString::fromUtf8(c.expected))
        << c.kind << "/" << c.step;
  s->setLastMeasurementFilter(WorkflowKind::MeasureReferenceChart, toStep(1), QStringLiteral("All (*)"));
  EXPECT_EQ(s->lastMeasurementFilter(WorkflowKind::MeasureReferenceChart, Step::EasyModePrinterSelect),
            QStringLiteral("All (*)"));
  s->setLastMeasurementFilter(WorkflowKind::PrinterProfilePro, Step::TestChart, QStringLiteral("ignored"));
  s->setLastMeasurementFilter(WorkflowKind::ProjectorProfile, Step::Measurement, QStringLiteral("ignored"));
  // The 15 start keys plus the one filter stored for MeasureReferenceChart. The two "ignored"
  // calls add no key, and neither did reading the defaults in the loop.
  EXPECT_EQ(onDisk()->allKeys().size(), 16);
}

TEST(WorkflowSettings, NameListsDropEmptyEntriesExceptPaperNames) {
  WorkflowSettings* s = WorkflowSettings::instance();
  const QStringList stored = {"A", "", "C", ""};
  using Getter = QStringList (WorkflowSettings::*)() const;
  using Setter = void (WorkflowSettings::*)(const QStringList&);
  // Pointers to the getters and setters let one loop put seven lists through the same check. Paper
  // names are left out because they keep their empty entries.
  const std::pair<Getter, Setter> lists[] = {
      {&WorkflowSettings::printerNames, &WorkflowSettings::setPrinterNames},
      {&WorkflowSettings::companyNames, &WorkflowSettings::setCompanyNames},
      {&WorkflowSettings::locationNames, &WorkflowSettings::setLocationNames},
      {&WorkflowSettings::clientNames, &WorkflowSettings::setClientNames},
      {&WorkflowSettings::brandNames, &WorkflowSettings::setBrandNames},
      {&WorkflowSettings::jobIDNames, &WorkflowSettings::setJobIDNames},
      {&WorkflowSettings::substrateNames, &WorkflowSettings::setSubstrateNames}};
  for (const auto& [get, put] : lists) {
    EXPECT_TRUE((s->*get)().isEmpty());
    (s->*put)(stored);
    // The empty entries are dropped on reading, not on storing: {"A", "", "C", ""} reads as {"A",
    // "C"}, while the file keeps all four.
    EXPECT_EQ((s->*get)(), (QStringList{"A", "C"}));
  }
  s->setPaperNames(stored);
  EXPECT_EQ(s->paperNames(), stored);
  EXPECT_EQ(onDisk()->value("PrinterNames").toStringList(), stored);  // the stored list is kept whole
}

TEST(WorkflowSettings, HotFoldersAndSaving) {
  WorkflowSettings* s = WorkflowSettings::instance();
  // Without a stored folder the list is not empty but holds the single word "None"; setting
  // folders replaces it.
  EXPECT_EQ(s->hotFolder(), QStringList{QStringLiteral("None")});
  EXPECT_EQ(s->lastHotFolderSelected(), QStringLiteral("None"));
  EXPECT_FALSE(s->saveToSystemFolder());
  EXPECT_TRUE(s->saveToUserFolder());
  s->setHotFolder({"/hot/a", "/hot/b"});
  EXPECT_EQ(s->hotFolder(), (QStringList{"/hot/a", "/hot/b"}));
  s->setSaveToUserFolder(false);
  EXPECT_FALSE(s->saveToUserFolder());
}

TEST(WorkflowSettings, PrimariesAreSixNumbersInOneText) {
  WorkflowSettings* s = WorkflowSettings::instance();
  double v[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(s->lastRGBPrimaryXy(v[0], v[1], v[2], v[3], v[4], v[5]));
  // When nothing is stored the call returns false and leaves the caller's numbers alone, so the 9
  // is still there.
  EXPECT_EQ(v[0], 9);
  s->setLastRGBPrimaryXy(0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
  EXPECT_EQ(onDisk()->value("LastRGBPrimary_xy").toString(), QStringLiteral("0.64 0.33 0.3 0.6 0.15 0.06"));
  ASSERT_TRUE(s->lastRGBPrimaryXy(v[0], v[1], v[2], v[3], v[4], v[5]));
  const double expected[6] = {0.64, 0.33, 0.3, 0.6, 0.15, 0.06};
  for (int i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(v[i], expected[i]);
  s->setLastRGBPrimaryUv(0.1234567, 1e-7, 0, 1, 2, 3);
  // Numbers are written with six significant digits, so 0.1234567 comes back as 0.123457, and very
  // small ones take the exponent form.
  EXPECT_EQ(onDisk()->value("LastRGBPrimary_uv").toString(), QStringLiteral("0.123457 1e-07 0 1 2 3"));

  struct Case {
    const char* text;
    bool ok;
  };
  // Only the number of parts between single blanks decides. Two blanks in a row enclose an empty
  // part, which makes seven, and five are too few. Six parts that are no numbers are accepted, and
  // each reads as 0.
  const Case cases[] = {{"0.64 0.33  0.3 0.6 0.15 0.06", false},  // two blanks: seven parts
                        {"0.64 0.33 0.3 0.6 0.15 0.06 0.1", false},
                        {"1 2 3 4 5", false},
                        {"a b c d e f", true}};
  for (const Case& c : cases) {
    s->store()->setValue("LastRGBPrimary_xy", QString::fromUtf8(c.text));
    double w[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(s->lastRGBPrimaryXy(w[0], w[1], w[2], w[3], w[4], w[5]), c.ok) << c.text;
    // A refused text must leave the 7 in place, while the one accepted case overwrites it with 0.
    EXPECT_EQ(w[0], c.ok ? 0 : 7) << c.text;
  }
}

TEST(WorkflowSettings, TextSwitches) {
  struct Case {
    const char* stored;  // null: missing
    bool fastMode;
    bool performCalibration;
  };
  // The missing case has to come first, because the later ones store both keys and nothing removes
  // them. Missing means off for fast mode but on for calibration; once a text is stored, only
  // exactly "true" means on.
  const Case cases[] = {{nullptr, false, true}, {"true", true, true}, {"True", false, false},
                        {"false", false, false}, {"1", false, false}};
  WorkflowSettings* s = WorkflowSettings::instance();
  for (const Case& c : cases) {
    if (c.stored) {
      s->store()->setValue("FastModeOn", QString::fromUtf8(c.stored));
      s->store()->setValue("PerformCalibration", QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(s->fastModeOn(), c.fastMode) << (c.stored ? c.stored : "missing");
    EXPECT_EQ(s->performCalibration(), c.performCalibration) << (c.stored ? c.stored : "missing");
  }
  s->setFastModeOn(true);
  EXPECT_EQ(onDisk()->value("FastModeOn").toString(), QStringLiteral("true"));
  s->setFastModeOn(false);
  EXPECT_EQ(onDisk()->value("FastModeOn").toString(), QStringLiteral("false"));
}

TEST(WorkflowSettings, ToleranceSeesAHandEditOfTheFile) {
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 0.15);
  QSettings editor(workflowFile(), QSettings::IniFormat);
  editor.setValue("MeasurementTolerance", 2.25);
  editor.setValue("MeasurementRGBTolerance", 0.9);
  editor.sync();
  // The file changed after the store was opened and 0.15 had been read, with no openSettingsFile()
  // in between. The getters therefore must not answer from a value remembered earlier.
  EXPECT_DOUBLE_EQ(s->measurementTolerance(), 2.25);
  EXPECT_DOUBLE_EQ(s->measurementRGBTolerance(), 0.9);
}

TEST(WorkflowSettings, ClearCalibrationHeldOffByTheAutomationEntry) {
  WorkflowSettings* s = WorkflowSettings::instance();
  const QString work = vdt::test::makeTempFolder();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work));
  s->setNeedToClearCalibration(true);
  EXPECT_TRUE(s->needToClearCalibration());
  // Outside Windows the colon and backslash are ordinary characters of a file name, so this path
  // names an entry in the current folder. That is why the test first makes its own temporary
  // folder the current one.
  vdt::test::writeFile(work + QStringLiteral("/C:\\automation"), "");
  s->setNeedToClearCalibration(true);
  // The same call gave true a moment ago; with the entry present it ends in false, even though
  // true was asked for.
  EXPECT_FALSE(s->needToClearCalibration());
  // The current folder belongs to the whole process, so it is put back for whatever runs next.
  QDir::setCurrent(before);
}

TEST(WorkflowSettings, DefaultDisplayDeviceAndPlainKeys) {
  WorkflowSettings* s = WorkflowSettings::instance();
  EXPECT_FALSE(s->hasDefaultDisplayDeviceName());
  // The argument is only the answer for when no name is stored. Once one is set, as below, the
  // argument no longer matters.
  EXPECT_EQ(s->defaultDisplayDeviceName(QStringLiteral("ZaDav 3 SA")), QStringLiteral("ZaDav 3 SA"));
  s->setDefaultDisplayDeviceName(QStringLiteral("Qe Tarvo"));
  EXPECT_TRUE(s->hasDefaultDisplayDeviceName());
  EXPECT_EQ(s->defaultDisplayDeviceName(QStringLiteral("x")), QStringLiteral("Qe Tarvo"));
  EXPECT_TRUE(s->checkUpdatesAtStartup());
  EXPECT_TRUE(s->appSettingsNode());
  EXPECT_FALSE(s->patchNodeExpanded());
  s->setPatchNodeExpanded(true);
  s->setWhitePointNodeExpanded(true);
  EXPECT_TRUE(s->patchNodeExpanded());
  EXPECT_TRUE(onDisk()->value("WhitePointNodeExpanded").toBool());
  EXPECT_EQ(s->lastIlluminantSelectionFile(), QStringLiteral("None"));
  // A missing value reads as -1, which keeps it apart from the 0 that an unreadable entry gives.
  EXPECT_EQ(s->lastLuminanceValue(), -1);
  s->setLastLuminanceValue(120);
  EXPECT_EQ(s->lastLuminanceValue(), 120);
}

TEST(BaseSettings, OpeningAgainKeepsWhatTheFirstStoreWrote) {
  WorkflowSettings* s = WorkflowSettings::instance();
  s->setLastPresetSelected(QStringLiteral("D65"));
  // The test does not sync after setting the preset, so opening the file again must not lose a
  // value that is still waiting to be written.
  s->openSettingsFile();
  EXPECT_EQ(s->store()->fileName(), workflowFile());
  EXPECT_EQ(s->lastPresetSelected(), QStringLiteral("D65"));
  EXPECT_EQ(onDisk()->value("LastPresetSelected").toString(), QStringLiteral("D65"));
}
