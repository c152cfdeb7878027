#include "displayprofile/DisplayQATrendingFile.h"

#include "GuardedXml.h"
#include "NamedLock.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

namespace {

const char* const kTrendRoot = "Trending";
const char* const kTrendEntry = "Measurement";
const char* const kTrendTime = "MeasurementTime";
const char* const kTrendValue = "AverageDeltaE";

std::function<QDateTime()>& trendClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

bool isSafeTrendKeyChar(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '_' ||
         u == '-';
}

// How long a change waits for another copy of the program to finish its
// own; a change takes milliseconds, and a person adding a check waits no
// longer than this to be told it could not be added.
constexpr int kTrendLockWaitMs = 2000;

// The trend file opened for a change: its document and root, ready to be
// written back whole, and the file's lock, held from the read to the write
// so that a check another copy adds in between is not written over.
struct TrendDocument {
  QString path;
  QDomDocument document;
  QDomElement root;
  std::unique_ptr<vdt::desktop::FileLock> lock;
};

// Fails for a missing file unless creating is allowed, for a file that
// cannot be read, for one that is not a trend (kept for the user rather
// than overwritten), and when another writer keeps the file's lock.
bool openTrendForChange(const QString& displayKey, bool mayCreate, TrendDocument& trend) {
  if (displayKey.isEmpty())
    return false;
  trend.path = DisplayQATrendingFile::trendFilePath(displayKey);
  if (!mayCreate && !QFileInfo::exists(trend.path))
    return false;
  trend.lock = std::make_unique<vdt::desktop::FileLock>(trend.path);
  if (!trend.lock->lock(kTrendLockWaitMs))
    return false;
  const bool exists = QFileInfo::exists(trend.path);
  if (!exists && !mayCreate)
    return false;
  QByteArray bytes;
  if (exists) {
    QFile in(trend.path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
      return false;
    bytes = in.readAll();
  }
  if (!bytes.isEmpty()) {
    if (!vdt::desktop::readXmlDocument(bytes, trend.path, trend.document))
      return false;
    trend.root = trend.document.firstChildElement(QString::fromLatin1(kTrendRoot));
    return !trend.root.isNull();
  }
  if (!mayCreate)
    return false;
  trend.document.appendChild(trend.document.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
  trend.root = trend.document.createElement(QString::fromLatin1(kTrendRoot));
  trend.document.appendChild(trend.root);
  return true;
}

// The DOM keeps no attribute order: a check's time is written before its
// value, any other attributes after them by name.
void writeTrendAttributes(QXmlStreamWriter& xml, const QDomElement& element) {
  const QDomNamedNodeMap attributes = element.attributes();
  QStringList rest;
  for (int i = 0; i < attributes.count(); ++i)
    rest << attributes.item(i).nodeName();
  rest.sort();
  QStringList names;
  for (const char* first : {kTrendTime, kTrendValue})
    if (rest.removeOne(QString::fromLatin1(first)))
      names << QString::fromLatin1(first);
  for (const QString& name : names + rest)
    xml.writeAttribute(name, element.attribute(name));
}

// Walks the tree by its links rather than by recursion, so that a level of
// nesting costs no stack.
void writeTrendNodes(QXmlStreamWriter& xml, const QDomNode& top) {
  QDomNode node = top.firstChild();
  while (!node.isNull()) {
    if (node.isElement()) {
      const QDomElement element = node.toElement();
      if (element.hasChildNodes()) {
        xml.writeStartElement(element.tagName());
        writeTrendAttributes(xml, element);
        node = element.firstChild();
        continue;
      }
      xml.writeEmptyElement(element.tagName());
      writeTrendAttributes(xml, element);
    } else if (node.isCDATASection()) {
      xml.writeCDATA(node.nodeValue());
    } else if (node.isText()) {
      if (!node.nodeValue().trimmed().isEmpty())
        xml.writeCharacters(node.nodeValue());
    } else if (node.isComment()) {
      xml.writeComment(node.nodeValue());
    } else if (node.isProcessingInstruction() && node.nodeName() != QLatin1String("xml")) {
      xml.writeProcessingInstruction(node.nodeName(), node.nodeValue());
    }
    // The next node: a sibling, else that of the nearest element above,
    // closing each element left.
    while (node.nextSibling().isNull()) {
      node = node.parentNode();
      if (node.isNull() || node == top)
        return;
      xml.writeEndElement();
    }
    node = node.nextSibling();
  }
}

// Replaces the file whole; a failed write leaves the old file.
bool writeTrend(const TrendDocument& trend) {
  QDir().mkpath(QFileInfo(trend.path).absolutePath());
  QSaveFile out(trend.path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  QXmlStreamWriter xml(&out);
  xml.setCodec(QTextCodec::codecForName("ISO-8859-1"));
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(4);
  xml.writeStartDocument(QStringLiteral("1.0"));
  writeTrendNodes(xml, trend.document);
  xml.writeEndDocument();
  return !xml.hasError() && out.commit();
}

// No display check averages a colour difference this large: a value beyond
// it (1e300) is damage, and drawn it would leave the plot's scale useless.
constexpr double kMostDeltaE = 1000.0;

// A check the file holds other than as one of the trend's own entries
// (nested in one, wrapped in another element, or under a misspelt name) is
// left off the plot and listed as damaged. Other content is the file's own
// and kept silently.
void listMisplacedChecks(const QDomElement& root, QStringList& damaged) {
  const QString time = QString::fromLatin1(kTrendTime), value = QString::fromLatin1(kTrendValue);
  QList<QDomElement> open;
  for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    open.append(e);
  for (int i = 0; i < open.size(); ++i) {
    const QDomElement e = open.at(i);
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
      open.append(child);
    const bool entry = e.parentNode() == root && e.tagName() == QLatin1String(kTrendEntry);
    if (!entry && (e.hasAttribute(time) || e.hasAttribute(value)))
      damaged.append(QStringLiteral("\"%1\": %2 (in <%3>)").arg(e.attribute(time), e.attribute(value), e.tagName()));
  }
}

}  // namespace

QString DisplayQATrendingFile::trendFilePath(const QString& displayKey) {
  QString name;
  name.reserve(displayKey.size());
  for (const QChar c : displayKey) {
    if (isSafeTrendKeyChar(c))
      name += c;
    else
      name += QStringLiteral("_%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
  }
  // "." and ".." become "..xml" and "...xml": still files in the folder.
  return WorkspaceUtilities::displayQATrendingPath() + QStringLiteral("%1.xml").arg(name);
}

QString DisplayQATrendingFile::timeText(const QDateTime& t) {
  const QDate d = t.date();
  const QTime c = t.time();
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  return QStringLiteral("%1 %2 %3 - %4:%5:%6")
      .arg(QString::number(d.year()), two(d.month()), two(d.day()), two(c.hour()), two(c.minute()), two(c.second()));
}

bool DisplayQATrendingFile::isTrendTime(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^([1-9][0-9]{0,3}) ([0-9]{2}) ([0-9]{2}) - ([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch())
    return false;
  const auto part = [&m](int i) { return m.captured(i).toInt(); };
  return QDate(part(1), part(2), part(3)).isValid() && QTime(part(4), part(5), part(6)).isValid();
}

void DisplayQATrendingFile::setClock(std::function<QDateTime()> now) { trendClock() = std::move(now); }

bool DisplayQATrendingFile::appendMeasurement(const QString& displayKey, double averageDeltaE, QString* timeWritten) {
  TrendDocument trend;
  if (!openTrendForChange(displayKey, true, trend))
    return false;
  const QDateTime now = trendClock() ? trendClock()() : QDateTime::currentDateTime();
  QDomElement entry = trend.document.createElement(QString::fromLatin1(kTrendEntry));
  entry.setAttribute(QString::fromLatin1(kTrendTime), timeText(now));
  entry.setAttribute(QString::fromLatin1(kTrendValue), QString::number(averageDeltaE, 'f', 2));
  trend.root.appendChild(entry);
  if (timeWritten)
    *timeWritten = timeText(now);
  return writeTrend(trend);
}

bool DisplayQATrendingFile::holdsCheck(const QString& displayKey, const QString& time, double averageDeltaE) {
  const QMap<QString, double> trend = readTrend(displayKey);
  const auto found = trend.constFind(time);
  // Within the half hundredth the file's text rounds to.
  return found != trend.constEnd() && std::fabs(*found - averageDeltaE) <= 0.005 + 1e-9;
}

bool DisplayQATrendingFile::removeDate(const QString& displayKey, const QString& date) {
  TrendDocument trend;
  if (!openTrendForChange(displayKey, false, trend))
    return false;
  bool removed = false;
  for (QDomElement e = trend.root.lastChildElement(QString::fromLatin1(kTrendEntry)); !e.isNull();) {
    const QDomElement previous = e.previousSiblingElement(QString::fromLatin1(kTrendEntry));
    if (e.attribute(QString::fromLatin1(kTrendTime)).startsWith(date)) {
      trend.root.removeChild(e);
      removed = true;
    }
    e = previous;
  }
  return removed && writeTrend(trend);
}

bool DisplayQATrendingFile::removeTrendFile(const QString& displayKey) {
  if (displayKey.isEmpty())
    return false;
  const QString path = trendFilePath(displayKey);
  return QFileInfo::exists(path) && QFile::remove(path);
}

QMap<QString, double> DisplayQATrendingFile::readTrend(const QString& displayKey, QStringList* damaged) {
  QMap<QString, double> trend;
  if (damaged)
    damaged->clear();
  if (displayKey.isEmpty())
    return trend;
  QFile in(trendFilePath(displayKey));
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
    return trend;
  QDomDocument document;
  if (!vdt::desktop::readXmlDocument(in, in.fileName(), document))
    return trend;
  const QDomElement root = document.firstChildElement(QString::fromLatin1(kTrendRoot));
  for (QDomElement e = root.firstChildElement(QString::fromLatin1(kTrendEntry)); !e.isNull();
       e = e.nextSiblingElement(QString::fromLatin1(kTrendEntry))) {
    const QString time = e.attribute(QString::fromLatin1(kTrendTime));
    const QString text = e.attribute(QString::fromLatin1(kTrendValue));
    // Only a check at a time there is is drawn: a time that is none
    // ("x( garbage", month 13) would put it on another day, or on none.
    if (!isTrendTime(time)) {
      if (damaged)
        damaged->append(QStringLiteral("\"%1\": %2").arg(time, text));
      continue;
    }
    // Only the number the file holds is drawn: 0 would be the best check
    // there can be, and NaN or infinity no point at all.
    bool number = false;
    const double value = text.toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0.0 || value > kMostDeltaE) {
      if (damaged)
        damaged->append(QStringLiteral("%1: \"%2\"").arg(time, text));
      continue;
    }
    trend.insert(time, value);
  }
  if (damaged)
    listMisplacedChecks(root, *damaged);
  return trend;
}
