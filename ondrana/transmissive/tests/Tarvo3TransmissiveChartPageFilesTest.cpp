// The table's light-box page (step 71) and chart page (step 72): their
// instructions, the export checks and questions, the ".lbxf"/".tmxf" files
// written and read back through the one measurement model, and bad files.
#include "formats/cxf3/tests/FilmChartSupport.h"

#include "widgets/ChartFileDialog.h"
#include "app/Customization.h"
#include "core/FolderUtils.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveMeasurementPageFiles.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace filmtest;

namespace tablechartpagefilestest {

// Holds one chart and one measurement model that both pages work on, so what one page loads or
// clears is seen by the other. Message boxes, questions, file dialogs and the sound are replaced
// by hooks, which lets a click run to its end without a user and leaves a record to compare.
class TableChartPageFiles : public ::testing::Test {
 protected:
  // The workflow and the current step are in place and the chart is filled before the pages are
  // built on the model. The hooks are set by then too, so no real dialog can open.
  void SetUp() override {
    loadFilmEngines();
    workflow = std::make_unique<FilmWorkflow>(WorkflowKind::PrinterTarvoTransmissiveProfile);
    steps.setCurrentStep(Step::TarvoTransLightBox);
    fillFilmChart(chart, 1, false);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    // Every question is recorded, also the one that is declined by its text; the others get the
    // answer the test has set.
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      questions << title + QStringLiteral("|") + text;
      // The offered copy into the workspace is declined.
      return text.contains(QLatin1String("Assets")) ? false : answer;
    });
    // Records the mode, caption, path and filters and returns the path the test has chosen. An
    // empty path stands for a cancelled dialog.
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString*) {
      dialogs << QStringList{mode == ChartFileDialog::Mode::Open ? "open" : "save", caption, path, filters};
      return chosen;
    });
    Utilities::setSoundPlayer([] {});
    folder = vdt::test::makeTempFolder(QStringLiteral("tablechartfiles"));
    // The import logs are looked for here by two tests, so the folder must exist before a page
    // loads a file.
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    ASSERT_TRUE(QDir().mkpath(logs));
    lightBox = std::make_unique<Tarvo3TransmissiveLightBoxMeasurementView>(&model);
    chartPage = std::make_unique<Tarvo3TransmissiveTestChartMeasurementView>(&model);
  }
  // The pages go first, while the model, the chart and the hooks still exist. The hooks are static
  // and hold a pointer to this fixture, so leaving one set would let a later test call into a
  // destroyed object.
  void TearDown() override {
    lightBox.reset();
    chartPage.reset();
    ChartFileDialog::setChooser({});
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter(nullptr);
    Utilities::setSoundPlayer({});
    workflow.reset();
  }
  // The assertion leaves only this helper, not the calling test, which then goes on to its own
  // checks. Those checks rely on the export being over when click() returns.
  void clickExport(QWidget* page) {
    auto* button = page->findChild<QPushButton*>(QStringLiteral("exportMeasureDataBtn"));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  // Works on the chart's own list through a reference and clears the first patches of the kind. A
  // count of 0 changes nothing, and a count above the list's size stops at its end.
  void unmeasure(const QString& kind, int count) {
    QList<KvCT::Patch>& patches = chart.getCollectionPatches(kind);
    for (int i = 0; i < count && i < patches.size(); ++i) patches[i].clearMeasurements();
  }

  WorkflowModel steps{nullptr, nullptr, nullptr};
  std::unique_ptr<FilmWorkflow> workflow;
  TestChartInfo chart;
  // Declared after the chart it points to and before the pages that point to it. Members are
  // destroyed in reverse order, so no user outlives what it uses.
  Tarvo3TransmissiveMeasurementModel model{nullptr, &chart};
  std::unique_ptr<Tarvo3TransmissiveLightBoxMeasurementView> lightBox;
  std::unique_ptr<Tarvo3TransmissiveTestChartMeasurementView> chartPage;
  QStringList boxes, questions;
  QList<QStringList> dialogs;
  // "chosen" is what the next file dialog returns, for opening and saving alike.
  QString chosen, folder, logs;
  bool answer = false;
};

}  // namespace tablechartpagefilestest

using namespace tablechartpagefilestest;

