// The device-link workflow through the real main frame, its pages made by
// the program's own registration: two printer profiles of the simulated
// press are dropped on the source and destination steps, the link settings
// are chosen on the settings page and saved as a settings file, the link is
// built from the link page with its progress, installed, opened by
// LittleCMS and compared with LittleCMS's own transform between the two
// profiles; the settings file reopens in a fresh process, and the built link
// dropped on a new link workflow restores its profiles and settings.
#include "app/tests/MainFrameTestPages.h"
#include "engine/tests/EngineTestSupport.h"
#include "devicelink/tests/DeviceLinkTestSupport.h"

#include "widgets/ConfirmationMessage.h"
#include "profileviews/GamutWindow.h"
#include "measurement/IlluminationConditionWidget.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "settings/MessagePresenter.h"
#include "charts/PrinterListUtil.h"
#include "devicelink/SelectProfilesView.h"
#include "workflow/StringsFactory.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WorkflowFileDialog.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <random>

namespace {

// CMYK (percent) through the destination profile to Lab, after either the
// link or LittleCMS's own relative colorimetric transform from the source.
class LinkAgainstTwoProfiles {
 public:
  LinkAgainstTwoProfiles(const QString& source, const QString& destination, const QString& link) {
    lab_ = cmsCreateLab4Profile(nullptr);
    source_ = cmsOpenProfileFromFile(source.toLocal8Bit().constData(), "r");
    destination_ = cmsOpenProfileFromFile(destination.toLocal8Bit().constData(), "r");
    link_ = cmsOpenProfileFromFile(link.toLocal8Bit().constData(), "r");
    if (!source_ || !destination_ || !link_)
      return;
    cmsHPROFILE viaLink[] = {link_, destination_, lab_};
    linked_ = cmsCreateMultiprofileTransform(viaLink, 3, TYPE_CMYK_DBL, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_NOCACHE);
    // The two-profile transform gives the destination's inks, which the
    // destination then prints.
    direct_ = cmsCreateTransform(source_, TYPE_CMYK_DBL, destination_, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                 cmsFLAGS_NOCACHE);
    printed_ = cmsCreateTransform(destination_, TYPE_CMYK_DBL, lab_, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                  cmsFLAGS_NOCACHE);
  }
  ~LinkAgainstTwoProfiles() {
    for (cmsHTRANSFORM t : {linked_, direct_, printed_})
      if (t)
        cmsDeleteTransform(t);
    for (cmsHPROFILE h : {link_, destination_, source_, lab_})
      if (h)
        cmsCloseProfile(h);
  }
  bool ok() const { return linked_ && direct_ && printed_; }
  std::string state() const {
    return std::string("source ") + (source_ ? "1" : "0") + " destination " + (destination_ ? "1" : "0") +
           " link " + (link_ ? "1" : "0") + " linked " + (linked_ ? "1" : "0") + " direct " + (direct_ && printed_ ? "1" : "0");
  }
  cmsHPROFILE link() const { return link_; }
  double deltaE(const std::array<double, 4>& cmyk) const {
    cmsCIELab a{}, b{};
    cmsDoTransform(linked_, cmyk.data(), &a, 1);
    std::array<double, 4> inks{};
    cmsDoTransform(direct_, cmyk.data(), inks.data(), 1);
    cmsDoTransform(printed_, inks.data(), &b, 1);
    return cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
  }

