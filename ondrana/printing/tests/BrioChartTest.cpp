// The compact spectrophotometer's charts: the engine's first and optimised
// second charts, the patch-set and measurement models made by the model
// factory as the program registers them, the chart page and the chevron
// widgets.
#include "charts/tests/FinderPrintersSupport.h"
#include "ExportedFunctions.h"
#include "charts/tests/TestChartPageSupport.h"
#include "measurement/tests/PressColorSupport.h"
#include "widgets/tests/ChartPrintTestSupport.h"

#include "printing/BrioChartGenerator.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "printing/BrioPatchesWidget.h"
#include "printing/BrioTestChartView.h"
#include "charts/PrinterListUtil.h"
#include "app/ProgramRegistration.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Inks = pressloop::Inks;

// The inks a target prints with on the press: CMYK as it is, RGB as its
// complementary inks without black.
Inks inksOfTarget(const KvCT::Patch& patch) {
  // The RGB target is asked for first; a patch that answers none goes to inksOf, which takes the
  // inks from the patch itself.
  KvCT::ColorValue* target = nullptr;
  if (patch.targetColor(KvCT::KvCS_RGB, target) && target) {
    const std::vector<double>& v = target->coordinates();
    // Dividing by 2.55 turns 0..255 into per cent, and the ink is what is left to 100: RGB (255,
    // 127.5, 0) prints as 0, 50, 100 and no black.
    return {100 - v[0] / 2.55, 100 - v[1] / 2.55, 100 - v[2] / 2.55, 0};
  }
  return pressloop::inksOf(patch);
}

// Every patch printed on the press and read under M2 as a spectrum.
void measureOnPress(QList<KvCT::Patch>& patches) {
  // The readings go into the caller's own patches, so the list must already hold its targets. A
  // failed assertion ends only this helper, not the test that called it.
  for (KvCT::Patch& patch : patches) {
    const Inks inks = inksOfTarget(patch);
    // The press takes dot areas as fractions, while the inks are in per cent: 40 becomes 0.4.
    const double dots[4] = {inks[0] / 100, inks[1] / 100, inks[2] / 100, inks[3] / 100};
    // Sized before the call, because the press writes through the raw pointer and cannot grow the
    // vector.
    std::vector<double> reflectance(36);
    instrtest::kvCall(VDT_FN(KvSimulatorPrintSpectrum), dots, int64_t(2),
                      reflectance.data());
    ASSERT_TRUE(patch.setMeasuredColor(eIlluminationM2,
                                       new KvCT::SpectralColorValue(reflectance, KvCT::SpectralRange(),
                                                                    eDeviceCalibrationStandard(1))));
  }
}

// An empty vector stands for a patch without a target, so a comparison with a real target fails
// instead of reading through a null pointer.
std::vector<double> targetOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(target) && target ? target->coordinates() : std::vector<double>{};
}

// Without a target the answer is -1, which the tests compare with the chart's expected space and
// so report as a mismatch.
KvCT::KvColorSpace targetSpaceOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(target) && target ? target->colorSpace() : KvCT::KvColorSpace(-1);
}

// One row holds what a test needs to run the same checks on either colour space: the two generator
// functions, the space their targets must have, and the two pieces of text that differ in the log,
// the function's name and the word in the engine's error message.
struct ChartKind {
  const char* name;
  bool (*first)(QList<KvCT::Patch>&);
  bool (*second)(QList<KvCT::Patch>&, QList<KvCT::Patch>&);
  KvCT::KvColorSpace space;
  const char* operation;
  const char* word;
};

const ChartKind kKinds[] = {
    {"CMYK", BrioChartGenerator::generateCmykTestChart, BrioChartGenerator::generateOptimizedCmykTestChart,
     KvCT::KvCS_CMYK, "generateOptimizedCmykTestChart", "cmyk"},
    {"RGB", BrioChartGenerator::generateRgbTestChart, BrioChartGenerator::generateOptimizedRgbTestChart,
     KvCT::KvCS_RGB, "generateOptimizedRgbTestChart", "rgb"},
};

class CompactCharts : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the patches measured in the tests get their
  // spectra from the simulated press.
  static void SetUpTestSuite() { pressloop::useSimulatedPress(); }
};

} // namespace

