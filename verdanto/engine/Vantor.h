#pragma once
// The module Vantor: the colour engine's globals, codes and name tables, the
// program's own conversions of colours into engine buffers and texts, the
// installed and shared profiles, the shared Lab-to-screen transformer and the
// per-display transformers.
//
// Every engine function is looked up by name at the moment of its call
// (vdt::binder); a missing one raises vdt::binder::FunctionNotFoundException.
// Engine errors never raise: each wrapper copies the error code into
// Vantor::LastError right after a call that has one.

#include "Binder.h"
#include "Errors.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class KvColorRef;
class KvProfileRef;
class Lab2SRGBTransformer;
class KvDisplayTransformer;
using KvColorRefPtr = std::shared_ptr<KvColorRef>;
using KvProfileRefPtr = std::shared_ptr<KvProfileRef>;

namespace Vantor {

// ---- Engine access ----------------------------------------------------------

// The error code of the last engine call that has one; 0 at start, never
// cleared before a call.
extern int64_t LastError;

// The engine function's address, looked up now, with the signature its
// header declares (VDT_FN).
template <typename Signature>
Signature* bind(vdt::binder::Exported<Signature> fn) {
  return vdt::binder::vantor().function(fn);
}
// Looks the function up and calls it; arguments its declaration does not
// take fail to compile.
template <typename Signature, typename... Args,
          std::enable_if_t<std::is_invocable_v<Signature*, Args...>, int> = 0>
auto call(vdt::binder::Exported<Signature> fn, Args&&... args) {
  return bind(fn)(std::forward<Args>(args)...);
}
// Calls a getter of the form R f(handle, &error) and keeps its error code.
template <typename R, typename Handle>
R query(vdt::binder::Exported<R(Handle, int64_t*)> fn, int64_t handle) {
  int64_t error = 0;
  const R value = call(fn, handle, &error);
  LastError = error;
  return value;
}

// The null-object exception with a short description of what was missing.
[[noreturn]] void missing(const char* what);
// The index-out-of-range exception.
[[noreturn]] void outOfRange(const char* what);

// ---- Codes of the engine (32-bit signed) -------------------------------------

using KvColorSpace = int32_t;
using KvRenderingIntent = int32_t;
using KvDeltaEType = int32_t;
using KvInstrumentLayoutTypes = int32_t;
using KvPaperFormats = int32_t;
using KvPaperOrientations = int32_t;
using KvDimensionUnits = int32_t;
using KvImageFileOuputType = int32_t;
using KvTableSize = int32_t;
using KvICCProfileVersion = int32_t;
using KvMeasurementType = int32_t;
using KvDeviceFilterType = int32_t;
using KvBlackCurveType = int32_t;
using KvBlackTypes = int32_t;
using KvTargetType = int32_t;

constexpr KvColorSpace kvColorSpaceXYZ = 0;
constexpr KvColorSpace kvColorSpaceLab = 1;
constexpr KvColorSpace kvColorSpaceRGB = 5;
constexpr KvColorSpace kvColorSpaceGrey = 6;
constexpr KvColorSpace kvColorSpaceCMYK = 9;
constexpr KvColorSpace kvColorSpaceCMY = 10;
constexpr KvColorSpace kvColorSpaceSpectral = 12;
constexpr KvColorSpace kvColorSpaceLCh = 17;
// No colour space; also what a query answers on an engine error, and the
// value that matches every colour space in ListProfiles.
constexpr KvColorSpace kvColorSpaceNone = 29;

constexpr KvDeltaEType kvDeltaE1976 = 0;
constexpr KvDeltaEType kvDeltaECMC = 1;
constexpr KvDeltaEType kvDeltaE1994 = 3;
constexpr KvDeltaEType kvDeltaE2000 = 4;

// ---- Colour texts and buffers -------------------------------------------------

QString ColorSpaceToString(KvColorSpace code);
// value i as an 8-byte double at byte 8*i.
QByteArray doubleArrayToMemoryBlock(const QVector<double>* values);
QByteArray doubleArrayToMemoryBlock(const QVector<double>& values);
// The handle of each valid colour at byte 8*i; 0 for an invalid colour. A
// missing colour raises the null-object exception.
QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>* colours);
QByteArray ColorArrayToMemoryBlock(const QVector<KvColorRefPtr>& colours);
// The doubles of an engine buffer.
QVector<double> memoryBlockToDoubleArray(const QByteArray& block);
QString DoubleArrayToLabString(const QVector<double>& values);
QString lab2String(const KvColorRefPtr& colour);

