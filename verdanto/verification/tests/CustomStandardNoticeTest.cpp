// The notice after a custom print standard is saved: its frame and texts,
// OK as the only way out, and the "Don't Remind Me" preference as the next
// save reads it back, through the quit's save of the preferences too.
#include "GlobalAccess.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "SkinFixture.h"
#include "customStandardNotice.h"
#include "kvCheckButton.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests use the key directly to remove it, to look for it and to store odd text under it.
const QString kPreference = QStringLiteral("DontShowCustomValidationWarning");

// The notice is a single shared instance with static hooks, so TearDown restores both for the
// following case.
class NoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { skin = std::make_unique<skintest::TestSkin>(); }
  // The closing hook is installed first because a test's own hook may refer to locals that no
  // longer exist. The skin goes last, after any open notice has been destroyed.
  void TearDown() override {
    // A notice a case left open is closed by OK, which destroys it.
    customStandardNotice::runModal = [](customStandardNotice& n) { clickOk(n); };
    if (customStandardNotice::isOpen())
      customStandardNotice::instance().ShowModal();
    customStandardNotice::runModal = [](customStandardNotice& n) { n.exec(); };
    customStandardNotice::plainMessage = nullptr;
    skin.reset();
  }
  // A full press and release on the OK button, as the mouse gives it.
  static void clickOk(customStandardNotice& n) {
    n.kvPushButton1->Event_MouseDown(5, 5);
    n.kvPushButton1->Event_MouseUp(5, 5);
  }
  static void clickBox(customStandardNotice& n) {
    n.kvCheckButton1->Event_MouseDown(3, 3);
    n.kvCheckButton1->Event_MouseUp(3, 3);
  }
  std::unique_ptr<skintest::TestSkin> skin;
};

