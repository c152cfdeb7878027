// My Colors: a new collection named by the user, a colour measured into it
// with the handheld in spot mode, the collection exported as ASE; readings
// taken before any collection is chosen; a palette of Lab and screen colours
// imported.
#include "Walk.h"

#include "ColourCollectionContents.h"
#include "Extensions.h"
#include "LibraryWorkflow.h"
#include "SpotColourCollection.h"
#include "SpotColourWidget.h"
#include "TestSupport.h"
#include "KvDeviceHelper.h"
#include "KvDeviceRef.h"
#include "KvStringRef.h"
#include "ProfilePopup.h"
#include "ProfileSelector.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace walk {

namespace {

// The page's "+", then the new collection's name typed over the one offered.
void addCollectionNamed(SpotColourWidget* page, const QString& typed) {
  click(page->addCollection());
  QLineEdit* name = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (name = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 5000));
  name->selectAll();
  QTest::keyClicks(name, typed);
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return page->getColours() && page->getColours()->GetName() == typed; }, 5000))
      << (page->getColours() ? page->getColours()->GetName().toStdString() : std::string("no collection"));
}

} // namespace

TEST_F(Walk, MyColorsMeasuresAColourIntoANewCollectionAndExportsIt) {
  // A magenta under the head (A6 of the standard's chart).
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A6")));
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));

  // The new collection opens with its name to type.
  ASSERT_NO_FATAL_FAILURE(addCollectionNamed(page, QStringLiteral("Walk Colours")));

  // The handheld's reading becomes the collection's colour.
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->theDevSelection(), page->QeCal()));
  ASSERT_TRUE(waitUntil([&] { return page->Colours()->RowCount() > 0; }, 30000)) << unexpected().join('|').toStdString();
  const QVector<double> lab = page->getColours()->GetItemAtIndex(0)->getLab()->getCoordinates();
  ASSERT_EQ(lab.size(), 3);
  EXPECT_GT(lab[1], 40) << "a magenta's a*";
  keepScreenshot();

  const QString ase = userFile(QStringLiteral("Walk Colours.ase"));
  answerFileDialog(ase);
  click(page->ExportButton());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(ase).size() > 0; }, 20000)) << unexpected().join('|').toStdString();
  const QByteArray written = vdt::test::readFile(ase);
  EXPECT_TRUE(written.startsWith("ASEF")) << written.left(16).toHex().toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

namespace {

// The patches of the standard's chart that the handheld reads on row A from
// A6 on, each spot reading the next: their Lab as the chart's reference has
// them.
struct ChartPatch {
  int column;
  double L, a, b;
};
const ChartPatch kRowA[] = {{6, 50.10, 67.19, -4.29},   {7, 56.62, 56.34, -5.45},   {8, 66.69, 40.14, -5.33},
                            {9, 79.84, 20.76, -3.77},   {10, 88.92, 8.54, -2.31},   {11, 89.63, -7.02, 92.53},
                            {12, 90.37, -6.99, 76.63},  {13, 91.54, -6.17, 54.31},  {14, 93.18, -3.92, 27.81},
                            {15, 94.43, -1.62, 10.64},  {16, 47.53, 60.71, 58.33},  {17, 46.60, -73.41, 30.60},
                            {18, 16.77, 18.43, -46.98}, {19, 12.92, -7.88, 3.70},   {20, 46.15, -5.13, 1.66}};

// The column of row A whose colour lies nearest the Lab value.
int nearestColumn(const QVector<double>& lab) {
  int best = 0;
  double bestDistance = 1e9;
  for (const ChartPatch& p : kRowA) {
    const double d = std::hypot(lab.value(0) - p.L, lab.value(1) - p.a, lab.value(2) - p.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = p.column;
    }
  }
  return best;
}

} // namespace

