// The patch-set editor as the program runs it: entered through the main
// frame's workflow start, a set typed into its table (Tab appends), saved
// and loaded back through the frame's Save and Load buttons.
#include "app/tests/MainFrameTestPages.h"
#include "widgets/ChartFileDialog.h"
#include "formats/cxf3/CxfWrapper.h"
#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace patchseteditorframetest {

using namespace patchsettest;

// Types five RGB patches, then saves, clears and reloads them once per file kind. The second round
// saves what the first one loaded, yet both are compared with the values first typed, so losses
// from the two formats would add up.
TEST(PatchSetEditorInFrame, ATypedRgbSetReloadsEqualFromTabDelimitedAndCgats) {
  QStringList boxes;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
    boxes << title + QStringLiteral("|") + text;
  });
  // Answers yes to every question; clearing the patches asks one, and a no would keep them.
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("patchseteditorframe"));
  QString chosenPath, chosenFilter;
  // Captures the path and filter by reference, so each click on Save or Load gets the values set
  // just before it.
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString* filter) {
    if (filter) *filter = chosenFilter;
    return chosenPath;
  });
  mainframetest::MainFrameTestWorld world;
  TestChartWrapper wrapper;
  world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
  auto frame = std::make_unique<MainFrame>(world.modelFactory.get(), world.displayFactory.get(), nullptr);
  auto* model = frame->pages().patchSetEditorModel.data();
  auto* view = frame->pages().patchSetEditorView.data();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(view, nullptr);
  frame->show();
  frame->startWorkflow(WorkflowKind::PatchSetEditor, 0);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->isVisible(); }));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PatchSetEditor);
  EXPECT_EQ(view->form().cbColorSpace->currentText(), QStringLiteral("RGB Printer"));

  // Typed: one patch added, its row filled, Tab past the end appends the
  // next, and so on.
  QTableWidget* table = view->form().tableWidget;
  view->form()._btnAddPatch->click();
  // The rows cover both ends of the range, a fraction, and three different channel values that
  // would expose swapped channels.
  const double typed[5][3] = {{255, 0, 0}, {0, 128.5, 0}, {10, 20, 30}, {255, 255, 255}, {0, 0, 0}};
  for (int row = 0; row < 5; ++row) {
    // Column 0 is the swatch, so channel k sits in column k + 1.
    for (int k = 0; k < 3; ++k) table->item(row, k + 1)->setText(QString::number(typed[row][k]));
    // One patch was added by the button and four Tabs append the rest; a Tab on the last row would
    // make a sixth.
    if (row < 4) {
      table->setFocus();
      table->setCurrentCell(row, 3);
      QTest::keyClick(table, Qt::Key_Tab);
    }
  }
  ASSERT_EQ(model->corePatches().size(), 5);
  // Taken before anything is cleared, as the reference for both rounds.
  const Targets written = targetsOf(model->corePatches(), KvCT::KvCS_RGB);
  auto* save = frame->findChild<QPushButton*>(QStringLiteral("_saveButton"));
  auto* load = frame->findChild<QPushButton*>(QStringLiteral("_importButton"));
  ASSERT_NE(save, nullptr);
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(save->isEnabled());

  const struct {
    const char* name;
    const char* saveFilter;
    const char* loadFilter;
    // The allowed difference per channel is wider for CGATS, 0.01 against 0.001.
    double tolerance;
  } kinds[] = {{"Typed.txt", "Tab Delimited Text files (TDT) (*.txt)", "Tab Delimited Text files (TDT) (*.txt)", 1e-3},
               {"TypedCgats.txt", "Ondrana CGATS(*.txt)", "CGATS files (*.txt)", 0.01}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    chosenPath = folder + QLatin1Char('/') + QLatin1String(k.name);
    chosenFilter = QLatin1String(k.saveFilter);
    save->click();
    ASSERT_TRUE(QFile::exists(chosenPath)) << boxes.join('\n').toStdString();
    // Empties the set first, so the patches compared below can only come from the load.
    view->form()._btnClearPatches->click();
    ASSERT_TRUE(model->corePatches().isEmpty());
    chosenFilter = QLatin1String(k.loadFilter);
    load->click();
    // The list is never emptied, so a message from any earlier step fails here too.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(sameTargets(targetsOf(model->corePatches(), KvCT::KvCS_RGB), written, k.tolerance));
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  }
  // The frame goes before the handlers are reset. The presenter and chooser refer to locals of
  // this test, so they must not stay installed for later tests.
  frame.reset();
  ChartFileDialog::setChooser({});
  MessagePresenter::setPresenter({});
  MessagePresenter::setAsker({});
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

} // namespace patchseteditorframetest
