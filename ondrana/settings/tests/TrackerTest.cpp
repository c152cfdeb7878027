/*
 * Tests usage data at three levels: the form bodies built by the event classes, the sender that
 * posts them over HTTP, and the holder that decides whether there is a sender and words the
 * labels. Body tests compare strings without a network. Sender tests post to a loopback server,
 * count its requests and capture Qt's message output to see what was logged. Holder tests inject
 * either a factory or a recorder. Consent and product names are process-wide, so the tests that go
 * through TrackerHolder::create set both before calling it.
 */
#include "app/Customization.h"
#include "settings/tests/LoopbackHttpServer.h"
#include "settings/OndranaSettings.h"
#include "settings/Tracker.h"
#include "app/VerdantoCustomization.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The sender, posting to the test's loopback server instead of the service.
class LoopbackTracker : public Tracker {
 public:
  // The tracking id stays the product's own; the endpoint passed here is what sends the posts to
  // the loopback server.
  LoopbackTracker(const std::string& clientId, const std::string& endpoint)
      : Tracker(Tracker::kTrackingId, clientId, endpoint) {}
};

// Collects Qt's debug output for the life of the object.
class DebugCapture {
 public:
  // The list is static and keeps the lines of an earlier capture, so it is emptied before the
  // handler goes in.
  DebugCapture() {
    lines().clear();
    // Qt takes a plain function pointer, so the lambda can capture nothing and has to reach the
    // list through a static function. Messages of every type are collected, and none is passed on
    // to the previous handler.
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      lines() << text;
    });
  }
  // Puts back the handler found at construction, so captures that overlap must end in the reverse
  // order of their start.
  ~DebugCapture() { qInstallMessageHandler(previous_); }
  static QStringList& lines() {
    static QStringList collected;
    return collected;
  }

 private:
  QtMessageHandler previous_;
};

// Records what the holder hands to its sender, without a network.
class RecordingTracker : public ITracker {
 public:
  struct Post {
    std::string body;
    std::string label;
  };
  // Both switches leave a text in calls, in the order they came, and set the flag that postEvent
  // checks.
  void initialize(bool enabled) override {
    calls.push_back(enabled ? "initialize(true)" : "initialize(false)");
    enabled_ = enabled;
  }
  void setEnabled(bool enabled) override {
    calls.push_back(enabled ? "setEnabled(true)" : "setEnabled(false)");
    enabled_ = enabled;
  }
  // Keeps the raw label beside the finished body, because a body holds it percent-encoded and some
  // events put it in another field or leave it out.
  void postEvent(std::shared_ptr<IEventCommand> event, std::string label) override {
    if (enabled_)
      posts.push_back({event->requestBody("{c}", "T", label), label});
  }
  void cleanup() override { calls.push_back("cleanup"); }

  std::vector<std::string> calls;
  std::vector<Post> posts;

 private:
  bool enabled_ = false;
};

// A QSettings built without arguments finds its store by these names, so the holder tests call
// this before they touch OndranaSettings.
void useProductNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
}

// Cuts out the text between "&ea=" and the next "&", still percent-encoded: "&ea=OSVersion&el=v"
// gives "OSVersion". If the field is the last one, find gives npos and substr runs to the end. The
// body must contain the field.
std::string actionOf(const std::string& body) {
  const auto from = body.find("&ea=") + 4;
  return body.substr(from, body.find('&', from) - from);
}

// The common start of the expected bodies. It holds the client id {0a1b} with its braces encoded
// as %7B and %7D, so it fits only bodies built with that id and this tracking id.
const char kHead[] = "v=1&t=event&tid=PX-QMBOV-7&cid=%7B0a1b%7D";

} // namespace

