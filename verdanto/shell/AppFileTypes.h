#pragma once
// The module AppFileTypes: the kinds of file the open and save dialogs accept.

#include <QString>
#include <QStringList>

struct FileType {
  QString Name;
  QString Extensions;  // each with its dot, joined by ";"
  QString MacType;
  QString MacCreator;
  QString MimeType;
  bool Imported = true;
  QString ConformsTo;
  QString UTI;

  // The name by which a dialog filter names this type; registers the type.
  QString filterName() const;
  // "name (*.a *.b)" for a Qt file dialog.
  QString qtFilter() const;
  // The file a save writes for the name chosen in a dialog: unless it ends
  // in one of the type's extensions (any case), the first of them in lower
  // case is appended. An empty choice stays empty.
  QString withExtension(const QString& chosen) const;
};

namespace AppFileTypes {

// Builds and registers the nine types once; the accessors call it.
void Initialize();

const FileType& TIFF();
const FileType& IccProfile();
const FileType& ASE();
const FileType& XML();
const FileType& PDF();
const FileType& Text();
const FileType& ComparisonColor();
const FileType& SeparatorSettings();
const FileType& CxF3();

// Names of the registered types, in the order they were registered.
QStringList registeredNames();
// A filter of several types: their names joined by ";".
QString filter(std::initializer_list<const FileType*> types);
// The Qt dialog filter of a filter text of registered type names.
QString qtDialogFilter(const QString& filter);

} // namespace AppFileTypes
