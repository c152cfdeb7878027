#pragma once
// The mappers the statistics run over one column of a filter on the detail
// model, and the detail's own patch and spectrum mappers.

#include "analysis/DetailDataMappers.h"

// The mean of the values below 5000: marks and rows without a value are
// left out; the count receives the number of values taken. 0 without rows,
// NaN when no value was taken.
class MeanDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  MeanDataMapper() : DetailDataMapper(true, 1) {}
  double statistic(QAbstractItemModel* proxy, int column, int* count) override;
};

// The population deviation of every row around the mean set before.
class StandardDeviationDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  StandardDeviationDataMapper() : DetailDataMapper(true, 1) {}
  void setMean(double mean) { _mean = mean; }
  double statistic(QAbstractItemModel* proxy, int column, int* count) override;

 private:
  double _mean = 0.0;
};

// One label column; the detail keeps it apart from the value columns.
class PatchDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  PatchDataMapper() : DetailDataMapper(true, 1, QStringList{QStringLiteral(" ")}) {}
};

// The spectral values of the measured colour for the mapper's condition, one
// column per wavelength.
class SpectralDataMapper : public DetailDataMapper {
  Q_OBJECT
 public:
  using DetailDataMapper::DetailDataMapper;
  double value(int column, KvCT::Patch& patch) override;
  // " 380 nm" and on, one per value of a spectrum of that range; a range
  // whose step does not advance is labelled by its count.
  static QStringList wavelengthLabels(double start, double step, double end, int count);
};
