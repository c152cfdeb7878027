#pragma once
// The projector angle finder's evaluation: a white reference, then the
// light and dark patterns one reading each, and from their luminances one
// outcome: the aim is good, the instrument must be moved in a named
// direction, it does not see the image, or it stands too far away. The view
// shows the pattern the model asks for and the outcome it reports.

#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include <QColor>
#include <QMetaType>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

class DisplayProfileOptionsInfo;

// The pattern projected while a reading is taken and, with the same number
// where it was found with that pattern, the outcome of a check.
enum eDeviceOrientationCheck : int {
  OrientationGood = 0,           // the current colour; the aim is good
  OrientationWhite = 1,          // full screen white
  OrientationNotOnScreen = 2,    // full screen black; not pointing at the screen
  OrientationCentre = 3,         // black with a white middle 60 %
  OrientationTooFarLeft = 4,     // left half black
  OrientationTooFarRight = 5,    // right half black
  OrientationTooHigh = 6,        // top half black
  OrientationTooLow = 7,         // bottom half black
  OrientationLeftHigh = 8,
  OrientationRightHigh = 9,
  OrientationLeftLow = 10,
  OrientationRightLow = 11,
  OrientationTooFarAway = 12,
  OrientationNoEvaluation = 13,  // a half-screen reading lacks XYZ
};
Q_DECLARE_METATYPE(eDeviceOrientationCheck)

class DisplayProjectorAngleFinderPageModel : public QObject {
  Q_OBJECT
 public:
  // The options are not owned.
  explicit DisplayProjectorAngleFinderPageModel(DisplayProfileOptionsInfo* options, QObject* parent = nullptr);
  ~DisplayProjectorAngleFinderPageModel() override;

  // The projector workflow kinds.
  virtual bool isProjectorWorkflow() const;

  // The first patch's target as a screen colour (white); black without one.
  QColor currentPatchColour() const;
  // Evaluates one reading; true asks for the next, false ends the series.
  bool processMeasurement(const KvCT::MeasuredColorValue& reading);
  // Ends the page as a success without adjustments.
  void continueAnyhow();
  int displayIndex() const;

  int retryCount() const { return retryCount_; }
  void setRetryCount(int count) { retryCount_ = count; }
  int currentPosition() const { return position_; }
  int readingCount() const { return static_cast<int>(readings_.size()); }
  bool hasWhiteReference() const;

  // The direction from the four half-screen readings.
  static eDeviceOrientationCheck direction(const KvCT::MeasuredColorValue* y4, const KvCT::MeasuredColorValue* y5,
                                           const KvCT::MeasuredColorValue* y6, const KvCT::MeasuredColorValue* y7);

 public slots:
  // A new series: no white reference, position 0, no readings, the patch
  // list rebuilt. The retry count stays.
  virtual void onPageShown();

 signals:
  void sgMeasurementsDone(bool success);
  void sgShowNextBarState(eDeviceOrientationCheck pattern);
  void sgRelocateDevice(eDeviceOrientationCheck outcome);
  void sgWhitePatchFailed();

 private:
  bool testWhiteReference(const KvCT::MeasuredColorValue& reading);
  void storeAndAdvance(const KvCT::MeasuredColorValue& reading);
  void endAsGoodAim();
  const KvCT::MeasuredColorValue* reading(int pattern) const;

  DisplayProfileOptionsInfo* options_ = nullptr;
  int retryCount_ = 0;
  std::map<int, KvCT::MeasuredColorValue> readings_;
  int position_ = 0;
  std::vector<std::unique_ptr<KvCT::Patch>> patches_;
  KvCT::MeasuredColorValue whiteReference_;
};
