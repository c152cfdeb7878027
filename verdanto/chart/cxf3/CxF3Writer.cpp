// The two CxF3 writers. The document is streamed into memory in its final
// order (file information, objects, colour specifications, custom resources)
// and the file is replaced only once the whole text exists.
#include "CxF3.h"

#include "App.h"
#include "ChartSupport.h"
#include "Errors.h"
#include "SaveReadBack.h"
#include "kvMeasuredPatch.h"
#include "kvPageGrid.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Utilities {

QString CxF3RealText(double value) {
  // xs:double spellings for the values a number text cannot hold.
  if (std::isnan(value))
    return QStringLiteral("NaN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

namespace {

const QString kNs = QString::fromLatin1(kCxF3CoreNamespace);
const QString kOwnNs = QString::fromLatin1(kCxF3OwnNamespace);

// Device values are percentages: a value a hair outside, from arithmetic, is
// written at the bound; one that is no number at all is not written.
bool withinPercent(QVector<double>& values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i]))
      return false;
    values[i] = std::clamp(values[i], 0.0, 100.0);
  }
  return true;
}

// A first wavelength and step the core's regular spectra and wavelength
// ranges can state.
bool isCoreWavelengthRange(double start, double step) {
  return std::isfinite(start) && start == std::trunc(start) && start >= 360 && start <= 400 &&
         (step == 1 || step == 2 || step == 5 || step == 10 || step == 20);
}

bool isCoreReflectance(double value) { return std::isfinite(value) && value > -0.1 && value < 3; }

// The L*a*b* the writer gives a measurement: none where a coordinate is no
// number (the format has no L* for it), else the value as measured. The core
// bounds L* below only, at 0: fluorescent samples read above 100 and are
// written as they read; an L* below 0 is written at 0, with the exact value
// kept in our namespace (`LabWritten::exact`), which the reader takes.
struct LabWritten {
  QVector<double> core, exact;
};

std::optional<LabWritten> labWritten(const KvColorRefPtr& lab) {
  if (!lab)
    return std::nullopt;
  const QVector<double> values = lab->getCoordinates();
  if (values.size() < 3)
    throw vdt::shell::OutOfRangeException("CxF3 export: a Lab value without three coordinates");
  if (!std::all_of(values.begin(), values.begin() + 3, [](double v) { return std::isfinite(v); }))
    return std::nullopt;
  LabWritten out{values.mid(0, 3), {}};
  if (out.core[0] < 0) {
    out.exact = out.core;
    out.core[0] = 0;
  }
  return out;
}

QString text(const Extensions::Dictionary& d, const QString& key) {
  return Extensions::ValueText(d.value(key));
}

QString field(const QString& textValue, QChar separator, int number) {
  const QStringList parts = textValue.split(separator);
  return number - 1 < parts.size() ? parts.at(number - 1) : QString();
}

// One measurement condition of the chart: the conditions of the last page
// measured under it, and the first wavelength and step of its last spectrum
// written (empty and 0 while none has been).
struct Condition {
  QString illumination;
  Extensions::Dictionary properties;
  QString startWavelength;
  double step = 0;
};

// The wavelength step as the file gives it: an integer where it is one.
QString stepText(double step) {
  return step == std::trunc(step) && std::fabs(step) < 1e15 ? QString::number(int64_t(step)) : CxF3RealText(step);
}

// The part of a spectrum that was measured, which is the part written: the
// spectrum's grid (first wavelength and step) and the indices from..to of
// its values within the page's range, "first,last". A range the spectrum
// does not reach, or none, gives the whole spectrum.
struct MeasuredPart {
  double first, step;
  int from, to;
};

MeasuredPart measuredPart(const KvColorRef& spectrumColour, const QString& range) {
  const QVector<double> spectrum = spectrumColour.getCoordinates();
  double first = 0, end = 0, step = 0;
  spectrumColour.getWavelengths(first, end, step);
  if (Vantor::LastError != 0 || !std::isfinite(first) || !std::isfinite(step) || step <= 0) {
    first = ChartSupport::kChartFirstWavelength;
    step = ChartSupport::kChartWavelengthStep;
  }
  bool hasLow = false, hasHigh = false;
  const double low = Extensions::LeadingNumber(field(range, QLatin1Char(','), 1), &hasLow);
  const double high = Extensions::LeadingNumber(field(range, QLatin1Char(','), 2), &hasHigh);
  const double count = spectrum.size();
  double from = hasLow ? std::max(0.0, std::ceil((low - first) / step - 1e-6)) : 0.0;
  double to = hasHigh ? std::min(count - 1, std::floor((high - first) / step + 1e-6)) : count - 1;
  if (!(from <= to) || from > count - 1 || to < 0) {
    from = 0;
    to = count - 1;
  }
  return {first, step, int(from), int(to)};
}

