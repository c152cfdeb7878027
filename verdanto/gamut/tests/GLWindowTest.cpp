/*
 * Drives the gamut viewer window as a user would: profiles, colours, rendering intent, lightness
 * slider, 3D canvas and slice. A fixture opens the window and answers for the user through static
 * hooks for messages, file choice and modifier keys; tests that click a cell set the menu hook and
 * return the action to pick. Profiles go in through the plus button's action, after which the list
 * row, the computed profile and the canvas solid must share one index. The hooks outlive a window,
 * so they are cleared after each test.
 */
#include "GLWindow.h"
#include "GamutFixture.h"

#include "Extensions.h"
#include "LoadingConfiguration.h"
#include "Utilities.h"
#include "Vantor.h"
#include "kvListBox.h"
#include "kvNamedColour.h"
#include "kvPopupMenu.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <array>
#include <vector>

using namespace gamuttest;

namespace {

// The members stand in for the user: nextFile is the file picked, held the modifier keys, messages
// what the window reported. The hooks read them when they are called, so a test can change them
// between two actions.
class Viewer : public GamutTest {
 protected:
  // The hooks are set before the window is built, so its start already runs with them. The base
  // class comes first because the window is opened on top of what it prepares.
  void SetUp() override {
    GamutTest::SetUp();
    GLWindow::showMessage = [this](const QString& m) { messages << m; };
    GLWindow::chooseProfileFile = [this](const QString&) { return nextFile; };
    GLWindow::keyboardModifiers = [this] { return held; };
    window = new GLWindow();
    // Past the window's one-shot start.
    for (int i = 0; i < 500 && window->Timer1()->isActive(); ++i)
      QTest::qWait(10);
    // 500 waits of 10 ms give the start five seconds at most. A fatal failure here keeps the test
    // body from running on a window that is half started.
    ASSERT_FALSE(window->Timer1()->isActive());
  }
  // Tests may have deleted the window, which leaves a null pointer and a harmless delete, or
  // opened another through the static entry points, which the loop finds. The hooks capture the
  // fixture and must not outlive it.
  void TearDown() override {
    delete window.data();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<GLWindow*>(w))
        delete w;
    GLWindow::showMessage = nullptr;
    GLWindow::chooseProfileFile = nullptr;
    GLWindow::keyboardModifiers = nullptr;
    GLWindow::showMenu = nullptr;
    GLWindow::chooseColour = nullptr;
    GamutTest::TearDown();
  }
  // Goes through the plus button's action and not straight to DoAddProfile, so the file choice and
  // the check on the kind of profile run as well.
  void add(const QString& description) {
    nextFile = profileFile(description, spottest::TestProfile::Cmyk);
    window->addProfileButton_Action();
  }
  // The three lists stand in step.
  void expectAligned() {
    // The counts come first because the loop reads the canvas by the transforms' indexes. A fatal
    // failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(window->profileList()->RowCount(), window->profileTransforms.size());
    ASSERT_EQ(window->GL()->getObjectCount(), window->profileTransforms.size());
    for (int k = 0; k < window->profileTransforms.size(); ++k)
      EXPECT_EQ(window->GL()->getObjectAtIndex(k), window->profileTransforms[k]->GetOpenGLGroup()) << k;
  }
  // LittleCMS's built-in sRGB profile is a valid ICC profile of the display class, so it can be
  // refused only for its class and not as unreadable.
  QString displayProfile() {
    cmsHPROFILE p = cmsCreate_sRGBProfile();
    const QString file = profiles + "/Screen.icc";
    cmsSaveProfileToFile(p, QFile::encodeName(file).constData());
    cmsCloseProfile(p);
    return file;
  }
  // A QPointer, because tests delete the window or let it close itself; the pointer then turns
  // null instead of dangling.
  QPointer<GLWindow> window;
  QStringList messages;
  QString nextFile;
  Qt::KeyboardModifiers held = Qt::NoModifier;
};

// The outline the slice draws: its points joined in order, the last to the
// first, as lines (a1, b1, a2, b2).
std::vector<std::array<double, 4>> drawnLines(const QVector<KvColorRefPtr>& outline) {
  std::vector<std::array<double, 4>> lines;
  // The remainder joins the last point to the first. An empty outline never reaches it, so nothing
  // is divided by zero and no line comes back.
  for (int i = 0; i < outline.size(); ++i) {
    const auto& p = outline[i];
    const auto& q = outline[(i + 1) % outline.size()];
    lines.push_back({p->getCoordinateAtIndex(1), p->getCoordinateAtIndex(2), q->getCoordinateAtIndex(1),
                     q->getCoordinateAtIndex(2)});
  }
  return lines;
}

