// A display's QA trend: entries appended by the program's writer and read
// back, the file's declaration and format, removal by day, damaged files
// left alone and keys that cannot name a file as they are.

#include "displayprofile/DisplayQATrendingFile.h"

#include "BadInput.h"
#include "NamedLock.h"
#include "TestSupport.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QStringList timesIn(const QString& path) {
  QDomDocument document;
  document.setContent(bytesOf(path));
  QStringList times;
  for (QDomElement e = document.documentElement().firstChildElement("Measurement"); !e.isNull();
       e = e.nextSiblingElement("Measurement"))
    times << e.attribute("MeasurementTime");
  return times;
}

// Checks at chosen local times.
class TrendAtTimes : public ::testing::Test {
 protected:
  void TearDown() override { DisplayQATrendingFile::setClock({}); }
  void appendAt(const QString& key, const QString& isoTime, double value) {
    const QDateTime t = QDateTime::fromString(isoTime, Qt::ISODate);
    DisplayQATrendingFile::setClock([t] { return t; });
    ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, value)) << isoTime.toStdString();
  }
  QString fresh(const QString& key) {
    QFile::remove(DisplayQATrendingFile::trendFilePath(key));
    return key;
  }
};

}  // namespace

TEST(DisplayQATrendingFile, AppendedChecksReadBack) {
  const QString key = "HW-trend-1";
  QFile::remove(DisplayQATrendingFile::trendFilePath(key));
  EXPECT_TRUE(DisplayQATrendingFile::readTrend(key).isEmpty());
  // Two checks a minute apart on the test's own clock: on the system's they
  // could share a second, or run back across a change from summer time.
  struct SystemClockAfter {
    ~SystemClockAfter() { DisplayQATrendingFile::setClock({}); }
  } systemClockAfter;
  QDateTime at(QDate(2024, 3, 7), QTime(9, 5, 1));
  DisplayQATrendingFile::setClock([&at] { return at; });
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 0.5));
  at = at.addSecs(60);
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 1.236));

  const QByteArray bytes = bytesOf(DisplayQATrendingFile::trendFilePath(key));
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << bytes.constData();
  QDomDocument document;
  ASSERT_TRUE(document.setContent(bytes));
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), "Trending");
  QStringList values;
  for (QDomElement e = root.firstChildElement("Measurement"); !e.isNull(); e = e.nextSiblingElement("Measurement")) {
    values << e.attribute("AverageDeltaE");
    EXPECT_TRUE(QRegularExpression("^\\d{4} \\d\\d \\d\\d - \\d\\d:\\d\\d:\\d\\d$").match(e.attribute("MeasurementTime")).hasMatch());
  }
  // Both checks stay in the file, rounded to two decimals.
  EXPECT_EQ(values, (QStringList{"0.50", "1.24"}));
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key);
  ASSERT_FALSE(trend.isEmpty());
  EXPECT_DOUBLE_EQ(trend.last(), 1.24);
  EXPECT_EQ(trend.keys(), (QStringList{"2024 03 07 - 09:05:01", "2024 03 07 - 09:06:01"}));

  // Without a clock of its own the writer takes the system's local time.
  DisplayQATrendingFile::setClock({});
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 2.0));
  const QStringList times = timesIn(DisplayQATrendingFile::trendFilePath(key));
  ASSERT_EQ(times.size(), 3);
  EXPECT_TRUE(QRegularExpression("^\\d{4} \\d\\d \\d\\d - \\d\\d:\\d\\d:\\d\\d$").match(times.last()).hasMatch())
      << times.last().toStdString();
}

TEST(DisplayQATrendingFile, DamagedOrForeignFilesAreRefusedAndKeptByteForByte) {
  const QString key = "HW-damaged";
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  for (const QByteArray& bytes : {QByteArray("<Trending><Measurement"), QByteArray("<Other><Measurement/></Other>"),
                                  QByteArray("not xml at all")}) {
    writeBytes(path, bytes);
    EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(key, 3.0)) << bytes.constData();
    EXPECT_FALSE(DisplayQATrendingFile::removeDate(key, "2024")) << bytes.constData();
    EXPECT_EQ(bytesOf(path), bytes);
  }
  EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(QString(), 1.0));
}

