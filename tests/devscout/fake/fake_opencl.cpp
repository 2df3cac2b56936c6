// A stand-in for the OpenCL loader, driven by a scenario file named by DEVSCOUT_FAKE_SCENARIO, so that
// devscout's whole report can be checked on machines of any shape. Scenario lines:
//
//   platform                     starts a platform; the keys that follow set its values
//   device                       starts a device of the current platform; the keys that follow set its values
//                                (a platform without any answers its device listing with CL_DEVICE_NOT_FOUND)
//   <key> <value>                the value is everything after the single blank, kept as it stands;
//                                "\0" stands for a NUL and "\\" for a backslash
//   fail <call> <index> <code> [handle]
//                                call number <index> (from 0) of that entry point returns <code>; with
//                                "handle", a failing context creation still hands out a context
//   oversize <call> <index>      that call answers a size query with the largest size_t
//   context_devices <i> ...      the shared context holds these devices of platform 0, whatever it is
//                                given (as a share group brings its own devices)
//   gl current                   an OpenGL context is current (eglGetCurrentContext/Display answer)
//   chatty                       the platform listing writes a line to standard error, as some drivers do
//   memory <bytes>               read by the test build's memory command (fake/memory_command.cpp), not here
//
// Platform keys: profile version name vendor extensions. Device keys: name vendor version driver
// extensions type available compute_units clock global_memory local_memory work_group_size cache_size
// cache_line_size. Numbers may be written in hex (0x...).
//
// When DEVSCOUT_FAKE_TRACE names a file, every call appends a line to it; the first platform listing also
// notes where descriptors 0 to 2 lead ("descriptors 0=... 1=... 2=...").
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>
#include <CL/cl_gl.h>
#include <EGL/egl.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Values = std::map<cl_uint, std::string>; // query -> the bytes it answers

struct Platform {
    Values values;
};

struct Device {
    std::size_t platform = 0;
    Values values;
    cl_device_type type() const
    {
        cl_device_type type = 0;
        std::memcpy(&type, values.at(CL_DEVICE_TYPE).data(), sizeof type);
        return type;
    }
};

struct Context {
    std::vector<std::size_t> devices;
    int references = 1;
};

struct Failure {
    std::string call;
    long index = 0;
    cl_int code = CL_SUCCESS;
    bool hands_out_context = false;
    bool oversize = false;
};

struct Scenario {
    std::vector<Platform> platforms;
    std::vector<Device> devices;
    std::vector<Failure> failures;
    bool has_context_devices = false;
    std::vector<std::size_t> context_devices;
    bool gl_current = false;
    bool chatty = false;
};

// Contexts are never freed while the process runs, so handles stay valid; a fixed pool keeps them off the heap.
Context context_pool[64];
std::size_t contexts_made = 0;

std::string text_value(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '0' || text[i + 1] == '\\')) {
            bytes += text[i + 1] == '0' ? '\0' : '\\';
            ++i;
        } else {
            bytes += text[i];
        }
    }
    return bytes + '\0';
}

