// The instrument panel: opening and closing, the family chosen by the chart's
// layout, the panel following the simulated instruments, its controls, and
// how it looks.
#include "Binder.h"
#include "KvDeviceCenter.h"
#include "PanelFixture.h"
#include "kvCheckButton.h"
#include "kvDeviceConnectionStatusButton.h"
#include "kvLabel.h"
#include "kvPushButton.h"
#include "kvRadioButton.h"
#include "InstrumentFramework.h"

#include <optional>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

using namespace paneltest;
using TDS = TheDeviceSelection;

namespace {

// Helpers shared by the panel tests. The current condition, the spot mode, the list of open panels
// and the UIChangeOnly guard are static members of TheDeviceSelection, so one panel's change can
// be seen on another.
class Panel : public PanelTest {
 protected:
  // The key is built from the observer base pointer. The cast matters because a base class may lie
  // at a different address from the panel itself.
  static bool observed(TheDeviceSelection* panel) {
    return KvDeviceCenter::deviceObserverMap().count(KvDeviceCenter::observerKey(static_cast<KvDeviceObserver*>(panel))) == 1;
  }
  static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3)); }
  // Tells whether a condition is greyed out in the chart reader's row or the handheld's.
  // isEnabledTo() stops at the panel, so a panel disabled as a whole does not make its conditions
  // look greyed out.
  static bool conditionEnabled(TheDeviceSelection& panel, bool chartReader, int index) {
    QWidget* radio = chartReader ? static_cast<QWidget*>(panel.rbMTypeSorta(index)) : panel.rbMType(index);
    QWidget* label = chartReader ? static_cast<QWidget*>(panel.stMTypeSorta(index)) : panel.stMType(index);
    // A radio button and its label must be greyed out together. The check is not fatal, and the
    // radio's state is returned either way.
    EXPECT_EQ(radio->isEnabledTo(&panel), label->isEnabledTo(&panel)) << "radio and label apart";
    return radio->isEnabledTo(&panel);
  }
};

TEST_F(Panel, OpeningRegistersAndListsThePanelOnceAndRaisesSetupOnce) {
  TheDeviceSelection panel;
  QSignalSpy setups(&panel, &TDS::Setup);
  // Constructing a panel does not register it; that happens in Event_Open().
  EXPECT_FALSE(observed(&panel));
  EXPECT_TRUE(TDS::mTheDeviceSelections.isEmpty());
  panel.Event_Open();
  // The repeated call must neither raise Setup again nor add a second entry to the list.
  panel.Event_Open();
  EXPECT_EQ(setups.count(), 1);
  EXPECT_EQ(TDS::mTheDeviceSelections, QVector<TDS*>{&panel});
  EXPECT_TRUE(observed(&panel));

  // It hears the handheld come and go.
  attach("Za Dav 2");
  EXPECT_TRUE(panel.isEnabled());
  // Instruments are attached by model name but detached by the family's name, so "Za Dav" removes
  // the "Za Dav 2".
  KvSimulatorDetach("Za Dav");
  settle();
  EXPECT_FALSE(panel.isEnabled());

  panel.Event_Close();
  EXPECT_TRUE(TDS::mTheDeviceSelections.isEmpty());
  EXPECT_FALSE(observed(&panel));
  // The panel was disabled when it closed. The same arrival enabled it while it was open, so
  // staying disabled shows that it no longer listens.
  attach("Za Dav 2");
  EXPECT_FALSE(panel.isEnabled()) << "a closed panel still heard the instrument";
}

TEST_F(Panel, APanelDestroyedWithoutClosingLeavesTheListAndTheCentre) {
  TDS* address = nullptr;
  {
    // The panel is destroyed at the end of this scope without Event_Close(), so its destructor has
    // to do the unregistering.
    auto panel = openPanel();
    address = panel.get();
  }
  EXPECT_TRUE(TDS::mTheDeviceSelections.isEmpty());
  EXPECT_FALSE(observed(address));
  // Both calls are static and reach the panels through the list, so an entry left behind would be
  // used here after its panel is gone.
  TDS::ChangeMMode(2, false);
  TDS::ChangeSpotMode(true, false);
}

