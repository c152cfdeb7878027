#include "BaseSettings.h"

#include "FolderUtils.h"

#include <QtDebug>

BaseSettings::BaseSettings() = default;

BaseSettings::~BaseSettings() = default;

void BaseSettings::openSettingsFile() {
  const QString folder = FolderUtils::instance()->productDataFolder();
  store_.reset();
  // The store makes the file when it first writes back, but not its folder.
  FolderUtils::instance()->ensureFolder(folder);
  store_ = std::make_unique<QSettings>(folder + fileName_, QSettings::IniFormat);
  qDebug() << "open settings file" << store_->fileName();
}

void BaseSettings::writeDefault(const QString& key, const QVariant& value) {
  if (!store_->contains(key))
    store_->setValue(key, value);
}
