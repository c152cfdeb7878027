#pragma once
// The CMYK simulation of one colour-book colour on a printer profile (its
// "digital bridge"): the CMYK values the optimiser found, the Lab they print
// to, the book's own Lab, and their colour difference by a ΔE method against
// a tolerance.

#include "KvColorRef.h"

#include <QString>
#include <QStringList>

#include <memory>

class KvDisplayColorReference;

class CMYKSwatch {
 public:
  // CMYK, device Lab, book Lab and profile, in this order. The colour
  // difference is left to updateDeltaE.
  CMYKSwatch(const KvColorRefPtr& cmyk, const KvColorRefPtr& deviceLab, const KvColorRefPtr& originalLab,
             const KvProfileRefPtr& profile);

  KvColorRefPtr getCMYK() const { return CMYKData; }
  // The four whole-number CMYK texts joined by the separator.
  QString getCMYKAsString(const QString& separator) const { return CMYKString.join(separator); }
  // Out of gamut: ΔE above the tolerance (equal is in gamut).
  bool GetCmykOUtOfGamut() const { return DeltaE > tolerance; }
  QStringList GetCMYKStringAsArray() const { return CMYKString; }
  double getDeltaE() const { return DeltaE; }
  Vantor::KvDeltaEType getDeltaEMethod() const { return deltaEMethod; }
  KvColorRefPtr getDeviceLab() const { return LabData; }
  std::shared_ptr<KvDisplayColorReference> getDisplayColor() const { return displayColor; }
  bool getHasDisplayColor() const { return displayColor != nullptr; }
  KvColorRefPtr getOriginalLab() const { return LabDataOrigional; }
  KvProfileRefPtr getReferenceProfile() const { return ReferenceProfile; }
  double getTolerance() const { return tolerance; }
  // A tolerance of exactly -1.0 keeps the one held.
  void setDeltaE(double deltaE, Vantor::KvDeltaEType method, double tolerance);
  void setDisplayColor(const std::shared_ptr<KvDisplayColorReference>& colour) { displayColor = colour; }
  // ΔE of book Lab to device Lab by the method: 0 CIE 1976, 1 CMC 2:0.5,
  // 3 CIE 1994 and 4 CIEDE2000 with unit weights; any other method keeps the
  // ΔE held. Method and tolerance are stored either way.
  void updateDeltaE(Vantor::KvDeltaEType method, double tolerance);

 private:
  KvColorRefPtr CMYKData;
  QStringList CMYKString;
  double DeltaE = 0.0;
  Vantor::KvDeltaEType deltaEMethod = 0;
  std::shared_ptr<KvDisplayColorReference> displayColor;
  KvColorRefPtr LabData;
  KvColorRefPtr LabDataOrigional;
  KvProfileRefPtr ReferenceProfile;
  double tolerance = 0.0;
};

using CMYKSwatchPtr = std::shared_ptr<CMYKSwatch>;
