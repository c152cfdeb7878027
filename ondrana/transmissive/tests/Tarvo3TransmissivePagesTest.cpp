// The scanning table's patch-set, chart and profile pages (steps 68, 69 and
// 76) through the main frame: the table's patch-set defaults, the pages the
// steps show, and ".pxf" and ".txf" files dropped on their steps.
#include "transmissive/tests/LightingText.h"
#include "transmissive/tests/TableFrameTestSupport.h"

#include "workflow/tests/LogLines.h"

#include "widgets/ChartFileDialog.h"
#include "widgets/WorkflowFileDialog.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WidgetImportQuestions.h"
#include "settings/MessagePresenter.h"
#include "printerprofile/LightingParametersModel.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementRegistration.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "patchsets/PatchSetForm.h"
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetView.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QUrl>

namespace {

class TablePagesOnTheFrame : public tabletest::TableOnTheFrame {
 protected:
  Tarvo3TransmissivePatchSetModel* patchSetModel() {
    return workflow ? qobject_cast<Tarvo3TransmissivePatchSetModel*>(workflow->patchSetModel()) : nullptr;
  }
  // The table's patch-set and chart folders of the run's colour space.
  void makeAssetFolders() {
    const int space = WorkflowModel::testChartColorSpace();
    setFolder = WorkspaceUtilities::tableTransmissivePatchSetsPath(space);
    chartFolder = WorkspaceUtilities::tableTransmissiveTestChartsPath(space);
    ASSERT_TRUE(QDir().mkpath(setFolder));
    ASSERT_TRUE(QDir().mkpath(chartFolder));
  }
  QString setFolder;
  QString chartFolder;
};

}  // namespace

TEST_F(TablePagesOnTheFrame, AResetGivesTheTablesPatchSet) {
  Tarvo3TransmissivePatchSetModel* model = patchSetModel();
  ASSERT_NE(model, nullptr);
  TestChartInfo& record = chart();
  EXPECT_EQ(record.getCorePatches().size(), 420);
  EXPECT_EQ(record.getNumberPatchRows(), 10);
  EXPECT_EQ(record.getNumberPatchColumns(), 14);
  EXPECT_DOUBLE_EQ(record.getPatchSizeWidthValue(), 16);
  EXPECT_DOUBLE_EQ(record.getPatchSizeHeightValue(), 16);
  EXPECT_EQ(record.getDarkLightRatio(), 15);
  EXPECT_EQ(record.getLightTablePatches().size(), 140);
  EXPECT_EQ(record.getReflectiveSpotPatches().size(), 1);
  EXPECT_EQ(record.getReflectiveBackspotPatches().size(), 1);
  EXPECT_EQ(model->getMinimumNumberOfPatches(), 280);
  EXPECT_EQ(model->getNumberOfPages(), record.getNumberOfPages() + 1);
  EXPECT_EQ(record.getTitle(), QStringLiteral("Chart 420 Patches"));
  // The white reference of the table's readings is the first patch.
  KvCT::ColorValue* first = nullptr;
  ASSERT_TRUE(record.getCorePatches().first().targetColor(first));
  ASSERT_NE(first, nullptr);
  for (double c : first->coordinates()) EXPECT_TRUE(c == 0 || c == 255) << c;

  // A ".pxf" only; any other name is refused.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablepxf"));
  EXPECT_FALSE(model->savePatchSet(folder + "/set.txt", QString()));
  EXPECT_FALSE(model->savePatchSet(QString(), QString()));
  EXPECT_FALSE(QFile::exists(folder + "/set.txt"));
}

