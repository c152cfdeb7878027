/*
 * Moves printer profile settings between the shared settings record, settings files, profiles and
 * the page, and keeps the working points of the custom black curve. Both loads end in
 * updateFromCxf, which refills the record and then announces it by signals, so listeners run only
 * after a successful read. The black setters write the record first and then call updateCurve(0),
 * which reads the new value back, stores the resulting points in the record and emits the sampled
 * curve. Edits of single points touch the working list alone; they reach the record at the next
 * updateCurve(0) while the custom curve type is chosen.
 */
#include "printerprofile/PrinterProfileSettingsModel.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/PlusNColor.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace printersettingsmodel {

constexpr Step kProfileSettingsStep = Step::ProfileSettings;
// For this type updateCurve takes the working points; every other type is handed to the engine as
// the number of a preset.
constexpr int kCustomCurve = 8;

// The fixed control points of an extra ink's curve by its mode.
QList<BlackCoordinate> extraInkPoints(int mode) {
  // In mode 0 the first coordinate stays 0 until the second reaches 24, climbs to 100 at 64 and
  // stays there. Modes 3 and 4 already start at 50 and 100. An unknown mode gives an empty list,
  // which updateCurve passes on as it is.
  switch (mode) {
  case 0: return {{0, 0}, {0, 24}, {100, 64}, {100, 100}};
  case 1: return {{0, 0}, {0, 11}, {100, 56}, {100, 100}};
  case 2: return {{0, 0}, {100, 56}, {100, 100}};
  case 3: return {{50, 0}, {100, 56}, {100, 100}};
  case 4: return {{100, 0}, {100, 100}};
  default: return {};
  }
}

// Whether the curve's second coordinate falls from the paper white (100)
// towards black, as the engine's preset curves do, rather than rising.
bool runsFromPaper(const QList<BlackCoordinate>& points) {
  // A list from 100 down to 0 answers true; fewer than two points have no direction and count as
  // rising.
  return points.size() >= 2 && points.first().y() > points.last().y();
}

} // namespace printersettingsmodel

PrinterProfileSettingsModel::PrinterProfileSettingsModel(CxfWrapper* cxf, ProfileSettingsInfo* settings,
                                                         TestChartInfo* chart, REZInfo* rez,
                                                         PlusNColorInfo* plusNColors)
    : chart_(chart), cxf_(cxf), plusNColors_(plusNColors), settings_(settings), rez_(rez) {
  // Qt must know the list type by name to carry the argument of sgUpdateCurve through a queued
  // connection.
  qRegisterMetaType<QList<BlackCoordinate>>("QList<BlackCoordinate>");
}

PrinterProfileSettingsModel::~PrinterProfileSettingsModel() {
  // No member of the model holds the preview transforms, so they have to be given back to the
  // engine wrapper by hand.
  VantorSDKWrapper::instance()->releasePrintPreviewTransforms();
}

// ---- settings files and profiles

bool PrinterProfileSettingsModel::saveSettingsFile(const QString& path) {
  if (path.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Empty save file name"));
    return false;
  }
  // A model built without a wrapper works through the shared one; the loads do the same.
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  // A missing record yields empty text as well, so both cases stop at the check below, before an
  // existing file could be overwritten with nothing.
  const QString text = settings_ ? cxf->serializeProfileSettingsToCxf(*settings_) : QString();
  if (text.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Could not save file, work space data is empty. filename: %1").arg(path));
    return false;
  }
  switch (FolderUtils::writeUtf8Text(path, text)) {
  case FolderUtils::TextWrite::OpenFailed:
    logError(LOG_LOCATION, QStringLiteral("Could not save file, error opening file. filename: %1").arg(path));
    return false;
  case FolderUtils::TextWrite::WriteFailed:
    logError(LOG_LOCATION, QStringLiteral("Could not save file, error writing file. filename: %1").arg(path));
    return false;
  case FolderUtils::TextWrite::Written:
    break;
  }
  // Reached only after a complete write, so a failed save never becomes the last used
  // configuration.
  WorkflowSettings::instance()->setLastUsedProfileConfiguration(path);
  return true;
}

