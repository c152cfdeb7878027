/*
 * Checks when a confirmation box asks, what it stores and how it closes. Some tests install a
 * runner that answers in place of the modal loop; others run the real box and let a zero timer act
 * on it once its event loop starts. Answers are kept in the application's QSettings under the
 * box's text, with -1 standing for none, so the tests use different texts to stay apart. The
 * restart test launches this same program as a child that answers from a copy of the settings
 * file.
 */
#include "widgets/ConfirmationMessage.h"

#include "app/Customization.h"
#include "widgets/tests/WidgetPixels.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Answers the box as a user would: the button, and whether "Do not show
// again." was ticked; counts the boxes shown.
class ScriptedUser {
 public:
  ScriptedUser(int answer, bool dontAsk) {
    // The runner is static and serves every box until it is replaced. It captures this object,
    // which must therefore stay alive and in place while boxes run.
    ConfirmationMessage::setRunner([this, answer, dontAsk](ConfirmationMessage& box) {
      // Counts only boxes that really ask: a remembered answer returns before the runner is
      // called.
      ++shown;
      box.dontAskCheckBox()->setChecked(dontAsk);
      return answer;
    });
  }
  // An empty runner brings back the real modal box, and no later box can call into the destroyed
  // object.
  ~ScriptedUser() { ConfirmationMessage::setRunner({}); }
  int shown = 0;
};

} // namespace

TEST(ConfirmationMessage, AnAcceptedAnswerWithDontAskIsRememberedUnderTheText) {
  ScriptedUser user(QMessageBox::Ok, true);
  ConfirmationMessage box(QStringLiteral("Remove the chart from the table."), QString(), nullptr, QMessageBox::Ok);
  EXPECT_TRUE(box.willAsk());
  // A box that was shown returns the button's own value, while a remembered answer returns 1, as
  // seen below. A caller has to take both as acceptance.
  EXPECT_EQ(box.exec(), int(QMessageBox::Ok));
  EXPECT_EQ(user.shown, 1);
  // Asked again, by a new box of the same text: answered 1 without showing.
  ConfirmationMessage again(QStringLiteral("Remove the chart from the table."), QStringLiteral("other"), nullptr,
                            QMessageBox::Ok);
  // The second box has a different informative text and still finds the answer, so only the main
  // text is the key.
  EXPECT_FALSE(again.willAsk());
  EXPECT_FALSE(ConfirmationMessage::willAsk(QStringLiteral("Remove the chart from the table.")));
  EXPECT_EQ(again.exec(), 1);
  EXPECT_EQ(user.shown, 1);
  // Writing -1 brings the box back.
  again.rememberAnswer(-1);
  EXPECT_TRUE(again.willAsk());
  again.exec();
  EXPECT_EQ(user.shown, 2);
}

TEST(ConfirmationMessage, NothingIsRememberedWithoutTheTickOrForAReject) {
  // Either condition alone is not enough: Ok without the tick, Cancel with it, and 0, which is no
  // button, with it. The cases share one text, so an answer stored by mistake would also upset the
  // next case.
  const struct {
    int answer;
    bool dontAsk;
  } cases[] = {{QMessageBox::Ok, false}, {QMessageBox::Cancel, true}, {0, true}};
  for (const auto& c : cases) {
    ScriptedUser user(c.answer, c.dontAsk);
    ConfirmationMessage box(QStringLiteral("Continue?"), QString(), nullptr, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.exec(), c.answer);
    EXPECT_EQ(box.rememberedAnswer(), -1) << c.answer;
  }
}

TEST(ConfirmationMessage, TheBoxCarriesItsTextsAndButtons) {
  ConfirmationMessage box(QStringLiteral("Title text"), QStringLiteral("More"), nullptr, QMessageBox::Ok);
  EXPECT_EQ(box.text(), QStringLiteral("Title text"));
  EXPECT_EQ(box.informativeText(), QStringLiteral("More"));
  EXPECT_EQ(box.dontAskCheckBox()->text(), QStringLiteral("Do not show again."));
  EXPECT_NE(box.button(QMessageBox::Ok), nullptr);
  // button() returns null for a standard button that the box was not given.
  EXPECT_EQ(box.button(QMessageBox::Cancel), nullptr);
}

namespace {

// Opens the store under the names the box uses. QSettings cannot be copied, so returning it by
// value relies on the object being built directly in the caller. Instances on the same file within
// one process see each other's changes at once.
QSettings messageStore() {
  return QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
}

// Runs the real modal box; once it is up, `user` acts on it.
int runShown(ConfirmationMessage& box, const std::function<void(ConfirmationMessage&)>& user) {
  // The timer is queued before exec() blocks and fires in the box's own loop. It holds a copy of
  // the callable, and with the box as context it is dropped if the box goes first.
  QTimer::singleShot(0, &box, [&box, user] { user(box); });
  return box.exec();
}

} // namespace

