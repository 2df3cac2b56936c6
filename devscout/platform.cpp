#include "platform.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#if defined(__APPLE__)
#include <OpenCL/cl_gl_ext.h>
#include <OpenGL/OpenGL.h>
#else
#include <CL/cl_gl.h>
#include <EGL/egl.h>
#endif

namespace devscout {

#if defined(__APPLE__)

const char* gl_sharing_extension()
{
    return "cl_APPLE_gl_sharing";
}

std::vector<cl_context_properties> gl_shared_context_properties(cl_platform_id platform)
{
    return {
        CL_CONTEXT_PLATFORM,
        reinterpret_cast<cl_context_properties>(platform),
        CL_CONTEXT_PROPERTY_USE_CGL_SHAREGROUP_APPLE,
        reinterpret_cast<cl_context_properties>(CGLGetShareGroup(CGLGetCurrentContext())),
        0,
    };
}

#else

const char* gl_sharing_extension()
{
    return "cl_khr_gl_sharing";
}

std::vector<cl_context_properties> gl_shared_context_properties(cl_platform_id platform)
{
    return {
        CL_CONTEXT_PLATFORM,
        reinterpret_cast<cl_context_properties>(platform),
        CL_GL_CONTEXT_KHR,
        reinterpret_cast<cl_context_properties>(eglGetCurrentContext()),
        CL_EGL_DISPLAY_KHR,
        reinterpret_cast<cl_context_properties>(eglGetCurrentDisplay()),
        0,
    };
}

#endif

void silence_standard_error()
{
    // A descriptor 0 or 1 that the caller left closed is filled first: the descriptor opened below, or later a
    // driver's file, would otherwise take its number, and the report would then go into that file.
    // open() takes the lowest free number, which is fd itself once the ones below it are open.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO})
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    const int null_device = ::open("/dev/null", O_WRONLY);
    if (null_device < 0) return;
    if (null_device != STDERR_FILENO) {
        ::dup2(null_device, STDERR_FILENO);
        ::close(null_device);
    }
}

} // namespace devscout
