// Dictionary-XML files: what is written, what is read back, and that a failed
// save keeps the previous file.
#include "Errors.h"
#include "Extensions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using Extensions::Dictionary;

namespace {
// Runs makeTempFolder on every call, so a test that saves and then reads keeps the returned path
// in a variable and passes that same path to both.
QString tempFile(const char* name) { return vdt::test::makeTempFolder() + "/" + name; }

// Goes through a file on disk because XMLFileToDict takes a path, not text. The optional keeps two
// results apart: no value for a rejected file, and a dictionary with count 0 for a valid one
// without entries.
std::optional<Dictionary> readText(const QByteArray& xml) {
  const QString f = tempFile("d.xml");
  vdt::test::writeFile(f, xml);
  return Extensions::XMLFileToDict(f);
}
} // namespace

TEST(DictionaryXml, EmptyDictionaryRoundTripsAsEmptyNotNone) {
  const QString f = tempFile("empty.xml");
  Dictionary d;
  Extensions::DictToFile(&d, f);
  auto back = Extensions::XMLFileToDict(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->count(), 0);
}

TEST(DictionaryXml, KeysLowerCasedValuesAsTextBlankValuesDropped) {
  Dictionary d;
  d.setValue("LastUsedWorkflow", "Profile");
  d.setValue("Count", QVariant(qlonglong(5)));
  d.setValue("Flag", QVariant(true));
  d.setValue("Ratio", QVariant(12.5));
  // A value of blanks only is dropped: after the round trip the key is absent, not present with
  // empty text.
  d.setValue("Blank", "   ");
  // Keys are lower-cased but not trimmed, so the blanks around this one must survive to the hasKey
  // check below.
  d.setValue(" Spaced ", "x");
  const QString f = tempFile("values.xml");
  Extensions::DictToFile(&d, f);
  // The raw text is checked before the file is read back, so a reader that lower-cased keys itself
  // could not hide a writer that failed to.
  const QString text = QString::fromUtf8(vdt::test::readFile(f));
  EXPECT_TRUE(text.contains("key=\"lastusedworkflow\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("value=\"True\""));
  auto back = Extensions::XMLFileToDict(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->value("lastusedworkflow").toString(), "Profile");
  EXPECT_EQ(back->value("count").toString(), "5");
  EXPECT_EQ(back->value("flag").toString(), "True");
  EXPECT_EQ(back->value("ratio").toString(), "12.5");
  EXPECT_FALSE(back->hasKey("blank"));
  EXPECT_TRUE(back->hasKey(" spaced "));
}

TEST(DictionaryXml, NumbersIgnoreTheUserLocale) {
  // German uses a decimal comma, so a conversion that followed the default locale would write
  // 1234,5 and break the file for readers elsewhere.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Dictionary d;
  d.setValue("v", QVariant(1234.5));
  auto doc = Extensions::DictToXML(&d);
  ASSERT_TRUE(doc.has_value());
  EXPECT_TRUE(doc->toString().contains("value=\"1234.5\""));
  // The default locale belongs to the whole process; setting it to C keeps German number formats
  // out of the tests that run afterwards.
  QLocale::setDefault(QLocale::c());
}

TEST(DictionaryXml, ComputedNumbersAreWrittenAndReadBackWithoutNoise) {
  // volatile forces the product to be computed at run time. In double arithmetic 0.1 * 12 gives
  // 1.2000000000000002, just the kind of noise that must not reach the file.
  volatile double tenth = 0.1;
  Dictionary d;
  d.setValue("Scale", QVariant(tenth * 12));
  d.setValue("Precise", QVariant(12.3456789));
  const QString f = tempFile("numbers.xml");
  Extensions::DictToFile(&d, f);
  const QString text = QString::fromUtf8(vdt::test::readFile(f));
  EXPECT_TRUE(text.contains("value=\"1.2\"")) << text.toStdString();
  auto back = Extensions::XMLFileToDict(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->value("scale").toString(), "1.2");
  // The text "1.2" parses to the double nearest 1.2, which is not the product that was stored. A
  // round trip therefore returns the cleaned number, not the same bits.
  EXPECT_EQ(back->value("scale").toDouble(), 1.2);
  // The nine significant digits of 12.3456789 come back as seven, the last one rounded up. Code
  // that saves a number this way has to accept that loss.
  EXPECT_EQ(back->value("precise").toString(), "12.34568");
}

// Two spellings that differ only in case end up as one entry, and the later setValue decides its
// value. Only the result after the round trip is checked, so the test does not fix at which step
// the two merge.
TEST(DictionaryXml, LaterEntryOfSameLowerCaseKeyWins) {
  Dictionary d;
  d.setValue("Key", "first");
  d.setValue("KEY", "second");
  const QString f = tempFile("dup.xml");
  Extensions::DictToFile(&d, f);
  auto back = Extensions::XMLFileToDict(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->count(), 1);
  EXPECT_EQ(back->value("key").toString(), "second");
}

