// Print QA's control wedges and the marks of its readings, with the user's
// clicks alone in the base edition.
//
// Every wedge the wedge step offers: laid out for an instrument of the
// family its layout is for, its picture saved as TIFF and printed on the
// virtual press from outside, measured whole, the workflow saved and opened
// again with every reading on its patch. Before the IT8.7/4 wedge is read,
// the chart reader's pass over a sheet shorter than it is cancelled: the
// page is the user's again at once.
//
// A stray scan over print QA's wedge read whole and saved (the third-
// generation handheld): the page refuses it, and the marks of the readings
// stay as they were.
//
// The wedge's saved file deleted, renamed or moved in the asset pane: the
// mark goes with the file, and Home asks once no file holds the readings.
#include "DisplayWalk.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "TestSupport.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/ZaDavBaseMeasurementView.h"
#include "instruments/ZaDavDeviceController.h"
#include "assets/BaseAssetTreeView.h"
#include "charts/PatchGridTiff.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace walk {

namespace markswalk {

constexpr int kWedgeLimitMs = 180000;
const QString kLeaveQuestion = QStringLiteral("lost when you leave this workflow");

QString shownText(const char* name) {
  auto* label = DisplayWalk::shown<QLabel>(QLatin1String(name));
  return label ? label->text() : QString();
}

bool handheldReady() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<ZaDavBaseMeasurementView*>(widget); page && page->isVisible()) {
      KorvelDevice::ZaDavDeviceController* handheld = page->deviceController();
      return handheld && handheld->calibrationStatus() == 1;
    }
  return false;
}

// The wedge's patches with a reading, on the measuring page in view.
int patchesRead() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart()) {
      int read = 0;
      for (const KvCT::Patch& patch : page->chart()->getCorePatches()) read += patch.measuredColorCount() > 0;
      return read;
    }
  return -1;
}

// Print QA on the default wedge, from the landing page: laid out for the
// handheld, saved as TIFF and printed on the virtual press from outside,
// then measured whole on its step.
void measureTheDefaultWedge(DisplayWalk& walk) {
  using W = DisplayWalk;
  if (!W::shown(QStringLiteral("_landingsView"))) ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!W::shown(QStringLiteral("cbColorSpace"))) ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && W::shown(QStringLiteral("_controlWedgeComboBox")); }, 20000))
      << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && W::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << W::describeScreen();
  const QString picture = vdt::test::homeFolder() + QStringLiteral("/marked wedge.tif");
  QFile::remove(picture);
  answers::fileDialog(picture);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnSaveAs")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(picture).size() > 0; }, 30000))
      << "the wedge was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QProcess printing;
  printing.start(QStringLiteral(VDT_PRESS_CHART), {picture});
  ASSERT_TRUE(printing.waitForFinished(60000));
  ASSERT_EQ(printing.exitCode(), 0) << printing.readAllStandardError().toStdString();

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(
      handheldReady,
      []() -> QWidget* {
        auto* button = W::shown<QAbstractButton>(QStringLiteral("calibrateBtn"));
        return button && button->isEnabled() ? button : nullptr;
      },
      [] { return W::describeScreen(); }));
  ASSERT_TRUE(waitUntil(
      [&] { return shownText("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
      kWedgeLimitMs))
      << "the measuring stopped at \"" << shownText("_messageLabel").toStdString() << "\"\n" << W::describeScreen();
  ASSERT_TRUE(waitUntilQuiet());
}

// The Measure step's Save... into the folder its dialog offers (the
// workflow's measurements, which the assets pane lists), under that name.
void saveAmongTheMeasurements(DisplayWalk& walk, const QString& name, QString* path) {
  auto given = std::make_shared<QString>();
  answers::fileDialogAsking(
      [name](const QFileDialog& dialog) {
        return dialog.acceptMode() == QFileDialog::AcceptSave ? dialog.directory().filePath(name) : QString();
      },
      [given](const QString&, const QString& file) { *given = file; });
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return !given->isEmpty() && QFileInfo(*given).size() > 0; }, 20000))
      << "the measurement was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(waitUntilQuiet());
  *path = *given;
}

