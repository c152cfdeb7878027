#pragma once
// Test helpers: a private session bus and fake services on it.

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

// A screen saver service; register it from a thread of its own so that
// blocking calls of the code under test are served.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  struct Counts {
    int inhibits = 0;
    int uninhibits = 0;
    int activity = 0;
    int active = 0;
    QString application;
    QString reason;
    quint32 lastReleased = 0;
  };
  Counts counts() {
    QMutexLocker lock(&mutex_);
    return counts_;
  }

 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    QMutexLocker lock(&mutex_);
    ++counts_.inhibits;
    ++counts_.active;
    counts_.application = application;
    counts_.reason = reason;
    return 1000 + counts_.inhibits;
  }
  void UnInhibit(uint cookie) {
    QMutexLocker lock(&mutex_);
    ++counts_.uninhibits;
    --counts_.active;
    counts_.lastReleased = cookie;
  }
  void SimulateUserActivity() {
    QMutexLocker lock(&mutex_);
    ++counts_.activity;
  }

 private:
  QMutex mutex_;
  Counts counts_;
};


// A dbus-daemon of this test alone; stopped with the object.
class PrivateSessionBus {
 public:
  static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }
  // The bus address, empty when the daemon did not start.
  QString start() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000))
      return QString();
    return QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateSessionBus() {
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.kill();
      daemon_.waitForFinished(5000);
    }
  }

 private:
  QProcess daemon_;
};

// A private bus for each test and, once asked, a fake service on it, served
// from a thread of its own; both stop with the test.
class PrivateBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateSessionBus::available())
      GTEST_SKIP() << "dbus-daemon is not installed on this machine";
    address_ = bus_.start();
    ASSERT_FALSE(address_.isEmpty());
  }
  void TearDown() override {
    if (serviceThread_.isRunning()) {
      // The fake leaves the connection's object tree before the connection
      // closes: the bus thread closes it later, and would otherwise still
      // reach for the fake while the test deletes it.
      QDBusConnection(QStringLiteral("fake-service")).unregisterObject(path_);
      QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
      serviceThread_.quit();
      serviceThread_.wait();
    }
  }
  // Moves the fake to the service thread and offers it under the name and path.
  void serve(QObject* fake, const QString& service, const QString& path) {
    fake->moveToThread(&serviceThread_);
    serviceThread_.start();
    QDBusConnection connection = QDBusConnection::connectToBus(address_, QStringLiteral("fake-service"));
    ASSERT_TRUE(connection.isConnected());
    ASSERT_TRUE(connection.registerService(service));
    ASSERT_TRUE(connection.registerObject(path, fake, QDBusConnection::ExportAllSlots));
    path_ = path;
  }

  PrivateSessionBus bus_;
  QString address_;
  QString path_;
  QThread serviceThread_;
};

class ScreenSaverBusTest : public PrivateBusTest {
 protected:
  void TearDown() override {
    PrivateBusTest::TearDown();
    fake_.reset();
  }
  void startService() {
    fake_ = std::make_unique<FakeScreenSaver>();
    serve(fake_.get(), QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"));
  }

  std::unique_ptr<FakeScreenSaver> fake_;
};
