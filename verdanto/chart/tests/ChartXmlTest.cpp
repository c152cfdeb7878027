/*
 * Checks what a chart becomes as XML and what is read back: the exact text, the number format, odd
 * and damaged input, the replacing of files on saving, and copying. Many tests take the four-patch
 * chart of sample(), change it, save it to a temporary folder and compare the chart read from
 * there. Damaged files are made by replacing bytes in a good one. The two directions fail
 * differently: reading a bad file leaves an empty, invalid chart without throwing, so isValid()
 * has to be asked, while a failed save throws.
 */
#include "ChartFixture.h"

#include "ChartSupport.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <functional>

using namespace charttest;

namespace {
class ChartXmlTest : public ChartTest {};

// Each call replaces the document, so callers hand the element straight to a constructor and do
// not keep it.
QDomElement parse(const QString& xml) {
  static QDomDocument doc;  // kept alive for the returned element
  doc = QDomDocument();
  // An ASSERT macro returns without a value and cannot stand in a function that has a result, so a
  // failed parse is recorded here and the element returned is a null one.
  EXPECT_TRUE(doc.setContent(xml));
  return doc.documentElement();
}

// A spectrum on the chart's grid (36 bands): the values given, then the last
// of them repeated.
QVector<double> onGrid(const QVector<double>& first) {
  QVector<double> bands = first;
  // Needs at least one value, as last() on an empty list is not allowed. {0.25, 0.5} becomes 0.25
  // followed by 35 times 0.5.
  while (bands.size() < 36)
    bands << first.last();
  return bands;
}

// The values as the file keeps them: seven significant digits.
QVector<double> rounded(const QVector<double>& v) {
  QVector<double> out;
  // Goes through the writer's own number format, so 55.12345678 becomes 55.12346, the value a
  // saved chart gives back.
  for (double x : v)
    out << ChartSupport::realText(x).toDouble();
  return out;
}

// getXML appends the patch to the element it is given; "R" is only a parent to hold it.
QString patchXml(const kvMeasuredPatch& p) {
  QDomDocument doc;
  QDomElement root = doc.createElement("R");
  doc.appendChild(root);
  p.getXML(root);
  return QString::fromUtf8(ChartSupport::documentBytes(doc));
}

// Four patches on two pages of one column and two rows, with the aim flag set. The values are
// picked for the format: a blank with a name of one space, a name with spaces around it, an L
// value with more digits than the file keeps, and a chart name with characters XML has to escape.
std::shared_ptr<kvChartMeasurementGrid> sample() {
  QStringList names{"White", " ", "Cyan", " Magenta "};
  QVector<KvColorRefPtr> sources{cmyk(0, 0, 0, 0), nullptr, cmyk(100, 0, 0, 0), cmyk(0, 100, 0, 0)};
  QVector<KvColorRefPtr> refs{lab(95.5, -0.25, 2), nullptr, lab(55.12345678, -37, -50), lab(48, 74, -3)};
  auto g = std::make_shared<kvChartMeasurementGrid>(names, sources, refs, 2, 1, 2, 4, true);
  g->setTestChartName("Press & <Proof>");
  g->setCustomTolerance("ISO 12647-2");
  return g;
}
} // namespace

