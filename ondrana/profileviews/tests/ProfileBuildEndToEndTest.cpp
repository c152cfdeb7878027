// A printer profile built end to end on the profile page: 1,617 patches
// "printed" on the simulated press go through the real engine on the
// profile-building thread; the profile lands in the user folder and the hot
// folder, its gamut is shown, three more profiles join it through "Edit
// Profile List", and a second build is cancelled.

#include "core/CoreHooks.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "build/PrinterProfileBuild.h"
#include "workflow/WorkFlow.h"
#include "widgets/ConfirmationMessage.h"
#include "build/CreateProfileThread.h"
#include "profileviews/EditProfileList.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/Exception.h"
#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "profileviews/IccProfileView.h"
#include "core/LightingInfo.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "engine/tests/PressChartSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "profileviews/tests/TestIccProfileModel.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "charts/ChartsRegistration.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The printer model as the printer workflow makes it: its chart, settings
// and lighting handed to the thread the base prepared.
class PressProfileModel : public TestIccProfileModel {
 public:
  // The base call has to come first: it prepares the thread, and the temporary path and running
  // build are read only after it.
  void createProfile(const QString& name) override {
    IccProfileModel::createProfile(name);
    profilingThread()->startPrinterCreation(chart, settings, lighting, temporaryProfilePath(), WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
  }
  // The three patch queries read the chart itself, so the fixed patchCount of the base test model
  // plays no part here and the counts follow whatever patches the test puts in.
  QList<KvCT::Patch> measuredPatches() override { return chart.getAllPatches(); }
  int measuredPatchCount() override { return chart.getAllPatches().size(); }
  bool hasMeasurements() override { return measuredPatchCount() > 0; }

  TestChartInfo chart;
  ProfileSettingsInfo settings;
  LightingInfo lighting{int32_t(1)};
};

// The printer page's part: the build's end and the loaded profile reach the
// base, and a profile is read through the extra-profile path.
class PressProfilePage : public IccProfileView {
 public:
  // The page keeps a second, typed pointer to the model, because loading a profile needs the
  // patches of this model class.
  explicit PressProfilePage(PressProfileModel* model) : IccProfileView(model), press(model) {
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            [this](bool result, const QString& lastError, int status) {
              // The page reacts to the result first; the error text is fetched only for a result
              // that the page does not accept.
              onProfileCreationFinish(result, status);
              if (!isCreationAccepted(result, status))
                profileCreationErrorText(lastError, status);
            });
    connect(model, &IccProfileModel::sgProfileLoaded, this, &IccProfileView::onProfileLoaded);
  }
  bool loadProfileData(const QString& path, bool replaceAll) override {
    return addExtraProfileGamut(press->measuredPatches(), press->hasMeasurements(), path, replaceAll);
  }
  // Borrowed, not owned: the test declares the model outside the page's block, so it outlives the
  // page.
  PressProfileModel* press;
};

// 1,617 patches spread evenly over the seven-level grid of the four inks.
QList<KvCT::Patch> pressPatches1617() {
  // Seven levels of four inks make 7 x 7 x 7 x 7 = 2401 grid points. The index then steps by 2400
  // / 1616, about 1.49: i = 1 takes point 1, i = 3 takes point 4 and i = 1616 takes point 2400, so
  // both ends are included and no point is taken twice.
  const QList<KvCT::Patch> grid = presschart::pressPatches({0, 100.0 / 6, 200.0 / 6, 50, 400.0 / 6, 500.0 / 6, 100});
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 1617; ++i) {
    KvCT::Patch patch = grid.at(int(qint64(i) * (grid.size() - 1) / 1616));
    // The picked patches still carry their grid positions; renumbering gives the chart consecutive
    // indexes from 0 to 1616.
    patch.setPatchIndex(i);
    patches << patch;
  }
  return patches;
}

} // namespace