TEST_F(Panel, ControlsStartAsLaidOut) {
  auto panel = openPanel();
  EXPECT_EQ(panel->size(), QSize(524, 62));
  EXPECT_EQ(panel->DeviceControls()->size(), QSize(378, 60));
  EXPECT_EQ(panel->DeviceControls()->count(), 4);
  EXPECT_EQ(panel->DeviceControls()->currentIndex(), 0);
  // Until a layout is set the panel has no instrument name and no picture.
  EXPECT_EQ(panel->GetDeviceName(), QStringLiteral("NA"));
  EXPECT_EQ(panel->lastImage(), QString());
  EXPECT_EQ(panel->calibrateButton()->Caption(), QStringLiteral("Calibrate"));
  EXPECT_EQ(panel->SetupQeButton()->Caption(), QStringLiteral("Setup"));
  EXPECT_EQ(panel->canceltarvobutton()->Caption(), QStringLiteral("Cancel"));
  EXPECT_EQ(panel->cancelSortabutton()->Caption(), QStringLiteral("Cancel"));
  EXPECT_FALSE(panel->canceltarvobutton()->isEnabled());
  EXPECT_FALSE(panel->cancelSortabutton()->isEnabled());
  EXPECT_TRUE(panel->calibrateButton()->isEnabled());
  EXPECT_TRUE(panel->SetupQeButton()->isEnabled());
  EXPECT_FALSE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_EQ(panel->stSpotMeasurementMode()->text(), QStringLiteral("Spot Measurement Mode"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panel->stMType(i)->text(), QStringLiteral("M%1").arg(i));
    EXPECT_EQ(panel->stMTypeSorta(i)->text(), QStringLiteral("M%1").arg(i));
    EXPECT_FALSE(panel->rbMType(i)->Value());
    EXPECT_FALSE(panel->rbMTypeSorta(i)->Value());
  }
  // An index outside 0 to 2 yields null instead of reading past the row.
  EXPECT_EQ(panel->rbMType(3), nullptr);
  EXPECT_EQ(panel->rbMTypeSorta(-1), nullptr);
  // The page panel follows the strip's width; the buttons keep to its right end.
  panel->show();
  // Qt holds back the resize event of a hidden widget, which is why the panel is shown first.
  panel->resize(600, 62);
  // The pages are 524 - 378 = 146 pixels narrower than the strip, so 600 gives 454. right() is the
  // last pixel inside a widget, hence 453 for a button flush with the edge.
  EXPECT_EQ(panel->DeviceControls()->width(), 454);
  EXPECT_EQ(panel->calibrateButton()->geometry().right(), 453);
  panel->Event_Close();
}

TEST_F(Panel, ANewPanelSwitchesSpotModeOffEverywhereAndSendsIt) {
  attach("Za Dav 2");
  auto first = openPanel();
  // Lets the command sent on opening go through before spot mode is switched on, so the two do not
  // mix.
  settle();
  TDS::ChangeSpotMode(true, true);
  settle();
  ASSERT_TRUE(first->CB_SpotMeasurementMode()->Value());
  commands.clear();

  // Opening resets the shared spot mode, so the panel already open has to drop its tick as well.
  auto second = openPanel();
  EXPECT_FALSE(TDS::GetCurrentSpotMode());
  EXPECT_FALSE(first->CB_SpotMeasurementMode()->Value());
  EXPECT_FALSE(second->CB_SpotMeasurementMode()->Value());
  settle();
  // Spot off means a scanning mode and spot on a single one. Exactly one command may go out,
  // although two panels are open.
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("ScanningReflectance")});
  first->Event_Close();
  second->Event_Close();
}

