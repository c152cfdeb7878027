#include "CxF3Fixture.h"

#include "Localize.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace cxf3test;
using Utilities::CxF3Flavour;
using Button = Utilities::CxF3ImportDialogs::Button;

namespace {

// How a file refused for a known reason is announced: the file named, the
// reason after it.
bool cannotBeLoaded(const QString& message) {
  static const QRegularExpression announced(QStringLiteral("^The file \"[^\"\n/]+\" cannot be loaded: "));
  return announced.match(message).hasMatch();
}
const QString kCannotBeLoaded = QStringLiteral("The file \"bad.cxf\" cannot be loaded: ");

QString writeText(const QString& folder, const QString& name, const QByteArray& text) {
  const QString file = folder + "/" + name;
  vdt::test::writeFile(file, text);
  return file;
}

void expectSameMeasurements(const kvChartMeasurementGrid& a, const kvChartMeasurementGrid& b) {
  ASSERT_EQ(a.getPatchCount(), b.getPatchCount());
  for (int i = 0; i < a.getPatchCount(); ++i) {
    const auto pa = a.getOriginalPatch(i), pb = b.getOriginalPatch(i);
    EXPECT_EQ(coords(pa->getAveragedColour()), coords(pb->getAveragedColour())) << i;
    EXPECT_EQ(coords(pa->getAveragedSpectral()), coords(pb->getAveragedSpectral())) << i;
    EXPECT_EQ(coords(pa->getSourceValue()), coords(pb->getSourceValue())) << i;
  }
}

// A minimal file in the subset we read, with the core namespace under the
// given opening (prefix p).
QByteArray handWritten(const QByteArray& rootOpen, const QByteArray& p, const QByteArray& rootClose,
                       const QByteArray& extra = {}) {
  QByteArray objects;
  for (int i = 1; i <= 2; ++i) {
    const QByteArray n = QByteArray::number(i);
    objects += "<" + p + "Object ObjectType='M2_Measurement' Name='M2_Measurement" + n + "' Id='o" + n + "'>" + extra +
               "<" + p + "ColorValues><" + p + "ReflectanceSpectrum StartWL='400' ColorSpecification='S2'>0.5  0.25\n0.125</" + p +
               "ReflectanceSpectrum><" + p + "ColorCIELab ColorSpecification='S2'><" + p + "L>5" + n + "</" + p + "L><" + p +
               "A>1e-3</" + p + "A><" + p + "B>-2</" + p + "B></" + p + "ColorCIELab></" + p + "ColorValues>" +
               "<" + p + "DeviceColorValues><" + p + "ColorCMYK ColorSpecification='Unknown'><" + p + "Cyan>" + n + "</" + p +
               "Cyan><" + p + "Magenta>0</" + p + "Magenta><" + p + "Yellow>0</" + p + "Yellow><" + p + "Black>0</" + p +
               "Black></" + p + "ColorCMYK></" + p + "DeviceColorValues>" + "<" + p + "TagCollection Name='Location'><" + p +
               "Tag Name='Column' Value='0'/><" + p + "Tag Name='SampleID' Value='" + n + "'/><" + p + "Tag Name='Page' Value='1'/><" + p + "Tag Name='Row' Value='" +
               QByteArray::number(i - 1) + "'/></" + p + "TagCollection></" + p + "Object>";
  }
  auto spec = [&](const QByteArray& id, const QByteArray& illumination) {
    return "<" + p + "ColorSpecification Id='" + id + "'><" + p + "MeasurementSpec><" + p + "WavelengthRange StartWL='400' Increment='20'/><" + p +
           "Device><" + p + "DeviceIllumination>" + illumination + "</" + p + "DeviceIllumination></" + p + "Device></" + p +
           "MeasurementSpec></" + p + "ColorSpecification>";
  };
  return "<?xml version='1.0'?>" + rootOpen + "<" + p + "Resources><" + p + "ObjectCollection>" + objects + "</" + p +
         "ObjectCollection><" + p + "ColorSpecificationCollection>" + spec("S0", "M0_Incandescent") +
         spec("S2", "M2_UVExcluded") + "</" + p + "ColorSpecificationCollection></" + p + "Resources>" + rootClose;
}

// The regular spectrum of each object of the hand-written file.
const QByteArray kRegularSpectrum =
    "<ReflectanceSpectrum StartWL='400' ColorSpecification='S2'>0.5  0.25\n0.125</ReflectanceSpectrum>";

// The hand-written file (default namespace) with its objects' L*a*b* taken out.
QByteArray withoutLab(QByteArray text) {
  for (int from = text.indexOf("<ColorCIELab "); from >= 0; from = text.indexOf("<ColorCIELab ")) {
    const QByteArray end = "</ColorCIELab>";
    text.remove(from, text.indexOf(end, from) + end.size() - from);
  }
  return text;
}

} // namespace

TEST_F(CxF3Test, OwnFlavourRoundTripsIntoANewChart) {
  auto chart = measuredChart(2, 3, 2);
  const QString file = folder + "/chart.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(file, 1, loaded, dialogs);
  EXPECT_TRUE(dialogs.dialogs.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  ASSERT_TRUE(loaded);
  expectSameMeasurements(*chart, *loaded);
  EXPECT_EQ(loaded->getTestChartFormat(), "Chart A");
  EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Geometry").toString(), "45:0");
  EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Illumination").toString(), "M1");
  EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("UVMode").toString(), "0");
  EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Range").toString(), "380,730");
  double start = 0, end = 0, interval = 0;
  loaded->getOriginalPatch(0)->getMeasuredSpectralValue()->getWavelengths(start, end, interval);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(interval, 10);
}

TEST_F(CxF3Test, OwnFlavourRoundTripsIntoTheChartOnScreen) {
  auto chart = measuredChart(2, 2, 2);
  const QString file = folder + "/chart.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  auto screen = measuredChart(2, 2, 2);
  screen->clearMeasurements();
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid = screen;
  Utilities::ImportCxF3(file, 1, grid, dialogs);
  EXPECT_TRUE(dialogs.dialogs.isEmpty());
  EXPECT_EQ(grid, screen);
  expectSameMeasurements(*chart, *screen);
}

// A chart saved part-way holds every patch, those without a reading as
// targets alone: on its own chart it loads without the patch-count warning,
// and the patches without readings stay without.
TEST_F(CxF3Test, APartMeasuredFileLoadsOnItsOwnChartUnasked) {
  auto chart = measuredChart(2, 2, 2);
  chart->getPageAtIndex(1)->clearMeasurements();
  const QString file = folder + "/part.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  auto screen = measuredChart(2, 2, 2);
  screen->clearMeasurements();
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid = screen;
  ASSERT_TRUE(Utilities::ImportCxF3(file, 1, grid, dialogs));
  EXPECT_TRUE(dialogs.dialogs.isEmpty()) << (dialogs.dialogs.isEmpty() ? "" : dialogs.dialogs[0].message.toStdString());
  EXPECT_EQ(grid, screen);
  EXPECT_EQ(screen->getMeasurementCount(), 4);
  for (int64_t i = 0; i < 8; ++i)
    EXPECT_EQ(screen->getOriginalPatch(i)->getMeasuredValue() != nullptr,
              chart->getOriginalPatch(i)->getMeasuredValue() != nullptr)
        << "patch " << i;
}

