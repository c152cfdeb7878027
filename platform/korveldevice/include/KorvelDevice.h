#ifndef KORVELDEVICE_H
#define KORVELDEVICE_H
/*
 * KorvelDevice: the instrument framework, with simulated instruments.
 *
 * Plain C functions over opaque, reference-counted objects.
 *
 * Objects and ownership
 *   - Every object is a 64-bit handle; 0 means no object. Handles are never
 *     reused, so a handle of a destroyed object stays invalid for good.
 *   - KvRetain takes a reference, KvRelease gives one back; an object is
 *     destroyed when its last reference is given back.
 *   - A function with Create or Copy in its name returns an owned reference
 *     that the caller gives back once. Get functions and the KvDeviceSend...
 *     functions return borrowed objects: the framework keeps them, and a
 *     caller that keeps one takes its own reference.
 *   - A function that stores an object (in an array, dictionary, measurement,
 *     command or response) takes its own reference to it.
 *   - A zero, unknown or destroyed handle, or one of the wrong kind, is never
 *     a crash: getters give 0 / empty results, setters do nothing.
 *   - Texts are UTF-8, zero-terminated. KvStringGetCString's bytes belong to
 *     the string and stay valid until the string changes or is destroyed.
 *   - Numbers cross as strings (KvStringCreateWithDouble, KvStringGetDoubleValue),
 *     written and read independently of the process locale.
 *
 * Callbacks and the run loop
 *   Observers are plain functions with a 64-bit context. They are called only
 *   from KvDeviceCenterRunLoopOnce, on the thread that calls it; the framework
 *   starts no thread of its own. Instrument answers are queued with a
 *   realistic delay and delivered by the pump:
 *     - a host may install a dispatcher (KvDeviceCenterSetDispatcher) that is
 *       told "pump me in N ms" whenever something is queued;
 *     - without one, when the process runs a Qt application, the framework
 *       schedules the pump on the application's event loop itself (a
 *       single-shot timer on the application object's thread), so callbacks
 *       reach a Qt program on its main thread without any set-up;
 *     - otherwise (tests, tools) the host calls KvDeviceCenterRunLoopOnce.
 *   A pump called from inside a callback (a modal dialog's event loop) delivers
 *   nothing, so the program is never called back while it is being called back.
 *
 * Device events (the event argument of device observers)
 *   1 device attached (or found connected), 2 device gone, 3 device changed.
 *
 * Response codes
 *   0 success; see KV_RESULT_* for the failures. The code of a response
 *   handle that is not there reads 1 (not connected): no answer is no success.
 *
 * Keys
 *   Command arguments and device attribute keys match without regard to case
 *   ("Key" and "key" are one argument). Dictionaries and colour attributes
 *   compare exactly.
 *
 * Constants
 *   The kKv... data symbols below are strings made when the library loads.
 *   They are never destroyed (KvRelease leaves them, KvSimulatorReset keeps
 *   them), cannot be changed by the append functions, and are not counted by
 *   KvSimulatorLiveObjectCount.
 *
 * Reset trigger
 *   While the file "kvd" exists in the per-user runtime folder
 *   ($XDG_RUNTIME_DIR, else <$XDG_CACHE_HOME or ~/.cache>/runtime) every
 *   attached instrument is gone (event 2); about 2 s after it is removed they
 *   return (event 1) with their paths and state. The pump looks for the file.
 *
 * Simulated instruments
 *   Which instruments are attached at start comes from the environment
 *   variable KORVELDEVICE_SIMULATOR (a comma-separated list of the model names
 *   below; empty for none), else from the file
 *   $XDG_CONFIG_HOME/KorvelDevice/Simulator.conf (lines "attach = <model>",
 *   "seed = <n>", "noise = <factor>", "autoscan = yes|no",
 *   "diffuser = auto|manual" (who turns the colorimeter's diffuser) and
 *   "page = <tiff path> <rows> <columns> [left top width height]" with the
 *   patch grid in pixels, "instrument = <x> <y>"), else a second-generation handheld is attached. Models: "Za Dav 1", "Za Dav 2", "Za Dav 2 M2",
 *   "Za Dav 3", "Za Dav 3 LA", "Qe Tarvo", "Qe Tarvo 1", "Qe Tarvo Empty",
 *   "Qe Sorta", "Qe Sorta XL", "Qe Sorta 2", "Qe Sorta 2 XL".
 *   The KvSimulator... functions are for tests and tools, never for the
 *   programs.
 */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The engine and the instrument framework both name their mark KV_EXPORT;
// each header sets its own for the declarations that follow it.
#undef KV_EXPORT
#if defined(KORVELDEVICE_BUILDING)
#define KV_EXPORT __attribute__((visibility("default")))
#else
#define KV_EXPORT
#endif

typedef int64_t KvHandle;

/* Observer callbacks: context (as registered), then the object. */
typedef void (*KvDeviceObserverCallback)(int64_t context, KvHandle device, int64_t event);
typedef void (*KvCommandResponseObserverCallback)(int64_t context, KvHandle response);
typedef void (*KvCommandObserverCallback)(int64_t context, KvHandle command);
/* Host dispatcher: call KvDeviceCenterRunLoopOnce on the host's main thread
 * in about delayMs milliseconds. May be called from inside the framework. */
typedef void (*KvDispatcher)(void* info, int64_t delayMs);

enum {
  KV_EVENT_DEVICE_ATTACHED = 1,
  KV_EVENT_DEVICE_GONE = 2,
  KV_EVENT_DEVICE_CHANGED = 3
};

/* Response codes: the numbers the instruments' device services report, so a
 * program can turn any of them into its message. */