// How a wedge is measured: by the handheld's user row by row, on the
// scanning table, or by the chart reader.
enum class Route { Handheld, Table, Reader };

struct WedgeRoute {
  const char* wedge;       // as the wedge step lists it
  const char* instrument;  // as the layout step lists it
  Route route;
  // A pass over a sheet shorter than the wedge is cancelled first.
  bool cancelsAShortSheetFirst = false;
};

// Each wedge on the instrument of its family that the start attached.
const std::vector<WedgeRoute>& wedgeRoutes() {
  static const std::vector<WedgeRoute> routes = {
      {"IDEAlliance ISO 12647-7 2013 Control Wedge: ZaDav", "ZaDav 3 PLUS", Route::Handheld},
      {"IDEAlliance ISO 12647-7 2013 Control Wedge: QeSorta", "QeSorta", Route::Reader},
      {"IDEAlliance TC2011 Color Control Wedge: QeSorta", "QeSorta", Route::Reader},
      {"IDEAlliance LFP Digital Control Strip 2019: ZaDav3 PLUS", "ZaDav 3 PLUS", Route::Handheld},
      {"IT8-7-4 Color Control Wedge: QeSorta", "QeSorta", Route::Reader, true},
      {"P2P25Xa Color Control Wedge: QeSorta", "QeSorta", Route::Reader},
      {"Ugra/Fogra Media Wedge CMYK V3 AED", "ZaDav 3 PLUS", Route::Handheld},
      {"Ugra/Fogra Media Wedge CMYK V3 ED", "ZaDav 3 PLUS", Route::Handheld},
      {"Ugra/Fogra Media Wedge CMYK V3 LFP", "ZaDav 3 PLUS", Route::Handheld},
      {"Japan Color Control Strip: ZaDav", "ZaDav 3 PLUS", Route::Handheld},
      {"Japan Color Control Strip: QeTarvo", "QeTarvo 3", Route::Table},
      {"Japan Color Control Strip: QeSorta", "QeSorta", Route::Reader},
      {"Japan Color Proof Equip/Operation Coated: QeTarvo", "QeTarvo 3", Route::Table},
      {"Japan Color Proof Equip/Operation Coated: QeSorta", "QeSorta", Route::Reader},
  };
  return routes;
}

// The wedges the wedge step offers, as its list shows them.
QStringList wedgesOffered() {
  QStringList names;
  if (auto* combo = DisplayWalk::shown<QComboBox>(QStringLiteral("_controlWedgeComboBox")))
    for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
  return names;
}

void toTheWedgeStep(DisplayWalk& walk) {
  using W = DisplayWalk;
  if (!W::shown(QStringLiteral("_landingsView"))) ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!W::shown(QStringLiteral("cbColorSpace"))) ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && W::shown(QStringLiteral("_controlWedgeComboBox")); }, 20000))
      << W::describeScreen();
}

// Chart pages printed on the virtual press from outside, as a print of
// any application lays them.
void pressThePages(const QStringList& paths) {
  QProcess printing;
  printing.start(QStringLiteral(VDT_PRESS_CHART), paths);
  ASSERT_TRUE(printing.waitForFinished(60000));
  ASSERT_EQ(printing.exitCode(), 0) << printing.readAllStandardError().toStdString();
}

// The wedge's pictures saved as TIFF by the layout step's Save as... into a
// folder of their own, and printed on the virtual press from outside.
void saveAndPressThePictures(DisplayWalk& walk, const QString& folder, QStringList* printed = nullptr) {
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString picture = QDir(folder).filePath(QStringLiteral("wedge.tif"));
  answers::fileDialog(picture);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnSaveAs")));
  QStringList pages;
  ASSERT_TRUE(waitUntil(
      [&] {
        pages = QDir(folder).entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name);
        return !pages.isEmpty() && waitUntilQuiet(2000);
      },
      60000))
      << "the wedge's picture was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QStringList paths;
  for (const QString& page : pages) paths << QDir(folder).filePath(page);
  ASSERT_NO_FATAL_FAILURE(pressThePages(paths));
  if (printed) *printed = paths;
}