// Hostile and broken trend files: refused by every reading call within a
// second, and left byte for byte.
class DisplayQATrendingBadInput : public ::testing::TestWithParam<vdt::test::BadXmlShape> {};

TEST_P(DisplayQATrendingBadInput, IsRefusedQuicklyAndKept) {
  const QString key = "HW-shape";
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  const QByteArray bytes = GetParam().make(
      "<Trending><Measurement MeasurementTime=\"2024 01 02 - 03:04:05\" AverageDeltaE=\"1.00\"/>", "</Trending>");
  writeBytes(path, bytes);
  vdt::test::ThreadCpuTimer clock;
  clock.start();
  EXPECT_TRUE(DisplayQATrendingFile::readTrend(key).isEmpty());
  EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(key, 3.0));
  EXPECT_FALSE(DisplayQATrendingFile::removeDate(key, "2024"));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(bytesOf(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DisplayQATrendingBadInput, ::testing::ValuesIn(vdt::test::badXmlShapes()),
                         [](const ::testing::TestParamInfo<vdt::test::BadXmlShape>& info) { return info.param.name; });

// What the file holds besides the checks is written back as it was, however
// deep it nests within the reader's limit.
TEST(DisplayQATrendingFile, NestedForeignContentSurvivesAnAppend) {
  const QString key = "HW-nested";
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  QByteArray nested;
  for (int i = 0; i < 200; ++i)
    nested += "<Extra n=\"" + QByteArray::number(i) + "\">";
  nested += "note";
  for (int i = 0; i < 200; ++i)
    nested += "</Extra>";
  writeBytes(path, "<?xml version=\"1.0\"?>\n<Trending>" + nested +
                       "<Measurement MeasurementTime=\"2024 01 02 - 03:04:05\" AverageDeltaE=\"1.00\"/><Tail/></Trending>");
  ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key, 2.0));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(bytesOf(path)));
  QDomElement e = document.documentElement().firstChildElement("Extra");
  for (int i = 0; i < 199; ++i) {
    ASSERT_EQ(e.attribute("n"), QString::number(i));
    e = e.firstChildElement("Extra");
  }
  EXPECT_EQ(e.attribute("n"), "199");
  EXPECT_EQ(e.text(), "note");
  EXPECT_FALSE(document.documentElement().firstChildElement("Tail").isNull());
  EXPECT_EQ(DisplayQATrendingFile::readTrend(key).size(), 2);
  EXPECT_EQ(timesIn(path).size(), 2);
}

// Keys name a file inside the trend folder; safe keys stay as they are.
TEST(DisplayQATrendingFile, KeysMapToFileNamesInTheTrendFolder) {
  const QString folder = WorkspaceUtilities::displayQATrendingPath();
  struct Case {
    const char* key;
    const char* file;
  } cases[] = {
      {"DEL-U2720Q_1.a-b", "DEL-U2720Q_1.a-b.xml"}, {"../escape", ".._2Fescape.xml"}, {"a/b", "a_2Fb.xml"},
      {"a\\b c", "a_5Cb_20c.xml"},                  {"..", "...xml"},                  {"é", "_E9.xml"},
  };
  for (const Case& c : cases) {
    const QString path = DisplayQATrendingFile::trendFilePath(QString::fromUtf8(c.key));
    EXPECT_EQ(path, folder + c.file) << c.key;
    QFile::remove(path);
    ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(QString::fromUtf8(c.key), 1.0)) << c.key;
    EXPECT_EQ(QFileInfo(path).absolutePath() + "/", folder) << c.key;
    EXPECT_EQ(DisplayQATrendingFile::readTrend(QString::fromUtf8(c.key)).size(), 1) << c.key;
    EXPECT_TRUE(DisplayQATrendingFile::removeTrendFile(QString::fromUtf8(c.key))) << c.key;
  }
}

