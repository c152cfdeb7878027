#pragma once
// Options that depend on the instrument chosen as the default display
// instrument. The landing page makes one whenever that choice changes and
// makes it the current one, which the display pages ask.

#include <QObject>
#include <QString>

class DeviceCustomization : public QObject {
  Q_OBJECT

 public:
  DeviceCustomization() = default;

  // The kind that belongs to a device type: "QeDisplay", "QeDisplay PLUS" and
  // "ZaDav 2" have their own; any other text, a null one too, the plain one.
  // The caller owns the result.
  static DeviceCustomization* create(const QString& deviceType);

  // Whether the display colorimeter in use is the PLUS model: its serial
  // number starts with "PL". Asked anew every time, since the colorimeter may
  // be exchanged while the program runs.
  static bool isQeDisplayPlusConnected();

  // Makes the object the current one and keeps it to the end of the process,
  // as pages may still hold one made before; null leaves none current.
  static void setCurrent(DeviceCustomization* customization);
  static DeviceCustomization* current();
  // The current object's answers; without one, no PLUS model, BT.1886
  // offered, 1000 cd/m² and 100 %.
  static bool currentIsPlusModel();
  static bool currentSupportsBt1886();
  static int currentMaximumLuminance();
  static int currentPercentValue();

 public slots:
  virtual bool isPlusModel() const;
  // Whether BT.1886 tone curves are offered.
  virtual bool supportsBt1886() const;
  // The highest luminance the instrument measures, in cd/m².
  virtual int maximumLuminance() const;
  virtual bool spareOption() const;
  virtual int percentValue() const;
};

// The display colorimeter's standard model.
class QeDisplayProDeviceCustomization : public DeviceCustomization {
  Q_OBJECT

 public slots:
  bool isPlusModel() const override;
  bool supportsBt1886() const override;
  int maximumLuminance() const override;
};

// The second-generation handheld spectrophotometer.
class ZaDav2DeviceCustomization : public DeviceCustomization {
  Q_OBJECT

 public slots:
  bool isPlusModel() const override;
  bool supportsBt1886() const override;
  int maximumLuminance() const override;
  bool spareOption() const override;
  int percentValue() const override;
};

// The display colorimeter as chosen by its PLUS name; whether it really is a
// PLUS is decided by the connected colorimeter.
class QeDisplayPlusDeviceCustomization : public DeviceCustomization {
  Q_OBJECT

 public slots:
  bool isPlusModel() const override;
  bool supportsBt1886() const override;
  int maximumLuminance() const override;
  bool spareOption() const override;
  int percentValue() const override;
};
