// Session file names: the seconds count, the description as it may stand in
// a name, and never replacing an earlier session.
#include "ProfilingFixture.h"
#include "SessionFileName.h"

#include "TestSupport.h"

#include <QDir>

using namespace proftest;

using SessionName = ProfilingTest;

TEST_F(SessionName, SecondsCountNaiveLocalTimeSince1904) {
  const QDateTime when(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::LocalTime);
  // From 1 January 1904 to 15 March 2024 there are 43904 days: 43904 * 86400 + 52205 seconds for
  // 14:30:05 = 3793357805. No UTC offset enters. The count exceeds a signed 32-bit integer.
  EXPECT_EQ(SessionFileName::secondsSince1904(when), 3793357805);
  EXPECT_EQ(SessionFileName::dateFrom1904(3793357805.0), when);
  EXPECT_EQ(SessionFileName::dateFrom1904(0), QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::LocalTime));
  EXPECT_EQ(SessionFileName::fileName(3793357805, "Glossy Paper"), "3793357805__Glossy Paper__.xml");
  // An empty description keeps both separators, hence four underscores in a row.
  EXPECT_EQ(SessionFileName::fileName(3793357805, ""), "3793357805____.xml");
}

TEST_F(SessionName, DescriptionsAreMadeSafeForAFileName) {
  // Each slash, backslash, colon or control character becomes one dash, while dots and inner
  // double underscores stay. The 300 letters are cut to the maximum length.
  const struct {
    QString in, out;
  } cases[] = {{"Glossy Paper", "Glossy Paper"},
               {"../../etc/passwd", "..-..-etc-passwd"},
               {"a\\b:c", "a-b-c"},
               {QString("tab\there\nnew") + QChar(0x7f), "tab-here-new-"},
               {"keeps__inner", "keeps__inner"},
               {QString(300, QChar('x')), QString(SessionFileName::kMaxDescriptionLength, QChar('x'))}};
  for (const auto& c : cases)
    EXPECT_EQ(SessionFileName::sanitizeDescription(c.in), c.out) << c.in.toStdString();
  // A pair of surrogates is never cut in half.
  QString emoji(SessionFileName::kMaxDescriptionLength - 1, QChar('a'));
  // One character, but two UTF-16 units, so the text is one unit over the limit. Cutting at the
  // limit would split the pair; dropping it whole leaves the limit minus one.
  emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(SessionFileName::sanitizeDescription(emoji).size(), SessionFileName::kMaxDescriptionLength - 1);
}

TEST_F(SessionName, ASecondSessionOfTheSameSecondGetsItsOwnFile) {
  const QString first = SessionFileName::reserveFile(folder, 3793357805, "Glossy/Paper");
  ASSERT_EQ(QFileInfo(first).fileName(), "3793357805__Glossy-Paper__.xml");
  vdt::test::writeFile(first, "first");
  // Same second and same description: the counter 2 goes behind the description.
  const QString second = SessionFileName::reserveFile(folder, 3793357805, "Glossy/Paper");
  EXPECT_EQ(QFileInfo(second).fileName(), "3793357805__Glossy-Paper__2__.xml");
  EXPECT_EQ(vdt::test::readFile(first), QByteArray("first"));
  // Only the first file was written by the test, so reserving a name already creates its file.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
  // A folder that does not exist gives an empty name, not an exception.
  EXPECT_TRUE(SessionFileName::reserveFile(folder + "/missing", 1, "x").isEmpty());
}
