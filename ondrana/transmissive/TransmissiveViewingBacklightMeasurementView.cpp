/*
 * Guides the user through measuring the light box on which the film will be viewed, or takes over
 * the spectrum of the light box used for measuring. onUpdateView() is the hub: from the record's
 * flag and its viewing patches it chooses the page, the status rows, the next measurement kind and
 * the curve. A reading arrives in deviceControllerDidReceiveMeasurement(), which writes it into
 * the record and then calls onUpdateView(). The measurement kind has to be set before the
 * instrument mode, as the controller's step 200 derives the mode from it. Imports replace data in
 * the whole record and therefore run under a ChartRecordGuard.
 */
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "widgets/WidgetHooks.h"
#include "common/Pictures.h"

#include "ui_TransmissiveViewingBacklightMeasurementView.h"

#include "core/AssetFileNames.h"
#include "widgets/ChromaticityWidget.h"
#include "core/ColorValueHelpers.h"
#include "core/Product.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "widgets/InstrumentWidgetResources.h"
#include "widgets/KvDReconnectWidget.h"
#include "transmissive/LightBoxResources.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "printerprofile/LightingParametersModel.h"
#include "measurement/FileReadBack.h"
#include "measurement/MeasurementWidgetForm.h"
#include "core/Logger.h"
#include "widgets/M3MismatchDialog.h"
#include "core/MeasuredColor.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGridScene.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "widgets/SpectralCurvePlot.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "instruments/MeasurementColorValues.h"

#include <QApplication>
#include <QFileInfo>
#include <QResizeEvent>

#include <algorithm>

using KorvelDevice::ZaDav3DeviceController;
using KorvelDevice::ZaDavDeviceController;

namespace {

const char* const kInstrumentName = "ZaDav 3 PLUS";
// Carries its dot, so it can follow the asterisk in the file filters ("*.lb2xf") and be appended
// to the proposed export name as it is.
const char* const kFileSuffix = ".lb2xf";
const char* const kLinkLook =
    "QPushButton { background-color: transparent; border: none; color: rgb(72,128,230); }";
const char* const kBlueButtonLook =
    "QPushButton { background-color: rgb(72,128,230); border: 1px solid #6593cf; border-color: transparent; "
    "border-radius: 3px; color: white; }";

// Qt stacks override cursors, so each one set needs its own restore. Tying the pair to a scope
// keeps the count right on an early return or an exception too.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The first patch stands for the whole list, which fits createPatchList(): it writes each reading
// into the first patch.
bool hasMeasuredColours(const QList<KvCT::Patch>& patches) {
  return !patches.isEmpty() && patches.first().measuredColorCount() > 0;
}

// The first measured value of the patch that holds a spectrum.
const KvCT::SpectralColorValue* spectrumOf(KvCT::Patch* patch, KvCT::MeasuredColorValue** measured = nullptr) {
  KvCT::MeasuredColorValue* found = nullptr;
  if (!findMeasuredColorValueOfTypes(patch, colorSpaceList(KvCT::KvCS_Spectral), found) || !found) return nullptr;
  KvCT::ColorValue* value = nullptr;
  // The result is a borrowed pointer, to be used before the patch is measured again or cleared. A
  // missing value and a value of another class both come back as null, so callers need one test.
  if (!found->colorValue(KvCT::KvCS_Spectral, value)) return nullptr;
  if (measured) *measured = found;
  return dynamic_cast<const KvCT::SpectralColorValue*>(value);
}

}  // namespace

// The workflow kind is read once, here. handheld_ then decides which list holds the measuring
// light box, whether the instruction page comes first and which folder is offered for files.
TransmissiveViewingBacklightMeasurementView::TransmissiveViewingBacklightMeasurementView(
    DeviceStatusControlBase* statusPanel, LightingParametersModel* lightingModel, QWidget* parent)
    : TransmissiveMeasurementViewBase(statusPanel, lightingModel, parent),
      handheld_(RunningWorkflow::kind() != WorkflowKind::PrinterTarvoTransmissiveProfile),
      ui_(std::make_unique<Ui::TransmissiveViewingBacklightMeasurementForm>()) {
  storedReading_.reset();
  // The pictures are registered ahead of setupUi(), so that any the form refers to can already be
  // found when it is built.
  registerLightBoxImages();
  registerInstrumentWidgetImages();
  DeviceDisplayMeasurementBase::registerDisplayPanelImages();
  ui_->setupUi(this);
  setObjectName(QStringLiteral("_viewingBacklightMeasurementView"));
  plot_ = new SpectralCurvePlot(this);

  ui_->spotMode->setChecked(true);
  plot_->spectrumBackground = true;
  ui_->_reflectionContainerWidget->updateReflection();
  const QString notConnected = TitleWidget::notConnectedPicture();
  const QString connected = TitleWidget::connectedPicture();
  ui_->reconnectTitleWidget->setDevice(notConnected, tr("Connect your ZaDav 3 PLUS instrument"));
  ui_->reconnectTitleWidget->setStyleSheet(TitleWidget::notReadyStyleSheet());
  ui_->calibrationTitleWidget->setDevice(notConnected, tr("ZaDav 3 PLUS connected. Calibration needed."));
  ui_->calibrationTitleWidget->setStyleSheet(TitleWidget::notReadyStyleSheet());
  // These banners start in the ready look. The one on the illuminant page is rewritten by
  // updateIlluminantBanner() as the state changes; this class leaves the other three as they are
  // set here.
  for (TitleWidget* banner : {ui_->backlightAmbientTitleWidget, ui_->lightOffTitleWidget, ui_->lightOnTitleWidget,
                              ui_->illuminantTitleWidget}) {
    banner->setDevice(connected, tr("ZaDav 3 PLUS connected. Ready to measure."));
    banner->setStyleSheet(TitleWidget::readyStyleSheet());
  }
  for (QPushButton* link : {ui_->calibrateAgainLightOffPageBtn, ui_->calibrateAgainLightOnPageBtn,
                            ui_->calibrateAgainBacklightAmbientBtn}) {
    link->setStyleSheet(QString::fromLatin1(kLinkLook));
    link->setFixedSize(50, 20);
  }
  for (QPushButton* blue : {ui_->calibrateButton_2, ui_->measureLightOffBtn, ui_->measureLightOnBtn}) {
    blue->setStyleSheet(QString::fromLatin1(kBlueButtonLook));
    blue->setFixedSize(100, 20);
  }
  const struct {
    TransmissiveMeasurementsStatusWidget* row;
    QString text;
  } rows[] = {{ui_->backlightAmbientMeasureStatus, tr("Light box ambient measurement (light on)")},
              {ui_->backlightReflectiveSpotMeasureStatus, tr("Light box measurement (light off)")},
              {ui_->backlightEmissiveSpotMeasureStatus, tr("Light box measurement (light on)")}};
  for (const auto& r : rows) r.row->setUpMeasurementRow(r.text);
  ui_->label_7->setText(tr("Place the ZaDav 3 PLUS on the calibration plate and click \"Calibrate\"."));
  ui_->lightOffLabel->setText(tr("TURN LIGHT BOX OFF"));
  ui_->lightOnLabel->setText(tr("TURN LIGHT BOX ON"));
  ui_->spotMode->setEnabled(true);
  ui_->spotMode->setChecked(true);
  ui_->rbSameAsMeasurementLightBox->setChecked(true);

  ui_->_reflectionContainerWidget->setContentWidget(plot_);
  plot_->setupPlot(2, true);

  storedReading_.reset();
  // A new page starts with the measuring light box. The flag in the record has to agree with the
  // radio button checked above, because onUpdateView() sets the button from the flag.
  if (TestChartInfo* record = chart()) record->setViewingLightboxMeasurementsUsed(false);
  // The originals are kept at full size and resizeEvent() scales from them, so repeated resizing
  // does not degrade the pictures.
  if (!handheld_) {
    removePicture_ = pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/ZaDav_Remove_ifrom_Tarvo.jpeg"));
    attachPicture_ = pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/ZaDav_attach_USB.jpeg"));
  }
}