TEST_F(CxF3Test, OtherPrefixAndDefaultNamespaceLoad) {
  auto chart = measuredChart(1, 2, 2);
  QByteArray text = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  QByteArray other = text;
  other.replace("cc:", "x:").replace("xmlns:cc=", "xmlns:x=");
  QByteArray plain = text;
  plain.replace("cc:", "").replace("xmlns:cc=", "xmlns=");
  for (const QByteArray& variant : {other, plain}) {
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr loaded;
    Utilities::ImportCxF3(writeText(folder, "v.cxf", variant), 1, loaded, dialogs);
    ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
    expectSameMeasurements(*chart, *loaded);
  }
}

TEST_F(CxF3Test, HandWrittenFileWithTwoConditionsAndExtraElements) {
  const QByteArray text =
      handWritten("<q:CxF xmlns:q='http://colorexchangeformat.com/CxF3-core' xmlns:o='urn:other'>", "q:", "</q:CxF>",
                  "<o:Note>skip me</o:Note><q:Unknown/>");
  auto screen = measuredChart(1, 2, 1);
  screen->clearMeasurements();
  screen->setTestChartFormat("");
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid = screen;
  Utilities::ImportCxF3(writeText(folder, "h.cxf", text), 2, grid, dialogs);
  EXPECT_TRUE(dialogs.dialogs.isEmpty()) << dialogs.dialogs.value(0).message.toStdString();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  EXPECT_EQ(coords(screen->getOriginalPatch(0)->getAveragedColour()), (QVector<double>{51, 0.001, -2}));
  // Runs of white space separate values; they make no zeros. The three
  // readings at 400, 420 and 440 nm lie on the chart's grid of 36 values
  // from 380 nm: copied where the grid meets them, interpolated between,
  // the nearest reading beyond them.
  QVector<double> expected(36, 0.125);
  expected[0] = expected[1] = expected[2] = 0.5;
  expected[3] = 0.375;
  expected[4] = 0.25;
  expected[5] = 0.1875;
  EXPECT_EQ(coords(screen->getOriginalPatch(1)->getAveragedSpectral()), expected);
  EXPECT_EQ(screen->getPageAtIndex(0)->getProperties().value("Range").toString(), "400,440");
}

// Spectra of another program at 20 nm from 400 to 700 nm: on the chart's grid
// the readings stand where the grids meet, and the bands between them come
// from the CIE's interpolation for reflectance (the suite's one resampling),
// close to the smooth reflectance measured, not on straight lines.
TEST_F(CxF3Test, TwentyNanometreSpectraAreInterpolatedAsTheCIEHasIt) {
  const auto reflectance = [](double nm) { return 0.3 + 0.5 * std::exp(-std::pow((nm - 520) / 60, 2)); };
  QByteArray readings;
  for (int nm = 400; nm <= 700; nm += 20)
    readings += (nm == 400 ? "" : " ") + QByteArray::number(reflectance(nm), 'g', 17);
  QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  ASSERT_TRUE(text.contains("0.5  0.25\n0.125"));
  text.replace("0.5  0.25\n0.125", readings);
  auto screen = measuredChart(1, 2, 1);
  screen->clearMeasurements();
  screen->setTestChartFormat("");
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid = screen;
  Utilities::ImportCxF3(writeText(folder, "twenty.cxf", text), 2, grid, dialogs);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  const QVector<double> read = coords(screen->getOriginalPatch(1)->getAveragedSpectral());
  ASSERT_EQ(read.size(), 36);
  double worst = 0;
  for (int k = 2; k <= 32; ++k) {
    const double nm = 380 + 10 * k;
    if (k % 2 == 0)
      EXPECT_EQ(read[k], reflectance(nm)) << nm;
    worst = std::max(worst, std::fabs(read[k] - reflectance(nm)));
  }
  // Straight lines miss the bump by more than 0.01.
  EXPECT_LT(worst, 2e-3);
  EXPECT_EQ(read[0], reflectance(400));
  EXPECT_EQ(read[35], reflectance(700));
}

