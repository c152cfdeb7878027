// The differences of sample 2 against sample 1, recomputed from the six
// fields, and a measured colour written into the selected sample.
#include "CompareFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "KvDeviceCenter.h"
#include "OculaModule.h"
#include "Localize.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "kvLabel.h"
#include "InstrumentFramework.h"

#include <optional>
#include <algorithm>
#include <cmath>

using namespace comparetest;

namespace {

// Writes colours into the panel's six fields, by program, by typing or as a measured colour, and
// reads back the labels that the panel recomputes from them. The expected numbers come from the
// fixture's independent formulas, with sample 1 as the reference throughout. Typing through the
// fixture takes the focus, which limits the entry and selects the sample, whereas setText only
// changes the text. A measured colour goes to the selected sample, so tests that care about the
// target type into one of its fields first.
class ComparisonColoursTest : public CompareTest {
 protected:
  // Sample 0 is the reference and 1 the one compared with it. Twelve significant digits keep a
  // value such as -79.7751 whole, so that rounding happens in the labels and not in the fields.
  void setSample(int sample, const Lab& lab) {
    SelfValidating* fields[2][3] = {{panel->L1(), panel->A1(), panel->B1()}, {panel->L2(), panel->a2(), panel->b2()}};
    for (int i = 0; i < 3; ++i)
      fields[sample][i]->setText(QString::number(lab[size_t(i)], 'g', 12));
  }
  QStringList descriptions() const {
    return {panel->DeltaLDescription()->text(), panel->DeltaADescription()->text(),
            panel->DeltaBDescription()->text(), panel->DeltaCDescription()->text()};
  }
};

TEST_F(ComparisonColoursTest, TheInitialSamplesAreIdentical) {
  openPanel();
  // The signed differences carry a plus sign even at zero; the colour differences and chromas
  // below have no sign.
  for (const QLabel* label : {panel->DeltaL(), panel->DeltaA(), panel->DeltaB(), panel->DeltaC()})
    EXPECT_EQ(label->text(), QStringLiteral("+0.00"));
  for (const QLabel* label : {panel->DeltaE76(), panel->DeltaECMC(), panel->DeltaE94(), panel->DeltaE2000(),
                              panel->Chroma1(), panel->Chroma2()})
    EXPECT_EQ(label->text(), QStringLiteral("0.00"));
  for (const QString& text : descriptions())
    EXPECT_EQ(text, Localize::klIdentical());
}

TEST_F(ComparisonColoursTest, TheFourDifferencesMatchIndependentFormulas) {
  openPanel();
  // The pairs cover a saturated blue, where the rotation term of CIEDE2000 counts, large and small
  // differences, and a neutral reference, whose chroma of 0 leaves its hue undefined.
  const std::pair<Lab, Lab> pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}},
      {{52.3, -3.2, 17}, {60.1, 12.5, -8.4}},
      {{90, 1, 2}, {15, 60, 70}},
      {{35, -40, 10}, {36, -42, 12}},
      {{70, 0, 0}, {70, 0, 0.01}},
  };
  for (const auto& [reference, sample] : pairs) {
    SCOPED_TRACE(testing::Message() << reference[0] << "," << reference[1] << "," << reference[2] << " / "
                                    << sample[0] << "," << sample[1] << "," << sample[2]);
    setSample(0, reference);
    setSample(1, sample);
    // Each label shows its difference rounded to two decimals.
    EXPECT_NEAR(shown(panel->DeltaE76()), referenceDeltaE76(reference, sample), 0.0051);
    // A label with two decimals is at most 0.005 from the exact value; the last 0.0001 of the
    // tolerance takes up floating-point error.
    EXPECT_NEAR(shown(panel->DeltaECMC()), referenceDeltaECMC(reference, sample, 2.0, 0.5), 0.0051);
    EXPECT_NEAR(shown(panel->DeltaE94()), referenceDeltaE94(reference, sample), 0.0051);
    EXPECT_NEAR(shown(panel->DeltaE2000()), referenceDeltaE2000(reference, sample), 0.0051);
    // For (-40, 10) against (-42, 12) the chromas are 41.23 and 43.68, which gives +2.45, while
    // the chroma of the difference (-2, 2) would be 2.83.
    const double c1 = std::hypot(reference[1], reference[2]), c2 = std::hypot(sample[1], sample[2]);
    EXPECT_NEAR(shown(panel->Chroma1()), c1, 0.0051);
    EXPECT_NEAR(shown(panel->Chroma2()), c2, 0.0051);
    // The chroma difference, not the chroma of the difference.
    EXPECT_NEAR(shown(panel->DeltaC()), c2 - c1, 0.0051);
    EXPECT_NEAR(shown(panel->DeltaL()), sample[0] - reference[0], 0.0051);
    EXPECT_NEAR(shown(panel->DeltaA()), sample[1] - reference[1], 0.0051);
    EXPECT_NEAR(shown(panel->DeltaB()), sample[2] - reference[2], 0.0051);
  }
}