// The viewer window open at the top level; null without one.
GLWindow* openViewer() {
  // The loop keeps the last match, so the result is clear only while one viewer at most is open.
  GLWindow* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<GLWindow*>(w))
      viewer = v;
  return viewer;
}

// A loading window that exists but is hidden does not count.
bool loadingWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<LoadingConfiguration*>(w) && w->isVisible())
      return true;
  return false;
}

TEST_F(Viewer, OpensWithItsLayoutTheLoadedColoursAndTheCanvasStarted) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Gamut Viewer"));
  EXPECT_EQ(window->size(), QSize(1069, 436));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  // Nothing is selected yet, so neither remove button has anything to act on.
  EXPECT_FALSE(window->removeProfileButton()->isEnabled());
  EXPECT_FALSE(window->removeColorButton()->isEnabled());
  EXPECT_EQ(window->lLabel()->text(), QStringLiteral("L*: 0"));
  EXPECT_EQ(window->Slider1()->value(), 0);
  EXPECT_DOUBLE_EQ(window->sliceView()->luminance(), 0);
  EXPECT_EQ(window->intentPopUpControl()->ListCount(), 2);
  EXPECT_EQ(window->intentPopUpControl()->List(0), QStringLiteral("Perceptual"));
  EXPECT_EQ(window->renderingIntent(), 0);
  ASSERT_NE(window->colors, nullptr);
  EXPECT_TRUE(QFileInfo(window->colors->getLocation()).exists());
  EXPECT_FALSE(window->cmykImage.isNull());
  EXPECT_GE(window->GL()->runCount(), 1);
  EXPECT_TRUE(window->GL()->animatorTimer()->armed());
  EXPECT_FALSE(loadingWindowShown());
}

// In this desktop's font: the opacity "100%" is not cut to "10…", the
// lightness label holds "L*: 100", and the slider starts after it and keeps
// its right end.
TEST_F(Viewer, TheOpacityAndTheLightnessShowWhole) {
  add("Whole texts");
  ASSERT_EQ(window->profileList()->CellText(0, 2), QStringLiteral("100%"));
  const QFontMetrics list(static_cast<QWidget*>(window->profileList())->font());
  // The list draws a cell's text 4 in from either side, cut to what fits.
  const int room = window->profileList()->columnWidth(2) - 8;
  // elidedText returns the text unchanged only if it fits the width, so equality proves that
  // nothing is cut.
  EXPECT_EQ(list.elidedText(QStringLiteral("100%"), Qt::ElideRight, room), QStringLiteral("100%"));
  EXPECT_GT(window->profileList()->columnWidth(3), 100);
  QLabel* label = window->lLabel();
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("L*: 100")));
  EXPECT_GT(window->Slider1()->x(), label->geometry().right());
  // The right end is a fixed position: a wider label must shorten the slider, not push it along.
  EXPECT_EQ(window->Slider1()->geometry().right(), 1048);
  EXPECT_GT(window->Slider1()->width(), 250);
}

// A viewer opened from the main window stands clear of it on a screen with
// room beside it, and covers little of it on one without (the main window
// in the corner of the screen the program starts on, as under "make run").
TEST_F(Viewer, OpensBesideTheWindowItIsOpenedFrom) {
  // With the fixture's window still there, ShowAGLViewer would use it again and place no new one.
  delete window.data();
  QApplication::processEvents();
  // A screen of 1600 x 1000 whose top 28 rows are taken, so a viewer at y below 28 fails the test.
  const QRect available(0, 28, 1600, 972);
  Extensions::setScreenSource([available] {
    return QList<Extensions::ScreenArea>{{QRect(0, 0, 1600, 1000), available}};
  });
  // The viewer is 1069 x 436. Beside the first main window 943 columns are left, too few, but
  // below it 480 rows are, so it can stand clear. The second leaves 895 columns and 192 rows.
  // Pushed into the bottom right corner, the viewer starts at 531, 564 and overlaps 174 x 244,
  // about 9 % of its area, just under the limit of 0.1.
  const struct {
    QRect main;
    double mostCovered;  // of the viewer's area
  } cases[] = {{QRect(40, 40, 617, 480), 0.0}, {QRect(0, 28, 705, 780), 0.1}};
  for (const auto& c : cases) {
    QWidget main;
    main.setGeometry(c.main);
    main.show();
    // The active window stands for the one the viewer is opened from.
    QApplication::setActiveWindow(&main);
    GLWindow::ShowAGLViewer();
    GLWindow* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    const QRect shown = viewer->frameGeometry();
    const QRect covered = shown.intersected(main.frameGeometry());
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // any partial cover.
    const double share = covered.isEmpty() ? 0.0 : double(covered.width()) * covered.height() / (shown.width() * shown.height());
    EXPECT_LE(share, c.mostCovered) << shown.x() << "," << shown.y();
    EXPECT_TRUE(available.contains(shown)) << shown.x() << "," << shown.y();
    // The next case needs a viewer that is placed afresh, so this one must be gone.
    delete viewer;
    QApplication::processEvents();
  }
  // The screen source is static and would otherwise give later tests this made-up screen.
  Extensions::setScreenSource(nullptr);
}