enum {
  KV_RESULT_OK = 0,
  KV_RESULT_NOT_CONNECTED = 1,        /* "Device not connected": detached, or no response at all */
  KV_RESULT_NOT_CALIBRATED = 3,       /* "Device not ready" */
  KV_RESULT_MODE_CHANGE_FAILED = 4,   /* the instrument could not change its mode (table without a handheld) */
  KV_RESULT_UNSUPPORTED_MODE = 7,     /* a mode the instrument does not have */
  KV_RESULT_BAD_ARGUMENT = 9,         /* unknown attribute, a bad value or argument */
  KV_RESULT_FAILED = 14,              /* the instrument could not do it */
  KV_RESULT_UNKNOWN_COMMAND = 15,
  KV_RESULT_NO_CHART = 19,            /* chart reader: no chart inside */
  KV_RESULT_SCAN_FAILED = 25,         /* handheld: the scan was not recognised */
  KV_RESULT_CANCELLED = 48,
  KV_RESULT_CALIBRATION_FILE_UNREADABLE = 58,
  KV_RESULT_NO_STANDARD_HEAD = 78,    /* the standard head is not mounted */
  KV_RESULT_NO_M3_HEAD = 79,          /* the M3 head is not mounted */
  KV_RESULT_NO_AMBIENT_HEAD = 80,     /* the ambient head is not mounted */
  KV_RESULT_LOCKED = -1022            /* another source holds the instrument's lock */
};

/* ---- Objects ---------------------------------------------------------- */
KV_EXPORT KvHandle KvRetain(KvHandle object);
KV_EXPORT void KvRelease(KvHandle object);
KV_EXPORT KvHandle KvCopy(KvHandle object);
KV_EXPORT KvHandle KvCopyDescription(KvHandle object);
KV_EXPORT void KvShow(KvHandle object);
/* 0 equal; strings compare by text, arrays by elements, other objects by identity. */
KV_EXPORT int64_t KvCompareObjects(KvHandle a, KvHandle b);

/* ---- Arrays ----------------------------------------------------------- */
KV_EXPORT KvHandle KvArrayCreate(void);
KV_EXPORT void KvArrayAppendValue(KvHandle array, KvHandle value);
KV_EXPORT bool KvArrayContainsValue(KvHandle array, KvHandle value);
KV_EXPORT int64_t KvArrayGetIndexOfValue(KvHandle array, KvHandle value); /* -1 when absent */
KV_EXPORT void KvArrayInsertValueAtIndex(KvHandle array, int64_t index, KvHandle value);
KV_EXPORT void KvArraySetValueAtIndex(KvHandle array, int64_t index, KvHandle value);
KV_EXPORT void KvArrayRemoveValueAtIndex(KvHandle array, int64_t index);
KV_EXPORT void KvArrayRemoveAllValues(KvHandle array);
KV_EXPORT int64_t KvArrayGetCount(KvHandle array);
KV_EXPORT KvHandle KvArrayGetValueAtIndex(KvHandle array, int64_t index);

/* ---- Dictionaries ----------------------------------------------------- */
KV_EXPORT KvHandle KvDictionaryCopyAllKeys(KvHandle dictionary);
KV_EXPORT KvHandle KvDictionaryCopyAllValues(KvHandle dictionary);
KV_EXPORT int64_t KvDictionaryGetCount(KvHandle dictionary);
KV_EXPORT KvHandle KvDictionaryGetKeyAtIndex(KvHandle dictionary, int64_t index);
KV_EXPORT KvHandle KvDictionaryGetObjectForKey(KvHandle dictionary, KvHandle key);

/* ---- Strings ---------------------------------------------------------- */
KV_EXPORT KvHandle KvStringCreate(void);
KV_EXPORT KvHandle KvStringCreateWithArray(KvHandle components, KvHandle separator);
KV_EXPORT KvHandle KvStringCreateWithCString(const char* utf8);
KV_EXPORT KvHandle KvStringCreateWithDouble(double value);
/* The UTF-8 text of the file at the path (at most 16 MiB); 0 when unreadable. */
KV_EXPORT KvHandle KvStringCreateWithFile(KvHandle path);
KV_EXPORT const char* KvStringGetCString(KvHandle string);
KV_EXPORT double KvStringGetDoubleValue(KvHandle string);
KV_EXPORT bool KvStringGetBoolValue(KvHandle string);
KV_EXPORT void KvStringAppendCString(KvHandle string, const char* utf8);
KV_EXPORT void KvStringAppendString(KvHandle string, KvHandle other);
KV_EXPORT int64_t KvStringGetLength(KvHandle string); /* in Unicode code points */
KV_EXPORT KvHandle KvStringCopyComponents(KvHandle string, KvHandle separator);

/* ---- Data ------------------------------------------------------------- */
KV_EXPORT KvHandle KvDataCreateWithBytes(const void* bytes, int64_t length);
KV_EXPORT int64_t KvDataGetLength(KvHandle data);
KV_EXPORT const void* KvDataGetBytes(KvHandle data);
/* Data blocks hold UTF-8 JSON: objects decode to dictionaries, arrays to
 * arrays, strings, numbers and truth values to strings. 0 when malformed. */
KV_EXPORT KvHandle KvCoderCopyDecodedObjectFromData(KvHandle data);

/* ---- Measurements ----------------------------------------------------- */
KV_EXPORT KvHandle KvMeasurementSetCreate(void);
KV_EXPORT void KvMeasurementSetAddMeasurement(KvHandle set, KvHandle measurement);
KV_EXPORT KvHandle KvMeasurementSetGetMeasurementAtIndex(KvHandle set, int64_t index);
KV_EXPORT int64_t KvMeasurementSetGetCount(KvHandle set);
KV_EXPORT KvHandle KvMeasurementSetGetName(KvHandle set);
KV_EXPORT void KvMeasurementSetSetName(KvHandle set, KvHandle name);

KV_EXPORT KvHandle KvMeasurementCreate(void);
KV_EXPORT void KvMeasurementAddColor(KvHandle measurement, KvHandle color);
KV_EXPORT KvHandle KvMeasurementGetColorAtIndex(KvHandle measurement, int64_t index);
KV_EXPORT int64_t KvMeasurementGetColorCount(KvHandle measurement);
KV_EXPORT KvHandle KvMeasurementGetMode(KvHandle measurement);
KV_EXPORT KvHandle KvMeasurementGetName(KvHandle measurement);
KV_EXPORT void KvMeasurementSetMode(KvHandle measurement, KvHandle mode);
KV_EXPORT void KvMeasurementSetName(KvHandle measurement, KvHandle name);

