// Engine strings, the object base and colour values: handle ownership, the
// XML element "kvColorRef", the colour reference string and the texts.
#include "EngineFixture.h"
#include "ExportedFunctions.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "KvUniString.h"
#include "TestSupport.h"

#include <QDomDocument>

using namespace enginetest;

using RealStrings = RealEngine;
using FakeStrings = FakeEngine;

TEST_F(RealStrings, TextAndWideTextCrossAsUtf8) {
  for (bool wide : {false, true}) {
    KvUniString s(QStringLiteral("Grün ✓ 𝄞"), wide);
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(s.GetString(), QStringLiteral("Grün ✓ 𝄞"));
    KvUniString copy(std::make_shared<KvUniString>(QStringLiteral("abc"), false));
    EXPECT_EQ(copy.GetString(), "abc");
  }
}

TEST_F(FakeStrings, InvalidHandlesAreNeverReleased) {
  { KvUniString zero(int64_t(0)); KvUniString negative(int64_t(-4)); }
  EXPECT_TRUE(calls().isEmpty());
  EXPECT_EQ(KvUniString::RefToString(0), QString());
  EXPECT_TRUE(calls().isEmpty());
}

TEST_F(FakeStrings, RefToStringReleasesAValidHandleOnce) {
  const int64_t h = KvUniString("hello", false).getHandle();  // released at the end of the statement
  ASSERT_GT(h, 0);
  EXPECT_EQ(countOf("KvUniStringRelease"), 1);
  KvUniString owner("kept", false);
  const int64_t other = vdt::binder::vantor().call(VDT_FN(KvUniStringCopy), owner.getHandle());
  EXPECT_EQ(KvUniString::RefToString(other), "kept");
  EXPECT_EQ(calls("KvUniStringRelease").last(), QString("KvUniStringRelease %1").arg(other));
}

TEST_F(FakeStrings, FileStringCarriesTheUnixPath) {
  const QString file = vdt::test::makeTempFolder() + "/sub/../a b.icc";
  KvUniString s(KvUniString::FileTag{}, file);
  EXPECT_EQ(s.GetString(), Extensions::UnixPath(file));
  EXPECT_THROW(KvUniString(KvUniString::FileTag{}, QString()), vdt::shell::MissingObjectException);
}

TEST_F(FakeStrings, MissingFunctionRaisesAndLeavesNothingToRelease) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/no-such-libVantor.so", 1);
  vdt::binder::vantor().reset();
  try {
    KvUniString s("x", false);
    FAIL() << "no exception";
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    EXPECT_EQ(e.function(), "KvUniStringCreate");
    EXPECT_NE(std::string(e.what()).find("no-such-libVantor.so"), std::string::npos);
  }
}

using RealColors = RealEngine;
using FakeColors = FakeEngine;

TEST_F(RealColors, CoordinatesSpaceAndCopies) {
  auto c = lab(50, -2.5, 10);
  ASSERT_TRUE(c->isValid());
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_EQ(c->getColorSpace(), 1);
  EXPECT_EQ(c->CoordinateCount(), 3);
  EXPECT_EQ(c->getCoordinates(), (QVector<double>{50, -2.5, 10}));
  c->Name = "Sky";
  auto copy = c->Copy();
  EXPECT_EQ(copy->Name, "Sky");
  EXPECT_NE(copy->getHandle(), c->getHandle());
  EXPECT_TRUE(copy->isEqual(c));
  KvColorRef constructed(c);
  EXPECT_TRUE(constructed.Name.isEmpty());
  EXPECT_TRUE(constructed.isEqual(c));
  EXPECT_FALSE(lab(50, -2.5, 10.1)->isEqual(c));
  EXPECT_THROW(c->isEqual(nullptr), vdt::shell::MissingObjectException);
}

TEST_F(RealColors, CoordinateAtIndexOutsideTheColourIsZero) {
  auto c = lab(50, 3, 4);
  EXPECT_EQ(c->getCoordinateAtIndex(-1), 0);
  EXPECT_EQ(c->getCoordinateAtIndex(3), 0);
  EXPECT_EQ(c->getCoordinateAtIndex(2), 4);
}

