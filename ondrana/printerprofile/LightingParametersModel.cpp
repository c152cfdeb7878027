#include "LightingParametersModel.h"

LightingParametersModel::LightingParametersModel(TestChartInfo* testChart, QObject* parent)
    : QObject(parent), testChart_(testChart) {
  for (int code : {1, 3, 7, 10, 11, 12, 16, 17, 18, 19, 20, 21}) lightings_.insert(code, LightingInfo(int32_t(code)));
}

LightingParametersModel& LightingParametersModel::instance() {
  static LightingParametersModel model;
  return model;
}
