// Every way out of readings that no file keeps, found on the window rather
// than listed: from a workflow's measured state, each enabled control the
// main window shows and each enabled item of its menus is pressed in turn.
// A dialog that opens a file gets the walk's file of the kind it asks for;
// whatever other box or dialog a press opens is cancelled, as a user who
// changes their mind does, and the question about the readings is answered
// Yes (stay). Each file is dropped too, as from the file manager, on every
// step button and on every page that takes drops. After each press the
// workflow is still open, and the readings are still the program's to ask
// about; the walk then takes the user back to the measured step, the fresh
// state of the next press.
#include "DisplayWalk.h"

#include "TestSupport.h"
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
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWindow>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include <cstddef>
#include <cstdio>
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

// The walk's file that an open dialog asks for: the first whose ending its
// name filters list, or whose words its title holds. None for a dialog that
// saves, or that asks for a folder.
QString fileAskedFor(const QFileDialog& dialog, const std::vector<DoorOptions::File>& files) {
  if (dialog.acceptMode() != QFileDialog::AcceptOpen || dialog.fileMode() == QFileDialog::Directory)
    return {};
  const QString filters = dialog.nameFilters().join(QLatin1Char(' '));
  for (const DoorOptions::File& file : files) {
    if (!file.askedBy.isEmpty() && dialog.windowTitle().contains(file.askedBy, Qt::CaseInsensitive))
      return file.path;
    const QString suffix = QRegularExpression::escape(QFileInfo(file.path).suffix());
    const QRegularExpression ending(QStringLiteral("\\*\\.%1(?![\\w])").arg(suffix),
                                    QRegularExpression::CaseInsensitiveOption);
    if (filters.contains(ending))
      return file.path;
  }
  return {};
}

// The dialogs a press opens (two at most) that open a file get the walk's
// file of that kind, typed in as the user does; each is told in the log.
void answerTheFileDialogs(const DoorOptions& options) {
  if (options.files.empty())
    return;
  const std::vector<DoorOptions::File> files = options.files;
  for (int i = 0; i < 2; ++i)
    answers::fileDialogAsking([files](const QFileDialog& dialog) { return fileAskedFor(dialog, files); },
                              [](const QString& title, const QString& file) {
                                std::fprintf(stderr, "door walk: the dialog \"%s\" given %s\n", qPrintable(title),
                                             qPrintable(QFileInfo(file).fileName()));
                              });
}

// The files a walk drops: its files of the steps' kinds.
QStringList filesToDrop(const DoorOptions& options) {
  QStringList files;
  for (const DoorOptions::File& file : options.files)
    files << file.path;
  return files;
}

// The drops a target took, of those the walk made: none would say the walk
// made none at all.
int& dropsTaken() {
  static int taken = 0;
  return taken;
}

// A drop of each file on each target, as a door: the drag from the file
// manager let go over the target's middle.
std::vector<DoorOfTheWindow> dropsOn(const std::vector<std::pair<QPointer<QWidget>, QString>>& targets,
                                     const QStringList& files) {
  std::vector<DoorOfTheWindow> doors;
  for (const QString& file : files)
    for (const auto& [target, name] : targets) {
      const QPointer<QWidget> held = target;
      doors.push_back({QStringLiteral("a drop of \"%1\" on %2").arg(QFileInfo(file).fileName(), name),
                       [held] { return held && held->isVisible() && held->isEnabled(); },
                       [held, file] {
                         if (dropFiles(held, {file}))
                           ++dropsTaken();
                       },
                       target});
    }
  return doors;
}

