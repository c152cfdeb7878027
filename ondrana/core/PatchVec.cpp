/*
 * Works on a patch list that the caller owns and that must outlive the object, since only its
 * address is kept. Engine colour handles come in, are wrapped as colour values and become the
 * patches' targets or measurements; other methods collect handles from the patches again, in list
 * order. The queries mostly ask whether the whole list holds a colour space or condition, and
 * answer false for an empty list. Averaging takes one sumMeasurements() call per reading and then
 * a single divideMeasurements() with their number. A method that fails stops at once and undoes
 * nothing, so patches handled before the failure stay changed.
 */
#include "core/PatchVec.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/LabColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/CoreHooks.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace KvCT {
namespace {

// The line has to be passed in, because __LINE__ written here would give this function's own
// position for every report. Without a log stream the message is dropped and the caller's return
// value is the only sign of the failure.
void reportPatchVecError(int line, const QString& text) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(QStringLiteral(__FILE__ ":%1").arg(line), text);
}

int desktopScreenCount() { return QGuiApplication::screens().size(); }

// The colours returned are not used: each value keeps its colour per screen, so asking once here
// spares the work at the first drawing.
void computeDisplayColors(ColorValue* value) {
  const int screens = desktopScreenCount();
  for (int screen = 0; screen < screens; ++screen)
    value->displayRGB(screen);
}

// Only the yes or no matters to the callers; the value that was found is dropped.
bool satisfies(MeasuredColorValue* measured, const ByFirstColorSpace& colorSpaces) {
  ColorValue* value = nullptr;
  return findColorValueOfTypes(measured, colorSpaces, value);
}

}  // namespace

PatchVec::PatchVec(QList<Patch>& patches) : patches_(&patches) {}

PatchVec::~PatchVec() = default;

// Replaces the list with blank patches whose index equals their position. A count of zero or less
// leaves the list empty and still returns true.
bool PatchVec::newPatches(int count) {
  patches_->clear();
  for (int i = 0; i < count; ++i) {
    patches_->append(Patch());
    patches_->last().setPatchIndex(i);
  }
  return true;
}

bool PatchVec::copyPatches(const QList<Patch>& other) {
  // Clearing comes before copying, so a list copied onto itself would be emptied before it could
  // be read.
  if (&other == patches_)
    return true;
  patches_->clear();
  for (const Patch& patch : other)
    patches_->append(patch);
  return true;
}

void PatchVec::clearTargets() {
  for (Patch& patch : *patches_)
    patch.clearTargets();
}

void PatchVec::clearMeasurements() {
  for (Patch& patch : *patches_)
    patch.clearMeasurements();
}

bool PatchVec::kvTargets(std::vector<_KvColor*>& handles) {
  // Handles are appended to what the vector already holds: with 10 entries and 24 patches, room is
  // made for 34. A caller that wants only this list's handles passes an empty vector.
  handles.reserve(handles.size() + size_t(patches_->size()));
  for (Patch& patch : *patches_) {
    ColorValue* target = nullptr;
    if (!patch.targetColor(target)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvTargets(): targetColor() failed."));
      return false;
    }
    handles.push_back(static_cast<_KvColor*>(*target));
  }
  return true;
}

bool PatchVec::kvTargets(KvColorSpace colorSpace, std::vector<_KvColor*>& handles) {
  handles.reserve(handles.size() + size_t(patches_->size()));
  for (Patch& patch : *patches_) {
    ColorValue* target = nullptr;
    // Unlike the overload above, which takes the target a patch offers by default, this one asks
    // each patch for the given colour space and gives up at the first patch that has no answer.
    if (!patch.targetColor(colorSpace, target)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvTargets(): targetColor() failed."));
      return false;
    }
    handles.push_back(static_cast<_KvColor*>(*target));
  }
  return true;
}

