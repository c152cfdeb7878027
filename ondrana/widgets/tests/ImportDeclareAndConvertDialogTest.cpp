/*
 * Checks how a dialog turns a declared and a target measurement standard into a list of
 * conversions, and how the import's questions are put to the user through this and other dialogs.
 * The dialog tests mostly set target, choices and declared standard and read the combo box texts
 * without showing anything. The question tests call functions that block in a modal dialog, so the
 * user's part is queued beforehand with whenShown or replaced by a runner, presenter or show
 * callback. Those replacements are global and have to be taken out again after use.
 */
#include "widgets/ImportDeclareAndConvertDialog.h"

#include "app/Customization.h"
#include "core/Logger.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"
#include "widgets/ComboPickerDialog.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "widgets/WidgetImportQuestions.h"
#include "widgets/WidgetsRegistration.h"
#include "widgets/tests/WidgetPixels.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A QMap runs in key order, so the entries appear as 1 to 4 and an entry's combo box index is its
// key minus one. NIST, key 4, is at index 3.
const QMap<int, QString> kStandards{{1, "KvGA"}, {2, "FmDI"}, {3, "KvDI"}, {4, "NIST"}};

// Returns the texts exactly as shown. An entry without a remark keeps a trailing space, as in
// "FmDI ", and the expected lists have to include it.
QStringList importTexts(const ImportDeclareAndConvertDialog& dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.importBox()->count(); ++i)
    texts << dialog.importBox()->itemText(i);
  return texts;
}

// Gives the whole log read from disk, or an empty string when it can't be opened, in which case a
// search for a line fails.
QString mainLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}
} // namespace

// The basic case: three standards convert into each other, the target is marked as recommended and
// the declared one as needing no conversion. NIST is among the choices but isn't offered as a
// conversion from KvDI.
TEST(ImportDeclareAndConvertDialog, DeclaringKvDIWithTargetKvGA) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTarget(1);
  dialog.setChoices(kStandards);
  dialog.selectDeclared(3);
  EXPECT_EQ(dialog.selectedCondition(), 3);
  EXPECT_EQ(importTexts(dialog), (QStringList{"KvGA (recommended)", "FmDI ", "KvDI (no conversion)"}));
  EXPECT_EQ(dialog.convertTarget(), 1);
}

TEST(ImportDeclareAndConvertDialog, NoConversionWinsOverRecommended) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTargetCondition(1);
  dialog.setChoices(kStandards);
  // Declared and target are both 1, so one entry qualifies for both remarks and "no conversion" is
  // the one shown.
  dialog.setDeclaredCondition(1);
  EXPECT_EQ(importTexts(dialog).first(), "KvGA (no conversion)");
  EXPECT_EQ(dialog.selectedConvertCondition(), 1);
  // NIST converts only to itself. The list shrinks to that entry, and the conversion follows it to
  // 4 although the target is still 1.
  dialog.setDeclaredCondition(4);
  EXPECT_EQ(importTexts(dialog), (QStringList{"NIST (no conversion)"}));
  EXPECT_EQ(dialog.selectedConvertCondition(), 4);
}

TEST(ImportDeclareAndConvertDialog, DeclaringBeforeTheChoicesSelectsNothing) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.selectedCondition(), 0);
  EXPECT_EQ(dialog.convertTarget(), 0);
  // With no choices there is no entry to select, and the wish is not remembered: after setChoices
  // the first standard, 1, is selected and not 3. Declare after filling the choices.
  dialog.setDeclaredCondition(3);
  EXPECT_EQ(dialog.selectedCondition(), 0);
  dialog.setTarget(3);
  dialog.setChoices(kStandards);
  EXPECT_EQ(dialog.selectedCondition(), 1);
  // The target does survive, as it was set before the choices were filled: from standard 1 the
  // recommended 3 is preselected.
  EXPECT_EQ(dialog.convertTarget(), 3);
}

