/*
 * Works out where the files of a custom print standard go, builds the tolerance document and
 * writes the files as one unit. The path helpers answer a failure with an empty string, which the
 * callers test, while the writers throw. Both writeTogether forms pass their own way of writing
 * the tolerance file to writeAll, which checks its input, runs that callback and then saves the
 * references in order. It notes each file's earlier state before writing it, and restore works
 * from those notes.
 */
#include "CustomStandardFiles.h"

#include "Errors.h"
#include "Extensions.h"
#include "Localize.h"
#include "ToleranceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace CustomStandardFiles {

QString instrumentFolderName(Vantor::KvInstrumentLayoutTypes layout) {
  switch (layout) {
    case 3:
    case 4:
    case 5:
    case 6:
      return QStringLiteral("ZaDav");
    case 8:
      return QStringLiteral("QeTarvo");
    case 13:
    case 14:
      return QStringLiteral("QeSorta");
    // An empty name ends instrumentFolder early: layout 5 leads to "References/ZaDav", layout 9 to
    // no folder at all.
    default:
      return QString();
  }
}

QString instrumentFolder(Vantor::KvInstrumentLayoutTypes layout, bool create) {
  const QString instrument = instrumentFolderName(layout);
  if (instrument.isEmpty())
    return QString();
  QString support;
  try {
    support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
  } catch (const vdt::shell::MissingObjectException&) {
    return QString();
  }
  if (support.isEmpty() || !QFileInfo(support).isDir())
    return QString();
  // Without create this path is returned untested, so a non-empty result does not prove that the
  // folder exists.
  const QString folder = support + QStringLiteral("/References/") + instrument;
  if (!create)
    return folder;
  // mkpath also makes a missing "References" above the instrument folder.
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
    return QString();
  return QFileInfo(folder).isDir() ? folder : QString();
}

QString fileIn(const QString& folder, const QString& name, const QString& extension) {
  if (folder.isEmpty() || name.isEmpty())
    return QString();
  return Extensions::ChildFileByName(folder, name, extension);
}

QString nameRefusal() {
  return Localize::lookup(QStringLiteral("CustomStandardFiles.kNameNotAFileName"),
                          QStringLiteral("This name cannot be used for a file. Please choose a name without "
                                         "\u201C/\u201D that does not begin with a dot."));
}

QString readBackRefusal(const std::exception& error) {
  return QStringLiteral("The custom print standard could not be saved: %1").arg(QString::fromUtf8(error.what()));
}

QDomDocument groupDocument(const QString& name, const QString& chartFormat,
                           const QVector<QPair<QString, QCPtr>>& sets) {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement root = document.createElement(QStringLiteral("Tolerances"));
  root.setAttribute(QStringLiteral("Name"), name);
  root.setAttribute(QStringLiteral("ChartFormat"), chartFormat);
  document.appendChild(root);
  for (const auto& [groupName, set] : sets) {
    // Thrown while the document is still in memory, before writeAll has touched the disk.
    if (!set)
      throw vdt::shell::MissingObjectException("CustomStandardFiles.groupDocument: a tolerance set is missing");
    QDomElement description = document.createElement(QStringLiteral("QCDescription"));
    root.appendChild(description);
    description.setAttribute(QStringLiteral("GroupName"), groupName);
    // QDom elements are handles to shared data, so attributes set after appendChild still land in
    // the document.
    set->getXML(description);
  }
  return document;
}

namespace {

// What a reference file held before the save, to put back when a later
// write fails.
struct Previous {
  QString file;
  // An empty array is not the same as none: a file that existed with no content is written back
  // empty, not removed.
  std::optional<QByteArray> bytes;  // none: the file did not exist
};

void restore(const QVector<Previous>& written) {
  for (const Previous& p : written) {
    if (!p.bytes) {
      QFile::remove(p.file);
      continue;
    }
    // Without commit QSaveFile leaves the target as it stands, so a short write cannot cut the
    // file off.
    QSaveFile out(p.file);
    if (out.open(QIODevice::WriteOnly) && out.write(*p.bytes) == p.bytes->size())
      out.commit();
  }
}

void writeAll(const std::function<void()>& writeTolerance, const QString& toleranceFile,
              const QVector<Reference>& references) {
  if (toleranceFile.isEmpty())
    throw vdt::shell::MissingObjectException("CustomStandardFiles: no tolerance file");
  for (const Reference& r : references)
    if (!r.chart || r.file.isEmpty())
      throw vdt::shell::MissingObjectException("CustomStandardFiles: a reference or its file is missing");
  // Must come before the file is noted below: restore removes a file noted without bytes, which
  // here would be the user's existing one.
  if (QFileInfo::exists(toleranceFile))
    throw vdt::shell::SaveFailedException("CustomStandardFiles: the tolerance file exists: " +
                                          toleranceFile.toStdString());

  QVector<Previous> written;
  try {
    // Noted before the write, so that a partly written file is removed too.
    written.append({toleranceFile, std::nullopt});
    writeTolerance();
    for (const Reference& r : references) {
      Previous previous{r.file, std::nullopt};
      if (QFileInfo::exists(r.file)) {
        QFile in(r.file);
        if (!in.open(QIODevice::ReadOnly))
          throw vdt::shell::SaveFailedException("CustomStandardFiles: cannot read " + r.file.toStdString());
        previous.bytes = in.readAll();
      }
      // Noted after the old bytes are read and before Save. If the first reference replaced a file
      // and the second, a new one, fails, the first gets its old bytes back and the second is
      // removed along with the tolerance file.
      written.append(previous);
      r.chart->Save(r.file);
    }
  } catch (...) {
    restore(written);
    // Rethrows the same exception with its type, which the page needs to catch
    // ReadBackFailedException apart from other failures.
    throw;
  }
}

}  // namespace

void writeTogether(const QString& name, const QString& chartFormat, const QVector<QPair<QString, QCPtr>>& sets,
                   const QString& toleranceFile, const QVector<Reference>& references) {
  const QDomDocument tolerances = groupDocument(name, chartFormat, sets);
  QVector<ToleranceFile::SavedSet> saved;
  for (const auto& [groupName, set] : sets)
    saved.append({groupName, set.get()});
  writeAll([&] { ToleranceFile::saveDocument(tolerances, toleranceFile, saved); }, toleranceFile, references);
}

void writeTogether(const QC& set, const QString& toleranceFile, const QVector<Reference>& references) {
  writeAll([&] { set.saveToFile(toleranceFile); }, toleranceFile, references);
}

}  // namespace CustomStandardFiles