bool PatchVec::kvMeasurements(eIlluminationMode condition, KvColorSpace colorSpace, std::vector<_KvColor*>& handles) {
  // Ambient and emissive readings are of light itself, the other conditions of light reflected or
  // passed by a sample.
  const bool emissive = condition == eIlluminationAmbient || condition == eIlluminationEmissive;
  for (Patch& patch : *patches_) {
    MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColor(condition, measured)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvMeasurements(): measuredColor() failed."));
      return false;
    }
    ColorValue* value = nullptr;
    if (!measured->colorValue(colorSpace, value)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvMeasurements(): colorValue() failed."));
      return false;
    }
    // The flag is written to the value held by the patch, not to a copy for the caller, so it
    // stays set after the call. It is written in both cases, which also clears a flag left from
    // earlier use.
    value->setEmissive(emissive);
    handles.push_back(static_cast<_KvColor*>(*value));
  }
  return true;
}

// Pairs handle i with patch i, so the counts must agree before anything is written. The patches
// keep their index and measurements; each gets the target, and then its location, from the same
// handle.
bool PatchVec::kvSetTargets(_KvColor* const* handles, int count) {
  if (count != patches_->size()) {
    reportPatchVecError(
        __LINE__, QStringLiteral("Size mismatch (patches=%1, targets=%2).").arg(patches_->size()).arg(count));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    Patch& patch = (*patches_)[i];
    if (!patch.addTargetColor(ColorValue::colorValueFactory(handles[i]))) {
      reportPatchVecError(__LINE__, QStringLiteral("setTargetColor() failed."));
      return false;
    }
    if (!patch.location().read(handles[i])) {
      reportPatchVecError(__LINE__, QStringLiteral("location().read(KvColorRef) failed."));
      return false;
    }
  }
  return true;
}

bool PatchVec::kvAddTargets(_KvColor* const* handles, int count) {
  for (int i = 0; i < count; ++i) {
    patches_->append(Patch());
    Patch& patch = patches_->last();
    // Indices run from 0 within each call, so they equal the list positions when the list was
    // empty beforehand.
    patch.setPatchIndex(i);
    // The screen colours are made when a patch is first drawn (each value
    // keeps its own): most targets read from files are compared or averaged
    // and never drawn.
    ColorValue* value = ColorValue::colorValueFactory(handles[i]);
    // The patch is already in the list at this point, so after a failure the list ends with the
    // patch that could not be completed.
    if (!patch.addTargetColor(value)) {
      reportPatchVecError(__LINE__, QStringLiteral("addTargetColor() failed."));
      return false;
    }
    if (!patch.location().read(handles[i])) {
      reportPatchVecError(__LINE__, QStringLiteral("location().read(KvColorRef) failed."));
      return false;
    }
  }
  return true;
}

bool PatchVec::kvSetMeasurements(eIlluminationMode condition, _KvColor* const* handles, int count) {
  if (count != patches_->size()) {
    reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvSetMeasurements(): Size mismatch (patches=%1, targets=%2).")
                                      .arg(patches_->size())
                                      .arg(count));
    return false;
  }
  // Builds the places 0, 1, 2 and so on, so that the whole list and a selection of patches go
  // through the same code.
  QList<int> places;
  for (int i = 0; i < count; ++i)
    places.append(i);
  return kvSetMeasurementsAt(condition, handles, places);
}

