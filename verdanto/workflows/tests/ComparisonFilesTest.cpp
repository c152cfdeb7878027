// A sample saved to a colour file and loaded again, into either sample.
#include "CompareFixture.h"

#include "Extensions.h"
#include "Localize.h"
#include "SelfValidating.h"
#include "TestSupport.h"
#include "kvLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace comparetest;

namespace {

// Saves and loads samples through the panel's two file actions, with the file dialogs answered in
// advance by openAnswer and saveAnswer. A colour file is an XML dictionary whose entries l, a and
// b hold the texts of the three fields. The panel remembers one file name for each sample and
// suggests it at the next save. The tests check the fields, the file on disk, the remembered names
// and the messages after success, cancelling and failure.
class ComparisonFilesTest : public CompareTest {
 protected:
  void SetUp() override {
    CompareTest::SetUp();
    colours = QDir(QDir(Extensions::getDocumentsFolder()).filePath(QStringLiteral("Colors"))).absolutePath();
    // The folder is made here because most tests write their own files into it before the panel
    // has opened a dialog.
    QDir().mkpath(colours);
  }
  QString colourFile(const QString& name) const { return QDir(colours).filePath(name); }
  // An ASSERT can only return from a void function, and it ends this helper, not the test that
  // called it. An existing file is overwritten.
  static void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QString colours;
};

TEST_F(ComparisonFilesTest, ASampleSavedFromOneLoadsIntoTheOtherUnchanged) {
  openPanel();
  panel->L1()->setText(QStringLiteral("52.30"));
  panel->A1()->setText(QStringLiteral("-3.20"));
  panel->B1()->setText(QStringLiteral("17.00"));
  saveAnswer = colourFile(QStringLiteral("Swatch.verdantocolor"));
  panel->saveColour_Action(0);
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  const auto dict = Extensions::XMLFileToDict(saveAnswer);
  ASSERT_TRUE(dict.has_value());
  // The lists are compared in order, so the entries have to be written as l, a, b.
  EXPECT_EQ(dict->keys(), QStringList({"l", "a", "b"}));
  // The entry holds the field's text, not a number; otherwise the last zero would be lost and the
  // other sample would not match character for character.
  EXPECT_EQ(dict->value("l").toString(), QStringLiteral("52.30"));
  EXPECT_EQ(dict->value("a").toString(), QStringLiteral("-3.20"));
  EXPECT_EQ(dict->value("b").toString(), QStringLiteral("17.00"));
  // Only the file's name is remembered, without its folder.
  EXPECT_EQ(panel->colour1FileName, QStringLiteral("Swatch.verdantocolor"));

  openAnswer = saveAnswer;
  panel->loadColour_Action(1);
  EXPECT_EQ(sampleTexts(1), sampleTexts(0));
  EXPECT_EQ(panel->colour2FileName, QStringLiteral("Swatch.verdantocolor"));
  EXPECT_EQ(panel->DeltaE2000()->text(), QStringLiteral("0.00"));
  EXPECT_EQ(panel->DeltaLDescription()->text(), Localize::klIdentical());

  // And back from sample 2 into sample 1.
  panel->L2()->setText(QStringLiteral("61.5"));
  saveAnswer = colourFile(QStringLiteral("Second.verdantocolor"));
  panel->saveColour_Action(1);
  openAnswer = saveAnswer;
  panel->loadColour_Action(0);
  EXPECT_EQ(sampleTexts(0), QStringList({"61.5", "-3.20", "17.00"}));
}

TEST_F(ComparisonFilesTest, TheDialogsStartInColorsAndSuggestTheRememberedName) {
  // With the whole documents folder gone, the panel has to make Colors itself before it shows the
  // dialog.
  QDir(Extensions::getDocumentsFolder()).removeRecursively();
  openPanel();
  panel->saveColour_Action(0);  // cancelled
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_TRUE(QFileInfo(colours).isDir());
  EXPECT_EQ(QDir(saveRequests[0].folder).absolutePath(), colours);
  EXPECT_EQ(saveRequests[0].suggestedName, Localize::klUntitled() + QStringLiteral(".verdantocolor"));
  EXPECT_TRUE(saveRequests[0].filter.contains(QStringLiteral("*.verdantocolor")));

  // The single entry l is enough for the file to load and its name to be remembered.
  write(colourFile(QStringLiteral("Kept.verdantocolor")),
        R"(<?xml version="1.0"?><dictionary><entry key="l" value="40"/></dictionary>)");
  openAnswer = colourFile(QStringLiteral("Kept.verdantocolor"));
  panel->loadColour_Action(1);
  ASSERT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(QDir(openRequests[0].folder).absolutePath(), colours);
  // saveAnswer is still empty, so both saves are cancelled and only their requests count. Sample 2
  // suggests the loaded name, while sample 1 has none and falls back to the untitled one.
  panel->saveColour_Action(1);
  panel->saveColour_Action(0);
  ASSERT_EQ(saveRequests.size(), 3u);
  EXPECT_EQ(saveRequests[1].suggestedName, QStringLiteral("Kept.verdantocolor"));
  EXPECT_EQ(saveRequests[2].suggestedName, Localize::klUntitled() + QStringLiteral(".verdantocolor"));
}

TEST_F(ComparisonFilesTest, KeysInAnyCaseAndMissingKeys) {
  openPanel();
  write(colourFile(QStringLiteral("Capitals.verdantocolor")),
        R"(<?xml version="1.0"?><dictionary><entry key="L" value="33.10"/><entry key="A" value="4.00"/>)"
        R"(<entry key="B" value="-5.00"/></dictionary>)");
  openAnswer = colourFile(QStringLiteral("Capitals.verdantocolor"));
  panel->loadColour_Action(0);
  EXPECT_EQ(sampleTexts(0), QStringList({"33.10", "4.00", "-5.00"}));

  // The blank value of a counts as missing, so a* keeps the 4.00 from the file before, while 20
  // and 9 are taken as they are written.
  write(colourFile(QStringLiteral("NoA.verdantocolor")),
        R"(<?xml version="1.0"?><dictionary><entry key="l" value="20"/><entry key="a" value="  "/>)"
        R"(<entry key="b" value="9"/></dictionary>)");
  openAnswer = colourFile(QStringLiteral("NoA.verdantocolor"));
  panel->loadColour_Action(0);
  EXPECT_EQ(sampleTexts(0), QStringList({"20", "4.00", "9"}));
}

TEST_F(ComparisonFilesTest, AnUnreadableFileKeepsTheFields) {
  openPanel();
  panel->L1()->setText(QStringLiteral("12"));
  const QStringList before = sampleTexts(0);
  // The text breaks off inside a tag, so it cannot be parsed, and then the name is not remembered
  // either.
  write(colourFile(QStringLiteral("Broken.verdantocolor")), "<dictionary><entry key=");
  openAnswer = colourFile(QStringLiteral("Broken.verdantocolor"));
  panel->loadColour_Action(0);
  EXPECT_EQ(sampleTexts(0), before);
  EXPECT_TRUE(panel->colour1FileName.isEmpty());
  // Well-formed, but no dictionary: nothing changes, the name is remembered.
  write(colourFile(QStringLiteral("Other.verdantocolor")), "<?xml version=\"1.0\"?><other/>");
  openAnswer = colourFile(QStringLiteral("Other.verdantocolor"));
  panel->loadColour_Action(0);
  EXPECT_EQ(sampleTexts(0), before);
  EXPECT_EQ(panel->colour1FileName, QStringLiteral("Other.verdantocolor"));
  openAnswer.clear();
  panel->loadColour_Action(0);  // cancelled
  EXPECT_EQ(sampleTexts(0), before);
  // None of the three loads says anything: neither the broken file, nor the one without a
  // dictionary, nor the cancelled dialog.
  EXPECT_TRUE(shownMessages.isEmpty());
}

TEST_F(ComparisonFilesTest, SavingReplacesAFileWholeAndAFailedWriteKeepsItAndSaysSo) {
  openPanel();
  saveAnswer = colourFile(QStringLiteral("Over.verdantocolor"));
  write(saveAnswer, R"(<?xml version="1.0"?><dictionary><entry key="x" value="1"/></dictionary>)");
  panel->saveColour_Action(0);
  const auto dict = Extensions::XMLFileToDict(saveAnswer);
  ASSERT_TRUE(dict.has_value());
  // The old entry x is gone, so the file is replaced and not merged with what it held.
  EXPECT_EQ(dict->keys(), QStringList({"l", "a", "b"}));
  EXPECT_TRUE(shownMessages.isEmpty());

  // A folder in place of the file: the write fails and nothing is lost.
  const QString blocked = colourFile(QStringLiteral("Blocked.verdantocolor"));
  // The folder is not empty, so it cannot simply make way for a file of the same name.
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  saveAnswer = blocked;
  panel->saveColour_Action(1);
  EXPECT_EQ(shownMessages, QStringList{Localize::klCannotWriteToDirectory()});
  EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
  // A failed save leaves the remembered name as it was, here empty.
  EXPECT_TRUE(panel->colour2FileName.isEmpty());
}

// A sample whose file would not read back as the fields is a failed save
// that says why: the file that was there stays and the remembered name does
// not change. Mended, the same sample saves and loads into the other.
TEST_F(ComparisonFilesTest, ASampleThatDoesNotReadBackIsToldAndKeepsTheFileThatWasThere) {
  openPanel();
  saveAnswer = colourFile(QStringLiteral("Kept.verdantocolor"));
  const QByteArray before = R"(<?xml version="1.0"?><dictionary><entry key="l" value="1"/></dictionary>)";
  write(saveAnswer, before);
  // Half of a character pair, which no UTF-8 file holds.
  panel->L1()->setText(QStringLiteral("52.3") + QChar(0xD800));
  // The other two fields are sound, so the message has to name l as the entry that differs.
  panel->A1()->setText(QStringLiteral("-3.2"));
  panel->B1()->setText(QStringLiteral("17"));
  panel->saveColour_Action(0);
  ASSERT_EQ(shownMessages.size(), 1);
  EXPECT_TRUE(shownMessages[0].startsWith(QStringLiteral("The colour could not be saved: ") + saveAnswer +
                                          QStringLiteral(" does not read back as its entries: its entry \"l\" reads")))
      << shownMessages[0].toStdString();
  EXPECT_EQ(vdt::test::readFile(saveAnswer), before);
  EXPECT_TRUE(panel->colour1FileName.isEmpty());
  // Hidden files are listed too, so a temporary file left behind by the failed save would show up
  // here.
  EXPECT_EQ(QDir(colours).entryList(QDir::Files | QDir::Hidden), QStringList{"Kept.verdantocolor"});

  // The messages pile up over a test, so the first one has to go before the second save can be
  // seen to be silent.
  shownMessages.clear();
  panel->L1()->setText(QStringLiteral("52.3"));
  panel->saveColour_Action(0);
  EXPECT_TRUE(shownMessages.isEmpty());
  openAnswer = saveAnswer;
  panel->loadColour_Action(1);
  EXPECT_EQ(sampleTexts(1), QStringList({"52.3", "-3.2", "17"}));
}

} // namespace
