#pragma once
// Shared helpers of the engine wrapper's tests: the built stand-in engine,
// the log files and small ICC profiles written with LittleCMS.

#include "Binder.h"
#include "core/FolderUtils.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <lcms2.h>

#include <cstdlib>

namespace enginetest {

inline void useBuiltEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}

inline QStringList logLines(const QString& fileName) {
  const QString path = QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/" + fileName;
  if (!QFile::exists(path))
    return {};
  QStringList lines = QString::fromUtf8(vdt::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
  for (QString& line : lines)
    line = line.mid(27);  // the time stamp
  return lines;
}
inline QStringList mainLog() { return logLines(QStringLiteral("Verdanto DisplayLogger.txt")); }
inline QStringList displayLog() { return logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt")); }

// A profile of the class and colour space with optional metadata and device
// attributes; its path in a fresh folder.
inline QString writeProfile(cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space,
                            const QMap<QString, QString>& metaData = {}, cmsUInt64Number attributes = 0,
                            const QString& name = QStringLiteral("test.icc")) {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, deviceClass);
  cmsSetColorSpace(profile, space);
  cmsSetPCS(profile, cmsSigLabData);
  cmsSetHeaderAttributes(profile, attributes);
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(description, "en", "US", "test");
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);
  if (!metaData.isEmpty()) {
    cmsHANDLE dict = cmsDictAlloc(nullptr);
    for (auto it = metaData.cbegin(); it != metaData.cend(); ++it)
      cmsDictAddEntry(dict, reinterpret_cast<const wchar_t*>(it.key().toStdWString().c_str()),
                      reinterpret_cast<const wchar_t*>(it.value().toStdWString().c_str()), nullptr, nullptr);
    cmsWriteTag(profile, cmsSigMetaTag, dict);
    cmsDictFree(dict);
  }
  const QString path = vdt::test::makeTempFolder(QStringLiteral("profiles")) + QDir::separator() + name;
  cmsSaveProfileToFile(profile, path.toUtf8().constData());
  cmsCloseProfile(profile);
  return path;
}

// The display-technology table the wrapper's selector reads once, when the
// wrapper is made: install it before the first VantorSDKWrapper::instance.
// The empty table adds no line to the display log.
inline void installTechnologyTable(const QByteArray& xml = QByteArrayLiteral("<DisplayList/>")) {
  const QString folder = FolderUtils::instance()->productDataFolder();
  QDir().mkpath(folder);
  vdt::test::writeFile(folder + QStringLiteral("displayTechTypes.xml"), xml);
}

// A copy of the profile at `path` carrying `cxf` in its CxF3 tag (type
// 'data', binary flag); the copy's path.
inline QString withCxfTag(const QString& path, const QByteArray& cxf) {
  cmsHPROFILE profile = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += cxf;
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  const QString out = path + QStringLiteral(".cxf.icc");
  cmsSaveProfileToFile(profile, out.toUtf8().constData());
  cmsCloseProfile(profile);
  return out;
}

} // namespace enginetest
