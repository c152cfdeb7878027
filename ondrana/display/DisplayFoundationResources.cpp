#include "display/DisplayFoundationResources.h"

#include <QtGlobal>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initDisplayFoundationImages() { Q_INIT_RESOURCE(DisplayFoundationImages); }

void registerDisplayFoundationImages() {
  static std::once_flag once;
  std::call_once(once, initDisplayFoundationImages);
}