TransmissiveViewingBacklightMeasurementView::~TransmissiveViewingBacklightMeasurementView() {
  // A page destroyed while still connected is taken off its signals here, in the destructor's
  // body, where ui_ and its widgets still exist. disconnectSignals() does not use its event, so
  // null will do.
  if (connected_) disconnectSignals(nullptr);
}

// ---- State helpers

bool TransmissiveViewingBacklightMeasurementView::isMeasuringViewingBox() const {
  return ui_->rbMeasureViewingLightBox->isChecked();
}

// Asks the controller at the moment of the call, unlike instrumentCalibrated_, which holds the
// last state that was signalled. Without a controller the answer is false.
bool TransmissiveViewingBacklightMeasurementView::isCalibrated() {
  ZaDav3DeviceController* controller = getDeviceController();
  return controller && controller->calibrationStatus() == 1;
}

// The banner reports on the instrument while the viewing light box is being measured; otherwise it
// tells whether the record holds a spectrum of the measuring light box. The argument matters in
// the first case alone.
void TransmissiveViewingBacklightMeasurementView::updateIlluminantBanner(bool calibrated) {
  TitleWidget* banner = ui_->illuminantTitleWidget;
  if (isMeasuringViewingBox()) {
    banner->showInstrumentState(QString::fromLatin1(kInstrumentName), isInstrumentConnected(), calibrated);
  } else if (measurementLightBoxSpectrum()) {
    banner->setDevice(TitleWidget::connectedPicture(), tr("Measurement done"));
    banner->setStyleSheet(TitleWidget::doneStyleSheet());
  } else {
    banner->setDevice(TitleWidget::notConnectedPicture(), tr("No light box measurement found."));
    banner->setStyleSheet(TitleWidget::notReadyStyleSheet());
  }
}

void TransmissiveViewingBacklightMeasurementView::showResultPage() {
  // With the details switched off the page is left as it is.
  if (!TransmissiveUtilities::showDeviceStatusDetails()) return;
  // A connected instrument that needs calibration takes precedence over the result. With no
  // instrument connected the result is shown, replacing the reconnect page onUpdateView() may just
  // have chosen, so stored readings stay visible.
  if (isInstrumentConnected() && !isCalibrated()) {
    if (isMeasuringViewingBox()) ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
    return;
  }
  ui_->stackedWidget->setCurrentWidget(ui_->illuminantPage);
}

// Changes the page and the caption of the spot button together, but neither the measurement kind
// nor the instrument mode; callers see to those. An unknown code changes nothing.
void TransmissiveViewingBacklightMeasurementView::showMeasurementPage(int code) {
  switch (code) {
    case LightOffPage:
      ui_->stackedWidget->setCurrentWidget(ui_->measureSpotLightOffPage);
      ui_->spotMode->setText(tr("Spot (Reflectance)"));
      break;
    case LightOnPage:
      ui_->stackedWidget->setCurrentWidget(ui_->measureSpotLightOnPage);
      ui_->spotMode->setText(tr("Spot (Emissive)"));
      break;
    case AmbientPage:
      ui_->stackedWidget->setCurrentWidget(ui_->backlightMeasurePage);
      ui_->spotMode->setText(tr("Spot (Ambient)"));
      break;
    default:
      break;
  }
}

// A straight line in lux with a floor of 80. 200 lux gives 0.13 * 200 + 40 = 66 and so 80, while
// 500 lux gives 105; the line rises above the floor at about 308 lux.
double TransmissiveViewingBacklightMeasurementView::ambientLuminance(double lux) {
  return std::max(80.0, 0.13 * lux + 40.0);
}

void TransmissiveViewingBacklightMeasurementView::plotSpectrum(const std::vector<double>& values, const QString& name) {
  // Anything but 36 values is skipped without a message, and the curves already drawn stay.
  if (values.size() != 36) return;
  plot_->setTitle(QString());
  QVector<double> drawn;
  drawn.reserve(36);
  for (double value : values) {
    // The axis maximum grows with the data and is not lowered here, so successive curves share one
    // scale: with a maximum of 1.0, a peak of 1.7 raises it to 1.7, and a later peak of 0.9 is
    // still drawn against 1.7. Negative values are drawn as 0; the loop works on a copy, so the
    // measurement itself is unchanged.
    if (value > plotMaximum_)
      plotMaximum_ = value;
    else if (value < 0)
      value = 0;
    drawn << value;
  }
  plot_->setValueAxisMaximum(plotMaximum_);
  plot_->addSpectrum(drawn, name);
  ui_->_reflectionContainerWidget->updateReflection();
}

