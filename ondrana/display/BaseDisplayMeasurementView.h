#pragma once
// The base of the main-window pages on which the user measures a display
// with the default display instrument (display measurement, display QA
// measurement, uniformity measurement). It owns the instrument panel of that
// instrument and puts the panel and its status widget into two containers
// of the page, rebuilds the panel when the user picks another default
// display instrument, and gives the page what depends on the instrument
// kind: restarting the controller's steps and the spectrophotometer's
// adaptive measurement.

#include "widgets/DeviceStatus.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class AttachedInstrumentOffer;
class DeviceDisplayMeasurementBase;
class DeviceSettings;

class BaseDisplayMeasurementView : public QWidget {
  Q_OBJECT

 public:
  BaseDisplayMeasurementView();
  ~BaseDisplayMeasurementView() override;

  // Keeps the containers (the pages give each a layout; one is made when
  // missing) and builds the panel. While the default display instrument is
  // not attached and another is, a line below the status offers that one.
  void setDeviceContainers(QWidget* statusContainer, QWidget* panelContainer, bool cancelButtonShown);
  // Replaces the panel by the one of the default display instrument; none,
  // logged, for a kind without one.
  void createInstrumentPanel();
  // Asks the default display instrument's controller to run its steps again.
  void refreshDeviceController();

  virtual void setReady();
  virtual void clearReady();
  virtual void connectDeviceMode();
  virtual void disconnectDeviceMode();
  // Switches the spectrophotometer's adaptive measurement for spot
  // emission; nothing is sent when it already is as wanted.
  virtual void setAdaptiveMeasurements(const std::string& modeName, bool wanted);
  // The page's widget shown only with a spectrophotometer panel.
  virtual QWidget* spectrophotometerOnlyWidget() = 0;

  DeviceDisplayMeasurementBase* instrumentPanel() const { return panel_; }
  AttachedInstrumentOffer* attachedInstrumentOffer() const { return offer_; }
  bool isReady() const { return ready_; }
  DeviceStatus& deviceStatus() { return deviceStatus_; }

 public slots:
  virtual void onDeviceModeChanged(const QString& mode);

 protected:
  // The same for a given instrument kind.
  void createInstrumentPanel(int kind);
  void refreshDeviceController(int kind);
  void setAdaptiveMeasurements(int kind, const std::string& modeName, bool wanted);

 private slots:
  void onDefaultDisplayDeviceChanged();
  void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);

 private:
  void removeInstrumentPanel();
  // The offer goes below the status container the first time it offers.
  void placeOffer(bool offering);

  // Guarded: the containers own what is in them and may go first.
  QPointer<DeviceDisplayMeasurementBase> panel_;
  QPointer<QWidget> statusWidget_;
  QPointer<QWidget> statusContainer_;
  QPointer<QWidget> panelContainer_;
  AttachedInstrumentOffer* offer_ = nullptr;  // a child of the page
  DeviceStatus deviceStatus_;
  DeviceSettings* deviceSettings_ = nullptr;
  bool ready_ = false;
  bool cancelButtonShown_ = true;
};