 private:
  cmsHPROFILE lab_ = nullptr, source_ = nullptr, destination_ = nullptr, link_ = nullptr;
  cmsHTRANSFORM linked_ = nullptr, direct_ = nullptr, printed_ = nullptr;
};

class LinkOnTheFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    presschart::loadPress();
    enginetest::installTechnologyTable();
    VantorSDKWrapper::instance();
    // The program's texts, as its start loads them.
    StringsFactory::instance()->loadStrings();
    // Both sides before the frame: their builds make workflows of their own.
    ASSERT_EQ(linktest::profiles().size(), 2);
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    // The build's closing note goes through the confirmation runner.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notes << box.text();
      return int(QMessageBox::Ok);
    });
    PrinterListUtil::setPrinters({});
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
    frame->resize(1400, 1000);
    frame->show();
    QApplication::setActiveWindow(frame.get());
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    frame.reset();
    world.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ConfirmationMessage::setRunner({});
  }
  void drop(const char* button, const char* signal, const QString& path) {
    linktest::dropOnButton(*frame, button, signal, path);
  }
  void enterStep(Step step) { linktest::enterStep(*frame, step); }
  static void look(QWidget* widget, const char* name) {
    widget->grab().save(vdt::test::picturePath(QStringLiteral("link-page-") + QLatin1String(name) + QStringLiteral(".png")));
  }
  // What the user picks in a combo box: the item of that text.
  static void choose(QComboBox* box, const QString& text) { linktest::chooseItem(box, text); }
  static void slide(TobrenStyleSliderWidget* slider, float value) {
    slider->setData(value);
    emit slider->dataChanged(value);
  }

  QStringList boxes;
  QStringList notes;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
};

} // namespace