TEST(TrackerBody, EachEventClassWritesItsFieldsInOrder) {
  struct Case {
    std::shared_ptr<IEventCommand> event;
    std::string label;
    std::string tail;
  };
  // The label normally ends up in el. StartupEvent ignores it and PushButtonEvent moves it into
  // the action, and both write a fixed el instead. ImageSizeEvent and IsAutoCroppingSuccessful
  // repeat it in ev.
  const std::vector<Case> cases = {
      {std::make_shared<StartupEvent>(), "ignored", "&ec=StartupEvents&ea=AppStarted&el=Korvel"},
      {std::make_shared<AppVersionEvent>(), "Version: 1.2", "&ec=StartupEvents&ea=AppVersion&el=Version%3A%201.2"},
      {std::make_shared<VantorVersionEvent>(), "v", "&ec=StartupEvents&ea=VantorVersion&el=v"},
      {std::make_shared<KvDVersionEvent>(), "k", "&ec=StartupEvents&ea=KvDVersion&el=k"},
      {std::make_shared<OsVersionEvent>(), "debian12", "&ec=StartupEvents&ea=OSVersion&el=debian12"},
      {std::make_shared<SystemLanguageEvent>(), "German", "&ec=StartupEvents&ea=SystemLanguage&el=German"},
      {std::make_shared<ColorSpaceEvent>(), "ColorSpace: CMYK", "&ec=UserDataEvents&ea=ColorSpace&el=ColorSpace%3A%20CMYK"},
      {std::make_shared<WorkflowCompletedEvent>(), "done", "&ec=UserDataEvents&ea=WorkflowCompleted&el=done"},
      {std::make_shared<DeviceStatusEvent>(), "d", "&ec=DeviceStatusEvents&ea=DeviceStatus&el=d"},
      {std::make_shared<PushButtonEvent>(), "Button Display Profiling clicked",
       "&ec=PushButtonEvents&ea=ClickedBtn%3A%20Button%20Display%20Profiling%20clicked&el=Korvel"},
      {std::make_shared<CameraInfoEvent>(), "Canon", "&ec=ImageLoadedEvents&ea=CameraInfoEvent&el=Canon"},
      {std::make_shared<CropMarkPositions>(), "4", "&ec=ImageLoadedEvents&ea=CropMarkPositions&el=4"},
      {std::make_shared<ImageResolutionEvent>(), "300", "&ec=ImageLoadedEvents&ea=ImageResolutionEvent&el=300"},
      {std::make_shared<ImageSizeEvent>(), "1024", "&ec=ImageLoadedEvents&ea=ImageSizeInBytes&el=1024&ev=1024"},
      {std::make_shared<IsAutoCroppingSuccessful>(), "1",
       "&ec=ImageLoadedEvents&ea=IsAutoCroppingSuccessfulEvent&el=1&ev=1"},
      {std::make_shared<ProfileTypeEvent>(), "p", "&ec=ProfileDataEvents&ea=ProfileTypeEvent&el=p"},
  };
  for (const Case& c : cases) {
    const std::string body = c.event->requestBody("{0a1b}", "PX-QMBOV-7", c.label);
    EXPECT_EQ(body, kHead + c.tail) << c.tail;
    // Every call builds afresh.
    EXPECT_EQ(c.event->requestBody("{0a1b}", "PX-QMBOV-7", c.label), body);
  }
}

