// The spot-colour conversion page and its workflow: the three steps and what
// Next may do on each, the settings remembered across a restart, the
// simulation recomputed only when it must, the navigation always unlocked,
// and removing the user's own colour books.
#include "SimulateWorkflow.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "ACColor.h"
#include "ACPalette.h"
#include "ACString.h"
#include "CMYKSwatch.h"
#include "ColourCollection.h"
#include "CustomFandeck.h"
#include "FandeckCoverSelector.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvSpotColorOptimization.h"
#include "Localize.h"
#include "MarluneLibrary.h"
#include "NavigationBar.h"
#include "NavigationNotifier.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace spottest;

namespace {

class SimulationPage : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    useMarluneColor();
    const QString library = skin->root() + "/library";
    QDir().mkpath(library);
    writeDeck(library + "/Alpha.deck", "Alpha",
              {{"A 1", "Marlune", 55, 20, 10}, {"A 2", "Marlune", 85, -5, 15}, {"A 3", "Marlune", 45, 80, -95}});
    decks = MarluneLibrary::getCustomFandeckFolder();
    folder = vdt::test::makeTempFolder("press");
    press = std::make_shared<KvProfileRef>(writeTestProfile(folder, "Test Press", TestProfile::Cmyk, "kvcm"));
    // The page offers CMYK printer profiles the engine made: of these only the press.
    installProfiles({press,
                     std::make_shared<KvProfileRef>(writeTestProfile(folder, "Foreign Press", TestProfile::Cmyk)),
                     std::make_shared<KvProfileRef>(writeTestProfile(folder, "Engine RGB", TestProfile::Rgb, "kvcm"))});
    notifier = std::make_unique<NavigationNotifier>();
    GlobalAccess::notifier = notifier.get();
    QObject::connect(notifier.get(), &NavigationNotifier::WorkflowOptionsUpdated, [this](WizardStep* step) {
      if (step)
        notes << (NavigationBar::getLocked() ? "locked" : "free");
    });
  }
  void TearDown() override {
    workflow.reset();
    GlobalAccess::notifier = nullptr;
    notifier.reset();
    NavigationBar::locked = false;
    skin.reset();
    SpotTest::TearDown();
  }
  // The page opened over the books: the book at that path is listed as one
  // that cannot be read, with no colours, Next stays off when it is chosen,
  // and its file still holds those bytes.
  void expectListedAsUnreadable(const QString& book, const QByteArray& bytes) {
    ASSERT_TRUE(open());
    workflow->setWorkflowActiveState(true);
    FandeckCoverSelector* covers = page->fandeckSelection();
    int row = -1;
    for (int r = 0; r < covers->RowCount(); ++r)
      if (covers->CellTag(r, 0).value<FandeckPtr>()->getLocation() == book)
        row = r;
    ASSERT_GE(row, 0);
    const FandeckPtr listed = covers->CellTag(row, 0).value<FandeckPtr>();
    EXPECT_TRUE(listed->isUnreadable());
    EXPECT_EQ(listed->getListedTitle(), QLatin1Char('"') + QFileInfo(book).fileName() + QStringLiteral("\" cannot be read"));
    EXPECT_EQ(listed->GetSwatchCount(), 0);
    covers->setListIndex(row);
    EXPECT_FALSE(page->canStepForward());
    EXPECT_EQ(vdt::test::readFile(book), bytes);
    workflow.reset();
  }
  SimulationWidget* open() {
    workflow = std::make_shared<SimulateWorkflow>();
    page = dynamic_cast<SimulationWidget*>(workflow->getWidget());
    EXPECT_NE(page, nullptr);
    if (page) {
      page->confirm = [this](const QString& m) {
        questions << m;
        return answer;
      };
      page->showMessage = [this](const QString& m) { shown << m; };
      page->show();
    }
    return page;
  }
  // As the user chooses in the pop-ups.
  void chooseProfile(qint64 row) { page->CMYKProfileSelection()->setListIndex(row); }
  void chooseMethod(qint64 row) { page->BuildPreferences()->setListIndex(row); }
  int rowOf(const QString& title) const {
    for (int r = 0; r < page->fandeckSelection()->RowCount(); ++r)
      if (page->fandeckSelection()->CellTag(r, 0).value<FandeckPtr>()->GetTitle() == title)
        return r;
    return -1;
  }
  FandeckPtr statsBook() const { return page->theBridgeStats()->getFandeck(); }
  void restart() {
    workflow.reset();
    page = nullptr;
    Preferences::saveUserPrefs();
    Preferences::Initialize("VIZi3");
  }

  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<NavigationNotifier> notifier;
  QString decks, folder;
  KvProfileRefPtr press;
  std::shared_ptr<SimulateWorkflow> workflow;
  SimulationWidget* page = nullptr;
  QStringList questions, shown, notes;
  bool answer = true;
};

}  // namespace

