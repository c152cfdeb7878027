#include "transmissive/LightBoxResources.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initLightBoxImages() { Q_INIT_RESOURCE(LightBoxImages); }

void registerLightBoxImages() {
  static std::once_flag once;
  std::call_once(once, initLightBoxImages);
}
