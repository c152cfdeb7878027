/*
 * Builds the table chart page's widgets and keeps them in step with the chart's readings, the page
 * in view and the instrument's state. Showing the page connects the model, makes it a listener of
 * the table controller and asks the model for an update, whose signal runs onUpdateView; hiding it
 * undoes the connections. onUpdateView is the central refresh: it picks one of the stacked pages,
 * corrects the page number, then redraws the grid and the banner. The measuring run works on the
 * same widgets and shares currentPage_, instructionsPending_, deviceStatus_ and lastErrorText_
 * with it. The list shown is fixed at construction, "LightTable" for page kind 0 and "Core"
 * otherwise.
 */
#include "transmissive/Tarvo3TransmissiveMeasurementView.h"
#include "common/Pictures.h"

#include "core/AssetFileNames.h"
#include "widgets/ColorChartView.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "widgets/InstrumentWidgetResources.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "widgets/WidgetHooks.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/LightBoxResources.h"
#include "settings/MessagePresenter.h"
#include "transmissive/PlayVideoWidget.h"
#include "instruments/QeTarvoDeviceController.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "transmissive/TransmissiveResources.h"
#include "transmissive/TransmissiveUtilities.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WidgetResources.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tablechartpage {

// The icon carries one picture for the enabled and one for the disabled state, so a plain
// setEnabled switches the look as well.
QPushButton* pictureButton(QWidget* parent, const char* name, const char* active, const char* disabled) {
  auto* button = new QPushButton(parent);
  // The object name is more than a label: connectSlotsByName pairs it with a slot, so
  // "_pageBackButton" finds on__pageBackButton_clicked, with two underscores. Renaming one without
  // the other silently cuts the click.
  button->setObjectName(QLatin1String(name));
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QLatin1String(active)), QIcon::Normal);
  icon.addPixmap(pictures::pixmap(QLatin1String(disabled)), QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(QSize(28, 28));
  button->setFlat(true);
  return button;
}

QLabel* namedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QPushButton* namedButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// Pages take their stack index from the order of these calls. The page's code selects them by
// pointer, so the numbers in setupUi's comments are for the reader.
QWidget* namedPage(QStackedWidget* stack, const char* name) {
  auto* page = new QWidget(stack);
  page->setObjectName(QLatin1String(name));
  stack->addWidget(page);
  return page;
}

}  // namespace tablechartpage

// ---- The form

