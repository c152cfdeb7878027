// The table's spot page: its form, showing and hiding, the page flow, the
// table's steps, calibration, readings, errors and the banner.
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControls.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/LightBoxResources.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "transmissive/PlayVideoWidget.h"
#include "instruments/QeTarvoDeviceController.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveResources.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/MeasurementColorValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initTableSpotImages() { Q_INIT_RESOURCE(TableSpotImages); }

namespace tablespotpage {

// Looks texts up under the view's class name, so that the form and the free helpers share one
// translation context with the view's own strings.
QString text(const char* source) { return QCoreApplication::translate("Tarvo3TransmissiveSpotMeasurementView", source); }

QLabel* wrappedLabel(const QString& name, const QString& content, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

// The picture is fitted into a square without distortion: with a side of 300, an image of 600 ×
// 400 becomes 300 × 200 and sits in the centre.
QLabel* pictureLabel(const QString& name, const QString& resource, int side, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFixedSize(side, side);
  label->setAlignment(Qt::AlignCenter);
  label->setPixmap(QPixmap(resource).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return label;
}

// The object name is more than a label: connectSlotsByName matches it, so a button named
// "reconnectButton" is tied to on_reconnectButton_clicked.
QPushButton* button(const QString& name, const QString& content, QWidget* parent) {
  auto* b = new QPushButton(content, parent);
  b->setObjectName(name);
  return b;
}

// The stack takes the page in as its child. The flow switches pages by pointer and not by index,
// so the order of these calls may change.
QWidget* stackPage(const QString& name, QStackedWidget* stack) {
  auto* page = new QWidget(stack);
  page->setObjectName(name);
  stack->addWidget(page);
  return page;
}

TitleWidget* banner(const QString& name, QWidget* parent) {
  auto* title = new TitleWidget(parent);
  title->setObjectName(name);
  title->setMinimumHeight(44);
  return title;
}

}  // namespace tablespotpage

using namespace tablespotpage;
using KorvelDevice::QeTarvo3DeviceController;

// Builds the whole page in code: a fixed column at the left and a stack of pages at the right, one
// for each state of the flow. The page passed in is the view itself, whose slots are connected by
// name at the end.
void Tarvo3TransmissiveSpotMeasurementForm::setupUi(QWidget* page) {
  page->setObjectName(QStringLiteral("Tarvo3TransmissiveSpotMeasurementForm"));
  auto* outer = new QHBoxLayout(page);

  // Left: import, the measurement mode, the two rows, export.
  auto* side = new QWidget(page);
  side->setFixedWidth(400);
  auto* left = new QVBoxLayout(side);
  importMeasureDataBtn = button(QStringLiteral("importMeasureDataBtn"), text("Import Measured Data"), side);
  left->addWidget(importMeasureDataBtn);
  instrumentButton = button(QStringLiteral("instrumentButton"), text("MEASUREMENT MODE"), side);
  instrumentButton->setFlat(true);
  instrumentButton->setCheckable(true);
  // Starts checked because the mode area below it starts visible; on_instrumentButton_clicked
  // keeps the two in step from then on.
  instrumentButton->setChecked(true);
  instrumentButton->setIcon(pictures::icon(QStringLiteral(":/Expert close.png")));
  left->addWidget(instrumentButton);
  measurementInstrumentWidget = new QWidget(side);
  measurementInstrumentWidget->setObjectName(QStringLiteral("measurementInstrumentWidget"));
  auto* modeLayout = new QVBoxLayout(measurementInstrumentWidget);
  MModeWidget = new QWidget(measurementInstrumentWidget);
  MModeWidget->setObjectName(QStringLiteral("MModeWidget"));
  MModeWidget->setWhatsThis(QStringLiteral("measurementmode"));
  auto* modes = new QVBoxLayout(MModeWidget);
  spotModeTransmissive = new QRadioButton(text("Spot (Reflective)"), MModeWidget);
  spotModeTransmissive->setObjectName(QStringLiteral("spotModeTransmissive"));
  spotModeTransmissive->setChecked(true);
  modes->addWidget(spotModeTransmissive);
  modeLayout->addWidget(MModeWidget);
  left->addWidget(measurementInstrumentWidget);
  label_10 = wrappedLabel(QStringLiteral("label_10"), text("MEASUREMENTS NEEDED"), side);
  left->addWidget(label_10);
  reflectiveMediaSpotMeasureStatus = new TransmissiveMeasurementsStatusWidget(side);
  reflectiveMediaSpotMeasureStatus->setObjectName(QStringLiteral("reflectiveMediaSpotMeasureStatus"));
  left->addWidget(reflectiveMediaSpotMeasureStatus);
  reflectiveSpotOffMeasureStatus = new TransmissiveMeasurementsStatusWidget(side);
  reflectiveSpotOffMeasureStatus->setObjectName(QStringLiteral("reflectiveSpotOffMeasureStatus"));
  left->addWidget(reflectiveSpotOffMeasureStatus);
  exportMeasureDataBtn = button(QStringLiteral("exportMeasureDataBtn"), text("Export Measured Data"), side);
  left->addWidget(exportMeasureDataBtn);
  left->addStretch(1);
  checkBoxShowDeviceStatus = new QCheckBox(text("Show Device Status Details"), side);
  checkBoxShowDeviceStatus->setObjectName(QStringLiteral("checkBoxShowDeviceStatus"));
  checkBoxShowDeviceStatus->setChecked(true);
  left->addWidget(checkBoxShowDeviceStatus);
  outer->addWidget(side);

  stackedWidget = new QStackedWidget(page);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  // The stretch of 1 gives the stack all the width that the 400 pixels of the left column leave.
  outer->addWidget(stackedWidget, 1);

  instructionsPage = stackPage(QStringLiteral("instructionsPage"), stackedWidget);
  {
    auto* layout = new QVBoxLayout(instructionsPage);
    // The still picture has a layout of its own so that the video can play in the same place and
    // the picture can return afterwards.
    instructionReflectionLayout = new QVBoxLayout;
    instructionReflectionLayout->setObjectName(QStringLiteral("instructionReflectionLayout"));
    instructionVideoStillLabel =
        pictureLabel(QStringLiteral("instructionVideoStillLabel"),
                     QStringLiteral(":/TransmissiveTarvo3/Tarvo_with_LightBox_and_Template.jpeg"), 390, instructionsPage);
    instructionReflectionLayout->addWidget(instructionVideoStillLabel, 0, Qt::AlignHCenter);
    layout->addLayout(instructionReflectionLayout);
    instructionVideoPlayButton = button(QStringLiteral("instructionVideoPlayButton"),
                                        text("Place the light box on the QeTarvo table"), instructionsPage);
    layout->addWidget(instructionVideoPlayButton, 0, Qt::AlignHCenter);
    instructionLabel = wrappedLabel(
        QStringLiteral("instructionLabel"),
        text("Tape the printed template to the light box and place the light box on the QeTarvo table."),
        instructionsPage);
    layout->addWidget(instructionLabel);
    secondaryInstructionLabel = wrappedLabel(
        QStringLiteral("secondaryInstructionLabel"),
        text("Adjust the height of the QeTarvo 3 table arm to accommodate the thickness of the light box. QeTarvo "
             "Z-axis spacers can be added to raise the arm higher for taller light boxes. Align the light box and "
             "template with the measurement area of the QeTarvo 3 table, place the light box on the QeTarvo 3 table "
             "and turn the light box off. Click 'Continue' when you are ready to measure."),
        instructionsPage);
    layout->addWidget(secondaryInstructionLabel);
    instructionContinueBtn = button(QStringLiteral("instructionContinueBtn"), text("Continue"), instructionsPage);
    layout->addWidget(instructionContinueBtn, 0, Qt::AlignRight);
    layout->addStretch(1);
  }

  measurementsDonePage = stackPage(QStringLiteral("measurementsDonePage"), stackedWidget);
  {
    auto* layout = new QVBoxLayout(measurementsDonePage);
    layout->addWidget(pictureLabel(QStringLiteral("donePictureLabel"),
                                   QStringLiteral(":/TransmissiveTarvo3/HighProfile_Spacer.jpeg"), 300,
                                   measurementsDonePage),
                      0, Qt::AlignHCenter);
    instructionLabel2 = wrappedLabel(QStringLiteral("instructionLabel2"), text("Spot measurements are complete."),
                                     measurementsDonePage);
    layout->addWidget(instructionLabel2);
    secondaryInstructionLabel2 = wrappedLabel(
        QStringLiteral("secondaryInstructionLabel2"),
        text("Proceed to the next step of the workflow or click 'Measure Again' to re-measure."), measurementsDonePage);
    layout->addWidget(secondaryInstructionLabel2);
    layout->addStretch(1);
  }

  reconnectPage = stackPage(QStringLiteral("reconnectPage"), stackedWidget);
  {
    auto* layout = new QVBoxLayout(reconnectPage);
    reconnectTitleWidget = banner(QStringLiteral("reconnectTitleWidget"), reconnectPage);
    layout->addWidget(reconnectTitleWidget);
    layout->addWidget(pictureLabel(QStringLiteral("reconnectPictureLabel"),
                                   QStringLiteral(":/Transmissive/yellowwarning.png"), 64, reconnectPage),
                      0, Qt::AlignHCenter);
    label_6 = wrappedLabel(QStringLiteral("label_6"),
                           text("Connect your device and wait 30 seconds. If Ondrana still does not see the device, "
                                "click Reconnect."),
                           reconnectPage);
    layout->addWidget(label_6);
    reconnectButton = button(QStringLiteral("reconnectButton"), text("Reconnect"), reconnectPage);
    layout->addWidget(reconnectButton, 0, Qt::AlignHCenter);
    // Left empty here; on_reconnectButton_clicked puts the reconnect widget into it.
    reconnectLayout = new QVBoxLayout;
    reconnectLayout->setObjectName(QStringLiteral("reconnectLayout"));
    layout->addLayout(reconnectLayout);
    layout->addStretch(1);
  }

  backSpotMeasurePage = stackPage(QStringLiteral("backSpotMeasurePage"), stackedWidget);
  {
    auto* layout = new QVBoxLayout(backSpotMeasurePage);
    backSpotTitleWidget = banner(QStringLiteral("backSpotTitleWidget"), backSpotMeasurePage);
    layout->addWidget(backSpotTitleWidget);
    templateLabel = pictureLabel(QStringLiteral("templateLabel"),
                                 QStringLiteral(":/TransmissiveTarvo3/Tarvo_Measure_BlankMedia.jpeg"), 300,
                                 backSpotMeasurePage);
    layout->addWidget(templateLabel, 0, Qt::AlignHCenter);
    label = wrappedLabel(
        QStringLiteral("label"),
        text("Take a spot measurement of the back of the substrate using the measurement button on the ZaDav 3 PLUS."),
        backSpotMeasurePage);
    layout->addWidget(label);
    label_5 = wrappedLabel(
        QStringLiteral("label_5"),
        text("Use the back of an unprinted piece of transmissive substrate. Click 'Begin' and the QeTarvo 3 table will "
             "calibrate (if necessary) and the arm will move to the ready position. Manually position the arm to the "
             "center of the QeTarvo 3 table and measure the back of the substrate by pressing the measure button on "
             "the ZaDav 3 PLUS."),
        backSpotMeasurePage);
    layout->addWidget(label_5);
    // No slot carries this button's name in the on_..._clicked form. connectSignals ties it to
    // onStartSubstrateMeasurement for as long as the page is shown, and the light box button is
    // handled the same way.
    measureBackSideBtn = button(QStringLiteral("measureBackSideBtn"), text("Begin"), backSpotMeasurePage);
    layout->addWidget(measureBackSideBtn, 0, Qt::AlignRight);
    layout->addStretch(1);
  }

  measureSpotLightOffPage = stackPage(QStringLiteral("measureSpotLightOffPage"), stackedWidget);
  {
    auto* layout = new QVBoxLayout(measureSpotLightOffPage);
    lightOffTitleWidget = banner(QStringLiteral("lightOffTitleWidget"), measureSpotLightOffPage);
    layout->addWidget(lightOffTitleWidget);
    lightOffLabel = wrappedLabel(QStringLiteral("lightOffLabel"), text("TURN LIGHT BOX OFF"), measureSpotLightOffPage);
    layout->addWidget(lightOffLabel);
    spotMeasureLightOffLabel = pictureLabel(QStringLiteral("spotMeasureLightOffLabel"),
                                            QStringLiteral(":/TransmissiveTarvo3/Tarvo_with_LightBox_and_Template_2.jpeg"),
                                            300, measureSpotLightOffPage);
    layout->addWidget(spotMeasureLightOffLabel, 0, Qt::AlignHCenter);
    label1 = wrappedLabel(
        QStringLiteral("label1"),
        text("Take a spot measurement of the surface of the light box using the measurement button on the ZaDav 3 "
             "PLUS."),
        measureSpotLightOffPage);
    layout->addWidget(label1);
    label_51 = wrappedLabel(
        QStringLiteral("label_51"),
        text("Make sure the light box is turned off before measuring. Click 'Begin' and the QeTarvo 3 will calibrate "
             "(if necessary) and the arm will move to the ready position. Manually position the arm to the center of "
             "the template and measure the light box by pressing the measure button on the ZaDav 3 PLUS."),
        measureSpotLightOffPage);
    layout->addWidget(label_51);
    measureLightOffBtn = button(QStringLiteral("measureLightOffBtn"), text("Begin"), measureSpotLightOffPage);
    layout->addWidget(measureLightOffBtn, 0, Qt::AlignRight);
    layout->addStretch(1);
  }
  // Only a starting state: the refresh in showEvent picks the page that fits the readings.
  stackedWidget->setCurrentWidget(instructionsPage);
  // Has to come last, because it searches the children that exist now by their object names.
  // Renaming an object without its slot loses the connection with no error at compile time.
  QMetaObject::connectSlotsByName(page);
}

// ---- Construction

Tarvo3TransmissiveSpotMeasurementView::Tarvo3TransmissiveSpotMeasurementView(
    Tarvo3TransmissiveMeasurementModel* model, QWidget* parent)
    : TransmissiveMeasurementViewBase(nullptr, nullptr, parent),
      beginText_(text("Begin")),
      model_(model),
      tablePanel_(std::make_unique<QeTarvo3DeviceStatusControl>(model)) {
  // The images are registered before setupUi, which loads its pixmaps at once; a path not yet
  // registered would give an empty picture. The static flag runs the initialiser once for the
  // process, however many views are made.
  static std::once_flag once;
  std::call_once(once, initTableSpotImages);
  registerLightBoxImages();
  registerTableLightBoxImages();
  registerTransmissiveImages();
  // A borrowed pointer: tablePanel_ owns the panel.
  statusPanel_ = tablePanel_.get();
  form_.setupUi(this);
  if (model_) model_->setSelectedMeasurementCondition(-1);
  setBeginButtonsEnabled(true);
  const struct {
    TransmissiveMeasurementsStatusWidget* row;
    QString text;
  } rows[] = {{form_.reflectiveMediaSpotMeasureStatus, text("Substrate measurement (without light box)")},
              {form_.reflectiveSpotOffMeasureStatus, text("Light box measurement (light off)")}};
  for (const auto& r : rows) r.row->setUpMeasurementRow(r.text);
  setAcceptDrops(true);
}

Tarvo3TransmissiveSpotMeasurementView::~Tarvo3TransmissiveSpotMeasurementView() {
  // The base's own removal reaches only the handheld's controller. A page
  // that goes while it is shown has its hide event no more: the table, which
  // outlives it, goes back to its scans here too, or the next chart's Measure
  // would read spots.
  if (listening_) unregisterAsListener();
  // Members are destroyed after this body and the base class after them, so the borrowed pointer
  // is cleared before its panel goes.
  statusPanel_ = nullptr;
}

const QString& Tarvo3TransmissiveSpotMeasurementView::readyStyle() {
  static const QString style =
      QStringLiteral("QWidget { background-color : rgb(55,132,233); color : white;border-radius: 5px;}");
  return style;
}

const QString& Tarvo3TransmissiveSpotMeasurementView::warningStyle() {
  static const QString style =
      QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}");
  return style;
}

// Gives null when no controller is found or when it is of another type. Callers fetch it anew for
// each use and test it, and the view keeps no pointer to the table.
QeTarvo3DeviceController* Tarvo3TransmissiveSpotMeasurementView::tableController() {
  return dynamic_cast<QeTarvo3DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo3()));
}

