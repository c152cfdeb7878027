#include "TargetImage.h"

TargetImage::TargetImage(const QString& path) : originalPath(path), currentPath(path) {}

TargetImage::~TargetImage() = default;

void TargetImage::removeUnusedPatches(QList<KvCT::Patch>& patches, int perPatch) {
  for (int k = 1; k <= 8; ++k) {
    const int at = 19 * k * perPatch;
    for (int i = 0; i < 3 * perPatch && at < patches.size(); ++i)
      patches.removeAt(at);
  }
}
