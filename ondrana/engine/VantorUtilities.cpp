/*
 * Translates between Qt values and the engine's handles: name-value maps, colours, curve points
 * and profile text. It also holds the small tables that relate colour space numbers to names and
 * channel counts. Pairs given as text enter a map through addPair(), and maps are read back
 * through readPairs(), which takes a callback so that each public reader decides how an unreadable
 * value is reported. The functions keep no state between calls. Engine strings created or fetched
 * here are released before returning, whereas a colour handle that is returned passes to the
 * caller.
 */
#include "engine/VantorUtilities.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/DaylightWhite.h"
#include "core/EngineStrings.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/UniStringHolder.h"
#include "core/TestChartInfo.h"
#include "core/PatchVec.h"

#include <memory>
#include <vector>

namespace {
using Handle = int64_t;

// The zero check lets addPair() and readPairs() release without first asking whether the string
// was ever made.
void releaseString(Handle string) {
  if (string)
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), string);
}

void releaseColor(Handle color) {
  if (color)
    vdt::binder::vantor().call(VDT_FN(KvColorRelease), color);
}

// Adds one pair; the engine code, or -1 when a string could not be made.
int64_t addPair(Handle map, const QString& name, const QString& value) {
  // Both strings are attempted before either is tested, and both are released at the end, so the
  // failure of one doesn't leave the other behind.
  const Handle nameHandle = createUniString(name);
  const Handle valueHandle = createUniString(value);
  int64_t error = -1;
  if (nameHandle && valueHandle) {
    // From here on the engine's own code replaces the -1, which callers can therefore take to mean
    // that no add was attempted.
    error = 0;
    vdt::binder::vantor().call(VDT_FN(KvNameValueMapAddValue), map, nameHandle,
                               valueHandle, &error);
  }
  releaseString(nameHandle);
  releaseString(valueHandle);
  return error;
}

// The map's names, copied out of the engine's array (which the next call on
// this thread may reuse). False when the engine cannot list them.
bool mapNames(Handle map, std::vector<Handle>& names, int64_t& error) {
  int32_t count = 0;
  error = 0;
  const Handle* array =
      vdt::binder::vantor().call(VDT_FN(KvNameValueMapGetNames), map, &count, &error);
  // A null array counts as a failure even if the error code is 0, so a caller may see false
  // together with code 0.
  if (error != 0 || !array)
    return false;
  // The caller takes over the name handles copied here and has to release each one, as readPairs()
  // does.
  names.assign(array, array + count);
  return true;
}


// Reads every pair; reports each unreadable value's name through `onValueFailure`.
template <typename OnValueFailure>
bool readPairs(Handle map, QMap<QString, QString>& pairs, int64_t& listError, OnValueFailure onValueFailure) {
  // The result tells only whether the names could be listed. A value that can't be read goes to
  // the callback, is left out of the pairs and doesn't stop the loop. If a name occurs twice, the
  // later value replaces the earlier one.
  std::vector<Handle> names;
  if (!mapNames(map, names, listError))
    return false;
  auto& engine = vdt::binder::vantor();
  for (Handle name : names) {
    int64_t error = 0;
    const Handle value = engine.call(VDT_FN(KvNameValueMapGetValue), map, name, &error);
    if (error != 0 || !value)
      onValueFailure(uniStringToText(name));
    else
      pairs.insert(uniStringToText(name), uniStringToText(value));
    releaseString(value);
  }
  // The names serve as lookup keys and as text for the callback, so they are released only after
  // the loop.
  for (Handle name : names)
    releaseString(name);
  return true;
}
} // namespace

QList<double> VantorUtilities::convertColorTempTo_xy(int kelvin) { return DaylightWhite::convertColorTempTo_xy(kelvin); }

QList<double> VantorUtilities::standardDaylight_xy(int index) { return DaylightWhite::standardDaylight_xy(index); }

