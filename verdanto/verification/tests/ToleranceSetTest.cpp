// Tolerance sets read from and written to their "QCDescription" element.
#include "VerificationFixture.h"

#include "Errors.h"
#include "TestSupport.h"

#include <QLocale>

#include <clocale>

using namespace verifytest;

namespace {

// The default in-gamut patches, 32 in all. The list is compared as one joined text, so the order
// of the ids counts as well.
const QString kInGamut32 =
    "A16,A17,A18,A19,A20,A21,A23,A24,B16,B17,B18,B19,B20,B21,B23,B24,"
    "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11,C12,C13,C14,C23,C24";

TEST(ToleranceSet, DefaultsOfAnElementWithoutAttributes) {
  struct Case {
    QString fileName;
    QString primaries;
    QString displayName;
  };
  // The longer list of primaries needs "validation print" somewhere in the name, in any letter
  // case but with the space: "ValidationPrint" gets the four usual ones. An empty file name leaves
  // the element's own Name in force.
  const Case cases[] = {
      {"", "A1,A6,A11,A21", "Own"},
      {"ISO Coated", "A1,A6,A11,A21", "ISO Coated"},
      {"Validation Print FOGRA", "A1,A6,A11,B1,B6,B11", "Validation Print FOGRA"},
      {"my validation PRINT", "A1,A6,A11,B1,B6,B11", "my validation PRINT"},
      {"ValidationPrint", "A1,A6,A11,A21", "ValidationPrint"},
  };
  const auto patches = chart72();
  for (const auto& c : cases) {
    QDomDocument doc;
    QC qc(element(doc, {{"Name", "Own"}}), patches, 4, c.fileName, QString());
    EXPECT_EQ(qc.GetPrimariesByID().join(','), c.primaries) << c.fileName.toStdString();
    EXPECT_EQ(qc.name(), c.displayName);
    EXPECT_EQ(qc.GetPapersByID().join(','), "C21");
    EXPECT_EQ(qc.GetComposedGreyByID().join(','), "B16,B17,B18,B19,B20,B21");
    EXPECT_EQ(qc.GetBlackPointsByID().join(','), "A21,A22,B22,C1,C22");
    EXPECT_EQ(qc.GetInGamutByID().join(','), kInGamut32);
    EXPECT_EQ(qc.getChartFormat(), "");
    EXPECT_FALSE(qc.getRoundingDeltaE());
    EXPECT_EQ(qc.getDeltaEmethod(), 0);
    EXPECT_TRUE(qc.SetNames.isEmpty());
    EXPECT_EQ(qc.getDeviceFormat(), 4);
    // An absent tolerance is an empty list and not a 0, which would be a limit of its own.
    for (int t = 0; t < QC::kTestCount; ++t)
      EXPECT_TRUE(qc.toleranceList(t).isEmpty()) << t;
    // The groups hold the chart's own objects.
    EXPECT_EQ(qc.papers.value(0), deltasOf(patches, "C21"));
    // One entry for each patch of the chart, not only for those the groups name.
    EXPECT_EQ(qc.values.size(), 72);
  }
}

TEST(ToleranceSet, FileNameAndChartFormatOverrideTheSets) {
  QDomDocument doc;
  const auto e = element(doc, {{"Name", "Set"}, {"ChartFormat", "Own"}, {"GroupName", "Coated"}});
  // Empty arguments do not override: the element's Name and ChartFormat remain.
  QC own(e, chart72(), 0, "", "");
  EXPECT_EQ(own.name(), "Set");
  EXPECT_EQ(own.getChartFormat(), "Own");
  QC file(e, chart72(), 0, "File", "FileFormat");
  EXPECT_EQ(file.name(), "File");
  EXPECT_EQ(file.getChartFormat(), "FileFormat");
  // The group name has no counterpart among the arguments and comes from the element in both
  // cases.
  EXPECT_EQ(file.getGroupName(), "Coated");
}

TEST(ToleranceSet, ScalarAttributes) {
  struct Case {
    QString rounding, method;
    bool rounded;
    int64_t code;
  };
  // Rounding is on only for "true" in any letter case, so "Yes" is off. The method is cut to a
  // whole number, 2.9 giving 2; text that is no number gives 0, and -1 is kept as it stands.
  const Case cases[] = {{"True", "3", true, 3},   {"true", "2.9", true, 2}, {"Yes", "1", false, 1},
                        {"", "", false, 0},       {"TRUE", "abc", true, 0}, {"False", "-1", false, -1}};
  for (const auto& c : cases) {
    QDomDocument doc;
    QC qc(element(doc, {{"RoundingDeltaE", c.rounding}, {"DeltaEMethod", c.method}}), chart72(), 0, "", "");
    EXPECT_EQ(qc.getRoundingDeltaE(), c.rounded) << c.rounding.toStdString();
    EXPECT_EQ(qc.getDeltaEmethod(), c.code) << c.method.toStdString();
  }
}

TEST(ToleranceSet, ToleranceListsAndLevelNames) {
  struct Case {
    QString text;
    QVector<double> list;
  };
  const Case cases[] = {{"3.5,0.95", {3.5, 0.95}}, {"", {}}, {"4", {4}}};
  for (const auto& c : cases) {
    for (int t = 0; t < QC::kTestCount; ++t) {
      QDomDocument doc;
      // Two level names are needed here: "3.5,0.95" has two values, and with a single name the
      // attributes that are not quantiles would refuse it as too long.
      QC qc(element(doc, {{QC::testAttributes()[t], c.text}, {"ToleranceSetNames", "A,B"}}), chart72(), 0, "", "");
      EXPECT_EQ(qc.toleranceList(t), c.list) << t << " " << c.text.toStdString();
      EXPECT_EQ(qc.SetNames, QStringList({"A", "B"}));
    }
  }
  // An item that is no number is no tolerance of 0: the set is refused.
  for (const char* text : {"junk,2", "1,,2"}) {
    for (int t = 0; t < QC::kTestCount; ++t) {
      QDomDocument doc;
      EXPECT_THROW(QC(element(doc, {{QC::testAttributes()[t], text}}), chart72(), 0, "", ""), std::runtime_error)
          << t << " " << text;
    }
  }
}

TEST(ToleranceSet, AnElementOfAnotherNameStaysEmpty) {
  QDomDocument doc;
  // The element's name is checked before anything is taken over, so even the file name and the
  // device format passed in leave no trace. Nothing is thrown.
  QC qc(element(doc, {{"Name", "X"}}, "Tolerances"), chart72(), 3, "File", "");
  EXPECT_EQ(qc.name(), "");
  EXPECT_TRUE(qc.values.isEmpty());
  EXPECT_TRUE(qc.papers.isEmpty());
  EXPECT_EQ(qc.getDeviceFormat(), 0);
}

TEST(ToleranceSet, PatchLookupIsTrimmedAndCaseBlind) {
  // "A1" and " a1 " are the same name once trimmed and compared without case. The first in chart
  // order wins, so patches[2] is not reachable by name.
  const auto patches = patchesNamed({"B2", "A1", " a1 ", "C3"});
  QDomDocument doc;
  QC qc(element(doc, {}), patches, 0, "", "");
  EXPECT_EQ(qc.getPatchWithName(" a1 "), patches[1]->getDelta());
  EXPECT_EQ(qc.getPatchWithName("A1"), patches[1]->getDelta());
  EXPECT_EQ(qc.getPatchWithName("c3\t"), patches[3]->getDelta());
  EXPECT_EQ(qc.getPatchWithName("D4"), nullptr);
  EXPECT_EQ(qc.getPatchWithName(""), nullptr);
  // Trimming applies to the comparison only; the patch keeps its name as it was.
  EXPECT_EQ(patches[2]->getDelta()->getName(), " a1 ");
  QC empty;
  EXPECT_EQ(empty.getPatchWithName("A1"), nullptr);
}

TEST(ToleranceSet, AnUnknownIdKeepsItsPlaceAndIsWrittenBack) {
  const auto patches = patchesNamed({"A1", "P1"});
  QDomDocument doc;
  QC qc(element(doc, {{"PaperIDs", "P1,Nowhere"}, {"PrimaryIDs", " a1 ,X9"}}), patches, 0, "", "");
  ASSERT_EQ(qc.papers.size(), 2);
  // The null holds the place of the unknown id, so code that walks a group must expect null
  // entries. The id's text is kept beside it, which lets saving write "Nowhere" back instead of
  // losing it.
  EXPECT_EQ(qc.papers[1], nullptr);
  EXPECT_EQ(qc.GetPapersByID(), QStringList({"P1", "Nowhere"}));
  // A found patch answers with its own name.
  EXPECT_EQ(qc.GetPrimariesByID(), QStringList({"A1", "X9"}));
  QDomDocument out;
  QDomElement e = out.createElement("QCDescription");
  qc.getXML(e);
  EXPECT_EQ(e.attribute("PaperIDs"), "P1,Nowhere");
  EXPECT_EQ(e.attribute("PrimaryIDs"), "A1,X9");
}

// A set built from values without a chart. Test numbers and texts are parallel lists: 9 goes with
// "3.5,0.95" and 3 with "2.25". The numbers 16 and -1 name no test, and their texts are passed
// over without an error.
QC parameterSet(const QStringList& setNames = {}) {
  return QC("Custom", "Format", {0, 9, 16, -1, 3, 0}, {"1", "3.5,0.95", "7", "8", "2.25", "4"}, 3, true,
            {" C21"}, {"A1", "a6 "}, {"B16"}, {"A21", "A22"}, {"A16", "B16"}, setNames);
}

TEST(ToleranceSet, ParameterConstructor) {
  QC qc = parameterSet({"A", "B"});
  EXPECT_EQ(qc.toleranceList(0), QVector<double>({4}));  // given twice: the last wins
  EXPECT_EQ(qc.toleranceList(9), QVector<double>({3.5, 0.95}));
  EXPECT_EQ(qc.toleranceList(3), QVector<double>({2.25}));
  EXPECT_TRUE(qc.toleranceList(1).isEmpty());
  EXPECT_TRUE(qc.values.isEmpty());
  // With no patches to match, the ids come back exactly as given, spaces included.
  EXPECT_EQ(qc.GetPapersByID(), QStringList({" C21"}));
  EXPECT_EQ(qc.GetPrimariesByID(), QStringList({"A1", "a6 "}));
  // Two test numbers with only one text cannot be paired, and this throws instead of dropping the
  // second.
  EXPECT_THROW(QC("x", "y", {0, 1}, {"1"}, 0, false, {}, {}, {}, {}, {}, {}), vdt::shell::OutOfRangeException);
}

TEST(ToleranceSet, GetXmlWritesEveryAttribute) {
  QC qc = parameterSet();
  QDomDocument doc;
  QDomElement e = doc.createElement("QCDescription");
  qc.getXML(e);
  const QStringList expected = {"Name", "ChartFormat", "RoundingDeltaE", "DeltaEMethod", "ToleranceSetNames",
                                "AllPatchesQuantile", "InGamutPatchesQuantile", "MaximumDeltaE", "MaximumDeltaCh",
                                "AverageDeltaE", "InGamutAverageDeltaE", "AverageDeltaCh", "PrimaryDeltaE",
                                "PrimaryDeltaH", "PaperDeltaH", "ComposedGreyDeltaH", "ComposedGreyDeltaE",
                                "ComposedGreyMaxDeltaCh", "ComposedGreyAveDeltaCh", "BlackPointDiff",
                                "WhitePointDiff", "PaperIDs", "PrimaryIDs", "ComposedGreyIDs", "BlackPointIDs",
                                "InGamutIDs"};
  // Together with the loop, the count proves that exactly these 26 are written: five general ones,
  // sixteen tolerances and five id lists.
  EXPECT_EQ(e.attributes().count(), expected.size());
  for (const QString& a : expected)
    EXPECT_TRUE(e.hasAttribute(a)) << a.toStdString();
  EXPECT_EQ(e.attribute("RoundingDeltaE"), "True");
  EXPECT_EQ(e.attribute("DeltaEMethod"), "3");
  EXPECT_EQ(e.attribute("ToleranceSetNames"), "");
  EXPECT_EQ(e.attribute("AllPatchesQuantile"), "3.5,0.95");
  // A test without tolerances is written as an empty attribute and not left out; reading it back
  // gives an empty list again.
  EXPECT_EQ(e.attribute("AverageDeltaE"), "");
  EXPECT_EQ(e.attribute("PrimaryIDs"), "A1,a6 ");
  EXPECT_EQ(e.attribute("InGamutIDs"), "A16,B16");
}

// A number written with a decimal comma would merge with the list separator: "2.5,3.25" would
// become "2,5,3,25" and read as four values. Both the Qt and the C locale are switched, since
// either could affect a conversion.
TEST(ToleranceSet, SaveAndReadBackUnderACommaDecimalLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when installed; QLocale covers Qt either way
  QC qc("Back", "Fmt", {1, 12, 10}, {"2.5,3.25", "3.5,0.95", "0.125"}, 2, true, {"C21"}, {"A1", "A6"},
        {"B16", "B17"}, {"A21"}, {"A16", "A17"}, {"Gold", "Silver"});
  const QString file = vdt::test::makeTempFolder("save") + "/Back.qet";
  qc.saveToFile(file);
  qc.saveToFile(QString());  // no file: nothing happens
  // Reading happens before the locale is put back, so both directions run under the decimal comma.
  QC back(file, chart72(), 4);
  // The raw text is checked too, because a writer and a reader that shared the same wrong format
  // would still agree with each other.
  const QByteArray bytes = vdt::test::readFile(file);
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(before);
  EXPECT_TRUE(bytes.contains("AverageDeltaE=\"2.5,3.25\"")) << bytes.toStdString();
  EXPECT_EQ(back.name(), "Back");
  EXPECT_EQ(back.getChartFormat(), "Fmt");
  EXPECT_EQ(back.getDeltaEmethod(), 2);
  EXPECT_TRUE(back.getRoundingDeltaE());
  EXPECT_EQ(back.SetNames, QStringList({"Gold", "Silver"}));
  EXPECT_EQ(back.toleranceList(1), QVector<double>({2.5, 3.25}));
  EXPECT_EQ(back.toleranceList(12), QVector<double>({3.5, 0.95}));
  EXPECT_EQ(back.toleranceList(10), QVector<double>({0.125}));
  EXPECT_EQ(back.GetPrimariesByID(), QStringList({"A1", "A6"}));
  EXPECT_EQ(back.GetComposedGreyByID(), QStringList({"B16", "B17"}));
  EXPECT_EQ(back.GetInGamutByID(), QStringList({"A16", "A17"}));
  // The device format is the argument given when reading, not something the saved set supplies.
  EXPECT_EQ(back.getDeviceFormat(), 4);
}

} // namespace
