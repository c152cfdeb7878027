/*
 * Wraps a colour book of the colour library, reached through a shared deck handle. A book comes
 * either from a file, whose colours load reads into swatches and pages, or from a collection,
 * whose colours are appended to a new deck that Save can write. The simulation against a reference
 * profile works on the loaded list: setReferenceProfile gives the swatches their digital bridges,
 * SetDeltaETolerance updates them and getPrintSafeSwatches filters by them. Without a deck the
 * lookups answer null, zero or empty.
 */
#include "Fandeck.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "CMYKSwatch.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "KvSpotColorOptimization.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

vdt::binder::Library& deckLibrary() { return vdt::binder::marluneColor(); }

// The deck goes when the book and every swatch wrapper of it are gone.
std::shared_ptr<void> ownDeck(void* handle) {
  // A shared_ptr made from a null handle with a deleter would still run that deleter, on null.
  if (!handle)
    return nullptr;
  return std::shared_ptr<void>(handle, [](void* d) {
    // The deleter can run inside a destructor, where an escaping exception would end the program.
    try {
      deckLibrary().call(VDT_FN(MCFandeckDestroy), d);
    } catch (const vdt::binder::FunctionNotFoundException&) {
      // Without the library there is nothing to free it with.
    }
  });
}

const QString kCoverGroup = QStringLiteral("fandeck covers");

// One handle serves all books; LocateSwatch compares against it by address to recognise an empty
// position.
void* sharedBlankSwatch = nullptr;

}  // namespace

void* Fandeck::blankSwatch() {
  // A null answer is asked again next time.
  if (!sharedBlankSwatch)
    sharedBlankSwatch = deckLibrary().call(VDT_FN(MCSwatchGetBlankSwatch));
  return sharedBlankSwatch;
}

Fandeck::Fandeck(const QString& file, bool userFandeck) {
  const QByteArray path = Extensions::UnixPath(file).toUtf8();
  deck = ownDeck(deckLibrary().call(VDT_FN(MCFandeckCreate), path.constData(), false));
  Location = file;
  // Every deck the library did read has a unique name.
  Unreadable = !deck || !deckLibrary().call(VDT_FN(MCFandeckGetUniqueName), deck.get());
  // The cover is looked up by the file name without its last five characters: 12 characters leave
  // 7. A shorter name gives 0 and so an empty name, where a negative count would make left return
  // the whole string.
  const QString name = QFileInfo(file).fileName();
  if (!Unreadable)
    CoverImage = GraphicsLibrary::NamedImage(name.left(qMax(0, name.size() - 5)), kCoverGroup);
  blankSwatch();
  UserFandeck = userFandeck;
}

// A book made this way has no Location until Save succeeds, and load refuses it until then. The
// colours go into the library's deck, not into swatches.
Fandeck::Fandeck(const ColourCollection& collection, const QString& title) {
  deck = ownDeck(deckLibrary().call(VDT_FN(MCFandeckCreateEmpty)));
  if (!deck)
    return;
  setTitle(title.isEmpty() ? collection.GetName() : title);
  blankSwatch();
  for (int64_t i = 0; i < collection.Count(); ++i)
    appendSwatch(std::make_shared<Swatch>(collection.GetItemAtIndex(i)));
}

Fandeck::~Fandeck() = default;

void Fandeck::appendSwatch(const SwatchPtr& swatch) {
  if (!swatch)
    Vantor::missing("Fandeck.appendSwatch: no swatch");
  if (!deck)
    Vantor::missing("Fandeck.appendSwatch: no deck");
  deckLibrary().call(VDT_FN(MCFandeckAppendSwatch), deck.get(), swatch->getPTR());
  swatch->setManualCreationFalse(deck);
}

