// The CGATS writers: the file a condition goes to, this program's own
// dialect and its variants. Every file is written through QSaveFile, so a
// save that fails half way leaves no truncated file behind.

#include "formats/cgats/CGATSFile.h"

#include "core/CoreHooks.h"
#include "core/Product.h"
#include "core/DensityColorValue.h"
#include "core/DensityStatusNames.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchMeasurements.h"
#include "core/PlusNColorInfo.h"
#include "core/PrintQAMeasuringOrder.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include <functional>

namespace {

// Turns a chart of patches into CGATS text in two dialects, each built from a header, a data
// format block and a data block. The entry methods settle the options and the condition, then hand
// the three section writers to writeAtomically, which runs them in that order on one stream and
// drops the file as soon as one returns false. The names in the format block and the values in
// each row come from separate methods that test the same option flags, so a column added to one
// must be added to the other at the same place. Condition -1 stands for a save without measured
// values.
const char* const kOwnSource = "Sources/CGATS/CGATSOndranaFile";
const char* const kIncompleteMeasurements = "The measurements are incomplete and cannot be saved to a file.";

// The logger is looked up by name at each call, so there is no writer state to set up before the
// first message.
Logger* writerLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

// A failure that stops a section; its text goes to the log at INFO level.
struct WriteFailure {
  QString text;
};

// The text must hold a %1, which is replaced by the source name here. It throws, so it may only be
// called inside the try block of writeCGATSFieldData, where the catch turns it into a log line and
// a false result.
[[noreturn]] void fail(const QString& text) { throw WriteFailure{QString(text).arg(QLatin1String(kOwnSource))}; }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Fixed-point text of a minimum width, filled with blanks on the left.
QString fixed(double value, int width, int decimals) {
  // The %1 form of arg ignores the locale, so the decimal sign is always a period here and
  // writeNumberText can swap it later. With width 8 and 2 decimals, 12.5 becomes three blanks and
  // "12.50". A longer number is not cut, it just widens the field.
  return QStringLiteral("%1").arg(value, width, 'f', decimals, QLatin1Char(' '));
}

// Writes the whole file through the writer, atomically; false when the file
// cannot be opened or the writer fails (then nothing replaces the file).
bool writeAtomically(const QString& path, const std::function<bool(QTextStream&)>& write) {
  // Nothing touches the file at the path until commit, so an earlier version stays in place while
  // the writer runs.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    writerLog()->error(LOG_LOCATION, QStringLiteral("Error opening file for writing: %1").arg(path));
    return false;
  }
  QTextStream stream(&file);
  // The codec is set before the first character goes out, because the header of the second dialect
  // holds a degree sign, which must not depend on the system's code page.
  stream.setCodec(QTextCodec::codecForName("UTF-8"));
  stream.setLocale(QLocale::c());
  const bool written = write(stream);
  // The stream buffers its text, so a full disk may only show up once it is flushed. Reading the
  // status before the flush would miss that and commit a short file.
  stream.flush();
  if (!written || stream.status() != QTextStream::Ok) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// The device-value field names of a target colour with the given count of
// values; empty for a count outside 3 to 8.
QStringList deviceFieldNames(int count) {
  // Three and four values get the RGB and CMYK names; five to eight get numbered ones, so 6 gives
  // 6CLR_1 to 6CLR_6. Callers treat the empty list for other counts as a failure.
  if (count == 3) return {QStringLiteral("RGB_R"), QStringLiteral("RGB_G"), QStringLiteral("RGB_B")};
  if (count == 4)
    return {QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"), QStringLiteral("CMYK_Y"), QStringLiteral("CMYK_K")};
  QStringList names;
  if (count >= 5 && count <= 8)
    for (int i = 1; i <= count; ++i) names << QStringLiteral("%1CLR_%2").arg(count).arg(i);
  return names;
}

// Gives 0 for a patch without a target colour, which deviceFieldNames then answers with an empty
// list.
int targetValueCount(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) return 0;
  return static_cast<int>(target->coordinates().size());
}

// The sample and device-value field names both dialects start with; false
// for a chart without patches (logged) or a first target of no device
// space.
bool leadingFieldNames(const TestChartInfo& chart, const CGATSOptionsInfo& options, const char* source,
                       const QString& sampleIdName, QStringList& names) {
  // The device columns are sized by the first patch alone, while writeTargetValues writes as many
  // values as each patch holds. The patches of a chart must therefore share one number of target
  // values for the rows to fit the names.
  const QList<KvCT::Patch> patches = chart.getAllPatches();
  if (patches.isEmpty()) {
    writerLog()->info(QStringLiteral("%1 -> Error: getTestChartPatches() <= 0 in writeCGATSFieldHeader()")
                          .arg(QLatin1String(source)));
    return false;
  }
  if (options.writeSampleID) names << sampleIdName;
  if (options.writeSAMPLE_NAME) names << QStringLiteral("SAMPLE_NAME");
  if (options.writeInkColorValues) {
    const QStringList device = deviceFieldNames(targetValueCount(patches.first()));
    if (device.isEmpty()) return false;
    names << device;
  }
  return true;
}

// Every value of the patch's target colour; false for a patch without one.
bool writeTargetValues(QTextStream& stream, const KvCT::Patch& patch, bool usePeriod) {
  KvCT::ColorValue* target = nullptr;
  if (!patch.targetColor(target) || !target) return false;
  // A tab follows each value, the last one too, so the next column can be appended without knowing
  // what came before it.
  for (double value : target->coordinates()) {
    CGATSFile::writeNumberText(stream, fixed(value, 8, 2), usePeriod);
    stream << '\t';
  }
  return true;
}

// NUMBER_OF_FIELDS and the data format block; the names line ends in a tab.
void writeDataFormat(QTextStream& stream, const QStringList& names) {
  // The field count is taken from the list that is printed, so the two cannot disagree. Data rows
  // end in a tab just as the names line does.
  stream << "\nNUMBER_OF_FIELDS\t" << names.size() << "\nBEGIN_DATA_FORMAT\n";
  for (const QString& name : names) stream << name << '\t';
  stream << "\nEND_DATA_FORMAT\n\n";
}

// A sample name as one field: blanks would split it on reading, so they
// are written as "_"; an empty name or a single blank as "-".
QString sampleNameField(const QString& name) {
  // The "-" keeps the column filled, since an empty field would let the next value move into its
  // place on reading. "Patch 12" becomes "Patch_12".
  if (name.isEmpty() || name == QLatin1String(" ")) return QStringLiteral("-");
  QString field = name;
  for (QChar& c : field)
    if (c.isSpace()) c = QLatin1Char('_');
  return field;
}

// Row letters: A for row 0, Z for 25, AA for 26 and so on, as the reader
// takes them back.
QString rowLetters(int row) {
  QString letters;
  // This counts in base 26 without a zero digit, which is why 1 is taken off before both the
  // remainder and the division. Row 27 starts with n = 28: 27 % 26 = 1 gives B, then n = 27 / 26 =
  // 1 gives A, so the result is "AB". A row below 0 gives an empty text.
  for (int n = row + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar('A' + (n - 1) % 26));
  return letters;
}

// A value of -1 marks a part of the place as not set; a code such as A1 needs the row and the
// column, and the page is asked for as well.
bool hasFullLocation(const KvCT::PatchLocation& location) {
  return location.page() != -1 && location.row() != -1 && location.column() != -1;
}

// The row and column a chart's places count from, by its own layout: the
// charts the program lays out hold rows 0 to rows - 1 of each page, the
// charts the CGATS readers lay out 1 to rows; a patch at row or column 0
// shows the one, a patch at the last row or column counted from 1 the
// other. Either way the first row and column are written as A1, so that a
// chart read and saved again keeps its names. A chart whose places show
// neither is the program's own.
int placeOrigin(const QList<KvCT::Patch>& patches, const TestChartInfo& chart) {
  const int rows = chart.getNumberPatchRows(), columns = chart.getNumberPatchColumns();
  bool fromOne = false;
  for (const KvCT::Patch& patch : patches) {
    if (!hasFullLocation(patch.location())) continue;
    const int row = patch.location().row(), column = patch.location().column();
    // A zero settles the matter at once and outweighs any patch seen earlier that pointed to 1, so
    // the loop cannot stop at the first sign of counting from 1. With 10 rows, a patch at row 10
    // alone gives 1, but together with one at row 0 the result is 0.
    if (row == 0 || column == 0) return 0;
    // A row or column count of 0 or less tells nothing about the layout, so it is left out of the
    // test.
    if ((rows > 0 && row >= rows) || (columns > 0 && column >= columns)) fromOne = true;
  }
  return fromOne ? 1 : 0;
}

// The measured value of the condition of a patch, null when it has none.
KvCT::MeasuredColorValue* measurementOf(const KvCT::Patch& patch, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(static_cast<eIlluminationMode>(condition), measured)) return nullptr;
  return measured;
}

