#pragma once
// The comparison panel on the real engine and the simulated instruments: a
// panel opened and shown as an active window, its host's answer set by the
// test, every file dialog answered by the test and recorded. Independent
// colour differences come from LittleCMS and from the formulas written here.

#include "CanvasFixture.h"
#include "ColourComparisonWidget.h"
#include "MeasuringDialogs.h"

#include <QLabel>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace comparetest {

using Lab = std::array<double, 3>;

// CIE 1976, CMC (l, c), CIE 1994 (graphic arts, the reference's chroma,
// k = 1) and CIEDE2000 (1, 1, 1), the reference first.
double referenceDeltaE76(const Lab& reference, const Lab& sample);
double referenceDeltaECMC(const Lab& reference, const Lab& sample, double l, double c);
double referenceDeltaE94(const Lab& reference, const Lab& sample);
double referenceDeltaE2000(const Lab& reference, const Lab& sample);

class CompareTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh panel of the design size, shown, active window, opened.
  void openPanel();
  // The user types the text into the field (it takes the focus first).
  void type(SelfValidating* field, const QString& text);
  // The number a label shows.
  static double shown(const QLabel* label);
  // The three texts of a sample's fields.
  QStringList sampleTexts(int sample) const;

  std::unique_ptr<ColourComparisonWidget> panel;
  bool hostActive = true;
  QString openAnswer;  // empty: the user cancels
  QString saveAnswer;
  std::vector<MeasuringDialogs::FileRequest> openRequests, saveRequests;
};

} // namespace comparetest
