// The files of a custom print standard: both tolerance-file forms attribute by
// attribute and read back, the instrument folders, refused names, and the
// write of all files or none.
#include "VerificationFixture.h"

#include "CustomStandardFiles.h"
#include "Errors.h"
#include "Extensions.h"
#include "TestSupport.h"
#include "ToleranceFile.h"
#include "ToleranceRows.h"
#include "kvChartMeasurementGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


using namespace verifytest;

namespace {

// The attributes of an element in document order, as (name, value).
QList<QPair<QString, QString>> attributesInOrder(const QByteArray& xml, const QString& tag, int index) {
  // QDom does not keep attribute order: read the raw text.
  QList<QPair<QString, QString>> out;
  // Starts at -1 so that the first search begins at 0. Each pass then moves to the next opening
  // tag, and index 2 ends at the third. The space after the tag name keeps longer tag names out
  // and means that an element without attributes is not counted.
  int at = -1;
  for (int i = 0; i <= index; ++i) {
    at = xml.indexOf("<" + tag.toUtf8() + " ", at + 1);
    // Too few elements give an empty list, which the tests use to show that no further set was
    // written.
    if (at < 0)
      return out;
  }
  // Cuts at the first closing bracket, so this reader suits files whose values hold no such
  // character. Entities are returned as they are written.
  const int end = xml.indexOf('>', at);
  const QString text = QString::fromUtf8(xml.mid(at, end - at));
  int p = text.indexOf(' ');
  while (p >= 0 && p < text.size()) {
    // In Name="Mine" the attribute name runs from p to the equals sign, the value starts two
    // characters later and ends before the next quote. Behind the last attribute no equals sign is
    // found and the loop ends.
    const int eq = text.indexOf("=\"", p);
    if (eq < 0)
      break;
    const int close = text.indexOf('"', eq + 2);
    out << qMakePair(text.mid(p, eq - p).trimmed(), text.mid(eq + 2, close - eq - 2));
    p = close + 1;
  }
  return out;
}

QStringList namesOf(const QList<QPair<QString, QString>>& attributes) {
  QStringList names;
  for (const auto& a : attributes)
    names << a.first;
  return names;
}

// The order in which a set's attributes are written, checked as a sequence. The group form puts
// "GroupName" before these, which moves each index up by one. Sixteen of them, from
// "AllPatchesQuantile" to "WhitePointDiff", hold tolerances.
const QStringList kSetAttributes = {
    "Name",          "ChartFormat",          "RoundingDeltaE",  "DeltaEMethod",       "ToleranceSetNames",
    "AllPatchesQuantile", "InGamutPatchesQuantile", "MaximumDeltaE", "MaximumDeltaCh", "AverageDeltaE",
    "InGamutAverageDeltaE", "AverageDeltaCh", "PrimaryDeltaE",   "PrimaryDeltaH",      "PaperDeltaH",
    "ComposedGreyDeltaH", "ComposedGreyDeltaE", "ComposedGreyMaxDeltaCh", "ComposedGreyAveDeltaCh",
    "BlackPointDiff",    "WhitePointDiff",       "PaperIDs",        "PrimaryIDs",         "ComposedGreyIDs",
    "BlackPointIDs",     "InGamutIDs"};

// A set as the page's save builds it: the page's 15 rows, unticked ones "0".
QCPtr pageSet(const QString& name, const QString& format, const QMap<int64_t, QString>& ticked, int64_t method,
              bool rounded) {
  // Tests and texts run in parallel: the text at a position is the tolerance of the test at the
  // same position, so both grow in the same pass.
  QVector<int64_t> tests;
  QStringList texts;
  QVector<ToleranceRows::TickedRow> rows;
  for (const int64_t test : ToleranceRows::tests(ToleranceRows::Table::Page)) {
    tests << test;
    texts << ticked.value(test, "0");
    // Just the ticked rows count towards the number of levels. The quantile mark is passed on
    // because the last number of such a row is no level: "3.5,4,5,0.95" has three levels, not
    // four.
    if (ticked.contains(test))
      rows.append({ticked.value(test), ToleranceRows::isQuantile(test)});
  }
  // The level names follow from the row with the most levels: three give
  // "Strict,Standard,Relaxed", while a single level gives none.
  return std::make_shared<QC>(name, format, tests, texts, method, rounded, QStringList{"C21"},
                              QStringList{"A1", "A6", "A11", "A21"}, QStringList{"B16", "B17"},
                              QStringList{"A21", "A22"}, QStringList{"A16", "A17", "C24"},
                              ToleranceRows::levelNames(ToleranceRows::maxLevels(rows), {}));
}

} // namespace

