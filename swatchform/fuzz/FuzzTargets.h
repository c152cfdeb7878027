/* Fuzz entry points of the three readers and of the choice between them. */
#ifndef SWATCHFORM_FUZZ_TARGETS_H
#define SWATCHFORM_FUZZ_TARGETS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum SwatchformFuzzReader {
  kSwatchformFuzzAny = 0, /* the choice of ACPaletteCreateWithFile */
  kSwatchformFuzzASE = 1,
  kSwatchformFuzzACB = 2,
  kSwatchformFuzzACO = 3
};

/* LLVMFuzzerTestOneInput-shaped: reads the bytes, walks what was read and
 * writes it back out in every format; aborts when a written file does not
 * read back. Always returns 0. */
int SwatchformFuzzRead(int reader, const uint8_t* data, size_t size);

#ifdef __cplusplus
}
#endif

#endif
