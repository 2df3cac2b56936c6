// The tool in the bundle on the machine's real OpenCL runtime (PoCL): the report's shape, not its values.
#include "test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at newlines. The empty text after a final newline is not a line, so the last entry is the
// report's last text line.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(RealDevscout, ListsTwoPoclDevicesUnderThePlainContext)
{
    test_support::RunOptions options;
    // PoCL reads this variable to pick its devices; the two pthread devices are why the plain
    // context must report exactly 2.
    options.env["POCL_DEVICES"] = "pthread pthread";
    const test_support::ProcessResult result = test_support::RunProcess(DEVSCOUT_TOOL, {}, options);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), '\n');
    EXPECT_EQ(result.out.find('\r'), std::string::npos);

    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"([1-9][0-9]* OpenCL platforms? found!)"))) << lines[0];
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "[Platform 0]");
    // rfind with position 0 can only match at the start, so a result of 0 is a starts-with test.
    EXPECT_EQ(lines[3].rfind("\tName: \t\t", 0), 0u);

    std::size_t plain = 0;
    // If the plain context header never appears, plain ends at lines.size() and the assertion
    // below stops the test before any index past the end.
    while (plain < lines.size() && lines[plain] != "[OpenCL-only Context]")
        ++plain;
    ASSERT_LT(plain + 2, lines.size()) << result.out;
    EXPECT_EQ(lines[plain - 1], "");
    EXPECT_EQ(lines[plain - 2], "");
    EXPECT_EQ(lines[plain + 1], "2 OpenCL devices found!");

    // The two device blocks, labels in place; the CPU gets the three memory lines.
    const std::vector<std::string> labels {
        "\tName: \t\t\t",
        "\tVendor: \t\t",
        "\tType: \t\t\tCPU ",
        "\tDevice Version: \t",
        "\tDriver Version: \t",
        "\tCompute Units: \t\t",
        "\tWork Group Size: \t",
        "\tClock: \t\t\t",
        "\tGlobal Memory (Total): \t",
        "\tGlobal Memory (Host): \t",
        "\tGlobal Memory (PCIe): \t",
        "\tLocal Memory: \t\t",
        "\tCache Size: \t\t",
        "\tCache Line Size: \t",
        "\tAvailable: \t\t",
        "\tDouble-Precision: \t",
        "\tExtensions: ",
    };
    // The count line is at plain + 1, an empty line follows it, and the first device header is at
    // plain + 3.
    std::size_t at = plain + 3;
    for (const char* header : {"[Device 0]", "[Device 1]"}) {
        ASSERT_LT(at + labels.size(), lines.size());
        EXPECT_EQ(lines[at], header);
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(lines[at + 1 + i].rfind(labels[i], 0), 0u) << lines[at + 1 + i];
        // Clock is the eighth label, at index 7, so it sits at at + 8 behind the header.
        EXPECT_TRUE(std::regex_match(lines[at + 8], std::regex("\tClock: \t\t\t[0-9]+ MHz")));
        at += 1 + labels.size();
        // Extension lines that continue the Extensions label begin with four tabs. Their number
        // varies by device, so they are skipped until the empty line that ends the block.
        while (at < lines.size() && lines[at].rfind("\t\t\t\t", 0) == 0)
            ++at;
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], "");
        ++at;
    }

    // The shared section: PoCL shares with no OpenGL context, so it answers the request over no device
    // with an error, or lists what the shared context holds.
    ASSERT_LT(at, lines.size());
    // The error form allows a negative code, as OpenCL error codes are negative.
    if (lines[at] == "[shared OpenCL+OpenGL Context]")
        EXPECT_TRUE(std::regex_match(lines[at + 1], std::regex(R"([0-9]+ OpenCL devices? found!)")));
    else
        EXPECT_TRUE(std::regex_match(lines[at], std::regex(R"(Error: init\(\): clCreateContext -?[0-9]+!)")))
            << lines[at];
}
