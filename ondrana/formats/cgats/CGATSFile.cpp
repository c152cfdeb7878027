#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/DeviceValueRange.h"

#include "formats/cgats/CGATSDialogRunner.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "FileNumbers.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/OverrideCursor.h"
#include "core/Settings.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

Logger* cgatsLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

// While a load asks for the calibration standard, the declare dialog is shown
// through the CGATS dialog runner like every other dialog of a load; the
// import's other questions stay with the questions in use.
class DeclareThroughRunner : public CxfImportQuestions {
 public:
  DeclareThroughRunner() : previous_(CxfImportQuestions::current()) { CxfImportQuestions::setCurrent(this); }
  ~DeclareThroughRunner() override { CxfImportQuestions::setCurrent(&previous_); }
  std::optional<Declared> declareAndConvert(const DeclareAndConvert& question) override {
    DeclareAndConvert throughRunner = question;
    throughRunner.show = [](QObject& dialog) {
      auto* shown = qobject_cast<QDialog*>(&dialog);
      return shown ? CGATSDialogRunner::current().run(*shown) : 0;
    };
    return previous_.declareAndConvert(throughRunner);
  }
  std::optional<int> pickOne(const PickOne& question) override { return previous_.pickOne(question); }
  Button ask(const YesNo& question) override { return previous_.ask(question); }
  int measurementCondition() override { return previous_.measurementCondition(); }
  void critical(const QString& title, const QString& text) override { previous_.critical(title, text); }

 private:
  CxfImportQuestions& previous_;
};

// A value of a data line: a finite number, or the line is refused with the
// field named in the log. NaN, infinity and text that is no number (a NUL
// byte, letters) never become a colour.
std::optional<double> cgatsNumber(const QString& text, const QString& field) {
  QString error;
  const std::optional<double> value = vdt::desktop::finiteNumber(text, field, &error);
  if (!value) cgatsLog()->error(LOG_LOCATION, QStringLiteral("CGATS data line refused: %1.").arg(error));
  return value;
}

// One explicit codec, never the locale's: UTF-8, or Latin-1 for older files
// whose bytes are not UTF-8. The device is left at its start.
QTextCodec* cgatsCodecFor(QIODevice& device) {
  QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
  const QByteArray bytes = device.readAll();
  device.seek(0);
  QTextCodec::ConverterState state;
  utf8->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0 ? utf8 : QTextCodec::codecForName("ISO-8859-1");
}

// A data line's fields: split at blanks; a quoted field is the text inside
// its quotes (blanks and commas included); in the others decimal commas are
// read as points (the comma option of our own files).
QStringList cgatsFields(const QString& line) {
  QStringList fields;
  // The field is gathered in a buffer that keeps its room from field to
  // field; each field then takes one string of its own.
  QVarLengthArray<QChar, 64> field;
  bool inField = false, quoted = false, wasQuoted = false;
  const auto finish = [&] {
    if (!inField) return;
    if (!wasQuoted) std::replace(field.begin(), field.end(), QChar(QLatin1Char(',')), QChar(QLatin1Char('.')));
    fields.append(field.isEmpty() ? QString() : QString(field.constData(), field.size()));
    field.clear();
    inField = wasQuoted = false;
  };
  for (const QChar c : line) {
    if (quoted) {
      if (c == QLatin1Char('"')) quoted = false;
      else field.append(c);
    } else if (c.isSpace()) {
      finish();
    } else if (c == QLatin1Char('"') && !inField) {
      inField = quoted = wasQuoted = true;
    } else {
      inField = true;
      field.append(c);
    }
  }
  finish();
  if (fields.isEmpty()) fields.append(QString());
  return fields;
}

// The field names of a data format block: every word between
// BEGIN_DATA_FORMAT and END_DATA_FORMAT, on one line or on several.
QStringList cgatsFormatNames(const QStringList& headerLines, int begin) {
  QStringList names;
  for (int i = begin; i < headerLines.size(); ++i) {
    QString text = headerLines.at(i);
    if (i == begin) text = text.mid(text.indexOf(QLatin1String("BEGIN_DATA_FORMAT")) + 17);
    const int end = text.indexOf(QLatin1String("END_DATA_FORMAT"));
    const QStringList words = cgatsFields(end >= 0 ? text.left(end) : text);
    for (const QString& w : words)
      if (!w.isEmpty()) names.append(w);
    if (end >= 0) break;
  }
  return names;
}

int cgatsCeil(double value) { return static_cast<int>(std::ceil(value)); }

bool cgatsContainsBand(const QString& line, int nm) {
  const QString n = QString::number(nm);
  for (const QString& form : {QStringLiteral("nm%1"), QStringLiteral("NM_%1"), QStringLiteral("SPECTRAL_NM%1"),
                              QStringLiteral("SPECTRAL_NM_%1")})
    if (line.contains(form.arg(n), Qt::CaseInsensitive)) return true;
  // SPEC_ is how other profiling programs name their bands.
  return line.contains(QStringLiteral("SPECTRA_%1").arg(n)) || line.contains(QStringLiteral("SPECTRAL_%1").arg(n)) ||
         line.contains(QStringLiteral("SPEC_%1").arg(n));
}

// The wavelengths that the format's spectral fields name, in ascending
// order.
QVector<int> cgatsBands(const QStringList& fieldNames) {
  static const QRegularExpression band(QStringLiteral("^(?:SPECTRAL_NM_?|NM_?|SPECTRA_|SPECTRAL_|SPEC_)(\\d{3,4})$"),
                                       QRegularExpression::CaseInsensitiveOption);
  QVector<int> bands;
  for (const QString& name : fieldNames) {
    const QRegularExpressionMatch match = band.match(name);
    if (match.hasMatch() && !bands.contains(match.captured(1).toInt())) bands.append(match.captured(1).toInt());
  }
  std::sort(bands.begin(), bands.end());
  return bands;
}

// The names a spectral band's field may have.
QStringList cgatsBandNames(int nm) {
  const QString n = QString::number(nm);
  return {QStringLiteral("SPECTRAL_NM") + n, QStringLiteral("SPECTRAL_NM_") + n, QStringLiteral("nm") + n,
          QStringLiteral("NM_") + n,         QStringLiteral("SPECTRA_") + n,     QStringLiteral("SPECTRAL_") + n,
          QStringLiteral("SPEC_") + n};
}

// The device values of a data line's device fields as the chart holds them
// (the form of CGATSHeaderInfo::deviceFieldForm).
std::vector<double> cgatsDeviceValues(const CGATSHeaderInfo& header, std::vector<double> values, bool inPercent) {
  // Grey and RGB are held from 0 to 255; inks in percent, as the files give
  // them.
  const bool additive = header.deviceColorSpace == 0;
  const double scale = additive && inPercent ? 2.55 : 1.0;
  for (double& v : values) v *= scale;
  if ((header.deviceFieldForm == 1 || header.deviceFieldForm == 5) && values.size() == 1)
    return {values[0], values[0], values[0]};
  if (header.deviceFieldForm == 4 && values.size() == 1) return {0.0, 0.0, 0.0, values[0]};
  if ((header.deviceFieldForm == 2 || header.deviceFieldForm == 3) && values.size() == 3) values.push_back(0.0);
  return values;
}

constexpr double kDeviceRounding = devicevalues::kRounding;

// The device values of a data line as written, each brought within its
// range: 0 to 100 for inks, and for RGB and grey read in percent; 0 to 255
// for RGB and grey read as written. A value past an end by rounding alone is
// taken at that end. Any other refuses the line, with the field (named by
// fieldName from the channel's index) and the value in the log: a colour
// outside its range means nothing to a profile, and a scale taken by a
// guess would change every patch of the sheet.
bool cgatsDeviceValuesInRange(std::vector<double>& values, bool additive, bool inPercent,
                              const std::function<QString(int)>& fieldName) {
  const double top = additive && !inPercent ? 255 : 100;
  for (size_t i = 0; i < values.size(); ++i) {
    double& v = values[i];
    if (devicevalues::takeInRange(v, top))
      continue;
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("The device value %1 of %2 lies outside 0 to %3%4; the CGATS file "
                                                   "is not read.")
                                        .arg(v)
                                        .arg(fieldName(int(i)))
                                        .arg(top)
                                        .arg(additive && inPercent ? QStringLiteral(" read in percent") : QString()));
    return false;
  }
  return true;
}

// The inks of a format that names its device fields by their letters
// (CMYKOG_C, CMYKOG_M ... CMYKOG_G): the field names in the letters' order,
// for five to eight inks of which the first four are C, M, Y and K; empty
// when the format has no such set.
QStringList cgatsLetteredInks(const QStringList& fieldNames) {
  static const QRegularExpression inkField(QStringLiteral("^(CMYK[A-Za-z]{1,4})_[A-Za-z]$"));
  for (const QString& name : fieldNames) {
    const QRegularExpressionMatch match = inkField.match(name);
    if (!match.hasMatch()) continue;
    const QString inks = match.captured(1);
    QStringList fields;
    for (const QChar letter : inks) {
      const QString field = inks + QLatin1Char('_') + letter;
      if (!fieldNames.contains(field) || fields.contains(field)) break;
      fields.append(field);
    }
    if (fields.size() == inks.size()) return fields;
  }
  return {};
}

// The Y (0 to 1, D50, 2 degrees) that one reading of a patch stands for.
using ReadingY = std::optional<double> (*)(KvCT::MeasuredColorValue& measured);

double yOfLightness(double L) { return L > 8 ? std::pow((L + 16) / 116, 3) : L / 903.3; }

std::optional<double> yOfXyz(KvCT::MeasuredColorValue& measured) {
  KvCT::ColorValue* xyz = nullptr;
  if (!measured.colorValue(KvCT::KvCS_XYZ, xyz) || xyz->coordinates().size() < 2) return std::nullopt;
  return xyz->coordinates().at(1);
}

// The spectrum's Y from its L*, which has one scale whatever the engine's
// XYZ.
std::optional<double> yOfSpectrum(KvCT::MeasuredColorValue& measured) {
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectrum = nullptr;
  KvCT::LabColorValue lab;
  if (!measured.colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectrum) ||
      !spectrum->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))
    return std::nullopt;
  return yOfLightness(lab.coordinates().at(0));
}

