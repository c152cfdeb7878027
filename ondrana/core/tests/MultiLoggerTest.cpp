#include "core/MultiLogger.h"
#include "core/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <thread>

TEST(MultiLogger, GetStreamOfAnUnknownIdAnswersNone) {
  EXPECT_EQ(MultiLogger::getStream(7), nullptr);
  EXPECT_EQ(MultiLogger::getStream(0), nullptr);
}

TEST(MultiLogger, ColorToolsLoggerCreatesSixStreamsOnce) {
  KvCT::ColorToolsLogger* logger = KvCT::ColorToolsLogger::getInstance();
  ASSERT_NE(logger, nullptr);
  for (int id = 0; id <= 5; ++id) {
    ASSERT_NE(KvCT::ColorToolsLogger::getStream(id), nullptr) << id;
    EXPECT_EQ(KvCT::ColorToolsLogger::getStream(id)->name(), "ColorTools");
  }
  EXPECT_EQ(KvCT::ColorToolsLogger::getStream(6), nullptr);
  LogStream* first = KvCT::ColorToolsLogger::getStream(0);
  EXPECT_EQ(KvCT::ColorToolsLogger::getInstance(), logger);
  EXPECT_EQ(KvCT::ColorToolsLogger::getStream(0), first);
  std::vector<LogStream*> streams;
  EXPECT_TRUE(logger->queryStream(streams));
  EXPECT_EQ(streams.size(), 6u);
}

TEST(MultiLogger, StreamsExistOnFirstUseBeforeStartUp) {
  LogStream* stream = KvCT::ColorToolsLogger::getStream(0);
  ASSERT_NE(stream, nullptr);
  RecordingObserver observer;
  stream->attach(&observer);
  stream->message("early");
  EXPECT_EQ(observer.texts(), std::vector<std::string>{"early"});
  EXPECT_NE(KvCT::ColorToolsLogger::getInstance(), nullptr);
}

TEST(MultiLogger, ColorToolsLoggerAfterAPlainRegistryAnswersNone) {
  MultiLogger* plain = MultiLogger::getInstance();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(KvCT::ColorToolsLogger::getInstance(), nullptr);
  EXPECT_EQ(MultiLogger::getInstance(), plain);
}

TEST(MultiLogger, MainFrameNamesDoNotReplaceTheToolkitStreams) {
  KvCT::ColorToolsLogger* logger = KvCT::ColorToolsLogger::getInstance();
  ASSERT_NE(logger, nullptr);
  LogStream* before = logger->getStream(1);
  EXPECT_FALSE(logger->addStream(1, "DISPLAY"));
  EXPECT_EQ(logger->getStream(1), before);
  EXPECT_EQ(logger->getStream(1)->name(), "ColorTools");
}

TEST(MultiLogger, QueryStreamAnswersAscendingIds) {
  MultiLogger* registry = MultiLogger::getInstance();
  std::vector<LogStream*> streams{nullptr};
  EXPECT_FALSE(registry->queryStream(streams));
  EXPECT_TRUE(streams.empty());
  for (int id : {3, 0, 5})
    ASSERT_TRUE(registry->addStream(id, QString("s%1").arg(id)));
  ASSERT_TRUE(registry->queryStream(streams));
  ASSERT_EQ(streams.size(), 3u);
  EXPECT_EQ(streams[0]->name(), "s0");
  EXPECT_EQ(streams[1]->name(), "s3");
  EXPECT_EQ(streams[2]->name(), "s5");
  EXPECT_TRUE(registry->deleteAllStreams());
  EXPECT_FALSE(registry->queryStream(streams));
}

TEST(MultiLogger, DeletedStreamStaysUsableForItsHolder) {
  MultiLogger* registry = MultiLogger::getInstance();
  ASSERT_TRUE(registry->addStream(2, "held"));
  LogStream* held = MultiLogger::getStream(2);
  EXPECT_TRUE(registry->deleteStream(2));
  EXPECT_FALSE(registry->deleteStream(2));
  EXPECT_EQ(MultiLogger::getStream(2), nullptr);
  RecordingObserver observer;
  held->attach(&observer);
  held->message("still here");
  EXPECT_EQ(observer.texts(), std::vector<std::string>{"still here"});
  delete held;
}

struct ErrorCase {
  const char* location;
  const char* msg;
  const char* expected;
};

