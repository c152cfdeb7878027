#pragma once
// The colour differences of one chart patch against its reference, with the
// values and display colours that result views show. Computed once, when the
// object is made from a patch; a patch replaces the object rather than
// changing it.

#include <QColor>
#include <QString>
#include <QVector>

#include <array>
#include <memory>

class kvMeasuredPatch;

class Deltas {
 public:
  // The ΔE method indices of the whole program.
  enum Method { DeltaE76Method = 0, DeltaECMCMethod = 1, DeltaE94Method = 2, DeltaE2000Method = 3 };

  Deltas() = default;
  // A named entry only (the verification's patch-name lists).
  explicit Deltas(const QString& name);
  // Everything from the patch: the mean of its passes against its reference.
  // A patch without reference or measurement leaves the initial state.
  explicit Deltas(const kvMeasuredPatch* patch);

  double getDeltaL() const;
  double getDeltaa() const;
  double getDeltaB() const;
  double getDeltaCh() const { return DeltaCh; }
  double getDeltaH() const { return DeltaH; }
  // 0 ΔE 76, 1 CMC, 2 ΔE 94, 3 ΔE 2000; any other index gives 0.
  double getDeltaE(int64_t method) const;
  QString getDisplayCMYKValues() const;
  QString getDisplayMeasuredLabValues() const;
  QString getDisplayTargetLabValues() const;
  // which: "reference" or "measured"; channel "L", "a" or "b" (else L).
  double getLabValue(const QString& which, const QString& channel) const;
  QColor GetMeasurementSimuation() const { return SimulationColor[1]; }
  QString getName() const { return Name; }
  QColor GetTargetColourSimulation() const { return SimulationColor[0]; }

  QVector<double> CMYKValues;
  double DeltaCh = 0;
  double DeltaE2000 = 0;
  double DeltaE76 = 0;
  double DeltaE94 = 0;
  double DeltaECMC = 0;
  double DeltaH = 0;
  QVector<double> MeasuredLabValues;
  QString Name;
  QVector<double> referenceLabValues;
  std::array<QColor, 2> SimulationColor{QColor(0, 0, 0), QColor(0, 0, 0)};

 private:
  static QVector<double> copyArray(const QVector<double>& values) { return QVector<double>(values); }
};
using DeltasPtr = std::shared_ptr<Deltas>;
