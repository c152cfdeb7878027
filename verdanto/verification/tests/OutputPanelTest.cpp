// The output panel: its members and their places, the buttons' captions, and
// the device fields filled from the simulated instruments.
#include "OutputFixture.h"

#include "InstrumentsFixture.h"
#include "KvDeviceRef.h"
#include "KvStringRef.h"
#include "kvPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>

using namespace outputtest;

namespace {

class OutputPanel : public instest::InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>(true);
    for (const char* name : {"normal", "down", "disabled"})
      skin->picture("pushbutton", name, QSize(40, 31));
    panel = std::make_unique<VerificationPrinter>();
    dialogs = std::make_shared<FakeDialogs>();
    panel->setDialogs(dialogs);
  }
  void TearDown() override {
    panel.reset();
    settle();
    skin.reset();
    InstrumentsTest::TearDown();
  }
  void typeDevice(const QString& name, const QString& serial) {
    panel->DeviceName()->setText(name);
    panel->DeviceSerialNumber()->setText(serial);
  }
  QStringList deviceFields() const {
    return {panel->DeviceName()->text(), panel->DeviceSerialNumber()->text()};
  }
  static QStringList identityOf(const QString& device) {
    auto d = centre()->deviceByName(device);
    if (!d)
      return {};
    return {d->name()->toText(), d->serialNumber()->toText()};
  }

  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<VerificationPrinter> panel;
  std::shared_ptr<FakeDialogs> dialogs;
};

TEST_F(OutputPanel, MembersAndTheirPlaces) {
  const struct {
    const char* name;
    QRect frame;
    const char* text;  // nullptr for a field or button
    bool bold;
  } members[] = {
      {"S_PrintReport", {20, 14, 250, 20}, "Print Report", true},
      {"S_Customer", {20, 44, 114, 20}, "Customer", false},
      {"CustomerName", {143, 42, 474, 22}, nullptr, false},
      {"S_PrinterInfo", {143, 74, 312, 20}, "Printer Information", false},
      {"S_Device", {20, 98, 114, 20}, "Device", false},
      {"DeviceName", {143, 97, 474, 22}, nullptr, false},
      {"S_SerialNumber", {20, 127, 114, 20}, "Serial Number", false},
      {"DeviceSerialNumber", {143, 125, 474, 22}, nullptr, false},
      {"ReportPageSetup", {143, 163, 150, 31}, nullptr, false},
      {"PrintReport", {305, 163, 150, 31}, nullptr, false},
      {"ExportReport", {467, 163, 150, 31}, nullptr, false},
      {"S_PrintQCLabel", {20, 213, 250, 20}, "Print QC Label", true},
      {"LabelPageSetup", {143, 245, 150, 31}, nullptr, false},
      {"PrintLabel", {305, 245, 150, 31}, nullptr, false},
  };
  for (const auto& m : members) {
    auto* w = panel->findChild<QWidget*>(m.name);
    ASSERT_NE(w, nullptr) << m.name;
    EXPECT_EQ(w->geometry(), m.frame) << m.name;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(label->text(), m.text);
      EXPECT_EQ(label->font().bold(), m.bold) << m.name;
      EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
      EXPECT_TRUE(field->text().isEmpty());
      EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    } else {
      EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << m.name;
    }
  }
  EXPECT_EQ(panel->size(), QSize(646, 314));
  // The tab key goes through the three fields only, top to bottom.
  auto nextTabStop = [](QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
      if (n->focusPolicy() & Qt::TabFocus)
        return n;
    return w;
  };
  EXPECT_EQ(nextTabStop(panel->CustomerName()), panel->DeviceName());
  EXPECT_EQ(nextTabStop(panel->DeviceName()), panel->DeviceSerialNumber());
  EXPECT_EQ(nextTabStop(panel->DeviceSerialNumber()), panel->CustomerName());
}

TEST_F(OutputPanel, ButtonsTakeCaptionAndColourWhenTheyOpen) {
  const struct {
    kvPushButton* button;
    const char* caption;
  } buttons[] = {{panel->LabelPageSetup(), "Label Printer Setup..."},
                 {panel->PrintLabel(), "Print"},
                 {panel->PrintReport(), "Print"},
                 {panel->ReportPageSetup(), "Report Page Setup..."},
                 {panel->ExportReport(), "Export CSV"}};
  for (const auto& b : buttons)
    EXPECT_TRUE(b.button->Caption().isEmpty());
  // Hosted at the size the verification page gives it.
  QWidget host;
  panel->setParent(&host);
  panel->setGeometry(0, 0, 617, 454);
  host.show();
  for (const auto& b : buttons) {
    EXPECT_TRUE(b.button->isOpened());
    EXPECT_EQ(b.button->Caption(), b.caption);
    EXPECT_EQ(b.button->backgroundColor(), QColor(52, 57, 66));
    // Members keep their place when the panel is resized.
    EXPECT_EQ(b.button->height(), 31);
  }
  // Every caption is drawn whole; a set-up button that needs more room takes
  // it to its left and still ends where its Print button begins, less the gap.
  host.grab();
  for (const auto& b : buttons)
    EXPECT_FALSE(b.button->lastCaptionElided()) << b.caption;
  for (kvPushButton* setup : {panel->LabelPageSetup(), panel->ReportPageSetup()}) {
    EXPECT_EQ(setup->x() + setup->width(), 293);
    EXPECT_GE(setup->x(), 20);
    EXPECT_GE(setup->width(), 150);
  }
  panel->setParent(nullptr);
}

TEST_F(OutputPanel, AReleaseInsideRunsTheCommandOutsideNothing) {
  auto* button = panel->ExportReport();
  ASSERT_TRUE(button->Event_MouseDown(5, 5));
  button->Event_MouseUp(200, 5);
  EXPECT_TRUE(dialogs->messages.isEmpty());
  ASSERT_TRUE(button->Event_MouseDown(5, 5));
  button->Event_MouseUp(5, 5);
  // No host answers: the command says so.
  EXPECT_EQ(dialogs->messages.size(), 1);
}

// The printer fields name the printer, never the instrument that measured
// the chart, whatever the chart's layout and whatever is connected.
TEST_F(OutputPanel, NoInstrumentEverBecomesThePrinter) {
  const int layouts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, -1, 19, 1000};
  for (const char* model : {"Za Dav 2", "Qe Tarvo", "Qe Sorta"}) {
    KvSimulatorDetachAll();
    settle();
    KvSimulatorAttach(model);
    settle();
    for (int layout : layouts) {
      typeDevice("typed", "1");
      panel->PreLoadDeviceInfo(layout);
      EXPECT_EQ(deviceFields(), (QStringList{"typed", "1"})) << model << " " << layout;
      // Empty, the name becomes the default print queue's; the serial
      // number is the user's to give.
      typeDevice("", "");
      panel->PreLoadDeviceInfo(layout);
      EXPECT_EQ(deviceFields(), (QStringList{QPrinterInfo::defaultPrinterName(), ""})) << model << " " << layout;
    }
  }
  EXPECT_TRUE(panel->CustomerName()->text().isEmpty());
}

} // namespace
