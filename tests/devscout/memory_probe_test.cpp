/*
 * Tests the memory probe in its two steps. The first is a shell command whose output has the form
 * "hw.memsize: <bytes>", and the second parses that output into whole MiB. A final test checks the
 * live probe against sysconf.
 */
#include "memory_probe.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace devscout;

TEST(MemoryProbe, ReadsTheByteCountAfterTheFirstBlank)
{
    // The number is read from the text after the first blank, with leading white space skipped and
    // trailing non-digits ignored, then shifted right by 20 into 32 bits. For example, 2^52 bytes
    // is 2^32 MiB, whose low 32 bits are 0.
    const struct {
        const char* output;
        std::uint32_t mb;
    } cases[] = {
        {"hw.memsize: 17179869184\n", 16384},
        {"hw.memsize: 4294967296", 4096},
        {"hw.memsize: 1048575\n", 0},
        {"4294967296\n", 4096},        // no blank: the whole text
        {"hw.memsize:    2097152", 2}, // white space before the number is skipped
        {"hw.memsize: unknown", 0},
        {"", 0},
        {"a b 1048576", 0},                  // only the first blank counts
        {"hw.memsize: 4503599627370496", 0}, // 2^32 MiB: only the low 32 bits are kept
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

TEST(MemoryProbe, MeminfoCommandPrintsMemTotalInBytes)
{
    // The command multiplies MemTotal's kB by 1024 wherever that line sits: 24682080 kB give
    // 25274449920 bytes, which is 24103 MiB after truncation. With no MemTotal line it prints
    // nothing, and that parses to 0.
    const struct {
        const char* meminfo;
        const char* output;
        std::uint32_t mb;
    } cases[] = {
        {"MemTotal:       24682080 kB\nMemFree:        21318012 kB\n", "hw.memsize: 25274449920\n", 24103},
        {"MemFree:          512000 kB\nMemTotal:        1048576 kB\n", "hw.memsize: 1073741824\n", 1024},
        {"MemTotal:    17179869184 kB\n", "hw.memsize: 17592186044416\n", 16777216}, // 16 TiB
        {"MemTotal:           1023 kB\n", "hw.memsize: 1047552\n", 0},
        {"MemFree:          512000 kB\n", "", 0},
        {"", "", 0},
    };
    std::string path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/meminfo-XXXXXX");
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before the command reads it.
        std::ofstream(path, std::ios::trunc) << c.meminfo;
        const std::string output = command_output(meminfo_memory_command(path).c_str());
        EXPECT_EQ(output, c.output) << c.meminfo;
        EXPECT_EQ(memory_mb_from(output), c.mb) << c.meminfo;
    }
    std::remove(path.c_str());
    // Once the file is gone, the command prints nothing too.
    EXPECT_EQ(command_output(meminfo_memory_command(path).c_str()), "");
}

// The figure is the one that physical pages times page size gave before the probe read MemTotal.
TEST(MemoryProbe, MeasuresThisMachinesMemory)
{
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    EXPECT_EQ(probe_memory_mb(), static_cast<std::uint32_t>(bytes >> 20));
}
