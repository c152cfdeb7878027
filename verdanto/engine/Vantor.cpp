/*
 * Holds the program-wide state of the colour engine and the conversions around it. Profile
 * discovery runs from folder lists through a recursive walk to file paths, opens each file, drops
 * invalid and repeated profiles and leaves the sorted result in Profiles, which ListProfiles
 * filters and fills when it is empty. The Lab and sRGB profiles and the transformers are built on
 * first request and kept in globals for later callers. The centroid lookups call the engine
 * directly and leave its error code in LastError, so a caller must read that before the next
 * engine call replaces it.
 */
#include "Vantor.h"
#include "ExportedFunctions.h"

#include "Extensions.h"
#include "Hooks.h"
#include "KvColorRef.h"
#include "KvDisplayTransformer.h"
#include "KvProfileRef.h"
#include "KvUniString.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"

#include "Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vantor {

int64_t LastError = 0;

void missing(const char* what) { throw vdt::shell::MissingObjectException(what); }
void outOfRange(const char* what) { throw vdt::shell::OutOfRangeException(what); }

// ---- Colour texts and buffers ------------------------------------------------------

QString ColorSpaceToString(KvColorSpace code) {
  // Code 11 has no name and takes the default branch, as does every code above 17, so
  // kvColorSpaceNone (29) reads as the unknown text.
  switch (code) {
    case 0: return QStringLiteral("XYZ");
    case 1: return QStringLiteral("Lab");
    case 2: return QStringLiteral("LUV");
    case 3: return QStringLiteral("Ycb");
    case 4: return QStringLiteral("Yxy");
    case 5: return Localize::klRGB(QString());
    case 6: return Localize::klGrey(QString());
    case 7: return QStringLiteral("HSV");
    case 8: return QStringLiteral("HLS");
    case 9: return Localize::klCMYK(QString());
    case 10: return Localize::klCMY(QString());
    case 12: return Localize::klSpectral(QString());
    case 13: return Localize::kl5Color(QString());
    case 14: return Localize::kl6Color(QString());
    case 15: return Localize::kl7Color(QString());
    case 16: return Localize::kl8Color(QString());
    case 17: return QStringLiteral("LCH");
    default: return Localize::KLUnknown(QString());
  }
}

QByteArray doubleArrayToMemoryBlock(const QVector<double>* values) {
  if (!values)
    missing("doubleArrayToMemoryBlock: no array");
  return doubleArrayToMemoryBlock(*values);
}

QByteArray doubleArrayToMemoryBlock(const QVector<double>& values) {
  // The doubles are copied in the machine's own byte order, three values making 24 bytes. An empty
  // vector gives an empty block and skips the copy, so memcpy is not handed a pointer to no data.
  QByteArray block(int(values.size() * sizeof(double)), '\0');
  if (!values.isEmpty())
    std::memcpy(block.data(), values.constData(), size_t(block.size()));
  return block;
}

QVector<double> memoryBlockToDoubleArray(const QByteArray& block) {
  // The integer division drops a trailing part of a double: a block of 20 bytes gives two values
  // and its last 4 bytes are ignored.
  QVector<double> values(static_cast<int>(block.size() / int(sizeof(double))));
  if (!values.isEmpty())
    std::memcpy(values.data(), block.constData(), size_t(values.size()) * sizeof(double));
  return values;
}

QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>* colours) {
  if (!colours)
    missing("ColorArrayToMemoryBlock: no array");
  return ColorArrayToMemoryBlock(*colours);
}

QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>& colours) {
  // Starting from zeros means an invalid colour needs no write of its own and the later ones keep
  // their places: valid, invalid, valid gives handle, 0, handle in 24 bytes. Only the handle
  // numbers are stored, so the block does not keep the colours alive.
  QByteArray block(int(colours.size() * sizeof(int64_t)), '\0');
  for (int i = 0; i < colours.size(); ++i) {
    if (!colours.at(i))
      missing("ColorArrayToMemoryBlock: no colour");
    if (colours.at(i)->isValid()) {
      const int64_t h = colours.at(i)->getHandle();
      std::memcpy(block.data() + 8 * i, &h, 8);
    }
  }
  return block;
}

