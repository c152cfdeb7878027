/*
 * Takes a scanned target from its file to a list of patches in the scanner workflow. The
 * constructor decodes the picture, autoCrop or hand-placed marks give four corners, and
 * applyCropPoints checks them, samples the patch field and the grey ramp below it, and passes the
 * colours on. Corners are kept as top-left, top-right, bottom-left, bottom-right throughout.
 * Sorting goes through one scratch list shared by all images, which each user must empty again.
 * Without a decoded picture the cropping and sampling steps return false or an empty list.
 */
#include "scanner/TargetImage.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/EngineStrings.h"
#include "scanner/HctTargetImages.h"
#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"
#include "scanner/ImageViewerScene.h"
#include "core/Logger.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerFiles.h"
#include "scanner/TabulaTargetImages.h"
#include "scanner/TargetKinds.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

namespace targetimage {

// The scratch list of the crop-point sorting: at most four distinct points
// inside a rectangle, emptied after every use.
class TrackPoints {
 public:
  // The far edges count as inside: with a width of 100, both x = 0 and x = 100 are accepted. A
  // refused point leaves the list as it was.
  bool add(const QPoint& p, const QRect& bounds) {
    if (points_.size() >= 4 || p.x() < bounds.left() || p.y() < bounds.top() ||
        p.x() > bounds.left() + bounds.width() || p.y() > bounds.top() + bounds.height() || points_.contains(p))
      return false;
    points_.append(p);
    return true;
  }
  void clear() { points_.clear(); }

  // Top-left, top-right, bottom-left, bottom-right; empty for fewer than
  // four points.
  QList<QPoint> sortedCorners() const {
    if (points_.size() < 4)
      return {};
    QPoint topLeft, bottomLeft;
    // The two leftmost points form the left side, and their y then decides which is the top one.
    // For (88,82), (10,10), (90,12), (12,80) these are (10,10) and (12,80), already in order.
    smallestTwo(points_, [](const QPoint& p) { return p.x(); }, {}, topLeft, bottomLeft);
    if (bottomLeft.y() < topLeft.y())
      std::swap(topLeft, bottomLeft);
    QPoint topRight, bottomRight;
    // The two points left over are the right side. Taking them by y puts the upper one first:
    // (90,12), then (88,82) in the example above.
    smallestTwo(points_, [](const QPoint& p) { return p.y(); }, {topLeft, bottomLeft}, topRight, bottomRight);
    return {topLeft, topRight, bottomLeft, bottomRight};
  }

 private:
  // Finds the points with the smallest and second smallest key in one pass, leaving out those in
  // skip. On equal keys the earlier point comes first. A place that no point fills keeps the kNone
  // coordinates, so the caller must supply at least two candidates.
  template <typename Key>
  static void smallestTwo(const QList<QPoint>& points, Key key, const QList<QPoint>& skip, QPoint& first,
                          QPoint& second) {
    constexpr int kNone = std::numeric_limits<int>::max();
    first = second = QPoint(kNone, kNone);
    bool haveFirst = false, haveSecond = false;
    for (const QPoint& p : points) {
      if (skip.contains(p))
        continue;
      if (!haveFirst || key(p) < key(first)) {
        // The displaced first may still be the second smallest. With keys 12, 90, 10 the pass
        // holds 12 and 90, then 10 arrives and the pair becomes 10 and 12.
        if (haveFirst && (!haveSecond || key(first) < key(second))) {
          second = first;
          haveSecond = true;
        }
        first = p;
        haveFirst = true;
      } else if ((!haveSecond || key(p) < key(second)) && p != first) {
        second = p;
        haveSecond = true;
      }
    }
  }

  QList<QPoint> points_;
};

// One list serves every image, so points left over from one call would count towards the limit of
// four in the next. The users therefore clear it on success and on failure.
TrackPoints& trackPoints() {
  static TrackPoints points;
  return points;
}

// The differences are widened to double before they are squared, so the squares cannot overflow an
// int.
double length(const QPoint& a, const QPoint& b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  return std::sqrt(dx * dx + dy * dy);
}

constexpr double kPi = 3.141592653589793;

// The Tabula logo search's resource pictures, in the order it takes them.
constexpr const char* kLogoPictures[4] = {"tabulaMirvel_small.tif", "tabulaMirvel_mask.tif",
                                          "tabulaMirvel_neutralmask.tif", "tabulaMirvel_logo.tif"};


// Reduces the engine's error codes to the few values used here. Zero alone means success; a code
// not listed becomes -1, the same value as a search that never ran.
int logoStatus(int64_t code) {
  switch (code) {
    case 0: return 0;
    case 14: return 11;
    case 79: return 9;
    case 80: return 10;
    default: return -1;
  }
}

} // namespace targetimage

