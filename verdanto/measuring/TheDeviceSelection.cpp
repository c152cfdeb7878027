#include "TheDeviceSelection.h"

#include "App.h"
#include "DefaultLocalization.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "KvFramework.h"
#include "Localize.h"
#include "kvCanvas.h"
#include "kvCheckButton.h"
#include "kvDeviceConnectionStatusButton.h"
#include "kvLabel.h"
#include "kvPushButton.h"
#include "kvRadioButton.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolTip>

qint64 TheDeviceSelection::CurrentMMode = 0;
bool TheDeviceSelection::IsSpotMode = false;
bool TheDeviceSelection::UIChangeOnly = false;
QVector<TheDeviceSelection*> TheDeviceSelection::mTheDeviceSelections;
bool TheDeviceSelection::spotHeld_ = false;

namespace {

const QString kPanelZaDav = QStringLiteral("Za Dav");
const QString kPanelZaDav3 = QStringLiteral("Za Dav 3");
const QString kPanelQeTarvo = QStringLiteral("Qe Tarvo");
const QString kPanelQeSorta = QStringLiteral("Qe Sorta");
const QString kPanelIlluminationMode = QStringLiteral("IlluminationMode");
const QString kPanelPictureGroup = QStringLiteral("measurement display");

// The page panel's pages.
enum PanelPage { kHandheldPage = 0, kTablePage = 1, kReaderPage = 2, kNoInstrumentPage = 3 };

// Geometry of the strip.
constexpr int kPanelWidth = 524;
constexpr int kPanelHeight = 62;
constexpr int kPagesLeft = kPanelWidth - 378;
constexpr int kConditionStep = 55;

// Long enough that the condition tooltip never goes by itself; leaving the
// radio button hides it.
constexpr int kToolTipShowsUntilHidden = 24 * 60 * 60 * 1000;

// Clears the shared guard on every way out of a scope, a failure included.
class PanelGuardClearer {
 public:
  PanelGuardClearer() = default;
  PanelGuardClearer(const PanelGuardClearer&) = delete;
  PanelGuardClearer& operator=(const PanelGuardClearer&) = delete;
  ~PanelGuardClearer() { TheDeviceSelection::UIChangeOnly = false; }
};

// Nothing goes to the instruments while the program is starting.
bool panelStartingUp() {
  const App* app = App::instance();
  return app && app->FirstLoad;
}

bool panelDeviceNamed(const std::shared_ptr<KvDeviceRef>& device, const QString& name) {
  return device->name()->compare(name) == 0;
}

// The mode last asked of a handheld, by its serial number, until the
// handheld reports it: the instrument answers a while after the command, and
// until then it reports the mode it had.
struct RequestedHandheldMode {
  QString serial;
  QString mode;
};

RequestedHandheldMode& requestedHandheldMode() {
  static RequestedHandheldMode requested;
  return requested;
}

// The mode the handheld is in or on its way to; a reported mode equal to the
// one asked for ends the wait.
QString handheldModeToCome(const std::shared_ptr<KvDeviceRef>& device, const QString& reported) {
  RequestedHandheldMode& requested = requestedHandheldMode();
  const auto serialText = device->serialNumber();
  const QString serial = serialText ? serialText->toText() : QString();
  if (requested.serial != serial || kvfw::sameText(reported, requested.mode))
    requested = {};
  return requested.mode.isEmpty() ? reported : requested.mode;
}

kvLabel* panelWhiteLabel(const QString& text, QWidget* parent) { return kvLabel::white(text, parent); }

QWidget* panelBackdrop(QWidget* parent) {
  auto* backdrop = new QWidget(parent);
  backdrop->resize(157, 21);
  backdrop->setAutoFillBackground(true);
  return backdrop;
}

// One row of conditions on its backdrop: the radio buttons M0 to M2, then
// their labels.
void addConditionRow(QWidget* backdrop, std::array<kvRadioButton*, 3>& buttons, std::array<kvLabel*, 3>& labels) {
  for (int i = 0; i < 3; ++i) {
    buttons[size_t(i)] = new kvRadioButton(backdrop);
    buttons[size_t(i)]->setGeometry(i * kConditionStep, 2, 16, 16);
  }
  for (int i = 0; i < 3; ++i) {
    labels[size_t(i)] = panelWhiteLabel(QStringLiteral("M%1").arg(i), backdrop);
    labels[size_t(i)]->setGeometry(i * kConditionStep + 19, 0, 34, 21);
  }
}

} // namespace

