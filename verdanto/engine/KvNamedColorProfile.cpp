/*
 * Passes named colours between Qt containers and the engine as parallel arrays of 64-bit handles.
 * Writing checks all its input first, packs the handles into flat buffers and leaves the engine's
 * error in Vantor::LastError. Reading calls the engine twice, once for the count and once to fill
 * arrays of that size, and turns a failure into an exception.
 */
#include "KvNamedColorProfile.h"
#include "ExportedFunctions.h"

#include "KvUniString.h"

#include <cstring>
#include <stdexcept>
#include <string>

bool KvNamedColorProfile::BuildNCPProfile(const QString& file, const QVector<KvColorRefPtr>* labColours,
                                          const QVector<KvColorRefPtr>* deviceColours, const QStringList* names,
                                          const QString& firstText, const QString& secondText,
                                          Vantor::KvICCProfileVersion version) {
  if (!labColours || !deviceColours || !names)
    Vantor::missing("BuildNCPProfile: no colours or names");
  if (file.isEmpty())
    Vantor::missing("BuildNCPProfile: no file");
  // The Lab list sets the count, and surplus entries elsewhere are ignored: with 3 Lab colours and
  // 5 names, the last two names are not written.
  const int count = labColours->size();
  if (deviceColours->size() < count || names->size() < count)
    Vantor::outOfRange("BuildNCPProfile: fewer device colours or names than Lab colours");
  for (int i = 0; i < count; ++i)
    if (!labColours->at(i) || !deviceColours->at(i))
      Vantor::missing("BuildNCPProfile: no colour");

  KvUniString first(firstText, true);
  KvUniString second(secondText, true);
  KvUniString path(KvUniString::FileTag{}, file);
  // The buffers below carry bare handle numbers, so the string wrappers must stay alive until the
  // engine call has returned; this list holds them that long.
  QVector<KvUniStringPtr> nameStrings;
  // Eight bytes per handle: entry i starts at byte 8 * i, so the third one sits at offset 16.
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

QVector<KvNamedColorProfile::NamedColour> KvNamedColorProfile::ReadNamedColours(const QString& file) {
  KvUniString path(KvUniString::FileTag{}, file);
  const auto read = [&path](int32_t capacity, int64_t* labs, int64_t* devices, int64_t* names) {
    int64_t error = 0;
    const int32_t count =
        Vantor::call(VDT_FN(KvNamedColorProfileCopyColors), path.getHandle(), labs, devices, names, capacity, &error);
    if (error != 0)
      throw std::runtime_error("the engine reads no named colours in it (error " + std::to_string(error) + ")");
    return count;
  };
  // A capacity of 0 with null arrays fetches only the count.
  const int32_t count = read(0, nullptr, nullptr, nullptr);
  QVector<int64_t> labs(count), devices(count), names(count);
  // Both calls must agree, or the arrays would hold unfilled or missing entries. A count of 0
  // skips the second call and gives an empty list.
  if (count > 0 && read(count, labs.data(), devices.data(), names.data()) != count)
    throw std::runtime_error("the engine reads another count of named colours in it");
  QVector<NamedColour> colours;
  for (int32_t i = 0; i < count; ++i)
    colours << NamedColour{KvUniString::RefToString(names[i]), std::make_shared<KvColorRef>(labs[i]),
                           std::make_shared<KvColorRef>(devices[i])};
  return colours;
}
