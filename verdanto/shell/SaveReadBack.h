#pragma once
// A save is a file that reads back: the bytes are written first to a private
// file beside the one they are for, read there as the program opens the
// file, and only then put in its place.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace vdt::shell {

// How the written file, read as the program opens it, differs from what was
// saved; empty when it reads back alike.
using ReadBackCheck = std::function<QString(const QString& writtenFile)>;

// Writes bytes to file once check finds no difference in them. The trial file
// is hidden and private (no list of the folder shows it) and goes away. A
// difference, or a read that raises, raises ReadBackFailedException
// ("<file> does not read back as <what>: <difference>"); a write that fails
// raises SaveFailedException. Either way the file that was there stays.
void saveReadingBack(const QString& file, const QByteArray& bytes, const QString& what, const ReadBackCheck& check);

// Writes the file through a writer of its own (a library that writes only to
// a path), on the same terms: write fills the trial file at the path it is
// given and answers whether it could; false raises SaveFailedException.
using TrialWriter = std::function<bool(const QString& trialFile)>;
void saveReadingBack(const QString& file, const TrialWriter& write, const QString& what, const ReadBackCheck& check);

// Whether a number read back is the one saved in a form of seven significant
// digits, the form of the suite's XML documents.
bool sameToSevenDigits(double saved, double read);
// The same for lists of numbers, value by value.
bool sameToSevenDigits(const QVector<double>& saved, const QVector<double>& read);

} // namespace vdt::shell
