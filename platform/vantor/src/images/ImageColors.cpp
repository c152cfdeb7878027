// What the engine reads out of pictures: their dominant colours, their
// embedded profile, and the picture converted to another profile.

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "images/VantorImage.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace vantor {

namespace {

// Shared by the whole process and atomic, so one thread may set it while another extracts. An
// extraction reads it once, at its start, and a later change leaves that extraction alone.
std::atomic<int32_t> gExtractionCount{8};
constexpr int32_t kMaxExtractionCount = 256;

// Declare this before the profiles and transforms made in it: locals are destroyed in reverse
// order, so the transform goes first, then its profiles, and the context last.
struct LcmsContext {
  cmsContext ctx = cmsCreateContext(nullptr, nullptr);
  ~LcmsContext() {
    if (ctx)
      cmsDeleteContext(ctx);
  }
};

struct LcmsProfileOf {
  cmsHPROFILE h = nullptr;
  ~LcmsProfileOf() {
    if (h)
      cmsCloseProfile(h);
  }
};

struct LcmsTransformOf {
  cmsHTRANSFORM h = nullptr;
  ~LcmsTransformOf() {
    if (h)
      cmsDeleteTransform(h);
  }
};

// Pixels of nearly the same device value, gathered: their number and the
// sum of their L*a*b*.
struct Bucket {
  // mean() divides by count, so it may be asked only of a bucket that holds pixels; labBuckets
  // drops the others before handing the list on.
  double count = 0;
  double lab[3] = {0, 0, 0};
  double mean(int i) const { return lab[i] / count; }
};

// The root is left out because the callers only compare distances or weigh them by pixel count.
double distance2(const double* a, const double* b) {
  const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
  return d0 * d0 + d1 * d1 + d2 * d2;
}

// While kMeans runs its rounds, lab holds the sum over the cluster's pixels; only in the returned
// clusters is it the mean colour.
struct Cluster {
  double weight = 0;
  double lab[3] = {0, 0, 0};
};

// Weighted k-means on the buckets' means, seeded deterministically: the
// heaviest bucket first, then each time the bucket with the largest weight
// times squared distance to the nearest seed. Clusters come back heaviest
// first.
std::vector<Cluster> kMeans(const std::vector<Bucket>& buckets, int k) {
  // Needs at least one bucket, since the first seed is taken without a check.
  const size_t n = buckets.size();
  std::vector<std::array<double, 3>> points(n);
  for (size_t i = 0; i < n; ++i)
    points[i] = {buckets[i].mean(0), buckets[i].mean(1), buckets[i].mean(2)};
  std::vector<std::array<double, 3>> centres;
  // Infinity lets the first seed's distance replace the start value for all points.
  std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
  // Keeps nearest[j] as the squared distance to the closest seed so far. A chosen point drops to
  // 0, and so does another of the same colour, so neither can score above 0 again.
  auto addSeed = [&](size_t i) {
    centres.push_back(points[i]);
    for (size_t j = 0; j < n; ++j)
      nearest[j] = std::min(nearest[j], distance2(points[j].data(), points[i].data()));
  };
  size_t heaviest = 0;
  // The strict comparison gives a tie to the lowest index, which keeps the result the same from
  // run to run.
  for (size_t i = 1; i < n; ++i)
    if (buckets[i].count > buckets[heaviest].count)
      heaviest = i;
  addSeed(heaviest);
  while (static_cast<int>(centres.size()) < k) {
    size_t best = 0;
    // Starting below zero lets a product of 0 be taken as the score, so the check after the loop
    // sees 0 when the seeds already cover all points.
    double score = -1;
    for (size_t j = 0; j < n; ++j)
      if (buckets[j].count * nearest[j] > score) {
        score = buckets[j].count * nearest[j];
        best = j;
      }
    // With k = 8 and buckets of only 3 different mean colours, all distances are 0 after the third
    // seed, the score is 0 and the call fails. Passing this loop therefore proves that there are
    // at least k points.
    require(score > 0, KV_ERR_OUT_OF_RANGE);  // fewer distinct colours than asked
    addSeed(best);
  }

  // No cluster has index -1, so the first round counts as changed and at least one more follows
  // it.
  std::vector<int> owner(n, -1);
  std::vector<Cluster> clusters(static_cast<size_t>(k));
  // Ends once a round moves no point and refills no cluster; the limit of 100 bounds the time if
  // that does not happen.
  for (int round = 0; round < 100; ++round) {
    bool changed = false;
    for (size_t j = 0; j < n; ++j) {
      int best = 0;
      double d = distance2(points[j].data(), centres[0].data());
      for (int c = 1; c < k; ++c) {
        const double e = distance2(points[j].data(), centres[static_cast<size_t>(c)].data());
        if (e < d) {
          d = e;
          best = c;
        }
      }
      if (owner[j] != best) {
        owner[j] = best;
        changed = true;
      }
    }
    // The buckets' sums are added, not their means, so large buckets weigh more. A bucket of 3
    // pixels with L* sum 150 and one of 1 pixel with sum 90 give 240 / 4 = 60, where averaging the
    // means 50 and 90 would give 70.
    clusters.assign(static_cast<size_t>(k), Cluster{});
    for (size_t j = 0; j < n; ++j) {
      Cluster& c = clusters[static_cast<size_t>(owner[j])];
      c.weight += buckets[j].count;
      for (int i = 0; i < 3; ++i)
        c.lab[i] += buckets[j].lab[i];
    }
    // A cluster left empty takes the point its owner fits worst.
    for (int c = 0; c < k; ++c) {
      if (clusters[static_cast<size_t>(c)].weight > 0)
        continue;
      size_t worst = 0;
      double score = -1;
      for (size_t j = 0; j < n; ++j) {
        const double s = buckets[j].count * distance2(points[j].data(), centres[static_cast<size_t>(owner[j])].data());
        // The weight test keeps a cluster from giving away its only bucket and becoming empty
        // itself. A donor exists whenever a cluster is empty: at least k points then share fewer
        // than k clusters, so one of them holds two or more.
        if (s > score && clusters[static_cast<size_t>(owner[j])].weight > buckets[j].count) {
          score = s;
          worst = j;
        }
      }
      Cluster& from = clusters[static_cast<size_t>(owner[worst])];
      // The bucket's share leaves the old cluster and becomes the whole of the new one, so both
      // sums stay right for the centres computed below.
      from.weight -= buckets[worst].count;
      for (int i = 0; i < 3; ++i)
        from.lab[i] -= buckets[worst].lab[i];
      Cluster& to = clusters[static_cast<size_t>(c)];
      to.weight = buckets[worst].count;
      std::copy(buckets[worst].lab, buckets[worst].lab + 3, to.lab);
      owner[worst] = c;
      // Moving a point by hand calls for another round, in which the points are assigned again to
      // the new centres.
      changed = true;
    }
    // Must follow the refilling above, which leaves no cluster with weight 0 to divide by.
    for (int c = 0; c < k; ++c)
      for (int i = 0; i < 3; ++i)
        centres[static_cast<size_t>(c)][static_cast<size_t>(i)] =
            clusters[static_cast<size_t>(c)].lab[i] / clusters[static_cast<size_t>(c)].weight;
    if (!changed)
      break;
  }
  // Turns the sums into the means to be returned; the weights are then counted afresh from the
  // final owners.
  for (int c = 0; c < k; ++c) {
    clusters[static_cast<size_t>(c)].weight = 0;
    std::copy(centres[static_cast<size_t>(c)].begin(), centres[static_cast<size_t>(c)].end(),
              clusters[static_cast<size_t>(c)].lab);
  }
  for (size_t j = 0; j < n; ++j)
    clusters[static_cast<size_t>(owner[j])].weight += buckets[j].count;
  std::stable_sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) {
    // Equal weights are ordered by lightness, the lighter cluster first.
    return a.weight != b.weight ? a.weight > b.weight : a.lab[0] > b.lab[0];
  });
  return clusters;
}

