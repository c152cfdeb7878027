#pragma once
// "Restore Don't Show Again Messages": lists the messages and hints hidden
// when the window opens and brings back the chosen ones, or all.

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QTableWidget;

class ShowHiddenMsgDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ShowHiddenMsgDialog(QWidget* parent);

  QTableWidget* table() const { return table_; }
  QDialogButtonBox* buttonBox() const { return buttonBox_; }
  int hiddenRowCount() const { return rowCount_; }

 public slots:
  // "Show All Messages"
  void on_ResetButtonBox_clicked();
  // "Show Selected Messages"
  void on_ApplyButtonBox_clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildMessageList();
  void fillHiddenMessages();

  QStringList messages_;
  int rowCount_ = 0;
  QTableWidget* table_;
  QDialogButtonBox* buttonBox_;
};
