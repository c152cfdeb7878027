/*
 * Gives the framework's C functions typed C++ wrappers and adds small helpers that manage the
 * references they hand out. A wrapper in kv passes its arguments to call, which forwards them to
 * the shared binder together with the function's exported description. The wrappers do not check
 * their arguments or results, so tests for 0 are left to the callers. textOf, FrameworkString and
 * OwnedReference sit on top and cover the common cases of copying a text out, passing a text in
 * and giving an owned result back.
 */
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
#include "ExportedFunctions.h"

#include <cstdint>
#include <string>

namespace KorvelDevice {

using KvTypeRef = int64_t;

namespace kv {

// Args is deduced separately from Signature, so the parameter types of the wrapper decide what
// reaches the binder; keep them in step with the exported signature. The auto return type also
// covers functions that return nothing.
template <typename Signature, typename... Args>
inline auto call(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

// Callbacks the framework calls with the context given at registration.
using DeviceCallback = void (*)(int64_t context, KvTypeRef device, int64_t event);
using ResponseCallback = void (*)(int64_t context, KvTypeRef response);

// Objects
inline KvTypeRef KvRetain(KvTypeRef o) { return call(VDT_FN(KvRetain), o); }
// Gives back one reference. The object may be gone afterwards, so the caller must not use the
// value again unless it holds another reference.
inline void KvRelease(KvTypeRef o) { call(VDT_FN(KvRelease), o); }
inline bool KvEqual(KvTypeRef a, KvTypeRef b) { return call(VDT_FN(KvEqual), a, b); }
// Type ids come from the framework at run time. Compare the result with one of the type id
// functions below, as isString and its neighbours in KorvelDeviceObjects.cpp do, and not with a
// fixed number.
inline int64_t KvGetTypeID(KvTypeRef o) { return call(VDT_FN(KvGetTypeID), o); }
inline int64_t KvStringGetTypeID() { return call(VDT_FN(KvStringGetTypeID)); }
inline int64_t KvNumberGetTypeID() { return call(VDT_FN(KvNumberGetTypeID)); }
inline int64_t KvArrayGetTypeID() { return call(VDT_FN(KvArrayGetTypeID)); }
inline int64_t KvDictionaryGetTypeID() { return call(VDT_FN(KvDictionaryGetTypeID)); }
// The one wrapper whose name differs from the function it looks up.
inline KvTypeRef KvDynamicCast(KvTypeRef o, const char* typeName) {
  return call(VDT_FN(__KvDynamicCastHelper), o, typeName);
}

// Strings and numbers
inline KvTypeRef KvConstStringCreateWithCString(const char* t) {
  return call(VDT_FN(KvConstStringCreateWithCString), t);
}
// The name contains neither Create, Copy nor Get, so the naming rule above does not settle who
// gives the result back.
inline KvTypeRef KvStringWithCStringUsingEncoding(const char* t, int64_t encoding) {
  return call(VDT_FN(KvStringWithCStringUsingEncoding), t, encoding);
}
inline KvTypeRef KvStringCreateWithCString(const char* t) {
  return call(VDT_FN(KvStringCreateWithCString), t);
}
// The characters belong to the framework string; copy them while the string is alive, as textOf
// does.
inline const char* KvStringGetCString(KvTypeRef s) { return call(VDT_FN(KvStringGetCString), s); }
inline double KvStringGetDoubleValue(KvTypeRef s) { return call(VDT_FN(KvStringGetDoubleValue), s); }
inline int64_t KvStringGetIntValue(KvTypeRef s) { return call(VDT_FN(KvStringGetIntValue), s); }
inline bool KvStringGetBoolValue(KvTypeRef s) { return call(VDT_FN(KvStringGetBoolValue), s); }
inline int64_t KvNumberGetInteger(KvTypeRef n) { return call(VDT_FN(KvNumberGetInteger), n); }
inline bool KvNumberGetBoolean(KvTypeRef n) { return call(VDT_FN(KvNumberGetBoolean), n); }
inline float KvNumberGetFloat(KvTypeRef n) { return call(VDT_FN(KvNumberGetFloat), n); }

// Arrays, dictionaries, data
inline int64_t KvArrayGetCount(KvTypeRef a) { return call(VDT_FN(KvArrayGetCount), a); }
// The element is borrowed from the array. It must be retained if it is to outlive the array, and
// the array must stay alive while elements are being read.
inline KvTypeRef KvArrayGetValueAtIndex(KvTypeRef a, int64_t i) {
  return call(VDT_FN(KvArrayGetValueAtIndex), a, i);
}
inline int64_t KvDictionaryGetCount(KvTypeRef d) { return call(VDT_FN(KvDictionaryGetCount), d); }
// Dictionaries are walked by position: take the key at i, for i from 0 to the count less one, then
// fetch its value with KvDictionaryGetObjectForKey.
inline KvTypeRef KvDictionaryGetKeyAtIndex(KvTypeRef d, int64_t i) {
  return call(VDT_FN(KvDictionaryGetKeyAtIndex), d, i);
}
inline KvTypeRef KvDictionaryGetObjectForKey(KvTypeRef d, KvTypeRef key) {
  return call(VDT_FN(KvDictionaryGetObjectForKey), d, key);
}
inline KvTypeRef KvDataCreateWithBytes(const void* bytes, int64_t length) {
  return call(VDT_FN(KvDataCreateWithBytes), bytes, length);
}
// The type of the decoded object depends on the data, so check its type id before treating it as
// an array or dictionary. The result is the caller's to release.
inline KvTypeRef KvCoderCopyDecodedObjectFromData(KvTypeRef data) {
  return call(VDT_FN(KvCoderCopyDecodedObjectFromData), data);
}

// Device centre
inline KvTypeRef KvDeviceCenterGetDistributedCenter() { return call(VDT_FN(KvDeviceCenterGetDistributedCenter)); }
inline int64_t KvDeviceCenterRunLoopOnce() { return call(VDT_FN(KvDeviceCenterRunLoopOnce)); }
// The callback is a plain function pointer and cannot carry captured state, so whatever it needs
// must be reached through the observer value. If that value is an object's address, unregister
// before the object is destroyed.
inline void KvDeviceCenterRegisterDeviceObserver(KvTypeRef c, int64_t observer, KvTypeRef name, DeviceCallback cb) {
  call(VDT_FN(KvDeviceCenterRegisterDeviceObserver), c, observer, name, cb);
}
// Takes the same centre, observer and name as the registration, but not the callback.
inline void KvDeviceCenterUnregisterDeviceObserver(KvTypeRef c, int64_t observer, KvTypeRef name) {
  call(VDT_FN(KvDeviceCenterUnregisterDeviceObserver), c, observer, name);
}
inline void KvDeviceCenterRegisterCommandResponseObserver(KvTypeRef c, int64_t observer, KvTypeRef name,
                                                          ResponseCallback cb, bool flag) {
  call(VDT_FN(KvDeviceCenterRegisterCommandResponseObserver), c,
       observer, name, cb, flag);
}
inline void KvDeviceCenterUnregisterCommandResponseObserver(KvTypeRef c, int64_t observer, KvTypeRef name) {
  call(VDT_FN(KvDeviceCenterUnregisterCommandResponseObserver), c, observer, name);
}
inline void KvDeviceCenterRegisterSourceName(KvTypeRef c, KvTypeRef name) {
  call(VDT_FN(KvDeviceCenterRegisterSourceName), c, name);
}
inline KvTypeRef KvDeviceCenterGetDeviceByPath(KvTypeRef c, KvTypeRef path) {
  return call(VDT_FN(KvDeviceCenterGetDeviceByPath), c, path);
}
inline KvTypeRef KvDeviceCenterGetDeviceByName(KvTypeRef c, KvTypeRef name) {
  return call(VDT_FN(KvDeviceCenterGetDeviceByName), c, name);
}
// Unlike the two lookups above, which return a borrowed device, this returns an object the caller
// must release.
inline KvTypeRef KvDeviceCenterCopyDevicesWithName(KvTypeRef c, KvTypeRef name) {
  return call(VDT_FN(KvDeviceCenterCopyDevicesWithName), c, name);
}

// Devices
#define KV_DEVICE_GETTER(type, name) \
  inline type name(KvTypeRef d) { return call(VDT_FN(name), d); }
// The macro uses one token for both the wrapper's name and the looked-up name, so the two cannot
// drift apart. It fits functions that take just the device, which is why the measure, lock and
// unlock commands are in the list although they send something.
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
  return call(VDT_FN(KvDeviceGetAttributeForKey), d, key);
}
// The receipt is not a Create or Copy result. Device::sendCommand therefore takes a reference of
// its own and does not release the one it was handed.
inline KvTypeRef KvDeviceSendCommand(KvTypeRef d, KvTypeRef command) {
  return call(VDT_FN(KvDeviceSendCommand), d, command);
}
// Both key and value are references, so a number has to be turned into a framework object first;
// Device::sendSetAttributeCommand sends it as text.
inline KvTypeRef KvDeviceSendSetAttributeCommand(KvTypeRef d, KvTypeRef key, KvTypeRef value) {
  return call(VDT_FN(KvDeviceSendSetAttributeCommand), d, key, value);
}
inline KvTypeRef KvDeviceSendSetModeCommand(KvTypeRef d, KvTypeRef mode) {
  return call(VDT_FN(KvDeviceSendSetModeCommand), d, mode);
}
inline KvTypeRef KvDeviceSendEnableCommand(KvTypeRef d, bool enable) {
  return call(VDT_FN(KvDeviceSendEnableCommand), d, enable);
}

// Commands, receipts, responses
inline KvTypeRef KvDeviceCommandCreate(KvTypeRef name) { return call(VDT_FN(KvDeviceCommandCreate), name); }
// The key comes before the value here, the reverse of Command::setArgumentForKey.
inline void KvDeviceCommandSetArgument(KvTypeRef c, KvTypeRef key, KvTypeRef value) {
  call(VDT_FN(KvDeviceCommandSetArgument), c, key, value);
}
inline KvTypeRef KvDeviceCommandGetArgument(KvTypeRef c, KvTypeRef key) {
  return call(VDT_FN(KvDeviceCommandGetArgument), c, key);
}
inline KvTypeRef KvDeviceCommandGetCommandName(KvTypeRef c) {
  return call(VDT_FN(KvDeviceCommandGetCommandName), c);
}
inline KvTypeRef KvDeviceCommandGetReceipt(KvTypeRef c) { return call(VDT_FN(KvDeviceCommandGetReceipt), c); }
inline KvTypeRef KvDeviceCommandGetDevicePath(KvTypeRef c) {
  return call(VDT_FN(KvDeviceCommandGetDevicePath), c);
}
inline KvTypeRef KvReceiptCreate(KvTypeRef text) { return call(VDT_FN(KvReceiptCreate), text); }
// Returns an owned command, while KvDeviceCommandResponseGetData below returns borrowed data. The
// two need different handling although both read from a response.
inline KvTypeRef KvDeviceCommandResponseCopyCommand(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseCopyCommand), r);
}
inline int64_t KvDeviceCommandResponseGetCode(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseGetCode), r);
}
// Lets a caller find out whether there is a set before copying it; CommandResponse::measurements
// throws when the copy is 0.
inline bool KvDeviceCommandResponseContainsMeasurementSet(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseContainsMeasurementSet), r);
}
inline KvTypeRef KvDeviceCommandResponseCopyMeasurementSet(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseCopyMeasurementSet), r);
}
inline KvTypeRef KvDeviceCommandResponseGetData(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseGetData), r);
}
inline KvTypeRef KvDeviceCommandResponseGetSourceDeviceName(KvTypeRef r) {
  return call(VDT_FN(KvDeviceCommandResponseGetSourceDeviceName), r);
}

