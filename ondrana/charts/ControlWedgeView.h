#pragma once
// The control wedge page of the printer QA workflow: the test chart page
// with its layout controls disabled, showing a picture of the chosen control
// wedge, offering only the instruments that measure it, and saving the
// wedge's artwork as carried in the resources, byte for byte. The Japan
// Color proof chart for the scanning table has no artwork: it is generated
// and saved as any test chart.

#include "charts/TestChartView.h"

#include <QHash>
#include <QString>

class QLabel;

class ReferenceQASettingsModel;

class ControlWedgeView : public TestChartView {
  Q_OBJECT
 public:
  ControlWedgeView(TestChartModel* model, ReferenceQASettingsModel* referenceQASettings, QWidget* parent = nullptr);
  ~ControlWedgeView() override;

  // The resource path of the current wedge's picture; empty: none.
  QString wedgeImage() const { return wedgeImagePath; }
  bool isDeviceComboEnabled() const { return deviceComboEnabled; }

  // The wedge's artwork resource for a save format (0 TIFF, 1 PDF, 2 EPS;
  // any other appends no extension); empty for a wedge without artwork.
  static QString artworkResource(int wedgeType, int fileFormat);

 protected slots:
  void onUpdateView() override;
  bool saveTestChartImage(QString saveFileName, int fileFormat) override;
  QString getSaveAsFilters() override;
  void on_deviceTypeComboBox_activated(QString text) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void onDeviceAvailable(KorvelDevice::DeviceController* controller) override;
  void onDeviceUnavailable(KorvelDevice::DeviceController* controller) override;
  void disconnectPageSignals() override;
  void updatePreview() override;
  void fillDeviceTypeComboBox() override;

 private:
  void updateWedgeImage();
  void updatePaperOrientation();
  int wedgeType() const;
  // Says when the page's instrument is not among the attached ones.
  void updateNotAttachedLine();

  ReferenceQASettingsModel* referenceQASettings = nullptr;
  bool deviceComboEnabled = false;
  QString wedgeImagePath;
  // The attached instruments, by the chart's device code.
  QHash<KorvelDevice::DeviceController*, int> attachedDevices;
  QLabel* notAttachedLabel = nullptr;
};
