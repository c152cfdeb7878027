// The pop-up of verification references: the rows of both folders, entries
// that give no reference left out, and the selection kept across rebuilds
// without telling the host.
#include "OutputFixture.h"

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "TestSupport.h"
#include "kvChartMeasurementGrid.h"
#include "verificationList.h"

#include <QDir>

using namespace outputtest;

namespace {

// The values go into the XML unescaped, so they must not hold quotes, & or <. A % followed by a
// digit in chartName would also be filled by the later arg() calls.
QByteArray referenceXml(const QString& chartName, int verificationType, const QString& tolerances) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><kvChart Rows=\"0\" Cols=\"0\" "
                        "TestChartName=\"%1\" VerificationType=\"%2\" VerificationReferenceName=\"%3\"/></Document>")
      .arg(chartName)
      .arg(verificationType)
      .arg(tolerances)
      .toUtf8();
}

// Holds one list per test and counts its selectionChanged signals in changes, so a test can tell a
// silent rebuild from a selection that reaches the host.
class ReferenceList : public OutputTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because skin->root() is read two lines below.
    OutputTest::SetUp();
    ConfigurationUtilities::currentRegion = "EU";
    configuration = skin->root() + "/versions/Verdanto EU";
    support = Extensions::GetSupportFolder("VIZi3");
    QDir().mkpath(support + "/tolerances");
    // ChartFormat ends up in the row text: a reference naming "Press A" shows as "Ref A - 3x24",
    // one naming "Press B" as "Ref B - IT8".
    vdt::test::writeFile(support + "/tolerances/Press A.qet",
                         "<Tolerances Name=\"Press A\" ChartFormat=\"3x24\"><QCDescription Name=\"Std\"/>"
                         "<QCDescription Name=\"Strict\"/></Tolerances>");
    vdt::test::writeFile(support + "/tolerances/Press B.qet",
                         "<Tolerances Name=\"Press B\" ChartFormat=\"IT8\"><QCDescription Name=\"Std\"/></Tolerances>");
    // This file has a format but no QCDescription, and a reference that names it must give no row.
    vdt::test::writeFile(support + "/tolerances/Empty.qet", "<Tolerances Name=\"Empty\" ChartFormat=\"x\"/>");
    list = std::make_unique<verificationList>();
    // The handler also checks that no signal arrives while the list still reports itself busy with
    // a rebuild.
    QObject::connect(list.get(), &verificationList::selectionChanged, [this] {
      ++changes;
      EXPECT_FALSE(list->busy());
    });
  }
  void TearDown() override {
    // The list goes before the region is cleared and the base class tears down, so it never
    // outlives the set-up it was built on. The region is static and would carry over into later
    // tests.
    list.reset();
    ConfigurationUtilities::currentRegion.clear();
    OutputTest::TearDown();
  }
  // A reference file in base/References/ZaDav.
  void reference(const QString& base, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(base + "/References/ZaDav");
    vdt::test::writeFile(base + "/References/ZaDav/" + name, bytes);
  }
  QStringList rows() const {
    QStringList out;
    for (qint64 i = 0; i < list->ListCount(); ++i)
      out << list->List(i);
    return out;
  }

  QString configuration, support;
  std::unique_ptr<verificationList> list;
  int changes = 0;
};

TEST_F(ReferenceList, NoReferenceFoldersGiveNoneAlone) {
  list->updateList();
  EXPECT_EQ(rows(), QStringList{"None"});
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(list->RowTag(0).as<kvChartMeasurementGrid>(), nullptr);
  EXPECT_FALSE(list->busy());
  EXPECT_EQ(changes, 0);
}

