// Measurement data keeps its meaning across the seams: the simulated
// instrument's answer, the chart page, the chart's XML form, both CxF3
// writers, the reader, and the spectra the profile build receives.
#include "CxF3Fixture.h"

#include "KorvelDevice.h"
#include "KvDeltaE.h"
#include "KvProfileRef.h"
#include "KvTestChartGeneratorRef.h"
#include "KvTransformRef.h"
#include "TestSupport.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace cxf3test;
using Utilities::CxF3Flavour;
using Button = Utilities::CxF3ImportDialogs::Button;

namespace {

// Eighteen print colours (CMYK 0-100): paper, solids, overprints, tints, greys.
const double kPrint[18][4] = {{0, 0, 0, 0},     {100, 0, 0, 0},   {0, 100, 0, 0},   {0, 0, 100, 0},
                              {0, 0, 0, 100},   {100, 100, 0, 0}, {0, 100, 100, 0}, {100, 0, 100, 0},
                              {50, 0, 0, 0},    {0, 50, 0, 0},    {0, 0, 50, 0},    {0, 0, 0, 50},
                              {25, 25, 25, 0},  {70, 40, 40, 20}, {10, 60, 80, 0},  {60, 10, 30, 5},
                              {40, 40, 40, 40}, {5, 5, 5, 0}};
constexpr int kRows = 6, kColumns = 3, kPatches = 18;

QVector<double> printSpectrum(int patch, int condition) {
  double cmyk[4], r[36];
  for (int i = 0; i < 4; ++i)
    cmyk[i] = kPrint[patch][i] / 100;
  KvSimulatorPrintSpectrum(cmyk, condition, r);
  return QVector<double>(r, r + 36);
}

QVector<double> printLab(int patch, int condition) {
  double cmyk[4], lab[3];
  for (int i = 0; i < 4; ++i)
    cmyk[i] = kPrint[patch][i] / 100;
  KvSimulatorPrintLab(cmyk, condition, lab);
  return {lab[0], lab[1], lab[2]};
}

KvColorRefPtr colour(const QVector<double>& v, Vantor::KvColorSpace space) {
  return std::make_shared<KvColorRef>(v, space);
}

// The eighteen colours on one page of 6 rows by 3 columns, as the page
// conditions of a real instrument name them.
kvChartMeasurementGridPtr emptyPrintChart() {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < kPatches; ++i) {
    names << QString();
    sources << colour(QVector<double>(kPrint[i], kPrint[i] + 4), Vantor::kvColorSpaceCMYK);
    references << colour(printLab(i, 1), Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, kColumns, kRows, 0, false);
  chart->setTestChartFormat("Print 18");
  chart->setTestChartName("Print 18");
  return chart;
}

// The chart measured under M1 without instrument noise: 36 values from 380 nm
// and the Lab of the whole spectrum.
kvChartMeasurementGridPtr measuredPrintChart() {
  auto chart = emptyPrintChart();
  kvPageGridPtr page = chart->getPageAtIndex(0);
  const QPair<const char*, const char*> conditions[] = {
      {"Illumination", "M1"}, {"MMode", "1"},   {"Geometry", "45:0"},   {"Range", "380,730"},
      {"Device", "Qe Sorta"}, {"UVMode", "0"},  {"Observer", "2"},      {"Illuminant", "D50"}};
  for (const auto& c : conditions)
    page->setProperty(c.first, c.second);
  for (int i = 0; i < kPatches; ++i)
    chart->getOriginalPatch(i)->setMeasuredValue(colour(printLab(i, 1), Vantor::kvColorSpaceLab), QColor(255, 255, 255),
                                                 colour(printSpectrum(i, 1), Vantor::kvColorSpaceSpectral));
  return chart;
}

const QString kNs = QString::fromLatin1(Utilities::kCxF3CoreNamespace);

QVector<QDomElement> elements(QDomDocument d, const QString& name) {
  QVector<QDomElement> out;
  const QDomNodeList list = d.elementsByTagNameNS(kNs, name);
  for (int i = 0; i < list.size(); ++i)
    out.append(list.at(i).toElement());
  return out;
}

QVector<QDomElement> elements(const QDomElement& e, const QString& name) {
  QVector<QDomElement> out;
  const QDomNodeList list = e.elementsByTagNameNS(kNs, name);
  for (int i = 0; i < list.size(); ++i)
    out.append(list.at(i).toElement());
  return out;
}

// The file's spectra with every one cut to count values from first (nm), as
// another instrument would have read them.
QByteArray reshaped(const QByteArray& text, int first, int count) {
  QDomDocument d = parse(text);
  const int skip = (first - 380) / 10;
  for (QDomElement s : elements(d, "ReflectanceSpectrum")) {
    const QStringList values = s.text().split(' ', Qt::SkipEmptyParts).mid(skip, count);
    while (s.hasChildNodes())
      s.removeChild(s.firstChild());
    s.appendChild(d.createTextNode(values.join(' ')));
    s.setAttribute("StartWL", QString::number(first));
  }
  for (QDomElement r : elements(d, "WavelengthRange"))
    r.setAttribute("StartWL", QString::number(first));
  return d.toByteArray();
}

// A file as earlier versions wrote it: `start` as the first wavelength of
// the range and of every spectrum, `increment` as the range's step.
QByteArray earlierVersion(QByteArray text, const QByteArray& start, const QByteArray& increment) {
  return text.replace("Increment=\"10\"", "Increment=\"" + increment + "\"")
      .replace("StartWL=\"380\"", "StartWL=\"" + start + "\"")
      .replace("StartWL=\"400\"", "StartWL=\"" + start + "\"");
}

// What a file says about its spectra: each spectrum's first wavelength and
// values, and the measurement specification's first wavelength and step.
struct Spectra {
  QStringList starts;
  QList<QStringList> values;
  QString rangeStart, increment;
  bool operator==(const Spectra& o) const {
    return starts == o.starts && values == o.values && rangeStart == o.rangeStart && increment == o.increment;
  }
};

std::ostream& operator<<(std::ostream& out, const Spectra& s) {
  out << "StartWL " << s.rangeStart.toStdString() << " Increment " << s.increment.toStdString() << "; spectra:";
  for (int i = 0; i < s.starts.size(); ++i)
    out << " [" << s.starts[i].toStdString() << ": " << s.values[i].size() << " values, first "
        << s.values[i].value(0).toStdString() << "]";
  return out;
}

Spectra spectraOf(const QByteArray& text) {
  const QDomDocument d = parse(text);
  Spectra s;
  for (const QDomElement& e : elements(d, "ReflectanceSpectrum")) {
    s.starts << e.attribute("StartWL");
    s.values << e.text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  }
  // Spectra the core's regular ones cannot state are written point by
  // point: their first wavelength and step are those of their points.
  for (const QDomElement& e : elements(d, "CustomSpectrum")) {
    const auto points = elements(e, "SpectralPoint");
    QStringList values;
    for (const QDomElement& p : points)
      values << p.text();
    s.starts << points.value(0).attribute("WL");
    s.values << values;
    if (s.rangeStart.isEmpty() && points.size() >= 2) {
      s.rangeStart = points[0].attribute("WL");
      s.increment = QString::number(points[1].attribute("WL").toDouble() - points[0].attribute("WL").toDouble());
    }
  }
  const auto ranges = elements(d, "WavelengthRange");
  if (!ranges.isEmpty()) {
    s.rangeStart = ranges[0].attribute("StartWL");
    s.increment = ranges[0].attribute("Increment");
  }
  return s;
}

// The conditions and values of the measurement specification of a file.
QStringList geometryOf(const QByteArray& text) {
  const QDomDocument d = parse(text);
  return {elements(d, "MeasurementAngle").value(0).text(), elements(d, "IlluminationAngle").value(0).text()};
}

// The file's text without the times of its writing and of its pages.
QString withoutDates(const QByteArray& text) {
  return QString::fromUtf8(text).replace(QRegularExpression("<cc:CreationDate>[^<]*</cc:CreationDate>"), "DATE");
}

// The lines in which two texts differ, a few at most; empty when none does.
std::string differingLines(const QString& a, const QString& b) {
  const QStringList x = a.split('\n'), y = b.split('\n');
  std::string out;
  int shown = 0;
  for (int i = 0; i < std::max(x.size(), y.size()) && shown < 6; ++i)
    if (x.value(i) != y.value(i)) {
      out += "line " + std::to_string(i + 1) + ": " + x.value(i).trimmed().left(160).toStdString() + " | " +
             y.value(i).trimmed().left(160).toStdString() + "\n";
      ++shown;
    }
  return out;
}

class SpectralMeaningTest : public CxF3Test {
 protected:
  void SetUp() override {
    CxF3Test::SetUp();
    KvSimulatorReset();
    KvSimulatorSetSeed(11);
  }
  void TearDown() override {
    KvSimulatorReset();
    CxF3Test::TearDown();
  }
  // The file read into a new chart as the user loads it; the profiling
  // flavour, which carries no Lab and CMYK values, after Continue.
  kvChartMeasurementGridPtr load(const QByteArray& text, CxF3Flavour flavour, int condition = 1) {
    const QString file = folder + "/in.cxf";
    vdt::test::writeFile(file, text);
    ScriptedDialogs dialogs;
    if (flavour == CxF3Flavour::Ondrana)
      dialogs.answers = {Button::Alternate};
    kvChartMeasurementGridPtr grid;
    Utilities::ImportCxF3(file, condition, grid, dialogs);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    return grid;
  }
};

const CxF3Flavour kFlavours[] = {CxF3Flavour::Verdanto, CxF3Flavour::Ondrana};
const char* flavourName(CxF3Flavour f) { return f == CxF3Flavour::Verdanto ? "own" : "profiling"; }

} // namespace

