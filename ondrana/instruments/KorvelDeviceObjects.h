#pragma once
// The object layer over the instrument framework: small value classes that
// each wrap one framework reference, read it into standard strings, vectors
// and maps, and fail with one DeviceException naming the failed operation.
//
// Every wrapper takes one reference when it is made and gives that one back
// once, when it is deallocated (explicitly or at destruction); copies and
// assignments take and give back their own. A Create or Copy result of the
// framework is handed to its wrapper (the creator's reference is given back
// right after wrapping), so the wrapper holds the only reference.

#include "instruments/KorvelDeviceFramework.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace KorvelDevice {

class DeviceException : public std::exception {
 public:
  // Writes one line to the framework's log at its current level.
  DeviceException(int line, std::string function, std::string file, std::string message);
  const char* what() const noexcept override { return message.c_str(); }

  int line;
  std::string function;
  std::string file;
  std::string message;
};

// The calibration status as the framework gives it (1 calibrated, 0 not,
// -1 calibrating) and its change bits.
using KvCalibrationStatus = int64_t;
using KvDeviceChangeFlags = int64_t;

class Type {
 public:
  // Raises "NULL value" for a null reference.
  Type(KvTypeRef reference, bool releaseOnDeallocate);
  // Raise "NULL KvTypeRef" when the source holds no reference.
  Type(const Type& other);
  Type& operator=(const Type& other);
  virtual ~Type();

  void deallocate();
  bool isEqualTo(const Type& other) const;

  KvTypeRef reference() const { return reference_; }
  bool releasesOnDeallocate() const { return releaseOnDeallocate_; }

 protected:
  // Raises "NULL KvTypeRef" when this wrapper holds no reference.
  void checkReference(const char* function) const;

 private:
  KvTypeRef reference_ = 0;
  bool releaseOnDeallocate_ = false;
};

class Receipt : public Type {
 public:
  using Type::Type;
  // A new receipt (KvReceiptCreate) with that text.
  static Receipt create(const std::string& text);
};

class Command : public Type {
 public:
  using Type::Type;
  // A new command of that name (KvDeviceCommandCreate).
  static Command create(const std::string& name);

  std::string name() const;
  std::string devicePath() const;
  Receipt receipt() const;
  std::string argumentForKey(const std::string& key) const;
  double floatAttributeForKey(const std::string& key) const;
  void setArgumentForKey(const std::string& value, const std::string& key);
  void setIntArgumentForKey(int value, const std::string& key);
  void setFloatArgumentForKey(float value, const std::string& key);
};

class Data : public Type {
 public:
  using Type::Type;
  static Data dataWithBytes(const void* bytes, int64_t length);
  // The data decoded as an array of dictionaries, each as its key and value
  // texts; entries that are no dictionary are skipped.
  std::vector<std::map<std::string, std::string>> arrayFromData() const;
};

struct SpectralRange {
  double start = 0;
  double end = 0;
  double step = 10;
};

class MeasurementRep : public Type {
 public:
  using Type::Type;
  std::string attributeForKey(const std::string& key) const;
  int intAttributeForKey(const std::string& key) const;
  std::string colorspace() const;
  SpectralRange spectralRange() const;
  std::vector<double> values() const;
};

class Measurement : public Type {
 public:
  Measurement(KvTypeRef reference, bool releaseOnDeallocate);
  Measurement(const Measurement& other);
  Measurement& operator=(const Measurement& other);

  MeasurementRep representationForColorspace(const std::string& colorspace) const;
  const MeasurementRep& representationAtIndex(size_t index) const;
  std::vector<MeasurementRep> representationsForColorspace(const std::string& colorspace) const;
  std::vector<std::string> availableColorspaceRepresentations() const;
  // The framework's mode text of the measurement; empty when it gives none.
  std::string mode() const;
  size_t representationCount() const { return representations_.size(); }

 private:
  void buildRepresentations();
  std::vector<MeasurementRep> representations_;
};

class Device : public Type {
 public:
  using Type::Type;
  std::string path() const;
  std::string serialNumber() const;
  std::string mode() const;
  // The name the framework shows for the instrument.
  std::string displayName() const;
  std::vector<std::string> modes() const;
  bool enabled() const;
  bool connected() const;
  bool available() const;
  bool softwareMeasurementAvailable() const;
  KvCalibrationStatus calibrationStatus() const;
  KvDeviceChangeFlags changesSinceLastUpdate() const;

  std::string stringAttributeForKey(const std::string& key) const;
  bool intAttributeForKey(const std::string& key, int& value) const;
  int intAttributeForKey(const std::string& key) const;
  bool boolAttributeForKey(const std::string& key) const;
  float floatAttributeForKey(const std::string& key) const;
  std::string calibrationMatrix() const;
  std::map<std::string, std::string> attributes() const;
  std::map<std::string, bool> features() const;

  Receipt sendCommand(const Command& command) const;
  Receipt sendSetAttributeCommand(const std::string& key, const std::string& value) const;
};

class CommandResponse : public Type {
 public:
  using Type::Type;
  Command command() const;
  std::string devicePath() const;
  int errorCode() const;
  bool containsMeasurements() const;
  std::vector<Measurement> measurements() const;
  Data data() const;
};

} // namespace KorvelDevice
