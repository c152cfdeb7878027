#include "core/KeptReadings.h"

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"

#include <QCryptographicHash>

QByteArray KeptReadings::fingerprint(const QList<KvCT::Patch>& patches) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  auto add = [&hash](const auto& value) { hash.addData(reinterpret_cast<const char*>(&value), sizeof(value)); };
  add(patches.size());
  for (const KvCT::Patch& patch : patches) {
    const int readings = patch.measuredColorCount();
    add(readings);
    for (int i = 0; i < readings; ++i) {
      KvCT::MeasuredColorValue* reading = nullptr;
      if (!patch.measuredColorByIndex(i, reading) || !reading)
        continue;
      add(int(reading->measurementCondition()));
      const int values = reading->colorValueCount();
      add(values);
      for (int j = 0; j < values; ++j) {
        KvCT::ColorValue* value = nullptr;
        if (!reading->colorValueByIndex(j, value) || !value)
          continue;
        for (const double coordinate : value->coordinates())
          add(coordinate);
      }
    }
  }
  return hash.result();
}
