// The quality-report XML writer. The document is built in memory and reaches
// the file through QSaveFile only when it is complete.

#include "formats/cgats/XMLIDEAllianceFile.h"

#include "core/BaseSettings.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PrinterQAInfo.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "core/ColorValueHelpers.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <cmath>

// Turns a print-QA record into a quality-report XML document and replaces the target file with it
// in one step. saveFile opens the file, lets writeDocument build the DOM tree, then saves and
// commits it. writeDocument writes the context, one reference per control-wedge patch, then the
// measured samples. The Lab values gathered in the reference loop feed the colour differences of
// the sample loop, so the loops must keep this order and the same indices. The helpers report bad
// data by throwing through fail, which saveFile turns into a log entry and false.
const XMLIDEAllianceFile::XmlNamespace XMLIDEAllianceFile::kNamespaces[3] = {
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", ""},
    {"", "http://www.idealliance.org/Schemas/QualityReport/1.0",
     "http://www.idealliance.org/Schemas/QualityReport/1.0/QualityReport.xsd"},
    {"epq", "http://www.idealliance.org/Schemas/EPQ/1.0", "http://www.idealliance.org/Schemas/EPQ/1.0/EPQ.xsd"},
};

namespace {

const char* const kSource = "Sources/Common/XMLIDEAllianceFile";
// Written both as the Id of the one measurement condition and as the link to it in the references
// and samples, so the two stay equal by using this constant.
const QString kCondition = QStringLiteral("MeasurementCondition.2257");

// Stops the writing; the text's %1 becomes the source location of that check.
[[noreturn]] void fail(int line, const char* text) {
  throw Exception(QString::fromLatin1(text).arg(QStringLiteral("%1:%2").arg(QLatin1String(kSource)).arg(line)));
}

QString latin(const char* text) { return QString::fromLatin1(text); }

// A patch's L*a*b* (its measured L*a*b*, else its spectrum for D50 and 2°)
// and the spectrum it was measured with, when it has one.
struct PatchColour {
  std::vector<double> lab;
  // Not deleted here; it is used only while the patch handed to colourOf is still in scope. Null
  // means the patch has a Lab value alone, which is no error.
  const KvCT::SpectralColorValue* spectral = nullptr;
};

// The line numbers are those of the checks for a reference and for a sample.
struct ColourChecks {
  int missing;
  int conversion;
  int coordinates;
};

// Both values come from the same measurement of the patch. The spectrum is fetched first because
// it is also the source of the Lab value when none was measured.
PatchColour colourOf(KvCT::Patch& patch, const ColourChecks& checks) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!findMeasuredColorValueOfTypes(&patch, {KvCT::KvCS_Lab, KvCT::KvCS_Spectral}, measured) || !measured)
    fail(checks.missing, "%1 XMLIDEAllianceFile::saveFile() : did not find spectrals or labs.");
  PatchColour colour;
  KvCT::ColorValue* spectral = nullptr;
  if (measured->colorValue(KvCT::KvCS_Spectral, spectral) && spectral)
    colour.spectral = static_cast<const KvCT::SpectralColorValue*>(spectral);
  KvCT::ColorValue* lab = nullptr;
  // A measured Lab value wins even when there is a spectrum, so the report shows what was measured
  // and not a recalculation.
  if (measured->colorValue(KvCT::KvCS_Lab, lab) && lab) {
    colour.lab = lab->coordinates();
  } else {
    KvCT::LabColorValue converted;
    // The null test must come first: without a spectrum there is nothing to convert, and the call
    // would go through a null pointer.
    if (!colour.spectral || !colour.spectral->convertTo(converted, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))
      fail(checks.conversion, "%1 XMLIDEAllianceFile::saveFile() : error converting to Lab");
    colour.lab = converted.coordinates();
  }
  // setLab reads indices 0 to 2 without a check of its own and relies on this one.
  if (colour.lab.size() != 3) fail(checks.coordinates, "%1 XMLIDEAllianceFile::saveFile() : coordinates.size() != 3");
  return colour;
}

