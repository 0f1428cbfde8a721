// The JSON reader of scene, template and asset files. Whatever it accepts, the writer
// writes without an error, the written text reads back as the same value and writes the
// same text again; and it accepts nothing that the JSON library refuses (bad UTF-8 above
// all), apart from the byte-order mark, which it does not skip.

#include "fuzz/support/FuzzCheck.h"

#include "engine/assets/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Json value;
    try {
        value = Engine::ParseJson(text);
    } catch (const Engine::JsonParseError&) {
        return 0;
    }
    const bool bom = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (!bom) {
        Engine::Json theirs = Engine::Json::parse(text, nullptr, false);
        Fuzzing::FuzzCheck(!theirs.is_discarded(), "the reader accepts a text that the JSON library refuses");
    }
    const std::string written = Engine::ReadableJson(value);
    Engine::Json again;
    try {
        again = Engine::ParseJson(written);
    } catch (const Engine::JsonParseError& error) {
        Fuzzing::FuzzFail(std::string("the written text does not read back: ") + error.what());
    }
    Fuzzing::FuzzCheck(again == value, "the written text reads back as another value");
    Fuzzing::FuzzCheck(Engine::ReadableJson(again) == written, "the value read back writes another text");
    Engine::ReleaseJson(value);
    Fuzzing::FuzzCheck(value.is_null(), "a released value is not null");
    return 0;
}