TEST_F(NoticeTest, FrameTextsAndControls) {
  auto& n = customStandardNotice::instance();
  EXPECT_EQ(&n, &customStandardNotice::instance());
  EXPECT_EQ(n.windowTitle(), QStringLiteral("Custom Print Standard Saved"));
  EXPECT_EQ(n.size(), QSize(600, 299));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(n.minimumSize(), n.maximumSize());
  EXPECT_FALSE(n.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(n.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(n.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(n.windowFlags().testFlag(Qt::WindowTitleHint));
  EXPECT_EQ(n.windowModality(), Qt::ApplicationModal);

  const struct {
    QLabel* label;
    QRect frame;
    const char* text;
  } labels[] = {
      {n.StaticText3, {20, 14, 560, 43},
       "The custom print standards and associated tolerances have been saved and are ready for use."},
      {n.StaticText5, {20, 63, 560, 48},
       "Create custom standards when your measurements differ from an industry standard, but are desirable to "
       "use as an aim to test future prints."},
      {n.StaticText4, {61, 141, 230, 20}, "Please Note"},
      {n.StaticText1, {20, 172, 560, 75},
       "If you set the Custom Tolerances too low they may be outside the printer specification and could "
       "adversely affect performance levels. If you are unsure on what appropriate settings to use, please "
       "consult with your service provider."},
      {n.StaticText2, {49, 259, 342, 20}, "Don't Remind Me"},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(l.label->text(), QString::fromUtf8(l.text));
    // The frames are in the window's coordinates. With a width of 600, the wide labels run from 20
    // to 580 (20 + 560), leaving 20 on both sides; the OK button ends at the same edge, 452 + 128.
    EXPECT_EQ(l.label->geometry(), l.frame);
    EXPECT_EQ(l.label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // Without text interaction the labels can't be selected or take the keyboard.
    EXPECT_EQ(l.label->textInteractionFlags(), Qt::NoTextInteraction);
  }
  EXPECT_TRUE(n.StaticText4->font().bold());
  EXPECT_TRUE(n.StaticText4->font().underline());
  EXPECT_FALSE(n.StaticText3->font().bold());
  EXPECT_EQ(n.Canvas1->geometry(), QRect(20, 134, 32, 32));
  EXPECT_EQ(n.kvPushButton1->geometry(), QRect(452, 245, 128, 31));
  // The box covers x 20 to 36 and its label starts at 49, so a click on the label lands outside
  // the box.
  EXPECT_EQ(n.kvCheckButton1->geometry(), QRect(20, 259, 17, 17));
  // Neither control takes focus, so a key press can't be routed to OK or to the box.
  EXPECT_EQ(n.kvPushButton1->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(n.kvCheckButton1->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(n.kvCheckButton1->Value());
}

TEST_F(NoticeTest, OpeningTakesTheWorkflowColourAndCaption) {
  auto& n = customStandardNotice::instance();
  // Checked before show() too, so that the later colour is known to come from opening and not from
  // construction.
  EXPECT_EQ(n.palette().color(QPalette::Window), QColor(200, 200, 200));
  n.show();
  QApplication::processEvents();
  EXPECT_EQ(n.palette().color(QPalette::Window), QColor(52, 57, 66));
  EXPECT_EQ(n.kvPushButton1->Caption(), QStringLiteral("OK"));
  EXPECT_EQ(n.kvPushButton1->backgroundColor(), QColor(52, 57, 66));
  // The caution icon is drawn into the canvas.
  const QImage icon = n.Canvas1->grab().toImage();
  // A pixel counts only if it is not transparent and differs from the window colour, since the
  // grab can include the background behind the canvas. More than 50 of the 32 x 32 = 1024 pixels
  // must pass, which an empty canvas would not reach.
  int opaque = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      opaque += qAlpha(icon.pixel(x, y)) > 0 && icon.pixel(x, y) != n.palette().color(QPalette::Window).rgb();
  EXPECT_GT(opaque, 50);
}

TEST_F(NoticeTest, OnlyAFullClickOnOkClosesIt) {
  // Both flags start as true, the failing value, so the test also fails if the hook never runs.
  bool closedAfterKeys = true;
  bool closedAfterOutsideRelease = true;
  customStandardNotice::runModal = [&](customStandardNotice& n) {
    n.show();
    QTest::keyClick(&n, Qt::Key_Return);
    QTest::keyClick(&n, Qt::Key_Escape);
    QTest::keyClick(&n, Qt::Key_Enter);
    n.close();  // the window manager's request
    closedAfterKeys = !n.isVisible();
    n.kvPushButton1->Event_MouseDown(5, 5);
    // The release at (300, 300) lies outside the 128 x 31 button, so the press before it must not
    // count as a click.
    n.kvPushButton1->Event_MouseUp(300, 300);
    closedAfterOutsideRelease = !n.isVisible();
    // Ends the case with a proper click, which is what destroys the notice that is checked after
    // ShowModal.
    clickOk(n);
  };
  customStandardNotice::instance().ShowModal();
  EXPECT_FALSE(closedAfterKeys);
  EXPECT_FALSE(closedAfterOutsideRelease);
  // OK destroyed it: the next save gets a fresh one with the box unticked.
  EXPECT_FALSE(customStandardNotice::isOpen());
}

TEST_F(NoticeTest, EveryToggleWritesThePreferenceInMemory) {
  // The expected value and the written flag are separate because an untouched box and one ticked
  // twice both read as false, but only the second leaves a stored key.
  const struct {
    const char* what;
    int clicks;
    bool labelClick;
    bool expected;
    bool written;
  } cases[] = {
      {"untouched", 0, false, false, false},
      {"ticked", 1, false, true, true},
      {"ticked then unticked", 2, false, false, true},
      {"three toggles", 3, false, true, true},
      {"the label is no part of the box", 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case without the key, so that hasKey below tells what this case wrote and not an
    // earlier one.
    Preferences::user().RemoveValue(kPreference);
    // Installed anew for each case because it refers to the loop's current row.
    customStandardNotice::runModal = [&](customStandardNotice& n) {
      n.show();
      EXPECT_FALSE(n.kvCheckButton1->Value());  // each showing starts unticked
      for (int i = 0; i < c.clicks; ++i)
        clickBox(n);
      if (c.labelClick)
        QTest::mouseClick(n.StaticText2, Qt::LeftButton);
      EXPECT_EQ(n.kvCheckButton1->Value(), c.expected);
      clickOk(n);
    };
    customStandardNotice::instance().ShowModal();
    // Read after the notice is gone, so the choice must have reached the preferences and not just
    // the check box.
    EXPECT_EQ(GlobalAccess::dontShowCustomValidationWarning(), c.expected);
    EXPECT_EQ(Preferences::user().hasKey(kPreference), c.written);
  }
}

TEST_F(NoticeTest, TheSaveShowsThePlainMessageWhileTheNoticeIsOff) {
  int notices = 0;
  QStringList messages;
  // With both ways out of announceSaved replaced, the count and the list show which one each call
  // took.
  customStandardNotice::plainMessage = [&](const QString& m, QWidget*) { messages << m; };
  customStandardNotice::runModal = [&](customStandardNotice& n) {
    ++notices;
    n.show();
    clickBox(n);  // "Don't Remind Me"
    clickOk(n);
  };
  // A fresh preferences file: the notice.
  customStandardNotice::announceSaved();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(messages.isEmpty());
  // The next save in the same run: the plain message.
  customStandardNotice::announceSaved();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "The custom print standards and associated tolerances have been saved and are ready for use.")});

  // Saved at quit and read again at the next start, the choice holds.
  Preferences::saveUserPrefs();
  // Dropping the object in memory forces Initialize to build the preferences again from the file.
  // Without this step the check could pass on the value that was never written to disk.
  Preferences::userPrefs.reset();
  Preferences::Initialize(QStringLiteral("VIZi3"));
  EXPECT_TRUE(GlobalAccess::dontShowCustomValidationWarning());
  customStandardNotice::announceSaved();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(messages.size(), 2);

  // Any other stored text counts as false: the notice again.
  Preferences::user().StringValue(kPreference, QStringLiteral("yes"));
  // The new hook leaves the box alone, unlike the first one, and only counts the showing before it
  // closes the notice.
  customStandardNotice::runModal = [&](customStandardNotice& n) {
    ++notices;
    clickOk(n);
  };
  customStandardNotice::announceSaved();
  EXPECT_EQ(notices, 2);
}

}  // namespace
