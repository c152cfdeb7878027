#pragma once
// The scanning-table film workflow entered through the main frame, for the
// tests of its steps: the workflow object, the page area, step presses and
// the step buttons.
#include "measurement/tests/PressLoopSupport.h"

#include "app/MainFrame.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>

namespace tabletest {

class TableOnTheFrame : public pressloop::PressLoopTest {
 protected:
  WorkflowKind workflowKind() const override { return WorkflowKind::PrinterTarvoTransmissiveProfile; }
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    workflow = frame->pages().tarvo3TransmissiveWorkflow.data();
    area = frame->findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
    frame->resize(1400, 900);
    frame->show();
    pump();
  }
  void press(Step step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, step)));
    pump();
  }
  WorkflowButton* button(Step step) {
    for (WorkflowButton* b : gWorkflowView->allStepButtons())
      if (b->step == step && b->objectName().startsWith(QLatin1String("_tarvoTrans"))) return b;
    return nullptr;
  }
  TestChartInfo& chart() { return frame->modelFactory()->testChartInfo(); }
  // A file dropped on a step's button, as the user drops it.
  void dropOn(Step step, const QString& path) {
    WorkflowButton* target = button(step);
    ASSERT_NE(target, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(target)->event(&drop);
    pump();
  }

  Tarvo3TransmissiveWorkflow* workflow = nullptr;
  QScrollArea* area = nullptr;
};

}  // namespace tabletest