TEST_F(ComparisonColoursTest, EachLineDescribesItsOwnShift) {
  openPanel();
  // Lighter, greener, bluer and less chromatic at once.
  setSample(0, {50, 20, 30});
  // The chroma falls from hypot(20, 30) = 36.06 to hypot(10, 5) = 11.18.
  setSample(1, {60, 10, 5});
  EXPECT_EQ(descriptions(), QStringList({Localize::klSample2lighter(), Localize::klSample2Greener(),
                                         Localize::klSample2Bluer(), Localize::klSample2LessChomatic()}));
  // Now all four shifts turn round; the chroma rises from 36.06 to hypot(30, 40) = 50.
  setSample(1, {40, 30, 40});
  EXPECT_EQ(descriptions(), QStringList({Localize::klSample2Darker(), Localize::klSample2Redder(),
                                         Localize::klSample2Yellower(), Localize::klSample2MoreChromatic()}));
  EXPECT_EQ(panel->DeltaL()->text(), QStringLiteral("-10.00"));
  EXPECT_EQ(panel->DeltaA()->text(), QStringLiteral("+10.00"));
}

TEST_F(ComparisonColoursTest, ADifferenceThatShowsAsZeroIsIdentical) {
  openPanel();
  struct Case {
    const char* l2;
    const char* shownDelta;
    bool identical;
  };
  // The description follows the rounded difference: -0.004 shows as +0.00, without a minus sign,
  // and is identical, while -0.006 rounds to -0.01 and is darker.
  const Case cases[] = {{"49.996", "+0.00", true}, {"49.994", "-0.01", false}, {"50.004", "+0.00", true}};
  panel->L1()->setText(QStringLiteral("50"));
  for (const auto& c : cases) {
    panel->L2()->setText(QLatin1String(c.l2));
    EXPECT_EQ(panel->DeltaL()->text(), QLatin1String(c.shownDelta)) << c.l2;
    EXPECT_EQ(panel->DeltaLDescription()->text(),
              c.identical ? Localize::klIdentical() : Localize::klSample2Darker())
        << c.l2;
  }
}

TEST_F(ComparisonColoursTest, OutOfRangeEntriesAreLimitedAndTextCountsAsZero) {
  openPanel();
  // The entries have to be typed, with the focus, for the limits to apply: L* ends at 100, a* and
  // b* run from -128 to 127. A limited entry is rewritten with two decimals.
  type(panel->L1(), QStringLiteral("150"));
  EXPECT_EQ(panel->L1()->text(), QStringLiteral("100.00"));
  type(panel->a2(), QStringLiteral("-200"));
  EXPECT_EQ(panel->a2()->text(), QStringLiteral("-128.00"));
  type(panel->B1(), QStringLiteral("130"));
  EXPECT_EQ(panel->B1()->text(), QStringLiteral("127.00"));
  // An entry within the range stays as typed, without added decimals.
  type(panel->L2(), QStringLiteral("50"));
  EXPECT_EQ(panel->L2()->text(), QStringLiteral("50"));
  EXPECT_EQ(panel->DeltaL()->text(), QStringLiteral("-50.00"));
  EXPECT_EQ(panel->DeltaA()->text(), QStringLiteral("-128.00"));
  // Letters count as 0 and stay as typed.
  type(panel->L2(), QStringLiteral("abc"));
  EXPECT_EQ(panel->L2()->text(), QStringLiteral("abc"));
  EXPECT_EQ(panel->DeltaL()->text(), QStringLiteral("-100.00"));
  // An empty field counts as 0 as well, so the difference is again 0 - 100.
  type(panel->L2(), QString());
  EXPECT_EQ(panel->DeltaL()->text(), QStringLiteral("-100.00"));
}