QString DoubleArrayToLabString(const QVector<double>& values) {
  // Exactly three values are wanted; any other count gives an empty text instead of a partial one.
  if (values.size() != 3)
    return QString();
  return Extensions::FormatNumber(values[0], QStringLiteral("##0.0")) + QLatin1Char(' ') +
         Extensions::FormatNumber(values[1], QStringLiteral("-##0.0")) + QLatin1Char(' ') +
         Extensions::FormatNumber(values[2], QStringLiteral("-##0.0"));
}

QString lab2String(const KvColorRefPtr& colour) {
  if (!colour || colour->getColorSpace() != kvColorSpaceLab)
    return QString();
  const QVector<double> v = colour->getCoordinates();
  // Fewer than three coordinates give an empty text. More are cut to the first three below,
  // because DoubleArrayToLabString turns away a longer array.
  if (v.size() < 3)
    return QString();
  // The tenths the text shows are the colour's own, not a rounded whole
  // number's ".0"; a value below 1 keeps its leading zero.
  return DoubleArrayToLabString(v.mid(0, 3));
}

// ---- Name tables ---------------------------------------------------------------------

namespace {
struct Row {
  int32_t code;
  QStringList texts;  // the first is the name that writers use
};

// A digit among the texts is an alias and not the row's own code: "6" looks up as 8, "9" as 13 and
// "10" as 14, while "8" stands in no row and gives -1. The table is built on the first call and
// then reused.
const QVector<Row>& layoutTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown"}},
      {0, {"Generic"}},
      {1, {"Chromalyn"}},
      {2, {"Scanvola"}},
      {3, {"ZaDav", "3"}},
      {4, {"ZaDav 2", "4"}},
      {5, {"ZaDav 3 Plus", "ZaDav3(LA)"}},
      {6, {"ZaDav 3", "ZaDav3(SA)"}},
      // 7 is left free.
      {8, {"QeTarvo", "6"}},
      {9, {"QeTarvo 2"}},
      {10, {"QeTarvo 3 Plus", "QeTarvo3(LA)"}},
      {11, {"QeTarvo 3", "QeTarvo3(SA)"}},
      {12, {"Strider70"}},
      {13, {"QeSorta", "9", "QeSorta 2"}},
      {14, {"QeSorta XL", "10", "QeSorta 2 XL"}},
      {15, {"REZSorta"}},
      {16, {"REZZaDav 2"}},
      {17, {"Color Brio"}},
      {18, {"Tabula"}},
  };
  return rows;
}

// Several texts may lead to one code, but only the first leads back: "Tabloid" gives 17, and 17
// gives "11x17". No row lists its code as a text, so "2" is not read as A4.
const QVector<Row>& paperTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown"}}, {0, {"Custom"}},     {1, {"A5"}},        {2, {"A4"}},
      {3, {"A3"}},       {4, {"A3+"}},        {5, {"A2"}},        {6, {"B4"}},
      {7, {"B5_JIS"}},   {8, {"B5_ISO"}},     {9, {"C5"}},        {10, {"Com_10"}},
      {11, {"DL"}},      {12, {"4x6"}},       {13, {"5x7"}},      {14, {"8x10"}},
      {15, {"8x12"}},    {16, {"11x14"}},     {17, {"11x17", "Ledger", "Tabloid"}},
      {18, {"13x17"}},   {19, {"13x19"}},     {20, {"17x22"}},    {21, {"Executive"}},
      {22, {"JPostD"}},  {23, {"Legal"}},     {24, {"Letter"}},   {25, {"Monarch"}},
  };
  return rows;
}

const QVector<Row>& orientationTable() {
  static const QVector<Row> rows = {
      {-1, {"Unknown", "-1"}},
      {0, {"Portrait", "0"}},
      {1, {"Landscape", "1"}},
  };
  return rows;
}