template <class T>
std::string number_value(const std::string& text)
{
    const T value = static_cast<T>(std::strtoull(text.c_str(), nullptr, 0));
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

Values default_platform()
{
    return {
        {CL_PLATFORM_PROFILE, text_value("FULL_PROFILE")},
        {CL_PLATFORM_VERSION, text_value("OpenCL 1.2 Fake")},
        {CL_PLATFORM_NAME, text_value("Fake Platform")},
        {CL_PLATFORM_VENDOR, text_value("Fake Vendor")},
        {CL_PLATFORM_EXTENSIONS, text_value("cl_khr_icd")},
    };
}

Values default_device()
{
    return {
        {CL_DEVICE_NAME, text_value("Fake CPU")},
        {CL_DEVICE_VENDOR, text_value("Fake Vendor")},
        {CL_DEVICE_VERSION, text_value("OpenCL 1.2 Fake")},
        {CL_DRIVER_VERSION, text_value("1.0")},
        {CL_DEVICE_EXTENSIONS, text_value("cl_khr_icd cl_khr_fp64")},
        {CL_DEVICE_TYPE, number_value<cl_device_type>("2")},
        {CL_DEVICE_AVAILABLE, number_value<cl_bool>("1")},
        {CL_DEVICE_MAX_COMPUTE_UNITS, number_value<cl_uint>("4")},
        {CL_DEVICE_MAX_CLOCK_FREQUENCY, number_value<cl_uint>("2400")},
        {CL_DEVICE_GLOBAL_MEM_SIZE, number_value<cl_ulong>("4294967296")},
        {CL_DEVICE_LOCAL_MEM_SIZE, number_value<cl_ulong>("32768")},
        {CL_DEVICE_MAX_WORK_GROUP_SIZE, number_value<std::size_t>("1024")},
        {CL_DEVICE_GLOBAL_MEM_CACHE_SIZE, number_value<cl_ulong>("262144")},
        {CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE, number_value<cl_uint>("64")},
    };
}

bool set_platform_value(Values& values, const std::string& key, const std::string& text)
{
    static const std::map<std::string, cl_uint> keys {
        {"profile", CL_PLATFORM_PROFILE},
        {"version", CL_PLATFORM_VERSION},
        {"name", CL_PLATFORM_NAME},
        {"vendor", CL_PLATFORM_VENDOR},
        {"extensions", CL_PLATFORM_EXTENSIONS},
    };
    auto found = keys.find(key);
    if (found == keys.end()) return false;
    values[found->second] = text_value(text);
    return true;
}

bool set_device_value(Values& values, const std::string& key, const std::string& text)
{
    static const std::map<std::string, cl_uint> texts {
        {"name", CL_DEVICE_NAME},
        {"vendor", CL_DEVICE_VENDOR},
        {"version", CL_DEVICE_VERSION},
        {"driver", CL_DRIVER_VERSION},
        {"extensions", CL_DEVICE_EXTENSIONS},
    };
    if (auto found = texts.find(key); found != texts.end()) {
        values[found->second] = text_value(text);
        return true;
    }
    if (key == "type")
        values[CL_DEVICE_TYPE] = number_value<cl_device_type>(text);
    else if (key == "available")
        values[CL_DEVICE_AVAILABLE] = number_value<cl_bool>(text);
    else if (key == "compute_units")
        values[CL_DEVICE_MAX_COMPUTE_UNITS] = number_value<cl_uint>(text);
    else if (key == "clock")
        values[CL_DEVICE_MAX_CLOCK_FREQUENCY] = number_value<cl_uint>(text);
    else if (key == "global_memory")
        values[CL_DEVICE_GLOBAL_MEM_SIZE] = number_value<cl_ulong>(text);
    else if (key == "local_memory")
        values[CL_DEVICE_LOCAL_MEM_SIZE] = number_value<cl_ulong>(text);
    else if (key == "work_group_size")
        values[CL_DEVICE_MAX_WORK_GROUP_SIZE] = number_value<std::size_t>(text);
    else if (key == "cache_size")
        values[CL_DEVICE_GLOBAL_MEM_CACHE_SIZE] = number_value<cl_ulong>(text);
    else if (key == "cache_line_size")
        values[CL_DEVICE_GLOBAL_MEM_CACHELINE_SIZE] = number_value<cl_uint>(text);
    else
        return false;
    return true;
}

// A scenario the fake cannot read ends the process with a status the tests notice, rather than producing
// a report of some other machine.
[[noreturn]] void bad_scenario(const std::string& line)
{
    std::fprintf(stdout, "fake OpenCL: cannot read scenario line: %s\n", line.c_str());
    std::fflush(stdout);
    std::_Exit(70);
}

Scenario load_scenario()
{
    Scenario scenario;
    const char* path = std::getenv("DEVSCOUT_FAKE_SCENARIO");
    if (path == nullptr) return scenario;
    std::ifstream file(path);
    if (!file) bad_scenario(std::string("(no file) ") + path);
    enum { none, platform, device } section = none;
    for (std::string line; std::getline(file, line);) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::size_t blank = line.find(' ', start);
        const std::string key = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::istringstream words(value);
        if (key == "platform") {
            scenario.platforms.push_back({default_platform()});
            section = platform;
        } else if (key == "device") {
            if (scenario.platforms.empty()) bad_scenario(line);
            scenario.devices.push_back({scenario.platforms.size() - 1, default_device()});
            section = device;
        } else if (key == "fail" || key == "oversize") {
            Failure failure;
            failure.oversize = key == "oversize";
            words >> failure.call >> failure.index;
            if (!failure.oversize) words >> failure.code;
            std::string extra;
            words >> extra;
            failure.hands_out_context = extra == "handle";
            if (!words && !words.eof()) bad_scenario(line);
            scenario.failures.push_back(failure);
        } else if (key == "context_devices") {
            scenario.has_context_devices = true;
            for (std::size_t index; words >> index;)
                scenario.context_devices.push_back(index);
        } else if (key == "gl") {
            scenario.gl_current = value == "current";
        } else if (key == "chatty") {
            scenario.chatty = true;
        } else if (key == "memory") {
            // read by the test build's memory command
        } else if (section == platform && set_platform_value(scenario.platforms.back().values, key, value)) {
        } else if (section == device && set_device_value(scenario.devices.back().values, key, value)) {
        } else {
            bad_scenario(line);
        }
    }
    return scenario;
}

