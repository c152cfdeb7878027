// The test-chart generator: call sequences, page-count correction, patch
// sizes, margins, slug line, and the chart's settings file.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvTestChartGeneratorRef.h"
#include "TestSupport.h"

#include <QFileInfo>

using namespace enginetest;

namespace {
// CMYK colours (space 9) that differ in their first coordinate alone: patches(2) gives 0, 10, 20,
// 30 and 1, 10, 20, 30.
QVector<KvColorRefPtr> patches(int n) {
  QVector<KvColorRefPtr> out;
  for (int i = 0; i < n; ++i)
    out << std::make_shared<KvColorRef>(QVector<double>{double(i), 10, 20, 30}, 9);
  return out;
}
} // namespace

using FakeChart = FakeEngine;

TEST_F(FakeChart, CreationFromColoursAndFromASpace) {
  auto colours = patches(2);
  // A colour with handle 0 is invalid but not missing, so it still counts as a patch and appears
  // as 0 in the third place of the recorded array.
  colours << std::make_shared<KvColorRef>(int64_t(0));
  KvTestChartGeneratorRef chart(&colours);
  EXPECT_EQ(chart.theCount, 3);
  EXPECT_EQ(chart.GetInstrumentLayoutType(), -1);
  EXPECT_EQ(calls("KvTestChartGeneratorCreate").first(), QString("KvTestChartGeneratorCreate [%1,%2,0] 3")
                                                             .arg(colours[0]->getHandle())
                                                             .arg(colours[1]->getHandle()));
  QVector<KvColorRefPtr> none;
  KvTestChartGeneratorRef empty(&none);
  EXPECT_EQ(empty.theCount, 0);
  // An empty list reaches the engine as a null pointer with count 0, not as an empty array.
  EXPECT_EQ(calls("KvTestChartGeneratorCreate").last(), "KvTestChartGeneratorCreate null 0");
  KvTestChartGeneratorRef defaults(Vantor::kvColorSpaceCMYK);
  EXPECT_EQ(defaults.theCount, 0);
  // With theCount at 0 there are no patches to work out pages from, so the engine's 4 is expected
  // back unchanged.
  setInt("KvTestChartGeneratorGetNumberOfPages", 4);
  EXPECT_EQ(defaults.GetNumberOfPages(), 4);
  QVector<KvColorRefPtr> holes{colours[0], nullptr};
  // The count is taken before the two failing constructions. A null element and a null list must
  // both raise before the engine is asked to create anything, so the count has to be the same
  // afterwards.
  const int created = countOf("KvTestChartGeneratorCreate");
  EXPECT_THROW(KvTestChartGeneratorRef{&holes}, vdt::shell::MissingObjectException);
  EXPECT_THROW(KvTestChartGeneratorRef(static_cast<const QVector<KvColorRefPtr>*>(nullptr)), vdt::shell::MissingObjectException);
  EXPECT_EQ(countOf("KvTestChartGeneratorCreate"), created);
}

TEST_F(FakeChart, FailedCreationReleasesNothingButStillCalls) {
  // The error makes creation yield an invalid chart without an exception. Setters are still
  // expected to pass their call on, with 0 as the handle.
  setError("KvTestChartGeneratorCreate", 26);
  {
    auto colours = patches(1);
    KvTestChartGeneratorRef chart(&colours);
    EXPECT_FALSE(chart.isValid());
    chart.SetPaperFormat(2);
    EXPECT_EQ(calls("KvTestChartGeneratorSetPaperFormat").first(), "KvTestChartGeneratorSetPaperFormat 0 2");
  }
  // The inner block has ended by now, so a release made by the chart's destructor would already be
  // in the count.
  EXPECT_EQ(countOf("KvTestChartGeneratorRelease"), 0);
}

TEST_F(FakeChart, PageCountCorrection) {
  struct Case {
    int patches;
    int64_t rows, columns, enginePages, expected;
  };
  // Ten patches at 2 x 3 per page need two pages, so an engine answer of 1 is raised to 2, while 3
  // is left alone. Six patches fill exactly one page. With zero rows or columns nothing can be
  // worked out, and the engine's number stands.
  const Case cases[] = {{10, 2, 3, 1, 2}, {10, 2, 3, 3, 3}, {6, 2, 3, 1, 1}, {10, 0, 3, 1, 1}, {10, 2, 0, 2, 2}};
  for (const Case& c : cases) {
    auto colours = patches(c.patches);
    KvTestChartGeneratorRef chart(&colours);
    setInt("KvTestChartGeneratorGetNumberPatchRows", c.rows);
    setInt("KvTestChartGeneratorGetNumberPatchColumns", c.columns);
    setInt("KvTestChartGeneratorGetNumberOfPages", c.enginePages);
    EXPECT_EQ(chart.GetNumberOfPages(), c.expected) << c.patches << " " << c.rows << "x" << c.columns;
  }
}

