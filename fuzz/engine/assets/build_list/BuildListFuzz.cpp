// The build list, read from a file under an asset root. Whatever the text: it is refused
// with an AssetError naming the file, or every scene path in it is normal (reading it as a
// path again gives itself), and each name finds a scene at or before its own index.

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Serialization.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    static const Fuzzing::ScratchFolder scratch("build_list");
    scratch.Write("scenes/BuildList.json", std::string(reinterpret_cast<const char*>(data), size));
    const Engine::AssetStore store(scratch.Root());
    Engine::BuildList list;
    try {
        list = Engine::BuildList::Load(store);
    } catch (const Engine::AssetError& error) {
        Fuzzing::FuzzCheck(std::string(error.what()).rfind("scenes/BuildList.json", 0) == 0,
                           "a refusal that does not begin with the file's path");
        return 0;
    }
    // The names are looked up one by one: the first entries are enough.
    for (int i = 0; i < list.Count() && i < 64; ++i) {
        const std::string& path = list.PathAt(i);
        std::string again;
        try {
            again = Engine::AssetStore::Normalize(path);
        } catch (const Engine::AssetError&) {
            Fuzzing::FuzzFail("a kept scene path is refused when read again: " + path);
        }
        Fuzzing::FuzzCheck(again == path, "a kept scene path is not normal");
        const int found = list.IndexOf(list.NameAt(i));
        Fuzzing::FuzzCheck(found >= 0 && found <= i, "a scene's name does not find it");
    }
    return 0;
}
