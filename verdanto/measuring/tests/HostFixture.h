#pragma once
// The measuring step inside a stand-in workflow page: the page, its sub-step
// panel and the host, so that the viewer finds its workflow above its file
// buttons. The instruments are driven as for the step's pages. Every dialog is answered by the test and recorded;
// the chart is printed on the simulated instruments' press.

#include "WizardFixture.h"
#include "CxF3Dialogs.h"
#include "MeasuringDialogs.h"

#include <QDateTime>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <memory>

class MeasurementViewer;
class MeasurementWidget;

namespace hosttest {

// The three workflow pages by their class names.
class ProfileWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};
class VerifyWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};
class OptimizeWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};

enum class Workflow { Profile, Verify, Optimize };

// The CxF3 reader's questions, answered from a script (Action when it runs
// out); every question and message is recorded.
class ReaderDialogs : public Utilities::CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override;
  void showMessage(const QString& message) override { messages << message; }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override {}
  std::deque<Button> answers;
  QStringList questions;
  QStringList messages;
};

class HostTest : public wizardtest::WizardTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh host in a workflow page of the kind, opened, its workflow current.
  void openHost(Workflow kind = Workflow::Profile);
  MeasurementViewer* viewer() const;
  // The host's arrival clock: seconds from a moment well after the host
  // opened (opening reports a first change at the start).
  void at(double seconds) { now = start.addMSecs(60000 + qint64(seconds * 1000)); }

  std::unique_ptr<QWidget> page;
  QStackedWidget* subSteps = nullptr;
  MeasurementWidget* host = nullptr;
  bool workflowActive = true;
  QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
  QDateTime now = start;

  // Raised by the host.
  int advances = 0;
  int fakes = 0;
  int updates = 0;
  std::vector<int64_t> viewerMessages;  // the viewer's DeviceMessage, before the host

  // Dialog answers and what was asked.
  std::deque<bool> confirmAnswers;  // empty: Cancel
  QStringList confirmations;
  bool warningAnswer = true;
  int warnings = 0;
  // The question over readings no file keeps: its answers in turn (none
  // left: Stay), and the charts it named.
  std::deque<MeasuringDialogs::UnkeptAnswer> unkeptAnswers;
  QStringList unkeptQuestions;
  QString openAnswer;  // empty: the user cancels
  QString saveAnswer;               // every save dialog's answer...
  std::deque<QString> saveAnswers;  // ...unless these are left, in turn
  std::vector<MeasuringDialogs::FileRequest> openRequests, saveRequests;
  bool shift = false;
  ReaderDialogs reader;
};

} // namespace hosttest
