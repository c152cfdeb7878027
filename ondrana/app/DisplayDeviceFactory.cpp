/*
 * Hands a display run its instrument pages and passes the instruments' callbacks on to one of
 * them. A create call checks which instruments are connected, picks a page class, by the default
 * instrument's kind where classes differ, makes or reuses the page and records it in current_,
 * where later callbacks go. Pages sit in guarded pointers, so one deleted elsewhere reads as null
 * and is made again. The connected list follows the controllers' availability, and a change of
 * default instrument discards the pages bound to the old one.
 */
#include "app/DisplayDeviceFactory.h"
#include "display/DisplayControllers.h"

#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "display/DisplayContrastClipTestView.h"
#include "displayprofile/DisplayMaxContrastPageView.h"
#include "display/DisplayMeasurePreCalBrightnessView.h"
#include "display/DisplayMeasurePreCalContrastView.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureQAPatchesView.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayWhitePointView.h"
#include "displayprofile/InstructionPageVariants.h"
#include "uniformity/UniformityPageVariants.h"
#include "core/Logger.h"
#include "displayprofile/QeD3DisplayInstructionAmbientView.h"
#include "display/QeD3DisplayPageViews.h"
#include "display/ZaDavDisplayPageViews.h"

#include <QTimer>

#include <algorithm>

using KorvelDevice::DeviceController;

namespace devicefactory {

// Kinds 0 and 1 form one family, 3 and 4 the other. Kind 2 is in neither, nor is -1, the value
// callers start from, so isSpectroKind(2) is false and the page makers go on to the colorimeter
// test.
bool isZaDav3Kind(int kind) { return kind == 0 || kind == 1; }
bool isZaDavKind(int kind) { return kind == 3 || kind == 4; }
bool isSpectroKind(int kind) { return isZaDav3Kind(kind) || isZaDavKind(kind); }

template <class Page>
void destroyPage(QPointer<Page>& page) {
  // Deletes at once, not from the event loop, so nothing may use the page after this call. An
  // empty slot is fine, since deleting null does nothing.
  delete page.data();
  page = nullptr;
}

// A cached page, made on first use.
template <class Page, class Make>
Page* cachedPage(QPointer<Page>& slot, Make make) {
  // The slot is null before the first call and after its page was deleted elsewhere; both run
  // make(). Otherwise make() is skipped and what it captured, such as a newer identifier, goes
  // unused, which is why cached pages have to go when the default instrument changes.
  if (!slot)
    slot = make();
  return slot.data();
}

} // namespace devicefactory

using namespace devicefactory;

// The model factory and the settings are borrowed: the destructor deletes neither.
DisplayDeviceFactory::DisplayDeviceFactory(DisplayModelFactory* models, QObject* parent)
    : QObject(parent), models_(models), settings_(DeviceSettings::instance()) {
  // Connected ahead of the rebuild below. Qt calls slots in the order of connection, so the old
  // pages are deleted before the monitor controllers are replaced.
  connect(settings_, &DeviceSettings::sgDefaultDisplayDeviceChanged, this,
          &DisplayDeviceFactory::onDefaultDisplayDeviceChanged);
  // The monitor controllers are made over the default instrument too.
  // The earlier ones stay alive for the pages that hold them.
  connect(settings_, &DeviceSettings::sgDefaultDisplayDeviceChanged, settings_,
          [] { DisplayControllers::rebuild(nullptr); });
  // A controller tells a new listener at once whether it is available: the
  // connected list is filled here.
  for (DeviceController* controller : watchedControllers())
    controller->addListener(this);
  for (DeviceController* controller : connected_)
    announceConnected(controller);
}

void DisplayDeviceFactory::announceConnected(DeviceController* controller) {
  // From the event loop: a receiver may change the default instrument, which
  // replaces the instrument panels, and a controller's callback can arrive
  // while a page is showing its panel. At construction the frame has not
  // wired its pages yet.
  const QString identifier = QString::fromStdString(controller->identifier());
  // The timer is tied to this object, so nothing is emitted once the factory is gone. The
  // identifier is captured as a copy, so the controller is not touched when the timer fires.
  QTimer::singleShot(0, this, [this, identifier] { emit sgDisplayInstrumentConnected(identifier); });
}