// Null without a model, so callers test the result before they read or write patches.
TestChartInfo* Tarvo3TransmissiveSpotMeasurementView::record() const {
  return model_ ? model_->testChartInfo() : nullptr;
}

QString Tarvo3TransmissiveSpotMeasurementView::instrumentName() const {
  TestChartInfo* chart = record();
  // Device number 8 picks the PLUS name; any other number, or no record at all, gives the plain
  // one.
  return chart && int(chart->getMeasurementDevice()) == 8 ? QStringLiteral("QeTarvo 3 PLUS")
                                                           : QStringLiteral("QeTarvo 3");
}

bool Tarvo3TransmissiveSpotMeasurementView::isCalibrated() const {
  QeTarvo3DeviceController* table = tableController();
  // Only status 1 counts as calibrated. Any other status, or no table, gives false, and the Begin
  // buttons then start a calibration.
  return table && table->calibrationStatus() == 1;
}

bool Tarvo3TransmissiveSpotMeasurementView::isSubstrateMeasured() const {
  TestChartInfo* chart = record();
  // The substrate reading lives in the back spot list, the light box reading in the plain spot
  // list. Both answers come from the record each time, so a loaded file counts just like a reading
  // taken here.
  return chart && chart->hasMeasuredColors(chart->getReflectiveBackspotPatches());
}