TEST(TrackerBody, ValuesArePercentEncodedSoLabelsCannotAddFields) {
  EXPECT_EQ(percentEncoded("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so the two cannot be
  // confused in a form body.
  EXPECT_EQ(percentEncoded("a b:c&d=e/f+g%"), "a%20b%3Ac%26d%3De%2Ff%2Bg%25");
  // Encoding goes byte by byte: the two UTF-8 bytes of one letter give two escapes, and a small
  // value keeps its leading zero, as in %01.
  EXPECT_EQ(percentEncoded("\xc3\xa9\x01"), "%C3%A9%01");
  WorkflowCompletedEvent event;
  // The client id is encoded as well as the label, so an "&" or "=" in either stays inside its own
  // field.
  EXPECT_EQ(event.requestBody("x&tid=evil", "PX-QMBOV-7", "a&ec=b"),
            "v=1&t=event&tid=PX-QMBOV-7&cid=x%26tid%3Devil&ec=UserDataEvents&ea=WorkflowCompleted&el=a%26ec%3Db");
}

TEST(TrackerBody, CameraInfoWithoutAModelBuildsNothing) {
  // "camera not settled" counts as well, since it contains "not set": the phrase is found anywhere
  // in the label, not just as a whole word.
  for (const std::string label : {"", "not set", "Model: not set", "camera not settled"}) {
    CameraInfoEvent event;
    EXPECT_EQ(event.requestBody("{0a1b}", "PX-QMBOV-7", label), "") << label;
  }
}

TEST(TrackerBody, TimeBasedEventCountsWholeSecondsSinceConstruction) {
  // Start times are set back from one reading of the clock, so the test needs no waiting.
  const int64_t now = TimeBasedEvent::monotonicNanoseconds();
  struct Case {
    int64_t ageNs;
    const char* value;
  };
  // Fractions are cut off, not rounded: 0.5 s gives 0 and 2.9 s gives 2. The 2.9 s case leaves a
  // tenth of a second for the body to be built before the value would become 3.
  for (const Case& c : {Case{0, "0"}, Case{500000000, "0"}, Case{2900000000, "2"}, Case{61500000000, "61"}}) {
    TimeBasedEvent event(now - c.ageNs);
    EXPECT_EQ(event.requestBody("{0a1b}", "PX-QMBOV-7", "ignored"),
              std::string(kHead) + "&ec=TimeBasedEvents&ea=SecondsSpentInApp&el=Korvel&ev=" + c.value);
  }
  // The default constructor takes its own start time, so only the action is compared here.
  EXPECT_EQ(actionOf(TimeBasedEvent().requestBody("c", "t", "")), "SecondsSpentInApp");
}

TEST(TrackerSender, PostsOneFormToTheEndpoint) {
  settingstest::LoopbackHttpServer server;
  LoopbackTracker tracker("{0a1b}", server.url());
  tracker.initialize(true);
  // Installed after initialize(), so the lines counted are those of the posts.
  DebugCapture debug;
  tracker.postEvent(std::make_shared<OsVersionEvent>(), "debian 12");
  tracker.postEvent(std::make_shared<PushButtonEvent>(), "Button Display Profiling clicked");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/collect");
  // The header is looked up in lower case, and at() throws if it is missing, which fails the test.
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, std::string(kHead) + "&ec=StartupEvents&ea=OSVersion&el=debian%2012");
  EXPECT_EQ(requests[1].body, std::string(kHead) +
                                  "&ec=PushButtonEvents&ea=ClickedBtn%3A%20Button%20Display%20Profiling%20clicked"
                                  "&el=Korvel");
  // A post that succeeds logs nothing; the failure tests below rely on that when they expect
  // exactly one line.
  EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join('|').toStdString();
  tracker.cleanup();
}

TEST(TrackerSender, DisabledDropsEverythingSilently) {
  settingstest::LoopbackHttpServer server;
  LoopbackTracker tracker("{0a1b}", server.url());
  tracker.initialize(false);
  DebugCapture debug;
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  tracker.postEvent(nullptr, "");  // dropped before the event is looked at
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(debug.lines().isEmpty());
  tracker.setEnabled(true);
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  tracker.setEnabled(false);
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  // Of the three start-up events, only the one posted between the two setEnabled() calls arrives.
  EXPECT_EQ(server.requests().size(), 1u);
  tracker.cleanup();
}

TEST(TrackerSender, NullEventRaisesAndReleasesTheLock) {
  settingstest::LoopbackHttpServer server;
  LoopbackTracker tracker("{0a1b}", server.url());
  tracker.initialize(true);
  try {
    // With sending enabled, a null event raises an exception; while disabled, as in the test
    // before, the same call returns quietly.
    tracker.postEvent(nullptr, "x");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "eventCommand");
  }
  // The lock was released: the next post goes out.
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  EXPECT_EQ(server.requests().size(), 1u);
  tracker.cleanup();
}

TEST(TrackerSender, EmptyBodyIsNotSent) {
  settingstest::LoopbackHttpServer server;
  LoopbackTracker tracker("{0a1b}", server.url());
  tracker.initialize(true);
  DebugCapture debug;
  // This label makes CameraInfoEvent return an empty body. The sender then logs one line and makes
  // no request.
  tracker.postEvent(std::make_shared<CameraInfoEvent>(), "Camera not set");
  EXPECT_TRUE(server.requests().empty());
  ASSERT_EQ(debug.lines().size(), 1);
  EXPECT_TRUE(debug.lines()[0].startsWith(QStringLiteral("HTTP BODY string"))) << debug.lines()[0].toStdString();
  tracker.cleanup();
}

