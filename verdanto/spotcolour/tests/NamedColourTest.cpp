// Named colours: their stored element, automatic naming and display colour.
#include "SpotFixture.h"

#include "Errors.h"
#include "Vantor.h"

#include <QDomDocument>

using namespace spottest;

namespace {
// A QDomElement is a handle into the tree that the document holds, so the document is the caller's
// and stays in the caller's scope for as long as the element is used.
QDomElement parsedElement(const QString& xml, QDomDocument& doc) {
  doc.setContent(xml);
  return doc.documentElement();
}
} // namespace

using NamedColour = SpotTest;

// Two ways of writing are compared, the DOM element and the text stream. The DOM element is also
// read back through the constructor, once for each value of the flag, so that neither value can
// pass merely by being the default.
TEST_F(NamedColour, WrittenAndReadBackKeepsNameFlagAndValue) {
  for (const bool autoNamed : {false, true}) {
    kvNamedColour colour(lab(52.25, -3.5, 71), QStringLiteral("Sun Yellow"), autoNamed);
    QDomDocument doc;
    QDomElement root = doc.createElement("ColourCollection");
    doc.appendChild(root);
    const QDomElement element = colour.getXML(root);
    EXPECT_EQ(element.attribute("CollectionName"), "Sun Yellow");
    EXPECT_EQ(element.attribute("AutoNamed"), autoNamed ? "true" : "false");
    QByteArray streamed;
    QXmlStreamWriter writer(&streamed);
    colour.writeXML(writer);
    // No start of document was written, so the text begins directly with the element and carries
    // no XML declaration. The prefix check below relies on that.
    writer.writeEndDocument();
    QDomDocument parsed;
    ASSERT_TRUE(parsed.setContent(streamed));
    // The expected text fixes the order of the two attributes and puts the colour directly inside,
    // but stops after the tag name kvColorRef, so that element's own attributes stay free to
    // change.
    EXPECT_TRUE(streamed.startsWith(QString("<kvNamedColour CollectionName=\"Sun Yellow\" AutoNamed=\"%1\"><kvColorRef")
                                        .arg(autoNamed ? "true" : "false")
                                        .toUtf8()))
        << streamed.constData();
    EXPECT_EQ(parsed.documentElement().attribute("CollectionName"), "Sun Yellow");

    const kvNamedColour back(element);
    EXPECT_EQ(back.getName(), "Sun Yellow");
    EXPECT_EQ(back.isAutoNamed(), autoNamed);
    ASSERT_TRUE(back.getLab());
    EXPECT_EQ(back.getLab()->getColorSpace(), Vantor::kvColorSpaceLab);
    // The comparison is exact. 52.25, -3.5 and 71 have exact binary forms, so writing them as text
    // and parsing them again has to give the same doubles.
    EXPECT_EQ(back.getLab()->getCoordinates(), (QVector<double>{52.25, -3.5, 71}));
    EXPECT_EQ(back.getSimulation(), colour.getSimulation());
  }
}

TEST_F(NamedColour, DisplayColourComesFromTheSrgbTransform) {
  // These Lab values lie close to the red primary of sRGB. Bounds are used instead of exact
  // channels, because the last steps depend on the rounding inside the transform.
  const kvNamedColour red(lab(54.3, 80.8, 69.9), "Red", false);
  EXPECT_GT(red.getSimulation().red(), 200);
  EXPECT_LT(red.getSimulation().green(), 60);
  const kvNamedColour white(lab(100, 0, 0), "White", false);
  // L 100 with a and b at 0 is the white point and should reach 255; two steps are allowed for
  // rounding.
  EXPECT_GE(white.getSimulation().green(), 253);
}

TEST_F(NamedColour, AutoNamedAttributeIgnoresCase) {
  // Just the word "true", in any mix of cases, sets the flag. "yes" and "1" count as false, and so
  // does a missing attribute, which the null pointer stands for.
  const struct {
    const char* value;
    bool autoNamed;
  } cases[] = {{"true", true}, {"TRUE", true}, {"tRuE", true}, {"yes", false}, {"1", false}, {nullptr, false}};
  for (const auto& c : cases) {
    QString xml = "<KVNAMEDCOLOUR CollectionName='Mine'";
    if (c.value)
      xml += QString(" AutoNamed='%1'").arg(c.value);
    // The tag names are in odd case as well, upper for the outer element and lower for the inner
    // one. The colour must still be found, which the check on getLab at the end of the loop
    // proves.
    xml += "><kvcolorref kvColorSpace='1'><kvColorData>40 10 -20</kvColorData></kvcolorref></KVNAMEDCOLOUR>";
    QDomDocument doc;
    const kvNamedColour colour(parsedElement(xml, doc));
    EXPECT_EQ(colour.isAutoNamed(), c.autoNamed) << (c.value ? c.value : "(none)");
    // The stored name stays even for an auto-named colour.
    EXPECT_EQ(colour.getName(), "Mine");
    ASSERT_TRUE(colour.getLab());
  }
}