std::optional<double> yOfLab(KvCT::MeasuredColorValue& measured) {
  KvCT::ColorValue* lab = nullptr;
  if (!measured.colorValue(KvCT::KvCS_Lab, lab) || lab->coordinates().empty()) return std::nullopt;
  return yOfLightness(lab->coordinates().at(0));
}

// How the Y of one kind of reading compares with the Y of another beside it:
// the median ratio over the first patches that hold both and are not black;
// none when no patch does.
std::optional<double> readingRatio(const QList<KvCT::Patch>& patches, ReadingY read, ReadingY reference) {
  std::vector<double> ratios;
  for (const KvCT::Patch& patch : patches) {
    for (int j = 0; j < patch.measuredColorCount() && ratios.size() < 15; ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(j, measured)) continue;
      const std::optional<double> y = reference(*measured);
      if (!y || !(*y > 1e-4)) continue;
      const std::optional<double> value = read(*measured);
      if (value && *value > 0) ratios.push_back(*value / *y);
    }
    if (ratios.size() >= 15) break;
  }
  if (ratios.empty()) return std::nullopt;
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

// Whether a sheet's ORIGINATOR names this suite (its programs, its engine,
// its targets' references): sheets that the suite's earlier versions wrote
// without naming their scales.
bool isOwnOriginator(const QString& originator) {
  for (const char* own : {"Ondrana", "Verdanto", "Korvel"})
    if (originator.contains(QLatin1String(own), Qt::CaseInsensitive)) return true;
  for (const char* own : {"Vantor", "Tabula24", "TabulaSG"})
    if (originator.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

CGATSFile::~CGATSFile() = default;

int CGATSFile::deviceFieldCount(const CGATSHeaderInfo& header) {
  if (!header.deviceFields.isEmpty()) return header.deviceFields.size();
  switch (header.deviceFieldForm) {
    case 1:
    case 4:
    case 5: return 1;
    case 2:
    case 3: return 3;
    default: return Settings::deviceChannelCount(header.deviceColorSpace);
  }
}

CGATSFile* CGATSFile::openFile(const QString& path, CGATSOptionsInfo& options) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Error opening file: %1").arg(path));
    return nullptr;
  }
  options.selectedCGATSVersion = detectDialect(file);
  file.close();
  return createForDialect(options);
}

int CGATSFile::detectDialect(QIODevice& device) {
  while (!device.atEnd()) {
    const QString line = QString::fromUtf8(device.readLine());
    if (line.startsWith(QLatin1String("BEGIN_DATA"), Qt::CaseInsensitive)) return 0;
    for (const char* keyword : {"IS12642", "LOGO", "LGOROWLENGTH", "LGOMCCHANNEL"})
      if (line.contains(QLatin1String(keyword), Qt::CaseInsensitive)) return 3;
    if (line.contains(QLatin1String("IT8.7/1"), Qt::CaseInsensitive) ||
        line.contains(QLatin1String("IT8.7/2"), Qt::CaseInsensitive))
      return 5;
    if (line.startsWith(QLatin1String("HCT"))) return 6;
  }
  return -1;
}

bool CGATSFile::isCgatsText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (detectDialect(file) != -1) return true;
  // Lines ended by carriage returns alone read as one line above.
  file.seek(0);
  return file.readAll().toUpper().contains("BEGIN_DATA");
}

CGATSFile* CGATSFile::createForDialect(CGATSOptionsInfo& options) {
  if (options.selectedCGATSVersion == -1) options.selectedCGATSVersion = 2;
  switch (options.selectedCGATSVersion) {
    case 0:
      return new CGATSOndranaSpectralFile;
    case 1:
      return new CGATSOndranaCIELabFile;
    case 2:
      return new CGATSOndranaCustomFile(options);
    case 7:
      return new CGATSOndranaJapanColorCIELabFile;
    case 3:
      return new CGATSGravenor5SpectralFile;
    case 4:
      return new CGATSGravenor5CIELabFile;
    case 5:
      return new CGATSIT8CIELabFile;
    case 6:
      return new CGATSHCTCIELabFile;
    default:
      cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unknown CGATS version %1.").arg(options.selectedCGATSVersion));
      return nullptr;
  }
}

bool CGATSFile::hasForeignLineEnds(const QString& firstLine) {
  if (firstLine.contains(QLatin1String("BEGIN_DATA_FORMAT")) && firstLine.contains(QLatin1String("END_DATA_FORMAT")))
    return true;
  return firstLine.contains(QLatin1String("DESCRIPTOR")) && firstLine.contains(QLatin1String("CREATED")) &&
         firstLine.contains(QLatin1String("INSTRUMENTATION"));
}

QString CGATSFile::copyWithUnixLineEnds(const QString& path) {
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unable to open file: %1").arg(path));
    return QString();
  }
  const QByteArray bytes = source.readAll();
  source.close();
  QByteArray converted;
  converted.reserve(bytes.size());
  for (int i = 0; i < bytes.size(); ++i) {
    const char c = bytes.at(i);
    if (c == '\r') {
      // A carriage return before a line feed is dropped too: the line feed
      // alone ends that line.
      if (i + 1 == bytes.size() || bytes.at(i + 1) == '\r' || bytes.at(i + 1) == '\n') continue;
      converted.append('\n');
    } else {
      converted.append(c);
    }
  }
  // The copies live in this process's own temporary folder, never under a
  // fixed name in the shared one; they go when the process ends.
  static QTemporaryDir copies(QDir(QDir::tempPath()).filePath(QStringLiteral("cgats-XXXXXX")));
  if (!copies.isValid()) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unable to write to file: %1").arg(QFileInfo(path).fileName()));
    return QString();
  }
  const QString copyPath = QDir(copies.path()).filePath(QFileInfo(path).fileName());
  // The copy replaces an earlier one whole or not at all.
  QSaveFile copy(copyPath);
  if (!copy.open(QIODevice::WriteOnly)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unable to write to file: %1").arg(copyPath));
    return QString();
  }
  if (copy.write(converted) != converted.size() || !copy.commit()) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unable to write to file: %1").arg(copyPath));
    return QString();
  }
  return copyPath;
}

int CGATSFile::keywordIntValue(const QStringList& headerLines, const QString& keyword) {
  for (const QString& line : headerLines) {
    if (!line.startsWith(keyword)) continue;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = line.split(blanks);
    if (parts.size() < 2) return -1;
    bool ok = false;
    const int value = parts.at(1).toInt(&ok);
    return ok ? value : -1;
  }
  return -1;
}

QString CGATSFile::keywordValue(const QStringList& headerLines, const QString& keyword) {
  for (const QString& line : headerLines) {
    if (!line.startsWith(keyword)) continue;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = line.split(blanks);
    return parts.size() < 2 ? QString() : parts.at(1);
  }
  return QString();
}

QString CGATSFile::keywordRemainder(const QStringList& headerLines, const QString& keyword) {
  for (const QString& line : headerLines)
    if (line.startsWith(keyword)) return line.mid(keyword.size());
  return QString();
}

int CGATSFile::readInstrument(const QStringList& headerLines) {
  for (const QString& line : headerLines) {
    if (!line.startsWith(QLatin1String("INSTRUMENTATION"))) continue;
    if (line.contains(QLatin1String("ZaDav 2"))) return 4;
    if (line.contains(QLatin1String("ZaDav 3 PLUS M3"))) return 2;
    if (line.contains(QLatin1String("ZaDav 3 SA"))) return 0;
    if (line.contains(QLatin1String("ZaDav 3 PLUS"))) return 1;
    if (line.contains(QLatin1String("Pro"))) return 3;
    if (line.contains(QLatin1String("Sorta"), Qt::CaseInsensitive)) return 11;
    if (line.contains(QLatin1String("Tarvo 2"), Qt::CaseInsensitive)) return 6;
    if (line.contains(QLatin1String("QeTarvo 3 PLUS M3"))) return 9;
    if (line.contains(QLatin1String("QeTarvo 3 PLUS"))) return 8;
    if (line.contains(QLatin1String("QeTarvo 3"))) return 7;
    if (line.contains(QLatin1String("Tarvo"), Qt::CaseInsensitive)) return 5;
    return 3;
  }
  return 3;
}

int CGATSFile::readSerialNumber(QStringList& headerLines) {
  if (headerLines.isEmpty()) return 0;
  QString& last = headerLines.last();
  last.remove(QLatin1Char('"'));
  bool ok = false;
  const int value = last.toInt(&ok);
  return ok ? value : 0;
}

int CGATSFile::readMeasurementCondition(const QStringList& headerLines) {
  for (const QString& line : headerLines) {
    const bool source = line.startsWith(QLatin1String("MEASUREMENT_SOURCE"));
    if (!source && !line.startsWith(QLatin1String("FILTER"))) continue;
    const QStringList texts = source ? QStringList{QStringLiteral("Filter=no"), QStringLiteral("Filter=D50"),
                                                   QStringLiteral("Filter=UVcut"), QStringLiteral("Filter=Polarized")}
                                     : QStringList{QStringLiteral("no"), QStringLiteral("D50"), QStringLiteral("UV"),
                                                   QStringLiteral("Polarized")};
    for (int i = 0; i < texts.size(); ++i)
      if (line.contains(texts.at(i), Qt::CaseInsensitive)) return i;
    return -1;
  }
  return -1;
}

int CGATSFile::readCalibrationStandard(const QStringList& headerLines) {
  static const char* const names[] = {"unknown", "KvGA", "FmDI", "KvDI", "NIST", "Reference"};
  for (const QString& line : headerLines) {
    if (!line.startsWith(QLatin1String("DEVCALSTD"))) continue;
    for (int code = 0; code < 6; ++code)
      if (line.contains(QLatin1String(names[code]), Qt::CaseInsensitive)) return code;
  }
  return 0;
}

