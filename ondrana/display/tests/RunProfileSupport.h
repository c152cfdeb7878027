#pragma once
// Shared by the display page tests: a display profile of this program with
// a display run in it, as the program's own profiles carry one.

#include "TestSupport.h"

#include <QFile>
#include <QString>

#include <lcms2.h>

namespace displayfiletest {

// A display profile of this program (its creator entry) carrying the data
// of a display run in its CxF3 tag (type 'data', binary flag), as the
// program's own profiles do: what the page takes for its patches.
inline QString writeRunProfile(const QString& path) {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  cmsHANDLE dict = cmsDictAlloc(nullptr);
  cmsDictAddEntry(dict, L"CreatorApp", L"Ondrana", nullptr, nullptr);
  cmsWriteTag(profile, cmsSigMetaTag, dict);
  cmsDictFree(dict);
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += vdt::test::readFile(QStringLiteral(VDT_SOURCE_DIR "/ondrana/display/tests/data/display-profile-data.cxf"));
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

}  // namespace displayfiletest
