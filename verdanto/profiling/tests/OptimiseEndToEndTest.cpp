// The optimisation road end to end on the real engine and the simulated
// instruments: a copy of the generic CMYK printer profile in the user's
// profile folder is listed and chosen, a chart of colours is built through
// it, printed on the virtual press and scanned with a handheld, saved and
// optimised; the new profile is listed and reviewed and predicts the
// measured patches better than the source, by LittleCMS's own transform
// and CIEDE2000, and the press away from the chart no worse.
#include "HostFixture.h"

#include "App.h"
#include "ChartSources.h"
#include "ConfigurationUtilities.h"
#include "ProgramRegistration.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "KvDeviceRef.h"
#include "Localize.h"
#include "MeasurementWidget.h"
#include "OptimizationProfileList.h"
#include "OptimizeWorkflow.h"
#include "OptimizeWidget.h"
#include "ProfileOptimizingSteps.h"
#include "ProfileReview.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"
#include "Vantor.h"
#include "WorkFlowTracker.h"
#include "kvTag.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <lcms2.h>

#include <array>
#include <cstdlib>

namespace optimisee2e {

class OptimiseEndToEndTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_RESOURCES));
    ASSERT_FALSE(Extensions::GetResourceFolder().isEmpty());
    app = std::make_unique<App>();
    // Only the user's folder (inside the test's private home) and the
    // program's own profiles are looked through.
    Vantor::setProfileFolderSource([] { return QStringList(); }, nullptr);
    Vantor::Profiles.clear();
    userFolder = Vantor::getUserProfilePath();
    ASSERT_FALSE(userFolder.isEmpty());
    QDir().mkpath(userFolder);
    source = QDir(userFolder).filePath(QStringLiteral("VDT Generic CMYK Profile.icc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_RESOURCE_PROFILES_DIR "/VDT Generic CMYK Profile.icc"), source));
    registerProgramServices();
    // The installed version's region, which the start-up reads.
    ConfigurationUtilities::currentRegion = QStringLiteral("EU");
    ProfileOptimizingSteps::messageHandler = [this](const QString& m) { pageMessages << m; };
  }
  void TearDown() override {
    workflow.reset();
    ProfileOptimizingSteps::messageHandler = nullptr;
    vdt::measuring::optimizationSources = nullptr;
    Vantor::refreshRegisteredOptimizationLists = nullptr;
    Vantor::Profiles.clear();
    Vantor::setProfileFolderSource(nullptr, nullptr);
    HostTest::TearDown();
    app.reset();
  }

  static int rowOf(const OptimizationProfileList* list, const QString& file) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTag(r).value<kvTag>().as<KvProfileRef>()->GetLocation() == file)
        return r;
    return -1;
  }
  // Colours through the gamut of a press: four lightness levels by a grid of
  // a* and b*.
  static QVector<QVector<double>> bookColours() {
    QVector<QVector<double>> out;
    for (double L : {25.0, 45.0, 65.0, 85.0})
      for (double a : {-40.0, -20.0, 0.0, 20.0, 40.0})
        for (double b : {-40.0, -20.0, 0.0, 20.0, 40.0})
          out.append({L, a, b});
    return out;
  }
  // The chart's pages on the virtual press, cell for cell (paper where a
  // page has no patch); a patch's CMYK is its source colour in per cent.
  static void printChart(const kvChartMeasurementGridPtr& chart) {
    KvSimulatorClearPages();
    for (int64_t p = 0; p < chart->getPageCount(); ++p) {
      const auto page = chart->getPageAtIndex(p);
      std::vector<double> cells;
      for (int64_t r = 0; r < page->getRowCount(); ++r)
        for (int64_t c = 0; c < page->getColumnCount(); ++c) {
          const auto patch = page->getPatchAtGridPosition(r, c);
          QVector<double> cmyk{0, 0, 0, 0};
          if (patch && patch->getSourceValue())
            cmyk = patch->getSourceValue()->getCoordinates();
          for (int i = 0; i < 4; ++i)
            cells.push_back(cmyk.value(i) / 100.0);
        }
      KvSimulatorAddPage(page->getRowCount(), page->getColumnCount(), cells.data());
    }
  }
  // What a profile predicts for CMYK in per cent: LittleCMS, absolute
  // colorimetric, to Lab D50 (the paper as measured, like the patches).
  class Prediction {
   public:
    explicit Prediction(const QString& profileFile)
        : profile_(cmsOpenProfileFromFile(QFile::encodeName(profileFile).constData(), "r")),
          lab_(cmsCreateLab4Profile(nullptr)),
          transform_(profile_ ? cmsCreateTransform(profile_, TYPE_CMYK_DBL, lab_, TYPE_Lab_DBL,
                                                   INTENT_ABSOLUTE_COLORIMETRIC, 0)
                              : nullptr) {}
    ~Prediction() {
      if (transform_)
        cmsDeleteTransform(transform_);
      cmsCloseProfile(lab_);
      if (profile_)
        cmsCloseProfile(profile_);
    }
    bool ok() const { return transform_ != nullptr; }
    cmsCIELab operator()(const std::array<double, 4>& cmyk) const {
      cmsCIELab out{};
      cmsDoTransform(transform_, cmyk.data(), &out, 1);
      return out;
    }

   private:
    cmsHPROFILE profile_, lab_;
    cmsHTRANSFORM transform_;
  };
  // The mean CIEDE2000 between what the profile predicts for each patch's
  // CMYK and its measurement.
  static double meanPredictionError(const QString& profileFile, const QVector<kvMeasuredPatchPtr>& patches) {
    const Prediction predict(profileFile);
    double sum = 0;
    int n = 0;
    for (const auto& patch : patches) {
      const auto measured = patch->getMeasuredValue();
      if (!predict.ok() || !measured || !patch->getSourceValue())
        continue;
      const QVector<double> c = patch->getSourceValue()->getCoordinates();
      const cmsCIELab predicted = predict({c.value(0), c.value(1), c.value(2), c.value(3)});
      const QVector<double> m = measured->getCoordinates();
      const cmsCIELab actual{m.value(0), m.value(1), m.value(2)};
      sum += cmsCIE2000DeltaE(&predicted, &actual, 1, 1, 1);
      ++n;
    }
    return n > 0 ? sum / n : -1;
  }
  // What the virtual press prints for CMYK in per cent, read under a
  // measurement condition without noise.
  static cmsCIELab pressLab(const std::array<double, 4>& cmyk, int64_t condition) {
    const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
    double lab[3] = {0, 0, 0};
    KvSimulatorPrintLab(dots, condition, lab);
    return {lab[0], lab[1], lab[2]};
  }
  // Runs the event loop until the condition holds or the limit passes.
  static bool runUntil(const std::function<bool()>& condition, int limitMs = 240000) { return vdt::test::runEventsUntil(condition, limitMs); }
  void screenshot(QWidget* widget, const char* name) {
    const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
    if (!dir)
      return;
    widget->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
  }

  // The road of the optimisation with the user's copy of the generic
  // profile: the book's colours as the chart, printed on the virtual press,
  // scanned with the handheld under the measurement condition, saved and
  // built; the review then shows the new profile (`output`).
  void optimise(const QString& title, const QVector<QVector<double>>& colours, int64_t mode) {
  auto book = std::make_shared<vdt::measuring::OptimizationSource>();
  book->title = title;
  book->labColours = [colours] { return colours; };
  vdt::measuring::optimizationSources = [book] { return QVector<vdt::measuring::OptimizationSourcePtr>{book}; };
  TheDeviceSelection::CurrentMMode = mode;

  auto dav = handheld("Za Dav 3", "ScanningReflectance");
  ASSERT_NE(dav, nullptr);
  workflow = std::make_shared<OptimizeWorkflow>();
  page = qobject_cast<OptimizeWidget*>(workflow->getPageWidget());
  ASSERT_NE(page, nullptr);
  // Shown as in the main window, so every control opens (the instrument
  // buttons start following their instruments).
  page->resize(617, 454);
  page->show();
  page->Event_Open();
  workflow->setWorkflowActiveState(true);
  settle();

  // Profile: the user's copy is listed among the engine's printer profiles.
  auto* list = page->SourceProfileList();
  const int row = rowOf(list, source);
  ASSERT_GE(row, 0);
  list->setListIndex(row);
  ASSERT_TRUE(workflow->canStepForward());
  screenshot(page, "optimize-profiles.png");
  workflow->setSubStepIndex(1);

  // Chart: the handheld's family, the colours built through the profile.
  auto* selection = page->TargetSelection();
  ASSERT_TRUE(waitFor([&] { return selection->deviceImage[0]->getIsEnabled(); }));
  selection->deviceImage_Action(0);
  ASSERT_TRUE(selection->selectedDeviceActive());
  ASSERT_TRUE(selection->getHasTargetSelection());
  chart = selection->getSelectedTarget();
  EXPECT_EQ(chart->getTestChartName(), title);
  ASSERT_TRUE(workflow->canStepForward());
  printChart(chart);

  // Measure: every row of every page scanned with the handheld.
  workflow->setSubStepIndex(2);
  settle();
  ASSERT_EQ(page->targetMeasurementViewer()->getTarget(), chart);
  for (int64_t p = 0; p < chart->getPageCount(); ++p)
    for (int64_t r = 0; r < chart->getPageAtIndex(p)->getRowCount(); ++r) {
      SCOPED_TRACE(testing::Message() << "page " << p << " row " << r);
      scan(QStringLiteral("Za Dav 3"), p, r);
      ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
    }
  ASSERT_TRUE(workflow->canStepForward());

  // Save and build.
  workflow->setSubStepIndex(3);
  auto* step = page->optimizing();
  EXPECT_EQ(step->theOriginalProfileName->text(), "VDT Generic CMYK Profile");
  EXPECT_EQ(step->theOptimizationTarget->text(), title);
  QString suggested, dialogFolder;
  ProfileOptimizingSteps::chooseSaveFile = [&](QWidget*, const QString& f, const QString& name, const QString&) {
    dialogFolder = f;
    suggested = name;
    return QDir(f).filePath(name);
  };
  step->SaveProfileButton_Action();
  ProfileOptimizingSteps::chooseSaveFile = nullptr;
  EXPECT_TRUE(pageMessages.isEmpty()) << pageMessages.join('|').toStdString();
  EXPECT_EQ(dialogFolder, userFolder);
  EXPECT_EQ(suggested, "OptimizeVDT Generic CMYK Profile.icc");
  ASSERT_EQ(step->theStep->Value(), 1);
  step->Timer1->stop();
  step->Timer1_Action();
  ASSERT_TRUE(runUntil([&] { return step->getProfileHasBeenBuilt(); }));
  output = QDir(userFolder).filePath(suggested);
  ASSERT_NE(step->getBuiltProfile(), nullptr) << step->PBE->ProfileBuildStatus->text().toStdString();
  EXPECT_EQ(step->PBE->ProfileBuildStatus->text(), Localize::klProfileSuccessfullyBuilt());
  EXPECT_TRUE(QFileInfo::exists(output));

  // The new profile is listed, the source still chosen, the review shows it.
  EXPECT_GE(rowOf(list, output), 0);
  ASSERT_NE(list->getSelectedProfile(), nullptr);
  EXPECT_EQ(list->getSelectedProfile()->GetLocation(), source);
  EXPECT_EQ(workflow->getSubStepIndex(), 3);
  screenshot(page, "optimize-rebuild.png");
  EXPECT_TRUE(page->theReview()->S_ProfileName->text().contains(step->getBuiltProfile()->GetDescription()))
      << page->theReview()->S_ProfileName->text().toStdString();
  }
  // The review's paper is the source's, and so is the paper the new profile
  // predicts (by LittleCMS, within a hundredth of a unit).
  void expectTheSourcesPaper() {
    ProfileReview sourceReview;
    sourceReview.SetProfile(std::make_shared<KvProfileRef>(source));
    EXPECT_EQ(page->theReview()->labTexts[0]->text(), sourceReview.labTexts[0]->text());
    const Prediction sourcePaper(source), optimisedPaper(output);
    const cmsCIELab was = sourcePaper({0, 0, 0, 0}), now = optimisedPaper({0, 0, 0, 0});
    EXPECT_LT(cmsDeltaE(&was, &now), 0.01) << "paper " << was.L << " " << was.a << " " << was.b << " became " << now.L
                                           << " " << now.a << " " << now.b;
  }

  OptimizeWidget* page = nullptr;
  kvChartMeasurementGridPtr chart;
  QString output;

  std::unique_ptr<App> app;
  std::shared_ptr<WorkFlowTracker> workflow;
  QString userFolder, source;
  QStringList pageMessages;
};

} // namespace optimisee2e

