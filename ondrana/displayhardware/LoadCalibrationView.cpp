/*
 * Lets the user choose a display, connect to it, pick a stored calibration and send it to the
 * monitor. The chosen display goes to the workflow and shortly afterwards to connectionThread,
 * whose success opens the load page; a chosen file goes to the workflow and is then described from
 * the controller's values. startLoad ties the controller's signals to the page, and
 * onLoadCalibrationFinished unties them. While `loading` is set, the button means cancel, the
 * inputs are off and no new connection starts.
 */
#include "displayhardware/LoadCalibrationView.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "display/LoadCalibrationWorkflow.h"
#include "core/Logger.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "core/OverrideCursor.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace hardwarepage;

namespace {
// One context serves the form, its title row and its connection page, so their translations are
// found under the same name.
const char* const kLoadContext = "LoadCalibrationForm";
QString loadTr(const char* text) { return QCoreApplication::translate(kLoadContext, text); }
}  // namespace

// The order in which pages are added is relied on by number elsewhere: 0 is the connection page, 1
// the load page and 2 the result page.
void LoadCalibrationForm::setupUi(QWidget* form) {
  form->setObjectName(QStringLiteral("LoadCalibrationForm"));
  form->resize(1002, 662);
  form->setStyleSheet(QStringLiteral("setuppage"));
  auto* outer = new QHBoxLayout(form);

  controlWidget = new QWidget(form);
  controlWidget->setObjectName(QStringLiteral("controlWidget"));
  controlWidget->setMinimumWidth(400);
  auto* controls = new QVBoxLayout(controlWidget);
  controls->addWidget(titleRow(controlWidget, kLoadContext, "Load Calibration File"));
  auto* line = new QFrame(controlWidget);
  line->setObjectName(QStringLiteral("lineTitle"));
  line->setFrameShape(QFrame::HLine);
  line->setMinimumHeight(10);
  line->setStyleSheet(QStringLiteral("imageline"));
  controls->addWidget(line);
  displaySelectorWidget = new MultipleDisplaySelectorWidget(controlWidget);
  displaySelectorWidget->setObjectName(QStringLiteral("displaySelectorWidget"));
  displaySelectorWidget->setMinimumSize(100, 100);
  displaySelectorWidget->setWhatsThis(loadTr("loadcalselector"));
  controls->addWidget(displaySelectorWidget);
  auto* grid = new QGridLayout;
  // Label and box are taken as references to pointers, so each call fills the form's own members.
  auto addRow = [&](int row, QLabel*& label, QComboBox*& box, const char* text, const char* labelName,
                    const char* boxName, const char* help) {
    label = new QLabel(loadTr(text), controlWidget);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setFixedWidth(140);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box = new QComboBox(controlWidget);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setFixedWidth(250);
    box->setWhatsThis(loadTr(help));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  };
  addRow(0, lblCalPreset, cbxCalPreset, "Preset:", "lblCalPreset", "cbxCalPreset", "loadcalpreset");
  addRow(1, lblCalFile, cbxCalFile, "File:", "lblCalFile", "cbxCalFile", "loadcalfile");
  controls->addLayout(grid);
  controls->addStretch();

  displayWidget = new QWidget(form);
  displayWidget->setObjectName(QStringLiteral("displayWidget"));
  displayWidget->setMinimumWidth(520);
  auto* display = new QVBoxLayout(displayWidget);
  display->setContentsMargins(30, 30, 30, 60);
  stackedWidget = new QStackedWidget(displayWidget);
  stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
  display->addWidget(stackedWidget);

  connection.setupUi(stackedWidget, kLoadContext, QStringLiteral("btnConnectRetry"));

  loadPage = new QWidget(stackedWidget);
  loadPage->setObjectName(QStringLiteral("loadPage"));
  loadPage->setStyleSheet(QStringLiteral("miniframe"));
  auto* load = new QVBoxLayout(loadPage);
  lblConnectedDisplay = new QLabel(loadTr("Connected to display:"), loadPage);
  lblConnectedDisplay->setObjectName(QStringLiteral("lblConnectedDisplay"));
  lblConnectedDisplay->setAlignment(Qt::AlignCenter);
  edConnectedDisplay = centredReadOnlyEdit(loadPage, QStringLiteral("edConnectedDisplay"));
  edConnectedDisplay->setWhatsThis(loadTr("loadselecteddisplay"));
  lblSelectedFileData = new QLabel(loadTr("Calibration file parameters:"), loadPage);
  lblSelectedFileData->setObjectName(QStringLiteral("lblSelectedFileData"));
  txtSelectedFileData = messageArea(loadPage, QStringLiteral("txtSelectedFileData"));
  txtSelectedFileData->setWhatsThis(loadTr("loadcalparameters"));
  lblLoadingStatusMessage = new QLabel(loadTr("<loading status message>..."), loadPage);
  lblLoadingStatusMessage->setObjectName(QStringLiteral("lblLoadingStatusMessage"));
  lblLoadingStatusMessage->setAlignment(Qt::AlignCenter);
  lblLoadingStatusMessage->setStyleSheet(QStringLiteral("black_text"));
  loadingProgressBar = new QProgressBar(loadPage);
  loadingProgressBar->setObjectName(QStringLiteral("loadingProgressBar"));
  // Three units stand for one percent, which is why onLoadProgress multiplies by 3: 50 percent
  // sits at 150.
  loadingProgressBar->setRange(0, 300);
  loadingProgressBar->setStyleSheet(QStringLiteral("progress_black_text"));
  btnLoadCalibration = new QPushButton(loadTr("Load Calibration"), loadPage);
  btnLoadCalibration->setObjectName(QStringLiteral("btnLoadCalibration"));
  btnLoadCalibration->setMinimumWidth(140);
  btnLoadCalibration->setFlat(true);
  btnLoadCalibration->setStyleSheet(QStringLiteral("mac_btn_single"));
  btnLoadCalibration->setWhatsThis(loadTr("loadcalbutton"));
  load->addWidget(lblConnectedDisplay);
  load->addWidget(edConnectedDisplay);
  load->addWidget(lblSelectedFileData);
  load->addWidget(txtSelectedFileData, 1);
  load->addWidget(lblLoadingStatusMessage);
  load->addWidget(loadingProgressBar);
  load->addWidget(btnLoadCalibration, 0, Qt::AlignCenter);
  stackedWidget->addWidget(loadPage);

  resultPage = new QWidget(stackedWidget);
  resultPage->setObjectName(QStringLiteral("resultPage"));
  resultPage->setStyleSheet(QStringLiteral("miniframe"));
  lblResultPage = new QLabel(loadTr("resultPage"), resultPage);
  lblResultPage->setObjectName(QStringLiteral("lblResultPage"));
  stackedWidget->addWidget(resultPage);
  stackedWidget->setCurrentIndex(1);

  outer->addWidget(controlWidget);
  outer->addWidget(displayWidget, 1);
  // Binds the on_<object>_<signal> slots by object name, so it has to come after all the named
  // children are made. Renaming an object or a slot breaks the link without a compile error.
  QMetaObject::connectSlotsByName(form);
}

