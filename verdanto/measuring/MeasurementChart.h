#pragma once
// The on-screen chart of the measuring step: one page of the chart being
// measured, the row (or patch) due next, the averaging pass under way, and
// the three roads by which measurements arrive: the device centre's command
// responses and device changes for the four instrument names, and the serial
// handheld instrument.
//
// Everything runs on the user-interface thread. A run on an instrument is a
// chain of command and answer: nothing here waits for an instrument, each
// answer starts the next step.
//
// The operations are grouped in files: state and lifecycle
// (MeasurementChart.cpp), turning answers into stored patches
// (MeasurementChartProcessing.cpp), the per-family handling
// (MeasurementChartInstruments.cpp) and the picture, mouse and validation
// display (MeasurementChartDrawing.cpp).

#include "KvDeviceHelper.h"
#include "KvDeviceObservers.h"
#include "OculaMeasurementReceiver.h"
#include "kvCanvas.h"
#include "kvChartMeasurementGrid.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class KvDeviceRef;

// What the canvas asks of the desktop when a reading fails: the system beep
// and a modal message with an OK button. Tests replace both; nothing else in
// the canvas blocks.
namespace MeasuringAlerts {
extern std::function<void()> beep;
extern std::function<void(const QString& message)> showMessage;
// Whether Shift is held at the moment of asking (a Shift-click reports the
// patch instead of selecting it for measuring).
extern std::function<bool()> shiftKeyDown;
} // namespace MeasuringAlerts

