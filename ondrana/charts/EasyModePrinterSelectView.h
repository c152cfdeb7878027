#pragma once
// The test chart page of the basic printer workflow: the user chooses only a
// printer, a paper size and a chart size (400, 800 or 1,600 patches). The
// chart's colour space follows the printer (CMYK printers give CMYK charts,
// all others RGB) and the instrument is the one the controllers report last;
// the printer page's instrument, bar-code, margin and paper sections stay
// hidden.
//
// The page listens to its models and to the instrument controllers only
// while it is shown.

#include "charts/TestChartView.h"

#include <QString>

class PatchSetModel;
class WorkflowModel;

class EasyModePrinterSelectView : public TestChartView {
  Q_OBJECT
 public:
  // None of the models is owned; the chart model is also the base page's.
  EasyModePrinterSelectView(WorkflowModel* workflowModel, PatchSetModel* patchSetModel,
                            TestChartModel* testChartModel);
  ~EasyModePrinterSelectView() override;

  // The patch count of a chart-size item; any other item counts as "Medium".
  static int patchCountForChartSize(int index);
  // The instrument controllers the page listens to while shown, in order.
  static const std::vector<std::string>& easyModeDeviceIdentifiers();

  WorkflowModel* workflow() const { return workflowModel; }
  PatchSetModel* patchSet() const { return patchSetModel; }
  int chosenColorSpace() const { return printerColorSpace; }
  QString chosenPrinter() const { return printerName; }
  int chosenChartSize() const { return chartSizeIndex; }
  bool hasFoundPrinters() const { return printersFound; }

  void onDeviceUnavailable(KorvelDevice::DeviceController* controller) override;
  void onDeviceAvailable(KorvelDevice::DeviceController* controller) override;
  void updateDeviceLabel() override;
  void connectPageSignals() override;
  void disconnectPageSignals() override;

 signals:
  void sgEnableGoNextButton(bool enable);

 private slots:
  void on__printerComboBox_activated(QString text);
  void on__paperComboBox_activated(QString text);
  void on__testChartSizeComboBox_currentIndexChanged(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void fillPaperFormatList() override;

 private:
  void fillPrinterList();
  // From the size slot the combo box already shows the chosen item.
  void applyChartSize(bool selectItem);
  void showColorSpacePicture();
  bool metricUnits() const;

  WorkflowModel* workflowModel = nullptr;
  PatchSetModel* patchSetModel = nullptr;
  TestChartModel* testChartModel = nullptr;
  // -1 not decided yet, 0 RGB, 1 CMYK.
  int printerColorSpace = -1;
  QString printerName;
  int chartSizeIndex = 1;
  bool printersFound = false;
};
