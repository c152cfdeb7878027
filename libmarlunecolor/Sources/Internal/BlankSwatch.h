#pragma once
// The one shared swatch that stands for an empty place in a colour book. It
// is recognised by its handle; no swatch operation may be used on it.

#include "InternalSwatch.h"

class BlankSwatch : private InternalSwatch {
public:
  // The one instance, made on first use (safely against concurrent first
  // calls) and never destroyed.
  static InternalSwatch* GetInstance();

private:
  BlankSwatch() = default;

  // A caller that uses the blank swatch as a colour has a bug; rather than
  // stopping the whole program, each operation reports the misuse on the
  // standard error and behaves as an empty swatch that cannot be changed.
  static void Fail(const char* check);

  int32_t GetUniqueID() override;
  void SetNumber(const char* text) override;
  const char* GetNumber() override;
  void SetCompanyName(const char* text) override;
  const char* GetCompanyName() override;
  void SetDisplayName(const char* text) override;
  const char* GetDisplayName() override;
  void SetPageNum(const char* text) override;
  const char* GetPageNum() override;
  int32_t GetPageNumber() override;
  int32_t GetPageOffset() override;
  int32_t GetBookOrder() override;
  void SetBookOrder(int32_t bookOrder) override;
  bool GetColor(int32_t space, uint64_t length, double* values) override;
  void SetColor(int32_t space, uint64_t length, const double* values) override;
  void SetHTML(const char* text) override;
  const char* GetHTML() override;
  bool GetBridgeColor(int32_t space, uint64_t length, double* values) override;
  void SetBridgeColor(int32_t space, uint64_t length, const double* values) override;
  bool GetBridgeCMYK(std::vector<double>& values) override;
  void SetBridgeCMYK(const std::vector<double>& values) override;
  bool IsDigitalBridge() override;
  bool IsAnalogBridge() override;
  bool HasSourceData() override;
  void ClearBridgeData() override;
  const std::vector<double>& GetSpectralData() override;
  void SetSpectralData(uint64_t count, const double* values) override;
  uint64_t GetInkFormulaCount() override;
  void GetInkFormula(uint64_t index, InkFormula& entry) override;
  void SetInkFormulation(uint64_t count, const char* const* names, const double* percentages) override;
  SourceDataOrigin GetSourceDataOrigin() override;
  void SetSourceDataOrigin(SourceDataOrigin origin) override;
  const char* GetSourceDataName() override;
  void SetSourceDataName(const char* text) override;
  void GetSourceDataSpectralRange(int32_t* start, int32_t* end, int32_t* step) override;
  void SetSourceDataSpectralRange(int32_t start, int32_t end, int32_t step) override;
  const std::vector<double>& GetSourceSpectralData() override;
  void SetSourceSpectralData(uint64_t count, const double* values) override;
};