QImage Fandeck::getCover() {
  if (!CoverImage.isNull())
    return CoverImage;
  const QImage generic = GraphicsLibrary::NamedImage(QStringLiteral("FandeckGeneric"), kCoverGroup);
  if (generic.isNull())
    return QImage();
  QImage cover(generic.size(), QImage::Format_ARGB32);
  cover.fill(Qt::transparent);
  QPainter painter(&cover);
  painter.drawImage(0, 0, generic);
  painter.setPen(QColor(120, 120, 120));
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(24);
  painter.setFont(font);
  const int baseline = Extensions::VerticalCenterPosition(&painter, -1, -1);
  const QString title = painter.fontMetrics().elidedText(getListedTitle(), Qt::ElideRight, kTitleWidth);
  painter.drawText(kTitleX, baseline, title);
  painter.end();
  CoverImage = cover;
  return CoverImage;
}

int64_t Fandeck::GetMaxPageCount() const {
  return deck ? int64_t(deckLibrary().call(VDT_FN(MCFandeckGetMaxPageValue), deck.get())) : 0;
}

int64_t Fandeck::GetMaxPatchPerPage() const {
  return deck ? int64_t(deckLibrary().call(VDT_FN(MCFandeckGetMaxPatchPerPage), deck.get())) : 0;
}

SwatchPtr Fandeck::GetSwatch(int64_t index) const {
  // Negative indexes are stopped before the cast, which would turn -1 into 18446744073709551615.
  if (!deck || index < 0)
    return nullptr;
  void* handle = deckLibrary().call(VDT_FN(MCFandeckGetSwatch), deck.get(), uint64_t(index));
  return handle ? std::make_shared<Swatch>(handle, true, deck) : nullptr;
}

SwatchPtr Fandeck::GetSwatchByID(int64_t id) const {
  if (!deck || id < 0)
    return nullptr;
  void* handle = deckLibrary().call(VDT_FN(MCFandeckGetSwatchByID), deck.get(), uint64_t(id));
  return handle ? std::make_shared<Swatch>(handle, true, deck) : nullptr;
}

int64_t Fandeck::GetSwatchCount() const {
  return deck ? int64_t(deckLibrary().call(VDT_FN(MCFandeckGetSwatchCount), deck.get())) : 0;
}

QString Fandeck::getListedTitle() const {
  if (Unreadable)
    return QStringLiteral("\"%1\" cannot be read").arg(QFileInfo(Location).fileName());
  return GetTitle();
}

QString Fandeck::GetTitle() const {
  if (!deck)
    return QString();
  const char* title = deckLibrary().call(VDT_FN(MCFandeckGetTitle), deck.get());
  return title ? QString::fromUtf8(title) : QString();
}

void Fandeck::setTitle(const QString& title) {
  if (deck)
    deckLibrary().call(VDT_FN(MCFandeckSetTitle), deck.get(), title.toUtf8().constData());
}

bool Fandeck::loadDeckContents() {
  const QByteArray path = Extensions::UnixPath(Location).toUtf8();
  // This call answers 0 for success, unlike MCFandeckSaveToDatabase in Save, where 0 means
  // failure.
  return deckLibrary().call(VDT_FN(MCFandeckLoadDeckContentsFromDatabase), deck.get(), path.constData()) == 0;
}

void Fandeck::load() {
  // Later calls return at once, also after a failed read, which is not tried again.
  if (hasLoaded)
    return;
  if (Location.isEmpty() || !deck)
    Vantor::missing("Fandeck.load: the book has no file");
  if (!loadDeckContents()) {
    // Not read whole (damaged, or gone since it was listed): no colours,
    // and listed as a book that cannot be read.
    Unreadable = true;
    // A cover drawn earlier may carry the book's title; dropping it lets getCover draw one with
    // the text getListedTitle now gives for an unreadable book.
    CoverImage = QImage();
    hasLoaded = true;
    return;
  }
  const int64_t pageCount = GetMaxPageCount();
  const int64_t perPage = GetMaxPatchPerPage();
  // Pages and positions count from 1. Empty positions are skipped, so with 3 positions per page
  // and the second of page 1 empty, page 2 starts at index 2 of swatches. A page without colours
  // is still added, which keeps page n at pages[n - 1].
  for (int64_t page = 1; page <= pageCount; ++page) {
    QVector<SwatchPtr> onPage;
    for (int64_t position = 1; position <= perPage; ++position) {
      if (SwatchPtr swatch = LocateSwatch(page, position)) {
        onPage << swatch;
        swatches << swatch;
      }
    }
    pages << std::make_shared<FandeckPage>(perPage, onPage);
  }
  hasLoaded = true;
}

