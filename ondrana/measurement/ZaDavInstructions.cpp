/*
 * Shows one of three handheld pictures with its reflection, above instructions worded for the
 * instrument. The constructor builds the form and loads all three pictures once; the choice among
 * them is made in resizeEvent, from the chart's device name and the connected hardware. The text
 * is set separately by setInstructionsText, so picture and text agree only if the caller passes
 * the name of the chart's device. A new model shows in the picture at the next resize.
 */
#include "measurement/ZaDavInstructions.h"
#include "common/Pictures.h"

#include "measurement/MeasurementModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/TestChartInfo.h"
#include "measurement/ZaDavCalibration.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

ZaDavInstructions::ZaDavInstructions(MeasurementModel* model, QWidget* parent) : QWidget(parent), model_(model) {
  handheldpages::registerHandheldImages();
  if (objectName().isEmpty()) setObjectName(QStringLiteral("ZaDavInstructionWidget"));
  resize(460, 497);
  setWindowTitle(tr("Form"));
  ui_ = handheldpages::buildPictureForm(
      this, {"widget_5", "verticalLayout_23", "ZaDavMeasureReflWidget", QSizePolicy::Expanding});
  // A placeholder kept out of translation; setInstructionsText replaces it.
  ui_.secondDisplayInstructionsLabel->setText(QStringLiteral("DO NOT TRANSLATE THIS TEXT"));
  QMetaObject::connectSlotsByName(this);

  scannerPicture_ = pictures::pixmap(QStringLiteral(":/deviceimages/ScannerRefMeasure_sm.png"));
  secondGenerationPicture_ = pictures::pixmap(QStringLiteral(":/deviceimages/ZaDavGen2/QeP_ChartMeasure_sm.png"));
  thirdGenerationPicture_ = pictures::pixmap(QStringLiteral(":/Transmissive/ZaDav3_Chart_Measure_NoBacker.png"));
  // The label has to exist and sit inside the reflection container before the first resize, which
  // draws the scaled picture into it.
  pictureLabel_ = new QLabel(this);
  pictureLabel_->setAlignment(Qt::AlignCenter);
  ui_.reflection->setContentWidget(pictureLabel_);
}

void ZaDavInstructions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QString secondGeneration = QStringLiteral("ZaDav 2");
  TestChartInfo* chart = model_ ? model_->testChartInfo() : nullptr;
  // Without a model the page behaves as for "ZaDav 2". With a model but no chart the name is
  // empty, which leads to the third-generation picture.
  const QString name = model_ ? (chart ? chart->getMeasurementDeviceName() : QString()) : secondGeneration;
  // The name "ZaDav 2" covers both older generations, so the connected hardware decides between
  // their pictures. Every other name gets the third-generation picture.
  if (name == secondGeneration)
    picture_ = handheldpages::secondGenerationHandheldConnected() ? secondGenerationPicture_ : scannerPicture_;
  else
    picture_ = thirdGenerationPicture_;
  // Scaled from the full-size picture_ each time, not from the last scaledPicture_, so shrinking
  // and enlarging the window does not blur it step by step.
  scaledPicture_ = handheldpages::showScaled(picture_, ui_.reflection, pictureLabel_);
}

void ZaDavInstructions::setInstructionsText(const QString& deviceName) {
  QString text;
  // This name must match exactly, while "ZaDav 3" below may be part of a longer name. Only this
  // text mentions the clip on the clipboard.
  if (deviceName == QLatin1String("ZaDav 2")) {
    text = tr("Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the "
              "clipboard.\n\nCenter the top row of test chart under the ruler. \n\nPosition the %1 over the white "
              "patch on either side of the first row. Click and hold the measure button on the device until you "
              "hear a beep. Slide the device across the row and release the measure button once you are on the "
              "opposite white patch. If you hear multiple beeps, repeat the operation otherwise move to the next "
              "row.")
               .arg(deviceName);
  } else if (deviceName.contains(QLatin1String("ZaDav 3"))) {
    text = tr("Please make sure the test chart is dry before starting.\n\nCenter the top row of test chart under "
              "the ruler. \n\nPosition the %1 over the white patch on either side of the first row. Click and hold "
              "the measure button on the device until you hear a beep. Slide the device across the row and release "
              "the measure button once you are on the opposite white patch. If you hear multiple beeps, repeat the "
              "operation otherwise move to the next row.")
               .arg(deviceName);
  } else {
    // Any other name, an empty one included, gets the text for the measuring table, which has no
    // place for the device name.
    text = tr("Please make sure the test chart is dry before starting.\nCenter the test chart on the white static "
              "mat on the QeTarvo table.\nClick \"Measure\" and follow the on-screen instructions.");
  }
  ui_.secondDisplayInstructionsLabel->setText(text);
}
