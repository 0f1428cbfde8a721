/*
 * Keeps the process-wide table of named edit commands and adds two of its own. A caller passes the
 * typed words to Match, which tries them against the table through Find and returns the command
 * whose run can then be called with an EditContext. Each command has its own heap object and none
 * is removed, so the pointers handed out stay valid after the lock is released.
 */
#include "engine/assets/EditCommand.h"

#include "engine/assets/AssetCheck.h"
#include "engine/assets/SceneDocument.h"

#include <map>
#include <memory>
#include <mutex>

namespace Engine {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<EditCommand>, std::less<>> commands;
};

// Built on first use, so commands registered by static initializers in other source files find the
// table ready whatever order those run in.
Table& Commands() {
    static Table table;
    return table;
}

std::string Words(const std::vector<std::string>& words, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        std::string word = words[i];
        for (char& c : word) {
            if (c == '-') c = ' ';
        }
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// The round trip: the scene is loaded and written back in the file form.
bool RoundTrip(EditContext& edit) {
    if (!edit.arguments.empty()) {
        edit.out << "round trip takes no arguments\n";
        return false;
    }
    // Nothing in the scene is changed; the flag alone makes the tool save it.
    edit.modified = true;
    edit.out << "round trip of " << edit.document.Path() << "\n";
    return true;
}

// Only loads the scene and reports what the load found in it and in the files it refers to.
bool Check(EditContext& edit) {
    if (!edit.arguments.empty()) {
        edit.out << "check takes no arguments\n";
        return false;
    }
    // A local copy, so the problems CheckReferences adds do not end up in the document's own
    // report.
    LoadReport report = edit.document.Report();
    const int referenced = CheckReferences(edit.world, edit.assets, report);
    if (report.Empty()) {
        edit.out << edit.document.Path() << ": no problems\n";
        return true;
    }
    edit.out << report.Text();
    edit.out << edit.document.Path() << ": " << report.ErrorCount() << " errors, " << report.WarningCount()
             << " warnings";
    if (referenced > 0) edit.out << " (" << referenced << " of the problems in the files it refers to)";
    edit.out << "\n";
    return false;
}

}  // namespace

bool EditCommands::Register(std::string name, std::string description, std::function<bool(EditContext&)> run) {
    Table& table = Commands();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.commands.find(name) != table.commands.end()) return false;
    // The name is copied here because the next line still needs it for the key, where it can be
    // moved.
    auto command = std::make_unique<EditCommand>(EditCommand{name, std::move(description), std::move(run)});
    table.commands.emplace(std::move(name), std::move(command));
    return true;
}

const EditCommand* EditCommands::Find(std::string_view name) {
    Table& table = Commands();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.commands.find(name);
    return it == table.commands.end() ? nullptr : it->second.get();
}

std::vector<const EditCommand*> EditCommands::All() {
    Table& table = Commands();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::vector<const EditCommand*> out;
    for (const auto& entry : table.commands) out.push_back(entry.second.get());
    return out;
}

const EditCommand* EditCommands::Match(const std::vector<std::string>& words, size_t& used) {
    // Longest first: "round trip x" fails with three words, then matches "round trip" with used =
    // 2, which leaves "x" as an argument.
    for (size_t count = words.size(); count > 0; --count) {
        if (const EditCommand* command = Find(Words(words, count))) {
            used = count;
            return command;
        }
    }
    used = 0;
    return nullptr;
}

ENGINE_REGISTER_EDIT_COMMAND("round trip", "loads the scene and saves it back in the file form", RoundTrip);
ENGINE_REGISTER_EDIT_COMMAND("check",
                             "loads the scene and reports every problem found in it and in the files it refers to; "
                             "saves nothing",
                             Check);

}  // namespace Engine