// Measurements
inline int64_t KvMeasurementSetGetCount(KvTypeRef s) { return call(VDT_FN(KvMeasurementSetGetCount), s); }
inline KvTypeRef KvMeasurementSetGetMeasurementAtIndex(KvTypeRef s, int64_t i) {
  return call(VDT_FN(KvMeasurementSetGetMeasurementAtIndex), s, i);
}
inline KvTypeRef KvMeasurementGetMode(KvTypeRef m) { return call(VDT_FN(KvMeasurementGetMode), m); }
inline int64_t KvMeasurementGetColorCount(KvTypeRef m) {
  return call(VDT_FN(KvMeasurementGetColorCount), m);
}
inline KvTypeRef KvMeasurementGetColorAtIndex(KvTypeRef m, int64_t i) {
  return call(VDT_FN(KvMeasurementGetColorAtIndex), m, i);
}
inline KvTypeRef KvMeasurementGetColorForColorSpace(KvTypeRef m, KvTypeRef space) {
  return call(VDT_FN(KvMeasurementGetColorForColorSpace), m, space);
}
// The array may name a color space more than once; Measurement::availableColorspaceRepresentations
// filters the repeats.
inline KvTypeRef KvMeasurementCopyColorSpaces(KvTypeRef m) {
  return call(VDT_FN(KvMeasurementCopyColorSpaces), m);
}
inline KvTypeRef KvMeasurementCopyColorValuesForColorSpace(KvTypeRef m, KvTypeRef space) {
  return call(VDT_FN(KvMeasurementCopyColorValuesForColorSpace), m, space);
}
inline KvTypeRef KvMeasurementColorGetColorSpace(KvTypeRef c) {
  return call(VDT_FN(KvMeasurementColorGetColorSpace), c);
}
inline KvTypeRef KvMeasurementColorGetAttribute(KvTypeRef c, KvTypeRef key) {
  return call(VDT_FN(KvMeasurementColorGetAttribute), c, key);
}
inline int64_t KvMeasurementColorGetNumberOfValues(KvTypeRef c) {
  return call(VDT_FN(KvMeasurementColorGetNumberOfValues), c);
}
// The capacity counts doubles, not bytes. MeasurementRep::values sizes the buffer with
// KvMeasurementColorGetNumberOfValues and compares the returned count with it.
inline int64_t KvMeasurementColorGetDoubleValues(KvTypeRef c, double* values, int64_t capacity) {
  return call(VDT_FN(KvMeasurementColorGetDoubleValues), c, values, capacity);
}
inline KvTypeRef KvMeasurementColorCopySpectralRange(KvTypeRef c) {
  return call(VDT_FN(KvMeasurementColorCopySpectralRange), c);
}