// The layout picks the page: 3, 4 and 6 the handheld's, 8 the scanning table's, 13 and 14 the
// chart reader's, and 9, 12 and -1 the empty one. The instrument then decides the name, the
// default condition and which conditions are greyed out.
TEST_F(Panel, TheChartLayoutChoosesPageNamePictureAndTheSharedDefaultCondition) {
  const struct {
    const char* model;  // nullptr: no instrument
    qint32 layout;
    int page;
    const char* name;
    const char* picture;
    // The two values differ in every case where the layout sets a default, so that the change can
    // be seen. They are equal on page 3, which leaves the shared condition alone.
    qint64 before, after;
    bool readerRow;         // the row whose selection shows the condition
    // For example, 0b011 greys out M0 and M1 and leaves M2, as for a handheld that measures M2
    // only.
    int disabledMask;       // bit i: condition i greyed out
    // In these cases a command is expected only where a "Za Dav 2" moves to M1, which needs dual
    // row scanning on that model.
    QStringList modes;      // sent to the handheld
  } cases[] = {
      {nullptr, 4, 0, "ZaDav 2", "ZaDav2Icon", 0, 1, false, 0, {}},
      {"Za Dav 1", 3, 0, "ZaDav", "ZaDavIcon", 1, 0, false, 0b010, {}},
      {"Za Dav 2", 4, 0, "ZaDav 2", "ZaDav2Icon", 0, 1, false, 0, {"ScanningReflectanceDual"}},
      {"Za Dav 2", 6, 0, "ZaDav 2", "ZaDav2Icon", 2, 1, false, 0, {"ScanningReflectanceDual"}},
      {"Za Dav 2 M2", 3, 0, "ZaDav 2", "ZaDav2Icon", 0, 2, false, 0b011, {}},
      {"Za Dav 3", 4, 0, "ZaDav 3", "ZaDav3Icon", 0, 1, false, 0, {}},
      {"Za Dav 3 LA", 6, 0, "ZaDav 3 Plus", "ZaDav3Icon", 2, 1, false, 0, {}},
      {"Qe Sorta", 13, 2, "QeSorta", "QeSortaIcon", 2, 0, true, 0b010, {}},
      {"Qe Sorta XL", 14, 2, "QeSorta XL", "QeSortaIcon", 1, 0, true, 0b010, {}},
      {"Qe Sorta 2", 13, 2, "QeSorta 2", "QeSortaIcon", 2, 1, true, 0, {}},
      {"Qe Sorta 2 XL", 14, 2, "QeSorta 2 XL", "QeSortaIcon", 0, 1, true, 0, {}},
      {"Qe Tarvo", 8, 1, "QeTarvo", "QeTarvoIcon", 2, 0, false, 0, {}},
      {nullptr, 9, 3, "NA", "", 1, 1, false, 0, {}},
      {nullptr, 12, 3, "NA", "", 2, 2, false, 0, {}},
      {nullptr, -1, 3, "NA", "", 1, 1, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model ? c.model : "none") + " / layout " + std::to_string(c.layout));
    // Each case starts with no instruments and no remembered models, or the name and default of
    // the case before could carry over. With nothing remembered, a handheld layout falls back to
    // "ZaDav 2", as the first case shows.
    KvSimulatorDetachAll();
    settle();
    KvDeviceHelper::LastUsedZaDav = 0;
    KvDeviceHelper::LastUsedQeSorta = 0;
    // Opening sends the mode (spot off): it starts from the instruments' own.
    TDS::ChangeMMode(0, false);
    if (c.model)
      attach(c.model);
    // Opening sends a mode of its own. It is settled and the record cleared before the layout is
    // set, so what is counted comes from setDeviceType().
    auto panel = openPanel();
    settle();
    TDS::ChangeMMode(c.before, false);
    commands.clear();
    panel->setDeviceType(c.layout);
    settle();
    EXPECT_EQ(panel->DeviceControls()->currentIndex(), c.page);
    EXPECT_EQ(panel->GetDeviceName(), QString::fromLatin1(c.name));
    EXPECT_EQ(panel->lastImage(), QString::fromLatin1(c.picture));
    // Tests the first character: an empty name means that no picture is expected.
    if (*c.picture) {
      EXPECT_EQ(panel->deviceIconPicture().pixelColor(5, 5), pictureColours[QString::fromLatin1(c.picture)]);
    } else {
      EXPECT_TRUE(panel->deviceIconPicture().isNull());
    }
    EXPECT_EQ(TDS::GetCurrentMMode(), c.after);
    // The selection is compared on the handheld's and the chart reader's page; for the others the
    // shared value alone is checked.
    if (c.page == 0 || c.page == 2) {
      EXPECT_EQ(selected(*panel, c.readerRow), int(c.after));
    }
    // Bit i of the mask stands for condition i. Pages 1 and 3 have a mask of 0, so there the
    // handheld's row must be fully enabled.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(conditionEnabled(*panel, c.readerRow, i), !(c.disabledMask & (1 << i))) << "M" << i;
    EXPECT_EQ(modesSent(), c.modes);
    EXPECT_TRUE(attributesSent().isEmpty());
    panel->Event_Close();
  }
}