// On a screen with no room beside the main window the viewer covers none
// of the main window's navigation: neither the workflow bar along its top
// nor Back, Home and Next at its foot (marked as the main window marks them).
TEST_F(Viewer, LeavesTheMainWindowsNavigationUncovered) {
  delete window.data();
  QApplication::processEvents();
  const QRect available(0, 28, 1600, 972);
  Extensions::setScreenSource([available] {
    return QList<Extensions::ScreenArea>{{QRect(0, 0, 1600, 1000), available}};
  });
  QWidget main;
  main.setGeometry(QRect(0, 28, 705, 780));
  QWidget workflows(&main), backHomeNext(&main);
  // On the screen the bar ends at y 66 and the foot buttons start at 28 + 758 = 786. The 720 rows
  // between them hold the viewer's 436, while the 888 columns to the right of the buttons are too
  // few for its 1069.
  workflows.setGeometry(145, 0, 560, 38);
  backHomeNext.setGeometry(573, 758, 139, 31);
  // The property has to be set before the viewer opens, as the place is chosen then.
  for (QWidget* navigation : {&workflows, &backHomeNext})
    navigation->setProperty(Extensions::kKeepClearProperty, true);
  main.show();
  QApplication::setActiveWindow(&main);
  GLWindow::ShowAGLViewer();
  GLWindow* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  const QRect shown = viewer->frameGeometry();
  // A child's geometry is relative to its parent, so it is mapped to the screen before it is
  // compared with the viewer's frame.
  for (QWidget* navigation : {&workflows, &backHomeNext})
    EXPECT_FALSE(shown.intersects(QRect(navigation->mapToGlobal(QPoint(0, 0)), navigation->size())))
        << shown.x() << "," << shown.y() << " covers " << navigation->geometry().x() << ","
        << navigation->geometry().y();
  EXPECT_TRUE(available.contains(shown)) << shown.x() << "," << shown.y();
  delete viewer;
  QApplication::processEvents();
  Extensions::setScreenSource(nullptr);
}

// Both entry points must find the fixture's window instead of opening another. The first starts
// its canvas once more, hence the count of one higher; the second puts its profile into the same
// window.
TEST_F(Viewer, OneViewerWindowForBothEntryPoints) {
  const int64_t before = window->GL()->runCount();
  GLWindow::ShowAGLViewer();
  EXPECT_EQ(window->GL()->runCount(), before + 1);
  GLWindow::ShowProfile(cmykProfile());
  int viewers = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    viewers += qobject_cast<GLWindow*>(w) ? 1 : 0;
  EXPECT_EQ(viewers, 1);
  EXPECT_EQ(window->profileTransforms.size(), 1);
}

TEST_F(Viewer, ShowProfileOpensAViewerWhenNoneIsOpen) {
  delete window.data();
  QApplication::processEvents();
  GLWindow::ShowProfile(cmykProfile());
  GLWindow* opened = openViewer();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->profileTransforms.size(), 1);
  EXPECT_EQ(opened->profileList()->CellText(0, 3), QStringLiteral("Test Press"));
  // Hands the new window to the fixture, which deletes it in TearDown.
  window = opened;
}

