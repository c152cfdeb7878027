// Raw printing and the printer-attribute query against peers on 127.0.0.1:
// jobs arrive byte for byte before sgDone(4000), refused connections and bad
// addresses report an error, answers are parsed, bounded and timed, and the
// management form lists the finder's Lanterna printers.
#include "engine/tests/EngineTestSupport.h"
#include "devicelink/tests/FakePrinter.h"
#include "devicelink/HTTPHandler.h"
#include "devicelink/Management.h"
#include "devicelink/PrintSender.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstdlib>

namespace printersending {

// Sends and waits for the end of the job, either way.
struct Job {
  // Both spies attach here, so a Job has to exist before send() is called. An error raised inside
  // send() itself, as for a refused address, is then counted too.
  explicit Job(PrintSender& sender) : done(&sender, &PrintSender::sgDone), errors(&sender, &PrintSender::sgError) {}
  // The counts run over the Job's whole life, not from this call. With jobs = 2 the wait ends at
  // the second sgDone, but a single error ends it as well, so a true result still needs a look at
  // errors. False means ten seconds passed with neither.
  bool waitEnd(int jobs = 1) {
    return vdt::test::runEventsUntil([&] { return done.count() >= jobs || !errors.isEmpty(); }, 10000);
  }
  QSignalSpy done;
  QSignalSpy errors;
};

} // namespace printersending

TEST(PrintSender, TheJobArrivesByteForByteBeforeDone) {
  fakeprinter::RawPort printer;
  PrintSender sender;
  printersending::Job job(sender);
  // Latin-1 goes out as it is; what Latin-1 lacks becomes "?".
  QString text = QStringLiteral("%!\n(caf\u00e9 \u20ac) show\n");
  // The long tail makes the job far larger than a few lines of text, so a close that dropped
  // unsent bytes would show as a short job.
  text += QString(200000, QLatin1Char('x'));
  sender.send(printer.address(), text);
  ASSERT_TRUE(job.waitEnd());
  ASSERT_TRUE(job.errors.isEmpty()) << job.errors.at(0).at(0).toString().toStdString();
  ASSERT_EQ(job.done.count(), 1);
  EXPECT_EQ(job.done.at(0).at(0).toInt(), 4000);
  // The printer's side can see the end of the connection later than the sender reports its job
  // done, so the bytes are compared only after the close has been counted there.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.closed == 1; }, 10000));
  ASSERT_EQ(printer.jobs.size(), 1);
  // In Latin-1 the é is the single byte E9 and the euro sign has no code, hence the "?"; UTF-8
  // would have sent two and three bytes. The space after \xe9 also ends the hex escape.
  EXPECT_EQ(printer.jobs.at(0), QByteArray("%!\n(caf\xe9 ?) show\n") + QByteArray(200000, 'x'));
}

// Both calls are made before the event loop turns, so the first text is still waiting when the
// second replaces it. One job and one sgDone must come of the two calls.
TEST(PrintSender, OnlyTheLastTextBeforeTheConnectionGoesOut) {
  fakeprinter::RawPort printer;
  PrintSender sender;
  printersending::Job job(sender);
  sender.send(printer.address(), QStringLiteral("first"));
  sender.send(printer.address(), QStringLiteral("second"));
  ASSERT_TRUE(job.waitEnd());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.closed == 1; }, 10000));
  EXPECT_EQ(printer.jobs, QList<QByteArray>{"second"});
  EXPECT_EQ(job.done.count(), 1);
}

