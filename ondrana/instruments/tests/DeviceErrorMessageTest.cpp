/*
 * Checks the wording that deviceErrorMessage gives for a code, the catch-all text for other codes,
 * and how both are translated. The tests call the function directly and need no instrument or
 * framework. The last one works on the application object, which the whole process shares, so it
 * removes each translator it installs.
 */
#include "instruments/DeviceErrorMessage.h"
#include "instruments/tests/QObjectOnlyTranslator.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(DeviceErrorMessage, TextsOfTheCodes) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {-1024, "Device Command timed out"},
      {-1023, "Measurement has been canceled"},
      {-1022, "Device is locked"},
      {-1, "Invalid test chart info"},
      {0, ""},
      {1, "Device not connected"},
      {5, "Device failed to calibrate. Please try again"},
      {8, "Device failed to calibrate. Please try again"},
      {53, "Device failed to calibrate. Please try again"},
      {68, "Device failed to calibrate. Please try again."},
      {27, "Error: There was a problem calibrating. Please verify that the ZaDav 2/ZaDav 3 device is seated correctly "
           "in the Tarvo cradle and that the calibration tile is clean."},
      {43, "Bar not found, marks not found, barcode not detected.."},
      {48, "Measurement has been canceled"},
      {60, "Hardware Error. Device is locked"},
      {73, "Patch size appears to be smaller than the defined patch size"},
      {78, "The Standard Head is not mounted "},
      {82, "USB power problem was detected. If you run the instrument on a self-powered USB hub, check the hub's power "
           "supply. If you run the instrument on a bus-powered USB hub, reduce the number of devices on the hub or "
           "switch to a self-powered USB hub"},
      {83, "No substrate detected. Substrate left and right of patches was not scanned or substrate color left and "
           "right are not the same"},
      {9999, "This device does not support M0/M2 measurements"},
      {10001, "Ensure that device is positioned correctly\n and increase the display's brightness."},
  };
  // Whole strings are compared, so punctuation counts: 53 ends without a full stop, 68 with one,
  // and 78 keeps its trailing space. The code is printed on failure because several cases share a
  // text.
  for (const auto& c : cases)
    EXPECT_EQ(deviceErrorMessage(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(DeviceErrorMessage, EightyFourCodesAndEveryOtherIsUnknown) {
  const QString unknown = QStringLiteral("An unknown device error has occurred");
  // Mostly gaps beside known codes, such as -1025 below -1024 and 10000 below 10001, then both
  // ends of int. The smallest is written as a subtraction because 2147483648 does not fit a 32-bit
  // int.
  for (int code : {69, 70, 71, 72, 74, 75, 76, 34, -2, 84, 10000, -1019, -1025, 2147483647, -2147483647 - 1})
    EXPECT_EQ(deviceErrorMessage(code), unknown) << code;
  int known = 0;
  // The range takes in the lowest and highest codes of the table above, -1024 and 10001. The
  // comparison adds 1 for a code with its own text, so a code added within the range changes the
  // total.
  for (int code = -1100; code <= 10100; ++code)
    known += deviceErrorMessage(code) != unknown;
  // Code 0 counts with its empty text.
  EXPECT_EQ(known, 84);
}

TEST(DeviceErrorMessage, TranslatedInTheQObjectContextOnly) {
  QObjectOnlyTranslator translator({{"Device not connected", "Appareil non connecté"},
                                    {"An unknown device error has occurred", "Erreur inconnue"},
                                    {"", "never"}});
  QCoreApplication::installTranslator(&translator);
  EXPECT_EQ(deviceErrorMessage(1), QStringLiteral("Appareil non connecté"));
  EXPECT_EQ(deviceErrorMessage(74), QStringLiteral("Erreur inconnue"));
  // No translation of this one: the source text.
  EXPECT_EQ(deviceErrorMessage(2), QStringLiteral("Device not found"));
  // The translator offers "never" for an empty source, so this would show if the empty text of
  // code 0 were translated.
  EXPECT_EQ(deviceErrorMessage(0), QString());
  QCoreApplication::removeTranslator(&translator);
  // The source text is back at once, so the translation is looked up on each call and not kept
  // from the first.
  EXPECT_EQ(deviceErrorMessage(1), QStringLiteral("Device not connected"));

  QObjectOnlyTranslator elsewhere({{"Device not connected", "Appareil non connecté"}}, "DeviceStatus");
  QCoreApplication::installTranslator(&elsewhere);
  EXPECT_EQ(deviceErrorMessage(1), QStringLiteral("Device not connected"));
  QCoreApplication::removeTranslator(&elsewhere);
}
