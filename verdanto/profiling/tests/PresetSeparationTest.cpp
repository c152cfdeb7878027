// Separation presets: the dictionary file written and read back, the
// defaults of missing keys, unreadable files, and the presets shipped with
// each configuration.
#include "ProfilingFixture.h"

#include "Localize.h"
#include "PresetSeparation.h"

#include <QDir>
#include <QFile>

using namespace proftest;

namespace proftest {

class Presets : public ProfilingTest {
 protected:
  // The file closes when f goes out of scope at the return, so the bytes are on disk before the
  // caller opens the path.
  QString write(const QString& name, const QByteArray& content) {
    const QString file = folder + "/" + name;
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return file;
  }
};

} // namespace proftest

// The name holds characters XML reserves, so the test fails if either writing or reading skips the
// escaping. The numbers all differ, so two swapped fields would show.
TEST_F(Presets, APresetWrittenAndReadBackKeepsItsValuesButNotItsKind) {
  // The arguments run name, kstart, kmax, tac, kcurve, gcr, userSaved, which is not the order of
  // the fields in the table of the next test.
  const PresetSeparation saved("Gloss & <Matte>", 12, 88, 310, 6, 65, false);
  saved.SaveToFile(folder + "/gloss.verdantosettings");
  // The file was saved with false, yet each reading reports the flag it was given: the kind comes
  // from the caller, not from the file.
  for (bool userSaved : {true, false}) {
    const PresetSeparation read(folder + "/gloss.verdantosettings", userSaved);
    EXPECT_EQ(read.name, "Gloss & <Matte>");
    EXPECT_EQ(read.kstart, 12);
    EXPECT_EQ(read.kmax, 88);
    EXPECT_EQ(read.tac, 310);
    EXPECT_EQ(read.kcurve, 6);
    EXPECT_EQ(read.gcr, 65);
    EXPECT_EQ(read.userSaved, userSaved);
  }
  // Nothing is written without a file.
  PresetSeparation().SaveToFile(QString());
}

TEST_F(Presets, MissingKeysGetTheirDefaultsAndUnreadableFilesGiveAnEmptyPreset) {
  struct Case {
    const char* content;
    const char* name;  // nullptr: the untitled text
    int64_t tac, kstart, kmax, kcurve, gcr;
    bool userSaved;
  };
  // An empty name counts as a missing one, and the key "TAC" is read as tac, giving 280. A
  // well-formed file with another root has its name "x" ignored and gets the defaults, still as
  // user-saved. Text that is not XML gives zeros and drops the flag, although true is passed for
  // it.
  const Case cases[] = {
      {R"(<dictionary><entry key="name" value="Only"/></dictionary>)", "Only", 400, 0, 100, 3, 50, true},
      {R"(<dictionary><entry key="name" value=""/><entry key="TAC" value="280"/></dictionary>)", nullptr, 280, 0,
       100, 3, 50, true},
      {R"(<settings><entry key="name" value="x"/></settings>)", nullptr, 400, 0, 100, 3, 50, true},
      {"not xml at all <", "", 0, 0, 0, 0, 0, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    const PresetSeparation p(write(QStringLiteral("p%1.xml").arg(i++), c.content), true);
    EXPECT_EQ(p.name, c.name ? QString::fromUtf8(c.name) : Localize::klUntitled()) << c.content;
    EXPECT_EQ(p.tac, c.tac) << c.content;
    EXPECT_EQ(p.kstart, c.kstart) << c.content;
    EXPECT_EQ(p.kmax, c.kmax) << c.content;
    EXPECT_EQ(p.kcurve, c.kcurve) << c.content;
    EXPECT_EQ(p.gcr, c.gcr) << c.content;
    EXPECT_EQ(p.userSaved, c.userSaved) << c.content;
  }
  // A file that does not exist ends like one that cannot be parsed: no name, zeros instead of the
  // defaults, and userSaved false.
  const PresetSeparation missing(folder + "/none.xml", true);
  EXPECT_TRUE(missing.name.isEmpty());
  EXPECT_FALSE(missing.userSaved);
  EXPECT_EQ(missing.tac, 0);
}

TEST_F(Presets, EveryShippedPresetIsNamedAndWithinThePageRanges) {
  int shipped = 0;
  for (const QString& version : QDir(QStringLiteral(VDT_VERSIONS_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir separations(QStringLiteral(VDT_VERSIONS_DIR) + "/" + version + "/separations");
    const QStringList files = separations.entryList({"*.xml"}, QDir::Files);
    // Without this count a version folder lacking presets would pass, since the loop below would
    // have nothing to check.
    EXPECT_GE(files.size(), 2) << version.toStdString();
    for (const QString& file : files) {
      const PresetSeparation p(separations.filePath(file), false);
      EXPECT_FALSE(p.name.isEmpty()) << file.toStdString();
      // A preset without a name key reads as the untitled text, not as an empty name, so the check
      // above would not notice the missing key.
      EXPECT_NE(p.name, Localize::klUntitled()) << file.toStdString();
      EXPECT_TRUE(p.tac >= 0 && p.tac <= 400) << file.toStdString();
      // The lower bound is 1, not 0, because the page raises a smaller black start to 1. A
      // preset's missing kstart is read as 0 and so fails here as well.
      EXPECT_TRUE(p.kstart >= 1 && p.kstart <= 100) << file.toStdString();
      EXPECT_TRUE(p.kmax >= 0 && p.kmax <= 100) << file.toStdString();
      EXPECT_TRUE(p.gcr >= 0 && p.gcr <= 100) << file.toStdString();
      EXPECT_TRUE(QList<int>({0, 3, 5, 6, 7}).contains(p.kcurve)) << file.toStdString();
      ++shipped;
    }
  }
  // Guards against a versions folder that is empty or not found, where neither loop would run.
  EXPECT_GE(shipped, 4);
}
