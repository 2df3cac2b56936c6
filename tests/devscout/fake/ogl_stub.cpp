// The test build's OpenGL side: what is current comes from the scenario (see fake_opencl.cpp), so
// creating and releasing a context has nothing to do.
#include "ogl.hpp"

void create_ogl_context() { }
void destroy_ogl_context() { }
