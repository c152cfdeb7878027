// The measure delegates, the single-reading factory and the panel base's
// keep, save, cancel and focus handling, without instruments.

#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "display/ZaDavDisplayMeasurementBase.h"

#include "app/Customization.h"
#include "instruments/DeviceCenter.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "widgets/ReflectionContainerWidget.h"
#include "workflow/WorkflowModel.h"
#include "core/YxyColorValue.h"

#include "Binder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include "widgets/ChromaticityWidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads the log afresh at each call. A log that cannot be opened reads as empty, so counts taken
// from it are 0.
QString panelsDisplayLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "DisplayLogger.txt")->filePath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A reading as Y, x and y, followed by the verdict expected from each of the three delegates.
struct DelegateCase {
  const char* name;
  double Y, x, y;
  bool white, black, whiteLuminance;
};

// Y = 10 is neither a black nor a white; y = 0 has no chromaticity.
const DelegateCase kDelegateCases[] = {
    {"dim white point", 0.5, 0.3127, 0.329, true, true, false},
    {"bright white point", 120, 0.3127, 0.329, true, false, true},
    {"exactly ten", 10, 0.3127, 0.329, true, false, false},
    {"no y", 120, 0.3127, 0, false, false, true},
    {"no x", 5, 0, 0.329, false, true, false},
};

}  // namespace

TEST(DisplayPatchMeasureDelegates, JudgeReadingsByTheirKind) {
  WhitePatchMeasureDelegate white;
  BlackLuminanceMeasureDelegate black;
  WhiteLuminanceMeasureDelegate whiteLuminance;
  for (const DelegateCase& c : kDelegateCases) {
    SCOPED_TRACE(c.name);
    const KvCT::YxyColorValue v(c.Y, c.x, c.y);
    // Starts at a value no case uses. The check below shows that the luminance is filled in even
    // when a reading is refused: in "no y" both the white and the black delegate refuse, yet it
    // holds 120.
    double luminance = -1;
    // The white point needs both x and y and takes any brightness listed here. The two luminance
    // delegates look at Y alone: 5 passes as black and 120 as white, with or without a
    // chromaticity, and exactly 10 passes as neither.
    EXPECT_EQ(white.acceptsMeasurement(v, luminance), c.white);
    EXPECT_EQ(black.acceptsMeasurement(v, luminance), c.black);
    EXPECT_DOUBLE_EQ(luminance, c.Y);
    EXPECT_EQ(whiteLuminance.acceptsMeasurement(v, luminance), c.whiteLuminance);
  }
  EXPECT_TRUE(white.isWhitePointMeasurement());
  EXPECT_FALSE(white.isLuminanceMeasurement());
  EXPECT_TRUE(black.isLuminanceMeasurement());
  EXPECT_TRUE(whiteLuminance.isLuminanceMeasurement());
  // Only the black's reading is never saved.
  EXPECT_TRUE(white.saveEnabled());
  EXPECT_FALSE(black.saveEnabled());
  EXPECT_TRUE(whiteLuminance.saveEnabled());
  EXPECT_TRUE(white.patchColor().isEmpty());
}

TEST(AmbientLuminance, FollowsTheRoomsIlluminanceAboveAFloorOf80) {
  struct Case {
    double lux, colorimeter, handheld;
  };
  // The colorimeter counts three quarters of its illuminance; the two
  // colorimeter formulas meet at about 410.26 lx.
  const Case cases[] = {{0, 80, 80}, {200, 80, 80}, {500, 88.75, 105}, {410.2564, 80, 93.33}, {1000, 137.5, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lux);
    // The expected values fit 40 + 0.13 times the illuminance, raised to 80 when lower. At 500 lx
    // the handheld gives 40 + 65 = 105, and the colorimeter, counting 375 lx, gives 40 + 48.75 =
    // 88.75. At 200 lx the handheld's 66 is lifted to 80.
    EXPECT_NEAR(QeD3Ambient::ambientLuminance(c.lux), c.colorimeter, 0.01);
    EXPECT_NEAR(ZaDavAmbient::ambientLuminance(c.lux), c.handheld, 0.01);
  }
}

