// An off-screen OpenGL context, current on the calling thread, so that an OpenCL context can be shared
// with it. Neither call reports anything: without OpenGL no context is current.
#pragma once

void create_ogl_context();
void destroy_ogl_context();