// Pins the document byte by byte, so a change in the order of attributes or elements, or in the
// number format, shows up here. The blank patch has no name and no colours, and -1e-9 is written
// with a two-digit exponent.
TEST_F(ChartXmlTest, ChartDocumentText) {
  QStringList names{"A", ""};
  QVector<KvColorRefPtr> sources{cmyk(10, 20.5, 0, 0), nullptr};
  QVector<KvColorRefPtr> refs{lab(12.3456789, -1e-9, 100), nullptr};
  kvChartMeasurementGrid g(names, sources, refs, 1, 2, 1, 13, false);
  g.setTestChartName("T1");
  g.getOriginalPatch(0)->setMeasuredValue(lab(50, 0.5, -2), kWhite, spectrum(onGrid({0.25, 0.5})));
  const QString file = vdt::test::makeTempFolder("xml") + "/chart.reference";
  g.Save(file);
  // One band of 0.25 and 35 of 0.5 make the 36 bands of the grid.
  const QByteArray bands = "0.25" + QByteArray(" 0.5").repeated(35);
  const QByteArray expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Document><kvChart Rows=\"1\" Cols=\"2\" PatchWidth=\"0\" PatchHeight=\"0\" TestChartName=\"T1\" "
      "kvInstrumentLayoutType=\"QeSorta\" PageCount=\"1\" VerificationType=\"0\">"
      "<kvPatch Index=\"1\" IsBlank=\"False\" Aim=\"False\" PatchName=\"A\">"
      "<SourceColor><kvColorRef kvColorSpace=\"9\"><kvColorData>10 20.5 0 0</kvColorData></kvColorRef></SourceColor>"
      "<ReferenceColor><kvColorRef kvColorSpace=\"1\"><kvColorData>12.34568 -1e-09 100</kvColorData></kvColorRef>"
      "</ReferenceColor>"
      "<MesuredColor><kvColorRef kvColorSpace=\"1\"><kvColorData>50 0.5 -2</kvColorData></kvColorRef>"
      "<kvColorRef kvColorSpace=\"12\"><kvColorData>" + bands + "</kvColorData></kvColorRef></MesuredColor>"
      "</kvPatch>"
      "<kvPatch Index=\"2\" IsBlank=\"True\" Aim=\"False\"/>"
      "</kvChart></Document>";
  // Trimmed, so that white space at the end of the file does not count.
  EXPECT_EQ(vdt::test::readFile(file).trimmed(), expected);
}

TEST_F(ChartXmlTest, NumbersIgnoreTheLocale) {
  const QLocale before;
  // Both the Qt default and the C numeric locale are switched, because either can put a decimal
  // comma into formatted numbers. Writing and reading both happen under them.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  kvChartMeasurementGrid g({"A", "B"}, {cmyk(1.5, 0, 0, 0), cmyk(0, 0, 0, 0)}, {lab(50.25, 0, 0), lab(1, 2, 3)}, 1,
                           2, 1, 3, false);
  const QString file = vdt::test::makeTempFolder("xml") + "/c.xml";
  g.Save(file);
  kvChartMeasurementGrid back(file);
  // The two settings belong to the whole process and are put back before the checks, or later
  // tests would run with them too.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(before);
  EXPECT_TRUE(vdt::test::readFile(file).contains("1.5 0 0 0"));
  EXPECT_EQ(coords(back.getOriginalPatch(0)->getReferenceValue()), (QVector<double>{50.25, 0, 0}));
}

