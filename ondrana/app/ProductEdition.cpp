// Whatever asks the product first makes the process's edition, as the start
// would: tools and tests ask for the program's name before any start. Linked
// into every program of the profiling program's libraries, so the hook is
// set before main runs.
#include "app/Customization.h"

#include "core/Product.h"

namespace {

[[maybe_unused]] const bool editionMakerSet = [] {
  Product::setEditionMaker([] { Customization::instance(); });
  return true;
}();

} // namespace