// A file read and written again keeps its first wavelength, its step and
// every value, whatever part of the chart's grid its spectra cover.
TEST_F(SpectralMeaningTest, AFileReadAndWrittenAgainKeepsItsWavelengthsAndValues) {
  const struct {
    int first, count;
  } shapes[] = {{380, 36}, {400, 31}, {380, 31}, {420, 29}};
  const auto chart = measuredPrintChart();
  for (CxF3Flavour flavour : kFlavours) {
    const QByteArray written = Utilities::CxF3DocumentText(*chart, flavour, fixedContext());
    for (const auto& shape : shapes) {
      SCOPED_TRACE(testing::Message() << flavourName(flavour) << " " << shape.count << " values from " << shape.first);
      const QByteArray input = reshaped(written, shape.first, shape.count);
      const auto loaded = load(input, flavour);
      ASSERT_TRUE(loaded);
      const QString last = QString::number(shape.first + 10 * (shape.count - 1));
      EXPECT_EQ(loaded->getPageAtIndex(0)->getProperties().value("Range").toString(),
                QString::number(shape.first) + "," + last);
      const QByteArray again = Utilities::CxF3DocumentText(*loaded, flavour, fixedContext());
      const Spectra before = spectraOf(input), after = spectraOf(again);
      ASSERT_EQ(before.values.size(), kPatches);
      EXPECT_EQ(before.values[0].size(), shape.count);
      EXPECT_EQ(after, before);
      // And once more: the file stays as it is.
      EXPECT_EQ(spectraOf(Utilities::CxF3DocumentText(*load(again, flavour), flavour, fixedContext())), before);
    }
  }
}

