// Reading CxF3 text: the reader reads in place what it can and leaves the
// rest to Qt's XML reader. Whichever input takes a text, the document read
// is the same, and a broken text fails with Qt's message.

#include "cxf3/Cxf3Document.h"
#include "cxf3/Cxf3XmlInput.h"

#include "core/Errors.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

using namespace vantor::cxf3;

namespace {

constexpr const char* kCheck = "<?reading-check?>";

// The same text with a processing instruction before its root, which the
// in-place input does not take: Qt's reader reads it.
std::string forQt(const std::string& text) {
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (at + 1 < text.size() && text[at + 1] != '?' && text[at + 1] != '!')
      break;
    ++at;
  }
  if (at == std::string::npos)
    return text + kCheck;
  return text.substr(0, at) + kCheck + text.substr(at);
}

// Whether the in-place input walks the whole root element.
bool fastTakes(const std::string& text) {
  try {
    FastXmlInput in(text);
    if (!in.readNextStartElement())
      return false;
    in.skipCurrentElement();
    return true;
  } catch (const FastXmlInput::Unsupported&) {
    return false;
  }
}

// What reading gives: the document as the engine writes it (creation dates
// fixed where the text had none, so that the clock does not enter), with
// what reading refused and noted; or the error with its message.
std::string outcome(const std::string& text) {
  std::string message;
  try {
    Document doc = read(text, message);
    const std::string fixed = "2020-02-02T02:02:02Z";
    if (doc.created.empty())
      doc.created = fixed;
    for (CxfObject& o : doc.objects)
      if (o.created.empty())
        o.created = fixed;
    std::string out = write(doc);
    for (const std::string& line : doc.refused)
      out += "\nrefused: " + line;
    for (const std::string& line : doc.notes)
      out += "\nnoted: " + line;
    return out;
  } catch (const vantor::Error& e) {
    return "error " + std::to_string(e.code()) + ": " + message;
  }
}

std::string document(const std::string& body, const std::string& root = "cc:CxF",
                     const std::string& declarations = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " xmlns:cc=\"" + kCoreNamespace + "\" xmlns:kv=\"" +
         kEngineNamespace + "\"" + declarations + ">\n" + body + "\n</" + root + ">\n";
}

// One object of each kind of value measurement files hold.
const std::string kObjects = R"(<cc:FileInformation><cc:Creator>Maker &amp; Sons</cc:Creator>
<cc:CreationDate>2024-05-06T07:08:09Z</cc:CreationDate><cc:Tag Name="KvAppName" Value='Ondrana'/></cc:FileInformation>
<cc:Resources><cc:ObjectCollection>
<cc:Object ObjectType="Target" Name="A1 &lt;first&gt;" Id="c1"><cc:CreationDate>2024-05-06T07:08:09Z</cc:CreationDate>
<!-- the device value -->
<cc:DeviceColorValues><cc:ColorCMYK ColorSpecification="Unknown"><cc:Cyan>10</cc:Cyan><cc:Magenta> 20 </cc:Magenta>
<cc:Yellow>30</cc:Yellow><cc:Black>0</cc:Black></cc:ColorCMYK></cc:DeviceColorValues>
<cc:TagCollection Name="Location"><cc:Tag Name="Row" Value="1"/><cc:Tag Name="Column" Value="2"/></cc:TagCollection>
</cc:Object>
<cc:Object ObjectType="Measured" Name="A1" Id="c2"><cc:CreationDate>2024-05-06T07:08:09Z</cc:CreationDate>
<cc:ColorValues><cc:ReflectanceSpectrum ColorSpecification="M0" StartWL="400">0.1 0.2 0.3 0.4</cc:ReflectanceSpectrum>
<cc:ColorCIELab ColorSpecification="M0"><cc:L>50</cc:L><cc:A>-1.5</cc:A><cc:B>+2</cc:B></cc:ColorCIELab>
<cc:CustomSpectrum ColorSpecification="M0"><cc:SpectralPoint WL="400">0.1</cc:SpectralPoint>
<cc:SpectralPoint WL="410">0.2</cc:SpectralPoint></cc:CustomSpectrum></cc:ColorValues>
</cc:Object>
</cc:ObjectCollection>
<cc:ColorSpecificationCollection><cc:ColorSpecification Id="M0"><cc:MeasurementSpec>
<cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType><cc:WavelengthRange StartWL="400" Increment="10"/>
<cc:CalibrationStandard>KvGA</cc:CalibrationStandard></cc:MeasurementSpec></cc:ColorSpecification>
</cc:ColorSpecificationCollection></cc:Resources>
<cc:CustomResources><kv:CustomAttributes Paper="Gloss &quot;A&quot;" kv:Own="x"/>
<kv:DisplayParams Ambient="64.5" Gamma="2.35"/></cc:CustomResources>)";

