/*
 * Estimates the correlated colour temperature of a white by Robertson's method and sums a spectral
 * irradiance into lux. The first walks a table of isotemperature lines until the chromaticity lies
 * between two neighbours, then interpolates in reciprocal temperature. The two functions are
 * independent and keep no state.
 */
#include "science/Temperature.h"

#include "science/CieTables.h"

#include <cmath>

namespace vantor::science {

namespace {

// Robertson's table (Wyszecki and Stiles, Color Science, 2nd ed., table
// 1(3.11)): reciprocal megakelvin, u and v of the Planckian locus, slope of
// the isotemperature line.
struct RobertsonRow {
  double mired, u, v, t;
};
// Rows must stay in ascending mired order, as the search compares and interpolates neighbours.
const RobertsonRow kRobertson[] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};

} // namespace

std::optional<double> robertsonCct(const Xyz& xyz) {
  const double d = xyz.X + 15.0 * xyz.Y + 3.0 * xyz.Z;
  // Written as a negation so that NaN is rejected along with zero and negative sums.
  if (!(d > 0) || !std::isfinite(d))
    return std::nullopt;
  const double u = 4.0 * xyz.X / d, v = 6.0 * xyz.Y / d;
  constexpr int n = sizeof kRobertson / sizeof kRobertson[0];
  double previous = 0;
  for (int i = 0; i < n; ++i) {
    const RobertsonRow& r = kRobertson[i];
    // Signed distance from the isotemperature line, normalised.
    const double di = ((v - r.v) - r.t * (u - r.u)) / std::sqrt(1.0 + r.t * r.t);
    // A change of sign means the point lies between this line and the one before. The first row
    // has no predecessor and only sets previous.
    if (i > 0 && ((di < 0) != (previous < 0))) {
      // Linear by distance: 0.002 at 150 mired and -0.003 at 175 give f = 0.4, so 160 mired or
      // 6250 K.
      const double f = previous / (previous - di);
      const double mired = kRobertson[i - 1].mired + f * (r.mired - kRobertson[i - 1].mired);
      // Zero mired would be an infinite temperature and a division by zero.
      if (!(mired > 0))
        return std::nullopt;
      return 1e6 / mired;
    }
    previous = di;
  }
  // No pair of neighbouring lines encloses the point, so the table gives no temperature for it.
  return std::nullopt;
}

// E holds irradiance per nanometre at 10 nm steps; an empty input gives 0.
double illuminanceLux(const double* E, int count, int startNm) {
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    // Successive samples are two table entries apart: 380 nm is index 0, 390 nm index 2. startNm
    // must be on the 5 nm grid and the last sample no later than 780 nm.
    const int k = (startNm + 10 * i - kCieFirstNm) / kCieStepNm;
    sum += E[i] * kCmf2Y[k];
  }
  // 683 lm/W is the luminous efficacy constant and 10 the width of each step in nm.
  return 683.0 * sum * 10.0;
}

} // namespace vantor::science