// What the profile build receives of a file's patches (their averaged
// spectra, 36 values from 380 nm) gives the file's Lab values.
TEST_F(SpectralMeaningTest, TheProfileBuildReceivesSpectraThatGiveTheFilesLab) {
  const QByteArray written = Utilities::CxF3DocumentText(*measuredPrintChart(), CxF3Flavour::Verdanto, fixedContext());
  for (const int first : {380, 400}) {
    const int count = first == 380 ? 36 : 31;
    SCOPED_TRACE(testing::Message() << count << " values from " << first);
    const auto loaded = load(reshaped(written, first, count), CxF3Flavour::Verdanto);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->getPatchCount(), kPatches);
    double worst = 0, sum = 0;
    for (int i = 0; i < kPatches; ++i) {
      const auto patch = loaded->getOriginalPatch(i);
      const KvColorRefPtr spectrum = patch->getAveragedSpectral();
      const QVector<double> values = coords(spectrum);
      ASSERT_EQ(values.size(), 36) << i;
      // The bands the file has are its values; those it lacks take the
      // nearest measured one.
      const QVector<double> full = printSpectrum(i, 1);
      for (int k = 0; k < 36; ++k) {
        const int source = std::clamp(k, (first - 380) / 10, (first - 380) / 10 + count - 1);
        EXPECT_DOUBLE_EQ(values[k], full[source]) << i << " band " << k;
      }
      const double dE = KvDeltaE::DeltaE2000(spectrum, patch->getAveragedColour(), 1, 1, 1);
      EXPECT_LE(dE, 0.05) << "patch " << i;
      worst = std::max(worst, dE);
      sum += dE;
    }
    std::cout << count << " values from " << first << " nm: CIEDE2000 mean " << sum / kPatches << ", largest " << worst
              << "\n";
  }
}

