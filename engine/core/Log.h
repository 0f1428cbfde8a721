#pragma once
// The engine log: information, warning and error lines.
//
// Lines go to every attached sink, newest sink first; with no sink attached they go to
// standard error. Tests attach a LogCapture and read the lines back.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Info, Warning, Error };

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;  // the text as written by the caller
    std::string context;  // where it happened ("Update of Globals (GlobalControl)"), may be empty
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view context = {});

    // Attaches a sink; returns its id for Detach. While any sink is attached the default
    // standard-error output is replaced unless echo is set.
    static int Attach(Sink sink);
    static void Detach(int id);
    // Also write to standard error while sinks are attached (default on).
    static void SetEcho(bool echo);

    static const char* TypeName(LogType type);
};

// The text of a caught exception: what() of a standard exception, else "unknown exception".
std::string ExceptionMessage(std::exception_ptr error);

// Records every line written while it lives.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }
    // Number of lines of the given type whose message equals text.
    int Count(LogType type, std::string_view text) const;
    // Number of lines of the given type whose message contains fragment.
    int CountContaining(LogType type, std::string_view fragment) const;
    int CountType(LogType type) const;
    bool Contains(std::string_view fragment) const;

private:
    std::vector<LogEntry> entries;
    int sinkId = 0;
    bool previousEcho = true;
};

}  // namespace Engine
