#pragma once
// `--script FILE`: every line is checked before anything runs (a bad line costs no run); then
// the script is read again as it runs, in a window or headless.

#include <fstream>
#include <string>

namespace desktop {

class DesktopHost;

class ScriptRun {
public:
    // Opens and checks the script before the host starts; 0 when it can run, else the exit
    // status, with the reason on standard error.
    int prepare(const std::string& path);
    // Runs it against the started host; answers the exit status.
    int run(DesktopHost& host);

private:
    std::string m_path;
    std::ifstream m_script;
};

}  // namespace desktop
