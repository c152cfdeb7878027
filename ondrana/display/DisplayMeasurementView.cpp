/*
 * Builds the measurement page of the main window and keeps its controls in step with the model,
 * the instrument panel and the full-screen host. Showing the page connects it and asks the model
 * for the adjustment choices; hiding it undoes those connections. A start releases the instrument
 * and hands the run to the model; the host's signals later bring the result back, and the page
 * then takes the instrument again and redraws from what the model still holds. Loading and saving
 * also go through the model. The flags instrumentCalibrated_ and usbConnectionGood_ decide which
 * page of the chart stack is shown.
 */
#include "display/DisplayMeasurementView.h"

#include "widgets/WidgetHooks.h"
#include "formats/cxf3/CxfFile.h"
#include "display/DisplayControllers.h"
#include "common/Pictures.h"

#include "display/BaseDisplayController.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "widgets/ConfirmationMessage.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/DisplaySelector.h"
#include "instruments/DisplayTechnologyInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "display/FullScreenHost.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/MeasurementFormParts.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "core/OverrideCursor.h"
#include "widgets/ReflectionContainerWidget.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "instruments/ZaDavDeviceController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initDisplayMeasurementImages() { Q_INIT_RESOURCE(DisplayMeasurementImages); }

namespace displaymeasurementview {

// The once flag lets any number of pages be constructed while the resource is registered a single
// time. The constructor calls this before setupUi, which already loads pictures by resource path.
void registerImages() {
  static std::once_flag once;
  std::call_once(once, initDisplayMeasurementImages);
}

// The ends of a dispilot run the page tells apart.
constexpr int kCalibrationSucceeded = 1;
// finishRun answers this end by checking the connection again, which brings up the page with the
// connection error and the Retry button.
constexpr int kNoMonitorConnection = 2;
// Together with kCalibrationFailed, this end is first offered to the monitor's controller, which
// may let the run go on; the other ends go straight to finishRun.
constexpr int kDdcNotStarted = 3;
constexpr int kCalibrationFailed = 4;

const char* const kWarningIcon = ":/Qeg2style/LandingPage/Update-27x27 Kopie.png";

QString applicationName() { return Product::applicationName(); }

using measurementform::label;
using measurementform::row;
using measurementform::separator;

// The object name is more than a label: connectSlotsByName matches slots against it, so renaming a
// control here can cut it off from its slot without any error from the compiler.
QCheckBox* checkBox(const char* name, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QLabel* warningIcon(QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(pictures::pixmap(QLatin1String(kWarningIcon)));
  return icon;
}

// A section's opening button: its check state is the section's state.
QPushButton* sectionButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setCheckable(true);
  // Sections begin open. Each later click toggles the state first and then passes it on, so the
  // click slots can hand their argument straight to showSection.
  button->setChecked(true);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  // The two pictures are tied to the button's unchecked and checked states, so the arrow follows
  // the section without any code in the click slots.
  QIcon icon;
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
  icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
  button->setIcon(icon);
  return button;
}

QPushButton* pushButton(const char* name, const QString& text, const char* style, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  // A null style leaves the button with the style it inherits, as the Retry button does.
  if (style)
    button->setStyleSheet(QLatin1String(style));
  return button;
}

// Shows or hides a section; a shrink panel animates.
void showSection(QWidget* section, bool shown) {
  if (auto* shrink = qobject_cast<KvShrinkWidget*>(section)) {
    shown ? shrink->showExpanded() : shrink->hideCollapsed();
    return;
  }
  // A plain widget appears and disappears at once. The calibration setup section takes this way,
  // since it is made as a QWidget and not as a shrink panel.
  section->setVisible(shown);
}

// Reads the number stored behind a combo box row, which need not equal the row's index. False for
// index -1, which Qt reports for a box without a selection, for an index past the end, and for a
// row without numeric data. Callers must not use the value after false: a failed conversion has
// already overwritten it, while a bad index leaves it untouched.
bool numberData(const QComboBox* box, int index, int& value) {
  if (index < 0 || index >= box->count())
    return false;
  bool ok = false;
  value = box->itemData(index).toInt(&ok);
  return ok && box->itemData(index).isValid();
}

}  // namespace displaymeasurementview

using namespace displaymeasurementview;

// ---- The form ---------------------------------------------------------------

