#pragma once
// A folder of the system's temporary space for a fuzz target that reads files by path: made
// empty at the first call, removed when the process ends.

#include <filesystem>
#include <string>

namespace Fuzzing {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // Writes the bytes to the file at the relative path (its folders made), replacing it.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path root;
};

}  // namespace Fuzzing
