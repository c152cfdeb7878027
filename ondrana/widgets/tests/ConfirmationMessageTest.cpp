#include "ConfirmationMessage.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// Answers the box as a user would: the button, and whether "Do not show
// again." was ticked; counts the boxes shown.
class ScriptedUser {
 public:
  ScriptedUser(int answer, bool dontAsk) {
    ConfirmationMessage::setRunner([this, answer, dontAsk](ConfirmationMessage& box) {
      ++shown;
      box.dontAskCheckBox()->setChecked(dontAsk);
      return answer;
    });
  }
  ~ScriptedUser() { ConfirmationMessage::setRunner({}); }
  int shown = 0;
};

} // namespace

TEST(ConfirmationMessage, AnAcceptedAnswerWithDontAskIsRememberedUnderTheText) {
  ScriptedUser user(QMessageBox::Ok, true);
  ConfirmationMessage box(QStringLiteral("Remove the chart from the table."), QString(), nullptr, QMessageBox::Ok);
  EXPECT_TRUE(box.willAsk());
  EXPECT_EQ(box.exec(), int(QMessageBox::Ok));
  EXPECT_EQ(user.shown, 1);
  // Asked again, by a new box of the same text: answered without showing.
  ConfirmationMessage again(QStringLiteral("Remove the chart from the table."), QStringLiteral("other"), nullptr,
                            QMessageBox::Ok);
  EXPECT_FALSE(again.willAsk());
  EXPECT_EQ(again.exec(), int(QMessageBox::Ok));
  EXPECT_EQ(user.shown, 1);
  // Writing -1 brings the box back.
  again.rememberAnswer(-1);
  EXPECT_TRUE(again.willAsk());
  again.exec();
  EXPECT_EQ(user.shown, 2);
}

TEST(ConfirmationMessage, NothingIsRememberedWithoutTheTickOrForAReject) {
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
  EXPECT_EQ(box.button(QMessageBox::Cancel), nullptr);
}
