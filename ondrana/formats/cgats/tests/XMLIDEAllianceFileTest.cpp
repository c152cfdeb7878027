// The quality-report XML of a print-QA wedge: written by the program's writer,
// read back namespace-aware and compared with the record's patches and the
// engine's differences.

#include "formats/cgats/XMLIDEAllianceFile.h"

#include "core/ColorEngine.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PrinterQAInfo.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qualityreport {

using NS = XMLIDEAllianceFile;

// Gives 36 reflectance values, one for each 10 nm step from 380 to 730 nm, the range the wedge
// test expects in the file. The sine keeps every value between 0.135 and 0.765, so none is zero or
// above one. The index i shifts the phase, so two samples do not share a curve.
std::vector<double> spectrumOf(int i) {
  std::vector<double> values;
  for (int band = 0; band < 36; ++band) values.push_back(0.1 + 0.7 * (0.5 + 0.45 * std::sin(0.13 * band + i)));
  return values;
}

// Reference and sample of one index differ by fixed offsets: L* by +0.75, b* by -1.5, a* not at
// all. For i = 2 the reference is 22, -29, 14.5 and the sample 22.75, -29, 13. A writer that mixed
// up the two, or took a neighbour's reference, would therefore miss the 1e-4 tolerance of
// expectLab.
std::vector<double> labOf(int i, bool reference) {
  return {20.0 + i + (reference ? 0.0 : 0.75), -30.0 + i * 0.5, 15.0 - i * 0.25 + (reference ? 0.0 : -1.5)};
}

// Every sample names the targets of the edge cases first, then distinct
// overprints.
std::vector<double> targetOf(int i) {
  // The order matters: the name, type and tint cases of the wedge test address these targets by
  // their index, 0 to 6.
  static const std::vector<std::vector<double>> kFixed = {
      {0, 0, 0, 0}, {100, 0, 0, 0}, {0, 40, 0, 0}, {0, 0, 99.99, 0}, {40, 40, 0, 0}, {12.5, 40, 0, 0},
      {3.10, 2.20, 2.20, 0.00}};
  if (i < static_cast<int>(kFixed.size())) return kFixed[static_cast<size_t>(i)];
  // The first computed target is that of i = 7, with cyan 7. Since cyan is the index itself, no
  // two targets are equal, which the search for a reference by its target depends on.
  return {1.0 * i, 50.0, 20.0, 5.0};
}

// Makes a patch with its target colour and, unless measuredValue is null, one M1 measurement that
// holds the value.
KvCT::Patch patchOf(const std::vector<double>& cmyk, KvCT::ColorValue* measuredValue) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::CmykColorValue(cmyk));
  if (measuredValue) {
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, &patch);
    measured->addColorValue(measuredValue);
    patch.addMeasuredColor(measured);
  }
  return patch;
}

// A 54-patch wedge: samples measured as L*a*b*, every third only as a
// spectrum; the references as L*a*b*, in reverse order.
PrinterQAInfo wedgeRecord(int count = 54) {
  PrinterQAInfo record;
  QList<KvCT::Patch> samples;
  QList<KvCT::Patch> references;
  for (int i = 0; i < count; ++i) {
    // Indexes 2, 5, 8 and so on carry a spectrum and no L*a*b*, so the writer has to compute their
    // L*a*b* itself. In a wedge of 54 patches these are 18.
    KvCT::ColorValue* measured = i % 3 == 2
                                     ? static_cast<KvCT::ColorValue*>(new KvCT::SpectralColorValue(
                                           spectrumOf(i), eDeviceCalibrationStandard(1)))
                                     : new KvCT::LabColorValue(labOf(i, false), KvCT::KvIlluminantType(1), KvCT::KvObserverType(0));
    samples.append(patchOf(targetOf(i), measured));
    // Prepending puts the reference of sample i at place count - 1 - i, so pairing by position
    // would give wrong colours. It also makes the last reference that of sample 0, which the
    // failure cases rely on.
    references.prepend(patchOf(targetOf(i), new KvCT::LabColorValue(labOf(i, true), KvCT::KvIlluminantType(1), KvCT::KvObserverType(0))));
  }
  record.controlWedgePatches = samples;
  record.referencePatches = references;
  return record;
}