bool CGATSFile::parseDataFormat(const QStringList& headerLines, CGATSHeaderInfo& header, QString* refusal,
                                bool targetsOnly) {
  int at = -1;
  for (int i = 0; i < headerLines.size(); ++i) {
    if (headerLines.at(i).startsWith(QLatin1String("BEGIN_DATA_FORMAT"))) {
      at = i;
      break;
    }
  }
  if (at < 0 || at + 1 >= headerLines.size()) return false;
  header.fieldNames = cgatsFormatNames(headerLines, at);
  // The names may stand on several lines: every one of them counts.
  const QString f = header.fieldNames.join(QLatin1Char(' '));
  const auto named = [&header](const char* name) {
    return header.fieldNames.contains(QLatin1String(name), Qt::CaseInsensitive);
  };
  const auto has = [&f](const char* text) { return f.contains(QLatin1String(text)); };
  const auto hasAnyCase = [&f](const char* text) { return f.contains(QLatin1String(text), Qt::CaseInsensitive); };
  if (hasAnyCase("SampleID") || hasAnyCase("SAMPLE_ID")) header.hasSampleId = true;
  if (hasAnyCase("SAMPLE_NAME") || hasAnyCase("SampleName") || hasAnyCase("SAMPLE_N") || hasAnyCase("SAMPLE_LOC") ||
      has("SAMPLE-LOC"))
    header.hasSampleName = true;
  if (has("XYZ_X") && has("XYZ_Y") && has("XYZ_Z")) header.hasXYZ = true;
  if (has("XYY_X") && has("XYY_Y") && has("XYY_CAPY")) header.hasXyY = true;
  if (has("STDEV_X") && has("STDEV_Y") && has("STDEV_Z") && has("STDEV_DE")) header.hasStdDev = true;
  struct Kind {
    bool present;
    int chartType;
    int colorSpace;
  };
  const Kind kinds[] = {{has("RGB_R") && has("RGB_G") && has("RGB_B"), 13, 0}, {has("CMYK_"), 14, 1},
                        {has("5CLR_") || has("PC5_"), 15, 2},                  {has("6CLR_") || has("PC6_"), 16, 3},
                        {has("7CLR_") || has("PC7_"), 17, 4},                  {has("8CLR_") || has("PC8_"), 18, 5}};
  header.testChartType = -1;
  header.deviceColorSpace = -1;
  header.hasDeviceValues = false;
  header.deviceFieldForm = 0;
  header.deviceFields.clear();
  for (const Kind& kind : kinds) {
    if (!kind.present) continue;
    header.testChartType = kind.chartType;
    header.deviceColorSpace = kind.colorSpace;
    header.hasDeviceValues = true;
    break;
  }
  // Three-colour and grey charts are held as the colour spaces the program
  // prints them in: CMY as CMYK without black, grey as RGB of equal
  // channels. Files that name cyan, magenta and yellow in CMYK_ fields
  // without a black one read as CMY as well.
  const bool cmy = named("CMY_C") && named("CMY_M") && named("CMY_Y");
  const bool cmykWithoutBlack = named("CMYK_C") && named("CMYK_M") && named("CMYK_Y") && !named("CMYK_K");
  if (header.deviceColorSpace == 1 && cmykWithoutBlack) {
    header.deviceFieldForm = 3;
  } else if (!header.hasDeviceValues && named("GRAY") &&
             keywordValue(headerLines, QStringLiteral("COLOR_REP"))
                 .remove(QLatin1Char('"'))
                 .startsWith(QLatin1String("K_"), Qt::CaseInsensitive)) {
    // A grey whose colour representation names black ink (K_LAB) is read
    // as GRAY_K is: CMYK of black alone.
    header.testChartType = 14;
    header.deviceColorSpace = 1;
    header.hasDeviceValues = true;
    header.deviceFieldForm = 4;
  } else if (!header.hasDeviceValues && (cmy || named("GRAY"))) {
    header.testChartType = cmy ? 14 : 13;
    header.deviceColorSpace = cmy ? 1 : 0;
    header.hasDeviceValues = true;
    header.deviceFieldForm = cmy ? 2 : 1;
  } else if (!header.hasDeviceValues && (named("GRAY_K") || named("GRAY_W"))) {
    // A grey of black ink is a CMYK chart of black alone; a grey of white
    // (additive, in percent) an RGB one of equal channels.
    const bool ink = named("GRAY_K");
    header.testChartType = ink ? 14 : 13;
    header.deviceColorSpace = ink ? 1 : 0;
    header.hasDeviceValues = true;
    header.deviceFieldForm = ink ? 4 : 5;
  } else if (const QStringList inks = cgatsLetteredInks(header.fieldNames);
             !header.hasDeviceValues && !inks.isEmpty()) {
    header.testChartType = 10 + inks.size();
    header.deviceColorSpace = inks.size() - 3;
    header.hasDeviceValues = true;
    header.deviceFields = inks;
  }
  if (hasAnyCase("LAB_L") && hasAnyCase("LAB_A") && hasAnyCase("LAB_B")) header.hasLab = true;
  if (hasAnyCase("LAB_L") && hasAnyCase("LAB_C") && hasAnyCase("LAB_H")) header.hasLCh = true;
  // Spectra on the program's grids are read band by band; on another even
  // grid that spans 400 to 700 nm they are interpolated onto 380 to 730 nm;
  // on any other the spectra are left out and the rest of the file read.
  const auto allBands = [&f](int first, int last) {
    for (int nm = first; nm <= last; nm += 10)
      if (!cgatsContainsBand(f, nm)) return false;
    return true;
  };
  header.spectralBands.clear();
  QString bandsLeftOut;
  const QVector<int> bands = cgatsBands(header.fieldNames);
  const int step = bands.size() > 1 ? bands.at(1) - bands.at(0) : 0;
  bool even = step > 0;
  for (int i = 1; even && i < bands.size(); ++i) even = bands.at(i) - bands.at(i - 1) == step;
  // An even grid that holds the bands of 400 to 700 nm among others (5 nm
  // from 385 nm) is read whole, never cut to them.
  const bool otherGrid = even && bands.front() <= 400 && bands.back() >= 700 &&
                         (step != 10 || bands.front() != 400 || bands.back() != 700);
  if (allBands(380, 730)) {
    header.hasSpectral = true;
    header.hasFullSpectralRange = true;
  } else if (allBands(400, 700) && !otherGrid) {
    header.hasSpectral = true;
    header.hasFullSpectralRange = false;
  } else if (!bands.isEmpty()) {
    if (otherGrid) {
      header.hasSpectral = true;
      header.hasFullSpectralRange = true;
      header.spectralBands = bands;
    } else {
      bandsLeftOut = QStringLiteral("%1 bands from %2 to %3 nm").arg(bands.size()).arg(bands.front()).arg(bands.back());
    }
  }
  if (has("D_VIS") && has("D_RED") && has("D_GREEN") && has("D_BLUE")) header.hasDensities = true;
  if (has("D_TYPE")) header.hasDensityType = true;
  if (!bandsLeftOut.isEmpty()) {
    // A sheet of readings whose spectra are left out and that holds no other
    // colour would load as a chart of targets without a reading.
    if (!targetsOnly && !header.hasLab && !header.hasLCh && !header.hasXYZ && !header.hasXyY && !header.hasDensities) {
      const QString why = QStringLiteral("The CGATS file holds no patch measurements: its spectral fields (%1) lie on "
                                         "no grid that gives 400 to 700 nm, and it holds no other colour of its patches.")
                              .arg(bandsLeftOut);
      cgatsLog()->error(LOG_LOCATION, why);
      if (refusal) *refusal = why;
      return false;
    }
    cgatsLog()->info(QStringLiteral("The spectral fields of this file (%1) lie on no grid that gives 400 to 700 nm; "
                                    "its spectra are not read, its other fields are.")
                         .arg(bandsLeftOut));
  }
  return true;
}

bool CGATSFile::readHeaderLines(QTextStream& stream) {
  m_headerLines.clear();
  stream.seek(0);
  QString line = stream.readLine();
  if (hasForeignLineEnds(line)) return false;
  while (!line.isNull()) {
    m_headerLines.append(line);
    line = stream.readLine();
    if (line.isNull()) break;
    if (line.startsWith(QLatin1String("BEGIN_DATA")) && !line.startsWith(QLatin1String("BEGIN_DATA_FORMAT"))) break;
  }
  return true;
}

bool CGATSFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header) {
  if (!readHeaderLines(stream)) return false;
  // The first line names the sheet type. Calibration curves and a single
  // spectrum are CGATS as well, but no patches to lay out or measure.
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QString sheetType =
      m_headerLines.isEmpty() ? QString() : m_headerLines.first().trimmed().section(blanks, 0, 0).remove(QLatin1Char('"'));
  static const struct {
    const char* type;
    const char* holds;
  } noPatches[] = {{"CAL", "calibration curves"},
                   {"SPECT", "a single spectrum"},
                   {"CCSS", "the spectral samples of a display correction"},
                   {"CCMX", "a display correction matrix"}};
  for (const auto& kind : noPatches) {
    if (sheetType != QLatin1String(kind.type)) continue;
    m_refusal = QStringLiteral("The CGATS file holds no patch measurements: its sheet type %1 holds %2.")
                    .arg(sheetType, QLatin1String(kind.holds));
    cgatsLog()->error(LOG_LOCATION, m_refusal);
    return false;
  }
  header.rowLength = keywordIntValue(m_headerLines, QStringLiteral("LGOROWLENGTH"));
  header.numberOfFields = keywordIntValue(m_headerLines, QStringLiteral("NUMBER_OF_FIELDS"));
  header.numberOfStrips = keywordIntValue(m_headerLines, QStringLiteral("NumberOfStrips"));
  header.numberOfSets = keywordIntValue(m_headerLines, QStringLiteral("NUMBER_OF_SETS"));
  header.instrument = readInstrument(m_headerLines);
  header.serialNumber = readSerialNumber(m_headerLines);
  header.calibrationStandard = readCalibrationStandard(m_headerLines);
  header.measurementCondition = readMeasurementCondition(m_headerLines);
  header.readGapToPatchRatio(m_headerLines);
  header.readSortaInfo(m_headerLines);
  for (int i = 1; i <= 4; ++i) {
    const QString keyword = QStringLiteral("PLUS_%1_COLOR").arg(i);
    // The tab after the keyword separates; it is no part of the ink's name.
    const QString text = keywordRemainder(m_headerLines, keyword).trimmed();
    if (!text.isEmpty()) header.plusColors.append(text);
  }
  // A norm keyword's value: none (0) when the file gives none, false when
  // it is no positive number.
  const auto readNorm = [this](const char* keyword, double& norm) {
    const QString text = keywordValue(m_headerLines, QLatin1String(keyword)).remove(QLatin1Char('"'));
    norm = 0;
    if (text.isEmpty()) return true;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0) {
      cgatsLog()->error(LOG_LOCATION, QStringLiteral("%1 %2 is no positive number.").arg(QLatin1String(keyword), text));
      return false;
    }
    norm = value;
    return true;
  };
  // The norm of the spectral fields: a file that names one is read by it,
  // never by a guess at its scale. The sheets of those types keep every
  // value in percent: spectra, XYZ and device values.
  const bool percentSheet = sheetType == QLatin1String("CTI1") || sheetType == QLatin1String("CTI2") ||
                            sheetType == QLatin1String("CTI3");
  if (!readNorm("SPECTRAL_NORM", header.spectralNorm)) return false;
  if (header.spectralNorm <= 0 && percentSheet) header.spectralNorm = 100;
  // The XYZ scale, from what the file says: our own files name it, the
  // sheets of those types and the IT8 sheets are in percent, and so is a
  // sheet another program wrote, as CGATS.17 has it. Only the sheets of
  // this suite's earlier versions (or of no named writer) are guessed.
  if (!readNorm("XYZ_NORM", header.xyzNorm)) return false;
  const QString originator = keywordRemainder(m_headerLines, QStringLiteral("ORIGINATOR")).remove(QLatin1Char('"')).trimmed();
  const bool otherProgram = !originator.isEmpty() && !isOwnOriginator(originator);
  if (header.xyzNorm <= 0 && (percentSheet || sheetType.startsWith(QLatin1String("IT8.")) || otherProgram))
    header.xyzNorm = 100;
  // A sheet that describes its colour representation keeps its device
  // values in percent, RGB and grey too, unless its values show otherwise
  // (see readBody).
  header.deviceInPercent = percentSheet || !keywordValue(m_headerLines, QStringLiteral("COLOR_REP")).isEmpty();
  return parseDataFormat(m_headerLines, header, &m_refusal, m_targetsOnly);
}