// With a null workflow the page uses the shared one. The USB picture is loaded once here and kept
// at full size for resizeEvent to scale.
LoadCalibrationView::LoadCalibrationView(QWidget* parent, LoadCalibrationWorkflow* workflow)
    : QWidget(parent), usbImage(QStringLiteral(":/Halvern/USB-connect.png")), ownWorkflow(workflow) {
  ui.setupUi(this);
  ui.edConnectedDisplay->setReadOnly(true);
  ui.txtSelectedFileData->setReadOnly(true);
  ui.connection.txtErrorHelp->setReadOnly(true);
  ui.loadingProgressBar->setRange(0, 300);
}

// Disconnecting first keeps a late result from reaching a half-destroyed page. The wait is needed
// because destroying a QThread that is still running ends the program.
LoadCalibrationView::~LoadCalibrationView() {
  disconnectWorkflow();
  connectionThread.wait();
}

// The page's own workflow takes precedence over the shared one. Callers test the result for null.
LoadCalibrationWorkflow* LoadCalibrationView::workflow() const {
  return ownWorkflow ? ownWorkflow : LoadCalibrationWorkflow::getInstance();
}

// Looked up at each use and not stored, because it depends on the window the page sits in. The
// callers here handle null.
BaseDisplayController* LoadCalibrationView::controller() const {
  return DisplayControllers::forWindow(window());
}