TEST_F(Viewer, EscapeResetsTheViewAndCommandWCloses) {
  window->GL()->SetRotation(80);
  // 27 is the Escape character. The rotation goes to 15, the value Reset gives, not to the one the
  // canvas opens with.
  EXPECT_TRUE(window->Event_KeyDown(QString(QChar(27))));
  EXPECT_DOUBLE_EQ(window->GL()->rotation(), 15);
  // Without the modifier the key is not taken, so the caller may pass it on, and the window stays
  // open.
  EXPECT_FALSE(window->Event_KeyDown(QStringLiteral("w")));
  EXPECT_TRUE(window->isVisible());
  // Qt reports the Command key on macOS as ControlModifier.
  held = Qt::ControlModifier;
  EXPECT_TRUE(window->Event_KeyDown(QStringLiteral("W")));
  QApplication::processEvents();
  // Closing may delete the window or only hide it; the null check has to come first.
  EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(Viewer, AddingAPrinterProfileFillsTheThreeListsAtOneIndex) {
  add("Press Proof");
  // The same description again is no duplicate to be dropped: it gets its own row, its own
  // transform and its own solid.
  add("Press Proof");
  expectAligned();
  ASSERT_EQ(window->profileTransforms.size(), 2);
  EXPECT_EQ(window->profileList()->CellText(1, 3), QStringLiteral("Press Proof"));
  EXPECT_EQ(window->profileList()->CellText(1, 2), QStringLiteral("100%"));
  EXPECT_TRUE(window->profileList()->CellCheck(1, 0));
  EXPECT_NE(window->profileTransforms[0], window->profileTransforms[1]);
  // Perceptual is the engine's intent 0.
  EXPECT_EQ(window->profileTransforms[0]->renderingIntent(), 0);
  EXPECT_FALSE(loadingWindowShown());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Viewer, OnlyPrinterProfilesAreAdmitted) {
  QFile text(profiles + "/notes.txt");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a profile");
  text.close();
  // A printer profile cut short: its first 5,000 bytes.
  QFile whole(profileFile(QStringLiteral("Whole Press"), spottest::TestProfile::Cmyk));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray head = whole.read(5000);
  // Makes sure that the cut copy is really shorter than the profile it comes from. The 128-byte
  // ICC header lies inside the 5,000 bytes, so the copy still names its class and fails only on
  // what follows.
  ASSERT_GT(whole.size(), 5000);
  QFile cut(profiles + "/Cut Press.icc");
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(head);
  cut.close();
  const QString refused = QStringLiteral("Only Printer Profiles are supported.");
  // A readable profile of the wrong class gets the refusal; a file that cannot be read, is missing
  // or is cut short gets a message with its name.
  const struct {
    QString file;
    QString message;
  } cases[] = {
      {displayProfile(), refused},
      {text.fileName(), QStringLiteral("The file \"notes.txt\" could not be read as an ICC profile.")},
      {profiles + "/missing.icc", QStringLiteral("The file \"missing.icc\" could not be read as an ICC profile.")},
      {cut.fileName(), QStringLiteral("The file \"Cut Press.icc\" could not be read as an ICC profile.")},
  };
  for (const auto& c : cases) {
    messages.clear();
    nextFile = c.file;
    window->addProfileButton_Action();
    // Joining the messages makes a second one, or none at all, fail the comparison too.
    EXPECT_EQ(messages.join(QLatin1Char('|')), c.message) << c.file.toStdString();
  }
  EXPECT_TRUE(window->profileTransforms.isEmpty());
  messages.clear();
  // No file chosen, as after a cancelled dialog, adds nothing and reports nothing.
  nextFile.clear();
  window->addProfileButton_Action();
  EXPECT_TRUE(messages.isEmpty());
  expectAligned();
}

TEST_F(Viewer, PlusWithCommandOpensTheSystemProfileFolderInstead) {
  Vantor::setProfileFolderSource([this] { return QStringList{profiles}; }, [] { return QString(); });
  QStringList revealed;
  // This hook is kept and put back at the end because it has a working default, and TearDown does
  // not reset it.
  const auto systemReveal = GLWindow::revealFolder;
  GLWindow::revealFolder = [&](const QString& folder) {
    revealed << folder;
    return true;
  };
  int asked = 0;
  // Counts the requests for a file: none while the modifier is held, one without it, and then
  // starting in the system's profile folder.
  GLWindow::chooseProfileFile = [&](const QString& folder) {
    ++asked;
    EXPECT_EQ(folder, profiles);
    return QString();
  };
  held = Qt::ControlModifier;
  window->addProfileButton_Action();
  EXPECT_EQ(revealed, QStringList{profiles});
  EXPECT_EQ(asked, 0);
  held = Qt::NoModifier;
  window->addProfileButton_Action();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->profileTransforms.isEmpty());
  // The source captures the fixture, so it has to be cleared before the fixture goes.
  Vantor::setProfileFolderSource(nullptr, nullptr);
  GLWindow::revealFolder = systemReveal;
}

// A final .icm is taken off first and then a final .icc, in either case of letters. So "x.icc.icm"
// becomes "x.icc" and then "x", while "x.icm.icc" loses only its .icc. A blank description gives
// way to the file name, which is stripped likewise; spaces round a real description stay.
TEST_F(Viewer, ProfileRowNames) {
  const struct {
    const char* description;
    const char* file;
    const char* name;
  } cases[] = {{"Press Proof.icc", "", "Press Proof"}, {"Press Proof.ICM", "", "Press Proof"},
               {"x.icc.icm", "", "x"},               {"x.icm.icc", "", "x.icm"},
               {"   ", "Coated.icc", "Coated"},    {".icc", "", ""},
               {" Kept ", "", " Kept "}};
  for (const auto& c : cases)
    EXPECT_EQ(GLWindow::profileRowName(c.description, c.file), QString::fromLatin1(c.name)) << c.description;
}