// Numbers without an entry give an empty string. That includes 12, for which
// channelCountForColorSpace() does have a channel count.
QString VantorUtilities::colorSpaceName(int colorSpace) {
  switch (colorSpace) {
    case 0: return tr("XYZ");
    case 1: return tr("Lab");
    case 2: return tr("Luv");
    case 3: return tr("Ycb");
    case 4: return tr("Yxy");
    case 5: return tr("RGB");
    case 6: return tr("Gray");
    case 7: return tr("Hsv");
    case 8: return tr("Hls");
    case 9: return tr("CMYK");
    case 10: return tr("CMY");
    case 13: return tr("5 CLR");
    case 14: return tr("6 CLR");
    case 15: return tr("7 CLR");
    case 16: return tr("8 CLR");
    case 17: return tr("Lch");
    default: return QString();
  }
}

// A pair that can't be added is logged and skipped, and the rest still go in. The caller gets no
// sign of it, so the overload with a message is the one to use when that matters.
void VantorUtilities::toNameValueMap(int64_t map, const QMap<QString, QString>& pairs) {
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
    if (addPair(map, it.key(), it.value()) != 0)
      logError(LOG_LOCATION, QStringLiteral("Error converting QMap entry to KvnameValueMap entry. key: %1").arg(it.key()));
}

// Carries on after a failure as well, so false can mean a partly filled map. With several failures
// the message names the last key, and on success it isn't touched.
bool VantorUtilities::toNameValueMap(int64_t map, const QMap<QString, QString>& pairs, QString& message) {
  bool ok = true;
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
    if (addPair(map, it.key(), it.value()) != 0) {
      message = QStringLiteral("Error converting QMap entry to KvnameValueMap entry. key: %1").arg(it.key());
      ok = false;
    }
  }
  return ok;
}

// Works on strings the caller already holds, which remain the caller's to release.
bool VantorUtilities::addNameValue(int64_t map, int64_t name, int64_t value) {
  int64_t error = 0;
  vdt::binder::vantor().call(VDT_FN(KvNameValueMapAddValue), map, name, value,
                             &error);
  return error == 0;
}

bool VantorUtilities::addNameValue(int64_t map, const QString& name, const QString& value) {
  return addPair(map, name, value) == 0;
}

// Hands out the code itself instead of a yes or no: 0 for success, -1 when a string couldn't be
// made, otherwise the engine's code.
int64_t VantorUtilities::addNameValueStatus(int64_t map, const QString& name, const QString& value) {
  return addPair(map, name, value);
}

// Returns whatever could be read. A map that can't be listed gives an empty result, which only the
// log tells apart from an empty map.
QMap<QString, QString> VantorUtilities::fromNameValueMap(int64_t map) {
  QMap<QString, QString> pairs;
  int64_t error = 0;
  const bool listed = readPairs(map, pairs, error, [](const QString& name) {
    logError(LOG_LOCATION, QStringLiteral("Error converting KvnameValueMap entry to QMap entry. key: %1").arg(name));
  });
  if (!listed)
    logError(LOG_LOCATION, QStringLiteral("Error converting KvnameValueMap to QMap."));
  return pairs;
}

// Readable pairs are inserted even when the result is false, and entries already in the caller's
// map stay unless a name matches. The message keeps the last value failure, or the listing
// failure.
bool VantorUtilities::fromNameValueMap(int64_t map, QMap<QString, QString>& pairs, QString& message) {
  int64_t error = 0;
  bool ok = true;
  const bool listed = readPairs(map, pairs, error, [&](const QString& name) {
    message = QStringLiteral("Error converting KvnameValueMap entry to QMap entry. key: %1").arg(name);
    ok = false;
  });
  if (!listed) {
    message = QStringLiteral("Error converting KvnameValueMap to QMap.");
    return false;
  }
  return ok;
}

// More lenient than the overload above: unreadable values are logged but the result is still true.
// Only a failed listing returns false.
bool VantorUtilities::loadCxf3NameValueMap(int64_t map, QMap<QString, QString>& pairs) {
  int64_t error = 0;
  const bool listed = readPairs(map, pairs, error, [](const QString& name) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorUtilities::loadCxf3NameValueMap(): Error getting value for name '%1'.").arg(name));
  });
  if (!listed) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorUtilities::loadCxf3NameValueMap(): KvNameValueMapGetNames() failed. Error = %1.").arg(error));
    return false;
  }
  return true;
}

