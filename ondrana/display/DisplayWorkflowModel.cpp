/*
 * Saves and loads the display run's options and measurements as one workflow document.
 * registerWithWorkflowModel gives the workflow model two callbacks, which lead to saveWorkflow and
 * loadDroppedWorkflow. Both work directly on the shared records and answer false when either
 * record is absent. A successful load goes on to rebuild the profile object and notify the views.
 */
#include "display/DisplayWorkflowModel.h"

#include "core/MultiLogger.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowNames.h"
#include "workflow/WorkflowModel.h"

#include <QFileInfo>
#include <QPointer>

DisplayWorkflowModel::DisplayWorkflowModel(QObject* parent, DisplayProfileOptionsInfo* options,
                                           DisplayMeasurementInfo* info)
    : QObject(parent), options_(options), info_(info) {}

bool DisplayWorkflowModel::saveWorkflow(const QString& filePath, const QMap<QString, QString>& attributes) {
  if (!options_ || !info_)
    return false;
  Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
  file.setWorkflowMode(true);
  return file.saveWithAttributes(*options_, *info_, attributes, filePath, true, RunningWorkflow::kind());
}

bool DisplayWorkflowModel::loadDroppedWorkflow(const QString& filePath, QMap<QString, QString>& attributes) {
  if (!options_ || !info_)
    return false;
  // Reads into a copy, so the caller's attributes are untouched when the file does not open.
  QMap<QString, QString> read = attributes;
  Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
  file.setWorkflowMode(true);
  if (!file.openWithAttributes(filePath, *options_, *info_, read, Cxf3DisplayMeasurementFile::kWorkflowStep))
    return false;
  attributes = read;
  // Office.Left.dwxf is the settings "Office.Left".
  const QString name = QFileInfo(filePath).completeBaseName();
  options_->name = name;
  // The profile object follows the file's own kind when it names a display
  // or projector run; the kind of the moment may still be another's.
  WorkflowKind type = WorkflowNames::typeForName(attributes.value(QStringLiteral("WorkflowType")));
  if (!isDisplayProfiling(type))
    type = RunningWorkflow::kind();
  // Built before the signals are emitted, so directly connected views already find the new name
  // and profile when they react.
  DisplayProfileEngine::buildDisplayProfile(*options_, *info_, type);
  emit sgUpdateIndependentTitleString(name);
  emit sgWorkflowDropped();
  return true;
}

QString DisplayWorkflowModel::profileName() const { return options_ ? options_->profileName : QString(); }

void DisplayWorkflowModel::registerWithWorkflowModel() {
  // The callbacks may be held longer than this model lives. QPointer becomes null when the model
  // is destroyed, so a late call answers false instead of reaching a deleted object.
  QPointer<DisplayWorkflowModel> self(this);
  WorkflowModel::setDisplayWorkflowFiles(
      this,
      [self](const QString& path, QMap<QString, QString>& attributes) {
        return self && self->saveWorkflow(path, attributes);
      },
      [self](const QString& path, QMap<QString, QString>& attributes) {
        return self && self->loadDroppedWorkflow(path, attributes);
      });
}