TEST_F(CompactCharts, FirstChartsReplaceTheListWithTheEnginesPatches) {
  for (const ChartKind& kind : kKinds) {
    // The list starts with three patches, so a count of 50 shows that they were replaced;
    // appending would give 53.
    QList<KvCT::Patch> patches = chartPatches(3);
    ASSERT_TRUE(kind.first(patches)) << kind.name;
    ASSERT_EQ(patches.size(), 50) << kind.name;
    for (const KvCT::Patch& patch : patches) {
      ASSERT_EQ(targetSpaceOf(patch), kind.space) << kind.name;
      const std::vector<double> v = targetOf(patch);
      double total = 0;
      for (double x : v) {
        EXPECT_GE(x, 0);
        // RGB coordinates run to 255 and CMYK ones to 100 for each ink.
        EXPECT_LE(x, kind.space == KvCT::KvCS_RGB ? 255 : 100);
        total += x;
      }
      // Four full inks add up to 400; the small allowance is for rounding in the sum.
      if (kind.space == KvCT::KvCS_CMYK) EXPECT_LE(total, 400 + 1e-9);
    }
  }
}

TEST_F(CompactCharts, SecondChartsFromAPrintedFirstChart) {
  for (const ChartKind& kind : kKinds) {
    QList<KvCT::Patch> first;
    ASSERT_TRUE(kind.first(first));
    measureOnPress(first);
    // The generator takes the first chart by a reference it could write through, so a copy is kept
    // to show that the targets come back unchanged.
    const QList<KvCT::Patch> before = first;
    // The two patches already in the list must go: 100 aims with two neighbours each make 300, not
    // 302.
    QList<KvCT::Patch> second = chartPatches(2);
    ASSERT_TRUE(kind.second(first, second)) << kind.name;
    // The aims and each aim's lighter and darker neighbour.
    ASSERT_EQ(second.size(), 300) << kind.name;
    for (const KvCT::Patch& patch : second) ASSERT_EQ(targetSpaceOf(patch), kind.space) << kind.name;
    ASSERT_EQ(first.size(), before.size());
    for (int i = 0; i < first.size(); ++i) EXPECT_EQ(targetOf(first[i]), targetOf(before[i])) << i;
    // The same first chart gives the same second chart.
    QList<KvCT::Patch> again;
    ASSERT_TRUE(kind.second(first, again));
    for (int i = 0; i < second.size(); ++i) EXPECT_EQ(targetOf(again[i]), targetOf(second[i])) << i;
  }
}

// A step before the optimisation that fails leaves the second chart as it
// was; an engine error is logged with its code.
TEST_F(CompactCharts, SecondChartFailuresAreLoggedAndKeepTheList) {
  for (const ChartKind& kind : kKinds) {
    QList<KvCT::Patch> printed;
    ASSERT_TRUE(kind.first(printed));
    measureOnPress(printed);
    // The choice compares addresses, which works because the loop variable is a reference into
    // kKinds. With a copy the address would never match, and the CMYK row would be given its own
    // kind as the other one.
    const ChartKind& other = &kind == &kKinds[0] ? kKinds[1] : kKinds[0];
    QList<KvCT::Patch> otherSpace;
    ASSERT_TRUE(other.first(otherSpace));
    measureOnPress(otherSpace);
    const QString op = QString::fromLatin1(kind.operation);
    // Each case damages a complete, measured first chart in one way and names the log line that
    // must follow. The first two stop while readings or targets are gathered. The third has both
    // for its 50 patches, so it gets as far as the engine, which refuses it with code 68.
    const struct Case {
      const char* what;
      std::function<void(QList<KvCT::Patch>&)> spoil;
      QString logged;
    } cases[] = {
        {"a patch without its M2 reading",
         [](QList<KvCT::Patch>& p) { p[7].setMeasuredColor(KvCT::MeasuredColor()); },
         QStringLiteral("BrioChartGenerator::%1(): kvMeasurements() failed.").arg(op)},
        {"a patch without a target", [](QList<KvCT::Patch>& p) { p[3] = chartPatches(1).first(); },
         QStringLiteral("BrioChartGenerator::%1(): kvTargets() failed.").arg(op)},
        {"the other colour space's chart", [&](QList<KvCT::Patch>& p) { p = otherSpace; },
         QStringLiteral("Failed to generate brio opt %1 target. Num Values: 0, Error Code: 68")
             .arg(QLatin1String(kind.word))},
    };
    for (const Case& c : cases) {
      // A fresh copy for each case keeps one case's damage out of the next.
      QList<KvCT::Patch> first = printed;
      c.spoil(first);
      // The indices start at 40 so that the untouched list can be recognised afterwards by 40 and
      // 41.
      QList<KvCT::Patch> second = chartPatches(2, 40);
      EXPECT_FALSE(kind.second(first, second)) << kind.name << ": " << c.what;
      EXPECT_EQ(chartIndices(second), (QList<int>{40, 41})) << kind.name << ": " << c.what;
      EXPECT_TRUE(mainLogHas(c.logged)) << c.logged.toStdString();
    }
  }
}