TEST_F(SimulationPage, TheWorkflowNamesItsThreeSteps) {
  ASSERT_TRUE(open());
  EXPECT_EQ(workflow->getName(), Localize::klSpotColorConversion());
  EXPECT_EQ(workflow->getNavigationTitle(), Localize::klConvert());
  EXPECT_EQ(workflow->getStepNames(), (QStringList{Localize::klSelect(), Localize::klConvert(), Localize::klReview()}));
  EXPECT_EQ(workflow->getStepNames().value(1), workflow->getNavigationTitle());
  EXPECT_EQ(workflow->getDocumentationName(), "Spot_Color_Conversion");
  EXPECT_EQ(workflow->getStepNameAtIndex(3), "");
  EXPECT_EQ(page->size(), QSize(669, 313));
}

// The page paints its own background: where none of its controls lies the
// workflow colour shows, never what the previous page left on the screen.
TEST_F(SimulationPage, ThePagePaintsItsWholeBackground) {
  QWidget host;
  host.setAutoFillBackground(true);
  QPalette red = host.palette();
  red.setColor(QPalette::Window, Qt::red);
  host.setPalette(red);
  host.resize(700, 400);
  workflow = std::make_shared<SimulateWorkflow>();
  page = dynamic_cast<SimulationWidget*>(workflow->getWidget());
  ASSERT_NE(page, nullptr);
  page->setParent(&host);
  page->setGeometry(0, 0, 669, 380);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // A widget Qt takes as opaque must paint what it covers.
  EXPECT_FALSE(page->autoFillBackground() && page->testAttribute(Qt::WA_NoSystemBackground));
  const QImage shot = host.grab().toImage();
  const QColor workflowColour = Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour());
  // Below the step's controls, and right of the wallpaper.
  for (const QPoint at : {QPoint(300, 360), QPoint(660, 20), QPoint(10, 340)})
    EXPECT_EQ(shot.pixelColor(at), workflowColour) << at.x() << "," << at.y();
  page->setParent(nullptr);
}

TEST_F(SimulationPage, FirstStartShowsToleranceFourAndCieLab) {
  ASSERT_TRUE(open());
  EXPECT_EQ(page->TheTolerance()->text(), "4");
  EXPECT_EQ(page->BuildPreferences()->ListIndex(), 0);
  EXPECT_EQ(page->BuildPreferences()->Text(), "DE CieLab");
  const QStringList methods{page->BuildPreferences()->List(0), page->BuildPreferences()->List(1),
                            page->BuildPreferences()->List(2), page->BuildPreferences()->List(3)};
  EXPECT_EQ(methods, (QStringList{"DE CieLab", "DE CMC", "DE 94", "DE 2000"}));
  EXPECT_EQ(page->CMYKProfileSelection()->ListIndex(), 0);
  EXPECT_EQ(page->CMYKProfileSelection()->Text(), Localize::klNone());
  EXPECT_EQ(page->CMYKProfileSelection()->ListCount(), 2);
  EXPECT_EQ(page->CMYKProfileSelection()->List(1), "Test Press");
  EXPECT_FALSE(page->printSafe()->Value());
  EXPECT_EQ(page->getSubStepIndex(), 0);
  EXPECT_FALSE(page->removeCustomLibrary()->isEnabled());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(page->canStepBack());
  EXPECT_FALSE(page->canStepBeginning());
  EXPECT_TRUE(page->canStepEnd());
  EXPECT_FALSE(NavigationBar::getLocked());
}

