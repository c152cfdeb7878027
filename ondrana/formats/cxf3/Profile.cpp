/*
 * Holds an engine profile handle with what is read for it on demand: metadata pairs, the CxF3
 * document and the display parameters. open closes whatever was held and then loads the path.
 * readMetaData and readCxfData each set a flag once they succeed, so later calls return at once
 * while failed ones are tried again. close resets the handle, the held data and both flags
 * together, so nothing of one profile is answered for the next.
 */
#include "formats/cxf3/Profile.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "formats/cxf3/CxfIO.h"
#include "core/EngineStrings.h"
#include "core/Logger.h"
#include "core/MultiLogger.h"
#include "core/UniStringHolder.h"

#include <vector>

namespace {

vdt::binder::Library& profileObjectEngine() { return vdt::binder::vantor(); }

// Zero is skipped, so callers can hand on whatever a failed engine call returned.
void releaseProfileObjectString(int64_t string) {
  if (string)
    profileObjectEngine().call(VDT_FN(KvUniStringRelease), string);
}

}  // namespace

Profile::Profile() {
  logStream_ = KvCT::ColorToolsLogger::getStream(0);
  cxfDocument_ = std::make_unique<CxfIO>(logStream_);
}

// Virtual calls in a destructor do not reach derived classes: this runs Profile's own close, even
// when a subclass overrides it.
Profile::~Profile() { close(); }

// close leaves the pointer empty, so the document is made on demand. A reference taken before a
// close must not be used after it.
CxfIO& Profile::cxfDocument() {
  if (!cxfDocument_)
    cxfDocument_ = std::make_unique<CxfIO>(logStream_);
  return *cxfDocument_;
}

void Profile::releaseDisplayParams() {
  if (displayParams_)
    profileObjectEngine().call(VDT_FN(KvProfileDisplayParamsRelease), displayParams_);
  // With the handle at 0 a second release does nothing, which lets close and createDisplayParams
  // call this at any time.
  displayParams_ = 0;
}

bool Profile::open(const QString& path) {
  // Set before anything can fail, so name() and readCxfData use this path even when the engine
  // refuses the profile.
  name_ = path;
  close();
  // The CxF3 document went with the close; the opened profile parses into a
  // fresh one.
  cxfDocument();
  UniStringHolder pathString(path);
  const int64_t pathHandle = pathString.handle();
  if (!pathHandle)
    return false;
  int64_t err = 0;
  const int64_t handle =
      profileObjectEngine().call(VDT_FN(KvProfileFromPathCreate), pathHandle, &err);
  // A handle that comes with an error is released and not stored, so profileHandle_ is either 0 or
  // a profile opened without error.
  if (handle && err != 0) {
    profileObjectEngine().call(VDT_FN(KvProfileRelease), handle);
    return false;
  }
  profileHandle_ = handle;
  return handle != 0;
}

void Profile::close() {
  if (profileHandle_)
    profileObjectEngine().call(VDT_FN(KvProfileRelease), profileHandle_);
  profileHandle_ = 0;
  cxfDocument_.reset();
  releaseDisplayParams();
  // What was read belongs to the closed profile: a profile opened next reads
  // its own.
  metaData_.clear();
  metaDataRead_ = false;
  cxfDataRead_ = false;
}

void Profile::readMetaData() {
  if (metaDataRead_)
    return;
  if (!profileHandle_) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Profile reference is NULL. Profile needs to be open'd first. "
                                                     "Profilename: %1")
                                          .arg(name_));
    return;
  }
  auto& engine = profileObjectEngine();
  int64_t err = 0;
  const int64_t map = engine.call(VDT_FN(KvProfileGetMetaDataMap), profileHandle_, &err);
  if (!map || err != 0) {
    if (map)
      engine.call(VDT_FN(KvNameValueMapRelease), map);
    return;
  }
  int32_t count = 0;
  err = 0;
  const int64_t* array =
      engine.call(VDT_FN(KvNameValueMapGetNames), map, &count, &err);
  // A map without names leaves metaDataRead_ false, so the next call asks the engine again.
  if (array && err == 0 && count > 0) {
    // The array is the engine's until this thread's next call.
    const std::vector<int64_t> names(array, array + count);
    for (int64_t name : names) {
      // Each value has its own error code: one unreadable value loses its pair, and the loop goes
      // on with the others.
      int64_t valueErr = 0;
      const int64_t value =
          engine.call(VDT_FN(KvNameValueMapGetValue), map, name, &valueErr);
      // The insert replaces a value that addMetaData put under the same key before this read;
      // pairs added afterwards win instead.
      if (value && valueErr == 0)
        metaData_.insert(uniStringToText(name), uniStringToText(value));
      releaseProfileObjectString(value);
    }
    // The names serve as lookup keys and as text in the loop above, so they are released only
    // after it.
    for (int64_t name : names)
      releaseProfileObjectString(name);
    // Also set when some values could not be read, so a partly read map is not asked for again.
    metaDataRead_ = true;
  }
  engine.call(VDT_FN(KvNameValueMapRelease), map);
}

bool Profile::hasMetaDataValue(const QString& key, const QString& value) {
  readMetaData();
  const auto it = metaData_.constFind(key);
  return it != metaData_.cend() && *it == value;
}

void Profile::addMetaData(const QMap<QString, QString>& pairs) {
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
    metaData_.insert(it.key(), it.value());
}

// Returns what is held now and reads nothing; the profile's own pairs are in it only after
// readMetaData.
QMap<QString, QString> Profile::metaData() const { return metaData_; }

int64_t Profile::displayParams() const { return displayParams_; }

int64_t Profile::handle() const { return profileHandle_; }

bool Profile::colorSpace(int& out) const {
  if (!profileHandle_) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Profile needs to be open before reading colorspace %1.").arg(name_));
    return false;
  }
  int64_t err = 0;
  const int32_t space =
      profileObjectEngine().call(VDT_FN(KvProfileGetColorSpace), profileHandle_, &err);
  if (err != 0) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("KvProfileGetColorSpace() failed. Error = %1.").arg(err));
    return false;
  }
  // Written only on success, so the caller's value survives a failure.
  out = space;
  return true;
}

QString Profile::name() const { return name_; }

bool Profile::usesCIECAM02() { return false; }

bool Profile::ambientLux(double&) { return false; }

bool Profile::readCxfData() {
  if (cxfDataRead_)
    return true;
  // The embedded data is fetched by path, so this needs a name from an earlier open but no open
  // handle.
  if (name_.isEmpty()) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Profile reference is NULL: %1").arg(name_));
    return false;
  }
  UniStringHolder pathString(name_);
  const int64_t pathHandle = pathString.handle();
  int64_t err = 0;
  const int64_t buffer =
      pathHandle ? profileObjectEngine().call(VDT_FN(KvProfileGetCxfDataBuffer), pathHandle, &err)
                 : 0;
  if (!buffer || err != 0) {
    releaseProfileObjectString(buffer);
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Failed to read Cxf from profile : %1").arg(name_));
    return false;
  }
  // The text has to be taken out before the engine string is released.
  const QString text = uniStringToText(buffer);
  releaseProfileObjectString(buffer);
  if (!cxfDocument().parseText(text)) {
    if (logStream_)
      logStream_->error(LOG_LOCATION, QStringLiteral("Could not parse cxf stream from profile : %1").arg(name_));
    return false;
  }
  cxfDataRead_ = true;
  return true;
}
