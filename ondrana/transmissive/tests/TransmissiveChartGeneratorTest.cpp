// The optimised second film chart from a measured film record: the engine's
// targets, the signals around its call, and the log line and result of each
// record or black curve it cannot work from.
#include "transmissive/TransmissiveChartGenerator.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "workflow/tests/LogLines.h"
#include "app/ModelFactory.h"
#include "core/PatchCollection.h"
#include "app/ProgramRegistration.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/TestChartInfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace filmtest;

namespace {

// Builds a measured film chart through the model factory, hands its settings to the chart
// generator and checks what a second CMYK chart generation gives back. The tests go through
// generate(), which wraps one call and collects the patches, the start and end signals and the new
// log text. A test changes the chart or the black curve in the shared settings first and then
// generates, so the generator sees the change through the settings pointer it was built with.
// Failures are told apart by how far the call got: some end before any signal, another with an
// error code in the end signal.
class SecondFilmChart : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    registerProgramServices();
    factory = std::make_unique<ModelFactory>(nullptr, CxfWrapper::instance());
    settings.reset(factory->createPrinterProfileSettingsModel());
    // A failed assertion here ends the setup and the test body is not run, which matters because
    // chart() dereferences settings without a check.
    ASSERT_NE(settings, nullptr);
    fillFilmChart(chart(), 1, false);
    generator = std::make_unique<TransmissiveChartGenerator>(settings.get());
  }
  TestChartInfo& chart() { return *settings->testChart(); }
  // One CMYK generation: its result, the statuses it ended with and the
  // log lines it added.
  bool generate(QList<KvCT::Patch>& out, QList<int>* ends = nullptr, int* starts = nullptr, QString* logged = nullptr) {
    // The log may already hold lines from the setup or an earlier call, so its length is noted
    // first and only the text past it is returned.
    const QString before = logFileText("Logger.txt");
    // Both spies are local and connected before the call, so their counts cover this one
    // generation even when a test generates repeatedly.
    QSignalSpy started(generator.get(), &TransmissiveChartGenerator::sgOptimizedTestChartGenerationStart);
    QSignalSpy ended(generator.get(), &TransmissiveChartGenerator::sgOptimizedTestChartGenerationEnd);
    const bool made = generator->generateOptimizedCmykTestChart(chart().getCorePatches(), 100, out);
    // Statuses are appended to the caller's list, not assigned, so a caller wanting one call's
    // statuses passes an empty list.
    if (ends)
      for (const QList<QVariant>& e : ended) *ends << e.at(0).toInt();
    if (starts) *starts = started.count();
    if (logged) *logged = logFileText("Logger.txt").mid(before.size());
    return made;
  }

  FilmWorkflow workflow;
  // Members are destroyed in reverse order: the generator goes before the settings it points to,
  // and the settings before the factory that made them.
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<PrinterProfileSettingsModel> settings;
  std::unique_ptr<TransmissiveChartGenerator> generator;
};

// A patch without a target gives an empty vector, so it neither equals four zeros nor passes a
// check for four values.
std::vector<double> secondTargetOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(target) && target ? target->coordinates() : std::vector<double>{};
}

TEST_F(SecondFilmChart, AMeasuredFilmGivesTheEnginesTargetsWhiteFirst) {
  // The order matters: clearing the back spots lasts into later passes, and media type 1 fails
  // without them, as the failure table below shows.
  for (const int media : {1, 0}) {
    SCOPED_TRACE(media);
    chart().setMediaType(media);
    if (media == 0) chart().clearMeasurements({KvCT::kPatchKindReflectiveBackspot});  // clear film: no back spot
    QList<KvCT::Patch> out;
    QList<int> ends;
    int starts = 0;
    ASSERT_TRUE(generate(out, &ends, &starts));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, QList<int>{0});
    ASSERT_GT(out.size(), 10);
    EXPECT_EQ(secondTargetOf(out.first()), (std::vector<double>{0, 0, 0, 0}));
    for (const KvCT::Patch& patch : qAsConst(out)) {
      const std::vector<double> cmyk = secondTargetOf(patch);
      ASSERT_EQ(cmyk.size(), 4u);
      EXPECT_LE(cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3], 400.5);
    }
  }
}