TEST(MeasurementPanelFactory, ChoosesThePanelByInstrumentKindAndMode) {
  instrtest::useSimulator("");
  // The workflow type is global and stays set after a test, so tests that depend on it set it
  // themselves before they create a panel.
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 1);
  WhitePatchMeasureDelegate delegate;
  struct Case {
    int kind, mode;
    const char* className;
    std::string identifier;
  };
  // In this table kinds 17 and 18 give QeD3 panels and the others ZaDav ones, where 0 and 1 carry
  // a different identifier from 3 and 4. The mode then picks the room, second display or booth
  // panel within the family.
  const Case cases[] = {
      {17, 0, "QeD3Ambient", "Qed3"},
      {17, 1, "QeD3SecondDisplay", "Qed3"},
      {18, 2, "QeD3PaperInBooth", "Qed3"},
      {3, 1, "ZaDavSecondDisplay", KorvelDevice::kKvDeviceIdentifierZaDav()},
      {0, 2, "ZaDavPaperInBooth", KorvelDevice::kKvDeviceIdentifierZaDav3()},
      {1, 0, "ZaDavAmbient", KorvelDevice::kKvDeviceIdentifierZaDav3()},
      {4, 0, "ZaDavAmbient", KorvelDevice::kKvDeviceIdentifierZaDav()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    std::unique_ptr<DeviceDisplayMeasurementBase> panel(
        DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, c.kind, c.mode));
    ASSERT_NE(panel, nullptr);
    // Compares the exact run-time class; a dynamic_cast would also accept a derived one.
    EXPECT_STREQ(panel->metaObject()->className(), c.className);
    EXPECT_EQ(panel->identifier(), c.identifier);
    EXPECT_EQ(panel->measureDelegateOf(), &delegate);
    // Not listening until the host resets it.
    EXPECT_FALSE(panel->isListening());
    // Without a parent the panel belongs to the caller, so the unique_ptr is its only owner.
    EXPECT_EQ(panel->parent(), nullptr);
    // The status widget is deleted by hand. It is reached through the panel, so this has to happen
    // before the panel itself goes.
    delete panel->statusControlWidget();
  }
}

TEST(MeasurementPanelFactory, TheColorimetersRoomReadingSaysWhereTheInstrumentGoes) {
  instrtest::useSimulator("");
  WhitePatchMeasureDelegate delegate;
  std::unique_ptr<DeviceDisplayMeasurementBase> made(
      DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, 17, 0));
  auto* panel = dynamic_cast<QeD3Ambient*>(made.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->modeInstructionLabel(), nullptr);
  EXPECT_EQ(panel->modeInstructionLabel()->text(),
            "Place your instrument on your work surface next to your display. Click the Measure button when you are "
            "ready");
  delete panel->statusControlWidget();
}

// The reading's diagram, where the panel shows a measured white, offers xy
// and u'v' alike: the one view chosen never leaves the other out of reach.
TEST(MeasurementPanelFactory, TheReadingsDiagramOffersBothViews) {
  instrtest::useSimulator("");
  WhitePatchMeasureDelegate delegate;
  for (const auto& [kind, mode] : {std::pair{17, 0}, std::pair{17, 1}, std::pair{0, 0}, std::pair{3, 2}}) {
    // Folds kind and mode into one number for the failure text: 17 and 1 read as 171.
    SCOPED_TRACE(kind * 10 + mode);
    std::unique_ptr<DeviceDisplayMeasurementBase> panel(
        DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, kind, mode));
    ASSERT_NE(panel, nullptr);
    auto* diagram = panel->findChild<ChromaticityWidget*>(QStringLiteral("chromaticityWidget"));
    ASSERT_NE(diagram, nullptr);
    auto* xy = diagram->findChild<QAbstractButton*>(QStringLiteral("btnXYZ"));
    auto* uv = diagram->findChild<QAbstractButton*>(QStringLiteral("btnUPrimeVPrime"));
    ASSERT_TRUE(xy && uv);
    // The panel is not shown in this test, so isVisible would be false for every child. isHidden
    // tells whether the button itself was hidden.
    EXPECT_FALSE(xy->isHidden());
    EXPECT_FALSE(uv->isHidden());
    // One click each way proves both changes, whichever view the diagram starts with.
    uv->click();
    EXPECT_TRUE(diagram->isUPrimeVPrimeShown());
    xy->click();
    EXPECT_FALSE(diagram->isUPrimeVPrimeShown());
    delete panel->statusControlWidget();
  }
}

