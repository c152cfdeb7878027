// Printer profile settings saved as a settings file, reopened equal by a
// fresh process of this program, and a profile built from the chart read
// on the virtual press with those settings carrying their white point.
#include "measurement/tests/PressLoopSupport.h"
#include "printerprofile/tests/ProfileSettingsDescription.h"

#include "formats/cxf3/CxfWrapper.h"
#include "profileviews/IccProfileModel.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QSignalSpy>

using namespace pressloop;
using profilesettingstext::describe;

namespace settingsfileloop {

constexpr char kFileToRead[] = "VDT_PRINTER_SETTINGS_TO_READ";
constexpr char kReadInto[] = "VDT_PRINTER_SETTINGS_READ_INTO";

// This test program run once more with only the reader below: what the
// fresh process read from the file, empty when it could not.
QString readInFreshProcess(const QString& settingsFile, const QString& resultFile) {
  if (!vdt::test::passesInFreshProcess(QStringLiteral("PrinterSettingsFileReader.DISABLED_ReadsTheFileItIsGiven"),
                                       {{QString::fromLatin1(kFileToRead), settingsFile},
                                        {QString::fromLatin1(kReadInto), resultFile}}))
    return QString();
  return QString::fromUtf8(vdt::test::readFile(resultFile));
}

} // namespace settingsfileloop

// The other side of the fresh-process reading: runs only when started by
// readInFreshProcess, which names the file and where to write what it read.
TEST(PrinterSettingsFileReader, DISABLED_ReadsTheFileItIsGiven) {
  const QString path = qEnvironmentVariable(settingsfileloop::kFileToRead);
  const QString into = qEnvironmentVariable(settingsfileloop::kReadInto);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_FALSE(into.isEmpty());
  enginetest::useBuiltEngine();
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  TestChartInfo chart;
  REZInfo rez;
  PrinterProfileSettingsModel reader(CxfWrapper::instance(), &settings, &chart, &rez, nullptr);
  ASSERT_TRUE(reader.loadSettingsFile(path, true));
  QFile out(into);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(describe(settings).toUtf8());
}

namespace {

class PrinterSettingsFileLoop : public PressLoopTest {
 protected:
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    PressLoopTest::TearDown();
  }
};

} // namespace

