/*
 * Builds one fixed table of file types and turns it into filter texts and Qt dialog filters. An
 * accessor reaches its type through table(), whose first call builds the entries and then
 * registers them in the shared registry. filter() joins type names into a text, and
 * qtDialogFilter() resolves such a text through the registry into the patterns a dialog shows.
 * After the dialog, withExtension() settles the name a save uses.
 */
#include "AppFileTypes.h"

#include <QHash>
#include <QVector>
#include <memory>

namespace AppFileTypes {
namespace {
// The vector keeps the registration order, which the hash does not; both hold bare pointers, so a
// registered FileType must outlive its use here.
struct Registry {
  QVector<const FileType*> types;
  QHash<QString, const FileType*> byName;
};
// A function-local static, so the registry exists whenever the first registration happens, even
// during the start-up of another file.
Registry& registry() {
  static Registry r;
  return r;
}

// The initialiser in table() fills these members by position, so a reordering here needs the same
// one there.
struct Table {
  FileType tiff, icc, ase, xml, pdf, text, comparison, separator, cxf3;
};

FileType make(const char* name, const char* ext, const char* type, const char* creator, const char* mime,
              const char* conforms, const char* uti) {
  FileType t;
  t.Name = QString::fromLatin1(name);
  t.Extensions = QString::fromLatin1(ext);
  t.MacType = QString::fromLatin1(type);
  t.MacCreator = QString::fromLatin1(creator);
  t.MimeType = QString::fromLatin1(mime);
  t.Imported = true;
  t.ConformsTo = QString::fromLatin1(conforms);
  t.UTI = QString::fromLatin1(uti);
  return t;
}

const Table& table() {
  // Built on the first call and unchanged afterwards, so the addresses put in the registry and the
  // references the accessors hand out stay valid.
  static const Table t{
      make("image/tiff", ".tif;.tiff", "TIFF", "????", "image/tiff", "public.image", "public.tiff"),
      make("iccProfile", ".icc;.icm", "????", "????", "", "public.data", "com.apple.colorsync-profile"),
      make("ASE", ".ASE;.ase", "????", "????", "", "", ""),
      make("XML", ".xml;.XML", "????", "????", "text/xml", "public.text", "public.xml"),
      make("application/pdf", ".pdf", "PDF ", "prvw", "application/pdf", "public.data", "com.adobe.pdf"),
      make("text/plain",
           ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt;.csv", "TEXT",
           "????", "text/plain", "public.text", "public.text"),
      make("comparisoncolor", ".verdantocolor", "????", "????", "", "", "com.korvel.comparisoncolor"),
      make("separatorsettings", ".verdantosettings", "????", "????", "", "", "com.korvel.separatorsettings"),
      make("CxF3", ".cxf;.cxf3", "", "", "text/xml", "public.text", "com.korvel.cxf3"),
  };
  // Taking each filter name registers the type, in the order of the table,
  // before any dialog asks for one.
  static const bool registered = [] {
    // filterName() goes straight to registry(); a call back into table() from here would re-enter
    // a static that is still being initialised.
    for (const FileType* f : {&t.tiff, &t.icc, &t.ase, &t.xml, &t.pdf, &t.text, &t.comparison, &t.separator, &t.cxf3})
      f->filterName();
    return true;
  }();
  (void)registered;
  return t;
}
} // namespace

void Initialize() { table(); }

const FileType& TIFF() { return table().tiff; }
const FileType& IccProfile() { return table().icc; }
const FileType& ASE() { return table().ase; }
const FileType& XML() { return table().xml; }
const FileType& PDF() { return table().pdf; }
const FileType& Text() { return table().text; }
const FileType& ComparisonColor() { return table().comparison; }
const FileType& SeparatorSettings() { return table().separator; }
const FileType& CxF3() { return table().cxf3; }

// Initialises first, so the list is complete even when no accessor has run yet.
QStringList registeredNames() {
  Initialize();
  QStringList names;
  for (const FileType* t : registry().types)
    names << t->Name;
  return names;
}

// TIFF and PDF give "image/tiff;application/pdf". The names are the keys qtDialogFilter() looks
// up, so a type name must not contain ";".
QString filter(std::initializer_list<const FileType*> types) {
  QStringList names;
  for (const FileType* t : types)
    names << t->filterName();
  return names.join(QLatin1Char(';'));
}

// Keeps the order of the text and skips names that are not registered:
// "image/tiff;application/pdf" becomes "image/tiff (*.tif *.tiff);;application/pdf (*.pdf)", where
// ";;" is Qt's separator between filters.
QString qtDialogFilter(const QString& filterText) {
  Initialize();
  QStringList parts;
  for (const QString& name : filterText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const auto it = registry().byName.constFind(name);
    if (it != registry().byName.constEnd())
      parts << (*it)->qtFilter();
  }
  return parts.join(QStringLiteral(";;"));
}

} // namespace AppFileTypes

QString FileType::filterName() const {
  auto& r = AppFileTypes::registry();
  // The first object registered under a name stays; later calls, also on a copy with the same
  // name, only return the name.
  if (!r.byName.contains(Name)) {
    r.byName.insert(Name, this);
    r.types.append(this);
  }
  return Name;
}

QString FileType::withExtension(const QString& chosen) const {
  const QStringList extensions = Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (chosen.isEmpty() || extensions.isEmpty())
    return chosen;
  // With TIFF, "scan.TIFF" matches ".tiff" and stays as it is, while "scan.png" becomes
  // "scan.png.tif": a foreign extension is kept, not replaced.
  for (const QString& e : extensions)
    if (chosen.endsWith(e, Qt::CaseInsensitive))
      return chosen;
  return chosen + extensions.first().toLower();
}

QString FileType::qtFilter() const {
  QStringList patterns;
  // The duplicate test respects letter case, so ASE lists both "*.ASE" and "*.ase", which matters
  // where file names are case-sensitive.
  for (const QString& e : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!patterns.contains(QLatin1Char('*') + e))
      patterns << QLatin1Char('*') + e;
  return Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
