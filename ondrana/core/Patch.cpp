#include "core/Patch.h"

#include "core/ColorValue.h"
#include "core/CoreHooks.h"
#include "core/MeasuredColorValue.h"

#include <QGuiApplication>
#include <QScreen>

namespace KvCT {

Patch::Patch() = default;

Patch::Patch(const Patch& other) : QObject() { copy(other); }

Patch::~Patch() = default;

Patch& Patch::operator=(const Patch& other) {
  copy(other);
  return *this;
}

void Patch::copy(const Patch& other) {
  if (this == &other)
    return;
  copyTargets(other);
  measured_.copy(other.measured_);
  measured_.setParentPatch(this);
}

// Every copied value belongs to this patch now.
void Patch::copyTargets(const Patch& other) {
  if (this == &other)
    return;
  patchIndex_ = other.patchIndex_;
  location_ = other.location_;
  targets_ = other.targets_;
  targets_.setParentPatch(this);
  measured_.releaseAllMeasuredColors();
}

void Patch::init() { patchIndex_ = -1; }

bool Patch::addTargetColor(ColorValue* value) {
  if (!value)
    return false;
  value->setParentPatch(this);
  return targets_.addColorValue(value);
}

bool Patch::addTargetColor(const ColorValue& value) {
  ColorValue* copy = ColorValue::colorValueFactory(&value);
  if (!copy)
    return false;
  return addTargetColor(copy);
}

bool Patch::setTargetColor(ColorValue* value) {
  if (!value)
    return false;
  value->setParentPatch(this);
  ColorValue* copy = ColorValue::colorValueFactory(value);
  if (!copy)
    return false;
  return targets_.setColorValue(copy);
}

bool Patch::targetColor(ColorValue*& value) const { return targets_.colorValue(value); }

bool Patch::targetColor(KvColorSpace colorSpace, ColorValue*& value) const {
  return targets_.colorValue(colorSpace, value);
}

bool Patch::targetColorByIndex(int index, ColorValue*& value) const {
  if (index < 0 || index >= int(targets_.colorValues().size())) {
    value = nullptr;
    return false;
  }
  value = targets_.colorValues()[size_t(index)];
  return true;
}

int Patch::targetCount() const { return int(targets_.colorValues().size()); }

void Patch::clearTargets() { targets_.releaseAllColors(); }

int Patch::deviceDependentCount() const {
  int count = 0;
  for (int i = 0; i < int(targets_.colorValues().size()); ++i)
    if (targets_.colorValues()[size_t(i)]->isDeviceDependentColorSpace())
      ++count;
  return count;
}

bool Patch::addMeasuredColor(MeasuredColorValue* value) {
  if (!value)
    return true;
  value->setParentPatch(this);
  return measured_.setMeasuredColorValue(value);
}

bool Patch::setMeasuredColor(MeasuredColorValue* value) {
  if (!value)
    return false;
  value->setParentPatch(this);
  return measured_.setMeasuredColorValue(value);
}

bool Patch::addMeasuredColor(eIlluminationMode condition, ColorValue* value) {
  if (!value)
    return false;
  auto* measured = new MeasuredColorValue(condition, this);
  if (!measured->addColorValue(value)) {
    delete measured;
    return false;
  }
  return addMeasuredColor(measured);
}

bool Patch::setMeasuredColor(eIlluminationMode condition, ColorValue* value) {
  MeasuredColorValue* measured = nullptr;
  if (measured_.measuredColorValue(condition, measured)) {
    if (!value)
      return false;
    value->setParentPatch(measured->parentPatch());
    return measured->color().setColorValue(value);
  }
  return addMeasuredColor(condition, value);
}

bool Patch::setMeasuredColor(const MeasuredColor& measured) {
  if (&measured == &measured_)
    return true;
  measured_ = measured;
  measured_.setParentPatch(this);
  return true;
}

bool Patch::measuredColor(eIlluminationMode condition, MeasuredColorValue*& value) const {
  return measured_.measuredColorValue(condition, value);
}

bool Patch::measuredColorByIndex(int index, MeasuredColorValue*& value) const {
  return measured_.measuredColorByIndex(index, value);
}

int Patch::measuredColorCount() const { return measured_.count(); }

void Patch::clearMeasurements() { measured_.releaseAllMeasuredColors(); }

IlluminationModeList Patch::mConditionList() const {
  IlluminationModeList conditions;
  MeasuredColorValue* value = nullptr;
  for (int i = 0; measured_.measuredColorByIndex(i, value); ++i)
    conditions.append(value->measurementCondition());
  return conditions;
}

QString Patch::mConditionString() const { return mConditionList().toString(eIllumStringShort); }

void Patch::createAllRGB() {
  const int screens = QGuiApplication::screens().size();
  for (int screen = 0; screen < screens; ++screen) {
    for (int i = 0; i < int(targets_.colorValues().size()); ++i)
      targets_.colorValues()[size_t(i)]->displayRGB(screen);
    MeasuredColorValue* measured = nullptr;
    for (int m = 0; measured_.measuredColorByIndex(m, measured); ++m) {
      ColorValue* value = nullptr;
      for (int v = 0; measured->colorValueByIndex(v, value); ++v)
        value->displayRGB(screen);
    }
  }
}

void Patch::triggerPatchViewerDialog() {
  QObject* window = CoreHooks::activeWindow ? CoreHooks::activeWindow() : nullptr;
  if (!window)
    return;
  if (!connect(this, SIGNAL(sgShowPatchViewerDialog(int)), window, SLOT(onShowPatchViewerDialog(int))))
    return;
  if (patchIndex_ >= 0)
    emit sgShowPatchViewerDialog(patchIndex_);
  disconnect(this, SIGNAL(sgShowPatchViewerDialog(int)), window, SLOT(onShowPatchViewerDialog(int)));
}

}  // namespace KvCT
