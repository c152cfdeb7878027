// Every XML reader of the main program fed the same hostile and broken
// shapes: each refuses the file in its own way, quickly, and leaves the file
// and what it was reading into as they were.
#include "BadInput.h"
#include "ColourCollection.h"
#include "CxF3.h"
#include "CxF3Fixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "Localize.h"
#include "PresetSeparation.h"
#include "TestSupport.h"
#include "ToleranceFile.h"
#include "kvChartMeasurementGrid.h"
#include "kvSessionData.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

struct XmlReaderCase {
  std::string name;
  // The reader's document around the shape, and the file's name.
  QByteArray open, close;
  QString fileName;
  // Reads the file; true when the reader refused it by its own sign of
  // failure (and, where it has one, said so naming the file).
  std::function<bool(const QString& path)> refuses;
};

void PrintTo(const XmlReaderCase& reader, std::ostream* out) { *out << reader.name; }

const std::vector<XmlReaderCase>& xmlReaders() {
  static const std::vector<XmlReaderCase> readers{
      {"ToleranceFile", "<Tolerances Name=\"t\">", "</Tolerances>", QStringLiteral("t.qet"),
       [](const QString& path) { return !ToleranceFile::readDocument(path).has_value(); }},
      {"ChartXml", "<Document><kvChart Rows=\"1\" Cols=\"2\" PageCount=\"1\">", "</kvChart></Document>",
       QStringLiteral("c.xml"), [](const QString& path) { return !kvChartMeasurementGrid(path).isValid(); }},
      {"Dictionary", "<dictionary>", "</dictionary>", QStringLiteral("prefs.xml"),
       [](const QString& path) { return !Extensions::XMLFileToDict(path).has_value(); }},
      {"ColourCollection", "<ColourCollection>", "</ColourCollection>", QStringLiteral("Mine.xml"),
       [](const QString& path) {
         // An unreadable file opens as an empty, nameless collection
         // without location, which never writes over it and says so.
         ColourCollection collection{QFileInfo(path)};
         bool refused = false;
         try {
           collection.Save(true);
         } catch (const vdt::shell::SaveFailedException&) {
           refused = true;
         }
         return refused && collection.GetName().isEmpty() && collection.Count() == 0 &&
                collection.getLocation().filePath().isEmpty();
       }},
      {"SessionData", "<VDTSessionData BlackStart=\"10\">", "</VDTSessionData>", QStringLiteral("s.xml"),
       [](const QString& path) {
         try {
           kvSessionData session(path);
         } catch (const kvSessionData::ParseError& e) {
           return QString::fromStdString(e.what()).contains(QFileInfo(path).fileName());
         }
         return false;
       }},
      {"PresetSeparation", "<dictionary><entry key=\"name\" value=\"p\"/>", "</dictionary>",
       QStringLiteral("p.verdantosep"),
       [](const QString& path) { return PresetSeparation(path, true).name.isEmpty(); }},
      {"CxF3", "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">", "</cc:CxF>", QStringLiteral("m.cxf"),
       [](const QString& path) {
         cxf3test::ScriptedDialogs dialogs;
         kvChartMeasurementGridPtr grid;
         const bool read = Utilities::ImportCxF3(path, 1, grid, dialogs);
         return !read && !grid && dialogs.messages.size() == 1 &&
                dialogs.messages.first().startsWith(Localize::klBadCxF()) && dialogs.messages.first().contains(path);
       }},
  };
  return readers;
}

using Case = std::tuple<XmlReaderCase, vdt::test::BadXmlShape>;

class XmlReadersBadInput : public ::testing::TestWithParam<Case> {};

TEST_P(XmlReadersBadInput, RefuseWithinASecondAndLeaveTheFile) {
  const auto& [reader, shape] = GetParam();
  const QString path = vdt::test::makeTempFolder() + QLatin1Char('/') + reader.fileName;
  const QByteArray bytes = shape.make(reader.open, reader.close);
  vdt::test::writeFile(path, bytes);
  vdt::test::ThreadCpuTimer clock;
  clock.start();
  EXPECT_TRUE(reader.refuses(path));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(vdt::test::readFile(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, XmlReadersBadInput,
                         ::testing::Combine(::testing::ValuesIn(xmlReaders()),
                                            ::testing::ValuesIn(vdt::test::badXmlShapes())),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// The wrappers above are documents each reader takes: without a bad shape
// inside, the same file is not refused for its form.
TEST(XmlReadersBadInputWrappers, AreReadWithoutTheShape) {
  const QString folder = vdt::test::makeTempFolder();
  for (const XmlReaderCase& reader : xmlReaders()) {
    if (reader.name == "ChartXml" || reader.name == "CxF3" || reader.name == "SessionData")
      continue;  // these need content beyond the wrapper to count as read
    const QString path = folder + QLatin1Char('/') + reader.fileName;
    vdt::test::writeFile(path, "<?xml version=\"1.0\"?>\n" + reader.open + reader.close);
    EXPECT_FALSE(reader.refuses(path)) << reader.name;
  }
}

// A chart's row, column and page counts are the file's word; a grid no
// chart can have is refused before it is allocated.
TEST(ChartXmlCounts, AbsurdCountsAreRefused) {
  const QString folder = vdt::test::makeTempFolder();
  const QByteArray patch = "<kvPatch Index=\"1\" IsBlank=\"True\"/>";
  const auto document = [&patch](const char* counts) {
    return QByteArray("<?xml version=\"1.0\"?>\n<Document><kvChart ") + counts + ">" + patch + patch + patch +
           "</kvChart></Document>";
  };
  // The same chart with counts it can have reads.
  vdt::test::writeFile(folder + QStringLiteral("/sane.xml"), document("Rows=\"2\" Cols=\"2\" PageCount=\"1\""));
  EXPECT_TRUE(kvChartMeasurementGrid(folder + QStringLiteral("/sane.xml")).isValid());
  for (const char* counts : {"Rows=\"4294967295\" Cols=\"2\" PageCount=\"1\"",
                             "Rows=\"2\" Cols=\"4294967295\" PageCount=\"1\"",
                             "Rows=\"2\" Cols=\"2\" PageCount=\"4294967295\"",
                             "Rows=\"100000\" Cols=\"100000\" PageCount=\"1\""}) {
    const QString path = folder + QStringLiteral("/counts.xml");
    const QByteArray bytes = document(counts);
    vdt::test::writeFile(path, bytes);
    vdt::test::ThreadCpuTimer clock;
    clock.start();
    kvChartMeasurementGrid chart(path);
    EXPECT_FALSE(chart.isValid()) << counts;
    EXPECT_EQ(chart.getPageCount(), 0) << counts;
    EXPECT_LT(clock.elapsed(), 1000) << counts;
    EXPECT_EQ(vdt::test::readFile(path), bytes);
  }
}

} // namespace
