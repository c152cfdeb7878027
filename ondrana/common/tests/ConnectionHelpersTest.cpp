/*
 * Checks the connection helpers by their effects: a signal is emitted and the receiver's list
 * shows which connections exist, while a temporary message handler collects the debug lines. The
 * handler and the checking switch are process-wide, so a test that changes them has to put them
 * back for the tests that follow.
 */
#include "common/ConnectionHelpers.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class Emitter : public QObject {
  Q_OBJECT
 signals:
  void fired(int value);
  void other();
};

class Receiver : public QObject {
  Q_OBJECT
 public:
  // Holds one entry per delivery, so a doubled connection shows as a repeated value.
  QList<int> received;
 public slots:
  void take(int value) { received << value; }
};

// Debug lines written through Qt's message output while the object lives.
class DebugLines {
 public:
  // The handler has to be a plain function pointer, so the lambda captures nothing and reaches the
  // lines through a static list. That list outlives each object and is therefore emptied here.
  // Messages of other types, such as Qt's connection warnings, are dropped.
  DebugLines() {
    all().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtDebugMsg)
        all() << text;
    });
  }
  ~DebugLines() { qInstallMessageHandler(previous_); }
  static QStringList& all() {
    static QStringList lines;
    return lines;
  }

 private:
  QtMessageHandler previous_;
};

// QCoreApplication keeps a reference to argc and uses argv while it lives, so both are kept at
// file scope.
int argc = 1;
char arg0[] = "ondrana_common_tests";
char* argv[] = {arg0, nullptr};

} // namespace

TEST(AssertConnect, ConnectsByTheCodedSignatureStrings) {
  Emitter sender;
  Receiver receiver;
  // SIGNAL and SLOT put the digits 2 and 1 before the signature, which makes this the same
  // connection as the literal strings below.
  assertConnect(&sender, SIGNAL(fired(int)), &receiver, SLOT(take(int)), Qt::AutoConnection);
  assertConnect(&sender, "2fired(int)", &receiver, "1take(int)");
  emit sender.fired(7);
  // Two connections, as two string connects would make.
  EXPECT_EQ(receiver.received, (QList<int>{7, 7}));
}

TEST(AssertConnect, PassesTheConnectionTypeThrough) {
  // The queued call is delivered by the event loop, which needs an application object.
  QCoreApplication app(argc, argv);
  Emitter sender;
  Receiver receiver;
  assertConnect(&sender, "2fired(int)", &receiver, "1take(int)", Qt::QueuedConnection);
  emit sender.fired(3);
  // Still empty after the emit: this is what tells a queued connection from a direct one.
  EXPECT_TRUE(receiver.received.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.received, QList<int>{3});
}

TEST(AssertConnect, AnUnknownNameLeavesNoConnectionAndNoLineOfItsOwn) {
  Emitter sender;
  Receiver receiver;
  DebugLines lines;
  // Qt's own warnings may appear here, so the test looks only for lines with the helpers' prefix.
  assertConnect(&sender, "2fired(int)", &receiver, "1missing(int)");
  assertConnect(nullptr, "2fired(int)", &receiver, "1take(int)");
  emit sender.fired(1);
  EXPECT_TRUE(receiver.received.isEmpty());
  EXPECT_TRUE(lines.all().filter(QStringLiteral("ASSERT_")).isEmpty());
}

TEST(AssertDisconnect, BreaksTheNamedConnectionSilently) {
  Emitter sender;
  Receiver receiver;
  assertConnect(&sender, "2fired(int)", &receiver, "1take(int)");
  DebugLines lines;
  assertDisconnect(&sender, "2fired(int)", &receiver, "1take(int)");
  emit sender.fired(5);
  EXPECT_TRUE(receiver.received.isEmpty());
  EXPECT_TRUE(lines.all().isEmpty());
}

TEST(AssertDisconnect, ReportsWhatFoundNothingToBreakOrHadANullArgument) {
  Emitter sender;
  Receiver receiver;
  assertConnect(&sender, "2fired(int)", &receiver, "1take(int)");
  // The failure line repeats the coded strings, leading digits included.
  const char* failed = "ASSERT_DISCONNECT failed 2other() 1take(int)";
  const char* nulls = "ASSERT_DISCONNECT, one or more parameters were NULL";
  const struct {
    const QObject* sender;
    const char* signal;
    const QObject* receiver;
    const char* method;
    const char* line;
  } cases[] = {
      {&sender, "2other()", &receiver, "1take(int)", failed},
      {nullptr, "2fired(int)", &receiver, "1take(int)", nulls},
      {&sender, nullptr, &receiver, "1take(int)", nulls},
      {&sender, "2fired(int)", nullptr, "1take(int)", nulls},
      {&sender, "2fired(int)", &receiver, nullptr, nulls},
  };
  for (const auto& c : cases) {
    // A new collector for each case empties the list, so the comparison sees that case's line
    // alone.
    DebugLines lines;
    assertDisconnect(c.sender, c.signal, c.receiver, c.method);
    EXPECT_EQ(lines.all(), QStringList{QString::fromLatin1(c.line)}) << c.line;
  }
  // None of them touched the real connection.
  emit sender.fired(9);
  // Exactly one 9 shows that the null arguments were not taken as wildcards.
  EXPECT_EQ(receiver.received, QList<int>{9});
}

TEST(AssertDisconnect, WithCheckingOffAFailedDisconnectionIsQuiet) {
  Emitter sender;
  Receiver receiver;
  // Nothing is connected here, so the first call fails quietly and the second is reported for its
  // null receiver.
  connectionCheckingEnabled = false;
  DebugLines lines;
  assertDisconnect(&sender, "2fired(int)", &receiver, "1take(int)");
  assertDisconnect(&sender, "2fired(int)", nullptr, "1take(int)");
  connectionCheckingEnabled = true;
  // The null check does not depend on the switch.
  EXPECT_EQ(lines.all(), QStringList{QStringLiteral("ASSERT_DISCONNECT, one or more parameters were NULL")});
}

#include "ConnectionHelpersTest.moc"
