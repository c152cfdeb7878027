// The scanning table's light-box note: the setting that keeps it away, its
// three movies played in place of their pictures (one player moving between
// the columns), a missing movie giving the Play buttons back, and the note
// coming once per run when the frame enters the table's workflow.
#include "measurement/tests/PressLoopSupport.h"

#include "app/Customization.h"
#include "app/MainFramePageMakers.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "patchsets/PatchSetModel.h"
#include "settings/MessagePresenter.h"
#include "transmissive/PlayVideoWidget.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

void forgetNotifier() {
  const Customization* customization = Customization::instance();
  QSettings(customization->organizationName(), customization->applicationName())
      .remove(QStringLiteral("LightBoxDialogNotifier"));
}

// How the user closes the note when it runs.
enum class Close { OkTicked, OkUnticked, Escape };

struct ClosingNote {
  explicit ClosingNote(Close how) {
    MessagePresenter::setDialogRunner([this, how](QDialog& dialog) {
      ++runs;
      auto& note = static_cast<LightBoxInfoDialog&>(dialog);
      titles << note.windowTitle();
      note.show();
      if (how == Close::Escape) {
        QTest::keyClick(&note, Qt::Key_Escape);
      } else {
        note.form().dontShowDialogAgainCheckBox->setChecked(how == Close::OkTicked);
        note.form().buttonBox->button(QDialogButtonBox::Ok)->click();
      }
      return note.result();
    });
  }
  ~ClosingNote() { MessagePresenter::setDialogRunner({}); }
  int runs = 0;
  QStringList titles;
};

bool playButtonsEnabled(LightBoxInfoDialog& note) {
  const LightBoxInfoDialogForm& form = note.form();
  return form.lightBoxLowProfileButton->isEnabled() && form.lightBoxHighProfileButton->isEnabled() &&
         form.lightBoxNoFrameButton->isEnabled();
}

bool playButtonsDisabled(LightBoxInfoDialog& note) {
  const LightBoxInfoDialogForm& form = note.form();
  return !form.lightBoxLowProfileButton->isEnabled() && !form.lightBoxHighProfileButton->isEnabled() &&
         !form.lightBoxNoFrameButton->isEnabled();
}

QWidget* firstOf(QLayout* layout) { return layout->count() ? layout->itemAt(0)->widget() : nullptr; }

}  // namespace

TEST(LightBoxInfoDialog, TheSettingDecidesAndOkStoresTheBox) {
  const struct {
    const char* what;
    int before;  // -1: absent
    Close close;
    bool shown;
    int after;
  } cases[] = {
      {"absent, OK ticked", -1, Close::OkTicked, true, 1},
      {"0, OK unticked", 0, Close::OkUnticked, true, 0},
      {"0, OK ticked", 0, Close::OkTicked, true, 1},
      {"absent, Escape", -1, Close::Escape, true, -1},
      {"0, Escape", 0, Close::Escape, true, 0},
      {"1: not shown", 1, Close::OkUnticked, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forgetNotifier();
    if (c.before >= 0) LightBoxInfoDialog::setLightBoxDialogNotifier(c.before);
    EXPECT_EQ(LightBoxInfoDialog::lightBoxDialogNotifier(), c.before);
    ClosingNote closing(c.close);
    LightBoxInfoDialog note;
    EXPECT_EQ(note.execIfEnabled(), c.shown);
    EXPECT_EQ(closing.runs, c.shown ? 1 : 0);
    EXPECT_EQ(LightBoxInfoDialog::lightBoxDialogNotifier(), c.after);
  }
  forgetNotifier();
}

TEST(LightBoxInfoDialog, TextsPicturesAndTheSetupStyle) {
  LightBoxInfoDialog note;
  const LightBoxInfoDialogForm& form = note.form();
  EXPECT_EQ(note.windowTitle(), QStringLiteral("Light Box Instructions"));
  EXPECT_EQ(note.styleSheet(), QStringLiteral("setuppage"));
  EXPECT_EQ(form.label->text(), QStringLiteral("For best results please use a low-profile LED light box."));
  EXPECT_EQ(form.label_2->text(), QStringLiteral("QeTarvo Z-axis spacers may be required for high profile light boxes."));
  EXPECT_EQ(form.label_3->text(), QStringLiteral("Do not use a light box with raised edges."));
  EXPECT_EQ(form.dontShowDialogAgainCheckBox->text(), QStringLiteral("Do not show this again"));
  for (QLabel* picture : {form.lightBoxLowProfileLabel, form.lightBoxHightProfileLabel, form.lightBoxNoFrameLabel}) {
    ASSERT_NE(picture->pixmap(), nullptr);
    EXPECT_FALSE(picture->pixmap()->isNull()) << picture->objectName().toStdString();
    EXPECT_EQ(picture->size(), QSize(290, 290));
  }
  for (QWidget* panel : {form.lightBoxLowProfileWidget, form.lightBoxHighProfileWidget, form.lightBoxNoFramesWidget})
    EXPECT_EQ(panel->size(), QSize(290, 290));
  EXPECT_EQ(form.buttonBox->standardButtons(), QDialogButtonBox::Ok);
  note.show();
  QApplication::processEvents();
  note.grab().save(vdt::test::picturePath(QStringLiteral("table-light-box-note.png")));
}

TEST(LightBoxInfoDialog, AMoviePlaysInItsColumnAndThePictureComesBack) {
  LightBoxInfoDialog note;
  note.show();
  LightBoxInfoDialogForm& form = note.form();
  ASSERT_TRUE(QFileInfo::exists(PlayVideoWidget::movieFolder() + "HighProfile_Spacer.mp4"));

  form.lightBoxHighProfileButton->click();
  EXPECT_TRUE(playButtonsDisabled(note));
  EXPECT_EQ(note.lightBoxType(), 1);
  PlayVideoWidget* player = note.playVideoWidget();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(firstOf(form.lightBoxHighProfileLayout), player);
  EXPECT_FALSE(form.lightBoxHightProfileLabel->isVisible());
  EXPECT_TRUE(player->isVisible());
  QApplication::processEvents();
  note.grab().save(vdt::test::picturePath(QStringLiteral("table-light-box-note-playing.png")));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return playButtonsEnabled(note); }, 15000));
  EXPECT_EQ(firstOf(form.lightBoxHighProfileLayout), form.lightBoxHightProfileLabel);
  EXPECT_TRUE(form.lightBoxHightProfileLabel->isVisible());
  EXPECT_EQ(player->mediaPlayer()->state(), QMediaPlayer::StoppedState);
  EXPECT_EQ(player->mediaPlayer()->error(), QMediaPlayer::NoError);

  // Low profile, then no frame: the one player moves to the third column.
  form.lightBoxLowProfileButton->click();
  EXPECT_EQ(firstOf(form.lightBoxLowProfileLayout), player);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return playButtonsEnabled(note); }, 15000));
  form.lightBoxNoFrameButton->click();
  EXPECT_EQ(note.playVideoWidget(), player);
  EXPECT_EQ(firstOf(form.lightBoxNoFrameLayout), player);
  EXPECT_EQ(firstOf(form.lightBoxLowProfileLayout), form.lightBoxLowProfileLabel);
  EXPECT_TRUE(form.lightBoxLowProfileLabel->isVisible());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return playButtonsEnabled(note); }, 15000));
  EXPECT_EQ(firstOf(form.lightBoxNoFrameLayout), form.lightBoxNoFrameLabel);
}