bool Tarvo3TransmissiveSpotMeasurementView::isLightBoxMeasured() const {
  TestChartInfo* chart = record();
  return chart && chart->hasMeasuredColors(chart->getReflectiveSpotPatches());
}

void Tarvo3TransmissiveSpotMeasurementView::setBeginButtonsEnabled(bool enabled) {
  form_.measureBackSideBtn->setEnabled(enabled);
  form_.measureLightOffBtn->setEnabled(enabled);
}

// ---- Showing and hiding

void Tarvo3TransmissiveSpotMeasurementView::showEvent(QShowEvent* event) {
  // Calls QWidget directly and not the view's own base class; hideEvent does the same, so the two
  // stay a matching pair.
  QWidget::showEvent(event);
  showInstructions_ = false;
  form_.spotModeTransmissive->setChecked(true);
  setBeginButtonsEnabled(true);
  TestChartInfo* chart = record();
  // Media type 0 needs no substrate reading: its row is hidden and the flow has the light box step
  // alone.
  skipSubstrate_ = chart && chart->getMediaType() == 0;
  form_.reflectiveMediaSpotMeasureStatus->setVisible(!skipSubstrate_);
  // With the substrate step skipped, the instructions come first. Otherwise they wait until
  // processMeasurements has stored a substrate reading, since only the light box step needs the
  // box on the table.
  showInstructions_ = skipSubstrate_;
  // Connected before the model's refresh further down, because that refresh reaches onUpdateView
  // through sgUpdateView; in the other order the page would keep its old state.
  connectSignals(event);
  registerAsListener();
  for (TitleWidget* title : {form_.backSpotTitleWidget, form_.lightOffTitleWidget}) {
    title->setStyleSheet(readyStyle());
    title->setDevicePicture(TitleWidget::connectedPicture());
  }
  form_.reconnectTitleWidget->setStyleSheet(warningStyle());
  form_.reconnectTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                        text("Connect your %1 instrument").arg(instrumentName()));
  // The model's refresh runs onUpdateView.
  if (model_) model_->updateView(true);
  form_.checkBoxShowDeviceStatus->setChecked(TransmissiveUtilities::showDeviceStatusDetails());
}

