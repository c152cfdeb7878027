/*
 * Supplies the reference colour differences and the panel handling that the comparison tests
 * share. The expected ΔE values come mostly from LittleCMS, so the panel's results are checked
 * against a separate calculation. SetUp replaces the file dialogs with recorded answers, openPanel
 * then creates and activates the panel, and TearDown undoes both.
 */
#include "CompareFixture.h"

#include "Extensions.h"
#include "Preferences.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"

#include <QApplication>
#include <QLabel>

#include <lcms2.h>

#include <cmath>

namespace comparetest {

namespace {
cmsCIELab cms(const Lab& lab) { return cmsCIELab{lab[0], lab[1], lab[2]}; }
}  // namespace

double referenceDeltaE76(const Lab& reference, const Lab& sample) {
  const cmsCIELab r = cms(reference), s = cms(sample);
  return cmsDeltaE(&r, &s);
}

double referenceDeltaECMC(const Lab& reference, const Lab& sample, double l, double c) {
  // The order matters: CMC takes its weights from the first colour, which must be the reference.
  const cmsCIELab r = cms(reference), s = cms(sample);
  return cmsCMCdeltaE(&r, &s, l, c);
}

double referenceDeltaE94(const Lab& reference, const Lab& sample) {
  // LittleCMS's own CIE 1994 takes the textile constants; the graphic-arts
  // form weighs chroma and hue by the reference's chroma.
  const double c1 = std::hypot(reference[1], reference[2]);
  const double c2 = std::hypot(sample[1], sample[2]);
  const double dL = reference[0] - sample[0];
  const double dC = c1 - c2;
  const double da = reference[1] - sample[1], db = reference[2] - sample[2];
  // For (50, 3, 4) against (50, 6, 8) the chromas are 5 and 10, so 9 + 16 - 25 leaves no hue
  // difference. Rounding could push such a result just below zero, hence the lower limit.
  const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
  const double sC = 1 + 0.045 * c1, sH = 1 + 0.015 * c1;
  return std::sqrt(dL * dL + (dC / sC) * (dC / sC) + dH2 / (sH * sH));
}

double referenceDeltaE2000(const Lab& reference, const Lab& sample) {
  const cmsCIELab r = cms(reference), s = cms(sample);
  return cmsCIE2000DeltaE(&r, &s, 1, 1, 1);
}

void CompareTest::SetUp() {
  CanvasTest::SetUp();
  // The panel's buttons and labels read the skin defaults.
  Preferences::Initialize("VIZi3");
  // The simulated user reads only when the test says so.
  KvSimulatorSetAutoScan(false);
  TheDeviceSelection::IsSpotMode = false;
  // The answer is read at the time of the call, so a test can still change it after SetUp.
  MeasuringDialogs::openFile = [this](const MeasuringDialogs::FileRequest& request) {
    openRequests.push_back(request);
    return openAnswer;
  };
  MeasuringDialogs::saveFile = [this](const MeasuringDialogs::FileRequest& request) {
    saveRequests.push_back(request);
    return saveAnswer;
  };
}

void CompareTest::TearDown() {
  if (panel)
    panel->Event_Close();
  // The panel goes while the recording hooks are in place.
  panel.reset();
  MeasuringDialogs::restoreDefaults();
  CanvasTest::TearDown();
}

void CompareTest::openPanel() {
  panel = std::make_unique<ColourComparisonWidget>();
  panel->isMyWorkflowActive = [this] { return hostActive; };
  panel->show();
  // A field gets keyboard focus only in the active window, and type() depends on that.
  QApplication::setActiveWindow(panel.get());
  panel->Event_Open();
  QCoreApplication::processEvents();
}

void CompareTest::type(SelfValidating* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  field->setText(text);
}

double CompareTest::shown(const QLabel* label) { return Extensions::LeadingNumber(label->text()); }

QStringList CompareTest::sampleTexts(int sample) const {
  if (sample == 0)
    return {panel->L1()->text(), panel->A1()->text(), panel->B1()->text()};
  return {panel->L2()->text(), panel->a2()->text(), panel->b2()->text()};
}

} // namespace comparetest