KV_EXPORT KvHandle KvMeasurementColorCreate(void);
KV_EXPORT KvHandle KvMeasurementColorGetAttribute(KvHandle color, KvHandle key);
KV_EXPORT KvHandle KvMeasurementColorGetColorSpace(KvHandle color);
KV_EXPORT void KvMeasurementColorSetAttribute(KvHandle color, KvHandle key, KvHandle value);
KV_EXPORT void KvMeasurementColorSetColorSpace(KvHandle color, KvHandle colorSpace);
KV_EXPORT void KvMeasurementColorSetValues(KvHandle color, KvHandle values);
KV_EXPORT KvHandle KvMeasurementColorCopyValues(KvHandle color);

/* ---- Receipts, commands, responses ------------------------------------ */
KV_EXPORT KvHandle KvReceiptCreate(KvHandle text /* may be 0 */);
KV_EXPORT KvHandle KvReceiptGetContext(KvHandle receipt);
KV_EXPORT void KvReceiptSetContext(KvHandle receipt, KvHandle text);
KV_EXPORT KvHandle KvReceiptGetSource(KvHandle receipt);
KV_EXPORT KvHandle KvReceiptGetTicket(KvHandle receipt);

KV_EXPORT KvHandle KvDeviceCommandCreate(KvHandle name /* may be 0 */);
KV_EXPORT KvHandle KvDeviceCommandGetCommand(KvHandle command);
KV_EXPORT KvHandle KvDeviceCommandGetArgument(KvHandle command, KvHandle key);
KV_EXPORT void KvDeviceCommandSetArgument(KvHandle command, KvHandle key, KvHandle value);
KV_EXPORT KvHandle KvDeviceCommandCopyMeasurementSet(KvHandle command);
KV_EXPORT void KvDeviceCommandSetMeasurementSet(KvHandle command, KvHandle set);
KV_EXPORT KvHandle KvDeviceCommandGetReceipt(KvHandle command);

KV_EXPORT KvHandle KvDeviceCommandResponseCreate(KvHandle command);
KV_EXPORT int64_t KvDeviceCommandResponseGetCode(KvHandle response);
KV_EXPORT void KvDeviceCommandResponseSetCode(KvHandle response, int64_t code);
KV_EXPORT KvHandle KvDeviceCommandResponseGetMessage(KvHandle response);
KV_EXPORT void KvDeviceCommandResponseSetMessage(KvHandle response, KvHandle text);
KV_EXPORT KvHandle KvDeviceCommandResponseGetSourceDeviceName(KvHandle response);
/* A new copy of the answered command (same name, arguments and receipt). */
KV_EXPORT KvHandle KvDeviceCommandResponseCopyCommand(KvHandle response);
KV_EXPORT KvHandle KvDeviceCommandResponseGetData(KvHandle response);
KV_EXPORT bool KvDeviceCommandResponseContainsMeasurementSet(KvHandle response);
KV_EXPORT KvHandle KvDeviceCommandResponseCopyMeasurementSet(KvHandle response);
KV_EXPORT void KvDeviceCommandResponseSetMeasurementSet(KvHandle response, KvHandle set);
/* Queues the response for the command-response observers of its source. */
KV_EXPORT void KvDeviceCommandResponsePost(KvHandle response);

/* ---- Devices ---------------------------------------------------------- */
KV_EXPORT KvHandle KvDeviceGetName(KvHandle device);
KV_EXPORT KvHandle KvDeviceGetDisplayName(KvHandle device);
KV_EXPORT KvHandle KvDeviceGetSerialNumber(KvHandle device);
KV_EXPORT KvHandle KvDeviceGetPath(KvHandle device);
KV_EXPORT bool KvDeviceGetAvailable(KvHandle device);
KV_EXPORT bool KvDeviceGetConnected(KvHandle device);
KV_EXPORT bool KvDeviceGetEnabled(KvHandle device);
KV_EXPORT bool KvDeviceGetSoftwareMeasureAvailable(KvHandle device);
KV_EXPORT int64_t KvDeviceGetCalibrationStatus(KvHandle device); /* 1 calibrated, 0 not */
KV_EXPORT KvHandle KvDeviceGetMode(KvHandle device);
KV_EXPORT KvHandle KvDeviceGetModes(KvHandle device);
/* The attribute as stored: a string, or an array for list attributes. */
KV_EXPORT KvHandle KvDeviceGetAttribute(KvHandle device, KvHandle key);
/* A list attribute reads as its elements joined with ", ". */
KV_EXPORT KvHandle KvDeviceGetAttributeForKeyAsString(KvHandle device, KvHandle key);
/* A plain attribute reads as an array of its one string. */
KV_EXPORT KvHandle KvDeviceGetAttributeForKeyAsArray(KvHandle device, KvHandle key);
KV_EXPORT KvHandle KvDeviceGetAttributes(KvHandle device);
/* Sends: each returns the command's receipt (borrowed) and is answered later
 * by a command response. The typed sends use the command names "Calibrate",
 * "Measure", "SetMode" ("Mode"), "SetAttribute" ("Key", "Value"), "Enable"
 * ("Enabled") and "GetSupportedCommands". */
KV_EXPORT KvHandle KvDeviceSendCommand(KvHandle device, KvHandle command);
KV_EXPORT KvHandle KvDeviceSendCalibrateCommand(KvHandle device);
KV_EXPORT KvHandle KvDeviceSendMeasureCommand(KvHandle device);
KV_EXPORT KvHandle KvDeviceSendSetModeCommand(KvHandle device, KvHandle mode);
KV_EXPORT KvHandle KvDeviceSendEnableCommand(KvHandle device, bool enable);
KV_EXPORT KvHandle KvDeviceSendGetSupportedCommandsCommand(KvHandle device);
KV_EXPORT KvHandle KvDeviceSendSetAttributeCommand(KvHandle device, KvHandle key, KvHandle value);
/* "Lock" and "Unlock": while one source holds the lock, commands of other
 * sources are answered KV_RESULT_LOCKED; the lock goes with an "Unlock" of
 * its source or with the device. */
KV_EXPORT KvHandle KvDeviceSendLockCommand(KvHandle device);
KV_EXPORT KvHandle KvDeviceSendUnlockCommand(KvHandle device);

