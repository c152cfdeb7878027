/*
 * Builds small charts in memory, has CxF3DocumentText write them in one or both flavours, and
 * checks the result in three ways: against stored golden files, by reading elements back through a
 * DOM, and against the schema. Charts come from measuredChart, or from withDeviceValues where a
 * test needs its own device values, and fixedContext supplies the writing context. Many checks
 * pick objects by position, so they rely on the order the writer gives: the measured patches
 * first, then one target for each patch.
 */
#include "CxF3Fixture.h"

#include "Errors.h"
#include "TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

using namespace cxf3test;
using Utilities::CxF3Flavour;

namespace {

// VDT_TEST_DATA_DIR has to expand to a string literal, because it is joined to the folder part at
// compile time.
QString golden(const char* name) { return QStringLiteral(VDT_TEST_DATA_DIR "/tests/golden/") + name; }

// The objects carry their page's measurement time, which is the time the
// fixture measured: it is replaced before comparing.
void compareGolden(QByteArray text, const char* name) {
  // Only a time ending in Z is replaced. A creation date in another form stays in the text and is
  // compared as written.
  text = QString::fromUtf8(text)
             .replace(QRegularExpression("<cc:CreationDate>[^<]*Z</cc:CreationDate>"),
                      "<cc:CreationDate>PAGE-TIME</cc:CreationDate>")
             .toUtf8();
  // Being set is enough, even to an empty value. The golden file is then overwritten with the
  // masked text first, so the comparison below runs against what was just written; the block's end
  // closes and flushes the file before it is read.
  if (qEnvironmentVariableIsSet("VDT_UPDATE_GOLDEN")) {
    QFile out(golden(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  QFile in(golden(name));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
  EXPECT_EQ(QString::fromUtf8(text).toStdString(), QString::fromUtf8(in.readAll()).toStdString());
}

// Finds descendants in the core's namespace in document order, not the node itself. The live DOM
// list is copied into a vector, so callers can index it and keep it.
QVector<QDomElement> elements(const QDomNode& node, const QString& name) {
  QVector<QDomElement> out;
  // A QDomDocument passed as a node is no element, so toElement() gives null and the search starts
  // from the document instead.
  const QDomNodeList list = node.toElement().isNull() ? node.toDocument().elementsByTagNameNS(Utilities::kCxF3CoreNamespace, name)
                                                      : node.toElement().elementsByTagNameNS(Utilities::kCxF3CoreNamespace, name);
  for (int i = 0; i < list.size(); ++i)
    out.append(list.at(i).toElement());
  return out;
}

// A measured chart of one column whose patches have the given device values
// (null: a blank patch), measured and conditioned as measuredChart's.
kvChartMeasurementGridPtr withDeviceValues(const QVector<KvColorRefPtr>& sources) {
  // The donor chart needs the same number of patches, since conditions and measurements are copied
  // from it index by index.
  const int count = sources.size();
  const kvChartMeasurementGridPtr measured = measuredChart(1, count, 1);
  QStringList names;
  QVector<KvColorRefPtr> references;
  for (int i = 0; i < count; ++i) {
    names << QString();
    references << std::make_shared<KvColorRef>(QVector<double>{50.0, 1.25, -2.5}, Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, 1, count, 0, false);
  // Without the page's conditions the measurements would lack their M1, which the tests expect
  // back as M1_Measurement_spec.
  chart->getPageAtIndex(0)->setProperty(measured->getPageAtIndex(0)->getProperties());
  for (int i = 0; i < count; ++i) {
    const kvMeasuredPatchPtr from = measured->getOriginalPatch(i);
    chart->getOriginalPatch(i)->setMeasuredValue(from->getAveragedColour(), QColor(10, 20, 30),
                                                 from->getAveragedSpectral());
  }
  return chart;
}

// Percentages from 0 to 100, not checked or clamped here, so that tests can pass values such as
// -1e-12 or 100.5 on to the writer.
KvColorRefPtr cmyk(double c, double m, double y, double k) {
  return std::make_shared<KvColorRef>(QVector<double>{c, m, y, k}, Vantor::kvColorSpaceCMYK);
}

} // namespace

// Both flavours are written from the same chart, so the two golden files differ by flavour alone.
// An ASSERT that fails in compareGolden leaves only that helper, and the second flavour is still
// compared.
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
  // The chart's attributes stand in our own namespace, the shown colour
  // among the colour values and the device values beside them.
  const QDomNodeList custom = QDomDocument(d).elementsByTagNameNS(Utilities::kCxF3OwnNamespace, "CustomAttributes");
  ASSERT_EQ(custom.size(), 1);
  EXPECT_EQ(custom.at(0).parentNode().localName(), "CustomResources");
  EXPECT_EQ(custom.at(0).toElement().attribute("NumberCorePatches"), "12");
  EXPECT_EQ(custom.at(0).toElement().attribute("NumberPatchPages"), "2");
  EXPECT_EQ(custom.at(0).toElement().attribute("PaperFormat"), "A4");
  EXPECT_EQ(custom.at(0).toElement().attribute("PaperOrientation"), "Landscape");
  EXPECT_EQ(custom.at(0).toElement().attribute("SelectedMeasurementCondition"), "UV Excluded [M1]");

  const auto objects = elements(d, "Object");
  // Twelve patches give 24 objects: indexes 0 to 11 are the measurements, 12 to 23 the targets.
  // The Ids run on through both groups, c1 to c24, while the targets' names start again at 1.
  ASSERT_EQ(objects.size(), 24);
  for (int i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i].attribute("Id"), QString("c%1").arg(i + 1));
  EXPECT_EQ(objects[0].attribute("Name"), "M1_Measurement1");
  EXPECT_EQ(objects[12].attribute("Name"), "Target1");
  const auto srgb = elements(objects[0], "ColorSRGB");
  ASSERT_EQ(srgb.size(), 1);
  EXPECT_EQ(srgb[0].parentNode().localName(), "ColorValues");
  // The position matters as well as the parent: the shown colour has to come first among the
  // colour values.
  EXPECT_EQ(srgb[0].parentNode().firstChildElement().localName(), "ColorSRGB");
  EXPECT_EQ(elements(objects[0], "ColorCMYK")[0].parentNode().localName(), "DeviceColorValues");
  // Column by column within a page: c2 is row 1 of column 0.
  const auto tags = elements(objects[1], "Tag");
  ASSERT_EQ(tags.size(), 5);
  EXPECT_EQ(tags[0].attribute("Value"), "0");  // Column
  EXPECT_EQ(tags[1].attribute("Value"), "1");  // Page
  EXPECT_EQ(tags[2].attribute("Value"), "1");  // Row
  EXPECT_TRUE(tags[4].hasAttribute("Value"));
  // Pages count from 1, columns and rows from 0. With 12 patches on 2 pages each page holds 6, so
  // index 6 is the first patch of page 2.
  EXPECT_EQ(elements(objects[6], "Tag")[1].attribute("Value"), "2");

  const auto specs = elements(d, "ColorSpecification");
  ASSERT_EQ(specs.size(), 2);
  EXPECT_EQ(specs[0].attribute("Id"), "M1_Measurement_spec");
  EXPECT_EQ(elements(specs[0], "WavelengthRange")[0].attribute("Increment"), "10");
  EXPECT_EQ(elements(specs[0], "DeviceIllumination")[0].text(), "M1_Daylight");
  EXPECT_TRUE(elements(specs[0], "DeviceFilter").isEmpty());
  // Both angles are checked because exchanging them would still give a plausible specification.
  EXPECT_EQ(elements(specs[0], "MeasurementAngle")[0].text(), "45");
  EXPECT_EQ(elements(specs[0], "IlluminationAngle")[0].text(), "0");
  EXPECT_EQ(specs[1].attribute("Id"), "Unknown");
}

// The chart holds 36 values from 380 nm; the page's range "first,last" is
// the part written, with the first wavelength and the chart's step. A range
// the spectra do not reach, none (a chart copied through its XML form), or
// the texts of earlier versions write what the chart holds. A part that
// starts past 400 nm, where the core's spectra cannot start, is written
// point by point.
TEST_F(CxF3Test, ThePagesRangeChoosesTheWavelengthsWritten) {
  // The expected count is (last - first) / 10 + 1 over the chart's wavelengths inside the range.
  // "420,690" gives 28; "405,695" narrows to 410 and 690 and gives 29; "400" has no end and runs
  // to 730, giving 34.
  const struct {
    const char* range;
    int start;
    int count;
  } cases[] = {{"380,730", 380, 36}, {"400,700", 400, 31}, {"420,690", 420, 28}, {"", 380, 36},
               {"380-730", 380, 36}, {"400", 400, 34},     {"900,1000", 380, 36}, {"405,695", 410, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto chart = measuredChart(1, 1, 2);
    if (*c.range)
      chart->getPageAtIndex(0)->setProperty("Range", c.range);
    else
      chart = chart->Copy();  // the XML form keeps no page conditions
    const QByteArray text = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Ondrana, fixedContext());
    EXPECT_EQ(schemaErrors(text), "");
    const QDomDocument d = parse(text);
    // Taken after the chart may have been replaced by its copy, so the expected values are those
    // of the chart that was written. The second patch is used, which shows that the range reaches
    // beyond the first.
    const QVector<double> all = coords(chart->getOriginalPatch(1)->getAveragedSpectral());
    // Index of the first value written: a start of 420 skips 4 values, 380 to 410.
    const int skip = (c.start - 380) / 10;
    const auto spectra = elements(d, "ReflectanceSpectrum");
    const auto ranges = elements(d, "WavelengthRange");
    if (c.start <= 400) {
      ASSERT_EQ(spectra.size(), 2);
      // Empty parts are kept, so a doubled, leading or trailing space would raise the count and
      // fail the check below.
      const QStringList values = spectra[1].text().split(' ');
      ASSERT_EQ(values.size(), c.count);
      for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(values[i], Utilities::CxF3RealText(all[skip + i])) << i;
      EXPECT_EQ(spectra[1].attribute("StartWL"), QString::number(c.start));
      ASSERT_EQ(ranges.size(), 1);
      EXPECT_EQ(ranges[0].attribute("StartWL"), QString::number(c.start));
      EXPECT_EQ(ranges[0].attribute("Increment"), "10");
    } else {
      // Neither regular form may remain beside the points, as both would state a start the core
      // does not allow.
      EXPECT_TRUE(spectra.isEmpty());
      EXPECT_TRUE(ranges.isEmpty());
      const auto custom = elements(d, "CustomSpectrum");
      ASSERT_EQ(custom.size(), 2);
      const auto points = elements(custom[1], "SpectralPoint");
      ASSERT_EQ(points.size(), c.count);
      for (int i = 0; i < c.count; ++i) {
        // Each point carries its own wavelength, so the step is checked at every value: for
        // "420,690" the last is 420 + 10 * 27 = 690.
        EXPECT_EQ(points[i].attribute("WL"), QString::number(c.start + 10 * i)) << i;
        EXPECT_EQ(points[i].text(), Utilities::CxF3RealText(all[skip + i])) << i;
      }
    }
  }
}

TEST_F(CxF3Test, EveryConditionOfTheChartGetsItsSpecification) {
  auto chart = measuredChart(2, 2, 1, {"M0", "M2"});
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const auto specs = elements(d, "ColorSpecification");
  // Two conditions give two specifications, and one more stands beside them, as Unknown does in
  // the chart with M1 alone.
  ASSERT_EQ(specs.size(), 3);
  EXPECT_EQ(specs[0].attribute("Id"), "M0_Measurement_spec");
  EXPECT_EQ(elements(specs[0], "DeviceFilter")[0].text(), "Filter_None");
  EXPECT_EQ(specs[1].attribute("Id"), "M2_Measurement_spec");
  EXPECT_EQ(elements(specs[1], "DeviceIllumination")[0].text(), "M2_UVExcluded");
}

TEST_F(CxF3Test, RealTextsRoundTripWhateverTheLocale) {
  // German writes a decimal comma, so a conversion that follows the default locale would show. The
  // default holds for the whole process and is set back at the end; the checks between are
  // EXPECTs, so a failing one does not skip that.
  QLocale::setDefault(QLocale(QLocale::German));
  for (double v : {0.1, 1.0 / 3, -2.5e-300, 1e300, 123456789.123456789, 0.0, -0.0, 255.0,
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()}) {
    const QString t = Utilities::CxF3RealText(v);
    EXPECT_FALSE(t.contains(',')) << t.toStdString();
    EXPECT_EQ(QLocale::c().toDouble(t), v) << t.toStdString();
  }
  // The shortest text that reads back to the same double is wanted: no 0.10000000000000001, and no
  // decimals on a whole number.
  EXPECT_EQ(Utilities::CxF3RealText(0.1), "0.1");
  EXPECT_EQ(Utilities::CxF3RealText(255), "255");
  QLocale::setDefault(QLocale::c());
}

TEST_F(CxF3Test, BlankAndUnmeasuredPatchesAreWritten) {
  auto chart = measuredChart(1, 2, 1);
  chart->getOriginalPatch(1)->ClearMeasurement();
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const auto objects = elements(d, "Object");
  // Clearing a measurement removes no object: two patches still give two measurements and two
  // targets, so positions stay as they were.
  ASSERT_EQ(objects.size(), 4);
  EXPECT_EQ(elements(objects[0], "ReflectanceSpectrum").size(), 1);
  // The unmeasured patch keeps its shown colour and its device values only.
  EXPECT_EQ(elements(objects[1], "ColorValues").size(), 1);
  EXPECT_EQ(elements(objects[1], "ColorSRGB").size(), 1);
  EXPECT_TRUE(elements(objects[1], "ReflectanceSpectrum").isEmpty());
  EXPECT_TRUE(elements(objects[1], "ColorCIELab").isEmpty());
  EXPECT_EQ(elements(objects[1], "ColorCMYK").size(), 1);
  const QByteArray ondrana = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Ondrana, fixedContext());
  // This flavour has nothing left to put into ColorValues here, so the element itself must be
  // missing rather than empty. Only direct children are looked at.
  EXPECT_TRUE(elements(parse(ondrana), "Object")[1].firstChildElement("ColorValues").isNull());
}

// Every file either flavour writes holds to the core's rules: charts of
// several conditions, unmeasured and blank patches, pages without
// conditions or with one the core has no name for, spectra beyond its
// range, and values a hair outside their bounds.
TEST_F(CxF3Test, EveryFileWrittenValidates) {
  // Each chart is made by a function, called when its turn comes, so a failure while building it
  // is reported under its own name.
  const struct {
    const char* what;
    std::function<kvChartMeasurementGridPtr()> make;
  } charts[] = {
      {"two conditions", [] { return measuredChart(2, 2, 2, {"M0", "M2"}); }},
      {"unmeasured and blank patches",
       [] {
         // The second patch loses its measurement and the third has no device values, so both gaps
         // occur in one file.
         auto chart = withDeviceValues({cmyk(10, 20, 30, 40), cmyk(0, 0, 0, 100), nullptr});
         chart->getOriginalPatch(1)->ClearMeasurement();
         return chart;
       }},
      {"pages without conditions", [] { return measuredChart(1, 2, 2)->Copy(); }},
      {"a condition the core has no name for", [] { return measuredChart(1, 1, 2, {"Mx"}); }},
      {"spectra past 400 nm",
       [] {
         auto chart = measuredChart(1, 2, 1);
         // A start of 420 leads to the point-by-point form, which has to validate too.
         chart->getPageAtIndex(0)->setProperty("Range", "420,700");
         return chart;
       }},
      {"values outside their bounds",
       [] {
         auto chart = withDeviceValues({cmyk(-1e-12, 100.0000001, 50, 0), cmyk(0, 0, 0, 100.5)});
         QVector<double> spectrum(36, 0.5);
         // One value far above the others, at 380 + 3 * 10 = 410 nm.
         spectrum[3] = 3.5;
         chart->getOriginalPatch(0)->setMeasuredValue(
             std::make_shared<KvColorRef>(QVector<double>{100.0000001, 1, 2}, Vantor::kvColorSpaceLab),
             QColor(1, 2, 3), std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
         // A Lab value without a spectrum, with L* just below 0.
         chart->getOriginalPatch(1)->setMeasuredValue(
             std::make_shared<KvColorRef>(QVector<double>{-0.001, 1, 2}, Vantor::kvColorSpaceLab), QColor(1, 2, 3),
             nullptr);
         return chart;
       }},
  };
  for (const auto& c : charts) {
    SCOPED_TRACE(c.what);
    const kvChartMeasurementGridPtr chart = c.make();
    // The same chart object is written twice, and an empty result from schemaErrors means that the
    // text is valid.
    for (CxF3Flavour flavour : {CxF3Flavour::Verdanto, CxF3Flavour::Ondrana})
      EXPECT_EQ(schemaErrors(Utilities::CxF3DocumentText(*chart, flavour, fixedContext())), "");
  }
}

// A device value a hair outside its bound is written at the bound. L* is
// bounded below only: above 100 it is written as measured; below 0 at 0, with
// the exact value in our namespace by the object's Id.
TEST_F(CxF3Test, BoundedValuesAreWrittenWithinBounds) {
  auto chart = withDeviceValues({cmyk(-1e-12, 100.0000001, 50, 0), cmyk(0, 0, 0, 100.5)});
  chart->getOriginalPatch(0)->setMeasuredValue(
      std::make_shared<KvColorRef>(QVector<double>{100.0000001, 1, 2}, Vantor::kvColorSpaceLab), QColor(1, 2, 3),
      nullptr);
  chart->getOriginalPatch(1)->setMeasuredValue(
      std::make_shared<KvColorRef>(QVector<double>{-0.001, 1, 2}, Vantor::kvColorSpaceLab), QColor(1, 2, 3), nullptr);
  const QDomDocument d = parse(Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext()));
  const auto objects = elements(d, "Object");
  // Objects 0 and 1 are the measurements of the two patches, 2 and 3 their targets.
  ASSERT_EQ(objects.size(), 4);
  ASSERT_EQ(elements(objects[0], "L").size(), 1);
  EXPECT_EQ(elements(objects[0], "L")[0].text(), "100.0000001");
  EXPECT_EQ(elements(objects[0], "Cyan")[0].text(), "0");
  EXPECT_EQ(elements(objects[0], "Magenta")[0].text(), "100");
  EXPECT_EQ(elements(objects[1], "L")[0].text(), "0");
  const QDomNodeList exact = d.documentElement().elementsByTagNameNS(Utilities::kCxF3OwnNamespace, "PrivateColorValues");
  // Just one exact record: neither the L* above 100 nor the device values moved to their bounds
  // get one.
  ASSERT_EQ(exact.size(), 1);
  EXPECT_EQ(exact.at(0).toElement().attribute("ObjectId"), objects[1].attribute("Id"));
  const QDomElement colour = exact.at(0).firstChildElement();
  EXPECT_EQ(colour.attribute("Space"), "1");
  EXPECT_EQ(colour.attribute("ColorSpecification"), "M1_Measurement_spec");
  // The whole Lab triple is kept, not just the L* that was changed.
  EXPECT_EQ(colour.text(), "-0.001 1 2");
  EXPECT_EQ(elements(objects[1], "Black")[0].text(), "100");
  // The target repeats its patch's device values, so the 100.5 has to be brought to 100 there as
  // well.
  EXPECT_EQ(elements(objects[3], "Black")[0].text(), "100");
}
