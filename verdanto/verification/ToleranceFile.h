#pragma once
// Reading tolerance files safely: only regular files of sensible size are
// opened (a FIFO or device must not hang the program), and only well-formed
// XML yields a document.

#include <QDomDocument>
#include <QString>

#include <optional>

namespace ToleranceFile {

// Larger files are no tolerance file; the biggest real ones are a few kB.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

// The parsed document, or none for a missing, special, oversized,
// unreadable or malformed file.
std::optional<QDomDocument> readDocument(const QString& file);

// Writes a tolerance document atomically, with the attributes of
// "Tolerances" and "QCDescription" in the order the format fixes (the DOM
// keeps none); raises SaveFailedException when it cannot.
void saveDocument(const QDomDocument& document, const QString& file);

} // namespace ToleranceFile