TEST(PrintSender, ATextGivenWhileAJobClosesIsSentAfterIt) {
  fakeprinter::RawPort printer;
  PrintSender sender;
  printersending::Job job(sender);
  // The socket is reached as a child object of the sender, because the test has to hook into the
  // moment of connection and read the socket's state.
  auto* socket = sender.findChild<QTcpSocket*>();
  ASSERT_NE(socket, nullptr);
  // Runs after the sender wrote its text and asked for the close.
  bool late = false;
  // The queued connection puts the lambda into a later pass of the event loop, behind slots that
  // are connected directly to the same signal.
  QObject::connect(
      socket, &QTcpSocket::connected, &sender,
      [&] {
        // Another connection made with this socket emits the signal again; without the flag that
        // would queue one more "late" text.
        if (!late) {
          late = true;
          // Checks the premise of the test: if the socket were still connected here, "late" would
          // not be a text given during the close.
          EXPECT_NE(socket->state(), QAbstractSocket::ConnectedState);
          sender.send(printer.address(), QStringLiteral("late"));
        }
      },
      Qt::QueuedConnection);
  sender.send(printer.address(), QStringLiteral("early"));
  ASSERT_TRUE(job.waitEnd(2));
  EXPECT_TRUE(job.errors.isEmpty());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.closed == 2; }, 10000));
  EXPECT_EQ(printer.jobs, (QList<QByteArray>{"early", "late"}));
  EXPECT_EQ(job.done.count(), 2);
}

TEST(PrintSender, ARefusedConnectionReportsAnErrorAndTheSenderStaysUsable) {
  quint16 closedPort = 0;
  {
    // Port 0 lets the system choose a free port. The server closes at the end of the block, which
    // leaves a port number where nobody listens and a connection is refused.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    closedPort = gone.serverPort();
  }
  PrintSender sender;
  printersending::Job job(sender);
  sender.send(QStringLiteral("127.0.0.1:%1").arg(closedPort), QStringLiteral("lost"));
  ASSERT_TRUE(job.waitEnd());
  // A job ends in one way only: one error and no sgDone.
  EXPECT_EQ(job.errors.count(), 1);
  EXPECT_EQ(job.done.count(), 0);

  // The port comes from the sender when the host names none.
  fakeprinter::RawPort printer;
  sender.setPort(printer.server.serverPort());
  sender.send(QStringLiteral("127.0.0.1"), QStringLiteral("again"));
  // waitEnd() would return at once here, because the error of the first job is still in the spy;
  // the second job is therefore awaited by its sgDone alone.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return job.done.count() == 1; }, 10000));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.closed == 1; }, 10000));
  EXPECT_EQ(printer.jobs, QList<QByteArray>{"again"});
}

TEST(PrintSender, AddressesThatAreMoreThanAHostAndPortAreRefused) {
  PrintSender sender;
  // In turn: no host at all, a user name, a path, port zero, and a port above the largest possible
  // one, 65535.
  for (const char* bad : {"", "user@127.0.0.1:9100", "127.0.0.1:9100/path", "127.0.0.1:0", "127.0.0.1:99999"}) {
    // A new Job in each round starts both counts at zero, while the sender is the same one
    // throughout.
    printersending::Job job(sender);
    sender.send(QLatin1String(bad), QStringLiteral("x"));
    // No event loop runs between send() and this check, so the refusal has to be reported from
    // within send().
    EXPECT_EQ(job.errors.count(), 1) << bad;
    EXPECT_EQ(job.done.count(), 0) << bad;
  }
}