void DisplayMeasurementForm::setupUi(QWidget* page) {
  // The page is split in two: a control column of fixed width on the left, and the chart side on
  // the right, which takes the remaining width through its stretch factor of 1. Widgets that
  // depend on the product, the workflow or the instrument are created here regardless, and
  // showEvent and its helpers decide later which of them are visible.
  page->setObjectName(QStringLiteral("DisplayMeasurementForm"));
  page->resize(1053, 851);
  page->setStyleSheet(QStringLiteral("setuppage"));
  auto* layout = new QHBoxLayout(page);

  controlStackedWidget = new QStackedWidget(page);
  controlStackedWidget->setObjectName(QStringLiteral("controlStackedWidget"));
  controlStackedWidget->setFixedWidth(450);
  measurementPage = new QWidget(controlStackedWidget);
  measurementPage->setObjectName(QStringLiteral("measurementPage"));
  devicePage = new QWidget(controlStackedWidget);
  devicePage->setObjectName(QStringLiteral("devicePage"));
  devicePage->setStyleSheet(QStringLiteral("background-color: black;"));
  controlStackedWidget->addWidget(measurementPage);
  controlStackedWidget->addWidget(devicePage);
  layout->addWidget(controlStackedWidget);

  auto* left = new QVBoxLayout(measurementPage);
  auto* header = new QHBoxLayout;
  lblDisplayMeasurementIcon = label("lblDisplayMeasurementIcon", QString(), measurementPage);
  lblDisplayMeasurementIcon->setFixedSize(25, 25);
  lblDisplayMeasurementIcon->setScaledContents(true);
  displayMeasurementTitleLabel =
      label("displayMeasurementTitleLabel", QObject::tr("Default Measurement"), measurementPage);
  displayMeasurementTitleLabel->setStyleSheet(QStringLiteral("headline"));
  header->addWidget(lblDisplayMeasurementIcon);
  header->addWidget(displayMeasurementTitleLabel, 1);
  left->addLayout(header);

  // The instrument.
  instrumentButton = sectionButton("instrumentButton", QObject::tr("Measurement Instrument"), measurementPage);
  instrumentButton->setWhatsThis(QStringLiteral("displaymeasurementinstrument"));
  left->addWidget(instrumentButton);
  measurementInstrumentWidget = new KvShrinkWidget(measurementPage);
  measurementInstrumentWidget->setObjectName(QStringLiteral("measurementInstrumentWidget"));
  auto* instrument = new QVBoxLayout(measurementInstrumentWidget);
  // Left empty here. The constructor hands it to setDeviceContainers together with
  // deviceCalibrationPage, which are the two places for the instrument's own widgets.
  measurementStatusWidget = new QWidget(measurementInstrumentWidget);
  measurementStatusWidget->setObjectName(QStringLiteral("measurementStatusWidget"));
  instrument->addWidget(measurementStatusWidget);
  // One pointer serves all the rows below: each call of row sets it to the layout of the row just
  // made. Widgets must therefore be added before the next call of row, or they land in the wrong
  // line.
  QHBoxLayout* line = nullptr;
  selectCalibrationMatrixWidget = row("selectCalibrationMatrixWidget", measurementInstrumentWidget, line);
  line->addWidget(label("lblCalibrationMatrix", QObject::tr("Selected calibration matrix:"),
                        selectCalibrationMatrixWidget));
  selectedCalibrationMatrix = label("selectedCalibrationMatrix", QString(), selectCalibrationMatrixWidget);
  line->addWidget(selectedCalibrationMatrix, 1);
  instrument->addWidget(selectCalibrationMatrixWidget);
  acceleratedModeWidget = row("acceleratedModeWidget", measurementInstrumentWidget, line);
  line->addWidget(label("lblAcceleratedMode", QObject::tr("Accelerated measurement mode:"), acceleratedModeWidget));
  chbAcceleratedMode = checkBox("chbAcceleratedMode", acceleratedModeWidget);
  line->addWidget(chbAcceleratedMode);
  line->addStretch(1);
  instrument->addWidget(acceleratedModeWidget);
  left->addWidget(measurementInstrumentWidget);

  // The display hardware.
  measurementOptionsLine = separator("measurementOptionsLine", measurementPage);
  left->addWidget(measurementOptionsLine);
  measurementOptionsButtonWidget = row("measurementOptionsButtonWidget", measurementPage, line);
  measurementOptionsButton =
      sectionButton("measurementOptionsButton", QObject::tr("Display Hardware Setup"), measurementOptionsButtonWidget);
  measurementOptionsButton->setWhatsThis(QStringLiteral("displayhardwaresetup"));
  line->addWidget(measurementOptionsButton);
  line->addStretch(1);
  left->addWidget(measurementOptionsButtonWidget);
  measurementOptionsWidget = new KvShrinkWidget(measurementPage);
  measurementOptionsWidget->setObjectName(QStringLiteral("measurementOptionsWidget"));
  auto* options = new QVBoxLayout(measurementOptionsWidget);
  ddcWidget = row("ddcWidget", measurementOptionsWidget, line);
  ddcLabel = label("ddcLabel", QObject::tr("Dispilot (DPL):"), ddcWidget);
  enableDDCCheckBox = checkBox("enableDDCCheckBox", ddcWidget);
  line->addWidget(ddcLabel);
  line->addWidget(enableDDCCheckBox);
  line->addStretch(1);
  options->addWidget(ddcWidget);
  // This row explains a disabled choice; showEvent shows it only for a display on which the
  // adjustment is blocked.
  blockADCWidget = row("blockADCWidget", measurementOptionsWidget, line);
  line->addWidget(warningIcon(blockADCWidget));
  line->addWidget(label("lblBlockedDDC", QObject::tr("DPL is not supported for this display"), blockADCWidget), 1);
  options->addWidget(blockADCWidget);
  // The row itself stays a local variable because nothing outside this method shows or hides it;
  // later code reaches only its label and its check box.
  QWidget* preCal = row("preCalWidget", measurementOptionsWidget, line);
  preCalLabel = label("preCalLabel", QObject::tr("Adjust brightness, contrast, and RGB gains manually:"), preCal);
  preCalLabel->setWordWrap(true);
  preCalCheckBox = checkBox("preCalCheckBox", preCal);
  line->addWidget(preCalLabel, 1);
  line->addWidget(preCalCheckBox);
  options->addWidget(preCal);
  left->addWidget(measurementOptionsWidget);

  // The monitor maker's calibration setup.
  calibrationOptionsLine = separator("calibrationOptionsLine", measurementPage);
  left->addWidget(calibrationOptionsLine);
  calibrationOptionsButtonWidget = row("calibrationOptionsButtonWidget", measurementPage, line);
  calibrationOptionsButton =
      sectionButton("calibrationOptionsButton", QObject::tr("Calibration Setup"), calibrationOptionsButtonWidget);
  line->addWidget(calibrationOptionsButton);
  line->addStretch(1);
  left->addWidget(calibrationOptionsButtonWidget);
  calibrationOptionsWidget = new QWidget(measurementPage);
  calibrationOptionsWidget->setObjectName(QStringLiteral("calibrationOptionsWidget"));
  auto* setup = new QVBoxLayout(calibrationOptionsWidget);
  calibrationPresetWidget = new QWidget(calibrationOptionsWidget);
  calibrationPresetWidget->setObjectName(QStringLiteral("calibrationPresetWidget"));
  auto* preset = new QGridLayout(calibrationPresetWidget);
  preset->setContentsMargins(0, 0, 0, 0);
  preset->addWidget(label("lblCalibrationPreset", QObject::tr("Calibration preset:"), calibrationPresetWidget), 0, 0);
  // Filled by the constructor, where each row carries its preset number as item data.
  cbxCalibrationPreset = new QComboBox(calibrationPresetWidget);
  cbxCalibrationPreset->setObjectName(QStringLiteral("cbxCalibrationPreset"));
  preset->addWidget(cbxCalibrationPreset, 0, 1);
  // This caption and the date beside it are shown and hidden as a pair by refreshCalibrationDate,
  // so that neither stands alone.
  label_4 = label("label_4", QObject::tr("Last Calibrated:"), calibrationPresetWidget);
  calDateLabel = label("calDateLabel", QString(), calibrationPresetWidget);
  preset->addWidget(label_4, 1, 0);
  preset->addWidget(calDateLabel, 1, 1);
  setup->addWidget(calibrationPresetWidget);
  uniformityWidget = row("uniformityWidget", calibrationOptionsWidget, line);
  line->addWidget(label("lblUniformity", QObject::tr("Uniformity:"), uniformityWidget));
  uniformityCheckBox = checkBox("uniformityCheckBox", uniformityWidget);
  line->addWidget(uniformityCheckBox);
  line->addStretch(1);
  setup->addWidget(uniformityWidget);
  errorCheckWidget = row("errorCheckWidget", calibrationOptionsWidget, line);
  line->addWidget(label("lblErrorCheck", QObject::tr("Use error checking:"), errorCheckWidget));
  chkUseGammaErrorCheck = checkBox("chkUseGammaErrorCheck", errorCheckWidget);
  line->addWidget(chkUseGammaErrorCheck);
  line->addStretch(1);
  setup->addWidget(errorCheckWidget);
  uniformityCorrectionWidget = row("uniformityCorrectionWidget", calibrationOptionsWidget, line);
  line->addWidget(label("lblUniformityCorrection", QObject::tr("Uniformity Correction:"), uniformityCorrectionWidget));
  // Stays empty until the page is shown: fillUniformityCorrection refills it then, because the row
  // to select depends on the state at that time.
  cbxUniformityCorrectionGrid = new QComboBox(uniformityCorrectionWidget);
  cbxUniformityCorrectionGrid->setObjectName(QStringLiteral("cbxUniformityCorrectionGrid"));
  line->addWidget(cbxUniformityCorrectionGrid, 1);
  setup->addWidget(uniformityCorrectionWidget);
  left->addWidget(calibrationOptionsWidget);
  left->addStretch(1);

  // The chart side.
  colorChartWidget = new QWidget(page);
  colorChartWidget->setObjectName(QStringLiteral("_colorChartWidget"));
  colorChartWidget->setMinimumSize(400, 700);
  auto* right = new QVBoxLayout(colorChartWidget);
  // This stack holds the chart, the connection error and the instrument's calibration.
  // showDevicePage chooses among them from the connection and calibration flags, while
  // onUpdateView and the Calibrate button can bring a page forward directly.
  colorGridStackWidget = new QStackedWidget(colorChartWidget);
  colorGridStackWidget->setObjectName(QStringLiteral("colorGridStackWidget"));
  right->addWidget(colorGridStackWidget);
  layout->addWidget(colorChartWidget, 1);

  ColorGridPage = new QWidget(colorGridStackWidget);
  ColorGridPage->setObjectName(QStringLiteral("ColorGridPage"));
  auto* grid = new QVBoxLayout(ColorGridPage);
  lblInstructions = label("lblInstructions", QString(), ColorGridPage);
  lblInstructions->setWordWrap(true);
  grid->addWidget(lblInstructions);
  auto* buttons = new QHBoxLayout;
  btnCalibrate = pushButton("btnCalibrate", QObject::tr("Calibrate"), "mac_btn_single", ColorGridPage);
  btnStartMeasurement =
      pushButton("btnStartMeasurement", QObject::tr("Start Measurement"), "mac_btn_single", ColorGridPage);
  btnStartMeasurement->setWhatsThis(QStringLiteral("startmeasurement"));
  buttons->addStretch(1);
  buttons->addWidget(btnCalibrate);
  buttons->addWidget(btnStartMeasurement);
  buttons->addStretch(1);
  grid->addLayout(buttons);
  ambientWarningWidget = row("ambientWarningWidget", ColorGridPage, line);
  line->addWidget(warningIcon(ambientWarningWidget));
  // A general text to begin with. onAmbientModeAvailable replaces it with one that names the
  // options concerned before it shows the row.
  lblAmbientWarning = label("lblAmbientWarning",
                            QObject::tr("Please note:  The device connected does not support ambient measurements. "
                                        "Some of the options will be disabled if you proceed. "),
                            ambientWarningWidget);
  lblAmbientWarning->setWordWrap(true);
  line->addWidget(lblAmbientWarning, 1);
  grid->addWidget(ambientWarningWidget);
  colorChartView = new ColorChartView(ColorGridPage);
  colorChartView->setObjectName(QStringLiteral("_colorChartView"));
  colorChartView->setFrameShape(QFrame::NoFrame);
  // The scene is always fitted to the view, so there is nothing to scroll. Automatic scroll bars
  // would also change the view's size as they come and go, and each such resize would set off
  // another fit.
  colorChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  colorChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  colorChartView->setStyleSheet(QStringLiteral("background: transparent;"));
  grid->addWidget(colorChartView, 1);
  colorGridStackWidget->addWidget(ColorGridPage);

  usbConnectionPage = new QWidget(colorGridStackWidget);
  usbConnectionPage->setObjectName(QStringLiteral("usbConnectionPage"));
  auto* usb = new QVBoxLayout(usbConnectionPage);
  usbPixmapWidget = new ReflectionContainerWidget(usbConnectionPage);
  usbPixmapWidget->setObjectName(QStringLiteral("usbPixmapWidget"));
  usb->addWidget(usbPixmapWidget, 1);
  connectErrorWidget = new QWidget(usbConnectionPage);
  connectErrorWidget->setObjectName(QStringLiteral("connectErrorWidget"));
  connectErrorWidget->setFixedHeight(220);
  auto* error = new QVBoxLayout(connectErrorWidget);
  auto* errorLine = new QHBoxLayout;
  errorLine->addWidget(warningIcon(connectErrorWidget));
  lblConnectError = label("lblConnectError", QObject::tr("Failed to connect."), connectErrorWidget);
  errorLine->addWidget(lblConnectError, 1);
  error->addLayout(errorLine);
  txtErrorHelp = new QTextEdit(connectErrorWidget);
  txtErrorHelp->setObjectName(QStringLiteral("txtErrorHelp"));
  txtErrorHelp->setReadOnly(true);
  txtErrorHelp->setMaximumHeight(60);
  error->addWidget(txtErrorHelp);
  usb->addWidget(connectErrorWidget);
  btnRetryUsbConnection = pushButton("btnRetryUsbConnection", QObject::tr("Retry"), nullptr, usbConnectionPage);
  btnRetryUsbConnection->setFixedSize(100, 24);
  usb->addWidget(btnRetryUsbConnection, 0, Qt::AlignHCenter);
  colorGridStackWidget->addWidget(usbConnectionPage);

  deviceCalibrationPage = new QWidget(colorGridStackWidget);
  deviceCalibrationPage->setObjectName(QStringLiteral("deviceCalibrationPage"));
  auto* device = new QVBoxLayout(deviceCalibrationPage);
  device->setContentsMargins(20, 20, 20, 20);
  colorGridStackWidget->addWidget(deviceCalibrationPage);

  // Must stay at the end: it looks for children by object name, so a control created after it
  // would not be found. The start button depends on this call, as the constructor makes no
  // connection for it.
  QMetaObject::connectSlotsByName(page);
}