DisplayDeviceFactory::~DisplayDeviceFactory() {
  // Cleared first, so that a callback arriving while listeners are removed and pages deleted
  // reaches no page.
  current_ = nullptr;
  // The controllers must forget this listener before it is gone. They are looked up again instead
  // of read from connected_, which holds just the available ones, while unavailable ones were
  // given the listener too.
  for (DeviceController* controller : watchedControllers())
    controller->removeListener(this);
  disconnect(settings_, nullptr, this, nullptr);
  // The list holds guarded pointers, not raw ones: should deleting one page take another with it,
  // as a parent does its children, the other entry turns null and is not deleted twice. Unlike a
  // change of default instrument, this also covers the maximum contrast and dispilot pages.
  for (QPointer<BaseDeviceView> page :
       std::initializer_list<QPointer<BaseDeviceView>>{
           colorimeterInstruction_.data(), spectroInstruction_.data(), diffuserInstructions_.data(),
           colorimeterUniformity_.data(), spectroUniformity_.data(), contrastClipTest_.data(), maxContrast_.data(),
           preCalContrast_.data(), whitePoint_.data(), preCalBrightness_.data(), colorimeterTestPatches_.data(),
           genericTestPatches_.data(), colorimeterProjectorAngle_.data(), genericProjectorAngle_.data(),
           zaDav3Flare_.data(), zaDavFlare_.data(), colorimeterFlare_.data(), zaDav3Ambient_.data(),
           zaDavAmbient_.data(), colorimeterAmbient_.data(), qaPatches_.data(), dispilot_.data()})
    delete page.data();
}

// Looks up three instrument identifiers and leaves out null answers, so the result holds none to
// three controllers, whether or not they are available.
std::vector<DeviceController*> DisplayDeviceFactory::watchedControllers() const {
  std::vector<DeviceController*> controllers;
  try {
    for (const std::string& identifier : {KorvelDevice::kKvDeviceIdentifierZaDav3(),
                                          KorvelDevice::kKvDeviceIdentifierZaDav(), KorvelDevice::kQed3DeviceIdentifier()})
      if (DeviceController* controller = DeviceController::controllerForDevice(identifier))
        controllers.push_back(controller);
  } catch (const std::exception& error) {
    // Without the instrument framework there is no instrument: the runs
    // find none connected.
    logDisplayError(LOG_LOCATION, QString::fromUtf8(error.what()));
    // Drops what was found before the exception: if the third lookup throws, the first two
    // controllers go as well, and callers get an empty list, not a partial one.
    controllers.clear();
  }
  return controllers;
}

// Both outputs are filled from the settings before the check, so they hold the stored default even
// when the answer is false. createDiffuserInstructionsView depends on that.
bool DisplayDeviceFactory::isDefaultDeviceConnected(int& kind, std::string& identifier) {
  kind = settings_->defaultDisplayDeviceKind();
  identifier = settings_->defaultDisplayDeviceIdentifier();
  if (identifier.empty())
    return false;
  // Compares identifiers, not kinds. With one instrument connected and another stored as the
  // default the answer is false, although connected_ is not empty.
  return std::any_of(connected_.begin(), connected_.end(),
                     [&identifier](DeviceController* c) { return c->identifier() == identifier; });
}

// For pages that have one class for every instrument: the kind is read and dropped.
bool DisplayDeviceFactory::isDefaultDeviceConnected(std::string& identifier) {
  int kind = -1;
  return isDefaultDeviceConnected(kind, identifier);
}

bool DisplayDeviceFactory::isDefaultDeviceConnected() {
  std::string identifier;
  return isDefaultDeviceConnected(identifier);
}

template <class Page>
Page* DisplayDeviceFactory::makeCurrent(Page* page) {
  // The page receives callbacks from the moment it is made or fetched, not from when it is shown.
  // A null page leaves current_ as it was.
  if (page)
    current_ = page;
  return page;
}

// Also ends the forwarding, since the page of an earlier step would otherwise go on receiving
// callbacks. The caller passes its own location, so the log entry points to the page maker.
void DisplayDeviceFactory::unsupported(const QString& location) {
  logDisplayError(location, QStringLiteral("Unsupported display device."));
  current_ = nullptr;
}

// ---- The pages

DisplayInstructionPageView* DisplayDeviceFactory::createInstructionPageView() {
  // With the default instrument not connected the method returns before anything is destroyed: an
  // earlier instruction page lives on and, if it was current, stays so.
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  // A new run's instruction page starts from scratch.
  destroyPage(colorimeterInstruction_);
  // Both slots are emptied whatever the kind, so at most one of them is filled afterwards. If the
  // deleted page was the current one, callbacks reach no page until makeCurrent below.
  destroyPage(spectroInstruction_);
  DisplayInstructionPageView* page = nullptr;
  if (isSpectroKind(kind)) {
    spectroInstruction_ = new ZaDavDisplayInstructionPageView(models_->instructionPageModel(), kind, identifier);
    page = spectroInstruction_;
  } else if (DeviceSettings::isColorimeterKind(kind)) {
    colorimeterInstruction_ = new QeD3DisplayInstructionPageView(models_->instructionPageModel(), kind, identifier);
    page = colorimeterInstruction_;
  } else {
    unsupported(LOG_LOCATION);
    return nullptr;
  }
  page->setDeviceIdentifier(identifier);
  return makeCurrent(page);
}

