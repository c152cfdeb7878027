/*
 * Builds small XML charts as text, writes them to a temporary directory and loads them through the
 * chart reader. Good charts are checked for their grid, order, instrument and geometry. Bad ones
 * are mostly made by replacing one piece of a good document, and must be refused without a trace:
 * the chart keeps the title "kept" that the caller gave it, and depending on the test the
 * geometry, the workflow's colour space and the reason are checked too. The reader works with the
 * global workflow session, so the fixture sets the workflow type before each test.
 */
#include "formats/cgats/XMLTessvaneFile.h"

#include "BadInput.h"
#include "TestSupport.h"
#include "app/Customization.h"
#include "core/Logger.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Logger* tessvaneTestLog() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"));
}

// Patch ids count from 1, and every patch gets the same values. The text is put in unchecked, so
// tests can pass values that are no numbers or the wrong count of them.
QByteArray tessvanePatches(int count, const char* values) {
  QByteArray out;
  for (int i = 0; i < count; ++i)
    out += QStringLiteral("<patchSpec Patch_ID=\"%1\" deviceValues=\"%2\"/>\n").arg(i + 1).arg(QLatin1String(values)).toUtf8();
  return out;
}

// Wraps the pages in a complete document with fixed margins, width and ink limit. The
// patchSpecElement describes the size and instrument of the whole chart and may be empty; the
// patches inside a page use the same element name. Tests replace attributes by their exact text,
// such as InkLimit="380", so a change of spelling here must be made there too. The number of
// device values has to fit the space: four for CMYK, three for RGB.
QByteArray tessvaneDocument(const QByteArray& patchSpecElement, const QByteArray& page, const char* space = "CMYK") {
  return QByteArray("<?xml version=\"1.0\"?>\n<root colorSpace=\"") + space +
         "\" targetName=\"Shop chart\">\n"
         "<DrevlinReference InkLimit=\"380\"/>\n"
         "<basePageDescription topMargin=\"0.5\" leftMargin=\"0.5\" bottomMargin=\"0.5\" rightMargin=\"0.5\" "
         "Orientation=\"Portrait\" Width=\"210\"/>\n" +
         patchSpecElement + "<pages>\n" + page + "</pages>\n</root>\n";
}

class XMLTessvaneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The workflow is static state that outlives a test, so each test starts by setting the same
    // type.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 0);
  }
  // Each call overwrites the same chart.xml, so a document must be loaded before the next is
  // written. The file is closed when the function returns, which puts the bytes on disk before the
  // reader opens it.
  QString write(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("chart.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(XMLTessvaneFileTest, RowPriorityPageInMeasuringOrder) {
  // Ten patches on a grid of twelve places, so the last row is only partly filled.
  const QByteArray page = "<targetPage totalPatches=\"10\" Priority=\"Row\" Rows=\"3\" Columns=\"4\" index=\"1\">\n" +
                          tessvanePatches(10, "10 20 30 40") + "</targetPage>\n";
  const QString path = write(tessvaneDocument(
      "<patchSpec patchHeight=\"7\" patchWidth=\"8\" intendedInstrument=\"Qe\"/>\n", page));
  TestChartInfo start;
  XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
  ASSERT_TRUE(file.load(path));
  const TestChartInfo chart = file.chartInfo();
  EXPECT_EQ(chart.colorSpace, 1);
  // The reader leaves the workflow's colour space to its caller.
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Shop chart"));
  EXPECT_EQ(chart.getInkLimit(), 380);
  EXPECT_EQ(chart.getPaperOrientation(), 0);
  EXPECT_EQ(chart.measurementDeviceCode(), 3);
  EXPECT_EQ(chart.getNumberPatchRows(), 3);
  EXPECT_EQ(chart.getNumberPatchColumns(), 4);
  EXPECT_EQ(chart.getNumberPatchPages(), 1);
  EXPECT_FALSE(file.hasChartGeometry());
  QList<KvCT::Patch> patches = const_cast<TestChartInfo&>(chart).getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(patches.size(), 10);
  // Row and column, both counted from 0. With row priority and four columns, patch i stands at row
  // i / 4 and column i % 4: patch 6 at row 1, column 2, and the last one, patch 9, at row 2,
  // column 1.
  const int expected[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(patches.at(i).location().row(), expected[i][0]) << i;
    EXPECT_EQ(patches.at(i).location().column(), expected[i][1]) << i;
  }
}

TEST_F(XMLTessvaneFileTest, ColumnPriorityNeedsTheVariantOrder) {
  // With column priority the sides change places: Rows="4" and Columns="3" in the file are read as
  // a chart of four patch columns. The document also has no element for size and instrument, which
  // is no reason to refuse it.
  const QByteArray page = "<targetPage totalPatches=\"10\" Priority=\"Column\" Rows=\"4\" Columns=\"3\" index=\"1\">\n" +
                          tessvanePatches(10, "1 2 3 4") + "</targetPage>\n";
  TestChartInfo start;
  XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
  ASSERT_TRUE(file.load(write(tessvaneDocument("", page))));
  EXPECT_EQ(file.chartInfo().getNumberPatchColumns(), 4);
}

TEST_F(XMLTessvaneFileTest, ChartReaderGeometryFromTheDesignSettings) {
  // The geometry needs the design settings inside this element; the row priority chart above names
  // only sizes and an instrument and gets none.
  const QByteArray patchSpecElement =
      "<patchSpec patchHeight=\"8\" patchWidth=\"10\" intendedInstrument=\"Sorta\">"
      "<TargetConfiguration DisplayName=\"Sorta XL\"><DesignSettings LeftMargin=\"12\">"
      "<AlignmentBar Spacing=\"3\" Thickness=\"4\"/></DesignSettings></TargetConfiguration></patchSpec>\n";
  // Three values a patch, since sRGB is read as an RGB chart, colour space 0.
  const QByteArray page = "<targetPage totalPatches=\"6\" Priority=\"Row\" Rows=\"2\" Columns=\"3\" index=\"1\">\n" +
                          tessvanePatches(6, "0 50 100") + "</targetPage>\n";
  TestChartInfo start;
  XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
  ASSERT_TRUE(file.load(write(tessvaneDocument(patchSpecElement, page, "sRGB"))));
  EXPECT_EQ(file.chartInfo().measurementDeviceCode(), 12);
  EXPECT_EQ(file.chartInfo().colorSpace, 0);
  ASSERT_TRUE(file.hasChartGeometry());
  const ChartReaderGeometry& g = file.chartGeometry();
  // With row priority rows and columns are taken as the page gives them.
  EXPECT_EQ(g.NumberOfRows, 2);
  EXPECT_EQ(g.NumberOfColumns, 3);
  EXPECT_FLOAT_EQ(g.ChartSizeX, 54.0f);
  EXPECT_FLOAT_EQ(g.DistBarToFirstLine, 9.0f);
  EXPECT_FLOAT_EQ(g.MarkerPatchDistance, 11.0f);
}

// A size or margin that is no finite length a chart can have (infinite, not
// a number, 1e30, negative) refuses the file: the chart and the reader's
// geometry stay the caller's, none is made of the sizes nor dropped
// without a word.
TEST_F(XMLTessvaneFileTest, SizesThatAreNoLengthsAreRefused) {
  const QByteArray patchSpecElement =
      "<patchSpec patchHeight=\"8\" patchWidth=\"10\" intendedInstrument=\"Sorta\">"
      "<TargetConfiguration DisplayName=\"Sorta XL\"><DesignSettings LeftMargin=\"12\">"
      "<AlignmentBar Spacing=\"3\" Thickness=\"4\"/></DesignSettings></TargetConfiguration></patchSpec>\n";
  const QByteArray page = "<targetPage totalPatches=\"6\" Priority=\"Row\" Rows=\"2\" Columns=\"3\" index=\"1\">\n" +
                          tessvanePatches(6, "0 50 100") + "</targetPage>\n";
  const QByteArray whole = tessvaneDocument(patchSpecElement, page, "sRGB");
  {
    // The unchanged document must load and give a geometry. Only then does a refusal below prove
    // that the one replaced value caused it.
    TestChartInfo start;
    XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
    ASSERT_TRUE(file.load(write(whole)));
    ASSERT_TRUE(file.hasChartGeometry());
  }
  // Each text must occur in the document exactly as written here. The upper and lower case matter:
  // LeftMargin belongs to the design settings, leftMargin to the page.
  const QByteArray sizes[] = {"patchHeight=\"8\"", "patchWidth=\"10\"", "LeftMargin=\"12\"", "Spacing=\"3\"",
                              "Thickness=\"4\"",   "topMargin=\"0.5\"", "rightMargin=\"0.5\"", "Width=\"210\""};
  for (const QByteArray& size : sizes) {
    for (const char* value : {"inf", "-inf", "nan", "NaN", "1e30", "-3"}) {
      // The part before the equals sign is the attribute's name, so patchHeight="8" becomes
      // patchHeight="inf" and so on.
      const QByteArray name = size.left(size.indexOf('='));
      QByteArray text = whole;
      text.replace(size, name + "=\"" + value + "\"");
      // If the text to replace were not found, the document would still be the good one and the
      // case would test nothing.
      ASSERT_NE(text, whole) << size.constData();
      SCOPED_TRACE(std::string(name.constData()) + " " + value);
      TestChartInfo start;
      // The title marks the caller's chart: if it is still there after the failed load, the reader
      // has not put a half-read chart in its place.
      start.setTitle(QStringLiteral("kept"));
      XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
      EXPECT_FALSE(file.load(write(text)));
      EXPECT_EQ(file.chartInfo().getTitle(), QStringLiteral("kept"));
      EXPECT_FALSE(file.hasChartGeometry());
    }
  }
}

TEST_F(XMLTessvaneFileTest, BadDocumentsFailAndKeepTheCallersChart) {
  // The good page of two patches. Each case below changes a copy, because replace works on the
  // array itself; it changes the values of both patches.
  const QByteArray goodPage = "<targetPage totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"2\" index=\"1\">\n" +
                              tessvanePatches(2, "1 2 3 4") + "</targetPage>\n";
  // Some cases differ only in detail. "1  2 3" has two blanks and so splits into four parts, the
  // right count, but one is empty. 1e999 is too large for a double, and 2,5 uses a comma where a
  // point is needed. Three claimed patches stand against two present ones.
  const QByteArray cases[] = {
      "<root colorSpace=\"CMYK\"><pages>",                                       // not well formed
      "<chart colorSpace=\"CMYK\"><pages/></chart>",                             // wrong document element
      "<root colorSpace=\"Lab\"><pages/></root>",                                // unsupported colour space
      "<root colorSpace=\"CMYK\"></root>",                                       // no pages
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1  2 3")),    // empty value part
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1 2 3")),     // wrong value count
      tessvaneDocument("", QByteArray(goodPage).replace("totalPatches=\"2\"", "totalPatches=\"3\"")),
      // Device values that are no finite numbers.
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1 nan 3 4")),
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1 2 inf 4")),
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "-Infinity 2 3 4")),
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1 2 3 1e999")),
      tessvaneDocument("", QByteArray(goodPage).replace("1 2 3 4", "1 2,5 3 4")),
  };
  for (const QByteArray& text : cases) {
    TestChartInfo start;
    start.setTitle(QStringLiteral("kept"));
    XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
    EXPECT_FALSE(file.load(write(text))) << text.constData();
    EXPECT_EQ(file.chartInfo().getTitle(), QStringLiteral("kept"));
    EXPECT_FALSE(file.hasChartGeometry());
    // The workflow keeps the colour space it had (RGB) when a CMYK file fails.
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0) << text.constData();
  }
  TestChartInfo start;
  XMLTessvaneFile missing(&start, tessvaneTestLog(), WorkflowModel::session());
  // A file that does not exist gives false like a bad one.
  EXPECT_FALSE(missing.load(dir_.filePath(QStringLiteral("absent.xml"))));
}

