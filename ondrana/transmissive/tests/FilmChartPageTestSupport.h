#pragma once
// The first film chart page entered through the main frame in the handheld
// film workflow, over the frame's own chart models, with the virtual press
// under the chart printer; the page's file dialogs answered by the test.

#include "measurement/tests/PressLoopSupport.h"

#include "ui_TransmissiveTestChartForm.h"

#include "workflow/tests/LogLines.h"

#include "widgets/ChartFileDialog.h"
#include "app/MainFrame.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QDir>

#include <deque>

namespace filmchartpage {

class FilmChartOnTheFrame : public pressloop::PressLoopTest {
 protected:
  // Chart colour space 0 (RGB) or 1 (CMYK).
  void enterFirstChart(int colorSpace) {
    QDir().mkpath(folder + "/tmp");
    ::setenv("TMPDIR", QFile::encodeName(folder + "/tmp").constData(), 1);
    frame->startWorkflow(WorkflowKind::PrinterTransmissiveProfile, colorSpace);
    page = frame->pages().transmissiveTestChartView.data();
    first = frame->pages().transmissiveTestChartModel.data();
    second = frame->pages().transmissiveTestChartModel2.data();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(page->model(), first);
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode, QWidget*, const QString& caption, const QString& path,
                                       const QString& filters, QString* selectedFilter) {
      dialogs << caption + QStringLiteral("|") + path + QStringLiteral("|") + filters;
      if (selectedFilter && !chosenFilter.isEmpty()) *selectedFilter = chosenFilter;
      if (answers.empty()) return QString();
      const QString answer = answers.front();
      answers.pop_front();
      return answer;
    });
    // Questions (copying into the assets, say) are answered No.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return false;
    });
    frame->resize(1400, 900);
    frame->show();
    QApplication::setActiveWindow(frame.get());
  }
  void TearDown() override {
    ChartFileDialog::setChooser(nullptr);
    pressloop::PressLoopTest::TearDown();
    ::unsetenv("TMPDIR");
  }
  // The engine's first film chart of that many patches in the shared record,
  // as the film patch set lays it out.
  int makeFirstChart(int colorSpace, int patches) {
    TestChartInfo& chart = *first->testChartInfo();
    chart.colorSpace = colorSpace;
    chart.setTestChartType(colorSpace == 0 ? 13 : 14);
    // The film patch sets' defaults: RGB total 300, CMYK 400.
    chart.setInkLimit(colorSpace == 0 ? 300 : 400);
    const int made = wrapper.generatePatchSet(colorSpace == 0 ? 13 : 14, 50, patches, chart);
    if (made <= 0) ADD_FAILURE() << logFileText("Logger.txt").right(600).toStdString();
    return made;
  }
  void enterStep() {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveTestChart1)));
    ASSERT_TRUE(page->isVisible());
    pump();
  }
  QStringList leftTemporaryFiles() const {
    return QDir(folder + "/tmp").entryList({QStringLiteral("Q*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
  }
  Ui::TransmissiveTestChartForm& ui() { return page->form(); }

  TransmissiveTestChartView* page = nullptr;
  TransmissiveTestChartModel* first = nullptr;
  TransmissiveTestChartModel* second = nullptr;
  std::deque<QString> answers;
  QString chosenFilter;
  QStringList dialogs;
  QStringList questions;
};

}  // namespace filmchartpage