TEST(MeasurementPanelFactory, AnUnknownModeGivesNoPanelAndOneErrorLine) {
  WhiteLuminanceMeasureDelegate delegate;
  // The log grows across tests, so the counts from before are taken and only the increase is
  // judged.
  const int before = panelsDisplayLog().count("Unknown eMeasureMode");
  const int errorsBefore = panelsDisplayLog().count("ERROR");
  // One kind from each instrument family, so two refusals and two lines are expected.
  for (int kind : {17, 0}) {
    EXPECT_EQ(DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, kind, 3), nullptr);
  }
  // One ERROR line per refused panel, and nothing else.
  const QString log = panelsDisplayLog();
  EXPECT_EQ(log.count("Unknown eMeasureMode 3."), before + 2);
  EXPECT_EQ(log.count("ERROR"), errorsBefore + 2);
}

TEST(MeasurementPanelFactory, InBasicDisplayProfilingSaveAsNeverShows) {
  instrtest::useSimulator("");
  WhitePatchMeasureDelegate delegate;
  for (int type : {1, 3}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    std::unique_ptr<DeviceDisplayMeasurementBase> panel(
        DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, 17, 2));
    // Puts the panel in the state a host would give it; the save button is judged only after that.
    panel->resetPanel();
    EXPECT_EQ(panel->findChild<QPushButton*>("saveButton")->isHidden(), type == 3) << type;
    // The reset panel may be listening, so it is disconnected before it is destroyed.
    panel->disconnectSignals();
    delete panel->statusControlWidget();
  }
}

// A colorimeter panel without an instrument, with a reading put in place as
// a received one would leave it.
class PanelBase : public ::testing::Test {
 protected:
  // Opens protected parts of the panel to the tests and sends its saved files to a folder the test
  // chooses.
  class Panel : public QeD3PaperInBooth {
   public:
    using QeD3PaperInBooth::QeD3PaperInBooth;
    QString folder;
    QString measurementsFolder() override { return folder; }
    // The order matters: the old reading is dropped, the new value added and marked as accepted,
    // and only then are the Keep and Save buttons updated from that state. The value is Y = 120 at
    // the white point x = 0.3127, y = 0.329.
    void holdReading() {
      resetLastMeasurement();
      lastMeasurement.addColorValue(new KvCT::YxyColorValue(120, 0.3127, 0.329));
      measurementAccepted = true;
      updateKeepAndSave();
    }
    // Hands a focus change straight to the panel's handler, so no real window has to gain or lose
    // focus. A null target stands for focus leaving the program, a null source for its return.
    void focus(QWidget* from, QWidget* to) { onFocusChanged(from, to); }
  };

  void SetUp() override {
    // The framework without instruments: no controller answers. The engine
    // writes the CxF3 files.
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 1);
    // The three handlers stand in for message, question and text dialogs, which would wait for a
    // user. They record what was asked and read the fixture's fields at the moment of the call, so
    // a test can change its answer between two saves.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      boxes << text;
    });
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return replace;
    });
    MessagePresenter::setTextAsker([this](QWidget*, const QString&, const QString& label, QString& text) {
      labels << label;
      // The text is filled in even when typing is cancelled, so only the return value tells the
      // panel about the cancel.
      text = typed;
      return !cancelTyping;
    });
    panel = std::make_unique<Panel>(false, true);
    panel->folder = dir.path() + "/";
    // The reset makes the panel listen, which several tests take as their starting point. The
    // reading is put in place after it.
    panel->resetPanel();
    panel->holdReading();
  }
  void TearDown() override {
    // The panel goes first, while the handlers are still there for it. They capture this fixture,
    // so they must be cleared before it is destroyed.
    panel.reset();
    MessagePresenter::setPresenter(nullptr);
    MessagePresenter::setAsker(nullptr);
    MessagePresenter::setTextAsker(nullptr);
  }
  // Runs the button's click slot at once, so signal counts can be read on the next line. A
  // disabled button ignores the click, which is why a reading has to be held first.
  void save() { QMetaObject::invokeMethod(panel->findChild<QPushButton*>("saveButton"), "click"); }

  QTemporaryDir dir;
  std::unique_ptr<Panel> panel;
  QStringList boxes, questions, labels;
  QString typed;
  bool cancelTyping = false;
  bool replace = false;
};