// ---- The models, made by the factory as the program registers them

namespace {

// Adds the patch-set model to the chart page fixture. Services are registered before the factory
// is asked for the model, and the model is released before the base fixture is torn down, the
// reverse of the order in which they were set up.
class CompactChartModels : public ChartPageFixture {
 protected:
  static void SetUpTestSuite() { pressloop::useSimulatedPress(); }
  void SetUp() override {
    ChartPageFixture::SetUp();
    registerProgramServices();
    patchSet.reset(factory->createBrioPatchSetModel());
    ASSERT_NE(patchSet, nullptr);
  }
  void TearDown() override {
    patchSet.reset();
    ChartPageFixture::TearDown();
  }
  std::unique_ptr<BrioPatchSetModel> patchSet;
};

} // namespace

TEST_F(CompactChartModels, AColourSpaceChangeMakesAndLaysOutTheFirstChart) {
  // A row gives the colour space the workflow announces and what the record must hold afterwards.
  // Colour space 3 still gets a CMYK chart, but with type -1, an ink limit of 120 and a log entry.
  // That row stands last, so the rows before it can check that the message is absent.
  const struct {
    int colorSpace, type, inkLimit;
    KvCT::KvColorSpace targets;
    bool logged;
  } cases[] = {
      {1, 4, 400, KvCT::KvCS_CMYK, false},
      {0, 0, 300, KvCT::KvCS_RGB, false},
      {3, -1, 120, KvCT::KvCS_CMYK, true},  // extra inks: CMYK, the least limit
  };
  for (const auto& c : cases) {
    // Scrambling and the device are first set to values the update must change; otherwise the
    // later checks could pass on what was already there.
    chart().setScramblePatches(true);
    chart().setMeasurementDevice(0);
    // The workflow type is set before the update, which takes the colour space from it.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileVariant3, c.colorSpace);
    QSignalSpy redraws(patchSet.get(), SIGNAL(sgUpdateColorPatchesView()));
    QSignalSpy typeChanges(patchSet.get(), SIGNAL(sgWorkFlowTypeChanged()));
    patchSet->updateWorkflowType(true);
    EXPECT_EQ(chart().colorSpace, c.colorSpace);
    ASSERT_EQ(chart().getCorePatches().size(), 50) << c.colorSpace;
    EXPECT_EQ(targetSpaceOf(chart().getCorePatches().first()), c.targets);
    EXPECT_EQ(chart().getTestChartType(), c.type);
    EXPECT_EQ(chart().getInkLimit(), c.inkLimit);
    EXPECT_EQ(chart().getColorCorrectionPatchCount(), 0);
    EXPECT_EQ(chart().getMeasurementDevice(), BrioPatchSetModel::kDeviceCode);
    EXPECT_FALSE(chart().getScramblePatches());
    EXPECT_GE(chart().getNumberOfPages(), 1);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(typeChanges.count(), 0);
    EXPECT_EQ(mainLogHas(QStringLiteral("Unhandled colorspace for brio test chart")), c.logged) << c.colorSpace;
  }
}

TEST_F(CompactChartModels, WithoutAChangeOnlyTheColourSpaceIsTaken) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileVariant3, 1);
  patchSet->updateWorkflowType(true);
  const std::vector<double> firstTarget = targetOf(chart().getCorePatches().first());
  QSignalSpy redraws(patchSet.get(), SIGNAL(sgUpdateColorPatchesView()));
  // The workflow moves from CMYK to RGB, but the update is told that nothing changed. The record
  // takes colour space 0 while its patches remain those of the CMYK chart, and no redraw is
  // signalled.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileVariant2, 0);
  patchSet->updateWorkflowType(false);
  EXPECT_EQ(chart().colorSpace, 0);
  EXPECT_EQ(targetOf(chart().getCorePatches().first()), firstTarget);
  EXPECT_EQ(redraws.count(), 0);
  for (int type : {5, 6, 9, 22, 23}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    EXPECT_EQ(patchSet->getMinimumNumberOfPatches(), 50) << type;
  }
}

