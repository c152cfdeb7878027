// The handheld film route's second chart left with rows unread and carried
// on to the profile: the chart is not taken for measured until every row is
// read. Also: the chart reader's chart with a pass cancelled is saved as a
// workflow that reads back. (The prints answered No over the first chart
// are breaks of the broken route's walk, FilmBreakWalk.cpp.)

#include "DisplayWalk.h"
#include "ExportedFunctions.h"
#include "Binder.h"
#include "FilmRouteSteps.h"
#include "TestSupport.h"
#include "WalkSupport.h"
#include "core/Patch.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchCollection.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "widgets/PatchControlItem.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QGraphicsView>

#include <lcms2.h>

#include <array>
#include <cstdio>

namespace walk {

// Named, not anonymous: a unity build puts these beside the base walks'
// own helpers.
namespace reprint {

// The patches of the chart the film page shows, as its grid draws them.
QList<KvCT::Patch> patchesShown() {
  QList<KvCT::Patch> patches;
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  if (view && view->scene())
    for (QGraphicsItem* item : view->scene()->items())
      if (auto* shown = dynamic_cast<PatchControlItem*>(item); shown && shown->patch())
        patches << *shown->patch();
  return patches;
}

// Each reading of the patches against the film the simulated press made
// for its patch (relative to the bare base): none far off, and with every,
// every patch read.
void expectTheReadingsOnTheirPatches(const QList<KvCT::Patch>& patches, const QString& what, bool every) {
  std::array<double, 3> base{};
  ASSERT_TRUE(route::filmXyz({0, 0, 0, 0}, 1, base));
  const cmsCIEXYZ* d50 = cmsD50_XYZ();
  int read = 0, far = 0;
  QString worst;
  double largest = 0;
  for (const KvCT::Patch& constPatch : patches) {
    KvCT::Patch patch = constPatch;
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    if (!patch.targetColor(target) || !target || target->coordinates().size() < 4 ||
        !findMeasuredColorValueOfTypes(&patch, colorSpaceList(KvCT::KvCS_Lab), measured) ||
        !findColorValueOfTypes(measured, colorSpaceList(KvCT::KvCS_Lab), lab) || lab->coordinates().size() < 3)
      continue;
    ++read;
    const std::vector<double> inks = target->coordinates();
    std::array<double, 3> xyz{};
    ASSERT_TRUE(route::filmXyz({inks[0], inks[1], inks[2], inks[3]}, 1, xyz));
    const cmsCIEXYZ relative{xyz[0] / base[0] * d50->X, xyz[1] / base[1] * d50->Y, xyz[2] / base[2] * d50->Z};
    cmsCIELab film{};
    cmsXYZ2Lab(d50, &film, &relative);
    const std::vector<double> c = lab->coordinates();
    const cmsCIELab reading{c[0], c[1], c[2]};
    const double difference = cmsCIE2000DeltaE(&reading, &film, 1, 1, 1);
    if (difference > 8)
      ++far;
    if (difference > largest) {
      largest = difference;
      worst = QStringLiteral("page %1 row %2 column %3: %4")
                  .arg(patch.location().page())
                  .arg(patch.location().row() + 1)
                  .arg(patch.location().column() + 1)
                  .arg(difference, 0, 'f', 1);
    }
  }
  std::fprintf(stderr, "%s: %d of %d read, %d far off, largest %s\n", qPrintable(what), read, int(patches.size()),
               far, qPrintable(worst));
  EXPECT_GT(patches.size(), 0) << what.toStdString();
  EXPECT_GT(read, 0) << what.toStdString();
  if (every)
    EXPECT_EQ(read, patches.size()) << what.toStdString();
  EXPECT_EQ(far, 0) << what.toStdString() << ": worst " << worst.toStdString();
}

// Each chart reading of the workflow file, placed by the program's own
// reader of the file by the file's links, on its own patch, every patch of
// the list read.
void expectTheFilesReadingsOnTheirPatches(const QString& file, const QString& list, Step step) {
  TestChartInfo chart;
  ASSERT_TRUE(TransmissiveUtilities::readFilmDocument(chart, file, step)) << file.toStdString();
  ASSERT_NO_FATAL_FAILURE(
      expectTheReadingsOnTheirPatches(chart.getCollectionPatches(list), list + QStringLiteral(" in the file"), true));
}

}  // namespace reprint

// The chart reader's chart read on its first page, the second page's pass
// cancelled: Save Workflow saves it, saying nothing, and the file read in a
// fresh workflow holds every reading on its place.
TEST_F(BaseWalkReaderWorkflowSaved, AChartWithAPassCancelledIsSavedAndReadsBack) {
  int patches = 0, rows = 0;
  ASSERT_NO_FATAL_FAILURE(route::cancelTheReadersSecondPage(*this, QStringLiteral("Reader Saved"), patches, rows));
  ASSERT_TRUE(waitUntil([&] { return route::readerCancelShown(rows); }, 60000))
      << "\"" << route::labelShows("_messageLabel").toStdString() << "\"\n" << describeScreen();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  const route::HeldSpectra held = route::spectraOnThePage();
  ASSERT_FALSE(held.empty());
  ASSERT_NO_FATAL_FAILURE(route::saveTheWorkflow(*this, QStringLiteral("Reader Saved")));
  const QString workflow = route::savedFile(QStringLiteral("Reader Saved.pwxf"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_FALSE(workflow.isEmpty()) << "no workflow file";

  // Kept by the file: Home asks nothing; the file read in a fresh workflow
  // gives every reading back on its place.
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(route::startPrinterProfiling(*this));
  answers::fileDialog(workflow, {}, QStringLiteral("Load Workflow File"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_loadWorkflowButton")));
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_measurementButton", 8));
  EXPECT_TRUE(waitUntil([&] { return route::spectraDiffer(route::spectraOnThePage(), held).isEmpty(); }, 20000))
      << "the workflow file reads back other readings: "
      << route::spectraDiffer(route::spectraOnThePage(), held).toStdString() << "\n" << describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
}

namespace reprint {

// The "Measure test chart" row of the film chart's page shows the chart
// done (its tick and "Measure Again").
bool chartRowShownDone() {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == QLatin1String("emissiveScanMeasureStatus") && widget->isVisible())
      return static_cast<TransmissiveMeasurementsStatusWidget*>(widget)->isMeasureAgainVisible();
  return false;
}

}  // namespace reprint

// The route straight to the first chart read whole, then the second chart
// made and printed, its first rows read, then the user clicks a row two
// further on and scans from there to the chart's end. Two rows are unread:
// the page asks for the first of them, does not show the chart done, Next
// asks, and the profile step's Save Profile is off and says which step is
// not measured whole. The two rows scanned, the chart is done; the workflow
// file holds both charts on their own patches, and the profile is saved.
TEST_F(BaseWalkFilmReprint, TheSecondChartWithRowsUnreadIsNotTakenForMeasured) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_NO_FATAL_FAILURE(
      route::printTheFilmChart(*this, 59, QStringLiteral("Film Reprint 0.pdf"), QStringLiteral("_printChartsBtn")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(60, 300000));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << describeScreen();
  ASSERT_TRUE(route::measureTheFilmsBackByThePage(*this)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(61, route::measuringLimitMs()));
  ASSERT_NO_FATAL_FAILURE(route::expectEveryReadingOnItsPatch("the first chart"));
  for (int i = 0; i < 4 && currentStep() != 63; ++i) {
    const int before = currentStep();
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([before] { return currentStep() != before; }, 20000)) << before << "\n" << describeScreen();
  }
  ASSERT_EQ(currentStep(), 63) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("generateFirstPatchSetButton"), 60000));
  const QString second = route::homeFile(QStringLiteral("Film Reprint Second Chart.pdf"));
  answers::printToPdf(second);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_btnPrint"), 120000));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(second).size() > 0; }, 60000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton2", 64));
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(64, 300000, [](const QString& message) {
    return route::measuringRow(message) >= 4;
  }));
  // The user puts the handheld down, then clicks the row two past the one
  // asked for, lays the handheld on it and scans on from there.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  const int asked = route::measuringRow(route::labelShows("_messageLabel"));
  ASSERT_GE(asked, 4) << route::labelShows("_messageLabel").toStdString();
  const int all = int(reprint::patchesShown().size());
  ASSERT_NO_FATAL_FAILURE(route::clickChartRow(asked + 2));
  ASSERT_EQ(route::measuringRow(route::labelShows("_messageLabel")), asked + 2)
      << route::labelShows("_messageLabel").toStdString();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHandheldPosition), int64_t(0), int64_t(asked + 1), int64_t(0));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  // To the chart's end, where the page asks again.
  const bool backAtTheGap = waitUntil(
      [&] {
        const QString now = route::labelShows("_messageLabel");
        return now.startsWith(QLatin1String("Measurement completed")) ||
               (route::measuringRow(now) == asked && vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0);
      },
      300000);
  ASSERT_TRUE(backAtTheGap) << route::labelShows("_messageLabel").toStdString() << "\n" << describeScreen();
  const int read = route::readingsOfTheFilmChart();
  std::fprintf(stderr, "the second chart with two rows unread: %d of %d read, \"%s\"\n", read, all,
               qPrintable(route::labelShows("_messageLabel")));
  EXPECT_LT(read, all);
  EXPECT_EQ(route::measuringRow(route::labelShows("_messageLabel")), asked)
      << "the chart with rows unread: " << route::labelShows("_messageLabel").toStdString();
  EXPECT_FALSE(reprint::chartRowShownDone()) << "the chart with rows unread is shown done";

  // Next asks; No goes on, to the profile step, whose Save Profile is off and
  // says why.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  const auto nextAsked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  EXPECT_TRUE(waitUntil([&] { return *nextAsked; }, 20000))
      << "Next from the chart with rows unread asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  ASSERT_TRUE(waitUntil([] { return currentStep() != 64; }, 20000)) << describeScreen();
  for (int i = 0; i < 6 && currentStep() != 67; ++i) {
    const int before = currentStep();
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([before] { return currentStep() != before; }, 20000)) << before << "\n" << describeScreen();
  }
  ASSERT_EQ(currentStep(), 67) << describeScreen();
  auto* save = DisplayWalk::shown<QAbstractButton>(QStringLiteral("createProfileButton"));
  ASSERT_TRUE(save) << describeScreen();
  EXPECT_FALSE(save->isEnabled()) << "Save Profile over the chart with rows unread";
  EXPECT_TRUE(route::labelShows("profileNotReadyLabel").contains(QLatin1String("Measure 2nd Chart")))
      << "Save Profile off says: \"" << route::labelShows("profileNotReadyLabel").toStdString() << "\"";
  keepScreenshot(QStringLiteral("BaseWalkFilmReprint.SaveProfileOff"));

  // The two rows read as the page asks: the chart is done, and Save Profile on.
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton2", 64));
  ASSERT_TRUE(waitUntil([&] { return route::measuringRow(route::labelShows("_messageLabel")) == asked; }, 20000))
      << route::labelShows("_messageLabel").toStdString();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHandheldPosition), int64_t(0), int64_t(asked - 1), int64_t(0));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(64, 300000));
  EXPECT_TRUE(reprint::chartRowShownDone());
  ASSERT_NO_FATAL_FAILURE(route::expectEveryReadingOnItsPatch("the second chart read on at its unread rows"));
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveIccProfileButton", 67));
  save = DisplayWalk::shown<QAbstractButton>(QStringLiteral("createProfileButton"));
  ASSERT_TRUE(save) << describeScreen();
  EXPECT_TRUE(waitUntil([&] { return save->isEnabled(); }, 20000)) << "Save Profile stays off";
  EXPECT_TRUE(route::labelShows("profileNotReadyLabel").isEmpty());

  // Both charts in the workflow file, each reading on its own patch by the
  // file's links, and the profile made from them.
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton2", 64));
  ASSERT_NO_FATAL_FAILURE(route::saveTheWorkflow(*this, QStringLiteral("Film Reprint")));
  const QString workflow = route::savedFile(QStringLiteral("Film Reprint.pwxf"));
  ASSERT_FALSE(workflow.isEmpty()) << "no workflow file";
  ASSERT_NO_FATAL_FAILURE(
      reprint::expectTheFilesReadingsOnTheirPatches(workflow, KvCT::kPatchKindCore, Step::TransmissiveMeasurement1));
  ASSERT_NO_FATAL_FAILURE(reprint::expectTheFilesReadingsOnTheirPatches(workflow, KvCT::kPatchKindSecondChart,
                                                                        Step::TransmissiveMeasurement2));
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveIccProfileButton", 67));
  ASSERT_NO_FATAL_FAILURE(route::saveAndCheckTheFilmProfile(*this, QStringLiteral("Virtual Film Reprint"), 0.8, 2.6));
}

}  // namespace walk
