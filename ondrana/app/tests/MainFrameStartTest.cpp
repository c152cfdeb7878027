// The main window's workflow starts, start buttons, left-pane modes, the lock
// of the user interface and the window's own events, offscreen.

#include "app/Customization.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "widgets/M3MismatchDialog.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "app/tests/MainFrameTestPages.h"
#include "Binder.h"
#include "app/ModelFactory.h"
#include "app/HelpView.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/PatchViewerWidget.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printing/HoleyCheckerForm.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "settings/MessagePresenter.h"
#include "widgets/iPhotoButton.h"
#include "settings/OndranaSettings.h"
#include "settings/SlidingStackedWidget.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "widgets/WorkflowStartButton.h"
#include "instruments/ZaDavDeviceController.h"
#include "core/Product.h"

#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The start button of each workflow kind, by its object name.
const std::map<int, const char*> kStartButtonNames = {
    {1, "btnDisplayProfiling"},       {2, "btnProjectorProfiling"},
    {3, "_displayProfilingButton"},   {4, "_projectorProfilingButton"},
    {5, "_printerProfilingButton"},   {6, "btnPrinterProfiling"},
    {7, "btnPrinterProfileOptimization"}, {8, "btnPrinterREZProfiling"},
    {9, "btnPrinterLinearization"},   {10, "btnDisplayQA"},
    {11, "btnDisplayUniformity"},     {12, "btnProjectorQA"},
    {13, "btnPrinterQA"},             {14, "btnTabulaProof"},
    {15, "btnDataAnalysis"},          {16, "_scannerProfilingButton"},
    {17, "btnScannerProfiling"},      {18, "btnPrinterMeasureChart"},
    {19, "btnPrinterMeasureReference"}, {20, "btnLinkProfiling"},
    {25, "btnLighting"},              {26, "btnPatchSetEditor"},
    {27, "btnLoadCalibration"},       {28, "btnAdvancedEditor"},
    {29, "btnTransmissiveProfiling"}, {30, "btnTarvoTransmissiveProfiling"},
};

// Builds on the table's keys, so a button added there joins the expectations made from this set.
// Kinds 21 and 24 have no entry; their starts are tested through slots instead.
std::set<int> allStartKinds() {
  std::set<int> kinds;
  for (const auto& entry : kStartButtonNames)
    kinds.insert(entry.first);
  return kinds;
}

// Works on a fresh copy of the full set. With 26 kinds in the table, allStartKindsBut({9, 13})
// leaves 24; a number the table lacks is simply ignored.
std::set<int> allStartKindsBut(const std::set<int>& left) {
  std::set<int> kinds = allStartKinds();
  for (int kind : left)
    kinds.erase(kind);
  return kinds;
}

// A page that locks the interface while its job runs.
class StartLockingPage : public QObject {
  Q_OBJECT
 signals:
  // Connected by its text signature to the frame's onLockUI(bool), so the parameter type has to
  // match that slot. True asks for the lock, false gives it back.
  void sgRunProgressTimer(bool running);
};

// Base fixture: it owns the page world and the frame made from it, and reaches slots and widgets
// by name, so the tests need no access to the frame's private parts.
class MainFrameStart : public ::testing::Test {
 protected:
  void SetUp() override { makeFrame(); }
  // The frame goes before the world that made it. The hooks are static and outlive the fixture,
  // and two of them capture it, so they are cleared here; otherwise a later test would call into a
  // destroyed object.
  void TearDown() override {
    frame.reset();
    world.reset();
    Customization::setDisplayListProvider({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setDialogRunner({});
  }

  // A frame over the program's own pages, as its registration makes them.
  // Message boxes are recorded, never shown.
  void makeFrame() {
    // Each box becomes one "title: text" entry, which lets a test filter the list for a piece of
    // the wording.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      messages << title + QStringLiteral(": ") + text;
    });
    // The program's own dialogs (the scanning table's light-box note) are
    // recorded and closed.
    MessagePresenter::setDialogRunner([this](QDialog& dialog) {
      // Only the window title is kept for a dialog. Returning Rejected answers the caller as if
      // the user had dismissed it, without an event loop that would wait for input.
      messages << dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    // A repeated call drops the old frame first but keeps the world, so at most one frame of this
    // fixture exists at a time.
    frame.reset();
    // The program's display pages reach the engine when a display kind starts.
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    // The reset follows the change of the environment variable, so what the binder looks up
    // afterwards finds the new path.
    vdt::binder::vantor().reset();
    if (!world)
      world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
  }

  // Searches the descendants of the frame at any depth. The check is an EXPECT because a function
  // that returns a value cannot use ASSERT; a missing name is reported and null comes back, so the
  // test body is not stopped here.
  template <class T = QWidget>
  T* widget(const char* name) const {
    T* found = frame->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // at() throws for a kind outside the table, such as 21, instead of quietly adding an empty
  // entry.
  QPushButton* startButton(int kind) const { return widget<QPushButton>(kStartButtonNames.at(kind)); }
  // The text a start button shows: its inner label, or its own text.
  QString shownText(int kind) const {
    // The two button types keep their text in different places, so the cast picks the source. Kind
    // 5, for example, is a plain button and is read through text().
    QPushButton* button = startButton(kind);
    if (auto* start = qobject_cast<WorkflowStartButton*>(button))
      return start->labelText();
    return button->text();
  }
  // isEnabled() is the effective state: it is also false when a parent widget is disabled. The set
  // therefore mirrors the colour-space and head rules only while no lock is held.
  std::set<int> enabledKinds() const {
    std::set<int> kinds;
    for (const auto& entry : kStartButtonNames) {
      if (startButton(entry.first)->isEnabled())
        kinds.insert(entry.first);
    }
    return kinds;
  }
  // invokeMethod returns false when no slot has this name and argument type, so a changed
  // signature fails the check. In the same thread the slot runs before the call returns, and the
  // buttons can be read at once.
  void announceColorSpace(int colorSpace) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onColorSpaceChanged", Q_ARG(int, colorSpace)));
  }
  // For slots without arguments; the overload below passes the on/off state of a toggle. The
  // ASSERT leaves only this helper, so the calling test goes on after a failure.
  void call(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), slot)); }
  void call(const char* slot, bool on) { ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), slot, Q_ARG(bool, on))); }

  SlidingStackedWidget* leftPane() const { return widget<SlidingStackedWidget>("leftAssetStackWidget"); }
  // Pages are found by name, so the tests do not depend on their order in the stack. A widget that
  // is not a direct page of the stack gives -1.
  int leftPageIndex(const char* name) const { return leftPane()->indexOf(widget(name)); }
  // Lets a running slide of the left pane end.
  // Waits for the slide in flight, however long a loaded machine takes; a
  // call that started none returns at once.
  void settleLeftPane() {
    // A slide counts as running while an animation group below the pane is in the Running state.
    // The groups are looked up anew on each check, so one deleted at its end is no longer touched.
    vdt::test::runEventsUntil(
        [this] {
          for (auto* group : leftPane()->findChildren<QParallelAnimationGroup*>())
            if (group->state() == QAbstractAnimation::Running) return false;
          return true;
        },
        10000);
    // One more pass delivers events still queued when the last group stopped, before the caller
    // reads the current page.
    QApplication::processEvents();
  }
  // Sends the press straight to the frame, so neither focus nor a visible window is needed. A new
  // key event starts out accepted and QWidget's default handling ignores it; true thus means the
  // frame took the key, false that it fell through.
  bool sendKey(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &press);
    return press.isAccepted();
  }

  // Declared before the frame, so plain member destruction also removes the frame first, the same
  // order TearDown uses.
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
  // Holds what the frame's message boxes and dialogs said, in order. A test that looks at one step
  // clears it first.
  QStringList messages;
};

