// The exported swatch functions: one call of the InternalSwatch operation
// each, on the handle.

#include "MarluneColor.h"

#include "Internal/BlankSwatch.h"
#include "Internal/InternalSwatch.h"

namespace {

// Gives C callers a swatch as a handle, cast back here without a check and passed on to
// InternalSwatch. MCSwatchDestroy alone tests for null and for the shared blank swatch; the other
// functions that take a handle need a live one. Spectral lists are read by asking for the count
// and then for one index at a time. Values set here reach a file when the deck holding the swatch
// is saved.
InternalSwatch* sw(MCSwatchRef ref) {
  return static_cast<InternalSwatch*>(ref);
}

// An index past the end gives 0.0, which looks like a stored zero, so callers should bound their
// loop by the count.
double valueAt(const std::vector<double>& list, uint64_t index) {
  return index < list.size() ? list[index] : 0.0;
}

} // namespace

extern "C" {

MCSwatchRef MCSwatchCreate(void) {
  return new InternalSwatch();
}

void MCSwatchDestroy(MCSwatchRef ref) {
  // The blank swatch belongs to the library and stays valid.
  if (!ref || ref == BlankSwatch::GetInstance())
    return;
  delete sw(ref);
}

MCSwatchRef MCSwatchGetBlankSwatch(void) {
  return BlankSwatch::GetInstance();
}

int64_t MCSwatchGetUniqueID(MCSwatchRef ref) { return sw(ref)->GetUniqueID(); }
const char* MCSwatchGetNumber(MCSwatchRef ref) { return sw(ref)->GetNumber(); }
void MCSwatchSetNumber(MCSwatchRef ref, const char* text) { sw(ref)->SetNumber(text); }
const char* MCSwatchGetCompanyName(MCSwatchRef ref) { return sw(ref)->GetCompanyName(); }
void MCSwatchSetCompanyName(MCSwatchRef ref, const char* text) { sw(ref)->SetCompanyName(text); }
const char* MCSwatchGetName(MCSwatchRef ref) { return sw(ref)->GetDisplayName(); }
void MCSwatchSetName(MCSwatchRef ref, const char* text) { sw(ref)->SetDisplayName(text); }
const char* MCSwatchGetPageDisplayNumber(MCSwatchRef ref) { return sw(ref)->GetPageNum(); }
void MCSwatchSetPageDisplayNumber(MCSwatchRef ref, const char* text) { sw(ref)->SetPageNum(text); }

// Callers pass length 3 for Lab, LCh and RGB and 4 for CMYK. A swatch without reference CMYK
// answers false for it, but one read without its Lab row answers true with zeros.
bool MCSwatchGetColor(MCSwatchRef ref, MCColorSpace space, uint64_t length, double* values) {
  return sw(ref)->GetColor(space, length, values);
}

void MCSwatchSetColor(MCSwatchRef ref, MCColorSpace space, uint64_t length, const double* values) {
  sw(ref)->SetColor(space, length, values);
}

const char* MCSwatchGetHTML(MCSwatchRef ref) { return sw(ref)->GetHTML(); }
void MCSwatchSetHTML(MCSwatchRef ref, const char* text) { sw(ref)->SetHTML(text); }

uint64_t MCSwatchGetSpectralDataCount(MCSwatchRef ref) { return sw(ref)->GetSpectralData().size(); }
double MCSwatchGetSpectralData(MCSwatchRef ref, uint64_t index) { return valueAt(sw(ref)->GetSpectralData(), index); }

// The wavelengths are held by the deck, not here: a deck range of 400 to 700 in steps of 150 calls
// for 3 values.
void MCSwatchSetSpectralData(MCSwatchRef ref, uint64_t count, const double* values) {
  sw(ref)->SetSpectralData(count, values);
}

// Page and offset have no setter; they follow from the book order and the deck's patches per page.
// Order 15 at 7 per page reads back as page 3, offset 1.
int32_t MCSwatchGetPageNumber(MCSwatchRef ref) { return sw(ref)->GetPageNumber(); }
int32_t MCSwatchGetPageOffsetNumber(MCSwatchRef ref) { return sw(ref)->GetPageOffset(); }
int32_t MCSwatchGetBookOrderNumber(MCSwatchRef ref) { return sw(ref)->GetBookOrder(); }
// An order set before appending is kept; otherwise the deck gives the swatch the next one.
void MCSwatchSetBookOrderNumber(MCSwatchRef ref, int32_t bookOrder) { sw(ref)->SetBookOrder(bookOrder); }
bool MCSwatchIsAnalogBridge(MCSwatchRef ref) { return sw(ref)->IsAnalogBridge(); }
bool MCSwatchIsDigitalBridge(MCSwatchRef ref) { return sw(ref)->IsDigitalBridge(); }
bool MCSwatchHasSourceData(MCSwatchRef ref) { return sw(ref)->HasSourceData(); }

bool MCSwatchGetBridgeColor(MCSwatchRef ref, MCColorSpace space, uint64_t length, double* values) {
  return sw(ref)->GetBridgeColor(space, length, values);
}

void MCSwatchSetBridgeColor(MCSwatchRef ref, MCColorSpace space, uint64_t length, const double* values) {
  sw(ref)->SetBridgeColor(space, length, values);
}

uint64_t MCSwatchGetInkFormulationCount(MCSwatchRef ref) { return sw(ref)->GetInkFormulaCount(); }

// Either output pointer may be null to skip that half.
void MCSwatchGetInkFormulation(MCSwatchRef ref, uint64_t index, const char** name, double* percentage) {
  InternalSwatch::InkFormula entry;
  sw(ref)->GetInkFormula(index, entry);
  if (name)
    *name = entry.name;
  if (percentage)
    *percentage = entry.percentage;
}

// names[i] goes with percentages[i]. Saving keeps just the positive shares of the deck's own ink
// bases, in the deck's order: C 40, A 60, Z 5 with bases A, B, C reads back as A 60, C 40.
void MCSwatchSetInkFormulation(MCSwatchRef ref, uint64_t count, const char* const* names,
                               const double* percentages) {
  sw(ref)->SetInkFormulation(count, names, percentages);
}

int32_t MCSwatchGetSourceDataOrigin(MCSwatchRef ref) { return sw(ref)->GetSourceDataOrigin(); }
void MCSwatchSetSourceDataOrigin(MCSwatchRef ref, int32_t origin) { sw(ref)->SetSourceDataOrigin(origin); }
const char* MCSwatchGetSourceDataName(MCSwatchRef ref) { return sw(ref)->GetSourceDataName(); }
void MCSwatchSetSourceDataName(MCSwatchRef ref, const char* text) { sw(ref)->SetSourceDataName(text); }

void MCSwatchGetSourceDataSpectralRange(MCSwatchRef ref, int32_t* start, int32_t* end, int32_t* step) {
  sw(ref)->GetSourceDataSpectralRange(start, end, step);
}

// This range belongs to the source measurement and is separate from the deck's. Set without any
// values, it still makes a save store a source row for the swatch.
void MCSwatchSetSourceDataSpectralRange(MCSwatchRef ref, int32_t start, int32_t end, int32_t step) {
  sw(ref)->SetSourceDataSpectralRange(start, end, step);
}

uint64_t MCSwatchGetSourceDataSpectralDataCount(MCSwatchRef ref) {
  return sw(ref)->GetSourceSpectralData().size();
}

double MCSwatchGetSourceDataSpectralData(MCSwatchRef ref, uint64_t index) {
  return valueAt(sw(ref)->GetSourceSpectralData(), index);
}

void MCSwatchSetSourceDataSpectralData(MCSwatchRef ref, uint64_t count, const double* values) {
  sw(ref)->SetSourceSpectralData(count, values);
}

} // extern "C"
