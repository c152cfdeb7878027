// The table spot page's files: the two readings exported and imported as a
// spot measurement file (".smxf", a film CxF3 document of the measurement
// model) with the CSV logs of an import, the readings a film profile
// carries, and what the asset tree and the step's drops hand the page.
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "widgets/WidgetHooks.h"

#include "core/AssetFileNames.h"
#include "widgets/ChartFileDialog.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementWidgetForm.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>

namespace tablespotfiles {

const char* const kExtension = ".smxf";

void inform(MessagePresenter::Kind kind, const QString& text, const QString& title = QString()) {
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(),
                         title.isEmpty() ? Product::applicationName() : title, text);
}

// The two readings are all a spot file stands for: the chart's and the
// template's readings of an earlier run do not belong to them.
void clearChartAndTemplateReadings(TestChartInfo& chart) {
  chart.clearMeasurements({QString(KvCT::kPatchKindCore)});
  chart.clearMeasurements({QString(KvCT::kPatchKindLightTable)});
}

}  // namespace tablespotfiles

QString Tarvo3TransmissiveSpotMeasurementView::spotFileFolder() {
  return WorkspaceUtilities::tableTransmissiveMeasurementsPath(RunningWorkflow::testChartColorSpace());
}

QString Tarvo3TransmissiveSpotMeasurementView::spotFileFilter() {
  return tr("Spot Measurement Files ") + QStringLiteral("(*%1)").arg(QLatin1String(tablespotfiles::kExtension));
}

void Tarvo3TransmissiveSpotMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString path =
      ChartFileDialog::getOpenFileName(this, tr("Select Spot Measurements"), spotFileFolder(), spotFileFilter());
  if (!path.isEmpty()) onTransmissiveMeasurementsDropped(path);
}

void Tarvo3TransmissiveSpotMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath) {
  TestChartInfo* chart = record();
  // The file's two readings come with the chart's and the template's gone:
  // the question first.
  if (!model_ || !chart || !WidgetHooks::readingsMayGo()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = model_->loadTransmissiveMeasurementFile(measurementsPath, Step::TarvoTransMeasureMedia);
  QApplication::restoreOverrideCursor();
  if (loaded) {
    // Offered for the assets only once read: a broken file must not replace
    // one of the same name there.
    if (WorkspaceUtilities::copyFileToAssets(spotFileFolder(), measurementsPath)) WidgetHooks::assetsChanged();
    tablespotfiles::clearChartAndTemplateReadings(*chart);
    QString substrate = QStringLiteral("Tarvo3_Substrate_Spot_import.csv");
    Utilities::writeMeasurementLog(chart->getReflectiveBackspotPatches(), substrate, true);
    QString lightBox = QStringLiteral("Tarvo3_Lightbox_Off_Spot_import.csv");
    Utilities::writeMeasurementLog(chart->getReflectiveSpotPatches(), lightBox, true);
    emit sgReadingsKept();
  } else {
    tablespotfiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load measurement file."));
  }
  // The model refreshes the page only after a load that succeeded; a load
  // that failed left the record, and so the run's readings, as they were.
  onUpdateView();
  emit sgUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::onProfileDropped(const QString& profileName) {
  TestChartInfo* chart = record();
  if (!model_ || !chart) return;
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()) ||
      !WidgetHooks::readingsMayGo())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = model_->loadMeasurementsFromProfile(profileName, Step::TarvoTransMeasureMedia);
  QApplication::restoreOverrideCursor();
  if (loaded) {
    tablespotfiles::clearChartAndTemplateReadings(*chart);
    emit sgReadingsKept();
  } else {
    tablespotfiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load measurements from profile"));
  }
  onUpdateView();
  emit sgUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::onLoadInSpotMeasurementViewPage(const QString& fullFileName) {
  if (isIccProfileFileName(fullFileName))
    onProfileDropped(fullFileName);
  else
    onTransmissiveMeasurementsDropped(fullFileName);
}

void Tarvo3TransmissiveSpotMeasurementView::on_exportMeasureDataBtn_clicked() {
  if (!model_) return;
  if (!isSubstrateMeasured()) {
    tablespotfiles::inform(MessagePresenter::Kind::Information, tr("No substrate measurements to save."));
    return;
  }
  if (!isLightBoxMeasured()) {
    tablespotfiles::inform(MessagePresenter::Kind::Information, tr("No light box measurements to save."));
    return;
  }
  const QString proposed = spotFileFolder() + tr("Spot Measurements") + QLatin1String(tablespotfiles::kExtension);
  const QString path = ChartFileDialog::getSaveFileName(this, tr("Save File"), proposed, spotFileFilter());
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = model_->saveMeasurementFile(path);
  QApplication::restoreOverrideCursor();
  if (!saved) {
    tablespotfiles::inform(MessagePresenter::Kind::Information, tr("Unable to save the measurements."), tr("Error"));
    return;
  }
  WidgetHooks::assetsChanged();
  // Kept is what the file gives back as this page opens it: its two
  // readings alone.
  const TestChartInfo* chart = record();
  std::unique_ptr<TestChartInfo> readBack =
      chart ? filereadback::filmDocument(path, *chart, Step::TarvoTransMeasureMedia) : nullptr;
  if (readBack) tablespotfiles::clearChartAndTemplateReadings(*readBack);
  MeasurementWidgetForm::keepWhatAPageFileReadsBack(
      path, readBack.get(), {KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot});
}
