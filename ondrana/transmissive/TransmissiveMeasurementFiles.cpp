// The film chart page's files: the chart measurement files (".tm1xf" for
// the first chart, ".tm2xf" for the second; film CxF3 documents of the
// measurement model) exported and imported, the measurements an ICC profile
// carries, what the main frame routes to steps 61 and 64, and the CSV logs
// of an import. A loaded file also gives the page its phase and white.
#include "transmissive/TransmissiveMeasurementView.h"

#include "core/AssetFileNames.h"
#include "widgets/ChartFileDialog.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementWidgetForm.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"

#include <QApplication>

namespace filmmeasurefiles {

Step currentStep() { return RunningWorkflow::step(); }

QString extension() {
  return currentStep() == Step::TransmissiveMeasurement1 ? QStringLiteral(".tm1xf") : QStringLiteral(".tm2xf");
}

QString measurementFolder() { return WorkspaceUtilities::measurementsPath(RunningWorkflow::testChartColorSpace()); }

void inform(MessagePresenter::Kind kind, const QString& text, const QString& title = QString()) {
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(),
                         title.isEmpty() ? Product::applicationName() : title, text);
}

}  // namespace filmmeasurefiles

void TransmissiveMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString filter = tr("Transmissive Measurements ") + QStringLiteral("(*%1)").arg(filmmeasurefiles::extension());
  const QString path = ChartFileDialog::getOpenFileName(this, tr("Select Transmissive Measurements"),
                                                        filmmeasurefiles::measurementFolder(), filter);
  if (!path.isEmpty())
    onTransmissiveMeasurementsDropped(path, filmmeasurefiles::currentStep());
}

void TransmissiveMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath,
                                                                    Step workflowStep) {
  TestChartInfo* record = chart();
  // The file's records take the place of the chart's: the question first.
  if (!model_ || !record || !MeasurementWidgetForm::confirmLeaving())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!model_->loadTransmissiveMeasurementFile(measurementsPath, workflowStep)) {
    filmmeasurefiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load transmissive measurements file."));
    QApplication::restoreOverrideCursor();
    return;
  }
  emit sgReadingsKept();
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(filmmeasurefiles::measurementFolder(), measurementsPath))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  record->setInkLimit(record->getInkLimit());
  // By the step shown, not the file's: the page goes on from there.
  if (filmmeasurefiles::currentStep() == Step::TransmissiveMeasurement1) {
    chartPhase_ = FirstChart;
    logCollection(KvCT::kPatchKindCore, QStringLiteral("Trans_Chart1_import.csv"));
  } else {
    chartPhase_ = SecondChart;
    logCollection(KvCT::kPatchKindSecondChart, QStringLiteral("Trans_Chart2_import.csv"));
  }
  if (!record->getCorePatches().isEmpty())
    takeWhiteFrom(record->getCorePatches().first());
  onUpdateView();
  QApplication::restoreOverrideCursor();
}

void TransmissiveMeasurementView::onLoadInFirstMeasurementPage(const QString& fullFileName) {
  if (isIccProfileFileName(fullFileName))
    onProfileDropped(fullFileName, Step::TransmissiveMeasurement1);
  else
    onTransmissiveMeasurementsDropped(fullFileName, Step::TransmissiveMeasurement1);
}

void TransmissiveMeasurementView::onLoadInSecondMeasurementPage(const QString& fullFileName) {
  if (isIccProfileFileName(fullFileName))
    onProfileDropped(fullFileName, Step::TransmissiveMeasurement2);
  else
    onTransmissiveMeasurementsDropped(fullFileName, Step::TransmissiveMeasurement2);
}

void TransmissiveMeasurementView::onTransmissiveMeasurement2Dropped(const QString& fileName) {
  onTransmissiveMeasurementsDropped(fileName, filmmeasurefiles::currentStep());
}

void TransmissiveMeasurementView::onProfileDropped(const QString& profileName, Step workflowStep) {
  if (!model_)
    return;
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()) ||
      !MeasurementWidgetForm::confirmLeaving())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = model_->loadMeasurementsFromProfile(profileName, workflowStep);
  QApplication::restoreOverrideCursor();
  if (loaded)
    emit sgReadingsKept();
  else
    filmmeasurefiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load measurements from profile"));
  onUpdateView();
}

void TransmissiveMeasurementView::on_exportMeasureDataBtn_clicked() {
  TestChartInfo* record = chart();
  if (!model_ || !record)
    return;
  const bool first = filmmeasurefiles::currentStep() == Step::TransmissiveMeasurement1;
  if (first) {
    if (record->getMediaType() != 0 && !record->hasAnyMeasuredColor(record->getReflectiveBackspotPatches())) {
      filmmeasurefiles::inform(MessagePresenter::Kind::Information, tr("No measurements to save."));
      return;
    }
  }
  // A chart measured in part would be written without its readings: the
  // second chart is refused as the first is.
  const QList<KvCT::Patch>& measured = first ? record->getCorePatches() : record->getSecondChartPatches();
  if (record->hasAnyMeasuredColor(measured) && !record->hasMeasuredColors(measured)) {
    filmmeasurefiles::inform(MessagePresenter::Kind::Information, tr("Not all patches have measurements."));
    return;
  }
  const QString extension = filmmeasurefiles::extension();
  const QString proposed = filmmeasurefiles::measurementFolder() +
                           (first ? tr("TransmissiveMeasurements1") : tr("TransmissiveMeasurements2")) + extension;
  const QString filter = tr("Transmissive Measurement Files ") + QStringLiteral("(*%1)").arg(extension);
  const QString path = ChartFileDialog::getSaveFileName(this, tr("Save File"), proposed, filter);
  if (path.isEmpty())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = model_->saveMeasurementFile(path);
  QApplication::restoreOverrideCursor();
  if (saved) {
    emit sgRebuildAssetView(RunningWorkflow::kind());
    // Kept is what the file gives back as this page opens it: the first
    // chart's file keeps its chart and the film's substrate, the second's
    // its chart.
    const std::unique_ptr<TestChartInfo> readBack =
        filereadback::filmDocument(path, *record, filmmeasurefiles::currentStep());
    MeasurementWidgetForm::keepWhatAPageFileReadsBack(
        path, readBack.get(),
        first ? QStringList{KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot}
              : QStringList{KvCT::kPatchKindSecondChart});
  } else
    filmmeasurefiles::inform(MessagePresenter::Kind::Information, tr("Unable to save the measurements."),
                             tr("Error"));
}
