#include "NamePrompt.h"

#include "DefaultLocalization.h"
#include "GlobalAccess.h"
#include "Localize.h"

NamePrompt::NamePrompt(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Localize::klSaveSeparationSettings());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(562, 144);

  Rectangle1 = new QFrame(this);
  Rectangle1->setGeometry(0, 0, 563, 144);
  Rectangle1->setFrameShape(QFrame::NoFrame);
  Rectangle1->setAutoFillBackground(true);
  QPalette fill = Rectangle1->palette();
  fill.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  Rectangle1->setPalette(fill);

  // The label is the same in every language.
  NameLabel = new QLabel(QStringLiteral("Separation Settings Name"), Rectangle1);
  NameLabel->setGeometry(20, 20, 145, 20);
  NameLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  SaveButton = new kvPushButton(Rectangle1);
  SaveButton->setGeometry(313, 93, 100, 31);
  SaveButton->setEnabled(false);
  SaveButton->setFocusPolicy(Qt::NoFocus);
  CancelButton = new kvPushButton(Rectangle1);
  CancelButton->setGeometry(443, 93, 100, 31);
  CancelButton->setFocusPolicy(Qt::NoFocus);
  ProfileName = new QLineEdit(Rectangle1);
  ProfileName->setGeometry(205, 19, 301, 22);
  ProfileName->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; border: 1px solid #7A7A7A; }"));

  SaveButton->captionOnInitialization([] { return Localize::klSave(); });
  CancelButton->captionOnInitialization([] { return DefaultLocalization::klCancel(); });
  connect(ProfileName, &QLineEdit::textChanged, this, [this] { ProfileName_TextChange(); });
  connect(SaveButton, &kvPushButton::Action, this, [this] { SaveButton_Action(); });
  connect(CancelButton, &kvPushButton::Action, this, [this] { CancelButton_Action(); });
}

NamePrompt::~NamePrompt() = default;

void NamePrompt::SaveButton_Action() {
  // A disabled Save does nothing.
  if (!SaveButton->isEnabled())
    return;
  hide();
}

void NamePrompt::CancelButton_Action() {
  ProfileName->clear();
  hide();
}

void NamePrompt::reject() {
  ProfileName->clear();
  QDialog::reject();
}