// The instrument picture, shrunk to the icon's square when it is larger.
class TheDeviceSelection::IconCanvas : public kvCanvas {
 public:
  explicit IconCanvas(QWidget* parent) : kvCanvas(parent) {}
  void setBackdrop(const QImage& picture) {
    backdrop_ = picture;
    redraw();
  }
  const QImage& backdrop() const { return backdrop_; }

 protected:
  void Open() override { setTransparent(true); }
  void Paint(QPainter& g) override {
    if (backdrop_.isNull())
      return;
    QSize size = backdrop_.size();
    if (size.width() > width() || size.height() > height())
      size.scale(this->size(), Qt::KeepAspectRatio);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(QPoint(0, 0), size), backdrop_);
  }

 private:
  QImage backdrop_;
};

TheDeviceSelection::TheDeviceSelection(QWidget* parent) : kvContainerControl(parent) {
  resize(kPanelWidth, kPanelHeight);
  createControls();
}

TheDeviceSelection::~TheDeviceSelection() {
  // Destroyed without its close: it must leave the shared list, and a
  // destructor may not throw, so a framework failure here is dropped; the
  // observer's own destructor makes the centre forget it in any case.
  if (isOpened() && !closed_) {
    closed_ = true;
    mTheDeviceSelections.removeAll(this);
    if (registered_) {
      registered_ = false;
      try {
        for (const QString& name : {kPanelZaDav, kPanelZaDav3, kPanelQeTarvo, kPanelQeSorta})
          KvDeviceCenter::sharedCenter()->unregisterDeviceObserver(this, name);
      } catch (...) {
      }
    }
  }
}

kvCanvas* TheDeviceSelection::TheDeviceIcon() const { return theDeviceIcon_; }

QImage TheDeviceSelection::deviceIconPicture() const { return theDeviceIcon_->backdrop(); }

// ---- Creation and layout ------------------------------------------------------------------

