#ifndef VIRTUALMONITOR_H
#define VIRTUALMONITOR_H
/*
 * VirtualMonitor: one simulated monitor behind every screen of the process.
 *
 * The simulated instruments read the light these monitors send for the pixels
 * the programs paint; the DDC and monitor-calibration libraries and the
 * backlight provider change them where the screen is virtual. There is one
 * state per process, shared by every library that links this one.
 *
 * Screens and models
 *   Monitor i stands behind the i-th QScreen of the application (one monitor
 *   0 where there is no screen yet). Its model comes from the environment
 *   variable VIRTUALMONITOR (model names separated by commas, in screen
 *   order), else from $XDG_CONFIG_HOME/VirtualMonitor/Monitors.conf (lines
 *   "monitor = <model>", in screen order), else "Ideal". Models: "Ideal",
 *   "DDC Panel", "Calibrating Panel", "Calibrating Panel 0.9",
 *   "Built-in Panel", "Plain Panel" (README.md describes each).
 *
 * Emitted light of a pixel (r, g, b 0..255; fractions allowed) at the global
 * pixel (x, y)
 *   v = ramp[p] / 65535 (the video card's ramps, 256 entries, interpolated);
 *   a hardware-calibrated panel applies its active preset (input curves,
 *   3 x 3 matrix, output curves); the drive d = min(1, v x k(contrast) x
 *   gain / 100); XYZ = (Yw - Yb) x sum(d^gamma x P) + Yb x white, times the
 *   position factor of the panel's non-uniformity (luminance and white shift);
 *   with zone scaling on, each primary (and the black) then times the zones'
 *   scale at (x, y).
 *   The spectrum is the positive mix of the model's three emission bands and
 *   its black floor that gives that XYZ exactly, 380-730 nm by 10 nm, in
 *   W/(sr m2 nm).
 *
 * Every function returns VM_OK or an error code; on an error nothing is
 * changed and nothing is written to the caller's buffers.
 */

#include <stdint.h>

#if defined(__GNUC__)
#define VM_EXPORT __attribute__((visibility("default")))
#else
#define VM_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
  VM_OK = 0,
  VM_NO_SCREEN = 1,       /* no monitor of that index */
  VM_BAD_ARGUMENT = 2,    /* a null pointer, a value out of range, a wrong size */
  VM_UNKNOWN_MODEL = 3,
  VM_NOT_SUPPORTED = 4,   /* the monitor has no such control (DDC, backlight, presets, identity) */
  VM_UNKNOWN_CODE = 5,    /* a VCP code the monitor does not have */
  VM_UNKNOWN_PRESET = 6   /* a preset the monitor does not have */
};

enum {
  VM_RAMP_SIZE = 256,      /* entries of each video-card ramp */
  VM_CURVE_SIZE = 1024,    /* entries of each preset curve */
  VM_SPECTRUM_SIZE = 36,   /* 380-730 nm by 10 nm */
  VM_TEXT_SIZE = 64
};

/* The zones of the calibrating panels: 5 columns by 3 rows, each with a
 * 13-bit scale per channel (VM_ZONE_FULL = x 1). */
enum {
  VM_ZONE_COLUMNS = 5,
  VM_ZONE_ROWS = 3,
  VM_ZONE_COUNT = VM_ZONE_COLUMNS * VM_ZONE_ROWS,
  VM_ZONE_FULL = 8191
};

/* The VCP codes of the monitors with DDC/CI. */
enum {
  VM_VCP_LUMINANCE = 0x10,   /* 0..100, 75 at start */
  VM_VCP_CONTRAST = 0x12,    /* 0..100, 50 at start */
  VM_VCP_PRESET = 0x14,      /* the colour preset (below) */
  VM_VCP_RED_GAIN = 0x16,    /* 0..100, 100 at start */
  VM_VCP_GREEN_GAIN = 0x18,
  VM_VCP_BLUE_GAIN = 0x1A
};

/* Colour presets (values of VCP 0x14). */
enum {
  VM_PRESET_SRGB = 0x01,     /* white balanced to D65 */
  VM_PRESET_NATIVE = 0x02,   /* the panel's own white; at start */
  VM_PRESET_CAL1 = 0x0B,     /* hardware calibrations of the calibrating panels */
  VM_PRESET_CAL2 = 0x0C,
  VM_PRESET_CAL3 = 0x0D
};

/* A hardware calibration held by the monitor. Curves map 0..65535 to
 * 0..65535 over VM_CURVE_SIZE evenly spaced inputs; the matrix (row-major)
 * acts on the input curves' results. Hue and saturation: entries 0-5 the hue
 * gains, 6-11 the saturation gains of red, green, blue, cyan, magenta,
 * yellow (50 each at start); the monitor keeps them. */
typedef struct VmPreset {
  uint16_t inputCurves[3][VM_CURVE_SIZE];
  double matrix[9];
  uint16_t outputCurves[3][VM_CURVE_SIZE];
  uint8_t hueSaturation[12];
} VmPreset;

