/*
 * Runs the landing page under a test customization and checks what it shows, what it stores and
 * which web addresses it opens. The fixture points the binder at two device and updater libraries,
 * removes four stored keys and fixes the version, so a test sets its own starting point before it
 * builds a LandingsView. Widgets are found by object name and driven by clicks; results are read
 * back from the widgets, the WorkflowSettings store or the customization, which the page changes
 * in place. Two helpers keep a test from hanging or leaving the process: one answers a modal
 * dialog from a timer while the click is still blocked, the other records the URL. The store, the
 * bundle version reader and gMainFrame are shared between tests, so they are reset around each
 * one.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "widgets/ComboPickerDialog.h"
#include "app/Customization.h"
#include "instruments/DeviceCustomization.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "widgets/KvDReconnectWidget.h"
#include "app/LandingsView.h"
#include "app/MainFramePages.h"
#include "settings/ProductInfo.h"
#include "engine/ProductVersion.h"
#include "settings/SettingsDialog.h"
#include "settings/Utilities.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "core/WorkflowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The overrides return public flags, so a test changes the customization by assigning a field. The
// tests set the flags before they construct the view, which reads some of them while it is built.
class LandingTestCustomization : public Customization {
 public:
  // The fixture holds this object as a member, so both names are in place before SetUp first
  // touches the settings store.
  LandingTestCustomization() {
    setApplicationName(QStringLiteral("Verdanto Display"));
    setOrganizationName(QStringLiteral("Verdanto"));
  }
  bool showProModeButton() const override { return proModeButton; }
  bool showLandingHelpRow() const override { return helpRow; }
  bool hasTrainingVideos() const override { return trainingVideos; }
  bool listsZaDav3Sa() const override { return zaDav3Sa; }
  bool listsQeDisplayPlus() const override { return qeDisplayPlus; }
  // With all flags on the page is at its fullest: help row, mode choice, videos and a list of four
  // instruments. A test switches off what it wants to see missing.
  bool proModeButton = true;
  bool helpRow = true;
  bool trainingVideos = true;
  bool zaDav3Sa = true;
  bool qeDisplayPlus = true;
};

// Catches the addresses handed to the system's browser.
class LandingUrlCatcher : public QObject {
  Q_OBJECT
 public:
  // The handler is registered by slot name, so Qt looks up "open" at run time. The slot has to
  // stay a slot taking one QUrl; a renamed one would still compile but receive nothing.
  LandingUrlCatcher() {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
  }
  // The registration is process-wide, so it is taken back for the same two schemes before a later
  // test opens an address.
  ~LandingUrlCatcher() override {
    for (const char* scheme : {"http", "https"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  // Addresses in the order of the calls. The tests check that the size is 1 before they read the
  // first entry.
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// Answers the next modal dialog from the event loop, so a test never waits
// on one; when none appears, nothing is answered.
class LandingModalAnswer {
 public:
  // The timer also ticks inside the nested event loop of a modal dialog, which is how the answer
  // arrives while the click that opened the dialog has not returned yet. The answer has to close
  // the dialog, because no second tick follows to do it.
  explicit LandingModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Null means that no modal dialog is open yet; the timer then keeps running and looks again
      // 10 ms later.
      if (QWidget* modal = QApplication::activeModalWidget()) {
        // Stopped before the answer runs, because the answer may process events itself and another
        // tick would answer the same dialog twice.
        timer_.stop();
        ++answered;
        answer_(modal);
      }
    });
    timer_.start(10);
  }
  // Either 0 or 1, since the timer stops at the first dialog. Tests read it to tell an answered
  // dialog from one that never appeared.
  int answered = 0;

 private:
  std::function<void(QWidget*)> answer_;
  // Declared after answer_ and therefore destroyed first, so no tick can reach a function object
  // that is already gone.
  QTimer timer_;
};

// Searches the whole widget tree below the view, and the object must also be of type T, so asking
// for a plain QWidget accepts any widget of that name. EXPECT is used because an ASSERT cannot
// return from a function with a result; a miss is reported under the name looked for.
template <typename T>
T* part(const LandingsView& view, const char* name) {
  T* found = view.findChild<T*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Reads the raw store. An absent key gives an invalid QVariant, which toBool() turns into false,
// so hasSetting() is needed to tell "absent" from "stored as false".
QVariant storedSetting(const char* key) { return WorkflowSettings::instance()->store()->value(QLatin1String(key)); }
bool hasSetting(const char* key) { return WorkflowSettings::instance()->store()->contains(QLatin1String(key)); }

// gtest builds a new fixture for each test, so flags changed in one test do not carry over to the
// next. The customization is a member and so outlives the views, which are locals of the test
// bodies and are given its address.
class LandingPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_NOCTO_LIBRARY", VDT_FRAMEWORKS_DIR "/Nocto.so", 1);
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
    // The resets come after the variables, so the new paths are already set when a library is
    // bound again. The NoctoTestReset call follows for the same reason: it has to reach the newly
    // bound library.
    vdt::binder::nocto().reset();
    vdt::binder::korvelDevice().reset();
    vdt::binder::nocto().call(VDT_FN(NoctoTestReset));
    QSettings* store = WorkflowSettings::instance()->store();
    // Removed rather than set to a default, because several tests treat "nothing stored" as a case
    // of its own.
    for (const char* key : {"UseEasyMode", "AppSettingsNode", "CheckUpdatesAtStartup", "DefaultDisplayDeviceName"})
      store->remove(QLatin1String(key));
    // Four numbers go in, three come out: the information line is expected to start with "v1.2.3".
    Utilities::setApplicationVersion(QStringLiteral("1.2.3.4"));
    // The reader is static and says whether the bundle version can be read. True is the normal
    // case; with false the line shows "v<unknown>".
    LandingsView::setBundleVersionReader([] { return true; });
  }
  void TearDown() override {
    LandingsView::setBundleVersionReader({});
    // One test points gMainFrame at a local object that no longer exists once its body has ended,
    // so the pointer is cleared here for the next test.
    gMainFrame = nullptr;
    ::unsetenv("VDT_NOCTO_LIBRARY");
    vdt::binder::nocto().reset();
  }
  LandingTestCustomization customization;
};

} // namespace

// Builds the page once with the help row and once without. Apart from that row the expectations
// are the same in both passes.
TEST_F(LandingPage, ConstructionBuildsThePageFromTheCustomization) {
  for (bool helpRow : {true, false}) {
    SCOPED_TRACE(helpRow);
    customization.helpRow = helpRow;
    LandingsView view(nullptr, &customization);
    EXPECT_EQ(view.objectName(), QStringLiteral("_landingsView"));
    EXPECT_EQ(view.styleSheet(), QStringLiteral("setuppage"));
    EXPECT_EQ(part<QLabel>(view, "label")->text(), QStringLiteral("User Mode:"));
    EXPECT_EQ(part<QRadioButton>(view, "_easyModeButton")->text(), QStringLiteral("Basic"));
    EXPECT_EQ(part<QRadioButton>(view, "_proModeButton")->text(), QStringLiteral("Advanced"));
    EXPECT_EQ(part<QLabel>(view, "label_3")->text(), customization.trainingVideoTitle());
    EXPECT_EQ(part<QLabel>(view, "label_4")->text(), customization.onlineLabelText());
    EXPECT_EQ(part<QLabel>(view, "label_2")->text(), QStringLiteral("Settings"));
    EXPECT_EQ(part<QPushButton>(view, "_appHelpBtn")->text(), QStringLiteral("Application Help:"));
    // The view is never shown, so isVisible() would be false for every widget in it. isHidden()
    // reports whether the widget itself was hidden, which is what the page decides here.
    EXPECT_TRUE(part<QWidget>(view, "widgetApplicationInfo")->isHidden());
    EXPECT_EQ(part<QWidget>(view, "widgetApplicationHelp")->isHidden(), !helpRow);
    auto* reset = view.findChild<KvDReconnectWidget*>();
    ASSERT_NE(reset, nullptr);
    // Holds in both passes: without the help row just the surrounding widget is hidden, and the
    // reconnect widget inside it keeps its own state.
    EXPECT_FALSE(reset->isHidden());
    EXPECT_TRUE(part<QWidget>(view, "widgetApplicationHelp")->isAncestorOf(reset));
    EXPECT_FALSE(part<QPushButton>(view, "_appInfoButton")->isChecked());
  }
}

// If the expert button is not offered, easy mode is switched on and stored, even over a stored
// false. If it is offered, the stored mode counts, and with nothing stored the page starts in
// expert mode and writes nothing: {true, Absent} ends with the key still absent.
TEST_F(LandingPage, InitialModeFollowsTheButtonOfferAndTheStoredMode) {
  // Three states, because a missing key and a stored false lead to different results for the
  // store.
  enum Stored { Absent, True, False };
  const struct {
    bool proOffered;
    Stored stored;
    bool easyOn;
    Stored storedAfter;
  } cases[] = {
      {false, Absent, true, True}, {false, False, true, True},  {true, Absent, false, Absent},
      {true, True, true, True},    {true, False, false, False},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.proOffered << " " << c.stored);
    WorkflowSettings::instance()->store()->remove(QStringLiteral("UseEasyMode"));
    if (c.stored != Absent)
      WorkflowSettings::instance()->setUseEasyMode(c.stored == True);
    customization.proModeButton = c.proOffered;
    LandingsView view(nullptr, &customization);
    EXPECT_EQ(part<QRadioButton>(view, "_easyModeButton")->isChecked(), c.easyOn);
    EXPECT_EQ(part<QRadioButton>(view, "_proModeButton")->isChecked(), !c.easyOn);
    EXPECT_EQ(part<QRadioButton>(view, "_proModeButton")->isHidden(), !c.proOffered);
    EXPECT_EQ(hasSetting("UseEasyMode"), c.storedAfter != Absent);
    // An absent key would read as false here, so the value is compared only where one is expected.
    if (c.storedAfter != Absent)
      EXPECT_EQ(storedSetting("UseEasyMode").toBool(), c.storedAfter == True);
  }
}

// The two buttons exclude each other, and the one going off reports before the one coming on. A
// listener therefore hears "easy 0" before "pro 1", and the other way round on the way back.
TEST_F(LandingPage, ModeSignalsComeInTheOrderOfTheButtons) {
  // Easy mode has to be on at the start; a click on a radio button that is already checked would
  // toggle nothing.
  WorkflowSettings::instance()->setUseEasyMode(true);
  LandingsView view(nullptr, &customization);
  QStringList heard;
  QObject::connect(&view, &LandingsView::sgEasyModeButtonToggled,
                   [&](bool on) { heard << QStringLiteral("easy %1").arg(on); });
  QObject::connect(&view, &LandingsView::sgProModeButtonToggled,
                   [&](bool on) { heard << QStringLiteral("pro %1").arg(on); });

  part<QRadioButton>(view, "_proModeButton")->click();
  EXPECT_EQ(heard, (QStringList{QStringLiteral("easy 0"), QStringLiteral("pro 1")}));
  EXPECT_FALSE(storedSetting("UseEasyMode").toBool());
  EXPECT_FALSE(part<QRadioButton>(view, "_easyModeButton")->isChecked());

  heard.clear();
  part<QRadioButton>(view, "_easyModeButton")->click();
  EXPECT_EQ(heard, (QStringList{QStringLiteral("pro 0"), QStringLiteral("easy 1")}));
  EXPECT_TRUE(storedSetting("UseEasyMode").toBool());
  EXPECT_FALSE(part<QRadioButton>(view, "_proModeButton")->isChecked());
}

// The first view lives in its own block and is destroyed before the second is built, so the closed
// panel can reach the second only through the store.
TEST_F(LandingPage, ApplicationSettingsPanelKeepsItsStateAcrossStarts) {
  {
    LandingsView view(nullptr, &customization);
    // With the key removed in SetUp the panel starts open.
    EXPECT_TRUE(part<QPushButton>(view, "_deviceApplicationSettings")->isChecked());
    EXPECT_FALSE(part<QWidget>(view, "widgetApplicationSettings")->isHidden());
    part<QPushButton>(view, "_deviceApplicationSettings")->click();
    EXPECT_TRUE(part<QWidget>(view, "widgetApplicationSettings")->isHidden());
    EXPECT_EQ(storedSetting("AppSettingsNode"), QVariant(false));
  }
  LandingsView next(nullptr, &customization);
  EXPECT_FALSE(part<QPushButton>(next, "_deviceApplicationSettings")->isChecked());
  EXPECT_TRUE(part<QWidget>(next, "widgetApplicationSettings")->isHidden());
}

// An absent start-up flag counts as ON, a failed updater gives ERROR even with the flag at 1, and
// an unreadable bundle version changes just the first field. The engine version reads "Not
// defined" because gMainFrame is null in this test.
TEST_F(LandingPage, InformationLineShowsVersionsAndTheUpdateState) {
  const QString services = ProductInfo::deviceFrameworkVersion();
  // An empty version would make the expected lines look like those of a missing framework, so the
  // test stops here instead of passing on them.
  ASSERT_FALSE(services.isEmpty());
  const struct {
    bool updaterFails;
    int checkAtStart;  // -1 absent
    bool versionReadable;
    const char* expected;
  } cases[] = {
      {false, -1, true, "v1.2.3 | KvD Version: %1 | Vantor Version: Not defined | Check for update: ON"},
      {false, 0, true, "v1.2.3 | KvD Version: %1 | Vantor Version: Not defined | Check for update: OFF"},
      {true, 1, true, "v1.2.3 | KvD Version: %1 | Vantor Version: Not defined | Check for update: ERROR"},
      {false, 1, false, "v<unknown> | KvD Version: %1 | Vantor Version: Not defined | Check for update: ON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Set before the view is built, since the updater's state is already checked right after
    // construction. The 0 matters too: the third case fails the updater and the fourth expects it
    // ready again.
    vdt::binder::nocto().call(VDT_FN(NoctoTestSetInitializeFailure), c.updaterFails ? 5 : 0);
    WorkflowSettings::instance()->store()->remove(QStringLiteral("CheckUpdatesAtStartup"));
    if (c.checkAtStart >= 0)
      WorkflowSettings::instance()->setCheckUpdatesAtStartup(c.checkAtStart == 1);
    // The lambda takes its own copy, as the static reader stays installed after this pass of the
    // loop.
    const bool readable = c.versionReadable;
    LandingsView::setBundleVersionReader([readable] { return readable; });
    LandingsView view(nullptr, &customization);
    EXPECT_EQ(view.updaterReady(), !c.updaterFails);
    EXPECT_EQ(part<QLabel>(view, "_lblApplicationInfoTitle")->text(), QString::fromLatin1(c.expected).arg(services));
    // The start-up flag is written on every rebuild of the line.
    EXPECT_EQ(storedSetting("CheckUpdatesAtStartup").toBool(), c.checkAtStart != 0);
  }
}

// The program has one version: the panel open, the line gives the same.
TEST_F(LandingPage, OpeningTheInformationPanelKeepsTheOneVersion) {
  LandingsView view(nullptr, &customization);
  QLabel* line = part<QLabel>(view, "_lblApplicationInfoTitle");
  QPushButton* expander = part<QPushButton>(view, "_appInfoButton");
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("v1.2.3 |")));
  expander->click();
  EXPECT_FALSE(part<QWidget>(view, "widgetApplicationInfo")->isHidden());
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("v1.2.3 |")));
  expander->click();
  EXPECT_TRUE(part<QWidget>(view, "widgetApplicationInfo")->isHidden());
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("v1.2.3 |")));
  // The panel's state is not kept.
  LandingsView next(nullptr, &customization);
  EXPECT_TRUE(part<QWidget>(next, "widgetApplicationInfo")->isHidden());
}

// The updater's field turns to ERROR, while the device framework's version is left empty, which
// gives the two spaces after "KvD Version:". The rest of the line stays as it is with the
// frameworks present.
TEST_F(LandingPage, MissingFrameworksLeaveTheirFieldsEmptyOrInError) {
  ::setenv("VDT_NOCTO_LIBRARY", "/nonexistent/Nocto.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  vdt::binder::nocto().reset();
  vdt::binder::korvelDevice().reset();
  LandingsView view(nullptr, &customization);
  EXPECT_FALSE(view.updaterReady());
  EXPECT_EQ(part<QLabel>(view, "_lblApplicationInfoTitle")->text(),
            QStringLiteral("v1.2.3 | KvD Version:  | Vantor Version: Not defined | Check for update: ERROR"));
  // TearDown resets nocto alone, so the failed binding of the device library is dropped here.
  vdt::binder::korvelDevice().reset();
}

// The product information the page asks of the frame it is built in needs
// a real frame: MainFrameRouting.ProductInformationIsLoggedAsOneInfoEntry-
// OnceTheFrameIsShown.
TEST_F(LandingPage, MainFrameGivesTheEngineVersion) {
  // A bare QObject is enough to make the page ask for the engine version. It is declared before
  // the view and so outlives it. The text is matched with the bars on both sides, which ties it to
  // its own field.
  QObject frame;
  gMainFrame = &frame;
  LandingsView view(nullptr, &customization);
  EXPECT_TRUE(part<QLabel>(view, "_lblApplicationInfoTitle")
                  ->text()
                  .contains(QStringLiteral(" | Vantor Version: ") + productVersionText() + QStringLiteral(" | ")));
}

// A stored name that is listed is selected, a combined name such as "ZaDav  |  ZaDav 2" is reduced
// to "ZaDav 2", and an unknown or unlisted one is replaced by the first entry, in the store as
// well. Indexes depend on the flag: "QeDisplay" is entry 1 of four, but entry 0 of three when
// "ZaDav 3 SA" is not offered.
TEST_F(LandingPage, ShowSelectsTheStoredInstrumentAndInstallsItsCustomization) {
  const struct {
    const char* stored;  // null: nothing stored
    bool zaDav3Sa;
    int index;
    const char* storedAfter;  // null: still nothing stored
    const char* installed;
  } cases[] = {
      // Nothing chosen and nothing attached: the first entry is shown and
      // its customisation installed, but the choice waits for an instrument.
      {nullptr, true, 0, nullptr, "DeviceCustomization"},
      {"ZaDav 3 SA", true, 0, "ZaDav 3 SA", "DeviceCustomization"},
      {"QeDisplay", true, 1, "QeDisplay", "QeDisplayProDeviceCustomization"},
      {"QeDisplay PLUS", true, 2, "QeDisplay PLUS", "QeDisplayPlusDeviceCustomization"},
      {"ZaDav 2", true, 3, "ZaDav 2", "ZaDav2DeviceCustomization"},
      {"ZaDav  |  ZaDav 2", true, 3, "ZaDav 2", "ZaDav2DeviceCustomization"},
      {"Other meter", true, 0, "ZaDav 3 SA", "DeviceCustomization"},
      // Not listed: the first entry is chosen and stored.
      {"ZaDav 3 SA", false, 0, "QeDisplay", "QeDisplayProDeviceCustomization"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<nothing>");
    WorkflowSettings::instance()->store()->remove(QStringLiteral("DefaultDisplayDeviceName"));
    if (c.stored)
      WorkflowSettings::instance()->setDefaultDisplayDeviceName(QString::fromLatin1(c.stored));
    customization.zaDav3Sa = c.zaDav3Sa;
    LandingsView view(nullptr, &customization);
    int changes = 0;
    // Connected after construction and before show(), so what is counted comes from the show. The
    // view as context ends the connection with this case; the signal's sender lives on and would
    // otherwise call a lambda whose counter is gone.
    QObject::connect(DeviceSettings::instance(), &DeviceSettings::sgDefaultDisplayDeviceChanged, &view,
                     [&] { ++changes; });
    view.show();
    QComboBox* list = part<QComboBox>(view, "cboDefaultDisplayDevice");
    EXPECT_EQ(list->count(), c.zaDav3Sa ? 4 : 3);
    EXPECT_EQ(list->currentIndex(), c.index);
    // One change is reported even if the stored name stays the same, as for "QeDisplay"; none is
    // reported when the choice is left open.
    EXPECT_EQ(changes, c.storedAfter ? 1 : 0);
    if (c.storedAfter)
      EXPECT_EQ(storedSetting("DefaultDisplayDeviceName").toString(), QString::fromLatin1(c.storedAfter));
    else
      EXPECT_FALSE(WorkflowSettings::instance()->hasDefaultDisplayDeviceName());
    ASSERT_NE(customization.deviceCustomization(), nullptr);
    // Compares the exact class name. A check by inheritance would also accept a derived
    // customization in place of the plain DeviceCustomization.
    EXPECT_STREQ(customization.deviceCustomization()->metaObject()->className(), c.installed);
    EXPECT_EQ(part<QLabel>(view, "lblCopyright")->text(), customization.rightsNoticeText());
  }
}

// Leaving out an instrument closes the gap without changing the order of the others.
TEST_F(LandingPage, ListOffersTheDisplayInstrumentsOfTheCustomization) {
  const struct {
    bool zaDav3Sa, plus;
    QStringList types;
  } cases[] = {
      {true, true, {"ZaDav 3 SA", "QeDisplay", "QeDisplay PLUS", "ZaDav 2"}},
      {false, true, {"QeDisplay", "QeDisplay PLUS", "ZaDav 2"}},
      {true, false, {"ZaDav 3 SA", "QeDisplay", "ZaDav 2"}},
  };
  for (const auto& c : cases) {
    customization.zaDav3Sa = c.zaDav3Sa;
    customization.qeDisplayPlus = c.plus;
    LandingsView view(nullptr, &customization);
    view.show();
    QComboBox* list = part<QComboBox>(view, "cboDefaultDisplayDevice");
    QStringList types;
    for (int i = 0; i < list->count(); ++i) {
      // The item data holds the type name that is stored and searched for; the item text is the
      // customization's display name for it.
      types << list->itemData(i).toString();
      EXPECT_EQ(list->itemText(i), customization.deviceTypeName(list->itemData(i).toString()));
    }
    EXPECT_EQ(types, c.types);
  }
}

// The first show reports the device once, although the stored value already matches. The two later
// shows must leave the count at 1.
TEST_F(LandingPage, LaterShowsOfTheFirstEntryStoreNothing) {
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("ZaDav 3 SA"));
  LandingsView view(nullptr, &customization);
  int changes = 0;
  QObject::connect(DeviceSettings::instance(), &DeviceSettings::sgDefaultDisplayDeviceChanged, &view,
                   [&] { ++changes; });
  view.show();
  EXPECT_EQ(changes, 1);
  view.hide();
  view.show();
  view.hide();
  view.show();
  EXPECT_EQ(changes, 1);
}

// The same stored "ZaDav 2" leads to two results: picked on the page it installs
// ZaDav2DeviceCustomization, applied from the store without the page it installs the plain one.
TEST_F(LandingPage, PickingAnInstrumentStoresItAndInstallsItsOwnCustomization) {
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("QeDisplay"));
  LandingsView view(nullptr, &customization);
  view.show();
  QComboBox* list = part<QComboBox>(view, "cboDefaultDisplayDevice");
  // The entry is found by its type name and not by the translated or displayed text. Changing the
  // index has the same effect as a pick from the list.
  list->setCurrentIndex(list->findData(QStringLiteral("ZaDav 2")));
  EXPECT_EQ(storedSetting("DefaultDisplayDeviceName").toString(), QStringLiteral("ZaDav 2"));
  EXPECT_STREQ(customization.deviceCustomization()->metaObject()->className(), "ZaDav2DeviceCustomization");
  // The stored "ZaDav 2" on its own gets the plain one.
  LandingsView::applyStoredDeviceCustomization(&customization);
  EXPECT_STREQ(customization.deviceCustomization()->metaObject()->className(), "DeviceCustomization");
}

// The static call works from the store alone and needs no view. With nothing stored it installs
// the QeDisplay Pro customization, whereas the first show of the page installs that of the first
// list entry.
TEST_F(LandingPage, StoredValueGivesTheCustomizationInstalledWithoutThePage) {
  const struct {
    const char* stored;  // null: nothing stored
    const char* installed;
  } cases[] = {
      {nullptr, "QeDisplayProDeviceCustomization"},      {"", "QeDisplayProDeviceCustomization"},
      {"QeDisplay", "QeDisplayProDeviceCustomization"},  {"QeDisplay PLUS", "QeDisplayPlusDeviceCustomization"},
      {"ZaDav 2", "DeviceCustomization"},                {"ZaDav 3 SA", "DeviceCustomization"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<nothing>");
    WorkflowSettings::instance()->store()->remove(QStringLiteral("DefaultDisplayDeviceName"));
    if (c.stored)
      WorkflowSettings::instance()->setDefaultDisplayDeviceName(QString::fromLatin1(c.stored));
    LandingsView::applyStoredDeviceCustomization(&customization);
    EXPECT_STREQ(customization.deviceCustomization()->metaObject()->className(), c.installed);
  }
}

// The identifier of the attached instrument is mapped to a type name and stored only if the key is
// absent. With "QeDisplay" stored, attaching the instrument of the first case changes nothing.
TEST_F(LandingPage, AttachedInstrumentBecomesTheDefaultOnlyWhenNoneIsStored) {
  const std::string zaDav3 = KorvelDevice::kKvDeviceIdentifierZaDav3();
  const std::string zaDav = KorvelDevice::kKvDeviceIdentifierZaDav();
  ASSERT_FALSE(zaDav3.empty());
  const struct {
    const char* stored;  // null: nothing stored
    QString identifier;
    const char* storedAfter;
    const char* selected;  // the list's entry afterwards
  } cases[] = {
      {nullptr, QString::fromStdString(zaDav3), "ZaDav 3 SA", "ZaDav 3 SA"},
      {nullptr, QString::fromStdString(zaDav), "ZaDav 2", "ZaDav 2"},
      {nullptr, QStringLiteral("Qed3"), "QeDisplay", "QeDisplay"},
      {"QeDisplay", QString::fromStdString(zaDav3), "QeDisplay", "QeDisplay"},
      {"", QStringLiteral("Qed3"), "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier.toStdString());
    WorkflowSettings::instance()->store()->remove(QStringLiteral("DefaultDisplayDeviceName"));
    if (c.stored)
      WorkflowSettings::instance()->setDefaultDisplayDeviceName(QString::fromLatin1(c.stored));
    LandingsView view(nullptr, &customization);
    // Called before the page is shown, so the later show() has to pick the choice up from the
    // store.
    view.onDisplayDeviceConnected(c.identifier);
    EXPECT_EQ(storedSetting("DefaultDisplayDeviceName").toString(), QString::fromLatin1(c.storedAfter));
    view.show();
    // A null entry stands for the default type named by the current customization.
    const QString selected = c.selected ? QString::fromLatin1(c.selected)
                                        : Customization::instance()->defaultDeviceType();
    EXPECT_EQ(part<QComboBox>(view, "cboDefaultDisplayDevice")->currentData().toString(), selected);
  }
}

// Follows one view through the whole sequence: shown with nothing stored, a first instrument
// attached, then a second one.
TEST_F(LandingPage, AFirstShowLeavesTheChoiceToTheFirstInstrumentAttached) {
  WorkflowSettings::instance()->store()->remove(QStringLiteral("DefaultDisplayDeviceName"));
  LandingsView view(nullptr, &customization);
  view.show();
  QComboBox* list = part<QComboBox>(view, "cboDefaultDisplayDevice");
  EXPECT_EQ(list->currentData().toString(), QStringLiteral("ZaDav 3 SA"));
  EXPECT_FALSE(WorkflowSettings::instance()->hasDefaultDisplayDeviceName());
  // The page is already open, so store, list and installed customization all have to change at
  // once, without another show.
  view.onDisplayDeviceConnected(QStringLiteral("Qed3"));
  EXPECT_EQ(storedSetting("DefaultDisplayDeviceName").toString(), QStringLiteral("QeDisplay"));
  EXPECT_EQ(list->currentData().toString(), QStringLiteral("QeDisplay"));
  EXPECT_STREQ(customization.deviceCustomization()->metaObject()->className(), "QeDisplayProDeviceCustomization");
  // The next instrument leaves the choice alone, and so do later shows.
  view.onDisplayDeviceConnected(QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav()));
  view.hide();
  view.show();
  EXPECT_EQ(storedSetting("DefaultDisplayDeviceName").toString(), QStringLiteral("QeDisplay"));
  EXPECT_EQ(list->currentData().toString(), QStringLiteral("QeDisplay"));
}

// The titles are the keys and the short names the values, so values() follows the order of the
// titles and not of the numbers: "Display Uniformity with Ondrana" is the seventh title and gives
// "v6".
TEST_F(LandingPage, VideoTitlesAreListedInSortedOrder) {
  LandingsView view(nullptr, &customization);
  const QStringList expected = {
      "About Ondrana",
      "Data Analysis with Ondrana (Advanced Mode)",
      "Display Profiling with Ondrana (Advanced Mode)",
      "Display Profiling with Ondrana (Basic Mode)",
      "Display Quality Trending with Ondrana",
      "Display Quality with Ondrana (Advanced Mode)",
      "Display Uniformity with Ondrana",
      "Printer Options with Ondrana (Advanced Mode)",
      "Printer Profiling with Ondrana (Advanced Mode)",
      "Printer Profiling with Ondrana (Basic Mode)",
      "Printer Quality with Ondrana (Advanced Mode)",
      "Projector Profiling with Ondrana (Advanced Mode)",
  };
  EXPECT_EQ(view.videoTitles().keys(), expected);
  const QStringList names = {"v1", "v12", "v3", "v2", "v5", "v4", "v6", "v9", "v8", "v7", "v11", "v10"};
  EXPECT_EQ(view.videoTitles().values(), names);
}

// The picker shows titles, but the address carries the short name that belongs to the chosen
// title, followed by three more query items in a fixed order.
TEST_F(LandingPage, PickedVideoPlaysWithItsNameAndQueryInOrder) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"Display Uniformity with Ondrana", "v6"}, {"About Ondrana", "v1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    LandingsView view(nullptr, &customization);
    LandingUrlCatcher catcher;
    QString pickerTitle, prompt;
    QStringList entries;
    // Runs inside the click() further down. The results are collected in locals, because the
    // picker is not available for checks after the click has returned.
    LandingModalAnswer answer([&](QWidget* modal) {
      auto* picker = qobject_cast<ComboPickerDialog*>(modal);
      ASSERT_NE(picker, nullptr);
      pickerTitle = picker->windowTitle();
      prompt = picker->promptLabel()->text();
      for (int i = 0; i < picker->choiceBox()->count(); ++i)
        entries << picker->choiceBox()->itemText(i);
      // The position is looked up in the entries just gathered, so the loop has to come first.
      picker->choiceBox()->setCurrentIndex(entries.indexOf(QString::fromLatin1(c.title)));
      picker->accept();
    });
    // Returns once the picker is closed, and by then the address has been handed to the catcher.
    part<QPushButton>(view, "_trainingVideoBtn")->click();
    EXPECT_EQ(answer.answered, 1);
    EXPECT_EQ(pickerTitle, QStringLiteral("Play Video"));
    EXPECT_EQ(prompt, QStringLiteral("Select a video title to play:\n"));
    EXPECT_EQ(entries, view.videoTitles().keys());
    ASSERT_EQ(catcher.opened.size(), 1u);
    const QUrl address = catcher.opened[0];
    EXPECT_EQ(address.path(), QStringLiteral("/videos"));
    const QList<QPair<QString, QString>> query = QUrlQuery(address).queryItems();
    ASSERT_EQ(query.size(), 4);
    EXPECT_EQ(query[0], qMakePair(QStringLiteral("name"), QString::fromLatin1(c.name)));
    // Only the key is checked; the language value is left open.
    EXPECT_EQ(query[1].first, QStringLiteral("lang"));
    EXPECT_EQ(query[2], qMakePair(QStringLiteral("type"), QStringLiteral("MAC")));
    EXPECT_EQ(query[3], qMakePair(QStringLiteral("product"), QStringLiteral("WUSKAN")));
  }
}

TEST_F(LandingPage, CancelledPickerPlaysNothing) {
  LandingsView view(nullptr, &customization);
  LandingUrlCatcher catcher;
  LandingModalAnswer answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  part<QPushButton>(view, "_trainingVideoBtn")->click();
  EXPECT_EQ(answer.answered, 1);
  EXPECT_TRUE(catcher.opened.empty());
}

TEST_F(LandingPage, WithoutVideosTheHomePageOpensAndNoPickerShows) {
  customization.trainingVideos = false;
  LandingsView view(nullptr, &customization);
  LandingUrlCatcher catcher;
  // A guard: if a picker did open, it would be closed instead of blocking the test, and the count
  // would show it.
  LandingModalAnswer answer([](QWidget* modal) { modal->close(); });
  part<QPushButton>(view, "_trainingVideoBtn")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(answer.answered, 0);
  ASSERT_EQ(catcher.opened.size(), 1u);
  EXPECT_EQ(catcher.opened[0], QUrl(customization.homePageUrl()));
}

TEST_F(LandingPage, SupportButtonOpensTheSupportPage) {
  LandingsView view(nullptr, &customization);
  LandingUrlCatcher catcher;
  part<QPushButton>(view, "_onlineInfoBtn")->click();
  ASSERT_EQ(catcher.opened.size(), 1u);
  EXPECT_EQ(catcher.opened[0], QUrl(customization.supportPageUrl()));
}

// The text is handed to the view by the caller and must appear unchanged in the message box.
TEST_F(LandingPage, DeviceSupportWarningShowsTheModelsText) {
  LandingsView view(nullptr, &customization);
  const QString text = QStringLiteral("This measurement file was made with an instrument that is no longer supported.");
  QString shown;
  // Starts as true, so the final check fails if the lambda never ran.
  bool hasCheckBox = true;
  LandingModalAnswer answer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    // Evaluated while the box is open, since a closed box would report its check box as invisible.
    // One that exists but is not visible counts as none.
    hasCheckBox = box->checkBox() && box->checkBox()->isVisible();
    box->close();
  });
  view.onDisplayDiscontinuedWarning(text);
  EXPECT_EQ(answer.answered, 1);
  EXPECT_EQ(shown, text);
  EXPECT_FALSE(hasCheckBox);
}

// The first dialog neither blocks the click nor is reused by the second, so two visible dialogs
// end up as children of the view.
TEST_F(LandingPage, EverySettingsPressOpensANewNonModalDialog) {
  LandingsView view(nullptr, &customization);
  QPushButton* button = part<QPushButton>(view, "_settingsBtn");
  button->click();
  button->click();
  const QList<SettingsDialog*> dialogs = view.findChildren<SettingsDialog*>();
  ASSERT_EQ(dialogs.size(), 2);
  for (SettingsDialog* dialog : dialogs) {
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

#include "LandingsViewTest.moc"
