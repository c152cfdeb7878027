#pragma once
// A display's video-card curves and active profile, through the colour
// engine: the curves a profile carries, loading them into the video card,
// installing and activating a profile on a display, and linear curves by
// the built-in linear profile. Curves are 768 values, 256 per channel, red,
// green, blue.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class DisplayProfileUtil : public QObject {
  Q_OBJECT
 public:
  DisplayProfileUtil() = delete;

  // The profile's video-card curves; false, `luts` untouched, for a missing
  // file or anything but 768 values.
  static bool extractLutData(const QString& profilePath, std::vector<uint16_t>& luts);
  // The curves the display itself holds (a monitor calibrated in hardware
  // keeps them apart from its linear video-card curves); as extractLutData.
  static bool extractDisplayLuts(const QString& profilePath, std::vector<uint16_t>& luts);
  // Loads the curves of this program's own profiles into the display's
  // video card; other programs' profiles (and files that cannot be opened)
  // are left alone and answer true.
  static bool setLutsFromProfile(const QString& profilePath, int displayIndex);
  // Installs and activates the profile on the display, then its curves;
  // true at once for an empty path. `errorOut` gets every message.
  static bool installActivateProfile(const QString& profilePath, int displayIndex, QString& errorOut);
  // Linear curves by the built-in linear profile; a failure is logged.
  static bool installLinearProfile(int displayIndex);
  // Whether the display wears that built-in linear profile, which stands in
  // while a run measures and is no profile of the user's.
  static bool wearsLinearProfile(int displayIndex);
  // The display back to having no profile, as a new session starts: no
  // profile file and none announced, linear curves, and the login entry
  // gone with the last installed profile. `errorOut` gets every message.
  static bool removeProfile(int displayIndex, QString& errorOut);
  // A preview shows the display another profile than the one it keeps: that
  // one is recorded as a run's profile before is, for a start or a login
  // after a process that died to put back. Call it after the preview's
  // install; false when the record cannot be written.
  static bool keepToPutBack(int displayIndex, const QString& profilePath);
  // At a start: every display that a run which died left in its stand-in
  // gets the profile it wore before the run back (or none, as it had none),
  // and the login entry follows. What failed is logged and returned.
  static QStringList putBackAfterRunsThatDied();
  // Linear curves when the profile of before could not be put back: the
  // display keeps what it wears unless that is the linear profile a run
  // measured through, which goes as removeProfile takes it.
  static bool linearCurvesWithoutStandIn(int displayIndex, QString& errorOut);
  // The profile a run puts back at its end or at a quit: the copy it kept,
  // or, where that copy has gone (a cleaner of the temporary folder, a
  // volume that went), the record of the display's profile before the run
  // beside the screens' profiles. `kept` itself when the display had none
  // before, or when neither is left.
  static QString profileBeforeRun(const QString& kept, int displayIndex);

 private:
  // Linear curves into the display's video card; the failure's text, else
  // empty.
  static QString loadLinearCurves(int displayIndex);
  // As setLutsFromProfile, with the engine's status of the curves' load.
  static bool setLuts(const QString& profilePath, int displayIndex, int64_t* statusOut);
};