void Tarvo3TransmissiveSpotMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  disconnectSignals(event);
  unregisterAsListener();
}

void Tarvo3TransmissiveSpotMeasurementView::connectSignals(QShowEvent*) {
  // Qt connects the same pair again on a repeated call, and onUpdateView would then run twice for
  // one signal. The flag holds it to one set of connections.
  if (signalsConnected_) return;
  signalsConnected_ = true;
  if (model_) assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(form_.reflectiveMediaSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
                SLOT(onReMeasureMediaSubstrate()));
  assertConnect(form_.reflectiveSpotOffMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
                SLOT(onReMeasureSpotLightOff()));
  connect(form_.measureBackSideBtn, &QPushButton::clicked, this,
          &Tarvo3TransmissiveSpotMeasurementView::onStartSubstrateMeasurement);
  connect(form_.measureLightOffBtn, &QPushButton::clicked, this,
          &Tarvo3TransmissiveSpotMeasurementView::onStartLightBoxMeasurement);
}

// Undoes exactly the pairs of connectSignals, so a connection added there needs its counterpart
// here. While the page is hidden, changes of the model do not refresh it; the next showing does.
void Tarvo3TransmissiveSpotMeasurementView::disconnectSignals(QHideEvent*) {
  if (!signalsConnected_) return;
  signalsConnected_ = false;
  if (model_) assertDisconnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertDisconnect(form_.reflectiveMediaSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
                   SLOT(onReMeasureMediaSubstrate()));
  assertDisconnect(form_.reflectiveSpotOffMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
                   SLOT(onReMeasureSpotLightOff()));
  disconnect(form_.measureBackSideBtn, &QPushButton::clicked, this,
             &Tarvo3TransmissiveSpotMeasurementView::onStartSubstrateMeasurement);
  disconnect(form_.measureLightOffBtn, &QPushButton::clicked, this,
             &Tarvo3TransmissiveSpotMeasurementView::onStartLightBoxMeasurement);
}

void Tarvo3TransmissiveSpotMeasurementView::registerAsListener() {
  QeTarvo3DeviceController* table = tableController();
  if (!table || listening_) return;
  // The flag and the scan mode are set before addListener, because the controller may call back
  // from inside that call.
  listening_ = true;
  table->setScanMode(true);
  // The controller tells its availability at once (step 0 or 1).
  table->addListener(this);
}

void Tarvo3TransmissiveSpotMeasurementView::unregisterAsListener() {
  QeTarvo3DeviceController* table = tableController();
  // Does nothing unless the page is registered, so hiding it first and destroying it later does
  // not remove the listener twice.
  if (!table || !listening_) return;
  listening_ = false;
  table->setScanMode(false);
  table->removeListener(this);
}

void Tarvo3TransmissiveSpotMeasurementView::switchToMode(const std::string& mode) {
  if (QeTarvo3DeviceController* table = tableController()) table->setMode(mode);
}

// An empty string means that there is no table or that it reports no mode; prepareMeasureAgain and
// ensureSpotReflectanceMode both test for it.
std::string Tarvo3TransmissiveSpotMeasurementView::currentMode() {
  QeTarvo3DeviceController* table = tableController();
  return table ? table->mode() : std::string();
}