class Writer {
 public:
  Writer(const kvChartMeasurementGrid& chart, CxF3Flavour flavour, const CxF3WriteContext& context)
      : chart(chart), flavour(flavour), context(context), xml(&out) {}

  QByteArray run();

 private:
  void start(const QString& name) { xml.writeStartElement(kNs, name); }
  void textElement(const QString& name, const QString& value) { xml.writeTextElement(kNs, name, value); }
  void fileInformation();
  void objects();
  void object(const QString& kind, const kvMeasuredPatchPtr& patch, const Extensions::Dictionary& properties,
              int64_t page, int64_t row, int64_t column);
  void spectralValues(const kvMeasuredPatchPtr& patch, const QString& specification, const QString& range,
                      Condition& condition);
  // The patch's CMYK value, when it has one that can be written.
  void deviceValues(const KvColorRefPtr& source);
  void colourSpecifications();
  void customResources();
  Condition& conditionOf(const Extensions::Dictionary& properties);

  const kvChartMeasurementGrid& chart;
  CxF3Flavour flavour;
  const CxF3WriteContext& context;
  QByteArray out;
  QXmlStreamWriter xml;

  int64_t objectNumber = 0;
  int64_t spectralObjectCount = 0;
  int64_t pageCount = 0;
  std::optional<Extensions::Dictionary> lastProperties;
  int64_t lastRows = 0;
  int64_t lastColumns = 0;
  QVector<Condition> conditions;
  QStringList spectrumTexts;
  // The L*a*b* values the core holds only at its bound, by object Id.
  struct ExactLab {
    QString objectId, specification;
    QVector<double> values;
  };
  QVector<ExactLab> exactLabs;
};

QByteArray Writer::run() {
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeNamespace(kNs, QStringLiteral("cc"));
  xml.writeNamespace(kOwnNs, QStringLiteral("kv"));
  start(QStringLiteral("CxF"));
  fileInformation();
  start(QStringLiteral("Resources"));
  start(QStringLiteral("ObjectCollection"));
  pageCount = chart.getPageCount();
  objects();
  xml.writeEndElement();  // ObjectCollection
  colourSpecifications();
  xml.writeEndElement();  // Resources
  customResources();
  xml.writeEndElement();  // CxF
  xml.writeEndDocument();
  if (xml.hasError())
    throw vdt::shell::SaveFailedException("CxF3: the document could not be written");
  return out;
}

void Writer::fileInformation() {
  const bool own = flavour == CxF3Flavour::Verdanto;
  start(QStringLiteral("FileInformation"));
  textElement(QStringLiteral("Creator"), own ? QStringLiteral("Korvel - Verdanto") : QStringLiteral("Korvel - Vantor"));
  textElement(QStringLiteral("CreationDate"), context.now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
  textElement(QStringLiteral("Description"),
              own ? QStringLiteral("Verdanto CxF3 File") : QStringLiteral("Vantor CXF3 file"));
  const Extensions::VersionInfo& v = context.version;
  const QString version = own ? QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.revision).arg(v.build)
                              : QStringLiteral("1.1.0");
  xml.writeEmptyElement(kNs, QStringLiteral("Tag"));
  xml.writeAttribute(QStringLiteral("Name"), own ? QStringLiteral("Name") : QStringLiteral("VantorAppName"));
  xml.writeAttribute(QStringLiteral("Value"), own ? QStringLiteral("Verdanto") : QStringLiteral("Ondrana"));
  xml.writeEmptyElement(kNs, QStringLiteral("Tag"));
  xml.writeAttribute(QStringLiteral("Name"), own ? QStringLiteral("Version") : QStringLiteral("VantorAppVersion"));
  xml.writeAttribute(QStringLiteral("Value"), version);
  xml.writeEndElement();
}

