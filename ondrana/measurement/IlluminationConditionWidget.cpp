/*
 * Shows which measurement conditions a data set offers and keeps track of the active one. The
 * list, the selection and the warning texts are held as plain state; setting the list or a warning
 * stores its values and then calls onUpdateWidget(), which decides what is visible. A selection of
 * -1 means none has been made, and the first refresh with a non-empty list then takes its first
 * condition and announces it. Later announcements come from the user's choice in the combo box.
 */
#include "measurement/IlluminationConditionWidget.h"
#include "common/Pictures.h"

#include "core/MeasurementConditionNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

// names_ points at a table owned by the MeasurementConditionNames instance, so that table has to
// outlive the widget.
IlluminationConditionWidget::IlluminationConditionWidget(QWidget* parent)
    : QWidget(parent), names_(&MeasurementConditionNames::instance()->names(eIllumStringLong)) {
  setObjectName(QStringLiteral("IlluminationConditionWidget"));
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);

  mconWidget = new QWidget(this);
  mconWidget->setObjectName(QStringLiteral("mconWidget"));
  auto* row = new QHBoxLayout(mconWidget);
  row->setContentsMargins(0, 0, 0, 0);
  label = new QLabel(tr("Measurement conditions:"), mconWidget);
  label->setObjectName(QStringLiteral("label"));
  // The caption column is 180 wide; where this desktop's font wraps the
  // caption, the row grows to show both lines rather than cut them.
  label->setFixedWidth(180);
  label->setMinimumHeight(24);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setWhatsThis(QStringLiteral("measurementcondition"));
  _singleConditionLbl = new QLabel(tr("<single measurement condition>"), mconWidget);
  _singleConditionLbl->setObjectName(QStringLiteral("_singleConditionLbl"));
  _singleConditionLbl->setMinimumSize(246, 24);
  _singleConditionLbl->setMaximumHeight(24);
  _singleConditionLbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _singleConditionLbl->setWordWrap(true);
  _singleConditionLbl->setStyleSheet(QStringLiteral("datalabel"));
  _singleConditionLbl->setWhatsThis(QStringLiteral("measurementcondition"));
  _dualConditionCbx = new QComboBox(mconWidget);
  _dualConditionCbx->setObjectName(QStringLiteral("_dualConditionCbx"));
  _dualConditionCbx->setMinimumSize(200, 24);
  row->addWidget(label);
  row->addWidget(_singleConditionLbl);
  row->addWidget(_dualConditionCbx);
  row->addStretch(1);
  outer->addWidget(mconWidget);

  illumWarningWidget = new QWidget(this);
  illumWarningWidget->setObjectName(QStringLiteral("illumWarningWidget"));
  auto* warning = new QHBoxLayout(illumWarningWidget);
  warning->setContentsMargins(0, 0, 0, 0);
  label_2 = new QLabel(illumWarningWidget);
  label_2->setObjectName(QStringLiteral("label_2"));
  label_2->setFixedWidth(180);
  label_2->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  label_2->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  statusMessage = new QLabel(tr("<Illumination reason>"), illumWarningWidget);
  statusMessage->setObjectName(QStringLiteral("statusMessage"));
  statusMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  statusMessage->setWordWrap(true);
  statusMessage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  gridWidget = new QWidget(illumWarningWidget);
  gridWidget->setObjectName(QStringLiteral("gridWidget"));
  auto* grid = new QGridLayout(gridWidget);
  grid->setContentsMargins(0, 0, 0, 0);
  // Captions are capped at the 180 of the icon column above them, while values expand into the
  // rest of the row.
  auto makeLabel = [this](const char* name, const QString& text, bool isValue) {
    auto* made = new QLabel(text, gridWidget);
    made->setObjectName(QLatin1String(name));
    if (isValue)
      made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
      made->setMaximumWidth(180);
    return made;
  };
  dataSetALabel = makeLabel("dataSetALabel", tr("dataSetALabel:"), false);
  dataSetAValue = makeLabel("dataSetAValue", tr("dataSetAValue"), true);
  dataSetBLabel = makeLabel("dataSetBLabel", tr("dataSetBLabel:"), false);
  dataSetBValue = makeLabel("dataSetBValue", tr("dataSetBValue"), true);
  grid->addWidget(dataSetALabel, 0, 0);
  // Column 1 holds no widget; its minimum width of 8 is the gap between captions and values.
  grid->setColumnMinimumWidth(1, 8);
  grid->addWidget(dataSetAValue, 0, 2);
  grid->addWidget(dataSetBLabel, 1, 0);
  grid->addWidget(dataSetBValue, 1, 2);
  texts->addWidget(statusMessage);
  texts->addWidget(gridWidget);
  warning->addWidget(label_2);
  warning->addLayout(texts, 1);
  outer->addWidget(illumWarningWidget);
  // Finds on__dualConditionCbx_activated() by its name and ties it to the activated(int) signal of
  // the child whose object name is _dualConditionCbx. The call must follow the setObjectName()
  // calls, and renaming either the slot or the object breaks the link without a compile error.
  QMetaObject::connectSlotsByName(this);
}

