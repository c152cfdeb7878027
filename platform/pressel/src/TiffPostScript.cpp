/*
 * Builds a PostScript document from the images of a TIFF in one string and writes it out at the
 * end. For each image layoutOf decides whether and how it can be printed, then writePage pulls it
 * row by row through readRow into an Ascii85Writer. An image that is refused or fails to decode
 * adds nothing, because its text is collected in a string of its own. The output file is not
 * touched until at least one page is complete.
 */
#include "TiffPostScript.h"

#include "TiffReading.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pressel {

namespace postscript {

// ASCII85 in lines of at most 64 characters. A line never begins with "%",
// which document readers would take for a comment: a space goes before it
// (the decoder skips white space).
class Ascii85Writer {
 public:
  explicit Ascii85Writer(std::string& out) : out_(out) {}
  // Bytes left over from one call wait in tuple_ for the next, so rows need not be multiples of
  // four: with rows of 5 bytes, the first leaves 1 byte, and the second uses 3 to complete that
  // group and leaves 2.
  void write(const uint8_t* data, size_t size) {
    size_t i = 0;
    if (fill_ > 0)
      while (i < size && fill_ < 4) tuple_[fill_++] = data[i++];
    if (fill_ == 4) {
      group(tuple_);
      fill_ = 0;
    }
    for (; i + 4 <= size; i += 4) group(data + i);
    while (i < size) tuple_[fill_++] = data[i++];
  }
  void finish() {
    if (fill_ > 0) {
      // A last group of n bytes is padded with zeros and gives n + 1 characters. It bypasses
      // group() because "z" stands for four full bytes only; a single zero byte becomes "!!".
      uint8_t last[4] = {0, 0, 0, 0};
      for (int k = 0; k < fill_; ++k) last[k] = tuple_[k];
      char chars[5];
      encode(last, chars);
      for (int k = 0; k < fill_ + 1; ++k) put(chars[k]);
      fill_ = 0;
    }
    out_ += "~>\n";
    column_ = 0;
  }

 private:
  static void encode(const uint8_t* b, char* chars) {
    // The four bytes form one big-endian number, written as five base-85 digits from the last to
    // the first: 0 0 0 1 gives four "!" and a double quote.
    uint32_t v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    for (int k = 4; k >= 0; --k) {
      chars[k] = static_cast<char>('!' + v % 85);
      v /= 85;
    }
  }
  void group(const uint8_t* b) {
    if ((b[0] | b[1] | b[2] | b[3]) == 0) {
      put('z');
      return;
    }
    char chars[5];
    encode(b, chars);
    for (char c : chars) put(c);
  }
  void put(char c) {
    if (column_ == 64) {
      out_ += '\n';
      column_ = 0;
    }
    if (column_ == 0 && c == '%') {
      out_ += ' ';
      ++column_;
    }
    out_ += c;
    ++column_;
  }

  std::string& out_;
  uint8_t tuple_[4] = {0, 0, 0, 0};
  int fill_ = 0;
  int column_ = 0;
};

struct Layout {
  uint32_t width = 0, height = 0;
  uint16_t bits = 8, samples = 1, planar = PLANARCONFIG_CONTIG, photometric = 0;
  int channels = 0;  // the colour channels written: 1, 3 or 4
  const char* colorSpace = nullptr;
  const char* decode = nullptr;
};

// The image of the current directory if PostScript can take it.
bool layoutOf(TIFF* t, Layout& l) {
  uint16_t inkSet = INKSET_CMYK;
  if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &l.width) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &l.height) ||
      !TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &l.photometric))
    return false;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &inkSet);
  // The product is taken in 64 bits; in 32, 65536 by 65536 would wrap to 0 and pass.
  if (l.width == 0 || l.height == 0 || uint64_t{l.width} * l.height > kMaxPagePixels) return false;
  if (l.bits != 8 && l.bits != 16) return false;
  // readRow reads by scanline, which libtiff does not offer for tiled images.
  if (TIFFIsTiled(t)) return false;
  switch (l.photometric) {
    case PHOTOMETRIC_SEPARATED:
      if (inkSet != INKSET_CMYK || l.samples < 4) return false;
      l.channels = 4;
      l.colorSpace = "/DeviceCMYK";
      l.decode = "[0 1 0 1 0 1 0 1]";
      return true;
    case PHOTOMETRIC_RGB:
      if (l.samples < 3) return false;
      l.channels = 3;
      l.colorSpace = "/DeviceRGB";
      l.decode = "[0 1 0 1 0 1]";
      return true;
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
      l.channels = 1;
      l.colorSpace = "/DeviceGray";
      // Sample 0 means white here, so the decode range is reversed and the samples stay as they
      // are.
      l.decode = l.photometric == PHOTOMETRIC_MINISWHITE ? "[1 0]" : "[0 1]";
      return true;
    default: return false;
  }
}

