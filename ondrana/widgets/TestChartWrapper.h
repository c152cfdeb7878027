#pragma once
// The program's one wrapper over the engine's test-chart generator: lays a
// chart record out, answers the layout questions of the chart pages, renders
// pages and saves the page files. The program start makes it and hands it to
// the model factory, which passes it to every model that lays out charts.
// Lengths reach the engine in centimetres; the record keeps millimetres.

#include "core/ChartReaderGeometry.h"
#include "core/ColorEngine.h"
#include "core/Patch.h"

#include <QList>
#include <QObject>
#include <QVector>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class UniStringHolder;

class REZInfo;
class TestChartInfo;

// The chart reader's geometry of a generated chart, as the engine gives it.
using SortaTestChartInfo = ChartReaderGeometry;

class TestChartWrapper : public QObject {
  Q_OBJECT
 public:
  // The status a question reports when there is no chart to ask.
  static constexpr int64_t kNoChartStatus = 47;

  TestChartWrapper();
  ~TestChartWrapper() override;

  TestChartWrapper(const TestChartWrapper&) = delete;
  TestChartWrapper& operator=(const TestChartWrapper&) = delete;

  // A new generator for the record's chart patches (the light-box template
  // on the film workflows' print steps for chart index 0 or 1), with the
  // record's settings applied. Returns the patch count given to the engine;
  // 0 leaves no generator. The film chart's template and chart pages are
  // numbered as the sheets of one print, the template first.
  int createTestChart(TestChartInfo& info, int chartIndex);
  // The record's settings in order; the first refusal stops them (logged).
  bool applyChartSettings(TestChartInfo& info, bool templatePage);
  // Layout 3 for the legacy handheld layout, else 4.
  bool setUseLegacyTestChart(bool legacy);
  // The engine layout for the record's instrument in the current workflow.
  static int instrumentLayoutFor(const TestChartInfo& info);

  // The chart made again and page `page` (from 1) rendered; the layout is
  // written back into the record. Null on failure.
  QPixmap createTestChartImage(TestChartInfo& info, int page, int width, int height);
  void updateTestChartInfoLayout(TestChartInfo& info);
  // The width of the light-box template's cells as the film chart prints
  // them for the record (millimetres): the sheet the user tapes to the box.
  // 0 without a template or an engine.
  double templateCellMm(TestChartInfo& info);
  // Page 1 of the current chart; kept as the last image.
  QPixmap createPageImage(int width, int height);
  QPixmap lastPageImage() const { return pageImage_; }
  void releaseChartBitmap();

  // Layout queries of the current chart; sizes in centimetres; -1 on
  // failure or without a chart.
  double getPatchHeightPercent();
  double getPatchHeightAbsolute();
  double getPatchWidthPercent();
  double getPatchWidthAbsolute();
  double getAbsolutePaperHeight();
  double getAbsolutePaperWidth();
  double getPrintablePaperHeight();
  double getPrintablePaperWidth();
  int getNumberOfPages();
  int getNumberPatchColumns();
  int getNumberPatchRows();
  int getMaximumNumberPatchRows();
  int getPaperOrientation();
  int getDimensionsUnit();
  int getHeaderEdgePercent();
  double getHeaderEdgeAbsolute();
  double getMinimumHeaderEdgeSize();
  double getMaximumHeaderEdgeSize();
  int getStripCount();
  double getPrintMarginTop();
  double getPrintMarginBottom();
  double getPrintMarginLeft();
  double getPrintMarginRight();
  double getMinimalPatchWidth();
  double getMaximumPatchWidth();
  double getMinimalPatchHeight();
  double getMaximumPatchHeight();
  // The chart reader's geometry of the current chart; fields the engine
  // does not give keep their values.
  bool getSortaTestChartInfo(SortaTestChartInfo& out);

  bool hasGenerator() const { return generator_ != 0; }
  int64_t generator() const { return generator_; }

  // 0 TIFF, 1 PDF, 2 EPS (any other format reaches the engine as -1). The
  // number of page files written; 0 on failure or without a chart.
  virtual int saveChartBitmaps(const QString& path, int format);
  // Subclasses that print their own charts answer true.
  virtual bool ownsPrinting() { return false; }

  // Whether the engine takes the limit for the device colour space.
  static bool isInkLimitValid(int deviceColorSpace, int inkLimit);
  // Engine chart type to engine colour space.
  static int colorSpaceForChartType(const int& engineChartType);
  static bool checkCountAndIndex(int count, int index);

  // ---- Patch sets
  // The chart's target patches as the record's "Core" patches (the
  // linearisation chart for the linear chart types); their number, 0 on
  // failure with the record unchanged.
  int generatePatchSet(int chartType, int darkLightRatio, int patchCount, TestChartInfo& info);
  int getLinearizationPatchSet(int steps, TestChartInfo& info);
  // Placeholders for a rows x columns grid filled column by column: white
  // RGB for the RGB chart types, CMYK 0 % otherwise.
  static QList<KvCT::Patch> createBlankPatches(int chartType, int rows, int columns);
  // The engine colours of the first colour value of a wanted type in each
  // patch's measured colour at the position; false at the first patch
  // without one.
  static bool collectSpectralMeasurements(const QList<KvCT::Patch>& patches, int position,
                                          const QVector<KvCT::KvColorSpace>& wanted, std::vector<int64_t>& colors);

  // ---- The optical-brightener (REZ) grey chart
  // The grey patches from the chart's M0 and M2 spectra and targets and the
  // gloss level's reference greys, stored in the REZ record on success. Runs
  // on the REZ worker thread; the missing-white box is shown on the UI
  // thread while the worker waits.
  bool generateREZGrayValues(TestChartInfo& info, REZInfo& rez);
  // The grey chart laid out and its page 1 rendered; null on failure.
  QPixmap generateREZChartImage(REZInfo& rez, int width, int height);
  // Replaces the generator by one for the grey patches.
  bool initREZChart(REZInfo& rez);
  // Layout, portrait Letter and 0.5 cm margins of the grey chart.
  bool setREZPaperLayout(int grayChartType);
  // Layout 16 for grey chart type 1 (any but 0), else 15.
  bool setREZLayout(int grayChartType);

 protected:
  // Replaces the generator by a new one of these colours in the engine's
  // centimetres; the previous one is released.
  bool makeGenerator(const int64_t* colors, int count);
  void releaseGenerator();
  // Renders a page of the current chart; layoutOf, when given, gets the
  // chart's layout once the engine has drawn it.
  QPixmap renderPage(int page, int width, int height, TestChartInfo* layoutOf);

 private:
  // A generator for the template's patches or the chart's, with the
  // record's settings; the patch count (0: no generator).
  int makeChart(TestChartInfo& info, bool templatePage);
  double marginQuery(int which);
  // The variable and CMYK+N charts: extra inks from the record, with the
  // printer's linearisation when enough of it is given. Null on failure.
  const int64_t* createAdvancedChart(int engineChartType, int64_t inkLimit, int darkLightRatio, int patchCount,
                                     int32_t* count, const int64_t* linearizationTargets,
                                     const int64_t* linearizationSpectra, int linearizationPatchCount,
                                     TestChartInfo& info);
  // The engine's colours as the record's "Core" patches; the colours are
  // released.
  int storeCorePatches(const int64_t* colors, int count, TestChartInfo& info, const QString& addFailure);

  int64_t generator_ = 0;
  int64_t bitmap_ = 0;
  QPixmap pageImage_;
  std::unique_ptr<UniStringHolder> infoFormat_;
  int64_t infoFormatHandle_ = 0;
};
