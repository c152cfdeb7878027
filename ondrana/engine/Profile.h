/*
 * Declares a profile object over one engine handle, whose virtual methods share protected state,
 * so a derived class can replace single steps.
 */
#pragma once
// An ICC profile opened in the colour engine, with its metadata and the CxF3
// data embedded in it.

#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>

class CxfIO;

class Profile {
 public:
  Profile();
  // Defined out of line because cxfDocument_ points to the merely forward-declared CxfIO:
  // std::unique_ptr needs the complete type where it is destroyed.
  virtual ~Profile();
  // Copying is barred, since two copies would hold the same engine handle.
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  virtual bool open(const QString& path);
  virtual bool hasMetaDataValue(const QString& key, const QString& value);
  virtual void addMetaData(const QMap<QString, QString>& pairs);
  virtual QMap<QString, QString> metaData() const;
  virtual int64_t displayParams() const;
  virtual int64_t handle() const;
  virtual bool colorSpace(int& out) const;
  virtual QString name() const;
  virtual bool usesCIECAM02();
  virtual bool ambientLux(double& out);
  virtual void close();
  virtual void readMetaData();
  virtual bool readCxfData();

 protected:
  int64_t profileHandle_ = 0;
  int64_t displayParams_ = 0;
  QMap<QString, QString> metaData_;
  std::unique_ptr<CxfIO> cxfDocument_;
  std::ostream* logStream_ = nullptr;
  bool metaDataRead_ = false;
  bool cxfDataRead_ = false;
  QString name_;
};

class PrinterProfile : public Profile {};
