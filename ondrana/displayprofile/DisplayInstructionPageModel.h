#pragma once
// The instruction page's model: the two test patches of the device-on-screen
// test (black, then white) and the display facts the page reads and writes
// in the display options: the display, its manual adjustment choices, the
// native white luminance the test finds, and the profile to put back when
// the user leaves the run from the page.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;
class DisplayQAReferenceInfo;

namespace KvCT {
class MeasuredColorValue;
class Patch;
}  // namespace KvCT

class DisplayInstructionPageModel : public QObject {
  Q_OBJECT
 public:
  // Neither record is owned.
  DisplayInstructionPageModel(DisplayProfileOptionsInfo* options, DisplayQAReferenceInfo* qaReference);
  ~DisplayInstructionPageModel() override;

  // The two test patches afresh, black first; the black one is current.
  void preparePatches();
  // The screen colour of the current patch's target; black without one.
  QColor currentPatchColor() const;
  // Keeps a reading in the current patch; true when another patch is to be
  // measured. The second reading runs the test and starts over.
  bool addMeasurement(const KvCT::MeasuredColorValue& reading);
  // White Y - black Y > 10 puts the instrument on the screen; the white
  // reading becomes the current display's white either way.
  void checkDeviceOnScreen();

  // A QA run measures the QA record's display, any other the options' one.
  int displayIndex() const;
  QString displayName() const;

  bool adjustBrightness() const;
  bool adjustContrast() const;
  bool adjustRgbGains() const;
  // An Apple display always has a brightness control.
  void setAdjustBrightness(bool on);
  void setAdjustContrast(bool on);
  void setAdjustRgbGains(bool on);
  void loadDisplayAdjustments();
  // The three choices into the display's device record.
  void saveDisplayAdjustments();

  // In the display and projector profiling runs (1 to 4), installs and
  // activates the profile the display had before the run (true at once for
  // none). A failure is logged with its reason; false then, and in other
  // runs.
  bool restoreDisplayProfile();

  // Off for the uniformity run: its test must not change the native white.
  void setStoreNativeLuminance(bool on) { storeNativeLuminance_ = on; }
  bool storesNativeLuminance() const { return storeNativeLuminance_; }

  const QList<KvCT::Patch>& patches() const { return patches_; }
  int currentPatch() const { return currentPatch_; }
  DisplayProfileOptionsInfo* options() const { return options_; }

 signals:
  void sgDeviceOnScreen(bool deviceIsOnScreen);

 private:
  DisplayProfileOptionsInfo* options_;
  DisplayQAReferenceInfo* qaReference_;
  QList<KvCT::Patch> patches_;
  int currentPatch_ = 0;
  bool storeNativeLuminance_ = true;
};
