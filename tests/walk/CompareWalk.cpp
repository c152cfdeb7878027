// Comparing two colours measured with the handheld in spot mode: the patches
// are chosen by laying a ready-made chart on the press with the head on the
// first of them; the page shows their differences. The user comes to Compare
// from another workflow that measures spots, or finds it open at the start
// after quitting in it.
#include "Walk.h"

#include "ColourComparisonWidget.h"
#include "CompareWidget.h"
#include "ColourCollectionContents.h"
#include "CompareWorkflow.h"
#include "LibraryWorkflow.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "SpotColourWidget.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "WizardTracker.h"
#include "WorkFlowTracker.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace walk {

namespace {

// A Lab field's number as the page shows it.
double shown(const QLineEdit* field) { return field->text().toDouble(); }

class CompareSteps {
 public:
  explicit CompareSteps(ProgramWalk& walk) : walk_(walk) {}

  static ColourComparisonWidget* page() {
    auto* host = ProgramWalk::window()->findChild<CompareWidget*>();
    return host ? host->ColourComparisonWidget1() : nullptr;
  }

  // A click on the sample: the next reading fills its fields.
  static void measureInto(QWidget* sample, const QLineEdit* lightness, ProgramWalk& walk) {
    const QString before = lightness->text();
    click(sample);
    ASSERT_TRUE(waitUntil([&] { return lightness->text() != before && !lightness->text().isEmpty(); }, 30000))
        << "no reading came; spot mode shown "
        << (page()->TheDeviceSelection1()->CB_SpotMeasurementMode()->Value() ? "on" : "off") << "; "
        << walk.unexpected().join('|').toStdString();
  }

  // Calibrate when asked, Sample 1, then Sample 2: the cyan ramp under the
  // head gives a cyan and a lighter one; the differences show between them.
  void compareTwoReadings() {
    ColourComparisonWidget* p = page();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(walk_.calibrateFromPanel(p->TheDeviceSelection1(), p->QeCalibrationWidget()));
    // What the page shows is what the instrument is set to: spot readings.
    EXPECT_TRUE(p->TheDeviceSelection1()->CB_SpotMeasurementMode()->Value());
    ASSERT_NO_FATAL_FAILURE(measureInto(p->Sample(), p->L1(), walk_));
    ASSERT_NO_FATAL_FAILURE(measureInto(p->Sample2(), p->L2(), walk_));
    walk_.keepScreenshot();

    EXPECT_LT(shown(p->A1()), -20) << p->A1()->text().toStdString();
    EXPECT_LT(shown(p->B1()), -20) << p->B1()->text().toStdString();
    EXPECT_GT(shown(p->L2()), shown(p->L1()) + 5);
    const double dL = shown(p->L2()) - shown(p->L1()), da = shown(p->a2()) - shown(p->A1()),
                 db = shown(p->b2()) - shown(p->B1());
    EXPECT_NEAR(p->DeltaE76()->text().toDouble(), std::sqrt(dL * dL + da * da + db * db), 0.1)
        << p->DeltaE76()->text().toStdString();
    EXPECT_GT(p->DeltaE2000()->text().toDouble(), 1.0);
    EXPECT_FALSE(p->DeltaLDescription()->text().isEmpty());
    EXPECT_TRUE(walk_.unexpected().isEmpty()) << walk_.unexpected().join('|').toStdString();
  }

 private:
  ProgramWalk& walk_;
};

} // namespace

// The README's order: My Colors with its readings first, then Compare, seen
// for the first time in this run.
TEST_F(Walk, CompareRightAfterMyColorsTakesItsReadings) {
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  auto* library = window()->findChild<LibraryWidget*>();
  ASSERT_NE(library, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  SpotColourWidget* spot = library->SpotWidget();
  // A new collection under the name offered, so that the readings are kept.
  click(spot->addCollection());
  QLineEdit* name = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (name = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 5000));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return spot->getColours() != nullptr; }, 5000));
  ASSERT_NO_FATAL_FAILURE(calibrateFromPanel(spot->theDevSelection(), spot->QeCal()));
  // A reading on My Colors' page, then over to Compare.
  ASSERT_TRUE(waitUntil([&] { return spot->Colours()->RowCount() > 0; }, 30000))
      << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Compare")));
  CompareSteps(*this).compareTwoReadings();
}

TEST_F(Walk, CompareTwoMeasuredColoursAndTheirDifferences) {
  // The cyan ramp of A1 to A5 under the head, the full cyan first: each
  // reading takes the next, lighter one.
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Compare")));
  CompareSteps(*this).compareTwoReadings();
}

// The user quit in Compare: the program opens on it, and it measures.
TEST_F(WalkReopened, CompareOpenAtTheStartTakesItsReadings) {
  const auto current = window()->WizardStep()->getCurrentWorkflow();
  ASSERT_TRUE(current && std::dynamic_pointer_cast<CompareWorkflow>(current))
      << (current ? current->getName().toStdString() : std::string("no workflow"));
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  CompareSteps(*this).compareTwoReadings();
}

} // namespace walk