// describe and its G7 key need exactly four values, so a patch with another number of channels, or
// with no target colour, ends the whole export.
std::vector<double> cmykOf(const KvCT::Patch& patch, int missingLine, int countLine) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) fail(missingLine, "%1 XMLIDEAllianceFile::saveFile()error calling targetColor()");
  std::vector<double> cmyk = target->coordinates();
  if (cmyk.size() != 4) fail(countLine, "%1 XMLIDEAllianceFile::saveFile() : coordinates.size() != 4");
  return cmyk;
}

// The G7 name table of a chart of that many samples; empty for other counts.
QMap<QString, QString> g7NamesFor(int samples) {
  // Only the number of patches picks the table. Any other count gives an empty map, and every name
  // then comes from sampleNameAndType.
  switch (samples) {
    case 54: return BaseSettings::g7GreyTargets54();
    case 300: return BaseSettings::g7GreyTargets300();
    case 1617: return BaseSettings::g7GreyTargets1617();
    case 1650: return BaseSettings::g7GreyTargets1650();
    default: return {};
  }
}

struct NameTypeTint {
  QString name;
  QString type;
  int tint = 0;
};

NameTypeTint describe(const std::vector<double>& cmyk, const QMap<QString, QString>& g7Names) {
  // The values are rounded to two decimals for the lookup: 50, 40, 40, 0 gives
  // "50.00,40.00,40.00,0.00".
  const QString key = QStringLiteral("%1,%2,%3,%4")
                          .arg(cmyk[0], 0, 'f', 2)
                          .arg(cmyk[1], 0, 'f', 2)
                          .arg(cmyk[2], 0, 'f', 2)
                          .arg(cmyk[3], 0, 'f', 2);
  // A missing key gives an empty string, which leads to the general naming below.
  QString joined = g7Names.value(key);
  if (joined.isEmpty()) joined = XMLIDEAllianceFile::sampleNameAndType(cmyk);
  // "Cyan,Solid" splits into name and type. The name itself must hold no comma, or the type would
  // be cut from the wrong place; value() gives an empty string where a part is missing.
  const QStringList parts = joined.split(QLatin1Char(','));
  NameTypeTint result;
  result.name = parts.value(0);
  result.type = parts.value(1);
  // The tint is the highest ink value without its fraction: 0, 33.33, 0, 0 is "Magenta,Tint" with
  // tint 33. Types with neither word, such as Substrate and Overprint, keep 0.
  if (result.type.contains(QLatin1String("Solid")))
    result.tint = 100;
  else if (result.type.contains(QLatin1String("Tint")))
    result.tint = static_cast<int>(std::max(0.0, *std::max_element(cmyk.begin(), cmyk.end())));
  return result;
}

QString numberText(double value) { return QString::number(value); }

void setLab(QDomElement& element, const std::vector<double>& lab) {
  element.setAttribute(latin("L"), numberText(lab[0]));
  element.setAttribute(latin("a"), numberText(lab[1]));
  element.setAttribute(latin("b"), numberText(lab[2]));
}

void setSpectrum(QDomElement& element, const KvCT::SpectralColorValue* spectral) {
  // Without a spectrum the three attributes are left out, not written empty.
  if (!spectral) return;
  element.setAttribute(latin("SpectrumStart"), QString::number(spectral->range().start, 'f', 1));
  element.setAttribute(latin("SpectrumEnd"), QString::number(spectral->range().end, 'f', 1));
  QStringList values;
  for (double value : spectral->coordinates()) values << QString::number(value, 'f', 2);
  element.setAttribute(latin("Spectrum"), values.join(QLatin1Char(' ')));
}

// QDomNode is a handle to shared data, so appending through the copied parent changes the document
// itself. Elements appear in the order of the calls.
QDomElement child(QDomDocument& document, QDomNode parent, const char* name) {
  QDomElement element = document.createElement(latin(name));
  parent.appendChild(element);
  return element;
}

