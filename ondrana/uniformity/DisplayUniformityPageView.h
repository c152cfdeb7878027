#pragma once
// The full-screen uniformity grid page: the display is cut into n x n cells
// and measured one cell at a time. The page shows the cell with a picture of
// where the instrument goes; on Next (the indicator window's button, Space or
// the right arrow) it fills the cell with each of its grey patches in turn,
// reads each, stores the cell into the shared measurement list and shows the
// next one. Measured cells show their luminance and white point. The
// pictures and the instrument's own handling belong to the instrument
// variants.

#include "core/WorkflowKind.h"
#include "display/BaseDeviceView.h"
#include "core/Patch.h"
#include "uniformity/UniformityCell.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

class ConfirmationMessage;
class DisplayMeasureTestPatchesModel;
class DisplayUniformityPageModel;
class MonitorCalibrationIndicatorWindow;
class QLabel;

class DisplayUniformityPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  DisplayUniformityPageView(DisplayUniformityPageModel* model, ScreenPatchesPainter* painter,
                            const std::string& deviceIdentifier, QWidget* parent = nullptr);
  ~DisplayUniformityPageView() override;

  // The instrument's status: 0 starts over (and leaves), 1 lets it go on
  // to measuring, 6 steps back.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  // Nothing here: the colorimeter variant watches its diffuser.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // Logged as the base does; the cell is offered again.
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  // Nothing here: the handheld variant takes its button as Next.
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  void showPage(ePageAction action) override;
  void hidePage() override;

  // Title and picture of the indicator window, then the instruction.
  virtual void setupInstructions();
  // The picture drawn in the cell to measure.
  virtual QImage* deviceImage() = 0;
  virtual void showTitle();
  virtual void showInstruction();
  // A reminder shown before measuring; none here. The caller owns it.
  virtual ConfirmationMessage* confirmationMessage();
  // Back to the first cell and out backwards.
  virtual void restart();
  // false hides the correction's message.
  void showUniformityMessage(bool show);

  // The test-patch page's model, asked whether a display-profiling run
  // wants the correction; not owned.
  void setTestPatchesModel(DisplayMeasureTestPatchesModel* model) { testPatchesModel_ = model; }

  // Cut the page into cells and order them for measuring: serpentine, the
  // cells under the indicator window's home corner last.
  void layoutCells();
  static QList<UniformityCell> cellsFor(const QSize& page, int gridSize, const QRect& indicatorHome);

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicatorWindow_; }
  QLabel* instructionLabel() const { return instructionLabel_; }
  QLabel* pictureLabel() const { return pictureLabel_; }
  DisplayUniformityPageModel* pageModel() const { return model_; }
  const QList<UniformityCell>& cells() const { return cells_; }
  const QMap<int, KvCT::Patch>& cellPatches() const { return cellPatches_; }
  int cellIndex() const { return cellIndex_; }
  int patchIndex() const { return patchIndex_; }
  bool isMeasuring() const { return measuring_; }
  bool isDiffuserShown() const { return diffuserShown_; }
  // The cell waiting for Next (or being measured), null after the last.
  const UniformityCell* shownCell() const;
  // The text a measured cell shows; empty for a cell without readings.
  static QString cellLabel(const QMap<int, KvCT::Patch>& entry, const QFontMetrics& metrics, int* boxWidth);

  static QColor diffuserColor() { return QColor(80, 80, 80); }

 signals:
  void sgChangePage(ePageAction pageAction, WorkflowKind workflowType);
  void sgUniformityCorrectionStart();
  void sgUniformityCorrectionComplete(bool status);
  void sgShowMessage(const QString& message);
  void sgHideMessage();
  void sgShowConfirmationDialog(ConfirmationMessage* confirmationMessage);

 public slots:
  void onPreviousPageClicked() override;
  void onNextPageClicked() override;
  void showNextPatch();
  void onMeasurementReceived();
  void onDelayedMeasureNextPatch();
  void showConfirmationDialog(ConfirmationMessage* confirmationMessage);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // The host sizes its pages after showing them: the cells follow.
  void resizeEvent(QResizeEvent* event) override;
  void setDiffuserShown(bool shown);
  void placeIndicator();
  void enableNavigation();

 private:
  QRect indicatorHome() const;
  // After a reading that cannot be used or stored: the cell is offered again.
  void measureCellAgain();

  MonitorCalibrationIndicatorWindow* indicatorWindow_ = nullptr;
  QLabel* pictureLabel_ = nullptr;
  DisplayUniformityPageModel* model_;
  DisplayMeasureTestPatchesModel* testPatchesModel_ = nullptr;
  QLabel* instructionLabel_ = nullptr;
  QLabel* notDetectedLabel_ = nullptr;
  bool diffuserShown_ = false;
  QList<UniformityCell> cells_;
  QMap<int, KvCT::Patch> cellPatches_;
  int cellIndex_ = 0;
  int patchIndex_ = 0;
  int displayIndex_ = 0;
  bool measuring_ = false;
};