TEST_F(PanelBase, SaveWritesTheTypedNameIntoTheFolderAndStopsListening) {
  QSignalSpy saved(panel.get(), &DeviceDisplayMeasurementBase::sgSavedMeasurements);
  typed = "Office";
  save();
  ASSERT_EQ(saved.count(), 1);
  const QString path = QDir(dir.path()).filePath("Office.cxf");
  // The suffix is added to the typed name: Office becomes Office.cxf. The signal carries the full
  // path and a flag, which is true here.
  EXPECT_EQ(saved.at(0).at(0).toString(), path);
  EXPECT_TRUE(saved.at(0).at(1).toBool());
  EXPECT_EQ(panel->savedPath(), path);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(labels, QStringList{"Save Measurement As:"});
  EXPECT_FALSE(panel->isListening());
}

TEST_F(PanelBase, SaveRefusesNamesThatLeaveTheFolderAndEmptyOrCancelledNames) {
  QSignalSpy saved(panel.get(), &DeviceDisplayMeasurementBase::sgSavedMeasurements);
  // Each name either holds a separator, forward or backward, or is the parent folder itself.
  const char* const refused[] = {"../Office", "sub/Office", "a\\b", ".."};
  for (const char* name : refused) {
    typed = name;
    save();
  }
  // One box for each refused name. The empty and the cancelled name that follow add none, so the
  // count stays at 4.
  EXPECT_EQ(boxes.size(), 4);
  typed.clear();
  save();
  typed = "Office";
  cancelTyping = true;
  save();
  EXPECT_EQ(saved.count(), 0);
  EXPECT_EQ(boxes.size(), 4);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  // Looks in the parent folder too, where ../Office would have ended up.
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("../Office.cxf")));
  // A save that did not happen leaves the panel listening, unlike a successful one.
  EXPECT_TRUE(panel->isListening());
}

TEST_F(PanelBase, SaveAsksBeforeReplacingAFile) {
  const QString path = QDir(dir.path()).filePath("Office.cxf");
  {
    // The block closes the file, so its content is on disk before the panel checks for it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  QSignalSpy saved(panel.get(), &DeviceDisplayMeasurementBase::sgSavedMeasurements);
  typed = "Office";
  // The first answer declines: the question names the path, no signal is sent and the old content
  // stays.
  replace = false;
  save();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions.front().contains(path));
  EXPECT_EQ(saved.count(), 0);
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");
  // Closed before the second save, because the same QFile is opened again below and opening an
  // open one fails.
  kept.close();
  replace = true;
  save();
  EXPECT_EQ(saved.count(), 1);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_NE(kept.readAll(), "earlier");
}

TEST_F(PanelBase, AFailedSaveSaysSoAndKeepsTheReading) {
  QSignalSpy saved(panel.get(), &DeviceDisplayMeasurementBase::sgSavedMeasurements);
  // The name is valid and the folder does not exist, so the failure comes from the writing and not
  // from the check of the name.
  panel->folder = dir.filePath("missing/");
  typed = "Office";
  save();
  EXPECT_EQ(saved.count(), 0);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front().startsWith("Error saving ")) << boxes.front().toStdString();
  EXPECT_TRUE(panel->savedPath().isEmpty());
  EXPECT_TRUE(panel->isListening());
  // The reading stays accepted, so the user can try to save it again.
  EXPECT_TRUE(panel->isMeasurementAccepted());
}

// Without a delegate the panel emits its own signal. With one, the delegate's signal carries the
// reading and the panel's count stays at 1.
TEST_F(PanelBase, KeepGoesToTheDelegateAloneWhenThereIsOne) {
  QSignalSpy kept(panel.get(), &DeviceDisplayMeasurementBase::sgMeasurementKept);
  QPushButton* keep = panel->findChild<QPushButton*>("keepMeasurementButton");
  EXPECT_TRUE(keep->isEnabled());
  keep->click();
  EXPECT_EQ(kept.count(), 1);
  EXPECT_FALSE(panel->isListening());

  WhiteLuminanceMeasureDelegate delegate;
  double luminance = 0;
  // The luminance stays 0 if the Yxy value cannot be fetched or converted, so 120 at the end
  // proves that the whole reading arrived.
  QObject::connect(&delegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement, [&luminance](KvCT::MeasuredColorValue& m) {
    KvCT::ColorValue* v = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    if (m.colorValue(KvCT::KvCS_Yxy, v) && v->toYxy(yxy))
      luminance = yxy->Y();
  });
  panel->setMeasureDelegate(&delegate);
  // Keeping the first reading stopped the listening, so the panel is reset and given a new reading
  // before the button is used again.
  panel->resetPanel();
  panel->holdReading();
  keep->click();
  EXPECT_EQ(kept.count(), 1);
  EXPECT_DOUBLE_EQ(luminance, 120);
}