bool CGATSFile::skipPastLine(QTextStream& stream, const std::function<bool(const QString&)>& isLine) {
  stream.seek(0);
  for (;;) {
    const QString line = stream.readLine();
    if (line.isNull()) {
      stream.seek(0);
      return false;
    }
    if (isLine(line)) return true;
  }
}

bool CGATSFile::readBody(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) {
  const auto isBegin = [](const QString& line) {
    return line.contains(QLatin1String("BEGIN_DATA")) && !line.contains(QLatin1String("BEGIN_DATA_FORMAT"));
  };
  if (!skipPastLine(stream, isBegin)) return false;
  const qint64 bodyAt = stream.pos();
  const bool xyzInPercent = m_xyzInPercent, spectralInPercent = m_spectralInPercent;
  const int rowsPerPage = m_rowsPerPage, columnsPerPage = m_columnsPerPage;
  const int firstPatch = patches.size();
  m_xyzNorm = header.xyzNorm;
  m_spectralNorm = header.spectralNorm;
  m_deviceAsWritten = false;
  bool ok = readBodyLines(stream, header, patches);
  const auto readAgain = [&] {
    while (patches.size() > firstPatch) patches.removeLast();
    m_rowsPerPage = rowsPerPage;
    m_columnsPerPage = columnsPerPage;
    ok = stream.seek(bodyAt) && readBodyLines(stream, header, patches);
  };
  // A percent scale found part way through holds for the whole file, and so
  // does the device values' scale: read the body once more with the scale
  // known from its first line.
  if (ok && (m_xyzInPercent != xyzInPercent || m_spectralInPercent != spectralInPercent || m_deviceAsWritten))
    readAgain();
  // The file's own L*a*b* (or L*C*h) is the reference a guessed scale must
  // agree with, for every reader alike; without it, the spectra are XYZ's.
  const bool holdsLab = header.hasLab || header.hasLCh;
  // Spectra beside L*a*b* in a file that gives no spectral scale: the scale
  // whose colours agree with the file's.
  bool spectraByLab = false;
  if (ok && header.hasSpectral && header.spectralNorm <= 0 && holdsLab) {
    if (const std::optional<double> ratio = readingRatio(patches.mid(firstPatch), yOfSpectrum, yOfLab)) {
      const double asFractions = m_spectralInPercent ? *ratio * 100 : *ratio;
      const bool percent = asFractions > 10;
      spectraByLab = true;
      if (percent != m_spectralInPercent) {
        m_spectralNorm = percent ? 100 : 1;
        m_spectralInPercent = percent;
        readAgain();
      }
    }
  } else if (ok && header.hasSpectral && header.spectralNorm <= 0 && !m_spectralInPercent) {
    // Without L*a*b*: spectra taken as fractions whose typical patch would be
    // lighter than the perfect white (an L* above 100) are in percent.
    const ReadingY unit = [](KvCT::MeasuredColorValue&) { return std::optional<double>(1.0); };
    const std::optional<double> typicalY = readingRatio(patches.mid(firstPatch), yOfSpectrum, unit);
    if (typicalY && *typicalY > 1.0) {
      m_spectralNorm = 100;
      m_spectralInPercent = true;
      readAgain();
    }
  }
  // XYZ in a file that gives no XYZ scale: the scale is the one that agrees
  // with its L*a*b*, else with its spectra.
  // (The reference targets' readers skip the XYZ fields: nothing to say.)
  const auto holdsXyz = [&patches, firstPatch] {
    for (int i = firstPatch; i < patches.size(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (findMeasuredColorValueOfTypes(&patches[i], {KvCT::KvCS_XYZ}, measured)) return true;
    }
    return false;
  };
  if (ok && header.hasXYZ && header.xyzNorm <= 0 && holdsXyz()) {
    const double guessed = m_xyzInPercent ? 100 : 1;
    double taken = guessed;
    const ReadingY reference = holdsLab ? yOfLab : header.hasSpectral ? yOfSpectrum : nullptr;
    const std::optional<double> ratio =
        reference ? readingRatio(patches.mid(firstPatch), yOfXyz, reference) : std::nullopt;
    if (ratio) taken = *ratio * guessed > 10 ? 100 : 1;
    if (taken != guessed) {
      m_xyzNorm = taken;
      readAgain();
    }
    if (ok)
      cgatsLog()->info(QStringLiteral("The CGATS file gives no XYZ_NORM; its XYZ values were read %1, as %2 show.")
                           .arg(taken == 100 ? QStringLiteral("in percent (0 to 100)")
                                             : QStringLiteral("as fractions (0 to 1)"),
                                !ratio      ? QStringLiteral("their values")
                                : holdsLab ? QStringLiteral("its L*a*b* values")
                                           : QStringLiteral("its spectra")));
  }
  // A file that names no scale for its spectra: the log says which one the
  // values were taken in.
  if (ok && header.hasSpectral && header.spectralNorm <= 0)
    cgatsLog()->info(QStringLiteral("The CGATS file gives no SPECTRAL_NORM; its spectral values were read %1%2.")
                         .arg(m_spectralInPercent ? QStringLiteral("in percent (0 to 100)")
                                                  : QStringLiteral("as fractions (0 to 1)"),
                              spectraByLab ? QStringLiteral(", as its L*a*b* values show") : QString()));
  // A sheet whose type says percent for its RGB and grey: the log says
  // which scale they were read on.
  if (ok && header.hasDeviceValues && header.deviceColorSpace == 0 && header.deviceInPercent &&
      header.deviceFieldForm != 5)
    cgatsLog()->info(m_deviceAsWritten
                         ? QStringLiteral("The CGATS file's RGB values were read on 0 to 255 as written, as values "
                                          "above 100 show.")
                         : QStringLiteral("The CGATS file's RGB values were read in percent (0 to 100), as its sheet "
                                          "type says."));
  stream.seek(0);
  return ok;
}

bool CGATSFile::readBodyLines(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) {
  m_pageCount = 0;
  m_hasLocations = true;
  const int rowsPerPage = m_rowsPerPage, columnsPerPage = m_columnsPerPage;
  QList<KvCT::Patch> read;
  for (int i = 0; i < header.numberOfSets; ++i) {
    const QString line = stream.readLine();
    KvCT::Patch patch;
    if (line.isNull() || !readPatch(line, header, patch)) return false;
    patch.setPatchIndex(i);
    read.append(patch);
  }
  // Names that each read as a place but do not lay out one chart together
  // (SAT1, WBP1, NEU8) give no layout: the patches go in file order.
  if (m_hasLocations && !locationsFormLayout(read)) {
    m_hasLocations = false;
    m_pageCount = 0;
    m_rowsPerPage = rowsPerPage;
    m_columnsPerPage = columnsPerPage;
  }
  if (!m_hasLocations) clearPatchLocations(read);
  patches.append(read);
  return true;
}

int CGATSFile::expectedFieldCount(const CGATSHeaderInfo& header) {
  int count = 0;
  if (header.hasSampleId) count += 1;
  if (header.hasSampleName) count += 1;
  if (header.hasXYZ) count += 3;
  if (header.hasXyY) count += 3;
  if (header.hasDeviceValues) count += deviceFieldCount(header);
  if (header.hasLab && header.hasLCh) count += 5;
  else if (header.hasLab || header.hasLCh) count += 3;
  if (header.hasSpectral)
    count += !header.spectralBands.isEmpty() ? header.spectralBands.size() : header.hasFullSpectralRange ? 36 : 31;
  if (header.hasDensities) count += 4;
  if (header.hasDensityType) count += 1;
  return count;
}

bool CGATSFile::readPatchColumns(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) {
  const QStringList parts = cgatsFields(line);
  if (parts.isEmpty()) return false;
  const int expected = expectedFieldCount(header);
  // Each field is read by its name in the data format, wherever the file
  // puts it, and a field the reader does not know is skipped; a file whose
  // format does not name every field it needs is read in the fixed order
  // (id, name, device values, XYZ, xyY, Lab, LCh, spectrum).
  const QVector<int>& columns = columnsOf(header);
  // The header's count must be what is read or, read by name, the fields its
  // own format lists.
  if (header.numberOfFields >= 0 && header.numberOfFields != expected &&
      !(m_columnsByName && header.numberOfFields == header.fieldNames.size()))
    return false;
  if (parts.size() < expected) return false;
  // A line shorter than the format names is refused, not read past its end.
  if (std::any_of(columns.begin(), columns.end(), [&parts](int c) { return c >= parts.size(); })) return false;
  int at = 0;
  const auto take = [&columns, &at] { return columns.at(at++); };
  // The first value that is no finite number refuses the line. The field's
  // name ("SPECTRAL_NM" 380, "XYZ_X") is spelt out only for the refusal.
  bool numbersRead = true;
  const auto nextNamed = [&parts, &take, &numbersRead](const auto& name) {
    const QString& text = parts.at(take());
    if (!numbersRead) return 0.0;
    std::optional<double> value = vdt::desktop::finiteNumber(text, QString());
    if (!value) value = cgatsNumber(text, name());
    numbersRead = value.has_value();
    return value.value_or(0.0);
  };
  const auto next = [&nextNamed](const char* field, int number = -1) {
    return nextNamed(
        [field, number] { return QLatin1String(field) + (number < 0 ? QString() : QString::number(number)); });
  };
  const auto condition = static_cast<eIlluminationMode>(header.measurementCondition);
  // Every value of the line belongs to the one measurement of the condition;
  // a value per measurement would leave only the last.
  auto measured = std::make_unique<KvCT::MeasuredColorValue>(condition, &patch);
  KvCT::PatchLocation location;
  // A sample id that is no whole number ("A1", "NEU8") is the sample's name
  // when the file has no name field. The location is read from the name, or
  // from a SAMPLE_LOC field where the format has one beside the names.
  std::optional<QString> name;
  QString locationText;
  if (header.hasSampleId) {
    const QString id = parts.at(take());
    bool whole = false;
    location.setSampleId(id.toInt(&whole));
    if (!whole && !header.hasSampleName && !id.isEmpty()) name = locationText = id;
  }
  if (header.hasSampleName) {
    const int nameAt = take();
    name = parts.at(nameAt);
    locationText = parts.at(m_locationColumn >= 0 && m_locationColumn < parts.size() ? m_locationColumn : nameAt);
  }
  KvCT::PatchLocation parsed;
  if (name && parseSampleLocation(location.sampleId(), locationText, parsed) && m_hasLocations) {
    parsed.setSampleId(location.sampleId());
    location = parsed;
  } else {
    m_hasLocations = false;
  }
  if (name) location.setSampleName(*name);
  patch.setLocation(location);
  if (header.hasDeviceValues) {
    const int channels = deviceFieldCount(header);
    // The device fields by the names the file gives them, where it is read
    // by name; else by their place.
    const int firstDevice = at;
    const auto fieldName = [&](int i) {
      const int column = columns.at(firstDevice + i);
      return m_columnsByName && column < header.fieldNames.size() ? header.fieldNames.at(column)
                                                                  : QStringLiteral("device value %1").arg(i + 1);
    };
    std::vector<double> values;
    for (int i = 0; i < channels; ++i) values.push_back(nextNamed([&fieldName, i] { return fieldName(i); }));
    if (!numbersRead) return false;
    const bool additive = header.deviceColorSpace == 0;
    // A sheet on 0 to 255 whose type says percent: a value above 100, past
    // rounding, shows it (readBody reads the sheet again with the scale
    // found).
    if (additive && header.deviceInPercent && header.deviceFieldForm != 5 &&
        std::any_of(values.begin(), values.end(), [](double v) { return v > 100 + kDeviceRounding; }))
      m_deviceAsWritten = true;
    const bool inPercent =
        header.deviceFieldForm == 5 || (header.deviceInPercent && !m_deviceAsWritten);
    if (!cgatsDeviceValuesInRange(values, additive, inPercent, fieldName)) return false;
    const std::vector<double> held = cgatsDeviceValues(header, values, inPercent);
    KvCT::ColorValue* device = KvCT::deviceColorValueForChannels(held);
    if (!device) return false;
    patch.setTargetColor(device);
    delete device;
  }
  if (header.hasXYZ) {
    double xyz[3] = {next("XYZ_X"), next("XYZ_Y"), next("XYZ_Z")};
    if (m_xyzNorm > 0) {
      for (double& v : xyz) v /= m_xyzNorm;
    } else if (m_xyzInPercent || xyz[0] > 2.0 || xyz[1] > 1.0 || xyz[2] > 2.0) {
      // A file that gives no scale: a Y above 1 (lighter than the perfect
      // white), or an X or Z above 2, shows it in percent (a white's X and Z
      // lie above 1 on the scale of fractions).
      m_xyzInPercent = true;
      for (double& v : xyz) v *= 0.01;
    }
    measured->addColorValue(new KvCT::XYZColorValue(xyz[0], xyz[1], xyz[2]));
    // A file without L*a*b* still gives its L*a*b*, as the pages judge by it;
    // the engine converts XYZ on the 0 to 100 scale.
    KvCT::XYZColorValue scaled(xyz[0] * 100, xyz[1] * 100, xyz[2] * 100);
    KvCT::LabColorValue lab;
    if (!header.hasLab && !header.hasLCh && numbersRead &&
        scaled.convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))
      measured->addColorValue(new KvCT::LabColorValue(lab));
  }
  if (header.hasXyY) {
    const double x = next("XYY_X"), y = next("XYY_Y"), Y = next("XYY_CAPY");
    measured->addColorValue(new KvCT::YxyColorValue(Y, x, y));
  }
  if (header.hasLab || header.hasLCh) {
    const double L = next("LAB_L");
    if (header.hasLab) {
      const double a = next("LAB_A"), b = next("LAB_B");
      measured->addColorValue(new KvCT::LabColorValue(L, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
    }
    if (header.hasLCh) {
      const double C = next("LAB_C"), h = next("LAB_H");
      auto* value = new KvCT::LchColorValue(L, C, h, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
      measured->addColorValue(value);
      KvCT::LabColorValue lab;
      if (!header.hasLab && numbersRead && value->convertTo(lab)) measured->addColorValue(new KvCT::LabColorValue(lab));
    }
  }
  if (header.hasSpectral) {
    const QVector<int>& bands = header.spectralBands;
    const int count = !bands.isEmpty() ? bands.size() : header.hasFullSpectralRange ? 36 : 31;
    if (columns.size() - at < count) return false;
    std::vector<double> values;
    const int firstBand = !bands.isEmpty() ? bands.front() : header.hasFullSpectralRange ? 380 : 400;
    const int step = bands.size() > 1 ? bands.at(1) - bands.at(0) : 10;
    for (int i = 0; i < count; ++i) {
      double value = next("SPECTRAL_NM", firstBand + step * i);
      if (m_spectralNorm > 0) {
        value /= m_spectralNorm;
      } else if (m_spectralInPercent || value > 2.0) {
        m_spectralInPercent = true;
        value *= 0.01;
      }
      values.push_back(value);
    }
    const auto standard = static_cast<eDeviceCalibrationStandard>(header.calibrationStandard);
    if (!bands.isEmpty()) {
      // Another grid is brought onto the program's by Sprague's
      // interpolation, which keeps a 20 nm sheet's colours within a few
      // hundredths of a unit of its 10 nm ones (linear costs a fifth).
      auto spectrum = std::make_unique<KvCT::SpectralColorValue>(values, KvCT::SpectralRange(count, firstBand, step),
                                                                 standard);
      if (numbersRead &&
          !spectrum->interpolateOnto(KvCT::SpectralRange(), KvCT::SpectralColorValue::Interpolation::Sprague))
        return false;
      measured->addColorValue(spectrum.release());
    } else {
      // A 400 to 700 nm spectrum is carried on 380 to 730 nm with its edge
      // values repeated.
      if (!header.hasFullSpectralRange) {
        values.insert(values.begin(), 2, values.front());
        values.insert(values.end(), 3, values.back());
      }
      measured->addColorValue(new KvCT::SpectralColorValue(values, standard));
    }
  }
  if (!numbersRead) return false;
  if (measured->colorValueCount() > 0) patch.addMeasuredColor(measured.release());
  return true;
}

const QVector<int>& CGATSFile::columnsOf(const CGATSHeaderInfo& header) {
  ColumnsKey key;
  key.fieldNames = header.fieldNames;
  key.deviceColorSpace = header.deviceColorSpace;
  key.has = {header.hasSampleId, header.hasSampleName, header.hasDeviceValues, header.hasXYZ, header.hasXyY,
             header.hasLab, header.hasLCh, header.hasSpectral, header.hasFullSpectralRange};
  if (!m_columnsKey || !(*m_columnsKey == key)) {
    m_columns = patchColumns(header, &m_columnsByName);
    m_columnsKey = std::move(key);
    const int nameField = header.hasSampleName ? m_columns.value(header.hasSampleId ? 1 : 0, -1) : -1;
    m_locationColumn = m_columnsByName && nameField >= 0 ? locationField(header, nameField) : nameField;
    if (m_columnsByName) {
      // Read by name, a field of the format that nothing takes is skipped;
      // the log says which, once for the file.
      QStringList skipped;
      for (int i = 0; i < header.fieldNames.size(); ++i)
        if (!m_columns.contains(i) && i != m_locationColumn) skipped.append(header.fieldNames.at(i));
      if (!skipped.isEmpty())
        cgatsLog()->info(QStringLiteral("CGATS fields this program does not read, skipped: %1").arg(skipped.join(QLatin1Char(' '))));
    }
  }
  return m_columns;
}

QVector<int> CGATSFile::patchColumns(const CGATSHeaderInfo& header, bool* readByName) {
  // The names each value may have, in the fixed order.
  QVector<QStringList> wanted;
  const auto want = [&wanted](std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list.append(QLatin1String(n));
    wanted.append(list);
  };
  if (header.hasSampleId) want({"SAMPLE_ID", "SampleID"});
  if (header.hasSampleName) want({"SAMPLE_NAME", "SampleName", "SAMPLE_N", "SAMPLE_LOC", "SAMPLE-LOC"});
  if (header.hasDeviceValues) {
    const int channels = deviceFieldCount(header);
    static const char* const rgb[] = {"RGB_R", "RGB_G", "RGB_B"};
    static const char* const cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    static const char* const cmy[] = {"CMY_C", "CMY_M", "CMY_Y"};
    for (int i = 0; i < channels; ++i) {
      if (!header.deviceFields.isEmpty()) {
        wanted.append({header.deviceFields.at(i)});
      } else if (header.deviceFieldForm == 1) {
        want({"GRAY"});
      } else if (header.deviceFieldForm == 4) {
        want({"GRAY_K", "GRAY"});
      } else if (header.deviceFieldForm == 5) {
        want({"GRAY_W"});
      } else if (header.deviceFieldForm == 2) {
        wanted.append({QLatin1String(cmy[i])});
      } else if (header.deviceColorSpace == 0 && i < 3) {
        wanted.append({QLatin1String(rgb[i])});
      } else if (header.deviceColorSpace == 1 && i < 4) {
        wanted.append({QLatin1String(cmyk[i])});
      } else {
        const QString n = QString::number(i + 1), c = QString::number(channels);
        wanted.append({c + QStringLiteral("CLR_") + n, QStringLiteral("PC") + c + QLatin1Char('_') + n});
      }
    }
  }
  if (header.hasXYZ) {
    want({"XYZ_X"});
    want({"XYZ_Y"});
    want({"XYZ_Z"});
  }
  if (header.hasXyY) {
    want({"XYY_X"});
    want({"XYY_Y"});
    want({"XYY_CAPY"});
  }
  if (header.hasLab || header.hasLCh) want({"LAB_L"});
  if (header.hasLab) {
    want({"LAB_A"});
    want({"LAB_B"});
  }
  if (header.hasLCh) {
    want({"LAB_C"});
    want({"LAB_H"});
  }
  if (header.hasSpectral && !header.spectralBands.isEmpty()) {
    for (int nm : header.spectralBands) wanted.append(cgatsBandNames(nm));
  } else if (header.hasSpectral) {
    const int first = header.hasFullSpectralRange ? 380 : 400, count = header.hasFullSpectralRange ? 36 : 31;
    for (int i = 0; i < count; ++i) wanted.append(cgatsBandNames(first + 10 * i));
  }
  QVector<int> byName;
  for (const QStringList& names : wanted) {
    // The names in their order of preference: SAMPLE_NAME before a
    // SAMPLE_LOC beside it.
    int found = -1;
    for (int n = 0; n < names.size() && found < 0; ++n)
      for (int i = 0; i < header.fieldNames.size() && found < 0; ++i)
        if (header.fieldNames.at(i).compare(names.at(n), Qt::CaseInsensitive) == 0) found = i;
    if (found < 0) break;
    byName.append(found);
  }
  if (readByName) *readByName = byName.size() == wanted.size();
  if (byName.size() == wanted.size()) return byName;
  QVector<int> fixed(wanted.size());
  std::iota(fixed.begin(), fixed.end(), 0);
  return fixed;
}

int CGATSFile::locationField(const CGATSHeaderInfo& header, int nameField) {
  for (int i = 0; i < header.fieldNames.size(); ++i) {
    const QString& name = header.fieldNames.at(i);
    if (i != nameField && (name.compare(QLatin1String("SAMPLE_LOC"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QLatin1String("SAMPLE-LOC"), Qt::CaseInsensitive) == 0))
      return i;
  }
  return nameField;
}

bool CGATSFile::parseRowLetterLocation(int sampleId, const QString& whole, KvCT::PatchLocation& location) {
  // The engine's chart files put the page before the code ("2:K1"), and
  // count the rows over the whole chart: a page's rows follow the full
  // pages' before it.
  int page = 0;
  QString text = whole;
  if (const int colon = whole.indexOf(QLatin1Char(':')); colon > 0) {
    bool ok = false;
    page = whole.left(colon).toInt(&ok);
    if (!ok || page < 1) return false;
    text = whole.mid(colon + 1);
  }
  if (text.size() < 2) return false;
  int digitsAt = text.size();
  while (digitsAt > 0 && text.at(digitsAt - 1).isDigit()) --digitsAt;
  if (digitsAt == text.size()) return false;
  const QString letters = text.left(digitsAt);
  // Rows past Z continue as AA, AB ...; a word before a number
  // ("Paperwhite1") is no row and would overflow one.
  if (letters.isEmpty() || letters.size() > 3) return false;
  int row = 0;
  for (const QChar c : letters) {
    const QChar upper = c.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('Z')) return false;
    row = row * 26 + (upper.unicode() - 'A' + 1);
  }
  const int column = text.mid(digitsAt).toInt();
  if (page > 0) {
    const int rowsPerPage = keywordIntValue(m_headerLines, QStringLiteral("KV_ROWS"));
    if (page > 1 && rowsPerPage > 0) row -= (page - 1) * rowsPerPage;
    if (row < 1) return false;
    m_pageCount = std::max(m_pageCount, page);
    placeAt(location, page, row, column, sampleId);
    return true;
  }
  if (text == QLatin1String("A1")) ++m_pageCount;
  placeAt(location, std::max(m_pageCount, 1), row, column, sampleId);
  return true;
}

void CGATSFile::placeAt(KvCT::PatchLocation& location, int page, int row, int column, int sampleId) {
  location.setPage(page);
  location.setRow(row);
  location.setColumn(column);
  location.setSampleId(sampleId);
  m_rowsPerPage = std::max(m_rowsPerPage, row);
  m_columnsPerPage = std::max(m_columnsPerPage, column);
}

bool CGATSFile::formRowGrid(const QList<KvCT::Patch>& patches) {
  int rows = 0, columns = 0;
  std::set<std::tuple<int, int, int>> places;
  for (const KvCT::Patch& patch : patches) {
    const KvCT::PatchLocation& at = patch.location();
    if (at.row() < 1 || at.column() < 1) return false;
    // Two patches in one place of a page are no layout.
    if (!places.insert({at.page(), at.row(), at.column()}).second) return false;
    rows = std::max(rows, at.row());
    columns = std::max(columns, at.column());
  }
  // Every row and every column of the grid holds a patch.
  if (rows > patches.size() || columns > patches.size()) return false;
  std::vector<bool> rowUsed(size_t(rows) + 1), columnUsed(size_t(columns) + 1);
  for (const KvCT::Patch& patch : patches) {
    rowUsed[size_t(patch.location().row())] = true;
    columnUsed[size_t(patch.location().column())] = true;
  }
  return std::all_of(rowUsed.begin() + 1, rowUsed.end(), [](bool used) { return used; }) &&
         std::all_of(columnUsed.begin() + 1, columnUsed.end(), [](bool used) { return used; });
}

void CGATSFile::clearPatchLocations(QList<KvCT::Patch>& patches) {
  for (KvCT::Patch& patch : patches) {
    KvCT::PatchLocation cleared;
    cleared.setSampleId(patch.location().sampleId());
    cleared.setSampleName(patch.location().sampleName());
    patch.setLocation(cleared);
  }
}

void CGATSFile::orderBySampleId(QList<KvCT::Patch>& patches) {
  QList<KvCT::Patch> ordered;
  for (int k = 1; k <= patches.size(); ++k) {
    for (const KvCT::Patch& patch : patches) {
      if (patch.location().sampleId() == k) {
        ordered.append(patch);
        break;
      }
    }
  }
  if (ordered.size() == patches.size()) patches = ordered;
}

void CGATSFile::pageFrame(const CGATSHeaderInfo& header, TestChartInfo& chart, int count, int& rows, int& columns,
                          int& pages, double& a, double& b) {
  if (m_rowsPerPage == 0 && m_columnsPerPage == 0) {
    m_rowsPerPage = cgatsCeil(std::sqrt(double(count)));
    m_columnsPerPage = m_rowsPerPage;
  }
  const int S = header.numberOfStrips;
  const int L = header.rowLength;
  rows = m_rowsPerPage != 0 ? std::max(m_rowsPerPage, 1) : 1;
  pages = S > 1 ? S : 1;
  double c = m_columnsPerPage;
  if (S <= 1 && m_columnsPerPage <= 0) c = std::ceil(double(count) / rows);
  columns = static_cast<int>(c);
  chart.setNumberPatchRows(rows);
  chart.setNumberPatchColumns(columns);
  chart.setNumberPatchPages(pages);
  a = rows;
  b = c;
  if (L > 0) {
    a = L;
    b = std::ceil(double(count) / L);
  }
}

int CGATSFile::paginateByLocations(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches) {
  int R = 0, C = 0, P = 0;
  double A = 0, B = 0;
  const int n = patches.size();
  pageFrame(header, chart, n, R, C, P, A, B);
  if (P == 1) {
    // The patches carry their pages ("A1" starting each, or a page before
    // the code): the chart has as many as they name.
    if (m_pageCount > 1) chart.setNumberPatchPages(m_pageCount);
    return 0;
  }
  double rr = 0, cc = 0;
  if (header.hasSortaInfo) {
    rr = header.numberOfRows;
    cc = header.numberOfColumns;
    if (P * rr * cc != n) return 3;
  } else if (A > B) {
    rr = std::ceil(A / P);
    cc = B;
  } else {
    rr = A;
    cc = std::ceil(B / P);
  }
  for (KvCT::Patch& patch : patches) {
    KvCT::PatchLocation& location = patch.location();
    int r = location.row(), c = location.column();
    int page = 1;
    if (A > B) {
      page = cgatsCeil(r / rr);
      r -= static_cast<int>((page - 1) * rr);
    } else {
      page = cgatsCeil(c / cc);
      c -= static_cast<int>((page - 1) * cc);
    }
    location.setPage(page);
    location.setRow(r);
    location.setColumn(c);
  }
  chart.setNumberPatchRows(static_cast<int>(rr));
  chart.setNumberPatchColumns(static_cast<int>(cc));
  chart.setNumberPatchPages(P);
  return 0;
}

int CGATSFile::paginateByStrips(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches) {
  int R = 0, C = 0, P = 0;
  double A = 0, B = 0;
  const int n = patches.size();
  pageFrame(header, chart, n, R, C, P, A, B);
  int rr = 0, cc = 0, Q = P;
  if (header.hasSortaInfo) {
    rr = header.numberOfRows;
    cc = header.numberOfColumns;
    // A block without rows or columns can never hold the patches.
    if (rr <= 0 || cc <= 0) return 3;
    while (n > Q * rr * cc) ++Q;
    chart.setNumberPatchPages(Q);
  } else if (A > B) {
    rr = cgatsCeil(A / P);
    cc = static_cast<int>(B);
  } else {
    rr = static_cast<int>(A);
    cc = cgatsCeil(B / P);
  }
  int page = 1, row = 1, column = 1;
  const int wholeA = static_cast<int>(A), wholeB = static_cast<int>(B);
  int rowLimit = std::min(rr, wholeA), columnLimit = std::min(cc, wholeB);
  int rowsLeft = wholeA, columnsLeft = wholeB;
  for (KvCT::Patch& patch : patches) {
    KvCT::PatchLocation& location = patch.location();
    location.setPage(page);
    location.setRow(row);
    location.setColumn(column);
    if (A > B) {
      if (row < rowLimit) {
        ++row;
      } else {
        row = 1;
        rowsLeft -= rowLimit;
        if (page >= Q) {
          page = 1;
          rowsLeft = wholeA;
          ++column;
        } else {
          ++page;
        }
      }
      rowLimit = std::min(rr, rowsLeft);
    } else {
      if (row < rr) {
        ++row;
      } else {
        row = 1;
        if (column >= columnLimit) {
          ++page;
          column = 1;
          columnsLeft -= columnLimit;
        } else {
          ++column;
        }
      }
      columnLimit = std::min(cc, columnsLeft);
    }
  }
  chart.setNumberPatchRows(rr);
  chart.setNumberPatchColumns(cc);
  chart.setNumberPatchPages(Q);
  return 0;
}

int CGATSFile::paginateByRowLength(const CGATSHeaderInfo& header, TestChartInfo& chart, QList<KvCT::Patch>& patches) {
  const int n = patches.size();
  if (m_rowsPerPage == 0 && m_columnsPerPage == 0) {
    m_rowsPerPage = cgatsCeil(std::sqrt(double(n)));
    m_columnsPerPage = m_rowsPerPage;
  }
  chart.setNumberPatchRows(std::max(m_rowsPerPage, 1));
  chart.setNumberPatchColumns(std::max(m_columnsPerPage, 1));
  chart.setNumberPatchPages(1);
  if (m_hasLocations) return 0;
  const int L = header.rowLength;
  const int B = cgatsCeil(double(n) / L);
  int rr = B, cc = L;
  if (header.hasSortaInfo) {
    rr = header.numberOfRows;
    cc = header.numberOfColumns;
    if (rr * cc != n || rr <= 0 || cc <= 0) return 3;
  }
  for (int k = 0; k < n; ++k) {
    const int a = (k % rr) + 1;
    const int b = ((k / rr) % cc) + 1;
    KvCT::PatchLocation& location = patches[k].location();
    location.setPage(1);
    if (header.hasSortaInfo || B <= L) {
      location.setRow(a);
      location.setColumn(b);
    } else {
      location.setRow(L + 1 - b);
      location.setColumn(a);
    }
  }
  if (header.hasSortaInfo) {
    chart.setNumberPatchRows(rr);
    chart.setNumberPatchColumns(cc);
  } else if (B > L) {
    chart.setNumberPatchRows(L);
    chart.setNumberPatchColumns(B);
  } else {
    // The counts follow the rows and columns the patches were given.
    chart.setNumberPatchRows(B);
    chart.setNumberPatchColumns(L);
  }
  return 0;
}

int CGATSFile::loadChart(const QString& path, TestChartInfo& target, WorkflowSession session,
                         const ConditionQuestion& askCondition, CGATSHeaderInfo* given) {
  QFile file(path);
  QTextStream stream;
  if (const int opened = openForReading(file, stream)) return opened;
  // The caller's chart changes only when the whole load succeeds.
  TestChartInfo chart(target);
  CGATSHeaderInfo local;
  CGATSHeaderInfo& header = given ? *given : local;
  if (!readHeader(stream, header)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Error reading CGATS header."));
    return 2;
  }
  if (header.measurementCondition == -1 && (header.hasLab || header.hasLCh || header.hasSpectral) && askCondition)
    header.measurementCondition = askCondition();
  OverrideCursor wait(Qt::WaitCursor);
  m_xyzInPercent = false;
  m_spectralInPercent = false;
  QList<KvCT::Patch> patches;
  if (!readBody(stream, header, patches)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Error reading CGATS body."));
    return 2;
  }
  file.close();
  if (patches.isEmpty()) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("CGATS file does not contain patch data."));
    return 2;
  }
  chart.setTestChartType(header.testChartType);
  chart.colorSpace = header.deviceColorSpace;
  int laidOut = 0;
  if (header.numberOfStrips <= 0 && header.rowLength > 0 && session.kind != WorkflowKind::PrinterQA) {
    orderBySampleId(patches);
    laidOut = paginateByRowLength(header, chart, patches);
  } else if (m_hasLocations) {
    laidOut = paginateByLocations(header, chart, patches);
  } else {
    laidOut = paginateByStrips(header, chart, patches);
  }
  if (laidOut != 0) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("error in paginate() or rotate()"));
    return laidOut;
  }
  if (patches.first().measuredColorCount() > 0) {
    int fileStandard = header.calibrationStandard;
    int targetStandard = 1;
    if (!convertCalibrationStandard(fileStandard, targetStandard, patches, session.kind)) return 1;
    header.calibrationStandard = targetStandard;
    chart.setMeasurementState(targetStandard, session.kind);
    chart.setSecondMeasurementState(targetStandard);
  }
  chart.clearPatches();
  chart.setCorePatches(patches);
  for (int channel = 1; channel <= header.plusColors.size(); ++channel) {
    PlusNColor ink = chart.plusNColorFromText(header.plusColors.at(channel - 1));
    ink.setChannelNumber(channel);
    chart.setPlusNColor(channel, ink);
  }
  chart.setDefaultName(QFileInfo(path).completeBaseName());
  chart.setSelectedMeasurementCondition(header.measurementCondition);
  chart.setMeasurementDeviceSerialNumber(header.serialNumber);
  target = chart;
  return 0;
}

