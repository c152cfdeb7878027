// The two-pass status panel, offscreen.
#include "InstrumentsFixture.h"
#include "Localize.h"
#include "ZaDav2Status.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

using namespace instest;

namespace {

using StatusPanel = InstrumentsTest;

// Counts the panel's repaints.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

TEST_F(StatusPanel, LayoutOfThePanel) {
  ZaDav2Status panel;
  EXPECT_EQ(panel.size(), QSize(240, 20));
  EXPECT_EQ(panel.theStatus()->geometry(), QRect(0, 0, 240, 20));
  EXPECT_EQ(panel.theStatus()->alignment(), Qt::AlignCenter);
  EXPECT_TRUE(panel.theStatus()->wordWrap());
  EXPECT_EQ(panel.theStatus()->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(panel.theStatus()->text(), QString());
  EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(panel.isOpen());
}

// The measuring viewer gives the panel the width of its band; every
// instruction then stands on one line, none cut at its top or bottom.
TEST_F(StatusPanel, EveryInstructionFitsTheWidthTheHostGives) {
  QWidget band;
  band.resize(478, 89);
  auto* panel = new ZaDav2Status(&band);
  panel->setGeometry(1, 68, 476, 20);
  band.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&band));
  EXPECT_EQ(panel->size(), QSize(476, 20));
  EXPECT_EQ(panel->theStatus()->geometry(), QRect(0, 0, 476, 20));
  for (int64_t code = 0; code <= 3; ++code) {
    ZaDav2Status::SetStatus(code);
    const QString text = ZaDav2Status::statusText(code);
    ASSERT_EQ(panel->theStatus()->text(), text);
    const QFontMetrics metrics(panel->theStatus()->font());
    const QRect needed = metrics.boundingRect(panel->theStatus()->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    EXPECT_LE(needed.height(), panel->theStatus()->height()) << text.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(text), panel->theStatus()->width()) << text.toStdString();
  }
}

TEST_F(StatusPanel, EveryOpenPanelShowsTheStatusInOpeningOrder) {
  ZaDav2Status::SetStatus(1);  // none open: nothing happens
  QWidget window;
  auto* first = new ZaDav2Status(&window);
  auto* second = new ZaDav2Status(&window);
  second->move(0, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(ZaDav2Status::defaultWindow().size(), 2);
  EXPECT_EQ(ZaDav2Status::defaultWindow()[0], first);
  EXPECT_EQ(ZaDav2Status::defaultWindow()[1], second);
  EXPECT_EQ(first->theStatus()->text(), QString());

  const struct {
    int64_t code;
    QString text;
  } cases[] = {
      {0, Localize::klSpotMeasurementMode()}, {1, Localize::klMeasureOnePass()},
      {2, Localize::klMeasurePassOneOfTwo()}, {3, Localize::klMeasurePassTwoOfTwo()},
      {5, QString()},                         {-1, QString()},
  };
  for (const auto& c : cases) {
    ZaDav2Status::SetStatus(c.code);
    EXPECT_EQ(first->theStatus()->text(), c.text) << c.code;
    EXPECT_EQ(second->theStatus()->text(), c.text) << c.code;
  }
  EXPECT_EQ(ZaDav2Status::statusText(1), QStringLiteral("Measure in one pass"));
  EXPECT_EQ(ZaDav2Status::statusText(3), QStringLiteral("Measure the current row again in the opposite direction"));

  // Closing the window closes its panels: they leave the list and the centre.
  window.close();
  EXPECT_TRUE(ZaDav2Status::defaultWindow().isEmpty());
  EXPECT_TRUE(KvDeviceCenter::deviceObserverMap().empty());
  ZaDav2Status::SetStatus(2);
  EXPECT_EQ(first->theStatus()->text(), QString());
}

TEST_F(StatusPanel, TheSameTextIsNeitherSetNorRedrawn) {
  QWidget window;
  auto* panel = new ZaDav2Status(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ZaDav2Status::SetStatus(2);
  QTest::qWait(20);
  PaintCounter counter;
  panel->installEventFilter(&counter);
  ZaDav2Status::SetStatus(2);
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0);
  ZaDav2Status::SetStatus(3);
  QTest::qWaitFor([&] { return counter.paints > 0; }, 10000);
  EXPECT_GT(counter.paints, 0);
  panel->removeEventFilter(&counter);
}

TEST_F(StatusPanel, ADeviceEventWithoutADeviceShowsNA) {
  KvSimulatorAttach("Za Dav 2");
  ZaDav2Status panel;
  panel.Event_Open();
  const int64_t key = KvDeviceCenter::observerKey(static_cast<KvDeviceObserver*>(&panel));
  ASSERT_EQ(KvDeviceCenter::deviceObserverMap().count(key), 1u);
  ZaDav2Status::SetStatus(1);

  // A device event with a device leaves the label.
  settle();
  KvDeviceCenter::x_deviceObserverCallback(key, KvDeviceCenter::sharedCenter()->deviceByName(QStringLiteral("Za Dav"))->handle(), 2);
  EXPECT_EQ(panel.theStatus()->text(), Localize::klMeasureOnePass());

  KvDeviceCenter::x_deviceObserverCallback(key, 0, 7);
  EXPECT_EQ(panel.theStatus()->text(), Localize::klNA());
  EXPECT_EQ(panel.theStatus()->text(), QStringLiteral("NA"));
  ZaDav2Status::SetStatus(0);
  EXPECT_EQ(panel.theStatus()->text(), Localize::klSpotMeasurementMode());

  // After Close, neither the status nor device events reach the panel.
  panel.Event_Close();
  ZaDav2Status::SetStatus(1);
  KvDeviceCenter::x_deviceObserverCallback(key, 0, 7);
  EXPECT_EQ(panel.theStatus()->text(), Localize::klSpotMeasurementMode());
}

TEST_F(StatusPanel, APanelShownAsItsOwnWindowOpensAndCloses) {
  ZaDav2Status panel;
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  EXPECT_TRUE(panel.isOpen());
  EXPECT_EQ(ZaDav2Status::defaultWindow().size(), 1);
  panel.close();
  EXPECT_FALSE(panel.isOpen());
  EXPECT_TRUE(ZaDav2Status::defaultWindow().isEmpty());
  // Shown again, it opens again and starts with what it last showed.
  panel.show();
  EXPECT_TRUE(panel.isOpen());
  ZaDav2Status::SetStatus(1);
  EXPECT_EQ(panel.theStatus()->text(), Localize::klMeasureOnePass());
}

TEST_F(StatusPanel, APanelThatGoesAwayLeavesTheList) {
  {
    ZaDav2Status panel;
    panel.Event_Open();
    EXPECT_EQ(ZaDav2Status::defaultWindow().size(), 1);
  }
  EXPECT_TRUE(ZaDav2Status::defaultWindow().isEmpty());
  EXPECT_TRUE(KvDeviceCenter::deviceObserverMap().empty());
  ZaDav2Status::SetStatus(0);  // reaches no destroyed panel
}

} // namespace
