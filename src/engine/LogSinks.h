#pragma once
// Where log lines go: standard error (unless quiet), a file in the user's state folder, and a
// capture that tests and the automation runner read line by line.
#include <string>

namespace hb::engine {

void configureLog(bool toStderr, const std::string& filePath);
// $XDG_STATE_HOME/haulbay/haulbay.log, else ~/.local/state/haulbay/haulbay.log.
std::string defaultLogPath();
// Sends out the lines standard error holds back until the end of a frame.
void flushLog();

}  // namespace hb::engine
