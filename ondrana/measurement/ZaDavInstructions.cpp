#include "ZaDavInstructions.h"

#include "MeasurementModel.h"
#include "ReflectionContainerWidget.h"
#include "TestChartInfo.h"
#include "ZaDavCalibration.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

ZaDavInstructions::ZaDavInstructions(MeasurementModel* model, QWidget* parent) : QWidget(parent), model_(model) {
  handheldpages::registerHandheldImages();
  if (objectName().isEmpty()) setObjectName(QStringLiteral("ZaDavInstructionWidget"));
  resize(460, 497);
  setWindowTitle(tr("Form"));
  ui_.verticalLayout_2 = new QVBoxLayout(this);
  ui_.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  ui_.verticalLayout_2->setSpacing(0);
  ui_.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
  ui_.mainWidget = new QWidget(this);
  ui_.mainWidget->setObjectName(QStringLiteral("mainWidget"));
  ui_.verticalLayout = new QVBoxLayout(ui_.mainWidget);
  ui_.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  ui_.verticalLayout->setSpacing(0);
  ui_.verticalLayout->setContentsMargins(0, 0, 0, 0);
  ui_.verticalLayout_6 = new QVBoxLayout();
  ui_.verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
  ui_.verticalLayout_6->setSpacing(0);
  ui_.widget_5 = new QWidget(ui_.mainWidget);
  ui_.widget_5->setObjectName(QStringLiteral("widget_5"));
  ui_.verticalLayout_23 = new QVBoxLayout(ui_.widget_5);
  ui_.verticalLayout_23->setObjectName(QStringLiteral("verticalLayout_23"));
  ui_.ZaDavMeasureReflWidget = new ReflectionContainerWidget(ui_.widget_5);
  ui_.ZaDavMeasureReflWidget->setObjectName(QStringLiteral("ZaDavMeasureReflWidget"));
  ui_.ZaDavMeasureReflWidget->setMinimumSize(350, 200);
  ui_.verticalLayout_23->addWidget(ui_.ZaDavMeasureReflWidget);
  ui_.verticalLayout_6->addWidget(ui_.widget_5);
  ui_.secondDisplayInstructionsLabel = new QLabel(ui_.mainWidget);
  ui_.secondDisplayInstructionsLabel->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
  ui_.secondDisplayInstructionsLabel->setStyleSheet(QStringLiteral("gray_text"));
  ui_.secondDisplayInstructionsLabel->setScaledContents(false);
  ui_.secondDisplayInstructionsLabel->setAlignment(Qt::AlignCenter);
  ui_.secondDisplayInstructionsLabel->setWordWrap(true);
  ui_.secondDisplayInstructionsLabel->setText(QStringLiteral("DO NOT TRANSLATE THIS TEXT"));
  ui_.verticalLayout_6->addWidget(ui_.secondDisplayInstructionsLabel);
  ui_.verticalLayout_6->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  ui_.verticalLayout->addLayout(ui_.verticalLayout_6);
  ui_.verticalLayout_2->addWidget(ui_.mainWidget);
  QMetaObject::connectSlotsByName(this);

  scannerPicture_ = QPixmap(QStringLiteral(":/deviceimages/ScannerRefMeasure_sm.png"));
  secondGenerationPicture_ = QPixmap(QStringLiteral(":/deviceimages/ZaDavGen2/QeP_ChartMeasure_sm.png"));
  thirdGenerationPicture_ = QPixmap(QStringLiteral(":/Transmissive/ZaDav3_Chart_Measure_NoBacker.png"));
  pictureLabel_ = new QLabel(this);
  pictureLabel_->setAlignment(Qt::AlignCenter);
  ui_.ZaDavMeasureReflWidget->setContentWidget(pictureLabel_);
}

void ZaDavInstructions::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QString secondGeneration = QStringLiteral("ZaDav 2");
  TestChartInfo* chart = model_ ? model_->testChartInfo() : nullptr;
  const QString name = model_ ? (chart ? chart->getMeasurementDeviceName() : QString()) : secondGeneration;
  if (name == secondGeneration)
    picture_ = handheldpages::secondGenerationHandheldConnected() ? secondGenerationPicture_ : scannerPicture_;
  else
    picture_ = thirdGenerationPicture_;
  scaledPicture_ = handheldpages::showScaled(picture_, ui_.ZaDavMeasureReflWidget, pictureLabel_);
}

void ZaDavInstructions::setInstructionsText(const QString& deviceName) {
  QString text;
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
    text = tr("Please make sure the test chart is dry before starting.\nCenter the test chart on the white static "
              "mat on the QeTarvo table.\nClick \"Measure\" and follow the on-screen instructions.");
  }
  ui_.secondDisplayInstructionsLabel->setText(text);
}