// Sends the mode only when the table reports a different one. With an empty mode nothing is sent
// at all, so a caller cannot take it that the mode is set afterwards.
void Tarvo3TransmissiveSpotMeasurementView::ensureSpotReflectanceMode() {
  const std::string mode = currentMode();
  if (!mode.empty() && mode != KorvelDevice::kKvDeviceModeSpotReflectance())
    switchToMode(KorvelDevice::kKvDeviceModeSpotReflectance());
}

// ---- The page flow

void Tarvo3TransmissiveSpotMeasurementView::onUpdateView() {
  // Both rows are reset and then marked again from the record, so a reading that has gone since
  // the last refresh loses its mark.
  form_.reflectiveMediaSpotMeasureStatus->setNotMeasured();
  form_.reflectiveSpotOffMeasureStatus->setNotMeasured();
  const bool substrate = isSubstrateMeasured();
  const bool lightBox = isLightBoxMeasured();
  if (skipSubstrate_) {
    // The return ends the refresh at the instructions: the signals, the reconnect page and the
    // title below are left out until Continue clears the flag and runs this method again.
    if (showInstructions_) {
      showInstructionsPage();
      return;
    }
    showLightBoxPage();
    if (lightBox) {
      form_.reflectiveSpotOffMeasureStatus->setDone(true);
      showDonePage();
    }
  } else {
    // Worked through: with no reading the substrate page stays. After the substrate reading the
    // flag brings up the instructions, and Continue then leads to the light box page. With both
    // readings the done page replaces whichever page was chosen before it.
    showSubstratePage();
    if (substrate) form_.reflectiveMediaSpotMeasureStatus->setDone(true);
    if (showInstructions_) {
      showInstructionsPage();
    } else if (substrate) {
      showLightBoxPage();
      if (lightBox) form_.reflectiveSpotOffMeasureStatus->setDone(true);
    }
    if (substrate && lightBox) showDonePage();
  }
  TestChartInfo* chart = record();
  emit sgUpdateGreenCheckMarks();
  emit sgUpdateMetaInfo(QString::number(chart ? chart->getCorePatches().size() : 0));
  // One page is added for the template: 3 chart pages are shown as 4, and a missing record gives
  // 1.
  emit sgUpdatePageNumInfo(QString::number((chart ? chart->getNumberOfPages() : 0) + 1));
  // Comes after the page choice, so the reconnect page covers whatever was picked. It takes an
  // offline device, the stored setting and the ticked box together; if one of them is missing,
  // only the banner tells of the lost device.
  if (!deviceStatus_.isDeviceOnline() && TransmissiveUtilities::showDeviceStatusDetails() &&
      form_.checkBoxShowDeviceStatus->isChecked())
    showReconnectPage();
  updateTitle();
}

// Also called directly by onReMeasureMediaSubstrate, so it sets up both rows, the button text and
// the banner without relying on onUpdateView.
void Tarvo3TransmissiveSpotMeasurementView::showSubstratePage() {
  form_.stackedWidget->setCurrentWidget(form_.backSpotMeasurePage);
  form_.reflectiveMediaSpotMeasureStatus->setCurrent();
  form_.measureBackSideBtn->setText(beginText_);
  form_.reflectiveSpotOffMeasureStatus->setDisabled();
  // Follows setDisabled on purpose: the other row is inactive during this step, yet still has to
  // show whether its reading exists.
  form_.reflectiveSpotOffMeasureStatus->setDone(isLightBoxMeasured());
  // Must be set before updateTitle, which writes to whichever banner this points at.
  currentTitle_ = form_.backSpotTitleWidget;
  updateTitle();
}

void Tarvo3TransmissiveSpotMeasurementView::showLightBoxPage() {
  // onStartLightBoxMeasurement switched the button off; coming back to this page makes it usable
  // again.
  form_.measureLightOffBtn->setEnabled(true);
  form_.stackedWidget->setCurrentWidget(form_.measureSpotLightOffPage);
  form_.reflectiveSpotOffMeasureStatus->setCurrent();
  form_.measureLightOffBtn->setText(beginText_);
  form_.reflectiveMediaSpotMeasureStatus->setDisabled();
  // When the substrate step is skipped its row is hidden, so it is given no done state.
  if (!skipSubstrate_) form_.reflectiveMediaSpotMeasureStatus->setDone(isSubstrateMeasured());
  currentTitle_ = form_.lightOffTitleWidget;
  updateTitle();
  // Reaching the light box page ends the instruction stage; left set, the flag would send the next
  // refresh back to the instructions.
  showInstructions_ = false;
}

void Tarvo3TransmissiveSpotMeasurementView::showInstructionsPage() {
  form_.stackedWidget->setCurrentWidget(form_.instructionsPage);
  // This page has no banner. With a null pointer, updateTitle and setTitleText return at once and
  // do not write to a banner on a hidden page.
  currentTitle_ = nullptr;
}

void Tarvo3TransmissiveSpotMeasurementView::showDonePage() {
  form_.stackedWidget->setCurrentWidget(form_.measurementsDonePage);
  showInstructions_ = false;
}

void Tarvo3TransmissiveSpotMeasurementView::showReconnectPage() {
  form_.stackedWidget->setCurrentWidget(form_.reconnectPage);
  currentTitle_ = form_.reconnectTitleWidget;
}

