// The least a device report costs: load the OpenCL runtime, list the platforms and the first platform's
// devices, print their names. bench/devscout.sh compares devscout with this.
#include <CL/cl.h>

#include <cstdio>
#include <vector>

int main() {
  cl_uint platform_count = 0;
  if (clGetPlatformIDs(0, nullptr, &platform_count) != CL_SUCCESS || platform_count == 0) return 1;
  std::vector<cl_platform_id> platforms(platform_count);
  clGetPlatformIDs(platform_count, platforms.data(), nullptr);
  cl_uint device_count = 0;
  if (clGetDeviceIDs(platforms[0], CL_DEVICE_TYPE_ALL, 0, nullptr, &device_count) != CL_SUCCESS) return 1;
  std::vector<cl_device_id> devices(device_count);
  clGetDeviceIDs(platforms[0], CL_DEVICE_TYPE_ALL, device_count, devices.data(), nullptr);
  for (cl_device_id device : devices) {
    char name[256] = {};
    clGetDeviceInfo(device, CL_DEVICE_NAME, sizeof name - 1, name, nullptr);
    std::printf("%s\n", name);
  }
  return 0;
}
