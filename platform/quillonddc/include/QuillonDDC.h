#ifndef QUILLONDDC_H
#define QUILLONDDC_H
/*
 * libQuillonDDC: adjusts a monitor over DDC/CI until the display instrument
 * measures the target luminance and white.
 *
 * The program gives the library two objects at QuillonDDCInit: a patch
 * display (CCalTargetDisplayBase) and a calibrator (CGenericCalibrator). The
 * adjustment calls them on the calling thread: it sets the patch colour
 * (red, green, blue 0..255) and calls showPatch(), then asks the calibrator
 * to measure (Y in cd/m2, x, y).
 *
 * A monitor is named by a point on it, in global screen pixels. A virtual
 * monitor (libVirtualMonitor: its screen reports no EDID or was given a
 * model) is adjusted through that library; a real one through libddcutil,
 * matched by its EDID maker, model and serial. Without access to the I2C
 * buses (/dev/i2c-*) real monitors are not supported.
 *
 * Every function returns one of the codes below.
 */

#include <stdint.h>

#if defined(__GNUC__)
#define QUILLON_EXPORT __attribute__((visibility("default")))
#else
#define QUILLON_EXPORT
#endif

enum {
  QUILLON_OK = 1,
  QUILLON_NOT_INITIALISED = 2,        /* no QuillonDDCInit with both objects */
  QUILLON_NO_MONITOR = 3,             /* no screen at the point */
  QUILLON_NOT_SUPPORTED = 4,          /* the monitor cannot be reached over DDC/CI */
  QUILLON_DDC_FAILED = 5,             /* the monitor did not take a value */
  QUILLON_MEASUREMENT_FAILED = 6,     /* the calibrator gave no usable reading */
  QUILLON_BAD_ARGUMENT = 7,           /* a target out of range, a missing buffer */
  QUILLON_INSTRUMENT_OFF_MONITOR = 8, /* the readings do not follow the monitor's luminance */
  QUILLON_LUMINANCE_OUT_OF_REACH = 9, /* adjusted; the luminance as near as the monitor goes */
  QUILLON_WHITE_OUT_OF_REACH = 10,    /* adjusted; the white as near as the gains go */
  QUILLON_OUT_OF_REACH = 11           /* adjusted; neither reached */
};

/* The capacity of the name and device-identifier buffers, terminator included. */
enum { QUILLON_TEXT_CAPACITY = 256 };

/* The controls an adjustment sets, in the order the settings functions
 * hold them: the luminance 0x10 and the gains 0x16, 0x18, 0x1A. */
enum { QUILLON_SETTINGS_COUNT = 4 };

/* The most readings one adjustment takes. */
enum { QUILLON_MAXIMUM_READINGS = 40 };

#ifdef __cplusplus

/* The program's patch display. */
class CCalTargetDisplayBase {
 public:
  virtual ~CCalTargetDisplayBase() = default;
  /* Shows the patch of red, green and blue; returns once it is on screen. */
  virtual void showPatch() = 0;
  /* An adjustment begins and ends. */
  virtual void adjustmentStarted() = 0;
  virtual void adjustmentFinished() = 0;

  int16_t red = 0, green = 0, blue = 0;
};

/* The program's calibrator: the display instrument behind one interface. The
 * library uses only measure(). */
