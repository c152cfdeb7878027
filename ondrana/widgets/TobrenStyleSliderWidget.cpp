/*
 * Edits one number through a slider, a text field and two step buttons. The value lives in data_;
 * refresh() clamps it to the limits and updates the controls from it. User input stores a new
 * data_ and then emits dataChanged(), while the setters for value and limits just refresh. The
 * slider works in whole numbers, so values are scaled by factor() on the way in and out. In text
 * mode the value is an index into a list of strings.
 */
#include "widgets/TobrenStyleSliderWidget.h"
#include "common/Pictures.h"

#include "widgets/WidgetResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>

#include <cmath>

namespace {

// Rounds to the nearest integer, halves away from zero.
int roundedInt(double x) { return int(std::lround(x)); }

// The object name is more than a label: connectSlotsByName() uses it to find the matching
// on_..._clicked() slot. Without focus, a click on the button leaves the keyboard with the field.
QPushButton* stepButton(QWidget* parent, const char* name, const char* keyword, const char* icon) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setFixedSize(11, 19);
  button->setFocusPolicy(Qt::NoFocus);
  button->setStyleSheet(QLatin1String(keyword));
  button->setIcon(pictures::icon(QLatin1String(icon)));
  return button;
}

} // namespace

TobrenStyleSliderWidget::TobrenStyleSliderWidget(QWidget* parent) : QWidget(parent) {
  registerWidgetImages();
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("TobrenStyleSliderWidget"));
  setMinimumSize(100, 19);
  setStyleSheet(QStringLiteral("setuppage"));

  layout_ = new QHBoxLayout(this);
  layout_->setObjectName(QStringLiteral("horizontalLayout"));
  layout_->setSpacing(0);
  layout_->setContentsMargins(0, 0, 0, 0);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("horizontalSlider"));
  slider_->setMinimumSize(100, 18);
  slider_->setMaximumHeight(18);
  slider_->setFocusPolicy(Qt::NoFocus);
  layout_->addWidget(slider_);
  layout_->addItem(new QSpacerItem(10, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
  btnDown_ = stepButton(this, "btnDown", "tobrenButtonDown", ":/Qeg2style/Tiny_Arrow_Left.png");
  layout_->addWidget(btnDown_);
  lineEdit_ = new QLineEdit(this);
  lineEdit_->setObjectName(QStringLiteral("lineEdit"));
  lineEdit_->setFixedSize(50, 19);
  QFont font = lineEdit_->font();
  font.setPointSize(11);
  lineEdit_->setFont(font);
  lineEdit_->setFrame(false);
  lineEdit_->setAlignment(Qt::AlignCenter);
  layout_->addWidget(lineEdit_);
  btnUp_ = stepButton(this, "btnUp", "tobrenButtonUp", ":/Qeg2style/Tiny_Arrow_Right.png");
  layout_->addWidget(btnUp_);
  setWindowTitle(tr("Form"));
  // Must run after the children exist and carry their names, and before setObjectNames() changes
  // those names. Connections made here survive a later renaming.
  QMetaObject::connectSlotsByName(this);

  refresh();
  lineEdit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  setFocusPolicy(Qt::TabFocus);
  // Focus given to the widget goes on to the field, which is why the wheel filter below asks the
  // field for focus.
  setFocusProxy(lineEdit_);
  slider_->installEventFilter(this);
}

// The wheel moves the slider only while the field has focus, so scrolling a page across the widget
// does not change its value.
bool TobrenStyleSliderWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slider_ && event->type() == QEvent::Wheel && !lineEdit_->hasFocus()) {
    // Not taken: the application hands the wheel to the slider's parents.
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// With the zero option, the lower limit stands for zero: at a lower limit of 9, a data_ of 9 is
// reported as 0.
float TobrenStyleSliderWidget::data() const { return atZeroPosition() ? 0.0f : data_; }

bool TobrenStyleSliderWidget::atZeroPosition() const {
  // An exact comparison works for a clamped value, because refresh() copies lowerLimit_ into
  // data_.
  return useZeroValueAsFirstValue_ && data_ == lowerLimit_;
}

// Slider units per 1.0 of value: two decimals give 100, so 1.25 sits at slider position 125.
double TobrenStyleSliderWidget::factor() const { return std::pow(10.0, numDecimal_); }

// The value is clamped at once to the limits in force, so set the limits first. A 50 set under an
// upper limit of 10 becomes 10 and stays 10 when the limit is raised later.
void TobrenStyleSliderWidget::setData(float value) {
  data_ = value;
  refresh();
}

void TobrenStyleSliderWidget::setUpperLimit(float limit) {
  upperLimit_ = limit;
  refresh();
}

void TobrenStyleSliderWidget::setLowerLimit(float limit) {
  lowerLimit_ = limit;
  refresh();
}

void TobrenStyleSliderWidget::setNumDecimal(int decimals) {
  numDecimal_ = decimals;
  refresh();
}

void TobrenStyleSliderWidget::setUseZeroValueAsFirstValue(bool use) {
  useZeroValueAsFirstValue_ = use;
  refresh();
}

void TobrenStyleSliderWidget::setUseText(bool use) {
  useText_ = use;
  if (use)
    lineEdit_->setReadOnly(true);
}

// The field is not redrawn here; the new texts appear with the next refresh() or slider movement.
void TobrenStyleSliderWidget::setTextValues(const QStringList& texts) { texts_ = texts; }

void TobrenStyleSliderWidget::setObjectNames(const QString& name) {
  setObjectName(name);
  slider_->setObjectName(name + QStringLiteral("_slider"));
  lineEdit_->setObjectName(name + QStringLiteral("_lineEdit"));
  btnDown_->setObjectName(name + QStringLiteral("_buttonDown"));
  btnUp_->setObjectName(name + QStringLiteral("_buttonUp"));
}

void TobrenStyleSliderWidget::refresh() {
  const int n = numDecimal_;
  const double f = factor();
  if (upperLimit_ <= data_)
    data_ = upperLimit_;
  // With the zero option, a value below the limit moves to the first real value, and only 0 itself
  // takes the zero place. At a lower limit of 9, 5 becomes 10 and 0 becomes 9, which is shown as
  // 0.
  if (data_ < lowerLimit_)
    data_ = useZeroValueAsFirstValue_ && data_ != 0 ? lowerLimit_ + 1 : lowerLimit_;
  // Compared with a tolerance, since repeated decimal steps may miss the limit by a rounding
  // error.
  btnUp_->setEnabled(!qFuzzyCompare(data_, upperLimit_));
  btnDown_->setEnabled(!qFuzzyCompare(data_, lowerLimit_));
  slider_->setTickInterval(n < 1 ? 1 : roundedInt(10 / f));
  if (n == 0)
    slider_->setPageStep(1);
  // The slider's own signals run here too: a pending step is taken over by
  // the value change this causes.
  slider_->setRange(roundedInt(double(lowerLimit_) * f), roundedInt(double(upperLimit_) * f));
  slider_->setValue(roundedInt(double(data_) * f));
  // Has to come last: moving the slider writes its own position into the field, which at the zero
  // place would be the lower limit instead of 0.
  showValue(atZeroPosition() ? 0.0f : data_);
}

// In text mode the value is cut to an integer index, and an index outside the list shows
// "invalid". Otherwise the decimal point follows the system locale, the one fieldValue() parses
// with.
void TobrenStyleSliderWidget::showValue(float v) {
  if (useText_) {
    const int index = int(v);
    lineEdit_->setText(index >= 0 && index < texts_.size() ? texts_.at(index) : tr("invalid"));
    return;
  }
  QString text = QString::number(double(v), 'f', numDecimal_);
  text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
  lineEdit_->setText(text);
}

float TobrenStyleSliderWidget::fieldValue() const {
  bool ok = false;
  const float value = QLocale::system().toFloat(lineEdit_->text(), &ok);
  // Text that is not a number, an empty field included, counts as 0 and is then clamped by the
  // caller's refresh().
  return ok ? value : 0.0f;
}

// Refreshes first so that listeners receive the clamped value.
void TobrenStyleSliderWidget::userChanged() {
  refresh();
  emit dataChanged(data());
}

void TobrenStyleSliderWidget::step(int direction) {
  // One step is one unit of the last decimal shown: with one decimal, 1.2 goes up to 1.3.
  // Overshooting a limit is caught by the refresh that follows.
  data_ = float(double(data_) + direction / factor());
  userChanged();
}

void TobrenStyleSliderWidget::setFocus() {
  lineEdit_->setFocus(Qt::OtherFocusReason);
  lineEdit_->selectAll();
}

void TobrenStyleSliderWidget::keyPressEvent(QKeyEvent* event) {
  // Every key that reaches the widget stops here; only the arrows act.
  event->accept();
  // At the zero place the limits are compared with 0 instead of data_. With a lower limit of 9,
  // Down then does nothing.
  const bool zero = atZeroPosition();
  const int truncated = int(data_);
  if (event->key() == Qt::Key_Up) {
    if (zero ? upperLimit_ > 0 : upperLimit_ > truncated)
      step(+1);
  } else if (event->key() == Qt::Key_Down) {
    if (zero ? 0 > lowerLimit_ : truncated > lowerLimit_)
      step(-1);
  }
}

void TobrenStyleSliderWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    setWindowTitle(tr("Form"));
  QWidget::changeEvent(event);
}

