#include "Tarvo3TransmissiveLightBoxMeasurementView.h"

#include "MessagePresenter.h"
#include "QeTarvoDeviceController.h"
#include "Tarvo3TransmissiveMeasurementModel.h"
#include "Tarvo3TransmissiveMeasurementPageFiles.h"
#include "TestChartInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace tablemeasurementfiles;

Tarvo3TransmissiveLightBoxMeasurementView::Tarvo3TransmissiveLightBoxMeasurementView(
    Tarvo3TransmissiveMeasurementModel* model, QWidget* parent)
    : Tarvo3TransmissiveMeasurementView(model, 0, parent) {}

Tarvo3TransmissiveLightBoxMeasurementView::~Tarvo3TransmissiveLightBoxMeasurementView() = default;

void Tarvo3TransmissiveLightBoxMeasurementView::setupInstructions() {
  setInstructionPicture(QPixmap(QStringLiteral(":/TransmissiveTarvo3/LightBox_Placement.jpeg")));
  if (auto* still = formChild<QLabel>(this, "instructionVideoStillLabel")) still->setPixmap(instructionPicture());
  if (auto* label = formChild<QLabel>(this, "instructionLabel"))
    label->setText(tr("Measure the light box for each patch location using the QeTarvo 3 in spot mode."));
  if (auto* label = formChild<QLabel>(this, "secondaryInstructionLabel"))
    label->setText(
        tr("Make sure the template is taped to the light box and the light box is turned on. Align the light box and "
           "template to the static mat on the QeTarvo table. Click 'Continue' when you are ready to measure."));
  setInstructionVideoName(QStringLiteral("LightBox_Placement"));
}

QPixmap Tarvo3TransmissiveLightBoxMeasurementView::cropMarkTemplatePixmap(int corner, const QString& text) {
  return tablemeasurementfiles::cropMarkTemplatePixmap(corner, text);
}

void Tarvo3TransmissiveLightBoxMeasurementView::showCropMarkPage(int corner) {
  static const char* const texts[] = {
      QT_TR_NOOP("Set position 1:\nMove the arm of the QeTarvo 3 and place the crosshair over the center of the cross "
                 "mark located at the TOP LEFT of the test chart. To record the patch position, click the measurement "
                 "button on the ZaDav 3 PLUS."),
      QT_TR_NOOP("Set position 2:\nMove the arm of the QeTarvo 3 and place the crosshair over the center of the cross "
                 "mark located at the BOTTOM LEFT of the test chart. To record the patch position, click the "
                 "measurement button on the ZaDav 3 PLUS."),
      QT_TR_NOOP("Set position 3:\nMove the arm of the QeTarvo 3 and place the crosshair over the center of the cross "
                 "mark located at the BOTTOM RIGHT of the test chart. To record the patch position, click the "
                 "measurement button on the ZaDav 3 PLUS."),
  };
  auto* stack = formChild<QStackedWidget>(this, "stackedWidget");
  if (QWidget* page = formChild<QWidget>(this, "cropMarkTemplatePage"); stack && page) stack->setCurrentWidget(page);
  if (auto* picture = formChild<QLabel>(this, "cropMarkImageLabel"))
    picture->setPixmap(cropMarkTemplatePixmap(corner, tr(texts[corner - 1])));
}

void Tarvo3TransmissiveLightBoxMeasurementView::deviceControllerStepChanged(
    KorvelDevice::DeviceController* controller, KorvelDevice::DeviceControllerStep step) {
  switch (step) {
    case 101: case 102: case 103:
      showCropMarkPage(int(step) - 100);
      return;
    case 4: {
      auto* table = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(controller);
      if (onCornerPositionsSet(table) == 1) return;
      auto* stack = formChild<QStackedWidget>(this, "stackedWidget");
      if (QWidget* page = formChild<QWidget>(this, "measurementPage"); stack && page) stack->setCurrentWidget(page);
      return;
    }
    default:
      Tarvo3TransmissiveMeasurementView::deviceControllerStepChanged(controller, step);
  }
}

int Tarvo3TransmissiveLightBoxMeasurementView::onCornerPositionsSet(KorvelDevice::QeTarvo3DeviceController* controller) {
  if (!controller) return 0;
  // The cross marks sit one patch inside the outer columns: out to the
  // centres of the outer patches first.
  TestChartInfo* chart = measurementModel() ? measurementModel()->testChartInfo() : nullptr;
  if (chart) controller->widenChartArea(chart->getPatchSizeWidthValue());
  return Tarvo3TransmissiveMeasurementView::onCornerPositionsSet(controller);
}

void Tarvo3TransmissiveLightBoxMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString path = chooseFileToImport(this, lightBoxFiles());
  if (!path.isEmpty()) onTransmissiveMeasurementsDropped(path);
}

void Tarvo3TransmissiveLightBoxMeasurementView::on_exportMeasureDataBtn_clicked() {
  Tarvo3TransmissiveMeasurementModel* model = measurementModel();
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  if (!chart || !spotReadingsToSave(this, *chart)) return;
  if (!chart->hasMeasuredColors(chart->getLightTablePatches())) {
    inform(this, lightBoxFiles().context, QT_TR_NOOP("No light box measurements to save."));
    return;
  }
  saveMeasurements(this, *model, lightBoxFiles());
}

void Tarvo3TransmissiveLightBoxMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath) {
  if (Tarvo3TransmissiveMeasurementModel* model = measurementModel())
    loadMeasurements(this, *model, lightBoxFiles(), measurementsPath);
  emit sgUpdateView();
}
