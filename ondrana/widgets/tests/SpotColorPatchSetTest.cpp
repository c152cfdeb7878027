#include "widgets/SpotColorPatchSetModel.h"
#include "ExportedFunctions.h"
#include "analysis/AnalysisRegistration.h"
#include "widgets/SpotColorPatchSetView.h"

#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "core/CalibrationStandardNames.h"
#include "widgets/ColorSample.h"
#include "analysis/DataAnalysisModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGraphicsScene>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>

using cxfimporttest::mainLogHas;
using cxfimporttest::sampleSpectra;
using cxfimporttest::writeMeasurementFile;

namespace {

struct SpotTestMessage {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

auto& spotTestEngine() { return vdt::binder::vantor(); }

QByteArray spotTestLabBytes(double l, double a, double b) {
  const double lab[3] = {l, a, b};
  int64_t error = 0;
  const int64_t color = spotTestEngine().call(VDT_FN(KvColorCreate), lab, 3, 1, int64_t(0), &error);
  const int64_t size =
      spotTestEngine().call(VDT_FN(KvColorCopyData), color, nullptr, 0, &error);
  QByteArray bytes(int(size), '\0');
  spotTestEngine().call(VDT_FN(KvColorCopyData), color, bytes.data(), size,
                        &error);
  spotTestEngine().call(VDT_FN(KvColorRelease), color);
  return bytes;
}

class SpotColorPatchSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cxfimporttest::loadEngines();
    ASSERT_TRUE(spotTestEngine().available());
    folder_ = vdt::test::makeTempFolder(QStringLiteral("spotcolors"));
    profile_ = folder_ + "/srgb.icc";
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(srgb, profile_.toLocal8Bit().constData()));
    cmsCloseProfile(srgb);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { messages_.append({kind, title, text}); });
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
    model_.setTargetColorProfilePath(profile_);
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    SpotColorPatchSetView::setFileChooser({});
  }

  QString colourFile(const QString& name, int count) {
    return writeMeasurementFile(name, sampleSpectra(count), QStringLiteral("KvGA"));
  }

  static bool dropOn(SpotColorPatchSetView& view, const QMimeData& mime) {
    auto* area = view.findChild<DropAreaWidget*>(QStringLiteral("_spotDropAreaWidget"));
    if (!area)
      return false;
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent drop(QPointF(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    return drop.isAccepted();
  }

  static int currentPage(SpotColorPatchSetView& view) {
    return view.findChild<QStackedWidget*>(QStringLiteral("_spotStackWidget"))->currentIndex();
  }
  static bool removeEnabled(SpotColorPatchSetView& view) {
    return view.findChild<QPushButton*>(QStringLiteral("_removeSpotBtn"))->isEnabled();
  }
  static QList<ColorSample*> samples(SpotColorPatchSetView& view) {
    QList<ColorSample*> result;
    for (QGraphicsItem* item : view.scene()->items())
      if (auto* sample = dynamic_cast<ColorSample*>(item))
        result.append(sample);
    std::sort(result.begin(), result.end(), [](ColorSample* a, ColorSample* b) {
      return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
    });
    return result;
  }

  QString folder_;
  QString profile_;
  QList<SpotTestMessage> messages_;
  SpotColorPatchSetModel model_{nullptr};
};

TEST_F(SpotColorPatchSetTest, FilesAddUpAndTheSetIsNamedAfterTheLastCompleteBaseName) {
  SpotColorPatchSetView view(&model_);
  QSignalSpy changed(&model_, &BasePatchSetModel::sgPatchesChanged);
  view.loadFile(colourFile(QStringLiteral("first.cxf"), 3));
  EXPECT_EQ(model_.patchSetName(), "first");
  view.loadFile(colourFile(QStringLiteral("book.old.cxf"), 2));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(model_.patches().size(), 5);
  EXPECT_EQ(model_.testChartInfo()->getSpotColors().size(), 5);
  EXPECT_EQ(model_.patchSetName(), "book.old");
  EXPECT_EQ(model_.testChartInfo()->getCalibrationStandard(), int(kCalibrationStandardKvGA));
  // Each patch: the spectrum first, then L*a*b* and its device colour.
  KvCT::ColorValue* first = nullptr;
  ASSERT_TRUE(model_.patches()[0].targetColor(first));
  EXPECT_EQ(first->colorSpace(), KvCT::KvCS_Spectral);
  KvCT::ColorValue* device = nullptr;
  EXPECT_TRUE(model_.patches()[4].targetColor(KvCT::KvCS_RGB, device));
  EXPECT_TRUE(messages_.isEmpty());
}

// Five patches: a = 2, three columns of 3333 on the display page.
TEST_F(SpotColorPatchSetTest, PageShowsTheSpotPatchesAsASquareGrid) {
  SpotColorPatchSetView view(&model_);
  QSignalSpy announced(&view, &BasePatchSetView::sgViewPatchesChanged);
  EXPECT_EQ(currentPage(view), SpotColorPatchSetView::kHintPage);
  view.loadFile(colourFile(QStringLiteral("grid.cxf"), 5));
  const QList<ColorSample*> items = samples(view);
  ASSERT_EQ(items.size(), 5);
  const QPointF places[] = {{0, 0}, {3333, 0}, {6666, 0}, {0, 3333}, {3333, 3333}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i]->pos(), places[i]) << i;
    EXPECT_EQ(items[i]->size(), 3333) << i;
  }
  EXPECT_EQ(currentPage(view), SpotColorPatchSetView::kDisplayPage);
  EXPECT_TRUE(removeEnabled(view));
  ASSERT_EQ(announced.count(), 1);
  EXPECT_EQ(announced.first().first().toString(), "grid");

  view.on__removeSpotBtn_clicked();
  EXPECT_TRUE(model_.patches().isEmpty());
  EXPECT_TRUE(model_.testChartInfo()->getSpotColors().isEmpty());
  EXPECT_TRUE(samples(view).isEmpty());
  EXPECT_EQ(currentPage(view), SpotColorPatchSetView::kHintPage);
  EXPECT_FALSE(removeEnabled(view));
  EXPECT_EQ(announced.count(), 2);
  EXPECT_EQ(announced.last().first().toString(), "");
}

