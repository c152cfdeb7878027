// Typed preference values, case-insensitive keys and the two preference files.
#include "Errors.h"
#include "Extensions.h"
#include "Folders.h"
#include "NamedLock.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Writes a dictionary of one entry into a new temporary folder and opens it, so a case goes
// through the real XML reader. Key and value are escaped because a quote or an ampersand in them
// would break the markup.
PreferenceFile fileWith(const QString& key, const QString& value) {
  const QString f = vdt::test::makeTempFolder() + "/p.xml";
  vdt::test::writeFile(f, QString("<dictionary><entry key=\"%1\" value=\"%2\"/></dictionary>")
                              .arg(key.toHtmlEscaped(), value.toHtmlEscaped())
                              .toUtf8());
  return PreferenceFile(f);
}
} // namespace

TEST(PreferenceFile, ParsingTable) {
  struct Case {
    const char* text;
    bool boolean;
    qint64 integer;
    double number;
  };
  // A boolean is true for "true" in any case or for "1", with no trimming, so " true" is false.
  // Numbers are read from the front of the text up to the first character that does not fit:
  // "7abc" gives 7 and "1,5" gives 1. Integers drop the fraction towards zero, so "-3.7" gives -3,
  // and an exponent counts, so "2.5e2" gives 250.
  const Case cases[] = {
      {"true", true, 0, 0},     {"TRUE", true, 0, 0},     {"tRuE", true, 0, 0},   {"1", true, 1, 1},
      {"yes", false, 0, 0},     {"2", false, 2, 2},       {" true", false, 0, 0}, {"12.9", false, 12, 12.9},
      {"-3.7", false, -3, -3.7}, {"7abc", false, 7, 7},   {"abc", false, 0, 0},   {"2.5e2", false, 250, 250},
      {".5", false, 0, 0.5},    {"-0", false, 0, 0},      {"1,5", false, 1, 1},
  };
  for (const auto& c : cases) {
    PreferenceFile p = fileWith("k", c.text);
    EXPECT_EQ(p.BooleanValue("k"), c.boolean) << c.text;
    EXPECT_EQ(p.IntegerValue("k"), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(p.DoubleValue("k"), c.number) << c.text;
    // Asked for as "K" although stored as "k"; the text comes back untouched, leading space
    // included.
    EXPECT_EQ(p.StringValue("K"), QString(c.text)) << c.text;
  }
}

TEST(PreferenceFile, MissingKeysGiveTheirDefaults) {
  // The file is never created: opening a path with nothing behind it must not raise, and each
  // typed getter falls back to its own zero value.
  PreferenceFile p(vdt::test::makeTempFolder() + "/none.xml");
  EXPECT_FALSE(p.BooleanValue("x"));
  EXPECT_EQ(p.IntegerValue("x"), 0);
  EXPECT_EQ(p.DoubleValue("x"), 0.0);
  EXPECT_EQ(p.StringValue("x"), "");
  EXPECT_EQ(p.ColorValue("x"), QColor(0, 0, 0));
  EXPECT_FALSE(p.hasKey("x"));
}

TEST(PreferenceFile, ColourTable) {
  struct Case {
    const char* text;
    QColor colour;
  };
  // A colour needs exactly three parts, otherwise it is black. Spaces around a part are ignored, a
  // part that is no number counts as 0, and each part is cut to a whole number and held within 0
  // to 255: "300,-4,9.7" gives 255, 0, 9.
  const Case cases[] = {
      {"255,128,0", QColor(255, 128, 0)}, {"  255 , 128 ,0 ", QColor(255, 128, 0)}, {"1,2", QColor(0, 0, 0)},
      {"1,2,3,4", QColor(0, 0, 0)},       {"x,2,3", QColor(0, 2, 3)},               {"300,-4,9.7", QColor(255, 0, 9)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreferenceFile::String2Color(c.text), c.colour) << c.text;
}

TEST(PreferenceFile, TypedSettersKeysAnyCaseAndSavedLowerCase) {
  const QString f = vdt::test::makeTempFolder() + "/user.xml";
  PreferenceFile p(f);
  // With a second argument the accessors store instead of read; nothing reaches the disk until
  // Save.
  p.StringValue("LastUsedWorkflow", "verify");
  p.IntegerValue("Count", -42);
  p.DoubleValue("Threshold", 12.5);
  p.BooleanValue("Flag", true);
  // An empty text counts as a key while in memory but is not written, so hasKey turns false once
  // the file is opened again below.
  p.StringValue("Empty", "");
  EXPECT_EQ(p.StringValue("lastusedWORKFLOW"), "verify");
  EXPECT_EQ(p.IntegerValue("COUNT"), -42);
  EXPECT_TRUE(p.hasKey("empty"));
  // Another spelling of "Count" must replace the -42 and not add a second entry; the reopened file
  // then gives 7.
  p.IntegerValue("count", 7);
  p.Save();
  const QString text = QString::fromUtf8(vdt::test::readFile(f));
  EXPECT_TRUE(text.contains("\"lastusedworkflow\""));
  EXPECT_FALSE(text.contains("LastUsedWorkflow"));
  PreferenceFile back(f);
  EXPECT_EQ(back.IntegerValue("Count"), 7);
  EXPECT_DOUBLE_EQ(back.DoubleValue("threshold"), 12.5);
  EXPECT_TRUE(back.BooleanValue("flag"));
  // Booleans are stored as the text "True" with a capital, which the getter accepts because it
  // ignores case.
  EXPECT_EQ(back.StringValue("flag"), "True");
  EXPECT_FALSE(back.hasKey("Empty"));
  back.RemoveValue("COUNT");
  EXPECT_FALSE(back.hasKey("count"));
}

TEST(PreferenceFile, WithoutAFileHoldsNothingAndSettersRaise) {
  // Without a path, reading gives defaults and a plain Save does nothing, but storing, removing
  // and saving to a named file raise, so a value cannot be lost silently.
  PreferenceFile p;
  EXPECT_EQ(p.StringValue("a"), "");
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_NO_THROW(p.Save());
  EXPECT_THROW(p.StringValue("a", "b"), vdt::shell::MissingObjectException);
  EXPECT_THROW(p.RemoveValue("a"), vdt::shell::MissingObjectException);
  EXPECT_THROW(p.Save(vdt::test::makeTempFolder() + "/x.xml"), vdt::shell::MissingObjectException);
}

TEST(PreferenceFile, NotDictionaryXmlReadsEmptyAndIsReplacedOnSave) {
  const QString f = vdt::test::makeTempFolder() + "/bad.xml";
  vdt::test::writeFile(f, "this is not xml");
  PreferenceFile p(f);
  EXPECT_FALSE(p.hasKey("a"));
  p.StringValue("a", "b");
  p.Save();
  EXPECT_EQ(PreferenceFile(f).StringValue("a"), "b");
}

// A preferences file that does not read (cut short, NUL bytes, not XML, not
// a dictionary) keeps what it held: Update and Save move it aside and start a
// new file holding only what is set now, never writing over it in place.
TEST(PreferenceFile, UnreadableFileIsKeptAsideNotOverwritten) {
  // Half of this text ends before the dictionary is closed, which gives the "cut short" case;
  // whole, it serves as the readable file at the end.
  const QByteArray good = "<dictionary><entry key=\"remindme\" value=\"True\"/>"
                          "<entry key=\"weekreminder\" value=\"2\"/></dictionary>";
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"cut short", good.left(good.size() / 2)},
      {"NUL byte", QByteArray(good).insert(20, '\0')},
      {"not XML", "this is not xml"},
      {"other root", "<plist><dict/></plist>"},
  };
  for (const auto& c : cases) {
    // Update and a plain open, set and Save are separate ways to the disk, so each damaged file
    // goes through both, each time in a new folder so that one set-aside copy is expected.
    for (const bool viaUpdate : {true, false}) {
      const QString folder = vdt::test::makeTempFolder();
      const QString f = folder + "/VerdantoTray.xml";
      vdt::test::writeFile(f, c.bytes);
      if (viaUpdate) {
        PreferenceFile::Update(f, [](PreferenceFile& p) { p.StringValue("LastReminder", "2026-12-17"); });
      } else {
        PreferenceFile p(f);
        p.StringValue("LastReminder", "2026-12-17");
        p.Save();
      }
      const QStringList aside = QDir(folder).entryList({"VerdantoTray.xml.unreadable-*"}, QDir::Files);
      ASSERT_EQ(aside.size(), 1) << c.name;
      // The copy must match byte for byte, the NUL included, since it is all that remains of the
      // old settings.
      EXPECT_EQ(vdt::test::readFile(folder + "/" + aside.first()), c.bytes) << c.name;
      const PreferenceFile fresh(f);
      EXPECT_EQ(fresh.StringValue("LastReminder"), "2026-12-17") << c.name;
      EXPECT_FALSE(fresh.hasKey("RemindMe")) << c.name;
    }
  }
  // A readable file is changed in place, and an empty one has nothing to keep.
  const QString folder = vdt::test::makeTempFolder();
  // These two need no copy: a.xml reads well and keeps its other keys, and b.xml has no bytes to
  // lose.
  vdt::test::writeFile(folder + "/a.xml", good);
  vdt::test::writeFile(folder + "/b.xml", QByteArray());
  PreferenceFile::Update(folder + "/a.xml", [](PreferenceFile& p) { p.StringValue("x", "1"); });
  PreferenceFile::Update(folder + "/b.xml", [](PreferenceFile& p) { p.StringValue("x", "1"); });
  EXPECT_EQ(PreferenceFile(folder + "/a.xml").StringValue("WeekReminder"), "2");
  EXPECT_EQ(QDir(folder).entryList({"*.unreadable-*"}, QDir::Files), QStringList());
}