/* ---- Device centre ---------------------------------------------------- */
KV_EXPORT KvHandle KvDeviceCenterGetDistributedCenter(void);
KV_EXPORT KvHandle KvDeviceCenterGetDeviceByName(KvHandle center, KvHandle name);
KV_EXPORT KvHandle KvDeviceCenterGetDeviceByPath(KvHandle center, KvHandle path);
KV_EXPORT KvHandle KvDeviceCenterGetDeviceList(KvHandle center);
KV_EXPORT KvHandle KvDeviceCenterGetVersion(KvHandle center);
KV_EXPORT void KvDeviceRegisterSource(KvHandle center, KvHandle name);
/* The same: commands sent from now on carry the name as their source. */
KV_EXPORT void KvDeviceCenterRegisterSourceName(KvHandle center, KvHandle name);
/* name 0: every device. One registration per (context, name); registering
 * again replaces the callback. Unregistering with name 0 removes every
 * registration of the context. */
KV_EXPORT void KvDeviceCenterRegisterDeviceObserver(KvHandle center, int64_t context, KvHandle name,
                                                    KvDeviceObserverCallback callback);
KV_EXPORT void KvDeviceCenterUnregisterDeviceObserver(KvHandle center, int64_t context, KvHandle name);
KV_EXPORT void KvDeviceCenterRegisterCommandResponseObserver(KvHandle center, int64_t context, KvHandle name,
                                                             KvCommandResponseObserverCallback callback,
                                                             bool flag);
KV_EXPORT void KvDeviceCenterUnregisterCommandResponseObserver(KvHandle center, int64_t context, KvHandle name);
/* Command observers see every command sent to the devices of the name. */
KV_EXPORT void KvDeviceCenterRegisterCommandObserver(KvHandle center, int64_t context, KvHandle name,
                                                     KvCommandObserverCallback callback, bool flag);
/* Delivers what is due now, on the calling thread; returns how many items. */
KV_EXPORT int64_t KvDeviceCenterRunLoopOnce(void);
/* The pace of the instruments' world against real time: 1 for instruments a
 * person uses; a simulated world run at a test's pace ("pace = <fraction>" in
 * the simulator's settings) gives that fraction. A host's pauses that wait on
 * an instrument or a screen (a screen settling under a new patch, the
 * instrument's signal after a reading) take that fraction of their time. */
KV_EXPORT double KvDeviceCenterGetPace(void);
KV_EXPORT void KvDeviceCenterSetDispatcher(KvDispatcher dispatcher, void* info);

/* ---- Log -------------------------------------------------------------- */
/* Writes the text as it is (the caller ends lines) to the log file, or to
 * standard error when none is set. */
KV_EXPORT void KvLogInfo(const char* text, int64_t flags);
KV_EXPORT void KvLogSetOutputFile(const char* path);

/* ---- Further functions (object types, numbers, paths, levelled log) ---- */
KV_EXPORT bool KvEqual(KvHandle a, KvHandle b);
KV_EXPORT int64_t KvGetTypeID(KvHandle object); /* 0 for no object */
KV_EXPORT int64_t KvStringGetTypeID(void);
KV_EXPORT int64_t KvNumberGetTypeID(void);
KV_EXPORT int64_t KvArrayGetTypeID(void);
KV_EXPORT int64_t KvDictionaryGetTypeID(void);
KV_EXPORT int64_t KvDeviceGetTypeID(void);
/* The object when it is of the named type ("KvDeviceRef", "KvStringRef", ...), else 0. */
KV_EXPORT KvHandle __KvDynamicCastHelper(KvHandle object, const char* typeName);
KV_EXPORT KvHandle KvConstStringCreateWithCString(const char* utf8);             /* owned */
KV_EXPORT KvHandle KvStringWithCStringUsingEncoding(const char* text, int64_t encoding); /* owned; 0 = UTF-8 */
KV_EXPORT KvHandle KvNumberCreateWithDouble(double value);
/* Numbers read numbers, and strings holding a number. */
KV_EXPORT double KvNumberGetDouble(KvHandle number);
KV_EXPORT float KvNumberGetFloat(KvHandle number);
KV_EXPORT int64_t KvNumberGetInteger(KvHandle number);
KV_EXPORT bool KvNumberGetBoolean(KvHandle number);
KV_EXPORT KvHandle KvDeviceCenterCopyDevicesWithName(KvHandle center, KvHandle name); /* 0 when none */
/* What changed before the last change event: 1 calibration status, 4 mode,
 * 8 mode list, 0x100 enabling or software-measure availability, 0x400
 * attributes. */
KV_EXPORT int64_t KvDeviceGetChanges(KvHandle device);
KV_EXPORT KvHandle KvDeviceGetAttributeForKey(KvHandle device, KvHandle key);
KV_EXPORT KvHandle KvDeviceCommandGetCommandName(KvHandle command);
KV_EXPORT KvHandle KvDeviceCommandGetDevicePath(KvHandle command); /* set when sent */
KV_EXPORT KvHandle KvMeasurementGetColorForColorSpace(KvHandle measurement, KvHandle colorSpace);
KV_EXPORT KvHandle KvMeasurementCopyColorSpaces(KvHandle measurement);
/* A new array of the values (strings) of the measurement's first colour of
 * the space; 0 when it has none. */
KV_EXPORT KvHandle KvMeasurementCopyColorValuesForColorSpace(KvHandle measurement, KvHandle colorSpace);
/* The leading decimal integer of the text (after blanks, with a sign); 0 when none. */
KV_EXPORT int64_t KvStringGetIntValue(KvHandle string);
KV_EXPORT int64_t KvMeasurementColorGetNumberOfValues(KvHandle color);
/* Writes up to capacity values; returns how many. */
KV_EXPORT int64_t KvMeasurementColorGetDoubleValues(KvHandle color, double* values, int64_t capacity);
/* Spectral colours: an array of two strings, first and last wavelength in nm. */
KV_EXPORT KvHandle KvMeasurementColorCopySpectralRange(KvHandle color);
KV_EXPORT int64_t KvLogGetLevel(void);
KV_EXPORT void KvLogSetLevel(int64_t level);
/* printf-style; written when level is at most the log level. */
KV_EXPORT void KvLogWithLevel(int64_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));

