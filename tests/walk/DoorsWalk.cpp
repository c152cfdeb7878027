// Every way out of readings that no file keeps, found on the window rather
// than listed: from a workflow's measured state, each enabled control the
// main window shows and each enabled item of its menus is pressed in turn.
// Whatever box or dialog a press opens is cancelled, as a user who changes
// their mind does, and the question about the readings is answered Yes
// (stay). After each press the workflow is still open, and the readings are
// still the program's to ask about; the walk then takes the user back to the
// measured step, the fresh state of the next press.
#include "DisplayWalk.h"

#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/iPhotoButton.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <algorithm>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace walk {

namespace {

struct DoorOfTheWindow {
  QString name;
  std::function<bool()> offered;  // shown and enabled now
  std::function<void()> press;
  const QObject* control = nullptr;  // the control or item pressed
};

// Every enabled control of the main window and every enabled menu item, as
// the window shows them now.
std::vector<DoorOfTheWindow> doorsOfTheFrame(MainFrame* frame) {
  std::vector<DoorOfTheWindow> doors;
  for (QAbstractButton* button : frame->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled() || button->width() < 4 || button->height() < 4)
      continue;
    QPointer<QAbstractButton> held = button;
    doors.push_back({QStringLiteral("%1 %2 \"%3\"")
                         .arg(QLatin1String(button->metaObject()->className()), button->objectName(),
                              plain(button->text())),
                     [held] { return held && held->isVisible() && held->isEnabled(); }, [held] { click(held); },
                     button});
  }
  // The program's own picture buttons: Home, Load and Save Workflow, the
  // status bar's.
  for (iPhotoButton* button : frame->findChildren<iPhotoButton*>()) {
    if (!button->isVisible() || !button->isEnabled())
      continue;
    QPointer<iPhotoButton> held = button;
    doors.push_back({QStringLiteral("iPhotoButton %1 \"%2\"").arg(button->objectName(), button->textLabel() ? button->textLabel()->text() : QString()),
                     [held] { return held && held->isVisible() && held->isEnabled(); }, [held] { click(held); },
                     button});
  }
  std::function<void(QMenu*, const QString&)> items = [&](QMenu* menu, const QString& path) {
    for (QAction* item : menu->actions()) {
      if (item->isSeparator())
        continue;
      const QString caption = path + QStringLiteral(" > ") + plain(item->text());
      if (item->menu()) {
        items(item->menu(), caption);
        continue;
      }
      if (!item->isEnabled() || !item->isVisible())
        continue;
      QPointer<QAction> held = item;
      doors.push_back({QStringLiteral("menu ") + caption, [held] { return held && held->isEnabled(); },
                       [held] { held->trigger(); }, item});
    }
  };
  for (QAction* title : static_cast<QMainWindow*>(frame)->menuBar()->actions())
    if (title->menu() && title->isVisible())
      items(title->menu(), plain(title->text()));
  // The window manager's close request.
  doors.push_back({QStringLiteral("the close request"), [frame] { return frame->isVisible(); },
                   [frame] { QCoreApplication::postEvent(frame->windowHandle(), new QCloseEvent); }});
  return doors;
}

// Where the step stands in the order of the workflow pane's steps, left to
// right; -1 when the pane does not show it.
int placeInTheWorkflow(int step) {
  auto* pane = DisplayWalk::frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  if (!pane)
    return -1;
  const QList<WorkflowButton*>& order = pane->stepOrder();
  for (int i = 0; i < order.size(); ++i)
    if (toNumber(order[i]->step) == step)
      return i;
  return -1;
}

}  // namespace

void DisplayWalk::expectReadingsAskedAbout(const QString& question, const std::string& after) {
  const auto asked = answers::message(question, QStringLiteral("Yes"));
  EXPECT_FALSE(MeasurementWidgetForm::confirmLeaving()) << after << ": the readings are no longer asked about";
  EXPECT_TRUE(*asked) << after << ": nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
}