TEST(TrackerSender, RefusedConnectionIsLoggedAndLost) {
  std::string closedAddress;
  {
    // The server lives just long enough to hand out an address. Once it is gone nothing of the
    // test listens there, and the connection is refused.
    settingstest::LoopbackHttpServer gone;
    closedAddress = gone.url();
  }
  LoopbackTracker tracker("{0a1b}", closedAddress);
  tracker.initialize(true);
  DebugCapture debug;
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  // The failure reaches the caller as neither an exception nor a second attempt, just as this one
  // line.
  ASSERT_EQ(debug.lines().size(), 1);
  // The part after the colon is libcurl's own text for the error, and the line break belongs to
  // the message.
  EXPECT_EQ(debug.lines()[0], QStringLiteral("curl_easy_perform() failed: Couldn't connect to server\n"));
  tracker.cleanup();
}

TEST(TrackerSender, SilentServerEndsAtTheTotalTimeOut) {
  // Without a bound the user-interface thread would wait for ever here.
  settingstest::LoopbackHttpServer server(settingstest::LoopbackHttpServer::Mode::Silent);
  LoopbackTracker tracker("{0a1b}", server.url());
  tracker.initialize(true);
  DebugCapture debug;
  tracker.postEvent(std::make_shared<StartupEvent>(), "");
  // The request did reach the server, so the time-out below comes from waiting for the answer and
  // not from connecting.
  EXPECT_EQ(server.requests().size(), 1u);
  ASSERT_EQ(debug.lines().size(), 1);
  EXPECT_EQ(debug.lines()[0], QStringLiteral("curl_easy_perform() failed: Timeout was reached\n"));
  tracker.cleanup();
}

TEST(TrackerHolder, CreationWithConsentSendsTheStartUpEvent) {
  useProductNames();
  // Consent has to be stored before create(), which sends the start-up event by itself when it
  // finds consent given.
  OndranaSettings::instance()->setAllowAnalytics(true);
  const std::string clientId = OndranaSettings::instance()->analyticsClientId().toStdString();
  settingstest::LoopbackHttpServer server;
  std::string givenTrackingId;
  Customization offering;  // the base customisation offers usage data
  // The factory stands in for the real sender and captures by reference. The server is declared
  // before the holder, so it outlives the sender that posts to it.
  auto holder = TrackerHolder::create(offering.productEdition(), [&](const std::string& trackingId, const std::string& id) {
    givenTrackingId = trackingId;
    return std::unique_ptr<ITracker>(new LoopbackTracker(id, server.url()));
  });
  ASSERT_NE(holder->tracker(), nullptr);
  EXPECT_EQ(givenTrackingId, "PX-QMBOV-7");
  // Exactly one body, before any post call of the test: it comes from create(). The stored client
  // id appears in it percent-encoded.
  ASSERT_EQ(server.bodies(), std::vector<std::string>{"v=1&t=event&tid=PX-QMBOV-7&cid=" + percentEncoded(clientId) +
                                                      "&ec=StartupEvents&ea=AppStarted&el=Korvel"});
  holder->postOsVersion();
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(actionOf(server.bodies()[1]), "OSVersion");
  holder->shutdown();
}

TEST(TrackerHolder, SwitchingOnSendsStartOsAndLanguageInOrder) {
  useProductNames();
  OndranaSettings::instance()->setAllowAnalytics(false);
  settingstest::LoopbackHttpServer server;
  Customization offering;
  DebugCapture debug;
  auto holder = TrackerHolder::create(offering.productEdition(), [&](const std::string&, const std::string& id) {
    return std::unique_ptr<ITracker>(new LoopbackTracker(id, server.url()));
  });
  // Without consent there is still a sender, merely switched off, so tracking can be turned on
  // later without a new holder.
  ASSERT_NE(holder->tracker(), nullptr);
  holder->postButtonClicked(QStringLiteral("Display Profiling"));
  EXPECT_TRUE(server.requests().empty());  // without consent not even the start-up event
  EXPECT_TRUE(debug.lines().isEmpty());

  // The sender must be enabled before the three events are posted, or it would drop them.
  holder->setTrackingEnabled(true);
  std::vector<std::string> actions;
  for (const std::string& body : server.bodies())
    actions.push_back(actionOf(body));
  EXPECT_EQ(actions, (std::vector<std::string>{"AppStarted", "OSVersion", "SystemLanguage"}));

  holder->setTrackingEnabled(true);  // again: the three again
  EXPECT_EQ(server.requests().size(), 6u);
  holder->setTrackingEnabled(false);
  holder->postSystemInfo();
  // Twice three requests so far; the post made after switching off adds none.
  EXPECT_EQ(server.requests().size(), 6u);
  holder->shutdown();
}

