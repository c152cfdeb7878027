#pragma once
// One colour of a colour book as the program sees it: a libMarluneColor
// swatch handle, reached by exported name at each call, with the colour's
// CMYK simulation and its display colour kept beside it.
//
// A swatch handed out by a book belongs to the book's deck; the wrapper keeps
// that deck alive, so a wrapper that outlives its Fandeck object still reads
// a valid swatch. A swatch made here from a named colour belongs to the
// wrapper until a book takes it over (Fandeck::appendSwatch); a wrapper whose
// swatch no book took frees it.

#include "KvColorRef.h"
#include "kvNamedColour.h"

#include <QString>
#include <QVector>

#include <memory>

class CMYKSwatch;
class KvDisplayColorReference;

class Swatch {
 public:
  // Wraps a swatch that a deck holds; deck keeps that deck alive while the
  // wrapper lives. No library call.
  Swatch(void* handle, bool owned, std::shared_ptr<void> deck = nullptr);
  // A new library swatch from the named colour: its Lab, its name as the
  // colour number, an empty company. A null colour raises the null-object
  // exception before the library is called.
  explicit Swatch(const kvNamedColourPtr& colour);
  ~Swatch();
  Swatch(const Swatch&) = delete;
  Swatch& operator=(const Swatch&) = delete;

  void clearDigitalBridge() { DigitalBridge.reset(); }
  QString GetCompanyName() const;
  std::shared_ptr<CMYKSwatch> getDigitalBridge() const { return DigitalBridge; }
  std::shared_ptr<KvDisplayColorReference> getDisplayColor() const { return displayColor; }
  QString GetHTML() const;
  // Lab (0, 0, 0) when the swatch holds none.
  KvColorRefPtr GetLab() const;
  // The colour number, which the program shows as the colour's name.
  QString GetName() const;
  int32_t GetPageNumber() const;
  int32_t GetPageOffsetNumber() const;
  void* getPTR() const { return SwatchPTR; }
  QVector<double> GetSpectralData() const;
  int64_t GetUniqueID() const;
  bool hasDigitalBridge() const { return DigitalBridge != nullptr; }
  bool isManualCreation() const { return manualCreation; }
  bool isOwned() const { return owned; }
  void SetBookOrderNumber(int32_t number);
  void SetCompanyName(const QString& text);
  void setDigitalBridge(const std::shared_ptr<CMYKSwatch>& bridge) { DigitalBridge = bridge; }
  void setDisplayColor(const std::shared_ptr<KvDisplayColorReference>& colour) { displayColor = colour; }
  void SetHTML(const QString& text);
  // Any colour with at least three coordinates is written as L, a, b.
  void SetLab(const KvColorRefPtr& colour);
  // A book has taken the swatch over; deck, when given, is that book's deck.
  void setManualCreationFalse(std::shared_ptr<void> deck = nullptr);
  void SetName(const QString& text);

 private:
  uint64_t GetSpectralDataCount() const;

  std::shared_ptr<CMYKSwatch> DigitalBridge;
  std::shared_ptr<KvDisplayColorReference> displayColor;
  bool manualCreation = false;
  bool owned = false;
  void* SwatchPTR = nullptr;
  std::shared_ptr<void> deckKeeper;
};

using SwatchPtr = std::shared_ptr<Swatch>;
