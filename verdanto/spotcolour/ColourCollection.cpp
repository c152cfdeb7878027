/*
 * Keeps an ordered list of named colours in step with one XML file. Opening reads colours until
 * one fails; a file not read whole sets damaged, and Save then refuses to write over it. Edits
 * change the list, mark it dirty and, if asked, end in Save, which writes the whole file and has
 * it read back through the file constructor before dirty is cleared. The name is the file name
 * without its extension, so SetName moves the file as well.
 */
#include "ColourCollection.h"

#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "Localize.h"
#include "MarluneLibrary.h"
#include "SaveReadBack.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>

ColourCollection::NameRefusedException::NameRefusedException(const QString& message)
    : std::runtime_error(message.toStdString()) {}

// A library folder that cannot be found and a path that is no folder both give an empty text,
// which collectionFile passes on as "no file", so callers need a single test.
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
  // The root stands in for a real folder: just the name is judged, by the same function that
  // collectionFile uses to build the path, so the two cannot disagree about a name.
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
      QString error;
      // When the open fails, the reader does not run and error stays empty; the reason then comes
      // from the file object instead.
      if (!in.open(QIODevice::ReadOnly) || !vdt::desktop::readXmlDocument(in, file.fileName(), doc, &error)) {
        keep(error.isEmpty() ? QStringLiteral("%1 cannot be read: %2").arg(file.fileName(), in.errorString())
                             : error);
        // Name and location are not set yet, so this collection has neither, unlike one whose XML
        // parses but holds no collection.
        return;
      }
      const QString fileName = file.fileName();
      // Cuts the four characters of ".xml": "Brand.xml" gives "Brand". The extension is not
      // tested, so callers must pass a file that has it.
      name = fileName.left(fileName.size() - 4);
      location = file;
      const QDomNode root = Extensions::getChildWithName(doc, QStringLiteral("ColourCollection"));
      if (root.isNull()) {
        // Some other document under our name: shown empty, left as it is.
        keep(Localize::lookup(QStringLiteral("ColourCollection.klNoCollection"),
                              QStringLiteral("The file \"%1\" holds no colour collection."))
                 .arg(fileName));
        return;
      }
      readColours(root);
    } else {
      const QString fileName = file.fileName();
      name = fileName.left(fileName.size() - 4);
      location = file;
      // Without this the unforced Save would return at once and the empty file would not be
      // created.
      dirty = true;
      Save(false);
    }
  } catch (const std::exception& failure) {
    // Opening never fails; a collection read only in part is never written
    // back, so the colours that could not be read stay in the file.
    if (file.exists() && !damaged)
      keep(QString::fromStdString(failure.what()));
  }
}

ColourCollection::ColourCollection(const QString& newName) {
  if (!isPlainName(newName))
    throw NameRefusedException(QStringLiteral("\"%1\" cannot be the name of a collection.").arg(newName));
  const QString file = collectionFile(spotFolder(), newName);
  // Tested here because Save writes to its location without asking whether another collection
  // already lives there.
  if (!file.isEmpty() && QFileInfo::exists(file))
    throw NameRefusedException(QStringLiteral("A collection named \"%1\" exists already.").arg(newName));
  name = newName;
  dirty = true;
  // Without a spot folder the collection stays unsaved and dirty.
  if (!file.isEmpty())
    location = QFileInfo(file);
  Save(false);
}

// Neither name nor location is set, so Save finds no file to write and returns without an error
// unless setLocation has given it one.
ColourCollection::ColourCollection(const QDomNode& node) { readColours(node); }