TEST(TrackerHolder, SuitesCustomisationSendsNothing) {
  useProductNames();
  // Consent is given on purpose, so the absence of a sender can come only from the product
  // edition.
  OndranaSettings::instance()->setAllowAnalytics(true);
  VerdantoCustomization suite;
  bool made = false;
  auto holder = TrackerHolder::create(suite.productEdition(), [&](const std::string&, const std::string&) {
    made = true;
    return std::unique_ptr<ITracker>(new RecordingTracker);
  });
  // The factory is not even called, so no sender is built and then thrown away.
  EXPECT_FALSE(made);
  EXPECT_EQ(holder->tracker(), nullptr);
  // Callers need not ask whether a sender exists: on an empty holder these calls do nothing.
  holder->setTrackingEnabled(true);
  holder->postButtonClicked(QStringLiteral("x"));
  holder->shutdown();

  // The process's own holder is the suite's: empty, and the same every time.
  TrackerHolder* process = Tracker::instance();
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process, Tracker::instance());
  EXPECT_EQ(process->tracker(), nullptr);
  process->setTrackingEnabled(true);
  process->postSystemInfo();
}

TEST(TrackerHolder, OperationsBuildTheirLabels) {
  auto* recorder = new RecordingTracker;
  TrackerHolder holder{std::unique_ptr<ITracker>(recorder)};
  // Enabled on the recorder itself. Going through the holder's setTrackingEnabled(true) would post
  // three more events ahead of the expected list.
  recorder->setEnabled(true);
  // The language label follows the default locale, so it is fixed here to get "German" on any
  // machine. It is process-wide and is set back to the C locale after the posts.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  holder.postButtonClicked(QStringLiteral("Display Profiling"));
  holder.postColorSpace(QStringLiteral("CMYK"));
  holder.postAppVersion(QStringLiteral("2.1.0.7"));
  holder.postKvDVersion(QStringLiteral("1.4"));
  holder.postVantorVersion(QStringLiteral("5.0"));
  holder.postWorkflowCompleted(QStringLiteral("Display profile: 100% done"));
  holder.postDeviceStatus(false, QStringLiteral("ZaDav 2"));
  // A name that looks like a QString placeholder must come through unchanged; filling the label
  // with chained arg() calls could replace the %1 in it.
  holder.postDeviceStatus(true, QStringLiteral("%1 Qed3"));
  holder.postSystemInfo();
  QLocale::setDefault(QLocale::c());

  // One pair for each post above, in the same order: the action as encoded in the body, then the
  // label as handed to the sender. For the button, the label appears in both.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ClickedBtn%3A%20Button%20Display%20Profiling%20clicked", "Button Display Profiling clicked"},
      {"ColorSpace", "ColorSpace: CMYK"},
      {"AppVersion", "Version: 2.1.0.7"},
      {"KvDVersion", "KvD Version: 1.4"},
      {"VantorVersion", "Vantor Version: 5.0"},
      {"WorkflowCompleted", "Display profile: 100% done"},
      {"DeviceStatus", "Device became offline: ZaDav 2"},
      {"DeviceStatus", "Device became online: %1 Qed3"},
      {"OSVersion", (QSysInfo::productType() + QSysInfo::productVersion()).toStdString()},
      {"SystemLanguage", "German"},
  };
  // Asserted so that the loop cannot index past the recorded posts.
  ASSERT_EQ(recorder->posts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actionOf(recorder->posts[i].body), expected[i].first) << i;
    EXPECT_EQ(recorder->posts[i].label, expected[i].second) << i;
  }
  holder.shutdown();
  // The recorder is read after shutdown(), which therefore has to clean up the sender without
  // deleting it; the holder deletes it when the test ends.
  EXPECT_EQ(recorder->calls.back(), "cleanup");
}
