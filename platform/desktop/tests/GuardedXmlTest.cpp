// The guarded way into the DOM: honest documents read as Qt's DOM reads
// them; hostile and broken ones are refused quickly, naming the file.
#include "GuardedXml.h"

#include "BadInput.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDomDocument>

#include <gtest/gtest.h>

using vdt::desktop::checkXml;
using vdt::desktop::readXmlDocument;
using vdt::desktop::readXmlFile;
using vdt::desktop::XmlLimits;

namespace {

// The root counts as a level: nested(2) gives "<n><n></n></n>".
QByteArray nested(int depth) {
  QByteArray out = "<?xml version=\"1.0\"?>\n";
  for (int i = 0; i < depth; ++i)
    out += "<n>";
  for (int i = 0; i < depth; ++i)
    out += "</n>";
  return out;
}

class GuardedXmlShapes : public ::testing::TestWithParam<vdt::test::BadXmlShape> {};

// Every shape is read with and without namespace processing, as both modes must refuse it. The
// opening and closing tags handed to make() give the shape its root element.
TEST_P(GuardedXmlShapes, AreRefusedWithinASecondNamingTheFile) {
  const QString folder = vdt::test::makeTempFolder();
  const QString path = folder + QStringLiteral("/shape.xml");
  vdt::test::writeFile(path, GetParam().make("<doc kind=\"test\">", "</doc>"));
  for (const bool namespaces : {false, true}) {
    vdt::test::ThreadCpuTimer clock;
    clock.start();
    QDomDocument document;
    QString error;
    EXPECT_FALSE(readXmlFile(path, document, &error, namespaces));
    EXPECT_LT(clock.elapsed(), 1000);
    // A refused file leaves no root element behind, so a caller that overlooks the result finds no
    // half-read tree.
    EXPECT_TRUE(document.documentElement().isNull());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
  }
}

// The name of each shape becomes part of the test name, so a failure tells which shape it was.
INSTANTIATE_TEST_SUITE_P(BadXml, GuardedXmlShapes, ::testing::ValuesIn(vdt::test::badXmlShapes()),
                         [](const ::testing::TestParamInfo<vdt::test::BadXmlShape>& info) { return info.param.name; });

// The bytes are Latin-1, where \xfc is "ü", and the entity stands both in an attribute and in
// text. Encoding, entities, comment and prefix must all come out as plain setContent() gives them
// in the same mode.
TEST(GuardedXml, AnHonestDocumentReadsAsTheDomReadsIt) {
  const QByteArray bytes =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE doc [<!ENTITY who \"Gr\xfcn\">]>\n"
      "<k:doc xmlns:k=\"urn:k\"><k:e a=\"&who;\">x &amp; &who;</k:e><!-- c --><plain/></k:doc>";
  for (const bool namespaces : {false, true}) {
    QDomDocument guarded, plain;
    QString error;
    ASSERT_TRUE(readXmlDocument(bytes, QStringLiteral("honest.xml"), guarded, &error, namespaces))
        << error.toStdString();
    ASSERT_TRUE(plain.setContent(bytes, namespaces));
    EXPECT_EQ(guarded.toString(), plain.toString());
    EXPECT_EQ(guarded.documentElement().firstChildElement().attribute(QStringLiteral("a")),
              QString::fromUtf8("Grün"));
  }
  QDomDocument document;
  // Also covers a call without an error text and with an empty name. If the read fails, a null
  // element takes its place and the checks below fail without touching a missing tree.
  QDomElement e = readXmlDocument(bytes, QString(), document, nullptr, true)
                      ? document.documentElement().firstChildElement()
                      : QDomElement();
  EXPECT_EQ(e.namespaceURI(), QStringLiteral("urn:k"));
  EXPECT_EQ(e.localName(), QStringLiteral("e"));
}

// The limit itself is still allowed: with the default of 256, nested(256) passes and nested(257)
// is refused.
TEST(GuardedXml, TheDepthLimitIsTheDeepestNestingRead) {
  XmlLimits limits;
  QString error;
  EXPECT_TRUE(checkXml(nested(limits.maxDepth), QStringLiteral("deep.xml"), &error, false, limits))
      << error.toStdString();
  EXPECT_FALSE(checkXml(nested(limits.maxDepth + 1), QStringLiteral("deep.xml"), &error, false, limits));
  EXPECT_TRUE(error.contains(QStringLiteral("\"deep.xml\" nests elements deeper than 256 levels")))
      << error.toStdString();
}

TEST(GuardedXml, EntitiesMayGrowTheDocumentByTheBudgetOnly) {
  XmlLimits limits;
  // A small budget lets short documents reach it.
  limits.maxEntityGrowth = 10000;
  QString error;
  // 100 references to 90 characters: 9000 characters more than the file.
  EXPECT_TRUE(checkXml(vdt::test::entityBlowUpXml("<doc>", "</doc>", 90, 100), QStringLiteral("a.xml"), &error,
                       false, limits))
      << error.toStdString();
  // The same expansion in attribute values counts alike.
  QByteArray inAttributes = "<?xml version=\"1.0\"?><!DOCTYPE doc [<!ENTITY e \"" + QByteArray(90, 'y') + "\">]><doc>";
  // 120 references of 90 characters make 10800, just over the budget of 10000. Each value is
  // short, so the count has to run over the whole document.
  for (int i = 0; i < 120; ++i)
    inAttributes += "<v a=\"&e;\"/>";
  inAttributes += "</doc>";
  EXPECT_FALSE(checkXml(inAttributes, QStringLiteral("a.xml"), &error, false, limits));
  EXPECT_TRUE(error.contains(QStringLiteral("expands entities to more than 10000 characters"))) << error.toStdString();
  // An entity that expands into markup counts its elements too.
  QByteArray markup = "<?xml version=\"1.0\"?><!DOCTYPE doc [<!ENTITY m \"<item/><item/><item/>\">]><doc>";
  // Each reference stands for three elements written in 21 characters. 2000 of them make 6000
  // elements and 42000 characters of markup but no text, so counting text alone would miss them.
  for (int i = 0; i < 2000; ++i)
    markup += "&m;";
  markup += "</doc>";
  EXPECT_FALSE(checkXml(markup, QStringLiteral("a.xml"), &error, false, limits));
}

// The document has 2011 bytes against a bound of 1000, and the message states the bound.
TEST(GuardedXml, ALargerDocumentThanTheBoundIsNotReadOn) {
  XmlLimits limits;
  limits.maxBytes = 1000;
  const QByteArray big = "<doc>" + QByteArray(2000, 'z') + "</doc>";
  QBuffer buffer;
  buffer.setData(big);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  QDomDocument document;
  QString error;
  EXPECT_FALSE(readXmlDocument(buffer, QStringLiteral("big.xml"), document, &error, false, limits));
  EXPECT_EQ(error, QStringLiteral("\"big.xml\" is larger than the 1000 bytes an XML file may have."));
  // One byte past the bound is enough to know that the input is too large, so the reader may take
  // 1001 bytes and no more.
  EXPECT_LE(buffer.pos(), 1001);
}

// A file that cannot be opened and one that cannot be parsed get different messages, both starting
// with the quoted path.
TEST(GuardedXml, MissingAndBrokenFilesSayWhatAndWhere) {
  const QString folder = vdt::test::makeTempFolder();
  QDomDocument document;
  QString error;
  EXPECT_FALSE(readXmlFile(folder + QStringLiteral("/none.xml"), document, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("\"%1/none.xml\" cannot be read").arg(folder))) << error.toStdString();
  const QString path = folder + QStringLiteral("/broken.xml");
  // The wrong end tag stands on the second line, which is the line the message has to give.
  vdt::test::writeFile(path, "<doc>\n<a></b>\n</doc>");
  EXPECT_FALSE(readXmlFile(path, document, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("\"%1\" is not well-formed XML: ").arg(path))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("(line 2,"))) << error.toStdString();
  // Without namespace processing a prefix is part of the name, as in the DOM.
  const QByteArray prefixed = "<doc><p:a/></doc>";
  // The prefix p is never declared, and that is no error in this mode.
  EXPECT_TRUE(readXmlDocument(prefixed, QStringLiteral("p.xml"), document, &error, false)) << error.toStdString();
}

} // namespace
