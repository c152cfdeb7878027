#pragma once
// The main frame's single calls into pages and models by operation name, as
// data: the role of the object, the operation under the name its owner gives
// it, and the argument and result types. Where the frame's own word for an
// operation differs from the owner's, the row maps it (the enumerator is the
// frame's word, the row the owner's name). Every such call goes through its
// row, so a test that resolves the rows against the pages' meta-objects
// checks exactly what the frame calls.

#include "app/PageCalls.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QString>

#include <vector>

namespace MainFrameCalls {

enum class Kind {
  Invoke,    // a slot, signal or invokable, called directly
  Property,  // a property, written
  Signal,    // a signal the frame passes one of its own on to
};

struct Call {
  const char* role;
  const char* operation;
  // Parameter types, normalised and comma separated.
  const char* arguments = "";
  // The type the operation answers and the frame reads; empty: none read.
  const char* result = "";
  Kind kind = Kind::Invoke;
};

enum class Op {
  // Routing of files and profiles.
  AssetFolderOf,
  FirstTransmissiveChart,
  SecondTransmissiveChart,
  DeviceLinkProfileDropped,
  DisplayMeasurementsFromProfile,
  RezParametersFromProfile,
  BacklightFromProfile,
  ScanningTableGreenChecks,
  MeasurementsFromProfile,
  DisplayProfileLoad,
  LightingFromProfile,
  PrinterSettingsFromProfile,
  TransmissiveSettingsFromProfile,
  PrinterProfileLoad,
  TransmissiveProfileLoad,
  RebuildAssetView,
  ShowPatch,
  GenerateTransmissivePatches,
  ScanningTableFileSelected,
  // Starting workflows.
  PatchViewerEmissive,
  PrinterSettingsDefaults,
  PatchSetUpdateHold,
  TestChartUpdateHold,
  ProofActiveProfile,
  TakeIterationFileName,
  PatchSetProfileDropped,
  PatchSetLocked,
  PatchSetWriteProtected,
  TestChartRecord,
  RebuildWorkflowSelector,
  // Switching steps.
  UpdateDeviceView,
  ScanningTableShowStep,
  AmbientInstrument,
  DisplayQAMeasurementChart,
  QAReportChart,
  DataCompareChart,
  ResetDisplayMeasurementInfo,
  ScanningTableHelpTopic,
  // Making the pages.
  AssetViewModel,
  SavedWorkflowViewModel,
  InfoDetailsAssetsModel,
  AssetViewClearSelection,
  QAReportTitle,
  QAReportToolMode,
  QAReportResetDataSetLabel,
  QAReportSecondDataSetShown,
  DataCompareTitle,
  DataCompareToolMode,
  DataCompareResetDataSetLabel,
  DataCompareSecondDataSetShown,
  LauncherLayout,
  DisplayOptionsFollowWindow,
};

// The row of an operation.
const Call& call(Op op);
// Every row, in the order of Op.
const std::vector<Call>& calls();

// The normalised signature of a row's operation.
QByteArray signature(const Call& row);

// Calls a row's operation on target right away with Q_ARG/Q_RETURN_ARG
// arguments of the row's types. A missing operation, or one that does not
// take these arguments, is skipped and logged once under who.
template <typename... Args>
bool invoke(QObject* target, const QString& who, const Call& row, Args... args) {
  if (!target)
    return false;
  if (!PageCalls::hasMethod(target, row.operation)) {
    PageCalls::reportMissing(who, QString::fromLatin1(row.operation));
    return false;
  }
  const QMetaObject* meta = target->metaObject();
  const int index = meta->indexOfMethod(signature(row).constData());
  if (index >= 0 && meta->method(index).invoke(target, Qt::DirectConnection, args...))
    return true;
  PageCalls::reportMissing(who, QString::fromLatin1(row.operation) + QStringLiteral(" for these arguments"));
  return false;
}

} // namespace MainFrameCalls
