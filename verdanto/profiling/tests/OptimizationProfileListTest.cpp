// The list of printer profiles to optimise: which profiles it shows and in
// what order, its row pictures and their painting, the selection across
// refreshes, and the registry through which a new profile reaches every
// open list.
#include "OptimiseFixture.h"
#include "ExportedFunctions.h"

#include "GraphicsLibrary.h"
#include "Localize.h"
#include "OptimizationProfileList.h"
#include "ProfilingRegistration.h"
#include "Vantor.h"
#include "KvUniString.h"
#include "kvTag.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace proftest;

namespace optest {

class ProfileListTest : public OptimiseTest {
 protected:
  void SetUp() override {
    OptimiseTest::SetUp();
    zeta = makeProfile("Zeta.icc", " Zeta");
    bravo = makeProfile("Bravo.icc", "Bravo Press");
    alpha = makeProfile("alpha.icc", "alpha press");
    foreign = makeProfile("Foreign.icc", "Charlie", "lcms");
    Vantor::Profiles = {bravo, foreign, alpha, displayProfile(), zeta};
  }
  std::unique_ptr<OptimizationProfileList> openList() {
    auto list = std::make_unique<OptimizationProfileList>();
    list->resize(520, 382);
    list->Event_Open();
    return list;
  }
  static QStringList names(const OptimizationProfileList& list) {
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r)
      out << list.CellText(r, 0);
    return out;
  }
  static int rowOf(const OptimizationProfileList& list, const QString& file) {
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.RowTag(r).value<kvTag>().as<KvProfileRef>()->GetLocation() == file)
        return r;
    return -1;
  }
  KvProfileRefPtr zeta, bravo, alpha, foreign;
};

} // namespace optest

using namespace optest;

TEST_F(ProfileListTest, ShowsTheEngineMadeCmykPrinterProfilesSortedByTheirRawDescription) {
  auto list = openList();
  // A leading blank sorts first and is shown as it is; capitals before small
  // letters, as the ordinary string order has it.
  EXPECT_EQ(names(*list), (QStringList{" Zeta", "Bravo Press", "alpha press"}));
  EXPECT_EQ(list->RowTag(0).value<kvTag>().as<KvProfileRef>(), zeta);
  EXPECT_EQ(list->RowTag(2).value<kvTag>().as<KvProfileRef>(), alpha);
  EXPECT_EQ(list->DefaultRowHeight(), 82);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->getSelectedProfile(), nullptr);
  const QImage rowImage = GraphicsLibrary::NamedImage("iccprofile", "targetdisplay");
  ASSERT_FALSE(rowImage.isNull());
  for (int r = 0; r < list->RowCount(); ++r)
    EXPECT_EQ(list->rowPicture(r).size(), rowImage.size()) << r;
}

TEST_F(ProfileListTest, NoMatchingProfileLeavesTheListEmpty) {
  Vantor::Profiles = {foreign, displayProfile()};
  auto list = openList();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(list->getSelectedProfile(), nullptr);
}

TEST_F(ProfileListTest, ARefreshKeepsTheSelectedFileByItsPath) {
  auto list = openList();
  list->setListIndex(1);
  ASSERT_EQ(list->getSelectedProfile(), bravo);
  // New objects of the same files, and one more that sorts before them.
  const auto able = makeProfile("Able.icc", "Able");
  Vantor::Profiles = {std::make_shared<KvProfileRef>(bravo->GetLocation()), alpha, able, zeta};
  list->refreshList();
  EXPECT_EQ(names(*list), (QStringList{" Zeta", "Able", "Bravo Press", "alpha press"}));
  ASSERT_NE(list->getSelectedProfile(), nullptr);
  EXPECT_EQ(list->getSelectedProfile()->GetLocation(), bravo->GetLocation());
  EXPECT_EQ(list->ListIndex(), 2);

  // The file no longer listed: nothing is selected.
  Vantor::Profiles = {alpha, zeta};
  list->refreshList();
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->getSelectedProfile(), nullptr);
}

TEST_F(ProfileListTest, OfTwoRowsOfOneFileTheLaterEndsSelected) {
  const auto twin = std::make_shared<KvProfileRef>(bravo->GetLocation());
  Vantor::Profiles = {bravo, twin};
  auto list = openList();
  ASSERT_EQ(list->RowCount(), 2);
  list->setListIndex(0);
  list->refreshList();
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(list->getSelectedProfile(), twin);
}

// The bundle carries a shipped profile twice, once under the profiling
// program's own name: one profile, one row. A different profile of the
// same description keeps its row.
TEST_F(ProfileListTest, ACopyOfAListedProfileUnderAnotherNameIsListedOnce) {
  const QString copy = QDir(profileFolder).filePath(QStringLiteral("bravoCopy.icc"));
  ASSERT_TRUE(QFile::copy(bravo->GetLocation(), copy));
  const auto bravoCopy = std::make_shared<KvProfileRef>(copy);
  const auto otherBravo = makeProfile("Bravo Other.icc", "Bravo Press");
  QFile edit(otherBravo->GetLocation());
  ASSERT_TRUE(edit.open(QIODevice::ReadWrite));
  edit.seek(edit.size() - 1);
  edit.write("x", 1);  // the same size, other bytes
  edit.close();
  Vantor::Profiles = {bravo, bravoCopy, otherBravo, alpha};
  auto list = openList();
  EXPECT_EQ(names(*list), (QStringList{"Bravo Press", "Bravo Press", "alpha press"}));
  EXPECT_EQ(rowOf(*list, copy), -1);
  EXPECT_GE(rowOf(*list, bravo->GetLocation()), 0);
  EXPECT_GE(rowOf(*list, otherBravo->GetLocation()), 0);
}