// The suffix matches in either case and may be the whole file name. A file name present in both
// folders gives a row for each, so "Ref A - 3x24" is expected twice.
TEST_F(ReferenceList, BothFoldersConfigurationFirst) {
  reference(configuration, "press.reference", referenceXml("Ref A", 1, "Press A"));
  reference(support, "B.REFERENCE", referenceXml("Ref B", 2, "Press B"));
  reference(support, ".reference", referenceXml("Ref C", 1, "Press A"));
  reference(support, "press.reference", referenceXml("Ref A", 1, "Press A"));
  // Neither these nor a sub-folder's file.
  reference(support, "old.reference.bak", referenceXml("Ref X", 1, "Press A"));
  reference(support, "sub/in.reference", referenceXml("Ref Y", 1, "Press A"));
  list->updateList();
  QStringList expected = {"Ref A - 3x24", "Ref B - IT8", "Ref C - 3x24", "Ref A - 3x24"};
  QStringList got = rows();
  // Four references plus "None". The assertion must stop the test here, since takeFirst() and
  // first() need a list that is not empty.
  ASSERT_EQ(got.size(), 5);
  EXPECT_EQ(got.takeFirst(), "None");
  EXPECT_EQ(got.first(), "Ref A - 3x24");  // the configuration's first
  // Past the configuration's row no order is promised, so both lists are sorted. Comparing them
  // whole still counts the repeated text.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  // Row 0 is "None" and carries no chart, so the check starts at 1.
  for (qint64 i = 1; i < list->ListCount(); ++i) {
    const auto chart = list->RowTag(i).as<kvChartMeasurementGrid>();
    ASSERT_NE(chart, nullptr) << i;
    EXPECT_TRUE(list->List(i).startsWith(chart->getTestChartName() + " - "));
  }
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ReferenceList, EntriesThatGiveNoReferenceAreLeftOut) {
  reference(support, "good.reference", referenceXml("Ref A", 1, "Press A"));
  reference(support, "damaged.reference", "<Document><kvChart TestChartName=\"Cut");
  reference(support, "plain.reference", referenceXml("No kind", 0, "Press A"));
  reference(support, "missing.reference", referenceXml("Gone", 1, "No Such Tolerances"));
  reference(support, "empty.reference", referenceXml("Hollow", 1, "Empty"));
  reference(support, "escape.reference", referenceXml("Escape", 1, "../../etc/passwd"));
  // A folder whose name ends in the suffix is no reference either.
  QDir().mkpath(support + "/References/ZaDav/folder.reference");
  // Without a configuration a missing tolerance file raises on its way.
  ConfigurationUtilities::currentRegion.clear();
  list->updateList();
  EXPECT_EQ(rows(), (QStringList{"None", "Ref A - 3x24"}));
  EXPECT_FALSE(list->busy());

  ConfigurationUtilities::currentRegion = "EU";
  // The second pass has a region and a configuration tolerance folder, so the search for "No Such
  // Tolerances" has another place to look. The rows must come out the same, and busy() must be
  // false after both passes.
  QDir().mkpath(configuration + "/tolerances");
  list->updateList();
  EXPECT_EQ(rows(), (QStringList{"None", "Ref A - 3x24"}));
  EXPECT_FALSE(list->busy());
  EXPECT_EQ(changes, 0);
}

TEST_F(ReferenceList, TheSelectionIsRestoredByTextWithoutTellingTheHost) {
  reference(support, "a.reference", referenceXml("Ref A", 1, "Press A"));
  reference(support, "b.reference", referenceXml("Ref B", 1, "Press B"));
  list->updateList();
  // The row is looked up by text because the order of the files is not fixed. The next check rules
  // out both -1 (not found) and 0 ("None").
  const qint64 b = rows().indexOf("Ref B - IT8");
  ASSERT_GT(b, 0);
  list->setListIndex(b);
  EXPECT_EQ(changes, 1);
  const auto before = list->RowTag(b).as<kvChartMeasurementGrid>();

  // Still there: the same text is selected again, on a freshly loaded chart.
  reference(support, "c.reference", referenceXml("Ref C", 1, "Press A"));
  list->updateList();
  EXPECT_EQ(list->List(list->ListIndex()), "Ref B - IT8");
  EXPECT_NE(list->RowTag(list->ListIndex()).as<kvChartMeasurementGrid>(), before);
  EXPECT_EQ(changes, 1);

  // Gone: "None", and the host is not told.
  QFile::remove(support + "/References/ZaDav/b.reference");
  list->updateList();
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(changes, 1);

  // Two rows of one text: the first is chosen.
  reference(configuration, "a.reference", referenceXml("Ref A", 1, "Press A"));
  list->updateList();
  // The configuration's row comes first, so indexOf finds that one and lastIndexOf the support
  // folder's.
  const qint64 firstA = rows().indexOf("Ref A - 3x24");
  list->setListIndex(rows().lastIndexOf("Ref A - 3x24"));
  // Without a selection that really sits on the second row, the check after the rebuild would
  // prove nothing.
  ASSERT_NE(list->ListIndex(), firstA);
  list->updateList();
  EXPECT_EQ(list->ListIndex(), firstA);
  EXPECT_EQ(changes, 2);
}

// Choosing the row that is already selected counts as well: 1, 1, 0 gives three signals.
TEST_F(ReferenceList, EveryAssignmentOutsideARebuildTellsTheHost) {
  reference(support, "a.reference", referenceXml("Ref A", 1, "Press A"));
  list->updateList();
  list->setListIndex(1);
  list->setListIndex(1);
  list->setListIndex(0);
  EXPECT_EQ(changes, 3);
}

} // namespace
