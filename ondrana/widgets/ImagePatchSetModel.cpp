#include "widgets/ImagePatchSetModel.h"

#include "core/ColorValue.h"
#include "widgets/WidgetHooks.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/PatchVec.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

namespace {
// The engine reads pictures of this height only.
constexpr int kImagePatchThumbnailHeight = 80;
// Display QA and projector QA compare image patches measured under M2.
constexpr int kImagePatchDataSetB = 2;
constexpr int kImagePatchConditionM2 = 2;
}  // namespace

ImagePatchSetModel::ImagePatchSetModel() = default;

ImagePatchSetModel::~ImagePatchSetModel() = default;

void ImagePatchSetModel::extractPatchesFromImage(const QString& imageFilePath, int count) {
  if (count <= 0)
    return;
  imageFilePath_ = imageFilePath;
  colorCount_ = count;
  patchSetName_.clear();
  patches_.clear();

  const QString thumbnail = saveThumbnail(imageFilePath);
  const bool success = extractImageColors(thumbnail, count);
  if (!thumbnail.isEmpty())
    QFile::remove(thumbnail);
  thumbnailFolder_.reset();

  if (!success) {
    logError(LOG_LOCATION, QStringLiteral("Error extracting colors from image %1").arg(imageFilePath_));
    emit sgPatchesExtractedFromImage(false, imageFilePath_);
    return;
  }
  const WorkflowKind workflow = RunningWorkflow::kind();
  if ((workflow == WorkflowKind::DisplayQA || workflow == WorkflowKind::ProjectorQA) &&
      WidgetHooks::selectAnalysisCondition)
    WidgetHooks::selectAnalysisCondition(kImagePatchDataSetB, kImagePatchConditionM2);
  patchSetName_ = QFileInfo(imageFilePath_).baseName();
  // The path may change inside a receiver; announce the one just extracted.
  const QString extracted = imageFilePath_;
  emit sgPatchesExtractedFromImage(true, extracted);
  emit sgPatchesChanged();
}

QString ImagePatchSetModel::saveThumbnail(const QString& imageFilePath) {
  if (!thumbnailFolder_ || !thumbnailFolder_->isValid())
    thumbnailFolder_ = std::make_unique<QTemporaryDir>();
  return writeThumbnail(imageFilePath, *thumbnailFolder_);
}

QString ImagePatchSetModel::writeThumbnail(const QString& imageFilePath, QTemporaryDir& folder) {
  const QPixmap picture(imageFilePath);
  if (picture.isNull()) {
    logError(LOG_LOCATION, QStringLiteral("Failed to open image to be saved as thumbnail: %1").arg(imageFilePath));
    return QString();
  }
  const QPixmap thumbnail = picture.scaledToHeight(kImagePatchThumbnailHeight, Qt::FastTransformation);
  QString path = QDir::cleanPath(folder.path() + QStringLiteral("/image_temp.png"));
  if (!folder.isValid() || !thumbnail.save(path, "png")) {
    logError(LOG_LOCATION, QStringLiteral("Failed to save thumbnail image to %1.").arg(path));
    return QString();
  }
  return path;
}

bool ImagePatchSetModel::extractImageColors(const QString& imageFilePath, int count) {
  if (KvCT::ColorValue::getProfileColorSpace(targetColorProfilePath_) == -1) {
    logError(LOG_LOCATION, QStringLiteral("ImagePatchSetModel::extractImageColors(): colorspace is undefined."));
    return false;
  }
  patches_.clear();
  return extractConvertedColors(imageFilePath, count, targetColorProfilePath_, patches_);
}

bool ImagePatchSetModel::extractConvertedColors(const QString& imageFilePath, int count, const QString& profilePath,
                                                KvCT::PatchList_t& patches) {
  // Converted into a list of its own: a failure leaves no half-converted set.
  KvCT::PatchList_t extracted;
  KvCT::PatchVec extractedVec(extracted);
  if (imageFilePath.isEmpty() ||
      !VantorSDKWrapper::instance()->extractColorsFromImage(extractedVec, imageFilePath, count)) {
    logError(LOG_LOCATION, QStringLiteral("Unable to extract colors from image: %1").arg(imageFilePath));
    return false;
  }
  for (KvCT::Patch& patch : extracted) {
    KvCT::ColorValue* target = nullptr;
    auto* lab = patch.targetColor(KvCT::KvCS_Lab, target) ? dynamic_cast<KvCT::LabColorValue*>(target) : nullptr;
    KvCT::ColorValue* device = nullptr;
    const bool converted = lab && lab->convertWithProfile(profilePath, device);
    const std::unique_ptr<KvCT::ColorValue> owned(device);
    if (!converted || !patch.setTargetColor(device)) {
      logError(LOG_LOCATION,
               QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]").arg(profilePath));
      return false;
    }
  }
  patches = extracted;
  return true;
}

void ImagePatchSetModel::setImageFilePath(const QString& imageFilePath) {
  imageFilePath_ = imageFilePath;
  colorCount_ = patches_.size();
  emit sgPatchesExtractedFromImage(true, imageFilePath);
}

void ImagePatchSetModel::updatePatchesForProfile() {
  if (!imageFilePath_.isEmpty())
    extractPatchesFromImage(imageFilePath_, colorCount_);
}

void ImagePatchSetModel::setPatchesWithoutImage(const KvCT::PatchList_t& patches) {
  imageFilePath_.clear();
  colorCount_ = 0;
  setPatches(patches, patchSetName_);
}
