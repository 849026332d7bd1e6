#pragma once
// What the engine tells the event log: settings written to disk, scenes that start, sounds,
// and the game's calls to the host application.

namespace desktop {

class EventLog;

// The log must outlive the recording, up to stopRecordingEngineEvents().
void recordEngineEvents(EventLog& log);
void stopRecordingEngineEvents();

}  // namespace desktop
