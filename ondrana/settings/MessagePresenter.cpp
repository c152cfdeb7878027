/*
 * Puts message boxes, questions, text input and dialogs before the user, or hands them to a
 * replaceable handler. Each entry point copies its handler under presenterMutex and calls the copy
 * after unlocking; only when none is set does it open the Qt widget, with ownerWindow choosing the
 * parent for the boxes. Yes/No and OK/Cancel questions share one asker through askWith. Off the
 * widget thread the built-in boxes are replaced by a line of debug output and a fixed answer.
 * runDialog makes no such check, so without a runner it must be called on the widget thread.
 */
#include "settings/MessagePresenter.h"
#include "settings/MessagePresenterChoices.h"

#include "core/OverrideCursor.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QMutex>
#include <QThread>
#include <QtDebug>

namespace MessagePresenter {

QWidget* ownerWindow(QWidget* from) {
  // The cast gives null when the application object is not a QApplication. Widgets may be touched
  // only on its thread, so this test comes before any of them is looked at.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread())
    return nullptr;
  if (from)
    if (QWidget* own = from->window(); own && own->isVisible())
      return own;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
    return modal;
  QWidget* active = QApplication::activeWindow();
  QWidget* onTop = nullptr;
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Dialogs, popups, tool windows and tool tips have other window types and are passed over
    // here.
    if (!w->isVisible() || w->windowType() != Qt::Window)
      continue;
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) {
      // The active one, else the largest: a run's window before a small
      // indicator beside it.
      const auto area = [](const QWidget* v) { return qint64(v->width()) * v->height(); };
      // Of two inactive windows, 800 by 600 (480000) beats 200 by 50 (10000) in whichever order
      // they come. Once the active window is chosen, nothing replaces it.
      if (!onTop || (onTop != active && (w == active || area(w) > area(onTop))))
        onTop = w;
    } else if (!main && qobject_cast<QMainWindow*>(w)) {
      // The first visible main window found is kept; it is used only if no window stays on top.
      main = w;
    }
  }
  if (onTop)
    return onTop;
  return main ? main : active;
}

namespace {
// Guards the presenter, the askers and the dialog runner alike. It is not recursive, so it must
// not be held while one of them runs.
QMutex presenterMutex;
Presenter& current() {
  static Presenter presenter;
  return presenter;
}

Asker& currentAsker() {
  static Asker asker;
  return asker;
}

TextAsker& currentTextAsker() {
  static TextAsker asker;
  return asker;
}

void showBox(Kind kind, QWidget* asked, const QString& title, const QString& text) {
  // A box needs a widget application on its own thread; otherwise the text
  // goes to the debug output rather than nowhere.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) {
    qWarning().noquote() << title << ":" << text;
    return;
  }
  QWidget* parent = ownerWindow(asked);
  switch (kind) {
    case Kind::Information: QMessageBox::information(parent, title, text, QMessageBox::Ok); break;
    case Kind::Warning: QMessageBox::warning(parent, title, text, QMessageBox::Ok); break;
    case Kind::Critical: QMessageBox::critical(parent, title, text, QMessageBox::Ok); break;
  }
}
} // namespace

void setAsker(Asker asker) {
  QMutexLocker lock(&presenterMutex);
  // An empty asker is stored like any other; askWith then finds it false and goes on to the box.
  currentAsker() = std::move(asker);
}

namespace {
// A two-button question through the asker when one is set, else a box on
// the widget application's own thread; elsewhere `offThread`, the answer
// that loses nothing.
bool askWith(QWidget* parent, const QString& title, const QString& text, const std::function<bool()>& box,
             const char* refused, bool offThread = false) {
  Asker asker;
  {
    QMutexLocker lock(&presenterMutex);
    asker = currentAsker();
  }
  // Asked before the thread check, so an asker must cope with being called from any thread that
  // puts a question.
  if (asker)
    return asker(parent, title, text);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) {
    qWarning().noquote() << title << ":" << text << refused;
    return offThread;
  }
  // Runs before askWith returns, which is why the callers' lambdas can capture their arguments by
  // reference.
  return box();
}
} // namespace

