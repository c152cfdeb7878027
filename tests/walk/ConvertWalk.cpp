// Convert: a shipped colour book simulated on a CMYK printer profile of the
// bundle, reviewed and exported as a named-colour profile.
#include "Walk.h"

#include "BridgeStats.h"
#include "ColourCollection.h"
#include "ExportSpotColours.h"
#include "Fandeck.h"
#include "FandeckCoverSelector.h"
#include "ProfilePopup.h"
#include "SimulationWidget.h"
#include "TestSupport.h"
#include "VDTWindow.h"
#include "kvPushButton.h"

#include <QDir>
#include <QDomNode>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

namespace walk {

TEST_F(Walk, ConvertAShippedBookOnACMYKProfileAndExportIt) {
  auto* page = window()->findChild<SimulationWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Convert")));
  ASSERT_EQ(page->getSubStepIndex(), 0);

  // Select: the cover of the neutrals.
  FandeckCoverSelector* covers = page->fandeckSelection();
  const auto coverOf = [&](const QString& title) {
    for (int row = 0; row < covers->rowCount(); ++row) {
      const auto book = covers->CellTag(row, 0).value<std::shared_ptr<Fandeck>>();
      if (book && book->GetTitle() == title)
        return row;
    }
    return -1;
  };
  ASSERT_TRUE(waitUntil([&] { return coverOf(QStringLiteral("Verdanto Neutrals")) >= 0; }, 10000));

  // The user's own books beside their side files: the one whose log holds
  // its newest row is listed with that row's title, and nothing was made
  // beside it; the one copied while it was being written shows its file
  // name as one that cannot be read, on the cover a book of that title has,
  // and Next stays off for it.
  const QString decks = vdt::test::homeFolder() + QStringLiteral("/.local/share/VIZi3_support/Libraries/Decks");
  EXPECT_GE(coverOf(QStringLiteral("Sunset Inks 2024")), 0);
  EXPECT_EQ(QDir(decks).entryList(QDir::Files),
            (QStringList{"Logged.deck", "Logged.deck-wal", "Torn.deck", "Torn.deck-journal"}));
  int torn = -1;
  for (int row = 0; row < covers->rowCount(); ++row) {
    const auto book = covers->CellTag(row, 0).value<std::shared_ptr<Fandeck>>();
    if (book && QFileInfo(book->getLocation()).fileName() == QStringLiteral("Torn.deck"))
      torn = row;
  }
  ASSERT_GE(torn, 0);
  EXPECT_EQ(covers->RowTag(torn).value<QImage>(),
            Fandeck(ColourCollection(QDomNode()), QStringLiteral("\"Torn.deck\" cannot be read")).getCover());
  ASSERT_NO_FATAL_FAILURE(clickRow(covers, torn));
  ASSERT_TRUE(waitUntil([&] { return covers->ListIndex() == torn; }, 5000));
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(window()->NextButton()->isEnabled());
  keepScreenshot(QStringLiteral("Walk.ConvertUnreadableBook"));

  ASSERT_NO_FATAL_FAILURE(clickRow(covers, coverOf(QStringLiteral("Verdanto Neutrals"))));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 5000));
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 1);

  // Convert: the bundle's generic CMYK printer profile.
  ProfilePopup* profiles = page->CMYKProfileSelection();
  ASSERT_GT(profiles->ListCount(), 1) << "no CMYK printer profile to convert on";
  // The bundle carries one shipped profile twice, once under the profiling
  // program's own name: one row, as every other profile has.
  QStringList rows;
  for (int row = 1; row < profiles->ListCount(); ++row)
    rows << profiles->List(row);
  EXPECT_EQ(rows.count(QStringLiteral("Full Ink Preview Profile")), 1) << rows.join('|').toStdString();
  EXPECT_EQ(rows.removeDuplicates(), 0) << rows.join('|').toStdString();
  const QString profile = profiles->List(1);
  ASSERT_NO_FATAL_FAILURE(choosePopupRow(profiles, profile));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 60000)) << unexpected().join('|').toStdString();
  EXPECT_EQ(page->theBridgeStats()->fandeckName()->text(), QStringLiteral("Verdanto Neutrals"));
  EXPECT_FALSE(page->theBridgeStats()->avgDE()->text().isEmpty());
  keepScreenshot(QStringLiteral("Walk.ConvertStatistics"));
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);
  keepScreenshot();

  // Review: exported as a named-colour profile, the first file type.
  const QString exported = userFile(QStringLiteral("Verdanto Neutrals.icc"));
  answerFileDialog(exported);
  click(page->ExportSpotColours1()->exportSelection());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(exported).size() > 128; }, 60000))
      << unexpected().join('|').toStdString();
  EXPECT_EQ(vdt::test::readFile(exported).mid(36, 4), "acsp");
  // The page says where the file went, in full on a line of its own.
  const auto lineNaming = [&](const QString& file) -> QLabel* {
    for (QLabel* label : page->findChildren<QLabel*>())
      if (label->isVisible() && QString(label->text()).remove(QChar(0x200B)).contains(file))
        return label;
    return nullptr;
  };
  const QString shownFile = QDir::toNativeSeparators(exported);
  ASSERT_TRUE(waitUntil([&] { return lineNaming(shownFile) != nullptr; }, 5000)) << "the export said nothing";
  QLabel* told = lineNaming(shownFile);
  EXPECT_GE(told->height(), told->heightForWidth(told->width())) << told->text().toStdString();
  EXPECT_TRUE(told->parentWidget()->rect().contains(told->geometry()));
  keepScreenshot(QStringLiteral("Walk.ConvertExported"));

  // Then the user quits with the keys: Ctrl+Q reaches the menu's Quit. The
  // walks go on in the same program, so the shortcut is held at the item.
  ASSERT_NO_FATAL_FAILURE(expectQuitShortcutReachesTheMenu());
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

} // namespace walk