Condition& Writer::conditionOf(const Extensions::Dictionary& properties) {
  const QString illumination = text(properties, QStringLiteral("Illumination"));
  for (Condition& c : conditions)
    if (c.illumination == illumination) {
      c.properties = properties;
      return c;
    }
  conditions.append(Condition{illumination, properties, QString(), 0});
  return conditions.last();
}

void Writer::objects() {
  for (const QString kind : {QStringLiteral("Spectral"), QStringLiteral("CMYK")}) {
    for (int64_t p = 1; p <= pageCount; ++p) {
      const kvPageGridPtr page = chart.getPageAtIndex(p - 1);
      if (!page)
        throw vdt::shell::MissingObjectException("CxF3 export: a chart page is missing");
      const int64_t rows = page->getRowCount();
      const int64_t columns = page->getColumnCount();
      const Extensions::Dictionary properties = page->getProperties();
      lastProperties = properties;
      lastRows = rows;
      lastColumns = columns;
      conditionOf(properties);
      for (int64_t c = 0; c < columns; ++c)
        for (int64_t r = 0; r < rows; ++r) {
          const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
          if (patch)
            object(kind, patch, properties, p, r, c);
        }
    }
  }
}

void Writer::object(const QString& kind, const kvMeasuredPatchPtr& patch, const Extensions::Dictionary& properties,
                    int64_t page, int64_t row, int64_t column) {
  ++objectNumber;
  const bool spectral = kind == QLatin1String("Spectral");
  const QString illumination = text(properties, QStringLiteral("Illumination"));
  const QString type = spectral ? illumination + QStringLiteral("_Measurement") : QStringLiteral("Target");
  start(QStringLiteral("Object"));
  xml.writeAttribute(QStringLiteral("ObjectType"), type);
  xml.writeAttribute(QStringLiteral("Name"), type + QString::number(patch->OriginalPatchID));
  xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("c") + QString::number(objectNumber));
  textElement(QStringLiteral("CreationDate"), text(properties, QStringLiteral("Timestamp")));

  const bool own = flavour == CxF3Flavour::Verdanto;
  if (spectral) {
    const QString specification = illumination + QStringLiteral("_Measurement_spec");
    spectralValues(patch, specification, text(properties, QStringLiteral("Range")), conditionOf(properties));
    ++spectralObjectCount;
    if (own)
      deviceValues(patch->getSourceValue());
  } else {
    // A blank patch has no device colour: its target object carries none.
    deviceValues(patch->getSourceValue());
  }

  start(QStringLiteral("TagCollection"));
  xml.writeAttribute(QStringLiteral("Name"), QStringLiteral("Location"));
  const QPair<QString, QString> tags[] = {
      {QStringLiteral("Column"), QString::number(column)},
      {QStringLiteral("Page"), QString::number(page)},
      {QStringLiteral("Row"), QString::number(row)},
      {QStringLiteral("SampleID"), QString::number(patch->OriginalPatchID)},
      {QStringLiteral("SampleName"), QString()},
  };
  for (const auto& tag : tags) {
    xml.writeEmptyElement(kNs, QStringLiteral("Tag"));
    xml.writeAttribute(QStringLiteral("Name"), tag.first);
    xml.writeAttribute(QStringLiteral("Value"), tag.second);
  }
  xml.writeEndElement();  // TagCollection
  xml.writeEndElement();  // Object
}