// Log
inline int64_t KvLogGetLevel() { return call(VDT_FN(KvLogGetLevel)); }
// Only the one format the object layer writes.
inline void KvLogWithLevel(int64_t level, const char* format, const char* a, int b, const char* c) {
  call(VDT_FN(KvLogWithLevel), level, format, a, b, c);
}

} // namespace kv

// The text of a framework string; empty for none.
inline std::string textOf(KvTypeRef string) {
  // Tested here so that a getter's 0 can be passed straight in without reaching the framework.
  if (!string)
    return std::string();
  // A std::string must not be built from a null pointer, hence the second test. The copy ends at
  // the first zero byte and stays valid after the framework string is released.
  const char* text = kv::KvStringGetCString(string);
  return text ? std::string(text) : std::string();
}

// A constant framework string made from a text for the length of one call,
// given back when it goes out of scope.
class FrameworkString {
 public:
  // The text is passed as a C string, so it ends at an embedded zero byte. If the lookup throws,
  // the constructor has not finished and there is nothing to give back.
  explicit FrameworkString(const std::string& text) : ref_(kv::KvConstStringCreateWithCString(text.c_str())) {}
  // A destructor is noexcept by default, so an exception leaving it would end the program.
  // KvRelease can throw when the library or function is missing, hence the catch.
  ~FrameworkString() {
    if (ref_) {
      try {
        kv::KvRelease(ref_);
      } catch (...) {
      }
    }
  }
  // A copy would hold the same single reference and release it a second time.
  FrameworkString(const FrameworkString&) = delete;
  FrameworkString& operator=(const FrameworkString&) = delete;
  // Borrowed: valid while this object lives, so keep the FrameworkString in a named variable for
  // as long as the reference is used.
  KvTypeRef ref() const { return ref_; }

 private:
  KvTypeRef ref_;
};

// A Create or Copy result, given back when it goes out of scope.
class OwnedReference {
 public:
  // Takes the reference over without retaining it. A borrowed Get result must not go in here,
  // because the destructor would release a reference that was never taken. 0 is accepted and
  // released by nobody.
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