TEST_F(Viewer, IntentChangeRecomputesEveryProfileAndKeepsEachRowsChoices) {
  add("One");
  add("Two");
  // Holding the old solid keeps it alive, so a new one cannot get its address and pass for it in
  // the comparison below.
  const auto oldGroup0 = window->profileTransforms[0]->GetOpenGLGroup();
  // Row 0 hidden at 30 %, row 1 red.
  window->profileList()->setCellCheck(0, 0, false);
  window->profileList_CellAction(0, 0);
  // The opacity levels rise in tens from 0, so the action at index 3 is 30 %.
  GLWindow::showMenu = [](QMenu& menu, const QPoint&) { return menu.actions().at(3); };
  window->profileList_CellClick(0, 2, 0, 0);
  GLWindow::showMenu = [](QMenu& menu, const QPoint&) { return menu.actions().at(2); };
  window->profileList_CellClick(1, 1, 0, 0);
  const int64_t running = window->GL()->runCount();
  window->setRenderingIntent(1);
  expectAligned();
  // However often the canvas is stopped and started during the change, the count must come back to
  // where it was, or the animation would halt or never stop again.
  EXPECT_EQ(window->GL()->runCount(), running);
  EXPECT_FALSE(loadingWindowShown());
  for (const auto& info : window->profileTransforms)
    EXPECT_EQ(info->renderingIntent(), 1);
  const auto g0 = window->profileTransforms[0]->GetOpenGLGroup();
  const auto g1 = window->profileTransforms[1]->GetOpenGLGroup();
  // The solid is a new object, so the visibility and opacity checked next must have been carried
  // over from the old one.
  EXPECT_NE(g0, oldGroup0);
  EXPECT_FALSE(g0->GetIsVisible());
  EXPECT_DOUBLE_EQ(g0->GetOpacity(), 0.3);
  // The chosen colour goes with the row to its new solid.
  EXPECT_TRUE(g1->GetUsesSolidColor());
  EXPECT_EQ(g1->GetSolidColor(), colourValue(255, 1, 1));
  // A profile added now is computed for the relative intent.
  add("Three");
  EXPECT_EQ(window->profileTransforms[2]->renderingIntent(), 1);
  expectAligned();
}

TEST_F(Viewer, RemovingTheSelectedProfileRemovesItAtOneIndex) {
  add("One");
  add("Two");
  add("Three");
  const auto kept0 = window->profileTransforms[0];
  const auto kept2 = window->profileTransforms[2];
  // The middle row is removed, so a removal at a wrong index in one of the three lists would show
  // in what is left.
  window->profileList()->setListIndex(1);
  window->profileList_Change();
  EXPECT_TRUE(window->removeProfileButton()->isEnabled());
  window->removeProfileButton_Action();
  expectAligned();
  ASSERT_EQ(window->profileTransforms.size(), 2);
  // The same pointers as before: the remaining profiles move up but are not computed again.
  EXPECT_EQ(window->profileTransforms[0], kept0);
  EXPECT_EQ(window->profileTransforms[1], kept2);
  EXPECT_EQ(window->profileList()->CellText(1, 3), QStringLiteral("Three"));
}

TEST_F(Viewer, FailedComputationClosesTheLoadingWindowAndRestartsBeforeItIsReported) {
  const int64_t running = window->GL()->runCount();
  const auto noFile = std::make_shared<KvProfileRef>(QString());
  // The exception has to reach the caller, yet the loading window must be closed and the canvas
  // started again on its way out. Without that the viewer would be left frozen.
  EXPECT_ANY_THROW(window->DoAddProfile(noFile));
  QApplication::processEvents();
  EXPECT_FALSE(loadingWindowShown());
  EXPECT_EQ(window->GL()->runCount(), running);
  EXPECT_TRUE(window->GL()->animatorTimer()->armed());
  // The failed profile must leave no row, transform or solid behind, as one alone would shift
  // every later index.
  expectAligned();
  EXPECT_TRUE(window->profileTransforms.isEmpty());
}

