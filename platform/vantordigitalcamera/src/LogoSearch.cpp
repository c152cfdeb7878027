#include "LogoSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vdc {

namespace {

constexpr double kScaleStep = 1.1;
constexpr size_t kCandidates = 16;
// Points of the small picture the refinement reads at most, a level.
constexpr size_t kRefinePoints = 20000;
constexpr size_t kNarrowed = 3;
constexpr double kCoarseScore = 0.3;
// The logo's width in pixels at the levels of the three stages.
constexpr double kCoarseWidth = 4, kFineWidth = 16, kFinalWidth = 32;
constexpr double kMaxTurn = 3.0;  // degrees either way
constexpr double kDegree = M_PI / 180;

int levelFor(double widthPixels, double wanted, size_t levels) {
  const int l = static_cast<int>(std::floor(std::log2(std::max(widthPixels / wanted, 1e-9))));
  return std::clamp(l, 0, static_cast<int>(levels) - 1);
}

double factor(int level) { return std::ldexp(1.0, level); }

struct Candidate {
  double score;
  double scale;
  int level;      // where it was found
  Point centre;   // of the logo rectangle, in image pixels
};

// The sums of a mask (0 or 1 a pixel) of a picture.
Summed maskSums(const std::vector<uint8_t>& mask, const Grey& picture) {
  Grey g;
  g.width = picture.width;
  g.height = picture.height;
  g.v.assign(mask.begin(), mask.end());
  return Summed(g);
}

Point logoCentre(const Resources& r) { return {r.logoLeft + r.logoWidth / 2, r.logoTop + r.logoHeight / 2}; }

// The similarity of a scale and turn about the logo's centre, put at a point
// of the image.
Similarity around(const Resources& r, double scale, double degrees, const Point& at) {
  Similarity s;
  s.a = scale * std::cos(degrees * kDegree);
  s.b = scale * std::sin(degrees * kDegree);
  const Point c = logoCentre(r);
  s.tx = at.x - (s.a * c.x - s.b * c.y);
  s.ty = at.y - (s.b * c.x + s.a * c.y);
  return s;
}

double scaleOf(const Similarity& s) { return std::hypot(s.a, s.b); }

// Step 1 at one scale: the rectangle's correlation at every position of the
// level whose logo is about kCoarseWidth pixels wide (`image`, with its local
// sums of values and squares).
void coarse(const Grey& image, const Summed& sums, const Summed& squares, const Resources& r, const Summed& logoSum,
            double scale, int level, std::vector<Candidate>& out) {
  const double f = factor(level);
  const int tw = static_cast<int>(std::lround(r.logoWidth * scale / f));
  const int th = static_cast<int>(std::lround(r.logoHeight * scale / f));
  if (tw < 3 || th < 3 || tw >= image.width || th >= image.height)
    return;
  std::vector<float> t(static_cast<size_t>(tw) * th);
  const double cw = static_cast<double>(r.logo.width) / tw, ch = static_cast<double>(r.logo.height) / th;
  double mean = 0;
  for (int j = 0; j < th; ++j)
    for (int i = 0; i < tw; ++i) {
      const double v = logoSum.box(i * cw, j * ch, (i + 1) * cw, (j + 1) * ch) / (cw * ch);
      t[static_cast<size_t>(j) * tw + i] = static_cast<float>(v);
      mean += v;
    }
  mean /= static_cast<double>(t.size());
  double norm = 0;
  for (float& v : t) {
    v = static_cast<float>(v - mean);
    norm += static_cast<double>(v) * v;
  }
  if (norm <= 1e-12)
    return;
  norm = std::sqrt(norm);
  const int nx = image.width - tw + 1, ny = image.height - th + 1;
  const double n = static_cast<double>(tw) * th;
  std::vector<float> score(static_cast<size_t>(nx) * ny), acc(static_cast<size_t>(nx));
  for (int y = 0; y < ny; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (int j = 0; j < th; ++j) {
      const float* row = &image.v[static_cast<size_t>(y + j) * image.width];
      for (int i = 0; i < tw; ++i) {
        const float w = t[static_cast<size_t>(j) * tw + i];
        const float* src = row + i;
        for (int x = 0; x < nx; ++x)
          acc[static_cast<size_t>(x)] += w * src[x];
      }
    }
    for (int x = 0; x < nx; ++x) {
      const double s = sums.pixels(x, y, x + tw, y + th);
      const double s2 = squares.pixels(x, y, x + tw, y + th);
      const double var = s2 - s * s / n;
      score[static_cast<size_t>(y) * nx + x] = var > 1e-12 ? static_cast<float>(acc[static_cast<size_t>(x)] / (norm * std::sqrt(var))) : 0.0f;
    }
  }
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      const float v = score[static_cast<size_t>(y) * nx + x];
      if (v < kCoarseScore)
        continue;
      bool peak = true;
      for (int dy = -1; dy <= 1 && peak; ++dy)
        for (int dx = -1; dx <= 1 && peak; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if ((dx || dy) && xx >= 0 && yy >= 0 && xx < nx && yy < ny && score[static_cast<size_t>(yy) * nx + xx] > v)
            peak = false;
        }
      if (peak)
        out.push_back({v, scale, level, {(x + tw / 2.0) * f, (y + th / 2.0) * f}});
    }
}

