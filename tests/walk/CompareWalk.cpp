// Comparing two colours measured with the handheld in spot mode: the patches
// are chosen by laying a ready-made chart on the press with the head on the
// first of them; the page shows their differences.
#include "Walk.h"

#include "ColourComparisonWidget.h"
#include "CompareWidget.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <cmath>

namespace walk {

namespace {

// A Lab field's number as the page shows it.
double shown(const QLineEdit* field) { return field->text().toDouble(); }

} // namespace

TEST_F(Walk, CompareTwoMeasuredColoursAndTheirDifferences) {
  // The cyan ramp of A1 to A5 under the head, the full cyan first: each
  // reading takes the next, lighter one.
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  auto* host = window()->findChild<CompareWidget*>();
  ASSERT_NE(host, nullptr);
  ColourComparisonWidget* page = host->ColourComparisonWidget1();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Compare")));
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(page->TheDeviceSelection1(), page->QeCalibrationWidget()));

  // Sample 1, then sample 2, each taking the next reading.
  const QString before1 = page->L1()->text();
  click(page->Sample());
  ASSERT_TRUE(waitUntil([&] { return page->L1()->text() != before1 && !page->L1()->text().isEmpty(); }, 30000))
      << unexpected().join('|').toStdString();
  const QString before2 = page->L2()->text();
  click(page->Sample2());
  ASSERT_TRUE(waitUntil([&] { return page->L2()->text() != before2 && !page->L2()->text().isEmpty(); }, 30000))
      << unexpected().join('|').toStdString();
  keepScreenshot();

  // What the user reads: a cyan, a lighter one beside it, and the difference
  // between them.
  EXPECT_LT(shown(page->A1()), -20) << page->A1()->text().toStdString();
  EXPECT_LT(shown(page->B1()), -20) << page->B1()->text().toStdString();
  EXPECT_GT(shown(page->L2()), shown(page->L1()) + 5);
  const double dL = shown(page->L2()) - shown(page->L1()), da = shown(page->a2()) - shown(page->A1()),
               db = shown(page->b2()) - shown(page->B1());
  EXPECT_NEAR(page->DeltaE76()->text().toDouble(), std::sqrt(dL * dL + da * da + db * db), 0.1)
      << page->DeltaE76()->text().toStdString();
  EXPECT_GT(page->DeltaE2000()->text().toDouble(), 1.0);
  EXPECT_FALSE(page->DeltaLDescription()->text().isEmpty());
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

} // namespace walk
