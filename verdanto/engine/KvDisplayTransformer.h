#pragma once
// Lab colours shown through a display's own profile, with a gamut warning
// (CIEDE2000 above 1.5 after the round trip to the display) and a display
// warning (the display profile's file older than 30 days).

#include "KvTransformRef.h"

#include <QColor>
#include <QDateTime>

#include <functional>
#include <memory>
#include <mutex>

class KvDisplayTransformer;

class KvDisplayColorReference {
 public:
  KvDisplayColorReference(const QColor& colour, bool gamutWarning, bool displayWarning, int64_t displayIndex,
                          const std::shared_ptr<KvDisplayTransformer>& transformer);

  QColor getDisplayColour() const { return Colour; }
  int64_t getDisplayIndex() const { return displayIndex; }
  std::shared_ptr<KvDisplayTransformer> getTransformer() const { return transformer; }
  bool hasDisplayWarning() const { return displayOld; }
  bool hasGamutWarning() const { return gamutWarning; }
  void updateDisplayIndex(int64_t index) { displayIndex = index; }

  QColor Colour;
  int64_t displayIndex = 0;
  bool displayOld = false;
  bool gamutWarning = false;
  std::shared_ptr<KvDisplayTransformer> transformer;
};

class KvDisplayProfile {
 public:
  // The display's profile, or the shared sRGB profile when the engine gives
  // none.
  static KvProfileRefPtr GetWithMonitorIndex(int32_t index);
};

class KvDisplayTransformer : public std::enable_shared_from_this<KvDisplayTransformer> {
 public:
  KvDisplayTransformer(const KvProfileRefPtr& sourceProfile, int64_t index);
  KvDisplayTransformer(const KvDisplayTransformer&) = delete;
  KvDisplayTransformer& operator=(const KvDisplayTransformer&) = delete;

  std::shared_ptr<KvDisplayColorReference> GetDisplayRGB(const KvColorRefPtr& colour);
  int64_t getIndex() const { return index; }
  bool Valid() const;
  bool ValidForDisplayAtIndex(int64_t index) const;

  QString displayProfileLocation;
  int64_t index = 0;
  KvTransformRefPtr ToDisplayTransformer;
  KvTransformRefPtr ToLabTransformer;

  // The creation date of a file: its birth time where the file system keeps
  // one, otherwise its modification time; invalid for a missing file.
  static QDateTime fileCreationDate(const QString& file);
  // The current time; tests replace it.
  static std::function<QDateTime()> clock;

 private:
  // fileCreationDate of the display profile, asked again only when the file
  // at its location is another or has changed (device, inode, change time):
  // one status look-up per colour instead of reading the birth time.
  QDateTime displayProfileCreationDate();

  struct FileStamp {
    qint64 device = 0, inode = 0, changedSeconds = 0, changedNanoseconds = 0;
    QDateTime created;
  };
  std::mutex stampMutex_;
  FileStamp stamp_;
};
