#include "widgets/WidgetHooks.h"

namespace WidgetHooks {

std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;
std::function<bool()> highLuminanceTarget;
std::function<int(DataAnalysisModel* analysis, int role)> compareIlluminationMode;
std::function<QVariant(QAbstractItemModel* model)> compareModelData;
std::function<void(int dataSet, int condition)> selectAnalysisCondition;
std::function<void()> closeDetailPage;
std::function<void()> rebuildAssetView;
std::function<bool(bool aSetting, ReadingsOf dropped)> mayLetReadingsGo;

bool readingsMayGo(ReadingsOf dropped) { return !mayLetReadingsGo || mayLetReadingsGo(false, dropped); }

bool readingsMayGoForASetting() { return !mayLetReadingsGo || mayLetReadingsGo(true, ReadingsOf::Everything); }

void assetsChanged() {
  if (rebuildAssetView) rebuildAssetView();
}


}  // namespace WidgetHooks