TEST_F(FakeChart, PatchSizesBecomePercentages) {
  auto colours = patches(1);
  KvTestChartGeneratorRef chart(&colours);
  const QString h = QString::number(chart.getHandle());
  // The expected numbers fit a size range from 0.2 to 1.0: 0.6 gives 0.4 / 0.8, or 50 percent, and
  // 0.1 gives -0.1 / 0.8, or -12.5. The negative value is passed on without clamping.
  chart.SetPatchWidth(0.6);
  EXPECT_EQ(chart.GetPatchWidthPercent(), 50);
  chart.SetPatchHeight(0.1);
  // This leaves no span between the smallest and the largest width, so the percentage cannot be
  // found by division and 0 is expected.
  setDouble("KvTestChartGeneratorGetMaximumPatchWidth", 0.2);
  chart.SetPatchWidth(0.5);  // one size only: nothing to choose
  EXPECT_EQ(calls("KvTestChartGeneratorSetPatchWidthPercent"),
            (QStringList{"KvTestChartGeneratorSetPatchWidthPercent " + h + " 50",
                         "KvTestChartGeneratorSetPatchWidthPercent " + h + " 0"}));
  EXPECT_EQ(calls("KvTestChartGeneratorSetPatchHeightPercent"),
            QStringList{"KvTestChartGeneratorSetPatchHeightPercent " + h + " -12.5"});
  // The log keeps the order of the calls, so the first match shows that the maximum is asked for
  // before the minimum.
  const QStringList order = calls().filter(QRegExp("Get(Maximum|Minimal)PatchWidth"));
  EXPECT_TRUE(order.first().contains("Maximum"));
}

TEST_F(FakeChart, WorkflowSequenceAndKeptFields) {
  // A count above a thousand shows in the slug line below that the total is written as 1234,
  // without a group separator.
  auto colours = patches(1234);
  KvTestChartGeneratorRef chart(&colours);
  const QString h = QString::number(chart.getHandle());
  // Marks the end of the log so far, so that the calls made by creating colours and chart stay out
  // of the comparison.
  const int first = int(calls().size());
  chart.SetInstrumentLayoutType(13);
  chart.SetPatchWidthPercent(40);
  chart.SetPatchHeightPercent(40);
  chart.SetDSCABarcode(true);
  chart.SetTestChartName("Chart A");
  setError("KvTestChartGeneratorSetCopyrightString", 27);
  chart.SetCopyrightString("© Maker");
  setError("KvTestChartGeneratorSetCopyrightString", 0);
  chart.SetDimensionsUnit(0);
  chart.SetPaperFormat(2);
  chart.SetPaperOrientation(1);
  // The arguments run top, left, bottom, right, but the engine takes the bottom before the left:
  // 0.1 0.2 0.3 0.4 is recorded as 0.1 0.3 0.2 0.4. GetPrintMargins gives them back in the
  // caller's order.
  chart.SetPrintMargins(0.1, 0.2, 0.3, 0.4);
  QStringList engineCalls;
  // Calls for engine strings come in between whenever a text is passed. Leaving them out lets the
  // list below state the order of the chart's own settings.
  for (const QString& c : calls().mid(first))
    if (!c.startsWith("KvUniString"))
      engineCalls << c;
  EXPECT_EQ(engineCalls, (QStringList{
                             "KvTestChartGeneratorSetInstrumentLayoutType " + h + " 13",
                             "KvTestChartGeneratorSetPatchWidthPercent " + h + " 40",
                             "KvTestChartGeneratorSetPatchHeightPercent " + h + " 40",
                             "KvTestChartGeneratorSetDSCABarcode " + h + " 1",
                             "KvTestChartGeneratorSetTestChartName " + h + " \"Chart A\"",
                             "KvTestChartGeneratorSetCopyrightString " + h + " \"© Maker\"",
                             "KvTestChartGeneratorSetDimensionsUnit " + h + " 0",
                             "KvTestChartGeneratorSetPaperFormat " + h + " 2",
                             "KvTestChartGeneratorSetPaperOrientation " + h + " 1",
                             "KvTestChartGeneratorSetPrintMargins " + h + " 0.1 0.3 0.2 0.4",
                         }));
  EXPECT_EQ(chart.Copyright, "© Maker");
  EXPECT_EQ(chart.GetInstrumentLayoutType(), 13);
  EXPECT_EQ(chart.getTestChartName(), "Chart A");
  double top = 0, left = 0, bottom = 0, right = 0;
  chart.GetPrintMargins(top, left, bottom, right);
  EXPECT_EQ(QVector<double>({top, left, bottom, right}), QVector<double>({0.1, 0.2, 0.3, 0.4}));

  // The slug line goes with SaveBitmapFilesAs, never with SaveBitmapFiles.
  const QString file = vdt::test::makeTempFolder() + "/temp.tif";
  setInt("KvTestChartSaveBitmapFilesAs", 3);
  EXPECT_EQ(chart.SaveBitmapFilesAs(file, 0), 3);
  const QStringList slug = calls("KvTestChartGeneratorSetInfoFormat");
  ASSERT_EQ(slug.size(), 1);
  // The total is already filled in, while both %d go to the engine as they are, for the page
  // number and the number of pages.
  EXPECT_EQ(slug.first(), "KvTestChartGeneratorSetInfoFormat " + h +
                              " \"Verdanto Test Chart: %d of %d - Total Patches: 1234\"");
  chart.SaveBitmapFiles(file);
  // Still 1 after SaveBitmapFiles, which shows that this way of saving sets no slug line.
  EXPECT_EQ(countOf("KvTestChartGeneratorSetInfoFormat"), 1);
  // The returned path names the page's own file, here with ".2" for page 2. After an engine error
  // the answer is an empty text.
  EXPECT_EQ(chart.SaveBitmapFile(file, 2), Extensions::UnixPath(file) + ".2");
  setError("KvTestChartSaveBitmapFile", 39);
  EXPECT_EQ(chart.SaveBitmapFile(file, 2), QString());
  setError("KvTestChartHBITMAPCreate", 26);
  EXPECT_EQ(chart.BITMAPCreate(1, 100, 100), nullptr);
}