// Whole texts only, letter case aside; nothing trimmed.
int32_t lookup(const QVector<Row>& rows, const QString& text) {
  // The first matching row wins, so a text repeated in a later row would never reach that row's
  // code. An empty or unlisted text gives -1, the same answer as the text "Unknown", and a caller
  // cannot tell the two apart.
  for (const Row& row : rows)
    for (const QString& t : row.texts)
      if (t.compare(text, Qt::CaseInsensitive) == 0)
        return row.code;
  return -1;
}

// A row's first text is also one that lookup matches, so a listed code survives the way out and
// back: 2 gives "A4", and "A4" gives 2.
QString nameOf(const QVector<Row>& rows, int32_t code) {
  for (const Row& row : rows)
    if (row.code == code)
      return row.texts.first();
  return QStringLiteral("Unknown");
}
} // namespace

QString StringValue(KvInstrumentLayoutTypes layout) { return nameOf(layoutTable(), layout); }
KvInstrumentLayoutTypes LookupInstrumentLayoutType(const QString& name) { return lookup(layoutTable(), name); }
KvPaperFormats LookupPaperFormat(const QString& name) { return lookup(paperTable(), name); }
KvPaperOrientations LookupPaperOrientation(const QString& name) { return lookup(orientationTable(), name); }
QString PaperFormatName(KvPaperFormats format) { return nameOf(paperTable(), format); }
QString PaperOrientationName(KvPaperOrientations orientation) { return nameOf(orientationTable(), orientation); }

// The engine function is bound before the colour is checked, so if both are absent the exception
// raised is the one for the function.
int64_t LookupCentroidIndexLab(const KvColorRefPtr& colour) {
  auto fn = bind(VDT_FN(KvLookupCentroidIndexLab));
  if (!colour)
    missing("LookupCentroidIndexLab: no colour");
  int64_t error = 0;
  const int64_t index = fn(colour->getHandle(), &error);
  LastError = error;
  // An engine error becomes index 0, which LookupCentroidNameFromLab takes as having no name,
  // since it accepts indexes from 1 upwards.
  return error != 0 ? 0 : index;
}

QString LookupCentroidName(int32_t index) {
  int64_t error = 0;
  const char* name = call(VDT_FN(KvLookupCentroidName), index, &error);
  LastError = error;
  // LastError is already set here, so a caller that gets an empty text can tell an engine error
  // from a null name. Otherwise the characters are copied into the QString.
  if (error != 0 || !name)
    return QString();
  return QString::fromUtf8(name);
}

QString LookupCentroidNameFromLab(const KvColorRefPtr& colour) {
  const int64_t index = LookupCentroidIndexLab(colour);
  // Returning here skips the second engine call, so LastError still tells how the index lookup
  // ended. When the name is fetched, that call's code replaces it.
  if (index < 1)
    return QString();
  return LookupCentroidName(static_cast<int32_t>(index));
}

// ---- Installed and shared profiles -----------------------------------------------------

QVector<KvProfileRefPtr>& Profiles = *new QVector<KvProfileRefPtr>;
KvProfileRefPtr& theLabProfile = *new KvProfileRefPtr;
KvProfileRefPtr& thesRGBProfile = *new KvProfileRefPtr;
std::function<void()> updateRegisteredProfilePopups;
std::function<void()> refreshRegisteredOptimizationLists;

namespace {
// A static inside a function is made on first use, so the source can be set or read safely from
// the start-up code of another source file. The user folder's source below works the same way.
std::function<QStringList()>& systemFolderSource() {
  static std::function<QStringList()> source;
  return source;
}
std::function<QString()>& userFolderSource() {
  static std::function<QString()> source;
  return source;
}
QStringList systemFolders() {
  // Whether a replacement is set is tested on each call, so a change made by
  // setProfileFolderSource takes effect at the next discovery.
  return systemFolderSource() ? systemFolderSource()() : vdt::desktop::systemIccFolders();
}
QString userFolder() { return userFolderSource() ? userFolderSource()() : vdt::desktop::userIccFolder(); }

constexpr rlim_t kOpenFilesWanted = 2000;

// Lets the process keep up to 2000 files open, within the hard limit.
void raiseOpenFileLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
    return;
  rlim_t wanted = kOpenFilesWanted;
  if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max)
    wanted = limit.rlim_max;
  // The soft limit is only raised: 256 under a hard limit of 1024 becomes 1024, 256 under an
  // unlimited one becomes 2000, and 4096 or no limit stays as it is.
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// The folders of the resources that hold profiles, by either spelling.
QStringList resourceProfileFolders() {
  QStringList out;
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return out;
  // Both spellings may lead to one folder, for example through a link; comparing resolved paths
  // lists it once.
  QSet<QString> seen;
  for (const char* name : {"Profiles", "profiles"}) {
    const QFileInfo info(resources + QLatin1Char('/') + QLatin1String(name));
    if (info.isDir() && !seen.contains(info.canonicalFilePath())) {
      seen.insert(info.canonicalFilePath());
      out << info.absoluteFilePath();
    }
  }
  return out;
}

