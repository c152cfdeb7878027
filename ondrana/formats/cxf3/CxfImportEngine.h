#pragma once
// The engine calls the CxF3 import and the colour-group reader share: the
// stream, colour and string functions by name, and holders that give the
// colours and strings the engine hands out back to it on every way out.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "core/Patch.h"
#include "core/UniStringHolder.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cxfimport {

inline vdt::binder::Library& engine() { return vdt::binder::vantor(); }

// The text of an engine string; empty for none.
inline QString engineText(int64_t string) {
  if (!string)
    return QString();
  const char* utf8 = engine().call(VDT_FN(KvUniStringToUtf8), string);
  return QString::fromUtf8(utf8 ? utf8 : "");
}

inline void releaseString(int64_t string) {
  if (string)
    engine().call(VDT_FN(KvUniStringRelease), string);
}

// An engine string handed out to the caller, released with the holder.
class OwnedString {
 public:
  OwnedString() = default;
  ~OwnedString() { releaseString(handle); }
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  QString text() const { return engineText(handle); }
  int64_t handle = 0;
};

// Colours handed out by the engine: copied out of the engine's array (which
// the next call of the same function reuses) and released with the holder.
class OwnedColors {
 public:
  OwnedColors() = default;
  ~OwnedColors() { release(); }
  OwnedColors(const OwnedColors&) = delete;
  OwnedColors& operator=(const OwnedColors&) = delete;

  void take(const int64_t* colors, int32_t count) {
    release();
    if (colors && count > 0)
      colors_.assign(colors, colors + count);
  }
  void release() {
    if (!colors_.empty())
      engine().call(VDT_FN(KvReleaseChart), colors_.data(), int32_t(colors_.size()));
    colors_.clear();
  }
  // The colours, no longer released by the holder.
  std::vector<int64_t> handOver() {
    std::vector<int64_t> out;
    out.swap(colors_);
    return out;
  }
  int count() const { return int(colors_.size()); }
  const int64_t* data() const { return colors_.data(); }
  int64_t operator[](int i) const { return colors_[size_t(i)]; }

 private:
  std::vector<int64_t> colors_;
};

// Strings handed out in an engine array (group names): copied and released
// with the holder.
class OwnedStrings {
 public:
  OwnedStrings() = default;
  ~OwnedStrings() {
    for (int64_t s : strings_)
      releaseString(s);
  }
  OwnedStrings(const OwnedStrings&) = delete;
  OwnedStrings& operator=(const OwnedStrings&) = delete;
  void take(const int64_t* strings, int32_t count) {
    if (strings && count > 0)
      strings_.assign(strings, strings + count);
  }
  int count() const { return int(strings_.size()); }
  QString text(int i) const { return engineText(strings_[size_t(i)]); }

 private:
  std::vector<int64_t> strings_;
};

// KvCxf3GetColors: the group's colours into `colors`; false with err set.
inline bool getColors(int64_t stream, const QString& group, OwnedColors& colors, int64_t& err) {
  UniStringHolder name(group);
  const int64_t* array = nullptr;
  int32_t count = 0;
  err = 0;
  engine().call(VDT_FN(KvCxf3GetColors), stream,
                name.handle(), &array, &count, &err);
  if (err != 0)
    return false;
  colors.take(array, count);
  return true;
}

// KvCxf3GetColorsByColorSpace: each object's value in `colorSpace`, objects
// without one passed over; err 94 when the group holds none.
inline bool getColorsOfSpace(int64_t stream, const QString& group, int32_t colorSpace, OwnedColors& colors,
                             int64_t& err) {
  UniStringHolder name(group);
  const int64_t* array = nullptr;
  int32_t count = 0;
  err = 0;
  engine().call(VDT_FN(KvCxf3GetColorsByColorSpace), stream, name.handle(), colorSpace, &array, &count, &err);
  if (err != 0)
    return false;
  colors.take(array, count);
  return true;
}

// The colour spaces the group's objects hold, each once; false with err set.
inline bool colorSpacesOf(int64_t stream, const QString& group, std::vector<int32_t>& spaces, int64_t& err) {
  UniStringHolder name(group);
  const int32_t* array = nullptr;
  int32_t count = 0;
  err = 0;
  engine().call(VDT_FN(KvCxf3GetColorSpacesForGroupID), stream, name.handle(), &array, &count, &err);
  if (err != 0)
    return false;
  spaces.assign(array, array + (array && count > 0 ? count : 0));
  return true;
}

// The colour spaces a measured patch keeps from an object, in the order
// read: the spectrum first, then the values the file gives beside it
// (L*a*b*, XYZ, Yxy, LCh).
inline constexpr int32_t kMeasuredSpaces[] = {12, 1, 0, 4, 17};

// Colour i set beside patch i's measured values of `condition` (a value of
// the same space is replaced). False when a colour gives no value.
inline bool setBeside(QList<KvCT::Patch>& patches, eIlluminationMode condition, const OwnedColors& colors) {
  for (int i = 0; i < colors.count() && i < patches.size(); ++i) {
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(reinterpret_cast<_KvColor*>(colors[i]));
    if (!value || !patches[i].setMeasuredColor(condition, value))
      return false;
  }
  return true;
}

inline int32_t colorSpaceOf(int64_t color, int64_t& err) {
  err = 0;
  return engine().call(VDT_FN(KvColorGetColorSpace), color, &err);
}

inline int64_t coordinateCount(int64_t color, int64_t& err) {
  err = 0;
  return engine().call(VDT_FN(KvColorGetNumberOfCoordinates), color, &err);
}

// Every measured value the group's objects give, set beside the patches'
// measured values of `condition`, object i to patch i: an object lists its
// values in any order, and the first alone may not be all. A space that not
// every object gives cannot be matched to the patches and is passed over.
// False with err set when the engine fails.
inline bool addMeasuredValues(int64_t stream, const QString& group, eIlluminationMode condition,
                              QList<KvCT::Patch>& patches, int64_t& err) {
  std::vector<int32_t> held;
  if (!colorSpacesOf(stream, group, held, err))
    return false;
  for (int32_t space : kMeasuredSpaces) {
    if (std::find(held.begin(), held.end(), space) == held.end())
      continue;
    OwnedColors colors;
    if (!getColorsOfSpace(stream, group, space, colors, err))
      return false;
    if (colors.count() == patches.size() && !setBeside(patches, condition, colors))
      return false;
  }
  return true;
}

}  // namespace cxfimport