// Null covers each way of having no spectrum: no measurement, no spectral value in it, or a value
// that does not convert. Callers need just the one test and can pass the result of measurementOf
// unchecked.
KvCT::SpectralColorValue* spectralOf(KvCT::MeasuredColorValue* measured) {
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!measured || !measured->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral)) return nullptr;
  return spectral;
}

// Reads the Lab the measurement already holds, with no calculation from a spectrum. The values are
// wrapped with the default illuminant and observer, and lab is left untouched when the result is
// false.
bool storedLabOf(KvCT::MeasuredColorValue* measured, KvCT::LabColorValue& lab) {
  KvCT::ColorValue* value = nullptr;
  if (!measured || !measured->colorValue(KvCT::KvCS_Lab, value) || !value) return false;
  const std::vector<double>& c = value->coordinates();
  if (c.size() != 3) return false;
  lab = KvCT::LabColorValue(c[0], c[1], c[2], KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  return true;
}

}  // namespace

// ---- Shared by every writer

bool CGATSFile::save(const QString& path, TestChartInfo&) {
  // The fallback for a dialect that overrides no save: the request is logged and reported as
  // failed, with no file created.
  writerLog()->error(LOG_LOCATION, QStringLiteral("This CGATS dialect is not written: %1").arg(path));
  return false;
}

// A dialect that makes no difference between conditions ends up in its plain save, with the
// condition dropped and the path used without a suffix.
bool CGATSFile::saveForCondition(const QString& path, TestChartInfo& chart, int) { return save(path, chart); }

const QMap<int, QString>& CGATSFile::fileNameSuffixes() {
  // Built once and handed out by reference, so callers share this one map for the life of the
  // program.
  static const QMap<int, QString> suffixes{{0, QStringLiteral("_M0")},
                                           {1, QStringLiteral("_M1")},
                                           {2, QStringLiteral("_M2")},
                                           {3, QStringLiteral("_M3")}};
  return suffixes;
}

// Puts the condition's suffix before the extension. The complete base name keeps inner dots, so
// "chart.v2.txt" with condition 1 gives "chart.v2_M1.txt". A condition the map does not hold adds
// nothing, and a name without an extension gets "txt".
QString CGATSFile::outputPath(const QString& path, int condition) {
  const QFileInfo info(path);
  const QString suffix = fileNameSuffixes().value(condition);
  const QString extension = info.suffix().isEmpty() ? QStringLiteral("txt") : info.suffix();
  return info.dir().filePath(info.completeBaseName() + suffix + QLatin1Char('.') + extension);
}