TEST(DictionaryXml, ReadingTable) {
  struct Case {
    const char* xml;
    bool some;
    int count;
  };
  // Empty text, broken XML and a foreign root element all give no value, even when the foreign
  // root holds a good entry. Element names match in any case, as DICTIONARY and Entry show. In the
  // last row only c counts: a has no value attribute, the element named other is not an entry, and
  // the comment is passed over, while the child inside c does no harm.
  const Case cases[] = {
      {"", false, 0},
      {"not xml <", false, 0},
      {"<?xml version=\"1.0\"?><settings><entry key=\"a\" value=\"1\"/></settings>", false, 0},
      {"<DICTIONARY><Entry key=\"a\" value=\"1\"/></DICTIONARY>", true, 1},
      {"<dictionary><entry key=\"a\"/><other key=\"b\" value=\"2\"/><entry key=\"c\" value=\"3\"><x/></entry>"
       "<!-- c --></dictionary>",
       true, 1},
  };
  for (const auto& c : cases) {
    auto d = readText(c.xml);
    EXPECT_EQ(d.has_value(), c.some) << c.xml;
    // EXPECT_EQ does not stop the test, so the optional is tested again before it is dereferenced.
    if (d) {
      EXPECT_EQ(d->count(), c.count) << c.xml;
    }
  }
  // tempFile only builds the path here and nothing is written to it. A missing file and a null
  // path both give no value instead of raising.
  EXPECT_FALSE(Extensions::XMLFileToDict(tempFile("missing.xml")).has_value());
  EXPECT_FALSE(Extensions::XMLFileToDict(QString()).has_value());
}

TEST(DictionaryXml, NoFileGivenReturnsDocumentAndWritesNothing) {
  const QString folder = vdt::test::makeTempFolder();
  Dictionary d;
  d.setValue("a", "b");
  auto doc = Extensions::DictToXML(&d);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->documentElement().tagName(), "dictionary");
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  // A null dictionary gives no document, so callers have to test the optional before using it.
  EXPECT_FALSE(Extensions::DictToXML(nullptr).has_value());
}

TEST(DictionaryXml, FailedSaveKeepsTheOldFileAndRaises) {
  const QString f = tempFile("prefs.xml");
  Dictionary small;
  small.setValue("a", "old");
  Extensions::DictToFile(&small, f);
  const QByteArray before = vdt::test::readFile(f);

  // The values alone take 300 * 50 = 15000 bytes, well beyond the 4096 allowed below, so this save
  // must fail partway.
  Dictionary big;
  for (int i = 0; i < 300; ++i)
    big.setValue(QString("key%1").arg(i), QString(50, 'x'));
  // A file-size limit makes every write past it fail, also for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Starts from the current limits so that only the soft limit changes. A process without
  // privileges may raise its soft limit again up to the hard one, but could not undo a lowered
  // hard limit.
  rlimit tight = old;
  tight.rlim_cur = 4096;
  // SIGXFSZ has to be ignored by now: its default action ends the process, whereas an ignored
  // signal lets the write return an error that the save can turn into an exception.
  setrlimit(RLIMIT_FSIZE, &tight);
  EXPECT_THROW(Extensions::DictToFile(&big, f), vdt::shell::SaveFailedException);
  // Put back at once, since the limit applies to each file the process writes. EXPECT_THROW,
  // unlike ASSERT_THROW, lets the test reach this line when the expectation fails.
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_EQ(vdt::test::readFile(f), before);
  // The count of one shows that the failed save left no partial or temporary file beside the old
  // one.
  EXPECT_EQ(QDir(QFileInfo(f).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST(XmlHelpers, ChildLookupTextAndAppend) {
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QString("<root><A>one</A><b><!-- c -->two</b><c/><d><e>x</e>t</d></root>")));
  const QDomElement root = doc.documentElement();
  // The lookup ignores case, but the node found keeps its own spelling.
  EXPECT_EQ(Extensions::getChildWithName(root, "a").nodeName(), "A");
  EXPECT_TRUE(Extensions::getChildWithName(root, "zz").isNull());
  EXPECT_EQ(Extensions::getChildTextNodeValue(root, "a"), "one");
  // Text is found in A, where it is the only child. In b a comment comes before it and in d an
  // element does, and the result is the same empty string as for c, which has no children. An
  // empty result therefore does not prove that an element holds no text.
  EXPECT_EQ(Extensions::getChildTextNodeValue(root, "b"), "");
  EXPECT_EQ(Extensions::getChildTextNodeValue(root, "c"), "");
  EXPECT_EQ(Extensions::getChildTextNodeValue(root, "d"), "");
  // QDom objects are handles to shared nodes, so the append shows up through root although root is
  // const. The text goes in unescaped and is read back the same way.
  Extensions::addTextNode(root, "added", "text & more");
  EXPECT_EQ(Extensions::getChildTextNodeValue(root, "added"), "text & more");
  EXPECT_EQ(root.lastChild().nodeName(), "added");
  // A null parent raises, while a child that is not found under a valid parent gives a null node.
  // Callers need to treat the two cases differently.
  EXPECT_THROW(Extensions::getChildWithName(QDomNode(), "a"), vdt::shell::MissingObjectException);
  EXPECT_THROW(Extensions::addTextNode(QDomNode(), "a", "b"), vdt::shell::MissingObjectException);
}