TEST(CustomStandardFiles, GroupFormAttributeByAttribute) {
  // The sets differ in ticked tests, method, rounding and chart format, so a value that slips from
  // one set into another shows. Tests 0, 9 and 1 end up in "MaximumDeltaE", "AllPatchesQuantile"
  // and "AverageDeltaE".
  const QVector<QPair<QString, QCPtr>> sets = {
      {"Coated", pageSet("Mine", "3x24", {{0, "2,4,6"}, {9, "3.5,4,5,0.95"}, {1, "1.5,2.50,3"}}, 3, true)},
      {"Uncoated", pageSet("Mine", "3x24 U", {{2, "1,2,3"}}, 0, false)},
      {"News", pageSet("Mine", "3x24 N", {{15, "7,8,9"}}, 1, false)},
  };
  const QString file = vdt::test::makeTempFolder("group") + "/Mine.qet";
  // The empty list at the end means that no reference goes with the standard and just the
  // tolerance file is written.
  CustomStandardFiles::writeTogether("Mine", "3x24", sets, file, {});
  const QByteArray bytes = vdt::test::readFile(file);
  ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  // Nothing but the declaration before the root.
  EXPECT_EQ(bytes.indexOf('<', 5), bytes.indexOf("<Tolerances"));

  const auto root = attributesInOrder(bytes, "Tolerances", 0);
  ASSERT_EQ(root, (QList<QPair<QString, QString>>{{"Name", "Mine"}, {"ChartFormat", "3x24"}}));

  const auto first = attributesInOrder(bytes, "QCDescription", 0);
  // Joined into one text, the names are compared together with their order, and a failure prints
  // both sequences in full.
  EXPECT_EQ(namesOf(first).join(' ').toStdString(), (QStringList{"GroupName"} + kSetAttributes).join(' ').toStdString());
  // Numbers are written in their shortest form, so "2.50" becomes "2.5". An unticked row is "0",
  // whereas "ComposedGreyDeltaE" is empty because the page has no row for it: 15 rows fill 15 of
  // the 16 tolerance attributes.
  const QMap<QString, QString> expected = {
      {"GroupName", "Coated"},     {"Name", "Mine"},           {"ChartFormat", "3x24"},
      {"RoundingDeltaE", "True"},  {"DeltaEMethod", "3"},      {"ToleranceSetNames", "Strict,Standard,Relaxed"},
      {"AllPatchesQuantile", "3.5,4,5,0.95"}, {"InGamutPatchesQuantile", "0"}, {"MaximumDeltaE", "2,4,6"},
      {"MaximumDeltaCh", "0"},     {"AverageDeltaE", "1.5,2.5,3"}, {"InGamutAverageDeltaE", "0"},
      {"AverageDeltaCh", "0"},     {"PrimaryDeltaE", "0"},     {"PrimaryDeltaH", "0"},
      {"PaperDeltaH", "0"},        {"ComposedGreyDeltaH", "0"}, {"ComposedGreyDeltaE", ""},
      {"ComposedGreyMaxDeltaCh", "0"}, {"ComposedGreyAveDeltaCh", "0"}, {"BlackPointDiff", "0"},
      {"WhitePointDiff", "0"},     {"PaperIDs", "C21"},        {"PrimaryIDs", "A1,A6,A11,A21"},
      {"ComposedGreyIDs", "B16,B17"}, {"BlackPointIDs", "A21,A22"}, {"InGamutIDs", "A16,A17,C24"}};
  for (const auto& [name, value] : first)
    EXPECT_EQ(value, expected.value(name)) << name.toStdString();
  EXPECT_EQ(attributesInOrder(bytes, "QCDescription", 1).value(0).second, "Uncoated");
  EXPECT_EQ(attributesInOrder(bytes, "QCDescription", 2).value(0).second, "News");
  // There is no fourth set.
  EXPECT_TRUE(attributesInOrder(bytes, "QCDescription", 3).isEmpty());

  // Read back as the verification reads it.
  QCGroup group(file, chart72(), 4);
  // maxQCs() gives the highest index and not the count, so three sets read as 2 and fetchQC()
  // takes 0 to 2.
  ASSERT_EQ(group.maxQCs(), 2);
  EXPECT_EQ(group.Name, "Mine");
  const QCPtr a = group.fetchQC(0);
  EXPECT_EQ(a->getGroupName(), "Coated");
  EXPECT_EQ(a->getSetNames(), QStringList({"Strict", "Standard", "Relaxed"}));
  EXPECT_EQ(a->levelCount(), 3);
  // The list of a quantile test keeps the share 0.95 as its last number, though the set counts
  // three levels.
  EXPECT_EQ(a->toleranceList(9), QVector<double>({3.5, 4, 5, 0.95}));
  EXPECT_EQ(a->toleranceList(1), QVector<double>({1.5, 2.5, 3}));
  // Test 6 was not ticked for this set and reads back as no tolerance at all, not as a limit of
  // zero.
  EXPECT_TRUE(a->toleranceList(6).isEmpty());
  EXPECT_EQ(a->getDeltaEmethod(), 3);
  EXPECT_TRUE(a->getRoundingDeltaE());
  EXPECT_EQ(a->GetInGamutByID(), QStringList({"A16", "A17", "C24"}));
  // The group's format is the root's, for every set.
  EXPECT_EQ(group.fetchQC(2)->getChartFormat(), "3x24");
  EXPECT_EQ(group.fetchQC(1)->getGroupName(), "Uncoated");
  EXPECT_EQ(group.fetchQC(2)->getDeltaEmethod(), 1);
}