// Called both on show and on each display selection; the flag makes repeated calls harmless.
// Without it, Qt would keep duplicate connections and deliver one file choice to the workflow
// twice. With no workflow the flag stays false, so a later call tries again.
void LoadCalibrationView::connectWorkflow() {
  LoadCalibrationWorkflow* flow = workflow();
  if (workflowConnected || !flow)
    return;
  assertConnect(this, SIGNAL(sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset)), flow,
                SLOT(onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset)));
  assertConnect(this, SIGNAL(sgSelectFile(QString)), flow, SLOT(onSelectFile(QString)));
  assertConnect(this, SIGNAL(sgSelectDisplay(DisplayInfo)), flow, SLOT(onSelectDisplay(DisplayInfo)));
  assertConnect(this, SIGNAL(sgLoadCalibrationFinished(bool)), flow, SLOT(onLoadCalibrationFinished(bool)));
  assertConnect(&connectionThread, SIGNAL(sgConnectFinished(bool)), this, SLOT(onConnectionFinished(bool)));
  workflowConnected = true;
}

// Has to name the same five pairs as connectWorkflow; a connection added there needs its
// counterpart here.
void LoadCalibrationView::disconnectWorkflow() {
  LoadCalibrationWorkflow* flow = workflow();
  if (!workflowConnected || !flow)
    return;
  assertDisconnect(this, SIGNAL(sgSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset)), flow,
                   SLOT(onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset)));
  assertDisconnect(this, SIGNAL(sgSelectFile(QString)), flow, SLOT(onSelectFile(QString)));
  assertDisconnect(this, SIGNAL(sgSelectDisplay(DisplayInfo)), flow, SLOT(onSelectDisplay(DisplayInfo)));
  assertDisconnect(this, SIGNAL(sgLoadCalibrationFinished(bool)), flow, SLOT(onLoadCalibrationFinished(bool)));
  assertDisconnect(&connectionThread, SIGNAL(sgConnectFinished(bool)), this, SLOT(onConnectionFinished(bool)));
  workflowConnected = false;
}

// Each show starts from a cleared page. The preset and file lists come back after the next
// successful connection.
void LoadCalibrationView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  logDebug(LOG_LOCATION, QStringLiteral("LoadCalibrationView::showEvent"));
  connectWorkflow();
  resetPage();
}

// A hidden page passes no choices to the workflow and does not hear the connection thread.
void LoadCalibrationView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  logDebug(LOG_LOCATION, QStringLiteral("LoadCalibrationView::hideEvent"));
  disconnectWorkflow();
}