const Scenario& scenario()
{
    static const Scenario loaded = load_scenario();
    return loaded;
}

// The trace file stays open from the first call to the end, as a driver's own files do.
void trace(const std::string& line)
{
    static FILE* const file = [] {
        const char* path = std::getenv("DEVSCOUT_FAKE_TRACE");
        return path == nullptr ? nullptr : std::fopen(path, "a");
    }();
    if (file == nullptr) return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
}

// Where descriptors 0 to 2 lead when the first call comes, as a driver loaded into devscout finds them.
std::string standard_descriptors()
{
    std::string text = "descriptors";
    for (int fd = 0; fd <= 2; ++fd) {
        char target[256];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        text += " " + std::to_string(fd) + "=" + (length < 0 ? std::string("closed") : std::string(target, length));
    }
    return text;
}

std::string hex(std::uintptr_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(value));
    return buffer;
}

// Counts the calls of each entry point and tells whether this one was chosen to fail.
const Failure* injected(const char* call)
{
    static std::map<std::string, long> calls;
    const long index = calls[call]++;
    for (const Failure& failure : scenario().failures)
        if (failure.call == call && failure.index == index) return &failure;
    return nullptr;
}

// Handles are the address of an entry + 1 so that a null or foreign handle is never mistaken for one.
cl_platform_id platform_handle(std::size_t index)
{
    return reinterpret_cast<cl_platform_id>(index + 1);
}
cl_device_id device_handle(std::size_t index)
{
    return reinterpret_cast<cl_device_id>(index + 1);
}
cl_context context_handle(std::size_t index)
{
    return reinterpret_cast<cl_context>(index + 1);
}

bool platform_index(cl_platform_id handle, std::size_t& index)
{
    index = reinterpret_cast<std::uintptr_t>(handle) - 1;
    return handle != nullptr && index < scenario().platforms.size();
}
bool device_index(cl_device_id handle, std::size_t& index)
{
    index = reinterpret_cast<std::uintptr_t>(handle) - 1;
    return handle != nullptr && index < scenario().devices.size();
}
bool context_index(cl_context handle, std::size_t& index)
{
    index = reinterpret_cast<std::uintptr_t>(handle) - 1;
    return handle != nullptr && index < contexts_made;
}