void TheDeviceSelection::createControls() {
  deviceName_ = panelWhiteLabel(Localize::klNA(), this);
  deviceName_->setGeometry(44, 21, 85, 20);

  deviceControls_ = new QStackedWidget(this);
  deviceControls_->setGeometry(kPagesLeft, 1, width() - kPagesLeft, 60);
  for (int page = 0; page < 4; ++page)
    deviceControls_->addWidget(new QWidget(deviceControls_));
  QWidget* handheldPage = deviceControls_->widget(kHandheldPage);
  QWidget* tablePage = deviceControls_->widget(kTablePage);
  QWidget* readerPage = deviceControls_->widget(kReaderPage);

  // The chart reader's conditions: one exclusive set on its backdrop.
  rbBackdropSorta_ = panelBackdrop(readerPage);
  rbBackdropSorta_->move(0, 20);
  addConditionRow(rbBackdropSorta_, rbMTypeSorta_, stMTypeSorta_);

  // The handheld's conditions.
  rbBackdropPro_ = panelBackdrop(handheldPage);
  rbBackdropPro_->move(0, 34);
  addConditionRow(rbBackdropPro_, rbMType_, stMType_);

  stSpotMeasurementMode_ = panelWhiteLabel(Localize::klSpotMeasurementMode(), handheldPage);
  stSpotMeasurementMode_->setGeometry(20, 8, 200, 20);

  calibrateButton_ = new kvPushButton(handheldPage);
  calibrateButton_->resize(100, 31);
  canceltarvobutton_ = new kvPushButton(tablePage);
  canceltarvobutton_->resize(147, 22);
  canceltarvobutton_->setEnabled(false);
  SetupQeButton_ = new kvPushButton(tablePage);
  SetupQeButton_->resize(147, 22);
  cancelSortabutton_ = new kvPushButton(readerPage);
  cancelSortabutton_->resize(145, 31);
  cancelSortabutton_->setEnabled(false);

  zaDavDeviceConnectionStatus_ = new kvDeviceConnectionStatusButton(handheldPage);
  zaDavDeviceConnectionStatus_->resize(21, 21);

  cbSpotMeasurementMode_ = new kvCheckButton(handheldPage);
  cbSpotMeasurementMode_->setGeometry(0, 10, 16, 16);

  theDeviceIcon_ = new IconCanvas(this);
  theDeviceIcon_->setGeometry(0, 11, 40, 40);

  // The controls' events.
  for (int i = 0; i < 3; ++i) {
    connect(rbMTypeSorta_[size_t(i)], &kvRadioButton::Action, this, [this, i] {
      keepExclusive(rbMTypeSorta_, i);
      rbMTypeSorta_Action(i);
    });
    connect(rbMType_[size_t(i)], &kvRadioButton::Action, this, [this, i] {
      keepExclusive(rbMType_, i);
      rbMType_Action(i);
    });
    rbMTypeSorta_[size_t(i)]->installEventFilter(this);
    rbMType_[size_t(i)]->installEventFilter(this);
  }
  stSpotMeasurementMode_->installEventFilter(this);
  connect(calibrateButton_, &kvPushButton::Initialization, this, [this] { calibrateButton_Initialization(); });
  connect(canceltarvobutton_, &kvPushButton::Initialization, this, [this] { canceltarvobutton_Initialization(); });
  connect(SetupQeButton_, &kvPushButton::Initialization, this, [this] { SetupQeButton_Initialization(); });
  connect(cancelSortabutton_, &kvPushButton::Initialization, this, [this] { cancelSortabutton_Initialization(); });
  connect(calibrateButton_, &kvPushButton::Action, this, [this] { calibrateButton_Action(); });
  connect(SetupQeButton_, &kvPushButton::Action, this, [this] { SetupQeButton_Action(); });
  connect(canceltarvobutton_, &kvPushButton::Action, this, [this] { canceltarvobutton_Action(); });
  connect(cancelSortabutton_, &kvPushButton::Action, this, [this] { cancelSortabutton_Action(); });
  zaDavDeviceConnectionStatus_->GetDeviceIdentity = [this](kvDeviceConnectionStatusButton*) {
    return ZaDavDeviceConnectionStatus_GetDeviceIdentity();
  };
  cbSpotMeasurementMode_->setBackgroundColour = [this] { return CB_SpotMeasurementMode_setBackgroundColour(); };
  connect(cbSpotMeasurementMode_, &kvCheckButton::Action, this, [this] { CB_SpotMeasurementMode_Action(); });

  deviceControls_->setCurrentIndex(kHandheldPage);
  layoutControls();
}

void TheDeviceSelection::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  layoutControls();
}

void TheDeviceSelection::layoutControls() {
  // The page panel takes the width beside the name; the buttons keep to its right end.
  const int pageWidth = qMax(0, width() - kPagesLeft);
  deviceControls_->resize(pageWidth, 60);
  calibrateButton_->move(pageWidth - 100, 15);
  zaDavDeviceConnectionStatus_->move(pageWidth - 100 - 27, 20);
  canceltarvobutton_->move(pageWidth - 147, 19);
  SetupQeButton_->move(pageWidth - 147 - 6 - 147, 19);
  cancelSortabutton_->move(pageWidth - 145, 15);
}

void TheDeviceSelection::Open() {
  // The controls open in the order they were created, then the panel itself.
  deviceName_->Event_Open();
  rbBackdropSorta_Open();
  for (kvRadioButton* radio : rbMTypeSorta_)
    radio->Event_Open();
  for (kvLabel* label : stMTypeSorta_)
    label->Event_Open();
  rbBackdropPro_Open();
  for (kvRadioButton* radio : rbMType_)
    radio->Event_Open();
  for (kvLabel* label : stMType_)
    label->Event_Open();
  stSpotMeasurementMode_->Event_Open();
  calibrateButton_->Event_Open();
  canceltarvobutton_->Event_Open();
  SetupQeButton_->Event_Open();
  cancelSortabutton_->Event_Open();
  zaDavDeviceConnectionStatus_->Event_Open();
  // Its initial value (unchecked) raises its action: a new panel switches
  // spot mode off everywhere, unless an active page holds spot mode.
  openingSpotBox_ = true;
  {
    struct Opened {
      bool& flag;
      ~Opened() { flag = false; }
    } opened{openingSpotBox_};
    cbSpotMeasurementMode_->Event_Open();
  }
  theDeviceIcon_->Event_Open();

  registerWithCentre();
  if (!mTheDeviceSelections.contains(this))
    mTheDeviceSelections.append(this);
  emit Setup();
}