TEST_F(CompactChartModels, TheMeasurementModelAnswersTheSecondChartOnceTheFirstIsMeasured) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileVariant3, 1);
  patchSet->updateWorkflowType(true);
  // The cast is not checked at run time, so the model named in the enum and the type named here
  // must be kept in step; the null check below cannot tell a wrong type. The unique_ptr owns the
  // model.
  std::unique_ptr<BrioMeasurementModel> measurement(static_cast<BrioMeasurementModel*>(
      factory->createObject(ModelFactory::Model::BrioMeasurement)));
  ASSERT_NE(measurement, nullptr);
  EXPECT_TRUE(measurement->firstChartPhase());
  // Addresses are compared, not contents: in the first phase the model answers the chart's own
  // list, so readings stored in the chart are seen by the model too.
  EXPECT_EQ(&measurement->patches(), &chart().getCorePatches());
  measureOnPress(chart().getCorePatches());

  // Another instrument's chart keeps the first-chart phase.
  chart().setMeasurementDevice(0);
  // Success alone does not end the phase: the call answers true here and the phase stays, because
  // the record names another device.
  ASSERT_TRUE(measurement->finalizeMeasurement());
  EXPECT_TRUE(measurement->firstChartPhase());
  chart().setMeasurementDevice(BrioPatchSetModel::kDeviceCode);
  ASSERT_TRUE(measurement->finalizeMeasurement());
  EXPECT_FALSE(measurement->firstChartPhase());

  // Made anew on every call, equal while the first chart stays.
  QList<KvCT::Patch>& second = measurement->patches();
  ASSERT_EQ(second.size(), 300);
  EXPECT_NE(&second, &chart().getCorePatches());
  // The targets are copied out before the next call, since that call makes the chart anew and may
  // refill the very list that second refers to.
  std::vector<std::vector<double>> firstCall;
  for (const KvCT::Patch& patch : second) firstCall.push_back(targetOf(patch));
  const QList<KvCT::Patch>& again = measurement->patches();
  ASSERT_EQ(again.size(), 300);
  for (int i = 0; i < again.size(); ++i) EXPECT_EQ(targetOf(again[i]), firstCall[size_t(i)]) << i;
  // A first chart without its readings gives an empty second chart.
  chart().getCorePatches()[0].setMeasuredColor(KvCT::MeasuredColor());
  // One missing reading among the 50 is enough, and the answer is an empty list rather than the
  // chart made before.
  EXPECT_TRUE(measurement->patches().isEmpty());
}

// ---- The chart page

namespace {

// Puts the chart page on top of the models, with a printer list the test supplies. The list must
// be given before showPage, because the first show already picks a printer and may make its chart.
class CompactChartPage : public CompactChartModels {
 protected:
  void SetUp() override {
    CompactChartModels::SetUp();
    printers = std::make_unique<FinderPrinters>();
    // Starting from the easy workflow with colour space -1 means that any other value found later
    // was set by the page.
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, -1);
  }
  void TearDown() override {
    // The page goes first, because it was built on raw pointers to the patch-set model and the
    // chart model, which the base class releases.
    view.reset();
    printers.reset();
    CompactChartModels::TearDown();
  }
  void usePrinters(const QByteArray& list) { printers->use(list); }
  BrioTestChartView& showPage() {
    // The page is kept in the fixture, so the returned reference holds until tear-down or the next
    // showPage.
    view = std::make_unique<BrioTestChartView>(patchSet.get(), model.get());
    view->resize(1130, 835);
    view->show();
    return *view;
  }
  static QByteArray cmykPrinter(const char* name) { return FinderPrinters::cmykPrinter(name); }

  std::unique_ptr<FinderPrinters> printers;
  std::unique_ptr<BrioTestChartView> view;
};

} // namespace