/* ---- Constants: strings made at load, never destroyed ----------------- */
/* Device identifiers (framework names of the instruments) */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierZaDav3; /* "Za Dav 3" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierQeTarvo3; /* "Qe Tarvo 3" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierZaDav; /* "Za Dav" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierQeTarvo; /* "Qe Tarvo" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierQeSorta; /* "Qe Sorta" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierQeDisplay; /* "Qe Display" */
KV_EXPORT extern const KvHandle kKvDeviceIdentifierColorBrio; /* "ColorBrio" */
/* Measurement modes */
KV_EXPORT extern const KvHandle kKvDeviceModeSpotEmission; /* "SingleEmission" */
KV_EXPORT extern const KvHandle kKvDeviceModeSpotReflectance; /* "SingleReflectance" */
KV_EXPORT extern const KvHandle kKvDeviceModeSpotAmbientLight; /* "SingleAmbientLight" */
KV_EXPORT extern const KvHandle kKvDeviceModeScanningReflectance; /* "ScanningReflectance" */
KV_EXPORT extern const KvHandle kKvDeviceModeScanningReflectanceDual; /* "ScanningReflectanceDual" */
KV_EXPORT extern const KvHandle kKvDeviceModeSpotM3Reflectance; /* "SingleM3Reflectance" */
KV_EXPORT extern const KvHandle kKvDeviceModeScanningM3Reflectance; /* "ScanningM3Reflectance" */
KV_EXPORT extern const KvHandle kKvDeviceModeScanningEmission; /* "EmissionScan" */
KV_EXPORT extern const KvHandle kKvDeviceModeSpotReflectanceDual; /* "SingleReflectanceDual" */
/* General attributes and values */
KV_EXPORT extern const KvHandle kKvDeviceAttributeLowResolutionScan; /* "LowResolutionScan" */
KV_EXPORT extern const KvHandle kKvDeviceAttributeIlluminationMode; /* "IlluminationMode" */
KV_EXPORT extern const KvHandle kKvDeviceAttributeCalibratesOnButtonPress; /* "CalibratesOnButtonPress" */
KV_EXPORT extern const KvHandle kKvDeviceAttributeAvailableIlluminations; /* "AvailableIlluminations" */
KV_EXPORT extern const KvHandle kKvDeviceAttributeIllumination; /* "Illumination" */
KV_EXPORT extern const KvHandle kKvDeviceIlluminationM0; /* "M0" */
KV_EXPORT extern const KvHandle kKvDeviceIlluminationM1; /* "M1" */
KV_EXPORT extern const KvHandle kKvDeviceIlluminationM2; /* "M2" */
KV_EXPORT extern const KvHandle kKvDeviceIlluminationM3; /* "M3" */
KV_EXPORT extern const KvHandle kKvDeviceIlluminationModeUVExcluded; /* "1" */
KV_EXPORT extern const KvHandle kKvDeviceLastLaunchErrorCode; /* "LastLaunchErrorCode" */
KV_EXPORT extern const KvHandle kKvDeviceHardwareRevision; /* "HWRevision" */
KV_EXPORT extern const KvHandle kKvDeviceCommandArgSource; /* "source" */
KV_EXPORT extern const KvHandle kKvDeviceCommandArgHardware; /* "hardware" */
KV_EXPORT extern const KvHandle kKvDeviceTrue; /* "true" */
KV_EXPORT extern const KvHandle kKvDeviceFalse; /* "false" */
/* Handheld spectrophotometer */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication; /* "OnMeasurementSuccessNoLedIndication" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeScanningDirection; /* "ScanDirectionKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavScanningDirectionForward; /* "1" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavScanningDirectionBackward; /* "2" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeRecognition; /* "RecognitionKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeAvailableRecognitions; /* "AvailableRecognitions" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionDisabled; /* "RecognitionNone" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionBasic; /* "RecognitionBasic" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionCorrelation; /* "RecognitionCorrelation" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionPosition; /* "RecognitionPosition" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionPositionDark; /* "RecognitionPositionDark" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavRecognitionFlash; /* "RecognitionFlash" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeNumberOfPatchesPerLine; /* "PatchesPerLine" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeAdaptiveMeasurements; /* "AdaptiveMeasurements" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeLastScanningDirection; /* "LastScanDirectionKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavLastScanningDirectionRightToLeft; /* "1" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavLastScanningDirectionLeftToRight; /* "0" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavLastScanningDirectionUndefined; /* "-1" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasUVCutFilter; /* "HasUVCutFilter" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasZebraRulerSensor; /* "HasZebraRulerSensor" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasIndicatorLed; /* "HasIndicatorLed" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasAmbientLight; /* "HasAmbientLight" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasLowResolution; /* "HasLowResolution" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasUVLed; /* "HasUVLed" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavFeatureHasWavelengthLed; /* "HasWavelengthLed" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributePrecisionCalibration; /* "PrecisionCalibration" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceTypeKey; /* "DeviceTypeKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceTypeZaDav3SA; /* "ZaDav3" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceTypeZaDav3LA; /* "ZaDav3(LA)" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavSpotMeasureOnClick; /* "SpotMeasureOnClick" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeIndicatorLed; /* "IndicatorLedKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedMeasureFailed; /* "IndicatorLedFailed" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedMeasureWrongRow; /* "IndicatorLedWrongRow" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedWaitForScanLeft; /* "IndicatorLedWait4LeftScan" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedWaitForScanRight; /* "IndicatorLedWait4RightScan" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedWaitForScan; /* "IndicatorLedWait4Scan" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedOff; /* "IndicatorLedOff" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavIndicatorLedMeasureSucceeded; /* "IndicatorLedSucceeded" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavAttributeHeadSensorKey; /* "HeadSensorKey" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceNoHead; /* "None" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceStandardHead; /* "Standard" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceM3Head; /* "M3" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavDeviceAmientHead; /* "Ambient" */
/* Scanning tables: attributes, a command and the arguments of "Measure" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvo3AttributeScanChartGapSize; /* "ScanChartGapSize" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoAttributeEnableElectrostaticFoil; /* "EnableElectrostaticFoil" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton; /* "EnableElectrostaticFoilButton" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCommandSetDevicePosition; /* "SetDevicePosition" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartTopLeftX; /* "TopLeftX" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartTopLeftY; /* "TopLeftY" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartBotLeftX; /* "BotLeftX" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartBotLeftY; /* "BotLeftY" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartBotRightX; /* "BotRightX" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartBotRightY; /* "BotRightY" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfRows; /* "Rows" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfColumns; /* "Columns" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow; /* "ColumnsInLastRow" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartRowToScan; /* "RowToScan" */
KV_EXPORT extern const KvHandle kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot; /* "MeasurementsPerSpot" */
/* Display colorimeter */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3AttributeScreenMeasureMode; /* "ScreenMeasureMode" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeCRT; /* "CRT" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCD; /* "LCD" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSim; /* "LCDSim" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSeq; /* "LCDSeq" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeCRTFixed; /* "CRTFixed" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeLCDSimFixed; /* "LCDSimFixed" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3ScreenMeasureModeBurst; /* "Burst" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3AIOModeSupported; /* "AIOModeSupported" */
/* Chart reader */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeIsChartInDevice; /* "ChartInDevice" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeBarCodeText; /* "BarcodeText" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartType; /* "ChartType" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartWidth; /* "ChartWidth" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartNumberOfRows; /* "NumberOfRows" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartNumberOfColumns; /* "NumberOfColumns" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartPatchWidth; /* "PatchWidth" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartPatchHeight; /* "PatchHeight" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartLargeBarWidth; /* "LargeBarWidth" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartDistanceToLargeBar; /* "DistanceToLargeBar" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartLargeBarHeight; /* "LargeBarHeight" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartDistanceToBarcode; /* "DistanceToBarcode" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartMarkerDistance; /* "MarkerDistance" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartDistanceToFirstField; /* "DistanceToFirstField" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeChartDistanceToFirstLineY; /* "DistanceToFirstLineY" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributePhysicalFilter; /* "PhysicalFilter" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaAttributeIsXl; /* "IsXL" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaChartTypeBarcodeWorkflow; /* "BarcodeWorkflow" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaChartTypeBarcodeChartInfo; /* "BarcodeChartInfo" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaChartTypeNative; /* "Native" */
/* Command names */
KV_EXPORT extern const KvHandle kKvDeviceCommandBeginCalibrate; /* "BeginCalibrate" */
KV_EXPORT extern const KvHandle kKvDeviceCommandCalibrate; /* "Calibrate" */
KV_EXPORT extern const KvHandle kKvDeviceZaDavCommandCalibrateBlack; /* "CalibrateBlack" */
KV_EXPORT extern const KvHandle kKvDeviceCommandClearCalibration; /* "ClearCalibration" */
KV_EXPORT extern const KvHandle kKvDeviceCommandBeginMeasure; /* "BeginMeasure" */
KV_EXPORT extern const KvHandle kKvDeviceCommandMeasure; /* "Measure" */
KV_EXPORT extern const KvHandle kKvDeviceCommandSetMode; /* "SetMode" */
KV_EXPORT extern const KvHandle kKvDeviceCommandCancelMeasure; /* "CancelMeasure" */
KV_EXPORT extern const KvHandle kKvDeviceQeSortaCommandPrescan; /* "Prescan" */
KV_EXPORT extern const KvHandle kKvDeviceCommandSetAttribute; /* "SetAttribute" */
KV_EXPORT extern const KvHandle kKvDeviceCommandSetAttributes; /* "SetAttributes" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3CommandGetCalibrations; /* "GetCalibrations" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3CommandSetLed; /* "SetLed" */
KV_EXPORT extern const KvHandle kKvDeviceQeDisplay3CommandMeasureBacklightFrequency; /* "MeasureBacklightFrequency" */