// Handle i goes to the patch at places[i]: with places 5 and 2, the first handle is stored in
// patch 5 and the second in patch 2. There must be at least as many handles as places. A place is
// checked only when its turn comes, so a bad one late in the list leaves the earlier readings
// stored.
bool PatchVec::kvSetMeasurementsAt(eIlluminationMode condition, _KvColor* const* handles, const QList<int>& places) {
  for (int i = 0; i < places.size(); ++i) {
    if (places.at(i) < 0 || places.at(i) >= patches_->size()) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvSetMeasurements(): no patch at %1.").arg(places.at(i)));
      return false;
    }
    Patch& patch = (*patches_)[places.at(i)];
    auto* measured = new MeasuredColorValue(condition, nullptr);
    // A handle that gives no colour value leaves the condition without values.
    measured->addColorValue(ColorValue::colorValueFactory(handles[i]));
    // An accepted measurement belongs to the patch from here on; a refused one still belongs to
    // this method and has to be deleted.
    if (!patch.setMeasuredColor(measured)) {
      delete measured;
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvSetMeasurements(): setMeasuredColor() failed."));
      return false;
    }
    if (!patch.location().read(handles[i])) {
      reportPatchVecError(__LINE__,
                          QStringLiteral("PatchVec::kvSetMeasurements(): location().read(KvColorRef) failed."));
      return false;
    }
  }
  return true;
}

// Appends one patch per handle and leaves the existing patches alone, whereas kvSetMeasurements()
// writes into patches that are already there and insists on equal counts.
bool PatchVec::kvAddMeasurements(eIlluminationMode condition, _KvColor* const* handles, int count) {
  for (int i = 0; i < count; ++i) {
    patches_->append(Patch());
    Patch& patch = patches_->last();
    patch.setPatchIndex(i);
    if (!patch.addMeasuredColor(condition, ColorValue::colorValueFactory(handles[i]))) {
      reportPatchVecError(__LINE__, QStringLiteral("addMeasuredColor() failed."));
      return false;
    }
    if (!patch.location().read(handles[i])) {
      reportPatchVecError(__LINE__, QStringLiteral("location().read(KvColorRef) failed."));
      return false;
    }
  }
  return true;
}

// Splits each colour of 72 coordinates into two spectra of 36 values and stores them as two
// conditions of one new patch. The lengths are all checked in a pass of their own, so a colour of
// the wrong length is refused before the first patch is appended.
bool PatchVec::kvAddCombinedMeasurements(_KvColor* const* handles, int count) {
  constexpr int kCombinedCount = 72;
  constexpr int kSpectrumCount = 36;
  if (count == 0) {
    reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvAddCombinedMeasurements(): Empty measurements."));
    return false;
  }
  // Every colour is checked, not only the first: a later colour of another
  // length must not be read as 72 values.
  for (int i = 0; i < count; ++i) {
    int64_t status = 0;
    const int64_t coordinates = Engine::colorGetNumberOfCoordinates(handles[i], status);
    if (coordinates != kCombinedCount || status != 0) {
      reportPatchVecError(
          __LINE__,
          QStringLiteral("PatchVec::kvAddCombinedMeasurements(): Unsupported coordinate count (%1); error %2.")
              .arg(coordinates)
              .arg(status));
      return false;
    }
  }
  // One buffer serves all colours; each half is copied out of it before the next colour overwrites
  // it.
  std::vector<double> buffer(kCombinedCount, 0.0);
  for (int i = 0; i < count; ++i) {
    patches_->append(Patch());
    Patch& patch = patches_->last();
    patch.setPatchIndex(i);
    int64_t status = 0;
    if (!Engine::colorGetCoordinates(handles[i], buffer.data(), status) || status != 0) {
      reportPatchVecError(
          __LINE__,
          QStringLiteral("PatchVec::kvAddCombinedMeasurements(): KvColorGetCoordinates() failed; error %1.").arg(status));
      return false;
    }
    // Coordinates 0 to 35 are the M2 spectrum and 36 to 71 the M0 spectrum. M2 is added first, so
    // it comes first among the conditions handed to the new patch.
    const struct {
      eIlluminationMode condition;
      int first;
      const char* text;
    } halves[] = {{eIlluminationM2, 0, "PatchVec::kvAddCombinedMeasurements(): addMeasuredColor(M2) failed."},
                  {eIlluminationM0, kSpectrumCount, "PatchVec::kvAddCombinedMeasurements(): addMeasuredColor(M0) failed."}};
    for (const auto& half : halves) {
      auto* spectrum = new SpectralColorValue();
      const std::vector<double> values(buffer.begin() + half.first, buffer.begin() + half.first + kSpectrumCount);
      if (!spectrum->setCoordinates(values, kCalibrationStandardKvGA)) {
        // A refused spectrum is freed and passed on as null, which leaves it to addMeasuredColor()
        // to decide whether the call fails.
        delete spectrum;
        spectrum = nullptr;
      }
      if (!patch.addMeasuredColor(half.condition, spectrum)) {
        reportPatchVecError(__LINE__, QString::fromLatin1(half.text));
        return false;
      }
    }
  }
  return true;
}

