// The Lab colour picker: the fields follow the start colour rounded and held
// in range, every edit rebuilds a new result, Cancel empties it.
#include "LabColorPickerWindow.h"
#include "SpotFixture.h"

#include "Lab2SRGBTransformer.h"
#include "SelfValidating.h"
#include "Vantor.h"
#include "kvCanvas.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace spottest;

namespace {

class LabPicker : public SpotTest {};

void expectLab(const KvColorRefPtr& colour, double L, double a, double b) {
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->getColorSpace(), Vantor::kvColorSpaceLab);
  const QVector<double> c = colour->getCoordinates();
  ASSERT_EQ(c.size(), 3);
  EXPECT_NEAR(c[0], L, 1e-9);
  EXPECT_NEAR(c[1], a, 1e-9);
  EXPECT_NEAR(c[2], b, 1e-9);
}

}  // namespace

TEST_F(LabPicker, OkAtOnceGivesTheStartRoundedAsANewColour) {
  const KvColorRefPtr start = lab(50.004, 0.5, -20);
  LabColorPickerWindow window(start);
  EXPECT_EQ(window.lField->text(), "50");
  EXPECT_EQ(window.aField->text(), "0.5");
  EXPECT_EQ(window.bField->text(), "-20");
  EXPECT_TRUE(window.okButton->isEnabled());
  window.okButton->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  expectLab(window.resultColor, 50, 0.5, -20);
  EXPECT_NE(window.resultColor, start);
  expectLab(start, 50.004, 0.5, -20);
}

TEST_F(LabPicker, StartValuesShowTwoDecimalsWithoutTrailingZeros) {
  LabColorPickerWindow window(lab(12.5, -3.456, 7.0));
  EXPECT_EQ(window.lField->text(), "12.5");
  EXPECT_EQ(window.aField->text(), "-3.46");
  EXPECT_EQ(window.bField->text(), "7");
  expectLab(window.resultColor, 12.5, -3.46, 7);
}

TEST_F(LabPicker, AStartBeyondARangeIsHeldAtItsBound) {
  LabColorPickerWindow window(lab(60, 10, -130));
  EXPECT_EQ(window.bField->text(), "-128.00");
  expectLab(window.resultColor, 60, 10, -128);
}

TEST_F(LabPicker, TypedTextIsCheckedAndReadAtEachChange) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    double L, a, b;
  };
  const Case cases[] = {
      {"L", "150", "100.00", 100, 10, 20}, {"a", "-200", "-128.00", 40, -128, 20},
      {"b", "300", "127.00", 40, 10, 127}, {"L", "", "", 0, 10, 20},
      {"L", "12abc", "12abc", 12, 10, 20}, {"a", "abc", "abc", 40, 0, 20},
      {"b", " -7.25", " -7.25", 40, 10, -7.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
    LabColorPickerWindow window(lab(40, 10, 20));
    SelfValidating* field = *c.field == 'L' ? window.lField : *c.field == 'a' ? window.aField : window.bField;
    const KvColorRefPtr before = window.resultColor;
    field->selectAll();
    if (*c.typed)
      QTest::keyClicks(field, c.typed);
    else
      QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_NE(window.resultColor, before);
    expectLab(window.resultColor, c.L, c.a, c.b);
    window.okButton->click();
    expectLab(window.resultColor, c.L, c.a, c.b);
  }
}

TEST_F(LabPicker, CancelAndEscapeLeaveNoResultAndTheCallersColour) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    const KvColorRefPtr start = lab(70, -5, 5);
    LabColorPickerWindow window(start);
    window.lField->setText("20");
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      window.cancelButton->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.resultColor);
    expectLab(start, 70, -5, 5);
  }
}

TEST_F(LabPicker, ReturnActsAsOk) {
  LabColorPickerWindow window(lab(70, -5, 5));
  window.show();
  window.aField->setFocus();
  QTest::keyClick(window.aField, Qt::Key_Return);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  expectLab(window.resultColor, 70, -5, 5);
}

TEST_F(LabPicker, TheSampleShowsTheResultsScreenColourInABlackFrame) {
  LabColorPickerWindow window(lab(55, 40, -30));
  QImage image(81, 81, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter g(&image);
    window.colorCanvas->Event_Paint(g);
  }
  const auto transformer = Vantor::getLab2SRGBTransform();
  ASSERT_TRUE(transformer);
  const QColor expected = transformer->doTransform(window.resultColor);
  ASSERT_NE(expected, QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(40, 40), expected);
  EXPECT_EQ(image.pixelColor(1, 40), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(79, 79), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(image.pixelColor(80, 80).alpha(), 0);
}