TEST_F(PanelBase, ListensOnlyWhileTheProgramIsActive) {
  QWidget other;
  EXPECT_TRUE(panel->isListening());
  // Focus goes to no widget, which means that the program is no longer the active one.
  panel->focus(&other, nullptr);
  EXPECT_FALSE(panel->isListening());
  // A loss when not listening, or a move inside the program, changes nothing.
  panel->focus(&other, nullptr);
  panel->focus(&other, panel.get());
  EXPECT_FALSE(panel->isListening());
  // Sent twice, to show that a repeated return leaves the panel listening.
  panel->focus(nullptr, &other);
  panel->focus(nullptr, &other);
  EXPECT_TRUE(panel->isListening());
  // The application's own signal reaches a shown panel only.
  panel->show();
  emit qApp->focusChanged(nullptr, &other);
  EXPECT_TRUE(panel->isListening());
  panel->hide();
  // From here the application's signal must not wake the panel, although it reports the same
  // return of focus as above.
  panel->disconnectSignals();
  emit qApp->focusChanged(nullptr, &other);
  EXPECT_FALSE(panel->isListening());
}

TEST_F(PanelBase, CancelReportsWhichReadingAndNeverPopsAnotherCursor) {
  QSignalSpy cancelled(panel.get(), &DeviceDisplayMeasurementBase::sgCancelled);
  // Stands for an override cursor set by someone else. Cancelling may only take back a cursor the
  // panel set itself, so this one must still be on top afterwards.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  panel->findChild<QPushButton*>("cancelMeasurementButton")->click();
  ASSERT_EQ(cancelled.count(), 1);
  EXPECT_TRUE(cancelled.at(0).at(0).toBool());
  // Fatal, because the next line reads the cursor's shape.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  // The cursor stack belongs to the whole application, so the test removes its own entry.
  QApplication::restoreOverrideCursor();
  EXPECT_FALSE(panel->isListening());
}

namespace {
// A container whose content area has the size a test gives it.
class SizedContainer : public ReflectionContainerWidget {
 public:
  explicit SizedContainer(QSize size) : size_(size) {}
  // Answers with the given size whatever the layout does, so the picture size depends on the case
  // alone.
  QSize contentSize() override { return size_; }

 private:
  QSize size_;
};

// Makes pictureSize public for the test, which calls it on the class without building a panel.
class PictureSizes : public QeD3PaperInBooth {
 public:
  PictureSizes() : QeD3PaperInBooth(false, false) {}
  using QeD3PaperInBooth::pictureSize;
};
}  // namespace

TEST(MeasurementPanelPictures, AreNeverScaledBelow350By200) {
  struct Case {
    QSize content, picture;
  };
  // Both sides are replaced when either is too small.
  const Case cases[] = {{{1000, 150}, {350, 200}}, {{300, 400}, {350, 200}}, {{500, 300}, {500, 300}}};
  for (const Case& c : cases) {
    SizedContainer container(c.content);
    // In 1000 x 150 only the height is too small, yet the width is replaced as well and the result
    // is 350 x 200. 500 x 300 passes both limits and is returned unchanged.
    EXPECT_EQ(PictureSizes::pictureSize(&container), c.picture) << c.content.width() << "x" << c.content.height();
  }
}

TEST(MeasurementPanelFactory, HostsConnectThePanelsSignalsByTheirSignatures) {
  instrtest::useSimulator("");
  WhitePatchMeasureDelegate delegate;
  std::unique_ptr<DeviceDisplayMeasurementBase> panel(
      DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, 0, DeviceDisplayMeasurementBase::MeasureAmbient));
  QObject host;
  // Connections made by text are checked only at run time, so a renamed signal or a changed
  // argument would compile and then fail to connect. This list catches that.
  const char* const signatures[] = {"sgSavedMeasurements(const QString&, bool)", "sgCancelled(bool)",
                                    "sgDeviceOnline(bool)", "sgDeviceCalibrationChanged(bool)",
                                    "sgAmbientModeAvailable(bool)", "sgDeviceModeChanged(const QString &)"};
  for (const char* signature : signatures) {
    // The lookup expects the normalized form, in which const QString& is written as QString and
    // spare spaces are dropped.
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    // The index is -1 when the panel has no signal with that signature.
    EXPECT_GE(panel->metaObject()->indexOfSignal(normalized.constData()), 0) << signature;
  }
  delete panel->statusControlWidget();
}