QeD3DisplayInstructionAmbientView* DisplayDeviceFactory::createDiffuserInstructionsView() {
  int kind = -1;
  std::string identifier;
  // The answer is not used: the page is made even when the default instrument is not connected,
  // from the kind and identifier found in the settings.
  isDefaultDeviceConnected(kind, identifier);
  destroyPage(diffuserInstructions_);
  diffuserInstructions_ = new QeD3DisplayInstructionAmbientView(models_->instructionPageModel(), kind, identifier);
  return makeCurrent(diffuserInstructions_.data());
}

DisplayUniformityPageView* DisplayDeviceFactory::createUniformityPageView() {
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  // A reused page is handed the test patches model again on each call. The cast below gives null
  // for a model of another class, and that null is passed on to the page.
  DisplayUniformityPageModel* model = models_->uniformityPageModel();
  DisplayUniformityPageView* page = nullptr;
  // Both spectro families share one slot here, whereas the flare and ambient pages keep a slot for
  // each family.
  if (isSpectroKind(kind)) {
    page = cachedPage(spectroUniformity_, [&]() -> DisplayUniformityPageView* {
      return new ZaDavDisplayUniformityPageView(model, nullptr, identifier);
    });
  } else if (DeviceSettings::isColorimeterKind(kind)) {
    page = cachedPage(colorimeterUniformity_, [&]() -> DisplayUniformityPageView* {
      return new QeD3DisplayUniformityPageView(model, nullptr, identifier);
    });
  } else {
    unsupported(LOG_LOCATION);
    return nullptr;
  }
  // Asked at the end of the grid whether a profiling run wants the correction.
  page->setTestPatchesModel(qobject_cast<DisplayMeasureTestPatchesModel*>(models_->measureTestPatchesModel()));
  return makeCurrent(page);
}

DisplayContrastClipTestView* DisplayDeviceFactory::createContrastClipTestView() {
  std::string identifier;
  if (!isDefaultDeviceConnected(identifier))
    return nullptr;
  // Capturing the local identifier by reference is sound because make() runs within this call or
  // not at all.
  return makeCurrent(cachedPage(contrastClipTest_, [&] {
    return new DisplayContrastClipTestView(models_->contrastClipTestModel(), identifier);
  }));
}

DisplayMaxContrastPageView* DisplayDeviceFactory::createMaxContrastView() {
  // Any connected instrument will do. If the default one is unplugged while another is connected,
  // this still gives a page, where createContrastClipTestView returns null.
  if (connected_.empty())
    return nullptr;
  return makeCurrent(cachedPage(maxContrast_, [this] {
    return new DisplayMaxContrastPageView(models_->maxContrastPageModel(), std::string());
  }));
}

DisplayMeasurePreCalContrastView* DisplayDeviceFactory::createPreCalContrastView() {
  std::string identifier;
  if (!isDefaultDeviceConnected(identifier))
    return nullptr;
  return makeCurrent(cachedPage(preCalContrast_, [&] {
    return new DisplayMeasurePreCalContrastView(models_->preCalContrastPageModel(), identifier);
  }));
}

DisplayWhitePointView* DisplayDeviceFactory::createWhitePointView() {
  std::string identifier;
  if (!isDefaultDeviceConnected(identifier))
    return nullptr;
  return makeCurrent(
      cachedPage(whitePoint_, [&] { return new DisplayWhitePointView(models_->whitePointModel(), identifier); }));
}

DisplayMeasurePreCalBrightnessView* DisplayDeviceFactory::createPreCalBrightnessView() {
  std::string identifier;
  if (!isDefaultDeviceConnected(identifier))
    return nullptr;
  return makeCurrent(cachedPage(preCalBrightness_, [&] {
    return new DisplayMeasurePreCalBrightnessView(models_->preCalBrightnessPageModel(), identifier);
  }));
}