TEST_F(SecondFilmChart, RecordsItCannotWorkFromFailWithTheirLine) {
  struct Case {
    const char* name;
    std::function<void(TestChartInfo&)> spoil;
    QString line;
    QList<int> ends;
  };
  const Case cases[] = {
      {"first chart unmeasured", [](TestChartInfo& c) { c.clearMeasurements({KvCT::kPatchKindCore}); },
       "TransmissiveChartGenerator::generateOptimizedCmykTestChart(): kvMeasuredColors() failed.",
       {}},
      {"light box unmeasured", [](TestChartInfo& c) { c.clearMeasurements({KvCT::kPatchKindLightTable}); },
       "TransmissiveChartGenerator::generateOptimizedCmykTestChart(): kvBacklightMeasuredColors() failed.",
       {}},
      {"film spot unmeasured", [](TestChartInfo& c) { c.clearMeasurements({KvCT::kPatchKindReflectiveSpot}); },
       "TransmissiveChartGenerator::generateOptimizedCmykTestChart(): kvReflectiveSpotMeasuredColors() failed.",
       {}},
      {"back spot of translucent film unmeasured",
       [](TestChartInfo& c) { c.clearMeasurements({KvCT::kPatchKindReflectiveBackspot}); },
       "TransmissiveChartGenerator::generateOptimizedCmykTestChart(): kvReflectiveBackspotMeasuredColors() failed.",
       {}},
      {"no white patch",
       [](TestChartInfo& c) {
         // Each all-zero target becomes {3, 0, 0, 0}, so no white is left however many white
         // patches the chart had.
         for (KvCT::Patch& patch : c.getCorePatches())
           if (secondTargetOf(patch) == std::vector<double>{0, 0, 0, 0}) {
             const std::unique_ptr<KvCT::ColorValue> cyan(newValue(KvCT::KvCS_CMYK, {3, 0, 0, 0}));
             patch.setTargetColor(cyan.get());
           }
       },
       "Failed to generate transmissive opt Cmyk target. Num Values: 0, Error Code: 129",
       {129}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilling undoes the previous case's damage, so each failure comes from its own spoiling
    // alone.
    fillFilmChart(chart(), 1, false);
    c.spoil(chart());
    QList<KvCT::Patch> out;
    QList<int> ends;
    QString logged;
    EXPECT_FALSE(generate(out, &ends, nullptr, &logged));
    EXPECT_TRUE(logged.contains(c.line)) << logged.toStdString();
    // The unmeasured cases expect no end signal at all, while the missing white is reported
    // through one carrying 129.
    EXPECT_EQ(ends, c.ends);
    EXPECT_TRUE(out.isEmpty());
  }
}

// The profile settings step derives the black curve when it is shown, and a
// workflow opened again derives it on load: a start that goes to the second
// chart past that step generates the chart of the same curve.
TEST_F(SecondFilmChart, TheBlackCurveIsTheSettingsStepsShownOrNot) {
  // An empty curve proves that the first generation runs before anything has derived one in the
  // settings.
  ASSERT_TRUE(settings->curvePoints().isEmpty());
  QList<KvCT::Patch> pastTheStep;
  ASSERT_TRUE(generate(pastTheStep));
  settings->updateCurve(0);
  QList<KvCT::Patch> afterTheStep;
  ASSERT_TRUE(generate(afterTheStep));
  ASSERT_EQ(pastTheStep.size(), afterTheStep.size());
  for (int i = 0; i < pastTheStep.size(); ++i)
    EXPECT_EQ(secondTargetOf(pastTheStep[i]), secondTargetOf(afterTheStep[i])) << "patch " << i + 1;
}

TEST_F(SecondFilmChart, ABlackCurveTheEngineRefusesFailsWithALogLine) {
  settings->profileSettings()->setBlackCurveType(8);
  settings->updateCurve(0);
  // Points 1 and 2 are read by index below, so at least three must exist.
  ASSERT_GE(settings->curvePoints().size(), 3);
  // Two points of one lightness: no curve.
  const QList<BlackCoordinate> points = settings->curvePoints();
  // Point 2 keeps its x and takes point 1's y: with (20, 60) and (50, 40), it would become (50,
  // 60).
  settings->changePoint(2, int(points[2].x()), int(points[1].y()));
  QList<KvCT::Patch> out;
  int starts = 0;
  QString logged;
  EXPECT_FALSE(generate(out, nullptr, &starts, &logged));
  // The curve is refused before the start signal is sent, so a listener never sees a generation
  // begin.
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(logged.contains(QStringLiteral("KvBlackGenerationCreate() failed"))) << logged.toStdString();
}

}  // namespace
