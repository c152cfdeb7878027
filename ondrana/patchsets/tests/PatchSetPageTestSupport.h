/*
 * Drives the patch-set page inside a complete MainFrame, with no person needed to answer boxes or
 * dialogs. SetUp installs the static callbacks before it builds the frame, so whatever the page
 * says or asks from then on ends up in boxes and dialogs, and then takes model and view from the
 * frame's pages. A test sets answer and answerFilter before the action that opens a file dialog.
 * TearDown removes the callbacks again, because they capture the fixture.
 */
#pragma once
// The patch-set page as the program makes it: the frame over the shared
// chart record, the page from its registration, message boxes and file
// dialogs answered by the test.

#include "app/tests/MainFrameTestPages.h"
#include "widgets/ChartFileDialog.h"
#include "formats/cxf3/CxfWrapper.h"
#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace patchsetpagetest {

class PatchSetPage : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    // Questions get false and are not recorded. A test that needs another answer installs its own
    // asker over this one.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString* selectedFilter) {
      dialogs << QStringList{mode == ChartFileDialog::Mode::Open ? "open" : "save", caption, path, filters};
      if (selectedFilter) *selectedFilter = answerFilter;
      return answer;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("patchsetpage"));
    world.modelFactory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), world.displayFactory.get(), nullptr);
    model = frame->pages().patchSetModel.data();
    view = frame->pages().patchSetView.data();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // The frame goes while the callbacks are still set, so a message raised as it closes still
    // lands in boxes.
    frame.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ChartFileDialog::setChooser({});
    // The workflow type is static and would otherwise carry over into the next test.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  TestChartInfo& chart() { return world.modelFactory->testChartInfo(); }
  QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
  const Ui::patchSetForm& ui() const { return view->form(); }

  // Types the text into the slider's field and presses Return, as a user does.
  static void type(TobrenStyleSliderWidget* slider, const QString& text) {
    QLineEdit* edit = slider->lineEdit();
    edit->setFocus();
    // With the old text selected, the typed text replaces it instead of joining it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  mainframetest::MainFrameTestWorld world;
  TestChartWrapper wrapper;
  std::unique_ptr<MainFrame> frame;
  PatchSetModel* model = nullptr;
  PatchSetView* view = nullptr;
  QString folder;
  QStringList boxes;
  QList<QStringList> dialogs;
  QString answer;
  QString answerFilter;
};

} // namespace patchsetpagetest
