#pragma once
// What the chart selection page needs of neighbours that link in later: the
// colour books and collections offered for optimisation charts. The colour
// library fills the hook when the program starts
// (vdt::spotcolour::registerServices).

#include <QImage>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

namespace vdt::measuring {

// One row of the optimisation list: a colour book (its title, its cover and
// its swatches in book order) or a colour collection (its name and file).
struct OptimizationSource {
  enum class Kind { Book, Collection };
  Kind kind = Kind::Book;
  QString title;
  QImage cover;        // books only
  QString file;        // collections only: the collection's file
  int colourCount = 0; // collections only; empty collections are not offered
  // The Lab colours in order: a book loads its swatches, a collection reads
  // its file again (it may have changed since the listing).
  std::function<QVector<QVector<double>>()> labColours;
};
using OptimizationSourcePtr = std::shared_ptr<OptimizationSource>;

// Every colour book, then every colour collection, each in the order their
// folders list them. Circle otherwise: spotcolour -> measuring.
extern std::function<QVector<OptimizationSourcePtr>()> optimizationSources;

} // namespace vdt::measuring