// Writes no chart data. It only checks that the target could be written and then returns the
// writer for the chosen dialect, on which the caller starts the actual save. Null means that the
// target cannot be written.
CGATSFile* CGATSFile::saveFile(const QString& path, CGATSOptionsInfo& options) {
  // Probe without emptying: an existing file must open for appending, a new
  // one needs a writable folder.
  const QString target = outputPath(path, options.selectedMeasurementCondition);
  const QFileInfo info(target);
  bool writable = false;
  if (info.exists()) {
    QFile file(target);
    // Opening with WriteOnly alone would empty the existing file at this point, before there is
    // anything to replace it with. A folder of the same name fails the isFile test.
    writable = info.isFile() && file.open(QIODevice::WriteOnly | QIODevice::Append);
  } else {
    const QFileInfo folder(info.absolutePath());
    writable = folder.isDir() && folder.isWritable();
  }
  if (!writable) {
    writerLog()->error(LOG_LOCATION, QStringLiteral("Error opening file for writing: %1").arg(path));
    return nullptr;
  }
  return createForDialect(options);
}

// The text is taken by value, so the swap changes a private copy. Every period is replaced, so it
// must be given a bare number and no other text.
void CGATSFile::writeNumberText(QTextStream& stream, QString text, bool usePeriod) {
  if (!usePeriod) text.replace(QLatin1Char('.'), QLatin1Char(','));
  stream << text;
}

// The number is the index into the names, so their order is fixed. Outside 0 to 5 it returns false
// before writing anything, which lets the caller go on with an intact header.
bool CGATSFile::writeCalibrationStandard(QTextStream& stream, int standard) {
  static const char* const names[] = {"unknown", "KvGA", "FmDI", "KvDI", "NIST", "Reference"};
  if (standard < 0 || standard > 5) return false;
  // The KEYWORD line has to come before the line that uses the name, as it declares a keyword that
  // is the file's own.
  stream << "KEYWORD\t\"DEVCALSTD\"\n" << "DEVCALSTD\t" << quoted(QLatin1String(names[standard])) << '\n';
  return true;
}

// ---- This program's dialect

CGATSOndranaFile::CGATSOndranaFile(int dialect) {
  m_options.selectedCGATSVersion = dialect;
  m_xyzInPercent = false;
  m_spectralInPercent = false;
}

CGATSOndranaCustomFile::CGATSOndranaCustomFile(const CGATSOptionsInfo& options) : CGATSOndranaFile(2) {
  m_options = options;
  // Copying the options overwrites the dialect number the base constructor has just set, so it is
  // put back here whatever number the options carried.
  m_options.selectedCGATSVersion = 2;
}

QString CGATSOndranaFile::illuminantName(int illuminant) const {
  // Indexed by the illuminant's number, so an entry inserted or removed in the middle would rename
  // those after it. A number outside the table gives a null text, which the header writes as a
  // pair of empty quotes.
  static const char* const names[] = {"Custom", "D50",  "D55", "D65", "D75", "Daylight", "Tungsten", "A",
                                      "StudioTungsten", "E", "F1", "F2", "F3", "",  "",  "",
                                      "F7",     "F8",   "F9",  "F10", "F11", "F12"};
  if (illuminant < 0 || illuminant >= int(std::size(names))) return QString();
  return QLatin1String(names[illuminant]);
}

// Saves the chart without measurements: the measured columns are switched off, and condition -1
// keeps the MEASUREMENT_SOURCE line out. The flags are changed in the object itself, so they stay
// off for a later call on the same writer unless something sets them again.
bool CGATSOndranaFile::save(const QString& path, TestChartInfo& chart) {
  m_options.writeXYZ = m_options.writexyY = m_options.writeLab = m_options.writeLch = false;
  m_options.writeSpectrum = m_options.writeDensity = m_options.writeMinusPaper = false;
  return writeChart(path, QFileInfo(path).completeBaseName(), chart, -1);
}

bool CGATSOndranaCustomFile::save(const QString& path, TestChartInfo& chart) {
  // The columns are the ones the user chose in the options dialog, of the
  // condition chosen there; with none chosen, of the first the chart holds.
  int condition = m_options.selectedMeasurementCondition;
  if (condition < 0) {
    const QList<KvCT::Patch>& core = chart.getCorePatches();
    const KvCT::IlluminationModeList held = core.isEmpty() ? KvCT::IlluminationModeList() : core.first().mConditionList();
    // Without any measured condition the chosen columns could not be filled and the row writer
    // would fail, so the chart is saved with its sample and device columns only.
    if (held.isEmpty()) return CGATSOndranaFile::save(path, chart);
    condition = int(held.first());
  }
  return writeChart(path, QFileInfo(path).completeBaseName(), chart, condition);
}

// The three sections are joined with &&, so a failing one keeps the later ones from running. The
// lambda may capture by reference because writeAtomically calls it before returning.
bool CGATSOndranaFile::writeChart(const QString& path, const QString& descriptor, TestChartInfo& chart,
                                  int condition) {
  return writeAtomically(path, [&](QTextStream& stream) {
    return writeCGATSHeader(stream, descriptor, chart, condition) && writeCGATSFieldHeader(stream, chart, m_options) &&
           writeCGATSFieldData(stream, chart, m_options, condition);
  });
}

bool CGATSOndranaFile::saveForCondition(const QString& path, TestChartInfo& chart, int condition) {
  return writeConditionFile(path, chart, condition);
}

bool CGATSOndranaCIELabFile::saveForCondition(const QString& path, TestChartInfo& chart, int condition) {
  // This variant fixes its columns at each call: Lab always, spectra never, and XYZ unless the
  // dialect number is 7. The remaining flags keep the values they had.
  m_options.writeXYZ = m_options.selectedCGATSVersion != 7;
  m_options.writeLab = true;
  m_options.writeSpectrum = false;
  return writeConditionFile(path, chart, condition);
}