TEST(Cxf3Reading, TextsTakenInPlaceReadAsQtReadsThem) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"every kind of value", document(kObjects)},
      {"a byte-order mark, no declaration", "\xEF\xBB\xBF" + document(kObjects).substr(39)},
      {"the core as the default namespace",
       "<CxF xmlns=\"" + std::string(kCoreNamespace) + "\" xmlns:kv=\"" + kEngineNamespace +
           "\"><Resources><ObjectCollection><Object ObjectType=\"T\" Name=\"n\" Id=\"c7\"><ColorValues>"
           "<ColorCIELab ColorSpecification=\"M1\"><L>1</L><A>2</A><B>3</B></ColorCIELab></ColorValues>"
           "</Object></ObjectCollection></Resources></CxF>"},
      {"a namespace declared again inside",
       document("<cc:Resources xmlns:x=\"urn:other\"><x:Skipped a=\"1\"><cc:Object/></x:Skipped>"
                "<cc:ObjectCollection xmlns:cc=\"" + std::string(kCoreNamespace) +
                "\"><cc:Object ObjectType=\"T\" Name=\"&apos;q&apos;\" Id=\"c3\"/></cc:ObjectCollection></cc:Resources>")},
      {"a root of another namespace", document("", "x:CxF", " xmlns:x=\"urn:other\"")},
      // Walked in place, but a text that Qt trims of a Unicode space is
      // left to Qt when it is read.
      {"trimmed Unicode space", document("<cc:FileInformation><cc:Creator>C\xC2\xA0</cc:Creator></cc:FileInformation>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(fastTakes(c.text));
    EXPECT_FALSE(fastTakes(forQt(c.text)));
    EXPECT_EQ(outcome(c.text), outcome(forQt(c.text)));
  }
  // The values are there, not only the same.
  std::string message;
  EXPECT_EQ(read(document(kObjects), message).creator, "Maker & Sons");
  const std::string written = outcome(document(kObjects));
  EXPECT_NE(written.find("A1 &lt;first&gt;"), std::string::npos) << written;
  EXPECT_NE(written.find("Gloss &quot;A&quot;"), std::string::npos) << written;
  EXPECT_NE(written.find("Ambient=\"64.5\""), std::string::npos) << written;
  EXPECT_NE(written.find("0.1 0.2 0.3 0.4"), std::string::npos) << written;
}

TEST(Cxf3Reading, TextsLeftToQtReadAsQtReadsThem) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string body = "<cc:FileInformation><cc:Creator>C</cc:Creator></cc:FileInformation>";
  const std::vector<Case> cases = {
      {"character data section", document("<cc:FileInformation><cc:Creator><![CDATA[a<b]]></cc:Creator></cc:FileInformation>")},
      {"character reference", document("<cc:FileInformation><cc:Creator>&#65;</cc:Creator></cc:FileInformation>")},
      {"carriage returns", document(body + "\r\n")},
      {"a tab in an attribute", document("<cc:FileInformation><cc:Tag Name=\"a\tb\" Value=\"v\"/></cc:FileInformation>")},
      {"a document type", "<!DOCTYPE CxF>" + document(body)},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + document(body).substr(39)},
      {"text that is no UTF-8", document("<cc:FileInformation><cc:Creator>\xE9</cc:Creator></cc:FileInformation>")},
      {"mismatched end", document("<cc:FileInformation><cc:Creator>C</cc:Creatr></cc:FileInformation>")},
      {"unbound prefix", document("<cc:FileInformation><q:Creator>C</q:Creator></cc:FileInformation>")},
      {"attribute given twice", document("<cc:FileInformation><cc:Tag Name=\"a\" Name=\"b\"/></cc:FileInformation>")},
      {"unknown entity", document("<cc:FileInformation><cc:Creator>&nbsp;</cc:Creator></cc:FileInformation>")},
      {"a document cut short", document(kObjects).substr(0, 900)},
      {"no root", std::string("<?xml version=\"1.0\"?>\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(fastTakes(c.text));
    EXPECT_EQ(outcome(c.text), outcome(forQt(c.text)));
  }
  // A broken text fails with Qt's message.
  EXPECT_EQ(outcome(document(kObjects).substr(0, 900)).rfind("error ", 0), 0u);
  EXPECT_NE(outcome(cases[7].text).find("XML error at line"), std::string::npos) << outcome(cases[7].text);
}

