// The light-box step of the film workflow entered through the main frame:
// the PLUS handheld on a simulated 5000 K light box with the 6 x 9 template
// on it reads the surface with the light off, the light in the middle, then
// the template row by row; the readings follow the box's fall-off, the logs
// are written.
#include "../../measurement/tests/PressLoopSupport.h"
#include "LightBoxRunSupport.h"

#include "BacklightMeasurementView.h"
#include "FolderUtils.h"
#include "LabColorValue.h"
#include "MainFrame.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TransmissiveMeasurementModel.h"
#include "XYZColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace lightboxrun {

class LightBoxOnTheFrame : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
    frame->startWorkflow(29, 1);
    model = frame->pageAs<TransmissiveMeasurementModel>(QStringLiteral("gTransmissiveMeasurementModel"));
    page = frame->pageAs<BacklightMeasurementView>(QStringLiteral("_backlightMeasurementView"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(page, nullptr);
    layOutTemplate(*model->testChartInfo());
    setUpBox(kRows, kColumns, kCellMm);
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    QDir(logs).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logs));
  }
  void TearDown() override {
    takeAwayBox();
    QDir(logs).removeRecursively();
    pressloop::PressLoopTest::TearDown();
  }
  void enterStep(const char* instrument) {
    instrtest::attach(instrument);
    pump();
    frame->resize(1400, 1000);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 60)));
    ASSERT_TRUE(vdt::test::runEventsUntil([this] { return page->isVisible(); }, 5000));
    instrtest::runSimulatorFor(1000);
  }
  PageSteps steps() const { return PageSteps(page, QStringLiteral("light-box")); }

  TransmissiveMeasurementModel* model = nullptr;
  BacklightMeasurementView* page = nullptr;
  QString logs;
};

}  // namespace lightboxrun

using namespace lightboxrun;

TEST_F(LightBoxOnTheFrame, TemplateSpotsAndSixRowsFollowTheBox) {
  enterStep("Za Dav 3 LA");
  steps().look("entered");
  measureLightBox(steps(), kRows);
  if (HasFatalFailure()) return;

  TestChartInfo& chart = *model->testChartInfo();
  const std::vector<double> middle = spectrumOf(chart.getCollectionPatches(KvCT::kPatchKindEmissiveSpot).first());
  ASSERT_EQ(middle.size(), 36u);
  const double middleLuminance = luminanceOf(middle);
  EXPECT_NEAR(middleLuminance, 1500.0, 15.0);
  const QList<KvCT::Patch>& table = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  ASSERT_EQ(table.size(), kRows * kColumns);
  for (const KvCT::Patch& patch : table) {
    const int row = patch.location().row(), column = patch.location().column();
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
    const std::vector<double> spectrum = spectrumOf(patch);
    ASSERT_EQ(spectrum.size(), 36u);
    const double level = instrtest::kvCall<double(int64_t, double, double)>(
        "KvSimulatorLightBoxLevel", 0, (column + 0.5) * kCellMm, (row + 0.5) * kCellMm);
    EXPECT_NEAR(luminanceOf(spectrum), 1500.0 * level, 1500.0 * level * 0.01);
    // Relative to the light-on spot: as bright as the middle gives L* 100.
    const KvCT::LabColorValue* lab = firstColorOf<KvCT::LabColorValue>(patch, KvCT::KvCS_Lab);
    ASSERT_NE(lab, nullptr);
    EXPECT_NEAR(lab->L(), 116.0 * std::cbrt(luminanceOf(spectrum) / middleLuminance) - 16.0, 0.5);
    EXPECT_NEAR(lab->a(), 0.0, 1.0);
    EXPECT_NEAR(lab->b(), 0.0, 1.0);
  }
  for (const char* log : {"BacklightReflectiveSpot.csv", "BacklightEmissiveSpot.csv", "BacklightMeasurements.csv"})
    EXPECT_TRUE(QFile::exists(logs + QString::fromLatin1(log))) << log;

}

TEST_F(LightBoxOnTheFrame, ThePlainHandheldKeepsTheReconnectPage) {
  enterStep("Za Dav 3");
  EXPECT_TRUE(steps().reaches("reconnectPage")) << steps().current().toStdString();
  steps().look("plain-handheld");
  EXPECT_TRUE(model->testChartInfo()->getCollectionPatches(KvCT::kPatchKindLightTable).size() == kRows * kColumns);
  EXPECT_FALSE(model->testChartInfo()->hasAnyMeasuredColor(
      model->testChartInfo()->getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));
}