bool CGATSOndranaFile::writeConditionFile(const QString& path, TestChartInfo& chart, int condition) {
  if (chart.getAllPatches().isEmpty()) return false;
  // Only the file name gets the condition's suffix. Saving "chart.txt" for condition 2 writes
  // "chart_M2.txt", while its DESCRIPTOR line still says "chart".
  return writeChart(outputPath(path, condition), QFileInfo(path).completeBaseName(), chart, condition);
}

bool CGATSOndranaFile::writeCGATSHeader(QTextStream& stream, const QString& descriptor, const TestChartInfo& chart,
                                        int condition) {
  // Both lists are indexed by the condition, so they must keep the same order and length. The
  // known flag guards each access.
  static const QStringList sources{QStringLiteral("MeasurementCondition=M0\tFilter=no"),
                                   QStringLiteral("MeasurementCondition=M1\tFilter=D50"),
                                   QStringLiteral("MeasurementCondition=M2\tFilter=UVcut"),
                                   QStringLiteral("MeasurementCondition=M3\tFilter=Polarized")};
  static const QStringList filters{QStringLiteral("no"), QStringLiteral("D50"), QStringLiteral("UV"),
                                   QStringLiteral("Polarized")};
  const bool known = condition >= 0 && condition <= 3;
  const bool colorimetric = m_options.writeLab || m_options.writeLch;
  const QString illuminant = illuminantName(m_options.illuminant);
  const QString observer = m_options.observer == 0 ? QStringLiteral("2") : QStringLiteral("10");

  stream << "CGATS.17\n\n";
  stream << "ORIGINATOR\t" << quoted(QStringLiteral("Ondrana - Korvel, Inc.")) << '\n';
  stream << "INSTRUMENTATION\t"
         << quoted(chart.getMeasurementDeviceName() + QStringLiteral(" ; Serial number ") +
                   QString::number(chart.getMeasurementDeviceSerialNumber()))
         << '\n';
  stream << "DESCRIPTOR\t" << quoted(descriptor) << '\n';
  // Condition -1 leaves the line out, whereas another condition outside 0 to 3 keeps it with an
  // empty text.
  if (condition != -1) stream << "MEASUREMENT_SOURCE\t" << quoted(known ? sources.at(condition) : QString()) << '\n';
  if (colorimetric) {
    stream << "ILLUMINATION_NAME\t" << quoted(illuminant) << '\n';
    stream << "OBSERVER_ANGLE\t" << quoted(observer) << '\n';
  }
  const int device = int(chart.getMeasurementDevice());
  // Device numbers 3, 5 and 10, and those outside 0 to 14, get no FILTER line at all.
  if (device >= 0 && device <= 14 && device != 3 && device != 5 && device != 10)
    stream << "FILTER\t" << quoted(known ? filters.at(condition) : QString()) << '\n';
  if (colorimetric) {
    stream << "WEIGHTING_FUNCTION\t" << quoted(QStringLiteral("ILLUMINANT,\t") + illuminant) << '\n';
    stream << "WEIGHTING_FUNCTION\t" << quoted(QStringLiteral("OBSERVER,\t") + observer + QStringLiteral(" degree"))
           << '\n';
  }
  if (m_options.writeDensity) {
    stream << "DENSITY_FILTER_STANDARD\t" << quoted(m_options.densityType) << '\n';
    stream << "DENSITY_WHITE_REFERENCE\t"
           << quoted(m_options.writeMinusPaper ? QStringLiteral("Relative white") : QStringLiteral("Absolute white"))
           << '\n';
  }
  // An unsupported standard is logged but does not stop the save; the header simply goes without
  // its two lines.
  if (!writeCalibrationStandard(stream, chart.getCalibrationStandard()))
    writerLog()->error(kOwnSource + QStringLiteral(":%1").arg(__LINE__),
                       QStringLiteral("Unsupported calibration %1 not written to CGATS output file.")
                           .arg(chart.getCalibrationStandard()));
  // The first 19 characters are the date and time down to the second, as in yyyy-MM-ddThh:mm:ss,
  // so anything that might follow the seconds is cut off.
  stream << "CREATED\t\t" << quoted(QDateTime::currentDateTime().toString(Qt::ISODate).left(19)) << '\n';
  // The spectra's scale stated, so that a reader never has to guess it from
  // the values (a dark chart in percent stays below 2 in every band).
  if (m_options.writeSpectrum)
    stream << "KEYWORD\t\"SPECTRAL_NORM\"\n" << "SPECTRAL_NORM\t" << (m_options.use0_1Scale ? "1" : "100") << '\n';
  // So is the XYZ scale: declared first, as the CGATS readers want of a
  // keyword of the file's own.
  if (m_options.writeXYZ)
    stream << "KEYWORD\t\"XYZ_NORM\"\n" << "XYZ_NORM\t" << (m_options.use0_1Scale ? "1" : "100") << '\n';
  if (chart.colorSpace >= 2 && chart.colorSpace <= 5) {
    // Channels count from 1 and there is one line fewer than the value of colorSpace: a value of 3
    // writes PLUS_1_COLOR and PLUS_2_COLOR.
    for (int channel = 1; channel < chart.colorSpace; ++channel)
      stream << "PLUS_" << channel << "_COLOR\t" << PlusNColorInfo::toString(chart.getPlusNColor(channel)) << '\n';
    stream << '\n';
  }
  return true;
}

