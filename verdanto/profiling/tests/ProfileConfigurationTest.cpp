// The build-settings page: its separation values and their bounds, the
// black-curve preference, the engine parameters and session record made from
// the values, the save dialog and the build on the real engine, and the page
// refilled from a session.
#include "ProfilingFixture.h"

#include "KvBlackGenerationRef.h"
#include "KvInkLimitRef.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ProfileConfiguration.h"
#include "Vantor.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>

using namespace proftest;

namespace proftest {

class ConfigurationPage : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    realFolderWritable();  // kept before the test's stand-in replaces it
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), 0);
    ProfileConfiguration::messageHandler = [this](const QString& m) { messages << m; };
    // Every folder passes except the one named in readOnlyFolder, so no test depends on the rights
    // of a real folder.
    ProfileConfiguration::folderWritable = [this](const QString& f) { return f != readOnlyFolder; };
    ProfileConfiguration::chooseSaveFile = [this](QWidget*, const QString& folder, const QString& name,
                                                  const QString& filter) {
      // One entry for each dialog, in the order folder, name, filter; the tests read them as
      // dialogs[0][0] to dialogs[0][2].
      dialogs << QStringList{folder, name, filter};
      return answer;
    };
  }
  void TearDown() override {
    ProfileConfiguration::messageHandler = nullptr;
    ProfilingTest::TearDown();
  }
  std::unique_ptr<ProfileConfiguration> openPage() {
    auto page = std::make_unique<ProfileConfiguration>();
    page->Event_Open();
    return page;
  }
  // The page's own check of a folder.
  static const std::function<bool(const QString&)>& realFolderWritable() {
    static const auto real = ProfileConfiguration::folderWritable;
    return real;
  }
  qint64 storedCurve() const { return Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve")); }

  QStringList messages;
  QList<QStringList> dialogs;
  QString answer;  // the save dialog's answer; empty: Cancel
  QString readOnlyFolder = QStringLiteral("/nowhere");
};

} // namespace proftest

TEST_F(ConfigurationPage, ANewPageShowsTheStartingValues) {
  // Removes the row stored by SetUp, so the page has to open without any preference.
  Preferences::userPrefs->RemoveValue(QStringLiteral("BlackCurve"));
  int opened = 0;
  // Made directly rather than through openPage, because the open callback must be set before the
  // open event runs.
  ProfileConfiguration page;
  page.open = [&] { ++opened; };
  EXPECT_FALSE(page.Timer2->isActive());  // construction runs no handler
  page.Event_Open();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(page.tac->text(), "400");
  EXPECT_EQ(page.blackStart->text(), "1");
  EXPECT_EQ(page.blackLimit->text(), "100");
  EXPECT_EQ(page.gcrAmount->text(), "75");
  EXPECT_EQ(page.profileVersion->Text(), "4");
  EXPECT_EQ(page.blackCurveType->Text(), Localize::klMinimum());
  EXPECT_EQ(storedCurve(), 0);
  EXPECT_EQ(page.profileBuildingStep->Value(), 0);
  EXPECT_FALSE(page.getProfileHasBeenBuilt());
}

// The expected texts fit a check on the whole-number part: 400.9 counts as 400 and -0.5 as 0, so
// both stay as typed, while 450 becomes 400. Text that is no number counts as 0, which is below
// the black start's bound of 1 but allowed for gcrAmount, so "abc" is replaced in the first and
// stays in the second.
TEST_F(ConfigurationPage, OutOfRangeTextIsReplacedByTheBoundAllSelected) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"tac", "-5", "0"},          {"tac", "450", "400"},       {"tac", "400.9", "400.9"},
      {"tac", "-0.5", "-0.5"},     {"blackStart", "0", "1"},    {"blackStart", "abc", "1"},
      {"blackStart", "100", "100"}, {"gcrAmount", "abc", "abc"}, {"gcrAmount", "101", "100"},
      {"blackLimit", "12xy", "12xy"}, {"blackLimit", "101", "100"}, {"blackLimit", " 20 ", " 20 "},
  };
  for (const Case& c : cases) {
    // A fresh page for each case, so no text or selection is carried over from the case before.
    auto page = openPage();
    QLineEdit* field = QString(c.field) == "tac"          ? page->tac
            : QString(c.field) == "blackStart" ? page->blackStart
            : QString(c.field) == "blackLimit" ? page->blackLimit
                                               : page->gcrAmount;
    // Stopped first, so that finding it active afterwards proves the edit started it and not the
    // opening of the page.
    page->Timer2->stop();
    field->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), c.shown) << c.field << " " << c.typed;
    // Only a replaced text is selected, ready to be typed over. Selecting accepted text would make
    // the next keystroke wipe what the user is still typing.
    if (QString(c.typed) != c.shown)
      EXPECT_EQ(field->selectedText(), c.shown) << c.field << " " << c.typed;
    else
      EXPECT_FALSE(field->hasSelectedText()) << c.field << " " << c.typed;
    // Every edit ends by restarting the preview's delay.
    EXPECT_TRUE(page->Timer2->isActive()) << c.field << " " << c.typed;
    EXPECT_EQ(page->Timer2->interval(), 1500);
  }
}

