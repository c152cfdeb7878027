/*
 * Drives a dialog that offers choices for two sides, numbered 1 and 2, and reads back what is
 * selected. loadChoices decides how a side looks: several entries go into a combo box, a single
 * one becomes plain text, and an empty list is logged and changes nothing visible.
 * setSelectedChoice has to follow loadChoices because it checks the index against the loaded
 * entries, and it also decides whether Cancel is offered. The tests reach the labels by object
 * name and run the dialog modally only for the button results.
 */
#include "widgets/ResolveMismatchDialog.h"

#include "app/Customization.h"
#include "core/Logger.h"
#include "widgets/tests/WidgetPixels.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Asks isHidden() because most of these dialogs are never shown, and isVisible() would then be
// false for any button.
bool cancelShown(const ResolveMismatchDialog& dialog) {
  return !dialog.buttonBox()->button(QDialogButtonBox::Cancel)->isHidden();
}

// Returns the whole log as text, or an empty string if it cannot be opened, in which case the
// contains() checks fail.
QString resolveLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

const QStringList kConditions{"M0", "M1", "M2"};

} // namespace

// With several choices an index past the end leaves the box on entry 0 and Cancel hidden: for
// three entries, 3 is already too large. Index -1 is accepted and clears the selection. A single
// choice reads 0 whatever index is set, and an empty list reads -1.
TEST(ResolveMismatchDialog, CancelOnlyAfterAnOfferedChoiceIsPreselected) {
  struct Case {
    QStringList choices;
    int index;
    bool cancel;
    int selected;
  };
  const Case cases[] = {
      {kConditions, 1, true, 1},   {kConditions, 2, true, 2},  {kConditions, 3, false, 0},
      {kConditions, 7, false, 0},  {kConditions, -1, true, -1}, {{"M1"}, 0, false, 0},
      {{"M1"}, 1, false, 0},       {{}, 0, false, -1},
  };
  for (const Case& c : cases) {
    ResolveMismatchDialog dialog;
    // Cancel starts hidden, so a true result below is the work of setSelectedChoice.
    EXPECT_FALSE(cancelShown(dialog));
    dialog.loadChoices(1, c.choices);
    dialog.setSelectedChoice(1, c.index);
    EXPECT_EQ(cancelShown(dialog), c.cancel) << c.choices.size() << " " << c.index;
    EXPECT_EQ(dialog.selectedChoice(1), c.selected) << c.choices.size() << " " << c.index;
  }
}

TEST(ResolveMismatchDialog, OneChoiceIsPlainTextAndAlwaysIndexZero) {
  ResolveMismatchDialog dialog;
  dialog.loadChoices(2, {QStringLiteral("M2 (UV cut)")});
  EXPECT_EQ(dialog.singleChoiceLabel(2)->text(), QStringLiteral("M2 (UV cut)"));
  EXPECT_FALSE(dialog.singleChoiceLabel(2)->isHidden());
  EXPECT_TRUE(dialog.choiceBox(2)->isHidden());
  // Whatever the box holds, a single choice reads as 0.
  dialog.choiceBox(2)->addItems({"x", "y"});
  dialog.choiceBox(2)->setCurrentIndex(1);
  EXPECT_EQ(dialog.selectedChoice(2), 0);
  // The other side is untouched.
  EXPECT_EQ(dialog.singleChoiceLabel(1)->text(), QStringLiteral("<ChoiceA>"));
}

// The second load must replace the first: the box holds 2 entries, not 3 + 2 = 5.
TEST(ResolveMismatchDialog, LoadingASideAgainReplacesItsChoices) {
  ResolveMismatchDialog dialog;
  dialog.loadChoices(1, kConditions);
  dialog.loadChoices(1, {QStringLiteral("KvGA"), QStringLiteral("FmDI")});
  ASSERT_EQ(dialog.choiceBox(1)->count(), 2);
  EXPECT_EQ(dialog.choiceBox(1)->itemText(0), QStringLiteral("KvGA"));
  EXPECT_EQ(dialog.choiceBox(1)->itemText(1), QStringLiteral("FmDI"));
  dialog.setSelectedChoice(1, 1);
  EXPECT_EQ(dialog.selectedChoice(1), 1);
  EXPECT_EQ(dialog.choiceBox(1)->currentText(), QStringLiteral("FmDI"));
  // From many to one: the box is emptied and hidden, the text shown.
  dialog.loadChoices(1, {QStringLiteral("KvDI")});
  EXPECT_EQ(dialog.choiceBox(1)->count(), 0);
  // The box is empty by now, so this 0 comes from the rule for a single choice and not from the
  // box's index, which would be -1.
  EXPECT_EQ(dialog.selectedChoice(1), 0);
}

// An empty list returns without touching the side, so the label keeps its initial text and the box
// stays empty.
TEST(ResolveMismatchDialog, AnEmptyListIsLoggedAndKeepsThePlaceholders) {
  ResolveMismatchDialog dialog;
  dialog.loadChoices(2, {});
  EXPECT_TRUE(resolveLog().contains(QStringLiteral("ERROR  ")));
  EXPECT_TRUE(resolveLog().contains(QStringLiteral("ResolveMismatchDialog::loadChoices(): no choices.")));
  EXPECT_EQ(dialog.singleChoiceLabel(2)->text(), QStringLiteral("<ChoiceB>"));
  EXPECT_EQ(dialog.choiceBox(2)->count(), 0);
}

