#include "core/PatchLocation.h"

#include "core/ColorEngine.h"
#include "core/MultiLogger.h"
#include "core/UniStringHolder.h"

namespace KvCT {
namespace {

// The engine strings of the map's keys, made once and kept for the process.
struct LocationKeys {
  UniStringHolder location{QStringLiteral("Location")};
  UniStringHolder row{QStringLiteral("Row")};
  UniStringHolder column{QStringLiteral("Column")};
  UniStringHolder page{QStringLiteral("Page")};
  UniStringHolder sampleId{QStringLiteral("SampleID")};
  UniStringHolder sampleName{QStringLiteral("SampleName")};
  int64_t locationKey = location.handle();
  int64_t rowKey = row.handle();
  int64_t columnKey = column.handle();
  int64_t pageKey = page.handle();
  int64_t sampleIdKey = sampleId.handle();
  int64_t sampleNameKey = sampleName.handle();
};

const LocationKeys& locationKeys() {
  static const LocationKeys keys;
  return keys;
}

void reportLocationError(int line, const QString& text) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(QStringLiteral(__FILE__ ":%1").arg(line), text);
}

// An empty entry is unset; any other text is read as a decimal number, and a
// text that is no number reads as 0.
int locationNumber(const QString& text) { return text.isEmpty() ? -1 : text.toInt(); }

}  // namespace

PatchLocation::PatchLocation() = default;

PatchLocation::PatchLocation(_KvColor* color) { read(color); }

PatchLocation& PatchLocation::operator=(_KvColor* color) {
  read(color);
  return *this;
}

void PatchLocation::init() {
  page_ = -1;
  row_ = -1;
  column_ = -1;
  sampleId_ = -1;
  sampleName_.clear();
}

bool PatchLocation::operator==(const PatchLocation& other) const {
  return page_ == other.page_ && row_ == other.row_ && column_ == other.column_ && sampleId_ == other.sampleId_ &&
         sampleName_ == other.sampleName_;
}

bool PatchLocation::read(_KvColor* color) {
  if (!color)
    return true;
  const LocationKeys& keys = locationKeys();
  int64_t status = 0;
  const int64_t map = Engine::colorGetUserMap(color, keys.locationKey, status);
  if (!map)
    return true;
  QString text;
  unreadNumber_.clear();
  const auto number = [&](int64_t key, const char* name) {
    Engine::nameValueMapGetValue(map, key, text, status);
    bool whole = true;
    if (!text.isEmpty())
      text.toInt(&whole);
    if (!whole && unreadNumber_.isEmpty())
      unreadNumber_ = QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), text.left(40));
    return locationNumber(text);
  };
  row_ = number(keys.rowKey, "Row");
  column_ = number(keys.columnKey, "Column");
  page_ = number(keys.pageKey, "Page");
  sampleId_ = number(keys.sampleIdKey, "SampleID");
  Engine::nameValueMapGetValue(map, keys.sampleNameKey, text, status);
  sampleName_ = text;
  // The engine hands out a copy of the colour's map: ours to release.
  Engine::nameValueMapRelease(map);
  return true;
}

bool PatchLocation::write(_KvColor* color) const {
  if (page_ == -1 || row_ == -1 || column_ == -1)
    return true;
  const LocationKeys& keys = locationKeys();
  int64_t status = 0;
  const int64_t existing = Engine::colorGetUserMap(color, keys.locationKey, status);
  if (status == 0)
    Engine::nameValueMapRelease(existing);

  const int64_t map = Engine::nameValueMapCreate(status);
  if (!map || status != 0) {
    reportLocationError(__LINE__, QStringLiteral("PatchLocation::addLocation(): KvColorCreate() failed. Error=%1.")
                                      .arg(status));
    return false;
  }
  struct Entry {
    int64_t key;
    QString value;
    const char* name;
  };
  const Entry entries[] = {
      {keys.rowKey, QString::number(row_), "row"},
      {keys.columnKey, QString::number(column_), "column"},
      {keys.pageKey, QString::number(page_), "page"},
      {keys.sampleIdKey, QString::number(sampleId_), "sample id"},
      {keys.sampleNameKey, sampleName_, "sample name"},
  };
  for (const Entry& entry : entries) {
    if (!Engine::nameValueMapAddValue(map, entry.key, entry.value, status)) {
      reportLocationError(__LINE__,
                          QStringLiteral("PatchLocation::addLocation(): KvNameValueMapAddValue(%1) failed. Error=%2.")
                              .arg(QLatin1String(entry.name))
                              .arg(status));
      Engine::nameValueMapRelease(map);
      return false;
    }
  }
  const bool attached = Engine::colorAddUserMap(color, keys.locationKey, map, status);
  // The colour keeps its own copy of the map.
  Engine::nameValueMapRelease(map);
  if (!attached) {
    reportLocationError(__LINE__,
                        QStringLiteral("PatchLocation::addLocation(): KvColorAddUserMap() failed. Error=%1.").arg(status));
    return false;
  }
  const double locations[2] = {double(row_), double(column_)};
  if (!Engine::colorSetColorLocations(color, 2, locations, status)) {
    reportLocationError(
        __LINE__, QStringLiteral("PatchLocation::addLocation(): KvColorSetColorLocations() failed. Error=%1.").arg(status));
    return false;
  }
  return true;
}

}  // namespace KvCT