void TheDeviceSelection::registerWithCentre() {
  const auto centre = KvDeviceCenter::sharedCenter();
  registered_ = true;
  for (const QString& name : {kPanelZaDav, kPanelZaDav3, kPanelQeTarvo, kPanelQeSorta})
    centre->registerDeviceObserver(this, name);
}

void TheDeviceSelection::Event_Close() {
  if (!isOpened() || closed_)
    return;
  closed_ = true;
  mTheDeviceSelections.removeAll(this);
  zaDavDeviceConnectionStatus_->Event_Close();
  if (registered_) {
    registered_ = false;
    const auto centre = KvDeviceCenter::sharedCenter();
    for (const QString& name : {kPanelZaDav, kPanelZaDav3, kPanelQeTarvo, kPanelQeSorta})
      centre->unregisterDeviceObserver(this, name);
  }
}

// ---- The shared measurement mode ------------------------------------------------------------

void TheDeviceSelection::ChangeMMode(qint64 condition, bool send) {
  CurrentMMode = condition;
  {
    UIChangeOnly = true;
    PanelGuardClearer clearGuard;
    // A copy: a handler run by a selection may close a panel.
    const QVector<TheDeviceSelection*> panels = mTheDeviceSelections;
    const int index = int(CurrentMMode);
    for (TheDeviceSelection* panel : panels) {
      for (kvRadioButton* radio : {panel->rbMType(index), panel->rbMTypeSorta(index)})
        if (radio && !radio->Value())
          radio->setValue(true);
    }
  }
  if (send && !panelStartingUp())
    UpdateDeviceMode();
}

void TheDeviceSelection::ChangeSpotMode(bool spot, bool send) {
  IsSpotMode = spot;
  {
    UIChangeOnly = true;
    PanelGuardClearer clearGuard;
    const QVector<TheDeviceSelection*> panels = mTheDeviceSelections;
    for (TheDeviceSelection* panel : panels) {
      kvCheckButton* box = panel->CB_SpotMeasurementMode();
      if (box->Value() != IsSpotMode)
        box->setValue(IsSpotMode);
    }
  }
  if (send && !panelStartingUp())
    UpdateDeviceMode();
}

qint64 TheDeviceSelection::EnterSpotMode() {
  const qint64 saved = IsSpotMode ? 1 : 0;
  spotHeld_ = true;
  ChangeSpotMode(true, true);
  return saved;
}

void TheDeviceSelection::LeaveSpotMode(qint64& saved, bool send) {
  // Only the page that holds spot mode lets it go; the others leave it alone.
  if (saved != -1) {
    spotHeld_ = false;
    ChangeSpotMode(saved != 0, send);
  }
  saved = -1;
}

QString TheDeviceSelection::GetCurrentUVMode(bool chartReaderRule) {
  if (chartReaderRule)
    return CurrentMMode == 0 ? QStringLiteral("1") : QStringLiteral("0");
  return CurrentMMode == 2 ? QStringLiteral("0") : QStringLiteral("1");
}

