#include "CxF3Fixture.h"

#include "Errors.h"
#include "TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <csignal>
#include <limits>
#include <sys/resource.h>

using namespace cxf3test;
using Utilities::CxF3Flavour;

namespace {

QString golden(const char* name) { return QStringLiteral(VDT_TEST_DATA_DIR "/tests/golden/") + name; }

// The objects carry their page's measurement time, which is the time the
// fixture measured: it is replaced before comparing.
void compareGolden(QByteArray text, const char* name) {
  text = QString::fromUtf8(text)
             .replace(QRegularExpression("<cc:CreationDate>[^<]*Z</cc:CreationDate>"),
                      "<cc:CreationDate>PAGE-TIME</cc:CreationDate>")
             .toUtf8();
  if (qEnvironmentVariableIsSet("VDT_UPDATE_GOLDEN")) {
    QFile out(golden(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  QFile in(golden(name));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
  EXPECT_EQ(QString::fromUtf8(text).toStdString(), QString::fromUtf8(in.readAll()).toStdString());
}

QVector<QDomElement> elements(const QDomNode& node, const QString& name) {
  QVector<QDomElement> out;
  const QDomNodeList list = node.toElement().isNull() ? node.toDocument().elementsByTagNameNS(Utilities::kCxF3CoreNamespace, name)
                                                      : node.toElement().elementsByTagNameNS(Utilities::kCxF3CoreNamespace, name);
  for (int i = 0; i < list.size(); ++i)
    out.append(list.at(i).toElement());
  return out;
}

} // namespace

TEST_F(CxF3Test, GoldenFilesOfBothFlavours) {
  auto chart = measuredChart(1, 2, 1);
  compareGolden(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()), "small-verdanto.cxf");
  compareGolden(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Ondrana, fixedContext()), "small-ondrana.cxf");
}

TEST_F(CxF3Test, DocumentIsNamespacedCxF3) {
  auto chart = measuredChart(2, 3, 2);
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const QDomElement root = d.documentElement();
  EXPECT_EQ(root.namespaceURI(), Utilities::kCxF3CoreNamespace);
  EXPECT_EQ(root.localName(), "CxF");
  EXPECT_EQ(root.prefix(), "cc");
  const QDomNodeList custom = d.elementsByTagName("CustomAttributes");
  ASSERT_EQ(custom.size(), 1);
  EXPECT_TRUE(custom.at(0).namespaceURI().isEmpty());
  EXPECT_EQ(custom.at(0).toElement().attribute("NumberCorePatches"), "12");
  EXPECT_EQ(custom.at(0).toElement().attribute("NumberPatchPages"), "2");
  EXPECT_EQ(custom.at(0).toElement().attribute("PaperFormat"), "A4");
  EXPECT_EQ(custom.at(0).toElement().attribute("PaperOrientation"), "Landscape");
  EXPECT_EQ(custom.at(0).toElement().attribute("SelectedMeasurementCondition"), "UV Excluded [M1]");

  const auto objects = elements(d, "Object");
  ASSERT_EQ(objects.size(), 24);
  for (int i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i].attribute("Id"), QString("c%1").arg(i + 1));
  EXPECT_EQ(objects[0].attribute("Name"), "M1_Measurement1");
  EXPECT_EQ(objects[12].attribute("Name"), "Target1");
  // Column by column within a page: c2 is row 1 of column 0.
  const auto tags = elements(objects[1], "Tag");
  ASSERT_EQ(tags.size(), 5);
  EXPECT_EQ(tags[0].attribute("Value"), "0");  // Column
  EXPECT_EQ(tags[1].attribute("Value"), "1");  // Page
  EXPECT_EQ(tags[2].attribute("Value"), "1");  // Row
  EXPECT_TRUE(tags[4].hasAttribute("Value"));
  EXPECT_EQ(elements(objects[6], "Tag")[1].attribute("Value"), "2");

  const auto specs = elements(d, "ColorSpecification");
  ASSERT_EQ(specs.size(), 2);
  EXPECT_EQ(specs[0].attribute("Id"), "M1_Measurement_spec");
  EXPECT_EQ(elements(specs[0], "WavelengthRange")[0].attribute("Increment"), "10");
  EXPECT_EQ(elements(specs[0], "DeviceIllumination")[0].text(), "M1_Daylight");
  EXPECT_TRUE(elements(specs[0], "DeviceFilter").isEmpty());
  EXPECT_EQ(elements(specs[0], "MeasurementAngle")[0].text(), "45");
  EXPECT_EQ(elements(specs[0], "IlluminationAngle")[0].text(), "0");
  EXPECT_EQ(specs[1].attribute("Id"), "Unknown");
}