// Elements of a preferences file that give no setting (a misspelt attribute
// or element name, a blank key) are written back as they stood, once, at
// every save; an entry with an empty value is the written form of an empty
// text and goes, as before.
TEST(PreferenceFile, ElementsThatGiveNoSettingAreWrittenBackAsTheyStood) {
  // The expected form is the element name followed by its attributes without quotes. The blank key
  // is itself a space, hence the two spaces before the last value.
  const QStringList kept{"entry kye=a value=1", "entry key=b vale=2", "entyr key=c value=3", "entry key=  value=4"};
  const QString f = vdt::test::makeTempFolder() + "/p.xml";
  vdt::test::writeFile(f, "<dictionary><entry kye=\"a\" value=\"1\"/><entry key=\"b\" vale=\"2\"/>"
                          "<entyr key=\"c\" value=\"3\"/><entry key=\" \" value=\"4\"/><entry key=\"e\" value=\"\"/>"
                          "<entry key=\"good\" value=\"yes\"/></dictionary>");
  {
    PreferenceFile p(f);
    EXPECT_EQ(p.StringValue("good"), "yes");
    EXPECT_FALSE(p.hasKey("b"));
    // Setting "b" does not repair or replace the misspelt element for the same key: both are in
    // the file afterwards, and the getter reads the well-formed one.
    p.StringValue("b", "set");
    p.Save();
  }
  PreferenceFile again(f);
  EXPECT_EQ(again.StringValue("b"), "set");
  // A second save from a reopened file shows that the kept elements do not double. They come
  // first, followed by the settings; the entry "e" with its empty value is gone.
  again.Save();
  const QStringList all = kept + QStringList{"entry key=good value=yes", "entry key=b value=set"};
  EXPECT_EQ(dictionaryElements(f), all);
  // Through Update as well.
  PreferenceFile::Update(f, [](PreferenceFile& p) { p.StringValue("x", "1"); });
  // The first four elements are compared, because Update has added the setting "x" after them.
  EXPECT_EQ(dictionaryElements(f).mid(0, 4), kept);
}