// A wavelength range that is no range, of the specification or of a
// spectrum, is named in the refusal; read as the chart's grid it would squeeze
// a 20 nm document onto 380-580 nm or hold it flat. The chart on screen keeps
// its readings.
TEST_F(CxF3Test, AWavelengthRangeThatIsNoRangeIsRefusedAndNamed) {
  const QByteArray sound = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  const QByteArray range = "WavelengthRange StartWL='400' Increment='20'";
  const QByteArray spectrum = "ReflectanceSpectrum StartWL='400'";
  ASSERT_TRUE(sound.contains(range) && sound.contains(spectrum));
  // 18 readings from 380 nm every 20 nm: with a step of -10 they are no
  // earlier version's range, which for them would be -22.
  QByteArray twenty;
  for (int nm = 380; nm <= 720; nm += 20)
    twenty += (nm == 380 ? "" : " ") + QByteArray::number(0.3 + nm / 10000.0);
  const QByteArray eighteen = QByteArray(sound)
                                  .replace("0.5  0.25\n0.125", twenty)
                                  .replace(spectrum, "ReflectanceSpectrum StartWL='380'")
                                  .replace(range, "WavelengthRange StartWL='380' Increment='20'");
  ASSERT_NE(eighteen, sound);
  const struct {
    QByteArray from, to, named;
    QByteArray text = {};
  } cases[] = {
      {"Increment='20'", "Increment='-10'", "StartWL \"380\", Increment \"-10\"", eighteen},
      {range, "WavelengthRange StartWL='400' Increment='0'", "Increment \"0\""},
      {range, "WavelengthRange StartWL='400' Increment='-10'", "Increment \"-10\""},
      {range, "WavelengthRange StartWL='400' Increment='NaN'", "Increment \"NaN\""},
      {range, "WavelengthRange StartWL='400' Increment='INF'", "Increment \"INF\""},
      {range, "WavelengthRange StartWL='400' Increment='1e300'", "Increment \"1e300\""},
      {range, "WavelengthRange StartWL='400' Increment=''", "Increment \"\""},
      {range, "WavelengthRange StartWL='400'", "Increment \"\""},
      {range, "WavelengthRange StartWL='INF' Increment='20'", "StartWL \"INF\""},
      {range, "WavelengthRange StartWL='NaN' Increment='20'", "StartWL \"NaN\""},
      {range, "WavelengthRange StartWL='0' Increment='20'", "StartWL \"0\""},
      {range, "WavelengthRange StartWL='-5' Increment='20'", "StartWL \"-5\""},
      {spectrum, "ReflectanceSpectrum StartWL='INF'", "starts at \"INF\""},
      {spectrum, "ReflectanceSpectrum StartWL='NaN'", "starts at \"NaN\""},
      {spectrum, "ReflectanceSpectrum StartWL='0'", "starts at \"0\""},
      {spectrum, "ReflectanceSpectrum StartWL='-5'", "starts at \"-5\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.toStdString());
    const QByteArray text = QByteArray(c.text.isEmpty() ? sound : c.text).replace(c.from, c.to);
    ASSERT_NE(text, c.text.isEmpty() ? sound : c.text);
    auto screen = measuredChart(1, 2, 1);
    screen->setTestChartFormat("");
    const auto before = coords(screen->getOriginalPatch(1)->getAveragedSpectral());
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid = screen;
    EXPECT_FALSE(Utilities::ImportCxF3(writeText(folder, "no range.cxf", text), 2, grid, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(cannotBeLoaded(dialogs.messages[0])) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromLatin1(c.named))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(grid, screen);
    EXPECT_EQ(coords(screen->getOriginalPatch(1)->getAveragedSpectral()), before);
  }
  // With its own step the 18 readings load, as a chart of their own.
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid;
  EXPECT_TRUE(Utilities::ImportCxF3(writeText(folder, "eighteen.cxf", eighteen), 2, grid, dialogs));
  EXPECT_TRUE(grid);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
}

// A reading that names a colour specification the file does not hold (the
// specification's Id emptied or given one more letter) belongs to no
// condition: the file is refused whole and says why, and the chart keeps its
// readings. Read without them, it loaded as a chart never measured.
TEST_F(CxF3Test, AReadingOfNoConditionRefusesTheFile) {
  auto chart = measuredChart(1, 2, 2);
  const QByteArray good = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  const QByteArray id = "ColorSpecification Id=\"M1_Measurement_spec\"";
  ASSERT_TRUE(good.contains(id));
  for (const QByteArray& damaged : {QByteArray("ColorSpecification Id=\"\""),
                                    QByteArray("ColorSpecification Id=\"M1_Measurement_specs\"")}) {
    SCOPED_TRACE(damaged.toStdString());
    for (const bool intoTheChart : {true, false}) {
      auto screen = measuredChart(1, 2, 2);
      const auto before = coords(screen->getOriginalPatch(3)->getAveragedSpectral());
      ScriptedDialogs dialogs;
      kvChartMeasurementGridPtr grid = intoTheChart ? screen : nullptr;
      bool cleared = false;
      EXPECT_FALSE(Utilities::ImportCxF3(writeText(folder, "no condition.cxf", QByteArray(good).replace(id, damaged)),
                                         1, grid, dialogs, [&cleared] { cleared = true; }));
      EXPECT_TRUE(dialogs.dialogs.isEmpty());
      ASSERT_EQ(dialogs.messages.size(), 1);
      EXPECT_TRUE(cannotBeLoaded(dialogs.messages[0])) << dialogs.messages[0].toStdString();
      EXPECT_TRUE(dialogs.messages[0].contains("belongs to no condition")) << dialogs.messages[0].toStdString();
      EXPECT_TRUE(dialogs.messages[0].contains("\"M1_Measurement_spec\"")) << dialogs.messages[0].toStdString();
      EXPECT_FALSE(cleared);
      EXPECT_EQ(grid, intoTheChart ? screen : nullptr);
      EXPECT_EQ(coords(screen->getOriginalPatch(3)->getAveragedSpectral()), before);
    }
  }
}

// The program's own file holds one measurement object and one target per
// patch, each with its place: an object lost, or one whose place or kind is
// damaged, refuses the file, named. Read without it, a patch lost its
// readings or the patches after it moved. The chart on screen keeps its own.
TEST_F(CxF3Test, AnObjectOfTheProgramsOwnFileLostOrMisplacedRefusesTheFile) {
  auto chart = measuredChart(1, 3, 1);
  const QByteArray own = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  const QByteArray profiling = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Ondrana, fixedContext());
  // The text of the n-th object (from 0) of a document.
  const auto object = [](const QByteArray& text, int n) {
    int from = -1;
    for (int i = 0; i <= n; ++i)
      from = text.indexOf("<cc:Object ", from + 1);
    const QByteArray end = "</cc:Object>";
    return text.mid(from, text.indexOf(end, from) + end.size() - from);
  };
  const auto without = [](QByteArray text, const QByteArray& part) { return text.replace(part, ""); };
  const struct {
    const char* name;
    QByteArray text;
    bool intoTheChart;
    const char* named;
  } cases[] = {
      {"a measurement object dropped", without(own, object(own, 1)), true,
       "2 measurement objects and 3 targets for its 3 patches"},
      {"a target dropped", without(profiling, object(profiling, 4)), false,
       "3 measurement objects and 2 targets for its 3 patches"},
      {"a measurement retyped", QByteArray(own).replace("ObjectType=\"M1_Measurement\"", "ObjectType=\"\""), true,
       "ObjectType \"\""},
      {"a sample number dropped", without(own, "<cc:Tag Name=\"SampleID\" Value=\"2\"/>"), true,
       "has no SampleID in its location tags"},
      {"a page number emptied", QByteArray(own).replace("Name=\"Page\" Value=\"1\"", "Name=\"Page\" Value=\"\""),
       true, "has no Page in its location tags"},
      {"colour values dropped", without(own, own.mid(own.indexOf("<cc:ColorValues>"),
                                                   own.indexOf("</cc:ColorValues>") + 17 - own.indexOf("<cc:ColorValues>"))),
       true, "Object M1_Measurement1 holds no colour values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = measuredChart(1, 3, 1);
    const auto before = coords(screen->getOriginalPatch(2)->getAveragedSpectral());
    ScriptedDialogs dialogs;
    dialogs.answers = {Button::Alternate};
    kvChartMeasurementGridPtr grid = c.intoTheChart ? screen : nullptr;
    EXPECT_FALSE(Utilities::ImportCxF3(writeText(folder, "lost.cxf", c.text), 1, grid, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(cannotBeLoaded(dialogs.messages[0])) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QLatin1String(c.named))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(grid, c.intoTheChart ? screen : nullptr);
    EXPECT_EQ(coords(screen->getOriginalPatch(2)->getAveragedSpectral()), before);
  }
}

TEST_F(CxF3Test, ConditionDialogUseItSwitchesTheCondition) {
  auto chart = measuredChart(1, 1, 2);
  const QString file = folder + "/m1.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {Button::Action};
    kvChartMeasurementGridPtr loaded;
    Utilities::ImportCxF3(file, 0, loaded, dialogs);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(dialogs.conditionChanges.isEmpty());
  }
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Alternate};
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(file, 0, loaded, dialogs);
  ASSERT_EQ(dialogs.dialogs.size(), 1);
  const auto& d = dialogs.dialogs[0];
  EXPECT_EQ(d.message, Localize::klMCondtionNotFound() + "\n" + QString(Localize::klIsAvailable()).replace("%1", "M1 Daylight"));
  EXPECT_TRUE(d.alternateVisible);
  EXPECT_EQ(d.defaultButton, Button::Alternate);
  EXPECT_EQ(dialogs.conditionChanges, QList<int>{1});
  ASSERT_TRUE(loaded);
  expectSameMeasurements(*chart, *loaded);
}

TEST_F(CxF3Test, TwoConditionsAndNoneWantedOffersAbortOnly) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Action};
  kvChartMeasurementGridPtr grid;
  Utilities::ImportCxF3(writeText(folder, "two.cxf",
                                  handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>")),
                        -1, grid, dialogs);
  ASSERT_EQ(dialogs.dialogs.size(), 1);
  EXPECT_FALSE(dialogs.dialogs[0].alternateVisible);
  EXPECT_TRUE(dialogs.dialogs[0].message.contains("M0 Incandescent; M2 UVExcluded"));
  EXPECT_FALSE(grid);
}

