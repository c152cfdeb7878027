#pragma once
// The separation preview of a sample TIFF image: the engine separates it into
// CMYK with the chosen black generation and ink limit and writes the
// composite and the cyan, magenta, yellow and black separations, which are
// read back as pictures. The working folder is private to the user and the
// process.

#include "KvBlackGenerationRef.h"
#include "KvProfilePrinterParams.h"

#include <QImage>
#include <QVector>

class KvPreviewProfileTransform : public KvObject {
 public:
  // An empty sample path raises the null-object exception.
  explicit KvPreviewProfileTransform(const QString& sampleImage);
  ~KvPreviewProfileTransform() override;

  // The composite and the four separations, in that order; empty on an
  // engine error.
  QVector<QImage> ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
      const std::shared_ptr<KvBlackGenerationRef>& blackGeneration,
      const std::shared_ptr<KvProfilePrinterParams>& params, double totalInkLimit);

  // The working folder, "VDTtemp" in a temporary folder of this process
  // that only the user can enter.
  static QString workingFolder();
  // A TIFF file as a picture; a null picture when it cannot be read.
  static QImage readTiff(const QString& file);

  QString theSourceHolder;
  // The sample's copy in the working folder, under its own file name; one
  // copy per distinct content.
  QString theSourceImage;

 protected:
  void cleanup() override;
};
