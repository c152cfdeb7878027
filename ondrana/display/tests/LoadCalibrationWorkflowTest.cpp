// The load-calibration workflow: the calibration folder and name handed to
// the display controller, the associated profile, the display choice copied
// into the options, and the install after the monitor has loaded; without a
// controller every step is logged and nothing is shown.
#include "display/LoadCalibrationWorkflow.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "settings/DisplaySelector.h"
#include "workflow/tests/LogLines.h"
#include "core/tests/PatchMakers.h"
#include "settings/tests/SettingsTestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A controller that records what the workflow asks of it.
class RecordingController : public BaseDisplayController {
 public:
  RecordingController() : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "") {}
  bool attachObservers() override { return true; }
  void startCalibration() override {}
  bool setCalibrationPath(const QString& folder) override {
    folders.append(folder);
    return true;
  }
  bool loadCalibration(const QString& name) override {
    names.append(name);
    return loads;
  }
  // The return value follows from profile: left empty it means no profile is known, and any text
  // makes the call succeed with that path. The path is overwritten in both cases.
  bool associatedProfilePath(QString& path) override {
    path = profile;
    return !profile.isEmpty();
  }
  QStringList folders;
  QStringList names;
  bool loads = true;
  QString profile;
};

// Each test gets one display at index 0, entered in the selector and in the shared options alike,
// so both agree on which display is meant. Controllers, selector and options are shared by the
// whole program and outlive the fixture, so a test that changes them has to put them back.
class LoadCalibration : public ::testing::Test {
 protected:
  void SetUp() override {
    patchtest::loadEngine();
    // A fatal failure here keeps the test body from running, so no test writes to a folder that
    // was not made.
    ASSERT_TRUE(folder.isValid());
    DisplayInfo display;
    display.name = QStringLiteral("DDC Panel");
    display.displayIndex = 0;
    DisplaySelector::instance()->setDisplays({display});
    DisplayProfileOptionsInfo::instance()->displayIndex = 0;
  }
  void TearDown() override {
    // The creator is cleared before the rebuild. In the other order the rebuild could call it once
    // more and leave a recording controller behind for the next test.
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays({});
  }

  // The controller the customisation hands out, made through its table.
  RecordingController* useController() {
    DisplayControllers::setCreator(
        [](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
          return new RecordingController;
        });
    DisplayControllers::rebuild(nullptr);
    return dynamic_cast<RecordingController*>(DisplayControllers::forWindow(nullptr));
  }
  // Creates the parent folders first, because QFile does not make them when opening. The file is
  // closed when the function returns, so its bytes are written before the workflow sees the path.
  // The check is an EXPECT, since ASSERT cannot be used in a function that returns a value.
  QString file(const QString& relative, const QByteArray& content = "calibration") {
    const QString path = folder.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return path;
  }
  // The offset is a length of the log text taken earlier with the same reader. Cutting there
  // leaves out the lines of earlier tests, which go to the same log.
  QString loggedSince(int from) { return logFileText("DisplayLogger.txt").mid(from); }

  QTemporaryDir folder;
  LoadCalibrationWorkflow workflow;
  settingstest::RecordingPresenter boxes;
};