bool PrinterProfileSettingsModel::loadSettingsFile(const QString& path, bool withWhitePoint) {
  // isFile() also turns down a folder of that name, which a plain existence test would let
  // through.
  if (!QFileInfo(path).isFile()) {
    logError(LOG_LOCATION, QStringLiteral("Profile Configuration file not found - %1").arg(path));
    return false;
  }
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  QString text;
  if (!cxf->readCxfFile(path, text)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
    return false;
  }
  if (!updateFromCxf(text, withWhitePoint)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to de-serialize profile configuration from - %1").arg(path));
    return false;
  }
  return true;
}

// A profile without embedded settings answers false without a log entry; only text that cannot be
// read back is logged as an error.
bool PrinterProfileSettingsModel::loadFromProfile(const QString& profilePath) {
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  const QString text = cxf->profileCxfData(profilePath);
  if (text.isEmpty())
    return false;
  // Cleared before the update because updateFromCxf emits signals: slots that run directly from
  // them must not find the reading taken before this load.
  whitePointPatch.clearMeasurements();
  if (!updateFromCxf(text, true)) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile: %1").arg(profilePath));
    return false;
  }
  return true;
}

bool PrinterProfileSettingsModel::updateFromCxf(const QString& cxfText, bool withWhitePoint) {
  if (!settings_ || cxfText.isEmpty())
    return false;
  CxfWrapper* cxf = cxf_ ? cxf_ : CxfWrapper::instance();
  // The engine wrapper refills the record only once every parameter read.
  if (!cxf->deSerializeProfileSettingsFromCxf(cxfText, *settings_, withWhitePoint))
    return false;
  // Emitted once the record is refilled; every failure has returned by now, so the page is not
  // animated for a load that changed nothing.
  emit sgAnimateUpdate(printersettingsmodel::kProfileSettingsStep);
  announceLoadedSettings();
  return true;
}

void PrinterProfileSettingsModel::announceLoadedSettings() {
  // Colour space 0 has no black channel, so its black generation controls are hidden; any other
  // value shows them.
  emit sgShowBlackgenerationControls(settings_->deviceColorSpace() != 0);
  emit sgColorSpaceChanged();
  emit sgProfileSettingsUpdated(*settings_);
  updateCurve(0);
}

// ---- adaptation

void PrinterProfileSettingsModel::setWorkflowType(WorkflowKind kind, int colorSpace) {
  if (!settings_)
    return;
  // A value outside 0 to 5, such as -1, keeps the record's colour space and sends no signal.
  if (colorSpace >= 0 && colorSpace <= 5) {
    settings_->setDeviceColorSpace(colorSpace);
    emit sgColorSpaceChanged();
  }
  // Both transmissive workflows start with median smoothing and a smoothness of 50; other kinds
  // leave the two values as they are.
  if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile) {
    settings_->useMedianSmoothing = true;
    settings_->setSmoothness(50);
  }
}

void PrinterProfileSettingsModel::setDefaults(bool clearWhitePoint) {
  if (settings_)
    settings_->setDefaults(clearWhitePoint);
}

void PrinterProfileSettingsModel::onColorSpaceChanged(int colorSpace) {
  if (settings_)
    settings_->setDeviceColorSpace(colorSpace);
}

void PrinterProfileSettingsModel::onUpdateProfileSettings() {
  if (settings_)
    emit sgProfileSettingsUpdated(*settings_);
}

void PrinterProfileSettingsModel::onTestChartInfoUpdated() {
  if (settings_)
    announceLoadedSettings();
}

void PrinterProfileSettingsModel::measurementConditions(QList<int>& conditions) const {
  conditions = chart_ ? chart_->getMeasurementConditions(RunningWorkflow::session()) : QList<int>();
  // An empty list stays empty: a chart that offers no condition is not given one here.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && !conditions.isEmpty())
    conditions = {4};
}

// ---- black generation

int PrinterProfileSettingsModel::blackCurveType() const { return settings_ ? settings_->blackCurveType() : -1; }

// The record must hold the new type before updateCurve runs, since that chooses between working
// points and preset by reading it. The preview is refreshed last, when the new points are stored.
void PrinterProfileSettingsModel::setBlackCurveType(int type) {
  if (!settings_)
    return;
  settings_->setBlackCurveType(type);
  updateCurve(0);
  emit sgRefreshPreviewImage();
}

int PrinterProfileSettingsModel::blackStart() const { return settings_ ? settings_->blackStart() : 0; }

void PrinterProfileSettingsModel::setBlackStart(int start) {
  if (!settings_)
    return;
  settings_->setBlackStart(start);
  updateCurve(0);
  emit sgRefreshPreviewImage();
}

