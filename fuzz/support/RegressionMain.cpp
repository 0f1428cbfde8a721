// The unit-test side of FuzzCheck.h: one test per file of the target's regressions/ and
// seeds/ folders (SOLAR_FUZZ_REGRESSIONS, SOLAR_FUZZ_SEEDS), plus the empty input. A broken property, or any
// exception that escapes the target, fails the case.

#include "fuzz/support/FuzzCheck.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzzing {

// Throwing unwinds the target, so its locals are destroyed and the remaining cases still run. It
// must not return, because the code after a failed FuzzCheck counts on the property.
void FuzzFail(const std::string& what) { throw FuzzFailure(what); }

void QuietLog() {}  // a test shows what the code under test logged when a case fails

namespace {

class FuzzCase : public ::testing::Test {
public:
    explicit FuzzCase(std::string input) : bytes(std::move(input)) {}
    void TestBody() override {
        // Declared outside the try, so it is still in place while the handlers below report.
        Engine::LogCapture quiet;
        // FuzzFailure is itself a std::exception, so its handler has to stand first, or a broken
        // property would be reported as an escaped exception.
        try {
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        } catch (const FuzzFailure& failure) {
            ADD_FAILURE() << "property broken: " << failure.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "an exception escaped: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "an unknown exception escaped";
        }
    }

private:
    std::string bytes;
};

std::string TestName(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::string name = folder.filename().string() + "_" + file.lexically_relative(folder).generic_string();
    // The lambda takes unsigned char because isalnum is undefined for negative values. A file
    // a/b-1.png under seeds becomes seeds_a_b_1_png.
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

// GoogleTest calls the factory when the case runs and deletes what it returns. The lambda keeps
// the bytes and gives each FuzzCase a copy, so a repeated run gets the same input.
void Register(const std::string& name, std::string bytes) {
    ::testing::RegisterTest(SOLAR_FUZZ_NAME, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [bytes = std::move(bytes)]() -> ::testing::Test* { return new FuzzCase(bytes); });
}

}  // namespace

}  // namespace Fuzzing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Fuzzing::Register("EmptyInput", std::string());
    for (const char* folderText : {SOLAR_FUZZ_REGRESSIONS, SOLAR_FUZZ_SEEDS}) {
        std::filesystem::path folder(folderText);
        // With the error code a missing folder is skipped; the recursive iterator below would
        // throw on it.
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        // Directory iteration has no set order; sorting registers the cases in the same order on
        // each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            Fuzzing::Register(Fuzzing::TestName(folder, file),
                              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
    return RUN_ALL_TESTS();
}