TEST(HTTPHandler, AnswerPagesAsTheirValuesAndTheCmykFlag) {
  struct Case {
    QByteArray answer;
    QStringList values;
    bool cmyk;
  };
// The length comes from sizeof, less the closing zero, so a zero byte inside the literal is kept.
// Built from the pointer alone, the array would end at that byte and the "Cut" case would test
// nothing.
#define PRINTERSENDING_BYTES(text) QByteArray(text, sizeof(text) - 1)
  // A name value counts only where it follows a closing value tag: Name1 is found after
  // "text</value>", while the same element at the very start of an answer gives nothing. The
  // keyword K is passed over, yet B behind it is still found. The flag is independent of the
  // values and can be set with an empty list.
  const Case cases[] = {
      {PRINTERSENDING_BYTES("text</value><value syntax=\"name\">Name1</value>"), {"Name1"}, false},
      {PRINTERSENDING_BYTES("<value syntax=\"name\">Only</value>"), {}, false},
      {PRINTERSENDING_BYTES("undefined-source-cmyk-text-supported"), {}, true},
      {PRINTERSENDING_BYTES("<b>undefined-source-cmyk-text-supported</b></value><value syntax=\"name\">A</value>"
                            "<value syntax=\"keyword\">K</value><value syntax=\"name\">B</value>"),
       {"A", "B"},
       true},
      // The answer ends at its first zero byte.
      {PRINTERSENDING_BYTES("x</value><value syntax=\"name\">Cut\0</value><value syntax=\"name\">Lost</value>"),
       {"Cut"},
       false},
      {QByteArray(), {}, false},
  };
#undef PRINTERSENDING_BYTES
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so a parser that left it untouched would fail
    // in every case.
    bool cmyk = !c.cmyk;
    EXPECT_EQ(HTTPHandler::parseAnswer(c.answer, cmyk), c.values) << c.answer.constData();
    EXPECT_EQ(cmyk, c.cmyk) << c.answer.constData();
  }
}

TEST(HTTPHandler, QueriesThePrinterAndParsesItsPage) {
  fakeprinter::HttpPrinter printer;
  printer.body = "<html>undefined-source-cmyk-text-supported</value><value syntax=\"name\">ColorMatch</value>"
                 "<value syntax=\"name\">Photo</value></html>";
  HTTPHandler handler;
  QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
  handler.query(Management::kAttributeQuery, printer.address());
  ASSERT_TRUE(parsed.wait(10000));
  EXPECT_EQ(parsed.at(0).at(0).toStringList(), (QStringList{"ColorMatch", "Photo"}));
  EXPECT_TRUE(parsed.at(0).at(1).toBool());
  ASSERT_EQ(printer.requests.size(), 1);
  // The whole request line is compared, so a change to the path, the order of the attributes or
  // the HTTP version shows up here.
  EXPECT_EQ(printer.requests.at(0),
            QByteArray("GET /get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,"
                       "undefined-source-rgb-text-supported HTTP/1.1"));
}

