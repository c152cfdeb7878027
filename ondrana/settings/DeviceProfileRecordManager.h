/*
 * Declares a plain record of one device, a wrapper that owns the QSettings store, and a
 * process-wide manager that owns the wrapper. Callers go through the manager, which addresses
 * records by kind and device id and returns them by value, so editing a returned record changes
 * nothing in the settings. The wrapper is stateful: beginGroup and endGroup set the group in which
 * the key calls between them work.
 */
#pragma once
// Per-display records kept across runs in the user's settings under
// "Devices": the last profile, connection, calibration matrix, adjustment
// switches and the reminder and ambient settings.

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DisplayProfileOptionsInfo;

struct DeviceProfileRecord {
  int kind = -1;  // 0 display, 1 printer, 2 projector; -1 no record
  QString deviceId;
  QString profileFileName;
  QDateTime profileCreationTime;
  // A record without stored switches starts with brightness and contrast on and the RGB gains off.
  bool brightness = true;
  bool contrast = true;
  bool rgbGains = false;
  QString calibrationMatrix;
  int reminder = 0;
  int ambientMonitoringMode = 0;
  int ambientLightPeriod = 0;

  // The three switches take no part.
  bool operator==(const DeviceProfileRecord& other) const;
  // Built from operator== so that the two cannot disagree: records that differ only in brightness
  // are equal, and this returns false for them.
  bool operator!=(const DeviceProfileRecord& other) const { return !(*this == other); }
};

class DeviceProfileRecordWriter {
 public:
  DeviceProfileRecordWriter();
  ~DeviceProfileRecordWriter();

  // True when the group existed; enters it in any case.
  virtual bool beginGroup(const QString& group);
  // Has to balance each beginGroup, including one that returned false, because the group was
  // entered then as well; otherwise later keys end up in the nested group.
  virtual void endGroup();
  virtual QStringList childGroups() const;
  virtual void setString(const QString& key, const QString& text);
  virtual void setDateTime(const QString& key, const QDateTime& time);
  // "1" or "0".
  virtual void setFlagText(const QString& key, bool flag);
  virtual void setInt(const QString& key, int value);
  virtual void setDouble(const QString& key, double value);
  virtual void setValue(const QString& key, const QVariant& value);
  virtual void setBool(const QString& key, bool value);
  virtual void remove(const QString& key);
  virtual QString string(const QString& key) const;
  virtual QDateTime dateTime(const QString& key) const;
  virtual bool flag(const QString& key) const;
  virtual bool boolValue(const QString& key, bool defaultValue) const;
  virtual int intValue(const QString& key, int defaultValue) const;
  virtual int intFromDouble(const QString& key) const;
  virtual bool isEmpty() const;
  virtual bool contains(const QString& key) const;
  virtual void sync();

 private:
  std::unique_ptr<QSettings> store_;
};

class DeviceProfileRecordManager : public QObject {
 public:
  static DeviceProfileRecordManager* instance();
  ~DeviceProfileRecordManager() override;

  void sync();
  virtual void saveDisplayAdjustments(const DisplayProfileOptionsInfo& options);
  virtual void setDisplayValue(const QString& key, const QVariant& value, const QString& displayId);
  virtual DeviceProfileRecord record(int kind, const QString& deviceId);
  virtual QStringList profileFilenames();
  virtual QStringList displayIds();
  virtual void setConnectedDisplays(const QStringList& connected);

 private:
  // Private, so code outside the class gets the manager only through instance().
  DeviceProfileRecordManager();
  std::unique_ptr<DeviceProfileRecordWriter> writer_;
};
