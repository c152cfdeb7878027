/*
 * Shows the instructions for measuring a printed chart and moves its readings to and from
 * measurement files. The import button only picks a file name and hands it to
 * onTransmissiveMeasurementsDropped, so picked and dropped files load by one path. Export checks
 * the chart record step by step and reaches saveMeasurements only when no check has ended it.
 */
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "common/Pictures.h"

#include "settings/MessagePresenter.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveMeasurementPageFiles.h"
#include "core/TestChartInfo.h"

#include <QLabel>
#include <QPushButton>

using namespace tablemeasurementfiles;

Tarvo3TransmissiveTestChartMeasurementView::Tarvo3TransmissiveTestChartMeasurementView(
    Tarvo3TransmissiveMeasurementModel* model, QWidget* parent)
    : Tarvo3TransmissiveMeasurementView(model, 1, parent) {
  registerPictures();
}

Tarvo3TransmissiveTestChartMeasurementView::~Tarvo3TransmissiveTestChartMeasurementView() = default;

void Tarvo3TransmissiveTestChartMeasurementView::setupInstructions() {
  setInstructionPicture(pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/Tarvo_with_LigtBox_and_Chart.jpeg")));
  ui_.instructionVideoStillLabel->setPixmap(instructionPicture());
  ui_.instructionVideoPlayButton->setText(tr("Place the test chart on the QeTarvo table"));
  ui_.instructionLabel->setText(tr("Measure the test chart using the QeTarvo 3 in spot mode."));
  ui_.secondaryInstructionLabel->setText(
        tr("Align the printed test chart with the template and tape it in place. This will prevent the chart from "
           "moving during measurement. Repeat this process for each page in the test chart. Click 'Continue' when "
           "you are ready to measure."));
  setInstructionVideoName(QStringLiteral("Tarvo_with_LigtBox_and_Chart"));
}

void Tarvo3TransmissiveTestChartMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString path = chooseFileToImport(this, chartFiles());
  if (!path.isEmpty()) onTransmissiveMeasurementsDropped(path);
}

void Tarvo3TransmissiveTestChartMeasurementView::on_exportMeasureDataBtn_clicked() {
  TestChartInfo* record = chart();
  if (!model() || !record || !spotReadingsToSave(this, *record)) return;
  // Light-box readings can be waived: the question comes up only when they are missing, a yes goes
  // on to the chart check below, and a no ends the export with the notice.
  if (!record->hasMeasuredColors(record->getLightTablePatches()) &&
      !MessagePresenter::askYesNo(this, tr("Light Box measured data"),
                                  tr("Warning: light box measurements do not exist. Continue?"))) {
    inform(this, chartFiles().context, QT_TR_NOOP("Not all patches for the light box have measurements."));
    return;
  }
  // Chart readings cannot be waived, so this check ends the export without asking.
  if (!record->hasMeasuredColors(record->getCorePatches())) {
    inform(this, chartFiles().context, QT_TR_NOOP("No test chart measurements to save."));
    return;
  }
  saveMeasurements(this, *model(), chartFiles());
}

void Tarvo3TransmissiveTestChartMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath) {
  // sgReadingsKept goes out only after a load that succeeded; sgUpdateView follows in either case,
  // so listeners refresh even when nothing was loaded.
  if (model() && loadMeasurements(this, *model(), chartFiles(), measurementsPath)) emit sgReadingsKept();
  emit sgUpdateView();
}
