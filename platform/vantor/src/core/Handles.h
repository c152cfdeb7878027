#pragma once
// The one table of engine objects behind every handle.
//
// A handle is (generation << 32) | (slot + 1): always greater than 0, and a
// slot that is reused gets a new generation, so a released handle never
// reaches the object that took its slot. Every area of the engine stores its
// objects here as subclasses of Object with their own Kind; a handle of the
// wrong kind is an error, never a cast.
//
// Objects are shared_ptr: a lookup hands out a reference that keeps the
// object alive while a call uses it, even if another thread releases the
// handle meanwhile. Hot paths that only read a few values use visit(), which
// runs under the table's shared lock without touching the reference count.

#include "core/Errors.h"
#include "core/RwLock.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace vantor {

enum class Kind : uint8_t {
  String = 1,
  Color,
  Profile,
  Transform,
  Illuminant,
  InkLimit,
  NameValueMap,
  DisplayInfo,
  // Printing half of the engine.
  BlackGeneration,
  PrinterParams,
  ProfileCreator,
  TestChartGenerator,
  ChartImage,
  GamutBoundary,
  SpotOptimizer,
  PreviewTransform,
  // Colour-space definitions and viewing conditions.
  ColorSpaceDefinition,
  ViewingEnvironment,
  ViewingBacklight,
  // Displays and their profiles, profile editing, built profiles.
  DisplayProfile,
  DisplayParams,
  EditableProfile,
  DeviceProfile,
  // Printer-profile extras: extra-ink generation and paper brightener data.
  InkGeneration,
  REZParams,
  // CxF3 documents and what selects their colour groups.
  Cxf3Stream,
  Cxf3ProcessFileParams,
  // Pictures.
  VantorImage,
  // Progress and stop of the long builds.
  ProgressControl,
  // Device-link parameters.
  LinkParams,
  // Scanner input profiles: their build settings and figures, and the
  // profiles built with their statistics.
  InputParams,
  InputProfile,
  // The printers the system offers.
  PrinterFinder,
  // Display calibration: the profile object of a run and the colour space
  // a display is matched to.
  DisplayProfileObject,
  DisplayMatchingParams,
  // Device links opened for reading.
  Link,
};

class Object {
 public:
  virtual ~Object() = default;
  virtual Kind kind() const = 0;
};

template <Kind K>
class TypedObject : public Object {
 public:
  static constexpr Kind kKind = K;
  Kind kind() const override { return K; }
};

class HandleTable {
 public:
  static HandleTable& instance();

  int64_t add(std::shared_ptr<Object> object);

  // The object of a live handle of kind `kind`; throws KV_ERR_INVALID_HANDLE
  // for 0, negative, released or unknown handles and KV_ERR_TYPE_MISMATCH
  // for a handle of another kind.
  std::shared_ptr<Object> get(int64_t handle, Kind kind) const;

  template <typename T>
  std::shared_ptr<T> get(int64_t handle) const {
    return std::static_pointer_cast<T>(get(handle, T::kKind));
  }

  // Runs f(const T&) under the shared lock; the object must not be kept.
  template <typename T, typename F>
  auto visit(int64_t handle, F&& f) const {
    std::shared_lock lock(mutex_);
    return f(static_cast<const T&>(*lookup(handle, T::kKind)));
  }
  // Runs f(const A&, const B&) for two objects of possibly different kinds.
  template <typename A, typename B, typename F>
  auto visitPair(int64_t first, int64_t second, F&& f) const {
    std::shared_lock lock(mutex_);
    const auto& a = static_cast<const A&>(*lookup(first, A::kKind));
    const auto& b = static_cast<const B&>(*lookup(second, B::kKind));
    return f(a, b);
  }
  template <typename T, typename F>
  auto visit2(int64_t first, int64_t second, F&& f) const {
    std::shared_lock lock(mutex_);
    const auto& a = static_cast<const T&>(*lookup(first, T::kKind));
    const auto& b = static_cast<const T&>(*lookup(second, T::kKind));
    return f(a, b);
  }
  // Runs f(T&) under the exclusive lock, for the few mutable fields.
  template <typename T, typename F>
  auto modify(int64_t handle, F&& f) {
    std::unique_lock lock(mutex_);
    return f(static_cast<T&>(*lookup(handle, T::kKind)));
  }

  // Drops the table's reference; false when the handle is not a live object
  // of that kind (nothing happens then).
  bool release(int64_t handle, Kind kind);

  // Live objects of one kind (tests look for leaks with it).
  size_t count(Kind kind) const;

 private:
  struct Slot {
    uint32_t generation = 0;
    Kind kind{};  // copied from the object: a lookup reads only the slot
    std::shared_ptr<Object> object;
  };
  Object* lookup(int64_t handle, Kind kind) const {
    const uint64_t low = static_cast<uint64_t>(handle) & 0xffffffffu;
    const uint32_t generation = static_cast<uint32_t>(static_cast<uint64_t>(handle) >> 32);
    if (handle <= 0 || low == 0 || low > slots_.size())
      fail(KV_ERR_INVALID_HANDLE);
    const Slot& slot = slots_[low - 1];
    if (!slot.object || slot.generation != generation)
      fail(KV_ERR_INVALID_HANDLE);
    if (slot.kind != kind)
      fail(KV_ERR_TYPE_MISMATCH);
    return slot.object.get();
  }

  mutable RwLock mutex_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

inline HandleTable& handles() { return HandleTable::instance(); }

template <typename T, typename... Args>
int64_t makeHandle(Args&&... args) {
  return handles().add(std::make_shared<T>(std::forward<Args>(args)...));
}

// Changes the object of kind T behind a handle from an exported setter: a
// wrong handle or a refused value becomes the error code, never an exception.
template <typename T, typename F>
void changeObject(KvHandle h, int64_t* error, F&& f) {
  guarded<int>(error, 0, [&] {
    handles().modify<T>(h, [&](T& object) { f(object); });
    return 0;
  });
}

} // namespace vantor