// Qt emits activated() for a choice by the user and not for setCurrentIndex(), so refreshes from
// code do not come through here. The selection is stored before the signal goes out, so a receiver
// asking selectedCondition() gets the new value.
void IlluminationConditionWidget::on__dualConditionCbx_activated(int index) {
  selected_ = _dualConditionCbx->itemData(index).toInt();
  emit sgActiveIllumination(static_cast<eIlluminationMode>(selected_));
}

// The texts are kept even while there is no condition to show them with; a later
// setMeasurementConditions() brings the warning up.
void IlluminationConditionWidget::setWarning(QString message, QString aLabel, QString aValue, QString bLabel,
                                             QString bValue) {
  warningMessage_ = message;
  dataSetALabel_ = aLabel;
  dataSetAValue_ = aValue;
  dataSetBLabel_ = bLabel;
  dataSetBValue_ = bValue;
  onUpdateWidget();
}

// Emptying the message is enough to hide the whole warning; the four data set texts stay stored
// but unseen.
void IlluminationConditionWidget::clearWarning() {
  warningMessage_ = QString();
  onUpdateWidget();
}

// A mode missing from the combo box gives findData() -1, which leaves the box without a current
// entry. The mode is still remembered, and the next refresh with several conditions looks for it
// again.
void IlluminationConditionWidget::setMeasurementConditionSelection(eIlluminationMode iMode) {
  selected_ = iMode;
  _dualConditionCbx->setCurrentIndex(_dualConditionCbx->findData(int(iMode)));
}

// Each entry carries its condition as an int, the type that findData() is given later. Filling an
// emptied combo box makes its first entry current, so onUpdateWidget() has to run afterwards to
// put the remembered selection back.
void IlluminationConditionWidget::setMeasurementConditions(const KvCT::IlluminationModeList& conditions) {
  conditions_ = conditions;
  _dualConditionCbx->clear();
  for (eIlluminationMode condition : conditions_) _dualConditionCbx->addItem(names_->value(condition), int(condition));
  onUpdateWidget();
}

// Changes what is visible and the label's text, so the next onUpdateWidget() undoes it from the
// stored state.
void IlluminationConditionWidget::clear() {
  _singleConditionLbl->setText(tr("?"));
  _singleConditionLbl->setVisible(true);
  _dualConditionCbx->setVisible(false);
  illumWarningWidget->setVisible(false);
}

// With two conditions and no selection yet, the first becomes selected_, is announced once and
// ends up current in the combo box. On the next refresh selected_ is no longer -1, so nothing is
// announced again.
void IlluminationConditionWidget::onUpdateWidget() {
  const int n = conditions_.size();
  if (n == 1) {
    const eIlluminationMode only = conditions_.first();
    _singleConditionLbl->setText(names_->value(only, tr("<error>")));
    if (selected_ == -1) {
      selected_ = only;
      emit sgActiveIllumination(only);
    }
  } else if (n == 0) {
    // An empty list shows the table's name for -1, or "?" if it has none, and leaves the selection
    // alone.
    _singleConditionLbl->setText(names_->value(static_cast<eIlluminationMode>(-1), QStringLiteral("?")));
  } else {
    if (selected_ == -1) {
      selected_ = conditions_.first();
      emit sgActiveIllumination(conditions_.first());
    }
    _dualConditionCbx->setCurrentIndex(_dualConditionCbx->findData(selected_));
  }
  _singleConditionLbl->setVisible(n < 2);
  _dualConditionCbx->setVisible(n >= 2);
  // A warning needs a condition to refer to, so with an empty list it stays hidden whatever the
  // message.
  const bool warn = n >= 1 && !warningMessage_.isEmpty();
  illumWarningWidget->setVisible(warn);
  if (warn) {
    // The workflow's message ends in a line break, which would only add an
    // empty line under the warning.
    statusMessage->setText(warningMessage_.trimmed());
    dataSetALabel->setText(dataSetALabel_);
    dataSetAValue->setText(dataSetAValue_);
    dataSetBLabel->setText(dataSetBLabel_);
    dataSetBValue->setText(dataSetBValue_);
  }
}
