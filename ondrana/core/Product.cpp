#include "core/Product.h"

#include <QtGlobal>

namespace {

struct Held {
  Product::Edition edition;
  bool set = false;
};

Held& held() {
  static Held value;
  return value;
}

// Asking before the start made the edition is a fault of the caller: it
// would get a nameless program with no workflow groups.
const Product::Edition& edition() {
  Q_ASSERT_X(held().set, "Product", "asked before the program's start made its edition");
  return held().edition;
}

} // namespace

QString Product::applicationName() { return edition().applicationName; }
QString Product::organizationName() { return edition().organizationName; }
bool Product::isMonitorMakerEdition() { return edition().isMonitorMakerEdition; }
bool Product::hasDisplayProfiling() { return edition().hasDisplayProfiling; }
bool Product::hasProjectorProfiling() { return edition().hasProjectorProfiling; }
bool Product::hasRgbPrinterWorkflows() { return edition().hasRgbPrinterWorkflows; }
bool Product::hasCmykPrinterWorkflows() { return edition().hasCmykPrinterWorkflows; }
bool Product::hasPrinterQAWorkflows() { return edition().hasPrinterQAWorkflows; }
bool Product::hasDeviceLinkWorkflows() { return edition().hasDeviceLinkWorkflows; }

void Product::setEdition(const Edition& edition) {
  Q_ASSERT_X(!held().set, "Product", "the edition is handed over once");
  if (held().set)
    return;
  held().edition = edition;
  held().set = true;
}

bool Product::hasEdition() { return held().set; }
