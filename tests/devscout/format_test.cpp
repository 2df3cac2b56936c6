/*
 * Checks the report's text helpers. Each test is a table of inputs with the exact string or number
 * expected, and the input is streamed into the failure message so that a failing row names itself.
 */
#include "format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace devscout;

// Byte counts are divided by 1024 in single precision and printed with six significant digits.
// 2^30 bytes give 1048576 KiB, which has seven digits, so the exponent form 1.04858e+06 appears,
// while 999999 KiB still prints in full.
TEST(Format, KilobytesInSinglePrecisionWithSixDigits)
{
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {16384, "16"},
        {32768, "32"},
        {1000, "0.976562"}, // single precision: double would round to 0.976563
        {100, "0.0976562"},
        {0, "0"},
        {1024ull << 20, "1.04858e+06"}, // 2^30 bytes: exponent form from 10^6 on
        {1023ull << 20, "1.04755e+06"},
        {999999ull * 1024, "999999"},
        {1, "0.000976562"},
        {UINT64_MAX, "1.80144e+16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kilobytes(c.bytes), c.text) << c.bytes;
}

TEST(Format, MegabytesRoundDown)
{
    EXPECT_EQ(megabytes(0), 0u);
    EXPECT_EQ(megabytes((1u << 20) - 1), 0u);
    // The shift by 20 truncates: one byte below 1 MiB gives 0, and UINT64_MAX keeps only its top
    // 44 bits.
    EXPECT_EQ(megabytes(1u << 20), 1u);
    EXPECT_EQ(megabytes(UINT64_MAX), (1ull << 44) - 1);
}

TEST(Format, DecimalIsDigitsOnly)
{
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(1234567), "1234567");
    EXPECT_EQ(decimal(UINT64_MAX), "18446744073709551615");
}

TEST(Format, CountedAddsThePluralFromTwoOn)
{
    EXPECT_EQ(counted(0, "OpenCL device"), "0 OpenCL device");
    EXPECT_EQ(counted(1, "OpenCL device"), "1 OpenCL device");
    EXPECT_EQ(counted(2, "OpenCL device"), "2 OpenCL devices");
    EXPECT_EQ(counted(11, "OpenCL platform"), "11 OpenCL platforms");
}

TEST(Format, TypeWordsInFixedOrderWithTrailingBlanks)
{
    // The bits are OpenCL's device type flags: Default 1, CPU 2, GPU 4, Accelerator 8. The words
    // always come out in the order CPU, GPU, Accelerator, Default, whatever the order of the bits,
    // and bits above these four add nothing.
    const struct {
        std::uint64_t type;
        const char* words;
    } cases[] = {
        {0, ""},
        {1, "Default "},
        {2, "CPU "},
        {3, "CPU Default "},
        {4, "GPU "},
        {8, "Accelerator "},
        {0xF, "CPU GPU Accelerator Default "},
        {0x10, ""}, // a custom type adds nothing
        {0xFFFFFFFF, "CPU GPU Accelerator Default "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type_words(c.type), c.words) << c.type;
}

TEST(Format, ExtensionPiecesCutAtEveryBlank)
{
    using Pieces = std::vector<std::string>;
    // Every blank ends a piece, so repeated or leading blanks yield empty pieces, but an empty
    // remainder after the last blank is dropped.
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a b", {"a", "b"}},
        {"a b ", {"a", "b"}},     // a trailing blank adds nothing
        {"a  b", {"a", "", "b"}}, // two blanks: an empty piece between
        {" a", {"", "a"}},        // a leading blank: an empty piece first
        {" ", {""}},
        {"  ", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extension_pieces(c.text), c.pieces) << '"' << c.text << '"';
}

TEST(Format, TextEndsAtTheFirstNul)
{
    EXPECT_EQ(up_to_nul(std::string("name\0rest", 9)), "name");
    EXPECT_EQ(up_to_nul("name"), "name");
    EXPECT_EQ(up_to_nul(std::string("\0x", 2)), "");
}

TEST(Format, YesNo)
{
    EXPECT_EQ(yes_no(true), "Yes");
    EXPECT_EQ(yes_no(false), "No");
}
