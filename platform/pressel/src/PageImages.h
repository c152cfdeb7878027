#pragma once
// The page files of a print, read whole into memory before anything is
// printed.

#include <QImage>
#include <QString>

#include <cstdint>

namespace pressel {

struct PageImage {
  QImage image;               // RGBA, top row first
  double widthInches = 0;     // physical size by the file's resolution
  double heightInches = 0;
};

// PRESSEL_OK, PRESSEL_ERR_UNREADABLE_FILE or PRESSEL_ERR_UNSUPPORTED_FILE.
int64_t readPage(const QString& path, PageImage& page);

} // namespace pressel