// Collects handles patch by patch with the conditions innermost: 3 patches of 2 conditions give 6
// handles, the first two both from patch 0. Each condition contributes only its first colour
// value, so further colour spaces of the same reading are not included.
bool PatchVec::kvCombineMeasurements(std::vector<_KvColor*>& handles) {
  for (Patch& patch : *patches_) {
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(i, measured) || !measured) {
        reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvCombineMeasurements(): measuredColorByIndex() failed."));
        return false;
      }
      ColorValue* value = nullptr;
      if (!measured->colorValueByIndex(0, value) || !value) {
        reportPatchVecError(__LINE__, QStringLiteral("PatchVec::kvCombineMeasurements(): colorValue() failed."));
        return false;
      }
      handles.push_back(static_cast<_KvColor*>(*value));
    }
  }
  return true;
}

// Starts from an empty list, unlike kvAddTargets(), and prepares the screen colours at once
// instead of at the first drawing.
bool PatchVec::addTargets(const QList<QColor>& colors, DevDependentColorSpace_e kind) {
  patches_->clear();
  for (int i = 0; i < colors.size(); ++i) {
    patches_->append(Patch());
    Patch& patch = patches_->last();
    patch.setPatchIndex(i);
    ColorValue* value = ColorValue::colorValueFactory(colors[i], kind);
    if (value)
      computeDisplayColors(value);
    if (!patch.addTargetColor(value)) {
      reportPatchVecError(__LINE__, QStringLiteral("addTargetColor() failed."));
      return false;
    }
  }
  return true;
}

// Goes through all targets of a patch, not just the default one, and through each screen. The
// colour handed back is dropped, as the update is wanted for what the target itself keeps.
bool PatchVec::updateTargetRgbDisplay() {
  const int screens = desktopScreenCount();
  for (Patch& patch : *patches_) {
    for (int i = 0; i < patch.targetCount(); ++i) {
      ColorValue* target = nullptr;
      if (!patch.targetColorByIndex(i, target)) {
        reportPatchVecError(__LINE__, QStringLiteral("applyTransform failed."));
        return false;
      }
      for (int screen = 0; screen < screens; ++screen) {
        QColor color;
        target->updateRGB(screen, color);
      }
    }
  }
  return true;
}

// Takes each target's spectrum to L*a*b* under the default illuminant and observer, and from there
// through the profile to a device colour. Every patch therefore needs a spectral target. Failures
// return false without a log entry, and patches already converted keep their new target.
bool PatchVec::updateTargetsWithProfile(const QString& profilePath) {
  for (Patch& patch : *patches_) {
    ColorValue* value = nullptr;
    SpectralColorValue* spectral = nullptr;
    if (!patch.targetColor(KvCS_Spectral, value) || !value->toSpectral(spectral))
      return false;
    LabColorValue lab;
    if (!spectral->convertTo(lab, kDefaultIlluminant, kDefaultObserver))
      return false;
    ColorValue* device = nullptr;
    if (!lab.convertWithProfile(profilePath, device) || !device)
      return false;
    // The result is held back until the device colour is deleted, so it is freed whether or not
    // the patch accepted it; the patch does not take over this object.
    const bool stored = patch.setTargetColor(device);
    delete device;
    if (!stored)
      return false;
  }
  return true;
}

