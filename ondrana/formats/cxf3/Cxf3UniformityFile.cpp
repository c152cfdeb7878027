/*
 * Moves emissive XYZ screen readings between a measurement set and the colour groups of a CxF3
 * document. On saving, the patches of each planned level are gathered cell by cell and pass
 * through addPatchColors into the document's stream, which is written to disk as the last step. On
 * loading, the file is parsed, its groups become patch lists, colour temperatures are computed
 * from XYZ, and the model's cells are filled after those steps succeed. Nothing stored links a
 * reading to its cell except its position in the group, so both directions must walk the cells in
 * the same order. Engine errors are logged and turned into a false result.
 */
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "engine/Exception.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "core/UniStringHolder.h"
#include "core/XYZColorValue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

// Has to be a macro: __LINE__ then expands where the error is reported, whereas in a function it
// would name the same line for each report.
#define UNIFORMITY_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

vdt::binder::Library& uniformityEngine() { return vdt::binder::vantor(); }

// Callers treat a nonzero err and a zero handle alike as failure. A handle obtained here must go
// back through releaseDisplayParams.
int64_t createDisplayParams(int64_t& err) {
  err = 0;
  return uniformityEngine().call(VDT_FN(KvProfileDisplayParamsCreate), &err);
}

void releaseDisplayParams(int64_t params) {
  if (params)
    uniformityEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
}

}  // namespace

// A name holding a path separator or ".." would put the file outside the
// grid's folder.
QString Cxf3UniformityFile::displayNamePart(const QString& displayName) {
  QString part;
  // Each character maps to exactly one, so the length is kept but the result cannot be reversed:
  // "A/B" and "A:B" both become "A_B".
  for (const QChar c : displayName)
    part += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
  // Pairs are replaced from the left, so "..." becomes "__." and no two adjacent dots remain.
  return part.replace(QStringLiteral(".."), QStringLiteral("__"));
}

bool Cxf3UniformityFile::parseAssetFileName(const QString& fileName, AssetFileName& fields) {
  // The display part may hold "_" itself: date and time are the last two
  // fields before the optional counter.
  static const QRegularExpression pattern(QStringLiteral("^uni_(.*)_(\\d{8})_(\\d{6})(?:_(\\d+))?\\.duxf$"),
                                          QRegularExpression::CaseInsensitiveOption);
  // The first group is greedy and gives back just enough for the date and time to match:
  // "uni_Left_2_<date>_<time>_3.duxf" yields the display part "Left_2" and counter 3.
  const QRegularExpressionMatch match = pattern.match(fileName);
  if (!match.hasMatch())
    return false;
  // The pattern checks digit counts alone, so a month 13 or an hour 25 gets this far and is
  // refused as an invalid date.
  const QDateTime written = QDateTime::fromString(match.captured(2) + match.captured(3), QStringLiteral("yyyyMMddhhmmss"));
  if (!written.isValid())
    return false;
  // The output is touched only after both checks, so a false result leaves the caller's fields as
  // they were.
  fields.displayPart = match.captured(1);
  fields.written = written;
  // A name without a suffix is the first file of its second and counts as 1, which is why
  // makeAssetFileName starts its suffixes at 2.
  fields.counter = match.captured(4).isEmpty() ? 1 : match.captured(4).toInt();
  return true;
}

const char* const Cxf3UniformityFile::kUniformityObjectType = "UniformityMeasurement";
const char* const Cxf3UniformityFile::kAssetFileExtension = ".duxf";

// An empty list is refused without a log entry. The params handle stays the caller's, to be
// released there whatever the result.
bool Cxf3UniformityFile::addPatchColors(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params) {
  if (patches.isEmpty())
    return false;
  int64_t message = 0;
  bool added = false;
  // No exception may leave this function: both callers that create the display parameters release
  // them in plain code after the call, and a throw would skip that.
  try {
    KvCT::PatchVec vec(patches);
    std::vector<_KvColor*> colors;
    if (!vec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_XYZ, colors))
      throw Exception(QStringLiteral("Cxf3UniformityFile::addMeasuredColors(): kvMeasurements() failed."));
    int64_t err = 0;
    // The array of colour pointers is handed over as an array of 64-bit handles, which holds only
    // where a pointer is eight bytes wide.
    uniformityEngine().call(VDT_FN(KvCxf3AddColors), stream_, objectType, reinterpret_cast<const int64_t*>(colors.data()),
        int32_t(colors.size()), params, &message, &err);
    if (err != 0)
      throw Exception(QString("KvCxf3AddColors() failed: Error %1 = %2").arg(err).arg(UniStringHolder(message).text()));
    added = true;
  } catch (const Exception& caught) {
    reportError(UNIFORMITY_LOCATION, caught.message());
  } catch (...) {
    reportError(UNIFORMITY_LOCATION, QStringLiteral("Unexpected exception."));
  }
  cxfhandles::takeText(message);
  return added;
}