/* ---- Simulator control (tests and tools only) ------------------------- */
enum {
  KV_SIM_READ_NORMAL = 0,     /* the simulated user scans the row due next */
  KV_SIM_READ_WRONG_ROW = 1,  /* scans the row after the one due (or the one before on the last row) */
  KV_SIM_READ_REVERSED = 2,   /* scans the due row from the right */
  KV_SIM_READ_FAIL = 3,       /* the reading fails with the given code */
  KV_SIM_READ_SHORT = 4,      /* the scan misses the last patch of the row */
  /* Emission scans of a light box's template row: */
  KV_SIM_READ_TOO_FAST = 5,           /* the user moves too fast: 30 samples over the row */
  KV_SIM_READ_POSITIONS_MISMATCH = 6, /* "EmissionScanPositions" names one sample fewer than read */
  KV_SIM_READ_POSITIONS_FIRST = 7,    /* the positions' change event comes before the reading */
  /* Emission scans of a row of film (KvSimulatorSetFilm): */
  KV_SIM_READ_EXTRA_FIRST = 8 /* one sample more first: the bare base before the row's first patch */
};

/* Attach a model (see the list above); returns the device (borrowed) or 0. */
KV_EXPORT KvHandle KvSimulatorAttach(const char* model);
KV_EXPORT void KvSimulatorDetach(const char* deviceName);
KV_EXPORT void KvSimulatorDetachAll(void);
/* Sets (or with value NULL removes) a device attribute and raises a change event. */
KV_EXPORT void KvSimulatorSetAttribute(const char* deviceName, const char* key, const char* value);
KV_EXPORT void KvSimulatorSetCalibrated(const char* deviceName, bool calibrated);
KV_EXPORT void KvSimulatorSetSeed(uint64_t seed);
/* The simulated user acting by itself: the handheld scans each row the
 * program prepares, the table's corners are taught after calibration, the
 * reader is fed the pages one by one, the colorimeter's diffuser is turned
 * when the program flashes its indicator on and on ("diffuser = manual" in
 * the settings file leaves it to KvSimulatorSetDiffuser). On for a person at the screen, off
 * when the instruments come from KORVELDEVICE_SIMULATOR; "autoscan = yes|no"
 * in the settings file decides otherwise. */