// The wedge measured whole on its step by the route; the page tells that the
// measurement is complete.
void measureTheWedge(DisplayWalk& walk, Route route) {
  using W = DisplayWalk;
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  std::shared_ptr<const bool> corners;
  // The simulated user lays the sheets and scans the rows by itself.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  if (route == Route::Handheld) {
    ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(
        handheldReady,
        []() -> QWidget* {
          auto* button = W::shown<QAbstractButton>(QStringLiteral("calibrateBtn"));
          return button && button->isEnabled() ? button : nullptr;
        },
        [] { return W::describeScreen(); }));
  } else {
    if (route == Route::Table) {
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetTablePage), int64_t(0));
      corners = answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
    }
    ASSERT_TRUE(waitUntil(
        [] {
          auto* measure = W::shown<QAbstractButton>(QStringLiteral("measureButton"));
          return measure && measure->isEnabled();
        },
        60000))
        << W::describeScreen();
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  }
  const auto done = [&] { return shownText("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; };
  // The table and the reader ask for each further page: the user lays it
  // (the reader's user feeds the press's next sheet by itself) and measures.
  static const QRegularExpression nextPage(QStringLiteral("^Please (?:place|insert) page (\\d+) (?:on the QeTarvo table|into device)"));
  bool completed = false;
  for (int pages = 0; pages < 4 && !completed; ++pages) {
    QRegularExpressionMatch asked;
    completed = waitUntil(
        [&] {
          asked = nextPage.match(shownText("_messageLabel"));
          auto* measure = W::shown<QAbstractButton>(QStringLiteral("measureButton"));
          return done() || (asked.hasMatch() && measure && measure->isEnabled());
        },
        kWedgeLimitMs) &&
        done();
    if (completed || !asked.hasMatch()) break;
    ASSERT_TRUE(waitUntilQuiet());
    if (route == Route::Table) {
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetTablePage), int64_t(asked.captured(1).toInt() - 1));
      answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
    }
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  }
  ASSERT_TRUE(completed) << "the measuring stopped at \"" << shownText("_messageLabel").toStdString() << "\"; "
                         << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  answers::forgetExpected();
  ASSERT_TRUE(waitUntilQuiet());
}

// The chart reader fed a sheet shorter than the wedge, its first rows
// alone: the pass reads them and waits for rows the sheet does not have.
// Cancel then gives the page back within seconds, Measure offered again
// and the rows read kept; the wedge's own `pages` are printed again.
void cancelAPassOverAShortSheet(DisplayWalk& walk, const QStringList& pages) {
  using W = DisplayWalk;
  constexpr int kRows = 3;
  std::map<std::pair<int, int>, std::array<double, 4>> inks;
  int columns = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      for (const KvCT::Patch& patch : page->chart()->getCorePatches()) {
        KvCT::ColorValue* target = nullptr;
        const KvCT::PatchLocation& at = patch.location();
        if (at.page() > 1 || at.row() < 0 || at.row() >= kRows || at.column() < 0 || !patch.targetColor(target) ||
            !target || target->coordinates().size() != 4)
          continue;
        const std::vector<double> cmyk = target->coordinates();
        inks[{at.row(), at.column()}] = {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
        columns = std::max(columns, at.column() + 1);
      }
  ASSERT_GT(columns, 0) << "no patch of the wedge's first rows";
  const QString sheet = vdt::test::homeFolder() + QStringLiteral("/short sheet.tif");
  ASSERT_TRUE(patchgridtiff::write(sheet, kRows, columns, [&inks](int row, int column) {
    const auto found = inks.find({row, column});
    return found != inks.end() ? found->second : std::array<double, 4>{0, 0, 0, 0};
  }));
  ASSERT_NO_FATAL_FAILURE(pressThePages({sheet}));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  const auto enabled = [](const char* name) {
    auto* button = W::shown<QAbstractButton>(QLatin1String(name));
    return button && button->isEnabled();
  };
  ASSERT_TRUE(waitUntil([&] { return enabled("measureButton"); }, 60000)) << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  ASSERT_TRUE(waitUntil([&] { return patchesRead() > 0 && enabled("cancelButton"); }, kWedgeLimitMs))
      << "the short sheet's rows were not read: \"" << shownText("_messageLabel").toStdString() << "\"\n"
      << W::describeScreen();
  ASSERT_TRUE(waitUntilQuiet());
  const int read = patchesRead();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("cancelButton")));
  EXPECT_TRUE(waitUntil(
      [&] { return shownText("_messageLabel").startsWith(QLatin1String("Measuring cancelled")) && enabled("measureButton"); },
      20000))
      << "the cancel did not end the pass: \"" << shownText("_messageLabel").toStdString() << "\"\n"
      << W::describeScreen();
  ASSERT_TRUE(waitUntilQuiet());
  EXPECT_EQ(patchesRead(), read) << "the cancel took the rows read";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QFile::remove(sheet);
  ASSERT_NO_FATAL_FAILURE(pressThePages(pages));
}