TEST_F(CompactChartPage, WithoutPrintersTheRgbChartWaitsAndShowingMakesNone) {
  BrioTestChartView& page = showPage();
  // The single entry is the placeholder text, not a printer.
  EXPECT_EQ(page.form().cbPrinter->count(), 1);
  EXPECT_EQ(page.form().cbPrinter->currentText(), QStringLiteral("No printer connected"));
  EXPECT_FALSE(page.form().cbPrinter->itemIcon(0).isNull());
  EXPECT_EQ(page.chartColorSpace(), 0);
  EXPECT_FALSE(page.form().lblColorSpace->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileVariant3);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  // The workflow is already set to RGB, yet no patches exist: without a printer the show stops
  // short of making a chart.
  EXPECT_TRUE(chart().getCorePatches().isEmpty());
  EXPECT_FALSE(page.form().testChartWidget->isVisible());
  EXPECT_FALSE(page.form().measurementDeviceWidget->isVisible());
  EXPECT_FALSE(page.form().pageNumberWidget->isVisible());
  EXPECT_TRUE(page.form()._easyModePrinterSelectWidget->isVisible());
  EXPECT_EQ(page.objectName(), QStringLiteral("BrioTestChartForm"));
}

TEST_F(CompactChartPage, ThePrinterDecidesTheChartAndTheWorkflow) {
  usePrinters(cmykPrinter("Studio Proofer") + cmykPrinter("Lanterna 7800DN PS") + cmykPrinter("lanterna7800 ps") +
              cmykPrinter("Lanterna 7800DN") + "printer = Desk Inkjet\nuri = usb://Maker/Inkjet\n");
  // The spy is in place before the page is shown, as the first show already makes a chart and
  // signals it.
  QSignalSpy charts(patchSet.get(), SIGNAL(sgUpdateColorPatchesView()));
  BrioTestChartView& page = showPage();
  ASSERT_EQ(page.form().cbPrinter->count(), 5);
  // The first show makes a chart for the first printer.
  EXPECT_EQ(page.chartColorSpace(), 1);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileVariant3);
  EXPECT_EQ(charts.count(), 1);
  ASSERT_EQ(chart().getCorePatches().size(), 50);
  EXPECT_EQ(targetSpaceOf(chart().getCorePatches().first()), KvCT::KvCS_CMYK);
  EXPECT_FALSE(page.previewLabel()->pixmap(Qt::ReturnByValue).isNull());
  // Another CMYK printer: the workflow type only.
  const struct {
    const char* printer;
    int type;
  } cases[] = {{"Lanterna 7800DN PS", 22}, {"lanterna7800 ps", 22}, {"Lanterna 7800DN", 23}, {"Studio Proofer", 23}};
  // Both Lanterna names ending in PS give type 22, whatever their case and spacing; the same name
  // without PS and the other maker's printer give 23. The chart count stays at 1, because all of
  // these are CMYK printers like the first.
  for (const auto& c : cases) {
    page.on_cbPrinter_activated(QString::fromLatin1(c.printer));
    EXPECT_EQ(toNumber(WorkflowModel::workflowKind()), c.type) << c.printer;
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1) << c.printer;
    EXPECT_EQ(charts.count(), 1) << c.printer;
  }
  // An RGB printer makes an RGB chart.
  page.on_cbPrinter_activated(QStringLiteral("Desk Inkjet"));
  // The colour space goes from 1 to 0, so a new chart is made and the count rises to 2.
  EXPECT_EQ(page.chartColorSpace(), 0);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfileVariant3);
  EXPECT_EQ(charts.count(), 2);
  EXPECT_EQ(targetSpaceOf(chart().getCorePatches().first()), KvCT::KvCS_RGB);
  // An empty name matches no printer and must leave the chart as it is.
  page.on_cbPrinter_activated(QString());
  EXPECT_EQ(charts.count(), 2);

  page.grab().save(vdt::test::picturePath(QStringLiteral("br/compact_chart_page.png")));
}

