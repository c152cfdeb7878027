#include "WalkSupport.h"

#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QMetaMethod>
#include <QThread>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPainter>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QMenu>
#include <QCloseEvent>
#include <QMessageBox>
#include <QWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <fnmatch.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <cctype>
#include <cstring>

// Qt's object hooks, which its core library exports for tools that follow
// the objects of a program: called as each object is made and as it goes.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace walk {

namespace {

// Whether the test's full name passes the command line's filter: positive
// patterns before a '-', negative ones after it, each list ':'-separated.
bool passesFilter(const std::string& fullName, const std::string& filter) {
  const size_t dash = filter.find('-');
  const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
  const auto matchesAny = [&fullName](const std::string& patterns) {
    size_t from = 0;
    while (from <= patterns.size()) {
      size_t to = patterns.find(':', from);
      if (to == std::string::npos)
        to = patterns.size();
      const std::string pattern = patterns.substr(from, to - from);
      if (!pattern.empty() && ::fnmatch(pattern.c_str(), fullName.c_str(), 0) == 0)
        return true;
      from = to + 1;
    }
    return false;
  };
  return (positive.empty() || matchesAny(positive)) && !matchesAny(negative);
}

} // namespace

std::vector<std::string> suitesThatRun() {
  const std::string filter = ::testing::GTEST_FLAG(filter);
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  std::vector<std::string> suites;
  for (int s = 0; s < tests.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
    bool runs = false;
    for (int t = 0; t < suite.total_test_count() && !runs; ++t)
      runs = passesFilter(std::string(suite.name()) + "." + suite.GetTestInfo(t)->name(), filter);
    if (runs)
      suites.push_back(suite.name());
  }
  return suites;
}

QByteArray atWalkPace(const QByteArray& simulatorSettings, double pace) {
  QByteArray settings = simulatorSettings;
  if (!settings.isEmpty() && !settings.endsWith('\n'))
    settings += '\n';
  // A person's start draws its own noise; a walk's is the same at every
  // start, so that what a walk measures does not move from run to run.
  return settings + "pace = " + QByteArray::number(pace) + "\nseed = 1\n";
}

QString newestPrint() {
  const QDir press(QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).filePath(QStringLiteral("KorvelDevice/Virtual Press")));
  QStringList prints = press.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  prints.erase(std::remove_if(prints.begin(), prints.end(), [](const QString& name) { return name.startsWith('.'); }),
               prints.end());
  return prints.isEmpty() ? QString() : press.filePath(prints.last());
}