// Every step button of the workflow pane, as drop targets. A workflow file
// is read alike whichever button it is dropped on, before the step's own
// rules: it goes on the first only.
std::vector<DoorOfTheWindow> dropsOnTheSteps(MainFrame* frame, const DoorOptions& options) {
  std::vector<std::pair<QPointer<QWidget>, QString>> targets;
  if (auto* pane = frame->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")))
    for (WorkflowButton* button : pane->stepOrder())
      if (button->isVisible())
        targets.emplace_back(button, QStringLiteral("the step button of step %1").arg(toNumber(button->step)));
  std::vector<DoorOfTheWindow> drops = dropsOn(targets, filesToDrop(options));
  if (!options.workflowFile.isEmpty() && !targets.empty())
    for (DoorOfTheWindow& drop : dropsOn({targets.front()}, {options.workflowFile}))
      drops.push_back(std::move(drop));
  return drops;
}

// The widgets of the page in view that take drops, outside the workflow
// pane, that were not dropped on before: each a drop target.
std::vector<DoorOfTheWindow> dropsOnThePage(MainFrame* frame, const DoorOptions& options,
                                            std::set<const QWidget*>& droppedOn) {
  std::vector<std::pair<QPointer<QWidget>, QString>> targets;
  auto* pane = frame->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  for (QWidget* widget : frame->findChildren<QWidget*>())
    if (widget->acceptDrops() && widget->isVisible() && widget->isEnabled() && !(pane && pane->isAncestorOf(widget)) &&
        widget != pane && droppedOn.insert(widget).second)
      targets.emplace_back(widget, QStringLiteral("the page's %1 %2 on step %3")
                                       .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                                       .arg(currentStep()));
  return dropsOn(targets, filesToDrop(options));
}

// The window's Load, as a door of the step in view: it opens the step's
// own dialog, so it is pressed on every step the walk has files for, though
// the measured step pressed it first.
std::vector<DoorOfTheWindow> loadOfTheStep(MainFrame* frame, const DoorOptions& options) {
  auto* load = frame->findChild<QAbstractButton*>(QStringLiteral("_importButton"));
  if (options.files.empty() || !load || !load->isVisible() || !load->isEnabled())
    return {};
  QPointer<QAbstractButton> held = load;
  return {{QStringLiteral("the window's Load on step %1").arg(currentStep()),
           [held] { return held && held->isVisible() && held->isEnabled(); }, [held] { click(held); }, load}};
}

}  // namespace

