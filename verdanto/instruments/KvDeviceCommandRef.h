#pragma once
// A command for an instrument: its name, text arguments by key and
// optionally a measurement set.

#include "KvMeasurementSetRef.h"
#include "KvReceiptRef.h"

class KvDeviceCommandRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvDeviceCommandCreate without a name, owned.
  KvDeviceCommandRef();
  // KvDeviceCommandCreate with the name, owned.
  explicit KvDeviceCommandRef(const std::shared_ptr<KvStringRef>& name);
  explicit KvDeviceCommandRef(const QString& name) : KvDeviceCommandRef(KvStringRef::fromText(name)) {}

  // Borrowed, wrapped as returned: a missing argument reads as "".
  std::shared_ptr<KvStringRef> argument(const std::shared_ptr<KvStringRef>& key) const;
  std::shared_ptr<KvStringRef> argument(const QString& key) const { return argument(KvStringRef::fromText(key)); }
  // The command name.
  std::shared_ptr<KvStringRef> command() const;
  // Owned; no wrapper when the command carries no set.
  std::shared_ptr<KvMeasurementSetRef> measurementSet() const;
  std::shared_ptr<KvReceiptRef> receipt() const;
  void setArgument(const std::shared_ptr<KvStringRef>& key, const std::shared_ptr<KvStringRef>& value);
  void setArgument(const QString& key, const QString& value) {
    setArgument(KvStringRef::fromText(key), KvStringRef::fromText(value));
  }
  void setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set);
};