cl_int answer(const Failure* failure, const std::string& bytes, size_t size, void* value, size_t* size_ret)
{
    if (failure != nullptr && failure->oversize) {
        if (size_ret != nullptr) *size_ret = SIZE_MAX;
        return CL_SUCCESS;
    }
    if (value != nullptr && size < bytes.size()) return CL_INVALID_VALUE;
    if (value != nullptr) std::memcpy(value, bytes.data(), bytes.size());
    if (size_ret != nullptr) *size_ret = bytes.size();
    return CL_SUCCESS;
}

// The listing calls' argument checks, as the API states them: neither a list nor a count asked for, or a
// list of zero entries, is CL_INVALID_VALUE.
template <class T>
cl_int list(const std::vector<T>& items, cl_uint entries, T* out, cl_uint* count)
{
    if (out == nullptr && count == nullptr) return CL_INVALID_VALUE;
    if (out != nullptr && entries == 0) return CL_INVALID_VALUE;
    for (std::size_t i = 0; out != nullptr && i < items.size() && i < entries; ++i)
        out[i] = items[i];
    if (count != nullptr) *count = static_cast<cl_uint>(items.size());
    return CL_SUCCESS;
}

std::vector<std::size_t> devices_of_type(std::size_t platform, cl_device_type type)
{
    std::vector<std::size_t> found;
    for (std::size_t d = 0; d < scenario().devices.size(); ++d) {
        const Device& device = scenario().devices[d];
        if (device.platform == platform && (type == CL_DEVICE_TYPE_ALL || (device.type() & type) != 0))
            found.push_back(d);
    }
    return found;
}

cl_context make_context(const std::vector<std::size_t>& devices)
{
    if (contexts_made == std::size(context_pool)) return nullptr;
    context_pool[contexts_made] = Context {devices, 1};
    return context_handle(contexts_made++);
}

// Reads the properties of a context creation: the platform they name (platform 0 without one) and
// whether an OpenGL context pair, when given, is the one that is current.
cl_int read_properties(const cl_context_properties* properties, std::size_t& platform, std::string& seen)
{
    platform = 0;
    if (properties == nullptr) return CL_SUCCESS;
    const bool gl = scenario().gl_current;
    for (const cl_context_properties* p = properties; *p != 0; p += 2) {
        seen += " " + hex(static_cast<std::uintptr_t>(p[0])) + "=" + hex(static_cast<std::uintptr_t>(p[1]));
        switch (p[0]) {
        case CL_CONTEXT_PLATFORM:
            if (!platform_index(reinterpret_cast<cl_platform_id>(p[1]), platform)) return CL_INVALID_PLATFORM;
            break;
        case CL_GL_CONTEXT_KHR:
            if (p[1] != (gl ? 0xC0 : 0)) return CL_INVALID_GL_SHAREGROUP_REFERENCE_KHR;
            break;
        case CL_EGL_DISPLAY_KHR:
            if (p[1] != (gl ? 0xD0 : 0)) return CL_INVALID_GL_SHAREGROUP_REFERENCE_KHR;
            break;
        default:
            return CL_INVALID_PROPERTY;
        }
    }
    return CL_SUCCESS;
}

} // namespace