bool CGATSFile::convertCalibrationStandard(int& fileStandard, int& targetStandard, QList<KvCT::Patch>& patches,
                                           WorkflowKind workflowType) {
  if (fileStandard == targetStandard) return true;
  if (patches.isEmpty()) return false;
  KvCT::MeasuredColorValue* found = nullptr;
  const bool hasSpectral =
      findMeasuredColorValueOfTypes(&patches.first(), colorSpaceList(KvCT::KvCS_Spectral), found);
  {
    DeclareThroughRunner declare;
    if (!CxfWrapper::instance()->chooseCalibrationStandard(targetStandard, fileStandard, hasSpectral, false,
                                                           workflowType))
      return false;
  }
  if (targetStandard == -1 || !hasSpectral) return true;
  // Every reading must hold a spectrum to convert; one without leaves the
  // whole list as it was read.
  for (const KvCT::Patch& patch : patches) {
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      if (!patch.measuredColorByIndex(j, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value)) {
        cgatsLog()->error(LOG_LOCATION,
                          QStringLiteral("A measurement without spectral data cannot be converted to another "
                                         "calibration standard."));
        return false;
      }
    }
  }
  return CxfWrapper::declareAndConvertCalibration(patches, eDeviceCalibrationStandard(fileStandard),
                                                  eDeviceCalibrationStandard(targetStandard));
}