int startAgain(const char* executableName, const char* homeVariable, const std::vector<std::string>& arguments) {
  ::setenv(homeVariable, QFile::encodeName(vdt::test::homeFolder()).constData(), 1);
  std::vector<std::string> args = {executableName};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::unsetenv(homeVariable);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) {
    std::fprintf(stderr, "walks: %s could not be started again\n", executableName);
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int worldSpan(int worldMs, double pace) { return static_cast<int>(std::ceil(worldMs * pace)); }

bool waitUntil(const std::function<bool()>& condition, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  // What the program has queued runs first, also where the condition holds
  // already: a walk acts on the screen as it stands, events delivered.
  QCoreApplication::processEvents();
  while (!condition()) {
    if (clock.elapsed() > limitMs)
      return false;
    QTest::qWait(20);
  }
  return true;
}

namespace {

// Every object made on the walks' thread and not yet gone, as the hooks tell
// them from the process's start: among them are the program's timers and
// threads, which no tree of parents reaches (a single-shot timer's object
// and a job's thread have none the walk can find).
struct LiveObjects {
  enum Hook { HookSize = 1, QtVersion = 2, AddObject = 3, RemoveObject = 4 };
  using Callback = void (*)(QObject*);
  enum class Kind { Thread, Timer, SingleShot };
  std::mutex mutex;
  // The objects made since the last look, not yet sorted: an object's class
  // is known only once it is made, and it stays what it is.
  std::unordered_set<QObject*> fresh;
  // Of the live objects, those the look asks about: the threads, the timers
  // and QTimer::singleShot's objects. The rest (the widgets, models and
  // the program's other objects, most of them) need no look at each turn.
  std::unordered_map<QObject*, Kind> watched;
  // The single shots the instruments' framework arms for itself as it
  // delivers what was due: it comes back every world second to look for the
  // reset trigger as long as the program follows the instruments, so it is
  // never quiet. The answers it arms for as the program commands them are
  // the program's own.
  std::unordered_set<QObject*> pumpsOwn;
  std::unordered_map<void*, bool> inThePump;  // by return address
  std::thread::id walksThread = std::this_thread::get_id();
  Callback addedBefore = nullptr;
  Callback removedBefore = nullptr;
};

LiveObjects& liveObjects() {
  static LiveObjects* live = new LiveObjects;  // the hooks outlive every static
  return *live;
}

// Whether the framework's pump is on the stack: a single shot it arms there
// is its own coming back.
bool madeInThePump(LiveObjects& live) {
  void* frames[48];
  const int count = ::backtrace(frames, 48);
  for (int i = 0; i < count; ++i) {
    auto [known, added] = live.inThePump.try_emplace(frames[i], false);
    if (added) {
      Dl_info info{};
      known->second = ::dladdr(frames[i], &info) != 0 && info.dli_sname &&
                      std::strcmp(info.dli_sname, "KvDeviceCenterRunLoopOnce") == 0;
    }
    if (known->second)
      return true;
  }
  return false;
}

void objectAdded(QObject* object) {
  LiveObjects& live = liveObjects();
  if (std::this_thread::get_id() == live.walksThread) {
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.fresh.insert(object);
    // QTimer::singleShot's object is the event dispatcher's child from its start.
    if (QCoreApplication::instance() && object->parent() &&
        object->parent() == QAbstractEventDispatcher::instance() && madeInThePump(live))
      live.pumpsOwn.insert(object);
  }
  if (live.addedBefore)
    live.addedBefore(object);
}

void objectRemoved(QObject* object) {
  LiveObjects& live = liveObjects();
  {
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.fresh.erase(object);
    live.watched.erase(object);
    live.pumpsOwn.erase(object);
  }
  if (live.removedBefore)
    live.removedBefore(object);
}

// Set before main, so that the objects of the program's own start are seen.
[[maybe_unused]] const bool hooksSet = [] {
  LiveObjects& live = liveObjects();
  if (qtHookData[LiveObjects::QtVersion] != QT_VERSION || qtHookData[LiveObjects::HookSize] <= LiveObjects::RemoveObject) {
    std::fprintf(stderr, "walks: this Qt offers no object hooks; the walks cannot tell when the program is quiet\n");
    std::abort();
  }
  live.addedBefore = reinterpret_cast<LiveObjects::Callback>(qtHookData[LiveObjects::AddObject]);
  live.removedBefore = reinterpret_cast<LiveObjects::Callback>(qtHookData[LiveObjects::RemoveObject]);
  qtHookData[LiveObjects::AddObject] = reinterpret_cast<quintptr>(&objectAdded);
  qtHookData[LiveObjects::RemoveObject] = reinterpret_cast<quintptr>(&objectRemoved);
  return true;
}();

} // namespace

namespace {
// Whether anything listens to a signal: QObject tells its own kind alone.
struct Listened : QObject {
  using QObject::isSignalConnected;
};
constexpr auto signalConnected = &Listened::isSignalConnected;
} // namespace

QStringList pendingWork(int horizonMs) {
  static const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);
  QStringList pending;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal)
    modal = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (modal)
    pending << QStringLiteral("the modal %1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
  QThread* walksThread = QCoreApplication::instance()->thread();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(walksThread);
  LiveObjects& live = liveObjects();
  const std::lock_guard<std::mutex> lock(live.mutex);
  for (QObject* object : live.fresh) {
    if (qobject_cast<QThread*>(object))
      live.watched.emplace(object, LiveObjects::Kind::Thread);
    else if (qobject_cast<QTimer*>(object))
      live.watched.emplace(object, LiveObjects::Kind::Timer);
    else if (qstrcmp(object->metaObject()->className(), "QSingleShotTimer") == 0)
      live.watched.emplace(object, LiveObjects::Kind::SingleShot);
  }
  live.fresh.clear();
  for (const auto& [object, kind] : live.watched) {
    if (kind == LiveObjects::Kind::Thread) {
      auto* thread = static_cast<QThread*>(object);
      // The program's thread with an event loop of its own waits for work;
      // one without runs a job, whose end the program shows. Qt's own
      // threads (a pool's, a file model's) wait for work as long as they live.
      const char* name = thread->metaObject()->className();
      const bool qtsOwn = name[0] == 'Q' && std::isupper(static_cast<unsigned char>(name[1]));
      if (thread != walksThread && !qtsOwn && thread->isRunning() && thread->loopLevel() == 0)
        pending << QStringLiteral("the thread %1").arg(thread->metaObject()->className());
      continue;
    }
    if (object->thread() != walksThread)
      continue;
    const auto dueSoon = [&](int remainingMs) { return remainingMs >= 0 && remainingMs <= horizonMs; };
    if (kind == LiveObjects::Kind::Timer) {
      auto* timer = static_cast<QTimer*>(object);
      // A timer nothing listens to only measures a span (Qt's own keep some).
      if (timer->isActive() && timer->isSingleShot() && dueSoon(timer->remainingTime()) &&
          (timer->*signalConnected)(timeout))
        pending << QStringLiteral("a timer of %1 due in %2 ms")
                       .arg(timer->parent() ? timer->parent()->metaObject()->className() : "none")
                       .arg(timer->remainingTime());
    } else if (dispatcher && !live.pumpsOwn.count(object)) {
      // QTimer::singleShot's own object, which goes once it fired.
      for (const QAbstractEventDispatcher::TimerInfo& info : dispatcher->registeredTimers(object))
        if (dueSoon(dispatcher->remainingTime(info.timerId)))
          pending << QStringLiteral("a single shot of %1 ms due in %2 ms").arg(info.interval).arg(dispatcher->remainingTime(info.timerId));
    }
  }
  return pending;
}

