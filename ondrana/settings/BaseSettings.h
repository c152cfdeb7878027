#pragma once
// The base of the program's two INI settings files in the product data
// folder. A derived class names its file, opens it and writes its defaults
// into the keys the file lacks.

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>

class BaseSettings : public QObject {
  Q_OBJECT
 public:
  BaseSettings();
  ~BaseSettings() override;

  // Opens (again) the file of the current name; the old store writes back.
  void openSettingsFile();

  QSettings* store() const { return store_.get(); }

 protected:
  // Stores value under key only when the file lacks the key.
  void writeDefault(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> store_;
  QString fileName_;
};
