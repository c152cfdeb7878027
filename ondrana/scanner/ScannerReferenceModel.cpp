/*
 * Finds, reads and checks the reference sheet of a scanned target and gives its colours to the
 * patches of the current scanner workflow. A load unpacks a compressed sheet to a temporary file,
 * reads the sheet, compares its target type with that of the scanned image, and brings both patch
 * lists to one length and order before the colours are matched. It therefore needs a current
 * workflow with an image. The model's own fields change only after the colours are in, so a
 * refused sheet leaves the earlier reference standing.
 */
#include "scanner/ScannerReferenceModel.h"

#include "core/BaseSettings.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/OverrideCursor.h"
#include "scanner/ScannerFiles.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/TargetImage.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace scannerreference {

// Types 4, 5 and 6, the Kodak ones, are left out, so loadReferenceFile does not trim their scans
// to fit a shorter sheet.
bool isIt8Type(int type) { return type == 2 || type == 3 || (type >= 7 && type <= 12); }

// The reader gives the 35 mm types for every transmissive LaserSoft and
// Varnholt reference.
bool typesAgree(int referenceType, int imageType) {
  // The exceptions run one way only: reference 12 fits image 11 and reference 9 fits image 8, but
  // reference 11 with image 12 is refused.
  return referenceType == imageType || (referenceType == 12 && imageType == 11) ||
         (referenceType == 9 && imageType == 8);
}

// Why a reference sheet of a target type no kind names cannot be used.
QString unlistedTargetText(const QString& type, const QString& path) {
  return ScannerReferenceModel::tr(
             "The reference file is for a target type this program does not know: %1\n\n"
             "Scanner profiling takes the reference of a target it lists only: it finds the patches on the scan by "
             "that target's layout. Load the reference file that came with the scanned target.\n\n%2")
      .arg(type, path);
}

}  // namespace scannerreference

using namespace scannerreference;

ScannerReferenceModel::ScannerReferenceModel(QObject* parent) : QObject(parent) {}

// Clears this model only; colours already given to the workflow's patches stay there.
void ScannerReferenceModel::reset() {
  targetType_ = -1;
  referenceFilePath_.clear();
  chosenFilePath_.clear();
  productionDate_.clear();
  loaded_ = false;
}

QString ScannerReferenceModel::temporaryFolder() { return scannerTemporaryFolder(); }

QString ScannerReferenceModel::builtInReferencePath(int targetType) {
  if (targetType != 0 && targetType != 1)
    return QString();
  // The type picks both the folder and the file name. installBuiltInReferences takes the two apart
  // again to find the shipped file.
  return WorkspaceUtilities::scannerReferenceFilesPath(targetType) + QLatin1Char('/') +
         (targetType == 0 ? QStringLiteral("Tabula24.txt") : QStringLiteral("TabulaSG.txt"));
}

// Types 0 and 1 hand over their built-in path as the fallback, the others an empty one, which
// loadReferenceFile refuses as a file not found.
QString ScannerReferenceModel::storedReferencePath(int targetType) {
  OndranaSettings* settings = OndranaSettings::instance();
  const QString none;
  switch (targetType) {
    case 0: return settings->KorvelTabula24ReferenceFile(builtInReferencePath(0));
    case 1: return settings->KorvelTabulaSGReferenceFile(builtInReferencePath(1));
    case 2: return settings->KorvelReflectiveReferenceFile(none);
    case 3: return settings->KorvelTransmissiveReferenceFile(none);
    case 4: return settings->kodakReflectiveReferenceFile(none);
    case 5: return settings->kodak4x5TransmissiveReferenceFile(none);
    case 6: return settings->kodak35mmTransmissiveReferenceFile(none);
    case 7: return settings->VarnholtReflectiveReferenceFile(none);
    case 8: return settings->Varnholt4x5TransmissiveReferenceFile(none);
    case 9: return settings->Varnholt35mmTransmissiveReferenceFile(none);
    case 10: return settings->laserSoftReflectiveReferenceFile(none);
    case 11: return settings->laserSoft4x5TransmissiveReferenceFile(none);
    case 12: return settings->laserSoft35mmTransmissiveReferenceFile(none);
    case 13: return settings->hutchColorHCTReflectiveReferenceFile(none);
    case 14: return settings->hutchColorHCTTransmissiveReferenceFile(none);
    case 15: return settings->hutchColorHCTTransmissive35mmReferenceFile(none);
    default: return none;
  }
}