using targetimage::trackPoints;

TargetImage::TargetImage(const QString& path)
    : originalPath_(path),
      currentPath_(path),
      transmissiveSuffix_(tr(" (transmissive)")),
      reflectiveSuffix_(tr(" (reflective)")),
      imageProcessor_(std::make_unique<ImageProcessor>(path)) {
  // An empty path makes an object without a picture, which can still answer for its kind's name
  // and description.
  if (!path.isEmpty())
    loadPixmap();
}

TargetImage::~TargetImage() = default;

void TargetImage::loadPixmap() {
  // From the decoded bitmap: the file is read once, by the processor.
  const QImage image = imageProcessor_->toImage();
  // A null pixmap is the sign for "no usable picture" that the other methods test.
  pixmap_ = image.isNull() ? nullptr : std::make_unique<QPixmap>(QPixmap::fromImage(image));
}

// Each call makes a new object that the caller has to keep or delete. An unknown type is logged
// and gives null.
TargetImage* TargetImage::create(const QString& path, int type) {
  switch (type) {
    case Tabula24: return new KorvelTabula24Image(path);
    case TabulaSG: return new KorvelTabulaSGImage(path);
    case KorvelReflective: return new KorvelReflectiveImage(path);
    case KorvelTransmissive: return new KorvelTransmissiveImage(path);
    case KodakReflective: return new KodakReflectiveImage(path);
    case KodakTransmissive: return new KodakTransmissiveImage(path);
    case Kodak35mmTransmissive: return new Kodak35mmTransmissiveImage(path);
    case VarnholtReflective: return new VarnholtReflectiveImage(path);
    case Varnholt4x5Transmissive: return new Varnholt4x5TransmissiveImage(path);
    case Varnholt35mmTransmissive: return new Varnholt35mmTransmissiveImage(path);
    case LaserSoftReflective: return new LaserSoftReflectiveImage(path);
    case LaserSoft4x5Transmissive: return new LaserSoft4x5TransmissiveImage(path);
    case LaserSoft35mmTransmissive: return new LaserSoft35mmTransmissiveImage(path);
    case HctReflective: return new HutchColorHCTReflectiveImage(path);
    case HctTransmissive: return new HutchColorHCTTransmissiveImage(path);
    case Hct35mmTransmissive: return new HutchColorHCT35mmTransmissiveImage(path);
    default:
      logError(LOG_LOCATION, QStringLiteral("Unsupported target type: %1.").arg(type));
      return nullptr;
  }
}

const QList<TargetImage*>& TargetImage::allTargetImages() {
  // Kept until the program ends, like the scene they are shown beside.
  static const QList<TargetImage*>* all = [] {
    // The order of the pages' kind lists.
    const int order[] = {Tabula24,           TabulaSG,          KorvelReflective,         KorvelTransmissive,
                         KodakReflective,    KodakTransmissive, Kodak35mmTransmissive,    HctReflective,
                         HctTransmissive,    Hct35mmTransmissive, VarnholtReflective,     Varnholt35mmTransmissive,
                         Varnholt4x5Transmissive, LaserSoftReflective, LaserSoft35mmTransmissive,
                         LaserSoft4x5Transmissive};
    // The objects get an empty path, so no file is read for them. The list is built once, on the
    // first call.
    auto* list = new QList<TargetImage*>;
    for (int type : order)
      list->append(create(QString(), type));
    return list;
  }();
  return *all;
}

// Asks the picture-less objects of allTargetImages one by one; a type that none of them has gives
// an empty string.
QString TargetImage::nameForType(int type) {
  for (TargetImage* kind : allTargetImages())
    if (kind->targetType() == type)
      return kind->targetName();
  return QString();
}

QString TargetImage::descriptionForType(int type) {
  for (TargetImage* kind : allTargetImages())
    if (kind->targetType() == type)
      return kind->targetDescription();
  return QString();
}

