// The control-wedge and reference pages of print QA, made by the frame
// through the program's registration and entered as print QA: the sample
// grids, the wedge choice, the reference loads and their refusals, and the
// import.
#include "app/tests/MainFrameTestPages.h"
#include "engine/tests/EngineTestSupport.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "analysis/DataAnalysisView.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "printing/PatchWedgeView.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printing/ReferenceQASettingsView.h"
#include "core/TestChartInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "ShownWhole.h"
#include "widgets/WorkflowFileDialog.h"
#include "settings/WorkspaceUtilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace printqapages {

// How the samples of a scene lie: their count, cell size, samples of the
// first row, the rows and the samples of the last.
struct GridShape {
  int samples = 0, cell = 0, perRow = 0, rows = 0, lastRow = 0;
};

inline std::vector<ColorSample*> samplesOf(QGraphicsScene* scene) {
  std::vector<ColorSample*> samples;
  for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
    if (auto* sample = dynamic_cast<ColorSample*>(item)) samples.push_back(sample);
  return samples;
}

inline GridShape shapeOf(QGraphicsScene* scene) {
  GridShape shape;
  std::map<int, int> rows;
  for (ColorSample* sample : samplesOf(scene)) {
    ++shape.samples;
    shape.cell = sample->size();
    ++rows[int(sample->pos().y())];
  }
  shape.rows = int(rows.size());
  if (!rows.empty()) {
    shape.perRow = rows.begin()->second;
    shape.lastRow = rows.rbegin()->second;
  }
  return shape;
}

// The readings each patch holds.
inline std::vector<int> readingsOf(const QList<KvCT::Patch>& patches) {
  std::vector<int> counts;
  for (const KvCT::Patch& patch : patches) counts.push_back(patch.measuredColors().count());
  return counts;
}

inline KvCT::Patch cmykPatch(double c, double m, double y, double k) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{c, m, y, k}));
  return patch;
}

// A patch of the target with a reading under M0, M1 and M2.
inline KvCT::Patch measuredPatch(const KvCT::Patch& target, double lightness) {
  KvCT::Patch patch = target;
  for (int condition : {0, 1, 2})
    patch.addMeasuredColor(eIlluminationMode(condition),
                           new KvCT::LabColorValue({lightness, 1.0 + condition, -2.0}, KvCT::KvIlluminantType(1),
                                                   KvCT::KvObserverType(0)));
  return patch;
}

