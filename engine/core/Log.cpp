/*
 * Builds each message into an entry and passes it to stderr, to the attached sinks, or to both.
 * The sink list, the id counter and the echo flag live in one shared state that Log and LogCapture
 * both use. LogCapture attaches itself as a sink for its lifetime, collects entries for counting
 * and searching, and puts the echo flag back when it ends. Nested captures must end in reverse
 * order, or the wrong echo value is restored.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// The log is process-wide, like the engine log it stands for; main thread only
// except for the background parse tasks, which log through the main thread.
struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

// Built on the first call, so logging also works from static initializers in other files.
LogState& State() {
    static LogState state;
    return state;
}

// A Warning "low" with context "ui" comes out as "[warning] low (ui)"; an empty context drops the
// parentheses.
void WriteDefault(const LogEntry& entry) {
    std::string line = std::string("[") + Log::TypeName(entry.type) + "] " + entry.message;
    if (!entry.context.empty()) {
        line += " (" + entry.context + ")";
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message, std::string_view context) {
    LogEntry entry{type, std::string(message), std::string(context)};
    LogState& state = State();
    // Without sinks the entry goes to stderr whatever echo says, so turning echo off silences
    // stderr only while a sink is attached.
    if (state.sinks.empty()) {
        WriteDefault(entry);
        return;
    }
    if (state.echo) {
        WriteDefault(entry);
    }
    // A sink may attach or detach others while it runs: walk a copy.
    std::vector<SinkEntry> sinks = state.sinks;
    // Newest sink first. A sink detached during this walk still gets the entry, and one attached
    // during it starts with the next.
    for (auto it = sinks.rbegin(); it != sinks.rend(); ++it) {
        it->sink(entry);
    }
}

int Log::Attach(Sink sink) {
    LogState& state = State();
    // Ids count up and are not handed out again after a detach, so an old id cannot remove a newer
    // sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

// An unknown id changes nothing. The loop must end after erase, which invalidates the iterator.
void Log::Detach(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetEcho(bool echo) { State().echo = echo; }

// Rethrowing is how the exception behind the pointer is reached; error must not be null.
std::string ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

LogCapture::LogCapture(bool echo) {
    // Must be read before SetEcho overwrites it.
    previousEcho = State().echo;
    Log::SetEcho(echo);
    // The sink holds this, so the object must stay at its address until the destructor detaches
    // it.
    sinkId = Log::Attach([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::Detach(sinkId);
    Log::SetEcho(previousEcho);
}

int LogCapture::Count(LogType type, std::string_view text) const {
    int n = 0;
    for (const auto& e : entries) {
        if (e.type == type && e.message == text) ++n;
    }
    return n;
}

// An empty fragment matches every message, which makes the result equal to CountType.
int LogCapture::CountContaining(LogType type, std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries) {
        if (e.type == type && e.message.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

int LogCapture::CountType(LogType type) const {
    int n = 0;
    for (const auto& e : entries) {
        if (e.type == type) ++n;
    }
    return n;
}

// Looks at entries of every type, but only at the message, not the context.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Engine
