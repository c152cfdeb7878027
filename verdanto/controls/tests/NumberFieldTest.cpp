// The range-checked number field: the replacement table and one TextChange
// per change, seen after the field's own check.
#include "Extensions.h"
#include "SelfValidating.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Text out of range is replaced by the bound written in the pattern: "-129" in -128..127 with
// "-##0.00" becomes "-128.00". Text in range stays as typed, so "5" does not turn into "5.00".
// Empty text counts as 0: it stays when the minimum is 0 and becomes "5" when the minimum is 5.
TEST(SelfValidating, ClampsToTheWrittenBound) {
  const struct {
    double min, max;
    const char* pattern;
    const char* typed;
    const char* stays;
  } cases[] = {
      {0, 100, "##0", "150", "100"},
      {-128, 127, "-##0.00", "-129", "-128.00"},
      {-128, 127, "-##0.00", "128", "127.00"},
      {-128, 127, "-##0.00", "-12", "-12"},
      {0, 100, "##0.00", "5", "5"},
      {0, 100, "##0.00", "100", "100"},
      {0, 100, "##0.00", "100.5", "100.00"},
      {0, 255, "##0", "", ""},
      {0, 255, "##0", "-", "-"},
      {0, 255, "##0", "abc", "abc"},
      {0, 100, "##0", "12abc", "12abc"},
      {0, 100, "##0", "  42 ", "  42 "},
      {5, 100, "##0", "", "5"},
      {0, 0, "", "0", "0"},
  };
  for (const auto& c : cases) {
    SelfValidating field;
    field.setup(c.min, c.max, c.pattern);
    field.setText("1");  // a starting text within every range
    QString seen;
    int changes = 0;
    // Connected after the starting text, so only the change under test is counted; reading the
    // text inside the handler shows what a listener sees.
    QObject::connect(&field, &SelfValidating::TextChange, [&] {
      seen = field.text();
      ++changes;
    });
    field.setText(c.typed);
    EXPECT_EQ(field.text(), QString(c.stays)) << c.typed << " in " << c.min << ".." << c.max;
    if (QString(c.typed) != "1") {
      EXPECT_EQ(seen, QString(c.stays)) << c.typed;
      EXPECT_EQ(changes, 1) << c.typed;
    }
  }
}

TEST(SelfValidating, BeforeSetupTheRangeIsZero) {
  SelfValidating field;
  field.setText("7");
  // Compares the number, not the text, so the format of the replacement is left open.
  EXPECT_DOUBLE_EQ(Extensions::LeadingNumber(field.text()), 0);
  EXPECT_DOUBLE_EQ(field.minValue(), 0);
  EXPECT_DOUBLE_EQ(field.maxValue(), 0);
}