TEST_F(Panel, TheSameLayoutTwiceLoadsThePictureOnce) {
  auto panel = openPanel();
  panel->setDeviceType(4);
  // The icon's redraw requests stand for picture loads. Layouts 4 and 3 both belong to the
  // handheld and name the same picture, so the second must not add to the count.
  const int redraws = panel->TheDeviceIcon()->redrawRequests();
  panel->setDeviceType(3);
  EXPECT_EQ(panel->TheDeviceIcon()->redrawRequests(), redraws);
  panel->setDeviceType(9);
  // Clearing the picture may ask for more than one redraw, so any increase will do.
  EXPECT_GT(panel->TheDeviceIcon()->redrawRequests(), redraws);
  EXPECT_TRUE(panel->deviceIconPicture().isNull());
  panel->Event_Close();
}

TEST_F(Panel, AConditionTheLayoutDisabledStaysDisabledUntilARefresh) {
  attach("Za Dav 1");
  auto panel = openPanel();
  settle();
  // A first-generation handheld has no M1, so this layout greys it out.
  panel->setDeviceType(3);
  EXPECT_FALSE(conditionEnabled(*panel, false, 1));
  // Selecting M1 later does not enable it.
  TDS::ChangeMMode(1, false);
  // Setting a layout can grey a condition out but does not bring it back, even when M1 is the
  // current condition and the layout is a different one.
  panel->setDeviceType(4);
  EXPECT_FALSE(conditionEnabled(*panel, false, 1));
  // A second-generation handheld's arrival refreshes the panel.
  KvSimulatorDetach("Za Dav");
  KvSimulatorAttach("Za Dav 2");
  KvDeviceHelper::getZaDav();
  settle();
  EXPECT_TRUE(conditionEnabled(*panel, false, 1));
  panel->Event_Close();
}

// The codes are passed in directly: 2 disables the panel, 1 refreshes it from the instrument's
// state, and 0 and 7 leave it as it is.
TEST_F(Panel, EventCodesDisableRefreshOrLeaveThePanel) {
  attach("Za Dav 2");
  auto panel = openPanel();
  settle();
  const auto dav = device(QStringLiteral("Za Dav"));
  ASSERT_TRUE(panel->isEnabled());
  panel->deviceUpdated(dav, 2);
  EXPECT_FALSE(panel->isEnabled());
  // The panel is disabled at this point and the handheld is ready, so a refresh caused by either
  // code would show as an enabled panel.
  panel->deviceUpdated(dav, 0);
  panel->deviceUpdated(dav, 7);
  EXPECT_FALSE(panel->isEnabled());
  panel->deviceUpdated(dav, 1);
  EXPECT_TRUE(panel->isEnabled());
  // Connected but switched off: a refresh disables it.
  dav->doEnable(false);
  settle();
  EXPECT_FALSE(dav->enabled());
  EXPECT_FALSE(panel->isEnabled());
  dav->doEnable(true);
  settle();
  EXPECT_TRUE(panel->isEnabled());
  // An update without a device changes nothing.
  panel->deviceUpdated(nullptr, 2);
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_FALSE(TDS::UIChangeOnly);
  panel->Event_Close();
}

TEST_F(Panel, TheScanningTableChangesNothingOnThePanel) {
  auto panel = openPanel();
  settle();
  // Disabled by hand, so that an event from the table that enabled the panel would be noticed.
  // Both an arrival and a changed attribute are tried.
  panel->setEnabled(false);
  attach("Qe Tarvo");
  KvSimulatorSetAttribute("Qe Tarvo", "ZaDavSerialNumber", "ZD2-9");
  settle();
  EXPECT_FALSE(panel->isEnabled());
  panel->Event_Close();
}