TEST(ImportDeclareAndConvertDialog, MissingTargetIsLoggedAndNothingIsRecommended) {
  ImportDeclareAndConvertDialog dialog;
  // Filling the choices selects standard 1 and builds the conversion list at once. No target was
  // set, which the log line shows as to=-1.
  dialog.setChoices(kStandards);
  EXPECT_TRUE(mainLog().contains("ImportDeclareAndConvertDialog::setConvertChoices(): Calibration conversion not "
                                 "defined: from=1, to=-1."));
  for (const QString& text : importTexts(dialog))
    EXPECT_FALSE(text.contains("(recommended)")) << text.toStdString();
}

// Mode 1 uses the given label with a colon and shows the import box; mode 0 ignores the label,
// uses its own text and hides the box.
TEST(ImportDeclareAndConvertDialog, ModesSetLabelAndTitle) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Declare Measurement Calibration");
  dialog.setMode(1, "Reference chart");
  EXPECT_EQ(dialog.windowTitle(), "Import and Convert Measurements");
  EXPECT_EQ(dialog.inputLabel()->text(), "Reference chart:");
  // isHidden is asked instead of isVisible because the dialog itself is never shown here, and a
  // child of an unshown window doesn't count as visible.
  EXPECT_FALSE(dialog.importBox()->isHidden());
  dialog.setMode(0, "ignored");
  EXPECT_EQ(dialog.windowTitle(), "Declare and Convert Measurements");
  EXPECT_EQ(dialog.inputLabel()->text(), "Declare as calibration:");
  EXPECT_TRUE(dialog.importBox()->isHidden());
  dialog.setMessage("Which standard?");
  EXPECT_EQ(dialog.promptLabel()->text(), "Which standard?");
}