namespace {

// The density field names of a density standard.
QStringList densityFieldNames(const QString& type) {
  // One name or four, and the row writer makes the same choice from the density status instead of
  // this text. The two must agree for a type, or the density columns and their names would not
  // match.
  if (type.contains(QLatin1String("Type 1"))) return {QStringLiteral("D_TYPE_1")};
  if (type.contains(QLatin1String("Type 2"))) return {QStringLiteral("D_TYPE_2")};
  return {QStringLiteral("D_VIS"), QStringLiteral("D_RED"), QStringLiteral("D_GREEN"), QStringLiteral("D_BLUE")};
}

// The engine density colour space of a density standard.
int selectedDensityStatus(const QString& type) {
  const QMap<int, QString>& names = DensityStatusNames::densityStatusNames();
  // The map is searched by its text, which is not its key. A type that is not found falls back to
  // position 0, and if a text occurred twice the later key would win.
  int position = 0;
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    if (it.value() == type) position = it.key();
  return DensityStatusNames::densityStatusForIndex(position);
}

}  // namespace

bool CGATSOndranaFile::writeCGATSFieldHeader(QTextStream& stream, TestChartInfo& chart,
                                             const CGATSOptionsInfo& options) {
  QStringList names;
  if (!leadingFieldNames(chart, options, kOwnSource, QStringLiteral("SAMPLE_ID"), names)) return false;
  if (options.writeXYZ) names << QStringLiteral("XYZ_X") << QStringLiteral("XYZ_Y") << QStringLiteral("XYZ_Z");
  if (options.writexyY) names << QStringLiteral("XYY_X") << QStringLiteral("XYY_Y") << QStringLiteral("XYY_CAPY");
  if (options.writeLab) names << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
  if (options.writeLch) {
    // LAB_L is shared by Lab and Lch, so it is named once. With both on, the columns are LAB_L,
    // LAB_A, LAB_B, LAB_C, LAB_H; the row writer makes the same test before it writes L.
    if (!options.writeLab) names << QStringLiteral("LAB_L");
    names << QStringLiteral("LAB_C") << QStringLiteral("LAB_H");
  }
  // In steps of 10 nm the long range gives 36 columns and the short one 31.
  if (options.writeSpectrum)
    for (int nm = options.use380_730Range ? 380 : 400; nm <= (options.use380_730Range ? 730 : 700); nm += 10)
      names << QStringLiteral("SPECTRAL_NM%1").arg(nm);
  if (options.writeDensity) names << densityFieldNames(options.densityType);
  writeDataFormat(stream, names);
  return true;
}

