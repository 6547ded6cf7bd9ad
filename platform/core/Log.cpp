/*
 * Passes each logged line through Write, which the three level functions call, to the calling
 * thread's recorders first, without a lock, and then under gMutex to the captures, stderr and the
 * file. Recorders and content loads form per-thread stacks linked by outer_, so they must end on
 * the thread that made them and in reverse order. Captures are shared by all threads.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace vk {
namespace {
std::mutex gMutex;
std::vector<LogCapture*> gCaptures;
std::ofstream gFile;
bool gEcho = true;
thread_local ThreadLogRecorder* gRecorder = nullptr;
thread_local ContentLoad* gContentLoad = nullptr;
std::atomic<int> gContentFaults{0};
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, const std::string& text) {
    // Nesting depth does not matter: an error inside two nested loads still counts as one fault.
    // Relaxed order is enough because the counter publishes no other data.
    if (level == LogLevel::Error && gContentLoad) gContentFaults.fetch_add(1, std::memory_order_relaxed);
    for (ThreadLogRecorder* r = gRecorder; r; r = r->outer_) r->lines_.push_back({level, text});
    std::lock_guard<std::mutex> lock(gMutex);
    for (LogCapture* c : gCaptures) c->lines_.push_back({level, text});
    // Captured runs stay quiet so test output shows only failures.
    if (gEcho && gCaptures.empty()) std::cerr << LogLevelName(level) << ": " << text << '\n';
    if (gFile.is_open()) {
        gFile << LogLevelName(level) << ": " << text << '\n';
        // Flushed line by line, so what was logged just before a crash is not lost in the stream's
        // buffer.
        gFile.flush();
    }
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Opening a stream that is already open fails, so the old file is closed first. If the new one
    // cannot be opened, file output therefore stays off.
    if (gFile.is_open()) gFile.close();
    if (path.empty()) return true;
    gFile.open(path, std::ios::app);
    return gFile.is_open();
}

void Log::SetEcho(bool echo) {
    std::lock_guard<std::mutex> lock(gMutex);
    gEcho = echo;
}

ContentLoad::ContentLoad() : outer_(gContentLoad) {
    gContentLoad = this;
}
ContentLoad::~ContentLoad() {
    gContentLoad = outer_;
}
int ContentLoad::Faults() {
    return gContentFaults.load(std::memory_order_relaxed);
}

ThreadLogRecorder::ThreadLogRecorder() : outer_(gRecorder) {
    gRecorder = this;
}
ThreadLogRecorder::~ThreadLogRecorder() {
    gRecorder = outer_;
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(gMutex);
    gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Removed by value, so captures may end in any order, unlike the recorders.
    gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    // Matches level and whole text, not a part of the line.
    return std::find(lines_.begin(), lines_.end(), LogLine{level, text}) != lines_.end();
}

int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace vk