TEST_F(SimulationPage, StoredSettingsAsTheyOpen) {
  struct Case {
    double tolerance;
    qint64 method;
    QString shown;
    qint64 row;
  };
  const Case cases[] = {{-2, 7, "4", 3}, {0, -5, "4", -1}, {2.5, 2, "2.5", 2}, {0.75, 1, "0.75", 1}};
  for (const Case& c : cases) {
    Preferences::userPrefs->DoubleValue("LastSimulationDeTolerance", c.tolerance);
    Preferences::userPrefs->IntegerValue("LastDEMethodSelected", c.method);
    ASSERT_TRUE(open());
    EXPECT_EQ(page->TheTolerance()->text(), c.shown) << c.tolerance;
    EXPECT_EQ(page->BuildPreferences()->ListIndex(), c.row) << c.method;
    workflow.reset();
    // What is stored at quit is what the controls show.
    EXPECT_EQ(Preferences::userPrefs->DoubleValue("LastSimulationDeTolerance"), c.shown.toDouble());
    EXPECT_EQ(Preferences::userPrefs->IntegerValue("LastDEMethodSelected"), c.row);
  }
}

TEST_F(SimulationPage, ToleranceAndMethodAreTheLastUsedAfterARestart) {
  ASSERT_TRUE(open());
  page->TheTolerance()->setText("2.75");
  chooseMethod(2);
  restart();
  ASSERT_TRUE(open());
  EXPECT_EQ(page->TheTolerance()->text(), "2.75");
  EXPECT_EQ(page->BuildPreferences()->Text(), "DE 94");
  // Text that is no number counts as 0, which opens as 4 the next time.
  page->TheTolerance()->setText("abc");
  EXPECT_EQ(page->toleranceValue(), 0.0);
  restart();
  ASSERT_TRUE(open());
  EXPECT_EQ(page->TheTolerance()->text(), "4");
}

TEST_F(SimulationPage, ConvertABookThenReview) {
  ASSERT_TRUE(open());
  workflow->setWorkflowActiveState(true);
  const int alpha = rowOf("Alpha");
  ASSERT_GE(alpha, 0);
  page->fandeckSelection()->setListIndex(alpha);
  EXPECT_TRUE(page->canStepForward());
  EXPECT_FALSE(page->removeCustomLibrary()->isEnabled());
  // Next: the book goes to the statistics, without a profile yet.
  notes.clear();
  workflow->setSubStepIndex(1);
  EXPECT_EQ(page->getSubStepIndex(), 1);
  ASSERT_EQ(statsBook(), page->fandeckSelection()->getSelectedFandeck());
  EXPECT_EQ(page->theBridgeStats()->fandeckName()->text(), "Alpha");
  EXPECT_EQ(page->theBridgeStats()->fandeckIccProfile()->text(), Localize::klNA());
  EXPECT_FALSE(page->canStepForward());
  // The simulation was announced while navigation was locked, then freed.
  EXPECT_EQ(notes.value(0), "locked");
  EXPECT_FALSE(NavigationBar::getLocked());
  // Choosing the profile simulates the book.
  chooseProfile(1);
  ASSERT_TRUE(statsBook()->getHasDigitalBridge());
  EXPECT_TRUE(page->canStepForward());
  EXPECT_EQ(page->theBridgeStats()->fandeckIccProfile()->text(), "Test Press");
  EXPECT_TRUE(page->theBridgeStats()->tolerance()->text().startsWith("DE CieLab -  4.0 ("));
  EXPECT_NE(page->theBridgeStats()->minandMaxDE()->text(), "NA");
  EXPECT_NE(page->theBridgeStats()->avgDE()->text(), "NA");
  EXPECT_EQ(page->theBridgeStats()->Values()->RowCount(), 3);
  const CMYKSwatchPtr first = statsBook()->getSwatches()[0]->getDigitalBridge();
  // On to the review and back: nothing is computed again.
  workflow->setSubStepIndex(2);
  EXPECT_FALSE(page->canStepForward());
  EXPECT_TRUE(page->canStepBack());
  EXPECT_TRUE(page->canStepBeginning());
  EXPECT_FALSE(page->canStepEnd());
  workflow->setSubStepIndex(1);
  EXPECT_EQ(statsBook()->getSwatches()[0]->getDigitalBridge(), first);
  // Home and Next again: computed again.
  workflow->setSubStepIndex(0);
  workflow->setSubStepIndex(1);
  ASSERT_TRUE(statsBook()->getHasDigitalBridge());
  EXPECT_NE(statsBook()->getSwatches()[0]->getDigitalBridge(), first);
  // Outside the steps nothing changes.
  for (qint64 outside : {qint64(-1), qint64(3)}) {
    workflow->setSubStepIndex(outside);
    EXPECT_EQ(page->getSubStepIndex(), 1);
  }
  // "None" empties the simulation.
  chooseProfile(0);
  EXPECT_FALSE(statsBook()->getHasDigitalBridge());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(NavigationBar::getLocked());
}

