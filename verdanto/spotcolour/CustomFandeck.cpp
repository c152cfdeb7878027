#include "CustomFandeck.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Errors.h"
#include "Fandeck.h"
#include "SaveReadBack.h"
#include "Extensions.h"

#include <cmath>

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

// What one colour becomes in the book, in book order.
struct BookColour {
  QString number;
  QVector<double> lab;
};

// The book keeps each number in six decimals.
bool sameInTheBook(double given, double read) {
  return std::fabs(given - read) <= 5.0000001e-7 + 1e-15 * std::fabs(given);
}

// How the book at file, opened as the conversion pages open a user's book,
// differs from the title and colours given; empty when alike.
QString readBackDifference(const QString& title, const QVector<BookColour>& colours, const QString& file) {
  Fandeck read(file, true);
  read.load();
  if (read.isUnreadable())
    return QStringLiteral("the colour-book library does not read it.");
  if (read.GetTitle() != title)
    return QStringLiteral("it reads with the title \"%1\".").arg(read.GetTitle().left(80));
  const QVector<SwatchPtr> swatches = read.getSwatches();
  if (swatches.size() != colours.size())
    return QStringLiteral("it reads %1 colours, not %2.").arg(swatches.size()).arg(colours.size());
  for (int i = 0; i < colours.size(); ++i) {
    const QString which = QStringLiteral("colour %1 (\"%2\")").arg(i + 1).arg(colours[i].number.left(80));
    if (swatches[i]->GetName() != colours[i].number)
      return QStringLiteral("%1 reads with the name \"%2\".").arg(which, swatches[i]->GetName().left(80));
    const QVector<double> lab = swatches[i]->GetLab()->getCoordinates();
    bool same = lab.size() == 3;
    for (int c = 0; same && c < 3; ++c)
      same = sameInTheBook(colours[i].lab[c], lab[c]);
    if (!same)
      return QStringLiteral("%1 reads with another L*a*b*.").arg(which);
  }
  return QString();
}

}  // namespace

bool Save(const ColourCollection& collection, const QString& title, const QString& file) {
  auto& library = vdt::binder::marluneColor();
  DeckHolder holder;
  holder.deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  if (!holder.deck)
    return false;
  library.call(VDT_FN(MCFandeckSetTitle), holder.deck, title.toUtf8().constData());
  QVector<BookColour> given;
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
    const QString number = name.isEmpty() ? QString::number(i + 1) : name;
    library.call(VDT_FN(MCSwatchSetNumber), swatch, number.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetName), swatch, name.toUtf8().constData());
    library.call(VDT_FN(MCSwatchSetColor), swatch, kDeckLab, 3,
                 values.constData());
    // From here the swatch belongs to the deck.
    library.call(VDT_FN(MCFandeckAppendSwatch), holder.deck, swatch);
    given << BookColour{number, values.mid(0, 3)};
  }
  try {
    vdt::shell::saveReadingBack(
        file,
        [&](const QString& trial) {
          const QByteArray path = Extensions::UnixPath(trial).toUtf8();
          return library.call(VDT_FN(MCFandeckSaveToDatabase), holder.deck, path.constData());
        },
        QStringLiteral("the colour book \"%1\"").arg(title),
        [&](const QString& written) { return readBackDifference(title, given, written); });
  } catch (const vdt::shell::ReadBackFailedException&) {
    throw;  // the caller tells why
  } catch (const vdt::shell::SaveFailedException&) {
    return false;
  }
  return true;
}

}  // namespace CustomFandeck