// One row's colour samples, 8 bits each, channel after channel per pixel;
// extra samples (alpha) left out.
bool readRow(TIFF* t, const Layout& l, uint32_t row, std::vector<uint8_t>& scan, std::vector<uint8_t>& out) {
  const size_t bytes = l.bits / 8;
  out.resize(size_t{l.width} * l.channels);
  if (l.planar == PLANARCONFIG_CONTIG) {
    if (TIFFReadScanline(t, scan.data(), row, 0) < 0) return false;
    for (uint32_t x = 0; x < l.width; ++x)
      for (int c = 0; c < l.channels; ++c) {
        // Steps over all samples but copies the colour channels only: in 16-bit RGB with alpha,
        // the green of pixel 2 is at (2 * 4 + 1) * 2 = 18 and goes to out[7].
        const size_t at = (size_t{x} * l.samples + c) * bytes;
        // 16-bit samples in the machine's order: the high byte is kept.
        out[size_t{x} * l.channels + c] =
            bytes == 1 ? scan[at] : static_cast<uint8_t>(*reinterpret_cast<const uint16_t*>(&scan[at]) >> 8);
      }
    return true;
  }
  // With separate planes each read brings one channel's row, which is spread over the pixels at
  // offset c.
  for (int c = 0; c < l.channels; ++c) {
    if (TIFFReadScanline(t, scan.data(), row, static_cast<uint16_t>(c)) < 0) return false;
    for (uint32_t x = 0; x < l.width; ++x)
      out[size_t{x} * l.channels + c] =
          bytes == 1 ? scan[x] : static_cast<uint8_t>(*reinterpret_cast<const uint16_t*>(&scan[x * 2]) >> 8);
  }
  return true;
}