// Files written before the wavelengths were kept: the page's range text
// without its end ("380-730", "400", none at all) taken for the first
// wavelength, of the range and of every spectrum, and as the step the whole nm
// from its leading number to an end read as 0 over the spectra's intervals
// (-10, -13, 0). They load with their values on the chart's grid and are
// written again as they should have been.
TEST_F(SpectralMeaningTest, FilesOfEarlierVersionsLoadAndAreWrittenRight) {
  const QByteArray written = Utilities::CxF3DocumentText(*measuredPrintChart(), CxF3Flavour::Verdanto, fixedContext());
  const QByteArray from400 = reshaped(written, 400, 31);
  const struct {
    const char* name;
    QByteArray text;
    int first, count;
  } cases[] = {
      {"range as first wavelength", earlierVersion(written, "380-730", "-10"), 380, 36},
      {"31 values, negative step", earlierVersion(from400, "400", "-13"), 400, 31},
      {"empty first wavelength, step 0", earlierVersion(written, "", "0"), 380, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.text, written);
    const auto loaded = load(c.text, CxF3Flavour::Verdanto);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->getPatchCount(), kPatches);
    const int skip = (c.first - 380) / 10;
    for (int i = 0; i < kPatches; ++i) {
      const QVector<double> full = printSpectrum(i, 1);
      const QVector<double> values = coords(loaded->getOriginalPatch(i)->getAveragedSpectral());
      ASSERT_EQ(values.size(), 36);
      EXPECT_EQ(values.mid(skip, c.count), full.mid(skip, c.count)) << i;
    }
    const Spectra again = spectraOf(Utilities::CxF3DocumentText(*loaded, CxF3Flavour::Verdanto, fixedContext()));
    const Spectra right = spectraOf(c.first == 380 ? written : from400);
    EXPECT_EQ(again, right);
  }
}

// A range that is no range and whose step is not the one earlier versions
// wrote for its first wavelength and its spectra's count of values cannot be
// told from a damaged one: read as the chart's grid, a document of another
// step would come out squeezed. It is refused, and the refusal names it.
TEST_F(SpectralMeaningTest, RangesThatNoVersionWroteAreRefusedAndNamed) {
  const QByteArray written = Utilities::CxF3DocumentText(*measuredPrintChart(), CxF3Flavour::Verdanto, fixedContext());
  const struct {
    const char* name;
    QByteArray text;
    const char* named;
  } cases[] = {
      // No writer gives these texts.
      {"unreadable first wavelength and step", earlierVersion(written, "abc", "x"), "StartWL \"abc\", Increment \"x\""},
      // 36 values after 400 give -11, after 380 -10.
      {"the step of 31 values on 36", earlierVersion(written, "400", "-13"), "StartWL \"400\", Increment \"-13\""},
      {"a step one off", earlierVersion(written, "380-730", "-11"), "StartWL \"380-730\", Increment \"-11\""},
      {"a step of 0 after 380", earlierVersion(written, "380", "0"), "StartWL \"380\", Increment \"0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.text, written);
    const QString file = folder + "/earlier.cxf";
    vdt::test::writeFile(file, c.text);
    ScriptedDialogs dialogs;
    kvChartMeasurementGridPtr grid;
    EXPECT_FALSE(Utilities::ImportCxF3(file, 1, grid, dialogs));
    EXPECT_FALSE(grid);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("The wavelength range of M1_Measurement_spec (" + QString::fromLatin1(c.named) +
                                             ") is no range"))
        << dialogs.messages[0].toStdString();
  }
}