using namespace optimisee2e;

TEST_F(OptimiseEndToEndTest, TheGenericProfileIsOptimisedFromAHandheldMeasuredChartAndPredictsItBetter) {
  ASSERT_NO_FATAL_FAILURE(optimise(QStringLiteral("Press colours"), bookColours(), 0));
  // The book has no paper patch: nothing says the paper was wrong.
  expectTheSourcesPaper();
  ASSERT_TRUE(workflow->canStepForward());
  workflow->setSubStepIndex(4);
  EXPECT_EQ(workflow->getSubStepIndex(), 4);
  screenshot(page, "optimize-review.png");

  // Better predictions of what the press printed.
  const auto patches = chart->getMeasuredPatches(true);
  const double before = meanPredictionError(source, patches);
  const double after = meanPredictionError(output, patches);
  std::printf("mean CIEDE2000 over %d patches: source %.3f, optimised %.3f\n", int(patches.size()), before, after);
  ASSERT_GT(before, 0);
  ASSERT_GE(after, 0);
  EXPECT_LT(after, before);
  EXPECT_LE(after, 0.05);

  // Away from the chart the optimised profile predicts the press as well as
  // the source: on a grid over the inks within 300 % (the chart holds at
  // most 241 %), compared with what the press prints under the condition the
  // chart was read in, and at the darkest ink.
  const QString illumination =
      chart->getPageAtIndex(0)->getProperties().value(QStringLiteral("Illumination")).toString();
  ASSERT_TRUE(illumination == "M0" || illumination == "M1" || illumination == "M2") << illumination.toStdString();
  const int64_t condition = illumination.mid(1).toInt();
  const Prediction sourcePrediction(source), optimisedPrediction(output);
  ASSERT_TRUE(sourcePrediction.ok());
  ASSERT_TRUE(optimisedPrediction.ok());
  auto errors = [&](const std::array<double, 4>& cmyk) {
    const cmsCIELab press = pressLab(cmyk, condition);
    const cmsCIELab was = sourcePrediction(cmyk), now = optimisedPrediction(cmyk);
    return std::pair{cmsCIE2000DeltaE(&was, &press, 1, 1, 1), cmsCIE2000DeltaE(&now, &press, 1, 1, 1)};
  };
  double sumWas = 0, sumNow = 0, worse = 0;
  int points = 0;
  for (const auto& cmyk : vdt::test::inkGrid(20, 300)) {
    const auto [was, now] = errors(cmyk);
    sumWas += was;
    sumNow += now;
    worse = std::max(worse, now - was);
    ++points;
  }
  ASSERT_EQ(points, 1226);
  std::printf("mean CIEDE2000 over the %d grid points: source %.3f, optimised %.3f; at most %.3f worse\n", points,
              sumWas / points, sumNow / points, worse);
  EXPECT_LE(sumNow / points, sumWas / points + 0.02);
  EXPECT_LE(worse, 0.3);
  const auto [darkestWas, darkestNow] = errors({100, 100, 100, 100});
  EXPECT_LE(darkestNow, darkestWas + 0.3);
}

// Pale colours read under M1 (with the brightener's blue) from a profile made
// for M0: the new profile moves the colours the chart aims at, not the
// paper, of which the book has no patch.
TEST_F(OptimiseEndToEndTest, ABookWithoutAPaperPatchLeavesThePaperAsItWas) {
  QVector<QVector<double>> pale;
  for (double L : {84.0, 88.0, 92.0})
    for (double a : {-6.0, 0.0, 6.0})
      for (double b : {-8.0, 0.0, 8.0})
        pale.append({L, a, b});
  ASSERT_NO_FATAL_FAILURE(optimise(QStringLiteral("Pale colours"), pale, 1));
  EXPECT_EQ(chart->getPageAtIndex(0)->getProperties().value(QStringLiteral("Illumination")).toString(), "M1");
  expectTheSourcesPaper();
  // The chart's colours themselves are predicted better.
  const auto patches = chart->getMeasuredPatches(true);
  EXPECT_LT(meanPredictionError(output, patches), meanPredictionError(source, patches));
}