// A single mode turns spot on and a scanning mode turns it off. The condition moves only for model
// 1 in a dual mode, which becomes M2; model 2 keeps its condition, since a dual mode there does
// not tell M1 from M2.
TEST_F(Panel, TheHandheldsOwnModeIsAdoptedWithoutSendingAnything) {
  const struct {
    int64_t model;
    const char* mode;
    qint64 before;
    bool spot;
    qint64 after;
    bool m1Enabled;
  } cases[] = {
      {2, "SingleReflectance", 1, true, 1, true},
      {2, "SingleReflectanceDual", 1, true, 1, true},
      {2, "ScanningReflectanceDual", 0, false, 0, true},
      {2, "ScanningReflectance", 2, false, 2, true},
      {1, "SingleReflectance", 0, true, 0, false},
      {1, "SingleReflectanceDual", 0, true, 2, false},
      {1, "ScanningReflectanceDual", 1, false, 2, false},
  };
  attach("Za Dav 2");
  auto first = openPanel();
  auto second = openPanel();
  settle();
  const auto dav = device(QStringLiteral("Za Dav"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("model ") + std::to_string(c.model) + " " + c.mode);
    dav->doSetMode(KvStringRef::fromText(QString::fromLatin1(c.mode)));
    settle();
    // Fatal, because the rest of the round depends on the instrument really being in the mode
    // under test.
    ASSERT_EQ(dav->mode()->toText(), QString::fromLatin1(c.mode));
    // The starting state is set after the new mode has settled, so events of that change cannot
    // disturb it. Spot starts as the opposite of what is expected, so adopting the mode has to
    // change it.
    TDS::ChangeMMode(c.before, false);
    TDS::ChangeSpotMode(!c.spot, false);
    commands.clear();
    // The attached instrument stays a "Za Dav 2" throughout; the remembered model is what makes
    // the panel treat it as model 1 or 2.
    KvDeviceHelper::LastUsedZaDav = c.model;
    first->deviceUpdated(dav, 3);
    settle();
    EXPECT_EQ(TDS::GetCurrentSpotMode(), c.spot);
    EXPECT_EQ(TDS::GetCurrentMMode(), c.after);
    // The update went to the first panel alone, yet both panels and both rows must show the result
    // because the state is shared.
    for (TheDeviceSelection* panel : {first.get(), second.get()}) {
      EXPECT_EQ(panel->CB_SpotMeasurementMode()->Value(), c.spot);
      EXPECT_EQ(selected(*panel, false), int(c.after));
      EXPECT_EQ(selected(*panel, true), int(c.after));
    }
    EXPECT_EQ(conditionEnabled(*first, false, 1), c.m1Enabled);
    EXPECT_TRUE(commandsSent().isEmpty()) << commandsSent().join(',').toStdString();
    EXPECT_FALSE(TDS::UIChangeOnly);
  }
  first->Event_Close();
  second->Event_Close();
}

TEST_F(Panel, AHandheldThatMeasuresM2OnlyGreysOutM0AndM1) {
  attach("Za Dav 2 M2");
  auto panel = openPanel();
  // M1 is a condition this handheld cannot measure, so the refresh has to move the shared
  // condition from 1 to 2, and do so without sending a command.
  TDS::ChangeMMode(1, false);
  commands.clear();
  settle();
  EXPECT_FALSE(conditionEnabled(*panel, false, 0));
  EXPECT_FALSE(conditionEnabled(*panel, false, 1));
  EXPECT_TRUE(conditionEnabled(*panel, false, 2));
  EXPECT_EQ(TDS::GetCurrentMMode(), 2);
  EXPECT_EQ(selected(*panel, false), 2);
  EXPECT_TRUE(commandsSent().isEmpty());
  panel->Event_Close();
}

TEST_F(Panel, TheChartReadersIlluminationIsShownButNotShared) {
  attach("Qe Sorta 2");
  auto panel = openPanel();
  settle();
  TDS::ChangeMMode(0, false);
  commands.clear();
  // An illumination value of 1 selects M2 in the chart reader's row. The handheld's row and the
  // shared condition stay at M0, so the two rows may differ after a report from the reader.
  KvSimulatorSetAttribute("Qe Sorta", "IlluminationMode", "1");
  settle();
  EXPECT_EQ(selected(*panel, true), 2);
  EXPECT_EQ(selected(*panel, false), 0);
  EXPECT_EQ(TDS::GetCurrentMMode(), 0);
  EXPECT_TRUE(commandsSent().isEmpty());

  // Without a settable filter M2 is greyed out, with one it comes back.
  EXPECT_TRUE(conditionEnabled(*panel, true, 2));
  KvSimulatorSetAttribute("Qe Sorta", "PhysicalFilter", "0");
  settle();
  EXPECT_FALSE(conditionEnabled(*panel, true, 2));
  KvSimulatorSetAttribute("Qe Sorta", "PhysicalFilter", "1");
  settle();
  EXPECT_TRUE(conditionEnabled(*panel, true, 2));
  panel->Event_Close();
}

