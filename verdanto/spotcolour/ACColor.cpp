/*
 * Wraps one reference-counted colour of the library and forwards each operation to an exported
 * function through the binder. Both constructors aim to leave the wrapper holding one reference,
 * which cleanup gives back. Methods that need a colour test the handle first, so a wrapper whose
 * creation failed answers with empty values. Names travel in both directions as ACString objects.
 */
#include "ACColor.h"
#include "SwatchformRefs.h"

#include "Binder.h"
#include "Vantor.h"

ACColor::ACColor(Swatchform::ACColorSpace space) {
  handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACColorCreateWithColorSpace),
                                                           static_cast<int32_t>(space)));
}

// A lent handle belongs to its lender, so a reference is taken before the handle is stored;
// without it, the release in cleanup would give back a reference this wrapper never had.
ACColor::ACColor(int64_t lent) {
  if (lent <= 0)
    return;
  vdt::binder::swatchform().call(VDT_FN(ACColorRetain), colourRef(lent));
  handle = lent;
}

ACColor::~ACColor() { destroy(); }

QVector<double> ACColor::CopyCoordinates() const {
  // The count is 0 for an invalid wrapper, so one test covers both a missing colour and an empty
  // one. It also sizes the buffer the library fills: a stored 0.5 comes back as 50.
  const int32_t n = GetCoordinateCount();
  if (n <= 0)
    return {};
  QVector<double> raw(n);
  vdt::binder::swatchform().call(VDT_FN(ACColorCopyCoordinates), colourRef(handle), raw.data());
  QVector<double> values;
  values.reserve(n);
  for (double v : raw)
    values << v * 100.0;
  return values;
}

ACStringPtr ACColor::CopyName() const {
  if (!isValid())
    return nullptr;
  const int64_t name = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACColorCopyName), colourRef(handle)));
  if (name <= 0)
    return nullptr;
  return ACString::adopt(name);
}

Swatchform::ACColorSpace ACColor::GetColorSpace() const {
  if (!isValid())
    return Swatchform::ACColorSpace(-1);
  return Swatchform::ACColorSpace(
      vdt::binder::swatchform().call(VDT_FN(ACColorGetColorSpace), colourRef(handle)));
}

int32_t ACColor::GetCoordinateCount() const {
  if (!isValid())
    return 0;
  return vdt::binder::swatchform().call(VDT_FN(ACColorGetCoordinateCount), colourRef(handle));
}

void ACColor::SetCoordinates(const QVector<double>& values) {
  if (!isValid())
    return;
  const QByteArray block = Vantor::doubleArrayToMemoryBlock(values);
  vdt::binder::swatchform().call(VDT_FN(ACColorSetCoordinates), colourRef(handle), reinterpret_cast<const double*>(block.constData()),
      int32_t(values.size()));
}

void ACColor::SetName(const QString& name) {
  if (!isValid())
    return;
  const ACString text(name, false);
  vdt::binder::swatchform().call(VDT_FN(ACColorSetName), colourRef(handle), stringRef(text.getHandle()));
}

void ACColor::cleanup() {
  if (handle > 0)
    vdt::binder::swatchform().call(VDT_FN(ACColorRelease), colourRef(handle));
}