TEST(CustomStandardFiles, OneLevelHasNoLevelNames) {
  const QString file = vdt::test::makeTempFolder("one") + "/One.qet";
  CustomStandardFiles::writeTogether("One", "F", {{"Only", pageSet("One", "F", {{0, "5"}}, 0, false)}}, file, {});
  const auto attributes = attributesInOrder(vdt::test::readFile(file), "QCDescription", 0);
  // Position 5 is "GroupName" plus the four attributes before the level names. The attribute is
  // written even when it is empty, so the positions stay fixed.
  ASSERT_EQ(attributes.value(5).first, "ToleranceSetNames");
  EXPECT_EQ(attributes.value(5).second, "");
  EXPECT_EQ(attributes.value(3), qMakePair(QString("RoundingDeltaE"), QString("False")));
  QCGroup group(file, chart72(), 4);
  // Zero is the index of the one set that was read, not a sign of an empty group.
  ASSERT_EQ(group.maxQCs(), 0);
  // Without names the number of levels still comes out as one, from the tolerance itself.
  EXPECT_EQ(group.fetchQC(0)->levelCount(), 1);
}

TEST(CustomStandardFiles, SingleSetFormAttributeByAttribute) {
  // The specification editor's set: 13 rows, one value each, one empty level name.
  QVector<int64_t> tests;
  QStringList texts;
  for (const int64_t test : ToleranceRows::tests(ToleranceRows::Table::Specification)) {
    tests << test;
    // Two tests have a value: 0 is written to "MaximumDeltaE" and 12 to "InGamutPatchesQuantile".
    // The latter holds one number here, without a share behind it.
    texts << (test == 0 ? "4" : test == 12 ? "3" : "0");
  }
  // The level names are a list with one empty entry, which is written as an empty attribute. The
  // empty third ID list is the composed grey one, whose reading is checked at the end.
  QC set("Editor", "2x27", tests, texts, 3, false, {"A1"}, {"A2", "B2"}, {}, {"B27"}, {"A1", "A2"}, {""});
  const QString file = vdt::test::makeTempFolder("single") + "/Editor.qet";
  // The set writes itself as the root element, so this form has neither a group around it nor a
  // "GroupName".
  set.saveToFile(file);
  const QByteArray bytes = vdt::test::readFile(file);
  // The search starts at 5 to pass over the bracket that opens the declaration, so the next one
  // found must belong to the root.
  EXPECT_EQ(bytes.indexOf('<', 5), bytes.indexOf("<QCDescription"));
  const auto attributes = attributesInOrder(bytes, "QCDescription", 0);
  EXPECT_EQ(namesOf(attributes).join(' ').toStdString(), kSetAttributes.join(' ').toStdString());
  // The editor has 13 rows, so three of the 16 tolerances are empty: "AllPatchesQuantile",
  // "BlackPointDiff" and "WhitePointDiff". They are listed here because an attribute missing from
  // this map is expected to be "0".
  const QMap<QString, QString> expected = {
      {"Name", "Editor"}, {"ChartFormat", "2x27"}, {"RoundingDeltaE", "False"}, {"DeltaEMethod", "3"},
      {"ToleranceSetNames", ""}, {"AllPatchesQuantile", ""}, {"InGamutPatchesQuantile", "3"},
      {"MaximumDeltaE", "4"}, {"BlackPointDiff", ""}, {"WhitePointDiff", ""}, {"ComposedGreyDeltaE", "0"},
      {"PaperIDs", "A1"}, {"PrimaryIDs", "A2,B2"}, {"ComposedGreyIDs", ""}, {"BlackPointIDs", "B27"},
      {"InGamutIDs", "A1,A2"}};
  for (const auto& [name, value] : attributes)
    EXPECT_EQ(value, expected.value(name, "0")) << name.toStdString();

  QCGroup group(file, chart72(), 3);
  // A file whose root is a single set reads as a group with one member, so callers treat both
  // forms alike.
  ASSERT_EQ(group.maxQCs(), 0);
  EXPECT_EQ(group.fetchQC(0)->getGroupName(), "");
  EXPECT_EQ(group.fetchQC(0)->name(), "Editor");
  EXPECT_EQ(group.fetchQC(0)->toleranceList(0), QVector<double>({4}));
  EXPECT_EQ(group.fetchQC(0)->levelCount(), 1);
  // An empty group reads its default.
  EXPECT_EQ(group.fetchQC(0)->GetComposedGreyByID().size(), 6);
}

