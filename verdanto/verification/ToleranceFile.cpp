/*
 * Reads a tolerance file into an XML document within a size limit, and writes tolerance sets so
 * that the written file is read again and compared with them. saveDocument hands saveReadingBack
 * the bytes and a check, which loads the written file as a QCGroup and runs setDifference on each
 * set. Sets are matched by position, so the vector must follow their order in the document.
 * Throughout the check an empty text means no difference, and any other text says what differs.
 */
#include "ToleranceFile.h"

#include "ChartSupport.h"
#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "QC.h"
#include "QCGroup.h"
#include "SaveReadBack.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ToleranceFile {

// Each failure gives nullopt: an empty name, a file that cannot be opened or read, one that is not
// regular or is too large, or XML that is not accepted. The caller cannot tell these apart.
std::optional<QDomDocument> readDocument(const QString& file) {
  if (file.isEmpty())
    return std::nullopt;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return std::nullopt;
  struct stat st {};
  // Asks the open descriptor, not the path, so the file examined is the one read below. The
  // regular-file test turns away directories and the FIFOs that O_NONBLOCK let through.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxBytes) {
    ::close(fd);
    return std::nullopt;
  }
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    // read() may deliver less than the buffer holds, so only 0 marks the end of the file.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0)
      break;
    bytes.append(buffer, int(n));
    // Checked after each block, so memory never holds more than the limit plus one buffer.
    if (bytes.size() > kMaxBytes) {  // grew while being read
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  QDomDocument document;
  if (!vdt::desktop::readXmlDocument(bytes, file, document))
    return std::nullopt;
  return document;
}

namespace {

// Gives the order in which an element's attributes are written, by its tag in any case. Other tags
// get an empty list.
QStringList toleranceAttributeOrder(const QString& tag) {
  if (tag.compare(QLatin1String("Tolerances"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Name"), QStringLiteral("ChartFormat")};
  if (tag.compare(QLatin1String("QCDescription"), Qt::CaseInsensitive) == 0)
    return QStringList{QStringLiteral("GroupName")} + QC::attributeOrder();
  return {};
}

// How one set read back differs from the set saved, in what the file holds.
// The group's name and chart format stand for each set's where the root
// gives them, and an empty patch group is read as the reader's default: the
// format's own rules.
QString setDifference(const QC& saved, const QString& groupName, const QC& read, const QString& fileName,
                      const QString& fileChartFormat) {
  // With "Proof" on the root, a set saved as "Draft" is expected to read back as "Proof"; without
  // a name there, "Draft" is expected.
  const QString name = fileName.isEmpty() ? saved.name() : fileName;
  const QString chartFormat = fileChartFormat.isEmpty() ? saved.getChartFormat() : fileChartFormat;
  // Values of different kinds are turned into text, so one loop can compare them and quote them in
  // the message.
  const struct {
    const char* what;
    QString saved, read;
  } texts[] = {
      {"group name", groupName, read.getGroupName()},
      {"name", name, read.name()},
      {"chart format", chartFormat, read.getChartFormat()},
      {"rounding", saved.getRoundingDeltaE() ? "True" : "False", read.getRoundingDeltaE() ? "True" : "False"},
      {"delta-E method", QString::number(saved.getDeltaEmethod()), QString::number(read.getDeltaEmethod())},
      {"tolerance levels", saved.getSetNames().join(QLatin1Char('|')), read.getSetNames().join(QLatin1Char('|'))},
  };
  // The first difference ends the comparison. The texts are cut to 80 characters for the message
  // only, after the full ones were compared. Passing them to one arg() call keeps a "%1" inside a
  // name from being replaced.
  for (const auto& text : texts)
    if (text.saved != text.read)
      return QStringLiteral("its %1 reads \"%2\", not \"%3\".")
          .arg(QLatin1String(text.what), text.read.left(80), text.saved.left(80));
  // Compared as numbers; the texts are made only for the message.
  for (int test = 0; test < QC::kTestCount; ++test) {
    const QVector<double> x = saved.toleranceList(test), y = read.toleranceList(test);
    if (!vdt::shell::sameToSevenDigits(x, y))
      return QStringLiteral("its tolerances of \"%1\" read \"%2\", not \"%3\".")
          .arg(QLatin1String(QC::testAttributes()[size_t(test)]),
               Extensions::doubleArrayToString(y, QString(), QStringLiteral(",")),
               Extensions::doubleArrayToString(x, QString(), QStringLiteral(",")));
  }
  const struct {
    const char* what;
    QStringList saved, read;
  } groups[] = {{"PaperIDs", saved.GetPapersByID(), read.GetPapersByID()},
                {"PrimaryIDs", saved.GetPrimariesByID(), read.GetPrimariesByID()},
                {"ComposedGreyIDs", saved.GetComposedGreyByID(), read.GetComposedGreyByID()},
                {"BlackPointIDs", saved.GetBlackPointsByID(), read.GetBlackPointsByID()},
                {"InGamutIDs", saved.GetInGamutByID(), read.GetInGamutByID()}};
  // The order of the IDs counts too: "A1,A2" read back as "A2,A1" is a difference.
  for (const auto& group : groups)
    if (!group.saved.isEmpty() && group.saved != group.read)
      return QStringLiteral("its patches \"%1\" read \"%2\", not \"%3\".")
          .arg(QLatin1String(group.what), group.read.join(QLatin1Char(',')).left(80),
               group.saved.join(QLatin1Char(',')).left(80));
  return QString();
}

}  // namespace

// Each entry of sets pairs a group name with its set. Both preconditions are checked before
// anything is written, and a breach throws MissingObjectException.
void saveDocument(const QDomDocument& document, const QString& file, const QVector<SavedSet>& sets) {
  if (file.isEmpty())
    throw vdt::shell::MissingObjectException("ToleranceFile.saveDocument: no file");
  for (const SavedSet& set : sets)
    if (!set.second)
      throw vdt::shell::MissingObjectException("ToleranceFile.saveDocument: a tolerance set is missing");
  const QDomElement root = document.documentElement();
  // Only a "Tolerances" root can supply a common name and chart format. For any other root both
  // stay empty, and setDifference falls back on the set's own values.
  const bool groupForm = root.tagName().compare(QLatin1String("Tolerances"), Qt::CaseInsensitive) == 0;
  const QString fileName = groupForm ? root.attribute(QStringLiteral("Name")) : QString();
  const QString fileChartFormat = groupForm ? root.attribute(QStringLiteral("ChartFormat")) : QString();
  // Read as the verification reads a tolerance file: by names alone, with no
  // chart's patches to find them among.
  vdt::shell::saveReadingBack(
      file, ChartSupport::documentBytes(document, toleranceAttributeOrder), QStringLiteral("the tolerance sets"),
      [&](const QString& written) {
        const QCGroup read(written, {}, 0);
        // Has to come before the loop, which uses the index of sets for read.QCs as well.
        if (read.QCs.size() != sets.size())
          return QStringLiteral("it reads %1 tolerance sets, not %2.").arg(read.QCs.size()).arg(sets.size());
        // The index counts from 0 but the message from 1, so a fault at i = 1 is reported as set
        // 2.
        for (int i = 0; i < sets.size(); ++i)
          if (const QString difference =
                  setDifference(*sets[i].second, sets[i].first, *read.QCs[i], fileName, fileChartFormat);
              !difference.isEmpty())
            return QStringLiteral("set %1 (\"%2\"): %3").arg(i + 1).arg(sets[i].first, difference);
        return QString();
      });
}

} // namespace ToleranceFile