class PrintQAPages : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return answer;
    });
    frame = world.makeFrame();
    frame->startWorkflow(WorkflowKind::PrinterQA, 1);
    model = frame->pages().referenceQASettingsModel.data();
    wedgePage = frame->pages().patchWedgeView.data();
    referencePage = frame->pages().referenceQASettingsView.data();
    measurement = frame->pages().measurementModel.data();
    referenceFolder = WorkspaceUtilities::referenceMeasurementsPath(1);
    QDir(referenceFolder).removeRecursively();
    QDir().mkpath(referenceFolder);
  }
  void TearDown() override {
    frame.reset();
    QDir(referenceFolder).removeRecursively();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowFileDialog::setChooser({});
  }
  // The user's pick in the combo box.
  void chooseWedge(int type) {
    const int entry = wedgePage->entryOfType(type);
    wedgePage->form()->_controlWedgeComboBox->setCurrentIndex(entry);
    wedgePage->on__controlWedgeComboBox_activated(entry);
  }
  // A reference measurement of the given patches saved by the program's
  // measurement model into the folder; the shared chart then holds them.
  QString saveReference(const QString& path, const QList<KvCT::Patch>& patches) {
    TestChartInfo* chart = measurement->testChartInfo();
    chart->colorSpace = 1;
    chart->setCorePatches(patches);
    chart->setPrinterName(QStringLiteral("Press A"));
    chart->setPaper(QStringLiteral("Gloss 250"));
    chart->updateAllPatches();
    EXPECT_TRUE(measurement->saveMeasurementFile(path)) << path.toStdString();
    return path;
  }
  // The wedge of type 8 laid out again, read by an instrument of known
  // calibration, and the reference of the folder's file chosen in the list.
  void chooseReferenceOverTheWedge(const QString& file) {
    model->loadControlWedge(8, true);
    measurement->testChartInfo()->setCalibrationStandard(1, WorkflowKind::PrinterQA);
    referencePage->fillReferenceList();
    QComboBox* list = referencePage->form()->_referenceMeasurementComboBox;
    list->setCurrentIndex(list->findText(file));
  }
  // The wedge of type 8 and a reference holding its patches and ten more.
  void prepareWedgeAndReference() {
    chooseWedge(8);
    const QList<KvCT::Patch> wedge = model->wedgeChart()->getCorePatches();
    ASSERT_EQ(wedge.size(), 72);
    QList<KvCT::Patch> full;
    for (int i = 0; i < wedge.size(); ++i) full << measuredPatch(wedge[i], 20 + i % 60);
    for (int i = 0; i < 10; ++i) full << measuredPatch(cmykPatch(3 + i * 7.3, 2, 1.5, 0), 90 - i);
    saveReference(QDir(referenceFolder).filePath("Full.mxf"), full);
    QList<KvCT::Patch> missing = full;
    missing.removeAt(5);
    saveReference(QDir(referenceFolder).filePath("Missing.mxf"), missing);
    // The wedge laid out again: the shared chart holds it, read by an
    // instrument of known calibration; no reference.
    model->loadControlWedge(8, true);
    measurement->testChartInfo()->setCalibrationStandard(1, WorkflowKind::PrinterQA);
    ASSERT_EQ(model->wedgeChart()->getCorePatches().size(), 72);
  }

  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  ReferenceQASettingsModel* model = nullptr;
  PatchWedgeView* wedgePage = nullptr;
  ReferenceQASettingsView* referencePage = nullptr;
  MeasurementModel* measurement = nullptr;
  QString referenceFolder;
  QStringList boxes, questions;
  bool answer = false;
};

} // namespace printqapages

using namespace printqapages;

TEST_F(PrintQAPages, TheFrameMakesBothPagesOverItsPrintQAModel) {
  ASSERT_NE(model, nullptr);
  ASSERT_NE(wedgePage, nullptr);
  ASSERT_NE(referencePage, nullptr);
  // Entering print QA refilled the list: every named wedge once, in type
  // order, none chosen while the record has no type.
  QComboBox* combo = wedgePage->form()->_controlWedgeComboBox;
  ASSERT_EQ(combo->count(), 14);
  EXPECT_EQ(combo->itemData(0).toInt(), 0);
  EXPECT_EQ(combo->itemData(6).toInt(), 8);
  EXPECT_EQ(wedgePage->entryOfType(8), 6);
  EXPECT_EQ(wedgePage->entryOfType(6), -1);
  EXPECT_EQ(wedgePage->drawnType(), -1);
  EXPECT_FALSE(model->sharedChart()->controlWedgeSelected);
}