// The logo (or small picture) as points of the reference frame with their
// template values, on a grid of `step` reference units, where the mask holds.
struct Samples {
  std::vector<Point> at;
  std::vector<float> value;
};

Samples gridSamples(const Grey& picture, const Summed& sum, const Summed& mask, double units, double left, double top,
                    double step) {
  Samples s;
  const double cell = step / units;  // picture pixels a cell
  for (double y = 0; y + cell <= picture.height + 1e-9; y += cell)
    for (double x = 0; x + cell <= picture.width + 1e-9; x += cell) {
      if (mask.box(x, y, x + cell, y + cell) < 0.99 * cell * cell)
        continue;
      s.at.push_back({left + (x + cell / 2) * units, top + (y + cell / 2) * units});
      s.value.push_back(static_cast<float>(sum.box(x, y, x + cell, y + cell) / (cell * cell)));
    }
  return s;
}

// Normalised cross-correlation of the samples with the image level under the
// pose; 0 when a tenth of them fall outside the image.
double correlation(const Grey& image, double f, const Samples& s, const Similarity& pose) {
  double st = 0, si = 0, stt = 0, sii = 0, sti = 0;
  size_t inside = 0;
  for (size_t k = 0; k < s.at.size(); ++k) {
    const Point q = pose.map(s.at[k]);
    float v;
    if (!image.sample(q.x / f, q.y / f, v))
      continue;
    const double t = s.value[k];
    st += t;
    si += v;
    stt += t * t;
    sii += static_cast<double>(v) * v;
    sti += t * v;
    ++inside;
  }
  if (inside < 16 || inside < s.at.size() * 9 / 10)
    return 0;
  const double n = static_cast<double>(inside);
  const double vt = stt - st * st / n, vi = sii - si * si / n;
  return vt > 1e-12 && vi > 1e-12 ? (sti - st * si / n) / std::sqrt(vt * vi) : 0.0;
}

// The best of a set of turns, scales and shifts around a pose's centre.
struct Searched {
  double score;
  double scale, degrees;
  Point centre;
};

Searched searchAround(const Grey& image, double f, const Samples& s, const Resources& r, const Searched& from,
                      const std::vector<double>& turns, const std::vector<double>& scales, double reach, double step) {
  Searched best = from;
  best.score = -2;
  for (double turn : turns)
    for (double k : scales)
      for (double dy = -reach; dy <= reach + 1e-9; dy += step)
        for (double dx = -reach; dx <= reach + 1e-9; dx += step) {
          const double degrees = std::clamp(from.degrees + turn, -kMaxTurn, kMaxTurn);
          const Point c{from.centre.x + dx * f, from.centre.y + dy * f};
          const double v = correlation(image, f, s, around(r, from.scale * k, degrees, c));
          if (v > best.score)
            best = {v, from.scale * k, degrees, c};
        }
  return best;
}

// Solves the 6 x 6 system in place; false when singular.
bool solve6(std::array<double, 36> a, std::array<double, 6>& b) {
  for (int col = 0; col < 6; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 6; ++r)
      if (std::abs(a[r * 6 + col]) > std::abs(a[pivot * 6 + col]))
        pivot = r;
    if (std::abs(a[pivot * 6 + col]) < 1e-300)
      return false;
    for (int c = 0; c < 6; ++c)
      std::swap(a[col * 6 + c], a[pivot * 6 + c]);
    std::swap(b[col], b[pivot]);
    for (int r = col + 1; r < 6; ++r) {
      const double m = a[r * 6 + col] / a[col * 6 + col];
      for (int c = col; c < 6; ++c)
        a[r * 6 + c] -= m * a[col * 6 + c];
      b[r] -= m * b[col];
    }
  }
  for (int i = 5; i >= 0; --i) {
    double s = b[i];
    for (int c = i + 1; c < 6; ++c)
      s -= a[i * 6 + c] * b[c];
    b[i] = s / a[i * 6 + i];
  }
  return true;
}