void setAttributes(QDomElement& element, std::initializer_list<std::pair<const char*, QString>> attributes) {
  for (const auto& [name, value] : attributes) element.setAttribute(latin(name), value);
}

QString instrumentName(const QString& given) {
  // The fallback passes through the translator, so its wording in the report can follow the
  // program's language.
  return given.isEmpty() ? QCoreApplication::translate("QObject", "Unknown") : given;
}

void writeContext(QDomDocument& document, QDomElement& root, const IDEAllianceOptionsInfo& options,
                  const QString& instrument) {
  const QString dash = QStringLiteral("-");
  QDomElement context = child(document, root, "Context");
  QDomElement job = child(document, context, "JobInformation");
  QDomElement printedBy = child(document, job, "PrintedBy");
  setAttributes(printedBy, {{"CompanyName", options.companyName}, {"Printer", options.companyName},
                            {"Location", options.location}});
  QDomElement printedFor = child(document, job, "PrintedFor");
  setAttributes(printedFor, {{"CompanyName", options.client}, {"Brand", options.brand}});
  child(document, job, "JobDescription").appendChild(document.createTextNode(options.description));
  child(document, job, "ItemDescription").appendChild(document.createTextNode(dash));
  QDomElement production = child(document, context, "ProductionInformation");
  setAttributes(production, {{"Lot", dash}, {"RunLength", dash}, {"ItemsPerMeter", dash},
                             {"TotalRollsOrSheets", dash}, {"PrintMethod", dash}});
  QDomElement measurement = child(document, context, "MeasurementInformation");
  setAttributes(measurement, {{"PrintedOn", options.printedOn}, {"MeasuredOn", QString()}, {"Sheet", dash},
                              {"Panel", dash}, {"Roll", dash}});
  child(document, measurement, "MeasurementDevice").setAttribute(latin("Model"), instrumentName(instrument));
  QDomElement transaction = child(document, context, "Transaction");
  child(document, transaction, "TransactionInfo").setAttribute(latin("Identifier"), latin("ST0"));
}