// The wedge grids: floor(sqrt(n)) + 1 samples a row of cell
// floor(10000 / (s + 1)).
TEST_F(PrintQAPages, AChosenWedgeIsDrawnAsASquareGrid) {
  const struct {
    int type, patches;
    GridShape shape;
  } cases[] = {
      {1, 84, {84, 1000, 10, 9, 4}},
      {11, 54, {54, 1250, 8, 7, 6}},
      {8, 72, {72, 1111, 9, 8, 9}},
      {4, 1617, {1617, 243, 41, 40, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    QSignalSpy green(wedgePage, &PatchWedgeView::sgWorkflowStepSetGreen);
    QSignalSpy meta(wedgePage, &PatchWedgeView::sgUpdateMetaInfo);
    chooseWedge(c.type);
    EXPECT_EQ(model->controlWedgeType(), c.type);
    EXPECT_EQ(wedgePage->drawnType(), c.type);
    const GridShape shape = shapeOf(wedgePage->scene());
    EXPECT_EQ(shape.samples, c.shape.samples);
    EXPECT_EQ(shape.cell, c.shape.cell);
    EXPECT_EQ(shape.perRow, c.shape.perRow);
    EXPECT_EQ(shape.rows, c.shape.rows);
    EXPECT_EQ(shape.lastRow, c.shape.lastRow);
    ASSERT_FALSE(meta.isEmpty());
    EXPECT_EQ(meta.last().at(0).toString(), QString::number(c.patches));
    ASSERT_EQ(green.count(), 3);
    EXPECT_EQ(green.at(0), (QVariantList{QVariant::fromValue(Step::TestChart), true}));
    EXPECT_EQ(green.at(1), (QVariantList{QVariant::fromValue(Step::Measurement), false}));
    EXPECT_EQ(green.at(2), (QVariantList{QVariant::fromValue(Step::PrinterQAReference), false}));
    EXPECT_EQ(wedgePage->form()->_patchWedgeTitleLabel->text(), controlWedgeName(c.type));
    EXPECT_EQ(model->sharedChart()->getTitle(), controlWedgeName(c.type));
    EXPECT_TRUE(model->sharedChart()->controlWedgeSelected);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // The entry already drawn only marks the wedge chosen again.
  model->sharedChart()->controlWedgeSelected = false;
  QSignalSpy green(wedgePage, &PatchWedgeView::sgWorkflowStepSetGreen);
  model->wedgeChart()->setCorePatches({});
  chooseWedge(4);
  EXPECT_EQ(green.count(), 0);
  EXPECT_TRUE(model->wedgeChart()->getCorePatches().isEmpty());
  EXPECT_TRUE(model->sharedChart()->controlWedgeSelected);
}

TEST_F(PrintQAPages, AnInstrumentIsKeptOnlyWhenTheWedgeIsReloadedForIt) {
  // Picked by the user, the wedge takes the instrument that reads it.
  model->sharedChart()->setMeasurementDevice(4);
  chooseWedge(1);
  EXPECT_EQ(int(model->sharedChart()->getMeasurementDevice()), 13);
  // Entering print QA again reloads the model's wedge for the instrument
  // the chart has.
  model->sharedChart()->setMeasurementDevice(4);
  wedgePage->resetWedgeSelection();
  EXPECT_EQ(wedgePage->drawnType(), -1);
  wedgePage->fillWedgeComboBox();
  EXPECT_EQ(wedgePage->drawnType(), 1);
  EXPECT_EQ(int(model->sharedChart()->getMeasurementDevice()), 4);
  EXPECT_EQ(model->wedgeChart()->getCorePatches().size(), 84);
  EXPECT_EQ(shapeOf(wedgePage->scene()).samples, 84);
}

TEST_F(PrintQAPages, WedgesWithoutAnEntryDrawWhatTheModelHolds) {
  // Type 8 is the seventh entry: types 6 and 7 have none.
  model->printerQAInfo()->controlWedgeType = 8;
  model->loadControlWedge(8, true);
  wedgePage->onUpdateView();
  EXPECT_EQ(wedgePage->form()->_controlWedgeComboBox->currentIndex(), 6);
  // Type 6 lays nothing out: the page draws nothing, says "0", shows no
  // entry and no title, and leaves the cursor as it was.
  QSignalSpy meta(wedgePage, &PatchWedgeView::sgUpdateMetaInfo);
  model->loadControlWedge(6, true);
  wedgePage->onUpdateView();
  EXPECT_EQ(wedgePage->drawnType(), 6);
  EXPECT_EQ(wedgePage->form()->_controlWedgeComboBox->currentIndex(), -1);
  EXPECT_TRUE(wedgePage->form()->_patchWedgeTitleLabel->text().isEmpty());
  EXPECT_EQ(shapeOf(wedgePage->scene()).samples, 0);
  ASSERT_FALSE(meta.isEmpty());
  EXPECT_EQ(meta.last().at(0).toString(), QStringLiteral("0"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A dropped layout of such a type only clears the chosen mark.
  model->sharedChart()->controlWedgeSelected = true;
  KvCT::PatchList_t none;
  wedgePage->onControlWedgeDropped(6, none);
  EXPECT_FALSE(model->sharedChart()->controlWedgeSelected);
  // Without a type the first wedge is loaded.
  model->printerQAInfo()->controlWedgeType = -1;
  wedgePage->onUpdateView();
  EXPECT_EQ(model->controlWedgeType(), 0);
  EXPECT_EQ(shapeOf(wedgePage->scene()).samples, 84);
}

TEST_F(PrintQAPages, APatchWithoutTargetIsLoggedAndLeavesNoGap) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 10; ++i) patches << (i == 3 ? KvCT::Patch() : cmykPatch(i * 10, 0, 0, 0));
  model->wedgeChart()->setCorePatches(patches);
  wedgePage->onDrawControlWedgePatches();
  const std::vector<ColorSample*> samples = samplesOf(wedgePage->scene());
  ASSERT_EQ(samples.size(), 9u);
  // s = 3, rows of four: the fourth patch's cell holds the fifth.
  std::set<std::pair<int, int>> cells;
  for (ColorSample* sample : samples) cells.insert({int(sample->pos().x()) / 2500, int(sample->pos().y()) / 2500});
  EXPECT_EQ(cells.size(), 9u);
  EXPECT_TRUE(cells.count({3, 0}));
  EXPECT_TRUE(cells.count({0, 2}));
  int lines = 0;
  for (const QString& line : enginetest::mainLog())
    lines += line.contains("PatchWedgeView::onDrawControlWedgePatches(): Couldn't set target color 3.") ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// The reference grid with the wedge's colours at full strength and the
// others at a tenth, rendered as the page paints them.
TEST_F(PrintQAPages, TheReferenceGridFadesWhatTheWedgeLacks) {
  QList<KvCT::Patch> reference;
  for (int i = 0; i < 10; ++i) reference << cmykPatch(i * 2, 0, 0, 0);
  model->wedgeChart()->setCorePatches({cmykPatch(4, 0, 0, 0), cmykPatch(14.05, 0, 0, 0)});
  const struct {
    int patches;
    GridShape shape;
  } cases[] = {{10, {10, 2500, 4, 3, 2}}, {1, {1, 5000, 1, 1, 1}}, {0, {0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patches);
    model->printerQAInfo()->setReferencePatches(reference.mid(0, c.patches));
    referencePage->drawMeasurementFilePatches();
    const GridShape shape = shapeOf(referencePage->scene());
    EXPECT_EQ(shape.samples, c.shape.samples);
    EXPECT_EQ(shape.cell, c.shape.cell);
    EXPECT_EQ(shape.perRow, c.shape.perRow);
    EXPECT_EQ(shape.rows, c.shape.rows);
    EXPECT_EQ(shape.lastRow, c.shape.lastRow);
  }
  model->printerQAInfo()->setReferencePatches(reference);
  referencePage->drawMeasurementFilePatches();
  std::vector<bool> matched;
  for (ColorSample* sample : samplesOf(referencePage->scene())) {
    EXPECT_TRUE(sample->highlightMatch);
    matched.push_back(sample->isMatch);
  }
  EXPECT_EQ(matched, (std::vector<bool>{false, false, true, false, false, false, false, true, false, false}));

  // Painted over black: the two found samples in their colour, the others
  // at a tenth of it.
  QImage image(400, 400, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    referencePage->scene()->render(&painter, QRectF(0, 0, 400, 400), QRectF(0, 0, 10000, 10000));
  }
  image.save(vdt::test::picturePath(QStringLiteral("reference-grid.png")));
  for (int i = 0; i < 10; ++i) {
    const QColor centre = image.pixelColor(int((i % 4 + 0.5) * 100), int((i / 4 + 0.5) * 100));
    if (matched[size_t(i)])
      EXPECT_GT(centre.lightness(), 200) << i;
    else
      EXPECT_LT(centre.lightness(), 40) << i;
  }
}

TEST_F(PrintQAPages, AReferenceHoldingTheWedgeIsTakenAndShown) {
  prepareWedgeAndReference();
  if (HasFatalFailure()) return;
  referencePage->fillReferenceList();
  QComboBox* list = referencePage->form()->_referenceMeasurementComboBox;
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), QStringLiteral("Select..."));
  QSignalSpy green(referencePage, &ReferenceQASettingsView::sgWorkflowStepSetGreen);
  QSignalSpy selected(referencePage, &ReferenceQASettingsView::sgReferenceFileSelected);
  QSignalSpy animated(referencePage, &ReferenceQASettingsView::sgAnimateUpdate);
  list->setCurrentIndex(list->findText(QStringLiteral("Full.mxf")));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toString(), QStringLiteral("Full.mxf"));
  EXPECT_EQ(green.last(), (QVariantList{9, true}));
  EXPECT_EQ(animated.last(), (QVariantList{9}));
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Full.mxf"));
  EXPECT_EQ(model->printerQAInfo()->referenceFileName, QStringLiteral("Full.mxf"));
  EXPECT_EQ(referencePage->form()->lblPrinterInformation->text(), QStringLiteral("Press A"));
  EXPECT_EQ(referencePage->form()->lblPaperInformation->text(), QStringLiteral("Gloss 250"));
  // The wedge took the reference's readings; 72 of the 82 samples are it.
  int found = 0, shown = 0;
  for (ColorSample* sample : samplesOf(referencePage->scene())) {
    ++shown;
    found += sample->isMatch ? 1 : 0;
  }
  EXPECT_EQ(shown, 82);
  EXPECT_EQ(found, 72);
  EXPECT_TRUE(model->wedgeChart()->hasMeasuredCorePatches(WorkflowModel::session()));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The wedge was laid out, never read: the QA report has nothing to judge.
  auto* report = frame->pages().qAReportView.data();
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(report->dataSetALoaded());

  // Chosen again by its item, it is not loaded a second time.
  referencePage->onMeasurementDropped(QDir(referenceFolder).filePath("Full.mxf"));
  EXPECT_EQ(selected.count(), 2);
  EXPECT_EQ(list->currentText(), QStringLiteral("Full.mxf"));
  // "Select..." loads nothing.
  list->setCurrentIndex(0);
  EXPECT_EQ(selected.count(), 2);
}

TEST_F(PrintQAPages, RefusedReferencesResetThePageAndKeepTheWedge) {
  prepareWedgeAndReference();
  if (HasFatalFailure()) return;
  const QString full = QDir(referenceFolder).filePath("Full.mxf");
  const QString text = QDir(referenceFolder).filePath("Notes.txt");
  const QString garbage = QDir(referenceFolder).filePath("Garbage.mxf");
  for (const auto& [path, bytes] : {std::pair{text, QByteArray("not a reference")},
                                    std::pair{garbage, QByteArray("<?xml version=\"1.0\"?><nothing/>")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  const QString wedgeMessage =
      QStringLiteral("The selected reference file does not include all colors found in the selected control wedge.");
  const struct {
    QString path, message;
  } cases[] = {
      {QDir(referenceFolder).filePath("Absent.mxf"), "Unable to open " + QDir(referenceFolder).filePath("Absent.mxf") + " file"},
      {text, "Invalid measurement file"},
      {garbage, "Invalid measurement file: the file is XML but no CxF3 document."},
      {QDir(referenceFolder).filePath("Missing.mxf"), wedgeMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    referencePage->onMeasurementDropped(full);
    ASSERT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Full.mxf"));
    const std::vector<int> wedgeBefore = readingsOf(model->wedgeChart()->getCorePatches());
    boxes.clear();
    QSignalSpy green(referencePage, &ReferenceQASettingsView::sgWorkflowStepSetGreen);
    referencePage->onMeasurementDropped(c.path);
    // One box, with the reason for a file that is no readable document.
    EXPECT_EQ(boxes, QStringList{c.message});
    EXPECT_EQ(green.last(), (QVariantList{9, false}));
    EXPECT_TRUE(referencePage->currentReferenceFileName().isEmpty());
    EXPECT_EQ(referencePage->form()->lblPrinterInformation->text(), QStringLiteral("N/A"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A failed match changes no chart.
    if (c.message == wedgeMessage) EXPECT_EQ(readingsOf(model->wedgeChart()->getCorePatches()), wedgeBefore);
  }
  // A path without its leading "/" and a suffix in capitals are taken.
  ASSERT_TRUE(QFile::copy(full, QDir(referenceFolder).filePath("Upper.MXF")));
  for (const QString& path : {full.mid(1), QDir(referenceFolder).filePath("Upper.MXF")}) {
    boxes.clear();
    referencePage->onMeasurementDropped(path);
    EXPECT_TRUE(boxes.isEmpty()) << path.toStdString() << boxes.join('|').toStdString();
    EXPECT_EQ(referencePage->currentReferenceFileName(), QFileInfo(path).fileName());
  }
}

TEST_F(PrintQAPages, AnImportReplacesTheCopyOnlyWhenAskedAndComplete) {
  prepareWedgeAndReference();
  if (HasFatalFailure()) return;
  const QString outside = vdt::test::makeTempFolder(QStringLiteral("printqa-import"));
  const QString chosen = outside + "/Full.mxf";
  ASSERT_TRUE(QFile::copy(QDir(referenceFolder).filePath("Full.mxf"), chosen));
  const QString target = QDir(referenceFolder).filePath("Full.mxf");
  // The copy in the folder differs from the one chosen.
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
  }
  const QByteArray old = vdt::test::readFile(target);
  QStringList asked;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString& folder,
                                     const QString& filter) {
    asked << caption + "|" + folder + "|" + filter;
    return chosen;
  });
  // Another step's import is not this page's.
  referencePage->onImportButtonPressed(Step::Measurement);
  EXPECT_TRUE(asked.isEmpty());

  answer = false;
  referencePage->onImportButtonPressed(Step::PrinterQAReference);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), "Load reference measurement file|" + WorkspaceUtilities::measurementsPath(1) +
                               "|Measurement files (*.mxf)");
  EXPECT_EQ(questions, QStringList{"<Full.mxf> already exists.\nOverwite?"});
  EXPECT_EQ(vdt::test::readFile(target), old);
  EXPECT_TRUE(referencePage->currentReferenceFileName().isEmpty());

  answer = true;
  QSignalSpy rebuilt(referencePage, &ReferenceQASettingsView::sgRebuildAssetView);
  referencePage->onImportButtonPressed(Step::PrinterQAReference);
  EXPECT_EQ(vdt::test::readFile(target), vdt::test::readFile(chosen));
  ASSERT_GE(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt.first().at(0).value<WorkflowKind>(), WorkflowKind::PrinterQA);
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Full.mxf"));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

  // A copy that cannot be completed leaves what was there.
  const QString blocked = QDir(referenceFolder).filePath("Blocked.mxf");
  ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
  ASSERT_TRUE(QFile::copy(chosen, outside + "/Blocked.mxf"));
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                     const QString&) { return outside + "/Blocked.mxf"; });
  referencePage->onImportButtonPressed(Step::PrinterQAReference);
  EXPECT_EQ(boxes, QStringList{"Unable to copy file from " + outside + "/Blocked.mxf to " + blocked});
  EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
  EXPECT_TRUE(referencePage->currentReferenceFileName().isEmpty());

  // A chosen file that is no measurement document is refused before it is
  // copied: the reference of its name stays, and no overwrite is asked.
  const QByteArray kept = vdt::test::readFile(target);
  const QString cut = outside + "/Full.mxf";
  vdt::test::writeFile(cut, kept.left(kept.size() / 2));
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return cut; });
  questions.clear();
  boxes.clear();
  referencePage->onImportButtonPressed(Step::PrinterQAReference);
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  EXPECT_EQ(vdt::test::readFile(target), kept);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith("Invalid measurement file: \"Full.mxf\" is not well-formed XML: "))
      << boxes.first().toStdString();
}