TEST_F(ChartXmlTest, RoundTrip) {
  auto g = sample();
  // The patches cover the possible states: position 0 gets Lab and spectrum, position 2 Lab alone,
  // position 3 nothing, and position 1 is blank.
  g->getOriginalPatch(0)->setMeasuredValue(lab(94, 0, 1), kWhite, spectrum(onGrid({0.8, 0.9})));
  g->getOriginalPatch(2)->setMeasuredValue(lab(56, -36, -49), kWhite, nullptr);
  const QString file = vdt::test::makeTempFolder("xml") + "/round.reference";
  g->Save(file);
  kvChartMeasurementGrid back(file);
  ASSERT_TRUE(back.isValid());
  // In spite of its name, this holds the full path of the file that was read, not its folder.
  EXPECT_EQ(back.getOriginalFolder(), file);
  EXPECT_EQ(back.getNumberPatchRows(), 2);
  EXPECT_EQ(back.getNumberPatchColumns(), 1);
  EXPECT_EQ(back.getPageCount(), 2);
  EXPECT_EQ(back.getTestChartName(), "Press & <Proof>");
  EXPECT_EQ(back.getInstrumentLayoutType(), 4);
  EXPECT_EQ(back.getVerificationReferenceType(), 1);
  EXPECT_EQ(back.getVerificationReferenceName(), "ISO 12647-2");
  EXPECT_EQ(back.getTestChartFormat(), "");
  ASSERT_EQ(back.getPatchCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const auto a = g->getOriginalPatch(i);
    const auto b = back.getOriginalPatch(i);
    EXPECT_EQ(b->getIndex(), a->getIndex());
    EXPECT_EQ(b->OriginalPatchID, i + 1);
    EXPECT_EQ(b->getIsBlank(), a->getIsBlank());
    // Compared without rounding, as the source values are whole numbers that seven digits hold
    // exactly.
    EXPECT_EQ(coords(b->getSourceValue()), coords(a->getSourceValue()));
    if (!a->getIsBlank()) {
      EXPECT_EQ(b->getHasAim(), true);
      EXPECT_EQ(coords(b->getReferenceValue()), rounded(coords(a->getReferenceValue())));
    }
    // The file carries the average over the passes as the one measurement. For an unmeasured patch
    // both sides are null and compare as empty lists.
    EXPECT_EQ(coords(b->getMeasuredValue()), coords(a->getAveragedColour()));
  }
  EXPECT_EQ(back.getOriginalPatch(0)->getPatchName(), "White");
  EXPECT_EQ(back.getOriginalPatch(3)->getPatchName(), " Magenta ");
  // The name of one space was not written, so it comes back empty, while " Magenta " above keeps
  // its outer spaces.
  EXPECT_EQ(back.getOriginalPatch(1)->getPatchName(), "");
  EXPECT_EQ(back.getOriginalPatch(1)->getReferenceValue(), nullptr);
  EXPECT_EQ(coords(back.getOriginalPatch(0)->getMeasuredSpectralValue()), onGrid({0.8, 0.9}));
  EXPECT_EQ(back.getOriginalPatch(2)->getMeasuredSpectralValue(), nullptr);
  EXPECT_EQ(coords(back.getOriginalPatch(2)->getReferenceValue()), (QVector<double>{55.12346, -37, -50}));
  // Each patch on its place, page by page.
  ASSERT_EQ(back.getPageCount(), g->getPageCount());
  for (int64_t k = 0; k < g->getPageCount(); ++k)
    for (int64_t r = 0; r < g->getPageAtIndex(k)->getRowCount(); ++r) {
      // An empty cell counts as -1 on both sides, so a patch that moved into or out of an empty
      // cell is found too.
      const auto a = g->getPageAtIndex(k)->getPatchAtGridPosition(r, 0);
      const auto b = back.getPageAtIndex(k)->getPatchAtGridPosition(r, 0);
      EXPECT_EQ(a ? a->getIndex() : -1, b ? b->getIndex() : -1) << "page " << k + 1 << ", row " << r + 1;
    }
  // Written again, the read chart gives the same document, but for the aim
  // flag of the blank patch, which a blank patch does not keep.
  const QString again = vdt::test::makeTempFolder("xml") + "/again.reference";
  back.Save(again);
  QByteArray expected = vdt::test::readFile(file);
  // The text must match the writer's output exactly: if it did not, nothing would be replaced and
  // the comparison below would fail on the flag.
  expected.replace("<kvPatch Index=\"2\" IsBlank=\"True\" Aim=\"True\"/>",
                   "<kvPatch Index=\"2\" IsBlank=\"True\" Aim=\"False\"/>");
  EXPECT_EQ(vdt::test::readFile(again).toStdString(), expected.toStdString());
}

// A name made of spaces alone writes no attribute at all, whereas one with other characters is
// written untrimmed. Index and the two flags are present in either case.
TEST_F(ChartXmlTest, PatchAttributes) {
  struct Case { QString name; bool hasAttribute; };
  const Case cases[] = {{"A1", true}, {"   ", false}, {"", false}, {" B ", true}};
  for (const Case& c : cases) {
    kvMeasuredPatch p(7, cmyk(1, 2, 3, 4), lab(50, 0, 0), kWhite, true);
    p.setPatchName(c.name);
    const QString xml = patchXml(p);
    EXPECT_EQ(xml.contains("PatchName=\"" + c.name + "\""), c.hasAttribute) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<kvPatch Index=\"7\" IsBlank=\"False\" Aim=\"True\"")) << xml.toStdString();
  }
}

