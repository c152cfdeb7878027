#include "formats/cxf3/CxfIO.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "EngineFace.h"
#include "core/MultiLogger.h"
#include "core/Product.h"
#include "formats/cxf3/CxfImportQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QSaveFile>

#include <string>

#define CXFIO_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

vdt::binder::Library& cxfEngine() { return vdt::binder::vantor(); }

QString fromEngineWide(int64_t string) { return vdt::engine::wideText(string); }

// An engine string made from a text, released when it goes out of scope.
class CxfWideString {
 public:
  explicit CxfWideString(const QString& text) {
    handle_ = vdt::engine::newWideString(text);
  }
  ~CxfWideString() {
    if (handle_)
      cxfEngine().call(VDT_FN(KvUniStringRelease), handle_);
  }
  CxfWideString(const CxfWideString&) = delete;
  CxfWideString& operator=(const CxfWideString&) = delete;
  int64_t handle() const { return handle_; }

 private:
  int64_t handle_ = 0;
};

// Takes an engine string's text and releases the string.
QString takeEngineString(int64_t string) {
  if (!string)
    return QString();
  const QString text = fromEngineWide(string);
  cxfEngine().call(VDT_FN(KvUniStringRelease), string);
  return text;
}

QString utf8UpToNul(const QByteArray& bytes) {
  const int nul = bytes.indexOf('\0');
  return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

}  // namespace

CxfIO::CxfIO(LogStream* log) : log_(log) {
  int64_t err = 0;
  const int64_t handle = cxfEngine().call(VDT_FN(KvCxf3OpenStream), &err);
  if (err == 0)
    stream_ = handle;
}

CxfIO::~CxfIO() {
  if (stream_ != 0) {
    int64_t err = 0;
    cxfEngine().call(VDT_FN(KvCxf3CloseStream), stream_, &err);
    stream_ = 0;
  }
}

void CxfIO::reportError(const QString& location, const QString& text) const {
  if (log_)
    log_->error(location, text);
}

namespace {

QString damageText(const QString& path, const QString& what) {
  const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
  return name.isEmpty()
             ? QCoreApplication::translate("CxfIO", "The document is damaged and was not read:\n%1").arg(what)
             : QCoreApplication::translate("CxfIO", "The file \"%1\" is damaged and was not read:\n%2").arg(name, what);
}

}  // namespace

namespace {
int damageBoxes = 0;
}  // namespace

int CxfIO::damageBoxesShown() { return damageBoxes; }

QString CxfIO::showDamage(const QString& path, const QString& what) {
  const QString text = damageText(path, what);
  ++damageBoxes;
  CxfImportQuestions::current().critical(Product::applicationName(), text);
  return text;
}

void CxfIO::reportDamage(const QString& location, const QString& what) {
  damage_ = what;
  const QString text = damageText(path_, what);
  reportError(location, text);
  if (damageShown_)
    return;
  damageShown_ = true;
  showDamage(path_, what);
}

void CxfIO::noteDamage(const QString& location, const QString& what) {
  damage_ = what;
  reportError(location, damageText(path_, what));
}

QString CxfIO::unreadTextDamage() const {
  QString why = engineRefusal_;
  if (why.endsWith(QLatin1Char('.')))
    why.chop(1);
  return why.isEmpty() ? QStringLiteral("It does not read as a CxF3 document.")
                       : QStringLiteral("It does not read as a CxF3 document: %1.").arg(why);
}

void CxfIO::reportUnreadText(const QString& location) {
  if (damage_.isEmpty() && refusedByEngine_)
    reportDamage(location, unreadTextDamage());
}

QString CxfIO::engineReadFailure() const {
  int64_t text = 0;
  int64_t err = 0;
  if (!cxfEngine().call(VDT_FN(KvCxf3GetReadFailure), stream_, &text, &err) || err != 0)
    return QString();
  return takeEngineString(text);
}

QString CxfIO::refusedValues() const {
  int64_t lines = 0;
  int64_t err = 0;
  if (!cxfEngine().call(VDT_FN(KvCxf3GetRefusedValues), stream_, &lines, &err) || err != 0)
    return QString();
  return takeEngineString(lines);
}