TEST_F(SpotColorPatchSetTest, DroppedColoursAfterAFileKeepItsColoursAndRenameTheSet) {
  SpotColorPatchSetView view(&model_);
  view.loadFile(colourFile(QStringLiteral("file.cxf"), 2));
  QMimeData mime;
  mime.setData(QLatin1String(kDropAreaColorArrayMimeType),
               dropAreaColorArrayPlist({spotTestLabBytes(50, 10, -20), spotTestLabBytes(70, -5, 30),
                                        spotTestLabBytes(30, 0, 0)}));
  ASSERT_TRUE(dropOn(view, mime));
  EXPECT_EQ(model_.patches().size(), 5);
  EXPECT_EQ(model_.patchSetName(), "Spot Colors");
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(model_.patches()[2].targetColor(lab));
  EXPECT_EQ(lab->colorSpace(), KvCT::KvCS_Lab);
  KvCT::ColorValue* device = nullptr;
  EXPECT_TRUE(model_.patches()[2].targetColor(KvCT::KvCS_RGB, device));
  EXPECT_EQ(samples(view).size(), 5);
  EXPECT_TRUE(messages_.isEmpty());

  // One bad element refuses the whole array: nothing is added.
  QMimeData bad;
  bad.setData(QLatin1String(kDropAreaColorArrayMimeType),
              dropAreaColorArrayPlist({spotTestLabBytes(40, 1, 1), QByteArray("not a colour")}));
  dropOn(view, bad);
  EXPECT_EQ(model_.patches().size(), 5);
}

TEST_F(SpotColorPatchSetTest, RefusedInputLeavesThePatchesAndClearsTheName) {
  SpotColorPatchSetView view(&model_);
  view.loadFile(colourFile(QStringLiteral("kept.cxf"), 2));
  QSignalSpy changed(&model_, &BasePatchSetModel::sgPatchesChanged);

  const QString foreign = folder_ + "/notes.cxf";
  QFile file(foreign);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no colours here");
  file.close();
  view.loadFile(foreign);
  EXPECT_EQ(model_.patches().size(), 2);
  EXPECT_EQ(model_.patchSetName(), "");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(mainLogHas("Error loading patch file : " + foreign));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessagePresenter::Kind::Information);
  EXPECT_EQ(messages_[0].title, "Error");
  EXPECT_EQ(messages_[0].text, "Unable to extract color(s) from file notes.cxf");

  // No colour at all is a refused drop too.
  KvColorVec_t none;
  view.on__spotDropAreaWidget_colorsDropped(none);
  EXPECT_EQ(model_.patches().size(), 2);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(mainLogHas("Error loading spot patches"));
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1].text, "Unable to extract color(s)");

  // An empty path does nothing at all.
  view.loadFile(QString());
  EXPECT_EQ(messages_.size(), 2);
}

TEST_F(SpotColorPatchSetTest, OnlyTheFirstOfSeveralDroppedFilesIsLoaded) {
  SpotColorPatchSetView view(&model_);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(colourFile(QStringLiteral("one.cxf"), 1)),
                QUrl::fromLocalFile(colourFile(QStringLiteral("two.cxf"), 3))});
  ASSERT_TRUE(dropOn(view, mime));
  EXPECT_EQ(model_.patches().size(), 1);
  EXPECT_EQ(model_.patchSetName(), "one");
}