// The rows fix the order of the checks: first the two spot readings, then the light box, then the
// chart. The light box page refuses when one light box patch is missing, while the chart page asks
// and goes on after a yes. Five missing chart patches do not stop the light box page, but one
// stops the chart page.
TEST_F(TableChartPageFiles, ExportChecksQuestionsAndTheSaveDialog) {
  const QString app = Customization::instance()->applicationName();
  const struct Case {
    bool chartPage;
    bool backSpot, spot;
    int lightTableMissing, coreMissing;
    bool answer;
    const char* box;  // null: the save dialog
    bool asked;
  } cases[] = {
      {false, false, true, 0, 0, false, "No substrate measurement (without light box) to save.", false},
      {false, true, false, 0, 0, false, "No light box surface measurement (LIGHT OFF) to save.", false},
      {false, true, true, 1, 0, false, "No light box measurements to save.", false},
      {false, true, true, 0, 5, false, nullptr, false},
      {true, false, false, 0, 0, false, "No substrate measurement (without light box) to save.", false},
      {true, true, false, 0, 0, false, "No light box surface measurement (LIGHT OFF) to save.", false},
      {true, true, true, 1, 0, false, "Not all patches for the light box have measurements.", true},
      {true, true, true, 1, 1, true, "No test chart measurements to save.", true},
      {true, true, true, 0, 1, true, "No test chart measurements to save.", false},
      {true, true, true, 1, 0, true, nullptr, true},
      {true, true, true, 0, 0, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.chartPage ? "chart" : "light box") << " back " << c.backSpot << " spot "
                                    << c.spot << " box missing " << c.lightTableMissing << " core missing "
                                    << c.coreMissing);
    // Each row starts from a fully measured chart and takes away only what it names, so no gap is
    // carried over from the row before.
    chart.clearPatches();
    fillFilmChart(chart, 1, false);
    // The two spot kinds are cleared as a whole, unlike the light box and chart patches, which
    // lose only the given number.
    if (!c.backSpot) chart.clearMeasurements({KvCT::kPatchKindReflectiveBackspot});
    if (!c.spot) chart.clearMeasurements({KvCT::kPatchKindReflectiveSpot});
    unmeasure(KvCT::kPatchKindLightTable, c.lightTableMissing);
    unmeasure(KvCT::kPatchKindCore, c.coreMissing);
    boxes.clear();
    questions.clear();
    dialogs.clear();
    answer = c.answer;
    chosen.clear();  // the save dialog cancelled
    clickExport(c.chartPage ? static_cast<QWidget*>(chartPage.get()) : lightBox.get());
    EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
    // The size check above does not end the test, so the guard keeps questions[0] from reading an
    // empty list.
    if (c.asked && !questions.isEmpty())
      EXPECT_EQ(questions[0], QStringLiteral("Light Box measured data|Warning: light box measurements do not exist. "
                                             "Continue?"));
    // A refusal shows exactly one box and must come before the save dialog. With one light box
    // patch missing and the answer no, the chart page shows both the question and the box.
    if (c.box) {
      EXPECT_EQ(boxes, QStringList{app + QStringLiteral("|") + QString::fromLatin1(c.box)});
      EXPECT_TRUE(dialogs.isEmpty());
    } else {
      EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
      ASSERT_EQ(dialogs.size(), 1);
      const QString name = c.chartPage ? QStringLiteral("Test Chart Measurements.tmxf")
                                       : QStringLiteral("Light Box Measurements.lbxf");
      EXPECT_EQ(dialogs[0][0], QStringLiteral("save"));
      EXPECT_EQ(dialogs[0][1], QStringLiteral("Save File"));
      // The dialog is offered a complete path, the workspace folder with a default name, and a
      // filter for the page's own kind of file.
      EXPECT_EQ(dialogs[0][2], WorkspaceUtilities::tableTransmissiveMeasurementsPath(1) + name);
      EXPECT_EQ(dialogs[0][3], c.chartPage ? QStringLiteral("Test Chart Measurement Files (*.tmxf)")
                                           : QStringLiteral("Light Box Measurement Files (*.lbxf)"));
    }
  }
}

