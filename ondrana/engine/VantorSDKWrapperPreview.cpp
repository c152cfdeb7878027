// The wrapper's separation preview of the printer settings page, the
// black-generation curves, the dominant colours of pictures, the CMYK+n
// built-in profiles, profile descriptions and small release helpers.
#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "core/BaseSettings.h"
#include "Binder.h"
#include "core/BlackCurves.h"
#include "core/ColorimetryTypes.h"
#include "engine/EnginePictures.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "core/ProfilesDirectory.h"
#include "core/UniStringHolder.h"
#include "engine/VantorUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QImage>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

using PreviewHandle = int64_t;

vdt::binder::Library& previewEngine() { return vdt::binder::vantor(); }

// The longer side of the preview picture.
constexpr int kPreviewMaximumSide = 1000;
// Passed to the engine's preview as its reserved argument.
constexpr int32_t kPreviewReserved = 4;

// A zero handle is skipped, so callers can release unconditionally after a failed or unfinished
// step. The handle is passed by value, so a caller that keeps it in a member has to zero that
// member itself.
void previewRelease(vdt::binder::Exported<uint8_t(PreviewHandle)> function, PreviewHandle handle) {
  if (handle)
    previewEngine().call(function, handle);
}

// Reads one integer property of an image. The width, height, sample count and colour space queries
// all have this signature, so they share the helper, and the engine's code lands in the caller's
// err.
int32_t previewImageValue(vdt::binder::Exported<int32_t(PreviewHandle, int64_t*)> function, PreviewHandle image,
                          int64_t& err) {
  return previewEngine().call(function, image, &err);
}

}  // namespace

// Both members go back to zero after the release, so a second call does nothing and
// updateProfileSettingsPreview() refuses to run until a new picture has been loaded.
void VantorSDKWrapper::releasePrintPreviewTransforms() {
  previewRelease(VDT_FN(KvPrintPreviewTransformRelease), cmykPreviewTransform_);
  previewRelease(VDT_FN(KvPrintPreviewTransformRelease), labPreviewTransform_);
  cmykPreviewTransform_ = 0;
  labPreviewTransform_ = 0;
}