QString shippedProfileInTheHome(const QString& shipped, const QString& name) {
  const QString kept = vdt::test::homeFolder() + QLatin1Char('/') + name;
  if (!QFileInfo::exists(kept))
    EXPECT_TRUE(QFile::copy(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/profiles/") + shipped, kept))
        << shipped.toStdString();
  return kept;
}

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
  HeldReadings held = options.readingsHeld ? options.readingsHeld() : HeldReadings{};
  if (options.readingsHeld)
    ASSERT_GT(held.patches, 0) << "the measured state holds no reading";
  keepScreenshot();
  std::vector<DoorOfTheWindow> doors = doorsOfTheFrame(frame());
  std::set<const QObject*> known;
  for (const DoorOfTheWindow& door : doors)
    known.insert(door.control);
  int pressed = 0, asked = 0, remade = 0, stepsRead = 0;
  dropsTaken() = 0;

  // The answers still expected are given up, but a step's notice on entry
  // stays answered.
  const auto forget = [&] {
    answers::forgetExpected();
    for (const QString& notice : options.notices)
      answers::message(notice, QStringLiteral("OK"));
  };
  forget();
  // Whatever box a page shows once it is up is answered, and the walk waits
  // until none is left.
  const auto settle = [](int quietMs = 300) {
    waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
    QTest::qWait(quietMs);
    waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
  };
  // Back to the measured step: by its step button where the pane offers it,
  // else by the steps between.
  const auto backToTheMeasuredStep = [&](const std::string& what) {
    if (currentStep() != step)
      if (auto* pane = frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")))
        for (WorkflowButton* button : pane->stepOrder())
          if (toNumber(button->step) == step && button->isVisible() && button->isEnabled()) {
            const auto told = std::make_shared<QStringList>();
            answers::cancelNext(told);
            click(button);
            waitUntil([&] { return currentStep() == step; }, 10000);
            settle();
            forget();
            break;
          }
    for (int tries = 0; currentStep() != step && tries < 8; ++tries) {
      const int now = currentStep();
      const auto told = std::make_shared<QStringList>();
      answers::cancelNext(told);
      const bool before = placeInTheWorkflow(now) < placeInTheWorkflow(step);
      ASSERT_NO_FATAL_FAILURE(clickShown(before ? QStringLiteral("_nextButton") : QStringLiteral("_backButton")));
      waitUntil([&] { return currentStep() != now; }, 10000);
      settle();
      forget();
    }
    ASSERT_EQ(currentStep(), step) << what << ": the measured step is out of reach\n" << describeScreen();
  };
  // One door pressed, from the step it is on, and its answer read on the
  // measured step.
  const auto pressTheDoor = [&](const DoorOfTheWindow& door, const QString& onStep) {
    const std::string what = (onStep.isEmpty() ? door.name : onStep + QStringLiteral(": ") + door.name).toStdString();
    forget();
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible())
        before.insert(top);
    const auto stayed = answers::message(question, QStringLiteral("Yes"));
    if (!options.workflowFile.isEmpty())
      answers::fileDialog(options.workflowFile, {}, QStringLiteral("Load Workflow File"));
    answerTheFileDialogs(options);
    auto cancelled = std::make_shared<QStringList>();
    for (int i = 0; i < 4; ++i)
      answers::cancelNext(cancelled);
    // The check and radio boxes as the step shows them: a press the question
    // did not come over is put back, so that no setting outlives its door.
    std::vector<std::pair<QPointer<QAbstractButton>, bool>> checks;
    for (QAbstractButton* box : frame()->findChildren<QAbstractButton*>())
      if (box->isCheckable() && box->isVisible())
        checks.emplace_back(box, box->isChecked());
    const qsizetype unexpectedBefore = answers::unexpected().size();
    door.press();
    ++pressed;
    settle();
    forget();
    if (*stayed)
      ++asked;
    else
      for (const auto& [box, wasChecked] : checks)
        if (box && box->isVisible() && box->isEnabled() && box->isChecked() != wasChecked &&
            (qobject_cast<QCheckBox*>(box.data()) || (wasChecked && qobject_cast<QRadioButton*>(box.data())))) {
          for (int i = 0; i < 4; ++i)
            answers::cancelNext(cancelled);
          click(box);
          settle();
          forget();
        }
    // Windows the press opened beside the main one go, as the user closes
    // them; a display run one started is stopped.
    answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
    std::vector<QPointer<QWidget>> closed;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != frame() && !before.count(top)) {
        closed.emplace_back(top);
        top->close();
      }
    waitUntil([&] { return std::none_of(closed.begin(), closed.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); }); },
              20000);
    settle();
    forget();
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
    ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(what));
    if (keptInAFile) {
      ++remade;
      ASSERT_NO_FATAL_FAILURE(clickHome());
      ASSERT_NO_FATAL_FAILURE(measured());
      if (options.readingsHeld)
        held = options.readingsHeld();
      return;
    }
    if (options.readingsHeld) {
      const HeldReadings now = options.readingsHeld();
      ASSERT_EQ(now.patches, held.patches) << what << ": readings went, the workflow still open";
      qsizetype differ = 0;
      while (differ < now.values.size() && differ < held.values.size() && now.values[differ] == held.values[differ])
        ++differ;
      ASSERT_TRUE(now == held) << what << ": the readings held changed in value or place, the workflow still open ("
                               << now.values.size() << " values, " << held.values.size() << " before; the first to differ at "
                               << differ << ": " << (differ < now.values.size() ? now.values[differ] : -1.0) << " where it was "
                               << (differ < held.values.size() ? held.values[differ] : -1.0) << ")";
    }
    ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
    EXPECT_EQ(answers::unexpected().size(), unexpectedBefore)
        << what << ": a window nobody expected: " << answers::unexpected().mid(unexpectedBefore).join(QLatin1Char('|')).toStdString();
  };

  for (std::size_t next = 0; next < doors.size(); ++next) {
    // A press may show controls the state did not (a section of the
    // workflow selector opened): they are doors too.
    if (next > 0)
      for (DoorOfTheWindow& found : doorsOfTheFrame(frame()))
        if (known.insert(found.control).second)
          doors.push_back(std::move(found));
    const DoorOfTheWindow door = doors[next];
    if (!door.offered() || (door.control && options.leftOut.contains(door.control->objectName())))
      continue;
    ASSERT_NO_FATAL_FAILURE(pressTheDoor(door, QString()));
  }
  // The walk's files dropped on every step button and on the measured
  // page, from the measured step.
  std::set<const QWidget*> droppedOn;
  std::vector<DoorOfTheWindow> drops = dropsOnTheSteps(frame(), options);
  for (DoorOfTheWindow& drop : dropsOnThePage(frame(), options, droppedOn))
    drops.push_back(std::move(drop));
  for (const DoorOfTheWindow& drop : drops)
    if (drop.offered())
      ASSERT_NO_FATAL_FAILURE(pressTheDoor(drop, QString()));

  // Every other step the workflow pane reaches from the measured state: the
  // walk goes there by its step button and presses the controls that step
  // shows and the measured one did not (the window's own were pressed
  // above), each from that step, coming back to the measured one after each.
  auto* pane = frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  QList<QPointer<WorkflowButton>> steps;
  if (pane && options.otherSteps)
    for (WorkflowButton* button : pane->stepOrder())
      if (toNumber(button->step) != step)
        steps << button;
  for (const QPointer<WorkflowButton>& stepButton : steps) {
    const auto goThere = [&]() -> bool {
      if (!stepButton || !stepButton->isVisible() || !stepButton->isEnabled())
        return false;
      const int there = toNumber(stepButton->step);
      forget();
      const auto stayed = answers::message(question, QStringLiteral("Yes"));
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      click(stepButton);
      waitUntil([&] { return currentStep() == there; }, 10000);
      // A step's notice on entry comes a moment after it shows.
      settle(600);
      forget();
      return currentStep() == there;
    };
    if (!goThere()) {
      // A step the pane does not let the user go to from here (it waits
      // for another): nothing of it to press, and the measured step kept.
      ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep("the step button of step " + std::to_string(toNumber(stepButton ? stepButton->step : Step{}))));
      continue;
    }
    ++stepsRead;
    const QString onStep = QStringLiteral("on step %1").arg(currentStep());
    std::vector<DoorOfTheWindow> there;
    for (DoorOfTheWindow& found : doorsOfTheFrame(frame()))
      if (known.insert(found.control).second)
        there.push_back(std::move(found));
    for (DoorOfTheWindow& load : loadOfTheStep(frame(), options))
      there.push_back(std::move(load));
    for (DoorOfTheWindow& drop : dropsOnThePage(frame(), options, droppedOn))
      there.push_back(std::move(drop));
    ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(onStep.toStdString()));
    for (const DoorOfTheWindow& door : there) {
      if (!goThere())
        break;
      if (!door.offered() || (door.control && options.leftOut.contains(door.control->objectName())))
        continue;
      ASSERT_NO_FATAL_FAILURE(pressTheDoor(door, onStep));
    }
    ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(onStep.toStdString()));
  }

  // The window offers its doors: Back, Next, Home, the workflow pane, the menus.
  EXPECT_GE(pressed, 6);
  // The step buttons took the drops: a walk that made none tested none.
  if (!filesToDrop(options).isEmpty() || !options.workflowFile.isEmpty())
    EXPECT_GT(dropsTaken(), 0);
  // Home and the close request at least asked.
  EXPECT_GE(asked, 2);
  EXPECT_LE(remade, 2);
  // The pane reaches at least one other step from the measured one.
  if (options.otherSteps)
    EXPECT_GE(stepsRead, 1);
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace walk
