// The device link closed on the virtual press through the main frame: the
// 917-patch chart printed on the press and read once, two printer profiles
// built from it on the printer profile page ("Press heavy": heavy black,
// 300 %; "Press light": light black, 260 %; both with their data), dropped
// as the link workflow's source and destination, a custom black generation
// link with the small table saved as a settings file that reopens in a fresh
// process, and "Press to Proof" built from the link page with its progress.
// The linked inks printed on the press match the source inks printed there.
#include "../../measurement/tests/PressLoopSupport.h"
#include "../../printerprofile/tests/ProfilePageBuildSupport.h"
#include "DeviceLinkTestSupport.h"

#include "DeviceIdentifiers.h"
#include "LinkProfileModel.h"
#include "LinkProfileSettingsView.h"
#include "LinkProfileView.h"
#include "LinkProfileWorkflow.h"
#include "PrinterIccProfileModel.h"
#include "PrinterIccProfileView.h"
#include "PrinterListUtil.h"
#include "PrinterProfileSettingsModel.h"
#include "StringsFactory.h"
#include "WorkflowFileDialog.h"
#include "WorkflowSettings.h"

#include <QComboBox>
#include <QLineEdit>

#include <iostream>

using namespace pressloop;

namespace {

constexpr double kHeavyLimit = 300;
constexpr double kLightLimit = 260;
constexpr int kHeavyBlack = 5;  // "heavy" of the black range
constexpr int kLightBlack = 1;  // "light"

// Inks through a device link (LittleCMS), CMYK to CMYK in percent.
class ThroughLink {
 public:
  explicit ThroughLink(const QString& link) {
    link_ = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
    if (link_)
      transform_ = cmsCreateTransform(link_, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                      cmsFLAGS_NOCACHE);
  }
  ~ThroughLink() {
    if (transform_) cmsDeleteTransform(transform_);
    if (link_) cmsCloseProfile(link_);
  }
  bool ok() const { return transform_ != nullptr; }
  Inks operator()(const Inks& in) const {
    Inks out{};
    cmsDoTransform(transform_, in.data(), out.data(), 1);
    return out;
  }

 private:
  cmsHPROFILE link_ = nullptr;
  cmsHTRANSFORM transform_ = nullptr;
};

// Whether source inks are inside both profiles' gamuts: their colour by the
// source profile (relative colorimetric) comes back through each profile's
// own inks within 1 CIEDE2000.
class InsideBothGamuts {
 public:
  InsideBothGamuts(const QString& source, const QString& destination) {
    lab_ = cmsCreateLab4Profile(nullptr);
    const QString paths[2] = {source, destination};
    for (int i = 0; i < 2; ++i) {
      profiles_[i] = cmsOpenProfileFromFile(QFile::encodeName(paths[i]).constData(), "r");
      if (!profiles_[i]) return;
      toInks_[i] = cmsCreateTransform(lab_, TYPE_Lab_DBL, profiles_[i], TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                      cmsFLAGS_NOCACHE);
      toLab_[i] = cmsCreateTransform(profiles_[i], TYPE_CMYK_DBL, lab_, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_NOCACHE);
    }
  }
  ~InsideBothGamuts() {
    for (int i = 0; i < 2; ++i) {
      if (toInks_[i]) cmsDeleteTransform(toInks_[i]);
      if (toLab_[i]) cmsDeleteTransform(toLab_[i]);
      if (profiles_[i]) cmsCloseProfile(profiles_[i]);
    }
    cmsCloseProfile(lab_);
  }
  bool ok() const { return toInks_[0] && toLab_[0] && toInks_[1] && toLab_[1]; }
  bool operator()(const Inks& source) const {
    cmsCIELab wanted{};
    cmsDoTransform(toLab_[0], source.data(), &wanted, 1);
    for (int i = 0; i < 2; ++i) {
      Inks inks{};
      cmsCIELab back{};
      cmsDoTransform(toInks_[i], &wanted, inks.data(), 1);
      cmsDoTransform(toLab_[i], inks.data(), &back, 1);
      if (cmsCIE2000DeltaE(&wanted, &back, 1, 1, 1) >= 1.0) return false;
    }
    return true;
  }

