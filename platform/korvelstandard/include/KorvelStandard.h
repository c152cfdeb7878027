#pragma once
/*
 * libKorvelStandard: reflectance spectra between instrument calibration
 * standards, as a plain C interface.
 *
 * Standards (this library's codes): 0 KvDI (Korvel legacy), 1 FmDI
 * (Fennimar), 2 KvGA (Korvel). Instruments calibrated to different standards
 * read the same sample slightly differently; each standard is described by a
 * linear model per wavelength against KvGA (see README.md):
 *
 *     R_S(λ) = a_S(λ) + g_S(λ) · R_KvGA(λ)
 *
 * A conversion from A to B goes through KvGA, so A → B → A gives back the
 * values to within rounding.
 *
 * The wavelengths of the values follow from their count:
 *   31  400..700 nm by 10     36  380..730 nm by 10    41  380..780 nm by 10
 *   43  360..780 nm by 10     61  400..700 nm by 5     71  380..730 nm by 5
 *   81  380..780 nm by 5
 */

#include <stdint.h>

#if defined(__GNUC__)
#define KS_EXPORT __attribute__((visibility("default")))
#else
#define KS_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Converts `count` reflectance factors (0..1) from standard `from` to
   standard `to`, writing `count` values to `out` (which may be `values`
   itself). `reserved` must be 0. Returns nonzero on success; 0, with nothing
   written, for an unknown standard (-1 included), a count without a
   wavelength layout, a value that is not finite, a NULL pointer or a
   reserved value other than 0. */
KS_EXPORT int32_t KvCalTransform(const double* values, int32_t count, int32_t from, int32_t to,
                                 int32_t reserved, double* out);

#ifdef __cplusplus
}
#endif