void writeDocument(QDomDocument& document, PrinterQAInfo& record, const IDEAllianceOptionsInfo& options,
                   const QString& instrument) {
  using NS = XMLIDEAllianceFile;
  document.appendChild(
      document.createProcessingInstruction(latin("xml"), latin("version=\"1.0\" encoding=\"utf-8\"")));
  QDomElement root = document.createElement(latin("QualityReport"));
  document.appendChild(root);
  const auto& xsi = NS::kNamespaces[NS::kSchemaInstance];
  const auto& report = NS::kNamespaces[NS::kQualityReport];
  const auto& epq = NS::kNamespaces[NS::kEpq];
  root.setAttribute(QStringLiteral("xmlns:%1").arg(latin(xsi.prefix)), latin(xsi.uri));
  // The attribute's value is a list of pairs, namespace URI then schema location, parted by
  // spaces; the order within a pair matters.
  root.setAttribute(QStringLiteral("%1:schemaLocation").arg(latin(xsi.prefix)),
                    QStringList{latin(report.uri), latin(report.schemaLocation), latin(epq.uri),
                                latin(epq.schemaLocation)}
                        .join(QLatin1Char(' ')));
  root.setAttribute(QStringLiteral("xmlns:%1").arg(latin(epq.prefix)), latin(epq.uri));
  setAttributes(root, {{"Version", latin("1.0")}, {"Type", latin("Measurement")}});
  // The report namespace has an empty prefix, so it is declared as plain xmlns and covers the
  // elements, which are created without a prefix.
  root.setAttribute(latin("xmlns"), latin(report.uri));

  writeContext(document, root, options, instrument);

  const QString dash = QStringLiteral("-");
  QDomElement conditions = child(document, root, "Conditions");
  QDomElement condition = child(document, child(document, conditions, "MeasurementConditions"), "MeasurementCondition");
  setAttributes(condition, {{"Id", kCondition}, {"Illuminant", latin("D50")}, {"Observer", latin("TwoDeg")},
                            {"UVFilter", latin("false")}, {"DensityType", dash},
                            {"SpectralPolFilter", latin("false")}, {"DensityPolFilter", latin("false")},
                            {"Backing", dash}});
  QDomElement references = child(document, conditions, "References");
  QDomElement substrates = child(document, conditions, "Substrates");
  QDomElement substrate = child(document, substrates, "Substrate");
  setAttributes(substrate, {{"Id", latin("Substrate")}, {"Name", options.substrate}});

  const QList<KvCT::Patch>& samples = record.controlWedgePatches;
  const QMap<QString, QString> g7Names = g7NamesFor(samples.size());
  // Entry i belongs to sample i. The size before each push_back also numbers the references, from
  // Reference.0 on.
  std::vector<std::vector<double>> referenceLabs;
  for (const KvCT::Patch& sample : samples) {
    KvCT::Patch reference;
    // The partner is found by target colour, not by position. Samples with equal targets still get
    // a Reference element each, and one sample without a partner stops the report.
    if (!PrinterQAInfo::findPatchByTargetColor(record.referencePatches, sample, reference))
      fail(226, "%1 XMLIDEAllianceFile::saveFile() : could not find patch");
    const PatchColour colour = colourOf(reference, {238, 244, 253});
    const NameTypeTint described = describe(cmykOf(reference, 263, 267), g7Names);
    QDomElement element = child(document, references, "Reference");
    setAttributes(element, {{"Id", QStringLiteral("Reference.%1").arg(referenceLabs.size())},
                            {"MeasurementConditionId", kCondition}});
    setLab(element, colour.lab);
    setAttributes(element, {{"Name", described.name}, {"ToleranceId", QString()},
                            {"Tint", QString::number(described.tint)}, {"Type", described.type},
                            {"DotValue", QString()}, {"Density", QString()}, {"Channel", QString()},
                            {"Filter", latin("unknown")}, {"Band", latin("unknown")}});
    setSpectrum(element, colour.spectral);
    // Must stay after the Id is written; pushed earlier, the first reference would be numbered 1
    // and the samples' links would miss.
    referenceLabs.push_back(colour.lab);
  }
  if (referenceLabs.size() != static_cast<size_t>(samples.size()))
    fail(350, "%1 XMLIDEAllianceFile::saveFile() : sample-reference size mismatch");

  QDomElement sampleList = child(document, child(document, root, "Measured"), "Samples");
  for (int i = 0; i < samples.size(); ++i) {
    // A copy, because colourOf takes a patch it may change while the record's list is const here.
    KvCT::Patch sample = samples[i];
    const PatchColour colour = colourOf(sample, {369, 375, 384});
    QDomElement element = child(document, sampleList, "Sample");
    // Links by index to the reference written for the same patch in the loop above.
    setAttributes(element, {{"Id", QStringLiteral("Sample.%1").arg(i)},
                            {"MeasurementConditionId", kCondition},
                            {"ReferenceId", QStringLiteral("Reference.%1").arg(i)}});
    setLab(element, colour.lab);
    setAttributes(element, {{"Density", QString()}, {"ColorbarIndex", QString()}});
    setSpectrum(element, colour.spectral);
    const NameTypeTint described = describe(cmykOf(sample, 423, 427), g7Names);
    double deltaE = 0.0;
    const std::vector<double>& referenceLab = referenceLabs[static_cast<size_t>(i)];
    if (!VantorSDKWrapper::instance()->deltaE(QVector<double>(referenceLab.begin(), referenceLab.end()),
                                              QVector<double>(colour.lab.begin(), colour.lab.end()), deltaE))
      fail(482, "%1 XMLIDEAllianceFile::saveFile() : error calculating DeltaE");
    setAttributes(element, {{"Tint", QString::number(described.tint)}, {"Type", described.type},
                            {"Name", described.name}, {"DeltaE", numberText(deltaE)}, {"DotValue", QString()}});
  }

  QDomElement families = child(document, child(document, child(document, root, "Evaluation"), "Scoring"), "Families");
  QDomElement registration = child(document, families, "Family");
  registration.setAttribute(latin("Name"), latin("Reg"));
  child(document, registration, "Samples");
  QDomElement visual = child(document, families, "Family");
  setAttributes(visual, {{"Name", latin("Visual")}, {"Score", latin("4.68")}});
  child(document, visual, "Defects");
}

}  // namespace

