/*
 * Makes a folder for this process under the system's temporary path and writes input files below
 * it, so that code which reads by path can be fuzzed; the process id in its name keeps parallel
 * runs apart.
 */
#include "fuzz/support/ScratchFolder.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Fuzzing {

ScratchFolder::ScratchFolder(const std::string& name)
    : root(std::filesystem::temp_directory_path() / ("solar-fuzz-" + name + "-" + std::to_string(::getpid()))) {
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the scratch file " + file.string());
    return file;
}

}  // namespace Fuzzing
