// The comparison's arithmetic: a measured colour into the selected sample,
// and every shown value recomputed from the six fields.
#include "ColourComparisonWidget.h"

#include "Extensions.h"
#include "KvDeltaE.h"
#include "Localize.h"
#include "SampleColour.h"
#include "SelfValidating.h"
#include "kvLabel.h"

#include <algorithm>

namespace {

// Two decimals in each pattern, so a shown value, and one read back from its label, is rounded to
// hundredths.
constexpr char kComparisonPlainPattern[] = "##0.00";
constexpr char kComparisonSignedPattern[] = "-##0.00";
constexpr char kComparisonDifferencePattern[] = "+##0.00";

double labFieldNumber(const SelfValidating* field) { return Extensions::LeadingNumber(field->text().trimmed()); }

// One sentence for a difference as shown: read back from its label, so a
// difference that shows as zero counts as identical.
QString describeShift(const kvLabel* difference, const QString& below, const QString& above) {
  // With two decimals a difference of 0.004 reads back as zero and counts as identical, while
  // -0.25 returns the below sentence.
  const double shown = Extensions::LeadingNumber(difference->text().trimmed());
  if (shown < 0)
    return below;
  if (shown > 0)
    return above;
  return Localize::klIdentical();
}

}  // namespace

// Builds the colour from the field texts on each call. Out-of-range numbers are clamped in the
// result only: an a of 130 is computed as 127 while the field's text is left as it is here.
KvColorRefPtr ColourComparisonWidget::sampleColour(int64_t sample) const {
  const double L = std::min(std::max(labFieldNumber(labField(sample, 0)), 0.0), 100.0);
  const double a = std::min(std::max(labFieldNumber(labField(sample, 1)), -128.0), 127.0);
  const double b = std::min(std::max(labFieldNumber(labField(sample, 2)), -128.0), 127.0);
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}

void ColourComparisonWidget::SetLabColour(const KvColorRefPtr& colour) {
  if (!colour)
    return;
  const QVector<double> lab = colour->getCoordinates();
  // A colour the engine cannot read, or one without three coordinates, is
  // no Lab colour: nothing is written and nothing recomputed.
  if (lab.size() < 3)
    return;
  // While the flag is set UpdateColours returns at once, so a change of one field cannot trigger a
  // calculation that mixes the new L with the old a and b. It must be cleared before the one
  // recalculation below.
  updating_ = true;
  if (selectedSample_ == 0 || selectedSample_ == 1) {
    // The fields are what later calculations read, so the colour continues in rounded form: an L
    // of 52.347 counts as 52.35 from here on.
    labField(selectedSample_, 0)->setText(Extensions::FormatNumber(lab[0], QLatin1String(kComparisonPlainPattern)));
    labField(selectedSample_, 1)->setText(Extensions::FormatNumber(lab[1], QLatin1String(kComparisonSignedPattern)));
    labField(selectedSample_, 2)->setText(Extensions::FormatNumber(lab[2], QLatin1String(kComparisonSignedPattern)));
  }
  updating_ = false;
  UpdateColours();
}

void ColourComparisonWidget::UpdateColours() {
  if (updating_)
    return;
  const QString signedPattern = QLatin1String(kComparisonSignedPattern);
  const QString differencePattern = QLatin1String(kComparisonDifferencePattern);

  const KvColorRefPtr colour1 = sampleColour(0);
  const double chroma1 = KvDeltaE::Chroma(colour1);
  chroma1_->setText(Extensions::FormatNumber(chroma1, signedPattern));
  sample_->SetSample(colour1);

  const KvColorRefPtr colour2 = sampleColour(1);
  const double chroma2 = KvDeltaE::Chroma(colour2);
  chroma2_->setText(Extensions::FormatNumber(chroma2, signedPattern));
  sample2_->SetSample(colour2);

  // Sample 2 minus sample 1, taken before rounding: chromas 10.004 and 10.006 show as 10.00 and
  // 10.01, yet their difference shows as zero.
  deltaC_->setText(Extensions::FormatNumber(chroma2 - chroma1, differencePattern));
  kvLabel* const differences[3] = {deltaL_, deltaA_, deltaB_};
  for (int i = 0; i < 3; ++i)
    differences[i]->setText(Extensions::FormatNumber(
        colour2->getCoordinateAtIndex(i) - colour1->getCoordinateAtIndex(i), differencePattern));

  // Sample 1 is the reference of every difference.
  deltaE76_->setText(Extensions::FormatNumber(KvDeltaE::DeltaE(colour1, colour2), signedPattern));
  // CMC and the 1994 formula weight by the reference's chroma, so swapping the two colours would
  // change their results.
  deltaECMC_->setText(Extensions::FormatNumber(KvDeltaE::DeltaECMC(colour1, colour2, 2.0, 0.5), signedPattern));
  deltaE94_->setText(Extensions::FormatNumber(KvDeltaE::DeltaE94(colour1, colour2, 1.0, 1.0, 1.0), signedPattern));
  deltaE2000_->setText(
      Extensions::FormatNumber(KvDeltaE::DeltaE2000(colour1, colour2, 1.0, 1.0, 1.0), signedPattern));

  // Must follow the difference labels, since the sentences are read from their texts: L of 50
  // against 47 gives -3 and the darker sentence.
  deltaLDescription_->setText(describeShift(deltaL_, Localize::klSample2Darker(), Localize::klSample2lighter()));
  deltaADescription_->setText(describeShift(deltaA_, Localize::klSample2Greener(), Localize::klSample2Redder()));
  deltaBDescription_->setText(describeShift(deltaB_, Localize::klSample2Bluer(), Localize::klSample2Yellower()));
  deltaCDescription_->setText(
      describeShift(deltaC_, Localize::klSample2LessChomatic(), Localize::klSample2MoreChromatic()));
}