bool CxfIO::acceptParsed(const QString& path, bool report) {
  const QString refused = refusedValues();
  if (refused.isEmpty())
    return true;
  if (report) {
    const QString kept = path_;
    if (path_.isEmpty())
      path_ = path;
    reportDamage(CXFIO_LOCATION, refused);
    path_ = kept;
  } else {
    damage_ = refused;
  }
  return false;
}

bool CxfIO::readFile(const QString& path, QByteArray& bytes) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first.\nfile: %1").arg(path));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    reportError(CXFIO_LOCATION, QString("CxF3 file open failed.\nfile: %1").arg(path));
    return false;
  }
  bytes = file.readAll();
  file.close();
  return true;
}

bool CxfIO::parse() {
  if (parsedAhead_) {
    parsedAhead_ = false;
    return true;
  }
  if (!heldBytes_.isNull()) {
    const QByteArray bytes = heldBytes_;
    heldBytes_ = QByteArray();
    if (!path_.isEmpty() && path_ == heldPath_ && stream_ != 0)
      return parseBytes(bytes, path_, true);
  }
  if (!path_.isEmpty())
    return parseFile(path_);
  const QString text = cxfText();
  if (!text.isEmpty())
    return parseText(text);
  return false;
}

bool CxfIO::parseFile(const QString& path) {
  QByteArray bytes;
  if (!readFile(path, bytes))
    return false;
  return parseBytes(bytes, path, true);
}

bool CxfIO::parseAhead(const QByteArray& bytes) {
  parsedAhead_ = stream_ != 0 && parseBytes(bytes, path_, false);
  return parsedAhead_;
}

bool CxfIO::parseBytes(const QByteArray& bytes, const QString& path, bool report) {
  cxfText_ = QString();
  cxfBytes_ = bytes;
  damage_.clear();
  refusedByEngine_ = false;
  engineRefusal_.clear();
  int64_t err = 0;
  // constData() is NUL-terminated, so the engine also stops at an inner NUL.
  if (!cxfEngine().call(VDT_FN(KvCxf3ReadStream), stream_, bytes.constData(),
                        &err)) {
    refusedByEngine_ = true;
    engineRefusal_ = engineReadFailure();
    if (report)
      reportError(CXFIO_LOCATION,
                  QString("CxF3 parse failed.\nfile: %1\nerror: %2 %3").arg(path).arg(err).arg(engineRefusal_));
    return false;
  }
  return acceptParsed(path, report);
}

bool CxfIO::parseText(const QString& text) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first."));
    return false;
  }
  const QByteArray utf8 = text.toUtf8();
  damage_.clear();
  refusedByEngine_ = false;
  engineRefusal_.clear();
  int64_t err = 0;
  if (!cxfEngine().call(VDT_FN(KvCxf3ReadStream), stream_, utf8.constData(),
                        &err)) {
    refusedByEngine_ = true;
    engineRefusal_ = engineReadFailure();
    reportError(CXFIO_LOCATION, QString("CxF3 parse failed. Error: %1 %2").arg(err).arg(engineRefusal_));
    return false;
  }
  setCxfText(text);
  return acceptParsed(path_, true);
}

QString CxfIO::cxfText() const {
  if (!cxfBytes_.isNull()) {
    cxfText_ = utf8UpToNul(cxfBytes_);
    cxfBytes_ = QByteArray();
  }
  return cxfText_;
}

bool CxfIO::writeFile(const QString& path) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first.\nfile: %1\nerror: %2").arg(path).arg(0));
    return false;
  }
  const QString text = toText();
  if (text.isEmpty()) {
    reportError(CXFIO_LOCATION, QString("Could not get cxf stream"));
    return false;
  }
  // Written whole or not at all: a failed write leaves the old file in place
  // instead of a truncated one.
  // The file and the system's reason are kept for the save's box.
  QSaveFile file(path);
  const auto unwritten = [&] {
    reportError(CXFIO_LOCATION, QString("CxF3 file open failed.\nfile: %1").arg(path));
    saveRefusal_ = QCoreApplication::translate("CxfIO", "\"%1\" cannot be written: %2.")
                       .arg(QDir::toNativeSeparators(path), file.errorString());
  };
  if (!file.open(QIODevice::WriteOnly)) {
    unwritten();
    return false;
  }
  const QByteArray utf8 = text.toUtf8();  // no byte-order mark
  if (file.write(utf8) != utf8.size() || !file.commit()) {
    unwritten();
    return false;
  }
  return true;
}