TEST_F(FakeChart, LayoutTypeIsKeptEvenWhenTheEngineRefusesIt) {
  auto colours = patches(1);
  KvTestChartGeneratorRef chart(&colours);
  setError("KvTestChartGeneratorSetInstrumentLayoutType", 46);
  // 99 stands in no row of the layout table and the engine reports error 46, yet the getter
  // answers with the value last set. The refusal shows in LastError alone.
  chart.SetInstrumentLayoutType(99);
  EXPECT_EQ(chart.GetInstrumentLayoutType(), 99);
  EXPECT_EQ(Vantor::LastError, 46);
}

TEST_F(FakeChart, PatchesComeBackAsFreshColours) {
  auto colours = patches(1);
  KvTestChartGeneratorRef chart(&colours);
  const int64_t a = makeColour(1, {50, 1, 2});
  const int64_t b = makeColour(9, {1, 2, 3, 4});
  // The 0 in the middle must come back as a null pointer and not be skipped, so that each patch
  // keeps its position.
  setHandles("KvTestChartGeneratorGetPatches", {a, 0, b});
  const auto got = chart.GetPatches();
  ASSERT_EQ(got.size(), 3);
  EXPECT_EQ(got[1], nullptr);
  // The colours handed out are copies with handles of their own, equal in space and coordinates to
  // the engine's.
  EXPECT_NE(got[0]->getHandle(), a);
  EXPECT_EQ(got[0]->getCoordinates(), (QVector<double>{50, 1, 2}));
  EXPECT_EQ(got[2]->getColorSpace(), 9);
  // Both handles the engine gave out must be released once copied. The anchors keep a handle such
  // as 12 from matching 123.
  EXPECT_EQ(calls("KvColorRelease").filter(QRegExp(QString("^KvColorRelease (%1|%2)$").arg(a).arg(b))).size(), 2);
  setError("KvTestChartGeneratorGetPatches", 21);
  EXPECT_TRUE(chart.GetPatches().isEmpty());
}

