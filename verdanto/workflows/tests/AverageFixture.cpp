/*
 * Builds charts with computed readings and runs the averaging page without a user. SetUp replaces
 * the page's dialogs with functions that record each request in the fixture and return the answer
 * stored there. Those answers are read when the page asks, so a test sets them before the action
 * that needs them. The usual path is makeChart, then writeFile, makePage, load and tick. The hooks
 * are static and shared by all pages, so SetUp installs them anew for each test.
 */
#include "AverageFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "NavigationBar.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "Vantor.h"
#include "kvListBox.h"

#include <QDir>

#include <algorithm>
#include <cmath>

#include <cstdlib>

namespace averagetest {

namespace {

// A display colour for a Lab value: CIE Lab (D65 white) to sRGB, clipped.
QColor fixtureDisplayColour(const Lab& lab) {
  // Undoes the Lab formulas to get XYZ. For L 50 with a and b 0, fy is 66 / 116, Y is about 0.184
  // and the result is the grey 119, 119, 119.
  const double fy = (lab[0] + 16) / 116, fx = fy + lab[1] / 500, fz = fy - lab[2] / 200;
  const auto f = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  const double X = 0.95047 * f(fx), Y = f(fy), Z = 1.08883 * f(fz);
  const double lin[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                         0.0557 * X - 0.2040 * Y + 1.0570 * Z};
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    // Clipped before the power, which has no real result for a negative base; colours outside sRGB
    // do give negative values.
    const double c = std::clamp(lin[i], 0.0, 1.0);
    rgb[i] = int(std::lround(255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055)));
  }
  return QColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

kvChartMeasurementGridPtr makeChart(int count, const std::function<Lab(int)>& labOf, const QString& format,
                                    const QString& condition, const QVector<int>& blanks, int columns) {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < count; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    // A null source is what makes a patch blank; it still gets a reading below.
    sources << (blanks.contains(i) ? nullptr
                                   : std::make_shared<KvColorRef>(QVector<double>{double(i % 101), 10, 20, 5},
                                                                  Vantor::kvColorSpaceCMYK));
    references << std::make_shared<KvColorRef>(QVector<double>{50, 0, 0}, Vantor::kvColorSpaceLab);
  }
  // Rounds up: 33 patches in 33 columns take one row, 34 take two. An empty chart gives 0, which
  // is raised to 1 below.
  const int rows = (count + columns - 1) / columns;
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, columns, std::max(rows, 1), 0,
                                                        false);
  chart->setTestChartFormat(format);
  chart->setTestChartName(format);
  for (int p = 0; p < chart->getPageCount(); ++p) {
    kvPageGridPtr page = chart->getPageAtIndex(p);
    page->setProperty("Illumination", condition);
    // The condition without its first letter, so M1 is stored as 1.
    page->setProperty("MMode", condition.mid(1));
    page->setProperty("Geometry", "45:0");
    page->setProperty("Range", "380,730");
    page->setProperty("Device", "ZaDav 2");
    page->setProperty("UVMode", "0");
  }
  for (int i = 0; i < count; ++i) {
    const Lab v = labOf(i);
    QVector<double> spectrum;
    // The spectrum depends on L alone: L 50 adds 0.05 to each value.
    for (int w = 0; w < 36; ++w)
      spectrum << 0.05 + 0.02 * w + v[0] / 1000.0;
    chart->getOriginalPatch(i)->setMeasuredValue(
        std::make_shared<KvColorRef>(QVector<double>{v[0], v[1], v[2]}, Vantor::kvColorSpaceLab),
        fixtureDisplayColour(v), std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  }
  return chart;
}

Lab sampleLab(int seed, int patch) {
  // Seed 1, patch 0 gives 23.125, -24.75, -29.5. The remainders keep the values in range, and the
  // fractions added per seed keep L and b of nearby seeds apart.
  return {20.0 + (patch * 7 + seed * 3) % 70 + 0.125 * seed, -30.0 + (patch * 13 + seed * 5) % 60 + 0.25,
          -40.0 + (patch * 17 + seed * 11) % 80 - 0.5 * seed};
}

QVector<double> coords(const KvColorRefPtr& colour) { return colour ? colour->getCoordinates() : QVector<double>(); }

void AverageTest::SetUp() {
  static bool loaded = false;
  // Once per process, as gtest makes a new fixture object for each test. The variable is set
  // before the reset, so that a lookup after it finds the path.
  if (!loaded) {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    loaded = true;
  }
  Vantor::LastError = 0;
  Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
  static bool preferences = false;
  if (!preferences) {
    Preferences::Initialize("VIZi3");
    preferences = true;
  }
  app = std::make_unique<App>();
  folder = vdt::test::makeTempFolder(QStringLiteral("average"));
  NavigationBar::locked = false;
  kvMeasuredPatch::messageHandler = [](const QString&) {};
  GlobalAccess::notifier = &notifier;
  QObject::connect(&notifier, &NavigationNotifier::WorkflowOptionsUpdated, [this](WizardStep*) { ++notices; });
  AverageWidget::showMessage = [this](const QString& m) { messages << m; };
  AverageWidget::askToContinue = [this](const QString& m, const QString& caption) {
    // Message and caption are kept as one string, joined by a bar.
    questions << m + QStringLiteral(" | ") + caption;
    return continueAnswer;
  };
  AverageWidget::chooseFilesToOpen = [this](const AverageWidget::OpenRequest& r) {
    openRequests << r;
    return nextOpen;
  };
  AverageWidget::chooseSaveFile = [this](const AverageWidget::SaveRequest& r) {
    saveRequests << r;
    // Queued answers are used up one per request; nextSave stays for repeated use.
    return saveAnswers.isEmpty() ? nextSave : saveAnswers.takeFirst();
  };
  AverageWidget::importDialogs = &readerDialogs;
  AverageWidget::workflowPanel = [] { return nullptr; };
  AverageWidget::selectWorkflow = [](qint64) {};
}

void AverageTest::TearDown() {
  // These pointers lead to members of this fixture, so they are cleared before it is destroyed.
  GlobalAccess::notifier = nullptr;
  AverageWidget::importDialogs = nullptr;
  kvMeasuredPatch::messageHandler = nullptr;
  app.reset();
}

QString AverageTest::writeFile(const QString& name, const kvChartMeasurementGridPtr& chart) {
  const QString file = QDir(folder).filePath(name);
  Utilities::ExportCxF3_VDT(file, chart.get());
  return file;
}

std::unique_ptr<AverageWidget> AverageTest::makePage() {
  auto page = std::make_unique<AverageWidget>();
  page->Event_Open();
  page->setWorkflowActiveState(true);
  return page;
}

void AverageTest::load(AverageWidget& page, const QStringList& files) {
  // Set first, because addFile_Action asks for the files while it runs.
  nextOpen = files;
  page.addFile_Action();
}

// Column 0 holds the reference box, and 5, 5 is the point of the click.
void AverageTest::tick(AverageWidget& page, int row) { page.FilesToAverageList_CellClick(row, 0, 5, 5); }

}  // namespace averagetest