int CGATSFile::loadPatches(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches,
                           const ConditionQuestion& askCondition) {
  QFile file(path);
  QTextStream stream;
  if (const int opened = openForReading(file, stream)) return opened;
  if (!readHeader(stream, header)) return 2;
  if (header.measurementCondition == -1 && (header.hasLab || header.hasLCh || header.hasSpectral) && askCondition)
    header.measurementCondition = askCondition();
  OverrideCursor wait(Qt::WaitCursor);
  m_xyzInPercent = false;
  m_spectralInPercent = false;
  return readBody(stream, header, patches) ? 0 : 2;
}

int CGATSFile::openForReading(QFile& file, QTextStream& stream) {
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Unable to load file: %1").arg(file.fileName()));
    return 2;
  }
  stream.setDevice(&file);
  stream.setCodec(cgatsCodecFor(file));
  return hasForeignLineEnds(stream.readLine()) ? 4 : 0;
}

int CGATSFile::loadReference(const QString& path, QList<KvCT::Patch>& patches) {
  QFile file(path);
  QTextStream stream;
  if (const int opened = openForReading(file, stream)) return opened;
  CGATSHeaderInfo header;
  if (!readHeader(stream, header)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Error reading CGATS header."));
    return 2;
  }
  // The caller's list changes only with a whole body.
  QList<KvCT::Patch> read;
  if (!readBody(stream, header, read)) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("Error reading CGATS body."));
    return 2;
  }
  if (read.isEmpty()) {
    cgatsLog()->error(LOG_LOCATION, QStringLiteral("CGATS file does not contain patch data."));
    return 2;
  }
  patches.append(read);
  return 0;
}

