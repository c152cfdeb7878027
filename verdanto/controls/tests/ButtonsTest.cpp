// Push, small icon, Home and Back/Next buttons: their mouse state machines,
// hit-test bounds, the pictures they show and their class-wide skin state.
#include "Errors.h"
#include "LeftRightButton.h"
#include "homebutton.h"
#include "Preferences.h"
#include "SkinFixture.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
// Member initialisers make the pictures, so they exist before a test builds its button; each
// member keeps the colour to compare with. There is no hover picture, as hovering does not change
// the look.
struct PushSkin : TestSkin {
  QColor normal = picture("pushbutton", "normal", {40, 31});
  QColor down = picture("pushbutton", "down", {40, 31});
  QColor disabled = picture("pushbutton", "disabled", {40, 31});
};

// The colour in the middle of the left cap, where no caption lies.
QColor capColour(kvCanvas& b) { return paint(b).pixelColor(4, b.height() / 2); }
}  // namespace

TEST(PushButton, SetupOnFirstConstructionAndStateMachine) {
  PushSkin skin;
  // Construction alone runs the class-wide setup, without Event_Open, so the skin must be declared
  // before the button.
  kvPushButton b;
  EXPECT_TRUE(kvPushButton::HasSetup);
  EXPECT_EQ(kvPushButton::Inset, 13);
  EXPECT_TRUE(same(kvPushButton::FontColor, QColor(255, 255, 0)));
  EXPECT_TRUE(same(kvPushButton::DisabledFontColor, QColor(0, 255, 255)));
  b.resize(100, 31);
  QSignalSpy action(&b, &kvPushButton::Action);

  // Bounds include both edges: on this 100 by 31 button x = 100 and y = 31 are inside, while -1, x
  // = 101 and y = 32 are outside.
  struct Case {
    int downX, downY, upX, upY;
    bool taken, fires;
  } cases[] = {
      {50, 15, 50, 15, true, true},    // a click inside
      {0, 0, 100, 31, true, true},     // both edges count as inside
      {50, 15, 101, 15, true, false},  // released outside
      {50, 15, -1, 15, true, false},
      {-1, 15, 50, 15, false, false},  // pressed outside: no release follows
      {50, 32, 50, 15, false, false},
  };
  for (const Case& c : cases) {
    action.clear();
    EXPECT_EQ(b.Event_MouseDown(c.downX, c.downY), c.taken) << c.downX << "," << c.downY;
    if (c.taken) {
      EXPECT_TRUE(b.mouseIsDown());
    }
    // The release is sent even after a refused press. In the last two cases it lands inside at
    // (50, 15), yet must raise no Action.
    b.Event_MouseUp(c.upX, c.upY);
    EXPECT_EQ(action.count(), c.fires ? 1 : 0) << c.upX << "," << c.upY;
    EXPECT_FALSE(b.mouseIsDown());
    // After those refused presses mouseIn also stays false: a release inside does not set it
    // unless a press was taken first.
    EXPECT_EQ(b.mouseIn(), c.fires);
  }
}

TEST(PushButton, DisabledBetweenPressAndReleaseGivesNoAction) {
  PushSkin skin;
  kvPushButton b;
  b.resize(100, 31);
  QSignalSpy action(&b, &kvPushButton::Action);
  ASSERT_TRUE(b.Event_MouseDown(10, 10));
  // The press was taken while enabled, so the missing Action shows that the enabled state is
  // tested again at the release.
  b.setEnabled(false);
  b.Event_MouseUp(10, 10);
  EXPECT_EQ(action.count(), 0);
  EXPECT_FALSE(b.Event_MouseDown(10, 10));
}

TEST(PushButton, PicturesByState) {
  PushSkin skin;
  kvPushButton b;
  b.resize(100, 31);
  EXPECT_TRUE(same(capColour(b), skin.normal));
  b.Event_MouseEnter();  // hovering keeps the standard look
  EXPECT_TRUE(same(capColour(b), skin.normal));
  b.Event_MouseDown(5, 5);
  EXPECT_TRUE(same(capColour(b), skin.down));
  // x = 500 is far outside the width of 100, so the press ends without an Action and the normal
  // look returns.
  b.Event_MouseUp(500, 5);
  EXPECT_TRUE(same(capColour(b), skin.normal));
  b.setEnabled(false);
  EXPECT_TRUE(same(capColour(b), skin.disabled));
  // The picture is stretched to the whole button: the far corner is covered.
  EXPECT_TRUE(same(paint(b).pixelColor(99, 30), skin.disabled));
}

