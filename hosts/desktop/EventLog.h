#pragma once
// The event log: one JSON object a line, each starting with the simulated time "t" and the
// "kind". Every line reaches the file with its own write, so a crash loses nothing written
// before it. Every line is valid UTF-8, whatever bytes the texts held. Safe from any thread
// (engine log lines may come from worker threads).
//
// A line that cannot be written (a full disk) stops the log: later lines are dropped rather
// than written after a torn one, and writeError() says why, for the host to end the run.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class EventLog {
public:
    using Clock = std::function<double()>;

    explicit EventLog(Clock clock);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Creates or truncates the file; false with the reason in `error`.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return m_fd >= 0; }
    // Syncs and closes the file; a failure there counts as a write error.
    void close();
    // Empty while every line has reached the file; else why one did not (the first failure).
    std::string writeError() const;

    // An outbound call to the host; each argument is already a JSON value.
    void host(std::string_view className, std::string_view method, std::string_view signature,
              const std::vector<std::string>& jsonArgs, bool found);
    void scene(std::string_view name);
    // `path` and `loop` are written when the operation has them.
    void audio(std::string_view op, std::string_view path = {}, std::optional<bool> loop = std::nullopt);
    void log(std::string_view text);
    void stderrLine(std::string_view text);
    void messageBox(std::string_view title, std::string_view text);
    // `valueAsJson` is a JSON literal (true, 12, "text").
    void settings(std::string_view key, std::string_view valueAsJson);
    void end();

private:
    // Starts a line with "t" and "kind"; the caller appends fields and finishes it.
    std::string begin(std::string_view kind) const;
    void finish(std::string line);

    // Caller holds m_mutex; keeps the first failure only.
    void noteWriteError(const std::string& why);

    Clock m_clock;
    mutable std::mutex m_mutex;
    int m_fd = -1;
    std::string m_writeError;
};

}  // namespace desktop