TEST_F(ChartXmlTest, ReadingPatches) {
  struct Case {
    const char* name;
    const char* xml;
    bool blank;
    QVector<double> measured;
    bool hasReference;
  };
  // In these files kvColorSpace 1 marks a Lab colour, 9 a CMYK one and 12 a spectrum.
  const char* colours =
      "<SourceColor><kvColorRef kvColorSpace='9'><kvColorData>1 2 3 4</kvColorData></kvColorRef></SourceColor>"
      "<ReferenceColor><kvColorRef kvColorSpace='1'><kvColorData>50 1 2</kvColorData></kvColorRef></ReferenceColor>";
  const QString full = colours;
  // The byte arrays are named variables because the cases keep bare pointers into them;
  // temporaries would be gone before the loop runs.
  const QByteArray a = ("<kvPatch Index='3' IsBlank='True' PatchName='x'>" + full + "</kvPatch>").toUtf8();
  // Upper-casing the colours as well covers their element and attribute names, not just those of
  // the patch.
  const QByteArray b = ("<KVPATCH Index='3' IsBlank='false' Aim='true'>" + full.toUpper() + "</KVPATCH>").toUtf8();
  const QByteArray c = ("<kvPatch Index='3'>" + full +
                        "<MesuredColor><kvColorRef kvColorSpace='12'><kvColorData>" +
                        QString(" 0.1").repeated(36) +
                        "</kvColorData></kvColorRef></MesuredColor></kvPatch>")
                           .toUtf8();
  // Two Lab colours in one measurement. The space 1.9 is cut to 1, the doubled and trailing spaces
  // are ignored, and the second colour replaces the first: 20, 1, 2.
  const QByteArray d = ("<kvPatch Index='3'>" + full +
                        "<MesuredColor><kvColorRef kvColorSpace='1'><kvColorData>10 0 0</kvColorData></kvColorRef>"
                        "<kvColorRef kvColorSpace='1.9'><kvColorData>20  1 2 </kvColorData></kvColorRef>"
                        "</MesuredColor></kvPatch>")
                           .toUtf8();
  // The missing source colour outweighs IsBlank='False': the patch reads as blank and its
  // reference is dropped.
  const QByteArray e =
      "<kvPatch Index='3' IsBlank='False'><ReferenceColor><kvColorRef kvColorSpace='1'><kvColorData>50 1 2"
      "</kvColorData></kvColorRef></ReferenceColor></kvPatch>";
  const Case cases[] = {
      {"blank keeps its index only", a.constData(), true, {}, false},
      {"names and flag in any case", b.constData(), false, {}, true},
      {"a spectrum alone is no measurement", c.constData(), false, {}, true},
      {"the last Lab counts", d.constData(), false, {20, 1, 2}, true},
      {"no source colour reads as blank", e.constData(), true, {}, false},
  };
  for (const Case& cs : cases) {
    kvMeasuredPatch p(parse(cs.xml));
    // Blank or not, the index is kept, since it ties the patch to its place in the chart.
    EXPECT_EQ(p.getIndex(), 3) << cs.name;
    EXPECT_EQ(p.getIsBlank(), cs.blank) << cs.name;
    EXPECT_EQ(coords(p.getMeasuredValue()), cs.measured) << cs.name;
    EXPECT_EQ(p.getReferenceValue() != nullptr, cs.hasReference) << cs.name;
    if (cs.blank) {
      EXPECT_EQ(p.getPatchName(), "") << cs.name;
    }
  }
  kvMeasuredPatch upper(parse(b.constData()));
  EXPECT_TRUE(upper.getHasAim());
  // An element of another name is left unread and the patch keeps its default index 0; a null
  // element, by contrast, throws.
  kvMeasuredPatch other(parse("<Patch Index='5'/>"));
  EXPECT_EQ(other.getIndex(), 0);
  EXPECT_THROW(kvMeasuredPatch{QDomElement()}, vdt::shell::MissingObjectException);
}

// Chart attributes are read leniently: 12.9 is cut to 12, a word or a missing value gives 0, and a
// negative number stays as it is. Such charts hold no patches, so none of them is valid.
TEST_F(ChartXmlTest, ChartAttributesAsRead) {
  struct Case {
    const char* attributes;
    int64_t rows, columns, pages;
    int32_t layout;
  };
  // A missing or unknown name gives the engine's code of "Unknown".
  const int32_t unknown = Vantor::LookupInstrumentLayoutType("");
  // Makes sure the code compared below is really the engine's "Unknown" and not one of the named
  // layouts.
  EXPECT_EQ(Vantor::StringValue(unknown), "Unknown");
  const Case cases[] = {
      {"Rows='12.9' Cols='2' PageCount='1' kvInstrumentLayoutType='ZaDav 3'", 12, 2, 1, 6},
      {"Rows='many' Cols='-3' PageCount='2'", 0, -3, 2, unknown},
      {"Cols='1' PageCount='1' kvInstrumentLayoutType='Nothing known'", 0, 1, 1, unknown},
  };
  for (const Case& c : cases) {
    kvChartMeasurementGrid g(parse(QStringLiteral("<kvChart %1/>").arg(c.attributes)));
    EXPECT_EQ(g.getNumberPatchRows(), c.rows) << c.attributes;
    EXPECT_EQ(g.getNumberPatchColumns(), c.columns) << c.attributes;
    EXPECT_EQ(g.getPageCount(), c.pages) << c.attributes;
    EXPECT_EQ(g.getInstrumentLayoutType(), c.layout) << c.attributes;
    EXPECT_EQ(g.getVerificationReferenceName(), "");
    EXPECT_FALSE(g.isValid());
  }
  // As with patches, an element of another name is not read, even though its attribute would fit.
  kvChartMeasurementGrid wrong(parse("<Chart Rows='3'/>"));
  EXPECT_EQ(wrong.getNumberPatchRows(), 0);
}