bool waitUntilQuiet(int limitMs, int horizonMs) {
  QElapsedTimer clock;
  clock.start();
  // Quiet over three turns of the loop: what a turn delivered (a posted
  // event, a deferred deletion) may post or start more, seen on the next.
  for (int quietTurns = 0; quietTurns < 3;) {
    QTest::qWait(10);
    const QStringList pending = pendingWork(horizonMs);
    quietTurns = pending.isEmpty() ? quietTurns + 1 : 0;
    if (quietTurns == 0 && clock.elapsed() > limitMs) {
      std::cerr << "walks: the program stayed busy for " << clock.elapsed() << " ms: "
                << pending.join(QStringLiteral("; ")).toStdString() << std::endl;
      return false;
    }
  }
  return true;
}

void click(QWidget* control, QPoint at) {
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->isVisible()) << control->metaObject()->className();
  // A click into a window makes it the active one, as the desktop does; a
  // dialog closed before may have left none active.
  QWidget* window = control->window();
  if (window->windowType() != Qt::Popup && QApplication::activeWindow() != window &&
      !QApplication::activeModalWidget()) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
  }
  QTest::mouseClick(control, Qt::LeftButton, {}, at.isNull() ? control->rect().center() : at);
}

void clickAsTheUser(QWidget* control) {
  ASSERT_NE(control, nullptr);
  const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
  if (check || qobject_cast<QRadioButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(control);
    const QRect indicator = control->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, control);
    if (indicator.isValid() && control->rect().contains(indicator.center())) {
      click(control, indicator.center());
      return;
    }
  }
  click(control);
}

bool dropFiles(QWidget* control, const QStringList& files, QPoint at) {
  if (!control || !control->isVisible())
    return false;
  const QPoint middle = at.isNull() ? control->rect().center() : at;
  QWidget* under = control->childAt(middle);
  if (!under)
    under = control;
  const QPoint there = under->mapFrom(control, middle);
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& file : files)
    urls << QUrl::fromLocalFile(file);
  data.setUrls(urls);
  // The application hands the enter to the first that takes it and the
  // move and drop to that one.
  QDragEnterEvent enter(there, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &enter);
  if (!enter.isAccepted())
    return false;
  QDragMoveEvent move(there, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &move);
  QDropEvent drop(there, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &drop);
  QCoreApplication::processEvents();
  return true;
}

void calibrateWhenAsked(const std::function<bool()>& calibrated, const std::function<QWidget*()>& control,
                        const std::function<std::string()>& describe, int askedLimitMs, int calibrationLimitMs) {
  if (calibrated())
    return;
  ASSERT_TRUE(waitUntil([&] { return calibrated() || control(); }, askedLimitMs))
      << "the page never asked for the calibration\n" << describe();
  if (calibrated())
    return;
  ASSERT_NO_FATAL_FAILURE(click(control()));
  ASSERT_TRUE(waitUntil(calibrated, calibrationLimitMs)) << "the instrument never said it is calibrated\n"
                                                         << describe();
}

void typeInto(QLineEdit* field, const QString& text) {
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->isVisible());
  click(field);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

QString plain(QString caption) { return caption.remove(QLatin1Char('&')); }