TEST_F(RealColors, EngineErrorsGiveNeutralValues) {
  auto bad = std::make_shared<KvColorRef>(QVector<double>{1, 2}, Vantor::kvColorSpaceLab);  // wrong count
  EXPECT_NE(Vantor::LastError, 0);
  EXPECT_FALSE(bad->isValid());
  EXPECT_EQ(bad->getColorSpace(), 29);
  EXPECT_NE(Vantor::LastError, 0);
  EXPECT_TRUE(bad->getCoordinates().isEmpty());
  EXPECT_EQ(bad->toReferenceString(), "29");
  EXPECT_THROW(KvColorRef(static_cast<const QVector<double>*>(nullptr), 1), vdt::shell::MissingObjectException);
}

TEST_F(RealColors, SpectralWavelengths) {
  QVector<double> r(36, 0.5);
  KvColorRef s(r, Vantor::kvColorSpaceSpectral);
  ASSERT_TRUE(s.isValid());
  double a = -1, b = -1, c = -1;
  s.getWavelengths(a, b, c);
  EXPECT_EQ(a, 380);
  EXPECT_EQ(b, 730);
  EXPECT_EQ(c, 10);
  s.setStartingWavelength(400, 10);
  s.getWavelengths(a, b, c);
  EXPECT_EQ(a, 400);
  EXPECT_EQ(b, 750);
  double x = -1, y = -1, z = -1;
  lab(1, 2, 3)->getWavelengths(x, y, z);  // no spectral colour: error, zeros stored
  EXPECT_NE(Vantor::LastError, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(z, 0);
}

TEST_F(RealColors, XmlElementRoundTrip) {
  QDomDocument doc;
  QDomElement root = doc.createElement("patch");
  doc.appendChild(root);
  auto c = lab(50, -2.5, 10.125);
  const QDomElement e = c->getXML(root);
  EXPECT_EQ(e.tagName(), "kvColorRef");
  EXPECT_EQ(e.attribute("kvColorSpace"), "1");
  EXPECT_EQ(e.firstChildElement("kvColorData").text(), "50 -2.5 10.125");
  EXPECT_EQ(root.lastChild().toElement(), e);
  KvColorRef back(e);
  EXPECT_EQ(back.getColorSpace(), 1);
  EXPECT_EQ(back.getCoordinates(), (QVector<double>{50, -2.5, 10.125}));
  EXPECT_THROW(c->getXML(QDomNode()), vdt::shell::MissingObjectException);
}

TEST_F(RealColors, TextsKeepSevenSignificantDigits) {
  QDomDocument doc;
  QDomElement root = doc.createElement("patch");
  doc.appendChild(root);
  auto c = lab(12.3456789, -0.000123456789, 99.99999999);
  EXPECT_EQ(c->getXML(root).firstChildElement("kvColorData").text(), "12.34568 -0.0001234568 100");
  EXPECT_EQ(c->toReferenceString(), "1 12.34568 -0.0001234568 100");
}

TEST_F(RealColors, StreamedElementEqualsTheDocumentElement) {
  for (const auto& c : {lab(12.3456789, -0.000123456789, 99.99999999), lab(50, -2.5, 10.125)}) {
    QDomDocument doc;
    QDomElement root = doc.createElement("r");
    doc.appendChild(root);
    c->getXML(root);
    QByteArray streamed;
    QXmlStreamWriter writer(&streamed);
    writer.writeStartElement("r");
    c->writeXML(writer);
    writer.writeEndElement();
    EXPECT_EQ(QString::fromUtf8(streamed), doc.toString(-1));
  }
}

TEST_F(RealColors, XmlElementReading) {
  struct Case {
    const char* xml;
    bool valid;
    int space;
    QVector<double> values;
  };
  const Case cases[] = {
      {"<kvColorRef kvColorSpace='1'><kvColorData>  50   -2.5  10  </kvColorData></kvColorRef>", true, 1, {50, -2.5, 10}},
      {"<KVCOLORREF kvColorSpace='9.7'><kvColorData>1 2 3 4</kvColorData></KVCOLORREF>", true, 9, {1, 2, 3, 4}},
      {"<kvNamedColour kvColorSpace='1'><kvColorData>50 0 0</kvColorData></kvNamedColour>", false, 0, {}},
  };
  for (const Case& c : cases) {
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString(c.xml)));
    KvColorRef colour(doc.documentElement());
    EXPECT_EQ(colour.isValid(), c.valid) << c.xml;
    if (c.valid) {
      EXPECT_EQ(colour.getColorSpace(), c.space) << c.xml;
      EXPECT_EQ(colour.getCoordinates(), c.values) << c.xml;
    }
  }
  KvColorRef none{QDomElement()};
  EXPECT_FALSE(none.isValid());
}

