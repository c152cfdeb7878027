/*
 * Follows the instrument controllers and opens a dialog when an error points to a wrong or missing
 * measuring head. The controller callbacks keep the head, the mode and the measuring flag current,
 * and deviceControllerError chooses the picture and text from them. It does not open the dialog
 * itself but queues runQueued, which runs it and turns the answer into a signal: cancel the
 * measurement, or go home. runPending_ and goneWhilePending_ cover the time between queuing and
 * opening. The dialog's last size is kept at file scope and restored at each opening.
 */
#include "widgets/M3MismatchDialog.h"
#include "common/Pictures.h"

#include "instruments/DeviceIdentifiers.h"
#include "widgets/InstrumentWidgetResources.h"
#include "instruments/QeTarvoDeviceController.h"
#include "widgets/TitleWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>

using KorvelDevice::DeviceController;

namespace {

// Filled by the first call of instance() and cleared by the destructor, so a later call builds a
// new dialog instead of returning a dead one.
M3MismatchDialog* theDialog = nullptr;
QSize rememberedDialogSize(450, 535);

constexpr int kLandingPageStep = 2;
// The instrument library's codes that can mean a wrong head.
constexpr int kFailedToChangeMode = 4;
constexpr int kUnknownDeviceError = 14;
constexpr int kNoM3Head = 79;
constexpr int kNoAmbientHead = 80;

// Indexed by the Picture values through pictures_, so this order and the enum's must agree.
const char* const kPicturePaths[4] = {
    ":/Transmissive/ZaDav3_Switch_Standard_for_M3.png",
    ":/Transmissive/ZaDav3_Switch_M3_for_Standard.png",
    ":/Transmissive/ZaDav3_NoHead.png",
    ":/Transmissive/AmbientLightCap.png",
};

bool onLandingPage() {
  return toNumber(RunningWorkflow::step()) == kLandingPageStep;
}

} // namespace

M3MismatchDialog* M3MismatchDialog::instance() {
  if (!theDialog)
    theDialog = new M3MismatchDialog(0, Utilities::mainWindow());
  return theDialog;
}

M3MismatchDialog::M3MismatchDialog(int messageKind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint),
      currentHead(KorvelDevice::kKvDeviceZaDavDeviceNoHead()) {
  registerInstrumentWidgetImages();
  // The form comes first because the title, the message and the controller callbacks all use its
  // widgets. Registering as a listener comes last, when everything a callback touches exists.
  buildForm();
  titleWidget_->setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_NotConnected.png"),
                          tr("ZaDav 3 PLUS  connected. Please resolve M3 Head Mismatch."));
  titleWidget_->setStyleSheet(
      QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}"));
  // Constructing a dialog also resets the shared size, so an earlier user's size does not carry
  // over to it.
  rememberedDialogSize = QSize(450, 535);
  for (int i = 0; i < 4; ++i)
    pictures_[i] = pictures::pixmap(QString::fromLatin1(kPicturePaths[i]));
  setMessage(messageKind);
  registerWithControllers();
}

M3MismatchDialog::~M3MismatchDialog() {
  // The program's dialog lives to the end; one made and dropped by anyone
  // else must not stay in the shared controllers' listener lists.
  for (DeviceController* c : controllers_)
    c->removeListener(this);
  // Another instance may be destroyed while the shared one lives on, and then the pointer must
  // stay.
  if (theDialog == this)
    theDialog = nullptr;
}

