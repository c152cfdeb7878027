/*
 * Builds a dialog with the prompt above the combo box on the left and a vertical button column on
 * the right. The other methods forward to those two widgets, which the constructor creates, so
 * they can be called at any time before or after exec.
 */
#include "widgets/ComboPickerDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

ComboPickerDialog::ComboPickerDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ComboPickerDlg"));
  resize(476, 135);
  setProperty("styleSheet", QStringLiteral("setuppage"));
  setWindowTitle(tr("Ondrana"));

  prompt_ = new QLabel(this);
  prompt_->setObjectName(QStringLiteral("_promptLbl"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("_choiceCbx"));
  // Created without a parent; row takes it over in addLayout below. The widgets in it already
  // belong to the dialog.
  auto* column = new QVBoxLayout;
  column->setSpacing(11);
  column->addWidget(prompt_);
  column->addWidget(choice_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout(this);
  row->addLayout(column);
  row->addWidget(buttons);
}

void ComboPickerDialog::setPrompt(const QString& prompt) { prompt_->setText(prompt); }

void ComboPickerDialog::addItems(const QStringList& items) { choice_->addItems(items); }

// Gives -1 while the list is empty, as QComboBox does.
int ComboPickerDialog::currentIndex() const { return choice_->currentIndex(); }