// ---- Reference targets: IT8.7

bool CGATSIT8CIELabFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header) {
  m_targetKind = -1;
  m_unknownTargetType.clear();
  m_productionDate.clear();
  if (!CGATSFile::readHeader(stream, header)) return false;
  enum class Identifier { None, Transmissive, Reflective } identifier = Identifier::None;
  QString originator, manufacturer;
  QStringList descriptor;
  for (const QString& line : m_headerLines) {
    if (line.startsWith(QLatin1String("IT8.7/1"))) {
      identifier = Identifier::Transmissive;
    } else if (line.startsWith(QLatin1String("IT8.7/2"))) {
      identifier = Identifier::Reflective;
    } else if (line.startsWith(QLatin1String("ORIGINATOR"))) {
      originator = line;
    } else if (line.startsWith(QLatin1String("DESCRIPTOR"))) {
      descriptor = line.split(QLatin1Char(','));
    } else if (line.startsWith(QLatin1String("MANUFACTURER"))) {
      manufacturer = line;
    } else if (line.contains(QLatin1String("PROD_DATE"))) {
      // Between the first and the last quote; all of it without quotes.
      const int first = line.indexOf(QLatin1Char('"'));
      const int last = line.lastIndexOf(QLatin1Char('"'));
      m_productionDate = first == last ? line.mid(first + 1) : line.mid(first + 1, last - first - 1);
    }
  }
  static const struct {
    const char* word;
    int kind;
  } descriptorKinds[] = {{"Q60E3", 8}, {"Q60E1", 7}, {"Q60R1", 6}, {"Q60R2", 6}, {"IT8.7/2", 4}, {"IT8.7/1", 5}};
  for (const QString& part : descriptor) {
    for (const auto& entry : descriptorKinds) {
      if (part.contains(QLatin1String(entry.word))) {
        m_targetKind = entry.kind;
        break;
      }
    }
    if (m_targetKind != -1) break;
  }
  // A maker's name decides with the file's identifier: transmissive, then
  // reflective kind.
  const auto byMaker = [this, identifier](const QString& line) {
    static const struct {
      const char* maker;
      int transmissive;
      int reflective;
    } makers[] = {{"Varnholt", 11, 9}, {"LaserSoft", 14, 12}};
    for (const auto& maker : makers) {
      if (!line.contains(QLatin1String(maker.maker), Qt::CaseInsensitive)) continue;
      m_targetKind = identifier == Identifier::Transmissive ? maker.transmissive
                     : identifier == Identifier::Reflective ? maker.reflective
                                                            : -1;
      return true;
    }
    return false;
  };
  if (m_targetKind == -1 && !(!originator.isEmpty() && byMaker(originator)) && !manufacturer.isEmpty())
    byMaker(manufacturer);
  if (m_targetKind == -1) {
    // The user is told which type the file is for, not only the log.
    const auto valueOf = [](const QString& line) {
      return line.section(QRegularExpression(QStringLiteral("\\s+")), 1).remove(QLatin1Char('"')).trimmed();
    };
    for (const QString& line : m_headerLines)
      if (line.startsWith(QLatin1String("DESCRIPTOR"))) m_unknownTargetType = valueOf(line);
    if (m_unknownTargetType.isEmpty() && !originator.isEmpty()) m_unknownTargetType = valueOf(originator);
    if (m_unknownTargetType.isEmpty() && !manufacturer.isEmpty()) m_unknownTargetType = valueOf(manufacturer);
    if (m_unknownTargetType.isEmpty())
      m_unknownTargetType = identifier == Identifier::Transmissive ? QStringLiteral("IT8.7/1")
                            : identifier == Identifier::Reflective ? QStringLiteral("IT8.7/2")
                                                                   : QStringLiteral("?");
    // No target the scanner lists: the sheet is read as a plain table, by
    // its fields and its sample names, for the pages that can use one.
    cgatsLog()->info(QStringLiteral("Reference file of a target type this program does not know: %1; read as a "
                                    "table of its fields.")
                         .arg(m_unknownTargetType));
  }
  return true;
}

