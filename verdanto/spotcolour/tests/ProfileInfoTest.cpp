// The profile information windows over LittleCMS-made profiles: what the
// info window shows, checked against LittleCMS itself, and the hooks through
// which the shell and the optimisation page open them.
#include "ProfileInfoAndVerifyWindow.h"
#include "SpotColourRegistration.h"
#include "ProfileInfoWindow.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "App.h"
#include "Hooks.h"
#include "Localize.h"
#include "ProfileReview.h"
#include "ReviewHooks.h"
#include "TestSupport.h"
#include "Vantor.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <lcms2.h>

using namespace spottest;

namespace {

class ProfileInfo : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    // The skin comes before the display profiles, because they are written into its root folder.
    skin = std::make_unique<skintest::TestSkin>();
    // The skin's folder is the resources folder from here on.
    writeDisplayProfiles(skin->root());
    folder = vdt::test::makeTempFolder("InfoProfiles");
  }
  void TearDown() override {
    // The hooks are global and outlive the test. One test stores a lambda that refers to its own
    // local variables, so a hook left in place would point at variables that are gone.
    Hooks::inspectProfile = nullptr;
    Hooks::showProfileInfo = nullptr;
    ReviewHooks::showProfileInfo = nullptr;
    // Windows opened through the hook have no owner in the test and are deleted here, before the
    // skin goes. topLevelWidgets returns a list of its own, so deleting during the walk does not
    // disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ProfileInfoWindow*>(w))
        delete w;
    skin.reset();
    SpotTest::TearDown();
  }
  std::unique_ptr<skintest::TestSkin> skin;
  QString folder;
};

// What LittleCMS itself makes of the CMYK amounts (per cent) through the
// profile to Lab, absolute colorimetric.
QVector<double> lcmsLab(const QString& file, const QVector<double>& cmyk) {
  cmsHPROFILE in = cmsOpenProfileFromFile(QFile::encodeName(file).constData(), "r");
  // A null white point means D50, the white of the profile connection space.
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  // TYPE_CMYK_DBL takes inks from 0 to 100, the same scale as the window's rows, and TYPE_Lab_DBL
  // gives plain L, a and b. The absolute intent keeps the tint of the paper, where the relative
  // one would move it to L 100.
  cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  double out[3] = {0, 0, 0};
  cmsDoTransform(t, cmyk.constData(), out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(lab);
  cmsCloseProfile(in);
  return {out[0], out[1], out[2]};
}

// Splits at each single blank, so "52.1 -3.0 7.4" gives three numbers. A doubled blank would add a
// 0 entry, which the check on the size then catches.
QVector<double> numbersOf(const QString& text) {
  QVector<double> out;
  for (const QString& part : text.split(' '))
    out << part.toDouble();
  return out;
}

}  // namespace

