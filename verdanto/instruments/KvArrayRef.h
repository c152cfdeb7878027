#pragma once
// A framework array. Numbers and texts go in as framework strings.

#include "KvTypeRef.h"

#include <QStringList>

#include <vector>

class KvArrayRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvArrayCreate: a new empty array (a wrapper holding zero when none is made).
  KvArrayRef();
  // A new array of the numbers or texts, first to last.
  explicit KvArrayRef(const std::vector<double>& numbers);
  explicit KvArrayRef(const QStringList& texts);
  // A new array of the objects; an absent element raises the missing-object
  // failure after the elements before it have been appended.
  static std::shared_ptr<KvArrayRef> fromObjects(const std::vector<std::shared_ptr<KvTypeRef>>& objects);

  void appendValue(double value);
  void appendValue(const QString& value);
  void appendValue(const char* value) { appendValue(QString::fromUtf8(value)); }
  void appendValue(const std::shared_ptr<KvTypeRef>& value);
  bool containsValue(double value) const;
  bool containsValue(const QString& value) const;
  bool containsValue(const char* value) const { return containsValue(QString::fromUtf8(value)); }
  bool containsValue(const std::shared_ptr<KvTypeRef>& value) const;
  int64_t count() const;
  int64_t indexOfValue(const std::shared_ptr<KvTypeRef>& value) const;
  // The value first, the index second (the framework takes them the other way).
  void insertValueAtIndex(const std::shared_ptr<KvTypeRef>& value, int64_t index);
  void setValueAtIndex(const std::shared_ptr<KvTypeRef>& value, int64_t index);
  void removeValueAtIndex(int64_t index);
  void removeAllValues();
  // Borrowed; no wrapper where the framework has no value.
  std::shared_ptr<KvTypeRef> valueAtIndex(int64_t index) const;
  // The value read as a string: empty text and 0 where there is none.
  QString stringValueAtIndex(int64_t index) const;
  double doubleValueAtIndex(int64_t index) const;

  std::vector<double> toDoubles() const;
  // Absent values as empty elements.
  std::vector<std::shared_ptr<KvTypeRef>> toObjects() const;
};