// ---- Name tables --------------------------------------------------------------

// The name of an instrument layout type; "Unknown" for -1, 7 and every code
// outside the table.
QString StringValue(KvInstrumentLayoutTypes layout);
KvInstrumentLayoutTypes LookupInstrumentLayoutType(const QString& name);
KvPaperFormats LookupPaperFormat(const QString& name);
KvPaperOrientations LookupPaperOrientation(const QString& name);
// The first text of the format's row (what writers of chart files use);
// "Unknown" for a code outside the table.
QString PaperFormatName(KvPaperFormats format);
QString PaperOrientationName(KvPaperOrientations orientation);

int64_t LookupCentroidIndexLab(const KvColorRefPtr& colour);
QString LookupCentroidName(int32_t index);
QString LookupCentroidNameFromLab(const KvColorRefPtr& colour);

// ---- Installed and shared profiles ---------------------------------------------

// The module's objects live until the program ends: they are never destroyed,
// so no engine call runs while the process exits.
extern QVector<KvProfileRefPtr>& Profiles;
extern KvProfileRefPtr& theLabProfile;
extern KvProfileRefPtr& thesRGBProfile;

void LoadProfiles();
// The profiles put into the system's or the user's profile folders since:
// added to `Profiles`, whose profiles stay (those the program built or
// imported among them) unless their file has been removed.
void LoadNewProfiles();
// Lets the shell's start-up discover the installed profiles
// (Hooks::loadProfiles).
void registerWithShell();
// The system's and the user's profile folders that exist.
QStringList GetProfilePaths();
QString getOSProfilePath();
QString getUserProfilePath();
void walkFolderForProfiles(const QString& folder, QStringList& files);
QVector<KvProfileRefPtr> ListProfiles(KvColorSpace colourSpace, const QString& deviceClass, bool engineMadeOnly);
void importedProfile(const KvProfileRefPtr& profile);
KvProfileRefPtr getLabProfile();
void loadLabProfile();
KvProfileRefPtr getSRGBProfile();
QString Version();
// The resources folder's "profiles" (or "Profiles"); empty when there is none.
QString resourceProfilesFolder();

// Where discovery looks; tests replace the system and user folders. Empty
// functions restore the platform's folders.
void setProfileFolderSource(std::function<QStringList()> systemFolders, std::function<QString()> userFolder);

// The refreshes that importedProfile asks for, filled by the subsystems that
// own the lists: the profile pop-ups (ProfilePopup.UpdateRegisteredLists) and
// the optimisation profile lists (OptimizationProfileList.RefreshRegisteredLists).
// Circle otherwise: controls -> engine.
extern std::function<void()> updateRegisteredProfilePopups;
// Circle otherwise: profiling -> engine.
extern std::function<void()> refreshRegisteredOptimizationLists;

// ---- Shared transformers ------------------------------------------------------

extern std::shared_ptr<Lab2SRGBTransformer>& lab2srgb;
std::shared_ptr<Lab2SRGBTransformer> getLab2SRGBTransform();

extern QVector<std::shared_ptr<KvDisplayTransformer>>& displayTransformers;
std::shared_ptr<KvDisplayTransformer> getTransformerForDisplayAtIndex(int64_t index);

} // namespace Vantor