// Walks one folder; `entered` holds the folders already walked (by their
// resolved path), so that a link back into a folder being walked ends there.
void walk(const QString& folder, QStringList& files, QSet<QString>& known, QSet<QString>& entered) {
  const QFileInfo self(folder);
  const QString resolved = self.canonicalFilePath();
  // A folder that does not exist has an empty resolved path and is passed over silently. Callers
  // that walk several folders share `entered`, so a folder nested in or linked from another is
  // walked once.
  if (resolved.isEmpty() || entered.contains(resolved))
    return;
  entered.insert(resolved);
  QDir dir(folder);
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    // Links are followed to what they point to.
    const QString target = entry.canonicalFilePath();
    if (target.isEmpty())
      continue;  // a broken link
    const QFileInfo real(target);
    if (real.isDir()) {
      walk(entry.absoluteFilePath(), files, known, entered);
      continue;
    }
    // The ending is read from the entry's own name, while the path kept is the resolved target: a
    // link "a.icc" to "data.bin" adds the path of "data.bin". Hidden files count with ".icc" but
    // not with ".icm".
    const QString ending = entry.fileName().right(4).toLower();
    const bool hidden = entry.fileName().startsWith(QLatin1Char('.'));
    const bool candidate = ending == QLatin1String(".icc") || (ending == QLatin1String(".icm") && !hidden);
    // `known` holds resolved paths, so a file reached directly and through two links is added
    // once.
    if (!candidate || known.contains(target))
      continue;
    known.insert(target);
    files << target;
  }
}
} // namespace

void setProfileFolderSource(std::function<QStringList()> system, std::function<QString()> user) {
  systemFolderSource() = std::move(system);
  userFolderSource() = std::move(user);
}

QString resourceProfilesFolder() {
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return QString();
  // The first spelling that exists wins, lower case before upper, whereas resourceProfileFolders
  // gathers both for discovery.
  for (const char* name : {"profiles", "Profiles"}) {
    const QString folder = resources + QLatin1Char('/') + QLatin1String(name);
    if (QFileInfo(folder).isDir())
      return folder;
  }
  return QString();
}

QString getOSProfilePath() {
  const QStringList folders = systemFolders();
  return folders.isEmpty() ? QString() : folders.first();
}

QString getUserProfilePath() {
  const QString folder = userFolder();
  // Only the parent has to exist. The profile folder itself may still be absent, and its path is
  // returned all the same; GetProfilePaths checks the folder too before listing it.
  if (folder.isEmpty() || !QFileInfo(QFileInfo(folder).absolutePath()).isDir())
    return QString();
  return folder;
}

QStringList GetProfilePaths() {
  QStringList out;
  for (const QString& folder : systemFolders())
    if (QFileInfo(folder).isDir())
      out << folder;
  const QString user = getUserProfilePath();
  if (!user.isEmpty() && QFileInfo(user).isDir())
    out << user;
  return out;
}

void walkFolderForProfiles(const QString& folder, QStringList& files) {
  // Files already in the list are not added again. They are compared as written, so a path put
  // there by the caller has to be a resolved one to be recognised.
  QSet<QString> known(files.begin(), files.end());
  QSet<QString> entered;
  walk(folder, files, known, entered);
}

