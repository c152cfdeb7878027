/*
 * Defines the hooks, which stay empty until assigned, and the functions that test some of them
 * before calling, since calling an empty std::function throws. Both readings questions share one
 * count of living ReadingsLetGo objects.
 */
#include "widgets/WidgetHooks.h"

namespace WidgetHooks {

std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;
std::function<bool()> highLuminanceTarget;
std::function<int(DataAnalysisModel* analysis, int role)> compareIlluminationMode;
std::function<QVariant(QAbstractItemModel* model)> compareModelData;
std::function<void(int dataSet, int condition)> selectAnalysisCondition;
std::function<void()> closeDetailPage;
std::function<void()> rebuildAssetView;
std::function<void(const QString& from, const QString& to)> keptFileMoved;
std::function<bool(bool aSetting, ReadingsOf dropped)> mayLetReadingsGo;

namespace {
// The doors under way whose question was answered with No.
int doorsLetGo = 0;
}  // namespace

// A count lets these objects nest: when the inner of two ends, 2 becomes 1 and the question stays
// skipped.
ReadingsLetGo::ReadingsLetGo() { ++doorsLetGo; }
ReadingsLetGo::~ReadingsLetGo() { --doorsLetGo; }

// The tests run left to right, so the hook is not called while the count is above 0.
bool readingsMayGo(ReadingsOf dropped) {
  return doorsLetGo > 0 || !mayLetReadingsGo || mayLetReadingsGo(false, dropped);
}

bool readingsMayGoForASetting() {
  return doorsLetGo > 0 || !mayLetReadingsGo || mayLetReadingsGo(true, ReadingsOf::Everything);
}

void assetsChanged() {
  if (rebuildAssetView) rebuildAssetView();
}

void assetFileMoved(const QString& from, const QString& to) {
  if (keptFileMoved) keptFileMoved(from, to);
}


}  // namespace WidgetHooks