// The frame's own pages and models that the starts reach, as the program's
// registration made them.
class MainFrameStartPages : public MainFrameStart {
 protected:
  // Makes the frame itself instead of calling the base SetUp, then borrows the page pointers. A
  // failed ASSERT here keeps the test body from running, so the tests may use the pointers without
  // checking them again.
  void SetUp() override {
    makeFrame();
    patchSetModel = frame->pages().patchSetModel.data();
    patchViewer = frame->pages().patchViewerWidget.data();
    profileSettingsModel = frame->pages().printerProfileSettingsModel.data();
    proofModel = frame->pages().holeyCheckerModel.data();
    proofPage = frame->pages().holeyCheckerView.data();
    patchSetEditor = frame->pages().patchSetEditorView.data();
    ASSERT_NE(patchSetModel, nullptr);
    ASSERT_NE(patchViewer, nullptr);
    ASSERT_NE(profileSettingsModel, nullptr);
    ASSERT_NE(profileSettingsModel->profileSettings(), nullptr);
    ASSERT_NE(proofModel, nullptr);
    ASSERT_NE(proofPage, nullptr);
    ASSERT_NE(frame->pages().patchSetView.data(), nullptr);
    ASSERT_NE(patchSetEditor, nullptr);
  }

  // Leaves the shared profile settings with a white point a start's reset
  // clears.
  void markProfileSettings() {
    // Type 2 and L 70 both differ from the values a reset leaves, 0 and -999, so a later look at
    // the settings can tell whether a reset took place.
    ProfileSettingsInfo* settings = profileSettingsModel->profileSettings();
    settings->whitePointType = 2;
    settings->whitePoint.setL(70);
  }
  bool profileSettingsReset() const {
    // Both values must be back; a reset of just one of them does not count.
    const ProfileSettingsInfo* settings = profileSettingsModel->profileSettings();
    return settings->whitePointType == 0 && settings->whitePoint.L() == -999;
  }

  // These pointers are borrowed from the frame's pages. They belong to one frame, so another
  // makeFrame() would need them fetched again.
  PatchSetModel* patchSetModel = nullptr;
  PatchViewerWidget* patchViewer = nullptr;
  PrinterProfileSettingsModel* profileSettingsModel = nullptr;
  HoleyCheckerModel* proofModel = nullptr;
  HoleyCheckerView* proofPage = nullptr;
  PatchSetEditorView* patchSetEditor = nullptr;
};

} // namespace

// ---- Availability of the start buttons

struct StartAvailabilityCase {
  // A colour space as announced to the frame, and the exact set of kinds that may start with it;
  // comparing whole sets catches a button wrongly enabled as well as one wrongly disabled.
  int colorSpace;
  std::set<int> enabled;
};

// GoogleTest finds this overload by the argument's type and prints the colour space in its reports
// instead of the raw bytes of the struct. It therefore has to stay in the struct's own namespace.
void PrintTo(const StartAvailabilityCase& c, std::ostream* os) { *os << "colour space " << c.colorSpace; }

class MainFrameStartAvailability : public MainFrameStart,
                                   public ::testing::WithParamInterface<StartAvailabilityCase> {};

// No M3 head may be attached here, or the head's rule would narrow the set as well. The label loop
// covers disabled buttons too, since a suffix must not depend on whether a kind may start.
TEST_P(MainFrameStartAvailability, TheColourSpaceDecidesWhichKindsMayStart) {
  announceColorSpace(GetParam().colorSpace);
  EXPECT_EQ(enabledKinds(), GetParam().enabled);
  EXPECT_FALSE(Product::isM3HeadAttached());
  for (int kind : allStartKinds())
    EXPECT_FALSE(shownText(kind).contains(QStringLiteral("(M3)"))) << kind;
}