TEST_F(TablePagesOnTheFrame, StepsShowTheTablesPages) {
  ASSERT_NE(workflow, nullptr);
  press(Step::TarvoTransPatchSet);
  auto* patchSet = qobject_cast<Tarvo3TransmissivePatchSetView*>(area->widget());
  ASSERT_NE(patchSet, nullptr);
  ASSERT_NE(patchSet->findChild<QPushButton*>(QStringLiteral("importButton")), nullptr);
  ASSERT_NE(patchSet->findChild<QPushButton*>(QStringLiteral("exportButton")), nullptr);
  EXPECT_TRUE(patchSet->findChild<QPushButton*>(QStringLiteral("importButton"))->isVisible());
  EXPECT_FALSE(patchSet->form()._selectorWidget->isVisible());
  EXPECT_FALSE(patchSet->form()._linearizationButton->isVisible());
  EXPECT_EQ(patchSet->form()._numberOfPatchesButton->text(), patchSet->form()._numberOfPatchesButton->text().toUpper());
  EXPECT_EQ(patchSet->patchSetFolder(), WorkspaceUtilities::tableTransmissivePatchSetsPath(WorkflowModel::testChartColorSpace()));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-pages-68.png")));

  press(Step::TarvoTransTestChart);
  auto* chartPage = qobject_cast<Tarvo3TransmissiveTestChartView*>(area->widget());
  ASSERT_NE(chartPage, nullptr);
  auto* combo = chartPage->findChild<QComboBox*>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("QeTarvo 3 PLUS"));
  EXPECT_TRUE(chart().getUsesLightTemplate());
  EXPECT_FALSE(chart().getLightTablePatches().isEmpty());
  EXPECT_EQ(chart().getLightTablePatches().size(), chart().getNumberPatchRows() * chart().getNumberPatchColumns());
  EXPECT_EQ(chart().getCorePatches().size(), 420);
  EXPECT_EQ(chartPage->testChartFileExtension(), QStringLiteral(".txf"));
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-pages-69.png")));

  press(Step::TarvoTransIccProfile);
  EXPECT_NE(qobject_cast<Tarvo3TransmissiveICCProfileView*>(area->widget()), nullptr);
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-pages-76.png")));
}

TEST_F(TablePagesOnTheFrame, PatchSetAndChartFilesComeBackThroughTheirSteps) {
  ASSERT_NE(patchSetModel(), nullptr);
  press(Step::TarvoTransPatchSet);
  ASSERT_NO_FATAL_FAILURE(makeAssetFolders());
  const QString setPath = QDir(setFolder).filePath(QStringLiteral("Table Set.pxf"));
  ASSERT_TRUE(patchSetModel()->savePatchSet(setPath, QString()));

  // Another patch count, then the file dropped on step 68 brings back the 420.
  patchSetModel()->resetWithPatchCount(300);
  ASSERT_EQ(chart().getCorePatches().size(), 300);
  dropOn(Step::TarvoTransPatchSet, setPath);
  EXPECT_EQ(chart().getCorePatches().size(), 420);
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toStdString());

  // The chart as a ".txf" dropped on step 69.
  press(Step::TarvoTransTestChart);
  const int templateSize = chart().getLightTablePatches().size();
  const QString chartPath = QDir(chartFolder).filePath(QStringLiteral("Table Chart.txf"));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(chart(), chartPath));
  chart().clearPatches();
  ASSERT_EQ(chart().getCorePatches().size(), 0);
  dropOn(Step::TarvoTransTestChart, chartPath);
  EXPECT_EQ(chart().getCorePatches().size(), 420);
  EXPECT_EQ(chart().getLightTablePatches().size(), templateSize);
  EXPECT_FALSE(chart().hasAnyMeasuredColor(chart().getCorePatches()));
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().toStdString());
}

TEST_F(TablePagesOnTheFrame, AFileThatIsNoFilmProfileChangesNothingOnStep76) {
  press(Step::TarvoTransIccProfile);
  ASSERT_NE(qobject_cast<Tarvo3TransmissiveICCProfileView*>(area->widget()), nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tableicc"));
  const QString path = folder + QStringLiteral("/Not A Profile.icc");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile");
  }
  const int patches = chart().getCorePatches().size();
  boxes.clear();
  QMetaObject::invokeMethod(area->widget(), "onIccProfileDropped", Q_ARG(QString, path));
  pump();
  // The check's own warning is all the user sees; nothing is read.
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(chart().getCorePatches().size(), patches);
  EXPECT_FALSE(logFileText("Logger.txt").contains(QStringLiteral("Failed to load measurements from Profile.")));
}