QList<double> VantorUtilities::toDoubleList(const double* values, int count) {
  QList<double> list;
  for (int i = 0; values && i < count; ++i)
    list << values[i];
  return list;
}

// The array must have room for every value in the list, since its size isn't passed. A null array
// is ignored.
void VantorUtilities::toDoubleArray(const QList<double>& values, double* out) {
  for (int i = 0; out && i < values.size(); ++i)
    out[i] = values[i];
}

// Splits the points into two parallel arrays, each of which needs room for points.size() values.
// Null arrays and an empty list both give -1 rather than 0, so callers have to clamp the result
// before using it as a count.
int VantorUtilities::curvePointsToArrays(const QList<BlackCoordinate>& points, double* x, double* y) {
  if (!x || !y || points.isEmpty())
    return -1;
  for (int i = 0; i < points.size(); ++i) {
    x[i] = points[i].x();
    y[i] = points[i].y();
  }
  return points.size();
}

// Expects exactly one bit. From 8 upwards each doubling adds a channel: 8 gives 4, 16 gives 5 and
// 128 gives 8. Combined flags such as 3 give -1.
int VantorUtilities::channelCountForKindFlag(int kindFlag) {
  switch (kindFlag) {
    case 1:
    case 2:
    case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    case 32: return 6;
    case 64: return 7;
    case 128: return 8;
    default: return -1;
  }
}

int VantorUtilities::channelCountForColorSpace(int colorSpace) {
  if ((colorSpace >= 0 && colorSpace <= 8) || colorSpace == 10 || colorSpace == 17)
    return 3;
  if (colorSpace == 9)
    return 4;
  if (colorSpace == 12)
    return 36;
  // The spaces for five to eight channels are numbered in sequence, so subtracting 8 gives the
  // count: 13 becomes 5 and 16 becomes 8.
  if (colorSpace >= 13 && colorSpace <= 16)
    return colorSpace - 8;
  return -1;
}

// Reverses channelCountForColorSpace() only for four to eight channels, for example 6 to 14. Three
// channels always give RGB, so Lab, number 1, doesn't survive the round trip.
int VantorUtilities::colorSpaceForChannelCount(int channels) {
  if (channels == 3)
    return KvCT::KvCS_RGB;
  if (channels == 4)
    return KvCT::KvCS_CMYK;
  if (channels >= 5 && channels <= 8)
    return channels + 8;
  return KvCT::KvCS_None;
}

// The colour space follows from the number of values alone, so three values always make an RGB
// colour, whatever they were measured as. The result is 0 on an error. Otherwise the caller owns
// the handle and must release it.
int64_t VantorUtilities::colorFromDoubleList(const QList<double>& values) {
  const std::vector<double> coordinates(values.cbegin(), values.cend());
  int64_t error = 0;
  const Handle color = vdt::binder::vantor().call(VDT_FN(KvColorCreate), coordinates.data(), int32_t(coordinates.size()), int32_t(colorSpaceForChannelCount(values.size())),
      int64_t{0}, &error);
  if (error != 0) {
    releaseColor(color);
    return 0;
  }
  return color;
}

void VantorUtilities::doubleVectorToArray(const QVector<double>& values, double* out) {
  for (int i = 0; out && i < values.size(); ++i)
    out[i] = values[i];
}

QVector<double> VantorUtilities::arrayToDoubleVector(const double* values, int count) {
  QVector<double> vector;
  for (int i = 0; values && i < count; ++i)
    vector << values[i];
  return vector;
}

// Both ends are included: first 2 and last 4 give three values. The list is empty if first is
// greater than last or the array is null.
QList<double> VantorUtilities::arrayRangeToList(const double* values, int first, int last) {
  QList<double> list;
  for (int i = first; values && i <= last; ++i)
    list << values[i];
  return list;
}

