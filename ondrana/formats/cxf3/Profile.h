#pragma once
// An ICC profile opened in the colour engine, with its metadata pairs and the
// CxF3 data embedded in it. Used by one thread at a time.

#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>

class CxfIO;
class LogStream;

class Profile {
 public:
  Profile();
  virtual ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // Opens the profile at the path, closing any profile held before; true
  // when the engine opened it.
  virtual bool open(const QString& path);
  // Whether the profile's metadata hold the key with exactly that value.
  virtual bool hasMetaDataValue(const QString& key, const QString& value);
  // Adds the pairs to the held metadata, replacing values under equal keys.
  virtual void addMetaData(const QMap<QString, QString>& pairs);
  virtual QMap<QString, QString> metaData() const;
  // The display-profile parameters (0 until a display profile made them).
  virtual int64_t displayParams() const;
  // The engine profile handle (0 when none is open); it stays the object's.
  virtual int64_t handle() const;
  // The engine colour-space code of the open profile.
  virtual bool colorSpace(int& out) const;
  // The path given to the last open.
  virtual QString name() const;
  virtual bool usesCIECAM02();
  virtual bool ambientLux(double& out);
  // Releases the profile and everything read from it.
  virtual void close();
  // Reads the metadata pairs once; an unreadable map is tried again later.
  virtual void readMetaData();
  // Parses the embedded CxF3 text into the object's CxF3 document once.
  virtual bool readCxfData();

 protected:
  // The CxF3 document to parse into, made anew after a close.
  CxfIO& cxfDocument();
  void releaseDisplayParams();

  int64_t profileHandle_ = 0;
  int64_t displayParams_ = 0;
  QMap<QString, QString> metaData_;
  std::unique_ptr<CxfIO> cxfDocument_;
  LogStream* logStream_ = nullptr;
  bool metaDataRead_ = false;
  bool cxfDataRead_ = false;
  QString name_;
};