INSTANTIATE_TEST_SUITE_P(
    ColourSpaces, MainFrameStartAvailability,
    ::testing::Values(StartAvailabilityCase{-1, {}},
                      // RGB: no linearisation, no print quality.
                      StartAvailabilityCase{0, allStartKindsBut({9, 13})},
                      StartAvailabilityCase{1, allStartKinds()},
                      // Extra inks: no REZ, linearisation, print quality or transmissive kinds.
                      StartAvailabilityCase{2, allStartKindsBut({8, 9, 13, 29, 30})},
                      StartAvailabilityCase{5, allStartKindsBut({8, 9, 13, 29, 30})},
                      StartAvailabilityCase{6, {}}),
    [](const ::testing::TestParamInfo<StartAvailabilityCase>& info) {
      // Test names may hold only letters, digits and underscores, so -1 cannot be written out and
      // becomes "None", while 5 gives "ColourSpace5". The names must also differ from each other
      // within the suite.
      const int colorSpace = info.param.colorSpace;
      return colorSpace < 0 ? std::string("None") : "ColourSpace" + std::to_string(colorSpace);
    });

TEST_F(MainFrameStart, TheDeviceChoiceDecidesThePrinterButtons) {
  // The frame hears its own announcement, as its wiring connects it.
  QObject::connect(frame.get(), SIGNAL(sgColorSpaceChanged(int)), frame.get(), SLOT(onColorSpaceChanged(int)));
  auto* combo = widget<QComboBox>("cbColorSpace");
  auto choose = [&](const char* text) {
    const int index = combo->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice. The index is
    // set first and the slot is then called by hand, so the frame sees the state a real pick would
    // leave.
    combo->setCurrentIndex(index);
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "on_cbColorSpace_activated", Q_ARG(int, index)));
  };
  // These are the kinds whose state differs between the three choices below, together with 20,
  // which stays enabled for each of them.
  const std::set<int> printerKinds{8, 9, 13, 20, 29, 30};
  auto enabledPrinterKinds = [&] {
    std::set<int> kinds;
    for (int kind : printerKinds)
      if (startButton(kind)->isEnabled())
        kinds.insert(kind);
    return kinds;
  };
  // Starting with extra inks makes the next choice meaningful: CMYK has to switch buttons back on,
  // not just leave them as they were.
  choose("CMYK+4 Printer");
  EXPECT_EQ(enabledPrinterKinds(), std::set<int>{20});
  choose("CMYK Printer");
  EXPECT_EQ(enabledPrinterKinds(), printerKinds);
  choose("RGB Printer");
  EXPECT_EQ(enabledPrinterKinds(), (std::set<int>{8, 20, 29, 30}));
  // The full set equals the one expected for colour space 0 in the table above, so choosing by
  // name and announcing by number lead to the same result.
  EXPECT_EQ(enabledKinds(), allStartKindsBut({9, 13}));
}