// Patch-set and chart files that cannot be read, dropped on steps 68 and 69:
// the page's own warning, the chart's patches as they were, no crash.
TEST_F(TablePagesOnTheFrame, UnreadablePatchSetAndChartFilesChangeNothing) {
  ASSERT_NE(patchSetModel(), nullptr);
  press(Step::TarvoTransPatchSet);
  ASSERT_NO_FATAL_FAILURE(makeAssetFolders());
  const QString goodSet = QDir(setFolder).filePath(QStringLiteral("Whole Set.pxf"));
  ASSERT_TRUE(patchSetModel()->savePatchSet(goodSet, QString()));
  const QString goodChart = QDir(chartFolder).filePath(QStringLiteral("Whole Chart.txf"));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(chart(), goodChart));
  auto contentOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray set = contentOf(goodSet);
  const QByteArray chartFile = contentOf(goodChart);
  ASSERT_GT(set.size(), 100);
  ASSERT_GT(chartFile.size(), 100);

  struct Case {
    const char* name;
    Step step;
    QString folder;
    QString extension;
    QByteArray content;
    QString message;
  };
  const QByteArray foreign = QByteArrayLiteral("Shopping list, renamed.\n");
  const Case cases[] = {
      {"ForeignSet", Step::TarvoTransPatchSet, setFolder, ".pxf", foreign, "Cannot load patch set file"},
      {"TruncatedSet", Step::TarvoTransPatchSet, setFolder, ".pxf", set.left(set.size() / 2), "Cannot load patch set file"},
      {"ForeignChart", Step::TarvoTransTestChart, chartFolder, ".txf", foreign, "Cannot load test chart file"},
      {"TruncatedChart", Step::TarvoTransTestChart, chartFolder, ".txf", chartFile.left(chartFile.size() / 2), "Cannot load test chart file"},
  };
  Step shown = Step::TarvoTransPatchSet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The chart page is slow to show: each step once.
    if (c.step != shown) press(shown = c.step);
    const QString path = QDir(c.folder).filePath(QString::fromLatin1(c.name) + c.extension);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(c.content);
    }
    const int core = chart().getCorePatches().size();
    const int templateSize = chart().getLightTablePatches().size();
    ASSERT_GT(core, 0);
    boxes.clear();
    dropOn(c.step, path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().endsWith(QStringLiteral("|") + c.message)) << boxes.front().toStdString();
    EXPECT_EQ(chart().getCorePatches().size(), core);
    EXPECT_EQ(chart().getLightTablePatches().size(), templateSize);
  }
}

// Profiles of ours that carry no usable film data, dropped on step 76: the
// profile check's warning when the CxF data is missing, only the log when it
// cannot be read; the chart, the lighting and the settings stay as they were.
TEST_F(TablePagesOnTheFrame, ProfilesWithoutUsableFilmDataChangeNothingOnStep76) {
  press(Step::TarvoTransIccProfile);
  ASSERT_NE(qobject_cast<Tarvo3TransmissiveICCProfileView*>(area->widget()), nullptr);
  LightingParametersModel* lighting = workflow->sharedLightingModel();
  ASSERT_NE(lighting, nullptr);
  const QMap<QString, QString> byUs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")}};
  const QString noCxf = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, byUs, 0,
                                                 QStringLiteral("No Film Data.icc"));
  const QString unreadable = enginetest::withCxfTag(noCxf, QByteArrayLiteral("<cc:CxF>not film data</cc:CxF>"));
  const QString failedRead = QStringLiteral("Failed to load measurements from Profile.");

  struct Case {
    const char* name;
    QString path;
    QStringList boxes;
    int failedReadsLogged;
  };
  const Case cases[] = {
      {"NoCxfData", noCxf,
       {QStringLiteral("|This profile lacks CxF data\nand cannot be modified or optimized further.")}, 0},
      {"UnreadableCxfData", unreadable, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int core = chart().getCorePatches().size();
    const int templateSize = chart().getLightTablePatches().size();
    const QString lightingBefore = lightingText(lighting->lighting());
    const int readsBefore = logFileText("Logger.txt").count(failedRead);
    boxes.clear();
    QMetaObject::invokeMethod(area->widget(), "onIccProfileDropped", Q_ARG(QString, c.path));
    pump();
    ASSERT_EQ(int(boxes.size()), c.boxes.size());
    for (int i = 0; i < c.boxes.size(); ++i)
      EXPECT_TRUE(boxes[size_t(i)].endsWith(c.boxes[i])) << boxes[size_t(i)].toStdString();
    EXPECT_EQ(logFileText("Logger.txt").count(failedRead) - readsBefore, c.failedReadsLogged);
    EXPECT_EQ(chart().getCorePatches().size(), core);
    EXPECT_EQ(chart().getLightTablePatches().size(), templateSize);
    EXPECT_EQ(lightingText(lighting->lighting()), lightingBefore);
  }
}

