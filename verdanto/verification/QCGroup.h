#pragma once
// The tolerance sets of one tolerance file, each read against a measured
// chart. The group owns its sets; the sets share the chart's Deltas.

#include "QC.h"

#include <QString>
#include <QVector>

class QCGroup {
 public:
  QCGroup() = default;
  // Reads the file ("Tolerances" with "QCDescription" children, or a single
  // "QCDescription"). Never raises: a bad file gives fewer or no sets.
  QCGroup(const QString& file, const QVector<kvMeasuredPatchPtr>& patches,
          Vantor::KvInstrumentLayoutTypes layoutType);
  virtual ~QCGroup() = default;

  // The set at index, none past the end; a negative index raises
  // OutOfRangeException.
  virtual QCPtr fetchQC(int64_t index) const;
  // The highest valid index: the number of sets minus one.
  int64_t maxQCs() const { return int64_t(QCs.size()) - 1; }

  QString Name;
  QString ChartFormat;
  QVector<QCPtr> QCs;
};
using QCGroupPtr = std::shared_ptr<QCGroup>;
