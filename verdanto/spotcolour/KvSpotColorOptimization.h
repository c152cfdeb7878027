#pragma once
// The engine's spot-colour optimiser for one printer profile: the CMYK
// values with which that printer comes closest to each Lab colour. The
// shared SpotColorOptimize runs the whole conversion of a colour book and
// returns one CMYK simulation (CMYKSwatch) per colour.

#include "CMYKSwatch.h"
#include "KvColorRef.h"
#include "KvProfileRef.h"

class KvSpotColorOptimization : public KvObject {
 public:
  // The optimiser of the profile's file as it now is on disk, under the
  // standard illuminant. The handle is kept whatever the error.
  explicit KvSpotColorOptimization(const KvProfileRefPtr& profile);
  ~KvSpotColorOptimization() override;

  // One new colour per input colour, in order; empty on an engine error.
  QVector<KvColorRefPtr> ConvertColors(const QVector<KvColorRefPtr>* colours);
  void SetDeltaEMethod(Vantor::KvDeltaEType method);
  void SetInkWeighting();
  void SetMaximumNumberOfInks(int32_t count);
  void SetTotalInkCoverage(double coverage);

  // Exactly one swatch per colour, swatch k from colour k, or none at all;
  // each swatch holds its colour difference by the method with the tolerance.
  static QVector<std::shared_ptr<CMYKSwatch>> SpotColorOptimize(const KvProfileRefPtr& profile,
                                                                 const QVector<KvColorRefPtr>& colours,
                                                                 Vantor::KvDeltaEType method, double tolerance);

 protected:
  void cleanup() override;
};
