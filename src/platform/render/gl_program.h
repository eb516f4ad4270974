#pragma once
// Compiling and linking GLSL ES 3.00 programs with readable errors. Needs a current GL context.
#include <string>

#include <epoxy/gl.h>

namespace zelk {

// A linked program, or 0 with `error` naming the program, the stage and the driver's log.
GLuint buildGlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string& error);

}  // namespace zelk
