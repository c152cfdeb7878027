// Check boxes and radio buttons: the Action rules of Value, clicks, hover and
// the picture of each state.
#include "SkinFixture.h"
#include "kvCheckButton.h"
#include "kvRadioButton.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
// The radio pictures are 14 by 14 because a radio button takes its size from them. No picture
// exists for a checked box under the mouse, which keeps the plain checked one.
struct CheckSkin : TestSkin {
  QColor unchecked = picture("checkbox", "Checkbox");
  QColor checked = picture("checkbox", "CheckboxChecked");
  QColor hover = picture("checkbox", "CheckboxHover");
  QColor disabled = picture("checkbox", "CheckboxDisabled");
  QColor disabledChecked = picture("checkbox", "CheckboxDisabledChecked");
  QColor on = picture("radio", "RadiobuttonOn", {14, 14});
  QColor off = picture("radio", "RadiobuttonOff", {14, 14});
};
// (2, 2) lies inside both a 10 by 10 box and a 14 by 14 radio button. The call paints the control,
// which may resize a radio button.
QColor shown(kvCanvas& c) { return paint(c).pixelColor(2, 2); }
}  // namespace

TEST(CheckButton, OpeningRaisesActionOnceWithTheInitialValue) {
  CheckSkin skin;
  // Runs once without an initialValue handler, where the box starts unchecked, and once with a
  // handler answering true. Action comes once either way.
  for (const bool handled : {false, true}) {
    kvCheckButton box;
    box.resize(10, 10);
    if (handled)
      box.initialValue = [] { return true; };
    // Both spies are attached before Event_Open, since the signals they count are raised during
    // it.
    QSignalSpy action(&box, &kvCheckButton::Action);
    QSignalSpy startup(&box, &kvCheckButton::Startup);
    box.Event_Open();
    EXPECT_TRUE(kvCheckButton::HasSetup);
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(startup.count(), 1);
    EXPECT_EQ(box.Value(), handled);
  }
}

TEST(CheckButton, ValueAssignmentRules) {
  CheckSkin skin;
  kvCheckButton box;
  box.Event_Open();
  // Attached after Event_Open, so the Action raised by opening is not counted.
  QSignalSpy action(&box, &kvCheckButton::Action);
  box.setValue(true);
  box.setValue(true);  // unchanged still raises
  EXPECT_EQ(action.count(), 2);
  // The second argument says whether Action is raised; false changes the value silently.
  box.setValue(false, false);
  EXPECT_EQ(action.count(), 2);
  EXPECT_FALSE(box.Value());
  box.setValue(true, true);
  EXPECT_EQ(action.count(), 3);
}

TEST(CheckButton, ClicksHoverAndPictures) {
  CheckSkin skin;
  kvCheckButton box;
  box.resize(10, 10);
  box.Event_Open();
  QSignalSpy action(&box, &kvCheckButton::Action);
  EXPECT_TRUE(same(shown(box), skin.unchecked));
  box.Event_MouseEnter();
  EXPECT_TRUE(same(shown(box), skin.hover));
  // (10, 10) is on the edge and inside. The press is taken, and the release at x = 11 then drops
  // the click.
  ASSERT_TRUE(box.Event_MouseDown(10, 10));
  box.Event_MouseUp(11, 5);  // released outside: nothing
  EXPECT_FALSE(box.Value());
  EXPECT_EQ(action.count(), 0);
  ASSERT_TRUE(box.Event_MouseDown(0, 0));
  box.Event_MouseUp(10, 10);
  EXPECT_TRUE(box.Value());
  EXPECT_EQ(action.count(), 1);
  EXPECT_TRUE(same(shown(box), skin.checked));  // no hover look when checked
  box.Event_MouseExit();
  EXPECT_TRUE(same(shown(box), skin.checked));

  box.toggleEnabled(false);
  EXPECT_TRUE(same(shown(box), skin.disabledChecked));
  EXPECT_FALSE(box.Event_MouseDown(5, 5));
  box.setValue(false, false);
  EXPECT_TRUE(same(shown(box), skin.disabled));
  box.Event_MouseEnter();  // a disabled box ignores the mouse coming in
  EXPECT_FALSE(box.MouseIsIn());
}

TEST(CheckButton, DisabledUnderTheMouseKeepsMouseIsIn) {
  CheckSkin skin;
  kvCheckButton box;
  box.resize(10, 10);
  box.Event_Open();
  box.Event_MouseEnter();
  box.toggleEnabled(false);
  // Disabling keeps the flag, so the hover look returns on enabling without a new mouse entry. An
  // entry made while the box is disabled is not recorded.
  EXPECT_TRUE(box.MouseIsIn());
  box.toggleEnabled(true);
  EXPECT_TRUE(same(shown(box), skin.hover));
}

TEST(RadioButton, ClicksTurnOnOnly) {
  CheckSkin skin;
  kvRadioButton radio;
  // A radio button is set up by construction; Event_Open is not called here.
  EXPECT_TRUE(kvRadioButton::HasSetup);
  radio.resize(14, 14);
  QSignalSpy action(&radio, &kvRadioButton::Action);
  ASSERT_TRUE(radio.Event_MouseDown(500, 500));  // the press position is not tested
  radio.Event_MouseUp(14, 14);
  EXPECT_TRUE(radio.Value());
  EXPECT_EQ(action.count(), 1);
  EXPECT_FALSE(radio.Event_MouseDown(5, 5));  // an "on" button declines
  // Turning off by code raises nothing, while each assignment of true raises Action, even when
  // unchanged: 1 from the click plus 2 gives 3.
  radio.setValue(false);
  EXPECT_EQ(action.count(), 1);
  radio.setValue(true);
  radio.setValue(true);
  EXPECT_EQ(action.count(), 3);
  // Turned off first, because an "on" button declines presses anyway; the refusal below then comes
  // from being disabled.
  radio.setValue(false);
  radio.setEnabled(false);
  EXPECT_FALSE(radio.Event_MouseDown(5, 5));
}

TEST(RadioButton, TakesThePictureSizeAtPaint) {
  CheckSkin skin;
  kvRadioButton radio;
  radio.resize(30, 20);
  // This paint shrinks the button from 30 by 20 to the picture's 14 by 14, so the size is checked
  // only afterwards.
  EXPECT_TRUE(same(shown(radio), skin.off));
  EXPECT_EQ(radio.size(), QSize(14, 14));
  radio.setValue(true);
  EXPECT_TRUE(same(shown(radio), skin.on));
}

TEST(RadioButton, MissingPicturesDrawNothingAndKeepTheSize) {
  TestSkin skin;
  kvRadioButton radio;
  radio.resize(30, 20);
  // With no picture there is no size to take, so painting leaves the 30 by 20 in place.
  EXPECT_EQ(shown(radio).alpha(), 0);
  EXPECT_EQ(radio.size(), QSize(30, 20));
}