// Spectra and Lab values measured under M1 name the condition in two
// specifications: the user reads each condition once.
TEST_F(CxF3Test, AConditionOfSeveralSpecificationsIsOfferedOnce) {
  auto spec = [](const QByteArray& id, const QByteArray& illumination) {
    return "<ColorSpecification Id='" + id + "'><MeasurementSpec><Device><DeviceIllumination>" + illumination +
           "</DeviceIllumination></Device></MeasurementSpec></ColorSpecification>";
  };
  QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  text.replace("</ColorSpecificationCollection>",
               spec("S1", "M1_Daylight") + spec("S1Lab", "M1_Daylight") + "</ColorSpecificationCollection>");
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Action};
  kvChartMeasurementGridPtr grid;
  Utilities::ImportCxF3(writeText(folder, "three.cxf", text), -1, grid, dialogs);
  ASSERT_EQ(dialogs.dialogs.size(), 1);
  EXPECT_EQ(dialogs.dialogs[0].message,
            Localize::klMCondtionNotFound() + "\n" +
                QString(Localize::klAreAvailable()).replace("%1", "M0 Incandescent; M2 UVExcluded; M1 Daylight") +
                ". " + Localize::klSelectMatchingMCondition());
  EXPECT_FALSE(grid);

  // One condition under two specifications is the one condition on offer.
  QByteArray one = text;
  one.replace("M0_Incandescent", "M1_Daylight").replace("M2_UVExcluded", "M1_Daylight");
  ScriptedDialogs useIt;
  useIt.answers = {Button::Action};
  Utilities::ImportCxF3(writeText(folder, "one.cxf", one), 0, grid, useIt);
  ASSERT_EQ(useIt.dialogs.size(), 1);
  EXPECT_EQ(useIt.dialogs[0].message,
            Localize::klMCondtionNotFound() + "\n" + QString(Localize::klIsAvailable()).replace("%1", "M1 Daylight"));
  EXPECT_TRUE(useIt.dialogs[0].alternateVisible);
}

TEST_F(CxF3Test, ProfilingFlavourNeedsContinue) {
  auto chart = measuredChart(1, 2, 1);
  const QString file = folder + "/o.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Ondrana, fixedContext());
  auto screen = measuredChart(1, 2, 1);
  screen->clearMeasurements();
  for (int stage : {2, 3}) {
    ScriptedDialogs dialogs;
    dialogs.stage = stage;
    dialogs.answers = {stage == 3 ? Button::Alternate : Button::Action};
    kvChartMeasurementGridPtr grid = screen;
    Utilities::ImportCxF3(file, -1, grid, dialogs);
    ASSERT_EQ(dialogs.dialogs.size(), 1);
    EXPECT_EQ(dialogs.dialogs[0].message, Localize::klInsufficientInformation());
    EXPECT_EQ(dialogs.dialogs[0].alternateVisible, stage == 3);
    EXPECT_EQ(screen->getOriginalPatch(0)->getAveragedSpectral() != nullptr &&
                  !coords(screen->getOriginalPatch(0)->getAveragedSpectral()).isEmpty(),
              stage == 3);
  }
}

TEST_F(CxF3Test, MismatchCancelLeavesTheChartAlone) {
  auto chart = measuredChart(1, 2, 1);
  const QString file = folder + "/c.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  auto screen = measuredChart(1, 3, 1);
  screen->clearMeasurements();
  screen->setTestChartFormat("Other");
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Cancel};
  kvChartMeasurementGridPtr grid = screen;
  Utilities::ImportCxF3(file, 1, grid, dialogs);
  ASSERT_EQ(dialogs.dialogs.size(), 1);
  EXPECT_EQ(dialogs.dialogs[0].message, Localize::klLoadedDataDoesNotMatchChart() + "\n" +
                                            Localize::klLoadedDataDoesNotMatchPatchCount() + "\n" +
                                            Localize::klContinueUnexpectedResults());
  EXPECT_EQ(screen->getTestChartFormat(), "Other");
  EXPECT_TRUE(coords(screen->getOriginalPatch(0)->getAveragedSpectral()).isEmpty());
}