// ---- The file

bool TargetImage::isCompressedTiff() const { return pixmap_ && imageProcessor_ && imageProcessor_->isCompressedTiff(); }

bool TargetImage::resolution(double& x, double& y) const {
  return pixmap_ && imageProcessor_ && imageProcessor_->resolution(x, y);
}

QString TargetImage::imageRefusal() const { return imageProcessor_ ? imageProcessor_->refusal() : QString(); }

QString TargetImage::resolutionRefusal() const {
  return imageProcessor_ ? imageProcessor_->resolutionRefusal() : QString();
}

bool TargetImage::rotate(double degrees) {
  // Starts from the current file, so turns add up: a second call turns the result of the first.
  // The object is not touched until the new file is on disk, and a failure on the way leaves the
  // present picture in use.
  ImageProcessor turned(currentPath_);
  if (!turned.rotate(degrees))
    return false;
  // A private folder of this user: the shared temporary folder would let
  // anyone put a file under the name first.
  const QString folder = scannerTemporaryFolder();
  if (folder.isEmpty())
    return false;
  // A further turn adds the prefix again, scan.tif becoming Rotated_scan.tif and then
  // Rotated_Rotated_scan.tif, so the file being read is not the one written.
  const QString rotated =
      folder + QDir::separator() + QStringLiteral("Rotated_") + QFileInfo(currentPath_).fileName();
  if (!turned.saveAsTiff(rotated) || !QFileInfo::exists(rotated))
    return false;
  // Edge mode lives in the processor, which is about to be replaced. Without this copy a kind that
  // set it in its constructor would lose it after a turn.
  const bool edgeMode = imageProcessor_ && imageProcessor_->edgeMode;
  currentPath_ = rotated;
  imageProcessor_ = std::make_unique<ImageProcessor>(currentPath_);
  imageProcessor_->edgeMode = edgeMode;
  loadPixmap();
  return true;
}

// ---- Crop points

bool TargetImage::sortCropPoints(const QList<QPoint>& input, QList<QPoint>& output) {
  // The output is written only when every input point was accepted; until then the caller's list
  // keeps its contents.
  if (!pixmap_)
    return false;
  if (input.isEmpty()) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Could not sort crop points: no input points."));
    return false;
  }
  const QRect bounds(0, 0, pixmap_->width(), pixmap_->height());
  for (const QPoint& p : input)
    if (!trackPoints().add(p, bounds)) {
      scannerLog()->error(LOG_LOCATION,
                          QStringLiteral("Error adding track points. point x [%1] y [%2]").arg(p.x()).arg(p.y()));
      // One point that is outside, repeated or a fifth fails the whole call, and the points
      // already taken must not stay in the shared list.
      trackPoints().clear();
      return false;
    }
  // One to three accepted points give an empty list and still return true; the size checks on
  // cropPoints catch that case later.
  output = trackPoints().sortedCorners();
  trackPoints().clear();
  return true;
}

bool TargetImage::cropPointsFormRectangle() {
  if (!pixmap_ || cropPoints.size() != 4)
    return false;
  using targetimage::length;
  const QPoint &p0 = cropPoints[0], &p1 = cropPoints[1], &p2 = cropPoints[2], &p3 = cropPoints[3];
  const double l01 = length(p0, p1), l02 = length(p0, p2), l13 = length(p1, p3), l23 = length(p2, p3);
  // The diagonal from top-right to bottom-left cuts the shape into two triangles and serves as the
  // hypotenuse of both.
  const double d = length(p1, p2);
  const double toDegrees = 180 / targetimage::kPi;
  // In a right-angled triangle the two angles found this way add up to 90 degrees. Sides 30 and 40
  // with a diagonal of 50 give 36.9 + 53.1 = 90. With a diagonal of 49 the sum is about 92.5,
  // outside the 2 degrees allowed, and the points are refused.
  const double a = std::asin(l02 / d) * toDegrees, b = std::asin(l01 / d) * toDegrees;
  const double c = std::asin(l13 / d) * toDegrees, e = std::asin(l23 / d) * toDegrees;
  // The last number printed is the angle in radians, not in the degrees compared below.
  std::printf("%f - %f - %f - %f - %f\n", l02, l01, d, l02 / d, std::asin(l02 / d));
  std::printf("%f - %f - %f - %f - %f\n", l13, l23, d, l13 / d, std::asin(l13 / d));
  // A ratio above 1 gives no angle (NaN), which fails both comparisons.
  return std::fabs(90 - (a + b)) < 2 && std::fabs(90 - (c + e)) < 2;
}