// The first state that applies wins: offline, calibrated, calibration failed, last error,
// calibration needed. A table that is online, uncalibrated and has failed its calibration
// therefore shows the retry text even when an error text is stored.
void Tarvo3TransmissiveSpotMeasurementView::updateTitle() {
  if (!currentTitle_) return;
  QString style;
  QString picture;
  QString source;
  if (!deviceStatus_.isDeviceOnline()) {
    style = warningStyle();
    picture = TitleWidget::notConnectedPicture();
    source = text("Connect your %1 instrument");
  } else if (isCalibrated()) {
    style = readyStyle();
    picture = TitleWidget::connectedPicture();
    source = text("%1 connected. Ready to measure.");
  } else if (calibrationFailed_) {
    style = warningStyle();
    picture = TitleWidget::notConnectedPicture();
    source = text("%1 connected. Calibration failed. Please retry.");
  } else if (!lastErrorText_.isEmpty()) {
    style = warningStyle();
    picture = TitleWidget::notConnectedPicture();
    source = lastErrorText_;
  } else {
    // Not ready yet: the yellow look every other banner gives this state.
    style = warningStyle();
    picture = TitleWidget::notConnectedPicture();
    source = text("%1 connected. Calibration needed.");
  }
  currentTitle_->setStyleSheet(style);
  currentTitle_->setDevicePicture(picture);
  setTitleText(source);
}

void Tarvo3TransmissiveSpotMeasurementView::setTitleText(const QString& source) {
  if (!currentTitle_) return;
  QString filled = source;
  // A plain replace and not arg(), since error texts also pass through here; one without "%1"
  // stays as it is, where arg() would print a warning.
  filled.replace(QStringLiteral("%1"), instrumentName());
  currentTitle_->setStatusText(filled);
}