// Only the normal picture exists here, so the pressed state has nothing to show. Every pixel must
// be transparent, which means that the caption is left out along with the picture.
TEST(PushButton, MissingPictureDrawsNothingButStillActs) {
  TestSkin skin;
  skin.picture("pushbutton", "normal", {40, 31});
  kvPushButton b;
  b.resize(100, 31);
  b.setCaption("OK");
  QSignalSpy action(&b, &kvPushButton::Action);
  ASSERT_TRUE(b.Event_MouseDown(5, 5));
  const QImage pressed = paint(b);
  for (int y = 0; y < pressed.height(); ++y)
    for (int x = 0; x < pressed.width(); ++x)
      ASSERT_EQ(pressed.pixelColor(x, y).alpha(), 0);
  // The press is held across the paint above; failing to draw must not lose it, so this release
  // still raises the Action.
  b.Event_MouseUp(5, 5);
  EXPECT_EQ(action.count(), 1);
}

// Open first resets the text settings and then raises Initialization, so what a handler sets
// survives while what was set before Open may not.
TEST(PushButton, OpenSetsDefaultsBeforeInitialization) {
  PushSkin skin;
  kvPushButton b;
  b.setBold(true);
  b.setItalic(true);
  b.setUnderline(true);
  // Starts as true so that only a handler that ran, and saw the reset value, can make it false.
  bool boldInHandler = true;
  QObject::connect(&b, &kvPushButton::Initialization, [&] {
    boldInHandler = b.Bold();
    b.setCaption("Build");
    b.setItalic(true);
  });
  b.Event_Open();
  EXPECT_FALSE(boldInHandler);
  EXPECT_FALSE(b.Bold());
  EXPECT_TRUE(b.Italic());  // set in the handler: it stands
  // Set before Open and not touched by the handler: Open resets bold and italic but leaves
  // underline alone.
  EXPECT_TRUE(b.Underline());
  EXPECT_EQ(b.TextFont(), "DejaVu Sans");
  EXPECT_EQ(b.TextSize(), 12);
  EXPECT_EQ(b.Caption(), "Build");
}

TEST(PushButton, CaptionCentredUntilItNoLongerFits) {
  PushSkin skin;
  kvPushButton b;
  b.Event_Open();
  b.setCaption("Measure the chart");
  QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  // The probe needs the skin's resolution before the text is measured, because the pixel width of
  // a point size depends on the device.
  kvSkinResolution(probe);
  QFont font = QPainter(&probe).font();
  font.setFamily(b.TextFont());
  font.setPointSize(int(b.TextSize()));
  const int m = QFontMetrics(font, &probe).horizontalAdvance(b.Caption());
  // 26 is the inset of 13 on both sides, so the caption just fits. With m = 120 the width is 146
  // and x is 73 - 60 = 13. One pixel less and the text is cut, starting at the inset itself.
  b.resize(m + 26, 31);
  paint(b);
  EXPECT_FALSE(b.lastCaptionElided());
  EXPECT_DOUBLE_EQ(b.lastCaptionX(), (m + 26) / 2.0 - m / 2.0);
  b.resize(m + 25, 31);
  paint(b);
  EXPECT_TRUE(b.lastCaptionElided());
  EXPECT_DOUBLE_EQ(b.lastCaptionX(), 13);
}

TEST(PushButton, BlankCaptionDrawsOnlyThePicture) {
  PushSkin skin;
  kvPushButton b;
  b.resize(100, 31);
  const QImage plain = paint(b);
  // Spaces alone count as no caption, and the image must equal the one painted without any.
  b.setCaption("   ");
  EXPECT_EQ(paint(b), plain);
  b.setCaption("Go");
  EXPECT_NE(paint(b), plain);
}

TEST(PushButton, TextColourIsClassWideWithoutRedraw) {
  PushSkin skin;
  kvPushButton a, b;
  // Requests are compared with an earlier count, not with zero, so those made during construction
  // do not matter.
  const int before = b.redrawRequests();
  a.setTextColor(QColor(1, 2, 3));
  EXPECT_TRUE(same(b.TextColor(), QColor(1, 2, 3)));
  EXPECT_EQ(b.redrawRequests(), before);
  b.setBackgroundColor(Qt::red);
  EXPECT_EQ(b.redrawRequests(), before);
}