// The L*a*b* the report should show for sample i: the measured one, or for every third sample the
// one computed from its spectrum. The conversion uses the same illuminant and observer values as
// the L*a*b* samples of wedgeRecord.
std::vector<double> sampleLab(int i) {
  if (i % 3 != 2) return labOf(i, false);
  KvCT::LabColorValue lab;
  // EXPECT rather than ASSERT, because googletest's ASSERT macros can only be used in functions
  // that return void.
  EXPECT_TRUE(KvCT::SpectralColorValue(spectrumOf(i), eDeviceCalibrationStandard(1))
                  .convertTo(lab, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return lab.coordinates();
}

// The umlauts, the ampersand, the angle brackets and the quotation marks must come back unchanged,
// so they test both the UTF-8 encoding and the XML escaping. The values are given by position and
// must follow the order of the members.
IDEAllianceOptionsInfo jobOptions() {
  return {QStringLiteral("Druckerei Müller & Söhne"), QStringLiteral("Köln"), QStringLiteral("Client <A>"),
          QStringLiteral("Brand"), QStringLiteral("JOB-17"), QStringLiteral("Coated 115 g"),
          QStringLiteral("Sat Dec 19 2026"), QStringLiteral("Proof of \"run\" 3")};
}

// A file that cannot be opened gives the same empty result as an empty one. For the log this means
// that a file not yet written counts as no lines.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString uri(NS::NamespaceRole role) { return QString::fromLatin1(NS::kNamespaces[role].uri); }

// Finds the one descendant of that name in the report's namespace, at any depth below parent. None
// or several is reported as a failure but does not stop the test; with none the returned element
// is null and its attributes read as empty.
QDomElement only(const QDomElement& parent, const char* name) {
  const QDomNodeList list = parent.elementsByTagNameNS(uri(NS::kQualityReport), QString::fromLatin1(name));
  EXPECT_EQ(list.size(), 1) << name;
  return list.item(0).toElement();
}

// Direct child elements in document order; text and comments between them are skipped.
QList<QDomElement> children(const QDomElement& parent) {
  QList<QDomElement> result;
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) result.append(e);
  return result;
}

// A missing attribute reads as an empty string, which is no number, so it fails here too instead
// of passing as 0.
double number(const QDomElement& element, const char* name) {
  bool ok = false;
  const double value = element.attribute(QString::fromLatin1(name)).toDouble(&ok);
  EXPECT_TRUE(ok) << name;
  return value;
}

void expectLab(const QDomElement& element, const std::vector<double>& lab) {
  EXPECT_NEAR(number(element, "L"), lab[0], 1e-4);
  EXPECT_NEAR(number(element, "a"), lab[1], 1e-4);
  EXPECT_NEAR(number(element, "b"), lab[2], 1e-4);
}

// Every test gets its own temporary directory, but the log is one named file used by all of them.
// Checks on the log must therefore compare with its state before the call.
class XMLIDEAllianceFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  Logger* log = Logger::instance(QStringLiteral("QualityReportTestLogger.txt"));
  QString path() const { return dir.filePath(QStringLiteral("report.xml")); }
  QStringList logLines() const {
    // Skipping empty parts keeps the line break at the end of the log from counting as one more
    // line.
    return QString::fromUtf8(contentOf(log->filePath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

TEST_F(XMLIDEAllianceFileTest, WedgeReadsBackToTheRecordsPatchesAndDifferences) {
  PrinterQAInfo record = wedgeRecord();
  IDEAllianceOptionsInfo options = jobOptions();
  XMLIDEAllianceFile writer(&record, log);
  ASSERT_TRUE(writer.saveFile(path(), QStringLiteral("ZaDav 3 Plus"), &options));

  const QByteArray bytes = contentOf(path());
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << bytes.left(60).constData();
  QDomDocument document;
  QString error;
  // The true turns on namespace processing. Without it localName and namespaceURI stay empty and
  // the searches by namespace in only() find nothing.
  ASSERT_TRUE(document.setContent(bytes, true, &error)) << error.toStdString();
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.localName(), QStringLiteral("QualityReport"));
  EXPECT_EQ(root.namespaceURI(), uri(NS::kQualityReport));
  // The schema locations, read by a namespace-aware stream reader.
  QXmlStreamReader reader(bytes);
  ASSERT_TRUE(reader.readNextStartElement());
  EXPECT_EQ(reader.namespaceUri().toString(), uri(NS::kQualityReport));
  // The attribute is a list of pairs separated by blanks, each a namespace followed by the place
  // of its schema, so splitting must give four parts in this order.
  EXPECT_EQ(reader.attributes().value(uri(NS::kSchemaInstance), QStringLiteral("schemaLocation")).toString().split(
                QLatin1Char(' ')),
            (QStringList{uri(NS::kQualityReport), QString::fromLatin1(NS::kNamespaces[NS::kQualityReport].schemaLocation),
                         uri(NS::kEpq), QString::fromLatin1(NS::kNamespaces[NS::kEpq].schemaLocation)}));
  EXPECT_EQ(root.attribute(QStringLiteral("Type")), QStringLiteral("Measurement"));
  QStringList topLevel;
  for (const QDomElement& e : children(root)) topLevel << e.localName();
  EXPECT_EQ(topLevel, (QStringList{"Context", "Conditions", "Measured", "Evaluation"}));

  // The job information as typed, the instrument by its name.
  const QDomElement printedBy = only(root, "PrintedBy");
  EXPECT_EQ(printedBy.attribute(QStringLiteral("CompanyName")), options.companyName);
  EXPECT_EQ(printedBy.attribute(QStringLiteral("Location")), options.location);
  EXPECT_EQ(only(root, "PrintedFor").attribute(QStringLiteral("CompanyName")), options.client);
  EXPECT_EQ(only(root, "JobDescription").text(), options.description);
  EXPECT_EQ(only(root, "MeasurementInformation").attribute(QStringLiteral("PrintedOn")), options.printedOn);
  EXPECT_EQ(only(root, "Substrate").attribute(QStringLiteral("Name")), options.substrate);
  // The job number is set in the options but must not appear anywhere in the file.
  EXPECT_FALSE(bytes.contains("JOB-17"));
  EXPECT_EQ(only(root, "MeasurementDevice").attribute(QStringLiteral("Model")), QStringLiteral("ZaDav 3 Plus"));
  const QDomElement condition = only(root, "MeasurementCondition");
  EXPECT_EQ(condition.attribute(QStringLiteral("Illuminant")), QStringLiteral("D50"));
  EXPECT_EQ(condition.attribute(QStringLiteral("Observer")), QStringLiteral("TwoDeg"));
  EXPECT_EQ(condition.attribute(QStringLiteral("UVFilter")), QStringLiteral("false"));

  const QList<QDomElement> references = children(only(root, "References"));
  const QList<QDomElement> samples = children(only(only(root, "Measured"), "Samples"));
  ASSERT_EQ(references.size(), 54);
  ASSERT_EQ(samples.size(), 54);
  for (int i = 0; i < 54; ++i) {
    SCOPED_TRACE(i);
    const QDomElement& reference = references[i];
    const QDomElement& sample = samples[i];
    // Ids count from 0 in the order of the samples. The record holds the references reversed, so
    // Reference.0 is written from the last entry of its list.
    EXPECT_EQ(reference.attribute(QStringLiteral("Id")), QStringLiteral("Reference.%1").arg(i));
    EXPECT_EQ(sample.attribute(QStringLiteral("Id")), QStringLiteral("Sample.%1").arg(i));
    EXPECT_EQ(sample.attribute(QStringLiteral("ReferenceId")), reference.attribute(QStringLiteral("Id")));
    // The reference is the one of the sample's target, wherever it stands.
    expectLab(reference, labOf(i, true));
    expectLab(sample, sampleLab(i));
    EXPECT_EQ(sample.attribute(QStringLiteral("Name")), reference.attribute(QStringLiteral("Name")));
    EXPECT_EQ(sample.attribute(QStringLiteral("Type")), reference.attribute(QStringLiteral("Type")));
    // The spectrum is written only where one was measured, while L*a*b* is expected on every
    // sample.
    EXPECT_EQ(sample.hasAttribute(QStringLiteral("Spectrum")), i % 3 == 2);
    EXPECT_FALSE(reference.hasAttribute(QStringLiteral("Spectrum")));
    const std::vector<double> a = labOf(i, true), b = sampleLab(i);
    double expected = 0;
    // The reference goes first and the sample second; some colour difference formulas give another
    // result when the two are swapped.
    ASSERT_TRUE(VantorSDKWrapper::instance()->deltaE(QVector<double>(a.begin(), a.end()),
                                                     QVector<double>(b.begin(), b.end()), expected));
    // The tolerance grows with the value: 1e-4 up to a difference of 1, and 5e-4 for a difference
    // of 5.
    EXPECT_NEAR(number(sample, "DeltaE"), expected, 1e-4 * std::max(1.0, expected));
  }
  const QDomElement spectral = samples[2];
  EXPECT_EQ(spectral.attribute(QStringLiteral("SpectrumStart")), QStringLiteral("380.0"));
  EXPECT_EQ(spectral.attribute(QStringLiteral("SpectrumEnd")), QStringLiteral("730.0"));
  const QStringList values = spectral.attribute(QStringLiteral("Spectrum")).split(QLatin1Char(' '));
  ASSERT_EQ(values.size(), 36);
  // Spectral values are written with two decimals. The first band of sample 2 is about 0.7364 and
  // so reads 0.74.
  EXPECT_EQ(values[0], QString::number(spectrumOf(2)[0], 'f', 2));

  // Names, types and tints of the edge cases; the 54-patch G7 table names
  // its grey.
  struct Case {
    int sample;
    const char* name;
    const char* type;
    const char* tint;
  };
  // Tints are cut, not rounded: 99.99 gives 99 and stays a Tint. A computed name writes fractions
  // with two decimals, as C12.50, while the grey has its name from the table, C3.1 instead of
  // C3.10. Overprints and greys have tint 0.
  const Case cases[] = {{0, "Substrate", "Substrate", "0"},          {1, "Cyan", "Solid", "100"},
                        {2, "Magenta", "Tint", "40"},                 {3, "Yellow", "Tint", "99"},
                        {4, "C40 M40 Y0 K0", "Overprint", "0"},       {5, "C12.50 M40 Y0 K0", "Overprint", "0"},
                        {6, "C3.1 M2.2 Y2.2 K0", "G7_GRAY", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    EXPECT_EQ(samples[c.sample].attribute(QStringLiteral("Name")), QString::fromUtf8(c.name));
    EXPECT_EQ(samples[c.sample].attribute(QStringLiteral("Type")), QString::fromUtf8(c.type));
    EXPECT_EQ(samples[c.sample].attribute(QStringLiteral("Tint")), QString::fromUtf8(c.tint));
    EXPECT_EQ(references[c.sample].attribute(QStringLiteral("Tint")), QString::fromUtf8(c.tint));
  }

  const QList<QDomElement> families = children(only(only(root, "Scoring"), "Families"));
  ASSERT_EQ(families.size(), 2);
  EXPECT_EQ(families[1].attribute(QStringLiteral("Score")), QStringLiteral("4.68"));
}

TEST_F(XMLIDEAllianceFileTest, EmptyWedgeGivesACompleteDocumentWithoutSamples) {
  PrinterQAInfo record;
  XMLIDEAllianceFile writer(&record, log);
  // Null options are allowed, and an empty instrument name is written as Unknown. The lists must
  // still be there as empty elements, since only() expects exactly one of each.
  ASSERT_TRUE(writer.saveFile(path(), QString(), nullptr));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(contentOf(path()), true));
  const QDomElement root = document.documentElement();
  EXPECT_TRUE(children(only(root, "References")).isEmpty());
  EXPECT_TRUE(children(only(only(root, "Measured"), "Samples")).isEmpty());
  EXPECT_EQ(only(root, "MeasurementDevice").attribute(QStringLiteral("Model")), QStringLiteral("Unknown"));
}

TEST_F(XMLIDEAllianceFileTest, FailuresKeepTheExistingFileAndLogTheirText) {
  struct Case {
    const char* what;
    std::function<void(PrinterQAInfo&)> spoil;
    const char* text;
  };
  // The first two cases hit the reference of sample 0, which is the last in the list, and the
  // third hits sample 1. The texts are compared literally, including the position at their start.
  const Case cases[] = {
      {"no reference for a target", [](PrinterQAInfo& r) { r.referencePatches.removeLast(); },
       "Sources/Common/XMLIDEAllianceFile:226 XMLIDEAllianceFile::saveFile() : could not find patch"},
      {"reference not measured",
       [](PrinterQAInfo& r) { r.referencePatches.last().clearMeasurements(); },
       "Sources/Common/XMLIDEAllianceFile:238 XMLIDEAllianceFile::saveFile() : did not find spectrals or labs."},
      {"sample not measured", [](PrinterQAInfo& r) { r.controlWedgePatches[1].clearMeasurements(); },
       "Sources/Common/XMLIDEAllianceFile:369 XMLIDEAllianceFile::saveFile() : did not find spectrals or labs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block closes the file, so its content is on disk before the writer runs.
      QFile old(path());
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("earlier report");
    }
    // The record is built anew for each case because spoil changes it.
    PrinterQAInfo record = wedgeRecord(6);
    c.spoil(record);
    const int before = logLines().size();
    XMLIDEAllianceFile writer(&record, log);
    EXPECT_FALSE(writer.saveFile(path(), QString(), nullptr));
    EXPECT_EQ(contentOf(path()), QByteArray("earlier report"));
    const QStringList lines = logLines();
    // A failure writes exactly one line. Only the end of that line is compared, so whatever the
    // logger puts before the level is left open.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("INFO  ") + QString::fromLatin1(c.text)))
        << lines.last().toStdString();
  }
  // No temporary or partly written file may stay beside the report after the failures.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xml")});
}

TEST_F(XMLIDEAllianceFileTest, UnwritableFileGivesFalse) {
  PrinterQAInfo record = wedgeRecord(3);
  XMLIDEAllianceFile writer(&record, log);
  // The record is a good one, so only the missing directory can make the save fail; the writer
  // must not create it.
  EXPECT_FALSE(writer.saveFile(dir.filePath(QStringLiteral("missing/report.xml")), QString(), nullptr));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/report.xml"))));
}

TEST(XMLIDEAllianceFileNames, NameAndTypeOfUnlistedPatches) {
  // The pairs close to the limits fix the tolerances: 0.009 still counts as no ink but 0.01 as a
  // tint, and 99.995 counts as solid but 99.99 as a tint. A list that does not have four inks
  // gives an empty text.
  const std::pair<std::vector<double>, const char*> cases[] = {
      {{0, 0, 0, 0}, "Substrate,Substrate"},   {{0.009, 0, 0, 0}, "Substrate,Substrate"},
      {{0, 0, 0, 100}, "Black,Solid"},         {{0, 0, 0, 99.995}, "Black,Solid"},
      {{0, 0, 99.99, 0}, "Yellow,Tint"},       {{0.01, 0, 0, 0}, "Cyan,Tint"},
      {{40, 40, 0, 0}, "C40 M40 Y0 K0,Overprint"}, {{12.5, 0, 3.25, 100}, "C12.50 M0 Y3.25 K100,Overprint"},
      {{10, 20, 30}, ""},
  };
  for (const auto& [cmyk, expected] : cases)
    EXPECT_EQ(XMLIDEAllianceFile::sampleNameAndType(cmyk), QString::fromLatin1(expected));
}

} // namespace qualityreport
