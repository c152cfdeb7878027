/*
 * Builds a fixed-size dialog around one text field, whose text is the whole result. Typing
 * switches Save on or off; Save hides the dialog with the text in place, while Cancel and reject()
 * empty the field first. A caller therefore reads ProfileName once the dialog is hidden.
 */
#include "NamePrompt.h"

#include "DefaultLocalization.h"
#include "GlobalAccess.h"
#include "Localize.h"

#include <algorithm>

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
  NameLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  SaveButton = new kvPushButton(Rectangle1);
  SaveButton->setGeometry(313, 93, 100, 31);
  // The field starts empty and textChanged has not fired yet, so Save has to start disabled here.
  SaveButton->setEnabled(false);
  SaveButton->setFocusPolicy(Qt::NoFocus);
  CancelButton = new kvPushButton(Rectangle1);
  CancelButton->setGeometry(443, 93, 100, 31);
  CancelButton->setFocusPolicy(Qt::NoFocus);
  ProfileName = new QLineEdit(Rectangle1);
  // The whole label before the field, whatever the font: the field takes
  // the room after it, to the buttons' right edge.
  const int labelWidth = std::max(145, NameLabel->fontMetrics().horizontalAdvance(NameLabel->text()) + 4);
  NameLabel->setGeometry(20, 20, labelWidth, 20);
  // With a label of 145 the sum is 177, so the field stays at 205 and is 338 wide; with a label of
  // 204 it moves to 236 and is 307 wide. Both end at 543.
  const int fieldLeft = std::max(205, 20 + labelWidth + 12);
  ProfileName->setGeometry(fieldLeft, 19, 543 - fieldLeft, 22);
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
  // hide() does not set the dialog's result code to Accepted, so the text alone tells Save from
  // Cancel.
  hide();
}

void NamePrompt::CancelButton_Action() {
  ProfileName->clear();
  hide();
}

void NamePrompt::reject() {
  // Cleared before the base call, so that whoever handles the rejected signal already finds an
  // empty name.
  ProfileName->clear();
  QDialog::reject();
}