// Saving the patch set (step 68) and the chart (step 69): a writable folder
// takes the file quietly, a missing one gives "Unable to save…" and no file.
TEST_F(TablePagesOnTheFrame, SavingIntoAMissingFolderSaysSo) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablesave"));
  QString chosen;
  ChartFileDialog::setChooser([&chosen](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                        const QString&, QString*) { return chosen; });
  struct Case {
    const char* name;
    Step step;
    const char* slot;
    QString path;
    QStringList boxes;
  };
  const QString missing = folder + QStringLiteral("/no/such/folder");
  const Case cases[] = {
      {"PatchSetSaved", Step::TarvoTransPatchSet, "on_exportButton_clicked", folder + "/Set.pxf", {}},
      {"PatchSetUnwritable", Step::TarvoTransPatchSet, "on_exportButton_clicked", missing + "/Set.pxf",
       {QStringLiteral("Error|Unable to save patch set file.")}},
      {"ChartSaved", Step::TarvoTransTestChart, "on_exportTestChartDataBtn_clicked", folder + "/Chart.txf", {}},
      {"ChartUnwritable", Step::TarvoTransTestChart, "on_exportTestChartDataBtn_clicked", missing + "/Chart.txf",
       {QStringLiteral("Error|Unable to save test chart")}},
  };
  Step shown = Step::Unknown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.step != shown) press(shown = c.step);
    const int core = chart().getCorePatches().size();
    chosen = c.path;
    boxes.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), c.slot));
    pump();
    EXPECT_EQ(QStringList(boxes.begin(), boxes.end()), c.boxes);
    EXPECT_EQ(QFile::exists(c.path), c.boxes.isEmpty());
    EXPECT_EQ(chart().getCorePatches().size(), core);
  }
  ChartFileDialog::setChooser({});
}

// Measurements taken in from outside on the table's measuring steps (70 to
// 72): a file the page cannot read is refused and not offered for the
// assets, where it could replace readings of the same name.
TEST_F(TablePagesOnTheFrame, AnImportedFileThatCannotBeReadIsNotOfferedForTheAssets) {
  const QString outside = vdt::test::makeTempFolder(QStringLiteral("table import"));
  QString chosen;
  ChartFileDialog::setChooser([&chosen](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                        const QString&, QString*) { return chosen; });
  QStringList asked;
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  for (const Step step : {Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement}) {
    SCOPED_TRACE(toNumber(step));
    press(step);
    chosen = outside + QStringLiteral("/Readings %1.tsxf").arg(toNumber(step));
    vdt::test::writeFile(chosen, "Shopping list, renamed.\n");
    const int core = chart().getCorePatches().size();
    asked.clear();
    boxes.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), "on_importMeasureDataBtn_clicked"));
    pump();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().endsWith(QStringLiteral("|Cannot load measurement file."))) << boxes.front().toStdString();
    EXPECT_EQ(chart().getCorePatches().size(), core);
  }
  ChartFileDialog::setChooser({});
}

// A patch set and a chart made in an RGB run, dropped in the CMYK run: the
// run's colour space is not the file's, so both are refused with the colour
// space warning, then the page's own; the chart stays the CMYK one.
TEST_F(TablePagesOnTheFrame, FilesOfAnotherColourSpaceAreRefused) {
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 0);
  pump();
  ASSERT_EQ(WorkflowModel::testChartColorSpace(), 0);
  ASSERT_NE(patchSetModel(), nullptr);
  press(Step::TarvoTransPatchSet);
  // Copied by hand into the CMYK run's folders, where its steps read them.
  setFolder = WorkspaceUtilities::tableTransmissivePatchSetsPath(1);
  chartFolder = WorkspaceUtilities::tableTransmissiveTestChartsPath(1);
  const QString rgbSet = QDir(setFolder).filePath(QStringLiteral("RGB Set.pxf"));
  ASSERT_TRUE(patchSetModel()->savePatchSet(rgbSet, QString()));
  press(Step::TarvoTransTestChart);
  const QString rgbChart = QDir(chartFolder).filePath(QStringLiteral("RGB Chart.txf"));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(chart(), rgbChart));

  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  pump();
  ASSERT_EQ(WorkflowModel::testChartColorSpace(), 1);
  struct Case {
    const char* name;
    Step step;
    QString path;
    // The box after the reason; empty: the reason is the one box.
    QString message;
  };
  const Case cases[] = {
      {"PatchSet", Step::TarvoTransPatchSet, rgbSet, "Cannot load patch set file"},
      {"Chart", Step::TarvoTransTestChart, rgbChart, QString()},
  };
  const QString mismatch = QStringLiteral("|Measurement color space (RGB) does not match the workflow color space (CMYK).");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.step);
    patchSetModel()->resetWithPatchCount(300);
    ASSERT_EQ(chart().colorSpace, 1);
    const int templateSize = chart().getLightTablePatches().size();
    boxes.clear();
    dropOn(c.step, c.path);
    ASSERT_EQ(boxes.size(), c.message.isEmpty() ? 1u : 2u);
    EXPECT_TRUE(boxes[0].endsWith(mismatch)) << boxes[0].toStdString();
    if (!c.message.isEmpty())
      EXPECT_TRUE(boxes[1].endsWith(QStringLiteral("|") + c.message)) << boxes[1].toStdString();
    EXPECT_EQ(chart().colorSpace, 1);
    EXPECT_EQ(chart().getCorePatches().size(), 300);
    EXPECT_EQ(chart().getLightTablePatches().size(), templateSize);
    KvCT::ColorValue* first = nullptr;
    ASSERT_TRUE(chart().getCorePatches().first().targetColor(first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->coordinates().size(), 4u);
  }
}

