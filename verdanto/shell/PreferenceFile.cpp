/*
 * Keeps settings as a dictionary in memory and stores them in an XML file that other programs may
 * write too. The typed readers go through getValue and the setters through store, both with
 * lower-case keys; changes reach the disk only through Save or Update. These two take a file lock
 * and then call write, which sets an unreadable file aside and puts back the elements that gave no
 * setting. An object made without a file name has no dictionary: getValue gives empty text and
 * store throws.
 */
#include "PreferenceFile.h"

#include "Errors.h"
#include "Extensions.h"
#include "FileActions.h"
#include "NamedLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

PreferenceFile::PreferenceFile(const QString& file) {
  if (file.isEmpty())
    return;
  file_ = file;
  if (QFileInfo::exists(file))
    properties_ = Extensions::XMLFileToDict(file, &unread_);
  if (!properties_) {
    properties_ = Extensions::Dictionary();
    // Elements collected from a file that gave no dictionary are dropped, so write does not carry
    // them into the new one.
    unread_.clear();
  }
  if (!unread_.isEmpty()) {
    QStringList lines;
    for (const QDomElement& e : unread_)
      lines << QString::number(e.lineNumber());
    qWarning("The preferences file %s holds %lld element(s) that give no setting (line %s); they are kept in the file "
             "as they are.",
             qPrintable(QDir::toNativeSeparators(file)), static_cast<long long>(unread_.size()),
             qPrintable(lines.join(QStringLiteral(", "))));
  }
}

QString PreferenceFile::getValue(const QString& key) const {
  if (!properties_)
    return QString();
  const QString k = key.toLower();
  if (!properties_->hasKey(k))
    return QString();
  return Extensions::ValueText(properties_->value(k));
}

void PreferenceFile::store(const QString& key, const QVariant& value) {
  if (!properties_)
    throw vdt::shell::MissingObjectException("preference file without a dictionary: " + key.toStdString());
  // Keys live in lower case, so a key is found whatever its letter case.
  properties_->setValue(key.toLower(), value);
}

bool PreferenceFile::BooleanValue(const QString& key) const {
  const QString v = getValue(key);
  // Other texts, such as "yes" or "2", and a missing key read as false.
  return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
void PreferenceFile::BooleanValue(const QString& key, bool value) { store(key, QVariant(value)); }

// A missing key reads as empty text, which does not split into three parts and so gives black.
QColor PreferenceFile::ColorValue(const QString& key) const { return String2Color(getValue(key)); }

double PreferenceFile::DoubleValue(const QString& key) const { return Extensions::LeadingNumber(getValue(key)); }
void PreferenceFile::DoubleValue(const QString& key, double value) { store(key, QVariant(value)); }

qint64 PreferenceFile::IntegerValue(const QString& key) const { return Extensions::LeadingInteger(getValue(key)); }
void PreferenceFile::IntegerValue(const QString& key, qint64 value) { store(key, QVariant(qlonglong(value))); }

QString PreferenceFile::StringValue(const QString& key) const { return getValue(key); }
void PreferenceFile::StringValue(const QString& key, const QString& value) { store(key, QVariant(value)); }

bool PreferenceFile::hasKey(const QString& key) const {
  return properties_ && properties_->hasKey(key.toLower());
}

void PreferenceFile::RemoveValue(const QString& key) {
  if (!properties_)
    throw vdt::shell::MissingObjectException("preference file without a dictionary: " + key.toStdString());
  properties_->remove(key.toLower());
}

namespace {
// Longer than any read-modify-write of a preferences file takes.
constexpr int kLockWaitMs = 5000;

void lockFor(vdt::desktop::FileLock& lock, const QString& target) {
  if (!lock.lock(kLockWaitMs))
    throw vdt::shell::SaveFailedException("preferences file is being written by another program: " +
                                          target.toStdString());
}

// A preferences file on disk that does not read as a dictionary may still
// hold what the user set (a half-written file, another program's format): it
// is moved aside, never written over, and the new file starts afresh.
void keepUnreadableAside(const QString& target) {
  const QFileInfo info(target);
  // A missing or zero-length file holds nothing to keep, and one that reads as a dictionary may be
  // overwritten.
  if (!info.exists() || info.size() == 0 || Extensions::XMLFileToDict(target))
    return;
  const QString aside = vdt::desktop::moveAside(target);
  if (aside.isEmpty())
    throw vdt::shell::SaveFailedException("preferences file does not read and cannot be moved aside: " +
                                          target.toStdString());
  qWarning("The preferences file %s could not be read; it was kept as %s and a new one started.",
           qPrintable(QDir::toNativeSeparators(target)), qPrintable(QDir::toNativeSeparators(aside)));
}
} // namespace

// The caller must hold the target's lock, since the check for an unreadable file and the save have
// to see the same file.
void PreferenceFile::write(const QString& target) const {
  if (!properties_)
    throw vdt::shell::MissingObjectException("preference file without a dictionary");
  QDir().mkpath(QFileInfo(target).absolutePath());
  keepUnreadableAside(target);
  QDomDocument doc = *Extensions::DictToXML(&*properties_);
  QDomElement root = doc.documentElement();
  // Taken once ahead of the loop: the unread elements all go in before this same node, so they
  // keep their order in front of the dictionary's content. They belong to another document, hence
  // the deep copies by importNode.
  QDomNode first = root.firstChild();
  for (const QDomElement& e : unread_)
    root.insertBefore(doc.importNode(e, true), first);
  Extensions::SaveXMLDocument(doc, target);
}

// Writes the state held by this object, so settings another program stored since loading are
// replaced; Update is the way to change single values in a shared file.
void PreferenceFile::Save(const QString& file) const {
  const QString target = file.isEmpty() ? file_ : file;
  if (target.isEmpty())
    return;
  if (!properties_)
    throw vdt::shell::MissingObjectException("preference file without a dictionary");
  vdt::desktop::FileLock lock(target);
  lockFor(lock, target);
  write(target);
}

void PreferenceFile::Update(const QString& file, const std::function<void(PreferenceFile&)>& change) {
  if (file.isEmpty())
    throw vdt::shell::MissingObjectException("preference file without a name");
  vdt::desktop::FileLock lock(file);
  lockFor(lock, file);
  // Read only once the lock is held, so the change works on the latest contents and no other
  // writer that takes the lock can come in before the write. If the change throws, nothing is
  // written.
  PreferenceFile current(file);
  change(current);
  current.write(file);
}

// Takes exactly three comma-separated parts, spaces ignored; any other count gives black. "12,
// 300, 7" splits into 12, 300 and 7, and the 300 is held at 255.
QColor PreferenceFile::String2Color(const QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char(' '));
  const QStringList parts = t.split(QLatin1Char(','));
  if (parts.size() != 3)
    return QColor(0, 0, 0);
  int c[3];
  for (int i = 0; i < 3; ++i) {
    const qint64 v = Extensions::LeadingInteger(parts.at(i));
    // Components outside 0 to 255 are held at the nearest end.
    c[i] = int(std::clamp<qint64>(v, 0, 255));
  }
  return QColor(c[0], c[1], c[2]);
}