// The handheld workflow keeps this reading in the emissive spot list, the table workflow in the
// light table list. No record, an empty list and a patch without a spectrum all give null.
const KvCT::SpectralColorValue* TransmissiveViewingBacklightMeasurementView::measurementLightBoxSpectrum() {
  TestChartInfo* record = chart();
  QList<KvCT::Patch>* patches = nullptr;
  if (record) patches = handheld_ ? &record->getEmissiveSpotPatches() : &record->getLightTablePatches();
  return patches && !patches->isEmpty() ? spectrumOf(&patches->first()) : nullptr;
}

void TransmissiveViewingBacklightMeasurementView::plotMeasurementLightBox() {
  const KvCT::SpectralColorValue* spectrum = measurementLightBoxSpectrum();
  // The old curves are removed as well, or a spectrum of the viewing light box would remain under
  // the message that none was found.
  if (!spectrum) {
    plot_->setTitle(tr("No light box measurement found."));
    plot_->clearCurves();
    ui_->_reflectionContainerWidget->updateReflection();
    return;
  }
  plotSpectrum(spectrum->coordinates(), tr("Custom Illuminant"));
  plot_->setTitle(QString());
}

void TransmissiveViewingBacklightMeasurementView::plotViewingReading() {
  TestChartInfo* record = chart();
  if (!record || record->getViewingEmissiveSpotPatches().isEmpty()) return;
  KvCT::MeasuredColorValue* measured = nullptr;
  const KvCT::SpectralColorValue* spectrum = spectrumOf(&record->getViewingEmissiveSpotPatches().first(), &measured);
  if (!spectrum || !measured) return;
  // storedReading_ follows the record's patch, so it is also right after an import. This replaces
  // whatever a reading just made had left in it.
  storedReading_ = *measured;
  plotSpectrum(spectrum->coordinates(), tr("Custom Illuminant"));
}

// ---- The view update

void TransmissiveViewingBacklightMeasurementView::onUpdateView() {
  TestChartInfo* record = chart();
  // The radio buttons follow the record, not the other way round. setChecked() does not emit
  // clicked(), so the two slots that write the flag do not run and call back into this method.
  const bool viewingBox = record && record->getViewingLightboxMeasurementsUsed();
  (viewingBox ? ui_->rbMeasureViewingLightBox : ui_->rbSameAsMeasurementLightBox)->setChecked(true);

  // The first unmet need chooses the page: instructions to read, then an instrument to connect,
  // then a calibration. When none applies, the current page stays until a branch below picks
  // another.
  if (showInstructions_)
    ui_->stackedWidget->setCurrentWidget(ui_->instructionsPage);
  else if (!isInstrumentConnected())
    ui_->stackedWidget->setCurrentWidget(ui_->reconnectPage);
  else if (!isCalibrated())
    ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);

  // Nothing has to be measured in this case, so the illuminant page overrides the choice just
  // made, even without an instrument, and the method ends before any measurement kind is set.
  if (!viewingBox) {
    ui_->measurementControlWidget->hide();
    ui_->measureStatusWidget->hide();
    ui_->measureStatusWidget2->hide();
    ui_->stackedWidget->setCurrentWidget(ui_->illuminantPage);
    updateIlluminantBanner();
    plotMeasurementLightBox();
    emit sgUpdateGreenCheckMarks();
    return;
  }

  ui_->measurementControlWidget->show();
  // Back from the measurement light box: the banner follows the instrument.
  updateIlluminantBanner();
  // A textile chart needs one ambient reading and has a row of its own; other media need two
  // readings, light off and light on.
  ui_->measureStatusWidget->setVisible(!isTextile());
  ui_->measureStatusWidget2->setVisible(isTextile());
  for (TransmissiveMeasurementsStatusWidget* row : {ui_->backlightAmbientMeasureStatus,
                                                    ui_->backlightReflectiveSpotMeasureStatus,
                                                    ui_->backlightEmissiveSpotMeasureStatus})
    row->setNotMeasured();
  // The old curves go first, then the spectrum held by the lighting model is drawn as a starting
  // point. plotViewingReading() adds the measured one further down if there is a reading.
  plot_->clearCurves();
  ui_->_reflectionContainerWidget->updateReflection();
  if (lightingModel()) plotSpectrum(lightingModel()->lighting().spectrum.coordinates(), tr("Custom Illuminant"));
  mediaType_ = record ? record->getMediaType() : 1;
  const bool calibrated = isCalibrated();
  const bool emissiveMeasured = record && hasMeasuredColours(record->getViewingEmissiveSpotPatches());
  const bool reflectiveMeasured = record && hasMeasuredColours(record->getViewingReflectiveSpotPatches());

  // The ambient reading is stored in the emissive list, so for textiles that list alone tells
  // whether the work is done.
  if (isTextile()) {
    if (!emissiveMeasured) {
      if (calibrated && !showInstructions_) showMeasurementPage(AmbientPage);
    } else {
      ui_->backlightAmbientMeasureStatus->setDone(true);
      showResultPage();
      plotViewingReading();
    }
  } else if (!emissiveMeasured && !reflectiveMeasured) {
    // The kind is set even when no calibrated instrument is there yet. Once the controller reaches
    // step 200, it finds in the kind which mode to ask for.
    setMeasurementKind(ViewingLightOff);
    if (calibrated && !showInstructions_) {
      showMeasurementPage(LightOffPage);
      ui_->backlightReflectiveSpotMeasureStatus->setCurrent();
    }
  } else if (!emissiveMeasured) {
    // The light-off reading exists and the light-on one does not: this is the state right after
    // the first of the two measurements, and it leads on to the second page.
    ui_->backlightReflectiveSpotMeasureStatus->setDone(true);
    setMeasurementKind(ViewingLightOn);
    if (calibrated) {
      showMeasurementPage(LightOnPage);
      ui_->backlightEmissiveSpotMeasureStatus->setCurrent();
    }
  } else {
    // The light-on reading comes last in the sequence, so finding it marks both rows as done.
    ui_->backlightEmissiveSpotMeasureStatus->setDone(true);
    ui_->backlightReflectiveSpotMeasureStatus->setDone(true);
    showResultPage();
    plotViewingReading();
  }
  emit sgUpdateGreenCheckMarks();
  emit sgUpdateView();
}

