#include "KvNamedColorProfile.h"
#include "ExportedFunctions.h"

#include "KvUniString.h"

#include <cstring>

bool KvNamedColorProfile::BuildNCPProfile(const QString& file, const QVector<KvColorRefPtr>* labColours,
                                          const QVector<KvColorRefPtr>* deviceColours, const QStringList* names,
                                          const QString& firstText, const QString& secondText,
                                          Vantor::KvICCProfileVersion version) {
  if (!labColours || !deviceColours || !names)
    Vantor::missing("BuildNCPProfile: no colours or names");
  if (file.isEmpty())
    Vantor::missing("BuildNCPProfile: no file");
  const int count = labColours->size();
  if (deviceColours->size() < count || names->size() < count)
    Vantor::outOfRange("BuildNCPProfile: fewer device colours or names than Lab colours");
  for (int i = 0; i < count; ++i)
    if (!labColours->at(i) || !deviceColours->at(i))
      Vantor::missing("BuildNCPProfile: no colour");

  KvUniString first(firstText, true);
  KvUniString second(secondText, true);
  KvUniString path(KvUniString::FileTag{}, file);
  QVector<KvUniStringPtr> nameStrings;
  QByteArray labs(count * 8, '\0'), devices(count * 8, '\0'), nameHandles(count * 8, '\0');
  for (int i = 0; i < count; ++i) {
    const int64_t l = labColours->at(i)->getHandle();
    const int64_t d = deviceColours->at(i)->getHandle();
    std::memcpy(labs.data() + 8 * i, &l, 8);
    std::memcpy(devices.data() + 8 * i, &d, 8);
    nameStrings << std::make_shared<KvUniString>(names->at(i), true);
    const int64_t n = nameStrings.last()->getHandle();
    std::memcpy(nameHandles.data() + 8 * i, &n, 8);
  }
  auto ptr = [](const QByteArray& b) { return reinterpret_cast<const int64_t*>(b.constData()); };
  int64_t error = 0;
  Vantor::call(VDT_FN(KvNamedColorProfileCreate), path.getHandle(), ptr(labs),
               int64_t(0), ptr(devices), int64_t(0), ptr(nameHandles),
               int32_t(count), first.getHandle(), second.getHandle(),
               int64_t(version), &error);
  Vantor::LastError = error;
  return error == 0;
}