void TargetImage::clearCropPoints() {
  cropPoints.clear();
  // The ramp corners are derived from the crop points, and grayRampOutlines reuses them while the
  // list is not empty. Changing the crop points without this would sample the ramp at its old
  // place.
  grayRampCorners.clear();
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    workflow->clearTargetColors();
}

bool TargetImage::computeGrayRampCorners() {
  if (!pixmap_)
    return false;
  grayRampCorners.clear();
  if (cropPoints.size() != 4)
    return false;
  // The ramp is a strip directly below the field's bottom edge, widened by m on both sides and h
  // high. With m = 10, h = 40 and bottom corners (100,500) and (700,500) it runs from (90,500) to
  // (710,540). The four corners keep the usual order.
  const int m = grayRampMargin(), h = grayRampHeight();
  const QPoint &p2 = cropPoints[2], &p3 = cropPoints[3];
  grayRampCorners << QPoint(p2.x() - m, p2.y()) << QPoint(p3.x() + m, p3.y()) << QPoint(p2.x() - m, p2.y() + h)
                  << QPoint(p3.x() + m, p3.y() + h);
  return true;
}

bool TargetImage::autoCrop() {
  if (!pixmap_)
    return false;
  // Clears before the search, so a failure cannot leave earlier points or colours standing.
  clearCropPoints();
  QList<QPoint> found;
  const bool ok = imageProcessor_->autoCrop(found, autoCropThreshold());
  if (ok) {
    clearCropPoints();
    sortCropPoints(found, cropPoints);
  } else {
    logAutoCropFailed();
  }
  // Sent whether or not the search succeeded; the return value and the crop points tell which.
  emit sgAutoCropComplete();
  return ok;
}

void TargetImage::logAutoCropFailed() {
  scannerLog()->error(LOG_LOCATION,
                      QStringLiteral("Autocrop failed on image. Target=%1, File=%2.").arg(targetName(), originalPath_));
}

void TargetImage::autoCropCornersFromLogo(QList<QPoint>& output, const QString& path, int& status, double width,
                                          double height) {
  // The results count only when status ends as 0. Until the search has answered, the output is
  // empty and the status says failure.
  output.clear();
  status = -1;
  try {
    auto& camera = vdt::binder::vantorDigitalCamera();
    auto& engine = vdt::binder::vantor();
    QList<int64_t> coordinates, strings;
    // Corners go in as top-right, top-left, bottom-right, bottom-left, x before y. The logo
    // rectangle below thus spans x 1460 to 1546 and y 50 to 264. Each handle is also noted in the
    // list, so that all of them can be released after the search.
    auto makeCoordinates = [&](double trx, double try_, double tlx, double tly, double brx, double bry, double blx,
                               double bly) {
      int64_t error = 0;
      const int64_t h = camera.call(VDT_FN(KvCoordinatesCreate), trx, try_, tlx, tly, brx,
                                    bry, blx, bly, &error);
      coordinates.append(h);
      return h;
    };
    const int64_t image = makeCoordinates(width, height, 0, height, width, 0, 0, 0);
    strings.append(createUniString(path));
    const QString resources = QDir(WorkspaceUtilities::resourcesPath()).absolutePath();
    // Appended after the image path, so strings[0] is the path and strings[1] to strings[4] are
    // the pictures in table order. The search call relies on these positions.
    for (const char* name : targetimage::kLogoPictures)
      strings.append(createUniString(resources + QLatin1Char('/') + QLatin1String(name)));
    const int64_t reference = makeCoordinates(1461, 38, 137, 36, 1461, 923, 138, 921);
    const int64_t logo = makeCoordinates(1546, 50, 1460, 50, 1546, 264, 1460, 264);
    double score = -1.0;
    int64_t error = 0;
    const int64_t found = camera.call(VDT_FN(KvTargetRecognitionAutoCroppingFindLogo), strings[0], strings[1], strings[2], strings[3], strings[4],
        nullptr, 2.2, 0.4, 0.8, reference, image, logo, &score, &error);
    if (found && error == 0) {
      // Read clockwise, which is not the order of cropPoints; the caller has to run the result
      // through sortCropPoints.
      const decltype(VDT_FN(KvCoordinatesGetTopLeft)) getters[4] = {
          VDT_FN(KvCoordinatesGetTopLeft), VDT_FN(KvCoordinatesGetTopRight), VDT_FN(KvCoordinatesGetBottomRight),
          VDT_FN(KvCoordinatesGetBottomLeft)};
      for (const auto& getter : getters) {
        double x = 0, y = 0;
        int64_t readError = 0;
        camera.call(getter, found, &x, &y, &readError);
        // The cast drops the fraction, so 137.9 becomes 137.
        output.append(QPoint(static_cast<int>(x), static_cast<int>(y)));
      }
      // This handle came from the search and is not in the coordinates list, so it needs its own
      // release.
      camera.call(VDT_FN(KvCoordinatesRelease), found);
    }
    for (int64_t s : strings)
      engine.call(VDT_FN(KvUniStringRelease), s);
    for (int64_t h : coordinates)
      camera.call(VDT_FN(KvCoordinatesRelease), h);
    // No handle without an error code still found nothing.
    status = found || error != 0 ? targetimage::logoStatus(error) : -1;
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    scannerLog()->error(LOG_LOCATION, QString::fromUtf8(missing.what()));
    // The missing function may be one of the getters, after some corners were already added; a
    // partial list is dropped.
    output.clear();
    status = -1;
  }
}