TEST(PushButton, SetupFailureReachesTheCreatorAndIsRetried) {
  TestSkin skin(false);  // skin defaults not open
  // The exception leaves the constructor with HasSetup still false. That is what lets the next
  // construction try again once Preferences is initialised; setting the flag before the work
  // succeeded would block the retry.
  EXPECT_THROW(kvPushButton b, vdt::shell::MissingObjectException);
  EXPECT_FALSE(kvPushButton::HasSetup);
  Preferences::Initialize("VIZi3");
  kvPushButton b;
  EXPECT_TRUE(kvPushButton::HasSetup);
}

TEST(SmallButton, TypesSelectTheirPicturesAtOpen) {
  EXPECT_EQ(kvSmallButton::pictureNames(0), QStringList({"add", "add_hover", "add_pressed", "add_disabled"}));
  EXPECT_EQ(kvSmallButton::pictureNames(6).first(), "export");
  EXPECT_EQ(kvSmallButton::pictureNames(3).first(), "left");
  EXPECT_TRUE(kvSmallButton::pictureNames(7).isEmpty());
  EXPECT_TRUE(kvSmallButton::pictureNames(-1).isEmpty());

  // The pictures must be in the skin before Event_Open, which is the one place where the button
  // looks them up.
  TestSkin skin;
  const QColor add = skin.picture("smallbuttons", "add");
  const QColor addHover = skin.picture("smallbuttons", "add_hover");
  const QColor delPressed = skin.picture("smallbuttons", "delete_pressed");
  skin.picture("smallbuttons", "delete");
  kvSmallButton plain;
  plain.resize(30, 20);
  plain.Event_Open();
  // (29, 19) is the last pixel of the 30 by 20 button.
  EXPECT_TRUE(same(paint(plain).pixelColor(29, 19), add));  // scaled to fill the button
  plain.Event_MouseEnter();
  EXPECT_TRUE(same(paint(plain).pixelColor(0, 0), addHover));
  plain.setButtonType(1);  // after Open: the pictures stay
  EXPECT_TRUE(same(paint(plain).pixelColor(0, 0), addHover));

  kvSmallButton del;
  del.resize(20, 20);
  // Opened is raised inside Open before the names are worked out, so type 1 set here selects the
  // delete pictures. The same call after Open, as on the first button, changes no picture.
  QObject::connect(&del, &kvSmallButton::Opened, [&] { del.setButtonType(1); });
  del.Event_Open();
  // (20, 20) lies on the far edges of the 20 by 20 button and still counts as inside.
  del.Event_MouseDown(20, 20);
  EXPECT_TRUE(same(paint(del).pixelColor(10, 10), delPressed));
}

// Type 9 has no picture names, so all four images stay null; the mouse handling does not depend on
// them.
TEST(SmallButton, UnknownTypeIsInvisibleButClickable) {
  TestSkin skin;
  kvSmallButton b;
  b.resize(20, 20);
  b.setButtonType(9);
  b.Event_Open();
  QSignalSpy action(&b, &kvSmallButton::Action);
  EXPECT_EQ(paint(b).pixelColor(10, 10).alpha(), 0);
  ASSERT_TRUE(b.Event_MouseDown(0, 0));
  b.Event_MouseUp(20, 20);
  EXPECT_EQ(action.count(), 1);
  ASSERT_TRUE(b.Event_MouseDown(1, 1));
  // x = 21 is one past the inclusive edge at 20, so the count stays at 1, whereas the release at
  // (20, 20) above did raise an Action.
  b.Event_MouseUp(21, 1);
  EXPECT_EQ(action.count(), 1);
  EXPECT_FALSE(b.mouseIsDown());
  EXPECT_FALSE(b.mouseIn());
  b.setEnabled(false);
  EXPECT_FALSE(b.Event_MouseDown(1, 1));
}

namespace {
// Next has only its normal picture, so tests of the pressed and disabled looks have to use the
// Back direction.
struct NavSkin : TestSkin {
  QColor home = picture("navigation", "Btn_Home_normal");
  QColor homeDown = picture("navigation", "Btn_Home_down");
  QColor homeDisabled = picture("navigation", "Btn_Home_disabled");
  QColor back = picture("navigation", "Btn_Back_normal");
  QColor backDown = picture("navigation", "Btn_Back_down");
  QColor backDisabled = picture("navigation", "Btn_Back_disabled");
  QColor next = picture("navigation", "Btn_Next_normal");
};
}  // namespace