// Each field is held to its own bounds only; the two are not compared, so a start of 80 stays
// beside a limit of 20.
TEST_F(ConfigurationPage, BlackStartAboveBlackLimitIsAccepted) {
  auto page = openPage();
  page->blackStart->setText("80");
  page->blackLimit->setText("20");
  EXPECT_EQ(page->blackStart->text(), "80");
  EXPECT_EQ(page->blackLimit->text(), "20");
}

// Two numbers describe a curve: its row in the list, which the preference stores, and its code,
// which the engine and the session get. Mixing them up would select a wrong row at the next
// opening.
TEST_F(ConfigurationPage, TheBlackCurvePreferenceKeepsTheRowNotTheCode) {
  {
    auto page = openPage();
    ASSERT_EQ(page->blackCurveType->ListCount(), 5);
    const QStringList texts{Localize::klMinimum(), Localize::klMedium(), Localize::klHeavy(), Localize::klVeryHeavy(),
                            Localize::klMax()};
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(page->blackCurveType->List(row), texts[row]);
      EXPECT_EQ(*page->blackCurveType->RowTag(row).as<qint64>(), ProfileConfiguration::blackCurveCodes()[row]);
    }
    page->Timer2->stop();
    // Row 3 is stored as 3 but carries code 6, which is what the engine parameters and the session
    // must show.
    page->blackCurveType->setListIndex(3);
    EXPECT_EQ(storedCurve(), 3);
    EXPECT_TRUE(page->Timer2->isActive());
    EXPECT_EQ(page->makePrinterParams()->BlackGenerationCopy()->GetCurveType(), 6);
    EXPECT_EQ(page->getSession()->getBlackCurve(), 6);
  }
  // The page above is gone by now, so this new one can know the curve only from the preference.
  EXPECT_EQ(openPage()->blackCurveType->Text(), Localize::klVeryHeavy());

  // A stored row past the end falls back to the last one: 9 selects row 4, and 4 is written back
  // to the preference.
  Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), 9);
  EXPECT_EQ(openPage()->blackCurveType->Text(), Localize::klMax());
  EXPECT_EQ(storedCurve(), 4);
  // A negative row means no selection: -3 leaves the list at -1, and that is what gets stored.
  Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), -3);
  EXPECT_EQ(openPage()->blackCurveType->ListIndex(), -1);
  EXPECT_EQ(storedCurve(), -1);
}

TEST_F(ConfigurationPage, TheVersionIsNeitherAPresetEditNorAPreviewChange) {
  auto page = openPage();
  page->Timer2->stop();
  // Row 0 is version 2. The preview's timer must stay stopped, unlike after a change of the curve
  // or of one of the number fields.
  page->profileVersion->setListIndex(0);
  EXPECT_FALSE(page->Timer2->isActive());
  EXPECT_EQ(page->getSession()->getICCProfileVersion(), 2);
}

// Fractions are cut, not rounded: 350.9 gives 350 and 90.7 gives 90, where rounding would give 351
// and 91. The fields themselves accept fractions, so the cut happens when the values are collected
// for the engine or the session.
TEST_F(ConfigurationPage, TheBuildCutsTacAndBlackLimitWhileTheSessionKeepsWholeNumbers) {
  auto page = openPage();
  page->gcrAmount->setText("75.5");
  page->tac->setText("350.9");
  page->blackStart->setText("2.5");
  page->blackLimit->setText("90.7");
  // Row 2 carries code 5, the number expected from both the parameters and the session.
  page->blackCurveType->setListIndex(2);
  const auto params = page->makePrinterParams();
  EXPECT_EQ(params->InkLimitCopy()->GetInkValue(), 350);
  EXPECT_EQ(params->InkLimitCopy()->GetColorSpace(), 9);
  EXPECT_DOUBLE_EQ(params->BlackGenerationCopy()->GetMaxBlackInk(), 90);
  EXPECT_EQ(params->BlackGenerationCopy()->GetCurveType(), 5);
  const auto session = page->getSession();
  EXPECT_EQ(session->getGCRAmount(), 75);
  EXPECT_EQ(session->getMaxCoverage(), 350);
  EXPECT_EQ(session->getBlackStart(), 2);
  EXPECT_EQ(session->getMaxBlack(), 90);
  EXPECT_EQ(session->getBlackCurve(), 5);
  EXPECT_EQ(session->getICCProfileVersion(), 4);
}