// A reference dropped from outside the reference folder is taken as the
// step's Load takes it: copied into the folder (asked first where one of its
// name is there) and shown chosen in the list, whose items then behave as
// ever: a refused one resets the page, the dropped one's takes it again.
TEST_F(PrintQAPages, AReferenceDroppedFromOutsideIsCopiedInAndListedAsChosen) {
  prepareWedgeAndReference();
  if (HasFatalFailure()) return;
  const QString outside = vdt::test::makeTempFolder(QStringLiteral("printqa-drop"));
  const QString dropped = outside + "/Dropped.mxf";
  const QString copy = QDir(referenceFolder).filePath("Dropped.mxf");
  ASSERT_TRUE(QFile::copy(QDir(referenceFolder).filePath("Full.mxf"), dropped));
  referencePage->fillReferenceList();
  QComboBox* list = referencePage->form()->_referenceMeasurementComboBox;
  QSignalSpy rebuilt(referencePage, &ReferenceQASettingsView::sgRebuildAssetView);
  QSignalSpy green(referencePage, &ReferenceQASettingsView::sgWorkflowStepSetGreen);

  referencePage->onMeasurementDropped(dropped);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  EXPECT_EQ(vdt::test::readFile(copy), vdt::test::readFile(dropped));
  ASSERT_GE(rebuilt.count(), 1);
  EXPECT_EQ(rebuilt.first().at(0).value<WorkflowKind>(), WorkflowKind::PrinterQA);
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Dropped.mxf"));
  EXPECT_EQ(model->printerQAInfo()->referenceFileName, QStringLiteral("Dropped.mxf"));
  EXPECT_EQ(list->currentText(), QStringLiteral("Dropped.mxf"));
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last(), (QVariantList{9, true}));

  list->setCurrentIndex(list->findText(QStringLiteral("Missing.mxf")));
  EXPECT_EQ(boxes, QStringList{QStringLiteral(
                       "The selected reference file does not include all colors found in the selected control wedge.")});
  EXPECT_TRUE(referencePage->currentReferenceFileName().isEmpty());
  EXPECT_EQ(green.last(), (QVariantList{9, false}));
  boxes.clear();
  list->setCurrentIndex(list->findText(QStringLiteral("Dropped.mxf")));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Dropped.mxf"));
  EXPECT_EQ(green.last(), (QVariantList{9, true}));

  // Dropped again, changed, over its copy: asked first; No keeps the copy
  // and the reference, Yes replaces the copy and takes it.
  {
    QFile file(dropped);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
  }
  const QByteArray kept = vdt::test::readFile(copy);
  answer = false;
  referencePage->onMeasurementDropped(dropped);
  EXPECT_EQ(questions, QStringList{"<Dropped.mxf> already exists.\nOverwite?"});
  EXPECT_EQ(vdt::test::readFile(copy), kept);
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Dropped.mxf"));
  answer = true;
  questions.clear();
  referencePage->onMeasurementDropped(dropped);
  EXPECT_EQ(questions, QStringList{"<Dropped.mxf> already exists.\nOverwite?"});
  EXPECT_EQ(vdt::test::readFile(copy), vdt::test::readFile(dropped));
  EXPECT_EQ(list->currentText(), QStringLiteral("Dropped.mxf"));
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Dropped.mxf"));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintQAPages, AnEmptyReferenceFolderIsToldOncePerRefill) {
  // A name announced by the model: one warning, nothing loaded.
  QSignalSpy selected(referencePage, &ReferenceQASettingsView::sgReferenceFileSelected);
  referencePage->onReferenceChartNameChanged(QStringLiteral("/somewhere/Gone.mxf"));
  EXPECT_EQ(boxes, QStringList{"No Reference measurements available"});
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(referencePage->currentReferenceFileName(), QStringLiteral("Gone.mxf"));
  EXPECT_EQ(referencePage->form()->_referenceMeasurementComboBox->count(), 0);
  // Showing the page tells it again.
  boxes.clear();
  referencePage->show();
  EXPECT_EQ(boxes, QStringList{"No Reference measurements available"});
  EXPECT_TRUE(referencePage->form()->_analysisCriteriaWidget->isHidden());
  referencePage->hide();
}

