#include "Cxf3ExternalProfileFile.h"

#include "CxfEngineHandles.h"
#include "Logger.h"
#include "PatchVec.h"
#include "SelectMeasurementConditionDialog.h"
#include "TestChartInfo.h"

#include <QGuiApplication>

bool Cxf3ExternalProfileFile::loadTestChart(TestChartInfo& chart, int) { return loadFromAToB(chart, -1); }

bool Cxf3ExternalProfileFile::loadFromAToB(TestChartInfo& chart, int condition) {
  const int64_t* deviceArray = nullptr;
  const int64_t* labArray = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  cxfhandles::engine().call<uint8_t(int64_t, const int64_t**, const int64_t**, int32_t*, int64_t*)>(
      "KvProfileGetColorDataFromAtoB", profilePath_.handle(), &deviceArray, &labArray, &count, &err);
  // The arrays are the engine's until its next call; the colours are ours.
  cxfhandles::Colors deviceColors;
  cxfhandles::Colors labColors;
  deviceColors.take(deviceArray, count);
  labColors.take(labArray, count);
  if (err != 0 || !deviceArray || !labArray || count <= 0) {
    logError(LOG_LOCATION, QString("Failed to read data from A2B tag for profile %1. Error code: %2")
                               .arg(profilePath_.text())
                               .arg(err));
    return false;
  }

  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  if (!vec.kvAddTargets(deviceColors.data(), deviceColors.count())) {
    logError(LOG_LOCATION, QStringLiteral("Failed to add targets"));
    return false;
  }
  if (condition == -1) {
    SelectMeasurementConditionDialog dialog;
    dialog.exec();
    // A dismissed question keeps the choice shown, as the dialog promises.
    condition = dialog.selectedCondition;
  }
  // The A2B colours stand for one of M0, M1 or M2; M3 and anything unknown
  // are read as M2.
  if (condition >= eIlluminationM2 || condition < 0)
    condition = eIlluminationM2;
  if (!vec.kvSetMeasurements(eIlluminationMode(condition), labColors.data(), labColors.count())) {
    logError(LOG_LOCATION, QStringLiteral("Failed to add measurements"));
    return false;
  }
  chart.setSelectedMeasurementCondition(condition);
  chart.setPatches(patches, QStringLiteral("Core"));
  QGuiApplication::restoreOverrideCursor();
  return true;
}