TEST_F(ComparisonColoursTest, AMeasuredColourFillsTheSelectedSampleOnly) {
  openPanel();
  // The value itself hardly matters; typing it selects sample 2, which has index 1.
  type(panel->a2(), QStringLiteral("5"));
  ASSERT_EQ(panel->selectedSample(), 1);
  const QStringList first = sampleTexts(0);
  panel->ReceiveOculaMeasurement(std::make_shared<KvColorRef>(QVector<double>{52.3, -3.2, 17}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(1), QStringList({"52.30", "-3.20", "17.00"}));
  EXPECT_EQ(sampleTexts(0), first);
  // Sample 1 still has its initial 100, 0, 0, so the difference is 52.3 - 100.
  EXPECT_EQ(panel->DeltaL()->text(), QStringLiteral("-47.70"));
  EXPECT_EQ(panel->DeltaB()->text(), QStringLiteral("+17.00"));
  EXPECT_NEAR(shown(panel->DeltaE2000()), referenceDeltaE2000({100, 0, 0}, {52.3, -3.2, 17}), 0.0051);
  // The next one overwrites the same sample.
  panel->ReceiveOculaMeasurement(std::make_shared<KvColorRef>(QVector<double>{40, 10, -5}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(1), QStringList({"40.00", "10.00", "-5.00"}));
  EXPECT_EQ(panel->selectedSample(), 1);
}

TEST_F(ComparisonColoursTest, NoColourOrAShortColourChangesNothing) {
  openPanel();
  // A value other than the initial one makes a reset of the fields visible too, not just a wrongly
  // written colour.
  panel->L2()->setText(QStringLiteral("60"));
  const QStringList before[2] = {sampleTexts(0), sampleTexts(1)};
  const QString delta = panel->DeltaL()->text();
  panel->ReceiveOculaMeasurement(nullptr);
  panel->ReceiveOculaMeasurement(std::make_shared<KvColorRef>(QVector<double>{50, 10}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(0), before[0]);
  EXPECT_EQ(sampleTexts(1), before[1]);
  EXPECT_EQ(panel->DeltaL()->text(), delta);
}

TEST_F(ComparisonColoursTest, TheSwatchesShowBothSamples) {
  openPanel();
  panel->L1()->setText(QStringLiteral("50"));
  panel->A1()->setText(QStringLiteral("60"));
  panel->B1()->setText(QStringLiteral("40"));
  // Only the relation of the channels is checked, with a wide margin, so the test does not hang on
  // the exact conversion to screen colours.
  const QColor red = panel->Sample()->FillColor();
  EXPECT_GT(red.red(), red.green() + 80);
  EXPECT_GT(red.red(), red.blue() + 80);
  // Sample 2 stays at L* 100: white on the screen.
  const QColor white = panel->Sample2()->FillColor();
  EXPECT_GE(std::min({white.red(), white.green(), white.blue()}), 250);
}

TEST_F(ComparisonColoursTest, WithoutTheInstrumentFrameworkTheSerialInstrumentAndTheValuesStillWork) {
  // The guard lives in an optional so that it can be ended before the test is over. The centre is
  // reset while the guard stands, so the next request for it has to fail.
  std::optional<vdt::test::MissingInstrumentFramework> missing(std::in_place);
  KvDeviceCenter::resetForTests();
  // Without this failure the rest of the test would run with the framework present and prove
  // nothing.
  ASSERT_THROW(KvDeviceCenter::sharedCenter(), vdt::binder::FunctionNotFoundException);
  openPanel();
  EXPECT_TRUE(OculaModule::Receivers().contains(panel.get()));
  EXPECT_EQ(panel->DeltaE2000()->text(), QStringLiteral("0.00"));
  EXPECT_EQ(panel->DeltaLDescription()->text(), Localize::klIdentical());
  // No field has been typed into since opening, so the serial colour goes to sample 1.
  OculaModule::sendMeasurement(std::make_shared<KvColorRef>(QVector<double>{30, 1, 2}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(0), QStringList({"30.00", "1.00", "2.00"}));
  panel->Event_Close();
  EXPECT_FALSE(OculaModule::Receivers().contains(panel.get()));
  // The panel goes while the framework is still missing; then the guard ends, and the centre is
  // reset last so that later tests start from a fresh one.
  panel.reset();
  missing.reset();
  KvDeviceCenter::resetForTests();
}

} // namespace

namespace {

// Every description the four rows can show fits its label whole in the
// skin's font, the longest ("...towards yellow") too.
TEST_F(ComparisonColoursTest, EveryDescriptionShowsWhole) {
  // The shipped skin's text size, a size larger than the test skin's.
  const bool hadSetup = kvLabel::hasSetup;
  const qint64 size = kvLabel::Font_Size;
  // Setup runs before the size is set, so the 13 is in force when the panel is opened.
  if (!hadSetup)
    kvLabel::Setup();
  kvLabel::Font_Size = 13;
  openPanel();
  // The two pairs move L*, a* and b* once down and once up, so these rows show both of their
  // directions.
  const std::pair<Lab, Lab> pairs[] = {{{50, 0, 0}, {40, -10, -10}}, {{50, 0, 0}, {60, 10, 10}}};
  for (const auto& [reference, sample] : pairs) {
    setSample(0, reference);
    setSample(1, sample);
    // The text's width in the label's own font is held against the room inside the label's
    // margins.
    for (const QLabel* label :
         {panel->DeltaLDescription(), panel->DeltaADescription(), panel->DeltaBDescription(), panel->DeltaCDescription()})
      EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
          << label->text().toStdString();
  }
  // Confirms that the last pair really put the longest text on its label.
  EXPECT_EQ(panel->DeltaBDescription()->text(), Localize::klSample2Yellower());
  // Both values are shared by all labels of the process. A failed EXPECT does not leave the test,
  // so they are put back after one as well.
  kvLabel::Font_Size = size;
  kvLabel::hasSetup = hadSetup;
}

} // namespace
