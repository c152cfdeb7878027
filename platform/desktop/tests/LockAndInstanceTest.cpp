/*
 * Plays several holders against each other, partly within one process through separate objects and
 * partly with forked children that end early. The named lock and the file lock must both refuse a
 * second holder, pass on when released and be free again once their holder has ended. The single
 * instance test adds a message that travels from the second object to the first through the event
 * loop.
 */
#include "NamedLock.h"
#include "SingleInstance.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace vdt::desktop;

// Two objects of one name compete even inside the same process, so the lock belongs to the object
// and not to the process.
TEST(NamedLock, OneHolderAtATime) {
  NamedLock first("VerdantoTray");
  NamedLock second("VerdantoTray");
  EXPECT_FALSE(first.isHeldElsewhere());
  ASSERT_TRUE(first.tryLock());
  EXPECT_TRUE(first.isHeld());
  EXPECT_TRUE(second.isHeldElsewhere());
  EXPECT_FALSE(second.tryLock());
  first.unlock();
  EXPECT_FALSE(second.isHeldElsewhere());
  EXPECT_TRUE(second.tryLock());
}

TEST(NamedLock, LookingNeverTakesTheLockAndAnEndedHolderHoldsNothing) {
  NamedLock probe("VerdantoTray");
  EXPECT_FALSE(probe.isHeldElsewhere());
  EXPECT_FALSE(QFile::exists(probe.filePath()));  // looking left no lock behind

  // The child takes the lock and leaves through _exit(), which runs no destructors, so nothing
  // releases the lock on purpose. Its exit status tells the parent whether it had the lock.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NamedLock held("VerdantoTray");
    _exit(held.tryLock() ? 0 : 1);  // ends without unlocking
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(probe.filePath()));
  // The file is still there, yet it alone does not count as a holder.
  EXPECT_FALSE(probe.isHeldElsewhere());
  EXPECT_TRUE(probe.tryLock());
}

TEST(NamedLock, RejectsNamesThatLeaveTheRuntimeFolder) {
  for (const char* bad : {"../x", "a/b", "", ".hidden", "a b"})
    EXPECT_THROW(NamedLock{QString::fromLatin1(bad)}, std::invalid_argument) << bad;
}

TEST(FileLock, WaitsForTheHolderAndTakesOverALeftLock) {
  const QString folder = qEnvironmentVariable("HOME") + "/prefs-lock-test";
  const QString file = folder + "/VerdantoTray.xml";
  FileLock first(file);
  ASSERT_TRUE(first.lock(0));  // the folder is made
  EXPECT_TRUE(QFileInfo::exists(file + ".lock"));
  FileLock second(file);
  EXPECT_FALSE(second.lock(50));
  // Let go while the second waits.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    first.unlock();
  });
  // The holder lets go after about 150 ms, well inside the 5000 ms allowed here.
  EXPECT_TRUE(second.lock(5000));
  releaser.join();
  EXPECT_TRUE(second.isHeld());
  second.unlock();
  EXPECT_FALSE(QFileInfo::exists(file + ".lock"));

  // A lock file of a process that has ended.
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  ASSERT_GT(child, 0);
  // Reaping the child makes its process id stand for no running process; until then it would
  // remain as a zombie.
  waitpid(child, nullptr, 0);
  {
    QFile left(file + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    // Process id, program name and host name, a line each: a lock that names an ended process on
    // this very machine can be taken over.
    left.write(QByteArray::number(qint64(child)) + "\nVerdantoTray\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  FileLock third(file);
  EXPECT_TRUE(third.lock(2000));
}

TEST(SingleInstance, SecondInstanceHandsItsMessageToTheFirst) {
  SingleInstance first("vdt-test-app");
  ASSERT_TRUE(first.isPrimary());
  QSignalSpy spy(&first, &SingleInstance::messageReceived);
  SingleInstance second("vdt-test-app");
  EXPECT_FALSE(second.isPrimary());
  EXPECT_TRUE(second.sendMessage("activate"));
  // Both objects live in this thread, so the message can arrive only while wait() runs the event
  // loop.
  ASSERT_TRUE(spy.wait(3000));
  EXPECT_EQ(spy.at(0).at(0).toString(), "activate");
}
