/*
 * Measures differences between colours in two ways. The named formulas pass both handles to the
 * engine and leave its error in Vantor::LastError, while chroma and its relatives read the
 * coordinates through lab and compute here. DeltaH combines the two. The local computations take
 * coordinates 0, 1 and 2 as L*, a*, b* without checking the colour space, so callers must pass Lab
 * colours.
 */
#include "KvDeltaE.h"
#include "ExportedFunctions.h"

#include <cmath>

namespace {
// Runs before getHandle is called on either colour, which would otherwise dereference a null
// pointer.
void need(const KvColorRefPtr& a, const KvColorRefPtr& b) {
  if (!a || !b)
    Vantor::missing("KvDeltaE: no colour");
}
// L*, a*, b* of a colour; fewer than three coordinates raise the
// index-out-of-range exception.
QVector<double> lab(const KvColorRefPtr& c) {
  if (!c)
    Vantor::missing("KvDeltaE: no colour");
  QVector<double> v = c->getCoordinates();
  // The callers index up to 2 unchecked and rely on this test. A failed read that yields no
  // coordinates ends here as well.
  if (v.size() < 3)
    Vantor::outOfRange("KvDeltaE: colour has fewer than three coordinates");
  return v;
}
} // namespace

double KvDeltaE::DeltaE(const KvColorRefPtr& first, const KvColorRefPtr& second) {
  need(first, second);
  int64_t error = 0;
  const double d = Vantor::call(VDT_FN(KvCalculateDeltaE), first->getHandle(),
                                second->getHandle(), &error);
  Vantor::LastError = error;
  // Returned even after an engine error, so the number means something only when LastError is 0.
  // The three formulas below do the same.
  return d;
}

double KvDeltaE::DeltaE94(const KvColorRefPtr& first, const KvColorRefPtr& second, double kL, double kC, double kH) {
  need(first, second);
  int64_t error = 0;
  const double d = Vantor::call(VDT_FN(KvCalculateDeltaE94WithLch), first->getHandle(), second->getHandle(), kL, kC, kH, &error);
  Vantor::LastError = error;
  return d;
}

double KvDeltaE::DeltaECMC(const KvColorRefPtr& first, const KvColorRefPtr& second, double l, double c) {
  need(first, second);
  int64_t error = 0;
  const double d = Vantor::call(VDT_FN(KvCalculateDeltaECMC), first->getHandle(), second->getHandle(), l, c, &error);
  Vantor::LastError = error;
  return d;
}

double KvDeltaE::DeltaE2000(const KvColorRefPtr& first, const KvColorRefPtr& second, double kL, double kC,
                            double kH) {
  need(first, second);
  int64_t error = 0;
  const double d = Vantor::call(VDT_FN(KvCalculateDeltaE2000), first->getHandle(), second->getHandle(), kL, kC, kH, &error);
  Vantor::LastError = error;
  return d;
}

double KvDeltaE::Chroma(const KvColorRefPtr& colour) {
  const QVector<double> v = lab(colour);
  // The distance from the grey axis: a* 3 and b* 4 give 5.
  return std::sqrt(v[1] * v[1] + v[2] * v[2]);
}

double KvDeltaE::DeltaCh(const KvColorRefPtr& first, const KvColorRefPtr& second) {
  const QVector<double> a = lab(first);
  const QVector<double> b = lab(second);
  // Lightness plays no part: (50, 3, 4) against (60, 0, 0) gives 5. Hue and chroma shifts both
  // count, unlike the plain difference of two chromas.
  const double da = a[1] - b[1];
  const double db = a[2] - b[2];
  return std::sqrt(da * da + db * db);
}

double KvDeltaE::DeltaH(const KvColorRefPtr& first, const KvColorRefPtr& second) {
  const QVector<double> a = lab(first);
  const QVector<double> b = lab(second);
  // The hue part is what remains of the squared total after lightness and chroma: dE 5, dL 3 and
  // dC 0 give the root of 25 - 9, which is 4. This split needs a plain Euclidean difference; a
  // weighted one would not divide this way.
  const double dE = DeltaE(first, second);
  const double dL = a[0] - b[0];
  const double dC = std::sqrt(a[1] * a[1] + a[2] * a[2]) - std::sqrt(b[1] * b[1] + b[2] * b[2]);
  // Rounding can make the radicand a tiny negative number.
  return std::sqrt(std::fabs(dE * dE - dL * dL - dC * dC));
}

KvColorRefPtr KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(const QVector<double>* spectrum,
                                                                       const QString& illuminant, int32_t option) {
  const QByteArray buffer = Vantor::doubleArrayToMemoryBlock(spectrum);
  // The engine reads 36 samples whatever the array holds; a shorter array
  // would be read past its end.
  if (spectrum->size() < 36)
    Vantor::outOfRange("ConvertSpectralToLabWithIlluminant: fewer than 36 samples");
  // Like buffer, a local that must outlive the call, because the engine receives a pointer into
  // it.
  const QByteArray name = illuminant.toUtf8();
  int64_t error = 0;
  const int64_t h =
      Vantor::call(VDT_FN(KvConvertSpectralToLabWithIlluminant), reinterpret_cast<const double*>(buffer.constData()),
          name.constData(), option, int32_t(380), int32_t(730), int32_t(10), &error);
  Vantor::LastError = error;
  // The handle alone decides here; the reason for a null result is in LastError.
  if (h < 1)
    return nullptr;
  return std::make_shared<KvColorRef>(h);
}