TEST_F(CompactChartPage, PagesAreSavedInAPrivateFolder) {
  usePrinters(cmykPrinter("Studio Proofer"));
  BrioTestChartView& page = showPage();
  ASSERT_EQ(chart().getCorePatches().size(), 50);
  const int pages = chart().getNumberOfPages();
  ASSERT_GE(pages, 1);
  const QStringList saved = page.savePageImages();
  // Fatal on a mismatch, because saved.first() below needs at least one file.
  ASSERT_EQ(saved.size(), pages);
  const QString privateFolder = QFileInfo(saved.first()).absolutePath();
  EXPECT_NE(QDir(privateFolder), QDir(QDir::tempPath()));
  // The mask keeps the read and write bits for other users; zero means that neither is set.
  EXPECT_EQ(QFileInfo(privateFolder).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
  for (int i = 0; i < saved.size(); ++i) {
    // A single page has the plain name, while several carry their number and the count: the first
    // of two is Qechart_1_2.tif.
    const QString expected =
        pages == 1 ? QStringLiteral("Qechart.tif") : QStringLiteral("Qechart_%1_%2.tif").arg(i + 1).arg(pages);
    EXPECT_EQ(QFileInfo(saved[i]).fileName(), expected);
    EXPECT_TRUE(QFileInfo::exists(saved[i])) << saved[i].toStdString();
  }
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CompactChartPage, ThreePagesGetTheirNumbersAndAFailedSaveSaysWhere) {
  usePrinters(cmykPrinter("Studio Proofer"));
  BrioTestChartView& page = showPage();
  // A chart of three pages: the first chart laid out as often as that takes.
  const QList<KvCT::Patch> first = chart().getCorePatches();
  QStringList saved;
  // Starts with two copies, 100 patches, and adds 50 a round until three pages are saved. The
  // limit of 40 ends the loop if the layout never gets that far, and the assertion after it then
  // fails.
  for (int copies = 2; copies < 40 && saved.size() < 3; ++copies) {
    QList<KvCT::Patch> patches;
    for (int i = 0; i < copies; ++i) patches << first;
    chart().setCorePatches(patches);
    // The wrapper lays the chart out directly; going through the patch-set model would put the 50
    // patches of a new first chart in place of the enlarged list.
    ASSERT_EQ(wrapper.createTestChart(chart(), 0), patches.size());
    saved = page.savePageImages();
  }
  ASSERT_EQ(saved.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(QFileInfo(saved[i]).fileName(), QStringLiteral("Qechart_%1_3.tif").arg(i + 1));
    EXPECT_TRUE(QFileInfo::exists(saved[i]));
  }
  // With no patches there is no page to save, so the list comes back empty and one message box
  // tells the user.
  chart().setCorePatches({});
  EXPECT_TRUE(page.savePageImages().isEmpty());
  ASSERT_EQ(boxes.size(), 1);
  // Only the beginning and the end of the message are compared, since the folder between them
  // differs from run to run.
  EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("Error|Unable to save images to "))) << boxes.first().toStdString();
  EXPECT_TRUE(boxes.first().endsWith(QStringLiteral("Qechart.tif."))) << boxes.first().toStdString();
}

TEST_F(CompactChartPage, PrintingPutsThePagesOnThePress) {
  usePrinters(cmykPrinter("Studio Proofer"));
  const QString pdf = printers->folder.filePath("printed.pdf");
  chartprinttest::PrintIntoPdf printIntoPdf(pdf);  // before the page's printer is made
  // Emptied before the click, so that the count afterwards is this print's pages alone; the call
  // at the end keeps them from later tests.
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  BrioTestChartView& page = showPage();
  const int pages = chart().getNumberOfPages();
  page.form()._btnPrint->click();
  // Lets the work the click has queued finish before the PDF and the press are looked at.
  instrtest::runUntilIdle();
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), pages);
  EXPECT_TRUE(boxes.isEmpty());
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
}

// ---- The chevron widgets

