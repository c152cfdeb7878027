#pragma once
// A patch set made of the dominant colours of a picture: the profiling engine
// picks them from a reduced copy of the picture, and each becomes a patch
// whose targets are the L*a*b* colour and that colour in the device space of
// the target colour profile. A new target profile extracts them again.

#include "widgets/BasePatchSetModel.h"

#include <QString>

#include <memory>

class QTemporaryDir;

class ImagePatchSetModel : public BasePatchSetModel {
  Q_OBJECT
 public:
  ImagePatchSetModel();
  ~ImagePatchSetModel() override;

  // The picture the patches came from (empty without one), and the number of
  // colours asked of the engine for it.
  QString imageFilePath() const { return imageFilePath_; }
  int colorCount() const { return colorCount_; }

  // Builds the set from a picture; reports through sgPatchesExtractedFromImage
  // and, on success, sgPatchesChanged. A failure leaves the set empty.
  void extractPatchesFromImage(const QString& imageFilePath, int count);
  // Writes the copy of the picture, 80 pixels high, that the engine reads,
  // into a folder of this model's own; its path, or empty on failure.
  QString saveThumbnail(const QString& imageFilePath);
  // Asks the engine for the colours of a picture and converts them through
  // the target colour profile; the patches change only on success.
  bool extractImageColors(const QString& imageFilePath, int count);
  // Remembers the picture of restored patches and lets the page show it;
  // the patches stay as they are.
  void setImageFilePath(const QString& imageFilePath);

  void updatePatchesForProfile() override;

  // Shared with the printer patch set. The picture 80 pixels high as
  // "image_temp.png" in the given private folder; its path, empty (logged)
  // on failure.
  static QString writeThumbnail(const QString& imageFilePath, QTemporaryDir& folder);
  // The engine's dominant colours of a picture, each L*a*b* target also
  // converted through the profile; `patches` is replaced only on success
  // (failures logged).
  static bool extractConvertedColors(const QString& imageFilePath, int count, const QString& profilePath,
                                     KvCT::PatchList_t& patches);

 public slots:
  // Forgets the picture, then takes the given patches under the current name.
  virtual void setPatchesWithoutImage(const KvCT::PatchList_t& patches);

 signals:
  void sgPatchesExtractedFromImage(const bool success, const QString& imageFilePath);

 private:
  QString imageFilePath_;
  int colorCount_ = 0;
  // Holds the thumbnail only while an extraction runs, so no file of ours
  // stays behind in the shared temporary folder.
  std::unique_ptr<QTemporaryDir> thumbnailFolder_;
};