TEST_F(Panel, AFrameworkFailureDuringAnUpdateClearsTheGuard) {
  attach("Za Dav 2");
  auto panel = openPanel();
  settle();
  const auto dav = device(QStringLiteral("Za Dav"));
  // The framework is missing for as long as this object lives. The optional lets the test end that
  // early, before the panel is closed.
  std::optional<vdt::test::MissingInstrumentFramework> missing(std::in_place);
  EXPECT_THROW(panel->deviceUpdated(dav, 3), vdt::binder::FunctionNotFoundException);
  // The guard is static: left set by the exception, it would make later clicks on any panel look
  // like mirrored changes.
  EXPECT_FALSE(TDS::UIChangeOnly);
  missing.reset();
  panel->Event_Close();
}

// ---- The controls ----------------------------------------------------------------------

TEST_F(Panel, ChoosingAConditionOnOnePanelShowsItOnEveryPanelAndSendsItOnce) {
  attach("Za Dav 2");
  attach("Qe Sorta 2");
  auto first = openPanel();
  auto second = openPanel();
  first->show();
  second->show();
  settle();
  // The first panel now shows the chart reader's page while the second stays on the handheld's.
  // The layout also sets the default, M1 for this reader.
  first->setDeviceType(13);
  settle();
  ASSERT_EQ(TDS::GetCurrentMMode(), 1);
  // Back to M0, this time sending it, so that the click on M1 below is a real change for the
  // instruments too.
  TDS::ChangeMMode(0, true);
  settle();
  commands.clear();

  int changes = 0;
  for (TheDeviceSelection* panel : {first.get(), second.get()})
    for (int i = 0; i < 3; ++i) {
      // Adds 1 for an action outside the guard and 0 for one under it. All twelve radio buttons
      // are watched, so a mirrored selection that escaped the guard would push the count above 1.
      QObject::connect(panel->rbMType(i), &kvRadioButton::Action, [&changes] { changes += !TDS::UIChangeOnly; });
      QObject::connect(panel->rbMTypeSorta(i), &kvRadioButton::Action, [&changes] { changes += !TDS::UIChangeOnly; });
    }
  click(first->rbMTypeSorta(1));
  settle();
  EXPECT_EQ(changes, 1);  // the click; the mirrored selections ran under the guard
  EXPECT_EQ(TDS::GetCurrentMMode(), 1);
  for (TheDeviceSelection* panel : {first.get(), second.get()}) {
    EXPECT_EQ(selected(*panel, false), 1);
    EXPECT_EQ(selected(*panel, true), 1);
  }
  // Going from M0 to M1 changes the handheld's mode, but the chart reader's illumination stays the
  // same, so no attribute is sent.
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("ScanningReflectanceDual")});
  EXPECT_TRUE(attributesSent().isEmpty());

  // The condition already current: nothing at all.
  commands.clear();
  // Clicking the selected button must not switch it off. The second click uses the other panel and
  // the other row, which already show M1 as well.
  click(first->rbMTypeSorta(1));
  click(second->rbMType(1));
  settle();
  EXPECT_TRUE(commandsSent().isEmpty());
  EXPECT_EQ(selected(*first, true), 1);

  // M2 on the handheld row of the other panel.
  click(second->rbMType(2));
  settle();
  EXPECT_EQ(TDS::GetCurrentMMode(), 2);
  EXPECT_EQ(selected(*first, true), 2);
  // M2 is the condition that needs the reader's illumination set to 1, the same value that selects
  // M2 when the reader reports it.
  EXPECT_EQ(attributesSent(), QStringList{QStringLiteral("Key=IlluminationMode Value=1")});
  first->Event_Close();
  second->Event_Close();
}