TEST_F(ConfigurationPage, TheSaveDialogOpensInTheProfileFolderAndCancelIsSilent) {
  auto page = openPage();
  page->setMeasurementData(smallChart(3));
  // The answer is still empty, which the page takes as Cancel: the step stays at 0, the timer is
  // not started and no message appears.
  page->BuildProfile_Action();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][0], Vantor::getUserProfilePath());
  // A folder not there yet would have the dialog start in the one above it.
  EXPECT_TRUE(QFileInfo(dialogs[0][0]).isDir()) << dialogs[0][0].toStdString();
  EXPECT_EQ(dialogs[0][1], "Untitled Profile.icc");
  EXPECT_TRUE(dialogs[0][2].contains("*.icc")) << dialogs[0][2].toStdString();
  EXPECT_TRUE(dialogs[0][2].contains("*.icm"));
  EXPECT_EQ(page->profileBuildingStep->Value(), 0);
  EXPECT_FALSE(page->Timer1->isActive());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ConfigurationPage, AFolderThatCannotBeWrittenIsRefusedWithAMessage) {
  auto page = openPage();
  // The folder of the chosen file is the one refused, so the page has to check the directory part
  // of the answer before it starts anything.
  readOnlyFolder = folder;
  answer = folder + "/Press.icc";
  page->BuildProfile_Action();
  EXPECT_EQ(messages, QStringList{Localize::klCannotWriteToDirectory()});
  EXPECT_EQ(page->profileBuildingStep->Value(), 0);
  EXPECT_FALSE(page->Timer1->isActive());
  // The real check: a folder that does not exist cannot take the file; one
  // that can leaves no trace of the check.
  EXPECT_FALSE(realFolderWritable()(folder + "/missing"));
  EXPECT_TRUE(realFolderWritable()(folder));
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ConfigurationPage, TheChosenNameGetsIccAppendedUnlessItEndsSo) {
  // Only .icc counts as the ending, in either case. A chosen .icm is kept and gets .icc behind it,
  // so the engine is handed "Press.icm.icc".
  const std::pair<const char*, const char*> cases[] = {
      {"Press", "Press.icc"}, {"Press.icc", "Press.icc"}, {"Press.ICC", "Press.ICC"}, {"Press.icm", "Press.icm.icc"}};
  for (const auto& [chosen, handed] : cases) {
    auto page = openPage();
    answer = folder + "/" + chosen;
    page->BuildProfile_Action();
    // The output name is already set while the timer is still waiting; the build itself starts
    // only when the timer fires.
    EXPECT_EQ(page->BuildingProgress->PBEngine->outputFile, folder + "/" + handed) << chosen;
    EXPECT_EQ(page->profileBuildingStep->Value(), 1);
    EXPECT_TRUE(page->Timer1->isActive());
    EXPECT_EQ(page->Timer1->interval(), 1000);
    // Takes back the pending start, as this test is about the name and needs no build.
    page->Timer1->stop();
  }
}

