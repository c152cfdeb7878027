#pragma once
// Step 71 of the scanning-table film workflow: the light box measured
// through the printed template at every patch location of the chart, the
// readings going into the chart's "LightTable" list. The corners are taught
// on the template's cross marks, which lie one patch width inside the outer
// columns: while the user teaches them the page shows the template's picture
// of the corner, and the taught positions are widened by one patch width
// before the base checks them against the chart.

#include "transmissive/Tarvo3TransmissiveMeasurementView.h"

#include <QPixmap>

class Tarvo3TransmissiveLightBoxMeasurementView : public Tarvo3TransmissiveMeasurementView {
  Q_OBJECT
 public:
  explicit Tarvo3TransmissiveLightBoxMeasurementView(Tarvo3TransmissiveMeasurementModel* model,
                                                     QWidget* parent = nullptr);
  ~Tarvo3TransmissiveLightBoxMeasurementView() override;

  // Corner steps 101-103 show the corner's template picture; step 4 checks
  // the widened corners and goes back to the measuring page unless the user
  // teaches them again. Every other step is the base's.
  void deviceControllerStepChanged(DeviceController* controller, DeviceControllerStep step) override;
  // 0 without a table controller; otherwise the base's answer on the
  // widened positions.
  int onCornerPositionsSet(KorvelDevice::QeTarvo3DeviceController* controller) override;

  // The template's picture of corner 1, 2 or 3 with the text over one half.
  static QPixmap cropMarkTemplatePixmap(int corner, const QString& text);

  void on_importMeasureDataBtn_clicked() override;
  void on_exportMeasureDataBtn_clicked() override;
  void onTransmissiveMeasurementsDropped(const QString& measurementsPath) override;

 protected:
  void setupInstructions() override;

 private:
  void showCropMarkPage(int corner);
};