// The table's patch-set controls that make the film patches anew, over a
// chart read in part that no file keeps: the one question, in the words of
// a setting changed; Stay keeps the reading and the setting.
TEST_F(TablePagesOnTheFrame, APatchSetSettingOverReadingsAsksInTheWordsOfASetting) {
  registerMeasurementPages();
  press(Step::TarvoTransPatchSet);
  auto* page = qobject_cast<Tarvo3TransmissivePatchSetView*>(area->widget());
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* name;
    TobrenStyleSliderWidget* control;
    float value;
  };
  const Case cases[] = {{"number of patches", page->form()._numberPatchesTss, 300},
                        {"dark-light ratio", page->form()._darkLightRatioTss, 20},
                        {"ink limit", page->form()._inkLimitingTss, 250}};
  QList<KvCT::Patch>& core = chart().getCorePatches();
  ASSERT_FALSE(core.isEmpty());
  auto* reading = new KvCT::MeasuredColorValue(eIlluminationM2, &core[0]);
  reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0)));
  core[0].addMeasuredColor(reading);
  const int patches = chart().getCorePatches().size();
  QStringList asked;
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    emit c.control->dataChanged(c.value);
    pump();
    ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("its readings are lost when you change this setting.\nDo you want to "
                                                 "keep the measurement and the setting as it was?")))
        << asked[0].toStdString();
    EXPECT_TRUE(chart().hasAnyMeasuredColor(chart().getCorePatches())) << "Stay: the reading went";
    EXPECT_EQ(chart().getCorePatches().size(), patches);
  }
}