void ColourCollection::readColours(const QDomNode& node) {
  const auto isColour = [](const QDomNode& child) {
    return child.isElement() && child.nodeName().compare(QLatin1String("kvNamedColour"), Qt::CaseInsensitive) == 0;
  };
  // Reading is no change: a collection just opened has nothing to save.
  dirty = false;
  for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (!isColour(child))
      continue;
    try {
      Items << std::make_shared<kvNamedColour>(child.toElement());
    } catch (const std::exception& failure) {
      // The colours after it are not read either: the user hears how many
      // there were and which colour stopped the reading. By its place and
      // name: a collection is written on one line.
      int64_t inFile = Items.size();
      // Counting starts at the colour that failed. With ten colours and the fourth unreadable,
      // Items holds 3, the loop adds 7, and the message says 3 of 10, colour 4.
      for (QDomNode rest = child; !rest.isNull(); rest = rest.nextSibling())
        inFile += isColour(rest) ? 1 : 0;
      keep(Localize::lookup(QStringLiteral("ColourCollection.klReadInPart"),
                            QStringLiteral("Only %1 of the %2 colours of the collection \"%3\" could be read: colour "
                                           "%4 (\"%5\") of \"%6\" could not be read (%7)."))
               .arg(QString::number(Items.size()), QString::number(inFile), name, QString::number(Items.size() + 1),
                    child.toElement().attribute(QStringLiteral("CollectionName")), location.fileName(),
                    QString::fromStdString(failure.what())));
      return;
    }
  }
}

// Nothing clears the flag again, so a mended file has to be opened as a new object before it can
// be changed.
void ColourCollection::keep(const QString& why) {
  damaged = true;
  unread = why;
}

QString ColourCollection::keptAsItIs() const {
  if (!damaged)
    return QString();
  return unread + QLatin1Char(' ') +
         Localize::lookup(QStringLiteral("ColourCollection.klKeptAsItIs"),
                          QStringLiteral("The file is kept as it is, so this collection cannot be changed until the "
                                         "file is mended. Add a new collection for new colours."));
}

void ColourCollection::refuseWhenKept() const {
  if (damaged)
    throw vdt::shell::SaveFailedException(keptAsItIs().toStdString());
}

