#pragma once
// What a build of the profiling program is called and which of its optional
// parts it offers. The process-wide object is the suite's customisation.

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class DeviceCustomization;

class Customization {
 public:
  Customization();
  virtual ~Customization();

  // The process-wide customisation, made on first use.
  static Customization* instance();

  virtual QString applicationName() const;
  virtual QString organizationName() const;
  // The display instrument offered when none is remembered.
  virtual QString defaultDisplayDeviceName() const;
  // Whether the program offers an instrument kind: the handheld
  // spectrophotometer, its third generation, the display colorimeter, the
  // scanning table, the third scanning table, the chart reader and the
  // compact spectrophotometer.
  virtual bool supportsZaDav() const;
  virtual bool supportsZaDav3() const;
  virtual bool supportsQeD3() const;
  virtual bool supportsQeTarvo() const;
  virtual bool supportsQeTarvo3() const;
  virtual bool supportsQeSorta() const;
  virtual bool supportsBrio() const;
  virtual bool offersPrinterProfileBlackPoint() const;
  // Holds back display luminance targets above 120 cd/m².
  virtual bool restrictsLuminance() const;
  // Whether the per-display reminder and ambient settings are read back.
  virtual bool supportsAmbientMonitoring() const;
  virtual QString imageResourcePrefix() const;
  virtual bool offersUsageData() const;
  // Whether the product ships an extra correction-matrix file for the
  // colorimeter, and its path; this program ships none.
  virtual bool extraCalibrationFile(QString& path) const;
  // The colorimeter's picture for its device status panel.
  virtual QPixmap colorimeterStatusPicture() const;

  // The options of the default display instrument. The customisation takes
  // the object; an earlier one stays alive, since pages may still hold it.
  virtual void setDeviceCustomization(DeviceCustomization* customization);
  DeviceCustomization* deviceCustomization() const { return deviceCustomization_; }
  // Forwarded to the device customisation; fixed answers while none is set
  // (no PLUS model, BT.1886 offered, 1000 cd/m², 100 %).
  virtual bool deviceIsPlusModel() const;
  virtual bool supportsBt1886() const;
  virtual int maximumMeasurableLuminance() const;
  virtual int devicePercentValue() const;

  // The update feed's address (UTF-8, NUL-terminated), owned by this object
  // and valid while it lives.
  const char* updateUrl() const;

 protected:
  void setUpdateUrl(const QByteArray& address);

 private:
  QByteArray updateAddress_;
  DeviceCustomization* deviceCustomization_ = nullptr;
  std::vector<std::unique_ptr<DeviceCustomization>> deviceCustomizations_;
};