void M3MismatchDialog::buildForm() {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("M3MismatchDialogForm"));
  resize(462, 514);
  setMinimumSize(450, 260);
  setStyleSheet(QStringLiteral("transmissive_page"));
  setWindowTitle(tr("M3/Standard Filter Mismatch Dialog"));

  auto* column = new QVBoxLayout(this);
  titleWidget_ = new TitleWidget(this);
  titleWidget_->setObjectName(QStringLiteral("titleWidget"));
  titleWidget_->setMinimumHeight(45);
  column->addWidget(titleWidget_);

  auto* container = new QWidget(this);
  container->setObjectName(QStringLiteral("widget"));
  container->setMinimumSize(200, 100);
  auto* containerLayout = new QVBoxLayout(container);
  imageLabel_ = new QLabel(container);
  imageLabel_->setObjectName(QStringLiteral("imageLabel"));
  imageLabel_->setScaledContents(false);
  imageLabel_->setAlignment(Qt::AlignCenter);
  // The picture follows the label's size, not the other way round.
  imageLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  containerLayout->addWidget(imageLabel_);
  column->addWidget(container, 1);

  mismatchLabel_ = new QLabel(QStringLiteral("TextLabel"), this);
  mismatchLabel_->setObjectName(QStringLiteral("mismatchLabel"));
  QFont font = mismatchLabel_->font();
  font.setPointSize(12);
  mismatchLabel_->setFont(font);
  mismatchLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mismatchLabel_->setWordWrap(true);
  column->addWidget(mismatchLabel_);

  // Ok reads "Close" and ends the dialog with 1; Cancel reads "Home" and ends it with 0. runQueued
  // relies on these two results.
  buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttonBox_->setObjectName(QStringLiteral("buttonBoxMismatchDlg"));
  buttonBox_->button(QDialogButtonBox::Ok)->setText(tr("Close"));
  buttonBox_->button(QDialogButtonBox::Cancel)->setText(tr("Home"));
  column->addWidget(buttonBox_);
  connect(buttonBox_, &QDialogButtonBox::accepted, this, &M3MismatchDialog::on_buttonBox_accepted);
  connect(buttonBox_, &QDialogButtonBox::rejected, this, &M3MismatchDialog::on_buttonBox_rejected);
}

// A controller is taken only if it exists and has the expected class. controllers_ records exactly
// those listened to, so the destructor removes the same ones.
void M3MismatchDialog::registerWithControllers() {
  if (DeviceController* c = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3())) {
    if (dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(c)) {
      controllers_.push_back(c);
      c->addListener(this);
    }
  }
  if (DeviceController* c = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo3())) {
    if (dynamic_cast<KorvelDevice::QeTarvo3DeviceController*>(c)) {
      controllers_.push_back(c);
      c->addListener(this);
    }
  }
}

// Turns a message number into its text. Kind 2 depends on the running workflow, and an unknown
// number gives an empty text.
QString M3MismatchDialog::messageText(int kind) {
  switch (kind) {
    case 0:
      return tr("The selected measurement device requires the standard filter. Remove the M3 filter and attach the "
                "standard filter. Click \"Close\" when the correct filter is attached. Click \"Home\" to exit the "
                "workflow.");
    case 1:
      return tr("No measurement filter detected! Attach the standard or M3 filter to proceed.");
    case 2:
      return workflowMessage();
    case 3:
      return tr("The selected measurement device requires the M3 filter. Remove the standard filter and attach the "
                "M3 filter. Click \"Close\" when the correct filter is attached. Click \"Home\" to exit the "
                "workflow.");
    case 4:
      return tr("Ambient light head not attached. Attach the ambient light head over the standard measurement head.");
    case 5:
      return tr("Cannot measure display/projector/transmissive/REZ charts with the M3 filter. Remove the M3 filter "
                "and attach the standard filter.");
    default:
      return QString();
  }
}

QString M3MismatchDialog::workflowMessage() {
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::DisplayUniformity:
    case WorkflowKind::ProjectorQA:
    case WorkflowKind::PrinterTransmissiveProfile:
      return tr("You cannot take emissive measurement with the M3 filter attached. Please remove the M3 filter and "
                "attach the standard filter.");
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterQA:
      return tr("The functionality within this workflow does not support M3 measurements. Please remove the M3 "
                "filter and attach the standard filter.");
    default:
      return tr("The loaded test chart is not compatible with the M3 measurement mode. Please remove the M3 filter "
                "and attach the standard filter.");
  }
}

void M3MismatchDialog::setMessage(int kind) { mismatchLabel_->setText(messageText(kind)); }

