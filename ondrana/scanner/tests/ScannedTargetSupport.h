#pragma once
// The scanner stand-in's synthetic scans as the scanner pages meet them:
// the test data's files (StandInScans.h), scans made on the spot at another
// resolution, and the program's surroundings a target image needs (the
// bundled libraries and the images folder).

#include "PathHandler.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include "StandInScans.h"
#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include "TestSupport.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace scantargettest {

using standinscans::scanFile;

// A scan of a kind rendered at a resolution (0: the kind's own) into a
// fresh file; `toPicture` maps the design into it.
struct FreshScan {
  QString path;
  scantargets::Target target;
  scantargets::Scan scan;
};

inline FreshScan freshScan(int code, double ppi, int bits = 16, double rotation = 0) {
  FreshScan s;
  s.target = scantargets::makeTarget(code);
  scantargets::RenderOptions options;
  options.ppi = ppi;
  options.rotation = rotation;
  options.seed = 300 + static_cast<uint64_t>(code);
  s.scan = scantargets::render(s.target, scantargets::bundledEngines(), options);
  s.path = vdt::test::makeTempFolder(QStringLiteral("scan")) + QStringLiteral("/") +
           QString::fromLatin1(s.target.kind->slug) + QStringLiteral(".tif");
  scantargets::writeTiff(s.path.toStdString(), s.scan.picture, {bits, false});
  return s;
}

// The libraries the program finds in its bundle, and the images folder
// its start registers.
inline void useBundledLibraries() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_VANTORDIGITALCAMERA_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantorDigitalCamera.so", 1);
  PathHandler::setPath("IMAGES", WorkspaceUtilities::resourcesPath() + QStringLiteral("/Images"));
}

} // namespace scantargettest
