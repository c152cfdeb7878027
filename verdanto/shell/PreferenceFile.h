#pragma once
// One dictionary-XML preferences file held in memory: typed getters and
// setters under case-insensitive keys, saved atomically as a whole.

#include "Dictionary.h"

#include <QColor>
#include <QDomElement>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class PreferenceFile {
 public:
  // Without a file the object holds no dictionary: getters give their
  // missing-key results and setters raise MissingObjectException.
  explicit PreferenceFile(const QString& file = QString());

  QString File() const { return file_; }
  bool hasProperties() const { return properties_.has_value(); }
  const Extensions::Dictionary* Properties() const { return properties_ ? &*properties_ : nullptr; }

  bool BooleanValue(const QString& key) const;
  void BooleanValue(const QString& key, bool value);
  QColor ColorValue(const QString& key) const;
  double DoubleValue(const QString& key) const;
  void DoubleValue(const QString& key, double value);
  qint64 IntegerValue(const QString& key) const;
  void IntegerValue(const QString& key, qint64 value);
  QString StringValue(const QString& key) const;
  void StringValue(const QString& key, const QString& value);
  bool hasKey(const QString& key) const;
  void RemoveValue(const QString& key);

  // Writes the whole dictionary to the file (or to File() when none is
  // given), replacing it atomically under the file's lock (FileLock); the
  // folder is created when missing. Raises SaveFailedException and keeps the
  // old file when it cannot write or cannot have the lock. A file there that
  // does not read as a dictionary is never written over: it is renamed aside
  // ("<name>.unreadable-<UTC time>"), with a log line, and a new one started.
  // The elements of the file read that gave no setting (a misspelt "entry")
  // are written back as they stood, ahead of the settings, so that the user
  // can still mend them; a setting stored under the same key wins.
  void Save(const QString& file = QString()) const;

  // Changes a file that other programs write too: under the file's lock,
  // reads the file as it is on disk now, lets change alter it and saves it,
  // so that whatever else was stored meanwhile is kept. Failures as Save.
  static void Update(const QString& file, const std::function<void(PreferenceFile&)>& change);

  // "255,128,0" -> the colour; black when there are not three numbers.
  static QColor String2Color(const QString& text);

 private:
  QString getValue(const QString& key) const;
  void write(const QString& target) const;
  void store(const QString& key, const QVariant& value);

  QString file_;
  std::optional<Extensions::Dictionary> properties_;
  QVector<QDomElement> unread_;
};