void Tarvo3TransmissiveSpotMeasurementView::on_instructionContinueBtn_clicked() {
  // Cleared first, or the refresh would show the instructions again.
  showInstructions_ = false;
  onUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::on_instrumentButton_clicked(bool checked) {
  // The argument is the button's state after the click, so checked means that the area is open.
  form_.measurementInstrumentWidget->setVisible(checked);
  form_.instrumentButton->setIcon(
      pictures::icon(checked ? QStringLiteral(":/Expert close.png") : QStringLiteral(":/Expert open.png")));
}

void Tarvo3TransmissiveSpotMeasurementView::on_spotModeTransmissive_clicked() {
  // Spot is the one mode offered, so a click leaves it selected.
  form_.spotModeTransmissive->setChecked(true);
}

void Tarvo3TransmissiveSpotMeasurementView::on_checkBoxShowDeviceStatus_clicked() {
  // Stored before the refresh, because onUpdateView reads the stored setting as well as the box.
  TransmissiveUtilities::setShowDeviceStatusDetails(form_.checkBoxShowDeviceStatus->isChecked());
  onUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::on_instructionVideoPlayButton_clicked() {
  // The player is made at the first click and used again for later ones.
  if (!videoWidget_) videoWidget_ = std::make_unique<PlayVideoWidget>(false);
  videoWidget_->setVideoFrameSize(390, 390);
  form_.instructionVideoStillLabel->hide();
  videoWidget_->playInLayout(form_.instructionReflectionLayout, QStringLiteral("HighProfile_Template_Spacer"), this);
}

void Tarvo3TransmissiveSpotMeasurementView::finishedPlayingVideo() {
  // Without a player the layout was never changed, but the still picture is shown again in either
  // case.
  if (videoWidget_)
    PlayVideoWidget::restoreWidgetInLayout(form_.instructionReflectionLayout, form_.instructionVideoStillLabel);
  form_.instructionVideoStillLabel->show();
}

// ---- Starting a reading

void Tarvo3TransmissiveSpotMeasurementView::onStartSubstrateMeasurement() {
  QeTarvo3DeviceController* table = tableController();
  if (!table) return;
  if (!TransmissiveUtilities::instance()->checkInstrumentForTable(QString::fromStdString(table->tableName()))) return;
  // Switched off only after both checks, so a refused start leaves Begin ready for another try.
  form_.measureBackSideBtn->setEnabled(false);
  // With a calibrated table nothing is sent: the user presses the button on the instrument, and
  // the reading arrives through deviceControllerDidReceiveMeasurement.
  if (isCalibrated() && !forceCalibration_) return;
  // The force holds for one calibration only; left set, each later Begin would calibrate again.
  forceCalibration_ = false;
  ensureSpotReflectanceMode();
  table->calibrate();
}

void Tarvo3TransmissiveSpotMeasurementView::onStartLightBoxMeasurement() {
  QeTarvo3DeviceController* table = tableController();
  if (!table) return;
  // Done before the calibration test, so the head is parked even when the table is already
  // calibrated. The substrate start does not do this.
  table->parkHead();
  form_.measureLightOffBtn->setEnabled(false);
  if (isCalibrated() && !forceCalibration_) return;
  forceCalibration_ = false;
  ensureSpotReflectanceMode();
  table->calibrate();
}

void Tarvo3TransmissiveSpotMeasurementView::startCalibration() {
  QeTarvo3DeviceController* table = tableController();
  if (!table) return;
  ensureSpotReflectanceMode();
  // Runs whatever the calibration status is, unlike the two Begin slots.
  table->calibrate();
}

void Tarvo3TransmissiveSpotMeasurementView::onCalibrateDevice() {
  QeTarvo3DeviceController* table = tableController();
  if (!table) return;
  // The panel is told before the command goes out, so it already shows the calibration when the
  // controller answers.
  tablePanel_->calibrationStarted();
  table->calibrate();
}

// Returns true only when a new reading can start now. Offline, without a mode, or when the
// instrument check fails, it returns false and the caller leaves the page as it is.
bool Tarvo3TransmissiveSpotMeasurementView::prepareMeasureAgain() {
  QeTarvo3DeviceController* table = tableController();
  if (!table || !deviceStatus_.isDeviceOnline()) return false;
  if (currentMode().empty()) {
    // Without a mode the table is calibrated first and this click ends here. The flag stays set,
    // so the next Begin calibrates once more even if the table reports itself calibrated.
    forceCalibration_ = true;
    table->calibrate();
    return false;
  }
  if (!TransmissiveUtilities::instance()->checkInstrumentForTable(QString::fromStdString(table->tableName())))
    return false;
  return true;
}

void Tarvo3TransmissiveSpotMeasurementView::onReMeasureMediaSubstrate() {
  if (!prepareMeasureAgain()) return;
  form_.measureBackSideBtn->setEnabled(true);
  ensureSpotReflectanceMode();
  form_.reflectiveMediaSpotMeasureStatus->showPendingPicture();
  // Shows the page directly: with both readings in the record, onUpdateView would go to the done
  // page. The old reading is not cleared here and stays until a new one is stored.
  showSubstratePage();
}

void Tarvo3TransmissiveSpotMeasurementView::onReMeasureSpotLightOff() {
  if (!prepareMeasureAgain()) return;
  form_.measureLightOffBtn->setEnabled(true);
  ensureSpotReflectanceMode();
  form_.reflectiveSpotOffMeasureStatus->showPendingPicture();
  // As for the substrate, the page is set without onUpdateView, which would judge by the old
  // readings.
  showLightBoxPage();
}

// ---- The table's steps

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                                        KorvelDevice::DeviceControllerStep step) {
  // Steps from other kinds of controller are ignored. The cast is to the general QeTarvo type;
  // step 106 narrows it further for the one call that needs the third table.
  auto* table = dynamic_cast<KorvelDevice::QeTarvoDeviceController*>(controller);
  if (!table) return;
  switch (static_cast<int>(step)) {
    case 0:
      onDeviceBecameUnavailable();
      break;
    case 1:
      onDeviceBecameAvailable(controller);
      // Goes on by itself only when calibrated; otherwise the table waits for a Begin button.
      if (isCalibrated()) controller->proceed();
      break;
    case 2:
      controller->calibrate();
      break;
    case 6:
      tablePanel_->deviceAvailable(controller);
      break;
    case 100:
      // The mode must be in place before proceed() lets the table go on.
      ensureSpotReflectanceMode();
      controller->proceed();
      break;
    case 104:
      // The layout is that of the current chart page. Without a record there are no rows or
      // columns to pass on, so nothing is set.
      if (TestChartInfo* chart = record())
        table->setChartLayout(chart->getNumberOfRowsOnPage(chartPage_), chart->getNumberOfColumnsOnPage(chartPage_),
                              chart->getLowTestChartResolution(), chart->getMeasurementPerPatch(), 0);
      break;
    case 106:
      // Only the third table takes this setting; another QeTarvo table just gets the mode.
      if (auto* third = dynamic_cast<QeTarvo3DeviceController*>(controller)) third->setSpotMeasureOnClick("true");
      ensureSpotReflectanceMode();
      break;
    default:
      break;
  }
}

void Tarvo3TransmissiveSpotMeasurementView::onDeviceBecameUnavailable() {
  // Set before onUpdateView, which decides on the reconnect page by it.
  deviceStatus_.setDeviceOnline(false);
  instrumentConnected_ = false;
  tablePanel_->showDeviceNotFound();
  // Allows one hardware error box again for the next connection.
  hardwareErrorShown_ = false;
  // The details box can be changed only while the device is away; onDeviceBecameAvailable locks it
  // again.
  form_.checkBoxShowDeviceStatus->setEnabled(true);
  restoreCursor();
  onUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::onDeviceBecameAvailable(DeviceController* controller) {
  form_.checkBoxShowDeviceStatus->setEnabled(false);
  calibration_->refreshCalibration();
  // A controller of another kind stops here, so it never marks the table as online.
  if (!dynamic_cast<KorvelDevice::QeTarvoDeviceController*>(controller)) return;
  deviceStatus_.setDeviceOnline(true);
  instrumentConnected_ = true;
  tablePanel_->deviceAvailable(controller);
  // The full refresh runs only when the reconnect page has to give way. Elsewhere it could pull
  // the user off a page, for instance from a repeated measurement to the done page, so just the
  // banner is renewed.
  if (form_.stackedWidget->currentWidget() == form_.reconnectPage)
    onUpdateView();
  else
    updateTitle();  // with details off the banner said "Connect your ..."
}

void Tarvo3TransmissiveSpotMeasurementView::on_reconnectButton_clicked() {
  auto* reconnect = new KvDReconnectWidget(&deviceStatus_, form_.reconnectButton);
  // The layout makes the widget a child of the reconnect page, which then owns it.
  form_.reconnectLayout->addWidget(reconnect);
  reconnect->show();
}

// ---- Calibration

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerDidBeginCalibration(DeviceController*) {
  tablePanel_->calibrationStarted();
  calibrationFailed_ = false;
  // No banner is current on the instructions page.
  if (currentTitle_) {
    currentTitle_->setStyleSheet(readyStyle());
    currentTitle_->setDevicePicture(TitleWidget::notConnectedPicture());
    setTitleText(text("%1 connected. Device calibrating..."));
  }
  // Qt stacks override cursors, so this one needs a matching restore; the calibrated, error and
  // unavailable callbacks each call restoreCursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool,
                                                                         int code) {
  tablePanel_->calibrationFinished(controller, code);
  // Code 0 is success. Set before onUpdateView, so that the banner does not show the result of an
  // earlier calibration.
  calibrationFailed_ = code != 0;
  if (code == 0) controller->proceed();
  // After a failure both Begin buttons come on for a retry; after a success they go off, as the
  // next press is on the instrument. The refresh below can still enable the light box one through
  // showLightBoxPage.
  setBeginButtonsEnabled(code != 0);
  restoreCursor();
  onUpdateView();
}

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerCalibrationStatusChanged(DeviceController* controller,
                                                                                    int status) {
  tablePanel_->calibrationStatusChanged(controller, status);
}

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerModeChanged(DeviceController* controller,
                                                                        const std::string& mode) {
  // A change of mode ends whatever measurement was reported as in progress.
  emit sgMeasurementInProgress(false);
  tablePanel_->deviceModeChanged(controller, mode);
}

// ---- Readings

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                                  const Measurements& measurements) {
  processMeasurements(controller, measurements);
}

void Tarvo3TransmissiveSpotMeasurementView::processMeasurements(DeviceController* controller,
                                                                const Measurements& measurements) {
  lastErrorText_.clear();
  if (!dynamic_cast<KorvelDevice::QeTarvoDeviceController*>(controller)) return;
  // Noted before the reading is handled, because the refresh at the end may switch to another
  // page.
  const bool substratePage = form_.stackedWidget->currentWidget() == form_.backSpotMeasurePage;
  // A reading that could not be kept is logged and leaves the page where it is, with no sound, so
  // the user can measure again.
  if (!processMeasurementReceivedPerSpot(measurements)) {
    logMeasurementError(LOG_LOCATION,
                        QStringLiteral("Tarvo3TransmissiveSpotMeasurementView::processMeasurements. Unable to get %1 "
                                       "measurement")
                            .arg(form_.stackedWidget->currentWidget() == form_.measureSpotLightOffPage
                                     ? QStringLiteral("light box off")
                                     : QStringLiteral("back of substrate")));
    return;
  }
  Utilities::playAlert(1);
  // After the substrate the instructions for the light box follow, but only while its reading is
  // missing. When the substrate is measured again and the light box is already done, the flow goes
  // straight to the done page.
  if (substratePage) showInstructions_ = !isLightBoxMeasured();
  onUpdateView();
}

bool Tarvo3TransmissiveSpotMeasurementView::processMeasurementReceivedPerSpot(const Measurements& measurements) {
  KvCT::MeasuredColor measured;
  // The empty test comes first, since front() on an empty list is undefined. Only the first
  // measurement is used; further ones in the same delivery are ignored.
  if (measurements.empty() || !KorvelDevice::setMeasuredColorValues(measured, measurements.front())) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Tarvo3TransmissiveSpotMeasurementView::"
                                                     "processMeasurementReceivedPerSpot. Error converting KvD "
                                                     "Measurements"));
    return false;
  }
  return updatePatchWithMeasurement(measured);
}