// A value that is no finite number is no colour: the element is refused,
// naming the value, so that a chart or collection file holding one is not
// read as if it held 0 or infinity.
TEST_F(RealColors, XmlElementWithANonFiniteValueIsRefused) {
  const QString values[] = {"50 nan 10", "50 -2.5 inf", "-Infinity 0 0", "50 1e999 0", "50 2,5 0",
                            "50abc 0 0", "50 0x10 0", QString::fromLatin1("50 1\0" "2 3", 9)};
  for (const QString& text : values) {
    QDomDocument doc;
    QDomElement element = doc.createElement("kvColorRef");
    element.setAttribute("kvColorSpace", "1");
    doc.appendChild(element);
    QDomElement data = doc.createElement("kvColorData");
    element.appendChild(data);
    data.appendChild(doc.createTextNode(text));
    try {
      KvColorRef colour(element);
      ADD_FAILURE() << "read: " << QString(text).replace(QChar(0), "\\0").toStdString();
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(QString(e.what()).startsWith("\"kvColorData value ")) << e.what();
    }
  }
}

// A colour space that is no number is no colour: read as 0 it would turn a
// Lab colour into an XYZ one, saved as such. So is a colour without the
// attribute, or with its name misspelt: every colour the program writes
// names its space.
TEST_F(RealColors, XmlElementWithADamagedColourSpaceIsRefused) {
  const char* const elements[] = {
      "<kvColorRef><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpacf='1'><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='nan'><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace=''><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='--5'><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='inf'><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='abc'><kvColorData>1 2 3</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='1e999'><kvColorData>50 1 2</kvColorData></kvColorRef>",
      "<kvColorRef kvColorSpace='1 x'><kvColorData>50 1 2</kvColorData></kvColorRef>",
  };
  for (const char* xml : elements) {
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString(xml)));
    try {
      KvColorRef colour(doc.documentElement());
      ADD_FAILURE() << "read: " << xml;
    } catch (const std::runtime_error& e) {
      const QString told = e.what();
      EXPECT_TRUE(told.startsWith("\"kvColorSpace\" holds \"") || told == "a colour has no \"kvColorSpace\"")
          << e.what();
    }
  }
}

TEST_F(FakeColors, NegativeSpaceCodeIsTruncatedTowardZero) {
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QString("<kvColorRef kvColorSpace='-1.5'><kvColorData>1</kvColorData></kvColorRef>")));
  KvColorRef c(doc.documentElement());
  EXPECT_EQ(calls("KvColorCreate").first(), "KvColorCreate [1] 1 -1 0");
}

TEST_F(RealColors, ReferenceStrings) {
  auto c = lab(50, -2.5, 10);
  EXPECT_EQ(c->toReferenceString(), "1 50 -2.5 10");
  KvColorRef back(c->toReferenceString());
  EXPECT_TRUE(back.isEqual(c));
  KvColorRef gap(QStringLiteral("1  50"));  // an empty field counts as 0
  // Lab needs three values; the engine refuses two, so check through the fake below.
  EXPECT_FALSE(KvColorRef(QStringLiteral("1")).isValid());
  EXPECT_FALSE(KvColorRef(QString()).isValid());
  KvColorRef cmyk(QStringLiteral("  9 10 20 30 x40  "));
  EXPECT_EQ(cmyk.getCoordinates(), (QVector<double>{10, 20, 30, 0}));
}

TEST_F(FakeColors, ReferenceStringEmptyFieldReadsAsZero) {
  KvColorRef gap(QStringLiteral("1  50"));
  EXPECT_EQ(calls("KvColorCreate"), QStringList{"KvColorCreate [0,50] 2 1 0"});
  EXPECT_TRUE(KvColorRef(QStringLiteral("1")).getHandle() == 0);
  EXPECT_EQ(countOf("KvColorCreate"), 1);
}