// m3LabelText is static, so the cases need no frame. The expected texts fit a cut at the last "
// (M3)" followed by adding one if wanted: "A (M3) (M3)" is cut to "A (M3)" and gets its second
// suffix back.
TEST(MainFrameStartM3Label, TheSuffixIsCarriedAtMostOnce) {
  struct Case {
    const char* label;
    bool suffix;
    const char* expected;
  };
  const Case cases[] = {
      {"Quality", true, "Quality (M3)"},
      {"Quality (M3)", true, "Quality (M3)"},
      {"Quality (M3)", false, "Quality"},
      {"Quality", false, "Quality"},
      // Cut at the last suffix, whatever follows it.
      {"A (M3) tail", false, "A"},
      {"A (M3) (M3)", true, "A (M3) (M3)"},
      // Case counts: another spelling is no suffix.
      {"Quality (m3)", true, "Quality (m3) (M3)"},
      {"", true, " (M3)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainFrame::m3LabelText(QString::fromLatin1(c.label), c.suffix), QString::fromLatin1(c.expected))
        << c.label << " " << c.suffix;
}

// ---- The M3 head of the simulated handheld

class MainFrameStartM3 : public MainFrameStart {
 protected:
  // The simulator is chosen and the device centre created before the frame, with events settled in
  // between, so the frame is built with the handheld already in place.
  void SetUp() override {
    instrtest::useSimulator("Za Dav 3");
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::runUntilIdle();
    makeFrame();
    // The dialog follows the handheld's head from now on; on the landing
    // page it announces head changes, which the frame's wiring passes on.
    ASSERT_NE(WorkflowModel::instance(), nullptr);
    WorkflowModel::instance()->setCurrentStep(Step::LandingsPage);
    // The dialog is a shared instance that is not tied to this frame. Qt drops the connection when
    // the frame is destroyed, so later head changes do not reach a dead receiver.
    QObject::connect(M3MismatchDialog::instance(), SIGNAL(sgHeadChanged()), frame.get(), SLOT(onHeadChanged()));
    instrtest::runUntilIdle();
  }
  // The handheld is detached and its events settled while the frame still exists to receive them;
  // only then does the base class take the frame down.
  void TearDown() override {
    instrtest::detachAndSettle();
    MainFrameStart::TearDown();
  }
  // The change reaches the program through events, so the queue has to run dry before anything is
  // checked. The last ASSERT confirms that the dialog has seen the new head; without it a test
  // could judge the buttons by the old one.
  void mountHead(const char* head) {
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", head));
    instrtest::runUntilIdle();
    ASSERT_EQ(M3MismatchDialog::instance()->currentHead, head);
  }
};

TEST_F(MainFrameStartM3, TheM3HeadLeavesOnlyTheKindsThatMeasureWithIt) {
  // Colour space 1 allows every kind in the table, so whatever is disabled below is the head's
  // doing. Of the 26 kinds, 15 stay enabled and 11 are switched off.
  announceColorSpace(1);
  mountHead("M3");
  EXPECT_TRUE(Product::isM3HeadAttached());
  const std::set<int> m3Kinds{5, 6, 7, 9, 14, 15, 16, 17, 18, 19, 20, 25, 26, 27, 28};
  EXPECT_EQ(enabledKinds(), m3Kinds);
  for (int kind : allStartKinds()) {
    // The suffix is counted, not just searched for, so a label that carries it twice fails too.
    // Disabled kinds must carry none.
    const int suffixes = shownText(kind).count(QStringLiteral(" (M3)"));
    EXPECT_EQ(suffixes, m3Kinds.count(kind) ? 1 : 0) << kind;
  }
  EXPECT_FALSE(startButton(1)->isEnabled()) << "Profiling";
  EXPECT_FALSE(startButton(10)->isEnabled()) << "Quality";
  EXPECT_FALSE(startButton(11)->isEnabled()) << "Uniformity";
  EXPECT_EQ(shownText(27), QStringLiteral("Load Calibration (M3)"));
  EXPECT_EQ(shownText(1), QStringLiteral("Profiling"));
  EXPECT_EQ(shownText(10), QStringLiteral("Quality"));
  EXPECT_EQ(shownText(11), QStringLiteral("Uniformity"));
  // The easy-mode printer button is a plain button and carries the suffix too.
  EXPECT_TRUE(shownText(5).endsWith(QStringLiteral(" (M3)")));
  EXPECT_EQ(startButton(5)->styleSheet(), QStringLiteral("easy_mode_button"));
}

// One round would not show a suffix added on top of an old one; from the second round on, a label
// that was not restored properly would read differently from the expected text.
TEST_F(MainFrameStartM3, SwappingTheHeadBackAndForthRestoresTheButtonsWithoutStackingSuffixes) {
  announceColorSpace(1);
  // Read before the M3 head is mounted, as the text the button must return to in each round.
  const QString loadCalibration = shownText(27);
  for (int round = 0; round < 3; ++round) {
    mountHead("M3");
    EXPECT_EQ(shownText(27), loadCalibration + QStringLiteral(" (M3)"));
    mountHead("Standard");
    EXPECT_FALSE(Product::isM3HeadAttached());
    EXPECT_EQ(shownText(27), loadCalibration);
    EXPECT_EQ(enabledKinds(), allStartKinds());
  }
  // The loop compares with the text read at the start. The literals show that this text was itself
  // free of a suffix, and that the line break in the easy-mode label survives the swaps.
  EXPECT_EQ(shownText(27), QStringLiteral("Load Calibration"));
  EXPECT_EQ(shownText(5), QStringLiteral("Printer\nProfiling"));
}

// Here the head comes first and the colour space second, the reverse of the tests above. The two
// rules must intersect: RGB forbids 9 and 13, 13 is no M3 kind anyway, so the 15 M3 kinds lose
// just 9 and 14 remain.
TEST_F(MainFrameStartM3, AColourSpaceChangeKeepsTheHeadsRule) {
  mountHead("M3");
  announceColorSpace(0);
  // RGB without linearisation; and with the M3 head only its kinds.
  EXPECT_EQ(enabledKinds(), (std::set<int>{5, 6, 7, 14, 15, 16, 17, 18, 19, 20, 25, 26, 27, 28}));
}

// ---- Starting a workflow

TEST_F(MainFrameStart, AStartButtonStartsItsKind) {
  // click() does nothing on a disabled button, so the colour space has to enable the kinds first.
  // The second click also shows that a start replaces a workflow that is already current.
  announceColorSpace(1);
  startButton(10)->click();
  EXPECT_EQ(WorkFlow::currentType(), 10);
  startButton(29)->click();
  EXPECT_EQ(WorkFlow::currentType(), 29);
}

TEST_F(MainFrameStart, ARefusedKindLeavesTheCurrentWorkflowAlone) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  ASSERT_EQ(WorkFlow::currentType(), 6);
  // The QPointer turns null when the workflow object is destroyed. That tells a surviving object
  // from a new one that happens to sit at the same address, which comparing raw pointers could
  // not.
  QPointer<WorkFlow> before = WorkFlow::getInstance();
  // An empty display list makes the frame refuse a display kind. The refusal has to come before
  // the current workflow is given up, which the three checks after the start verify.
  Customization::setDisplayListProvider([] { return QList<DisplayInfo>{}; });
  frame->startWorkflow(WorkflowKind::DisplayProfile, -1);
  EXPECT_FALSE(before.isNull()) << "the workflow object was replaced";
  EXPECT_EQ(WorkFlow::getInstance(), before.data());
  EXPECT_EQ(WorkFlow::currentType(), 6);
  // With a display again the kind starts.
  Customization::setDisplayListProvider({});
  frame->startWorkflow(WorkflowKind::DisplayProfile, -1);
  EXPECT_TRUE(before.isNull());
  EXPECT_EQ(WorkFlow::currentType(), 1);
}

// The slots run one after another on the same frame, so each start also has to replace the one
// before. Kinds 21 and 24 have no button in the table and are started here by slot.
TEST_F(MainFrameStart, TheBasicPageButtonsAndRestartsStartTheirKinds) {
  struct Case {
    const char* slot;
    int kind;
  };
  const Case cases[] = {{"onEasyModeDisplayProfilingButtonClicked", 3}, {"onEasyModeProjectorProfilingButtonClicked", 4},
                        {"onEasyModePrinterProfilingButtonClicked", 5}, {"onEasyModeScannerProfilingButtonClicked", 16},
                        {"onIterativeDisplay", 1},  {"onIterativeDisplayQA", 10},
                        {"onIterativeProjector", 2}, {"onIterativeProjectorQA", 12},
                        {"onLanternaCalButtonClicked", 21}, {"onBtnManageProfilesClicked", 24}};
  for (const Case& c : cases) {
    call(c.slot);
    EXPECT_EQ(WorkFlow::currentType(), c.kind) << c.slot;
  }
}

TEST_F(MainFrameStart, TheScannerButtonOfTheProSelectorRunsInEasyMode) {
  // Switched off first, so that the mode found on at the end was turned on by the slot. The button
  // is listed under kind 17, yet its click is expected to start 16.
  WorkflowSettings::instance()->setUseEasyMode(false);
  call("on_btnScannerProfiling_clicked");
  EXPECT_EQ(WorkFlow::currentType(), 16);
  EXPECT_TRUE(WorkflowSettings::instance()->useEasyMode());
}

// ---- The lock of the user interface

TEST_F(MainFrameStart, LocksNestAndTheLastUnlockReleasesTheInterface) {
  // Colour space 0 allows kind 1 but not kind 9. With one of each, the checks can tell a button
  // held by the lock from one held by its own rule.
  announceColorSpace(0);
  const char* controls[] = {"_workflowFrame", "_assetView", "statusBar", "menuBar", "_workflowActionFrame",
                            "leftMainWidget"};
  auto allEnabled = [&](bool enabled) {
    for (const char* name : controls)
      EXPECT_EQ(widget(name)->isEnabled(), enabled) << name;
  };
  // These are direct calls without a sending page, so each one counts: 1, 2, then 1 and 0 on the
  // way back. The next test shows that repeated signals from one page count once.
  frame->onLockUI(true);  // a measuring page
  frame->onLockUI(true);  // a worker building a device link
  allEnabled(false);
  EXPECT_FALSE(startButton(1)->isEnabled()) << "a start button under a lock";
  frame->onLockUI(false);
  EXPECT_EQ(frame->uiLockCount(), 1);
  allEnabled(false);
  frame->onLockUI(false);
  allEnabled(true);
  EXPECT_TRUE(startButton(1)->isEnabled());
  // A start button disabled for its colour space stays disabled.
  EXPECT_FALSE(startButton(9)->isEnabled());
  // A stray unlock neither goes below zero nor leaves a lock behind.
  frame->onLockUI(false);
  EXPECT_EQ(frame->uiLockCount(), 0);
  // Proves the floor at zero: had the stray unlock left the count at -1, this lock would only
  // bring it to 0 and the controls would stay enabled.
  frame->onLockUI(true);
  allEnabled(false);
  frame->onLockUI(false);
  allEnabled(true);
}

TEST_F(MainFrameStart, EachPageHoldsOneLockUntilItEndsItsJobOrGoesAway) {
  // Neither page has a parent, so the test deletes both itself; the deletions are part of what it
  // checks.
  auto* measuring = new StartLockingPage;
  auto* building = new StartLockingPage;
  for (StartLockingPage* page : {measuring, building})
    QObject::connect(page, SIGNAL(sgRunProgressTimer(bool)), frame.get(), SLOT(onLockUI(bool)));
  QWidget* leftPaneWidget = widget("leftMainWidget");
  emit measuring->sgRunProgressTimer(true);
  emit measuring->sgRunProgressTimer(true);  // announced again: still one lock
  emit building->sgRunProgressTimer(true);
  EXPECT_EQ(frame->uiLockCount(), 2);
  // The count goes from 2 to 1 here. The second false from the same page must change nothing, or
  // it would take away the lock that the other page still holds.
  emit measuring->sgRunProgressTimer(false);
  EXPECT_FALSE(leftPaneWidget->isEnabled()) << "the build still runs";
  emit measuring->sgRunProgressTimer(false);
  EXPECT_EQ(frame->uiLockCount(), 1);
  delete building;  // a page that goes away gives its lock back
  EXPECT_EQ(frame->uiLockCount(), 0);
  EXPECT_TRUE(leftPaneWidget->isEnabled());
  // Now the page that goes away holds the only lock, so its deletion alone has to enable the pane.
  emit measuring->sgRunProgressTimer(true);
  delete measuring;
  EXPECT_TRUE(leftPaneWidget->isEnabled());
}

// ---- Modes and the left pane

TEST_F(MainFrameStart, EasyModeShowsTheBasicPageOrLeavesItForTheAssets) {
  // setCurrentIndex places the pane directly, without a slide, so the starting page is certain
  // before the slot runs.
  leftPane()->setCurrentIndex(leftPageIndex("assetsPage"));
  call("onEasyModeButtonToggled", true);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("basicPage"));
  // The same call with the basic page already shown goes the other way, to the assets; the slot
  // looks at the current page, not only at its argument.
  call("onEasyModeButtonToggled", true);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("assetsPage"));
  // When one mode is switched on the other is switched off, and that off half must not move the
  // pane. No slide starts here, so the wait below ends at once.
  call("onEasyModeButtonToggled", false);
  call("onProModeButtonToggled", false);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("assetsPage"));
  call("onProModeButtonToggled", true);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("workflowPage"));
}

