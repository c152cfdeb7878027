/*
 * The dialog is built entirely in the constructor: a warning picture beside a prompt, four radio
 * buttons and an OK button. Each button's toggled slot writes its number to selectedCondition, so
 * the answer is up to date at every moment and needs no step on closing. The static
 * askForCgatsLoad() wraps this for a load: it builds the dialog, runs it and returns that number.
 */
#include "widgets/SelectMeasurementConditionDialog.h"
#include "common/Pictures.h"

#include "widgets/WidgetResources.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SelectMeasurementConditionDialog::SelectMeasurementConditionDialog()
    : QDialog(MessagePresenter::ownerWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
  setObjectName(QStringLiteral("SelectMeasurementConditionDialog"));
  setStyleSheet(QStringLiteral("setuppage"));
  setWindowTitle(tr("Select Measurement Condition"));
  resize(650, 249);
  setMinimumSize(500, 220);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("label_6"));
  icon->setMaximumWidth(70);
  // The warning picture lives in the widgets library's resources.
  registerWidgetImages();
  // The path resolves only once the image resource is registered, so this load has to follow the
  // registration.
  icon->setPixmap(pictures::pixmap(QStringLiteral(":/Warning-Icon-60x54.png")));
  auto* iconColumn = new QVBoxLayout;
  iconColumn->addWidget(icon);
  iconColumn->addStretch();

  auto* prompt = new QLabel(tr("The imported file does not specify a measurement condition"), this);
  prompt->setObjectName(QStringLiteral("_promptLbl"));
  prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  prompt->setWordWrap(true);
  auto* selectLabel = new QLabel(tr("Select measurement condition:"), this);
  selectLabel->setObjectName(QStringLiteral("label"));

  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("groupBox"));
  QFont groupFont = group->font();
  groupFont.setPointSize(13);
  group->setFont(groupFont);
  group->setMinimumHeight(100);
  group->setMaximumHeight(125);
  auto* groupLayout = new QVBoxLayout(group);
  const QString texts[4] = {tr("M0 - UV included"), tr("M1 - D50"), tr("M2 - UV excluded"), tr("M3 - Polarized")};
  for (int condition = 0; condition < 4; ++condition) {
    auto* button = new QRadioButton(texts[condition], group);
    // The names become "_M0Button" to "_M3Button". They are part of the wiring:
    // on__M2Button_toggled is tied to the child named "_M2Button", so a renamed button would
    // silently stop setting the condition.
    button->setObjectName(QStringLiteral("_M%1Button").arg(condition));
    if (condition < 3) button->setMinimumHeight(20);
    groupLayout->addWidget(button);
    buttons_[condition] = button;
  }

  auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttonBox->setObjectName(QStringLiteral("_buttonBox"));
  buttonBox->setContentsMargins(0, 12, 0, 0);
  connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Cancel is only hidden, and its connection stays. Escape or the window's close control still
  // rejects the dialog.
  buttonBox->button(QDialogButtonBox::Cancel)->hide();

  auto* textColumn = new QVBoxLayout;
  textColumn->addWidget(prompt);
  textColumn->addWidget(selectLabel);
  textColumn->addWidget(group);
  textColumn->addWidget(buttonBox);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(iconColumn);
  layout->addLayout(textColumn);

  // Named slots, connected by name as a designer form would.
  QMetaObject::connectSlotsByName(this);
  // Checked after the connections are made, so this already runs on__M0Button_toggled(true). M0 is
  // therefore the answer if the user touches nothing.
  buttons_[0]->setChecked(true);
  selectedCondition = 0;
}

SelectMeasurementConditionDialog::~SelectMeasurementConditionDialog() = default;

int SelectMeasurementConditionDialog::askForCgatsLoad() {
  // Qt keeps override cursors on a stack; one call takes off the top entry, and this function does
  // not put it back.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  SelectMeasurementConditionDialog dialog;
  CGATSDialogRunner::current().run(dialog);
  // The outcome of the run is not looked at: OK and closing the window both return the checked
  // choice.
  return dialog.selectedCondition;
}

QRadioButton* SelectMeasurementConditionDialog::conditionButton(int condition) const {
  // A number outside 0 to 3 gives null, so callers must check the result.
  return condition >= 0 && condition < 4 ? buttons_[condition] : nullptr;
}

void SelectMeasurementConditionDialog::on__M0Button_toggled(bool checked) {
  // A change of choice toggles two buttons, the old one off and the new one on. Ignoring the "off"
  // call makes the result independent of their order.
  if (checked) selectedCondition = 0;
}

void SelectMeasurementConditionDialog::on__M1Button_toggled(bool checked) {
  if (checked) selectedCondition = 1;
}

void SelectMeasurementConditionDialog::on__M2Button_toggled(bool checked) {
  if (checked) selectedCondition = 2;
}

void SelectMeasurementConditionDialog::on__M3Button_toggled(bool checked) {
  if (checked) selectedCondition = 3;
}
