// The re-profiling notifications on a private session bus with a stand-in
// notification server.
#include "TrayFixture.h"

#include "myNotificationCenter.h"
#include "TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <QVariantMap>

#include <cstdlib>

using namespace traytest;

// What a desktop's notification server would do: take each notification,
// give it an id, and tell of the user's clicks.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Posted {
    QString app, summary, body;
    QStringList actions;
    uint id = 0;
  };
  QList<Posted> posted;

 public slots:
  // The id to be replaced is ignored and each call adds an entry, so the tests can count calls by
  // the size of posted.
  uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap&, int) {
    // Ids start at 1 and rise by one; 0 is not given out, as the protocol uses it for "no
    // notification".
    Posted p{app, summary, body, actions, uint(posted.size() + 1)};
    posted << p;
    return p.id;
  }
  QStringList GetCapabilities() { return {"actions", "body"}; }
};

namespace {
// Server and tray live in this one process and thread but talk through a real bus. Whatever waits
// for an answer must therefore run the event loop, or neither side gets its messages.
class TrayNotifications : public TrayTest {
 protected:
  void SetUp() override {
    TrayTest::SetUp();
    // Its socket in the test's own folder: the bus is killed at the end, and
    // a socket in /tmp would stay there.
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                              "--address=unix:dir=" + vdt::test::makeTempFolder(QStringLiteral("bus"))});
    ASSERT_TRUE(bus.waitForStarted(10000)) << "dbus-daemon is needed (scripts/install-deps.sh)";
    // The daemon prints its address on standard output (descriptor 1) once it listens, so this
    // line serves both as the address and as the sign that clients can connect.
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
    // A named connection of its own keeps the server apart from sessionBus(), which the tray uses;
    // the two are separate clients of the bus.
    serverBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QString::fromUtf8(address), "server"));
    ASSERT_TRUE(serverBus->isConnected());
    // The object is registered before the service name, so whoever sees the name also finds the
    // object behind it.
    ASSERT_TRUE(serverBus->registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus->registerService("org.freedesktop.Notifications"));
    // Qt takes the address from the environment when it first opens the session bus, so this has
    // to come after the variable is set.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  }
  void TearDown() override {
    TrayTest::TearDown();
    // This drops one reference; the connection itself is closed by its name in the next line,
    // while the bus still runs.
    serverBus.reset();
    QDBusConnection::disconnectFromBus("server");
    bus.kill();
    bus.waitForFinished(5000);
  }
  // Returns without a word when the ten seconds are over, so the caller has to check the condition
  // itself afterwards.
  void waitFor(const std::function<bool()>& done) {
    QDeadlineTimer limit(10000);
    while (!done() && !limit.hasExpired())
      QTest::qWait(10);
  }
  // Broadcasts the signal a desktop sends after a click. The fixed wait gives the tray time to
  // react, which is needed above all where the test expects no reaction and has nothing to wait
  // for.
  void click(uint id, const QString& key) {
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "ActionInvoked");
    signal << id << key;
    serverBus->send(signal);
    QTest::qWait(200);
  }

  QProcess bus;
  std::unique_ptr<QDBusConnection> serverBus;
  FakeNotificationServer server;
};
} // namespace

TEST_F(TrayNotifications, OneNotificationPerOverdueDisplayWithItsTwoButtons) {
  storeKeys({{"RemindMe", "True"}});
  // Nine days are over the one-week default and one day is not, so one of the two displays is due.
  addDisplay("Studio Left", clock.addDays(-9));
  addDisplay("Fresh", clock.addDays(-1));
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  waitFor([&] { return !server.posted.isEmpty(); });
  // Leaves time for a second, wrong notification to arrive before they are counted.
  QTest::qWait(100);
  ASSERT_EQ(server.posted.size(), 1);
  // Refers into the server's list, which may move its entries when it grows. It is therefore not
  // used after the second check below.
  const auto& n = server.posted.first();
  EXPECT_EQ(n.summary, "Studio Left");
  EXPECT_EQ(n.body, "Studio Left needs to be re-profiled.");
  EXPECT_TRUE(n.actions.contains("Profile Display"));
  EXPECT_TRUE(n.actions.contains("Dismiss"));
  EXPECT_TRUE(app->nsnc->ShouldPresentNotificationInForeground());

  // The body does nothing; the action button opens the profiling program.
  click(n.id, "default");
  EXPECT_TRUE(launched.isEmpty());
  click(n.id, "dismiss");
  EXPECT_TRUE(launched.isEmpty());
  click(n.id, tray::myNotificationCenter::kActionKey);
  waitFor([&] { return !launched.isEmpty(); });
  EXPECT_EQ(launched, QStringList({bundles + "/Verdanto Display.app/Contents/MacOS/Verdanto Display"}));
  // Another program's notification is not the tray's business.
  click(n.id + 100, tray::myNotificationCenter::kActionKey);
  EXPECT_EQ(launched.size(), 1);

  // Every check reminds again, with the same centre.
  tray::myNotificationCenter* centre = app->nsnc;
  app->CheckProfiles();
  waitFor([&] { return server.posted.size() == 2; });
  EXPECT_EQ(server.posted.size(), 2);
  EXPECT_EQ(app->nsnc, centre);
}

TEST_F(TrayNotifications, RemindersOffPostNothing) {
  storeKeys({{"RemindMe", "False"}});
  addDisplay("Studio Left", clock.addDays(-9));
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  // There is no event to wait for when nothing should come, hence a fixed time.
  QTest::qWait(300);
  EXPECT_TRUE(server.posted.isEmpty());
  // The display was found overdue, so the missing notification comes from the setting and not from
  // a check that did not run.
  EXPECT_TRUE(app->redIcon);
}

#include "NotificationTest.moc"