bool Cxf3UniformityFile::addMeasuredColors(QList<KvCT::Patch>& patches) {
  int64_t err = 0;
  const int64_t params = createDisplayParams(err);
  if (err != 0 || !params) {
    reportError(UNIFORMITY_LOCATION,
                QString("Cxf3UniformityFile::addMeasuredColors(): KvProfileDisplayParamsCreate() failed. Error code = %1.")
                    .arg(err));
    return false;
  }
  UniStringHolder objectType{QString::fromLatin1(kUniformityObjectType)};
  // The named holder keeps the engine string alive until this call has returned.
  const bool added = addPatchColors(objectType.handle(), patches, params);
  releaseDisplayParams(params);
  return added;
}

bool Cxf3UniformityFile::readUniformityColors(QList<KvCT::Patch>& patches) {
  return getMeasuredColors(QString::fromLatin1(kUniformityObjectType), int(KvCT::KvCS_XYZ), int(eIlluminationEmissive),
                           patches);
}

bool Cxf3UniformityFile::saveAssetFile(UniformityMeasurementSet&) { return false; }

// Patches ahead of the failing one already carry their temperature when this returns false, so
// callers pass a local list and drop it on failure.
bool Cxf3UniformityFile::storeColorTemperatures(QList<KvCT::Patch>& patches) {
  for (KvCT::Patch& patch : patches) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(eIlluminationEmissive, measured) || !measured ||
        !measured->colorValue(KvCT::KvCS_XYZ, value) || !value)
      return false;
    const auto* xyz = dynamic_cast<const KvCT::XYZColorValue*>(value);
    double temperature = 0.0;
    if (!xyz || !xyz->colorTemperature(temperature))
      return false;
    measured->setColorTemperature(temperature);
  }
  return true;
}

bool Cxf3UniformityFile::loadAssetFile(const QString& path, UniformityMeasurementSet& model) {
  if (!parseFile(path))
    return false;
  QList<KvCT::Patch> patches;
  if (!readUniformityColors(patches) || !storeColorTemperatures(patches))
    return false;
  // The set points into the patches list, which must not grow, shrink or be reassigned while the
  // set is in use.
  QList<KvCT::Patch*> set;
  for (KvCT::Patch& patch : patches)
    set.append(&patch);
  if (!model.checkMeasurementSet(set))
    return false;
  // Reached only when reading, temperature conversion and the model's own check have all
  // succeeded.
  model.placeWhiteMeasurements(patches);
  return true;
}

void Cxf3UniformityFile::makeAssetFileName(UniformityMeasurementSet& model) {
  // One reading of the clock, so date and time cannot straddle midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const QString stem = QString("%1uni_%2_%3_%4")
                           .arg(model.assetFilePrefix(), displayNamePart(model.displayName()),
                                now.toString(QStringLiteral("yyyyMMdd")),
                                now.toString(QStringLiteral("hhmmss")));
  const QString extension = QString::fromLatin1(kAssetFileExtension);
  // The name carries the time to the second: a second save within the same
  // second gets a counter instead of replacing the first file.
  assetFilePath_ = stem + extension;
  // If the plain name and "_2" are both taken, the loop ends at "_3".
  for (int counter = 2; QFileInfo::exists(assetFilePath_); ++counter)
    assetFilePath_ = QString("%1_%2%3").arg(stem).arg(counter).arg(extension);
}

QList<int> Cxf3UniformityFile::plannedLevels(UniformityMeasurementSet& model) {
  QList<int> levels;
  const QList<QMap<int, KvCT::Patch>>& cells = model.measurements();
  if (cells.isEmpty())
    return levels;
  // Only the first cell is asked, so the cells are expected to share the same levels. With an
  // order of 0, 128, 255 and a first cell holding 255 and 0, the result is 0, 255.
  for (int level : model.grayLevelOrder())
    if (cells.first().contains(level))
      levels.append(level);
  return levels;
}

// ---- Version 1.1 ---------------------------------------------------------

Cxf3UniformityFile1_1* Cxf3UniformityFile1_1::create(int version) {
  if (version != kVersion1_1)
    return nullptr;
  return new Cxf3UniformityFile1_1(KvCT::ColorToolsLogger::getStream(0));
}

Cxf3UniformityFile1_1* Cxf3UniformityFile1_1::open(const QString& path, int& version) {
  // Set before the check, so the caller learns the file's version even when the result is null.
  version = fileVersion(path);
  if (version != kVersion1_1)
    return nullptr;
  auto* document = new Cxf3UniformityFile1_1(KvCT::ColorToolsLogger::getStream(0));
  document->setName(QFileInfo(path).completeBaseName());
  document->setPath(path);
  return document;
}

