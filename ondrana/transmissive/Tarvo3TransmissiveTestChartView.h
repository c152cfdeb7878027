#pragma once
// Step 69 of the film workflow on the scanning table: the film chart page
// listening to the table instead of the handheld, its template laid by the
// chart generator, ".txf" chart files in the table's own folders.

#include "transmissive/TransmissiveTestChartView.h"

class Tarvo3TransmissiveTestChartModel;

class Tarvo3TransmissiveTestChartView : public TransmissiveTestChartView {
  Q_OBJECT
 public:
  explicit Tarvo3TransmissiveTestChartView(Tarvo3TransmissiveTestChartModel* model);
  ~Tarvo3TransmissiveTestChartView() override;

  // -1 without the table; 8 while it is unavailable or reports no kind.
  int deviceTypeForController(KorvelDevice::DeviceController* controller) override;
  void onDeviceBecameAvailable(KorvelDevice::DeviceController* controller) override;
  void attachToDeviceController() override;
  void detachFromDeviceController() override;
  void updateChartTitle(int page) override;
  void applyMeasurementDevice() override;
  void setupDeviceSelector() override;
  void drawCutArea(QPainter& painter, const QImage& picture) override;
  QImage scaledCutArea(const QImage& picture, int height, int width) override;
  QString defaultTestChartFolder() override;
  QString testChartFileExtension() override;

  // The template value the page lays: the one the chart was laid for, else
  // the chart's paper.
  int currentLightTemplate() const;

 signals:
  void sgUpdateMetaInfo(const QString& patches);
  void sgUpdateGreenCheckMarks();

 public slots:
  void update();
  void onLoadInTestChartPage(QString fileName) override;
  void onUpdateView() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Tarvo3TransmissiveTestChartModel* tableModel_ = nullptr;
};
