#pragma once
// The four extra-ink channels of a CMYK+N printer. A set remembers, in the
// settings store, a default name and L*a*b* colour for each channel number
// under keys prefixed with its key prefix; every new set starts from them.

#include "core/PlusNColor.h"

#include <QList>
#include <QSettings>
#include <QString>

#include <memory>

class PlusNColorInfo {
 public:
  PlusNColorInfo();
  // keyPrefix: the first part of the settings keys, usually the device
  // colour-space index.
  explicit PlusNColorInfo(int keyPrefix);
  // Loads the defaults from its own store, then takes the other's channels.
  PlusNColorInfo(const PlusNColorInfo& other);
  // Channels, key prefix and default colours; the store stays this set's.
  PlusNColorInfo& operator=(const PlusNColorInfo& other);
  virtual ~PlusNColorInfo();

  // Rebuilds the four channels from the stored defaults (generation
  // settings back to their fresh values).
  void loadDefaults();
  // Makes the channel at position 0 to 3 the default of its channel number.
  void saveDefault(int position);
  // All four channels become their numbers' defaults.
  void saveDefaults();
  // Takes the other set's channels and makes them the defaults.
  void assignAndSaveDefaults(const PlusNColorInfo& other);

  // A copy of channel 1 to 4; a fresh colour for any other number.
  PlusNColor getColor(int channel) const;
  // Replaces channel 1 to 4 and makes it that channel's default; any other
  // number is ignored.
  // A "|" in the name would break the channel's text form; it is stored as
  // "/".
  void setColor(int channel, const PlusNColor& color);
  // Channel 1 to 4 back to its default name and colour, generation settings
  // fresh; any other number is ignored.
  void resetColor(int channel);
  // The name equals the channel's default exactly and L*, a*, b* each lie
  // less than 0.1 from the default colour; false outside 1 to 4.
  bool isDefault(int channel, const PlusNColor& color) const;

  // "name|L|a|b|preserve gamut|range|neutral amount|hue likeness|channel".
  static QString toString(const PlusNColor& color);
  // A fresh colour unless the text has exactly nine fields.
  static PlusNColor fromString(const QString& text);

 private:
  void openSettings();
  QString key(int channel) const;

  int keyPrefix_ = -1;
  QList<PlusNColor> channels_;
  KvCT::LabColorValue defaultLab_[4];
  std::unique_ptr<QSettings> settings_;
};
