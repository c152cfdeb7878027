#pragma once
// The program's handle on the instrument framework: its registration with
// the device centre under the source name "Ondrana", per-instrument queries
// and commands addressed by instrument code, and the shared instrument-name
// tables the workflows and views take their instrument choices from.

#include "instruments/KorvelDeviceFramework.h"
#include "instruments/KvMeasurementSetWrapper.h"
#include "core/MeasurementDevice.h"
#include "core/WorkflowKind.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

class DeviceSDKWrapper : public QObject {
  Q_OBJECT
 public:
  using KvTypeRef = KorvelDevice::KvTypeRef;

  DeviceSDKWrapper();
  // Gives back the receipt it holds and leaves the device centre, so no
  // callback reaches a deleted wrapper.
  ~DeviceSDKWrapper() override;

  // Registers the program as "Ondrana" with the distributed device centre
  // and watches the handhelds.
  virtual void open();
  virtual bool isAvailable(MeasurementDevice device);
  virtual bool isEnabled(MeasurementDevice device);
  virtual bool isConnected(MeasurementDevice device);
  virtual bool enable(MeasurementDevice device);
  virtual bool disable(MeasurementDevice device);
  virtual bool isBlackCalibrated(MeasurementDevice device);
  virtual bool measure(MeasurementDevice device);
  virtual bool lock(MeasurementDevice device);
  // Not tracked: the held receipt stays, so its answer is ignored.
  virtual bool unlock(MeasurementDevice device);
  virtual int calibrationStatus(MeasurementDevice device);
  virtual bool setMode(const QString& mode, MeasurementDevice device);
  virtual QString currentMode(MeasurementDevice device);
  virtual QStringList modes(MeasurementDevice device);

  // The framework device of an instrument code (the three handheld codes
  // all reach "Za Dav"); null, logged, for a code not handled.
  KvTypeRef getDevice(MeasurementDevice device);
  KvTypeRef getZaDavDevice();
  KvTypeRef getQeDisplayDevice();
  KvTypeRef getColorBrioDevice();
  void unregisterObservers(KvTypeRef deviceName);
  void setCommandResponseOption(bool value);
  bool commandResponseOption() const { return commandResponseOption_; }
  static MeasurementDevice deviceForName(KvTypeRef name);
  static bool isResponseToCommand(KvTypeRef name, KvTypeRef response);
  // The first colour of the response's measurement set (borrowed from the
  // set, which is given back before this returns); null when none.
  static KvTypeRef firstColorOfResponse(KvTypeRef response);

  // What the framework's callbacks do.
  void onDeviceCallback(KvTypeRef device);
  void onResponseCallback(KvTypeRef response);
  void onControlResponseCallbackImpl(KvTypeRef response, KvTypeRef deviceName);

 signals:
  void sgDeviceState(MeasurementDevice device);
  // The receiver deletes the wrapper, which gives the set back.
  void sgMeasurementSetReceived(KvMeasurementSetWrapper* measurements, MeasurementDevice device);
  void sgDeviceError(int errorCode, MeasurementDevice device);
  void sgLockCommand(bool success);
  void sgSetModeCommand(bool success);

 public:
  // Instrument-name tables (code to display name, by code).
  static MeasurementDeviceMap_t spotInstrumentNames();
  static MeasurementDeviceMap_t chartInstrumentNames();
  static MeasurementDeviceMap_t linkWorkflowInstrumentNames();
  static MeasurementDeviceMap_t displayInstrumentNames();
  static MeasurementDeviceMap_t chartReaderModelNames();
  static MeasurementDeviceMap_t rowInstrumentNames();
  // Built anew on every call: the chart instruments a workflow type offers.
  static MeasurementDeviceMap_t chartInstrumentNamesForWorkflow(WorkflowKind workflow);

  // Scan modes: 1 "Single Scan", 2 "Dual Scan", 3 "Single Spot",
  // 4 "Dual Spot", 5 "Single Spot M3", 6 "Single Scan M3".
  static QMap<int, QString> scanModeNames();
  static int defaultScanMode(MeasurementDevice device);

  // Between instrument codes and the colour engine's instrument layout type.
  static int instrumentLayoutType(MeasurementDevice device);
  static MeasurementDevice deviceForInstrumentLayoutType(int layoutType);

 private:
  // The receipt of a tracked send replaces the one held.
  bool track(KvTypeRef receipt);

  KvTypeRef center_ = 0;
  KvTypeRef qeDisplayDevice_ = 0;
  KvTypeRef receipt_ = 0;
  bool commandResponseOption_ = false;
};