TEST_F(ChartXmlTest, EarlierPassesSurviveAnEmptyCurrentPass) {
  auto g = sample();
  g->setNumberOfAveragingPasses(3);
  for (int pass = 0; pass < 2; ++pass) {
    g->setAveragingIndex(pass);
    // Pass 0 gets L 90 and a first band of 0.5, pass 1 gets 92 and 0.6. The file should hold their
    // averages, 91 and 0.55.
    g->getOriginalPatch(0)->setMeasuredValue(lab(90 + 2 * pass, 0, 0), kWhite,
                                             spectrum(onGrid({0.5 + pass * 0.1, 0.6})));
  }
  // Makes an empty pass the current one. If saving took the current pass alone, the patch would be
  // written without its measurement.
  g->setAveragingIndex(2);  // the third pass is not measured yet
  const QString file = vdt::test::makeTempFolder("xml") + "/passes.xml";
  g->Save(file);
  kvChartMeasurementGrid back(file);
  const auto p = back.getOriginalPatch(0);
  // The passes are not kept apart in the file: the average comes back as a single measurement.
  EXPECT_EQ(p->getAveragingCount(), 1);
  EXPECT_EQ(coords(p->getMeasuredValue()), (QVector<double>{91, 0, 0}));
  const QVector<double> sp = coords(p->getMeasuredSpectralValue());
  ASSERT_EQ(sp.size(), 36);
  EXPECT_NEAR(sp[0], 0.55, 1e-6);
  // Never measured, or cleared: no "MesuredColor".
  EXPECT_FALSE(back.getOriginalPatch(2)->getHasMeasuredValue("lab"));
  // Position 0 is the only measured patch, so the element may occur once in the file.
  EXPECT_EQ(vdt::test::readFile(file).count("<MesuredColor>"), 1);
}

