/*
 * Turns a picture name and group into a path under the graphics folder, decodes the file and keeps
 * the result in a process-wide cache. NamedImage runs Setup on first use, looks in the cache,
 * finds folder and file without regard to letter case, and hands the path to OpenImage, which can
 * fall back to readTiff. The cache, folder, decoding switch and read counter are function-local
 * statics used without a lock.
 */
#include "GraphicsLibrary.h"

#include "Errors.h"
#include "Extensions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>
#include <tiffio.h>

namespace GraphicsLibrary {
namespace {
// An absent hash means Setup has not run; an empty one means it has, so NamedImage does not run it
// again.
std::optional<QHash<QString, QImage>>& images() {
  static std::optional<QHash<QString, QImage>> cache;
  return cache;
}
QString& graphicsFolder() {
  static QString folder;
  return folder;
}
bool& byExtension() {
  static bool on = false;
  return on;
}
int& reads() {
  static int n = 0;
  return n;
}

// The skin's names come from a case-insensitive file system; an exact match
// wins, otherwise the first entry that differs only in letter case.
QString childPath(const QString& folder, const QString& name) {
  const QString exact = folder + QLatin1Char('/') + name;
  if (QFileInfo::exists(exact))
    return exact;
  // Sorted by name, so the same entry wins at each call when several differ only in letter case.
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0)
      return folder + QLatin1Char('/') + e;
  return QString();
}

QImage readTiff(const QString& file) {
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
  if (!tif)
    return QImage();
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  QImage image;
  // A missing size tag leaves 0 and gives a null image; the upper bound keeps the buffer below 3.6
  // GB (29999 x 29999 x 4 bytes).
  if (w > 0 && h > 0 && w < 30000 && h < 30000) {
    QImage rgba(int(w), int(h), QImage::Format_ARGB32);
    // A 32-bit image has no padding between rows, so libtiff can fill the whole buffer in one
    // call; the top-left orientation matches Qt's row order.
    if (TIFFReadRGBAImageOriented(tif, w, h, reinterpret_cast<uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT, 0)) {
      // libtiff gives ABGR words; Qt wants ARGB.
      image = rgba.rgbSwapped();
    }
  }
  TIFFClose(tif);
  return image;
}
} // namespace

void Setup() {
  // The cache is set before the folder search, so after a throw later NamedImage calls find it,
  // skip Setup and return null images until Reset or another Setup.
  images() = QHash<QString, QImage>();
  graphicsFolder().clear();
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    throw vdt::shell::MissingObjectException("the program's resources folder cannot be found");
  graphicsFolder() = resources + QStringLiteral("/graphics");
}

void Reset() {
  images().reset();
  graphicsFolder().clear();
  reads() = 0;
}

int diskReads() { return reads(); }

void setDecodeByExtension(bool on) { byExtension() = on; }

QImage OpenImage(const QString& file, const QString& extension) {
  if (file.isEmpty() || !QFileInfo(file).isFile())
    return QImage();
  // Counts attempts at existing files, including those that then fail to decode.
  ++reads();
  if (byExtension()) {
    const QString e = extension.toLower();
    if (e == QLatin1String("png"))
      return QImage(file, "PNG");
    if (e == QLatin1String("jpeg") || e == QLatin1String("jpg"))
      return QImage(file, "JPEG");
    return QImage();
  }
  QImage image(file);
  if (image.isNull() && (extension.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0 ||
                         extension.compare(QLatin1String("tiff"), Qt::CaseInsensitive) == 0 ||
                         file.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive)))
    image = readTiff(file);
  return image;
}

QImage NamedImage(const QString& name, const QString& group) {
  if (name.isEmpty())
    return QImage();
  if (!images())
    Setup();
  if (graphicsFolder().isEmpty())
    return QImage();
  const QString key = (group.isEmpty() ? name : group + QLatin1Char('.') + name).toLower();
  const auto hit = images()->constFind(key);
  if (hit != images()->constEnd())
    return *hit;
  const QString folder = group.isEmpty() ? graphicsFolder() : childPath(graphicsFolder(), group);
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return QImage();
  const QString extension =
      group.compare(QLatin1String("separation"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tif") : QStringLiteral("png");
  const QString file = childPath(folder, name + QLatin1Char('.') + extension);
  const QImage image = OpenImage(file, extension);
  if (!image.isNull())
    images()->insert(key, image);
  return image;
}

} // namespace GraphicsLibrary