void DisplayWalk::everyDoorKeepsTheReadings(const std::function<void()>& measured, int step, const QString& question,
                                            const DoorOptions& options) {
  ASSERT_NO_FATAL_FAILURE(measured());
  ASSERT_EQ(currentStep(), step) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, "the measured state"));
  const WorkflowKind kind = WorkflowModel::workflowKind();
  int held = options.readingsHeld ? options.readingsHeld() : -1;
  if (options.readingsHeld)
    ASSERT_GT(held, 0) << "the measured state holds no reading";
  keepScreenshot();
  std::vector<DoorOfTheWindow> doors = doorsOfTheFrame(frame());
  std::set<const QObject*> known;
  for (const DoorOfTheWindow& door : doors)
    known.insert(door.control);
  int pressed = 0, asked = 0, remade = 0;
  for (std::size_t next = 0; next < doors.size(); ++next) {
    // A press may show controls the state did not (a section of the
    // workflow selector opened): they are doors too.
    if (next > 0)
      for (DoorOfTheWindow& found : doorsOfTheFrame(frame()))
        if (known.insert(found.control).second)
          doors.push_back(std::move(found));
    const DoorOfTheWindow door = doors[next];
    if (!door.offered())
      continue;
    const std::string what = door.name.toStdString();
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible())
        before.insert(top);
    const auto stayed = answers::message(question, QStringLiteral("Yes"));
    if (!options.workflowFile.isEmpty())
      answers::fileDialog(options.workflowFile, {}, QStringLiteral("Load Workflow File"));
    auto cancelled = std::make_shared<QStringList>();
    for (int i = 0; i < 4; ++i)
      answers::cancelNext(cancelled);
    door.press();
    ++pressed;
    // A box the new page shows once it is up is answered too.
    waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
    QTest::qWait(300);
    waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
    answers::forgetExpected();
    if (*stayed)
      ++asked;
    // Windows the press opened beside the main one go, as the user closes them.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != frame() && !before.count(top))
        top->close();
    ASSERT_TRUE(frame() && frame()->isVisible()) << what << ": the window went";
    if (options.afterPress)
      ASSERT_NO_FATAL_FAILURE(options.afterPress()) << what;
    const bool onTheLandingPage = shown(QStringLiteral("_landingsView")) != nullptr;
    ASSERT_FALSE(onTheLandingPage)
        << what << (*stayed ? ": Yes was answered and" : ": nothing was asked and")
        << " the workflow was left for the landing page; cancelled " << cancelled->join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(kind))
        << what << (*stayed ? ": Yes was answered and" : ": nothing was asked and")
        << " another workflow took this one's place; cancelled " << cancelled->join(QLatin1Char('|')).toStdString();
    // A press that kept the readings in a file (a profile saved) leaves
    // nothing to ask about: the state is made afresh.
    const bool keptInAFile = std::any_of(cancelled->begin(), cancelled->end(), [&](const QString& text) {
      return std::any_of(options.keptBy.begin(), options.keptBy.end(),
                         [&](const QString& words) { return text.contains(words, Qt::CaseInsensitive); });
    });
    // Back to the measured step, by the steps between.
    for (int tries = 0; currentStep() != step && tries < 8; ++tries) {
      const int now = currentStep();
      const auto told = std::make_shared<QStringList>();
      answers::cancelNext(told);
      const bool before = placeInTheWorkflow(now) < placeInTheWorkflow(step);
      ASSERT_NO_FATAL_FAILURE(clickShown(before ? QStringLiteral("_nextButton") : QStringLiteral("_backButton")));
      waitUntil([&] { return currentStep() != now; }, 10000);
      QTest::qWait(300);
      waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
      answers::forgetExpected();
    }
    ASSERT_EQ(currentStep(), step) << what << ": the measured step is out of reach\n" << describeScreen();
    if (keptInAFile) {
      ++remade;
      ASSERT_NO_FATAL_FAILURE(clickHome());
      ASSERT_NO_FATAL_FAILURE(measured());
      if (options.readingsHeld)
        held = options.readingsHeld();
      continue;
    }
    if (options.readingsHeld)
      ASSERT_EQ(options.readingsHeld(), held) << what << ": readings went, the workflow still open";
    ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
  }
  // The window offers its doors: Back, Next, Home, the workflow pane, the menus.
  EXPECT_GE(pressed, 6);
  // Home and the close request at least asked.
  EXPECT_GE(asked, 2);
  EXPECT_LE(remade, 2);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace walk