// Null pointers are accepted here: saveFile fails without a record, and without a logger its
// failures go unlogged.
XMLIDEAllianceFile::XMLIDEAllianceFile(PrinterQAInfo* printerQAInfo, Logger* logger)
    : logger(logger), printerQAInfo(printerQAInfo) {}

XMLIDEAllianceFile::~XMLIDEAllianceFile() = default;

bool XMLIDEAllianceFile::saveFile(const QString& fileName, const QString& instrument, IDEAllianceOptionsInfo* chosen) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  try {
    // Thrown inside the try block, so a missing record takes the same way out as bad data.
    if (!printerQAInfo) fail(__LINE__, "%1 XMLIDEAllianceFile::saveFile() : no print-QA record");
    QDomDocument document;
    writeDocument(document, *printerQAInfo, chosen ? *chosen : options, instrument);
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForName("UTF-8"));
    document.save(stream, 4, QDomNode::EncodingFromDocument);
    // The stream buffers its text; it must reach the file before the status is read and the file
    // committed.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
      file.cancelWriting();
      if (logger) logger->error(LOG_LOCATION, QStringLiteral("Error writing %1: %2").arg(fileName, file.errorString()));
      return false;
    }
    return true;
  } catch (const Exception& failure) {
    // Failed data checks are logged as information, while write failures and unknown exceptions
    // are logged as errors.
    if (logger) logger->info(failure.message());
  } catch (...) {
    if (logger) logger->error(LOG_LOCATION, QStringLiteral("Unknown error in XMLIDEAllianceFile::saveFile()"));
  }
  // Both catch branches arrive here, and the temporary content is dropped.
  file.cancelWriting();
  return false;
}

QString XMLIDEAllianceFile::sampleNameAndType(std::vector<double> cmyk) {
  if (cmyk.size() != 4) return QString();
  // An ink counts from 0.01 on, so 0.005 is still bare substrate. channel keeps the last inked
  // index and means something only when exactly one ink is found.
  int inked = 0;
  size_t channel = 0;
  for (size_t i = 0; i < 4; ++i)
    if (cmyk[i] >= 0.01) {
      ++inked;
      channel = i;
    }
  if (inked == 0) return QStringLiteral("Substrate,Substrate");
  if (inked == 1) {
    static const char* const kNames[] = {"Cyan", "Magenta", "Yellow", "Black"};
    // Strictly above 99.99: 99.995 is a solid, 99.99 still a tint.
    const bool solid = cmyk[channel] > 99.99;
    if (solid) cmyk[channel] = 100.0;
    return QStringLiteral("%1,%2").arg(latin(kNames[channel]), solid ? latin("Solid") : latin("Tint"));
  }
  const auto text = [](double value) {
    // Whole values lose their decimals, others keep two: 100, 50.5, 0, 0 gives "C100 M50.50 Y0
    // K0,Overprint".
    return value == std::floor(value) ? QString::number(static_cast<long long>(value)) : QString::number(value, 'f', 2);
  };
  // Blanks part the inks because describe splits the result at the comma.
  return QStringLiteral("C%1 M%2 Y%3 K%4,Overprint").arg(text(cmyk[0]), text(cmyk[1]), text(cmyk[2]), text(cmyk[3]));
}
