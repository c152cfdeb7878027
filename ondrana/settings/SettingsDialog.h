#pragma once
// The profiling program's small preferences window: usage data (only in
// builds that offer it), the product information, and two tools (bring back
// every hidden message, reveal the log folder). Every control acts at once;
// there is no OK step.

#include <QDialog>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QTabWidget;
class TrackerHolder;

class SettingsAnalyticsTab : public QWidget {
  Q_OBJECT
 public:
  // tracker: the usage tracker that hears the choice; null for the
  // program's own.
  explicit SettingsAnalyticsTab(QWidget* parent = nullptr, TrackerHolder* tracker = nullptr);
  QCheckBox* checkBox() const { return checkBox_; }

 public slots:
  void onCheckBoxClicked(bool checked);

 private:
  QCheckBox* checkBox_;
  TrackerHolder* tracker_;
};

class SettingsToolsTab : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsToolsTab(QWidget* parent = nullptr);
  const QStringList& messages() const { return messages_; }

 public slots:
  void on_restoreMsgsBtn_clicked();
  void on_showLogsBtn_clicked();

 private:
  QStringList messages_;
};

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent);
  QTabWidget* tabWidget() const { return tabWidget_; }
  QDialogButtonBox* buttonBox() const { return buttonBox_; }

 public slots:
  void on_buttonBox_clicked(QAbstractButton* button);

 private:
  QTabWidget* tabWidget_;
  QDialogButtonBox* buttonBox_;
};
