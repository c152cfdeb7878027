#pragma once
// The instrument framework's functions as the profiling program calls them.
// The framework is never linked: each call looks its function up by name in
// the bundled library (vdt::binder), so a missing library or function raises
// vdt::binder::FunctionNotFoundException at that call.
//
// Objects are counted references (KvTypeRef, 0 for none). Results of Create
// and Copy functions belong to the caller, who gives them back with KvRelease;
// Get results are borrowed.

#include "Binder.h"

#include <cstdint>
#include <string>

namespace KorvelDevice {

using KvTypeRef = int64_t;

namespace kv {

template <typename Signature, typename... Args>
inline auto call(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}

// Callbacks the framework calls with the context given at registration.
using DeviceCallback = void (*)(int64_t context, KvTypeRef device, int64_t event);
using ResponseCallback = void (*)(int64_t context, KvTypeRef response);

// Objects
inline KvTypeRef KvRetain(KvTypeRef o) { return call<int64_t(int64_t)>("KvRetain", o); }
inline void KvRelease(KvTypeRef o) { call<void(int64_t)>("KvRelease", o); }
inline bool KvEqual(KvTypeRef a, KvTypeRef b) { return call<bool(int64_t, int64_t)>("KvEqual", a, b); }
inline int64_t KvGetTypeID(KvTypeRef o) { return call<int64_t(int64_t)>("KvGetTypeID", o); }
inline int64_t KvStringGetTypeID() { return call<int64_t()>("KvStringGetTypeID"); }
inline int64_t KvNumberGetTypeID() { return call<int64_t()>("KvNumberGetTypeID"); }
inline int64_t KvArrayGetTypeID() { return call<int64_t()>("KvArrayGetTypeID"); }
inline int64_t KvDictionaryGetTypeID() { return call<int64_t()>("KvDictionaryGetTypeID"); }
inline KvTypeRef KvDynamicCast(KvTypeRef o, const char* typeName) {
  return call<int64_t(int64_t, const char*)>("__KvDynamicCastHelper", o, typeName);
}

// Strings and numbers
inline KvTypeRef KvConstStringCreateWithCString(const char* t) {
  return call<int64_t(const char*)>("KvConstStringCreateWithCString", t);
}
inline KvTypeRef KvStringWithCStringUsingEncoding(const char* t, int64_t encoding) {
  return call<int64_t(const char*, int64_t)>("KvStringWithCStringUsingEncoding", t, encoding);
}
inline KvTypeRef KvStringCreateWithCString(const char* t) {
  return call<int64_t(const char*)>("KvStringCreateWithCString", t);
}
inline const char* KvStringGetCString(KvTypeRef s) { return call<const char*(int64_t)>("KvStringGetCString", s); }
inline double KvStringGetDoubleValue(KvTypeRef s) { return call<double(int64_t)>("KvStringGetDoubleValue", s); }
inline int64_t KvStringGetIntValue(KvTypeRef s) { return call<int64_t(int64_t)>("KvStringGetIntValue", s); }
inline bool KvStringGetBoolValue(KvTypeRef s) { return call<bool(int64_t)>("KvStringGetBoolValue", s); }
inline int64_t KvNumberGetInteger(KvTypeRef n) { return call<int64_t(int64_t)>("KvNumberGetInteger", n); }
inline bool KvNumberGetBoolean(KvTypeRef n) { return call<bool(int64_t)>("KvNumberGetBoolean", n); }
inline float KvNumberGetFloat(KvTypeRef n) { return call<float(int64_t)>("KvNumberGetFloat", n); }

// Arrays, dictionaries, data
inline int64_t KvArrayGetCount(KvTypeRef a) { return call<int64_t(int64_t)>("KvArrayGetCount", a); }
inline KvTypeRef KvArrayGetValueAtIndex(KvTypeRef a, int64_t i) {
  return call<int64_t(int64_t, int64_t)>("KvArrayGetValueAtIndex", a, i);
}
inline int64_t KvDictionaryGetCount(KvTypeRef d) { return call<int64_t(int64_t)>("KvDictionaryGetCount", d); }
inline KvTypeRef KvDictionaryGetKeyAtIndex(KvTypeRef d, int64_t i) {
  return call<int64_t(int64_t, int64_t)>("KvDictionaryGetKeyAtIndex", d, i);
}
inline KvTypeRef KvDictionaryGetObjectForKey(KvTypeRef d, KvTypeRef key) {
  return call<int64_t(int64_t, int64_t)>("KvDictionaryGetObjectForKey", d, key);
}
inline KvTypeRef KvDataCreateWithBytes(const void* bytes, int64_t length) {
  return call<int64_t(const void*, int64_t)>("KvDataCreateWithBytes", bytes, length);
}
inline KvTypeRef KvCoderCopyDecodedObjectFromData(KvTypeRef data) {
  return call<int64_t(int64_t)>("KvCoderCopyDecodedObjectFromData", data);
}

// Device centre
inline KvTypeRef KvDeviceCenterGetDistributedCenter() { return call<int64_t()>("KvDeviceCenterGetDistributedCenter"); }
inline int64_t KvDeviceCenterRunLoopOnce() { return call<int64_t()>("KvDeviceCenterRunLoopOnce"); }
inline void KvDeviceCenterRegisterDeviceObserver(KvTypeRef c, int64_t observer, KvTypeRef name, DeviceCallback cb) {
  call<void(int64_t, int64_t, int64_t, DeviceCallback)>("KvDeviceCenterRegisterDeviceObserver", c, observer, name, cb);
}
inline void KvDeviceCenterUnregisterDeviceObserver(KvTypeRef c, int64_t observer, KvTypeRef name) {
  call<void(int64_t, int64_t, int64_t)>("KvDeviceCenterUnregisterDeviceObserver", c, observer, name);
}
inline void KvDeviceCenterRegisterCommandResponseObserver(KvTypeRef c, int64_t observer, KvTypeRef name,
                                                          ResponseCallback cb, bool flag) {
  call<void(int64_t, int64_t, int64_t, ResponseCallback, bool)>("KvDeviceCenterRegisterCommandResponseObserver", c,
                                                                observer, name, cb, flag);
}
inline void KvDeviceCenterUnregisterCommandResponseObserver(KvTypeRef c, int64_t observer, KvTypeRef name) {
  call<void(int64_t, int64_t, int64_t)>("KvDeviceCenterUnregisterCommandResponseObserver", c, observer, name);
}
inline void KvDeviceCenterRegisterSourceName(KvTypeRef c, KvTypeRef name) {
  call<void(int64_t, int64_t)>("KvDeviceCenterRegisterSourceName", c, name);
}
inline KvTypeRef KvDeviceCenterGetDeviceByPath(KvTypeRef c, KvTypeRef path) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceCenterGetDeviceByPath", c, path);
}
inline KvTypeRef KvDeviceCenterGetDeviceByName(KvTypeRef c, KvTypeRef name) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceCenterGetDeviceByName", c, name);
}
inline KvTypeRef KvDeviceCenterCopyDevicesWithName(KvTypeRef c, KvTypeRef name) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceCenterCopyDevicesWithName", c, name);
}