TEST_F(Viewer, OpacityMenuHasElevenLevelsWithTheCurrentOneMarked) {
  add("One");
  QStringList texts;
  QString marked;
  GLWindow::showMenu = [&](QMenu& menu, const QPoint& at) {
    int x = 0, y = 0;
    Extensions::ControlAbsolutePosition(window->profileList(), x, y);
    // The menu opens at the list's own corner; the click's 5, 5 is not added.
    EXPECT_EQ(at, QPoint(x, y));
    for (QAction* a : menu.actions()) {
      texts << a->text();
      if (a->isChecked())
        marked = a->text();
    }
    return menu.actions().at(3);
  };
  EXPECT_TRUE(window->profileList_CellClick(0, 2, 5, 5));
  EXPECT_EQ(texts.size(), 11);
  EXPECT_EQ(texts.last(), QStringLiteral("100%"));
  EXPECT_EQ(marked, QStringLiteral("100%"));
  EXPECT_EQ(window->profileList()->CellText(0, 2), QStringLiteral("30%"));
  EXPECT_DOUBLE_EQ(window->profileTransforms[0]->GetOpenGLGroup()->GetOpacity(), 0.3);
  // A null action means that the menu was dismissed. The click still counts as handled, but the
  // level stays at 30%.
  GLWindow::showMenu = [](QMenu&, const QPoint&) { return nullptr; };
  EXPECT_TRUE(window->profileList_CellClick(0, 2, 5, 5));
  EXPECT_EQ(window->profileList()->CellText(0, 2), QStringLiteral("30%"));
  // Clicks on the name, the tick box or a row that does not exist get no opacity menu and are left
  // to the list.
  EXPECT_FALSE(window->profileList_CellClick(0, 3, 5, 5));
  EXPECT_FALSE(window->profileList_CellClick(0, 0, 5, 5));
  EXPECT_FALSE(window->profileList_CellClick(1, 2, 5, 5));
}

TEST_F(Viewer, ColourMenuSetsASolidColourAndGivesTheOwnColoursBack) {
  add("One");
  const auto group = window->profileTransforms[0]->GetOpenGLGroup();
  QStringList marked;
  QString pick = QStringLiteral("Red");
  GLWindow::showMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
    // Cleared for each menu, so marked tells only what the latest one had ticked.
    marked.clear();
    QAction* chosen = nullptr;
    for (QAction* a : menu.actions()) {
      if (a->isChecked())
        marked << a->text();
      // The entry is found by its whole text, so pick must match the menu letter for letter;
      // without a match the hook returns null, as for a dismissed menu.
      if (a->text() == pick)
        chosen = a;
    }
    EXPECT_EQ(menu.actions().size(), 9);
    return chosen;
  };
  window->profileList_CellClick(0, 1, 0, 0);
  EXPECT_TRUE(marked.isEmpty());
  EXPECT_EQ(group->GetSolidColor(), colourValue(255, 1, 1));
  // The cell's tag tells what the swatch paints: a colour for a solid, the CMYK picture for the
  // profile's own colours.
  EXPECT_EQ(window->profileList()->CellTag(0, 1).value<QColor>(), QColor(255, 1, 1));
  pick = QStringLiteral("Simulate profile colourSimulate profile colour");
  window->profileList_CellClick(0, 1, 0, 0);
  EXPECT_EQ(marked, QStringList{"Red"});
  EXPECT_FALSE(group->GetUsesSolidColor());
  EXPECT_EQ(window->profileList()->CellTag(0, 1).userType(), int(QMetaType::QImage));
  // More choices: the dialog is preset with black for the own colours; a
  // cancelled dialog changes nothing and leaves the click to the list.
  pick = QStringLiteral("More choices...");
  QColor preset;
  GLWindow::chooseColour = [&](const QString& prompt, const QColor& p) -> std::optional<QColor> {
    EXPECT_EQ(prompt, QStringLiteral("Select a color"));
    preset = p;
    return std::nullopt;
  };
  EXPECT_FALSE(window->profileList_CellClick(0, 1, 0, 0));
  EXPECT_EQ(preset, QColor(0, 0, 0));
  EXPECT_FALSE(group->GetUsesSolidColor());
  GLWindow::chooseColour = [](const QString&, const QColor&) -> std::optional<QColor> { return QColor(255, 1, 1); };
  EXPECT_TRUE(window->profileList_CellClick(0, 1, 0, 0));
  EXPECT_EQ(group->GetSolidColor(), colourValue(255, 1, 1));
  pick = QStringLiteral("none");
  window->profileList_CellClick(0, 1, 0, 0);
  // The colour from the dialog equals Red's value, yet Red is not ticked: the mark follows the
  // entry that was chosen, not the colour.
  EXPECT_TRUE(marked.isEmpty());
}