/* What the monitor says of itself (its EDID and firmware). */
typedef struct VmIdentityInfo {
  char maker[VM_TEXT_SIZE];
  char model[VM_TEXT_SIZE];
  char serial[VM_TEXT_SIZE];
  char firmware[VM_TEXT_SIZE];   /* empty without firmware to report */
  char connector[VM_TEXT_SIZE];  /* "DP", "eDP" */
  int32_t apple;                 /* 1 for the maker's own built-in display */
} VmIdentityInfo;

typedef struct VmMonitorInfo {
  char model[VM_TEXT_SIZE];      /* the model's name, "Ideal" ... */
  int32_t x, y, width, height;   /* the screen, global pixels */
  int32_t ddc;                   /* 1: VCP codes can be read and set */
  int32_t backlight;             /* 1: VmBacklight sets its luminance */
  int32_t hardwareCalibration;   /* 1: presets CAL1-CAL3 */
  int32_t isVirtual;             /* 1: DDC, calibration and backlight reach this
                                    monitor (the screen has no EDID or was
                                    given a model), 0: the real monitor */
  double reflectance;            /* share of the room's light the screen reflects */
} VmMonitorInfo;

/* Monitors: one per screen, at least one. */
VM_EXPORT int32_t VmScreenCount(void);
/* The monitor whose screen holds the global pixel, or -1. */
VM_EXPORT int32_t VmScreenAt(int32_t x, int32_t y);
VM_EXPORT int32_t VmDescribe(int32_t screen, VmMonitorInfo* info);

/* The light the monitor sends for the pixel (r, g, b 0..255) at the global
 * pixel (x, y), without noise: XYZ in cd/m2, or the spectral radiance
 * (count VM_SPECTRUM_SIZE). */
VM_EXPORT int32_t VmModelXYZ(int32_t screen, double r, double g, double b, int32_t x, int32_t y, double* xyz);
VM_EXPORT int32_t VmModelSpectrum(int32_t screen, double r, double g, double b, int32_t x, int32_t y,
                                  double* spectrum, int32_t count);

/* Test control. VmReset reads the models again and puts every monitor in
 * its state at start; VmAttach gives a screen another model, at start. */
VM_EXPORT int32_t VmReset(void);
VM_EXPORT int32_t VmAttach(int32_t screen, const char* model);

/* DDC/CI: the current and maximum value of a VCP code, and setting it. */
VM_EXPORT int32_t VmGetVcp(int32_t screen, int32_t code, int32_t* current, int32_t* maximum);
VM_EXPORT int32_t VmSetVcp(int32_t screen, int32_t code, int32_t value);

/* The built-in panel's backlight, 0..1 (1 at start). */
VM_EXPORT int32_t VmBacklight(int32_t screen, double level);
VM_EXPORT int32_t VmGetBacklight(int32_t screen, double* level);

/* The hardware calibration stored under a preset (CAL1-CAL3), read and written. */
VM_EXPORT int32_t VmPresetState(int32_t screen, int32_t preset, VmPreset* state);
VM_EXPORT int32_t VmSetPresetState(int32_t screen, int32_t preset, const VmPreset* state);

/* Maker, model, serial, firmware and connector; VM_NOT_SUPPORTED for a
 * monitor without identity ("Ideal"). */
VM_EXPORT int32_t VmIdentity(int32_t screen, VmIdentityInfo* identity);

/* The video card's ramps, size VM_RAMP_SIZE each; identity at start. */
VM_EXPORT int32_t VmSetRamps(int32_t screen, const uint16_t* red, const uint16_t* green, const uint16_t* blue,
                             int32_t size);
VM_EXPORT int32_t VmGetRamps(int32_t screen, uint16_t* red, uint16_t* green, uint16_t* blue, int32_t size);

/* Non-uniformity: the luminance in the corners as a share of the centre's
 * (0 < share <= 1) and the white's shift there in u'v' (0..0.05); both fall
 * off with the square of the distance from the centre. */
VM_EXPORT int32_t VmSetNonUniformity(int32_t screen, double cornerLuminance, double whiteShift);

/* Zone scaling of the calibrating panels (VM_NOT_SUPPORTED elsewhere).
 * scale: VM_ZONE_COUNT zones row by row from the top left, each red, green,
 * blue (count 3 x VM_ZONE_COUNT), 0..VM_ZONE_FULL. The scale of a zone holds
 * at its centre; between and beyond the centres it follows the smooth
 * surface through them (quartic across, quadratic down), so a fall-off that
 * grows with the square of the distance is cancelled. Neutral and off at
 * start; setting the scale leaves it switched as it was. */
VM_EXPORT int32_t VmSetZoneScaling(int32_t screen, const uint16_t* scale, int32_t count);
VM_EXPORT int32_t VmGetZoneScaling(int32_t screen, uint16_t* scale, int32_t count, int32_t* on);
VM_EXPORT int32_t VmSwitchZoneScaling(int32_t screen, int32_t on);

#ifdef __cplusplus
}
#endif

#endif