bool askYesNo(QWidget* parent, const QString& title, const QString& text) {
  return askWith(parent, title, text, [&] {
    // Comparing with Yes turns every other way of ending the box into a No.
    return QMessageBox::question(ownerWindow(parent), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  }, "(answered No)");
}

bool askYesNoOverActiveWindow(const QString& text) {
  OverrideCursor arrow(Qt::ArrowCursor);
  return askYesNo(ownerWindow(), QCoreApplication::applicationName(), text);
}

// With an empty function no timer is started, so only the user or the program closing the box ends
// it.
bool askYesToStay(QWidget* parent, const QString& text) { return askYesToStayWhile(parent, text, {}); }

bool askYesToStayWhile(QWidget* parent, const QString& text, const std::function<bool()>& stands) {
  // Resolved before askWith, so an asker receives the owner window here and not the caller's
  // parent, unlike in askYesNo.
  QWidget* over = ownerWindow(parent);
  const QString title = QCoreApplication::applicationName();
  return askWith(over, title, text, [&] {
    OverrideCursor arrow(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, over);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
    // What it asks about is looked at as the user reads it.
    QTimer look;
    // Declared after the box and so destroyed before it; the callback, which uses the box, cannot
    // fire once the box is gone.
    if (stands) {
      // Closing by reject() leaves no clicked button, so the comparison below gives true, the
      // answer that stays.
      QObject::connect(&look, &QTimer::timeout, &box, [&] {
        if (!stands())
          box.reject();
      });
      // Checks ten times a second inside the box's event loop, on the widget thread, so `stands`
      // has to return quickly. The first check comes after 100 ms, so the box appears even if the
      // condition has already ended.
      look.start(100);
    }
    box.exec();
    // Only an explicit No lets the readings go: a box the program closes
    // (a quit closing what it has open) stays, as Escape does.
    return box.clickedButton() != box.button(QMessageBox::No);
  }, "(answered Yes: stays)", true);
}

bool askOkCancel(QWidget* parent, const QString& title, const QString& text) {
  return askWith(parent, title, text, [&] {
    return QMessageBox::warning(ownerWindow(parent), title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok) == QMessageBox::Ok;
  }, "(answered Cancel)");
}

bool askWithInformative(Kind kind, QWidget* parent, const QString& title, const QString& text,
                        const QString& informative, Buttons buttons) {
  // An asker takes a single text, so "A" with the informative "B" reaches it as "A", a blank line
  // and "B". The box below shows the two separately, and an empty informative text adds no blank
  // lines.
  const QString joined = informative.isEmpty() ? text : text + QStringLiteral("\n\n") + informative;
  return askWith(parent, title, joined, [&] {
    const QMessageBox::Icon icon = kind == Kind::Information ? QMessageBox::Information
                                   : kind == Kind::Warning   ? QMessageBox::Warning
                                                             : QMessageBox::Critical;
    // The accepting button is either Retry or OK; the result is compared with the same value, so
    // Cancel and Escape give false in both cases.
    const QMessageBox::StandardButton yes = buttons == Buttons::RetryCancel ? QMessageBox::Retry : QMessageBox::Ok;
    QMessageBox box(icon, title, text, yes | QMessageBox::Cancel, ownerWindow(parent));
    box.setInformativeText(informative);
    box.setDefaultButton(yes);
    return box.exec() == yes;
  }, "(answered Cancel)");
}

void setTextAsker(TextAsker asker) {
  QMutexLocker lock(&presenterMutex);
  currentTextAsker() = std::move(asker);
}

// `text` goes both ways: it fills the field at first and receives what was typed. Off the widget
// thread it is left as it was.
bool askText(QWidget* parent, const QString& title, const QString& label, QString& text) {
  TextAsker asker;
  {
    QMutexLocker lock(&presenterMutex);
    asker = currentTextAsker();
  }
  if (asker)
    return asker(parent, title, label, text);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) {
    qWarning().noquote() << title << ":" << label << "(cancelled)";
    return false;
  }
  bool ok = false;
  // On Cancel getText returns a null string, which overwrites the caller's text, so the text is
  // meaningful only when the result is true.
  text = QInputDialog::getText(ownerWindow(parent), title, label, QLineEdit::Normal, text, &ok);
  return ok;
}

void setPresenter(Presenter presenter) {
  QMutexLocker lock(&presenterMutex);
  current() = std::move(presenter);
}

void show(Kind kind, QWidget* parent, const QString& title, const QString& text) {
  Presenter presenter;
  {
    QMutexLocker lock(&presenterMutex);
    presenter = current();
  }
  // A presenter is called on the caller's own thread; the thread check belongs to showBox alone.
  if (presenter)
    presenter(kind, parent, title, text);
  else
    showBox(kind, parent, title, text);
}

} // namespace MessagePresenter

namespace MessagePresenter {
namespace {
DialogRunner& currentDialogRunner() {
  static DialogRunner runner;
  return runner;
}
} // namespace

void setDialogRunner(DialogRunner runner) {
  QMutexLocker lock(&presenterMutex);
  currentDialogRunner() = std::move(runner);
}

// The dialog stays the caller's: it is passed by reference and can still be read for its input
// after the result is returned.
int runDialog(QDialog& dialog) {
  DialogRunner runner;
  {
    QMutexLocker lock(&presenterMutex);
    runner = currentDialogRunner();
  }
  // A runner's return value is handed on unchanged, so it should use the codes that exec gives,
  // such as QDialog::Accepted.
  return runner ? runner(dialog) : dialog.exec();
}
} // namespace MessagePresenter