void Writer::spectralValues(const kvMeasuredPatchPtr& patch, const QString& specification, const QString& range,
                            Condition& condition) {
  // An unmeasured patch has no spectrum and no Lab value: the object then
  // carries none, rather than an empty spectrum or made-up numbers.
  const KvColorRefPtr spectrumColour = patch->getAveragedSpectral();
  const QVector<double> spectrum = spectrumColour ? spectrumColour->getCoordinates() : QVector<double>();
  const bool own = flavour == CxF3Flavour::Verdanto;
  const std::optional<LabWritten> lab = own ? labWritten(patch->getAveragedColour()) : std::nullopt;
  // The program's own flavour keeps the colour the patch is shown in.
  if (spectrum.isEmpty() && !lab && !own)
    return;
  start(QStringLiteral("ColorValues"));
  if (own) {
    const QColor rgb = patch->GetAnticipatedReferenceRGB();
    start(QStringLiteral("ColorSRGB"));
    xml.writeAttribute(QStringLiteral("ColorSpecification"), QStringLiteral("Unknown"));
    textElement(QStringLiteral("MaxRange"), QStringLiteral("255"));
    textElement(QStringLiteral("R"), QString::number(rgb.red()));
    textElement(QStringLiteral("G"), QString::number(rgb.green()));
    textElement(QStringLiteral("B"), QString::number(rgb.blue()));
    xml.writeEndElement();
  }
  if (!spectrum.isEmpty()) {
    // The chart holds its spectra on its own grid; the page's range,
    // "first,last", is the part of it that was measured and is written. A
    // range the spectrum does not reach, or none, writes the whole spectrum.
    const MeasuredPart part = measuredPart(*spectrumColour, range);
    const double first = part.first, step = part.step, from = part.from, to = part.to;
    const double startWavelength = first + from * step;
    bool regular = to > from && isCoreWavelengthRange(startWavelength, step);
    for (int i = int(from); regular && i <= int(to); ++i)
      regular = isCoreReflectance(spectrum.at(i));
    if (regular) {
      condition.startWavelength = CxF3RealText(startWavelength);
      condition.step = step;
      start(QStringLiteral("ReflectanceSpectrum"));
      xml.writeAttribute(QStringLiteral("StartWL"), condition.startWavelength);
      xml.writeAttribute(QStringLiteral("ColorSpecification"), specification);
      spectrumTexts.clear();
      for (int i = int(from); i <= int(to); ++i)
        spectrumTexts.append(CxF3RealText(spectrum.at(i)));
      xml.writeCharacters(spectrumTexts.join(QLatin1Char(' ')));
      xml.writeEndElement();
    } else {
      // The core's spectrum starts between 360 and 400 nm in one of its
      // steps and holds reflectances it deems possible; any other is written
      // point by point.
      start(QStringLiteral("CustomSpectrum"));
      xml.writeAttribute(QStringLiteral("ColorSpecification"), specification);
      for (int i = int(from); i <= int(to); ++i) {
        start(QStringLiteral("SpectralPoint"));
        xml.writeAttribute(QStringLiteral("WL"), CxF3RealText(first + i * step));
        xml.writeCharacters(CxF3RealText(spectrum.at(i)));
        xml.writeEndElement();
      }
      xml.writeEndElement();
    }
  }
  if (lab) {
    start(QStringLiteral("ColorCIELab"));
    xml.writeAttribute(QStringLiteral("ColorSpecification"), specification);
    textElement(QStringLiteral("L"), CxF3RealText(lab->core.at(0)));
    textElement(QStringLiteral("A"), CxF3RealText(lab->core.at(1)));
    textElement(QStringLiteral("B"), CxF3RealText(lab->core.at(2)));
    xml.writeEndElement();
    if (!lab->exact.isEmpty())
      exactLabs.append({QStringLiteral("c") + QString::number(objectNumber), specification, lab->exact});
  }
  xml.writeEndElement();  // ColorValues
}

void Writer::deviceValues(const KvColorRefPtr& source) {
  if (!source)
    return;
  QVector<double> v = source->getCoordinates();
  if (v.size() < 4)
    throw vdt::shell::OutOfRangeException("CxF3 export: a CMYK value without four coordinates");
  if (!withinPercent(v, 4))
    return;
  start(QStringLiteral("DeviceColorValues"));
  start(QStringLiteral("ColorCMYK"));
  xml.writeAttribute(QStringLiteral("ColorSpecification"), QStringLiteral("Unknown"));
  textElement(QStringLiteral("Cyan"), CxF3RealText(v.at(0)));
  textElement(QStringLiteral("Magenta"), CxF3RealText(v.at(1)));
  textElement(QStringLiteral("Yellow"), CxF3RealText(v.at(2)));
  textElement(QStringLiteral("Black"), CxF3RealText(v.at(3)));
  xml.writeEndElement();  // ColorCMYK
  xml.writeEndElement();  // DeviceColorValues
}