TEST(LightBoxInfoDialog, AMissingMovieGivesThePlayButtonsAndThePictureBack) {
  LightBoxInfoDialog note;
  note.show();
  LightBoxInfoDialogForm& form = note.form();
  note.enablePlayButtons(false);
  note.showVideoWidgetAndPlay(form.lightBoxLowProfileLayout, QStringLiteral("No_Such_Movie"));
  EXPECT_EQ(firstOf(form.lightBoxLowProfileLayout), note.playVideoWidget());
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return playButtonsEnabled(note); }, 15000));
  EXPECT_EQ(firstOf(form.lightBoxLowProfileLayout), form.lightBoxLowProfileLabel);
  EXPECT_TRUE(form.lightBoxLowProfileLabel->isVisible());
  EXPECT_NE(note.playVideoWidget()->mediaPlayer()->error(), QMediaPlayer::NoError);
}

namespace {

class TableNoteOnTheFrame : public pressloop::PressLoopTest {
 protected:
  WorkflowKind workflowKind() const override { return WorkflowKind::PrinterTarvoTransmissiveProfile; }
  void SetUp() override {
    forgetNotifier();
    pressloop::PressLoopTest::SetUp();
  }
  void TearDown() override {
    pressloop::PressLoopTest::TearDown();
    forgetNotifier();
  }
};

}  // namespace

TEST_F(TableNoteOnTheFrame, TheNoteComesOncePerRunAndNotAfterOkTicked) {
  // The frame's entry showed it, and only that one.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !dialogs.empty(); }, 5000));
  EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("Light Box Instructions")});
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.size(), 1u);

  // A later run: the user ticks the box and presses OK.
  {
    ClosingNote closing(Close::OkTicked);
    Tarvo3TransmissiveWorkflow nextRun(tableWorkflowModels(frame->modelFactory()), frame.get());
    nextRun.startWorkflow(true);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return closing.runs > 0; }, 5000));
    EXPECT_EQ(closing.runs, 1);
  }
  EXPECT_EQ(LightBoxInfoDialog::lightBoxDialogNotifier(), 1);
  // And the run after that shows nothing.
  ClosingNote closing(Close::OkUnticked);
  Tarvo3TransmissiveWorkflow thirdRun(tableWorkflowModels(frame->modelFactory()), frame.get());
  thirdRun.startWorkflow(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(closing.runs, 0);
}

// The note stands over the workflow as entered: the patch set's page with
// its patches and the workflow's own Next, not a page still empty between
// the landing page's two Home buttons.
TEST_F(TableNoteOnTheFrame, TheNoteStandsOverTheEnteredWorkflow) {
  frame.reset();
  int patches = -1;
  QString next, back;
  MessagePresenter::setDialogRunner([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle());
    Tarvo3TransmissiveWorkflow* table = frame ? frame->pages().tarvo3TransmissiveWorkflow.data() : nullptr;
    patches = table && table->patchSetModel() ? table->patchSetModel()->getNumberOfPatches() : 0;
    if (auto* label = frame ? frame->findChild<QLabel*>(QStringLiteral("_nextLabel")) : nullptr) next = label->text();
    if (auto* label = frame ? frame->findChild<QLabel*>(QStringLiteral("_backLabel")) : nullptr) back = label->text();
    return int(QDialog::Rejected);
  });
  frame = world.makeFrame();
  frame->resize(1280, 800);
  frame->show();
  frame->startWorkflow(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return patches >= 0; }, 5000));
  EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("Light Box Instructions")});
  EXPECT_GT(patches, 0);
  EXPECT_EQ(next, QStringLiteral("Next"));
  EXPECT_EQ(back, QStringLiteral("Home"));
}