// ---- Construction -----------------------------------------------------------

DisplayMeasurementView::DisplayMeasurementView(DisplayMeasurementModel* model, FullScreenHost* host,
                                               QWidget* parent)
    : model_(model), host_(host) {
  // Has to precede setupUi, because the section buttons and warning icons fetch their pictures
  // while the form is being built.
  registerImages();
  setParent(parent);
  ui_.setupUi(this);
  setAcceptDrops(true);

  chart_ = new ColorChart(this);
  // Samples are laid out anew on every redraw; an index would only be
  // rebuilt each time.
  chart_->setItemIndexMethod(QGraphicsScene::NoIndex);
  ui_.colorChartView->setScene(chart_);
  ui_.colorChartView->setInteractive(true);
  ui_.colorChartView->setAlignment(Qt::AlignCenter);
  ui_.colorChartView->setRenderHint(QPainter::Antialiasing);

  setDeviceContainers(ui_.measurementStatusWidget, ui_.deviceCalibrationPage, false);

  // Start stays disabled until the instrument reports a calibration; onDeviceCalibrationChanged
  // and updateStartButton are the places that enable it.
  ui_.btnStartMeasurement->setEnabled(false);
  ui_.btnRetryUsbConnection->setEnabled(true);
  ui_.connectErrorWidget->hide();
  ui_.label_4->hide();
  ui_.calDateLabel->hide();
  usbPictureLabel_ = new QLabel(ui_.usbPixmapWidget);
  usbPictureLabel_->setObjectName(QStringLiteral("usbPictureLabel"));
  usbPictureLabel_->setAlignment(Qt::AlignCenter);
  ui_.usbPixmapWidget->setContentWidget(usbPictureLabel_);
  // The picture is kept at its original size beside the scaled one. rescalePictures scales from
  // this original each time, so repeated resizing does not blur it further.
  usbPicture_ = QPixmap(Product::resourcePrefix() + QStringLiteral("USB-connect.png"));
  setObjectName(QStringLiteral("_displayMeasurementsView"));

  // The first addItem moves the current index from -1 to 0. A slot answering that change would
  // store preset 1 in the options before the stored preset is read below to select the row.
  ui_.cbxCalibrationPreset->blockSignals(true);
  ui_.cbxCalibrationPreset->addItem(tr("Calibration 1"), 1);
  ui_.cbxCalibrationPreset->addItem(tr("Calibration 2"), 2);
  if (Product::offersThirdCalibrationPreset())
    ui_.cbxCalibrationPreset->addItem(tr("Calibration 3"), 3);
  ui_.cbxCalibrationPreset->setCurrentIndex(model_->options()->calibrationPreset() == 1 ? 0 : 1);
  ui_.cbxCalibrationPreset->blockSignals(false);

  ui_.controlStackedWidget->setCurrentWidget(ui_.measurementPage);
  ui_.lblDisplayMeasurementIcon->setPixmap(QPixmap(Product::workflowButtonResourcePrefix() +
                                                   QStringLiteral("Display-Measurement-75x75.png")));

  // The form's controls reach their slots by name.
  connect(ui_.preCalCheckBox, &QCheckBox::stateChanged, this, &DisplayMeasurementView::on_preCalCheckBox_stateChanged);
  connect(ui_.enableDDCCheckBox, &QCheckBox::stateChanged, this,
          &DisplayMeasurementView::on_enableDDCCheckBox_stateChanged);
  // Only the user's clicks are kept: the page also sets the boxes itself
  // where the display allows no choice.
  for (QCheckBox* box : {ui_.enableDDCCheckBox, ui_.preCalCheckBox})
    connect(box, &QCheckBox::clicked, this, [this] {
      if (model_)
        model_->keepAdjustmentChoice();
    });
  connect(ui_.chbAcceleratedMode, &QCheckBox::stateChanged, this,
          &DisplayMeasurementView::on_chbAcceleratedMode_stateChanged);
  connect(ui_.instrumentButton, &QPushButton::clicked, this, &DisplayMeasurementView::on_instrumentButton_clicked);
  connect(ui_.measurementOptionsButton, &QPushButton::clicked, this,
          &DisplayMeasurementView::on_measurementOptionsButton_clicked);
  connect(ui_.calibrationOptionsButton, &QPushButton::clicked, this,
          &DisplayMeasurementView::on_calibrationOptionsButton_clicked);
  // Start (and Re-Measure) is connected by its name as the form is set up:
  // once, so that its question is asked once.
  connect(ui_.btnCalibrate, &QPushButton::clicked, this, &DisplayMeasurementView::on_btnCalibrate_clicked);
  connect(ui_.btnRetryUsbConnection, &QPushButton::clicked, this,
          &DisplayMeasurementView::on_btnRetryUsbConnection_clicked);
  connect(ui_.cbxCalibrationPreset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &DisplayMeasurementView::on_cbxCalibrationPreset_currentIndexChanged);
  connect(ui_.cbxUniformityCorrectionGrid, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &DisplayMeasurementView::on_cbxUniformityCorrectionGrid_currentIndexChanged);
  // A redraw request from the chart view is answered like a resize, so that the scene is fitted to
  // the view's present size.
  connect(ui_.colorChartView, &ColorChartView::sgRedraw, this, &DisplayMeasurementView::rescalePictures);
}

// If the page was hidden before, hideEvent has done both steps and the calls return at once. If it
// is destroyed while connected, connectPage still reaches for the model and the host, so these
// must outlive a page that is on show.
DisplayMeasurementView::~DisplayMeasurementView() {
  connectPage(false);
  disconnectDeviceMode();
}

QWidget* DisplayMeasurementView::spectrophotometerOnlyWidget() { return ui_.btnCalibrate; }

// The kind is asked for at each call and not remembered, because the same page serves several
// workflows and the running one may have changed since the page was last shown.
bool DisplayMeasurementView::isBasicWorkflow() const {
  const WorkflowKind type = RunningWorkflow::kind();
  return type == WorkflowKind::BasicDisplayProfile || type == WorkflowKind::BasicProjectorProfile;
}

