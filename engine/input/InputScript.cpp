/*
 * Reads text scripts of timed input and replays them one frame at a time. Load checks that the
 * path is a readable file and hands its text to Parse, which splits each line into words, fills a
 * local list of commands and sorts it by frame. The list reaches the output script only when every
 * line was accepted, so a failed parse leaves the previous script as it was. Apply then finds the
 * commands of one frame and writes them to the caller's desktop state and touch screen. What is
 * held between frames lives in those two objects, so frames are meant to be applied one after
 * another.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// The words are views into the line, not copies, so they are usable only while the script's text
// is alive. A carriage return counts as a blank, so files with Windows line ends split the same
// way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of a line leave i equal to start, and the check keeps that from adding
        // an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be consumed: "12x" fails although 12 was read from it. Overflow fails
// through ec, and a leading "+" is not accepted by from_chars.
bool ParseInt(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseFloat(std::string_view word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also accepts "inf" and "nan", so the finite check is what keeps them out of
    // positions and wheel amounts.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseButton(std::string_view word, MouseButton& out) {
    if (InputNameEquals(word, "left")) {
        out = MouseButton::Left;
    } else if (InputNameEquals(word, "right")) {
        out = MouseButton::Right;
    } else if (InputNameEquals(word, "middle")) {
        out = MouseButton::Middle;
    } else {
        return false;
    }
    return true;
}

constexpr int kMaxFrame = 100000000;  // as many as a run can have

std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

}  // namespace

bool InputScript::Parse(std::string_view text, const std::string& source, InputScript& out, std::string& error) {
    std::vector<Command> parsed;
    int lineNumber = 0;
    size_t at = 0;
    // The bound includes text.size(), so an empty text still passes through once as a single blank
    // line and gives a valid script without commands.
    while (at <= text.size()) {
        // Without a further newline find returns npos, which min turns into the end of the text,
        // so the last line needs no line end.
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // The cut comes before the split, so a "#" works even inside a word: "5 up left#x" reads
        // as "5 up left".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Always returns false, so that a caller can set the message and leave Parse in one
        // statement.
        auto fail = [&](const std::string& what) {
            error = source + " line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        // The count includes the frame and the command word, so "move X Y" needs 4. It must run
        // before w[2] and later words are read.
        auto expect = [&](size_t count, const char* form) {
            if (w.size() != count) return fail(std::string("expected \"") + form + "\"");
            return true;
        };
        Command c;
        c.line = lineNumber;
        // The parse comes first in the condition, so the range is tested only on a number that was
        // really read.
        if (!ParseInt(w[0], c.frame) || c.frame < 1 || c.frame > kMaxFrame)
            return fail("the frame must be a whole number from 1 to 100000000, not " + Quoted(w[0]));
        if (w.size() < 2) return fail("a frame without a command");
        const std::string_view command = w[1];
        auto position = [&](std::string_view x, std::string_view y) {
            if (!ParseFloat(x, c.position.x) || !ParseFloat(y, c.position.y))
                return fail("the position needs two numbers, not " + Quoted(x) + " " + Quoted(y));
            return true;
        };
        // Command words and touch phases are compared exactly, so "Move" is unknown.
        if (command == "move") {
            if (!expect(4, "<frame> move X Y") || !position(w[2], w[3])) return false;
            c.kind = Kind::Move;
        } else if (command == "down" || command == "up") {
            if (!expect(3, "<frame> down|up left|right|middle")) return false;
            if (!ParseButton(w[2], c.button)) return fail("unknown mouse button " + Quoted(w[2]) + " (left, right or middle)");
            c.kind = command == "down" ? Kind::ButtonDown : Kind::ButtonUp;
        } else if (command == "wheel") {
            if (!expect(3, "<frame> wheel N")) return false;
            if (!ParseFloat(w[2], c.notches)) return fail("the wheel needs a number of notches, not " + Quoted(w[2]));
            c.kind = Kind::Wheel;
        } else if (command == "keydown" || command == "keyup") {
            if (!expect(3, "<frame> keydown|keyup KEY")) return false;
            if (!KeyFromName(w[2], c.key)) return fail("unknown key " + Quoted(w[2]));
            c.kind = command == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (command == "leave" || command == "enter") {
            if (!expect(2, "<frame> leave|enter")) return false;
            c.kind = command == "leave" ? Kind::Leave : Kind::Enter;
        } else if (command == "touch") {
            // This line needs at least four words before the id and phase can be read; the exact
            // count depends on the phase and is checked below.
            if (w.size() < 4) return fail("expected \"<frame> touch ID begin|move X Y\" or \"<frame> touch ID end\"");
            if (!ParseInt(w[2], c.touchId) || c.touchId < 0 || c.touchId > 9)
                return fail("the touch id must be a whole number from 0 to 9, not " + Quoted(w[2]));
            const std::string_view phase = w[3];
            if (phase == "begin" || phase == "move") {
                if (!expect(6, "<frame> touch ID begin|move X Y") || !position(w[4], w[5])) return false;
                c.kind = phase == "begin" ? Kind::TouchBegin : Kind::TouchMove;
            } else if (phase == "end") {
                if (!expect(4, "<frame> touch ID end")) return false;
                c.kind = Kind::TouchEnd;
            } else {
                return fail("unknown touch phase " + Quoted(phase) + " (begin, move or end)");
            }
        } else {
            return fail("unknown command " + Quoted(command) +
                        " (move, down, up, wheel, keydown, keyup, leave, enter, touch)");
        }
        parsed.push_back(c);
        if (end == text.size()) break;
    }
    // Stability keeps file order within a frame: lines for frames 5, 2, 5 become 2, 5, 5 with the
    // earlier line for 5 still first. LastFrame and the early exit in Apply both rely on this
    // order.
    std::stable_sort(parsed.begin(), parsed.end(), [](const Command& a, const Command& b) { return a.frame < b.frame; });
    out.commands = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // Binary mode passes the bytes on untranslated; Words deals with any carriage returns.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script " + path;
        return false;
    }
    // A folder opens, then reads as no text at all.
    std::error_code ignored;
    // The overload with an error code does not throw. If the check itself fails it returns false
    // and reading goes on.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "cannot read the input script " + path + ": it is a folder";
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, but str() is still an empty
    // string, which Parse accepts.
    text << file.rdbuf();
    return Parse(text.str(), path, out, error);
}

int InputScript::LastFrame() const { return commands.empty() ? 0 : commands.back().frame; }

// A frame that is skipped by the caller never has its commands applied, because only exact matches
// are used and nothing catches up later.
void InputScript::Apply(int frame, DesktopInputState& state, Touchscreen& touches) const {
    // Runs even for a frame without commands, since a wheel turn lasts one frame while buttons and
    // keys stay held.
    state.scroll = {0.0f, 0.0f};
    // Touch points are measured from the bottom of the window, script positions from the top: with
    // a window height of 600, y = 100 becomes 500. Mouse positions are stored unflipped.
    auto touchPoint = [&state](const Vector2& window) {
        return Vector2(window.x, static_cast<float>(state.windowHeight) - window.y);
    };
    for (const Command& c : commands) {
        if (c.frame < frame) continue;
        // The list is sorted by frame, so no later command can match.
        if (c.frame > frame) break;
        switch (c.kind) {
            case Kind::Move:
                state.mousePosition = c.position;
                break;
            case Kind::ButtonDown:
                state.SetButton(c.button, true);
                break;
            case Kind::ButtonUp:
                state.SetButton(c.button, false);
                break;
            case Kind::Wheel:
                // Several wheel commands in one frame add up: 1 and 2 give 3.
                state.scroll.y += c.notches;
                break;
            case Kind::KeyDown:
                state.SetKey(c.key, true);
                break;
            case Kind::KeyUp:
                state.SetKey(c.key, false);
                break;
            case Kind::Leave:
                state.mouseInWindow = false;
                break;
            case Kind::Enter:
                state.mouseInWindow = true;
                break;
            case Kind::TouchBegin:
                touches.Begin(c.touchId, touchPoint(c.position));
                break;
            case Kind::TouchMove:
                touches.Move(c.touchId, touchPoint(c.position));
                break;
            case Kind::TouchEnd:
                touches.End(c.touchId);
                break;
        }
    }
}

}  // namespace Engine
