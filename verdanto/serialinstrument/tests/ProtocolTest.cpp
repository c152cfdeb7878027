// The line protocol against the simulated instrument on a pseudo-terminal.
#include "OculaFixture.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "KvDeltaE.h"
#include "OculaModule.h"
#include "OculaPoller.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

using ocutest::OculaTest;
using ocutest::RecordingReceiver;

namespace {

// Gets the expected colour by handing the four ink values to KvSimulatorPrintLab through the
// binder, which fills the three Lab numbers in place. The tests therefore compare a reading with
// computed values, not with figures typed in here.
std::array<double, 3> pressLab(const std::array<double, 4>& cmyk, int condition) {
  std::array<double, 3> lab{};
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintLab), cmyk.data(),
                                   int64_t(condition), lab.data());
  return lab;
}

// Keeps the line speed of each greeting command, in the order sent. The two lists are read in
// step, so speedsHeard must hold one entry for every recorded command. For the commands "; 0", ";
// 43", "; 0" heard at 9600, 9600 and 19200 the result is 9600, 19200.
QList<qint32> greetingSpeeds(const OculaSimulator& sim) {
  QList<qint32> out;
  const QStringList c = sim.commands();
  const QList<qint32> s = sim.speedsHeard();
  for (int i = 0; i < c.size(); ++i)
    if (c.at(i) == "; 0")
      out << s.at(i);
  return out;
}

} // namespace

