/*
 * Lists the decoders this processor can run, once on first use, and picks the last.
 */
#include "state/Base64Decoder.h"

namespace quorvane {

namespace {

std::vector<Base64Decoder> RunnableDecoders() {
    std::vector<Base64Decoder> decoders{Base64Decoder::Plain()};
#ifdef QUORVANE_X86_AVX2
    if (InstructionSets::Runs(InstructionSet::Avx2))
        decoders.push_back(Base64Decoder::Avx2());
#endif
    return decoders;
}

}  // namespace

const std::vector<Base64Decoder>& Base64Decoder::Runnable() {
    static const std::vector<Base64Decoder> decoders = RunnableDecoders();
    return decoders;
}

const Base64Decoder& Base64Decoder::Chosen() {
    // The list is never empty, because the plain decoder is put in without a check.
    return Runnable().back();
}

}  // namespace quorvane
