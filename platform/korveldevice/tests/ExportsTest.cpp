// The main program binds these names from the framework at each call.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Names are kept as plain strings because the test looks them up with dlsym, as a program binding
// at run time does. They carry no C++ mangling, so a function has to be exported with C linkage to
// be found. A name added or removed here changes the count that the first test asserts at compile
// time.
const char* const kFunctions[] = {
    // Objects
    "KvRetain", "KvRelease", "KvCopy", "KvCopyDescription", "KvShow", "KvCompareObjects",
    // Arrays
    "KvArrayCreate", "KvArrayAppendValue", "KvArrayContainsValue", "KvArrayGetIndexOfValue",
    "KvArrayInsertValueAtIndex", "KvArraySetValueAtIndex", "KvArrayRemoveValueAtIndex", "KvArrayRemoveAllValues",
    "KvArrayGetCount", "KvArrayGetValueAtIndex",
    // Dictionaries
    "KvDictionaryCopyAllKeys", "KvDictionaryCopyAllValues", "KvDictionaryGetCount", "KvDictionaryGetKeyAtIndex",
    "KvDictionaryGetObjectForKey",
    // Strings
    "KvStringCreate", "KvStringCreateWithArray", "KvStringCreateWithCString", "KvStringCreateWithDouble",
    "KvStringCreateWithFile", "KvStringGetCString", "KvStringGetDoubleValue", "KvStringGetBoolValue",
    "KvStringAppendCString", "KvStringAppendString", "KvStringGetLength", "KvStringCopyComponents",
    // Data
    "KvCoderCopyDecodedObjectFromData",
    // Measurement sets, measurements, colours
    "KvMeasurementSetCreate", "KvMeasurementSetAddMeasurement", "KvMeasurementSetGetMeasurementAtIndex",
    "KvMeasurementSetGetCount", "KvMeasurementSetGetName", "KvMeasurementSetSetName", "KvMeasurementCreate",
    "KvMeasurementAddColor", "KvMeasurementGetColorAtIndex", "KvMeasurementGetColorCount", "KvMeasurementGetMode",
    "KvMeasurementGetName", "KvMeasurementSetMode", "KvMeasurementSetName", "KvMeasurementColorCreate",
    "KvMeasurementColorGetAttribute", "KvMeasurementColorGetColorSpace", "KvMeasurementColorSetAttribute",
    "KvMeasurementColorSetColorSpace", "KvMeasurementColorSetValues", "KvMeasurementColorCopyValues",
    // Receipts
    "KvReceiptCreate", "KvReceiptGetContext", "KvReceiptSetContext", "KvReceiptGetSource", "KvReceiptGetTicket",
    // Commands
    "KvDeviceCommandCreate", "KvDeviceCommandGetCommand", "KvDeviceCommandGetArgument", "KvDeviceCommandSetArgument",
    "KvDeviceCommandCopyMeasurementSet", "KvDeviceCommandSetMeasurementSet", "KvDeviceCommandGetReceipt",
    // Responses
    "KvDeviceCommandResponseCreate", "KvDeviceCommandResponseGetCode", "KvDeviceCommandResponseSetCode",
    "KvDeviceCommandResponseGetMessage", "KvDeviceCommandResponseSetMessage",
    "KvDeviceCommandResponseGetSourceDeviceName", "KvDeviceCommandResponseCopyCommand",
    "KvDeviceCommandResponseGetData", "KvDeviceCommandResponseContainsMeasurementSet",
    "KvDeviceCommandResponseCopyMeasurementSet", "KvDeviceCommandResponseSetMeasurementSet",
    "KvDeviceCommandResponsePost",
    // Devices
    "KvDeviceGetAttribute", "KvDeviceGetAvailable", "KvDeviceGetCalibrationStatus", "KvDeviceGetConnected",
    "KvDeviceGetDisplayName", "KvDeviceSendCalibrateCommand", "KvDeviceSendCommand", "KvDeviceSendEnableCommand",
    "KvDeviceSendMeasureCommand", "KvDeviceSendSetModeCommand", "KvDeviceGetEnabled",
    "KvDeviceGetAttributeForKeyAsString", "KvDeviceGetAttributeForKeyAsArray", "KvDeviceGetAttributes",
    "KvDeviceGetMode", "KvDeviceGetModes", "KvDeviceGetName", "KvDeviceSendGetSupportedCommandsCommand",
    "KvDeviceSendSetAttributeCommand", "KvDeviceGetSerialNumber", "KvDeviceGetSoftwareMeasureAvailable",
    // Device centre
    "KvDeviceCenterGetDistributedCenter", "KvDeviceCenterGetDeviceByName", "KvDeviceCenterGetDeviceList",
    "KvDeviceCenterGetVersion", "KvDeviceRegisterSource", "KvDeviceCenterRegisterDeviceObserver",
    "KvDeviceCenterRegisterCommandResponseObserver", "KvDeviceCenterRegisterCommandObserver",
    "KvDeviceCenterUnregisterDeviceObserver", "KvDeviceCenterUnregisterCommandResponseObserver",
    // Log
    "KvLogInfo", "KvLogSetOutputFile",
};