bool DisplayMeasurementView::isProjectorWorkflow() const {
  const WorkflowKind type = RunningWorkflow::kind();
  return type == WorkflowKind::ProjectorProfile || type == WorkflowKind::BasicProjectorProfile;
}

// ---- Connections --------------------------------------------------------------

void DisplayMeasurementView::connectPage(bool on) {
  // The flag makes repeated show or hide events harmless: asking for the state already reached
  // does nothing. Without it a signal could be connected twice and one end of a run handled twice.
  if (on == pageConnected_)
    return;
  pageConnected_ = on;
  if (on) {
    // The host may be null, and the page then still follows the model. Its signal has two forms
    // with different arguments, so each has to be picked by its overload and led to the slot of
    // the same form.
    if (host_) {
      connect(host_, qOverload<int, int>(&FullScreenHost::sgMeasurementsDone), this,
              qOverload<int, int>(&DisplayMeasurementView::onMeasurementsDone), Qt::UniqueConnection);
      connect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
              qOverload<bool>(&DisplayMeasurementView::onMeasurementsDone), Qt::UniqueConnection);
    }
    connect(model_, &DisplayMeasurementModel::sgUpdateView, this, &DisplayMeasurementView::onUpdateView,
            Qt::UniqueConnection);
    connect(model_, &DisplayMeasurementModel::sgDDC, this, &DisplayMeasurementView::onDDC, Qt::UniqueConnection);
    connect(model_, &DisplayMeasurementModel::sgPreCal, this, &DisplayMeasurementView::onPreCal,
            Qt::UniqueConnection);
    return;
  }
  if (host_) {
    disconnect(host_, qOverload<int, int>(&FullScreenHost::sgMeasurementsDone), this,
               qOverload<int, int>(&DisplayMeasurementView::onMeasurementsDone));
    disconnect(host_, qOverload<bool>(&FullScreenHost::sgMeasurementsDone), this,
               qOverload<bool>(&DisplayMeasurementView::onMeasurementsDone));
  }
  // The model's signals go too, so that a hidden page is not changed by them. Whatever it misses
  // is fetched again by the next showEvent.
  disconnect(model_, &DisplayMeasurementModel::sgUpdateView, this, &DisplayMeasurementView::onUpdateView);
  disconnect(model_, &DisplayMeasurementModel::sgDDC, this, &DisplayMeasurementView::onDDC);
  disconnect(model_, &DisplayMeasurementModel::sgPreCal, this, &DisplayMeasurementView::onPreCal);
}

// Without a panel this returns with the flag still false, so that a later call can connect once
// there is one. The panel's own connectSignals comes last: the page's slots are then in place for
// whatever the panel reports from that moment on.
void DisplayMeasurementView::connectDeviceMode() {
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (deviceConnected_ || !panel)
    return;
  deviceConnected_ = true;
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayMeasurementView::onDeviceOnline);
  connect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
          &DisplayMeasurementView::onDeviceCalibrationChanged);
  connect(panel, &DeviceDisplayMeasurementBase::sgAmbientModeAvailable, this,
          &DisplayMeasurementView::onAmbientModeAvailable);
  BaseDisplayMeasurementView::connectDeviceMode();
  panel->connectSignals();
}

void DisplayMeasurementView::disconnectDeviceMode() {
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (!deviceConnected_)
    return;
  // The flag is cleared even when there is no panel left to disconnect from. Otherwise
  // connectDeviceMode would take a new panel for one already connected and leave the page deaf to
  // it.
  deviceConnected_ = false;
  if (!panel)
    return;
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, this, &DisplayMeasurementView::onDeviceOnline);
  disconnect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, this,
             &DisplayMeasurementView::onDeviceCalibrationChanged);
  disconnect(panel, &DeviceDisplayMeasurementBase::sgAmbientModeAvailable, this,
             &DisplayMeasurementView::onAmbientModeAvailable);
  BaseDisplayMeasurementView::disconnectDeviceMode();
  panel->disconnectSignals();
}

// The counterpart of deactivateDevice, called when the page is shown, when a run has ended and
// when a start was refused. The connections come before setReady, so that signals it may set off
// find their slots.
void DisplayMeasurementView::activateDevice() {
  connectDeviceMode();
  setReady();
}

// Called before a run as well as on hiding. The signals are cut before clearReady, so the page
// does not react to its own release of the instrument.
void DisplayMeasurementView::deactivateDevice() {
  disconnectDeviceMode();
  clearReady();
}

// ---- Showing and hiding -----------------------------------------------------------

void DisplayMeasurementView::showEvent(QShowEvent* event) {
  // The steps below depend on their order: the controls are set for the instrument and the product
  // first, then the signals are connected, and only then is the model asked for its choices, since
  // it answers through those signals.
  QWidget::showEvent(event);
  const bool projector = isProjectorWorkflow();
  if (DeviceDisplayMeasurementBase* panel = instrumentPanel()) {
    // The panel's ambient state is fetched and passed on by hand here, because its signal is
    // connected only further down and a change made while the page was hidden went unheard.
    panel->setOnHolder(projector);
    onAmbientModeAvailable(panel->isAmbientModeAvailable());
  }
  updateInstrumentOptions();

  // Must come before onPageShown below. The model answers that call by emitting sgDDC and
  // sgPreCal, and without the connection the two check boxes would keep their old states.
  connectPage(true);
  activateDevice();

  // The hardware setup does not apply to a projector, so its line, button and panel go together.
  // In the monitor maker's edition the panel stays visible but disabled, because the model fixes
  // both choices there.
  ui_.measurementOptionsButtonWidget->setVisible(!projector);
  ui_.measurementOptionsLine->setVisible(!projector);
  ui_.measurementOptionsWidget->setVisible(!projector);
  ui_.measurementOptionsWidget->setEnabled(!projector && !Product::isMonitorMakerEdition());

  updateCalibrationSetup(projector);
  // The box is loaded from the settings here and written back when the start button is clicked; a
  // change made without a start is lost on the next show.
  ui_.uniformityCheckBox->setChecked(OndranaSettings::instance()->uniformityCalibration());
  ui_.errorCheckWidget->setVisible(Product::showErrorCheck());

  fillUniformityCorrection(projector);
  ui_.blockADCWidget->setVisible(model_->isDisplayDDCBlocked());

  redrawChart();
  // The model derives both choices anew from the stored flags, the options and the display, so a
  // change of target or display made on another page takes effect here.
  model_->onPageShown();
  updateHeader();

  // Save follows the readings, which measurementsDone accepts only when both patch roles 0 and 1
  // have measurements.
  emit sgEnableSaveButton(model_->measurementsDone());
  rescalePictures();
  // The check runs from the event loop, after this event has returned. Called directly, it would
  // hold up the page's first appearance for as long as it takes to ask the display.
  QTimer::singleShot(50, this, &DisplayMeasurementView::checkUSBConnection);
  updateStartButton();
}

void DisplayMeasurementView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  connectPage(false);
  deactivateDevice();
  // While the page was visible it tied the Save button to its own readings. Enabling it here
  // releases that hold, so a page without readings does not leave Save disabled for the others.
  emit sgEnableSaveButton(true);
}

// Chooses the option row that suits the instrument. Kinds 0, 1, 3 and 4 get the accelerated mode
// if their controller has the right type, kinds 17 and 18 get the name of the calibration matrix
// except for a projector, and any other kind gets neither.
void DisplayMeasurementView::updateInstrumentOptions() {
  const int kind = DeviceSettings::instance()->defaultDisplayDeviceKind();
  switch (kind) {
    case 0:
    case 1:
    case 3:
    case 4: {
      ui_.selectCalibrationMatrixWidget->hide();
      const std::string identifier = DeviceSettings::instance()->defaultDisplayDeviceIdentifier();
      // The cast gives null both when no controller exists for the identifier and when it is of
      // another type, and in either case the row is hidden.
      auto* controller = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
          KorvelDevice::DeviceController::controllerForDevice(identifier));
      if (controller) {
        ui_.acceleratedModeWidget->show();
        // Blocked because the box only shows what the model holds: its slot would write that same
        // value back. The instrument still has to be told, which the direct call of
        // setAdaptiveMeasurements does.
        ui_.chbAcceleratedMode->blockSignals(true);
        ui_.chbAcceleratedMode->setChecked(model_->isAcceleratedMode());
        ui_.chbAcceleratedMode->blockSignals(false);
        setAdaptiveMeasurements(controller->mode(), model_->isAcceleratedMode());
      } else {
        ui_.acceleratedModeWidget->hide();
      }
      break;
    }
    case 17:
    case 18:
      ui_.acceleratedModeWidget->hide();
      if (isProjectorWorkflow()) {
        ui_.selectCalibrationMatrixWidget->hide();
      } else {
        // A temporary object built with empty texts. It serves only to turn the key of the
        // selected technology into a matrix name that can be shown.
        DisplayTechnologyInfo technology{QString(), QString(), QString(), QString(), QString()};
        technology.setCalibrationMatrix(DisplaySelector::instance()->selectedTechnologyKey());
        ui_.selectedCalibrationMatrix->setText(technology.calibrationMatrixName());
        ui_.selectCalibrationMatrixWidget->show();
      }
      break;
    default:
      ui_.acceleratedModeWidget->hide();
      ui_.selectCalibrationMatrixWidget->hide();
  }
}