TEST(CompactChartWidgets, SevenColoursAtThreeAColumn) {
  // Seven colours at three a column need three columns: two full ones and a third with one colour
  // and two empty patches.
  const QList<QColor> colors = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::black};
  BrioPatchesWidget chartWidget(3, colors, false);
  ASSERT_EQ(chartWidget.columns().size(), 3);
  const int w = chartWidget.columns().first()->width();
  EXPECT_EQ(w, 54);
  // Columns stand 54 - 1 + 2 = 55 pixels apart, so three of them and a border of 10 on either side
  // make 185.
  EXPECT_EQ(chartWidget.width(), 3 * (w - 1 + 2) + 20);
  EXPECT_EQ(chartWidget.height(), chartWidget.columns().first()->height() + 20);
  // The columns start at x = 10, 65 and 120. The middle one is the only one not shifted, which
  // staggers the neighbouring chevrons.
  for (int j = 0; j < 3; ++j) {
    PatchColumnWidget* column = chartWidget.columns()[j];
    EXPECT_EQ(column->isShifted(), j != 1) << j;
    EXPECT_EQ(column->pos(), QPoint(j * (w - 1 + 2) + 10, 10)) << j;
    EXPECT_EQ(column->label()->text(), QString::number(j + 1));
    EXPECT_EQ(column->patches().size(), 3);
    // Shifted columns start 10 pixels lower; patches overlap by the peak.
    EXPECT_EQ(column->patches()[0]->pos(), QPoint(0, j != 1 ? 10 : 0)) << j;
    // The step of 26 is the body height and the patch is 36 high, so each patch reaches 10 pixels,
    // the height of the peak, into the next.
    EXPECT_EQ(column->patches()[1]->y() - column->patches()[0]->y(), 26);
    EXPECT_EQ(column->patches()[0]->height(), 36);
  }
  PatchColumnWidget* third = chartWidget.columns()[2];
  // Black is the seventh colour, index 6, which falls on the first place of the third column; the
  // places after it keep an invalid colour.
  EXPECT_EQ(third->patches()[0]->color(), QColor(Qt::black));
  EXPECT_FALSE(third->patches()[1]->color().isValid());
  EXPECT_FALSE(third->patches()[2]->color().isValid());
  // Height: shift, peak, margins, bodies and the label with 2 pixels.
  EXPECT_EQ(third->height(), 10 + 10 + 0 + 3 * 26 + third->label()->sizeHint().height() + 2);

  // The last argument turns the numbers off. The column then has 2 pixels more on each side, 58 in
  // width, and 10 + 10 + 4 + 78 = 102 in height with no label. The columns lose the extra gap and
  // stand 57 apart: 3 * 57 + 20 = 191.
  BrioPatchesWidget unnumbered(3, colors, true);
  EXPECT_TRUE(unnumbered.columns()[0]->label()->isHidden());
  EXPECT_EQ(unnumbered.columns()[0]->width(), 54 + 4);
  EXPECT_EQ(unnumbered.columns()[0]->height(), 10 + 10 + 4 + 3 * 26);
  EXPECT_EQ(unnumbered.width(), 3 * (58 - 1) + 20);
  chartWidget.grab().save(vdt::test::picturePath(QStringLiteral("br/compact_chart_columns.png")));
}

TEST(CompactChartWidgets, ColumnStatesFadeOrShowThePatches) {
  PatchColumnWidget column(2, 54, 26, 10, 0, 10, false, QStringLiteral("1"));
  column.setPatchColor(0, Qt::red);
  column.setPatchColor(1, Qt::red);
  // The pixel in the middle of the first patch's body.
  auto alphaAt = [&](int patch) {
    // The point (27, 20) lies on the middle line between the shoulders at y = 10 and the notch's
    // tip at y = 26, so it is inside the patch.
    return column.patches()[patch]->grab().toImage().pixelColor(27, 20).alpha();
  };
  // State 3 shows the patches in full; 0, 1 and 2 all fade them to an alpha of 100. State 3 comes
  // again in the middle to show that fading can be undone.
  const struct {
    int state, patchState, alpha;
  } cases[] = {{3, 1, 255}, {0, 0, 100}, {1, 0, 100}, {3, 1, 255}, {2, 0, 100}};
  for (const auto& c : cases) {
    column.setColumnState(c.state);
    EXPECT_EQ(column.columnState(), c.state);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(column.patches()[p]->state(), c.patchState) << c.state;
      // The allowance of 2 covers rounding when the colour is blended into the image.
      EXPECT_NEAR(alphaAt(p), c.alpha, 2) << c.state;
    }
  }
  // Another value changes no patch.
  column.setColumnState(7);
  EXPECT_EQ(column.patches()[0]->state(), 0);
  // Setting one patch bypasses the column state and brings back the second patch alone.
  column.setPatchState(1, 1);
  EXPECT_EQ(column.patches()[1]->state(), 1);
  // The notch at the bottom centre is left open for the next peak.
  EXPECT_EQ(column.patches()[0]->grab().toImage().pixelColor(27, 33).alpha(), 0);
  // The points run from the left shoulder over the peak and round to the lower left corner. The
  // notch rises from 36 to 26, as high as the peak from 10 to 0, so a patch placed 26 pixels lower
  // fits into it exactly.
  EXPECT_EQ(column.patches()[0]->outline(),
            QPolygon({QPoint(1, 10), QPoint(27, 0), QPoint(53, 10), QPoint(53, 36), QPoint(27, 26), QPoint(1, 36)}));
}