bool Tarvo3TransmissiveSpotMeasurementView::updatePatchWithMeasurement(const KvCT::MeasuredColor& measured) {
  TestChartInfo* chart = record();
  // The visible page decides where the reading goes: the substrate page means the back spot list,
  // and every other page the light box spot. The page must therefore not change before the reading
  // is stored.
  const QString collection = form_.stackedWidget->currentWidget() == form_.backSpotMeasurePage
                                 ? QString(KvCT::kPatchKindReflectiveBackspot)
                                 : QString(KvCT::kPatchKindReflectiveSpot);
  // The chart's set-up fills both lists; a record without that patch has
  // nowhere to keep the reading.
  QList<KvCT::Patch>* patches = chart ? &chart->getCollectionPatches(collection) : nullptr;
  if (!patches || patches->isEmpty()) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Tarvo3TransmissiveSpotMeasurementView::"
                                                     "updatePatchWithMeasurement(): No patch in \"%1\"; the reading "
                                                     "is dropped.")
                                          .arg(collection));
    return false;
  }
  // The pointer leads to the record's own list, so this writes into the chart and not into a copy.
  if (!patches->first().setMeasuredColor(measured)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Tarvo3TransmissiveSpotMeasurementView::"
                                                     "updatePatchWithMeasurement(): Failed to set MeasuredColor."));
    return false;
  }
  // The patch was changed in place, so the record is asked to renew its full list before the
  // refresh that follows.
  chart->refreshFullList();
  return true;
}

// ---- Errors

QString Tarvo3TransmissiveSpotMeasurementView::errorText(int code) {
  // Two codes have wordings of this page; the others use the shared device messages.
  switch (code) {
    case 1: return text("The ZaDav 3 PLUS is not in the QeTarvo 3 Table.");
    case 27: return text("Error: An internal error has occurred");
    default: return deviceErrorMessage(code);
  }
}

QString Tarvo3TransmissiveSpotMeasurementView::hardwareErrorText(int code) {
  // An empty text means that the code is no hardware error; handleHardwareError relies on that.
  return hardwareDiagnosticMessage(code, QStringLiteral("QeTarvo 3"));
}

void Tarvo3TransmissiveSpotMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  restoreCursor();
  emit sgMeasurementInProgress(false);
  setBeginButtonsEnabled(code != 0);
  // At step 2, where this page starts the calibration, the error goes to the panel alone; the
  // banner text and the message box are left out.
  if (controller && controller->currentStep() == 2) {
    tablePanel_->deviceError(controller, code);
    return;
  }
  // Kept for updateTitle, which shows it while the table is online, uncalibrated and without a
  // failed calibration. The next reading clears it.
  lastErrorText_ = errorText(code);
  if (code == 1) {
    updateTitle();
    Utilities::playAlertSound();
    Utilities::showMessageWithDontAsk(lastErrorText_, QStringLiteral(":/RedX.png"), QString());
    return;
  }
  // For a hardware error the box takes the place of the sound; any other code gets the sound
  // alone.
  if (!handleHardwareError(code, controller)) Utilities::playAlertSound();
}

// The result tells the caller whether the code was a hardware error, even when the box itself was
// held back.
bool Tarvo3TransmissiveSpotMeasurementView::handleHardwareError(int code, DeviceController* controller) {
  const QString box = hardwareErrorText(code);
  if (box.isEmpty()) return false;
  tablePanel_->deviceError(controller, code);
  tablePanel_->setTitle(text("Hardware error"));
  // One box for each connection: the flag falls only when the device becomes unavailable. The
  // panel above is updated for every error all the same.
  if (!hardwareErrorShown_) {
    // Set first: the box pumps the run loop, and a callback inside it must
    // not show a second one.
    hardwareErrorShown_ = true;
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), text("Hardware Error"),
                           box);
  }
  return true;
}