namespace {
// The program at a step, in Basic (easy) or Advanced mode.
void atStep(int step, bool easy) {
  // The mode is set before the step, so anything that reacts to the step change already reads the
  // new mode.
  WorkflowSettings::instance()->setUseEasyMode(easy);
  ASSERT_TRUE(WorkflowModel::instance());
  WorkflowModel::instance()->setCurrentStep(toStep(step));
}
} // namespace

TEST_F(MainFrameStart, HelpFlipsBetweenHelpAndAssetsAndThePatchViewerReturnsThere) {
  // A workflow step in Advanced mode, whose pane is the assets.
  atStep(16, false);
  leftPane()->setCurrentIndex(leftPageIndex("assetsPage"));
  // The flag is global and may still hold a value from an earlier test, so it is set to match the
  // page shown.
  gHelpPaneShown = false;
  call("onHelpButtonClicked");
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("helpPage"));
  EXPECT_TRUE(gHelpPaneShown);
  // Opening the patch viewer clears the help flag although help was the page before it. Closing
  // the viewer therefore leads to the assets and not back to help.
  frame->showDetailPage(true);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("patchViewerPage"));
  EXPECT_TRUE(gPatchViewerShown);
  EXPECT_FALSE(gHelpPaneShown);
  frame->showDetailPage(false);
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("assetsPage"));
  // The first press opens help and the second returns to the assets. The pair after it leaves help
  // by the assets button instead, which must clear the flag as well.
  call("onHelpButtonClicked");
  settleLeftPane();
  call("onHelpButtonClicked");
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("assetsPage"));
  call("onHelpButtonClicked");
  settleLeftPane();
  call("onAssetsButtonClicked");
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("assetsPage"));
  EXPECT_FALSE(gHelpPaneShown);
}