// Programs that share a preferences file write it one at a time: a save
// waits while another holds the file's lock, and an update changes the file
// as it is on disk, keeping what others stored.
TEST(PreferenceFile, SaveAndUpdateTakeTheFilesLock) {
  const QString f = vdt::test::makeTempFolder() + "/shared/VerdantoTray.xml";
  PreferenceFile mine(f);
  mine.StringValue("RemindMe", "True");
  mine.Save();  // the folder is made

  // The main thread waits for held, so its Save surely starts while the lock is taken. The flag
  // released is set before the unlock; set after it, Save could return first and the check would
  // fail by chance.
  std::atomic<bool> held{false};
  std::atomic<bool> released{false};
  std::thread other([&] {
    vdt::desktop::FileLock lock(f);
    EXPECT_TRUE(lock.lock(1000));
    held = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    released = true;
    lock.unlock();
  });
  while (!held)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  mine.StringValue("WeekReminder", "2");
  mine.Save();
  EXPECT_TRUE(released);  // not written while the other held the lock
  other.join();

  // Update reads the file again instead of using the object mine, so the two earlier keys must
  // still be there next to the new one.
  PreferenceFile::Update(f, [](PreferenceFile& p) { p.StringValue("LastReminder", "2026-12-17"); });
  const PreferenceFile after(f);
  EXPECT_EQ(after.StringValue("RemindMe"), "True");
  EXPECT_EQ(after.StringValue("WeekReminder"), "2");
  EXPECT_EQ(after.StringValue("LastReminder"), "2026-12-17");
  // The lock leaves no file behind once the last holder is done.
  EXPECT_FALSE(QFile::exists(vdt::desktop::FileLock::lockFilePath(f)));
  EXPECT_THROW(PreferenceFile::Update(QString(), [](PreferenceFile&) {}), vdt::shell::MissingObjectException);
}