class LogStreamErrorFormat : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LogStreamErrorFormat, KeepsOnlyTheLastPathComponent) {
  LogStream stream("ColorTools");
  RecordingObserver observer;
  stream.attach(&observer);
  stream.error(GetParam().location, GetParam().msg);
  EXPECT_EQ(observer.texts(), std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogStreamErrorFormat,
    ::testing::Values(ErrorCase{"../Source/MultiLogger:59", "Bad.", "ERROR MultiLogger:59 : Bad."},
                      ErrorCase{"Patch.cpp:12", "Bad.", "ERROR Patch.cpp:12 : Bad."},
                      ErrorCase{"a/b/", "x", "ERROR  : x"}, ErrorCase{"", "", "ERROR  : "},
                      ErrorCase{"/abs/p:1", "%1 stays", "ERROR p:1 : %1 stays"}));

TEST(LogStream, ObserversReceiveTextsAsTheyAreAttached) {
  LogStream stream("ColorTools");
  RecordingObserver twice, once, never;
  EXPECT_TRUE(stream.attach(&twice));
  EXPECT_TRUE(stream.attach(&twice));
  EXPECT_TRUE(stream.attach(&once));
  stream.message("a");
  stream.debug("here", "dropped");
  EXPECT_EQ(twice.texts(), (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(once.texts(), std::vector<std::string>{"a"});
  EXPECT_TRUE(stream.detach(&twice));
  EXPECT_TRUE(stream.detach(&never));
  stream.message("b");
  EXPECT_EQ(twice.texts().size(), 2u);
  EXPECT_EQ(once.texts(), (std::vector<std::string>{"a", "b"}));
}

TEST(LogStream, NullObserverIsRefusedWithAnError) {
  LogStream stream("ColorTools");
  RecordingObserver observer;
  stream.attach(&observer);
  EXPECT_FALSE(stream.attach(static_cast<ILogMessageObserver*>(nullptr)));
  EXPECT_EQ(observer.texts(),
            std::vector<std::string>{"ERROR MultiLogger:59 : Tried to attach NULL message observer."});
}

TEST(LogStream, DisplayMessageReachesStatusOnly) {
  LogStream stream("ColorTools");
  RecordingObserver a, b;
  stream.attach(&a);
  stream.attach(&b);
  stream.displayMessage(42);
  EXPECT_EQ(a.codes(), std::vector<int>{42});
  EXPECT_EQ(b.codes(), std::vector<int>{42});
  EXPECT_TRUE(a.texts().empty());
}

TEST(LogStream, NonAsciiTextArrivesAsUtf8) {
  LogStream stream("ColorTools");
  RecordingObserver observer;
  stream.attach(&observer);
  stream.message(QString::fromUtf8("L*a*b* \xc2\xb0 \xce\x94" "E"));
  EXPECT_EQ(observer.texts(), std::vector<std::string>{"L*a*b* \xc2\xb0 \xce\x94" "E"});
}

TEST(LogStream, TextsFromSeveralThreadsArriveWholeAndInOrderPerThread) {
  LogStream stream("ColorTools");
  RecordingObserver observer;
  stream.attach(&observer);
  constexpr int kThreads = 4, kTexts = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < kTexts; ++i)
        stream.error(QString("w/%1").arg(t), QString::number(i));
    });
  for (auto& w : writers)
    w.join();
  const auto texts = observer.texts();
  ASSERT_EQ(texts.size(), size_t(kThreads * kTexts));
  std::vector<int> next(kThreads, 0);
  for (const auto& text : texts) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "ERROR %d : %d", &t, &i), 2) << text;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(i, next[t]++);
  }
}

TEST(LogStream, ObserverThreadTextsComeBackQueued) {
  LogStream stream("ColorTools");
  RecordingObserver observer;
  stream.attach(&observer);
  ObserverThread thread;
  ASSERT_TRUE(stream.attach(&thread));
  EXPECT_EQ(stream.observerThread(), &thread);
  thread.start();
  std::atomic<bool> written{false};
  QObject worker;
  worker.moveToThread(&thread);
  QMetaObject::invokeMethod(&worker, [&] {
    stream.error("x/worker:1", "on the thread");
    stream.displayMessage(7);
    written = true;
  });
  QTRY_VERIFY(written.load());
  // Nothing arrives on the observer thread itself; it comes back on this one.
  QTRY_COMPARE(observer.texts().size(), size_t(1));
  EXPECT_EQ(observer.texts()[0], "ERROR worker:1 : on the thread");
  EXPECT_EQ(observer.threads()[0], std::this_thread::get_id());
  QTRY_COMPARE(observer.codes(), std::vector<int>{7});
  thread.quit();
  thread.wait();
  ASSERT_TRUE(stream.detach(&thread));
  EXPECT_EQ(stream.observerThread(), nullptr);
}
