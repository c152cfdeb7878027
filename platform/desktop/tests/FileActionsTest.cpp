#include "FileActions.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vdt::desktop;

TEST(FileActions, RevealPassesThePathAsOneEncodedArgument) {
  const Command c = revealCommand("/tmp/a b;rm -rf ~/x'y.icc");
  EXPECT_EQ(c.program, "dbus-send");
  ASSERT_EQ(c.arguments.size(), 7);
  EXPECT_EQ(c.arguments[5], "array:string:file:///tmp/a%20b;rm%20-rf%20~/x'y.icc");
  for (const QString& a : c.arguments)
    EXPECT_FALSE(a.contains(' ')) << a.toStdString();
}

TEST(FileActions, MissingFilesAreRefused) {
  const QString missing = vdt::test::homeFolder() + "/missing.txt";
  EXPECT_FALSE(openPath(missing));
  EXPECT_FALSE(revealPath(missing));
  EXPECT_FALSE(moveToTrash(missing));
  EXPECT_FALSE(openPath(QString()));
  EXPECT_FALSE(openAddress("not an address"));
}

TEST(FileActions, MoveToTrashRemovesTheFile) {
  const QString path = vdt::test::makeTempFolder() + "/old.icc";
  vdt::test::writeFile(path, "data");
  ASSERT_TRUE(moveToTrash(path));
  EXPECT_FALSE(QFile::exists(path));
}

// A file set aside keeps its bytes under a name of its own beside it; a
// second one in the same second gets the next free name.
TEST(FileActions, MoveAsideKeepsTheFileUnderAFreeNameBesideIt) {
  const QString folder = vdt::test::makeTempFolder();
  const QString path = folder + "/settings.ini";
  // The plain names of the next two minutes taken, as by files set aside
  // earlier in those seconds: the moves below look for the free name
  // whichever second they fall in, not only when they share one.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int s = 0; s < 120; ++s)
    vdt::test::writeFile(path + ".unreadable-" + now.addSecs(s).toString("yyyyMMdd-HHmmss"), "earlier");
  QStringList aside;
  for (const char* bytes : {"first", "second"}) {
    vdt::test::writeFile(path, bytes);
    aside << moveAside(path);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_FALSE(aside.last().isEmpty());
    EXPECT_EQ(vdt::test::readFile(aside.last()), QByteArray(bytes));
  }
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(path) + "\\.unreadable-\\d{8}-\\d{6}(-2)?$")
                  .match(aside[0])
                  .hasMatch())
      << aside[0].toStdString();
  EXPECT_TRUE(aside[0].endsWith("-2")) << aside[0].toStdString();
  EXPECT_TRUE(QRegularExpression("-[23]$").match(aside[1]).hasMatch()) << aside[1].toStdString();
  EXPECT_NE(aside[0], aside[1]);
  EXPECT_TRUE(moveAside(folder + "/missing.ini").isEmpty());
}
