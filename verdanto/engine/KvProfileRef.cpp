/*
 * Wraps one engine profile handle and turns the engine's answers into program values. The file
 * constructor opens a profile and keeps it only if its description is not blank, DoCleanUP gives
 * the handle back, and the text queries share text(), which leaves its error in Vantor::LastError.
 */
#include "KvProfileRef.h"
#include "ExportedFunctions.h"

#include "KvUniString.h"

#include <QFileInfo>

KvProfileRef::KvProfileRef(const QString& file) {
  if (file.isEmpty() || !QFileInfo::exists(file))
    return;
  KvUniString path(KvUniString::FileTag{}, file);
  int64_t error = 0;
  handle = Vantor::call(VDT_FN(KvProfileFromPathCreate), path.getHandle(), &error);
  Vantor::LastError = error;
  if (error != 0)
    return;
  // The description query writes LastError again, so after a successful open LastError tells of
  // that query and no longer of the open.
  if (GetDescription().trimmed().isEmpty())
    DoCleanUP();
}

KvProfileRef::KvProfileRef(int64_t h) { handle = h; }

KvProfileRef::~KvProfileRef() { destroy(); }

void KvProfileRef::DoCleanUP() {
  if (handle < 1)
    return;
  const int64_t h = handle;
  // Cleared before the release, so a later call stops at the check above and the handle is
  // released only once.
  handle = 0;
  Vantor::call(VDT_FN(KvProfileRelease), h);
}

Vantor::KvColorSpace KvProfileRef::GetColorSpace() const { return Vantor::query(VDT_FN(KvProfileGetColorSpace), handle); }
Vantor::KvColorSpace KvProfileRef::GetConnectionSpace() const {
  return Vantor::query(VDT_FN(KvProfileGetConnectionSpace), handle);
}
int64_t KvProfileRef::getRenderingIntent() const { return Vantor::query(VDT_FN(KvProfileGetRenderingIntent), handle); }
int64_t KvProfileRef::GetVersion() const { return Vantor::query(VDT_FN(KvProfileGetVersion), handle); }

QString KvProfileRef::text(vdt::binder::Exported<int64_t(int64_t, int64_t*)> function) const {
  int64_t error = 0;
  const int64_t s = Vantor::call(function, handle, &error);
  Vantor::LastError = error;
  // A string returned together with an error is not the program's to release.
  if (error != 0)
    return QString();
  return KvUniString::RefToString(s);
}

QString KvProfileRef::GetCreator() const { return text(VDT_FN(KvProfileGetCreator)); }
QString KvProfileRef::GetDescription() const { return text(VDT_FN(KvProfileGetDescription)); }
QString KvProfileRef::GetDeviceClass() const { return text(VDT_FN(KvProfileGetDeviceClass)); }
QString KvProfileRef::GetLocation() const { return text(VDT_FN(KvProfileGetLocation)); }

bool KvProfileRef::GetContainsDataTag() const {
  // The engine looks for the tag by file path, not by profile handle. An empty location raises the
  // null-object exception here, before the engine is asked.
  KvUniString path(KvUniString::FileTag{}, GetLocation());
  int64_t error = 0;
  const uint8_t has = Vantor::call(VDT_FN(KvProfileContainsDataTag), path.getHandle(), &error);
  Vantor::LastError = error;
  return has != 0;
}

bool KvProfileRef::Valid() const {
  if (handle <= 0)
    return false;
  // Asks the engine anew on each call, and so also changes LastError.
  return !GetDescription().trimmed().isEmpty();
}
