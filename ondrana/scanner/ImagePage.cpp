/*
 * Builds image pages and copies them in part; a copy has no parent, as QObject itself cannot be
 * copied.
 */
#include "scanner/ImagePage.h"

ImagePage::ImagePage(const QString& name) : name_(name) {}

ImagePage::ImagePage(const ImagePage& other)
    : QObject(nullptr), name_(other.name_), firstText_(other.firstText_), factor_(other.factor_),
      value_(other.value_) {}

void ImagePage::setEntries(const QList<QRect>& entries) {
  if (&entries == &entries_)
    return;
  entries_ = entries;
}