TEST(OculaFields, ColonsGoAnywhereAndTwoBlanksMakeAnEmptyField) {
  // A colon is dropped and does not separate: "1:1 0" becomes "11" and "0", not three fields.
  // Blanks at either end vanish, while two blanks inside the line leave an empty field, which
  // shifts the position of everything after it. A line with nothing but blanks and colons has no
  // fields at all.
  const struct {
    const char* reply;
    QStringList fields;
  } cases[] = {
      {"11: 0", {"11", "0"}},
      {"1:1 0", {"11", "0"}},
      {"  7 1  ", {"7", "1"}},
      {"a  b", {"a", "", "b"}},
      {"", {}},
      {" : ", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ocula::fields(c.reply), c.fields) << c.reply;
}

TEST_F(OculaTest, ConnectsAtTheFirstSpeedAndKeepsTheIdentity) {
  ASSERT_TRUE(ocula->Connect(sim.portName()));
  EXPECT_TRUE(ocula->isConnected());
  // The whole list is compared, so the order counts (greeting, identity, filter 1) and one extra
  // command during Connect fails the test.
  EXPECT_EQ(sim.commands(), QStringList({"; 0", "; 43", "; 178 1"}));
  EXPECT_EQ(sim.speedsHeard().value(0), 9600);
  EXPECT_EQ(ocula->GetFilter(), 1);
  EXPECT_EQ(ocula->getSerialNumber(), OculaSimulator::kSerial);
  EXPECT_EQ(ocula->getSoftwareRelease(), OculaSimulator::kRelease);
  // The identity line carries the date as five separate numbers: year, month, day, hour and
  // minute.
  EXPECT_EQ(ocula->getProductionDate(), QDateTime(QDate(2019, 4, 23), QTime(15, 42)));
  ASSERT_NE(Ocula::Poller, nullptr);
  EXPECT_TRUE(Ocula::Poller->isActive());
  EXPECT_TRUE(ocula->isOpen());
  EXPECT_EQ(ocula->baudRate(), 9600);
  // 8N1 with both kinds of flow control on the line itself.
  const OculaSimulator::LineSettings line = sim.lineSettings();
  EXPECT_TRUE(line.eightBits);
  EXPECT_FALSE(line.parity);
  EXPECT_FALSE(line.twoStopBits);
  EXPECT_TRUE(line.rtsCts);
  EXPECT_TRUE(line.xonXoff);
}

TEST_F(OculaTest, AnInstrumentAtOneSpeedIsFoundWithoutClosingTheLine) {
  sim.answerOnlyAt(38400);
  ASSERT_TRUE(ocula->Connect(sim.portName()));
  // The master side sees the line's own speed change at each attempt.
  EXPECT_EQ(greetingSpeeds(sim), QList<qint32>({9600, 19200, 57600, 38400}));
  // The speeds are not tried in rising order. 38400 comes fourth, after three attempts that got no
  // usable answer, and the port must stay at the speed that worked.
  EXPECT_EQ(ocula->baudRate(), 38400);
  EXPECT_EQ(sim.filter(), 1);
}

TEST_F(OculaTest, AnotherInstrumentKindFailsEverySpeed) {
  sim.setKind(5);
  EXPECT_FALSE(ocula->Connect(sim.portName()));
  EXPECT_FALSE(ocula->isConnected());
  // This instrument greets correctly, so the identity is asked for at each speed. The kind is
  // rejected only after that, before any filter command goes out and without keeping the serial
  // number or the date.
  EXPECT_EQ(heard("; 43").size(), Ocula::speeds().size());
  EXPECT_EQ(greetingSpeeds(sim), Ocula::speeds());
  EXPECT_TRUE(heard("; 178").isEmpty());
  EXPECT_EQ(ocula->getSerialNumber(), "");
  EXPECT_FALSE(ocula->getProductionDate().isValid());
}

TEST_F(OculaTest, AGreetingOtherThanElevenLeadsToNoIdentityQuestion) {
  // The first field must be exactly 11. "110" begins with the right digits and "x 11" has the
  // right number in the second field, and both must fail.
  const char* greetings[] = {"12 0", "110", "x 11"};
  for (const char* g : greetings) {
    sim.clearRecord();
    sim.setGreeting(g);
    EXPECT_FALSE(ocula->Connect(sim.portName())) << g;
    EXPECT_TRUE(heard("; 43").isEmpty()) << g;
  }
}

TEST_F(OculaTest, BadIdentitiesFailThatSpeedWithoutHarm) {
  // Builds an identity line field by field: the first answer, 18 fillers, the serial number 77,
  // the release 1.0, five date fields and the kind make 27. With three extra zeros the line has
  // the accepted 30 fields, with two it has 29. The check below guards this count, since a wrong
  // one would make the cases fail for another reason than the one intended.
  auto identity = [](const QString& first, const QString& date, const QString& kind, int extra) {
    QString line = first;
    for (int i = 2; i <= 19; ++i)
      line += " 65";
    line += " 77 1.0 " + date + " " + kind;
    for (int i = 0; i < extra; ++i)
      line += " 0";
    return line;
  };
  ASSERT_EQ(Ocula::fields(identity("49", "2019 4 23 15 42", "6", 3)).size(), 30);
  const QString cases[] = {
      identity("49", "2019 4 23 15 42", "6", 2),   // 29 fields
      identity("48", "2019 4 23 15 42", "6", 3),   // another answer
      identity("49", "2019 4 23 15 42", "six", 3), // kind not a number
      identity("49", "2019 April 23 15 42", "6", 3),
      "49",
  };
  for (const QString& line : cases) {
    sim.setIdentity(line);
    EXPECT_FALSE(ocula->Connect(sim.portName())) << line.toStdString();
    EXPECT_FALSE(ocula->isConnected());
  }
  // The same builder with nothing altered must connect on the same object. This shows that the
  // cases above failed through their one change and that a failed attempt leaves nothing behind
  // that blocks the next.
  sim.setIdentity(identity("49", "2019 4 23 15 42", "6", 3));
  EXPECT_TRUE(ocula->Connect(sim.portName()));
  EXPECT_EQ(ocula->getSerialNumber(), "77");
}

TEST_F(OculaTest, ColonsSplitLinesAndTrailingBytesStillConnect) {
  const std::function<void()> variants[] = {
      [this] { sim.setColons(true); },
      [this] { sim.setSplitLines(true); },
      [this] { sim.setTrailingBytes(true); },
  };
  for (const auto& setUp : variants) {
    // Each variant starts from plain replies, so the three disturbances are tested one at a time.
    sim.setColons(false);
    sim.setSplitLines(false);
    sim.setTrailingBytes(false);
    setUp();
    // Drops the connection made under the previous variant, so that Connect goes through the whole
    // handshake again with the new one.
    ocula->Disconnect();
    ASSERT_TRUE(ocula->Connect(sim.portName()));
    EXPECT_EQ(ocula->getSerialNumber(), OculaSimulator::kSerial);
  }
}

TEST_F(OculaTest, ASilentLineFailsAfterEverySpeed) {
  sim.setSilent(true);
  EXPECT_FALSE(ocula->Connect(sim.portName()));
  // Silence at one speed must not end the search: the greeting goes out at each speed, and without
  // an answer nothing further is asked.
  EXPECT_EQ(greetingSpeeds(sim).size(), Ocula::speeds().size());
  EXPECT_TRUE(heard("; 43").isEmpty());
}

TEST_F(OculaTest, APortThatDoesNotOpenFailsQuietly) {
  EXPECT_FALSE(ocula->Connect(sim.portName() + "-missing"));
  EXPECT_FALSE(ocula->isConnected());
  EXPECT_TRUE(sim.commands().isEmpty());
}

TEST_F(OculaTest, FilterAcceptedRefusedAndUnanswered) {
  connectToSimulator();
  EXPECT_TRUE(ocula->SetFilter(3));
  EXPECT_EQ(ocula->GetFilter(), 3);
  // The list has no trace of the handshake, so this test relies on connectToSimulator leaving an
  // empty record.
  EXPECT_EQ(sim.commands(), QStringList({"; 178 3"}));

  sim.clearRecord();
  sim.refuseFilter(5);
  EXPECT_FALSE(ocula->SetFilter(5));
  EXPECT_EQ(ocula->GetFilter(), 3);
  // After the refusal of 5 the previous code 3 is sent again, so the instrument and GetFilter
  // agree on the filter in use.
  EXPECT_EQ(sim.commands(), QStringList({"; 178 5", "; 178 3"}));

  // No answer is not an acceptance: the old code is sent again and kept.
  sim.clearRecord();
  sim.setFilterSilent(true);
  EXPECT_FALSE(ocula->SetFilter(2));
  EXPECT_EQ(ocula->GetFilter(), 3);
  EXPECT_EQ(sim.commands(), QStringList({"; 178 2", "; 178 3"}));
  EXPECT_TRUE(Ocula::Poller->isActive());
}

TEST_F(OculaTest, AWaitingReadingReachesTheReceiverAsTheLabOfThePatch) {
  RecordingReceiver receiver;
  receiver.RegisterOculaReceiver();
  connectToSimulator();
  // The inks are in the order C, M, Y, K on a scale of 0 to 100: bare paper, full cyan, a mixture
  // and full black.
  const std::array<double, 4> patches[] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {40, 70, 10, 5}, {0, 0, 0, 100}};
  for (const auto& patch : patches) {
    sim.setPatch(patch, 0);
    sim.triggerReading();
    // The reading is in the receiver's list as soon as Poke returns, so the test needs no wait for
    // the polling timer.
    ocula->Poke();
    ASSERT_FALSE(receiver.received.empty());
    const KvColorRefPtr got = receiver.received.back();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getColorSpace(), Vantor::kvColorSpaceLab);
    const auto lab = pressLab(patch, 0);
    // The reading travels as reflectances in text and becomes Lab only on this side, so it is
    // compared by colour difference within a small tolerance and not for equality.
    const double de = KvDeltaE::DeltaE2000(got, std::make_shared<KvColorRef>(
                                                    QVector<double>{lab[0], lab[1], lab[2]}, Vantor::kvColorSpaceLab),
                                           1, 1, 1);
    EXPECT_LT(de, 0.05) << patch[0] << " " << patch[1] << " " << patch[2] << " " << patch[3];
  }
  EXPECT_EQ(receiver.received.size(), 4u);
  EXPECT_EQ(heard("; 184 9 0").size(), 4);
}