TEST_F(Viewer, SwatchShowsTheCmykPictureUntilAColourIsChosen) {
  add("One");
  QImage cell(20, 18, QImage::Format_ARGB32);
  cell.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter g(&cell);
    EXPECT_TRUE(window->profileList_CellBackgroundPaint(g, 0, 1));
    // False leaves the cell's background to the list, here for another column and for a row that
    // does not exist.
    EXPECT_FALSE(window->profileList_CellBackgroundPaint(g, 0, 2));
    EXPECT_FALSE(window->profileList_CellBackgroundPaint(g, 1, 1));
  }
  // The 14 x 12 picture centred in the 20 x 18 cell.
  EXPECT_EQ(cell.pixelColor(10, 9), QColor(0, 174, 239));
  // The centred picture covers x 3 to 16 and y 3 to 14, so 1, 1 lies in the margin and must stay
  // untouched.
  EXPECT_EQ(cell.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(window->profileList()->CellTag(0, 1).userType(), int(QMetaType::QImage));
}

TEST_F(Viewer, UntickingARowHidesItsSolid) {
  add("One");
  // The cell is set from code and the handler is then called, as a click on the box would do.
  window->profileList()->setCellCheck(0, 0, false);
  window->profileList_CellAction(0, 0);
  EXPECT_FALSE(window->profileTransforms[0]->GetOpenGLGroup()->GetIsVisible());
  window->profileList()->setCellCheck(0, 0, true);
  window->profileList_CellAction(0, 0);
  EXPECT_TRUE(window->profileTransforms[0]->GetOpenGLGroup()->GetIsVisible());
}

TEST_F(Viewer, LightnessMarksForEveryShownProfile) {
  add("One");
  add("Two");
  GLRecorder gl;
  window->GL_RenderAxis(window->GL());
  // Each shown profile has four lines: its lowest and highest lightness, each drawn along both
  // horizontal axes. Two profiles make eight.
  EXPECT_EQ(gl.matching("Begin").size(), 8);
  const auto solid = window->profileTransforms[0]->GetOpenGLProfile();
  // Cast to single precision, as the vertices are passed, so that the recorded numbers match
  // exactly.
  const float lo = float(solid->LowestLuminance);
  const float hi = float(solid->HighestLuminance);
  // The first five calls are set-up made once; each line after them takes six calls, from Begin to
  // End.
  EXPECT_EQ(gl.calls().mid(5, 6), QStringList({call("Begin", {GL_LINES}), call("Color4f", {1, 1, 1, 0.3f}),
                                               call("LineWidth", {1}), call("Vertex3f", {-128, lo, 0}),
                                               call("Vertex3f", {128, lo, 0}), call("End")}));
  EXPECT_TRUE(gl.calls().contains(call("Vertex3f", {0, hi, 128})));
  window->profileList()->setCellCheck(1, 0, false);
  window->profileList_CellAction(1, 0);
  gl.clear();
  window->GL_RenderAxis(window->GL());
  EXPECT_EQ(gl.matching("Begin").size(), 4);
  window->profileList()->setCellCheck(0, 0, false);
  window->profileList_CellAction(0, 0);
  gl.clear();
  window->GL_RenderAxis(window->GL());
  // With every profile hidden only the five set-up calls remain.
  EXPECT_EQ(gl.calls().size(), 5);
}

TEST_F(Viewer, TickedColoursAreRedSpheresAndBrokenRowsAreSkipped) {
  window->AddColor(spottest::lab(50, 20, -30), true);
  window->AddColor(spottest::lab(70, 0, 0), true);
  GLRecorder gl;
  window->GL_Render(window->GL());
  EXPECT_EQ(gl.matching("Sphere"), QStringList({call("Sphere", {2, 32, 32}), call("Sphere", {2, 32, 32})}));
  // Lightness is the vertical axis and b* is negated: L* 50, a* 20, b* -30 stands at x 20, y 50, z
  // 30.
  EXPECT_EQ(gl.matching("Translatef").first(), call("Translatef", {20, 50, 30}));
  EXPECT_EQ(gl.matching("Color4f").first(), call("Color4f", {1, 0, 0, 1}));
  // An unmatched push would leave its shift in place for whatever is drawn next and fill the
  // matrix stack frame by frame.
  EXPECT_EQ(gl.matching("PushMatrix").size(), gl.matching("PopMatrix").size());
  window->colorList()->setCellCheck(0, 0, false);
  gl.clear();
  window->GL_Render(window->GL());
  EXPECT_EQ(gl.matching("Translatef"), QStringList({call("Translatef", {0, 70, 0})}));
  // A ticked row whose item is gone draws nothing and does not fail.
  window->colors->removeColourAtIndex(1, false);
  gl.clear();
  window->GL_Render(window->GL());
  EXPECT_TRUE(gl.calls().isEmpty());
}