TEST(ConfirmationMessage, TickedAndAcceptedStoresOneAndTheNextExecAnswersItUnseen) {
  const QString text = QStringLiteral("The chart was printed without colour management.");
  ConfirmationMessage box(text, QStringLiteral("Check the driver settings."), nullptr, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ConfirmationMessage"));
  const int first = runShown(box, [](ConfirmationMessage& shown) {
    EXPECT_TRUE(shown.isVisible());
    widgetpixels::picture(shown);
    shown.dontAskCheckBox()->setChecked(true);
    shown.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(first, int(QMessageBox::Ok));
  EXPECT_EQ(messageStore().value(text).toInt(), 1);

  ConfirmationMessage later(text, QString(), nullptr, QMessageBox::Ok);
  bool shown = false;
  // If the box were shown after all, this would record it and click Ok, so the test would fail and
  // not hang.
  QTimer::singleShot(0, &later, [&] {
    shown = later.isVisible();
    later.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(later.exec(), 1);
  // A remembered answer returns without an event loop, so the timer is still pending. Running it
  // now, with the box hidden, leaves the flag false.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

TEST(ConfirmationMessage, WhatAClickStoresByButtonRoleAndTick) {
  struct Case {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton clicked;  // NoButton: Escape
    bool tick;
    // The remembered answer expected afterwards; -1 means that the box will ask again.
    int stored;
  };
  // Storing takes both the tick and a button that accepts. Yes with the tick stores 1, No with the
  // tick stores nothing. Escape acts as Cancel where there is one, so it stores nothing there.
  const Case cases[] = {
      {QMessageBox::Ok, QMessageBox::Ok, true, 1},
      {QMessageBox::Ok, QMessageBox::Ok, false, -1},
      {QMessageBox::Ok, QMessageBox::NoButton, true, 1},  // Escape clicks the only button
      {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, true, -1},
      {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, true, -1},
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true, 1},
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, true, -1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A number in the text gives each case its own key, so an answer stored by one cannot suppress
    // the next box.
    const QString text = QStringLiteral("Role case %1").arg(n++);
    ConfirmationMessage box(text, QString(), nullptr, c.buttons);
    const int result = runShown(box, [&c](ConfirmationMessage& shown) {
      shown.dontAskCheckBox()->setChecked(c.tick);
      if (c.clicked == QMessageBox::NoButton) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown, &escape);
      } else {
        shown.button(c.clicked)->click();
      }
    });
    // For Escape the table names no button, so only the stored answer is checked.
    if (c.clicked != QMessageBox::NoButton)
      EXPECT_EQ(result, int(c.clicked)) << text.toStdString();
    // A new box of the same text reads the answer back from the store, not from the state of the
    // box that was clicked.
    EXPECT_EQ(ConfirmationMessage(text, QString(), nullptr, c.buttons).rememberedAnswer(), c.stored)
        << text.toStdString();
    EXPECT_EQ(ConfirmationMessage::willAsk(text), c.stored == -1) << text.toStdString();
  }
}

TEST(ConfirmationMessage, AnEmptyCheckBoxTextShowsNoBoxAndStoresNothing) {
  const QString text = QStringLiteral("The instrument needs a white calibration.");
  ConfirmationMessage box(QMessageBox::Warning, QStringLiteral("Calibration"), text, QString(), QMessageBox::Ok);
  // The box is not on screen yet, when isVisible() would be false for any child. isHidden() tells
  // whether the check box itself was hidden.
  EXPECT_TRUE(box.dontAskCheckBox()->isHidden());
  EXPECT_EQ(box.icon(), QMessageBox::Warning);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Calibration"));
  runShown(box, [](ConfirmationMessage& shown) {
    // The hidden check box is ticked from code to show that the tick does not count when the user
    // was offered no such choice.
    shown.dontAskCheckBox()->setChecked(true);
    shown.button(QMessageBox::Ok)->click();
  });
  EXPECT_TRUE(ConfirmationMessage::willAsk(text));

  ConfirmationMessage named(QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("Named"),
                            QStringLiteral("Never again"), QMessageBox::Ok);
  EXPECT_FALSE(named.dontAskCheckBox()->isHidden());
  EXPECT_EQ(named.dontAskCheckBox()->text(), QStringLiteral("Never again"));
  // Its text reads as the box's own does, dark on the light box.
  const QColor checkText = named.dontAskCheckBox()->palette().color(QPalette::Active, QPalette::WindowText);
  EXPECT_EQ(checkText, named.palette().color(QPalette::Active, QPalette::WindowText));
  // Lightness runs from 0 to 255, so a gap of more than 120 is nearly half the range.
  EXPECT_GT(std::abs(checkText.lightness() - named.palette().color(QPalette::Active, QPalette::Window).lightness()),
            120);
  EXPECT_EQ(named.windowModality(), Qt::WindowModal);
}

// The answer lives in the settings file: a fresh process that finds the file
// answers without showing the box. The child is this test program, run with
// only the disabled test below, given a copy of the file in its own home.
TEST(ConfirmationMessage, TheAnswerSurvivesARestart) {
  const QString text = QStringLiteral("Answer kept across runs.");
  ConfirmationMessage box(text, QString(), nullptr, QMessageBox::Ok);
  runShown(box, [](ConfirmationMessage& shown) {
    shown.dontAskCheckBox()->setChecked(true);
    shown.button(QMessageBox::Ok)->click();
  });
  const QString file = messageStore().fileName();
  ASSERT_TRUE(QFileInfo::exists(file));

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child gets the path and the text through its environment, because its command line carries
  // only GoogleTest flags.
  env.insert(QStringLiteral("CONFIRMATION_STORE_FILE"), file);
  env.insert(QStringLiteral("CONFIRMATION_TEXT"), text);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=ConfirmationMessage.DISABLED_ChildAnswersFromTheStoredFile")});
  // The wait is limited to 60 seconds, so a child stuck in a modal box fails the test.
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // An exit code of 0 would also come from a filter that matched nothing. This line proves that
  // the child's one test ran.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The DISABLED_ prefix keeps this test out of ordinary runs, where its variables are not set. The
// parent test enables it by flag and picks it by filter.
TEST(ConfirmationMessage, DISABLED_ChildAnswersFromTheStoredFile) {
  const QString source = qEnvironmentVariable("CONFIRMATION_STORE_FILE");
  ASSERT_FALSE(source.isEmpty());
  const QString own = messageStore().fileName();
  // The child must have a settings file of its own; with the same path, it would be working on the
  // parent's file.
  ASSERT_NE(source, own);
  // QFile::copy() neither creates directories nor overwrites, so the folder is made first and the
  // copy fails if a settings file is already there. The copy must be in place before the box looks
  // for its answer.
  QDir().mkpath(QFileInfo(own).absolutePath());
  ASSERT_TRUE(QFile::copy(source, own));
  ConfirmationMessage box(qEnvironmentVariable("CONFIRMATION_TEXT"), QString(), nullptr, QMessageBox::Ok);
  bool shown = false;
  QTimer::singleShot(0, &box, [&] {
    shown = box.isVisible();
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(box.exec(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

// done() leaves the closing to the message box: every button, of whatever
// role, the window's close request and Return each end the box with their
// answer, so no exec is left waiting.
TEST(ConfirmationMessage, EveryButtonTheCloseRequestAndReturnEndTheBoxWithTheirAnswer) {
  struct Case {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton clicked;  // NoButton: the close request; Default: Return
    // The value exec() has to return, which is the button's own value also when the box was ended
    // by closing it or by Return.
    int answer;
  };
  const auto saveDiscard = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  const auto retryIgnore = QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Abort;
  const auto applyReset = QMessageBox::Apply | QMessageBox::Reset | QMessageBox::Help;
  // The close request on a Yes/No box counts as No, and Return presses Yes. The three sets of
  // three buttons cover roles beyond plain accept and reject, such as Discard, Apply, Reset and
  // Help.
  const Case cases[] = {
      {saveDiscard, QMessageBox::Save, QMessageBox::Save},
      {saveDiscard, QMessageBox::Discard, QMessageBox::Discard},
      {retryIgnore, QMessageBox::Retry, QMessageBox::Retry},
      {retryIgnore, QMessageBox::Ignore, QMessageBox::Ignore},
      {applyReset, QMessageBox::Apply, QMessageBox::Apply},
      {applyReset, QMessageBox::Reset, QMessageBox::Reset},
      {applyReset, QMessageBox::Help, QMessageBox::Help},
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::No},
      {QMessageBox::Yes | QMessageBox::No, QMessageBox::Default, QMessageBox::Yes},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString text = QStringLiteral("Ending case %1").arg(n++);
    ConfirmationMessage box(text, QString(), nullptr, c.buttons);
    bool stillOpen = false;
    // A box left open is ended from outside, so that the case fails
    // instead of waiting for ever.
    QTimer::singleShot(5000, &box, [&] {
      stillOpen = box.isVisible();
      // The qualified call goes past the box's own done() and ends the loop with -1, which no case
      // expects as its answer.
      if (stillOpen)
        box.QDialog::done(-1);
    });
    const int result = runShown(box, [&c](ConfirmationMessage& shown) {
      if (c.clicked == QMessageBox::NoButton) {
        shown.close();
      } else if (c.clicked == QMessageBox::Default) {
        // The key goes to the box itself and not to a button, so the box has to choose its default
        // button.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown, &enter);
      } else {
        shown.button(c.clicked)->click();
      }
    });
    EXPECT_FALSE(stillOpen) << text.toStdString();
    EXPECT_EQ(result, c.answer) << text.toStdString();
    // The box must also be off the screen, not just have returned from exec().
    EXPECT_FALSE(box.isVisible()) << text.toStdString();
  }
}
