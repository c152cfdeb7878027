// The reference page: what it shows of the reference in force, the choice
// of another file by the dialog or by a drop, and where the close-up goes.

#include "settings/OndranaSettings.h"
#include "app/MainFramePageMakers.h"
#include "scanner/tests/ScannedTargetSupport.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/tests/ScannerWorkflowSupport.h"
#include "widgets/WorkflowFileDialog.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace scannerworkflowtest;
using namespace scantargettest;

class ScannerReferencePage : public ::testing::Test {
 protected:
  void SetUp() override {
    page.reset(framepages::makeScannerReferenceView(nullptr));
    ASSERT_NE(page, nullptr);
    QObject::connect(page.get(), &ScannerReferenceView::sgWorkflowStepSetGreen, page.get(),
                     [this](Step step, bool green) { marks << qMakePair(toNumber(step), green); });
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    page.reset();
  }
  ScannerProfileWorkflow* workflowWith(int imageType, int patchCount) {
    ScannerProfileWorkflow* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
    workflow->setTargetImage(targetOfKind(imageType));
    workflow->setPatches(rgbPatches(patchCount));
    return workflow;
  }
  void choose(const QString& path) {
    WorkflowFileDialog::setChooser(
        [this, path](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString& folder, const QString& filter) {
          asked << folder << filter;
          return path;
        });
  }
  QStringList labels() const {
    return {page->ui.lblReferenceFileName->text(), page->ui.lblReferenceTargetType->text(),
            page->ui.lblReferenceTargetName->text(), page->ui.lblReferenceFileDate->text()};
  }

  MessageRecorder boxes;
  std::unique_ptr<ScannerReferenceView> page;
  QList<QPair<int, bool>> marks;
  QStringList asked;
};

TEST_F(ScannerReferencePage, BuiltInTabulaReferenceInForce) {
  ScannerReferenceModel::installBuiltInReferences(QStringLiteral(VDT_BUNDLE_ROOT
                                                                 "/Verdanto Display.app/Contents/Resources"));
  ScannerProfileWorkflow* workflow = workflowWith(0, 24);
  workflow->loadDefaultReference(0);
  page->show();
  EXPECT_EQ(page->ui.lblReferenceFileName->text(), QStringLiteral("Tabula24.txt"));
  EXPECT_EQ(page->ui.lblReferenceTargetType->text(), TargetImage::nameForType(0));
  EXPECT_FALSE(page->ui.btnSelectReference->isVisible());
  ASSERT_FALSE(marks.isEmpty());
  EXPECT_EQ(marks.last(), qMakePair(54, true));
  // No image in the scene: the drop hint.
  EXPECT_EQ(page->ui.stackedWidget->currentWidget(), page->ui.loadImagePage);
}

TEST_F(ScannerReferencePage, NoReferenceShowsQuestionMarks) {
  workflowWith(2, 288);
  page->show();
  EXPECT_EQ(labels(), (QStringList{"?", "?", "", "?"}));
  EXPECT_TRUE(page->ui.btnSelectReference->isVisible());
  EXPECT_EQ(marks.last(), qMakePair(54, false));
}

TEST_F(ScannerReferencePage, ChosenReferenceStoredUnderTheImagesKind) {
  const struct {
    int imageType;
    const char* file;
    const char* key;
  } cases[] = {{8, "Varnholt_T2301_4x5.IT8", "Varnholt 4x5 Transmissive Reference File"},
               {14, "HCT_T4x5_2301.txt", "HutchColor HCT Transmissive Reference File"},
               {2, "R2301_DRVR_Korvel.txt", "Korvel Reflective Reference File"}};
  for (const auto& c : cases) {
    const int patches = c.imageType == 14 ? 638 : 288;
    ScannerProfileWorkflow* workflow = workflowWith(c.imageType, patches);
    choose(referencePath(c.file));
    asked.clear();
    marks.clear();
    page->show();
    page->ui.btnSelectReference->click();
    EXPECT_EQ(asked, (QStringList{WorkspaceUtilities::scannerReferenceFilesPath(c.imageType),
                                  WorkspaceUtilities::scannerReferenceFileFilter(c.imageType)}));
    EXPECT_EQ(OndranaSettings::instance()->value(QString::fromUtf8(c.key)).toString(), referencePath(c.file))
        << c.key;
    // The model takes the image's kind, although a Varnholt file says 9.
    EXPECT_EQ(workflow->referenceModel().targetType(), c.imageType);
    EXPECT_EQ(page->ui.lblReferenceFileName->text(), QString::fromUtf8(c.file));
    EXPECT_EQ(marks.last(), qMakePair(54, true)) << c.file;
    page->hide();
    OndranaSettings::instance()->remove(QString::fromUtf8(c.key));
  }
}

