#pragma once
// The program's one wrapper over the engine's test-chart generator: lays a
// chart record out, answers the layout questions of the chart pages, renders
// pages and saves the page files. The program start makes it and hands it to
// the model factory, which passes it to every model that lays out charts.
// Lengths reach the engine in centimetres; the record keeps millimetres.

#include <QObject>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>

class UniStringHolder;

class TestChartInfo;

// The chart reader's geometry of a generated chart, in millimetres.
struct SortaTestChartInfo {
  int32_t NumberOfRows = 0;
  int32_t NumberOfColumns = 0;
  float ChartSizeX = 0;
  float BarSizeX = 0;
  float BarSizeY = 0;
  float DistancePaperEdgeToBar = 0;
  float DistanceBarToFirstLine = 0;
  float MarkerDistance = 0;
  float PatchSizeX = 0;
  float PatchSizeY = 0;
  float MarkerPatchDistance = 0;
};

class TestChartWrapper : public QObject {
  Q_OBJECT
 public:
  TestChartWrapper();
  ~TestChartWrapper() override;

  TestChartWrapper(const TestChartWrapper&) = delete;
  TestChartWrapper& operator=(const TestChartWrapper&) = delete;

  // A new generator for the record's chart patches (the light-box template
  // on the film workflows' print steps for chart index 0 or 1), with the
  // record's settings applied. Returns the patch count given to the engine;
  // 0 leaves no generator.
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

 protected:
  // Replaces the generator by a new one of these colours in the engine's
  // centimetres; the previous one is released.
  bool makeGenerator(const int64_t* colors, int count);
  void releaseGenerator();
  // Renders a page of the current chart; layoutOf, when given, gets the
  // chart's layout once the engine has drawn it.
  QPixmap renderPage(int page, int width, int height, TestChartInfo* layoutOf);

 private:
  double marginQuery(int which);

  int64_t generator_ = 0;
  int64_t bitmap_ = 0;
  QPixmap pageImage_;
  std::unique_ptr<UniStringHolder> infoFormat_;
  int64_t infoFormatHandle_ = 0;
};
