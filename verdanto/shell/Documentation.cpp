/*
 * Locates a document in the folder of the current language and hands the manual to a replaceable
 * opener. Each missing step on the way ends in an empty path, which show() takes as nothing to
 * open.
 */
#include "Documentation.h"

#include "Extensions.h"
#include "FileActions.h"
#include "Localize.h"

#include <QFileInfo>

namespace Documentation {

std::function<bool(const QString&)> opener = [](const QString& path) { return vdt::desktop::openPath(path); };

QString localisedDocument(const QString& fileName) {
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return QString();
  const QString docs = resources + QStringLiteral("/Documentation");
  if (!QFileInfo(docs).isDir())
    return QString();
  const QString language = Localize::klLanguageCode();
  // The code names a folder: anything that is not a plain name finds none.
  const QString file = Extensions::ChildFileByName(docs, language, QString());
  // Tested apart from the document, because the name may be refused or may belong to a plain file.
  if (file.isEmpty() || !QFileInfo(file).isDir())
    return QString();
  const QString document = file + QLatin1Char('/') + fileName;
  return QFileInfo(document).isFile() ? document : QString();
}

void show() {
  const QString manual = localisedDocument(QStringLiteral("UserManual.pdf"));
  // An empty std::function would throw when called, so it is tested first; the opener's result is
  // ignored.
  if (!manual.isEmpty() && opener)
    opener(manual);
}

} // namespace Documentation