// Several layouts share a folder: 3 to 6 lead to one, 13 and 14 to another. A layout without a
// folder gives an empty name and an empty path, which callers must check before they build a file
// name on it.
TEST(CustomStandardFiles, InstrumentFolders) {
  const struct {
    Vantor::KvInstrumentLayoutTypes layout;
    const char* folder;
  } cases[] = {{3, "ZaDav"}, {4, "ZaDav"}, {5, "ZaDav"}, {6, "ZaDav"}, {8, "QeTarvo"},
               {13, "QeSorta"}, {14, "QeSorta"}, {0, ""}, {1, ""}, {7, ""}, {9, ""}, {15, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(CustomStandardFiles::instrumentFolderName(c.layout), c.folder) << c.layout;
    const QString folder = CustomStandardFiles::instrumentFolder(c.layout);
    // True when the expected name is not empty, since its first character is then not the
    // terminating zero.
    if (*c.folder) {
      // The folder has to exist by the time its path is returned, so that a file can be written
      // there at once.
      EXPECT_TRUE(QFileInfo(folder).isDir()) << c.layout;
      EXPECT_TRUE(folder.endsWith(QString("VIZi3_support/References/") + c.folder)) << folder.toStdString();
    } else {
      EXPECT_EQ(folder, "") << c.layout;
    }
  }
}

// A refused name gives an empty path. The refused ones would leave the folder, hide the file,
// break the line or name nothing, while spaces and digits inside a name are fine.
TEST(CustomStandardFiles, NamesThatCannotNameAFile) {
  const QString folder = vdt::test::makeTempFolder("names");
  for (const char* name : {"", "..", "../up", "a/b", ".hidden", "x\n", "/abs"})
    EXPECT_EQ(CustomStandardFiles::fileIn(folder, name, ".qet"), "") << name;
  EXPECT_EQ(CustomStandardFiles::fileIn(folder, "My Standard 2", ".qet"), folder + "/My Standard 2.qet");
  // Without a folder there is no path either, even for a good name. A joined one would otherwise
  // begin at the root of the file system.
  EXPECT_EQ(CustomStandardFiles::fileIn(QString(), "x", ".qet"), "");
  EXPECT_FALSE(CustomStandardFiles::nameRefusal().isEmpty());
}

namespace {

// Builds the smallest chart the tests need, one row with two blank patches, by reading it from a
// file. Each call returns a new object, so a test may rename its chart without touching another's.
kvChartMeasurementGridPtr smallChart() {
  const QString file = writeTemp(
      "chart.reference",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><kvChart Rows=\"1\" Cols=\"2\" TestChartName=\"T\" "
      "kvInstrumentLayoutType=\"ZaDav 2\" PageCount=\"1\" VerificationType=\"0\">"
      "<kvPatch Index=\"1\" IsBlank=\"True\" Aim=\"False\" PatchName=\"A1\"/>"
      "<kvPatch Index=\"2\" IsBlank=\"True\" Aim=\"False\" PatchName=\"C21\"/></kvChart></Document>");
  return std::make_shared<kvChartMeasurementGrid>(file);
}

// Hidden files are listed too, so a leftover temporary file that begins with a dot would show.
// QDir sorts by name, which lets the tests compare the result with a fixed list.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

} // namespace

TEST(CustomStandardFiles, WritesBothFiles) {
  const QString folder = vdt::test::makeTempFolder("both");
  const QVector<QPair<QString, QCPtr>> sets = {{"G", pageSet("T", "F", {{0, "3"}}, 0, false)}};
  // The last argument pairs each chart with the path it is written to.
  CustomStandardFiles::writeTogether("T", "F", sets, folder + "/T.qet", {{smallChart(), folder + "/R.reference"}});
  EXPECT_EQ(filesIn(folder), QStringList({"R.reference", "T.qet"}));
  // Both files are read again with the classes that use them, since a file that merely exists
  // could still be unreadable.
  EXPECT_EQ(QCGroup(folder + "/T.qet", chart72(), 4).maxQCs(), 0);
  EXPECT_TRUE(kvChartMeasurementGrid(folder + "/R.reference").isValid());
}

TEST(CustomStandardFiles, AFailedWriteLeavesNoFileBehind) {
  const QString folder = vdt::test::makeTempFolder("fail");
  // A path below a plain file can be written by no one.
  const QString locked = folder + "/plain";
  // A plain file cannot serve as a folder, so opening a path below it fails for any user, root
  // included. Removing write permission would not stop root.
  vdt::test::writeFile(locked, "a file, not a folder");
  vdt::test::writeFile(folder + "/Old.reference", "old content");
  const QVector<QPair<QString, QCPtr>> sets = {{"G", pageSet("T", "F", {{0, "3"}}, 0, false)}};

  // The reference cannot be written: the tolerance file goes again.
  EXPECT_THROW(CustomStandardFiles::writeTogether("T", "F", sets, folder + "/T.qet", {{smallChart(), locked + "/R.reference"}}),
               vdt::shell::SaveFailedException);
  // One comparison shows both halves: the tolerance file is gone and the files from before are
  // still there.
  EXPECT_EQ(filesIn(folder).join(' ').toStdString(), "Old.reference plain");

  // A replaced reference gets its old content back when a later one fails.
  EXPECT_THROW(CustomStandardFiles::writeTogether("T", "F", sets, folder + "/T.qet",
                                                  {{smallChart(), folder + "/Old.reference"},
                                                   {smallChart(), locked + "/R.reference"}}),
               vdt::shell::SaveFailedException);
  EXPECT_EQ(filesIn(folder).join(' ').toStdString(), "Old.reference plain");
  // The first reference had already been replaced when the second one failed, so its earlier
  // content must have been kept until the last write was done.
  EXPECT_EQ(vdt::test::readFile(folder + "/Old.reference"), "old content");

  // The tolerance file cannot be written: nothing is.
  EXPECT_THROW(CustomStandardFiles::writeTogether("T", "F", sets, locked + "/T.qet", {{smallChart(), folder + "/New.reference"}}),
               vdt::shell::SaveFailedException);
  // The reference could have been written, but the failed tolerance file keeps it from staying.
  EXPECT_EQ(filesIn(folder).join(' ').toStdString(), "Old.reference plain");

  // An existing tolerance file is never replaced.
  vdt::test::writeFile(folder + "/Taken.qet", "mine");
  EXPECT_THROW(CustomStandardFiles::writeTogether("T", "F", sets, folder + "/Taken.qet", {{smallChart(), folder + "/New.reference"}}),
               vdt::shell::SaveFailedException);
  // Unlike a reference, which may be replaced, a tolerance file that exists makes the whole save
  // fail, and the new reference isn't left behind either.
  EXPECT_EQ(vdt::test::readFile(folder + "/Taken.qet"), "mine");
  EXPECT_FALSE(QFileInfo::exists(folder + "/New.reference"));
}

TEST(CustomStandardFiles, BlankPatchesOfAChartFileAreNoValues) {
  // A reference with a blank position read from its file: its sets are read,
  // and the blank is no value of them.
  QDomDocument doc;
  const QDomElement blankElement = element(doc, {{"Index", "2"}, {"IsBlank", "True"}}, "kvPatch");
  auto patches = patchesNamed({"A1", "C21"});
  // The blank goes between the two real patches, so code that stops at a blank or counts positions
  // would lose "C21".
  patches.insert(1, std::make_shared<kvMeasuredPatch>(blankElement));
  ASSERT_TRUE(patches[1]->getIsBlank());
  // A blank patch has no delta and throws when asked for one. Whoever collects values has to check
  // getIsBlank() first, or reading the group would fail.
  ASSERT_THROW(patches[1]->getDelta(), std::exception);
  const QString qet = writeTemp("G.qet", "<Tolerances Name=\"G\"><QCDescription GroupName=\"a\" MaximumDeltaE=\"3\"/>"
                                         "<QCDescription GroupName=\"b\"/></Tolerances>");
  QCGroup group(qet, patches, 4);
  ASSERT_EQ(group.maxQCs(), 1);
  // Three patches, one of them blank, give two values.
  EXPECT_EQ(group.fetchQC(0)->getValues().size(), 2);
  // The second set names no paper patch and falls back to "C21", which is found behind the blank.
  EXPECT_EQ(group.fetchQC(1)->GetPapersByID(), QStringList({"C21"}));
}

// A custom standard whose tolerance file or reference would not read back as
// what was saved is a failed save that says why: the reference that was
// there keeps its content and no tolerance file is left. Mended, the same
// standard is saved and reads back set by set and patch by patch.
TEST(CustomStandardFiles, AStandardThatDoesNotReadBackFailsAndKeepsTheFilesThatWereThere) {
  const QChar half(0xD800);  // half of a character pair, which no UTF-8 file holds
  // Just the paper patches and the level names vary. The tolerances "3,4" and "3.5,4,0.95" have
  // two levels each, which matches the two names given in the cases.
  const auto set = [](const QStringList& papers, const QStringList& levels) {
    return std::make_shared<QC>("T", "F", QVector<int64_t>{0, 9}, QStringList{"3,4", "3.5,4,0.95"}, 3, true, papers,
                                QStringList{"A1", "A6"}, QStringList{"B16"}, QStringList{"A21"}, QStringList{"A16"},
                                levels);
  };
  // Each case can be written but not read back. IDs are stored as one text joined by commas, so
  // "C,21" would return as two patches. Half a character pair spoils the file as a whole: the
  // tolerance file then reads as no sets and the reference as no chart.
  const struct {
    const char* what;
    QStringList papers, levels;
    QString chartName;
    // A part of the message that must appear. It names the file and what differs, so the user
    // learns what to mend.
    const char* told;
  } cases[] = {
      {"a paper patch whose name holds a comma", {"C,21"}, {"A", "B"}, "R",
       "T.qet does not read back as the tolerance sets: set 1 (\"G\"): its patches \"PaperIDs\" read"},
      {"a level name cut in half a character", {"C21"}, {"A", QStringLiteral("B") + half}, "R",
       "T.qet does not read back as the tolerance sets: it reads 0 tolerance sets, not 1."},
      {"a reference's name cut in half a character", {"C21"}, {"A", "B"}, QStringLiteral("R") + half,
       "Old.reference does not read back as the chart: it reads as no chart."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = vdt::test::makeTempFolder("readback");
    vdt::test::writeFile(folder + "/Old.reference", "the reference that was there");
    const kvChartMeasurementGridPtr reference = smallChart();
    // Set on the chart in memory, since the fault has to arise in the writing and not in the file
    // the chart came from.
    reference->setTestChartName(c.chartName);
    const QVector<QPair<QString, QCPtr>> sets = {{"G", set(c.papers, c.levels)}};
    // A try block and not EXPECT_THROW, because the text of the exception is checked too. Reaching
    // the line after the call counts as a failure.
    try {
      CustomStandardFiles::writeTogether("T", "F", sets, folder + "/T.qet", {{reference, folder + "/Old.reference"}});
      ADD_FAILURE() << "the save succeeded";
    } catch (const vdt::shell::ReadBackFailedException& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.told))) << e.what();
    }
    // The tolerance file was written before it was read back, so its absence shows that it was
    // removed again. In the third case it was good itself and goes because of the reference.
    EXPECT_EQ(filesIn(folder), QStringList{"Old.reference"});
    EXPECT_EQ(vdt::test::readFile(folder + "/Old.reference"), QByteArray("the reference that was there"));

    const QVector<QPair<QString, QCPtr>> mended = {{"G", set({"C21"}, {"A", "B"})}};
    reference->setTestChartName("R");
    // The same chart object and the same paths are used again. This works because the failed save
    // left no tolerance file, which would have been refused as already there.
    ASSERT_NO_THROW(CustomStandardFiles::writeTogether("T", "F", mended, folder + "/T.qet",
                                                       {{reference, folder + "/Old.reference"}}));
    EXPECT_EQ(kvChartMeasurementGrid(folder + "/Old.reference").getTestChartName(), "R");
    const QCGroup back(folder + "/T.qet", chart72(), 4);
    ASSERT_EQ(back.maxQCs(), 0);
    EXPECT_EQ(back.fetchQC(0)->GetPapersByID(), QStringList{"C21"});
    EXPECT_EQ(back.fetchQC(0)->getSetNames(), (QStringList{"A", "B"}));
    // The share 0.95 comes back as the third number, behind the tolerances of the two levels.
    EXPECT_EQ(back.fetchQC(0)->toleranceList(9), (QVector<double>{3.5, 4, 0.95}));
    EXPECT_EQ(back.fetchQC(0)->getGroupName(), "G");
  }
}
