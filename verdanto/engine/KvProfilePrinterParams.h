#pragma once
// The settings of one printer-profile build, held by the engine: device
// colour space, table sizes, ICC version, measurement type, ink limit, black
// generation and custom attributes. Whatever is not set is the engine's default.

#include "KvBlackGenerationRef.h"
#include "KvInkLimitRef.h"

#include <QString>

// Named only as the result of ExtraColorInkGenerationCopy; never made.
class KvInkGeneration;

class KvProfilePrinterParams : public KvObject {
 public:
  // KvProfilePrinterParamsCreate; the handle is kept only without an error.
  KvProfilePrinterParams();
  ~KvProfilePrinterParams() override;

  // Bound to the engine.
  std::shared_ptr<KvBlackGenerationRef> BlackGenerationCopy() const;
  double GetContrast() const;
  double GetSaturation() const;
  bool HasInkLimit() const;
  std::shared_ptr<KvInkLimitRef> InkLimitCopy() const;
  void SetBlackGeneration(const std::shared_ptr<KvBlackGenerationRef>& blackGeneration);
  void SetColorSpace(Vantor::KvColorSpace space);
  void SetCustomAttributes(const QString& name, const QString& value);
  void SetDeviceFilterType(Vantor::KvDeviceFilterType type);
  void SetGeometry(double geometry);
  void SetInkLimit(const std::shared_ptr<KvInkLimitRef>& inkLimit);
  void SetMeasurementType(Vantor::KvMeasurementType type);
  void SetProfileVersion(Vantor::KvICCProfileVersion version);
  void SetTableSizeAToB(Vantor::KvTableSize size, Vantor::KvColorSpace space);
  void SetTableSizeBToA(Vantor::KvTableSize size);

  // Inert: bound to no engine function, nothing in the program relies on them.
  QString AdditionalColorsCopy() const { return QString(); }
  std::shared_ptr<KvInkGeneration> ExtraColorInkGenerationCopy() const { return nullptr; }
  int32_t GetDeviceFilterType() const { return 0; }
  double GetGeometry() const { return 0.0; }
  int32_t GetMeasurementType() const { return 0; }
  int32_t GetProfileVersion() const { return 0; }
  double GetSmoothness() const { return 0.0; }
  int64_t GetTableSizeAToB() const { return 0; }
  int64_t GetTableSizeBToA() const { return 0; }
  bool HasBlackGeneration() const { return false; }
  bool HasExtraColorInkGeneration() const { return false; }
  bool HasViewIlluminant() const { return false; }
  void SetContrast() {}
  void SetExtraColorInkGeneration() {}
  void SetExtraColorNames() {}
  void SetSaturation() {}
  void SetSmoothness() {}
  void SetViewIlluminant() {}
  void ViewIlluminantCopy() {}

 protected:
  void cleanup() override;

 private:
  void set32(vdt::binder::Exported<void(int64_t, int32_t, int64_t*)> function, int32_t value);
};
using KvProfilePrinterParamsPtr = std::shared_ptr<KvProfilePrinterParams>;
