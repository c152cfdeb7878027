#pragma once
// A small dialog that picks one text from a list: a prompt, one combo box,
// OK and Cancel. Callers set the title and modality, run exec and read the
// current index after an acceptance.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;

class ComboPickerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ComboPickerDialog(QWidget* parent = nullptr);

  void setPrompt(const QString& prompt);
  // Other callers' words for the prompt.
  void setText(const QString& text) { setPrompt(text); }
  void setLabelText(const QString& text) { setPrompt(text); }
  // Appended after the entries already listed.
  void addItems(const QStringList& items);
  int currentIndex() const;

  QLabel* promptLabel() const { return prompt_; }
  QComboBox* choiceBox() const { return choice_; }

 private:
  QLabel* prompt_ = nullptr;
  QComboBox* choice_ = nullptr;
};
