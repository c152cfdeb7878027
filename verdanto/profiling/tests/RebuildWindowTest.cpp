// The rebuild window: which files it lists and how, what Select hands over
// (and refuses), and Delete through the Trash.
#include "ProfilingFixture.h"

#include "GlobalAccess.h"
#include "RebuildProfileSelectionWindow.h"
#include "SessionFileName.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cstring>

using namespace proftest;

namespace proftest {
struct Receiver : SessionReceiver {
  kvSessionDataPtr session;
  void setSession(const kvSessionDataPtr& s) override { session = s; }
};

class RebuildWindow : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    sessions = GlobalAccess::getSessionFolder();
    QDir(sessions).removeRecursively();
    sessions = GlobalAccess::getSessionFolder();
  }
  void writeSession(const QString& name) {
    const auto patches = smallChart(2);
    kvSessionData(&patches, 10, 95, 320, 50, 3, 4).SaveToFile(sessions + "/" + name);
  }
  int rowOf(RebuildProfileSelectionWindow& w, const QString& description) {
    for (int r = 0; r < w.theList->rowCount(); ++r)
      if (w.theList->item(r, 0)->text() == description)
        return r;
    return -1;
  }
  QString sessions;
};
} // namespace proftest

TEST_F(RebuildWindow, ListsXmlFilesWithDescriptionAndDate) {
  writeSession("3793357805__Glossy Paper__.xml");
  writeSession("NOTES.XML");
  writeSession("0____.xml");
  writeSession("other.txt");
  QDir().mkpath(sessions + "/folder.xml");
  Receiver receiver;
  RebuildProfileSelectionWindow w(&receiver);
  ASSERT_EQ(w.theList->rowCount(), 3);
  const int glossy = rowOf(w, "Glossy Paper");
  ASSERT_GE(glossy, 0);
  EXPECT_EQ(w.theList->item(glossy, 1)->text(), RebuildProfileSelectionWindow::dateText(3793357805.0));
  EXPECT_TRUE(w.theList->item(glossy, 1)->text().contains(" - "));
  EXPECT_GE(rowOf(w, ""), 0);
  EXPECT_FALSE(w.theSelectButton->isEnabled());
  EXPECT_FALSE(w.theDeleteButton->isEnabled());
  w.theList->selectRow(glossy);
  EXPECT_TRUE(w.theSelectButton->isEnabled());
  EXPECT_TRUE(w.theDeleteButton->isEnabled());
  w.theSelectButton_Action();
  ASSERT_TRUE(receiver.session);
  EXPECT_EQ(receiver.session->getMaxCoverage(), 320);
  EXPECT_EQ(receiver.session->getMeasuredPatches().size(), 2);
  EXPECT_EQ(w.CallingWidget, nullptr);
}

TEST_F(RebuildWindow, DamagedForeignAndVanishedFilesHandNothingOver) {
  const struct {
    const char* name;
    QByteArray content;
    bool remove;
  } cases[] = {{"1__Damaged__.xml", "<VDTSessionData><kvPatch", false},
               {"2__Foreign__.xml", "<dictionary/>", false},
               {"3__Vanished__.xml", "<VDTSessionData/>", true}};
  for (const auto& c : cases) {
    vdt::test::writeFile(sessions + "/" + c.name, c.content);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver receiver;
    RebuildProfileSelectionWindow w(&receiver);
    QStringList told;
    w.showMessage = [&](const QString& m) { told << m; };
    const QString description = QString(c.name).section("__", 1, 1);
    const int row = rowOf(w, description);
    ASSERT_GE(row, 0);
    if (c.remove)
      QFile::remove(sessions + "/" + c.name);
    w.theList->selectRow(row);
    w.theSelectButton_Action();
    EXPECT_FALSE(receiver.session);
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(w.CallingWidget, &receiver);
  }
}