// A reference read under M0, M1 and M2 in a file of the first layout (as the
// program ships its references) is judged in M2 until the user picks
// another: the page offers its conditions with M2 chosen and does not fall
// back to the first of them when it is shown.
TEST_F(PrintQAPages, TheReferenceKeepsItsConditionWhenThePageShowsIt) {
  chooseWedge(8);
  TestChartInfo taken;
  taken.colorSpace = 1;
  QList<KvCT::Patch> reference;
  for (const KvCT::Patch& patch : model->wedgeChart()->getCorePatches()) reference << measuredPatch(patch, 50);
  taken.setCorePatches(reference);
  taken.setCalibrationStandard(1, WorkflowKind::PrinterQA);
  {
    std::unique_ptr<Cxf3MeasurementFile> writer(
        Cxf3MeasurementFile::create(QDir(referenceFolder).filePath("Taken in M2.mxf"), true, 2));
    ASSERT_TRUE(writer && writer->saveChart(taken));
  }
  chooseReferenceOverTheWedge(QStringLiteral("Taken in M2.mxf"));
  ASSERT_EQ(model->printerQAInfo()->referenceFileName, QStringLiteral("Taken in M2.mxf"));
  ASSERT_EQ(model->referenceMeasurementCondition(), int(eIlluminationM2));
  referencePage->show();
  EXPECT_EQ(model->referenceMeasurementCondition(), int(eIlluminationM2));
  IlluminationConditionWidget* conditions = referencePage->form()->illumWidget;
  EXPECT_EQ(conditions->measurementConditions().size(), 3);
  EXPECT_EQ(conditions->selectedCondition(), int(eIlluminationM2));
  EXPECT_EQ(conditions->_dualConditionCbx->currentText(), QStringLiteral("M2 (UV Excluded)"));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  referencePage->hide();
}