// ---- Show, hide and the connections of a shown page

void TransmissiveViewingBacklightMeasurementView::showEvent(QShowEvent* event) {
  // Set at each showing, so in the table workflow the instructions for taking the instrument off
  // the table return every time the page is opened.
  showInstructions_ = !handheld_;
  TestChartInfo* record = chart();
  mediaType_ = record ? record->getMediaType() : 1;
  // createPatchList() refuses an empty list, so the viewing patches have to exist before a reading
  // can arrive.
  if (lightingModel()) lightingModel()->ensureViewingSpotPatches();
  TransmissiveMeasurementViewBase::showEvent(event);
  if (isTextile()) {
    // The kind goes before the mode switch: a step 200 that follows the switch reads the kind to
    // choose the mode.
    setMeasurementKind(ViewingAmbient);
    switchToMode(KorvelDevice::kKvDeviceModeSpotAmbientLight());
    ui_->measureStatusWidget->hide();
    ui_->measureStatusWidget2->show();
  } else {
    setMeasurementKind(ViewingLightOff);
    switchToMode(KorvelDevice::kKvDeviceModeSpotReflectance());
    ui_->measureStatusWidget->show();
    ui_->measureStatusWidget2->hide();
  }
  if (isInstrumentConnected() && isInstrumentCalibrated()) {
    deviceStatus().setDeviceOnline(true);
    onUpdateView();
    ui_->deviceInfoWidget->setEnabled(true);
  }
  // The flag is shared by the film measuring pages and may have been changed on another one since
  // this page was last shown. Setting the box does not emit clicked(), so the controller's steps
  // are not restarted.
  ui_->checkBoxShowDeviceStatus->setChecked(TransmissiveUtilities::showDeviceStatusDetails());
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::connectSignals(QShowEvent*) {
  // A second show without a hide in between would connect everything twice, and each click would
  // then run its slot twice. The slots named on_<widget>_clicked are missing from this list
  // because setupUi() connects them by name.
  if (connected_) return;
  connected_ = true;
  connect(this, &TransmissiveMeasurementViewBase::sgDeviceCalibrationChanged, this,
          &TransmissiveViewingBacklightMeasurementView::onDeviceCalibrationChanged);
  connect(ui_->calibrateButton_2, &QPushButton::clicked, this,
          &TransmissiveViewingBacklightMeasurementView::oncalibrateButtonCicked);
  connect(ui_->backlightAmbientMeasureStatus, &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked,
          this, &TransmissiveViewingBacklightMeasurementView::onReMeasureAmbient);
  connect(ui_->backlightReflectiveSpotMeasureStatus,
          &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked, this,
          &TransmissiveViewingBacklightMeasurementView::onReMeasureSingleReflective);
  connect(ui_->backlightEmissiveSpotMeasureStatus, &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked,
          this, &TransmissiveViewingBacklightMeasurementView::onReMeasureSingleEmissive);
  if (lightingModel())
    connect(lightingModel(), &LightingParametersModel::sgUpdateView, this,
            &TransmissiveViewingBacklightMeasurementView::onUpdateView);
  // The dialog is one shared object that outlives a showing of this page. Its cancel signal is
  // therefore disconnected on hiding; otherwise cancelling on another page would restart the
  // controller's steps from here too.
  M3MismatchDialog* mismatch = M3MismatchDialog::instance();
  connect(mismatch, &M3MismatchDialog::sgCancelMeasurement, this, &TransmissiveViewingBacklightMeasurementView::onCancel);
  // This button drives two receivers: the dialog's start and, by name,
  // on_measureAmbientBtn_clicked(), which makes the measurement.
  connect(ui_->measureAmbientBtn, &QPushButton::clicked, mismatch, &M3MismatchDialog::onStartMeasurement);
}

// Mirrors connectSignals(); a connection added there needs its counterpart here. While hidden, the
// page no longer redraws itself when the lighting model changes.
void TransmissiveViewingBacklightMeasurementView::disconnectSignals(QHideEvent*) {
  if (!connected_) return;
  connected_ = false;
  disconnect(this, &TransmissiveMeasurementViewBase::sgDeviceCalibrationChanged, this,
             &TransmissiveViewingBacklightMeasurementView::onDeviceCalibrationChanged);
  disconnect(ui_->calibrateButton_2, &QPushButton::clicked, this,
             &TransmissiveViewingBacklightMeasurementView::oncalibrateButtonCicked);
  // A null slot removes every connection from the row's signal to this page, so the three
  // different slots need not be named.
  for (TransmissiveMeasurementsStatusWidget* row : {ui_->backlightAmbientMeasureStatus,
                                                    ui_->backlightReflectiveSpotMeasureStatus,
                                                    ui_->backlightEmissiveSpotMeasureStatus})
    disconnect(row, &TransmissiveMeasurementsStatusWidget::sgMeasurementsStatusBtnClicked, this, nullptr);
  if (lightingModel())
    disconnect(lightingModel(), &LightingParametersModel::sgUpdateView, this,
               &TransmissiveViewingBacklightMeasurementView::onUpdateView);
  M3MismatchDialog* mismatch = M3MismatchDialog::instance();
  disconnect(mismatch, &M3MismatchDialog::sgCancelMeasurement, this,
             &TransmissiveViewingBacklightMeasurementView::onCancel);
  disconnect(ui_->measureAmbientBtn, &QPushButton::clicked, mismatch, &M3MismatchDialog::onStartMeasurement);
}

void TransmissiveViewingBacklightMeasurementView::resizeEvent(QResizeEvent* event) {
  TransmissiveMeasurementViewBase::resizeEvent(event);
  if (handheld_) return;
  const struct {
    QLabel* label;
    const QPixmap& picture;
  } pictures[] = {{ui_->removeDeviceLabel, removePicture_}, {ui_->connectDeviceLabel, attachPicture_}};
  for (const auto& p : pictures)
    if (!p.picture.isNull())
      p.label->setPixmap(p.picture.scaled(p.label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- The controller's callbacks

void TransmissiveViewingBacklightMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                                             KorvelDevice::DeviceControllerStep step) {
  // Controllers of another type are ignored altogether, including by the base class.
  auto* handheld = dynamic_cast<ZaDav3DeviceController*>(controller);
  if (!handheld) return;
  // A case that breaks is passed on to the base class afterwards; one that returns has been dealt
  // with here.
  switch (static_cast<int>(step)) {
    case 1:
      // A model the page refuses is not taken on to its calibration.
      if (refuses(handheld)) {
        deviceBecameAvailable(handheld);
        return;
      }
      break;
    case 2:
      if (refuses(handheld)) return;
      // The calibration page is entered once the instrument is in the mode the page wants. With
      // another mode, the base class gets the step without the page having changed.
      if (currentMode() == handheld->mode()) enterCalibrationStep();
      break;
    case 3:
      // The step is accepted only from an instrument that is calibrated and in the page's mode.
      // Otherwise the steps start over, so that both are gone through again; a refused model is
      // not restarted.
      if (!refuses(handheld) && !(isCalibrated() && currentMode() == handheld->mode())) handheld->restartSteps();
      return;
    case 200:
      // The mode follows from what comes next: ambient for textiles, reflectance while the light
      // box is off, and emission for any other kind.
      if (isTextile())
        switchToMode(KorvelDevice::kKvDeviceModeSpotAmbientLight());
      else if (measurementKind() == ViewingLightOff)
        switchToMode(KorvelDevice::kKvDeviceModeSpotReflectance());
      else
        switchToMode(KorvelDevice::kKvDeviceModeSpotEmission());
      return;
    default:
      break;
  }
  // Steps 0, 1, 201, and the mode check and instruction of step 2.
  TransmissiveMeasurementViewBase::deviceControllerStepChanged(controller, step);
}

bool TransmissiveViewingBacklightMeasurementView::refuses(ZaDav3DeviceController* handheld) {
  // The comparison is for the exact name, so a longer one such as "ZaDav 3 PLUS" is not refused.
  return handheld->modelName() == "ZaDav 3";
}

void TransmissiveViewingBacklightMeasurementView::enterCalibrationStep() {
  deviceStatus().setDeviceOnline(true);
  instrumentConnected_ = true;
  // With the details off, the illuminant page and its banner take the place of the calibration
  // page. While the instructions are up, or the measuring light box is used, the page does not
  // change.
  if (!TransmissiveUtilities::showDeviceStatusDetails())
    ui_->stackedWidget->setCurrentWidget(ui_->illuminantPage);
  else if (isMeasuringViewingBox() && !showInstructions_)
    ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
  // The step means that a calibration is still to come, so false is passed instead of asking the
  // controller.
  updateIlluminantBanner(false);
}

void TransmissiveViewingBacklightMeasurementView::deviceBecameUnavailable() {
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->setAperture(-1);
  deviceStatus().setDeviceOnline(false);
  instrumentConnected_ = false;
  if (!TransmissiveUtilities::showDeviceStatusDetails())
    ui_->stackedWidget->setCurrentWidget(ui_->illuminantPage);
  else if (isMeasuringViewingBox())
    ui_->stackedWidget->setCurrentWidget(ui_->reconnectPage);
  updateIlluminantBanner();
  ui_->deviceInfoWidget->setEnabled(false);
  // While the page is shown this reaches onDeviceCalibrationChanged(), which clears
  // instrumentCalibrated_ and refreshes the banner.
  emit sgDeviceCalibrationChanged(false);
  if (statusPanel()) statusPanel()->showDeviceNotFound();
  patchScene()->clearSelection();
  // An instrument pulled out during a measurement may deliver neither a reading nor an error, so
  // the wait cursor is lifted here as well.
  restoreCursor();
}

void TransmissiveViewingBacklightMeasurementView::deviceBecameAvailable(DeviceController* controller) {
  auto* handheld = dynamic_cast<ZaDav3DeviceController*>(controller);
  // Leaving before the base class is called keeps a refused model from being taken as available;
  // the device information is not enabled for it either.
  if (handheld && refuses(handheld)) {
    // The model without the ambient head: only the PLUS may measure here.
    handheld->setAperture(1);
    return;
  }
  TransmissiveMeasurementViewBase::deviceBecameAvailable(controller);
  ui_->deviceInfoWidget->setEnabled(true);
}

void TransmissiveViewingBacklightMeasurementView::deviceControllerDidBeginMeasurement(DeviceController*, bool) {
  // Lifted again by restoreCursor(), which the reading, error, cancel and disconnect handlers all
  // call.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TransmissiveViewingBacklightMeasurementView::deviceControllerError(DeviceController*, int) { restoreCursor(); }

void TransmissiveViewingBacklightMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller) {
  if (statusPanel()) statusPanel()->calibrationStarted();
  // Locked until deviceControllerDidCalibrate() answers, so a second click cannot ask for another
  // calibration meanwhile.
  ui_->calibrateButton_2->setEnabled(false);
  ui_->deviceInfoWidget->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TransmissiveViewingBacklightMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool,
                                                                              int code) {
  if (statusPanel()) statusPanel()->calibrationFinished(controller, code);
  ui_->calibrateButton_2->setEnabled(true);
  ui_->deviceInfoWidget->setEnabled(true);
  // Code 0 is success and any other value a failure. After a success the controller's steps start
  // over and are moved on; after a failure they stay where they are and the banner asks for
  // another try.
  if (code == 0) {
    if (auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller)) {
      handheld->restartSteps();
      handheld->proceed();
    }
  } else {
    ui_->calibrationTitleWidget->setDevice(TitleWidget::notConnectedPicture(),
                                           tr("ZaDav 3 PLUS connected. Calibration failed. Please retry."));
    ui_->calibrationTitleWidget->setStyleSheet(TitleWidget::notReadyStyleSheet());
  }
  // The signal goes first: its slot records the new state and may show the calibration page.
  // onUpdateView() runs after it and has the last word on the page.
  emit sgDeviceCalibrationChanged(code == 0);
  onUpdateView();
  restoreCursor();
}

void TransmissiveViewingBacklightMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  ZaDav3DeviceController* controller = getDeviceController();
  // At step 0 there is no instrument, so the reconnect page must not give way to the calibration
  // page. The parameter hides the method isCalibrated(): inside this slot the name means the
  // signalled value.
  if (controller && controller->currentStep() != 0 && !isCalibrated) {
    if (!TransmissiveUtilities::showDeviceStatusDetails())
      ui_->stackedWidget->setCurrentWidget(ui_->illuminantPage);
    else if (isMeasuringViewingBox())
      ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
  }
  updateIlluminantBanner(isCalibrated);
  instrumentCalibrated_ = isCalibrated;
  restoreCursor();
}

// ---- Readings

bool TransmissiveViewingBacklightMeasurementView::createPatchList(const Measurements& measurements) {
  TestChartInfo* record = chart();
  QList<KvCT::Patch>* patches = nullptr;
  // Light-on and ambient readings share the emissive list; the light-off reading goes into the
  // reflective one.
  if (record && (measurementKind() == ViewingLightOn || measurementKind() == ViewingAmbient))
    patches = &record->getViewingEmissiveSpotPatches();
  else if (record && measurementKind() == ViewingLightOff)
    patches = &record->getViewingReflectiveSpotPatches();
  // No record, or a list without patches, ends the call with false and without a message.
  if (!patches || patches->isEmpty()) return false;
  KvCT::MeasuredColor measured;
  // No measurements count as a failure, and one that cannot be converted stops the rest. All
  // values are collected in a local object, so a failure here leaves the patch with its earlier
  // reading.
  bool converted = !measurements.empty();
  for (const KorvelDevice::Measurement& m : measurements) converted = converted && KorvelDevice::setMeasuredColorValues(measured, m);
  if (!converted) {
    logDisplayError(LOG_LOCATION, QStringLiteral("TransmissiveViewingBacklightMeasurementView::createPatchList. "
                                                 "Error converting KvD Measurements"));
    indicateMeasurementResult(2);
    return false;
  }
  if (measured.count() == 0) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("TransmissiveViewingBacklightMeasurementView::createPatchList. Error no measurements"));
    indicateMeasurementResult(2);
    return false;
  }
  if (!patches->first().setMeasuredColor(measured)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::updatePatchWithMeasurement(): "
                                                     "Failed to set MeasuredColor."));
    return false;
  }
  // The patch now holds a new reading, so the record's full list is brought up to date before
  // anything reads it.
  record->refreshFullList();
  return true;
}

