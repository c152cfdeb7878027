#pragma once
// The colours a uniformity-correction pass paints: each patch colour goes
// to the monitor library, which answers with the colour to show. Without a
// monitor library (Linux) the patch colour is shown as it is and the
// library's uniformity mode cannot be switched.

#include <QColor>

class UniformityColorSource {
 public:
  virtual ~UniformityColorSource() = default;

  void reset() { counter_ = 0; }
  int counter() const { return counter_; }
  // The colour to paint for the patch colour.
  virtual QColor colorForPatch(const QColor& patchColor);
  // Switches the monitor library's uniformity mode; false (logged) when it
  // cannot.
  virtual bool setUniformity(bool on);

 private:
  int counter_ = 0;
};
