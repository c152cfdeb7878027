// The wrapper's profile queries: white point, extra colours, image
// transform, contrast ratio and the profile embedded in an image.
#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "engine/EnginePictures.h"
#include "core/EngineStrings.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/XYZColorValue.h"

#include <QFile>
#include <QImage>

#include <exception>

namespace {

// The ICC media white point tag.
constexpr uint32_t kMediaWhitePointTag = 0x77747074;  // 'wtpt'

// A failed step of a query: "<location> -> <text>", logged whole by the query.
Exception queryStepFailure(const QString& location, const QString& text) {
  // The location comes in as a parameter so that the message names the step that failed and not
  // this helper.
  return Exception(location + QStringLiteral(" -> ") + text);
}

// Zero means no string was made, and there is then nothing to release.
void releaseQueryString(int64_t handle) {
  if (handle != 0)
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), handle);
}

// An engine string of the path, released with the object.
struct QueryPathString {
  explicit QueryPathString(const QString& text) : handle(createUniString(text)) {}
  ~QueryPathString() { releaseQueryString(handle); }
  // A copy would hold the same handle, and the two destructors would release it twice.
  QueryPathString(const QueryPathString&) = delete;
  QueryPathString& operator=(const QueryPathString&) = delete;
  int64_t handle = 0;
};

QPixmap transformedPicture(const QString& path) { return QPixmap::fromImage(enginePictureFromFile(path)); }

}  // namespace

