// The print-job options dialog of the quality-report XML export: its name
// lists kept in the workflow settings, the record it hands back, and the add
// prompt answered through the dialog's replaceable asker.

#include "IDEAllianceOptionsDialog.h"

#include "IDEAllianceOptionsForm.h"
#include "WorkflowSettings.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Empties the six name lists of the shared WorkflowSettings when a test begins and again when it
// ends, so no test finds names left by another. Each test declares it first: it is then destroyed
// last, after the dialog, and the clean-up also runs when a test returns early.
struct Lists {
  Lists() { clear(); }
  ~Lists() {
    clear();
    // The asker belongs to the dialog class, not to one dialog, so it would outlast its test. The
    // one set in PlusAndMinusSaveAtOnce holds references to locals of that test.
    IDEAllianceOptionsDialog::setTextAsker({});
  }
  static void clear() {
    WorkflowSettings* s = WorkflowSettings::instance();
    s->setCompanyNames({});
    s->setLocationNames({});
    s->setClientNames({});
    s->setBrandNames({});
    s->setJobIDNames({});
    s->setSubstrateNames({});
  }
};

// Texts in the order shown, duplicates included, so a comparison checks order and number as well
// as content.
QStringList items(QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

}  // namespace

TEST(IDEAllianceOptionsDialog, EmptyListsLeaveFieldsEmptyAndMinusDisabled) {
  Lists lists;
  IDEAllianceOptionsDialog dialog(IDEAllianceOptionsInfo{}, nullptr);
  // show() returns at once where exec() would wait for an answer, so the test can work the widgets
  // itself.
  dialog.show();
  Ui::IDEAllianceOptionsForm* ui = dialog.form();
  EXPECT_EQ(dialog.objectName(), "IDEAllianceOptionsForm");
  EXPECT_EQ(dialog.windowTitle(), "IDEAlliance G7 options");
  for (QComboBox* box : {ui->cbCompany, ui->cbLocation, ui->cbClient, ui->cbBrand, ui->cbJobID, ui->cbSubstrate})
    EXPECT_EQ(box->count(), 0);
  for (QPushButton* minus : {ui->btnCompanyMinus, ui->btnLocationMinus, ui->btnClientMinus, ui->btnBrandMinus,
                             ui->btnJobIDMinus, ui->btnSubstrateMinus})
    EXPECT_FALSE(minus->isEnabled());
  EXPECT_TRUE(dialog.options().companyName.isEmpty());
  // The record came in with an empty date and already holds today's, without the date field being
  // touched.
  EXPECT_EQ(dialog.options().printedOn, QDate::currentDate().toString(Qt::TextDate));
  EXPECT_FALSE(ui->_logoLabel->pixmap(Qt::ReturnByValue).isNull());
}

TEST(IDEAllianceOptionsDialog, SavedNamesFillTheRecordWhenShown) {
  Lists lists;
  WorkflowSettings* s = WorkflowSettings::instance();
  // The lists are stored before the dialog exists, so it finds them whether it reads them when
  // built or when shown.
  s->setCompanyNames({"Press One", "Press Two"});
  s->setLocationNames({"Hall 4"});
  s->setClientNames({"Client"});
  s->setBrandNames({"Brand"});
  s->setJobIDNames({"Offset"});
  s->setSubstrateNames({"Gloss", "Matt"});
  IDEAllianceOptionsInfo initial;
  initial.substrate = "Uncoated";  // not among the saved names
  initial.printedOn = "long ago";
  IDEAllianceOptionsDialog dialog(initial, nullptr);
  dialog.show();
  // A reference to the dialog's own record: the checks after the later clicks see the changes
  // without asking for it again.
  const IDEAllianceOptionsInfo& o = dialog.options();
  // The initial record leaves these five fields empty, so each takes the first name of its list:
  // "Press One" of the two companies.
  EXPECT_EQ((QStringList{o.companyName, o.location, o.client, o.brand, o.jobID}),
            (QStringList{"Press One", "Hall 4", "Client", "Brand", "Offset"}));
  // Shown last and selected, never saved.
  EXPECT_EQ(items(dialog.form()->cbSubstrate), (QStringList{"Gloss", "Matt", "Uncoated"}));
  EXPECT_EQ(dialog.form()->cbSubstrate->currentText(), "Uncoated");
  EXPECT_EQ(s->substrateNames(), (QStringList{"Gloss", "Matt"}));
  // The "long ago" passed in is replaced by today's date.
  EXPECT_EQ(o.printedOn, QDate::currentDate().toString(Qt::TextDate));
  // Removing it saves the list unchanged and moves to the first saved name.
  dialog.form()->btnSubstrateMinus->click();
  EXPECT_EQ(s->substrateNames(), (QStringList{"Gloss", "Matt"}));
  EXPECT_EQ(o.substrate, "Gloss");
  // Choosing another entry changes the record.
  dialog.form()->cbCompany->setCurrentIndex(1);
  EXPECT_EQ(o.companyName, "Press Two");
}