// Step 3: the similarity that best fits the image, with a gain and offset of
// its luminance, to the small picture's neutral parts, coarse to fine.
Similarity refine(const std::vector<Grey>& levels, const Resources& r, Similarity pose) {
  const Summed small(r.small);
  const Summed mask = maskSums(r.neutral, r.small);
  const int finest = std::clamp(static_cast<int>(std::lround(std::log2(r.smallUnits * scaleOf(pose)))), 0,
                                static_cast<int>(levels.size()) - 1);
  for (int level = std::min(finest + 2, static_cast<int>(levels.size()) - 1); level >= finest; --level) {
    const Grey& image = levels[static_cast<size_t>(level)];
    const double f = factor(level);
    // Whole blocks of the small picture about a pixel of this level, every
    // so many of them.
    const int block = std::max(1, static_cast<int>(std::lround(f / (scaleOf(pose) * r.smallUnits))));
    Samples s;
    for (int y = 0; y + block <= r.small.height; y += block)
      for (int x = 0; x + block <= r.small.width; x += block)
        if (mask.pixels(x, y, x + block, y + block) >= block * block - 0.5) {
          s.at.push_back({(x + block / 2.0) * r.smallUnits, (y + block / 2.0) * r.smallUnits});
          s.value.push_back(static_cast<float>(small.pixels(x, y, x + block, y + block) / (block * block)));
        }
    if (s.at.size() > kRefinePoints) {
      const size_t every = (s.at.size() + kRefinePoints - 1) / kRefinePoints;
      Samples kept;
      for (size_t k = 0; k < s.at.size(); k += every) {
        kept.at.push_back(s.at[k]);
        kept.value.push_back(s.value[k]);
      }
      s = std::move(kept);
    }
    if (s.at.size() < 32)
      continue;
    double gain = 1, offset = 0;
    {
      // Start the luminance fit from the pose.
      double st = 0, si = 0, stt = 0, sti = 0, n = 0;
      for (size_t k = 0; k < s.at.size(); ++k) {
        const Point q = pose.map(s.at[k]);
        float v;
        if (!image.sample(q.x / f, q.y / f, v))
          continue;
        st += s.value[k];
        si += v;
        stt += static_cast<double>(s.value[k]) * s.value[k];
        sti += static_cast<double>(s.value[k]) * v;
        ++n;
      }
      const double vt = stt - st * st / std::max(n, 1.0);
      if (n > 0 && vt > 1e-12) {
        gain = (sti - st * si / n) / vt;
        offset = (si - gain * st) / n;
      }
    }
    for (int iteration = 0; iteration < 12; ++iteration) {
      std::array<double, 36> h{};
      std::array<double, 6> g{};
      for (size_t k = 0; k < s.at.size(); ++k) {
        const Point& p = s.at[k];
        const Point q = pose.map(p);
        float v, ix, iy;
        if (!image.gradient(q.x / f, q.y / f, v, ix, iy))
          continue;
        const double t = s.value[k];
        const double res = v - (gain * t + offset);
        const double j[6] = {(ix * p.x + iy * p.y) / f, (-ix * p.y + iy * p.x) / f, ix / f, iy / f, -t, -1};
        for (int a = 0; a < 6; ++a) {
          g[a] += j[a] * res;
          for (int b = 0; b < 6; ++b)
            h[a * 6 + b] += j[a] * j[b];
        }
      }
      for (int a = 0; a < 6; ++a) {
        h[a * 6 + a] *= 1.0001;
        g[a] = -g[a];
      }
      if (!solve6(h, g))
        break;
      pose.a += g[0];
      pose.b += g[1];
      pose.tx += g[2];
      pose.ty += g[3];
      gain += g[4];
      offset += g[5];
      // Settled: the far corner of the frame moves less than a hundredth
      // of a pixel of this level.
      if (std::abs(g[2]) + std::abs(g[3]) + (std::abs(g[0]) + std::abs(g[1])) * 2000 < 0.01 * f)
        break;
    }
  }
  return pose;
}

} // namespace