bool PatchVec::hasTargetColor(KvColorSpace colorSpace) const {
  // Without this test an empty list would pass, as the loop would find no patch to object.
  if (patches_->isEmpty())
    return false;
  for (const Patch& patch : std::as_const(*patches_)) {
    ColorValue* value = nullptr;
    if (!patch.targetColor(colorSpace, value))
      return false;
  }
  return true;
}

// Judges each patch by its first measurement only; a fitting value under a later condition does
// not count. The overload with a condition looks that condition up instead.
bool PatchVec::hasMeasuredColor(const ByFirstColorSpace& colorSpaces) const {
  if (patches_->isEmpty())
    return false;
  for (const Patch& patch : std::as_const(*patches_)) {
    MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColorByIndex(0, measured) || !satisfies(measured, colorSpaces))
      return false;
  }
  return true;
}

bool PatchVec::hasMeasuredColor(const ByFirstColorSpace& colorSpaces, eIlluminationMode condition) const {
  if (patches_->isEmpty())
    return false;
  for (const Patch& patch : std::as_const(*patches_)) {
    MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColor(condition, measured) || !satisfies(measured, colorSpaces))
      return false;
  }
  return true;
}

// Not the plain opposite of hasMeasuredColor(): for an empty list both are false, since no patch
// is there that could lack a reading.
bool PatchVec::hasIncompleteMeasuredColor(const ByFirstColorSpace& colorSpaces) const {
  for (const Patch& patch : std::as_const(*patches_)) {
    MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColorByIndex(0, measured) || !satisfies(measured, colorSpaces))
      return true;
  }
  return false;
}

// One patch whose first measurement fits is enough, so this tells a chart that has been started
// from one without any such reading.
bool PatchVec::hasAtLeastOneMeasuredColor(const ByFirstColorSpace& colorSpaces) const {
  for (const Patch& patch : std::as_const(*patches_)) {
    MeasuredColorValue* measured = nullptr;
    if (patch.measuredColorByIndex(0, measured) && satisfies(measured, colorSpaces))
      return true;
  }
  return false;
}

// Every patch must hold every condition asked for. An empty list of conditions is met by any list
// that has patches.
bool PatchVec::hasMeasurementConditions(const QVector<eIlluminationMode>& conditions) const {
  if (patches_->isEmpty())
    return false;
  for (const Patch& patch : std::as_const(*patches_)) {
    for (eIlluminationMode condition : conditions) {
      MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColor(condition, measured))
        return false;
    }
  }
  return true;
}

bool PatchVec::hasMeasurementCondition(eIlluminationMode condition) const {
  return hasMeasurementConditions(QVector<eIlluminationMode>{condition});
}

bool PatchVec::getMeasurementConditions(IlluminationModeList& conditions) const {
  if (patches_->isEmpty())
    return false;
  // The first patch speaks for the whole list; a patch further on may hold other conditions, which
  // hasMeasurementConditions() can check. With no patches the out value is left as it was.
  conditions = patches_->constFirst().mConditionList();
  return !conditions.isEmpty();
}

// Reads the first patch only and takes its default target as typical of the list. KvCS_None stands
// both for an empty list and for a first patch without a target.
KvColorSpace PatchVec::targetColorSpace() const {
  if (patches_->isEmpty())
    return KvCS_None;
  ColorValue* target = nullptr;
  if (!patches_->constFirst().targetColor(target))
    return KvCS_None;
  return KvColorSpace(target->colorSpace());
}

// Gives the highest row number, which is the number of rows only while rows count from 1. With
// rows 1 to 12 it gives 12, but after convertToZeroOrigin() it gives 11, so the counts have to be
// taken before that call. The same holds for columnCount().
int PatchVec::rowCount() const {
  int rows = 0;
  for (const Patch& patch : std::as_const(*patches_))
    rows = std::max(rows, patch.location().row());
  return rows;
}

