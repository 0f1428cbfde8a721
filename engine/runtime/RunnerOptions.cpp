/*
 * Reads the argument list in one pass from left to right and supplies the usage text. Values
 * collect in a local copy that is handed over only when every argument was accepted, so after a
 * failure the caller's options are unchanged. The first bad argument ends the pass with a message,
 * and when an option is repeated the last value wins.
 */
#include "engine/runtime/RunnerOptions.h"

#include <charconv>
#include <string_view>

namespace Engine {

namespace {

// Accepts text only if the whole of it is a number within min and max: "12a" stops at the a and
// fails, as do empty text, a leading plus or space, and a value too large for int. A failure
// leaves out as it was.
bool ParseInt(std::string_view text, int min, int max, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, RunnerOptions& out, std::string& error) {
    RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the presence of a next argument is checked, not its form: "--scene --headless"
        // takes "--headless" as the scene name.
        const bool hasValue = i + 1 < argc;
        auto missing = [&] {
            error = std::string(arg) + " needs a value";
            return false;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only recorded here; parsing goes on, so a bad argument after --help still fails.
            options.help = true;
        } else if (arg == "--frames") {
            if (!hasValue) return missing();
            const std::string_view value = argv[++i];
            if (!ParseInt(value, 0, 100000000, options.frames)) {
                error = "--frames needs a whole number from 0 to 100000000, not \"" + std::string(value) + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!hasValue) return missing();
            options.screenshot = argv[++i];
            if (options.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (arg == "--size") {
            if (!hasValue) return missing();
            const std::string_view value = argv[++i];
            // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
            // for the height and is rejected.
            const size_t x = value.find('x');
            if (x == std::string_view::npos || !ParseInt(value.substr(0, x), 16, 16384, options.width) ||
                !ParseInt(value.substr(x + 1), 16, 16384, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each 16 to 16384, not \"" + std::string(value) + "\"";
                return false;
            }
        } else if (arg == "--device") {
            if (!hasValue) return missing();
            options.device = argv[++i];
            if (options.device != "headset" && options.device != "phone") {
                error = "--device needs headset or phone, not \"" + options.device + "\"";
                return false;
            }
        } else if (arg == "--scene") {
            if (!hasValue) return missing();
            // An empty name is accepted, unlike an empty file name; the runner then loads no
            // scene.
            options.scene = argv[++i];
        } else if (arg == "--input") {
            if (!hasValue) return missing();
            options.inputScript = argv[++i];
            if (options.inputScript.empty()) {
                error = "--input needs a file name";
                return false;
            }
        } else {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    // Replaces every field, including those without an argument, so an assetRoot set before
    // parsing is lost and has to be set afterwards.
    out = options;
    return true;
}

std::string RunnerUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--frames N] [--screenshot FILE.png] [--size WxH] [--device headset|phone] "
           "[--scene NAME] [--input FILE]\n"
           "  --headless          draw offscreen, no window or display needed\n"
           "  --frames N          stop after N frames (headless default 1; a window runs until closed)\n"
           "  --screenshot FILE   write the last frame as a PNG picture\n"
           "  --size WxH          picture or window size in pixels (default 1280x720)\n"
           "  --device D          the device the desktop stands in for: headset (default) or phone\n"
           "  --scene NAME        the scene to open\n"
           "  --input FILE        replay scripted mouse, key and touch input from FILE (see the README)\n";
}

}  // namespace Engine
