/*
 * Builds, swaps and tears down the instrument panel of a measuring page, choosing the panel class
 * by the kind number from the device settings. setDeviceContainers supplies the containers into
 * which the panel and its status widget are laid. From then on a change of the default device
 * rebuilds the panel, and a page in view also reconnects the mode signal and restarts the
 * controller's steps. Panel, step restart and adaptive mode each have their own switch over the
 * kind, so supporting a new kind means looking at all three.
 */
#include "display/BaseDisplayMeasurementView.h"

#include "common/ConnectionHelpers.h"
#include "display/AttachedInstrumentOffer.h"
#include "instruments/DeviceController.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "core/Logger.h"
#include "instruments/QeD3DeviceController.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "instruments/ZaDavDeviceController.h"
#include "display/ZaDavDisplayMeasurementBase.h"

#include <QBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

using KorvelDevice::DeviceController;

namespace {
// Returns null for a null container, so callers test the result before adding to it.
QLayout* layoutOf(QWidget* container) {
  if (!container)
    return nullptr;
  // The instrument's panel is drawn for its own width: a container of a
  // fixed width adds no margin that would cut off the right of its texts.
  if (!container->layout())
    (new QVBoxLayout(container))->setContentsMargins(0, 0, 0, 0);
  return container->layout();
}

// Asks the controller for the change only when the adaptive measurement
// is not as wanted yet (accelerated means adaptive off).
template <class Controller>
void applyAdaptive(const std::string& identifier, bool wanted) {
  // The cast gives null both for no controller and for one of another class; the request is then
  // dropped silently.
  auto* controller = dynamic_cast<Controller*>(DeviceController::controllerForDevice(identifier));
  // The two flags are opposites, so equal values mean a change is due: wanted true while
  // accelerated is true sends setAcceleratedMode(false), while wanted true with accelerated false
  // sends nothing.
  if (controller && controller->acceleratedMode() == wanted)
    controller->setAcceleratedMode(!wanted);
}
}  // namespace

BaseDisplayMeasurementView::BaseDisplayMeasurementView() : QWidget(nullptr) {
  deviceSettings_ = DeviceSettings::instance();
  // SIGNAL and SLOT name both ends as text, so renaming the slot still compiles and the connection
  // fails only at run time.
  assertConnect(deviceSettings_, SIGNAL(sgDefaultDisplayDeviceChanged()), this,
                SLOT(onDefaultDisplayDeviceChanged()));
}

BaseDisplayMeasurementView::~BaseDisplayMeasurementView() {
  // Cut off first, so that no device change can ask for a new panel while the present one is being
  // removed.
  disconnect(deviceSettings_, nullptr, this, nullptr);
  removeInstrumentPanel();
}

void BaseDisplayMeasurementView::setDeviceContainers(QWidget* statusContainer, QWidget* panelContainer,
                                                     bool cancelButtonShown) {
  // All three are stored before the panel is built, because createInstrumentPanel reads them.
  statusContainer_ = statusContainer;
  panelContainer_ = panelContainer;
  cancelButtonShown_ = cancelButtonShown;
  createInstrumentPanel();
  // Made on the first call only; a later call rebuilds the panel but keeps this offer.
  if (!offer_) {
    offer_ = new AttachedInstrumentOffer(this);
    connect(offer_, &AttachedInstrumentOffer::sgOffering, this, &BaseDisplayMeasurementView::placeOffer);
    // The signal reports changes only from the connection on, so the state the offer already has
    // is applied here.
    placeOffer(!offer_->offeredIdentifier().empty());
  }
}

// Layouts reparent what they take in, so a parent other than the page marks the offer as already
// placed, and later signals leave it there.
void BaseDisplayMeasurementView::placeOffer(bool offering) {
  if (!offering || !offer_ || !statusContainer_ || offer_->parentWidget() != this)
    return;
  // Below the status, which keeps its size; inside it when it stands in no
  // column.
  QWidget* around = statusContainer_->parentWidget();
  auto* column = around ? qobject_cast<QBoxLayout*>(around->layout()) : nullptr;
  // With the status container at index 2 the offer goes in at 3, pushing down what stood there.
  if (column && column->indexOf(statusContainer_) >= 0)
    column->insertWidget(column->indexOf(statusContainer_) + 1, offer_);
  else if (QLayout* layout = layoutOf(statusContainer_))
    layout->addWidget(offer_);
  offer_->setVisible(true);
}

void BaseDisplayMeasurementView::removeInstrumentPanel() {
  if (QLayout* layout = statusContainer_ ? statusContainer_->layout() : nullptr; layout && statusWidget_)
    layout->removeWidget(statusWidget_);
  if (QLayout* layout = panelContainer_ ? panelContainer_->layout() : nullptr; layout && panel_)
    layout->removeWidget(panel_);
  // The guarded pointers turn null when their object dies, so nothing is deleted twice if one
  // widget takes the other along, and calling this with no panel does nothing.
  delete statusWidget_.data();
  delete panel_.data();
}

void BaseDisplayMeasurementView::createInstrumentPanel() {
  createInstrumentPanel(deviceSettings_->defaultDisplayDeviceKind());
}

