/*
 * Fills a trial file beside the target, lets the caller's check read it and only then writes the
 * target through QSaveFile, which replaces the old file on commit. writeOnTrial does the first
 * half and raises before the target is touched; putInPlace does the second. One overload puts the
 * caller's bytes in place, the other the bytes read from the trial file.
 */
#include "SaveReadBack.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>

namespace vdt::shell {

namespace {

void putInPlace(const QString& file, const QByteArray& bytes) {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw SaveFailedException("cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
}

// The trial file's text, once write has filled it and check found it alike.
QByteArray writeOnTrial(const QString& file, const TrialWriter& write, const QString& what, const ReadBackCheck& check) {
  if (file.isEmpty())
    throw MissingObjectException("no file to save to");
  const QFileInfo target(file);
  QString difference;
  QByteArray written;
  {
    // Beside the file, so that it is read where it will lie; hidden and
    // without the file's extension, so that no list of the folder takes it.
    QTemporaryFile trial(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() +
                                                       QStringLiteral(".XXXXXX")));
    if (!trial.open())
      throw SaveFailedException("cannot write " + file.toStdString() + ": " + trial.errorString().toStdString());
    // Closing keeps the file on disk, so that write and check can open it by name. The
    // QTemporaryFile removes it at the end of this block, also when something in between raises.
    trial.close();
    const QString trialName = trial.fileName();
    if (!write(trialName))
      throw SaveFailedException("cannot write " + file.toStdString());
    try {
      difference = check ? check(trialName) : QString();
    } catch (const std::exception& refused) {
      difference = QStringLiteral("it does not read: %1").arg(QString::fromUtf8(refused.what()));
    }
    QFile in(trialName);
    if (difference.isEmpty() && !in.open(QIODevice::ReadOnly))
      throw SaveFailedException("cannot write " + file.toStdString() + ": " + in.errorString().toStdString());
    if (difference.isEmpty())
      written = in.readAll();
  }
  // Raised outside the block, when the trial file is already gone.
  if (!difference.isEmpty())
    throw ReadBackFailedException(
        QStringLiteral("%1 does not read back as %2: %3").arg(file, what, difference).toStdString());
  return written;
}

} // namespace

void saveReadingBack(const QString& file, const QByteArray& bytes, const QString& what, const ReadBackCheck& check) {
  writeOnTrial(
      file,
      [&bytes](const QString& trialFile) {
        QFile trial(trialFile);
        return trial.open(QIODevice::WriteOnly) && trial.write(bytes) == bytes.size() && trial.flush();
      },
      what, check);
  putInPlace(file, bytes);
}

void saveReadingBack(const QString& file, const TrialWriter& write, const QString& what, const ReadBackCheck& check) {
  putInPlace(file, writeOnTrial(file, write, what, check));
}

// The tolerance follows the larger magnitude: 1234567.4 read as 1234567 is off by 0.4, within
// about 0.62, and passes, while 1234569 is off by 1.6 and fails. NaN matches nothing, not even
// NaN.
bool sameToSevenDigits(double saved, double read) {
  if (std::isnan(saved) || std::isnan(read))
    return false;
  // Needed for equal infinities, whose difference is NaN and would fail the comparison below.
  if (saved == read)
    return true;
  // Half a unit in the seventh digit, and a little for the text's rounding.
  return std::fabs(saved - read) <= 5.0000001e-7 * std::max(std::fabs(saved), std::fabs(read));
}

bool sameToSevenDigits(const QVector<double>& saved, const QVector<double>& read) {
  if (saved.size() != read.size())
    return false;
  for (int i = 0; i < saved.size(); ++i)
    if (!sameToSevenDigits(saved[i], read[i]))
      return false;
  return true;
}

} // namespace vdt::shell
