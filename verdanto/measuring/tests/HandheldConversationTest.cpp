// The conversation with the handheld instrument around each row: what the
// canvas sends before a row by generation and mode, the pass state it shows,
// the wait light between two passes, the return to the first pass after a
// refused row, and the instrument's own mode changes.
#include "CanvasFixture.h"

#include "KvDeviceRef.h"
#include "TheDeviceSelection.h"
#include "ZaDav2Status.h"

using namespace canvastest;
namespace H = KvDeviceHelper;

namespace {

// Tests point the one listener at an instrument, clear it just before the step under test and then
// compare what that step made the canvas send. Without the clear, commands from earlier steps
// would be counted too.
class HandheldConversationTest : public CanvasTest {
 protected:
  // The attribute commands the instrument received, as "key=value".
  QStringList attributesSent() const {
    QStringList out;
    // Order and repeats are kept, so comparing with a list checks the sequence as well as the
    // content, and count() can show that a key was sent once.
    for (const auto& c : listener.sent(QStringLiteral("SetAttribute")))
      out << c.arguments.join(QLatin1Char(' '));
    return out;
  }
  instest::Listener listener;
};

// Spells a command as attributesSent() does, with the arguments joined by one blank:
// PatchesPerLine and 24 give "Key=PatchesPerLine Value=24". The two spellings must stay alike, or
// the checks for absent commands would pass without testing anything.
QString set(const char* key, const QString& value) {
  return QStringLiteral("Key=%1 Value=%2").arg(QString::fromLatin1(key), value);
}

TEST_F(HandheldConversationTest, EachRowIsPreparedByGenerationAndMode) {
  const struct {
    const char* model;
    const char* mode;
    // Compared in order. The 24 patches per line are the columns given to makeChart below and
    // change with them.
    QStringList sent;
    // The pass shown before the row is read: 0 for single patches, 1 for a row read in one scan, 2
    // for the first of two scans.
    int64_t pass;
  } cases[] = {
      {"Za Dav 1", "ScanningReflectance", {}, 1},
      {"Za Dav 2",
       "ScanningReflectanceDual",
       {set("RecognitionKey", "RecognitionPosition"), set("PatchesPerLine", "24"), set("ScanDirectionKey", "1")},
       2},
      {"Za Dav 2", "ScanningReflectance", {set("RecognitionKey", "RecognitionPosition"), set("PatchesPerLine", "24")}, 1},
      {"Za Dav 3", "ScanningReflectance", {set("RecognitionKey", "RecognitionPosition"), set("PatchesPerLine", "24")}, 1},
      {"Za Dav 2", "SingleReflectance", {}, 0},
  };
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 3, 24, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.model << " " << c.mode);
    KvSimulatorDetachAll();
    settle();
    auto dav = handheld(c.model, c.mode);
    ASSERT_NE(dav, nullptr);
    openCanvas();
    show(printed);
    // The instrument's first change report after the chart is shown
    // prepares the row once; what follows are changes of row.
    canvas->ZaDav2Updated();
    settle();
    listener.watchCommands(dav->name()->toText());
    // Every change of row prepares the instrument anew.
    for (int64_t row : {2, 3}) {
      listener.clear();
      canvas->setSelectedRow(row);
      settle();
      EXPECT_EQ(attributesSent(), c.sent);
      EXPECT_EQ(canvas->qeMeasurementPass(), c.pass);
    }
    canvas->Event_Close();
    canvas.reset();
    KvDeviceCenter::resetForTests();
  }
}

TEST_F(HandheldConversationTest, NothingIsPreparedWhileMeasuringIsOffOrForAnotherFamilysChart) {
  auto dav = handheld("Za Dav 2", "ScanningReflectanceDual");
  ASSERT_NE(dav, nullptr);
  listener.watchCommands(QStringLiteral("Za Dav"));
  for (const int32_t layout : {4, 8, 13}) {
    SCOPED_TRACE(layout);
    openCanvas();
    show(makeChart(layout, 1, 3, 4, 0));
    // Each layout leaves one reason for silence: 4 is a handheld chart with measuring off, while 8
    // and 13 are charts of the table and the reader with measuring on.
    canvas->setMeasurementActive(layout != 4);
    listener.clear();
    canvas->setSelectedRow(2);
    canvas->ZaDav2Updated();
    settle();
    EXPECT_TRUE(attributesSent().isEmpty());
    canvas->Event_Close();
    canvas.reset();
  }
}

