// Tolerance files in both forms, bad files, and the tolerance folders.
#include "VerificationFixture.h"

#include "ConfigurationUtilities.h"
#include "Errors.h"
#include "Extensions.h"
#include "TestSupport.h"
#include "kvChartMeasurementGrid.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace verifytest;

namespace {

// Expected results below lean on details of this text. The root's Name and ChartFormat win over
// the "own" values of the first set, the second set's element name is in lower case, and "3,4" is
// a list of two values. The comment and the Other element between the sets take no index, so the
// sets are numbers 0 and 1.
const QByteArray kGroupFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Tolerances Name=\"Standard X\" ChartFormat=\"3x24\">\n"
    "  <QCDescription GroupName=\"Coated\" Name=\"own\" ChartFormat=\"own\" MaximumDeltaE=\"6\"/>\n"
    "  <!-- between the sets -->\n"
    "  <Other/>\n"
    "  <qcdescription GroupName=\"Uncoated\" AverageDeltaE=\"3,4\" ToleranceSetNames=\"A,B\"/>\n"
    "</Tolerances>\n";

TEST(ToleranceFile, GroupFormReadsEverySet) {
  const QString file = writeTemp("Standard X.qet", kGroupFile);
  QCGroup group(file, chart72(), 4);
  EXPECT_EQ(group.Name, "Standard X");
  EXPECT_EQ(group.ChartFormat, "3x24");
  // maxQCs is the highest index and not a count: two sets give 1, one gives 0 and an empty group
  // gives -1.
  ASSERT_EQ(group.maxQCs(), 1);
  EXPECT_EQ(group.fetchQC(0)->getGroupName(), "Coated");
  EXPECT_EQ(group.fetchQC(0)->name(), "Standard X");
  EXPECT_EQ(group.fetchQC(0)->getChartFormat(), "3x24");
  EXPECT_EQ(group.fetchQC(0)->toleranceList(0), QVector<double>({6}));
  EXPECT_EQ(group.fetchQC(1)->getGroupName(), "Uncoated");
  EXPECT_EQ(group.fetchQC(1)->SetNames, QStringList({"A", "B"}));
  // One past the last index answers null, while a negative index throws.
  EXPECT_EQ(group.fetchQC(2), nullptr);
  EXPECT_THROW(group.fetchQC(-1), vdt::shell::OutOfRangeException);
  // The sets share the chart's Deltas with each other.
  EXPECT_EQ(group.fetchQC(0)->papers[0], group.fetchQC(1)->papers[0]);
}

TEST(ToleranceFile, RootForms) {
  struct Case {
    const char* what;
    QByteArray text;
    // A count of sets, so the check below subtracts one to compare it with the last index.
    int sets;
    QString name;
  };
  // Two entries are used again by position after the loop, cases[0] and cases[3], so the order
  // matters. A root of another name still hands over its Name and ChartFormat, but the sets inside
  // it are not read.
  const Case cases[] = {
      {"single set", "<?xml version=\"1.0\"?><QCDescription Name=\"Validation Print 2\"/>", 1, "Validation Print 2"},
      {"comment before the root", "<?xml version=\"1.0\"?><!-- made by hand --><Tolerances Name=\"C\">"
                                  "<QCDescription/><QCDescription/><QCDescription/></Tolerances>", 3, "C"},
      {"comment before a single set", "<!-- x --><QCDescription Name=\"S\"/><!-- y -->", 1, "S"},
      {"root of another name", "<Standard Name=\"N\" ChartFormat=\"F\"><QCDescription/></Standard>", 0, "N"},
      {"empty root", "<Tolerances Name=\"E\"/>", 0, "E"},
  };
  for (const auto& c : cases) {
    QCGroup group(writeTemp("f.qet", c.text), chart72(), 0);
    EXPECT_EQ(group.maxQCs(), c.sets - 1) << c.what;
    EXPECT_EQ(group.Name, c.name) << c.what;
  }
  // The single set's own Name decides on the primaries.
  QCGroup single(writeTemp("s.qet", cases[0].text), chart72(), 0);
  // The name "Validation Print 2" contains "Validation Print", which selects the longer default
  // list of six primaries; other names get four.
  EXPECT_EQ(single.fetchQC(0)->GetPrimariesByID().size(), 6);
  QCGroup other(writeTemp("o.qet", cases[3].text), chart72(), 0);
  EXPECT_EQ(other.ChartFormat, "F");
}

// Takes the second set out of a group file, saves it alone and compares what both copies write.
// That set suits the purpose because it carries level names and a list of two values.
TEST(ToleranceFile, GroupAndSingleFormWriteTheSameAttributes) {
  QCGroup group(writeTemp("g.qet", kGroupFile), chart72(), 0);
  ASSERT_EQ(group.maxQCs(), 1);
  const QString single = vdt::test::makeTempFolder("single") + "/s.qet";
  group.fetchQC(1)->saveToFile(single);
  QCGroup back(single, chart72(), 0);
  ASSERT_EQ(back.maxQCs(), 0);
  QDomDocument doc;
  QDomElement a = doc.createElement("QCDescription"), b = doc.createElement("QCDescription");
  group.fetchQC(1)->getXML(a);
  back.fetchQC(0)->getXML(b);
  const QDomNamedNodeMap attributes = a.attributes();
  // The loop walks only the attributes of the first element, so without equal counts an additional
  // attribute in the second would go unnoticed.
  EXPECT_EQ(attributes.count(), b.attributes().count());
  for (int i = 0; i < attributes.count(); ++i) {
    const QString name = attributes.item(i).nodeName();
    EXPECT_EQ(a.attribute(name), b.attribute(name)) << name.toStdString();
  }
  // A set can also be read straight from a file in the single form, without a group. Its name came
  // from the root of the group file and survives here because saving wrote it into the set's own
  // Name attribute.
  QC fromFile(single, chart72(), 0);
  EXPECT_EQ(fromFile.name(), "Standard X");
  EXPECT_EQ(fromFile.toleranceList(1), QVector<double>({3, 4}));
}

// Reading a bad file does not throw. A group then reports -1 as its last index and a set is left
// with an empty name, so callers have to look at these to notice the failure.
TEST(ToleranceFile, BadFilesGiveAnEmptyGroup) {
  const QString folder = vdt::test::makeTempFolder("bad");
  // Well-formed XML holding one set, so its size of a little over 5 MiB is the only reason to
  // refuse it.
  QByteArray big("<Tolerances Name=\"big\">");
  big += QByteArray(5 * 1024 * 1024, ' ');
  big += "<QCDescription/></Tolerances>";
  QByteArray binary;
  // Since 37 is odd, each run of 256 steps passes through all 256 byte values, beginning with a
  // NUL byte.
  for (int i = 0; i < 4096; ++i)
    binary += char(i * 37);
  struct Case {
    const char* what;
    QByteArray text;
  };
  // The labels also serve as file names in the loop. Half of kGroupFile ends inside its first set
  // element, so not even one complete set precedes the cut.
  const Case cases[] = {{"empty", ""},
                        {"truncated", kGroupFile.left(kGroupFile.size() / 2)},
                        {"malformed", "<Tolerances><QCDescription></Tolerances>"},
                        {"binary", binary},
                        {"oversized", big}};
  for (const auto& c : cases) {
    const QString file = folder + "/" + c.what + ".qet";
    vdt::test::writeFile(file, c.text);
    QCGroup group(file, chart72(), 0);
    EXPECT_EQ(group.maxQCs(), -1) << c.what;
    QC qc(file, chart72(), 0);
    EXPECT_EQ(qc.name(), "") << c.what;
  }
  const QString fifo = folder + "/fifo.qet";
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
  // reader that simply opened the path would hang this test instead of failing it. Mode 0600 gives
  // the owner access, so missing permission is not what refuses it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(QCGroup(fifo, chart72(), 0).maxQCs(), -1);
  EXPECT_TRUE(QC(fifo, chart72(), 0).values.isEmpty());
  // A folder, a missing file and a null path end the same way as unreadable content.
  EXPECT_EQ(QCGroup(folder, chart72(), 0).maxQCs(), -1);
  EXPECT_EQ(QCGroup(folder + "/missing.qet", chart72(), 0).maxQCs(), -1);
  EXPECT_EQ(QCGroup(QString(), chart72(), 0).maxQCs(), -1);
}

TEST(ToleranceFile, ASetThatCannotBeBuiltEndsTheReading) {
  auto patches = chart72();
  // The same patches go to each set of the file, so the null entry already stops the first one and
  // the last index stays -1. The root's Name is kept even though no set follows.
  patches[5] = nullptr;
  QCGroup group(writeTemp("g.qet", kGroupFile), patches, 0);
  EXPECT_EQ(group.maxQCs(), -1);
  EXPECT_EQ(group.Name, "Standard X");
}

// A tolerance that is not a finite number refuses its set: NaN would pass
// every test and infinity fail none. The sets before it stay.
TEST(ToleranceFile, ANonFiniteToleranceRefusesItsSet) {
  // Besides the spelled-out forms, "1e999" is too large for a double, "6abc" and "2.5.1" begin
  // like numbers but do not end as one, and "3,nan" has one bad item behind a good one.
  const char* const values[] = {"nan", "NaN", "inf", "-Infinity", "1e999", "6abc", "3,nan", "2.5.1", " ", "0x10"};
  for (const char* value : values) {
    const QByteArray text = QByteArray("<Tolerances Name=\"N\">"
                                       "<QCDescription GroupName=\"Good\" MaximumDeltaE=\"6\"/>"
                                       "<QCDescription GroupName=\"Bad\" AverageDeltaE=\"") +
                            value + "\"/></Tolerances>";
    QCGroup group(writeTemp("n.qet", text), chart72(), 0);
    // The good set stands first in the file, so a last index of 0 means that it was kept and only
    // the second was refused.
    ASSERT_EQ(group.maxQCs(), 0) << value;
    EXPECT_EQ(group.fetchQC(0)->getGroupName(), "Good") << value;
    EXPECT_EQ(group.fetchQC(0)->toleranceList(0), QVector<double>({6})) << value;

    // The same value in the single form and under another attribute. Read from a file, the refused
    // set comes back empty instead of throwing.
    const QByteArray single = QByteArray("<QCDescription Name=\"S\" PaperDeltaH=\"") + value + "\"/>";
    QC qc(writeTemp("s.qet", single), chart72(), 0);
    EXPECT_EQ(qc.name(), "") << value;
    for (int64_t test = 0; test < QC::kTestCount; ++test)
      EXPECT_TRUE(qc.toleranceList(test).isEmpty()) << value;
  }
  // A NUL byte is no XML: the whole file is refused.
  QCGroup nul(writeTemp("z.qet", QByteArray("<Tolerances><QCDescription MaximumDeltaE=\"6\0\"/></Tolerances>", 60)),
              chart72(), 0);
  // The length of 60 is passed because QByteArray would otherwise end the text at the NUL byte; it
  // reaches exactly to the end of the closing tag.
  EXPECT_EQ(nul.maxQCs(), -1);
}

// A list longer than the levels a set names is a list misread (a decimal
// comma parts "2,5" into two values): each level would be judged with another
// level's tolerance, so the set is refused. The quantiles carry one fraction
// more; a shorter list leaves its last levels unjudged, as ever.
TEST(ToleranceFile, AListLongerThanTheLevelsRefusesItsSet) {
  struct Case {
    const char* levels;
    const char* attribute;
    const char* value;
    bool read;
  };
  // With two names, PrimaryDeltaH may hold two values and AllPatchesQuantile three. So "2,5,3" is
  // refused for the first, while "3,4,0.95" is accepted for the second as two tolerances and one
  // fraction.
  const Case cases[] = {
      {"Standard,Strict", "PrimaryDeltaH", "2.5,3", true},
      {"Standard,Strict", "PrimaryDeltaH", "2.5", true},
      {"Standard,Strict", "PrimaryDeltaH", "2,5,3", false},
      {"Standard,Strict,Loose", "PrimaryDeltaH", "2,5,3,5", false},
      {"Standard,Strict", "AllPatchesQuantile", "3,4,0.95", true},
      {"Standard,Strict", "InGamutPatchesQuantile", "3,4,5,0.95", false},
      {"Standard", "MaximumDeltaE", "2,5", false},
      {"Standard", "AllPatchesQuantile", "3.5,0.95", true},
      // A set without names judges as many levels as its lists hold.
      {"", "MaximumDeltaE", "2,5,3", true},
  };
  for (const Case& c : cases) {
    const QByteArray text = QByteArray("<Tolerances Name=\"N\">"
                                       "<QCDescription GroupName=\"Good\" MaximumDeltaE=\"6\"/>"
                                       "<QCDescription GroupName=\"Other\" ToleranceSetNames=\"") +
                            c.levels + "\" " + c.attribute + "=\"" + c.value + "\"/></Tolerances>";
    QCGroup group(writeTemp("l.qet", text), chart72(), 0);
    ASSERT_EQ(group.maxQCs(), c.read ? 1 : 0) << c.attribute << " " << c.value;
    EXPECT_EQ(group.fetchQC(0)->getGroupName(), "Good");
    if (c.read) {
      // Turns the attribute name into its test number. The loop stops only at a match, so a new
      // case must use a name that testAttributes() contains.
      int64_t test = 0;
      while (QLatin1String(QC::testAttributes()[size_t(test)]) != QLatin1String(c.attribute))
        ++test;
      // The fraction of a quantile stays in the list as its last item, so "3,4,0.95" has the size
      // 3.
      EXPECT_EQ(group.fetchQC(1)->toleranceList(test).size(), QString(c.value).split(',').size()) << c.value;
    }
  }
}

// A resources folder with one configuration of the EU region.
class ToleranceFolders : public ::testing::Test {
 protected:
  // The folder override and the region are static state that outlives a test. Both have to be in
  // place before a test asks for a tolerance folder, and TearDown resets them so that later tests
  // in the same program do not inherit them.
  void SetUp() override {
    resources = vdt::test::makeTempFolder("resources");
    Extensions::setResourceFolderOverride(resources);
    ConfigurationUtilities::currentRegion = "EU";
    // Only a folder for the EU region is made, which is what lets a test provoke the missing
    // configuration by switching the region.
    QDir().mkpath(resources + "/versions/1 EU/tolerances");
  }
  void TearDown() override {
    Extensions::setResourceFolderOverride(QString());
    ConfigurationUtilities::currentRegion.clear();
  }
  QString resources;
};

TEST_F(ToleranceFolders, UserFolderIsMadeAndSearchedFirst) {
  // The argument picks the folder: false for the user's, true for the configuration's. The fixture
  // makes only the latter, yet the user's must exist once this call returns.
  const QString user = QC::GetQCFolder(false);
  ASSERT_FALSE(user.isEmpty());
  EXPECT_TRUE(QFileInfo(user).isDir());
  EXPECT_EQ(QFileInfo(user).fileName(), "tolerances");
  EXPECT_TRUE(QFileInfo(user).absolutePath().endsWith("VIZi3_support"));
  const QString configuration = QC::GetQCFolder(true);
  EXPECT_EQ(configuration, resources + "/versions/1 EU/tolerances");

  vdt::test::writeFile(configuration + "/Both.qet", "<Tolerances/>");
  vdt::test::writeFile(user + "/Both.qet", "<Tolerances/>");
  vdt::test::writeFile(configuration + "/Config.qet", "<Tolerances/>");
  // With false the user's folder is searched first and the configuration's second; with true the
  // configuration's file is found although the user has one of the same name.
  EXPECT_EQ(QC::GetQCFileByName("Both", false), user + "/Both.qet");
  EXPECT_EQ(QC::GetQCFileByName("Both", true), configuration + "/Both.qet");
  EXPECT_EQ(QC::GetQCFileByName("Config", false), configuration + "/Config.qet");
  // Once the user's copy is gone, the same call falls through to the configuration's file, so an
  // earlier answer is not reused.
  QFile::remove(user + "/Both.qet");
  EXPECT_EQ(QC::GetQCFileByName("Both", false), configuration + "/Both.qet");
  EXPECT_EQ(QC::GetQCFileByName("None", false), "");
}

TEST_F(ToleranceFolders, NamesThatLeaveTheFolderFindNothing) {
  // Both files really exist, so an empty answer comes from refusing the name and not from a
  // missing file. Seen from the tolerances folder, "../secret" and "a/../../secret" would both
  // lead to this one.
  vdt::test::writeFile(resources + "/versions/1 EU/secret.qet", "<Tolerances/>");
  vdt::test::writeFile(resources + "/versions/1 EU/tolerances/.hidden.qet", "<Tolerances/>");
  for (const char* name : {"../secret", "..", "", ".hidden", "a/../../secret", "x\n"})
    EXPECT_EQ(QC::GetQCFileByName(name, true), "") << name;
}

TEST_F(ToleranceFolders, NoConfigurationRaises) {
  ConfigurationUtilities::currentRegion = "JP";
  EXPECT_THROW(QC::GetQCFolder(true), vdt::shell::MissingObjectException);
  // The configuration's folder is needed even by a search that begins with the user's, so a
  // missing one raises here instead of giving an empty answer.
  EXPECT_THROW(QC::GetQCFileByName("x", false), vdt::shell::MissingObjectException);
}

TEST_F(ToleranceFolders, ChartReadsItsReferenceAnew) {
  vdt::test::writeFile(QC::GetQCFolder(false) + "/Std.qet", kGroupFile);
  const QString chartFile = writeTemp(
      "chart.reference",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><kvChart Rows=\"1\" Cols=\"2\" TestChartName=\"T\" "
      "kvInstrumentLayoutType=\"ZaDav 2\" PageCount=\"1\" VerificationType=\"0\">"
      "<kvPatch Index=\"1\" IsBlank=\"True\" Aim=\"False\" PatchName=\"A1\"/>"
      "<kvPatch Index=\"2\" IsBlank=\"True\" Aim=\"False\" PatchName=\"C21\"/></kvChart></Document>");
  kvChartMeasurementGrid chart(chartFile);
  ASSERT_EQ(chart.getPatchCount(), 2);
  // Blank, unmeasured patches carry no names; give them some.
  const QStringList names{"A1", "C21"};
  for (int i = 0; i < 2; ++i) {
    chart.getOriginalPatch(i)->updateDeltas(0);
    chart.getOriginalPatch(i)->getDelta()->Name = names[i];
  }
  // Without a tolerance name the chart answers null, which differs from the empty group it gives
  // for a name that finds no file.
  EXPECT_EQ(chart.getQCGroup(), nullptr);
  EXPECT_EQ(chart.getQC(0), nullptr);
  chart.setCustomTolerance("Std");
  const auto group = chart.getQCGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->maxQCs(), 1);
  // The first group is still held, so a different pointer shows that a second call builds a new
  // one. Code that compares or keeps sets must hold on to a single result.
  EXPECT_NE(chart.getQCGroup(), group);
  const auto qc = chart.getQC(1);
  ASSERT_NE(qc, nullptr);
  EXPECT_EQ(qc->getGroupName(), "Uncoated");
  // This value comes from the root of the tolerance file; the chart's own XML states no such
  // format.
  EXPECT_EQ(chart.getTestChartFormat(), "3x24");
  EXPECT_EQ(qc->values.size(), 2);
  // The new set refers to the chart's own Delta object and not to a copy, so the patch and the set
  // see the same values.
  EXPECT_EQ(qc->papers[0], chart.getOriginalPatch(1)->getDelta());
  chart.setCustomTolerance("../Std");
  EXPECT_EQ(chart.getQCGroup()->maxQCs(), -1);
}

} // namespace
