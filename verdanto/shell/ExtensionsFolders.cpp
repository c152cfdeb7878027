// The standard folders of the main program.
#include "Binder.h"
#include "Errors.h"
#include "Extensions.h"
#include "Folders.h"

#include <QDir>
#include <QFileInfo>

namespace Extensions {
namespace {
// The override sits in a function-local static, built on the first call and handed out by
// reference, so the setter and GetResourceFolder work on the same string.
QString& resourceOverride() {
  static QString folder;
  return folder;
}
} // namespace

QString getDocumentsFolder() {
  const QString docs = vdt::desktop::documentsFolder();
  if (docs.isEmpty())
    return QString();
  const QString folder = docs + QStringLiteral("/Verdanto");
  if (!QFileInfo::exists(folder))
    QDir().mkpath(folder);
  return folder;
}

// Unlike getDocumentsFolder, a missing base folder throws here instead of giving an empty string.
QString GetSupportFolder(const QString& name) {
  const QString base = vdt::desktop::applicationSupportFolder();
  if (base.isEmpty())
    throw vdt::shell::MissingObjectException("no application-support folder");
  const QString folder = base + QLatin1Char('/') + name + QStringLiteral("_support");
  if (!QFileInfo::exists(folder))
    QDir().mkpath(folder);
  return folder;
}

void setResourceFolderOverride(const QString& folder) { resourceOverride() = folder; }

QString GetResourceFolder() {
  QString folder = resourceOverride();
  if (folder.isEmpty())
    folder = qEnvironmentVariable("VDT_VERDANTO_RESOURCES");
  // The override comes first, then the environment variable, then a path beside the executable:
  // /app/bin gives /app/bin/../Resources, which cleanPath turns into /app/Resources.
  if (folder.isEmpty())
    folder = QString::fromStdString(vdt::binder::executableFolder()) + QStringLiteral("/../Resources");
  folder = QDir::cleanPath(folder);
  // A chosen path that is no directory gives a null string; the next source is not tried.
  return QFileInfo(folder).isDir() ? folder : QString();
}

QString UnixPath(const QString& item) {
  if (item.isEmpty())
    return QString();
  return QDir::cleanPath(QFileInfo(item).absoluteFilePath());
}

bool IsInsideFolder(const QString& item, const QString& folder) {
  if (item.isEmpty() || folder.isEmpty())
    return false;
  // Canonical paths resolve links and are empty for missing items, so both must exist. The added
  // slash keeps /a/bc from counting as inside /a/b.
  const QString f = QFileInfo(item).canonicalFilePath();
  const QString d = QFileInfo(folder).canonicalFilePath();
  return !f.isEmpty() && !d.isEmpty() && f.startsWith(d + QLatin1Char('/'));
}

QString ChildFileByName(const QString& folder, const QString& name, const QString& extension) {
  if (folder.isEmpty() || name.isEmpty())
    return QString();
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')) ||
      name == QLatin1String(".."))
    return QString();
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return QString();
  // The extension is appended as given, so it must bring its own dot.
  return folder + QLatin1Char('/') + name + extension;
}

} // namespace Extensions
