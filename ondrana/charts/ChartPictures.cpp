#include "charts/ChartPictures.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initChartPictures() { Q_INIT_RESOURCE(ChartPictures); }

void registerChartPictures() {
  static std::once_flag once;
  std::call_once(once, initChartPictures);
}
