/*
 * Stands in for the program's boxes, questions, file dialogs and confirmations with callbacks that
 * record what was asked in the fixture and answer from queues the test fills beforehand. SetUp
 * installs them around a chart model made by the factory, makePage puts a page over that model,
 * and chart() reaches the record behind it. With an empty queue a question is answered no and a
 * file dialog counts as cancelled. TearDown destroys the page before it takes the callbacks away.
 */
#pragma once
// The printer test chart page over the program's own chart model, with the
// page's boxes, questions and file dialogs answered by the test.

#include "widgets/ChartFileDialog.h"
#include "charts/tests/ChartTestSupport.h"
#include "app/ProgramRegistration.h"
#include "widgets/ConfirmationMessage.h"
#include "formats/cxf3/CxfWrapper.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "widgets/TestChartWrapper.h"
#include "workflow/WorkflowModel.h"

#include <QStringList>

#include <deque>
#include <memory>

struct ChartDialogCall {
  ChartFileDialog::Mode mode;
  QString caption, path, filters;
  QWidget* parent = nullptr;
};

class ChartPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    registerProgramServices();
    factory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    model.reset(factory->createTestChartModel());
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      const bool yes = !answersYes.empty() && answersYes.front();
      if (!answersYes.empty()) answersYes.pop_front();
      return yes;
    });
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget* parent, const QString& caption,
                                       const QString& path, const QString& filters, QString* selectedFilter) {
      // Recorded before the answer is looked up, so that a cancelled dialog is counted too.
      dialogs.push_back({mode, caption, path, filters, parent});
      if (selectedFilter) *selectedFilter = chosenFilter;
      if (answers.empty()) return QString();
      const QString answer = answers.front();
      answers.pop_front();
      return answer;
    });
    ConfirmationMessage::setRunner([this](ConfirmationMessage&) {
      ++confirmations;
      return int(QMessageBox::Ok);
    });
  }
  void TearDown() override {
    page.reset();
    MessagePresenter::setPresenter(nullptr);
    MessagePresenter::setAsker(nullptr);
    ChartFileDialog::setChooser(nullptr);
    ConfirmationMessage::setRunner(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  TestChartInfo& chart() { return factory->testChartInfo(); }
  TestChartView& makePage() {
    // On a second call the new page is built before the old one is destroyed, so both exist for a
    // moment over one model.
    page = std::make_unique<TestChartView>(model.get());
    return *page;
  }

  // The order matters: members are destroyed backwards, so the model goes before its factory, and
  // the factory before the wrapper whose address it was given.
  TestChartWrapper wrapper;
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<TestChartModel> model;
  std::unique_ptr<TestChartView> page;
  QStringList boxes, questions;
  std::deque<bool> answersYes;
  std::deque<QString> answers;
  QString chosenFilter;
  std::vector<ChartDialogCall> dialogs;
  int confirmations = 0;
};
