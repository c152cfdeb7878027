#pragma once
// One framework measurement set, owned: its colours read per measurement
// index and colour space. Given back when the wrapper is deleted.

#include "instruments/KorvelDeviceFramework.h"

#include <QList>
#include <QMetaType>
#include <QString>

class IKvMeasurementSetWrapper {
 public:
  virtual ~IKvMeasurementSetWrapper();
  virtual int count() const = 0;
  virtual QList<double> labValues(int index) const = 0;
  virtual QList<double> xyzValues(int index) const = 0;
  virtual QList<double> spectralValues(int index) const = 0;
  virtual double luxValue(int index) const = 0;
  virtual double luxUpperValue(int index) const = 0;
  virtual int row(int index) const = 0;
  virtual int column(int index) const = 0;
  virtual QList<double> yxyValues(int index) const = 0;
  virtual int intAttribute(int index, const QString& name) const = 0;
};

class KvMeasurementSetWrapper : public IKvMeasurementSetWrapper {
 public:
  // Takes over the caller's reference to the set.
  explicit KvMeasurementSetWrapper(KorvelDevice::KvTypeRef set);
  ~KvMeasurementSetWrapper() override;
  KvMeasurementSetWrapper(const KvMeasurementSetWrapper&) = delete;
  KvMeasurementSetWrapper& operator=(const KvMeasurementSetWrapper&) = delete;

  int count() const override;
  QList<double> labValues(int index) const override;
  QList<double> xyzValues(int index) const override;
  QList<double> spectralValues(int index) const override;
  // The first value in "Lux" / "LUX"; -1.0 when there is none.
  double luxValue(int index) const override;
  double luxUpperValue(int index) const override;
  int row(int index) const override;
  int column(int index) const override;
  // The values in "yxY".
  QList<double> yxyValues(int index) const override;
  // The integer attribute of the measurement's first colour; -1 when the
  // measurement, the colour or the attribute is missing.
  int intAttribute(int index, const QString& name) const override;

  // The values of one colour space of the measurement at the index; empty
  // when it lacks the space.
  QList<double> colorValues(int index, const char* colorSpace) const;

 private:
  KorvelDevice::KvTypeRef set_;
};

Q_DECLARE_METATYPE(KvMeasurementSetWrapper*)