void TheDeviceSelection::UpdateDeviceMode() {
  if (const auto zaDav = KvDeviceHelper::getZaDav(); zaDav && zaDav->connected()) {
    // Single pass for the third generation, for a handheld that measures M2
    // only, and for M0; dual pass for M1 and M2 of the others. The order of
    // the tests keeps the M2 question from the third generation.
    const bool singlePass =
        KvDeviceHelper::LastUsedZaDav == 3 || KvDeviceHelper::IsZaDavM2Only() || CurrentMMode == 0;
    QString wanted = IsSpotMode ? QStringLiteral("SingleReflectance") : QStringLiteral("ScanningReflectance");
    if (!singlePass)
      wanted += QStringLiteral("Dual");
    // Two changes in a row (a panel opening, then the workflow's own mode)
    // would otherwise compare the second with the mode before the first.
    const QString reported = zaDav->mode()->toText();
    if (!kvfw::sameText(handheldModeToCome(zaDav, reported), wanted)) {
      const auto serial = zaDav->serialNumber();
      requestedHandheldMode() = kvfw::sameText(reported, wanted)
                                    ? RequestedHandheldMode{}
                                    : RequestedHandheldMode{serial ? serial->toText() : QString(), wanted};
      zaDav->doSetMode(KvStringRef::fromText(wanted));
    }
  }
  if (const auto qeSorta = KvDeviceHelper::getQeSorta(); qeSorta && qeSorta->connected()) {
    const QString wanted = CurrentMMode == 2 ? QStringLiteral("1") : QStringLiteral("0");
    const QString current = qeSorta->GetAttribute(kPanelIlluminationMode)->toText().trimmed();
    if (!kvfw::sameText(current, wanted))
      qeSorta->SendSetAttributeCommand(kPanelIlluminationMode, wanted);
  }
}

QString TheDeviceSelection::HandheldModeToCome(const std::shared_ptr<KvDeviceRef>& handheld) {
  if (!handheld)
    return QString();
  const auto mode = handheld->mode();
  return handheldModeToCome(handheld, mode ? mode->toText() : QString());
}

// ---- Instrument tracking ----------------------------------------------------------------------

QString TheDeviceSelection::GetDeviceName() const { return deviceName_->text(); }

void TheDeviceSelection::settarvoMeasuring(bool measuring) { canceltarvobutton_->setEnabled(measuring); }

void TheDeviceSelection::setSortaCanCancel(bool canCancel) { cancelSortabutton_->setEnabled(canCancel); }

void TheDeviceSelection::SetSpotEnabled(bool enabled) {
  cbSpotMeasurementMode_->setEnabled(enabled);
  stSpotMeasurementMode_->setEnabled(enabled);
}

void TheDeviceSelection::deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  UIChangeOnly = true;
  PanelGuardClearer clearGuard;
  // An update without a device cannot be told apart by name: nothing changes.
  if (!device)
    return;
  if (panelDeviceNamed(device, kPanelZaDav) || panelDeviceNamed(device, kPanelZaDav3))
    doUpdateZaDav(device, event);
  else if (panelDeviceNamed(device, kPanelQeSorta))
    doUpdateQeSorta(device, event);
  else if (panelDeviceNamed(device, kPanelQeTarvo))
    doUpdateQeTarvo(device, event);
}

bool TheDeviceSelection::refreshAvailability(const std::shared_ptr<KvDeviceRef>& device) {
  const bool ready = device && device->connected() && device->available() && device->enabled();
  setWholePanelEnabled(ready);
  return ready;
}

void TheDeviceSelection::doUpdateZaDav(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  if (event == 2) {
    // Gone: a mode asked for goes with it.
    requestedHandheldMode() = {};
    setWholePanelEnabled(false);
    return;
  }
  if (event != 1 && event != 3)
    return;
  if (!refreshAvailability(device))
    return;

  const int64_t model = KvDeviceHelper::LastUsedZaDav;
  switch (model) {
    case 1:
      enableCondition(false, 0, true);
      enableCondition(false, 1, false);
      enableCondition(false, 2, true);
      break;
    case 2:
      for (int i = 0; i < 3; ++i)
        enableCondition(false, i, true);
      if (KvDeviceHelper::IsZaDavM2Only()) {
        enableCondition(false, 0, false);
        enableCondition(false, 1, false);
        CurrentMMode = 2;
      }
      break;
    case 3:
      for (int i = 0; i < 3; ++i)
        enableCondition(false, i, true);
      break;
    default:
      break;
  }

  // The handheld's own mode: spot or strip, and M2 for a first generation in
  // a dual-pass mode. A mode asked for and still on its way is the one the
  // handheld is going to; the mode it reports until then is not adopted. A
  // handheld that has just attached has nothing on its way.
  const QString mode = device->mode()->toText();
  if (event == 1)
    requestedHandheldMode() = {};
  // A page holding spot mode keeps it: a handheld reporting strip scanning
  // is set to spot readings again below.
  const bool keepSpot = spotHeld_ && IsSpotMode;
  if (kvfw::sameText(handheldModeToCome(device, mode), mode)) {
    if (kvfw::sameText(mode, QStringLiteral("SingleReflectance"))) {
      IsSpotMode = true;
    } else if (kvfw::sameText(mode, QStringLiteral("SingleReflectanceDual"))) {
      IsSpotMode = true;
      if (model == 1)
        CurrentMMode = 2;
    } else if (kvfw::sameText(mode, QStringLiteral("ScanningReflectance"))) {
      IsSpotMode = false;
    } else if (kvfw::sameText(mode, QStringLiteral("ScanningReflectanceDual"))) {
      IsSpotMode = false;
      if (model == 1)
        CurrentMMode = 2;
    }
  }
  if (keepSpot)
    IsSpotMode = true;
  // Shown on every panel, never sent back to the instrument, except the spot
  // mode that a page holds.
  ChangeMMode(CurrentMMode, false);
  ChangeSpotMode(IsSpotMode, false);
  if (keepSpot && !panelStartingUp())
    UpdateDeviceMode();
}

