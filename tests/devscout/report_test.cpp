// Whole reports of the test build of devscout, run on scenarios of the fake OpenCL library and compared
// byte for byte with captured reports in expected/.
#include "test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string test_dir = DEVSCOUT_TEST_DIR;

std::string scenario_path(const std::string& name)
{
    return test_dir + "/scenarios/" + name + ".txt";
}

test_support::ProcessResult run_devscout(const std::string& scenario, const std::vector<std::string>& args = {},
    const std::string& trace_path = "", const std::vector<int>& closed = {})
{
    std::map<std::string, std::string> env {{"DEVSCOUT_FAKE_SCENARIO", scenario_path(scenario)}};
    if (!trace_path.empty()) env["DEVSCOUT_FAKE_TRACE"] = trace_path;
    test_support::ProcessResult result = test_support::RunProcess(DEVSCOUT_FAKE, args, {env, closed, false});
    EXPECT_EQ(result.sanitizerReport, "");
    EXPECT_EQ(result.err, "") << "devscout wrote to standard error";
    EXPECT_EQ(result.exitStatus, 0) << result.out;
    return result;
}

struct Trace {
    std::string path;
    Trace()
    {
        path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/devscout-trace-XXXXXX");
        const int fd = ::mkstemp(path.data());
        if (fd >= 0) ::close(fd);
    }
    ~Trace()
    {
        std::remove(path.c_str());
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);)
            result.push_back(line);
        return result;
    }
};

} // namespace

// Each scenario file in scenarios/ with a captured report of the same name in expected/.
class CapturedReport : public testing::TestWithParam<const char*> { };

