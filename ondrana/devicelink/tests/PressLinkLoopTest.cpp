// The device link closed on the virtual press through the main frame: the
// 917-patch chart printed on the press and read once on the measurement
// page by the chart reader; two printer profiles built from that reading on
// the printer profile page ("Press heavy": heavy black, 300 %; "Press
// light": light black, 260 %; both with their data) become the link job's
// source and destination; a custom black generation link with the small
// table is saved as a settings file that reopens in a fresh process, and
// "Press to Proof" is built from the link page with its progress. The linked
// inks printed on the press match the source inks printed there, and the
// link dropped on a new job restores it.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"
#include "printerprofile/tests/ProfilePageBuildSupport.h"
#include "devicelink/tests/CalibrationJobSupport.h"
#include "devicelink/tests/DeviceLinkTestSupport.h"

#include "instruments/DeviceIdentifiers.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "charts/PrinterListUtil.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "measurement/QeSortaMeasurementView.h"
#include "workflow/StringsFactory.h"
#include "devicelink/VCDUtil.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardPaths>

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

// Both printer profiles of the loop, built once per test process from one
// reading of the chart (the first test that needs them builds them; the
// others link them), and the link built from them.
struct PressSides {
  QString heavy;
  QString light;
};
struct BuiltLink {
  QString path;
  // The link settings the job held when it was built.
  QMap<QString, QString> settings;
};