// The numbers must agree with those in storedReferencePath, or a sheet stored for one target would
// come back for another.
void ScannerReferenceModel::storeReferencePath(int targetType, const QString& path) {
  OndranaSettings* settings = OndranaSettings::instance();
  switch (targetType) {
    case 2: settings->setKorvelReflectiveReferenceFile(path); break;
    case 3: settings->setKorvelTransmissiveReferenceFile(path); break;
    case 4: settings->setKodakReflectiveReferenceFile(path); break;
    case 5: settings->setKodak4x5TransmissiveReferenceFile(path); break;
    case 6: settings->setKodak35mmTransmissiveReferenceFile(path); break;
    case 7: settings->setVarnholtReflectiveReferenceFile(path); break;
    case 8: settings->setVarnholt4x5TransmissiveReferenceFile(path); break;
    case 9: settings->setVarnholt35mmTransmissiveReferenceFile(path); break;
    case 10: settings->setLaserSoftReflectiveReferenceFile(path); break;
    case 11: settings->setLaserSoft4x5TransmissiveReferenceFile(path); break;
    case 12: settings->setLaserSoft35mmTransmissiveReferenceFile(path); break;
    case 13: settings->setHutchColorHCTReflectiveReferenceFile(path); break;
    case 14: settings->setHutchColorHCTTransmissiveReferenceFile(path); break;
    case 15: settings->setHutchColorHCTTransmissive35mmReferenceFile(path); break;
    default: break;  // the Tabula kinds keep their built-in file
  }
}

void ScannerReferenceModel::installBuiltInReferences(const QString& resources) {
  for (int type : {0, 1}) {
    const QString target = builtInReferencePath(type);
    // A file already in place is kept, so repeated calls cost little and do not overwrite it.
    if (QFileInfo::exists(target))
      continue;
    const QFileInfo file(target);
    // The shipped tree repeats the last folder name of the target path: a target ending in
    // X/Tabula24.txt is taken from ScannerReferenceFiles/X/Tabula24.txt under the resources.
    const QString shipped = resources + QStringLiteral("/ScannerReferenceFiles/") + file.dir().dirName() +
                            QLatin1Char('/') + file.fileName();
    // A missing shipped file is passed over in silence here; the load that follows reports the
    // reference as not found.
    if (!QFileInfo::exists(shipped))
      continue;
    // QFile::copy does not create folders, so the path has to exist first.
    QDir().mkpath(file.path());
    if (!QFile::copy(shipped, target))
      scannerLog()->error(LOG_LOCATION,
                          QStringLiteral("Could not copy the built-in reference %1 to %2.").arg(shipped, target));
  }
}

bool ScannerReferenceModel::load(const QString& path, QString& errorText) {
  scannerLog()->info(QStringLiteral("loading reference file for scanner %1").arg(path));
  QString readPath = path;
  if (QFileInfo(path).suffix() == QLatin1String("qorf")) {
    if (!decompressReferenceFile(path, readPath)) {
      errorText = tr("Failed to decompress the reference file: %1").arg(path);
      return false;
    }
  }
  if (!loadReferenceFile(readPath, errorText))
    return false;
  // Keeps the path the caller gave, while referenceFilePath_ holds the file really read; for a
  // compressed sheet that is the temporary copy.
  chosenFilePath_ = path;
  return true;
}

bool ScannerReferenceModel::decompressReferenceFile(const QString& path, QString& temporaryPath) {
  QString text;
  if (!readGzipText(path, text) || text.isEmpty())
    return false;
  const QString folder = temporaryFolder();
  if (folder.isEmpty())
    return false;
  // baseName stops at the first dot, so sheet.v1.qorf becomes sheet.tmp, and a later sheet with
  // the same base name replaces that file.
  const QString target = folder + QDir::separator() + QFileInfo(path).baseName() + QStringLiteral(".tmp");
  // Written whole or not at all: a half-written copy would read as a
  // reference of fewer patches.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  {
    // The stream lives in a block of its own because its destructor flushes the buffered text into
    // the file. A commit before that could lose the end of the sheet.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
  }
  if (!file.commit())
    return false;
  temporaryPath = target;
  return true;
}

