#pragma once
// A palette of the palette-file library: an ordered list of colours read
// from or written to an ACO, ACB or ASE file. A wrapper without a library
// palette (handle 0, an unreadable file) never reaches the library.

#include "ACColor.h"
#include "KvObject.h"
#include "SwatchformModule.h"

#include <QString>

#include <memory>

class ACPalette : public KvObject {
 public:
  ACPalette();
  // Reads the file; the library decides the kind from its content. A file it
  // cannot read, or whose first bytes are no ACO, ACB or ASE file's, gives
  // handle 0. An empty path raises MissingObjectException.
  explicit ACPalette(const QString& file);
  ~ACPalette() override;

  // The palette takes its own reference; a missing colour raises
  // MissingObjectException, a colour without library object is not added.
  void AddColor(const ACColorPtr& colour);
  // A new wrapper of the palette's colour; none outside 0..count-1.
  ACColorPtr GetColorAtIndex(int32_t index) const;
  int32_t GetColorCount() const;
  // False when nothing was written; the library removes a half-written file.
  bool WriteToFile(Swatchform::ACFileType type, const QString& file) const;

 protected:
  void cleanup() override;
};

using ACPalettePtr = std::shared_ptr<ACPalette>;
