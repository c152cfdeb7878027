/*
 * Compares lists of measured patches in two ways. fingerprint() hashes the exact bytes of every
 * value, which tells whether readings in memory have changed at all. heldBy() instead matches
 * readings by place, condition and value within a tolerance, because numbers that went through a
 * file's text do not come back bit for bit.
 */
#include "core/KeptReadings.h"

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>

// Counts are hashed along with the values, so a reading that moves from one patch to the next
// changes the result: counts 1, 0 differ from 0, 1. An empty list still gives a non-empty hash, so
// keeps() can recognise it.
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

namespace {

// What a file's text keeps of a value: a few digits, not its last bits.
bool sameValues(const KvCT::ColorValue& held, const KvCT::ColorValue& read) {
  // The tolerance is 0.001 up to a magnitude of 1 and grows with the held value above that: 0.05
  // for a held 50. The negated <= also rejects NaN.
  const std::vector<double> a = held.coordinates();
  const std::vector<double> b = read.coordinates();
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) <= 1e-3 * std::max(1.0, std::fabs(a[i]))))
      return false;
  return true;
}

// The reading read back holds the one held: its spectrum, or without one
// every value it has.
bool holdsReading(KvCT::MeasuredColorValue& held, KvCT::MeasuredColorValue& read) {
  // With a spectrum present, the other values are not compared.
  KvCT::ColorValue* spectrum = nullptr;
  if (held.colorValue(KvCT::KvCS_Spectral, spectrum) && spectrum) {
    KvCT::ColorValue* readSpectrum = nullptr;
    return read.colorValue(KvCT::KvCS_Spectral, readSpectrum) && readSpectrum && sameValues(*spectrum, *readSpectrum);
  }
  for (int i = 0; i < held.colorValueCount(); ++i) {
    KvCT::ColorValue* value = nullptr;
    KvCT::ColorValue* readValue = nullptr;
    if (!held.colorValueByIndex(i, value) || !value)
      continue;
    if (!read.colorValue(value->colorSpace(), readValue) || !readValue || !sameValues(*value, *readValue))
      return false;
  }
  return true;
}

}  // namespace

// Each reading may be found in a different list, but a list counts only if it has as many patches
// and the same location at that place.
bool KeptReadings::heldBy(const QList<KvCT::Patch>& patches, const QList<const QList<KvCT::Patch>*>& readBack) {
  for (qsizetype place = 0; place < patches.size(); ++place) {
    const KvCT::Patch& patch = patches.at(place);
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* held = nullptr;
      if (!patch.measuredColorByIndex(i, held) || !held)
        continue;
      const bool found = std::any_of(readBack.begin(), readBack.end(), [&](const QList<KvCT::Patch>* list) {
        if (!list || list->size() != patches.size() || !(list->at(place).location() == patch.location()))
          return false;
        KvCT::MeasuredColorValue* read = nullptr;
        return list->at(place).measuredColor(held->measurementCondition(), read) && read && holdsReading(*held, *read);
      });
      if (!found)
        return false;
    }
  }
  return true;
}
