// The name prompt of saved separation settings: Save follows the field's
// emptiness, Save returns the text unchanged, Cancel returns nothing.
#include "ProfilingFixture.h"

#include "DefaultLocalization.h"
#include "Localize.h"
#include "NamePrompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using namespace proftest;

namespace proftest {
class NamePromptTest : public ProfilingTest {};
} // namespace proftest

TEST_F(NamePromptTest, SaveIsEnabledExactlyWhileTheFieldHoldsText) {
  NamePrompt prompt;
  EXPECT_EQ(prompt.windowTitle(), Localize::klSaveSeparationSettings());
  EXPECT_EQ(prompt.NameLabel->text(), "Separation Settings Name");
  EXPECT_TRUE(prompt.ProfileName->text().isEmpty());
  EXPECT_FALSE(prompt.SaveButton->isEnabled());
  struct Step {
    const char* text;
    bool enabled;
  };
  for (const Step& s : {Step{"G", true}, Step{"Gloss", true}, Step{"", false}, Step{"   ", true}}) {
    prompt.ProfileName->setText(QString::fromLatin1(s.text));
    EXPECT_EQ(prompt.SaveButton->isEnabled(), s.enabled) << '"' << s.text << '"';
  }
}

TEST_F(NamePromptTest, SaveReturnsTheNameUnchangedAndADisabledSaveDoesNothing) {
  NamePrompt prompt;
  prompt.show();
  prompt.SaveButton_Action();
  EXPECT_TRUE(prompt.isVisible());  // nothing typed: Save is disabled

  prompt.ProfileName->setText("  Gloss 2 ");
  EXPECT_TRUE(prompt.SaveButton->isEnabled());
  // Modal, as the page shows it: the call returns once Save hides it.
  QTimer::singleShot(0, &prompt, [&prompt] { prompt.SaveButton_Action(); });
  prompt.exec();
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_EQ(prompt.ProfileName->text(), "  Gloss 2 ");
}

TEST_F(NamePromptTest, CancelReturnsAnEmptyNameEvenWithAProposal) {
  NamePrompt prompt;
  prompt.ProfileName->setText("Proposed");
  QTimer::singleShot(0, &prompt, [&prompt] { prompt.CancelButton_Action(); });
  prompt.exec();
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_TRUE(prompt.ProfileName->text().isEmpty());
  EXPECT_FALSE(prompt.SaveButton->isEnabled());
}

TEST_F(NamePromptTest, EscapeAndTheCloseRequestAreCancelAndKeepNoName) {
  struct Door {
    const char* name;
    std::function<void(NamePrompt&)> press;
  };
  const Door doors[] = {
      {"Escape", [](NamePrompt& p) { QTest::keyClick(p.ProfileName, Qt::Key_Escape); }},
      {"close request",
       [](NamePrompt& p) {
         QCloseEvent close;
         QCoreApplication::sendEvent(&p, &close);
       }},
  };
  for (const Door& door : doors) {
    NamePrompt prompt;
    // The proposal is the preset chosen in the list: keeping it would
    // replace that preset's file unasked.
    prompt.ProfileName->setText("Chosen Preset");
    QTimer::singleShot(0, &prompt, [&prompt, &door] { door.press(prompt); });
    prompt.exec();
    EXPECT_FALSE(prompt.isVisible()) << door.name;
    EXPECT_TRUE(prompt.ProfileName->text().isEmpty()) << door.name;
  }
}

// The label before the field shows all of its words in the prompt's font,
// the field standing clear of it.
TEST_F(NamePromptTest, TheLabelShowsItsWholeTextBeforeTheField) {
  NamePrompt prompt;
  prompt.show();
  QCoreApplication::processEvents();
  const QString dir = qEnvironmentVariable("VDT_SCREENSHOT_DIR");
  if (!dir.isEmpty())
    prompt.grab().save(dir + QStringLiteral("/name-prompt.png"));
  const QRect label = prompt.NameLabel->geometry();
  EXPECT_LE(prompt.NameLabel->fontMetrics().horizontalAdvance(prompt.NameLabel->text()),
            prompt.NameLabel->contentsRect().width());
  EXPECT_LT(label.right(), prompt.ProfileName->geometry().left());
}