void Tarvo3TransmissiveMeasurementForm::setupUi(QWidget* page) {
  using namespace tablechartpage;
  page->setObjectName(QStringLiteral("Tarvo3TransmissiveMeasurementForm"));
  auto* top = new QHBoxLayout(page);
  top->setContentsMargins(8, 8, 8, 8);

  // The instrument column.
  auto* side = new QWidget(page);
  side->setObjectName(QStringLiteral("instrumentColumn"));
  side->setFixedWidth(380);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  // Groups the controls that depend on the instrument, so that calibration, errors and loss of the
  // table switch them with one setEnabled. The import and export buttons and the status check box
  // sit outside it and stay usable without a table.
  deviceInfoWidget = new QWidget(side);
  deviceInfoWidget->setObjectName(QStringLiteral("deviceInfoWidget"));
  auto* deviceLayout = new QVBoxLayout(deviceInfoWidget);
  deviceLayout->setContentsMargins(0, 0, 0, 0);
  instrumentButton = namedButton(deviceInfoWidget, "instrumentButton");
  instrumentButton->setFlat(true);
  deviceLayout->addWidget(instrumentButton);
  MModeWidget = new QWidget(deviceInfoWidget);
  MModeWidget->setObjectName(QStringLiteral("MModeWidget"));
  MModeWidget->setWhatsThis(QStringLiteral("measurementmode"));
  auto* modeLayout = new QVBoxLayout(MModeWidget);
  spotMode = new QRadioButton(MModeWidget);
  spotMode->setObjectName(QStringLiteral("spotMode"));
  modeLayout->addWidget(spotMode);
  deviceLayout->addWidget(MModeWidget);
  measurementCondWidget = new QWidget(deviceInfoWidget);
  measurementCondWidget->setObjectName(QStringLiteral("measurementCondWidget"));
  deviceLayout->addWidget(measurementCondWidget);
  _averageMeasurementLineFrame = new QFrame(deviceInfoWidget);
  _averageMeasurementLineFrame->setObjectName(QStringLiteral("_averageMeasurementLineFrame"));
  _averageMeasurementLineFrame->setFrameShape(QFrame::HLine);
  deviceLayout->addWidget(_averageMeasurementLineFrame);
  averagingButtonWidget = new QWidget(deviceInfoWidget);
  averagingButtonWidget->setObjectName(QStringLiteral("averagingButtonWidget"));
  deviceLayout->addWidget(averagingButtonWidget);
  sideLayout->addWidget(deviceInfoWidget);
  measurementsNeededLabel = namedLabel(side, "measurementsNeededLabel");
  sideLayout->addWidget(measurementsNeededLabel);
  emissiveSpotMeasureStatus = new TransmissiveMeasurementsStatusWidget(side);
  emissiveSpotMeasureStatus->setObjectName(QStringLiteral("emissiveSpotMeasureStatus"));
  sideLayout->addWidget(emissiveSpotMeasureStatus);
  auto* files = new QVBoxLayout;
  importMeasureDataBtn = namedButton(side, "importMeasureDataBtn");
  exportMeasureDataBtn = namedButton(side, "exportMeasureDataBtn");
  files->addWidget(importMeasureDataBtn);
  files->addWidget(exportMeasureDataBtn);
  sideLayout->addLayout(files);
  sideLayout->addStretch(1);
  checkBoxShowDeviceStatus = new QCheckBox(side);
  checkBoxShowDeviceStatus->setObjectName(QStringLiteral("checkBoxShowDeviceStatus"));
  checkBoxShowDeviceStatus->setChecked(true);
  sideLayout->addWidget(checkBoxShowDeviceStatus);
  top->addWidget(side);

  // The banner over the page stack.
  auto* main = new QVBoxLayout;
  measurementTitleWidget = new TitleWidget(page);
  measurementTitleWidget->setObjectName(QStringLiteral("measurementTitleWidget"));
  main->addWidget(measurementTitleWidget);
  stackedWidget = new QStackedWidget(page);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  // The stretch of 1 gives the stack the height left over; the banner keeps its own.
  main->addWidget(stackedWidget, 1);
  top->addLayout(main, 1);

  // 0: the measuring page.
  measurementPage = namedPage(stackedWidget, "measurementPage");
  auto* measuring = new QVBoxLayout(measurementPage);
  auto* navigation = new QHBoxLayout;
  _pageBackButton = pictureButton(measurementPage, "_pageBackButton", ":/controls/Icon_PreviousStep_Active.png",
                                  ":/controls/Icon_PreviousStep_Disabled.png");
  _pageLabel = namedLabel(measurementPage, "_pageLabel");
  _pageForwardButton = pictureButton(measurementPage, "_pageForwardButton", ":/controls/Icon_NextStep_Active.png",
                                     ":/controls/Icon_NextStep_Disabled.png");
  navigation->addStretch(1);
  navigation->addWidget(_pageBackButton);
  navigation->addWidget(_pageLabel);
  navigation->addWidget(_pageForwardButton);
  navigation->addStretch(1);
  measuring->addLayout(navigation);
  _messageLabel = namedLabel(measurementPage, "_messageLabel");
  _messageLabel->setWordWrap(true);
  _messageLabel->setMinimumHeight(40);
  measuring->addWidget(_messageLabel);
  _colorChartView = new ColorChartView(measurementPage);
  _colorChartView->setObjectName(QStringLiteral("_colorChartView"));
  _colorChartView->setWhatsThis(QStringLiteral("patchviewer"));
  measuring->addWidget(_colorChartView, 1);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  cancelButton = namedButton(measurementPage, "cancelButton");
  measureButton = namedButton(measurementPage, "measureButton");
  actions->addWidget(cancelButton);
  actions->addWidget(measureButton);
  measuring->addLayout(actions);

  // 1: the crop-mark template page.
  cropMarkTemplatePage = namedPage(stackedWidget, "cropMarkTemplatePage");
  auto* crop = new QVBoxLayout(cropMarkTemplatePage);
  cropMarkPageLabel = namedLabel(cropMarkTemplatePage, "cropMarkPageLabel");
  crop->addWidget(cropMarkPageLabel, 0, Qt::AlignHCenter);
  cropMarkImageLabel = namedLabel(cropMarkTemplatePage, "cropMarkImageLabel");
  cropMarkImageLabel->setAlignment(Qt::AlignCenter);
  crop->addWidget(cropMarkImageLabel, 1);
  auto* cropActions = new QHBoxLayout;
  cropActions->addStretch(1);
  cropMarkCancelBtn = namedButton(cropMarkTemplatePage, "cropMarkCancelBtn");
  cropMarkMeasureBtn = namedButton(cropMarkTemplatePage, "cropMarkMeasureBtn");
  cropActions->addWidget(cropMarkCancelBtn);
  cropActions->addWidget(cropMarkMeasureBtn);
  crop->addLayout(cropActions);

  // 2: the instruction page.
  instructionsPage = namedPage(stackedWidget, "instructionsPage");
  auto* instructions = new QVBoxLayout(instructionsPage);
  // Kept as a member because the video is played inside this layout in the still picture's place,
  // and finishedPlayingVideo puts the label back into it.
  instructionReflectionLayout = new QHBoxLayout;
  instructionReflectionLayout->setObjectName(QStringLiteral("instructionReflectionLayout"));
  instructionVideoStillLabel = namedLabel(instructionsPage, "instructionVideoStillLabel");
  instructionVideoStillLabel->setAlignment(Qt::AlignCenter);
  // The still picture is scaled to the label's size, so the label needs a size of its own. It also
  // bounds the video: the square cut from it is at least 240 wide.
  instructionVideoStillLabel->setMinimumSize(320, 240);
  instructionReflectionLayout->addWidget(instructionVideoStillLabel);
  instructions->addLayout(instructionReflectionLayout, 1);
  instructionVideoPlayButton = namedButton(instructionsPage, "instructionVideoPlayButton");
  instructions->addWidget(instructionVideoPlayButton, 0, Qt::AlignHCenter);
  instructionLabel = namedLabel(instructionsPage, "instructionLabel");
  instructionLabel->setWordWrap(true);
  instructions->addWidget(instructionLabel);
  secondaryInstructionLabel = namedLabel(instructionsPage, "secondaryInstructionLabel");
  secondaryInstructionLabel->setWordWrap(true);
  instructions->addWidget(secondaryInstructionLabel);
  instructionContinueBtn = namedButton(instructionsPage, "instructionContinueBtn");
  instructions->addWidget(instructionContinueBtn, 0, Qt::AlignRight);

  // 3: the reconnect page.
  reconnectPage = namedPage(stackedWidget, "reconnectPage");
  auto* reconnect = new QVBoxLayout(reconnectPage);
  reconnect->addStretch(1);
  auto* notice = new QHBoxLayout;
  warningLabel = namedLabel(reconnectPage, "warningLabel");
  warningLabel->setPixmap(pictures::pixmap(QStringLiteral(":/Transmissive/yellowwarning.png")));
  label_6 = namedLabel(reconnectPage, "label_6");
  label_6->setWordWrap(true);
  notice->addWidget(warningLabel);
  notice->addWidget(label_6, 1);
  reconnect->addLayout(notice);
  reconnectButton = namedButton(reconnectPage, "reconnectButton");
  reconnect->addWidget(reconnectButton, 0, Qt::AlignHCenter);
  reconnectLayout = new QVBoxLayout;
  reconnectLayout->setObjectName(QStringLiteral("reconnectLayout"));
  reconnect->addLayout(reconnectLayout);
  reconnect->addStretch(1);

  // The form starts on the reconnect page; the first onUpdateView chooses the page that fits the
  // state.
  stackedWidget->setCurrentWidget(reconnectPage);
  retranslateUi(page);
  // Must come last, since only children that already exist and have their names are found. It runs
  // while the view is under construction, so the slots this class declares are connected, but not
  // new on_..._clicked slots that a subclass adds.
  QMetaObject::connectSlotsByName(page);
}

