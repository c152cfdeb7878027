/*
 * Watches the controllers of the display instruments and offers an attached one while the default
 * is not attached. The constructor registers the widget as a listener, and instrument steps,
 * updates and a changed default all lead to refresh(), which works the offer out anew and shows or
 * hides the line. The button makes the offered instrument the default.
 */
#include "display/AttachedInstrumentOffer.h"

#include "core/Logger.h"
#include "instruments/DeviceCustomization.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"

#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <exception>

using KorvelDevice::DeviceController;

namespace {

// The display instruments, in the order they are offered.
std::vector<std::string> displayInstruments() {
  // The order counts: refresh() offers the first suitable instrument it meets.
  return {KorvelDevice::kKvDeviceIdentifierZaDav3(), KorvelDevice::kQed3DeviceIdentifier(),
          KorvelDevice::kKvDeviceIdentifierZaDav()};
}

bool isAttached(DeviceController* controller) { return controller && controller->isAvailable(); }

}  // namespace

AttachedInstrumentOffer::AttachedInstrumentOffer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attachedInstrumentOffer"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("attachedInstrumentLabel"));
  text_->setWordWrap(true);
  column->addWidget(text_);
  use_ = new QPushButton(this);
  use_->setObjectName(QStringLiteral("useAttachedInstrumentButton"));
  column->addWidget(use_, 0, Qt::AlignLeft);
  connect(use_, &QPushButton::clicked, this, &AttachedInstrumentOffer::useOffered);
  connect(DeviceSettings::instance(), &DeviceSettings::sgDefaultDisplayDeviceChanged, this,
          &AttachedInstrumentOffer::refresh);
  // Controllers registered before an exception stay in watched_ and are still looked at.
  try {
    for (const std::string& identifier : displayInstruments())
      if (DeviceController* controller = DeviceController::controllerForDevice(identifier)) {
        watched_.push_back(controller);
        controller->addListener(this);
      }
  } catch (const std::exception& error) {
    // Without the instrument framework nothing is attached to offer.
    logDisplayError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  hide();
  // The signal sent by this first call comes before anyone outside can connect; the initial state
  // is read from offeredIdentifier().
  refresh();
}

// The listener base leaves the controllers.
AttachedInstrumentOffer::~AttachedInstrumentOffer() = default;

void AttachedInstrumentOffer::refresh() {
  DeviceSettings* settings = DeviceSettings::instance();
  const std::string chosen = settings->defaultDisplayDeviceIdentifier();
  std::string offered;
  bool chosenAttached = false;
  // Runs to the end even after a candidate is found, as the default may come later in the list.
  // Its being attached then cancels the offer.
  for (DeviceController* controller : watched_) {
    if (!isAttached(controller))
      continue;
    if (controller->identifier() == chosen)
      chosenAttached = true;
    else if (offered.empty() && !DeviceSettings::displayDeviceName(controller->identifier()).isEmpty())
      offered = controller->identifier();
  }
  offered_ = chosenAttached ? std::string() : offered;
  if (offered_.empty()) {
    hide();
    emit sgOffering(false);
    return;
  }
  const QString name = DeviceSettings::displayDeviceName(offered_);
  // Both texts go in with one arg() call, so a "%2" inside the first is not taken for a
  // placeholder.
  text_->setText(tr("%1 is not attached, %2 is.").arg(settings->defaultDisplayDeviceRecord(), name));
  use_->setText(tr("Use %1").arg(name));
  show();
  emit sgOffering(true);
}

void AttachedInstrumentOffer::deviceControllerStepChanged(DeviceController*, KorvelDevice::DeviceControllerStep) {
  refresh();
}

void AttachedInstrumentOffer::deviceControllerDidUpdate(DeviceController*) { refresh(); }

void AttachedInstrumentOffer::useOffered() {
  if (offered_.empty())
    return;
  // Taken before the default changes, since a refresh() caused by that change can alter offered_.
  const QString name = DeviceSettings::displayDeviceName(offered_);
  // As a choice in the landing page's list: the instrument's own options go
  // with it.
  DeviceCustomization::setCurrent(DeviceCustomization::create(name));
  DeviceSettings::instance()->setDefaultDisplayDeviceName(name);
}