int PatchVec::columnCount() const {
  int columns = 0;
  for (const Patch& patch : std::as_const(*patches_))
    columns = std::max(columns, patch.location().column());
  return columns;
}

// Subtracts one on each call without looking at the current origin: a row of 1 becomes 0, and a
// second call would make it -1.
void PatchVec::convertToZeroOrigin() {
  for (Patch& patch : *patches_) {
    patch.location().setRow(patch.location().row() - 1);
    patch.location().setColumn(patch.location().column() - 1);
  }
}

}  // namespace KvCT

// ---- Averaging, white point and calibration --------------------------------
namespace KvCT {
namespace {

QString expectedFound(const QString& expected, const QString& found) {
  return QStringLiteral("Expected: %1\nFound: %2").arg(expected, found);
}

QString conditionsDifferReport(const Patch& mine, const Patch& theirs) {
  return QCoreApplication::translate("QObject", "All files must contain the same set of measurement conditions.\n\n") +
         expectedFound(mine.mConditionString(), theirs.mConditionString());
}

}  // namespace

// The first list given to an empty object is taken over as it is, and later ones are added to it.
// Three readings thus mean three calls and then divideMeasurements(3). An empty list changes
// nothing yet returns true, so it must not be counted in the divisor. When false is returned, the
// report holds the text for the user.
bool PatchVec::sumMeasurements(const QList<Patch>& other, QString& report) {
  report.clear();
  if (other.isEmpty())
    return true;
  if (patches_->isEmpty()) {
    for (const Patch& patch : other)
      patches_->append(patch);
    return true;
  }
  if (patches_->size() != other.size()) {
    report = QCoreApplication::translate("QObject", "All files must have the same number of patches.\n\n") +
             expectedFound(QString::number(patches_->size()), QString::number(other.size()));
    return false;
  }
  // The first patches are compared up front so that a difference in the number of conditions is
  // found before any value is changed. Their kinds are checked patch by patch below.
  const int conditions = patches_->first().measuredColorCount();
  if (other.first().measuredColorCount() != conditions) {
    report = conditionsDifferReport(patches_->first(), other.first());
    return false;
  }
  for (int i = 0; i < patches_->size(); ++i) {
    const Patch& mine = (*patches_)[i];
    const Patch& theirs = other[i];
    for (int j = 0; j < conditions; ++j) {
      MeasuredColorValue* value = nullptr;
      if (!mine.measuredColorByIndex(j, value)) {
        report = QCoreApplication::translate("QObject", "Expected measurement condition not found at index %1.").arg(j);
        return false;
      }
      MeasuredColorValue* otherValue = nullptr;
      // Looked up by condition rather than by index, because two files may hold the same
      // conditions in a different order and M0 must not be added to M2.
      if (!theirs.measuredColor(value->measurementCondition(), otherValue)) {
        report = conditionsDifferReport(mine, theirs);
        return false;
      }
      // A refusal is logged by the sum itself and does not stop the others.
      value->sum(*otherValue);
    }
  }
  return true;
}

bool PatchVec::divideMeasurements(int count) {
  // A sum of one reading is already its own average.
  if (count == 1)
    return true;
  if (count == 0) {
    reportPatchVecError(
        __LINE__,
        QStringLiteral("PatchVec::divideMeasurements(): Attempted to divide by zero (ignored; data not changed)."));
    return false;
  }
  for (Patch& patch : *patches_) {
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      MeasuredColorValue* value = nullptr;
      if (!patch.measuredColorByIndex(j, value)) {
        reportPatchVecError(
            __LINE__,
            QStringLiteral("PatchVec::divideMeasurements(): Internal error - Expected measurement at index %1.").arg(j));
        return false;
      }
      value->divide(count);
    }
  }
  return true;
}

