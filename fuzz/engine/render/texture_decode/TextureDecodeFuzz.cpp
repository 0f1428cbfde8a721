// Texture pictures, as PNG bytes (the app's pictures are PNG files). Whatever follows the PNG
// signature: a picture that decodes has a size and exactly four bytes per pixel; one that
// does not leaves an error and the texture as it was. Bytes of other kinds are left out: the
// system's JPEG decoder writes past a table of its own on some broken Huffman tables, which
// is not ours to mend. So are PNG chunks whose length runs past the end of the bytes: the
// decoder grows its buffer to the length first (up to 2 GB), past the fuzzer's memory limit.

#include "fuzz/support/FuzzCheck.h"

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return 0;
    for (size_t at = sizeof kSignature; at + 8 <= size;) {
        const size_t length = (size_t{data[at]} << 24) | (size_t{data[at + 1]} << 16) | (size_t{data[at + 2]} << 8) |
                              size_t{data[at + 3]};
        if (length > size - at - 8) return 0;
        at += 12 + length;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Engine::Texture2D texture(2, 3);
    const uint64_t version = texture.Version();
    std::string error;
    if (texture.Decode(bytes, error)) {
        Fuzzing::FuzzCheck(texture.Width() > 0 && texture.Height() > 0, "a decoded picture without a size");
        Fuzzing::FuzzCheck(texture.Pixels().size() == static_cast<size_t>(texture.Width()) *
                                                           static_cast<size_t>(texture.Height()) * 4,
                           "the pixels do not fill the picture");
        Fuzzing::FuzzCheck(texture.Version() != version, "a decoded picture keeps its old version");
    } else {
        Fuzzing::FuzzCheck(!error.empty(), "a failed decode without an error");
        Fuzzing::FuzzCheck(texture.Width() == 2 && texture.Height() == 3 && texture.Pixels().size() == 24,
                           "a failed decode changed the picture");
    }
    return 0;
}