// ---- Outlines and colours

bool TargetImage::patchOutlines(QList<QPoint>& outlines) {
  if (!pixmap_ || cropPoints.size() != 4)
    return false;
  // The standard field has 12 rows of 22 patches. At four points a patch that is 264 patches and
  // 1056 points, before unused ones are removed.
  try {
    outlines = ImagePatchesColorExtractor::instance()->sampleAreaOutlines(12, 22, cropPoints[0], cropPoints[1],
                                                                         cropPoints[2], cropPoints[3], false);
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return false;
  }
  return true;
}

bool TargetImage::grayRampOutlines(QList<QPoint>& outlines) {
  if (!pixmap_)
    return false;
  // Corners already computed are used again; otherwise they are derived from the crop points,
  // which fails unless there are exactly four.
  if (grayRampCorners.isEmpty() && !computeGrayRampCorners())
    return false;
  try {
    outlines = ImagePatchesColorExtractor::instance()->sampleAreaOutlines(
        1, 24, grayRampCorners[0], grayRampCorners[1], grayRampCorners[2], grayRampCorners[3], false);
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return false;
  }
  return true;
}

// Virtual, and the Tabula kinds put their own grid in place of the numbers passed. The corners
// must be in sorted order.
QList<QColor> TargetImage::extractColors(const QList<QPoint>& corners, int columns, int rows) {
  if (!pixmap_)
    return {};
  Logger* log = scannerLog();
  if (originalPath_.isEmpty()) {
    log->error(LOG_LOCATION, QStringLiteral("Image Color Extraction failed because the could not find TIFF file path"));
    return {};
  }
  if (corners.size() != 4) {
    log->error(LOG_LOCATION, QStringLiteral("Error [imageColorExtraction] crop points number incorrect. Expected %1 "
                                            "but Got %2")
                                 .arg(QStringLiteral("4"))
                                 .arg(corners.size()));
    return {};
  }
  // Written at error level on every call, so these entries alone do not mean that something
  // failed.
  for (const QPoint& c : corners)
    log->error(LOG_LOCATION, QStringLiteral("CROP MARK before extract x: %1 y : %2").arg(c.x()).arg(c.y()));
  // The extractor takes rows before columns, the reverse of this method's own parameters.
  const QList<QColor> colors = ImagePatchesColorExtractor::instance()->extractColors(
      rows, columns, corners[0], corners[1], corners[2], corners[3], *imageProcessor_);
  log->info(QStringLiteral("*************************COLORS EXTRACTED (R, G, B)*************************"));
  for (int i = 0; i < colors.size(); ++i)
    log->info(QStringLiteral("(%1) %2 %3 %4").arg(i).arg(colors[i].red()).arg(colors[i].green()).arg(colors[i].blue()));
  log->info(QString(75, QLatin1Char('*')));
  return colors;
}