// Writes one row per patch, with columns in the order writeCGATSFieldHeader named them. A value
// that is asked for but cannot be had ends the whole save, mostly through fail.
bool CGATSOndranaFile::writeCGATSFieldData(QTextStream& stream, TestChartInfo& source,
                                           const CGATSOptionsInfo& options, int condition) {
  const bool period = options.usePeriodSeparator;
  const auto number = [&](double value, int width, int decimals) {
    writeNumberText(stream, fixed(value, width, decimals), period);
    stream << '\t';
  };
  try {
    TestChartInfo chart(source);
    const int wedge = options.controlWedgeType;
    // For these wedge types the patches come sorted by row, which decides the order of the rows in
    // the file; the others keep the chart's own order.
    const QList<KvCT::Patch> patches = (wedge >= 6 && wedge <= 10) ? PatchMeasurements::corePatchesByRow(chart, m_session)
                                                                   : chart.getCorePatches();
    if (patches.isEmpty()) fail(QStringLiteral("%1 -> Error: getTestChartPatches() <= 0 in writeCGATSFieldData()"));
    KvCT::Patch paper;
    // The paper white is looked up once for the whole chart, since the minus-paper densities of
    // all rows refer to the same patch.
    const bool hasPaper = PatchMeasurements::findWhitePatch(paper, patches);
    const int rowsPerPage = chart.getNumberPatchRows();
    const int origin = placeOrigin(patches, chart);
    const bool rowModulo = (wedge >= 0 && wedge <= 3) || (wedge >= 6 && wedge <= 10) || wedge == 17;
    const int densityStatus = options.writeDensity ? selectedDensityStatus(options.densityType) : 0;
    const auto il = KvCT::KvIlluminantType(options.illuminant);
    const auto ob = KvCT::KvObserverType(options.observer);

    // The print-QA wedge decides the order of the Japan Color strips and
    // proof charts and the placeholders of the proof chart's second form.
    const int qaWedge = CoreHooks::printQAControlWedge ? CoreHooks::printQAControlWedge() : -1;
    const QList<int>& placeholders = PrintQAMeasuringOrder::sortaExtraPositions();
    // Only placeholders the list holds are left out, so that the count
    // announced is the count written.
    int skipped = 0;
    if (qaWedge == 15)
      for (int position : placeholders) skipped += position <= patches.size() ? 1 : 0;
    stream << "NUMBER_OF_SETS\t" << patches.size() - skipped << '\n' << "BEGIN_DATA";
    int running = 1;
    for (int i = 0; i < patches.size(); ++i) {
      int index = i;
      // For these three wedges row i of the file is not patch i: a table gives the place, counted
      // from 1, of the patch to write. An entry of 8 therefore picks index 7.
      if (qaWedge == 14 || qaWedge == 11 || qaWedge == 12) {
        const int entry = qaWedge == 14 ? PrintQAMeasuringOrder::chartPatchIndex(i)
                                        : PrintQAMeasuringOrder::wedgePatchIndex(i);
        // The tables are made for lists of the wedge's own length.
        if (entry < 1 || entry > patches.size())
          fail(QStringLiteral("%1 -> Error: Tarvo to Japan Color Index Order index not valid in writeCGATSFieldData()"));
        index = entry - 1;
      }
      if (qaWedge == 15 && placeholders.contains(index + 1)) continue;
      const KvCT::Patch& patch = patches.at(index);
      stream << '\n';
      const KvCT::PatchLocation& location = patch.location();
      if (options.writeSampleID) {
        // A patch without an ID of its own continues from the one before it. IDs of 5, 0, 0 and 9
        // are written as 5, 6, 7 and 9.
        const int id = location.sampleId() > 0 ? location.sampleId() : running;
        stream << id << '\t';
        running = id + 1;
      }
      if (options.writeSAMPLE_NAME) {
        // A name the patch already has wins; the place is used only when the name is empty, the
        // option asks for it and the place is complete.
        if (location.sampleName().isEmpty() && hasFullLocation(location) && options.writeSAMPLE_NAMELocationCode &&
            chart.getNumberPatchColumns() >= 1) {
          const int placeRow = location.row() - origin;
          // For these wedges the letters start again on each page and after Z. With 30 rows a page
          // and origin 0, row 57 gives 57 % 30 = 27, then 27 % 26 = 1, which is B; in column 4 the
          // name is "B5". The test on rowsPerPage avoids a division by zero.
          const int row = rowModulo && rowsPerPage > 0 ? (placeRow % rowsPerPage) % 26 : placeRow;
          stream << rowLetters(row) << location.column() - origin + 1 << '\t';
        } else {
          stream << sampleNameField(location.sampleName()) << '\t';
        }
      }
      // A patch without a target colour returns false here, which drops the file just as a thrown
      // failure does.
      if (options.writeInkColorValues && !writeTargetValues(stream, patch, options.usePeriodSeparator)) return false;
      KvCT::MeasuredColorValue* measured = measurementOf(patch, condition);
      KvCT::SpectralColorValue* spectral = spectralOf(measured);
      KvCT::LabColorValue lab;
      bool hasLab = false;
      // The spectrum is preferred to a stored Lab because it can be converted for the illuminant
      // and observer chosen in the options. The stored Lab serves only when there is no spectrum.
      if (spectral) {
        if (!spectral->convertTo(lab, il, ob)) fail(QStringLiteral("%1 -> writeCGATSFieldData() : error converting to Lab"));
        hasLab = true;
      } else {
        hasLab = storedLabOf(measured, lab);
      }
      // A row without the values its format names would shift every later
      // field for other readers, and fail ours: the file is not written.
      if (!hasLab && (options.writeXYZ || options.writexyY || options.writeLab || options.writeLch))
        fail(QStringLiteral("%1 -> writeCGATSFieldData() : ") + QLatin1String(kIncompleteMeasurements));
      if (hasLab && options.writeXYZ) {
        KvCT::XYZColorValue xyz;
        // XYZ is taken straight from the spectrum where there is one, which avoids the detour
        // through Lab.
        const bool converted = spectral ? spectral->convertTo(xyz, il, ob) : lab.convertTo(xyz);
        if (!converted) fail(QStringLiteral("%1 -> writeCGATSFieldData() : error converting spectral to XYZ"));
        // The engine gives XYZ on the scale of Y = 100 for the perfect white.
        for (double value : xyz.coordinates()) options.use0_1Scale ? number(value / 100.0, 8, 5) : number(value, 8, 3);
      }
      if (hasLab && options.writexyY) {
        KvCT::XYZColorValue xyz;
        if (!lab.convertTo(xyz)) fail(QStringLiteral("%1 -> writeCGATSFieldData() : error converting Lab to XYZ"));
        KvCT::YxyColorValue yxy;
        if (!xyz.convertTo(yxy)) fail(QStringLiteral("%1 -> writeCGATSFieldData() : error converting XYZ to xyY"));
        const std::vector<double>& c = yxy.coordinates();
        // The value holds Y first and then x and y, while the columns are named x, y, Y, hence the
        // order 1, 2, 0.
        number(c[1], 8, 5);
        number(c[2], 8, 5);
        number(c[0], 8, 5);
      }
      const std::vector<double>& labValues = lab.coordinates();
      if (hasLab && options.writeLab)
        for (double value : labValues) number(value, 8, 2);
      if (hasLab && options.writeLch) {
        KvCT::LchColorValue lch;
        if (!lab.convertTo(lch)) fail(QStringLiteral("%1 -> writeCGATSFieldData() : error converting to Lch"));
        // With Lab written as well, L is already in the row and a second one would shift C and h.
        // This L has up to six significant digits and no padding, so 52.5 stays "52.5".
        if (!options.writeLab) {
          writeNumberText(stream, QString::number(labValues[0], 'g', 6), period);
          stream << '\t';
        }
        number(lch.coordinates()[1], 8, 2);
        number(lch.coordinates()[2], 8, 2);
      }
      if (options.writeSpectrum) {
        if (!spectral) fail(QStringLiteral("%1 -> writeCGATSFieldData() : did not find spectral measured color."));
        std::vector<double> values = spectral->coordinates();
        // 36 values cover 380 to 730 nm. Dropping the first two (380, 390) and the last three
        // (710, 720, 730) leaves the 31 bands from 400 to 700 that the header names. A spectrum of
        // another length is written as it is.
        if (!options.use380_730Range && values.size() == 36) values = std::vector<double>(values.begin() + 2, values.end() - 3);
        // The spectra are held as factors, so 0.5 is written as 50.0000 in percent. The option is
        // the one the SPECTRAL_NORM line was written from.
        for (double value : values) number(options.use0_1Scale ? value : value * 100.0, 10, 4);
      }
      if (options.writeDensity) {
        if (!spectral) fail(QStringLiteral("%1 -> writeCGATSFieldData() : did not find spectral reflectance or density."));
        KvCT::DensityColorValue status(0, 0, 0, KvCT::KvColorSpace(densityStatus));
        // The visual density is a single number, and it is carried in the blue component of this
        // value.
        KvCT::DensityColorValue visual(0, 0, 0, KvCT::KvCS_DensityFirst);
        if (!spectral->convertTo(status) || !spectral->convertTo(visual))
          fail(QStringLiteral("%1 -> writeCGATSFieldData() : did not find spectral reflectance or density."));
        if (options.writeMinusPaper && hasPaper) {
          KvCT::DensityColorValue paperStatus(0, 0, 0, KvCT::KvColorSpace(densityStatus));
          KvCT::DensityColorValue paperVisual(0, 0, 0, KvCT::KvCS_DensityFirst);
          // Both paper densities must be found before either is subtracted, so the visual and the
          // colour densities of a row always share the same white. A density of 1.45 on paper of
          // 0.08 becomes 1.37.
          if (PatchMeasurements::densityOfPatch(paper, condition, paperStatus) &&
              PatchMeasurements::densityOfPatch(paper, condition, paperVisual)) {
            // The constructor takes blue, green and red in that order, the reverse of the order in
            // which the columns are written below.
            status = KvCT::DensityColorValue(status.blue() - paperStatus.blue(), status.green() - paperStatus.green(),
                                             status.red() - paperStatus.red(), KvCT::KvColorSpace(densityStatus));
            visual.setBlue(visual.blue() - paperVisual.blue());
          }
        }
        // These two statuses have one density column, whose value sits in the blue component. The
        // others write visual, red, green and blue, as densityFieldNames lists them.
        if (densityStatus == 22 || densityStatus == 23) {
          number(status.blue(), 8, 2);
        } else {
          number(visual.blue(), 8, 2);
          number(status.red(), 8, 2);
          number(status.green(), 8, 2);
          number(status.blue(), 8, 2);
        }
      }
    }
    stream << "\nEND_DATA\n";
    return true;
  } catch (const WriteFailure& failure) {
    // The false result makes writeAtomically cancel the file, so the rows already written are
    // discarded with it.
    writerLog()->info(failure.text);
    return false;
  }
}