// The section opens when the product has at least one of the three features and has something to
// calibrate to. With presets supported and both gamut and luminance native, a product that does
// not calibrate at native targets gets open = false, and button, line and panel are hidden
// together. Changing just the luminance target makes native false and opens the section again.
void DisplayMeasurementView::updateCalibrationSetup(bool projector) {
  DisplayProfileOptionsInfo* options = model_->options();
  const bool sections = Product::supportsCalibrationPresets() ||
                        Product::supportsUniformityCompensation() ||
                        Product::supportsUniformityCorrection();
  const bool native = options->isNativeGamut() && options->isNativeLuminance();
  const bool open = sections && (Product::calibratesAtNativeTargets() || !native);
  ui_.calibrationOptionsButtonWidget->setVisible(open);
  ui_.calibrationOptionsLine->setVisible(open);
  ui_.calibrationOptionsWidget->setVisible(open);
  ui_.calibrationPresetWidget->setVisible(!projector && open && Product::supportsCalibrationPresets());
  // This row does not test open itself. It lies inside calibrationOptionsWidget, so it cannot
  // appear while that section is hidden.
  ui_.uniformityWidget->setVisible(!projector && Product::supportsUniformityCompensation());
}

// The lookups run on every show and may give null, so users of uniformity_ and testPatchesModel_
// have to test them. They come before the early return because a start uses uniformity_ even in a
// product without the correction.
void DisplayMeasurementView::fillUniformityCorrection(bool projector) {
  QObject* testPatches = testPatchesLookup_ ? testPatchesLookup_() : nullptr;
  uniformity_ = uniformityLookup_ ? uniformityLookup_() : nullptr;
  testPatchesModel_ = qobject_cast<DisplayMeasureTestPatchesModel*>(testPatches);
  if (!Product::supportsUniformityCorrection()) {
    ui_.uniformityCorrectionWidget->hide();
    return;
  }
  ui_.uniformityCorrectionWidget->setVisible(!projector);
  QComboBox* box = ui_.cbxUniformityCorrectionGrid;
  // Unblocked, the first row added would reach the slot with -1 and switch the correction off in
  // uniformity_, just before that setting is read below to select the row.
  box->blockSignals(true);
  box->clear();
  // The value -1 stands for no correction, both here and in the slot that reads the box. The other
  // rows carry the product's grid keys, in ascending order because they come from a QMap.
  box->addItem(tr("No Correction"), -1);
  const QMap<int, QString> grids = Product::uniformityCorrectionGrids();
  for (auto it = grids.cbegin(); it != grids.cend(); ++it)
    box->addItem(it.value(), it.key());
  // With the correction on, grid kind 1 asks for key 1 and any other kind for key 0. If the
  // product offers keys 0 and 1, grid kind 1 is found in row 2, after the row for no correction. A
  // key that is not offered gives -1 from findData, and the first row is selected.
  int wanted = -1;
  if (uniformity_ && uniformity_->uniformityCorrection)
    wanted = uniformity_->gridKind() == 1 ? 1 : 0;
  const int index = box->findData(wanted);
  box->setCurrentIndex(index >= 0 ? index : 0);
  box->blockSignals(false);
}

// The basic workflows have a fixed title and no icon. The others show the name from the options,
// which onSaveButtonPressed later takes from this label as the proposed file name.
void DisplayMeasurementView::updateHeader() {
  const WorkflowKind type = RunningWorkflow::kind();
  if (isBasicWorkflow()) {
    ui_.lblDisplayMeasurementIcon->hide();
    ui_.displayMeasurementTitleLabel->setText(tr("Measure color patches"));
    return;
  }
  // Kinds named in neither branch keep the icon that is already set, at first the one from the
  // constructor.
  if (type == WorkflowKind::DisplayProfile || type == WorkflowKind::DisplayQA)
    ui_.lblDisplayMeasurementIcon->setPixmap(pictures::pixmap(QStringLiteral(":/DragIcons/DMXF-Icon-16x16.png")));
  else if (type == WorkflowKind::ProjectorProfile || type == WorkflowKind::ProjectorQA)
    ui_.lblDisplayMeasurementIcon->setPixmap(pictures::pixmap(QStringLiteral(":/DragIcons/PMXF-Icon-16x16.png")));
  ui_.lblDisplayMeasurementIcon->show();
  ui_.displayMeasurementTitleLabel->setText(model_->options()->name);
}

void DisplayMeasurementView::updateStartButton() {
  ui_.btnStartMeasurement->setText(model_->measurementsDone() ? tr("Re-Measure") : tr("Start Measurement"));
  // Having readings changes only the wording. The button is enabled by the instrument's
  // calibration alone, so a loaded file does not make a start possible.
  ui_.btnStartMeasurement->setEnabled(instrumentCalibrated_);
}

// ---- The chart and the pictures ---------------------------------------------------

void DisplayMeasurementView::chartLayout(int patchCount, int& columns, int& side) {
  // The root is rounded down and one column added, so the rows never outnumber the columns. For 24
  // patches r is 4, which gives 5 columns, 5 rows and a side of one sixth of kChartSide; the cell
  // left over makes room for the margin. With no patches the result is one column and half of
  // kChartSide, so the caller never divides by zero. A negative count is taken as 0 to keep it out
  // of the root.
  const int r = int(std::sqrt(double(std::max(patchCount, 0))));
  side = kChartSide / (r + 2);
  columns = r + 1;
}

void DisplayMeasurementView::redrawChart() {
  // Clearing a graphics scene deletes its items, so no pointer to a sample may be kept across a
  // redraw.
  chart_->clear();
  // The lists of the four roles in the order allPatches joins them, read in
  // place: each sample keeps its own copy of its patch.
  DisplayMeasurementInfo* info = model_->measurementInfo();
  // The total over all four roles is needed first, because the side of every sample depends on it.
  int count = 0;
  for (int type = 0; type <= 3; ++type)
    count += info->patches(type).size();
  int columns = 0;
  int side = 0;
  chartLayout(count, columns, side);
  // This index runs on across the roles, so that they form one continuous grid and a role does not
  // start a new row.
  int i = 0;
  for (int type = 0; type <= 3; ++type) {
    for (const KvCT::Patch& patch : info->patches(type)) {
      auto* sample = new ColorSample(patch, side, ui_.colorChartView);
      // Fills the grid row by row. With 5 columns, sample 7 goes to column 2 of row 1, at x = 2 *
      // side + 100 and y = side + 100, both counted from 0.
      sample->setPos((i % columns) * side + 100, (i / columns) * side + 100);
      chart_->addItem(sample);
      ++i;
    }
  }
  ui_.colorChartView->fitInView(QRectF(0, 0, kChartSide, kChartSide), Qt::KeepAspectRatio);
}

void DisplayMeasurementView::rescalePictures() {
  // The chart is fitted before the test for the picture, so a product without a connection picture
  // still gets a chart of the right size.
  ui_.colorChartView->fitInView(QRectF(0, 0, kChartSide, kChartSide), Qt::KeepAspectRatio);
  if (usbPicture_.isNull())
    return;
  // Before the page has been laid out, the content area can be very small. If either dimension
  // falls short both are replaced, so an area of 800 by 150 is treated as 350 by 200; the picture
  // keeps its proportions within that.
  QSize size = ui_.usbPixmapWidget->contentAreaSize();
  if (size.width() < 350 || size.height() < 200)
    size = QSize(350, 200);
  usbPictureScaled_ = usbPicture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  usbPictureLabel_->setPixmap(usbPictureScaled_);
  ui_.usbPixmapWidget->repaintReflection();
}