namespace {
// The profiles of the folders not among `Profiles` yet, by file, added in
// order of their descriptions (letter case aside first, so that "alpha"
// stands before "Bravo"), as every list shows them.
void addProfilesOf(const QStringList& folders) {
  // This precedes the loop that makes a profile object for each file found, since the valid new
  // ones all stay in memory together.
  raiseOpenFileLimit();
  if (folders.isEmpty())
    return;
  QStringList files;
  QSet<QString> known;
  QSet<QString> entered;
  for (const QString& folder : folders)
    walk(folder, files, known, entered);
  // Identity goes by the location a profile reports, not by the path walked. Profiles already held
  // are entered first, so they win over a newly opened one with the same location.
  QSet<QString> locations;
  bool withoutLocation = false;
  for (const auto& p : Profiles) {
    if (p->GetLocation().isEmpty())
      withoutLocation = true;
    else
      locations.insert(p->GetLocation());
  }
  for (const QString& file : files) {
    // The profile has to be opened before it can be compared, because its location is asked of the
    // object. An invalid one is dropped when the pointer goes out of scope.
    auto profile = std::make_shared<KvProfileRef>(file);
    if (!profile->Valid())
      continue;
    const QString location = profile->GetLocation();
    if (location.isEmpty() ? withoutLocation : locations.contains(location))
      continue;
    if (location.isEmpty())
      withoutLocation = true;  // two profiles without a file count as the same
    else
      locations.insert(location);
    Profiles << profile;
  }
  // Each description is fetched once and kept beside its profile, so the comparisons need no
  // further calls to the profile.
  QVector<QPair<QString, KvProfileRefPtr>> keyed;
  for (const auto& p : Profiles)
    keyed << qMakePair(p->GetDescription(), p);
  // Descriptions differing only in letter case are ordered by the locale's comparison. Those still
  // equal keep their earlier order, because the sort is stable.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::localeAwareCompare(a.first, b.first) < 0;
  });
  // The whole list is rebuilt, so a profile that importedProfile put at the end moves to its
  // sorted place here.
  Profiles.clear();
  for (const auto& k : keyed)
    Profiles << k.second;
}
} // namespace

void LoadProfiles() {
  // The list starts from nothing: imported profiles are gone unless discovery finds their files
  // again. LoadNewProfiles is the way to search while keeping them.
  Profiles.clear();
  addProfilesOf(GetProfilePaths() + resourceProfileFolders());
}

// The bundle's own profiles do not change while the program runs. A profile
// whose file has gone since is no longer offered; one the program holds
// without a file stays.
void LoadNewProfiles() {
  Profiles.erase(std::remove_if(Profiles.begin(), Profiles.end(),
                                [](const KvProfileRefPtr& p) {
                                  return p && !p->GetLocation().isEmpty() && !QFileInfo::exists(p->GetLocation());
                                }),
                 Profiles.end());
  addProfilesOf(GetProfilePaths());
}

QVector<KvProfileRefPtr> ListProfiles(KvColorSpace colourSpace, const QString& deviceClass, bool engineMadeOnly) {
  // An empty list means not loaded yet, so if discovery finds nothing, the next call searches
  // again.
  if (Profiles.isEmpty())
    LoadProfiles();
  QVector<KvProfileRefPtr> out;
  for (const auto& p : Profiles) {
    // Each condition has a value that turns it off: kvColorSpaceNone, an empty device class, and
    // false. With 9, "prtr" and false the answer is the CMYK profiles whose device class is prtr
    // in any letter case, in the order of Profiles.
    if (colourSpace != kvColorSpaceNone && colourSpace != p->GetColorSpace())
      continue;
    if (!deviceClass.isEmpty() && deviceClass.compare(p->GetDeviceClass(), Qt::CaseInsensitive) != 0)
      continue;
    if (engineMadeOnly && p->GetCreator().compare(QLatin1String("kvcm"), Qt::CaseInsensitive) != 0)
      continue;
    out << p;
  }
  return out;
}

void registerWithShell() {
  Hooks::loadProfiles = [] { LoadProfiles(); };
}