namespace {

// The eighteen colours as the program lays them out for an instrument: the
// engine's chart generator gives the pages, rows and columns, and the
// program's generic CMYK profile the reference colours, as for a chart
// loaded from a file.
kvChartMeasurementGridPtr laidOutPrintChart(const QString& device) {
  QVector<KvColorRefPtr> sources;
  QStringList names;
  for (int i = 0; i < kPatches; ++i) {
    names << QString();
    sources << colour(QVector<double>(kPrint[i], kPrint[i] + 4), Vantor::kvColorSpaceCMYK);
  }
  KvTestChartGeneratorRef generator(&sources);
  EXPECT_TRUE(generator.isValid());
  const Vantor::KvInstrumentLayoutTypes layout = Vantor::LookupInstrumentLayoutType(device);
  generator.SetPaperFormat(Vantor::LookupPaperFormat("Custom"));
  generator.SetPaperOrientation(Vantor::LookupPaperOrientation("Portrait"));
  generator.SetInstrumentLayoutType(layout);
  generator.SetTestChartName("Print 18");
  auto cmykProfile = std::make_shared<KvProfileRef>(Extensions::GetResourceFolder() +
                                                    "/profiles/VDT Generic CMYK Profile.icc");
  KvTransformRef toLab(QVector<KvProfileRefPtr>{cmykProfile, Vantor::getLabProfile()},
                       QVector<Vantor::KvRenderingIntent>{0}, false);
  QVector<KvColorRefPtr> references;
  for (const KvColorRefPtr& c : sources)
    references << toLab.DoTransform(c);
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, generator.GetNumberOfPages(),
                                                        generator.GetNumberPatchColumns(),
                                                        generator.GetNumberPatchRows(), layout, false);
  chart->setTestChartFormat("Print 18");
  chart->setTestChartName("Print 18");
  return chart;
}

// One colour of an instrument's answer, copied out of the borrowed handles.
struct ReadColour {
  QString space, illumination, illuminationMode, geometry, range, observer, illuminant;
  int64_t row = -1, column = -1;
  QVector<double> values;
  double first = 0, last = 0;  // the spectral range the framework reads
};

struct Heard {
  QString device;
  QList<QList<ReadColour>> measurements;
  int64_t code = -1;
};

QString textOf(KvHandle s) {
  const char* t = KvStringGetCString(s);
  return t ? QString::fromUtf8(t) : QString();
}

void onAnswer(int64_t context, KvHandle response) {
  auto* heard = reinterpret_cast<Heard*>(context);
  KvHandle command = KvDeviceCommandResponseCopyCommand(response);
  const QString name = textOf(KvDeviceCommandGetCommand(command));
  KvRelease(command);
  if (name != "Measure")
    return;
  heard->code = KvDeviceCommandResponseGetCode(response);
  heard->device = textOf(KvDeviceCommandResponseGetSourceDeviceName(response));
  KvHandle set = KvDeviceCommandResponseCopyMeasurementSet(response);
  for (int64_t i = 0; i < KvMeasurementSetGetCount(set); ++i) {
    KvHandle m = KvMeasurementSetGetMeasurementAtIndex(set, i);
    QList<ReadColour> colours;
    for (int64_t j = 0; j < KvMeasurementGetColorCount(m); ++j) {
      KvHandle c = KvMeasurementGetColorAtIndex(m, j);
      auto attr = [c](const char* key) {
        KvHandle k = KvStringCreateWithCString(key);
        const QString v = textOf(KvMeasurementColorGetAttribute(c, k));
        KvRelease(k);
        return v;
      };
      ReadColour rc;
      rc.space = textOf(KvMeasurementColorGetColorSpace(c));
      rc.illumination = attr("Illumination");
      rc.illuminationMode = attr("IlluminationMode");
      rc.geometry = attr("Geometry");
      rc.range = attr("Range");
      rc.observer = attr("Obs");
      rc.illuminant = attr("Ill");
      rc.row = attr("Row").isEmpty() ? -1 : attr("Row").toLongLong();
      rc.column = attr("Column").isEmpty() ? -1 : attr("Column").toLongLong();
      const int64_t n = KvMeasurementColorGetNumberOfValues(c);
      rc.values.resize(int(n));
      KvMeasurementColorGetDoubleValues(c, rc.values.data(), n);
      if (KvHandle range = KvMeasurementColorCopySpectralRange(c)) {
        rc.first = KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 0));
        rc.last = KvStringGetDoubleValue(KvArrayGetValueAtIndex(range, 1));
        KvRelease(range);
      }
      colours << rc;
    }
    heard->measurements << colours;
  }
  KvRelease(set);
}