// The route's own files and a profile, dropped on their steps or loaded in
// from the assets, over a chart read in part that no file keeps: the one
// question first, and Stay keeps the chart's and the template's readings
// as they were (a page that asked must not drop them after all).
TEST_F(TablePagesOnTheFrame, EveryFilmFileOverReadingsAsksFirstAndStayKeepsThem) {
  registerMeasurementPages();
  ASSERT_NE(patchSetModel(), nullptr);
  ASSERT_NO_FATAL_FAILURE(makeAssetFolders());
  const QString measurements =
      WorkspaceUtilities::tableTransmissiveMeasurementsPath(WorkflowModel::testChartColorSpace());
  ASSERT_TRUE(QDir().mkpath(measurements));
  press(Step::TarvoTransPatchSet);
  const QString setPath = QDir(setFolder).filePath(QStringLiteral("Door Set.pxf"));
  ASSERT_TRUE(patchSetModel()->savePatchSet(setPath, QString()));
  press(Step::TarvoTransTestChart);
  const QString chartPath = QDir(chartFolder).filePath(QStringLiteral("Door Chart.txf"));
  ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(chart(), chartPath));
  QStringList files;
  for (const char* name : {"Door.smxf", "Door.lbxf", "Door.tmxf"}) {
    files << QDir(measurements).filePath(QLatin1String(name));
    ASSERT_TRUE(TransmissiveUtilities::saveFilmDocument(chart(), files.last()));
  }
  const QMap<QString, QString> byUs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")}};
  const QString profile = enginetest::withCxfTag(
      enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, byUs, 0, QStringLiteral("Door Film.icc")),
      QByteArrayLiteral("<cc:CxF>not film data</cc:CxF>"));

  // A reading on the chart's first patch and one on the template's, and
  // none else.
  const auto readOneOfEach = [this] {
    chart().clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindLightTable});
    for (QList<KvCT::Patch>* patches : {&chart().getCorePatches(), &chart().getLightTablePatches()}) {
      ASSERT_FALSE(patches->isEmpty());
      auto* reading = new KvCT::MeasuredColorValue(eIlluminationEmissive, &(*patches)[0]);
      reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0)));
      (*patches)[0].addMeasuredColor(reading);
    }
  };
  const auto held = [this] {
    return QStringList{QString::number(chart().getCorePatches().size()),
                       QString::number(chart().getLightTablePatches().size()),
                       QString::number(chart().getCorePatches().first().measuredColorCount()),
                       QString::number(chart().getLightTablePatches().first().measuredColorCount())};
  };
  QStringList asked;
  MessagePresenter::setAsker([&asked](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  struct Case {
    const char* name;
    Step step;
    QString path;
    // The assets' load-in slot of the step's page; none: dropped on the step.
    const char* loadIn;
  };
  const Case cases[] = {
      {"patch set", Step::TarvoTransPatchSet, setPath, nullptr},
      {"chart", Step::TarvoTransTestChart, chartPath, nullptr},
      {"spot file", Step::TarvoTransMeasureMedia, files[0], nullptr},
      {"spot profile", Step::TarvoTransMeasureMedia, profile, "onLoadInSpotMeasurementViewPage"},
      {"light-box file", Step::TarvoTransLightBox, files[1], nullptr},
      {"light-box profile", Step::TarvoTransLightBox, profile, "onLoadMeasurementViewPage"},
      {"chart measurement file", Step::TarvoTransMeasurement, files[2], nullptr},
      {"chart measurement profile", Step::TarvoTransMeasurement, profile, "onLoadMeasurementViewPage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.step);
    ASSERT_NO_FATAL_FAILURE(readOneOfEach());
    const QStringList before = held();
    asked.clear();
    if (c.loadIn)
      ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), c.loadIn, Q_ARG(QString, c.path)));
    else
      dropOn(c.step, c.path);
    pump();
    EXPECT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("The chart is measured only in part")))
        << asked.value(0).toStdString();
    EXPECT_EQ(held(), before) << "Stay: the readings went";
  }
}

namespace {
// The import's calibration dialogs, accepted as they are set up.
class KeptFileQuestions : public WidgetImportQuestions {
 public:
  int run(QDialog&) override { return 1; }
  Button ask(const YesNo&) override { return Button::Yes; }
};
}  // namespace