// The old panel goes before the kind is looked at: an unsupported kind leaves panel_ null, and the
// spectrophotometer-only widget keeps the visibility it had.
void BaseDisplayMeasurementView::createInstrumentPanel(int kind) {
  removeInstrumentPanel();
  bool spectral = true;
  switch (kind) {
    case 0:
    case 1:
      panel_ = new ZaDav3DisplayMeasurement();
      break;
    case 3:
    case 4:
      panel_ = new ZaDavDisplayMeasurement();
      break;
    case 17:
    case 18:
      panel_ = new QeD3DisplayMeasurement();
      spectral = false;
      break;
    default:
      logDisplayError(LOG_LOCATION, QStringLiteral("Unsupported default display device: %1").arg(kind));
      return;
  }
  // A page without such a widget may return null. Kind 17 hides the widget, kind 3 shows it.
  if (QWidget* only = spectrophotometerOnlyWidget())
    only->setVisible(spectral);
  panel_->setCancelConnectionVisible(cancelButtonShown_);
  statusWidget_ = panel_->statusControlWidget();
  if (QLayout* layout = layoutOf(statusContainer_); layout && statusWidget_)
    layout->addWidget(statusWidget_);
  if (QLayout* layout = layoutOf(panelContainer_))
    layout->addWidget(panel_);
}

void BaseDisplayMeasurementView::refreshDeviceController() {
  refreshDeviceController(deviceSettings_->defaultDisplayDeviceKind());
}

// The kind comes from the caller but the controller from the identifier in the settings; when the
// two do not match, the cast gives null and nothing is restarted.
void BaseDisplayMeasurementView::refreshDeviceController(int kind) {
  DeviceController* controller =
      DeviceController::controllerForDevice(deviceSettings_->defaultDisplayDeviceIdentifier());
  switch (kind) {
    case 0:
    case 1:
      if (auto* c = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller))
        c->restartSteps();
      break;
    case 17:
    case 18:
      if (auto* c = dynamic_cast<KorvelDevice::QeD3DeviceController*>(controller))
        c->restartSteps();
      break;
    case 3:
      if (auto* c = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller))
        c->restartSteps();
      break;
    default:
      logDisplayError(LOG_LOCATION, QStringLiteral("Unsupported default display device: %1").arg(kind));
  }
}

void BaseDisplayMeasurementView::setReady() { ready_ = true; }

void BaseDisplayMeasurementView::clearReady() { ready_ = false; }

void BaseDisplayMeasurementView::connectDeviceMode() {
  // A unique connection makes repeated calls harmless; otherwise onDeviceModeChanged would run
  // several times for one signal.
  if (panel_)
    connect(panel_, &DeviceDisplayMeasurementBase::sgDeviceModeChanged, this,
            &BaseDisplayMeasurementView::onDeviceModeChanged, Qt::UniqueConnection);
}

void BaseDisplayMeasurementView::disconnectDeviceMode() {
  if (panel_)
    disconnect(panel_, &DeviceDisplayMeasurementBase::sgDeviceModeChanged, this,
               &BaseDisplayMeasurementView::onDeviceModeChanged);
}

void BaseDisplayMeasurementView::setAdaptiveMeasurements(const std::string& modeName, bool wanted) {
  setAdaptiveMeasurements(deviceSettings_->defaultDisplayDeviceKind(), modeName, wanted);
}

void BaseDisplayMeasurementView::setAdaptiveMeasurements(int kind, const std::string& modeName, bool wanted) {
  if (modeName != KorvelDevice::kKvDeviceModeSpotEmission())
    return;
  // Controllers are looked up here by a fixed identifier per kind, not by the one in the settings
  // as refreshDeviceController does.
  switch (kind) {
    case 3:
      applyAdaptive<KorvelDevice::ZaDavGen2DeviceController>(KorvelDevice::kKvDeviceIdentifierZaDav(), wanted);
      break;
    case 0:
    case 1:
      applyAdaptive<KorvelDevice::ZaDav3DeviceController>(KorvelDevice::kKvDeviceIdentifierZaDav3(), wanted);
      break;
    default:
      logDisplayError(LOG_LOCATION, QStringLiteral("Unsupported display device: %1").arg(kind));
  }
}

// Does nothing unless a page overrides it; the connection calls it virtually, so an override needs
// no connection of its own.
void BaseDisplayMeasurementView::onDeviceModeChanged(const QString&) {}

void BaseDisplayMeasurementView::onDefaultDisplayDeviceChanged() {
  // A page in view (the instrument chosen on it) listens to the new panel at
  // once and has its controller report where it stands.
  const bool shown = isVisible();
  // Has to precede createInstrumentPanel, which deletes the panel being disconnected.
  if (shown)
    disconnectDeviceMode();
  createInstrumentPanel();
  // A hidden page gets its new panel now, while connecting and restarting are left to
  // onFocusChanged.
  if (shown) {
    connectDeviceMode();
    refreshDeviceController();
  }
}

// Acts only when focus arrives from nowhere or goes nowhere. A move between two widgets has both
// pointers set and is ignored, so it does not restart the controller's steps.
void BaseDisplayMeasurementView::onFocusChanged(QWidget* oldWidget, QWidget* newWidget) {
  if (!oldWidget && newWidget) {
    // Connected before the restart, so that a mode change set off by it reaches the page.
    connectDeviceMode();
    refreshDeviceController();
  } else if (oldWidget && !newWidget) {
    disconnectDeviceMode();
  }
}