// Devices
#define KV_DEVICE_GETTER(type, name) \
  inline type name(KvTypeRef d) { return call<type(int64_t)>(#name, d); }
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetPath)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetName)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetDisplayName)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetSerialNumber)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetMode)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetModes)
KV_DEVICE_GETTER(bool, KvDeviceGetConnected)
KV_DEVICE_GETTER(bool, KvDeviceGetAvailable)
KV_DEVICE_GETTER(bool, KvDeviceGetEnabled)
KV_DEVICE_GETTER(bool, KvDeviceGetSoftwareMeasureAvailable)
KV_DEVICE_GETTER(int64_t, KvDeviceGetCalibrationStatus)
KV_DEVICE_GETTER(int64_t, KvDeviceGetChanges)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceGetAttributes)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceSendMeasureCommand)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceSendLockCommand)
KV_DEVICE_GETTER(KvTypeRef, KvDeviceSendUnlockCommand)
#undef KV_DEVICE_GETTER
inline KvTypeRef KvDeviceGetAttributeForKey(KvTypeRef d, KvTypeRef key) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceGetAttributeForKey", d, key);
}
inline KvTypeRef KvDeviceSendCommand(KvTypeRef d, KvTypeRef command) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceSendCommand", d, command);
}
inline KvTypeRef KvDeviceSendSetAttributeCommand(KvTypeRef d, KvTypeRef key, KvTypeRef value) {
  return call<int64_t(int64_t, int64_t, int64_t)>("KvDeviceSendSetAttributeCommand", d, key, value);
}
inline KvTypeRef KvDeviceSendSetModeCommand(KvTypeRef d, KvTypeRef mode) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceSendSetModeCommand", d, mode);
}
inline KvTypeRef KvDeviceSendEnableCommand(KvTypeRef d, bool enable) {
  return call<int64_t(int64_t, bool)>("KvDeviceSendEnableCommand", d, enable);
}

