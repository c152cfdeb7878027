/*
 * Works out the folders for logs, pictures, shared data and colour profiles, and handles file
 * names, dropped files and text writing around them. The shared data paths build on one another:
 * product on company, company on application support. Some path functions also create a folder on
 * the way, so asking for a path can change the disk. Folder paths that end in "/" are meant to
 * have a name appended directly.
 */
#include "core/FolderUtils.h"

#include "core/Product.h"
#include "FileActions.h"
#include "Folders.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

FolderUtils* FolderUtils::instance() {
  // Created on the first call and never deleted, so the pointer stays valid until the program
  // ends.
  static FolderUtils* const object = new FolderUtils;
  return object;
}

QString FolderUtils::logFolder() const {
  return vdt::desktop::logsFolder() + QLatin1Char('/') + Product::applicationName() + QLatin1Char('/');
}

bool FolderUtils::ensureFolder(const QString& path) const {
  if (path.isEmpty())
    return false;
  return QFileInfo(path).isDir() || QDir().mkpath(path);
}

QString FolderUtils::picturesFolder() const {
  const QString home = vdt::desktop::homeFolder();
  const QFileInfo pictures(home + QStringLiteral("/Pictures"));
  if (pictures.isDir())
    return pictures.canonicalFilePath();
  // canonicalFilePath gives an empty string for a path that does not exist; the plain home path is
  // returned then, so the result is not emptied by a missing home folder.
  const QString canonicalHome = QFileInfo(home).canonicalFilePath();
  return canonicalHome.isEmpty() ? home : canonicalHome;
}

QString FolderUtils::sharedApplicationSupportFolder() const {
  const QString folder = vdt::desktop::applicationSupportFolder();
  // The result is ignored: the path comes back even when the folder could not be made.
  ensureFolder(folder);
  return folder + QLatin1Char('/');
}

QString FolderUtils::companyDataFolder() const {
  // The company level is named here but not created; a caller that writes into it has to call
  // ensureFolder first.
  return sharedApplicationSupportFolder() + Product::organizationName() + QLatin1Char('/');
}

QString FolderUtils::productDataFolder() const {
  return companyDataFolder() + Product::applicationName() + QLatin1Char('/');
}

bool FolderUtils::isFolderWritable(const QString& path) const {
  // A probe of its own unique name: a fixed name could empty and delete a
  // user's file that happens to carry it.
  QTemporaryFile probe(path + QDir::separator() + QStringLiteral("fhgufy-XXXXXX.txt"));
  probe.setAutoRemove(true);
  return probe.open();
}

QString FolderUtils::cleanFileName(const QString& text) {
  static const QRegularExpression unsafe(QStringLiteral("[<>:\"/|?*]"));
  QString cleaned = text;
  // For example "a:b?.txt" becomes "a_b_.txt", while stripFileNameCharacters turns it into
  // "ab.txt".
  return cleaned.replace(unsafe, QStringLiteral("_"));
}

QString FolderUtils::stripFileNameCharacters(const QString& text) {
  static const QRegularExpression unsafe(QStringLiteral("<|>|:|\"|/|\\\\|\\||\\?|\\*"));
  QString stripped = text;
  return stripped.remove(unsafe);
}

void FolderUtils::revealInFinder(const QString& path) const { vdt::desktop::revealPath(path); }

namespace folderutils {

// A file URL gives its path whole: cutting it out of the URL's text left
// names with "%", "#", blanks or accented letters encoded or cut short.
QString dropUrlPath(const QUrl& url) {
  if (url.isLocalFile())
    return url.toLocalFile();
  const QString text = url.toString(QUrl::PrettyDecoded);
  if (text.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive))
    return text.mid(7);
  return text;
}

} // namespace folderutils

QString FolderUtils::filePathFromDrop(const QDropEvent* event) {
  const QStringList paths = filePathsFromDrop(event);
  return paths.isEmpty() ? QString() : paths.first();
}

QStringList FolderUtils::filePathsFromDrop(const QDropEvent* event) {
  QStringList paths;
  if (!event || !event->mimeData())
    return paths;
  for (const QUrl& url : event->mimeData()->urls())
    paths << folderutils::dropUrlPath(url);
  return paths;
}

namespace ProfileFolders {

QString profileFolder(int domain) {
  // Domain 0 takes the first system folder, and any other number the user's. value(0) gives an
  // empty string for an empty list, which leads to the fixed fallback below.
  QString folder = domain == 0 ? vdt::desktop::systemIccFolders().value(0) : vdt::desktop::userIccFolder();
  if (folder.isEmpty())
    folder = QStringLiteral("/usr/share/color/icc");
  folder += QLatin1Char('/');
  FolderUtils::instance()->ensureFolder(folder);
  return folder;
}

QString defaultProfileSuffix() { return QStringLiteral(".icc"); }

QString withProfileSuffix(const QString& fileName) {
  // Only the part after the last dot counts: "paper.v2" becomes "paper.v2.icc", while "paper.ICM"
  // is returned unchanged.
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
  if (dot >= 0 && (suffix.compare(QLatin1String("icc"), Qt::CaseInsensitive) == 0 ||
                   suffix.compare(QLatin1String("icm"), Qt::CaseInsensitive) == 0))
    return fileName;
  return fileName + defaultProfileSuffix();
}

bool isProfileInstalled(const QString& fileName) {
  if (!fileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) &&
      !fileName.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    return false;
  // Looks in the domain 0 folder alone; a profile in the user's folder does not count as installed
  // here.
  return QFileInfo(profileFolder(0) + fileName).isFile();
}

} // namespace ProfileFolders

FolderUtils::TextWrite FolderUtils::writeUtf8Text(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return TextWrite::OpenFailed;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  stream << text;
  // The stream buffers its text, so it is flushed before the status is read and the file
  // committed. If the status is bad, commit is skipped and QSaveFile discards its temporary file.
  stream.flush();
  if (stream.status() != QTextStream::Ok || !file.commit())
    return TextWrite::WriteFailed;
  return TextWrite::Written;
}
