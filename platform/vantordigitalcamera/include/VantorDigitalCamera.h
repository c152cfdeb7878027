#pragma once
/*
 * libVantorDigitalCamera: the four corners of a scanned or photographed
 * reference target, and finding a Tabula target in its image by its logo.
 *
 * The conventions of libVantor (Vantor.h) hold: 64-bit handles (0 none),
 * the caller's 64-bit error code written last, texts as libVantor's engine
 * strings (this library is linked to the bundle's libVantor and reads them
 * with KvUniStringToUtf8). Coordinates handles are this library's own and
 * are released with KvCoordinatesRelease. Every function may be called from
 * any thread.
 *
 * The profiling program gives the names and the order of the arguments; the
 * signatures below are this library's.
 */

#include "../../vantor/include/Vantor.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes beyond libVantor's (KV_ERR_BAD_PARAMETER, 27, for arguments
   that cannot be used; KV_ERR_INVALID_HANDLE for a coordinates handle that
   is not one). */
enum {
  KV_DC_ERR_NO_LOGO = 14,         /* no logo scored the acceptance score */
  KV_DC_ERR_UNREADABLE = 79,      /* the image or a resource picture cannot be read */
  KV_DC_ERR_FIELD_OUTSIDE = 80    /* the target's corners fall outside the image */
};

/* ---- Coordinates -----------------------------------------------------------
   Four points (x, y: pixels or reference units, y downwards), passed in the
   order top-right, top-left, bottom-right, bottom-left. Non-finite values are
   KV_ERR_BAD_PARAMETER. */
KV_EXPORT KvHandle KvCoordinatesCreate(double topRightX, double topRightY, double topLeftX, double topLeftY,
                                       double bottomRightX, double bottomRightY, double bottomLeftX,
                                       double bottomLeftY, int64_t* error);
KV_EXPORT uint8_t KvCoordinatesGetTopLeft(KvHandle coordinates, double* x, double* y, int64_t* error);
KV_EXPORT uint8_t KvCoordinatesGetTopRight(KvHandle coordinates, double* x, double* y, int64_t* error);
KV_EXPORT uint8_t KvCoordinatesGetBottomRight(KvHandle coordinates, double* x, double* y, int64_t* error);
KV_EXPORT uint8_t KvCoordinatesGetBottomLeft(KvHandle coordinates, double* x, double* y, int64_t* error);
KV_EXPORT uint8_t KvCoordinatesRelease(KvHandle coordinates);

/* ---- Finding a target by its logo -------------------------------------------
   Finds the Tabula target in the image at `imagePath` (TIFF, 8 or 16 bits a
   sample, grey or RGB) and returns the corners of its patch field in image
   pixels.

   The resource pictures (TIFF, engine strings of their paths) describe the
   target in its reference frame, the frame of `referenceCorners` and
   `logoRectangle`: `logoPicture` is the logo, covering `logoRectangle`;
   `logoMask` (the logo picture's size) marks with its light pixels the
   logo's own pixels; `smallPicture` is the whole target, and
   `neutralMask` (its size) marks its neutral parts, those of every Tabula
   target. The small picture's pixels are as many reference units as the
   ratio of the two pictures' resolutions (their TIFF resolution tags; one
   unit for a logo picture without them).

   The pictures and the image are linearised by `gamma` (v^gamma). The
   masked logo is looked for by normalised cross-correlation over every
   position of the image, at scales from `smallestScale` to 2.2 times the
   reference frame and turned up to 3 degrees either way; the best match is
   refined over the small picture's neutral parts. A match whose logo
   correlation reaches `acceptScore` is the target: `referenceCorners` are
   mapped into the image by that similarity (scale, turn and shift) and
   returned (a new coordinates handle); `*score` (when not NULL) receives
   the best correlation found, accepted or not.

   `imageExtent` gives the image's width and height as the largest x and y
   of its four points. `reserved` is not read.
   Errors: KV_ERR_BAD_PARAMETER for strings or coordinates handles that are
   none, a gamma or smallest scale not above 0 (or the smallest scale above
   2.2), an acceptance score outside 0 to 1, or an empty logo rectangle or
   extent; KV_DC_ERR_UNREADABLE when the image or a picture cannot be read
   (not TIFF, damaged, 32-bit or floating-point samples, masks of other
   sizes than their pictures); KV_DC_ERR_NO_LOGO; KV_DC_ERR_FIELD_OUTSIDE
   when a mapped corner lies outside the extent. */
KV_EXPORT KvHandle KvTargetRecognitionAutoCroppingFindLogo(KvHandle imagePath, KvHandle smallPicture,
                                                           KvHandle logoMask, KvHandle neutralMask,
                                                           KvHandle logoPicture, const void* reserved, double gamma,
                                                           double smallestScale, double acceptScore,
                                                           KvHandle referenceCorners, KvHandle imageExtent,
                                                           KvHandle logoRectangle, double* score, int64_t* error);

#ifdef __cplusplus
}
#endif