TEST_F(LinkOnTheFrame, TwoPressProfilesAreLinkedSavedAndTheLinkRestoresTheJob) {
  const QString sourcePath = linktest::profiles().at(0);
  const QString destinationPath = linktest::profiles().at(1);
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  link->setMismatchCheckEnabled(false);
  auto* source = frame->pages().sourceProfilesView.data();
  auto* destination = frame->pages().destinationProfilesView.data();
  ASSERT_TRUE(source && destination);

  // ---- Both sides, dropped on their steps' buttons.
  enterStep(Step::SelectSourceProfile);
  EXPECT_EQ(source->profileViewStackedWidget->currentWidget(), source->profilePromptPage);
  drop("_btnSourceProfile", "sgSourceProfileDropped", sourcePath);
  enterStep(Step::SelectDestinationProfile);
  drop("_btnDestinationProfile", "sgDestinationProfileDropped", destinationPath);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(link->profilePath(0), sourcePath);
  EXPECT_EQ(link->profilePath(1), destinationPath);
  EXPECT_EQ(link->record().sourceColorSpace, 9);
  EXPECT_EQ(link->record().destinationColorSpace, 9);
  EXPECT_EQ(destination->profileViewStackedWidget->currentWidget(), destination->optionsPage);
  EXPECT_EQ(destination->_titleLabel->text(), QStringLiteral("gained press.icc"));
  EXPECT_EQ(destination->lblMeasGeo->text(), QStringLiteral("45 : 0"));
  // The pages show the condition the workflow chose from the data (M2)
  // and choose none themselves.
  EXPECT_EQ(link->measurementCondition(0), 2);
  EXPECT_EQ(link->measurementCondition(1), 2);
  EXPECT_EQ(destination->illuminationWidget->selectedCondition(), 2);
  // Both gamuts exist, built once each, and both views list them.
  ASSERT_NE(link->sourceGamut, nullptr);
  ASSERT_NE(link->destinationGamut, nullptr);
  EXPECT_EQ(destination->gamutView()->gamuts().size(), 2);
  EXPECT_EQ(source->gamutView()->gamuts().size(), 2);
  EXPECT_TRUE(destination->isGamutDrawn());
  look(destination, "destination");
  // Smoothing of the destination: the newspaper choice.
  choose(destination->cbSmoothingType, QStringLiteral("Newspaper (100)"));
  EXPECT_DOUBLE_EQ(link->smoothing(1), 100.0);
  choose(destination->cbSmoothingType, QStringLiteral("Custom..."));
  EXPECT_DOUBLE_EQ(link->smoothing(1), 50.0);

  // ---- The settings: custom black generation, a small table, relative
  // colorimetric, 300 % ink.
  enterStep(Step::DeviceLinkProfileSettings);
  auto* settings = frame->pages().linkProfileSettingsView.data();
  ASSERT_TRUE(settings && settings->isVisible());
  EXPECT_TRUE(settings->isCurveConnected());
  choose(settings->ui.cbLinkType, QStringLiteral("Color, Custom Black Generation"));
  choose(settings->ui.cbTableSize, QStringLiteral("Small"));
  choose(settings->ui.cbColorMapping, QStringLiteral("Relative Colorimetric"));
  slide(settings->ui.sliderTotalInkCoverage, 300.7f);
  EXPECT_EQ(link->record().blackGenerationType, 4);
  EXPECT_EQ(link->record().linkTableSize, 1);
  EXPECT_EQ(link->record().colorMapping, 3);
  EXPECT_EQ(link->record().totalInkCoverage, 300);
  EXPECT_TRUE(settings->ui.LinkTypeBlackGenWidget->isVisible());
  EXPECT_TRUE(settings->curvePlot()->isVisible());
  EXPECT_EQ(settings->ui.sliderTotalInkCoverage->upperLimit(), 400.0f);
  look(settings, "settings");
  // Saved through the frame's Save button; the dialog's name gets the suffix.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("link-settings"));
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                     const QString&) { return folder + QStringLiteral("/press custom"); });
  QSignalSpy rebuilt(settings, &LinkProfileSettingsView::sgRebuildAssetView);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "sgSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings)));
  const QString settingsFile = folder + QStringLiteral("/press custom.lsxf");
  ASSERT_TRUE(QFileInfo::exists(settingsFile));
  EXPECT_EQ(rebuilt.count(), 1);

  // ---- The link, built from its page while the page follows its progress.
  enterStep(Step::DeviceLinkProfile);
  auto* linkPage = frame->pages().linkProfileView.data();
  auto* model = frame->pages().linkProfileModel.data();
  ASSERT_TRUE(linkPage && model);
  ASSERT_TRUE(linkPage->isVisible());
  QSignalSpy finished(model, &IccProfileModel::sgProfileCreationFinish);
  QList<int> progress;
  QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, [&](int value) { progress << value; });
  bool timerRan = false;
  // The closing message stands over the link's results, not over the
  // profile page's gamut view, which has nothing of a device link to draw.
  QWidget* underTheMessage = nullptr;
  QString linkShownUnderTheMessage;
  ConfirmationMessage::setRunner([&](ConfirmationMessage& box) {
    notes << box.text();
    underTheMessage = linkPage->ui.profileViewStackedWidget->currentWidget();
    linkShownUnderTheMessage = linkPage->ui.lblDeviceLinkProfile->text();
    return int(QMessageBox::Ok);
  });
  linkPage->ui.profileNameLineEdit->setText(QStringLiteral("Press to Proof"));
  ASSERT_TRUE(QMetaObject::invokeMethod(linkPage, "on_createProfileButton_clicked"));
  timerRan = linkPage->progressTimer() && linkPage->progressTimer()->isActive();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !finished.isEmpty(); }, 240000));
  EXPECT_TRUE(timerRan);
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << boxes.join('|').toStdString();
  EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
  EXPECT_EQ(linkPage->progressTimer(), nullptr);
  for (int value : progress) EXPECT_TRUE(value >= 0 && value <= 100) << value;
  EXPECT_EQ(linkPage->ui.profileViewStackedWidget->currentWidget(), linkPage->ui.linkResultsPage);
  ASSERT_EQ(notes.filter(QStringLiteral("Profile saved successfully")).size(), 1) << notes.join('|').toStdString();
  EXPECT_EQ(underTheMessage, linkPage->ui.linkResultsPage);
  EXPECT_EQ(linkShownUnderTheMessage, QStringLiteral("Device Link Profile: Press to Proof.icc"));
  EXPECT_EQ(linkPage->ui.lblSourceProfile->text(), QStringLiteral("Source Profile: press.icc"));
  EXPECT_EQ(linkPage->ui.lblDestinationProfile->text(), QStringLiteral("Destination Profile: gained press.icc"));
  EXPECT_EQ(linkPage->ui.lblDeviceLinkProfile->text(), QStringLiteral("Device Link Profile: Press to Proof.icc"));
  const QString installed = model->profilePath();
  EXPECT_EQ(QFileInfo(installed).fileName(), QStringLiteral("Press to Proof.icc"));
  ASSERT_TRUE(QFileInfo::exists(installed));
  look(linkPage, "link");

  // ---- LittleCMS opens the link; it carries the settings and both paths,
  // and maps the source press to the destination press as LittleCMS's own
  // transform between the two profiles does.
  {
    LinkAgainstTwoProfiles compare(sourcePath, destinationPath, installed);
    ASSERT_TRUE(compare.ok()) << compare.state();
    EXPECT_EQ(cmsGetDeviceClass(compare.link()), cmsSigLinkClass);
    const QMap<QString, QString> meta = linktest::metaOf(compare.link());
    QMap<QString, QString> expected;
    link->record().getSettingsAttributes(expected);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
      EXPECT_EQ(meta.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkSourceProfileName")), sourcePath);
    EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkDestinationProfileName")), destinationPath);
    double total = 0, worst = 0;
    int n = 0;
    for (const auto& cmyk : linktest::seededInks(20261220)) {
      const double e = compare.deltaE(cmyk);
      total += e;
      worst = std::max(worst, e);
      ++n;
    }
    RecordProperty("MeanDeltaE00", std::to_string(total / n));
    RecordProperty("MaxDeltaE00", std::to_string(worst));
    EXPECT_LT(total / n, 1.0);
    EXPECT_LT(worst, 3.0);
  }

  // ---- The settings file in a fresh process.
  EXPECT_TRUE(vdt::test::passesInFreshProcess(QStringLiteral("LinkOnTheFrame.DISABLED_ChildReopensTheSettingsFile"),
                                              {{QStringLiteral("LINK_SETTINGS_FILE"), settingsFile}}));

  // ---- The link dropped on a new link job restores its profiles, then its
  // settings.
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* again = LinkProfileWorkflow::getInstance();
  ASSERT_NE(again, nullptr);
  again->setMismatchCheckEnabled(false);
  again->setRecord(LinkProfileInfo());
  drop("_btnICCLinkProfile", "sgIccProfileDropped", installed);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(again->profilePath(0), sourcePath);
  EXPECT_EQ(again->profilePath(1), destinationPath);
  EXPECT_EQ(again->record().blackGenerationType, 4);
  EXPECT_EQ(again->record().linkTableSize, 1);
  EXPECT_EQ(again->record().colorMapping, 3);
  EXPECT_EQ(again->record().totalInkCoverage, 300);
  EXPECT_EQ(again->record().destinationColorSpace, 9);
  enterStep(Step::DeviceLinkProfileSettings);
  EXPECT_EQ(settings->ui.cbLinkType->currentText(), QStringLiteral("Color, Custom Black Generation"));
  EXPECT_EQ(settings->ui.cbTableSize->currentIndex(), 1);
}

TEST_F(LinkOnTheFrame, DISABLED_ChildReopensTheSettingsFile) {
  const QString path = qEnvironmentVariable("LINK_SETTINGS_FILE");
  ASSERT_FALSE(path.isEmpty());
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  link->setRecord(LinkProfileInfo());
  enterStep(Step::DeviceLinkProfileSettings);
  drop("_btnLinkProfileSettings", "sgDeviceLinkProfileSettingsDropped", path);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(link->record().blackGenerationType, 4);
  EXPECT_EQ(link->record().linkTableSize, 1);
  EXPECT_EQ(link->record().colorMapping, 3);
  EXPECT_EQ(link->record().totalInkCoverage, 300);
  // The file holds settings only: the job's profiles stay as they were.
  EXPECT_TRUE(link->profilePath(0).isEmpty());
  auto* settings = frame->pages().linkProfileSettingsView.data();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ui.cbTableSize->currentIndex(), 1);
}
