#ifndef PRESSEL_H
#define PRESSEL_H
/*
 * libPressel: prints chart pages (TIFF files) in one call.
 *
 * The programs load it from their bundles (Contents/Frameworks/libPressel.so)
 * and look each function up by name at every call. Plain C; one print object
 * per print, created and deleted by the caller.
 *
 * Printing. Each file of the list is read whole with libtiff (CMYK or RGB,
 * 8 or 16 bits, strips or tiles, any compression libtiff decodes) before
 * anything is printed, and before the call returns: the caller may delete the
 * files right after it. Each file becomes one sheet, in list order, at the
 * image's physical size taken from its resolution (72 pixels per inch when
 * it records none), in the orientation asked for: an image of the other
 * shape (a portrait page printed landscape) is turned a quarter to lie on
 * its sheet. A paper size set on the object (PIPresselSetPaperSize) makes
 * every sheet that paper instead: the image then lies centred on it at its
 * physical size, made smaller where it does not fit. CMYK pages reach the
 * printer as RGB by the plain separation formula (the printer driver's own
 * colour handling applies after that).
 *
 * Where it goes: the default printer, or, when the environment variable
 * VDT_PRESSEL_OUTPUT names a file, a PDF written to that file (replaced
 * whole, or left as it was when printing fails).
 *
 * The virtual press. Every list read whole is also laid, unchanged, on the
 * simulated instruments' virtual press, "KorvelDevice/Virtual Press" in the
 * user's data folder: one folder per print, named so that the newest sorts
 * last, with the pages as "page-001.tif", ... in list order. The simulated
 * instruments measure the newest print there, so a chart printed and then
 * measured without hardware gives the patches just printed. The press keeps
 * the ten newest prints. This happens also when no printer is there.
 *
 * Results: PRESSEL_OK or one of the PRESSEL_ERR_ codes below. The programs
 * do not look at them; tools and tests do.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PRESSEL_BUILDING)
#define PRESSEL_EXPORT __attribute__((visibility("default")))
#else
#define PRESSEL_EXPORT
#endif

enum {
  PRESSEL_OK = 0,
  PRESSEL_ERR_BAD_OBJECT = -1,       /* not an object of PIPresselCreate, or already deleted */
  PRESSEL_ERR_BAD_ARGUMENT = -2,     /* NULL table or path, negative count, unknown colour space or orientation */
  PRESSEL_ERR_NO_FILES = -3,         /* an empty list: nothing is printed */
  PRESSEL_ERR_UNREADABLE_FILE = -4,  /* a file is missing or is no TIFF that can be read whole */
  PRESSEL_ERR_UNSUPPORTED_FILE = -5, /* a TIFF that is neither CMYK nor RGB, or too large to print */
  PRESSEL_ERR_NO_APPLICATION = -6,   /* printing needs a Qt GUI application, the dialog a widget application */
  PRESSEL_ERR_NO_PRINTER = -7,       /* no default printer and no VDT_PRESSEL_OUTPUT */
  PRESSEL_ERR_PRINT_FAILED = -8      /* the printer or the output file refused the job */
};

/* Colour-space code: the files' own colours (CMYK or RGB), as chart pages
 * print. The only code there is. */
enum { PRESSEL_COLOR_SPACE_FILE = 1 };
/* Orientation codes. */
enum { PRESSEL_PORTRAIT = 0, PRESSEL_LANDSCAPE = 1 };

/* Paper size codes. PRESSEL_PAPER_IMAGE, which a new object starts with,
 * gives each sheet its image's size. */
enum {
  PRESSEL_PAPER_IMAGE = -1,
  PRESSEL_PAPER_A4 = 0,
  PRESSEL_PAPER_A3 = 1,
  PRESSEL_PAPER_US_LETTER = 2,
  PRESSEL_PAPER_US_LEGAL = 3,
  PRESSEL_PAPER_TABLOID = 4
};

/* A new print object, greater than 0. */
PRESSEL_EXPORT int64_t PIPresselCreate(void);

/* Shows the page set-up dialog (modal) for the default printer, or for the
 * PDF output; name is its title (NULL or empty: a generic one). 1 when the
 * user accepted, 0 when cancelled, else a PRESSEL_ERR_ code. The dialog
 * opens with the given orientation; what the user chooses is kept by the
 * object and shown when its dialog opens again. */
PRESSEL_EXPORT int64_t PIPresselRunPageSetupDialog(int64_t object, int64_t colorSpace, int64_t orientation,
                                                   const char* name);

/* Prints `count` files of the path table (each a NUL-terminated path) as one
 * job named `name` (NULL: no name). Nothing is printed unless every file can
 * be read. */
PRESSEL_EXPORT int64_t PIPresselPrint(int64_t object, const char* const* paths, int32_t count, int64_t colorSpace,
                                      int64_t orientation, const char* name);

/* The paper of the object's later prints and page set-up dialogs: one of
 * the PRESSEL_PAPER_ codes. PRESSEL_OK, PRESSEL_ERR_BAD_OBJECT, or
 * PRESSEL_ERR_BAD_ARGUMENT for an unknown code (the paper stays). */
PRESSEL_EXPORT int64_t PIPresselSetPaperSize(int64_t object, int64_t paperSize);

/* Where the object's last print was laid on the virtual press: its folder,
 * NUL-terminated in the file system's encoding, written into buffer when it
 * fits in size bytes. Returns the folder's length in bytes (without the NUL;
 * nothing is written when buffer is too small), 0 when the object has not
 * laid a print, or PRESSEL_ERR_BAD_OBJECT. A caller told PRESSEL_ERR_NO_PRINTER
 * can so say where the pages went. */
PRESSEL_EXPORT int64_t PIPresselGetPressFolder(int64_t object, char* buffer, int64_t size);

/* Releases the object; PRESSEL_ERR_BAD_OBJECT when there is none. */
PRESSEL_EXPORT int64_t PIPresselDelete(int64_t object);

#ifdef __cplusplus
}
#endif

#endif
