/*
 * Tests the table of product facts, first filled from made-up facts and then from the running
 * machine in the dialog and the settings tab. The table's layout depends on the number of
 * displays, so the tests work out the window and folder rows from it. Tests that need the real
 * libraries call useBuiltLibraries first; the last two instead point the environment variables at
 * paths that do not exist and reset the binder.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "settings/tests/DialogTestSupport.h"
#include "core/FolderUtils.h"
#include "core/Product.h"
#include "settings/ProductInfo.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// A missing item reads as an empty text, so a blank cell and an absent one look alike here. Checks
// that must tell them apart call item() themselves.
QString cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

ProductFacts sampleFacts(int displays) {
  ProductFacts facts;
  facts.platform = "Debian GNU/Linux 12 (bookworm)";
  facts.programVersion = "3.1.0.42";
  facts.deviceFrameworkVersion = "2.4.1";
  facts.engineVersion = "1.2.3.4";
  for (int i = 0; i < displays; ++i)
    facts.displayNames << QStringLiteral("Screen %1").arg(i + 1);
  // QRect counts its right and bottom edges as the last pixel inside: 10 + 591 - 1 = 600 and 20 +
  // 407 - 1 = 426, the numbers expected in the window row.
  facts.window = QRect(10, 20, 591, 407);
  facts.sharedFolder = "/data/Korvel/";
  facts.sharedFolderWritable = true;
  return facts;
}

} // namespace

// Displays start at row 4 and take at least one row, so the window row is 4 + max(1, displays) and
// the folder row follows it. The table has at least ten rows: seven displays put the window at 11
// and the folder at 12, which makes 13 rows, while four displays end exactly at 10.
TEST(ProductInfo, RowsFollowTheNumberOfDisplays) {
  const struct {
    int displays;
    int windowRow;
    int rows;
  } cases[] = {{0, 5, 10}, {1, 5, 10}, {4, 8, 10}, {7, 11, 13}};
  for (const auto& c : cases) {
    QTableWidget* table = ProductInfo::makeTable(nullptr);
    ProductInfo::fillTable(table, sampleFacts(c.displays));
    SCOPED_TRACE(c.displays);
    EXPECT_EQ(table->rowCount(), c.rows);
    EXPECT_EQ(cell(table, 0, 0), "Platform");
    EXPECT_EQ(cell(table, 0, 1), "Debian GNU/Linux 12 (bookworm)");
    // The program by the product's name.
    EXPECT_EQ(cell(table, 1, 0), Product::applicationName() + " version");
    EXPECT_EQ(cell(table, 1, 1), "3.1.0.42");
    EXPECT_EQ(cell(table, 2, 0), "KvD version");
    EXPECT_EQ(cell(table, 2, 1), "2.4.1");
    EXPECT_EQ(cell(table, 3, 0), "Vantor version");
    EXPECT_EQ(cell(table, 4, 0), "Connected Displays");
    // With no display the row keeps its title and has an empty value.
    EXPECT_EQ(cell(table, 4, 1), c.displays ? QString("(1)Screen 1") : QString());
    for (int i = 1; i <= c.displays; ++i)
      EXPECT_EQ(cell(table, i + 3, 1), QStringLiteral("(%1)Screen %1").arg(i));
    EXPECT_EQ(cell(table, c.windowRow, 0), "Application Window coordinates");
    EXPECT_EQ(cell(table, c.windowRow, 1), "Left: 10, Top: 20, Right: 600, Bottom: 426");
    EXPECT_EQ(cell(table, c.windowRow + 1, 0), "/data/Korvel/");
    EXPECT_EQ(cell(table, c.windowRow + 1, 1), "Write permission: TRUE");
    EXPECT_EQ(table->item(c.windowRow + 1, 0)->toolTip(), "Double-click to open");
    // Rows that only fill the table up to ten hold no item at all. Without displays these are rows
    // 7 to 9.
    for (int row = c.windowRow + 2; row < table->rowCount(); ++row)
      EXPECT_EQ(table->item(row, 0), nullptr) << row;
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 0; column < 2; ++column) {
        if (const QTableWidgetItem* item = table->item(row, column)) {
          EXPECT_FALSE(item->flags() & Qt::ItemIsEditable) << row << "," << column;
        }
      }
    // The table was made without a parent, so nothing else deletes it.
    delete table;
  }
}

// A folder not made yet on a new home is one the program can write: it is
// made with its first file. A file where the folder should be is not.
TEST(ProductInfo, AFolderIsWritableWhenItOrTheFolderItWouldBeMadeInTakesFiles) {
  const QString base = vdt::test::makeTempFolder();
  const QString file = base + "/plain-file";
  vdt::test::writeFile(file, "x");
  EXPECT_TRUE(ProductInfo::isWritableFolder(base));
  EXPECT_TRUE(ProductInfo::isWritableFolder(base + "/missing"));
  // Several missing levels are allowed: what counts is the nearest folder that exists. A plain
  // file on the way, as in the last two cases, blocks the path.
  EXPECT_TRUE(ProductInfo::isWritableFolder(base + "/missing/and/deeper/"));
  EXPECT_FALSE(ProductInfo::isWritableFolder(file));
  EXPECT_FALSE(ProductInfo::isWritableFolder(file + "/below"));
  // The question itself must not create the folder.
  EXPECT_FALSE(QFileInfo::exists(base + "/missing"));
}

// The facts come from this machine: its system name, not another system's,
// the framework's and the engine's own version texts, the engine's displays
// and the maker's data folder of this installation.
TEST(ProductInfoDialog, ShowsTheFactsOfThisMachine) {
  dialogtest::useBuiltLibraries();
  auto& framework = vdt::binder::korvelDevice();
  const int64_t centre = framework.call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  // The inner call returns the framework's string object, the outer one its characters, which are
  // copied into the QString.
  const QString frameworkVersion = QString::fromUtf8(framework.call(VDT_FN(KvStringGetCString), framework.call(VDT_FN(KvDeviceCenterGetVersion), centre)));
  ASSERT_FALSE(frameworkVersion.isEmpty());
  int64_t v[4] = {0, 0, 0, 0};
  vdt::binder::vantor().call(VDT_FN(KvVantorVersion), &v[0], &v[1],
                             &v[2], &v[3], nullptr);
  const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
  // The checks below read displays[0], and folderRow counts on at least one display.
  ASSERT_FALSE(displays.isEmpty());

  ProductInfoDialog dialog(nullptr);
  const QTableWidget* table = dialog.table();
  EXPECT_EQ(dialog.windowTitle(), "Information Window");
  EXPECT_EQ(table->objectName(), "productInfoWidget");
  EXPECT_EQ(table->columnCount(), 2);
  EXPECT_EQ(cell(table, 0, 1), QSysInfo::prettyProductName());
  EXPECT_FALSE(cell(table, 0, 1).startsWith("Mac "));
  // The program's one version, as the landing page gives it.
  EXPECT_EQ(cell(table, 1, 1), Utilities::applicationShortVersion());
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(cell(table, 1, 1)).hasMatch());
  EXPECT_EQ(cell(table, 2, 1), frameworkVersion);
  EXPECT_EQ(cell(table, 3, 1), QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
  EXPECT_EQ(cell(table, 4, 1), "(1)" + displays[0].name);
  // Four fixed rows, one row for each display and the window row come before the folder: with one
  // display it is row 6.
  const int folderRow = 5 + displays.size();
  EXPECT_EQ(cell(table, folderRow, 0), FolderUtils::instance()->companyDataFolder());
  EXPECT_FALSE(cell(table, folderRow, 0).startsWith("/Library/"));
  // The data folder is not made by asking about it; not made yet, it can
  // be written. A file in its place cannot.
  EXPECT_EQ(cell(table, folderRow, 1), "Write permission: TRUE");
  // cleanPath drops a trailing slash, so that a plain file can be written under the folder's own
  // name.
  const QString folder = QDir::cleanPath(FolderUtils::instance()->companyDataFolder());
  EXPECT_FALSE(QFileInfo::exists(folder));
  vdt::test::writeFile(folder, "x");
  // Each state of the path, missing, a file, then a folder, gets a new dialog, since the first one
  // was filled before the change.
  ProductInfoDialog blocked(nullptr);
  EXPECT_EQ(cell(blocked.table(), folderRow, 1), "Write permission: FALSE");
  // The file has to go first: mkpath cannot make a folder where a file has the name.
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().mkpath(folder));
  ProductInfoDialog again(nullptr);
  EXPECT_EQ(cell(again.table(), folderRow, 1), "Write permission: TRUE");
  ASSERT_NE(dialog.findChild<QDialogButtonBox*>(), nullptr);
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->standardButtons(), QDialogButtonBox::Close);
}

TEST(ProductInfoDialog, TheWindowRowShowsTheWindowItWasOpenedFrom) {
  dialogtest::useBuiltLibraries();
  QWidget window;
  window.setGeometry(40, 50, 800, 600);
  ProductInfoDialog dialog(&window);
  // Counts the blank row that stands in when there are no displays.
  const int windowRow = 4 + std::max(1, int(VantorSDKWrapper::instance()->displayList().size()));
  // Read back from the widget instead of repeating the numbers. For the geometry set above, right
  // is 40 + 800 - 1 = 839 and bottom is 50 + 600 - 1 = 649.
  const QRect g = window.geometry();
  EXPECT_EQ(cell(dialog.table(), windowRow, 1), QStringLiteral("Left: %1, Top: %2, Right: %3, Bottom: %4")
                                                    .arg(g.left()).arg(g.top()).arg(g.right()).arg(g.bottom()));
}

TEST(SettingsGeneralTab, HoldsTheSameTableWithoutButtons) {
  dialogtest::useBuiltLibraries();
  SettingsGeneralTab tab;
  ProductInfoDialog dialog(nullptr);
  EXPECT_EQ(tab.findChild<QDialogButtonBox*>(), nullptr);
  ASSERT_EQ(tab.table()->rowCount(), dialog.table()->rowCount());
  // Compares the platform and the three version rows, which do not depend on the window.
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(cell(tab.table(), row, 1), cell(dialog.table(), row, 1)) << row;
}

TEST(ProductInfo, WithoutTheFrameworkTheVersionIsEmpty) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  // Comes after the variable is set, so that the next call looks for the library at the new path
  // and does not use one loaded by an earlier test.
  vdt::binder::korvelDevice().reset();
  EXPECT_TRUE(ProductInfo::deviceFrameworkVersion().isEmpty());
}

TEST(ProductInfo, WithoutTheLibrariesTheWindowStillOpens) {
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelDevice().reset();
  ProductInfoDialog dialog(nullptr);
  // A version that cannot be read is an empty cell, not a row of zeros.
  EXPECT_EQ(cell(dialog.table(), 2, 1), QString());
  EXPECT_EQ(cell(dialog.table(), 3, 1), QString());
  EXPECT_EQ(cell(dialog.table(), 4, 0), "Connected Displays");
  EXPECT_EQ(cell(dialog.table(), 4, 1), QString());
  // Without the engine there are no displays to list; the one blank row is still kept, so the
  // window row is 5.
  EXPECT_EQ(cell(dialog.table(), 5, 0), "Application Window coordinates");
}
