#pragma once
// Reading tolerance files safely: only regular files of sensible size are
// opened (a FIFO or device must not hang the program), and only well-formed
// XML yields a document.

#include <QDomDocument>
#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

class QC;

namespace ToleranceFile {

// Larger files are no tolerance file; the biggest real ones are a few kB.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

// The parsed document, or none for a missing, special, oversized,
// unreadable or malformed file.
std::optional<QDomDocument> readDocument(const QString& file);

// A tolerance set as it is saved: its group name (empty in the single-set
// form) and the set.
using SavedSet = QPair<QString, const QC*>;

// Writes a tolerance document atomically, with the attributes of
// "Tolerances" and "QCDescription" in the order the format fixes (the DOM
// keeps none), once it reads back through the tolerance-set reader as the
// sets it holds, in their order; raises SaveFailedException when it cannot
// be written, ReadBackFailedException when it does not read back.
void saveDocument(const QDomDocument& document, const QString& file, const QVector<SavedSet>& sets);

} // namespace ToleranceFile
