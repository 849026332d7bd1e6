/* A library as a phone build must be: it needs only what every phone has, and reaches EGL's
   newer calls through eglGetProcAddress. */
typedef void (*Function)(void);
Function eglGetProcAddress(const char* name);
int __android_log_write(int priority, const char* tag, const char* text);
int strcmp(const char* a, const char* b);

int fixture_entry(const char* name) {
    if (eglGetProcAddress("eglGetPlatformDisplay") == 0) {
        __android_log_write(4, "fixture", "no eglGetPlatformDisplay");
    }
    return strcmp(name, "fixture");
}