bool PatchVec::setMeasurements(const QVector<MeasuredColorValue*>& values) {
  // Values and patches are paired by position, so a difference in length is refused before any
  // patch is touched.
  if (values.size() != patches_->size()) {
    reportPatchVecError(__LINE__, QStringLiteral("PatchVec::setMeasurements(): patch length mismatch (%1, %2).")
                                      .arg(values.size())
                                      .arg(patches_->size()));
    return false;
  }
  for (int i = 0; i < values.size(); ++i)
    (*patches_)[i].setMeasuredColor(values[i]);
  return true;
}

// Averages the readings of all patches whose target is white, separately for each condition and
// colour space. Two whites with L* 94 and 96 add up to 190, and the division by 2 gives 95. The
// divisor is the number of white patches, so the mean holds when each of them carries the same
// conditions. Every patch needs a target in the given colour space, even one that is not white.
bool PatchVec::averageWhitePoint(Patch& result, KvColorSpace colorSpace) {
  result.clearMeasurements();
  int whiteCount = 0;
  for (const Patch& patch : *patches_) {
    ColorValue* target = nullptr;
    if (!patch.targetColor(colorSpace, target)) {
      reportPatchVecError(__LINE__, QStringLiteral("Target from colorspace %1 not found.").arg(int(colorSpace)));
      return false;
    }
    if (!target->isWhite())
      continue;
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(j, measured)) {
        reportPatchVecError(__LINE__, QStringLiteral("%1 measurement not found.").arg(j));
        return false;
      }
      MeasuredColorValue* sum = nullptr;
      if (result.measuredColor(measured->measurementCondition(), sum)) {
        // Only colour spaces already in the sum are added to, so the first white patch with this
        // condition decides which ones are averaged.
        for (ColorValue* value : measured->color().colorValues()) {
          ColorValue* into = nullptr;
          if (sum->colorValue(value->colorSpace(), into))
            *into += *value;
        }
      } else {
        // The first reading of a condition starts the sum as an object of its own; handing over
        // the patch's pointer would leave two patches holding one measurement.
        result.setMeasuredColor(new MeasuredColorValue(*measured));
      }
    }
    ++whiteCount;
  }
  if (whiteCount == 0) {
    const QString title = QCoreApplication::applicationName();
    const QString text = QCoreApplication::translate("KvCT::PatchVec", "No white patches found.");
    // The message goes through a hook that may be unset, so the log is the fallback. The result
    // was cleared at the start and holds no measurement here.
    if (CoreHooks::criticalOverActiveWindow)
      CoreHooks::criticalOverActiveWindow(title, text);
    else
      logError(QStringLiteral("KvCT::PatchVec::averageWhitePoint"), text);
    return false;
  }
  for (int j = 0; j < result.measuredColorCount(); ++j) {
    MeasuredColorValue* measured = nullptr;
    if (result.measuredColorByIndex(j, measured))
      for (ColorValue* value : measured->color().colorValues())
        *value /= double(whiteCount);
  }
  return true;
}

// Stops at the first white target and copies that patch out when the caller asks for it. A patch
// without a target ends the search with false, even if a white one follows.
bool PatchVec::hasTargetWhitePatch(Patch* whitePatch) const {
  for (const Patch& patch : std::as_const(*patches_)) {
    ColorValue* target = nullptr;
    if (!patch.targetColor(target)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::hasTargetWhitePatch(): targetColor() failed."));
      return false;
    }
    if (target->isWhite()) {
      if (whitePatch)
        *whitePatch = patch;
      return true;
    }
  }
  return false;
}

