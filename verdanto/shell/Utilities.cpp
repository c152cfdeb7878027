/*
 * Asks for confirmation in a modal warning box, lists the visible windows oldest first and words
 * the message for an unreadable profile. The window order rests on a number kept on each window as
 * a dynamic property and drawn from one counter. An event filter on the application gives it at
 * the first show, and openWindows gives it to a listed window that has none yet.
 */
#include "Utilities.h"

#include "DefaultLocalization.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace Utilities {

bool Confirm(const QString& message, QWidget* window) {
  QMessageBox box(window);
  box.setWindowTitle(QString());
  box.setIcon(QMessageBox::Warning);
  box.setText(message);
  box.setInformativeText(DefaultLocalization::klActionCannotBeUndone());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(DefaultLocalization::klCancel(), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  if (box.clickedButton() == cancel)
    return false;
  return box.clickedButton() == ok;
}

namespace {
const char* const property = "vdtWindowNumber";
qint64 counter = 0;

// A number is given once and kept, so a window that is hidden and shown again keeps its place in
// the list.
void number(QWidget* w) {
  if (!w->property(property).isValid())
    w->setProperty(property, ++counter);
}

// Numbers every window when it is first shown, so the window list keeps the
// order in which windows appeared.
class WindowTracker : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow())
        number(w);
    }
    // The filter only watches: false lets the event go on to its receiver.
    return false;
  }
};
} // namespace

void trackWindows() {
  // The tracker belongs to the application object and dies with it; the QPointer then turns null,
  // so a later application object gets a new tracker. Without an application nothing is installed
  // and the next call tries again.
  static QPointer<WindowTracker> tracker;
  if (!tracker && QCoreApplication::instance()) {
    tracker = new WindowTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
  }
}

QList<QWidget*> openWindows() {
  trackWindows();
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isWindow() || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::Desktop)
      continue;
    number(w);
    windows << w;
  }
  std::sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
    return a->property(property).toLongLong() < b->property(property).toLongLong();
  });
  return windows;
}

QString unreadableProfileMessage(const QString& file) {
  return QStringLiteral("The file \"%1\" could not be read as an ICC profile.").arg(QFileInfo(file).fileName());
}

} // namespace Utilities