namespace answers {

namespace {

struct State {
  QTimer watcher;
  std::deque<Answer> expected;
  QStringList unexpected;
  QPointer<QWidget> beingAnswered;  // by an answer that stays open
};

State& state() {
  static State* s = new State;  // lives as long as the process, past the program
  return *s;
}

// A message box or dialog the walk did not expect: its text recorded, closed.
void closeUnexpected(QWidget* modal) {
  State& s = state();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    s.unexpected << box->text();
    box->reject();
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    s.unexpected << QStringLiteral("a %1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
    dialog->reject();
  }
}

// Answers the modal window shown now, if any. An answer is taken off the
// list before it acts, since acting may open the next window, which is
// answered inside.
void answerModal() {
  // A menu a pop-up opened runs its own loop over the window or the dialog.
  QWidget* modal = QApplication::activePopupWidget();
  if (!qobject_cast<QMenu*>(modal))
    modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible())
    return;
  State& s = state();
  if (s.beingAnswered && !s.beingAnswered->isVisible())
    s.beingAnswered.clear();
  if (modal == s.beingAnswered)
    return;
  for (auto it = s.expected.begin(); it != s.expected.end(); ++it) {
    if (it->matches(modal)) {
      const Answer answer = *it;
      s.expected.erase(it);
      if (answer.staysOpen)
        s.beingAnswered = modal;
      answer.act(modal);
      return;
    }
  }
  if (auto* menu = qobject_cast<QMenu*>(modal)) {
    // A pop-up's menu without the row the walk wanted goes, so that the
    // click that opened it returns; the menus of the menu bar stay.
    for (auto it = s.expected.begin(); it != s.expected.end(); ++it)
      if (it->forMenu) {
        s.expected.erase(it);
        s.unexpected << QStringLiteral("a menu without the row asked for");
        menu->close();
        return;
      }
    return;
  }
  closeUnexpected(modal);
}

QAbstractButton* messageButton(QWidget* modal, const QString& words, const QString& caption) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box || !box->text().contains(words))
    return nullptr;
  for (QAbstractButton* b : box->buttons())
    if (plain(b->text()) == caption)
      return b;
  return nullptr;
}

} // namespace

void begin() {
  State& s = state();
  s.expected.clear();
  s.unexpected.clear();
  s.beingAnswered.clear();
  if (s.watcher.interval() != 100) {
    s.watcher.setInterval(100);
    QObject::connect(&s.watcher, &QTimer::timeout, [] { answerModal(); });
  }
  s.watcher.start();
}

void end() {
  // Whatever the walk left open goes, so that the next walk starts at the
  // main window.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    closeUnexpected(modal);
    QTest::qWait(50);
  }
  state().expected.clear();
  state().beingAnswered.clear();
  state().watcher.stop();
}

void expect(Answer answer) { state().expected.push_back(std::move(answer)); }

void forgetExpected() { state().expected.clear(); }

void forget(const std::shared_ptr<const bool>& given) {
  auto& expected = state().expected;
  expected.erase(std::remove_if(expected.begin(), expected.end(),
                                [&](const Answer& a) { return given && a.given == given; }),
                 expected.end());
}

QStringList unexpected() { return state().unexpected; }

namespace {

// The file typed into the dialog's name field and confirmed, as a user does.
void typeTheFile(QWidget* dialog, const QString& file) {
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  name->setFocus();
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);
  QTest::keyClicks(name, file);
  QTest::keyClick(name, Qt::Key_Return);
}

} // namespace

void fileDialog(const QString& file, std::function<void(QWidget* dialog)> whileShown, const QString& title) {
  expect({[title](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            return dialog && dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) &&
                   (title.isEmpty() || dialog->windowTitle() == title);
          },
          [file, whileShown](QWidget* modal) {
            if (whileShown)
              whileShown(modal);
            typeTheFile(modal, file);
          }});
}

void fileDialogAsking(std::function<QString(const QFileDialog& dialog)> fileFor,
                      std::function<void(const QString& title, const QString& file)> given) {
  expect({[fileFor](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            return dialog && dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) && !fileFor(*dialog).isEmpty();
          },
          [fileFor, given](QWidget* modal) {
            const QString file = fileFor(*qobject_cast<QFileDialog*>(modal));
            if (given)
              given(modal->windowTitle(), file);
            typeTheFile(modal, file);
          }});
}

namespace {

// The dialog's button of that role, as the user sees it.
QPushButton* buttonOf(QWidget* dialog, QDialogButtonBox::ButtonRole role) {
  for (auto* box : dialog->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == role)
        return qobject_cast<QPushButton*>(b);
  return nullptr;
}

} // namespace

