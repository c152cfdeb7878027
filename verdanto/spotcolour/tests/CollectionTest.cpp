// Collections and their files in the user's spot folder.
#include "SpotFixture.h"

#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace spottest;

namespace {
// What a collection without colours looks like on disk. The tests trim the file's text before
// comparing, so white space at its end does not matter.
const char* const kEmptyFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ColourCollection/>";
} // namespace

using Collection = SpotTest;

TEST_F(Collection, NewCollectionIsWrittenAtOnceInTheSpotFolder) {
  ColourCollection c(QStringLiteral("Spot Reds"));
  EXPECT_TRUE(ColourCollection::spotFolder().endsWith("/Libraries/spot"));
  // The location is set by the constructor, and the file is already there without any call to
  // Save.
  EXPECT_EQ(c.getLocation().filePath(), spotFile("Spot Reds"));
  EXPECT_EQ(fileText(spotFile("Spot Reds")).trimmed(), kEmptyFile);
  EXPECT_FALSE(c.isDirty());
}

TEST_F(Collection, NewCollectionNeverReplacesAnExistingFile) {
  QDir().mkpath(ColourCollection::spotFolder());
  vdt::test::writeFile(spotFile("Brand"), "precious");
  // The refusal rests on the file being there, not on what it holds: "precious" is not even XML.
  // The check below shows that it comes before any write.
  EXPECT_THROW(ColourCollection(QStringLiteral("Brand")), ColourCollection::NameRefusedException);
  EXPECT_EQ(fileText(spotFile("Brand")), "precious");
}

TEST_F(Collection, NamesThatLeaveTheFolderAreRefused) {
  // Each of these would give a file outside the spot folder, in a subfolder of it, or one whose
  // name starts with a dot.
  for (const QString& name : {QString(), QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral(".."),
                              QStringLiteral(".hidden")}) {
    EXPECT_THROW(ColourCollection{name}, ColourCollection::NameRefusedException) << name.toStdString();
  }
  // Hidden files are listed too, because on Unix a stray ".xml" or ".hidden.xml" would otherwise
  // go unseen.
  EXPECT_EQ(QDir(ColourCollection::spotFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_FALSE(QFileInfo::exists(ColourCollection::spotFolder() + "/../evil.xml"));
}

TEST_F(Collection, ColoursRoundTripInOrder) {
  {
    // The first two colours are added with false and wait in memory; the third is added with true,
    // and that one save writes all three. The inner scope ends the collection before the file is
    // read, so the checks below depend on the file alone.
    ColourCollection c(QStringLiteral("Brand Blues"));
    c.addNamedColour(named("Deep", 20, 10, -50), false);
    // An empty name must survive as empty, and the last argument marks the colour as auto-named.
    // 60.125 and -0.5 are exact in binary, so the coordinates can be compared without a tolerance.
    c.addNamedColour(named("", 60.125, -0.5, -30, true), false);
    c.addNamedColour(named("Sky", 80, -5, -20), true);
  }
  const QString text = fileText(spotFile("Brand Blues"));
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  // Pins the stored form: names of elements and attributes, their order, and whole numbers written
  // without decimals.
  EXPECT_TRUE(text.contains("<kvNamedColour CollectionName=\"Deep\" AutoNamed=\"false\"><kvColorRef kvColorSpace=\"1\">"
                            "<kvColorData>20 10 -50</kvColorData></kvColorRef></kvNamedColour>"))
      << text.toStdString();

  ColourCollection back{QFileInfo(spotFile("Brand Blues"))};
  EXPECT_EQ(back.GetName(), "Brand Blues");
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.GetItemAtIndex(0)->getName(), "Deep");
  EXPECT_EQ(back.GetItemAtIndex(1)->getName(), "");
  EXPECT_TRUE(back.GetItemAtIndex(1)->isAutoNamed());
  EXPECT_EQ(back.GetItemAtIndex(1)->getLab()->getCoordinates(), (QVector<double>{60.125, -0.5, -30}));
  EXPECT_EQ(back.GetItemAtIndex(2)->getName(), "Sky");
  EXPECT_FALSE(back.isDirty());
  // An index outside the range gives a null pointer here, on either side: with three colours, -1
  // and 3. Replacing a colour outside the range throws instead.
  EXPECT_FALSE(back.GetItemAtIndex(-1));
  EXPECT_FALSE(back.GetItemAtIndex(3));
  EXPECT_EQ(back.GetItemAtIndex(0), back.GetItemAtIndex(0));  // the stored colour, not a copy
}

TEST_F(Collection, ReaderIgnoresCaseWhitespaceAndForeignNodes) {
  QDir().mkpath(ColourCollection::spotFolder());
  // Element names are matched without regard to case, and so is the value TRUE. The comment, the
  // extra attribute and the <other/> element are passed over, and the spaces around and between
  // the numbers do not count. The second colour has no AutoNamed at all and is still read.
  vdt::test::writeFile(spotFile("Loose"),
                       "<?xml version='1.0'?>\n<!-- c -->\n<colourcollection extra='1'>\n"
                       "  <other/>\n"
                       "  <KVNAMEDCOLOUR CollectionName='One' AutoNamed='TRUE'>\n"
                       "    <KVCOLORREF kvColorSpace='1'><KVCOLORDATA>  50   -2.5  10  </KVCOLORDATA></KVCOLORREF>\n"
                       "  </KVNAMEDCOLOUR>\n"
                       "  <kvNamedColour CollectionName='Two'><kvColorRef kvColorSpace='1'>"
                       "<kvColorData>1 2 3</kvColorData></kvColorRef></kvNamedColour>\n"
                       "</colourcollection>\n");
  ColourCollection c{QFileInfo(spotFile("Loose"))};
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.GetItemAtIndex(0)->getName(), "One");
  EXPECT_TRUE(c.GetItemAtIndex(0)->isAutoNamed());
  EXPECT_EQ(c.GetItemAtIndex(0)->getLab()->getCoordinates(), (QVector<double>{50, -2.5, 10}));
  EXPECT_EQ(c.GetItemAtIndex(1)->getName(), "Two");
}