void Writer::colourSpecifications() {
  if (!lastProperties)
    throw vdt::shell::MissingObjectException("CxF3 export: a chart without pages has no measurement conditions");
  start(QStringLiteral("ColorSpecificationCollection"));
  // Every condition the chart's pages were measured under gets its
  // specification, so that every measured value names one that exists.
  for (const Condition& condition : conditions) {
    const Extensions::Dictionary& d = condition.properties;
    start(QStringLiteral("ColorSpecification"));
    xml.writeAttribute(QStringLiteral("Id"), condition.illumination + QStringLiteral("_Measurement_spec"));
    start(QStringLiteral("MeasurementSpec"));
    textElement(QStringLiteral("MeasurementType"), QStringLiteral("Spectrum_Reflectance"));
    start(QStringLiteral("GeometryChoice"));
    // The page's geometry "measurement:illumination" in degrees; a page
    // that gives none has an unknown geometry.
    const QString geometry = text(d, QStringLiteral("Geometry"));
    bool hasIllumination = false, hasMeasurement = false;
    const double illuminationAngle = Extensions::LeadingNumber(field(geometry, QLatin1Char(':'), 2), &hasIllumination);
    const double measurementAngle = Extensions::LeadingNumber(field(geometry, QLatin1Char(':'), 1), &hasMeasurement);
    if (hasIllumination && hasMeasurement && std::isfinite(illuminationAngle) && std::isfinite(measurementAngle)) {
      start(QStringLiteral("SingleAngle"));
      textElement(QStringLiteral("SingleAngleConfiguration"), QStringLiteral("Uniplanar"));
      textElement(QStringLiteral("IlluminationAngle"), CxF3RealText(illuminationAngle));
      textElement(QStringLiteral("MeasurementAngle"), CxF3RealText(measurementAngle));
      xml.writeEndElement();  // SingleAngle
    } else {
      textElement(QStringLiteral("UnknownGeometry"), QStringLiteral("Unknown"));
    }
    xml.writeEndElement();  // GeometryChoice
    // The wavelengths of the condition's spectra as written; without a
    // spectrum, the page's first wavelength and the chart's step.
    // Written only where the core can state it: spectra of other ranges
    // carry their own wavelengths.
    const bool wroteSpectrum = condition.step > 0;
    bool hasStart = wroteSpectrum;
    const double startWavelength =
        wroteSpectrum ? Extensions::LeadingNumber(condition.startWavelength)
                      : Extensions::LeadingNumber(field(text(d, QStringLiteral("Range")), QLatin1Char(','), 1), &hasStart);
    const double step = wroteSpectrum ? condition.step : ChartSupport::kChartWavelengthStep;
    if (hasStart && isCoreWavelengthRange(startWavelength, step)) {
      xml.writeEmptyElement(kNs, QStringLiteral("WavelengthRange"));
      xml.writeAttribute(QStringLiteral("StartWL"), CxF3RealText(startWavelength));
      xml.writeAttribute(QStringLiteral("Increment"), stepText(step));
    }
    textElement(QStringLiteral("CalibrationStandard"), QStringLiteral("KvGA"));
    // A condition the format has no name for is not named: the device then
    // says nothing of it.
    const QString& ill = condition.illumination;
    if (ill.compare(QLatin1String("M0"), Qt::CaseInsensitive) == 0) {
      start(QStringLiteral("Device"));
      textElement(QStringLiteral("DeviceFilter"), QStringLiteral("Filter_None"));
      textElement(QStringLiteral("DeviceIllumination"), QStringLiteral("M0_Incandescent"));
      xml.writeEndElement();
    } else if (ill.compare(QLatin1String("M1"), Qt::CaseInsensitive) == 0) {
      start(QStringLiteral("Device"));
      textElement(QStringLiteral("DeviceIllumination"), QStringLiteral("M1_Daylight"));
      xml.writeEndElement();
    } else if (ill.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0) {
      start(QStringLiteral("Device"));
      textElement(QStringLiteral("DeviceFilter"), QStringLiteral("Filter_UVExcluded"));
      textElement(QStringLiteral("DeviceIllumination"), QStringLiteral("M2_UVExcluded"));
      xml.writeEndElement();
    }
    xml.writeEndElement();  // MeasurementSpec
    xml.writeEndElement();  // ColorSpecification
  }
  start(QStringLiteral("ColorSpecification"));
  xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("Unknown"));
  start(QStringLiteral("MeasurementSpec"));
  textElement(QStringLiteral("MeasurementType"), QStringLiteral("Colorimetric_Reflectance"));
  start(QStringLiteral("GeometryChoice"));
  textElement(QStringLiteral("UnknownGeometry"), QStringLiteral("Target"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();  // ColorSpecificationCollection
}

void Writer::customResources() {
  const Extensions::Dictionary& d = *lastProperties;
  start(QStringLiteral("CustomResources"));
  // The core has no place for the chart's attributes: they go in our own
  // namespace (files of earlier versions wrote them in none).
  xml.writeEmptyElement(kOwnNs, QStringLiteral("CustomAttributes"));
  xml.writeAttribute(QStringLiteral("MeasurementDevice"), text(d, QStringLiteral("Device")));
  const QString uvMode = text(d, QStringLiteral("UVMode"));
  const QString mMode = text(d, QStringLiteral("MMode"));
  if (uvMode == QLatin1String("0"))
    xml.writeAttribute(QStringLiteral("SelectedMeasurementCondition"),
                       QStringLiteral("UV Excluded [M") + mMode + QStringLiteral("]"));
  else if (uvMode == QLatin1String("1"))
    xml.writeAttribute(QStringLiteral("SelectedMeasurementCondition"),
                       QStringLiteral("UV Included [M") + mMode + QStringLiteral("]"));
  xml.writeAttribute(QStringLiteral("DeviceLayout"), QString::number(chart.getInstrumentLayoutType()));
  xml.writeAttribute(QStringLiteral("Profile"), chart.getTestChartFormat());
  xml.writeAttribute(QStringLiteral("TitleString"), chart.getTestChartName());
  xml.writeAttribute(QStringLiteral("PaperFormat"), chart.GetPaperFormat());
  xml.writeAttribute(QStringLiteral("PaperOrientation"), chart.getPaperOrientation());
  xml.writeAttribute(QStringLiteral("NumberCorePatches"), QString::number(spectralObjectCount));
  xml.writeAttribute(QStringLiteral("PatchSizeHeightValue"), CxF3RealText(chart.getPatchHeightAbsolute()));
  xml.writeAttribute(QStringLiteral("PatchSizeWidthValue"), CxF3RealText(chart.getPatchWidthAbsolute()));
  xml.writeAttribute(QStringLiteral("NumberPatchPages"), QString::number(pageCount));
  xml.writeAttribute(QStringLiteral("NumberPatchColumns"), QString::number(lastColumns));
  xml.writeAttribute(QStringLiteral("NumberPatchRows"), QString::number(lastRows));
  // The exact values of those written at the core's bound, as the engine
  // keeps them (space 1 is L*a*b*).
  for (const ExactLab& exact : exactLabs) {
    xml.writeStartElement(kOwnNs, QStringLiteral("PrivateColorValues"));
    xml.writeAttribute(QStringLiteral("ObjectId"), exact.objectId);
    xml.writeStartElement(kOwnNs, QStringLiteral("Color"));
    xml.writeAttribute(QStringLiteral("Space"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("ColorSpecification"), exact.specification);
    QStringList texts;
    for (double v : exact.values)
      texts.append(CxF3RealText(v));
    xml.writeCharacters(texts.join(QLatin1Char(' ')));
    xml.writeEndElement();  // Color
    xml.writeEndElement();  // PrivateColorValues
  }
  xml.writeEndElement();  // CustomResources
}

} // namespace

QByteArray CxF3DocumentText(const kvChartMeasurementGrid& chart, CxF3Flavour flavour,
                            const CxF3WriteContext& context) {
  return Writer(chart, flavour, context).run();
}

namespace {

// The reader's questions answered as the user who loaded the chart's
// readings answered them: a chart that holds spectra without L*a*b* (the
// profiling flavour's, an outside spectral file's, an average of such), or
// L*a*b* without spectra, came from a file whose reader asked the same
// question and was told Continue, and the readings are then compared by
// value. A file whose condition is not found, or any message, ends the
// reading: no user was asked that of the chart.
class ReadBackDialogs : public CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override {
    if (dialog.caution) {
      said = said.isEmpty() ? dialog.message : said;
      return dialog.cancelVisible ? Button::Cancel : Button::Action;
    }
    return dialog.alternateVisible ? Button::Alternate : Button::Action;
  }
  void showMessage(const QString& message) override { said = said.isEmpty() ? message : said; }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override {}
  QString said;
};

bool near(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)) || (std::isnan(a) && std::isnan(b));
}

