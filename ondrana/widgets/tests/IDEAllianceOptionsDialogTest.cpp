// The print-job options dialog of the quality-report XML export: its name
// lists kept in the workflow settings, the record it hands back, and the add
// prompt answered through the dialog's replaceable asker.

#include "widgets/IDEAllianceOptionsDialog.h"

#include "widgets/IDEAllianceOptionsForm.h"
#include "core/WorkflowSettings.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Empties the six name lists before and after a test and takes the asker away. The settings object
// and the asker outlive a single test, so names would otherwise show up in the next one, and the
// asker would keep references to locals that are gone. Declared first in each test, it is
// destroyed after the dialog.
struct Lists {
  Lists() { clear(); }
  ~Lists() {
    clear();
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

// Reads what the box shows, which can differ from the saved list: it may hold an unsaved entry, or
// lack an empty one.
QStringList items(QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

}  // namespace

TEST(IDEAllianceOptionsDialog, EmptyListsLeaveFieldsEmptyAndMinusDisabled) {
  Lists lists;
  // Made on a known day: the dialog dates the print today.
  std::optional<IDEAllianceOptionsDialog> made;
  // The optional lets the dialog be made inside the step whose day is taken and still be used
  // after it.
  const QDate today = vdt::test::dayOfStep([&] { made.emplace(IDEAllianceOptionsInfo{}, nullptr); });
  IDEAllianceOptionsDialog& dialog = *made;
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
  // The record holds the date as text in Qt::TextDate form, not as a QDate.
  EXPECT_EQ(dialog.options().printedOn, today.toString(Qt::TextDate));
  EXPECT_FALSE(ui->_logoLabel->pixmap(Qt::ReturnByValue).isNull());
}

TEST(IDEAllianceOptionsDialog, SavedNamesFillTheRecordWhenShown) {
  Lists lists;
  WorkflowSettings* s = WorkflowSettings::instance();
  s->setCompanyNames({"Press One", "Press Two"});
  s->setLocationNames({"Hall 4"});
  s->setClientNames({"Client"});
  s->setBrandNames({"Brand"});
  s->setJobIDNames({"Offset"});
  s->setSubstrateNames({"Gloss", "Matt"});
  IDEAllianceOptionsInfo initial;
  // A name missing from the saved list has to stay selectable without being added to the settings.
  initial.substrate = "Uncoated";  // not among the saved names
  // Any date handed in is replaced by today's, as checked below.
  initial.printedOn = "long ago";
  std::optional<IDEAllianceOptionsDialog> made;
  const QDate today = vdt::test::dayOfStep([&] { made.emplace(initial, nullptr); });
  IDEAllianceOptionsDialog& dialog = *made;
  dialog.show();
  // A reference to the dialog's own record: later checks read it again after each click and see
  // the change without calling options() anew.
  const IDEAllianceOptionsInfo& o = dialog.options();
  // The record came in with these fields empty; showing the dialog fills each from the first name
  // of its saved list.
  EXPECT_EQ((QStringList{o.companyName, o.location, o.client, o.brand, o.jobId}),
            (QStringList{"Press One", "Hall 4", "Client", "Brand", "Offset"}));
  // Shown last and selected, never saved.
  EXPECT_EQ(items(dialog.form()->cbSubstrate), (QStringList{"Gloss", "Matt", "Uncoated"}));
  EXPECT_EQ(dialog.form()->cbSubstrate->currentText(), "Uncoated");
  EXPECT_EQ(s->substrateNames(), (QStringList{"Gloss", "Matt"}));
  EXPECT_EQ(o.printedOn, today.toString(Qt::TextDate));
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
  // Captured by reference, so assigning to it later changes what the next prompt returns.
  QString answer = "Acme";
  IDEAllianceOptionsDialog::setTextAsker([&](QWidget*, const QString& title, const QString& label) {
    // Title and label are joined with a bar, so that one list records both the wording and the
    // order of the prompts.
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
  // The two entries have the same text, and the first of them is the current one.
  EXPECT_EQ(ui->cbCompany->currentIndex(), 0);
  EXPECT_TRUE(ui->btnCompanyMinus->isEnabled());
  // Each click takes out one copy only: two names become one, then none, and with the last one the
  // record's field is emptied and the button disabled.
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
  // A null string stands for a cancelled prompt, unlike the blanks above, which are stored as they
  // are.
  answer = QString();
  ui->btnJobIDPlus->click();
  EXPECT_TRUE(s->jobIDNames().isEmpty());
  // The cancelled prompt is listed too: it was asked, only its answer was dropped. The job ID
  // button asks for a process, so the wording does not follow the member's name.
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
  // The field starts empty although the record came with a description, and the record keeps that
  // text until something is typed.
  EXPECT_TRUE(ui->lineEditDescription->text().isEmpty());
  EXPECT_EQ(dialog.options().description, "kept until edited");
  ui->dateEditPrintedOn->setDate(QDate(2024, 3, 5));
  EXPECT_EQ(dialog.options().printedOn, QDate(2024, 3, 5).toString(Qt::TextDate));
  ui->lineEditDescription->setFocus();
  // Typed key by key and ended with Return, as a user would; setText would emit neither textEdited
  // nor editingFinished.
  QTest::keyClicks(ui->lineEditDescription, "Run 7");
  QTest::keyClick(ui->lineEditDescription, Qt::Key_Return);
  EXPECT_EQ(dialog.options().description, "Run 7");
  ui->_buttonBox->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

namespace optionrows {

// One row of the six name lists: its controls, record field, settings pair
// and add prompt.
struct ListRow {
  // The caption text, which also names the row in failure messages.
  const char* label;
  // Pointers to members let one test body serve all rows: ui->*row.box picks the row's own box out
  // of whichever form is at hand, and the settings pair is called the same way.
  QComboBox* Ui::IDEAllianceOptionsForm::*box;
  QPushButton* Ui::IDEAllianceOptionsForm::*plus;
  QPushButton* Ui::IDEAllianceOptionsForm::*minus;
  QLabel* Ui::IDEAllianceOptionsForm::*caption;
  QString IDEAllianceOptionsInfo::*field;
  QStringList (WorkflowSettings::*saved)() const;
  void (WorkflowSettings::*save)(const QStringList&);
  // In the "title|label" form that the test's asker records.
  const char* prompt;
};

using F = Ui::IDEAllianceOptionsForm;
using I = IDEAllianceOptionsInfo;
using W = WorkflowSettings;
// Captions and members do not always share a name: "Program:" belongs to the brand members,
// "Created For:" to the client and "Print Process:" to the job ID. A new list needs a row here and
// a line in Lists::clear.
const ListRow kListRows[] = {
    {"Company Name:", &F::cbCompany, &F::btnCompanyPlus, &F::btnCompanyMinus, &F::lblCompany, &I::companyName,
     &W::companyNames, &W::setCompanyNames, "Add Company|Company name:"},
    {"Company Location:", &F::cbLocation, &F::btnLocationPlus, &F::btnLocationMinus, &F::lblLocation, &I::location,
     &W::locationNames, &W::setLocationNames, "Add Location|Location name:"},
    {"Created For:", &F::cbClient, &F::btnClientPlus, &F::btnClientMinus, &F::lblClient, &I::client,
     &W::clientNames, &W::setClientNames, "Add Client|Client name:"},
    {"Program:", &F::cbBrand, &F::btnBrandPlus, &F::btnBrandMinus, &F::lblBrand, &I::brand, &W::brandNames,
     &W::setBrandNames, "Add Program|Program name:"},
    {"Print Process:", &F::cbJobID, &F::btnJobIDPlus, &F::btnJobIDMinus, &F::lblJobID, &I::jobId, &W::jobIDNames,
     &W::setJobIDNames, "Add Process|Process Name:"},
    {"Substrate:", &F::cbSubstrate, &F::btnSubstratePlus, &F::btnSubstrateMinus, &F::lblSubstrate, &I::substrate,
     &W::substrateNames, &W::setSubstrateNames, "Add Substrate|Substrate name:"},
};

}  // namespace optionrows

// Every list by the same rules, each through its own controls, field,
// settings pair and prompt; what was added stays saved after Cancel, and an
// accepted dialog hands back the chosen entries.
TEST(IDEAllianceOptionsDialog, EachListFollowsItsOwnRow) {
  using namespace optionrows;
  for (const ListRow& row : kListRows) {
    SCOPED_TRACE(row.label);
    // Made anew for each row, so only this row's list holds names. A control tied to a neighbour's
    // list would find it empty and fail the checks.
    Lists lists;
    WorkflowSettings* s = WorkflowSettings::instance();
    (s->*row.save)({"First", "", "first", "Second"});
    QStringList asked;
    IDEAllianceOptionsDialog::setTextAsker([&](QWidget*, const QString& title, const QString& label) {
      asked << title + "|" + label;
      return QStringLiteral("Added");
    });
    {
      // The block destroys this dialog before the second one is made, which can then know the
      // added names only from the settings.
      IDEAllianceOptionsDialog dialog(IDEAllianceOptionsInfo{}, nullptr);
      dialog.show();
      F* ui = dialog.form();
      const IDEAllianceOptionsInfo& o = dialog.options();
      EXPECT_EQ((ui->*row.caption)->text(), row.label);
      // Empty saved texts are not shown; case makes a different name.
      EXPECT_EQ(items(ui->*row.box), (QStringList{"First", "first", "Second"}));
      EXPECT_EQ(o.*row.field, "First");
      (ui->*row.box)->setCurrentIndex(2);
      EXPECT_EQ(o.*row.field, "Second");
      (ui->*row.plus)->click();
      EXPECT_EQ(asked, QStringList{row.prompt});
      // The new name goes to the end and becomes the current one. The save writes the list without
      // the empty text, which is now gone from the settings too.
      EXPECT_EQ((s->*row.saved)(), (QStringList{"First", "first", "Second", "Added"}));
      EXPECT_EQ((ui->*row.box)->currentText(), "Added");
      EXPECT_EQ(o.*row.field, "Added");
      (ui->*row.box)->setCurrentIndex(1);
      (ui->*row.minus)->click();
      // Index 1 was "first"; "First" stays because names are compared by case. The selection then
      // returns to the first name, not to a neighbour of the removed one.
      EXPECT_EQ((s->*row.saved)(), (QStringList{"First", "Second", "Added"}));
      EXPECT_EQ(o.*row.field, "First");
      (ui->*row.plus)->click();
      // The second "Added" is already stored by now, so Cancel has nothing left to undo in the
      // lists.
      ui->_buttonBox->button(QDialogButtonBox::Cancel)->click();
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Saved at once: the Cancel keeps them.
    EXPECT_EQ((s->*row.saved)(), (QStringList{"First", "Second", "Added", "Added"}));
    // Starts from First, Second, Added, Added, so index 1 now means "Second", where the first
    // dialog had "first".
    IDEAllianceOptionsDialog accepted(IDEAllianceOptionsInfo{}, nullptr);
    accepted.show();
    (accepted.form()->*row.box)->setCurrentIndex(1);
    accepted.form()->_buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.result(), QDialog::Accepted);
    // The record can still be read after the dialog was closed with Ok.
    EXPECT_EQ(accepted.options().*row.field, "Second");
  }
}