void DisplayMeasurementView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rescalePictures();
}

// ---- Runs ------------------------------------------------------------------------

void DisplayMeasurementView::on_btnStartMeasurement_clicked() {
  // Stored before any test, so the choice is kept even when this click does not lead to a run.
  OndranaSettings::instance()->setUniformityCalibration(ui_.uniformityCheckBox->isChecked());
  if (!Product::allowsStartMeasurement() || model_->isRunning())
    return;
  // Re-Measure over a finished run: one that no file keeps goes only after
  // the question (Yes keeps it, and nothing starts); one a file keeps comes
  // back if the new run is stopped.
  if (model_->measurementsDone()) {
    // A refusal leaves everything as it was: the readings, the tick and the instrument are still
    // untouched at this point.
    if (!WidgetHooks::readingsMayGo())
      return;
    // Only a run that no file holds is dropped here, and the tick and the chart follow at once. A
    // run held by a file is left to the model, which sets it aside during the start and restores
    // it if the new run ends without success.
    if (model_->measurementInfo()->holdsUnkeptRun()) {
      model_->letTheRunGo();
      emit sgWorkflowStepSetGreen(kMeasurementStep, false);
      redrawChart();
    }
  }
  // The page lets go of the instrument before the measuring pages are shown, so that it does not
  // react to signals meant for them. Every way a start can end from here on has to call
  // activateDevice again.
  deactivateDevice();
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  // No panel counts as no ambient support. The model then switches off the options that need
  // ambient readings, which is what the warning on this page announces.
  const bool ambient = panel && panel->isAmbientModeAvailable();
  if (uniformity_)
    uniformity_->createUniformityPatches(0);
  runDisplayIndex_ = model_->displayIndex();
  // The model keeps the machine awake, marks the test-patch run as not
  // measured yet, prepares the display and shows the host with the
  // dispilot and pre-calibration choices.
  if (model_->startRun(ambient))
    return;
  // Nothing was started, so no end of a run will arrive to take the instrument back; it has to
  // happen here.
  activateDevice();
  if (!model_->runRefusal().isEmpty())
    MessagePresenter::show(MessagePresenter::Kind::Critical, this, Product::applicationName(), model_->runRefusal());
}

void DisplayMeasurementView::onMeasurementsDone(bool success) {
  // A run the user cancelled, or one that ended before its test patches
  // were measured, claims nothing: no message, and the step's tick of an
  // earlier run goes with the measurements it discards. The display and the
  // instrument are given back all the same.
  if (testPatchRunCancelled()) {
    // The model goes first. It discards the new readings and may bring the earlier ones back, and
    // the tick, Save, the chart and the start button below are all set from that outcome.
    model_->onRunFinished(false);
    // The run before comes back when a file kept it.
    emit sgWorkflowStepSetGreen(kMeasurementStep, model_->measurementsDone());
    emit sgEnableSaveButton(model_->measurementsDone());
    redrawChart();
    updateStartButton();
    activateDevice();
    refreshDeviceController();
    return;
  }
  // The yes or no is turned into a code for the shared ending. A failure becomes 0, which is none
  // of the named ends, so finishRun neither checks the connection nor refreshes the calibration
  // date. The message comes after it, when the display already has its profile back.
  finishRun(success ? kCalibrationSucceeded : 0, 1);
  Utilities::showMeasurementCompletedMessage(this, success, WorkflowSettings::instance()->useEasyMode(),
                                             tr("Don't show me this message again."));
}

void DisplayMeasurementView::onMeasurementsDone(int result, int statusCode) {
  // A dispilot run that did not start or failed may still go on measuring
  // when the monitor's controller accepts what was reached; the run is then
  // not over.
  if (result == kDdcNotStarted || result == kCalibrationFailed) {
    // Without a controller for this window nobody can accept the partial result, and the run ends
    // with the code it came with.
    if (BaseDisplayController* controller = DisplayControllers::forWindow(this)) {
      if (controller->handleCalibrationStatus(this, statusCode) == 0 && host_) {
        // A status of 0 means go on. The host is then told that the calibration succeeded,
        // although the result was 3 or 4, and continues the run. Returning here keeps the model in
        // its running state; finishRun would restore the profile in the middle of the measurement.
        host_->onCalibrationDone(kCalibrationSucceeded, statusCode);
        return;
      }
    }
  }
  finishRun(result, statusCode);
}

void DisplayMeasurementView::finishRun(int result, int statusCode) {
  // Shared by both forms of the end. The model has to be told before anything else is updated,
  // because measurementsDone gives the right answer only after the run's readings have been
  // published or discarded.
  const bool succeeded = result == kCalibrationSucceeded;
  // The model lets the machine sleep, puts the display's curves and profile
  // back and publishes or discards the measurements; Save follows what is
  // left.
  model_->onRunFinished(result, statusCode);
  // The next run is offered at once: Re-Measure over what this one measured.
  updateStartButton();
  // The tick also stays when a failed run replaced one that came back: succeeded is false then,
  // but measurementsDone is true.
  emit sgWorkflowStepSetGreen(kMeasurementStep, succeeded || model_->measurementsDone());
  emit sgEnableSaveButton(model_->measurementsDone());
  // Takes back the instrument that the start button's slot released.
  activateDevice();
  refreshDeviceController();
  // The chart follows what the run left, also when it was discarded.
  redrawChart();
  // Left to the end because the check can switch to the error page, which must not be undone by
  // the updates above. After a success the date is read again, since the calibration may have
  // changed it.
  if (result == kNoMonitorConnection)
    checkUSBConnection();
  else if (succeeded && Product::hasCalibrationPresetTimes())
    refreshCalibrationDate(model_->options()->calibrationPreset());
}

// ---- Connection and device state ---------------------------------------------------

void DisplayMeasurementView::showDevicePage() {
  // In a basic workflow an uncalibrated instrument comes first, even if the display cannot be
  // reached. In the other workflows only the connection decides, and calibration is left to the
  // button beside the chart.
  if (isBasicWorkflow() && !instrumentCalibrated_) {
    ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
  } else if (usbConnectionGood_) {
    ui_.colorGridStackWidget->setCurrentWidget(ui_.ColorGridPage);
    redrawChart();
  } else {
    ui_.colorGridStackWidget->setCurrentWidget(ui_.usbConnectionPage);
  }
  // Needed whichever page was chosen, because a page of the stack may have been resized or never
  // laid out while it was hidden.
  rescalePictures();
}

bool DisplayMeasurementView::checkUSBConnection() {
  ScopedWaitCursor cursor;
  int status = 0;
  // The result is stored before showDevicePage is called, since that method reads the member and
  // not an argument. The status is kept for the help text below.
  usbConnectionGood_ = Product::checkDisplayConnection(status);
  showDevicePage();
  if (usbConnectionGood_ && Product::hasCalibrationPresetTimes())
    refreshCalibrationDate(model_->options()->calibrationPreset());
  // The text is set in either case, but its panel is visible only when the connection failed.
  ui_.txtErrorHelp->setHtml(QStringLiteral("<table><tr><td align=\"center\">%1</td></tr></table>")
                                .arg(BaseDisplayController::connectionMessage(status)));
  ui_.connectErrorWidget->setVisible(!usbConnectionGood_);
  return usbConnectionGood_;
}

void DisplayMeasurementView::on_btnRetryUsbConnection_clicked(bool) {
  // The message box belongs to the button alone. The check made on showing the page and the one
  // after a run report a failure through the page and do not interrupt the user.
  if (checkUSBConnection())
    return;
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), applicationName(),
                         tr("Failed to establish connection to the display. Please make sure that the USB cable is "
                            "connected and try again."));
}

void DisplayMeasurementView::onDeviceOnline(bool deviceIsOnline) {
  deviceStatus().setDeviceOnline(deviceIsOnline);
  const int kind = DeviceSettings::instance()->defaultDisplayDeviceKind();
  // The controller is looked up by a fixed identifier and not by the default device, so the kind
  // is tested as well: the controller may exist while another instrument is the one in use.
  auto* gen2 = dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  if (kind == 3 && gen2) {
    ui_.acceleratedModeWidget->show();
    setAdaptiveMeasurements(gen2->mode(), ui_.chbAcceleratedMode->isChecked());
  } else {
    ui_.acceleratedModeWidget->hide();
  }
  ui_.btnCalibrate->setEnabled(deviceIsOnline);
  // An instrument that comes online still has to report its calibration before a start is
  // possible, so Start is disabled in both cases and left to onDeviceCalibrationChanged.
  ui_.btnStartMeasurement->setEnabled(false);
  // Without an instrument, a warning about what the connected one cannot do would be out of place.
  if (!deviceIsOnline)
    ui_.ambientWarningWidget->hide();
}

