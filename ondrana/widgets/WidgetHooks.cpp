#include "widgets/WidgetHooks.h"

namespace WidgetHooks {

std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;
std::function<bool()> highLuminanceTarget;
std::function<int(DataAnalysisModel* analysis, int role)> compareIlluminationMode;

}  // namespace WidgetHooks