TEST_F(CxF3Test, MalformedFilesGiveClearMessages) {
  auto chart = measuredChart(1, 1, 1);
  const QByteArray good = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  QByteArray nonNumeric = good;
  nonNumeric.replace("<cc:L>", "<cc:L>abc");
  QByteArray hugeTag = good;
  hugeTag.replace("Name=\"Row\" Value=\"0\"", "Name=\"Row\" Value=\"1e300\"");
  QByteArray hugeSpectrum = good;
  hugeSpectrum.replace("StartWL=\"380\" ColorSpecification=\"M1_Measurement_spec\">",
                       "StartWL=\"380\" ColorSpecification=\"M1_Measurement_spec\">" + QByteArray("1 ").repeated(20000));
  QByteArray wrongNs = good;
  wrongNs.replace("http://colorexchangeformat.com/CxF3-core", "urn:not-cxf");
  // A spectrum that starts past the chart's range is no spectrum of it,
  // never a flat one of its first value.
  QByteArray pastTheRange = good;
  pastTheRange.replace("StartWL=\"380\" ColorSpecification=\"M1_Measurement_spec\">",
                       "StartWL=\"800\" ColorSpecification=\"M1_Measurement_spec\">");
  QByteArray farPastTheRange = good;
  farPastTheRange.replace("StartWL=\"380\" ColorSpecification=\"M1_Measurement_spec\">",
                          "StartWL=\"1e300\" ColorSpecification=\"M1_Measurement_spec\">");
  ASSERT_NE(pastTheRange, good);
  const struct {
    QByteArray text;
    QString message;
  } cases[] = {
      {"not xml at all", Localize::klBadCxF()},
      {"<a><b></a>", Localize::klBadCxF()},
      {"<?xml version='1.0'?><Other/>", Localize::klBadCxF()},
      {wrongNs, Localize::klBadCxF()},
      // A known reason is said as it is, never headed as an unknown error.
      {nonNumeric, kCannotBeLoaded},
      {hugeTag, kCannotBeLoaded},
      {hugeSpectrum, kCannotBeLoaded},
      {pastTheRange, kCannotBeLoaded},
      {farPastTheRange, kCannotBeLoaded},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid;
    Utilities::ImportCxF3(writeText(folder, "bad.cxf", c.text), 1, grid, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1) << c.text.left(60).toStdString();
    EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << dialogs.messages[0].toStdString();
    // Every refusal names the file.
    EXPECT_TRUE(dialogs.messages[0].contains("\"bad.cxf\"")) << dialogs.messages[0].toStdString();
    if (c.text == pastTheRange)
      EXPECT_TRUE(dialogs.messages[0].contains("lies outside the chart's range (380 to 730 nm)"))
          << dialogs.messages[0].toStdString();
    EXPECT_FALSE(grid);
  }
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid;
  Utilities::ImportCxF3(folder + "/missing.cxf", 1, grid, dialogs);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("The file \"missing.cxf\" cannot be loaded: it cannot be read ("))
      << dialogs.messages[0].toStdString();
  EXPECT_EQ(Localize::klUnknownImportError(), "An unknown error occurred. The file cannot be loaded.");
}

// A reflectance of 1e300, -1e300, 2^31 or 1e20, or a device value of 1e300
// or 2^31 - 1, is damage, never a reading or target: the file is refused,
// saying which value is far out of range; so are a device value outside 0 to
// 100 % and a reflectance no instrument reads (-100, 9999).
TEST_F(CxF3Test, NumbersFarOutOfRangeRefuseTheFile) {
  auto chart = measuredChart(1, 2, 1);
  const QByteArray good = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  const auto valueAfter = [&good](const QByteArray& anchor, const QByteArray& to) {
    const int at = good.indexOf(anchor);
    if (at < 0)
      return QByteArray();
    const int start = at + anchor.size();
    int end = start;
    while (end < good.size() && good.at(end) != ' ' && good.at(end) != '<')
      ++end;
    return QByteArray(good).replace(start, end - start, to);
  };
  const QByteArray spectrum = "ColorSpecification=\"M1_Measurement_spec\">";
  const struct {
    QByteArray text;
    const char* named;
  } cases[] = {
      {valueAfter(spectrum, "1e300"), "A spectral value \"1e300\" is far out of the range of its values."},
      {valueAfter(spectrum, "-1e300"), "A spectral value \"-1e300\" is far out"},
      {valueAfter(spectrum, "2147483648"), "A spectral value \"2147483648\" is far out"},
      {valueAfter(spectrum, "1e20"), "A spectral value \"1e20\" is far out"},
      {valueAfter("<cc:Cyan>", "1e300"), "A CMYK value \"1e300\" is far out"},
      {valueAfter("<cc:Black>", "2147483647"), "A CMYK value \"2147483647\" is far out"},
      // Nearer values no ink or instrument gives, named with their object.
      {valueAfter("<cc:Black>", "-50"),
       "A CMYK value \"-50\" is outside 0 to 100 %, the range of a device value. The object \"M1_Measurement1\" "
       "holds it."},
      {valueAfter("<cc:Black>", "101"), "A CMYK value \"101\" is outside 0 to 100 %"},
      {valueAfter("<cc:Cyan>", "9999"), "A CMYK value \"9999\" is outside 0 to 100 %"},
      {valueAfter(spectrum, "-100"),
       "A spectral value \"-100\" is outside -0.5 to 10, the range of a reflectance or transmittance factor an "
       "instrument reads. The object \"M1_Measurement1\" holds it."},
      {valueAfter(spectrum, "9999"), "A spectral value \"9999\" is outside -0.5 to 10"},
  };
  {
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid;
    Utilities::ImportCxF3(writeText(folder, "sound.cxf", good), 1, grid, dialogs);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(dialogs.messages.isEmpty());
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    ASSERT_FALSE(c.text.isEmpty());
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid;
    Utilities::ImportCxF3(writeText(folder, "far.cxf", c.text), 1, grid, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(cannotBeLoaded(dialogs.messages[0])) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QLatin1String(c.named))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(grid);
  }
}

// A reading's colour values moved into the next object leave its own object
// without a reading, as an unmeasured patch's, and the next with two: the
// file is refused, saying so, never read with that reading dropped.
TEST_F(CxF3Test, AReadingMovedIntoTheNextObjectRefusesTheFile) {
  auto chart = measuredChart(1, 3, 1);
  for (const CxF3Flavour flavour : {CxF3Flavour::Verdanto, CxF3Flavour::Ondrana}) {
    SCOPED_TRACE(flavour == CxF3Flavour::Verdanto ? "own flavour" : "profiling flavour");
    const QByteArray good = Utilities::CxF3DocumentText(*chart, flavour, fixedContext());
    const QByteArray open = "<cc:ColorValues>", close = "</cc:ColorValues>";
    const int first = good.indexOf(open);
    const int firstEnd = good.indexOf(close, first) + close.size();
    const int nextEnd = good.indexOf(close, firstEnd) + close.size();
    ASSERT_GT(first, 0);
    ASSERT_GT(nextEnd, firstEnd);
    QByteArray moved = good;
    moved.insert(nextEnd, good.mid(first, firstEnd - first));
    moved.remove(first, firstEnd - first);
    ScriptedDialogs dialogs;
    dialogs.answers = {Button::Action};
    kvChartMeasurementGridPtr grid;
    Utilities::ImportCxF3(writeText(folder, "moved.cxf", moved), 1, grid, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(cannotBeLoaded(dialogs.messages[0])) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QLatin1String("of one condition twice"))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(grid);
  }
}

TEST_F(CxF3Test, PatchNumbersWithAGapFillTheirOwnPatches) {
  auto chart = measuredChart(1, 3, 1);
  QByteArray text = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  // Patch 2 left out of the file: patches 1, 3.
  text.replace("Name=\"SampleID\" Value=\"3\"", "Name=\"SampleID\" Value=\"4\"")
      .replace("Name=\"SampleID\" Value=\"2\"", "Name=\"SampleID\" Value=\"3\"");
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(writeText(folder, "gap.cxf", text), 1, loaded, dialogs);
  ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
  ASSERT_EQ(loaded->getPatchCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getAveragedColour()),
              coords(chart->getOriginalPatch(i)->getAveragedColour()));
}

