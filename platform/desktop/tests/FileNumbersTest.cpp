// The finite-number check the file readers share.
#include "FileNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

using vdt::desktop::finiteNumber;

// A row with a value must come back as that number with the error left empty. A row with nullopt
// must come back empty, with an error that quotes the label "L" and the text.
TEST(FileNumbers, ReadsWholeFiniteNumbersOnly) {
  // Blanks around a number are allowed, while a comma, a hexadecimal prefix or trailing letters
  // refuse the text. "1e400" is too large for a double and is refused instead of turning into
  // infinity. The two texts with a zero character carry explicit lengths, since the character
  // would otherwise end them early.
  const struct {
    QString text;
    std::optional<double> value;
  } cases[] = {
      {"12.5", 12.5},
      {"  -3 ", -3.0},
      {"2.5e2", 250.0},
      {"+.5", 0.5},
      {"-0", 0.0},
      {"1E-3", 0.001},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"-nan", std::nullopt},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"1e400", std::nullopt},
      {"-1e999", std::nullopt},
      {"1,5", std::nullopt},
      {"1,000.5", std::nullopt},
      {QString::fromLatin1("12\0" "5", 4), std::nullopt},
      {QString::fromLatin1("\0", 1), std::nullopt},
      {"7abc", std::nullopt},
      {"0x10", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"e5", std::nullopt},
      {"\xd9\xa3", std::nullopt},  // a digit of another script
  };
  for (const auto& c : cases) {
    QString error;
    const std::optional<double> got = finiteNumber(c.text, "L", &error);
    // Stops the test on a mismatch, so that the branch below never dereferences an empty result.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text.toStdString();
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.value) << c.text.toStdString();
      EXPECT_TRUE(error.isEmpty());
    } else {
      EXPECT_TRUE(error.startsWith("\"L\" holds \"")) << error.toStdString();
      EXPECT_TRUE(error.endsWith("which is not a finite number")) << error.toStdString();
      // A zero character in the text must not reach the message.
      EXPECT_FALSE(error.contains(QChar(0))) << c.text.toStdString();
    }
  }
  EXPECT_FALSE(finiteNumber(u"nan", "x"));  // without an error text
}

// A list is split at the separator and each piece is judged alone. An empty text is an empty list,
// not a failure, though finiteNumber refuses the same text.
TEST(FileNumbers, ListsAreRefusedByTheirFirstBadPiece) {
  using vdt::desktop::finiteNumberList;
  EXPECT_EQ(finiteNumberList(u"1.5,3, 4", u',', "t"), QVector<double>({1.5, 3, 4}));
  EXPECT_EQ(finiteNumberList(u"", u',', "t"), QVector<double>());
  QString error;
  // The message quotes just the piece "inf", not the whole list.
  EXPECT_FALSE(finiteNumberList(u"1.5,inf,4", u',', "PaperDeltaH", &error));
  EXPECT_EQ(error, "\"PaperDeltaH\" holds \"inf\", which is not a finite number");
  // Two commas in a row leave an empty piece, which refuses the list; with the comma as separator,
  // "1.5;4" is a single bad piece.
  EXPECT_FALSE(finiteNumberList(u"1.5,,4", u',', "t"));
  EXPECT_FALSE(finiteNumberList(u"1.5;4", u',', "t"));
}

// A decimal comma is read where it can be nothing else; every other text is
// judged as finiteNumber judges it.
TEST(FileNumbers, DecimalCommaWhereItIsPlainlyOne) {
  using vdt::desktop::finiteNumberOrDecimalComma;
  // One comma with digits on both sides is a decimal comma, so "-6,5" gives -6.5. An exponent, a
  // second comma or a point beside the comma refuses the text.
  const struct {
    QString text;
    std::optional<double> value;
  } cases[] = {
      {"-6,5", -6.5},          {" 52,25 ", 52.25},        {"+0,5", 0.5},          {"12.5", 12.5},
      {"1,5e2", std::nullopt}, {",5", std::nullopt},      {"5,", std::nullopt},   {"1,000.5", std::nullopt},
      {"1,2,3", std::nullopt}, {"-,5", std::nullopt},     {"nan", std::nullopt},  {"1;5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    QString error;
    const std::optional<double> got = finiteNumberOrDecimalComma(c.text, "a", &error);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text.toStdString();
    if (got)
      EXPECT_DOUBLE_EQ(*got, *c.value) << c.text.toStdString();
    else
      EXPECT_EQ(error, "\"a\" holds \"" + c.text + "\", which is not a finite number");
  }
}
