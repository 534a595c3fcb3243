// Every kernel of the hand-blending that this processor runs, against the plain one: the same pixels to
// the bit, and none written beyond the row.

#include "draw/PixelKernels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "draw/PixelKernelCases.h"

namespace quorvane {
namespace {

using kernelcases::Kernel;

struct Row {
    PixelKernels set;
    Kernel kernel;
};

std::string Name(const Row& row) {
    static const char* const KERNELS[] = {"BlendRow", "FillRow", "SampleRow"};
    return std::string(InstructionSets::Name(row.set.set)) + KERNELS[static_cast<int>(row.kernel)];
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << Name(row);
}

// One row for each kernel of each set but the plain one.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const PixelKernels& set : PixelKernels::Runnable()) {
        if (set.set == InstructionSet::Plain)
            continue;
        if (set.blendRow)
            rows.push_back({set, Kernel::BlendRow});
        if (set.fillRow)
            rows.push_back({set, Kernel::FillRow});
        if (set.sampleRow)
            rows.push_back({set, Kernel::SampleRow});
    }
    return rows;
}

class PixelKernelsTest : public testing::TestWithParam<Row> {};

TEST_P(PixelKernelsTest, GivesThePlainKernelsPixels) {
    EXPECT_EQ(kernelcases::FirstDifference(GetParam().set, GetParam().kernel), "");
}

INSTANTIATE_TEST_SUITE_P(Runnable, PixelKernelsTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return Name(info.param); });
// A processor with no vector kernels has no rows: only the plain kernels run there.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PixelKernelsTest);

// An x86 build has its vector kernels, and each is the one chosen where it is the best the processor runs:
// a wrong macro would quietly leave every row to the plain kernels.
TEST(PixelKernelsChoiceTest, AnX86BuildRunsItsVectorKernels) {
#if defined(__x86_64__) && !defined(QUORVANE_X86_SSE2)
    ADD_FAILURE() << "an x86-64 build has SSE2 kernels";
#endif
#ifdef QUORVANE_X86_SSE2
    ASSERT_TRUE(InstructionSets::Runs(InstructionSet::Sse2));
    EXPECT_EQ(PixelKernels::Chosen().fillRow, PixelKernels::Sse2().fillRow);
    EXPECT_EQ(PixelKernels::Chosen().sampleRow, PixelKernels::Sse2().sampleRow);
#endif
#ifdef QUORVANE_X86_AVX2
    if (InstructionSets::Runs(InstructionSet::Avx2)) {
        EXPECT_EQ(PixelKernels::Chosen().blendRow, PixelKernels::Avx2().blendRow);
    }
#endif
}

}  // namespace
}  // namespace quorvane