bool CxfIO::write() { return writeFile(path_); }

QString CxfIO::toText() {
  const char* text = nullptr;
  int64_t length = 0;
  int64_t err = 0;
  const bool ok = cxfEngine().call(VDT_FN(KvCxf3WriteStream), stream_,
                                   &text, &length, &err);
  if (!ok || err != 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 write failed. error code: %1\n error message: %2")
                                    .arg(err)
                                    .arg(QString::fromUtf8(text ? text : "")));
    return QString();
  }
  return QString::fromUtf8(text ? text : "");
}

bool CxfIO::getColorObjects(const QString& objectType, int colorSpace, const int64_t*& colors, int32_t& count,
                            bool quiet) {
  // Each object's value in the space, wherever the object lists it among
  // its values; the engine answers 94 for a group without one.
  constexpr int64_t kNoDataOfSpace = 94;
  CxfWideString type(objectType);
  int64_t err = 0;
  cxfEngine().call(VDT_FN(KvCxf3GetColorsByColorSpace), stream_, type.handle(), colorSpace, &colors, &count, &err);
  if (err != 0 && err != kNoDataOfSpace) {
    if (quiet)
      return true;
    reportError(CXFIO_LOCATION,
                QString("Error reading colors.\n    ObjectType: %1\n         Error: %2").arg(objectType).arg(err));
    return false;
  }
  if (err == kNoDataOfSpace || count <= 0 || !colors) {
    colors = nullptr;
    count = 0;
    reportError(CXFIO_LOCATION, QString("Error getting color space '%1'.\n    ObjectType: %2\n         Error: %3")
                                    .arg(colorSpace)
                                    .arg(objectType)
                                    .arg(err));
    return false;
  }
  return true;
}

bool CxfIO::getObjectTypes(QStringList& names) {
  const int64_t* groups = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  cxfEngine().call(VDT_FN(KvCxf3GetVantorColorGroupNames), stream_,
                   &groups, &count, &err);
  if (err != 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 error getting object types. Error: %1").arg(err));
    return false;
  }
  for (int32_t i = 0; groups && i < count; ++i)
    names << takeEngineString(groups[i]);
  return true;
}

bool CxfIO::getObjectTypesForColorSpaces(const QList<int>& colorSpaces, QStringList& names) {
  QStringList groups;
  if (!getObjectTypes(groups))
    return false;
  for (const QString& group : groups) {
    CxfWideString name(group);
    const int32_t* spaces = nullptr;
    int32_t count = 0;
    int64_t err = 0;
    cxfEngine().call(VDT_FN(KvCxf3GetColorSpacesForGroupID), stream_, name.handle(), &spaces, &count, &err);
    if (err != 0 || !spaces)
      continue;
    for (int32_t i = 0; i < count; ++i) {
      if (colorSpaces.contains(spaces[i])) {
        if (!names.contains(group))
          names << group;
        break;
      }
    }
  }
  if (names.isEmpty()) {
    reportError(CXFIO_LOCATION, QString("CxF3: No colors found.\n"));
    return false;
  }
  return true;
}