// Scales from the stored original and not from the label's current picture, so repeated resizing
// does not blur it. The limit is a fixed 468 by 487 box with the proportions kept: a 1000 by 500
// picture would become 468 by 234.
void LoadCalibrationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!usbImage.isNull())
    ui.connection.lblConnectUsb->setPixmap(
        usbImage.scaled(468, 487, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Clears contents only; the stack page and `loading` stay as they are. Emptying the preset box
// matters, because fillPresets adds entries only to an empty one.
void LoadCalibrationView::resetPage() {
  ui.connection.connectErrorWidget->hide();
  ui.connection.edSelectedDisplay->clear();
  ui.cbxCalPreset->clear();
  ui.cbxCalFile->clear();
  ui.txtSelectedFileData->setHtml(QString());
  ui.lblLoadingStatusMessage->hide();
  ui.loadingProgressBar->hide();
}

void LoadCalibrationView::showConnectionPage(const QString& text) { ui.connection.showPrompt(text); }

// Returns a copy, and throws when there is no workflow or no selection, so a caller never works
// with an empty display but has to catch Exception.
DisplayInfo LoadCalibrationView::selectedDisplay() const {
  LoadCalibrationWorkflow* flow = workflow();
  if (!flow)
    throw Exception(QStringLiteral("LoadCalibrationWorkflow error."));
  if (!flow->selectedDisplay())
    throw Exception(QStringLiteral("No selected display."));
  return *flow->selectedDisplay();
}

QString LoadCalibrationView::selectedDisplayText() const { return displayText(selectedDisplay()); }

void LoadCalibrationView::on_displaySelectorWidget_displaySelected(const DisplayInfo& display) {
  connectWorkflow();
  LoadCalibrationWorkflow* flow = workflow();
  if (!flow)
    return;
  // The pending flag lives in the workflow and is used up by the first selection. With two or more
  // displays that selection only leads to the prompt and nothing connects; with a single display
  // it goes straight on.
  if (flow->isFirstSelectionPending()) {
    flow->setFirstSelectionPending(false);
    if (ui.displaySelectorWidget->displayCount() > 1) {
      showConnectionPage(tr("Select a display to load."));
      return;
    }
  }
  // Has to precede the connection, which reads the display back from the workflow and not from
  // this argument.
  emit sgSelectDisplay(display);
  // Runs from the event loop, and not at all if the page is destroyed first. Two selections within
  // 300 ms lead to two calls, each using the display that the workflow holds by then.
  QTimer::singleShot(300, this, &LoadCalibrationView::onConnectToSelectedDisplay);
}

void LoadCalibrationView::on_displaySelectorWidget_noDisplaysFound() {
  logDebug(LOG_LOCATION, QStringLiteral("No displays found."));
}

void LoadCalibrationView::on_btnConnectRetry_clicked() { onConnectToSelectedDisplay(); }

void LoadCalibrationView::onConnectToSelectedDisplay() {
  // The inputs are off while a calibration is being sent; a connection asked
  // for just before (its timer already running) must not take the page from
  // under the send.
  if (loading) {
    logDebug(LOG_LOCATION, QStringLiteral("No new connection while a calibration is being sent."));
    return;
  }
  // resetPage comes first because it empties the field that startConnection fills. The display
  // text is worked out before startConnection is entered, so without a selected display no thread
  // starts and the failure is only logged.
  try {
    resetPage();
    ui.connection.startConnection(connectionThread, window(), selectedDisplayText());
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
  }
}

// On failure the connection page stays in front with its error block, and the button offers
// another try. On success the lists are filled before the load page is brought up.
void LoadCalibrationView::onConnectionFinished(bool success) {
  logDebug(LOG_LOCATION, QStringLiteral("Connection finished ") + (success ? "true" : "false"));
  if (!success) {
    ui.connection.showFailure(connectionThread.connectionError());
    return;
  }
  // A late result must not rebuild the lists or turn off the button, which means cancel during a
  // send.
  if (loading)
    return;
  fillPresets();
  fillCalibrationFiles();
  ui.stackedWidget->setCurrentIndex(1);
  // The file box opens on an entry that is not a file, so there is nothing to send until
  // on_cbxCalFile_activated accepts a choice.
  ui.btnLoadCalibration->setEnabled(false);
  ui.lblLoadingStatusMessage->hide();
  ui.loadingProgressBar->hide();
  setLoadButtonMode(true);
  try {
    ui.edConnectedDisplay->setText(selectedDisplayText());
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
  }
}

// Each entry carries its preset number as data, one more than its row: row 1, "Calibration 2",
// holds 2. Setting the current row in code does not emit activated, so filling the box sends no
// sgSelectPreset.
void LoadCalibrationView::fillPresets() {
  if (ui.cbxCalPreset->count() == 0) {
    ui.cbxCalPreset->addItem(tr("Calibration 1"), 1);
    ui.cbxCalPreset->addItem(tr("Calibration 2"), 2);
    if (Product::offersThirdCalibrationPreset())
      ui.cbxCalPreset->addItem(tr("Calibration 3"), 3);
  }
  // The workflow's preset number; a choice here is kept in the settings.
  if (workflow())
    ui.cbxCalPreset->setCurrentIndex(DisplayProfileOptionsInfo::instance()->calibrationPreset() ==
                                             DisplayProfileOptionsInfo::PresetCalibration1
                                         ? 0
                                         : 1);
}

// Casts the number stored with the entry, not the row: row 0 gives 1.
void LoadCalibrationView::on_cbxCalPreset_activated(int index) {
  emit sgSelectPreset(
      static_cast<DisplayProfileOptionsInfo::eDisplayPreset>(ui.cbxCalPreset->itemData(index).toInt()));
}

// Row 0 is a text with an empty path in both cases, so on_cbxCalFile_activated can take index 0 as
// no file. If the controller, the workflow or the selected display is null, the list stays empty
// and the box says that no calibrations are available.
void LoadCalibrationView::fillCalibrationFiles() {
  BaseDisplayController* display = controller();
  const QString folder = WorkspaceUtilities::calibrationsPath();
  ui.cbxCalFile->clear();
  QStringList files;
  if (display && workflow() && workflow()->selectedDisplay())
    display->calibrationFiles(workflow()->selectedDisplay()->serialNumber, folder, files);
  if (files.isEmpty()) {
    ui.cbxCalFile->addItem(tr("-- No calibrations available --"), QString());
    return;
  }
  ui.cbxCalFile->addItem(tr("-- Select calibration file --"), QString());
  for (const QString& file : files) {
    const QFileInfo info(file);
    // Only the last suffix is dropped from the shown name: "left.v2.cal" appears as "left.v2". The
    // full path travels as the entry's data.
    ui.cbxCalFile->addItem(info.completeBaseName(), info.canonicalFilePath());
  }
}

// Choosing row 0 leaves the text empty and the button off. Otherwise the button is enabled only
// when the workflow has loaded the file and its values could be described.
void LoadCalibrationView::on_cbxCalFile_activated(int index) {
  OverrideCursor wait(Qt::WaitCursor);
  QString html;
  bool enable = false;
  if (index > 0) {
    const QString path = ui.cbxCalFile->itemData(index).toString();
    // The loaded state is read right after this signal, so the workflow's slot has to run within
    // the emit, as a direct connection does; a queued one would leave the old state to be read.
    emit sgSelectFile(path);
    enable = true;
    LoadCalibrationWorkflow* flow = workflow();
    if (!flow || !flow->isCalibrationLoaded() || !describeCalibration(html)) {
      // Replaces the whole text, including a table that describeCalibration had begun before it
      // failed.
      html = fileErrorHtml(path);
      enable = false;
    }
  }
  // The outcome of an earlier send does not apply to the file chosen now.
  ui.lblLoadingStatusMessage->hide();
  ui.loadingProgressBar->hide();
  ui.txtSelectedFileData->setHtml(html);
  ui.btnLoadCalibration->setEnabled(enable);
}

// A name wins over a number: white point, luminance and gamma show the controller's name for the
// value if it has one and the figure otherwise, and a value with neither gets no row. On an
// exception the result is false and html may hold an unfinished table.
bool LoadCalibrationView::describeCalibration(QString& html) {
  BaseDisplayController* display = controller();
  if (!display) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No display controller."));
    return false;
  }
  try {
    // Six significant digits without trailing zeros: 2.2 stays "2.2", 120.0 becomes "120" and
    // 0.3127 stays as it is.
    auto general = [](double value) { return QString::number(value, 'g', 6); };
    html = kPageStart;
    QString text;
    if (display->colorSpaceName(text))
      html += kValueRow.arg(kLabelStyle, tr("Color Space:"), text);
    double x = 0.0;
    double y = 0.0;
    if (display->whitePointName(text)) {
      html += kValueRow.arg(kLabelStyle, tr("White Point:"), text);
    } else if (display->whitePoint(x, y)) {
      // Only x and y are known, so Y is set to 1.0; correlated colour temperature does not depend
      // on it. The fraction is cut, so 6503.8 shows as 6503K. If either conversion step fails, x
      // and y are shown instead.
      KvCT::XYZColorValue xyz;
      double temperature = 0.0;
      if (KvCT::YxyColorValue(1.0, x, y).convertTo(xyz) && xyz.colorTemperature(temperature))
        html += kValueRow.arg(kLabelStyle, tr("White Point:"), QStringLiteral("%1K").arg(static_cast<int>(temperature)));
      else
        html += kXyRow.arg(kLabelStyle, tr("White Point:"), general(x), general(y));
    }
    double value = 0.0;
    if (display->luminanceName(text))
      html += kValueRow.arg(kLabelStyle, tr("Luminance:"), text);
    else if (display->luminance(value))
      html += kValueRow.arg(kLabelStyle, tr("Luminance:"), general(value));
    if (display->gammaName(text))
      html += kValueRow.arg(kLabelStyle, tr("Gamma:"), text);
    else if (display->gamma(value))
      html += kValueRow.arg(kLabelStyle, tr("Gamma:"), general(value));
    html += kPageEnd;
    LoadCalibrationWorkflow* flow = workflow();
    // A profile that cannot be found only adds a second table with a warning. The function still
    // returns true, so the calibration can be sent.
    if (flow && !flow->profileExists()) {
      html += QStringLiteral("<br/>") + kPageStart;
      html += kRow.arg(kLabelStyle, tr("Warning: Could not find the associated profile file:"));
      html += kRow.arg(kPlainStyle, flow->associatedProfilePath());
      html += kRow.arg(kPlainStyle, QString());
      html += kRow.arg(kPlainStyle, tr("You can still load the calibration, but accuracy may be impaired."));
      html += kPageEnd;
    }
    return true;
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
    return false;
  }
}

// The row with the empty text is a spacer between the path and the reason.
QString LoadCalibrationView::fileErrorHtml(const QString& path) const {
  return kPageStart + kRow.arg(kLabelStyle, tr("Could not load calibration file:")) + kRow.arg(kPlainStyle, path) +
         kRow.arg(kPlainStyle, QString()) + kRow.arg(kLabelStyle, tr("File format error.")) + kPageEnd;
}

// One button starts and cancels, and `loading` decides which. If startLoad fails, the preset texts
// apply: the inputs stay on and the status says that the load did not start.
void LoadCalibrationView::on_btnLoadCalibration_clicked() {
  QString status = tr("Load failed to start.");
  bool inputs = true;
  if (loading) {
    cancelLoad();
    ui.loadingProgressBar->hide();
    status = tr("Canceling...");
    // Cancelling is only a request, so the button goes off here; onLoadCalibrationFinished turns
    // it on again when the controller reports the end.
    ui.btnLoadCalibration->setEnabled(false);
    loading = false;
  } else if (startLoad()) {
    // Set back before the bar is shown, so the end position of an earlier send does not flash up.
    ui.loadingProgressBar->setValue(0);
    ui.loadingProgressBar->show();
    setLoadButtonMode(false);
    status = tr("Loading...");
    loading = true;
    inputs = false;
  }
  setInputsEnabled(inputs);
  ui.lblLoadingStatusMessage->setText(status);
  ui.lblLoadingStatusMessage->show();
}

// Turns each Exception into a logged false, which leaves the caller a single failure path. After a
// failed start the connections stay, and controllerConnected keeps the next try from adding a
// second set, which would deliver each signal twice.
bool LoadCalibrationView::startLoad() {
  try {
    BaseDisplayController* display = controller();
    if (!display)
      throw Exception(QStringLiteral("No display controller."));
    if (!controllerConnected) {
      assertConnect(display, SIGNAL(sgSendComplete(bool, QString)), this,
                    SLOT(onLoadCalibrationFinished(bool, QString)));
      assertConnect(display, SIGNAL(sgSendProgress(float)), this, SLOT(onLoadProgress(float)));
      assertConnect(display, SIGNAL(sgSendMessage(QString)), this, SLOT(onLoadMessage(QString)));
      controllerConnected = true;
    }
    // Connected before the send starts: a send that ends at once is not missed.
    if (!display->sendCalibration())
      throw Exception(QStringLiteral("The calibration failed to start."));
    return true;
  } catch (const Exception& failure) {
    logDisplayError(LOG_LOCATION, failure.message());
    return false;
  }
}

// Leaves the signals connected, so the controller's final sgSendComplete still reaches the page.
void LoadCalibrationView::cancelLoad() {
  if (BaseDisplayController* display = controller())
    display->cancelSendCalibration();
  else
    logDisplayError(LOG_LOCATION, QStringLiteral("No display controller."));
}

// 33.4 percent gives 100.2 and is cut to 100; 100 percent gives 300, the full bar. QProgressBar
// ignores a value outside its range, so 101 percent would leave the bar where it was.
void LoadCalibrationView::onLoadProgress(float percent) {
  const int value = static_cast<int>(static_cast<double>(percent) * 3.0);
  logDebug(LOG_LOCATION, QStringLiteral("LoadCalibrationView::onLoadProgress(%1 = %2)").arg(percent).arg(value));
  ui.loadingProgressBar->setValue(value);
}

void LoadCalibrationView::onLoadMessage(QString message) {
  logDebug(LOG_LOCATION, QStringLiteral("LoadCalibrationView::onLoadMessage(%1)").arg(message));
  // A step's message that arrives after the send ended or was cancelled
  // must not replace the outcome.
  if (!loading)
    return;
  ui.lblLoadingStatusMessage->setText(message);
}

// Serves success, failure and a cancelled send alike. The controller's message replaces the status
// text, "Canceling..." included.
void LoadCalibrationView::onLoadCalibrationFinished(bool success, QString message) {
  if (controllerConnected) {
    if (BaseDisplayController* display = controller()) {
      assertDisconnect(display, SIGNAL(sgSendComplete(bool, QString)), this,
                       SLOT(onLoadCalibrationFinished(bool, QString)));
      assertDisconnect(display, SIGNAL(sgSendProgress(float)), this, SLOT(onLoadProgress(float)));
      assertDisconnect(display, SIGNAL(sgSendMessage(QString)), this, SLOT(onLoadMessage(QString)));
    }
    // Lets the next startLoad connect again, to whichever controller then serves the window.
    controllerConnected = false;
  }
  ui.lblLoadingStatusMessage->setText(message);
  ui.loadingProgressBar->hide();
  ui.btnLoadCalibration->setEnabled(true);
  loading = false;
  setInputsEnabled(true);
  setLoadButtonMode(true);
  // Sent last, when the page is ready again and a receiver may act on it at once.
  emit sgLoadCalibrationFinished(success);
}

// The load button is left out on purpose: during a send it has to stay usable as the cancel
// button.
void LoadCalibrationView::setInputsEnabled(bool enabled) {
  ui.cbxCalPreset->setEnabled(enabled);
  ui.cbxCalFile->setEnabled(enabled);
  ui.displaySelectorWidget->setEnabled(enabled);
}

// Changes only the caption. What a click does depends on `loading`, so the two have to be kept in
// step.
void LoadCalibrationView::setLoadButtonMode(bool load) {
  ui.btnLoadCalibration->setText(load ? tr("Load Calibration") : tr("Cancel"));
}