DisplayProjectorAngleFinderPageView* DisplayDeviceFactory::createProjectorAngleFinderView() {
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  DisplayProjectorAngleFinderPageModel* model = models_->projectorAngleFinderPageModel();
  // Any kind that is not a colorimeter, an unknown one included, gets the generic page, so there
  // is no unsupported case here.
  if (DeviceSettings::isColorimeterKind(kind))
    return makeCurrent(cachedPage(colorimeterProjectorAngle_, [&]() -> DisplayProjectorAngleFinderPageView* {
      return new QeD3DisplayProjectorAngleFinderPageView(model, identifier);
    }));
  return makeCurrent(cachedPage(genericProjectorAngle_, [&] {
    return new DisplayProjectorAngleFinderPageView(model, identifier);
  }));
}

DisplayMeasureTestPatchesView* DisplayDeviceFactory::createMeasureTestPatchesView() {
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  auto* model = qobject_cast<DisplayMeasureTestPatchesModel*>(models_->measureTestPatchesModel());
  // The cast gives null for a model of another class. Returning ahead of the destroy calls leaves
  // the earlier page and current_ untouched.
  if (!model)
    return nullptr;
  // Every run measures on a new page.
  destroyPage(colorimeterTestPatches_);
  destroyPage(genericTestPatches_);
  if (DeviceSettings::isColorimeterKind(kind)) {
    colorimeterTestPatches_ = new QeD3DisplayMeasureTestPatchesView(model, kind, identifier);
    return makeCurrent(colorimeterTestPatches_.data());
  }
  // Reached by each kind that failed the colorimeter test, as with the projector angle page.
  genericTestPatches_ = new DisplayMeasureTestPatchesView(model, kind, identifier);
  return makeCurrent(genericTestPatches_.data());
}

DisplayFlarePageView* DisplayDeviceFactory::createFlarePageView() {
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  DisplayFlarePageModel* model = models_->flarePageModel();
  // The families are tested apart because each has its own page class: kind 1 fills zaDav3Flare_,
  // kind 4 zaDavFlare_.
  if (isZaDav3Kind(kind))
    return makeCurrent(cachedPage(zaDav3Flare_, [&]() -> DisplayFlarePageView* {
      return new ZaDav3DisplayFlarePageView(model, identifier);
    }));
  if (isZaDavKind(kind))
    return makeCurrent(cachedPage(zaDavFlare_, [&]() -> DisplayFlarePageView* {
      return new ZaDavDisplayFlarePageView(model, identifier);
    }));
  if (DeviceSettings::isColorimeterKind(kind))
    return makeCurrent(cachedPage(colorimeterFlare_, [&]() -> DisplayFlarePageView* {
      return new QeD3DisplayFlarePageView(model, identifier);
    }));
  // An unknown kind is not logged here, but current_ is still cleared so that the page shown
  // before gets no more callbacks.
  current_ = nullptr;
  return nullptr;
}

DisplayAmbientPageView* DisplayDeviceFactory::createAmbientPageView() {
  int kind = -1;
  std::string identifier;
  if (!isDefaultDeviceConnected(kind, identifier))
    return nullptr;
  DisplayAmbientPageModel* model = models_->ambientPageModel();
  DisplayAmbientPageView* page = nullptr;
  if (isZaDav3Kind(kind))
    page = cachedPage(zaDav3Ambient_, [&]() -> DisplayAmbientPageView* {
      return new ZaDav3DisplayAmbientPageView(model, identifier);
    });
  else if (isZaDavKind(kind))
    page = cachedPage(zaDavAmbient_, [&]() -> DisplayAmbientPageView* {
      return new ZaDavDisplayAmbientPageView(model, identifier);
    });
  else if (DeviceSettings::isColorimeterKind(kind))
    page = cachedPage(colorimeterAmbient_, [&]() -> DisplayAmbientPageView* {
      return new QeD3DisplayAmbientPageView(model, identifier);
    });
  // Still null when the kind passed none of the three tests; callbacks then reach no page until
  // another one is made or fetched.
  if (!page) {
    current_ = nullptr;
    return nullptr;
  }
  page->setDeviceIdentifier(identifier);
  return makeCurrent(page);
}

DisplayMeasureQAPatchesView* DisplayDeviceFactory::createMeasureQAPatchesView() {
  std::string identifier;
  if (!isDefaultDeviceConnected(identifier))
    return nullptr;
  auto* model = qobject_cast<DisplayMeasureQAPatchesModel*>(models_->measureQAPatchesModel());
  // As with the test patches, a model of another class ends the call with the earlier page still
  // current.
  if (!model)
    return nullptr;
  return makeCurrent(cachedPage(qaPatches_, [&] { return new DisplayMeasureQAPatchesView(model, identifier); }));
}

