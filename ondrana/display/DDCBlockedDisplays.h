#pragma once
// Displays that get no automatic adjustment over DDC/CI: the lines of
// "DDC-BlockedDisplays.txt" in the product data folder, each a display name
// exactly as the display list names it. The program only reads the file.

#include <QObject>
#include <QString>

class DDCBlockedDisplays : public QObject {
 public:
  DDCBlockedDisplays() = delete;

  // Whether a whole line equals the name (letter case counts, nothing is
  // trimmed); false without a readable file. Read anew on every call.
  static bool load(const QString& displayName);
};