KV_EXPORT void KvSimulatorSetAutoScan(bool on);
/* Instrument noise as a multiple of the normal level (0 for exact readings). */
KV_EXPORT void KvSimulatorSetNoise(double factor);
/* The display instruments (colorimeters, and handhelds in emission modes)
 * read the light of the virtual monitor behind a screen (libVirtualMonitor).
 * KvSimulatorSetDisplayColor lifts them onto a set colour, sRGB values 0..1
 * driven through screen 0's monitor ("Ideal": gamma 2.2, white 120 cd/m2 at
 * D65, black 0.2 cd/m2); white at start under KORVELDEVICE_SIMULATOR. */
KV_EXPORT void KvSimulatorSetDisplayColor(double r, double g, double b);
/* Puts them on the screen at a global pixel: each reading samples the pixel
 * shown there at that moment (black where no window is; nothing off every
 * screen). With the settings file they start at screen 0's centre
 * ("instrument = <x> <y>" places them). */
KV_EXPORT void KvSimulatorSetInstrumentPosition(int64_t x, int64_t y);
/* Swings a colorimeter's diffuser: "ambient" (mode "SingleAmbientLight") or
 * "display" ("SingleEmission"), with a mode-change event; false for another
 * instrument or position. */
KV_EXPORT bool KvSimulatorSetDiffuser(const char* deviceName, const char* position);
/* A colorimeter's indicator: its last accepted "SetLed" pattern as
 * "<LEDConfig> <LEDOffTime> <LEDOnTime> <LEDRepetition>" (e.g. "PULSE 7.5 1.4
 * 128"); a handheld's: its last "IndicatorLedKey" ("IndicatorLedFailed").
 * Copied into the buffer (cut to size - 1, terminated); returns the
 * pattern's full length, 0 before the first or for another instrument. */
KV_EXPORT int64_t KvSimulatorGetLedPattern(const char* deviceName, char* buffer, int64_t size);
/* The room's light: colour temperature in kelvin and illuminance in lux
 * (5000 K, 500 lx at start); a value out of range leaves that one. Emission
 * readings add the share the screen reflects. */
KV_EXPORT void KvSimulatorSetAmbient(double kelvin, double lux);

/* Light boxes for the third-generation handheld: box 0 lies under the film
 * (with the template of KvSimulatorSetLightBoxTemplate), box 1 is the viewing
 * light box. A box is a black body of the colour temperature at the
 * luminance (cd/m2) in its middle; towards the corners of the template its
 * light falls off by the edge fall-off (percent, 0..<100; half of it at the
 * middle of an edge). The handhelds lie on the box set last; kelvin 0 takes
 * that box away (they are back on the screen). A box starts off. On a box,
 * "SingleReflectance" reads its surface (a white opal diffuser),
 * "SingleEmission" the light in its middle (none while it is off), and
 * "EmissionScan" the template row due next (KvSimulatorSetHandheldPosition):
 * a sample every 3 mm from the middle of the first cell to the end of the
 * row, each the light where it was taken; after the answer a change event
 * sets "EmissionScanPositions" to the samples' positions, metres from the
 * first, ";"-separated. False for a box other than 0 or 1 or values out of
 * range (nothing changes). */
KV_EXPORT bool KvSimulatorSetLightBox(int64_t box, double kelvin, double luminance, double falloffPercent);
/* Switches a box set before on or off; false for a box not set. */
KV_EXPORT bool KvSimulatorSetLightBoxOn(int64_t box, bool on);
/* The template on box 0: rows x columns square cells of cellMm (up to 100
 * each, cells up to 200 mm). */
KV_EXPORT bool KvSimulatorSetLightBoxTemplate(int64_t rows, int64_t columns, double cellMm);
/* The template on box 0 as a printed page lays it: the rows and columns of
 * the patch grid the TIFF page names in its description (the engine's chart
 * pages carry it), cells of cellMm (0 or less: the page's cell width). False
 * when the page cannot be read or names no grid (nothing changes). */
KV_EXPORT bool KvSimulatorSetLightBoxTemplateFromPage(const char* tiffPath, double cellMm);
/* A box's light relative to its middle at a point (mm from the template's
 * top left corner): 1 everywhere on box 1, 0 for a box not set. */
KV_EXPORT double KvSimulatorLightBoxLevel(int64_t box, double xMm, double yMm);
/* Box 0 on the "Qe Tarvo 3 PLUS" table: its template lies centred at the
 * table's light-box position (240, 150 mm). A cross mark of the template on
 * the table (mm): corner 0 top left, 1 bottom left, 2 bottom right, one cell
 * inside the outer columns; false without the box and its template (of at
 * least three columns). */
KV_EXPORT bool KvSimulatorLightBoxCrossMark(int64_t corner, double* x, double* y);

/* Film over light box 0: media -1 paper (no film, as at start), 0 clear, 1
 * translucent, 2 textile. The pages on the instruments (the newest print on
 * the virtual press, else the pages added) become that film, printed with
 * dyes; false for another media (nothing changes). With film laid, on box 0:
 * "SingleReflectance" reads the back of the film's base; "EmissionScan" with
 * "RecognitionKey" "RecognitionPositionDark" reads the row due of the page
 * due (KvSimulatorSetHandheldPosition), one sample per patch found by the
 * dark gaps between them: the box's light at the patch times its
 * transmittance (KvSimulatorFilmSpectrum), the chart's grid spread over the
 * template (patch c of C columns, row r of R, at ((c + 0.5) / C, (r + 0.5) /
 * R) of its width and height; the middle's light without a template).
 * "PatchesPerLine" and the scripts act as on a reflective row scan (fewer:
 * the first patches; more than the row: the scan fails; KV_SIM_READ_REVERSED
 * from the right, KV_SIM_READ_SHORT one patch missing at the end,
 * KV_SIM_READ_EXTRA_FIRST one sample more first). Other recognitions scan
 * the template as without film. */
KV_EXPORT bool KvSimulatorSetFilm(int64_t media);
/* What a patch of the film passes (36 values, 380-730 nm, 0..1) for device
 * values 0..1 of 1 (grey: black only), 3 (RGB, separated as an RGB page is)
 * or 4 (CMYK) channels on a film of media 0..2; false for other channels or
 * media. Without noise; the base of clear film has a density of about 0.08,
 * the darkest patch one above 3. */