QString Cxf3UniformityFile1_1::grayLevelObjectType(int grayLevel) {
  return QString("%1_Gray%2").arg(QString::fromLatin1(kUniformityObjectType)).arg(grayLevel);
}

bool Cxf3UniformityFile1_1::addGrayLevelColors(int grayLevel, QList<KvCT::Patch>& patches, int64_t params) {
  UniStringHolder objectType(grayLevelObjectType(grayLevel));
  return addPatchColors(objectType.handle(), patches, params);
}

bool Cxf3UniformityFile1_1::saveAssetFile(UniformityMeasurementSet& model) {
  // The name is fixed before any engine work, so assetFilePath() holds the new name even if the
  // save then fails.
  makeAssetFileName(model);
  int64_t err = 0;
  const int64_t params = createDisplayParams(err);
  if (err != 0 || !params) {
    reportError(UNIFORMITY_LOCATION,
                QString("Cxf3UniformityFile1_1::saveAssetFile(): KvProfileDisplayParamsCreate() failed. Error code = %1.")
                    .arg(err));
    return false;
  }
  QList<QMap<int, KvCT::Patch>>& cells = model.measurements();
  const QList<int> levels = plannedLevels(model);
  for (int level : levels) {
    QList<KvCT::Patch> patches;
    // Position in this list is the cell's index, which loadAssetFile relies on. A 3 x 3 grid with
    // two levels gives two groups of nine. Indexing a map this way inserts a default patch when
    // the cell lacks the level.
    for (QMap<int, KvCT::Patch>& cell : cells)
      patches.append(cell[level]);
    if (!addGrayLevelColors(level, patches, params)) {
      reportError(UNIFORMITY_LOCATION, QStringLiteral("Cxf3UniformityFile1_1::saveAssetFile(): addMeasuredColors()"));
      releaseDisplayParams(params);
      return false;
    }
  }
  // Only the colour groups need the parameters; releasing them here spares the failure returns
  // below any cleanup.
  releaseDisplayParams(params);
  try {
    addCurrentVersionInfo();
  } catch (const Exception& caught) {
    reportError(UNIFORMITY_LOCATION, caught.message());
    return false;
  }
  // Writing comes last, so a failure in an earlier step creates no file.
  if (!writeFile(assetFilePath_)) {
    reportError(UNIFORMITY_LOCATION, QStringLiteral("Cxf3UniformityFile1_1::saveAssetFile(): write()"));
    return false;
  }
  return true;
}

bool Cxf3UniformityFile1_1::getMeasuredColors(int grayLevel, QList<KvCT::Patch>& patches) {
  return getMeasuredColors(grayLevelObjectType(grayLevel), int(KvCT::KvCS_XYZ), int(eIlluminationEmissive), patches);
}

bool Cxf3UniformityFile1_1::loadAssetFile(const QString& path, UniformityMeasurementSet& model) {
  if (!parseFile(path)) {
    reportError(UNIFORMITY_LOCATION, QString("Cxf3UniformityFile1_1::loadAssetFile(): readFile(). FilePath: %1").arg(path));
    return false;
  }
  QList<QMap<int, KvCT::Patch>>& cells = model.measurements();
  // Every level is read before the model changes: a file failing at its
  // second level must not leave the model half this file, half the last.
  QMap<int, QList<KvCT::Patch>> read;
  const QList<int> levels = plannedLevels(model);
  for (int level : levels) {
    QList<KvCT::Patch>& patches = read[level];
    if (!getMeasuredColors(level, patches)) {
      reportError(UNIFORMITY_LOCATION, QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): getMeasuredColors()"));
      return false;
    }
    // This check keeps the indexing in the final loop within range: a 5 x 5 model expects 25
    // patches, and a group of 9 is refused.
    if (patches.size() != cells.size()) {
      reportError(UNIFORMITY_LOCATION,
                  QString("Cxf3UniformityFile1_1::loadAssetFile(): Number of patches expected: %1 but read from file: %2")
                      .arg(cells.size())
                      .arg(patches.size()));
      return false;
    }
    if (!storeColorTemperatures(patches)) {
      reportError(UNIFORMITY_LOCATION,
                  QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): converting patch to colorTemperature"));
      return false;
    }
  }
  // The inverse of the save: patch i of a level's group returns to cell i. Nothing is left to
  // validate here, and levels outside the plan keep their patches.
  for (int level : levels)
    for (int i = 0; i < cells.size(); ++i)
      cells[i][level] = read[level][i];
  return true;
}