// The measurement-condition mismatch the workflow reports is read whole
// under the reference's conditions, in the page area of the walks' window
// (the left pane beside it) and of the window's least width.
TEST_F(PrintQAPages, TheConditionMismatchIsShownWholeInThePageAreaOfTheSmallWindows) {
  chooseWedge(8);
  QList<KvCT::Patch> reference;
  for (const KvCT::Patch& patch : model->wedgeChart()->getCorePatches()) reference << measuredPatch(patch, 50);
  saveReference(QDir(referenceFolder).filePath("Reference.mxf"), reference);
  chooseReferenceOverTheWedge(QStringLiteral("Reference.mxf"));
  ASSERT_EQ(model->printerQAInfo()->referenceFileName, QStringLiteral("Reference.mxf"));
  WorkFlow::withCurrent([](WorkFlow* workflow) {
    ASSERT_NE(workflow, nullptr);
    workflow->setMismatchCheckEnabled(false);
    workflow->setMeasurementCondition(0, 2);
    workflow->setMeasurementCondition(1, 0);
    ASSERT_FALSE(workflow->mismatchMessage.isEmpty());
  });
  referencePage->onUpdateView();
  QLabel* warning = referencePage->form()->illumWidget->findChild<QLabel*>(QStringLiteral("statusMessage"));
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->text().contains(QStringLiteral("Optical Brightening Agents")));
  QWidget* home = referencePage->parentWidget();
  QScrollArea area;
  ASSERT_TRUE(vdt::test::holdInPageArea(area, referencePage, QStringLiteral(PROGRAM_STYLE_SHEET)));
  for (const QSize room : {QSize(885, 600), QSize(820, 590)}) {
    const QStringList faults =
        vdt::test::faultsInPageArea(area, *referencePage, room, {warning}, [] { QCoreApplication::processEvents(); });
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << room.width() << " x " << room.height();
  }
  area.takeWidget();
  referencePage->setParent(home);
  WorkFlow::withCurrent([](WorkFlow* workflow) { workflow->clearMismatchMessage(); });
}
