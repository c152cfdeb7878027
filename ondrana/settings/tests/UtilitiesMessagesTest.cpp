/*
 * Puts the message boxes and button styles of Utilities, and the questions of MessagePresenter,
 * through their cases without a person at the screen. Utilities boxes go to a replaced runner that
 * records what a box holds and returns a set answer. MessagePresenter questions open a real modal
 * box, which a timer callback finds and answers from inside the question's own event loop. The
 * runner is shared by the whole process, so BoxRunner installs it and takes it out again. A ticked
 * "don't show again" outlives its box, so the order of calls inside a test matters.
 */
#include "widgets/ConfirmationMessage.h"
#include "settings/Utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include "settings/MessagePresenter.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

// A copy of the box's properties, taken while it runs, since the box itself may be gone once the
// tested call returns. The parent pointer is only compared, not followed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QString checkBoxText;
  // Taken from isHidden() and not isVisible(), because a child of a window that was not shown is
  // never visible, even when nobody hid it.
  bool checkBoxShown;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format;
  QWidget* parent;
  // False when the icon's path could not be loaded, since that leaves a null pixmap.
  bool hasIconImage;
};

// Answers every box with the first of its buttons (Yes before No), ticking
// "don't show again" when asked to, and records what the box showed.
class BoxRunner {
 public:
  // The application name is set because the tests expect it as the box title. It stays set after
  // the object is gone.
  BoxRunner() {
    QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
    // The lambda holds this and reads tick and answer at each run, so a test can change them
    // between two calls.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      seen.push_back({box.windowTitle(), box.text(), box.icon(), box.dontAskCheckBox()->text(),
                      !box.dontAskCheckBox()->isHidden(), box.standardButtons(), box.textFormat(),
                      box.parentWidget(), !box.iconPixmap().isNull()});
      box.dontAskCheckBox()->setChecked(tick);
      return int(answer);
    });
  }
  // An empty function takes the lambda out before the object it points to is gone.
  ~BoxRunner() { ConfirmationMessage::setRunner({}); }
  std::vector<SeenBox> seen;
  bool tick = false;
  // Returned whatever buttons the box offers, so a test of a question sets Yes or No before it
  // asks.
  QMessageBox::StandardButton answer = QMessageBox::Ok;
};

// The expected texts are compared character for character, line breaks included.
const QString kNextText =
    QStringLiteral("Measurement successfully completed.\nClick \"Next\" to continue to the next step.");
const QString kSaveText = QStringLiteral(
    "Measurement successfully completed.\nClick \"Save\" to keep your measurement\nfor future use.\nClick \"Next\" "
    "to continue to the next step.");
const QString kErrorText =
    QStringLiteral("Measurement completed with errors.\nVerify all parameters and re-measure if necessary");

} // namespace

TEST(UtilitiesMessages, MeasurementIconsAreResourcesOfTheProgram) {
  for (bool success : {true, false}) {
    QString text;
    QString icon;
    Utilities::measurementCompletedText(success, true, text, icon);
    // A path missing from the resources gives a null pixmap of size 0x0, so the size also proves
    // that the image is compiled in.
    EXPECT_EQ(QPixmap(icon).size(), QSize(64, 64)) << icon.toStdString();
  }
}

// nextOnly changes the text only after a success; after an error both values give the same text
// and icon.
TEST(UtilitiesMessages, MeasurementCompletedTextByOutcome) {
  struct Case {
    bool success, nextOnly;
    QString text, icon;
  };
  const Case cases[] = {
      {true, true, kNextText, QStringLiteral(":/glossycheckgreen.png")},
      {true, false, kSaveText, QStringLiteral(":/glossycheckgreen.png")},
      {false, true, kErrorText, QStringLiteral(":/RedX.png")},
      {false, false, kErrorText, QStringLiteral(":/RedX.png")},
  };
  for (const Case& c : cases) {
    // Both outputs start with other content, to show that they are replaced and not appended to or
    // left alone.
    QString text = QStringLiteral("old");
    QString icon = QStringLiteral("old");
    Utilities::measurementCompletedText(c.success, c.nextOnly, text, icon);
    EXPECT_EQ(text, c.text) << c.success << c.nextOnly;
    EXPECT_EQ(icon, c.icon) << c.success << c.nextOnly;
  }
}