class MeasurementChart : public kvCanvas,
                         public KvDeviceObserver,
                         public KvDeviceCommandResponseObserver,
                         public OculaMeasurementReceiver {
  Q_OBJECT
 public:
  explicit MeasurementChart(QWidget* parent = nullptr);
  ~MeasurementChart() override;

  // ---- Events towards the host; each raised only when set ------------------
  std::function<void(int64_t index)> averagingIndexChanged;
  std::function<void(int64_t message)> DeviceMessage;
  std::function<QColor()> getBackgroundColor;
  std::function<void(bool measuring)> tarvoMeasuring;
  std::function<bool()> isActive;
  std::function<void(bool busy)> SortaActivity;
  std::function<void()> pageMeasureComplete;
  std::function<void(int64_t pageNumber, int64_t pageCount)> pageNumberChanged;
  std::function<void(const kvMeasuredPatchPtr& patch)> patchSelected;
  std::function<void(int64_t chartRow)> RowSelected;

  // ---- The host's operations ---------------------------------------------------
  void clearAllMeasurements();
  // The same before a load fills the chart from a file, with the handheld
  // asked for no row: what the file holds stays until the user measures
  // again, and nothing the instrument reads meanwhile replaces it.
  // A chart loaded with part of its readings goes on from its first row
  // without readings, on that row's page, and the handheld is asked for it;
  // false for a chart measured whole (or none).
  bool goOnFromFirstRowWithoutReadings();
  void clearAllMeasurementsForLoad();
  void clearPageMeasurements();
  // After a clearing: the handheld is asked for the first row again.
  void prepareFirstRow();
  int64_t getAveragingIndex() const { return averagingIndex; }
  bool getCanManuallySelectRow() const { return CanManuallySelectRow; }
  int64_t getCurrentPageIndex() const;
  bool getMeasurementActive() override { return measurementActive; }
  int64_t getNumberOfAveragingPasses() const { return numberOfAveragingPasses; }
  int64_t getPageCount() const;
  int64_t getSelectedRow() const { return theSelectedRow; }
  std::shared_ptr<kvChartMeasurementGrid> getTarget() const { return Grid; }
  void incrementAveragingIndex();
  bool measurementComplete() const;
  void setAveragingIndex(int64_t index);
  void setCancelled(bool cancelled);
  void setCanManuallySelectRow(bool can) { CanManuallySelectRow = can; }
  // Switched on with a chart reader's chart, the reader is asked what lies
  // in it: a page inserted while measuring was off is read as well.
  void setMeasurementActive(bool active);
  // The hosts pass -1 for the first page.
  void setMeasurementGrid(const std::shared_ptr<kvChartMeasurementGrid>& chart, int64_t pageIndex);
  void setNumberOfAveragingPasses(int64_t count);
  void setPageIndex(int64_t index);
  void setSelectedRow(int64_t row);

  // ---- Instruments -------------------------------------------------------------
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;
  void ReceiveOculaMeasurement(const KvColorRefPtr& colour) override;
  // Prepares the handheld instrument for the selected row.
  void ZaDav2Updated();
  // Starts a table run at the selected row: a cancel of an earlier run is
  // forgotten, then the row is commanded.
  void measureQeTarvoChart();
  // Ends a table run: the table goes home and the workflows are released.
  void resetQeTarvo();
  // Repaint, validation, DeviceMessage 0, the menus' enabled state and the
  // instruction line.
  void ping();

  // ---- Drawing and the validation display --------------------------------------
  // Paints the page into the one off-screen picture, then copies it onto g.
  void doDraw(QPainter* g);
  // The glow frame around the selected row.
  void drawSelection(QPainter& o);
  // One result panel per tolerance set, from the bottom up.
  void drawValidationResults(QPainter& g);
  // Evaluates a completely measured verification chart against every
  // tolerance set of its tolerance file.
  void doValidate();

  // ---- Read-only views for the drawing and for tests ---------------------------
  std::shared_ptr<kvPageGrid> page() const { return currentPage; }
  int32_t layoutType() const { return deviceConfiguration; }
  int64_t selectedPatch() const { return selectedPatchIndex; }
  int64_t qeMeasurementPass() const { return TheQeMeasurementPass; }
  int64_t rowCount() const { return rows; }
  int64_t columnCount() const { return columns; }
  int64_t absolutePatchHeight() const { return patchHeight; }
  int64_t absolutePatchWidth() const { return patchWidth; }
  bool userDidCancel() const { return UserDidCancel; }
  bool validationResultsShowing() const { return ValidationResultsShowing; }
  QColor background() const { return backgroundColor; }
  int64_t patchScreenWidth() const { return sPatchWidth; }
  int64_t patchScreenHeight() const { return sPatchHeight; }
  const QImage& offScreenPicture() const { return offScreen; }
  const QVector<bool>& validationPassed() const { return ValidationPassed; }
  const QVector<QString>& validationPassedSet() const { return ValidationPassedSet; }
  // What each result band says: passed (with the level), failed, or not
  // evaluated when the set could judge no test.
  const QVector<QString>& validationVerdicts() const { return ValidationVerdicts; }
  const QVector<QString>& validationQCGroup() const { return ValidationQCGroup; }

  // Public as other classes read or write them directly.
  bool pageHasData = false;
  bool wasImported = false;
  int64_t ValidationSetClicked = 0;

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  // State and lifecycle.
  void clearAll();
  void setPage(const std::shared_ptr<kvPageGrid>& page);
  // The identifier of the page's first patch (top left), 0 without one: the
  // patch-by-patch selection starts there on every page.
  int64_t firstPatchID() const;
  void setQeMeasurementPass(int64_t pass);
  void raiseDeviceMessage(int64_t message);

  // Drawing: the result band (counted from the bottom) that holds the canvas
  // row y, -1 for none.
  int64_t resultBandAt(int y) const;

  // Processing.
  KvDeviceHelper::DeviceMessages processMeasurement(const std::shared_ptr<KvDeviceCommandResponseRef>& response,
                                                    const QString& family);
  void signalZaDav(const QString& indicator, const QString& family);
  void failAndTell();

  // Handheld.
  void handleZaDavCommandResponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response);
  void ResetZaDav2();
  void ZaDav2SignalLight();

  // Scanning table.
  void commandQeTarvoRow();
  void handleQeTarvoCommandReponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response);

  // Chart reader. Where its run stands, as the instruction line tells it.
  enum class ReaderStep { Waiting, Prescanning, Measuring, Cancelling };
  void handleQeSortaCommandResponse(const std::shared_ptr<KvDeviceCommandResponseRef>& response);
  void handleSortaDeviceChange();
  bool readerLayout() const { return deviceConfiguration == 13 || deviceConfiguration == 14; }
  void setReaderStep(ReaderStep step);
  QString readerInstruction() const;
  // The instruction line under the header: the handheld's pass (set as the
  // pass changes), the chart reader's step, nothing for the table and
  // nothing once the chart is measured.
  void showInstruction();

  int64_t averagingIndex = 0;
  QColor backgroundColor = QColor(0, 0, 0);
  QImage backGroundImage;
  QImage BottomGlow, BottomLeftGlow, BottomRightGlow;
  bool CanManuallySelectRow = false;
  int64_t columns = 0;
  std::shared_ptr<kvPageGrid> currentPage;
  int32_t deviceConfiguration = 0;
  QImage FailIcon;
  std::shared_ptr<kvChartMeasurementGrid> Grid;
  QString lastZaDavMode;
  QImage LeftGlow;
  QImage offScreen;
  bool measurementActive = false;
  int64_t numberOfAveragingPasses = 0;
  QImage PassIcon;
  int64_t patchHeight = 0;
  int64_t patchWidth = 0;
  QImage RightGLow;
  int64_t rows = 0;
  QImage screenedImage;
  int64_t selectedPatchIndex = 0;
  int64_t sPatchHeight = 0;
  int64_t sPatchWidth = 0;
  bool takestatus = false;
  int64_t TheQeMeasurementPass = 0;
  int64_t theSelectedRow = 0;
  QImage TopGlow, TopLeftGlow, TopRightGlow;
  bool UserDidCancel = false;
  QVector<bool> ValidationPassed;
  QVector<QString> ValidationPassedSet;
  QVector<QString> ValidationVerdicts;
  QVector<bool> ValidationEvaluated;
  QVector<QString> ValidationQCGroup;
  bool ValidationResultsShowing = false;
  QImage ValidationStatus;
  bool registered_ = false;
  // While a load clears the chart the handheld is not prepared for a row.
  bool handheldHeld_ = false;
  // From a load (or a discard) until the handheld is asked for a row again:
  // its readings are refused.
  bool loadedAskingNoRow_ = false;
  // A row (or patch) of a chart read whole that the user clicked: the one
  // reading that chart takes. Otherwise a complete chart asks for no row,
  // whatever shows it again.
  bool rowAskedByUser_ = false;
  bool noRowDue() const;
  ReaderStep readerStep_ = ReaderStep::Waiting;
};
