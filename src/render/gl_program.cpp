/*
 * Builds a shader program from two source bodies by putting the version header before each,
 * compiling both and linking them. Each failing step logs the driver's message, frees what it had
 * created and makes build() return false. The object takes over the new program only after a
 * successful link.
 */
#include "render/gl_program.hpp"

#include <vector>

#include "engine/core/log.hpp"

namespace tombola::render {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the string made from it below is terminated even when the log is
    // empty.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    // Line breaks become spaces to keep the message on one log line.
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Returns 0 on failure, with the shader already deleted; `name` serves only the error message.
GLuint compile(GLenum kind, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Log::error("render: the " + std::string(name) +
                           (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                           " shader did not compile: " + infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string GlProgram::header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                  "sampler2DArray;\n"
                : "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody, bool gles) {
    const std::string head = header(gles);
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertexBody), name);
    // Skipped when the vertex shader failed, so one build logs one error.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, head + std::string(fragmentBody), name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps attached shaders alive until the program goes, so they need no further tracking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Log::error("render: the " + std::string(name) +
                           " shaders did not link: " + infoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    // A failed rebuild leaves the earlier program in use. After a successful one, uniform
    // locations must be asked for again.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

}  // namespace tombola::render