TEST(IDEAllianceOptionsDialog, PlusAndMinusSaveAtOnce) {
  Lists lists;
  QStringList asked;
  QString answer = "Acme";
  // The answer is captured by reference, so assigning it later changes what the next prompt
  // returns.
  IDEAllianceOptionsDialog::setTextAsker([&](QWidget*, const QString& title, const QString& label) {
    asked << title + "|" + label;
    return answer;
  });
  IDEAllianceOptionsDialog dialog(IDEAllianceOptionsInfo{}, nullptr);
  dialog.show();
  Ui::IDEAllianceOptionsForm* ui = dialog.form();
  WorkflowSettings* s = WorkflowSettings::instance();
  ui->btnCompanyPlus->click();
  ui->btnCompanyPlus->click();  // a second copy is stored
  EXPECT_EQ(s->companyNames(), (QStringList{"Acme", "Acme"}));
  EXPECT_EQ(ui->cbCompany->currentIndex(), 0);
  EXPECT_TRUE(ui->btnCompanyMinus->isEnabled());
  // Minus takes away one entry, not every entry of the same text: two "Acme" become one, and a
  // second click empties the list.
  ui->btnCompanyMinus->click();
  EXPECT_EQ(s->companyNames(), (QStringList{"Acme"}));
  ui->btnCompanyMinus->click();
  EXPECT_TRUE(s->companyNames().isEmpty());
  EXPECT_TRUE(dialog.options().companyName.isEmpty());
  EXPECT_FALSE(ui->btnCompanyMinus->isEnabled());
  // Blanks only are a name; a cancelled prompt changes nothing.
  answer = "  ";
  ui->btnSubstratePlus->click();
  EXPECT_EQ(s->substrateNames(), (QStringList{"  "}));
  // A null string stands for the cancelled prompt.
  answer = QString();
  ui->btnJobIDPlus->click();
  EXPECT_TRUE(s->jobIDNames().isEmpty());
  // One prompt for each of the four Plus clicks, the cancelled one included, and none for Minus.
  // The job ID button asks for a "Process".
  EXPECT_EQ(asked, (QStringList{"Add Company|Company name:", "Add Company|Company name:", "Add Substrate|Substrate name:",
                                "Add Process|Process Name:"}));
}

TEST(IDEAllianceOptionsDialog, DateAndDescription) {
  Lists lists;
  IDEAllianceOptionsInfo initial;
  initial.description = "kept until edited";
  IDEAllianceOptionsDialog dialog(initial, nullptr);
  dialog.show();
  Ui::IDEAllianceOptionsForm* ui = dialog.form();
  // The description handed in stays in the record although the field starts empty; only typing
  // replaces it.
  EXPECT_TRUE(ui->lineEditDescription->text().isEmpty());
  EXPECT_EQ(dialog.options().description, "kept until edited");
  ui->dateEditPrintedOn->setDate(QDate(2024, 3, 5));
  EXPECT_EQ(dialog.options().printedOn, QDate(2024, 3, 5).toString(Qt::TextDate));
  ui->lineEditDescription->setFocus();
  // Typed keys make the field emit its signals for user editing, such as textEdited, which
  // setText() would not.
  QTest::keyClicks(ui->lineEditDescription, "Run 7");
  QTest::keyClick(ui->lineEditDescription, Qt::Key_Return);
  EXPECT_EQ(dialog.options().description, "Run 7");
  ui->_buttonBox->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
