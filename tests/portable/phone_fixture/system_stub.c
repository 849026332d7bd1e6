/* Stand-ins for a phone's system libraries and for a desktop one, built under their names
   (libc.so, liblog.so, libEGL.so, libpng16.so...) only so that the fixture libraries beside
   them can be linked against them and show their NEEDED entries and imports as a phone build
   would. Each stand-in defines what the fixtures call of it. */

#if defined(STUB_C)
int strcmp(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return (unsigned char)*a - (unsigned char)*b;
}
#elif defined(STUB_LOG)
int __android_log_write(int priority, const char* tag, const char* text) {
    (void)tag;
    (void)text;
    return priority;
}
#elif defined(STUB_EGL)
typedef void (*Function)(void);
Function eglGetProcAddress(const char* name) {
    (void)name;
    return 0;
}
void* eglGetPlatformDisplay(unsigned platform, void* native, const long* attributes) {
    (void)platform;
    (void)attributes;
    return native;
}
int eglQueryDevicesEXT(int most, void** devices, int* count) {
    (void)most;
    (void)devices;
    *count = 0;
    return 0;
}
#elif defined(STUB_PNG)
unsigned png_access_version_number(void) { return 10639; }
#endif