TEST_F(ProfileListTest, EveryOpenListShowsAnImportedProfileAndAClosedOneIsForgotten) {
  vdt::profiling::registerServices();
  ASSERT_TRUE(Vantor::refreshRegisteredOptimizationLists);
  auto first = openList();
  auto second = openList();
  first->Event_Open();  // opening again registers nothing more
  ASSERT_EQ(OptimizationProfileList::registeredLists().size(), 2);
  EXPECT_EQ(OptimizationProfileList::registeredLists()[0], first.get());
  first->setListIndex(0);

  const auto made = makeProfile("Optimized.icc", "Optimized Press");
  Vantor::importedProfile(made);
  EXPECT_EQ(names(*first), (QStringList{" Zeta", "Bravo Press", "Optimized Press", "alpha press"}));
  EXPECT_EQ(names(*second), names(*first));
  EXPECT_EQ(first->getSelectedProfile(), zeta);

  // Another colour space or class: the rows are built again, the same.
  Vantor::importedProfile(displayProfile());
  EXPECT_EQ(names(*second), names(*first));
  EXPECT_EQ(first->RowCount(), 4);

  second.reset();
  ASSERT_EQ(OptimizationProfileList::registeredLists().size(), 1);
  Vantor::importedProfile(makeProfile("Later.icc", "Later"));
  EXPECT_EQ(first->RowCount(), 5);
  first.reset();
  EXPECT_TRUE(OptimizationProfileList::registeredLists().isEmpty());
}

TEST_F(ProfileListTest, ARowIsPaintedFromItsPictureWithTheSelectionInBlue) {
  auto list = openList();
  const QImage picture = list->rowPicture(1);
  ASSERT_FALSE(picture.isNull());
  QImage cell(520, 82, QImage::Format_ARGB32_Premultiplied);
  struct Case {
    int row;
    bool painted;
  };
  for (const Case& c : {Case{-1, false}, Case{3, false}, Case{1, true}}) {
    cell.fill(Qt::black);
    QPainter g(&cell);
    EXPECT_EQ(list->list_CellBackgrounPaint(g, c.row, 0), c.painted) << c.row;
  }
  // Unselected: the picture at (1, 4), the rest untouched.
  EXPECT_EQ(cell.pixelColor(1 + 10, 4 + 30), picture.pixelColor(10, 30));
  EXPECT_EQ(cell.pixelColor(0, 0), QColor(Qt::black));
  // Selected: blue behind, whatever the column.
  list->setListIndex(1);
  cell.fill(Qt::black);
  {
    QPainter g(&cell);
    EXPECT_TRUE(list->list_CellBackgrounPaint(g, 1, 2));
  }
  EXPECT_EQ(cell.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(cell.pixelColor(519, 81), QColor(0, 0, 255));
  // The list never draws text; a row without a picture is left to it.
  QPainter g(&cell);
  EXPECT_TRUE(list->list_TextPaint(g, 1, 0, 4, 20));
  list->setCellTag(1, 0, QVariant());
  EXPECT_FALSE(list->list_CellBackgrounPaint(g, 1, 0));
}

TEST_F(ProfileListTest, ALongDescriptionStaysClearOfTheRightEdge) {
  const QImage rowImage = GraphicsLibrary::NamedImage("iccprofile", "targetdisplay");
  ASSERT_FALSE(rowImage.isNull());
  const int w = rowImage.width(), h = rowImage.height();
  const QDateTime when(QDate(2026, 3, 4), QTime(10, 30));
  const QImage longRow = OptimizationProfileList::renderRow(rowImage, QString(200, QLatin1Char('W')), when);
  const QImage shortRow = OptimizationProfileList::renderRow(rowImage, QStringLiteral("W"), when);
  ASSERT_EQ(longRow.size(), rowImage.size());
  // The description band right of x = 42 + (w - 64) holds only the row image.
  const QImage base = rowImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 3; y < h / 2; ++y)
    for (int x = w - 21; x < w; ++x)
      ASSERT_EQ(longRow.pixel(x, y), base.pixel(x, y)) << x << "," << y;
  // The description is drawn: the band differs from the short name's.
  bool differs = false;
  for (int y = 3; y < h / 2 && !differs; ++y)
    for (int x = 100; x < w - 22 && !differs; ++x)
      differs = longRow.pixel(x, y) != shortRow.pixel(x, y);
  EXPECT_TRUE(differs);
}

TEST_F(ProfileListTest, ABlankDescriptionIsShownAsTheFileNameYetSortsByTheBlank) {
  makeProfile("Blank Press.icc", "   ");
  // Opened by handle: the engine keeps a profile whose description is blank.
  KvUniString path(KvUniString::FileTag{}, profileFolder + "/Blank Press.icc");
  int64_t error = 0;
  const int64_t handle =
      Vantor::call(VDT_FN(KvProfileFromPathCreate), path.getHandle(), &error);
  ASSERT_EQ(error, 0);
  const auto blank = std::make_shared<KvProfileRef>(handle);
  ASSERT_EQ(blank->GetDescription().trimmed(), QString());
  Vantor::Profiles = {bravo, blank, zeta};
  auto list = openList();
  EXPECT_EQ(names(*list), (QStringList{"Blank Press.icc", " Zeta", "Bravo Press"}));
  EXPECT_EQ(list->RowTag(0).value<kvTag>().as<KvProfileRef>(), blank);
}
