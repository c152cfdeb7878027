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

/* LLVMFuzzerTestOneInput-shaped: reads the bytes (kSwatchformFuzzAny also
 * through ACPaletteCreateWithFile, from a private file in $TMPDIR), walks
 * what was read and writes it back out in every format; aborts when a value
 * read is not a finite number, when the file entry point and the stream
 * reader disagree, or when a written file does not read back with the same
 * colours (ASE: values and names; ACO: the count, and values and names of
 * what came from ACO; ACB: no more colours). Always returns 0. */
int SwatchformFuzzRead(int reader, const uint8_t* data, size_t size);

#ifdef __cplusplus
}
#endif

#endif
