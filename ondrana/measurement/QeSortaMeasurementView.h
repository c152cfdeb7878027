#pragma once
// The measurement page of the chart reader: the user feeds a printed sheet,
// the reader prescans it (reading its bar code when the chart carries one),
// then reads the whole page in one pass (single scan) or several (dual
// scan: M0, M2 and, where the reader has it, M1). The view walks the
// reader's controller through its steps, files each delivered reading into
// the patch of the current page at its row and column, and shows progress
// and errors in the page's message line.

#include "measurement/MeasurementViewBase.h"
#include "instruments/QeSortaDeviceController.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <vector>

class QeSortaDeviceStatusControl;
class ReflectionContainerWidget;

namespace KvCT {
class Patch;
}

// The page shown before measuring: the reader's feeding picture, scaled to
// at least 350 × 200, and the prompt.
class QeSortaInstructions : public QWidget {
  Q_OBJECT
 public:
  explicit QeSortaInstructions(QWidget* parent = nullptr);
  ReflectionContainerWidget* container() const { return container_; }
  QLabel* pictureLabel() const { return pictureLabel_; }
  QLabel* instructionsLabel() const { return instructionsLabel_; }
  const QPixmap& sourcePicture() const { return source_; }
  const QPixmap& scaledPicture() const { return scaled_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ReflectionContainerWidget* container_ = nullptr;
  QLabel* instructionsLabel_ = nullptr;
  QLabel* pictureLabel_ = nullptr;
  QPixmap source_;
  QPixmap scaled_;
};

class QeSortaMeasurementView : public MeasurementViewBase, public KorvelDevice::SortaDeviceControllerListener {
  Q_OBJECT
 public:
  explicit QeSortaMeasurementView(MeasurementModel* model);
  ~QeSortaMeasurementView() override;

  void attachToController() override;
  void detachFromController() override;
  QString decodeError(int responseCode) override;
  bool supportsDualScan() override { return true; }

  // The chart record the reader is sent at step 302: geometry from the
  // model unless the chart's bar code tells the reader its own.
  SortaChartGeometry buildChartInfo();
  // The record as one info line of the measurement log.
  static QString chartInfoText(const SortaChartGeometry& info);
  // The bar code's text split at its first blank: the page before it (0
  // when no number), the chart's name after it (the whole text without one).
  static void splitBarcode(const QString& text, int& page, QString& name);
  // Files the readings of one delivery into the current page's patches; true
  // when an M1 or M2 reading was filed in a dual scan. Throws Exception for
  // an illumination other than M0, M1 and M2.
  bool applyMeasurements(const std::vector<KorvelDevice::Measurement>& measurements);
  // Finds the chart of the bar code (or the path the user chose), loads it
  // when it is not the current one and lets the reader go on.
  bool loadChart(const QString& nameOrPath, bool isPath = false);

  bool cancelRequested() const { return cancelRequested_; }
  bool ignoresMeasurements() const { return ignoreMeasurements_; }
  bool measurementDone() const { return measurementDone_; }
  int barcodePage() const { return barcodePage_; }
  QString chartName() const { return chartName_; }
  QeSortaInstructions* instructions() const { return instructions_; }
  QeSortaDeviceStatusControl* sortaPanel() const;
  void setMeasurementMode(int mode);
  void setMeasuringUi(bool running);

  // ---- The reader's callbacks
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidPrescan(KorvelDevice::DeviceController* controller) override;

 public slots:
  void onUpdateView() override;
  void on_barcodeCheckBox_toggled(bool checked) override;
  void on_measureButton_clicked() override;
  void on_cancelButton_clicked() override;
  void on_spotMode_clicked() override { setMeasurementMode(3); }
  void on_dualSpotMode_clicked() override { setMeasurementMode(4); }
  void on_dualScan_clicked() override { setMeasurementMode(2); }
  void on_singleScan_clicked() override { setMeasurementMode(1); }
  void onMeasureButtonFromInstructions();
  bool tryToLoadChart();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  static KorvelDevice::QeSortaDeviceController* readerController();
  void setUpControls();
  void showDualScanText(KorvelDevice::QeSortaDeviceController* reader);
  void onMeasurementComplete(KorvelDevice::DeviceController* controller);
  // The next page still without readings, counted from the one after the
  // current page (0: every page was read).
  int nextUnreadPage() const;
  void cancelOnController();
  // A pass that ends here: the message, done, the page idle again.
  void endPass(const QString& text);
  QString fileNotFoundText() const;
  void showMessage(const QString& text);
  QString measuringRowsText() const;

  bool cancelRequested_ = false;
  bool ignoreMeasurements_ = false;
  // The reader was told to cancel the pass in view.
  bool cancelSent_ = false;
  bool measurementDone_ = false;
  KorvelDevice::QeSortaDeviceController* controller_ = nullptr;
  int barcodePage_ = 0;
  QString chartName_;
  // Why a delivery of the current pass was refused; empty while none was.
  QString refusedText_;
  QeSortaInstructions* instructions_ = nullptr;
};
