#pragma once
// Usage events for the analytics service: one form-encoded POST per event
// (protocol version 1, hits of type event) through libcurl's easy interface.
//
// Three layers: the event classes build a request body; Tracker sends it;
// the process-wide TrackerHolder (Tracker::instance) owns the one Tracker, or
// none when the build offers no usage data, and posts the program's events.
// A post runs on the calling thread and returns when the transfer has ended,
// bounded by a 3 s connect and a 5 s total time-out.

#include "core/Product.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TrackerHolder;

// Every event: builds the whole request body from the identifiers and a label.
// Each value is percent-encoded in the body.
class IEventCommand {
 public:
  virtual ~IEventCommand();
  // Rebuilds the body the object keeps and returns a copy of it.
  virtual std::string requestBody(const std::string& clientId, const std::string& trackingId,
                                  const std::string& label) = 0;
};

// Declares one event class with its own last-built body.
#define VDT_TRACKER_EVENT(ClassName)                                                       \
  class ClassName : public IEventCommand {                                                 \
   public:                                                                                 \
    std::string requestBody(const std::string& clientId, const std::string& trackingId,   \
                            const std::string& label) override;                            \
                                                                                           \
   private:                                                                                \
    std::string body_;                                                                     \
  };

VDT_TRACKER_EVENT(StartupEvent)           // StartupEvents / AppStarted, label "Korvel"
VDT_TRACKER_EVENT(AppVersionEvent)        // StartupEvents / AppVersion
VDT_TRACKER_EVENT(VantorVersionEvent)     // StartupEvents / VantorVersion
VDT_TRACKER_EVENT(KvDVersionEvent)        // StartupEvents / KvDVersion
VDT_TRACKER_EVENT(OsVersionEvent)         // StartupEvents / OSVersion
VDT_TRACKER_EVENT(SystemLanguageEvent)    // StartupEvents / SystemLanguage
VDT_TRACKER_EVENT(ColorSpaceEvent)        // UserDataEvents / ColorSpace
VDT_TRACKER_EVENT(WorkflowCompletedEvent) // UserDataEvents / WorkflowCompleted
VDT_TRACKER_EVENT(DeviceStatusEvent)      // DeviceStatusEvents / DeviceStatus
VDT_TRACKER_EVENT(PushButtonEvent)        // PushButtonEvents / "ClickedBtn: " + label, label "Korvel"
VDT_TRACKER_EVENT(CameraInfoEvent)        // ImageLoadedEvents; empty body for an unset label
VDT_TRACKER_EVENT(CropMarkPositions)      // ImageLoadedEvents
VDT_TRACKER_EVENT(ImageResolutionEvent)   // ImageLoadedEvents
VDT_TRACKER_EVENT(ImageSizeEvent)         // ImageLoadedEvents / ImageSizeInBytes, value = label
VDT_TRACKER_EVENT(IsAutoCroppingSuccessful) // ImageLoadedEvents, value = label
VDT_TRACKER_EVENT(ProfileTypeEvent)       // ProfileDataEvents

#undef VDT_TRACKER_EVENT

// TimeBasedEvents / SecondsSpentInApp, label "Korvel", value the whole seconds
// since construction.
class TimeBasedEvent : public IEventCommand {
 public:
  // startNanoseconds: a reading of monotonicNanoseconds(); now by default.
  explicit TimeBasedEvent(int64_t startNanoseconds = monotonicNanoseconds());
  std::string requestBody(const std::string& clientId, const std::string& trackingId,
                          const std::string& label) override;
  static int64_t monotonicNanoseconds();

 private:
  int64_t start_;
  std::string body_;
};

// A form value as the body carries it: every byte but ALPHA, DIGIT, "-", ".",
// "_" and "~" as %XX (upper-case hex), so blanks, colons, "&" and "=" in
// labels cannot break the fields apart.
std::string percentEncoded(const std::string& utf8);

class ITracker {
 public:
  virtual ~ITracker();
  // Stores the switch and runs the HTTP library's global initialisation.
  virtual void initialize(bool enabled) = 0;
  // Stores the switch; initialises the library when switched on and not yet done.
  virtual void setEnabled(bool enabled) = 0;
  // Builds and sends the event's body while switched on. A null event
  // raises std::invalid_argument("eventCommand").
  virtual void postEvent(std::shared_ptr<IEventCommand> eventCommand, std::string label) = 0;
  // The HTTP library's global clean-up; the switches stay as they are.
  virtual void cleanup() = 0;
};

class Tracker : public ITracker {
 public:
  Tracker(std::string trackingId, std::string clientId);
  ~Tracker() override;
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  void initialize(bool enabled) override;
  void setEnabled(bool enabled) override;
  void postEvent(std::shared_ptr<IEventCommand> eventCommand, std::string label) override;
  void cleanup() override;

  // The process-wide holder, made on first use (on the user-interface thread).
  static TrackerHolder* instance();

  static constexpr const char* kTrackingId = "PX-QMBOV-7";
  static constexpr long kConnectTimeoutMs = 3000;
  static constexpr long kTotalTimeoutMs = 5000;

 protected:
  // Posts to another address; only tests reach it, through a subclass.
  Tracker(std::string trackingId, std::string clientId, std::string endpoint);

 private:
  void sendRequest(const std::string& body);
  void globalInitialize();  // the caller holds the lock

  bool initialised_ = false;
  std::mutex lock_;
  bool enabled_ = false;
  std::string endpoint_;
  std::string clientId_;
  std::string trackingId_;
};

// Owns the process's one tracker, or none. Every operation is a no-op
// without a tracker; the labels are built all the same.
class TrackerHolder {
 public:
  using Factory = std::function<std::unique_ptr<ITracker>(const std::string& trackingId, const std::string& clientId)>;

  explicit TrackerHolder(std::unique_ptr<ITracker> tracker = nullptr);
  ~TrackerHolder();

  // The holder's creation: empty when the edition offers no usage data;
  // otherwise a tracker from factory (tracking id "PX-QMBOV-7", client id
  // "AnalyticsClientId"), initialised with "AllowAnalytics", which then posts
  // the start-up event.
  static std::unique_ptr<TrackerHolder> create(const Product::Edition& edition, const Factory& factory);

  ITracker* tracker() const { return tracker_.get(); }

  void postButtonClicked(const QString& buttonName);
  void postColorSpace(const QString& colorSpaceName);
  void postAppVersion(const QString& version);
  void postKvDVersion(const QString& version);
  void postVantorVersion(const QString& version);
  void postWorkflowCompleted(const QString& description);
  void postDeviceStatus(bool online, const QString& deviceName);
  void postOsVersion();
  void postSystemLanguage();
  // The operating-system event, then the language event.
  void postSystemInfo();
  // Switches sending; switching on sends the start-up, operating-system and
  // language events. Storing the user's choice is the caller's.
  void setTrackingEnabled(bool on);
  // Releases the HTTP library; holder and tracker stay.
  void shutdown();

 private:
  template <typename Event>
  void post(const QString& label);

  std::unique_ptr<ITracker> tracker_;
};