// These texts are looked up in the "QObject" translation context, unlike the tr() calls of the
// view, which use the view's class name. The constructor sets the spot mode's text again from the
// view's context.
void Tarvo3TransmissiveMeasurementForm::retranslateUi(QWidget*) {
  importMeasureDataBtn->setText(QObject::tr("Import Measured Data"));
  exportMeasureDataBtn->setText(QObject::tr("Export Measured Data"));
  instrumentButton->setText(QObject::tr("MEASUREMENT MODE"));
  spotMode->setText(QObject::tr("Spot (Emissive)"));
  measurementsNeededLabel->setText(QObject::tr("MEASUREMENTS NEEDED"));
  checkBoxShowDeviceStatus->setText(QObject::tr("Show Device Status Details"));
  const QString patchTip = QObject::tr("Double Click to view Patch Data");
  _colorChartView->setToolTip(patchTip);
  _colorChartView->setStatusTip(patchTip);
  measureButton->setText(QObject::tr("Measure"));
  cancelButton->setText(QObject::tr("Cancel"));
  cropMarkPageLabel->setText(QObject::tr("Page 1 of 1"));
  cropMarkMeasureBtn->setText(QObject::tr("Measure"));
  cropMarkCancelBtn->setText(QObject::tr("Cancel"));
  instructionVideoPlayButton->setText(QObject::tr("Place the light box on the QeTarvo table"));
  instructionContinueBtn->setText(QObject::tr("Continue"));
  label_6->setText(QObject::tr("Connect your device and wait 30 seconds. If Ondrana still does not see the device, "
                               "click Reconnect"));
  reconnectButton->setText(QObject::tr("Reconnect"));
}

