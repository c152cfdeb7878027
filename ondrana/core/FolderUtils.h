#pragma once
// The program's folders on this machine (logs, pictures, the data shared by
// all users), the writability probe, file-name cleaning, revealing an item in
// the file manager and the path of a dropped file.

#include <QString>
#include <QStringList>

class QDropEvent;

class FolderUtils {
 public:
  static FolderUtils* instance();

  // Logs folder + "/" + application name + "/".
  QString logFolder() const;
  // True when the folder exists or could be made with its parents.
  bool ensureFolder(const QString& path) const;
  QString picturesFolder() const;
  // The shared data folders, each ending in "/".
  QString sharedApplicationSupportFolder() const;
  QString companyDataFolder() const;
  QString productDataFolder() const;
  // True when a file can be created in the folder; never touches a file
  // the user already has there.
  bool isFolderWritable(const QString& path) const;
  // Replaces < > : " / | ? * by "_".
  static QString cleanFileName(const QString& text);
  // Removes those eight and the backslash.
  static QString stripFileNameCharacters(const QString& text);
  void revealInFinder(const QString& path) const;
  // The local path of the first URL the drop carries; empty when none.
  static QString filePathFromDrop(const QDropEvent* event);
  // The local paths of every URL the drop carries, in its order.
  static QStringList filePathsFromDrop(const QDropEvent* event);

  // Writes the text as UTF-8 beside the file and moves it into place only
  // when complete, so a failed write leaves an existing file as it was.
  enum class TextWrite { Written, OpenFailed, WriteFailed };
  static TextWrite writeUtf8Text(const QString& path, const QString& text);

 private:
  FolderUtils() = default;
};

// The profile folders of the two domains: 0 all users, 1 the current user.
namespace ProfileFolders {
QString profileFolder(int domain);
QString defaultProfileSuffix();
QString withProfileSuffix(const QString& fileName);
bool isProfileInstalled(const QString& fileName);
} // namespace ProfileFolders