void TheDeviceSelection::doUpdateQeSorta(const std::shared_ptr<KvDeviceRef>& device, int64_t event) {
  if (event == 2) {
    setWholePanelEnabled(false);
    return;
  }
  if (event != 1 && event != 3)
    return;
  if (!refreshAvailability(device))
    return;
  enableCondition(true, 2, KvDeviceHelper::GetCanSortaFilterBeSet());
  // Shown only: the guard keeps the selection from changing the shared condition.
  if (device->GetAttribute(kPanelIlluminationMode)->toText().trimmed() == QLatin1String("1"))
    select(rbMTypeSorta_, 2);
}

void TheDeviceSelection::doUpdateQeTarvo(const std::shared_ptr<KvDeviceRef>&, int64_t) {
  // The scanning table changes nothing on the panel.
}

void TheDeviceSelection::setDeviceType(qint32 layoutType) {
  choosingDefault_ = true;
  struct Chosen {
    bool& flag;
    ~Chosen() { flag = false; }
  } chosen{choosingDefault_};
  QString picture;
  switch (layoutType) {
    case 3:
    case 4:
    case 5:
    case 6:
      // The handheld page follows the last used handheld, not the chart's layout.
      deviceControls_->setCurrentIndex(kHandheldPage);
      switch (KvDeviceHelper::LastUsedZaDav) {
        case 0:
          deviceName_->setText(QStringLiteral("ZaDav 2"));
          picture = QStringLiteral("ZaDav2Icon");
          select(rbMType_, 1);
          break;
        case 1:
          deviceName_->setText(QStringLiteral("ZaDav"));
          picture = QStringLiteral("ZaDavIcon");
          enableCondition(false, 1, false);
          select(rbMType_, 0);
          break;
        case 2:
          deviceName_->setText(QStringLiteral("ZaDav 2"));
          picture = QStringLiteral("ZaDav2Icon");
          select(rbMType_, KvDeviceHelper::IsZaDavM2Only() ? 2 : 1);
          break;
        case 3:
          deviceName_->setText(KvDeviceHelper::IsZaDav3LA() ? QStringLiteral("ZaDav 3 Plus") : QStringLiteral("ZaDav 3"));
          picture = QStringLiteral("ZaDav3Icon");
          select(rbMType_, 1);
          break;
        default:
          break;
      }
      break;
    case 8:
      deviceControls_->setCurrentIndex(kTablePage);
      deviceName_->setText(QStringLiteral("QeTarvo"));
      picture = QStringLiteral("QeTarvoIcon");
      ChangeMMode(0, true);
      break;
    case 13:
    case 14:
      deviceControls_->setCurrentIndex(kReaderPage);
      switch (KvDeviceHelper::LastUsedQeSorta) {
        case 1:
        case 2:
          deviceName_->setText(KvDeviceHelper::LastUsedQeSorta == 1 ? QStringLiteral("QeSorta")
                                                                     : QStringLiteral("QeSorta XL"));
          picture = QStringLiteral("QeSortaIcon");
          enableCondition(true, 1, false);
          select(rbMTypeSorta_, 0);
          break;
        case 3:
        case 4:
          deviceName_->setText(KvDeviceHelper::LastUsedQeSorta == 3 ? QStringLiteral("QeSorta 2")
                                                                     : QStringLiteral("QeSorta 2 XL"));
          picture = QStringLiteral("QeSortaIcon");
          select(rbMTypeSorta_, 1);
          break;
        default:
          break;
      }
      break;
    default:
      deviceControls_->setCurrentIndex(kNoInstrumentPage);
      deviceName_->setText(Localize::klNA());
      break;
  }
  showPicture(picture);
}

