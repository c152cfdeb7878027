#pragma once
// The shapes of hostile or broken input that the readers' tests feed them,
// made in memory: every reader gets the same shapes, wrapped in its own
// document where it needs one.

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vdt::test {

// An XML document of one bad shape around a reader's own markup: `open` is
// the document's start up to where any element may stand (its root's start
// tag and what must precede the content), `close` what ends it. Neither
// holds the XML declaration; the shape writes its own.
struct BadXmlShape {
  std::string name;
  std::function<QByteArray(const QByteArray& open, const QByteArray& close)> make;
};

// Test names and failure messages show the shape by its name.
inline void PrintTo(const BadXmlShape& shape, std::ostream* out) { *out << shape.name; }

// Elements nested `depth` levels deep inside the reader's root (50,000
// levels: some 350 kB).
QByteArray deeplyNestedXml(const QByteArray& open, const QByteArray& close, int depth = 50000);
// One internal entity of `entityChars` characters referenced `references`
// times: some 125 kB that would expand to 750 million characters.
QByteArray entityBlowUpXml(const QByteArray& open, const QByteArray& close, int entityChars = 50000,
                           int references = 15000);
// The reader's document cut off in the middle of an element.
QByteArray truncatedXml(const QByteArray& open, const QByteArray& close);

// Deep nesting, entity blow-up and truncation, for a table of cases.
const std::vector<BadXmlShape>& badXmlShapes();

// Number texts no field has a use for: huge, negative, out of every integer
// range, non-finite.
const QStringList& absurdNumberTexts();

// A TIFF of a few hundred bytes whose header claims an 8-bit RGB image of
// width x height pixels, with one strip of 16 bytes behind it.
QByteArray tiffClaimingSize(uint32_t width, uint32_t height);

// A PNG of under a hundred bytes whose header claims an RGB image of
// width x height pixels of `bits` (8 or 16) a sample, with a few bytes of
// image data behind it.
QByteArray pngClaimingSize(uint32_t width, uint32_t height, int bits = 8);

} // namespace vdt::test