TEST_F(MainFrameStart, HelpOnTheLandingPageFlipsBetweenHelpAndTheWorkflowSelector) {
  for (const bool easy : {false, true}) {
    SCOPED_TRACE(easy);
    atStep(2, easy);
    // The way back from help on the landing page depends on the mode: the basic page in easy mode,
    // the workflow page in Advanced mode.
    const int selector = leftPageIndex(easy ? "basicPage" : "workflowPage");
    leftPane()->setCurrentIndex(selector);
    gHelpPaneShown = false;
    call("onHelpButtonClicked");
    settleLeftPane();
    EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("helpPage"));
    call("onHelpButtonClicked");
    settleLeftPane();
    EXPECT_EQ(leftPane()->currentIndex(), selector);
    EXPECT_FALSE(gHelpPaneShown);
  }
}

TEST_F(MainFrameStart, InBasicModeHelpStaysTheWorkflowsPane) {
  atStep(16, true);
  leftPane()->setCurrentIndex(leftPageIndex("helpPage"));
  gHelpPaneShown = true;
  // Checked after each press, because with a flip the second press would undo the first and a
  // single check at the end would miss it.
  for (int press = 0; press < 2; ++press) {
    call("onHelpButtonClicked");
    settleLeftPane();
    EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("helpPage")) << press;
    EXPECT_TRUE(gHelpPaneShown);
  }
}

TEST_F(MainFrameStart, TheSwitchButtonsFlipBetweenPresetAndSavedWorkflows) {
  frame->show();
  leftPane()->setCurrentIndex(leftPageIndex("workflowPage"));
  call("switchBtnImg");
  call("onSwitchWorkflowSelectorClicked");
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("myWorkflowPage"));
  call("onSwitchWorkflowSelectorClicked");
  settleLeftPane();
  EXPECT_EQ(leftPane()->currentIndex(), leftPageIndex("workflowPage"));
}

TEST_F(MainFrameStart, TheWorkflowSelectorGetsItsWidthAtTheFirstShowOnly) {
  // Width is judged only after the window is shown and its events are processed, since the
  // splitter has no final layout before that.
  frame->show();
  QApplication::processEvents();
  QWidget* left = widget("leftMainWidget");
  auto* splitter = widget<QSplitter>("splitter");
  // The landing page leaves room for the selector at the form's size.
  EXPECT_GE(left->width(), left->sizeHint().width());
  // A width the user chose stands when the window is shown again.
  splitter->setSizes({80, splitter->width() - 80});
  frame->hide();
  frame->show();
  QApplication::processEvents();
  // If the width were set at each show, the pane would be back at the selector's size here instead
  // of the 80 set above.
  EXPECT_EQ(left->width(), 80);
}

// ---- Sections, keys and the window's state

TEST_F(MainFrameStart, SectionTogglesShowTheirBodyAndAreRemembered) {
  struct Case {
    const char* toggle;
    const char* body;
    const char* key;
  };
  const Case cases[] = {{"displayWidgetButton", "displayWidget", "DisplayProfilingMenu"},
                        {"projectorWidgetButton", "projectorWidget", "ProjectorProfilingMenu"},
                        {"printerWidgetButton", "printerWorkflows", "PrinterProfilingMenu"},
                        {"toolsWidgetButton", "toolsWidget", "ToolsMenu"},
                        {"scannerWidgetButton", "btnScannerProfiling", "ScannerProfilingMenu"}};
  for (const Case& c : cases) {
    auto* toggle = widget<QPushButton>(c.toggle);
    // Puts the toggle in a known state whatever the stored settings say, so the first click
    // switches it off and the second on again.
    toggle->setChecked(true);
    toggle->click();
    // isHidden() reads the widget's own flag. isVisible() would not do, because the frame is never
    // shown in this test and its children would count as invisible either way.
    EXPECT_TRUE(widget(c.body)->isHidden()) << c.toggle;
    EXPECT_EQ(OndranaSettings::instance()->value(QString::fromLatin1(c.key)).toBool(), false) << c.key;
    toggle->click();
    EXPECT_FALSE(widget(c.body)->isHidden()) << c.toggle;
    EXPECT_EQ(OndranaSettings::instance()->value(QString::fromLatin1(c.key)).toBool(), true) << c.key;
  }
}

TEST_F(MainFrameStart, F6IsSwallowedAndF7OnlyPassesForExtraInksOrEasyMode) {
  auto* combo = widget<QComboBox>("cbColorSpace");
  auto choose = [combo](const QString& text) {
    // findText gives -1 for a name the list lacks; the entry is then added so that it can be
    // selected. Names already present are not added twice.
    if (combo->findText(text) < 0)
      combo->addItem(text, true);
    combo->setCurrentIndex(combo->findText(text));
  };
  WorkflowSettings::instance()->setUseEasyMode(false);
  choose(QStringLiteral("RGB Printer"));
  EXPECT_TRUE(sendKey(Qt::Key_F6));
  EXPECT_TRUE(sendKey(Qt::Key_F7)) << "swallowed";
  choose(QStringLiteral("CMYK Printer"));
  EXPECT_TRUE(sendKey(Qt::Key_F7)) << "swallowed";
  choose(QStringLiteral("CMYK+1 Printer"));
  EXPECT_FALSE(sendKey(Qt::Key_F7)) << "the default handling ignores it";
  EXPECT_TRUE(sendKey(Qt::Key_F6));
  choose(QStringLiteral("RGB Printer"));
  WorkflowSettings::instance()->setUseEasyMode(true);
  // The same RGB choice swallowed F7 in Advanced mode above, so it is the mode alone that lets the
  // key through here.
  EXPECT_FALSE(sendKey(Qt::Key_F7));
  EXPECT_FALSE(sendKey(Qt::Key_F9)) << "other keys go to the default handling";
}