void TheDeviceSelection::showPicture(const QString& name) {
  if (name == lastImage_)
    return;
  lastImage_ = name;
  theDeviceIcon_->setBackdrop(name.isEmpty() ? QImage() : GraphicsLibrary::NamedImage(name, kPanelPictureGroup));
  update();
}

void TheDeviceSelection::enableCondition(bool chartReader, int index, bool enabled) {
  if (chartReader) {
    rbMTypeSorta_[size_t(index)]->setEnabled(enabled);
    stMTypeSorta_[size_t(index)]->setEnabled(enabled);
  } else {
    rbMType_[size_t(index)]->setEnabled(enabled);
    stMType_[size_t(index)]->setEnabled(enabled);
  }
}

void TheDeviceSelection::setWholePanelEnabled(bool enabled) { setEnabled(enabled); }

void TheDeviceSelection::keepExclusive(const std::array<kvRadioButton*, 3>& set, int index) {
  if (!set[size_t(index)]->Value())
    return;
  for (int i = 0; i < 3; ++i)
    if (i != index && set[size_t(i)]->Value())
      set[size_t(i)]->setValue(false);  // raises nothing
}

void TheDeviceSelection::select(const std::array<kvRadioButton*, 3>& set, int index) {
  set[size_t(index)]->setValue(true);
}

// ---- Handlers of the controls' events ---------------------------------------------------------

void TheDeviceSelection::rbBackdropSorta_Open() {
  QPalette p = rbBackdropSorta_->palette();
  p.setColor(QPalette::Window, Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour()));
  rbBackdropSorta_->setPalette(p);
}

void TheDeviceSelection::rbBackdropPro_Open() {
  QPalette p = rbBackdropPro_->palette();
  p.setColor(QPalette::Window, Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour()));
  rbBackdropPro_->setPalette(p);
}

void TheDeviceSelection::rbMTypeSorta_Action(int index) {
  if (!UIChangeOnly && index != CurrentMMode)
    chooseCondition(index);
}

void TheDeviceSelection::rbMType_Action(int index) {
  if (!UIChangeOnly && index != CurrentMMode)
    chooseCondition(index);
}

void TheDeviceSelection::chooseCondition(int index) {
  if (!choosingDefault_ && conditionChosen && !conditionChosen(index)) {
    // Refused: every panel shows the condition held again.
    ChangeMMode(CurrentMMode, false);
    return;
  }
  ChangeMMode(index, true);
}

bool TheDeviceSelection::offersCondition(qint64 condition) const {
  if (condition < 0 || condition > 2)
    return false;
  switch (deviceControls_->currentIndex()) {
    case kHandheldPage:
      return rbMType_[size_t(condition)]->isEnabled();
    case kReaderPage:
      return rbMTypeSorta_[size_t(condition)]->isEnabled();
    case kTablePage:
      return condition == 0;
    default:
      return false;
  }
}

QString TheDeviceSelection::conditionToolTip(bool chartReader, int index) {
  if (chartReader) {
    switch (index) {
      case 0: return Localize::klMTypeToolTipSortaM0();
      case 1: return Localize::klMTypeToolTipSortaM1();
      default: return Localize::klMTypeToolTipSortaM2();
    }
  }
  if (KvDeviceHelper::LastUsedZaDav == 3) {
    switch (index) {
      case 0: return Localize::klMTypeToolTipPro3M0();
      case 1: return Localize::klMTypeToolTipPro3M1();
      default: return Localize::klMTypeToolTipPro3M2();
    }
  }
  switch (index) {
    case 0: return Localize::klMTypeToolTipProM0();
    case 1: return Localize::klMTypeToolTipProM1();
    default: return Localize::klMTypeToolTipProM2();
  }
}