TEST_F(FakeColors, ConstructorKeepsTheEngineHandleEvenWithAnError) {
  setError("KvColorCreate", 17);
  setInt("KvColorCreate", 5);
  auto c = lab(1, 2, 3);
  EXPECT_EQ(c->getHandle(), 5);
  EXPECT_EQ(Vantor::LastError, 17);
}

TEST_F(FakeColors, OwnershipAndDisown) {
  int64_t h = 0;
  {
    auto c = lab(1, 2, 3);
    h = c->getHandle();
  }
  EXPECT_EQ(calls("KvColorRelease"), QStringList{QString("KvColorRelease %1").arg(h)});
  {
    auto c = lab(1, 2, 3);
    c->Disown();
    EXPECT_FALSE(c->isValid());
  }
  EXPECT_EQ(countOf("KvColorRelease"), 1);
  { KvColorRef adopted(int64_t(-3)); }
  EXPECT_EQ(countOf("KvColorRelease"), 1);
}

TEST_F(FakeColors, CopyTakesTheHandleWithoutTestingTheError) {
  auto c = lab(1, 2, 3);
  c->Name = "n";
  setError("KvColorCopy", 21);
  auto copy = c->Copy();
  EXPECT_EQ(Vantor::LastError, 21);
  EXPECT_FALSE(copy->isValid());
  EXPECT_EQ(copy->Name, "n");
}

TEST_F(FakeColors, ColourArrayBlockLeavesInvalidSlotsZero) {
  auto a = lab(1, 2, 3);
  auto invalid = std::make_shared<KvColorRef>(int64_t(0));
  auto b = lab(4, 5, 6);
  const QByteArray block = Vantor::ColorArrayToMemoryBlock(QVector<KvColorRefPtr>{a, invalid, b});
  ASSERT_EQ(block.size(), 24);
  const auto* h = reinterpret_cast<const int64_t*>(block.constData());
  EXPECT_EQ(h[0], a->getHandle());
  EXPECT_EQ(h[1], 0);
  EXPECT_EQ(h[2], b->getHandle());
  EXPECT_THROW(Vantor::ColorArrayToMemoryBlock(QVector<KvColorRefPtr>{a, nullptr}), vdt::shell::MissingObjectException);
  EXPECT_THROW(Vantor::ColorArrayToMemoryBlock(static_cast<const QVector<KvColorRefPtr>*>(nullptr)),
               vdt::shell::MissingObjectException);
  const QByteArray d = Vantor::doubleArrayToMemoryBlock(QVector<double>{1.5, -2});
  EXPECT_EQ(Vantor::memoryBlockToDoubleArray(d), (QVector<double>{1.5, -2}));
}

TEST_F(RealColors, DisplayTexts) {
  EXPECT_EQ(Vantor::DoubleArrayToLabString({50, -12.34, 7}), "50.0 -12.3 7.0");
  EXPECT_EQ(Vantor::DoubleArrayToLabString({50, 1}), "");
  EXPECT_EQ(Vantor::DoubleArrayToLabString({50, 1, 2, 3}), "");
  EXPECT_EQ(Vantor::lab2String(lab(52.6, -12.4, 3.2)), "52.6 -12.4 3.2");
  EXPECT_EQ(Vantor::lab2String(lab(94.04, -0.03, 0.46)), "94.0 0.0 0.5");
  EXPECT_EQ(Vantor::lab2String(std::make_shared<KvColorRef>(QVector<double>{1, 2, 3, 4}, 9)), "");
  EXPECT_EQ(Vantor::lab2String(nullptr), "");
  const struct { int code; const char* text; } names[] = {
      {0, "XYZ"}, {1, "Lab"}, {2, "LUV"}, {5, "RGB"}, {6, "Grey"}, {9, "CMYK"}, {10, "CMY"},
      {12, "Spectral"}, {13, "5 Color"}, {16, "8 Color"}, {17, "LCH"}, {11, "Unknown"}, {29, "Unknown"}, {-3, "Unknown"}};
  for (const auto& n : names)
    EXPECT_EQ(Vantor::ColorSpaceToString(n.code), n.text) << n.code;
}
