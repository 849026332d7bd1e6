/* Stand-in for the system log's header, for the Android syntax pass only (android_syntax.cmake):
   the NDK is not on this machine. It declares just what the module calls, as a phone's
   liblog exports it; a phone build uses the NDK's own header. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum { ANDROID_LOG_INFO = 4 };

int __android_log_write(int priority, const char* tag, const char* text);

#ifdef __cplusplus
}
#endif
