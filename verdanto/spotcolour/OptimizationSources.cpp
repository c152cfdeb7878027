/*
 * Builds one list of colour sources out of two kinds of origin, the built-in books and the user's
 * collections. Title and kind are filled in at once, while the Lab values wait behind a callback
 * that does the reading only when it is called. Both callbacks return one coordinate list per
 * colour, in the order of the book or collection.
 */
#include "OptimizationSources.h"

#include "MarluneLibrary.h"

#include <QFileInfo>

namespace vdt::spotcolour {

namespace {

// A colour without Lab gives an empty list, so it still takes a place in the result; an entry that
// is itself null is skipped by the callers.
QVector<double> coordinates(const KvColorRefPtr& colour) { return colour ? colour->getCoordinates() : QVector<double>(); }

vdt::measuring::OptimizationSourcePtr bookSource(const FandeckPtr& book) {
  auto source = std::make_shared<vdt::measuring::OptimizationSource>();
  source->kind = vdt::measuring::OptimizationSource::Kind::Book;
  source->title = book->getListedTitle();
  source->cover = book->getCover();
  // The callback holds its own shared pointer to the book, and load() must come first because
  // loadFandecks opens books without their colours.
  source->labColours = [book] {
    book->load();
    QVector<QVector<double>> labs;
    for (const SwatchPtr& swatch : book->getSwatches())
      if (swatch)
        labs.append(coordinates(swatch->GetLab()));
    return labs;
  };
  return source;
}

vdt::measuring::OptimizationSourcePtr collectionSource(const ColourCollection& collection) {
  auto source = std::make_shared<vdt::measuring::OptimizationSource>();
  source->kind = vdt::measuring::OptimizationSource::Kind::Collection;
  source->title = collection.GetName();
  source->file = collection.getLocation().absoluteFilePath();
  source->colourCount = int(collection.Count());
  const QString file = source->file;
  // Only the path is captured, as the collection reference need not outlive this call. The number
  // of colours returned can therefore differ from colourCount, which was taken at listing time.
  source->labColours = [file] {
    QVector<QVector<double>> labs;
    // Read again: the collection may have changed since it was listed. One
    // deleted meanwhile has no colours (opening it would make it anew).
    if (!QFileInfo(file).isFile())
      return labs;
    const ColourCollection current{QFileInfo(file)};
    for (int64_t i = 0; i < current.Count(); ++i)
      if (const kvNamedColourPtr colour = current.GetItemAtIndex(i))
        labs.append(coordinates(colour->getLab()));
    return labs;
  };
  return source;
}

}  // namespace

QVector<vdt::measuring::OptimizationSourcePtr> optimizationSources() {
  QVector<vdt::measuring::OptimizationSourcePtr> sources;
  for (const FandeckPtr& book : MarluneLibrary::loadFandecks())
    if (book)
      sources.append(bookSource(book));
  for (const auto& collection : MarluneLibrary::getColourCollections())
    if (collection)
      sources.append(collectionSource(*collection));
  return sources;
}

}  // namespace vdt::spotcolour
