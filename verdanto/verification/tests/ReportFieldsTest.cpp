// A tolerance set as the report data source: one table per kind of field.
#include "VerificationFixture.h"

#include "GraphicsLibrary.h"
#include "KvDeviceHelper.h"
#include "Extensions.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocale>

using namespace verifytest;

namespace {

using Attributes = QList<QPair<QString, QString>>;

// Builds a set straight from attributes, without a file. The patches are passed as shared
// pointers, so a test that changes a patch's deltas changes what the sets built on it afterwards
// see.
std::unique_ptr<QC> setWith(const Attributes& attributes, const QVector<kvMeasuredPatchPtr>& patches = {},
                            Vantor::KvInstrumentLayoutTypes layout = 4) {
  QDomDocument doc;
  return std::make_unique<QC>(element(doc, attributes), patches, layout, "", "");
}

QString text(QC& qc, const QString& name) { return qc.Field(name).toString(); }

// In report mode the cursor walks the patches in name order, here A1, A2, B1, and in label mode
// there is a single record. Run() puts the cursor back to the start in both.
TEST(ReportData, CursorInBothModes) {
  const auto patches = patchesNamed({"B1", "A2", "A1"});
  auto qc = setWith({}, patches);
  qc->Run();
  EXPECT_FALSE(qc->Eof());
  EXPECT_EQ(text(*qc, "PatchName"), "A1");
  // NextRecord() returns false although A2 follows, so its result does not mark the end; Eof()
  // does.
  EXPECT_FALSE(qc->NextRecord());
  EXPECT_EQ(text(*qc, "PatchName"), "A2");
  qc->NextRecord();
  EXPECT_FALSE(qc->Eof());
  // The third step moves past B1. From here a patch field has no record to read and throws.
  qc->NextRecord();
  EXPECT_TRUE(qc->Eof());
  EXPECT_THROW(qc->Field("PatchName"), vdt::shell::OutOfRangeException);
  // The sorting for the report must leave the set's own list as it was given.
  EXPECT_EQ(qc->values[0]->getName(), "B1");  // the chart order stays

  qc->setIsLabel(true);
  qc->Run();
  EXPECT_FALSE(qc->Eof());
  qc->NextRecord();
  EXPECT_TRUE(qc->Eof());

  // A set without patches is at its end at once, yet the fields of the set itself can still be
  // read: the tolerance prints, while the actual value and the status are "NA".
  auto empty = setWith({{"MaximumDeltaE", "3"}});
  empty->Run();
  EXPECT_TRUE(empty->Eof());
  EXPECT_EQ(text(*empty, "MaxDETolerance"), "3");
  EXPECT_EQ(text(*empty, "MaxDeltaEActual"), "NA");
  EXPECT_EQ(text(*empty, "MaximuMDeltaEStatus"), "NA");
  // Access by column number gives an empty value, whatever the number asked for here, so callers
  // have to use names.
  EXPECT_EQ(empty->Field(0).toString(), "");
  EXPECT_EQ(empty->Field(7).toString(), "");
  EXPECT_EQ(empty->Type("PatchName"), 0);
  EXPECT_EQ(empty->Type("x"), 0);
}

TEST(ReportData, HeaderFields) {
  struct Case {
    const char* what;
    Attributes attributes;
    Vantor::KvInstrumentLayoutTypes layout;
    int64_t lastZaDav;
    QString name;
    QString expected;
  };
  // The largest ΔE is 2, so a limit of 1 fails and 3 passes: "1,3" on levels A,B gives "Successful
  // B". A set without level names has an empty name to add, which leaves the space at the end of
  // "Successful ".
  const Case cases[] = {
      {"passes at B", {{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "1,3"}}, 4, 0, "PassFail", "Successful B"},
      {"passes unnamed", {{"MaximumDeltaE", "3"}}, 4, 0, "PassFail", "Successful "},
      {"fails", {{"MaximumDeltaE", "1"}}, 4, 0, "PassFail", "Unsuccessful"},
      // A failure at A with nothing to judge at B is no pass at B.
      {"fails A, B judges nothing", {{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "1,0"}}, 4, 0, "PassFail",
       "Unsuccessful"},
      {"passes at B, A judges nothing", {{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "0,3"}}, 4, 0, "PassFail",
       "Successful B"},
      // A set that judges no test is no success.
      {"no test", {}, 4, 0, "PassFail", "Not evaluated"},
      {"unknown method", {{"DeltaEMethod", "9"}, {"MaximumDeltaE", "3"}, {"AverageDeltaE", "3"}}, 4, 0, "PassFail",
       "Not evaluated"},
      {"missing patch IDs", {{"PaperIDs", "Nowhere"}, {"PaperDeltaH", "3"}, {"PrimaryIDs", "Z9"}, {"PrimaryDeltaH", "3"}},
       4, 0, "PassFail", "Not evaluated"},
      {"one test judged", {{"PaperIDs", "Nowhere"}, {"PaperDeltaH", "3"}, {"AverageDeltaE", "3"}}, 4, 0, "PassFail",
       "Successful "},
      {"format", {{"ChartFormat", "3x24"}}, 4, 0, "ChartFormat", "3x24"},
      {"name", {{"Name", "Std"}}, 4, 0, "TargetName", "Std"},
      {"group", {{"GroupName", "Coated"}}, 4, 0, "ToleranceGroup", "Coated"},
      {"ZaDav first", {}, 3, 1, "MeasurementDevice", "ZaDav"},
      {"ZaDav later", {}, 3, 3, "MeasurementDevice", "ZaDav 2"},
      {"table", {}, 8, 1, "MeasurementDevice", "QeTarvo"},
      {"unknown", {}, 7, 1, "MeasurementDevice", "Unknown"},
      {"levels", {{"ToleranceSetNames", "A,B"}}, 4, 0, "ToleranceTitle", "A         B"},
      {"no levels", {}, 4, 0, "ToleranceTitle", "Tolerance"},
      {"method", {{"DeltaEMethod", "3"}, {"RoundingDeltaE", "True"}}, 4, 0, "TheDeltaEMethod",
       "Delta E 2000 (Results rounded to closest whole number)"},
      {"method 1", {{"DeltaEMethod", "1"}}, 4, 0, "TheDeltaEMethod", "Delta E CMC"},
      {"unknown method", {{"DeltaEMethod", "9"}, {"RoundingDeltaE", "True"}}, 4, 0, "TheDeltaEMethod",
       " (Results rounded to closest whole number)"},
      {"unknown method unrounded", {{"DeltaEMethod", "9"}}, 4, 0, "TheDeltaEMethod", ""},
  };
  const auto patches = patchesNamed({"A1", "C21"});
  setDeltaE(patches[0]->getDelta(), 2);
  for (const auto& c : cases) {
    // The device name depends on this static value for layout 3, where 1 gives "ZaDav" and 3 gives
    // "ZaDav 2". Layouts 8 and 7 give their own texts with it set to 1.
    KvDeviceHelper::LastUsedZaDav = c.lastZaDav;
    // The header fields must read the same in a report and on a label.
    for (const bool label : {false, true}) {
      auto qc = setWith(c.attributes, patches, c.layout);
      qc->setIsLabel(label);
      qc->Run();
      EXPECT_EQ(text(*qc, c.name), c.expected) << c.what << (label ? " label" : " report");
    }
  }
  // Later tests must not see the last case's device.
  KvDeviceHelper::LastUsedZaDav = 0;
}

TEST(ReportData, CustomFieldsAndDate) {
  struct Case {
    QString printer, serial, expected;
  };
  // Both parts are trimmed, and the dash is put in just when neither is empty: " Press 1 " and "
  // 42 " give "Press 1 - 42", while a lone serial gives "42".
  const Case cases[] = {{" Press 1 ", " 42 ", "Press 1 - 42"}, {"", "42", "42"}, {"Press", "", "Press"}, {"", "", ""}};
  for (const auto& c : cases) {
    auto qc = setWith({});
    qc->SetCustomFields("  ACME  ", c.printer, c.serial);
    EXPECT_EQ(text(*qc, "Printer"), c.expected);
    EXPECT_EQ(text(*qc, "Customer"), "ACME");
  }
  QString stamp;
  // The day is taken around the very step that makes the stamp, not from a separate look at the
  // clock. What follows the dash is left unchecked.
  const QDate today = vdt::test::dayOfStep([&] { stamp = text(*setWith({}), "PrintDateStamp"); });
  EXPECT_TRUE(stamp.startsWith(QLocale::system().toString(today, QLocale::ShortFormat) + " - "))
      << stamp.toStdString();
}

TEST(ReportData, LogoIsAJpegOfTheVerificationLogo) {
  const QString resources = vdt::test::makeTempFolder("resources");
  QDir().mkpath(resources + "/graphics/verification");
  // The size is not square, so a logo that was scaled or turned would show in the size check
  // below.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(QColor(0, 128, 255));
  ASSERT_TRUE(logo.save(resources + "/graphics/verification/VerdantoLogo.png"));
  // The override has to be in place before Reset() and Setup(), so that the library is set up
  // again from the private folder.
  Extensions::setResourceFolderOverride(resources);
  GraphicsLibrary::Reset();
  GraphicsLibrary::Setup();
  auto qc = setWith({});
  const QByteArray bytes = qc->Field("Logo").toByteArray();
  // The static state is put back before the first assertion on the bytes, because a failed ASSERT
  // leaves the test at once and would skip it.
  Extensions::setResourceFolderOverride(QString());
  GraphicsLibrary::Reset();
  // FF D8 is the marker that opens a JPEG stream.
  ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
  QImage back;
  ASSERT_TRUE(back.loadFromData(bytes, "JPG"));
  EXPECT_EQ(back.size(), QSize(40, 20));
  // JPEG is lossy, so the colour is compared with a margin of 3 per channel.
  const QColor centre = back.pixelColor(20, 10);
  EXPECT_NEAR(centre.red(), 0, 3);
  EXPECT_NEAR(centre.green(), 128, 3);
  EXPECT_NEAR(centre.blue(), 255, 3);
  // Without the picture the error reaches the caller.
  GraphicsLibrary::Reset();
  EXPECT_ANY_THROW(qc->Field("Logo"));
}

// A label lists the judged tests in numbered rows from 00 and leaves no gap for a test that is
// off.
TEST(ReportData, LabelRows) {
  struct Case {
    Attributes attributes;
    QString name;
    QString expected;
  };
  // Four of these five give rows 00 to 03. PaperDeltaH has the limit "0", which means no
  // tolerance, so Title04 is empty.
  const Attributes four = {{"MaximumDeltaE", "6"}, {"AverageDeltaE", "4,0"}, {"AllPatchesQuantile", "3.5,0.95"},
                           {"MaximumDeltaCh", "2"}, {"PaperDeltaH", "0"}};
  Attributes twelve;
  // Twelve tests fill rows 00 to 11, which takes the row numbers into two real digits: Title10
  // must find the eleventh test, not the second.
  for (int t = 0; t < 12; ++t)
    twelve << qMakePair(QString(QC::testAttributes()[t]), QString("9"));
  // The 95% value lies between two patches: 0.95 of the 5 steps from 1 to 6 is 4.75, so it is 5 +
  // 0.75 × (6 - 5) = 5.75, printed "5.8". With no test at all the label's name and status fields
  // are empty, where a report gives "NA" for the status.
  const Case cases[] = {
      {four, "Title00", "Max"},          {four, "DeltaType00", "dE"},    {four, "Tolerance00", "6"},
      {four, "Actual00", "6.0"},         {four, "Title01", "Avg"},       {four, "Tolerance01", "4     0"},
      {four, "Title02", "Max % patches"}, {four, "DeltaType02", "95%"}, {four, "Tolerance02", "3.5"},
      {four, "Actual02", "5.8"},         {four, "Title03", "Max"},       {four, "DeltaType03", "dCh"},
      {four, "Title04", ""},             {four, "Actual10", ""},         {four, "PatchName", "A1"},
      {twelve, "Title10", "Black Point Diff"}, {twelve, "DeltaType10", "dE"}, {twelve, "Title09", "Max % patches"},
      {{}, "Title00", ""},               {{}, "PatchName", ""},          {{}, "MaximuMDeltaEStatus", ""},
      {{}, "TargetName", ""},
  };
  // ΔE 1 .. 6 and ΔCh 0.
  const auto patches = patchesNamed({"A1", "A2", "A3", "A4", "A5", "A6"});
  for (int i = 0; i < patches.size(); ++i)
    setDeltaE(patches[i]->getDelta(), i + 1);
  for (const auto& c : cases) {
    auto qc = setWith(c.attributes, patches);
    qc->setIsLabel(true);
    qc->Run();
    EXPECT_EQ(text(*qc, c.name), c.expected) << c.name.toStdString();
  }
}

// Tolerances come from the attributes alone, so these sets have no patches and are read without
// Run().
TEST(ReportData, ToleranceFields) {
  struct Case {
    Attributes attributes;
    QString name;
    QString expected;
  };
  // The last number of a quantile list is the fraction and the ones before it are the limits:
  // "3,4,0.5" prints "3     4" and keeps 0.5 for the percentage. A single number serves as both,
  // so "0.95" gives the limit 0.95 and "95%". Without the attribute the limit is "NA" and the
  // sentence has nothing before its % sign.
  const Case cases[] = {
      {{{"MaximumDeltaE", "2,3,4"}}, "MaxDETolerance", "2     3     4"},
      {{}, "MaxDETolerance", "NA"},
      {{{"AverageDeltaE", "1.5"}}, "AvgDeltaETolerance", "1.5"},
      {{{"MaximumDeltaCh", "5"}}, "MaxDChTolerance", "5"},
      {{{"AverageDeltaCh", "2"}}, "AvgDeltaChTolerance", "2"},
      {{{"PaperDeltaH", "3"}}, "PaperDeltaETolerance", "3"},
      {{{"PrimaryDeltaE", "5,4"}}, "PrimaryDeltaETolerance", "5     4"},
      {{{"PrimaryDeltaH", "2.5"}}, "PrimaryDeltaHTolerance", "2.5"},
      {{{"ComposedGreyDeltaH", "1"}}, "ComposedGreyDeltaHTolerance", "1"},
      {{{"ComposedGreyDeltaE", "6"}}, "ComposedGreyDeltaETolerance", "6"},
      {{{"ComposedGreyMaxDeltaCh", "7"}}, "ComposedGreyMaxDeltaChTolerance", "7"},
      {{{"ComposedGreyAveDeltaCh", "8"}}, "ComposedGreyAveDeltaChTolerance", "8"},
      {{{"InGamutAverageDeltaE", "9"}}, "InGamutAverageDeltaETolerance", "9"},
      {{{"BlackPointDiff", "10"}}, "BlackPointDiffTolerance", "10"},
      {{{"WhitePointDiff", "11"}}, "WhitePointDiffTolerance", "11"},
      {{{"AllPatchesQuantile", "3.5,0.95"}}, "AllPatchesQuantileTolerance", "3.5"},
      {{{"AllPatchesQuantile", "3.5,0.95"}}, "AllPatchesQuantilePercentOnly", "95%"},
      {{{"AllPatchesQuantile", "3.5,0.95"}}, "AllPatchesQuantilePercent", "Max Delta E for 95% of patches"},
      {{{"AllPatchesQuantile", "3,4,0.5"}}, "AllPatchesQuantileTolerance", "3     4"},
      {{{"AllPatchesQuantile", "0.95"}}, "AllPatchesQuantileTolerance", "0.95"},
      {{{"AllPatchesQuantile", "0.95"}}, "AllPatchesQuantilePercentOnly", "95%"},
      {{}, "AllPatchesQuantileTolerance", "NA"},
      {{}, "AllPatchesQuantilePercentOnly", ""},
      {{}, "AllPatchesQuantilePercent", "Max Delta E for % of patches"},
      {{{"InGamutPatchesQuantile", "4,0.57"}}, "InGamutPatchesQuantileTolerance", "4"},
      {{{"InGamutPatchesQuantile", "4,0.57"}}, "InGamutPatchesQuantilePercentOnly", "57%"},
      {{{"InGamutPatchesQuantile", "4,0.57"}}, "InGamutPatchesQuantilePercent",
       "Max Delta E for 57% of select patches"},
      {{}, "InGamutPatchesQuantilePercent", "Max Delta E for % of select patches"},
  };
  for (const auto& c : cases) {
    auto qc = setWith(c.attributes);
    EXPECT_EQ(text(*qc, c.name), c.expected) << c.name.toStdString();
  }
}

// The tolerance attribute of each actual name and what it prints with the
// set's rounding off and on: a value the set rounded prints as the whole
// number it is ("3", never "3.0"); the two ΔH tests, which no set rounds,
// print one decimal of the value as measured.
TEST(ReportData, ActualFields) {
  // Every patch in every group, so each test sees the same value, 2.64.
  const auto patches = patchesNamed({"A1"});
  // The patch and its deltas are shared by all the sets below, so a value assigned to d later in
  // the test reaches the sets built after it.
  auto d = patches[0]->getDelta();
  struct Case {
    QString name, attribute, tolerance, unrounded, rounded;
  };
  // Field and attribute names do not line up everywhere: PaperDeltaEActual belongs to the
  // attribute PaperDeltaH. With one patch any quantile is that patch's value, so "9,0.5" also
  // gives 2.64.
  const Case cases[] = {{"MaxDeltaEActual", "MaximumDeltaE", "9", "2.6", "3"},
                        {"AvgDeltaEActual", "AverageDeltaE", "9", "2.6", "3"},
                        {"MaxDeltaChActual", "MaximumDeltaCh", "9", "2.6", "3"},
                        {"AvgDeltaChActual", "AverageDeltaCh", "9", "2.6", "3"},
                        {"PaperDeltaEActual", "PaperDeltaH", "9", "2.6", "3"},
                        {"PrimaryDeltaEActual", "PrimaryDeltaE", "9", "2.6", "3"},
                        {"PrimaryDeltaHActual", "PrimaryDeltaH", "9", "2.6", "2.6"},
                        {"ComposedDeltaHActual", "ComposedGreyDeltaH", "9", "2.6", "2.6"},
                        {"ComposedDeltaEActual", "ComposedGreyDeltaE", "9", "2.6", "3"},
                        {"ComposedGreyMaxDeltaChActual", "ComposedGreyMaxDeltaCh", "9", "2.6", "3"},
                        {"ComposedGreyAveDeltaChActual", "ComposedGreyAveDeltaCh", "9", "2.6", "3"},
                        {"AllPatchesQuantileActual", "AllPatchesQuantile", "9,0.5", "2.6", "3"},
                        {"InGamutPatchesQuantileActual", "InGamutPatchesQuantile", "9,0.5", "2.6", "3"},
                        {"InGamutAverageDeltaEActual", "InGamutAverageDeltaE", "9", "2.6", "3"},
                        {"BlackPointDiffActual", "BlackPointDiff", "9", "2.6", "3"},
                        {"WhitePointDiffActual", "WhitePointDiff", "9", "2.6", "3"}};
  setDeltaE(d, 2.64);
  d->DeltaH = 2.64;
  d->DeltaCh = 2.64;
  // The two colours differ by 2.64 in L* alone, so a test that works from the Lab values finds the
  // same number as one that reads a stored difference.
  d->referenceLabValues = {20, 0, 0};
  d->MeasuredLabValues = {22.64, 0, 0};
  for (const auto& c : cases) {
    for (const bool rounding : {false, true}) {
      // Each ID list names A1. A group that found no patch would leave its test without a result,
      // and the field would read "NA".
      const Attributes groups = {{"PaperIDs", "A1"},      {"PrimaryIDs", "A1"}, {"ComposedGreyIDs", "A1"},
                                 {"BlackPointIDs", "A1"}, {"InGamutIDs", "A1"}, {"RoundingDeltaE", rounding ? "True" : "False"}};
      auto qc = setWith(groups + Attributes{{c.attribute, c.tolerance}}, patches);
      EXPECT_EQ(text(*qc, c.name), rounding ? c.rounded : c.unrounded) << c.name.toStdString() << " rounding " << rounding;
      // Without a tolerance the test has no result.
      auto none = setWith(groups, patches);
      EXPECT_EQ(text(*none, c.name), "NA") << c.name.toStdString();
    }
  }
  // A whole ΔH prints with its decimal even when the set rounds.
  d->DeltaH = 2;
  auto whole = setWith({{"PrimaryIDs", "A1"}, {"RoundingDeltaE", "True"}, {"PrimaryDeltaH", "9"}}, patches);
  EXPECT_EQ(text(*whole, "PrimaryDeltaHActual"), "2.0");
  // A result below 1 keeps its leading zero, as the patch rows' differences
  // do, so that the column reads one way ("0.7", never ".7").
  setDeltaE(d, 0.71);
  auto small = setWith({{"MaximumDeltaE", "9"}}, patches);
  EXPECT_EQ(text(*small, "MaxDeltaEActual"), "0.7");
}

// A test a custom standard leaves off is written as "0" (no tolerance): the
// report, label and CSV show it as "NA", as a shipped standard's test
// without a list; a test with a tolerance at some level shows its list.
TEST(ReportData, ATestLeftOffShowsNA) {
  const auto patches = patchesNamed({"A1"});
  struct Case {
    Attributes attributes;
    QString name, expected;
  };
  // What counts is whether some level has a limit: "0,0" is off and shows "NA", while "0,5" is
  // judged at B and prints both numbers. A quantile written as "0" is off too, and its percentage
  // is empty instead of "0%".
  const Case cases[] = {
      {{{"MaximumDeltaE", "0"}}, "MaxDETolerance", "NA"},
      {{{"MaximumDeltaCh", "0"}}, "MaxDChTolerance", "NA"},
      {{{"WhitePointDiff", "0"}}, "WhitePointDiffTolerance", "NA"},
      {{{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "0,0"}}, "MaxDETolerance", "NA"},
      {{{"AllPatchesQuantile", "0"}}, "AllPatchesQuantileTolerance", "NA"},
      {{{"AllPatchesQuantile", "0"}}, "AllPatchesQuantilePercentOnly", ""},
      {{{"MaximumDeltaE", "4"}}, "MaxDETolerance", "4"},
      {{{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "0,5"}}, "MaxDETolerance", "0     5"},
      {{{"AllPatchesQuantile", "3,0.95"}}, "AllPatchesQuantilePercentOnly", "95%"},
  };
  for (const auto& c : cases) {
    auto qc = setWith(c.attributes, patches);
    EXPECT_EQ(text(*qc, c.name), c.expected) << c.name.toStdString() << " " << c.attributes.last().second.toStdString();
  }

  // As the custom-standard page saves a set: the unticked tests as "0", the
  // file read back as the verification reads it.
  const QC saved(QStringLiteral("House"), QStringLiteral("Chart"), {0, 1, 15, 9}, {"4", "0", "0", "0"}, 0, false, {},
                 {}, {}, {}, {}, {});
  // The set goes through a real file, so writing and reading are checked together. Limits pair
  // with test numbers by position: test 0 has "4" and tests 1, 15 and 9 have "0".
  const QString file = QDir(vdt::test::makeTempFolder("leftoff")).filePath("House.xml");
  saved.saveToFile(file);
  QC read(file, patches, 4);
  EXPECT_EQ(text(read, "MaxDETolerance"), "4");
  for (const char* name : {"AvgDeltaETolerance", "MaxDChTolerance", "AllPatchesQuantileTolerance"})
    EXPECT_EQ(text(read, name), "NA") << name;
}

TEST(ReportData, PatchFields) {
  // A1 comes second in the chart but first in name order, so it is the record the cursor stands on
  // after Run(). Its deltas are therefore the ones filled in below.
  const auto patches = patchesNamed({"B2", "A1"});
  auto d = patches[1]->getDelta();
  d->CMYKValues = {100, 0, 50.4, 0};
  // The differences are measured minus reference: 51.6 - 50 = 1.6 for L*, -22.5 + 20.04 = -2.46
  // for a* and 0.46 - 3 = -2.54 for b*.
  d->referenceLabValues = {50, -20.04, 3};
  d->MeasuredLabValues = {51.6, -22.5, 0.46};
  // The two formulas get different values so that the chosen DeltaEMethod shows: 2.345 prints
  // "2.3" without a method, 1.5 prints "1.5" with method 3.
  d->DeltaE76 = 2.345;
  d->DeltaE2000 = 1.5;
  d->DeltaH = 1.5;
  d->SimulationColor[0] = QColor(200, 40, 90);
  struct Case {
    Attributes attributes;
    QString name;
    QString expected;
  };
  // Rounding works on the full difference, not on the printed decimal: -2.46 and -2.54 both print
  // "-2.5", but round to "-2" and "-3". A patch row rounds ΔH as well, 1.5 to "2", unlike the
  // set's two ΔH tests. Without PrimaryIDs A1 counts as a primary; a list that names just B2 takes
  // that away.
  const Case cases[] = {
      {{}, "PatchName", "A1"},
      {{}, "TargetCMYK", "100 0 50 0"},  // an empty ink shows as 0
      {{}, "TargetLab", "50.0 -20.0 3.0"},
      {{}, "MeasuredLab", "51.6 -22.5 0.5"},
      // The five differences: one decimal each, whole numbers each when the
      // set rounds its results.
      {{}, "PatchDeltaE", "2.3"},
      {{{"RoundingDeltaE", "True"}}, "PatchDeltaE", "2"},
      {{{"DeltaEMethod", "3"}, {"RoundingDeltaE", "True"}}, "PatchDeltaE", "2"},
      {{{"DeltaEMethod", "3"}}, "PatchDeltaE", "1.5"},
      {{}, "DeltaH", "1.5"},
      {{}, "PatchDeltaL", "1.6"},
      {{}, "PatchDeltaA", "-2.5"},
      {{}, "PatchDeltaB", "-2.5"},
      {{{"RoundingDeltaE", "True"}}, "DeltaH", "2"},
      {{{"RoundingDeltaE", "True"}}, "PatchDeltaL", "2"},
      {{{"RoundingDeltaE", "True"}}, "PatchDeltaA", "-2"},
      {{{"RoundingDeltaE", "True"}}, "PatchDeltaB", "-3"},
      {{{"PaperIDs", "A1"}, {"InGamutIDs", "A1"}}, "PatchType", "Paper Primary *"},
      {{}, "PatchType", "Primary"},
      {{{"PrimaryIDs", "B2"}}, "PatchType", ""},
  };
  for (const auto& c : cases) {
    auto qc = setWith(c.attributes, patches);
    // Patch fields belong to the current record, so the cursor has to be started first.
    qc->Run();
    EXPECT_EQ(text(*qc, c.name), c.expected) << c.name.toStdString();
  }
  // A difference below 1 keeps its leading zero.
  d->DeltaE76 = 0.42;
  auto small = setWith({}, patches);
  small->Run();
  EXPECT_EQ(text(*small, "PatchDeltaE"), "0.4");
  auto qc = setWith({}, patches);
  qc->Run();
  // The field is a JPEG of 128 × 128 pixels filled with SimulationColor[0]. Two opposite corners
  // and a point in the middle show that the colour reaches the edges.
  const QByteArray bytes = qc->Field("Simulation").toByteArray();
  QImage back;
  ASSERT_TRUE(back.loadFromData(bytes, "JPG"));
  EXPECT_EQ(back.size(), QSize(128, 128));
  for (const QPoint p : {QPoint(0, 0), QPoint(127, 127), QPoint(64, 64)}) {
    EXPECT_NEAR(back.pixelColor(p).red(), 200, 3);
    EXPECT_NEAR(back.pixelColor(p).green(), 40, 3);
    EXPECT_NEAR(back.pixelColor(p).blue(), 90, 3);
  }
}

TEST(ReportData, StatusFields) {
  struct Case {
    QString name, attribute;
  };
  // Each status is tied to the attribute that switches its test on; the spelling of the names is
  // what the lookup expects, "MaximuMDeltaEStatus" included.
  const Case names[] = {{"MaximuMDeltaEStatus", "MaximumDeltaE"},
                        {"AvgDeltaEStatus", "AverageDeltaE"},
                        {"MaximumDeltaChStatus", "MaximumDeltaCh"},
                        {"AvgDeltaChStatus", "AverageDeltaCh"},
                        {"PaperDeltaEStatus", "PaperDeltaH"},
                        {"PrimaryDeltaEStatus", "PrimaryDeltaE"},
                        {"PrimaryDeltaHStatus", "PrimaryDeltaH"},
                        {"ComposedDeltaHStatus", "ComposedGreyDeltaH"},
                        {"ComposedDeltaEStatus", "ComposedGreyDeltaE"},
                        {"ComposedGreyMaxDeltaChStatus", "ComposedGreyMaxDeltaCh"},
                        {"ComposedGreyAveDeltaChStatus", "ComposedGreyAveDeltaCh"},
                        {"AllPatchesQuantileStatus", "AllPatchesQuantile"},
                        {"InGamutPatchesQuantileStatus", "InGamutPatchesQuantile"},
                        {"InGamutAverageDeltaEStatus", "InGamutAverageDeltaE"},
                        {"BlackPointDiffStatus", "BlackPointDiff"},
                        {"WhitePointDiffStatus", "WhitePointDiff"}};
  struct Levels {
    QString setNames;
    QString list;  // the value of every patch is 2
    QString expected;
  };
  // The value 2 fails a limit of 1 and passes 3, and a 0 is not judged. So "1,3" succeeds at B,
  // "0,1" fails because the one judged level fails, and "0,0" is "NA" because nothing was judged.
  const Levels levels[] = {{"A,B", "1,3", "Successful B"}, {"A,B", "3,1", "Successful A"},
                           {"A,B", "1,1", "Unsuccessful"}, {"", "3", "Successful "},
                           {"", "1", "Unsuccessful"},
                           // Failed at A with no tolerance at B: a failure.
                           {"A,B", "1", "Unsuccessful"},   {"A,B", "1,0", "Unsuccessful"},
                           {"", "", "NA"},                 {"A,B", "0,3", "Successful B"},
                           {"A,B", "0,1", "Unsuccessful"}, {"A,B", "0,0", "NA"}};
  const auto patches = patchesNamed({"A1"});
  auto d = patches[0]->getDelta();
  setDeltaE(d, 2);
  // ΔH, ΔCh and the L* step from 20 to 22 repeat the ΔE of 2, so one table of levels fits all
  // sixteen tests.
  d->DeltaH = d->DeltaCh = 2;
  d->referenceLabValues = {20, 0, 0};
  d->MeasuredLabValues = {22, 0, 0};
  for (const auto& n : names)
    for (const auto& l : levels) {
      // A quantile list's last value is its fraction, so it cannot lack level 1 this way.
      const bool quantile = n.attribute.endsWith("Quantile");
      if (quantile && l.list == "1" && !l.setNames.isEmpty())
        continue;
      // A quantile needs its fraction at the end: "1,3" becomes "1,3,1", where 1 means all patches
      // and so the largest value. An empty list stays empty, or the added number would be read as
      // a limit.
      const QString list = l.list.isEmpty() || !quantile ? l.list : l.list + ",1";
      auto qc = setWith({{"PaperIDs", "A1"},
                         {"PrimaryIDs", "A1"},
                         {"ComposedGreyIDs", "A1"},
                         {"BlackPointIDs", "A1"},
                         {"InGamutIDs", "A1"},
                         {"ToleranceSetNames", l.setNames},
                         {n.attribute, list}},
                        patches);
      EXPECT_EQ(text(*qc, n.name), l.expected) << n.name.toStdString() << " " << l.list.toStdString();
    }
}

} // namespace