bool CxfIO::readDisplayProfileParams(int64_t& params) {
  auto& engine = cxfEngine();
  int64_t err = 0;
  engine.call(VDT_FN(KvCxf3GetDisplayProfileParams), stream_, &params, &err);
  if (err != 0 || params == 0) {
    reportError(CXFIO_LOCATION, QString("Error reading parameters.\n    Error: %1").arg(err));
    return false;
  }
  const int64_t map = engine.call(VDT_FN(KvNameValueMapCreate), &err);
  if (err != 0 || map == 0) {
    reportError(CXFIO_LOCATION, QString("Error reading custom attributes.\n    Error: %1").arg(err));
    return false;
  }
  engine.call(VDT_FN(KvCxf3GetCustomAttributes), stream_, map, &err);
  if (err != 0) {
    reportError(CXFIO_LOCATION, QString("Error reading custom attributes.\n    Error: %1").arg(err));
    engine.call(VDT_FN(KvNameValueMapRelease), map);
    return false;
  }
  engine.call(VDT_FN(KvProfileDisplayParamsSetCustomAttributes), params, map, &err);
  engine.call(VDT_FN(KvNameValueMapRelease), map);
  return err == 0;
}

bool CxfIO::getCustomAttributes(int64_t map) {
  int64_t err = 0;
  cxfEngine().call(VDT_FN(KvCxf3GetCustomAttributes), stream_, map, &err);
  if (err != 0) {
    reportError(CXFIO_LOCATION, QString("Error reading parameters.\n    Error: %1").arg(err));
    return false;
  }
  return true;
}

bool CxfIO::addColors(const QString& objectType, const int64_t* colors, int32_t count, int64_t params) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first. Error: %1").arg(0));
    return false;
  }
  CxfWideString type(objectType);
  int64_t message = 0;
  int64_t err = 0;
  cxfEngine().call(VDT_FN(KvCxf3AddColors), stream_, type.handle(), colors, count, params, &message, &err);
  if (err != 0) {
    const char* text = message ? cxfEngine().call(VDT_FN(KvUniStringToUtf8), message) : "";
    reportError(CXFIO_LOCATION, QString("CxfIO::addColors: KvCxf3AddColors() failed. Error Code: %1\n    Error Msg: %2")
                                    .arg(err)
                                    .arg(QString::fromUtf8(text ? text : "")));
  }
  if (message)
    cxfEngine().call(VDT_FN(KvUniStringRelease), message);
  return err == 0;
}

bool CxfIO::addProfileParams(int64_t params) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first."));
    return false;
  }
  int64_t err = 0;
  return cxfEngine().call(VDT_FN(KvCxf3AddProfileParams), stream_, params, &err) &&
         err == 0;
}

bool CxfIO::addCustomAttributes(int64_t map) {
  if (stream_ == 0) {
    reportError(CXFIO_LOCATION, QString("CxF3 file must be opened first. Error: %1").arg(0));
    return false;
  }
  int64_t err = 0;
  return cxfEngine().call(VDT_FN(KvCxf3AddCustomAttributes), stream_, map, &err) &&
         err == 0;
}

int CxfIO::channelCount(int colorSpace) {
  switch (colorSpace) {
    case 5: return 3;
    case 9: return 4;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 16: return 8;
    default: return -1;
  }
}

bool CxfIO::readTextFile(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  text = utf8UpToNul(file.readAll());
  file.close();
  return true;
}

bool CxfIO::getFileVersionFromText(const QString& cxfText, QString& creator, QString& application,
                                   QString& version) {
  return getFileVersionFromUtf8(cxfText.toUtf8().constData(), creator, application, version);
}

bool CxfIO::getFileVersionFromUtf8(const char* utf8, QString& creator, QString& application, QString& version) {
  int64_t creatorString = 0;
  int64_t applicationString = 0;
  int64_t versionString = 0;
  int64_t err = 0;
  const bool ok = cxfEngine().call(VDT_FN(KvCxf3GetFileVersionOnly), utf8, &creatorString, &applicationString, &versionString, &err);
  if (!ok) {
    takeEngineString(creatorString);
    takeEngineString(applicationString);
    takeEngineString(versionString);
    return false;
  }
  creator = takeEngineString(creatorString);
  application = takeEngineString(applicationString);
  version = takeEngineString(versionString);
  return true;
}

bool CxfIO::getFileVersion(const QString& path, QString& creator, QString& application, QString& version) {
  QString text;
  if (!readTextFile(path, text))
    return false;
  return getFileVersionFromText(text, creator, application, version);
}