// ---- Construction

Tarvo3TransmissiveMeasurementView::Tarvo3TransmissiveMeasurementView(Tarvo3TransmissiveMeasurementModel* model,
                                                                     int pageKind, QWidget* parent)
    : QWidget(parent),
      collectionName_(pageKind != 0 ? QStringLiteral("Core") : QStringLiteral("LightTable")),
      pageKind_(pageKind),
      model_(model) {
  // The registrations come before setupUi because it asks for its pictures by resource path while
  // it builds the buttons and the warning label.
  registerLightBoxImages();
  registerTransmissiveImages();
  registerInstrumentWidgetImages();
  registerWidgetImages();
  ui_.setupUi(this);
  // A QWidget subclass paints no style sheet background unless this attribute is set.
  setAttribute(Qt::WA_StyledBackground);
  // Needs the chart view, which setupUi has just made.
  patchScene_ = new QeTarvoPatchGridScene(ui_._colorChartView);
  // Disabled on its own, so it stays grey when its parent deviceInfoWidget is enabled later: Qt
  // does not enable a child that was disabled explicitly.
  ui_.measurementCondWidget->setEnabled(false);
  ui_.deviceInfoWidget->setEnabled(false);
  ui_.spotMode->setChecked(true);
  ui_.spotMode->show();
  ui_.spotMode->setText(tr("Spot (Emissive)"));
  // Starts at -1; finishPage and stopMeasuring later put the controller's illumination mode in its
  // place.
  if (model_) model_->setSelectedMeasurementCondition(-1);
  ui_.emissiveSpotMeasureStatus->setUpMeasurementRow(pageKind_ == 1 ? tr("Test chart measurement (light on)")
                                                                     : tr("Light box measurement (light on)"));
  ui_._colorChartView->setScene(patchScene_);
  ui_._colorChartView->setInteractive(true);
  ui_._colorChartView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  ui_._colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  ui_._messageLabel->setText(QStringLiteral(" "));
  // The corners of the light box are taught on the crop-mark page: its
  // Cancel gives the run up as the measuring page's does, and the page can
  // be left.
  connect(ui_.cropMarkCancelBtn, &QPushButton::clicked, this, [this] {
    // While a corner is being taught (steps 101 to 103) this goes back to ready at once. At any
    // other step it only asks for a stop, which takes effect when the next row arrives.
    on_cancelButton_clicked();
    // The message the cancelling leaves is written on the measuring page, so that page is brought
    // to the front.
    ui_.stackedWidget->setCurrentWidget(ui_.measurementPage);
  });
}

Tarvo3TransmissiveMeasurementView::~Tarvo3TransmissiveMeasurementView() {
  // Controllers outlive the pages: a page going while shown must not stay
  // their listener.
  if (listenedTo_) listenedTo_->removeListener(this);
  listenedTo_ = nullptr;
}

// Null without a model or when the model holds no chart; callers test it before use.
TestChartInfo* Tarvo3TransmissiveMeasurementView::chart() const {
  return model_ ? model_->testChartInfo() : nullptr;
}

const QString& Tarvo3TransmissiveMeasurementView::readyStyleSheet() { return TitleWidget::readyStyleSheet(); }

const QString& Tarvo3TransmissiveMeasurementView::warningStyleSheet() { return TitleWidget::notReadyStyleSheet(); }

