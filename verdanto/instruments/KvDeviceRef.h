#pragma once
// One instrument as the framework presents it. Every read asks the framework
// again; every send only sends (the answer comes later through the device
// centre) and hands back the command's receipt.

#include "KvDeviceCommandRef.h"
#include "KvDictionaryRef.h"

#include <QStringList>

class KvDeviceRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // The framework's calibration status; 1 means calibrated.
  using KvCalibrationStatus = int64_t;

  // A device wrapper over the handle of any framework value, borrowed.
  static std::shared_ptr<KvDeviceRef> fromValue(const std::shared_ptr<KvTypeRef>& value);

  [[deprecated("use GetAttribute")]] std::shared_ptr<KvStringRef> attribute(const std::shared_ptr<KvStringRef>& key) const;
  bool available() const;
  bool calibrated() const { return calibrationStatus() == 1; }
  KvCalibrationStatus calibrationStatus() const;
  bool connected() const;
  QString displayName() const;
  std::shared_ptr<KvReceiptRef> doCalibrate();
  std::shared_ptr<KvReceiptRef> doCommand(const std::shared_ptr<KvDeviceCommandRef>& command);
  std::shared_ptr<KvReceiptRef> doEnable(bool enable);
  std::shared_ptr<KvReceiptRef> doMeasure();
  std::shared_ptr<KvReceiptRef> doSetMode(const std::shared_ptr<KvStringRef>& mode);
  bool enabled() const;
  // The attribute's value as a string; a missing attribute reads as "".
  std::shared_ptr<KvStringRef> GetAttribute(const std::shared_ptr<KvStringRef>& key) const;
  std::shared_ptr<KvStringRef> GetAttribute(const QString& key) const { return GetAttribute(KvStringRef::fromText(key)); }
  // The attribute as a list of texts, in the framework's order, unchanged.
  QStringList GetAttributeArray(const std::shared_ptr<KvStringRef>& key) const;
  QStringList GetAttributeArray(const QString& key) const { return GetAttributeArray(KvStringRef::fromText(key)); }
  std::shared_ptr<KvDictionaryRef> GetAttributes() const;
  std::shared_ptr<KvStringRef> mode() const;
  std::shared_ptr<KvArrayRef> modes() const;
  std::shared_ptr<KvStringRef> name() const;
  std::shared_ptr<KvReceiptRef> SendGetSupportedCommands();
  std::shared_ptr<KvReceiptRef> SendSetAttributeCommand(const std::shared_ptr<KvStringRef>& key,
                                                        const std::shared_ptr<KvStringRef>& value);
  std::shared_ptr<KvReceiptRef> SendSetAttributeCommand(const QString& key, const QString& value) {
    return SendSetAttributeCommand(KvStringRef::fromText(key), KvStringRef::fromText(value));
  }
  std::shared_ptr<KvStringRef> serialNumber() const;
  bool softwareMeasureAvailable() const;
};
