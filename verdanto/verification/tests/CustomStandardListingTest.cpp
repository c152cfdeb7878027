// End to end: the builder's initial rows built into a chart, specified and
// saved for two instruments, and offered by the next listing of each
// instrument's verification charts.
#include "ChartsFixture.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "Preferences.h"
#include "customStandardNotice.h"
#include "KvColorRef.h"
#include "MeasurementChart.h"
#include "PatchList.h"
#include "QC.h"
#include "QCGroup.h"
#include "QCSpecs.h"
#include "ToleranceTableEditor.h"
#include "VerificationBuilder.h"
#include "kvListBox.h"
#include "kvPushButton.h"
#include "InstrumentFramework.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <cstdlib>

using namespace chartstest;

namespace {

// Drives the one shared builder window, so each test must leave it closed for the next one.
class CustomStandardListing : public ChartsTest {
 protected:
  void SetUp() override {
    vdt::test::useBuiltInstrumentFramework();
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
    // Both hooks are static and this one captures the fixture, so TearDown has to clear them
    // before the fixture is gone. Messages are collected rather than shown, and any question is
    // answered with no, which keeps the run from blocking on a dialog.
    QCSpecs::showMessage = [this](const QString& m, QWidget*) { messages << m; };
    QCSpecs::confirm = [](const QString&, QWidget*) { return false; };
  }
  void TearDown() override {
    if (VerificationBuilder::isOpen()) {
      VerificationBuilder::instance().close();
      // A deferred delete normally waits for an event loop that a test doesn't run. Sending it
      // here destroys the window while the hooks and the base fixture are still in place.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCSpecs::showMessage = nullptr;
    QCSpecs::confirm = nullptr;
    ChartsTest::TearDown();
  }
  // Column 2 holds the patch name. The first match wins, and -1 means that no row has the name.
  static int rowNamed(PatchList* list, const QString& name) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->CellText(r, 2) == name)
        return r;
    return -1;
  }
  static void tick(PatchList* list, const QStringList& names) {
    for (const QString& n : names)
      list->setCellCheck(rowNamed(list, n), 0, true);
  }
  QStringList messages;
};

TEST_F(CustomStandardListing, BuiltSpecifiedSavedAndListed) {
  VerificationBuilder::showBuilder();
  VerificationBuilder& b = VerificationBuilder::instance();
  QTest::qWaitForWindowExposed(&b);
  // The 54 initial rows fill the chart checked below exactly: 2 patch rows of 27 columns.
  ASSERT_EQ(b.TheValues->RowCount(), 54);
  b.BevelButton1->click();
  const kvChartMeasurementGridPtr chart = b.ShowChart->getTarget();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->getNumberPatchRows(), 2);
  EXPECT_EQ(chart->getNumberPatchColumns(), 27);

  b.TabPanel1->setCurrentIndex(2);
  QCSpecs& e = *b.CustTarget;
  ASSERT_TRUE(e.isVisible());
  e.newCustomname->setText("Press Aim");
  e.customQCName->setText("Press Aim Set");
  e.theformatting->setText("Builder Strip");
  // The user ticks Max Delta E and types its tolerance into the cell editor.
  kvListBox* table = e.standardSpecification;
  // Tests are addressed by number and the table by row, so rowOfTest translates. Test 0 is the
  // tolerance that is read back from the saved file further down.
  const int maxRow = e.table()->rowOfTest(0);
  // An item view takes its mouse events on the viewport, so the click goes there, at the centre of
  // the item's rectangle.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(maxRow, 0)).center());
  ASSERT_NE(table->ActiveEditor(), nullptr);
  QTest::keyClicks(table->ActiveEditor(), "6");
  // Return commits the typed text. The checks that follow read the table's model side, not the
  // editor, so they prove that the value arrived.
  QTest::keyClick(table->ActiveEditor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(e.table()->isTicked(maxRow));
  EXPECT_EQ(e.table()->toleranceText(maxRow), QStringLiteral("6"));
  // The second tolerance skips the editor and is set directly, since the typing path is already
  // covered by the first.
  e.table()->setRow(e.table()->rowOfTest(3), true, QStringLiteral("5"));
  tick(e.paperList, {"B20"});
  tick(e.PrimaryList, {"A2", "A6", "A10"});
  e.theZaDav->setChecked(true);
  e.theTarvo->setChecked(true);
  // Called directly so that the button's state reflects everything set above, whichever of these
  // programmatic changes would have triggered it.
  e.CheckCanSave();
  ASSERT_TRUE(e.SaveCustomStandardButton->isEnabled());
  // The button acts on a press and release pair, and both points lie inside it.
  e.SaveCustomStandardButton->Event_MouseDown(5, 5);
  e.SaveCustomStandardButton->Event_MouseUp(5, 5);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // One single-set tolerance file and two references.
  const QString support = Extensions::GetSupportFolder("VIZi3");
  // The tolerance set is stored once, although two instruments are ticked; only the references are
  // kept per instrument folder.
  EXPECT_EQ(QDir(QC::GetQCFolder(false)).entryList(QDir::Files), QStringList{"Press Aim Set.qet"});
  // Each row pairs a reference folder with the layout number its saved chart must carry and the
  // family number used to open that instrument's page.
  const struct {
    const char* folder;
    int layout;
    int family;
  } kinds[] = {{"ZaDav", 3, 0}, {"QeTarvo", 8, 1}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.folder);
    const QString folder = support + "/References/" + k.folder;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Press Aim.reference"});
    kvChartMeasurementGrid saved(folder + "/Press Aim.reference");
    ASSERT_TRUE(saved.isValid());
    EXPECT_EQ(saved.getInstrumentLayoutType(), k.layout);
    EXPECT_EQ(saved.getPatchCount(), 54);
    const auto group = saved.getQCGroup();
    ASSERT_NE(group, nullptr);
    // The value is the highest index, not a count: 0 here still means one set, which fetchQC(0)
    // returns.
    ASSERT_EQ(group->maxQCs(), 0);
    // The text typed into the cell editor comes back unchanged from the reference file's tolerance
    // group.
    EXPECT_EQ(group->fetchQC(0)->getToleranceString(0), QStringLiteral("6"));
    EXPECT_EQ(group->fetchQC(0)->GetPrimariesByID(), (QStringList{"A2", "A6", "A10"}));

    // The next listing of the instrument's verification charts offers it.
    auto& page = makePage(2, k.family);
    EXPECT_TRUE(rowNames(page.TargetList[2]).contains(QStringLiteral("Press Aim")))
        << rowNames(page.TargetList[2]).join(", ").toStdString();
  }
  // This instrument was not ticked. entryList is empty for a folder that does not exist as well,
  // so the check holds whether or not the folder was created.
  EXPECT_TRUE(QDir(support + "/References/QeSorta").entryList(QDir::Files).isEmpty());
}

