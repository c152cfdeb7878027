#pragma once
// The colours of a uniformity run made inside a hardware-calibrated monitor
// rather than in the video signal: for each patch the page shows white (or
// black), and the monitor-calibration library sets the monitor's uniformity
// scaling so that every zone turns that white into the requested colour.

#include <QColor>

class UniformityColorSource {
 public:
  virtual ~UniformityColorSource() = default;

  // The next colour sent runs the monitor's uniformity start-up again.
  virtual void reset() { started_ = false; }
  // The colour to draw for the requested one, the monitor set to produce
  // it; raises Exception when the library fails.
  virtual bool mapColor(const QColor& requested, QColor& toDraw);
  // Sends one colour (fractions 0 to 1) as the scaling of every zone;
  // raises Exception with the failing step's text.
  virtual bool sendColor(float red, float green, float blue);
  // Switches the monitor's uniformity function; false (logged) when the
  // library refuses.
  virtual bool setUniformity(bool on);

  bool started() const { return started_; }
  // The monitor's uniformity grid as last queried (0 until then).
  static int gridRows();
  static int gridColumns();

 private:
  bool started_ = false;
};
