/*
 * Turns numeric device error codes into translated text for the user, in two independent ways.
 * deviceErrorMessage searches a sorted table and has an answer for every code but 0, falling back
 * to a general sentence. hardwareDiagnosticMessage covers just three hardware codes with longer
 * advice that names the instrument, and gives a null string for the rest. Neither keeps state;
 * both translate at the moment of the call, so the text follows the translators installed then.
 */
#include "instruments/DeviceErrorMessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// One row of the table below. The rows must stay in ascending order of code, negative ones first,
// because the lookup is a binary search: a row out of place could be missed, or hide others. The
// text is the untranslated source, kept as a plain pointer to a literal. QT_TRANSLATE_NOOP only
// marks it for the translation tools and leaves it unchanged, so its context "QObject" must be the
// one given to translate later. Rewording a text also changes the key its translations are found
// by. Gaps between codes are allowed and need no filler rows.
struct DeviceErrorText {
  int code;
  const char* text;
};

// By code; some codes share a text.
const DeviceErrorText deviceErrorTexts[] = {
      {-1024, QT_TRANSLATE_NOOP("QObject", "Device Command timed out")},
      {-1023, QT_TRANSLATE_NOOP("QObject", "Measurement has been canceled")},
      {-1022, QT_TRANSLATE_NOOP("QObject", "Device is locked")},
      {-1021, QT_TRANSLATE_NOOP("QObject", "Device is not available. Failed to create process for device instance")},
      {-1020, QT_TRANSLATE_NOOP("QObject", "Device is not available. Failure to find hardware in device instance")},
      {-1, QT_TRANSLATE_NOOP("QObject", "Invalid test chart info")},
      {1, QT_TRANSLATE_NOOP("QObject", "Device not connected")},
      {2, QT_TRANSLATE_NOOP("QObject", "Device not found")},
      {3, QT_TRANSLATE_NOOP("QObject", "Device not ready")},
      {4, QT_TRANSLATE_NOOP("QObject", "Device failed to change mode")},
      {5, QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again")},
      {6, QT_TRANSLATE_NOOP("QObject", "Device failed to measure")},
      {7, QT_TRANSLATE_NOOP("QObject", "Unsupported Device Mode")},
      {8, QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again")},
      {9, QT_TRANSLATE_NOOP("QObject", "Device: Invalid Argument")},
      {10, QT_TRANSLATE_NOOP("QObject", "Device: No data available")},
      {11, QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please clean the white tile and try again")},
      {12, QT_TRANSLATE_NOOP("QObject", "Device not enabled")},
      {13, QT_TRANSLATE_NOOP("QObject", "Software cannot initiate measurement")},
      {14, QT_TRANSLATE_NOOP("QObject", "Unknown Device error")},
      {15, QT_TRANSLATE_NOOP("QObject", "Unknown Device command")},
      {16, QT_TRANSLATE_NOOP("QObject", "Wrong measure mode")},
      {17, QT_TRANSLATE_NOOP("QObject", "Korvel Device Services are not running. Restart your machine.")},
      {18, QT_TRANSLATE_NOOP("QObject", "Korvel Device Service already running")},
      {19, QT_TRANSLATE_NOOP("QObject", "No Chart not found. Please reload chart")},
      {20, QT_TRANSLATE_NOOP("QObject", "Prescan Error: Check test chart margins and scaling")},
      {21, QT_TRANSLATE_NOOP("QObject", "Trigger Measurement Error")},
      {22, QT_TRANSLATE_NOOP("QObject", "Device: Missing arguments")},
      {23, QT_TRANSLATE_NOOP("QObject", "Device not available")},
      {24, QT_TRANSLATE_NOOP("QObject", "No substrate white")},
      {25, QT_TRANSLATE_NOOP("QObject", "Error reading strip. Please rescan row")},
      {26, QT_TRANSLATE_NOOP("QObject", "Wrong Device type")},
      {27, QT_TRANSLATE_NOOP("QObject", "Error: There was a problem calibrating. Please verify that the ZaDav 2/ZaDav 3 device is seated correctly in the Tarvo cradle and that the calibration tile is clean.")},
      {28, QT_TRANSLATE_NOOP("QObject", "Device corrupted")},
      {29, QT_TRANSLATE_NOOP("QObject", "Device Communication error. Go to the home page, disconnect your device, and connect it again.")},
      {30, QT_TRANSLATE_NOOP("QObject", "No measurement mode set")},
      {31, QT_TRANSLATE_NOOP("QObject", "Wrong Sensor Position")},
      {32, QT_TRANSLATE_NOOP("QObject", "Chart correlation failed")},
      {33, QT_TRANSLATE_NOOP("QObject", "No reference chart line")},
      {35, QT_TRANSLATE_NOOP("QObject", "No Qe connected")},
      {36, QT_TRANSLATE_NOOP("QObject", "Position not reached")},
      {37, QT_TRANSLATE_NOOP("QObject", "Illegal Position")},
      {38, QT_TRANSLATE_NOOP("QObject", "White base error")},
      {39, QT_TRANSLATE_NOOP("QObject", "Qe library error")},
      {40, QT_TRANSLATE_NOOP("QObject", "White calibration tile dirty")},
      {41, QT_TRANSLATE_NOOP("QObject", "Paper Jam: Clear paper and try again")},
      {42, QT_TRANSLATE_NOOP("QObject", "Index out of bounds")},
      {43, QT_TRANSLATE_NOOP("QObject", "Bar not found, marks not found, barcode not detected..")},
      {44, QT_TRANSLATE_NOOP("QObject", "Device: Calculation Failed")},
      {45, QT_TRANSLATE_NOOP("QObject", "Data not within tolerance limits")},
      {46, QT_TRANSLATE_NOOP("QObject", "Hardware Error: Disconnect and turn off the measurement device")},
      {47, QT_TRANSLATE_NOOP("QObject", "Device cannot calibrate on button press")},
      {48, QT_TRANSLATE_NOOP("QObject", "Measurement has been canceled")},
      {49, QT_TRANSLATE_NOOP("QObject", "Timeout error")},
      {50, QT_TRANSLATE_NOOP("QObject", "Driver busy error")},
      {51, QT_TRANSLATE_NOOP("QObject", "Invalid Device handle")},
      {52, QT_TRANSLATE_NOOP("QObject", "Invalid UTF8 encoding error")},
      {53, QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again")},
      {54, QT_TRANSLATE_NOOP("QObject", "The diffuser is in the wrong position")},
      {55, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Incorrect checksum")},
      {56, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Obsolete firmware")},
      {57, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Matrix Generator error")},
      {58, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Error processing EDR")},
      {59, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Error accessing EEPROM")},
      {60, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Device is locked")},
      {61, QT_TRANSLATE_NOOP("QObject", "Hardware Error. Invalid filter")},
      {62, QT_TRANSLATE_NOOP("QObject", "Hardware Error. USB connection error")},
      {63, QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please make sure you scan the entire row before releasing the button on the device")},
      {64, QT_TRANSLATE_NOOP("QObject", "Too many columns were detected during the measurement. Please scan the row again")},
      {65, QT_TRANSLATE_NOOP("QObject", "Hardware Error. A problem has been detected with the spectral sensor. Use QeDiagnostics to obtain more information.")},
      {66, QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please rescan again")},
      {67, QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please do not release the button on the ZaDav before the end of the row.")},
      {68, QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again.")},
      {73, QT_TRANSLATE_NOOP("QObject", "Patch size appears to be smaller than the defined patch size")},
      {77, QT_TRANSLATE_NOOP("QObject", "Size of the buffer is not large enough for the data.")},
      {78, QT_TRANSLATE_NOOP("QObject", "The Standard Head is not mounted ")},
      {79, QT_TRANSLATE_NOOP("QObject", "The M3 Head is not mounted")},
      {80, QT_TRANSLATE_NOOP("QObject", "The Ambient Head is not mounted")},
      {81, QT_TRANSLATE_NOOP("QObject", "The device has been opened already")},
      {82, QT_TRANSLATE_NOOP("QObject", "USB power problem was detected. If you run the instrument on a self-powered USB hub, check the hub's power supply. If you run the instrument on a bus-powered USB hub, reduce the number of devices on the hub or switch to a self-powered USB hub")},
      {83, QT_TRANSLATE_NOOP("QObject", "No substrate detected. Substrate left and right of patches was not scanned or substrate color left and right are not the same")},
      {9999, QT_TRANSLATE_NOOP("QObject", "This device does not support M0/M2 measurements")},
      {10001, QT_TRANSLATE_NOOP("QObject", "Ensure that device is positioned correctly\n and increase the display's brightness.")},
};

} // namespace

// The general lookup. Any int may be passed: a code without a row gets the fallback sentence, so
// an empty result means code 0 and nothing else in the table's own wording.
QString deviceErrorMessage(int code) {
  // Zero has no row in the table. Without this test it would reach the row for 1, fail the
  // comparison and be reported as an unknown error.
  if (code == 0)
    return QString();
  // One past the last row, used both as the bound of the search and as the sign that it ran off
  // the table.
  const auto* end = std::end(deviceErrorTexts);
  // Finds the first row whose code is not less than the one asked for, which need not be an exact
  // match. Code 25 lands on its own row; 34 has none and lands on 35; 70 lands on 73; 10002 is
  // above the last row and gives end.
  const auto* found =
      std::lower_bound(std::begin(deviceErrorTexts), end, code, [](const DeviceErrorText& e, int c) { return e.code < c; });
  // The test for end must come first, as there is no row to read there. The second test rejects a
  // neighbour: for 34 the row found holds 35, so its text is not used.
  if (found != end && found->code == code)
    return QCoreApplication::translate("QObject", found->text);
  // Reached for codes in a gap, such as 34 or -5, and for those beyond either end, such as -2000
  // or 10002. The literal stands inside the translate call, so it needs no separate marking for
  // the translation tools.
  return QCoreApplication::translate("QObject", "An unknown device error has occurred");
}

// The longer text for a fault found by the instrument's own diagnostic. The name goes in after
// translation, through arg, so a translation can put %1 wherever its grammar wants it, and the
// lookup key stays the same for every instrument. The name itself is inserted as given,
// untranslated; an empty one leaves a gap in the sentence.
QString hardwareDiagnosticMessage(int code, const QString& instrumentName) {
  switch (code) {
    // This code also has a row in the table above, with a short text; the two are separate, and a
    // change to one does not reach the other.
    case 28:
      return QCoreApplication::translate("QObject",
                                         "The internal diagnostic of your %1 has discovered a problem with the "
                                         "instrument. Please launch QeDiagnostics to obtain more information")
          .arg(instrumentName);
    // The adjacent literals join into one source string before the lookup. Its exact characters,
    // the backtick in "hub`s" included, form the translation key, so even a small correction here
    // needs the translation files updated along with it.
    case 62:
      return QCoreApplication::translate(
                 "QObject",
                 "The internal diagnostic of your %1 has discovered a problem with the power supply of your USB port. "
                 "if you run the instrument on a self-powered USB hub check the hub`s power supply. If you run the "
                 "instrument on a bus powered USB hub reduce the number of devices on the hub or switch to a "
                 "self-powered USB hub.")
          .arg(instrumentName);
    // The table's text for 65 also points to QeDiagnostics but carries no instrument name; here
    // the name replaces %1.
    case 65:
      return QCoreApplication::translate("QObject",
                                         "The internal diagnostic of your %1 has discovered a problem with the "
                                         "spectral sensor. Please launch QeDiagnostics to obtain more information")
          .arg(instrumentName);
    // Unlike deviceErrorMessage there is no fallback sentence: code 29, which has a table text,
    // gives a null string here, as 0 does. A caller can test the result with isEmpty to learn
    // whether there is special advice to show.
    default:
      return QString();
  }
}
