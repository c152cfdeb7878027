#pragma once
// Lab colours to screen colours without regard to the display's own
// profile: the Lab reference profile to the program's sRGB profile.

#include "KvTransformRef.h"

#include <QColor>

class Lab2SRGBTransformer {
 public:
  Lab2SRGBTransformer();
  Lab2SRGBTransformer(const Lab2SRGBTransformer&) = delete;
  Lab2SRGBTransformer& operator=(const Lab2SRGBTransformer&) = delete;

  // Always a colour: white for whatever cannot be shown.
  QColor doTransform(const KvColorRefPtr& colour) const;

  KvTransformRefPtr TheTransformer;
};

// The opaque screen colour of the engine's RGB coordinates (0..255): each
// truncated toward zero, then held within 0..255.
QColor screenColourOf(const QVector<double>& rgb);
