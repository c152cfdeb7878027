/*
 * Shows error lines in a window and writes them to a text file on request. report() is the entry
 * point: it reuses the first open log or creates one, and both ways end in ShowData(), which feeds
 * the visible list and the stored lines together. Saving writes the stored lines and then closes
 * the window, which also deletes it.
 */
#include "CrashLog.h"

#include "Errors.h"
#include "Utilities.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>

// A replaceable function, so the save path can run without a real dialog; an empty result means
// cancelled.
std::function<QString(QWidget*, const QString&)> CrashLog::chooseSaveFile =
    [](QWidget* parent, const QString& proposed) {
      return QFileDialog::getSaveFileName(parent, QString(), proposed);
    };

CrashLog::CrashLog(const QStringList& lines, QWidget* parent) : QWidget(parent, Qt::Window) {
  // Numbered when shown, so the window list keeps the order of opening.
  Utilities::trackWindows();
  // Closing deletes the object, so a pointer from report() or firstOpen() must not be kept beyond
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Error Log"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint);
  // The window is still hidden, so Qt delivers the resize event when it is shown, by which time
  // the child widgets that resizeEvent() uses exist.
  resize(450, 430);

  log_ = new QListWidget(this);
  log_->setObjectName(QStringLiteral("Log"));
  log_->setGeometry(20, 101, 410, 277);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  pushButton1_ = new QPushButton(QStringLiteral("Save"), this);
  pushButton1_->setObjectName(QStringLiteral("PushButton1"));
  pushButton1_->setGeometry(350, 390, 80, 20);
  connect(pushButton1_, &QPushButton::clicked, this, &CrashLog::PushButton1_Action);

  staticText1_ = new QLabel(this);
  staticText1_->setObjectName(QStringLiteral("StaticText1"));
  staticText1_->setGeometry(20, 14, 410, 75);
  staticText1_->setWordWrap(true);
  staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  staticText1_->setTextInteractionFlags(Qt::NoTextInteraction);
  // The small system font, so the three sentences fit the label's 75 points.
  QFont small = staticText1_->font();
  small.setPixelSize(11);
  staticText1_->setFont(small);
  staticText1_->setText(QStringLiteral(
      "An unexpected error has occurred.\n"
      "The log below can be saved and used to assist in support efforts.\n\n"
      "You should restart this application as soon as possible to prevent potential loss of your work."));

  ShowData(lines);
}

CrashLog::~CrashLog() = default;

// data_ and the list widget grow in step; the save reads data_ alone, so a line added only to the
// widget would be absent from the file.
void CrashLog::ShowData(const QStringList& lines) {
  for (const QString& line : lines) {
    data_ << line;
    log_->addItem(line);
  }
}

void CrashLog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The list keeps its margins to all four edges, the button its place at the
  // bottom right, and the text its height while it widens.
  const int w = width(), h = height();
  // At the initial 450 by 430 this gives 410 by 277, the constructor's geometry; the two sets of
  // numbers must change together. The lower bound of 0 avoids negative sizes in a very small
  // window.
  log_->setGeometry(20, 101, std::max(0, w - 40), std::max(0, h - 101 - 52));
  pushButton1_->setGeometry(w - 100, h - 40, 80, 20);
  staticText1_->setGeometry(20, 14, std::max(0, w - 40), 75);
}

void CrashLog::PushButton1_Action() {
  const QString path = chooseSaveFile ? chooseSaveFile(this, QStringLiteral("CrashLog.txt")) : QString();
  if (path.isEmpty())
    return;
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
  // exit leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw vdt::shell::SaveFailedException("cannot write the crash log to " + path.toStdString());
  const QByteArray bytes = data_.join(QLatin1Char('\n')).toUtf8();
  // A short write skips commit(), and the exception leaves before close(), so the window and its
  // lines remain for another attempt.
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw vdt::shell::SaveFailedException("cannot write the crash log to " + path.toStdString());
  close();
}

CrashLog* CrashLog::firstOpen() {
  // qobject_cast gives null for windows of other classes, so the order of openWindows() decides
  // which log is first.
  for (QWidget* w : Utilities::openWindows())
    if (auto* log = qobject_cast<CrashLog*>(w))
      return log;
  return nullptr;
}

CrashLog* CrashLog::report(const QStringList& lines) {
  if (CrashLog* open = firstOpen()) {
    open->ShowData(lines);
    return open;
  }
  // Created without a parent; the delete-on-close attribute is what frees it.
  auto* log = new CrashLog(lines);
  log->show();
  return log;
}
