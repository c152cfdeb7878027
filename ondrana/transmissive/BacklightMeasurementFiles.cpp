// The light-box page's files: the light-box measurement file (".lb1xf", a
// film CxF3 document of the measurement model) exported and imported, the
// measurements an ICC profile carries, what the main frame routes here, and
// the CSV logs of an import.
#include "transmissive/BacklightMeasurementView.h"

#include "core/AssetFileNames.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/ChartFileDialog.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>

namespace backlightfiles {

// The file dialogs' filter and the proposed save name both take the suffix from here, so a file
// saved under the proposed name is listed again when the open dialog filters.
const char* const kExtension = ".lb1xf";

// Depends on the running workflow's chart colour space, so the path is worked out at each call and
// not kept.
QString measurementFolder() { return WorkspaceUtilities::measurementsPath(RunningWorkflow::testChartColorSpace()); }

// Gives "Light Box Measurement Files (*.lb1xf)" in English. The pattern stays outside tr(), so a
// translation cannot change what the dialog filters.
QString fileFilter() {
  return BacklightMeasurementView::tr("Light Box Measurement Files ") +
         QStringLiteral("(*%1)").arg(QString::fromLatin1(kExtension));
}

// An empty title falls back to the application's name; of the callers here, the failed save alone
// passes its own.
void inform(MessagePresenter::Kind kind, const QString& text, const QString& title = QString()) {
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(), title.isEmpty() ? Product::applicationName() : title,
                         text);
}

}  // namespace backlightfiles

void BacklightMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString path = ChartFileDialog::getOpenFileName(this, tr("Select Light Box Measurements"),
                                                        backlightfiles::measurementFolder(),
                                                        backlightfiles::fileFilter());
  // A cancelled dialog gives an empty path and ends here. A chosen file takes the same way as a
  // dropped one.
  if (!path.isEmpty())
    onTransmissiveMeasurementsDropped(path);
}

void BacklightMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath) {
  // The file's records take the place of the charts' too: the question first.
  if (!model_ || !MeasurementWidgetForm::confirmLeaving())
    return;
  // Qt stacks override cursors, so each way out from here on has to restore exactly once.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!model_->loadTransmissiveMeasurementFile(measurementsPath, Step::TransmissiveLightSource)) {
    // Restored before the message, so that its box is not shown under the wait cursor.
    QApplication::restoreOverrideCursor();
    backlightfiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load display settings file."));
    return;
  }
  // Sent only after the model has taken the file; a failed load has returned above, before the
  // assets, the logs and the refresh.
  emit sgReadingsKept();
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(backlightfiles::measurementFolder(), measurementsPath))
    emit sgRebuildAssetView(RunningWorkflow::kind());
  // The logs are written from the chart record, so they show what the load left there, not the
  // file's own text. logCollection() does nothing without a record.
  logCollection(KvCT::kPatchKindReflectiveSpot, QStringLiteral("Backlight_RefectiveSpot_import.csv"));
  logCollection(KvCT::kPatchKindEmissiveSpot, QStringLiteral("Backlight_EmissiveSpot_import.csv"));
  logCollection(KvCT::kPatchKindLightTable, QStringLiteral("Backlight_EmissiveScan_import.csv"));
  onUpdateView();
  QApplication::restoreOverrideCursor();
}

// The name alone decides: whatever is not named like an ICC profile is read as a light-box
// measurement file.
void BacklightMeasurementView::onLoadInBackLightMeasurementPage(const QString& fullFileName) {
  if (isIccProfileFileName(fullFileName))
    onProfileDropped(fullFileName);
  else
    onTransmissiveMeasurementsDropped(fullFileName);
}

void BacklightMeasurementView::onProfileDropped(const QString& profileName) {
  if (!model_)
    return;
  // The profile is checked first, so the user is not asked about leaving the present readings for
  // a profile that this workflow does not take.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()) ||
      !MeasurementWidgetForm::confirmLeaving())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The result is held so that the cursor is restored at one place, before either outcome is told.
  const bool loaded = model_->loadMeasurementsFromProfile(profileName, Step::TransmissiveLightSource);
  QApplication::restoreOverrideCursor();
  if (loaded)
    emit sgReadingsKept();
  else
    backlightfiles::inform(MessagePresenter::Kind::Warning, tr("Cannot load measurements from profile"));
  // Runs after a failed load too, so the page again shows what the record now holds.
  onUpdateView();
}

void BacklightMeasurementView::on_exportMeasureDataBtn_clicked() {
  TestChartInfo* record = chart();
  if (!model_ || !record)
    return;
  // One measured colour in the reflective spot is enough to pass; without it nothing is exported,
  // whatever the other collections hold.
  if (!record->hasAnyMeasuredColor(record->getCollectionPatches(KvCT::kPatchKindReflectiveSpot))) {
    backlightfiles::inform(MessagePresenter::Kind::Information, tr("No measurements to save."));
    return;
  }
  // The template may be unread or read whole, but not read in part. Of 40 patches, 0 or 40
  // measured pass, while 12 measured are refused.
  const QList<KvCT::Patch>& table = record->getCollectionPatches(KvCT::kPatchKindLightTable);
  if (record->hasAnyMeasuredColor(table) && !record->hasMeasuredColors(table)) {
    backlightfiles::inform(MessagePresenter::Kind::Information,
                           tr("Not all patches for the light box have measurements."));
    return;
  }
  // The three parts are joined as they are, with no separator added, so the folder path is relied
  // on to end with one.
  const QString proposed =
      backlightfiles::measurementFolder() + tr("Light Box") + QString::fromLatin1(backlightfiles::kExtension);
  const QString path = ChartFileDialog::getSaveFileName(this, tr("Save File"), proposed, backlightfiles::fileFilter());
  if (path.isEmpty())
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = model_->saveMeasurementFile(path);
  QApplication::restoreOverrideCursor();
  if (saved) {
    // The new file may lie in the folder the assets are listed from, so the list is built again.
    emit sgRebuildAssetView(RunningWorkflow::kind());
    // Kept is what the file gives back as this page opens it.
    const std::unique_ptr<TestChartInfo> readBack =
        filereadback::filmDocument(path, *record, Step::TransmissiveLightSource);
    // The read-back record is only lent: the unique_ptr keeps it until this block ends. The three
    // collections are the ones an import logs.
    MeasurementWidgetForm::keepWhatAPageFileReadsBack(
        path, readBack.get(),
        {KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindEmissiveSpot, KvCT::kPatchKindLightTable});
  } else
    backlightfiles::inform(MessagePresenter::Kind::Information, tr("Unable to save the measurements."),
                           tr("Error"));
}
