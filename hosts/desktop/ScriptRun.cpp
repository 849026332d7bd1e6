/*
 * Runs a script file in two passes over one open stream. prepare() opens it, checks every line and
 * rewinds; run() may follow only when prepare() answered 0, and reads that same stream again. The
 * status from prepare() tells the causes apart: 1 when the file cannot be read, 2 when a line is
 * bad.
 */
#include "ScriptRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "DesktopHost.h"
#include "ErrorLine.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace desktop {

namespace {

// Opens a script to be read twice. One that is not a regular file (a pipe) can be read only
// once, so it is copied into a temporary file first, which goes when the stream closes.
bool openScript(const std::string& path, std::ifstream& out, std::string& why) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = ec ? ec.message() : std::strerror(ENOENT);
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::string readFrom = path;
    std::string copy;
    if (!std::filesystem::is_regular_file(status)) {
        copy = (std::filesystem::temp_directory_path(ec) / "mendora-script-XXXXXX").string();
        // mkstemp() creates the file and writes its real name over the X's in copy, which names
        // the file from here on.
        const int fd = ::mkstemp(copy.data());
        if (fd < 0) {
            why = std::string("cannot make a copy to read it twice: ") + std::strerror(errno);
            return false;
        }
        ::close(fd);
        std::ifstream in(path, std::ios::binary);
        std::ofstream keep(copy, std::ios::binary | std::ios::trunc);
        keep << in.rdbuf();
        keep.close();
        if (!in.good() && !in.eof()) {
            why = std::strerror(errno);
        } else if (!keep) {
            why = "cannot make a copy to read it twice";
        }
        readFrom = copy;
    }
    // An empty why means no failure so far, so the caller must pass it in empty. A failure while
    // copying does not return at once, so that the copy is still removed below.
    if (why.empty()) {
        out.open(readFrom, std::ios::binary);
        if (!out.is_open()) {
            why = std::strerror(errno);
        }
    }
    if (!copy.empty()) {
        ::unlink(copy.c_str());  // the open stream keeps it until the run ends
    }
    return why.empty();
}

}  // namespace

int ScriptRun::prepare(const std::string& path) {
    m_path = path;
    std::string why;
    if (!openScript(m_path, m_script, why)) {
        printError("mendora: cannot read script " + m_path + ": " + why);
        return 1;
    }
    if (!checkScript(m_script, m_path, why)) {
        printError(why);
        return 2;
    }
    // seekg() does not move a stream whose fail flag is set, so the flags are cleared first.
    m_script.clear();
    if (!m_script.seekg(0)) {
        printError("mendora: cannot read script " + m_path + " again to run it");
        return 1;
    }
    return 0;
}

int ScriptRun::run(DesktopHost& host) {
    ScriptReader reader(m_script, m_path);
    const ScriptOutcome outcome = ScriptRunner(host).run(reader);
    if (!outcome.message.empty()) {
        printError(outcome.message);
    }
    return outcome.exitCode();
}

}  // namespace desktop
