#include "widgets/WidgetHooks.h"

namespace WidgetHooks {

std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;
std::function<bool()> highLuminanceTarget;
std::function<int(DataAnalysisModel* analysis, int role)> compareIlluminationMode;
std::function<QVariant(QAbstractItemModel* model)> compareModelData;
std::function<void(int dataSet, int condition)> selectAnalysisCondition;
std::function<void()> closeDetailPage;
std::function<void()> rebuildAssetView;
std::function<bool(bool aSetting)> mayLetReadingsGo;

bool readingsMayGo() { return !mayLetReadingsGo || mayLetReadingsGo(false); }

bool readingsMayGoForASetting() { return !mayLetReadingsGo || mayLetReadingsGo(true); }

void assetsChanged() {
  if (rebuildAssetView) rebuildAssetView();
}


}  // namespace WidgetHooks
