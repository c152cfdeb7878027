#pragma once
// Where the common widgets reach subsystems that link in later: each owner
// sets its hook when the program starts, and the widgets take their
// documented fallback while a hook is not set.

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class DataAnalysisModel;
class QAbstractItemModel;

namespace KvCT {
class Patch;
}

namespace WidgetHooks {

// Print QA: the "Core" patches of the chart record of the print-QA reference
// settings model, whose chart layout places the compared patches of the
// data-analysis grid in Printer QA. False while no reference model exists;
// the grid then falls back to columns.
extern std::function<bool(QList<KvCT::Patch*>& patches)> printQAReferencePatches;

// Display options: whether the target luminance of the process-wide display
// profile options is above 250 cd/m2, which makes a large screen that is no
// projector measure a centred patch. Not high while unset.
extern std::function<bool()> highLuminanceTarget;

// Data analysis: the measurement condition of the analysis's L*a*b*
// converter for a data set (role 1 for A, 2 for B), whose measured colours
// the comparison grid shows. Condition 2 (M2, the converters' default)
// while unset.
extern std::function<int(DataAnalysisModel* analysis, int role)> compareIlluminationMode;

// Data analysis: a comparison item's model as the item data that carries
// it, of the registered type "MeasurementDetailModel*" (null for another
// model). Circle otherwise: the analysis page shows this grid (widgets ->
// analysis -> widgets). While unset the item keeps no model, and the
// pointer over it reports no patch.
extern std::function<QVariant(QAbstractItemModel* model)> compareModelData;

// Data analysis: records the measurement condition selected for a data set
// (1 A, 2 B) of the process-wide analysis, which the patch-set pages set as
// their patches change; it may raise Exception without a current workflow.
// Circle otherwise: the analysis shows these pages' patch sets (widgets ->
// analysis -> widgets). While unset nothing is recorded.
extern std::function<void(int dataSet, int condition)> selectAnalysisCondition;

// The measuring pages: closes the main frame's patch detail pane, which a
// measurement in progress must not leave over the chart. Circle otherwise:
// the frame shows these pages (pages -> app -> pages). While unset nothing
// is closed.
extern std::function<void()> closeDetailPage;

// The pages that save a file into the assets: the asset pane lists the
// running workflow's files again. Circle otherwise: the frame shows the
// asset pane beside these pages (pages -> app -> pages). While unset the
// pane is not told; assetsChanged calls it when set.
extern std::function<void()> rebuildAssetView;
void assetsChanged();

// A file of the workspace moved through the asset pane (Rename File, Save
// As) or deleted there (to empty): readings kept only in that file are
// kept at its new place, or in no file any more. Circle otherwise: the
// measuring form's marks lie above the asset pane (pages -> measurement).
// While unset the marks stay as they were.
extern std::function<void(const QString& from, const QString& to)> keptFileMoved;
void assetFileMoved(const QString& from, const QString& to);

// The pages that drop or replace what was measured (a chart or patch set
// loaded, a new print of the chart, a target or patch set changed over
// readings, a new run, another reference): the one question over readings
// that no file or profile keeps, the measuring form's leave question. True
// when they may go: none such are held, or the user let them go; false when
// the user keeps them, and the page then leaves the readings and its own
// setting or file as they were. Circle otherwise: the form reads the display
// pages' records and the chart pages lie below the measuring pages (pages ->
// measurement -> pages). While unset they go unasked. Its argument: the door
// is a setting changed (the question then says so), not a file, a run or a
// way out; and which of the readings held the door drops: the film routes'
// prints drop either their chart's or their light box's, not both.
enum class ReadingsOf { Everything, TheChart, TheLightBox };
extern std::function<bool(bool aSetting, ReadingsOf dropped)> mayLetReadingsGo;
bool readingsMayGo(ReadingsOf dropped = ReadingsOf::Everything);
// The same, for a setting whose change drops the readings.
bool readingsMayGoForASetting();
// One door that reaches several pages (a file dropped on a step two pages
// read) asks once, before it reaches them: while one of these lives, the
// user has let the readings go and the pages do not ask again.
class ReadingsLetGo {
 public:
  ReadingsLetGo();
  ~ReadingsLetGo();
  ReadingsLetGo(const ReadingsLetGo&) = delete;
  ReadingsLetGo& operator=(const ReadingsLetGo&) = delete;
};

}  // namespace WidgetHooks