bool PatchVec::hasEqualTargets(const QList<Patch>& other, KvColorSpace colorSpace, double tolerance) const {
  if (patches_->isEmpty())
    return true;
  // The other list is read by this list's positions: a shorter one cannot
  // have equal targets, and reading past its end is no answer.
  if (other.size() < patches_->size()) {
    reportPatchVecError(__LINE__, QStringLiteral("PatchVec::hasEqualTargets(): patch count mismatch (%1, %2).")
                                      .arg(patches_->size())
                                      .arg(other.size()));
    return false;
  }
  // Surplus patches in the other list are not looked at: 10 patches here against 12 there can
  // still be equal. An empty list here equals any other.
  for (int i = 0; i < patches_->size(); ++i) {
    ColorValue* mine = nullptr;
    ColorValue* theirs = nullptr;
    if (!patches_->at(i).targetColor(colorSpace, mine) || !other[i].targetColor(colorSpace, theirs)) {
      reportPatchVecError(__LINE__, QStringLiteral("PatchVec::hasEqualTargets(): ColorValue not found for colorspace %1.")
                                        .arg(int(colorSpace)));
      return false;
    }
    if (!mine->withinTolerance(theirs, tolerance)) {
      reportPatchVecError(__LINE__,
                          QStringLiteral("PatchVec::hasEqualTargets(): targets differ at patch %1 (tolerance %2).")
                              .arg(i)
                              .arg(tolerance));
      return false;
    }
  }
  return true;
}

// Patches without a target in the value's colour space are passed over, not treated as errors. To
// find repeated targets, search again from the last hit plus one; a start at or past the end gives
// -1, which ends such a loop.
int PatchVec::indexOfTarget(const ColorValue& value, int start) const {
  if (start < 0 || start >= patches_->size())
    return -1;
  for (int i = start; i < patches_->size(); ++i) {
    ColorValue* target = nullptr;
    if (patches_->at(i).targetColor(value.colorSpace(), target) &&
        target->withinTolerance(const_cast<ColorValue*>(&value), 0.1))
      return i;
  }
  return -1;
}

// Only sets the standard recorded with each spectrum and leaves the spectral values to
// convertCalibration(). Measurements without a spectrum are skipped and do not make the call fail.
bool PatchVec::declareCalibration(eDeviceCalibrationStandard standard) {
  for (Patch& patch : *patches_) {
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(j, measured)) {
        reportPatchVecError(
            __LINE__,
            QStringLiteral("PatchVec::declareSpectralCalibration(): Measurement condition [%1] not found.").arg(j));
        return false;
      }
      ColorValue* value = nullptr;
      SpectralColorValue* spectral = nullptr;
      if (measured->colorValue(KvCS_Spectral, value) && value->toSpectral(spectral))
        spectral->setCalibrationStandard(standard);
    }
  }
  return true;
}

bool PatchVec::convertCalibration(eDeviceCalibrationStandard standard) {
  const int code = int(standard);
  // For these codes the call succeeds before any patch is read, so the spectra and L*a*b* values
  // stay as they are.
  if (code == -1 || code == 0 || code == 4 || code == 6)
    return true;
  const StandardSpectralConversion toLab(KvCS_Lab, kDefaultIlluminant, kDefaultObserver);
  for (Patch& patch : *patches_) {
    for (int j = 0; j < patch.measuredColorCount(); ++j) {
      MeasuredColorValue* measured = nullptr;
      if (!patch.measuredColorByIndex(j, measured)) {
        reportPatchVecError(
            __LINE__, QStringLiteral("PatchVec::convertCalibration(): Measurement condition [%1] not found.").arg(j));
        return false;
      }
      ColorValue* value = nullptr;
      SpectralColorValue* spectral = nullptr;
      if (!measured->colorValue(KvCS_Spectral, value) || !value->toSpectral(spectral))
        continue;
      // A spectrum the conversion refuses stays as it was.
      spectral->convertCalibration(standard);
      // L*a*b* is derived again from the spectrum so that the two agree after the conversion. The
      // measurement takes over the new value; if it cannot be computed, the new object is deleted
      // and the value stored before remains.
      auto* lab = new LabColorValue();
      if (spectral->convertTo(*lab, toLab)) {
        lab->setParentPatch(measured->parentPatch());
        measured->color().setColorValue(lab);
      } else {
        delete lab;
      }
    }
  }
  return true;
}

}  // namespace KvCT
