/*
 * Answers swatch operations on the shared blank swatch by printing a line on the standard error
 * and then giving what an empty swatch would give. Callers hold the object as an InternalSwatch
 * pointer from GetInstance and reach these overrides through virtual calls. Getters report first
 * and then evaluate their return expression; setters report and drop their arguments.
 */
#include "BlankSwatch.h"

#include <cstdio>

// The base is inherited privately, so the conversion to InternalSwatch* has to happen inside the
// class. The static is a pointer, so no destructor runs at exit and late callers still find the
// swatch.
InternalSwatch* BlankSwatch::GetInstance() {
  static BlankSwatch* const instance = new BlankSwatch;
  return instance;
}

// Returns to its caller, so each operation must still give a result of its own; check is only a
// label in the message.
void BlankSwatch::Fail(const char* check) {
  std::fprintf(stderr, "libMarluneColor: %s: a swatch operation was used on the blank swatch\n", check);
}

// Results are those of an empty swatch; the blank swatch's own data never
// change, so the base class gives them.
#define MC_FAIL_WITH_RETURN(expr) \
  do {                            \
    Fail("FailWithReturn");       \
    return expr;                  \
  } while (0)

// The qualified call skips virtual dispatch; an unqualified one would come back to this override
// and recurse without end.
int32_t BlankSwatch::GetUniqueID() { MC_FAIL_WITH_RETURN(InternalSwatch::GetUniqueID()); }
const char* BlankSwatch::GetNumber() { MC_FAIL_WITH_RETURN(nullptr); }
const char* BlankSwatch::GetCompanyName() { MC_FAIL_WITH_RETURN(nullptr); }
const char* BlankSwatch::GetDisplayName() { MC_FAIL_WITH_RETURN(nullptr); }
const char* BlankSwatch::GetPageNum() { MC_FAIL_WITH_RETURN(nullptr); }
int32_t BlankSwatch::GetPageNumber() { MC_FAIL_WITH_RETURN(InternalSwatch::GetPageNumber()); }
int32_t BlankSwatch::GetPageOffset() { MC_FAIL_WITH_RETURN(InternalSwatch::GetPageOffset()); }
int32_t BlankSwatch::GetBookOrder() { MC_FAIL_WITH_RETURN(InternalSwatch::GetBookOrder()); }
const char* BlankSwatch::GetHTML() { MC_FAIL_WITH_RETURN(nullptr); }
// The output array stays unwritten: a caller that ignores the false result sees what it put there
// before.
bool BlankSwatch::GetColor(int32_t, uint64_t, double*) { MC_FAIL_WITH_RETURN(false); }
bool BlankSwatch::GetBridgeColor(int32_t, uint64_t, double*) { MC_FAIL_WITH_RETURN(false); }
bool BlankSwatch::GetBridgeCMYK(std::vector<double>&) { MC_FAIL_WITH_RETURN(false); }
bool BlankSwatch::IsDigitalBridge() { MC_FAIL_WITH_RETURN(false); }
bool BlankSwatch::IsAnalogBridge() { MC_FAIL_WITH_RETURN(false); }
bool BlankSwatch::HasSourceData() { MC_FAIL_WITH_RETURN(false); }
uint64_t BlankSwatch::GetInkFormulaCount() { MC_FAIL_WITH_RETURN(0); }
InternalSwatch::SourceDataOrigin BlankSwatch::GetSourceDataOrigin() { MC_FAIL_WITH_RETURN(0); }
const char* BlankSwatch::GetSourceDataName() { MC_FAIL_WITH_RETURN(nullptr); }

void BlankSwatch::SetNumber(const char*) { Fail("Fail"); }
void BlankSwatch::SetCompanyName(const char*) { Fail("Fail"); }
void BlankSwatch::SetDisplayName(const char*) { Fail("Fail"); }
void BlankSwatch::SetPageNum(const char*) { Fail("Fail"); }
void BlankSwatch::SetBookOrder(int32_t) { Fail("Fail"); }
void BlankSwatch::SetColor(int32_t, uint64_t, const double*) { Fail("Fail"); }
void BlankSwatch::SetHTML(const char*) { Fail("Fail"); }
void BlankSwatch::SetBridgeColor(int32_t, uint64_t, const double*) { Fail("Fail"); }
void BlankSwatch::SetBridgeCMYK(const std::vector<double>&) { Fail("Fail"); }
void BlankSwatch::ClearBridgeData() { Fail("Fail"); }
void BlankSwatch::SetSpectralData(uint64_t, const double*) { Fail("Fail"); }
// Leaves the entry as it was; a loop bounded by GetInkFormulaCount, which is 0 here, never calls
// this.
void BlankSwatch::GetInkFormula(uint64_t, InkFormula&) { Fail("Fail"); }
void BlankSwatch::SetInkFormulation(uint64_t, const char* const*, const double*) { Fail("Fail"); }
void BlankSwatch::SetSourceDataOrigin(SourceDataOrigin) { Fail("Fail"); }
void BlankSwatch::SetSourceDataName(const char*) { Fail("Fail"); }
void BlankSwatch::SetSourceDataSpectralRange(int32_t, int32_t, int32_t) { Fail("Fail"); }
void BlankSwatch::SetSourceSpectralData(uint64_t, const double*) { Fail("Fail"); }

void BlankSwatch::GetSourceDataSpectralRange(int32_t* start, int32_t* end, int32_t* step) {
  Fail("Fail");
  InternalSwatch::GetSourceDataSpectralRange(start, end, step);
}

// The result is a reference, so it needs an object that outlives the call: a static empty vector,
// not a temporary.
const std::vector<double>& BlankSwatch::GetSpectralData() {
  static const std::vector<double> empty;
  Fail("GetSpectralData");
  return empty;
}

const std::vector<double>& BlankSwatch::GetSourceSpectralData() {
  static const std::vector<double> empty;
  Fail("GetSourceSpectralData");
  return empty;
}
