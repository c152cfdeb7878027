/*
 * Reads colours and attributes out of one framework measurement set through its C-style calls. The
 * colour readers funnel into colorValues, which finds the measurement by index, copies its values
 * for a named space and turns them into doubles. Row and column go through intAttribute, which
 * looks at the measurement's first colour. The set reference is held from construction to
 * destruction, and each read asks the framework afresh, as no values are cached.
 */
#include "instruments/KvMeasurementSetWrapper.h"

IKvMeasurementSetWrapper::~IKvMeasurementSetWrapper() = default;

KvMeasurementSetWrapper::KvMeasurementSetWrapper(KorvelDevice::KvTypeRef set) : set_(set) {}

KvMeasurementSetWrapper::~KvMeasurementSetWrapper() {
  // A null set is skipped, and exceptions are swallowed because one that escapes a destructor ends
  // the program.
  if (set_) {
    try {
      KorvelDevice::kv::KvRelease(set_);
    } catch (...) {
    }
  }
}

int KvMeasurementSetWrapper::count() const { return int(KorvelDevice::kv::KvMeasurementSetGetCount(set_)); }

QList<double> KvMeasurementSetWrapper::colorValues(int index, const char* colorSpace) const {
  QList<double> values;
  // The measurement comes from a Get call and is not released here, while the array below comes
  // from a Copy call and so is held by an OwnedReference.
  const KorvelDevice::KvTypeRef measurement = KorvelDevice::kv::KvMeasurementSetGetMeasurementAtIndex(set_, index);
  if (!measurement)
    return values;
  KorvelDevice::FrameworkString space(colorSpace);
  KorvelDevice::OwnedReference array(KorvelDevice::kv::KvMeasurementCopyColorValuesForColorSpace(measurement, space.ref()));
  if (!array.ref())
    return values;
  const int64_t n = KorvelDevice::kv::KvArrayGetCount(array.ref());
  // The array's elements are framework strings, so each is parsed into a double, in array order.
  for (int64_t i = 0; i < n; ++i)
    values.append(KorvelDevice::kv::KvStringGetDoubleValue(KorvelDevice::kv::KvArrayGetValueAtIndex(array.ref(), i)));
  return values;
}

QList<double> KvMeasurementSetWrapper::labValues(int index) const { return colorValues(index, "Lab"); }
QList<double> KvMeasurementSetWrapper::xyzValues(int index) const { return colorValues(index, "XYZ"); }
QList<double> KvMeasurementSetWrapper::spectralValues(int index) const { return colorValues(index, "Spectral"); }
QList<double> KvMeasurementSetWrapper::yxyValues(int index) const { return colorValues(index, "yxY"); }

double KvMeasurementSetWrapper::luxValue(int index) const {
  const QList<double> values = colorValues(index, "Lux");
  return values.isEmpty() ? -1.0 : values.first();
}

// The space names differ only in case: this reads "LUX", luxValue reads "Lux".
double KvMeasurementSetWrapper::luxUpperValue(int index) const {
  const QList<double> values = colorValues(index, "LUX");
  return values.isEmpty() ? -1.0 : values.first();
}

int KvMeasurementSetWrapper::row(int index) const { return intAttribute(index, QStringLiteral("Row")); }
int KvMeasurementSetWrapper::column(int index) const { return intAttribute(index, QStringLiteral("Column")); }

int KvMeasurementSetWrapper::intAttribute(int index, const QString& name) const {
  const KorvelDevice::KvTypeRef measurement = KorvelDevice::kv::KvMeasurementSetGetMeasurementAtIndex(set_, index);
  if (!measurement)
    return -1;
  const KorvelDevice::KvTypeRef colour = KorvelDevice::kv::KvMeasurementGetColorAtIndex(measurement, 0);
  if (!colour)
    return -1;
  // The key stays a named local so that its reference outlives the lookup.
  KorvelDevice::FrameworkString key(name.toStdString());
  const KorvelDevice::KvTypeRef value = KorvelDevice::kv::KvMeasurementColorGetAttribute(colour, key.ref());
  if (!value)
    return -1;
  return int(KorvelDevice::kv::KvStringGetIntValue(value));
}