// The chart holds 36 values from 380 nm; the page's range "first,last" is
// the part written, with the first wavelength and the chart's step. A range
// the spectra do not reach, none (a chart copied through its XML form), or
// the texts of earlier versions write what the chart holds.
TEST_F(CxF3Test, ThePagesRangeChoosesTheWavelengthsWritten) {
  const struct {
    const char* range;
    const char* start;
    int count;
  } cases[] = {{"380,730", "380", 36}, {"400,700", "400", 31}, {"420,690", "420", 28}, {"", "380", 36},
               {"380-730", "380", 36}, {"400", "400", 34},     {"900,1000", "380", 36}, {"405,695", "410", 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto chart = measuredChart(1, 1, 2);
    if (*c.range)
      chart->getPageAtIndex(0)->setProperty("Range", c.range);
    else
      chart = chart->Copy();  // the XML form keeps no page conditions
    const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Ondrana, fixedContext()));
    const auto spectra = elements(d, "ReflectanceSpectrum");
    ASSERT_EQ(spectra.size(), 2);
    const QVector<double> all = coords(chart->getOriginalPatch(1)->getAveragedSpectral());
    const QStringList values = spectra[1].text().split(' ');
    ASSERT_EQ(values.size(), c.count);
    const int skip = (QString(c.start).toInt() - 380) / 10;
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(values[i], Utilities::CxF3RealText(all[skip + i])) << i;
    EXPECT_EQ(spectra[1].attribute("StartWL"), c.start);
    const QDomElement range = elements(d, "WavelengthRange")[0];
    EXPECT_EQ(range.attribute("StartWL"), c.start);
    EXPECT_EQ(range.attribute("Increment"), "10");
  }
}

TEST_F(CxF3Test, EveryConditionOfTheChartGetsItsSpecification) {
  auto chart = measuredChart(2, 2, 1, {"M0", "M2"});
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const auto specs = elements(d, "ColorSpecification");
  ASSERT_EQ(specs.size(), 3);
  EXPECT_EQ(specs[0].attribute("Id"), "M0_Measurement_spec");
  EXPECT_EQ(elements(specs[0], "DeviceFilter")[0].text(), "Filter_None");
  EXPECT_EQ(specs[1].attribute("Id"), "M2_Measurement_spec");
  EXPECT_EQ(elements(specs[1], "DeviceIllumination")[0].text(), "M2_UVExcluded");
}

TEST_F(CxF3Test, RealTextsRoundTripWhateverTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German));
  for (double v : {0.1, 1.0 / 3, -2.5e-300, 1e300, 123456789.123456789, 0.0, -0.0, 255.0,
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
    const QString t = Utilities::CxF3RealText(v);
    EXPECT_FALSE(t.contains(',')) << t.toStdString();
    EXPECT_EQ(QLocale::c().toDouble(t), v) << t.toStdString();
  }
  EXPECT_EQ(Utilities::CxF3RealText(0.1), "0.1");
  EXPECT_EQ(Utilities::CxF3RealText(255), "255");
  QLocale::setDefault(QLocale::c());
}

TEST_F(CxF3Test, BlankAndUnmeasuredPatchesAreWritten) {
  auto chart = measuredChart(1, 2, 1);
  chart->getOriginalPatch(1)->ClearMeasurement();
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const auto objects = elements(d, "Object");
  ASSERT_EQ(objects.size(), 4);
  EXPECT_EQ(elements(objects[0], "ReflectanceSpectrum").size(), 1);
  EXPECT_TRUE(elements(objects[1], "ColorValues").isEmpty());
  EXPECT_EQ(elements(objects[1], "ColorCMYK").size(), 1);
}

TEST_F(CxF3Test, MissingFileOrChartWritesNothing) {
  auto chart = measuredChart(1, 1, 1);
  EXPECT_NO_THROW(Utilities::ExportCxF3_OndranaOnly(QString(), chart.get()));
  EXPECT_NO_THROW(Utilities::ExportCxF3_OndranaOnly(folder + "/a.cxf", nullptr));
  EXPECT_FALSE(QFile::exists(folder + "/a.cxf"));
  Utilities::ExportCxF3_OndranaOnly(folder + "/a.cxf", chart.get());
  EXPECT_TRUE(QFile::exists(folder + "/a.cxf"));
}

TEST_F(CxF3Test, ChartWithoutPagesFailsAndKeepsTheOldFile) {
  const QString file = folder + "/old.cxf";
  vdt::test::writeFile(file, "old");
  kvChartMeasurementGrid empty;
  EXPECT_THROW(Utilities::WriteCxF3File(file, &empty, CxF3Flavour::Verdanto, fixedContext()),
               vdt::shell::MissingObjectException);
  EXPECT_EQ(vdt::test::readFile(file), "old");
}

TEST_F(CxF3Test, FailedWriteLeavesTheExistingFileUntouched) {
  const QString file = folder + "/kept.cxf";
  vdt::test::writeFile(file, "previous content");
  auto chart = measuredChart(2, 3, 2);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext()),
               vdt::shell::SaveFailedException);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(vdt::test::readFile(file), "previous content");
}