 private:
  cmsHPROFILE lab_ = nullptr;
  cmsHPROFILE profiles_[2] = {nullptr, nullptr};
  cmsHTRANSFORM toInks_[2] = {nullptr, nullptr};
  cmsHTRANSFORM toLab_[2] = {nullptr, nullptr};
};

class PressLinkLoop : public PressLoopTest {
 protected:
  void SetUp() override {
    StringsFactory::instance()->loadStrings();
    PrinterListUtil::setPrinters({});
    PressLoopTest::SetUp();
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString&, const QString&,
                                          const QString&) {
      return mode == WorkflowFileDialog::Mode::Folder ? chosenFolder : chosenFile;
    });
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    PressLoopTest::TearDown();
    WorkflowModel::setWorkflowType(0, -1);
  }

  // One printer profile built from the page at the profile step, with the
  // black generation and ink limit given and the measurements embedded,
  // installed and predicting the press; its path in the hot folder.
  QString buildPrinterProfile(const QString& name, int blackCurve, double limit) {
    auto* page = frame->pageAs<PrinterIccProfileView>(QStringLiteral("gPrinterIccProfileView"));
    auto* iccModel = frame->pageAs<PrinterIccProfileModel>(QStringLiteral("gPrinterIccProfileModel"));
    auto* settingsModel = frame->pageAs<PrinterProfileSettingsModel>(QStringLiteral("gPrinterProfileSettingsModel"));
    EXPECT_TRUE(page && iccModel && settingsModel);
    if (!page || !iccModel || !settingsModel) return QString();
    settingsModel->setWorkflowType(6, 1);
    ProfileSettingsInfo& settings = *settingsModel->profileSettings();
    settings.setBlackCurveType(blackCurve);
    settings.setTotalInkLimit(limit);
    settings.setEnableCxfData(true);
    iccModel->setSaveToUserFolder(Qt::Checked);
    iccModel->setSaveToSystemFolder(Qt::Unchecked);
    const QString hot = folder + "/hot";
    if (page->ui.cbHotFolder->findText(hot) < 0) {
      profilepagebuild::showWithHotFolder(*frame, 14, page, hot, chosenFolder);
      if (HasFailure()) return QString();
    }
    QString temporary;
    profilepagebuild::expectBuiltFromPage(page, iccModel, name, temporary);
    if (HasFailure()) return QString();
    expectInstalledAndPredictingPress(hot, name, temporary, limit);
    // The profile carries its settings and its measurements.
    ProfileSettingsInfo embedded;
    TestChartInfo otherChart;
    REZInfo otherRez;
    PrinterProfileSettingsModel reader(CxfWrapper::instance(), &embedded, &otherChart, &otherRez, nullptr);
    const QString path = hot + "/" + name + ".icc";
    EXPECT_TRUE(reader.loadFromProfile(path));
    EXPECT_EQ(embedded.blackCurveType(), blackCurve);
    EXPECT_EQ(embedded.totalInkLimit(), limit);
    return path;
  }

  QString chosenFolder;
  QString chosenFile;
};

} // namespace