class PressLinkLoop : public PressLoopTest {
 protected:
  void SetUp() override {
    StringsFactory::instance()->loadStrings();
    PrinterListUtil::setPrinters({});
    PressLoopTest::SetUp();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString&, const QString&,
                                          const QString&) {
      return mode == WorkflowFileDialog::Mode::Folder ? chosenFolder : chosenFile;
    });
    // The program's questions are recorded and answered as `answer` says:
    // none may wait for a user.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions.push_back(text);
      return answer;
    });
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    PressLoopTest::TearDown();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  void showFrame() {
    frame->resize(1400, 1000);
    frame->show();
  }

  static PressSides& sides() {
    static PressSides built;
    return built;
  }
  static BuiltLink& builtLink() {
    static BuiltLink built;
    return built;
  }

  // The chart printed on the press, read sheet by sheet on the frame's
  // measurement page by the chart reader, and both profiles built from that
  // one reading on the profile page; once per process.
  void buildPressSides() {
    if (!sides().heavy.isEmpty()) return;
    TestChartInfo& chart = *measurement->testChartInfo();
    int pages = 0;
    ASSERT_NO_FATAL_FAILURE(
        printAndReadThroughChartReader<QeSortaMeasurementView>(QStringLiteral("Press"), eQeSorta2, "Qe Sorta 2", pages));
    chart.setSelectedMeasurementCondition(2);

    const QString heavy = buildPrinterProfile(QStringLiteral("Press heavy"), kHeavyBlack, kHeavyLimit);
    ASSERT_FALSE(heavy.isEmpty());
    const QString light = buildPrinterProfile(QStringLiteral("Press light"), kLightBlack, kLightLimit);
    ASSERT_FALSE(light.isEmpty());
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    sides() = {heavy, light};
  }

  // One printer profile built from the page at the profile step, with the
  // black generation and ink limit given and the measurements embedded,
  // installed and predicting the press; its path in the hot folder.
  QString buildPrinterProfile(const QString& name, int blackCurve, double limit) {
    auto* page = frame->pages().printerIccProfileView.data();
    auto* iccModel = frame->pages().printerIccProfileModel.data();
    auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
    EXPECT_TRUE(page && iccModel && settingsModel);
    if (!page || !iccModel || !settingsModel) return QString();
    settingsModel->setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    ProfileSettingsInfo& settings = *settingsModel->profileSettings();
    settings.setBlackCurveType(blackCurve);
    settings.setTotalInkLimit(limit);
    settings.setEnableCxfData(true);
    iccModel->setSaveToUserFolder(Qt::Checked);
    iccModel->setSaveToSystemFolder(Qt::Unchecked);
    const QString hot = folder + "/hot";
    if (page->ui.cbHotFolder->findText(hot) < 0) {
      profilepagebuild::showWithHotFolder(*frame, Step::IccProfile, page, hot, chosenFolder);
      if (HasFailure()) return QString();
    }
    QString temporary;
    profilepagebuild::expectBuiltFromPage(page, iccModel, name, temporary);
    if (HasFailure()) return QString();
    expectInstalledAndPredictingPress(hot, name, temporary, limit);
    return HasFailure() ? QString() : hot + "/" + name + ".icc";
  }

  // A link job on the frame: heavy dropped as the source, light as the
  // destination, then on the settings step custom black generation, the
  // small table and relative colorimetric chosen; the job's workflow.
  LinkProfileWorkflow* openLinkJob() {
    showFrame();
    frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
    LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
    EXPECT_NE(link, nullptr);
    if (!link) return nullptr;
    // Both sides come from one reading: no condition to reconcile in a dialog.
    link->setMismatchCheckEnabled(false);
    linktest::enterStep(*frame, Step::SelectSourceProfile);
    linktest::dropOnButton(*frame, "_btnSourceProfile", "sgSourceProfileDropped", sides().heavy);
    linktest::enterStep(*frame, Step::SelectDestinationProfile);
    linktest::dropOnButton(*frame, "_btnDestinationProfile", "sgDestinationProfileDropped", sides().light);
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
    EXPECT_EQ(link->profilePath(0), sides().heavy);
    EXPECT_EQ(link->profilePath(1), sides().light);
    EXPECT_TRUE(link->hasPrinterParameters(0));
    EXPECT_TRUE(link->hasPrinterParameters(1));
    EXPECT_EQ(link->measurementCondition(0), 2);
    EXPECT_EQ(link->measurementCondition(1), 2);

    linktest::enterStep(*frame, Step::DeviceLinkProfileSettings);
    auto* settings = frame->pages().linkProfileSettingsView.data();
    EXPECT_TRUE(settings && settings->isVisible());
    if (!settings) return nullptr;
    linktest::chooseItem(settings->ui.cbLinkType, QStringLiteral("Color, Custom Black Generation"));
    linktest::chooseItem(settings->ui.cbTableSize, QStringLiteral("Small"));
    linktest::chooseItem(settings->ui.cbColorMapping, QStringLiteral("Relative Colorimetric"));
    EXPECT_EQ(link->record().blackGenerationType, 4);
    EXPECT_EQ(link->record().linkTableSize, 1);
    EXPECT_EQ(link->record().colorMapping, 3);
    return HasFailure() ? nullptr : link;
  }

  // "Press to Proof" built from the link page of the open job while the
  // page follows its progress; once per process.
  void buildLink(LinkProfileWorkflow* link) {
    if (!builtLink().path.isEmpty()) return;
    linktest::enterStep(*frame, Step::DeviceLinkProfile);
    auto* linkPage = frame->pages().linkProfileView.data();
    auto* model = frame->pages().linkProfileModel.data();
    ASSERT_TRUE(linkPage && model && linkPage->isVisible());
    QSignalSpy finished(model, &IccProfileModel::sgProfileCreationFinish);
    QList<int> progress;
    QObject following;  // the progress is followed while it lives
    QObject::connect(link, &LinkProfileWorkflow::sgUpdateProgressValue, &following,
                     [&](int value) { progress << value; });
    linkPage->ui.profileNameLineEdit->setText(QStringLiteral("Press to Proof"));
    ASSERT_TRUE(QMetaObject::invokeMethod(linkPage, "on_createProfileButton_clicked"));
    EXPECT_TRUE(linkPage->progressTimer() && linkPage->progressTimer()->isActive());
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !finished.isEmpty(); }, 240000));
    ASSERT_TRUE(finished.at(0).at(0).toBool()) << boxes.size();
    EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
    EXPECT_EQ(linkPage->progressTimer(), nullptr);
    // The page asks for the progress once a second; a build that ends
    // sooner reports none, so only what it reports is checked here (the
    // progress itself: LinkProfileWorkflowTest, DeviceLinkEndToEnd).
    for (int value : progress) EXPECT_TRUE(value >= -1 && value <= 100) << value;
    EXPECT_EQ(linkPage->ui.profileViewStackedWidget->currentWidget(), linkPage->ui.linkResultsPage);
    const QString installed = model->profilePath();
    ASSERT_TRUE(QFileInfo::exists(installed));
    EXPECT_EQ(QFileInfo(installed).fileName(), QStringLiteral("Press to Proof.icc"));
    QMap<QString, QString> settings;
    link->record().getSettingsAttributes(settings);
    builtLink() = {installed, settings};
  }

  // Both profiles and the link of this process, built now when no test
  // built them before.
  void haveLink() {
    ASSERT_NO_FATAL_FAILURE(buildPressSides());
    if (!builtLink().path.isEmpty()) return;
    LinkProfileWorkflow* link = openLinkJob();
    ASSERT_NE(link, nullptr);
    ASSERT_NO_FATAL_FAILURE(buildLink(link));
  }

  QString chosenFolder;
  QString chosenFile;
  std::vector<QString> questions;
  bool answer = false;
};

} // namespace