TEST_F(ScannerReferencePage, RefusedCancelledAndWithoutImage) {
  // Without an image the user is sent to the load page.
  startScannerWorkflow(WorkflowKind::ScannerProfile);
  page->ui.btnSelectReference->click();
  EXPECT_EQ(boxes.texts, QStringList{"You must first load a scanned target image on the Load Target page."});

  // A cancelled dialog changes nothing and says nothing.
  ScannerProfileWorkflow* workflow = workflowWith(7, 288);
  page->show();
  marks.clear();
  choose(QString());
  page->ui.btnSelectReference->click();
  EXPECT_TRUE(marks.isEmpty());

  // A reference of another kind: the warning with the load's text.
  boxes.texts.clear();
  choose(referencePath("Varnholt_T2301_4x5.IT8"));
  page->ui.btnSelectReference->click();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].endsWith(QStringLiteral("Reference target type: 9\n   Loaded target type: 7")));
  EXPECT_EQ(marks.last(), qMakePair(54, false));
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
  EXPECT_TRUE(OndranaSettings::instance()->value(QStringLiteral("Varnholt Reflective Reference File")).isNull());
}

// A 24-patch reference sheet of a target no kind names reads, but scanner
// profiling cannot find its patches on a scan: the warning names the type
// and says why, and nothing is taken.
TEST_F(ScannerReferencePage, AReferenceOfAnUnlistedTargetIsRefusedWithTheReason) {
  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  page->show();
  marks.clear();
  const QString sheet = QStringLiteral(CGATS_FOREIGN_DATA "/checker24-reference.txt");
  choose(sheet);
  page->ui.btnSelectReference->click();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(
      QStringLiteral("The reference file is for a target type this program does not know: Pocket checker 24, "
                     "batch 2611\n\n")))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("it finds the patches on the scan by that target's layout")))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].endsWith(sheet));
  EXPECT_EQ(labels(), (QStringList{"?", "?", "", "?"}));
  EXPECT_EQ(marks.last(), qMakePair(54, false));
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
  EXPECT_FALSE(workflow->hasReferenceColors());
  EXPECT_TRUE(OndranaSettings::instance()->value(QStringLiteral("Korvel Reflective Reference File")).isNull());
}

TEST_F(ScannerReferencePage, DroppedFileIsTakenAsTheReference) {
  ScannerProfileWorkflow* workflow = workflowWith(2, 288);
  page->show();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(referenceFile(2))});
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the page: outside a real drag the application would not
  // deliver it.
  static_cast<QObject&>(*page).event(&drop);
  EXPECT_TRUE(workflow->referenceModel().isLoaded());
  EXPECT_EQ(page->ui.lblReferenceFileName->text(), QFileInfo(referenceFile(2)).fileName());
  OndranaSettings::instance()->remove(QStringLiteral("Korvel Reflective Reference File"));
}

TEST_F(ScannerReferencePage, CloseUpOriginByKind) {
  const QList<QPoint> corners{{100, 100}, {900, 100}, {100, 600}, {900, 600}};
  const struct {
    int type;
    QPoint origin;
  } cases[] = {{4, {50, 730}}, {2, {50, 730}}, {7, {650, 740}}, {10, {450, 740}}, {11, {500, 690}},
               {13, {-150, 740}}, {8, {0, 0}}, {0, {0, 0}}};
  for (const auto& c : cases) {
    ScannerProfileWorkflow* workflow = workflowWith(c.type, 24);
    workflow->targetImage()->cropPoints = corners;
    EXPECT_EQ(page->getFocusRectangleOrigin(), c.origin) << c.type;
  }
  // Without four crop points: the foot of the image (none here).
  ScannerProfileWorkflow* workflow = workflowWith(4, 24);
  EXPECT_EQ(page->getFocusRectangleOrigin(), QPoint(0, 0));
  EXPECT_TRUE(workflow->targetImage()->cropPoints.isEmpty());
}

}  // namespace