void ColourCollection::addNamedColour(const kvNamedColourPtr& colour, bool save) {
  // Asked before the list is touched: Save would refuse too, but only after the colour had been
  // appended.
  if (save)
    refuseWhenKept();
  Items << colour;
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::Delete() {
  if (!location.filePath().isEmpty())
    QFile::remove(location.filePath());
  // Stops every later Save, which would otherwise create the file again. The name and the colours
  // stay readable.
  deleted = true;
}

kvNamedColourPtr ColourCollection::GetItemAtIndex(int64_t index) const {
  if (index < 0 || index >= Items.size())
    return nullptr;
  return Items.at(int(index));
}

void ColourCollection::removeColourAtIndex(int64_t index, bool save) {
  // An index outside the list is ignored here, whereas replaceNamedColorAtIndex raises for it.
  if (index < 0 || index >= Items.size())
    return;
  if (save)
    refuseWhenKept();
  Items.removeAt(int(index));
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::replaceNamedColorAtIndex(int64_t index, const kvNamedColourPtr& colour, bool save) {
  if (index < 0 || index >= Items.size())
    throw vdt::shell::OutOfRangeException("ColourCollection.replaceNamedColorAtIndex: index " +
                                          std::to_string(index) + " outside the collection");
  if (save)
    refuseWhenKept();
  Items[int(index)] = colour;
  dirty = true;
  if (save)
    Save(false);
}

void ColourCollection::Save(bool force) {
  if (deleted)
    return;
  // This test comes before the refusal, so an unforced Save of a damaged but unedited collection
  // returns quietly.
  if (!dirty && !force)
    return;
  // Nothing is written over a file that was not read whole, and nothing
  // answers as if it had been.
  refuseWhenKept();
  // A collection made while the spot folder was missing looks for it again at each save. If there
  // is still none, it returns with dirty kept, so a later Save can try once more.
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
  // Empty entries are skipped, and readBackDifference skips the same ones, so the two counts
  // agree.
  for (const kvNamedColourPtr& colour : Items)
    if (colour)
      colour->writeXML(writer);
  writer.writeEndElement();
  writer.writeEndDocument();
  // Saved once the file reads back as the collection opens it, every colour
  // in its place with its name and L*a*b*.
  try {
    vdt::shell::saveReadingBack(location.filePath(), bytes, QStringLiteral("the collection \"%1\"").arg(name),
                                [this](const QString& written) { return readBackDifference(written); });
  } catch (const vdt::shell::ReadBackFailedException&) {
    // A forced save of colours changed in place leaves them unsaved too.
    dirty = true;
    // Passed on unchanged, so that the caller can show what differed; the handler below replaces
    // the message with one naming the collection and its path.
    throw;
  } catch (const vdt::shell::SaveFailedException&) {
    dirty = true;
    throw vdt::shell::SaveFailedException("the collection \"" + name.toStdString() + "\" could not be written to " +
                                          location.filePath().toStdString());
  }
  // Reached only after a write that read back equal.
  dirty = false;
}

QString ColourCollection::readBackDifference(const QString& file) const {
  // Opens the file exactly as a user's collection is opened, so whatever would damage it there
  // shows up here. The file must exist, since this constructor would create a missing one.
  const ColourCollection read{QFileInfo(file)};
  if (read.damaged)
    return read.unread;
  QVector<kvNamedColourPtr> saved;
  for (const kvNamedColourPtr& colour : Items)
    if (colour)
      saved << colour;
  if (read.Items.size() != saved.size())
    return QStringLiteral("it reads %1 colours, not %2.").arg(read.Items.size()).arg(saved.size());
  for (int i = 0; i < saved.size(); ++i) {
    const kvNamedColour &colour = *saved[i], &readColour = *read.Items[i];
    const QString which = QStringLiteral("colour %1 (\"%2\")").arg(i + 1).arg(colour.getName().left(80));
    if (readColour.getName() != colour.getName() || readColour.isAutoNamed() != colour.isAutoNamed())
      return QStringLiteral("%1 reads with the name \"%2\".").arg(which, readColour.getName().left(80));
    // A missing L*a*b* is compared as an empty list, so neither side needs a value.
    const QVector<double> lab = colour.getLab() ? colour.getLab()->getCoordinates() : QVector<double>();
    const QVector<double> readLab = readColour.getLab() ? readColour.getLab()->getCoordinates() : QVector<double>();
    if (!vdt::shell::sameToSevenDigits(lab, readLab))
      return QStringLiteral("%1 reads with another L*a*b*.").arg(which);
  }
  return QString();
}

void ColourCollection::SetName(const QString& newName) {
  // Compared without regard to case, so "Brand" to "BRAND" counts as no change and leaves name and
  // file alone.
  if (newName.compare(name, Qt::CaseInsensitive) == 0)
    return;
  if (!isPlainName(newName))
    throw NameRefusedException(QStringLiteral("\"%1\" cannot be the name of a collection.").arg(newName));
  if (location.filePath().isEmpty()) {
    name = newName;
    Save(false);
    return;
  }
  // The new file stays in the folder of the old one, which need not be the spot folder.
  const QString target = collectionFile(location.absolutePath(), newName);
  if (deleted) {
    // No file any more: only the name and the place it would have.
    name = newName;
    location = QFileInfo(target);
    return;
  }
  // QFile::rename does not overwrite an existing file either; testing first gives this case its
  // own exception and message.
  if (QFileInfo::exists(target))
    throw NameRefusedException(QStringLiteral("A collection named \"%1\" exists already.").arg(newName));
  if (!QFile::rename(location.filePath(), target))
    throw vdt::shell::SaveFailedException("the collection \"" + name.toStdString() + "\" could not be renamed to \"" +
                                          newName.toStdString() + "\"");
  // Set only once the file has moved. The content is not rewritten, so colours not yet saved stay
  // dirty.
  name = newName;
  location = QFileInfo(target);
}