// A file that breaks the reader: refused within a second, the caller's chart
// and the workflow's colour space kept.
void expectRefusedQuickly(const QString& path, const std::string& what) {
  // A plain function outside the fixture, so the tests with parameters and those without can share
  // it. The text in what names the case in each message, as the checks do not stop at the first
  // failure.
  TestChartInfo start;
  start.setTitle(QStringLiteral("kept"));
  XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
  vdt::test::ThreadCpuTimer clock;
  // The clock covers only the load; building and writing the file, which may be large, has already
  // happened.
  clock.start();
  EXPECT_FALSE(file.load(path)) << what;
  EXPECT_LT(clock.elapsed(), 1000) << what;
  EXPECT_EQ(file.chartInfo().getTitle(), QStringLiteral("kept")) << what;
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0) << what;
}

// Joins the fixture with a parameter, so each bad shape runs as its own test with its own
// directory and workflow set-up.
class XMLTessvaneBadShapes : public XMLTessvaneFileTest,
                             public ::testing::WithParamInterface<vdt::test::BadXmlShape> {};

TEST_P(XMLTessvaneBadShapes, AreRefusedQuickly) {
  const QByteArray page = "<targetPage totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"2\" index=\"1\">\n" +
                          tessvanePatches(2, "1 2 3 4") + "</targetPage>\n";
  QByteArray whole = tessvaneDocument("", page);
  // The XML declaration is cut off first. Otherwise the search for the first > would stop at the
  // end of the declaration instead of the end of the root tag.
  whole = whole.mid(whole.indexOf("<root"));
  const int contentAt = whole.indexOf('>') + 1;
  // The shape gets the root's start tag and everything after it separately, and so can put its own
  // content directly inside the root element.
  const QString path = write(GetParam().make(whole.left(contentAt), whole.mid(contentAt)));
  expectRefusedQuickly(path, GetParam().name);
}

// The shape's name becomes the end of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, XMLTessvaneBadShapes, ::testing::ValuesIn(vdt::test::badXmlShapes()),
                         [](const ::testing::TestParamInfo<vdt::test::BadXmlShape>& info) { return info.param.name; });