// ---- The earlier product's dialect

namespace {

const char* const kGravenorSource = "Sources/CGATS/CGATSGravenor5File";

QString gravenorInstrumentName(const TestChartInfo& chart) {
  // The special names are tested before the general ones, and what is left takes the name the
  // chart itself gives. Numbers outside 0 to 14 are "Unknown".
  const int device = int(chart.getMeasurementDevice());
  if (device == 3) return QStringLiteral("qe");
  if (device == 5) return QStringLiteral("Qe Tarvo");
  if (device >= 11 && device <= 14) return QStringLiteral("Qe Sorta");
  if (device < 0 || device > 14 || device == 6 || device == 10) return QStringLiteral("Unknown");
  return chart.getMeasurementDeviceName();
}

// Column letters with the block of 26 before them: column 27, row 4 is
// "2B5".
QString gravenorLocationCode(int column, int row, int columnsPerPage) {
  // Letters stand for columns here, while rowLetters uses them for rows. Column 52 gives "3A"
  // followed by the row number, as 52 / 26 + 1 = 3. The remainder needs columnsPerPage to be at
  // least 1, which the caller checks.
  const int c = column % columnsPerPage;
  QString code;
  if (c >= 26) code = QString::number(c / 26 + 1);
  return code + QChar('A' + c % 26) + QString::number(row + 1);
}

}  // namespace

// Apart from the dialect number, the columns are those a fresh CGATSOptionsInfo switches on.
CGATSOptionsInfo CGATSGravenor5File::conditionOptions() const {
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 3;
  return options;
}

// The Lab variant differs from its base only in these options; it is written by the same section
// methods.
CGATSOptionsInfo CGATSGravenor5CIELabFile::conditionOptions() const {
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 4;
  options.writeSAMPLE_NAME = options.writeSAMPLE_NAMELocationCode = true;
  options.writeXYZ = false;
  options.writeLab = true;
  options.writeSpectrum = false;
  return options;
}

bool CGATSGravenor5File::saveForCondition(const QString& path, TestChartInfo& chart, int condition) {
  if (chart.getAllPatches().isEmpty()) return false;
  // The options are asked for through conditionOptions, which the Lab variant defines differently,
  // so one saveForCondition serves both.
  return writeSections(outputPath(path, condition), chart, conditionOptions(), condition);
}

bool CGATSGravenor5File::save(const QString& path, TestChartInfo& chart) {
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 3;
  options.writeSpectrum = false;
  const bool hasModel = CoreHooks::layOutWorkflowMeasurements &&
                        CoreHooks::layOutWorkflowMeasurements([&](const QList<KvCT::Patch>& patches) {
                          if (!patches.isEmpty())
                            options.writeSAMPLE_NAME = options.writeSAMPLE_NAMELocationCode =
                                hasFullLocation(patches.first().location());
                        });
  if (!hasModel) {
    writerLog()->error(kGravenorSource + QStringLiteral(":%1").arg(__LINE__),
                       QStringLiteral("No workflow to save the chart of: %1").arg(path));
    return false;
  }
  return writeSections(path, chart, options, -1);
}

// Works from the options passed in and not from the writer's own, so a save leaves no changed
// flags behind.
bool CGATSGravenor5File::writeSections(const QString& path, const TestChartInfo& chart,
                                       const CGATSOptionsInfo& options, int condition) {
  return writeAtomically(path, [&](QTextStream& stream) {
    return writeCGATSHeader(stream, chart, condition) && writeCGATSFieldHeader(stream, chart, options) &&
           writeCGATSFieldData(stream, chart, options, condition);
  });
}

