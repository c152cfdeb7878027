#include "VantorSDKWrapper.h"

#include "Binder.h"
#include "Logger.h"

VantorSDKWrapper* VantorSDKWrapper::instance() {
  static VantorSDKWrapper* const object = new VantorSDKWrapper;
  return object;
}

QList<DisplayInfo> VantorSDKWrapper::displayList() const {
  auto& engine = vdt::binder::vantor();
  int32_t count = 0;
  int64_t error = 0;
  const int64_t* handles = engine.call<const int64_t*(int32_t*, int64_t*)>("KvGetDisplayList", &count, &error);
  QList<DisplayInfo> displays;
  if (error != 0 || !handles)
    return displays;
  for (int32_t i = 0; i < count; ++i) {
    DisplayInfo info;
    info.displayIndex = i;
    int64_t fieldError = 0;
    const int64_t name = engine.call<int64_t(int64_t, int64_t*)>("KvDisplayInfoGetDisplayName", handles[i], &fieldError);
    if (name) {
      char* text = engine.call<char*(int64_t)>("KvUniStringCopyCStringData", name);
      info.name = QString::fromUtf8(text ? text : "");
      engine.call<void(char*)>("KvUniCStringRelease", text);
      engine.call<uint8_t(int64_t)>("KvUniStringRelease", name);
    }
    fieldError = 0;
    const int32_t adapter = engine.call<int32_t(int64_t, int64_t*)>("KvDisplayInfoGetAdapterId", handles[i], &fieldError);
    info.adapterId = fieldError == 0 ? adapter : -1;
    engine.call<uint8_t(int64_t)>("KvDisplayInfoRelease", handles[i]);
    displays << info;
  }
  return displays;
}

int VantorSDKWrapper::adapterIdForDisplayIndex(int displayIndex) const {
  for (const DisplayInfo& display : displayList())
    if (display.displayIndex == displayIndex)
      return display.adapterId;
  return -1;
}

QList<BlackCoordinate> VantorSDKWrapper::presetBlackCurve(double blackStart, int curveType, int maximumBlack) const {
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  const int64_t error =
      vdt::binder::vantor().call<int64_t(int32_t, const double**, const double**, int32_t*, double, double)>(
          "KvBlackGenerationGetPresetBlackCurve", curveType, &k, &l, &count, blackStart, double(maximumBlack));
  QList<BlackCoordinate> points;
  if (error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to obtain black curve points"));
    return points;
  }
  for (int32_t i = 0; k && l && i < count; ++i)
    points << BlackCoordinate(k[i], l[i]);
  return points;
}