// Damaged copies of a good file: every one ends in a message or a loaded
// chart, never in a crash or a sanitizer report.
TEST_F(CxF3Test, DamagedFilesNeverCrashTheReader) {
  auto chart = measuredChart(1, 2, 1);
  const QByteArray good = Utilities::CxF3DocumentText(*chart, CxF3Flavour::Verdanto, fixedContext());
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  const char* pieces[] = {"<", ">", "\"", "-", "1e999", "nan", " ", "</cc:Object>", "<cc:Tag Name=\"Row\" Value=\"-9\"/>"};
  for (int round = 0; round < 150; ++round) {
    QByteArray text = good;
    const int edits = 1 + int(next(4));
    for (int e = 0; e < edits; ++e) {
      const int at = int(next(uint32_t(text.size())));
      switch (next(3)) {
        case 0: text[at] = char(next(256)); break;
        case 1: text.insert(at, pieces[next(sizeof pieces / sizeof *pieces)]); break;
        default: text.remove(at, int(next(40))); break;
      }
    }
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
      dialogs.answers << (round % 2 ? Button::Alternate : Button::Action);
    kvChartMeasurementGridPtr grid = round % 3 ? nullptr : measuredChart(1, 2, 1);
    Utilities::ImportCxF3(writeText(folder, "fuzz.cxf", text), 1, grid, dialogs);
  }
}

// A chart whose pages were measured under two conditions: loading one
// condition into a new chart keeps the other condition's pages as patches.
TEST_F(CxF3Test, NewChartKeepsThePagesOfOtherConditions) {
  auto chart = measuredChart(2, 2, 1, {"M0", "M2"});
  const QString file = folder + "/two.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(file, 2, loaded, dialogs);
  ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
  EXPECT_TRUE(dialogs.dialogs.isEmpty());
  ASSERT_EQ(loaded->getPatchCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getSourceValue()), coords(chart->getOriginalPatch(i)->getSourceValue()));
    // Only the second page (M2) carries measurements.
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getAveragedColour()),
              i >= 2 ? coords(chart->getOriginalPatch(i)->getAveragedColour()) : QVector<double>());
  }
}

// The profiling flavour's measurements carry no device values; a new chart
// takes them from the file's target objects.
TEST_F(CxF3Test, ProfilingFlavourIntoANewChartAfterContinue) {
  auto chart = measuredChart(1, 2, 1);
  const QString file = folder + "/o.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Ondrana, fixedContext());
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Alternate};
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(file, -1, loaded, dialogs);
  ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
  ASSERT_EQ(loaded->getPatchCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getSourceValue()), coords(chart->getOriginalPatch(i)->getSourceValue()));
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getAveragedSpectral()),
              coords(chart->getOriginalPatch(i)->getAveragedSpectral()));
  }
}

// Files saved before the chart's attributes moved into our own namespace and
// the shown colour among the colour values load with the same values.
TEST_F(CxF3Test, EarlierFilesLoadWithTheSameValues) {
  const auto chart = measuredChart(1, 2, 1);
  const QString data = QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/");
  {
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr loaded;
    EXPECT_TRUE(Utilities::ImportCxF3(data + "earlier-verdanto.cxf", 1, loaded, dialogs));
    EXPECT_TRUE(dialogs.dialogs.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ASSERT_TRUE(loaded);
    expectSameMeasurements(*chart, *loaded);
    EXPECT_EQ(loaded->getTestChartFormat(), "Chart A");
    EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("UVMode").toString(), "0");
    EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Device").toString(), "ZaDav 2");
  }
  // The profiling flavour carries no Lab values: loaded after Continue.
  ScriptedDialogs dialogs;
  dialogs.answers = {Button::Alternate};
  kvChartMeasurementGridPtr loaded;
  EXPECT_TRUE(Utilities::ImportCxF3(data + "earlier-ondrana.cxf", -1, loaded, dialogs));
  ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
  EXPECT_EQ(loaded->getTestChartFormat(), "Chart A");
  ASSERT_EQ(loaded->getPatchCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getSourceValue()), coords(chart->getOriginalPatch(i)->getSourceValue()));
    EXPECT_EQ(coords(loaded->getOriginalPatch(i)->getAveragedSpectral()),
              coords(chart->getOriginalPatch(i)->getAveragedSpectral()));
  }
}

// A spectrum the core's regular spectra cannot state is written point by
// point and loads back at its own wavelengths.
TEST_F(CxF3Test, SpectraWrittenPointByPointLoadBack) {
  auto chart = measuredChart(1, 2, 1);
  chart->getPageAtIndex(0)->setProperty("Range", "420,700");
  const QString file = folder + "/points.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  ASSERT_TRUE(vdt::test::readFile(file).contains("SpectralPoint"));
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr loaded;
  Utilities::ImportCxF3(file, 1, loaded, dialogs);
  ASSERT_TRUE(loaded) << dialogs.messages.join("|").toStdString();
  EXPECT_TRUE(dialogs.dialogs.isEmpty());
  EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Range").toString(), "420,700");
  for (int p = 0; p < 2; ++p) {
    const QVector<double> written = coords(chart->getOriginalPatch(p)->getAveragedSpectral());
    const QVector<double> read = coords(loaded->getOriginalPatch(p)->getAveragedSpectral());
    ASSERT_EQ(read.size(), 36);
    for (int i = 4; i <= 32; ++i)
      EXPECT_EQ(read[i], written[i]) << p << " " << i;
  }
  // Points that are not evenly spaced are brought onto the chart's grid:
  // the 430 nm reading moved to 433 nm.
  const QByteArray written = vdt::test::readFile(file);
  QByteArray uneven = written;
  uneven.replace("WL=\"430\"", "WL=\"433\"");
  ScriptedDialogs unevenDialogs;
  kvChartMeasurementGridPtr unevenLoaded;
  Utilities::ImportCxF3(writeText(folder, "uneven.cxf", uneven), 1, unevenLoaded, unevenDialogs);
  ASSERT_TRUE(unevenLoaded) << unevenDialogs.messages.join("|").toStdString();
  EXPECT_TRUE(unevenDialogs.messages.isEmpty()) << unevenDialogs.messages.join("|").toStdString();
  EXPECT_EQ(unevenLoaded->getPageAtIndex(0)->getProperties().value("Range").toString(), "420,700");
  for (int p = 0; p < 2; ++p) {
    const QVector<double> w = coords(chart->getOriginalPatch(p)->getAveragedSpectral());
    const QVector<double> read = coords(unevenLoaded->getOriginalPatch(p)->getAveragedSpectral());
    ASSERT_EQ(read.size(), 36);
    EXPECT_EQ(read[0], w[4]) << p;    // 380 nm: held at the first point
    EXPECT_EQ(read[4], w[4]) << p;    // 420 nm
    EXPECT_DOUBLE_EQ(read[5], w[4] + (w[5] - w[4]) * 10 / 13) << p;  // 430 nm, between 420 and 433
    EXPECT_EQ(read[6], w[6]) << p;    // 440 nm
    EXPECT_EQ(read[20], w[20]) << p;  // 580 nm
    EXPECT_EQ(read[35], w[32]) << p;  // 730 nm: held at the last point
  }
  // A wavelength that is no number refuses the file.
  QByteArray notANumber = written, twice = written;
  notANumber.replace("WL=\"430\"", "WL=\"43O\"");
  {
    ScriptedDialogs refused;
    kvChartMeasurementGridPtr none;
    Utilities::ImportCxF3(writeText(folder, "refused.cxf", notANumber), 1, none, refused);
    EXPECT_FALSE(none);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(cannotBeLoaded(refused.messages[0])) << refused.messages[0].toStdString();
    EXPECT_TRUE(refused.messages[0].contains("43O")) << refused.messages[0].toStdString();
  }
  // Two points at one wavelength: the first in the file is read.
  twice.replace("WL=\"430\"", "WL=\"420\"");
  ScriptedDialogs once;
  kvChartMeasurementGridPtr twiceLoaded;
  EXPECT_TRUE(Utilities::ImportCxF3(writeText(folder, "twice.cxf", twice), 1, twiceLoaded, once));
  ASSERT_TRUE(twiceLoaded);
  for (int p = 0; p < 2; ++p) {
    const QVector<double> w = coords(chart->getOriginalPatch(p)->getAveragedSpectral());
    const QVector<double> read = coords(twiceLoaded->getOriginalPatch(p)->getAveragedSpectral());
    ASSERT_EQ(read.size(), 36);
    EXPECT_EQ(read[4], w[4]) << p;  // 420 nm: the first of the two points
  }
}

