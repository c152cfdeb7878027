#include "ToleranceFile.h"

#include "ChartSupport.h"
#include "Errors.h"
#include "GuardedXml.h"
#include "QC.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ToleranceFile {

std::optional<QDomDocument> readDocument(const QString& file) {
  if (file.isEmpty())
    return std::nullopt;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxBytes) {
    ::close(fd);
    return std::nullopt;
  }
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0)
      break;
    bytes.append(buffer, int(n));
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

QStringList toleranceAttributeOrder(const QString& tag) {
  if (tag.compare(QLatin1String("Tolerances"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Name"), QStringLiteral("ChartFormat")};
  if (tag.compare(QLatin1String("QCDescription"), Qt::CaseInsensitive) == 0)
    return QStringList{QStringLiteral("GroupName")} + QC::attributeOrder();
  return {};
}

}  // namespace

void saveDocument(const QDomDocument& document, const QString& file) {
  if (file.isEmpty())
    throw vdt::shell::MissingObjectException("ToleranceFile.saveDocument: no file");
  const QByteArray bytes = ChartSupport::documentBytes(document, toleranceAttributeOrder);
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw vdt::shell::SaveFailedException("ToleranceFile.saveDocument: cannot write " + file.toStdString() + ": " +
                                          out.errorString().toStdString());
}

} // namespace ToleranceFile
