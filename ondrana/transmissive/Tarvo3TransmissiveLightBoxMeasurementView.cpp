/*
 * Runs the light-box measuring page: its instructions, the pictures shown while the corners are
 * taught, and the import and export of its readings. The device controller's steps drive it: a
 * corner step brings up a picture, the step after the corners checks the positions, and the rest
 * goes to the base page. Files pass through the shared helpers of tablemeasurementfiles, called
 * with the light-box file kind, and a dropped file takes the same path as one chosen in the
 * dialog.
 */
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "common/Pictures.h"

#include "settings/MessagePresenter.h"
#include "instruments/QeTarvoDeviceController.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveMeasurementPageFiles.h"
#include "core/TestChartInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace tablemeasurementfiles;

Tarvo3TransmissiveLightBoxMeasurementView::Tarvo3TransmissiveLightBoxMeasurementView(
    Tarvo3TransmissiveMeasurementModel* model, QWidget* parent)
    : Tarvo3TransmissiveMeasurementView(model, 0, parent) {
  // The pictures lie in a Qt resource that has to be registered before a ":/TransmissiveTarvo3"
  // path is looked up.
  registerPictures();
}

Tarvo3TransmissiveLightBoxMeasurementView::~Tarvo3TransmissiveLightBoxMeasurementView() = default;

void Tarvo3TransmissiveLightBoxMeasurementView::setupInstructions() {
  setInstructionPicture(pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/LightBox_Placement.jpeg")));
  ui_.instructionVideoStillLabel->setPixmap(instructionPicture());
  ui_.instructionLabel->setText(tr("Measure the light box for each patch location using the QeTarvo 3 in spot mode."));
  ui_.secondaryInstructionLabel->setText(
        tr("Make sure the template is taped to the light box and the light box is turned on. Align the light box and "
           "template to the static mat on the QeTarvo table. Click 'Continue' when you are ready to measure."));
  setInstructionVideoName(QStringLiteral("LightBox_Placement"));
}

QPixmap Tarvo3TransmissiveLightBoxMeasurementView::cropMarkTemplatePixmap(int corner, const QString& text) {
  return tablemeasurementfiles::cropMarkTemplatePixmap(corner, text);
}

void Tarvo3TransmissiveLightBoxMeasurementView::showCropMarkPage(int corner) {
  // QT_TR_NOOP merely marks the texts for translation; tr() below translates the chosen one when
  // the page is shown, so it follows the language in use then.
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
  ui_.stackedWidget->setCurrentWidget(ui_.cropMarkTemplatePage);
  // Corners count from 1 and the array from 0: corner 3 takes texts[2]. A corner outside 1 to 3
  // would read past the array.
  QPixmap picture = cropMarkTemplatePixmap(corner, tr(texts[corner - 1]));
  // Whole within the page's room for it, however small the window.
  const QSize room = ui_.cropMarkImageLabel->contentsRect().size();
  // Pictures are shrunk, never enlarged: 1000 x 800 in a room of 500 x 500 becomes 500 x 400,
  // while 400 x 300 stays as it is. A room without width or height leaves the picture unscaled.
  if (!picture.isNull() && room.width() > 0 && room.height() > 0 &&
      (picture.width() > room.width() || picture.height() > room.height()))
    picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  ui_.cropMarkImageLabel->setPixmap(picture);
}

void Tarvo3TransmissiveLightBoxMeasurementView::deviceControllerStepChanged(
    DeviceController* controller, DeviceControllerStep step) {
  switch (step) {
    case 101: case 102: case 103:
      // Step 102, for example, shows corner 2.
      showCropMarkPage(int(step) - 100);
      return;
    case 4: {
      // The cast gives null for a controller of another type; onCornerPositionsSet then answers 0
      // and the measuring page is shown.
      auto* table = dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(controller);
      // An answer of 1 means the corners are to be taught again, so the page stays as it is.
      if (onCornerPositionsSet(table) == 1) return;
      ui_.stackedWidget->setCurrentWidget(ui_.measurementPage);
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
  TestChartInfo* record = chart();
  // Widening has to come before the base's check, which would otherwise compare the cross marks
  // with the outer patch centres.
  if (record) controller->widenChartArea(record->getPatchSizeWidthValue());
  return Tarvo3TransmissiveMeasurementView::onCornerPositionsSet(controller);
}

void Tarvo3TransmissiveLightBoxMeasurementView::on_importMeasureDataBtn_clicked() {
  // The path is empty when the dialog was cancelled; nothing is loaded then.
  const QString path = chooseFileToImport(this, lightBoxFiles());
  if (!path.isEmpty()) onTransmissiveMeasurementsDropped(path);
}

void Tarvo3TransmissiveLightBoxMeasurementView::on_exportMeasureDataBtn_clicked() {
  TestChartInfo* record = chart();
  // The spot readings are asked for first, and spotReadingsToSave tells the user itself which one
  // is missing. The light-box readings are looked at after that, so one message appears at a time.
  if (!model() || !record || !spotReadingsToSave(this, *record)) return;
  if (!record->hasMeasuredColors(record->getLightTablePatches())) {
    inform(this, lightBoxFiles().context, QT_TR_NOOP("No light box measurements to save."));
    return;
  }
  saveMeasurements(this, *model(), lightBoxFiles());
}

void Tarvo3TransmissiveLightBoxMeasurementView::onTransmissiveMeasurementsDropped(const QString& measurementsPath) {
  // sgReadingsKept goes out only after a successful load, the view update in either case.
  if (model() && loadMeasurements(this, *model(), lightBoxFiles(), measurementsPath)) emit sgReadingsKept();
  emit sgUpdateView();
}
