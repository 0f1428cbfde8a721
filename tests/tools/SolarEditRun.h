#pragma once
// Running the built edit tool (SOLAR_EDIT, the path of solar-edit) on a scratch asset root,
// for the checks that a committed file is the build of its command and the tests of those
// commands on scratch files.

#include "tests/engine/assets/AssetRoot.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace Testing {

// The committed assets copied into the root.
inline void CopyAssets(const AssetTesting::AssetRoot& root) {
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
}

// Runs "solar-edit --assets <root> <arguments>" with everything it writes in the root's
// out.txt; its exit status, or -1 when it did not exit.
inline int RunSolarEdit(const AssetTesting::AssetRoot& root, const std::string& arguments) {
    const std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + arguments +
                                " > '" + (root.Path() / "out.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The first line where two texts differ, with both versions of it.
inline std::string FirstDifference(const std::string& committed, const std::string& built) {
    std::istringstream left(committed);
    std::istringstream right(built);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "no difference";
        if (!moreLeft || !moreRight || l != r) {
            return "line " + std::to_string(line) + ":\n  committed: " + l.substr(0, 200) +
                   "\n  built:     " + r.substr(0, 200);
        }
    }
}

}  // namespace Testing