KV_EXPORT bool KvSimulatorFilmSpectrum(const double* device, int64_t channels, int64_t media,
                                       double transmittance[36]);

/* The virtual print: pages of CMYK patches (0..1 coverage, row by row). */
KV_EXPORT void KvSimulatorClearPages(void);
KV_EXPORT int64_t KvSimulatorAddPage(int64_t rows, int64_t columns, const double* cmyk);
/* A CMYK or RGB TIFF page (8 or 16 bits, strips or tiles, compressed or not;
 * RGB is separated with black from the darkest channel); the patch grid is
 * rows x columns cells of the given pixel rectangle (width or height 0: the
 * whole image). With rows or columns below 1 the grid is the one the page
 * names itself (the engine's chart pages carry it in their description).
 * Returns the page index, or -1 when the page cannot be read whole or names
 * no grid (then no page is added). A print on the virtual press lies over
 * these pages while it is there. */
KV_EXPORT int64_t KvSimulatorAddTIFFPage(const char* path, int64_t rows, int64_t columns, double left, double top,
                                         double width, double height);
/* The pages on the instruments: the newest print on the virtual press, else
 * the pages added (settings, KvSimulatorAdd...Page); 0 with the built-in form. */
KV_EXPORT int64_t KvSimulatorPageCount(void);

/* Handheld: where the simulated user scans next (page, row from 0; patch in spot mode). */
KV_EXPORT void KvSimulatorSetHandheldPosition(int64_t page, int64_t row, int64_t patch);
/* The simulated user scans (scanning modes) or presses on a patch (spot modes). */
KV_EXPORT void KvSimulatorTriggerReading(const char* deviceName);
/* The user calibrates with the instrument's button: a "Calibrate" of the
 * instrument's own (argument "source" = "hardware"), answered like any other.
 * Nothing happens while its "CalibratesOnButtonPress" reads "false". */
KV_EXPORT void KvSimulatorPressCalibrationButton(const char* deviceName);
/* A press of the instrument's button: "calibrate" as
 * KvSimulatorPressCalibrationButton, "measure" as KvSimulatorTriggerReading;
 * any other button does nothing. */
KV_EXPORT void KvSimulatorPressButton(const char* deviceName, const char* button);
/* The device services' launch of the instrument ended with the code (0: no
 * error): "LastLaunchErrorCode" reads it, the instrument stays available and
 * a change event goes out. */
KV_EXPORT void KvSimulatorSetLaunchError(const char* deviceName, int64_t code);
/* Mounts a head on the third-generation handheld or table of that name:
 * "Standard", "M3", "Ambient" or "None". "HeadSensorKey" reads
 * "<head>;<aperture>" and a change event (attributes, 0x400) goes out; false
 * for an unknown head or an instrument without exchangeable heads. */
KV_EXPORT bool KvSimulatorSetHead(const char* deviceName, const char* head);
/* What the next reading of the device does (KV_SIM_READ_...); code for FAIL. */
KV_EXPORT void KvSimulatorScriptNextReading(const char* deviceName, int64_t behaviour, int64_t code);
/* The next reading reads these patches (CMYK, 4 values each) instead of the print. */
KV_EXPORT void KvSimulatorScriptNextPatches(const char* deviceName, int64_t count, const double* cmyk);
/* The next answer of the device to a command of this name fails with the code. */
KV_EXPORT void KvSimulatorScriptCommandFailure(const char* deviceName, const char* command, int64_t code);

/* Scanning table: which page lies on it, where a patch centre lies (mm), the head. */
KV_EXPORT void KvSimulatorSetTablePage(int64_t page);
KV_EXPORT void KvSimulatorTablePatchPosition(int64_t row, int64_t column, double* x, double* y);
KV_EXPORT void KvSimulatorMoveTableHead(double x, double y);
/* The firmware version the table answers to "GetOption" (decimal text of the
 * version number, "263" at start); false for a device that is no table. */
KV_EXPORT bool KvSimulatorSetFirmwareVersion(const char* deviceName, const char* version);

/* Chart reader: insert a page (the reader sees its barcode) or take it out. */
KV_EXPORT void KvSimulatorInsertChart(int64_t page);
KV_EXPORT void KvSimulatorRemoveChart(void);

/* Reflectance (36 values, 380-730 nm) and Lab D50/2 of a CMYK patch under a
 * measurement condition 0 (M0), 1 (M1) or 2 (M2), without noise. */
KV_EXPORT void KvSimulatorPrintSpectrum(const double cmyk[4], int64_t condition, double reflectance[36]);
KV_EXPORT void KvSimulatorPrintLab(const double cmyk[4], int64_t condition, double lab[3]);

/* Delivers everything queued, due or not, in order; returns how many items. */
KV_EXPORT int64_t KvSimulatorRunUntilIdle(void);
/* Delivers what falls due within the next milliseconds, moving the
 * simulated clock on by that much; returns how many items. */
KV_EXPORT int64_t KvSimulatorRunFor(int64_t milliseconds);
KV_EXPORT int64_t KvSimulatorPendingCount(void);
/* The handheld user's own scans under way: planned (a plan made before
 * KvSimulatorSetAutoScan(false) still goes on) or made, until the program has
 * been given every answer of the scan. 0: whatever the user scanned has
 * landed, and nothing more comes of the user until a row is prepared with
 * auto-scan on. A test that moves the handheld or clicks a row waits for 0
 * first, so that no scan made on one row lands while the page asks for
 * another. */
KV_EXPORT int64_t KvSimulatorUserScansUnderWay(void);

/* Reference counting as the framework sees it. */
KV_EXPORT int64_t KvSimulatorRetainCallCount(void);
KV_EXPORT int64_t KvSimulatorReleaseCallCount(void);
KV_EXPORT int64_t KvSimulatorGetRetainCount(KvHandle object); /* 0 when destroyed */
KV_EXPORT int64_t KvSimulatorLiveObjectCount(void);
/* Detaches everything, drops queued items and registrations, reloads nothing. */
KV_EXPORT void KvSimulatorReset(void);

#ifdef __cplusplus
}
#endif

#endif