TEST_F(ChartXmlTest, FilesThatAreNotCharts) {
  const QString folder = vdt::test::makeTempFolder("xml");
  auto g = sample();
  QVector<double> bands;
  // 36 differing values, from 0.5 to 0.85. With equal ones a lost or doubled band could not be
  // told by its neighbours, and the replacements below would not find their place.
  for (int i = 0; i < 36; ++i)
    bands << 0.5 + 0.01 * i;
  g->getOriginalPatch(2)->setMeasuredValue(lab(56, -36, -49), kWhite, spectrum(bands));
  g->Save(folder + "/good.reference");
  // Trimmed, so that cutting a single byte takes the closing bracket of the document and not a
  // line end.
  const QByteArray good = vdt::test::readFile(folder + "/good.reference").trimmed();
  {
    // Shows first that the unchanged file is read. Otherwise a refusal below could come from
    // something other than the damage.
    kvChartMeasurementGrid whole(folder + "/good.reference");
    ASSERT_TRUE(whole.isValid());
    EXPECT_EQ(whole.getOriginalPatch(2)->getMeasuredSpectralValue()->getCoordinates().size(), 36);
  }
  struct Case { const char* name; QByteArray bytes; };
  QVector<Case> cases = {
      {"empty file", ""},
      {"not XML", "hello"},
      {"another root", "<?xml version=\"1.0\"?><Chart><kvChart Rows='1' Cols='2' PageCount='1'/></Chart>"},
      {"no chart element", "<Document><kvPatch Index='1'/></Document>"},
  };
  // A patch the engine cannot read ends the reading part way: no half chart.
  QByteArray badPatch = good;
  badPatch.replace("<kvColorData>56 -36 -49</kvColorData>", "<kvColorData>56 -36</kvColorData>");
  // QByteArray::replace changes nothing when the text is not found. Without this check, a change
  // in the written format would put the good file among the bad ones; the same check follows each
  // replacement below.
  ASSERT_NE(badPatch, good);
  cases.append({"a Lab colour of two values", badPatch});
  // A colour value that is no finite number is not read as 0 or infinity.
  for (const char* value : {"nan", "inf", "-Infinity", "1e999", "-36,5", "-36abc"}) {
    // The first two values cover words and overflow, the last ones a decimal comma and trailing
    // letters, where a lenient parser would stop early and take -36.
    QByteArray notFinite = good;
    notFinite.replace("<kvColorData>56 -36 -49</kvColorData>", QByteArray("<kvColorData>56 ") + value + " -49</kvColorData>");
    ASSERT_NE(notFinite, good);
    cases.append({"a colour value that is no finite number", notFinite});
  }
  // A colour space that is no number is not read as XYZ: the Lab colour
  // would be saved back as an XYZ one.
  for (const char* space : {"nan", "", "--5", "inf", "Lab"}) {
    QByteArray noSpace = good;
    noSpace.replace("kvColorSpace=\"1\"><kvColorData>56 -36 -49",
                    QByteArray("kvColorSpace=\"") + space + "\"><kvColorData>56 -36 -49");
    ASSERT_NE(noSpace, good);
    cases.append({"a colour space that is no number", noSpace});
  }
  // A measured colour in a space no measurement is written in is not
  // skipped (the patch would read as unmeasured, and the next save would
  // drop its reading); nor is one whose space is missing or misspelt.
  for (const QByteArray& attribute : {QByteArray("kvColorSpace=\"9\""), QByteArray("kvColorSpace=\"13\""),
                                      QByteArray("kvColorSpace=\"30\""), QByteArray("kvColorSpace=\"99\""),
                                      QByteArray("kvColorSpacf=\"1\"")}) {
    // Codes 9, 13, 30 and 99 are numbers and pass as such; they are refused because of where they
    // stand. In the misspelt case the reader finds no attribute of the right name.
    QByteArray wrongSpace = good;
    wrongSpace.replace("kvColorSpace=\"1\"><kvColorData>56 -36 -49", attribute + "><kvColorData>56 -36 -49");
    ASSERT_NE(wrongSpace, good);
    cases.append({"a measured colour of a wrong colour space", wrongSpace});
  }
  {
    QByteArray noAttribute = good;
    noAttribute.replace(" kvColorSpace=\"1\"><kvColorData>56 -36 -49", "><kvColorData>56 -36 -49");
    ASSERT_NE(noAttribute, good);
    cases.append({"a measured colour without its colour space", noAttribute});
  }
  // A colour whose count of numbers does not fit its space, or a device
  // colour in a space no device colour is in, would be saved back without
  // its values (or its bands moved): the file is not read.
  const struct {
    const char* name;
    // Each search text occurs once in the good file, so just one colour is damaged. The two
    // spectra end up with 35 and 37 numbers in place of 36.
    QByteArray from, to;
  } damaged[] = {
      {"a device colour of code 99", "kvColorSpace=\"9\"><kvColorData>100 0 0 0", "kvColorSpace=\"99\"><kvColorData>100 0 0 0"},
      {"a device colour of the Lab code", "kvColorSpace=\"9\"><kvColorData>100 0 0 0", "kvColorSpace=\"1\"><kvColorData>100 0 0 0"},
      {"a device colour of the XYZ code", "kvColorSpace=\"9\"><kvColorData>100 0 0 0", "kvColorSpace=\"0\"><kvColorData>100 0 0 0"},
      {"a CMYK colour of three numbers", "<kvColorData>100 0 0 0</kvColorData>", "<kvColorData>0 20 30</kvColorData>"},
      {"a CMYK colour of no numbers", "<kvColorData>100 0 0 0</kvColorData>", "<kvColorData></kvColorData>"},
      {"a measured Lab under the spectral code", "kvColorSpace=\"1\"><kvColorData>56 -36 -49", "kvColorSpace=\"12\"><kvColorData>56 -36 -49"},
      {"a measured Lab of no numbers", "<kvColorData>56 -36 -49</kvColorData>", "<kvColorData/>"},
      {"a Lab of four numbers", "<kvColorData>56 -36 -49</kvColorData>", "<kvColorData>56 -36 -49 1</kvColorData>"},
      {"a spectrum missing one number", "<kvColorData>0.5 0.51 0.52 ", "<kvColorData>0.5 0.52 "},
      {"a spectrum of one number more", "<kvColorData>0.5 0.51 0.52 ", "<kvColorData>0.5 0.5 0.51 0.52 "},
  };
  for (const auto& d : damaged) {
    QByteArray bytes = good;
    bytes.replace(d.from, d.to);
    ASSERT_NE(bytes, good) << d.name;
    cases.append({d.name, bytes});
  }
  // Cut anywhere, the file is not a chart.
  for (int cut : {good.size() - 1, good.size() - 12, good.size() / 2, good.size() / 3, 60})
    cases.append({"truncated", good.left(cut)});
  for (const Case& c : cases) {
    const QString file = folder + "/bad.reference";
    vdt::test::writeFile(file, c.bytes);
    // The constructor does not throw on a bad file. What it leaves must be wholly empty, without
    // patches, pages or path, so that a half-read chart cannot be taken for a real one.
    kvChartMeasurementGrid read(file);
    EXPECT_FALSE(read.isValid()) << c.name;
    EXPECT_EQ(read.getPatchCount(), 0) << c.name;
    EXPECT_EQ(read.getPageCount(), 0) << c.name;
    EXPECT_EQ(read.getOriginalFolder(), "") << c.name;
    // Reading must leave the file on disk as it was, even when it is refused.
    EXPECT_EQ(vdt::test::readFile(file), c.bytes) << c.name;
  }
  // A file that does not exist and a null path end the same way as a damaged file: no exception,
  // an invalid chart.
  kvChartMeasurementGrid missing(folder + "/none.reference");
  EXPECT_FALSE(missing.isValid());
  kvChartMeasurementGrid nothing{QString()};
  EXPECT_FALSE(nothing.isValid());
}

