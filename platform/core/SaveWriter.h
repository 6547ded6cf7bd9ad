#pragma once
// Where saves are written. By default at once, on the caller's thread (tests, tools). Once started
// (the game), writes go in order to one worker thread, so a save never stalls a frame; reads of the
// data folder wait for the writes queued before them, and Stop() writes everything left before
// exit. A Transaction groups the writes made while it is open into one change on disk.
//
//   { SaveWriter::Transaction win;  progress.Save(); profile.Save(); }   // both or neither
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"

namespace vk::SaveWriter {

void Start();
// Writes what is queued, then ends the worker; later writes happen at once again.
void Stop();
bool IsStarted();
// Waits until every queued write is on disk (a no-op on the worker thread itself).
void Flush();

// Writes one file, or adds it to the open transaction. With the worker running, true means queued
// (a failure is logged and reported by TakeFailures); otherwise whether it was written.
bool Write(const std::string& fileName, const std::string& text);

// The reasons of writes that failed on the worker since the last call, one line each, for the game
// to show the player.
std::vector<std::string> TakeFailures();

class Transaction {
public:
    Transaction();
    ~Transaction();  // the outermost one commits
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
};

}  // namespace vk::SaveWriter