// The picture's pixels as L*a*b* (D50, relative colorimetric), gathered by
// their device values cut to 5 bits a sample (4 for CMYK): a bucket's mean
// is the exact mean of its pixels, so flat areas keep their colour.
std::vector<Bucket> labBuckets(const Picture& p) {
  LcmsContext lcms;
  LcmsProfileOf source{openPictureProfile(lcms.ctx, p, true)};
  LcmsProfileOf lab{cmsCreateLab4ProfileTHR(lcms.ctx, nullptr)};
  require(lab.h != nullptr, KV_ERR_MEM_ALLOC);
  // TYPE_Lab_DBL has the layout of cmsCIELab, three doubles, so the transform can write straight
  // into the row buffer.
  LcmsTransformOf toLab{cmsCreateTransformTHR(lcms.ctx, source.h, pictureFormat(p), lab.h, TYPE_Lab_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, 0)};
  require(toLab.h != nullptr, KV_ERR_CREATING_TRANSFORM);
  const int n = p.samples;
  const int bits = n == 4 ? 4 : 5;
  // One slot for each possible key: 32 for grey, 32768 for RGB (15 bits) and 65536 for CMYK (16
  // bits), however large the picture is.
  std::vector<Bucket> table(size_t{1} << (bits * n));
  std::vector<cmsCIELab> row(p.width);
  for (uint32_t y = 0; y < p.height; ++y) {
    const uint8_t* px = p.pixels.data() + y * p.stride();
    cmsDoTransform(toLab.h, px, row.data(), p.width);
    for (uint32_t x = 0; x < p.width; ++x) {
      // Packs the top bits of the samples, first sample highest. RGB 200, 100, 50 is cut to 25,
      // 12, 6 and gives 25 * 1024 + 12 * 32 + 6 = 25990; a red of 205 would land in the same
      // bucket.
      size_t key = 0;
      for (int c = 0; c < n; ++c)
        key = (key << bits) | (px[static_cast<size_t>(x) * n + c] >> (8 - bits));
      Bucket& b = table[key];
      b.count += 1;
      b.lab[0] += row[x].L;
      b.lab[1] += row[x].a;
      b.lab[2] += row[x].b;
    }
  }
  // Slots without pixels must go, as their mean would be 0 / 0 and the NaN would spread through
  // the distances in kMeans.
  table.erase(std::remove_if(table.begin(), table.end(), [](const Bucket& b) { return b.count == 0; }), table.end());
  return table;
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

// A count outside 1 to 256 is answered with 0 and leaves the former setting in force.
KV_EXPORT uint8_t KvSetMaximumColorCountForImageExtraction(int32_t count) {
  if (count < 1 || count > kMaxExtractionCount)
    return 0;
  gExtractionCount.store(count);
  return 1;
}

KV_EXPORT uint8_t KvExtractColorsFromImage(KvHandle imagePath, double* labValues, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string path = stringText(imagePath);
    require(labValues != nullptr, KV_ERR_INVALID_PTR);
    // The caller's array must have room for three doubles per colour of the count in force here,
    // because kMeans returns exactly k clusters or fails.
    const int k = gExtractionCount.load();
    const Picture picture = readPicture(path);
    const std::vector<Cluster> clusters = kMeans(labBuckets(picture), k);
    // Written as L*, a*, b* per colour, heaviest cluster first: the a* of the third colour is at
    // index 7.
    for (size_t c = 0; c < clusters.size(); ++c)
      for (int i = 0; i < 3; ++i)
        labValues[c * 3 + static_cast<size_t>(i)] = clusters[c].lab[i];
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT uint8_t KvPixelMapExtractProfileFromImage(KvHandle imagePath, KvHandle outputPath, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string in = stringText(imagePath);
    const std::string out = stringText(outputPath);
    require(!out.empty(), KV_ERR_FILE_CREATE);
    const std::vector<uint8_t> icc = readPictureProfile(in);
    // Checked before the output is touched, so a picture without a profile leaves an existing file
    // at that path as it was.
    require(!icc.empty(), KV_ERR_IMAGE_NO_EMBEDDED_PROFILE);
    if (const int64_t e = replaceFile(out, icc))
      fail(e);
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT uint8_t KvImageTransform(KvHandle imagePath, KvHandle profilePath, KvHandle outputPath, int64_t* status) {
  return guarded<uint8_t>(status, 0, [&] {
    const std::string in = stringText(imagePath);
    const std::string profile = stringText(profilePath);
    const std::string out = stringText(outputPath);
    require(!out.empty(), KV_ERR_FILE_CREATE);
    const Picture picture = readPicture(in);
    // The conversion starts from the picture's own profile; without one the call fails instead of
    // assuming a source space.
    require(!picture.icc.empty(), KV_ERR_IMAGE_NO_EMBEDDED_PROFILE);
    const std::vector<uint8_t> targetBytes = readFile(profile, kMaxProfileBytes);
    LcmsContext lcms;
    LcmsProfileOf source{openPictureProfile(lcms.ctx, picture, false)};
    LcmsProfileOf target{
        cmsOpenProfileFromMemTHR(lcms.ctx, targetBytes.data(), static_cast<cmsUInt32Number>(targetBytes.size()))};
    require(target.h != nullptr, KV_ERR_OPEN_PROFILE);
    Picture result;
    // The sample count has to be settled before pictureFormat(result) and result.stride() are
    // asked for, as both describe the converted pixels.
    switch (cmsGetColorSpace(target.h)) {
      case cmsSigGrayData:
        result.samples = 1;
        break;
      case cmsSigRgbData:
        result.samples = 3;
        break;
      case cmsSigCmykData:
        result.samples = 4;
        break;
      default:
        fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
    }
    // Pictures change profile perceptually, as an image editor converts them.
    LcmsTransformOf transform{cmsCreateTransformTHR(lcms.ctx, source.h, pictureFormat(picture), target.h,
                                                    pictureFormat(result), INTENT_PERCEPTUAL, 0)};
    require(transform.h != nullptr, KV_ERR_CREATING_TRANSFORM);
    result.width = picture.width;
    result.height = picture.height;
    // The result carries the target profile's bytes as read, so the new pixels stay tied to the
    // space they were converted to.
    result.icc = targetBytes;
    result.pixels.resize(result.stride() * result.height);
    // Source and result may differ in samples per pixel, so each side finds its row by its own
    // stride.
    for (uint32_t y = 0; y < picture.height; ++y)
      cmsDoTransform(transform.h, picture.pixels.data() + y * picture.stride(),
                     result.pixels.data() + y * result.stride(), picture.width);
    if (const int64_t e = savePicture(out, result))
      fail(e);
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"