TEST_F(TrendAtTimes, TheTimeTextAndTheFirstEntryOfANewFile) {
  const QString key = fresh("HW-first");
  appendAt(key, "2024-03-07T09:05:01", 0.5);
  const QByteArray bytes = bytesOf(DisplayQATrendingFile::trendFilePath(key));
  EXPECT_EQ(bytes.toStdString(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Trending>\n"
                                 "    <Measurement MeasurementTime=\"2024 03 07 - 09:05:01\" AverageDeltaE=\"0.50\"/>\n"
                                 "</Trending>\n");
  EXPECT_EQ(DisplayQATrendingFile::timeText(QDateTime(QDate(987, 12, 31), QTime(23, 0, 9))), "987 12 31 - 23:00:09");
}

TEST_F(TrendAtTimes, TwoChecksInOneSecondAreTwoEntriesButOnePoint) {
  const QString key = fresh("HW-same-second");
  appendAt(key, "2024-03-07T09:05:01", 1.0);
  appendAt(key, "2024-03-07T09:05:01", 2.0);
  EXPECT_EQ(timesIn(DisplayQATrendingFile::trendFilePath(key)).size(), 2);
  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key);
  ASSERT_EQ(trend.size(), 1);
  EXPECT_DOUBLE_EQ(trend.value("2024 03 07 - 09:05:01"), 2.0);
}

TEST_F(TrendAtTimes, RemovingADayKeepsTheOthersInOrder) {
  const QString key = fresh("HW-remove");
  appendAt(key, "2024-03-08T10:00:00", 1.0);
  appendAt(key, "2024-03-07T09:05:01", 2.0);
  appendAt(key, "2024-03-06T08:00:00", 3.0);
  appendAt(key, "2024-03-07T17:30:00", 4.0);
  const QString path = DisplayQATrendingFile::trendFilePath(key);

  const QByteArray before = bytesOf(path);
  EXPECT_FALSE(DisplayQATrendingFile::removeDate(key, "2024 03 09"));
  EXPECT_EQ(bytesOf(path), before);

  EXPECT_TRUE(DisplayQATrendingFile::removeDate(key, "2024 03 07"));
  EXPECT_EQ(timesIn(path), (QStringList{"2024 03 08 - 10:00:00", "2024 03 06 - 08:00:00"}));
  EXPECT_FALSE(DisplayQATrendingFile::removeDate("HW-no-such-trend", "2024 03 07"));

  EXPECT_TRUE(DisplayQATrendingFile::removeTrendFile(key));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(DisplayQATrendingFile::removeTrendFile(key));
  EXPECT_TRUE(DisplayQATrendingFile::readTrend(key).isEmpty());
}

TEST_F(TrendAtTimes, AnEmptyFileIsANewTrendAndBadNumbersAreListedAsDamaged) {
  const QString key = fresh("HW-empty");
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  writeBytes(path, QByteArray());
  EXPECT_FALSE(DisplayQATrendingFile::removeDate(key, "2024"));
  appendAt(key, "2024-03-07T09:05:01", 1.0);
  EXPECT_EQ(timesIn(path).size(), 1);
  // A colour difference that is no number of zero or more is no check the
  // trend may draw: never 0 (the best there is), NaN or infinity.
  for (const char* text : {"x", "1,50", "1e", "NaN", "nan", "inf", "-inf", "1e400", "-0.5", "", "1e300", "2147483647"}) {
    SCOPED_TRACE(text);
    const QByteArray bytes = QByteArray("<Trending><Measurement MeasurementTime=\"2024 03 06 - 08:00:00\" "
                                        "AverageDeltaE=\"1.50\"/><Measurement MeasurementTime=\"2024 03 07 - "
                                        "09:05:01\" AverageDeltaE=\"") +
                             text + "\"/></Trending>";
    writeBytes(path, bytes);
    QStringList damaged;
    const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key, &damaged);
    EXPECT_EQ(trend.keys(), QStringList{"2024 03 06 - 08:00:00"});
    EXPECT_DOUBLE_EQ(trend.value("2024 03 06 - 08:00:00"), 1.5);
    EXPECT_EQ(damaged, QStringList{QStringLiteral("2024 03 07 - 09:05:01: \"%1\"").arg(QString::fromLatin1(text))});
    EXPECT_EQ(DisplayQATrendingFile::readTrend(key).size(), 1);
    EXPECT_EQ(bytesOf(path), bytes);
  }
}