TEST(HomeButton, ClicksStrictBoundsAndPictures) {
  NavSkin skin;
  homebutton h;
  h.resize(48, 31);
  h.getBackgrounColour = [] { return QColor(9, 9, 9); };
  h.Event_Open();
  EXPECT_TRUE(same(h.backgroundColour(), QColor(9, 9, 9)));
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.home));
  QSignalSpy action(&h, &homebutton::Action);

  ASSERT_TRUE(h.Event_MouseDown(10, 10));
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.homeDown));
  h.Event_MouseUp(10, 10);
  EXPECT_EQ(action.count(), 1);
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.home));

  // The leftmost column and the top row are outside, yet the press is taken.
  ASSERT_TRUE(h.Event_MouseDown(0, 10));
  // MouseDown answering true does not mean that the button is down: a press on x = 0 is claimed
  // but never becomes a pressed state.
  EXPECT_FALSE(h.isDown());
  h.Event_MouseUp(0, 10);
  // The lower bound is strict too: y = 31 at a height of 31 is outside here, while the push button
  // counts it as inside.
  ASSERT_TRUE(h.Event_MouseDown(10, 31));
  h.Event_MouseUp(10, 31);
  EXPECT_EQ(action.count(), 1);

  // Released while disabled: the normal picture, until ping shows the state.
  ASSERT_TRUE(h.Event_MouseDown(10, 10));
  h.toggleEnabled(false);
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.homeDisabled));
  // x = 60 is beyond the width of 48, so this release raises no Action whatever the enabled state.
  h.Event_MouseUp(60, 10);
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.home));
  h.ping();
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.homeDisabled));

  // Enabled again while held: the normal picture, ping shows the pressed one.
  h.toggleEnabled(true);
  ASSERT_TRUE(h.Event_MouseDown(10, 10));
  h.toggleEnabled(true);
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.home));
  h.ping();
  EXPECT_TRUE(same(h.shownPicture().pixelColor(0, 0), skin.homeDown));
}

TEST(LeftRightButton, DirectionFromTheOwner) {
  NavSkin skin;
  // Without a handler, or with the answer 0, the button shows Back; the other answers tried, -1
  // included, show Next.
  const struct {
    bool handled;
    int answer;
    QColor expected;
  } cases[] = {{false, 0, skin.back}, {true, 0, skin.back}, {true, 1, skin.next}, {true, 2, skin.next},
               {true, -1, skin.next}};
  for (const auto& c : cases) {
    // A new button for each case, so that no direction carries over from the one before.
    LeftRightButton b;
    b.resize(46, 31);
    if (c.handled) {
      const int answer = c.answer;
      b.getDirection = [answer] { return answer; };
    }
    b.Event_Open();
    EXPECT_TRUE(same(paint(b).pixelColor(5, 5), c.expected)) << c.answer;
  }
}

TEST(LeftRightButton, InclusiveBoundsAndDisabledPicture) {
  NavSkin skin;
  LeftRightButton b;
  b.resize(46, 31);
  b.Event_Open();
  QSignalSpy action(&b, &LeftRightButton::Action);
  // Both far edges count as inside, unlike on the Home button, and x = 47 is refused outright
  // instead of being claimed.
  ASSERT_TRUE(b.Event_MouseDown(46, 31));
  EXPECT_TRUE(same(paint(b).pixelColor(5, 5), skin.backDown));
  b.Event_MouseUp(46, 31);
  EXPECT_EQ(action.count(), 1);
  EXPECT_FALSE(b.Event_MouseDown(47, 5));
  ASSERT_TRUE(b.Event_MouseDown(5, 5));
  // y = 40 is below the button's 31, so the press ends with no Action and the normal picture comes
  // back.
  b.Event_MouseUp(5, 40);
  EXPECT_EQ(action.count(), 1);
  EXPECT_TRUE(same(paint(b).pixelColor(5, 5), skin.back));
  ASSERT_TRUE(b.Event_MouseDown(5, 5));
  b.toggleEnabled(false);
  // Disabling does not end the press. The button is down and disabled at once, and the disabled
  // picture takes precedence over the pressed one.
  EXPECT_TRUE(b.isDown());
  EXPECT_TRUE(same(paint(b).pixelColor(5, 5), skin.backDisabled));
}