// A wavelength range that is no range is not read as the default grid
// without a word: the refused values name it, so that every reader refuses
// the document. A range is read as it stands.
TEST(Cxf3Reading, AWavelengthRangeThatIsNoRangeIsRefusedByName) {
  const std::string sound = "StartWL=\"400\" Increment=\"10\"";
  ASSERT_NE(kObjects.find(sound), std::string::npos);
  const auto withRange = [&](const std::string& range) {
    std::string text = kObjects;
    return document(text.replace(text.find(sound), sound.size(), range));
  };
  const char* const ranges[] = {
      "StartWL=\"400\" Increment=\"0\"",    "StartWL=\"400\" Increment=\"-10\"",
      "StartWL=\"400\" Increment=\"NaN\"",  "StartWL=\"400\" Increment=\"INF\"",
      "StartWL=\"400\" Increment=\"1e300\"", "StartWL=\"400\" Increment=\"\"",
      "StartWL=\"INF\" Increment=\"10\"",   "StartWL=\"NaN\" Increment=\"10\"",
      "StartWL=\"0\" Increment=\"10\"",     "StartWL=\"-5\" Increment=\"10\"",
      "Increment=\"10\"",
  };
  for (const char* range : ranges) {
    SCOPED_TRACE(range);
    std::string message;
    const Document doc = read(withRange(range), message);
    ASSERT_EQ(doc.refused.size(), 1u);
    EXPECT_NE(doc.refused[0].find("cc:WavelengthRange"), std::string::npos) << doc.refused[0];
    EXPECT_NE(doc.refused[0].find("of specification 'M0' is no wavelength range"), std::string::npos)
        << doc.refused[0];
    ASSERT_NE(doc.findSpec("M0"), nullptr);
    EXPECT_FALSE(doc.findSpec("M0")->hasRange);
    // Qt's reader says the same.
    EXPECT_EQ(outcome(withRange(range)), outcome(forQt(withRange(range))));
  }
  for (const char* range : {"StartWL=\"380\" Increment=\"20\"", "StartWL=\"400\" Increment=\"10\""}) {
    SCOPED_TRACE(range);
    std::string message;
    const Document doc = read(withRange(range), message);
    EXPECT_TRUE(doc.refused.empty());
    ASSERT_NE(doc.findSpec("M0"), nullptr);
    EXPECT_TRUE(doc.findSpec("M0")->hasRange);
  }
}

