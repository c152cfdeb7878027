/*
 * Saves a chart as CxF text and prepares the colours from which the engine builds a display
 * profile for CMYK with extra inks. Failures to save are logged here and come back as false, while
 * the profile path returns the engine's error text for the caller to judge.
 */
#include "patchsets/PatchSetFileHelpers.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/FolderUtils.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"

bool patchsetio::writeCxfPatchSet(CxfWrapper* cxfWrapper, TestChartInfo& chart, const QString& path) {
  // This changes the caller's chart itself: its rows and columns are still 0 after the call, even
  // if saving fails.
  chart.setNumberPatchRows(0);
  chart.setNumberPatchColumns(0);
  // A null wrapper yields an empty text and so ends in the same logged failure as a serialisation
  // that produced nothing.
  const QString text = cxfWrapper ? cxfWrapper->serializeTestChartInfoToCxf(chart, 1) : QString();
  if (text.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path));
    return false;
  }
  // Written beside the old file and moved over it only when complete, so a
  // failed save never leaves half a patch set.
  switch (FolderUtils::writeUtf8Text(path, text)) {
    case FolderUtils::TextWrite::Written:
      break;
    case FolderUtils::TextWrite::OpenFailed:
      logError(LOG_LOCATION, QStringLiteral("Could not save file, error opening file. filename: %1").arg(path));
      return false;
    case FolderUtils::TextWrite::WriteFailed:
      logError(LOG_LOCATION, QStringLiteral("Could not save file, error writing file. filename: %1").arg(path));
      return false;
  }
  return true;
}

bool patchsetio::refuseUnknownKind(const QString& selectedFilter, const QString& path) {
  logError(LOG_LOCATION,
           QStringLiteral("Could not save file, unknown file type '%1'. filename: %2").arg(selectedFilter, path));
  return false;
}

KvCT::Patch patchsetio::plusNPatch(const TestChartInfo& chart, int channel) {
  KvCT::Patch patch;
  KvCT::LabColorValue lab(chart.getPlusNColor(channel).lab);
  patch.setTargetColor(&lab);
  return patch;
}

QString patchsetio::createPlusNDisplayProfile(const TestChartInfo& chart, int colorSpace) {
  // Paper, the four process inks, then the extra inks of the colour space.
  static const double kPrimaries[5][3] = {{95, 0, 0}, {60, -57, -36}, {53, 72, -52}, {94, 4, 79}, {5, 0, 1}};
  QList<KvCT::Patch> patches;
  for (const auto& lab : kPrimaries) {
    KvCT::Patch patch;
    KvCT::LabColorValue value(lab[0], lab[1], lab[2], KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
    patch.setTargetColor(&value);
    patches << patch;
  }
  // Inks count from 1 and there is one fewer than the colour space number: space 1 adds none, 2
  // adds ink 1, and 5 adds inks 1 to 4, which makes 9 patches in all.
  for (int channel = 1; channel <= colorSpace - 1; ++channel) patches << plusNPatch(chart, channel);
  QString errorText;
  KvCT::PatchVec vec(patches);
  VantorSDKWrapper::instance()->createCmykPlusNProfile(vec, errorText);
  return errorText;
}

void patchsetio::clearDisplayTransforms(int colorSpace) {
  KvCT::ColorValue::clearTransforms({KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(colorSpace))});
}