void TheDeviceSelection::rbMTypeSorta_MouseEnter(int index) {
  QToolTip::showText(QCursor::pos() + QPoint(0, 20), conditionToolTip(true, index), nullptr, QRect(),
                     kToolTipShowsUntilHidden);
}

void TheDeviceSelection::rbMType_MouseEnter(int index) {
  QToolTip::showText(QCursor::pos() + QPoint(0, 20), conditionToolTip(false, index), nullptr, QRect(),
                     kToolTipShowsUntilHidden);
}

void TheDeviceSelection::rbMTypeSorta_MouseExit(int) { QToolTip::hideText(); }

void TheDeviceSelection::rbMType_MouseExit(int) { QToolTip::hideText(); }

bool TheDeviceSelection::stSpotMeasurementMode_MouseDown(int, int) { return true; }

void TheDeviceSelection::stSpotMeasurementMode_MouseUp(int, int) {
  // Wherever the release happens: a click on the label is a click on the box.
  cbSpotMeasurementMode_->setValue(!cbSpotMeasurementMode_->Value());
}

void TheDeviceSelection::calibrateButton_Initialization() {
  calibrateButton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  calibrateButton_->setCaption(Localize::klCalibrate());
}

void TheDeviceSelection::canceltarvobutton_Initialization() {
  canceltarvobutton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  canceltarvobutton_->setCaption(DefaultLocalization::klCancel());
}

void TheDeviceSelection::SetupQeButton_Initialization() {
  SetupQeButton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  SetupQeButton_->setCaption(Localize::klSetup());
}

void TheDeviceSelection::cancelSortabutton_Initialization() {
  cancelSortabutton_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  cancelSortabutton_->setCaption(DefaultLocalization::klCancel());
}

void TheDeviceSelection::calibrateButton_Action() { emit QeCalibrationCalled(); }

void TheDeviceSelection::SetupQeButton_Action() { emit tarvoSetupCalled(); }

void TheDeviceSelection::canceltarvobutton_Action() {
  canceltarvobutton_->setEnabled(false);
  emit CancelCalled();
}

void TheDeviceSelection::cancelSortabutton_Action() {
  cancelSortabutton_->setEnabled(false);
  emit CancelCalled();
  KvDeviceHelper::CancelSorta();
}

QString TheDeviceSelection::ZaDavDeviceConnectionStatus_GetDeviceIdentity() {
  zaDavDeviceConnectionStatus_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  return KvDeviceHelper::GetLastUsedZaDavName();
}

QColor TheDeviceSelection::CB_SpotMeasurementMode_setBackgroundColour() {
  return GlobalAccess::workflowBackgroundColour();
}

void TheDeviceSelection::CB_SpotMeasurementMode_Action() {
  if (UIChangeOnly)
    return;
  if (openingSpotBox_ && spotHeld_) {
    // A panel opening on a page that holds spot mode shows it.
    UIChangeOnly = true;
    PanelGuardClearer clearGuard;
    cbSpotMeasurementMode_->setValue(IsSpotMode);
    return;
  }
  ChangeSpotMode(cbSpotMeasurementMode_->Value(), true);
}

bool TheDeviceSelection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stSpotMeasurementMode_) {
    // A label greyed out with the box takes no click either.
    if (!stSpotMeasurementMode_->isEnabled())
      return kvContainerControl::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
      const QPoint at = static_cast<QMouseEvent*>(event)->pos();
      // Taking the press makes the release come to the label, wherever it happens.
      if (stSpotMeasurementMode_MouseDown(at.x(), at.y())) {
        event->accept();
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->pos();
      stSpotMeasurementMode_MouseUp(at.x(), at.y());
      return true;
    }
    return kvContainerControl::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    const bool enter = event->type() == QEvent::Enter;
    for (int i = 0; i < 3; ++i) {
      if (watched == rbMType_[size_t(i)]) {
        enter ? rbMType_MouseEnter(i) : rbMType_MouseExit(i);
        break;
      }
      if (watched == rbMTypeSorta_[size_t(i)]) {
        enter ? rbMTypeSorta_MouseEnter(i) : rbMTypeSorta_MouseExit(i);
        break;
      }
    }
  }
  return kvContainerControl::eventFilter(watched, event);
}