TEST_F(FakeChart, SettingsFileRoundTrip) {
  const int64_t a = makeColour(9, {1, 2, 3, 4});
  const int64_t b = makeColour(1, {50, -2.5, 10});
  // The patches saved are the ones the engine answers with, so the file holds a and b and not the
  // two colours the chart was made from.
  setHandles("KvTestChartGeneratorGetPatches", {a, b});
  auto colours = patches(2);
  KvTestChartGeneratorRef chart(&colours);
  chart.SetPaperFormat(2);
  chart.SetPaperOrientation(0);
  chart.SetTestChartName("Proof");
  chart.SetCopyrightString("Maker");
  chart.SetDSCABarcode(true);
  chart.SetPrintMargins(0.5, 0.25, 0.75, 1);
  chart.SetPatchWidthPercent(60);
  chart.SetPatchHeightPercent(45);
  const QString file = vdt::test::makeTempFolder() + "/chart.xml";
  const auto doc = chart.SaveAsXML(file);
  ASSERT_TRUE(doc);
  const auto dict = Extensions::XMLFileToDict(file);
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->value("objectname").toString(), "KvTestChartGenerator");
  // No layout type was set, so the chart still has -1, which is written by its name "Unknown" and
  // read back as -1.
  EXPECT_EQ(dict->value("devicetype").toString(), "Unknown");
  EXPECT_EQ(dict->value("paperformat").toString(), "2");
  EXPECT_EQ(dict->value("barcode").toString(), "True");
  EXPECT_EQ(dict->value("leftmargin").toString(), "0.25");
  // A patch is written as its colour space followed by its coordinates: 9 and four CMYK values
  // here, 1 and three Lab values next. Numbering starts at 1.
  EXPECT_EQ(dict->value("patch_1").toString(), "9 1 2 3 4");
  EXPECT_EQ(dict->value("patch_2").toString(), "1 50 -2.5 10");

  const int first = int(calls().size());
  auto back = chart.FromXMLFileWithPatches(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->theCount, 2);
  EXPECT_EQ(back->GetInstrumentLayoutType(), -1);
  EXPECT_EQ(back->getTestChartName(), "Proof");
  EXPECT_EQ(back->Copyright, "Maker");
  const QString h = QString::number(back->getHandle());
  QStringList settings;
  // Only the function name, the part before the first space, is kept, because this check is about
  // order and not values.
  for (const QString& c : calls().mid(first))
    if (c.startsWith("KvTestChartGeneratorSet"))
      settings << c.section(' ', 0, 0);
  // Reading applies the settings in an order of its own: the layout type comes first, and the
  // patch height goes before the width, unlike the calls made on the first chart.
  EXPECT_EQ(settings, (QStringList{"KvTestChartGeneratorSetInstrumentLayoutType", "KvTestChartGeneratorSetDSCABarcode",
                                   "KvTestChartGeneratorSetPaperFormat", "KvTestChartGeneratorSetPaperOrientation",
                                   "KvTestChartGeneratorSetTestChartName", "KvTestChartGeneratorSetCopyrightString",
                                   "KvTestChartGeneratorSetPrintMargins", "KvTestChartGeneratorSetPatchHeightPercent",
                                   "KvTestChartGeneratorSetPatchWidthPercent"}));
  // The margins in the file carry names, so they must again be put into the engine's order of top,
  // bottom, left, right.
  EXPECT_EQ(calls("KvTestChartGeneratorSetPrintMargins").last(), "KvTestChartGeneratorSetPrintMargins " + h + " 0.5 0.75 0.25 1");
  EXPECT_TRUE(calls("KvTestChartGeneratorCreate").last().endsWith(" 2"));
}

namespace {
// Wraps the entries in the root element that a settings file has, so a test can add, change or
// leave out single entries.
QString writeSettings(const QString& entries) {
  const QString file = vdt::test::makeTempFolder() + "/s.xml";
  vdt::test::writeFile(file, ("<dictionary>" + entries + "</dictionary>").toUtf8());
  return file;
}
// Both texts are filled in by one call, so a percent sign in the key is not taken for a place
// marker. Nothing is escaped: a value must not contain an apostrophe, an ampersand or a less-than
// sign.
QString entry(const QString& key, const QString& value) {
  return QString("<entry key='%1' value='%2'/>").arg(key, value);
}
// Holds the settings but no patch, so by itself it makes a file that cannot be read as a chart.
// The tests append patches and alter entries by exact text.
QString baseEntries(const QString& objectName = "KvTestChartGenerator") {
  return entry("ObjectName", objectName) + entry("DeviceType", "6") + entry("PatchWidthPercent", "50") +
         entry("PatchHeightPercent", "40") + entry("PaperFormat", "2") + entry("PaperOrientation", "1") +
         entry("TestChartName", "T") + entry("kCopyrightString", "C") + entry("BarCode", "true") +
         entry("TopMargin", "1") + entry("BottomMargin", "2") + entry("LeftMargin", "3") + entry("RightMargin", "4");
}
} // namespace

