#pragma once
// A table of records as a report's data source: per-record values by field
// name, values shared by every record, and a log of what the engine asked.

#include "Dataset.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace reporttest {

class FakeDataset : public Reports::Dataset {
 public:
  FakeDataset() = default;
  explicit FakeDataset(QVector<QHash<QString, QVariant>> records) : records(std::move(records)) {}

  // Rows of one field, one record each.
  static FakeDataset column(const QString& field, const QStringList& values) {
    QVector<QHash<QString, QVariant>> rows;
    for (const QString& v : values)
      rows.push_back({{field, v}});
    return FakeDataset(rows);
  }

  bool Eof() override { return cursor >= records.size(); }
  QVariant Field(int) override { return QString(); }
  QVariant Field(const QString& name) override {
    asked << name;
    if (cursor < records.size()) {
      auto it = records[cursor].constFind(name);
      if (it != records[cursor].constEnd())
        return *it;
    }
    return shared.value(name);
  }
  bool NextRecord() override {
    ++cursor;
    return false;
  }
  void Run() override {
    ++runs;
    cursor = 0;
  }
  int Type(const QString& name) override {
    typed << name;
    return 0;
  }

  QVector<QHash<QString, QVariant>> records;
  QHash<QString, QVariant> shared;
  int cursor = 0;
  int runs = 0;
  QStringList asked;
  QStringList typed;
};

} // namespace reporttest
