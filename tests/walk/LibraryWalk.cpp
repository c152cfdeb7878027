// My Colors: a new collection named by the user, a colour measured into it
// with the handheld in spot mode, the collection exported as ASE; a reading
// taken before any collection is chosen.
#include "Walk.h"

#include "ColourCollectionContents.h"
#include "LibraryWorkflow.h"
#include "SpotColourCollection.h"
#include "SpotColourWidget.h"
#include "TestSupport.h"
#include "KvDeviceHelper.h"
#include "KvDeviceRef.h"
#include "KvStringRef.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace walk {

TEST_F(Walk, MyColorsMeasuresAColourIntoANewCollectionAndExportsIt) {
  // A magenta under the head (A6 of the standard's chart).
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A6")));
  auto* host = window()->findChild<LibraryWidget*>();
  ASSERT_NE(host, nullptr);
  SpotColourWidget* page = host->SpotWidget();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));

  // The new collection opens with its name to type.
  click(page->addCollection());
  QLineEdit* name = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (name = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 5000));
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Walk Colours"));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return page->getColours() && page->getColours()->GetName() == "Walk Colours"; }, 5000))
      << (page->getColours() ? page->getColours()->GetName().toStdString() : std::string("no collection"));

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
  EXPECT_EQ(handheld->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(), "IndicatorLedFailed");

  click(page->addCollection());
  QLineEdit* name = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (name = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 5000));
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("After The Message"));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return page->Colours()->RowCount() > 0; }, 30000)) << unexpected().join('|').toStdString();
  EXPECT_EQ(page->getColours()->GetName(), "After The Message");
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

} // namespace walk