TEST(Preferences, InitializeOpensUserFileAndSkinDefaults) {
  const QString resources = vdt::test::makeTempFolder("res");
  QDir().mkpath(resources + "/defaults");
  vdt::test::writeFile(resources + "/defaults/defaults.xml",
                       "<dictionary><entry key=\"highlightcolor\" value=\"10,20,30\"/></dictionary>");
  Extensions::setResourceFolderOverride(resources);
  // Both preference objects are shared by the whole process and may be left from an earlier test,
  // so they are dropped to get the state before Initialize.
  Preferences::userPrefs.reset();
  Preferences::GUI.reset();
  EXPECT_THROW(Preferences::user(), vdt::shell::MissingObjectException);
  Preferences::saveUserPrefs();  // nothing to save yet
  // An empty name opens no user file and is not an error.
  Preferences::Initialize("");
  EXPECT_FALSE(Preferences::userPrefs);
  Preferences::Initialize("VIZi3");
  ASSERT_TRUE(Preferences::userPrefs);
  EXPECT_EQ(Preferences::userPrefs->File(), vdt::desktop::preferencesFolder() + "/VIZi3.xml");
  EXPECT_EQ(Preferences::gui().ColorValue("HighlightColor"), QColor(10, 20, 30));
  Preferences::user().StringValue("userregion", "NA");
  // The setter has changed the value in memory only; the file first appears with saveUserPrefs.
  EXPECT_FALSE(QFile::exists(Preferences::userPrefs->File()));
  Preferences::saveUserPrefs();
  EXPECT_TRUE(QFile::exists(Preferences::userPrefs->File()));
  // The override would otherwise stay in force for later tests in this process.
  Extensions::setResourceFolderOverride(QString());
}