// The handheld reads from the moment My Colors opens, before the user has
// chosen a collection, and goes on reading while the user takes time over
// it: no box per reading and no failure light (after three the handheld's
// user gives up), one line on the page that says to choose or add a
// collection; once one is added, the readings after it are kept, the first
// the patch read right after the choice, and the handheld goes on.
TEST_F(Walk, MyColorsKeepsReadingWhileNoCollectionIsChosenAndKeepsThoseAfterTheChoice) {
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  // A collection an earlier visit left chosen is let go: a click on its row
  // with Ctrl held.
  SpotColourCollection* collections = page->Collections();
  if (collections->ListIndex() >= 0) {
    const QRect cell = collections->visualItemRect(collections->item(collections->ListIndex(), 0));
    QTest::mouseClick(collections->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  }
  ASSERT_TRUE(waitUntil([&] { return !page->getColours(); }, 5000));
  // Calibrated once, so that the handheld reads as soon as the page opens
  // the next time.
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->theDevSelection(), page->QeCal()));
  ASSERT_NO_FATAL_FAILURE(clickHome());

  // The recipe: the magenta solid (A6) under the head, then My Colors.
  auto notKept = std::make_shared<int>(0);
  const QMetaObject::Connection counting =
      QObject::connect(page->Colours(), &ColourCollectionContents::readingNotKept, [notKept] { ++*notKept; });
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A6")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  ASSERT_FALSE(page->getColours());
  // The user takes a while to add a collection: more readings come than the
  // three after which the handheld's user used to give up.
  ASSERT_TRUE(waitUntil([&] { return *notKept >= 4; }, 60000))
      << *notKept << " readings; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  QLabel* line = page->findChild<QLabel*>(QStringLiteral("noCollectionLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), "To keep readings, choose or add a collection.");
  EXPECT_EQ(page->Colours()->RowCount(), 0);
  const auto handheld = KvDeviceHelper::getZaDav();
  ASSERT_TRUE(handheld);
  EXPECT_NE(handheld->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), "IndicatorLedFailed");
  keepScreenshot(QStringLiteral("Walk.MyColorsNoCollectionLine"));

  ASSERT_NO_FATAL_FAILURE(addCollectionNamed(page, QStringLiteral("Read After Choosing")));
  EXPECT_FALSE(line->isVisible());
  // Each reading takes the next patch: those not kept went from A6 on, so
  // the first kept is the one after them.
  const int before = *notKept;
  ASSERT_TRUE(waitUntil([&] { return page->Colours()->RowCount() >= 2; }, 30000))
      << page->Colours()->RowCount() << " rows; " << unexpected().join('|').toStdString();
  QObject::disconnect(counting);
  EXPECT_EQ(*notKept, before);
  const auto kept = page->getColours();
  ASSERT_TRUE(kept);
  EXPECT_EQ(nearestColumn(kept->GetItemAtIndex(0)->getLab()->getCoordinates()), 6 + before);
  EXPECT_EQ(nearestColumn(kept->GetItemAtIndex(1)->getLab()->getCoordinates()), 7 + before);
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// An image editor's ACO palette of two Lab colours and a screen colour: the
// open dialog starts in the documents folder, the chooser offers the
// program's own sRGB for the RGB colour, and all three colours become the
// new collection's.
TEST_F(Walk, MyColorsImportsAPaletteWithAScreenColourThroughSRGB) {
  const QString palette = userFile(QStringLiteral("Brand Swatches.aco"));
  ASSERT_TRUE(QFile::copy(VDT_SOURCE_DIR "/verdanto/spotcolour/tests/fixtures/Brand Swatches.aco", palette));
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));

  QString startedIn;
  answers::expect({[](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
                   [&startedIn, palette](QWidget* modal) {
                     startedIn = static_cast<QFileDialog*>(modal)->directory().absolutePath();
                     auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                     name->setFocus();
                     QTest::keyClicks(name, palette);
                     QTest::keyClick(name, Qt::Key_Return);
                   }});
  QStringList rgbRows;
  bool chose = false;
  answers::expect({.matches = [](QWidget* modal) { return qobject_cast<ProfileSelector*>(modal) != nullptr; },
                   .act = [this, &rgbRows, &chose](QWidget* modal) {
                     // The pop-up's menu is answered once this answer is
                     // given: the user's clicks come from the chooser's own
                     // loop, and the chooser stays open to them.
                     QTimer::singleShot(0, modal, [this, &rgbRows, &chose, modal] {
                       auto* chooser = static_cast<ProfileSelector*>(modal);
                       for (qint64 row = 0; row < chooser->RGBProfileSelection->ListCount(); ++row)
                         rgbRows << chooser->RGBProfileSelection->List(row);
                       keepScreenshot(QStringLiteral("Walk.MyColorsProfileSelector"));
                       if (rgbRows.contains(QStringLiteral("sRGB IEC61966-2.1"))) {
                         choosePopupRow(chooser->RGBProfileSelection, QStringLiteral("sRGB IEC61966-2.1"));
                         chose = chooser->selectedRGBProfile != nullptr;
                       }
                       // On a busy machine the chooser's pop-up may still be
                       // closing when its row is taken.
                       waitUntil([chooser] { return chooser->OKButton->isVisible(); }, 20000);
                       click(chooser->OKButton);
                     });
                   },
                   .staysOpen = true});
  const int before = page->Collections()->RowCount();
  click(page->ImportButton());
  ASSERT_TRUE(waitUntil([&] { return page->Collections()->RowCount() > before; }, 20000))
      << rgbRows.join('|').toStdString() << " " << unexpected().join('|').toStdString();
  EXPECT_EQ(startedIn, Extensions::getDocumentsFolder());
  EXPECT_TRUE(chose) << rgbRows.join('|').toStdString();
  ASSERT_TRUE(page->getColours());
  EXPECT_EQ(page->getColours()->GetName(), "Brand Swatches.aco");
  ASSERT_EQ(page->Colours()->RowCount(), 3);
  EXPECT_EQ(page->Colours()->CellText(1, 1), "Screen Green");
  // sRGB 0, 200, 80 is a green: a* well below zero.
  EXPECT_LT(page->getColours()->GetItemAtIndex(1)->getLab()->getCoordinates().value(1), -40);
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

} // namespace walk