// What the measuring canvas does with an answer: the page takes the
// conditions the readings name, and each patch its Lab value and its
// spectrum over the wavelengths the instrument gives.
void storeOnPage(const Heard& heard, const QString& condition, kvPageGrid& page, QVector<QVector<double>>& labs) {
  for (const QList<ReadColour>& m : heard.measurements) {
    const ReadColour* lab = nullptr;
    const ReadColour* spectral = nullptr;
    for (const ReadColour& c : m)
      if (c.illumination == condition)
        (c.space == "Lab" ? lab : spectral) = &c;
    ASSERT_TRUE(lab && spectral);
    page.setProperty("Device", heard.device);
    page.setProperty("Illumination", lab->illumination);
    page.setProperty("MMode", lab->illumination.mid(1));
    page.setProperty("IlluminationMode", lab->illuminationMode);
    page.setProperty("Geometry", lab->geometry);
    page.setProperty("Observer", lab->observer);
    page.setProperty("Illuminant", lab->illuminant);
    page.setProperty("Range", spectral->range);
    page.setProperty("UVMode", "0");
    auto spectrum = colour(spectral->values, Vantor::kvColorSpaceSpectral);
    ASSERT_GT(spectral->values.size(), 1);
    spectrum->setStartingWavelength(spectral->first, (spectral->last - spectral->first) / (spectral->values.size() - 1));
    ASSERT_EQ(page.setMeasurementsByPosition({colour(lab->values, Vantor::kvColorSpaceLab)}, {spectrum},
                                             {spectral->row}, {spectral->column}),
              kvPageGrid::Success);
    // Cells without a patch read the paper, which the chart does not keep.
    if (auto patch = page.getPatchAtGridPosition(spectral->row, spectral->column))
      labs[int(patch->OriginalPatchID - 1)] = lab->values;
  }
}

} // namespace