TEST_F(HandheldConversationTest, TheWaitLightPointsOppositeToTheFirstScan) {
  const struct {
    int behaviour;
    const char* light;
  } cases[] = {{KV_SIM_READ_NORMAL, "IndicatorLedWait4RightScan"}, {KV_SIM_READ_REVERSED, "IndicatorLedWait4LeftScan"}};
  TheDeviceSelection::CurrentMMode = 2;
  const auto printed = makeChart(4, 1, 2, 4, 2);
  printPages(printed);
  auto dav = handheld("Za Dav 2", "ScanningReflectanceDual");
  ASSERT_NE(dav, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.light);
    openCanvas();
    show(printed);
    canvas->ZaDav2Updated();
    settle();
    KvSimulatorScriptNextReading("Za Dav", c.behaviour, 0);
    scan(QStringLiteral("Za Dav"), 0, 0);
    ASSERT_TRUE(messages.empty()) << messages.front();
    // One scan of two is in: the pass has gone from 2 to 3, which stands for waiting for the
    // second scan.
    EXPECT_EQ(canvas->qeMeasurementPass(), 3);
    EXPECT_EQ(attribute(dav, "IndicatorLedKey"), QString::fromLatin1(c.light));
    EXPECT_EQ(ZaDav2Status::statusText(3), ZaDav2Status::statusText(canvas->qeMeasurementPass()));
    canvas->Event_Close();
    canvas.reset();
  }
}

TEST_F(HandheldConversationTest, AWrongFirstPassReturnsToTheFirstPassWithTheWrongRowLight) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 3, 4, 1);
  printPages(printed);
  auto dav = handheld("Za Dav 2", "ScanningReflectanceDual");
  ASSERT_NE(dav, nullptr);
  openCanvas();
  show(printed);
  canvas->ZaDav2Updated();
  settle();
  listener.watchCommands(QStringLiteral("Za Dav"));
  listener.clear();
  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_WRONG_ROW, 0);
  scan(QStringLiteral("Za Dav"), 0, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), H::kvWrongRowMeasured);
  // A good first scan would have led to 3. The refused one leaves the canvas at 2, with row 1
  // still selected and none of its patches stored.
  EXPECT_EQ(canvas->qeMeasurementPass(), 2);
  EXPECT_EQ(canvas->getSelectedRow(), 1);
  EXPECT_EQ(measuredOnPage(0), 0);
  EXPECT_EQ(attribute(dav, "IndicatorLedKey"), QStringLiteral("IndicatorLedWrongRow"));
  EXPECT_EQ(attribute(dav, "ScanDirectionKey"), QStringLiteral("1"));
  // The key's last value can't show whether the direction was switched to 2 and then put back, so
  // the commands themselves are searched.
  EXPECT_FALSE(attributesSent().contains(set("ScanDirectionKey", "2")));

  // The same row read properly in both passes is then stored.
  messages.clear();
  // The wrong-row script was used up by the refused scan. The first scan here is checked and the
  // second stored, which gives the 4 patches of one row and moves the selection from 1 to 2;
  // scan() counts rows from 0, the canvas from 1.
  scan(QStringLiteral("Za Dav"), 0, 0);
  scan(QStringLiteral("Za Dav"), 0, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(measuredOnPage(0), 4);
  EXPECT_EQ(canvas->getSelectedRow(), 2);
}

TEST_F(HandheldConversationTest, TheInstrumentsModeChangePreparesTheRowOnceAndOnlyForLaterGenerations) {
  const struct {
    const char* model;
    bool prepares;
  } cases[] = {{"Za Dav 2", true}, {"Za Dav 1", false}};
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 3, 4, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    KvSimulatorDetachAll();
    settle();
    // Both models start in this mode, so the mode set later is a real change for either, and the
    // first generation's silence isn't due to an unchanged mode.
    auto dav = handheld(c.model, "ScanningReflectance");
    ASSERT_NE(dav, nullptr);
    openCanvas();
    show(printed);
    // The canvas learns the instrument's present mode from a first report.
    KvSimulatorSetAttribute("Za Dav", "Owner", "first");
    settle();
    listener.watchCommands(QStringLiteral("Za Dav"));
    listener.clear();
    dav->doSetMode(KvStringRef::fromText(QString::fromLatin1(c.prepares ? "ScanningReflectanceDual" : "SingleReflectance")));
    settle();
    const QStringList first = attributesSent();
    if (c.prepares) {
      EXPECT_EQ(first.count(set("PatchesPerLine", "4")), 1);
      EXPECT_EQ(canvas->qeMeasurementPass(), 2);
    } else {
      EXPECT_TRUE(first.isEmpty());
    }
    // Another change report with the same mode prepares nothing.
    listener.clear();
    // Owner goes from "first" to "test", so an attribute does change while the mode stays as it
    // is.
    KvSimulatorSetAttribute("Za Dav", "Owner", "test");
    settle();
    EXPECT_TRUE(attributesSent().isEmpty());
    canvas->Event_Close();
    canvas.reset();
    KvDeviceCenter::resetForTests();
  }
}

} // namespace