// The main program's earlier versions wrote as the range the page's range
// text without its end, repeated as each spectrum's first wavelength, with
// the step its leading number gives over the spectra's intervals (for 4
// readings from 400, trunc(-400 / 3) = -133), or "0" for no text with the
// whole grid's readings: read on the engine's grid from that number. A spectrum's first wavelength that is none is refused, and not
// read, where its range is no such range.
TEST(Cxf3Reading, TheMainProgramsEarlierRangeIsReadOnTheGrid) {
  const std::string range = "StartWL=\"400\" Increment=\"10\"", spectrum = "M0\" StartWL=\"400\"";
  ASSERT_NE(kObjects.find(range), std::string::npos);
  ASSERT_NE(kObjects.find(spectrum), std::string::npos);
  const auto edited = [&](const std::string& rangeTo, const std::string& spectrumStart) {
    std::string text = kObjects;
    text.replace(text.find(range), range.size(), rangeTo);
    text.replace(text.find(spectrum), spectrum.size(), "M0\" StartWL=\"" + spectrumStart + "\"");
    return document(text);
  };
  const struct {
    const char *range, *spectrumStart;
    double first;
  } readCases[] = {
      {"StartWL=\"400\" Increment=\"-133\"", "400", 400},
      {"StartWL=\"400-700\" Increment=\"-133\"", "400-700", 400},
  };
  for (const auto& c : readCases) {
    SCOPED_TRACE(c.range);
    const std::string text = edited(c.range, c.spectrumStart);
    std::string message;
    const Document doc = read(text, message);
    EXPECT_TRUE(doc.refused.empty()) << doc.refused.front();
    const Spec* spec = doc.findSpec("M0");
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(spec->hasRange);
    EXPECT_EQ(spec->startWL, c.first);
    EXPECT_EQ(spec->increment, 10);
    ASSERT_EQ(doc.objects.size(), 2u);
    ASSERT_EQ(doc.objects[1].values.size(), 3u);
    const auto& spectral = doc.objects[1].values[0].color;
    EXPECT_EQ(spectral.space, KV_CS_SPECTRAL);
    EXPECT_EQ(spectral.start, c.first);
    EXPECT_EQ(spectral.interval, 10);
    EXPECT_EQ(outcome(text), outcome(forQt(text)));
  }
  const struct {
    const char *range, *spectrumStart, *named;
  } refusedCases[] = {
      // 4 readings from 400 would have been given -133.
      {"StartWL=\"400-700\" Increment=\"-10\"", "400-700", "StartWL=\"400-700\" Increment=\"-10\""},
      {"StartWL=\"400\" Increment=\"10\"", "400-700", "cc:ReflectanceSpectrum has no valid StartWL (object 'A1')"},
      {"StartWL=\"400-700\" Increment=\"-133\"", "400-710", "cc:ReflectanceSpectrum has no valid StartWL (object 'A1')"},
      {"StartWL=\"400-700\" Increment=\"-133\"", "INF", "cc:ReflectanceSpectrum has no valid StartWL (object 'A1')"},
  };
  for (const auto& c : refusedCases) {
    SCOPED_TRACE(std::string(c.range) + ", spectrum from " + c.spectrumStart);
    const std::string text = edited(c.range, c.spectrumStart);
    std::string message;
    const Document doc = read(text, message);
    ASSERT_FALSE(doc.refused.empty());
    EXPECT_TRUE(std::any_of(doc.refused.begin(), doc.refused.end(),
                            [&](const std::string& line) { return line.find(c.named) != std::string::npos; }))
        << doc.refused[0];
    // The spectrum is not read; the Lab value and the points are.
    ASSERT_EQ(doc.objects.size(), 2u);
    EXPECT_EQ(doc.objects[1].values.size(), 2u);
    EXPECT_EQ(outcome(text), outcome(forQt(text)));
  }
  // No range text at all: its spectra hold the whole grid, never 4 readings
  // (nor the 18 of a 20 nm document), which would be read squeezed onto it.
  std::string message;
  const Document doc = read(edited("StartWL=\"\" Increment=\"0\"", ""), message);
  ASSERT_FALSE(doc.refused.empty());
  EXPECT_NE(doc.refused.front().find("StartWL=\"\" Increment=\"0\" of specification 'M0' is no wavelength range"),
            std::string::npos)
      << doc.refused.front();
}

// The files the repository holds, ours and other programs', read as Qt's
// reader reads them; the engine's own are read in place.
TEST(Cxf3Reading, StoredFilesReadAsQtReadsThem) {
  int files = 0, inPlace = 0;
  for (const char* folder : {VANTOR_CXF3_DATA_DIR, VANTOR_CXF3_GOLDEN_DIR}) {
    QDirIterator it(QString::fromUtf8(folder), {QStringLiteral("*.cxf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
      const std::string text = file.readAll().toStdString();
      SCOPED_TRACE(file.fileName().toStdString());
      EXPECT_EQ(outcome(text), outcome(forQt(text)));
      ++files;
      inPlace += fastTakes(text) ? 1 : 0;
    }
  }
  EXPECT_GE(files, 10);
  EXPECT_GE(inPlace, files / 2);
}

}  // namespace