TEST_F(PrinterSettingsFileLoop, SettingsReopenInAFreshProcessAndTheProfileCarriesTheirWhitePoint) {
  ASSERT_NE(measurement, nullptr);
  auto* iccModel = frame->pages().printerIccProfileModel.data();
  auto* settingsModel = frame->pages().printerProfileSettingsModel.data();
  auto* page = frame->pages().printerProfileSettingsView.data();
  ASSERT_NE(iccModel, nullptr);
  ASSERT_NE(settingsModel, nullptr);
  ASSERT_NE(page, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  ASSERT_GE(makeChart(QStringLiteral("Story"), eZaDav3Plus), 1);
  PressReading onPress;
  ASSERT_NO_FATAL_FAILURE(printAndRead(chart, onPress, [&] { measurement->startMeasurement(); }));
  ASSERT_EQ(onPress.filled, 917);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  chart.setSelectedMeasurementCondition(2);

  // The paper white of the reading as the profile's white point, for the
  // lighting page's viewing light: each lighting change reaches it.
  ProfileSettingsInfo& record = *settingsModel->profileSettings();
  page->onHandleWhitePointSelection(0);
  ASSERT_EQ(record.whitePointType, 0);
  const KvCT::LabColorValue underD50 = record.whitePoint;
  EXPECT_GT(underD50.L(), 90);
  EXPECT_EQ(page->_Llabel->text(), QStringLiteral("%1").arg(underD50.L(), 8, 'f', 2));
  auto* lightingPage = frame->pages().lightingParametersView.data();
  ASSERT_NE(lightingPage, nullptr);
  auto* illuminants = lightingPage->findChild<QComboBox*>(QStringLiteral("cbCieIlluminants"));
  ASSERT_NE(illuminants, nullptr);
  const auto chooseIlluminant = [&](const QString& name) {
    const int index = illuminants->findText(name, Qt::MatchContains);
    ASSERT_GE(index, 0) << name.toStdString();
    illuminants->setCurrentIndex(index);
    emit illuminants->activated(index);
  };
  ASSERT_NO_FATAL_FAILURE(chooseIlluminant(QStringLiteral("F11")));
  const KvCT::LabColorValue underOther = record.whitePoint;
  EXPECT_GT(std::abs(underOther.a() - underD50.a()) + std::abs(underOther.b() - underD50.b()), 0.01);
  EXPECT_EQ(page->_Llabel->text(), QStringLiteral("%1").arg(underOther.L(), 8, 'f', 2));
  ASSERT_NO_FATAL_FAILURE(chooseIlluminant(QStringLiteral("D50")));
  EXPECT_NEAR(record.whitePoint.b(), underD50.b(), 1e-6);

  // The settings as the page's controls land them in the model.
  ProfileSettingsInfo& settings = *settingsModel->profileSettings();
  settingsModel->setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  settings.setTotalInkLimit(300);
  settingsModel->setBlackCurveType(5);  // "heavy"
  settingsModel->setBlackStart(20);
  settingsModel->setMaximumBlack(90);
  settings.setPerceptualType(1);  // "Colorful"
  settings.setIccVersion(2);
  settings.whitePointType = 1;
  settings.whitePoint = KvCT::LabColorValue(94, 0, -2, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0));
  const QString story = describe(settings);

  // Saved through the page's save request, as the frame's save button asks.
  const QString file = folder + "/Story settings.sxf";
  QString proposed;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode mode, QWidget*, const QString&, const QString& start,
                                     const QString&) {
    EXPECT_EQ(mode, WorkflowFileDialog::Mode::Save);
    proposed = start;
    return file;
  });
  const QString shownName = page->_printerProfileSettingsLabel->text();
  page->onSaveButtonPressed(Step::ProfileSettings);
  EXPECT_EQ(proposed, WorkspaceUtilities::profileSettingsPath(1) +
                          (shownName.isEmpty() ? QStringLiteral("My profile settings") : shownName) + ".sxf");
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(page->_printerProfileSettingsLabel->text(), QStringLiteral("Story settings"));

  const QString reread = settingsfileloop::readInFreshProcess(file, folder + "/read.txt");
  EXPECT_EQ(reread.toStdString(), story.toStdString());

  // Built with them from the profile page's model.
  iccModel->setSaveToUserFolder(Qt::Unchecked);
  iccModel->setSaveToSystemFolder(Qt::Unchecked);
  const QString hot = folder + "/hot";
  ASSERT_TRUE(QDir().mkpath(hot));
  iccModel->addHotFolder(hot);
  ASSERT_TRUE(iccModel->isDataComplete());
  QSignalSpy finished(iccModel, &IccProfileModel::sgProfileCreationFinish);
  iccModel->createProfile(QStringLiteral("Story"));
  ASSERT_TRUE(finished.count() == 1 || finished.wait(180000));
  ASSERT_EQ(finished.count(), 1);
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
  const QString built = hot + "/Story.icc";
  ASSERT_TRUE(QFileInfo::exists(built));

  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(built).constData(), "r");
  ASSERT_NE(profile, nullptr);
  const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
  ASSERT_NE(white, nullptr);
  cmsCIELab lab{};
  cmsXYZ2Lab(cmsD50_XYZ(), &lab, white);
  cmsCloseProfile(profile);
  EXPECT_NEAR(lab.L, 94, 0.05);
  EXPECT_NEAR(lab.a, 0, 0.05);
  EXPECT_NEAR(lab.b, -2, 0.05);

  // The built profile's media white as the white point of the page.
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                     const QString&) { return built; });
  page->onHandleWhitePointSelection(2);
  EXPECT_EQ(settings.whitePointType, 2);
  EXPECT_NEAR(settings.whitePoint.L(), 94, 0.05);
  EXPECT_NEAR(settings.whitePoint.a(), 0, 0.05);
  EXPECT_NEAR(settings.whitePoint.b(), -2, 0.05);
  EXPECT_EQ(page->_Llabel->text(), QStringLiteral("   94.00"));

  // The settings the profile embeds are the file's.
  ProfileSettingsInfo embedded;
  TestChartInfo otherChart;
  REZInfo otherRez;
  PrinterProfileSettingsModel reader(CxfWrapper::instance(), &embedded, &otherChart, &otherRez, nullptr);
  ASSERT_TRUE(reader.loadFromProfile(built));
  EXPECT_EQ(describe(embedded).toStdString(), story.toStdString());
}