// A check whose time is no time of a day there is would be drawn on another
// day (or none) among the sound ones: it is left off and listed as damaged,
// its time in quotes.
TEST_F(TrendAtTimes, ACheckAtNoTimeIsListedAsDamaged) {
  const QString key = fresh("HW-time");
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  const struct {
    const char* time;
    bool sound;
  } cases[] = {
      {"x( garbage", false},           {"2024 13 07 - 09:05:01", false}, {"2024 02 30 - 09:05:01", false},
      {"2024 03 07 - 25:05:01", false}, {"2024 03 07 - 09:61:01", false}, {"2024 3 07 - 09:05:01", false},
      {"2024 03 07", false},            {"", false},                      {"02024 03 07 - 09:05:01", false},
      {"2024 03 07 - 09:05:01 x", false}, {"2024 02 29 - 23:59:59", true}, {"999 01 01 - 00:00:00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const QByteArray bytes = QByteArray("<Trending><Measurement MeasurementTime=\"2024 03 06 - 08:00:00\" "
                                        "AverageDeltaE=\"1.50\"/><Measurement MeasurementTime=\"") +
                             c.time + "\" AverageDeltaE=\"9.00\"/></Trending>";
    writeBytes(path, bytes);
    QStringList damaged;
    const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key, &damaged);
    if (c.sound) {
      EXPECT_EQ(trend.size(), 2);
      EXPECT_DOUBLE_EQ(trend.value(QString::fromLatin1(c.time)), 9.0);
      EXPECT_TRUE(damaged.isEmpty());
    } else {
      EXPECT_EQ(trend.keys(), QStringList{"2024 03 06 - 08:00:00"});
      EXPECT_EQ(damaged, QStringList{QStringLiteral("\"%1\": 9.00").arg(QString::fromLatin1(c.time))});
    }
    EXPECT_EQ(bytesOf(path), bytes);
  }
}

// A check nested in another, wrapped in another element or under a misspelt
// name is no check the trend draws: it is left off and listed as damaged;
// the file's other content is kept silently.
TEST_F(TrendAtTimes, AMisplacedCheckIsListedAsDamaged) {
  const QString key = fresh("HW-misplaced");
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  const QByteArray sound = "<Measurement MeasurementTime=\"2024 03 06 - 08:00:00\" AverageDeltaE=\"1.50\"";
  const struct {
    const char* name;
    QByteArray checks;
    const char* listed;
  } cases[] = {
      {"nested", sound + "><Measurement MeasurementTime=\"2024 03 07 - 09:05:01\" AverageDeltaE=\"9.00\"/>"
                         "</Measurement>",
       "\"2024 03 07 - 09:05:01\": 9.00 (in <Measurement>)"},
      {"wrapped", sound + "/><Group><Measurement MeasurementTime=\"2024 03 07 - 09:05:01\" AverageDeltaE=\"9.00\"/>"
                          "</Group>",
       "\"2024 03 07 - 09:05:01\": 9.00 (in <Measurement>)"},
      {"misspelt", sound + "/><Measurment MeasurementTime=\"2024 03 07 - 09:05:01\" AverageDeltaE=\"9.00\"/>",
       "\"2024 03 07 - 09:05:01\": 9.00 (in <Measurment>)"},
      {"foreign content", sound + "/><Note text=\"kept\"/>", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = "<Trending>" + c.checks + "</Trending>";
    writeBytes(path, bytes);
    QStringList damaged;
    const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key, &damaged);
    EXPECT_EQ(trend.keys(), QStringList{"2024 03 06 - 08:00:00"});
    EXPECT_EQ(damaged, c.listed ? QStringList{QString::fromLatin1(c.listed)} : QStringList());
    EXPECT_EQ(bytesOf(path), bytes);
  }
}

