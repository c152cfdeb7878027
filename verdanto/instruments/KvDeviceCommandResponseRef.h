#pragma once
// An instrument's answer: result code (0 success, anything else failure),
// message, answering device, a copy of the answered command, a data block and
// optionally a measurement set.

#include "KvDataRef.h"
#include "KvDeviceCommandRef.h"

class KvDeviceCommandResponseRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvDeviceCommandResponseCreate for the command, owned.
  explicit KvDeviceCommandResponseRef(const std::shared_ptr<KvDeviceCommandRef>& command);

  int64_t code() const;
  // A copy of the answered command, owned, wrapped as returned.
  std::shared_ptr<KvDeviceCommandRef> command() const;
  bool containsMeasurementSet() const;
  // Borrowed; no wrapper for no data.
  std::shared_ptr<KvDataRef> data() const;
  // Owned; no wrapper when the response carries no set.
  std::shared_ptr<KvMeasurementSetRef> measurementSet() const;
  std::shared_ptr<KvStringRef> message() const;
  void post();
  // The receipt of the answered command; usable after that command's wrapper went.
  std::shared_ptr<KvReceiptRef> receipt() const;
  void setCode(int64_t code);
  void setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set);
  void setMessage(const std::shared_ptr<KvStringRef>& text);
  std::shared_ptr<KvStringRef> sourceDeviceName() const;

  // The name of the answered command as program text.
  QString commandName() const { return command()->command()->toText(); }
};