TEST_F(SimulationPage, MethodTagsAndWhatATolerancePassesOn) {
  ASSERT_TRUE(open());
  workflow->setWorkflowActiveState(true);
  page->fandeckSelection()->setListIndex(rowOf("Alpha"));
  workflow->setSubStepIndex(1);
  chooseProfile(1);
  const std::pair<qint64, Vantor::KvDeltaEType> methods[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
  for (const auto& [row, method] : methods) {
    const CMYKSwatchPtr before = statsBook()->getSwatches()[0]->getDigitalBridge();
    chooseMethod(row);
    EXPECT_EQ(statsBook()->getDeltaEMethod(), method) << row;
    EXPECT_NE(statsBook()->getSwatches()[0]->getDigitalBridge(), before) << row;
  }
  // A tolerance changes ΔE and lists only: no new simulation, no lock.
  const CMYKSwatchPtr kept = statsBook()->getSwatches()[0]->getDigitalBridge();
  notes.clear();
  const std::pair<QString, double> texts[] = {{" 2.5xyz ", 2.5}, {"abc", 0.0}, {"-1", -1.0}, {"100", 100.0}};
  for (const auto& [text, value] : texts) {
    page->TheTolerance()->setText(text);
    EXPECT_EQ(statsBook()->getDeltaETolerance(), value) << text.toStdString();
  }
  EXPECT_EQ(statsBook()->getSwatches()[0]->getDigitalBridge(), kept);
  EXPECT_TRUE(notes.isEmpty());
  EXPECT_EQ(page->theBridgeStats()->tolerance()->text(), "DE 2000 -  100.0 (3 of 3 in tolerance)");
  page->TheTolerance()->setText("-1");
  page->printSafe()->setValue(true);
  EXPECT_EQ(page->theBridgeStats()->Values()->RowCount(), 0);
  page->printSafe()->setValue(false);
  EXPECT_EQ(page->theBridgeStats()->Values()->RowCount(), 3);
}

TEST_F(SimulationPage, NothingIsComputedWhileTheWorkflowIsNotCurrent) {
  ASSERT_TRUE(open());
  EXPECT_TRUE(page->CMYKProfileSelection_repress());
  page->fandeckSelection()->setListIndex(rowOf("Alpha"));
  notes.clear();
  chooseProfile(1);
  EXPECT_EQ(statsBook(), nullptr);
  EXPECT_TRUE(notes.isEmpty());
  workflow->setWorkflowActiveState(true);
  EXPECT_FALSE(page->CMYKProfileSelection_repress());
  // A refresh of the profile lists selects "None" again.
  ProfilePopup::UpdateRegisteredLists();
  EXPECT_EQ(page->CMYKProfileSelection()->ListIndex(), 0);
}

TEST_F(SimulationPage, AFailingSimulationStillUnlocksNavigation) {
  ASSERT_TRUE(open());
  // A book built in memory and never saved cannot be loaded.
  ColourCollection loose(QStringLiteral("Loose"));
  loose.addNamedColour(named("One", 50, 0, 0), false);
  page->fandeckSelection()->AddPublication(std::make_shared<Fandeck>(loose, QString()));
  page->fandeckSelection()->setListIndex(page->fandeckSelection()->RowCount() - 1);
  workflow->setSubStepIndex(1);
  ASSERT_FALSE(NavigationBar::getLocked());
  chooseProfile(1);
  workflow->setWorkflowActiveState(true);
  notes.clear();
  EXPECT_ANY_THROW(page->UpdateBridge());
  EXPECT_FALSE(NavigationBar::getLocked());
  EXPECT_EQ(notes, QStringList{"locked"});
  EXPECT_FALSE(page->canStepForward());
}

TEST_F(SimulationPage, RemovingTheUsersOwnBook) {
  const QString mine = writeDeck(decks + "/Mine.deck", "Mine", {{"M 1", "", 40, 0, 0}});
  ASSERT_TRUE(open());
  const int alpha = rowOf("Alpha"), row = rowOf("Mine");
  ASSERT_GE(row, 0);
  // A built-in book cannot be removed.
  page->fandeckSelection()->setListIndex(alpha);
  EXPECT_FALSE(page->removeCustomLibrary()->isEnabled());
  page->removeCustomLibrary_Action();
  EXPECT_TRUE(questions.isEmpty());
  page->fandeckSelection()->setListIndex(row);
  EXPECT_TRUE(page->removeCustomLibrary()->isEnabled());
  const int rows = page->fandeckSelection()->RowCount();
  answer = false;
  page->removeCustomLibrary_Action();
  EXPECT_EQ(questions, QStringList{Localize::klConfirmRemoveFandeck()});
  EXPECT_TRUE(QFile::exists(mine));
  EXPECT_EQ(page->fandeckSelection()->RowCount(), rows);
  answer = true;
  page->removeCustomLibrary_Action();
  EXPECT_FALSE(QFile::exists(mine));
  EXPECT_EQ(page->fandeckSelection()->RowCount(), rows - 1);
  EXPECT_EQ(rowOf("Mine"), -1);
  EXPECT_TRUE(shown.isEmpty());
  page->fandeckSelection()->setListIndex(-1);
  EXPECT_FALSE(page->removeCustomLibrary()->isEnabled());
}

TEST_F(SimulationPage, ABookWhoseFileStaysKeepsItsRow) {
  // A folder under a colour book's name cannot be removed as a file.
  ASSERT_TRUE(QDir().mkpath(decks + "/Stuck.deck/inside"));
  ASSERT_TRUE(open());
  page->fandeckSelection()->AddPublication(std::make_shared<Fandeck>(decks + "/Stuck.deck", true));
  const int rows = page->fandeckSelection()->RowCount();
  page->fandeckSelection()->setListIndex(rows - 1);
  ASSERT_TRUE(page->removeCustomLibrary()->isEnabled());
  page->removeCustomLibrary_Action();
  EXPECT_TRUE(QFileInfo(decks + "/Stuck.deck/inside").isDir());
  EXPECT_EQ(page->fandeckSelection()->RowCount(), rows);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains("could not be removed")) << shown[0].toStdString();
}

