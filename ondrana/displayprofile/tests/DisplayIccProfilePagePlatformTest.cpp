// The display profile page's Save Profile where the desktop has video-card
// ramps (X11 with RandR gamma, under Xvfb: the panel profiled through the
// frame, the screen's ramp then holds the saved profile's curves) and where
// it has none (the minimal platform: the curves cannot be set, the page
// shows why and nothing is recorded). Each suite runs in one process of its
// platform (CMake registers them).

#include "display/tests/DisplayRunSupport.h"

#include "settings/DeviceProfileRecordManager.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "display/DisplayProfileEngine.h"
#include "build/DisplayProfileWrapper.h"
#include "display/LutsErrorView.h"
#include "Screens.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "VideoCardRamps.h"
#include "core/WorkflowSettings.h"

#include <QLabel>

using namespace displayrun;
using vdt::desktop::VideoCardRamps;

namespace displayprofilepageplatform {

class DisplayProfilePage : public DisplayRun {
 protected:
  void SetUp() override {
    DisplayRun::SetUp();
    WorkflowSettings::instance()->setSaveToSystemFolder(false);
    WorkflowSettings::instance()->setSaveToUserFolder(true);
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
    LutsErrorView::setRunner([this](LutsErrorView& box) { lutsErrors << box.form().lblMsg->text(); });
  }
  void TearDown() override {
    LutsErrorView::setRunner({});
    MessagePresenter::setAsker({});
    DisplayRun::TearDown();
  }
  // Shows the page of step 20 and presses Save Profile; true once the page
  // has finished with the build.
  bool saveOnThePage() {
    page = frame->pages().displayIccProfileView.data();
    model = frame->pages().displayIccProfileModel.data();
    if (!page || !model ||
        !QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::IccDisplayProfile)))
      return false;
    if (!vdt::test::runEventsUntil([&] { return page->isVisible() && page->ui.createProfileButton->isEnabled(); },
                                   5000))
      return false;
    QSignalSpy green(page, &DisplayIccProfileView::sgWorkflowStepSetGreen);
    page->ui.createProfileButton->click();
    return vdt::test::runEventsUntil([&] { return !green.isEmpty(); }, 60000);
  }

  DisplayIccProfileView* page = nullptr;
  DisplayIccProfileModel* model = nullptr;
  QStringList lutsErrors;
};

class DisplayProfilePageX11 : public DisplayProfilePage {};
class DisplayProfilePageMinimal : public DisplayProfilePage {};

}  // namespace displayprofilepageplatform

using namespace displayprofilepageplatform;

TEST_F(DisplayProfilePageX11, TheScreensRampHoldsTheSavedProfilesCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_TRUE(VideoCardRamps::onX11());
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  ASSERT_TRUE(saveOnThePage()) << boxes.join('\n').toStdString();
  EXPECT_TRUE(lutsErrors.isEmpty()) << lutsErrors.join('\n').toStdString();
  EXPECT_TRUE(options.profileInstalled);
  std::vector<uint16_t> curves, ramp;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(model->profilePath(), curves));
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, curves);
  EXPECT_EQ(page->ui.viewStackedWidget->currentWidget(), page->ui.resultsPage);
}

TEST_F(DisplayProfilePageMinimal, TheCurvesCannotBeSetTheBoxSaysWhyAndNothingIsRecorded) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  // This platform paints no patch: the two passes are measured on the
  // simulated screen instead.
  QList<KvCT::Patch> first, second;
  ASSERT_TRUE(
      DisplayProfileWrapper::targetPreview(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), 0, first));
  ASSERT_TRUE(DisplayProfileWrapper::targetPreview(options.displayProfileObject.get(), 1, second));
  measureOnScreen(first);
  measureOnScreen(second);
  record.setPatches(0, first);
  record.setPatches(1, second);
  ASSERT_TRUE(DisplayProfileEngine::buildDisplayProfile(options, record, WorkflowKind::DisplayProfile));
  options.displayName = QStringLiteral("DDC Panel");
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  ASSERT_TRUE(saveOnThePage()) << boxes.join('\n').toStdString();
  const QString profile = model->profilePath();
  ASSERT_FALSE(profile.isEmpty());
  ASSERT_EQ(lutsErrors.size(), 1);
  const QStringList lines = lutsErrors.first().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 2) << lutsErrors.first().toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Failed to set Luts from profile: %1").arg(profile));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("does not let programs set video-card curves")))
      << lines[1].toStdString();
  // Nothing claims the profile was installed.
  EXPECT_FALSE(options.profileInstalled);
  EXPECT_TRUE(options.savedProfilePath.isEmpty());
  const DeviceProfileRecord device = DeviceProfileRecordManager::instance()->record(0, options.displayName);
  EXPECT_TRUE(device.profileFileName.isEmpty()) << device.profileFileName.toStdString();
}