BaseDeviceView* DisplayDeviceFactory::createDispilotPageView() {
  // Like the maximum contrast page, this needs some connected instrument, not the default one. A
  // null model factory also gives no page.
  if (connected_.empty() || !models_)
    return nullptr;
  // Each run adjusts the monitor of the display it measures, bound to the
  // monitor controller of the measured display each time the run asks.
  if (DisplayDDCPageModel* model = models_->ddcPageModel())
    model->setController(DisplayControllers::forWindow(nullptr));
  // The controller is set above, outside the cached part, so the model is bound afresh even when
  // the page is reused.
  return makeCurrent(cachedPage(dispilot_, [this]() -> BaseDeviceView* {
    return new DisplayDDCPageView(models_->ddcPageModel(), DeviceSettings::instance()->defaultDisplayDeviceIdentifier());
  }));
}

void DisplayDeviceFactory::onDefaultDisplayDeviceChanged() {
  // Has to be cleared by hand: the maximum contrast and dispilot pages are not deleted below, and
  // one of them could otherwise stay the receiver. They get callbacks again once their create
  // method is called.
  current_ = nullptr;
  // Every page but the maximum contrast and dispilot pages is made for one
  // instrument.
  destroyPage(colorimeterInstruction_);
  destroyPage(spectroInstruction_);
  destroyPage(diffuserInstructions_);
  destroyPage(colorimeterUniformity_);
  destroyPage(spectroUniformity_);
  destroyPage(contrastClipTest_);
  destroyPage(preCalContrast_);
  destroyPage(whitePoint_);
  destroyPage(preCalBrightness_);
  destroyPage(colorimeterTestPatches_);
  destroyPage(genericTestPatches_);
  destroyPage(colorimeterProjectorAngle_);
  destroyPage(genericProjectorAngle_);
  destroyPage(zaDav3Flare_);
  destroyPage(zaDavFlare_);
  destroyPage(colorimeterFlare_);
  destroyPage(zaDav3Ambient_);
  destroyPage(zaDavAmbient_);
  destroyPage(colorimeterAmbient_);
  // A new slot for a page bound to one instrument has to be added here and to the destructor's
  // list. Without the entry here, cachedPage would go on returning the page made for the earlier
  // instrument.
  destroyPage(qaPatches_);
}

// ---- Controller callbacks

void DisplayDeviceFactory::deviceControllerStepChanged(DeviceController* controller,
                                                       KorvelDevice::DeviceControllerStep step) {
  // A controller tells its availability through its steps.
  if (controller) {
    // The search keeps the list free of duplicates, as a controller reports many steps while it
    // stays available. The first such step adds and announces it, a second finds it listed and
    // changes nothing. Once unavailable it is removed without a signal, and its next return is
    // announced again.
    const auto it = std::find(connected_.begin(), connected_.end(), controller);
    if (controller->isAvailable() && it == connected_.end()) {
      connected_.push_back(controller);
      announceConnected(controller);
    } else if (!controller->isAvailable() && it != connected_.end())
      connected_.erase(it);
  }
  // Comes after the list is updated, so a page that asks for another page from its callback meets
  // the new state. The step is passed on whichever watched controller sent it, the default
  // instrument's or not, and even when the controller is null.
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerStepChanged(controller, step);
}

void DisplayDeviceFactory::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  // With no current page the measurements are dropped, not kept for later: those arriving between
  // a change of default instrument and the next create call are lost. The callbacks below work the
  // same way.
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerDidReceiveMeasurement(controller, measurements);
}

void DisplayDeviceFactory::deviceControllerDidBeginCalibration(DeviceController* controller) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerDidBeginCalibration(controller);
}

void DisplayDeviceFactory::deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerDidCalibrate(controller, byButton, code);
}

void DisplayDeviceFactory::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerModeChanged(controller, mode);
}

void DisplayDeviceFactory::deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerCalibrationStatusChanged(controller, status);
}

void DisplayDeviceFactory::deviceControllerError(DeviceController* controller, int code) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerError(controller, code);
}

void DisplayDeviceFactory::deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerDidBeginMeasurement(controller, byButton);
}

void DisplayDeviceFactory::deviceControllerAttributesChanged(DeviceController* controller,
                                                             const std::map<std::string, std::string>& changes) {
  if (BaseDeviceView* page = current_.data())
    page->deviceControllerAttributesChanged(controller, changes);
}

// Updates end here; the current page is not told of them.
void DisplayDeviceFactory::deviceControllerDidUpdate(DeviceController*) {}