// A head name other than these three leaves the title as it was.
void M3MismatchDialog::updateFilterTitle() {
  if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceM3Head())
    titleWidget_->setText(tr("M3 Polarized filter attached"));
  else if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceStandardHead())
    titleWidget_->setText(tr("Standard filter attached"));
  else if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceNoHead())
    titleWidget_->setText(tr("No filter attached"));
}

QSize M3MismatchDialog::rememberedSize() { return rememberedDialogSize; }

// Attributes without the head key say nothing about the head, so the known one stays.
void M3MismatchDialog::updateHead(const std::map<std::string, std::string>& attributes) {
  const auto it = attributes.find(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey());
  if (it == attributes.end())
    return;
  // "<head>;<more>": the head's name comes first.
  const std::string head = it->second.substr(0, it->second.find(';'));
  // An unchanged head stops here, so sgHeadChanged is sent only for a real change and only on the
  // landing page.
  if (head == currentHead)
    return;
  currentHead = head;
  updateFilterTitle();
  if (onLandingPage())
    emit sgHeadChanged();
}

void M3MismatchDialog::deviceControllerStepChanged(DeviceController* controller,
                                                   KorvelDevice::DeviceControllerStep state) {
  deviceMode_ = controller->mode();
  // The instrument's attributes as they are now: a controller keeps only
  // those it has heard change (the tables none at first).
  std::map<std::string, std::string> attributes = controller->lastAttributes();
  if (const KorvelDevice::Device* device = controller->device()) {
    // The device's own values overwrite the controller's remembered ones where both have a key.
    for (const auto& [key, value] : device->attributes())
      attributes[key] = value;
  }
  updateHead(attributes);
  // Repeated because updateHead returns early, without touching the title, when the head is
  // unchanged.
  updateFilterTitle();
  if (state == 0) {
    // The instrument went away: an open dialog ends as "Close".
    currentHead = KorvelDevice::kKvDeviceZaDavDeviceNoHead();
    // An empty mode makes deviceControllerError ignore errors until a mode is heard again.
    deviceMode_.clear();
    // While the run is still queued there is no open dialog for accept() to end. The flag makes
    // runQueued take the answer 1 without opening one.
    if (runPending_)
      goneWhilePending_ = true;
    accept();
  }
  if (onLandingPage())
    emit sgDeviceControllerState();
}

void M3MismatchDialog::deviceControllerDidBeginMeasurement(DeviceController*, bool) { measuring_ = true; }

void M3MismatchDialog::deviceControllerDidReceiveMeasurement(DeviceController*,
                                                             const std::vector<KorvelDevice::Measurement>&) {
  measuring_ = false;
}

void M3MismatchDialog::deviceControllerModeChanged(DeviceController*, const std::string& mode) { deviceMode_ = mode; }

void M3MismatchDialog::deviceControllerAttributesChanged(DeviceController*,
                                                         const std::map<std::string, std::string>& attributes) {
  updateHead(attributes);
}

void M3MismatchDialog::onStartMeasurement() { measuring_ = true; }