// In the handheld's row the text depends on the model used last: models 0 and 2 mention dual row
// scanning where model 3 does not. The reader's row has texts of its own, with UV cut for M1 where
// the handheld has UV included.
TEST_F(Panel, PointingAtAConditionExplainsIt) {
  const struct {
    int64_t model;
    bool chartReader;
    int index;
    const char* text;
  } cases[] = {
      {3, false, 1, "D50, UV included"},
      {2, false, 1, "D50, UV included, requires dual row scanning"},
      {0, false, 2, "UV cut, requires dual row scanning"},
      {3, false, 2, "UV cut"},
      {3, false, 0, "UV Included"},
      {1, false, 0, "UV Included"},
      {3, true, 0, "UV Included"},
      {3, true, 1, "D50, UV cut"},
      {1, true, 2, "UV cut"},
  };
  auto panel = openPanel();
  panel->show();
  panel->setDeviceType(13);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + (c.chartReader ? " reader M" : " handheld M") + std::to_string(c.index));
    KvDeviceHelper::LastUsedZaDav = c.model;
    QWidget* radio = c.chartReader ? static_cast<QWidget*>(panel->rbMTypeSorta(c.index)) : panel->rbMType(c.index);
    QEvent enter(QEvent::Enter);
    // The event is sent straight to the button, so no real pointer is needed and the handheld's
    // row can be tested while the reader's page is in front.
    QApplication::sendEvent(radio, &enter);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.text));
    // Leaving any condition hides it.
    QEvent leave(QEvent::Leave);
    // The leave event goes to a different button from the one entered: reader index 2 is left
    // through 0, and handheld index 1 also through 0.
    QApplication::sendEvent(c.chartReader ? panel->rbMTypeSorta((c.index + 1) % 3) : panel->rbMType((c.index + 2) % 3),
                            &leave);
    // Qt hides a tooltip after a short delay, so the check is repeated until it is gone.
    QTRY_VERIFY(!QToolTip::isVisible());
  }
  panel->Event_Close();
}

TEST_F(Panel, TheSpotLabelActsLikeTheBoxAlsoWhenReleasedElsewhere) {
  attach("Za Dav 2");
  auto panel = openPanel();
  panel->show();
  settle();
  commands.clear();
  QTest::mousePress(panel->stSpotMeasurementMode(), Qt::LeftButton, {}, QPoint(5, 5));
  // The release point lies left of the label and below the 62 pixel high strip, yet the press must
  // still count as one toggle.
  QTest::mouseRelease(panel->stSpotMeasurementMode(), Qt::LeftButton, {}, QPoint(-60, 200));
  settle();
  EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("SingleReflectance")});

  click(panel->CB_SpotMeasurementMode());
  settle();
  EXPECT_FALSE(TDS::GetCurrentSpotMode());
  // The record was not cleared in between, so this is the label's command plus the one from the
  // box.
  EXPECT_EQ(modesSent().size(), 2);

  // Greyed out by the page: neither the box nor the label reacts.
  panel->SetSpotEnabled(false);
  EXPECT_FALSE(panel->stSpotMeasurementMode()->isEnabled());
  click(panel->CB_SpotMeasurementMode());
  click(panel->stSpotMeasurementMode());
  EXPECT_FALSE(TDS::GetCurrentSpotMode());
  // The label works again once the page allows it, and spot mode was still off, so this click
  // turns it on.
  panel->SetSpotEnabled(true);
  click(panel->stSpotMeasurementMode());
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  panel->Event_Close();
}

// Both buttons start disabled and disable themselves when clicked. The page enables the table's
// through settarvoMeasuring() and the reader's through setSortaCanCancel().
TEST_F(Panel, EachCancelActsOnceUntilThePageEnablesItAgain) {
  attach("Qe Sorta");
  auto panel = openPanel();
  panel->show();
  settle();
  QSignalSpy cancels(panel.get(), &TDS::CancelCalled);
  commands.clear();

  panel->setDeviceType(8);
  click(panel->canceltarvobutton());  // disabled at the start
  EXPECT_EQ(cancels.count(), 0);
  panel->settarvoMeasuring(true);
  click(panel->canceltarvobutton());
  // The button is already disabled by the first click, so the signal count stays at 1.
  click(panel->canceltarvobutton());
  EXPECT_EQ(cancels.count(), 1);
  EXPECT_FALSE(panel->canceltarvobutton()->isEnabled());
  settle();
  // Cancelling on the table's page is reported to the page alone; the attached chart reader must
  // not receive a command.
  EXPECT_TRUE(commandsSent().isEmpty());

  panel->setDeviceType(14);
  panel->setSortaCanCancel(true);
  click(panel->cancelSortabutton());
  click(panel->cancelSortabutton());
  settle();
  // The count runs on from the table's cancel, so one more signal makes 2. Here the reader is also
  // told, once.
  EXPECT_EQ(cancels.count(), 2);
  EXPECT_FALSE(panel->cancelSortabutton()->isEnabled());
  EXPECT_EQ(commandsSent(), QStringList{QStringLiteral("CancelMeasure")});
  EXPECT_TRUE(KvDeviceHelper::hasCancelledSorta);

  // No reader: the page still hears the cancel, nothing is sent.
  KvSimulatorDetachAll();
  settle();
  // Losing an instrument can disable the whole panel, and a disabled parent would swallow the
  // click.
  panel->setEnabled(true);
  commands.clear();
  panel->setSortaCanCancel(true);
  click(panel->cancelSortabutton());
  settle();
  EXPECT_EQ(cancels.count(), 3);
  EXPECT_TRUE(commandsSent().isEmpty());
  panel->Event_Close();
}