// Whether the spectrum read holds the measured part of the one saved, at
// the same wavelengths.
bool sameSpectrum(const KvColorRefPtr& saved, const KvColorRefPtr& read, const QString& range) {
  const QVector<double> x = saved ? saved->getCoordinates() : QVector<double>();
  const QVector<double> y = read ? read->getCoordinates() : QVector<double>();
  if (x.isEmpty() || y.isEmpty())
    return x.isEmpty() == y.isEmpty();
  const MeasuredPart part = measuredPart(*saved, range);
  const MeasuredPart readPart = measuredPart(*read, QString());
  for (int i = part.from; i <= part.to; ++i) {
    const double at = (part.first + i * part.step - readPart.first) / readPart.step;
    const int j = int(std::lround(at));
    if (std::fabs(at - j) > 1e-6 || j < 0 || j >= y.size() || !near(x.at(i), y.at(j)))
      return false;
  }
  return true;
}

bool sameValues(const QVector<double>& x, const KvColorRefPtr& b) {
  const QVector<double> y = b ? b->getCoordinates() : QVector<double>();
  if (x.size() != y.size())
    return false;
  for (int i = 0; i < x.size(); ++i)
    if (!near(x[i], y[i]))
      return false;
  return true;
}

// The condition code (0 M0, 1 M1, 2 M2) of a page's readings, -1 for none.
int conditionCode(const kvPageGridPtr& page) {
  const QString illumination = Extensions::ValueText(page->getProperties().value(QStringLiteral("Illumination")));
  for (int code = 0; code <= 2; ++code)
    if (illumination.compare(QStringLiteral("M%1").arg(code), Qt::CaseInsensitive) == 0)
      return code;
  return -1;
}

