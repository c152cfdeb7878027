/*
 * Gives a test its own measuring step with scripted answers for the dialogs. SetUp points the
 * hooks in MeasuringDialogs at the test, so questions are recorded and answered from queues or
 * fixed values; TearDown puts the defaults back, since the hooks capture the test object and would
 * outlive it. openHost builds a new page, panel and host, ties the host's callbacks to counters
 * and only then opens it. It can be called again within a test and then replaces the earlier page.
 */
#include "HostFixture.h"

#include "Extensions.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"

#include <QFile>

namespace hosttest {

Utilities::CxF3ImportDialogs::Button ReaderDialogs::showDialog(const MessageDialog& dialog) {
  questions << dialog.message;
  if (answers.empty())
    return Button::Action;
  const Button b = answers.front();
  answers.pop_front();
  return b;
}

void HostTest::SetUp() {
  WizardTest::SetUp();
  // The simulated spectra the debug fill reads, from the program's resources.
  QFile::copy(QStringLiteral(VDT_SIMULATED_SPECTRA),
              Extensions::GetResourceFolder() + QStringLiteral("/SpectralSimulate.txt"));
  MeasuringDialogs::confirm = [this](const QString& text) {
    confirmations << text;
    if (confirmAnswers.empty())
      return false;
    const bool b = confirmAnswers.front();
    confirmAnswers.pop_front();
    return b;
  };
  MeasuringDialogs::loadWarning = [this] {
    ++warnings;
    return warningAnswer;
  };
  MeasuringDialogs::askAboutUnkept = [this](const QString& chart, bool) {
    unkeptQuestions << chart;
    if (unkeptAnswers.empty())
      return MeasuringDialogs::UnkeptAnswer::Stay;
    const auto answer = unkeptAnswers.front();
    unkeptAnswers.pop_front();
    return answer;
  };
  MeasuringDialogs::openFile = [this](const MeasuringDialogs::FileRequest& r) {
    openRequests.push_back(r);
    return openAnswer;
  };
  MeasuringDialogs::saveFile = [this](const MeasuringDialogs::FileRequest& r) {
    saveRequests.push_back(r);
    if (saveAnswers.empty())
      return saveAnswer;
    const QString a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  };
  MeasuringDialogs::shiftHeld = [this] { return shift; };
  MeasuringDialogs::readerDialogs = [this]() -> Utilities::CxF3ImportDialogs& { return reader; };
}

void HostTest::TearDown() {
  // The page owns the panel and the panel the host, so this destroys all three and leaves the host
  // pointer dangling until it is cleared. It comes first so that the widgets go while the scripted
  // dialogs are still in place.
  page.reset();
  host = nullptr;
  MeasuringDialogs::restoreDefaults();
  WizardTest::TearDown();
}

void HostTest::openHost(Workflow kind) {
  page.reset();
  // Undoes any at() made for an earlier host, so that a new one opens at the start time again.
  now = start;
  switch (kind) {
    case Workflow::Profile: page = std::make_unique<ProfileWidget>(); break;
    case Workflow::Verify: page = std::make_unique<VerifyWidget>(); break;
    case Workflow::Optimize: page = std::make_unique<OptimizeWidget>(); break;
  }
  page->resize(625, 349);
  subSteps = new QStackedWidget(page.get());
  subSteps->setGeometry(0, 0, 625, 349);
  host = new MeasurementWidget(subSteps);
  subSteps->addWidget(host);
  host->clock = [this] { return now; };
  host->myWorkflowActive = [this] { return workflowActive; };
  host->Advance = [this] { ++advances; };
  host->faked = [this] { ++fakes; };
  host->MeasurementUpdated = [this] { ++updates; };
  // The handler already in place is copied and called after the message is recorded; without the
  // relay it would no longer receive the viewer's messages.
  auto relay = viewer()->DeviceMessage;
  viewer()->DeviceMessage = [this, relay](int64_t m) {
    viewerMessages.push_back(m);
    relay(m);
  };
  host->Event_Open();
  host->setMeasurementActive(true);
}

MeasurementViewer* HostTest::viewer() const { return host->viewer(); }

} // namespace hosttest
