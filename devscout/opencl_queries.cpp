/*
 * Wraps the OpenCL calls that the device report makes: listing platforms and devices, reading
 * their text and number properties into PlatformValues and DeviceValues, choosing devices for a
 * GL-sharing context, and creating contexts. Each failure leaves as a cl::Error named after the
 * step's entry in call. It is either thrown directly from a raw C call's error code or renamed by
 * as_call around the bindings' getInfo. Contexts come back as raw handles that the caller owns.
 */
#include "opencl_queries.hpp"

#include "format.hpp"

namespace devscout {

namespace {

// The text is cut at its first NUL, so no NUL that the query returns reaches the report.
std::string platform_text(const cl::Platform& platform, cl_platform_info name)
{
    std::string text;
    platform.getInfo(name, &text);
    return up_to_nul(text);
}

std::string device_text(const cl::Device& device, cl_device_info name)
{
    std::string text;
    device.getInfo(name, &text);
    return up_to_nul(text);
}

// T must have the size that the runtime returns for that property, so each caller names the
// matching cl_ type.
template <class T>
T device_number(const cl::Device& device, cl_device_info name)
{
    T value {};
    device.getInfo(name, &value);
    return value;
}

} // namespace

std::vector<cl::Platform> list_platforms()
{
    // The bindings would ask for the ids even when the count is 0, and a runtime that follows the API answers
    // that call (no list, no count) with CL_INVALID_VALUE: an empty list is asked for its count only.
    cl_uint count = 0;
    cl_int error = ::clGetPlatformIDs(0, nullptr, &count);
    if (error != CL_SUCCESS) throw cl::Error(error, call::get_platform_ids);
    std::vector<cl_platform_id> ids(count);
    // With a count of 0 the second call is skipped, error stays CL_SUCCESS, and an empty list is
    // returned.
    if (count > 0) error = ::clGetPlatformIDs(count, ids.data(), nullptr);
    if (error != CL_SUCCESS) throw cl::Error(error, call::get_platform_ids);
    std::vector<cl::Platform> platforms;
    for (cl_platform_id id : ids)
        platforms.emplace_back(id);
    return platforms;
}

PlatformValues read_platform(const cl::Platform& platform)
{
    // The five queries run in order inside one as_call. The first one that fails ends the read
    // with a clGetPlatformInfo error, so a partly filled PlatformValues is never returned.
    return as_call(call::get_platform_info, [&] {
        PlatformValues values;
        values.profile = platform_text(platform, CL_PLATFORM_PROFILE);
        values.version = platform_text(platform, CL_PLATFORM_VERSION);
        values.name = platform_text(platform, CL_PLATFORM_NAME);
        values.vendor = platform_text(platform, CL_PLATFORM_VENDOR);
        values.extensions = platform_text(platform, CL_PLATFORM_EXTENSIONS);
        return values;
    });
}

std::vector<cl::Device> list_all_devices(const cl::Platform& platform)
{
    // A platform without devices answers CL_DEVICE_NOT_FOUND, which the bindings would turn into an empty
    // list; here it fails the listing like any other code.
    cl_uint count = 0;
    cl_int error = ::clGetDeviceIDs(platform(), CL_DEVICE_TYPE_ALL, 0, nullptr, &count);
    if (error != CL_SUCCESS) throw cl::Error(error, call::get_device_ids);
    std::vector<cl_device_id> ids(count);
    if (count > 0) error = ::clGetDeviceIDs(platform(), CL_DEVICE_TYPE_ALL, count, ids.data(), nullptr);
    if (error != CL_SUCCESS) throw cl::Error(error, call::get_device_ids);
    std::vector<cl::Device> devices;
    for (cl_device_id id : ids)
        devices.emplace_back(id, true); // retained, as the bindings' own listing does
    return devices;
}

DeviceValues read_device(const cl::Device& device)
{
    // Same pattern as read_platform; any failure here carries the call::get_device_info name.
    return as_call(call::get_device_info, [&] {
        DeviceValues values;
        values.name = device_text(device, CL_DEVICE_NAME);
        values.vendor = device_text(device, CL_DEVICE_VENDOR);
        values.device_version = device_text(device, CL_DEVICE_VERSION);
        values.driver_version = device_text(device, CL_DRIVER_VERSION);
        values.extensions = device_text(device, CL_DEVICE_EXTENSIONS);
        values.type = device_number<cl_device_type>(device, CL_DEVICE_TYPE);
        values.available = device_number<cl_bool>(device, CL_DEVICE_AVAILABLE);
        values.compute_units = device_number<cl_uint>(device, CL_DEVICE_MAX_COMPUTE_UNITS);
        values.clock_mhz = device_number<cl_uint>(device, CL_DEVICE_MAX_CLOCK_FREQUENCY);
        values.global_memory = device_number<cl_ulong>(device, CL_DEVICE_GLOBAL_MEM_SIZE);
        values.local_memory = device_number<cl_ulong>(device, CL_DEVICE_LOCAL_MEM_SIZE);
        // The maximum work-group size is a size_t in OpenCL, hence cl::size_type rather than a
        // fixed-width type.
        values.work_group_size = device_number<cl::size_type>(device, CL_DEVICE_MAX_WORK_GROUP_SIZE);
        values.cache_size = device_number<cl_ulong>(device, CL_DEVICE_GLOBAL_MEM_CACHE_SIZE);
        values.cache_line_size = device_number<cl_uint>(device, CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE);
        return values;
    });
}

bool is_sharing_candidate(const cl::Device& device, const char* sharing_extension)
{
    return as_call(call::get_device_info, [&] {
        // The type is checked first, so a device without the CPU bit never has its extensions
        // read. A device that has the bit qualifies when sharing_extension appears anywhere in its
        // extension text.
        if ((device_number<cl_device_type>(device, CL_DEVICE_TYPE) & CL_DEVICE_TYPE_CPU) == 0) return false;
        return device_text(device, CL_DEVICE_EXTENSIONS).find(sharing_extension) != std::string::npos;
    });
}

cl_context create_context_of_all_types()
{
    cl_int error = CL_SUCCESS;
    cl_context context = ::clCreateContextFromType(nullptr, CL_DEVICE_TYPE_ALL, nullptr, nullptr, &error);
    // A context that comes back together with an error is released before the throw, so the caller
    // gets either a context or an exception, never both.
    if (error != CL_SUCCESS) {
        if (context != nullptr) ::clReleaseContext(context);
        throw cl::Error(error, call::create_context_from_type);
    }
    return context;
}

cl_context create_context_on(const std::vector<cl::Device>& devices, const cl_context_properties* properties)
{
    std::vector<cl_device_id> ids;
    for (const cl::Device& device : devices)
        ids.push_back(device());
    cl_int error = CL_SUCCESS;
    cl_context context = ::clCreateContext(
        properties, static_cast<cl_uint>(ids.size()), ids.empty() ? nullptr : ids.data(), nullptr, nullptr, &error);
    if (error != CL_SUCCESS) {
        if (context != nullptr) ::clReleaseContext(context);
        throw cl::Error(error, call::create_context);
    }
    return context;
}

std::vector<cl::Device> devices_of(cl_context context)
{
    return as_call(call::get_context_info, [&] {
        // Borrow the handle: retained here, released again when the wrapper goes.
        const cl::Context borrowed(context, true);
        // The list is read from the context itself, so it holds what the runtime put into the
        // context, not the candidates that were passed in.
        return borrowed.getInfo<CL_CONTEXT_DEVICES>();
    });
}

} // namespace devscout