void TransmissiveViewingBacklightMeasurementView::setCustomIlluminant(const Measurements& measurements) {
  if (!lightingModel() || measurements.empty()) return;
  KvCT::MeasuredColor measured;
  if (!KorvelDevice::setMeasuredColorValues(measured, measurements.front())) return;
  KvCT::MeasuredColorValue* first = nullptr;
  KvCT::ColorValue* spectral = nullptr;
  // The lighting model is told of a new illuminant only when the first converted value holds a
  // spectrum; otherwise it keeps the one it has.
  if (!measured.measuredColorByIndex(0, first) || !first || !first->colorValue(KvCT::KvCS_Spectral, spectral)) return;
  lightingModel()->onDone(*first);
}

void TransmissiveViewingBacklightMeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const Measurements& measurements) {
  if (!dynamic_cast<ZaDavDeviceController*>(controller)) return;
  restoreCursor();
  // What earlier readings left behind goes before the new one is stored. storeAmbientReading()
  // adds its values to storedReading_, so that has to start out empty.
  if (lightingModel()) lightingModel()->resetViewingMeasurements();
  storedReading_.reset();
  if (isTextile()) {
    if (createPatchList(measurements)) {
      ui_->backlightAmbientMeasureStatus->setDone(true);
      showAmbientLuminance(controller, measurements);
    }
    setCustomIlluminant(measurements);
  } else if (measurementKind() == ViewingLightOff) {
    // Once the light-off reading is stored, the kind and the mode move on to light on, and
    // onUpdateView() below shows the matching page. If storing fails both stay, and the same
    // measurement can be repeated. The reading describes reflection, not light, so it is not
    // passed on as an illuminant.
    if (createPatchList(measurements)) {
      ui_->backlightReflectiveSpotMeasureStatus->setDone(true);
      setMeasurementKind(ViewingLightOn);
      switchToMode(KorvelDevice::kKvDeviceModeSpotEmission());
    }
  } else if (measurementKind() == ViewingLightOn) {
    if (createPatchList(measurements)) {
      ui_->backlightEmissiveSpotMeasureStatus->setDone(true);
      setCustomIlluminant(measurements);
    }
  }
  // Runs after a failed store as well, so the page and rows show what the record really holds.
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::storeAmbientReading(DeviceController* controller,
                                                                     const Measurements& measurements) {
  // Shown before the reading is examined, so also when it turns out to be unusable; the
  // onUpdateView() that follows the reading may choose another page.
  ui_->stackedWidget->setCurrentWidget(ui_->shoeSolePage);
  if (!dynamic_cast<ZaDavDeviceController*>(controller) || measurements.empty()) return;
  storedReading_.setMeasurementCondition(eIlluminationEmissive);
  if (!KorvelDevice::addColorValues(storedReading_, measurements.front())) {
    logDisplayError(LOG_LOCATION, QStringLiteral("ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement(): "
                                                 "addColorValue() failed."));
    return;
  }
  KvCT::ColorValue* value = nullptr;
  auto* spectral = storedReading_.colorValue(KvCT::KvCS_Spectral, value)
                       ? dynamic_cast<KvCT::SpectralColorValue*>(value)
                       : nullptr;
  // The spectrum is required even if the instrument sent XYZ values too, since
  // showAmbientLuminance() calculates the illuminance from it.
  if (!spectral) {
    logDisplayError(LOG_LOCATION, QStringLiteral("ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                                 "--> Spectral values could not be found for measurement"));
    return;
  }
  // Values supplied with the reading are preferred. Missing XYZ is calculated from the spectrum,
  // and missing Yxy from that XYZ, so the two steps cannot change places.
  KvCT::XYZColorValue xyz;
  const bool heldXyz = storedReading_.colorValue(KvCT::KvCS_XYZ, value) && value;
  if (heldXyz) {
    xyz = *static_cast<KvCT::XYZColorValue*>(value);
  } else if (!spectral->convertEmissiveTo(xyz)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                                 "--> Error converting spectral to XYZ"));
    return;
  }
  KvCT::YxyColorValue yxy;
  const bool heldYxy = storedReading_.colorValue(KvCT::KvCS_Yxy, value) && value;
  if (heldYxy) {
    yxy = *static_cast<KvCT::YxyColorValue*>(value);
  } else if (!xyz.convertTo(yxy)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() "
                                                 "--> Error converting XYZ to Yxy"));
    return;
  }
  ui_->chromaticityWidget->setLuminance(yxy.Y());
  ui_->chromaticityWidget->setWhitePoint(yxy.x(), yxy.y(), Qt::black);
  // Calculated values are added at the end, after both conversions have succeeded, and only where
  // the reading had none. A failure on the way thus leaves no half-completed set, and no colour
  // space is entered twice. The reading takes over the new objects.
  if (!heldXyz) storedReading_.addColorValue(new KvCT::XYZColorValue(xyz));
  if (!heldYxy) storedReading_.addColorValue(new KvCT::YxyColorValue(yxy));
}

