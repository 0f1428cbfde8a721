// solar-edit: runs edit-time commands on a scene file, as an editor would.
//
//   solar-edit [--assets DIR] <scene file> <command> [arguments]
//   solar-edit [--assets DIR] --list
//
// The scene file is a path to the file (inside the asset root) or an asset path relative
// to the root. The scene is opened for editing: the world does not play, so only
// components that run in the editor get their steps. A command that changed the scene has
// it saved back over its file, unless the scene loaded with errors.
//
// Exit status: 0 done; 1 the scene could not be loaded, loaded with errors, the command
// failed or the save was refused (every error is printed; none aborts the tool); 2 a usage
// error.

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifndef SOLAR_ASSET_ROOT
#define SOLAR_ASSET_ROOT "assets"
#endif

namespace {

int Usage() {
    std::cerr << "usage: solar-edit [--assets DIR] <scene file> <command> [arguments]\n"
                 "       solar-edit [--assets DIR] --list\n";
    return 2;
}

void ListCommands(std::ostream& out) {
    out << "commands:\n";
    for (const Engine::EditCommand* command : Engine::EditCommands::All()) {
        out << "  " << command->name << "  -  " << command->description << "\n";
    }
}

// The asset path of the scene: a file inside the root, or already an asset path.
std::string AssetPathOf(const std::string& given, const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path file(given);
    if (std::filesystem::exists(file, error)) {
        std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
        std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
        std::filesystem::path relative = real.lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..") {
            throw Engine::AssetError(given + ": the scene file lies outside the asset root " + base.string());
        }
        return relative.generic_string();
    }
    return Engine::AssetStore::Normalize(given);
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path root = SOLAR_ASSET_ROOT;
    if (args.size() >= 2 && args[0] == "--assets") {
        root = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 1 && args[0] == "--list") {
        ListCommands(std::cout);
        return 0;
    }
    if (args.size() < 2) return Usage();

    std::vector<std::string> words(args.begin() + 1, args.end());
    size_t used = 0;
    const Engine::EditCommand* command = Engine::EditCommands::Match(words, used);
    if (command == nullptr) {
        std::cerr << "solar-edit: unknown command '" << words[0] << "'\n";
        ListCommands(std::cerr);
        return 2;
    }

    Engine::World world;
    world.SetPlaying(false);
    Engine::AssetStore store(root);
    world.AddSystem(&store);
    std::unique_ptr<Engine::SceneDocument> document;
    try {
        document = Engine::SceneDocument::Load(world, store, AssetPathOf(args[0], store.Root()));
    } catch (const Engine::AssetError& error) {
        std::cerr << "solar-edit: " << error.what() << "\n";
        return 1;
    }
    if (document->LoadedWithErrors() && command->name != "check") {
        std::cerr << "solar-edit: " << document->Path() << " loaded with errors; nothing is run or saved\n"
                  << document->Report().Text();
        return 1;
    }

    Engine::EditContext edit{world, store, *document, std::vector<std::string>(words.begin() + static_cast<long>(used),
                                                                                 words.end()),
                             std::cout};
    bool ok = false;
    try {
        ok = command->run(edit);
    } catch (const std::exception& error) {
        std::cerr << "solar-edit: " << command->name << " failed: " << error.what() << "\n";
        return 1;
    }
    if (!ok) {
        std::cerr << "solar-edit: " << command->name << " failed; nothing is saved\n";
        return 1;
    }
    if (edit.modified) {
        try {
            document->Save();
        } catch (const std::exception& error) {
            std::cerr << "solar-edit: " << error.what() << "\n";
            return 1;
        }
        std::cout << "saved " << document->Path() << "\n";
    }
    return 0;
}

}  // namespace

// Nothing escapes: every error is printed and the exit status says it failed.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "solar-edit: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "solar-edit: an unknown error\n";
    }
    return 1;
}
