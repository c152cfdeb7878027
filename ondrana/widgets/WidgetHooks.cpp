#include "WidgetHooks.h"

namespace WidgetHooks {

std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;

}  // namespace WidgetHooks