void TransmissiveViewingBacklightMeasurementView::showAmbientLuminance(DeviceController* controller,
                                                                      const Measurements& measurements) {
  // Has to come first, as it fills storedReading_, which the rest works on. If it gave up early,
  // the checks for a spectrum and a Yxy value below end this method too.
  storeAmbientReading(controller, measurements);
  if (!dynamic_cast<ZaDavDeviceController*>(controller)) return;
  KvCT::ColorValue* value = nullptr;
  auto* spectral = storedReading_.colorValue(KvCT::KvCS_Spectral, value)
                       ? dynamic_cast<KvCT::SpectralColorValue*>(value)
                       : nullptr;
  if (!spectral) return;
  const double lux = spectral->lux();
  storedReading_.setLux(lux);
  auto* yxy = storedReading_.colorValue(KvCT::KvCS_Yxy, value) ? dynamic_cast<KvCT::YxyColorValue*>(value) : nullptr;
  if (!yxy) return;
  const double luminance = ambientLuminance(lux);
  // The pointer leads into storedReading_, so the stored Y is replaced by the calculated luminance
  // while x and y stay as measured: 1000 lux gives 0.13 * 1000 + 40 = 170.
  yxy->setY(luminance);
  ui_->chromaticityWidget->setIlluminanceAndLuminance(lux, luminance);
  ui_->chromaticityWidget->setWhitePoint(yxy->x(), yxy->y(), Qt::black);
}