TEST(ImportDeclareAndConvertDialog, ChoosingAnotherDeclaredStandardRefreshesAndAcceptReturnsOne) {
  ImportDeclareAndConvertDialog dialog;
  dialog.setTarget(2);
  dialog.setChoices(kStandards);
  // The timer fires inside the event loop that exec starts, so it has to be queued before that
  // call.
  QTimer::singleShot(0, &dialog, [&dialog] {
    // The user picks NIST in the declare box.
    dialog.declareBox()->setCurrentIndex(3);
    // Changing the index from code doesn't send QComboBox::activated, which Qt keeps for a user's
    // choice. It is sent by hand so that the dialog rebuilds its conversion list for NIST.
    emit dialog.declareBox()->activated(3);
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(dialog.selectedCondition(), 4);
  EXPECT_EQ(importTexts(dialog), (QStringList{"NIST (no conversion)"}));
}

// Each row gives the declared and target standards, the texts offered, and the standard that must
// then be preselected. Standards 1 to 3 share one list; 0, 4 and 5 offer just themselves.
TEST(ImportDeclareAndConvertDialog, ConversionListsByDeclaredAndTarget) {
  struct Case {
    int declared, target;
    QStringList offered;
    int current;
  };
  const Case cases[] = {
      {1, 1, {"KvGA (no conversion)", "FmDI ", "KvDI "}, 1},
      {1, 3, {"KvGA (no conversion)", "FmDI ", "KvDI (recommended)"}, 3},
      {2, 1, {"KvGA (recommended)", "FmDI (no conversion)", "KvDI "}, 1},
      {3, 2, {"KvGA ", "FmDI (recommended)", "KvDI (no conversion)"}, 2},
      {3, 4, {"KvGA ", "FmDI ", "KvDI (no conversion)"}, 1},  // target not offered: the first stays
      {4, 1, {"NIST (no conversion)"}, 4},
      {5, 1, {"Reference (no conversion)"}, 5},
      {0, 1, {"Unknown (no conversion)"}, 0},
  };
  const QMap<int, QString> all{{0, "Unknown"}, {1, "KvGA"}, {2, "FmDI"}, {3, "KvDI"}, {4, "NIST"}, {5, "Reference"}};
  for (const Case& c : cases) {
    ImportDeclareAndConvertDialog dialog;
    dialog.setMode(1, QStringLiteral("Sample"));
    dialog.setTargetCondition(c.target);
    dialog.setChoices(all);
    // Comes last because a declaration made before the choices exist is lost. For the row {3, 2},
    // the list is first built from the first choice and rebuilt here from KvDI, which moves "no
    // conversion" to KvDI and leaves FmDI recommended.
    dialog.setDeclaredCondition(c.declared);
    EXPECT_EQ(dialog.selectedCondition(), c.declared);
    EXPECT_EQ(importTexts(dialog), c.offered) << c.declared << " " << c.target;
    EXPECT_EQ(dialog.selectedConvertCondition(), c.current) << c.declared << " " << c.target;
    EXPECT_EQ(dialog.convertTarget(), c.current);
  }
}

TEST(ImportDeclareAndConvertDialog, TheFormAtConstruction) {
  ImportDeclareAndConvertDialog dialog;
  EXPECT_EQ(dialog.objectName(), "ImportDeclareAndConvertDialog");
  EXPECT_EQ(dialog.minimumSize(), QSize(500, 230));
  EXPECT_EQ(dialog.property("styleSheet").toString(), "setuppage");
  EXPECT_TRUE(dialog.promptLabel()->text().isEmpty());
  // The label still holds its placeholder until setMode puts a text in its place.
  EXPECT_EQ(dialog.inputLabel()->text(), "%1:");
  EXPECT_EQ(dialog.findChild<QLabel*>("_importAsLbl")->text(), "Import as calibration:");
  EXPECT_EQ(dialog.findChild<QLabel*>("label")->pixmap()->size(), QSize(60, 54));
  EXPECT_EQ(dialog.selectedCondition(), 0);
  EXPECT_EQ(dialog.selectedConvertCondition(), 0);
  // The neighbours' words reach the same state.
  dialog.setChoices(kStandards);
  // Here the target comes after the choices, the reverse of the tests above. Selecting the
  // declared standard rebuilds the list, so the result is the same conversion to 1.
  dialog.setTarget(1);
  dialog.selectDeclared(3);
  EXPECT_EQ(dialog.selectedCondition(), 3);
  EXPECT_EQ(dialog.convertTarget(), 1);
  dialog.setPrompt("The measurements declare KvDI.");
  dialog.setObjectName("ImportDeclareAndConvertDialog");
  dialog.resize(647, 277);
  widgetpixels::picture(dialog);
}

// ---- The import's questions as the program's dialogs answer them.

namespace {
// Runs `user` on the modal dialog once it shows.
template <typename Dialog, typename User>
void whenShown(User user) {
  // Must be called before the blocking call: the zero timer is queued now and runs once the
  // dialog's own event loop spins. The callable is copied into the timer, but whatever it captures
  // by reference must still exist when it runs. A modal widget of another type gives null and
  // fails the assertion.
  QTimer::singleShot(0, [user] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    user(*dialog);
  });
}
} // namespace

TEST(WidgetImportQuestions, TheDeclareQuestionShowsTheImportFormAndAnswersWhatIsChosen) {
  CxfImportQuestions::DeclareAndConvert question;
  question.message = "Which standard?";
  question.mode = 1;
  question.kindLabel = "Measurement file";
  question.target = 1;
  question.choices = kStandards;
  // Declared 3 and target 1 match the first dialog test, so the same three texts are expected
  // here. That ties the question's fields to the dialog's setters.
  question.declared = 3;
  QString title;
  QString label;
  QString prompt;
  QStringList offered;
  // The texts are copied out while the dialog is open and compared after the call has returned.
  whenShown<ImportDeclareAndConvertDialog>([&](ImportDeclareAndConvertDialog& dialog) {
    title = dialog.windowTitle();
    label = dialog.inputLabel()->text();
    prompt = dialog.promptLabel()->text();
    offered = importTexts(dialog);
    // Index 1 is FmDI, key 2. Moving away from the recommended KvGA shows that the answer carries
    // the user's choice and not the target.
    dialog.importBox()->setCurrentIndex(1);
    dialog.accept();
  });
  const auto answer = WidgetImportQuestions::instance().declareAndConvert(question);
  EXPECT_EQ(title, "Import and Convert Measurements");
  EXPECT_EQ(label, "Measurement file:");
  EXPECT_EQ(prompt, "Which standard?");
  EXPECT_EQ(offered, (QStringList{"KvGA (recommended)", "FmDI ", "KvDI (no conversion)"}));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->selected, 3);
  EXPECT_EQ(answer->convertTarget, 2);
}