TEST_F(OculaTest, NoWaitingReadingAsksNothingMoreAndArmsTheNextCycle) {
  RecordingReceiver receiver;
  receiver.RegisterOculaReceiver();
  connectToSimulator();
  // Polling is stopped first, so that the last check proves that Poke itself started it again.
  Ocula::Poller->Stop();
  ocula->Poke();
  EXPECT_EQ(sim.commands(), QStringList({"; 7"}));
  EXPECT_TRUE(receiver.received.empty());
  EXPECT_TRUE(Ocula::Poller->isActive());
}

TEST_F(OculaTest, ShortOrGarbledReadingsDeliverNothingAndPollingGoesOn) {
  RecordingReceiver receiver;
  receiver.RegisterOculaReceiver();
  connectToSimulator();
  // The line has the proper length, 3 leading fields, 36 values and 2 closing ones, and just the
  // eleventh value is no number. It can therefore not be turned away for its length.
  QString garbled = "184 9 0";
  for (int i = 0; i < 36; ++i)
    garbled += i == 10 ? " n/a" : " 0.5";
  garbled += " 1 0";
  const std::function<void()> variants[] = {
      [this] { sim.setShortReading(true); },
      [this, garbled] { sim.setReading(garbled); },
      [this] { sim.setReading("184"); },
  };
  for (const auto& setUp : variants) {
    setUp();
    sim.triggerReading();
    Ocula::Poller->Stop();
    ocula->Poke();
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_TRUE(Ocula::Poller->isActive());
  }
  // Each variant did get as far as asking for the data, so the empty receiver comes from rejected
  // replies and not from a poll that found nothing waiting.
  EXPECT_EQ(heard("; 184 9 0").size(), 3);
}