// Looked up afresh at each call instead of being held, and null when there is no controller under
// that identifier or it is of another type. Callers must check the result.
KorvelDevice::QeTarvo3DeviceController* Tarvo3TransmissiveMeasurementView::tableController() {
  return dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo3()));
}

// ---- Showing and hiding

void Tarvo3TransmissiveMeasurementView::connectWhileShown() {
  // A second show without a hide between must not connect again: Qt would then run onUpdateView
  // twice for one signal.
  if (connectedWhileShown_) return;
  connectedWhileShown_ = true;
  // Connected only while shown. What changes in the model meanwhile is caught up by the update
  // that showEvent asks for.
  if (model_) assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(ui_.emissiveSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this, SLOT(onReMeasure()));
}

void Tarvo3TransmissiveMeasurementView::disconnectWhileShown() {
  // Mirrors connectWhileShown, and the flag keeps a hide without an earlier show from undoing
  // connections that were not made.
  if (!connectedWhileShown_) return;
  connectedWhileShown_ = false;
  if (model_) assertDisconnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertDisconnect(ui_.emissiveSpotMeasureStatus, SIGNAL(sgMeasurementsStatusBtnClicked()), this,
                   SLOT(onReMeasure()));
}

void Tarvo3TransmissiveMeasurementView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Set before the model's update below, so that onUpdateView opens the instructions again on each
  // showing, unless the list already has readings.
  instructionsPending_ = true;
  setupInstructions();
  // Must precede the model's updateView below, or its signal would find no receiver and the page
  // would not be refreshed.
  connectWhileShown();
  if (KorvelDevice::QeTarvo3DeviceController* table = tableController()) {
    // Registers once per controller. If the lookup gives another controller than the one listened
    // to, the old one is let go first, so that steps and rows do not arrive from both.
    if (listenedTo_ != table) {
      if (listenedTo_) listenedTo_->removeListener(this);
      listenedTo_ = table;
      // Tells the current availability at once (step 0 or 1).
      table->addListener(this);
    }
  }
  // Only a first assumption. The model's update that follows ends in updateStatusBanner, which
  // replaces it by the real state; in the other order "Ready" would stand over a missing table.
  showReadyBanner();
  if (model_) {
    // The model gets this page's list before it is asked to update, since the light-box page and
    // the chart page each work on a different one.
    model_->setCollectionName(collectionName_);
    model_->updateView(true);  // its sgUpdateView runs onUpdateView
  }
  if (TestChartInfo* record = chart()) {
    const int mode = record->getMeasurementMode();
    ui_.spotMode->setChecked(true);
    setMeasurementMode(mode);
  }
  ui_.spotMode->setVisible(true);
  // setChecked does not emit clicked, so taking over the stored setting does not run the slot that
  // stores it.
  ui_.checkBoxShowDeviceStatus->setChecked(TransmissiveUtilities::showDeviceStatusDetails());
}

void Tarvo3TransmissiveMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The next showing starts at the first page again.
  currentPage_ = 1;
  disconnectWhileShown();
  // A hidden page gets no steps or rows, so it cannot file readings or advance the table behind
  // the page that is in front.
  if (listenedTo_) listenedTo_->removeListener(this);
  listenedTo_ = nullptr;
}