class CGenericCalibrator {
 public:
  virtual ~CGenericCalibrator() = default;
  virtual bool open() = 0;
  virtual bool initialise() = 0;
  virtual bool isConnected() = 0;
  virtual bool prepareMeasurement() = 0;
  /* Measures the patch on screen: Y (cd/m2), x, y into record[0..2]. */
  virtual bool measure(double* record) = 0;
  virtual void close() = 0;
  virtual const char* driverVersion() = 0;
  virtual const char* firmwareVersion() = 0;
  virtual bool isBusy() = 0;
  virtual bool isCalibrated() = 0;
  virtual bool supportsSpectral() = 0;
  virtual bool supportsAmbient() = 0;
  virtual bool supportsFlash() = 0;
  virtual bool supportsRefreshSync() = 0;
  virtual bool supportsIntegrationTime() = 0;
  virtual bool supportsHighResolution() = 0;
  virtual bool supportsContactMode() = 0;
  virtual bool supportsProjectorMode() = 0;
  virtual bool supportsCrtMode() = 0;
  virtual bool supportsAdaptiveMode() = 0;
  virtual bool supportsLed() = 0;
  virtual bool supportsTemperature() = 0;
  virtual bool supportsAperture() = 0;
  virtual bool supportsFilter() = 0;
  virtual bool supportsUsbPower() = 0;
  virtual bool isEmissive() = 0;
  virtual bool needsDarkCalibration() = 0;
  virtual bool needsWhiteCalibration() = 0;
  virtual int32_t maximumReadings() = 0;
  virtual bool hasError() = 0;
  virtual void setIntegrationTime(double seconds) = 0;
  virtual void setRefreshRate(double hertz) = 0;
  virtual void setAveraging(int32_t readings) = 0;
  virtual void setDisplayType(int32_t type) = 0;
  virtual void setPosition(int32_t x, int32_t y) = 0;
  virtual void setLed(bool on) = 0;
  virtual void resetStatistics() = 0;
  virtual bool calibrateDark() = 0;
  virtual bool calibrateWhite() = 0;
  virtual void cancel() = 0;
  virtual bool readAmbient(double* lux) = 0;
  virtual void beginSession() = 0;
  virtual void endSession() = 0;
  virtual bool readSpectrum(double* values, int32_t count) = 0;
  virtual void setObserver(int32_t degrees) = 0;
  virtual bool lastErrorText(char* text, int32_t capacity) = 0;
  virtual bool serialNumber(char* text, int32_t capacity) = 0;
  virtual bool selfTest() = 0;
  virtual bool isRemoved() = 0;
};

extern "C" {
#else
typedef struct CCalTargetDisplayBase CCalTargetDisplayBase;
typedef struct CGenericCalibrator CGenericCalibrator;
#endif

/* Keeps the two objects for the adjustments to come; nonzero when both are
 * there (the library is ready), 0 without one (nothing is kept). */
QUILLON_EXPORT int32_t QuillonDDCInit(CCalTargetDisplayBase* display, CGenericCalibrator* calibrator);
/* Adjusts the monitor at the point: the white to x, y by the colour gains
 * (both -1: the monitor's own white is kept) to within 0.003 in xy, then the
 * luminance (cd/m2) by bisection on VCP 0x10 to within 2 %, in at most
 * QUILLON_MAXIMUM_READINGS readings. */
QUILLON_EXPORT int32_t QuillonDoPrecalibration(int32_t x, int32_t y, float luminance, float whiteX, float whiteY);
/* Whether the instrument is on the monitor at the point: white read at two
 * luminances must differ (else QUILLON_INSTRUMENT_OFF_MONITOR); the
 * luminance is put back. */
QUILLON_EXPORT int32_t QuillonDiscoverMonitor(int32_t x, int32_t y, float whiteX, float whiteY);
/* Whether the monitor at the point can be reached over DDC/CI. */
QUILLON_EXPORT int32_t QuillonDDCCheckMonitor(int32_t x, int32_t y);
/* Whether it has the controls the adjustment uses (0x10, 0x16, 0x18, 0x1A). */
QUILLON_EXPORT int32_t QuillonDDCIsMonitorSupported(int32_t x, int32_t y);
/* Its maker and model, and the identifier of its DDC channel, into a buffer
 * of QUILLON_TEXT_CAPACITY bytes; always terminated (empty on failure). */
QUILLON_EXPORT int32_t QuillonDDCGetMonitorName(int32_t x, int32_t y, char* name);
QUILLON_EXPORT int32_t QuillonDDCGetMonitorDirectDeviceID(int32_t x, int32_t y, char* identifier);
/* The current values of the controls an adjustment sets, into
 * QUILLON_SETTINGS_COUNT entries; and those values set again, as they were
 * read, so that a monitor gets back what an adjustment changed. */
QUILLON_EXPORT int32_t QuillonDDCGetSettings(int32_t x, int32_t y, int32_t* values);
QUILLON_EXPORT int32_t QuillonDDCSetSettings(int32_t x, int32_t y, const int32_t* values);

#ifdef __cplusplus
}
#endif

#endif
