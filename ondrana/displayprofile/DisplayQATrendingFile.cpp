#include "DisplayQATrendingFile.h"

#include "WorkspaceUtilities.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

namespace {

const char* const kRoot = "Trending";
const char* const kEntry = "Measurement";
const char* const kTime = "MeasurementTime";
const char* const kValue = "AverageDeltaE";

QString timeText(const QDateTime& t) {
  const QDate d = t.date();
  const QTime c = t.time();
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  return QStringLiteral("%1 %2 %3 - %4:%5:%6")
      .arg(QString::number(d.year()), two(d.month()), two(d.day()), two(c.hour()), two(c.minute()), two(c.second()));
}

}  // namespace

QString DisplayQATrendingFile::trendFilePath(const QString& displayKey) {
  return WorkspaceUtilities::displayQATrendingPath() + QStringLiteral("%1.xml").arg(displayKey);
}

bool DisplayQATrendingFile::appendMeasurement(const QString& displayKey, double averageDeltaE) {
  // A key that names another folder would write outside the trend folder.
  if (displayKey.isEmpty() || displayKey.contains(QLatin1Char('/')) || displayKey.contains(QLatin1Char('\\')) ||
      displayKey == QLatin1String("..") || displayKey == QLatin1String("."))
    return false;
  const QString path = trendFilePath(displayKey);
  QDomDocument document;
  QDomElement root;
  QByteArray bytes;
  if (QFile::exists(path)) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
      return false;
    bytes = in.readAll();
  }
  if (!bytes.isEmpty()) {
    // A damaged trend is kept for the user rather than overwritten.
    if (!document.setContent(bytes))
      return false;
    root = document.firstChildElement(QString::fromLatin1(kRoot));
    if (root.isNull())
      return false;
  } else {
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
    root = document.createElement(QString::fromLatin1(kRoot));
    document.appendChild(root);
  }
  QDomElement entry = document.createElement(QString::fromLatin1(kEntry));
  entry.setAttribute(QString::fromLatin1(kTime), timeText(QDateTime::currentDateTime()));
  entry.setAttribute(QString::fromLatin1(kValue), QString::number(averageDeltaE, 'f', 2));
  root.appendChild(entry);

  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream stream(&out);
  stream.setCodec(QTextCodec::codecForName("ISO-8859-1"));
  document.save(stream, 4, QDomNode::EncodingFromDocument);
  stream.flush();
  return out.commit();
}

QMap<QString, double> DisplayQATrendingFile::readTrend(const QString& displayKey) {
  QMap<QString, double> trend;
  QFile in(trendFilePath(displayKey));
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
    return trend;
  QDomDocument document;
  if (!document.setContent(in.readAll()))
    return trend;
  const QDomElement root = document.firstChildElement(QString::fromLatin1(kRoot));
  for (QDomElement e = root.firstChildElement(QString::fromLatin1(kEntry)); !e.isNull();
       e = e.nextSiblingElement(QString::fromLatin1(kEntry)))
    trend.insert(e.attribute(QString::fromLatin1(kTime)), e.attribute(QString::fromLatin1(kValue)).toDouble());
  return trend;
}
