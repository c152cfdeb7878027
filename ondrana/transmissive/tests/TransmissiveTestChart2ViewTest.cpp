// The second film chart step through the main frame: the first chart the
// film patch set made on entering the workflow, read through the light box
// by the instrument stand-in's film; the optimised second chart generated on
// the page, previewed, printed into a PDF and saved; where its targets land
// on that film; the engine's refusals as the page words them; the hidden
// patch count, the progress ticks and the files.
#include "transmissive/tests/FilmChartPageTestSupport.h"
#include "ExportedFunctions.h"

#include "ui_TransmissiveTestChart2Form.h"

#include "core/ColorValue.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "core/PatchCollection.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "transmissive/TransmissiveTestChart2View.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <cmath>
#include <functional>
#include <numeric>

using namespace filmchartpage;

namespace {

using Spectrum = std::vector<double>;

// The light box under the film: equal energy, so the film is seen as its
// transmittance.
Spectrum secondChartBox() { return Spectrum(36, 100.0); }

// The number of coordinates matters to filmAt, which tells RGB from inks by it; a patch without a
// target gives an empty list.
std::vector<double> targetCoordinates(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(target) && target ? target->coordinates() : std::vector<double>{};
}

// The stand-in's translucent film at a patch's target (0..1 device values).
Spectrum filmAt(const std::vector<double>& target) {
  // Three coordinates are taken as RGB up to 255, any other number as ink percentages: 255, 255,
  // 255 becomes 1, 1, 1 and 0, 100, 100, 0 becomes 0, 1, 1, 0.
  std::vector<double> device;
  for (double v : target) device.push_back(target.size() == 3 ? v / 255 : v / 100);
  Spectrum t(36, 0.0);
  // The buffer must already hold its 36 values, as the call writes through the bare pointer.
  // EXPECT is used because ASSERT does not compile in a function that returns a value.
  EXPECT_TRUE((instrtest::kvCall(VDT_FN(KvSimulatorFilmSpectrum), device.data(), int64_t(device.size()), int64_t(1), t.data())));
  return t;
}

// Adds a reading under the given condition. Callers that want to replace a reading clear the
// patch's measurements first.
void measure(KvCT::Patch& patch, eIlluminationMode condition, const Spectrum& spectrum) {
  auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
  measured->addColorValue(filmtest::newValue(KvCT::KvCS_Spectral, spectrum));
  patch.addMeasuredColor(measured);
}

// XYZ (D50, 2 degrees) of a transmittance by the engine.
std::vector<double> xyzOf(const Spectrum& t) {
  KvCT::SpectralColorValue spectral(t, eDeviceCalibrationStandard(1));
  KvCT::XYZColorValue xyz;
  EXPECT_TRUE(spectral.convertTo(xyz, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return xyz.coordinates();
}

// CIE L*a*b* of XYZ relative to a white.
std::vector<double> relativeLab(const std::vector<double>& xyz, const std::vector<double>& white) {
  // Below 216/24389 the cube root gives way to a straight line, and the two meet there: both give
  // 6/29. Each value is divided by the white's, so the scale of the spectra cancels out as long as
  // both share it, and the white itself comes out as 100, 0, 0. No component of the white may be
  // zero.
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The engine's correction colours, as the generator asks for them.
std::vector<std::vector<double>> correctionColours() {
  // The count is passed by address: it goes in as 100, and the loop and the release use whatever
  // it holds after the call.
  int32_t count = 100;
  int64_t error = 0;
  const int64_t* made =
      vdt::binder::vantor().call(VDT_FN(KvColorCorrectionValuesLabCreate), &count, &error);
  std::vector<std::vector<double>> out;
  // A null result skips the loop and gives an empty list, which the caller's check for 100 colours
  // catches.
  for (int32_t i = 0; made && i < count; ++i) {
    std::vector<double> lab(3, 0.0);
    int64_t status = 0;
    vdt::binder::vantor().call(VDT_FN(KvColorGetCoordinates), made[i], lab.data(), &status);
    out.push_back(lab);
  }
  // The coordinates have been copied out by now, so the engine's colours can be released.
  if (made) vdt::binder::vantor().call(VDT_FN(KvReleaseChart), made, count);
  return out;
}

class SecondChartOnTheFrame : public FilmChartOnTheFrame {
 protected:
  void enterSecondChart(int colorSpace) {
    enterFirstChart(colorSpace);
    secondPage = frame->pages().transmissiveTestChart2View.data();
    ASSERT_NE(secondPage, nullptr);
    ASSERT_FALSE(secondPage->isVisible());
    chart = first->testChartInfo();
  }
  // The first chart read through the light box: each patch the box's light
  // through the stand-in's film, the box itself, the film over white and
  // over black.
  void measureFirstChart() {
    chart->setMediaType(1);
    // As the handheld's readings are marked.
    chart->setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTransmissiveProfile);
    chart->setAnchorCalibration(kCalibrationStandardKvGA);
    // The loops take the patches by reference, so the readings land in the chart record itself and
    // not in copies.
    for (KvCT::Patch& patch : chart->getCorePatches()) {
      Spectrum through = filmAt(targetCoordinates(patch));
      // The film's share of light, 0 to 1, times the box's 100: a transmittance of 0.5 is read as
      // 50. The light table patches hold the bare 100 these readings are set against.
      for (size_t k = 0; k < through.size(); ++k) through[k] *= secondChartBox()[k];
      measure(patch, eIlluminationEmissive, through);
    }
    for (KvCT::Patch& patch : chart->getLightTablePatches()) measure(patch, eIlluminationEmissive, secondChartBox());
    // These are reflectances on a scale of 0 to 1, unlike the emissive readings with their box
    // level of 100.
    for (KvCT::Patch& patch : chart->getReflectiveSpotPatches()) measure(patch, eIlluminationM0, Spectrum(36, 0.82));
    for (KvCT::Patch& patch : chart->getReflectiveBackspotPatches()) measure(patch, eIlluminationM0, Spectrum(36, 0.3));
  }
  void enterStep() {
    // A test that needs the generate button calls measureFirstChart before this, since the page
    // keeps the button disabled for a chart without readings.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveTestChart2)));
    ASSERT_TRUE(secondPage->isVisible());
    pump();
  }
  Ui::TransmissiveTestChart2Form& ui2() { return secondPage->form(); }
  QString allBoxes() const {
    QStringList out;
    for (const QString& box : boxes) out << box;
    return out.join('\n');
  }
  // Picks out the boxes that report a failed generation, so that a count of refusals is not
  // disturbed by other messages.
  QStringList warnings() const {
    QStringList out;
    for (const QString& box : boxes)
      if (box.endsWith(QStringLiteral("Optimized Test Chart generation failure"))) out << box;
    return out;
  }

  TransmissiveTestChart2View* secondPage = nullptr;
  TestChartInfo* chart = nullptr;
};

// The parameter is the colour space the workflow is entered with: 0 for RGB, 1 for CMYK.
class SecondChartBySpace : public SecondChartOnTheFrame, public ::testing::WithParamInterface<int> {};

TEST_P(SecondChartBySpace, GeneratedPreviewedPrintedAndLandingNearItsCorrectionColours) {
  const int colorSpace = GetParam();
  enterSecondChart(colorSpace);
  // The film patch set made the first chart, white first, on entering.
  ASSERT_GE(chart->getCorePatches().size(), 90);
  // White has to lead the list: the engine refuses a first chart whose first patch has another
  // target, as the case with status 129 below shows.
  EXPECT_EQ(targetCoordinates(chart->getCorePatches().first()),
            colorSpace == 0 ? std::vector<double>({255, 255, 255}) : std::vector<double>({0, 0, 0, 0}));
  measureFirstChart();
  enterStep();
  EXPECT_EQ(ui2().stackedWidget->currentIndex(), 0);
  // Clicking a disabled button does nothing, so the test stops here instead of failing later on an
  // empty second chart.
  ASSERT_TRUE(ui2().generateFirstPatchSetButton->isEnabled());
  EXPECT_TRUE(ui2().messageLabel->text().isEmpty());

  ui2().generateFirstPatchSetButton->click();
  pump();
  EXPECT_TRUE(warnings().isEmpty()) << allBoxes().toStdString();
  EXPECT_EQ(ui2().messageLabel->text(), QStringLiteral("Optimized Test Chart successfully generated."));
  EXPECT_EQ(ui2().stackedWidget->currentWidget(), ui2().generateNextPatchSetPage);
  // Kept as a copy, because the last step generates again and compares the new size with this one.
  const QList<KvCT::Patch> second = chart->getSecondChartPatches();
  ASSERT_GT(second.size(), 20);
  const int pages = chart->getNumberPatchPages();
  EXPECT_GE(pages, 1);
  EXPECT_EQ(ui2()._pageLabel->text(), QStringLiteral("Page 1 of %1").arg(pages));
  ASSERT_NE(secondPage->previewLabel()->pixmap(), nullptr);
  EXPECT_FALSE(secondPage->previewLabel()->pixmap()->isNull());
  secondPage->grab().save(vdt::test::picturePath(QStringLiteral("film-second-chart-%1.png").arg(colorSpace)));

  // Printed as film, each target lands near one of its correction colours.
  const std::vector<double> white = xyzOf(filmAt(targetCoordinates(second.first())));
  ASSERT_GT(white[1], 0) << white[0] << " " << white[2];
  const std::vector<std::vector<double>> wanted = correctionColours();
  ASSERT_EQ(wanted.size(), 100u);
  std::vector<double> errors;
  // Starts at 1, since the white measured against itself would only add a trivial entry.
  for (int i = 1; i < second.size(); ++i) {
    const std::vector<double> lab = relativeLab(xyzOf(filmAt(targetCoordinates(second.at(i)))), white);
    // Each target is held against all 100 colours and the nearest counts, so nothing is assumed
    // about the order in which the generator placed them. The start value is far beyond any Lab
    // distance.
    double best = 1e9;
    for (const std::vector<double>& c : wanted) best = std::min(best, distance(lab, c));
    errors.push_back(best);
  }
  // More than 20 patches were asserted above, so there are at least 20 errors and the division is
  // sound. The limit is on the mean, so a single target may miss by more than 4.
  const double mean = std::accumulate(errors.begin(), errors.end(), 0.0) / double(errors.size());
  EXPECT_LE(mean, 4.0);

  // "Print Chart" puts the chart's pages into the PDF; nothing is left
  // under a fixed name in the temporary folder.
  const QString pdf = folder + "/printed.pdf";
  // A PDF left by an earlier run would satisfy the check for existence below.
  QFile::remove(pdf);
  ui2()._btnPrint->click();
  pump();
  ASSERT_TRUE(QFile::exists(pdf));
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(4) == "%PDF");
  for (const QString& name : leftTemporaryFiles()) EXPECT_FALSE(name.startsWith(QStringLiteral("Qechart_"))) << name.toStdString();

  // "Generate New Patch Set" runs the same generation again.
  ui2().generateNewPatchSetButton->click();
  pump();
  EXPECT_EQ(chart->getSecondChartPatches().size(), second.size());
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, SecondChartBySpace, ::testing::Values(0, 1));

TEST_F(SecondChartOnTheFrame, FirstChartsTheEngineRefusesShowItsWordsAndKeepTheSecondChart) {
  enterSecondChart(1);
  measureFirstChart();
  enterStep();
  ui2().generateFirstPatchSetButton->click();
  pump();
  // The size every refusal must leave untouched; it has to be above zero, or "kept" would prove
  // nothing.
  const int made = chart->getSecondChartPatches().size();
  ASSERT_GT(made, 0);
  // Each case spoils a copy of this list, so the cases do not build on one another and the good
  // readings can be put back at the end.
  const QList<KvCT::Patch> measuredCore = chart->getCorePatches();
  struct Case {
    int status;
    QString text;
    std::function<void(QList<KvCT::Patch>&)> craft;
  };
  // Scales the emissive reading of one patch in place and caps it at 100. With the factor 0.0001 a
  // white read as 90 drops to 0.009, darker than the chart's black.
  const auto darkened = [](QList<KvCT::Patch>& core, double factor, int index) {
    KvCT::Patch& patch = core[index];
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationEmissive, measured) &&
                measured->colorValue(KvCT::KvCS_Spectral, value));
    std::vector<double> v = value->coordinates();
    for (double& x : v) x = std::min(100.0, x * factor);
    value->setCoordinates(v);
  };
  const Case cases[] = {
      {127, "There is too much variation between identical patches.",
       [](QList<KvCT::Patch>& core) {
         // The twin keeps the target of patch 3 and loses only its reading. Its flat 5 then
         // contradicts the original's reading for the same target.
         KvCT::Patch twin = core[3];
         twin.clearMeasurements();
         measure(twin, eIlluminationEmissive, Spectrum(36, 5.0));
         core.append(twin);
       }},
      {128, "The gamut of this device is not supported.",
       [](QList<KvCT::Patch>& core) {
         // Every patch a grey of the white: no colour to profile.
         const Spectrum white = filmAt(targetCoordinates(core[0]));
         // Patch 0 stays the white. The factor runs from 0.1 (i = 7) to about 0.79 (i = 6), so
         // each grey has the white's spectral shape and stays darker than it; otherwise the chart
         // could be refused for its white instead.
         for (int i = 1; i < core.size(); ++i) {
           Spectrum grey = white;
           for (double& v : grey) v *= 100.0 * (0.1 + 0.8 * (i % 7) / 7);
           core[i].clearMeasurements();
           measure(core[i], eIlluminationEmissive, grey);
         }
       }},
      {129, "The test chart is missing the white patch.",
       [](QList<KvCT::Patch>& core) {
         // Three percent cyan is enough to make the first target no longer white; its reading
         // stays as it was. The test keeps ownership of the value and frees it when the case ends.
         const std::unique_ptr<KvCT::ColorValue> cyan(filmtest::newValue(KvCT::KvCS_CMYK, {3, 0, 0, 0}));
         core[0].setTargetColor(cyan.get());
       }},
      {130, "The test chart's white patch is darker than other patches.",
       [](QList<KvCT::Patch>& core) {
         // A patch a fifth lighter than the white.
         Spectrum lighter = filmAt(targetCoordinates(core[0]));
         // 120 is the box's 100 times 1.2, capped at 100: a transmittance of 0.8 gives 96 where
         // the white reads 80.
         for (double& v : lighter) v = std::min(100.0, 120.0 * v);
         core[5].clearMeasurements();
         measure(core[5], eIlluminationEmissive, lighter);
       }},
      {131, "The test chart's white patch is darker than the target's black patch.",
       [&](QList<KvCT::Patch>& core) { darkened(core, 0.0001, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    QList<KvCT::Patch> core = measuredCore;
    c.craft(core);
    chart->setPatches(core, KvCT::kPatchKindCore);
    boxes.clear();
    secondPage->onDisplaySecondTestChart();
    // The successful run moved the stack to the next page. Going back to the first makes the check
    // at the end of the loop mean that a refusal does not move it on.
    ui2().stackedWidget->setCurrentIndex(0);
    ui2().generateFirstPatchSetButton->click();
    pump();
    EXPECT_EQ(ui2().messageLabel->text(), c.text);
    EXPECT_EQ(warnings().size(), 1);
    EXPECT_EQ(chart->getSecondChartPatches().size(), made);
    EXPECT_EQ(ui2().stackedWidget->currentIndex(), 0);
  }

  // Another colour space has no second chart: refused, the one made kept.
  chart->setPatches(measuredCore, KvCT::kPatchKindCore);
  boxes.clear();
  // The workflow type is shared state, so it is switched only around the click and put back before
  // anything else is checked.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 2);
  ui2().generateNewPatchSetButton->click();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  EXPECT_EQ(warnings().size(), 1);
  EXPECT_EQ(chart->getSecondChartPatches().size(), made);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QStringLiteral("Optimized Test Chart generation failure.")));
}

TEST_F(SecondChartOnTheFrame, TheHiddenPatchCountKeepsWithinItsRangeAndTheRecordSaysWhatIsMissing) {
  enterSecondChart(1);
  // Entered without measuring, so the page has to say what is missing and keep generation
  // disabled.
  enterStep();
  EXPECT_EQ(ui2().stackedWidget->currentIndex(), 0);
  EXPECT_FALSE(ui2().generateFirstPatchSetButton->isEnabled());
  EXPECT_EQ(ui2().messageLabel->text(),
            QStringLiteral("No measurements are available for creating a second patch set"));
  EXPECT_TRUE(ui2().rbPatchCount100->isChecked());
  EXPECT_FALSE(ui2().customPatchWidget->isEnabled());
  for (QWidget* hidden : {static_cast<QWidget*>(ui2().patchCountButton), static_cast<QWidget*>(ui2().patchCountWidget),
                          static_cast<QWidget*>(ui2().line)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  struct Case {
    int stored;
    int after;
    QRadioButton* Ui::TransmissiveTestChart2Form::*button;
  };
  // A custom count is held between 100 and 600: 75 rises to 100 and 1000 falls to 600, while 350
  // stays. A count with its own button is not clamped, so 50 stays 50 although it is below the
  // custom range.
  for (const Case c : {Case{75, 100, &Ui::TransmissiveTestChart2Form::rbPatchCountCustom},
                       Case{1000, 600, &Ui::TransmissiveTestChart2Form::rbPatchCountCustom},
                       Case{350, 350, &Ui::TransmissiveTestChart2Form::rbPatchCountCustom},
                       Case{200, 200, &Ui::TransmissiveTestChart2Form::rbPatchCount200},
                       Case{50, 50, &Ui::TransmissiveTestChart2Form::rbPatchCount50}}) {
    // The view's update reads the stored count and writes the clamped one back into the record, so
    // both the record and the buttons are checked.
    chart->setNumberOfSecondaryPatchesToGenerate(c.stored);
    secondPage->onUpdateView();
    EXPECT_EQ(chart->getNumberOfSecondaryPatchesToGenerate(), c.after) << c.stored;
    EXPECT_TRUE((ui2().*c.button)->isChecked()) << c.stored;
    EXPECT_EQ(ui2().customPatchWidget->isEnabled(), c.button == &Ui::TransmissiveTestChart2Form::rbPatchCountCustom);
  }
}

TEST_F(SecondChartOnTheFrame, ProgressTicksAndTheImageAndChartFiles) {
  enterSecondChart(1);
  measureFirstChart();
  enterStep();
  // The progress timer: 100 each second, -1 and no text when it stops.
  QSignalSpy values(secondPage, &TransmissiveTestChart2View::sgUpdateProgressValue);
  QSignalSpy texts(secondPage, &TransmissiveTestChart2View::sgUpdateMetaInfo);
  secondPage->onRunProgressTimer(true);
  ASSERT_NE(secondPage->progressTimer(), nullptr);
  // The first tick comes only after the timer's interval, so the event loop has to run while the
  // test waits, here for up to five seconds.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return values.count() >= 1; }, 5000));
  EXPECT_EQ(values.first().at(0).toInt(), 100);
  EXPECT_EQ(texts.first().at(0).toString(), QStringLiteral("100%"));
  secondPage->onRunProgressTimer(false);
  // Stopping also drops the timer, and this null is what makes the second stop below silent.
  EXPECT_EQ(secondPage->progressTimer(), nullptr);
  EXPECT_EQ(values.last().at(0).toInt(), -1);
  EXPECT_TRUE(texts.last().at(0).toString().isEmpty());
  const int ticks = values.count();
  secondPage->onRunProgressTimer(false);
  EXPECT_EQ(values.count(), ticks);  // no timer, nothing sent

  ui2().generateFirstPatchSetButton->click();
  pump();
  ASSERT_FALSE(chart->getSecondChartPatches().isEmpty());

  // Image names per page, and ".PDF" saved as PDF whatever its case.
  chart->setNumberPatchPages(2);
  EXPECT_EQ(secondPage->pageFileNames(QStringLiteral("/x/a.tif")),
            (QStringList{QStringLiteral("/x/a_1_2.tif"), QStringLiteral("/x/a_2_2.tif")}));
  chart->setNumberPatchPages(1);
  EXPECT_EQ(secondPage->pageFileNames(QStringLiteral("/x/a.tif")), QStringList{QStringLiteral("/x/a.tif")});
  const QString image = folder + "/second.PDF";
  // The answer is queued before the click, because the file name is asked for while the click is
  // being handled.
  answers.push_back(image);
  ui2()._btnSaveAs->click();
  QFile saved(image);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << allBoxes().toStdString();
  EXPECT_TRUE(saved.read(4) == "%PDF");
  // Only the folder is remembered, without the file name.
  EXPECT_EQ(OndranaSettings::instance()->value(QStringLiteral("SaveImagePath")).toString(), folder);

  // The chart file: exported, marked green, loaded back with its logs.
  QSignalSpy green(secondPage, &TransmissiveTestChart2View::sgWorkflowStepSetGreen);
  const QString file = folder + "/second.t2xf";
  answers.push_back(file);
  ui2().exportTestChartDataBtn->click();
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.first().at(0).value<Step>(), Step::TransmissiveTestChart2);
  const int second = chart->getSecondChartPatches().size();
  // The second chart is emptied first, so the patches counted after loading must have come from
  // the file.
  chart->setPatches({}, KvCT::kPatchKindSecondChart);
  secondPage->onLoadInTestChartPage(file);
  EXPECT_EQ(chart->getSecondChartPatches().size(), second);
  // Loading marks the step green as well, after the export did so once.
  EXPECT_EQ(green.count(), 2);
  // A file the film document cannot read is refused.
  const QString broken = folder + "/broken.t2xf";
  QFile junk(broken);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a chart");
  // Closed before loading, so the text has reached the disk when the page opens the file.
  junk.close();
  boxes.clear();
  secondPage->onLoadInTestChartPage(broken);
  EXPECT_TRUE(allBoxes().contains(QStringLiteral("Cannot load test chart file")));
  // The refused file leaves the second chart loaded before it in place.
  EXPECT_EQ(chart->getSecondChartPatches().size(), second);
}

}  // namespace