// A film file of the route written keeps what its page reads back from it:
// the spot file its two readings, the light box's file the template with
// them, the chart's file the chart too; leaving still asks about the rest.
// A file read, from wherever the user keeps it, leaves the readings the
// page took from it, and leaving asks nothing after it.
TEST_F(TablePagesOnTheFrame, AFilmFileWrittenOrReadKeepsWhatItGivesBack) {
  registerMeasurementPages();
  ASSERT_NE(patchSetModel(), nullptr);
  ASSERT_NO_FATAL_FAILURE(makeAssetFolders());
  ASSERT_TRUE(QDir().mkpath(WorkspaceUtilities::tableTransmissiveMeasurementsPath(WorkflowModel::testChartColorSpace())));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablekept"));
  QString chosen;
  ChartFileDialog::setChooser([&chosen](ChartFileDialog::Mode, QWidget*, const QString&, const QString&,
                                        const QString&, QString*) { return chosen; });
  // The question over a file's load is answered No (the file's readings
  // take the place of the run's); the one leaving asks, Yes.
  QStringList asked;
  bool letGo = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return text.contains(QLatin1String("Do you want to keep the measurement")) ? !letGo
                                                                               : !text.contains(QLatin1String("Assets"));
  });
  KeptFileQuestions questions;
  CxfImportQuestions::setCurrent(&questions);
  const auto restore = qScopeGuard([] {
    CxfImportQuestions::setCurrent(nullptr);
    ChartFileDialog::setChooser({});
  });
  const auto leavingAsks = [&] {
    asked.clear();
    letGo = false;
    WidgetHooks::readingsMayGo();
    letGo = true;
    return asked.join('|');
  };
  // Every reading of the route afresh, of that value: the film's back and
  // the dark box, the template on the lit box, the chart.
  const auto readAll = [this](double value) {
    using namespace KvCT;
    chart().clearMeasurements({kPatchKindReflectiveBackspot, kPatchKindReflectiveSpot, kPatchKindLightTable,
                               kPatchKindCore});
    for (QList<Patch>* patches : {&chart().getReflectiveBackspotPatches(), &chart().getReflectiveSpotPatches(),
                                  &chart().getLightTablePatches(), &chart().getCorePatches()}) {
      ASSERT_FALSE(patches->isEmpty());
      for (Patch& patch : *patches) {
        auto* reading = new MeasuredColorValue(eIlluminationEmissive, &patch);
        reading->addColorValue(new SpectralColorValue(std::vector<double>(36, value), eDeviceCalibrationStandard(0)));
        patch.addMeasuredColor(reading);
      }
    }
  };
  struct Case {
    const char* name;
    Step step;
    // The page's save; none: the file dropped on the step.
    const char* save;
    QString file;
    // What leaving still asks about, empty: nothing.
    QString asked;
  };
  const QString chartInNoFile = QStringLiteral("The chart is measured, but no file or profile keeps its readings yet");
  const Case cases[] = {
      {"spot file written", Step::TarvoTransMeasureMedia, "on_exportMeasureDataBtn_clicked", folder + "/Kept.smxf",
       chartInNoFile},
      {"light-box file written", Step::TarvoTransLightBox, "on_exportMeasureDataBtn_clicked", folder + "/Kept.lbxf",
       chartInNoFile},
      {"chart file written", Step::TarvoTransMeasurement, "on_exportMeasureDataBtn_clicked", folder + "/Kept.tmxf",
       {}},
      {"spot file read", Step::TarvoTransMeasureMedia, nullptr, folder + "/Kept.smxf", {}},
      {"light-box file read", Step::TarvoTransLightBox, nullptr, folder + "/Kept.lbxf", {}},
      {"chart file read", Step::TarvoTransMeasurement, nullptr, folder + "/Kept.tmxf", {}},
  };
  double value = 0.1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.step);
    ASSERT_NO_FATAL_FAILURE(readAll(value += 0.05));
    ASSERT_FALSE(leavingAsks().isEmpty()) << "readings in no file went unasked";
    asked.clear();
    if (c.save) {
      chosen = c.file;
      ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), c.save));
      ASSERT_TRUE(QFile::exists(c.file));
    } else {
      dropOn(c.step, c.file);
      // The question over the run's readings, then the file read.
      ASSERT_EQ(asked.filter(QStringLiteral("Do you want to keep the measurement")).size(), 1)
          << asked.join('|').toStdString();
    }
    pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    // What the file holds stands read (the film's back whatever the file).
    EXPECT_TRUE(chart().hasMeasuredColors(chart().getReflectiveBackspotPatches()));
    const QString leaving = leavingAsks();
    if (c.asked.isEmpty())
      EXPECT_EQ(leaving.toStdString(), "") << "the file keeps the readings held";
    else
      EXPECT_TRUE(leaving.startsWith(c.asked)) << leaving.toStdString();
  }
}