// The readings the measuring page in view holds, by place.
HeldReadings heldOnTheWedge() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      return heldReadingsOf(page->chart()->getCorePatches());
  return {};
}

// So, each reading as a file keeps it (its spectrum where it has one).
HeldReadings keptOnTheWedge() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      return readingsAsKept(page->chart()->getCorePatches());
  return {};
}

// Where two such differ beyond what a file's text rounds; empty when alike.
QString readingsDiffer(const HeldReadings& read, const HeldReadings& held) {
  if (read.patches != held.patches || read.values.size() != held.values.size())
    return QStringLiteral("%1 patches read (%2 values) where %3 were held (%4 values)")
        .arg(read.patches).arg(read.values.size()).arg(held.patches).arg(held.values.size());
  for (int i = 0; i < read.values.size(); ++i)
    if (std::fabs(read.values[i] - held.values[i]) > 1e-3)
      return QStringLiteral("value %1 reads %2 where %3 was held").arg(i).arg(read.values[i]).arg(held.values[i]);
  return {};
}

int wedgePatches() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      return page->chart()->getCorePatches().size();
  return -1;
}

// One wedge, from the landing page: chosen, laid out for the instrument,
// printed, measured whole, the workflow saved under `saved`, then opened
// again from the landing page with every reading on its patch.
void wedgePrintedMeasuredAndReopened(DisplayWalk& walk, const WedgeRoute& route, const QString& saved) {
  using W = DisplayWalk;
  ASSERT_NO_FATAL_FAILURE(toTheWedgeStep(walk));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("_controlWedgeComboBox"), QString::fromUtf8(route.wedge)));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && W::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << W::describeScreen();
  // A wedge laid out for one instrument alone shows it, not to be changed.
  auto* devices = W::shown<QComboBox>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_TRUE(devices) << W::describeScreen();
  if (devices->isEnabled())
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("deviceTypeComboBox"), QString::fromUtf8(route.instrument)));
  ASSERT_EQ(devices->currentText(), QString::fromUtf8(route.instrument));
  QStringList pictures;
  ASSERT_NO_FATAL_FAILURE(
      saveAndPressThePictures(walk, vdt::test::homeFolder() + QStringLiteral("/wedges/") + saved, &pictures));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << W::describeScreen();
  if (route.cancelsAShortSheetFirst) ASSERT_NO_FATAL_FAILURE(cancelAPassOverAShortSheet(walk, pictures));
  ASSERT_NO_FATAL_FAILURE(measureTheWedge(walk, route.route));
  const HeldReadings held = keptOnTheWedge();
  EXPECT_EQ(held.patches, wedgePatches()) << "not every patch of the wedge holds a reading";

  answers::fileDialog(saved);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveWorkflowButton")));
  ASSERT_TRUE(waitUntilQuiet());
  ASSERT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  // The file keeps them: Home asks nothing.
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(walk, saved + QStringLiteral(".pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && heldOnTheWedge().patches > 0; }, 30000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  const QString differ = readingsDiffer(keptOnTheWedge(), held);
  EXPECT_TRUE(differ.isEmpty()) << "the workflow opened again holds other readings: " << differ.toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
}

}  // namespace markswalk

using namespace markswalk;

