#pragma once
// A one-line field for a number kept within a range: a value that crosses a
// bound is replaced at once by that bound, written with the field's pattern.

#include <QLineEdit>

class SelfValidating : public QLineEdit {
  Q_OBJECT
 public:
  explicit SelfValidating(QWidget* parent = nullptr);

  // Range and pattern ("#", "0", "." and a leading "-"); the text is checked
  // at its next change.
  void setup(double minimum, double maximum, const QString& pattern);
  double minValue() const { return minValue_; }
  double maxValue() const { return maxValue_; }
  QString formatting() const { return formatting_; }

 signals:
  // After every change of the text and the field's own check.
  void TextChange();

 private:
  void onTextChanged();

  double minValue_ = 0;
  double maxValue_ = 0;
  QString formatting_;
  bool replacing_ = false;
};