// ---- Buttons

void TransmissiveViewingBacklightMeasurementView::on_rbSameAsMeasurementLightBox_clicked() {
  if (TestChartInfo* record = chart()) record->setViewingLightboxMeasurementsUsed(false);
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::on_rbMeasureViewingLightBox_clicked() {
  // The flag is written before the update because onUpdateView() reads it to choose the branch.
  // Without a record the choice cannot be kept, and the update returns to the other button.
  if (TestChartInfo* record = chart()) record->setViewingLightboxMeasurementsUsed(true);
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::on_instructionContinueBtn_clicked() {
  // Lasts until the page is shown again; showEvent() brings the instructions back in the table
  // workflow.
  showInstructions_ = false;
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::on_measureLightOffBtn_clicked() {
  // The call is the same for light off and light on. What the reading means, and where it is
  // stored, depends on the kind and mode set beforehand.
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->measure();
}

void TransmissiveViewingBacklightMeasurementView::on_measureLightOnBtn_clicked() {
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->measure();
}

void TransmissiveViewingBacklightMeasurementView::on_measureAmbientBtn_clicked() {
  ZaDav3DeviceController* controller = getDeviceController();
  if (!controller) return;
  // The wait cursor appears at the click, before the instrument reports that it has begun.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  controller->measure();
}

void TransmissiveViewingBacklightMeasurementView::oncalibrateButtonCicked() {
  ZaDav3DeviceController* controller = getDeviceController();
  if (!controller) return;
  if (statusPanel()) statusPanel()->calibrationStarted();
  controller->calibrate();
}

void TransmissiveViewingBacklightMeasurementView::on_calibrateAgainLightOffPageBtn_clicked() {
  // Just opens the page; the calibration itself starts with its own button, through
  // oncalibrateButtonCicked().
  ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
}

void TransmissiveViewingBacklightMeasurementView::on_calibrateAgainLightOnPageBtn_clicked() {
  ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
}

void TransmissiveViewingBacklightMeasurementView::on_calibrateAgainBacklightAmbientBtn_clicked() {
  ui_->stackedWidget->setCurrentWidget(ui_->calibrationPage);
}

void TransmissiveViewingBacklightMeasurementView::reMeasure(int kind, const std::string& mode,
                                                            TransmissiveMeasurementsStatusWidget* row, int code) {
  // The kind comes before the mode, as in showEvent(). onUpdateView() is deliberately not called:
  // it would derive the kind from the readings still in the record and go back to the result. The
  // old reading stays there until a new one arrives.
  setMeasurementKind(kind);
  switchToMode(mode);
  row->setCurrent();
  showMeasurementPage(code);
}

void TransmissiveViewingBacklightMeasurementView::onReMeasureAmbient() {
  reMeasure(ViewingAmbient, KorvelDevice::kKvDeviceModeSpotAmbientLight(), ui_->backlightAmbientMeasureStatus,
            AmbientPage);
}

void TransmissiveViewingBacklightMeasurementView::onReMeasureSingleReflective() {
  reMeasure(ViewingLightOff, KorvelDevice::kKvDeviceModeSpotReflectance(), ui_->backlightReflectiveSpotMeasureStatus,
            LightOffPage);
}

void TransmissiveViewingBacklightMeasurementView::onReMeasureSingleEmissive() {
  reMeasure(ViewingLightOn, KorvelDevice::kKvDeviceModeSpotEmission(), ui_->backlightEmissiveSpotMeasureStatus,
            LightOnPage);
}

void TransmissiveViewingBacklightMeasurementView::on_reconnectButton_clicked() {
  auto* panel = new KvDReconnectWidget(&deviceStatus(), ui_->reconnectButton);
  ui_->reconnectLayout->addWidget(panel);
  panel->show();
}

void TransmissiveViewingBacklightMeasurementView::restartControllerSteps() {
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->restartSteps();
}

void TransmissiveViewingBacklightMeasurementView::on_checkBoxShowDeviceStatus_clicked() {
  // Changes the flag for all film measuring pages, not just this one.
  TransmissiveUtilities::setShowDeviceStatusDetails(ui_->checkBoxShowDeviceStatus->isChecked());
  if (!getDeviceController()) return;
  updateIlluminantBanner();
  // Starting over makes the controller report its steps again, and the handlers then choose the
  // page by the new setting.
  restartControllerSteps();
}

void TransmissiveViewingBacklightMeasurementView::onCancel() {
  // Cancelling in the dialog may leave the wait cursor set by the ambient button, as no reading
  // will come to lift it.
  restoreCursor();
  restartControllerSteps();
}

// ---- Files

QString TransmissiveViewingBacklightMeasurementView::measurementsFolder() const {
  const int colorSpace = RunningWorkflow::testChartColorSpace();
  return handheld_ ? WorkspaceUtilities::measurementsPath(colorSpace)
                   : WorkspaceUtilities::tableTransmissiveMeasurementsPath(colorSpace);
}

void TransmissiveViewingBacklightMeasurementView::loadFailed(const QString& message) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), message);
}

