#pragma once
// What the maximum-contrast page asks of the display options: whether the
// user has to turn the contrast up by hand at all, and on which display.

#include <QObject>

class DisplayProfileOptionsInfo;

class DisplayMaxContrastPageModel : public QObject {
  Q_OBJECT
 public:
  // The options are not owned.
  explicit DisplayMaxContrastPageModel(DisplayProfileOptionsInfo* options);

  // Manual pre-calibration (chosen, or left after a failed DDC adjustment)
  // of a display with a contrast control whose clip test did not pass.
  bool isNeeded() const;
  int displayIndex() const;

 private:
  DisplayProfileOptionsInfo* options_;
};
