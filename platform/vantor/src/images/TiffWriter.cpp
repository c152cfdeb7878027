/*
 * Writes 8-bit interleaved pixels from memory as an LZW-compressed TIFF with its resolution, ink,
 * description and profile tags. The work runs inside replaceFile, which supplies the descriptor
 * and receives KV_OK or an error code. Tags are set before the first row, and `ok` carries a
 * failure past all later steps to the single close at the end.
 */
#include "images/TiffWriter.h"

#include "VantorPrinting.h"
#include "core/Files.h"

#include <tiffio.h>

#include <unistd.h>

namespace vantor {

int64_t writeTiff(const std::string& path, const TiffPicture& p) {
  return replaceFile(path, [&](int fd) -> int64_t {
    // libtiff closes the descriptor it is given; the file's own stays open for
    // the flush to the disk.
    const int own = ::dup(fd);
    TIFF* tif = own < 0 ? nullptr : TIFFFdOpen(own, path.c_str(), "w");
    if (!tif) {
      // When TIFFFdOpen fails it has not taken over the duplicate, which must then be closed here.
      if (own >= 0)
        ::close(own);
      return KV_ERR_FILE_CREATE;
    }
    const bool multiInk = p.samples >= 5 && p.samples <= 8;
    if ((p.samples != 1 && p.samples != 3 && p.samples != 4 && !multiInk) ||
        (multiInk && p.inkNames.size() != static_cast<size_t>(p.samples))) {
      // The handle is already open, so this early return has to close it itself.
      TIFFClose(tif);
      return KV_ERR_BAD_PARAMETER;
    }
    const bool cmyk = p.samples == 4 || multiInk;
    const uint16_t photometric =
        cmyk ? PHOTOMETRIC_SEPARATED : p.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, p.width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, p.height) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, p.samples) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    if (ok && p.dpi > 0)
      ok = TIFFSetField(tif, TIFFTAG_XRESOLUTION, p.dpi) && TIFFSetField(tif, TIFFTAG_YRESOLUTION, p.dpi) &&
           TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (ok && p.samples == 4)
      ok = TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    if (ok && multiInk) {
      // InkNames: the names one after another, each ended by NUL.
      std::string names;
      // The length passed below counts each name's NUL: "Red" and "Blue" make 4 + 5 = 9 bytes.
      for (const std::string& name : p.inkNames)
        names += name + '\0';
      ok = TIFFSetField(tif, TIFFTAG_INKSET, INKSET_MULTIINK) &&
           TIFFSetField(tif, TIFFTAG_NUMBEROFINKS, static_cast<uint16_t>(p.samples)) &&
           TIFFSetField(tif, TIFFTAG_INKNAMES, static_cast<int>(names.size()), names.c_str());
    }
    if (ok && !p.description.empty())
      ok = TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, p.description.c_str());
    if (ok && p.icc && p.iccSize > 0)
      ok = TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(p.iccSize), p.icc);
    const size_t stride = static_cast<size_t>(p.width) * static_cast<size_t>(p.samples);
    // Stops at the first row that fails.
    for (uint32_t y = 0; ok && y < p.height; ++y)
      ok = TIFFWriteScanline(tif, const_cast<uint8_t*>(p.pixels + y * stride), y, 0) >= 0;
    // TIFFClose returns nothing, so the flush comes first to let an error in writing the last
    // strip or the directory reach the result.
    ok = ok && TIFFFlush(tif);
    TIFFClose(tif);
    return ok ? KV_OK : KV_ERR_FILE_WRITE;
  });
}

} // namespace vantor