// The viewing light box read (ambient, light off, light on) and in no file:
// the ways out and a profile dropped on step 76 ask about it in its own
// words, once for the two pages the drop reaches, and Stay keeps the
// readings and reads nothing; a print of either sheet leaves it unasked.
TEST_F(TablePagesOnTheFrame, ViewingLightBoxReadingsInNoFileAreAskedAboutOnce) {
  registerMeasurementPages();
  LightingParametersModel* lighting = workflow->sharedLightingModel();
  ASSERT_NE(lighting, nullptr);
  lighting->ensureViewingSpotPatches();
  chart().clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot,
                             KvCT::kPatchKindEmissiveSpot, KvCT::kPatchKindReflectiveBackspot});
  for (QList<KvCT::Patch>* patches : {&chart().getViewingReflectiveSpotPatches(), &chart().getViewingEmissiveSpotPatches()}) {
    ASSERT_FALSE(patches->isEmpty());
    auto* reading = new KvCT::MeasuredColorValue(eIlluminationEmissive, &(*patches)[0]);
    reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0)));
    (*patches)[0].addMeasuredColor(reading);
  }
  const auto viewingHeld = [this] {
    return chart().hasMeasuredColors(chart().getViewingReflectiveSpotPatches()) &&
           chart().hasMeasuredColors(chart().getViewingEmissiveSpotPatches());
  };
  QStringList asked;
  bool stay = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return stay;
  });
  const QString words = QStringLiteral("The viewing light box is measured, but no file or profile keeps its readings");

  using Of = WidgetHooks::ReadingsOf;
  struct Door {
    const char* name;
    Of dropped;
    int questions;
  };
  const Door doors[] = {{"a way out", Of::Everything, 1}, {"a print of the chart", Of::TheChart, 0},
                        {"a print of the template", Of::TheLightBox, 0}};
  for (const Door& door : doors) {
    SCOPED_TRACE(door.name);
    asked.clear();
    EXPECT_EQ(WidgetHooks::readingsMayGo(door.dropped), door.questions == 0);
    ASSERT_EQ(asked.size(), door.questions) << asked.join('|').toStdString();
    if (door.questions) EXPECT_TRUE(asked[0].contains(words)) << asked[0].toStdString();
  }

  const QMap<QString, QString> byUs = {{QStringLiteral("CreatorApp"), QStringLiteral("Ondrana")}};
  const QString profile = enginetest::withCxfTag(
      enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, byUs, 0, QStringLiteral("Viewing Film.icc")),
      QByteArrayLiteral("<cc:CxF>not film data</cc:CxF>"));
  const QString failedRead = QStringLiteral("Failed to load measurements from Profile.");
  press(Step::TarvoTransIccProfile);
  struct Answer {
    const char* name;
    bool stay;
    // The profile page tried to read the profile's light boxes.
    int readsTried;
  };
  for (const Answer& answer : {Answer{"Stay", true, 0}, Answer{"No", false, 1}}) {
    SCOPED_TRACE(answer.name);
    asked.clear();
    stay = answer.stay;
    const int readsBefore = logFileText("Logger.txt").count(failedRead);
    dropOn(Step::TarvoTransIccProfile, profile);
    pump();
    ASSERT_EQ(asked.filter(QStringLiteral("Do you want to keep the measurement")).size(), 1)
        << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].contains(words)) << asked[0].toStdString();
    EXPECT_EQ(logFileText("Logger.txt").count(failedRead) - readsBefore, answer.readsTried);
    // The profile holds no film data: its light boxes replace nothing.
    EXPECT_TRUE(viewingHeld()) << "the viewing light box's readings went";
  }

  // The viewing light box's own file written keeps them: leaving asks nothing.
  const QString kept = vdt::test::makeTempFolder(QStringLiteral("viewingkept")) + QStringLiteral("/Viewing.lb2xf");
  WorkflowFileDialog::setChooser([&kept](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                         const QString&) { return kept; });
  const auto restore = qScopeGuard([] { WorkflowFileDialog::setChooser({}); });
  press(Step::TarvoTransViewingLightBox);
  ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), "on_exportMeasureDataBtn_clicked"));
  pump();
  ASSERT_TRUE(QFile::exists(kept));
  asked.clear();
  EXPECT_TRUE(WidgetHooks::readingsMayGo());
  EXPECT_EQ(asked.join('|').toStdString(), "") << "the file keeps the viewing light box's readings";

  // A reading the file does not give back (one under a condition beside the
  // light's) is told, and leaving asks about the viewing light box again.
  KvCT::Patch& spot = chart().getViewingEmissiveSpotPatches()[0];
  auto* beside = new KvCT::MeasuredColorValue(eIlluminationAmbient, &spot);
  beside->addColorValue(new KvCT::XYZColorValue(std::vector<double>{41.0, 43.0, 47.0}));
  spot.addMeasuredColor(beside);
  boxes.clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(area->widget(), "on_exportMeasureDataBtn_clicked"));
  pump();
  ASSERT_TRUE(QFile::exists(kept));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().contains(QStringLiteral("they are in no file yet"))) << boxes.front().toStdString();
  asked.clear();
  stay = true;
  EXPECT_FALSE(WidgetHooks::readingsMayGo());
  ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString();
  EXPECT_TRUE(asked[0].contains(words)) << asked[0].toStdString();
}