TEST_F(NamedColour, ReadingOddElements) {
  // The first element has the wrong tag, so even its name is ignored. The second has a name but no
  // colour, the third a colour without coordinates.
  const struct {
    const char* xml;
    const char* name;
  } cases[] = {
      {"<kvColour CollectionName='A'><kvColorRef kvColorSpace='1'><kvColorData>1 2 3</kvColorData></kvColorRef></kvColour>",
       ""},
      {"<kvNamedColour CollectionName='Only Name' AutoNamed='true'/>", "Only Name"},
      {"<kvNamedColour AutoNamed='true'><kvColorRef kvColorSpace='1'><kvColorData></kvColorData></kvColorRef>"
       "</kvNamedColour>",
       ""},
  };
  for (const auto& c : cases) {
    QDomDocument doc;
    const kvNamedColour colour(parsedElement(c.xml, doc));
    EXPECT_EQ(colour.getName(), c.name) << c.xml;
    EXPECT_FALSE(colour.getLab()) << c.xml;
    // Two of the elements say AutoNamed='true', yet the flag stays false, because it counts only
    // together with a Lab colour.
    EXPECT_FALSE(colour.isAutoNamed()) << c.xml;
    EXPECT_EQ(colour.getSimulation(), QColor(0, 0, 0)) << c.xml;
  }
}

TEST_F(NamedColour, OtherSpacesKeepOnlyTheName) {
  // A colour in another space is accepted without an exception, unlike a null one. The name is
  // kept, while the colour and the flag passed as true are dropped.
  const kvNamedColour colour(std::make_shared<KvColorRef>(QVector<double>{10, 20, 30, 40}, Vantor::kvColorSpaceCMYK),
                             "Ink", true);
  EXPECT_EQ(colour.getName(), "Ink");
  EXPECT_FALSE(colour.getLab());
  EXPECT_FALSE(colour.isAutoNamed());
  EXPECT_EQ(colour.getSimulation(), QColor(0, 0, 0));
  QDomDocument doc;
  QDomElement root = doc.createElement("r");
  doc.appendChild(root);
  // With no Lab there is nothing to write. The exception has to come before anything is attached
  // to the parent, so a failed write leaves the caller's document as it was.
  EXPECT_THROW(colour.getXML(root), vdt::shell::MissingObjectException);
  EXPECT_FALSE(root.hasChildNodes());
}

TEST_F(NamedColour, MissingColourOrParentRaises) {
  EXPECT_THROW(kvNamedColour(KvColorRefPtr(), "x", false), vdt::shell::MissingObjectException);
  const kvNamedColour colour(lab(50, 0, 0), "x", false);
  // The colour itself is valid here, so the exception can come only from the null parent node.
  EXPECT_THROW(colour.getXML(QDomNode()), vdt::shell::MissingObjectException);
}

TEST_F(NamedColour, AutoNamedFollowsTheValueUntilNamed) {
  kvNamedColour colour(lab(50, 0, 0), "given", true);
  EXPECT_EQ(colour.getName(), "given");  // the caller's name is kept at first
  // Held in a variable because the check below compares shared pointers, that is, identity and not
  // equal coordinates.
  const auto light = lab(95, 0, 2);
  colour.updatelab(light);
  EXPECT_EQ(colour.getLab(), light);  // shared, not copied
  EXPECT_EQ(colour.getName(), Vantor::LookupCentroidNameFromLab(light));
  EXPECT_FALSE(colour.getName().isEmpty());
  EXPECT_GE(colour.getSimulation().red(), 230);

  // Naming by hand clears the flag for good: the next updatelab still replaces the value and the
  // display colour, but leaves "Paper" alone.
  colour.setName("Paper");
  EXPECT_FALSE(colour.isAutoNamed());
  colour.updatelab(lab(30, 40, -50));
  EXPECT_EQ(colour.getName(), "Paper");
  EXPECT_LT(colour.getSimulation().green(), colour.getSimulation().blue());
}

TEST_F(NamedColour, NamedColourKeepsItsNameOnNewValue) {
  kvNamedColour colour(lab(50, 0, 0), "Mine", false);
  colour.updatelab(lab(95, 0, 2));
  EXPECT_EQ(colour.getName(), "Mine");
}

TEST_F(NamedColour, EmptyNameIsWrittenAndReadAsEmpty) {
  const kvNamedColour colour(lab(50, 0, 0), "", false);
  QDomDocument doc;
  QDomElement root = doc.createElement("r");
  doc.appendChild(root);
  const QDomElement element = colour.getXML(root);
  // The attribute must be present although its value is empty; reading a missing attribute would
  // give the same empty name and hide the difference.
  EXPECT_TRUE(element.hasAttribute("CollectionName"));
  EXPECT_EQ(kvNamedColour(element).getName(), "");
}