// Each block has its own handler and peer, and each expects the same end: sgDoneParsing arrives
// with an empty list, so whoever waits for an answer is released on failure too.
TEST(HTTPHandler, OversizedResetAndSilentAnswersEndEmpty) {
  enginetest::useBuiltEngine();
  {
    fakeprinter::HttpPrinter printer;
    // The body is 10 << 20 = 10485760 bytes. The inserted text is exactly 40 bytes long and
    // replaces 40, so the size stays the same. It holds a value the parser would accept, so an
    // empty list shows that the answer was dropped and not merely found without values.
    printer.body = QByteArray(10 << 20, 'v').replace(0, 40, "</value><value syntax=\"name\">Big</value>");
    HTTPHandler handler;
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    handler.query(Management::kAttributeQuery, printer.address());
    ASSERT_TRUE(parsed.wait(20000));
    EXPECT_TRUE(parsed.at(0).at(0).toStringList().isEmpty());
    // The log line tells the size limit apart from the other causes of an empty list.
    EXPECT_FALSE(enginetest::logLines(QStringLiteral("LanternaLog.txt")).filter(QStringLiteral("longer than")).isEmpty());
  }
  {
    fakeprinter::HttpPrinter printer;
    printer.reset = true;
    HTTPHandler handler;
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    handler.query(Management::kAttributeQuery, printer.address());
    ASSERT_TRUE(parsed.wait(10000));
    EXPECT_TRUE(parsed.at(0).at(0).toStringList().isEmpty());
  }
  {
    // A peer that takes the request and never answers: the transfer timeout.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    HTTPHandler handler;
    // The limit lies far below the ten seconds waited for the signal, so it is the handler's own
    // timeout that ends the query.
    handler.setTransferTimeout(300);
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    handler.query(Management::kAttributeQuery, QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    ASSERT_TRUE(parsed.wait(10000));
    EXPECT_TRUE(parsed.at(0).at(0).toStringList().isEmpty());
  }
  {
    HTTPHandler handler;
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    handler.query(Management::kAttributeQuery, QStringLiteral("evil@127.0.0.1/x"));
    // wait() counts only a signal that arrives while it runs. Even for an address refused
    // beforehand the handler must therefore answer through the event loop and not from within
    // query().
    ASSERT_TRUE(parsed.wait(10000));
    EXPECT_TRUE(parsed.at(0).at(0).toStringList().isEmpty());
  }
}

TEST(Management, ListsTheLanternaQueuesAndShowsThePrintersAnswer) {
  enginetest::useBuiltEngine();
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("management"));
  const QString list = folder + QStringLiteral("/printers.txt");
  vdt::test::writeFile(list, "printer = Lanterna 7800DN\ndriver = Brennick\n\nprinter = lanterna 7800\n\n"
                             "printer = Other\n");
  ::setenv("VDT_VANTOR_PRINTERS", list.toLocal8Bit().constData(), 1);
  // The match ignores case, while the names come back in the order and spelling given.
  EXPECT_EQ(Management::lanternaPrinters({"Lanterna 7800DN", "lanterna 7800", "Other"}),
            (QStringList{"Lanterna 7800DN", "lanterna 7800"}));
  // Nothing leaves this computer before the user names a printer.
  EXPECT_EQ(Management::kDefaultAddress, QStringLiteral("127.0.0.1"));

  // Built only after the printer list is in place: the count is checked below without an event
  // loop in between, so the constructor itself has to fill the combo box.
  Management form;
  auto* printers = form.findChild<QComboBox*>(QStringLiteral("_printerList"));
  auto* label = form.findChild<QLabel*>(QStringLiteral("label_9"));
  auto* table = form.findChild<QTableWidget*>(QStringLiteral("_profileList"));
  ASSERT_TRUE(printers && label && table);
  ASSERT_EQ(printers->count(), 2);
  EXPECT_EQ(printers->itemText(0), QStringLiteral("Lanterna 7800DN"));
  EXPECT_EQ(printers->itemText(1), QStringLiteral("lanterna 7800"));
  EXPECT_EQ(label->text(), QStringLiteral("Select Printer:"));
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Color Space"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Management"));

  fakeprinter::HttpPrinter printer;
  printer.body = "x</value><value syntax=\"name\">ColorMatch</value><value syntax=\"name\">Photo</value>";
  QSignalSpy answered(&form, &Management::sgQueryAnswered);
  // Setting the address is enough to start a query; the test asks for none itself.
  form.setIPAddress(printer.address());
  // The request reaches the printer before the answer is parsed, so the wait also covers the two
  // rows the answer should fill.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !printer.requests.isEmpty() && table->rowCount() == 2; }, 10000));
  // item() gives null for a cell that was never filled, so both cells are checked before their
  // text is read.
  ASSERT_TRUE(table->item(0, 0) && table->item(1, 0));
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("ColorMatch"));
  EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Photo"));
  // A new query keeps the header labels.
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Printer"));
  EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("IP Address"));

  // A scheduled query asks the same printer again.
  const int before = printer.requests.size();
  // The number of requests was taken before this call, so the earlier query cannot satisfy the
  // wait.
  form.scheduleQuery(10);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.requests.size() > before; }, 10000));

  vdt::test::writeFile(list, "printer = Other\n");
  // The variable still names the same file, so a second form shows what the changed list gives: an
  // empty combo box and the notice appended to the label's usual text.
  Management empty;
  EXPECT_EQ(empty.findChild<QComboBox*>(QStringLiteral("_printerList"))->count(), 0);
  EXPECT_EQ(empty.findChild<QLabel*>(QStringLiteral("label_9"))->text(),
            QStringLiteral("Select Printer:\tNo Brennick Lanterna 7800 print drivers found!"));
  ::unsetenv("VDT_VANTOR_PRINTERS");
}