void printToPdf(const QString& pdfFile) {
  // By class name: the walks of the display program link no print support.
  expect({[](QWidget* modal) {
            return modal->inherits("QPageSetupDialog") && buttonOf(modal, QDialogButtonBox::AcceptRole);
          },
          [](QWidget* modal) { QTest::mouseClick(buttonOf(modal, QDialogButtonBox::AcceptRole), Qt::LeftButton); }});
  expect({[](QWidget* modal) {
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            return modal->inherits("QPrintDialog") && printers &&
                   printers->findText(QStringLiteral("PDF"), Qt::MatchContains) >= 0 &&
                   modal->findChild<QLineEdit*>(QStringLiteral("filename")) &&
                   buttonOf(modal, QDialogButtonBox::AcceptRole);
          },
          [pdfFile](QWidget* modal) {
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(QStringLiteral("PDF"), Qt::MatchContains));
            auto* name = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Backspace);
            QTest::keyClicks(name, pdfFile);
            QTest::mouseClick(buttonOf(modal, QDialogButtonBox::AcceptRole), Qt::LeftButton);
          }});
}

std::shared_ptr<const bool> cancelPrintDialog(std::function<void(QWidget* dialog)> whileShown) {
  auto given = std::make_shared<bool>(false);
  expect({[](QWidget* modal) {
            return modal->inherits("QPrintDialog") && buttonOf(modal, QDialogButtonBox::RejectRole);
          },
          [given, whileShown](QWidget* modal) {
            if (whileShown)
              whileShown(modal);
            *given = true;
            QTest::mouseClick(buttonOf(modal, QDialogButtonBox::RejectRole), Qt::LeftButton);
          }});
  return given;
}

std::shared_ptr<const bool> message(const QString& words, const QString& button,
                                    std::function<void(QWidget* box)> whileShown) {
  auto given = std::make_shared<bool>(false);
  expect({[words, button](QWidget* modal) { return messageButton(modal, words, button) != nullptr; },
          [words, button, given, whileShown](QWidget* modal) {
            if (whileShown)
              whileShown(modal);
            *given = true;
            QTest::mouseClick(messageButton(modal, words, button), Qt::LeftButton);
          },
          false, false, given});
  return given;
}

std::shared_ptr<const bool> dismissMessage(const QString& words, Dismissal how,
                                           std::function<void(QWidget* box)> whileShown) {
  auto given = std::make_shared<bool>(false);
  expect({[words](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            return box && box->text().contains(words);
          },
          [how, given, whileShown](QWidget* modal) {
            if (whileShown)
              whileShown(modal);
            *given = true;
            if (how == Dismissal::Escape) {
              QTest::keyClick(modal, Qt::Key_Escape);
            } else if (QWindow* window = modal->windowHandle()) {
              QCloseEvent request;
              QCoreApplication::sendEvent(window, &request);
            }
          }});
  return given;
}

void cancelNext(const std::shared_ptr<QStringList>& seen) {
  expect({[](QWidget* modal) { return qobject_cast<QDialog*>(modal) != nullptr; },
          [seen](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
              *seen << box->text();
              QPointer<QMessageBox> held = box;
              if (QAbstractButton* escape = box->escapeButton())
                QTest::mouseClick(escape, Qt::LeftButton);
              else
                QTest::keyClick(box, Qt::Key_Escape);
              // A box with nothing to escape to goes as its close does.
              if (held && held->isVisible())
                held->reject();
              return;
            }
            *seen << QStringLiteral("a %1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
            qobject_cast<QDialog*>(modal)->reject();
          }});
}

void dialog(const QString& className, const QString& control) {
  expect({[className, control](QWidget* modal) {
            return QLatin1String(modal->metaObject()->className()) == className && modal->findChild<QWidget*>(control);
          },
          [control](QWidget* modal) { click(modal->findChild<QWidget*>(control)); }});
}

} // namespace answers

void keepScreenshot(const QString& folder, QWidget* fallback, const QString& name) {
  QDir().mkpath(folder);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString file = QDir(folder).filePath(
      (name.isEmpty() ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                    QString::fromUtf8(test->name()))
                      : name) +
      QStringLiteral(".png"));
  QWidget* active = QApplication::activeWindow();
  QWidget* shown = active && active->isVisible() ? active : fallback;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->grab().save(file)) << file.toStdString();
}

void keepScreenPicture(const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect desk = screen->geometry();
  QImage picture(desk.size(), QImage::Format_RGB32);
  picture.fill(QColor(40, 40, 40));
  QPainter painter(&picture);
  QWidget* active = QApplication::activeWindow();
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != active && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
      shown << w;
  if (active && active->isVisible())
    shown << active;
  for (QWidget* w : shown)
    painter.drawPixmap(w->geometry().topLeft() - desk.topLeft(), w->grab());
  painter.end();
  EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

} // namespace walk