// With the program's skin: the preview draws the built strip, and
// with VDT_SCREENSHOT_DIR set each tab is saved there as the user sees it.
TEST_F(CustomStandardListing, TheBuilderWithTheProgramsSkin) {
  // The override comes before the reset, so that graphics loaded from here on are looked up in the
  // bundle's resources.
  Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources"));
  GraphicsLibrary::Reset();
  Preferences::Initialize("VIZi3");
  const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
  auto save = [dir](QWidget& w, const char* name) {
    if (dir)
      w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
  };
  VerificationBuilder::showBuilder();
  VerificationBuilder& b = VerificationBuilder::instance();
  QTest::qWaitForWindowExposed(&b);
  save(b, "builder-patches.png");
  b.BevelButton1->click();
  QApplication::processEvents();
  const QImage preview = b.ShowChart->grab().toImage();
  // A2's screen colour under the canvas's veil of unmeasured patches.
  const QColor cyan = b.ShowChart->getTarget()->getOriginalPatch(2)->GetAnticipatedReferenceRGB();
  // Mixes a channel with white at 100/255. For example 0 becomes 100, 100 becomes 160 (100 + 15500
  // / 255, rounded down), and 255 stays 255.
  auto veiled = [](int c) { return c + (255 - c) * 100 / 255; };
  int cyanPixels = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) {
      const QColor c = preview.pixelColor(x, y);
      // The comparison adds 1 for a match. The differences of the three channels may total 9,
      // which absorbs small rounding in the blend without accepting a clearly different colour.
      cyanPixels += std::abs(c.red() - veiled(cyan.red())) + std::abs(c.green() - veiled(cyan.green())) +
                        std::abs(c.blue() - veiled(cyan.blue())) <= 9;
    }
  EXPECT_GT(cyanPixels, 20);
  save(b, "builder-review.png");

  b.TabPanel1->setCurrentIndex(2);
  QCSpecs& e = *b.CustTarget;
  e.newCustomname->setText("Press Aim");
  e.customQCName->setText("Press Aim Set");
  e.theformatting->setText("Builder Strip");
  e.table()->setRow(e.table()->rowOfTest(0), true, QStringLiteral("6"));
  e.table()->setRow(e.table()->rowOfTest(3), true, QStringLiteral("5"));
  tick(e.paperList, {"B20"});
  e.theZaDav->setChecked(true);
  e.theTarvo->setChecked(true);
  e.CheckCanSave();
  QApplication::processEvents();
  // No primaries are ticked in this test, so the button's state also shows that they are not
  // needed for a save.
  EXPECT_TRUE(e.SaveCustomStandardButton->isEnabled());
  save(b, "builder-tolerances.png");

  // ShowModal hands the notice to this hook, which shows it, takes the picture and clicks OK
  // itself; a real exec() would wait for a user.
  customStandardNotice::runModal = [&](customStandardNotice& n) {
    n.show();
    QTest::qWaitForWindowExposed(&n);
    save(n, "custom-standard-notice.png");
    n.kvPushButton1->Event_MouseDown(5, 5);
    n.kvPushButton1->Event_MouseUp(5, 5);
  };
  customStandardNotice::instance().ShowModal();
  // The hook is static and the one above refers to locals of this test, so the blocking default is
  // put back before they go out of scope.
  customStandardNotice::runModal = [](customStandardNotice& n) { n.exec(); };
  EXPECT_FALSE(customStandardNotice::isOpen());
}

}  // namespace
