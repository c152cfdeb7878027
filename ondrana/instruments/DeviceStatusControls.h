/*
 * Declares the panels as overrides of the hooks in DeviceStatusControlBase, with a few virtual
 * methods of their own as points of variation. Each panel overrides a different set of hooks, so a
 * hook it leaves out behaves as its base class defines it. The pictures are QPixmap members, so a
 * QGuiApplication must exist before a panel is constructed. Where a panel needs the document, it
 * holds a plain pointer to the model.
 */
#pragma once
// The status panels of the colorimeter, the scanning tables and the chart
// reader. Each reads its controller afresh at every hook; none keeps
// instrument state of its own.

#include "instruments/DeviceStatusControlBase.h"

// A forward declaration is enough here because the panels hold the model by pointer; a source file
// that reads the model must include its header.
class MeasurementDocumentModel;

class QeD3DeviceStatusControl : public DeviceStatusControlBase {
  Q_OBJECT
 public:
  explicit QeD3DeviceStatusControl(QWidget* parent = nullptr);

  void showDeviceNotFound() override;
  void deviceAvailable(KorvelDevice::DeviceController* controller) override;
  void deviceModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceError(KorvelDevice::DeviceController* controller, int code) override;
  void calibrationStarted() override;
  void calibrationFinished(KorvelDevice::DeviceController* controller, int code) override;
  void calibrationStatusChanged(KorvelDevice::DeviceController* controller, int status) override;
  // The mode pictures, then the calibration state.
  void updateFromController(KorvelDevice::DeviceController* controller);

  // The reference points into the panel, so it must not outlive it. The same holds for the other
  // picture accessors below.
  const QPixmap& ownDevicePicture() const { return devicePicture_; }

 private:
  void showModePictures(KorvelDevice::DeviceController* controller);
  QPixmap devicePicture_;
};

class QeTarvoDeviceStatusControl : public DeviceStatusControlBase {
  Q_OBJECT
 public:
  explicit QeTarvoDeviceStatusControl(QWidget* parent = nullptr);

  void showDeviceNotFound() override;
  void deviceAvailable(KorvelDevice::DeviceController* controller) override;
  void deviceModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceError(KorvelDevice::DeviceController* controller, int code) override;
  void calibrationStarted() override;
  void calibrationFinished(KorvelDevice::DeviceController* controller, int code) override;
  void measurementStarted() override;
  // The condition layers from the controller's illumination mode.
  virtual void deviceBecameReady(KorvelDevice::DeviceController* controller);
  // Virtual so that QeTarvo3DeviceStatusControl can replace it. A call made while this class's
  // constructor runs still reaches this version, since the derived part does not exist yet.
  virtual QString notFoundTitle() const;

  const QPixmap& ownDevicePicture() const { return devicePicture_; }

 private:
  void showModePictures(KorvelDevice::DeviceController* controller);
  void refresh(KorvelDevice::DeviceController* controller);
  QPixmap devicePicture_;
};

class QeTarvo3DeviceStatusControl : public QeTarvoDeviceStatusControl {
  Q_OBJECT
 public:
  // The model may be null.
  explicit QeTarvo3DeviceStatusControl(const MeasurementDocumentModel* model, QWidget* parent = nullptr);

  void deviceBecameReady(KorvelDevice::DeviceController* controller) override;
  QString notFoundTitle() const override;

 private:
  // Not owned: the class declares no destructor, so the pointed-to model is left alone and must
  // stay alive for as long as the panel may read it.
  const MeasurementDocumentModel* model_;
};

class QeSortaDeviceStatusControl : public DeviceStatusControlBase {
  Q_OBJECT
 public:
  QeSortaDeviceStatusControl(const MeasurementDocumentModel* model, QWidget* parent = nullptr);

  void showDeviceNotFound() override;
  void deviceAvailable(KorvelDevice::DeviceController* controller) override;
  void deviceError(KorvelDevice::DeviceController* controller, int code) override;
  void measurementStarted() override;
  virtual void showDeviceMessage(KorvelDevice::DeviceController* controller, const QString& text);

  // 2: M0 and M2; any other kind: UV cut.
  void showConditionPicture(int scanKind);
  void showRezPicture();
  void showBarCode(bool on);

  const QPixmap& standardPicture() const { return standardPicture_; }
  const QPixmap& xlPicture() const { return xlPicture_; }
  const QPixmap& dualScanPicture() const { return dualScanPicture_; }

 private:
  int chartInstrument() const;
  // Held without ownership, as in QeTarvo3DeviceStatusControl.
  const MeasurementDocumentModel* model_;
  QPixmap standardPicture_;
  QPixmap xlPicture_;
  QPixmap dualScanPicture_;
};