void DisplayMeasurementView::onDeviceCalibrationChanged(bool isCalibrated) {
  // Enabled again even when the calibration did not succeed, because on_btnCalibrate_clicked
  // disabled it and the user must be able to try again.
  ui_.btnCalibrate->setEnabled(true);
  ui_.btnStartMeasurement->setEnabled(isCalibrated);
  // Has to be set before showDevicePage, which in a basic workflow uses it to choose between the
  // calibration page and the chart.
  instrumentCalibrated_ = isCalibrated;
  showDevicePage();
  ui_.btnCalibrate->setText(isCalibrated ? tr("Re-Calibrate") : tr("Calibrate"));
}

void DisplayMeasurementView::onAmbientModeAvailable(bool available) {
  QString text;
  // The model is asked only when ambient readings are missing, and it gives a text only if an
  // option that needs them is on. With both options off no warning appears, since nothing would
  // change for the user.
  if (!available && model_->ambientWarning(text)) {
    ui_.lblAmbientWarning->setText(text);
    ui_.ambientWarningWidget->show();
  } else {
    ui_.ambientWarningWidget->hide();
  }
}

void DisplayMeasurementView::on_btnCalibrate_clicked() {
  DeviceDisplayMeasurementBase* panel = instrumentPanel();
  if (!panel)
    return;
  // The basic workflow drops the old calibration and leads the user to the calibration page, and
  // does not start one itself. The other workflows calibrate at once and stay on the page they are
  // on.
  if (isBasicWorkflow()) {
    panel->clearCalibration();
    ui_.colorGridStackWidget->setCurrentWidget(ui_.deviceCalibrationPage);
    return;
  }
  // Prevents a second calibration while one is going on. The button comes back with the panel's
  // next report, in onDeviceCalibrationChanged or onDeviceOnline.
  ui_.btnCalibrate->setEnabled(false);
  panel->calibrate();
}

void DisplayMeasurementView::on_chbAcceleratedMode_stateChanged(int state) {
  auto* gen2 = dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  // Without a controller of this type the change goes nowhere: it is neither sent nor stored in
  // the model.
  if (!gen2)
    return;
  const bool on = state == Qt::Checked;
  setAdaptiveMeasurements(gen2->mode(), on);
  model_->setAcceleratedMode(on);
}

// The adaptive setting is sent together with a device mode, so a change of mode calls for sending
// it again. The check box supplies the value; instruments of another kind or controller type are
// left alone.
void DisplayMeasurementView::onDeviceModeChanged(const QString& deviceMode) {
  if (DeviceSettings::instance()->defaultDisplayDeviceKind() != 3)
    return;
  if (!dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
          KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav())))
    return;
  const bool on = ui_.chbAcceleratedMode->isChecked();
  model_->setAcceleratedMode(on);
  setAdaptiveMeasurements(deviceMode.toStdString(), on);
}

// ---- Options -------------------------------------------------------------------------

namespace displaymeasurementview {
// setChecked emits stateChanged only when the state really changes, and a disabled box can still
// be set this way. Locking a choice therefore does not keep the model from showing it.
void showChoice(QCheckBox* box, QLabel* label, bool perform, bool locked) {
  box->setEnabled(!locked);
  label->setEnabled(!locked);
  box->setChecked(perform);
}
}  // namespace displaymeasurementview

// The second argument carries the model's lock, contrary to its name: onDDC(true, true) gives a
// ticked box that the user cannot change.
void DisplayMeasurementView::onDDC(bool perform, bool enable) {
  showChoice(ui_.enableDDCCheckBox, ui_.ddcLabel, perform, enable);
}

void DisplayMeasurementView::onPreCal(bool perform, bool enable) {
  showChoice(ui_.preCalCheckBox, ui_.preCalLabel, perform, enable);
}

// At most one of the two adjustments can be chosen, though both may be off. Unticking the other
// box calls its slot with an unchecked state; that slot stores the value and touches no further
// box, so the two do not call each other endlessly.
void DisplayMeasurementView::on_enableDDCCheckBox_stateChanged(int state) {
  const bool checked = state == Qt::Checked;
  if (checked)
    ui_.preCalCheckBox->setChecked(false);
  model_->setPerformDDC(checked);
}

// The order of the model's signals matters here. If both stored flags are on, sgDDC ticks its box
// first, then sgPreCal ticks this one, which unticks the other and clears its flag in the model:
// the manual adjustment wins.
void DisplayMeasurementView::on_preCalCheckBox_stateChanged(int state) {
  const bool checked = state == Qt::Checked;
  if (checked)
    ui_.enableDDCCheckBox->setChecked(false);
  model_->setPerformPreCal(checked);
}

void DisplayMeasurementView::on_instrumentButton_clicked(bool checked) {
  showSection(ui_.measurementInstrumentWidget, checked);
}

void DisplayMeasurementView::on_measurementOptionsButton_clicked(bool checked) {
  showSection(ui_.measurementOptionsWidget, checked);
}

void DisplayMeasurementView::on_calibrationOptionsButton_clicked(bool checked) {
  showSection(ui_.calibrationOptionsWidget, checked);
}

void DisplayMeasurementView::on_cbxUniformityCorrectionGrid_currentIndexChanged(int index) {
  int code = 0;
  // Without uniformity data the choice has nowhere to be stored, so the controllers are not told
  // about it either.
  if (!uniformity_ || !numberData(ui_.cbxUniformityCorrectionGrid, index, code))
    return;
  // Choosing a grid sets the grid before the correction is switched on, so nobody sees it on with
  // the previous grid. Choosing no correction gives -1, which only switches it off and leaves the
  // grid kind as it was.
  const bool on = code != -1;
  if (on)
    uniformity_->setCorrectionGrid(code);
  DisplayControllers::setUniformityCorrectionSelected(on);
  // Null when the lookup gave nothing or an object of another type. The other two places are still
  // updated.
  if (testPatchesModel_)
    testPatchesModel_->setUniformityCorrection(on);
  uniformity_->uniformityCorrection = on;
}

void DisplayMeasurementView::on_cbxCalibrationPreset_currentIndexChanged(int index) {
  int preset = 0;
  if (!numberData(ui_.cbxCalibrationPreset, index, preset))
    return;
  // The number comes from the row's data because rows count from 0 and presets from 1: row 1,
  // Calibration 2, gives preset 2.
  model_->options()->setCalibrationPreset(DisplayProfileOptionsInfo::eDisplayPreset(preset));
  if (Product::hasCalibrationPresetTimes())
    refreshCalibrationDate(preset);
}

void DisplayMeasurementView::refreshCalibrationDate(int preset) {
  QDateTime date = Product::calibrationPresetTime(preset);
  // No time is known for this preset, so the caption goes together with the value and no date of
  // another preset is left standing.
  if (date.isNull()) {
    ui_.label_4->hide();
    ui_.calDateLabel->hide();
    return;
  }
  // The monitor library counts its years from another origin.
  date = date.addYears(100);
  const QString text = date.date() == QDate::currentDate()
                           ? tr("Today, ") + date.toString(QStringLiteral("h':'mm ap"))
                           : date.toString(QStringLiteral("ddd MMMM d yyyy"));
  ui_.label_4->show();
  ui_.calDateLabel->show();
  ui_.calDateLabel->setText(text);
}

// ---- Files -----------------------------------------------------------------------------

void DisplayMeasurementView::onUpdateView() {
  // The model emits this after a load. The chart comes forward even when the display or the
  // instrument is not connected, because readings from a file can be viewed without either.
  ui_.displayMeasurementTitleLabel->setText(model_->options()->name);
  ui_.colorGridStackWidget->setCurrentWidget(ui_.ColorGridPage);
  redrawChart();
}