// Lab wins only when XYZ is present too. Without XYZ, Yxy and then spectral values come before
// Lab, so a colour with Lab and spectral data but no XYZ yields spectral.
int VantorUtilities::preferredColorSpace(const KvCT::MeasuredColorValue& color) {
  const bool xyz = color.colorValueCount(KvCT::KvCS_XYZ) > 0;
  const bool lab = color.colorValueCount(KvCT::KvCS_Lab) > 0;
  if (xyz && lab)
    return KvCT::KvCS_Lab;
  if (xyz)
    return KvCT::KvCS_XYZ;
  for (KvCT::KvColorSpace space : {KvCT::KvCS_Yxy, KvCT::KvCS_Spectral, KvCT::KvCS_Lab})
    if (color.colorValueCount(space) > 0)
      return space;
  return KvCT::KvCS_None;
}

// Charts with colour space index 0 or 1 have no extra inks, and nothing is sent for them, which
// counts as success. Only 2 to 5 lead to an engine call.
bool VantorUtilities::setExtraColorNames(int64_t params, TestChartInfo& chart) {
  const int index = chart.colorSpace;
  if (index == 0 || index == 1)
    return true;
  if (index < 2 || index > 5) {
    logError(LOG_LOCATION, QString("Unsupported colorspace: %1").arg(index));
    return false;
  }
  // Index 2 stands for one extra ink and index 5 for four. The channels passed to getPlusNColor()
  // count from 1, so index 4 asks for channels 1, 2 and 3.
  const int extraInks = index - 1;
  // The vector may grow while names holds raw handles. With unique_ptr only the pointers move, so
  // each holder stays alive and its handle valid until the engine call is done.
  std::vector<std::unique_ptr<UniStringHolder>> holders;
  std::vector<int64_t> names;
  for (int channel = 1; channel <= extraInks; ++channel) {
    holders.push_back(std::make_unique<UniStringHolder>(chart.getPlusNColor(channel).getName()));
    names.push_back(holders.back()->handle());
  }
  int64_t err = 0;
  vdt::binder::vantor().call(VDT_FN(KvProfilePrinterParamsSetExtraColorNames), params, names.data(), int32_t(names.size()), &err);
  // The holders release the name strings on every path.
  if (err != 0) {
    logError(LOG_LOCATION,
             QString("Error marshaling patch data to cxf. Error occurred while adding N-Color names. Error code: %1")
                 .arg(err));
    return false;
  }
  return true;
}

// Appends one colour per patch in patch order. The first patch without a usable measurement ends
// it with false, and the colours appended before that stay in the list. The pointers come from the
// patches' own values, so the patches have to outlive their use.
bool VantorUtilities::measuredColorHandles(KvCT::PatchVec& patches, eIlluminationMode condition,
                                           QVector<_KvColor*>& colors, KvCT::KvColorSpace preferred) {
  for (int i = 0; i < patches.count(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patches[i].measuredColor(condition, measured) || !measured)
      return false;
    // The preferred space is tried first. If none is preferred or the patch lacks it, the first
    // stored value is used, so the resulting colours can be in different spaces.
    if ((preferred == KvCT::KvCS_None || !measured->colorValue(preferred, value)) &&
        !measured->colorValueByIndex(0, value))
      return false;
    if (!value)
      return false;
    colors.append(static_cast<_KvColor*>(*value));
  }
  return true;
}

// Returns an empty string on failure without logging it. A text that arrives together with an
// error code isn't read but is still released.
QString VantorUtilities::profileCxfData(const QString& profilePath) {
  UniStringHolder path(profilePath);
  int64_t err = 0;
  auto& engine = vdt::binder::vantor();
  const int64_t text = engine.call(VDT_FN(KvProfileGetCxfDataBuffer), path.handle(), &err);
  QString data;
  if (err == 0 && text) {
    // The characters are converted into the QString here, before the engine string they were read
    // from is released.
    const char* utf8 = engine.call(VDT_FN(KvUniStringToUtf8), text);
    data = QString::fromUtf8(utf8 ? utf8 : "");
  }
  if (text)
    engine.call(VDT_FN(KvUniStringRelease), text);
  return data;
}
