/*
 * Turns each property read or write into a library call on the handle in SwatchPTR, so text,
 * numbers and Lab are not cached in the wrapper. The flag manualCreation decides who frees the
 * handle: the named-colour constructor sets it, setManualCreationFalse clears it, and the
 * destructor destroys the swatch only while it is set.
 */
#include "Swatch.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "CMYKSwatch.h"
#include "KvDisplayTransformer.h"

namespace {

constexpr int32_t kSwatchLabSpace = 0;  // Lab in libMarluneColor's colour spaces

vdt::binder::Library& marlune() { return vdt::binder::marluneColor(); }

// Copies the library's text into a QString, with a null pointer giving an empty one.
QString libraryText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

// manualCreation stays false here, so the destructor leaves the handle alone whatever owned says;
// owned is only stored.
Swatch::Swatch(void* handle, bool owned, std::shared_ptr<void> deck)
    : owned(owned), SwatchPTR(handle), deckKeeper(std::move(deck)) {}

Swatch::Swatch(const kvNamedColourPtr& colour) {
  if (!colour)
    Vantor::missing("Swatch: no named colour");
  SwatchPTR = marlune().call(VDT_FN(MCSwatchCreate));
  manualCreation = true;
  try {
    SetLab(colour->getLab());
    SetName(colour->getName());
    SetCompanyName(QString());
  } catch (...) {
    // No destructor runs for a wrapper that failed half-way: free it here.
    if (SwatchPTR)
      marlune().call(VDT_FN(MCSwatchDestroy), SwatchPTR);
    throw;
  }
}

Swatch::~Swatch() {
  // A swatch that no book took over is still ours; every other belongs to
  // its deck.
  if (manualCreation && SwatchPTR) {
    // An exception leaving a destructor would end the program, so a missing library function is
    // absorbed here.
    try {
      marlune().call(VDT_FN(MCSwatchDestroy), SwatchPTR);
    } catch (const vdt::binder::FunctionNotFoundException&) {
      // Without the library the swatch cannot be freed; nothing else to do.
    }
  }
}

QString Swatch::GetCompanyName() const {
  return libraryText(marlune().call(VDT_FN(MCSwatchGetCompanyName), SwatchPTR));
}

QString Swatch::GetHTML() const {
  return libraryText(marlune().call(VDT_FN(MCSwatchGetHTML), SwatchPTR));
}

KvColorRefPtr Swatch::GetLab() const {
  double buffer[3] = {0.0, 0.0, 0.0};
  // A swatch without Lab leaves the buffer as it is: (0, 0, 0).
  marlune().call(VDT_FN(MCSwatchGetColor), SwatchPTR, kSwatchLabSpace, 3, buffer);
  // Each call builds a new colour object, so changing the result does not alter the swatch; SetLab
  // does that.
  return std::make_shared<KvColorRef>(QVector<double>{buffer[0], buffer[1], buffer[2]}, Vantor::kvColorSpaceLab);
}

QString Swatch::GetName() const {
  return libraryText(marlune().call(VDT_FN(MCSwatchGetNumber), SwatchPTR));
}

int32_t Swatch::GetPageNumber() const { return marlune().call(VDT_FN(MCSwatchGetPageNumber), SwatchPTR); }

int32_t Swatch::GetPageOffsetNumber() const {
  return marlune().call(VDT_FN(MCSwatchGetPageOffsetNumber), SwatchPTR);
}

uint64_t Swatch::GetSpectralDataCount() const {
  return marlune().call(VDT_FN(MCSwatchGetSpectralDataCount), SwatchPTR);
}

QVector<double> Swatch::GetSpectralData() const {
  QVector<double> values;
  // The count is read once and each value is fetched by its index; a count of zero gives an empty
  // vector.
  const uint64_t count = GetSpectralDataCount();
  for (uint64_t i = 0; i < count; ++i)
    values << marlune().call(VDT_FN(MCSwatchGetSpectralData), SwatchPTR, i);
  return values;
}

int64_t Swatch::GetUniqueID() const { return marlune().call(VDT_FN(MCSwatchGetUniqueID), SwatchPTR); }

void Swatch::SetBookOrderNumber(int32_t number) {
  marlune().call(VDT_FN(MCSwatchSetBookOrderNumber), SwatchPTR, number);
}

void Swatch::SetCompanyName(const QString& text) {
  // The UTF-8 bytes are a temporary that lives until this statement ends, so the pointer is valid
  // only during the call.
  marlune().call(VDT_FN(MCSwatchSetCompanyName), SwatchPTR, text.toUtf8().constData());
}

void Swatch::SetHTML(const QString& text) {
  marlune().call(VDT_FN(MCSwatchSetHTML), SwatchPTR, text.toUtf8().constData());
}

void Swatch::SetLab(const KvColorRefPtr& colour) {
  if (!colour)
    Vantor::missing("Swatch.SetLab: no colour");
  const QVector<double> values = colour->getCoordinates();
  double buffer[3] = {0.0, 0.0, 0.0};
  // Copies at most three coordinates without converting them: {50, 10, -20, 5} is written as 50,
  // 10, -20, and a missing coordinate stays 0.
  for (int i = 0; i < 3 && i < values.size(); ++i)
    buffer[i] = values[i];
  marlune().call(VDT_FN(MCSwatchSetColor), SwatchPTR, kSwatchLabSpace, 3,
                 buffer);
}

void Swatch::setManualCreationFalse(std::shared_ptr<void> deck) {
  // From here the destructor no longer frees the handle. A null deck leaves the present deckKeeper
  // in place.
  manualCreation = false;
  if (deck)
    deckKeeper = std::move(deck);
}

void Swatch::SetName(const QString& text) {
  marlune().call(VDT_FN(MCSwatchSetNumber), SwatchPTR, text.toUtf8().constData());
}
