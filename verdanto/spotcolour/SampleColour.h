#pragma once
// A rectangle showing one colour as the screen under it can show it: the
// colour goes through that screen's display transform once, in SetSample, and
// the rectangle is filled with the result. The control paints nothing else;
// hosts may handle the rectangle's mouse events.

#include "KvColorRef.h"
#include "KvDisplayTransformer.h"
#include "kvRectangle.h"

#include <memory>

class SampleColour : public kvRectangle {
  Q_OBJECT
 public:
  explicit SampleColour(QWidget* parent = nullptr);

  // Converts the colour for the control's screen and fills with it. Without
  // a transform for that screen nothing changes; a missing colour or a
  // failing conversion raises and leaves the sample as it was.
  virtual void SetSample(const KvColorRefPtr& colour);
  // Refills with the stored display colour (white without one).
  virtual void ping();

  std::shared_ptr<KvDisplayColorReference> refColour;

 private:
  int getMyDIsplayIndex();
  void updateColour();
};