void M3MismatchDialog::deviceControllerError(DeviceController* controller, int code) {
  // No state heard yet: nothing is known about the instrument.
  if (deviceMode_.empty())
    return;
  // An unknown error during a measurement is not taken as a head problem, except in ambient mode.
  // It ends the measuring state, so the same code coming again passes this test and may open the
  // dialog.
  if (code == kUnknownDeviceError && measuring_ && deviceMode_ != KorvelDevice::kKvDeviceModeSpotAmbientLight()) {
    measuring_ = false;
    return;
  }
  if (auto* handheld = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller)) {
    // Only the PLUS model takes heads, and the display workflows never ask.
    if (handheld->modelName() != "ZaDav 3 PLUS" || RunningWorkflow::kind() == WorkflowKind::Unknown ||
        isDisplayProfiling(RunningWorkflow::kind()))
      return;
  }
  // Codes 4, 14 and 80 count in every mode, but 79 only when the mode's name contains "M3".
  const bool relevant = code == kFailedToChangeMode || code == kUnknownDeviceError || code == kNoAmbientHead;
  const bool m3Mode = deviceMode_.find("M3") != std::string::npos;
  if (!(relevant || (m3Mode && code == kNoM3Head)))
    return;

  // The attached head decides the advice: with M3 on, the standard one is asked for; with the
  // standard one on, the ambient head or M3, depending on the mode; with none, either filter. An
  // unknown head name keeps the earlier picture and text.
  if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceM3Head()) {
    showPicture(M3ToStandard);
    setMessage(0);
  } else if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceStandardHead()) {
    if (deviceMode_ == KorvelDevice::kKvDeviceModeSpotAmbientLight()) {
      showPicture(AmbientHead);
      setMessage(4);
    } else {
      showPicture(StandardToM3);
      setMessage(3);
    }
  } else if (currentHead == KorvelDevice::kKvDeviceZaDavDeviceNoHead()) {
    showPicture(NoHead);
    setMessage(1);
  }
  updateFilterTitle();
  // Takes back one override cursor, so a wait cursor does not stay over the dialog; without one it
  // does nothing.
  QApplication::restoreOverrideCursor();
  // A dialog already open (or about to open) shows the new advice.
  if (runPending_ || isVisible())
    return;
  runPending_ = true;
  // exec() runs its own event loop. Queued, it starts after this callback has returned to the
  // controller instead of holding it up.
  QMetaObject::invokeMethod(this, &M3MismatchDialog::runQueued, Qt::QueuedConnection);
}

void M3MismatchDialog::runQueued() {
  // Cleared before opening: from here on isVisible() keeps further errors from queuing a second
  // run, and a lost instrument ends the dialog through accept().
  runPending_ = false;
  // Gone before the dialog opened: the same answer as gone while open.
  const int result = goneWhilePending_ ? 1 : exec();
  goneWhilePending_ = false;
  // 1 means "Close" or a lost instrument. Every other result goes home, including Escape, which
  // QDialog answers with 0.
  if (result == 1) {
    measuring_ = false;
    emit sgCancelMeasurement();
  } else {
    emit sgGoHomeAndUpdateLabels();
  }
}

void M3MismatchDialog::showPicture(Picture which) {
  shownPicture_ = which;
  // Scaled from the full-size original each time, so repeated resizing does not blur the picture
  // further. A picture that failed to load clears the label.
  scaled_[which] = pictures_[which].isNull() ? QPixmap()
                                             : pictures_[which].scaled(imageLabel_->size(), Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation);
  imageLabel_->setPixmap(scaled_[which]);
}

int M3MismatchDialog::exec() {
  resize(rememberedDialogSize);
  return QDialog::exec();
}

// Called on every way out through a button or the window's close, so the next opening has the size
// the user left.
void M3MismatchDialog::storeSize() { rememberedDialogSize = QSize(width(), height()); }

void M3MismatchDialog::on_buttonBox_accepted() {
  storeSize();
  done(1);
}

void M3MismatchDialog::on_buttonBox_rejected() {
  storeSize();
  done(0);
}

void M3MismatchDialog::mousePressEvent(QMouseEvent* event) { pressPosition_ = event->localPos().toPoint(); }

// Both points are in the dialog's own coordinates: pressed at (20, 10) and now at (50, 15), the
// offset is (30, 5).
void M3MismatchDialog::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    move(mapToParent(event->pos() - pressPosition_));
}

void M3MismatchDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  setMask(QRegion(0, 0, width(), height()));
  // A picture chosen while the dialog was hidden was scaled to the hidden
  // label; the label's laid-out size is known now.
  if (shownPicture_ >= 0 && isVisible())
    showPicture(Picture(shownPicture_));
}

void M3MismatchDialog::closeEvent(QCloseEvent* event) {
  // Stored before QDialog handles the close, while the dialog still has its size on screen.
  storeSize();
  QDialog::closeEvent(event);
}

void M3MismatchDialog::showEvent(QShowEvent* event) {
  resize(rememberedDialogSize);
  QDialog::showEvent(event);
  // Activating the layout now gives the picture label its final size, to which showPicture then
  // scales.
  if (layout())
    layout()->activate();
  if (shownPicture_ >= 0)
    showPicture(Picture(shownPicture_));
}
