#include "memory_probe.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>

using namespace devscout;

TEST(MemoryProbe, ReadsTheByteCountAfterTheFirstBlank)
{
    const struct {
        const char* output;
        std::uint32_t mb;
    } cases[] = {
        {"hw.memsize: 17179869184\n", 16384},
        {"hw.memsize: 4294967296", 4096},
        {"hw.memsize: 1048575\n", 0},
        {"4294967296\n", 4096},                 // no blank: the whole text
        {"hw.memsize:    2097152", 2},          // white space before the number is skipped
        {"hw.memsize: unknown", 0},
        {"", 0},
        {"a b 1048576", 0},                     // only the first blank counts
        {"hw.memsize: 4503599627370496", 0},    // 2^32 MiB: only the low 32 bits are kept
        {"hw.memsize: 3145728kB", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memory_mb_from(c.output), c.mb) << c.output;
}

TEST(MemoryProbe, CollectsTheWholeOutputOfACommand)
{
    EXPECT_EQ(command_output("printf 'one\\ntwo'"), "one\ntwo");
    EXPECT_EQ(command_output("exit 3"), "");
}

TEST(MemoryProbe, MeasuresThisMachinesMemory)
{
    const std::uint64_t bytes = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                                static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    EXPECT_EQ(probe_memory_mb(), static_cast<std::uint32_t>(bytes >> 20));
}