// Prepares everything updateProfileSettingsPreview() needs: the picture, reduced if it is large,
// and two transforms built from it. A true result means all three handles are set. If a transform
// fails, the picture stays loaded, but at least one transform is zero, and the update tests for
// that.
bool VantorSDKWrapper::loadPrintPreviewImage(const QString& path) {
  try {
    // The old transforms were made from the old picture, so they go before the picture is cleared
    // and before the new one is tried. A failed load therefore leaves no transform that belongs to
    // another picture.
    releasePrintPreviewTransforms();
    // A later load replaces the picture.
    previewRelease(VDT_FN(KvVantorImageClear), previewImage_);
    // Zeroed before the next engine call: if that call throws, the member would otherwise still
    // hold the cleared handle and the next load would release it again.
    previewImage_ = 0;

    UniStringHolder pathString(path);
    int64_t err = 0;
    previewImage_ = previewEngine().call(VDT_FN(KvVantorImageCreateFromFile), pathString.handle(), 0, &err);
    if (err == 0 && previewImage_) {
      const int64_t profileSize = previewEngine().call(VDT_FN(KvVantorImageGetICCProfileSize), previewImage_, &err);
      // A picture without an embedded ICC profile is turned down here without a log entry, unlike
      // the failures below. The picture is cleared, so the preview stays unavailable.
      if (err == 0 && profileSize == 0) {
        previewRelease(VDT_FN(KvVantorImageClear), previewImage_);
        previewImage_ = 0;
        return false;
      }
    }
    // Both stay 0 when an earlier step has failed, which also keeps the resize below from running.
    int32_t width = 0, height = 0;
    if (err == 0 && previewImage_) {
      width = previewImageValue(VDT_FN(KvVantorImageGetWidth), previewImage_, err);
      if (err == 0)
        height = previewImageValue(VDT_FN(KvVantorImageGetHeight), previewImage_, err);
    }
    if (err == 0 && previewImage_ && (width > kPreviewMaximumSide || height > kPreviewMaximumSide)) {
      // The longer side becomes the limit and the other follows in proportion, cut to whole
      // pixels. A picture 3000 wide and 2000 high gives scale 3.0 and is resized to 1000 by 666.
      // One whose longer side is exactly 1000 is left alone. The engine call takes the height
      // before the width.
      const float scale = float(std::max(width, height)) / float(kPreviewMaximumSide);
      previewEngine().call(VDT_FN(KvVantorImageResize), previewImage_, 0, int32_t(float(height) / scale), int32_t(float(width) / scale), &err);
    }
    // One test covers the load, the profile size query, the two dimension queries and the resize,
    // because each of them runs only while err is still 0.
    if (err != 0 || !previewImage_) {
      previewRelease(VDT_FN(KvVantorImageClear), previewImage_);
      previewImage_ = 0;
      logError(LOG_LOCATION,
               QStringLiteral("****************** Error loading image '%1' (missing from Ondrana directory?).").arg(path));
      return false;
    }

    // The transforms are created from previewImage_ as it now stands, so this has to follow the
    // resize.
    ProfilesDirectory* profiles = ProfilesDirectory::instance();
    UniStringHolder labPreview(profiles->labPreviewProfile());
    UniStringHolder cmykPreview(profiles->cmykPreviewProfile());
    err = 0;
    cmykPreviewTransform_ = previewEngine().call(VDT_FN(KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage), labPreview.handle(), cmykPreview.handle(),
        previewImage_, &err);
    // A handle that comes back together with an error code is still released, and the member is
    // zeroed so that it can't pass for a usable transform.
    if (err != 0 || !cmykPreviewTransform_) {
      previewRelease(VDT_FN(KvPrintPreviewTransformRelease), cmykPreviewTransform_);
      cmykPreviewTransform_ = 0;
      logError(LOG_LOCATION, QStringLiteral("Error <%1> in KvGetPrintPreviewTransformPerceptualCMYK()").arg(err));
      return false;
    }
    err = 0;
    labPreviewTransform_ = previewEngine().call(VDT_FN(KvGetPrintPreviewTransformPerceptualLabWithVantorImage), labPreview.handle(), previewImage_, &err);
    if (err != 0 || !labPreviewTransform_) {
      previewRelease(VDT_FN(KvPrintPreviewTransformRelease), labPreviewTransform_);
      labPreviewTransform_ = 0;
      // The CMYK transform was already made by this point. Dropping it as well leaves the pair
      // either complete or absent on this path.
      releasePrintPreviewTransforms();
      logError(LOG_LOCATION, QStringLiteral("Error <%1> in KvGetPrintPreviewTransformPerceptualLab()").arg(err));
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
}

// Paints the loaded picture as it would print with these settings into the caller's image. Channel
// 0 shows the whole picture, 1 to 4 a single ink. The image is an input too: it is scaled to the
// preview's size and then overwritten. Refused parameters leave it untouched, while a later
// failure can leave it scaled but not repainted.
void VantorSDKWrapper::updateProfileSettingsPreview(const ProfileSettingsInfo& settings, QImage& picture, int channel) {
  // A negative channel would name a sample before the pixel's own.
  if (!cmykPreviewTransform_ || !labPreviewTransform_ || !previewImage_ || channel > 4 || channel < 0) {
    logError(LOG_LOCATION, QStringLiteral("Invalid parameter for VantorSDKWrapper::updateProfileSettingsPreview()"));
    return;
  }
  // Declared outside the try block so that the release at the end of the method still reaches it
  // after an exception.
  PreviewHandle output = 0;
  try {
    const QList<BlackCoordinate> points = settings.blackCurvePoints();
    // The extra element keeps data() from being null when the curve has no points, since
    // curvePointsToArrays() rejects null arrays and the engine is handed these pointers in any
    // case.
    std::vector<double> kCurve(size_t(points.size()) + 1), lCurve(size_t(points.size()) + 1);
    // An empty curve makes curvePointsToArrays() return -1, and the engine is then told 0 points.
    // A curve of five points passes 5.
    const int pointCount = std::max(0, VantorUtilities::curvePointsToArrays(points, kCurve.data(), lCurve.data()));

    int64_t err = 0;
    const int32_t width = previewImageValue(VDT_FN(KvVantorImageGetWidth), previewImage_, err);
    const int32_t height = previewImageValue(VDT_FN(KvVantorImageGetHeight), previewImage_, err);
    const int32_t samples = previewImageValue(VDT_FN(KvVantorImageGetSamplesPerPixel), previewImage_, err);
    const int32_t colorSpace = previewImageValue(VDT_FN(KvVantorImageGetColorSpace), previewImage_, err);
    // The aspect ratio is ignored on purpose: the image must have the preview's exact width and
    // height, because the loops below copy pixel x of row y straight across.
    picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // The Lab transform serves only the whole view of a picture with fewer than four samples. A
    // three-sample picture uses it for channel 0 but the CMYK transform for channel 2, and a
    // four-sample picture uses the CMYK transform for every channel.
    const PreviewHandle transform = (channel == 0 && samples < 4) ? labPreviewTransform_ : cmykPreviewTransform_;
    err = 0;
    output = previewEngine().call(VDT_FN(KvVantorImageCreateAndSetup), width, height, samples, colorSpace, &err);
    if (err != 0 || !output) {
      logError(LOG_LOCATION, QStringLiteral("Error creating CImg in VantorSDKWrapper::updateProfileSettingsPreview(()"));
      previewRelease(VDT_FN(KvVantorImageClear), output);
      return;
    }
    err = 0;
    // The black type is stored in the settings as an index and the curve type as a plain number,
    // so both pass through BaseSettings before they reach the engine. The curve goes in as two
    // parallel arrays with one shared count, x values first.
    previewEngine().call(VDT_FN(KvApplyPrintPreviewWithVantorImage), transform, previewImage_, output,
        int32_t(BaseSettings::blackTypeForIndex(settings.blackType())),
        int32_t(BaseSettings::validBlackGenerationType(settings.blackCurveType())), kPreviewReserved,
        settings.totalInkLimit(), settings.saturation(), settings.contrast(), settings.neutralizeGray(),
        double(settings.blackWidth()), int32_t(pointCount), kCurve.data(), lCurve.data(), &err);
    if (err != 0) {
      logError(LOG_LOCATION, QStringLiteral("Error <%1> in KvApplyPrintPreviewCImg()").arg(err));
      previewRelease(VDT_FN(KvVantorImageClear), output);
      return;
    }

    // The layout is read back from the output after the transform has run, and the copying below
    // relies on these values rather than on those of the input.
    const int32_t outWidth = previewImageValue(VDT_FN(KvVantorImageGetWidth), output, err);
    const int32_t outHeight = previewImageValue(VDT_FN(KvVantorImageGetHeight), output, err);
    const int32_t outSamples = previewImageValue(VDT_FN(KvVantorImageGetSamplesPerPixel), output, err);
    if (channel >= 1) {
      // The ink of the channel as coverage: white, opaque where it prints.
      picture = picture.convertToFormat(QImage::Format_ARGB32);
      // The smaller of the two widths bounds the copy, so neither the engine's row nor the image's
      // scan line is overrun if the sizes differ. The row loop does the same with the heights.
      const int32_t columns = std::min(outWidth, int32_t(picture.width()));
      for (int32_t y = 0; y < std::min(outHeight, int32_t(picture.height())); ++y) {
        const uint8_t* row = previewEngine().call(VDT_FN(KvVantorImageGetRowPointer), output, y, &err);
        // If the output has fewer samples than the channel asks for, such as channel 4 with three
        // samples, the pointer below would start in the next pixel and run past the row at its
        // end. Copying stops instead.
        if (!row || channel > outSamples)
          break;
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // Samples are interleaved and channels count from 1. Channel 2 of a four-sample output
        // starts at offset 1 and then reads offsets 5, 9 and so on.
        const uint8_t* ink = row + channel - 1;
        // The sample is inverted into the alpha value: 0 gives a fully opaque white pixel, 200
        // gives alpha 55 and 255 gives a fully transparent one.
        for (int32_t x = 0; x < columns; ++x, ink += outSamples)
          line[x] = qRgba(255, 255, 255, 255 - *ink);
      }
    } else if (samples > 3) {
      // A private folder: a fixed name in the shared temporary folder could be
      // planted or raced by another user.
      const QTemporaryDir folder;
      // The whole view of a picture with four or more samples goes through a file: the engine
      // saves the output as TIFF and enginePictureFromFile() turns it into an image. The temporary
      // folder is deleted with its contents when this block ends, so the picture has to be read
      // before then.
      const QString tiffPath = folder.filePath(QStringLiteral("cmykImage.tif"));
      UniStringHolder tiffString(tiffPath);
      err = 0;
      // The order of the conditions matters: nothing is saved unless the folder exists, and err is
      // looked at only after the call has set it. If any of them fails, the picture keeps its
      // scaled content.
      if (folder.isValid() &&
          previewEngine().call(VDT_FN(KvVantorImageSaveAsTiff), output,
                               tiffString.handle(), &err) &&
          err == 0)
        picture = enginePictureFromFile(tiffPath);
    } else if (outSamples >= 3) {
      // Format_ARGB32 stores each pixel as one 32-bit QRgb, which the cast of the scan line below
      // depends on.
      picture = picture.convertToFormat(QImage::Format_ARGB32);
      const int32_t columns = std::min(outWidth, int32_t(picture.width()));
      for (int32_t y = 0; y < std::min(outHeight, int32_t(picture.height())); ++y) {
        const uint8_t* row = previewEngine().call(VDT_FN(KvVantorImageGetRowPointer), output, y, &err);
        if (!row)
          break;
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const uint8_t* pixel = row;
        // The first three samples are taken as red, green and blue. Further ones are stepped over
        // by the stride, and qRgb() makes the pixel opaque.
        for (int32_t x = 0; x < columns; ++x, pixel += outSamples)
          line[x] = qRgb(pixel[0], pixel[1], pixel[2]);
      }
    }
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  // Reached after success and after an exception alike. The early returns above release the output
  // themselves.
  previewRelease(VDT_FN(KvVantorImageClear), output);
}

QList<BlackCoordinate> VantorSDKWrapper::presetBlackCurve(int blackStart, int curveType, double maximumBlack) const {
  return BlackCurves::preset(blackStart, curveType, maximumBlack);
}

// Both value arrays need room for valueCount elements and must be writable, so the samples passed
// in can't be relied on after the call. Exceptions pass through to the caller, and
// sampledBlackCurve() catches them.
void VantorSDKWrapper::blackCurveInterpolation(const double* curveFirst, const double* curveSecond, int pointCount,
                                               double* inputValues, double* outputValues, int valueCount) const {
  previewEngine().call(VDT_FN(KvBlackGenerationGetCurveInterpolation), curveFirst, curveSecond, pointCount, inputValues, outputValues,
      valueCount);
}

// Turns the control points of a curve into 200 points for a smooth line. An exception from the
// engine is only logged, and the list has 200 entries in that case too.
QList<BlackCoordinate> VantorSDKWrapper::sampledBlackCurve(const QList<BlackCoordinate>& control) const {
  constexpr int kSamples = 200;
  std::vector<double> first;
  std::vector<double> second;
  first.reserve(size_t(control.size()));
  second.reserve(size_t(control.size()));
  for (const BlackCoordinate& point : control) {
    first.push_back(point.x());
    second.push_back(point.y());
  }
  std::vector<double> samples(kSamples);
  // The division is between integers, so each value occurs twice: k = 6 and k = 7 both give 3.0,
  // and the samples run from 0 to 99.
  for (int k = 0; k < kSamples; ++k)
    samples[size_t(k)] = double(k / 2);
  std::vector<double> results(kSamples, 0.0);
  try {
    blackCurveInterpolation(first.data(), second.data(), int(first.size()), samples.data(), results.data(), kSamples);
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  // The engine answers in both arrays: the K of each sample replaces the
  // sample, and the L it was taken at, evenly over the curve's L range, is
  // the result.
  QList<BlackCoordinate> curve;
  curve.reserve(kSamples);
  for (int k = 0; k < kSamples; ++k)
    curve << BlackCoordinate(samples[size_t(k)], results[size_t(k)]);
  return curve;
}

// Appends one patch per requested colour and keeps those already in the list, although the new
// patch indices start at 0 again. If a target can't be added, the patches appended up to then stay
// in the list.
bool VantorSDKWrapper::extractColorsFromImage(KvCT::PatchVec& patches, const QString& path, int colorCount) {
  if (colorCount < 1) {
    logInfo(QStringLiteral(
        "VantorSDKWrapper::extractColorsFromImage(): Attempted to extract 0 colors from image. Ignored."));
    return false;
  }
  // Three doubles per colour, zeroed beforehand. An entry the engine doesn't fill stays at Lab 0,
  // 0, 0 and still becomes a patch.
  std::vector<double> lab(size_t(colorCount) * 3, 0.0);
  int64_t err = 0;
  try {
    // The extraction call takes no count, so the limit has to be set first, and to the number of
    // colours the buffer has room for.
    previewEngine().call(VDT_FN(KvSetMaximumColorCountForImageExtraction), colorCount);
    UniStringHolder pathString(path);
    previewEngine().call(VDT_FN(KvExtractColorsFromImage), pathString.handle(),
                         lab.data(), &err);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
  if (err != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error extracting colors from the image: %1; error: %2").arg(path).arg(err));
    return false;
  }
  for (int i = 0; i < colorCount; ++i) {
    patches.patches().append(KvCT::Patch());
    // This reference is fetched anew on each pass because appending to the list may move its
    // elements.
    KvCT::Patch& patch = patches.patches().last();
    patch.setPatchIndex(i);
    // Colour i occupies three consecutive doubles, so colour 2 is read from elements 6, 7 and 8.
    const KvCT::LabColorValue target(lab[size_t(3 * i)], lab[size_t(3 * i + 1)], lab[size_t(3 * i + 2)],
                                     KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    if (!patch.addTargetColor(target)) {
      logError(LOG_LOCATION, QStringLiteral("VantorSDKWrapper::extractColorsFromImage(): addTargetColor() failed."));
      return false;
    }
  }
  return true;
}

// Writes one of four built-in profiles, chosen by the number of patches: 6 patches select
// cmyk1Profile() and 9 select cmyk4Profile(). Any other count returns false. errorText is set only
// when the engine step fails, so a caller can see false with the text unchanged.
bool VantorSDKWrapper::createCmykPlusNProfile(KvCT::PatchVec& patches, QString& errorText) {
  ProfilesDirectory* profiles = ProfilesDirectory::instance();
  QString profilePath;
  switch (patches.count()) {
    case 6: profilePath = profiles->cmyk1Profile(); break;
    case 7: profilePath = profiles->cmyk2Profile(); break;
    case 8: profilePath = profiles->cmyk3Profile(); break;
    case 9: profilePath = profiles->cmyk4Profile(); break;
    default: return false;
  }
  // Each patch must yield a Lab target. The size comparison rejects a list that came out shorter,
  // which would no longer match the profile chosen by patch count.
  std::vector<_KvColor*> targets;
  if (!patches.kvTargets(KvCT::KvCS_Lab, targets) || int(targets.size()) != patches.count())
    return false;
  // The engine takes an array of 64-bit handles, so the pointers are widened one by one. They are
  // borrowed from the patches, and nothing here releases them.
  std::vector<PreviewHandle> colors;
  for (_KvColor* color : targets)
    colors.push_back(static_cast<PreviewHandle>(reinterpret_cast<intptr_t>(color)));
  int64_t err = 0;
  try {
    UniStringHolder pathString(profilePath);
    previewEngine().call(VDT_FN(KvProfileCmykPlusNCreate), colors.data(), int32_t(colors.size()), pathString.handle(), &err);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    // An exception becomes a nonzero code so that it takes the same path to errorText as an error
    // reported by the engine.
    err = -1;
  }
  if (err != 0) {
    errorText = QCoreApplication::translate("VantorSDKWrapper", "Error in KvProfileCmykPlusNCreate()");
    return false;
  }
  return true;
}

// Returns an empty string on any failure. Engine error codes aren't logged here, only exceptions
// are.
QString VantorSDKWrapper::profileDescription(const QString& path) const {
  try {
    UniStringHolder pathString(path);
    int64_t err = 0;
    const PreviewHandle profile = previewEngine().call(VDT_FN(KvProfileFromPathCreate), pathString.handle(), &err);
    if (err != 0 || !profile) {
      previewRelease(VDT_FN(KvProfileRelease), profile);
      return QString();
    }
    const PreviewHandle description =
        previewEngine().call(VDT_FN(KvProfileGetDescription), profile, &err);
    // The profile isn't needed once the description has been requested, so it is released before
    // the result is checked, which covers both outcomes.
    previewRelease(VDT_FN(KvProfileRelease), profile);
    if (err != 0 || !description) {
      previewRelease(VDT_FN(KvUniStringRelease), description);
      return QString();
    }
    // The text is taken into a QString before the engine string behind it is released.
    const QString text = UniStringHolder(description).text();
    previewRelease(VDT_FN(KvUniStringRelease), description);
    return text;
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return QString();
  }
}

// Releases whatever a caller has gathered so far: zero handles and null arrays are skipped, so a
// partly built set can be passed. One count applies to both colour arrays. The arrays themselves
// are not freed here, unlike in releaseColorArray().
void VantorSDKWrapper::releaseProfileParamParts(int64_t params, int64_t inkLimit, int64_t blackGeneration,
                                                int64_t viewing, int64_t* firstColors, int64_t* secondColors,
                                                int colorCount) const {
  previewRelease(VDT_FN(KvProfilePrinterParamsRelease), params);
  previewRelease(VDT_FN(KvInkLimitRelease), inkLimit);
  previewRelease(VDT_FN(KvBlackGenerationRelease), blackGeneration);
  previewRelease(VDT_FN(KvViewingEnvironmentRelease), viewing);
  for (int64_t* colors : {firstColors, secondColors})
    for (int i = 0; colors && i < colorCount; ++i)
      previewRelease(VDT_FN(KvColorRelease), colors[i]);
}

// Releases the colours and then the array, which must come from new[] and must not be used
// afterwards. A null array is accepted.
void VantorSDKWrapper::releaseColorArray(int64_t* colors, int count) const {
  for (int i = 0; colors && i < count; ++i)
    previewRelease(VDT_FN(KvColorRelease), colors[i]);
  delete[] colors;
}

// The list is const and keeps its values, so the handles in it are stale after this call.
void VantorSDKWrapper::releaseColorList(const QList<int64_t>& colors) const {
  for (int64_t color : colors)
    previewRelease(VDT_FN(KvColorRelease), color);
}

QList<double> VantorSDKWrapper::colorCoordinates(int64_t color) const {
  const std::vector<double> values = vdt::engine::coordinates(color, nullptr);
  return QList<double>(values.cbegin(), values.cend());
}

// A null name is stored as an empty one. The result of the add is reported only through err, which
// the caller has to check.
void VantorSDKWrapper::addNameValuePair(int64_t map, const char* name, const QString& value, int64_t* err) const {
  const PreviewHandle nameString =
      previewEngine().call(VDT_FN(KvUniStringCreate), name ? name : "");
  UniStringHolder valueString(value);
  previewEngine().call(VDT_FN(KvNameValueMapAddValue), map, nameString, valueString.handle(), err);
  previewRelease(VDT_FN(KvUniStringRelease), nameString);
}
