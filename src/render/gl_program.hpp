#pragma once
// A linked shader program. Sources are written without a version line, in the
// part of GLSL that both 3.30 core and ES 3.00 accept; the header is added
// here, so a GLES build only changes `kHeader`.

#include <string>
#include <string_view>

#include "render/gl.hpp"

namespace tombola::render {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and one log line with the compiler's words) on failure.
    // `gles` compiles with the GLSL ES 3.00 header instead (drivers with
    // ES 3 compatibility accept it on desktop too, which is how it is checked).
    bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
#ifdef __EMSCRIPTEN__
               bool gles = true);  // WebGL 2 takes GLSL ES 3.00 only
#else
               bool gles = false);
#endif
    [[nodiscard]] bool ready() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    [[nodiscard]] GLint uniform(const char* name) const {
        return glGetUniformLocation(program_, name);
    }

    static std::string header(bool gles);

  private:
    GLuint program_ = 0;
};

}  // namespace tombola::render