SwatchPtr Fandeck::LocateSwatch(int64_t page, int64_t position) const {
  if (!deck)
    return nullptr;
  void* handle = deckLibrary().call(VDT_FN(MCFandeckGetSwatchByPosition), deck.get(),
                                    int32_t(page), int32_t(position));
  if (!handle || handle == blankSwatch())
    return nullptr;
  return std::make_shared<Swatch>(handle, false, deck);
}

bool Fandeck::Save(const QString& file) {
  if (!deck)
    return false;
  const QByteArray path = Extensions::UnixPath(file).toUtf8();
  if (!deckLibrary().call(VDT_FN(MCFandeckSaveToDatabase), deck.get(), path.constData()))
    return false;
  // Only a written file becomes the book's location: a refused save must not
  // point the book at a file that does not hold it.
  Location = file;
  return true;
}

void Fandeck::clearDigitalBridge() {
  referenceProfile.reset();
  deltaEMethod = 7;
  // No colour distance is at or below -1, so this tolerance passes no swatch.
  deltaETolerance = -1.0;
  for (const SwatchPtr& swatch : swatches)
    swatch->clearDigitalBridge();
}

// setReferenceProfile hands results to the whole list or to none of it, so the first swatch
// answers for the book.
bool Fandeck::getHasDigitalBridge() const { return !swatches.isEmpty() && swatches.first()->hasDigitalBridge(); }

QVector<SwatchPtr> Fandeck::getPrintSafeSwatches(bool printSafeOnly) const {
  QVector<SwatchPtr> result;
  if (!getHasDigitalBridge())
    return result;
  for (const SwatchPtr& swatch : swatches) {
    if (!printSafeOnly) {
      result << swatch;
      continue;
    }
    // The limit itself passes: with a tolerance of 2.0, a difference of 2.0 is kept and 2.1 is
    // not. A swatch without a bridge is left out.
    const CMYKSwatchPtr bridge = swatch->getDigitalBridge();
    if (bridge && bridge->getDeltaE() <= deltaETolerance)
      result << swatch;
  }
  return result;
}

// No new optimisation is run; existing bridges are updated in place, and getPrintSafeSwatches uses
// the new limit from then on.
void Fandeck::SetDeltaETolerance(double tolerance, Vantor::KvDeltaEType method) {
  deltaETolerance = tolerance;
  deltaEMethod = method;
  for (const SwatchPtr& swatch : swatches)
    if (const CMYKSwatchPtr bridge = swatch->getDigitalBridge())
      bridge->updateDeltaE(method, tolerance);
}

void Fandeck::setReferenceProfile(const KvProfileRefPtr& profile, Vantor::KvDeltaEType method, double tolerance) {
  // Clearing also resets the method and tolerance, so it comes before the new ones are stored.
  // load follows because the simulation needs swatches filled; if it raises an error, the former
  // bridges are already gone.
  clearDigitalBridge();
  load();
  referenceProfile = profile;
  deltaEMethod = method;
  deltaETolerance = tolerance;
  // A book without colours has nothing to simulate.
  if (!profile || swatches.isEmpty())
    return;
  QVector<KvColorRefPtr> labs;
  labs.reserve(swatches.size());
  for (const SwatchPtr& swatch : swatches)
    labs << swatch->GetLab();
  const QVector<CMYKSwatchPtr> result = KvSpotColorOptimization::SpotColorOptimize(profile, labs, method, tolerance);
  // Results are matched to swatches by index alone, so a list of another length is dropped whole.
  // The book then keeps the new profile but gets no bridges.
  if (result.size() != swatches.size())
    return;
  for (int k = 0; k < swatches.size(); ++k)
    swatches[k]->setDigitalBridge(result[k]);
}
