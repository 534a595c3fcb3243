/*
 * Passes whole rows to the kernels chosen once, at first use.
 */
#include "draw/PixelBlend.h"

#include "draw/PixelKernels.h"

namespace quorvane {

// The kernel is never null: the plain set, first in Runnable(), has all three.
void PixelBlend::Row(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) {
    PixelKernels::Chosen().blendRow(source, there, count, alpha);
}

void PixelBlend::FillRow(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    PixelKernels::Chosen().fillRow(there, count, r, g, b, alpha);
}

}  // namespace quorvane