// A chart without patches can be saved and read back. It is invalid for lack of patches, yet it
// keeps its page count of 1, whereas a refused file gives 0.
TEST_F(ChartXmlTest, EmptyChart) {
  kvChartMeasurementGrid empty(QStringList{}, {}, {}, 1, 2, 2, 3, false);
  const QString file = vdt::test::makeTempFolder("xml") + "/empty.xml";
  empty.Save(file);
  EXPECT_FALSE(vdt::test::readFile(file).contains("kvPatch"));
  kvChartMeasurementGrid back(file);
  EXPECT_FALSE(back.isValid());
  EXPECT_EQ(back.getPageCount(), 1);
}

TEST_F(ChartXmlTest, SaveIsAtomic) {
  const QString folder = vdt::test::makeTempFolder("xml");
  auto g = sample();
  // A folder that cannot be written: the save fails and reports it.
  EXPECT_THROW(g->Save(folder + "/missing/sub/c.reference"), vdt::shell::SaveFailedException);
  // A file in place is replaced whole; nothing is left beside it.
  vdt::test::writeFile(folder + "/c.reference", "old contents");
  g->Save(folder + "/c.reference");
  EXPECT_TRUE(kvChartMeasurementGrid(folder + "/c.reference").isValid());
  // The listing covers the whole folder, so a temporary file left by the save would show here.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"c.reference"});
  g->Save(QString());  // no file: nothing happens
}

// A reference whose file would not read back as the chart is a failed save:
// it says why, and the file that was there stays.
TEST_F(ChartXmlTest, AReferenceThatDoesNotReadBackFailsAndKeepsTheFileThatWasThere) {
  const QChar half(0xD800);  // half of a character pair, which no UTF-8 file holds
  // Each case damages the chart in memory, through calls that accept the value, so the fault is
  // first noticed when the saved file is read back.
  const struct {
    const char* what;
    std::function<void(kvChartMeasurementGrid&)> damage;
  } cases[] = {
      {"a patch name cut in half a character", [&](kvChartMeasurementGrid& g) {
         g.getOriginalPatch(2)->setPatchName(QStringLiteral("Cyan") + half);
       }},
      {"a chart name cut in half a character", [&](kvChartMeasurementGrid& g) {
         g.setTestChartName(QStringLiteral("Proof") + half);
       }},
      {"a measured spectrum of two bands, off the chart's grid", [](kvChartMeasurementGrid& g) {
         // Two bands where a chart's spectrum has 36: the setter takes them, but the reader
         // refuses a spectrum of that length.
         g.getOriginalPatch(3)->setMeasuredValue(lab(48, 70, -3), kWhite, spectrum({0.25, 0.5}));
       }},
  };
  const QString folder = vdt::test::makeTempFolder("xml");
  const QString file = folder + "/kept.reference";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so that a file replaced by one case cannot affect the next.
    vdt::test::writeFile(file, "the file that was there");
    auto g = sample();
    c.damage(*g);
    try {
      g->Save(file);
      // Without this line a save that went through would pass unnoticed, as the checks in the
      // handler run only after an exception.
      ADD_FAILURE() << "the save succeeded";
    } catch (const vdt::shell::ReadBackFailedException& e) {
      // Each written file is one the program's reader refuses.
      EXPECT_EQ(QString::fromUtf8(e.what()), file + " does not read back as the chart: it reads as no chart.");
    }
    EXPECT_EQ(vdt::test::readFile(file), QByteArray("the file that was there"));
    // Hidden files are listed too, because a temporary file may have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.reference"});
  }
}