void PrinterProfileSettingsModel::setMaximumBlack(double maximumBlack) {
  if (!settings_)
    return;
  settings_->setMaxBlack(maximumBlack);
  updateCurve(0);
  emit sgRefreshPreviewImage();
}

PlusNColor PrinterProfileSettingsModel::plusNColor(int channel) const {
  return settings_ ? settings_->plusNColor(channel) : PlusNColor();
}

// Channels 1 to 4 only draw the fixed points of the ink's mode. Any other number takes the black
// path, which also stores its points in the record.
void PrinterProfileSettingsModel::updateCurve(int channel) {
  if (!settings_)
    return;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  QList<BlackCoordinate> control;
  if (channel >= 1 && channel <= 4) {
    control = printersettingsmodel::extraInkPoints(settings_->plusInkMode(channel));
  } else {
    // The fraction is cut off, not rounded: a maximum black of 87.6 enters the curve as 87.
    const int maxBlack = int(settings_->maxBlack());
    const int start = settings_->blackStart();
    if (curvePoints_.size() <= 3)
      curvePoints_ = engine->presetBlackCurve(start, 1, maxBlack);
    if (settings_->blackCurveType() == printersettingsmodel::kCustomCurve) {
      // Without an anchor and an end (no preset from the engine) there is
      // nothing to pin.
      if (curvePoints_.size() >= 2) {
        // The engine may list the curve from the paper (L 100) down: the
        // black start and the full black then sit at their mirrored L.
        const bool fromPaper = printersettingsmodel::runsFromPaper(curvePoints_);
        // With a black start of 20 and a full black of 90, a curve from the paper gets (0, 80) as
        // its second point and (90, 0) as its last; a rising one gets (0, 20) and (90, 100).
        curvePoints_[1].setPoint(0, fromPaper ? 100 - start : start);
        curvePoints_.last().setPoint(maxBlack, fromPaper ? 0 : 100);
        // Points the black start or the full black passed over would turn
        // the curve back on itself (the engine takes a curve of strictly
        // ordered L only): they go.
        const double startL = curvePoints_[1].y();
        // With the start at 80 and the end at 0, a point at 60 stays, while points at 85 and at
        // exactly 80 go. The loop runs backwards so that a removal does not shift the indexes
        // still to come, and it never reaches the first two points or the last. If only those
        // three remain, the next call seeds the list anew from the preset.
        const double endL = curvePoints_.last().y();
        for (int i = curvePoints_.size() - 2; i >= 2; --i) {
          const double l = curvePoints_[i].y();
          if (fromPaper ? !(l < startL && l > endL) : !(l > startL && l < endL))
            curvePoints_.removeAt(i);
        }
      }
      // This is a copy, so dropping the first point further down leaves the working list whole.
      control = curvePoints_;
    } else {
      control = engine->presetBlackCurve(start, settings_->blackCurveType(), maxBlack);
    }
    // Stored before the anchor may be dropped: the record keeps the full list, and only the drawn
    // curve goes without it.
    settings_->setBlackCurvePoints(control);
    // The paper anchor would share L 0 with the black start.
    if (start == 0 && !control.isEmpty())
      control.removeFirst();
  }
  const QList<BlackCoordinate> curve = engine->sampledBlackCurve(control);
  emit sgUpdateCurve(curve);
}

// Only the index is checked, not the coordinates. With the custom type, the next updateCurve(0)
// puts a moved second or last point back to the black start or full black and drops inner points
// outside that range.
void PrinterProfileSettingsModel::changePoint(int index, int x, int y) {
  if (index < 0 || index >= curvePoints_.size())
    return;
  curvePoints_[index].setPoint(x, y);
  if (settings_)
    emit sgProfileSettingsUpdated(*settings_);
}

void PrinterProfileSettingsModel::addPoint(int x, int y) {
  for (const BlackCoordinate& point : curvePoints_)
    if (point.y() == y || point.x() == x)
      return;
  // The points stand in the order of their second coordinate, from the
  // paper white on.
  const bool fromPaper = printersettingsmodel::runsFromPaper(curvePoints_);
  // From the paper with points at 100, 80, 40 and 0, a new 60 passes the first two and gets index
  // 2. A new 90 stops at index 1 and is refused below, as is any point for an empty list.
  int index = 0;
  while (index < curvePoints_.size() && (fromPaper ? curvePoints_[index].y() >= y : curvePoints_[index].y() <= y))
    ++index;
  // Nothing goes before the black start.
  if (index < 2)
    return;
  curvePoints_.insert(index, BlackCoordinate(x, y));
  // Sent after the insertion, so the index already names the new point.
  emit sgSelectKLPoint(index);
  if (settings_)
    emit sgProfileSettingsUpdated(*settings_);
}