bool ScannerReferenceModel::loadReferenceFile(const QString& path, QString& errorText) {
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    errorText = tr("Error finding reference file: \n\n%1").arg(path);
    return false;
  }
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
  if (!reader) {
    errorText = tr("Error opening reference file: \n\n%1.").arg(path);
    return false;
  }
  OverrideCursor waitCursor(Qt::WaitCursor);
  QList<KvCT::Patch> reference;
  int result = reader->loadReference(path, reference);
  if (result != 0) {
    QString readPath = path;
    QString copy;
    // Code 4 is answered with a second read from a copy with Unix line ends; after other codes the
    // same file is read once more.
    if (result == 4) {
      copy = CGATSFile::copyWithUnixLineEnds(path);
      if (copy.isEmpty() || !QFileInfo::exists(copy))
        return false;
      readPath = copy;
    }
    // The failed read may have left patches behind, and they would stand in front of those from
    // the second read.
    reference.clear();
    result = reader->loadReference(readPath, reference);
    // The copy is removed before the result is judged, so a failed second read leaves no file
    // behind either.
    if (!copy.isEmpty())
      QFile::remove(copy);
    if (result != 0) {
      errorText = reader->unknownTargetType().isEmpty() ? tr("Error reading from reference file: \n\n%1").arg(path)
                                                        : unlistedTargetText(reader->unknownTargetType(), path);
      return false;
    }
  }
  // A sheet of a target no kind names reads as a table, but its patches
  // cannot be found on the scan.
  if (!reader->unknownTargetType().isEmpty()) {
    errorText = unlistedTargetText(reader->unknownTargetType(), path);
    return false;
  }

  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  const int referenceType = BaseSettings::scannerTargetTypeForCode(reader->targetKind());
  // Without a workflow or an image the type is -1, and the message below then shows -1 as the
  // loaded type.
  const int imageType = image ? image->targetType() : -1;
  if (!image || !typesAgree(referenceType, imageType)) {
    errorText = tr("Target type of the reference must agree with the target type that is loaded.\n\n"
                   "Reference target type: %1\n   Loaded target type: %2")
                    .arg(referenceType)
                    .arg(imageType);
    return false;
  }

  // Everything below is worked out on copies and committed once the
  // colours are in: a refused reference leaves the patches as they were.
  QList<KvCT::Patch> patches = workflow->patches();
  // A scan sampled as 288 patches is 264 plus 24 more. Against a sheet of 264 it has to be trimmed
  // first, or matchReferenceColors would refuse the lengths.
  if (isIt8Type(referenceType) && reference.size() == 264 && patches.size() == 288)
    patches = trimmedExtendedIt8Patches(patches);
  if (referenceType >= 13 && referenceType <= 15) {
    QList<KvCT::Patch> matched;
    // On success one matched list serves both sides, so length and order agree by construction.
    // The patch side then loses its measurements and gets them back through matchReferenceColors.
    // On failure both lists stay as they were, and the length check there decides.
    if (matchHctPatches(patches, reference, matched)) {
      reference = matched;
      patches = matched;
      for (KvCT::Patch& patch : patches)
        patch.clearMeasurements();
    }
  }
  // matchReferenceColors works on the workflow's own list, so the reshaped patches must go in
  // before the call, and the old list is kept for the way back.
  const QList<KvCT::Patch> before = workflow->patches();
  workflow->setPatches(patches);
  if (!workflow->matchReferenceColors(reference)) {
    // The copy has shown its own box; no second one.
    workflow->setPatches(before);
    errorText.clear();
    return false;
  }
  referenceFilePath_ = path;
  targetType_ = referenceType;
  productionDate_ = reader->productionDate();
  loaded_ = true;
  return true;
}

QList<KvCT::Patch> ScannerReferenceModel::trimmedExtendedIt8Patches(const QList<KvCT::Patch>& patches) {
  // Only the first 264 patches go through removeUnusedPatches. The last 24 are set aside by
  // position and put back unchanged at the end.
  QList<KvCT::Patch> trimmed = patches.mid(0, 264);
  TargetImage::removeUnusedPatches(trimmed, 1);
  trimmed += patches.mid(264, 24);
  return trimmed;
}

// Expects the full list of 288 and does not check for it; in a list already trimmed, position 264
// no longer marks the start of the last 24.
void ScannerReferenceModel::trimExtendedIt8Patches() {
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    workflow->setPatches(trimmedExtendedIt8Patches(workflow->patches()));
}

bool ScannerReferenceModel::matchHctPatches(const QList<KvCT::Patch>& patches, const QList<KvCT::Patch>& reference,
                                            QList<KvCT::Patch>& result) {
  if (reference.size() > patches.size())
    return false;
  // The colours and places are written into a copy, so the caller's patches stay as they were if
  // the match fails halfway.
  QList<KvCT::Patch> copy = patches;
  for (const KvCT::Patch& entry : reference) {
    const int row = entry.location().row();
    const int column = entry.location().column();
    // Places count from 1; a zero or negative one would give an index outside the list or in the
    // wrong row.
    if (row < 1 || column < 1)
      continue;
    // The scan's patches lie row by row, 29 to a row: row 2, column 3 gives 29 * 1 + 2 = 31.
    const int at = 29 * (row - 1) + (column - 1);
    if (at >= copy.size())
      continue;
    KvCT::Patch& patch = copy[at];
    KvCT::MeasuredColorValue* measured = nullptr;
    if (entry.measuredColorByIndex(0, measured) && measured &&
        !patch.setMeasuredColor(new KvCT::MeasuredColorValue(*measured)))
      return false;
    patch.location().setRow(row);
    patch.location().setColumn(column);
    // The result follows the sheet's order and holds only the places the sheet names, so it can be
    // shorter than the scan's list. When the method gives false it may be half filled and must be
    // dropped.
    result.append(patch);
  }
  return true;
}

bool ScannerReferenceModel::thirdCropPoint(QPoint& point) const {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  // The marks count only as a full set of four; with fewer, the answer is false and the caller's
  // point is unchanged.
  if (!image || image->cropPoints.size() != 4)
    return false;
  point = image->cropPoints[2];
  return true;
}

bool ScannerReferenceModel::fourthCropPoint(QPoint& point) const {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  TargetImage* image = workflow ? workflow->targetImage() : nullptr;
  // The same rule as for the third point, and it keeps index 3 inside the list.
  if (!image || image->cropPoints.size() != 4)
    return false;
  point = image->cropPoints[3];
  return true;
}
