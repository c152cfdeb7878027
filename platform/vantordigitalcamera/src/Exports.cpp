// The library's C functions: coordinates handles and the logo search.

#include "VantorDigitalCamera.h"

#include "LogoSearch.h"
#include "Pictures.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vdc {

namespace {

// The largest scale of the reference frame searched.
constexpr double kLargestScale = 2.2;

// The fields are filled by position in recognise and KvCoordinatesCreate, right before left. All
// four are Points, so a changed order here would still compile and swap corners.
struct Quad {
  Point topRight, topLeft, bottomRight, bottomLeft;
};

// This library's handles: never reused, so a released one stays invalid.
class CoordinatesTable {
 public:
  KvHandle add(const Quad& q) {
    // The number is taken and its entry stored under one lock, so two threads cannot receive the
    // same handle.
    std::lock_guard lock(mutex_);
    const KvHandle h = next_++;
    quads_.emplace(h, q);
    return h;
  }
  // Returns a copy, so the caller can go on using the corners after the lock is dropped, even if
  // another thread releases the handle meanwhile.
  std::optional<Quad> get(KvHandle h) const {
    std::lock_guard lock(mutex_);
    const auto it = quads_.find(h);
    if (it == quads_.end())
      return std::nullopt;
    return it->second;
  }
  bool release(KvHandle h) {
    std::lock_guard lock(mutex_);
    // erase counts the entries removed: 1 for a live handle, 0 for an unknown one or a second
    // release.
    return quads_.erase(h) == 1;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<KvHandle, Quad> quads_;
  // Starts at 1 because the exported functions return 0 for failure.
  KvHandle next_ = 1;
};

CoordinatesTable& table() {
  // Built on first use; the language makes this initialisation happen once even when several
  // threads arrive together.
  static CoordinatesTable t;
  return t;
}

// Callers may pass null when they do not want the code.
void setError(int64_t* error, int64_t code) {
  if (error)
    *error = code;
}

// The shared body of the four corner getters; the member pointer picks the corner. Both output
// pointers are checked before the lookup, and x and y are written only once the handle is found,
// so a failure leaves them as they were.
uint8_t readCorner(KvHandle h, double* x, double* y, int64_t* error, Point Quad::*corner) {
  if (!x || !y) {
    setError(error, KV_ERR_INVALID_PTR);
    return 0;
  }
  const std::optional<Quad> q = table().get(h);
  if (!q) {
    setError(error, KV_ERR_INVALID_HANDLE);
    return 0;
  }
  *x = ((*q).*corner).x;
  *y = ((*q).*corner).y;
  setError(error, KV_OK);
  return 1;
}

std::string text(KvHandle s) {
  const char* t = KvUniStringToUtf8(s);
  // A std::string cannot be built from a null pointer, so a null conversion result is replaced
  // first.
  return t ? t : "";
}

// The masks' light pixels, when the mask has its picture's size.
std::optional<std::vector<uint8_t>> maskOf(const std::string& path, const Grey& picture) {
  // Gamma 1.0 keeps the threshold below at half the stored value: a grey of 128 gives 0.502 and
  // counts, 127 gives 0.498 and does not.
  const std::optional<Grey> m = readLuminance(path, 1.0);
  // The mask is later read with the picture's own width and height, so a different size cannot be
  // used.
  if (!m || m->width != picture.width || m->height != picture.height)
    return std::nullopt;
  std::vector<uint8_t> out(m->v.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = m->v[i] > 0.5f ? 1 : 0;
  return out;
}

// Carries an error code out of recognise to the exported function, which catches it and stores the
// code.
struct Failure {
  int64_t code;
};

// Checks the parameters before opening a file, then loads the pictures, searches, and maps the
// reference corners into the image. It returns a new handle that the caller releases, or throws
// Failure; the table gains an entry only on success.
KvHandle recognise(KvHandle imagePath, KvHandle smallPicture, KvHandle logoMask, KvHandle neutralMask,
                  KvHandle logoPicture, double gamma, double smallestScale, double acceptScore,
                  KvHandle referenceCorners, KvHandle imageExtent, KvHandle logoRectangle, double* score) {
  const std::string paths[5] = {text(imagePath), text(smallPicture), text(logoMask), text(neutralMask),
                                text(logoPicture)};
  const std::optional<Quad> corners = table().get(referenceCorners), extent = table().get(imageExtent),
                            logoRect = table().get(logoRectangle);
  // The scale limits also protect the loop in findLogo: it multiplies the scale by 1.1 until the
  // largest is passed, which would never end from 0 and never start from above 2.2.
  bool usable = corners && extent && logoRect && std::isfinite(gamma) && gamma > 0 && std::isfinite(smallestScale) &&
                smallestScale > 0 && smallestScale <= kLargestScale && std::isfinite(acceptScore) &&
                acceptScore >= 0 && acceptScore <= 1;
  for (const std::string& p : paths)
    usable = usable && !p.empty();
  if (!usable)
    throw Failure{KV_ERR_BAD_PARAMETER};
  Resources r;
  // The rectangle is the upright box around the four corners. With left corners at x 100 and 98
  // and right ones at 300 and 302, left is 98 and the width 204.
  r.logoLeft = std::min(logoRect->topLeft.x, logoRect->bottomLeft.x);
  r.logoTop = std::min(logoRect->topLeft.y, logoRect->topRight.y);
  r.logoWidth = std::max(logoRect->topRight.x, logoRect->bottomRight.x) - r.logoLeft;
  r.logoHeight = std::max(logoRect->bottomLeft.y, logoRect->bottomRight.y) - r.logoTop;
  // The extent is measured from 0, so only its largest x and y matter; the final corner check uses
  // the same range.
  double width = 0, height = 0;
  for (const Point& p : {extent->topRight, extent->topLeft, extent->bottomRight, extent->bottomLeft}) {
    width = std::max(width, p.x);
    height = std::max(height, p.y);
  }
  // The search divides by sizes derived from the logo rectangle, so an empty or reversed one is
  // refused here.
  if (!(r.logoWidth > 0 && r.logoHeight > 0 && width > 0 && height > 0))
    throw Failure{KV_ERR_BAD_PARAMETER};

  std::optional<Grey> image = readLuminance(paths[0], gamma);
  std::optional<Grey> small = readLuminance(paths[1], gamma);
  std::optional<Grey> logo = readLuminance(paths[4], gamma);
  if (!image || !small || !logo)
    throw Failure{KV_DC_ERR_UNREADABLE};
  // The logo mask must match the logo picture, the neutral mask the small picture.
  std::optional<std::vector<uint8_t>> mask = maskOf(paths[2], *logo), neutral = maskOf(paths[3], *small);
  if (!mask || !neutral)
    throw Failure{KV_DC_ERR_UNREADABLE};
  // The logo gives the reference units a pixel, and the two resolutions carry that over to the
  // small picture. A logo 200 units and 400 pixels wide has 0.5 units a pixel; at 600 ppi against
  // 150 ppi for the small picture, that becomes 0.5 * 4 = 2. If either resolution is unknown, the
  // pixels are taken as equal in size.
  r.smallUnits = (r.logoWidth / logo->width) * (logo->ppi > 0 && small->ppi > 0 ? logo->ppi / small->ppi : 1.0);
  r.logo = std::move(*logo);
  r.logoMask = std::move(*mask);
  r.small = std::move(*small);
  r.neutral = std::move(*neutral);

  const Found found = vdc::findLogo(pyramid(std::move(*image)), r, smallestScale, kLargestScale);
  // Stored before the acceptance test, so the caller can see how close a refused search came.
  // Earlier failures leave it untouched.
  if (score)
    *score = found.score;
  // With no candidate at all the score stays at -1, which is below any permitted acceptScore.
  if (found.score < acceptScore)
    throw Failure{KV_DC_ERR_NO_LOGO};
  Quad q{found.pose.map(corners->topRight), found.pose.map(corners->topLeft), found.pose.map(corners->bottomRight),
         found.pose.map(corners->bottomLeft)};
  // Points on the border are accepted. The negated test also turns away NaN, for which every
  // comparison is false.
  for (const Point& p : {q.topRight, q.topLeft, q.bottomRight, q.bottomLeft})
    if (!(p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height))
      throw Failure{KV_DC_ERR_FIELD_OUTSIDE};
  return table().add(q);
}

} // namespace

} // namespace vdc

using namespace vdc;

extern "C" {

KV_EXPORT KvHandle KvCoordinatesCreate(double topRightX, double topRightY, double topLeftX, double topLeftY,
                                       double bottomRightX, double bottomRightY, double bottomLeftX,
                                       double bottomLeftY, int64_t* error) {
  // Infinities and NaN are stopped here, so the geometry in recognise starts from finite corners.
  for (double v : {topRightX, topRightY, topLeftX, topLeftY, bottomRightX, bottomRightY, bottomLeftX, bottomLeftY})
    if (!std::isfinite(v)) {
      setError(error, KV_ERR_BAD_PARAMETER);
      return 0;
    }
  try {
    const KvHandle h = table().add({{topRightX, topRightY}, {topLeftX, topLeftY}, {bottomRightX, bottomRightY},
                                    {bottomLeftX, bottomLeftY}});
    setError(error, KV_OK);
    return h;
  } catch (...) {
    // An exception must not leave a C function; whatever is thrown while adding is reported as an
    // allocation failure.
    setError(error, KV_ERR_MEM_ALLOC);
    return 0;
  }
}

KV_EXPORT uint8_t KvCoordinatesGetTopLeft(KvHandle coordinates, double* x, double* y, int64_t* error) {
  return readCorner(coordinates, x, y, error, &Quad::topLeft);
}

KV_EXPORT uint8_t KvCoordinatesGetTopRight(KvHandle coordinates, double* x, double* y, int64_t* error) {
  return readCorner(coordinates, x, y, error, &Quad::topRight);
}

KV_EXPORT uint8_t KvCoordinatesGetBottomRight(KvHandle coordinates, double* x, double* y, int64_t* error) {
  return readCorner(coordinates, x, y, error, &Quad::bottomRight);
}

KV_EXPORT uint8_t KvCoordinatesGetBottomLeft(KvHandle coordinates, double* x, double* y, int64_t* error) {
  return readCorner(coordinates, x, y, error, &Quad::bottomLeft);
}

// Gives 1 only when this call removed the handle.
KV_EXPORT uint8_t KvCoordinatesRelease(KvHandle coordinates) {
  try {
    return table().release(coordinates) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Runs recognise and turns whatever it throws into an error code, so C callers see only a handle
// or 0.
KV_EXPORT KvHandle KvTargetRecognitionAutoCroppingFindLogo(KvHandle imagePath, KvHandle smallPicture,
                                                           KvHandle logoMask, KvHandle neutralMask,
                                                           KvHandle logoPicture, const void* reserved, double gamma,
                                                           double smallestScale, double acceptScore,
                                                           KvHandle referenceCorners, KvHandle imageExtent,
                                                           KvHandle logoRectangle, double* score, int64_t* error) {
  (void)reserved;
  try {
    const KvHandle h = recognise(imagePath, smallPicture, logoMask, neutralMask, logoPicture, gamma,
                               smallestScale, acceptScore, referenceCorners, imageExtent, logoRectangle, score);
    setError(error, KV_OK);
    return h;
  } catch (const Failure& f) {
    setError(error, f.code);
  } catch (const std::bad_alloc&) {
    setError(error, KV_ERR_MEM_ALLOC);
  } catch (...) {
    setError(error, KV_ERR_UNEXPECTED_EXCEPTION);
  }
  // Reached from each of the handlers above, after the error code has been set.
  return 0;
}

} // extern "C"