// The test needs kNextText not to be remembered yet when it starts, since its first call has to
// show a box.
TEST(UtilitiesMessages, DontShowAgainIsRememberedPerMessageText) {
  BoxRunner runner;
  runner.tick = true;
  Utilities::showMeasurementCompletedWithDontAsk(true, true);
  ASSERT_EQ(runner.seen.size(), 1u);
  // Good only until the next box runs: push_back may move the elements of seen, so first is not
  // used after the second call.
  const SeenBox& first = runner.seen[0];
  EXPECT_EQ(first.title, QStringLiteral("Verdanto Display"));
  EXPECT_EQ(first.text, kNextText);
  EXPECT_EQ(first.checkBoxText, QStringLiteral("Don't show me this message again."));
  EXPECT_TRUE(first.checkBoxShown);
  EXPECT_EQ(first.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(first.parent, nullptr);
  EXPECT_TRUE(first.hasIconImage);

  runner.tick = false;
  Utilities::showMeasurementCompletedWithDontAsk(true, true);  // remembered: not shown
  Utilities::showMeasurementCompletedWithDontAsk(true, false);
  Utilities::showMeasurementCompletedWithDontAsk(false, true);
  Utilities::showMeasurementCompletedWithDontAsk(false, false);
  // Five calls, four boxes: only kNextText was ticked. The error text comes twice because its
  // first box ran with tick false, so nothing was kept for it.
  ASSERT_EQ(runner.seen.size(), 4u);
  EXPECT_EQ(runner.seen[1].text, kSaveText);
  EXPECT_EQ(runner.seen[2].text, kErrorText);
  EXPECT_EQ(runner.seen[3].text, kErrorText);
}

TEST(UtilitiesMessages, CompletedMessageStaysAChildOfItsParent) {
  BoxRunner runner;
  QWidget parent;
  Utilities::showMeasurementCompletedMessage(&parent, false, true, QStringLiteral("Never again"));
  ASSERT_EQ(runner.seen.size(), 1u);
  EXPECT_EQ(runner.seen[0].parent, &parent);
  EXPECT_EQ(runner.seen[0].text, kErrorText);
  EXPECT_EQ(runner.seen[0].checkBoxText, QStringLiteral("Never again"));
  EXPECT_TRUE(runner.seen[0].hasIconImage);
  // The box is still a child when the call returns, so the parent deletes it at the latest.
  EXPECT_EQ(parent.findChildren<ConfirmationMessage*>().size(), 1);
}

// The first box is answered without a tick, so the same question is asked again. The second is
// ticked and answered Yes, and the third call gets 1 although the runner would now say No. That 1
// is not the value of QMessageBox::Yes (16384), so a caller has to take both as a yes.
TEST(UtilitiesMessages, YesNoQuestionAnswersTheChosenOrRememberedButton) {
  BoxRunner runner;
  const QString question = QStringLiteral("Replace the <b>old</b> chart?");
  runner.answer = QMessageBox::No;
  EXPECT_EQ(Utilities::askYesNoWithDontAsk(question, QString(), QStringLiteral("Remember")), int(QMessageBox::No));
  ASSERT_EQ(runner.seen.size(), 1u);
  EXPECT_EQ(runner.seen[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Help);
  // The format is set to rich text, so the tags in the question are shown as bold type.
  EXPECT_EQ(runner.seen[0].format, Qt::RichText);
  runner.tick = true;
  runner.answer = QMessageBox::Yes;
  EXPECT_EQ(Utilities::askYesNoWithDontAsk(question, QString(), QStringLiteral("Remember")), int(QMessageBox::Yes));
  runner.answer = QMessageBox::No;
  // An accepted, ticked box keeps the answer 1, which comes back unseen.
  EXPECT_EQ(Utilities::askYesNoWithDontAsk(question, QString(), QStringLiteral("Remember")), 1);
  EXPECT_EQ(runner.seen.size(), 2u);
}

TEST(UtilitiesMessages, CriticalMessageHasNoCheckBox) {
  BoxRunner runner;
  Utilities::showCriticalMessage(QStringLiteral("The profile could not be written."));
  ASSERT_EQ(runner.seen.size(), 1u);
  // The message gets a line break added at its end. The check box still exists and is only hidden,
  // so the runner can read it here too.
  EXPECT_EQ(runner.seen[0].text, QStringLiteral("The profile could not be written.\n"));
  EXPECT_EQ(runner.seen[0].icon, QMessageBox::Critical);
  EXPECT_FALSE(runner.seen[0].checkBoxShown);
  EXPECT_EQ(runner.seen[0].title, QStringLiteral("Verdanto Display"));
}

namespace {

// Q_OBJECT is the point of this class: without it metaObject() would report QPushButton, and the
// button would pass for a plain one.
class OwnButton : public QPushButton {
  Q_OBJECT
};

// A failing ASSERT leaves only this helper, not the test that called it, so the style sheet checks
// there still run.
void expectOrangeShadow(QWidget& w) {
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(w.graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->offset(), QPointF(0, 0));
  EXPECT_EQ(shadow->blurRadius(), 20);
  EXPECT_EQ(shadow->color(), QColor(255, 165, 50, 255));
}

} // namespace

// The orange and the blue style share one orange shadow and differ in the sheet; the gradient
// style sets a sheet and no effect.
TEST(UtilitiesMessages, ButtonLooks) {
  QPushButton orange;
  Utilities::styleOrangeButton(&orange);
  expectOrangeShadow(orange);
  EXPECT_EQ(orange.styleSheet(),
            QStringLiteral("QPushButton{background-color: rgb(255, 165, 50);}QPushButton:hover{background-color: "
                           "rgb(255, 120, 50);}QPushButton:pressed{background-color: rgb(255, 170, 60);}"));

  QComboBox orangeCombo;
  orangeCombo.setStyleSheet(QStringLiteral("QComboBox{color: red;}"));
  Utilities::styleOrangeButton(&orangeCombo);  // no combo sheet: the old one stays
  expectOrangeShadow(orangeCombo);
  EXPECT_EQ(orangeCombo.styleSheet(), QStringLiteral("QComboBox{color: red;}"));

  QComboBox blueCombo;
  Utilities::styleBlueButton(&blueCombo);
  expectOrangeShadow(blueCombo);
  EXPECT_EQ(blueCombo.styleSheet(),
            QStringLiteral("QComboBox{background-color: rgb(30, 144, 255);}QComboBox:hover{background-color: "
                           "rgb(10, 120, 255);}QComboBox:pressed{background-color: rgb(60, 170, 255);}"));

  QLabel label;
  Utilities::styleBlueButton(&label);  // only the shadow
  expectOrangeShadow(label);
  EXPECT_TRUE(label.styleSheet().isEmpty());

  OwnButton own;  // a subclass with a meta-object of its own matches neither class
  Utilities::styleBlueButton(&own);
  expectOrangeShadow(own);
  EXPECT_TRUE(own.styleSheet().isEmpty());

  QPushButton gradient;
  Utilities::styleGradientButton(&gradient);
  EXPECT_EQ(gradient.graphicsEffect(), nullptr);
  EXPECT_EQ(gradient.styleSheet(),
            QStringLiteral(
                "QPushButton{background-color: QLinearGradient(x1 : 0, y1 : 0, x2 : 0, y2 : 1, stop : 0.1 #ffffff, "
                "stop: 0.2 #f5f5f5, stop:0.8 #d0d0d0);}QPushButton:hover{background-color: QLinearGradient(x1:0, "
                "y1:0, x2:0, y2:1,stop:0.1 #f5f5f5, stop: 0.2 #e0e0e0, stop:0.8 #b8b8b8);}QPushButton:pressed{"
                "background-color: QLinearGradient(x1:0, y1:0, x2:0, y2:1,stop:0.1 #f5f5f5, stop: 0.2 #e0e0e0, "
                "stop:0.8 #b8b8b8);}"));
  QComboBox gradientCombo;
  Utilities::styleGradientButton(&gradientCombo);
  EXPECT_TRUE(gradientCombo.styleSheet().startsWith(
      QStringLiteral("QComboBox{background-color: QLinearGradient(x1 : 0, y1 : 0,")));
  EXPECT_TRUE(gradientCombo.styleSheet().endsWith(QStringLiteral("stop:0.8 #b8b8b8);}")));
  // One selector each for the normal, hover and pressed looks.
  EXPECT_EQ(gradientCombo.styleSheet().count(QStringLiteral("QComboBox")), 3);
}

#include "UtilitiesMessagesTest.moc"

// A question asked off the GUI thread shows no box: it answers at once, and
// the answer is the one that loses nothing. The leave question's Yes stays.
TEST(UtilitiesMessages, AQuestionAskedOffTheWidgetThreadTakesTheSafeAnswer) {
  // Takes out any replaced asker, so the presenter's own path answers.
  MessagePresenter::setAsker({});
  struct Case {
    const char* name;
    std::function<bool()> ask;
    bool safe;
  };
  const std::vector<Case> cases = {
      {"askYesToStay", [] { return MessagePresenter::askYesToStay(nullptr, QStringLiteral("Stay?")); }, true},
      {"askYesNo", [] { return MessagePresenter::askYesNo(nullptr, QStringLiteral("T"), QStringLiteral("Go?")); },
       false},
      {"askOkCancel",
       [] { return MessagePresenter::askOkCancel(nullptr, QStringLiteral("T"), QStringLiteral("Go?")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the wrong answer, so a question that never returned one would fail the case.
    bool answer = !c.safe;
    std::thread asking([&] { answer = c.ask(); });
    // This thread handles no events while it waits, so a question that needed the GUI thread would
    // hang here. After join() the answer can be read without a lock.
    asking.join();
    EXPECT_EQ(answer, c.safe);
  }
}

// The leave question lets the readings go only on an explicit No: Escape,
// the box's own close, and a box closed by the program (a quit closing the
// windows it has open) all stay.
TEST(UtilitiesMessages, TheLeaveQuestionLeavesOnlyOnNo) {
  MessagePresenter::setAsker({});
  struct Case {
    const char* name;
    std::function<void(QMessageBox*)> answer;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
      {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
      {"Escape",
       [](QMessageBox* box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         // sendEvent delivers before it returns, so the event can live on the stack.
         QCoreApplication::sendEvent(box, &escape);
       },
       true},
      {"the box's close", [](QMessageBox* box) { box->close(); }, true},
      {"closed by the program", [](QMessageBox* box) { box->reject(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    // A named function, so that the lambda can schedule itself again. It is captured by reference
    // and has to outlive the question.
    std::function<void()> look;
    look = [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        answered = true;
        c.answer(box);
        return;
      }
      QTimer::singleShot(10, look);
    };
    // Queued before the question, because askYesToStay blocks until the box is answered; its event
    // loop then runs look, which tries again every 10 ms until the box is up.
    QTimer::singleShot(0, look);
    EXPECT_EQ(MessagePresenter::askYesToStay(nullptr, QStringLiteral("Stay?")), c.stays);
    // Without this check the cases that stay would also pass if no box had appeared.
    EXPECT_TRUE(answered);
  }
}

// The question while what it asks about stands: over by itself (the chart
// measured behind it), the box closes and stays; answered before, the
// answer counts.
TEST(UtilitiesMessages, AQuestionWhoseMatterIsOverClosesByItself) {
  MessagePresenter::setAsker({});
  struct Case {
    const char* name;
    bool over, answerNo, stays;
  };
  const Case cases[] = {
      {"over behind it", true, false, true},
      {"answered No first", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool stands = true;
    bool shown = false;
    std::function<void()> look;
    look = [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = true;
        if (c.over) {
          // Only the condition changes here; the box has to notice it by itself. If it does not,
          // the later No returns false where true is expected, so the case fails instead of
          // hanging. The box is the timer's context, so the timer goes with it.
          stands = false;
          // A box that stays up is answered No after a while: the test ends.
          QTimer::singleShot(5000, box, [box] { box->button(QMessageBox::No)->click(); });
        } else if (c.answerNo)
          box->button(QMessageBox::No)->click();
        return;
      }
      QTimer::singleShot(10, look);
    };
    QTimer::singleShot(0, look);
    EXPECT_EQ(MessagePresenter::askYesToStayWhile(nullptr, QStringLiteral("Stay?"), [&] { return stands; }), c.stays);
    EXPECT_TRUE(shown);
    // The box has to be closed by the time the answer is returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}