void Tarvo3TransmissiveMeasurementView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Scaled from the picture as loaded, not from the one on the label, so that repeated resizing
  // does not blur it. A null picture is passed over.
  if (!instructionPicture_.isNull())
    ui_.instructionVideoStillLabel->setPixmap(instructionPicture_.scaled(
        ui_.instructionVideoStillLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tarvo3TransmissiveMeasurementView::showReadyBanner() {
  ui_.measurementTitleWidget->setReadyLook();
  ui_.measurementTitleWidget->setStatusText(tr("QeTarvo 3 Connected and Ready to Measure."));
}

// ---- Refresh

void Tarvo3TransmissiveMeasurementView::onUpdateView() {
  // The least advanced state is set first, and the tests below override it in order: readings or
  // finished instructions lead to the measuring page, and a missing table can put the reconnect
  // page over either.
  ui_.emissiveSpotMeasureStatus->setNotMeasured();
  ui_.stackedWidget->setCurrentWidget(ui_.instructionsPage);
  TestChartInfo* record = chart();
  // The page's own list by name: the record's step-dependent answer would
  // give another list when the page is refreshed outside its step.
  if (record && record->hasAnyMeasuredColor(record->getCollectionPatches(collectionName_))) {
    // Goes before setDone, because showMeasuringPage marks the row as the current step and would
    // take the tick away again.
    showMeasuringPage();
    // Readings there: the row's tick and its Measure Again.
    ui_.emissiveSpotMeasureStatus->setDone(true);
  }
  // Without readings, the instructions stay only while they are pending. Once Continue was
  // clicked, a refresh during the same showing lands on the measuring page.
  if (!instructionsPending_ && ui_.stackedWidget->currentWidget() == ui_.instructionsPage) showMeasuringPage();
  const int pages = model_ ? model_->pageCount(collectionName_) : 0;
  // A newly loaded chart may have fewer pages: on page 3 with 2 pages left the view returns to
  // page 1. With no pages it stays at 1, so the number never falls below 1. This has to happen
  // before the arrows and the grid use it.
  if (currentPage_ > pages) currentPage_ = 1;
  ui_._pageForwardButton->setEnabled(canGoForward());
  ui_._pageBackButton->setEnabled(currentPage_ > 1);
  drawPatchGrid(collectionName_);
  // The same mode that a click on the spot button sets; it also ensures at least one measurement
  // per patch.
  setMeasurementMode(3);
  emit sgUpdateGreenCheckMarks();
  // Tested last so that it wins over the pages chosen above. It takes all three: the table
  // offline, the stored setting on and the box checked; otherwise the page below stays usable
  // offline, for instance to look at loaded readings.
  if (!deviceStatus_.isDeviceOnline() && TransmissiveUtilities::showDeviceStatusDetails() &&
      ui_.checkBoxShowDeviceStatus->isChecked())
    ui_.stackedWidget->setCurrentWidget(ui_.reconnectPage);
  updateStatusBanner();
}

void Tarvo3TransmissiveMeasurementView::showMeasuringPage() {
  ui_.stackedWidget->setCurrentWidget(ui_.measurementPage);
  // The step being measured; nothing is measured before Measure.
  ui_.emissiveSpotMeasureStatus->setCurrent();
  // What a stopped run kept is told again after a refresh, so that a redraw does not wipe the
  // reason. With nothing kept the line is blank.
  const QString kept = keptText();
  ui_._messageLabel->setText(kept.isEmpty() ? QStringLiteral(" ") : kept);
  updateStatusBanner();
  // From here on refreshes no longer return to the instructions, until the page is shown anew.
  instructionsPending_ = false;
}

QString Tarvo3TransmissiveMeasurementView::keptText() {
  // A named empty list lets both branches of the choice below give a reference. With a temporary
  // in its place the record's list would be copied, and the grid points into that list.
  static const QList<KvCT::Patch> none;
  TestChartInfo* record = chart();
  return kept_.text(record ? record->getCollectionPatches(collectionName_) : none, currentPage_);
}

void Tarvo3TransmissiveMeasurementView::updateStatusBanner() {
  TitleWidget* banner = ui_.measurementTitleWidget;
  KorvelDevice::QeTarvo3DeviceController* table = tableController();
  // The order of the tests is the order of importance. An offline table outranks everything, and a
  // calibrated one outranks an old error, so lastErrorText_ shows only while the table is
  // connected but calibrationStatus is not 1.
  if (!deviceStatus_.isDeviceOnline()) {
    banner->setNotReadyLook();
    // The place holder is left in the text on purpose: setStatusText fills in the table's name.
    setStatusText(tr("Connect your %1 instrument"));
  } else if (table && table->calibrationStatus() == 1) {
    banner->setReadyLook();
    setStatusText(tr("%1 connected. Ready to measure."));
  } else if (!lastErrorText_.isEmpty()) {
    banner->setNotReadyLook();
    setStatusText(lastErrorText_);
  } else {
    // Not ready yet: the yellow look the spot page gives this state.
    banner->setNotReadyLook();
    setStatusText(tr("%1 connected. Calibration needed."));
  }
}

void Tarvo3TransmissiveMeasurementView::setStatusText(const QString& text) {
  TestChartInfo* record = chart();
  // Device code 8 gives the PLUS name; any other code, or no chart at all, gives the plain one.
  // "%1 connected. Calibration needed." thus becomes "QeTarvo 3 connected. Calibration needed."
  // without a chart.
  const QString table = record && record->measurementDeviceCode() == 8 ? QStringLiteral("QeTarvo 3 PLUS")
                                                                       : QStringLiteral("QeTarvo 3");
  // An error text carries no place holder: replace, never arg().
  QString shown = text;
  shown.replace(QLatin1String("%1"), table);
  ui_.measurementTitleWidget->setStatusText(shown);
}

// ---- Pages and the grid

bool Tarvo3TransmissiveMeasurementView::canGoForward() const {
  // Pages count from 1, so with 3 pages it holds on pages 1 and 2 and fails on 3. It fails too
  // without a model or with no pages.
  return model_ && currentPage_ < model_->pageCount(collectionName_);
}

// Also called by finishPage when a page's last row is in. The message to place the next sheet is
// set before that call, so nothing may be written to the message label here.
void Tarvo3TransmissiveMeasurementView::on__pageForwardButton_clicked() {
  if (canGoForward()) ++currentPage_;
  onDrawPatchesAndUpdateUI(collectionName_);
  ui_._pageForwardButton->setEnabled(canGoForward());
  ui_._pageBackButton->setEnabled(currentPage_ > 1);
}

void Tarvo3TransmissiveMeasurementView::on__pageBackButton_clicked() {
  // Stops at page 1. Measuring from there is a fresh run that clears the whole list, while
  // measuring from a later page adds to what is there.
  if (currentPage_ > 1) --currentPage_;
  onDrawPatchesAndUpdateUI(collectionName_);
  ui_._pageForwardButton->setEnabled(canGoForward());
  ui_._pageBackButton->setEnabled(currentPage_ > 1);
}

void Tarvo3TransmissiveMeasurementView::onDrawPatchesAndUpdateUI(const QString& groupID) {
  drawPatchGrid(groupID);
  // A row is selected only on turning pages with a table connected. onUpdateView calls
  // drawPatchGrid directly, so the selection that stopMeasuring clears is not set again by its
  // refresh.
  if (deviceConnected_) patchScene_->selectFirst();
}

void Tarvo3TransmissiveMeasurementView::drawPatchGrid(const QString& collection) {
  TestChartInfo* record = chart();
  const int rows = record ? record->getNumberOfRowsOnPage(currentPage_) : 0;
  const int columns = record ? record->getNumberPatchColumns() : 0;
  // Each column takes 100 units, with a floor of 1100 so that a small chart is not blown up, and
  // 200 are added for the margin. The height counts one row more than the page has. 12 columns and
  // 14 rows give 1400 by 1700; 5 columns and 4 rows give the smallest sheet, 1300 by 1200.
  const int width = std::max(100 * columns, 1100) + 200;
  const int height = std::max(100 * (rows + 1), 1000) + 200;
  // The scene is emptied before it gets its new size and the page is drawn, so nothing of the
  // previous page remains beside the new patches.
  patchScene_->reset();
  patchScene_->setSceneRect(0, 0, width, height);
  patchScene_->drawPage(model_, currentPage_, collection);
  // Fits the whole sheet into the view without distorting it: a page with many rows is drawn
  // smaller.
  ui_._colorChartView->fitInView(QRectF(0, 0, width, height), Qt::KeepAspectRatio);
  ui_._pageLabel->setText(tr("Page %1/%2").arg(currentPage_).arg(model_ ? model_->pageCount(collectionName_) : 0));
}

void Tarvo3TransmissiveMeasurementView::setMeasurementMode(int mode) {
  TestChartInfo* record = chart();
  if (mode == 3) {
    // Mode 3 needs at least one measurement per patch: 0 becomes 1, while a chosen 4 is kept. The
    // other modes set 0. The number reaches the table with the chart layout at step 104.
    if (record && record->getMeasurementPerPatch() <= 0) record->setMeasurementPerPatch(1);
    ui_.averagingButtonWidget->show();
    ui_._averageMeasurementLineFrame->show();
  } else {
    if (record) record->setMeasurementPerPatch(0);
    ui_.averagingButtonWidget->hide();
    ui_._averageMeasurementLineFrame->hide();
  }
  if (record) record->setMeasurementMode(mode);
}

void Tarvo3TransmissiveMeasurementView::on_spotMode_clicked() { setMeasurementMode(3); }

// ---- Hooks of the subclasses

void Tarvo3TransmissiveMeasurementView::on_importMeasureDataBtn_clicked() {}
void Tarvo3TransmissiveMeasurementView::on_exportMeasureDataBtn_clicked() {}
// Receives each file that onLoadMeasurementViewPage does not take for a profile; here it is
// ignored.
void Tarvo3TransmissiveMeasurementView::onTransmissiveMeasurementsDropped(const QString&) {}

// ---- Files

void Tarvo3TransmissiveMeasurementView::onLoadMeasurementViewPage(const QString& fullFileName) {
  // Decided by the file's name alone; whether the content fits is found out by the branch that
  // takes it.
  if (isIccProfileFileName(fullFileName))
    onProfileDropped(fullFileName);
  else
    onTransmissiveMeasurementsDropped(fullFileName);
}

void Tarvo3TransmissiveMeasurementView::onProfileDropped(const QString& profileName) {
  // Checked before the question about the readings, so the user is not asked to give them up for a
  // profile that cannot be used here.
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profileName, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  TestChartInfo* record = chart();
  // The profile's readings take the place of the run's: the question first.
  if (!model_ || !record || !WidgetHooks::readingsMayGo()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The step tells the model which readings to take from the profile: 71 for the light box, 72 for
  // the chart.
  const bool loaded = model_->loadMeasurementsFromProfile(profileName, toStep(pageKind_ == 0 ? 71 : 72));
  // Restored before the failure box opens, so that the box is not shown under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!loaded) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Cannot load measurements from profile"));
  } else {
    // New light-box readings leave the chart's "Core" readings without their basis, so these are
    // removed, as after loading a light-box file. This happens only once the load succeeded; a
    // failed one leaves "Core" alone here.
    if (pageKind_ == 0) record->clearMeasurements({QStringLiteral("Core")});
    emit sgReadingsKept();
  }
  // Sent after success and failure alike.
  emit sgUpdateView();
}

// ---- Instructions, video and reconnecting

void Tarvo3TransmissiveMeasurementView::on_instructionContinueBtn_clicked() {
  // Cleared before the refresh, which would otherwise show the instructions again.
  instructionsPending_ = false;
  onUpdateView();
}

void Tarvo3TransmissiveMeasurementView::on_checkBoxShowDeviceStatus_clicked() {
  // Stored before the refresh, because onUpdateView reads the setting when it decides on the
  // reconnect page. Unchecking the box while the table is offline thus uncovers the page beneath
  // at once.
  TransmissiveUtilities::setShowDeviceStatusDetails(ui_.checkBoxShowDeviceStatus->isChecked());
  onUpdateView();
}

void Tarvo3TransmissiveMeasurementView::onReMeasure() {
  ui_.emissiveSpotMeasureStatus->showPendingPicture();
  // Comes before the start: showMeasuringPage writes the message label and would wipe out what
  // startMeasurement says there. The question about readings that no file keeps is asked by the
  // start itself.
  showMeasuringPage();
  on_measureButton_clicked();
}

void Tarvo3TransmissiveMeasurementView::on_instructionVideoPlayButton_clicked() {
  // Made at the first play and used again afterwards; as a child of the page it is deleted with
  // it.
  if (!videoWidget_) {
    videoWidget_ = new PlayVideoWidget(false);
    videoWidget_->setParent(this);
  }
  // The video frame is a square of the shorter side: a label of 640 by 360 gives 360 by 360.
  const int side = std::min(ui_.instructionVideoStillLabel->width(), ui_.instructionVideoStillLabel->height());
  videoWidget_->setVideoFrameSize(side, side);
  // Stays disabled until finishedPlayingVideo, so a second click cannot start the video while it
  // is in the layout.
  ui_.instructionVideoPlayButton->setEnabled(false);
  videoWidget_->playInLayout(ui_.instructionReflectionLayout, instructionVideoName_, this);
}

void Tarvo3TransmissiveMeasurementView::finishedPlayingVideo() {
  if (videoWidget_)
    PlayVideoWidget::restoreWidgetInLayout(ui_.instructionReflectionLayout, ui_.instructionVideoStillLabel);
  // Enabled whether or not a video widget exists, so the button cannot stay locked.
  ui_.instructionVideoPlayButton->setEnabled(true);
}

void Tarvo3TransmissiveMeasurementView::on_reconnectButton_clicked() {
  if (ui_.reconnectLayout) {
    // The panel works on the same deviceStatus_ that onUpdateView and the banner read.
    auto* panel = new KvDReconnectWidget(&deviceStatus_, ui_.reconnectButton);
    ui_.reconnectLayout->addWidget(panel);
    // A widget added to a page that is already visible stays hidden until it is shown explicitly.
    panel->show();
  }
}