// The chart read once on the measurement page, and both profiles built from
// it on the profile page: each predicts the press and carries its own black
// generation, ink limit and measurements.
TEST_F(PressLinkLoop, BothProfilesBuiltOnThePageFromOneReadingPredictThePress) {
  ASSERT_NO_FATAL_FAILURE(buildPressSides());
  const struct {
    QString path;
    int blackCurve;
    double limit;
  } expected[] = {{sides().heavy, kHeavyBlack, kHeavyLimit}, {sides().light, kLightBlack, kLightLimit}};
  for (const auto& side : expected) {
    SCOPED_TRACE(side.path.toStdString());
    ProfileSettingsInfo embedded;
    TestChartInfo embeddedChart;
    REZInfo rez;
    PrinterProfileSettingsModel reader(CxfWrapper::instance(), &embedded, &embeddedChart, &rez, nullptr);
    ASSERT_TRUE(reader.loadFromProfile(side.path));
    EXPECT_EQ(embedded.blackCurveType(), side.blackCurve);
    EXPECT_EQ(embedded.totalInkLimit(), side.limit);
    double mean = 0, largest = 0;
    ASSERT_TRUE(predictionAgainstPress(side.path, side.limit, mean, largest));
    EXPECT_LE(mean, 0.5);
    EXPECT_LE(largest, 2.0);
  }
}

// The link settings chosen on the frame, saved through its Save button as a
// settings file and dropped on the settings step of a new link job in a
// fresh process.
TEST_F(PressLinkLoop, TheLinkSettingsSavedOnTheFrameReopenInAFreshProcess) {
  ASSERT_NO_FATAL_FAILURE(buildPressSides());
  LinkProfileWorkflow* link = openLinkJob();
  ASSERT_NE(link, nullptr);
  auto* settings = frame->pages().linkProfileSettingsView.data();
  QSignalSpy rebuilt(settings, &LinkProfileSettingsView::sgRebuildAssetView);
  chosenFile = folder + "/press heavy to light";
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "sgSaveButtonPressed", Q_ARG(Step, Step::DeviceLinkProfileSettings)));
  const QString settingsFile = chosenFile + ".lsxf";
  ASSERT_TRUE(QFileInfo::exists(settingsFile));
  EXPECT_EQ(rebuilt.count(), 1);
  chosenFile.clear();
  EXPECT_TRUE(vdt::test::passesInFreshProcess(
      QStringLiteral("PressLinkLoop.DISABLED_ChildReopensTheSettingsFile"),
      {{QStringLiteral("PRESS_LINK_SETTINGS"), settingsFile},
       {QStringLiteral("PRESS_LINK_INK"), QString::number(link->record().totalInkCoverage)}}));
}

// "Press to Proof" built from the link page with its progress; 100 seeded
// inks inside both gamuts: the linked inks printed on the press against the
// source inks printed there (M2).
TEST_F(PressLinkLoop, TheLinkBuiltOnTheFrameReprintsTheSourceOnThePress) {
  ASSERT_NO_FATAL_FAILURE(buildPressSides());
  builtLink() = {};
  LinkProfileWorkflow* link = openLinkJob();
  ASSERT_NE(link, nullptr);
  ASSERT_NO_FATAL_FAILURE(buildLink(link));

  ThroughLink through(builtLink().path);
  ASSERT_TRUE(through.ok());
  const InsideBothGamuts inside(sides().heavy, sides().light);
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

// The built link carries every link setting and both profile paths in its
// 'meta' tag, and dropped on a new link job it restores both profiles, then
// its settings.
TEST_F(PressLinkLoop, TheLinkCarriesItsJobAndDroppedRestoresIt) {
  ASSERT_NO_FATAL_FAILURE(haveLink());
  const BuiltLink& built = builtLink();
  {
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(built.path).constData(), "r");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigLinkClass);
    const QMap<QString, QString> meta = linktest::metaOf(profile);
    cmsCloseProfile(profile);
    EXPECT_EQ(built.settings.size(), 41);
    for (auto it = built.settings.cbegin(); it != built.settings.cend(); ++it)
      EXPECT_EQ(meta.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkSourceProfileName")), sides().heavy);
    EXPECT_EQ(meta.value(QStringLiteral("DeviceLinkDestinationProfileName")), sides().light);
  }

  showFrame();
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* again = LinkProfileWorkflow::getInstance();
  ASSERT_NE(again, nullptr);
  again->setMismatchCheckEnabled(false);
  again->setRecord(LinkProfileInfo());
  ASSERT_NO_FATAL_FAILURE(linktest::dropOnButton(*frame, "_btnICCLinkProfile", "sgIccProfileDropped", built.path));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(again->profilePath(0), sides().heavy);
  EXPECT_EQ(again->profilePath(1), sides().light);
  QMap<QString, QString> restored;
  again->record().getSettingsAttributes(restored);
  EXPECT_EQ(restored, built.settings);
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, Step::DeviceLinkProfileSettings));
  auto* settings = frame->pages().linkProfileSettingsView.data();
  ASSERT_TRUE(settings && settings->isVisible());
  EXPECT_EQ(settings->ui.cbLinkType->currentText(), QStringLiteral("Color, Custom Black Generation"));
  EXPECT_EQ(settings->ui.cbTableSize->currentIndex(), 1);
  EXPECT_EQ(settings->ui.cbColorMapping->currentIndex(), 3);
}

