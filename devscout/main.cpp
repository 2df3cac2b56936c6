// devscout: prints the OpenCL platforms and the first platform's devices, once under a plain context and
// once under a context shared with OpenGL. Every section stands alone: a failure ends its section with an
// error line and the next section follows.
#include "cl_bindings.hpp"
#include "memory_probe.hpp"
#include "ogl.hpp"
#include "opencl_queries.hpp"
#include "output.hpp"
#include "platform.hpp"
#include "report.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace devscout;

std::uint32_t cpu_memory = 0;        // MiB, from the memory probe
std::vector<cl::Platform> platforms; // in the order OpenCL lists them
std::vector<cl::Device> devices;     // what the next context section lists
cl_context context = nullptr;        // the last context created; none is ever released

namespace {

void write_failure(const cl::Error& error)
{
    write_line(opencl_error_line(error.what(), error.err()));
}

} // namespace

void init_platform()
{
    try {
        platforms = list_platforms();
        write_line(platform_count_line(platforms.size()));
        write_line("");
        for (std::size_t p = 0; p < platforms.size(); ++p) {
            write_line(platform_header(p));
            write_lines(platform_value_lines(read_platform(platforms[p])));
            if (p == 0) devices = list_all_devices(platforms[0]);
            write_line("");
        }
        write_line("");
    } catch (const cl::Error& error) {
        write_failure(error);
    } catch (...) {
        write_line(unknown_error_line());
    }
}

void init(bool gl_shared)
{
    try {
        if (platforms.empty()) return;
        const char* label = plain_context_label;
        if (!gl_shared) {
            context = create_context_of_all_types();
        } else {
            const std::vector<cl_context_properties> properties = gl_shared_context_properties(platforms[0]());
            std::vector<cl::Device> candidates;
            for (const cl::Device& device : devices)
                if (is_sharing_candidate(device, gl_sharing_extension())) candidates.push_back(device);
            context = create_context_on(candidates, properties.data());
            devices.clear();
            devices = devices_of(context);
            label = shared_context_label;
        }
        write_line(label);
        write_line(device_count_line(devices.size()));
        write_line("");
        for (std::size_t d = 0; d < devices.size(); ++d) {
            const DeviceValues values = read_device(devices[d]);
            write_lines(device_block(d, values, cpu_memory));
        }
    } catch (const cl::Error& error) {
        write_failure(error);
    } catch (...) {
        write_line(unknown_error_line());
    }
}

int main(int argc, char** argv)
{
    silence_standard_error();
    cpu_memory = probe_memory_mb();
    if (argc > 1 && std::strcmp(argv[1], "-version") == 0) write_lines(version_banner(__DATE__, __TIME__));
    init_platform();
    init(false);
    create_ogl_context();
    init(true);
    destroy_ogl_context();
    return 0;
}