extern "C" {

CL_API_ENTRY cl_int CL_API_CALL clGetPlatformIDs(cl_uint entries, cl_platform_id* platforms, cl_uint* count)
{
    static bool first_call = true;
    if (first_call) {
        first_call = false;
        trace(standard_descriptors()); // taken before the trace file has a number of its own
    }
    trace("clGetPlatformIDs");
    if (scenario().chatty) std::fputs("fake driver: listing platforms\n", stderr);
    if (const Failure* failure = injected("clGetPlatformIDs")) return failure->code;
    std::vector<cl_platform_id> handles;
    for (std::size_t p = 0; p < scenario().platforms.size(); ++p)
        handles.push_back(platform_handle(p));
    return list(handles, entries, platforms, count);
}

CL_API_ENTRY cl_int CL_API_CALL clGetPlatformInfo(
    cl_platform_id platform, cl_platform_info name, size_t size, void* value, size_t* size_ret)
{
    std::size_t index = 0;
    const bool known = platform_index(platform, index);
    trace("clGetPlatformInfo platform=" + std::to_string(index) + " param=" + hex(name));
    const Failure* failure = injected("clGetPlatformInfo");
    if (failure != nullptr && !failure->oversize) return failure->code;
    if (!known) return CL_INVALID_PLATFORM;
    const Values& values = scenario().platforms[index].values;
    auto found = values.find(name);
    if (found == values.end()) return CL_INVALID_VALUE;
    return answer(failure, found->second, size, value, size_ret);
}

CL_API_ENTRY cl_int CL_API_CALL clGetDeviceIDs(
    cl_platform_id platform, cl_device_type type, cl_uint entries, cl_device_id* devices, cl_uint* count)
{
    trace("clGetDeviceIDs");
    if (const Failure* failure = injected("clGetDeviceIDs")) return failure->code;
    std::size_t index = 0;
    if (!platform_index(platform, index)) return CL_INVALID_PLATFORM;
    std::vector<cl_device_id> handles;
    for (std::size_t d : devices_of_type(index, type))
        handles.push_back(device_handle(d));
    if (handles.empty()) return CL_DEVICE_NOT_FOUND;
    return list(handles, entries, devices, count);
}

CL_API_ENTRY cl_int CL_API_CALL clGetDeviceInfo(
    cl_device_id device, cl_device_info name, size_t size, void* value, size_t* size_ret)
{
    std::size_t index = 0;
    const bool known = device_index(device, index);
    trace("clGetDeviceInfo device=" + std::to_string(index) + " param=" + hex(name));
    const Failure* failure = injected("clGetDeviceInfo");
    if (failure != nullptr && !failure->oversize) return failure->code;
    if (!known) return CL_INVALID_DEVICE;
    const Values& values = scenario().devices[index].values;
    auto found = values.find(name);
    if (found == values.end()) return CL_INVALID_VALUE;
    return answer(failure, found->second, size, value, size_ret);
}

CL_API_ENTRY cl_context CL_API_CALL clCreateContextFromType(const cl_context_properties* properties,
    cl_device_type type, void(CL_CALLBACK*)(const char*, const void*, size_t, void*), void*, cl_int* error)
{
    std::size_t platform = 0;
    std::string seen;
    cl_int status = read_properties(properties, platform, seen);
    trace("clCreateContextFromType properties" + (properties ? seen : std::string(" none")));
    const Failure* failure = injected("clCreateContextFromType");
    cl_context context = nullptr;
    if (failure != nullptr) {
        status = failure->code;
        if (failure->hands_out_context) context = make_context({});
    } else if (status == CL_SUCCESS) {
        if (scenario().platforms.empty()) {
            status = CL_INVALID_PLATFORM;
        } else {
            const std::vector<std::size_t> devices = devices_of_type(platform, type);
            status = devices.empty() ? CL_DEVICE_NOT_FOUND : CL_SUCCESS;
            if (status == CL_SUCCESS && (context = make_context(devices)) == nullptr) status = CL_OUT_OF_HOST_MEMORY;
        }
    }
    if (error != nullptr) *error = status;
    if (context != nullptr) trace("context " + hex(reinterpret_cast<std::uintptr_t>(context)) + " made");
    return context;
}

CL_API_ENTRY cl_context CL_API_CALL clCreateContext(const cl_context_properties* properties, cl_uint count,
    const cl_device_id* devices, void(CL_CALLBACK*)(const char*, const void*, size_t, void*), void*, cl_int* error)
{
    std::size_t platform = 0;
    std::string seen;
    cl_int status = read_properties(properties, platform, seen);
    std::string given;
    for (cl_uint i = 0; devices != nullptr && i < count; ++i)
        given += " " + std::to_string(reinterpret_cast<std::uintptr_t>(devices[i]) - 1);
    trace("clCreateContext properties" + (properties ? seen : std::string(" none")) + " devices" +
        (devices ? given : std::string(" null")));
    const Failure* failure = injected("clCreateContext");
    cl_context context = nullptr;
    if (failure != nullptr) {
        status = failure->code;
        if (failure->hands_out_context) context = make_context({});
    } else if (status == CL_SUCCESS) {
        std::vector<std::size_t> members;
        if (scenario().has_context_devices) {
            members = scenario().context_devices;
        } else if (count == 0 || devices == nullptr) {
            status = CL_INVALID_VALUE;
        } else {
            for (cl_uint i = 0; i < count && status == CL_SUCCESS; ++i) {
                std::size_t index = 0;
                if (!device_index(devices[i], index) || scenario().devices[index].platform != platform)
                    status = CL_INVALID_DEVICE;
                members.push_back(index);
            }
        }
        if (status == CL_SUCCESS && (context = make_context(members)) == nullptr) status = CL_OUT_OF_HOST_MEMORY;
    }
    if (error != nullptr) *error = status;
    if (context != nullptr) trace("context " + hex(reinterpret_cast<std::uintptr_t>(context)) + " made");
    return context;
}

CL_API_ENTRY cl_int CL_API_CALL clGetContextInfo(
    cl_context context, cl_context_info name, size_t size, void* value, size_t* size_ret)
{
    trace("clGetContextInfo param=" + hex(name));
    const Failure* failure = injected("clGetContextInfo");
    if (failure != nullptr && !failure->oversize) return failure->code;
    std::size_t index = 0;
    if (!context_index(context, index)) return CL_INVALID_CONTEXT;
    std::vector<cl_device_id> handles;
    for (std::size_t d : context_pool[index].devices)
        handles.push_back(device_handle(d));
    std::string bytes(reinterpret_cast<const char*>(handles.data()), handles.size() * sizeof(cl_device_id));
    if (name == CL_CONTEXT_DEVICES) return answer(failure, bytes, size, value, size_ret);
    if (name == CL_CONTEXT_NUM_DEVICES) {
        const cl_uint count = static_cast<cl_uint>(handles.size());
        return answer(failure, std::string(reinterpret_cast<const char*>(&count), sizeof count), size, value, size_ret);
    }
    return CL_INVALID_VALUE;
}

CL_API_ENTRY cl_int CL_API_CALL clRetainContext(cl_context context)
{
    std::size_t index = 0;
    if (!context_index(context, index)) return CL_INVALID_CONTEXT;
    ++context_pool[index].references;
    return CL_SUCCESS;
}

CL_API_ENTRY cl_int CL_API_CALL clReleaseContext(cl_context context)
{
    std::size_t index = 0;
    if (!context_index(context, index) || context_pool[index].references == 0) return CL_INVALID_CONTEXT;
    if (--context_pool[index].references == 0)
        trace("context " + hex(reinterpret_cast<std::uintptr_t>(context)) + " released");
    return CL_SUCCESS;
}

CL_API_ENTRY cl_int CL_API_CALL clRetainDevice(cl_device_id device)
{
    std::size_t index = 0;
    return device_index(device, index) ? CL_SUCCESS : CL_INVALID_DEVICE;
}

CL_API_ENTRY cl_int CL_API_CALL clReleaseDevice(cl_device_id device)
{
    std::size_t index = 0;
    return device_index(device, index) ? CL_SUCCESS : CL_INVALID_DEVICE;
}

// The bindings' default command queue is released at exit; devscout never makes one.
CL_API_ENTRY cl_int CL_API_CALL clReleaseCommandQueue(cl_command_queue)
{
    return CL_INVALID_COMMAND_QUEUE;
}

// What EGL says is current: a fixed pair when the scenario has an OpenGL context, none otherwise.
EGLContext eglGetCurrentContext(void)
{
    return scenario().gl_current ? reinterpret_cast<EGLContext>(0xC0) : EGL_NO_CONTEXT;
}

EGLDisplay eglGetCurrentDisplay(void)
{
    return scenario().gl_current ? reinterpret_cast<EGLDisplay>(0xD0) : EGL_NO_DISPLAY;
}

} // extern "C"
