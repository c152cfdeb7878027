#include "widgets/WidgetResources.h"

#include <QtGlobal>

#include <mutex>

// Declared at file scope: Q_INIT_RESOURCE names the initialiser of each
// resource file, which must not end up inside a namespace.
static void initWidgetImages() {
  Q_INIT_RESOURCE(WidgetImages);
  // ":/glossycheckgreen.png" of the check overlay.
  Q_INIT_RESOURCE(MeasurementIcons);
  // The dialogs' warning picture and the help overlays' pictures.
  Q_INIT_RESOURCE(DialogImages);
}

void registerWidgetImages() {
  static std::once_flag once;
  std::call_once(once, initWidgetImages);
}
