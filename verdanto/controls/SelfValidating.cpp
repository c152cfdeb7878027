#include "SelfValidating.h"

#include "Extensions.h"

SelfValidating::SelfValidating(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &SelfValidating::onTextChanged);
}

void SelfValidating::setup(double minimum, double maximum, const QString& pattern) {
  minValue_ = minimum;
  maxValue_ = maximum;
  formatting_ = pattern;
}

void SelfValidating::onTextChanged() {
  // The bound written below changes the text again; that inner change is
  // within the range, so the page hears of the whole change once.
  if (replacing_)
    return;
  const double value = Extensions::LeadingNumber(text().trimmed());
  if (value < minValue_ || value > maxValue_) {
    replacing_ = true;
    setText(Extensions::FormatNumber(value < minValue_ ? minValue_ : maxValue_, formatting_));
    replacing_ = false;
  }
  emit TextChange();
}