namespace {

// The writer a thread stands for, and how many checks it has made: each
// writer's clock, as each copy of the program has its own.
thread_local int tWriter = 0;
thread_local int tChecksMade = 0;

}  // namespace

// Two copies of the program adding to one trend at the same moment, as two
// threads: each round both start an append together, on clocks of their
// own (a minute a check, the second writer a day after the first), and not
// one check is lost. One the other held off past the wait (a host that
// stalls the holder) is refused, and added again as its user would.
TEST_F(TrendAtTimes, TwoWritersAtOnceKeepEveryCheck) {
  const QString key = fresh("HW-two-writers");
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  const QDateTime start(QDate(2024, 3, 7), QTime(9, 0, 0));
  DisplayQATrendingFile::setClock([start] { return start.addDays(tWriter).addSecs(60 * tChecksMade++); });
  constexpr int kRounds = 25;
  std::barrier together(2);
  constexpr int kTries = 10;
  int unadded[2] = {0, 0};
  auto writer = [&](int index) {
    tWriter = index;
    for (int round = 0; round < kRounds; ++round) {
      together.arrive_and_wait();
      int tries = 0;
      while (tries < kTries && !DisplayQATrendingFile::appendMeasurement(key, index + round / 100.0))
        ++tries;
      if (tries == kTries)
        ++unadded[index];
    }
  };
  std::thread first(writer, 0);
  std::thread second(writer, 1);
  first.join();
  second.join();
  EXPECT_EQ(unadded[0], 0);
  EXPECT_EQ(unadded[1], 0);

  const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key);
  EXPECT_EQ(trend.size(), 2 * kRounds);
  EXPECT_EQ(timesIn(path).size(), 2 * kRounds);
  for (int index = 0; index < 2; ++index)
    for (int round = 0; round < kRounds; ++round) {
      const QString time = DisplayQATrendingFile::timeText(start.addDays(index).addSecs(60 * round));
      ASSERT_TRUE(trend.contains(time)) << "writer " << index << " lost " << time.toStdString();
      EXPECT_DOUBLE_EQ(trend.value(time), index + round / 100.0) << time.toStdString();
    }
  // The lock goes with the last change.
  EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

// While another writer keeps the file's lock a change is refused, not made
// over its head, and the file stays as it was; once it lets go, changes go
// through again. A lock left by a copy that ended holds nothing up.
TEST_F(TrendAtTimes, AChangeWhileAnotherWriterHoldsTheFileIsRefusedAndALeftLockIsTakenOver) {
  const QString key = fresh("HW-held");
  const QString path = DisplayQATrendingFile::trendFilePath(key);
  appendAt(key, "2024-03-07T09:05:01", 1.0);
  const QByteArray before = bytesOf(path);
  {
    vdt::desktop::FileLock other(path);
    ASSERT_TRUE(other.lock(0));
    EXPECT_FALSE(DisplayQATrendingFile::appendMeasurement(key, 2.0));
    EXPECT_FALSE(DisplayQATrendingFile::removeDate(key, "2024 03 07"));
    EXPECT_EQ(bytesOf(path), before);
  }
  appendAt(key, "2024-03-07T09:06:01", 2.0);
  EXPECT_EQ(timesIn(path), (QStringList{"2024 03 07 - 09:05:01", "2024 03 07 - 09:06:01"}));

  // The lock file of a copy that has ended.
  const pid_t ended = fork();
  if (ended == 0)
    _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  writeBytes(vdt::desktop::FileLock::lockFilePath(path),
             QByteArray::number(qint64(ended)) + "\nOndrana\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  EXPECT_TRUE(DisplayQATrendingFile::removeDate(key, "2024 03 07"));
  EXPECT_TRUE(timesIn(path).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}
