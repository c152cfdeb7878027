#include "settings/Tracker.h"

#include "core/Product.h"
#include "settings/OndranaSettings.h"

#include <QLocale>
#include <QSysInfo>
#include <QtDebug>

#include <curl/curl.h>

#include <chrono>
#include <stdexcept>

namespace {

const char kTrackerCollectEndpoint[] = "https://analytics.korvel.com/collect";
const char kTrackerFixedLabel[] = "Korvel";

// "v=1&t=event&tid=…&cid=…&ec=…&ea=…&el=…" and "&ev=…" when there is a value.
std::string& buildTrackerBody(std::string& body, const std::string& clientId, const std::string& trackingId,
                              const std::string& category, const std::string& action, const std::string& label,
                              const std::string* value = nullptr) {
  body.clear();
  body += "v=1";
  body += "&t=event";
  body += "&tid=" + percentEncoded(trackingId);
  body += "&cid=" + percentEncoded(clientId);
  body += "&ec=" + percentEncoded(category);
  body += "&ea=" + percentEncoded(action);
  body += "&el=" + percentEncoded(label);
  if (value)
    body += "&ev=" + percentEncoded(*value);
  return body;
}

} // namespace

std::string percentEncoded(const std::string& utf8) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

IEventCommand::~IEventCommand() = default;

#define VDT_TRACKER_SIMPLE_EVENT(ClassName, category, action)                                                       \
  std::string ClassName::requestBody(const std::string& clientId, const std::string& trackingId,                   \
                                     const std::string& label) {                                                    \
    return buildTrackerBody(body_, clientId, trackingId, category, action, label);                                 \
  }

VDT_TRACKER_SIMPLE_EVENT(AppVersionEvent, "StartupEvents", "AppVersion")
VDT_TRACKER_SIMPLE_EVENT(VantorVersionEvent, "StartupEvents", "VantorVersion")
VDT_TRACKER_SIMPLE_EVENT(KvDVersionEvent, "StartupEvents", "KvDVersion")
VDT_TRACKER_SIMPLE_EVENT(OsVersionEvent, "StartupEvents", "OSVersion")
VDT_TRACKER_SIMPLE_EVENT(SystemLanguageEvent, "StartupEvents", "SystemLanguage")
VDT_TRACKER_SIMPLE_EVENT(ColorSpaceEvent, "UserDataEvents", "ColorSpace")
VDT_TRACKER_SIMPLE_EVENT(WorkflowCompletedEvent, "UserDataEvents", "WorkflowCompleted")
VDT_TRACKER_SIMPLE_EVENT(DeviceStatusEvent, "DeviceStatusEvents", "DeviceStatus")
VDT_TRACKER_SIMPLE_EVENT(CropMarkPositions, "ImageLoadedEvents", "CropMarkPositions")
VDT_TRACKER_SIMPLE_EVENT(ImageResolutionEvent, "ImageLoadedEvents", "ImageResolutionEvent")
VDT_TRACKER_SIMPLE_EVENT(ProfileTypeEvent, "ProfileDataEvents", "ProfileTypeEvent")

#undef VDT_TRACKER_SIMPLE_EVENT

std::string StartupEvent::requestBody(const std::string& clientId, const std::string& trackingId,
                                      const std::string&) {
  return buildTrackerBody(body_, clientId, trackingId, "StartupEvents", "AppStarted", kTrackerFixedLabel);
}

std::string PushButtonEvent::requestBody(const std::string& clientId, const std::string& trackingId,
                                         const std::string& label) {
  return buildTrackerBody(body_, clientId, trackingId, "PushButtonEvents", "ClickedBtn: " + label, kTrackerFixedLabel);
}

std::string CameraInfoEvent::requestBody(const std::string& clientId, const std::string& trackingId,
                                         const std::string& label) {
  // A camera the image names no model of gives nothing to send.
  if (label.empty() || label.find("not set") != std::string::npos)
    return {};
  return buildTrackerBody(body_, clientId, trackingId, "ImageLoadedEvents", "CameraInfoEvent", label);
}

std::string ImageSizeEvent::requestBody(const std::string& clientId, const std::string& trackingId,
                                        const std::string& label) {
  return buildTrackerBody(body_, clientId, trackingId, "ImageLoadedEvents", "ImageSizeInBytes", label, &label);
}

std::string IsAutoCroppingSuccessful::requestBody(const std::string& clientId, const std::string& trackingId,
                                                  const std::string& label) {
  return buildTrackerBody(body_, clientId, trackingId, "ImageLoadedEvents", "IsAutoCroppingSuccessfulEvent", label,
                          &label);
}

TimeBasedEvent::TimeBasedEvent(int64_t startNanoseconds) : start_(startNanoseconds) {}

int64_t TimeBasedEvent::monotonicNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string TimeBasedEvent::requestBody(const std::string& clientId, const std::string& trackingId,
                                        const std::string&) {
  const double seconds = double(monotonicNanoseconds() - start_) / 1000000000.0;
  const std::string value = std::to_string(int32_t(seconds));
  return buildTrackerBody(body_, clientId, trackingId, "TimeBasedEvents", "SecondsSpentInApp", kTrackerFixedLabel, &value);
}

// --- The sender ---

ITracker::~ITracker() = default;

Tracker::Tracker(std::string trackingId, std::string clientId)
    : Tracker(std::move(trackingId), std::move(clientId), kTrackerCollectEndpoint) {}

Tracker::Tracker(std::string trackingId, std::string clientId, std::string endpoint)
    : endpoint_(std::move(endpoint)), clientId_(std::move(clientId)), trackingId_(std::move(trackingId)) {}

