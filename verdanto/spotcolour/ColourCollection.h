#pragma once
// One of the user's named-colour collections: an ordered list of named
// colours kept in one XML file "<name>.xml" in the user library folder
// "spot". The file holds no collection name; the name is the file's.

#include "kvNamedColour.h"

#include <QDomNode>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

class ColourCollection {
 public:
  // A name that cannot become a file of the user's spot folder, or whose file
  // exists already. The collection keeps its old name and file.
  class NameRefusedException : public std::runtime_error {
   public:
    explicit NameRefusedException(const QString& message);
  };

  // Opens the collection of the file; a file that does not exist is created
  // empty at once. Never fails: an unreadable file opens as an empty,
  // nameless collection without location. A file not read whole (not XML,
  // no collection in it, a colour that does not read: then the colours
  // before it are kept) is kept as it stands: keptAsItIs() says why, and the
  // collection refuses every change that would have to be saved.
  explicit ColourCollection(const QFileInfo& file);
  // A new empty collection, written at once to "<name>.xml" in the spot
  // folder. Raises NameRefusedException for a name that is no plain file
  // name there, or when that file exists: an existing collection is never
  // replaced.
  explicit ColourCollection(const QString& name);
  // Appends the colours of the node's "kvNamedColour" children; not dirty.
  explicit ColourCollection(const QDomNode& node);

  // With save, a collection kept as it is raises SaveFailedException and
  // changes nothing; so do removeColourAtIndex and replaceNamedColorAtIndex.
  void addNamedColour(const kvNamedColourPtr& colour, bool save);
  int64_t Count() const { return Items.size(); }
  // Deletes the file; from then on nothing is written.
  void Delete();
  // The stored colour itself; none outside 0..Count-1.
  kvNamedColourPtr GetItemAtIndex(int64_t index) const;
  QFileInfo getLocation() const { return location; }
  QString GetName() const { return name; }
  bool isDirty() const { return dirty; }
  bool isDeleted() const { return deleted; }
  void removeColourAtIndex(int64_t index, bool save);
  // Raises vdt::shell::OutOfRangeException outside the list.
  void replaceNamedColorAtIndex(int64_t index, const kvNamedColourPtr& colour, bool save);
  // Writes the whole file when dirty or forced; a failed write raises
  // vdt::shell::SaveFailedException, keeps the old file and stays dirty. So
  // does a collection kept as it is, with keptAsItIs() as the message, and
  // one whose file does not read back as it (ReadBackFailedException).
  void Save(bool force);
  // How the collection read from the file differs from this one: every
  // colour in its place, with its name and L*a*b*.
  QString readBackDifference(const QString& file) const;
  // For the user, when the file was not read whole and is kept as it
  // stands: what could not be read (how many colours, which one), and that
  // the collection cannot be changed. Empty for a collection read whole.
  QString keptAsItIs() const;
  void setLocation(const QFileInfo& file) { location = file; }
  // Renames the collection and its file. A refused name or a failed rename
  // raises and leaves name and file as they were.
  void SetName(const QString& newName);

  // The user library folder "spot", created when missing; empty when it
  // cannot be had.
  static QString spotFolder();
  // Whether the name can be a collection's file name: not empty, no
  // separators, "..", leading dot or control characters.
  static bool isPlainName(const QString& candidate);
  // "<name>.xml" in the folder, or empty when the name would not stay a
  // plain file name there (empty, separators, "..", a leading dot).
  static QString collectionFile(const QString& folder, const QString& name);

 private:
  void readColours(const QDomNode& node);
  void keep(const QString& why);
  void refuseWhenKept() const;

  QString name;
  QFileInfo location;
  QList<kvNamedColourPtr> Items;
  bool dirty = false;
  bool deleted = false;
  // Set when the file could not be read whole as a collection: it is kept
  // as the user left it, never overwritten; unread says what went wrong.
  bool damaged = false;
  QString unread;
};

using ColourCollectionPtr = std::shared_ptr<ColourCollection>;