TEST_P(CapturedReport, MatchesByteForByte)
{
    const std::string name = GetParam();
    const std::string expected = test_support::ReadFile(test_dir + "/expected/" + name + ".txt");
    ASSERT_FALSE(expected.empty()) << "no captured report for " << name;
    EXPECT_EQ(run_devscout(name).out, expected);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CapturedReport,
    testing::Values("no_platform",    // count line for 0, two empty lines
        "no_driver",                  // the loader finds no driver
        "platform_listing_fails",     // second listing call fails
        "platform_query_fails",       // on platform 1: header, error, sections go on
        "first_platform_query_fails", // before the device listing
        "device_listing_fails",       // platform 0's devices: no empty line, 0 devices
        "platform_without_devices",   // CL_DEVICE_NOT_FOUND is a failure too
        "third_device_query_fails",
        "contexts_fail",         // plain and shared creation fail
        "context_devices_fail",  // shared context's device list unreadable
        "candidate_query_fails", // a sharing candidate's type query fails
        "no_sharing_candidates", // context over zero devices, null list
        "sharing_candidates",    // CPU with the extension; GPU never
        "two_platforms", "type_words", "extension_lines", "kilobytes",
        "memory_lines", // PCIe wrap, GPU's single line
        "memory_probe_zero",
        "unknown_error"), // a failure that is not OpenCL's
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(VersionBanner, OnlyForAnExactFirstArgument)
{
    const std::string plain = run_devscout("two_platforms").out;

    const std::string with_banner = run_devscout("two_platforms", {"-version"}).out;
    const std::regex banner(
        R"(devscout 0\.2 \([A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\)\n\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(with_banner, match, banner, std::regex_constants::match_continuous)) << with_banner;
    EXPECT_EQ(with_banner.substr(match.length()), plain);
    EXPECT_EQ(run_devscout("no_platform", {"-version"}).out.substr(match.length()),
        test_support::ReadFile(test_dir + "/expected/no_platform.txt"));

    const std::vector<std::vector<std::string>> near_misses {
        {"-versio"},
        {"-version2"},
        {"--version"},
        {"-Version"},
        {"version"},
        {"-version "},
        {""},
        {"x", "-version"},
        {"-v"},
    };
    for (const auto& args : near_misses)
        EXPECT_EQ(run_devscout("two_platforms", args).out, plain) << args.front();
    EXPECT_EQ(run_devscout("two_platforms", {"-version", "extra"}).out, with_banner);
}

TEST(Queries, DeviceValuesAreReadInTheirFixedOrderBeforeTheBlock)
{
    Trace trace;
    run_devscout("two_platforms", {}, trace.path);
    std::vector<std::string> params;
    for (const std::string& line : trace.lines())
        if (line.rfind("clGetDeviceInfo device=0 ", 0) == 0) params.push_back(line.substr(line.find("param=") + 6));
    // Texts are asked twice (size, then value); in the plain section, then the shared section's candidate check.
    const std::vector<std::string> expected {
        "0x102B",
        "0x102B",
        "0x102C",
        "0x102C",
        "0x102F",
        "0x102F",
        "0x102D",
        "0x102D",
        "0x1030",
        "0x1030",
        "0x1000",
        "0x1027",
        "0x1002",
        "0x100C",
        "0x101F",
        "0x1023",
        "0x1004",
        "0x101E",
        "0x101D",
        "0x1000",
        "0x1030",
        "0x1030",
    };
    EXPECT_EQ(params, expected);
}

TEST(Queries, PlatformValuesAreReadProfileFirst)
{
    Trace trace;
    run_devscout("no_sharing_candidates", {}, trace.path);
    std::vector<std::string> params;
    for (const std::string& line : trace.lines())
        if (line.rfind("clGetPlatformInfo platform=0 ", 0) == 0) params.push_back(line.substr(line.find("param=") + 6));
    const std::vector<std::string> expected {
        "0x900", "0x900", "0x901", "0x901", "0x902", "0x902", "0x903", "0x903", "0x904", "0x904"};
    EXPECT_EQ(params, expected);
}

TEST(Contexts, PlainContextHasNoPropertiesAndSharedOneNamesPlatformAndGlPair)
{
    // Platform 0's handle is 0x1; CL_GL_CONTEXT_KHR (0x2008) and CL_EGL_DISPLAY_KHR (0x2009) carry what EGL
    // says is current (0xC0/0xD0 in the fake, 0 when nothing is); the candidates follow, or a null list.
    const struct {
        const char* scenario;
        const char* shared_creation;
    } cases[] = {
        {"sharing_candidates", "clCreateContext properties 0x1084=0x1 0x2008=0xC0 0x2009=0xD0 devices 0"},
        {"no_sharing_candidates", "clCreateContext properties 0x1084=0x1 0x2008=0xC0 0x2009=0xD0 devices null"},
        {"two_platforms", "clCreateContext properties 0x1084=0x1 0x2008=0x0 0x2009=0x0 devices null"},
    };
    for (const auto& c : cases) {
        Trace trace;
        run_devscout(c.scenario, {}, trace.path);
        std::vector<std::string> creations;
        for (const std::string& line : trace.lines())
            if (line.rfind("clCreateContext", 0) == 0) creations.push_back(line);
        const std::vector<std::string> expected {"clCreateContextFromType properties none", c.shared_creation};
        EXPECT_EQ(creations, expected) << c.scenario;
    }
}

TEST(Contexts, OnlyCpuDevicesAreAskedForTheirExtensions)
{
    Trace trace;
    run_devscout("sharing_candidates", {}, trace.path);
    // After the plain section's last query, the GPU (device 1) that names the extension gets its type
    // asked, nothing more.
    std::vector<std::string> gpu_queries;
    bool shared = false;
    for (const std::string& line : trace.lines()) {
        if (line.rfind("clGetDeviceInfo device=2 param=0x101D", 0) == 0)
            shared = true;
        else if (shared && line.rfind("clGetDeviceInfo device=1 ", 0) == 0)
            gpu_queries.push_back(line);
        if (line.rfind("clCreateContext ", 0) == 0) break;
    }
    EXPECT_EQ(gpu_queries, std::vector<std::string> {"clGetDeviceInfo device=1 param=0x1000"});
}

TEST(Contexts, FailedCreationReleasesTheHandleItReturned)
{
    Trace trace;
    run_devscout("contexts_fail", {}, trace.path);
    std::vector<std::string> lifecycle;
    for (const std::string& line : trace.lines())
        if (line.rfind("context ", 0) == 0) lifecycle.push_back(line);
    const std::vector<std::string> expected {
        "context 0x1 made", "context 0x1 released", "context 0x2 made", "context 0x2 released"};
    EXPECT_EQ(lifecycle, expected);
}

TEST(Contexts, CreatedContextsAreKeptToTheEnd)
{
    Trace trace;
    run_devscout("sharing_candidates", {}, trace.path);
    for (const std::string& line : trace.lines())
        EXPECT_EQ(line.find("released"), std::string::npos) << line;
}

TEST(StandardDescriptors, ClosedInputAndOutputAreLeftOnDevNull)
{
    // The fake notes where descriptors 0 to 2 lead at the first OpenCL call and then keeps its trace file
    // open, as a driver keeps its own files: a closed descriptor 1 that is not filled by then becomes the
    // trace file's, and the report lands in it.
    const std::string report = test_support::ReadFile(test_dir + "/expected/two_platforms.txt");
    const std::vector<std::vector<int>> cases {{1}, {0}, {0, 1}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        std::string name = "closed";
        for (int fd : closed)
            name += " " + std::to_string(fd);
        Trace trace;
        const test_support::ProcessResult result = run_devscout("two_platforms", {}, trace.path, closed);
        const bool output_closed = std::find(closed.begin(), closed.end(), 1) != closed.end();
        EXPECT_EQ(result.out, output_closed ? "" : report) << name;

        std::map<int, std::string> targets;
        for (const std::string& line : trace.lines()) {
            EXPECT_EQ(line.find("found!"), std::string::npos) << name << ": the report went into the trace";
            if (line.rfind("descriptors ", 0) != 0) continue;
            std::istringstream words(line.substr(12));
            for (std::string word; words >> word;)
                targets[std::stoi(word)] = word.substr(word.find('=') + 1);
        }
        EXPECT_EQ(targets[2], "/dev/null") << name;
        for (int fd : closed)
            EXPECT_EQ(targets[fd], "/dev/null") << name << ", descriptor " << fd;
    }
}
