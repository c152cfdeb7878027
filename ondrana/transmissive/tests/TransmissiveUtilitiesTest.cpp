#include "transmissive/TransmissiveUtilities.h"

#include "core/ColorValue.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace filmtest;

namespace {

KvCT::MeasuredColor readingOf(const Spectrum& spectrum) {
  KvCT::MeasuredColor measured;
  auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  value->addColorValue(newValue(KvCT::KvCS_Spectral, spectrum));
  EXPECT_TRUE(measured.setMeasuredColorValue(value));
  return measured;
}

double whiteLevel() {
  KvCT::ColorValue* white = TransmissiveUtilities::instance()->whiteReference();
  return white ? white->coordinates().at(0) : -1.0;
}

class WhiteReference : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    Utilities::setSoundPlayer([this] { ++alerts; });
    Utilities::setSleeper([](unsigned) {});
  }
  void TearDown() override {
    Utilities::setSoundPlayer({});
    Utilities::setSleeper({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  int alerts = 0;
  TestChartInfo chart;
  TransmissiveUtilities* utilities = TransmissiveUtilities::instance();
};

} // namespace

// One run, in its order: the reference lives for the whole process, so the
// steps follow each other as a user's readings would.
TEST_F(WhiteReference, ARunStartsAtTheFirstPatchAndFollowsTheLastWhiteRead) {
  chart.setPatches(repeated(3, {{eIlluminationEmissive, flat(0.6)}}), KvCT::kPatchKindCore);
  // A later patch first: even a measured chart gives no reference.
  ASSERT_EQ(utilities->whiteReference(), nullptr);
  EXPECT_FALSE(utilities->readWhitePatch(readingOf(flat(0.5)), false, chart));
  EXPECT_EQ(alerts, 3);
  EXPECT_EQ(utilities->whiteReference(), nullptr);

  // The first patch's own reading is the white.
  EXPECT_TRUE(utilities->readWhitePatch(readingOf(flat(0.9)), true, chart));
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.9);
  EXPECT_EQ(alerts, 3);

  // Later patches are taken, and the white is the record's first "Core"
  // patch, as the page has stored it.
  chart.getCorePatches().first() = filmPatch({0, 0, 0, 0}, {{eIlluminationEmissive, flat(0.8)}});
  EXPECT_TRUE(utilities->readWhitePatch(readingOf(flat(0.1)), false, chart));
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.8);

  // A first patch without a spectrum and an empty "Core" list leave it.
  KvCT::MeasuredColor noSpectrum;
  auto* lab = new KvCT::MeasuredColorValue(eIlluminationM0, nullptr);
  lab->addColorValue(newValue(KvCT::KvCS_Lab, {95, 0, 0}));
  ASSERT_TRUE(noSpectrum.setMeasuredColorValue(lab));
  EXPECT_TRUE(utilities->readWhitePatch(noSpectrum, true, chart));
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.8);
  TestChartInfo empty;
  EXPECT_TRUE(utilities->readWhitePatch(readingOf(flat(0.2)), false, empty));
  utilities->readCorePatch(empty);
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.8);

  // The reference is its own copy: clearing the patch it came from keeps it.
  chart.clearMeasurements({KvCT::kPatchKindCore});
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.8);

  // After a load the loaded chart's first "Core" patch is the white, also
  // while the light-box step (whose list the record answers with) is shown.
  TestChartInfo loaded;
  loaded.setPatches(repeated(2, {{eIlluminationEmissive, flat(0.4)}}), KvCT::kPatchKindLightTable);
  loaded.setPatches(repeated(2, {{eIlluminationEmissive, flat(0.7)}}), KvCT::kPatchKindCore);
  WorkflowModel steps(nullptr, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  steps.setCurrentStep(Step::TarvoTransLightBox);
  utilities->readCorePatch(loaded);
  EXPECT_DOUBLE_EQ(whiteLevel(), 0.7);
  EXPECT_EQ(alerts, 3);

  // Clearing the film readings clears the white with them: the next run
  // must begin at its own white patch again.
  utilities->clearTransmissiveMeasurements(loaded);
  EXPECT_EQ(utilities->whiteReference(), nullptr);
  EXPECT_FALSE(utilities->readWhitePatch(readingOf(flat(0.3)), false, chart));
  EXPECT_EQ(alerts, 6);
}

TEST(TransmissiveUtilities, ClearingEmptiesExactlyTheSixFilmLists) {
  loadFilmEngines();
  TestChartInfo chart;
  fillFilmChart(chart, 1, true);
  TransmissiveUtilities::instance()->clearTransmissiveMeasurements(chart);
  for (const QString& kind : {KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot,
                           KvCT::kPatchKindLightTable, KvCT::kPatchKindCore, KvCT::kPatchKindViewingReflectiveSpot,
                           KvCT::kPatchKindViewingEmissiveSpot}) {
    EXPECT_FALSE(isMeasured(chart.getCollectionPatches(kind))) << kind.toStdString();
    EXPECT_FALSE(chart.getCollectionPatches(kind).isEmpty()) << kind.toStdString();
  }
  EXPECT_TRUE(isMeasured(chart.getCollectionPatches(KvCT::kPatchKindSecondChart)));
  EXPECT_TRUE(isMeasured(chart.getCollectionPatches(KvCT::kPatchKindEmissiveSpot)));
}

TEST(TransmissiveUtilities, OnlyTheTableWithoutThePlusInstrumentIsRefused) {
  struct Shown {
    MessagePresenter::Kind kind;
    QString title, text;
  };
  QList<Shown> shown;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString& text) {
    shown.append({kind, title, text});
  });
  const struct {
    const char* table;
    bool passes;
  } cases[] = {{"QeTarvo 3 PLUS", true}, {"QeTarvo 3", false}, {"", true}, {"QeTarvo 3 ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    shown.clear();
    EXPECT_EQ(TransmissiveUtilities::instance()->checkInstrumentForTable(QString::fromLatin1(c.table)), c.passes);
    ASSERT_EQ(shown.size(), c.passes ? 0 : 1);
    if (!c.passes) {
      EXPECT_EQ(shown.first().kind, MessagePresenter::Kind::Warning);
      EXPECT_EQ(shown.first().text, QStringLiteral("Please insert the ZaDav 3 PLUS into the QeTarvo 3 table."));
      EXPECT_FALSE(shown.first().title.isEmpty());
    }
  }
  MessagePresenter::setPresenter({});
}