// Disabled until it is split: the two profile builds alone take minutes sanitized.
TEST_F(PressLinkLoop, DISABLED_PressProfilesLinkedOnTheFrameReprintTheSourceOnThePress) {
  instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
  ASSERT_NE(measurement, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();

  // ---- The chart printed and read once.
  ASSERT_GE(makeChart(QStringLiteral("Press"), eZaDav3Plus), 1);
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  ASSERT_EQ(onPress.filled, 917);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  chart.setSelectedMeasurementCondition(2);

  // ---- Both printer profiles from the page.
  const QString heavy = buildPrinterProfile(QStringLiteral("Press heavy"), kHeavyBlack, kHeavyLimit);
  ASSERT_FALSE(heavy.isEmpty());
  const QString light = buildPrinterProfile(QStringLiteral("Press light"), kLightBlack, kLightLimit);
  ASSERT_FALSE(light.isEmpty());
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // ---- The link workflow: heavy as the source, light as the destination.
  frame->startWorkflow(20, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  // Both sides come from one reading: no condition to reconcile in a dialog.
  link->setMismatchCheckEnabled(false);
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, 45));
  ASSERT_NO_FATAL_FAILURE(linktest::dropOnButton(*frame, "_btnSourceProfile", "sgSourceProfileDropped", heavy));
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, 44));
  ASSERT_NO_FATAL_FAILURE(
      linktest::dropOnButton(*frame, "_btnDestinationProfile", "sgDestinationProfileDropped", light));
  ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(link->profilePath(0), heavy);
  EXPECT_EQ(link->profilePath(1), light);
  EXPECT_TRUE(link->hasPrinterParameters(0));
  EXPECT_TRUE(link->hasPrinterParameters(1));
  EXPECT_EQ(link->measurementCondition(0), 2);
  EXPECT_EQ(link->measurementCondition(1), 2);

  // ---- Custom black generation, the small table, saved as a settings file.
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, 43));
  auto* settings = frame->pageAs<LinkProfileSettingsView>(QStringLiteral("gLinkProfileSettingsView"));
  ASSERT_TRUE(settings && settings->isVisible());
  ASSERT_NO_FATAL_FAILURE(linktest::chooseItem(settings->ui.cbLinkType, QStringLiteral("Color, Custom Black Generation")));
  ASSERT_NO_FATAL_FAILURE(linktest::chooseItem(settings->ui.cbTableSize, QStringLiteral("Small")));
  ASSERT_NO_FATAL_FAILURE(linktest::chooseItem(settings->ui.cbColorMapping, QStringLiteral("Relative Colorimetric")));
  EXPECT_EQ(link->record().blackGenerationType, 4);
  EXPECT_EQ(link->record().linkTableSize, 1);
  chosenFile = folder + "/press heavy to light";
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "sgSaveButtonPressed", Q_ARG(int, 43)));
  const QString settingsFile = chosenFile + ".lsxf";
  ASSERT_TRUE(QFileInfo::exists(settingsFile));
  chosenFile.clear();
  EXPECT_TRUE(vdt::test::passesInFreshProcess(
      QStringLiteral("PressLinkLoop.DISABLED_ChildReopensTheSettingsFile"),
      {{QStringLiteral("PRESS_LINK_SETTINGS"), settingsFile},
       {QStringLiteral("PRESS_LINK_INK"), QString::number(link->record().totalInkCoverage)}}));

  // ---- "Press to Proof" from the link page, its progress followed.
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, 42));
  auto* linkPage = frame->pageAs<LinkProfileView>(QStringLiteral("gLinkProfileView"));
  auto* model = frame->pageAs<LinkProfileModel>(QStringLiteral("_linkProfileModel"));
  ASSERT_TRUE(linkPage && model && linkPage->isVisible());
  QSignalSpy finished(model, &IccProfileModel::sgProfileCreationFinish);
  QList<int> progress;
  QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, [&](int value) { progress << value; });
  linkPage->ui.profileNameLineEdit->setText(QStringLiteral("Press to Proof"));
  ASSERT_TRUE(QMetaObject::invokeMethod(linkPage, "on_createProfileButton_clicked"));
  EXPECT_TRUE(linkPage->progressTimer() && linkPage->progressTimer()->isActive());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !finished.isEmpty(); }, 240000));
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << boxes.size();
  EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
  EXPECT_FALSE(progress.isEmpty());
  for (int value : progress) EXPECT_TRUE(value >= -1 && value <= 100) << value;
  const QString installed = model->profilePath();
  ASSERT_TRUE(QFileInfo::exists(installed));
  EXPECT_EQ(QFileInfo(installed).fileName(), QStringLiteral("Press to Proof.icc"));

  // ---- 100 seeded inks inside both gamuts: the linked inks printed on the
  // press against the source inks printed there (M2).
  ThroughLink through(installed);
  ASSERT_TRUE(through.ok());
  const InsideBothGamuts inside(heavy, light);
  ASSERT_TRUE(inside.ok());
  std::mt19937 random(20261220);
  std::uniform_real_distribution<double> ink(0.0, 100.0);
  double total = 0, worst = 0;
  int n = 0, drawn = 0;
  while (n < 100 && drawn < 100000) {
    ++drawn;
    const Inks cmyk{ink(random), ink(random), ink(random), ink(random)};
    if (cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3] > kLightLimit || !inside(cmyk)) continue;
    const cmsCIELab wanted = pressLab(cmyk, 2);
    const cmsCIELab printed = pressLab(through(cmyk), 2);
    const double e = cmsCIE2000DeltaE(&wanted, &printed, 1, 1, 1);
    total += e;
    worst = std::max(worst, e);
    ++n;
  }
  ASSERT_EQ(n, 100);
  std::cout << "linked inks on the press against the source inks: mean " << total / n << ", max " << worst
            << " CIEDE2000" << std::endl;
  RecordProperty("MeanDeltaE00", std::to_string(total / n));
  RecordProperty("MaxDeltaE00", std::to_string(worst));
  EXPECT_LE(total / n, 1.0);
  EXPECT_LE(worst, 3.0);
}

// The saved link settings dropped on the settings step of a new link job in
// a fresh process.
TEST_F(PressLinkLoop, DISABLED_ChildReopensTheSettingsFile) {
  const QString path = qEnvironmentVariable("PRESS_LINK_SETTINGS");
  ASSERT_FALSE(path.isEmpty());
  frame->startWorkflow(20, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  link->setRecord(LinkProfileInfo());
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, 43));
  ASSERT_NO_FATAL_FAILURE(
      linktest::dropOnButton(*frame, "_btnLinkProfileSettings", "sgDeviceLinkProfileSettingsDropped", path));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(link->record().blackGenerationType, 4);
  EXPECT_EQ(link->record().linkTableSize, 1);
  EXPECT_EQ(link->record().colorMapping, 3);
  EXPECT_EQ(link->record().totalInkCoverage, qEnvironmentVariableIntValue("PRESS_LINK_INK"));
  auto* settings = frame->pageAs<LinkProfileSettingsView>(QStringLiteral("gLinkProfileSettingsView"));
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ui.cbTableSize->currentIndex(), 1);
}