void DisplayMeasurementView::onImportButtonPressed(Step workflowStep) {
  // The button belongs to the window and reports the step it was pressed for; presses for other
  // steps are left to their own pages.
  if (workflowStep != kMeasurementStep && workflowStep != kQAMeasurementStep)
    return;
  const WorkflowKind type = RunningWorkflow::kind();
  // Stays empty for every workflow other than the two profile kinds, and also when the user
  // cancels, so in both cases nothing is imported. A chosen file takes the same way as a dropped
  // one, with the same question and messages.
  QString path;
  if (type == WorkflowKind::DisplayProfile)
    path = WorkflowFileDialog::getOpenFileName(this, tr("Select Display Measurements"),
                                               WorkspaceUtilities::displayMeasurementsPath(),
                                               tr("Measurements (*.dmxf )"));
  else if (type == WorkflowKind::ProjectorProfile)
    path = WorkflowFileDialog::getOpenFileName(this, tr("Select Projector Measurements"),
                                               WorkspaceUtilities::projectorMeasurementsPath(),
                                               tr("Measurements (*.pmxf )"));
  if (!path.isEmpty())
    onDisplayMeasurementsDropped(path);
}

void DisplayMeasurementView::onSaveButtonPressed(Step workflowStep) {
  if (workflowStep != kMeasurementStep && workflowStep != kQAMeasurementStep)
    return;
  const WorkflowKind type = RunningWorkflow::kind();
  QString folder;
  QString extension;
  QString filter;
  if (type == WorkflowKind::DisplayProfile) {
    folder = WorkspaceUtilities::displayMeasurementsPath();
    extension = QStringLiteral(".dmxf");
    filter = tr("Display Measurement Files (*%1)").arg(extension);
  } else if (type == WorkflowKind::ProjectorProfile) {
    folder = WorkspaceUtilities::projectorMeasurementsPath();
    extension = QStringLiteral(".pmxf");
    filter = tr("Projector Measurement Files (*%1)").arg(extension);
  } else {
    return;
  }
  // The proposed name is the title the user sees on the page.
  const QString proposed = folder + ui_.displayMeasurementTitleLabel->text() + extension;
  const QString path = WorkflowFileDialog::getSaveFileName(this, tr("Save File"), proposed, filter);
  if (path.isEmpty())
    return;
  ScopedWaitCursor cursor;
  // False also covers a file that was written but does not give the readings back: the model opens
  // it again before it counts the run as kept. The name and the tick below therefore change only
  // once the file is known to hold the run.
  if (!model_->saveMeasurements(path)) {
    // The cursor is given back before the box opens, or the user would face a message with the
    // wait cursor still on.
    cursor.restore();
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), tr("Error"),
                           tr("Unable to save the measurements."));
    return;
  }
  model_->options()->name = QFileInfo(path).completeBaseName();
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
  emit sgRebuildAssetView(type);
}

void DisplayMeasurementView::onDisplayMeasurementsDropped(QString displayMeasurementsPath) {
  const WorkflowKind type = RunningWorkflow::kind();
  // Any workflow other than the projector profile uses the folder for displays.
  const QString folder = type == WorkflowKind::ProjectorProfile ? WorkspaceUtilities::projectorMeasurementsPath()
                                                                : WorkspaceUtilities::displayMeasurementsPath();
  // The file's readings take the place of the run held: the question first.
  if (!WidgetHooks::readingsMayGo())
    return;
  ScopedWaitCursor cursor;
  if (!model_->loadMeasurements(displayMeasurementsPath)) {
    cursor.restore();
    // The kind of file the page reads, and what is wrong with this one.
    QString why = CxfFile::unreadableReason(displayMeasurementsPath);
    // The reasons are tried from the most basic one: the file cannot be read as its kind, then it
    // is damaged, and last it merely holds no suitable measurements. The first that applies is
    // shown.
    if (why.isEmpty() && !model_->loadRefusal().isEmpty()) {
      // The document's damage, as a clause of this box's sentence.
      QString damage = model_->loadRefusal();
      // The box's own sentence ends with a full stop, so one at the end of the damage text would
      // be doubled.
      if (damage.endsWith(QLatin1Char('.')))
        damage.chop(1);
      // The first letter is lowered only if the second is a lowercase one. A text starting with
      // "The" becomes "the" within the sentence, while one starting with "XML" keeps its capitals.
      // The size test guards the access to the second character.
      if (damage.size() > 1 && damage.at(1).isLower())
        damage[0] = damage.at(0).toLower();
      why = tr("it is damaged: %1").arg(damage);
    }
    if (why.isEmpty())
      why = tr("it holds no measurements of a display run");
    const QString file = QFileInfo(displayMeasurementsPath).fileName();
    MessagePresenter::warning(MessagePresenter::ownerWindow(), applicationName(),
                              type == WorkflowKind::ProjectorProfile
                                  ? tr("Cannot load the projector measurement file \"%1\": %2.").arg(file, why)
                                  : tr("Cannot load the display measurement file \"%1\": %2.").arg(file, why));
    return;
  }
  cursor.restore();
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  if (WorkspaceUtilities::copyFileToAssets(folder, displayMeasurementsPath))
    emit sgRebuildAssetView(type);
  afterLoad(displayMeasurementsPath);
}

// The profile is checked before the question is asked, so an unsuitable one never makes the user
// give up the readings held. Unlike a measurement file, the profile is not copied to the assets.
void DisplayMeasurementView::onIccProfileDropped(QString profilePath) {
  if (!VantorSDKWrapper::instance()->checkProfileForWorkflow(profilePath, RunningWorkflow::testChartColorSpace(),
                                                             RunningWorkflow::kind()))
    return;
  // The profile's readings take the place of the run held: the question first.
  if (!WidgetHooks::readingsMayGo())
    return;
  ScopedWaitCursor cursor;
  if (!model_->loadFromProfile(profilePath)) {
    cursor.restore();
    MessagePresenter::warning(MessagePresenter::ownerWindow(), applicationName(), tr("Cannot load profile"));
    return;
  }
  cursor.restore();
  afterLoad(profilePath);
}

// The common end of both kinds of load. The name and the title are set from the path here as well,
// so the header is right even if the page was hidden and missed the model's signals.
void DisplayMeasurementView::afterLoad(const QString& path) {
  const QString baseName = QFileInfo(path).completeBaseName();
  model_->options()->name = baseName;
  ui_.displayMeasurementTitleLabel->setText(baseName);
  emit sgWorkflowStepSetGreen(kMeasurementStep, true);
  ConfirmationMessage note(QMessageBox::Information, applicationName(),
                           tr("Please note: It is not recommended to use saved measurements to create display "
                              "profiles."),
                           tr("Do not remind me again"), QMessageBox::Ok, Utilities::mainWindow());
  // The note holds this method until it is answered. The title and the tick are set before it, so
  // the window behind it already shows the loaded file.
  note.exec();
  // hideEvent has released Save to the other pages, so a load that arrives while this page is
  // hidden must not change the button.
  if (isVisible())
    emit sgEnableSaveButton(model_->measurementsDone());
}

// Here the page only follows a change of patches made elsewhere: it draws the new ones and takes
// the tick back. The path is not used.
void DisplayMeasurementView::onDisplayPatchSetDropped(QString) {
  redrawChart();
  emit sgWorkflowStepSetGreen(kMeasurementStep, false);
  if (isVisible())
    emit sgEnableSaveButton(model_->measurementsDone());
}

// Sorts a file by its ending, in upper or lower case. Both measurement endings lead to the same
// loader whatever the workflow, and a file with any other ending is ignored without a message.
void DisplayMeasurementView::onLoadInDisplayMeasurementPage(QString fileName) {
  const auto endsWith = [&fileName](const char* suffix) {
    return fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
  };
  if (endsWith(".dmxf") || endsWith(".pmxf"))
    onDisplayMeasurementsDropped(fileName);
  else if (endsWith(".icc") || endsWith(".icm"))
    onIccProfileDropped(fileName);
}

QString DisplayMeasurementView::droppedPath(const QString& urlText) {
  // A file URL is read as one: "file:///" cut by hand would leave percent
  // escapes and a host part in the path.
  const QUrl url(urlText);
  // toLocalFile also resolves the escapes, so an escaped space in a file name comes back as a real
  // space.
  if (url.isLocalFile())
    return url.toLocalFile();
  // A plain path has no file scheme and is returned unchanged, so callers may pass either form.
  return urlText;
}

// Accepts everything that is dragged in; the sorting happens on the drop, by file ending.
void DisplayMeasurementView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void DisplayMeasurementView::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // A drag of plain text carries no URLs and is dropped without effect. When several files are
  // dropped, only the first is loaded, since the page holds one run at a time.
  if (urls.isEmpty())
    return;
  const QString path = droppedPath(urls.first().toString());
  if (!path.isEmpty())
    onLoadInDisplayMeasurementPage(path);
}
