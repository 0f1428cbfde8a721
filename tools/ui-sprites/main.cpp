// ui-sprites: draws the pictures of the user interface's controls from their shapes and
// writes them under the asset root (the files are committed; the data check
// UISprites.AreWhatTheToolMakes fails when they differ from what the tool draws):
//
//   sprites/SwitchTrack.png, sprites/SwitchKnob.png   the toggle switch (SwitchSprites.h)
//
//   ui-sprites [--assets DIR]
//
// Exit status: 0 done; 1 a picture could not be written; 2 a usage error.

#include "SwitchSprites.h"

#include <filesystem>
#include <iostream>
#include <string>

#ifndef SOLAR_ASSET_ROOT
#define SOLAR_ASSET_ROOT "assets"
#endif

int main(int argc, char** argv) {
    std::string root = SOLAR_ASSET_ROOT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: ui-sprites [--assets DIR]\n";
            return 2;
        }
    }
    for (const UISprites::Picture& picture : UISprites::All()) {
        const std::filesystem::path path = std::filesystem::path(root) / picture.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!Engine::WritePng(picture.image, path.string(), error)) {
            std::cerr << "ui-sprites: " << error << "\n";
            return 1;
        }
        std::cout << "wrote " << picture.path << " (" << picture.image.width << "x" << picture.image.height << ")\n";
    }
    return 0;
}