// Another program's spectrum given as spectral points (a CustomSpectrum in
// place of the regular spectrum) loads on the chart's grid, evenly spaced or
// not and in any order: linear between the points, held at the end values
// beyond them.
TEST_F(CxF3Test, HandWrittenSpectralPointsLoadOnTheGrid) {
  const auto point = [](const char* wl, const char* value) {
    return QByteArray("<SpectralPoint WL='") + wl + "'>" + value + "</SpectralPoint>";
  };
  // Grid values from 380 nm on; the rest hold the last one.
  const struct {
    const char* name;
    QByteArray points;
    QVector<double> head;
    QString range;
  } cases[] = {
      {"even", point("400", "0.5") + point("420", "0.25") + point("440", "0.125"),
       {0.5, 0.5, 0.5, 0.375, 0.25, 0.1875, 0.125}, "400,440"},
      {"uneven", point("400", "0.5") + point("410", "0.25") + point("450", "0.125"),
       {0.5, 0.5, 0.5, 0.25, 0.21875, 0.1875, 0.15625, 0.125}, "400,450"},
      {"uneven, out of order", point("450", "0.125") + point("400", "0.5") + point("410", "0.25"),
       {0.5, 0.5, 0.5, 0.25, 0.21875, 0.1875, 0.15625, 0.125}, "400,450"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
    ASSERT_EQ(text.count(kRegularSpectrum), 2);
    text.replace(kRegularSpectrum, "<CustomSpectrum ColorSpecification='S2'>" + c.points + "</CustomSpectrum>");
    auto screen = measuredChart(1, 2, 1);
    screen->clearMeasurements();
    screen->setTestChartFormat("");
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid = screen;
    Utilities::ImportCxF3(writeText(folder, "points.cxf", text), 2, grid, dialogs);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    QVector<double> expected(36, c.head.last());
    std::copy(c.head.begin(), c.head.end(), expected.begin());
    for (int p = 0; p < 2; ++p)
      EXPECT_EQ(coords(screen->getOriginalPatch(p)->getAveragedSpectral()), expected) << p;
    EXPECT_EQ(screen->getPageAtIndex(0)->getProperties().value("Range").toString(), c.range);
  }
}

// Of spectral points at one wavelength the first in the file counts.
TEST_F(CxF3Test, RepeatedWavelengthsAreReadAtTheirFirstPoint) {
  const auto point = [](const char* wl, const char* value) {
    return QByteArray("<SpectralPoint WL='") + wl + "'>" + value + "</SpectralPoint>";
  };
  QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  ASSERT_EQ(text.count(kRegularSpectrum), 2);
  text.replace(kRegularSpectrum, "<CustomSpectrum ColorSpecification='S2'>" + point("400", "0.5") +
                                     point("420", "0.25") + point("420", "0.9") + point("440", "0.125") +
                                     "</CustomSpectrum>");
  auto screen = measuredChart(1, 2, 1);
  screen->clearMeasurements();
  screen->setTestChartFormat("");
  ScriptedDialogs dialogs;
  kvChartMeasurementGridPtr grid = screen;
  EXPECT_TRUE(Utilities::ImportCxF3(writeText(folder, "twice.cxf", text), 2, grid, dialogs));
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  EXPECT_TRUE(dialogs.dialogs.isEmpty()) << dialogs.dialogs.value(0).message.toStdString();
  QVector<double> expected(36, 0.125);
  const double head[] = {0.5, 0.5, 0.5, 0.375, 0.25, 0.1875};
  std::copy(std::begin(head), std::end(head), expected.begin());
  for (int p = 0; p < 2; ++p)
    EXPECT_EQ(coords(screen->getOriginalPatch(p)->getAveragedSpectral()), expected) << p;
}

// A spectrum of a single value states no curve and gives no spectral data,
// whether written as a regular spectrum, as one spectral point, or as
// points that all stand at one wavelength. An object with L*a*b* beside it
// gives that value, as an object without a spectrum does (the chart asks
// whether to go on with data that lack spectra); an object left with
// nothing measured fills its patch with nothing; a file of such objects
// alone is refused. Into the chart on screen and into a new chart (as
// averaging reads).
TEST_F(CxF3Test, ASpectrumOfOneValueGivesNoSpectralData) {
  const auto point = [](const char* wl, const char* value) {
    return QByteArray("<SpectralPoint WL='") + wl + "'>" + value + "</SpectralPoint>";
  };
  const QByteArray oneValue = "<ReflectanceSpectrum StartWL='400' ColorSpecification='S2'>0.3</ReflectanceSpectrum>";
  const QByteArray onePoint = "<CustomSpectrum ColorSpecification='S2'>" + point("500", "0.4") + "</CustomSpectrum>";
  const QByteArray oneWavelength =
      "<CustomSpectrum ColorSpecification='S2'>" + point("500", "0.4") + point("500", "0.9") + "</CustomSpectrum>";
  // The full spectrum of the hand-written file on the chart's grid.
  QVector<double> full(36, 0.125);
  const double head[] = {0.5, 0.5, 0.5, 0.375, 0.25, 0.1875};
  std::copy(std::begin(head), std::end(head), full.begin());
  const QVector<double> none;
  const struct {
    const char* name;
    QByteArray first, second;  // the two objects' spectra
    bool lab;                   // L*a*b* beside them
    bool refused;
    QVector<double> firstSpectrum;
  } cases[] = {
      {"one value alone", oneValue, oneValue, false, true, none},
      {"one spectral point alone", onePoint, onePoint, false, true, none},
      {"points at one wavelength alone", oneWavelength, oneWavelength, false, true, none},
      {"one value with L*a*b*", oneValue, oneValue, true, false, none},
      {"one spectral point with L*a*b*", onePoint, onePoint, true, false, none},
      {"a full spectrum and one value, with L*a*b*", kRegularSpectrum, oneValue, true, false, full},
      {"a full spectrum and one value, without L*a*b*", kRegularSpectrum, onePoint, false, false, full},
  };
  for (const auto& c : cases) {
    QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
    const int firstAt = text.indexOf(kRegularSpectrum);
    ASSERT_GE(firstAt, 0);
    text.replace(text.indexOf(kRegularSpectrum, firstAt + kRegularSpectrum.size()), kRegularSpectrum.size(), c.second);
    text.replace(firstAt, kRegularSpectrum.size(), c.first);
    if (!c.lab)
      text = withoutLab(text);
    for (const bool onScreen : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (onScreen ? ", into the chart on screen" : ", into a new chart"));
      // The chart on screen holds earlier readings, which a refused file leaves.
      const auto earlier = measuredChart(1, 2, 1);
      auto screen = measuredChart(1, 2, 1);
      screen->setTestChartFormat("");
      ScriptedDialogs dialogs;
      dialogs.answers = {Button::Alternate};
      kvChartMeasurementGridPtr grid = onScreen ? screen : nullptr;
      const bool loaded = Utilities::ImportCxF3(writeText(folder, "one.cxf", text), 2, grid, dialogs);
      if (c.refused) {
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(dialogs.dialogs.isEmpty()) << dialogs.dialogs.value(0).message.toStdString();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains("no measurement this program can read"))
            << dialogs.messages[0].toStdString();
        EXPECT_EQ(grid, onScreen ? screen : nullptr);
        expectSameMeasurements(*earlier, *screen);
        continue;
      }
      EXPECT_TRUE(loaded);
      EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
      // Measurements without a spectrum are insufficient for the chart:
      // asked, and read on Continue.
      ASSERT_EQ(dialogs.dialogs.size(), 1);
      EXPECT_EQ(dialogs.dialogs[0].message, Localize::klInsufficientInformation());
      ASSERT_TRUE(grid);
      ASSERT_EQ(grid->getPatchCount(), 2);
      for (int p = 0; p < 2; ++p) {
        const auto patch = grid->getOriginalPatch(p);
        EXPECT_EQ(coords(patch->getAveragedSpectral()), p == 0 ? c.firstSpectrum : none) << p;
        EXPECT_EQ(coords(patch->getAveragedColour()), (c.lab ? QVector<double>{51.0 + p, 0.001, -2} : none)) << p;
      }
      // The page's range is the full spectrum's, never a single value's.
      const QString range = grid->getPageAtIndex(0)->getProperties().value("Range").toString();
      if (!c.firstSpectrum.isEmpty())
        EXPECT_EQ(range, "400,440");
      else if (!onScreen)
        EXPECT_TRUE(range.isEmpty()) << range.toStdString();
    }
  }
}

