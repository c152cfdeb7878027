/*
 * Checks the CMYK, RGB and five- to eight-colour values: their range checks, log texts, copies,
 * and conversions to sRGB and screen colours. Tables of factories build a value through the common
 * ColorValue pointer, so one test body serves the whole family. The fixture's recorder collects
 * the logged messages, and most tests compare the complete list, so an extra message fails them as
 * surely as a missing one. Conversions through profiles are held to ranges, while pure storage and
 * copying are compared exactly.
 */
#include "core/tests/ColorValueTestSupport.h"
#include "core/DeviceColorValues.h"
#include "core/ProfilesDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace KvCT;

namespace {

// The base fixture supplies the message recorder and engineColor(), which the tests use to make
// engine handles they must release themselves.
class DeviceColorValuesTest : public colorvaluetest::EngineTest {};

// ---- white tests

struct WhiteCase {
  const char* name;
  // A factory instead of a finished value: parameters are set up before the fixture exists,
  // whereas make() runs inside the test, when the recorder is in place. It returns a new object
  // that the test takes over.
  std::function<ColorValue*()> make;
  bool white;
};

class DeviceWhite : public DeviceColorValuesTest, public ::testing::WithParamInterface<WhiteCase> {};

// White means no ink for the ink classes and 255 in all channels for RGB. The base class pointer
// makes the call go to the class that was built.
TEST_P(DeviceWhite, WhiteByHundredthsOfEveryChannel) {
  std::unique_ptr<ColorValue> value(GetParam().make());
  EXPECT_EQ(value->isWhite(), GetParam().white);
}

// The rows fit channels cut to whole hundredths: 0.009 and -0.009 count as 0 and 255.009 as 255,
// while 0.01 and 254.99 are one hundredth off. Extra inks count as well, so 0.01 in the sixth
// channel is enough to lose white. A value without channels is white in both families.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceWhite,
    ::testing::Values(
        WhiteCase{"CmykZero", [] { return new CmykColorValue(std::vector<double>{0, 0, 0, 0}); }, true},
        WhiteCase{"CmykBelowOneHundredth", [] { return new CmykColorValue(std::vector<double>{0, 0.009, 0, 0}); },
                  true},
        WhiteCase{"CmykOneHundredth", [] { return new CmykColorValue(std::vector<double>{0, 0.01, 0, 0}); }, false},
        WhiteCase{"CmykSmallNegative", [] { return new CmykColorValue(std::vector<double>{-0.009, 0, 0, 0}); }, true},
        WhiteCase{"CmykEmpty", [] { return new CmykColorValue(); }, true},
        WhiteCase{"SixColourExtraInk", [] { return new SixColorValue(std::vector<double>{0, 0, 0, 0, 0, 0.01}); },
                  false},
        WhiteCase{"EightColourZero", [] { return new EightColorValue(std::vector<double>(8, 0.0)); }, true},
        WhiteCase{"RgbFull", [] { return new RgbColorValue(255, 255, 255); }, true},
        WhiteCase{"RgbJustBelow", [] { return new RgbColorValue(255, 254.99, 255); }, false},
        WhiteCase{"RgbWithinTheHundredth", [] { return new RgbColorValue(255, 255, 255.009); }, true},
        WhiteCase{"RgbEmpty", [] { return new RgbColorValue(); }, true},
        WhiteCase{"RgbBlack", [] { return new RgbColorValue(0, 0, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- coordinate checks and their messages

struct CheckCase {
  const char* name;
  std::function<ColorValue*()> make;
  // The coordinates expected after construction, listed apart from the factory because refused
  // input is stored too.
  std::vector<double> kept;
  QString message;  // empty: no message
};

class DeviceChecks : public DeviceColorValuesTest, public ::testing::WithParamInterface<CheckCase> {};

// Construction can't fail, so a refusal shows in the log while the numbers stay as passed. Use
// setCoordinates() where bad input must be kept out.
TEST_P(DeviceChecks, ConstructorsLogARefusalAndKeepTheCoordinates) {
  std::unique_ptr<ColorValue> value(GetParam().make());
  EXPECT_EQ(value->coordinates(), GetParam().kept);
  if (GetParam().message.isEmpty())
    EXPECT_TRUE(recorder.empty()) << recorder.messages().join('\n').toStdString();
  else
    EXPECT_EQ(recorder.messages(), QStringList({GetParam().message}));
}

// Ink messages give the position of the bad channel counted from 1 and print three significant
// digits. A refused 100.25 therefore reads as 100 in the text, and 12.345 as 12.3. RGB messages
// have another wording, give no position and print 1.25 in full. A wrong number of coordinates is
// reported as a count instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceChecks,
    ::testing::Values(
        CheckCase{"CmykInRange", [] { return new CmykColorValue(std::vector<double>{0, 100, 30, 40}); },
                  {0, 100, 30, 40}, {}},
        CheckCase{"CmykOutOfRange", [] { return new CmykColorValue(std::vector<double>{10, 120, 30, 40}); },
                  {10, 120, 30, 40}, "Bad CMYK value in coordinate 2 of 4: (10 120 30 40)."},
        CheckCase{"CmykNegativeWithThreeDigits",
                  [] { return new CmykColorValue(std::vector<double>{12.345, 0, 0, -0.5}); },
                  {12.345, 0, 0, -0.5}, "Bad CMYK value in coordinate 4 of 4: (12.3 0 0 -0.5)."},
        CheckCase{"CmykThreeCoordinates", [] { return new CmykColorValue(std::vector<double>{1, 2, 3}); }, {1, 2, 3},
                  "Expected 4 coordinates, got 3."},
        CheckCase{"FiveColourFourCoordinates", [] { return new FiveColorValue(std::vector<double>{1, 2, 3, 4}); },
                  {1, 2, 3, 4}, "Expected 5 coordinates, got 4."},
        CheckCase{"SevenColourBadInk",
                  [] { return new SevenColorValue(std::vector<double>{1, 2, 3, 4, 5, 6, 100.25}); },
                  {1, 2, 3, 4, 5, 6, 100.25}, "Bad CMYK value in coordinate 7 of 7: (1 2 3 4 5 6 100)."},
        CheckCase{"RgbInRange", [] { return new RgbColorValue(0, 128, 255); }, {0, 128, 255}, {}},
        CheckCase{"RgbOutOfRange", [] { return new RgbColorValue(0, 128, 256); }, {0, 128, 256},
                  "RgbColorValue: bad coordinate value(s) = (0, 128, 256)."},
        CheckCase{"RgbFraction", [] { return new RgbColorValue(-0.5, 1.25, 3); }, {-0.5, 1.25, 3},
                  "RgbColorValue: bad coordinate value(s) = (-0.5, 1.25, 3)."},
        CheckCase{"RgbTwoValues",
                  [] {
                    // The array ends with the lambda, but the coordinates are read later in the
                    // test, so the constructor has to copy the numbers.
                    const double two[] = {1, 2};
                    return new RgbColorValue(two, 2);
                  },
                  {1, 2}, "RgbColorValue: Expected 3 coordinates, got 2."}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the input is checked before it is stored: on false the old channels remain whole, with no
// mixture of old and new. The accepted call in between adds nothing to the log.
TEST_F(DeviceColorValuesTest, SetCoordinatesStoresNothingOnARefusal) {
  CmykColorValue cmyk(std::vector<double>{1, 2, 3, 4});
  EXPECT_FALSE(cmyk.setCoordinates({10, 120, 30, 40}));
  EXPECT_EQ(cmyk.coordinates(), std::vector<double>({1, 2, 3, 4}));
  RgbColorValue rgb(1, 2, 3);
  EXPECT_FALSE(rgb.setCoordinates({1, 2}));
  EXPECT_TRUE(rgb.setCoordinates({4, 5, 6}));
  EXPECT_EQ(rgb.coordinates(), std::vector<double>({4, 5, 6}));
  EXPECT_EQ(recorder.messages(), QStringList({"Bad CMYK value in coordinate 2 of 4: (10 120 30 40).",
                                              "RgbColorValue: Expected 3 coordinates, got 2."}));
}

// Asking for a channel that isn't there is allowed and gives the marker -10000, a number no valid
// ink or RGB channel can have. This covers values with too few channels as well as empty ones.
TEST_F(DeviceColorValuesTest, MissingChannelsReadAsNotACoordinate) {
  CmykColorValue three(std::vector<double>{1, 2, 3});
  EXPECT_EQ(three.Y(), 3);
  EXPECT_EQ(three.K(), ColorValue::NOT_A_COORDINATE);
  RgbColorValue empty;
  EXPECT_EQ(empty.colorSpace(), KvCS_RGB);
  EXPECT_EQ(empty.B(), -10000.0);
  SixColorValue six(std::vector<double>{1, 2, 3, 4, 5, 6});
  // The plus channels follow the four CMYK channels, so plus1() is the fifth coordinate and
  // plus4() the eighth.
  EXPECT_EQ(six.plus1(), 5);
  EXPECT_EQ(six.plus2(), 6);
  EightColorValue eight(std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(eight.plus4(), 8);
  EightColorValue shortEight;
  EXPECT_EQ(shortEight.plus1(), ColorValue::NOT_A_COORDINATE);
}

// ---- classes, codes, profiles and colour-space checks

struct FamilyCase {
  const char* name;
  std::function<ColorValue*()> make;
  KvColorSpace code;
  // The end of the profile path, starting with its slash, so that the whole file name has to
  // match.
  QString profile;
  QString wrongSpaceMessage;
};

class DeviceFamily : public DeviceColorValuesTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(DeviceFamily, CodeProfileAndColourSpaceCheck) {
  const FamilyCase& c = GetParam();
  std::unique_ptr<ColorValue> value(c.make());
  EXPECT_EQ(value->colorSpace(), c.code);
  EXPECT_FALSE(value->hasCoordinates());
  // The directory depends on where the program is installed, so the end of the path alone is
  // compared.
  EXPECT_TRUE(value->inputProfile().endsWith(c.profile)) << value->inputProfile().toStdString();
  EXPECT_TRUE(value->checkColorSpace(c.code));
  EXPECT_TRUE(recorder.empty());
  // Lab serves as the wrong space for all classes, which is why each expected message ends with
  // colour space 1. The empty log is checked first, so that the message can be tied to this call.
  EXPECT_FALSE(value->checkColorSpace(KvCS_Lab));
  EXPECT_EQ(recorder.messages(), QStringList({c.wrongSpaceMessage}));
}

// The number in a profile name counts the inks beyond CMYK: five colours use CMYK_1 and eight use
// CMYK_4. The names in the messages follow the class, so a new class needs its own row here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFamily,
    ::testing::Values(
        FamilyCase{"Cmyk", [] { return new CmykColorValue(); }, KvCS_CMYK, "/CMYK-Profile.icc",
                   "CmykColorValue::checkColorSpace(): KvColorRef must be CMYK (found colorspace=1)."},
        FamilyCase{"Rgb", [] { return new RgbColorValue(); }, KvCS_RGB, "/sRGB-Profile.icc",
                   "RgbColorValue::checkColorSpace(): KvColorRef must be RGB (found colorspace=1)."},
        FamilyCase{"Five", [] { return new FiveColorValue(); }, KvCS_5Color, "/CMYK_1-Profile.icc",
                   "FiveColorValue::checkColorSpace(): KvColorRef must be 5Color (found colorspace=1)."},
        FamilyCase{"Six", [] { return new SixColorValue(); }, KvCS_6Color, "/CMYK_2-Profile.icc",
                   "SixColorValue::checkColorSpace(): KvColorRef must be 6Color (found colorspace=1)."},
        FamilyCase{"Seven", [] { return new SevenColorValue(); }, KvCS_7Color, "/CMYK_3-Profile.icc",
                   "SevenColorValue::checkColorSpace(): KvColorRef must be 7Color (found colorspace=1)."},
        FamilyCase{"Eight", [] { return new EightColorValue(); }, KvCS_8Color, "/CMYK_4-Profile.icc",
                   "EightColorValue::checkColorSpace(): KvColorRef must be 8Color (found colorspace=1)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceColorValuesTest, AHandleOfAnotherSpaceIsTakenAndTheMismatchLogged) {
  _KvColor* lab = engineColor({50, 10, 20}, KvCS_Lab);
  CmykColorValue cmyk(std::vector<double>{1, 2, 3, 4});
  // The assignment logs the mismatch but still goes through: the object now reports Lab and holds
  // three coordinates, although its class is CMYK. Code that relies on four channels can't go by
  // the class alone.
  cmyk = lab;
  EXPECT_EQ(cmyk.colorSpace(), KvCS_Lab);
  EXPECT_EQ(cmyk.coordinates(), std::vector<double>({50, 10, 20}));
  RgbColorValue rgb(1, 2, 3);
  rgb = lab;
  EXPECT_EQ(rgb.colorSpace(), KvCS_Lab);
  EXPECT_EQ(recorder.messages(),
            QStringList({"CmykColorValue::checkColorSpace(): KvColorRef must be CMYK (found colorspace=1).",
                         "RgbColorValue::checkColorSpace(): KvColorRef must be RGB (found colorspace=1)."}));
  // The handle served both assignments, so it is released after the second one. The test made it
  // and owns it.
  Engine::colorRelease(lab);

  _KvColor* six = engineColor({1, 2, 3, 4, 5, 6}, KvCS_6Color);
  SixColorValue sixValue;
  sixValue = six;
  EXPECT_EQ(sixValue.coordinates(), std::vector<double>({1, 2, 3, 4, 5, 6}));
  sixValue.init(six);  // only checks
  // The count is still 2 from the Lab assignments, so neither the matching assignment nor init()
  // has logged anything.
  EXPECT_EQ(recorder.messages().size(), 2);
  Engine::colorRelease(six);
}

// ---- screen colours and texts

TEST_F(DeviceColorValuesTest, RgbFromAndToAScreenColour) {
  // Construction from a QColor takes its red, green and blue as they are, on the 0 to 255 scale,
  // and the conversion back gives the same colour.
  RgbColorValue rgb(QColor(255, 128, 0));
  EXPECT_EQ(rgb.colorSpace(), KvCS_RGB);
  EXPECT_EQ(rgb.coordinates(), std::vector<double>({255, 128, 0}));
  EXPECT_EQ(QColor(rgb), QColor(255, 128, 0));
  rgb = QColor(Qt::blue);
  EXPECT_EQ(rgb.coordinates(), std::vector<double>({0, 0, 255}));
  EXPECT_TRUE(recorder.empty());
}

TEST_F(DeviceColorValuesTest, CmykFromAndToAScreenColour) {
  // QColor holds ink as fractions from 0 to 1 while this class uses percentages. Pure red has no
  // cyan or black and full magenta and yellow, hence 0, 100, 100, 0.
  CmykColorValue cmyk{QColor(Qt::red)};
  EXPECT_EQ(cmyk.colorSpace(), KvCS_CMYK);
  ASSERT_EQ(cmyk.coordinates().size(), 4u);
  EXPECT_NEAR(cmyk.C(), 0, 1e-9);
  EXPECT_NEAR(cmyk.M(), 100, 1e-9);
  EXPECT_NEAR(cmyk.Y(), 100, 1e-9);
  EXPECT_NEAR(cmyk.K(), 0, 1e-9);
  CmykColorValue quarter(std::vector<double>{25, 50, 75, 0});
  const QColor screen = quarter;
  // QColor stores its channels as 16-bit integers, so 0.25 can't be held exactly and needs a wider
  // tolerance than the full and empty channels above.
  EXPECT_NEAR(screen.cyanF(), 0.25, 1e-3);
  EXPECT_NEAR(screen.yellowF(), 0.75, 1e-3);
  EXPECT_TRUE(recorder.empty());
}

TEST_F(DeviceColorValuesTest, CmykTextShowsTheFourFirstChannels) {
  QString text;
  CmykColorValue(std::vector<double>{10, 20, 30, 40}).text(text);
  EXPECT_EQ(text, QStringLiteral("CMYK = { 10 20 30 40 }"));
  // The fifth ink, 60, is missing from the text, and the label stays CMYK. The text therefore
  // doesn't identify a five-colour value completely.
  FiveColorValue(std::vector<double>{1.5, 0, 100, 0.25, 60}).text(text);
  EXPECT_EQ(text, QStringLiteral("CMYK = { 1.5 0 100 0.25 }"));
  RgbColorValue(1, 2, 3).text(text);
  EXPECT_EQ(text, QStringLiteral("<Not yet implemented>"));
}

TEST_F(DeviceColorValuesTest, CopiesKeepChannelsButNotInkNames) {
  EightColorValue eight(std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
  eight.setInkName(PlusColorNamer::FIVE_COLOR_INDEX, QStringLiteral("Orange"));
  // The second call for the same index replaces the first name, so the lookup below must find
  // Green.
  eight.setInkName(PlusColorNamer::FIVE_COLOR_INDEX, QStringLiteral("Green"));
  QString name;
  // The lookup uses the plain number 4 for the index set above: channels are counted from 0, and
  // the fifth is the first one after CMYK.
  EXPECT_TRUE(eight.getInkName(4, name));
  EXPECT_EQ(name, QStringLiteral("Green"));
  name = QStringLiteral("untouched");
  // An ink without a name gives false and leaves the caller's string alone, so a default can be
  // put there beforehand.
  EXPECT_FALSE(eight.getInkName(5, name));
  EXPECT_EQ(name, QStringLiteral("untouched"));

  EightColorValue copy(eight);
  EXPECT_EQ(copy.colorSpace(), KvCS_8Color);
  EXPECT_EQ(copy.coordinates(), eight.coordinates());
  // The copy has the colour space and all eight channels but none of the names. Whoever needs them
  // must set them again on the copy.
  EXPECT_FALSE(copy.getInkName(4, name));
  EightColorValue assigned;
  assigned.setInkName(6, QStringLiteral("Violet"));
  // Assignment replaces the channels but doesn't touch the names the target already has, so Violet
  // at index 6 survives.
  assigned = eight;
  EXPECT_EQ(assigned.coordinates(), eight.coordinates());
  EXPECT_TRUE(assigned.getInkName(6, name));
  EXPECT_EQ(name, QStringLiteral("Violet"));
}

TEST_F(DeviceColorValuesTest, RgbCopiesCarryTheScreenColour) {
  RgbColorValue rgb(QColor(10, 20, 30));
  RgbColorValue copy(rgb);
  RgbColorValue assigned;
  assigned = rgb;
  // Copy construction and assignment are separate paths, so both results go through the same two
  // checks: the stored coordinates and the conversion back to a QColor.
  for (RgbColorValue* value : {&copy, &assigned}) {
    EXPECT_EQ(value->coordinates(), std::vector<double>({10, 20, 30}));
    EXPECT_EQ(QColor(*value), QColor(10, 20, 30));
  }
}

// ---- sRGB and display conversion

TEST_F(DeviceColorValuesTest, RgbToSrgbIsACopyWithoutTheEngine) {
  RgbColorValue rgb(12.5, 200.25, 0);
  RgbColorValue out(1, 1, 1);
  // No engine at all: the copy still works.
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  // The path has to be changed before the reset, so that a later attempt to load the engine would
  // meet the path that doesn't exist.
  vdt::binder::vantor().reset();
  EXPECT_TRUE(rgb.convertToSrgb(out));
  // The fractions in 12.5 and 200.25 arrive unchanged, so the copy doesn't round to whole screen
  // values on the way.
  EXPECT_EQ(out.coordinates(), std::vector<double>({12.5, 200.25, 0}));
  EXPECT_EQ(out.colorSpace(), KvCS_RGB);
  EXPECT_TRUE(recorder.empty());
}

struct SrgbCase {
  const char* name;
  std::function<ColorValue*()> make;
  // Bounds instead of exact numbers, because the result depends on the profile. Paper should be
  // light, at least 230, and heavy black dark, at most 70.
  double minimum;  // every sRGB channel at least
  double maximum;  // every sRGB channel at most
};

class DeviceSrgb : public DeviceColorValuesTest, public ::testing::WithParamInterface<SrgbCase> {};

TEST_P(DeviceSrgb, ThroughTheClassProfile) {
  std::unique_ptr<ColorValue> value(GetParam().make());
  // These start values lie below 230, so an output that was never written fails the paper rows.
  RgbColorValue out(1, 2, 3);
  // The call goes through the base class, and the value's own class decides which profile is used.
  ASSERT_TRUE(value->convertToSrgb(out)) << recorder.messages().join('\n').toStdString();
  ASSERT_EQ(out.colorSpace(), KvCS_RGB);
  for (double channel : out.coordinates()) {
    EXPECT_GE(channel, GetParam().minimum);
    EXPECT_LE(channel, GetParam().maximum);
  }
  EXPECT_TRUE(recorder.empty()) << recorder.messages().join('\n').toStdString();
}

// Four-, five- and eight-colour values are represented. The eight-colour black has the same CMYK
// part as the four-colour one and its extra inks at 0, so the same limit applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceSrgb,
    ::testing::Values(
        SrgbCase{"CmykPaper", [] { return new CmykColorValue(std::vector<double>{0, 0, 0, 0}); }, 230, 255},
        SrgbCase{"CmykFullBlack", [] { return new CmykColorValue(std::vector<double>{80, 70, 70, 100}); }, 0, 70},
        SrgbCase{"FivePaper", [] { return new FiveColorValue(std::vector<double>(5, 0.0)); }, 230, 255},
        SrgbCase{"EightBlack",
                 [] { return new EightColorValue(std::vector<double>{80, 70, 70, 100, 0, 0, 0, 0}); }, 0, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceColorValuesTest, SrgbConversionFailsWithTheTransformMessage) {
  // The class's profile is there; the value's channels are not.
  RgbColorValue out(1, 2, 3);
  CmykColorValue noChannels;
  EXPECT_FALSE(noChannels.convertToSrgb(out));
  // A failed transform doesn't keep the old output: (1, 2, 3) has become (0, 0, 0), which is also
  // a valid black. The return value is what tells the two apart.
  EXPECT_EQ(out.coordinates(), std::vector<double>({0, 0, 0}));
  const QStringList messages = recorder.messages();
  // last() must not be called on an empty list, so the test stops here if nothing was logged.
  ASSERT_FALSE(messages.isEmpty());
  // The text after the equals sign comes from the failed transform, so the comparison ends before
  // it. Earlier messages are allowed, as this one just has to be the last.
  EXPECT_TRUE(messages.last().startsWith(
      "DeviceDependentColorValue::convertToSrgb(): KvTransformDoTransform() failed. Error="))
      << messages.join('\n').toStdString();
}

TEST_F(DeviceColorValuesTest, DisplayColourOfCmykAndRgb) {
  const QColor paper = CmykColorValue(std::vector<double>{0, 0, 0, 0}).displayRGB(0);
  EXPECT_GE(paper.red(), 230);
  EXPECT_GE(paper.blue(), 230);
  // Cyan ink takes away red light, so red must fall below blue. The order of the channels holds
  // whatever exact values the profile gives.
  const QColor ink = CmykColorValue(std::vector<double>{100, 0, 0, 0}).displayRGB(0);
  EXPECT_LT(ink.red(), ink.blue());
  const QColor green = RgbColorValue(0, 255, 0).displayRGB(0);
  // Pure green should pass almost unchanged to the screen, and one step of tolerance leaves room
  // for rounding in the conversion.
  EXPECT_NEAR(green.green(), 255, 1);
  EXPECT_NEAR(green.red(), 0, 1);
  EXPECT_TRUE(recorder.empty()) << recorder.messages().join('\n').toStdString();
}

TEST_F(DeviceColorValuesTest, DisplayConversionWithoutATransformFailsSilently) {
  CmykColorValue cmyk(std::vector<double>{0, 0, 0, 0});
  RgbColorValue out(1, 2, 3);
  // The cast gives the null pointer its type and so selects the overload that works with a ready
  // transform. Without one the call returns false, logs nothing and leaves the output alone,
  // unlike convertToSrgb(), which clears it when the transform fails.
  EXPECT_FALSE(cmyk.setDisplayRGB(static_cast<_KvTransform*>(nullptr), out));
  EXPECT_EQ(out.coordinates(), std::vector<double>({1, 2, 3}));
  EXPECT_TRUE(recorder.empty());
}

}  // namespace