TEST_F(OculaTest, ReflectanceFactorsGoToTheEngineUnscaled) {
  RecordingReceiver receiver;
  receiver.RegisterOculaReceiver();
  connectToSimulator();
  QString flat = "184 9 0";
  for (int i = 0; i < 36; ++i)
    flat += " 0.5";
  flat += " 1 0";
  sim.setReading(flat);
  sim.triggerReading();
  ocula->Poke();
  ASSERT_EQ(receiver.received.size(), 1u);
  // With Y at half of white, L* is 116 times the cube root of 0.5, less 16, which gives 76.07. A
  // factor wrongly divided by 100 would give about 4.5 instead. Equal reflectance at every
  // wavelength scales X, Y and Z alike, so a* and b* stay at zero.
  const QVector<double> lab = receiver.received.front()->getCoordinates();
  // A flat half reflectance is a mid grey.
  EXPECT_NEAR(lab.value(0), 76.07, 0.1);
  EXPECT_NEAR(lab.value(1), 0, 0.05);
  EXPECT_NEAR(lab.value(2), 0, 0.05);
}

TEST_F(OculaTest, DisconnectForgetsTheIdentityAndStopsPolling) {
  // Disconnect without an earlier Connect must do no harm and leave the filter at its default of
  // 1.
  ocula->Disconnect();
  EXPECT_FALSE(ocula->isConnected());
  EXPECT_EQ(ocula->GetFilter(), 1);
  connectToSimulator();
  // A code other than the default is set, since otherwise the return to 1 after Disconnect would
  // not show.
  ASSERT_TRUE(ocula->SetFilter(5));
  ocula->Disconnect();
  EXPECT_FALSE(ocula->isConnected());
  EXPECT_FALSE(ocula->isOpen());
  EXPECT_EQ(ocula->GetFilter(), 1);
  EXPECT_EQ(ocula->getSerialNumber(), "");
  EXPECT_EQ(ocula->getSoftwareRelease(), "");
  EXPECT_FALSE(ocula->getProductionDate().isValid());
  EXPECT_FALSE(Ocula::Poller->isActive());
  // A second Connect on the same object finds the instrument again.
  EXPECT_TRUE(ocula->Connect(sim.portName()));
}

TEST_F(OculaTest, ThePlatformListsNoPseudoTerminalSoTheSimulatorNamesItsPort) {
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    EXPECT_NE(info.systemLocation(), sim.portName());
  EXPECT_EQ(OculaSimulator::configuredPort(), "");
  OculaSimulator::writeSettings(sim.portName());
  EXPECT_EQ(OculaSimulator::configuredPort(), sim.portName());
  // An empty name clears the setting again, so that later tests do not find a port that is gone.
  OculaSimulator::writeSettings(QString());
  EXPECT_EQ(OculaSimulator::configuredPort(), "");
}