// Four points also stay above the size at which updateCurve replaces the list with a preset. A
// negative index removes nothing but still announces the settings.
void PrinterProfileSettingsModel::removePoint(int index) {
  // A custom curve keeps at least four points.
  if (curvePoints_.size() < 5 || index >= curvePoints_.size())
    return;
  if (index >= 0)
    curvePoints_.removeAt(index);
  if (settings_)
    emit sgProfileSettingsUpdated(*settings_);
}

// The arrays are copies as long as curvePoints() at the time of the call; later edits do not reach
// them. With no points both have length zero and must still be freed with delete[].
void PrinterProfileSettingsModel::blackCurvePointArrays(double** first, double** second) const {
  *first = new double[size_t(curvePoints_.size())];
  *second = new double[size_t(curvePoints_.size())];
  for (int i = 0; i < curvePoints_.size(); ++i) {
    (*first)[i] = curvePoints_[i].x();
    (*second)[i] = curvePoints_[i].y();
  }
}

// ---- white point and preview

namespace printersettingsmodel {

// Whether the patch holds a reading of the condition in one of the print
// measurement colour spaces.
bool hasPrintReading(const KvCT::Patch& patch, eIlluminationMode condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured)
    return false;
  // The list of spaces may name one twice; those already tried are skipped, and the first space
  // with a value settles the answer.
  std::vector<KvCT::KvColorSpace> spaces = KvCT::ColorValue::printMeasurementColorSpaces();
  std::vector<KvCT::KvColorSpace> seen;
  for (KvCT::KvColorSpace space : spaces) {
    if (std::find(seen.begin(), seen.end(), space) != seen.end())
      continue;
    seen.push_back(space);
    KvCT::ColorValue* value = nullptr;
    if (measured->colorValue(space, value) && value)
      return true;
  }
  return false;
}

} // namespace printersettingsmodel

bool PrinterProfileSettingsModel::loadWhitePointFromCurrentMeasurement(QList<KvCT::Patch>& measured,
                                                                       QList<KvCT::Patch>& corrected) {
  // The conditions up to the engine call answer false without logging; only a failed correction
  // leaves a log entry.
  if (!chart_ || chart_->getPatches(QStringLiteral("Core"), RunningWorkflow::session()).isEmpty() || measured.isEmpty())
    return false;
  // The first measured patch is taken as the paper and must carry both an M0 and an M2 reading.
  const KvCT::Patch& paper = measured.first();
  if (!printersettingsmodel::hasPrintReading(paper, eIlluminationM0) ||
      !printersettingsmodel::hasPrintReading(paper, eIlluminationM2))
    return false;
  if (!rez_ || !rez_->hasPatches())
    return false;
  QList<KvCT::Patch> grey = rez_->getPatches();
  const std::vector<int64_t> indices64 = rez_->getGrayIndices();
  // The engine wrapper takes plain int indices, so the 64-bit ones are copied into a vector that
  // lives until the call returns.
  std::vector<int> indices(indices64.begin(), indices64.end());
  KvCT::PatchVec measuredVec(measured);
  KvCT::PatchVec greyVec(grey);
  KvCT::PatchVec correctedVec(corrected);
  if (VantorSDKWrapper::instance()->getREZCorrectedMeasurements(measuredVec, greyVec, indices.data(),
                                                                int(indices.size()), correctedVec))
    return true;
  logError(LOG_LOCATION, QStringLiteral("PrinterProfileSettingsView::loadWhitePointFromCurrentMeasurement() "
                                        "getREZCorrectedMeasurements() failed."));
  return false;
}

bool PrinterProfileSettingsModel::loadPreviewImage(const QString& fileName) {
  if (!QFileInfo::exists(fileName))
    return false;
  return VantorSDKWrapper::instance()->loadPrintPreviewImage(fileName);
}

// Without a record the caller's image stays untouched.
void PrinterProfileSettingsModel::refreshPreviewImage(QImage& image, int channel) {
  if (settings_)
    VantorSDKWrapper::instance()->updateProfileSettingsPreview(*settings_, image, channel);
}