TEST_F(MainFrameStart, ClosingStoresTheWindowGeometryAndState) {
  frame->show();
  frame->resize(1180, 870);
  QApplication::processEvents();
  const QSize size = frame->size();
  // Taken before close(), which is when the frame writes its own copies; the stored bytes are
  // compared with these.
  const QByteArray geometry = frame->saveGeometry();
  const QByteArray state = frame->saveState();
  EXPECT_TRUE(frame->close());
  Customization* customization = Customization::instance();
  QSettings store(customization->organizationName(), customization->applicationName());
  EXPECT_EQ(store.value(QStringLiteral("geometry")).toByteArray(), geometry);
  EXPECT_EQ(store.value(QStringLiteral("state")).toByteArray(), state);
  // Equal bytes alone do not show that they are usable. A second window restores itself from the
  // store and must end up with the closed window's size.
  QMainWindow restored;
  ASSERT_TRUE(restored.restoreGeometry(store.value(QStringLiteral("geometry")).toByteArray()));
  EXPECT_EQ(restored.size(), size);
}

TEST_F(MainFrameStart, MovingTheWindowIsAnnounced) {
  QSignalSpy moved(frame.get(), &MainFrame::sgMoveApplication);
  frame->show();
  // Moves relative to the current position, so the position is certain to change.
  frame->move(frame->pos() + QPoint(40, 30));
  QApplication::processEvents();
  // Showing the window can cause a move of its own, so the number of announcements is not fixed
  // and only a minimum is checked.
  EXPECT_GE(moved.count(), 1);
}

TEST_F(MainFrameStart, TheFullScreenButtonFlipsTheWindowState) {
  frame->show();
  call("onMaxButtonClicked");
  EXPECT_TRUE(frame->windowState() & Qt::WindowFullScreen);
  call("onMaxButtonClicked");
  EXPECT_FALSE(frame->windowState() & Qt::WindowFullScreen);
}

TEST_F(MainFrameStart, TheWriteProtectionMarkFollowsThePatchSet) {
  // The two calls swap both flags: (false, true) shows the mark, (true, false) hides it. The slot
  // is called by name, so its two bool parameters are checked as well.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onUpdateWriteProtection", Q_ARG(bool, false), Q_ARG(bool, true)));
  EXPECT_FALSE(widget("_lblWriteProtect")->isHidden());
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onUpdateWriteProtection", Q_ARG(bool, true), Q_ARG(bool, false)));
  EXPECT_TRUE(widget("_lblWriteProtect")->isHidden());
}

TEST_F(MainFrameStart, HoveringAWidgetWithHelpShowsItsTopicAfterAPause) {
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  leftPane()->setCurrentIndex(leftPageIndex("workflowPage"));
  QApplication::processEvents();
  // Sends the move to the frame itself, with the target's centre in both frame and global
  // coordinates and no button pressed. The real mouse pointer is not moved.
  auto moveOnto = [this](QWidget* target) {
    const QPoint global = target->mapToGlobal(target->rect().center());
    QMouseEvent move(QEvent::MouseMove, frame->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &move);
  };
  auto helpTimer = [this]() -> QTimer* {
    // The timer is recognised by its settings, single shot and 500 ms, since the test has no name
    // for it. A change of that pause in the frame has to be made here too.
    for (QTimer* timer : frame->findChildren<QTimer*>()) {
      if (timer->isSingleShot() && timer->interval() == 500)
        return timer;
    }
    return nullptr;
  };
  // The offscreen screen is small: widgets near the window's top.
  QWidget* withHelp = widget("titleWorkflowAdvanced");
  withHelp->setWhatsThis(QStringLiteral("displaysection"));
  // Makes sure the point really hits this widget. If another one covered it or the point lay
  // outside the window, the hover would concern something else.
  ASSERT_EQ(QApplication::widgetAt(withHelp->mapToGlobal(withHelp->rect().center())), withHelp);
  moveOnto(withHelp);
  ASSERT_NE(helpTimer(), nullptr);
  EXPECT_TRUE(helpTimer()->isActive());
  // Runs the update directly instead of waiting for the 500 ms to pass. The timer thus stays
  // pending, and the next move has something to cancel.
  call("updateHelp");
  EXPECT_TRUE(widget<HelpView>("_helpDockWidget")->textBrowser()->source().toString().contains("displaysection"));
  // Onto a widget without help: the pending update is dropped.
  moveOnto(widget("_titleLabel"));
  EXPECT_FALSE(helpTimer()->isActive());
}

TEST_F(MainFrameStart, F1ClicksTheHelpButton) {
  iPhotoButton* help = nullptr;
  // The photo buttons are told apart by their label text, so the loop looks for the one that reads
  // "Help".
  for (iPhotoButton* button : frame->findChildren<iPhotoButton*>()) {
    if (button->textLabel()->text() == QStringLiteral("Help"))
      help = button;
  }
  ASSERT_NE(help, nullptr);
  QSignalSpy clicked(help, &iPhotoButton::sgClicked);
  // The key must be taken by the frame and lead to exactly one click.
  EXPECT_TRUE(sendKey(Qt::Key_F1));
  EXPECT_EQ(clicked.count(), 1);
}

// ---- With the program's own pages

TEST_F(MainFrameStartPages, AStartResetsTheReadingKindAndThePrinterProfileSettings) {
  QList<int> readingKinds;
  QList<bool> reset;
  // A kind that reads 0 stands between two that read 1. A reading kind left over from the previous
  // start would therefore show up in the list, and the marks are set anew before each start.
  for (const auto& [kind, colorSpace] : {std::pair{29, 0}, std::pair{6, 1}, std::pair{30, 1}}) {
    markProfileSettings();
    frame->startWorkflow(toWorkflowKind(kind), colorSpace);
    ASSERT_EQ(WorkFlow::currentType(), kind);
    readingKinds << patchViewer->measurementKind();
    reset << profileSettingsReset();
  }
  // The film kinds read emittance (1), the others reflectance (0).
  EXPECT_EQ(readingKinds, (QList<int>{1, 0, 1}));
  EXPECT_EQ(reset, (QList<bool>{true, true, true}));
}