// A page of the print measured by the simulated chart reader and by the
// simulated handheld, from the answer to the spectra the profile build
// receives: geometry, range, first wavelength, step and every value keep
// their meaning, and a chart loaded and saved again is the file it was.
TEST_F(SpectralMeaningTest, AReadingKeepsItsMeaningFromTheInstrumentToTheProfileBuild) {
  KvSimulatorSetAutoScan(false);

  const struct {
    const char* model;
    const char* name;
    const char* condition;
  } families[] = {{"Qe Sorta 2", "Qe Sorta", "M1"}, {"Za Dav 3", "Za Dav 3", "M2"}};
  for (const auto& family : families) {
    SCOPED_TRACE(family.model);
    // The chart as the program lays it out for the instrument, and its page
    // as the simulator prints it: row by row, coverage 0..1, paper where the
    // chart has no patch.
    auto chart = laidOutPrintChart(family.name);
    ASSERT_EQ(chart->getPageCount(), 1);
    const kvPageGridPtr chartPage = chart->getPageAtIndex(0);
    const int64_t rows = chartPage->getRowCount(), columns = chartPage->getColumnCount();
    std::vector<double> page;
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t c = 0; c < columns; ++c) {
        const kvMeasuredPatchPtr p = chartPage->getPatchAtGridPosition(r, c);
        const QVector<double> cmyk = p ? coords(p->getSourceValue()) : QVector<double>(4, 0.0);
        for (double v : cmyk)
          page.push_back(v / 100);
      }
    KvSimulatorClearPages();
    KvSimulatorAddPage(rows, columns, page.data());
    ASSERT_NE(KvSimulatorAttach(family.model), 0);
    Heard heard;
    KvHandle centre = KvDeviceCenterGetDistributedCenter();
    KvHandle name = KvStringCreateWithCString(family.name);
    KvDeviceCenterRegisterCommandResponseObserver(centre, reinterpret_cast<int64_t>(&heard), name, onAnswer, true);
    KvSimulatorRunUntilIdle();
    KvHandle device = KvDeviceCenterGetDeviceByName(centre, name);
    ASSERT_NE(device, 0);
    KvDeviceSendCalibrateCommand(device);
    KvSimulatorRunUntilIdle();
    auto send = [&](const char* command, std::vector<std::pair<const char*, const char*>> args) {
      KvHandle n = KvStringCreateWithCString(command);
      KvHandle c = KvDeviceCommandCreate(n);
      for (const auto& a : args) {
        KvHandle k = KvStringCreateWithCString(a.first), v = KvStringCreateWithCString(a.second);
        KvDeviceCommandSetArgument(c, k, v);
        KvRelease(k);
        KvRelease(v);
      }
      KvDeviceSendCommand(device, c);
      KvRelease(c);
      KvRelease(n);
      KvSimulatorRunUntilIdle();
    };
    Heard all;
    if (QString(family.name) == "Qe Sorta") {
      KvSimulatorInsertChart(0);
      KvSimulatorRunUntilIdle();
      send("Prescan", {});
      send("Measure", {});
      all = heard;
    } else {
      send("SetMode", {{"Mode", "ScanningReflectance"}});
      send("SetAttribute", {{"Key", "RecognitionKey"}, {"Value", "RecognitionPosition"}});
      const QByteArray perLine = QByteArray::number(qlonglong(columns));
      send("SetAttribute", {{"Key", "PatchesPerLine"}, {"Value", perLine.constData()}});
      for (int r = 0; r < rows; ++r) {
        heard.measurements.clear();
        KvSimulatorSetHandheldPosition(0, r, 0);
        KvSimulatorTriggerReading(family.name);
        KvSimulatorRunUntilIdle();
        all.device = heard.device;
        all.measurements += heard.measurements;
      }
    }
    KvDeviceCenterUnregisterCommandResponseObserver(centre, reinterpret_cast<int64_t>(&heard), name);
    KvRelease(name);
    ASSERT_EQ(all.measurements.size(), rows * columns);

    // Instrument to page.
    QVector<QVector<double>> labs(kPatches);
    storeOnPage(all, family.condition, *chartPage, labs);
    const Extensions::Dictionary conditions = chart->getPageAtIndex(0)->getProperties();
    EXPECT_EQ(conditions.value("Geometry").toString(), "45:0");
    EXPECT_EQ(conditions.value("Range").toString(), "380,730");
    EXPECT_EQ(conditions.value("Illumination").toString(), family.condition);

    // The chart's XML form keeps every spectrum on its 36 wavelengths.
    const auto copy = chart->Copy();
    for (int i = 0; i < kPatches; ++i) {
      const QVector<double> a = coords(chart->getOriginalPatch(i)->getAveragedSpectral());
      const QVector<double> b = coords(copy->getOriginalPatch(i)->getAveragedSpectral());
      ASSERT_EQ(a.size(), 36);
      ASSERT_EQ(b.size(), 36);
      for (int k = 0; k < 36; ++k)
        EXPECT_NEAR(b[k], a[k], 1e-6 * std::max(1.0, std::fabs(a[k]))) << i << " band " << k;
    }

    for (CxF3Flavour flavour : kFlavours) {
      SCOPED_TRACE(flavourName(flavour));
      const QByteArray first = Utilities::CxF3DocumentText(*chart, flavour, fixedContext());
      const Spectra written = spectraOf(first);
      EXPECT_EQ(written.rangeStart, "380");
      EXPECT_EQ(written.increment, "10");
      QStringList starts;
      for (int i = 0; i < kPatches; ++i)
        starts << "380";
      EXPECT_EQ(written.starts, starts);
      EXPECT_EQ(geometryOf(first), (QStringList{"45", "0"}));
      const int condition = QString(family.condition).mid(1).toInt();
      const auto loaded = load(first, flavour, condition);
      ASSERT_TRUE(loaded);
      const Extensions::Dictionary read = loaded->getPageAtIndex(0)->getProperties();
      EXPECT_EQ(read.value("Geometry").toString(), "45:0");
      EXPECT_EQ(read.value("Range").toString(), "380,730");
      for (int i = 0; i < kPatches; ++i) {
        const auto patch = loaded->getOriginalPatch(i);
        const KvColorRefPtr spectrum = patch->getAveragedSpectral();
        EXPECT_EQ(coords(spectrum), coords(chart->getOriginalPatch(i)->getAveragedSpectral())) << i;
        // The Lab the profile build computes from the spectrum is the
        // instrument's.
        EXPECT_LE(KvDeltaE::DeltaE2000(spectrum, colour(labs[i], Vantor::kvColorSpaceLab), 1, 1, 1), 0.05) << i;
      }
      const QByteArray second = Utilities::CxF3DocumentText(*loaded, flavour, fixedContext());
      EXPECT_EQ(differingLines(withoutDates(second), withoutDates(first)), "");
    }
    KvSimulatorDetachAll();
    KvSimulatorRunUntilIdle();
  }
}
