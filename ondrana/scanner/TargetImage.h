#pragma once
// The scanned or photographed image of one reference target and what the
// scanner workflow learns about it: the four crop points bounding the patch
// field, the grey-ramp band, the user's rotation and, once the crop is
// applied, one colour per patch handed to the workflow. The abstract base of
// the sixteen target kinds: the IT8-style processing lives here, the kinds
// give their constants and override the steps in which they differ.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <memory>

class ImageProcessor;
class QGraphicsItem;
class QGraphicsScene;

namespace KvCT {
class Patch;
}

class TargetImage : public QObject {
  Q_OBJECT
 public:
  // Target type codes.
  enum Type {
    None = -1,
    Tabula24 = 0,
    TabulaSG = 1,
    KorvelReflective = 2,
    KorvelTransmissive = 3,
    KodakReflective = 4,
    KodakTransmissive = 5,
    Kodak35mmTransmissive = 6,
    VarnholtReflective = 7,
    Varnholt4x5Transmissive = 8,
    Varnholt35mmTransmissive = 9,
    LaserSoftReflective = 10,
    LaserSoft4x5Transmissive = 11,
    LaserSoft35mmTransmissive = 12,
    HctReflective = 13,
    HctTransmissive = 14,
    Hct35mmTransmissive = 15,
  };

  explicit TargetImage(const QString& path);
  ~TargetImage() override;

  // The kind of a code, or null (an error line in the program log); the
  // caller owns it.
  static TargetImage* create(const QString& path, int type);
  // One prototype of each kind, made with an empty path, for the pages'
  // kind lists.
  static const QList<TargetImage*>& allTargetImages();
  static QString nameForType(int type);
  static QString descriptionForType(int type);

  // ---- What each kind fixes
  virtual int targetType() const = 0;
  virtual const QString& targetName() const = 0;
  virtual const QString& targetDescription() const = 0;
  virtual int recommendedResolution() const = 0;
  virtual int engineTargetType(int patchCount) const = 0;
  virtual int autoCropThreshold() const = 0;
  virtual int grayRampMargin() const = 0;
  virtual int grayRampHeight() const = 0;
  virtual int grayRampWhiteTolerance() const = 0;

  // ---- The file
  virtual bool isCompressedTiff() const;
  virtual bool resolution(double& x, double& y) const;
  // Why the file gave no picture though it is an image (it is too large),
  // and why its resolution is not used: the image processor's texts, empty
  // when nothing was refused.
  QString imageRefusal() const;
  QString resolutionRefusal() const;
  // Turns the image clockwise by the angle into a copy "Rotated_" + the
  // file name in the scanner's private temporary folder, which the image
  // then reads; a failure changes nothing.
  virtual bool rotate(double degrees);

  // ---- Cropping and sampling
  virtual bool autoCrop();
  virtual bool applyCropPoints(QGraphicsScene* scene);
  virtual bool patchOutlines(QList<QPoint>& outlines);
  virtual bool grayRampOutlines(QList<QPoint>& outlines);
  virtual QList<QColor> extractColors(const QList<QPoint>& corners, int columns, int rows);

  // Four points sorted top-left, top-right, bottom-left, bottom-right into
  // `output` (the empty list for fewer than four); false, `output`
  // untouched, for a point outside the image, a repeated point or a fifth.
  bool sortCropPoints(const QList<QPoint>& input, QList<QPoint>& output);
  // Whether the four crop points make two right-angled triangles within two
  // degrees.
  bool cropPointsFormRectangle();
  void clearCropPoints();
  bool computeGrayRampCorners();
  // The Tabula kinds' crop: the field's corners found by the target's logo
  // (top-left, top-right, bottom-right, bottom-left), or the empty list with
  // a non-zero status.
  static void autoCropCornersFromLogo(QList<QPoint>& output, const QString& path, int& status, double width,
                                      double height);

  QList<QColor> colorsFromCropMarks(const QList<QGraphicsItem*>& items);
  bool checkGrayRamp(const QList<QColor>& colors);
  static bool isNeutralNear(const QColor& color, const QColor& reference, int tolerance);
  // Drops columns 20 to 22 of the first eight rows of a field of 22 columns
  // (what the Kodak targets lack), k elements a patch.
  void removeUnusedPatchOutlines(QList<QPoint>& outlines, int pointsPerPatch);
  void removeUnusedColors(QList<QColor>& colors, int perPatch);
  static void removeUnusedPatches(QList<KvCT::Patch>& patches, int perPatch);

  // ---- State
  const QPixmap* pixmap() const { return pixmap_.get(); }
  const QString& originalPath() const { return originalPath_; }
  const QString& currentPath() const { return currentPath_; }
  ImageProcessor* imageProcessor() const { return imageProcessor_.get(); }
  const QString& transmissiveSuffix() const { return transmissiveSuffix_; }
  const QString& reflectiveSuffix() const { return reflectiveSuffix_; }

  QList<QPoint> cropPoints;
  QList<QPoint> grayRampCorners;
  // Why the grey-ramp check failed: 1 reversed (black to white), 3 ends too
  // close in tone (gamma or crop), 0 anything else; the load page writes 2
  // before it applies crop points.
  int grayRampState = 0;

 signals:
  void sgAutoCropComplete();

 protected:
  friend class TabulaTargetSteps;
  // The IT8 kinds' and the Tabula kinds' shared last step: the colours as
  // the RGB targets of a new patch list in the workflow, and the kind's
  // default reference loaded.
  bool handPatchesToWorkflow(const QList<QColor>& colors);
  // The warning of crop points that cannot be used, the crop marks off.
  void refuseCropPoints(QGraphicsScene* scene, const QString& warning);
  void logAutoCropFailed();

 private:
  void loadPixmap();

  std::unique_ptr<QPixmap> pixmap_;
  QString originalPath_;
  QString currentPath_;
  QString transmissiveSuffix_;
  QString reflectiveSuffix_;
  std::unique_ptr<ImageProcessor> imageProcessor_;
};