// What the chart cannot take is refused with a message that says what the
// file holds: never a success with no patches, never an unknown error.
TEST_F(CxF3Test, FilesOfKindsTheChartCannotTakeSayWhatTheyHold) {
  const QByteArray cmyk = "<ColorCMYK ColorSpecification='Unknown'>";
  QByteArray film = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  film.replace(kRegularSpectrum,
               "<TransmittanceSpectrum StartWL='400' ColorSpecification='S2'>0.5 0.25 0.125</TransmittanceSpectrum>");
  // Without L*a*b* too, the objects hold nothing else of a measurement.
  film = withoutLab(film);
  QByteArray plusTwo = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
  plusTwo.replace(cmyk, "<ColorCMYKPlusN ColorSpecification='Unknown'>");
  plusTwo.replace("<Black>0</Black></ColorCMYK>",
                  "<Black>0</Black><SpotColor><Name>Orange</Name><Percentage>20</Percentage></SpotColor>"
                  "<SpotColor><Name>Green</Name><Percentage>0</Percentage></SpotColor></ColorCMYKPlusN>");
  ASSERT_EQ(plusTwo.count("ColorCMYKPlusN"), 4);
  const struct {
    const char* name;
    QByteArray text;
    const char* says;
  } cases[] = {
      {"transmittance", film, "transmittance spectra"},
      {"CMYK+2", plusTwo, "CMYK and 2 extra inks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid;
    EXPECT_FALSE(Utilities::ImportCxF3(writeText(folder, "cannot.cxf", c.text), 2, grid, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.dialogs.value(0).message.toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QLatin1String(c.says))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(dialogs.messages[0].startsWith(Localize::klUnknownImportError()));
    EXPECT_FALSE(grid);
  }
}

// The engine keeps a value the core cannot hold exactly under
// cc:CustomResources (earlier files: under the object) beside the nearest
// value the core holds: the exact one is read.
TEST_F(CxF3Test, ExactValuesBesideTheCoresAreRead) {
  const QByteArray own = "<kv:Color Space='1' ColorSpecification='S2'>104.5 0.001 -2</kv:Color>";
  const struct {
    const char* name;
    QByteArray from, to;
  } cases[] = {
      {"under cc:CustomResources", "</Resources>",
       "</Resources><CustomResources><kv:PrivateColorValues xmlns:kv='urn:korvel:vantor:cxf3' ObjectId='o1'>" + own +
           "</kv:PrivateColorValues></CustomResources>"},
      {"under the object (earlier files)", "</ColorValues>",
       "</ColorValues><PrivateColorValues xmlns:kv='urn:korvel:vantor:cxf3'>" + own + "</PrivateColorValues>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray text = handWritten("<CxF xmlns='http://colorexchangeformat.com/CxF3-core'>", "", "</CxF>");
    // Only the first object's value is beyond the core.
    const int at = text.indexOf(c.from);
    ASSERT_GE(at, 0);
    text.replace(at, c.from.size(), c.to);
    auto screen = measuredChart(1, 2, 1);
    screen->clearMeasurements();
    screen->setTestChartFormat("");
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid = screen;
    EXPECT_TRUE(Utilities::ImportCxF3(writeText(folder, "exact.cxf", text), 2, grid, dialogs));
    EXPECT_EQ(coords(screen->getOriginalPatch(0)->getAveragedColour()), (QVector<double>{104.5, 0.001, -2}));
    EXPECT_EQ(coords(screen->getOriginalPatch(1)->getAveragedColour()), (QVector<double>{52, 0.001, -2}));
  }
}