Found findLogo(const std::vector<Grey>& levels, const Resources& r, double smallestScale, double largestScale) {
  const Summed logoSum(r.logo);
  const Summed logoMask = maskSums(r.logoMask, r.logo);
  const double units = r.logoWidth / r.logo.width;  // reference units a logo pixel

  // 1. Candidates at every scale. The local sums are made for the levels
  // the scales use (the finest ones, of the most pixels, seldom are).
  std::vector<std::optional<Summed>> sums(levels.size()), squares(levels.size());
  std::vector<Candidate> all;
  for (double s = smallestScale; s <= largestScale * 1.0001; s *= kScaleStep) {
    const size_t level = static_cast<size_t>(levelFor(r.logoWidth * s, kCoarseWidth, levels.size()));
    if (!sums[level]) {
      sums[level].emplace(levels[level]);
      Grey sq = levels[level];
      for (float& v : sq.v)
        v *= v;
      squares[level].emplace(sq);
    }
    coarse(levels[level], *sums[level], *squares[level], r, logoSum, s, static_cast<int>(level), all);
  }
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::vector<Candidate> picked;
  for (const Candidate& c : all) {
    bool near = false;
    for (const Candidate& p : picked)
      near = near || std::hypot(c.centre.x - p.centre.x, c.centre.y - p.centre.y) <
                         0.5 * r.logoWidth * std::max(c.scale, p.scale);
    if (!near)
      picked.push_back(c);
    if (picked.size() == kCandidates)
      break;
  }

  // 2. Each candidate with the masked logo at a finer level: where, at its
  // scale and unturned; then how turned and scaled, there; narrowed down
  // for the best few, turn and scale and place by turns.
  std::vector<Searched> scored;
  for (const Candidate& c : picked) {
    const int level = levelFor(r.logoWidth * c.scale, kFineWidth, levels.size());
    const double f = factor(level);
    const Grey& image = levels[static_cast<size_t>(level)];
    const Samples s = gridSamples(r.logo, logoSum, logoMask, units, r.logoLeft, r.logoTop, f / c.scale);
    Searched at = searchAround(image, f, s, r, {0, c.scale, 0, c.centre}, {0}, {1 / 1.05, 1, 1.05},
                               factor(c.level - level) + 1, 2);
    at = searchAround(image, f, s, r, at, {0}, {1}, 1, 1);
    scored.push_back(searchAround(image, f, s, r, at, {-3, -1.5, 0, 1.5, 3}, {1 / 1.05, 1, 1.05}, 1, 1));
  }
  std::sort(scored.begin(), scored.end(), [](const Searched& a, const Searched& b) { return a.score > b.score; });
  if (scored.size() > kNarrowed)
    scored.resize(kNarrowed);
  std::vector<double> fineScales;
  for (double k = 0.96; k <= 1.04 + 1e-9; k += 0.005)
    fineScales.push_back(k);
  const std::vector<double> fineTurns = {-0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75};
  Found best;
  for (Searched& c : scored) {
    const int level = levelFor(r.logoWidth * c.scale, kFineWidth, levels.size());
    const double f = factor(level);
    const Grey& image = levels[static_cast<size_t>(level)];
    const Samples s = gridSamples(r.logo, logoSum, logoMask, units, r.logoLeft, r.logoTop, f / c.scale);
    for (int round = 0; round < 2; ++round) {
      c = searchAround(image, f, s, r, c, fineTurns, fineScales, 0, 1);
      c = searchAround(image, f, s, r, c, {0}, {1}, 1.5, 0.5);
    }
    // 3. The whole target, then 4. the logo's score where it lies now.
    const Similarity rough = around(r, c.scale, c.degrees, c.centre);
    Similarity pose = refine(levels, r, rough);
    const double scale = scaleOf(pose);
    const int finalLevel = levelFor(r.logoWidth * scale, kFinalWidth, levels.size());
    const double ff = factor(finalLevel);
    const Samples fine = gridSamples(r.logo, logoSum, logoMask, units, r.logoLeft, r.logoTop, ff / scale);
    double score = correlation(levels[static_cast<size_t>(finalLevel)], ff, fine, pose);
    // A refinement that ran away (the logo no longer where it was found)
    // falls back to the logo's own place.
    const double roughScore = correlation(levels[static_cast<size_t>(finalLevel)], ff, fine, rough);
    if (!(score >= roughScore - 0.1) || std::abs(scale / c.scale - 1) > 0.1) {
      pose = rough;
      score = roughScore;
    }
    if (score > best.score)
      best = {score, pose};
  }
  return best;
}

} // namespace vdc
