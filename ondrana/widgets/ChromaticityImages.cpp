#include "widgets/ChromaticityImages.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initChromaticityImages() { Q_INIT_RESOURCE(ChromaticityImages); }

void registerChromaticityImages() {
  static std::once_flag once;
  std::call_once(once, initChromaticityImages);
}