TEST(ProfileBuildEndToEnd, BuildInstallShowCompareAndCancel) {
  enginetest::useBuiltEngine();
  presschart::loadPress();
  enginetest::installTechnologyTable();
  // The folders are declared first and so are removed last, after the page and model that use them
  // are gone.
  QTemporaryDir system, hot, extra;
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  startPrinterProfiling(system.path());
  // The presenter's messages land in boxes and the confirmation texts in dontAsk, so the test can
  // tell the two kinds apart.
  QStringList boxes, dontAsk;
  MessagePresenter::setPresenter(
      [&](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  // Questions are answered with yes and confirmations with OK, without a dialog that would block
  // the run.
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
  ConfirmationMessage::setRunner([&](ConfirmationMessage& box) {
    dontAsk << box.text();
    return int(QMessageBox::Ok);
  });
  Utilities::setSoundPlayer([] {});

  PressProfileModel model;
  // The defaults go in before the colour space, so that they cannot overwrite the chosen value.
  model.settings.setDefaults(true);
  model.settings.setDeviceColorSpace(1);
  // These two pointers own the models; the global pointers set below only borrow them and are
  // reset at the end of the test.
  auto measurement = std::make_unique<MeasurementModel>(nullptr, &model.chart);
  REZInfo rez;
  auto rezModel = std::make_unique<REZParametersModel>(nullptr, nullptr, &model.chart, &rez);
  gMeasurementModel = measurement.get();
  gREZParametersModel = rezModel.get();
  // The REZ documents reach the program's REZ data through the hook the
    // program's start registration fills.
  registerPrinterProfileServices();
  registerChartServices();
  model.chart.setTitle(QStringLiteral("Press chart"));
  model.chart.colorSpace = 1;
  model.chart.setAnchorCalibration(kCalibrationStandardKvGA);
  model.chart.setCorePatches(pressPatches1617());
  model.chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfilePro);
  model.chart.setSelectedMeasurementCondition(2);
  // Stops here if the chart did not keep all the patches, since the later results would then
  // describe another build.
  ASSERT_EQ(model.measuredPatchCount(), 1617);
  model.hotFolder = hot.path();
  model.name = QStringLiteral("Press 1617");

  {
    // The inner block destroys the page, the spies and the timer before the globals and hooks are
    // taken down below.
    PressProfilePage page(&model);
    page.show();
    // The spies are attached before the build starts, so no signal can slip past them.
    QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
    QSignalSpy timer(&page, &IccProfileView::sgRunProgressTimer);
    ASSERT_TRUE(page.onCreateAndSaveProfile());
    EXPECT_EQ(page.ui.profileViewStackedWidget->currentWidget(), page.ui.profileGenPage);
    QList<int> progress;
    QTimer poll;
    // The timer fires inside the event loop that the wait below runs, so progress is sampled while
    // the other thread builds.
    QObject::connect(&poll, &QTimer::timeout,
                     [&] { progress << VantorSDKWrapper::instance()->profileBuildProgress(); });
    poll.start(50);
    // Returns as soon as the signal arrives; the ten minutes are only the upper bound.
    ASSERT_TRUE(finished.wait(600000));
    poll.stop();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // The signal carries result, error text and status in this order. If the status is not 0, the
    // collected messages are printed with the failure.
    EXPECT_EQ(finished.at(0).at(2).toInt(), 0) << boxes.join('\n').toStdString();
    // A value of 0 or more means that a build is reporting; one such sample proves that progress
    // was visible from this thread.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](int v) { return v >= 0; }));
    const QString user = WorkspaceUtilities::colorSyncProfilesPath(1) + "Press 1617.icc";
    EXPECT_TRUE(QFile::exists(user));
    EXPECT_TRUE(QFile::exists(hot.filePath("Press 1617.icc")));
    // The profile was built at the temporary path; once installed in both folders, nothing may
    // stay behind there.
    EXPECT_FALSE(QFile::exists(model.temporaryProfilePath()));
    EXPECT_EQ(model.profilePath(), user);
    EXPECT_EQ(page.ui.profileViewStackedWidget->currentWidget(), page.ui.optionsPage);
    ASSERT_EQ(page.gamutList.size(), 1);
    // The counts fit a closed triangle mesh: 1280 faces have 1280 x 3 / 2 = 1920 edges, and 642 -
    // 1920 + 1280 = 2.
    EXPECT_EQ(page.gamutList[0]->vertexCount, 642);
    EXPECT_EQ(page.gamutList[0]->faceCount, 1280);
    EXPECT_EQ(page.gamutWindow()->gamuts(), page.gamutList);
    // The last request to the progress timer must be the one that stops it.
    EXPECT_FALSE(timer.last().at(0).toBool());
    EXPECT_TRUE(dontAsk.last().startsWith("Profile saved successfully."));

    // Three more profiles (one of six inks) through the list dialog; a fifth
    // is refused; the middle one goes and the next takes its slot.
    EditProfileList* list = page.profileList();
    QString next;
    // The chooser reads the variable by reference, so assigning it before a click decides which
    // file that click loads.
    WorkflowFileDialog::setChooser(
        [&next](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return next; });
    const QString profiles = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/");
    for (const char* name : {"CMYK-Profile.icc", "CMYK_2-Profile.icc", "sRGB-Profile.icc"}) {
      next = profiles + name;
      list->on__btnAddGamut_clicked();
    }
    // The built profile keeps row 0 and the three added ones follow, which puts CMYK_2 at index 2.
    ASSERT_EQ(list->ui.tableWidget->rowCount(), 4);
    EXPECT_EQ(page.gamutList[2]->name, "CMYK_2-Profile.icc");
    EXPECT_EQ(page.gamutList[2]->faceCount, 1280);
    next = profiles + "CMYK_4-Profile.icc";
    list->on__btnAddGamut_clicked();
    EXPECT_EQ(boxes.last(), "4 profiles are allowed to load. Delete profiles before loading.");
    // Row 1 is CMYK-Profile. After its removal the file refused above is still the chosen one, so
    // the same click now succeeds, and the profile must appear in the freed slot 1 rather than at
    // the end.
    list->ui.tableWidget->setCurrentCell(1, 1);
    list->on__btnDeleteGamut_clicked();
    list->on__btnAddGamut_clicked();
    ASSERT_EQ(list->ui.tableWidget->rowCount(), 4);
    EXPECT_EQ(page.gamutList[1]->name, "CMYK_4-Profile.icc");
    EXPECT_EQ(list->slotForRow(1), 1);

    // A second build, cancelled once it runs: 53, nothing installed.
    model.name = QStringLiteral("Second");
    // The field and the model both carry the new name, so the checks below look for the file this
    // build would write.
    page.ui.profileNameLineEdit->setText(model.name);
    // Emptied so that index 0 below is the second build's signal and not the first one's.
    finished.clear();
    dontAsk.clear();
    ASSERT_TRUE(page.onCreateAndSaveProfile());
    bool cancelled = false;
    // Cancelling waits for the first progress value, so it hits a running build; the flag keeps
    // later ticks from cancelling again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!cancelled && VantorSDKWrapper::instance()->profileBuildProgress() >= 0) {
        cancelled = true;
        model.cancelProfileCreation();
      }
    });
    poll.start(20);
    ASSERT_TRUE(finished.wait(600000));
    poll.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(finished.at(0).at(2).toInt(), 53);
    EXPECT_FALSE(QFile::exists(WorkspaceUtilities::colorSyncProfilesPath(1) + "Second.icc"));
    EXPECT_FALSE(QFile::exists(hot.filePath("Second.icc")));
    EXPECT_FALSE(QFile::exists(model.temporaryProfilePath()));
    EXPECT_EQ(page.ui.profileViewStackedWidget->currentWidget(), page.ui.profileNotGenPage);
    // Comparing the whole list also proves that no success message came along with the
    // cancellation.
    EXPECT_EQ(dontAsk, QStringList({"Profile creation has been cancelled."}));
    // The user folder is none of the temporary ones. A profile left there would let the existence
    // check pass on the next run even if installing had failed.
    QFile::remove(WorkspaceUtilities::colorSyncProfilesPath(1) + "Press 1617.icc");
  }
  // Reset while the models still exist; their owners release them when the test returns.
  gMeasurementModel = nullptr;
  gREZParametersModel = nullptr;
  REZHooks::programREZParameters = nullptr;
  delete WorkFlow::getInstance();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  // The presenter and the runner hold references to local lists, so they must be gone before the
  // test returns.
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
  ConfirmationMessage::setRunner({});
  WorkflowFileDialog::setChooser({});
  Utilities::setSoundPlayer({});
  // The variable names a temporary folder that disappears with this test.
  qunsetenv("VDT_SYSTEM_ICC_FOLDER");
}