// A copy carries what the file format carries and no more. Paper format, orientation, chart
// format, passes and page conditions fall back to their defaults, so code that needs them has to
// set them again on the copy.
TEST_F(ChartXmlTest, CopyHoldsWhatTheFormatCarries) {
  auto g = sample();
  g->setPaperFormat(2);
  g->setPaperOrientation(1);
  g->setTestChartFormat("Format");
  g->setNumberOfAveragingPasses(2);
  g->setAveragingIndex(1);
  // Measured in the second pass, while the first stays empty; the copy has it as its plain
  // measurement at index 0.
  g->getOriginalPatch(0)->setMeasuredValue(lab(93, 0, 0), kWhite, nullptr);
  Extensions::Dictionary d;
  d.setValue("Device", "ZaDav 2");
  g->getPageAtIndex(0)->setProperty(d);
  const auto copy = g->Copy();
  EXPECT_EQ(copy->getPatchCount(), 4);
  // The patches are new objects, so changes to the copy do not reach the original.
  EXPECT_NE(copy->getOriginalPatch(0), g->getOriginalPatch(0));
  EXPECT_EQ(copy->getTestChartName(), g->getTestChartName());
  EXPECT_EQ(copy->getInstrumentLayoutType(), 4);
  EXPECT_EQ(copy->getPageCount(), 2);
  EXPECT_EQ(copy->getVerificationReferenceName(), "ISO 12647-2");
  EXPECT_EQ(copy->GetPaperFormat(), "Custom");
  EXPECT_EQ(copy->getPaperOrientation(), "Portrait");
  EXPECT_EQ(copy->getTestChartFormat(), "");
  EXPECT_EQ(copy->getAveragingIndex(), 0);
  EXPECT_EQ(copy->getNumberOfAveragingPasses(), 0);
  EXPECT_EQ(copy->getProperties().value("Device").toString(), "");
  EXPECT_EQ(coords(copy->getOriginalPatch(0)->getMeasuredValue()), (QVector<double>{93, 0, 0}));
  // Each patch must also sit in the same cell as before; -1 stands for an empty cell on either
  // side.
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < copy->getPageAtIndex(k)->getRowCount(); ++r) {
      const auto a = g->getPageAtIndex(k)->getPatchAtGridPosition(r, 0);
      const auto b = copy->getPageAtIndex(k)->getPatchAtGridPosition(r, 0);
      EXPECT_EQ(a ? a->getIndex() : -1, b ? b->getIndex() : -1);
    }
}

TEST_F(ChartXmlTest, WorkingStandardReference) {
  auto g = sample();
  for (int i : {0, 2, 3})
    g->getOriginalPatch(i)->setMeasuredValue(lab(40 + i, 1, 2), kWhite, nullptr);
  // The standard is made on a copy, because CreateWorkingStandard takes the measurements away and
  // the measured chart would lose them.
  auto copy = g->Copy();
  copy->CreateWorkingStandard();
  copy->setTestChartName("My standard");
  const QString file = vdt::test::makeTempFolder("xml") + "/std.reference";
  copy->Save(file);
  // The measurements have turned into references, so none is left to be written.
  EXPECT_FALSE(vdt::test::readFile(file).contains("MesuredColor"));
  kvChartMeasurementGrid back(file);
  ASSERT_TRUE(back.isValid());
  EXPECT_EQ(back.getTestChartName(), "My standard");
  // The patch at position 3 was measured as 40 + 3 = 43, which has replaced its earlier reference
  // of 48, 74, -3.
  EXPECT_EQ(coords(back.getOriginalPatch(3)->getReferenceValue()), (QVector<double>{43, 1, 2}));
  EXPECT_TRUE(back.getOriginalPatch(3)->getHasAim());
}