// How the file, read as the program opens it, differs from the chart that
// was saved: empty when every reading comes back with its value, on its
// place and under its condition. Each condition is read by itself, as the
// program reads it: the program's own flavour into a new chart laid out from
// the file, the profiling flavour into a copy of the chart.
QString readBackDifference(const QString& file, const kvChartMeasurementGrid& chart, CxF3Flavour flavour) {
  const bool own = flavour == CxF3Flavour::Verdanto;
  // The L*a*b* the file holds of a patch, after the writer's rule: the
  // measured value, or none (the profiling flavour holds none).
  const auto labHeld = [own](const kvMeasuredPatchPtr& patch) {
    const std::optional<LabWritten> lab = own ? labWritten(patch->getAveragedColour()) : std::nullopt;
    return !lab ? QVector<double>() : lab->exact.isEmpty() ? lab->core : lab->exact;
  };
  // Every page that holds a reading the file keeps is read back.
  QSet<int> conditions;
  for (int64_t p = 0; p < chart.getPageCount(); ++p) {
    const kvPageGridPtr page = chart.getPageAtIndex(p);
    for (int64_t r = 0; page && r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c)
        if (const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
            patch && ((patch->getAveragedSpectral() && !patch->getAveragedSpectral()->getCoordinates().isEmpty()) ||
                      !labHeld(patch).isEmpty()))
          conditions.insert(conditionCode(page));
  }
  QList<int> codes = conditions.values();
  std::sort(codes.begin(), codes.end());
  for (int code : codes) {
    const QString under = code < 0 ? QStringLiteral("its condition") : QStringLiteral("M%1").arg(code);
    ReadBackDialogs dialogs;
    kvChartMeasurementGridPtr read;
    if (!own) {
      read = chart.Copy();
      read->clearAllPassMeasurements();
      read->setTestChartFormat(chart.getTestChartFormat());
    }
    if (!ImportCxF3(file, code, read, dialogs) || !read)
      return QStringLiteral("its readings under %1 do not read: %2").arg(under, dialogs.said);
    if (read->getPageCount() != chart.getPageCount())
      return QStringLiteral("it reads as a chart of %1 pages, not %2.").arg(read->getPageCount()).arg(chart.getPageCount());
    for (int64_t p = 0; p < chart.getPageCount(); ++p) {
      const kvPageGridPtr page = chart.getPageAtIndex(p), readPage = read->getPageAtIndex(p);
      if (!page || !readPage)
        return QStringLiteral("its page %1 does not read.").arg(p + 1);
      const bool ofCondition = conditionCode(page) == code;
      for (int64_t r = 0; r < page->getRowCount(); ++r)
        for (int64_t c = 0; c < page->getColumnCount(); ++c) {
          const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
          const kvMeasuredPatchPtr readPatch = readPage->getPatchAtGridPosition(r, c);
          if (!patch)
            continue;
          const QString where = QStringLiteral("patch %1 (page %2, row %3, column %4)")
                                    .arg(patch->OriginalPatchID)
                                    .arg(p + 1)
                                    .arg(r + 1)
                                    .arg(c + 1);
          if (!readPatch || readPatch->OriginalPatchID != patch->OriginalPatchID)
            return QStringLiteral("%1 reads at another place.").arg(where);
          const KvColorRefPtr spectrum = ofCondition ? patch->getAveragedSpectral() : nullptr;
          if (!sameSpectrum(spectrum, readPatch->getAveragedSpectral(),
                            Extensions::ValueText(page->getProperties().value(QStringLiteral("Range")))))
            return QStringLiteral("%1 reads under %2 with another spectrum.").arg(where, under);
          if (!sameValues(ofCondition ? labHeld(patch) : QVector<double>(), readPatch->getAveragedColour()))
            return QStringLiteral("%1 reads under %2 with another L*a*b*.").arg(where, under);
        }
    }
  }
  return QString();
}

} // namespace

