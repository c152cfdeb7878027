// My Colors: a new collection named by the user, a colour measured into it
// with the handheld in spot mode, the collection exported as ASE; a reading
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
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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

// The handheld read before the user chose a collection: the reading is not
// dropped unseen (the instrument went on to the next patch), the user is
// told and the instrument shows the failure; once a collection is added the
// next reading goes into it.
TEST_F(Walk, MyColorsSaysSoWhenAReadingComesBeforeACollectionIsChosen) {
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A6")));
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  const auto told = answers::message(QStringLiteral("No collection is chosen"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  // A collection an earlier visit left chosen is let go: a click on its row
  // with Ctrl held.
  SpotColourCollection* collections = page->Collections();
  if (collections->ListIndex() >= 0) {
    const QRect cell = collections->visualItemRect(collections->item(collections->ListIndex(), 0));
    QTest::mouseClick(collections->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  }
  ASSERT_TRUE(waitUntil([&] { return !page->getColours(); }, 5000));
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->theDevSelection(), page->QeCal()));
  ASSERT_TRUE(waitUntil([&] { return *told; }, 30000)) << unexpected().join('|').toStdString();
  const auto handheld = KvDeviceHelper::getZaDav();
  ASSERT_TRUE(handheld);
  // The instrument takes the light's setting in its own time.
  EXPECT_TRUE(waitUntil(
      [&] { return handheld->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText() == "IndicatorLedFailed"; },
      5000));

  ASSERT_NO_FATAL_FAILURE(addCollectionNamed(page, QStringLiteral("After The Message")));
  ASSERT_TRUE(waitUntil([&] { return page->Colours()->RowCount() > 0; }, 30000)) << unexpected().join('|').toStdString();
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
  answers::expect({[](QWidget* modal) { return qobject_cast<ProfileSelector*>(modal) != nullptr; },
                   [this, &rgbRows, &chose](QWidget* modal) {
                     // The pop-up's menu is answered once this answer is
                     // given: the user's clicks come from the chooser's own
                     // loop.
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
                   }});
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
