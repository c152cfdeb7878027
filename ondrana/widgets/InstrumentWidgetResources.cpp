#include "widgets/InstrumentWidgetResources.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initInstrumentWidgetImages() { Q_INIT_RESOURCE(InstrumentWidgetImages); }

void registerInstrumentWidgetImages() {
  static std::once_flag once;
  std::call_once(once, initInstrumentWidgetImages);
}
