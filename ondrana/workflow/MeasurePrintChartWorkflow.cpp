/*
 * Sets up a grid of identical patches, fills the chart record with it, and moves the geometry and
 * measurement settings to and from a string map. Everything goes through chart_: setup() gives it
 * start values, loadCustomAttributes() overwrites them, and rebuildChartPatches() reads the row
 * and column counts it finds there. The other methods here change the counts without touching the
 * patches, so a rebuild has to follow them.
 */
#include "MeasurePrintChartWorkflow.h"

#include "DeviceColorValues.h"
#include "DeviceSDKWrapper.h"
#include "Logger.h"
#include "PatchCollection.h"
#include "Settings.h"
#include "WorkflowModel.h"

#include <QSet>

MeasurePrintChartWorkflow::MeasurePrintChartWorkflow(int workflowType, QObject* parent)
    : WorkFlow(workflowType, parent) {
  setUsesPrinterAndPaper(false);
}

MeasurePrintChartWorkflow::~MeasurePrintChartWorkflow() = default;

// The base getInstance() throws when no workflow is current. That case and a workflow of another
// kind both come back as null, so callers need a single check.
MeasurePrintChartWorkflow* MeasurePrintChartWorkflow::getInstance() {
  try {
    return qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The patches are copies of targetPatch_, so its colour has to be in place before the first
// rebuildChartPatches(). The page count is not touched here.
void MeasurePrintChartWorkflow::setup() {
  chart_.colorSpace = WorkflowModel::testChartColorSpace();
  if (!targetPatch_.addTargetColor(KvCT::RgbColorValue(150, 150, 150)))
    logError(LOG_LOCATION, QStringLiteral("addTargetColor() failed."));
  setNumberPatchRows(18);
  setNumberPatchColumns(28);
}

void MeasurePrintChartWorkflow::rebuildChartPatches() {
  chart_.clearPatches();
  const int rows = numberPatchRows();
  const int columns = numberPatchColumns();
  QList<KvCT::Patch> patches;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      KvCT::Patch patch(targetPatch_);
      patch.location().setPage(1);
      patch.location().setRow(row);
      patch.location().setColumn(column);
      // Ids run down one column before the next begins, from 0 without gaps: with 18 rows, row 5
      // of column 2 gets 2 × 18 + 5 = 41, and the 18 × 28 grid ends at 27 × 18 + 17 = 503.
      patch.location().setSampleId(column * rows + row);
      patches.append(patch);
    }
  }
  chart_.setCorePatches(patches);
}

bool MeasurePrintChartWorkflow::saveCustomAttributes(QMap<QString, QString>& attributes) {
  // The base goes first, so when it refuses, none of the keys below reach the map.
  if (!WorkFlow::saveCustomAttributes(attributes)) {
    logError(LOG_LOCATION, QStringLiteral("saveCustomAttributes() failed."));
    return false;
  }
  attributes.insert(QStringLiteral("NumberPatchRows"), QString::number(numberPatchRows()));
  attributes.insert(QStringLiteral("NumberPatchColumns"), QString::number(numberPatchColumns()));
  attributes.insert(QStringLiteral("NumberPatchPages"), QString::number(numberPatchPages()));
  attributes.insert(QStringLiteral("ColorSpace"), Settings::deviceColorSpaceChoices.value(chart_.colorSpace));
  attributes.insert(QStringLiteral("MeasurementDevice"), chart_.getMeasurementDeviceName());
  attributes.insert(QStringLiteral("MeasurementDeviceSerialNumber"),
                    QString::number(chart_.getMeasurementDeviceSerialNumber()));
  attributes.insert(QStringLiteral("MeasurementMode"), DeviceSDKWrapper::scanModeNames().value(chart_.getMeasurementMode()));
  return true;
}

bool MeasurePrintChartWorkflow::loadCustomAttributes(const QMap<QString, QString>& attributes) {
  if (!WorkFlow::loadCustomAttributes(attributes)) {
    logError(LOG_LOCATION, QStringLiteral("loadCustomAttributes() failed."));
    return false;
  }
  const QStringList requiredKeys = {QStringLiteral("NumberPatchRows"), QStringLiteral("NumberPatchColumns"),
                                    QStringLiteral("NumberPatchPages"), QStringLiteral("MeasurementDevice"),
                                    QStringLiteral("MeasurementDeviceSerialNumber"), QStringLiteral("MeasurementMode")};
  QSet<QString> missing(requiredKeys.begin(), requiredKeys.end());
  const auto is = [](const QString& key, const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    const QString& key = it.key();
    const QString& value = it.value();
    if (is(key, "NumberPatchRows")) {
      // toInt() gives 0 for text that is not a number.
      setNumberPatchRows(value.toInt());
    } else if (is(key, "NumberPatchColumns")) {
      setNumberPatchColumns(value.toInt());
    } else if (is(key, "NumberPatchPages")) {
      setNumberPatchPages(value.toInt());
    } else if (is(key, "MeasurementDevice")) {
      const auto devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(18);
      // A device name that is not in the list falls back to no device, but the key still counts as
      // present.
      chart_.setMeasurementDevice(devices.key(value, eMeasurementDeviceNone));
    } else if (is(key, "MeasurementMode")) {
      chart_.setMeasurementMode(DeviceSDKWrapper::scanModeNames().key(value, 1));
    } else if (!is(key, "MeasurementDeviceSerialNumber")) {
      continue;
    }
    // The set holds the spelling of requiredKeys and remove() is case-sensitive, so a key stored
    // as "numberpatchrows" has to be matched back to "NumberPatchRows" first.
    for (const QString& required : requiredKeys)
      if (is(key, required.toLatin1().constData())) missing.remove(required);
  }
  if (!missing.isEmpty()) {
    QString names;
    for (const QString& key : missing) names += key + QLatin1Char(' ');
    logError(LOG_LOCATION,
             QStringLiteral("MeasurePrintChartWorkflow: missing attributes { %1 }. Some state will not be restored.").arg(names));
    return false;
  }
  return true;
}
