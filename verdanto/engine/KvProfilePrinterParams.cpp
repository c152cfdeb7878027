/*
 * Forwards the settings of a profile build to an engine object and keeps no values on this side.
 * Each setter and getter overwrites Vantor::LastError, with zero on success, so a caller that
 * makes several settings must check after each one or a later success hides an earlier failure.
 * Ink limit and black generation travel as handles of their own wrappers and come back as new
 * wrappers.
 */
#include "KvProfilePrinterParams.h"
#include "ExportedFunctions.h"

#include "KvNamedValueMap.h"

KvProfilePrinterParams::KvProfilePrinterParams() {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvProfilePrinterParamsCreate), &error);
  Vantor::LastError = error;
  // After an error the handle stays 0, and destroy() then skips the release.
  if (error == 0)
    handle = h;
}

KvProfilePrinterParams::~KvProfilePrinterParams() { destroy(); }

void KvProfilePrinterParams::cleanup() { Vantor::call(VDT_FN(KvProfilePrinterParamsRelease), handle); }

// Common path for settings that are one 32-bit value; the enums convert to int32_t on the way in.
// Settings of another shape, such as the geometry's double, make their own call.
void KvProfilePrinterParams::set32(vdt::binder::Exported<void(int64_t, int32_t, int64_t*)> function, int32_t value) {
  int64_t error = 0;
  Vantor::call(function, handle, value, &error);
  Vantor::LastError = error;
}

void KvProfilePrinterParams::SetColorSpace(Vantor::KvColorSpace space) {
  set32(VDT_FN(KvProfilePrinterParamsSetColorSpace), space);
}
void KvProfilePrinterParams::SetTableSizeBToA(Vantor::KvTableSize size) {
  set32(VDT_FN(KvProfilePrinterParamsSetTableSizeBToAWithEnum), size);
}
void KvProfilePrinterParams::SetProfileVersion(Vantor::KvICCProfileVersion version) {
  set32(VDT_FN(KvProfilePrinterParamsSetProfileVersion), version);
}
void KvProfilePrinterParams::SetMeasurementType(Vantor::KvMeasurementType type) {
  set32(VDT_FN(KvProfilePrinterParamsSetMeasurementType), type);
}
void KvProfilePrinterParams::SetDeviceFilterType(Vantor::KvDeviceFilterType type) {
  set32(VDT_FN(KvProfilePrinterParamsSetDeviceFilterType), type);
}

// Unlike the B-to-A size, this one is given together with a colour space, hence no set32.
void KvProfilePrinterParams::SetTableSizeAToB(Vantor::KvTableSize size, Vantor::KvColorSpace space) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvProfilePrinterParamsSetTableSizeAToBWithEnum), handle,
               size, space, &error);
  Vantor::LastError = error;
}

void KvProfilePrinterParams::SetGeometry(double geometry) {
  int64_t error = 0;
  Vantor::call(VDT_FN(KvProfilePrinterParamsSetGeometry), handle, geometry, &error);
  Vantor::LastError = error;
}

void KvProfilePrinterParams::SetInkLimit(const std::shared_ptr<KvInkLimitRef>& inkLimit) {
  // Looked up before the null check, so a missing engine function is reported first. Null is
  // refused and does not clear a limit.
  auto fn = Vantor::bind(VDT_FN(KvProfilePrinterParamsSetInkLimit));
  if (!inkLimit)
    Vantor::missing("KvProfilePrinterParams.SetInkLimit: no ink limit");
  int64_t error = 0;
  fn(handle, inkLimit->getHandle(), &error);
  Vantor::LastError = error;
}

void KvProfilePrinterParams::SetBlackGeneration(const std::shared_ptr<KvBlackGenerationRef>& blackGeneration) {
  auto fn = Vantor::bind(VDT_FN(KvProfilePrinterParamsSetBlackGeneration));
  if (!blackGeneration)
    Vantor::missing("KvProfilePrinterParams.SetBlackGeneration: no black generation");
  int64_t error = 0;
  fn(handle, blackGeneration->getHandle(), &error);
  Vantor::LastError = error;
}

void KvProfilePrinterParams::SetCustomAttributes(const QString& name, const QString& value) {
  // A map with this single pair lives just for the call and is released on return. LastError ends
  // up with the result of the last step, the handover to the parameters.
  KvNamedValueMap map;
  map.AddValue(name, value);
  int64_t error = 0;
  Vantor::call(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), handle,
               map.getHandle(), &error);
  Vantor::LastError = error;
}

double KvProfilePrinterParams::GetContrast() const {
  int64_t error = 0;
  const double v = Vantor::call(VDT_FN(KvProfilePrinterParamsGetContrast), handle, &error);
  Vantor::LastError = error;
  // 0.0 stands for an error but may also be a real value; only LastError separates them.
  return error != 0 ? 0.0 : v;
}

double KvProfilePrinterParams::GetSaturation() const {
  int64_t error = 0;
  const double v = Vantor::call(VDT_FN(KvProfilePrinterParamsGetSaturation), handle, &error);
  Vantor::LastError = error;
  return error != 0 ? 0.0 : v;
}

bool KvProfilePrinterParams::HasInkLimit() const {
  int64_t error = 0;
  const uint8_t v = Vantor::call(VDT_FN(KvProfilePrinterParamsHasInkLimit), handle, &error);
  Vantor::LastError = error;
  // The engine's byte counts even when an error is set, so read LastError before relying on the
  // answer.
  return v != 0;
}

std::shared_ptr<KvInkLimitRef> KvProfilePrinterParams::InkLimitCopy() const {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvProfilePrinterParamsInkLimitCopy), handle, &error);
  Vantor::LastError = error;
  if (error != 0)
    return nullptr;
  // The new wrapper owns the returned handle and releases it with its last shared pointer. A
  // result without an error is wrapped whatever its value, so test isValid() as well as null.
  return std::make_shared<KvInkLimitRef>(h);
}

// Follows the same contract as InkLimitCopy: null on an error, otherwise a wrapper separate from
// this object, which the caller can drop as soon as it has read what it needs.
std::shared_ptr<KvBlackGenerationRef> KvProfilePrinterParams::BlackGenerationCopy() const {
  int64_t error = 0;
  const int64_t h =
      Vantor::call(VDT_FN(KvProfilePrinterParamsBlackGenerationCopy), handle, &error);
  Vantor::LastError = error;
  if (error != 0)
    return nullptr;
  return std::make_shared<KvBlackGenerationRef>(h);
}