// And those the profiling program's controllers and wrappers bind.
const char* const kProfilingFunctions[] = {
    "KvEqual", "KvGetTypeID", "KvStringGetTypeID", "KvNumberGetTypeID", "KvArrayGetTypeID", "KvDictionaryGetTypeID",
    "KvDeviceGetTypeID", "__KvDynamicCastHelper", "KvConstStringCreateWithCString", "KvStringWithCStringUsingEncoding",
    "KvNumberCreateWithDouble", "KvNumberGetDouble", "KvNumberGetFloat", "KvNumberGetInteger", "KvNumberGetBoolean",
    "KvDeviceCenterCopyDevicesWithName", "KvDeviceGetChanges", "KvDeviceGetAttributeForKey",
    "KvDeviceCommandGetCommandName", "KvDeviceCommandGetDevicePath", "KvMeasurementGetColorForColorSpace",
    "KvMeasurementCopyColorSpaces", "KvMeasurementCopyColorValuesForColorSpace", "KvStringGetIntValue",
    "KvMeasurementColorGetNumberOfValues", "KvMeasurementColorGetDoubleValues", "KvMeasurementColorCopySpectralRange",
    "KvLogGetLevel", "KvLogSetLevel", "KvLogWithLevel", "KvDeviceCenterRunLoopOnce", "KvDeviceCenterSetDispatcher",
    "KvDeviceCenterGetPace", "KvDeviceCenterRegisterSourceName", "KvDeviceSendLockCommand", "KvDeviceSendUnlockCommand",
};

// Loads the built library and looks up each listed name, then one name that must not be found.
// That one is the mangled form of kv::release taking a long; the parameter type is part of a
// mangled name, so the check speaks for that signature alone.
TEST(KorvelDeviceExports, EveryFunctionTheMainProgramBindsIsExported) {
  // Array size over element size gives the number of entries. It also catches a lost comma:
  // "KvRetain" "KvRelease" would join into one literal, and the count would be 111.
  static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 112);
  const std::string path = std::string(VDT_FRAMEWORKS_DIR) + "/libKorvelDevice.so";
  // RTLD_NOW resolves the library's undefined functions while loading, so a missing dependency
  // fails here and not at some later call. RTLD_LOCAL keeps its symbols from serving libraries
  // loaded afterwards.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // A null handle must stop the test, since dlsym treats a null handle as a request for the
  // default search order and could find the names elsewhere. dlerror holds the loader's reason.
  ASSERT_NE(lib, nullptr) << dlerror();
  // EXPECT lets the loop run on, so one run lists every missing name.
  for (const char* name : kFunctions) EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // Internal helpers stay hidden.
  EXPECT_EQ(dlsym(lib, "_ZN2kv7releaseEl"), nullptr);
  // Gives back the reference taken by dlopen above.
  dlclose(lib);
}

// Opens the library for itself, so it can run alone or in any order with the test above. Its list
// has no fixed count, so names can be added without changing a number.
TEST(KorvelDeviceExports, EveryFunctionTheProfilingProgramBindsIsExported) {
  const std::string path = std::string(VDT_FRAMEWORKS_DIR) + "/libKorvelDevice.so";
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  // Names are passed exactly as written, leading underscores included, as in
  // "__KvDynamicCastHelper".
  for (const char* name : kProfilingFunctions) EXPECT_NE(dlsym(lib, name), nullptr) << name;
  dlclose(lib);
}

} // namespace
