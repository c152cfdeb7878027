#pragma once
// The small modal dialog that asks for the name of separation settings about
// to be saved. Its result is the field's text when it hides: the name after
// Save, empty after Cancel. It checks nothing but that the name is not empty.

#include "kvPushButton.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

class NamePrompt : public QDialog {
  Q_OBJECT
 public:
  explicit NamePrompt(QWidget* parent = nullptr);
  ~NamePrompt() override;

  void ProfileName_TextChange() { SaveButton->setEnabled(!ProfileName->text().isEmpty()); }
  void SaveButton_Action();
  void CancelButton_Action();
  // Escape and the window's own close are Cancel: the name is not kept.
  void reject() override;

  QFrame* Rectangle1;
  QLabel* NameLabel;
  kvPushButton* SaveButton;
  kvPushButton* CancelButton;
  QLineEdit* ProfileName;
};