void importedProfile(const KvProfileRefPtr& profile) {
  if (!profile)
    return;
  // The profile is added before the refreshes run, so lists rebuilt from Profiles include it. An
  // unset refresh is skipped, as calling an empty std::function would throw.
  Profiles << profile;
  if (updateRegisteredProfilePopups)
    updateRegisteredProfilePopups();
  if (refreshRegisteredOptimizationLists)
    refreshRegisteredOptimizationLists();
}

void loadLabProfile() {
  const QString folder = resourceProfilesFolder();
  if (folder.isEmpty())
    return;
  const QString file = folder + QStringLiteral("/Korvel Generic Lab Profile.icm");
  // When the folder or the file is missing, theLabProfile stays as it was. getLabProfile can
  // therefore return null, and tries again on its next call.
  if (QFileInfo::exists(file))
    theLabProfile = std::make_shared<KvProfileRef>(file);
}

KvProfileRefPtr getLabProfile() {
  if (!theLabProfile)
    loadLabProfile();
  return theLabProfile;
}

KvProfileRefPtr getSRGBProfile() {
  // A profile that did not open is tried again on the next call instead of
  // being kept for the whole run.
  if (thesRGBProfile && thesRGBProfile->isValid())
    return thesRGBProfile;
  const QString folder = resourceProfilesFolder();
  // Without a resources folder an object is still made, from an empty path, so the pointer
  // returned is not null. Callers have to ask isValid.
  thesRGBProfile = std::make_shared<KvProfileRef>(folder.isEmpty() ? QString()
                                                                   : folder + QStringLiteral("/sRGB-Profile.icc"));
  return thesRGBProfile;
}

QString Version() {
  // Only a missing engine function leads on to the second way. If the function exists but returns
  // null, the answer is an empty text and not "Unknown".
  try {
    const char* text = call(VDT_FN(KvVantorQueryVersion));
    return text ? QString::fromUtf8(text) : QString();
  } catch (const vdt::binder::FunctionNotFoundException&) {
  }
  try {
    int64_t major = 0, minor = 0, revision = 0, build = 0, date = 0;
    call(VDT_FN(KvVantorVersion), &major, &minor, &revision, &build,
         &date);
    KvUniString release(date);  // taken over and released; its text is not shown
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(revision).arg(build);
  } catch (const vdt::binder::FunctionNotFoundException&) {
  }
  return QStringLiteral("Unknown");
}

// ---- Shared transformers ------------------------------------------------------------------

std::shared_ptr<Lab2SRGBTransformer>& lab2srgb = *new std::shared_ptr<Lab2SRGBTransformer>;
QVector<std::shared_ptr<KvDisplayTransformer>>& displayTransformers =
    *new QVector<std::shared_ptr<KvDisplayTransformer>>;

std::shared_ptr<Lab2SRGBTransformer> getLab2SRGBTransform() {
  // If the constructor throws because there is no profiles folder, the assignment does not happen,
  // so lab2srgb stays empty and the next call tries again.
  if (!lab2srgb)
    lab2srgb = std::make_shared<Lab2SRGBTransformer>();
  return lab2srgb;
}

std::shared_ptr<KvDisplayTransformer> getTransformerForDisplayAtIndex(int64_t index) {
  // Going backwards keeps removal from disturbing the walk: taking out entry 1 of 3 shifts only
  // entry 2, which has already been looked at.
  for (int i = displayTransformers.size() - 1; i >= 0; --i) {
    // The shared pointer is copied, not referenced, so the transformer outlives its removal from
    // the list below.
    const auto entry = displayTransformers.at(i);
    if (entry->ValidForDisplayAtIndex(index))
      return entry;
    // A transformer for this index that is no longer valid is dropped and replaced further down.
    // Those for other displays stay.
    if (entry->getIndex() == index)
      displayTransformers.removeAt(i);
  }
  if (!theLabProfile)
    loadLabProfile();
  // Without a Lab profile nothing is cached, so callers must expect null, and a later call can
  // still succeed.
  if (!theLabProfile)
    return nullptr;
  auto transformer = std::make_shared<KvDisplayTransformer>(theLabProfile, index);
  displayTransformers << transformer;
  return transformer;
}

} // namespace Vantor
