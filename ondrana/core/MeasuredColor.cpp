/*
 * Owns a list of heap-allocated colour values and finds them by measurement condition with a
 * linear search. Values enter by handing over a pointer or by deep copy, and are deleted on
 * replacement, release or destruction. The lookups lend out pointers that stay owned here and die
 * with the stored value.
 */
#include "core/MeasuredColor.h"

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"

namespace KvCT {
MeasuredColor::MeasuredColor() = default;

MeasuredColor::MeasuredColor(const MeasuredColor& other) { copy(other); }

MeasuredColor::~MeasuredColor() { releaseAllMeasuredColors(); }

MeasuredColor& MeasuredColor::operator=(const MeasuredColor& other) {
  if (this == &other)
    return *this;
  // The list must be emptied first because copy() appends without matching conditions.
  releaseAllMeasuredColors();
  copy(other);
  return *this;
}

MeasuredColor& MeasuredColor::operator=(const MeasuredColorValue* value) {
  // The copy is made before any old value is deleted, so the argument may be one of this colour's
  // own values. Null changes nothing.
  if (value)
    setMeasuredColorValue(new MeasuredColorValue(*value));
  return *this;
}

void MeasuredColor::copy(const MeasuredColor& other) {
  // Copy first: the other may be this colour itself.
  QVector<MeasuredColorValue*> copies;
  copies.reserve(other.values_.size());
  for (const MeasuredColorValue* value : other.values_)
    copies.append(new MeasuredColorValue(*value));
  values_ += copies;
}

void MeasuredColor::releaseAllMeasuredColors() {
  qDeleteAll(values_);
  values_.clear();
}

int MeasuredColor::indexOfCondition(eIlluminationMode condition) const {
  for (int i = 0; i < values_.size(); ++i)
    if (values_[i]->measurementCondition() == condition)
      return i;
  return -1;
}

// Replacing keeps the position in the list. Handing in the pointer already stored is harmless: it
// is neither deleted nor added twice.
bool MeasuredColor::setMeasuredColorValue(MeasuredColorValue* value) {
  if (!value)
    return false;
  const int index = indexOfCondition(value->measurementCondition());
  if (index < 0) {
    values_.append(value);
  } else if (values_[index] != value) {
    delete values_[index];
    values_[index] = value;
  }
  return true;
}

// When the condition is absent the caller's pointer is left untouched, unlike the two lookups
// below, which set it to null.
bool MeasuredColor::measuredColorValue(eIlluminationMode condition, MeasuredColorValue*& value) const {
  const int index = indexOfCondition(condition);
  if (index < 0)
    return false;
  value = values_[index];
  return true;
}

bool MeasuredColor::measuredColorValue(MeasuredColorValue*& value) const {
  value = values_.isEmpty() ? nullptr : values_.first();
  return value != nullptr;
}

bool MeasuredColor::measuredColorByIndex(int index, MeasuredColorValue*& value) const {
  if (index < 0 || index >= values_.size()) {
    value = nullptr;
    return false;
  }
  value = values_[index];
  return true;
}

// Reaches only the values held now; one added later does not get the patch from here.
void MeasuredColor::setParentPatch(Patch* patch) {
  for (MeasuredColorValue* value : values_)
    value->setParentPatch(patch);
}

}  // namespace KvCT
