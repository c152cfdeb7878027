#pragma once
// The chart page of the Lanterna printers' calibration workflow: the
// compact spectrophotometer's chart page with its instrument and chart-size
// panels in use. The instruments are those the device-link workflow
// supports; the chart sizes are 400, 800 and 1,600 patches. Made by the
// frame only in the edition that uses these pages.

#include "printing/BrioTestChartView.h"

class LanternaCalTestChartView : public BrioTestChartView {
  Q_OBJECT
 public:
  // Neither model is owned; the first instrument of the list is chosen.
  LanternaCalTestChartView(BrioPatchSetModel* patchSetModel, TestChartModel* testChartModel,
                           QWidget* parent = nullptr);

  // The patch count of a chart-size entry: 400, 800 or 1,600.
  static int patchCountOfSize(int index);

 public slots:
  // The instrument of that entry (device type 0 when its name is unknown)
  // becomes the chart's measurement device.
  void on_cbMeasurementDevices_activated(int index) override;
  // The patch-set model makes its chart again unless it already holds the
  // entry's patch count.
  void on_cbTestChartSize_currentIndexChanged(int index) override;
  // The preview, then the page panel: "Page n of m", each arrow enabled
  // while there is a page its way.
  void onUpdateView() override;

 protected:
  // The previous or the next page of the chart previewed.
  void turnPage(int step);
  // Shows the instrument, chart-size and page panels and hides the paper
  // name; the printer choice is not applied again.
  void showEvent(QShowEvent* event) override;
};
