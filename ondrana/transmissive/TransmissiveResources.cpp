#include "transmissive/TransmissiveResources.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initFilmChartImages() { Q_INIT_RESOURCE(FilmChartImages); }

void registerTransmissiveImages() {
  static std::once_flag once;
  std::call_once(once, initFilmChartImages);
}
