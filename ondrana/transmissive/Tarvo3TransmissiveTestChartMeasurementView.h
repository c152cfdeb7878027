#pragma once
// Step 72 of the scanning-table film workflow: the printed film chart, taped
// onto the template on the light box, measured page by page into the chart's
// "Core" list; its measurement files are ".tmxf".

#include "transmissive/Tarvo3TransmissiveMeasurementView.h"

class Tarvo3TransmissiveTestChartMeasurementView : public Tarvo3TransmissiveMeasurementView {
  Q_OBJECT
 public:
  explicit Tarvo3TransmissiveTestChartMeasurementView(Tarvo3TransmissiveMeasurementModel* model,
                                                      QWidget* parent = nullptr);
  ~Tarvo3TransmissiveTestChartMeasurementView() override;

  void on_importMeasureDataBtn_clicked() override;
  // Refused without the substrate, light-off or chart readings; missing
  // light-box readings are asked about.
  void on_exportMeasureDataBtn_clicked() override;
  void onTransmissiveMeasurementsDropped(const QString& measurementsPath) override;

 protected:
  void setupInstructions() override;
};
