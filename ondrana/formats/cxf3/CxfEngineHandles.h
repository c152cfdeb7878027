#pragma once
// Engine objects the CxF3 text operations obtain, released when the scope
// ends, on success and failure alike, and the small conversions they share.

#include "Binder.h"
#include "EngineFace.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "engine/Exception.h"
#include "core/UniStringHolder.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace cxfhandles {

inline vdt::binder::Library& engine() { return vdt::binder::vantor(); }

// One engine object and the engine call that releases it.
using Held = vdt::engine::Held;

struct String : Held {
  explicit String(int64_t handle = 0) : Held(VDT_FN(KvUniStringRelease), handle) {}
};
struct NameValueMap : Held {
  explicit NameValueMap(int64_t handle = 0) : Held(VDT_FN(KvNameValueMapRelease), handle) {}
};
struct PrinterParams : Held {
  explicit PrinterParams(int64_t handle = 0) : Held(VDT_FN(KvProfilePrinterParamsRelease), handle) {}
};
struct DisplayParams : Held {
  explicit DisplayParams(int64_t handle = 0) : Held(VDT_FN(KvProfileDisplayParamsRelease), handle) {}
};

// A CxF3 stream, closed at the end of the scope.
class Stream {
 public:
  Stream() { handle_ = engine().call(VDT_FN(KvCxf3OpenStream), &openError_); }
  ~Stream() {
    if (handle_) {
      int64_t err = 0;
      engine().call(VDT_FN(KvCxf3CloseStream), handle_, &err);
    }
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  bool isOpen() const { return openError_ == 0 && handle_ != 0; }
  int64_t openError() const { return openError_; }
  int64_t get() const { return handle_; }

 private:
  int64_t handle_ = 0;
  int64_t openError_ = 0;
};

// Colours the engine hands out: the array is the engine's and valid only
// until its next call, the colours are new and the caller's. They are copied
// at once and released (KvReleaseChart) at the end of the scope.
class Colors {
 public:
  Colors() = default;
  ~Colors() { clear(); }
  Colors(const Colors&) = delete;
  Colors& operator=(const Colors&) = delete;
  void take(const int64_t* colors, int count) {
    clear();
    if (colors && count > 0)
      handles_.assign(colors, colors + count);
    received_ = colors != nullptr;
  }
  void clear() {
    if (!handles_.empty())
      engine().call(VDT_FN(KvReleaseChart), handles_.data(), int32_t(handles_.size()));
    handles_.clear();
    received_ = false;
  }
  // Whether the engine gave an array at all (it may be empty).
  bool received() const { return received_; }
  int count() const { return int(handles_.size()); }
  _KvColor* const* data() const { return reinterpret_cast<_KvColor* const*>(handles_.data()); }
  // The handles, to put in another order (each still held once).
  std::vector<int64_t>& handles() { return handles_; }

 private:
  std::vector<int64_t> handles_;
  bool received_ = false;
};

// The engine's view of colour handles the patches own.
inline const int64_t* handles(const std::vector<_KvColor*>& colors) {
  return colors.empty() ? nullptr : reinterpret_cast<const int64_t*>(colors.data());
}
inline const int64_t* handles(const QVector<_KvColor*>& colors) {
  return colors.isEmpty() ? nullptr : reinterpret_cast<const int64_t*>(colors.constData());
}

inline QString text(int64_t string) { return vdt::engine::utf8Text(string); }

// The text of an engine string handed to the caller, which is released;
// empty for none.
inline QString takeText(int64_t string) {
  if (!string)
    return QString();
  const QString text = UniStringHolder(string).text();
  engine().call(VDT_FN(KvUniStringRelease), string);
  return text;
}

// Releases colours the engine handed out, straight from its array.
inline void releaseColors(const int64_t* colors, int32_t count) {
  if (colors && count > 0)
    engine().call(VDT_FN(KvReleaseChart), colors, count);
}

inline int64_t newString(const QString& text) { return vdt::engine::newString(text); }

// The targets, measurements and custom attributes of a patch-set text, read
// through a stream of their own. Throws Exception naming `location` when the
// stream, the map or the read fails, or the text holds no targets.
struct PatchSetData {
  Stream stream;
  NameValueMap attributes;
  Colors targets;
  Colors measurements;
};

inline void unmarshalPatchSet(int64_t text, PatchSetData& data, const QString& location) {
  if (!data.stream.isOpen())
    throw Exception(QStringLiteral("%1 -> Error opening stream.").arg(location));
  int64_t err = 0;
  data.attributes.reset(engine().call(VDT_FN(KvNameValueMapCreate), &err));
  if (err != 0)
    throw Exception(QStringLiteral("%1 -> Error creating customAttributes.").arg(location));
  const int64_t* targetArray = nullptr;
  const int64_t* measurementArray = nullptr;
  int32_t count = 0;
  String message;
  engine().call(VDT_FN(KvPatchDataWithCustomAttributesUnmarshalFromCxf3), data.stream.get(), text, &targetArray, &count,
      &measurementArray, data.attributes.get(), message.out(), &err);
  data.targets.take(targetArray, count);
  data.measurements.take(measurementArray, count);
  if (!data.attributes || err != 0 || !targetArray || count == 0)
    throw Exception(QStringLiteral("%1 -> Error unmarshalling Patch Set info from Cxf. Error: %2")
                        .arg(location)
                        .arg(cxfhandles::text(message.get())));
}

}  // namespace cxfhandles