// The wedge read whole and saved: a stray scan of a row, which the page
// refuses since no row waits for it, is told without naming a row that is
// none, changes no reading, and leaves the wedge kept: Home asks nothing.
TEST_F(BaseWalkMarks, AStrayScanTheWedgeRefusesLeavesItsMarks) {
  ASSERT_NO_FATAL_FAILURE(measureTheDefaultWedge(*this));
  const int read = patchesRead();
  QString saved;
  ASSERT_NO_FATAL_FAILURE(saveAmongTheMeasurements(*this, QStringLiteral("Scanned astray.mxf"), &saved));
  // The user scans a short strip of 25 patches over the wedge read whole.
  std::vector<double> strip;
  for (int i = 0; i < 25; ++i) strip.insert(strip.end(), {double(4 * i), 0, 0, 0});
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorScriptNextPatches), "Za Dav 3", int64_t(25), strip.data());
  const QString before = shownText("_messageLabel");
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  ASSERT_TRUE(waitUntil([&] { return shownText("_messageLabel") != before; }, 30000))
      << "the page said nothing of the scan\n" << DisplayWalk::describeScreen();
  ASSERT_TRUE(waitUntilQuiet());
  const QString told = shownText("_messageLabel");
  EXPECT_FALSE(told.contains(QLatin1String("-1"))) << told.toStdString();
  EXPECT_EQ(patchesRead(), read);
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// ---- The mark follows its file in the asset pane

namespace assetmarks {

QTreeView* assetTree() { return DisplayWalk::shown<QTreeView>(QStringLiteral("assetTreeView")); }

// The asset pane's row of that file, whatever node lists it; invalid when
// none does.
QModelIndex assetRow(const QString& fileName) {
  QTreeView* tree = assetTree();
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  if (!model) return {};
  tree->expandAll();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex node = model->index(row, 0);
    for (int child = 0; child < model->rowCount(node); ++child)
      if (model->index(child, 0, node).data().toString() == fileName) return model->index(child, 0, node);
  }
  return {};
}

// The file's row clicked as the user clicks it: the pane selects it.
void clickTheRow(const QString& fileName) {
  QModelIndex row;
  ASSERT_TRUE(waitUntil([&] { return (row = assetRow(fileName)).isValid(); }, 20000))
      << fileName.toStdString() << " is not listed: " << itemTexts(assetTree()).join(QLatin1Char('|')).toStdString();
  QTreeView* tree = assetTree();
  tree->scrollTo(row);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
  ASSERT_TRUE(waitUntilQuiet());
  ASSERT_TRUE(tree->selectionModel()->isSelected(row)) << fileName.toStdString() << " is not selected by the click";
  auto* pane = qobject_cast<BaseAssetTreeView*>(tree);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->selectedFiles().join(QLatin1Char('|')).toStdString(), fileName.toStdString());
}

// Delete File on the file's row, answered Yes.
void deleteInThePane(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  ASSERT_NO_FATAL_FAILURE(clickTheRow(name));
  const auto asked = answers::message(QStringLiteral("Do you really want to delete"), QStringLiteral("Yes"));
  QTest::keyClick(assetTree(), Qt::Key_Delete);
  ASSERT_TRUE(waitUntil([&] { return *asked && !QFileInfo::exists(path); }, 20000))
      << name.toStdString() << " not deleted; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(waitUntilQuiet());
}

// Rename File (Alt+N) on the file's row, the new name typed into the
// row's editor and Return pressed; the path it moved to goes to `moved`.
void renameInThePane(const QString& path, const QString& newName, QString* moved) {
  ASSERT_NO_FATAL_FAILURE(clickTheRow(QFileInfo(path).fileName()));
  QTreeView* tree = assetTree();
  QTest::keyClick(tree, Qt::Key_N, Qt::AltModifier);
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (QLineEdit* field : tree->viewport()->findChildren<QLineEdit*>())
          if (field->isVisible()) editor = field;
        return editor != nullptr;
      },
      20000))
      << "no editor on the row\n" << DisplayWalk::describeScreen();
  editor->selectAll();
  QTest::keyClicks(editor, newName);
  QTest::keyClick(editor, Qt::Key_Return);
  const QString target = QFileInfo(path).dir().filePath(newName);
  ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(target) && !QFileInfo::exists(path); }, 20000))
      << "not renamed to " << target.toStdString() << "; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(waitUntilQuiet());
  *moved = target;
}

