/*
 * Gives an instance its own empty directory, which tests fill and read back through relative
 * paths.
 */
#pragma once
// A scratch asset root under the build directory, removed with the fixture.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace AssetTesting {

class AssetRoot {
public:
    AssetRoot() {
        static int counter = 0;
        // The process id separates test programs running at the same time, the counter separates
        // roots within one program, as in 4711-1 and 4711-2.
        path = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" /
               (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so leftovers of an earlier run must go first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~AssetRoot() {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    AssetRoot(const AssetRoot&) = delete;
    AssetRoot& operator=(const AssetRoot&) = delete;

    const std::filesystem::path& Path() const { return path; }

    void Write(std::string_view relative, std::string_view text) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Read(std::string_view relative) const {
        std::ifstream in(path / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path;
};

}  // namespace AssetTesting
