#include "ColourCollection.h"

#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "MarluneLibrary.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

ColourCollection::NameRefusedException::NameRefusedException(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString ColourCollection::spotFolder() {
  QString folder;
  try {
    folder = MarluneLibrary::getMarluneUserFolder(QStringLiteral("spot"));
  } catch (const vdt::shell::MissingObjectException&) {
    return QString();
  }
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

bool ColourCollection::isPlainName(const QString& candidate) {
  return !Extensions::ChildFileByName(QStringLiteral("/"), candidate, QStringLiteral(".xml")).isEmpty();
}

QString ColourCollection::collectionFile(const QString& folder, const QString& name) {
  if (folder.isEmpty() || name.isEmpty())
    return QString();
  return Extensions::ChildFileByName(folder, name, QStringLiteral(".xml"));
}

ColourCollection::ColourCollection(const QFileInfo& file) {
  try {
    if (file.exists()) {
      QFile in(file.filePath());
      QDomDocument doc;
      if (!in.open(QIODevice::ReadOnly) || !vdt::desktop::readXmlDocument(in, file.filePath(), doc)) {
        damaged = true;
        return;
      }
      const QString fileName = file.fileName();
      name = fileName.left(fileName.size() - 4);
      location = file;
      const QDomNode root = Extensions::getChildWithName(doc, QStringLiteral("ColourCollection"));
      if (root.isNull()) {
        // Some other document under our name: shown empty, left as it is.
        damaged = true;
        return;
      }
      readColours(root);
    } else {
      const QString fileName = file.fileName();
      name = fileName.left(fileName.size() - 4);
      location = file;
      dirty = true;
      Save(false);
    }
  } catch (const std::exception&) {
    // Opening never fails; a collection read only in part is never written
    // back, so the colours that could not be read stay in the file.
    if (file.exists())
      damaged = true;
  }
}

ColourCollection::ColourCollection(const QString& newName) {
  if (!isPlainName(newName))
    throw NameRefusedException(QStringLiteral("\"%1\" cannot be the name of a collection.").arg(newName));
  const QString file = collectionFile(spotFolder(), newName);
  if (!file.isEmpty() && QFileInfo::exists(file))
    throw NameRefusedException(QStringLiteral("A collection named \"%1\" exists already.").arg(newName));
  name = newName;
  dirty = true;
  // Without a spot folder the collection stays unsaved and dirty.
  if (!file.isEmpty())
    location = QFileInfo(file);
  Save(false);
}

ColourCollection::ColourCollection(const QDomNode& node) { readColours(node); }

void ColourCollection::readColours(const QDomNode& node) {
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (!child.isElement() || child.nodeName().compare(QLatin1String("kvNamedColour"), Qt::CaseInsensitive) != 0)
      continue;
    Items << std::make_shared<kvNamedColour>(child.toElement());
  }
  dirty = false;
}

void ColourCollection::addNamedColour(const kvNamedColourPtr& colour, bool save) {
  Items << colour;
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::Delete() {
  if (!location.filePath().isEmpty())
    QFile::remove(location.filePath());
  deleted = true;
}

kvNamedColourPtr ColourCollection::GetItemAtIndex(int64_t index) const {
  if (index < 0 || index >= Items.size())
    return nullptr;
  return Items.at(int(index));
}

void ColourCollection::removeColourAtIndex(int64_t index, bool save) {
  if (index < 0 || index >= Items.size())
    return;
  Items.removeAt(int(index));
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::replaceNamedColorAtIndex(int64_t index, const kvNamedColourPtr& colour, bool save) {
  if (index < 0 || index >= Items.size())
    throw vdt::shell::OutOfRangeException("ColourCollection.replaceNamedColorAtIndex: index " +
                                          std::to_string(index) + " outside the collection");
  Items[int(index)] = colour;
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::Save(bool force) {
  if (deleted || damaged)
    return;
  if (!dirty && !force)
    return;
  if (location.filePath().isEmpty()) {
    const QString file = collectionFile(spotFolder(), name);
    if (file.isEmpty())
      return;
    location = QFileInfo(file);
  }
  // Streamed, not built as a document: a large collection is rewritten at
  // every edit.
  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.writeStartDocument(QStringLiteral("1.0"));
  writer.writeStartElement(QStringLiteral("ColourCollection"));
  for (const kvNamedColourPtr& colour : Items)
    if (colour)
      colour->writeXML(writer);
  writer.writeEndElement();
  writer.writeEndDocument();
  QSaveFile out(location.filePath());
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw vdt::shell::SaveFailedException("the collection \"" + name.toStdString() + "\" could not be written to " +
                                          location.filePath().toStdString());
  dirty = false;
}

void ColourCollection::SetName(const QString& newName) {
  if (newName.compare(name, Qt::CaseInsensitive) == 0)
    return;
  if (!isPlainName(newName))
    throw NameRefusedException(QStringLiteral("\"%1\" cannot be the name of a collection.").arg(newName));
  if (location.filePath().isEmpty()) {
    name = newName;
    Save(false);
    return;
  }
  const QString target = collectionFile(location.absolutePath(), newName);
  if (deleted) {
    // No file any more: only the name and the place it would have.
    name = newName;
    location = QFileInfo(target);
    return;
  }
  if (QFileInfo::exists(target))
    throw NameRefusedException(QStringLiteral("A collection named \"%1\" exists already.").arg(newName));
  if (!QFile::rename(location.filePath(), target))
    throw vdt::shell::SaveFailedException("the collection \"" + name.toStdString() + "\" could not be renamed to \"" +
                                          newName.toStdString() + "\"");
  name = newName;
  location = QFileInfo(target);
}
