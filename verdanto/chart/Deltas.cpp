/*
 * Compares a patch's averaged measurement with its reference and keeps the results for display.
 * The constructor taking a patch computes the ΔE, hue and chroma figures and copies the
 * coordinates; the L*, a* and b* differences are worked out from those copies at each call. An
 * object without a compared patch has empty copies, so these three getters end in
 * Vantor::outOfRange while the ΔE figures read 0.
 */
#include "Deltas.h"

#include "Extensions.h"
#include "KvDeltaE.h"
#include "Vantor.h"
#include "kvMeasuredPatch.h"

namespace {
double element(const QVector<double>& values, int index, const char* what) {
  if (index < 0 || index >= values.size())
    Vantor::outOfRange(what);
  return values.at(index);
}
} // namespace

Deltas::Deltas(const QString& name) : Name(name) {}

Deltas::Deltas(const kvMeasuredPatch* patch) {
  if (!patch)
    return;
  const KvColorRefPtr reference = patch->getReferenceValue();
  const KvColorRefPtr measured = patch->getAveragedColour();
  if (!reference || !measured)
    return;
  Name = patch->getPatchName();
  // Slot 0 is the target's colour and slot 1 the measured one; the two simulation getters rely on
  // this order.
  SimulationColor[0] = patch->GetAnticipatedReferenceRGB();
  SimulationColor[1] = patch->getMeasurementRGB();
  DeltaE76 = KvDeltaE::DeltaE(reference, measured);
  // CMC and ΔE 94 take their weights from the reference, so the two colours cannot be swapped.
  DeltaECMC = KvDeltaE::DeltaECMC(reference, measured, 2, 0.5);
  DeltaE94 = KvDeltaE::DeltaE94(reference, measured, 1, 1, 1);
  DeltaE2000 = KvDeltaE::DeltaE2000(reference, measured, 1, 1, 1);
  DeltaH = KvDeltaE::DeltaH(reference, measured);
  DeltaCh = KvDeltaE::DeltaCh(reference, measured);
  MeasuredLabValues = copyArray(measured->getCoordinates());
  const KvColorRefPtr source = patch->getSourceValue();
  if (!source)
    Vantor::missing("Deltas: the patch has no source colour");
  // Holds as many values as the source colour has coordinates, which need not be four.
  CMYKValues = copyArray(source->getCoordinates());
  referenceLabValues = copyArray(reference->getCoordinates());
}

// Measured minus reference: 52 against 50 gives +2, a patch lighter than its target.
double Deltas::getDeltaL() const {
  return element(MeasuredLabValues, 0, "Deltas: no measured L*") - element(referenceLabValues, 0, "Deltas: no reference L*");
}
double Deltas::getDeltaa() const {
  return element(MeasuredLabValues, 1, "Deltas: no measured a*") - element(referenceLabValues, 1, "Deltas: no reference a*");
}
double Deltas::getDeltaB() const {
  return element(MeasuredLabValues, 2, "Deltas: no measured b*") - element(referenceLabValues, 2, "Deltas: no reference b*");
}

double Deltas::getDeltaE(int64_t method) const {
  switch (method) {
    case DeltaE76Method: return DeltaE76;
    case DeltaECMCMethod: return DeltaECMC;
    case DeltaE94Method: return DeltaE94;
    case DeltaE2000Method: return DeltaE2000;
    default: return 0;
  }
}

QString Deltas::getDisplayCMYKValues() const {
  // Every ink shows, 0 too: "40 80" would not say which two inks they are.
  return Extensions::doubleArrayToString(CMYKValues, QStringLiteral("0"), QStringLiteral(" "));
}
// One decimal and the leading zero ("0.5", never ".5"), as the report's
// other figures have.
QString Deltas::getDisplayMeasuredLabValues() const {
  return Extensions::doubleArrayToString(MeasuredLabValues, QStringLiteral("-0.0"), QStringLiteral(" "));
}
QString Deltas::getDisplayTargetLabValues() const {
  return Extensions::doubleArrayToString(referenceLabValues, QStringLiteral("-0.0"), QStringLiteral(" "));
}

// An unknown channel falls back to L*, while an unknown which gives 0.0 without touching the
// arrays: ("Reference", "x") returns the reference L*, ("target", "a") returns 0.0.
double Deltas::getLabValue(const QString& which, const QString& channel) const {
  int index = 0;
  if (channel.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0)
    index = 1;
  else if (channel.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
    index = 2;
  if (which.compare(QLatin1String("reference"), Qt::CaseInsensitive) == 0)
    return element(referenceLabValues, index, "Deltas: no reference Lab");
  if (which.compare(QLatin1String("measured"), Qt::CaseInsensitive) == 0)
    return element(MeasuredLabValues, index, "Deltas: no measured Lab");
  return 0.0;
}