void TobrenStyleSliderWidget::on_btnUp_clicked() { step(+1); }

void TobrenStyleSliderWidget::on_btnDown_clicked() { step(-1); }

void TobrenStyleSliderWidget::on_horizontalSlider_actionTriggered(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub:
      // Qt emits this signal before the value changes, so the flag tells the following
      // valueChanged that a step caused it and not a drag.
      stepActionPending_ = true;
      break;
    default:
      break;
  }
}

void TobrenStyleSliderWidget::on_horizontalSlider_valueChanged(int value) {
  // The field follows a drag at once; the value is taken over on release.
  showValue(float(value / factor()));
  if (!stepActionPending_)
    return;
  // The field was filled just above, so reading it back gives the slider position at the shown
  // precision. In text mode the position is itself the index.
  data_ = useText_ ? float(value) : fieldValue();
  // Cleared before userChanged(), whose refresh may move the slider and enter this slot again.
  stepActionPending_ = false;
  userChanged();
}

void TobrenStyleSliderWidget::on_horizontalSlider_sliderReleased() {
  // In text mode the index is looked up from the shown text, so of two equal texts the first wins.
  // A text not in the list gives -1, which refresh() then checks against the limits.
  data_ = useText_ ? float(texts_.indexOf(lineEdit_->text())) : fieldValue();
  userChanged();
}

void TobrenStyleSliderWidget::on_lineEdit_editingFinished() {
  // The signal also comes when focus leaves an untouched field. setText() clears the modified
  // mark, so after Enter has been handled and the field refreshed, losing focus does not emit a
  // second time.
  if (!lineEdit_->isModified())
    return;
  if (!useText_) {
    data_ = fieldValue();
    refresh();
  }
  emit dataChanged(data());
}