TEST_F(LoadCalibration, TheFileNamesTheFolderAndTheCalibration) {
  RecordingController* controller = useController();
  ASSERT_NE(controller, nullptr);
  // The name loses its last suffix only, so Office.day.cal gives Office.day. The third path takes
  // a detour through sub, which must be gone from the folder handed over.
  const struct {
    const char* file;
    const char* name;
  } cases[] = {{"Calibrations/Office.cal", "Office"}, {"Calibrations/Office.day.cal", "Office.day"},
               {"Calibrations/sub/../Studio.cal", "Studio"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The recorder appends, so it is emptied for each case. Comparing whole lists then also
    // catches a second call.
    controller->folders.clear();
    controller->names.clear();
    file(QString::fromLatin1(c.file).replace("sub/../", ""));
    // The folder sub has to exist, because the system walks through it when it resolves
    // sub/../Studio.cal.
    QDir().mkpath(folder.filePath("Calibrations/sub"));
    workflow.onSelectFile(folder.filePath(c.file));
    // The canonical form also resolves links in the path of the temporary folder, so the expected
    // text is built the same way.
    EXPECT_EQ(controller->folders, QStringList{QDir(folder.filePath("Calibrations")).canonicalPath()});
    EXPECT_EQ(controller->names, QStringList{c.name});
    EXPECT_TRUE(workflow.isCalibrationLoaded());
  }
}

TEST_F(LoadCalibration, TheAssociatedProfileAndItsInstall) {
  RecordingController* controller = useController();
  ASSERT_NE(controller, nullptr);
  DisplayInfo display;
  display.name = "DDC Panel";
  display.displayIndex = 0;
  // The display is chosen before the file, because choosing one drops the loaded state.
  workflow.onSelectDisplay(display);

  // None known: logged, and a successful load installs nothing.
  int logged = logFileText("DisplayLogger.txt").size();
  workflow.onSelectFile(file("Office.cal"));
  EXPECT_TRUE(loggedSince(logged).contains(QRegularExpression("ERROR .*No associated profile\\.")))
      << qPrintable(loggedSince(logged));
  EXPECT_TRUE(workflow.associatedProfilePath().isEmpty());
  EXPECT_FALSE(workflow.profileExists());
  workflow.onLoadCalibrationFinished(true);
  EXPECT_TRUE(boxes.shown.empty());

  // A profile file that is missing is not installed either.
  controller->profile = folder.filePath("Missing.icc");
  workflow.onSelectFile(file("Office.cal"));
  // The path is kept although nothing is there; only profileExists tells the two situations apart.
  EXPECT_EQ(workflow.associatedProfilePath(), controller->profile);
  EXPECT_FALSE(workflow.profileExists());
  workflow.onLoadCalibrationFinished(true);
  EXPECT_TRUE(boxes.shown.empty());

  // One that cannot be installed: the box with the reason.
  controller->profile = file("Broken.icc", "not a profile");
  workflow.onSelectFile(file("Office.cal"));
  EXPECT_TRUE(workflow.profileExists());
  // The refused load comes first. It shows nothing and leaves the profile in place, so the
  // successful report after it still tries the install.
  workflow.onLoadCalibrationFinished(false);
  EXPECT_TRUE(boxes.shown.empty()) << "the monitor did not load it";
  workflow.onLoadCalibrationFinished(true);
  // Fatal, because the lines below index the first box.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Critical);
  EXPECT_EQ(boxes.shown[0].title, Customization::instance()->applicationName());
  const QString text = boxes.shown[0].text;
  EXPECT_TRUE(text.startsWith("Could not apply the associated profile.\n\n")) << qPrintable(text);
  EXPECT_TRUE(text.endsWith(".\n"));
  // The fixed frame alone is 43 characters: 39 for the sentence, two line breaks, a full stop and
  // the last line break. A longer text must hold something between them.
  EXPECT_GT(text.size(), QString("Could not apply the associated profile.\n\n.\n").size()) << "the reason is given";
}

TEST_F(LoadCalibration, ChoosingADisplayCopiesItAndAsksForANewLoad) {
  RecordingController* controller = useController();
  ASSERT_NE(controller, nullptr);
  workflow.onSelectFile(file("Office.cal"));
  ASSERT_TRUE(workflow.isCalibrationLoaded());
  // Loading a file does not count as the first selection of a display.
  EXPECT_TRUE(workflow.isFirstSelectionPending());
  DisplayInfo display;
  display.name = "Color LCD";
  display.displayId = 7;
  display.displayIndex = 0;
  display.isAppleDisplay = true;
  display.serialNumber = "SN123";
  display.manufacturerId = "EIZ";
  workflow.onSelectDisplay(display);
  EXPECT_FALSE(workflow.isCalibrationLoaded());
  ASSERT_NE(workflow.selectedDisplay(), nullptr);
  EXPECT_EQ(workflow.selectedDisplay()->name, "Color LCD");
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  EXPECT_EQ(options->name, "Color LCD");
  // The numeric id 7 arrives in the options as the text "7".
  EXPECT_EQ(options->displayId, "7");
  EXPECT_TRUE(options->isAppleDisplay);
  EXPECT_EQ(options->displaySerialNumber(), "SN123");
  EXPECT_EQ(options->displayMfgId(), "EIZ");
  // The options are shared and TearDown does not reset this flag, so it is put back here for the
  // tests that follow.
  options->isAppleDisplay = false;

  workflow.onSelectPreset(DisplayProfileOptionsInfo::PresetCalibration2);
  EXPECT_EQ(options->calibrationPreset(), DisplayProfileOptionsInfo::PresetCalibration2);
}

TEST_F(LoadCalibration, WithoutAControllerEveryStepIsLoggedAndNothingShown) {
  RecordingController* controller = useController();
  ASSERT_NE(controller, nullptr);
  // The file exists, so profileExists turns true. That is the state which must not survive into
  // the next file's load.
  controller->profile = file("Office.icc", "not a profile");
  workflow.onSelectFile(file("Office.cal"));
  ASSERT_TRUE(workflow.profileExists());

  // The controller pointer is not used from here on, since the rebuild replaces what the table
  // held.
  DisplayControllers::setCreator(nullptr);
  DisplayControllers::rebuild(nullptr);
  ASSERT_EQ(DisplayControllers::forWindow(nullptr), nullptr);
  const int logged = logFileText("DisplayLogger.txt").size();
  workflow.onSelectFile(file("Home.cal"));
  workflow.updateAssociatedProfile();
  // One line comes from choosing the file and one from the explicit update.
  EXPECT_EQ(loggedSince(logged).count(QRegularExpression("ERROR .*No display controller\\.")), 2)
      << qPrintable(loggedSince(logged));
  // The earlier file's profile is not installed for this one.
  EXPECT_FALSE(workflow.isCalibrationLoaded());
  EXPECT_FALSE(workflow.profileExists());
  workflow.onLoadCalibrationFinished(true);
  EXPECT_TRUE(boxes.shown.empty());
  // Constructing a workflow, as the fixture does, does not make it the current one.
  EXPECT_EQ(LoadCalibrationWorkflow::getInstance(), nullptr) << "not the current workflow";
}

}  // namespace