// Opens the profile, reads its white point tag as XYZ and converts that to Lab. Any step that
// fails throws to the handlers below, so the release of the handles is written only once. The
// caller's value changes only on success.
bool VantorSDKWrapper::getProfileWhitePoint(const QString& path, KvCT::LabColorValue& out) {
  auto& engine = vdt::binder::vantor();
  // Both handles live outside the try block, where the cleanup can see how far the query got. Zero
  // means that step was never reached or gave nothing.
  int64_t profile = 0;
  int64_t firstColor = 0;
  bool done = false;
  try {
    const QueryPathString pathString(path);
    int64_t code = 0;
    profile = engine.call(VDT_FN(KvEditableICCProfileFromPathCreate), pathString.handle, &code);
    if (code != 0 || profile == 0)
      throw queryStepFailure(LOG_LOCATION, QStringLiteral("Error calling KvEditableICCProfileFromPathCreate() in "
                                                          "VantorSDKWrapper::getProfileWhitePoint()"));
    int32_t count = 0;
    code = 0;
    // The tag is returned as an array of colour handles. An empty or null array counts as a
    // failure, and only the first colour is read.
    const int64_t* colors = engine.call(VDT_FN(KvEditableICCProfileGetXYZTagValues), profile, kMediaWhitePointTag, &count, &code);
    if (code != 0 || count < 1 || !colors)
      throw queryStepFailure(LOG_LOCATION, QStringLiteral("Error calling KvEditableICCProfileGetXYZTagValues() in "
                                                          "VantorSDKWrapper::getProfileWhitePoint()"));
    firstColor = colors[0];
    double xyz[3] = {0, 0, 0};
    code = 0;
    // Two signals have to agree: the returned flag must be nonzero and the error code zero.
    if (!engine.call(VDT_FN(KvColorGetCoordinates), firstColor, xyz, &code) ||
        code != 0)
      throw queryStepFailure(LOG_LOCATION, QStringLiteral("Error calling KvColorGetCoordinates() in "
                                                          "VantorSDKWrapper::getProfileWhitePoint()"));
    KvCT::XYZColorValue white(xyz[0], xyz[1], xyz[2]);
    KvCT::LabColorValue lab;
    if (!white.convertTo(lab, 1, 0))
      throw queryStepFailure(LOG_LOCATION, QStringLiteral("Error calling XYZColorValue::convertTo() in "
                                                          "VantorSDKWrapper::getProfileWhitePoint()"));
    // Assigned after the last step that can throw a query failure, so a failed query doesn't leave
    // a half-read white point with the caller.
    out = lab;
    done = true;
  } catch (const Exception& e) {
    // A step that fails in a foreseen way is logged as information only, for example when the
    // profile lacks the tag. Whatever isn't an Exception falls to the handler below and is logged
    // as an error.
    logInfo(e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown error in VantorSDKWrapper::getProfileWhitePoint()"));
  }
  // The releases have a try block of their own, so a standard exception thrown by one of them is
  // logged and the result already obtained is still returned.
  try {
    if (profile != 0)
      engine.call(VDT_FN(KvEditableICCProfileRelease), profile);
    if (firstColor != 0)
      engine.call(VDT_FN(KvColorRelease), firstColor);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  return done;
}

// Appends the profile's extra colours to the list and keeps what it already holds. A profile
// without extra colours returns false just as an unreadable one does, and neither case is logged.
bool VantorSDKWrapper::profileExtraColors(const QString& path, std::vector<KvCT::LabColorValue>& out) {
  auto& engine = vdt::binder::vantor();
  try {
    const QueryPathString pathString(path);
    int64_t code = 0;
    const int64_t profile = engine.call(VDT_FN(KvProfileFromPathCreate), pathString.handle, &code);
    if (profile == 0 || code != 0) {
      if (profile != 0)
        engine.call(VDT_FN(KvProfileRelease), profile);
      return false;
    }
    // The engine call has an output for this value, but nothing here reads it.
    int64_t unused = 0;
    const int64_t* colors = nullptr;
    int32_t count = 0;
    code = 0;
    engine.call(VDT_FN(KvProfileGetExtraColorData), profile, &unused, &colors, &count, &code);
    if (code == 0 && colors && count != 0) {
      // Converted whole before anything reaches the caller's list.
      std::vector<KvCT::LabColorValue> read;
      read.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) {
        KvCT::LabColorValue lab;
        // The array holds 64-bit handles, while the assignment that fills a Lab value takes a
        // colour pointer, hence the two casts. This has to happen while the chart is still held.
        lab = reinterpret_cast<_KvColor*>(static_cast<intptr_t>(colors[i]));
        read.push_back(lab);
      }
      engine.call(VDT_FN(KvProfileRelease), profile);
      // The array and its colours are given back together, with the same count the engine
      // reported, once the loop has gone through all of them.
      engine.call(VDT_FN(KvReleaseChart), colors, count);
      out.insert(out.end(), read.begin(), read.end());
      return true;
    }
    engine.call(VDT_FN(KvProfileRelease), profile);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  return false;
}

// Has the engine write the transformed image to outputPath and then loads that file as a pixmap.
// Any status other than 0 ends in a null pixmap and two log entries: one for the cause and one
// with the paths involved.
QPixmap VantorSDKWrapper::transformImage(const QString& inputPath, const QString& outputPath,
                                         const QString& profilePath) {
  int64_t status = 0;
  try {
    const QueryPathString input(inputPath), output(outputPath), profile(profilePath);
    // The engine expects the profile before the output, which differs from the parameter order of
    // this method.
    vdt::binder::vantor().call(VDT_FN(KvImageTransform), input.handle,
                               profile.handle, output.handle, &status);
  } catch (const std::exception& e) {
    logDisplayError(LOG_LOCATION, QString::fromUtf8(e.what()));
    // This matches none of the named statuses below, so after the exception's own text the general
    // message follows with status -1.
    status = -1;
  }
  if (status == 0)
    return transformedPicture(outputPath);
  if (status == 100)
    logDisplayError(LOG_LOCATION, QStringLiteral("The image selected does not have an embedded profile."));
  else if (status == 46)
    logDisplayError(LOG_LOCATION, QStringLiteral("The image selected is 16-bit which is currently not supported."));
  else if (status == KV_ERR_OUT_OF_RANGE)
    logDisplayError(LOG_LOCATION, QStringLiteral("The image selected is larger than the %1 pixels (%2 a side) an image "
                                                 "may have.")
                                      .arg(KV_IMAGE_MAX_PIXELS)
                                      .arg(KV_IMAGE_MAX_SIDE));
  else
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to transform image with kvStatus %1.").arg(status));
  logDisplayError(LOG_LOCATION,
                  QStringLiteral("Transform image failure params: Image [%1] To profile [%2]").arg(inputPath, profilePath));
  return QPixmap();
}

// Success is decided by the returned flag alone, and the error code serves only the log message.
// On failure the caller's value is left as it was.
bool VantorSDKWrapper::profileContrastRatio(const QString& path, double& out) {
  // The starting value isn't a result: it reaches the caller only if the engine reports success
  // without setting a ratio.
  double ratio = -1.0;
  int64_t code = 0;
  uint8_t returned = 0;
  try {
    const QueryPathString pathString(path);
    returned = vdt::binder::vantor().call(VDT_FN(KvProfileGetContrastRatio),
                                          pathString.handle, &ratio, &code);
  } catch (const std::exception& e) {
    logDisplayError(LOG_LOCATION, QString::fromUtf8(e.what()));
    returned = 0;
  }
  if (returned != 0) {
    out = ratio;
    return true;
  }
  logDisplayError(LOG_LOCATION,
                  QStringLiteral("Error getting contrast ration from profile [%1]. Error code [%2]").arg(path).arg(code));
  return false;
}

// The engine writes the profile to outputPath itself, and only its error code comes back. A
// nonzero code gives false without a log entry, while an exception is logged as well.
bool VantorSDKWrapper::extractProfileFromImage(const QString& imagePath, const QString& outputPath) {
  int64_t error = 0;
  try {
    const QueryPathString image(imagePath), output(outputPath);
    vdt::binder::vantor().call(VDT_FN(KvPixelMapExtractProfileFromImage), image.handle,
                               output.handle, &error);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
  return error == 0;
}
