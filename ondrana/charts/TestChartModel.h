#pragma once
// The model behind the printer test chart page and its variants (easy mode,
// control wedge): it writes what the page edits into the current workflow's
// chart record, answers the page's size questions in the unit the page shows,
// keeps the instrument rules of the page (default and smallest patch sizes,
// smallest paper, orientation) and loads and saves charts. One object serves
// the whole program; the model factory makes it over the shared chart
// generator wrapper, the CxF3 wrapper and the chart record, none owned.
//
// The generator speaks centimetres, the record millimetres; every length
// taken or given here without a millimetre name is in the record's
// dimension unit (2 millimetres, any other code inches).

#include "core/PatchList.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class CxfWrapper;
class TestChartInfo;
class TestChartWrapper;
class UniStringHolder;

// Device type code -> smallest custom page width and height in millimetres
// (inch figures × 25.4). Codes without an entry take no minimum of their own.
QMap<int, double> createMinimumPageSizeMap();
// The value to that many decimal places, halves up (also when negative).
double roundToDecimals(const double& value, const double& decimals);

class TestChartModel : public QObject {
  Q_OBJECT
  // The frame names these two by property.
  Q_PROPERTY(bool colorPatchUpdateHold READ colorPatchUpdateHold WRITE setColorPatchUpdateHold)
  Q_PROPERTY(bool secondStatusFlag READ deviceAdopted WRITE setDeviceAdopted)

 public:
  // Results of the chart loads.
  // RefusedForColorSpace: the file's colour space is not the run's, and the
  // user has been told so.
  enum LoadResult { Loaded = 0, NotLoaded = 1, RefusedForREZ = 2, RefusedForColorSpace = 3 };
  // The chart-reading instrument's device codes.
  static bool isChartReader(int device) { return device >= 11 && device <= 14; }

  TestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper, TestChartInfo* record);
  ~TestChartModel() override;

  Q_INVOKABLE TestChartInfo* testChartInfo() const { return record_; }
  TestChartWrapper* testChartWrapper() const { return wrapper_; }

  // While held, no preview redraw is asked for.
  bool colorPatchUpdateHold() const { return holdPatchViewUpdates_; }
  void setColorPatchUpdateHold(bool hold) { holdPatchViewUpdates_ = hold; }
  // Whether the page has taken a connected instrument as the chart's device.
  bool deviceAdopted() const { return deviceAdopted_; }
  void setDeviceAdopted(bool adopted) { deviceAdopted_ = adopted; }
  // Whether a chart-reader chart with a bar code was saved or loaded.
  bool isChartSaved() const { return chartSaved_; }
  void setChartSaved(bool saved) { chartSaved_ = saved; }

  // ---- Workflow
  Q_INVOKABLE void prepareForWorkflow();
  Q_INVOKABLE void resetForWorkflow();

  // ---- Pages (1-based)
  int getCurrentPage() const { return currentPage_; }
  void setCurrentPage(int page);
  int getNumberOfPages() const;
  bool hasPreviousPage() const { return currentPage_ > 1; }
  bool hasNextPage() const { return currentPage_ < getNumberOfPages(); }
  void nextPage();
  void previousPage();
  QPixmap getPageImage(int page, int width, int height);
  QSize fitPageToArea(int areaWidth, int areaHeight);

  // ---- Paper
  int getPaperFormat() const;
  int getPaperOrientation() const;
  void setPaperOrientation(int orientation);
  virtual void setPaperFormat(int id);
  virtual void selectPaperFormat(int id);
  static int defaultPaperFormat();
  static int defaultDimensionUnit();
  void setCustomPageSize(double width, double height, bool notify);
  double getPageWidth() const;
  double getPageHeight() const;
  double getMaximumPageSize() const;
  // Millimetres.
  double getMinimumPageSize() const;
  bool isPaperTooSmallForScanning(double width) const;
  double getPaperWidth();
  double getPaperHeight();
  double getPrintablePaperWidth();
  double getPrintablePaperHeight();

  // ---- Margins and unit
  double getPrintMarginTop() const;
  double getPrintMarginBottom() const;
  double getPrintMarginLeft() const;
  double getPrintMarginRight() const;
  void setPrintMargins(double top, double bottom, double left, double right);
  double getMaximumPrintMargin() const;
  int getDimensionUnit() const;
  void setDimensionUnit(int unit);

  // ---- Patch layout
  bool getUsePatchSettingDefaults() const;
  virtual void applyPatchSettings(bool useDefaults, bool notify);
  // Millimetres.
  virtual double getDefaultPatchWidth();
  virtual double getDefaultPatchHeight();
  double getPatchWidth();
  double getPatchHeight();
  double getPatchWidthSetting();
  double getPatchHeightSetting();
  double getMinimumPatchWidth();
  double getMaximumPatchWidth();
  double getMinimumPatchHeight();
  double getMaximumPatchHeight();
  double getPatchWidthScanExtra() const;
  double getPatchHeightScanExtra() const;
  void setPatchWidth(double value);
  void setPatchHeight(double value);
  void updatePatchWidthPercent(double value);
  void updatePatchHeightPercent(double value);
  void updateHeaderLengthPercent(double value);
  double getHeaderLength();
  double getMinimumHeaderLength();
  double getMaximumHeaderLength();
  void setHeaderLength(double value);
  // True when the instrument cannot scan patches of that size; minimum is
  // then its smallest size as the page shows it (left alone for instruments
  // without one).
  bool checkPatchWidthForScanning(double value, double& minimum) const;
  bool checkPatchHeightForScanning(double value, double& minimum) const;

  // ---- Instrument and chart options
  int getMeasurementDevice() const;
  void setMeasurementDevice(int code);
  void refreshMeasurementDevice();
  static int defaultMeasurementMode(int code);
  bool getUseLegacyTestChart() const;
  void setUseLegacyTestChart(bool legacy, bool notify);
  bool getBarCodeEnabled() const;
  void setBarCodeEnabled(bool enabled);
  bool getTightMarginsEnabled() const;
  void setTightMarginsEnabled(bool enabled);
  void setPrinterName(const QString& name);
  QString getTitle() const;
  int getNumberOfPatches() const;
  int createTestChart(int index);
  bool regenerateTestChart();

  // ---- Files
  virtual int loadTestChartFile(const QString& path);
  virtual int loadTestChartFromProfile(const QString& path);
  int loadTestChartFromCxf(UniStringHolder& text, const QString& fileName);
  virtual bool saveTestChart(const QString& path, const QString& selectedFilter);
  // Whether the last saveTestChart gave false because the user cancelled its
  // export options: nothing was written and nothing went wrong.
  bool saveCancelled() const { return saveCancelled_; }
  // Why the last saveTestChart gave false, in the user's words; empty after
  // a save that went through or was cancelled.
  QString saveFailure() const { return saveFailure_; }
  // Format 0 TIFF, 1 PDF, 2 EPS; the number of page files written.
  int saveTestChartImages(const QString& path, int format);
  // Removes the file and the ".txt" of its stem; path becomes that stem.
  bool removeTestChartFiles(QString& path);

  static void logInfo(const QString& text);
  static void logError(const QString& location, const QString& text);

 signals:
  void sgUpdateView();
  void sgUpdateColorPatchesView();
  void sgTestChartInfoUpdated();
  void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
  void sgUpdateMetaInfo(QString info);
  void sgWorkFlowTypeChanged(WorkflowKind workflowType, int colorSpace);
  void sgControlWedgeLayoutDropped(int wedgeType, KvCT::PatchList_t& patches);
  void sgAnimateUpdate(Step step);
  void sgDisplayDiscontinuedWarning(QString warningText);

 public slots:
  void onTestChartInfoUpdated();
  void onUpdateViewAndControls();
  void onCheckForSaved();

 protected:
  // The preview redraw unless held, then the controls.
  void emitBoth();
  void emitPatchesView();
  // Against an instrument's smallest patch in millimetres (0: none).
  bool belowScanningMinimum(double value, double minimumMm, double& minimum) const;
  void storePercent(double value, double (TestChartModel::*minimum)(), double (TestChartModel::*maximum)(),
                    const std::function<void(double)>& store);
  // A length query of the generator in centimetres; -1 without a wrapper.
  double generatorCm(double (TestChartWrapper::*query)()) const;
  // Millimetres and generator centimetres to the display unit.
  double fromMm(double mm) const;
  double fromCm(double cm) const { return fromMm(cm * 10.0); }
  // The page's rounding of a display-unit length before comparing.
  double roundForUnit(double value) const;

  TestChartWrapper* wrapper_;
  CxfWrapper* cxfWrapper_;
  TestChartInfo* record_;
  bool holdPatchViewUpdates_ = false;
  int currentPage_ = 1;
  bool chartSaved_ = false;
  bool saveCancelled_ = false;
  QString saveFailure_;
  bool deviceAdopted_ = false;
  QMap<int, double> minimumPaperSizes_;
};