// The slice of a real press's profile (the engine's own, from the simulated
// press) is where LittleCMS finds the profile's gamut, to a unit of chroma,
// for both intents, at dark, middle and light lightnesses and round the hue
// circle.
TEST_F(Viewer, SliceOutlineIsWhereTheProfileReachesAtEachLightnessAndHue) {
  nextFile = pressProfileFile();
  window->addProfileButton_Action();
  ASSERT_EQ(window->profileTransforms.size(), 1);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  for (const int row : {0, 1}) {
    // The intent is changed through the pop-up, as a user does, and its number is then read from
    // the window, so the reference is computed for the same one.
    window->intentPopUpControl()->setListIndex(row);
    const int intent = window->renderingIntent();
    ASSERT_EQ(window->profileTransforms[0]->renderingIntent(), intent);
    for (const int L : {20, 30, 45, 56, 70, 85}) {
      window->Slider1()->setValue(L);
      ASSERT_DOUBLE_EQ(window->sliceView()->luminance(), L);
      const LittleCmsSlice reference(nextFile, intent, L);
      ASSERT_TRUE(reference.ok());
      const auto outline = window->profileTransforms[0]->GetGamutBoundayForLuminanceSlice(L);
      // Fewer than three points enclose no area.
      ASSERT_GE(outline.size(), 3);
      // 24 directions at each of six lightnesses for two intents make 288 comparisons.
      for (int hue = 0; hue < 360; hue += 15)
        EXPECT_NEAR(farthestAlong(drawnLines(outline), hue), reference.chromaAt(hue), 1.0)
            << "intent " << intent << ", L* " << L << ", hue " << hue;
    }
  }
}

TEST_F(Viewer, SliceShowsOutlinesConnectorsAndDots) {
  add("One");
  GLWindow::showMenu = [](QMenu& menu, const QPoint&) { return menu.actions().at(3); };  // Green
  window->profileList_CellClick(0, 1, 0, 0);
  // One colour lies exactly at the slider's 50 with a high chroma; the other, at 49.4, rounds to
  // 49 and must be missing from this slice.
  window->AddColor(spottest::lab(50, 100, 60), true);
  window->AddColor(spottest::lab(49.4, 0, 0), true);
  window->Slider1()->setValue(50);
  EXPECT_EQ(window->lLabel()->text(), QStringLiteral("L*: 50"));
  GamutSliceView* view = window->sliceView();
  // Paints the slice into an image of the view's own size, so PixelLocationForColor gives
  // positions that hold in it.
  auto render = [view] {
    QImage img(view->size(), QImage::Format_ARGB32);
    QPainter p(&img);
    view->paintCut(p);
    return img;
  };
  auto count = [](const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        n += img.pixelColor(x, y) == c ? 1 : 0;
    return n;
  };
  QImage img = render();
  const QPoint out = view->PixelLocationForColor(spottest::lab(50, 100, 60));
  const QPoint grey = view->PixelLocationForColor(spottest::lab(49.4, 0, 0));
  EXPECT_EQ(img.pixelColor(out), QColor(255, 0, 0));
  EXPECT_NE(img.pixelColor(grey), QColor(255, 0, 0));
  // The green is matched exactly, so blended edge pixels do not count; a lower bound is enough to
  // show that the outline is there.
  EXPECT_GT(count(img, QColor(1, 255, 1)), 20);
  // The connector runs from the dot towards the press's reproduction.
  const auto back = window->profileTransforms[0]->RoundTripColor(spottest::lab(50, 100, 60));
  const QPoint q = view->PixelLocationForColor(back);
  // The middle of the connector is tested because the dot covers its start.
  const QPoint mid = (out + q) / 2;
  // Looks at the 3 x 3 pixels round the point, since the halved position is rounded and may fall
  // just beside the line.
  auto whiteNear = [](const QImage& img, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (img.pixelColor(p + QPoint(dx, dy)) == QColor(255, 255, 255))
          return true;
    return false;
  };
  EXPECT_TRUE(whiteNear(img, mid));
  // Hidden: no outline, no connector, still the dot.
  window->profileList()->setCellCheck(0, 0, false);
  window->profileList_CellAction(0, 0);
  img = render();
  // Hiding the profile takes away its outline and the connector that depends on it, while the dot
  // belongs to the colour list and stays.
  EXPECT_EQ(count(img, QColor(1, 255, 1)), 0);
  EXPECT_FALSE(whiteNear(img, mid));
  EXPECT_EQ(img.pixelColor(out), QColor(255, 0, 0));
  // Slider 49: the grey at 49.4 shows, the other does not.
  window->Slider1()->setValue(49);
  img = render();
  // A colour is shown where its lightness rounds to the slider's value: 49.4 at 49, 50 only at 50.
  EXPECT_EQ(img.pixelColor(grey), QColor(255, 0, 0));
  EXPECT_NE(img.pixelColor(out), QColor(255, 0, 0));
}

}  // namespace
