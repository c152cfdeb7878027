#pragma once
// The program's dictionary: text keys to values of any kind, kept in the order
// in which keys were first stored. Keys are compared exactly; callers that
// want case-insensitive keys lower-case them first (PreferenceFile does).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Extensions {

class Dictionary {
 public:
  int count() const { return int(entries_.size()); }
  bool isEmpty() const { return entries_.isEmpty(); }
  QString keyAt(int index) const { return entries_.at(index).first; }
  QVariant valueAt(int index) const { return entries_.at(index).second; }
  QStringList keys() const;

  bool hasKey(const QString& key) const { return index_.contains(key); }
  // The value stored under the key, or an invalid QVariant.
  QVariant value(const QString& key) const;
  // Stores the value; a key already present keeps its position.
  void setValue(const QString& key, const QVariant& value);
  // Removes the key; false when it was not stored.
  bool remove(const QString& key);
  void clear();

 private:
  QVector<QPair<QString, QVariant>> entries_;
  QHash<QString, int> index_;
};

} // namespace Extensions