TEST(WidgetImportQuestions, ARefusedDeclareQuestionHasNoAnswerAndAShowerReplacesTheModalRun) {
  CxfImportQuestions::DeclareAndConvert question;
  question.choices = kStandards;
  // The question names no mode and no declared standard, so the dialog opens in its declare form
  // on the first choice. Refusing it gives an empty answer, not the selection shown.
  whenShown<ImportDeclareAndConvertDialog>([](ImportDeclareAndConvertDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Declare and Convert Measurements");
    EXPECT_EQ(dialog.selectedCondition(), 1);
    dialog.reject();
  });
  EXPECT_FALSE(WidgetImportQuestions::instance().declareAndConvert(question).has_value());

  int shown = 0;
  question.declared = 4;
  // With a callback set, the dialog is handed over instead of being run modally, and the returned
  // 1 counts as acceptance. No user action is queued because no event loop starts.
  question.show = [&shown](QObject& dialog) {
    ++shown;
    EXPECT_NE(qobject_cast<ImportDeclareAndConvertDialog*>(&dialog), nullptr);
    return 1;
  };
  const auto answer = WidgetImportQuestions::instance().declareAndConvert(question);
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->selected, 4);
}

TEST(WidgetImportQuestions, ThePickerShowsTitleTextAndItemsAndAnswersTheIndex) {
  const CxfImportQuestions::PickOne question{"Select data", "Which one?", {"M0 Measurement", "M2 UV Cut"}};
  whenShown<ComboPickerDialog>([](ComboPickerDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Select data");
    EXPECT_EQ(dialog.promptLabel()->text(), "Which one?");
    EXPECT_TRUE(dialog.isModal());
    ASSERT_EQ(dialog.choiceBox()->count(), 2);
    EXPECT_EQ(dialog.choiceBox()->itemText(1), "M2 UV Cut");
    dialog.choiceBox()->setCurrentIndex(1);
    dialog.accept();
  });
  // The answer is an index into the items, not their text. A refusal is an empty optional and so
  // can't be confused with index 0, the first item.
  EXPECT_EQ(WidgetImportQuestions::instance().pickOne(question), std::optional<int>(1));
  whenShown<ComboPickerDialog>([](ComboPickerDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(WidgetImportQuestions::instance().pickOne(question), std::nullopt);
}

TEST(WidgetImportQuestions, TheQuestionBoxIsTitledWithTheProductAndOffersTheButtonsAsked) {
  using Button = CxfImportQuestions::Button;
  // Queues the checks and the click, then asks the question that opens the box. The click must
  // name a button the box has: without the cancel option, button() returns null for Cancel, which
  // is also how the check above it tells whether the button is offered.
  const auto answer = [](bool withCancel, QMessageBox::StandardButton click) {
    whenShown<QMessageBox>([withCancel, click](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), Product::applicationName());
      EXPECT_EQ(box.text(), "Convert?");
      EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
      EXPECT_NE(box.button(QMessageBox::Yes), nullptr);
      EXPECT_EQ(box.button(QMessageBox::Cancel) != nullptr, withCancel);
      // Clicking a standard button closes the box and lets the blocked call below return.
      box.button(click)->click();
    });
    return WidgetImportQuestions::instance().ask({"Convert?", withCancel, Button::No});
  };
  EXPECT_EQ(answer(true, QMessageBox::Yes), Button::Yes);
  EXPECT_EQ(answer(true, QMessageBox::No), Button::No);
  EXPECT_EQ(answer(true, QMessageBox::Cancel), Button::Cancel);
  EXPECT_EQ(answer(false, QMessageBox::No), Button::No);
}