TEST_F(FakeChart, SettingsFileReading) {
  auto colours = patches(1);
  KvTestChartGeneratorRef chart(&colours);
  // File order, text order and number order all differ here: sorted as text, Patch_10 would come
  // before Patch_2. Number 0 is accepted as well.
  const QString patchesOutOfOrder = entry("Patch_10", "1 10 0 0") + entry("Patch_2", "1 2 0 0") +
                                    entry("Patch_1", "1 1 0 0") + entry("Patch_0", "1 0 0 0");
  // The object name is in capitals, which shows that its letter case does not matter.
  auto read = chart.FromXMLFileWithPatches(writeSettings(baseEntries("KVTESTCHARTGENERATOR") + patchesOutOfOrder));
  ASSERT_TRUE(read);
  // The device type "6" is an alias in the layout table, for the row with code 8.
  EXPECT_EQ(read->GetInstrumentLayoutType(), 8);
  EXPECT_TRUE(calls("KvTestChartGeneratorSetDSCABarcode").last().endsWith(" 1"));
  EXPECT_TRUE(calls("KvColorCreate").mid(calls("KvColorCreate").size() - 4).join("|").contains("[10,0,0]"));
  // The generator receives the colours in the order 0, 1, 2, 10.
  const QStringList created = calls("KvColorCreate");
  QStringList order;
  for (const QString& c : created.mid(created.size() - 4))
    order << c.section(' ', 1, 1);
  EXPECT_EQ(order, (QStringList{"[10,0,0]", "[2,0,0]", "[1,0,0]", "[0,0,0]"}));  // file order of construction
  // The second field of the recorded line is the array of handles, written without spaces, so
  // splitting it at the commas counts the patches.
  auto patchesOf = [&](const QString& line) { return line.section(' ', 1, 1).split(',').size(); };
  EXPECT_EQ(patchesOf(calls("KvTestChartGeneratorCreate").last()), 4);

  struct Case {
    QString entries;
    bool readable;
  };
  // A wrong object name, no patches or a missing margin make the file unreadable. An unknown
  // device type or a missing chart name does not.
  const Case cases[] = {
      {baseEntries("Something") + entry("Patch_1", "1 1 0 0"), false},
      {baseEntries(), false},  // no patch
      {QString(baseEntries()).remove(entry("TopMargin", "1")) + entry("Patch_1", "1 1 0 0"), false},
      {baseEntries().replace(entry("DeviceType", "6"), entry("DeviceType", "Nonesuch")) + entry("Patch_1", "1 1 0 0"), true},
      {QString(baseEntries()).remove(entry("TestChartName", "T")) + entry("Patch_1", "1 1 0 0"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chart.FromXMLFileWithPatches(writeSettings(c.entries)) != nullptr, c.readable) << c.entries.toStdString();
  auto unknown = chart.FromXMLFileWithPatches(writeSettings(
      baseEntries().replace(entry("DeviceType", "6"), entry("DeviceType", "Nonesuch")).replace(entry("BarCode", "true"), entry("BarCode", "1")) +
      entry("Patch_1", "1 1 0 0")));
  // An unlisted device name falls back to -1, the answer of the name lookup for unknown texts.
  EXPECT_EQ(unknown->GetInstrumentLayoutType(), -1);
  // The bar code entry is on for the word "true" but not for "1", so the engine is given 0.
  EXPECT_TRUE(calls("KvTestChartGeneratorSetDSCABarcode").last().endsWith(" 0"));
  // A file that does not exist gives null, as an unreadable one does, and raises nothing.
  EXPECT_EQ(chart.FromXMLFileWithPatches(vdt::test::homeFolder() + "/missing.xml"), nullptr);
  setError("KvTestChartGeneratorCreate", 0);
}

TEST_F(FakeChart, EngineChartFileCarriesTheSlugLine) {
  auto colours = patches(3);
  KvTestChartGeneratorRef chart(&colours);
  const QString file = vdt::test::makeTempFolder() + "/chart.kvc";
  // The save is made to fail, which must show in LastError and not as an exception.
  setError("KvTestChartSave", 39);
  chart.Save(file);
  EXPECT_EQ(Vantor::LastError, 39);
  const QStringList c = calls();
  // A QRegExp search in a string list has to match whole entries, hence the trailing pattern. The
  // space after KvTestChartSave below keeps out longer names such as KvTestChartSaveBitmapFiles.
  const int slug = c.indexOf(QRegExp("KvTestChartGeneratorSetInfoFormat .*"));
  const int save = c.indexOf(QRegExp("KvTestChartSave .*"));
  EXPECT_GE(slug, 0);
  // The slug line has to be set before the save for the written file to carry it, so the order is
  // checked as well as the presence.
  EXPECT_GT(save, slug);
  EXPECT_TRUE(c[save].endsWith("\"" + Extensions::UnixPath(file) + "\""));
}
