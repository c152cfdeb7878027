/*
 * Objects sit in a vector of slots that never shrinks; release puts a slot's index on a free
 * stack, and add reuses the latest one before growing the vector. Adding and releasing hold the
 * lock exclusively, because growth moves the slots that get and count read under a shared lock.
 */
#include "core/Handles.h"

#include <mutex>

namespace vantor {

namespace {
constexpr uint32_t kMaxGeneration = 0x7fffffffu;  // keeps handles positive
constexpr size_t kMaxSlots = 0xfffffffeu;
} // namespace

HandleTable& HandleTable::instance() {
  // Never destroyed: handles may be released from static destructors of the
  // programs after this library's own statics would be gone.
  static HandleTable* table = new HandleTable;
  return *table;
}

int64_t HandleTable::add(std::shared_ptr<Object> object) {
  if (!object)
    fail(KV_ERR_MEM_ALLOC);
  std::unique_lock lock(mutex_);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (slots_.size() >= kMaxSlots)
      fail(KV_ERR_MEM_ALLOC);
    slots_.emplace_back();
    index = static_cast<uint32_t>(slots_.size() - 1);
  }
  Slot& slot = slots_[index];
  // The generation changes on reuse; until then the empty object pointer makes the old handle
  // invalid. After 0x7fffffff it restarts at 1.
  slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
  slot.kind = object->kind();
  slot.object = std::move(object);
  // Slot 0 at generation 1 gives 0x100000001.
  return (static_cast<int64_t>(slot.generation) << 32) | (static_cast<int64_t>(index) + 1);
}

std::shared_ptr<Object> HandleTable::get(int64_t handle, Kind kind) const {
  std::shared_lock lock(mutex_);
  lookup(handle, kind);
  return slots_[(static_cast<uint64_t>(handle) & 0xffffffffu) - 1].object;
}

bool HandleTable::release(int64_t handle, Kind kind) {
  // The lock is not recursive, so a destructor that used the table under it would spin forever.
  std::shared_ptr<Object> dropped;  // destroyed after the lock is let go
  {
    std::unique_lock lock(mutex_);
    try {
      lookup(handle, kind);
    } catch (const Error&) {
      return false;
    }
    const uint32_t index = static_cast<uint32_t>((static_cast<uint64_t>(handle) & 0xffffffffu) - 1);
    dropped = std::move(slots_[index].object);
    slots_[index].object.reset();
    free_.push_back(index);
  }
  return true;
}

size_t HandleTable::count(Kind kind) const {
  std::shared_lock lock(mutex_);
  size_t n = 0;
  for (const Slot& s : slots_)
    if (s.object && s.kind == kind)
      ++n;
  return n;
}

} // namespace vantor