// Commands, receipts, responses
inline KvTypeRef KvDeviceCommandCreate(KvTypeRef name) { return call<int64_t(int64_t)>("KvDeviceCommandCreate", name); }
inline void KvDeviceCommandSetArgument(KvTypeRef c, KvTypeRef key, KvTypeRef value) {
  call<void(int64_t, int64_t, int64_t)>("KvDeviceCommandSetArgument", c, key, value);
}
inline KvTypeRef KvDeviceCommandGetArgument(KvTypeRef c, KvTypeRef key) {
  return call<int64_t(int64_t, int64_t)>("KvDeviceCommandGetArgument", c, key);
}
inline KvTypeRef KvDeviceCommandGetCommandName(KvTypeRef c) {
  return call<int64_t(int64_t)>("KvDeviceCommandGetCommandName", c);
}
inline KvTypeRef KvDeviceCommandGetReceipt(KvTypeRef c) { return call<int64_t(int64_t)>("KvDeviceCommandGetReceipt", c); }
inline KvTypeRef KvDeviceCommandGetDevicePath(KvTypeRef c) {
  return call<int64_t(int64_t)>("KvDeviceCommandGetDevicePath", c);
}
inline KvTypeRef KvReceiptCreate(KvTypeRef text) { return call<int64_t(int64_t)>("KvReceiptCreate", text); }
inline KvTypeRef KvDeviceCommandResponseCopyCommand(KvTypeRef r) {
  return call<int64_t(int64_t)>("KvDeviceCommandResponseCopyCommand", r);
}
inline int64_t KvDeviceCommandResponseGetCode(KvTypeRef r) {
  return call<int64_t(int64_t)>("KvDeviceCommandResponseGetCode", r);
}
inline bool KvDeviceCommandResponseContainsMeasurementSet(KvTypeRef r) {
  return call<bool(int64_t)>("KvDeviceCommandResponseContainsMeasurementSet", r);
}
inline KvTypeRef KvDeviceCommandResponseCopyMeasurementSet(KvTypeRef r) {
  return call<int64_t(int64_t)>("KvDeviceCommandResponseCopyMeasurementSet", r);
}
inline KvTypeRef KvDeviceCommandResponseGetData(KvTypeRef r) {
  return call<int64_t(int64_t)>("KvDeviceCommandResponseGetData", r);
}
inline KvTypeRef KvDeviceCommandResponseGetSourceDeviceName(KvTypeRef r) {
  return call<int64_t(int64_t)>("KvDeviceCommandResponseGetSourceDeviceName", r);
}