// Counts are bounded by what the page holds: a claimed billion patches is
// not looped over, and sides whose product overflows are refused.
TEST_F(XMLTessvaneFileTest, AbsurdCountsAreRefused) {
  // Each line defeats a simpler check. 65536 times 65536 is 2^32, which is 0 in 32 bits, and
  // 2147483647 times 2 does not fit an int either. -1 times -2 gives 2, the right number of
  // patches, so the signs must be checked on their own. The last grid has one place for two
  // patches.
  const char* pages[] = {
      "totalPatches=\"1000000000\" Priority=\"Row\" Rows=\"1\" Columns=\"2\"",
      "totalPatches=\"2\" Priority=\"Row\" Rows=\"2147483647\" Columns=\"2\"",
      "totalPatches=\"2\" Priority=\"Column\" Rows=\"65536\" Columns=\"65536\"",
      "totalPatches=\"2\" Priority=\"Row\" Rows=\"-1\" Columns=\"-2\"",
      "totalPatches=\"-5\" Priority=\"Row\" Rows=\"1\" Columns=\"2\"",
      "totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"1\"",
  };
  for (const char* attributes : pages) {
    const QByteArray page = QByteArray("<targetPage ") + attributes + " index=\"1\">\n" + tessvanePatches(2, "1 2 3 4") +
                            "</targetPage>\n";
    expectRefusedQuickly(write(tessvaneDocument("", page)), attributes);
  }
}

}  // namespace

// Device values outside their range, and ink limits that are no total ink
// limit, refuse the file with the reason the import's box gives; values
// within rounding of an end are taken at that end, as the CGATS reader does.
TEST_F(XMLTessvaneFileTest, DeviceValuesOutOfRangeAndInkLimitsThatAreNoNumbersAreRefused) {
  // One row of two patches with the given values; the caller chooses the colour space and so how
  // many values are needed.
  const auto page = [](const char* values) {
    return "<targetPage totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"2\" index=\"1\">\n" +
           tessvanePatches(2, values) + "</targetPage>\n";
  };
  // The reason is compared as a part of the message, so other text may stand around it. For 1e30
  // only the range is expected, which leaves open how the number is written. The range is 0 to 255
  // for RGB and 0 to 100 for CMYK. An ink limit of 0 is refused although it is a number.
  const struct {
    const char* name;
    QByteArray text;
    const char* reason;
  } refused[] = {
      {"CMYK 150", tessvaneDocument("", page("150 0 0 0")), "the device value 150 lies outside 0 to 100"},
      {"CMYK -5", tessvaneDocument("", page("0 -5 0 0")), "the device value -5 lies outside 0 to 100"},
      {"CMYK 1e30", tessvaneDocument("", page("0 0 1e30 0")), "lies outside 0 to 100"},
      {"RGB 300", tessvaneDocument("", page("300 0 0"), "RGB"), "the device value 300 lies outside 0 to 255"},
      {"ink limit abc", tessvaneDocument("", page("1 2 3 4")).replace("InkLimit=\"380\"", "InkLimit=\"abc\""),
       "ink limit \"abc\""},
      {"ink limit inf", tessvaneDocument("", page("1 2 3 4")).replace("InkLimit=\"380\"", "InkLimit=\"inf\""),
       "ink limit \"inf\""},
      {"ink limit 0", tessvaneDocument("", page("1 2 3 4")).replace("InkLimit=\"380\"", "InkLimit=\"0\""),
       "ink limit \"0\""},
      {"ink limit -50", tessvaneDocument("", page("1 2 3 4")).replace("InkLimit=\"380\"", "InkLimit=\"-50\""),
       "ink limit \"-50\""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    TestChartInfo start;
    start.setTitle(QStringLiteral("kept"));
    XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
    const QString path = write(c.text);
    EXPECT_FALSE(file.load(path));
    EXPECT_TRUE(file.reason().contains(QString::fromUtf8(c.reason))) << file.reason().toStdString();
    EXPECT_EQ(file.chartInfo().getTitle(), QStringLiteral("kept"));
  }

  // Within rounding of the ends: taken at the ends.
  TestChartInfo start;
  XMLTessvaneFile file(&start, tessvaneTestLog(), WorkflowModel::session());
  // 100.0005 lies 0.0005 above the range and -0.0004 lies 0.0004 below it, both near enough to be
  // accepted, unlike the 150 and -5 above.
  ASSERT_TRUE(file.load(write(tessvaneDocument("", page("100.0005 -0.0004 0 0")))));
  EXPECT_TRUE(file.reason().isEmpty());
  KvCT::ColorValue* value = nullptr;
  TestChartInfo chart = file.chartInfo();
  ASSERT_TRUE(chart.getCorePatches().first().targetColor(KvCT::KvCS_CMYK, value));
  // The comparison is exact, so the values must have been set to 100 and 0 themselves and not
  // merely let through.
  EXPECT_EQ(value->coordinates(), (std::vector<double>{100, 0, 0, 0}));
  EXPECT_EQ(chart.getInkLimit(), 380);
}