TEST_F(SimulationPage, ANonBookInDecksIsListedAsUnreadableAndNextStaysOff) {
  vdt::test::writeFile(decks + "/Junk.deck", "not a colour book");
  ASSERT_TRUE(open());
  workflow->setWorkflowActiveState(true);
  const int junk = page->fandeckSelection()->RowCount() - 1;
  page->fandeckSelection()->setListIndex(junk);
  EXPECT_EQ(page->fandeckSelection()->getSelectedFandeck()->getListedTitle(), "\"Junk.deck\" cannot be read");
  EXPECT_FALSE(page->canStepForward());
  // Taken on all the same, it simulates nothing.
  workflow->setSubStepIndex(1);
  chooseProfile(1);
  EXPECT_FALSE(page->canStepForward());
  EXPECT_EQ(page->theBridgeStats()->avgDE()->text(), "NA");
  EXPECT_FALSE(NavigationBar::getLocked());
  EXPECT_TRUE(QFile::exists(decks + "/Junk.deck"));
}

namespace {
// The last leaf page of a table of a book, as SQLite counts them.
int lastLeafPage(const QString& book, const char* table) {
  sqlite3* db = nullptr;
  int page = 0;
  if (sqlite3_open_v2(book.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT max(pageno) FROM dbstat WHERE name = ?1 AND pagetype = 'leaf';", -1, &s,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW)
        page = sqlite3_column_int(s, 0);
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return page;
}
}  // namespace

// A shipped book with one page of its colour tables damaged (names, or
// values) is listed under its file name as one that cannot be read, never
// as a whole book of nameless or black colours: Next stays off for it, and
// the file is left as it is.
TEST_F(SimulationPage, AShippedBookWithADamagedPageIsListedAsUnreadable) {
  for (const char* table : {"Color", "LabData"}) {
    SCOPED_TRACE(table);
    const QString book = decks + "/Damaged.deck";
    QFile::remove(book);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_BUNDLE_RESOURCES "/library/Verdanto Solid Spectrum.deck"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    const int leaf = lastLeafPage(book, table);
    ASSERT_GT(leaf, 1);
    QByteArray bytes = vdt::test::readFile(book);
    const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    ASSERT_GE(pageSize, 512);
    bytes[(leaf - 1) * pageSize] = '\x07';  // no page type
    vdt::test::writeFile(book, bytes);

    ASSERT_NO_FATAL_FAILURE(expectListedAsUnreadable(book, bytes));
  }
}

// A shipped book that SQLite finds whole but that lacks a table its colours
// are read from, or one of its columns, is listed as one that cannot be read,
// as a damaged book is: never as a book of black or nameless colours that
// would reach the simulation. The file is left as it is.
TEST_F(SimulationPage, AShippedBookWithoutItsColourTablesIsListedAsUnreadable) {
  for (const char* change : {"DROP TABLE LabData;", "DROP TABLE Color;", "ALTER TABLE Color DROP COLUMN displayName;",
                             "ALTER TABLE LabData DROP COLUMN a;"}) {
    SCOPED_TRACE(change);
    const QString book = decks + "/Stripped.deck";
    QFile::remove(book);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_BUNDLE_RESOURCES "/library/Verdanto Solid Spectrum.deck"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(book.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int changed = sqlite3_exec(db, change, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(changed, SQLITE_OK);
    const QByteArray bytes = vdt::test::readFile(book);

    ASSERT_NO_FATAL_FAILURE(expectListedAsUnreadable(book, bytes));
  }
}

// The user's books beside their side files (the colour-book library's
// fixtures): one whose log holds its newest row is listed with that row's
// title and can be taken on; one copied while it was being written is
// listed under its file name as one that cannot be read, on the generic
// cover, and Next stays off for it. Listing them leaves nothing beside them.
TEST_F(SimulationPage, BooksBesideTheirSideFilesAreListedAsTheyReadOrAsUnreadable) {
  for (const char* name : {"Logged.deck", "Logged.deck-wal", "Torn.deck", "Torn.deck-journal"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARLUNE_FIXTURES "/") + name, decks + "/" + name)) << name;
  const QStringList before = QDir(decks).entryList(QDir::Files);
  ASSERT_TRUE(open());
  workflow->setWorkflowActiveState(true);
  FandeckCoverSelector* covers = page->fandeckSelection();
  QStringList listed;
  for (int r = 0; r < covers->RowCount(); ++r)
    listed << covers->CellTag(r, 0).value<FandeckPtr>()->getListedTitle();
  EXPECT_EQ(listed, (QStringList{"Alpha", "Sunset Inks 2024", "\"Torn.deck\" cannot be read"}));

  const FandeckPtr torn = covers->CellTag(2, 0).value<FandeckPtr>();
  EXPECT_TRUE(torn->isUnreadable());
  EXPECT_EQ(torn->GetSwatchCount(), 0);
  // Its cover is the generic one with its file name, as a book of that title
  // would have it.
  const QString named = writeDeck(folder + "/Named.deck", "\"Torn.deck\" cannot be read", {{"N", "", 1, 2, 3}});
  EXPECT_EQ(covers->RowTag(2).value<QImage>(), Fandeck(named, true).getCover());
  covers->setListIndex(2);
  EXPECT_FALSE(page->canStepForward());

  covers->setListIndex(1);
  const FandeckPtr logged = covers->getSelectedFandeck();
  EXPECT_FALSE(logged->isUnreadable());
  EXPECT_TRUE(page->canStepForward());
  logged->load();
  EXPECT_EQ(logged->GetSwatchCount(), 4);
  EXPECT_EQ(QDir(decks).entryList(QDir::Files), before);
}

namespace {

// The exports' save dialog answers with a file of the test's choosing.
class PageExportDialogs : public SimulationExportDialogs {
 public:
  QString chooseSaveFile(const QString& fileType, const QString& defaultName) override {
    proposed << defaultName;
    return answer;
  }
  void showMessage(const QString& message) override { shown << message; }
  QString answer;
  QStringList proposed, shown;
};

}  // namespace

TEST_F(SimulationPage, TheReviewExportsThePrintSafeColoursOfTheSimulatedBook) {
  ::setenv("VDT_SWATCHFORM_LIBRARY", VDT_FRAMEWORKS_DIR "/Swatchform.so", 1);
  vdt::binder::swatchform().reset();
  ASSERT_TRUE(open());
  auto dialogs = std::make_shared<PageExportDialogs>();
  page->exportDialogs = dialogs;
  workflow->setWorkflowActiveState(true);
  page->fandeckSelection()->setListIndex(rowOf("Alpha"));
  workflow->setSubStepIndex(1);
  chooseMethod(3);
  chooseProfile(1);
  page->TheTolerance()->setText("3");
  page->printSafe()->setValue(true);
  ASSERT_TRUE(page->canStepForward());
  workflow->setSubStepIndex(2);
  const auto safe = statsBook()->getPrintSafeSwatches(true);
  // The violet far outside the press is left out.
  ASSERT_GE(safe.size(), 1);
  ASSERT_LT(safe.size(), 3);
  ASSERT_EQ(page->theBridgeStats()->Values()->RowCount(), safe.size());
  dialogs->answer = folder + "/out.ase";
  emit page->ExportSpotColours1()->doExportAdobeSwatchExchange(0);
  EXPECT_EQ(dialogs->proposed, QStringList{"Alpha.ASE"});
  EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.join('\n').toStdString();
  const ACPalette back(dialogs->answer);
  ASSERT_EQ(back.GetColorCount(), safe.size());
  for (int i = 0; i < safe.size(); ++i) {
    const auto colour = back.GetColorAtIndex(i);
    ASSERT_TRUE(colour);
    // The table's name and the reached Lab.
    QString tableName = page->theBridgeStats()->Values()->CellText(i, 1);
    EXPECT_EQ(colour->CopyName()->CopyCString(), tableName.replace(QChar(0xAE), QString()));
    const QVector<double> lab = safe[i]->getDigitalBridge()->getDeviceLab()->getCoordinates();
    const QVector<double> got = colour->CopyCoordinates();
    ASSERT_EQ(got.size(), 3);
    EXPECT_NEAR(got[0], lab[0], 0.001);
    EXPECT_NEAR(got[1] * 2.55 - 128, lab[1], 0.001);
    EXPECT_NEAR(got[2] * 2.55 - 128, lab[2], 0.001);
  }
  // The profile export goes through the same page.
  dialogs->answer = folder + "/out.icc";
  emit page->ExportSpotColours1()->doExportNCP(1, 4);
  EXPECT_EQ(dialogs->proposed.last(), "Alpha.ICC");
  EXPECT_TRUE(QFileInfo(dialogs->answer).size() > 0);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}