// The pane's Save As on the file's row, into `target`. No menu of the
// program offers it: its slot is called as a menu would.
void saveAsInThePane(const QString& path, const QString& target) {
  ASSERT_NO_FATAL_FAILURE(clickTheRow(QFileInfo(path).fileName()));
  answers::fileDialog(target);
  ASSERT_TRUE(QMetaObject::invokeMethod(assetTree(), "onSaveAsFile"));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(target) && !QFileInfo::exists(path); }, 20000))
      << "not moved to " << target.toStdString() << "; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(waitUntilQuiet());
}

// What the user does with the saved file in the pane, in order.
enum class Move { Delete, Rename, SaveAs };

struct MarkCase {
  const char* name;
  std::vector<Move> moves;
  bool homeAsks;  // no file holds the readings any more
};

}  // namespace assetmarks

}  // namespace walk

namespace walk {

// The wedge read whole and saved among the measurements, then its file
// deleted, renamed or moved by Save As in the asset pane as the user does it:
// Home asks about the readings exactly when no file holds them any more.
TEST_F(BaseWalkMarks, TheMarkGoesWithItsFileInTheAssetPane) {
  using namespace markswalk;
  using namespace assetmarks;
  const MarkCase cases[] = {
      {"Delete File", {Move::Delete}, true},
      {"Rename File, then Save As", {Move::Rename, Move::SaveAs}, false},
      {"Rename File, Save As, then Delete File of the new path", {Move::Rename, Move::SaveAs, Move::Delete}, true},
  };
  int n = 0;
  for (const MarkCase& mark : cases) {
    SCOPED_TRACE(mark.name);
    ++n;
    ASSERT_NO_FATAL_FAILURE(measureTheDefaultWedge(*this));
    QString file;
    ASSERT_NO_FATAL_FAILURE(saveAmongTheMeasurements(*this, QStringLiteral("Marked %1.mxf").arg(n), &file));
    for (Move move : mark.moves) {
      switch (move) {
        case Move::Delete: ASSERT_NO_FATAL_FAILURE(deleteInThePane(file)); break;
        case Move::Rename:
          ASSERT_NO_FATAL_FAILURE(renameInThePane(file, QStringLiteral("Renamed %1.mxf").arg(n), &file));
          break;
        case Move::SaveAs: {
          const QString target = QFileInfo(file).dir().filePath(QStringLiteral("Moved %1.mxf").arg(n));
          ASSERT_NO_FATAL_FAILURE(saveAsInThePane(file, target));
          file = target;
          break;
        }
      }
    }
    const auto asked = answers::message(kLeaveQuestion, QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(clickHome());
    ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
    EXPECT_EQ(*asked, mark.homeAsks) << (mark.homeAsks ? "Home left readings no file holds unasked"
                                                       : "Home asked about readings a file holds");
    answers::forget(asked);
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }
}

}  // namespace walk

namespace walk {

// Every wedge the wedge step offers, in its order, each printed, measured
// whole and reopened (see wedgeRoutes for the instrument of each).
TEST_F(BaseWalkWedges, EveryWedgeOfferedIsPrintedMeasuredAndReopened) {
  using namespace markswalk;
  ASSERT_NO_FATAL_FAILURE(toTheWedgeStep(*this));
  const QStringList offered = wedgesOffered();
  ASSERT_FALSE(offered.isEmpty());
  QStringList routed;
  for (const WedgeRoute& route : wedgeRoutes()) routed << QString::fromUtf8(route.wedge);
  EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), routed.join(QLatin1Char('|')).toStdString())
      << "a wedge offered has no route here";
  ASSERT_NO_FATAL_FAILURE(clickHome());
  int n = 0;
  for (const WedgeRoute& route : wedgeRoutes()) {
    SCOPED_TRACE(route.wedge);
    wedgePrintedMeasuredAndReopened(*this, route, QStringLiteral("Wedge %1").arg(++n));
    // A wedge that failed leaves the program where it stopped: the next
    // starts from the landing page, its readings let go.
    if (!DisplayWalk::shown(QStringLiteral("_landingsView"))) {
      answers::message(kLeaveQuestion, QStringLiteral("No"));
      clickHome();
      waitForLandingPage();
      answers::forgetExpected();
    }
  }
}

}  // namespace walk