TEST(WidgetImportQuestions, ADismissedConditionQuestionKeepsTheChoiceShown) {
  whenShown<SelectMeasurementConditionDialog>([](SelectMeasurementConditionDialog& dialog) {
    // The choice is made first and the dialog then rejected. The answer is still 2, so closing
    // this dialog doesn't mean "no answer" as it does for the picker.
    dialog.conditionButton(2)->click();
    dialog.reject();
  });
  EXPECT_EQ(WidgetImportQuestions::instance().measurementCondition(), 2);
}

// The condition and picker questions are run by the program's dialog runner,
// as its other dialogs are, so that a walk or a test answers them there.
TEST(WidgetImportQuestions, TheConditionAndPickerQuestionsGoThroughTheDialogRunner) {
  QStringList run;
  // The runner gets the dialog in place of its modal run, sets the choice directly and returns the
  // result code. Nothing is shown. A dialog of another class is recorded and rejected.
  MessagePresenter::setDialogRunner([&run](QDialog& dialog) {
    run << QString::fromLatin1(dialog.metaObject()->className());
    if (auto* condition = qobject_cast<SelectMeasurementConditionDialog*>(&dialog)) {
      condition->conditionButton(3)->click();
      return int(QDialog::Accepted);
    }
    if (auto* picker = qobject_cast<ComboPickerDialog*>(&dialog)) {
      picker->choiceBox()->setCurrentIndex(1);
      return int(QDialog::Accepted);
    }
    return int(QDialog::Rejected);
  });
  // Takes the runner out again however the test ends. It is declared after the list that the
  // runner writes to, so the runner is gone before that list is destroyed.
  const auto restore = qScopeGuard([] { MessagePresenter::setDialogRunner({}); });
  // A dialog run past the runner is closed unanswered once it shows, so
  // that the test fails instead of waiting.
  QStringList pastTheRunner;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&pastTheRunner] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      pastTheRunner << QString::fromLatin1(dialog->metaObject()->className());
      dialog->reject();
    }
  });
  // The timer can fire only while an event loop runs, which happens if a dialog is opened modally
  // after all. On the expected path no loop starts and the list of stray dialogs stays empty.
  closer.start(10);
  EXPECT_EQ(WidgetImportQuestions::instance().measurementCondition(), 3);
  EXPECT_EQ(WidgetImportQuestions::instance().pickOne({"Select data", "Which one?", {"M0 Measurement", "M2 UV Cut"}}),
            std::optional<int>(1));
  // The class names in call order prove that both questions reached the runner, each exactly once.
  EXPECT_EQ(run, (QStringList{"SelectMeasurementConditionDialog", "ComboPickerDialog"}));
  EXPECT_TRUE(pastTheRunner.isEmpty()) << pastTheRunner.join(' ').toStdString();
}

TEST(WidgetImportQuestions, ACriticalMessageIsACriticalBoxOverTheActiveWindow) {
  QList<MessagePresenter::Kind> kinds;
  QStringList shown;
  MessagePresenter::setPresenter([&](MessagePresenter::Kind kind, QWidget*, const QString& title, const QString& text) {
    kinds << kind;
    shown << title << text;
  });
  WidgetImportQuestions::instance().critical("Product", "The file cannot be read.");
  // Removed before the checks, since the presenter refers to the two local lists.
  MessagePresenter::setPresenter({});
  EXPECT_EQ(kinds, QList<MessagePresenter::Kind>{MessagePresenter::Kind::Critical});
  EXPECT_EQ(shown, (QStringList{"Product", "The file cannot be read."}));
}

TEST(WidgetImportQuestions, TheWidgetsRegistrationInstallsTheDialogs) {
  // The program's questions are global, so they are cleared first; otherwise an earlier
  // registration could make the check after registerWidgetServices pass by itself.
  CxfImportQuestions::setProgramQuestions(nullptr);
  EXPECT_FALSE(CxfImportQuestions::hasProgramQuestions());
  registerWidgetServices();
  EXPECT_TRUE(CxfImportQuestions::hasProgramQuestions());
  // Compared by address: the registration has to install the shared instance itself, not another
  // object of the same class.
  EXPECT_EQ(&CxfImportQuestions::current(), &WidgetImportQuestions::instance());
}
