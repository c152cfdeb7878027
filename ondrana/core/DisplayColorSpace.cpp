/*
 * Configures the engine's matching record for one target colour space and answers its white point
 * and default tone curve from fixed values per kind. The factory makes an object, whose
 * constructor asks the engine for a record, and then sets the kind, which later answers depend on.
 * The record is optional: without it the engine step is skipped and the rest still works. The
 * object owns both the record and the primaries object and frees them at its end.
 */
#include "core/DisplayColorSpace.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Logger.h"
#include "core/RGBPrimaries.h"
#include "core/YxyColorValue.h"

#include <QMap>

namespace {

vdt::binder::Library& matchingEngine() { return vdt::binder::vantor(); }

// The engine's RGB colour space of each kind that has one.
const QMap<int, int>& engineColorSpaces() {
  // Program kind to engine code. The two numberings differ, so a kind must pass through here: kind
  // 4 goes out as 5, kind 5 as 4. Kinds 7 to 10 have no entry.
  static const QMap<int, int> table{{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {6, 7}};
  return table;
}

bool hasD65White(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 10; }

}  // namespace

DisplayColorSpace* DisplayColorSpace::factory(int kind) {
  auto* space = new DisplayColorSpace;
  // This fails only when the engine refuses the code. An object whose record could not be created
  // still passes and is returned.
  if (!space->setColorSpace(kind)) {
    delete space;
    logDisplayError(LOG_LOCATION, QStringLiteral("DisplayColorSpace::factory(%1) failed.").arg(kind));
    return nullptr;
  }
  return space;
}

DisplayColorSpace::DisplayColorSpace() {
  int64_t status = 0;
  try {
    matchingParams = matchingEngine().call(VDT_FN(KvDisplayMatchingParamsCreate), &status);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    // An engine without display matching: the kinds still answer their
    // white points and tone curves.
    logDisplayError(LOG_LOCATION, QString::fromUtf8(missing.what()));
    matchingParams = 0;
    return;
  }
  if (status != 0 || !matchingParams) {
    logDisplayError(LOG_LOCATION, QStringLiteral("KvDisplayMatchingParamsCreate failed, error = %1.").arg(status));
    matchingParams = 0;
  }
}

DisplayColorSpace::~DisplayColorSpace() {
  // Every failed creation leaves 0 here, so a release is sent only for a record that exists.
  if (matchingParams)
    matchingEngine().call(VDT_FN(KvDisplayMatchingParamsRelease), matchingParams);
  delete primaries;
}

bool DisplayColorSpace::setColorSpace(int newKind) {
  // The old state goes first, so a refusal by the engine leaves kind -1 and no primaries rather
  // than a mix of two kinds.
  custom = false;
  native = false;
  kind = -1;
  delete std::exchange(primaries, nullptr);
  const auto code = engineColorSpaces().constFind(newKind);
  // Without a matching record (its creation failed and was logged) there is
  // nothing to configure.
  if (code != engineColorSpaces().constEnd() && matchingParams) {
    int64_t status = 0;
    matchingEngine().call(VDT_FN(KvDisplayMatchingParamsSetRGBColorSpace), matchingParams,
                          int32_t(*code), &status);
    if (status != 0) {
      logDisplayError(LOG_LOCATION, QStringLiteral("KvDisplayMatchingParamsSetRGBColorSpace failed, error = %1.")
                                        .arg(status));
      return false;
    }
  }
  // Reached also by kinds without an engine code: kind 9 makes no call, yet gets its kind and
  // primaries and returns true.
  native = newKind == 6;
  custom = newKind == 7 || newKind == 8;
  kind = newKind;
  primaries = new RGBPrimaries(newKind);
  return true;
}

bool DisplayColorSpace::whitePointIlluminant(int& index) const {
  if (!hasD65White(kind))
    return false;
  index = 2;
  return true;
}

// Kinds 6, 7, 8 and the unset -1 have no fixed white; they return false and leave `xy` untouched.
bool DisplayColorSpace::whitePointXy(KvCT::xyColorValue& xy) const {
  if (hasD65White(kind))
    xy.setValue(0.3127, 0.3290);
  else if (kind == 4)
    xy.setValue(0.314, 0.351);
  else if (kind == 9)
    xy.setValue(0.310, 0.316);
  else
    return false;
  return true;
}

bool DisplayColorSpace::defaultGamma(double& gamma, QString& toneCurveName) const {
  switch (kind) {
    case 1:
      toneCurveName = QStringLiteral("sRGB");
      return false;
    case 4:
      // The float literal is widened, so the result is about 2.5999999, not the double 2.6; an
      // exact comparison with 2.6 fails.
      gamma = double(2.6f);
      toneCurveName = QObject::tr("Custom");
      return true;
    case 10:
      gamma = double(palSecamGamma);
      toneCurveName = QObject::tr("Custom");
      return true;
    default:
      gamma = double(2.2f);
      toneCurveName = QObject::tr("Standard (default)");
      return true;
  }
}
