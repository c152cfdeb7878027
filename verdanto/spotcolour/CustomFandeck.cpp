#include "CustomFandeck.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Extensions.h"

#include <QFile>
#include <QFileInfo>

namespace CustomFandeck {

namespace {

constexpr int32_t kDeckLab = 0;  // kMCColorSpaceLab

// The deck is the caller's until destroyed, whatever happens on the way.
struct DeckHolder {
  void* deck = nullptr;
  ~DeckHolder() {
    if (deck)
      vdt::binder::marluneColor().call(VDT_FN(MCFandeckDestroy), deck);
  }
};

}  // namespace

bool Save(const ColourCollection& collection, const QString& title, const QString& file) {
  auto& library = vdt::binder::marluneColor();
  DeckHolder holder;
  holder.deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  if (!holder.deck)
    return false;
  library.call(VDT_FN(MCFandeckSetTitle), holder.deck, title.toUtf8().constData());
  for (int64_t i = 0; i < collection.Count(); ++i) {
    const kvNamedColourPtr colour = collection.GetItemAtIndex(i);
    const KvColorRefPtr lab = colour ? colour->getLab() : nullptr;
    if (!lab || !lab->isValid())
      continue;
    const QVector<double> values = lab->getCoordinates();
    if (values.size() < 3)
      continue;
    void* swatch = library.call(VDT_FN(MCSwatchCreate));
    if (!swatch)
      return false;
    // A colour book lists its colours by number, which every swatch must
    // have: the colour's name, or its place when it has none.
    const QString name = colour->getName();
    const QByteArray number = (name.isEmpty() ? QString::number(i + 1) : name).toUtf8();
    library.call(VDT_FN(MCSwatchSetNumber), swatch, number.constData());
    library.call(VDT_FN(MCSwatchSetName), swatch, name.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetColor), swatch, kDeckLab, 3,
                 values.constData());
    // From here the swatch belongs to the deck.
    library.call(VDT_FN(MCFandeckAppendSwatch), holder.deck, swatch);
  }
  const QByteArray path = Extensions::UnixPath(file).toUtf8();
  if (library.call(VDT_FN(MCFandeckSaveToDatabase), holder.deck, path.constData()))
    return true;
  // The file did not exist before: whatever the failed write left goes.
  if (QFileInfo::exists(file))
    QFile::remove(file);
  return false;
}

}  // namespace CustomFandeck