TEST_F(SpotColorPatchSetTest, ANewProfileAloneChangesNothingOnThePage) {
  SpotColorPatchSetView view(&model_);
  view.loadFile(colourFile(QStringLiteral("stay.cxf"), 2));
  const QList<ColorSample*> before = samples(view);
  QSignalSpy changed(&model_, &BasePatchSetModel::sgPatchesChanged);
  const QString other = folder_ + "/other.icc";
  model_.setTargetColorProfilePath(other);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(model_.testChartInfo()->getOptimizeProfile(), other);
  EXPECT_EQ(samples(view), before);
}

TEST_F(SpotColorPatchSetTest, SetPatchesReplacesTheSpotColours) {
  SpotColorPatchSetView view(&model_);
  view.loadFile(colourFile(QStringLiteral("old.cxf"), 3));
  KvCT::PatchList_t replacement;
  replacement << model_.patches()[1];
  QSignalSpy changed(&model_, &BasePatchSetModel::sgPatchesChanged);
  model_.setPatches(replacement, QStringLiteral("kept list"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model_.patches().size(), 1);
  EXPECT_EQ(model_.patchSetName(), "kept list");
  EXPECT_EQ(samples(view).size(), 1);
  model_.clearPatches(false);
  EXPECT_TRUE(model_.patches().isEmpty());
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(SpotColorPatchSetTest, LoadButtonStartsInTheSpotColourFolderAndRemembersTheChosenOne) {
  SpotColorPatchSetView view(&model_);
  QStringList folders;
  QString answer = colourFile(QStringLiteral("chosen.cxf"), 2);
  SpotColorPatchSetView::setFileChooser(
      [&](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
        EXPECT_EQ(caption, "Select a CxF File");
        EXPECT_EQ(filter, "CxF Library (*.cxf )");
        folders << folder;
        return answer;
      });
  view.on__loadSpotBtn_clicked();
  EXPECT_EQ(model_.patches().size(), 2);
  const QString chosenFolder = QFileInfo(answer).dir().canonicalPath();
  EXPECT_EQ(view.lastFolder(), chosenFolder);
  answer.clear();
  view.on__loadSpotBtn_clicked();
  EXPECT_EQ(model_.patches().size(), 2);
  EXPECT_EQ(view.lastFolder(), "");
  view.on__loadSpotBtn_clicked();
  ASSERT_EQ(folders.size(), 3);
  EXPECT_EQ(folders[0], WorkspaceUtilities::spotColorsPath());
  EXPECT_EQ(folders[1], chosenFolder);
  EXPECT_EQ(folders[2], WorkspaceUtilities::spotColorsPath());
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(SpotColorPatchSetTest, FormCarriesTheHintAndButtonTexts) {
  SpotColorPatchSetView view(&model_);
  EXPECT_EQ(view.windowTitle(), "Form");
  auto* hint = view.findChild<QLabel*>(QStringLiteral("spotDropHintLbl"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), QString::fromUtf8("To add patches, either drop them from\n\nMARLUNE® Color Manager\n\nor click "
                                            "the button below to load them from a CxF file."));
  EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("_loadSpotBtn"))->text(), "Load spot colors...");
  EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("_removeSpotBtn"))->text(), "Remove all spot colors");
  EXPECT_EQ(QPixmap(QStringLiteral(":/DropSpotHint_144x39.png")).size(), QSize(144, 39));
}

// Display QA (10) and projector QA (12) compare spot colours under M2: data
// set B's condition becomes 2 when the data-analysis model exists.
TEST_F(SpotColorPatchSetTest, DisplayAndProjectorQASelectM2ForDataSetB) {
  // The analysis learns the condition through the hook the program's start fills.
  registerAnalysisServices();
  struct Case {
    int kind;
    bool withModel;
    int expected;
  };
  const Case cases[] = {{10, true, 2}, {12, true, 2}, {6, true, -1}, {11, true, -1}, {10, false, -1}};
  for (const Case& c : cases) {
    WorkFlow* workflow = WorkFlow::createInstance(WorkflowKind::DataAnalysis);
    ASSERT_NE(workflow, nullptr);
    workflow->setMismatchCheckEnabled(false);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 0);
    DataAnalysisModel analysis(nullptr, nullptr, nullptr, nullptr);
    DataAnalysisModel::setInstance(c.withModel ? &analysis : nullptr);
    SpotColorPatchSetModel model(nullptr);
    model.setTargetColorProfilePath(profile_);
    ASSERT_TRUE(model.loadFile(colourFile(QStringLiteral("qa.cxf"), 1))) << c.kind;
    EXPECT_EQ(analysis.getSelectedMeasurementCondition(2), c.expected) << c.kind << " " << c.withModel;
    EXPECT_EQ(analysis.getSelectedMeasurementCondition(1), -1) << c.kind;
    DataAnalysisModel::setInstance(nullptr);
  }
  WorkFlow::createInstance(WorkflowKind::Unknown);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
}

}  // namespace
