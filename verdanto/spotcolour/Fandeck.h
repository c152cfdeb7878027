#pragma once
// A colour book: one libMarluneColor deck, opened from a ".deck" file or
// built in memory from a named-colour collection, with its pages and colours
// as the program sees them, a cover picture for the book lists, and the CMYK
// simulation of its colours on a printer profile.
//
// Every library function is looked up by name at each call. The deck is
// shared with the Swatch wrappers the book hands out, so it lives until the
// book and the last of those wrappers are gone.

#include "ColourCollection.h"
#include "FandeckPage.h"
#include "Swatch.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

class Fandeck {
 public:
  // Opens the book without its colours. The cover is the picture named after
  // the file (without its last five characters) in "fandeck covers".
  Fandeck(const QString& file, bool userFandeck);
  // A book in memory with one colour per collection colour, in order; the
  // title, or the collection's name when the title is empty. It has no file
  // and no pages until saved and opened again.
  Fandeck(const ColourCollection& collection, const QString& title);
  ~Fandeck();
  Fandeck(const Fandeck&) = delete;
  Fandeck& operator=(const Fandeck&) = delete;

  // The book takes the swatch's library swatch over.
  void appendSwatch(const SwatchPtr& swatch);
  // The book's own cover, or the generic cover with the listed title drawn
  // on it (always for an unreadable book); made once. A null image when the
  // generic picture is missing too.
  QImage getCover();
  bool getIsUserFandeck() const { return UserFandeck; }
  // A book opened from a file the library could not read (not a colour
  // book, one that cannot be read consistently, such as a copy taken while
  // it was being written, or a damaged one): listed under its file name as
  // unreadable, never as an empty or a whole book. A book whose colours
  // fail to read when they are loaded becomes one.
  bool isUnreadable() const { return Unreadable; }
  // What the book lists show: the title, or for an unreadable book its file
  // name and that it cannot be read.
  QString getListedTitle() const;
  // The ".deck" file opened or last saved to; empty for a book in memory.
  QString getLocation() const { return Location; }
  int64_t GetMaxPageCount() const;
  int64_t GetMaxPatchPerPage() const;
  QVector<FandeckPagePtr> getPages() const { return pages; }
  // By index in the deck's order; none past the end.
  SwatchPtr GetSwatch(int64_t index) const;
  SwatchPtr GetSwatchByID(int64_t id) const;
  int64_t GetSwatchCount() const;
  QVector<SwatchPtr> getSwatches() const { return swatches; }
  QString GetTitle() const;
  // Reads the colours and builds pages and colours, once. A book without a
  // file raises the null-object exception.
  void load();
  // The colour at page and position (both from 1); none for a blank place.
  SwatchPtr LocateSwatch(int64_t page, int64_t position) const;
  // Writes a book built in memory to a new file, which becomes its location
  // (also when the write fails). False for a book that already has a file.
  bool Save(const QString& file);
  void setTitle(const QString& title);

  // ---- Simulation ----
  // Forgets profile, method (7) and tolerance (-1.0) and every colour's
  // simulation.
  void clearDigitalBridge();
  Vantor::KvDeltaEType getDeltaEMethod() const { return deltaEMethod; }
  double getDeltaETolerance() const { return deltaETolerance; }
  // Whether the first colour carries a simulation; false without colours.
  bool getHasDigitalBridge() const;
  // Every colour in page order, or with the flag only those whose ΔE is at
  // most the tolerance; empty without a simulation.
  QVector<SwatchPtr> getPrintSafeSwatches(bool printSafeOnly) const;
  KvProfileRefPtr getReferenceProfile() const { return referenceProfile; }
  // Recomputes only the ΔE of every simulated colour; no optimiser call.
  void SetDeltaETolerance(double tolerance, Vantor::KvDeltaEType method);
  // Simulates every colour on the profile (none: no simulation, but method
  // and tolerance are kept). A result that does not give one simulation per
  // colour leaves the book without one.
  void setReferenceProfile(const KvProfileRefPtr& profile, Vantor::KvDeltaEType method, double tolerance);

  // The library's blank swatch, fetched once per run.
  static void* blankSwatch();
  // Tests: the generic cover's size and where the title goes.
  static constexpr int kTitleX = 15;
  static constexpr int kTitleWidth = 425;

 private:
  // Reads the colours; false when the library could not read them whole.
  bool loadDeckContents();

  QImage CoverImage;
  std::shared_ptr<void> deck;
  Vantor::KvDeltaEType deltaEMethod = 0;
  double deltaETolerance = -1.0;
  bool hasLoaded = false;
  QString Location;
  QVector<FandeckPagePtr> pages;
  KvProfileRefPtr referenceProfile;
  QVector<SwatchPtr> swatches;
  bool Unreadable = false;
  bool UserFandeck = false;
};

using FandeckPtr = std::shared_ptr<Fandeck>;