TEST_F(MainFrameStartPages, ARefusedKindResetsNothing) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  const int readingKind = patchViewer->measurementKind();
  // Marked after the first start, which would itself have cleared the mark.
  markProfileSettings();
  Customization::setDisplayListProvider([] { return QList<DisplayInfo>{}; });
  // With no display this transmissive kind is refused as well, not only the display kinds. Type 2
  // and L 70 must still be there afterwards, and kind 6 must still be current.
  frame->startWorkflow(WorkflowKind::PrinterTransmissiveProfile, 0);
  EXPECT_EQ(WorkFlow::currentType(), 6);
  EXPECT_EQ(patchViewer->measurementKind(), readingKind);
  EXPECT_FALSE(profileSettingsReset());
  EXPECT_EQ(profileSettingsModel->profileSettings()->whitePointType, 2);
  EXPECT_EQ(profileSettingsModel->profileSettings()->whitePoint.L(), 70);
}

TEST_F(MainFrameStartPages, TheEasyPrinterStartHoldsThePatchViewsBack) {
  ASSERT_FALSE(patchSetModel->easyModeSetupPending);
  call("onEasyModePrinterProfilingButtonClicked");
  EXPECT_TRUE(patchSetModel->easyModeSetupPending);
  // Read by name through the property system; a property that was not set would convert to false,
  // so true shows that the start set it.
  EXPECT_TRUE(patchSetModel->property("colorPatchUpdateHold").toBool());
  EXPECT_EQ(WorkFlow::currentType(), 5);
}

TEST_F(MainFrameStartPages, IterativeStartsHandTheProfileToTheirPage) {
  auto restart = [this](const QString& name, int kind) {
    // The argument types are matched by name, so the number is turned into a WorkflowKind before
    // it is passed; an int would not find the slot.
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onStartIterativeProfileWithProfileName",
                                          Q_ARG(QString, name), Q_ARG(WorkflowKind, toWorkflowKind(kind))));
  };
  // The proof step opens the profile it is handed: a real one, which the
  // engine reads.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString proof = folder.filePath(QStringLiteral("proof.icc"));
  ASSERT_TRUE(mainframetest::writeScreenProfile(proof));
  restart(proof, 14);
  EXPECT_EQ(WorkFlow::currentType(), 14);
  // The canonical path resolves symbolic links, which a temporary folder may contain, so both
  // sides name the file in the same way. The title below shows only the file name.
  EXPECT_EQ(proofModel->activeProfilePath(), QDir::toNativeSeparators(QFileInfo(proof).canonicalFilePath()));
  EXPECT_EQ(proofPage->form()->_titleLabel->text(), QStringLiteral("proof.icc"));

  // The patch set takes an iteration's linearisation result by its name;
  // there is no result of that name in the workspace, which it says.
  messages.clear();
  // Kept for the check after the restart: a result that cannot be found must leave the current
  // measurements as they were. The workflow itself still starts.
  const QString linearMeasurements = patchSetModel->getLinearMeasurements();
  restart(QStringLiteral("/p/Iteration.RXF"), 6);
  EXPECT_EQ(WorkFlow::currentType(), 6);
  EXPECT_EQ(messages.filter(QStringLiteral("Invalid linearization file: ")).size(), 1) << messages.join('|').toStdString();
  EXPECT_EQ(patchSetModel->getLinearMeasurements(), linearMeasurements);

  // The optimisation's patch-set page checks the profile to optimise: one
  // this program did not make is refused, with the reason.
  messages.clear();
  restart(QStringLiteral("/p/source.icc"), 7);
  EXPECT_EQ(WorkFlow::currentType(), 7);
  EXPECT_EQ(messages.filter(QStringLiteral("cannot be modified or optimized further")).size(), 1)
      << messages.join('|').toStdString();
  // overrideCursor() is null only when no override is left, so the refusal path has to undo the
  // wait cursor just as a success would.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
}

TEST_F(MainFrameStartPages, TheLockButtonProtectsAnEditablePatchSetAndExplainsALockedOne) {
  QStringList shown;
  // Replaces the fixture's recorder for this test. Title and text become two separate entries, so
  // the final check can compare both exactly and in order.
  MessagePresenter::setPresenter([&shown](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
    shown << title << text;
  });
  TestChartInfo* chart = patchSetModel->testChartInfo();
  ASSERT_NE(chart, nullptr);
  // Both flags are set explicitly, so the test begins with a patch set that is neither locked nor
  // protected. The toggle that follows must protect it without showing a message.
  chart->setLockWriteProtection(false);
  chart->setWriteProtected(false);
  // The frame's own wiring brings the model's announcement to the mark.
  call("onLockButtonToggled", true);
  EXPECT_TRUE(patchSetModel->isWriteProtected());
  EXPECT_FALSE(widget("_lblWriteProtect")->isHidden());
  EXPECT_TRUE(shown.isEmpty());
  // The lock is set only now, with the protection already on. Switching the protection off must
  // then be refused with an explanation, and the mark has to stay.
  chart->setLockWriteProtection(true);
  call("onLockButtonToggled", false);
  EXPECT_TRUE(patchSetModel->isWriteProtected()) << "a locked file keeps its protection";
  EXPECT_FALSE(widget("_lblWriteProtect")->isHidden());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Cannot unlock write protection"),
                                QStringLiteral("This file is locked against editing")}));
}

TEST_F(MainFrameStartPages, PatchSetEditorDoesNotRestartWhileItsPageIsShown) {
  // The editor's button must be enabled for its clicks to count. Kind 6 is started first, so that
  // an ignored click can be told from a start.
  announceColorSpace(1);
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  patchSetEditor->show();
  startButton(26)->click();
  EXPECT_EQ(WorkFlow::currentType(), 6);
  // The same click is repeated with the page hidden and now starts kind 26, which shows that the
  // shown page, and not the button, held it back.
  patchSetEditor->hide();
  startButton(26)->click();
  EXPECT_EQ(WorkFlow::currentType(), 26);
}

#include "MainFrameStartTest.moc"
