#pragma once
// A tool window that shows the application-wide style sheet as text and
// applies an edited version to the running program at once. Nothing is
// written to disk.

#include <QDialog>

class QComboBox;
class QPushButton;
class QTextEdit;

class StyleSheetEditor : public QDialog {
  Q_OBJECT
 public:
  explicit StyleSheetEditor(QWidget* parent = nullptr);

  QTextEdit* textEdit() const { return styleTextEdit_; }
  QComboBox* styleSheetCombo() const { return styleSheetCombo_; }
  QPushButton* applyButton() const { return applyButton_; }
  QPushButton* okButton() const { return okButton_; }

 public slots:
  void on_styleSheetCombo_activated(const QString& styleSheetName);
  void on_styleTextEdit_textChanged();
  void on_applyButton_clicked();

 private:
  QTextEdit* styleTextEdit_;
  QComboBox* styleSheetCombo_;
  QPushButton* applyButton_;
  QPushButton* okButton_;
};
