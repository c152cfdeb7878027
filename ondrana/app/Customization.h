#pragma once
// What a build of the profiling program is called and which of its optional
// parts it offers. The process-wide object is the suite's customisation.

#include <QByteArray>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DeviceCustomization;
class DeviceMatrixSelector;

class Customization {
 public:
  Customization();
  virtual ~Customization();

  // The process-wide customisation, made on first use.
  static Customization* instance();
  // Whether instance() has finished making the process-wide object.
  static bool hasInstance() { return processObjectMade; }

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

  // ---- Device types
  // The registered name of a device type, else its default name, else the
  // translated "<unknown device type>".
  QString deviceTypeName(const QString& deviceType) const;
  virtual void setDeviceTypeName(const QString& deviceType, const QString& name);
  virtual void resetDeviceTypeName(const QString& deviceType);

  // The monitor-calibration library's code of calibration preset 1, 2 or 3;
  // anything else logs a warning and falls back to the first preset's.
  static int calibrationPresetCode(int preset);

  // ---- Display connection problems
  // The help text around the message of a connection status.
  virtual QString connectionMessage(int status);
  virtual void fillConnectionMessages();

  // The folders the help pages are looked up in, most specific first:
  // <resources>/Help/<language>/, <resources>/Help/en/, <resources>/Help/.
  virtual void helpSearchPaths(QStringList& paths) const;
  virtual bool hasHelpTopic(const QString& topic) const;
  // The picture of an entry of the landing page's list of display
  // instruments, by its position.
  virtual QPixmap deviceStatusImage(int deviceIndex) const;
  virtual QString deviceStatusImagePath(int deviceIndex) const;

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
  static bool processObjectMade;
  QByteArray updateAddress_;
  QMap<QString, QString> registeredDeviceTypeNames_;
  QString connectionHelpTemplate_;

 protected:
  // The name of each known device type; an edition may rename one.
  QMap<QString, QString> defaultDeviceTypeNames_;

 public:
  // ---- Display technology
  // A new selector of display technology types, without parent; the caller
  // owns it. An edition may give a red-green phosphor selector instead.
  virtual DeviceMatrixSelector* createDeviceMatrixSelector() const;

 private:
  DeviceCustomization* deviceCustomization_ = nullptr;
  std::vector<std::unique_ptr<DeviceCustomization>> deviceCustomizations_;
};