TEST_F(TableChartPageFiles, ALightBoxFileComesBackWithoutTheChartsReadings) {
  chosen = folder + QStringLiteral("/Box.lbxf");
  clickExport(lightBox.get());
  ASSERT_TRUE(QFile::exists(chosen)) << boxes.join(';').toStdString();
  // Taken before the readings are cleared, so it can show that the values from the file are the
  // ones that were written.
  const std::vector<double> first = spectrumOf(chart.getLightTablePatches().first(), eIlluminationEmissive);

  // Other light-box readings, then the file dropped on the page.
  chart.clearMeasurements({KvCT::kPatchKindLightTable});
  boxes.clear();
  // Connected just before the load, so the count holds only the updates caused by it.
  QSignalSpy updated(lightBox.get(), SIGNAL(sgUpdateView()));
  lightBox->onLoadMeasurementViewPage(chosen);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  EXPECT_EQ(updated.count(), 1);
  // No override cursor may be left once the load is over, or the application would keep showing
  // it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getLightTablePatches()));
  EXPECT_EQ(spectrumOf(chart.getLightTablePatches().first(), eIlluminationEmissive), first);
  // The chart patches were still measured before the load, since only the light box readings were
  // cleared above. Loading a light box file therefore drops them, while the spot readings are
  // there afterwards.
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveSpotPatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("Tarvo3_LightBoxMeasurements_import.csv")));
}

TEST_F(TableChartPageFiles, AChartFileComesBackWithItsWhite) {
  steps.setCurrentStep(Step::TarvoTransMeasurement);
  chosen = folder + QStringLiteral("/Chart.tmxf");
  clickExport(chartPage.get());
  ASSERT_TRUE(QFile::exists(chosen)) << boxes.join(';').toStdString();
  // The first chart patch serves as the sample whose spectrum must come back unchanged.
  const std::vector<double> white = spectrumOf(chart.getCorePatches().first(), eIlluminationEmissive);

  chart.clearMeasurements({KvCT::kPatchKindCore});
  // The white reference is kept outside the chart, so it is cleared on its own. Otherwise the
  // check for it below could pass on the old one.
  TransmissiveUtilities::instance()->clearTransmissiveMeasurements(chart);
  // Imported through the page's button: the open dialog in the folder.
  dialogs.clear();
  // "chosen" still holds the path of the export, so the open dialog returns the file just written.
  chartPage->findChild<QPushButton*>(QStringLiteral("importMeasureDataBtn"))->click();
  ASSERT_EQ(dialogs.size(), 1);
  // The open dialog gets the folder alone, where the save dialog also gets a file name.
  EXPECT_EQ(dialogs[0], (QStringList{"open", "Select Test Chart Measurements",
                                     WorkspaceUtilities::tableTransmissiveMeasurementsPath(1),
                                     "Test Chart Measurement Files (*.tmxf)"}));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getLightTablePatches()));
  ASSERT_NE(TransmissiveUtilities::instance()->whiteReference(), nullptr);
  EXPECT_EQ(spectrumOf(chart.getCorePatches().first(), eIlluminationEmissive), white);
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("Tarvo3_TestChartMeasurements_import.csv")));

  // A cancelled open dialog changes nothing.
  chosen.clear();
  // With the chart patches cleared first, an import that ran in spite of the cancel would be seen,
  // as it would fill them again.
  chart.clearMeasurements({KvCT::kPatchKindCore});
  chartPage->findChild<QPushButton*>(QStringLiteral("importMeasureDataBtn"))->click();
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getLightTablePatches()));
}

// Four files are tried on two pages, eight runs in all. Each must end in the same message, a
// single update of the view and a chart that has kept its readings.
TEST_F(TableChartPageFiles, BadFilesKeepEveryFilmReading) {
  // A good file of the other colour space, a foreign document, a truncated
  // one and one that is no file at all.
  const QString good = folder + QStringLiteral("/Good.tmxf");
  chosen = good;
  steps.setCurrentStep(Step::TarvoTransMeasurement);
  clickExport(chartPage.get());
  ASSERT_TRUE(QFile::exists(good));
  QByteArray text;
  {
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    text = file.readAll();
  }
  // Returns the full path of the new file. The file is closed when the lambda ends, so its bytes
  // are on disk before a page opens it. EXPECT is used because ASSERT cannot leave a function that
  // returns a value.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(folder + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString foreign = write(QStringLiteral("foreign.tmxf"), "<?xml version=\"1.0\"?><other/>");
  // Half of a real export starts as a proper document and then breaks off, so it differs from the
  // foreign one, which is whole but has another root. The ".lbxf" name is given to bytes of a
  // ".tmxf" file.
  const QString truncated = write(QStringLiteral("cut.lbxf"), text.left(text.size() / 2));
  for (const QString& path : {foreign, truncated, folder + QStringLiteral("/missing.lbxf"), good}) {
    for (QWidget* page : {static_cast<QWidget*>(lightBox.get()), static_cast<QWidget*>(chartPage.get())}) {
      SCOPED_TRACE(path.toStdString());
      // Filled again for each run, so readings lost in one run cannot hide or cause a failure in
      // the next.
      chart.clearPatches();
      fillFilmChart(chart, 1, false);
      // The good file is refused when the workflow is of the other space.
      if (path == good) WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 0);
      boxes.clear();
      QSignalSpy updated(page, SIGNAL(sgUpdateView()));
      // Called by name because the two pages are held as plain widgets here. Both live in this
      // thread, so the slot has finished when the call returns.
      QMetaObject::invokeMethod(page, "onTransmissiveMeasurementsDropped", Q_ARG(QString, path));
      // Put back at once, so that only the load itself sees the other colour space.
      WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
      ASSERT_FALSE(boxes.isEmpty());
      // Only the last box is compared, which leaves room for a more specific message before it.
      EXPECT_TRUE(boxes.last().endsWith(QStringLiteral("|Cannot load measurement file.")))
          << boxes.join(';').toStdString();
      // The view is updated once even though nothing was loaded.
      EXPECT_EQ(updated.count(), 1);
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);
      // A file that did not load takes none of the run's readings with it.
      for (const QString& kind : {KvCT::kPatchKindCore, KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot,
                                  KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindSecondChart})
        EXPECT_TRUE(chart.hasMeasuredColors(chart.getCollectionPatches(kind))) << kind.toStdString();
    }
  }
}

