// The calibration loader of the Verdanto Display bundle, started at login by
// the autostart entry the program keeps while a display profile is
// installed: each connected screen's profile goes back onto the screen, its
// curves into the video card. It takes no arguments; what fails is written
// to standard error and ends it with exit code 1.
#include "display/CalibrationLoginItem.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  // The screens, and the X connection the curves are loaded through.
  QGuiApplication app(argc, argv);
  try {
    // A measuring run that died left its stand-in: the profile from before
    // it goes back first.
    QStringList failures = CalibrationLoginItem::putBackProfilesBeforeRuns();
    failures << CalibrationLoginItem::loadInstalledProfiles();
    // The entry goes with the last installed profile.
    if (const QString entry = CalibrationLoginItem::update(QCoreApplication::applicationFilePath()); !entry.isEmpty())
      failures << entry;
    for (const QString& failure : failures)
      std::fprintf(stderr, "%s\n", qUtf8Printable(failure));
    return failures.isEmpty() ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "The display calibration was not loaded: %s\n", failure.what());
    return 1;
  }
}
