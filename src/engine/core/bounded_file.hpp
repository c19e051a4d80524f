#pragma once
// Reads a whole file that came from the user (a settings file, a recorded
// voice clip) without trusting what is at the path: only a regular file is
// read (a folder, a device or a pipe is refused at once, never waited on), up
// to a size limit, and every failure is a reason, never a throw.

#include <cstddef>
#include <filesystem>
#include <string>

namespace tombola::engine {

class BoundedFile {
  public:
    struct Result {
        std::string bytes;
        std::string error;     // empty on success
        bool missing = false;  // nothing at the path (error is set too)

        [[nodiscard]] bool ok() const { return error.empty(); }
    };

    static Result read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace tombola::engine