// No library call here: clean-up is the holder's shutdown.
Tracker::~Tracker() = default;

void Tracker::globalInitialize() {
  const CURLcode result = curl_global_init(CURL_GLOBAL_ALL);
  initialised_ = result == CURLE_OK;
  if (!initialised_)
    qDebug("curl_global_init() failed: %s\n", curl_easy_strerror(result));
}

void Tracker::initialize(bool enabled) {
  std::lock_guard<std::mutex> hold(lock_);
  enabled_ = enabled;
  globalInitialize();
}

void Tracker::setEnabled(bool enabled) {
  std::lock_guard<std::mutex> hold(lock_);
  enabled_ = enabled;
  // The lock is not recursive, so the initialisation runs here, not through initialize().
  if (enabled && !initialised_)
    globalInitialize();
}

void Tracker::postEvent(std::shared_ptr<IEventCommand> eventCommand, std::string label) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!enabled_)
    return;
  if (!eventCommand)
    throw std::invalid_argument("eventCommand");
  const std::string body = eventCommand->requestBody(clientId_, trackingId_, label);
  if (body.empty()) {
    qDebug() << "HTTP BODY string" << body.c_str();
    return;
  }
  try {
    sendRequest(body);
  } catch (...) {
    qDebug("Failed to post http request. Exception occured during cURL operations call.\n");
  }
}

void Tracker::cleanup() {
  std::lock_guard<std::mutex> hold(lock_);
  curl_global_cleanup();
}

void Tracker::sendRequest(const std::string& body) {
  CURL* handle = curl_easy_init();
  if (!handle)
    return;
  curl_easy_setopt(handle, CURLOPT_URL, endpoint_.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  // The caller is the user-interface thread and waits for the whole transfer.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  // Time-outs must not be delivered as signals in a threaded program.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // The answer is not read; keep it off the standard output.
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) -> size_t {
    return size * count;
  });
  const CURLcode result = curl_easy_perform(handle);
  if (result != CURLE_OK)
    qDebug("curl_easy_perform() failed: %s\n", curl_easy_strerror(result));
  curl_easy_cleanup(handle);
}

// --- The process-wide holder ---

TrackerHolder::TrackerHolder(std::unique_ptr<ITracker> tracker) : tracker_(std::move(tracker)) {}

TrackerHolder::~TrackerHolder() = default;

std::unique_ptr<TrackerHolder> TrackerHolder::create(const Product::Edition& edition, const Factory& factory) {
  auto holder = std::make_unique<TrackerHolder>();
  if (!edition.allowsUsageTracking)
    return holder;
  OndranaSettings* settings = OndranaSettings::instance();
  holder->tracker_ = factory(Tracker::kTrackingId, settings->analyticsClientId().toStdString());
  if (!holder->tracker_)
    return holder;
  holder->tracker_->initialize(settings->allowAnalytics());
  holder->tracker_->postEvent(std::make_shared<StartupEvent>(), std::string());
  return holder;
}

TrackerHolder* Tracker::instance() {
  // Lives until the process ends: the main window's shutdown only releases the library.
  static TrackerHolder* const holder =
      TrackerHolder::create(Product::edition(), [](const std::string& trackingId, const std::string& clientId) {
        return std::unique_ptr<ITracker>(new Tracker(trackingId, clientId));
      }).release();
  return holder;
}

template <typename Event>
void TrackerHolder::post(const QString& label) {
  if (!tracker_)
    return;
  tracker_->postEvent(std::make_shared<Event>(), label.toStdString());
}

void TrackerHolder::postButtonClicked(const QString& buttonName) {
  post<PushButtonEvent>(QStringLiteral("Button %1 clicked").arg(buttonName));
}

void TrackerHolder::postColorSpace(const QString& colorSpaceName) {
  post<ColorSpaceEvent>(QStringLiteral("ColorSpace: %1").arg(colorSpaceName));
}

void TrackerHolder::postAppVersion(const QString& version) {
  post<AppVersionEvent>(QStringLiteral("Version: %1").arg(version));
}

void TrackerHolder::postKvDVersion(const QString& version) {
  post<KvDVersionEvent>(QStringLiteral("KvD Version: %1").arg(version));
}

void TrackerHolder::postVantorVersion(const QString& version) {
  post<VantorVersionEvent>(QStringLiteral("Vantor Version: %1").arg(version));
}

void TrackerHolder::postWorkflowCompleted(const QString& description) { post<WorkflowCompletedEvent>(description); }

void TrackerHolder::postDeviceStatus(bool online, const QString& deviceName) {
  post<DeviceStatusEvent>(QStringLiteral("Device became %1: %2")
                              .arg(online ? QStringLiteral("online") : QStringLiteral("offline"))
                              .arg(deviceName));
}

void TrackerHolder::postOsVersion() {
  post<OsVersionEvent>(QSysInfo::productType() + QSysInfo::productVersion());
}

void TrackerHolder::postSystemLanguage() {
  post<SystemLanguageEvent>(QLocale::languageToString(QLocale().language()));
}

void TrackerHolder::postSystemInfo() {
  postOsVersion();
  postSystemLanguage();
}

void TrackerHolder::setTrackingEnabled(bool on) {
  if (!tracker_)
    return;
  tracker_->setEnabled(on);
  if (on) {
    tracker_->postEvent(std::make_shared<StartupEvent>(), std::string());
    postOsVersion();
    postSystemLanguage();
  }
}

void TrackerHolder::shutdown() {
  if (tracker_)
    tracker_->cleanup();
}
