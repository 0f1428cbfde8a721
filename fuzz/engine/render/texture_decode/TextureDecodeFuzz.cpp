// Texture pictures (PNG, JPEG). Whatever the bytes: a picture that decodes has a size and
// exactly four bytes per pixel; one that does not leaves an error and the texture as it was.

#include "fuzz/support/FuzzCheck.h"

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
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
