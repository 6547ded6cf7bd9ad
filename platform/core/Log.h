#pragma once
// The engine's log: three levels, plain text lines to stderr and optionally a file.
// Tests install a LogCapture to assert on exact lines.
#include <functional>
#include <string>
#include <vector>

namespace vk {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

namespace Log {
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

// Also append every line to this file (empty path closes it). Returns false if it cannot be opened.
bool SetFile(const std::string& path);
// When false, nothing is written to stderr (headless tools that print their own output).
void SetEcho(bool echoToStderr);
}  // namespace Log

// While alive, records every line logged; nests (the innermost capture and all outer ones see lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log::Write(LogLevel, const std::string&);
    std::vector<LogLine> lines_;
};

// While alive on a thread, every error logged there is a fault of the game's own files (a template,
// scene, table, picture or sound missing or broken). Those are counted apart from other errors, so
// a run that has to be trusted (a level played with --exit-on-end) can stop at the first one rather
// than play on with a hole in it. Loaders hold one while they read and build, not while the built
// objects wake (what Awake logs is the game's, not the file's).
class ContentLoad {
public:
    ContentLoad();
    ~ContentLoad();
    ContentLoad(const ContentLoad&) = delete;
    ContentLoad& operator=(const ContentLoad&) = delete;
    // Faults logged so far in this process, on any thread.
    static int Faults();

private:
    ContentLoad* outer_;
};

// While alive, records the lines logged on the calling thread only, without changing where lines
// go (caches keep what building an asset logged, to log it again when the asset is reused).
class ThreadLogRecorder {
public:
    ThreadLogRecorder();
    ~ThreadLogRecorder();
    ThreadLogRecorder(const ThreadLogRecorder&) = delete;
    ThreadLogRecorder& operator=(const ThreadLogRecorder&) = delete;
    std::vector<LogLine> Take() { return std::move(lines_); }

private:
    friend void Log::Write(LogLevel, const std::string&);
    std::vector<LogLine> lines_;
    ThreadLogRecorder* outer_;
};

}  // namespace vk