QList<QColor> TargetImage::colorsFromCropMarks(const QList<QGraphicsItem*>& items) {
  // Counts items of every type, so it is only a quick way out. Fewer than four actual marks give
  // an empty corner list, which extractColors refuses.
  if (!pixmap_ || items.size() < 4)
    return {};
  const QRect bounds(0, 0, pixmap_->width(), pixmap_->height());
  bool failed = false;
  for (QGraphicsItem* item : items)
    if (item->type() == CropMarkItem::Type) {
      // The positions come from the marks in the scene, not from cropPoints. Fractions are cut
      // off.
      const QPoint at(static_cast<int>(item->scenePos().x()), static_cast<int>(item->scenePos().y()));
      // Once set, failed stays set, so a single refused mark spoils the whole set.
      failed = !trackPoints().add(at, bounds) || failed;
    }
  if (failed) {
    trackPoints().clear();
    return {};
  }
  const QList<QPoint> corners = trackPoints().sortedCorners();
  trackPoints().clear();
  const QList<QColor> colors = extractColors(corners, 22, 12);
  if (colors.isEmpty())
    scannerLog()->error(LOG_LOCATION, QStringLiteral("There was an Error extracting color patches from image."));
  return colors;
}

bool TargetImage::isNeutralNear(const QColor& color, const QColor& reference, int tolerance) {
  const int r = color.red(), g = color.green(), b = color.blue();
  // The mean channel difference is rounded down. Against white, (210,200,190) differs by 45 + 55 +
  // 65 = 165, so 55, and fails a tolerance of 50; a sum of 152 still gives 50 and passes.
  const int distance =
      (std::abs(r - reference.red()) + std::abs(g - reference.green()) + std::abs(b - reference.blue())) / 3;
  // Closeness alone would let a tint through: (255,255,195) is only 20 from white, but its
  // channels lie 60 apart and it is refused.
  return distance <= tolerance && std::abs(r - g) <= 50 && std::abs(r - b) <= 50 && std::abs(g - b) <= 50;
}

// Only the two end patches are judged. True needs white first and black last, and leaves
// grayRampState alone; the other orders return false and record in grayRampState what was seen.
bool TargetImage::checkGrayRamp(const QList<QColor>& colors) {
  if (!ScannerProfileWorkflow::getInstance() || colors.size() != 24)
    return false;
  const QColor white(Qt::white), black(Qt::black);
  // This tolerance, which comes from the kind, applies to the first patch; the last one is held to
  // a fixed 50.
  const int tolerance = grayRampWhiteTolerance();
  const bool whiteFirst = isNeutralNear(colors[0], white, tolerance);
  const bool blackLast = isNeutralNear(colors[23], black, 50);
  const bool blackFirst = isNeutralNear(colors[0], black, tolerance);
  const bool whiteLast = isNeutralNear(colors[23], white, 50);
  if (whiteFirst && blackLast)
    return true;
  // The ramp is there but runs from black to white.
  if (blackFirst && whiteLast) {
    grayRampState = 1;
    return false;
  }
  const QColor &first = colors[0], &last = colors[23];
  // Mean channel difference between the two ends. Greys of 200 and 80 give 120 and state 3; a
  // difference of 10 or of 230 lies outside the range and gives state 0.
  const int t = (std::abs(first.red() - last.red()) + std::abs(first.green() - last.green()) +
                 std::abs(first.blue() - last.blue())) /
                3;
  grayRampState = t >= 25 && t <= 190 ? 3 : 0;
  return false;
}

namespace targetimage {

// Columns 20 to 22 of the first eight rows of a 22-column field, k
// elements a patch, in a list that shrinks as they go.
template <typename T>
void removeLastThreeOfEightRows(QList<T>& list, int k) {
  for (int r = 0; r < 8; ++r) {
    // Every row already cut is 19 patches long, so the next cut lies 19 patches further on. With k
    // = 1 the cuts start at 19, 38, 57 and so on up to 152. Eight cuts take out 24 patches,
    // turning 264 colours into 240, or 1056 outline points into 960.
    const int at = 19 * k + r * (22 * k - 3 * k);
    // A list too short for a cut is left as it is, so an empty one passes through unharmed.
    if (at < 0 || at + 3 * k > list.size())
      continue;
    list.erase(list.begin() + at, list.begin() + at + 3 * k);
  }
}

// Of the types 0 to 15, only 0, 1, 4, 5 and 6 answer false and lose the three columns.
bool keepsExtendedPatches(int type) { return type == 2 || type == 3 || (type >= 7 && type <= 15) || type == -1; }

} // namespace targetimage

