/*
 * Turns a pair of GLSL sources into a linked program, or into a message that says which step
 * failed. Each stage goes through compile, the two shaders are then linked, and infoLog fetches
 * the driver's text for whichever step fails. Every failure path deletes the GL objects created so
 * far and returns 0, so the caller owns only a finished program.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace zelk {

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The buffer starts zeroed and is one byte longer than asked for, so the text is terminated even
  // when the driver reports length 0.
  std::vector<char> text(size_t(std::max(length, 1)) + 1, 0);
  if (program) glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
  else glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
  std::string s = text.data();
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "no log from the driver" : s;
}

GLuint compile(const std::string& name, GLenum stage, const char* source, std::string& error) {
  GLuint s = glCreateShader(stage);
  if (!s) {
    error = "shader \"" + name + "\": the driver could not create a shader object";
    return 0;
  }
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = "shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " stage) failed to compile: " + infoLog(s, false);
    // The log has to be read before this, since it goes with the shader.
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint buildGlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader attached to a program is only marked for deletion here; GL frees it when the program
  // itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader \"" + name + "\" failed to link: " + infoLog(p, true);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace zelk
