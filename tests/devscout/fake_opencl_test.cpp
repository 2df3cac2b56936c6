// The fake OpenCL library must check the listing call's arguments as the API does; a lenient answer once hid
// a second listing call that real runtimes refuse when there is no platform.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(FakeOpenCl, EmptyPlatformListAnswersAsTheApiSays)
{
    ASSERT_EQ(std::getenv("DEVSCOUT_FAKE_SCENARIO"), nullptr) << "an empty scenario is the empty list";
    cl_platform_id ids[1] = {};
    cl_uint count = 99;
    const struct {
        cl_uint entries;
        cl_platform_id* platforms;
        cl_uint* count;
        cl_int expected;
    } cases[] = {
        {0, nullptr, &count, CL_SUCCESS},        // the count alone
        {1, ids, nullptr, CL_SUCCESS},           // a list with room for one
        {0, nullptr, nullptr, CL_INVALID_VALUE}, // neither list nor count
        {0, ids, &count, CL_INVALID_VALUE},      // a list of zero entries
        {0, ids, nullptr, CL_INVALID_VALUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clGetPlatformIDs(c.entries, c.platforms, c.count), c.expected)
            << c.entries << (c.platforms ? " list" : " no list") << (c.count ? " count" : " no count");
    EXPECT_EQ(count, 0u);
}
