#pragma once
// The crash-log window: lists what is known of every error that no code
// caught, and saves the list as a text file for support.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class CrashLog : public QWidget {
  Q_OBJECT
 public:
  explicit CrashLog(const QStringList& lines = QStringList(), QWidget* parent = nullptr);
  ~CrashLog() override;

  // Adds the lines after those already shown.
  void ShowData(const QStringList& lines);
  const QStringList& data() const { return data_; }

  QListWidget* Log() const { return log_; }
  QPushButton* PushButton1() const { return pushButton1_; }
  QLabel* StaticText1() const { return staticText1_; }

  // Asks for the file, writes the lines and closes the window; a cancelled
  // dialog keeps it open. A file that cannot be written raises.
  void PushButton1_Action();

  // The save dialog: given the proposed name, the chosen path or empty for
  // cancel. Tests replace it.
  static std::function<QString(QWidget*, const QString&)> chooseSaveFile;

  // The first open crash-log window, or null.
  static CrashLog* firstOpen();
  // Appends to the open crash-log window, or opens a new one.
  static CrashLog* report(const QStringList& lines);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QStringList data_;
  QListWidget* log_ = nullptr;
  QPushButton* pushButton1_ = nullptr;
  QLabel* staticText1_ = nullptr;
};