namespace {

// The profiling flavour holds spectra only: a reading of L*a*b* without a
// spectrum (from an outside document of L*a*b* alone) would be in no file
// while the save said it was. It is told before anything is written.
void checkProfilingFlavourHolds(const kvChartMeasurementGrid& chart) {
  for (int64_t p = 0; p < chart.getPageCount(); ++p) {
    const kvPageGridPtr page = chart.getPageAtIndex(p);
    for (int64_t c = 0; page && c < page->getColumnCount(); ++c)
      for (int64_t r = 0; r < page->getRowCount(); ++r) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        const KvColorRefPtr spectrum = patch ? patch->getAveragedSpectral() : nullptr;
        if (patch && patch->getAveragedColour() && (!spectrum || spectrum->getCoordinates().isEmpty()))
          throw vdt::shell::SaveFailedException(
              QStringLiteral("patch %1 (page %2, row %3, column %4) holds an L*a*b* reading without a spectrum, "
                             "which a file for the profiling program cannot hold. Save without Shift to keep it.")
                  .arg(patch->OriginalPatchID)
                  .arg(p + 1)
                  .arg(r + 1)
                  .arg(c + 1)
                  .toStdString());
      }
  }
}

} // namespace

void WriteCxF3File(const QString& file, const kvChartMeasurementGrid* chart, CxF3Flavour flavour,
                   const CxF3WriteContext& context) {
  if (file.isEmpty() || !chart)
    return;
  if (flavour == CxF3Flavour::Ondrana)
    checkProfilingFlavourHolds(*chart);
  // A save is a file that reads back: the text is read as the program opens
  // it before it replaces the file that was there.
  vdt::shell::saveReadingBack(file, CxF3DocumentText(*chart, flavour, context), QStringLiteral("the measurements"),
                              [&](const QString& written) { return readBackDifference(written, *chart, flavour); });
}

namespace {
CxF3WriteContext currentContext(bool needVersion) {
  CxF3WriteContext context;
  context.now = QDateTime::currentDateTime();
  if (needVersion) {
    App* app = App::instance();
    if (!app)
      throw vdt::shell::MissingObjectException("CxF3 export: no application object");
    context.version = app->version;
  }
  return context;
}
} // namespace

void ExportCxF3_VDT(const QString& file, const kvChartMeasurementGrid* chart) {
  if (file.isEmpty() || !chart)
    return;
  WriteCxF3File(file, chart, CxF3Flavour::Verdanto, currentContext(true));
}

void ExportCxF3_OndranaOnly(const QString& file, const kvChartMeasurementGrid* chart) {
  if (file.isEmpty() || !chart)
    return;
  WriteCxF3File(file, chart, CxF3Flavour::Ondrana, currentContext(false));
}

} // namespace Utilities
