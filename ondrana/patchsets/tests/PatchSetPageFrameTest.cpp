// The patch-set page as the user meets it in the program's main frame:
// Printer Profiling entered through the frame, the set made on the page,
// saved through the frame's Save button in every patch-set file kind and
// brought back by dropping the files on the workflow pane and by the Load
// button.
#include "widgets/ColorChartView.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "widgets/ColorSample.h"
#include "patchsets/tests/PatchSetPageTestSupport.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "workflow/WorkFlow.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

namespace patchsetpageframetest {

using patchsetpagetest::PatchSetPage;
using namespace patchsettest;

int samplesIn(ColorChartView* view) {
  int count = 0;
  for (QGraphicsItem* item : view->scene()->items())
    if (dynamic_cast<ColorSample*>(item)) ++count;
  return count;
}

// What a file dragged from the desktop onto the workflow pane brings.
void dropOn(QObject* target, const QString& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Straight to the widget: the application's dispatch of a drop expects a
  // running drag.
  target->event(&drop);
}

TEST_F(PatchSetPage, AThousandPatchesWithinInk300MadeOnThePageSaveAndReloadThroughTheFrame) {
  frame->resize(1600, 1000);
  frame->show();
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  ASSERT_EQ(WorkFlow::currentType(), 6);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->isVisible(); })) << "step 6 shows the page";

  // The user sets the ink limit, then the count.
  type(ui()._inkLimitingTss, QStringLiteral("300"));
  EXPECT_EQ(model->getInkLimit(), 300);
  type(ui()._numberPatchesTss, QStringLiteral("1000"));
  EXPECT_EQ(model->requestedNumberOfPatches(), 1000);
  const Targets written = targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK);
  ASSERT_GE(written.size(), 900);
  ASSERT_LE(written.size(), 1000);
  for (const std::vector<double>& cmyk : written) {
    ASSERT_EQ(cmyk.size(), 4u);
    ASSERT_LE(cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3], 300.0 + 1e-6);
  }
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return samplesIn(view->allPatches()) == written.size(); }));
  EXPECT_EQ(samplesIn(view->generatedPatches()), written.size());
  EXPECT_EQ(ui()._patchSetLabel->text(), chart().getTitle());
  EXPECT_TRUE(ui()._patchSmallCountWarningLabel->isHidden());
  EXPECT_EQ(ui()._inkLimitingTss->lineEdit()->text(), QStringLiteral("300"));
  view->grab().save(vdt::test::picturePath(QStringLiteral("patchset-page-1000.png")));

  const struct {
    const char* filter;
    const char* name;
    double tolerance;
  } kinds[] = {{"Patch set files (*.pxf)", "Press.pxf", 1e-6},
               {"Cxf files (*.cxf)", "Press.cxf", 1e-6},
               {"Ondrana CGATS(*.txt)", "Press.txt", 0.01}};
  const QString assets = WorkspaceUtilities::patchSetsPath(1);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    answer = assets + QLatin1String(k.name);
    answerFilter = QLatin1String(k.filter);
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "sgSaveButtonPressed", Q_ARG(Step, Step::PatchSet)));
    ASSERT_TRUE(QFileInfo::exists(answer));
    EXPECT_EQ(ui()._patchSetLabel->text(), QStringLiteral("Press"));
  }

  QObject* pane = frame->pages().workflowView->metaInfoReceiver();
  ASSERT_NE(pane, nullptr);
  boxes.clear();
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    type(ui()._numberPatchesTss, QStringLiteral("100"));
    ASSERT_LT(chart().getNumberCorePatches(), 200);
    const QString path = assets + QLatin1String(k.name);
    if (QFileInfo(path).suffix() == QLatin1String("cxf")) {
      // Not taken by the pane: the Load button reads it.
      answer = path;
      ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "sgImportButtonPressed", Q_ARG(Step, Step::PatchSet)));
    } else {
      dropOn(pane, path);
    }
    EXPECT_TRUE(sameTargets(targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK), written, k.tolerance));
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return samplesIn(view->allPatches()) == written.size(); }));
    EXPECT_EQ(ui()._patchSetLabel->text(), chart().getTitle());
  }
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  // CGATS comes back protected: the generator is locked on the page.
  EXPECT_TRUE(model->isWriteProtected());
  EXPECT_FALSE(ui()._numberOfPatchesButton->isEnabled());
  view->grab().save(vdt::test::picturePath(QStringLiteral("patchset-page-cgats.png")));
}

} // namespace patchsetpageframetest