void TargetImage::removeUnusedPatchOutlines(QList<QPoint>& outlines, int pointsPerPatch) {
  if (targetimage::keepsExtendedPatches(targetType()))
    return;
  targetimage::removeLastThreeOfEightRows(outlines, pointsPerPatch);
}

// Must decide exactly as removeUnusedPatchOutlines does, since applyCropPoints compares the two
// counts afterwards.
void TargetImage::removeUnusedColors(QList<QColor>& colors, int perPatch) {
  if (targetimage::keepsExtendedPatches(targetType()))
    return;
  targetimage::removeLastThreeOfEightRows(colors, perPatch);
}

// Unlike the two methods above, this one does not ask for the target type: calling it always
// attempts the cuts.
void TargetImage::removeUnusedPatches(QList<KvCT::Patch>& patches, int perPatch) {
  // The list owns its patches: removing one destroys it.
  targetimage::removeLastThreeOfEightRows(patches, perPatch);
}

// ---- Applying the crop

void TargetImage::refuseCropPoints(QGraphicsScene* scene, const QString& warning) {
  WorkFlow::showWarning(warning);
  // With another kind of scene, or none, the cast gives null and only the warning is shown.
  if (auto* viewer = qobject_cast<ImageViewerScene*>(scene))
    viewer->removeCropMarks();
}

bool TargetImage::handPatchesToWorkflow(const QList<QColor>& colors) {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow)
    return false;
  QList<KvCT::Patch> patches;
  KvCT::PatchVec targets(patches);
  // The colours go in as device-dependent RGB. If this fails, the workflow is not given a new
  // list.
  if (!targets.addTargets(colors, KvCT::DevDependentRGB))
    return false;
  workflow->setPatches(patches);
  workflow->loadDefaultReference(targetType());
  return true;
}

bool TargetImage::applyCropPoints(QGraphicsScene* scene) {
  if (!pixmap_)
    return false;
  // The wait cursor is restored by hand before each warning, so that the user meets the message
  // with the normal cursor.
  ScopedWaitCursor wait;
  QList<QPoint> outlines;
  // The shape is checked first, because outlines drawn from a skewed set of corners would not lie
  // on the patches.
  if (!cropPointsFormRectangle() || !patchOutlines(outlines)) {
    wait.restore();
    refuseCropPoints(scene, tr("The crop points are not valid. Please try again."));
    return false;
  }
  removeUnusedPatchOutlines(outlines, 4);
  // Read from the marks in the scene, while the outlines came from cropPoints.
  QList<QColor> colors = colorsFromCropMarks(scene->items());
  removeUnusedColors(colors, 1);
  // A failed extraction gives no colours: the grey ramp alone is no target.
  if (colors.size() != outlines.size() / 4) {
    wait.restore();
    refuseCropPoints(scene, tr("The crop points are not valid. Please try again."));
    return false;
  }
  QList<QPoint> rampOutlines;
  // The marks stay in place here, since it is the ramp and not the field's corners that failed.
  if (!grayRampOutlines(rampOutlines)) {
    wait.restore();
    WorkFlow::showWarning(tr("Could not find the gray ramp."));
    return false;
  }
  const QList<QColor> ramp = extractColors(grayRampCorners, 24, 1);
  // No warning is shown at this point; a caller can tell the cases apart by grayRampState.
  if (!checkGrayRamp(ramp))
    return false;
  // The grids are added only after every check has passed, so a refused crop draws nothing. The
  // scene then owns them.
  auto* grid = new GridItem();
  grid->setPoints(outlines);
  scene->addItem(grid);
  if (!rampOutlines.isEmpty()) {
    auto* rampGrid = new GridItem();
    rampGrid->setPoints(rampOutlines);
    scene->addItem(rampGrid);
  }
  // The field's colours come first and the 24 ramp colours last: 240 + 24 = 264 patches where the
  // columns were removed, 264 + 24 = 288 where they were kept.
  return handPatchesToWorkflow(colors + ramp);
}