void TransmissiveViewingBacklightMeasurementView::on_importMeasureDataBtn_clicked() {
  const QString filter = tr("Light Box Measurement Files ") + QStringLiteral("(*%1)").arg(QLatin1String(kFileSuffix));
  const QString path = WorkflowFileDialog::getOpenFileName(this, tr("Select Light Box Measurements"),
                                                           measurementsFolder(), filter);
  if (!path.isEmpty()) onTransmissiveMeasurementsDropped(path);
}

void TransmissiveViewingBacklightMeasurementView::onTransmissiveMeasurementsDropped(QString measurementsPath) {
  // The file is read into the whole record: what it holds of the charts
  // takes the place of their readings, so the question comes first.
  if (measurementsPath.isEmpty() || !WidgetHooks::readingsMayGo()) return;
  bool loaded = false;
  {
    // A refused file leaves the record as it was before it, the readings of
    // the earlier steps included.
    ChartRecordGuard guard(chart());
    WaitCursor wait;
    // Without a lighting model the file counts as not loaded. The block closes before the message
    // is shown, so by then a failed import has already been undone and onUpdateView() draws the
    // old readings.
    loaded = lightingModel() && lightingModel()->importBacklightMeasurements(measurementsPath);
    if (loaded) guard.keep();
  }
  if (loaded) emit sgReadingsKept();
  if (!loaded) {
    loadFailed(tr("Cannot load measurement file."));
  } else if (TestChartInfo* record = chart()) {
    // Offered for the assets only once read: a broken file must not replace
    // one of the same name there.
    if (WorkspaceUtilities::copyFileToAssets(measurementsFolder(), measurementsPath))
      emit sgRebuildAssetView(RunningWorkflow::kind());
    QString reflective = QStringLiteral("ViewingBox_RefectiveSpot_import.csv");
    Utilities::writeMeasurementLog(record->getViewingReflectiveSpotPatches(), reflective, true);
    QString emissive = QStringLiteral("ViewingBox_EmissiveSpot_import.csv");
    Utilities::writeMeasurementLog(record->getViewingEmissiveSpotPatches(), emissive, true);
  }
  onUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::onLoadInViewingLightboxPage(QString fullFileName) {
  if (fullFileName.isEmpty()) return;
  // Measurement files take the route of a dropped file, which asks about existing readings itself,
  // so the question is not put twice.
  if (!isIccProfileFileName(fullFileName)) {
    onTransmissiveMeasurementsDropped(fullFileName);
    return;
  }
  // The profile is checked first, so the user is not asked to give up readings for a profile that
  // does not suit the workflow.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(fullFileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()) ||
      !WidgetHooks::readingsMayGo())
    return;
  bool loaded = false;
  {
    ChartRecordGuard guard(chart());
    WaitCursor wait;
    loaded = lightingModel() && lightingModel()->loadBacklightDataFromProfile(fullFileName);
    // If the profile could not be read, the guard puts the record back at the end of this block,
    // before the message appears.
    if (loaded) guard.keep();
  }
  if (!loaded) loadFailed(tr("Cannot load test chart from profile"));
  emit sgUpdateView();
}

void TransmissiveViewingBacklightMeasurementView::on_exportMeasureDataBtn_clicked() {
  const QString filter = tr("Light Box Measurement Files ") + QStringLiteral("(*%1)").arg(QLatin1String(kFileSuffix));
  // The parts are simply joined, so the folder has to end with a separator. For the English text
  // the name becomes "Viewing Light Box.lb2xf".
  const QString proposed = measurementsFolder() + tr("Viewing Light Box") + QLatin1String(kFileSuffix);
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save File"), proposed, filter);
  // An empty path means that the dialog was cancelled, which is not an error and gets no message.
  if (path.isEmpty()) return;
  if (!lightingModel() || !lightingModel()->exportBacklightMeasurements(path)) {
    loadFailed(tr("Error saving masurements"));
    return;
  }
  emit sgSavedMeasurements(path, false);
  WidgetHooks::assetsChanged();
  // Kept is what the file gives back as this page opens it.
  if (const TestChartInfo* record = chart()) {
    const std::unique_ptr<TestChartInfo> readBack =
        filereadback::filmDocument(path, *record, RunningWorkflow::step());
    // The two viewing lists are named because they are the ones this page measures.
    MeasurementWidgetForm::keepWhatAPageFileReadsBack(
        path, readBack.get(), {KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot});
  }
}