// At most four decimals, without trailing zeros: 612 gives "612" and 595.276 gives "595.276". A
// tiny negative value that rounds to "-0" becomes "0".
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s(text);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// One page of the document: the page device, then the image at its
// physical size, centred.
bool writePage(TIFF* t, const Layout& l, int pageNumber, double paperWidth, double paperHeight, std::string& ps) {
  const double w = l.width * 72.0 / pixelsPerInch(t, TIFFTAG_XRESOLUTION);
  const double h = l.height * 72.0 / pixelsPerInch(t, TIFFTAG_YRESOLUTION);
  const std::string n = std::to_string(pageNumber);
  ps += "%%Page: " + n + " " + n + "\n";
  ps += "%%BeginPageSetup\n<< /PageSize [" + number(paperWidth) + " " + number(paperHeight) +
        "] /Policies << /PageSize 3 >> >> setpagedevice\n%%EndPageSetup\n";
  // Half the spare paper goes on each side: 2400 pixels at 300 per inch are 576 points, so on
  // paper 612 wide the image starts at 18. For a larger image the offset is negative and it
  // overhangs equally on both sides.
  ps += "gsave\n" + number((paperWidth - w) / 2) + " " + number((paperHeight - h) / 2) + " translate\n";
  ps += number(w) + " " + number(h) + " scale\n";
  ps += std::string(l.colorSpace) + " setcolorspace\n";
  // PostScript's y axis runs upwards while the rows come top first; the negative height in the
  // matrix maps y = 1 to row 0, which keeps the image upright.
  ps += "<<\n/ImageType 1\n/Width " + std::to_string(l.width) + "\n/Height " + std::to_string(l.height) +
        "\n/BitsPerComponent 8\n/Decode " + l.decode + "\n/ImageMatrix [" + std::to_string(l.width) + " 0 0 -" +
        std::to_string(l.height) + " 0 " + std::to_string(l.height) +
        "]\n/DataSource currentfile /ASCII85Decode filter\n/Interpolate false\n>> image\n";
  const tmsize_t scanSize = TIFFScanlineSize(t);
  if (scanSize <= 0) return false;
  std::vector<uint8_t> scan(static_cast<size_t>(scanSize)), row;
  ps.reserve(ps.size() + size_t{l.width} * l.height * l.channels * 5 / 4 + size_t{l.height} * 2 + 256);
  Ascii85Writer encoder(ps);
  for (uint32_t y = 0; y < l.height; ++y) {
    if (!readRow(t, l, y, scan, row)) return false;
    encoder.write(row.data(), row.size());
  }
  encoder.finish();
  ps += "grestore\nshowpage\n";
  return true;
}

} // namespace postscript

int tiffToPostScript(const QString& tiffPath, const QString& outputPath, double paperWidth, double paperHeight) {
  using namespace postscript;
  QuietTiff quiet;
  TIFF* t = TIFFOpen(QFile::encodeName(tiffPath).constData(), "r");
  if (!t) return kTiffPostScriptUnreadable;
  struct Close {
    TIFF* t;
    ~Close() { TIFFClose(t); }
  } close{t};

  std::string title = QFileInfo(tiffPath).fileName().toStdString();
  // Keeps the title to one line of 7-bit text, as the header declares. Each byte of a UTF-8
  // character is replaced separately, so an accented letter becomes two underscores.
  for (char& c : title)
    if (c < 0x20 || c > 0x7e) c = '_';
  std::string ps = "%!PS-Adobe-3.0\n%%Creator: Ondrana\n%%Title: " + title +
                   "\n%%LanguageLevel: 3\n%%DocumentData: Clean7Bit\n%%BoundingBox: 0 0 " +
                   std::to_string(static_cast<long>(std::ceil(paperWidth))) + " " +
                   std::to_string(static_cast<long>(std::ceil(paperHeight))) +
                   "\n%%Pages: (atend)\n%%EndComments\n";
  int pages = 0;
  do {
    Layout layout;
    // In a do loop, continue still evaluates the condition, so the next image is loaded. The page
    // count does not advance for a skipped image, and the page numbers stay consecutive.
    if (!layoutOf(t, layout)) continue;
    std::string page;
    if (!writePage(t, layout, pages + 1, paperWidth, paperHeight, page)) continue;
    ps += page;
    ++pages;
  } while (TIFFReadDirectory(t));
  if (pages == 0) return kTiffPostScriptUnreadable;
  ps += "%%Trailer\n%%Pages: " + std::to_string(pages) + "\n%%EOF\n";

  QFile out(outputPath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "%s: Cannot open output file.\n", QFile::encodeName(outputPath).constData());
    return kTiffPostScriptCannotWrite;
  }
  // QFile buffers its writes, so a full disk may show only at the flush; the partial file is then
  // removed.
  if (out.write(ps.data(), static_cast<qint64>(ps.size())) != static_cast<qint64>(ps.size()) || !out.flush()) {
    out.close();
    out.remove();
    return kTiffPostScriptCannotWrite;
  }
  return kTiffPostScriptWritten;
}

} // namespace pressel