TEST_F(TableChartPageFiles, AnUnwritableFolderSaysSoAndWritesNothing) {
  // A plain file stands where the path needs a folder. Nothing can be created below it, whatever
  // rights the test runs with.
  const QString blocker = folder + QStringLiteral("/not-a-folder");
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  for (bool onChart : {false, true}) {
    SCOPED_TRACE(onChart);
    chosen = blocker + (onChart ? QStringLiteral("/Chart.tmxf") : QStringLiteral("/Box.lbxf"));
    boxes.clear();
    clickExport(onChart ? static_cast<QWidget*>(chartPage.get()) : lightBox.get());
    // The whole list is compared, so a second box would fail the test as well. Each page names its
    // own kind of measurement.
    EXPECT_EQ(boxes, QStringList{onChart ? QStringLiteral("Error|Unable to save test chart measurements.")
                                         : QStringLiteral("Error|Unable to save light box measurements.")});
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// Each export keeps what its page reads back from the file: the light box's
// file its spots and template (the page opens it with the chart unmeasured,
// so the chart is still asked about), the chart's file the chart with them.
TEST_F(TableChartPageFiles, EachExportKeepsWhatItsPageReadsBackFromTheFile) {
  // confirmLeaving() is static and takes no model, so the global pointer is set to the fixture's
  // model for this test.
  gMeasurementModel = &model;
  // The lists the table's files stand for.
  chart.clearMeasurements({KvCT::kPatchKindSecondChart, KvCT::kPatchKindEmissiveSpot,
                           KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot});
  const struct Case {
    bool chartPage;
    Step step;
    const char* asked;  // null: nothing
  } cases[] = {
      {false, Step::TarvoTransLightBox, "The chart is measured, but no file or profile keeps its readings yet"},
      {true, Step::TarvoTransMeasurement, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartPage ? "chart" : "light box");
    // The step is set before the export and stays set for the question about leaving. The chart is
    // not filled again between the rows, so the second row exports the same readings as the first.
    steps.setCurrentStep(c.step);
    chosen = folder + (c.chartPage ? QStringLiteral("/Kept.tmxf") : QStringLiteral("/Kept.lbxf"));
    boxes.clear();
    clickExport(c.chartPage ? static_cast<QWidget*>(chartPage.get()) : lightBox.get());
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(';').toStdString();
    // Drops what the export itself may have asked, such as the offered copy into the workspace, so
    // that only questions about leaving are counted.
    questions.clear();
    answer = false;
    // Leaving is allowed in both rows, although the asker answers no. The rows differ only in
    // whether a question comes up.
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
    if (c.asked) {
      ASSERT_EQ(questions.size(), 1);
      EXPECT_TRUE(questions[0].contains(QString::fromLatin1(c.asked))) << questions[0].toStdString();
    } else {
      EXPECT_TRUE(questions.isEmpty()) << questions.join(';').toStdString();
    }
  }
  // The model is destroyed with the fixture, so the global pointer must not keep its address.
  gMeasurementModel = nullptr;
}