TEST_F(Panel, CalibrateAndSetupRaiseTheirEvents) {
  auto panel = openPanel();
  panel->show();
  QSignalSpy calibrations(panel.get(), &TDS::QeCalibrationCalled);
  QSignalSpy setups(panel.get(), &TDS::tarvoSetupCalled);
  // Each button sits on the page of its own family, so the matching layout is set before the
  // click. No instrument is needed for either event.
  panel->setDeviceType(3);
  click(panel->calibrateButton());
  panel->setDeviceType(8);
  click(panel->SetupQeButton());
  EXPECT_EQ(calibrations.count(), 1);
  EXPECT_EQ(setups.count(), 1);
  panel->Event_Close();
}

TEST_F(Panel, TheStatusIndicatorWatchesTheHandheldUsedLastWhenThePanelOpened) {
  KvDeviceHelper::LastUsedZaDav = 3;
  auto third = openPanel();
  KvDeviceHelper::LastUsedZaDav = 2;
  auto second = openPanel();
  // The model is read when the panel opens: the first panel keeps model 3 although model 2 was
  // remembered afterwards. Model 3 has an identity of its own, while model 2 goes by the plain
  // family name.
  EXPECT_EQ(third->ZaDavDeviceConnectionStatus()->identity(), QStringLiteral("Za Dav 3"));
  EXPECT_EQ(second->ZaDavDeviceConnectionStatus()->identity(), QStringLiteral("Za Dav"));
  third->Event_Close();
  second->Event_Close();
}

TEST_F(Panel, ThePanelShowsTheInstrumentAndItsConditionsOnTheWorkflowBackground) {
  attach("Za Dav 3");
  attach("Qe Sorta 2");
  auto panel = openPanel();
  panel->show();
  settle();
  panel->setDeviceType(6);
  // grab() renders the panel with its children into a picture, so the checks below see what is
  // really painted.
  const QImage shot = panel->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(524, 62));
  const QColor background(52, 57, 66);
  EXPECT_EQ(shot.pixelColor(300, 2), background);
  EXPECT_EQ(shot.pixelColor(20, 30), pictureColours["ZaDav3Icon"]);
  // Reads the picture at (8, 8) inside a control, mapped to panel coordinates. It is tied to this
  // first picture, so the chart reader's page maps its point separately.
  const auto at = [&](QWidget* control) { return shot.pixelColor(control->mapTo(panel.get(), QPoint(8, 8))); };
  // Layout 6 with this handheld makes M1 the default, so button 1 is on and button 0 is off.
  EXPECT_EQ(at(panel->rbMType(1)), pictureColours["RadiobuttonOn"]);
  EXPECT_EQ(at(panel->rbMType(0)), pictureColours["RadiobuttonOff"]);
  EXPECT_EQ(at(panel->CB_SpotMeasurementMode()), pictureColours["Checkbox"]);
  EXPECT_EQ(at(panel->ZaDavDeviceConnectionStatus()), pictureColours["disconnected"]);
  // The rows' backdrop is the panel's own colour.
  EXPECT_EQ(shot.pixelColor(panel->rbBackdropPro()->mapTo(panel.get(), QPoint(54, 10))), background);

  // The chart reader's page instead.
  panel->setDeviceType(13);
  // Changing the page does not alter a picture already taken, so the panel is grabbed again. M1 is
  // the default for this reader too.
  const QImage reader = panel->grab().toImage();
  EXPECT_EQ(reader.pixelColor(panel->rbMTypeSorta(1)->mapTo(panel.get(), QPoint(8, 8))),
            pictureColours["RadiobuttonOn"]);
  EXPECT_EQ(reader.pixelColor(20, 30), pictureColours["QeSortaIcon"]);
  panel->Event_Close();
}

} // namespace
