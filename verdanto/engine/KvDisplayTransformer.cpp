/*
 * Converts a colour to the display's profile and back again, and takes the loss on that round trip
 * as the measure for the gamut warning. Both transforms are built once in the constructor, and
 * ValidForDisplayAtIndex tells whether they still fit the display. The age of the profile's file
 * is looked up for each colour through a small cache guarded by a mutex. GetDisplayRGB hands out
 * references to its own object, so a transformer has to be owned by a shared_ptr.
 */
#include "KvDisplayTransformer.h"
#include "ExportedFunctions.h"

#include "KvDeltaE.h"
#include "Lab2SRGBTransformer.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGamutWarningDeltaE = 1.5;
constexpr qint64 kDisplayWarningSeconds = 2592000;  // 30 days
} // namespace

std::function<QDateTime()> KvDisplayTransformer::clock = [] { return QDateTime::currentDateTimeUtc(); };

// Two bools stand side by side, gamut first and display second; swapping them compiles without
// complaint. The reference keeps its transformer alive.
KvDisplayColorReference::KvDisplayColorReference(const QColor& colour, bool gamut, bool display, int64_t idx,
                                                 const std::shared_ptr<KvDisplayTransformer>& t)
    : Colour(colour), displayIndex(idx), displayOld(display), gamutWarning(gamut), transformer(t) {}

KvProfileRefPtr KvDisplayProfile::GetWithMonitorIndex(int32_t index) {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvDisplayProfileGetWithMonitorIndex), index, &error);
  Vantor::LastError = error;
  // A handle of zero or less counts as no profile even without an error.
  if (error != 0 || h <= 0)
    return Vantor::getSRGBProfile();
  return std::make_shared<KvProfileRef>(h);
}

KvDisplayTransformer::KvDisplayTransformer(const KvProfileRefPtr& source, int64_t idx) {
  const KvProfileRefPtr display = KvDisplayProfile::GetWithMonitorIndex(static_cast<int32_t>(idx));
  // Leaves both transforms null: Valid then answers false and GetDisplayRGB raises.
  if (!display)
    return;
  // The two transforms mirror each other with the same intents, one per profile, so the round trip
  // ends in the source's space and can be compared with the input.
  ToDisplayTransformer = std::make_shared<KvTransformRef>(QVector<KvProfileRefPtr>{source, display},
                                                          QVector<Vantor::KvRenderingIntent>{3, 3}, false);
  ToLabTransformer = std::make_shared<KvTransformRef>(QVector<KvProfileRefPtr>{display, source},
                                                      QVector<Vantor::KvRenderingIntent>{3, 3}, false);
  displayProfileLocation = display->GetLocation();
  index = idx;
}

bool KvDisplayTransformer::Valid() const {
  return ToDisplayTransformer && ToDisplayTransformer->isValid() && ToLabTransformer && ToLabTransformer->isValid();
}

QDateTime KvDisplayTransformer::fileCreationDate(const QString& file) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.exists())
    return QDateTime();
  const QDateTime born = info.birthTime();
  return born.isValid() ? born : info.lastModified();
}

QDateTime KvDisplayTransformer::displayProfileCreationDate() {
  struct stat status {};
  // Asked on every call, before the lock; a missing file gives an invalid date even if an earlier
  // one is cached.
  if (displayProfileLocation.isEmpty() || ::stat(QFile::encodeName(displayProfileLocation).constData(), &status) != 0)
    return QDateTime();
  const FileStamp now{qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_ctim.tv_sec),
                      qint64(status.st_ctim.tv_nsec), QDateTime()};
  std::lock_guard<std::mutex> lock(stampMutex_);
  // An invalid cached date also forces a new reading, which covers the first call and any earlier
  // failure.
  if (!stamp_.created.isValid() || now.device != stamp_.device || now.inode != stamp_.inode ||
      now.changedSeconds != stamp_.changedSeconds || now.changedNanoseconds != stamp_.changedNanoseconds) {
    stamp_ = now;
    // In UTC, as the clock answers: the age is then a plain difference.
    stamp_.created = fileCreationDate(displayProfileLocation).toUTC();
  }
  return stamp_.created;
}

std::shared_ptr<KvDisplayColorReference> KvDisplayTransformer::GetDisplayRGB(const KvColorRefPtr& colour) {
  if (!ToDisplayTransformer || !ToLabTransformer)
    Vantor::missing("KvDisplayTransformer: no display transforms");
  const KvColorRefPtr onDisplay = ToDisplayTransformer->DoTransform(colour);
  if (!onDisplay)
    Vantor::missing("KvDisplayTransformer: no display colour");
  const QVector<double> rgb = onDisplay->getCoordinates();
  const QColor screen = screenColourOf(rgb);
  // The display cannot show values outside 0..255. An engine that hands back
  // unbounded values would bring every colour back unchanged, so the round
  // trip goes through the values the display can show.
  KvColorRefPtr shown = onDisplay;
  // Written as a negation so that NaN, which fails both comparisons, counts as out of range too.
  if (std::any_of(rgb.begin(), rgb.end(), [](double v) { return !(v >= 0.0 && v <= 255.0); })) {
    QVector<double> clipped = rgb;
    // 300 becomes 255 and -4 becomes 0. NaN and infinities become 0 before clamp sees them, since
    // clamp would pass NaN through.
    for (double& v : clipped)
      v = std::isfinite(v) ? std::clamp(v, 0.0, 255.0) : 0.0;
    // Built as a new colour in the same space, so the way back accepts it and onDisplay stays as
    // it was.
    shown = std::make_shared<KvColorRef>(clipped, onDisplay->getColorSpace());
  }
  const KvColorRefPtr back = ToLabTransformer->DoTransform(shown);
  if (!back)
    Vantor::missing("KvDisplayTransformer: no colour back from the display");
  const double d = KvDeltaE::DeltaE2000(colour, back, 1.0, 1.0, 1.0);
  const bool gamutWarning = d > kGamutWarningDeltaE;  // NaN gives false
  const QDateTime created = displayProfileCreationDate();
  if (!created.isValid())
    Vantor::missing("KvDisplayTransformer: the display profile's file has no creation date");
  // Strictly more: a file exactly 30 days old gives no warning, one of 31 days (2678400 seconds)
  // does. A creation date in the future gives a negative age and no warning.
  const bool displayWarning = created.secsTo(clock()) > kDisplayWarningSeconds;
  // shared_from_this throws when no shared_ptr owns this object, for example one made on the
  // stack.
  return std::make_shared<KvDisplayColorReference>(screen, gamutWarning, displayWarning, index, shared_from_this());
}

bool KvDisplayTransformer::ValidForDisplayAtIndex(int64_t idx) const {
  if (idx != index)
    return false;
  // The sRGB fallback applies here as well, so a display without a profile both then and now still
  // matches.
  const KvProfileRefPtr current = KvDisplayProfile::GetWithMonitorIndex(static_cast<int32_t>(idx));
  if (!current)
    return false;
  if (displayProfileLocation.isEmpty())
    Vantor::missing("KvDisplayTransformer: no display profile file");
  // Only the location is compared, not the file's content.
  return current->GetLocation().compare(displayProfileLocation, Qt::CaseInsensitive) == 0;
}