TEST_F(Collection, MissingFileIsCreatedEmpty) {
  // This file lies outside the spot folder: a collection opened by path may live anywhere and
  // takes its name from the file, here "Colors" from "Colors.xml".
  const QString path = vdt::test::makeTempFolder("viewer") + "/Colors.xml";
  ColourCollection c{QFileInfo(path)};
  EXPECT_EQ(c.GetName(), "Colors");
  EXPECT_EQ(fileText(path).trimmed(), kEmptyFile);
}

TEST_F(Collection, DamagedFilesOpenEmptyAndAreNeverOverwritten) {
  QDir().mkpath(ColourCollection::spotFolder());
  // Only the file that is not well-formed leaves the collection without a name. "Foreign" has
  // another root element and no Name attribute, so its name comes from the file name.
  const struct {
    const char* name;
    const char* content;
    const char* expectedName;
  } cases[] = {{"Broken", "<ColourCollection><kvNamedColour", ""},
               {"Foreign", "<Palette><kvNamedColour CollectionName='x'/></Palette>", "Foreign"},
               // A colour value that is no finite number: the file is not read as 0 or infinity.
               {"NaN", "<ColourCollection Name='NaN'><kvNamedColour CollectionName='a'><kvColorRef kvColorSpace='1'>"
                       "<kvColorData>50 nan 0</kvColorData></kvColorRef></kvNamedColour></ColourCollection>", "NaN"},
               {"Infinity", "<ColourCollection Name='Infinity'><kvNamedColour CollectionName='a'><kvColorRef "
                            "kvColorSpace='1'><kvColorData>50 1 inf</kvColorData></kvColorRef></kvNamedColour>"
                            "</ColourCollection>", "Infinity"},
               {"Semicolon", "<ColourCollection Name='Semicolon'><kvNamedColour CollectionName='a'><kvColorRef "
                             "kvColorSpace='1'><kvColorData>50;5 1 2</kvColorData></kvColorRef></kvNamedColour>"
                             "</ColourCollection>", "Semicolon"}};
  for (const auto& c : cases) {
    vdt::test::writeFile(spotFile(c.name), c.content);
    ColourCollection col{QFileInfo(spotFile(c.name))};
    EXPECT_EQ(col.GetName(), c.expectedName);
    EXPECT_EQ(col.Count(), 0);
    EXPECT_FALSE(col.isDirty());
    // Nothing is taken that could not be saved, and no save answers as if
    // it had written.
    EXPECT_THROW(col.addNamedColour(named("New", 50, 0, 0), true), vdt::shell::SaveFailedException) << c.name;
    // The refused colour is not held in memory either. A write that fails on the way to disk is
    // different: there the collection stays dirty.
    EXPECT_EQ(col.Count(), 0);
    EXPECT_THROW(col.Save(true), vdt::shell::SaveFailedException) << c.name;
    // With false, Save writes only a dirty collection. This one is clean, so the call returns
    // quietly where Save(true) has to throw.
    col.Save(false);  // nothing to write
    EXPECT_EQ(fileText(spotFile(c.name)), c.content) << c.name;
  }
  // The nameless one never becomes ".xml".
  EXPECT_FALSE(QFileInfo::exists(spotFile("")));
}