bool CGATSIT8CIELabFile::readBody(QTextStream& stream, const CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) {
  if (m_targetKind < 4 || m_targetKind > 8) return CGATSFile::readBody(stream, header, patches);
  if (!skipPastLine(stream, [](const QString& line) { return line.contains(QLatin1String("#ID")); })) return false;
  QList<KvCT::Patch> read;
  const bool ok = readBodyLines(stream, header, read);
  if (ok) patches = read;
  stream.seek(0);
  return ok;
}

int CGATSIT8CIELabFile::expectedFieldCount(const CGATSHeaderInfo& header) {
  return CGATSFile::expectedFieldCount(header) + (header.hasStdDev ? 4 : 0);
}

bool CGATSIT8CIELabFile::parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) {
  // A listed target's patches are placed by the scanner's own layout.
  return m_targetKind == -1 && parseRowLetterLocation(sampleId, text, location);
}

bool CGATSIT8CIELabFile::locationsFormLayout(const QList<KvCT::Patch>& patches) const {
  // The HCT kinds keep their scattered places.
  return m_targetKind != -1 || formRowGrid(patches);
}

QStringList CGATSIT8CIELabFile::dataTokens(const QString& line, const CGATSHeaderInfo& header) {
  const QStringList tokens = cgatsFields(line);
  if (header.numberOfFields >= 0 && tokens.size() < header.numberOfFields) return QStringList();
  return tokens;
}

bool CGATSIT8CIELabFile::readReferenceLab(const QStringList& tokens, int at, KvCT::Patch& patch) {
  if (at + 3 > tokens.size()) return false;
  const std::optional<double> L = cgatsNumber(tokens.at(at), QStringLiteral("LAB_L"));
  const std::optional<double> a = L ? cgatsNumber(tokens.at(at + 1), QStringLiteral("LAB_A")) : std::nullopt;
  const std::optional<double> b = a ? cgatsNumber(tokens.at(at + 2), QStringLiteral("LAB_B")) : std::nullopt;
  if (!b) return false;
  auto measured = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationNone, &patch);
  measured->addColorValue(
      new KvCT::LabColorValue(*L, *a, *b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
  return patch.addMeasuredColor(measured.release());
}

bool CGATSIT8CIELabFile::readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) {
  if (m_targetKind == -1) return readPatchColumns(line, header, patch);
  const QStringList tokens = dataTokens(line, header);
  if (tokens.isEmpty()) return false;
  int at = 0;
  KvCT::PatchLocation location;
  if (header.hasSampleId) location.setSampleId(tokens.at(at++).toInt());
  if (header.hasSampleName) {
    if (at >= tokens.size()) return false;
    const QString name = tokens.at(at++);
    KvCT::PatchLocation unused;
    if (!parseSampleLocation(location.sampleId(), name, unused)) m_hasLocations = false;
    location.setSampleName(name);
  } else {
    m_hasLocations = false;
  }
  patch.setLocation(location);
  if (header.hasXYZ) at += 3;
  return !header.hasLab || readReferenceLab(tokens, at, patch);
}

// ---- Reference targets: HCT

int CGATSHCTCIELabFile::loadReference(const QString& path, QList<KvCT::Patch>& patches) {
  OverrideCursor wait(Qt::WaitCursor);
  m_xyzInPercent = false;
  m_spectralInPercent = false;
  return CGATSIT8CIELabFile::loadReference(path, patches);
}

bool CGATSHCTCIELabFile::readHeader(QTextStream& stream, CGATSHeaderInfo& header) {
  m_targetKind = -1;
  m_unknownTargetType.clear();
  m_productionDate.clear();
  if (!readHeaderLines(stream)) return false;
  header.rowLength = keywordIntValue(m_headerLines, QStringLiteral("ROWS_ALPHA"));
  header.numberOfSets = keywordIntValue(m_headerLines, QStringLiteral("PATCHES_ACTIVE"));
  header.numberOfFields = 7;
  header.numberOfStrips = 1;
  const int day = keywordIntValue(m_headerLines, QStringLiteral("DAY"));
  const int month = keywordIntValue(m_headerLines, QStringLiteral("MONTH"));
  const int year = keywordIntValue(m_headerLines, QStringLiteral("YEAR"));
  if (day >= 1 && month >= 1 && year >= 1)
    m_productionDate = QStringLiteral("%1/%2/%3").arg(QString::number(month), QString::number(day), QString::number(year));
  const QString type = keywordValue(m_headerLines, QStringLiteral("MEDIA_TYPE"));
  const QString size = keywordValue(m_headerLines, QStringLiteral("MEDIA_SIZE"));
  if (type == QLatin1String("REFLECTION"))
    m_targetKind = 15;
  else if (type == QLatin1String("TRANSMISSION") && size == QLatin1String("4x5"))
    m_targetKind = 16;
  else if (type == QLatin1String("TRANSMISSION") &&
           (size.contains(QLatin1String("6x7"), Qt::CaseInsensitive) || size.contains(QLatin1String("35"))))
    m_targetKind = 17;
  else {
    m_unknownTargetType = QStringLiteral("%1 %2").arg(type, size).trimmed();
    if (m_unknownTargetType.isEmpty()) m_unknownTargetType = QStringLiteral("?");
    cgatsLog()->error(LOG_LOCATION,
                      QStringLiteral("Reference file of a target type this program does not know: %1")
                          .arg(m_unknownTargetType));
    return false;
  }
  return parseDataFormat(m_headerLines, header, &m_refusal, m_targetsOnly);
}

bool CGATSHCTCIELabFile::parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) {
  if (text.size() < 2 || !text.at(0).isLetter()) return false;
  // Rows come from the letter's Latin-1 code; a letter beyond Latin-1 has
  // no row.
  const ushort code = text.at(0).unicode();
  if (code > 0xff) return false;
  location.setPage(1);
  location.setRow(code - 64);
  bool ok = false;
  const int column = text.mid(1).toInt(&ok);
  if (!ok || column < 1) return false;
  location.setColumn(column);
  location.setSampleId(sampleId);
  return true;
}

bool CGATSHCTCIELabFile::readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) {
  const QStringList tokens = dataTokens(line, header);
  if (tokens.isEmpty()) return false;
  int at = 0;
  if (header.hasSampleId) {
    KvCT::PatchLocation parsed;
    if (parseSampleLocation(patch.location().sampleId(), tokens.at(0), parsed) && m_hasLocations)
      patch.setLocation(parsed);
    else
      m_hasLocations = false;
    at = 1;
  } else {
    m_hasLocations = false;
  }
  if (header.hasSampleName) ++at;
  if (header.hasXYZ) at += 3;
  return !header.hasLab || readReferenceLab(tokens, at, patch);
}

// ---- This program's dialect

bool CGATSOndranaFile::parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) {
  return parseRowLetterLocation(sampleId, text, location);
}

bool CGATSOndranaFile::locationsFormLayout(const QList<KvCT::Patch>& patches) const { return formRowGrid(patches); }

bool CGATSOndranaFile::readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) {
  return readPatchColumns(line, header, patch);
}

// ---- The earlier product's dialect

bool CGATSGravenor5File::readHeader(QTextStream& stream, CGATSHeaderInfo& header) {
  m_targetKind = 1;
  if (!CGATSFile::readHeader(stream, header)) return false;
  QString originator = keywordValue(headerLines(), QStringLiteral("ORIGINATOR"));
  originator.remove(QLatin1Char('"'));
  if (originator == QLatin1String("Tabula24"))
    m_targetKind = 2;
  else if (originator == QLatin1String("TabulaSG"))
    m_targetKind = 3;
  return true;
}

bool CGATSGravenor5File::parseSampleLocation(int sampleId, const QString& text, KvCT::PatchLocation& location) {
  if (text.size() < 2) return false;
  int letterAt = -1;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) >= QLatin1Char('A') && text.at(i) <= QLatin1Char('Z')) {
      letterAt = i;
      break;
    }
  }
  if (letterAt < 0) return false;
  int offset = 0;
  if (letterAt > 0) {
    bool ok = false;
    const int p = text.left(letterAt).toInt(&ok);
    if (!ok) return false;
    offset = p == 0 ? 0 : 26 * (p - 1);
  }
  const QChar letter = text.at(letterAt);
  int end = text.indexOf(letter, letterAt + 1);
  if (end < 0) end = text.size();
  bool ok = false;
  const int row = text.mid(letterAt + 1, end - letterAt - 1).toInt(&ok);
  if (!ok) return false;
  placeAt(location, 1, row, letter.unicode() - 64 + offset, sampleId);
  return true;
}

bool CGATSGravenor5File::readPatch(const QString& line, const CGATSHeaderInfo& header, KvCT::Patch& patch) {
  return readPatchColumns(line, header, patch);
}