TEST_F(ProfileInfo, ShowsTheProfileAndTheEightRowsAtAbsoluteIntent) {
  const QString file = writeTestProfile(folder, "Info Press", TestProfile::Cmyk);
  const auto profile = std::make_shared<KvProfileRef>(file);
  ASSERT_TRUE(profile->Valid());
  ProfileInfoWindow window(profile);
  EXPECT_EQ(window.windowTitle(), "Profile Info | Info Press");
  EXPECT_EQ(window.size(), QSize(670, 552));
  EXPECT_EQ(window.theProfileDescription->text(), "Info Press");
  EXPECT_EQ(window.theProfileFileName->toPlainText(), QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
  EXPECT_TRUE(window.theProfileFileName->isReadOnly());
  EXPECT_EQ(window.theProfileCreator->text(), profile->GetCreator());
  EXPECT_EQ(window.theDeviceColorSpace->text(), Localize::klCMYK());
  EXPECT_EQ(window.theDeviceConnectionSpace->text(), "Lab");
  const QStringList captions{"Paper", "Cyan", "Magenta", "Yellow", "Black", "Red", "Green", "Blue"};
  // Amounts in the order C, M, Y, K, matching the captions by index. The last three are
  // overprints: Red is magenta plus yellow, Green cyan plus yellow, Blue cyan plus magenta.
  const QVector<QVector<double>> inks{{0, 0, 0, 0},   {100, 0, 0, 0},   {0, 100, 0, 0},   {0, 0, 100, 0},
                                      {0, 0, 0, 100}, {0, 100, 100, 0}, {100, 0, 100, 0}, {100, 100, 0, 0}};
  ASSERT_EQ(window.rows.size(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(captions[i].toStdString());
    EXPECT_EQ(window.rows[i].caption->text(), captions[i]);
    EXPECT_EQ(window.rows[i].cmyk, inks[i]);
    const QString text = window.rows[i].value->text();
    // Three numbers with exactly one decimal, parted by single blanks. A minus sign is allowed for
    // a and b, not for L.
    EXPECT_TRUE(QRegularExpression("^\\d{1,3}\\.\\d -?\\d{1,3}\\.\\d -?\\d{1,3}\\.\\d$").match(text).hasMatch()) << text.toStdString();
    const QVector<double> shown = numbersOf(text);
    // The expected Lab is worked out anew from the file, independently of the window. Of the
    // tolerance of 0.35, the rounding to one decimal uses up to 0.05.
    const QVector<double> expected = lcmsLab(file, inks[i]);
    ASSERT_EQ(shown.size(), 3);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(shown[k], expected[k], 0.35) << k;
  }
  // The paper is what the profile gives, not white.
  EXPECT_LT(numbersOf(window.rows[0].value->text())[0], 97.0);
}

TEST_F(ProfileInfo, AProfileThatIsNotCmykKeepsThePlaceholders) {
  // An RGB profile cannot take the four ink amounts, so no row is computed, while the fields about
  // the profile itself are still filled.
  const auto profile = std::make_shared<KvProfileRef>(writeTestProfile(folder, "Rgb Press", TestProfile::Rgb));
  ProfileInfoWindow window(profile);
  EXPECT_EQ(window.theDeviceColorSpace->text(), Localize::klRGB());
  for (const auto& row : window.rows)
    EXPECT_EQ(row.value->text(), "NA");
}

TEST_F(ProfileInfo, AFileGoneSinceOpeningLeavesThePathEmptyAndFillsTheRest) {
  const QString file = writeTestProfile(folder, "Gone Press", TestProfile::Cmyk);
  // The profile object has to exist before the file is removed: the description and the ink values
  // must then come from what it has already read, and just the path is looked up on disk.
  const auto profile = std::make_shared<KvProfileRef>(file);
  ASSERT_TRUE(QFile::remove(file));
  ProfileInfoWindow window(profile);
  EXPECT_TRUE(window.theProfileFileName->toPlainText().isEmpty());
  EXPECT_EQ(window.theProfileDescription->text(), "Gone Press");
  EXPECT_NE(window.rows[1].value->text(), "NA");
}

TEST_F(ProfileInfo, ControlWClosesAndOtherKeysDoNot) {
  const auto profile = std::make_shared<KvProfileRef>(writeTestProfile(folder, "Key Press", TestProfile::Cmyk));
  // Closing deletes the window, so it lives on the heap, and the QPointer turns null when that
  // happens. A window on the stack would be destroyed twice.
  QPointer<ProfileInfoWindow> window = new ProfileInfoWindow(profile);
  window->show();
  // Each half of the shortcut is tried without the other: W without Control, then Control with
  // another letter.
  QTest::keyClick(window.data(), Qt::Key_W);
  QTest::keyClick(window.data(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
  // The deletion is posted as a deferred event and no event loop is running here, so it has to be
  // delivered by hand before the pointer can be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
}

TEST_F(ProfileInfo, ShowInfoOpensOneMoreIndependentWindowPerPress) {
  // Fills the hooks with the real functions; before this call showProfileInfo has nothing to call.
  vdt::spotcolour::registerServices();
  const auto profile = std::make_shared<KvProfileRef>(writeTestProfile(folder, "Twice Press", TestProfile::Cmyk));
  ReviewHooks::showProfileInfo(profile);
  ReviewHooks::showProfileInfo(profile);
  // Weak pointers, because one of the windows is deleted below and its entry must then read as
  // null. Which of the two comes first in the list does not matter.
  QVector<QPointer<ProfileInfoWindow>> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* info = qobject_cast<ProfileInfoWindow*>(w))
      open << info;
  ASSERT_EQ(open.size(), 2);
  EXPECT_TRUE(open[0]->isVisible());
  EXPECT_TRUE(open[1]->isVisible());
  open[0]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(open[0]);
  ASSERT_TRUE(open[1]);
  EXPECT_TRUE(open[1]->isVisible());
}

TEST_F(ProfileInfo, TheShellLearnsWhatKindOfProfileAFileHolds) {
  vdt::spotcolour::registerServices();
  // The name ends in .icc but the content is plain text, so the answer has to come from the
  // content.
  const QString text = folder + "/notes.icc";
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a profile");
  // Closing flushes the text to disk, so the inspection below reads the complete file.
  f.close();
  // A text file and a missing file give the same answer: not valid, colour space 0 and an empty
  // class. "prtr" is the ICC signature for an output device.
  const struct {
    QString file;
    bool valid;
    int space;
    QString deviceClass;
  } cases[] = {
      {writeTestProfile(folder, "Cmyk Printer", TestProfile::Cmyk), true, 9, "prtr"},
      {writeTestProfile(folder, "Rgb Printer", TestProfile::Rgb), true, 5, "prtr"},
      {text, false, 0, ""},
      {folder + "/missing.icc", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const Hooks::ProfileFacts facts = Hooks::inspectProfile(c.file);
    EXPECT_EQ(facts.valid, c.valid);
    EXPECT_EQ(facts.colorSpace, c.space);
    EXPECT_EQ(facts.deviceClass, c.deviceClass);
  }
}

// File > Profile Info with the engine's own reading of the chosen file: a
// file that is no readable profile gets a message, a CMYK printer profile
// opens its window, and nothing blocks.
TEST_F(ProfileInfo, TheMenuSaysWhenTheChosenFileIsNoReadableProfile) {
  vdt::spotcolour::registerServices();
  QStringList messages, shown;
  // Set after registerServices, which could otherwise put the real function back. inspectProfile
  // stays the real one, so the decision between message and window rests on the actual file.
  Hooks::showProfileInfo = [&](const QString& p) { shown << p; };
  App app;
  app.messageBox = [&](const QString& m) { messages << m; };
  const QString junk = folder + "/junk.icc";
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The text contains the ICC signature "acsp", but at its start and in far fewer bytes than the
  // 128 of a profile header, so finding those letters is not enough to accept a file.
  f.write("acsp but no profile");
  f.close();
  const QString printer = writeTestProfile(folder, "Menu Press", TestProfile::Cmyk);
  const struct {
    QString chosen;
    QString message;
    bool window;
  } cases[] = {
      {junk, "The file \"junk.icc\" could not be read as an ICC profile.", false},
      {folder + "/gone.icc", "The file \"gone.icc\" could not be read as an ICC profile.", false},
      {printer, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    messages.clear();
    shown.clear();
    app.chooseProfileFile = [&] { return c.chosen; };
    // The action returns true in the failing cases too: it counts as handled once the user has
    // been told.
    EXPECT_TRUE(app._FileProfileInfo_Action());
    EXPECT_EQ(messages.join(""), c.message);
    EXPECT_EQ(shown, c.window ? QStringList{c.chosen} : QStringList());
  }
}

TEST_F(ProfileInfo, TheReviewWindowShowsTheReviewWithoutItsGamutButton) {
  const auto profile = std::make_shared<KvProfileRef>(writeTestProfile(folder, "Review Press", TestProfile::Cmyk));
  ProfileInfoAndVerifyWindow window(profile);
  EXPECT_EQ(window.windowTitle(), "Profile Info | Review Press");
  EXPECT_EQ(window.size(), QSize(617, 700));
  // isVisible is false for every child of a window that is not shown, so without this call the
  // check on the button would prove nothing.
  window.show();
  EXPECT_FALSE(window.ProfileReview1->PB_OpenInViewer->isVisible());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}