// A colour whose value is no colour (numbers missing, a colour space that
// is no number) is not read as one without value, or as XYZ: the collection
// reads up to it, names it by its place and name (the file is one line),
// and is kept byte for byte through the next change.
TEST_F(Collection, AColourThatIsNoColourKeepsTheCollectionAsItIs) {
  QDir().mkpath(ColourCollection::spotFolder());
  // Only the kvColorRef part changes from case to case; it is set between two good colours below.
  const struct {
    const char* what;
    const char* colour;
  } cases[] = {
      {"two of three numbers", "<kvColorRef kvColorSpace=\"1\"><kvColorData>50 1</kvColorData></kvColorRef>"},
      {"space nan", "<kvColorRef kvColorSpace=\"nan\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space empty", "<kvColorRef kvColorSpace=\"\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space --5", "<kvColorRef kvColorSpace=\"--5\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space inf", "<kvColorRef kvColorSpace=\"inf\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space missing", "<kvColorRef><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space misspelt", "<kvColorRef kvColorSpacf=\"1\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      // A collection holds L*a*b* colours only: a code damaged to another
      // space's (12, spectral) makes no colour of the collection.
      {"space 12", "<kvColorRef kvColorSpace=\"12\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
      {"space 0", "<kvColorRef kvColorSpace=\"0\"><kvColorData>50 1 2</kvColorData></kvColorRef>"},
  };
  const QByteArray good = "<kvColorRef kvColorSpace=\"1\"><kvColorData>50 1 2</kvColorData></kvColorRef>";
  for (const auto& c : cases) {
    // The damaged colour stands second of three. "After" is readable, yet Count is 1, because
    // reading stops at the first colour that fails and does not skip it.
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ColourCollection>"
                               "<kvNamedColour CollectionName=\"Kept\" AutoNamed=\"false\">" + good +
                               "</kvNamedColour><kvNamedColour CollectionName=\"Harbour\" AutoNamed=\"false\">" +
                               c.colour + "</kvNamedColour><kvNamedColour CollectionName=\"After\" AutoNamed=\"false\">" +
                               good + "</kvNamedColour></ColourCollection>\n";
    vdt::test::writeFile(spotFile("Damaged"), content);
    ColourCollection col{QFileInfo(spotFile("Damaged"))};
    ASSERT_EQ(col.Count(), 1) << c.what;
    EXPECT_EQ(col.GetItemAtIndex(0)->getName(), "Kept");
    // keptAsItIs gives the reason as text for the user. The total of 3 includes the colours that
    // were not read, so the message tells how much is still in the file.
    const QString told = col.keptAsItIs();
    EXPECT_TRUE(told.startsWith("Only 1 of the 3 colours of the collection \"Damaged\" could be read: colour 2 "
                                "(\"Harbour\") of \"Damaged.xml\" could not be read ("))
        << c.what << ": " << told.toStdString();
    // The colour space by its name.
    if (QByteArray(c.what) == "two of three numbers")
      EXPECT_TRUE(told.contains("which is no complete colour of colour space Lab)")) << told.toStdString();
    // This code does name a colour space, so the message tells which one it is instead of calling
    // the colour incomplete.
    if (QByteArray(c.what) == "space 12")
      EXPECT_TRUE(told.contains("is a colour of colour space Spectral, not Lab)")) << told.toStdString();
    // The new colour is a good one, but a save now would write "Kept" and "New" and lose "Harbour"
    // and "After" from the file.
    EXPECT_THROW(col.addNamedColour(named("New", 70, 0, 0), true), vdt::shell::SaveFailedException) << c.what;
    EXPECT_THROW(col.Save(true), vdt::shell::SaveFailedException) << c.what;
    // Compared as raw bytes, so even a rewrite with the same meaning but other spacing would show.
    EXPECT_EQ(vdt::test::readFile(spotFile("Damaged")), content) << c.what;
  }
}

TEST_F(Collection, ColourWithoutValueDoesNotBreakASave) {
  QDir().mkpath(ColourCollection::spotFolder());
  // "Lost" has no kvColorRef at all. That is read as a colour without value and does not lock the
  // file, unlike a kvColorRef that is there but damaged.
  vdt::test::writeFile(spotFile("Partial"),
                       "<ColourCollection><kvNamedColour CollectionName='Lost'/><kvNamedColour CollectionName='Kept'>"
                       "<kvColorRef kvColorSpace='1'><kvColorData>50 1 2</kvColorData></kvColorRef></kvNamedColour>"
                       "</ColourCollection>");
  {
    ColourCollection c{QFileInfo(spotFile("Partial"))};
    ASSERT_EQ(c.Count(), 2);
    c.addNamedColour(named("Added", 70, 0, 0), true);
  }
  ColourCollection back{QFileInfo(spotFile("Partial"))};
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.GetItemAtIndex(0)->getName(), "Lost");
  // The colour keeps its place and its name through the save, and its Lab value is null. Code that
  // walks a collection has to check getLab before using it.
  EXPECT_FALSE(back.GetItemAtIndex(0)->getLab());
  EXPECT_EQ(back.GetItemAtIndex(1)->getName(), "Kept");
  EXPECT_EQ(back.GetItemAtIndex(2)->getName(), "Added");
}

TEST_F(Collection, DirtyAndForceRules) {
  ColourCollection c(QStringLiteral("Rules"));
  c.addNamedColour(named("A", 50, 0, 0), true);
  const QString path = spotFile("Rules");
  // Overwriting the file behind the collection's back makes any later save visible: as long as the
  // text is "marker", nothing has been written.
  vdt::test::writeFile(path, "marker");
  c.Save(false);  // clean: nothing written
  EXPECT_EQ(fileText(path), "marker");
  // Forced, the save writes what is in memory even though the collection is clean, and does not
  // mind that the file was changed by someone else.
  c.Save(true);
  EXPECT_TRUE(fileText(path).contains("CollectionName=\"A\""));

  vdt::test::writeFile(path, "marker");
  // With one colour, Count() is 1 and so the first index outside. Passing true does not force a
  // save when nothing was removed.
  c.removeColourAtIndex(c.Count(), true);  // outside: nothing at all
  c.removeColourAtIndex(-1, true);
  EXPECT_EQ(c.Count(), 1);
  EXPECT_FALSE(c.isDirty());
  EXPECT_EQ(fileText(path), "marker");

  c.addNamedColour(named("B", 60, 0, 0), false);
  EXPECT_TRUE(c.isDirty());
  EXPECT_EQ(fileText(path), "marker");
  // One save covers all pending changes: "B", added with false above, goes to disk together with
  // "C", and the collection is clean again.
  c.replaceNamedColorAtIndex(0, named("C", 40, 0, 0), true);
  EXPECT_FALSE(c.isDirty());
  EXPECT_TRUE(fileText(path).contains("CollectionName=\"C\""));
  // There are two colours now, so index 2 is outside. Replacing throws where removing does
  // nothing.
  EXPECT_THROW(c.replaceNamedColorAtIndex(2, named("D", 40, 0, 0), true), vdt::shell::OutOfRangeException);
  c.removeColourAtIndex(0, true);
  EXPECT_FALSE(fileText(path).contains("CollectionName=\"C\""));
}

TEST_F(Collection, NothingIsWrittenAfterDelete) {
  ColourCollection c(QStringLiteral("Gone"));
  // The object outlives its file. Names and colours can still be changed in memory, but from here
  // on no call brings a file back.
  c.Delete();
  c.SetName("Still Gone");
  EXPECT_EQ(c.GetName(), "Still Gone");
  EXPECT_FALSE(QFileInfo::exists(spotFile("Still Gone")));
  EXPECT_FALSE(QFileInfo::exists(spotFile("Gone")));
  c.addNamedColour(named("A", 50, 0, 0), true);
  // Even a forced save writes nothing and does not throw, in contrast to a collection kept as it
  // is after a damaged read.
  c.Save(true);
  EXPECT_EQ(c.Count(), 1);
  EXPECT_FALSE(QFileInfo::exists(spotFile("Gone")));
  EXPECT_FALSE(QFileInfo::exists(spotFile("Still Gone")));
}

TEST_F(Collection, RenameMovesTheFileAndKeepsItsContent) {
  ColourCollection c(QStringLiteral("Spot Reds"));
  c.addNamedColour(named("Red", 50, 60, 40), true);
  // Taken after the colour has been saved, so the comparison below shows that the renamed file
  // holds the same text.
  const QString content = fileText(spotFile("Spot Reds"));
  c.SetName("Reds");
  EXPECT_EQ(c.GetName(), "Reds");
  EXPECT_FALSE(QFileInfo::exists(spotFile("Spot Reds")));
  EXPECT_EQ(fileText(spotFile("Reds")), content);
  c.SetName("REDS");  // same name but for case: nothing
  EXPECT_EQ(c.GetName(), "Reds");
  EXPECT_TRUE(QFileInfo::exists(spotFile("Reds")));
  // The location moves along with the name: a later save goes to "Reds.xml" and does not bring
  // "Spot Reds.xml" back.
  c.addNamedColour(named("Pink", 80, 30, 0), true);
  EXPECT_TRUE(fileText(spotFile("Reds")).contains("Pink"));
}

TEST_F(Collection, RefusedOrFailedRenameKeepsNameAndFile) {
  ColourCollection c(QStringLiteral("Mine"));
  // Made directly on disk, with no collection open on it; the file alone is enough to make the
  // name taken.
  vdt::test::writeFile(spotFile("Taken"), "other");
  // Three reasons for one kind of refusal: the name is in use, leads out of the folder, or is
  // empty. All are found before the file is touched.
  EXPECT_THROW(c.SetName("Taken"), ColourCollection::NameRefusedException);
  EXPECT_THROW(c.SetName("../Up"), ColourCollection::NameRefusedException);
  EXPECT_THROW(c.SetName(""), ColourCollection::NameRefusedException);
  EXPECT_EQ(c.GetName(), "Mine");
  EXPECT_EQ(fileText(spotFile("Taken")), "other");

  EXPECT_TRUE(QFileInfo::exists(spotFile("Mine")));

  // The file went away behind the collection's back: the rename fails and says so.
  QFile::remove(spotFile("Mine"));
  // The name itself is allowed, so this is a failed save and not a refused name; callers can tell
  // the two apart by the exception type.
  EXPECT_THROW(c.SetName("Other"), vdt::shell::SaveFailedException);
  EXPECT_EQ(c.GetName(), "Mine");
  // Name and location change only once the file has moved. If one of them ran ahead, the next save
  // would go to a file that does not match the collection's name.
  EXPECT_EQ(c.getLocation().filePath(), spotFile("Mine"));
  EXPECT_FALSE(QFileInfo::exists(spotFile("Other")));
}

TEST_F(Collection, FailedWriteRaisesAndStaysDirty) {
  ColourCollection c(QStringLiteral("Locked"));
  const QString before = fileText(spotFile("Locked"));
  // A place that cannot be written: a file stands where its folder should be.
  const QString blocker = vdt::test::makeTempFolder("blocked") + "/notafolder";
  vdt::test::writeFile(blocker, "x");
  // Only points the collection at another path; the file already written in the spot folder stays
  // there and is compared at the end.
  c.setLocation(QFileInfo(blocker + "/Locked.xml"));
  EXPECT_THROW(c.addNamedColour(named("A", 50, 0, 0), true), vdt::shell::SaveFailedException);
  // Staying dirty keeps the change pending, so a later save still has something to write.
  EXPECT_TRUE(c.isDirty());
  EXPECT_EQ(fileText(blocker), "x");
  EXPECT_EQ(fileText(spotFile("Locked")), before);
}

// A change whose file would not read back as the collection is a failed save
// that says why: the file keeps the colours it held and the collection stays
// dirty. Mended, the same colours are saved and read back in their places.
TEST_F(Collection, AChangeThatDoesNotReadBackFailsAndKeepsTheFile) {
  const QChar half(0xD800);  // half of a character pair, which no UTF-8 file holds
  // The two names fail in different ways. The half pair makes a file that is no XML at all. The
  // control character gives a file that can be read, but the name comes back as "Deep", one
  // character short of the name in memory.
  const struct {
    const char* what;
    kvNamedColourPtr colour;
    const char* told;
  } cases[] = {
      {"a name cut in half a character", named(QStringLiteral("Deep") + half, 20, 10, -50), "is not well-formed XML"},
      {"a name holding a control character", named(QStringLiteral("Deep") + QChar(0x01), 20, 10, -50),
       ") reads with the name \"Deep\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case uses the same name, and the constructor refuses a name whose file exists, so
    // the file of the first case has to go.
    QFile::remove(spotFile("Kept"));
    ColourCollection collection(QStringLiteral("Kept"));
    // A good save first, so there is a valid file whose text can be compared after the failed one.
    collection.addNamedColour(named("Sky", 80, -5, -20), true);
    const QString before = fileText(spotFile("Kept"));
    // Caught by hand because the message is checked as well as the type. It has to name the file,
    // the collection and what read back differently.
    try {
      collection.addNamedColour(c.colour, true);
      ADD_FAILURE() << "the save succeeded";
    } catch (const vdt::shell::ReadBackFailedException& e) {
      const QString told = QString::fromUtf8(e.what());
      EXPECT_TRUE(told.contains(spotFile("Kept") + " does not read back as the collection \"Kept\": ")) << e.what();
      EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << e.what();
    }
    EXPECT_TRUE(collection.isDirty());
    EXPECT_EQ(fileText(spotFile("Kept")), before);
    // Hidden files are included, so a half-written or temporary file left behind by the failed
    // save would show up here.
    EXPECT_EQ(QDir(ColourCollection::spotFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kept.xml"});

    // The colour that failed is still in the collection, at index 1 behind "Sky", so it can be
    // replaced in place. The save that follows clears the dirty state.
    collection.replaceNamedColorAtIndex(1, named("Deep", 20.125, 10, -50), true);
    EXPECT_FALSE(collection.isDirty());
    ColourCollection back{QFileInfo(spotFile("Kept"))};
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItemAtIndex(0)->getName(), "Sky");
    EXPECT_EQ(back.GetItemAtIndex(0)->getLab()->getCoordinates(), (QVector<double>{80, -5, -20}));
    EXPECT_EQ(back.GetItemAtIndex(1)->getName(), "Deep");
    EXPECT_EQ(back.GetItemAtIndex(1)->getLab()->getCoordinates(), (QVector<double>{20.125, 10, -50}));
  }
}