// The link's PostScript calibration job carries the link's table: sent to a
// raw printing port on this computer it arrives byte for byte before the
// sender reports 4000, and run by Ghostscript on a printer whose resources
// record what they get, it is stored under "init/late" with its colour mode
// and its table decodes back to the link's.
TEST_F(PressLinkLoop, TheLinksCalibrationJobCarriesItsTableToThePrinter) {
  ASSERT_NO_FATAL_FAILURE(haveLink());
  const QString name = QStringLiteral("Press to Proof");
  const QString job = folder + "/" + name + ".ps";
  ASSERT_TRUE(VCDUtil::instance()->createPSFile(builtLink().path, job));
  const QByteArray text = vdt::test::readFile(job);
  EXPECT_TRUE(text.contains("[ 7 7 7 7 ]"));
  EXPECT_TRUE(text.contains("(init/late/Press to Proof.ps) run"));
  const QByteArray table = calibrationjob::linkTableBytes(builtLink().path);
  ASSERT_EQ(table.size(), 2401 * 4);
  ASSERT_NO_FATAL_FAILURE(calibrationjob::expectSameBytes(calibrationjob::hexTable(text), table));
  ASSERT_NO_FATAL_FAILURE(calibrationjob::expectPrinterReceives(text));

  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty()) GTEST_SKIP() << "Ghostscript is not installed";
  calibrationjob::Recorded recorded;
  ASSERT_TRUE(calibrationjob::runOnRecordingPrinter(gs, job, name, recorded)) << recorded.output.constData();
  calibrationjob::expectSameBytes(recorded.stored, calibrationjob::storedPart(text));
  EXPECT_EQ(recorded.modes, (name + QLatin1Char('\n')).toUtf8());
  EXPECT_EQ(recorded.tableHeader, (name + QStringLiteral("\n7 7 7 7 ")).toUtf8());
  calibrationjob::expectSameBytes(recorded.table, table);
}

// The saved link settings dropped on the settings step of a new link job in
// a fresh process; the offer to copy the file into the workspace's link
// settings is taken.
TEST_F(PressLinkLoop, DISABLED_ChildReopensTheSettingsFile) {
  const QString path = qEnvironmentVariable("PRESS_LINK_SETTINGS");
  ASSERT_FALSE(path.isEmpty());
  showFrame();
  frame->startWorkflow(WorkflowKind::DeviceLinkProfile, 1);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  ASSERT_NE(link, nullptr);
  link->setRecord(LinkProfileInfo());
  ASSERT_NO_FATAL_FAILURE(linktest::enterStep(*frame, Step::DeviceLinkProfileSettings));
  auto* settings = frame->pages().linkProfileSettingsView.data();
  ASSERT_TRUE(settings);
  QSignalSpy rebuilt(settings, &LinkProfileSettingsView::sgRebuildAssetView);
  answer = true;
  ASSERT_NO_FATAL_FAILURE(
      linktest::dropOnButton(*frame, "_btnLinkProfileSettings", "sgDeviceLinkProfileSettingsDropped", path));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions.front().startsWith(QStringLiteral("Would you like to copy this file"))) << questions.front().toStdString();
  const QString copy = WorkspaceUtilities::deviceLinkProfileSettingsPath() + "/" + QFileInfo(path).fileName();
  EXPECT_EQ(vdt::test::readFile(QDir::cleanPath(copy)), vdt::test::readFile(path));
  EXPECT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(link->record().blackGenerationType, 4);
  EXPECT_EQ(link->record().linkTableSize, 1);
  EXPECT_EQ(link->record().colorMapping, 3);
  EXPECT_EQ(link->record().totalInkCoverage, qEnvironmentVariableIntValue("PRESS_LINK_INK"));
  // The file holds settings only: the job's profiles stay as they were.
  EXPECT_TRUE(link->profilePath(0).isEmpty());
  EXPECT_EQ(settings->ui.cbTableSize->currentIndex(), 1);
}