bool CGATSGravenor5File::writeCGATSHeader(QTextStream& stream, const TestChartInfo& chart, int condition) {
  static const QStringList sources{
      QStringLiteral("Illumination=D50\tObserverAngle=2\u00b0\tWhiteBase=Abs\tFilter=no"),
      QStringLiteral("Illumination=D50\tObserverAngle=2\u00b0\tWhiteBase=Abs\tFilter=D50"),
      QStringLiteral("Illumination=D50\tObserverAngle=2\u00b0\tWhiteBase=Abs\tFilter=UVcut"),
      QStringLiteral("MeasurementCondition=M3\tFilter=Polarized")};
  const QList<KvCT::Patch> patches = chart.getAllPatches();
  // The clock is read once so that the date and the time on the CREATED line belong to the same
  // moment, even around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  stream << "LGOROWLENGTH\t" << chart.getNumberPatchRows() << '\n';
  stream << "CREATED\t\"" << now.toString(QStringLiteral("MM/dd/yyyy")) << "\t#Time:\t"
         << now.toString(QStringLiteral("hh:mm:ss")) << "\"\n";
  if (chart.getNumberOfPages() >= 2) stream << "NumberOfStrips\t" << chart.getNumberOfPages() << '\n';
  stream << "INSTRUMENTATION\t"
         << quoted(gravenorInstrumentName(chart) + QStringLiteral(" ; Serial number ") +
                   QString::number(chart.getMeasurementDeviceSerialNumber()))
         << '\n';
  if (condition != -1)
    stream << "MEASUREMENT_SOURCE\t" << quoted(condition >= 0 && condition <= 3 ? sources.at(condition) : QString())
           << '\n';
  stream << "ILLUMINATION_NAME\t\"D50\"\n" << "OBSERVER_ANGLE\t\"2\"\n";
  stream << "KEYWORD\t\"SampleID\"\n";
  // The first patch decides for the whole chart, by the same test that save uses to switch on the
  // name column.
  if (!patches.isEmpty() && hasFullLocation(patches.first().location())) stream << "KEYWORD\t\"SAMPLE_NAME\"\n";
  // The header lines are already in the stream when an empty chart returns false, but the file is
  // cancelled, so they never reach the target.
  return !patches.isEmpty();
}

bool CGATSGravenor5File::writeCGATSFieldHeader(QTextStream& stream, const TestChartInfo& chart,
                                               const CGATSOptionsInfo& options) {
  QStringList names;
  if (!leadingFieldNames(chart, options, kGravenorSource, QStringLiteral("SampleID"), names)) return false;
  if (options.writeLab) names << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
  if (options.writeSpectrum)
    for (int nm = 380; nm <= 730; nm += 10) names << QStringLiteral("nm%1").arg(nm);
  writeDataFormat(stream, names);
  return true;
}

bool CGATSGravenor5File::writeCGATSFieldData(QTextStream& stream, const TestChartInfo& chart,
                                             const CGATSOptionsInfo& options, int condition) {
  const QList<KvCT::Patch> patches = chart.getAllPatches();
  if (patches.isEmpty()) {
    writerLog()->info(QStringLiteral("%1 -> Error: getTestChartPatches() <= 0 in writeCGATSFieldData()")
                          .arg(QLatin1String(kGravenorSource)));
    return false;
  }
  const auto number = [&stream](double value, int width, int decimals) {
    // Lab and spectral numbers always use a period in this dialect; the separator option applies
    // only to the device values.
    writeNumberText(stream, fixed(value, width, decimals), true);
    stream << '\t';
  };
  // Logs the reason and gives back false, so that a caller can leave with a single return. This
  // method throws nothing of its own, unlike the row writer of the other dialect.
  const auto failed = [](const char* text) {
    writerLog()->info(QStringLiteral("%1 -> writeCGATSFieldData() : %2").arg(QLatin1String(kGravenorSource),
                                                                            QLatin1String(text)));
    return false;
  };
  stream << "NUMBER_OF_SETS\t" << patches.size() << '\n' << "BEGIN_DATA";
  const int origin = placeOrigin(patches, chart);
  for (int i = 0; i < patches.size(); ++i) {
    const KvCT::Patch& patch = patches.at(i);
    const KvCT::PatchLocation& location = patch.location();
    stream << '\n';
    // A missing ID is replaced by the row's position from 1 and does not continue from the
    // previous ID: 5 followed by a patch without one gives 5 and 2.
    if (options.writeSampleID) stream << (location.sampleId() >= 1 ? location.sampleId() : i + 1) << '\t';
    if (options.writeSAMPLE_NAME) {
      // The place comes before the patch's own name here, the reverse of the other dialect. The
      // sample name is used only when the option is off or the place or column count cannot give a
      // code.
      if (options.writeSAMPLE_NAMELocationCode && hasFullLocation(location) && chart.getNumberPatchColumns() >= 1)
        stream << gravenorLocationCode(location.column() - origin, location.row() - origin,
                                       chart.getNumberPatchColumns())
               << '\t';
      else
        stream << sampleNameField(location.sampleName()) << '\t';
    }
    if (options.writeInkColorValues && !writeTargetValues(stream, patch, options.usePeriodSeparator)) return false;
    KvCT::MeasuredColorValue* measured = measurementOf(patch, condition);
    KvCT::SpectralColorValue* spectral = spectralOf(measured);
    if (options.writeLab) {
      KvCT::LabColorValue lab;
      // A stored Lab is preferred and the spectrum is converted only when there is none, always
      // for the default illuminant and observer.
      if (!storedLabOf(measured, lab)) {
        if (!spectral) return failed("did not find spectrals or labs.");
        if (!spectral->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))
          return failed("error converting to Lab");
      }
      for (double value : lab.coordinates()) number(value, 8, 2);
    }
    if (options.writeSpectrum) {
      if (!spectral) return failed("did not find spectral measured color.");
      // Written as held, with no percent scale, so a factor of 0.5 appears as 0.5000.
      for (double value : spectral->coordinates()) number(value, 10, 4);
    }
  }
  stream << "\nEND_DATA\n";
  return true;
}
