#pragma once
// `--check-service FILE`: no game runs; the report (ServiceCheck.h) goes to standard output,
// why the file could not be read to standard error.

namespace desktop {

struct HostOptions;

// Answers the exit status (kServiceUsable, kServiceFallsBack or kServiceUnreadable).
int runServiceCheck(const HostOptions& options);

}  // namespace desktop