TEST(ResolveMismatchDialog, TextsAndTheirAliases) {
  ResolveMismatchDialog dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("ResolveMismatchDlg"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Resolve Mismatch"));
  EXPECT_EQ(dialog.property("styleSheet").toString(), QStringLiteral("setuppage"));
  EXPECT_EQ(dialog.minimumSize(), QSize(450, 260));
  // setMessage and setAdvice write to the same labels as setProblemDescription and
  // setRemedyDescription.
  dialog.setMessage(QStringLiteral("The conditions differ."));
  dialog.setAdvice(QStringLiteral("Choose one for each."));
  dialog.setRowLabel(1, QStringLiteral("Reference"));
  dialog.setChoiceLabel(2, QStringLiteral("Sample"));
  EXPECT_EQ(dialog.findChild<QLabel*>("problemDescription")->text(), QStringLiteral("The conditions differ."));
  EXPECT_EQ(dialog.findChild<QLabel*>("remedyDescription")->text(), QStringLiteral("Choose one for each."));
  // The dialog appends the colon itself, so callers pass the bare word. setRowLabel and
  // setChoiceLabel both set the label in front of a side: 1 is labelA, 2 is labelB.
  EXPECT_EQ(dialog.findChild<QLabel*>("labelA")->text(), QStringLiteral("Reference:"));
  EXPECT_EQ(dialog.findChild<QLabel*>("labelB")->text(), QStringLiteral("Sample:"));
  EXPECT_FALSE(dialog.findChild<QLabel*>("warningIcon")->pixmap()->isNull());
}

TEST(ResolveMismatchDialog, OkFinishesWithOneAndCancelWithZero) {
  for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
    ResolveMismatchDialog dialog;
    dialog.setObjectName(QStringLiteral("ResolveMismatchDlg"));
    dialog.setMessage(QStringLiteral("Reference and sample were measured in different conditions."));
    dialog.setRowLabel(1, QStringLiteral("Reference"));
    dialog.loadChoices(1, kConditions);
    // An accepted preselection also brings up Cancel, which the second round of the loop clicks.
    dialog.setSelectedChoice(1, 2);
    dialog.setRowLabel(2, QStringLiteral("Sample"));
    dialog.loadChoices(2, {QStringLiteral("M1")});
    dialog.setAdvice(QStringLiteral("Choose the condition to use for each side."));
    // exec() blocks until the dialog closes, so the click is queued beforehand and runs once its
    // event loop starts. Using the dialog as context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &dialog, [&dialog, button] {
      widgetpixels::picture(dialog);
      dialog.buttonBox()->button(button)->click();
    });
    EXPECT_EQ(dialog.exec(), button == QDialogButtonBox::Ok ? 1 : 0);
    // The selections stay readable after closing, also after Cancel, so a caller has to look at
    // the result of exec() before using them.
    EXPECT_EQ(dialog.selectedChoice(1), 2);
    EXPECT_EQ(dialog.selectedChoice(2), 0);
  }
}

// While the user sets both sides alike the dialog says they agree, not that
// they mismatch; set apart again, the problem and its remedy come back.
TEST(ResolveMismatchDialog, SaysTheSidesAgreeWhileBothShowTheSameChoice) {
  ResolveMismatchDialog dialog;
  dialog.setProblemDescription(QStringLiteral("Mismatch."));
  dialog.setRemedyDescription(QStringLiteral("Pick alike."));
  dialog.setAgreedDescription(QStringLiteral("Alike."));
  dialog.loadChoices(1, kConditions);
  // Side 2 has one entry, whose index is 0, while M2 has index 2 on side 1. Agreement therefore
  // has to be judged by the text, not by the index.
  dialog.loadChoices(2, {QStringLiteral("M2")});
  auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problemDescription"));
  auto* remedy = dialog.findChild<QLabel*>(QStringLiteral("remedyDescription"));
  ASSERT_TRUE(problem && remedy);
  // Side 1 starts on its first entry, M0, which differs from M2, so the problem is shown from the
  // outset.
  EXPECT_EQ(problem->text(), QStringLiteral("Mismatch."));
  EXPECT_EQ(remedy->text(), QStringLiteral("Pick alike."));
  auto* warning = dialog.findChild<QLabel*>(QStringLiteral("warningIcon"));
  ASSERT_TRUE(warning);
  EXPECT_FALSE(warning->isHidden());
  // Changing the box is enough: the dialog reacts to the selection by itself and needs no further
  // call.
  dialog.choiceBox(1)->setCurrentIndex(2);
  EXPECT_EQ(problem->text(), QStringLiteral("Alike."));
  EXPECT_TRUE(remedy->isHidden());
  EXPECT_TRUE(warning->isHidden());
  dialog.choiceBox(1)->setCurrentIndex(0);
  EXPECT_EQ(problem->text(), QStringLiteral("Mismatch."));
  EXPECT_FALSE(remedy->isHidden());
  EXPECT_FALSE(warning->isHidden());

  // Without a text for the agreement the problem stays.
  ResolveMismatchDialog plain;
  plain.setProblemDescription(QStringLiteral("Mismatch."));
  plain.loadChoices(1, {QStringLiteral("M2")});
  plain.loadChoices(2, {QStringLiteral("M2")});
  EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("problemDescription"))->text(), QStringLiteral("Mismatch."));
}
