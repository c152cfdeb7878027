#pragma once
// The cell through which a monitor controller tells the test-patch page that
// its own luminance adjustment has ended: the page hands the controller this
// record just before it starts the adjustment, and the controller calls it
// instead of ending the run itself.

#include <QPointer>

class DisplayMeasureTestPatchesView;

class CalibrationCompleteReceiver {
 public:
  explicit CalibrationCompleteReceiver(DisplayMeasureTestPatchesView* page = nullptr) : page_(page) {}

  // Without a page false. Otherwise the controller lets go of this cell, the
  // page's model goes to the white reading and the page measures it one
  // step later; true. The status code is not examined.
  bool calibrationComplete(int statusCode);

  DisplayMeasureTestPatchesView* page() const { return page_; }

 private:
  QPointer<DisplayMeasureTestPatchesView> page_;
};
