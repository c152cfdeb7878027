#include "core/ColorEngine.h"
#include "core/PatchLocation.h"
#include "core/tests/PatchTestSupport.h"
#include "core/UniStringHolder.h"

#include <QString>

using namespace KvCT;

namespace {

class PatchLocationTest : public patchtest::EngineTest {
 protected:
  void SetUp() override {
    patchtest::EngineTest::SetUp();
    int64_t status = 0;
    const double lab[3] = {50, 10, -10};
    color_ = Engine::colorCreate(lab, 3, KvCS_Lab, status);
    ASSERT_NE(color_, nullptr);
  }
  void TearDown() override {
    Engine::colorRelease(color_);
    patchtest::EngineTest::TearDown();
  }

  // The colour's "Location" entry of the key; "<none>" without a map.
  QString entry(const char* key) {
    UniStringHolder location(QStringLiteral("Location"));
    UniStringHolder name{QString::fromLatin1(key)};
    int64_t status = 0;
    const int64_t map = Engine::colorGetUserMap(color_, location.handle(), status);
    if (!map)
      return QStringLiteral("<none>");
    QString value;
    Engine::nameValueMapGetValue(map, name.handle(), value, status);
    Engine::nameValueMapRelease(map);
    return value;
  }

  // Writes a map of the given entries (null: entry left out).
  void writeMap(const std::vector<std::pair<const char*, const char*>>& entries) {
    int64_t status = 0;
    const int64_t map = Engine::nameValueMapCreate(status);
    ASSERT_NE(map, 0);
    for (const auto& [key, value] : entries) {
      UniStringHolder name{QString::fromLatin1(key)};
      ASSERT_TRUE(Engine::nameValueMapAddValue(map, name.handle(), QString::fromUtf8(value), status));
    }
    UniStringHolder location(QStringLiteral("Location"));
    ASSERT_TRUE(Engine::colorAddUserMap(color_, location.handle(), map, status));
    Engine::nameValueMapRelease(map);
  }

  _KvColor* color_ = nullptr;
};

PatchLocation locationOf(int row, int column, int page, int sampleId, const QString& name) {
  PatchLocation location;
  location.setRow(row);
  location.setColumn(column);
  location.setPage(page);
  location.setSampleId(sampleId);
  location.setSampleName(name);
  return location;
}

}  // namespace

TEST_F(PatchLocationTest, WriteStoresEveryEntryAsTextAndReadsBack) {
  const PatchLocation written = locationOf(3, 4, 1, 12, QStringLiteral("A4"));
  ASSERT_TRUE(written.write(color_));
  EXPECT_EQ(entry("Row"), QStringLiteral("3"));
  EXPECT_EQ(entry("Column"), QStringLiteral("4"));
  EXPECT_EQ(entry("Page"), QStringLiteral("1"));
  EXPECT_EQ(entry("SampleID"), QStringLiteral("12"));
  EXPECT_EQ(entry("SampleName"), QStringLiteral("A4"));

  const PatchLocation read(color_);
  EXPECT_EQ(read, written);
  EXPECT_EQ(logCount(), 0u);
}

TEST_F(PatchLocationTest, RewritingReplacesTheMap) {
  ASSERT_TRUE(locationOf(3, 4, 1, 12, QStringLiteral("A4")).write(color_));
  ASSERT_TRUE(locationOf(7, 2, 0, -1, QStringLiteral("Grün")).write(color_));
  PatchLocation read;
  ASSERT_TRUE(read.read(color_));
  EXPECT_EQ(read, locationOf(7, 2, 0, -1, QStringLiteral("Grün")));
}

TEST_F(PatchLocationTest, AnUnsetPlaceWritesNothing) {
  struct Case {
    int row, column, page;
  };
  for (const Case& k : {Case{3, -1, 1}, Case{-1, 4, 1}, Case{3, 4, -1}}) {
    SCOPED_TRACE(testing::Message() << k.row << "," << k.column << "," << k.page);
    EXPECT_TRUE(locationOf(k.row, k.column, k.page, 5, QStringLiteral("x")).write(color_));
    EXPECT_EQ(entry("Row"), QStringLiteral("<none>"));
  }
}

TEST_F(PatchLocationTest, EntriesReadAsNumbersOrUnset) {
  struct Case {
    const char* row;  // null: entry missing
    int expected;
  };
  const Case cases[] = {{"", -1}, {"abc", 0}, {"17", 17}, {"-3", -3}, {nullptr, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row ? k.row : "<missing>");
    std::vector<std::pair<const char*, const char*>> entries{{"Column", "2"}, {"Page", "1"}};
    if (k.row)
      entries.emplace_back("Row", k.row);
    writeMap(entries);
    PatchLocation location;
    ASSERT_TRUE(location.read(color_));
    EXPECT_EQ(location.row(), k.expected);
    EXPECT_EQ(location.column(), 2);
    EXPECT_EQ(location.sampleId(), -1);
    EXPECT_TRUE(location.sampleName().isEmpty());
  }
}

TEST_F(PatchLocationTest, AColourWithoutAMapLeavesTheMembers) {
  const PatchLocation fresh(color_);
  EXPECT_EQ(fresh, PatchLocation());

  PatchLocation kept = locationOf(5, 6, 2, 9, QStringLiteral("k"));
  kept = color_;
  EXPECT_EQ(kept, locationOf(5, 6, 2, 9, QStringLiteral("k")));
  EXPECT_TRUE(kept.read(nullptr));
}

TEST_F(PatchLocationTest, ReadingManyTimesKeepsTheColoursMapIntact) {
  ASSERT_TRUE(locationOf(3, 4, 1, 12, QStringLiteral("A4")).write(color_));
  // Each read takes its own copy of the map and gives it back.
  for (int i = 0; i < 200; ++i) {
    PatchLocation location(color_);
    ASSERT_EQ(location.row(), 3);
  }
  EXPECT_EQ(entry("SampleName"), QStringLiteral("A4"));
}