// A session whose colours are damaged (a colour space that is no number,
// none, or one no measurement or device colour is in, a colour whose count
// of numbers does not fit its space) is a damaged session file: Select says
// so, hands nothing over and keeps the window, and the file stays as it is.
TEST_F(RebuildWindow, ASessionWithADamagedColourIsToldAsDamaged) {
  writeSession("1__Whole__.xml");
  const QByteArray whole = vdt::test::readFile(sessions + "/1__Whole__.xml");
  ASSERT_TRUE(whole.contains("kvColorSpace=\"1\""));
  const struct {
    const char* what;
    QByteArray from, to;
  } cases[] = {{"a space that is no number", "kvColorSpace=\"1\"", "kvColorSpace=\"Lab\""},
               {"no space", " kvColorSpace=\"1\"", ""},
               {"the attribute misspelt", "kvColorSpace=\"1\"", "kvColorSpacf=\"1\""},
               {"a space no measurement is in", "kvColorSpace=\"1\"", "kvColorSpace=\"99\""},
               // The Lab's numbers under the spectral code: read, the patch
               // would be unmeasured and its reading dropped at the next save.
               {"a measured Lab under the spectral code", "kvColorSpace=\"1\"", "kvColorSpace=\"12\""},
               // The device colour in no device colour's space: read, the
               // rebuild would get a patch without device values.
               {"a device colour of code 99", "kvColorSpace=\"9\"", "kvColorSpace=\"99\""},
               {"a device colour of the Lab code", "kvColorSpace=\"9\"", "kvColorSpace=\"1\""},
               {"a device colour of the XYZ code", "kvColorSpace=\"9\"", "kvColorSpace=\"0\""}};
  // The numbers of a colour damaged: the last colour of the space given
  // keeps only its first numbers.
  const struct {
    const char* what;
    QByteArray space;
    int kept;
  } cut[] = {{"a measured Lab of two numbers", "kvColorSpace=\"1\"", 2},
             {"a measured Lab of one number", "kvColorSpace=\"1\"", 1},
             {"a measured Lab of no numbers", "kvColorSpace=\"1\"", 0},
             {"a CMYK device colour of three numbers", "kvColorSpace=\"9\"", 3}};
  struct Damage {
    QString what;
    QByteArray bytes;
  };
  QVector<Damage> damages;
  for (const auto& c : cases) {
    QByteArray damaged = whole;
    // The last one of the file: a colour of the last patch.
    const int at = damaged.lastIndexOf(c.from);
    ASSERT_GE(at, 0);
    damaged.replace(at, c.from.size(), c.to);
    damages.append({c.what, damaged});
  }
  for (const auto& c : cut) {
    QByteArray damaged = whole;
    const int at = damaged.lastIndexOf(c.space);
    ASSERT_GE(at, 0);
    const int open = damaged.indexOf("<kvColorData>", at) + int(strlen("<kvColorData>"));
    const int close = damaged.indexOf("</kvColorData>", open);
    ASSERT_GT(close, open) << c.what;
    const QList<QByteArray> numbers = damaged.mid(open, close - open).simplified().split(' ');
    ASSERT_GT(numbers.size(), c.kept) << c.what;
    damaged.replace(open, close - open, numbers.mid(0, c.kept).join(' '));
    damages.append({c.what, damaged});
  }
  for (const Damage& c : damages) {
    SCOPED_TRACE(c.what.toStdString());
    const QByteArray& damaged = c.bytes;
    vdt::test::writeFile(sessions + "/2__Damaged__.xml", damaged);
    Receiver receiver;
    RebuildProfileSelectionWindow w(&receiver);
    QStringList told;
    w.showMessage = [&](const QString& m) { told << m; };
    const int row = rowOf(w, "Damaged");
    ASSERT_GE(row, 0);
    w.theList->selectRow(row);
    w.theSelectButton_Action();
    EXPECT_FALSE(receiver.session);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The session file \"2__Damaged__.xml\" is damaged and cannot be used: patch "))
        << told[0].toStdString();
    EXPECT_EQ(w.CallingWidget, &receiver);
    EXPECT_EQ(vdt::test::readFile(sessions + "/2__Damaged__.xml"), damaged);
  }
}

TEST_F(RebuildWindow, DeleteConfirmsThenMovesToTheTrashAndKeepsTheRowWhenThatFails) {
  writeSession("5__Delete Me__.xml");
  Receiver receiver;
  RebuildProfileSelectionWindow w(&receiver);
  QStringList told, trashed;
  bool answer = false;
  bool trashWorks = false;
  w.confirm = [&](const QString& m) {
    EXPECT_TRUE(m.startsWith("Are you sure you want to delete this profile session file?"));
    return answer;
  };
  w.moveToTrash = [&](const QString& path) {
    trashed << path;
    return trashWorks && QFile::remove(path);
  };
  w.showMessage = [&](const QString& m) { told << m; };
  w.theList->selectRow(0);
  w.theDeleteButton_Action();  // answered Cancel
  EXPECT_EQ(w.theList->rowCount(), 1);
  EXPECT_TRUE(trashed.isEmpty());
  answer = true;
  w.theDeleteButton_Action();  // the Trash refuses
  EXPECT_EQ(w.theList->rowCount(), 1);
  EXPECT_EQ(told.size(), 1);
  EXPECT_TRUE(QFile::exists(sessions + "/5__Delete Me__.xml"));
  trashWorks = true;
  w.theDeleteButton_Action();
  EXPECT_EQ(w.theList->rowCount(), 0);
  EXPECT_FALSE(w.theSelectButton->isEnabled());
  EXPECT_FALSE(w.theDeleteButton->isEnabled());
}

TEST_F(RebuildWindow, AnEmptyOrMissingFolderListsNothing) {
  Receiver receiver;
  RebuildProfileSelectionWindow w(&receiver);
  EXPECT_EQ(w.theList->rowCount(), 0);
  w.theCanceLbutton_Action();
  EXPECT_EQ(w.CallingWidget, nullptr);
  EXPECT_FALSE(receiver.session);
}