// Goes through a whole build: the button sets the output and starts the delay, the timer's handler
// starts the engine, and the end of the build comes back through the event loop, which is why
// runUntil is needed.
TEST_F(ConfigurationPage, ABuildWritesTheProfileAndRaisesItOnce) {
  auto page = openPage();
  QVector<KvProfileRefPtr> built;
  page->ProfileBuilt = [&](const KvProfileRefPtr& p) { built << p; };
  page->setMeasurementData(pressChart());
  page->gcrAmount->setText("75.5");
  page->profileVersion->setListIndex(0);
  answer = folder + "/Press.icm";
  page->BuildProfile_Action();
  ASSERT_TRUE(page->Timer1->isActive());
  // The handler is called by hand to save the one-second delay. With the timer left running it
  // could fire during runUntil and ask for a second start.
  page->Timer1->stop();
  page->Timer1_Action();
  ASSERT_TRUE(runUntil([&] { return page->getProfileHasBeenBuilt(); }));
  // The callback collects the profiles in a list, so a build raised twice would show as two
  // entries.
  ASSERT_EQ(built.size(), 1);
  ASSERT_TRUE(built[0] && built[0]->Valid());
  // The engine settles the doubled ending: the file is the name chosen.
  EXPECT_TRUE(QFileInfo::exists(folder + "/Press.icm"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/Press.icm.icc"));
  QFile file(folder + "/Press.icm");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(uint8_t(file.read(9).at(8)), 2);  // ICC version byte
  ASSERT_FALSE(page->BuildingProgress->lastSessionFile.isEmpty());
  // The build leaves its session in a file. Reading it back shows the cut gcr (75.5 as 75), the
  // version chosen at row 0 and as many patches as the page was given.
  kvSessionData stored(page->BuildingProgress->lastSessionFile);
  EXPECT_EQ(stored.getGCRAmount(), 75);
  EXPECT_EQ(stored.getICCProfileVersion(), 2);
  EXPECT_EQ(stored.getMeasuredPatches().size(), page->getMeasurementData().size());

  // Reset clears the patches and the built state but leaves the step at 1. It is handing over
  // measurement data, even an empty list, that returns the page to step 0.
  page->Reset();
  EXPECT_TRUE(page->getMeasurementData().isEmpty());
  EXPECT_FALSE(page->getProfileHasBeenBuilt());
  EXPECT_EQ(page->profileBuildingStep->Value(), 1);
  page->setMeasurementData({});
  EXPECT_EQ(page->profileBuildingStep->Value(), 0);
}

TEST_F(ConfigurationPage, ASessionRefillsTheValuesAndPatches) {
  auto page = openPage();
  const auto patches = smallChart(4);
  // After the patches come black start 12, black limit 88, tac 300, gcr 60, curve code 5 and
  // version 2. Code 5 sits on row 2, so the preference becomes 2.
  page->setSession(std::make_shared<kvSessionData>(&patches, 12, 88, 300, 60, 5, 2));
  EXPECT_EQ(page->getMeasurementData(), patches);
  EXPECT_EQ(page->tac->text(), "300");
  EXPECT_EQ(page->blackStart->text(), "12");
  EXPECT_EQ(page->blackLimit->text(), "88");
  EXPECT_EQ(page->gcrAmount->text(), "60");
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klHeavy());
  EXPECT_EQ(storedCurve(), 2);
  EXPECT_EQ(page->profileVersion->Text(), "2");
  // A curve no row carries leaves the selection as it was.
  page->setSession(std::make_shared<kvSessionData>(&patches, 12, 88, 300, 60, 4, 4));
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klHeavy());
  EXPECT_EQ(page->profileVersion->Text(), "4");
}

TEST_F(ConfigurationPage, TheButtonCaptionsAreShownWhole) {
  ProfileConfiguration page;
  page.show();
  // Grabbing the page makes it paint, so the buttons have drawn their captions before they are
  // asked whether one was cut short.
  page.grab();
  for (kvPushButton* button : {page.SaveSettings, page.BuildProfile, page.SelectSampleImage}) {
    EXPECT_FALSE(button->Caption().isEmpty());
    EXPECT_FALSE(button->lastCaptionElided()) << button->Caption().toStdString();
  }
  EXPECT_EQ(page.SaveSettings->Caption(), QStringLiteral("Save Separation Settings"));
}

// The page as drawn, saved where VDT_SCREENSHOT_DIR names, else into a
// scratch folder: either way the picture must be the whole page, painted.
TEST_F(ConfigurationPage, Screenshot) {
  const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
  const QString folder = dir ? QString::fromLocal8Bit(dir) : vdt::test::makeTempFolder("screenshot");
  ProfileConfiguration page;
  page.show();
  page.tac->setText("300");
  page.blackCurveType->setListIndex(2);
  // Setting the values started the preview's delay. The timer is stopped and the update called
  // directly, so the preview is drawn now rather than 1.5 seconds later.
  page.Timer2->stop();
  page.DoUpdatePreview();
  QCoreApplication::processEvents();
  const QString file = QDir(folder).filePath("profile-build-settings.png");
  ASSERT_TRUE(page.grab().save(file));
  const QImage shot(file);
  // A grabbed picture is measured in device pixels, so the page's size has to be multiplied by the
  // screen's ratio: at a ratio of 2 the picture is twice as wide and high.
  ASSERT_EQ(shot.size(), page.size() * page.devicePixelRatioF());
  // More than one colour: the controls were drawn, not only the background.
  const QColor first = shot.pixelColor(0, 0);
  bool drawn = false;
  // Every fourth pixel in both directions is enough to find a control, and both loops end at the
  // first colour that differs from the corner's.
  for (int y = 0; y < shot.height() && !drawn; y += 4)
    for (int x = 0; x < shot.width() && !drawn; x += 4)
      drawn = shot.pixelColor(x, y) != first;
  EXPECT_TRUE(drawn);
}
