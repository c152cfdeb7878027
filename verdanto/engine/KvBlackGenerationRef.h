#pragma once
// The black-generation settings of a printer profile held by the engine:
// curve type, black start, black limit and GCR amount, from which the engine
// derives a curve of black (K) against lightness (L). Curves travel as byte
// buffers of 8-byte doubles, the K values in one and the L values in the other.

#include "KvObject.h"
#include "Vantor.h"

#include <QByteArray>
#include <QVector>

#include <memory>

class KvBlackGenerationRef : public KvObject {
 public:
  // The preset curve for these settings, then KvBlackGenerationCreate; a
  // preset curve of 0 points makes no engine object.
  KvBlackGenerationRef(bool flag, double gcrAmount, Vantor::KvBlackCurveType curveType, double blackStart,
                       double blackLimit);
  // Adopts the handle.
  explicit KvBlackGenerationRef(int64_t handle);
  // KvBlackGenerationCopy of the other; the handle is taken whatever the error.
  explicit KvBlackGenerationRef(const std::shared_ptr<KvBlackGenerationRef>& other);
  ~KvBlackGenerationRef() override;

  Vantor::KvBlackTypes GetBlackType() const;
  double GetBlackWidth() const;
  void GetCurveInterpolation(int32_t count, QByteArray& kValues, QByteArray& lValues) const;
  int32_t GetCurveNumberOfPoints() const;
  void GetCurvePoints(QByteArray& kPoints, QByteArray& lPoints) const;
  Vantor::KvBlackCurveType GetCurveType() const;
  bool GetIsIntelligentBlackEnabled() const;
  double GetMaxBlackInk() const;
  // The preset curve computed by the last GetPresetBlackCurve (the name is
  // the program's own); the arguments stay as they were when there is none.
  void getPrecomputedPreseetCurve(QByteArray& kPoints, QByteArray& lPoints) const;
  int64_t GetPresetBlackCurve(double blackStart, double blackLimit, Vantor::KvBlackCurveType curveType,
                              QByteArray& kPoints, QByteArray& lPoints);

  QVector<double> presetBlackK;
  QVector<double> presetBlackL;

 protected:
  void cleanup() override;

 private:
  bool curvePoints(QByteArray& kPoints, QByteArray& lPoints) const;
};
using KvBlackGenerationRefPtr = std::shared_ptr<KvBlackGenerationRef>;