// Measurements
inline int64_t KvMeasurementSetGetCount(KvTypeRef s) { return call<int64_t(int64_t)>("KvMeasurementSetGetCount", s); }
inline KvTypeRef KvMeasurementSetGetMeasurementAtIndex(KvTypeRef s, int64_t i) {
  return call<int64_t(int64_t, int64_t)>("KvMeasurementSetGetMeasurementAtIndex", s, i);
}
inline KvTypeRef KvMeasurementGetMode(KvTypeRef m) { return call<int64_t(int64_t)>("KvMeasurementGetMode", m); }
inline int64_t KvMeasurementGetColorCount(KvTypeRef m) {
  return call<int64_t(int64_t)>("KvMeasurementGetColorCount", m);
}
inline KvTypeRef KvMeasurementGetColorAtIndex(KvTypeRef m, int64_t i) {
  return call<int64_t(int64_t, int64_t)>("KvMeasurementGetColorAtIndex", m, i);
}
inline KvTypeRef KvMeasurementGetColorForColorSpace(KvTypeRef m, KvTypeRef space) {
  return call<int64_t(int64_t, int64_t)>("KvMeasurementGetColorForColorSpace", m, space);
}
inline KvTypeRef KvMeasurementCopyColorSpaces(KvTypeRef m) {
  return call<int64_t(int64_t)>("KvMeasurementCopyColorSpaces", m);
}
inline KvTypeRef KvMeasurementCopyColorValuesForColorSpace(KvTypeRef m, KvTypeRef space) {
  return call<int64_t(int64_t, int64_t)>("KvMeasurementCopyColorValuesForColorSpace", m, space);
}
inline KvTypeRef KvMeasurementColorGetColorSpace(KvTypeRef c) {
  return call<int64_t(int64_t)>("KvMeasurementColorGetColorSpace", c);
}
inline KvTypeRef KvMeasurementColorGetAttribute(KvTypeRef c, KvTypeRef key) {
  return call<int64_t(int64_t, int64_t)>("KvMeasurementColorGetAttribute", c, key);
}
inline int64_t KvMeasurementColorGetNumberOfValues(KvTypeRef c) {
  return call<int64_t(int64_t)>("KvMeasurementColorGetNumberOfValues", c);
}
inline int64_t KvMeasurementColorGetDoubleValues(KvTypeRef c, double* values, int64_t capacity) {
  return call<int64_t(int64_t, double*, int64_t)>("KvMeasurementColorGetDoubleValues", c, values, capacity);
}
inline KvTypeRef KvMeasurementColorCopySpectralRange(KvTypeRef c) {
  return call<int64_t(int64_t)>("KvMeasurementColorCopySpectralRange", c);
}

// Log
inline int64_t KvLogGetLevel() { return call<int64_t()>("KvLogGetLevel"); }
// Only the one format the object layer writes.
inline void KvLogWithLevel(int64_t level, const char* format, const char* a, int b, const char* c) {
  call<void(int64_t, const char*, ...)>("KvLogWithLevel", level, format, a, b, c);
}

} // namespace kv

// The text of a framework string; empty for none.
inline std::string textOf(KvTypeRef string) {
  if (!string)
    return std::string();
  const char* text = kv::KvStringGetCString(string);
  return text ? std::string(text) : std::string();
}

// A constant framework string made from a text for the length of one call,
// given back when it goes out of scope.
class FrameworkString {
 public:
  explicit FrameworkString(const std::string& text) : ref_(kv::KvConstStringCreateWithCString(text.c_str())) {}
  ~FrameworkString() {
    if (ref_) {
      try {
        kv::KvRelease(ref_);
      } catch (...) {
      }
    }
  }
  FrameworkString(const FrameworkString&) = delete;
  FrameworkString& operator=(const FrameworkString&) = delete;
  KvTypeRef ref() const { return ref_; }

 private:
  KvTypeRef ref_;
};

// A Create or Copy result, given back when it goes out of scope.
class OwnedReference {
 public:
  explicit OwnedReference(KvTypeRef ref) : ref_(ref) {}
  ~OwnedReference() {
    if (ref_) {
      try {
        kv::KvRelease(ref_);
      } catch (...) {
      }
    }
  }
  OwnedReference(const OwnedReference&) = delete;
  OwnedReference& operator=(const OwnedReference&) = delete;
  KvTypeRef ref() const { return ref_; }

 private:
  KvTypeRef ref_;
};

} // namespace KorvelDevice
